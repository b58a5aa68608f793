/*
 * Builds the option page for the mouse wheel mode and finds its controls again by address. The
 * constructor puts one choice list with two entries into the page frame and a button bar beneath
 * it, keeping references in wheel and buttons. FindControl then searches wheel alone, so what the
 * constructor stored there decides which addresses resolve.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ControlOptionCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_OptionPageParts.h"

KVUI_IMPLEMENT_CLASS(RvUI_ControlOptionCtrl, KvUI_TabContentsCtrl)

RvUI_ControlOptionCtrl::RvUI_ControlOptionCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace ro = rvui_option;
    SetName("ControlPage");
    GBoxLayout* pkOuter = nullptr;
    GVBoxLayout* pkInner = ro::BuildOptionPageFrame(this, pkOuter);
    // The two values follow on from the keyboard mode's sub ids 0 and 1, so the two sets of
    // choices cannot be confused.
    const int32_t aiWheel[2] = {2, 3};
    ro::AddOptionChoiceList(wheel, pkInner, 52135, 52133, 52134, iOwnerHandle, iPage, aiWheel);
    buttons.Adopt(ro::AddOptionButtonBar(pkOuter, iOwnerHandle, iPage));
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, ro::PAGE_WIDTH, ro::PAGE_HEIGHT);
}

RvUI_ControlOptionCtrl::RvUI_ControlOptionCtrl(const RvUI_ControlOptionCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    buttons = kOther.buttons;
    for (int i = 0; i < 2; ++i) {
        keyboard[i] = kOther.keyboard[i];
        wheel[i] = kOther.wheel[i];
    }
    slider = kOther.slider;
}

RvUI_ControlOptionCtrl::~RvUI_ControlOptionCtrl()
{
}

// An address of another kind than the radio button's gives null, so the caller has to be ready for
// that.
GCtrl* RvUI_ControlOptionCtrl::FindControl(const GCD& kGCD) const
{
    // The keyboard mode (sub ids 0, 1) and the slider have no control on this page.
    if (kGCD.m_iKind == KvUI_RadioButtonCtrl::GCD_KIND)
        return rvui_option::FindChoice(wheel, 2, kGCD.m_iSubId);
    return nullptr;
}

bool RvUI_ControlOptionCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {rvui_option::PAGE_WIDTH, rvui_option::PAGE_HEIGHT};
    return true;
}
