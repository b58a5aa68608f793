/*
 * Shows two tabbed pages of icons under headings, drawn from one flat list of display rows per
 * page. SetGroups cuts the groups into rows, RefreshPage maps the rows from the scroll position
 * onto a fixed grid of controls, and SetSkillIcon stores a single entry and has DrawCell paint it
 * if it is in view. A row without entries is a heading, a rule that building, drawing and
 * searching all rely on. Animate advances the overlay times in the stored rows, so an entry
 * scrolled into view later is drawn with its current progress. Tab and scroll messages come back
 * through HandleMessage.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SkillList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_AnimationManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewShortcut.h"

#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_SkillList, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_SkillList);

using rvui_dialog::Place;

namespace {

// The text arrays here, the local string arrays and the page names in BuildContents hold two
// elements, so a change of PAGES has to extend them as well.
constexpr int32_t SKILLLIST_TEXT_TABS[2] = {37100, 37101};
constexpr int32_t SKILLLIST_TEXT_BUTTONS[2] = {37000, 37001};
constexpr int32_t SKILLLIST_TEXT_TITLE = 37102;
constexpr int SKILLLIST_PAGE_Y = 68;
constexpr int SKILLLIST_PAGE_HEIGHT = 392;
constexpr int SKILLLIST_FOCUS_REASON = 5;
constexpr size_t SKILLLIST_NAME_UNITS = 385;
constexpr uint32_t SKILLLIST_BASE_COLOR = 0x1A9EC0E3u;

// An image control without a bitmap, used as a container for a page or a row: hiding it hides what
// was placed in it.
GImageCtrl* SkillListPlainImage()
{
    return new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
}

} // namespace

RvUI_Window_SkillList::RvUI_Window_SkillList() : KvUI_WindowCtrl()
{
    SetName("SkillList");
}

// The copy refers to the same controls as its source but has its own row lists.
// animationRegistered is left out because the registration belongs to the source object; taking it
// over would make the copy's destructor remove an entry it had not added.
RvUI_Window_SkillList::RvUI_Window_SkillList(const RvUI_Window_SkillList& kOther)
    : KvUI_WindowCtrl(kOther), KvUI_AnimationClient(kOther), tabs(kOther.tabs), skillRows(kOther.skillRows),
      commandRows(kOther.commandRows), lastAnimateTime(kOther.lastAnimateTime)
{
    for (int p = 0; p < PAGES; ++p)
        pages[p] = kOther.pages[p];
    for (int i = 0; i < 2; ++i)
        buttons[i] = kOther.buttons[i];
    for (int p = 0; p < PAGES; ++p) {
        SkillGrid& kGrid = Grid(p);
        const SkillGrid& kFrom = kOther.GetGrid(p);
        kGrid.scrollBar = kFrom.scrollBar;
        for (int r = 0; r < ROWS; ++r) {
            kGrid.rows[r].rowImage = kFrom.rows[r].rowImage;
            kGrid.rows[r].nameLabel = kFrom.rows[r].nameLabel;
            for (int c = 0; c < CELLS; ++c) {
                SkillGridCell& kCell = kGrid.rows[r].cells[c];
                const SkillGridCell& kFromCell = kFrom.rows[r].cells[c];
                kCell.frameImage = kFromCell.frameImage;
                kCell.icon = kFromCell.icon;
                kCell.markImage = kFromCell.markImage;
            }
        }
    }
}

RvUI_Window_SkillList::~RvUI_Window_SkillList()
{
    // Without this the manager would go on calling Animate on a destroyed window. The instance is
    // tested because the manager may not exist at this point.
    if (animationRegistered)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance())
            pkAnimations->RemoveAnimation(this);
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    skillRows.clear();
    commandRows.clear();
}

void RvUI_Window_SkillList::ReleaseControls()
{
    // Goes through the controls in the reverse order of building, so children are let go before
    // the frame, row or page that holds them.
    for (int p = PAGES - 1; p >= 0; --p) {
        SkillGrid& kGrid = Grid(p);
        for (int r = ROWS - 1; r >= 0; --r) {
            SkillGridRow& kRow = kGrid.rows[r];
            for (int c = CELLS - 1; c >= 0; --c) {
                kRow.cells[c].markImage.Reset();
                kRow.cells[c].icon.Reset();
                kRow.cells[c].frameImage.Reset();
            }
            kRow.nameLabel.Reset();
            kRow.rowImage.Reset();
        }
        kGrid.scrollBar.Reset();
    }
    for (int i = 1; i >= 0; --i)
        buttons[i].Reset();
    for (int p = PAGES - 1; p >= 0; --p)
        pages[p].Reset();
    tabs.Reset();
}

void RvUI_Window_SkillList::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    std::u16string akTabs[2];
    std::u16string akButtons[2];
    // A missing message becomes an empty string here, so the code below can use the texts without
    // further checks.
    for (int i = 0; i < 2; ++i) {
        const char16_t* pcTab = KvUI_GFCManager::GetGFCMessageText(SKILLLIST_TEXT_TABS[i]);
        akTabs[i] = pcTab ? pcTab : u"";
        const char16_t* pcButton = KvUI_GFCManager::GetGFCMessageText(SKILLLIST_TEXT_BUTTONS[i]);
        akButtons[i] = pcButton ? pcButton : u"";
    }
    const char16_t* pcTitle = KvUI_GFCManager::GetGFCMessageText(SKILLLIST_TEXT_TITLE);
    const std::u16string kTitle = pcTitle ? pcTitle : u"";

    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZED)) {
        SetMinimizeIcon(pkIcon);
    }
    // The flag keeps a rebuild from registering the window twice. If there is no manager yet it
    // stays unset, and the next build tries again.
    if (!animationRegistered)
        if (KvUI_AnimationManager* pkAnimations = KvUI_AnimationManager::GetInstance()) {
            pkAnimations->AddAnimation(this);
            animationRegistered = true;
        }
    SetFrameImages(1);
    // Read after SetPlacement, since the buttons, the title and the pages are positioned from
    // these sizes.
    const int w = GetWidth();
    const int h = GetHeight();
    AddMinimizeButton(w - 28, 2, iHandle);
    AddCloseButton(w - 14, 2, iHandle);
    AddTitleIcon(2, 3, iHandle, true);

    GLabelCtrl* pkTitle = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
    pkTitle->Init(kTitle.c_str(), 0);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // Boxes end at the window's edge (the texts are short of it).
    Place(this, pkTitle, "Title", 47, 3, w - 47, 32);

    GTabCtrl* pkTabs = new GTabCtrl(0x1100, GRect(), 0x8040);
    // HandleMessage reads the chosen tab from param[0], which is why the link passes the
    // parameters along.
    pkTabs->AddMessageLink(GFC_Control_Tab_Message_OnUISelectItem, static_cast<GCtrl*>(this), MID_SKILLLIST_TAB,
                           kGLinkPassParameters);
    for (int t = 0; t < PAGES; ++t)
        pkTabs->InsertItem(-1, akTabs[t].c_str(), -1, t);
    tabs = Place(this, pkTabs, "Tabs", 0, 51, w, 16);

    static const char* const PAGE_NAMES[PAGES] = {"SkillPage", "CommandPage"};
    // Both pages take the same rectangle; the tab decides which one is visible.
    for (int p = 0; p < PAGES; ++p)
        pages[p] = Place(this, SkillListPlainImage(), PAGE_NAMES[p], 0, SKILLLIST_PAGE_Y, w, SKILLLIST_PAGE_HEIGHT);

    // The 67 pixel spacer puts the one pixel line at y 67, directly below the tabs (51 + 16) and
    // directly above the pages, which start at 68.
    GetMainLayout()->AddSpacer(67, 67);
    AddImageCtrlToLayout(GetMainLayout(), 0xFF000000u, 1, 0);

    GImageCtrl* pkBottom = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM, 0), "BottomBar", 0, h - 19, w, 19);
    for (int i = 0; i < 2; ++i) {
        // Seven pixels for each display column plus 14 for the edges: a text of 6 columns gives a
        // button 56 wide. The right button's x is worked out from this width, so it ends 3 pixels
        // short of the window's edge.
        const int iWidth = 7 * CountDisplayColumns(akButtons[i].c_str()) + 14;
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(akButtons[i].c_str());
        // The last value tells the buttons apart: 0 is left and 1 is right.
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        pkButton->SetSoundType(2);
        buttons[i] = Place(pkBottom, pkButton, i == 0 ? "Left" : "Right", i == 0 ? 3 : w - 3 - iWidth, 1, iWidth, 17);
    }

    BuildSkillPage();
    BuildCommandPage();
    // Hidden after both pages are built, so the window starts on the first one.
    if (pages[1])
        pages[1]->Show(false);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Creates the empty controls of one page; the content comes later from SetGroups. The page's image
// must exist already, as everything is placed inside it.
void RvUI_Window_SkillList::BuildPage(int p)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const int w = GetWidth();
    GImageCtrl* pkPage = pages[p];
    if (!pkPage)
        return;
    SkillGrid& kGrid = Grid(p);
    // The range stays 0 to 0 until SetGroups knows the number of rows. The page size set here is
    // read back there and kept.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, ROWS, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Separate message ids let HandleMessage redraw just the page that was scrolled.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this),
                             p == 0 ? MID_SKILLLIST_SCROLL : MID_COMMANDLIST_SCROLL, 0);
    kGrid.scrollBar = Place(pkPage, pkScroll, "Scroll", pkPage->GetWidth() - 11, 0, 11, pkPage->GetHeight());
    // The pixel limit can end the loop before ROWS is reached. Rows left out keep null references,
    // which is why the drawing code tests the controls before using them.
    for (int r = 0, y = 11; r < ROWS && y <= 380; ++r, y += CELL_PIXELS) {
        SkillGridRow& kRow = kGrid.rows[r];
        char acName[16];
        GLabelCtrl* pkName = new GLabelCtrl(0x1100, GRect(), 16, 0, GFC_Control_StandardLabel_Style);
        pkName->Init(u"", 7);
        snprintf(acName, sizeof(acName), "Heading%d", r);
        // The heading label and the row of cells share one rectangle, and RefreshPage shows at
        // most one of them.
        kRow.nameLabel = Place(pkPage, pkName, acName, 6, y, w - 17, CELL_PIXELS);
        snprintf(acName, sizeof(acName), "Row%d", r);
        kRow.rowImage = Place(pkPage, SkillListPlainImage(), acName, 6, y, w - 17, CELL_PIXELS);
        for (int c = 0, x = 0; c < CELLS && x < 333; ++c, x += CELL_PIXELS) {
            SkillGridCell& kCell = kRow.cells[c];
            snprintf(acName, sizeof(acName), "Cell%d", c);
            // The frame is the parent of the icon and the mark, so RefreshPage can hide a whole
            // cell through it.
            GImageCtrl* pkFrame = Place(kRow.rowImage, rvui_dialog::MakePaletteImage(IMAGE_FRAME, 0), acName, x, 0,
                                        CELL_PIXELS, CELL_PIXELS);
            kCell.frameImage = pkFrame;
            KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
            // The two -1 values are placeholders until DrawCell writes the group and index of the
            // entry shown.
            pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, -1, -1));
            pkIcon->SetIconSize(32, 32);
            pkIcon->GetLayerSet().Reset();
            kCell.icon = Place(pkFrame, pkIcon, "Icon", 0, 0, 32, 32);
            GImageCtrl* pkMark = Place(pkFrame, rvui_dialog::MakePaletteImage(IMAGE_MARK, 0), "Mark", 0, 0, 32, 32);
            // The mark covers the same 32 x 32 area as the icon and must let the mouse through to
            // it.
            rvui_dialog::ChangeCtrlFlags(pkMark, GFC_CF_HITTEST_DESKTOP, GFC_CF_HITTEST_NOHIT);
            kCell.markImage = pkMark;
        }
    }
}

// Replaces a page's content. A group becomes a heading row followed by rows of at most CELLS
// entries: 2 * CELLS + 1 entries give a heading and three rows, the last with one entry, and a
// group without entries gives just its heading. The argument is taken by value because names and
// entries are changed on the way.
void RvUI_Window_SkillList::SetGroups(int p, std::vector<SkillGroup> kGroups)
{
    std::vector<SkillGroup>& kRows = Rows(p);
    // Must be read before the clear. It limits the jump to the top to the first fill, so a later
    // refill leaves the scroll position as it was.
    const bool bWasEmpty = kRows.empty();
    kRows.clear();
    for (size_t i = 0; i < kGroups.size(); ++i) {
        SkillGroup& kGroup = kGroups[i];
        // The name is later converted as a C string, so it has to end inside its array whatever
        // the caller supplied.
        kGroup.name[SkillGroup::NAME_SIZE - 1] = '\0';
        SkillGroup kHeading;
        memcpy(kHeading.name, kGroup.name, sizeof(kHeading.name));
        kRows.push_back(kHeading);
        SkillGroup kWorking;
        memcpy(kWorking.name, kGroup.name, sizeof(kWorking.name));
        for (size_t j = 0; j < kGroup.entries.size(); ++j) {
            SkillIconEntry& kEntry = kGroup.entries[j];
            // Index and group are the key by which SetSkillIcon finds an entry again; values set
            // by the caller are overwritten.
            kEntry.index = static_cast<int32_t>(j);
            kEntry.group = static_cast<int32_t>(i);
            kWorking.entries.push_back(kEntry);
            // Closes a row when it is full or the entries run out. With exactly CELLS entries both
            // tests hold at once and one row is pushed, so no empty row follows that would be
            // taken for a heading.
            if ((j + 1) % CELLS == 0 || j + 1 == kGroup.entries.size()) {
                kRows.push_back(kWorking);
                kWorking.entries.clear();
            }
        }
    }
    if (GScrollCtrl* pkScroll = Grid(p).scrollBar) {
        const int iCount = static_cast<int>(kRows.size());
        // The upper bound is the first visible row at the end of the list: ROWS + 3 rows give 3,
        // which puts the last row at the bottom of the grid. ROWS rows or fewer give 0.
        pkScroll->SetRange(GRange{0, iCount > ROWS - 1 ? iCount - ROWS : 0}, pkScroll->GetPageSize());
        if (bWasEmpty)
            pkScroll->SetValue(0);
    }
    // Comes after the range is set, as the refresh starts from the scroll bar's value.
    RefreshPage(p);
}

void RvUI_Window_SkillList::RefreshPage(int p)
{
    if (p < 0 || p >= PAGES)
        return;
    SkillGrid& kGrid = Grid(p);
    const std::vector<SkillGroup>& kRows = Rows(p);
    const int iStart = kGrid.scrollBar ? kGrid.scrollBar->GetValue() : 0;
    for (int r = 0; r < ROWS; ++r) {
        SkillGridRow& kRow = kGrid.rows[r];
        const size_t d = static_cast<size_t>(iStart + r);
        // Grid rows beyond the list hide both controls, or they would keep showing what was there
        // before the list got shorter.
        if (iStart + r < 0 || d >= kRows.size()) {
            if (kRow.rowImage)
                kRow.rowImage->Show(false);
            if (kRow.nameLabel)
                kRow.nameLabel->Show(false);
            continue;
        }
        const SkillGroup& kShown = kRows[d];
        // No entries means a heading: the cells give way to the label.
        if (kShown.entries.empty()) {
            if (kRow.rowImage)
                kRow.rowImage->Show(false);
            if (kRow.nameLabel) {
                kRow.nameLabel->Show(true);
                kRow.nameLabel->SetText(KvUI_Utf8ToBoundedText(kShown.name, SKILLLIST_NAME_UNITS).GetBuffer());
            }
            continue;
        }
        if (kRow.rowImage)
            kRow.rowImage->Show(true);
        if (kRow.nameLabel)
            kRow.nameLabel->Show(false);
        for (int c = 0; c < CELLS; ++c) {
            SkillGridCell& kCell = kRow.cells[c];
            // A short last row uses its first cells and hides the others: with 3 entries, cells 0
            // to 2 stay visible.
            const bool bUsed = static_cast<size_t>(c) < kShown.entries.size();
            if (kCell.frameImage)
                kCell.frameImage->Show(bUsed);
            if (bUsed) {
                const SkillIconEntry& kEntry = kShown.entries[c];
                // The entry goes over by value, so it does not matter that SetSkillIcon stores it
                // back in the very place it came from.
                SetSkillIcon(p, kEntry.group, kEntry.index, kEntry);
            }
        }
    }
}

// Replaces one entry, named by its group and its index within the group rather than by row, and
// draws it if it is in view. An entry out of view is stored and drawn when a refresh reaches it;
// an unknown group or index changes nothing.
void RvUI_Window_SkillList::SetSkillIcon(int32_t p, int32_t iGroup, int32_t iIndex, SkillIconEntry kEntry)
{
    if (p < 0 || p >= PAGES)
        return;
    std::vector<SkillGroup>& kRows = Rows(p);
    for (size_t d = 0; d < kRows.size(); ++d) {
        SkillGroup& kShown = kRows[d];
        // The empty test has to come first, since a heading row has no front entry. A long group
        // covers several rows, so a row of the right group without the index does not end the
        // search.
        if (kShown.entries.empty() || kShown.entries.front().group != iGroup)
            continue;
        for (size_t k = 0; k < kShown.entries.size(); ++k) {
            if (kShown.entries[k].index != iIndex)
                continue;
            // The key is written again from the arguments, so a caller's entry with other values
            // in it can still be found next time.
            kEntry.index = iIndex;
            kEntry.group = iGroup;
            kEntry.helpText[SkillIconEntry::HELP_SIZE - 1] = '\0';
            kShown.entries[k] = kEntry;
            SkillGrid& kGrid = Grid(p);
            // Turns a list row into a grid row: row 12 with the scroll bar at 10 is grid row 2. A
            // negative result lies above the visible part.
            const int iRow = static_cast<int>(d) - (kGrid.scrollBar ? kGrid.scrollBar->GetValue() : 0);
            if (iRow >= 0 && iRow < ROWS && k < static_cast<size_t>(CELLS))
                DrawCell(p, kGrid.rows[iRow].cells[k], kShown.entries[k]);
            return;
        }
    }
}

void RvUI_Window_SkillList::DrawCell(int p, SkillGridCell& kCell, const SkillIconEntry& kEntry)
{
    KvUI_IconCtrl* pkIcon = kCell.icon;
    if (!pkIcon)
        return;
    // The icon takes the identity of the entry it shows now, as the same control stands for
    // different entries while the page scrolls.
    pkIcon->GetGCD().m_iSubId = kEntry.group;
    pkIcon->GetGCD().m_iMainIndex = kEntry.index;
    KvUI_IconEventData& kPayload = kCell.shown;
    // The payload belongs to the cell and is reused from draw to draw. Without these resets, the
    // help text, overlay or flags of the entry shown before would carry over.
    kPayload.SetOverlayType(0);
    kPayload.SetClickEnable(0);
    kPayload.SetDragEnable(1);
    kPayload.SetSelectGroupFlag(1);
    kPayload.SetSelected(0);
    kPayload.SetNumber(-1);
    kPayload.SetBaseColor(SKILLLIST_BASE_COLOR);
    kPayload.SetText(std::u16string());
    kPayload.SetBalloonHelp(nullptr);
    kPayload.SetOverlayValues(0.0f, 0.0f);
    kPayload.SetSecondOverlay(0.0f, 0.0f);
    // An image id of -1 stands for an entry with nothing in it, which can be neither clicked,
    // dragged nor selected.
    if (kEntry.imageId == -1) {
        kPayload.SetDragEnable(0);
        kPayload.SetSelectGroupFlag(0);
    } else {
        if (kEntry.enabled == 1) {
            kPayload.SetClickEnable(1);
        } else {
            // A disabled entry can still be dragged; it loses clicking and selection.
            kPayload.SetClickEnable(0);
            kPayload.SetSelectGroupFlag(0);
        }
        if (p == 0 && kCell.markImage) {
            kCell.markImage->Show(false);
            // Has to follow the enabled test, because a mark takes clicking away even from an
            // enabled entry.
            if (kEntry.marked == 1) {
                kCell.markImage->Show(true);
                kPayload.SetSelectGroupFlag(0);
                kPayload.SetClickEnable(0);
            }
        }
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kEntry.imageId)) {
            kPayload.SetImage(pkImage);
        }
        kPayload.GetLayerSet().SetLayerColor(0, RvUI_Window_NewShortcut::IconBackgroundColor(kEntry.imageId), 0);
        if (kEntry.helpText[0] != '\0')
            rvui_dialog::SetBalloonMarkupField(kPayload, kEntry.helpText);
        kPayload.SetOverlayValues(kEntry.overlayTotal, kEntry.overlayElapsed);
        // Overlay types 2 and 3 keep the second overlay at the zeros set above.
        if (kEntry.overlayType != 2 && kEntry.overlayType != 3)
            kPayload.SetSecondOverlay(kEntry.secondTotal, kEntry.secondElapsed);
        kPayload.SetOverlayType(kEntry.overlayType);
    }
    KvUI_GFCManager::ApplyIconEventData(pkIcon, &kPayload);
    pkIcon->ReleaseBalloon();
}

// Sends the tab message itself, so a tab chosen by code goes through the same page switch in
// HandleMessage as one chosen by the user.
void RvUI_Window_SkillList::SelectTab(int32_t iTab)
{
    if (tabs)
        tabs->SelectItem(iTab, false);
    GMessage kMessage;
    kMessage.id = MID_SKILLLIST_TAB;
    kMessage.param[0] = iTab;
    HandleMessage(kMessage);
}

// Gives -1 while there is no tab control, so callers must check the range before using it as a
// page number.
int32_t RvUI_Window_SkillList::GetSelectedTab() const
{
    return tabs ? tabs->GetSelectedIndex() : -1;
}

// Adds the time since the last call to the overlays in use: from 10.0 to 10.5, an entry with a
// total above zero gains 0.5. Rows out of view are included. The elapsed time is not stopped at
// the total, and nothing is redrawn here.
void RvUI_Window_SkillList::Animate(float fNow)
{
    const float fDelta = fNow - lastAnimateTime;
    lastAnimateTime = fNow;
    for (std::vector<SkillGroup>* pkRows : {&skillRows, &commandRows})
        for (SkillGroup& kRow : *pkRows)
            for (SkillIconEntry& kEntry : kRow.entries) {
                if (kEntry.overlayTotal > 0.0f)
                    kEntry.overlayElapsed += fDelta;
                if (kEntry.secondTotal > 0.0f)
                    kEntry.secondElapsed += fDelta;
            }
}

bool RvUI_Window_SkillList::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_SKILLLIST_TAB) {
        // All pages are hidden before the chosen one is shown, so an index other than 0 or 1
        // leaves none visible.
        for (GImageCtrl* pkPage : pages)
            if (pkPage)
                pkPage->Show(false);
        const intptr_t iTab = kMessage.param[0];
        if (iTab == 0 || iTab == 1) {
            if (pages[iTab])
                pages[iTab]->Show(true);
            if (GScrollCtrl* pkScroll = Grid(static_cast<int>(iTab)).scrollBar)
                pkScroll->SetFocus(SKILLLIST_FOCUS_REASON);
        }
    } else if (kMessage.id == MID_SKILLLIST_SCROLL) {
        RefreshSkillPage();
    } else if (kMessage.id == MID_COMMANDLIST_SCROLL) {
        RefreshCommandPage();
    } else if (kMessage.id == KVUI_MID_ICON_CLICK) {
        // Clicking an icon gives the focus back to the scroll bar of the current page. The range
        // test also covers the -1 of a missing tab control.
        const int32_t iTab = GetSelectedTab();
        if ((iTab == 0 || iTab == 1) && Grid(iTab).scrollBar)
            Grid(iTab).scrollBar->SetFocus(SKILLLIST_FOCUS_REASON);
    }
    // The base class sees the message as well, including those handled above.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}
