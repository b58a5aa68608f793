#pragma once
// What the bag and the item storage do alike with a map of item slots: moving and stacking items, gathering
// stacks, the keypad that splits a stack and the question before an item is thrown away, and the icon of an
// empty slot.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/data/RvItemTables.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class KvUI_IconEventData;
class RvDialogRequestMessage;
class RvGameInfoTask;
struct RvItemRecord;

namespace RvItemSlots {

using SlotMap = std::map<int32_t, RvItemRecord>;

constexpr uint8_t SUB_KIND_WORN = 39; // the item sub-kind that is worn: never stacked while worn
constexpr int32_t DISCARD_STYLE =
    RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE |
    RvUI_Window_YesNo::FLAG_DARK_BACKGROUND; // the yes/no dialog's style flags of the discard question
constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;
constexpr int32_t TEXT_DISCARD = 25040; // the discard question, with the item's name
constexpr int32_t TEXT_SPLIT = 25041;   // the split keypad's text, with the item's name

// The two 32-bit halves of an item's 64-bit object id, as the messages carry them.
int32_t Low(int64_t llValue);
int32_t High(int64_t llValue);

// The data tables' task; null while it does not run.
const RvGameInfoTask* GameInfo();

// A worn item of the worn sub-kind.
bool IsWornKind(const RvItemRecord& kItem);
// The item's data allows it to be thrown away.
bool IsDiscardable(const RvItemDataRecord& kData);

// Moves the item of one slot to another slot of the same map, or swaps the two items when the target is taken.
// The server hears of it first (message 188 from the bag to the bag). False when the source slot is empty.
bool MoveOrSwap(SlotMap& kSlots, int32_t iSource, int32_t iTarget);
// Puts as much of the source stack on the target stack as its limit allows (message 190); a source that fits
// whole is removed. Both slots must hold an item.
void MergeInto(SlotMap& kSlots, int32_t iTarget, int32_t iSource, uint16_t usLimit);
// Fills every stack, first to last, from the last stacks of the same item; a worn item, an item without data
// and the locked slot take no part. One message 190 goes out for each stack that grew.
void GatherStacks(SlotMap& kSlots, std::optional<int32_t> oLockedSlot = std::nullopt);

// The calculator that asks how many of a stack of iCount to split off; the answer comes as uiReply.
RvDialogRequestMessage* SplitRequest(int32_t iCount, const std::string& kText, const std::string& kName,
                                     const RvCItemDataRecord& kClient, uint32_t uiReply, int32_t iWindow);
// The yes/no question before an item is thrown away; iCount -1 shows no count. The answer, uiReply, passes the
// item's id back in its two halves.
RvDialogRequestMessage* DiscardRequest(int32_t iCount, const std::string& kText, const RvCItemDataRecord& kClient,
                                       uint32_t uiReply, int32_t iWindow, int32_t iIdLow, int32_t iIdHigh);

// The icon of an empty slot: the empty colour, no picture, help, count or marks.
void SetEmptySlotIcon(KvUI_IconEventData& kData, bool bClickable, bool bSelectable);

} // namespace RvItemSlots
