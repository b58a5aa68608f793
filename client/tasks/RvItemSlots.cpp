/*
 * Works on a map from slot number to item record, which the caller owns and which is changed at
 * once while a message reports the same change. Moving, merging and gathering each read what the
 * message needs before they erase or overwrite a record. Skipped items are recognised by the worn
 * test and by the lack of item data. The two request builders only create a dialog request and
 * return it; posting it is left to the caller.
 */
#include "client/tasks/RvItemSlots.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvInterfaceNumbers.h"
#include "client/app/RvTaskManager.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvItemMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/records/RvUnitData.h"

#include <gfc/GString.h>

#include <algorithm>
#include <utility>

namespace RvItemSlots {

namespace {
constexpr uint8_t KIND_BAG = 0; // the container kind of message 188: the bag
} // namespace

// Goes through the unsigned type so that the mask works on the plain bit pattern. The id
// 0x0000000500000007 gives 7 here and 5 from High.
int32_t Low(int64_t llValue)
{
    return static_cast<int32_t>(static_cast<uint64_t>(llValue) & 0xFFFFFFFFu);
}

int32_t High(int64_t llValue)
{
    // The shift is done unsigned, so no sign bits move in and a negative id keeps its exact upper
    // half.
    return static_cast<int32_t>(static_cast<uint64_t>(llValue) >> 32);
}

const RvGameInfoTask* GameInfo()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

bool IsWornKind(const RvItemRecord& kItem)
{
    // The sub-kind is read only once the item is known to have data. An item without data
    // therefore counts as not worn, and callers that need the data must test for it themselves.
    return kItem.m_equipped && kItem.m_itemData &&
           RvRecordValue<uint8_t>(*kItem.m_itemData, RvItemField::SUB_KIND) == SUB_KIND_WORN;
}

bool IsDiscardable(const RvItemDataRecord& kData)
{
    return (RvRecordValue<uint32_t>(kData, RvItemField::FLAG_WORD) & RvItemField::FLAG_DISCARDABLE) != 0;
}

bool MoveOrSwap(SlotMap& kSlots, int32_t iSource, int32_t iTarget)
{
    const auto kSource = kSlots.find(iSource);
    if (kSource == kSlots.end())
        return false;
    // The id is taken before the map changes, because both branches below invalidate or overwrite
    // what the source iterator shows.
    const int64_t llSerial = kSource->second.m_objectId;
    PostToAllTasks(new RvTaskMessage188(KIND_BAG, 0, 0, Low(llSerial), High(llSerial), KIND_BAG, 0, 0, iTarget));
    const auto kTarget = kSlots.find(iTarget);
    if (kTarget == kSlots.end()) {
        // The record is copied out first, since erasing the source entry destroys it.
        RvItemRecord kMoved = kSource->second;
        kMoved.m_slot = iTarget;
        kSlots.erase(kSource);
        kSlots[iTarget] = kMoved;
    } else {
        // The swap exchanges whole records, slot numbers included, so both numbers are written
        // again to match the map keys.
        std::swap(kSource->second, kTarget->second);
        kSource->second.m_slot = iSource;
        kTarget->second.m_slot = iTarget;
    }
    return true;
}

void MergeInto(SlotMap& kSlots, int32_t iTarget, int32_t iSource, uint16_t usLimit)
{
    const auto kSource = kSlots.find(iSource);
    const auto kTarget = kSlots.find(iTarget);
    if (kSource == kSlots.end() || kTarget == kSlots.end())
        return;
    RvItemRecord& s = kSource->second;
    RvItemRecord& t = kTarget->second;
    // With a limit of 50, a target of 40 and a source of 30, the room is 10: the message carries
    // 10, the target becomes 50 and the source keeps 20. A source of exactly 10 takes the other
    // branch and disappears.
    const int32_t iRoom = usLimit - t.m_count;
    RvTaskMessage190* pkStack = new RvTaskMessage190(iTarget);
    if (iRoom < s.m_count) {
        pkStack->SetItemCount(iSource, static_cast<uint16_t>(iRoom));
        t.m_count = usLimit;
        s.m_count = static_cast<uint16_t>(s.m_count - iRoom);
    } else {
        // The count must be read before the erase below, as s refers into the erased entry.
        pkStack->SetItemCount(iSource, s.m_count);
        t.m_count = static_cast<uint16_t>(t.m_count + s.m_count);
        kSlots.erase(kSource);
    }
    PostToAllTasks(pkStack);
}

void GatherStacks(SlotMap& kSlots, std::optional<int32_t> oLockedSlot)
{
    // With a limit of 10 and stacks of 4, 7 and 5 of one item, the first takes 5 from the last,
    // which is removed, then 1 from the middle one, leaving 10 and 6. The next target finds
    // nothing behind it.
    for (auto kTarget = kSlots.begin(); kTarget != kSlots.end(); ++kTarget) {
        RvItemRecord& t = kTarget->second;
        if (!t.m_itemData || IsWornKind(t))
            continue;
        const uint16_t usLimit = RvRecordValue<uint16_t>(*t.m_itemData, RvItemField::MAX_STACK);
        RvTaskMessage190* pkStack = nullptr;
        for (auto kSource = kSlots.end(); kSource != kTarget && t.m_count < usLimit;) {
            --kSource;
            if (kSource == kTarget)
                break;
            RvItemRecord& s = kSource->second;
            // An empty optional equals no slot number, so without a locked slot these two tests
            // never hold.
            if (!s.m_itemData || IsWornKind(s) || kSource->first == oLockedSlot || kTarget->first == oLockedSlot ||
                s.m_itemId != t.m_itemId)
                continue;
            // Created at the first source that gives something, so a stack that stays as it is
            // sends no message.
            if (!pkStack)
                pkStack = new RvTaskMessage190(kTarget->first);
            const int32_t iTake = std::min<int32_t>(usLimit - t.m_count, s.m_count);
            pkStack->SetItemCount(kSource->first, static_cast<uint16_t>(iTake));
            t.m_count = static_cast<uint16_t>(t.m_count + iTake);
            s.m_count = static_cast<uint16_t>(s.m_count - iTake);
            if (s.m_count == 0)
                kSource = kSlots.erase(kSource);
        }
        if (pkStack)
            PostToAllTasks(pkStack);
    }
}

RvDialogRequestMessage* SplitRequest(int32_t iCount, const std::string& kText, const std::string& kName,
                                     const RvCItemDataRecord& kClient, uint32_t uiReply, int32_t iWindow)
{
    // Converted only for its length: the request carries the name's length as a wide string, which
    // differs from the byte count once the name has characters outside ASCII.
    const GString kWideName = GString::FromUtf8(kName.c_str());
    return new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_CALCULATOR,
                                       .requesterValue = iCount,
                                       .secondValue = static_cast<int32_t>(uiReply),
                                       .text1 = kText.c_str(),
                                       .a1 = static_cast<uint16_t>(kWideName.GetLength()),
                                       .numbers = {kClient.Get<uint16_t>(RvTextField::CITEM_ICON)},
                                       .object = iWindow});
}

