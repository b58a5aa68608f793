#pragma once
// The inventory list beside the reconstruction window (id 364): the fifty-slot inventory window in the crafting
// frame, without its value boxes and grid panel, fixed to the right of the reconstruction window. The
// reconstruction task fills it; its icon events reach that task through the interface-event task.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CtrlRef.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeInventory.h"

class RvUI_Window_ProductInventory : public RvUI_Window_TradeInventory
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_ProductInventory)
    static constexpr int32_t IMAGE_TITLE_ICON = 61011;
    static constexpr uint32_t BACKGROUND_COLOR = 0xF000253Cu;
    // The area the reconstruction windows share, centred on the screen; this window takes its right part.
    static constexpr int AREA_WIDTH = 746;
    static constexpr int AREA_HEIGHT = 572;
    static constexpr int AREA_X = 376;
    static constexpr int AREA_Y = 245;

    RvUI_Window_ProductInventory();
    RvUI_Window_ProductInventory(const RvUI_Window_ProductInventory& kOther);
    ~RvUI_Window_ProductInventory() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

private:
    RvUI_CtrlRef<GCtrl> spare; // stays empty
};
