/*
 * Shows one shop action for confirmation, as an item panel for a purchase or as an icon with a
 * sentence for a sale, repair or cosmetic change. BuildContents makes the controls for both
 * displays once, and SetItem then picks which of the two is visible. Items arrive as UI events
 * through ApplyEvent, while answers leave through HandleMessage and the shared dialog helpers. The
 * stored kind links the calls: OnRestore and Close read it to decide whether the shop window
 * behind is dimmed and brought back.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop_Confirm.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Shop.h"
#include "client/game/RvCoomon.h"

#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Shop_Confirm, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Shop_Confirm);

using rvui_dialog::Place;

namespace {

// Registration happens as a side effect of initializing this constant during static
// initialization, so no other code has to call it. The bool itself is only there to give the
// lambda something to initialize.
const bool g_bShopConfirmOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_Shop_Confirm::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_Shop_Confirm::WINDOW_ID, kOperations);
}();

// The sale and repair texts are appended to the item's name, while the cosmetic text takes the
// name as its argument. A change to one of these data texts has to keep to the arguments SetItem
// passes.
constexpr int32_t CONFIRM_TEXT_YES = 67000;
constexpr int32_t CONFIRM_TEXT_NO = 67001;
constexpr int32_t CONFIRM_TEXT_PURCHASE = 67100;
constexpr int32_t CONFIRM_TEXT_SALE = 67101;
constexpr int32_t CONFIRM_TEXT_REPAIR = 67102;
constexpr int32_t CONFIRM_TEXT_COSMETIC = 67103;
constexpr int32_t CONFIRM_TEXT_OTHER = 67104;
// Bounds the whole sentence in UTF-16 units, name included, because SetItem applies it after
// joining the two.
constexpr size_t CONFIRM_TEXT_UNITS = 767;

// Rectangles are left, top, right, bottom: {230, 5, 278, 18} is 48 wide and 13 high. The first one
// ends at y 152, which leaves the message line at y 170 free.
const RvUI_ShopItemPanel::Layout CONFIRM_PANEL = {
    {0, 0, RvUI_Window_Shop_Confirm::WIDTH, 152},
    {0, 1, RvUI_Window_Shop_Confirm::WIDTH, 22},
    {4, 1, 226, 22},
    {230, 5, 278, 18},
    {3, 23},
    {141, 23},
    {141, 86, 278, 104},
    {141, 106, 278, 124},
    {175, 128},
};

// A missing message gives an empty string, so callers can use GetBuffer without a null check.
GString ShopConfirmText(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    return GString(pcText ? pcText : u"");
}

std::string ShopConfirmFormat(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs)
{
    return RvCoomon::FormatDataText(KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId), kArgs, 4 * CONFIRM_TEXT_UNITS);
}

} // namespace

// The text box has to be multi-line, since the wrapped text it receives can run over several
// lines.
void RvUI_ShopItemNote::Build(GCtrl* pkWindow, int iTextWidth, int iTextHeight)
{
    icon = Place(pkWindow, rvui_dialog::MakePaletteImage(0, 0), "Icon", 11, 35, 32, 32);
    icon->Show(false);
    KvUI_EditCtrl* pkText = new KvUI_EditCtrl(kGEditMultiLine | kGEditReadOnly, 0, GFC_Control_ClearEdit_Style);
    rvui_dialog::SetMessageFont(pkText);
    textBox = Place(pkWindow, pkText, "Text", 11, 80, iTextWidth, iTextHeight);
    textBox->Show(false);
}

void RvUI_ShopItemNote::Release()
{
    icon.Reset();
    textBox.Reset();
}

void RvUI_ShopItemNote::Show(const ShopItemView& kView, GFormattedString* pkText)
{
    // Needs both controls, so an icon never appears without its text. Before Build or after
    // Release the call does nothing.
    if (!icon || !textBox)
        return;
    KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(kView.iconId);
    icon->SetBitmap(pkIcon);
    icon->Show(true);
    textBox->Show(true);
    rvui_dialog::ShowInReadOnlyEdit(textBox, pkText);
}

void RvUI_ShopItemNote::Hide()
{
    if (icon)
        icon->Show(false);
    if (textBox)
        textBox->Show(false);
}

// Stops at NAME_UNITS - 1 even if no zero unit is found, so the scan stays inside the array. The
// u16string copy supplies the terminator that the GString constructor reads up to.
GString ShopItemViewName(const ShopItemView& kView)
{
    size_t n = 0;
    while (n < ShopItemView::NAME_UNITS - 1 && kView.name[n])
        ++n;
    return GString(std::u16string(kView.name, n).c_str());
}

RvUI_Window_Shop_Confirm::RvUI_Window_Shop_Confirm() : KvUI_WindowCtrl({.movable = 0})
{
    SetName("ShopConfirm");
}

// Panel, label, answers and note start out empty here, so SetItem on a copy only stores the view
// and kind until BuildContents has run.
RvUI_Window_Shop_Confirm::RvUI_Window_Shop_Confirm(const RvUI_Window_Shop_Confirm& kOther)
    : KvUI_WindowCtrl(kOther), view(kOther.view), kind(kOther.kind), sentence(kOther.sentence)
{
    // A copy shares no controls: it builds its own.
}

RvUI_Window_Shop_Confirm::~RvUI_Window_Shop_Confirm()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Runs first in BuildContents, so that a second build starts without references to the controls of
// the first.
void RvUI_Window_Shop_Confirm::ReleaseControls()
{
    panel.Release();
    messageLabel.Reset();
    for (GRef<KvUI_ListBase>& pkAnswer : answers)
        pkAnswer.Reset();
    note.Release();
}

void RvUI_Window_Shop_Confirm::BuildContents(int iArgument)
{
    ReleaseControls();
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_dialog::CenterOnScreen(this);
    panel.Build(this, CONFIRM_PANEL);
    // WIDTH - 22 is 260, which leaves 11 pixels on each side. The box covers y 80 to 164 and so
    // stays above the message at y 170.
    note.Build(this, WIDTH - 22, 84);
    KvUI_LabelCtrl* pkMessage = new KvUI_LabelCtrl(ShopConfirmText(CONFIRM_TEXT_PURCHASE).GetBuffer(), 7);
    rvui_dialog::SetThemeStyle(pkMessage, GFC_Control_StandardLabel_Style);
    rvui_dialog::SetThemeFont(pkMessage, GFC_Control_Label_Font_Text_Default, GFC_Control_Theme_KvUI_Theme_Font_12pt);
    messageLabel = Place(this, pkMessage, "Message", 6, 170, WIDTH - 12, 48);
    rvui_dialog::BuildAnswerBar(this, CONFIRM_TEXT_YES, CONFIRM_TEXT_NO, answers);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// An unknown kind changes nothing. For a known one the view and kind are stored before the label
// is checked, so they are kept even when the window has no controls yet.
void RvUI_Window_Shop_Confirm::SetItem(const ShopItemView& kView, int32_t iKind)
{
    if (iKind < KIND_PURCHASE || iKind > KIND_COSMETIC)
        return;
    // The caller may pass the reference from GetView, in which case there is nothing to copy.
    if (&kView != &view)
        view = kView;
    kind = iKind;
    if (!messageLabel)
        return;
    if (iKind == KIND_PURCHASE) {
        note.Hide();
        panel.Show(true);
        panel.Fill(view);
        messageLabel->SetText(ShopConfirmText(CONFIRM_TEXT_PURCHASE).GetBuffer());
        return;
    }
    panel.Show(false);
    const std::string kName = ShopItemViewName(view).ToUtf8();
    std::string kSentence;
    if (iKind == KIND_SALE)
        kSentence = kName + ShopConfirmFormat(CONFIRM_TEXT_SALE, {view.price});
    else if (iKind == KIND_REPAIR)
        kSentence = kName + ShopConfirmFormat(CONFIRM_TEXT_REPAIR, {view.price, view.extraValue});
    else
        kSentence = ShopConfirmFormat(CONFIRM_TEXT_COSMETIC, {kName.c_str()});
    // Wrapping comes after the cut to 767 units. The plain text read back is what GetSentence
    // returns, or an empty string when no text could be made.
    KvUI_Held<GFormattedString> pkText = rvui_dialog::MakeWrappedPlainText(
        KvUI_Utf8ToBoundedText(kSentence.c_str(), CONFIRM_TEXT_UNITS), SENTENCE_COLUMNS, SENTENCE_LINES);
    sentence = pkText ? pkText->GetPlainText() : GString();
    note.Show(view, pkText);
    messageLabel->SetText(ShopConfirmText(CONFIRM_TEXT_OTHER).GetBuffer());
}

// The base class gets every message, including a selection already passed to the answer helper.
bool RvUI_Window_Shop_Confirm::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::HandleAnswerSelect(this, answers);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

bool RvUI_Window_Shop_Confirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The same controls serve one opening after another, so the answer chosen last time has to be
    // cleared.
    rvui_dialog::UnselectAnswers(answers);
    // The buy task restores the window before it sets the item: this is the kind of the previous use.
    if (kind == KIND_PURCHASE)
        RvUI_Window_Shop::SetInputEnabled(0);
    rvui_dialog::CenterOnScreen(this);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

bool RvUI_Window_Shop_Confirm::Close(const WindowStateParam* pkParam)
{
    if (kind == KIND_PURCHASE)
        RvUI_Window_Shop::SetInputEnabled(1);
    // With both displays hidden, the next opening shows neither the old item nor the old sentence
    // until SetItem makes one visible.
    note.Hide();
    panel.Show(false);
    return KvUI_WindowCtrl::Close(pkParam);
}

// Returns false for another window class, another event type or a record that is not a
// ShopItemViewEvent, and leaves the window unchanged. The static_cast relies on the caller passing
// a KvUI_GameEvent; a null event stays null and is caught by the check below.
bool RvUI_Window_Shop_Confirm::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_Shop_Confirm* pkConfirm = KvUI_Cast<RvUI_Window_Shop_Confirm>(pkWindow);
    KvUI_GameEvent* pkGame = static_cast<KvUI_GameEvent*>(pkEvent);
    if (!pkConfirm || !pkGame || pkEvent->m_iType != UI_EVENT_SET_ITEM)
        return false;
    const ShopItemViewEvent* pkView = dynamic_cast<const ShopItemViewEvent*>(pkGame->m_pkRecord);
    if (!pkView)
        return false;
    pkConfirm->SetItem(pkView->view, pkGame->m_aiValues[1]);
    return true;
}
