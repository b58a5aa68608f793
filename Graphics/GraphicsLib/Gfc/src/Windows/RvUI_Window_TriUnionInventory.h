#pragma once
// The three-way fusion's inventory (window 335): the fifty-slot inventory fixed right of the reward window, with
// its own title picture and one bottom button (splitting a stack, index 0) in place of the base's.

#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TradeInventory.h"

class RvUI_Window_TriUnionInventory : public RvUI_Window_TradeInventory
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TriUnionInventory)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_TRI_UNION_INVENTORY;
    static constexpr int32_t IMAGE_OWN_TITLE = 61011;
    static constexpr int32_t TEXT_BUTTON = 79000;

    RvUI_Window_TriUnionInventory();
    RvUI_Window_TriUnionInventory(const RvUI_Window_TriUnionInventory& kOther);
    ~RvUI_Window_TriUnionInventory() override;

    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;

    KvUI_ButtonCtrl* GetBottomButton() const { return bottomButton; }

private:
    GRef<KvUI_ButtonCtrl> bottomButton;
};
