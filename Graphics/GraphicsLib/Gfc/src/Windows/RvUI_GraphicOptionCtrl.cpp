#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_GraphicOptionCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonGroupCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_RadioButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CharacterDetailParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_OptionPageParts.h"

KVUI_IMPLEMENT_CLASS(RvUI_GraphicOptionCtrl, KvUI_TabContentsCtrl)

using rvui_dialog::Hold;

RvUI_GraphicOptionCtrl::RvUI_GraphicOptionCtrl(int32_t iOwnerHandle, int32_t iPage)
{
    namespace ro = rvui_option;
    SetName("GraphicPage");
    GBoxLayout* pkOuter = nullptr;
    GVBoxLayout* pkInner = ro::BuildOptionPageFrame(this, pkOuter);
    const GString kNear = ro::Text(52114), kFar = ro::Text(52115), kLow = ro::Text(52119), kHigh = ro::Text(52120);
    drawDistance = ro::AddOptionSliderRow(pkInner, 52113, kNear.GetBuffer(), kFar.GetBuffer(), iOwnerHandle, iPage,
                                          0, 5);
    characterDistance = ro::AddOptionSliderRow(pkInner, 52116, kNear.GetBuffer(), kFar.GetBuffer(), iOwnerHandle,
                                               iPage, 1, 5);
    effectDistance = ro::AddOptionSliderRow(pkInner, 52117, kNear.GetBuffer(), kFar.GetBuffer(), iOwnerHandle,
                                            iPage, 2, 5);
    boneDetail = ro::AddOptionSliderRow(pkInner, 52118, kLow.GetBuffer(), kHigh.GetBuffer(), iOwnerHandle, iPage, 3,
                                        5);
    textureQuality = ro::AddOptionSliderRow(pkInner, 52121, kLow.GetBuffer(), kHigh.GetBuffer(), iOwnerHandle, iPage,
                                            4, 5);
    GHBoxLayout* pkChoices = rvui_detail::AddRow(pkInner);
    const int32_t aiShadow[2] = {0, 1}, aiSky[2] = {4, 5}, aiFog[2] = {6, 7}, aiGlow[2] = {2, 3};
    ro::AddOptionChoiceList(shadow, pkChoices, 52122, 52123, 52124, iOwnerHandle, iPage, aiShadow);
    rvui_detail::AddGap(pkChoices, 28, 28);
    ro::AddOptionChoiceList(sky, pkChoices, 52125, 52110, 52111, iOwnerHandle, iPage, aiSky);
    rvui_detail::AddGap(pkChoices, 28, 28);
    ro::AddOptionChoiceList(fog, pkChoices, 52126, 52123, 52124, iOwnerHandle, iPage, aiFog);
    rvui_detail::AddGap(pkChoices, 28, 28);
    ro::AddOptionChoiceList(glow, pkChoices, 52127, 52123, 52124, iOwnerHandle, iPage, aiGlow);
    buttons = ro::AddOptionButtonBar(pkOuter, iOwnerHandle, iPage);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, ro::PAGE_WIDTH, ro::PAGE_HEIGHT);
}

RvUI_GraphicOptionCtrl::RvUI_GraphicOptionCtrl(const RvUI_GraphicOptionCtrl& kOther) : KvUI_TabContentsCtrl(kOther)
{
    Hold(buttons, kOther.buttons);
    Hold(characterDistance, kOther.characterDistance);
    Hold(effectDistance, kOther.effectDistance);
    Hold(boneDetail, kOther.boneDetail);
    Hold(drawDistance, kOther.drawDistance);
    Hold(textureQuality, kOther.textureQuality);
    for (int i = 0; i < 2; ++i) {
        Hold(shadow[i], kOther.shadow[i]);
        Hold(glow[i], kOther.glow[i]);
        Hold(sky[i], kOther.sky[i]);
        Hold(fog[i], kOther.fog[i]);
    }
}

RvUI_GraphicOptionCtrl::~RvUI_GraphicOptionCtrl()
{
    ReleaseControls();
}

void RvUI_GraphicOptionCtrl::ReleaseControls()
{
    GObject* apkSlots[] = {buttons,   characterDistance, effectDistance, boneDetail, shadow[0], shadow[1], drawDistance,
                           glow[0],   glow[1],           textureQuality, sky[0],     sky[1],    fog[0],    fog[1]};
    rvui_option::ReleaseAll(apkSlots, static_cast<int>(sizeof(apkSlots) / sizeof(apkSlots[0])));
    buttons = nullptr;
    characterDistance = effectDistance = boneDetail = drawDistance = textureQuality = nullptr;
    shadow[0] = shadow[1] = glow[0] = glow[1] = sky[0] = sky[1] = fog[0] = fog[1] = nullptr;
}

GCtrl* RvUI_GraphicOptionCtrl::FindControl(const GCD& kGCD) const
{
    if (kGCD.m_iKind == KvUI_SliderCtrl::GCD_KIND) {
        KvUI_SliderCtrl* const apkSliders[5] = {drawDistance, characterDistance, effectDistance, boneDetail,
                                                textureQuality};
        return kGCD.m_iSubId >= 0 && kGCD.m_iSubId < 5 ? apkSliders[kGCD.m_iSubId] : nullptr;
    }
    if (kGCD.m_iKind == KvUI_RadioButtonCtrl::GCD_KIND) {
        KvUI_RadioButtonCtrl* const* const apkRows[4] = {shadow, glow, sky, fog};
        for (KvUI_RadioButtonCtrl* const* pkRow : apkRows)
            if (GCtrl* pkFound = rvui_option::FindChoice(pkRow, 2, kGCD.m_iSubId))
                return pkFound;
    }
    return nullptr;
}

bool RvUI_GraphicOptionCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = {rvui_option::PAGE_WIDTH, rvui_option::PAGE_HEIGHT};
    return true;
}
