/*
 * Builds an option page from slider rows, two-way choices and a button bar, and finds a control
 * again from its address. The constructor hands out a sub id to each slider and choice, and
 * FindControl turns the kind and sub id of an address back into the control. The two share no
 * table, so the numbers written in the constructor and the array order in FindControl have to
 * agree.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_GraphicOptionCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_OptionPageParts.h"

KVUI_IMPLEMENT_CLASS(RvUI_GraphicOptionCtrl, KvUI_TabContentsCtrl)

RvUI_GraphicOptionCtrl::RvUI_GraphicOptionCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace ro = rvui_option;
    SetName("GraphicPage");
    GBoxLayout* pkOuter = nullptr;
    GVBoxLayout* pkInner = ro::BuildOptionPageFrame(this, pkOuter);
    // The near/far pair captions the three distance sliders, the low/high pair the other two.
    // Named locals keep the buffers valid through the calls below.
    const GString kNear = ro::Text(52114), kFar = ro::Text(52115), kLow = ro::Text(52119), kHigh = ro::Text(52120);
    drawDistance.Adopt(
        ro::AddOptionSliderRow(pkInner, 52113, kNear.GetBuffer(), kFar.GetBuffer(), iOwnerHandle, iPage, 0, 5));
    characterDistance.Adopt(
        ro::AddOptionSliderRow(pkInner, 52116, kNear.GetBuffer(), kFar.GetBuffer(), iOwnerHandle, iPage, 1, 5));
    effectDistance.Adopt(
        ro::AddOptionSliderRow(pkInner, 52117, kNear.GetBuffer(), kFar.GetBuffer(), iOwnerHandle, iPage, 2, 5));
    boneDetail.Adopt(
        ro::AddOptionSliderRow(pkInner, 52118, kLow.GetBuffer(), kHigh.GetBuffer(), iOwnerHandle, iPage, 3, 5));
    textureQuality.Adopt(
        ro::AddOptionSliderRow(pkInner, 52121, kLow.GetBuffer(), kHigh.GetBuffer(), iOwnerHandle, iPage, 4, 5));
    GHBoxLayout* pkChoices = rvui_detail::AddRow(pkInner);
    // Sub ids of the choices, two per list and distinct across the page: 5 is the second sky
    // choice. Glow has 2 and 3 although it is added last, so the numbers do not follow the order
    // of the lists in the row.
    const int32_t aiShadow[2] = {0, 1}, aiSky[2] = {4, 5}, aiFog[2] = {6, 7}, aiGlow[2] = {2, 3};
    ro::AddOptionChoiceList(shadow, pkChoices, 52122, 52123, 52124, iOwnerHandle, iPage, aiShadow);
    rvui_detail::AddGap(pkChoices, 28, 28);
    ro::AddOptionChoiceList(sky, pkChoices, 52125, 52110, 52111, iOwnerHandle, iPage, aiSky);
    rvui_detail::AddGap(pkChoices, 28, 28);
    ro::AddOptionChoiceList(fog, pkChoices, 52126, 52123, 52124, iOwnerHandle, iPage, aiFog);
    rvui_detail::AddGap(pkChoices, 28, 28);
    ro::AddOptionChoiceList(glow, pkChoices, 52127, 52123, 52124, iOwnerHandle, iPage, aiGlow);
    buttons.Adopt(ro::AddOptionButtonBar(pkOuter, iOwnerHandle, iPage));
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, ro::PAGE_WIDTH, ro::PAGE_HEIGHT);
}

RvUI_GraphicOptionCtrl::RvUI_GraphicOptionCtrl(const RvUI_GraphicOptionCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    // A control member added to the class needs its own assignment here, or the copy is left with
    // a default-constructed reference.
    buttons = kOther.buttons;
    characterDistance = kOther.characterDistance;
    effectDistance = kOther.effectDistance;
    boneDetail = kOther.boneDetail;
    drawDistance = kOther.drawDistance;
    textureQuality = kOther.textureQuality;
    for (int i = 0; i < 2; ++i) {
        shadow[i] = kOther.shadow[i];
        glow[i] = kOther.glow[i];
        sky[i] = kOther.sky[i];
        fog[i] = kOther.fog[i];
    }
}

RvUI_GraphicOptionCtrl::~RvUI_GraphicOptionCtrl()
{
}

GCtrl* RvUI_GraphicOptionCtrl::FindControl(const GCD& kGCD) const
{
    if (kGCD.m_iKind == KvUI_SliderCtrl::GCD_KIND) {
        // Indexed by slider sub id, so the order follows the constructor's numbers 0 to 4 and not
        // the member declarations: sub id 3 gives boneDetail, sub id 5 or -1 gives null.
        KvUI_SliderCtrl* const apkSliders[5] = {drawDistance, characterDistance, effectDistance, boneDetail,
                                                textureQuality};
        return kGCD.m_iSubId >= 0 && kGCD.m_iSubId < 5 ? apkSliders[kGCD.m_iSubId] : nullptr;
    }
    if (kGCD.m_iKind == KvUI_RadioButtonCtrl::GCD_KIND) {
        const GRef<KvUI_RadioButtonCtrl>* const apkRows[4] = {shadow, glow, sky, fog};
        for (const GRef<KvUI_RadioButtonCtrl>* pkRow : apkRows)
            if (GCtrl* pkFound = rvui_option::FindChoice(pkRow, 2, kGCD.m_iSubId))
                return pkFound;
    }
    // Reached for any kind other than the two above, and for a radio button address that no list
    // matches.
    return nullptr;
}

bool RvUI_GraphicOptionCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {rvui_option::PAGE_WIDTH, rvui_option::PAGE_HEIGHT};
    return true;
}
