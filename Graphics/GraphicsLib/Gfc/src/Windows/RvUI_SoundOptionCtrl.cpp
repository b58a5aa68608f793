/*
 * Builds a page with two like blocks, music and effects, each a label, an off box and a volume
 * slider, above a button bar. The controls are told apart by address: the kind separates slider
 * from box, and sub id 0 or 1 separates music from effects. FindControl turns such an address back
 * into the control, so the numbers given in the constructor and those tested there must agree.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_SoundOptionCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_CheckBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_OptionPageParts.h"

KVUI_IMPLEMENT_CLASS(RvUI_SoundOptionCtrl, KvUI_TabContentsCtrl)

RvUI_SoundOptionCtrl::RvUI_SoundOptionCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace ro = rvui_option;
    SetName("SoundPage");
    GBoxLayout* pkOuter = nullptr;
    GVBoxLayout* pkInner = ro::BuildOptionPageFrame(this, pkOuter);
    // Both sliders use these end captions; the strings are named locals so that the buffers passed
    // below stay valid through the calls.
    const GString kLow = ro::Text(52130), kHigh = ro::Text(52131);
    ro::AddOptionLabel(pkInner, 52128, 0);
    rvui_detail::AddGap(pkInner, 7, 7);
    musicOff.Adopt(ro::AddOptionCheckRow(pkInner, 52129, iOwnerHandle, iPage, 0));
    musicVolume.Adopt(
        ro::AddOptionSliderRow(pkInner, 0, kLow.GetBuffer(), kHigh.GetBuffer(), iOwnerHandle, iPage, 0, 5));
    rvui_detail::AddGap(pkInner, 10, 10);
    ro::AddOptionLabel(pkInner, 52132, 0);
    rvui_detail::AddGap(pkInner, 7, 7);
    effectOff.Adopt(ro::AddOptionCheckRow(pkInner, 52129, iOwnerHandle, iPage, 1));
    effectVolume.Adopt(
        ro::AddOptionSliderRow(pkInner, 0, kLow.GetBuffer(), kHigh.GetBuffer(), iOwnerHandle, iPage, 1, 5));
    // The bar goes into the outer layout, apart from the option rows, which are added to the inner
    // one.
    buttons.Adopt(ro::AddOptionButtonBar(pkOuter, iOwnerHandle, iPage));
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, ro::PAGE_WIDTH, ro::PAGE_HEIGHT);
}

RvUI_SoundOptionCtrl::RvUI_SoundOptionCtrl(const RvUI_SoundOptionCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    // The copied references point to the source's controls, so a change made through either page
    // shows on the same objects.
    buttons = kOther.buttons;
    musicVolume = kOther.musicVolume;
    effectVolume = kOther.effectVolume;
    musicOff = kOther.musicOff;
    effectOff = kOther.effectOff;
}

RvUI_SoundOptionCtrl::~RvUI_SoundOptionCtrl()
{
}

GCtrl* RvUI_SoundOptionCtrl::FindControl(const GCD& kGCD) const
{
    const int32_t s = kGCD.m_iSubId;
    // The kind must be tested before the sub id, since both kinds use 0 and 1: sub id 1 is the
    // effect slider here and the effect box below. Get() makes the inner choice a plain pointer, a
    // type that musicVolume can convert to.
    if (kGCD.m_iKind == KvUI_SliderCtrl::GCD_KIND)
        return s == 0 ? musicVolume : s == 1 ? effectVolume.Get() : nullptr;
    if (kGCD.m_iKind == KvUI_CheckBoxCtrl::GCD_KIND)
        return s == 0 ? musicOff : s == 1 ? effectOff.Get() : nullptr;
    return nullptr;
}

bool RvUI_SoundOptionCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {rvui_option::PAGE_WIDTH, rvui_option::PAGE_HEIGHT};
    return true;
}
