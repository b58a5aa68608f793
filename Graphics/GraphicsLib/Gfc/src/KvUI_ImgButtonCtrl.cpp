/*
 * Runs a flat button whose face is a tinted fill, an optional vertical strip of state pictures, a
 * caption and an optional one-pixel frame. Mouse input goes through HandleInput, which changes
 * fill, state and strip cell and tells the owner window about enter, leave, down and up. An
 * execution is sent as a message to the button itself, and HandleMessage then posts a UI event and
 * notifies the owner. The two message values identify the button in those reports, so they should
 * be set before it is used. A selected button keeps its fill through enter and leave.
 */
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

KVUI_IMPLEMENT_CLASS(KvUI_ImgButtonCtrl, GImageCtrl)

namespace {

constexpr int32_t FRAME_IMAGE = 62159;

// Changes flag word 1 only and passes word 2 back as read, since SetCtrlFlags takes both. It is
// applied to the children that lie over the button, whose input is handled by the button itself.
void NoHits(GCtrl* pkChild)
{
    pkChild->SetCtrlFlags((pkChild->GetFlagWord1() & ~0x4000u) | 0x3000u, pkChild->GetFlagWord2());
}

} // namespace

// Builds the children before the final Resize, which places them all. An over colour of 0 also
// forces the executed colour to 0, whatever the caller passed.
KvUI_ImgButtonCtrl::KvUI_ImgButtonCtrl(GCtrl* pkOwnerWindow, int32_t iWidth, int32_t iHeight, bool bReactive,
                                       bool bFramed, uint32_t uiNormalColor, uint32_t uiOverColor,
                                       uint32_t uiExecutedColor, bool bExecuteOnPress, bool bRightButtonExecute)
    : GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 784), ownerWindow(pkOwnerWindow),
      executeOnPress(bExecuteOnPress), rightButtonExecute(bRightButtonExecute), reactive(bReactive),
      normalColor(uiNormalColor), overColor(uiOverColor),
      executedColor(uiOverColor == 0 ? 0 : uiExecutedColor), m_iWidth(iWidth), m_iHeight(iHeight)
{
    balloonText = GFormattedString::Create(u"");
    m_pkCaption = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    m_pkCaption->Init(u"", 15);
    m_pkCaption->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
    m_pkCaption->Properties().SetColor(GFC_Control_Label_Color_Text_Default, captionColor);
    NoHits(m_pkCaption);
    AddChild(m_pkCaption);
    m_pkLayout = new GHBoxLayout(0, 68);
    SetLayout(m_pkLayout);
    SetFill(normalColor);
    Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    if (bFramed) {
        GBitmap* pkFrame = KvUI_GFCManager::GetImageFromPaletteById(FRAME_IMAGE);
        for (GImageCtrl*& pkSide : m_apkFrameSides) {
            pkSide = new GImageCtrl(0x1100, GRect(), 0, 0, 0, pkFrame, 16);
            NoHits(pkSide);
            AddChild(pkSide);
            // The side pointers are kept without a reference of their own; the child list holds
            // the controls. The layout, caption and overlay do keep theirs until the destructor.
            pkSide->Release();
        }
        PlaceFrameSides(iWidth, iHeight);
        if (pkFrame)
            pkFrame->Release();
    }
    m_pkOverlay = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 768);
    m_pkOverlay->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    // Black at opacity 0x33 (51 of 255), shown by SetEnable to darken a disabled button without a
    // picture.
    m_pkOverlay->Properties().SetColor(GFC_Control_Image_Color_Inner, 0x33000000u);
    NoHits(m_pkOverlay);
    AddChild(m_pkOverlay);
    m_pkOverlay->Show(false);
    Resize(0, 0, iWidth, iHeight, kGPlaceKeepZOrder);
}

