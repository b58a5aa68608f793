#pragma once
// The fifty-slot inventory window (window 284, 370 x 327): the player's bag as a grid of item icons with count
// badges, marks and balloon texts, two number boxes, a "used/50" counter and one command button. The task that
// owns it decides what each slot shows and what a click means; the window only shows the list it was given.
// Also the base of the enchant, product and three-way fusion inventories: their classes run this class's
// construction, BuildContents, OnRestore and SetItemList as they stand.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"

#include <cstdint>

class KvUI_BitmapFontCtrl;
class KvUI_ButtonCtrl;
class KvUI_IconCtrl;
class KvUI_IconEventData;

// One slot as a task hands it over.
struct InventorySlotView
{
    static constexpr size_t DESCRIPTION_SIZE = 6145;
    int32_t iconId; // negative: an empty slot
    int32_t count;  // negative: no badge
    uint8_t usable; // 1: shown normally and reacts to the mouse
    uint8_t equipMark;
    uint8_t tradeMark;
    char description[DESCRIPTION_SIZE]; // UTF-8 in the UI markup
};

struct InventoryListView
{
    static constexpr int SLOT_COUNT = 50;
    int32_t firstTotal;
    int32_t secondTotal;
    InventorySlotView slots[SLOT_COUNT];
};

class RvUI_Window_TradeInventory : public KvUI_WindowCtrl
{
public:
    KVUI_DECLARE_CLASS(RvUI_Window_TradeInventory)
    static constexpr int WIDTH = 370;
    static constexpr int HEIGHT = 327;
    static constexpr int SLOT_COUNT = InventoryListView::SLOT_COUNT;
    static constexpr int32_t TEXT_TITLE = 16100;
    static constexpr int32_t TEXT_COMMAND = 16010;
    static constexpr int32_t IMAGE_TITLE = 61030;
    static constexpr int32_t IMAGE_HEADER = 62024;
    static constexpr int32_t IMAGE_GRID = 62408;
    static constexpr int32_t IMAGE_SLOT_FRAME = 62030;
    static constexpr int32_t IMAGE_FOOTER = 62031;
    static constexpr int32_t IMAGE_VALUE_BOX = 62032;
    static constexpr int32_t IMAGE_VALUE_ICONS[2] = {62035, 62036};
    static constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;
    static constexpr int32_t BITMAP_FONT = 6;
    // The totals are written with thousands separators: font 6 has no comma.
    static constexpr int32_t TOTAL_FONT = 0;

    RvUI_Window_TradeInventory();
    RvUI_Window_TradeInventory(const RvUI_Window_TradeInventory& kOther);
    ~RvUI_Window_TradeInventory() override;

    bool HandleMessage(const GMessage& kMessage) override;
    void BuildContents(int iArgument) override;
    // Placed under the trade window (787 x 590 centred), its right edge on that window's right edge.
    bool OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam) override;
    bool Close(const WindowStateParam* pkParam) override;
    GCtrl* GetControlByGCD(const GCD& kGCD) override;

    void SetItemList(const InventoryListView& kList);

    KvUI_IconCtrl* GetSlotIcon(int iSlot) const;
    KvUI_BitmapFontCtrl* GetTotalBox(int iIndex) const;
    KvUI_BitmapFontCtrl* GetCounter() const { return counter; }
    KvUI_ButtonCtrl* GetCommandButton() const { return commandButton; }
    GImageCtrl* GetDimmingOverlay() const { return dimmingOverlay; }

protected:
    GRef<KvUI_BitmapFontCtrl> totals[2];
    GRef<KvUI_BitmapFontCtrl> counter;
    GRef<KvUI_IconCtrl> slotIcons[SLOT_COUNT];
    KvUI_IconEventData* slotUpdates[SLOT_COUNT] = {};
    GRef<GImageCtrl> valueBoxes[2];
    GRef<GImageCtrl> footerImage;
    GRef<GImageCtrl> gridBackdrop;
    GRef<KvUI_ButtonCtrl> commandButton;
    GRef<GImageCtrl> dimmingOverlay;
};
