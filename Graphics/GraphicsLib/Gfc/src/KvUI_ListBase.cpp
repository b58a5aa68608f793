/*
 * Draws one list entry and turns pointer input into a look, a state and a click report.
 * HandleInput moves the entry between normal and over, but a click does not select it: ReportClick
 * tells the owner window, which answers with SetSelect. Each look goes through ShowSkin and
 * SetFill, where a skinned entry changes its three images and keeps the normal colour, while a
 * plain one changes its fill. The entry holds references to its parts, overlay and balloon text
 * until its destructor, but none to the owner window.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ListBase.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"

KVUI_IMPLEMENT_CLASS(KvUI_ListBase, GImageCtrl)

namespace {

// Palette ids in the order of skinParts: left end, middle, right end, as Resize places them.
constexpr int32_t OVER_IMAGES[3] = {62049, 62050, 62051};
constexpr int32_t SELECTED_IMAGES[3] = {62052, 62053, 62054};

} // namespace

KvUI_ListBase::KvUI_ListBase(GCtrl* pkOwnerWindow, GBitmap* pkBitmap, bool bSkinned, uint32_t uiNormalColor,
                             uint32_t uiSelectedColor, uint32_t uiOverColor)
    : GImageCtrl(0x1100, GRect(), 0, 0, 0, pkBitmap, 784), ownerWindow(pkOwnerWindow), m_bSkinned(bSkinned),
      selectedColor(uiSelectedColor), overColor(uiOverColor), normalColor(uiNormalColor)
{
    static constexpr uint32_t s_auiPartFlags[3] = {0, 16, 0};
    for (int i = 0; i < 3; ++i) {
        skinParts[i] = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, s_auiPartFlags[i]);
        skinParts[i]->SetCtrlFlags((skinParts[i]->GetFlagWord1() & ~0x4000u) | 0x3000u,
                                        skinParts[i]->GetFlagWord2());
        AddChild(skinParts[i]);
    }
    balloonText = GFormattedString::Create(u"");
    // Needs the three skin parts, since a skinned entry clears their bitmaps here.
    SetSelect(false);
    m_pkOverlay = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 768);
    m_pkOverlay->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    // Black at alpha 0x80, about half opaque, so a dimmed entry still shows through.
    m_pkOverlay->Properties().SetColor(GFC_Control_Image_Color_Inner, 0x80000000u);
    m_pkOverlay->SetCtrlFlags((m_pkOverlay->GetFlagWord1() & ~0x4000u) | 0x3000u, m_pkOverlay->GetFlagWord2());
    AddChild(m_pkOverlay);
    m_pkOverlay->Show(false);
}

// The copy shares the overlay and skin parts with kOther, hence the added references that match
// the releases in the destructor. The balloon text is its own object. A press in progress and the
// click mark are not carried over, so the copy needs a press of its own before it reports a click.
KvUI_ListBase::KvUI_ListBase(const KvUI_ListBase& kOther)
    : GImageCtrl(kOther), m_pkOverlay(kOther.m_pkOverlay), ownerWindow(kOther.ownerWindow),
      reactive(kOther.reactive), userValue1(kOther.userValue1), userValue2(kOther.userValue2),
      m_bSkinned(kOther.m_bSkinned), m_iState(kOther.m_iState), selectedColor(kOther.selectedColor),
      overColor(kOther.overColor), normalColor(kOther.normalColor),
      m_iPreferredWidth(kOther.m_iPreferredWidth), m_iPreferredHeight(kOther.m_iPreferredHeight),
      m_kAddress(kOther.m_kAddress)
{
    if (m_pkOverlay)
        m_pkOverlay->AddRef();
    for (int i = 0; i < 3; ++i) {
        skinParts[i] = kOther.skinParts[i];
        if (skinParts[i])
            skinParts[i]->AddRef();
    }
    balloonText = GFormattedString::Create(u"");
    SetBalloonHelp(kOther.balloonText);
}

KvUI_ListBase::~KvUI_ListBase()
{
    KvUI_GFCManager::ClosePopupOf(this);
    if (m_pkOverlay)
        m_pkOverlay->Release();
    for (GImageCtrl*& pkPart : skinParts) {
        if (pkPart)
            pkPart->Release();
        pkPart = nullptr;
    }
    if (balloonText)
        balloonText->Release();
}

GColor KvUI_ListBase::GetFill() const
{
    GColor uiColor = 0;
    GetPropertyColor(GFC_Control_Image_Color_Inner, uiColor);
    return uiColor;
}

void KvUI_ListBase::SetFill(uint32_t uiArgb)
{
    Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
    Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    Invalidate();
}

// Look 0 passes a null bitmap and so clears each part. The palette call hands over a reference,
// which is given back once the part has its bitmap.
void KvUI_ListBase::ShowSkin(int iLook)
{
    for (int i = 0; i < 3; ++i) {
        if (!skinParts[i])
            continue;
        GBitmap* pkBitmap = nullptr;
        if (iLook == 1)
            pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(OVER_IMAGES[i]);
        else if (iLook == 2)
            pkBitmap = KvUI_GFCManager::GetImageFromPaletteById(SELECTED_IMAGES[i]);
        skinParts[i]->SetBitmap(pkBitmap);
        if (pkBitmap)
            pkBitmap->Release();
    }
}

void KvUI_ListBase::ShowSelectedLook()
{
    if (m_bSkinned) {
        ShowSkin(2);
        SetFill(normalColor);
    } else {
        SetFill(selectedColor);
    }
}

// Selecting also ends the provisional mark that a click left in clickSelected; deselecting leaves
// that mark as it is.
void KvUI_ListBase::SetSelect(bool bSelect)
{
    if (bSelect) {
        clickSelected = false;
        m_iState = STATE_SELECTED;
        ShowSelectedLook();
    } else {
        m_iState = STATE_NORMAL;
        if (m_bSkinned)
            ShowSkin(0);
        SetFill(normalColor);
    }
}

// Changes only the overlay: neither the reactive flag nor the state follows.
void KvUI_ListBase::SetDimmed(bool bDimmed)
{
    if (m_pkOverlay)
        m_pkOverlay->Show(bDimmed);
}

void KvUI_ListBase::SetReactive(bool bReactive)
{
    reactive = bReactive;
    // Mirrors the setting into bit 0x2 of the first flag word, set while not reactive; the other
    // bits are kept.
    SetCtrlFlags(bReactive ? (GetFlagWord1() & ~0x2u) : (GetFlagWord1() | 0x2u), GetFlagWord2());
}

void KvUI_ListBase::Resize(int iX, int iY, int iWidth, int iHeight, uint32_t uiPlacement)
{
    // The ends are 10 wide and the middle takes the rest, all 17 high whatever iHeight is. A width
    // of 200 puts the middle at 10 with width 180 and the right end at 190; the width should be at
    // least 20.
    const GRect akParts[3] = {GRectFromSize(0, 0, 10, 17), GRectFromSize(10, 0, iWidth - 20, 17),
                              GRectFromSize(iWidth - 10, 0, 10, 17)};
    for (int i = 0; i < 3; ++i)
        if (skinParts[i])
            skinParts[i]->SetPlacement(kGPlaceKeepZOrder, akParts[i]);
    m_iPreferredWidth = iWidth + 5;
    m_iPreferredHeight = iHeight + 5;
    if (m_pkOverlay)
        m_pkOverlay->SetPlacement(kGPlaceKeepZOrder | kGPlaceKeepPosition, 0, 0, iWidth, iHeight);
    SetPlacement(uiPlacement, iX, iY, iWidth, iHeight);
}

void KvUI_ListBase::SetBalloonHelp(GFormattedString* pkText)
{
    KvUI_CopyBalloonText(balloonText, pkText);
}

void KvUI_ListBase::SetBalloonHelpText(const char16_t* pcText)
{
    KvUI_SetWhiteBalloonText(balloonText, pcText);
}

void KvUI_ListBase::SetBalloonHelpTextUtf8(const char* pcText)
{
    const GString kText = KvUI_Utf8ToBoundedText(pcText, BALLOON_UNITS);
    SetBalloonHelpText(kText.GetBuffer());
}

// Without an owner window the message is skipped but the event is still posted. With values 7 and
// 3, a right click sends 7 and 3 to the window and posts main index 7, first reserved field 3 and
// sub-index 1. Only the event tells the buttons apart.
void KvUI_ListBase::ReportClick(bool bRight)
{
    if (ownerWindow) {
        GMessage kMessage;
        kMessage.id = KVUI_MID_LISTBASE_SELECT;
        kMessage.param[0] = userValue1;
        kMessage.param[1] = userValue2;
        ownerWindow->SendMessage(kMessage);
    }
    KvUI_ListSelectEvent* pkEvent = new KvUI_ListSelectEvent();
    pkEvent->m_kGCD.m_iWindowHandle = KvUI_GFCManager::GetControlHandle(ownerWindow);
    pkEvent->m_kGCD.m_iKind = 0;
    pkEvent->m_kGCD.m_iReserved1 = userValue2;
    pkEvent->m_kGCD.m_iReserved2 = -1;
    pkEvent->m_kGCD.m_iSubId = 0;
    pkEvent->m_kGCD.m_iMainIndex = userValue1;
    pkEvent->m_kGCD.m_iSubIndex = bRight ? 1 : 0;
    pkEvent->m_kGCD.m_iPartIndex = -1;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

bool KvUI_ListBase::HandleInput(GInputMessage& kInput)
{
    const bool bEnter = kInput.id == GFC_Input_Mouse_Message_OnEnter;
    const bool bLeave = kInput.id == GFC_Input_Mouse_Message_OnLeave;
    // Balloon help does not depend on the reactive flag, so an entry that takes no clicks can
    // still explain itself.
    if (kInput.button != -1) {
        if (bEnter)
            KvUI_GFCManager::RegisterBalloonHelp(this);
        else if (bLeave)
            KvUI_GFCManager::ClosePopupOf(this);
    }
    // A press and its release on a reactive entry are the entry's: they go no further up (a movable window would
    // otherwise take the press for a drag of itself, and the release would never reach the entry).
    bool bTaken = false;
    if (reactive && (kInput.button == 0 || kInput.button == 1)) {
        const bool bSelected = m_iState == STATE_SELECTED;
        if (bEnter) {
            if (!bSelected) {
                if (m_bSkinned) {
                    ShowSkin(1);
                    SetFill(normalColor);
                } else {
                    SetFill(overColor);
                }
                m_iState = STATE_OVER;
            }
        } else if (bLeave) {
            // Leaving an unselected entry drops the press, so coming back and releasing is no
            // click. A selected entry gets its look back, which a press may have replaced with the
            // normal one.
            if (!bSelected) {
                if (m_bSkinned)
                    ShowSkin(0);
                SetFill(normalColor);
                m_iState = STATE_NORMAL;
                m_bPressed = false;
            } else {
                ShowSelectedLook();
            }
        } else if (kInput.id == GFC_Input_Mouse_Message_OnDown || kInput.id == GFC_Input_Mouse_Message_OnDblClick) {
            if (m_bSkinned)
                ShowSkin(0);
            SetFill(normalColor);
            m_bPressed = true;
            bTaken = true;
        } else if (kInput.id == GFC_Input_Mouse_Message_OnUp && m_bPressed) {
            m_bPressed = false;
            // Shows the selected look at once, while m_iState stays as it was until the window
            // calls SetSelect. If it never does, the next leave puts the normal look back.
            ShowSelectedLook();
            // Set before the report, because a window that confirms from its message handler
            // clears it again through SetSelect(true).
            clickSelected = true;
            ReportClick(kInput.button == 1);
            bTaken = true;
        }
    }
    // Runs after the report, so the entry must outlive the owner's handling of the click. The base
    // class's result is not used.
    GImageCtrl::HandleInput(kInput);
    return bTaken;
}

void KvUI_ListBase::OnShowChanged(bool bShown)
{
    if (!bShown)
        KvUI_GFCManager::ClosePopupOf(this);
    GImageCtrl::OnShowChanged(bShown);
}

// Whatever size kind is asked for, the answer is the last Resize plus 5 each way, or 0 by 0 before
// the first one.
bool KvUI_ListBase::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{m_iPreferredWidth, m_iPreferredHeight};
    return true;
}
