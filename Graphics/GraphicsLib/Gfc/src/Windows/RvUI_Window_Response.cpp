/*
 * Builds a window from a message edit, an answer table and a picture, and fits its size to what
 * they hold. BuildContents creates the controls, and GetControlByGCD hands them out by address so
 * that outside code can write into them. UpdateLayout measures that content and then sizes and
 * places the window. It runs at the end of the build and again in OnRestore, so text written
 * between the two is measured; text changed after that needs another UpdateLayout call.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Response.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

#include <algorithm>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Response, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Response);

namespace {

constexpr int RESPONSE_MEASURE = 999;

// The edit measured at a size that limits nothing, then sized to its text: (widest line, total height).
GSize FitEditToText(KvUI_EditCtrl* pkEdit)
{
    rvui_announce::SizeKeepPosition(pkEdit, RESPONSE_MEASURE, RESPONSE_MEASURE);
    int32_t iWidth = 0;
    int32_t iHeight = 0;
    KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkEdit, &iWidth, &iHeight);
    rvui_announce::SizeKeepPosition(pkEdit, iWidth, iHeight);
    return GSize{iWidth, iHeight};
}

} // namespace

RvUI_Window_Response::RvUI_Window_Response() : KvUI_WindowCtrl({.movable = 0, .openSoundKind = SOUND_KIND})
{
    SetName("Response");
}

RvUI_Window_Response::RvUI_Window_Response(const RvUI_Window_Response& kOther)
    : KvUI_WindowCtrl(kOther), listTable(kOther.listTable), messageText(kOther.messageText), picture(kOther.picture)
{
}

RvUI_Window_Response::~RvUI_Window_Response()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Only the divider, the band, the table and the thin image rows belong to the main layout. The
// message and the picture are placed at 0, 0 here and positioned by UpdateLayout; the empty band
// of 68 keeps the space they are drawn in free above the table.
void RvUI_Window_Response::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    GBoxLayout* pkLayout = GetMainLayout();
    AddDividerRow(pkLayout);
    if (pkLayout) {
        KvUI_Held<GVBoxLayout> pkBand = new GVBoxLayout(1, 0x44);
        if (GLayoutItem* pkItem = pkLayout->AddLayout(pkBand)) {
            // The bits under 0xF00000 are cleared first, so the fixed-height policy replaces the
            // former one instead of being combined with it.
            pkItem->SetSizePolicy((pkItem->GetSizePolicy() & ~0xF00000u) | kGLayoutFixedHeight);
            pkItem->SetFixedHeight(MESSAGE_BAND);
        }
    }
    KvUI_EditCtrl* pkMessage = new KvUI_EditCtrl(0x2010801, 0x208000, GFC_Control_MultilineEdit_Style);
    pkMessage->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{0, 0, 0, 0});
    rvui_dialog::SetMessageFont(pkMessage);
    pkMessage->GetEditGCD() = GCD(iHandle, KvUI_EditCtrl::GCD_KIND);
    messageText = rvui_dialog::Place(this, pkMessage, "Message", 0, 0, 0, 0);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    KvUI_Held<KvUI_TableAccess> pkAccess = new KvUI_TableAccess();
    KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(2, 1, 0, 2, pkAccess);
    pkTable->m_ucHoverRow = 1;
    pkTable->SetRowSelectionMark(true);
    pkTable->m_uiBackgroundColor = 0x4C000000u;
    pkTable->SetGCD(GCD(iHandle, KvUI_TableCtrl::GCD_KIND));
    pkTable->SetName("Answers");
    AddCtrlToLayout(pkLayout, pkTable, 0, 0, 0, -1);
    listTable.Adopt(pkTable);
    AddOwnedObject(listTable);

    GImageCtrl* pkPicture = rvui_dialog::MakePaletteImage(IMAGE_PICTURE, 0);
    // The picture is taken out of hit testing, so it does not catch the mouse itself.
    pkPicture->SetCtrlFlags((pkPicture->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                            pkPicture->GetFlagWord2());
    picture = rvui_dialog::Place(this, pkPicture, "Picture", 0, 0, 64, 64);
    AddImageCtrlToLayout(pkLayout, 0xFF000000u, 1, 0);

    UpdateLayout();
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_Response::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    // The base class restores first; the fit comes after it, so the size and position computed
    // here are the ones that remain.
    const bool bOpened = KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
    UpdateLayout();
    return bOpened;
}

GCtrl* RvUI_Window_Response::GetControlByGCD(const GCD& kGCD)
{
    switch (kGCD.m_iKind) {
    case KvUI_EditCtrl::GCD_KIND:
        return messageText;
    case KvUI_TableCtrl::GCD_KIND:
        return listTable;
    case KvUI_TableCellCtrl::GCD_KIND: {
        // A cell is handed out only if it is an edit control. A missing table, a missing cell or a
        // cell of another type gives null.
        GCtrl* pkCell = listTable ? listTable->GetCell(kGCD.m_iMainIndex, kGCD.m_iSubIndex) : nullptr;
        return pkCell && dynamic_cast<KvUI_EditCtrl*>(pkCell) ? pkCell : nullptr;
    }
    default:
        return KvUI_WindowCtrl::GetControlByGCD(kGCD);
    }
}

void RvUI_Window_Response::UpdateLayout()
{
    // The window is made large before its parts are measured and gets its real size further down,
    // once the message and the rows are known.
    rvui_announce::SizeKeepPosition(this, RESPONSE_MEASURE, RESPONSE_MEASURE);
    int iWidth = 0;
    int iTextHeight = 0;
    if (messageText) {
        // The message wrapped again at 60 columns, keeping the colours of a formatted text.
        const GFormattedString* pkText = dynamic_cast<const GFormattedString*>(messageText->GetTextObject());
        KvUI_Held<GFormattedString> pkWrapped =
            pkText
                ? rvui_dialog::WrapFormattedText(pkText, MESSAGE_COLUMNS, 5)
                : GFormattedString::Create(WrapTextByColumns(messageText->GetText(), MESSAGE_COLUMNS, 5).GetBuffer());
        // If wrapping yields no text object, the message keeps the text it has and is measured as
        // it stands.
        if (pkWrapped) {
            messageText->SetFormattedText(pkWrapped);
        }
        const GSize kText = FitEditToText(messageText);
        iWidth = kText.width;
        iTextHeight = kText.height;
        // The text is centred on y = 35 whatever its height: a text 28 high starts at 21 and ends
        // at 49.
        rvui_announce::MoveKeepSize(messageText, 11, 35 - iTextHeight / 2);
    }
    // The 22 is the left inset of 11 used for the message, repeated on the right. A message 150
    // wide asks for 172; a row 200 wide then raises the width to 200, since rows are counted
    // without an inset.
    int iW = iWidth + 22;
    int iTableHeight = 0;
    if (listTable) {
        GSize kHint{0, 0};
        listTable->GetPreferredSize(kHint, 0);
        iTableHeight = kHint.height;
        const int32_t iRows = listTable->GetItemCount(1);
        for (int32_t r = 0; r < iRows; ++r) {
            // A row without an edit cell does not arise from the task's events; it is left out of the width.
            KvUI_EditCtrl* pkCell = dynamic_cast<KvUI_EditCtrl*>(listTable->GetCellByIndex(r));
            if (pkCell)
                iW = std::max(iW, FitEditToText(pkCell).width);
        }
    }
    iW = std::max(iW, MIN_WIDTH);
    // The 71 covers the band of 68 and 3 more for the thin rows, so a table 60 high gives a window
    // 131 high.
    const int iH = iTableHeight + 71;
    rvui_announce::SizeKeepPosition(this, iW, iH);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The centre lies at three quarters of the screen width: on a screen 1920 wide, a window 300
    // wide starts at 480 - 150 + 960 = 1290, which puts its middle at 1440.
    MoveToPoint(GPoint{(iScreenWidth / 2) / 2 - iW / 2 + iScreenWidth / 2, iScreenHeight / 2 - iH / 2});
    // This depends on the final width: the picture is 64 wide, so it ends at the right edge, and
    // with MIN_WIDTH it starts at 36.
    rvui_announce::MoveKeepSize(picture, iW - 64, 5);
    if (listTable)
        listTable->FitCellsToWidth();
}

int32_t OpenResponseWindow()
{
    return RvUI_InterfaceManager::OpenWindow(RvUI_Window_Response::WINDOW_ID, nullptr, nullptr, true);
}
