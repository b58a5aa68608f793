/*
 * A kit button with a fixed size, its own background fill and an optional checked state. When the
 * kit reports that the button was executed, HandleMessage calls ReportExecute, which posts a
 * string event, tells the owner, sets the check if asked to and requests a sound. The owner is
 * either a button group, whose buttons are unchecked, or the window named in the button's GCD,
 * which gets a message. The checked state shows in two ways: OnPaint picks the fill, and an
 * overlay child is shown for styles other than the standard one.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"

KVUI_IMPLEMENT_CLASS_2(KvUI_ButtonCtrl, GButtonCtrl, KvUI_Base)

namespace {

constexpr int32_t CHECK_MARK_IMAGE = 62023;

// Children drawn over the button that take no hits.
void PrepareButtonChild(GCtrl* pkChild)
{
    pkChild->SetCtrlFlags((pkChild->GetFlagWord1() & ~0x4000u) | 0x3000u, pkChild->GetFlagWord2());
}

} // namespace

KvUI_StringEvent* KvUI_PostStringEvent(const GCD& kGCD, const GString& kText, bool bFlag)
{
    // The event carries copies of the button's address, text and flag, so it does not depend on
    // the button afterwards.
    KvUI_StringEvent* pkEvent = new KvUI_StringEvent();
    pkEvent->m_kGCD = kGCD;
    pkEvent->m_kText = kText;
    pkEvent->m_ucFlag = bFlag ? 1 : 0;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
    return pkEvent;
}

// Sent directly to the window found by the handle in the GCD, with the main index and sub id
// telling it which button was executed. False means that no such window exists now.
bool KvUI_SendButtonExec(const GCD& kGCD)
{
    GCtrl* pkWindow = KvUI_GFCManager::GetCtrl(kGCD.m_iWindowHandle);
    if (!pkWindow)
        return false;
    GMessage kMessage;
    kMessage.id = KVUI_MID_BUTTON_EXEC;
    kMessage.param[0] = kGCD.m_iMainIndex;
    kMessage.param[1] = kGCD.m_iSubId;
    pkWindow->SendMessage(kMessage);
    return true;
}

size_t KvUI_Utf8Length(const GString& kText)
{
    // Counts bytes, not characters: "abc" gives 3, while a single Hangul syllable also gives 3.
    return kText.ToUtf8().size();
}

KvUI_ButtonCtrl::KvUI_ButtonCtrl(int32_t iWidth, int32_t iHeight, bool bWithCheckMark, int32_t iMode, int32_t iFlags,
                                 int32_t iSoundType, uint16_t uiStyle)
    : GButtonCtrl(0x1100, GRect(), GFC_CF_FOCUSABLE, 0, uiStyle), KvUI_Base(GCD_KIND), m_iWidth(iWidth),
      m_iHeight(iHeight), soundType(iSoundType)
{
    Init(nullptr, nullptr, nullptr, nullptr, static_cast<uint32_t>(iMode), static_cast<uint32_t>(iFlags));
    Selectable().SetOwner(this);
    Properties().SetColor(GFC_Control_Button_Color_Text_Default, textColor);
    SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepPosition, 0, 0, m_iWidth, m_iHeight);
    SetMouseEnable(true);
    SetInputHandling(false);
    if (bWithCheckMark) {
        GBitmap* pkMark = KvUI_GFCManager::GetImageFromPaletteById(CHECK_MARK_IMAGE);
        KvUI_ImageCtrl* pkImage = new KvUI_ImageCtrl(pkMark, 0);
        if (pkMark)
            pkMark->Release();
        PrepareButtonChild(pkImage);
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0xFFFFFFFFu);
        pkImage->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
        pkImage->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
        AddChild(pkImage);
        // Kept so that SetText can place the mark behind the caption; the destructor releases it.
        checkMark = pkImage;
    }
    // A translucent or solid cover is not decided here: the child spans the whole button, takes
    // CHECKED_FILL as its inner colour and stays hidden until SetCheck shows it.
    m_pkOverlay = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 768);
    PrepareButtonChild(m_pkOverlay);
    m_pkOverlay->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    m_pkOverlay->Properties().SetColor(GFC_Control_Image_Color_Inner, CHECKED_FILL);
    m_pkOverlay->SetPlacement(kGPlaceKeepZOrder, 0, 0, m_iWidth, m_iHeight);
    AddChild(m_pkOverlay);
    m_pkOverlay->Show(false);
}

KvUI_ButtonCtrl::KvUI_ButtonCtrl(const KvUI_ButtonCtrl& kOther)
    : GButtonCtrl(kOther), KvUI_Base(kOther), m_iWidth(kOther.m_iWidth), m_iHeight(kOther.m_iHeight),
      fillColor(kOther.fillColor), baseFillColor(kOther.baseFillColor),
      textColor(kOther.textColor), checkMark(kOther.checkMark), m_bChecked(kOther.m_bChecked),
      checkMode(kOther.checkMode), checkOnExecute(kOther.checkOnExecute),
      m_bHighlight(kOther.m_bHighlight), soundType(kOther.soundType), soundOn(kOther.soundOn),
      option(kOther.option), m_pkOverlay(kOther.m_pkOverlay)
{
    // A copy starts without an owner or a drag object, and its selectable part must point to the
    // copy, not to the template.
    SetOwner(nullptr);
    SetDragObject(nullptr);
    Selectable().SetOwner(this);
    // The copy shares the template's check mark and overlay.
    if (checkMark)
        checkMark->AddRef();
    if (m_pkOverlay)
        m_pkOverlay->AddRef();
}

KvUI_ButtonCtrl::~KvUI_ButtonCtrl()
{
    // Comes first, while the button and its children are still whole.
    KvUI_GFCManager::ClosePopupOf(this);
    if (m_pkOverlay)
        m_pkOverlay->Release();
    if (checkMark)
        checkMark->Release();
}

void KvUI_ButtonCtrl::SetText(const GString& kCaption)
{
    if (checkMark) {
        GImageCtrl* pkImage = dynamic_cast<GImageCtrl*>(checkMark);
        GBitmap* pkMark = pkImage ? pkImage->GetBitmap() : nullptr;
        const int iMarkHeight = pkMark ? pkMark->GetHeight() : 0;
        // The mark's place is estimated at 6 pixels for each UTF-8 byte plus a gap of 4, without
        // measuring the caption: "Sort" puts it at x = 28. Vertically it is centred and moved down
        // by 1, so a mark 9 high in a button 20 high lands at y = 6.
        const int iX = 6 * static_cast<int>(KvUI_Utf8Length(kCaption)) + 4;
        checkMark->SetPlacement(kGPlaceKeepZOrder, iX, (m_iHeight - iMarkHeight) / 2 + 1, 9, iMarkHeight);
    }
    GButtonCtrl::SetText(kCaption);
}

void KvUI_ButtonCtrl::SetSize(int32_t iWidth, int32_t iHeight)
{
    // The stored size has to change together with the placement, because OnPaint and
    // CalcPreferredSize use the stored one.
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepPosition, 0, 0, iWidth, iHeight);
}

void KvUI_ButtonCtrl::SetCheck(bool bChecked)
{
    // Outside check mode the call is ignored, for false as well as true. Uncheck has no such test
    // and clears the state in either case.
    if (!checkMode)
        return;
    // The standard style leaves the overlay alone; there the checked state shows through the fill
    // that OnPaint chooses.
    if (GetStyleId() != GFC_Control_StandardButton_Style && m_pkOverlay)
        m_pkOverlay->Show(bChecked);
    m_bChecked = bChecked;
    Invalidate();
}

void KvUI_ButtonCtrl::Uncheck()
{
    if (GetStyleId() != GFC_Control_StandardButton_Style && m_pkOverlay)
        m_pkOverlay->Show(false);
    m_bChecked = false;
    Invalidate();
}

void KvUI_ButtonCtrl::SetTextColor(uint32_t uiArgb)
{
    textColor = uiArgb;
    // The kit draws the caption with the colour from its properties, so the stored value alone
    // would change nothing on screen.
    Properties().SetColor(GFC_Control_Button_Color_Text_Default, uiArgb);
    Invalidate();
}

void KvUI_ButtonCtrl::SetBaseFillColor(uint32_t uiArgb)
{
    baseFillColor = uiArgb;
    Invalidate();
}

void KvUI_ButtonCtrl::SetFillColor(uint32_t uiArgb)
{
    fillColor = uiArgb;
    Invalidate();
}

void KvUI_ButtonCtrl::Execute()
{
    GButtonCtrl::Execute();
}

void KvUI_ButtonCtrl::ReportExecute()
{
    KvUI_PostStringEvent(GetGCD(), GetText(), false);
    // Has to run before the check is set: in a group it unchecks the whole row, this button
    // included. SetCheck then leaves this one as the checked button, whereas the reverse order
    // would clear it again.
    NotifyOwner();
    if (checkOnExecute)
        SetCheck(true);
    if (soundOn) {
        // Types 0 and 3 share one sound and type 1 has another; other types stay silent even with
        // soundOn set.
        if (soundType == 0 || soundType == 3)
            KvUI_GFCManager::RequestSound(1016, this);
        else if (soundType == 1)
            KvUI_GFCManager::RequestSound(1013, this);
    }
}

void KvUI_ButtonCtrl::NotifyOwner()
{
    // Inside a group the window gets no exec message from here. It is sent when the parent is not
    // a button group.
    KvUI_ButtonGroupCtrl* pkRow = KvUI_Cast<KvUI_ButtonGroupCtrl>(GetParentCtrl());
    if (!pkRow) {
        KvUI_SendButtonExec(GetGCD());
        return;
    }
    auto UncheckRow = [](KvUI_ButtonGroupCtrl* pkGroup) {
        for (int32_t i = 0; i < pkGroup->GetButtonCount(); ++i) {
            KvUI_ButtonCtrl* pkButton = pkGroup->GetButton(i);
            if (!pkButton)
                return;
            // Buttons without check mode are passed over, so a row may mix both kinds.
            if (pkButton->IsCheckMode())
                pkButton->Uncheck();
        }
    };
    // Groups joined by a combiner act as one set: with two rows of three, executing a button in
    // one row also clears the three in the other. Without a combiner just the button's own row is
    // cleared.
    if (KvUI_ButtonGroupCombiner* pkCombiner = pkRow->GetCombiner()) {
        for (int32_t i = 0; i < pkCombiner->GetGroupCount(); ++i) {
            KvUI_ButtonGroupCtrl* pkGroup = pkCombiner->GetGroup(i);
            if (!pkGroup)
                return;
            UncheckRow(pkGroup);
        }
    } else {
        UncheckRow(pkRow);
    }
}

bool KvUI_ButtonCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == GFC_Control_Message_DoSetFocus && kMessage.param[0] == 1 && (GetFlagWord1() & 0x2))
        return true; // a disabled button never takes the focus
    // The second parameter has to be the address of this button's kit part, so the same message
    // about another button is not reported as this one's. The kit still handles the message
    // afterwards.
    if (kMessage.id == GFC_Control_Button_Message_OnExecute &&
        kMessage.param[1] == reinterpret_cast<intptr_t>(static_cast<GButtonCtrl*>(this)))
        ReportExecute();
    return GButtonCtrl::HandleMessage(kMessage);
}

void KvUI_ButtonCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    uint32_t uiFill = baseFillColor;
    // The checked state is tested first, so a checked button does not change its fill while
    // pressed. Without m_bHighlight the base fill is used in all states.
    if (m_bChecked) {
        if (m_bHighlight)
            uiFill = CHECKED_FILL;
    } else if (GButtonCtrl::IsPressed() || GButtonCtrl::IsTracking()) {
        if (m_bHighlight)
            uiFill = PRESSED_FILL;
    }
    fillColor = uiFill;
    kContext.PushEffect(GFx_Fill);
    kContext.GetFillFx().mode = 2;
    kContext.GetFillFx().combine = GColorCombine{BlendSource, Disable};
    kContext.GetFillFx().color = uiFill;
    // The corners are counted from 0, so a button of 100 by 20 is filled from 0, 0 to 99, 19.
    kContext.FillRect(GRect{0, 0, m_iWidth - 1, m_iHeight - 1});
    kContext.PopEffect(GFx_Fill);
    // The kit paints after the fill; the other way round the fill would cover the caption.
    GButtonCtrl::OnPaint(kContext, kArea);
}

void KvUI_ButtonCtrl::OnShowChanged(bool bShown)
{
    GButtonCtrl::OnShowChanged(bShown);
    if (!bShown)
        KvUI_SendMouseLeave(this);
}

bool KvUI_ButtonCtrl::CalcPreferredSize(GSize& kOut, int)
{
    // The size comes from the constructor or SetSize; a long caption does not widen the button.
    kOut = GSize{m_iWidth, m_iHeight};
    return true;
}