// The copy points to the same layout, overlay and caption objects as the source rather than to new
// ones. Frame sides, state and pressed flag are not taken over.
KvUI_ImgButtonCtrl::KvUI_ImgButtonCtrl(const KvUI_ImgButtonCtrl& kOther)
    : GImageCtrl(kOther), ownerWindow(kOther.ownerWindow), m_pkLayout(kOther.m_pkLayout),
      m_pkOverlay(kOther.m_pkOverlay), m_pkCaption(kOther.m_pkCaption), executeOnPress(kOther.executeOnPress),
      rightButtonExecute(kOther.rightButtonExecute), reactive(kOther.reactive),
      m_bEnabled(kOther.m_bEnabled), messageValue2(kOther.messageValue2),
      messageValue1(kOther.messageValue1), normalColor(kOther.normalColor),
      overColor(kOther.overColor), executedColor(kOther.executedColor),
      captionColor(kOther.captionColor), m_iWidth(kOther.m_iWidth), m_iHeight(kOther.m_iHeight),
      m_kAddress(kOther.m_kAddress), stripX(kOther.stripX), stripY(kOther.stripY)
{
    // One reference for each shared object, to balance the Release in each button's destructor.
    for (GObject* pkShared : {static_cast<GObject*>(m_pkLayout), static_cast<GObject*>(m_pkOverlay),
                              static_cast<GObject*>(m_pkCaption)})
        if (pkShared)
            pkShared->AddRef();
    // The slot needs an object first, because KvUI_CopyBalloonText does nothing with a null slot.
    // The help text is thus a separate copy, unlike the caption.
    balloonText = GFormattedString::Create(u"");
    SetBalloonHelp(kOther.balloonText);
}

KvUI_ImgButtonCtrl::~KvUI_ImgButtonCtrl()
{
    // Closes the popup while the help text and the children are still held.
    KvUI_GFCManager::ClosePopupOf(this);
    for (GObject* pkHeld : {static_cast<GObject*>(m_pkLayout), static_cast<GObject*>(m_pkOverlay),
                            static_cast<GObject*>(m_pkCaption), static_cast<GObject*>(balloonText)})
        if (pkHeld)
            pkHeld->Release();
}

void KvUI_ImgButtonCtrl::SetFill(uint32_t uiArgb)
{
    Properties().SetColor(GFC_Control_Image_Color_Inner, uiArgb);
    Invalidate();
}

// A second value of -1 means leave the stored one alone, so -1 cannot be set through here. The
// first value is stored as given.
void KvUI_ImgButtonCtrl::SetMessageParams(int32_t iValue1, int32_t iValue2)
{
    messageValue1 = iValue1;
    if (iValue2 != -1)
        messageValue2 = iValue2;
}

// Selection lasts until it is cleared here or the button is hidden, because HandleInput skips its
// enter and leave handling in that state.
void KvUI_ImgButtonCtrl::SetSelected(bool bSelected)
{
    if (bSelected) {
        SetFill(executedColor);
        m_bExecuted = false;
        m_iState = STATE_SELECTED;
    } else {
        SetFill(normalColor);
        m_iState = STATE_NORMAL;
    }
}

// Greys the button in up to three ways: the overlay if asked for and no picture is set, the
// picture's colour properties, and the caption colour. The owner is told on each call, even when
// the state does not change.
void KvUI_ImgButtonCtrl::SetEnable(bool bEnable, bool bDarkWithoutPicture)
{
    m_bEnabled = bEnable;
    const bool bNoPicture = GetBitmap() == nullptr;
    if (bDarkWithoutPicture && bNoPicture && m_pkOverlay)
        m_pkOverlay->Show(!bEnable);
    SetCtrlFlags(bEnable ? (GetFlagWord1() & ~0x2u) : (GetFlagWord1() | 0x2u), GetFlagWord2());
    // A disabled button greys its own picture: half its colour and half its opacity.
    if (bEnable) {
        // Enabling removes the two overrides instead of writing a neutral colour, so the button no
        // longer carries values of its own for them.
        Properties().Remove(GFC_Control_Image_Color_Bitmap_Default);
        Properties().Remove(GFC_Control_Image_Combine_Bitmap_Default_Factor);
    } else {
        Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, DISABLED_PICTURE_COLOR);
        Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{Modulate, Modulate});
    }
    Invalidate();
    // The grey is not stored in captionColor, which is how the caption gets its own colour back on
    // enabling.
    m_pkCaption->Properties().SetColor(GFC_Control_Label_Color_Text_Default, bEnable ? captionColor : 0xFF808080u);
    m_pkCaption->Invalidate();
    SendToOwner(KVUI_MID_IMGBTN_CHANGE_ENABLE);
    UpdateStripCell(bEnable ? 0 : 3);
}

