/*
 * Lays out an option page from the shared option parts: a slider row, two choice lists side by
 * side and a button bar. The controls are built with addresses, and FindControl leads from an
 * address's kind and sub id back to the control, so the numbers used in the constructor and the
 * lookups in FindControl have to agree.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ScreenOptionCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_OptionPageParts.h"

KVUI_IMPLEMENT_CLASS(RvUI_ScreenOptionCtrl, KvUI_TabContentsCtrl)

RvUI_ScreenOptionCtrl::RvUI_ScreenOptionCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace ro = rvui_option;
    SetName("ScreenPage");
    GBoxLayout* pkOuter = nullptr;
    GVBoxLayout* pkInner = ro::BuildOptionPageFrame(this, pkOuter);
    gamma.Adopt(ro::AddOptionSliderRow(pkInner, 52106, ro::Text(52107).GetBuffer(), ro::Text(52108).GetBuffer(),
                                       iOwnerHandle, iPage, 0, 0));
    GHBoxLayout* pkChoices = rvui_detail::AddRow(pkInner);
    // The two lists get numbers that do not overlap, 0 and 1 here and 2 and 3 for blur, because
    // FindControl searches both lists with the same sub id.
    const int32_t aiQuake[2] = {0, 1};
    ro::AddOptionChoiceList(quake, pkChoices, 52109, 52110, 52111, iOwnerHandle, iPage, aiQuake);
    rvui_detail::AddGap(pkChoices, 30, 30);
    const int32_t aiBlur[2] = {2, 3};
    ro::AddOptionChoiceList(blur, pkChoices, 52112, 52110, 52111, iOwnerHandle, iPage, aiBlur);
    buttons.Adopt(ro::AddOptionButtonBar(pkOuter, iOwnerHandle, iPage));
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, ro::PAGE_WIDTH, ro::PAGE_HEIGHT);
}

// The references are copied by hand after the base part, so a member added to the class has to be
// added here too.
RvUI_ScreenOptionCtrl::RvUI_ScreenOptionCtrl(const RvUI_ScreenOptionCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    buttons = kOther.buttons;
    gamma = kOther.gamma;
    for (int i = 0; i < 2; ++i) {
        quake[i] = kOther.quake[i];
        blur[i] = kOther.blur[i];
    }
}

RvUI_ScreenOptionCtrl::~RvUI_ScreenOptionCtrl()
{
}

GCtrl* RvUI_ScreenOptionCtrl::FindControl(const GCD& kGCD) const
{
    if (kGCD.m_iKind == KvUI_SliderCtrl::GCD_KIND)
        return kGCD.m_iSubId == 0 ? gamma.Get() : nullptr;
    // Sub id 2 is not among the quake choices, so the search goes on to blur; the first list that
    // has the id wins.
    if (kGCD.m_iKind == KvUI_RadioButtonCtrl::GCD_KIND) {
        if (GCtrl* pkFound = rvui_option::FindChoice(quake, 2, kGCD.m_iSubId))
            return pkFound;
        return rvui_option::FindChoice(blur, 2, kGCD.m_iSubId);
    }
    return nullptr;
}

bool RvUI_ScreenOptionCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {rvui_option::PAGE_WIDTH, rvui_option::PAGE_HEIGHT};
    return true;
}