RvDialogRequestMessage* DiscardRequest(int32_t iCount, const std::string& kText, const RvCItemDataRecord& kClient,
                                       uint32_t uiReply, int32_t iWindow, int32_t iIdLow, int32_t iIdHigh)
{
    // The style goes in the first value and the reply code in the second, and the id halves travel
    // apart from the text.
    return new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO,
                                       .requesterValue = iCount,
                                       .firstValue = DISCARD_STYLE,
                                       .secondValue = static_cast<int32_t>(uiReply),
                                       .text1 = kText.c_str(),
                                       .numbers = {kClient.Get<uint16_t>(RvTextField::CITEM_ICON)},
                                       .object = iWindow,
                                       .idLow = iIdLow,
                                       .idHigh = iIdHigh});
}

void SetEmptySlotIcon(KvUI_IconEventData& kData, bool bClickable, bool bSelectable)
{
    kData.SetBaseColor(EMPTY_SLOT_COLOR);
    kData.SetDragEnable(0);
    kData.SetClickEnable(bClickable ? 1 : 0);
    kData.SetSelectable(bSelectable ? 1 : 0);
    kData.SetSelected(0);
    kData.SetNumber(-1);
    // The icon data is given the help text before the local reference is released; if no string
    // can be made, the help stays as it was.
    if (GFormattedString* pkEmpty = GFormattedString::Create(u"")) {
        kData.SetBalloonHelp(pkEmpty);
        pkEmpty->Release();
    }
    kData.SetOverlayType(2);
    kData.SetOverlayValues(-1.0f, 0.0f);
    kData.SetSecondOverlay(-1.0f, 0.0f);
    kData.SetText(u"");
}

} // namespace RvItemSlots
