/*
 * Shows quest lists on three tabbed pages, two of which have sub-tabs that choose between several
 * lists. Each page owns a fixed pool of row controls; Fill attaches as many as needed and writes
 * the entries at the current scroll position into them. The members tab, subList0 and subList1
 * decide through CurrentList which list is in use, so they must be set before the range or the
 * rows are refreshed. HandleMessage turns clicks, tab changes and scrolling into changes of that
 * state, and SetQuestLists replaces the data without changing it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_QuestEpisode.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <cstdio>
#include <iterator>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_QuestEpisode, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_QuestEpisode);

using rvui_dialog::Place;

namespace {

constexpr int32_t QUEST_IMAGE_TITLE_BAR = 62019;
constexpr int32_t QUEST_IMAGE_HEADER = 62024;
constexpr int32_t QUEST_IMAGE_BOTTOM = 62031;
constexpr int32_t QUEST_IMAGE_MINIMIZED = 61047;
// Indexed directly by a line's grade, 0 to 3, which Fill checks first.
constexpr int32_t QUEST_IMAGE_GRADES[4] = {62388, 62389, 62390, 62391};
constexpr int GRADE_X = 334; // the grade mark's place in its row
constexpr int32_t QUEST_TEXT_TITLE = 10100;
constexpr int32_t QUEST_TEXT_OTHER_TITLE = 10105;
constexpr int32_t QUEST_TEXT_TABS[3] = {10106, 10101, 10102};
constexpr int32_t QUEST_TEXT_BOTTOM[2] = {10000, 10001};
constexpr int32_t QUEST_TEXT_KIND_ONE[2] = {10010, 10011};
constexpr int32_t QUEST_TEXT_GROUPED[3] = {10030, 10031, 10032};
// On tab 1 this marks active lines and the grey below the others. On tab 2 it is the colour of the
// lines that are not active.
constexpr uint32_t QUEST_BRIGHT = 0xFFDCFFFFu;
constexpr uint32_t QUEST_GREY = 0xFF808080u;
constexpr uint32_t QUEST_TIME_BRIGHT = 0xFFFFFF80u;
// The page begins where the header ends (19 + 83 = 102) and reaches the bottom bar (102 + 371 =
// 473). These values must change together.
constexpr int QUEST_PAGE_Y = 102;
constexpr int QUEST_PAGE_HEIGHT = 371;
constexpr int QUEST_FOCUS_REASON = 5;

// A null text becomes an empty label. The new control has no parent yet; the caller has to place
// it.
GLabelCtrl* QuestLabel(uint32_t uiLabelFlags, const char16_t* pcText)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(pcText ? pcText : u"", uiLabelFlags);
    return pkLabel;
}

// The sub id and index given to the GCD are what HandleMessage reads back from a button message,
// as param[1] and param[0]. The sub id names the button group, the index the button within it.
KvUI_ButtonCtrl* QuestButton(int32_t iHandle, int32_t iSubId, int32_t iIndex, const char16_t* pcCaption, int iWidth,
                             int iHeight)
{
    KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, iHeight, false, 0, 0, 0, GFC_Control_StandardButton_Style);
    rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
    rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
    pkButton->SetText(pcCaption ? pcCaption : u"");
    pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, iSubId, iIndex));
    return pkButton;
}

// Top of the first row inside the page panel, one pixel below the sub-header on tabs 0 and 1
// (heights 48 and 64). Tab 2 has no sub-header and starts at 0.
int RowTop(int iTab)
{
    return iTab == 0 ? 49 : iTab == 1 ? 65 : 0;
}

// Seven pixels per display column plus one column of padding on each side: a caption of six
// columns gives (6 + 2) * 7 = 56. A null caption gives 14.
int CaptionWidth(const char16_t* pcCaption)
{
    return (CountDisplayColumns(pcCaption ? pcCaption : u"") + 2) * 7;
}

} // namespace

RvUI_Window_QuestEpisode::RvUI_Window_QuestEpisode() : KvUI_WindowCtrl()
{
    SetName("QuestEpisode");
}

// Copies the control references as well as the lists and the selected tab and sub-lists. A new
// member of Page has to be added to the loops here and in ReleaseControls.
RvUI_Window_QuestEpisode::RvUI_Window_QuestEpisode(const RvUI_Window_QuestEpisode& kOther)
    : KvUI_WindowCtrl(kOther), titleLabel(kOther.titleLabel), nameLabel(kOther.nameLabel), tabs(kOther.tabs),
      tab(kOther.tab), subList0(kOther.subList0), subList1(kOther.subList1), timeAttackList(kOther.timeAttackList)
{
    for (int i = 0; i < 2; ++i) {
        bottomButtons[i] = kOther.bottomButtons[i];
        kindOneLists[i] = kOther.kindOneLists[i];
    }
    for (int i = 0; i < 3; ++i)
        groupedLists[i] = kOther.groupedLists[i];
    for (int t = 0; t < TABS; ++t) {
        Page& kPage = pages[t];
        const Page& kFrom = kOther.pages[t];
        kPage.panel = kFrom.panel;
        kPage.headerImage = kFrom.headerImage;
        kPage.scroll = kFrom.scroll;
        for (int i = 0; i < 3; ++i)
            kPage.subTabs[i] = kFrom.subTabs[i];
        for (int r = 0; r < 18; ++r) {
            kPage.rows[r] = kFrom.rows[r];
            kPage.labels[r] = kFrom.labels[r];
            kPage.grades[r] = kFrom.grades[r];
        }
    }
}

RvUI_Window_QuestEpisode::~RvUI_Window_QuestEpisode()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Lets go of children before their parents: grades and labels before rows, and the panel last. The
// quest lists are not touched, so a rebuild keeps the data.
void RvUI_Window_QuestEpisode::ReleaseControls()
{
    for (int t = TABS - 1; t >= 0; --t) {
        Page& kPage = pages[t];
        for (int r = 17; r >= 0; --r) {
            kPage.grades[r].Reset();
            kPage.labels[r].Reset();
            kPage.rows[r].Reset();
        }
        kPage.scroll.Reset();
        for (int i = 2; i >= 0; --i)
            kPage.subTabs[i].Reset();
        kPage.headerImage.Reset();
        kPage.panel.Reset();
    }
    for (int i = 1; i >= 0; --i)
        bottomButtons[i].Reset();
    nameLabel.Reset();
    tabs.Reset();
    titleLabel.Reset();
}

// Builds the frame, tabs and bottom bar, then the three pages, and resets the tab and sub-list
// choice to the first. Which page is visible is settled when OnRestore calls SelectTab.
void RvUI_Window_QuestEpisode::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    // Without the picture the minimize icon is left as it is.
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(QUEST_IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkIcon);
    }
    const int w = GetWidth();
    AddDividerRow(GetMainLayout());
    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(QUEST_IMAGE_TITLE_BAR, 16), "TitleBar", 0, 1, w, 18);
    rvui_dialog::ChangeCtrlFlags(pkBar, GFC_CF_HITTEST_DESKTOP, GFC_CF_HITTEST_NOHIT);
    AddMinimizeButton(341, 3, iHandle);
    AddCloseButton(356, 3, iHandle);

    GImageCtrl* pkHeader = Place(this, rvui_dialog::MakePaletteImage(QUEST_IMAGE_HEADER, 0), "Header", 0, 19, w, 83);
    AddTitleIcon(8, 8, iHandle, true);
    // Moves the icon from the window to the header picture, so that it belongs to the header it
    // lies on. The parent test makes sure that RemoveChild is called on the control's actual
    // parent.
    if (KvUI_IconCtrl* pkTitleIcon = GetTitleIcon(); pkTitleIcon && pkTitleIcon->GetParentCtrl() == this) {
        RemoveChild(pkTitleIcon);
        pkHeader->AddChild(pkTitleIcon);
    }
    GLabelCtrl* pkTitle = QuestLabel(7, KvUI_GFCManager::GetGFCMessageText(QUEST_TEXT_TITLE));
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    titleLabel = Place(pkHeader, pkTitle, "Title", 48, 18, w - 60, 20);

    GTabCtrl* pkTabs = new GTabCtrl(0x1100, GRect(), 0x8040);
    for (int t = 0; t < TABS; ++t)
        pkTabs->InsertItem(t, KvUI_GFCManager::GetGFCMessageText(QUEST_TEXT_TABS[t]), -1, t);
    // Passes the selected item's index along; HandleMessage reads it from param[0].
    pkTabs->AddMessageLink(GFC_Control_Tab_Message_OnUISelectItem, static_cast<GCtrl*>(this), MID_QUESTEPISODE_TAB,
                           kGLinkPassParameters);
    tabs = Place(this, pkTabs, "Tabs", 0, 85, w, 16);
    // The name takes exactly the place of the tabs and starts hidden. SetViewMode shows one of the
    // two at a time.
    GLabelCtrl* pkName = QuestLabel(11, u"");
    pkName->Show(false);
    nameLabel = Place(this, pkName, "Name", 0, 85, w, 16);

    GImageCtrl* pkBottom =
        Place(this, rvui_dialog::MakePaletteImage(QUEST_IMAGE_BOTTOM, 0), "BottomBar", 0, 473, w, 19);
    for (int i = 0; i < 2; ++i) {
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(QUEST_TEXT_BOTTOM[i]);
        // The width follows the caption, so the second button's x is counted back from the right
        // edge to keep the 3 pixel margin.
        const int iWidth = CaptionWidth(pcCaption);
        KvUI_ButtonCtrl* pkButton = QuestButton(iHandle, SUB_ID_BOTTOM, i, pcCaption, iWidth, 17);
        bottomButtons[i] =
            Place(pkBottom, pkButton, i == 0 ? "Detail" : "Close", i == 0 ? 3 : w - 3 - iWidth, 1, iWidth, 17);
    }

    BuildKindOnePage();
    BuildGroupedPage();
    BuildTimeAttackPage();
    if (pages[1].panel)
        pages[1].panel->Show(false);
    tab = 0;
    subList0 = 0;
    subList1 = 0;
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Creates the controls of page t: the panel, a sub-header with sub-tabs on pages 0 and 1, the
// scroll bar and the pool of rows. ROWS[t] must not exceed 18, the length that the copying and
// releasing loops use for the row arrays.
void RvUI_Window_QuestEpisode::BuildPage(int t)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const int w = GetWidth();
    Page& kPage = pages[t];
    static const char* const NAMES[TABS] = {"KindOnePage", "GroupedPage", "TimeAttackPage"};
    GImageCtrl* pkPanel = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
    kPage.panel = Place(this, pkPanel, NAMES[t], 0, QUEST_PAGE_Y, w, QUEST_PAGE_HEIGHT);
    const int iTop = t == 0 ? 48 : t == 1 ? 64 : 0;
    if (t < 2) {
        kPage.headerImage =
            Place(pkPanel, rvui_dialog::MakePaletteImage(QUEST_IMAGE_HEADER, 0), "SubHeader", 0, 0, w, iTop);
        const int iButtons = t == 0 ? 2 : 3;
        const int iWidth = t == 0 ? 120 : 132;
        for (int i = 0; i < iButtons; ++i) {
            const int32_t iText = t == 0 ? QUEST_TEXT_KIND_ONE[i] : QUEST_TEXT_GROUPED[i];
            KvUI_Held<KvUI_ButtonCtrl> pkButton = QuestButton(iHandle, t == 0 ? SUB_ID_KIND_ONE : SUB_ID_GROUPED, i,
                                                              KvUI_GFCManager::GetGFCMessageText(iText), iWidth, 12);
            pkButton->SetCheckMode(true, true);
            // Twelve pixels take only the smallest client font, drawn plain so that its kanji stay legible.
            rvui_dialog::SetCrispThemeFont(pkButton, GFC_Control_Button_Font_Text,
                                           GFC_Control_Theme_KvUI_Theme_Font_10pt);
            char acName[24];
            snprintf(acName, sizeof(acName), "SubTab%d", i);
            pkButton->SetName(acName);
            // The buttons stand 17 pixels apart, at y 9, 26 and 43. The third ends at 55, inside
            // the 64 pixel sub-header of page 1; two buttons end at 38, inside the 48 of page 0.
            pkButton->SetPlacement(kGPlaceKeepZOrder, 12, 9 + 17 * i, iWidth, 12);
            // All three of tab 1's sub-tabs are shown, so that the kind-2 and kind-4 lists can be reached.
            pkPanel->AddChild(pkButton);
            kPage.subTabs[i] = static_cast<KvUI_ButtonCtrl*>(pkButton);
        }
    }
    // The range is empty until RefreshScrollRange knows the number of entries. The page size is
    // the number of visible rows and is kept from then on.
    GScrollCtrl* pkScroll =
        new GScrollCtrl(GRange{0, 0}, ROWS[t], GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_QUESTEPISODE_SCROLL,
                             0);
    static constexpr int SCROLL_HEIGHTS[TABS] = {324, 308, 370};
    kPage.scroll = Place(pkPanel, pkScroll, "Scroll", 359, iTop, 11, SCROLL_HEIGHTS[t]);
    for (int r = 0; r < ROWS[t]; ++r) {
        KvUI_ListBase* pkRow = new KvUI_ListBase(this);
        pkRow->SetUserData(r, LIST_KINDS[t]);
        char acName[24];
        snprintf(acName, sizeof(acName), "Row%d", r);
        pkRow->SetName(acName);
        pkRow->SetPlacement(kGPlaceKeepZOrder, 0, RowTop(t) + ROW_HEIGHT * r, ROW_WIDTH, ROW_HEIGHT);
        // The row is kept by the page but not added to the panel here. Fill attaches just the rows
        // that have an entry, so unused ones are neither drawn nor clickable.
        kPage.rows[r].Adopt(pkRow);
        // The row takes the pointer, not its text.
        GLabelCtrl* pkLabel = QuestLabel(7, u"");
        rvui_dialog::ChangeCtrlFlags(pkLabel, GFC_CF_HITTEST, GFC_CF_HITTEST_NOHIT);
        kPage.labels[r] = Place(pkRow, pkLabel, "Text", 12, 0, 340, ROW_HEIGHT);
        // Grade marks exist on page 2 alone; on the other pages the reference stays empty, which
        // is how Fill knows to skip them. The picture chosen here gives a starting size, and Fill
        // sets the real picture and size for each line.
        if (t == 2) {
            GImageCtrl* pkGrade = rvui_dialog::MakePaletteImage(QUEST_IMAGE_GRADES[3], 0);
            GSize kSize{20, 20};
            pkGrade->GetPreferredSize(kSize, 1);
            rvui_dialog::ChangeCtrlFlags(pkGrade, GFC_CF_HITTEST, GFC_CF_HITTEST_NOHIT);
            kPage.grades[r] = Place(pkRow, pkGrade, "Grade", GRADE_X, 0, kSize.width, kSize.height);
        }
    }
}

// A sub-list index out of range falls back to the first list, but an unknown tab gives null. The
// callers depend on that: a non-null result means that tab can be used as an index into pages and
// ROWS.
const QuestLogList* RvUI_Window_QuestEpisode::CurrentList() const
{
    switch (tab) {
    case 0:
        return &kindOneLists[subList0 == 1 ? 1 : 0];
    case 1:
        return &groupedLists[subList1 >= 0 && subList1 < 3 ? subList1 : 0];
    case 2:
        return &timeAttackList;
    default:
        return nullptr;
    }
}

// Clears every row of the page, attached or not, so a row taken out of the panel does not come
// back selected.
void RvUI_Window_QuestEpisode::UnselectRows(int t)
{
    if (t < 0 || t >= TABS)
        return;
    for (KvUI_ListBase* pkRow : pages[t].rows)
        if (pkRow)
            pkRow->SetSelect(false);
}

// The largest scroll value is the number of entries that do not fit: 25 entries in 18 rows give 25
// - 18 = 7, and at 7 the last row shows the last entry. A list that fits gives 0. The selection is
// dropped too, since it belongs to rows and not to entries.
void RvUI_Window_QuestEpisode::RefreshScrollRange()
{
    const QuestLogList* pkList = CurrentList();
    if (!pkList)
        return;
    UnselectRows(tab);
    GScrollCtrl* pkScroll = pages[tab].scroll;
    if (!pkScroll)
        return;
    const int iEntries = static_cast<int>(pkList->size());
    const int iMaximum = iEntries > ROWS[tab] ? iEntries - ROWS[tab] : 0;
    pkScroll->SetRange(GRange{0, iMaximum}, pkScroll->GetPageSize());
}

// Takes all rows off the panel, skips as many entries as the scroll value and then attaches one
// row per remaining entry until the rows or the entries run out. Rows are reused for different
// lines, so each property that can differ between lines must be set on every pass.
void RvUI_Window_QuestEpisode::Fill()
{
    const QuestLogList* pkList = CurrentList();
    if (!pkList)
        return;
    Page& kPage = pages[tab];
    const int iScroll = kPage.scroll ? kPage.scroll->GetValue() : 0;
    // Rows that the last pass left unattached have another parent or none, so the parent is
    // compared before removing.
    for (int r = 0; r < ROWS[tab]; ++r)
        if (kPage.rows[r] && kPage.rows[r]->GetParentCtrl() == kPage.panel)
            kPage.panel->RemoveChild(kPage.rows[r]);
    auto it = pkList->begin();
    // Walks entry by entry and stops at the end, so a scroll value larger than the list gives an
    // empty page instead of running past it.
    for (int i = 0; i < iScroll && it != pkList->end(); ++i)
        ++it;
    const int iTop = RowTop(tab);
    for (int n = 0; n < ROWS[tab] && it != pkList->end(); ++n, ++it) {
        KvUI_ListBase* pkRow = kPage.rows[n];
        GLabelCtrl* pkLabel = kPage.labels[n];
        if (!pkRow || !pkLabel)
            continue;
        kPage.panel->AddChild(pkRow);
        pkRow->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, 0, iTop + ROW_HEIGHT * n, 0, 0);
        // Stores the entry's index in the whole list, not the row number: with scroll value 7 the
        // fourth row (n = 3) carries 10. HandleMessage subtracts the scroll value again to find
        // the row.
        pkRow->SetUserData(iScroll + n, LIST_KINDS[tab]);
        const QuestLogLine& kLine = *it;
        char acText[QuestLogLine::TEXT_SIZE + 8];
        // The precision stops reading at TEXT_SIZE - 1 characters, so a text that fills its field
        // without a terminator is not read beyond it.
        snprintf(acText, sizeof(acText), "%.*s", static_cast<int>(QuestLogLine::TEXT_SIZE - 1), kLine.text);
        // Tab 0 has no captions, colours or grades, so its lines need the text and nothing more.
        if (tab == 0) {
            pkLabel->SetText(KvUI_Utf8ToBoundedText(acText, ROW_UNITS).GetBuffer());
            continue;
        }
        // On tabs 1 and 2 a caption line heads the entries below it. The others are indented by
        // four spaces and use a smaller font.
        const bool bCaption = kLine.header == 1;
        std::string kShown = bCaption ? std::string(acText) : "    " + std::string(acText);
        // A caption must not be selected, so its row is taken out of hit testing. The other branch
        // undoes this for a row that held a caption before scrolling.
        if (bCaption)
            rvui_dialog::ChangeCtrlFlags(pkRow, GFC_CF_HITTEST_DESKTOP, GFC_CF_HITTEST_NOHIT);
        else
            rvui_dialog::ChangeCtrlFlags(pkRow, GFC_CF_HITTEST, 0);
        rvui_dialog::SetThemeFont(pkLabel, GFC_Control_Label_Font_Text_Default,
                                  bCaption ? GFC_Control_Theme_KvUI_Theme_Font_16pt
                                           : GFC_Control_Theme_KvUI_Theme_Font_12pt);
        const uint32_t uiColor = tab == 1 ? (kLine.active == 1 ? QUEST_BRIGHT : QUEST_GREY)
                                          : (kLine.active == 1 ? QUEST_TIME_BRIGHT : QUEST_BRIGHT);
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, uiColor);
        pkLabel->SetText(KvUI_Utf8ToBoundedText(kShown.c_str(), ROW_UNITS).GetBuffer());
        if (GImageCtrl* pkGrade = kPage.grades[n]) {
            // Captions and grades outside 0 to 3 hide the mark, which also protects the index into
            // QUEST_IMAGE_GRADES.
            const bool bIcon = !bCaption && kLine.grade >= 0 && kLine.grade <= 3;
            pkGrade->Show(bIcon);
            if (bIcon) {
                KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(QUEST_IMAGE_GRADES[kLine.grade]);
                pkGrade->SetBitmap(pkImage);
                // The mark stands in its picture's size.
                const GSize kSize = rvui_dialog::PaletteImageSize(QUEST_IMAGE_GRADES[kLine.grade]);
                pkGrade->SetPlacement(kGPlaceKeepZOrder, GRADE_X, 0, kSize.width, kSize.height);
            }
        }
    }
}

void RvUI_Window_QuestEpisode::FocusScroll()
{
    if (tab >= 0 && tab < TABS && pages[tab].scroll)
        pages[tab].scroll->SetFocus(QUEST_FOCUS_REASON);
}

void RvUI_Window_QuestEpisode::ShowPage(int t)
{
    for (int i = 0; i < TABS; ++i)
        if (pages[i].panel)
            pages[i].panel->Show(i == t);
}

// Makes the sub-tabs act like radio buttons: one is checked and the others are cleared. Missing
// buttons are skipped, as on page 0, which has two. The page index is not checked, so t must be
// valid.
void RvUI_Window_QuestEpisode::CheckSubTab(int t, int iChecked)
{
    for (int i = 0; i < 3; ++i)
        if (KvUI_ButtonCtrl* pkButton = pages[t].subTabs[i])
            pkButton->SetCheck(i == iChecked);
}

// Shows the current list from its top. The range must be set before the value, and the value
// before Fill, which reads it to find the first entry.
void RvUI_Window_QuestEpisode::ResetPage()
{
    RefreshScrollRange();
    if (tab >= 0 && tab < TABS && pages[tab].scroll)
        pages[tab].scroll->SetValue(0);
    Fill();
    FocusScroll();
}

// Opens a tab in its starting state: both sub-lists return to the first, whichever tab was open.
// An index out of range is still stored in tab, but the pages are left alone; CurrentList then
// gives null, so filling does nothing.
void RvUI_Window_QuestEpisode::SelectTab(int32_t iTab)
{
    tab = iTab;
    subList0 = 0;
    subList1 = 0;
    if (tabs)
        tabs->SelectItem(iTab, false);
    if (iTab < 0 || iTab >= TABS)
        return;
    CheckSubTab(0, 0);
    CheckSubTab(1, 0);
    ShowPage(tab);
    ResetPage();
}

// Takes the lists by value and moves them in, so a caller that passes temporaries avoids a copy.
// The open tab and sub-tab stay as they are. The range is adapted to the new length before the
// rows are filled.
void RvUI_Window_QuestEpisode::SetQuestLists(QuestLogList kOffered, QuestLogList kCompleted, QuestLogList kKindThree,
                                             QuestLogList kKindTwo, QuestLogList kKindFour, QuestLogList kTimeAttack)
{
    kindOneLists[0] = std::move(kOffered);
    kindOneLists[1] = std::move(kCompleted);
    groupedLists[0] = std::move(kKindThree);
    groupedLists[1] = std::move(kKindTwo);
    groupedLists[2] = std::move(kKindFour);
    timeAttackList = std::move(kTimeAttack);
    if (tab < 0 || tab >= TABS)
        return;
    RefreshScrollRange();
    Fill();
}

// Another player's view swaps the tabs for the name, turns off the title icon's help, mouse and
// dragging, and goes to tab 2. The own view reverses the control changes but selects no tab, so
// tab 2 stays open until another is chosen.
void RvUI_Window_QuestEpisode::SetViewMode(bool bOtherPlayer, const char* pcName)
{
    KvUI_IconCtrl* pkIcon = GetTitleIcon();
    if (bOtherPlayer) {
        if (pkIcon) {
            KvUI_Held<GFormattedString> pkEmpty = CreateGTMLText(u"");
            pkIcon->SetBalloonHelp(pkEmpty);
            pkIcon->SetMouseEnable(false);
            pkIcon->SetDragEnable(false);
        }
        if (tabs)
            tabs->Show(false);
        if (nameLabel) {
            nameLabel->Show(true);
            // A null name is shown as an empty text, and a long one is cut to NAME_UNITS.
            nameLabel->SetText(KvUI_Utf8ToBoundedText(pcName ? pcName : "", NAME_UNITS).GetBuffer());
        }
        if (titleLabel)
            titleLabel->SetText(KvUI_GFCManager::GetGFCMessageText(QUEST_TEXT_OTHER_TITLE));
        // Sets the flag bit that the own view clears again at the end of this method, so the two
        // calls must name the same bit.
        rvui_dialog::ChangeCtrlFlags(bottomButtons[0], 0, 0x2);
        SelectTab(2);
        return;
    }
    if (pkIcon) {
        const char16_t* pcHelp = KvUI_GFCManager::GetHelpMessageText(1, 0);
        KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(pcHelp ? pcHelp : u"");
        pkIcon->SetBalloonHelp(pkHelp);
        pkIcon->SetMouseEnable(true);
        pkIcon->SetDragEnable(true);
    }
    if (tabs)
        tabs->Show(true);
    if (nameLabel)
        nameLabel->Show(false);
    if (titleLabel)
        titleLabel->SetText(KvUI_GFCManager::GetGFCMessageText(QUEST_TEXT_TITLE));
    rvui_dialog::ChangeCtrlFlags(bottomButtons[0], 0x2, 0);
}

// Reopens the tab that was last in use, but SelectTab puts its sub-list and scroll position back
// to the start. The bottom buttons are unchecked, because a click leaves them checked.
bool RvUI_Window_QuestEpisode::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    FocusScroll();
    for (KvUI_ButtonCtrl* pkButton : bottomButtons)
        if (pkButton)
            pkButton->SetCheck(false);
    SelectTab(tab);
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}

// The selection, button, tab and scroll messages are handled here, and then every message goes on
// to GCtrl, whose result is returned.
bool RvUI_Window_QuestEpisode::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        // The row sends the two values given to SetUserData: param[0] is the entry's index in the
        // list and param[1] the list kind, which is matched against LIST_KINDS to find the page.
        const int32_t iKind = static_cast<int32_t>(kMessage.param[1]);
        for (int t = 0; t < TABS; ++t) {
            if (LIST_KINDS[t] != iKind)
                continue;
            UnselectRows(t);
            // Entry 10 at scroll value 7 is row 3. An entry that is no longer in view gives a row
            // out of range and leaves nothing selected.
            const int iRow = static_cast<int>(kMessage.param[0]) - (pages[t].scroll ? pages[t].scroll->GetValue() : 0);
            if (iRow >= 0 && iRow < ROWS[t] && pages[t].rows[iRow])
                pages[t].rows[iRow]->SetSelect(true);
            if (pages[t].scroll)
                pages[t].scroll->SetFocus(QUEST_FOCUS_REASON);
        }
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        const int32_t i = static_cast<int32_t>(kMessage.param[0]);
        const int32_t iSubId = static_cast<int32_t>(kMessage.param[1]);
        // Checks the pressed bottom button and clears the other; what the buttons do is not
        // decided here.
        if (iSubId == SUB_ID_BOTTOM) {
            for (int b = 0; b < 2; ++b)
                if (bottomButtons[b])
                    bottomButtons[b]->SetCheck(b == i);
        } else if ((iSubId == SUB_ID_KIND_ONE && tab == 0) || (iSubId == SUB_ID_GROUPED && tab == 1)) {
            // Reached just when the sub-tab belongs to the open page, which matters because
            // ResetPage works on the current tab. The sub-list index is set before ResetPage, as
            // CurrentList reads it.
            const int t = iSubId == SUB_ID_KIND_ONE ? 0 : 1;
            UnselectRows(t);
            CheckSubTab(t, i);
            if (t == 0)
                subList0 = i;
            else
                subList1 = i;
            ResetPage();
        }
    } else if (kMessage.id == MID_QUESTEPISODE_TAB) {
        const int32_t t = static_cast<int32_t>(kMessage.param[0]);
        // Choosing the open tab again changes nothing, so its sub-list, scroll position and
        // selection stay.
        if (t != tab) {
            tab = t;
            if (t >= 0 && t < TABS) {
                if (t == 0)
                    subList0 = 0;
                if (t == 1)
                    subList1 = 0;
                if (t < 2)
                    CheckSubTab(t, 0);
                ShowPage(t);
                ResetPage();
            }
        }
    } else if (kMessage.id == MID_QUESTEPISODE_SCROLL) {
        // After scrolling the same row controls stand for other entries, so a selection kept on a
        // row would mark the wrong one.
        UnselectRows(tab);
        Fill();
    }
    return GCtrl::HandleMessage(kMessage);
}
