#pragma once
// The item detail text: how the client describes one item in the item detail window (detail text, title,
// enchantment and modification slots, description) from a held item's record, from a unit's compact equipment
// entry, or for a bazaar entry that is not an item. The builders fill a view and say whether the item is simple
// (shown without the slot panel); the texts come from the client message table.

#include <cstdint>
#include <string>

struct ItemDetailView;
struct RvEquipmentDisplay;
struct RvItemRecord;

class RvItemDetailText
{
public:
    RvItemDetailText() = delete;

    // False for a null record or one without ItemData or CItemData, or without the game information task.
    static bool FillItemDetail(const RvItemRecord* pkItem, ItemDetailView& kView, bool& bSimple);
    // False for a null record, without the game information task, or for an item id without both item records.
    static bool FillEquipmentDetail(const RvEquipmentDisplay* pkEquipment, ItemDetailView& kView, bool& bSimple);
    // A bazaar entry of kind 2; false for a null record or one that lacks either item record.
    static bool FillListingDetail(const RvItemRecord* pkItem, ItemDetailView& kView, bool& bSimple);

    // A label and a value in a cell of 45 columns, the label grey ("<color=LightGray>" and "</color>" count).
    static std::string LabelledCell(const std::string& kLabel, const std::string& kValue);
    // A number coloured by its ratio to the maximum: plain at the maximum, light yellow from half, orange above
    // 0, red otherwise.
    static std::string DurabilityNumber(int32_t iValue, int32_t iMaximum);
};
