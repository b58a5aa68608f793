#pragma once
// The rental inventory window (window 285, 370 x 381): a fifty-slot item grid with the header of the fifty-slot
// inventory, a caption of two states and two choices below the grid. Nothing fills its slots yet; the factory
// creates it by its id.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_IconCtrl;
class KvUI_IconEventData;
class KvUI_LabelCtrl;
class KvUI_ListBase;

class RvUI_Window_RentalInventory : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_RentalInventory)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_RENTAL_INVENTORY;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 381;
    static constexpr int SLOT_COUNT = 50;
    static constexpr int32_t TEXT_TITLE = 17101;
    static constexpr int32_t TEXT_MODE_ON = 17103;
    static constexpr int32_t TEXT_MODE_OFF = 17104;
    static constexpr int32_t TEXT_CHOICES[2] = {15011, 15012};
    static constexpr int32_t IMAGE_TITLE = 61046;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_SLOT_FRAME = 62030;
    static constexpr uint32_t BACKGROUND_COLOR = 0xF000253Cu;
    static constexpr uint32_t CHOICE_BOX_COLOR = 0x4C000000u;
    static constexpr int32_t BITMAP_FONT = 6;

    RvUI_Window_RentalInventory();
    RvUI_Window_RentalInventory(const RvUI_Window_RentalInventory& kOther);
    ~RvUI_Window_RentalInventory() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    // True: caption 17103 and the first choice enabled; false: caption 17104 and the first choice disabled.
    void SetMode(bool bOn);

    KvUI_IconCtrl* GetSlotIcon(int iSlot) const
    {
        return iSlot >= 0 && iSlot < SLOT_COUNT ? slotIcons[iSlot].Get() : nullptr;
    }
    KvUI_BitmapFontCtrl* GetCounter() const { return counter; }
    KvUI_LabelCtrl* GetCaption() const { return caption; }
    KvUI_ListBase* GetChoice(int iIndex) const { return iIndex == 0 || iIndex == 1 ? choices[iIndex].Get() : nullptr; }
    GImageCtrl* GetDimmingOverlay() const { return dimmingOverlay; }

private:
    GRef<GImageCtrl> background;
    GRef<KvUI_BitmapFontCtrl> counter;
    GRef<KvUI_IconCtrl> slotIcons[SLOT_COUNT];
    KvUI_IconEventData* slotUpdates[SLOT_COUNT] = {};
    GRef<KvUI_LabelCtrl> caption;
    GRef<KvUI_ListBase> choices[2];
    GRef<GImageCtrl> dimmingOverlay;
};
