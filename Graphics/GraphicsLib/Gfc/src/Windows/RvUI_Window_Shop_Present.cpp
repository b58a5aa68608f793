/*
 * Collects a recipient name and a message for one shop item and hands both back as UTF-8.
 * ApplyEvent takes the item from a window event and passes it to SetItem, which fills the item
 * panel that BuildContents made along with the two fields and the answer bar. OnRestore and Close
 * act as a pair: the first turns the shop window's input off and the second turns it on again.
 * Both text getters go through one shared buffer, so a caller must finish with one text before
 * asking for the other.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Present.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"
#include "client/game/RvCoomon.h"

#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Shop_Present, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Shop_Present);

using rvui_dialog::Place;

namespace {

// The lambda runs during static initialisation, so the handler is registered without an explicit
// call; the constant holds the result.
const bool g_bShopPresentOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_Shop_Present::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_Shop_Present::WINDOW_ID, kOperations);
}();

constexpr int32_t PRESENT_TEXT_YES = 69000;
constexpr int32_t PRESENT_TEXT_NO = 69001;
constexpr int32_t PRESENT_TEXT_RECIPIENT = 69100;
constexpr int32_t PRESENT_TEXT_MESSAGE = 69101;
constexpr uint32_t PRESENT_FRAME_COLOR = 0x99000000u;

// Entries of four numbers are edges, not sizes: {139, 86, 241, 104} read as a width of 241 would
// reach 380, far past the 245 wide window.
const RvUI_ShopItemPanel::Layout PRESENT_PANEL = {
    {0, 0, RvUI_Window_Shop_Present::WIDTH, 152},
    {0, 1, RvUI_Window_Shop_Present::WIDTH, 22},
    {4, 1, 194, 22},
    {196, 5, 241, 18},
    {3, 23},
    {139, 23},
    {139, 86, 241, 104},
    {139, 106, 241, 124},
    {139, 128},
};

KvUI_LabelCtrl* PresentCaption(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", 6);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    return pkLabel;
}

// A field inside a dark framed box.
KvUI_EditCtrl* PresentField(GCtrl* pkWindow, const char* pcName, uint32_t uiFlags, int iLimit, int iX, int iY,
                            int iWidth, int iHeight)
{
    // The frame is the edit control's parent, so the edit's position is relative to it. One pixel
    // is left free on each side: the recipient box of 155 x 24 holds a field of 153 x 22.
    GImageCtrl* pkFrame = Place(pkWindow, rvui_dialog::MakeFilledBox(PRESENT_FRAME_COLOR, 0x300),
                                (std::string(pcName) + "Frame").c_str(), iX, iY, iWidth, iHeight);
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(uiFlags, 0, GFC_Control_ClearEdit_Style);
    pkEdit->SetMaxCharCount(iLimit);
    pkEdit->SetMaxStringWidth(iLimit);
    pkEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{5, 5, 5, 5});
    rvui_dialog::SetThemeFont(pkEdit, GFC_Control_Edit_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    return Place(static_cast<GCtrl*>(pkFrame), pkEdit, pcName, 1, 1, iWidth - 2, iHeight - 2);
}

} // namespace

RvUI_Window_Shop_Present::RvUI_Window_Shop_Present() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("ShopPresent");
    SetBackgroundType(5, false);
}

// The item view is carried over, while the fields stay null until the copy's own BuildContents;
// until then both text getters return an empty string.
RvUI_Window_Shop_Present::RvUI_Window_Shop_Present(const RvUI_Window_Shop_Present& kOther)
    : KvUI_WindowCtrl(kOther), view(kOther.view)
{
    // A copy shares no controls: it builds its own.
}

RvUI_Window_Shop_Present::~RvUI_Window_Shop_Present()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Shop_Present::ReleaseControls()
{
    panel.Release();
    recipientField.Reset();
    messageField.Reset();
    for (GRef<KvUI_ListBase>& pkAnswer : answers)
        pkAnswer.Reset();
}

void RvUI_Window_Shop_Present::BuildContents(int iArgument)
{
    // References from an earlier build are dropped first, so a rebuild starts from nothing.
    ReleaseControls();
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::CenterOnScreen(this);
    panel.Build(this, PRESENT_PANEL);
    Place(this, PresentCaption(PRESENT_TEXT_RECIPIENT), "RecipientCaption", 6, 160, 76, 16);
    // The field starts at 84 and is 155 wide, so it ends at 239 and leaves the same 6 pixels on
    // the right as the caption has on the left.
    recipientField = PresentField(this, "Recipient", 0, NAME_CHARACTERS, 84, 157, WIDTH - 90, 24);
    Place(this, PresentCaption(PRESENT_TEXT_MESSAGE), "MessageCaption", 6, 186, WIDTH - 12, 16);
    messageField = PresentField(this, "Message", kGEditMultiLine, MESSAGE_CHARACTERS, 6, 204, WIDTH - 12, 93);
    messageField->SetMaxLineCount(MESSAGE_LINES);
    rvui_dialog::BuildAnswerBar(this, PRESENT_TEXT_YES, PRESENT_TEXT_NO, answers);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_Shop_Present::SetItem(const ShopItemView& kView, int32_t)
{
    // A caller may pass back the reference it got from GetView, in which case there is nothing to
    // copy.
    if (&kView != &view)
        view = kView;
    panel.Fill(view);
    panel.Show(true);
}

const char* RvUI_Window_Shop_Present::CopyOut(const KvUI_EditCtrl* pkField)
{
    // Emptied first, so a field that has not been built yields an empty string rather than the
    // previous text.
    textBuffer[0] = '\0';
    if (!pkField)
        return textBuffer;
    std::string kText = pkField->GetText().ToUtf8();
    // Cutting to 767 bytes leaves room for the terminator, which the copy of size() + 1 bytes
    // includes.
    RvCoomon::CutUtf8ToBytes(kText, TEXT_BYTES - 1);
    std::memcpy(textBuffer, kText.c_str(), kText.size() + 1);
    return textBuffer;
}

const char* RvUI_Window_Shop_Present::GetRecipientName()
{
    return CopyOut(recipientField);
}

const char* RvUI_Window_Shop_Present::GetMessageText()
{
    return CopyOut(messageField);
}

bool RvUI_Window_Shop_Present::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    rvui_dialog::CenterOnScreen(this);
    RvUI_Window_Shop::SetInputEnabled(0);
    if (recipientField)
        recipientField->SetText(u"");
    if (messageField)
        messageField->SetText(u"");
    // An answer left selected from the last use would otherwise still be selected when the form
    // comes up again.
    rvui_dialog::UnselectAnswers(answers);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Shop_Present::Close(const WindowStateParam* pkParam)
{
    RvUI_Window_Shop::SetInputEnabled(1);
    // The panel stays hidden until the next SetItem, so reopening does not show the previous item.
    panel.Show(false);
    return KvUI_WindowCtrl::Close(pkParam);
}

bool RvUI_Window_Shop_Present::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_Shop_Present* pkPresent = KvUI_Cast<RvUI_Window_Shop_Present>(pkWindow);
    KvUI_GameEvent* pkGame = static_cast<KvUI_GameEvent*>(pkEvent);
    // A null event stays null through the cast, so testing pkGame also guards the read of m_iType.
    // The record is looked at after the type has matched, and its own type is checked separately
    // below.
    if (!pkPresent || !pkGame || pkEvent->m_iType != RvUI_Window_Shop_Confirm::UI_EVENT_SET_ITEM)
        return false;
    const ShopItemViewEvent* pkView = dynamic_cast<const ShopItemViewEvent*>(pkGame->m_pkRecord);
    if (!pkView)
        return false;
    pkPresent->SetItem(pkView->view, pkGame->m_aiValues[1]);
    return true;
}
