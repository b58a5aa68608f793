/*
 * Shows a list of key items through ten fixed rows and a scroll bar. SetItemList copies the
 * entries, sets the scroll range and calls RefreshRows, which writes the visible part of the list
 * into the rows. When the bar moves, its linked message arrives in HandleMessage, which calls
 * RefreshRows again. The row controls are created once in BuildContents; afterwards their texts,
 * visibility and selection change, while the entries stay in the window's own copy.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Precious.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLayout.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_Precious, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_Precious);

namespace {

using rvui_dialog::Spacer;
using rvui_dialog::Stretch;

constexpr int PRECIOUS_LIST_TOP = 101;
constexpr int PRECIOUS_LIST_HEIGHT = 187;
constexpr int PRECIOUS_ROW_TOP = 103;
// The last row starts at 103 + 18 * 9 = 265 and ends at 282, inside the list area, which ends at
// 101 + 187 = 288. More rows or a larger step need a taller list.
constexpr int PRECIOUS_ROW_STEP = 18;
constexpr int PRECIOUS_ROW_WIDTH = 359;
constexpr int PRECIOUS_ROW_HEIGHT = 17;
constexpr int PRECIOUS_HEADER_HEIGHT = 83;
constexpr int PRECIOUS_FOOTER_HEIGHT = 19;

// The columns of a caption: a full-width character counts two.
int TextColumns(const GString& kText)
{
    int iColumns = 0;
    // Units below 0x100 count one column, the rest two; a caption of three Latin letters and two
    // full-width characters gives 7.
    for (int32_t i = 0; i < kText.GetLength(); ++i)
        iColumns += kText.GetBuffer()[i] < 0x100 ? 1 : 2;
    return iColumns;
}

} // namespace

// The mode is fixed from here on; BuildContents reads it to choose the icon and the title.
RvUI_Window_Precious::RvUI_Window_Precious(int32_t iMode) : KvUI_WindowCtrl({.titleBar = 1}), mode(iMode)
{
    SetName("Precious");
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
}

// The copy refers to the same controls as the original but has its own list of entries. The rows
// are an array of a nested struct and are copied member by member.
RvUI_Window_Precious::RvUI_Window_Precious(const RvUI_Window_Precious& kOther)
    : KvUI_WindowCtrl(kOther), scrollBar(kOther.scrollBar), footerButton(kOther.footerButton), entries(kOther.entries),
      mode(kOther.mode)
{
    for (int i = 0; i < ROWS; ++i) {
        rows[i].row = kOther.rows[i].row;
        rows[i].label = kOther.rows[i].label;
    }
}

RvUI_Window_Precious::~RvUI_Window_Precious()
{
    // The control references release themselves as members, so only the handle has to be taken
    // back by hand.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_Precious::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // Mode 1 has its own icon and, further down, its own title; other modes share the second pair.
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(mode == 1 ? 61062 : 61019)) {
        SetMinimizeIcon(pkMinimize);
    }
    // Without a main layout the build stops before the rows, the scroll bar and the base's build.
    // The members stay null, which SetItemList and RefreshRows check for.
    GBoxLayout* pkMain = GetMainLayout();
    if (!pkMain)
        return;
    BuildTitleRow(pkMain, iHandle, true, true, false);

    // The header: the title icon and the title.
    KvUI_Held<GImageCtrl> pkHeader = rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16);
    pkHeader->SetName("Header");
    AddCtrlToLayout(pkMain, pkHeader, WIDTH, PRECIOUS_HEADER_HEIGHT, 0, -1);
    // Three nested layouts place the title: this column holds the row with icon and title, and the
    // title sits in a column of its own so that it can start 6 pixels lower than the row.
    KvUI_Held<GVBoxLayout> pkPanel = new GVBoxLayout(1, 4);
    Spacer(pkPanel, 10);
    KvUI_Held<GHBoxLayout> pkTitleRow = new GHBoxLayout(0, 0);
    Spacer(pkTitleRow, 11);
    AddTitleIconToLayout(pkTitleRow, iHandle, true);
    Spacer(pkTitleRow, 5);
    KvUI_Held<GVBoxLayout> pkTitleBox = new GVBoxLayout(1, 0);
    Spacer(pkTitleBox, 6);
    KvUI_Held<KvUI_LabelCtrl> pkTitle = new KvUI_LabelCtrl(KvUI_GFCManager::GetGFCMessageText(mode == 1 ? 8101 : 8100));
    pkTitle->SetName("Title");
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    AddCtrlToLayout(pkTitleBox, pkTitle, 0, 0, 0, -1);
    pkTitleRow->AddLayout(pkTitleBox);
    pkPanel->AddLayout(pkTitleRow);
    // Takes the rest of the header's height, so the title row stays at the top.
    Stretch(pkPanel);
    pkHeader->SetLayout(pkPanel);

    // The list rows and the scroll bar lie at fixed places over the space the layout leaves them.
    Spacer(pkMain, PRECIOUS_LIST_TOP + PRECIOUS_LIST_HEIGHT - 19 - PRECIOUS_HEADER_HEIGHT);
    for (int i = 0; i < ROWS; ++i) {
        KvUI_ListBase* pkRow = new KvUI_ListBase(this);
        // Stores the row's position on the screen, not the index of an entry; the entry shown
        // there changes with scrolling.
        pkRow->SetUserData(i, 0);
        char acName[8];
        snprintf(acName, sizeof(acName), "Row%d", i);
        rows[i].row = rvui_dialog::Place(this, pkRow, acName, 0, PRECIOUS_ROW_TOP + PRECIOUS_ROW_STEP * i,
                                         PRECIOUS_ROW_WIDTH, PRECIOUS_ROW_HEIGHT);
        rows[i].label = rvui_dialog::Place(pkRow, new KvUI_LabelCtrl(u"", 5), "Name", 11, 1, PRECIOUS_ROW_WIDTH - 11,
                                           PRECIOUS_ROW_HEIGHT);
        // Rows stay hidden until RefreshRows has an entry for them.
        pkRow->Show(false);
    }
    // The range starts empty because there are no entries yet; the page size is the number of
    // rows. SetItemList later changes the range and keeps the page size.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, ROWS);
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_PRECIOUSLIST_SCROLL,
                             0);
    // Takes the 370 - 359 = 11 pixels to the right of the rows.
    scrollBar = rvui_dialog::Place(this, pkScroll, "Scroll", PRECIOUS_ROW_WIDTH, PRECIOUS_LIST_TOP,
                                   WIDTH - PRECIOUS_ROW_WIDTH, PRECIOUS_LIST_HEIGHT);

    // The footer and its button, whose event is the owning task's.
    KvUI_Held<GImageCtrl> pkFooter = rvui_dialog::MakePaletteImage(IMAGE_FOOTER, 16);
    pkFooter->SetName("Footer");
    AddCtrlToLayout(pkMain, pkFooter, WIDTH, PRECIOUS_FOOTER_HEIGHT, 0, -1);
    KvUI_Held<GHBoxLayout> pkFooterRow = new GHBoxLayout(0, 0);
    Stretch(pkFooterRow);
    const GString kCaption(KvUI_GFCManager::GetGFCMessageText(TEXT_FOOTER_BUTTON));
    KvUI_Held<KvUI_ButtonCtrl> pkButton =
        new KvUI_ButtonCtrl(7 * (TextColumns(kCaption) + 2), 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    pkButton->SetName("Button");
    pkButton->SetText(kCaption);
    // The button closes the list: its owning task closes it on a button event of main index 0 (the close box's).
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, 0));
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    footerButton = pkButton;
    AddCtrlToLayout(pkFooterRow, pkButton, 0, 0, 0, -1);
    Spacer(pkFooterRow, 3);
    pkFooter->SetLayout(pkFooterRow);
    // The pieces of the main layout add up to the window's height: 19 for the title row, 83 for
    // the header, 186 of space, 19 for the footer, 19 here and the last line of 1 make 327.
    Spacer(pkMain, 19);
    AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The entries must be replaced before the range is computed from them. The closing refresh does
// not rely on a scroll message, so the rows also change when the bar already stood at 0.
void RvUI_Window_Precious::SetItemList(const std::list<KeyItemEntry>& kEntries)
{
    entries = kEntries;
    if (scrollBar) {
        const int32_t iCount = static_cast<int32_t>(entries.size());
        // The largest scroll value is the first entry of the last full page: 25 entries give 15,
        // which shows entries 15 to 24. With ten or fewer it is 0 and there is nothing to scroll.
        scrollBar->SetRange(GRange{0, iCount > ROWS ? iCount - ROWS : 0}, scrollBar->GetPageSize());
        scrollBar->SetValue(0);
    }
    RefreshRows();
}

void RvUI_Window_Precious::RefreshRows()
{
    // Hiding first means that rows beyond the end of a short list do not keep showing old entries.
    for (Row& kRow : rows)
        if (kRow.row)
            kRow.row->Show(false);
    const int32_t iFirst = scrollBar ? scrollBar->GetValue() : 0;
    auto kAt = entries.begin();
    // A std::list has no access by index, so the first visible entry is reached step by step. The
    // end check covers a scroll value past the list, which leaves the rows hidden.
    for (int32_t i = 0; i < iFirst && kAt != entries.end(); ++i)
        ++kAt;
    for (int i = 0; i < ROWS && kAt != entries.end(); ++i, ++kAt) {
        // The loop still moves on to the next entry, so a missing row does not shift the entries
        // of the rows after it.
        if (!rows[i].row)
            continue;
        rows[i].row->Show(true);
        if (rows[i].label)
            rows[i].label->SetText(GString::FromUtf8(kAt->name).GetBuffer());
        // The name goes to the label inside the row, the description to the row control itself.
        rows[i].row->SetTextUtf8(kAt->description.c_str());
    }
}

bool RvUI_Window_Precious::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        for (Row& kRow : rows) {
            if (!kRow.row)
                continue;
            // Read before the selection is cleared, so that clearing cannot change the answer.
            // After the loop just the clicked row is selected.
            const bool bClicked = kRow.row->IsClickSelected();
            kRow.row->SetSelect(false);
            if (bClicked)
                kRow.row->SetSelect(true);
        }
    } else if (kMessage.id == MID_PRECIOUSLIST_SCROLL) {
        RefreshRows();
    }
    // Both messages handled above are passed on to the base as well, and its result is returned.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
