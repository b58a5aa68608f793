/*
 * Builds a page of command icons from fixed lists of picture and help ids, grouped into four
 * titled tables in one scrolling area above a row of buttons. The constructor does all the
 * building and keeps the tables, the button group and the scroll panel in one array. The getters
 * read that array by index, so the slot constants and the section numbers must stay in step.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CommandListCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventBuilders.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"

#include <vector>

KVUI_IMPLEMENT_CLASS(RvUI_CommandListCtrl, KvUI_TabContentsCtrl)

namespace {

struct CommandCell
{
    int32_t iImage;
    int32_t iHelp;
};

const char16_t* const COMMAND_TITLES[4] = {u"自分の行動", u"パートナーへの命令", u"コミュニケーション", u"エモート"};

// The ids are listed as pairs because the pictures have gaps, such as 60001 and 60009, and the
// help ids skip in step with them. An unknown section gives an empty list and so a table without
// icons.
std::vector<CommandCell> CommandCells(int iSection)
{
    switch (iSection) {
    case 0:
        return {{60000, 1}, {60002, 3}, {60003, 4}, {60004, 5}, {60005, 6}, {60006, 7}};
    case 1:
        return {{60007, 101}, {60008, 102}, {60010, 104}, {60011, 105}, {60013, 107}};
    case 2:
        return {{60015, 201}, {60016, 202}, {60017, 203}, {60018, 204}};
    case 3: {
        std::vector<CommandCell> kEmotes;
        // The emotes run without gaps: i = 0 gives picture 60019 with help 301, and i = 11 gives
        // 60030 with 312.
        for (int i = 0; i < 12; ++i)
            kEmotes.push_back({60019 + i, 301 + i});
        return kEmotes;
    }
    default:
        return {};
    }
}

void SetUpCommandIcon(KvUI_IconCtrl* pkIcon, const CommandCell& kCell)
{
    // A picture or help text that is not found is skipped, and the icon still becomes clickable,
    // draggable and selectable.
    if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(kCell.iImage)) {
        pkIcon->GetLayerSet().SetLayerImage(1, pkImage, 0);
    }
    if (KvUI_Held<GFormattedString> pkHelp = CreateGTMLText(KvUI_GFCManager::GetHelpMessageText(kCell.iHelp, 1))) {
        pkIcon->SetBalloonHelp(pkHelp);
    }
    SetFrameType(pkIcon->GetLayerSet(), 0, false);
    pkIcon->SetClickEnable(true);
    pkIcon->SetDragEnable(true);
    pkIcon->Selectable().SetSelectable(1);
    pkIcon->Invalidate();
}

} // namespace

RvUI_CommandListCtrl::RvUI_CommandListCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace rd = rvui_detail;
    SetName("Commands");
    KvUI_Held<GVBoxLayout> pkLayout = new GVBoxLayout(1, 0);
    SetLayout(pkLayout);
    rd::AddBlackLine(pkLayout);
    KvUI_ScrollPanelCtrl* pkPanel = nullptr;
    GCtrl* pkContent = rd::AddSectionArea(pkLayout, pkPanel);
    // Adopt takes over the one reference AddSectionArea left to the caller, so no release follows
    // here; the tables and the button group below are handled the same way.
    controls[SCROLL_PANEL].Adopt(pkPanel);
    for (int s = 0; s < SECTIONS; ++s) {
        KvUI_TableCtrl* pkTable =
            rd::AddSection(pkContent, COMMAND_TITLES[s], iOwnerHandle, iPage, s, -1, nullptr, nullptr);
        AddTable(pkTable);
        controls[s].Adopt(pkTable);
        const std::vector<CommandCell> kCells = CommandCells(s);
        for (size_t i = 0; i < kCells.size(); ++i) {
            // The lookup by i counts on each insert adding its cell at the end, so that cell i
            // belongs to entry i of the list.
            pkTable->InsertItem(-1, 0, true, true);
            if (KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkTable->GetCellByIndex(static_cast<int32_t>(i))))
                SetUpCommandIcon(pkIcon, kCells[i]);
        }
    }
    // The buttons are added after the scrolling area, which puts them below it. The fixed heights
    // come to 1 + 370 + 39 = 410 of the page's 411 pixels.
    controls[BUTTON_GROUP].Adopt(rd::AddCancelUseButtons(pkLayout, iOwnerHandle, iPage));
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, rd::PAGE_WIDTH, rd::PAGE_HEIGHT);
}

RvUI_CommandListCtrl::RvUI_CommandListCtrl(const RvUI_CommandListCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    // The references are copied, so both pages point at the same control objects; no tables are
    // built here.
    controls = kOther.controls;
}

RvUI_CommandListCtrl::~RvUI_CommandListCtrl()
{
}

GCtrl* RvUI_CommandListCtrl::GetControl(int iIndex) const
{
    // The array stores GObject references, and the unchecked cast is valid because the constructor
    // puts only controls into it. An index of -1 or 6 gives null.
    return iIndex >= 0 && iIndex < CONTROL_COUNT ? static_cast<GCtrl*>(controls[iIndex].Get()) : nullptr;
}

KvUI_TableCtrl* RvUI_CommandListCtrl::GetTable(int32_t iSection) const
{
    // Slots 4 and 5 are valid for GetControl but hold the buttons and the panel, so the range is
    // narrowed to the sections first.
    return iSection >= 0 && iSection < SECTIONS ? KvUI_Cast<KvUI_TableCtrl>(GetControl(iSection)) : nullptr;
}

KvUI_ScrollPanelCtrl* RvUI_CommandListCtrl::GetScrollPanel() const
{
    return KvUI_Cast<KvUI_ScrollPanelCtrl>(GetControl(SCROLL_PANEL));
}

// The size is the same for each size kind and does not depend on the icons, since longer content
// scrolls inside the page.
bool RvUI_CommandListCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{rvui_detail::PAGE_WIDTH, rvui_detail::PAGE_HEIGHT};
    return true;
}
