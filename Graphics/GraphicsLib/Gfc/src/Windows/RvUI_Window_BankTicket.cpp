/*
 * Builds a fixed-size window of selectable rows and fills in the numbers it is given.
 * BuildContents picks the text set by mode and creates the header, the caption and the rows, with
 * header and value labels left blank. SetTicketInfo writes those labels later, so it has an effect
 * only once the contents are built. HandleMessage keeps the selection to the clicked row and then
 * passes the message on to the base class.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BankTicket.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <cstdio>

KVUI_IMPLEMENT_CLASS(RvUI_Window_BankTicket, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_BankTicket);

namespace {

// Rows are placed by pixel: row 2 starts at 94 + 2 * 24 = 142, and the last row ends at 190, just
// inside the window height of 191.
constexpr int TICKET_ROW_TOP = 94;
constexpr int TICKET_ROW_HEIGHT = 24;
// Caption and row texts by mode: caption, rows 0-3.
constexpr int32_t kTicketTexts[2][5] = {{21100, 21102, 21103, 21104, 21108}, {21101, 21105, 21106, 21107, 21108}};

} // namespace

RvUI_Window_BankTicket::RvUI_Window_BankTicket(int32_t iMode) : KvUI_WindowCtrl({.titleBar = 1}), mode(iMode)
{
    SetName("BankTicket");
}

RvUI_Window_BankTicket::RvUI_Window_BankTicket(const RvUI_Window_BankTicket& kOther) = default;

RvUI_Window_BankTicket::~RvUI_Window_BankTicket()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_BankTicket::BuildContents(int iArgument)
{
    // A mode other than 1 falls back to the first text set. Entry 0 is the caption and row i uses
    // entry 1 + i, so row 2 in mode 1 shows text 21107; row 3 has the same text in both sets.
    const int32_t(&aiTexts)[5] = kTicketTexts[mode == 1 ? 1 : 0];
    SetPlacement(kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    GBoxLayout* pkMain = GetMainLayout();
    // Leaving here skips the base class build too, and header, rows and values stay empty; the
    // other methods check for that.
    if (!pkMain)
        return;
    AddDividerRow(pkMain);
    // Texts read from the left; the numbers end at the right of their boxes, clear of the row texts.
    header = rvui_dialog::Place(this, new KvUI_LabelCtrl(u"", GFC_CF_LABEL_LEFT), "Header", 20, 30, 250, 14);
    rvui_dialog::Place(this, new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(aiTexts[0]), GFC_CF_LABEL_LEFT),
                       "Caption", 20, 44, 250, 14);
    rvui_dialog::Place(this, rvui_dialog::MakePaletteImage(IMAGE_PICTURE, 0), "Picture", 225, 29, 64, 64);
    // The children above are placed by coordinates, so the spacers reserve the matching height in
    // the main layout.
    rvui_dialog::Spacer(pkMain, 92);
    AddImageCtrlToLayout(pkMain, 0x00000000u, 1, 0);

    GImageCtrl* pkPanel =
        rvui_dialog::Place(this, rvui_dialog::MakeFilledBox(0x4C000000u, 0), "Rows", 0, TICKET_ROW_TOP, WIDTH, 96);
    pkPanel->SetCtrlFlags(784, pkPanel->GetFlagWord2());
    for (int i = 0; i < ROWS; ++i) {
        KvUI_ListBase* pkRow = new KvUI_ListBase(this, nullptr, false, 0, 0x4CFF6600u, 0x33FF6600u);
        pkRow->SetUserData(i, -1);
        // The longest name, "Row3", takes five bytes with its terminator.
        char acName[8];
        std::snprintf(acName, sizeof(acName), "Row%d", i);
        rows[i] = rvui_dialog::Place(this, pkRow, acName, 0, TICKET_ROW_TOP + TICKET_ROW_HEIGHT * i, WIDTH,
                                     TICKET_ROW_HEIGHT);
        rvui_dialog::Place(pkRow,
                           new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(aiTexts[1 + i]), GFC_CF_LABEL_LEFT),
                           "Text", 20, 0, 170, 12);
        values[i] = rvui_dialog::Place(pkRow, new KvUI_LabelCtrl(u"", GFC_CF_LABEL_RIGHT), "Value", 95, 0, 180, 12);
    }
    rvui_dialog::Spacer(pkMain, 96);
    AddImageCtrlToLayout(pkMain, 0x00000000u, 1, 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_BankTicket::SetTicketInfo(const char* pcHeaderValue, const std::list<int32_t>& kNumbers)
{
    if (header) {
        char acHeader[188];
        // The formats are data: each takes only the argument of its kind.
        RvCoomon::FormatDataText(acHeader, sizeof(acHeader), KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_HEADER),
                                 {pcHeaderValue ? pcHeaderValue : ""});
        header->SetText(GString::FromUtf8(acHeader).GetBuffer());
    }
    int i = 0;
    // At most three numbers are used, so the value label of row 3 stays blank and further list
    // entries are ignored.
    for (auto kAt = kNumbers.begin(); kAt != kNumbers.end() && i < 3; ++kAt, ++i) {
        // A missing label still uses up its number, because continue advances both the iterator
        // and the index; later numbers stay on their own rows.
        if (!values[i])
            continue;
        char acNumber[182];
        RvCoomon::FormatDataText(acNumber, sizeof(acNumber), KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_NUMBER),
                                 {*kAt});
        values[i]->SetText(GString::FromUtf8(acNumber).GetBuffer());
    }
}

bool RvUI_Window_BankTicket::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        for (KvUI_ListBase* pkRow : rows) {
            if (!pkRow)
                continue;
            // The click state is read before the selection is cleared, so clearing can't change
            // the answer. A row that wasn't clicked ends up unselected.
            const bool bClicked = pkRow->IsClickSelected();
            pkRow->SetSelect(false);
            if (bClicked)
                pkRow->SetSelect(true);
        }
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
