#pragma once
// The numeric field: an edit that takes digits only. A lone "0" gives way to the first digit typed and an
// emptied field shows "0". The bounds are kept and copied; nothing applies them.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"

class KvUI_NumberEditCtrl : public KvUI_EditCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_NumberEditCtrl)
    explicit KvUI_NumberEditCtrl(uint32_t uiFlags = 0, uint32_t uiFlags2 = 0,
                                 uint16_t usStyleId = GFC_Control_ClearEdit_Style);
    KvUI_NumberEditCtrl(const KvUI_NumberEditCtrl& kOther) = default;

    // The leading digits of the text as a number (saturated), 0 for none.
    int32_t GetValue() const;
    int32_t GetMaxValue() const { return maxValue; }
    void SetMaxValue(int32_t iValue) { maxValue = iValue; }
    int32_t GetMinValue() const { return minValue; }
    void SetMinValue(int32_t iValue) { minValue = iValue; }

    bool FilterInsertion(GString& kText, int32_t iPosition, GEditInputPath ePath) override;

    int32_t maxValue = 99999999;
    int32_t minValue = 0;
};
