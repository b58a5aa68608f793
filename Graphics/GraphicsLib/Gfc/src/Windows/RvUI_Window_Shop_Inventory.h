#pragma once
// The player's own 50 inventory slots beside a shop (window 261): icons with their counts, an equipped mark and a
// pop-up description, and a counter of the slots in use. A display only: the icons take neither clicks nor drags.
// The buying and bazaar tasks refill it whenever the inventory changes.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"

#include <cstdint>
#include <memory>

struct ShopInventorySlot
{
    static constexpr size_t DESCRIPTION_SIZE = 6144;
    int32_t iconId = -1; // negative: an empty slot
    char description[DESCRIPTION_SIZE] = {};
    int32_t count = -1;
    uint8_t equipped = 0;
    uint8_t selectable = 0;
};

struct ShopInventoryList
{
    static constexpr int SLOTS = 50;
    int32_t leadingValue = 0; // the task's; the window does not read it
    ShopInventorySlot slots[SLOTS];
};

class RvUI_Window_Shop_Inventory : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_Shop_Inventory)
    static constexpr int32_t WINDOW_ID = RV_WINDOW_SHOP_INVENTORY;
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 327;
    static constexpr int SLOTS = ShopInventoryList::SLOTS;
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;

    explicit RvUI_Window_Shop_Inventory(int32_t iMode = 0);
    RvUI_Window_Shop_Inventory(const RvUI_Window_Shop_Inventory& kOther);
    ~RvUI_Window_Shop_Inventory() override;

    void BuildContents(int iArgument) override;

    void SetItemList(const ShopInventoryList& kList);

    int32_t GetMode() const { return mode; }
    int32_t GetUsedSlots() const { return usedSlots; }
    KvUI_IconCtrl* GetSlot(int i) const { return i >= 0 && i < SLOTS ? slots[i].Get() : nullptr; }
    const KvUI_IconEventData* GetSlotRecord(int i) const { return i >= 0 && i < SLOTS ? records[i].get() : nullptr; }
    KvUI_BitmapFontCtrl* GetCounter() const { return counter; }
    KvUI_ButtonCtrl* GetCloseButton() const { return closeButton; }

private:
    void ResetRecord(int iSlot);

    GRef<KvUI_BitmapFontCtrl> counter;
    GRef<KvUI_IconCtrl> slots[SLOTS];
    std::unique_ptr<KvUI_IconEventData> records[SLOTS];
    GRef<KvUI_ButtonCtrl> closeButton;
    int32_t mode = 0;
    int32_t usedSlots = 0;
};
