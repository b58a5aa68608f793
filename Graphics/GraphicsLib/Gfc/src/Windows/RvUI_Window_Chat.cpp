/*
 * Keeps the received chat lines in one queue per list, draws them merged and coloured into a
 * read-only log, and turns typed text into a commit event. Input arrives as messages: BindKeys
 * links the keys, focus changes and text changes of the edits to window messages, and
 * HandleMessage turns those and the button messages into tab, view, focus and commit actions.
 * AddLine, the view filters, scrolling and resizing all end in RefreshLog, which rebuilds the
 * visible text from the queues. Most methods check their controls for null, because lines and
 * settings can arrive before BuildContents has made the controls.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Chat.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/GTMLText.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

#include <cstring>
#include <map>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Chat, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Chat);

using rvui_dialog::Place;

namespace {

// Registers the window's docking and input operations during static initialisation, keyed by the
// window id. The interface manager can then dock a chat window or find its input through GCtrl
// pointers without knowing the class.
const bool g_bChatWindowOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnIsDocked = &RvUI_Window_Chat::IsDockedOf;
    kOperations.pfnDock = &RvUI_Window_Chat::DockOf;
    kOperations.pfnUndock = &RvUI_Window_Chat::UndockOf;
    kOperations.pfnGetInputEdit = &RvUI_Window_Chat::GetInputEditOf;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_Chat::WINDOW_ID, kOperations);
}();

// Text colours as alpha, red, green and blue, indexed by a line's category and not by the list
// that stores it. The first TAB_COUNT entries also colour the tab captions.
constexpr uint32_t g_auiChatCategoryColors[RvUI_Window_Chat::LIST_COUNT] = {
    0xFFFFFFFFu, 0xFFA0FFA0u, 0xFFFFC0A0u, 0xFFFFA0FFu, 0xFFFFE000u, 0xFFE1E1E1u, 0xFFFF4040u, 0xFFFFE000u,
    0xFFA0FFA0u, 0xFF40DC40u, 0xFFA0FF20u, 0xFFFFC0A0u, 0xFFC0E0FFu, 0xFFE1E1E1u, 0xFFE1E1E1u};
constexpr int32_t g_aiChatTabHelp[RvUI_Window_Chat::TAB_COUNT] = {101, 102, 103, 109, 104};
constexpr uint32_t KEY_RETURN = 0xFF0D;
constexpr uint32_t KEY_TAB = 0xFF09;
constexpr uint32_t KEY_SHIFT_L = 0xFFE1;
constexpr uint32_t KEY_SHIFT_R = 0xFFE2;
constexpr uint32_t KEY_CONTROL_L = 0xFFE3;
constexpr uint32_t KEY_CONTROL_R = 0xFFE4;
constexpr uint32_t KEY_ALT_L = 0xFFE9;
constexpr uint32_t KEY_ALT_R = 0xFFEA;
// Size of one cell in the view button strip. Columns are 46 pixels apart, one for each button, and
// rows are 13 apart, one for each button state, which is where the -13 and -26 in the hover code
// come from.
constexpr int VIEW_BUTTON_WIDTH = 46;
constexpr int VIEW_BUTTON_HEIGHT = 13;
constexpr int SMALL_BUTTON_WIDTH = 19;
constexpr int SMALL_BUTTON_HEIGHT = 17;
constexpr int TAB_WIDTH = 48;
constexpr int TAB_HEIGHT = 17;
constexpr int TELL_BOX_WIDTH = 100;
constexpr int ROW_HEIGHT = 25;
constexpr int DOCKED_HEIGHT = 150;
constexpr int DOCKED_RIGHT_MARGIN = 290;

// Picks the list that stores a category. Categories 6 to 12 share list 5 and the others in range
// use the list of their own number, so 8 gives 5, 13 gives 13, and 15 gives -1 with fifteen lists.
// Lists 6 to 12 therefore receive no lines.
int ChatListOf(int32_t iCategory)
{
    if (iCategory < 0 || iCategory >= RvUI_Window_Chat::LIST_COUNT)
        return -1;
    return iCategory >= 6 && iCategory <= 12 ? 5 : iCategory;
}

// The UTF-8 text cut to at most stBytes - 1 bytes between characters, with its terminator.
void CopyUtf8Cut(char* pcOut, size_t stBytes, const std::string& kText)
{
    // stBytes must be at least 1, because stBytes - 1 is unsigned and would wrap at 0. The callers
    // with a variable size return early on 0.
    size_t stLength = kText.size() < stBytes - 1 ? kText.size() : stBytes - 1;
    // kText[stLength] is the first byte left out. If it is a continuation byte (10xxxxxx), the cut
    // falls inside a character and moves back to that character's lead byte. For "aé" (61 C3 A9)
    // and stBytes 3, the length goes from 2 to 1 and "a" remains.
    while (stLength > 0 && stLength < kText.size() && (static_cast<unsigned char>(kText[stLength]) & 0xC0) == 0x80)
        --stLength;
    memcpy(pcOut, kText.data(), stLength);
    pcOut[stLength] = '\0';
}

// Shared by the log, the message input and the tell field. The 5 pixel margins above and below are
// the 10 pixels that LayoutFrameParts subtracts when it counts visible lines.
void SetEditFont(KvUI_EditCtrl* pkEdit)
{
    rvui_dialog::SetThemeFont(pkEdit, GFC_Control_Edit_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_16pt);
    pkEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{7, 5, 7, 5});
}

// Makes a control forward one of its messages to the window under another id, optionally limited
// to the given keys. A null control is skipped silently, so links have to be made after the
// controls exist.
void LinkToWindow(GCtrl* pkControl, uint16_t uiMessage, uint16_t uiTarget, uint32_t uiFlags,
                  std::vector<uint32_t> kKeys = {})
{
    if (!pkControl)
        return;
    GMessageLink kLink;
    kLink.message = uiMessage;
    kLink.targetMessage = uiTarget;
    kLink.flags = uiFlags;
    kLink.toWindow = true;
    kLink.keys = std::move(kKeys);
    pkControl->AddMessageLink(kLink);
}

// The toolkit hands a focus request to the control without its message bindings: the chat's edits run their
// bindings for it, so that the window hears which of its edits took the focus.
class ChatFocusEdit : public KvUI_EditCtrl
{
public:
    using KvUI_EditCtrl::KvUI_EditCtrl;
    bool HandleMessage(const GMessage& kMessage) override
    {
        // Only a request whose first parameter is 1 runs the bindings. If a binding reports the
        // message as handled, the base edit does not see it.
        if (kMessage.id == GFC_Control_Message_DoSetFocus && kMessage.param[0] == 1 && RunLinks(kMessage, false, 0))
            return true;
        return KvUI_EditCtrl::HandleMessage(kMessage);
    }
};

KvUI_ImgButtonCtrl* MakeChatImageButton(RvUI_Window_Chat* pkWindow, int iWidth, int iHeight, int32_t iImageId,
                                        int iCellX)
{
    KvUI_ImgButtonCtrl* pkButton =
        new KvUI_ImgButtonCtrl(pkWindow, iWidth, iHeight, true, true, 0x6300253Cu, 0x3359C1AFu, 0x8059C1AFu);
    // The window names a cell by the image origin that shows it (-19 for the second); the button takes the
    // cell's offset into the strip.
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(iImageId)) {
        // Without the palette image the button is still returned, just without a bitmap. SetCell
        // tests for the bitmap before it moves the image origin.
        pkButton->SetImageWithOffset(pkImage, -iCellX, 0);
    }
    return pkButton;
}

} // namespace

RvUI_Window_Chat::RvUI_Window_Chat() : KvUI_WindowCtrl({.resizable = 1})
{
    (void)g_bChatWindowOperations;
    SetName("Chat");
}

// Copies the stored lines, the filters, the selected tab and the marker setting. The references to
// child controls are not copied here, so a copy does not take over the controls of the original.
RvUI_Window_Chat::RvUI_Window_Chat(const RvUI_Window_Chat& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), RvChatWindowOps(kOther)
{
    for (int i = 0; i < LIST_COUNT; ++i)
        lineLists[i] = kOther.lineLists[i];
    memcpy(hiddenCategories, kOther.hiddenCategories, sizeof(hiddenCategories));
    memcpy(filterSwitches, kOther.filterSwitches, sizeof(filterSwitches));
    selectedTab = kOther.selectedTab;
    unreadMarkersEnabled = kOther.unreadMarkersEnabled;
}

// Takes the window out of the animation manager, which would otherwise keep calling Animate on a
// destroyed object. The manager is looked up again because it may already be gone by then.
RvUI_Window_Chat::~RvUI_Window_Chat()
{
    if (m_bAnimating)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (auto& kList : lineLists)
        kList.clear();
}

// Returns the class id and also stores it through piOut, which may be null.
int32_t RvUI_Window_Chat::GetClassId(int32_t* piOut)
{
    const int32_t iId = ClassId();
    if (piOut)
        *piOut = iId;
    return iId;
}

bool RvUI_Window_Chat::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Chat::Close(const WindowStateParam* pkParam)
{
    return KvUI_WindowCtrl::Close(pkParam);
}

// Builds the child controls for the default size, then selects the first tab, binds the messages
// and runs the base build. The order matters: BindKeys needs the edits, and the closing layout
// needs the controls whose sizes it sets.
void RvUI_Window_Chat::BuildContents(int iArgument)
{
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkIcon);
    }
    // Remembers whether the registration succeeded, so that the destructor removes the window only
    // if it was added.
    if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
        m_bAnimating = pkAnimations->AddAnimation(this);
    SetFrameImages(3);
    const int32_t iHandle = GetHandle();
    AddMinimizeButton(WIDTH - 13, 2, iHandle);

    for (int i = 0; i < VIEW_BUTTONS; ++i) {
        KvUI_ImgButtonCtrl* pkButton = MakeChatImageButton(this, VIEW_BUTTON_WIDTH, VIEW_BUTTON_HEIGHT,
                                                           IMAGE_VIEW_BUTTONS, -VIEW_BUTTON_WIDTH * i);
        // The second parameter marks the sender as a view button. Its index alone would be
        // ambiguous, because HandleMessage reads a first parameter of 0 to 4 from other senders as
        // a tab number.
        pkButton->SetMessageParams(i, VIEW_BUTTON_VALUE);
        char acName[16];
        snprintf(acName, sizeof(acName), "View%d", i);
        // The view buttons all start at the same spot and hidden. SetFilterButtonShown later gives
        // the shown ones their places in the row.
        filterButtons[i] =
            Place(static_cast<GCtrl*>(this), pkButton, acName, 3, 5, VIEW_BUTTON_WIDTH, VIEW_BUTTON_HEIGHT);
        pkButton->Show(false);
        GImageCtrl* pkMarker = new GImageCtrl();
        pkMarker->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
        pkMarker->Properties().SetColor(GFC_Control_Image_Color_Inner, 0x80000000u);
        // The marker takes no mouse input: clicks go to its button.
        pkMarker->SetCtrlFlags((pkMarker->GetFlagWord1() | GFC_CF_HITTEST_NOHIT) & ~GFC_CF_HITTEST_DESKTOP,
                               pkMarker->GetFlagWord2());
        // The marker is a child of its button, covers it completely, and so moves and disappears
        // with it.
        unreadMarkers[i] =
            Place(static_cast<GCtrl*>(pkButton), pkMarker, "Unread", 0, 0, VIEW_BUTTON_WIDTH, VIEW_BUTTON_HEIGHT);
        pkMarker->Show(false);
        filterSwitches[i] = 0;
    }
    // Has to follow the loop, which clears the switches, and places button 0 as the one view
    // available at the start.
    SetFilterButtonShown(0, 1);

    // The 62 is the 18 pixels above the log plus the 44 from the tab bar's top to the window's
    // bottom. At a height of 200 the log is 138 high and ends at 156, exactly where the tab bar
    // begins.
    logArea = Place(static_cast<GCtrl*>(this), new GImageCtrl(), "LogArea", 0, 18, WIDTH, HEIGHT - 62);
    KvUI_EditCtrl* pkLog = new KvUI_EditCtrl(0x10800, 0x210020, GFC_Control_ClearEdit_Style);
    pkLog->SetEditFlags(pkLog->GetEditFlags() | kGEditReadOnly, pkLog->GetEditFlags2());
    SetEditFont(pkLog);
    logView = Place(static_cast<GCtrl*>(this), pkLog, "Log", 0, 18, WIDTH - 11, HEIGHT - 62);
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 0, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Moving the scroll bar does not scroll the edit itself. It sends a message on which
    // RefreshLog picks another section of the stored lines.
    LinkToWindow(pkScroll, GFC_Control_Range_Message_OnPosChange, RVUI_MID_CHAT_SCROLLCTRL, 2);
    scrollBar = Place(static_cast<GCtrl*>(this), pkScroll, "Scroll", WIDTH - 11, 18, 11, HEIGHT - 62);
    // Sends the mouse wheel over the log to the scroll bar, so that wheel and bar scroll through
    // the same path.
    pkLog->SetWheelTarget(pkScroll);

    // The tab bar: the five tabs from the left, the three small buttons at the right end.
    tabBar = Place(static_cast<GCtrl*>(this), rvui_dialog::MakePaletteImage(IMAGE_TAB_BAR, 0), "TabBar", 0, HEIGHT - 44,
                   WIDTH, 19);
    // The bar image spans the full width. Switching it to the children hit test lets its tabs and
    // buttons take the mouse while the image itself does not.
    tabBar->SetCtrlFlags((tabBar->GetFlagWord1() & ~GFC_CF_HITTEST) | GFC_CF_HITTEST_CHILDREN, tabBar->GetFlagWord2());
    for (int t = 0; t < TAB_COUNT; ++t) {
        KvUI_ButtonCtrl* pkTab =
            new KvUI_ButtonCtrl(TAB_WIDTH, TAB_HEIGHT, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkTab, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkTab, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkTab->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, t));
        pkTab->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_FIRST_TAB + t));
        // A tab has the colour of the category with the same number.
        pkTab->SetTextColor(g_auiChatCategoryColors[t]);
        // The check state shows which tab is selected. SelectTabControl keeps exactly one tab
        // checked for a valid index.
        pkTab->SetCheckMode(true, true);
        if (KvUI_Held<GFormattedString> pkHelp =
                CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(g_aiChatTabHelp[t], 0))) {
            pkTab->SetBalloonHelp(pkHelp);
        }
        char acName[16];
        snprintf(acName, sizeof(acName), "Tab%d", t);
        // Tabs are 48 wide with a gap of one pixel, starting at 7, so tab 2 stands at 7 + 2 * 49 =
        // 105.
        tabButtons[t] =
            Place(static_cast<GCtrl*>(tabBar), pkTab, acName, 7 + t * (TAB_WIDTH + 1), 1, TAB_WIDTH, TAB_HEIGHT);
    }
    // These arrays run in parallel, one entry per small button from left to right. A help id of 0
    // means no help text, and the slots are addresses of the members so that the loop can fill
    // them.
    const int32_t aiValues[3] = {COMMAND_MENU_VALUE, OPTION_VALUE, IME_VALUE};
    const char* const apcNames[3] = {"CommandMenu", "Option", "Ime"};
    const int32_t aiHelp[3] = {106, 105, 0};
    GRef<KvUI_ImgButtonCtrl>* apkSlots[3] = {&commandMenuButton, &optionButton, &imeIndicator};
    for (int b = 0; b < 3; ++b) {
        KvUI_ImgButtonCtrl* pkButton = MakeChatImageButton(this, SMALL_BUTTON_WIDTH, SMALL_BUTTON_HEIGHT,
                                                           IMAGE_SMALL_BUTTONS, -SMALL_BUTTON_WIDTH * b);
        // Both parameters carry the button's own value, by which GetSmallButton finds the control
        // again when a hover message comes in.
        pkButton->SetMessageParams(aiValues[b], aiValues[b]);
        if (aiHelp[b] != 0)
            if (KvUI_Held<GFormattedString> pkHelp =
                    CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(aiHelp[b], 0))) {
                pkButton->SetFormattedText(pkHelp);
            }
        *apkSlots[b] =
            Place(static_cast<GCtrl*>(tabBar), pkButton, apcNames[b],
                  WIDTH - 2 - (3 - b) * SMALL_BUTTON_WIDTH - (2 - b), 1, SMALL_BUTTON_WIDTH, SMALL_BUTTON_HEIGHT);
    }
    imeIndicator->SetEnable(false, false);

    dividers[0] = Place(static_cast<GCtrl*>(this), rvui_dialog::MakeFilledBox(0xFF000000u, 768), "Line1", 0,
                        HEIGHT - 26, WIDTH, 1);
    // The two edits that take typed text are ChatFocusEdit objects, because the focus links made
    // in BindKeys would not run on a plain edit.
    KvUI_EditCtrl* pkInput = new ChatFocusEdit(0, 0, GFC_Control_ClearEdit_Style);
    SetEditFont(pkInput);
    // This limit counts characters, while Commit works with a limit in UTF-8 bytes and cuts the
    // text again if it is longer.
    pkInput->SetMaxCharCount(80);
    messageInput = Place(static_cast<GCtrl*>(this), pkInput, "Input", 0, HEIGHT - ROW_HEIGHT, WIDTH, ROW_HEIGHT);
    KvUI_ComboBoxCtrl* pkBox = new KvUI_ComboBoxCtrl(0, GFC_Control_StandardComboBox_Style);
    pkBox->SetGCD(GCD(iHandle, KvUI_ComboBoxCtrl::GCD_KIND, 0));
    // The history starts with an empty name, so that the player can pick a blank target.
    // ClearTellHistory puts the same entry back.
    pkBox->InsertItem(-1, u"", -1, 0);
    tellTargetBox =
        Place(static_cast<GCtrl*>(this), pkBox, "TellBox", 0, HEIGHT - ROW_HEIGHT, TELL_BOX_WIDTH, ROW_HEIGHT);
    KvUI_EditCtrl* pkTell = new ChatFocusEdit(0, 0, GFC_Control_ClearEdit_Style);
    SetEditFont(pkTell);
    pkTell->SetMaxCharCount(32);
    // The tell field lies inside the combo box over its left 90 of 100 pixels and holds the name
    // that is actually used. Choosing a history entry copies the name into it.
    tellTargetField = Place(static_cast<GCtrl*>(pkBox), pkTell, "TellTarget", 0, 0, 90, ROW_HEIGHT);
    dividers[1] = Place(static_cast<GCtrl*>(this), rvui_dialog::MakeFilledBox(0xFF000000u, 768), "Line2", 0, HEIGHT - 1,
                        WIDTH, 1);

    selectedTab = 0;
    // Runs the path of a click on the tab, so that the check state and the tell box are set by the
    // same code as later.
    SelectTab(0);
    // Binding any earlier would do nothing without notice, because LinkToWindow ignores controls
    // that do not exist yet.
    BindKeys();
    KvUI_WindowCtrl::BuildContents(iArgument);
    // Besides placing the parts, this gives visibleLineCount its first value. While that count is
    // 0, RefreshLog shows no lines, even if some are already stored.
    LayoutFrameParts(GetWidth(), GetHeight());
}

// Connects the edits and the window to the messages that HandleMessage handles. The modifier keys
// are linked for both press and release, because the window keeps their state in flags that it
// consults on Return and on text changes.
void RvUI_Window_Chat::BindKeys()
{
    constexpr uint32_t KEY_FLAGS = 0x4400000u;
    LinkToWindow(messageInput, GFC_Input_Keyboard_Message_OnKeyDown, RVUI_MID_CHAT_COMMIT_MSG, KEY_FLAGS, {KEY_RETURN});
    LinkToWindow(messageInput, GFC_Input_Keyboard_Message_OnKeyDown, RVUI_MID_CHAT_TAB, KEY_FLAGS, {KEY_TAB});
    LinkToWindow(messageInput, GFC_Input_Keyboard_Message_OnKeyDown, RVUI_MID_CHAT_CTRL_DOWN, KEY_FLAGS,
                 {KEY_CONTROL_L, KEY_CONTROL_R});
    LinkToWindow(messageInput, GFC_Input_Keyboard_Message_OnKeyDown, RVUI_MID_CHAT_SHIFT_DOWN, KEY_FLAGS,
                 {KEY_SHIFT_L, KEY_SHIFT_R});
    LinkToWindow(messageInput, GFC_Input_Keyboard_Message_OnKeyDown, RVUI_MID_CHAT_ALT_DOWN, KEY_FLAGS,
                 {KEY_ALT_L, KEY_ALT_R});
    LinkToWindow(messageInput, GFC_Input_Keyboard_Message_OnKeyUp, RVUI_MID_CHAT_CTRL_UP, KEY_FLAGS,
                 {KEY_CONTROL_L, KEY_CONTROL_R});
    LinkToWindow(messageInput, GFC_Input_Keyboard_Message_OnKeyUp, RVUI_MID_CHAT_SHIFT_UP, KEY_FLAGS,
                 {KEY_SHIFT_L, KEY_SHIFT_R});
    LinkToWindow(messageInput, GFC_Input_Keyboard_Message_OnKeyUp, RVUI_MID_CHAT_ALT_UP, KEY_FLAGS,
                 {KEY_ALT_L, KEY_ALT_R});
    LinkToWindow(messageInput, GFC_Control_Message_DoSetFocus, RVUI_MID_CHAT_FOCUS_MESSAGE, 0);
    // Lets the window react after the text has changed, which it needs for characters typed while
    // Alt is held.
    LinkToWindow(messageInput, GFC_Control_Edit_Message_OnUITextChange, RVUI_MID_CHAT_CHANGE_TEXT, 282);
    LinkToWindow(tellTargetField, GFC_Control_Message_DoSetFocus, RVUI_MID_CHAT_FOCUS_TELL, 0);
    // The tell field gets the focus and Tab links but none for Return, so a message is committed
    // from the message input.
    LinkToWindow(tellTargetField, GFC_Input_Keyboard_Message_OnKeyDown, RVUI_MID_CHAT_TAB, KEY_FLAGS, {KEY_TAB});
    LinkToWindow(this, GFC_Control_Message_DoSetFocus, RVUI_MID_CHAT_FOCUS, 0);
}

void RvUI_Window_Chat::HandleResize(int iWidth, int iHeight)
{
    // The new size is passed on as arguments because the base class has not handled the resize yet
    // at this point.
    LayoutFrameParts(iWidth, iHeight);
    KvUI_WindowCtrl::HandleResize(iWidth, iHeight);
}

// Places the child controls for the given size, recounts the visible lines and redraws the log.
// The offsets repeat those in BuildContents, so a change of the layout has to be made in both
// places.
void RvUI_Window_Chat::LayoutFrameParts(int iWidth, int iHeight)
{
    // These two controls are among the last that BuildContents makes. A resize before that point
    // ends here instead of laying out half a window.
    if (!tellTargetBox || !messageInput)
        return;
    if (m_pkMinimizeButton)
        m_pkMinimizeButton->SetPlacement(kGPlaceKeepZOrder, iWidth - 13, 2, 12, 12);
    const int iLogHeight = iHeight - 62;
    if (logArea)
        logArea->SetPlacement(kGPlaceKeepZOrder, 0, 18, iWidth, iLogHeight);
    if (logView)
        logView->SetPlacement(kGPlaceKeepZOrder, 0, 18, iWidth - 11, iLogHeight);
    if (scrollBar)
        scrollBar->SetPlacement(kGPlaceKeepZOrder, iWidth - 11, 18, 11, iLogHeight);
    if (tabBar) {
        tabBar->SetPlacement(kGPlaceKeepZOrder, 0, iHeight - 44, iWidth, 19);
        KvUI_ImgButtonCtrl* apkSmall[3] = {commandMenuButton, optionButton, imeIndicator};
        // The small buttons are 19 wide with gaps of one pixel, counted from the right edge. In a
        // window 400 wide they stand at 339, 359 and 379, which leaves 2 pixels at the right.
        for (int b = 0; b < 3; ++b)
            if (apkSmall[b])
                apkSmall[b]->SetPlacement(kGPlaceKeepZOrder, iWidth - 2 - (3 - b) * SMALL_BUTTON_WIDTH - (2 - b), 1,
                                          SMALL_BUTTON_WIDTH, SMALL_BUTTON_HEIGHT);
    }
    if (dividers[0])
        dividers[0]->SetPlacement(kGPlaceKeepZOrder, 0, iHeight - 26, iWidth, 1);
    if (dividers[1])
        dividers[1]->SetPlacement(kGPlaceKeepZOrder, 0, iHeight - 1, iWidth, 1);
    // On tab 4 the tell box takes the left 100 pixels of the bottom row and the message input the
    // rest. On the other tabs the input has the whole row.
    if (selectedTab == 4) {
        tellTargetBox->Show(true);
        tellTargetBox->SetPlacement(kGPlaceKeepZOrder, 0, iHeight - ROW_HEIGHT, TELL_BOX_WIDTH, ROW_HEIGHT);
        messageInput->SetPlacement(kGPlaceKeepZOrder, TELL_BOX_WIDTH, iHeight - ROW_HEIGHT, iWidth - TELL_BOX_WIDTH,
                                   ROW_HEIGHT);
    } else {
        tellTargetBox->Show(false);
        messageInput->SetPlacement(kGPlaceKeepZOrder, 0, iHeight - ROW_HEIGHT, iWidth, ROW_HEIGHT);
    }
    // Subtracts the edit's margins and counts 16 pixels per line, rounding down. A docked window
    // is 150 high, so the log has 88 and shows (88 - 10) / 16 = 4 lines. The count uses the scroll
    // bar's height, so it must follow the bar's placement.
    visibleLineCount = scrollBar ? (scrollBar->GetHeight() - 10) / 16 : 0;
    RefreshLog();
}

// ---- the log

void RvUI_Window_Chat::AddLine(const char* pcText, int32_t iSequence, int32_t iCategory, bool bMarkUnread)
{
    // The list decides where the line is stored and which filter applies to it. The line keeps its
    // original category, from which RefreshLog takes the colour.
    const int iList = ChatListOf(iCategory);
    if (iList < 0) {
        // A category outside the range is logged and the line dropped, because there is no list or
        // colour for it.
        WriteInterfaceErrorLog("AddLine Error!", "RvUI_Window_Chat", __LINE__);
        return;
    }
    ChatLine kLine;
    kLine.category = iCategory;
    kLine.sequence = iSequence;
    // A longer text is cut between characters so that the record always holds whole UTF-8 sequences.
    CopyUtf8Cut(kLine.text, sizeof(kLine.text), pcText ? pcText : "");
    lineLists[iList].push_back(kLine);
    // The limit applies per list, so a busy category pushes out its own oldest lines and not those
    // of another list.
    if (lineLists[iList].size() > LINES_PER_LIST)
        lineLists[iList].pop_front();
    if (bMarkUnread)
        MarkUnread(iCategory);
    RefreshLog();
}

// Empties the lists but does not redraw. The log keeps its old text until the next RefreshLog.
void RvUI_Window_Chat::ClearAllLines()
{
    for (auto& kList : lineLists)
        kList.clear();
}

const std::deque<RvUI_Window_Chat::ChatLine>& RvUI_Window_Chat::GetLines(int iList) const
{
    // An index out of range gets a shared empty list, so that the returned reference stays valid.
    static const std::deque<ChatLine> s_kNone;
    return iList >= 0 && iList < LIST_COUNT ? lineLists[iList] : s_kNone;
}

// Rebuilds the log in four steps: merge the lists that are not hidden, pick the section for the
// scroll position, write it with its colours, and fit the scroll range to the number of lines. It
// does nothing before the log view exists, but the lines stay stored for later.
void RvUI_Window_Chat::RefreshLog()
{
    if (!logView)
        return;
    // The map sorts the lines of all lists by sequence number, which restores their common order.
    // For two lines with the same number, emplace keeps the first, so the second is not shown. The
    // pointers refer into the lists, which must not change during this method.
    std::map<int32_t, const ChatLine*> kMerged;
    for (int i = 0; i < LIST_COUNT; ++i) {
        // Lists 6 to 12 are passed over because the lines of those categories are stored in list 5
        // and follow its filter.
        if (hiddenCategories[i] == 1 || (i >= 6 && i <= 12))
            continue;
        for (const ChatLine& kLine : lineLists[i])
            kMerged.emplace(kLine.sequence, &kLine);
    }
    const GRange kRange = scrollBar ? scrollBar->GetRange() : GRange{0, 0};
    const int32_t iValue = scrollBar ? scrollBar->GetValue() : 0;
    // The end of the range stands for the newest line, so the distance to it is the number of
    // newest lines to skip. With a range up to 20 and the bar at 17, three are skipped.
    const int32_t iSkip = kRange.last - iValue;

    std::vector<const ChatLine*> kShown;
    auto kAt = kMerged.rbegin();
    for (int32_t i = 0; i < iSkip && kAt != kMerged.rend(); ++i)
        ++kAt;
    // Collects from the newest line backwards until the view is full. The loop that builds the
    // text runs the other way, so the oldest shown line ends up at the top.
    for (; kAt != kMerged.rend() && static_cast<int32_t>(kShown.size()) < visibleLineCount; ++kAt)
        kShown.push_back(kAt->second);

    GString kText;
    struct Span
    {
        int32_t iFirst;
        int32_t iLast;
        uint32_t uiColor;
    };
    std::vector<Span> kSpans;
    for (auto kLine = kShown.rbegin(); kLine != kShown.rend(); ++kLine) {
        // The line break comes first, so the log text begins with a break and does not end with
        // one.
        GString kOne(u"\n");
        const GString kBody = KvUI_Utf8ToBoundedText((*kLine)->text, 1536);
        kOne.Append(kBody.GetBuffer(), kBody.GetLength());
        const int32_t iFirst = kText.GetLength();
        kText.Append(kOne.GetBuffer(), kOne.GetLength());
        const int32_t iCategory = (*kLine)->category;
        // Both ends of a span are inclusive and cover the leading break. A first line "Hi" becomes
        // three characters with the span 0 to 2, and the next line starts at 3. The range check
        // protects the colour table.
        if (iCategory >= 0 && iCategory < LIST_COUNT && kOne.GetLength() > 0)
            kSpans.push_back({iFirst, kText.GetLength() - 1, g_auiChatCategoryColors[iCategory]});
    }
    // The colours refer to positions in the finished text, so they are applied after the whole
    // string has been put together.
    KvUI_Held<GFormattedString> pkText = GFormattedString::Create(kText.GetBuffer());
    if (pkText)
        for (const Span& kSpan : kSpans)
            pkText->SetTextColor(kSpan.iFirst, kSpan.iLast, kSpan.uiColor);
    // A hidden log is shown while its text is replaced and hidden again afterwards, so the refresh
    // leaves its visibility as it was.
    const bool bWasHidden = !logView->IsVisible();
    if (bWasHidden)
        logView->Show(true);
    logView->SetText(u"");
    // Read-only is lifted just for the replacement and set again right after it, so the player
    // cannot type into the log.
    logView->SetEditFlags(logView->GetEditFlags() & ~kGEditReadOnly, logView->GetEditFlags2());
    if (pkText)
        logView->SetFormattedText(pkText);
    logView->SetEditFlags(logView->GetEditFlags() | kGEditReadOnly, logView->GetEditFlags2());
    if (bWasHidden)
        logView->Show(false);

    if (scrollBar) {
        // Uses the position read before the range changes. A bar at the end follows the new end,
        // while one that was scrolled back keeps its value, so that new lines do not pull the
        // reader away.
        const bool bAtNewest = iValue == kRange.last;
        // The last position is the number of merged lines minus one, held to SCROLL_LIMIT. Lines
        // of hidden categories do not count, so the range changes with the chosen view.
        int32_t iMax = static_cast<int32_t>(kMerged.size()) - 1;
        if (iMax > SCROLL_LIMIT)
            iMax = SCROLL_LIMIT;
        scrollBar->SetRange(GRange{0, iMax}, scrollBar->GetPageSize());
        if (bAtNewest)
            scrollBar->SetValue(iMax);
    }
}

// Replaces the whole filter by the mask. Bits 0 to 5 hide the lists of the same number, bit 6
// hides list 13 and bit 7 list 14, so 0x41 hides lists 0 and 13.
void RvUI_Window_Chat::SetHiddenCategories(uint32_t uiMask)
{
    memset(hiddenCategories, 0, sizeof(hiddenCategories));
    for (int i = 0; i < 6; ++i)
        if (uiMask & (1u << i))
            hiddenCategories[i] = 1;
    if (uiMask & 0x40u)
        hiddenCategories[13] = 1;
    if (uiMask & 0x80u)
        hiddenCategories[14] = 1;
    RefreshLog();
}

// Works out what a view hides, in the bit layout of SetHiddenCategories. An index outside 0 to 6
// gives 0, which hides nothing.
uint32_t RvUI_Window_Chat::GetHiddenCategoryMask(int32_t iViewButton) const
{
    // View 0 is the general view: it leaves out what has its own view switched on. Switch i stands
    // for bit i - 1 up to 6, and switches 8 and 9 for bits 6 and 7. With switches 1 and 8 on, the
    // mask is 0x01 | 0x40 = 0x41.
    if (iViewButton == 0) {
        uint32_t uiMask = 0;
        for (int i = 1; i <= 6; ++i)
            if (filterSwitches[i] == 1)
                uiMask |= 1u << (i - 1);
        if (filterSwitches[8] == 1)
            uiMask |= 0x40u;
        if (filterSwitches[9] == 1)
            uiMask |= 0x80u;
        return uiMask;
    }
    // A single view hides everything but its own list. Button 3 gives 0xFF without bit 2, which is
    // 0xFB, so that list 2 remains.
    if (iViewButton >= 1 && iViewButton <= 6)
        return 0xFFu & ~(1u << (iViewButton - 1));
    return 0;
}

// Sets one switch and lays out the whole button row again, because the buttons to its right may
// have to move. The log keeps its present filter until ChooseView runs again.
void RvUI_Window_Chat::SetFilterButtonShown(int32_t iIndex, uint8_t ucShown)
{
    if (iIndex < 0 || iIndex >= FILTER_SWITCHES)
        return;
    filterSwitches[iIndex] = ucShown;
    int iX = 3;
    for (int i = 0; i < VIEW_BUTTONS; ++i) {
        if (!filterButtons[i])
            continue;
        // Only the value 1 counts as shown. The shown buttons close up from x = 3 in steps of 47,
        // so with 0 and 2 shown, button 2 stands at 50. Their unread markers are cleared on the
        // way.
        if (filterSwitches[i] == 1) {
            filterButtons[i]->Show(true);
            if (unreadMarkers[i])
                unreadMarkers[i]->Show(false);
            filterButtons[i]->SetPlacement(kGPlaceKeepZOrder, iX, 5, VIEW_BUTTON_WIDTH, VIEW_BUTTON_HEIGHT);
            iX += VIEW_BUTTON_WIDTH + 1;
        } else {
            filterButtons[i]->Show(false);
        }
    }
}

// Sends the window the message of a click on the view button, so that selection by code also goes
// through HandleMessage and ChooseView.
void RvUI_Window_Chat::SelectFilterButton(int32_t iIndex)
{
    GMessage kMessage;
    kMessage.id = KVUI_MID_BUTTON_EXEC;
    kMessage.param[0] = iIndex;
    kMessage.param[1] = VIEW_BUTTON_VALUE;
    SendMessage(kMessage);
}

// Only 1 switches the markers on. Switching them off hides those now showing, and switching them
// on again does not bring them back.
void RvUI_Window_Chat::SetUnreadMarkersEnabled(uint8_t ucOn)
{
    unreadMarkersEnabled = ucOn;
    if (ucOn != 1)
        for (GImageCtrl* pkMarker : unreadMarkers)
            if (pkMarker)
                pkMarker->Show(false);
}

// Shows the unread marker on the button under which a new line can be found. Categories 0 to 4
// belong to buttons 1 to 5, and 5 to 12 to button 6. Categories 13 and 14 have no marker.
void RvUI_Window_Chat::MarkUnread(int32_t iCategory)
{
    if (unreadMarkersEnabled != 1)
        return;
    int iButton = -1;
    if (iCategory >= 0 && iCategory <= 4)
        iButton = iCategory + 1;
    else if (iCategory >= 5 && iCategory <= 12)
        iButton = 6;
    if (iButton < 0)
        return;
    // If the category's own button is not shown, its lines appear in the general view, so button 0
    // takes the marker. Category 2 marks button 3, or button 0 while switch 3 is off.
    if (filterSwitches[iButton] != 1)
        iButton = 0;
    KvUI_ImgButtonCtrl* pkButton = filterButtons[iButton];
    // ChooseView disables the button of the current view, so this test keeps the marker away from
    // the view that the player already has open.
    if (pkButton && pkButton->IsEnabledButton() && unreadMarkers[iButton])
        unreadMarkers[iButton]->Show(true);
}

// Selects the part of the image strip that a button shows. The origin is zero or negative because
// it shifts the strip left and up behind the button.
void RvUI_Window_Chat::SetCell(KvUI_ImgButtonCtrl* pkButton, int iX, int iY)
{
    if (!pkButton || !pkButton->GetBitmap())
        return;
    pkButton->SetImageOrigin(GPoint{iX, iY});
    pkButton->Invalidate();
}

// Makes one view current: its button is disabled and keeps the pressed cell, the others become
// clickable again, and the log is filtered by the mask of the view.
void RvUI_Window_Chat::ChooseView(int32_t iButton)
{
    for (int i = 0; i < VIEW_BUTTONS; ++i) {
        KvUI_ImgButtonCtrl* pkButton = filterButtons[i];
        if (!pkButton)
            continue;
        pkButton->SetSelected(false);
        if (i == iButton) {
            pkButton->SetEnable(false, false);
            SetCell(pkButton, -VIEW_BUTTON_WIDTH * i, -26);
            if (unreadMarkers[i])
                unreadMarkers[i]->Show(false);
        } else {
            pkButton->SetEnable(true, false);
            SetCell(pkButton, -VIEW_BUTTON_WIDTH * i, 0);
        }
    }
    SetHiddenCategories(GetHiddenCategoryMask(iButton));
    if (logView)
        logView->SetFocus(0);
}

void RvUI_Window_Chat::UpdateViewButtonHover(const GMessage& kMessage)
{
    const int32_t iButton = static_cast<int32_t>(kMessage.param[0]);
    // Disabled buttons are left out, so that moving the mouse over the current view's button does
    // not replace its pressed cell.
    if (iButton < 0 || iButton >= VIEW_BUTTONS || !filterButtons[iButton] || !filterButtons[iButton]->IsEnabledButton())
        return;
    // The cell rows are 13 pixels high: normal at 0, hovered at -13, pressed at -26. Releasing the
    // button returns it to the hovered row, since the mouse is still over it.
    int iY = 0;
    if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
        iY = -13;
    else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
        iY = -26;
    SetCell(filterButtons[iButton], -VIEW_BUTTON_WIDTH * iButton, iY);
}

void RvUI_Window_Chat::UpdateButtonHoverImage(const GMessage& kMessage)
{
    // HandleMessage passes other kinds of messages here too. Without this test they would reset a
    // button's picture to the normal row.
    if (kMessage.id != KVUI_MID_IMGBTN_LEAVE && kMessage.id != KVUI_MID_IMGBTN_ENTER &&
        kMessage.id != KVUI_MID_IMGBTN_UP && kMessage.id != KVUI_MID_IMGBTN_DOWN)
        return;
    if (kMessage.param[1] == VIEW_BUTTON_VALUE) {
        UpdateViewButtonHover(kMessage);
        return;
    }
    KvUI_ImgButtonCtrl* pkButton = GetSmallButton(static_cast<int32_t>(kMessage.param[0]));
    if (!pkButton)
        return;
    int iY = 0;
    if (kMessage.id == KVUI_MID_IMGBTN_ENTER || kMessage.id == KVUI_MID_IMGBTN_UP)
        iY = -17;
    else if (kMessage.id == KVUI_MID_IMGBTN_DOWN)
        iY = -34;
    // Changes just the row and keeps the column, because the column of the IME indicator shows the
    // IME state.
    SetCell(pkButton, pkButton->GetImageOrigin().x, iY);
}

KvUI_ImgButtonCtrl* RvUI_Window_Chat::GetSmallButton(int32_t iValue) const
{
    switch (iValue) {
    case COMMAND_MENU_VALUE:
        return commandMenuButton;
    case OPTION_VALUE:
        return optionButton;
    case IME_VALUE:
        return imeIndicator;
    default:
        return nullptr;
    }
}

// Makes the unread markers pulse by moving a common alpha between 0 and 128. With a direction of
// 1, a step of 0.1 in fNow adds 0.1 * 2 * 128 = 25.6, so a full sweep takes 0.5.
void RvUI_Window_Chat::Animate(float fNow)
{
    const float fDelta = fNow - lastAnimateTime;
    lastAnimateTime = fNow;
    pulseAlpha += fDelta * 2.0f * pulseDirection * 128.0f;
    // The alpha is set back to the limit when the direction turns. Left beyond it, the value could
    // still be outside after the next step and turn the direction again.
    if (pulseAlpha <= 0.0f) {
        pulseDirection = -pulseDirection;
        pulseAlpha = 0.0f;
    } else if (pulseAlpha >= 128.0f) {
        pulseDirection = -pulseDirection;
        pulseAlpha = 128.0f;
    }
    // White with the pulsing alpha in the top byte, which at the peak of 128 gives 0x80FFFFFF.
    const uint32_t uiColor = (static_cast<uint32_t>(pulseAlpha) << 24) | 0x00FFFFFFu;
    for (GImageCtrl* pkMarker : unreadMarkers)
        if (pkMarker && pkMarker->IsVisible()) {
            pkMarker->Properties().SetColor(GFC_Control_Image_Color_Inner, uiColor);
            pkMarker->Invalidate();
        }
}

// ---- docking

void RvUI_Window_Chat::SetDockedLayout(uint8_t ucDock, uint8_t ucFixed)
{
    (void)ucFixed;
    // Both directions first put the window into the free state with sizing, moving and the
    // minimize button. Docking takes these back further down, so undocking needs no code of its
    // own for them.
    SetMovable(true);
    SetSizable(true);
    if (m_pkMinimizeButton)
        m_pkMinimizeButton->Show(true);
    KvUI_GFCManager::SetImeCandidateAllowed(true);
    docked = ucDock;
    if (ucDock == 0) {
        // The value -1 in both numbers of a pair means that no position or size has been saved.
        // The window then stays where it is.
        if ((savedRect[0] != -1 || savedRect[1] != -1) && (savedRect[2] != -1 || savedRect[3] != -1)) {
            MoveToPoint(GPoint{savedRect[0], savedRect[1]});
            SetSize(savedRect[2], savedRect[3], false);
        }
        // Comes after the saved rectangle is back in place, so that a window that was minimized
        // before docking returns to that state with its old bounds.
        if (wasMinimized == 1)
            Minimize(nullptr);
        return;
    }
    // A hidden or minimized window takes its position from the one kept for its state, not from
    // where the control is at the moment.
    const GPoint kAt = IsHiddenState() || IsMinimized() ? StatePosition() : GetPosition(false);
    // The rectangle and the minimized flag must be saved before the restore and the move below,
    // which change them. Undocking puts the window back from these values.
    savedRect[0] = kAt.x;
    savedRect[1] = kAt.y;
    savedRect[2] = GetWidth();
    savedRect[3] = GetHeight();
    wasMinimized = IsMinimized() ? 1 : 0;
    OnRestore(nullptr, nullptr);
    SetMovable(false);
    SetSizable(false);
    if (m_pkMinimizeButton)
        m_pkMinimizeButton->Show(false);
    KvUI_GFCManager::SetImeCandidateAllowed(false);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The docked window sits in the lower left corner and leaves 290 pixels free at the right. On
    // a 1024 by 768 screen it stands at (0, 618) and measures 734 by 150.
    MoveTo(0, iScreenHeight - DOCKED_HEIGHT);
    SetSize(iScreenWidth - DOCKED_RIGHT_MARGIN, DOCKED_HEIGHT, false);
}

// Reports a window of another class as not docked. The other operations registered with the
// interface manager make the same class check and then do nothing or return null.
bool RvUI_Window_Chat::IsDockedOf(GCtrl* pkWindow)
{
    const RvUI_Window_Chat* pkChat = KvUI_Cast<RvUI_Window_Chat>(pkWindow);
    return pkChat && pkChat->IsDocked() != 0;
}

void RvUI_Window_Chat::DockOf(GCtrl* pkWindow)
{
    if (RvUI_Window_Chat* pkChat = KvUI_Cast<RvUI_Window_Chat>(pkWindow))
        pkChat->SetDockedLayout(1, 1);
}

void RvUI_Window_Chat::UndockOf(GCtrl* pkWindow)
{
    if (RvUI_Window_Chat* pkChat = KvUI_Cast<RvUI_Window_Chat>(pkWindow))
        pkChat->SetDockedLayout(0, 0);
}

GCtrl* RvUI_Window_Chat::GetInputEditOf(GCtrl* pkWindow)
{
    RvUI_Window_Chat* pkChat = KvUI_Cast<RvUI_Window_Chat>(pkWindow);
    return pkChat ? pkChat->messageInput.Get() : nullptr;
}

// ---- messages

bool RvUI_Window_Chat::HandleMessage(const GMessage& kMessage)
{
    const int32_t iFirst = static_cast<int32_t>(kMessage.param[0]);
    const int32_t iSecond = static_cast<int32_t>(kMessage.param[1]);
    // The window's own focus link is run by hand here. It leads to RVUI_MID_CHAT_FOCUS, which
    // passes the focus on to the log.
    if (kMessage.id == GFC_Control_Message_DoSetFocus && kMessage.param[0] == 1)
        RunLinks(kMessage, false, 0);
    if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        if (iFirst == IME_VALUE) {
            KvUI_GFCManager::SwitchIME();
            UpdateImeIndicator();
        }
        if (iSecond == VIEW_BUTTON_VALUE)
            ChooseView(iFirst);
        if (logView)
            logView->SetFocus(0);
        // Everything but a tab ends here. The test on the second parameter is needed because view
        // buttons 0 to 4 have the same first parameter as the tabs and would otherwise change the
        // tab as well.
        if (iFirst > 4 || iFirst < 0 || iSecond == VIEW_BUTTON_VALUE)
            return KvUI_WindowCtrl::HandleMessage(kMessage);
        // For a tab the focus moves on from the log to the message input, so that the player can
        // type at once.
        SelectTabControl(iFirst);
        if (messageInput)
            messageInput->SetFocus(0);
    } else if (kMessage.id == KVUI_MID_COMBOBOX_SELECT) {
        if (tellTargetBox && tellTargetField) {
            const GString kName = tellTargetBox->GetItemText(iFirst);
            tellTargetField->SetText(kName.GetBuffer());
            // The combo box may have an edit of its own besides the tell field. It is emptied so
            // that the chosen name does not appear twice.
            if (GEditCtrl* pkOwn = tellTargetBox->GetItemEdit())
                if (pkOwn != tellTargetField)
                    pkOwn->SetText(u"");
        }
    } else if (kMessage.id == RVUI_MID_CHAT_FOCUS) {
        if (logView)
            logView->SetFocus(0);
    } else if (kMessage.id == RVUI_MID_CHAT_FOCUS_TELL) {
        messageFocused = 0;
    } else if (kMessage.id == RVUI_MID_CHAT_FOCUS_MESSAGE) {
        // A modifier released while another control had the focus sends no key-up to this input.
        // Clearing the flags keeps an old Shift or Ctrl from blocking Return.
        shiftHeld = 0;
        ctrlHeld = 0;
        messageFocused = 1;
    } else if (kMessage.id == RVUI_MID_CHAT_TAB) {
        // On tab 4 the Tab key switches between the message and the tell name, depending on which
        // had the focus last. On the other tabs it leads to the message input.
        if (selectedTab == 4 && messageFocused == 1) {
            if (tellTargetField)
                tellTargetField->SetFocus(0);
        } else if (messageInput) {
            messageInput->SetFocus(0);
        }
    } else if (kMessage.id == RVUI_MID_CHAT_SHIFT_DOWN || kMessage.id == RVUI_MID_CHAT_SHIFT_UP) {
        shiftHeld = kMessage.id == RVUI_MID_CHAT_SHIFT_DOWN ? 1 : 0;
    } else if (kMessage.id == RVUI_MID_CHAT_CTRL_DOWN || kMessage.id == RVUI_MID_CHAT_CTRL_UP) {
        ctrlHeld = kMessage.id == RVUI_MID_CHAT_CTRL_DOWN ? 1 : 0;
    } else if (kMessage.id == RVUI_MID_CHAT_ALT_DOWN || kMessage.id == RVUI_MID_CHAT_ALT_UP) {
        altHeld = kMessage.id == RVUI_MID_CHAT_ALT_DOWN ? 1 : 0;
    } else if (kMessage.id == RVUI_MID_CHAT_CHANGE_TEXT) {
        // Text that changes while Alt is held loses its last character, so "ab" becomes "a".
        if (altHeld == 1 && messageInput) {
            GString kText = messageInput->GetText();
            if (kText.GetLength() > 0) {
                int32_t iLength = kText.GetLength() - 1;
                // A character outside the basic plane is two units: remove it whole.
                if (iLength > 0 && kText.GetBuffer()[iLength] >= 0xDC00 && kText.GetBuffer()[iLength] <= 0xDFFF)
                    --iLength;
                kText.SetLength(iLength);
                messageInput->SetText(kText.GetBuffer());
            }
        }
    } else if (kMessage.id == RVUI_MID_CHAT_COMMIT_MSG) {
        // Return with Shift or Ctrl held is consumed here, and the typed text stays in the input.
        if (shiftHeld == 1 || ctrlHeld == 1)
            return true;
        Commit();
    } else if (kMessage.id == RVUI_MID_CHAT_SCROLLCTRL) {
        RefreshLog();
    }
    UpdateButtonHoverImage(kMessage);
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// Hands the typed text to the rest of the program as an event and empties the input. It adds no
// line to the log itself; lines get there through AddLine.
void RvUI_Window_Chat::Commit()
{
    if (!messageInput)
        return;
    const GString kText = messageInput->GetText();
    // Return on an empty input leaves the chat: the focus goes to the desktop and no window stays
    // active. While the key input flag is 1, the input keeps the focus.
    if (kText.GetLength() == 0) {
        if (RvUI_InterfaceManager::GetKeyInputFlag() != 1) {
            if (GFormCtrl* pkDesktop = KvUI_GFCManager::GetDesktop())
                pkDesktop->SetFocus(0);
            KvUI_GFCManager::SetActiveWindow(nullptr, false);
        }
        return;
    }
    // Both texts are cut to the fixed byte sizes between characters, so the event carries whole
    // UTF-8 sequences.
    char acMessage[MESSAGE_BYTES] = {};
    CopyUtf8Cut(acMessage, sizeof(acMessage), kText.ToUtf8());
    messageInput->SetText(u"");
    char acTell[TELL_BYTES] = {};
    // The target name is read on tab 4 alone. On the other tabs the event carries an empty one,
    // even if the hidden field still holds a name.
    if (selectedTab == 4 && tellTargetField)
        CopyUtf8Cut(acTell, sizeof(acTell), tellTargetField->GetText().ToUtf8());
    RvUI_ChatCommitEvent* pkEvent = new RvUI_ChatCommitEvent();
    // The receiver learns from the tab number which kind of chat was chosen.
    pkEvent->m_iWord = selectedTab;
    pkEvent->m_kText1 = acMessage;
    pkEvent->m_kText2 = acTell;
    KvUI_GFCManager::PostEventMessage(pkEvent, false);
}

// ---- the tabs and the input

void RvUI_Window_Chat::SelectTabControl(int32_t iTab)
{
    // Sets the state behind a tab change: the check marks, the stored index and the tell box. It
    // checks no range itself, and HandleMessage calls it with 0 to 4.
    for (int t = 0; t < TAB_COUNT; ++t)
        if (tabButtons[t])
            tabButtons[t]->SetCheck(t == iTab);
    selectedTab = iTab;
    ShowTellTargetField(iTab == 4);
}

// Selects a tab from code by sending its button the execute message of a click. The index is
// stored first, so it also holds when the button has not been made yet. An index out of range
// changes nothing.
void RvUI_Window_Chat::SelectTab(int32_t iIndex)
{
    if (iIndex < 0 || iIndex >= TAB_COUNT)
        return;
    selectedTab = iIndex;
    if (tabButtons[iIndex]) {
        GMessage kMessage;
        kMessage.id = GFC_Control_Button_Message_OnExecute;
        // The pointer is converted to GButtonCtrl before it becomes a number, so that a receiver
        // that reads it back as that type gets the right address.
        kMessage.param[1] = reinterpret_cast<intptr_t>(static_cast<GButtonCtrl*>(tabButtons[iIndex]));
        tabButtons[iIndex]->SendMessage(kMessage);
    }
}

void RvUI_Window_Chat::FocusInput()
{
    if (messageInput)
        messageInput->SetFocus(0);
}

void RvUI_Window_Chat::SetMessageText(const char* pcText)
{
    if (!messageInput)
        return;
    const GString kText = KvUI_Utf8ToBoundedText(pcText, 1536);
    messageInput->SetText(kText.GetBuffer());
}

// Copies the whole input or nothing, and returns the size with the terminator: "abc" gives 4 and
// an empty text 1. The result is -1 without a buffer and 0 when the input is missing or the buffer
// too small.
int32_t RvUI_Window_Chat::GetInputText(char* pcBuffer, size_t stSize)
{
    if (!pcBuffer)
        return -1;
    if (!messageInput || stSize == 0)
        return 0;
    // The text is read through the selection, so after the call the whole input is selected.
    messageInput->SelectAll();
    const std::string kText = messageInput->GetSelectedText().ToUtf8();
    if (kText.size() + 1 > stSize)
        return 0;
    memcpy(pcBuffer, kText.c_str(), kText.size() + 1);
    return static_cast<int32_t>(kText.size() + 1);
}

// Unlike GetInputText, this cuts a text that is too long, leaves the selection alone and returns
// the length without the terminator.
size_t RvUI_Window_Chat::GetMessageText(char* pcBuffer, size_t stSize) const
{
    if (!pcBuffer || stSize == 0)
        return 0;
    CopyUtf8Cut(pcBuffer, stSize, messageInput ? messageInput->GetText().ToUtf8() : std::string());
    return strlen(pcBuffer);
}

void RvUI_Window_Chat::SetTellTarget(const char* pcName)
{
    if (!tellTargetField)
        return;
    const GString kName = KvUI_Utf8ToBoundedText(pcName, 384);
    tellTargetField->SetText(kName.GetBuffer());
}

// The buffer must hold at least TELL_BYTES bytes, because the caller passes no size that could be
// checked.
void RvUI_Window_Chat::GetTellTarget(char* pcBuffer)
{
    GetTargetName(pcBuffer, TELL_BYTES);
}

size_t RvUI_Window_Chat::GetTargetName(char* pcBuffer, size_t stSize) const
{
    if (!pcBuffer || stSize == 0)
        return 0;
    CopyUtf8Cut(pcBuffer, stSize, tellTargetField ? tellTargetField->GetText().ToUtf8() : std::string());
    return strlen(pcBuffer);
}

// Adds the name without looking for an equal one in the list, so a caller that wants each name
// once has to see to that.
void RvUI_Window_Chat::AddTellHistoryName(const char* pcName)
{
    if (!tellTargetBox)
        return;
    const GString kName = KvUI_Utf8ToBoundedText(pcName, 384);
    tellTargetBox->InsertItem(-1, kName.GetBuffer(), -1, 0);
}

void RvUI_Window_Chat::ClearTellHistory()
{
    if (!tellTargetBox)
        return;
    tellTargetBox->RemoveAllItems();
    // Puts back the empty entry with which BuildContents starts the list.
    tellTargetBox->InsertItem(-1, u"", -1, 0);
}

// Divides the bottom row with the same numbers as LayoutFrameParts, so the two must be changed
// together. In a window 400 wide the message input starts at 100 and is 300 wide with the tell
// box, or 400 wide without it.
void RvUI_Window_Chat::ShowTellTargetField(bool bShow)
{
    if (!tellTargetBox || !messageInput)
        return;
    const int iWidth = GetWidth();
    const int iHeight = GetHeight();
    tellTargetBox->Show(bShow);
    if (bShow) {
        tellTargetBox->SetPlacement(kGPlaceKeepZOrder, 0, iHeight - ROW_HEIGHT, TELL_BOX_WIDTH, ROW_HEIGHT);
        messageInput->SetPlacement(kGPlaceKeepZOrder, TELL_BOX_WIDTH, iHeight - ROW_HEIGHT, iWidth - TELL_BOX_WIDTH,
                                   ROW_HEIGHT);
    } else {
        messageInput->SetPlacement(kGPlaceKeepZOrder, 0, iHeight - ROW_HEIGHT, iWidth, ROW_HEIGHT);
    }
}

// Indices below TAB_COUNT mean the tabs, 5 the command menu button and 6 the option button. Other
// values are ignored.
void RvUI_Window_Chat::SetTabEnabled(int32_t iIndex, bool bEnabled)
{
    if (iIndex >= 0 && iIndex < TAB_COUNT) {
        if (KvUI_ButtonCtrl* pkTab = tabButtons[iIndex]) {
            const uint32_t uiFlags = pkTab->GetFlagWord1();
            // The bit 0x2 is set to disable the tab and cleared to enable it, while the other
            // flags keep their values.
            pkTab->SetCtrlFlags(bEnabled ? (uiFlags & ~0x2u) : (uiFlags | 0x2u), pkTab->GetFlagWord2());
        }
    } else if (iIndex == 5 && commandMenuButton) {
        commandMenuButton->SetEnable(bEnabled, false);
    } else if (iIndex == 6 && optionButton) {
        optionButton->SetEnable(bEnabled, false);
    }
}

void RvUI_Window_Chat::UpdateImeIndicator()
{
    if (!imeIndicator)
        return;
    // The cells are 19 wide, so -38 shows the third column for a closed IME and -57 the fourth for
    // an open one. The row is kept because it belongs to the hover state.
    SetCell(imeIndicator, KvUI_GFCManager::GetIMEOpenStatus() ? -57 : -38, imeIndicator->GetImageOrigin().y);
}
