/*
 * Builds one drop-down list from three tables indexed by group: the entry counts, the text ids and
 * the cell of the icon atlas. BuildContents lays out the rows and leaves this window as owner of
 * their buttons; SetOwnerMenu then redirects the buttons to the bar, so it has an effect on them
 * only once the rows exist. Opening needs the bar too, because OnRestore works out the list's
 * place from the bar's rectangle and refuses without it. The setters at the end work on rows
 * already built and ignore an index without a button or label.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_SubMenu.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewMenu.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Text.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

#include <gfc/GLabelCtrl.h>

#include <algorithm>
#include <string>

KVUI_IMPLEMENT_CLASS(RvUI_Window_SubMenu, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_SubMenu);

using rvui_dialog::Place;

namespace {

// Each row is a 32-pixel icon plus one pixel of gap, and the first row starts 22 pixels down,
// below the 18-pixel title strip.
constexpr int SUBMENU_ROW = 33;
constexpr int SUBMENU_TOP = 22;
constexpr int SUBMENU_ICON = 32;
constexpr int SUBMENU_TITLE_WIDTH = 115;
constexpr int SUBMENU_TITLE_HEIGHT = 18;
constexpr size_t SUBMENU_TEXT_UNITS = 97; // 96 characters and the terminator
constexpr uint32_t SUBMENU_LABEL_FLAGS = 23;
constexpr int SUBMENU_LABEL_X = 42;
// The label ends at the window's edge; its 14-pixel font has 7-pixel columns, and its 32 pixels hold two lines.
constexpr int SUBMENU_LABEL_WIDTH = RvUI_Window_SubMenu::WIDTH - SUBMENU_LABEL_X;
constexpr int SUBMENU_COLUMN = 7;
constexpr int SUBMENU_LABEL_LINES = 2;
constexpr uint32_t SUBMENU_TINT_NORMAL = 0x00000000u;
constexpr uint32_t SUBMENU_TINT_ACTIVE = 0x33FF6600u;

// Each count has to equal the number of ids filled in for the same group below. The unused places
// of a row there are 0, and EntryTextId relies on the count to keep out of them.
constexpr int SUBMENU_COUNTS[RvUI_Window_SubMenu::GROUPS] = {4, 4, 4, 1, 7, 5, 1, 1};
// The column is the entry index, not the last digit of the id: group 5 skips 51052, so its entry 2
// is 51053 and its entry 4 is 51055.
constexpr int32_t SUBMENU_TEXTS[RvUI_Window_SubMenu::GROUPS][RvUI_Window_SubMenu::MAX_ENTRIES] = {
    {51000, 51001, 51002, 51003},
    {51010, 51011, 51012, 51013},
    {51020, 51021, 51022, 51023},
    {51030},
    {51040, 51041, 51042, 51043, 51044, 51045, 51046},
    {51050, 51051, 51053, 51054, 51055},
    {51060},
    {51070},
};
constexpr int32_t SUBMENU_ALT_ENTRY_1 = 51100;
constexpr int32_t SUBMENU_ALT_ENTRY_4 = 51101;

// Sets the text and then fits the label's width to it. The label must already be placed, since its
// current height is read back and kept. A missing text shows as an empty label.
void SubMenuLabelText(GLabelCtrl* pkLabel, int32_t iTextId)
{
    const char* pcText = KvUI_GFCManager::GetGFCMessageTextUtf8(iTextId);
    const GString kText = KvUI_Utf8ToBoundedText(pcText ? pcText : "", SUBMENU_TEXT_UNITS);
    pkLabel->SetText(kText.GetBuffer() ? kText.GetBuffer() : u"");
    // A text too long for one line wraps at the label's width: the label is made as wide as the longest of the
    // text's evenly broken lines, so that the wrap leaves no last character alone on the second line.
    int iWidth = SUBMENU_LABEL_WIDTH;
    // The evenly broken copy is only measured; the label itself keeps the unbroken text and does
    // its own wrapping. The limit is (139 - 42) / 7 = 13 columns a line.
    const std::u16string kLines =
        rvui_dialog::WrapEvenly(kText, SUBMENU_LABEL_WIDTH / SUBMENU_COLUMN, SUBMENU_LABEL_LINES).Units();
    if (kLines.find(u'\n') != std::u16string::npos) {
        int iColumns = 0;
        // The bound includes the size itself, so the last line, which has no line break after it,
        // is measured as well. There the end is clamped to the size and the next start lies one
        // past it, which ends the loop.
        for (size_t uiAt = 0; uiAt <= kLines.size();) {
            const size_t uiEnd = std::min(kLines.find(u'\n', uiAt), kLines.size());
            iColumns = std::max(iColumns, CountDisplayColumns(kLines.substr(uiAt, uiEnd - uiAt).c_str()));
            uiAt = uiEnd + 1;
        }
        // Lines of 9 and 10 columns give a label 70 pixels wide; the width never exceeds the 97
        // pixels up to the window's edge.
        iWidth = std::min(iWidth, iColumns * SUBMENU_COLUMN);
    }
    pkLabel->SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, pkLabel->GetHeight());
}

} // namespace

// A group outside the table counts as empty, so BuildContents makes no rows for it and EntryTextId
// never indexes the table with it.
int RvUI_Window_SubMenu::EntryCount(int32_t iGroup)
{
    return iGroup >= 0 && iGroup < GROUPS ? SUBMENU_COUNTS[iGroup] : 0;
}

// The entry is checked against the group's own count, not MAX_ENTRIES: entry 1 of group 3, which
// has a single entry, gives 0.
int32_t RvUI_Window_SubMenu::EntryTextId(int32_t iGroup, int32_t iEntry)
{
    return iEntry >= 0 && iEntry < EntryCount(iGroup) ? SUBMENU_TEXTS[iGroup][iEntry] : 0;
}

// Entry 2 gives row 3 in the other groups but row 4 in group 5, whose entries 0 to 4 use rows 1,
// 2, 4, 5 and 6.
int32_t RvUI_Window_SubMenu::EntryIconRow(int32_t iGroup, int32_t iEntry)
{
    // Group 5 has no entry of atlas row 3 (its text 51052 is not used either).
    return iGroup == 5 && iEntry >= 2 ? iEntry + 2 : iEntry + 1;
}

RvUI_Window_SubMenu::RvUI_Window_SubMenu(int32_t iGroup) : KvUI_WindowCtrl(), group(iGroup)
{
    SetName(("SubMenu" + std::to_string(iGroup)).c_str());
}

// The copy refers to the same row controls as the original, and takes the bar as a plain pointer.
RvUI_Window_SubMenu::RvUI_Window_SubMenu(const RvUI_Window_SubMenu& kOther)
    : KvUI_WindowCtrl(kOther), group(kOther.group), ownerMenu(kOther.ownerMenu)
{
    for (int i = 0; i < MAX_ENTRIES; ++i)
        entries[i] = kOther.entries[i];
}

RvUI_Window_SubMenu::~RvUI_Window_SubMenu()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
    for (SubMenuEntry& kEntry : entries)
        kEntry = SubMenuEntry();
}

// The size is set first because the close button and the label widths are derived from GetWidth().
// The height follows the entry count: 7 entries give 33 * 7 + 26 = 257 pixels, one entry gives 59.
void RvUI_Window_SubMenu::BuildContents(int iArgument)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    const int n = EntryCount(group);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, SUBMENU_ROW * n + 26);
    rvui_dialog::SetThemeStyle(this, GFC_Control_Theme_GFC_Control_Window_Style_02);
    SetFrameImages(2);
    AddCloseButton(GetWidth() - 14, 2, iHandle);

    GImageCtrl* pkTitle = rvui_dialog::MakePaletteImage(IMAGE_TITLES, 0);
    // The strips of all groups are stacked in one image; the negative origin moves the wanted one
    // into view, 90 pixels up for group 5.
    pkTitle->SetImageOrigin(GPoint{0, -SUBMENU_TITLE_HEIGHT * group});
    pkTitle->SetCtrlFlags((pkTitle->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT,
                          pkTitle->GetFlagWord2());
    Place(this, pkTitle, "Title", 0, 0, SUBMENU_TITLE_WIDTH, SUBMENU_TITLE_HEIGHT);

    for (int i = 0; i < n; ++i) {
        const int y = SUBMENU_ROW * i + SUBMENU_TOP;
        const std::string kIndex = std::to_string(i);
        SubMenuEntry& kEntry = entries[i];
        GImageCtrl* pkIcon = rvui_dialog::MakePaletteImage(IMAGE_ICONS, 0);
        // The atlas has one column per group and one row per icon: entry 2 of group 5 is drawn
        // from origin (-160, -128).
        pkIcon->SetImageOrigin(GPoint{-SUBMENU_ICON * group, -SUBMENU_ICON * EntryIconRow(group, i)});
        kEntry.icon = Place(this, pkIcon, ("Icon" + kIndex).c_str(), 5, y, SUBMENU_ICON, SUBMENU_ICON);

        GLabelCtrl* pkLabel = new GLabelCtrl(0x1100, GRect(), 0, 0, GFC_Control_StandardLabel_Style);
        pkLabel->Init(u"", SUBMENU_LABEL_FLAGS);
        pkLabel->Properties().SetColor(GFC_Control_Label_Color_Text_Default, TEXT_ON);
        kEntry.label = Place(this, pkLabel, ("Label" + kIndex).c_str(), SUBMENU_LABEL_X, y,
                             GetWidth() - SUBMENU_LABEL_X, SUBMENU_ICON);
        // This comes after Place, which gives the label the height that the fitting keeps.
        SubMenuLabelText(pkLabel, EntryTextId(group, i));

        // The button spans the icon and most of the label, from x 5 to 134, so a click on either
        // of them counts for the entry.
        KvUI_ImgButtonCtrl* pkButton = new KvUI_ImgButtonCtrl(this, 129, SUBMENU_ICON, true, false, SUBMENU_TINT_NORMAL,
                                                              SUBMENU_TINT_ACTIVE, SUBMENU_TINT_ACTIVE, false, false);
        // The entry index goes first and the group second, so the one bar that owns the buttons of
        // several lists can tell them apart.
        pkButton->SetMessageParams(i, group);
        kEntry.button = Place(this, pkButton, ("Entry" + kIndex).c_str(), 5, y, 129, SUBMENU_ICON);
    }
    KvUI_WindowCtrl::BuildContents(iArgument);
}

// Passing null gives the buttons back to this window. The bar is held as a plain pointer that
// OnRestore dereferences, so it has to be cleared here before the bar goes away.
void RvUI_Window_SubMenu::SetOwnerMenu(RvUI_Window_NewMenu* pkMenu)
{
    ownerMenu = pkMenu;
    for (SubMenuEntry& kEntry : entries)
        if (kEntry.button)
            kEntry.button->SetOwnerWindow(pkMenu ? static_cast<GCtrl*>(pkMenu) : this);
}

bool RvUI_Window_SubMenu::OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam)
{
    if (!ownerMenu)
        return false;
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    const GRect& kBar = ownerMenu->GetRect();
    // The list lines up with its group's slot on the bar and is pushed left if it would cross the
    // right edge: on a screen 1024 wide x is at most 885.
    int x = kBar.left + RvUI_Window_NewMenu::SLOT_STEP * group + 6;
    if (x >= iScreenWidth - GetWidth())
        x = iScreenWidth - GetWidth();
    // The bar's top is compared with the top it would have if centred. With a screen height of 768
    // and a bar 40 high that is 364: a bar at 100 opens the list at 140, a bar at 700 opens the
    // 257-pixel list at 443.
    const int y = (iScreenHeight - ownerMenu->GetHeight()) / 2 > kBar.top ? kBar.top + ownerMenu->GetHeight()
                                                                          : kBar.top - GetHeight();
    MoveTo(x, y);
    return KvUI_WindowCtrl::OnRestore(pvCreationArg, pkParam);
}

// The selected marks are removed here so that the list does not reopen with an entry still marked.
bool RvUI_Window_SubMenu::Close(const WindowStateParam* pkParam)
{
    for (SubMenuEntry& kEntry : entries)
        if (kEntry.button)
            kEntry.button->SetSelected(false);
    return KvUI_WindowCtrl::Close(pkParam);
}

// The message goes to the button itself, which holds the entry and group set in BuildContents; the
// zero parameters carry nothing. An index past the group's count has no button and is ignored.
void RvUI_Window_SubMenu::ExecuteEntry(int32_t iEntry)
{
    if (iEntry < 0 || iEntry >= MAX_ENTRIES || !entries[iEntry].button)
        return;
    GMessage kMessage;
    kMessage.id = KVUI_MID_IMGBTN_EXECUTE;
    kMessage.param[0] = 0;
    kMessage.param[1] = 0;
    entries[iEntry].button->SendMessage(kMessage);
}

// Only entries 1 and 4 of group 5 have a second text. iGroup is taken as given, so it has to be
// the group of this window.
void RvUI_Window_SubMenu::SetEntryAltText(int32_t iGroup, int32_t iEntry, bool bAlternative)
{
    if (iGroup != 5 || (iEntry != 1 && iEntry != 4) || !entries[iEntry].label)
        return;
    const int32_t iAlternative = iEntry == 1 ? SUBMENU_ALT_ENTRY_1 : SUBMENU_ALT_ENTRY_4;
    // Both directions go through the fitting again, because the two texts may need different label
    // widths. Switching back restores 51051 or 51055.
    SubMenuLabelText(entries[iEntry].label, bAlternative ? iAlternative : EntryTextId(iGroup, iEntry));
}

// The label is a separate control that does not follow the button's state, so its colour is
// changed along with it and a redraw is requested.
void RvUI_Window_SubMenu::SetEntryEnabled(int32_t iEntry, bool bOn)
{
    if (iEntry < 0 || iEntry >= MAX_ENTRIES || !entries[iEntry].button)
        return;
    entries[iEntry].button->SetEnable(bOn, true);
    if (entries[iEntry].label) {
        entries[iEntry].label->Properties().SetColor(GFC_Control_Label_Color_Text_Default, bOn ? TEXT_ON : TEXT_OFF);
        entries[iEntry].label->Invalidate();
    }
}
