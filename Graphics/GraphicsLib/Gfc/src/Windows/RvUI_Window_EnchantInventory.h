#pragma once
// The enchant inventory (window 325): the fifty-slot inventory beside the enchant window while an enchanting
// runs. Its frame drops the inventory's totals and grid backdrop, it is fixed in place right of the enchant
// window, and the enchanting task fills it whole through SetItemList (greyed entries cannot be used).

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeInventory.h"

#include <cstdint>

class RvUI_Window_EnchantInventory : public RvUI_Window_TradeInventory
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_EnchantInventory)
    static constexpr int32_t WINDOW_ID = 325;
    static constexpr int32_t IMAGE_TITLE_ICON = 61011;
    static constexpr uint32_t BACKGROUND_COLOR = 0xF000253Cu;
    // The enchant window's band (792 wide) and this window's place in it.
    static constexpr int BAND_WIDTH = 792;
    static constexpr int OFFSET_X = 422;

    RvUI_Window_EnchantInventory();
    RvUI_Window_EnchantInventory(const RvUI_Window_EnchantInventory& kOther);
    ~RvUI_Window_EnchantInventory() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
};
