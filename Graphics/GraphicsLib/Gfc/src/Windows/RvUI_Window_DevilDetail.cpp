/*
 * Builds and fills a four-page tabbed window that shows the status, skills, settings and profile
 * of one devil. BuildContents creates every page up front and shows page 0; later tab changes only
 * show and hide them. The setters copy view data into the controls, so they take effect only once
 * BuildContents has run. Tab, scroll and button events come back through HandleMessage, which
 * switches pages, redraws the skill list or moves the focus. Skill entries are kept in three
 * lists, and the eight-row skill list is redrawn from its list at each scroll step.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilDetail.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/GTMLText.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/game/RvCoomon.h"

#include <gfc/GDataAccess.h>
#include <gfc/GLayout.h>
#include <gfc/GProperty.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_DevilDetail, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_DevilDetail);

using rvui_dialog::Place;

namespace {

constexpr uint32_t DEVIL_HEADER = 0x332E8FC1u;
constexpr uint32_t DEVIL_LABEL_TEXT = 0xFF58ABFFu;
constexpr uint32_t DEVIL_CAPTION = 0xFFFFFAA2u;
constexpr uint32_t DEVIL_HOVER = 0x3359C1AFu;
constexpr uint32_t DEVIL_SELECTED = 0x8059C1AFu;
constexpr uint32_t DEVIL_ROW_HOVER = 0x33FF6600u;
constexpr uint32_t DEVIL_MASTERY = 0xFFC0FF00u;
constexpr uint32_t DEVIL_SHADE = 0x4C000000u;
// A 64-bit constant on purpose: its complement in DevilSetDisabled must keep the upper flag word.
// The complement of a 32-bit unsigned value would widen with zeros and clear that word.
constexpr uint64_t DEVIL_DISABLED = 0x2;
// This limit and the two below are caps handed to KvUI_Utf8ToBoundedText, so one overlong text
// cannot grow a label without bound.
constexpr size_t DEVIL_NAME_UNITS = 384;
constexpr size_t DEVIL_TEXT_UNITS = 768;
constexpr size_t DEVIL_PROFILE_UNITS = 1536;
constexpr int DEVIL_PAGE_Y = 71;
constexpr int DEVIL_PAGE_HEIGHT = 432;
// Width of the mastery fill at 100 percent. The frame falls back to 120 wide and the fill starts
// at x 1, which leaves one pixel on either side.
constexpr int DEVIL_LIST_BAR = 118;

std::u16string DevilGfc(int32_t iTextId)
{
    // A missing message becomes an empty string, so callers can use the result without a null
    // check.
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    return pcText ? std::u16string(pcText) : std::u16string();
}

std::string DevilField(const char* pcField, size_t stSize)
{
    // The length search stops at the field's size, so a fixed array that is filled to its last
    // byte with no terminator is still read within its bounds.
    return std::string(pcField, strnlen(pcField, stSize));
}

// The label starts with an empty rectangle, and Place then attaches it to the parent and gives it
// its position and size. The returned pointer lets the caller set fonts and colours afterwards.
GLabelCtrl* DevilLabel(GCtrl* pkParent, const std::u16string& kText, uint32_t uiFlags, const char* pcName, int iX,
                       int iY, int iWidth, int iHeight)
{
    GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
    pkLabel->Init(kText.c_str(), uiFlags);
    return Place(pkParent, pkLabel, pcName, iX, iY, iWidth, iHeight);
}

// The first rows of page 0 at x 45 in three groups; the two texts beside the preview; the last under the first
// group.
GPoint DevilRowAt(int iRow)
{
    // Rows in a group are 15 apart, and each branch subtracts its group's first row. Row 8 is the
    // third of the second group: 136 + 15 * 2 = 166. SetDetail relies on the same numbering, so a
    // change here must be matched there.
    if (iRow < 6)
        return {45, 9 + 15 * iRow};
    if (iRow < 12)
        return {45, 136 + 15 * (iRow - 6)};
    if (iRow < 18)
        return {45, 236 + 15 * (iRow - 12)};
    if (iRow < 20)
        return {251, 9 + 15 * (iRow - 18)};
    return {101, 111};
}

void DevilSetDisabled(GCtrl* pkControl, bool bDisabled)
{
    if (!pkControl)
        return;
    // The two flag words are handled as one 64-bit value, changed in a single bit and split again
    // for SetCtrlFlags, so all other flags survive.
    const uint64_t ullFlags =
        bDisabled ? pkControl->GetCtrlFlags() | DEVIL_DISABLED : pkControl->GetCtrlFlags() & ~DEVIL_DISABLED;
    pkControl->SetCtrlFlags(static_cast<uint32_t>(ullFlags), static_cast<uint32_t>(ullFlags >> 32));
    pkControl->Invalidate();
}

int DevilButtonWidth(const std::u16string& kCaption)
{
    // Seven pixels for each display column plus 14 of padding: a caption of 6 columns gives 56.
    // Counting columns rather than characters lets wide characters take their full room.
    return CountDisplayColumns(kCaption.c_str()) * 7 + 14;
}

// The layer colour of a skill icon by its picture's id range.
uint32_t DevilLayerColor(int32_t iImageId)
{
    // Ids outside 60000 to 61071 get 0. The tests below run in ascending order and each relies on
    // the earlier ones having failed: 60016 is past 60014 but not past 60018, so it gets
    // 0xCC808A3A.
    if (iImageId < 60000 || iImageId > 61071)
        return 0;
    if (iImageId <= 60006)
        return 0xCC408E80u;
    if (iImageId <= 60014)
        return 0xCC9B75B8u;
    if (iImageId <= 60018)
        return 0xCC808A3Au;
    if (iImageId <= 60030)
        return 0xCCE69055u;
    if (iImageId <= 60035)
        return 0xCCBE9C00u;
    if (iImageId <= 60999)
        return 0xCCE69055u;
    if (iImageId >= 61000)
        return 0xCC2D71A0u;
    return 0;
}

// The row's bar frame, mastery bar and shade let the pointer through to the row button.
void DevilPassThrough(GCtrl* pkControl)
{
    // Only the hit-test bits of the first flag word change; the second word is written back as it
    // was read.
    if (pkControl)
        pkControl->SetCtrlFlags((pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                                pkControl->GetFlagWord2());
}

// The sub id and index become part of the icon's address, which tells icons of different groups
// apart: the status page uses -1, the skill page SUB_SLOTS, SUB_GRID and SUB_LIST.
KvUI_IconCtrl* DevilIcon(GCtrl* pkParent, int32_t iHandle, int32_t iSubId, int32_t iIndex, const char* pcName, int iX,
                         int iY)
{
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, false, -1);
    pkIcon->SetGCD(GCD(iHandle, KvUI_IconCtrl::GCD_KIND, iSubId, iIndex));
    return Place(pkParent, pkIcon, pcName, iX, iY, 32, 32);
}

} // namespace

RvUI_Window_DevilDetail::RvUI_Window_DevilDetail() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("DevilDetail");
}

// Copies the references to the other window's controls, not the controls themselves. BuildContents
// on the copy drops these references first and then creates its own set. A new control member must
// be added here and in ReleaseControls as well.
RvUI_Window_DevilDetail::RvUI_Window_DevilDetail(const RvUI_Window_DevilDetail& kOther)
    : KvUI_WindowCtrl(kOther), slotList(kOther.slotList), gridList(kOther.gridList), skillList(kOther.skillList)
{
    titleLabel = kOther.titleLabel;
    tabs = kOther.tabs;
    for (int i = 0; i < PAGES; ++i)
        pages[i] = kOther.pages[i];
    previewBitmap = kOther.previewBitmap;
    previewImage = kOther.previewImage;
    for (int i = 0; i < 2; ++i)
        bottomButtons[i] = kOther.bottomButtons[i];
    for (int i = 0; i < ROW_COUNT; ++i)
        rows[i] = kOther.rows[i];
    for (int i = 0; i < SLOTS; ++i) {
        statusIcons[i] = kOther.statusIcons[i];
        slotIcons[i] = kOther.slotIcons[i];
    }
    for (int i = 0; i < 3; ++i)
        previewButtons[i] = kOther.previewButtons[i];
    for (int i = 0; i < GRID; ++i)
        gridIcons[i] = kOther.gridIcons[i];
    scrollBar = kOther.scrollBar;
    for (int i = 0; i < LIST_ROWS; ++i) {
        listRows[i].button = kOther.listRows[i].button;
        listRows[i].icon = kOther.listRows[i].icon;
        listRows[i].bar = kOther.listRows[i].bar;
        listRows[i].percent = kOther.listRows[i].percent;
        listRows[i].shade = kOther.listRows[i].shade;
    }
    for (int i = 0; i < SETTINGS; ++i)
        settingValues[i] = kOther.settingValues[i];
    for (int i = 0; i < 2 * SETTINGS; ++i)
        radios[i] = kOther.radios[i];
    for (int i = 0; i < BOXES; ++i) {
        boxes[i].box = kOther.boxes[i].box;
        boxes[i].heading = kOther.boxes[i].heading;
        boxes[i].body = kOther.boxes[i].body;
        boxes[i].headingLabel = kOther.boxes[i].headingLabel;
        boxes[i].bodyLabel = kOther.boxes[i].bodyLabel;
    }
}

RvUI_Window_DevilDetail::~RvUI_Window_DevilDetail()
{
    // Takes the handle out of the interface manager so that it does not outlive the window.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

// Lets go of the controls roughly in the reverse order of building, children before the pages and
// boxes that hold them. BuildContents calls it first, so a rebuild never mixes old and new
// controls.
void RvUI_Window_DevilDetail::ReleaseControls()
{
    for (int i = BOXES - 1; i >= 0; --i) {
        boxes[i].bodyLabel.Reset();
        boxes[i].headingLabel.Reset();
        boxes[i].body.Reset();
        boxes[i].heading.Reset();
        boxes[i].box.Reset();
    }
    for (int i = 2 * SETTINGS - 1; i >= 0; --i)
        radios[i].Reset();
    for (int i = SETTINGS - 1; i >= 0; --i)
        settingValues[i].Reset();
    // The lists must go along with the icons. SetSkillList sets the scroll range only when the
    // entry count changes, so a list kept over a rebuild would leave the new bar at its initial 0
    // to 0 range if the next list had the same length.
    skillList.clear();
    gridList.clear();
    slotList.clear();
    for (int i = LIST_ROWS - 1; i >= 0; --i) {
        listRows[i].shade.Reset();
        listRows[i].percent.Reset();
        listRows[i].bar.Reset();
        listRows[i].icon.Reset();
        listRows[i].button.Reset();
    }
    scrollBar.Reset();
    for (int i = GRID - 1; i >= 0; --i)
        gridIcons[i].Reset();
    for (int i = SLOTS - 1; i >= 0; --i)
        slotIcons[i].Reset();
    for (int i = 2; i >= 0; --i)
        previewButtons[i].Reset();
    for (int i = SLOTS - 1; i >= 0; --i)
        statusIcons[i].Reset();
    for (int i = ROW_COUNT - 1; i >= 0; --i)
        RvUI_Window_PCDetail::ReleaseValueRow(rows[i]);
    for (int i = 1; i >= 0; --i)
        bottomButtons[i].Reset();
    previewImage.Reset();
    previewBitmap.Reset();
    for (int i = PAGES - 1; i >= 0; --i)
        pages[i].Reset();
    tabs.Reset();
    titleLabel.Reset();
}

void RvUI_Window_DevilDetail::BuildContents(int iArgument)
{
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    // Only the size is applied; the flags keep the current position and stacking order, so the
    // zeros do not move the window. Width and height are read back afterwards because the layout
    // below depends on the real size.
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    const int w = GetWidth();
    const int h = GetHeight();
    titleLabel = RvUI_Window_PCDetail::BuildSheetFrame(this, iHandle, IMAGE_MINIMIZE);

    GTabCtrl* pkTabs = new GTabCtrl(0x1100, GRect(), 0x8040, 0, GFC_Control_StandardTab_Style);
    // The tab strip's selection message arrives at this window as MID_DETAIL_TAB. The parameters
    // must be passed along, since HandleMessage reads the page number from the first one.
    pkTabs->AddMessageLink(GFC_Control_Tab_Message_OnUISelectItem, static_cast<GCtrl*>(this), MID_DETAIL_TAB,
                           kGLinkPassParameters);
    // Order matters: these names, the text ids from TEXT_TAB upwards, the pages array and the page
    // numbers tested in HandleMessage all share one index.
    static const char* const PAGE_NAMES[PAGES] = {"StatusPage", "SkillPage", "SettingsPage", "ProfilePage"};
    for (int i = 0; i < PAGES; ++i)
        pkTabs->InsertItem(-1, DevilGfc(TEXT_TAB + i).c_str(), -1, i);
    tabs = Place(this, pkTabs, "Tabs", 0, 54, w, 16);
    for (int i = 0; i < PAGES; ++i)
        pages[i] = Place(this, static_cast<GImageCtrl*>(new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0)),
                         PAGE_NAMES[i], 0, DEVIL_PAGE_Y, w, DEVIL_PAGE_HEIGHT);
    // The spacer of 70 matches the bottom edge of the tab strip, 54 + 16, and the pages begin at
    // 71, which leaves one pixel for this dividing strip.
    if (GBoxLayout* pkMain = GetMainLayout()) {
        rvui_dialog::Spacer(pkMain, 70);
        AddImageCtrlToLayout(pkMain, 0xFF000000u, 1, 0);
    }

    BuildStatusPage(iHandle);
    BuildSkillPage(iHandle);
    BuildSettingsPage();
    BuildProfilePage();

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 0), "BottomBar", 0, h - 19, w, 19);
    KvUI_Held<GHBoxLayout> pkRow = new GHBoxLayout(0, 0);
    pkBar->SetLayout(pkRow);
    for (int i = 0; i < 2; ++i) {
        const std::u16string kCaption = DevilGfc(TEXT_BUTTON + i);
        const int iWidth = DevilButtonWidth(kCaption);
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 2, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(kCaption.c_str());
        // The button's number as its index, the page it was pressed on beside it.
        GCD kAddress(iHandle, KvUI_ButtonCtrl::GCD_KIND, -1, i);
        // Page 0 is the one shown first. HandleMessage writes the new page number here at each tab
        // change.
        kAddress.m_iReserved1 = 0;
        pkButton->SetGCD(kAddress);
        // The first button sits 3 pixels from the left edge. The second is set back by its own
        // width, so it ends 3 pixels from the right edge whatever the caption's length.
        const int x = i == 0 ? 3 : w - iWidth - 3;
        bottomButtons[i] = Place(pkBar, pkButton, i == 0 ? "Button0" : "Button1", x, 1, iWidth, 17);
    }

    for (int i = 0; i < PAGES; ++i)
        if (pages[i])
            pages[i]->Show(i == 0);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

void RvUI_Window_DevilDetail::BuildStatusPage(int32_t iHandle)
{
    GCtrl* pkPage = pages[0];
    if (!pkPage)
        return;
    static const int GROUP_Y[3] = {8, 135, 235};
    using Sheet = RvUI_Window_PCDetail;
    // BuildCellGroups takes the array for the cells of the three groups, and entries 18 to 21 are
    // added by hand. The index also picks the caption's text id, so the order is fixed by the
    // message table.
    GImageCtrl* apkHeaders[22] = {};
    Sheet::BuildCellGroups(pkPage, GROUP_Y, apkHeaders);
    // Header 18 stands over the skill slots and has no value row. From here on header numbers run
    // one ahead of row numbers: header 19 labels row 18, and header 21 labels row 20.
    apkHeaders[18] = Sheet::PlaceCell(pkPage, true, 6, 340, 97, 14);
    apkHeaders[19] = Sheet::PlaceCell(pkPage, true, 185, 8, 65, 14);
    apkHeaders[20] = Sheet::PlaceCell(pkPage, true, 185, 23, 65, 14);
    apkHeaders[21] = Sheet::PlaceCell(pkPage, true, 6, 110, 96, 14);
    Sheet::PlaceCell(pkPage, false, 250, 8, 114, 14);
    Sheet::PlaceCell(pkPage, false, 250, 23, 114, 14);
    Sheet::PlaceCell(pkPage, false, 101, 110, 66, 14);
    for (int i = 0; i < 22; ++i)
        Sheet::PlaceCellCaption(apkHeaders[i], TEXT_ROW_LABELS + i);

    for (int iRow = 0; iRow < ROW_COUNT; ++iRow) {
        const GPoint kAt = DevilRowAt(iRow);
        char acName[16];
        snprintf(acName, sizeof(acName), "Row%d", iRow);
        // The two texts beside the preview end at the page's edge.
        Sheet::BuildValueRow(pkPage, rows[iRow], kAt.x, kAt.y, acName, std::min(120, pkPage->GetWidth() - kAt.x - 1));
    }
    // Row 5 holds the progress percentage, which is drawn with a bar, so its text is centred.
    Sheet::CentreRowValue(rows[5]);

    for (int k = 0; k < SLOTS; ++k) {
        GImageCtrl* pkCell = rvui_dialog::MakePaletteImage(IMAGE_SLOT_STRIP, 0);
        // One strip image holds the backgrounds of all slots side by side. Shifting its origin
        // left by 37 for each slot shows the piece that belongs to slot k.
        pkCell->SetImageOrigin(GPoint{-37 * k, 0});
        char acName[16];
        snprintf(acName, sizeof(acName), "Slot%d", k);
        Place(pkPage, pkCell, acName, 18 + 37 * (k % 4), 356 + 37 * (k / 4), 37, 37);
        KvUI_IconCtrl* pkIcon = DevilIcon(pkCell, iHandle, -1, k, "Icon", 2, 2);
        // Gives the slot its base colour now, so it is drawn properly before SetStatusSkillSlot
        // delivers an entry.
        KvUI_IconEventData kBase;
        kBase.SetBaseColor(SLOT_COLOR);
        KvUI_GFCManager::ApplyIconEventData(pkIcon, &kBase);
        statusIcons[k] = pkIcon;
    }

    // The bitmap and image members passed here are the ones SetPreviewTexture needs; it does
    // nothing while either is unset.
    Sheet::BuildPreview(this, pkPage, iHandle, 40, 4, previewBitmap, previewImage, previewButtons);
}

void RvUI_Window_DevilDetail::BuildSkillPage(int32_t iHandle)
{
    GCtrl* pkPage = pages[1];
    if (!pkPage)
        return;
    const int w = GetWidth();
    GLabelCtrl* pkDescription = DevilLabel(pkPage, DevilGfc(40132), 23, "Description", 6, 0, w - 12, 59);
    pkDescription->Properties().SetColor(GFC_Control_Label_Color_Text_Default, DEVIL_CAPTION);

    static const int HEADER_Y[3] = {59, 139, 263};
    static const int HEADER_WIDTH[3] = {97, 365, 365};
    static const int32_t HEADER_TEXT[3] = {40126, 40130, 40131};
    for (int i = 0; i < 3; ++i) {
        KvUI_ImgButtonCtrl* pkHeader =
            new KvUI_ImgButtonCtrl(this, HEADER_WIDTH[i], 15, false, false, DEVIL_HEADER, DEVIL_HOVER, DEVIL_SELECTED);
        // Help texts 2001 to 2003 belong to the three headers in order. A missing text is parsed
        // as an empty one, and the balloon is attached only if parsing gave a result.
        const char16_t* pcHelp = KvUI_GFCManager::GetHelpMessageText(0, 2001 + i);
        if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(pcHelp ? pcHelp : u"")) {
            pkHeader->SetBalloonHelp(pkHelp);
        }
        char acName[16];
        snprintf(acName, sizeof(acName), "Header%d", i);
        Place(pkPage, pkHeader, acName, 5, HEADER_Y[i], HEADER_WIDTH[i], 15);
        GLabelCtrl* pkLabel = DevilLabel(pkHeader, DevilGfc(HEADER_TEXT[i]), 7, "Caption", 0, 0, HEADER_WIDTH[i], 15);
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, DEVIL_LABEL_TEXT);
    }

    for (int k = 0; k < SLOTS; ++k) {
        GImageCtrl* pkCell = rvui_dialog::MakePaletteImage(IMAGE_SLOT_STRIP, 0);
        pkCell->SetImageOrigin(GPoint{-37 * k, 0});
        char acName[16];
        snprintf(acName, sizeof(acName), "Slot%d", k);
        Place(pkPage, pkCell, acName, 38 + 37 * k, 88, 37, 37);
        KvUI_IconCtrl* pkIcon = DevilIcon(pkCell, iHandle, SUB_SLOTS, k, "Icon", 2, 2);
        pkIcon->GetLayerSet().Reset();
        slotIcons[k] = pkIcon;
    }
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int i = 8 * r + c;
            GImageCtrl* pkCell = rvui_dialog::MakePaletteImage(IMAGE_GRID_CELL, 0);
            char acName[16];
            snprintf(acName, sizeof(acName), "Grid%d", i);
            Place(pkPage, pkCell, acName, 40 + 37 * c, 174 + 37 * r, 32, 32);
            KvUI_IconCtrl* pkIcon = DevilIcon(pkCell, iHandle, SUB_GRID, i, "Icon", 0, 0);
            pkIcon->GetLayerSet().Reset();
            gridIcons[i] = pkIcon;
        }
    }

    // The range starts as 0 to 0 to match the empty skill list; SetSkillList widens it when
    // entries arrive.
    GScrollCtrl* pkScroll = new GScrollCtrl(GRange{0, 0}, 1, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    pkScroll->SetValue(0);
    // No parameters are passed with this link, because RefreshSkillList asks the bar itself for
    // its position.
    pkScroll->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_DETAIL_SCROLL, 0);
    scrollBar = Place(pkPage, pkScroll, "Scroll", w - 11, 278, 11, 154);

    for (int j = 0; j < LIST_ROWS; ++j) {
        // Rows run left to right, then down, in two columns: j = 3 is at x 185 and y 321.
        // RefreshSkillList counts entries in the same order.
        const int x = 6 + 179 * (j % 2);
        const int y = 284 + 37 * (j / 2);
        char acName[16];
        // The cell picture belongs to the page and not to the row button, so it stays visible when
        // RefreshSkillList hides an unused row. The extra pixel in y lines it up with the icon,
        // which sits at y 1 inside the button.
        Place(pkPage, rvui_dialog::MakePaletteImage(IMAGE_GRID_CELL, 0), nullptr, x, y + 1, 32, 32);
        ListRow& kRow = listRows[j];
        KvUI_ImgButtonCtrl* pkButton =
            new KvUI_ImgButtonCtrl(this, 174, 34, true, false, 0x00000000u, DEVIL_ROW_HOVER, DEVIL_ROW_HOVER);
        snprintf(acName, sizeof(acName), "List%d", j);
        kRow.button = Place(pkPage, pkButton, acName, x, y, 174, 34);
        KvUI_IconCtrl* pkIcon = DevilIcon(pkButton, iHandle, SUB_LIST, j, "Icon", 0, 1);
        pkIcon->GetLayerSet().Reset();
        // The icon covers part of the button and takes the mouse there. Forwarding these messages
        // under their own ids makes the whole row react, including the part under the icon.
        for (uint16_t usMessage : {GFC_Input_Mouse_Message_OnEnter, GFC_Input_Mouse_Message_OnLeave,
                                   GFC_Input_Mouse_Message_OnDown, GFC_Input_Mouse_Message_OnUp})
            pkIcon->AddMessageLink(usMessage, static_cast<GCtrl*>(pkButton), usMessage, kGLinkPassParameters);
        kRow.icon = pkIcon;
        GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_BAR_FRAME, 0);
        pkFrame->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, 0x80000000u);
        // The frame takes the size of its picture and falls back to 120 by 9 when the palette has
        // none.
        const GBitmap* pkFrameImage = pkFrame->GetBitmap();
        Place(pkButton, pkFrame, "BarFrame", 37, 21, pkFrameImage ? pkFrameImage->GetWidth() : 120,
              pkFrameImage ? pkFrameImage->GetHeight() : 9);
        // The width of 60 is only a start value; RefreshSkillList sets the real one for each entry
        // it shows.
        kRow.bar = Place(pkFrame, rvui_dialog::MakeFilledBox(DEVIL_MASTERY, 0), "Bar", 1, 1, 60, 7);
        GLabelCtrl* pkPercent = DevilLabel(pkButton, u"", 11, "Percent", 37, 0, 120, 21);
        rvui_dialog::SetThemeFont(pkPercent, GFC_Control_Label_Font_Text_Default,
                                  GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkPercent->Properties().SetColor(GFC_Control_Label_Color_Text_Default, DEVIL_CAPTION);
        kRow.percent = pkPercent;
        // Covers the full button and is added last, to dim the row until its skill is mastered.
        kRow.shade = Place(pkButton, rvui_dialog::MakeFilledBox(DEVIL_SHADE, 0), "Shade", 0, 0, 174, 34);
        for (GCtrl* pkPart :
             {static_cast<GCtrl*>(pkFrame), static_cast<GCtrl*>(kRow.bar), static_cast<GCtrl*>(kRow.shade)})
            DevilPassThrough(pkPart);
        // A row stays hidden until RefreshSkillList finds an entry for it.
        pkButton->Show(false);
    }
}

void RvUI_Window_DevilDetail::BuildSettingsPage()
{
    GCtrl* pkPage = pages[2];
    if (!pkPage)
        return;
    DevilLabel(pkPage, DevilGfc(40138), 7, "Heading", 15, 11, 90, 16);
    // Builds one caption with two radio buttons that share a single integer. The first button
    // supplies it and the second is pointed at it, so the first must be made before the second.
    // The button named On carries state 0 and Off state 1, which are the numbers SetSettings and
    // GetSettings exchange.
    auto Pair = [&](int iSetting, int y, int32_t iCaption, const char* pcName) {
        DevilLabel(pkPage, DevilGfc(iCaption), 7, pcName, 27, y, 120, 16);
        for (int i = 0; i < 2; ++i) {
            KvUI_RadioButtonCtrl* pkRadio = new KvUI_RadioButtonCtrl();
            pkRadio->SetText(DevilGfc(40140 + i).c_str());
            pkRadio->SetToggleState(i);
            if (i == 0) {
                GInt32Access* pkValue = pkRadio->GetToggleAccess();
                settingValues[iSetting] = pkValue;
            } else {
                pkRadio->SetInt32Access(settingValues[iSetting]);
            }
            std::string kName = std::string(pcName) + (i == 0 ? "On" : "Off");
            radios[2 * iSetting + i] = Place(pkPage, pkRadio, kName.c_str(), 139 + 67 * i, y, 65, 16);
        }
    };
    // Setting 0 is the master pair, and the loop below fills settings 1 to 5, so SETTINGS must be
    // at least 6. Their radios sit at 2 * setting and 2 * setting + 1.
    Pair(0, 37, 40139, "Master");
    DevilLabel(pkPage, DevilGfc(40142), 7, "Heading2", 15, 80, 120, 16);
    for (int k = 0; k < 5; ++k) {
        char acName[16];
        snprintf(acName, sizeof(acName), "Setting%d", k);
        Pair(1 + k, 105 + 17 * k, 40133 + k, acName);
    }
}

void RvUI_Window_DevilDetail::BuildProfilePage()
{
    GCtrl* pkPage = pages[3];
    if (!pkPage)
        return;
    for (int k = 0; k < BOXES; ++k) {
        ProfileBox& kBox = boxes[k];
        char acName[16];
        snprintf(acName, sizeof(acName), "Box%d", k);
        GImageCtrl* pkBox = new GImageCtrl(0x1100, GRect(), 0, 0, 0, nullptr, 0);
        // Boxes are 80 high and 88 apart, so four of them end at 13 + 88 * 3 + 80 = 357, inside
        // the page. The heading's 21 and the body's 59 add up to the 80.
        kBox.box = Place(pkPage, pkBox, acName, 0, 13 + 88 * k, 370, 80);
        kBox.heading = Place(pkBox, rvui_dialog::MakePaletteImage(IMAGE_BOX_HEADING, 0), "Heading", 2, 0, 366, 21);
        kBox.body = Place(pkBox, rvui_dialog::MakePaletteImage(IMAGE_BOX_BODY, 0), "Body", 4, 21, 362, 59);
        GLabelCtrl* pkHeading = DevilLabel(kBox.heading, u"", 15, "Name", 0, 0, 366, 20);
        rvui_dialog::SetThemeFont(pkHeading, GFC_Control_Label_Font_Text_Default,
                                  GFC_Control_Theme_KvUI_Theme_Font_16pt);
        kBox.headingLabel = pkHeading;
        kBox.bodyLabel = DevilLabel(kBox.body, u"", 23, "Text", 0, 0, 362, 59);
    }
}

// Handled messages are still passed on to the base class at the end, so this override adds
// reactions without swallowing any message.
bool RvUI_Window_DevilDetail::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == MID_DETAIL_TAB) {
        const int32_t p = static_cast<int32_t>(kMessage.param[0]);
        // Showing one page and hiding the rest happens in a single pass. A number that matches no
        // page hides them all and leaves the first button as it was.
        for (int i = 0; i < PAGES; ++i)
            if (pages[i])
                pages[i]->Show(i == p);
        // Both buttons carry the current page in their address, so whoever receives a press can
        // tell which page it came from.
        for (KvUI_ButtonCtrl* pkButton : bottomButtons)
            if (pkButton)
                pkButton->GetGCD().m_iReserved1 = p;
        // The first button changes its role with the page: its own caption on the settings page,
        // none on the profile page, and the common caption on the first two.
        if (p == 2) {
            ShowButtonCaption(TEXT_SETTINGS_BUTTON);
        } else if (p == 3) {
            if (bottomButtons[0])
                bottomButtons[0]->Show(false);
        } else if (p == 0 || p == 1) {
            ShowButtonCaption(TEXT_BUTTON);
        }
    } else if (kMessage.id == MID_DETAIL_SCROLL) {
        RefreshSkillList();
    } else if (kMessage.id == KVUI_MID_BUTTON_EXEC) {
        if (scrollBar)
            scrollBar->SetFocus(0);
    }
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

void RvUI_Window_DevilDetail::ShowButtonCaption(int32_t iTextId)
{
    KvUI_ButtonCtrl* pkButton = bottomButtons[0];
    if (!pkButton)
        return;
    const std::u16string kCaption = DevilGfc(iTextId);
    // The profile page hides this button, so it has to be shown again before it gets its caption.
    // It is then resized for the new text while its left edge stays in place.
    pkButton->Show(true);
    pkButton->SetText(kCaption.c_str());
    rvui_announce::SizeKeepPosition(pkButton, DevilButtonWidth(kCaption), 17);
}

void RvUI_Window_DevilDetail::SelectPage(int32_t iPage)
{
    if (tabs)
        tabs->SelectItem(iPage, false);
    // The message is built here and sent to this window, so pages, button addresses and caption
    // change by the same path as a click on a tab. It is sent even when there is no tab strip.
    GMessage kMessage;
    kMessage.id = MID_DETAIL_TAB;
    kMessage.param[0] = iPage;
    SendMessage(kMessage);
}

int32_t RvUI_Window_DevilDetail::GetSelectedPage() const
{
    // Returns -1 before the tab strip exists.
    return tabs ? tabs->GetSelectedIndex() : -1;
}

void RvUI_Window_DevilDetail::SetDevilName(const char* pcName)
{
    if (!titleLabel)
        return;
    // The trip through bounded text and back to UTF-8 cuts the name to DEVIL_NAME_UNITS before it
    // goes into the format. Without a message for TEXT_NAME the title is the bare name.
    const std::string kName = KvUI_Utf8ToBoundedText(pcName ? pcName : "", DEVIL_NAME_UNITS).ToUtf8();
    const char* pcFormat = KvUI_GFCManager::GetGFCMessageTextUtf8(TEXT_NAME);
    const std::string kText = RvCoomon::FormatDataText(pcFormat ? pcFormat : "%s", {kName}, 1024);
    titleLabel->SetText(GString::FromUtf8(kText.c_str()).Units().c_str());
}

void RvUI_Window_DevilDetail::SetPreviewTexture(IDirect3DTexture9* pkTexture)
{
    if (!previewBitmap || !previewImage)
        return;
    previewBitmap->SetTexture(pkTexture);
    previewImage->SetBitmap(previewBitmap);
    previewImage->Invalidate();
}

void RvUI_Window_DevilDetail::SetRowText(int iRow, const std::u16string& kText)
{
    if (iRow >= 0 && iRow < ROW_COUNT)
        RvUI_Window_PCDetail::ShowRowText(rows[iRow], kText);
}

std::string RvUI_Window_DevilDetail::GetRowText(int iRow) const
{
    // An unknown row and a row without a value label both read as an empty string.
    return iRow >= 0 && iRow < ROW_COUNT && rows[iRow].value ? rows[iRow].value->GetText().ToUtf8() : std::string();
}

void RvUI_Window_DevilDetail::SetDetail(DevilDetailView kView)
{
    char acText[64];
    snprintf(acText, sizeof(acText), " %d", kView.number);
    SetRowText(0, GString::FromUtf8(acText).Units());
    const std::string kText0 = " " + DevilField(kView.text0, sizeof(kView.text0));
    // The cap is one unit larger than for a name, to make up for the leading space added above.
    SetRowText(1, KvUI_Utf8ToBoundedText(kText0.c_str(), DEVIL_NAME_UNITS + 1).Units());
    // A choice outside its range shows nothing rather than a neighbouring message.
    SetRowText(2, kView.choice >= 0 && kView.choice <= 2 ? DevilGfc(TEXT_CHOICE + kView.choice) : u"");
    snprintf(acText, sizeof(acText), "%4d / %4d", kView.pair1Value, kView.pair1Max);
    SetRowText(3, GString::FromUtf8(acText).Units());
    snprintf(acText, sizeof(acText), "%4d / %4d", kView.pair2Value, kView.pair2Max);
    SetRowText(4, GString::FromUtf8(acText).Units());
    // A maximum of 0 gives an empty bar instead of a division by zero. With 300 of 1200 the ratio
    // is 0.25, the text becomes " 25.00%" and the bar is 30 pixels wide.
    const float fRatio =
        kView.progressMax != 0 ? static_cast<float>(kView.progressValue) / static_cast<float>(kView.progressMax) : 0.0f;
    snprintf(acText, sizeof(acText), "%6.02f%%", static_cast<double>(fRatio * 100.0f));
    SetRowText(5, GString::FromUtf8(acText).Units());
    const float fWidth = fRatio * 120.0f;
    // The range is checked before the cast, because converting a float that does not fit an int is
    // undefined. Negative and very large widths become 0.
    rvui_announce::SizeKeepPosition(rows[5].bar, fWidth > 0.0f && fWidth < 100000.0f ? static_cast<int>(fWidth) : 0,
                                    12);
    // The first block fills rows 6 to 11 and the second rows 12 to 17, matching the groups in
    // DevilRowAt. In each pair the value comes first and the modifier second.
    for (int i = 0; i < 6; ++i) {
        SetStatRow(kView.statsA[i][0], kView.statsA[i][1], 6 + i);
        SetStatRow(kView.statsB[i][0], kView.statsB[i][1], 12 + i);
    }
    SetRowText(18,
               KvUI_Utf8ToBoundedText(DevilField(kView.textA, sizeof(kView.textA)).c_str(), DEVIL_TEXT_UNITS).Units());
    SetRowText(19,
               KvUI_Utf8ToBoundedText(DevilField(kView.textB, sizeof(kView.textB)).c_str(), DEVIL_TEXT_UNITS).Units());
    snprintf(acText, sizeof(acText), "%d", kView.extra);
    SetRowText(20, GString::FromUtf8(acText).Units());
}

void RvUI_Window_DevilDetail::SetStatRow(int32_t iValue, int32_t iModifier, int32_t iRow)
{
    if (iRow >= 0 && iRow < ROW_COUNT)
        RvUI_Window_PCDetail::FillStatRow(rows[iRow], iValue, iModifier);
}

void RvUI_Window_DevilDetail::SetSettings(DevilSettingsView kView)
{
    // One write for each setting is enough, as both radios of a pair read the same integer. All
    // radios are then repainted, since either one may have changed its look.
    for (int i = 0; i < SETTINGS; ++i)
        if (settingValues[i])
            settingValues[i]->SetValue(kView.values[i]);
    for (KvUI_RadioButtonCtrl* pkRadio : radios)
        if (pkRadio)
            pkRadio->Invalidate();
}

DevilSettingsView RvUI_Window_DevilDetail::GetSettings() const
{
    DevilSettingsView kView;
    // A setting whose controls were never built reads as 0, which cannot be told apart from a
    // stored 0.
    for (int i = 0; i < SETTINGS; ++i)
        kView.values[i] = settingValues[i] ? settingValues[i]->GetValue() : 0;
    return kView;
}

void RvUI_Window_DevilDetail::EnableButton(int32_t iIndex, bool bEnable)
{
    if (iIndex == 0 || iIndex == 1)
        DevilSetDisabled(bottomButtons[iIndex], !bEnable);
}

void RvUI_Window_DevilDetail::EnableSettings(bool bEnable)
{
    for (KvUI_RadioButtonCtrl* pkRadio : radios)
        DevilSetDisabled(pkRadio, !bEnable);
    // The first bottom button is switched together with the radios. The tab handling leaves this
    // flag alone, so the state set here stays after a page change.
    DevilSetDisabled(bottomButtons[0], !bEnable);
}

void RvUI_Window_DevilDetail::SetProfileTexts(DevilProfileTextList kList)
{
    // All boxes are hidden first, so a list shorter than the last one leaves no old profile on
    // view.
    for (ProfileBox& kBox : boxes)
        if (kBox.box)
            kBox.box->Show(false);
    int k = 0;
    for (const DevilProfileText& kText : kList) {
        // Four boxes: further entries have no place.
        if (k >= BOXES)
            break;
        // The counter moves on even when a box is missing, so entry n always belongs to box n.
        ProfileBox& kBox = boxes[k++];
        if (!kBox.box)
            continue;
        kBox.box->Show(true);
        if (kBox.headingLabel)
            kBox.headingLabel->SetText(
                KvUI_Utf8ToBoundedText(DevilField(kText.name, sizeof(kText.name)).c_str(), DEVIL_PROFILE_UNITS)
                    .GetBuffer());
        if (kBox.bodyLabel)
            kBox.bodyLabel->SetText(
                KvUI_Utf8ToBoundedText(DevilField(kText.description, sizeof(kText.description)).c_str(),
                                       DEVIL_PROFILE_UNITS)
                    .GetBuffer());
    }
}

// ---- the skill page -------------------------------------------------------------------------------------------

void RvUI_Window_DevilDetail::FillSkillIcon(KvUI_IconCtrl* pkIcon, const DevilSkillEntry& kEntry, int32_t iMode)
{
    if (!pkIcon)
        return;
    // Every property is first set to a neutral value, because the icon is reused for different
    // entries and would otherwise keep the number, overlay or text of the last one.
    KvUI_IconEventData kData;
    kData.SetOverlayType(0);
    kData.SetClickEnable(0);
    kData.SetDragEnable(1);
    kData.SetSelectable(1);
    kData.SetSelected(0);
    kData.SetNumber(-1);
    kData.SetBaseColor(SLOT_COLOR);
    kData.SetText(u"");
    KvUI_Held<GFormattedString> pkEmpty = GFormattedString::Create(u"");
    kData.SetBalloonHelp(pkEmpty);
    kData.SetOverlayValues(0.0f, 0.0f);
    kData.SetSecondOverlay(0.0f, 0.0f);
    // An image id of -1 marks an empty slot: it can be neither dragged, selected nor clicked, and
    // the rest of the entry is not read.
    if (kEntry.imageId == -1) {
        kData.SetDragEnable(0);
        kData.SetSelectable(0);
    } else {
        // Only a usable value of exactly 1 allows a click. Other values block click and selection
        // but leave dragging on.
        if (kEntry.usable == 1) {
            kData.SetClickEnable(1);
        } else {
            kData.SetSelectable(0);
            kData.SetClickEnable(0);
        }
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kEntry.imageId)) {
            kData.SetImage(pkImage);
        }
        kData.GetLayerSet().SetLayerColor(0, DevilLayerColor(kEntry.imageId));
        rvui_dialog::SetBalloonMarkupField(kData, kEntry.helpText);
        kData.SetOverlayValues(kEntry.overlayA, kEntry.overlayB);
        // Overlay types 2 and 3 keep the neutral second overlay; the entry's own second values are
        // used for the other types.
        if (kEntry.overlayType != 2 && kEntry.overlayType != 3)
            kData.SetSecondOverlay(kEntry.secondA, kEntry.secondB);
        kData.SetOverlayType(kEntry.overlayType);
        // Mode 2 is the skill list. This test comes after the usable test so that it has the last
        // word: an entry at 60 percent cannot be selected, clicked or dragged even if it is
        // usable.
        if (iMode == 2) {
            kData.SetSelected(0);
            if (kEntry.percent != 100) {
                kData.SetSelectable(0);
                kData.SetClickEnable(0);
                kData.SetDragEnable(0);
            }
        }
    }
    KvUI_GFCManager::ApplyIconEventData(pkIcon, &kData);
    // Done after the new data is applied, so a balloon made for the former entry does not linger.
    pkIcon->ReleaseBalloon();
}

void RvUI_Window_DevilDetail::SetStatusSkillSlot(int32_t iSlot, DevilSkillEntry kEntry)
{
    if (iSlot < 0 || iSlot >= SLOTS) {
        WriteInterfaceErrorLog("SetStatusSkillSlot Error!", __FILE__, __LINE__);
        return;
    }
    FillSkillIcon(statusIcons[iSlot], kEntry, -1);
}

void RvUI_Window_DevilDetail::SetSkillSlots(DevilSkillEntryList kList)
{
    slotList = std::move(kList);
    const DevilSkillEntry kEmpty;
    // Slots beyond the end of the list are filled from a default entry, so nothing from a longer
    // earlier list remains.
    for (int i = 0; i < SLOTS; ++i)
        FillSkillIcon(slotIcons[i], i < static_cast<int>(slotList.size()) ? slotList[i] : kEmpty, -1);
}

void RvUI_Window_DevilDetail::SetSkillGrid(DevilSkillEntryList kList)
{
    gridList = std::move(kList);
    for (int i = 0; i < GRID; ++i) {
        KvUI_IconCtrl* pkIcon = gridIcons[i];
        if (!pkIcon)
            continue;
        // Unlike the slots, an unused grid icon is hidden. An entry with image id -1 still takes
        // its position, leaving a gap and not moving later entries up.
        pkIcon->Show(false);
        if (i < static_cast<int>(gridList.size()) && gridList[i].imageId != -1) {
            pkIcon->Show(true);
            FillSkillIcon(pkIcon, gridList[i], -1);
        }
    }
}

void RvUI_Window_DevilDetail::SetSkillList(DevilSkillEntryList kList)
{
    // The comparison must come before the list is moved in. An update of equal length keeps the
    // scroll position; a new length resets it to the top.
    if (scrollBar && kList.size() != skillList.size()) {
        const int32_t iCount = static_cast<int32_t>(kList.size());
        // The bar counts lines of two entries, four of which are visible. With 9 or 10 entries it
        // can move 1 step, with 11 it can move 2: (11 - 7) / 2.
        scrollBar->SetRange(GRange{0, iCount > 8 ? (iCount - 7) / 2 : 0}, 1);
        scrollBar->SetValue(0);
    }
    skillList = std::move(kList);
    RefreshSkillList();
}

void RvUI_Window_DevilDetail::RefreshSkillList()
{
    const int32_t iPosition = scrollBar ? scrollBar->GetValue() : 0;
    for (int j = 0; j < LIST_ROWS; ++j) {
        ListRow& kRow = listRows[j];
        if (!kRow.button)
            continue;
        kRow.button->Show(false);
        // Each scroll step skips one line, that is two entries: position 3 and row 5 give entry
        // 11. The 64-bit type keeps the doubling from overflowing.
        const int64_t e = 2 * static_cast<int64_t>(iPosition) + j;
        if (e < 0 || e >= static_cast<int64_t>(skillList.size()) || skillList[e].imageId == -1)
            continue;
        const DevilSkillEntry& kEntry = skillList[e];
        kRow.button->Show(true);
        // The icon's address must carry the entry's index and not the row's, or after scrolling
        // its events would name the wrong skill.
        if (kRow.icon)
            kRow.icon->GetGCD().m_iMainIndex = static_cast<int32_t>(e);
        FillSkillIcon(kRow.icon, kEntry, 2);
        // The clamp keeps the bar inside its frame, while the text shows the raw number. At 25
        // percent the width is 29.5, cut to 29.
        const int32_t iPercent = std::clamp(kEntry.percent, 0, 100);
        rvui_announce::SizeKeepPosition(kRow.bar, static_cast<int>(iPercent * 0.01 * DEVIL_LIST_BAR), 7);
        char acText[16];
        if (kEntry.percent == 100)
            snprintf(acText, sizeof(acText), "Master");
        else
            snprintf(acText, sizeof(acText), "%3d%%", kEntry.percent);
        if (kRow.percent)
            kRow.percent->SetText(GString::FromUtf8(acText).Units().c_str());
        if (kRow.shade)
            kRow.shade->Show(kEntry.percent != 100);
    }
}
