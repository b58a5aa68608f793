#pragma once
// The client's slider: the kit's slider with the client part (address kind 18). Every position change is
// re-sent to the slider as MID_PosChange, which queues a type-12 UI event with the slider's address and the
// new position.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_Base.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"

#include <gfc/GRangeCtrl.h>

class KvUI_SliderCtrl : public GSliderCtrl, public KvUI_Base
{
public:
    KVUI_DECLARE_CLASS(KvUI_SliderCtrl)
    KVUI_FORWARD_TO_KIT(GSliderCtrl)
    static constexpr int32_t GCD_KIND = 18;
    static constexpr int32_t EVENT_TYPE = 12;
    static constexpr uint32_t DEFAULT_SLIDER_FLAGS = 0x400000;

    // Range 0 to 100 at 50.
    explicit KvUI_SliderCtrl(bool bAddTicks = true, uint32_t uiSliderFlags = DEFAULT_SLIDER_FLAGS,
                             uint32_t uiWord2 = 0, uint32_t uiCtrlFlags = 0);
    KvUI_SliderCtrl(const GRange& kRange, int32_t iValue, bool bAddTicks, uint32_t uiSliderFlags, uint32_t uiWord2,
                    uint32_t uiCtrlFlags, uint16_t usStyleId = GFC_Control_StandardSlider_Style);
    KvUI_SliderCtrl(const KvUI_SliderCtrl& kOther);

    bool HandleMessage(const GMessage& kMessage) override;
    bool HandleInput(GInputMessage& kInput) override;
    void OnShowChanged(bool bShown) override;

private:
    void SetUpClient(bool bAddTicks);
};
