/*
 * Builds the controls of the window page once, in the constructor, and finds them again by
 * address. Each control is given a kind and a sub id when it is made, and FindControl maps that
 * pair back to the member holding it. The sub ids used in the constructor and the ranges searched
 * in FindControl therefore have to change together. The page has one fixed size, used both for its
 * placement and as its preferred size.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowOptionCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_OptionPageParts.h"

#include <gfc/GLabelCtrl.h>

KVUI_IMPLEMENT_CLASS(RvUI_WindowOptionCtrl, KvUI_TabContentsCtrl)

namespace {

constexpr uint32_t WINDOW_PAGE_NOTE_COLOR = 0xFFD3D554u;
constexpr uint32_t WINDOW_PAGE_DIVIDER = 0xFF808080u;

} // namespace

RvUI_WindowOptionCtrl::RvUI_WindowOptionCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace ro = rvui_option;
    namespace rd = rvui_detail;
    SetName("WindowPage");
    // Set by the frame call below. The option rows go into the inner layout, the button bar at the
    // end into this outer one.
    GBoxLayout* pkOuter = nullptr;
    GVBoxLayout* pkInner = ro::BuildOptionPageFrame(this, pkOuter);
    // The sub ids 3 to 6 here and 7 and 8 for loot do not overlap, so one radio button sub id
    // names one choice across both groups. The slider and the relocate button can both use 0
    // because their kinds differ.
    const int32_t aiTypeTexts[4] = {52137, 52138, 52139, 52140}, aiTypes[4] = {3, 4, 5, 6};
    ro::AddOptionChoiceRow4(shortcutType, pkInner, 52136, aiTypeTexts, iOwnerHandle, iPage, aiTypes);
    shortcutCount.Adopt(ro::AddOptionSliderRow(pkInner, 52141, u"01", u"10", iOwnerHandle, iPage, 0, 10));
    const int32_t aiLoot[2] = {7, 8};
    ro::AddOptionChoiceRow(loot, pkInner, 52142, 52143, 52144, iOwnerHandle, iPage, aiLoot);
    GLabelCtrl* pkNote = ro::AddOptionLabel(pkInner, 52145, 16);
    pkNote->Properties().SetColor(GFC_Control_Label_Color_Text_Default, WINDOW_PAGE_NOTE_COLOR);
    rd::AddGap(pkInner, 7, 7);
    ro::AddOptionLabel(pkInner, 52147, 0);
    rd::AddGap(pkInner, 7, 7);
    GHBoxLayout* pkRow = rd::AddRow(pkInner);
    rd::AddGap(pkRow, 12, 12);
    ro::AddOptionLabel(pkRow, 52146, 0);
    rd::AddGap(pkRow, 3, 3);
    KvUI_WindowCtrl::AddVerticalDividerToLayout(pkRow, WINDOW_PAGE_DIVIDER, 12, 3, -1);
    relocate.Adopt(new KvUI_ButtonCtrl(59, 17, false, 0, 0, 0, GFC_Control_StandardButton_Style));
    relocate->SetName("Relocate");
    relocate->SetText(ro::Text(52147));
    relocate->SetGCD(rd::PageGCD(iOwnerHandle, KvUI_ButtonCtrl::GCD_KIND, iPage, 0));
    rd::AddFixed(pkRow, relocate, 59, 17);
    KvUI_WindowCtrl::AddVerticalDividerToLayout(pkRow, WINDOW_PAGE_DIVIDER, 12, 3, -1);
    buttons.Adopt(ro::AddOptionButtonBar(pkOuter, iOwnerHandle, iPage));
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, ro::PAGE_WIDTH, ro::PAGE_HEIGHT);
}

RvUI_WindowOptionCtrl::RvUI_WindowOptionCtrl(const RvUI_WindowOptionCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    // This constructor is written by hand, so a control member added to the class must be added
    // here too, or it stays null in a copy.
    buttons = kOther.buttons;
    relocate = kOther.relocate;
    shortcutCount = kOther.shortcutCount;
    for (int i = 0; i < 2; ++i) {
        unused[i] = kOther.unused[i];
        loot[i] = kOther.loot[i];
    }
    for (int i = 0; i < 4; ++i)
        shortcutType[i] = kOther.shortcutType[i];
}

RvUI_WindowOptionCtrl::~RvUI_WindowOptionCtrl()
{
}

// Compares only kind and sub id, not the owner handle or page number, so the caller must already
// have chosen the right page. A radio button address with sub id 7, for example, matches none of
// the four shortcut types and is then found as the first loot choice.
GCtrl* RvUI_WindowOptionCtrl::FindControl(const GCD& kGCD) const
{
    const int32_t s = kGCD.m_iSubId;
    if (kGCD.m_iKind == KvUI_ButtonCtrl::GCD_KIND)
        return s == 0 ? relocate.Get() : nullptr;
    if (kGCD.m_iKind == KvUI_SliderCtrl::GCD_KIND)
        return s == 0 ? shortcutCount.Get() : nullptr;
    if (kGCD.m_iKind == KvUI_RadioButtonCtrl::GCD_KIND) {
        if (GCtrl* pkFound = rvui_option::FindChoice(shortcutType, 4, s))
            return pkFound;
        return rvui_option::FindChoice(loot, 2, s);
    }
    return nullptr;
}

// The size kind is ignored: every request gets the size the constructor placed the page with.
bool RvUI_WindowOptionCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {rvui_option::PAGE_WIDTH, rvui_option::PAGE_HEIGHT};
    return true;
}