void KvUI_ImgButtonCtrl::SetTextW(const char16_t* pcText, uint32_t uiLabelFlags)
{
    m_pkCaption->SetText(pcText ? pcText : u"");
    // The top four flag bits of the label survive and the rest is replaced: current 0x30000012
    // with 0x5 passed gives 0x30000005.
    m_pkCaption->SetLabelFlags(uiLabelFlags | (m_pkCaption->GetLabelFlags() & 0xF0000000u));
}

// The converted text is bounded by TEXT_UNITS and only has to live until SetTextW returns.
void KvUI_ImgButtonCtrl::SetTextUtf8(const char* pcText, uint32_t uiLabelFlags)
{
    const GString kText = KvUI_Utf8ToBoundedText(pcText, TEXT_UNITS);
    SetTextW(kText.GetBuffer(), uiLabelFlags);
}

// Leaves the caption's font as it is when there is no theme or the id has no object in it.
void KvUI_ImgButtonCtrl::SetCaptionProperty(uint16_t uiThemeFontId)
{
    GPropertyInterface* pkTheme = GGetCurrentTheme();
    const GPropertyValue* pkFont = pkTheme ? pkTheme->FindProperty(uiThemeFontId) : nullptr;
    if (pkFont && pkFont->object)
        m_pkCaption->Properties().SetObject(GFC_Control_Label_Font_Text_Default, pkFont->object);
}

void KvUI_ImgButtonCtrl::SetTextColor(uint32_t uiArgb)
{
    // Remembered as well as applied, since SetEnable reads it when the button is enabled again.
    captionColor = uiArgb;
    m_pkCaption->Properties().SetColor(GFC_Control_Label_Color_Text_Default, uiArgb);
    m_pkCaption->Invalidate();
}

// The origin is the negated position: a strip at 40, 10 gives -40, -10, which brings that point of
// the bitmap to the control's corner. The position is stored because UpdateStripCell counts its
// cells from there.
void KvUI_ImgButtonCtrl::SetImageWithOffset(GBitmap* pkBitmap, int32_t iX, int32_t iY)
{
    stripX = iX;
    stripY = iY;
    SetImageFlags(0);
    SetBitmap(pkBitmap);
    SetImageOrigin(GPoint{-iX, -iY});
}

// Replaces the slot's object with a copy of the text, so a pointer taken from the slot earlier may
// no longer be valid. A null text only empties the existing object.
void KvUI_CopyBalloonText(GFormattedString*& pkSlot, GFormattedString* pkText)
{
    if (!pkSlot)
        return;
    if (!pkText) {
        pkSlot->SetText(u"", 0);
        return;
    }
    // Copying before the release keeps this correct even when the text passed in is the slot's own
    // object.
    GFormattedString* pkCopy = new GFormattedString(*pkText);
    pkSlot->Release();
    pkSlot = pkCopy;
}

void KvUI_SetWhiteBalloonText(GFormattedString* pkSlot, const char16_t* pcText)
{
    if (!pkSlot)
        return;
    const GString kText(pcText ? pcText : u"");
    pkSlot->SetText(kText.GetBuffer(), kText.GetLength());
    // The colour range includes its last index, so five characters give 0 to 4. The length test
    // keeps an empty text from producing an end of -1.
    if (kText.GetLength() > 0)
        pkSlot->SetTextColor(0, kText.GetLength() - 1, 0xFFFFFFFFu);
}

