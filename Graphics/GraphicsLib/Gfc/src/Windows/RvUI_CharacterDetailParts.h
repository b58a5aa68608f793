#pragma once
// What the character detail window's pages and cells share: the page size, addresses that carry the page
// number, the black lines and the bottom button row every page ends with, captions, fonts and the lookups of
// the window's address rules (a button of a group, an icon cell of a table).

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"

#include <gfc/GCtrl.h>
#include <gfc/GLabelCtrl.h>
#include <gfc/GLayout.h>

#include <cstdint>
#include <initializer_list>

class GFormCtrl;
class KvUI_ButtonGroupCtrl;
class KvUI_ScrollPanelCtrl;
class KvUI_TableCtrl;

namespace rvui_detail {

constexpr int PAGE_WIDTH = 370;
constexpr int PAGE_HEIGHT = 411;
constexpr uint32_t BLACK_LINE = 0xFF000000u;
constexpr const char* SOURCE_FILE = "Graphics/GraphicsLib/Gfc/src/RvUI_Window_CharacterDetail";

// The address of a page's control: the window's handle, the kind, the page number as main index and a sub-id.
GCD PageGCD(int32_t iHandle, int32_t iKind, int32_t iPage, int32_t iSubId = 0);
// The page number an address names (-1 for the window itself).
inline int32_t PageOf(const GCD& kGCD)
{
    return kGCD.m_iReserved1;
}
// The item index an address names (a button of a group, a cell of a table).
inline int32_t ItemOf(const GCD& kGCD)
{
    return kGCD.m_iMainIndex;
}

// A one-pixel black line across the layout.
void AddBlackLine(GBoxLayout* pkLayout);
// A fixed gap of w x h, and one that stretches.
void AddGap(GBoxLayout* pkLayout, int iWidth, int iHeight);
void AddStretch(GBoxLayout* pkLayout);
// A new row (or column) appended to the layout; the layout holds it.
GHBoxLayout* AddRow(GBoxLayout* pkLayout);
GVBoxLayout* AddColumn(GBoxLayout* pkLayout);
// A control appended with a fixed width and height (-1: its own); the layout holds it, the caller keeps its own
// reference.
void AddFixed(GBoxLayout* pkLayout, GCtrl* pkControl, int iWidth, int iHeight, uint32_t uiItemFlags = 0);
// A toolkit label of the standard label style that nobody addresses, appended at a fixed width (-1: its own).
GLabelCtrl* AddCaption(GBoxLayout* pkLayout, const char16_t* pcText, int iWidth, uint32_t uiLabelFlags = 7);
GLabelCtrl* MakeCaption(const char16_t* pcText, uint32_t uiLabelFlags = 7);
// The label's text font from the theme font (KvUI_Theme_Font_...).
void SetLabelFont(GCtrl* pkLabel, uint16_t usThemeFont);
// The bottom of a page: a stretching gap, the 370 x 19 button group (kind 7, the page number, sub-id 0) with the
// captions (each asked for at 59 x 17), a 19-pixel gap and a black line (none without bLine: the page places it
// with PlaceBottomLine). The group is returned with one reference for the caller.
KvUI_ButtonGroupCtrl* AddBottomButtons(GBoxLayout* pkLayout, int32_t iHandle, int32_t iPage,
                                       std::initializer_list<const char16_t*> kCaptions, bool bStretch = true,
                                       bool bLine = true);
// The bottom buttons キャンセル and 使用 of a page whose entries are used, 使用 with the option 1.
KvUI_ButtonGroupCtrl* AddCancelUseButtons(GBoxLayout* pkLayout, int32_t iHandle, int32_t iPage);
// The black line on the page's last row, for a page whose content runs past it (the line keeps to the page).
void PlaceBottomLine(GCtrl* pkPage);
// The button group for kind 7, its button of the item index for kind 8, else null.
GCtrl* ResolveButtonGroup(KvUI_ButtonGroupCtrl* pkGroup, const GCD& kGCD);
// The table's cell of the item index when it is an icon, else null.
GCtrl* IconCellOf(KvUI_TableCtrl* pkTable, int32_t iIndex);
// Kind 4: the table; kind 5: its icon cell of the item index; else null.
GCtrl* ResolveIconTable(KvUI_TableCtrl* pkTable, const GCD& kGCD);
// A cell address into a table of grouped cells: an icon cell itself, a grouped cell (Grouped) whole for part
// index -1 or its part; anything else is logged as "FindGroupedCtrl Error" with the line and gives null.
GCtrl* ResolveGroupedCell(KvUI_TableCtrl* pkTable, const GCD& kGCD, int iLine);

// The scrolling area of the icon-list pages under the page's black line: a 370 x 370 row of a 359-wide column
// holding the scroll panel and the scroll bar beside it. The panel scrolls by 37 pixels; the content control
// (its vertical layout takes the sections) is returned. The panel comes back with one reference for the caller.
GCtrl* AddSectionArea(GBoxLayout* pkLayout, KvUI_ScrollPanelCtrl*& rpkPanel);
// One titled section appended to the area's content: a form of a 37-pixel caption row and a table row (row
// setting 3, 9 columns, iTableWidth wide or its own), the table addressed as (kind 4, the page, sub-id = the
// section). The table comes back with one reference for the caller; the form and the table row are given out.
KvUI_TableCtrl* AddSection(GCtrl* pkContent, const char16_t* pcTitle, int32_t iHandle, int32_t iPage, int32_t iSection,
                           int iTableWidth, GFormCtrl** ppkForm, GHBoxLayout** ppkTableRow);

// UTF-8 to the UTF-16 of a label, cut at the units.
void SetLabelUtf8(GLabelCtrl* pkLabel, const char* pcText, size_t uiUnits);

} // namespace rvui_detail
