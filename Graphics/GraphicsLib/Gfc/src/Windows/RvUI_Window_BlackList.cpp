/*
 * Shows a list of names through a fixed set of row controls that are refilled as the list scrolls.
 * A block list event reaches ApplyEvent, which passes its names to SetList; that stores them,
 * updates the count and the scroll range and calls RefreshRows. Moving the scroll grip sends a
 * message to HandleMessage, which calls RefreshRows again. The names are kept apart from the
 * controls, so BuildContents can drop and recreate all controls and then fill them from the stored
 * names.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_BlackList.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GBitmap.h>
#include <gfc/GLayout.h>
#include <gfc/GString.h>

#include <algorithm>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_BlackList, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_BlackList);

using rvui_dialog::Place;

namespace black_list_window {

// The registration runs as the initialiser of this constant, during static initialisation, so no
// other code has to call it.
const bool g_bBlackListOperations = [] {
    RvUI_WindowOperations kOperations;
    kOperations.pfnApplyEvent = &RvUI_Window_BlackList::ApplyEvent;
    return RvUI_InterfaceManager::RegisterWindowOperations(RvUI_Window_BlackList::WINDOW_ID, kOperations);
}();

// Top to bottom under the title row: the header, the info line, the column header, the list and the button bar.
constexpr int TITLE_HEIGHT = 19;
constexpr int HEADER_HEIGHT = 83;
// Each section starts where the one above ends, so a changed height moves everything below it: the
// info line is at 102, the column header at 130 and the list at 148.
constexpr int INFO_Y = TITLE_HEIGHT + HEADER_HEIGHT;
constexpr int INFO_HEIGHT = 28;
constexpr int COLUMN_Y = INFO_Y + INFO_HEIGHT;
constexpr int COLUMN_HEIGHT = 18;
constexpr int LIST_Y = COLUMN_Y + COLUMN_HEIGHT;
constexpr int ROW_WIDTH = 359;
constexpr int ROW_HEIGHT = 15;
constexpr int LIST_HEIGHT = ROW_HEIGHT * RvUI_Window_BlackList::ROWS;
constexpr int BAR_Y = LIST_Y + LIST_HEIGHT;
// The bar gets the height that the sections above leave over. More or taller rows shrink it, and
// the assertion below stops the build once it is lower than a button's 17 pixels.
constexpr int BAR_HEIGHT = RvUI_Window_BlackList::HEIGHT - BAR_Y;
static_assert(BAR_HEIGHT >= 17, "the buttons fit the bar");

int ButtonWidth(int32_t iTextId)
{
    const char16_t* pcText = KvUI_GFCManager::GetGFCMessageText(iTextId);
    // Seven pixels for each display column plus 14 for the margins: a text of 6 columns gives 56.
    // A missing text counts as empty and gives 14.
    return CountDisplayColumns(pcText ? pcText : u"") * 7 + 14;
}

GLabelCtrl* MakeListLabel(const char16_t* pcText)
{
    KvUI_LabelCtrl* pkLabel = new KvUI_LabelCtrl(pcText ? pcText : u"", 7);
    rvui_dialog::SetThemeStyle(pkLabel, GFC_Control_StandardLabel_Style);
    return pkLabel;
}

KvUI_IconCtrl* MakeMarker(int32_t iImageId)
{
    KvUI_IconCtrl* pkIcon = new KvUI_IconCtrl(0, true, -1);
    pkIcon->SetFrameType(4);
    // Id 0 means no image; the marker then keeps only its frame, as in the column header.
    if (KvUI_Held<GBitmap> pkBitmap = iImageId ? KvUI_GFCManager::GetImageFromPaletteById(iImageId) : nullptr) {
        pkIcon->SetLayerBitmap(1, pkBitmap);
    }
    return pkIcon;
}

} // namespace black_list_window

RvUI_Window_BlackList::RvUI_Window_BlackList() : KvUI_WindowCtrl({.titleBar = 1})
{
    SetName("BlackList");
}

// Only the names are copied. The copy has no rows, buttons or scroll bar until its own
// BuildContents runs, which then shows the copied names.
RvUI_Window_BlackList::RvUI_Window_BlackList(const RvUI_Window_BlackList& kOther)
    : KvUI_WindowCtrl(kOther), names(kOther.names)
{
}

RvUI_Window_BlackList::~RvUI_Window_BlackList()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    names.clear();
}

// Drops the references from an earlier build, so that BuildContents can run again without holding
// on to old controls. A row's label goes before the entry that contains it.
void RvUI_Window_BlackList::ReleaseControls()
{
    for (int i = ROWS - 1; i >= 0; --i) {
        rows[i].label.Reset();
        rows[i].entry.Reset();
    }
    for (GRef<KvUI_ButtonCtrl>& pkButton : buttons)
        pkButton.Reset();
    scrollBar.Reset();
    countText.Reset();
}

void RvUI_Window_BlackList::BuildContents(int iArgument)
{
    namespace w = black_list_window;
    ReleaseControls();
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    if (KvUI_Held<GBitmap> pkMinimize = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZE)) {
        SetMinimizeIcon(pkMinimize);
    }
    if (GBoxLayout* pkMain = GetMainLayout()) {
        BuildTitleRow(pkMain, iHandle, true, true, false);
        rvui_dialog::Stretch(pkMain);
    }
    rvui_expert::NoHits(Place(this, rvui_dialog::MakePaletteImage(IMAGE_HEADER, 16), "Header", 0, w::TITLE_HEIGHT,
                              WIDTH, w::HEADER_HEIGHT));

    GImageCtrl* pkInfo =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_INFO, 16), "Info", 0, w::INFO_Y, WIDTH, w::INFO_HEIGHT);
    rvui_expert::NoHits(Place(pkInfo, w::MakeMarker(IMAGE_MINIMIZE), "Icon", 8, 2, 24, 24));
    rvui_expert::NoHits(
        Place(pkInfo, w::MakeListLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_INFO)), "Text", 40, 6, 220, 16));
    // This text stands only until the SetList call at the end of this method writes the real
    // count.
    countText = Place(pkInfo, rvui_expert::MakeFontText(6, 0, "0/100"), "Count", WIDTH - 76, 8, 64, 12);

    GImageCtrl* pkColumn =
        Place(this, rvui_dialog::MakePaletteImage(0, 0), "Column", 0, w::COLUMN_Y, WIDTH, w::COLUMN_HEIGHT);
    rvui_expert::NoHits(Place(pkColumn, w::MakeMarker(0), "Icon", 8, 1, 16, 16));
    rvui_expert::NoHits(
        Place(pkColumn, w::MakeListLabel(KvUI_GFCManager::GetGFCMessageText(TEXT_COLUMN)), "Text", 30, 1, 200, 16));

    GImageCtrl* pkList = Place(this, rvui_dialog::MakePaletteImage(0, 0), "List", 0, w::LIST_Y, WIDTH, w::LIST_HEIGHT);
    for (int i = 0; i < ROWS; ++i) {
        KvUI_ListBase* pkEntry = new KvUI_ListBase(this, nullptr, true, 0, 0x4CFF6600u, 0x33FF6600u);
        // The row number is a first value; RefreshRows replaces it with the index of the name
        // shown in the row.
        pkEntry->SetUserData(i, -1);
        rows[i].entry = Place(pkList, pkEntry, ("Row" + std::to_string(i)).c_str(), 0, w::ROW_HEIGHT * i, w::ROW_WIDTH,
                              w::ROW_HEIGHT);
        rows[i].label = Place(pkEntry, w::MakeListLabel(u""), "Name", 12, 0, w::ROW_WIDTH - 12, w::ROW_HEIGHT);
        // The label covers nearly the whole row, so it must not take hits, or clicks would land on
        // it and not on the entry that can be selected.
        rvui_expert::NoHits(rows[i].label);
    }
    GScrollCtrl* pkBar = new GScrollCtrl(GRange{0, 0}, 0, GFC_CF_FOCUSABLE, GFC_Control_StandardScroll_Style, 0);
    // Links the grip's movement to this window under the id that HandleMessage answers with
    // RefreshRows.
    pkBar->AddMessageLink(GFC_Control_Range_Message_OnGripPos, static_cast<GCtrl*>(this), MID_BLACKLISTLIST_SCROLL, 0);
    scrollBar = Place(pkList, pkBar, "Scroll", w::ROW_WIDTH, 0, WIDTH - w::ROW_WIDTH, w::LIST_HEIGHT);

    GImageCtrl* pkBottom =
        Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM, 16), "ButtonBar", 0, w::BAR_Y, WIDTH, w::BAR_HEIGHT);
    static const char* const BUTTON_NAMES[BUTTONS] = {"Add", "Remove", "Close"};
    int iX = 0;
    for (int i = 0; i < BUTTONS; ++i) {
        // Each button has a divider one pixel wide in front and 4 pixels of space on either side.
        // With a first button 56 wide, the button is at 4 and the next divider at 64.
        Place(pkBottom, rvui_dialog::MakeFilledBox(0xFF808080u, 768), nullptr, iX, 3, 1, 12);
        iX += 4;
        const int iWidth = w::ButtonWidth(TEXT_BUTTONS[i]);
        KvUI_ButtonCtrl* pkButton = new KvUI_ButtonCtrl(iWidth, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style);
        rvui_dialog::SetThemeStyle(pkButton, GFC_Control_Theme_GFC_Control_CommonButton_00);
        rvui_dialog::SetThemeFont(pkButton, GFC_Control_Button_Font_Text, GFC_Control_Theme_KvUI_Theme_Font_14pt);
        pkButton->SetText(KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTONS[i]));
        pkButton->SetGCD(GCD(iHandle, KvUI_ButtonCtrl::GCD_KIND, 0, i));
        buttons[i] = Place(pkBottom, pkButton, BUTTON_NAMES[i], iX, 1, iWidth, 17);
        iX += iWidth + 4;
    }

    KvUI_WindowCtrl::BuildContents(iArgument);
    // Runs last because it writes to the rows, the count and the scroll bar created above. It puts
    // the names from before a rebuild back on screen.
    SetList(std::vector<std::u16string>(names));
}

void RvUI_Window_BlackList::SetList(const std::vector<std::u16string>& kNames)
{
    // A list that is too long is ignored as a whole: the previous names, count and rows stay.
    if (kNames.size() > MAX_NAMES)
        return;
    if (&kNames != &names)
        names = kNames;
    const std::string kCount = std::to_string(names.size()) + "/100";
    if (countText)
        countText->SetText(GString::FromUtf8(kCount.c_str()).GetBuffer());
    // The upper value is the number of names that do not fit in the rows. It is negative when
    // there are fewer names than rows; RefreshRows treats a negative position as 0. The range is
    // set before the refresh, which reads the bar's position.
    if (scrollBar)
        scrollBar->SetRange(GRange{0, static_cast<int32_t>(names.size()) - ROWS}, scrollBar->GetPageSize());
    RefreshRows();
}

void RvUI_Window_BlackList::RefreshRows()
{
    // All rows are hidden and get the plain colour back first, and the loop below shows only those
    // with a name. After a list has become shorter, no row keeps showing an old name.
    for (Row& kRow : rows) {
        rvui_announce::ShowControl(kRow.entry, false);
        if (KvUI_LabelCtrl* pkLabel = dynamic_cast<KvUI_LabelCtrl*>(kRow.label.Get()))
            pkLabel->SetTextColor(COLOR_ROW);
    }
    const int32_t iFirst = scrollBar ? std::max(0, scrollBar->GetValue()) : 0;
    for (int i = 0; i < ROWS; ++i) {
        // With the bar at 5, row 2 shows the name at index 7.
        const size_t stIndex = static_cast<size_t>(iFirst) + static_cast<size_t>(i);
        // The index only grows with the row, so the remaining rows have no name either and stay
        // hidden.
        if (stIndex >= names.size())
            break;
        Row& kRow = rows[i];
        rvui_announce::ShowControl(kRow.entry, true);
        // Stores the index into names and not the row number, so the entry still identifies its
        // name after scrolling.
        if (kRow.entry)
            kRow.entry->SetUserData(static_cast<int32_t>(stIndex), -1);
        if (kRow.label)
            kRow.label->SetText(names[stIndex].c_str());
    }
}

bool RvUI_Window_BlackList::HandleMessage(const GMessage& kMessage)
{
    if (kMessage.id == KVUI_MID_LISTBASE_SELECT) {
        rvui_dialog::SelectClickedRow(rows, [](Row& kRow) { return kRow.entry; });
    } else if (kMessage.id == MID_BLACKLISTLIST_SCROLL) {
        RefreshRows();
    }
    // Both messages handled above also go on to the base class, whose result is returned.
    return KvUI_WindowCtrl::HandleMessage(kMessage);
}

// A window or event of another type, or a null event, gives false and changes nothing. True means
// that the types matched, not that the names were taken, since SetList refuses a list above
// MAX_NAMES without reporting it.
bool RvUI_Window_BlackList::ApplyEvent(GCtrl* pkWindow, KvUI_UIEvent* pkEvent)
{
    RvUI_Window_BlackList* pkList = KvUI_Cast<RvUI_Window_BlackList>(pkWindow);
    const auto* pkNames = dynamic_cast<const RvUI_BlockListEvent*>(pkEvent);
    if (!pkList || !pkNames)
        return false;
    pkList->SetList(pkNames->names);
    return true;
}