void KvUI_ImgButtonCtrl::SetBalloonHelp(GFormattedString* pkText)
{
    KvUI_CopyBalloonText(balloonText, pkText);
}

void KvUI_ImgButtonCtrl::SetBalloonHelpText(const char16_t* pcText)
{
    KvUI_SetWhiteBalloonText(balloonText, pcText);
}

void KvUI_ImgButtonCtrl::Resize(int iX, int iY, int iWidth, int iHeight, uint32_t uiPlacement)
{
    // The requested size is stored, not the placed one; it serves as the preferred size and as the
    // strip's cell height.
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    if (m_pkOverlay)
        m_pkOverlay->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
    if (m_pkCaption)
        m_pkCaption->SetPlacement(kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
    SetPlacement(uiPlacement, iX, iY, iWidth, iHeight);
    // A resized button keeps its frame on its edges.
    PlaceFrameSides(GetWidth(), GetHeight());
}

// Order is top, left, right, bottom. At 100 by 20 the right side sits at x 99 and the bottom one
// at y 19, inside the button. An unframed button has no sides to place.
void KvUI_ImgButtonCtrl::PlaceFrameSides(int iWidth, int iHeight)
{
    const GRect akSides[4] = {GRectFromSize(0, 0, iWidth, 1), GRectFromSize(0, 0, 1, iHeight),
                              GRectFromSize(iWidth - 1, 0, 1, iHeight), GRectFromSize(0, iHeight - 1, iWidth, 1)};
    for (int i = 0; i < 4; ++i)
        if (m_apkFrameSides[i])
            m_apkFrameSides[i]->SetPlacement(kGPlaceKeepZOrder, akSides[i]);
}

void KvUI_ImgButtonCtrl::SendToOwner(uint16_t uiMessageId)
{
    if (!ownerWindow)
        return;
    GMessage kMessage;
    kMessage.id = uiMessageId;
    kMessage.param[0] = messageValue1;
    kMessage.param[1] = messageValue2;
    ownerWindow->SendMessage(kMessage);
}

// Goes to the button itself, so the reporting in HandleMessage is the same for a press, a release
// and the right button.
void KvUI_ImgButtonCtrl::SendExecute(bool bDouble, bool bRight)
{
    GMessage kMessage;
    kMessage.id = KVUI_MID_IMGBTN_EXECUTE;
    kMessage.param[0] = bDouble ? 1 : 0;
    kMessage.param[1] = bRight ? 1 : 0;
    SendMessage(kMessage);
}

// Cells are stacked downwards: 0 normal, 1 over, 2 pressed, 3 disabled. With stripY 10 and height
// 20, cell 2 gives an origin of -50. A strip position of -1 on either axis turns the switching
// off.
void KvUI_ImgButtonCtrl::UpdateStripCell(int iCell)
{
    if (!GetBitmap() || stripX == -1 || stripY == -1)
        return;
    SetImageOrigin(GPoint{-stripX, -stripY - iCell * m_iHeight});
}

// Returns true only for a left press, or for the release that completes it. The base class sees
// the input in every case, but its result is not passed on.
bool KvUI_ImgButtonCtrl::HandleInput(GInputMessage& kInput)
{
    const bool bEnter = kInput.id == GFC_Input_Mouse_Message_OnEnter;
    const bool bLeave = kInput.id == GFC_Input_Mouse_Message_OnLeave;
    // Stands before the reactive and enabled tests, so a disabled button still shows its help
    // text.
    if (bEnter)
        KvUI_GFCManager::RegisterBalloonHelp(this);
    else if (bLeave)
        KvUI_GFCManager::ClosePopupOf(this);
    bool bHandled = false;
    if (reactive && m_bEnabled) {
        const bool bSelected = m_iState == STATE_SELECTED;
        const bool bDown = kInput.id == GFC_Input_Mouse_Message_OnDown;
        const bool bDouble = kInput.id == GFC_Input_Mouse_Message_OnDblClick;
        if (bEnter && !bSelected) {
            SetFill(overColor);
            m_iState = STATE_OVER;
            // The inside flag limits the enter report and the cell change to the first of several
            // enter messages; leave uses it likewise.
            if (m_iInside == 0) {
                SendToOwner(KVUI_MID_IMGBTN_ENTER);
                UpdateStripCell(1);
            }
            m_iInside = 1;
        } else if (bLeave && !bSelected) {
            SetFill(normalColor);
            m_iState = STATE_NORMAL;
            if (m_iInside == 1) {
                SendToOwner(KVUI_MID_IMGBTN_LEAVE);
                UpdateStripCell(0);
            }
            m_iInside = 0;
            // Dropping the press here means that dragging off the button and releasing does not
            // execute it.
            m_bPressed = false;
        } else if ((bDown || bDouble) && kInput.button == 0) {
            // Taken here, so that a movable window under the button does not start a drag with it.
            bHandled = true;
            m_bPressed = true;
            if (executeOnPress) {
                // With the press cleared, the release branch does not run, so the button executes
                // once and sends no up message.
                m_bPressed = false;
                SendExecute(bDouble, false);
            }
            if (!bSelected)
                SetFill(normalColor);
            SendToOwner(KVUI_MID_IMGBTN_DOWN);
            UpdateStripCell(2);
        } else if ((bDown || bDouble) && kInput.button == 1 && rightButtonExecute) {
            SendExecute(bDouble, true);
            SendToOwner(KVUI_MID_IMGBTN_DOWN);
        } else if (kInput.id == GFC_Input_Mouse_Message_OnUp && kInput.button == 0 && m_bPressed) {
            bHandled = true;
            m_bPressed = false;
            if (!executeOnPress)
                SendExecute(false, false);
            SendToOwner(KVUI_MID_IMGBTN_UP);
            UpdateStripCell(1);
        }
    }
    GImageCtrl::HandleInput(kInput);
    return bHandled;
}

// Reports an execution twice over: a posted event holding only the button's address, and a direct
// message to the owner. The event is posted even without an owner, and the double-click flag
// appears in the message alone.
bool KvUI_ImgButtonCtrl::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_IMGBTN_EXECUTE) {
        if (m_iState != STATE_SELECTED)
            SetFill(executedColor);
        m_bExecuted = true;
        const bool bDouble = kMessage.param[0] != 0;
        const bool bRight = kMessage.param[1] != 0;
        GCD kGCD;
        kGCD.m_iWindowHandle = KvUI_GFCManager::GetControlHandle(ownerWindow);
        kGCD.m_iReserved1 = m_kAddress.m_iReserved1;
        kGCD.m_iSubId = messageValue2;
        kGCD.m_iMainIndex = messageValue1;
        // The sub index tells the mouse button: 0 for left, 1 for right.
        kGCD.m_iSubIndex = bRight ? 1 : 0;
        KvUI_StringEvent* pkEvent = new KvUI_StringEvent();
        pkEvent->m_kGCD = kGCD;
        KvUI_GFCManager::PostEventMessage(pkEvent, false);
        if (ownerWindow) {
            GMessage kExec;
            kExec.id = KVUI_MID_BUTTON_EXEC;
            kExec.param[0] = messageValue1;
            kExec.param[1] = messageValue2;
            kExec.param[2] = bDouble ? 1 : 0;
            kExec.param[3] = bRight ? 1 : 0;
            ownerWindow->SendMessage(kExec);
        }
    }
    return GImageCtrl::HandleMessage(kMessage);
}

// Hiding drops hover and selection alike, so a selected button comes back in its normal state.
void KvUI_ImgButtonCtrl::OnShowChanged(bool bShown)
{
    if (!bShown) {
        KvUI_GFCManager::ClosePopupOf(this);
        SetFill(normalColor);
        m_iState = STATE_NORMAL;
    }
    GImageCtrl::OnShowChanged(bShown);
}

// Answers with the size last requested, whatever size the layout has given the button since.
bool KvUI_ImgButtonCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{m_iWidth, m_iHeight};
    return true;
}
