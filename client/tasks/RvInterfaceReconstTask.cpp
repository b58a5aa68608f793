/*
 * Runs the client side of a reconstruction attempt: the player picks a base item, then a material
 * whose modification goes into one of the base's five modifier slots, then confirms with an
 * optional catalyst. RecvMsg drives the flow: pick events reach ActOnSlot, which moves phase from
 * PHASE_BASE to PHASE_MATERIAL, the execute button leads to Confirm, and the confirm button to
 * SendReconstRequest or Back. The chosen slots, object ids, slot list and material view are shared
 * members, so RunStart and ClearChoices must reset them before a new round. FLAG_REQUEST_PENDING
 * covers the wait for the result, and FLAG_END_REQUESTED makes the task ignore further messages.
 */
#include "client/tasks/RvInterfaceReconstTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceCraftTasks.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvItemDetailText.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ItemDetail.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvCraftingRates.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"

#include <cstdio>
#include <cstring>

RV_INTERFACE_TASK(RvInterfaceReconstTask);

namespace {
constexpr uint32_t RECONST_END_PROCESS = RV_TMES_END_PROCESS;
constexpr uint32_t RECONST_ITEM_LIST = RV_TMES_GAMESV_RECV_ITEMLIST;
constexpr uint32_t RECONST_CLOSE_EVENT = RvTaskMessage956::CODE;
constexpr uint32_t RECONST_RESULT_EVENT = RvTaskMessage957::CODE;
constexpr uint32_t RECONST_COMBO_EVENT = RV_TMES_COMBO_CHOICE;
constexpr uint32_t RECONST_PICK_EVENT = RV_TMES_RECONST_PICK;
constexpr uint32_t RECONST_CONFIRM_EVENT = RV_TMES_CONFIRM_BUTTON;
constexpr size_t RECONST_TARGET_SLOT = RvModificationField::LEVEL; // ModificationData uint8: the slot 0..4
constexpr size_t RECONST_EFFECT_GRADE = 1;                         // CModifiedEffectData uint8 0..10
// Indexed directly by effect grade, so the eleven entries must stay in step with the 0 to 10 check
// in GradeTagged. Grade 0 gives "224,224,224" and grade 10 gives "134,70,252".
constexpr const char* RECONST_GRADE_COLORS[11] = {"224,224,224", "123,196,248", "77,217,219", "39,197,110",
                                                  "25,210,0",    "97,249,37",   "244,247,0",  "248,121,18",
                                                  "221,37,12",   "244,67,255",  "134,70,252"};

// Reads a fixed-size text field without running past its end: strnlen stops at N when the field is
// full and has no terminator. The result is an independent copy, so the source buffer may be
// overwritten afterwards.
template <size_t N> std::string ReconstText(const char (&acField)[N])
{
    return std::string(acField, strnlen(acField, N));
}

uint8_t TargetSlotOf(const RvModificationDataRecord& kRecord)
{
    return kRecord.Get<uint8_t>(RECONST_TARGET_SLOT);
}

// The effect is stored as one byte and widened to int32_t for the table lookups; it therefore fits
// back into the uint8_t modifier ids without loss.
int32_t EffectOf(const RvModificationDataRecord& kRecord)
{
    return kRecord.Get<uint8_t>(RvCraftingField::MODIFICATION_EFFECT);
}

// "<color=r,g,b>name</color>" by the effect's grade; other grades give an empty name.
std::string GradeTagged(const std::string& kName, int32_t iGrade)
{
    // The range check must come before the array access. Grade 4 with the name "X" yields
    // "<color=25,210,0>X</color>", while grade 11 yields an empty string.
    if (iGrade < 0 || iGrade > 10)
        return std::string();
    return std::string("<color=") + RECONST_GRADE_COLORS[iGrade] + ">" + kName + "</color>";
}

std::string EffectName(const RvCModifiedEffectDataRecord& kEffect)
{
    return std::string(kEffect.TextAt(RvModificationField::EFFECT_NAME));
}

} // namespace

RvInterfaceReconstTask::RvInterfaceReconstTask(uint8_t ucTriggerSlot, int32_t iTriggerItemId, int64_t llTriggerObjectId)
    : triggerSlot(ucTriggerSlot), triggerItemId(iTriggerItemId), triggerObjectId(llTriggerObjectId),
      inventoryView(new InventoryListView()), materialView(new ReconstMaterialView())
{
    SetTypeId(TYPE_ID);
    SetName("RvInterfaceReconstTask");
    std::memset(inventoryView.get(), 0, sizeof(InventoryListView));
}

// Delegates with zeros first, so the views exist and the trigger fields have defined values even
// when the message is of another type. A null item record leaves triggerItemId at 0 while the slot
// and object id are still taken.
RvInterfaceReconstTask::RvInterfaceReconstTask(const RvTaskMessage* pkRequest) : RvInterfaceReconstTask(0, 0, 0)
{
    if (const RvProcRequest91Message* pkOpen = dynamic_cast<const RvProcRequest91Message*>(pkRequest)) {
        triggerSlot = pkOpen->Get<0>();
        if (const RvItemDataRecord* pkData = static_cast<const RvItemDataRecord*>(pkOpen->Get<2>()))
            triggerItemId = RvRecordValue<int32_t>(*pkData, 0);
        // The object id travels as two halves in the message and is joined here into the 64-bit
        // value that ItemByObject compares.
        triggerObjectId = RvJoinHalves(pkOpen->Get<3>(), pkOpen->Get<4>());
    }
}

// Closes whichever windows are still open. The interface hold is given back unless Initialize
// refused the start, in which case it was never taken; if it was already released,
// SetInterfaceHeld returns without doing anything.
RvInterfaceReconstTask::~RvInterfaceReconstTask()
{
    CloseWindow(reconstHandle);
    CloseWindow(confirmHandle);
    CloseWindow(inventoryHandle);
    if (!(flags & FLAG_REFUSED))
        SetInterfaceHeld(false);
}

// --- Windows ---

int32_t RvInterfaceReconstTask::OpenWindow(int32_t iWindowId)
{
    return RvCraftTasks::OpenWindow(iWindowId);
}

// Takes the handle by reference so the helper works on the member itself. The window accessors
// treat a zero handle as "no window", and callers test their result before using it.
void RvInterfaceReconstTask::CloseWindow(int32_t& iHandle)
{
    RvCraftTasks::CloseWindow(iHandle);
}

RvUI_Window_Reconst* RvInterfaceReconstTask::ReconstWindow() const
{
    return reconstHandle ? KvUI_Cast<RvUI_Window_Reconst>(KvUI_GFCManager::GetCtrl(reconstHandle)) : nullptr;
}

RvUI_Window_ReconstConfirm* RvInterfaceReconstTask::ConfirmWindow() const
{
    return confirmHandle ? KvUI_Cast<RvUI_Window_ReconstConfirm>(KvUI_GFCManager::GetCtrl(confirmHandle)) : nullptr;
}

RvUI_Window_ProductInventory* RvInterfaceReconstTask::InventoryWindow() const
{
    return inventoryHandle ? KvUI_Cast<RvUI_Window_ProductInventory>(KvUI_GFCManager::GetCtrl(inventoryHandle))
                           : nullptr;
}

void RvInterfaceReconstTask::SetInterfaceHeld(bool bHeld)
{
    RvSkipNonvisualTask* pkModes =
        dynamic_cast<RvSkipNonvisualTask*>(RvCraftTasks::FindTask(RvSkipNonvisualTask::TYPE_ID));
    // Asking for the state already held does nothing, so repeated calls do not open or close
    // INTERFACE_ID twice. This is what lets the destructor release without checking first.
    if (!pkModes || bHeld == interfaceHeld)
        return;
    // The flag takes the result of the open call rather than plain true. If the open is turned
    // down, the task does not count itself as holding the interface, and a later call can try
    // again.
    if (bHeld)
        interfaceHeld = pkModes->OpenWindowId(INTERFACE_ID);
    else {
        pkModes->CloseWindowId(INTERFACE_ID);
        interfaceHeld = false;
    }
}

// --- Items ---

const RvItemRecord* RvInterfaceReconstTask::ItemAt(int32_t iSlot) const
{
    const RvPlayerInfo* pkPlayer = RvCraftTasks::PlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    // Out-of-range slots give null, which lets callers pass -1 for "nothing chosen" directly. The
    // returned pointer refers into the player's own item map, so it should be fetched anew for
    // each message and not stored; the task keeps slots and object ids instead.
    if (!pkStatus || iSlot < 0 || iSlot >= SLOTS)
        return nullptr;
    const auto kAt = pkStatus->m_items.find(iSlot);
    return kAt == pkStatus->m_items.end() ? nullptr : &kAt->second;
}

// Scans all slots for an object id, which identifies the exact item even if it has moved to
// another slot since it was chosen. The first match wins, and null means the bag no longer holds
// it.
const RvItemRecord* RvInterfaceReconstTask::ItemByObject(int64_t llObjectId) const
{
    for (int32_t i = 0; i < SLOTS; ++i)
        if (const RvItemRecord* pkItem = ItemAt(i))
            if (pkItem->m_objectId == llObjectId)
                return pkItem;
    return nullptr;
}

// Without client item data the icon and name keep the view's defaults, while the count and tooltip
// are still filled.
ReconstItemView RvInterfaceReconstTask::ItemView(const RvItemRecord& kItem) const
{
    ReconstItemView kView;
    if (kItem.m_clientItemData) {
        kView.iconId = kItem.m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON);
        RvCraftTasks::CopyText(kView.name, kItem.m_clientItemData->TextAt(RvTextField::CITEM_NAME));
    }
    kView.count = kItem.m_count;
    std::string kTooltip;
    RvCoomon::BuildItemInstanceTooltip(kItem, kTooltip, 0);
    RvCraftTasks::CopyText(kView.tooltip, kTooltip);
    return kView;
}

// Builds the text telling what an item does as a material. It returns false and leaves kOut
// untouched when the item has no modification record or either effect table lacks its effect, so
// callers can start from an empty string and ignore the result.
bool RvInterfaceReconstTask::DescribeMaterial(int32_t iItemId, std::string& kOut) const
{
    const RvGameInfoTask* pkInfo = RvCraftTasks::GameInfo();
    const RvModificationDataRecord* pkRecord = pkInfo ? pkInfo->GetModificationData(iItemId) : nullptr;
    const int32_t iEffect = pkRecord ? EffectOf(*pkRecord) : 0;
    // Here and on the next line pkInfo is used only when pkRecord is set, and a record can only
    // have come from a non-null pkInfo.
    const RvCModifiedEffectDataRecord* pkText = pkRecord ? pkInfo->GetCModifiedEffectData(iEffect) : nullptr;
    const RvModifiedEffectDataRecord* pkEffect = pkRecord ? pkInfo->GetModifiedEffectData(iEffect) : nullptr;
    if (!pkText || !pkEffect)
        return false;
    const int8_t cFilter = pkEffect->Get<int8_t>(RvCraftingField::EFFECT_CLASS);
    // Maps the effect class to a message number: 1 gives 33013, 2 gives 33010, 3 gives 33011 and 4
    // gives 33012. Any other class gives 0, which leaves the word empty.
    const int32_t iWord = cFilter == 2 ? 33010 : cFilter == 3 ? 33011 : cFilter == 4 ? 33012 : cFilter == 1 ? 33013 : 0;
    const std::string kName = EffectName(*pkText);
    const std::string kText(pkText->TextAt(RvModificationField::EFFECT_TEXT));
    const std::string kWord = iWord ? GetMessage(iWord) : "";
    // The slot is stored from 0 but shown from 1, so target slot 0 reads as 1. The length limit
    // leaves one byte of MATERIAL_TEXT_SIZE for the terminator.
    kOut = RvCoomon::FormatDataText(GetMessage(23038),
                                    {kName.c_str(), kText.c_str(), kWord.c_str(), TargetSlotOf(*pkRecord) + 1},
                                    MATERIAL_TEXT_SIZE - 1);
    return true;
}

// Rebuilds the inventory view, the per-slot summaries and the catalyst lists from the player's
// current items. Everything is cleared before the null checks, so a failed call leaves no entries
// of an earlier bag. MarkPickable must follow, since it replaces the provisional usable mark set
// here.
bool RvInterfaceReconstTask::BuildItemList()
{
    std::memset(inventoryView.get(), 0, sizeof(InventoryListView));
    for (MaterialSummary& kSummary : summaries)
        kSummary = MaterialSummary();
    catalystViews.clear();
    catalystList.clear();
    if (!RvCraftTasks::GameInfo() || !RvCraftTasks::PlayerInfo())
        return false;
    for (int32_t i = 0; i < SLOTS; ++i) {
        InventorySlotView& kSlot = inventoryView->slots[i];
        // Set before the item test so that an empty slot keeps -1 for both icon and count, which
        // the earlier zero fill would not give.
        kSlot.iconId = -1;
        kSlot.count = -1;
        const RvItemRecord* pkItem = ItemAt(i);
        if (!pkItem)
            continue;
        MaterialSummary& kSummary = summaries[i];
        kSummary.itemId = static_cast<int32_t>(pkItem->m_itemId);
        std::string kMaterial;
        if (DescribeMaterial(kSummary.itemId, kMaterial))
            RvCraftTasks::CopyText(kSummary.text, kMaterial);
        kSlot.iconId = pkItem->m_clientItemData ? pkItem->m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON) : 0;
        const uint16_t usStack =
            pkItem->m_itemData ? RvRecordValue<uint16_t>(*pkItem->m_itemData, RvItemField::MAX_STACK) : 0;
        // Only items that can stack show a number. A maximum stack of 1, or missing item data,
        // gives -1 even though m_count may be 1.
        kSlot.count = usStack >= 2 ? pkItem->m_count : -1;
        kSlot.usable = 1;
        kSlot.equipMark = pkItem->m_equipped;
        std::string kTooltip;
        RvCoomon::BuildItemInstanceTooltip(*pkItem, kTooltip, 0);
        RvCraftTasks::CopyText(kSlot.description, kTooltip);
        if (!IsCatalyst(kSummary.itemId))
            continue;
        // Each catalyst item id is listed once, represented by the first object found. With the
        // same catalyst in slots 3 and 9, only the object in slot 3 is offered and later sent.
        bool bListed = false;
        for (const ReconstCatalystRef& kRef : catalystList)
            bListed = bListed || kRef.itemId == kSummary.itemId;
        if (!bListed) {
            // The two lists must grow together: the window shows catalystViews, and the index it
            // reports back is used to look up the object id in catalystList.
            catalystViews.push_back(ItemView(*pkItem));
            catalystList.push_back({kSummary.itemId, pkItem->m_objectId});
        }
    }
    return true;
}

// Keeps the summary, which ActOnSlot checks, and the view, which the window draws, in agreement.
// Out-of-range slots are ignored, so ActOnSlot can pass a previous slot of -1.
void RvInterfaceReconstTask::SetPickable(int32_t iSlot, uint8_t ucPickable)
{
    if (iSlot < 0 || iSlot >= SLOTS)
        return;
    summaries[iSlot].pickable = ucPickable;
    inventoryView->slots[iSlot].usable = ucPickable;
}

// Decides which slots can be clicked in the current phase. For the base phase an item needs at
// least one other item in the bag that can modify it, and the result tells whether there is any
// such item; for the material phase the candidates are tested against the chosen base and the
// result is always true.
bool RvInterfaceReconstTask::MarkPickable()
{
    if (phase == PHASE_BASE) {
        int iPairs = 0;
        int iPickable = 0;
        for (int32_t i = 0; i < SLOTS; ++i) {
            const RvItemRecord* pkItem = ItemAt(i);
            bool bPickable = false;
            bool bHasModification = false;
            // A modifier id of 0 marks a slot that does not exist on the item, while 255 marks an
            // empty one. An item whose ids are all 0 therefore has nowhere to put an effect and is
            // passed over.
            if (pkItem)
                for (uint8_t ucId : pkItem->m_modifiers)
                    bHasModification = bHasModification || ucId != 0;
            if (pkItem && pkItem->m_equipped != 1 && pkItem->m_durability != 0 && bHasModification) {
                // Tries the other slots as material until one fits; one match is enough. The worst
                // case compares every slot with every other, which is why the cheap item checks
                // come first.
                for (int32_t j = 0; j < SLOTS && !bPickable; ++j) {
                    const RvItemRecord* pkOther = j == i ? nullptr : ItemAt(j);
                    const RvModificationDataRecord* pkRecord =
                        pkOther ? FindModification(static_cast<int32_t>(pkItem->m_itemId),
                                                   static_cast<int32_t>(pkOther->m_itemId))
                                : nullptr;
                    if (!pkRecord)
                        continue;
                    ++iPairs;
                    // Counted before the remaining tests, so iPairs says whether any table entry
                    // matched at all, even one that cannot be used now. That count picks between
                    // the two messages below.
                    const uint8_t ucTarget = TargetSlotOf(*pkRecord);
                    // The ucTarget < 5 test must precede the indexing of m_modifiers, as the value
                    // comes straight from a data record.
                    bPickable = pkOther->m_equipped != 1 && ucTarget < 5 && pkItem->m_modifiers[ucTarget] != 0 &&
                                CanApplyEffect(pkItem->m_modifiers[ucTarget], EffectOf(*pkRecord));
                }
            }
            SetPickable(i, bPickable ? 1 : 0);
            iPickable += bPickable ? 1 : 0;
        }
        // Message 969 is for a bag in which no item and material match; 970 is for one where
        // matches exist but none can be applied, for example because the material is equipped.
        if (iPairs == 0)
            RvCoomon::OutputSystemMessage(969, nullptr, nullptr, 0);
        else if (iPickable == 0)
            RvCoomon::OutputSystemMessage(970, nullptr, nullptr, 0);
        return iPickable > 0;
    }
    const RvItemRecord* pkBase = ItemAt(baseSlot);
    for (int32_t i = 0; i < SLOTS; ++i) {
        const RvItemRecord* pkItem = ItemAt(i);
        bool bPickable = false;
        // Comparing object ids keeps the base from being offered as its own material, while a
        // second item with the same item id can still qualify.
        if (pkBase && pkItem && pkItem->m_objectId != pkBase->m_objectId && pkItem->m_equipped != 1) {
            const RvModificationDataRecord* pkRecord =
                FindModification(static_cast<int32_t>(pkBase->m_itemId), static_cast<int32_t>(pkItem->m_itemId));
            // 5 stands for "no record". It fails the range test on the next line, and this also
            // keeps pkRecord from being dereferenced when it is null.
            const uint8_t ucTarget = pkRecord ? TargetSlotOf(*pkRecord) : 5;
            bPickable = ucTarget < 5 && CanApplyEffect(pkBase->m_modifiers[ucTarget], EffectOf(*pkRecord));
        }
        SetPickable(i, bPickable ? 1 : 0);
    }
    return true;
}

// Fills slotList, the rows shown, and slotIds, the raw modifier ids, index for index from the base
// item. With no base chosen both end up empty and the call still succeeds, which Restart uses to
// blank the list. It also records the base's item and object ids for the rate lookup and the
// request.
bool RvInterfaceReconstTask::BuildSlotList()
{
    slotList.clear();
    slotIds.clear();
    if (baseSlot < 0)
        return true;
    const RvItemRecord* pkBase = ItemAt(baseSlot);
    const RvGameInfoTask* pkInfo = RvCraftTasks::GameInfo();
    if (!pkBase || !pkBase->m_itemData || !pkBase->m_clientItemData || !pkInfo)
        return false;
    baseItemId = static_cast<int32_t>(pkBase->m_itemId);
    baseObjectId = pkBase->m_objectId;
    for (uint8_t ucId : pkBase->m_modifiers) {
        slotIds.push_back(ucId);
        ReconstSlotEntry kEntry;
        kEntry.grade = 0;
        // Id 0 skips the lookup. An id with a text record gets a coloured name and its grade; 255
        // without a record gets message 33014 as an empty slot, and 0 gets "-". Another id without
        // a record stays a row with grade 0, so row positions still match modifier positions.
        if (const RvCModifiedEffectDataRecord* pkText = ucId ? pkInfo->GetCModifiedEffectData(ucId) : nullptr) {
            kEntry.grade = pkText->Get<uint8_t>(RECONST_EFFECT_GRADE);
            RvCraftTasks::CopyText(kEntry.name, GradeTagged(EffectName(*pkText), kEntry.grade));
            RvCraftTasks::CopyText(kEntry.description, pkText->TextAt(RvModificationField::EFFECT_TEXT));
        } else if (ucId == 255) {
            RvCraftTasks::CopyText(kEntry.name, GetMessage(33014));
            kEntry.grade = ReconstSlotEntry::GRADE_EMPTY;
        } else if (ucId == 0) {
            RvCraftTasks::CopyText(kEntry.name, "-");
            kEntry.grade = ReconstSlotEntry::GRADE_NONE;
        }
        slotList.push_back(kEntry);
    }
    return true;
}

// Works out the preview for the material in materialSlot: which slot changes, its new text and the
// success rate. The material view is reset first, so a false result leaves it blank and the caller
// has to restore the earlier choice by calling again, as ActOnSlot does. A slot of -1 just clears
// the view and succeeds.
bool RvInterfaceReconstTask::SelectMaterial()
{
    *materialView = ReconstMaterialView();
    if (materialSlot < 0)
        return true;
    const RvItemRecord* pkBase = ItemAt(baseSlot);
    const RvItemRecord* pkMaterial = ItemAt(materialSlot);
    const RvGameInfoTask* pkInfo = RvCraftTasks::GameInfo();
    if (!pkInfo || !pkBase || !pkMaterial || !pkBase->m_itemData || !pkBase->m_clientItemData ||
        !pkMaterial->m_itemData || !pkMaterial->m_clientItemData)
        return false;
    materialItemId = static_cast<int32_t>(pkMaterial->m_itemId);
    materialObjectId = pkMaterial->m_objectId;
    const RvModificationDataRecord* pkRecord = FindModification(static_cast<int32_t>(pkBase->m_itemId), materialItemId);
    const int32_t iEffect = pkRecord ? EffectOf(*pkRecord) : 0;
    const RvCModifiedEffectDataRecord* pkNew = pkRecord ? pkInfo->GetCModifiedEffectData(iEffect) : nullptr;
    const uint8_t ucTarget = pkRecord ? TargetSlotOf(*pkRecord) : 5;
    // A slot that does not take the effect refuses the pick (it would only be turned down by the server).
    if (!pkNew || ucTarget >= 5 || !CanApplyEffect(pkBase->m_modifiers[ucTarget], iEffect))
        return false;
    // Rebuilding from the base item removes the preview row of a previously chosen material;
    // without it, switching materials would leave two changed rows. The size tests guard the
    // indexing that follows.
    if (!BuildSlotList() || ucTarget >= slotList.size() || ucTarget >= slotIds.size())
        return false;
    targetSlot = ucTarget;
    const uint8_t ucOld = slotIds[ucTarget];
    slotIds[ucTarget] = static_cast<uint8_t>(iEffect);
    ReconstSlotEntry& kEntry = slotList[ucTarget];
    kEntry.state = 1;
    kEntry.grade = pkNew->Get<uint8_t>(RECONST_EFFECT_GRADE);
    const std::string kNewName = GradeTagged(EffectName(*pkNew), kEntry.grade);
    std::string kName = kNewName;
    // An empty slot shows only the new effect. An occupied one shows the old name, message 33019
    // and the new name; an old id without a text record contributes an empty string.
    if (ucOld != 255) {
        const RvCModifiedEffectDataRecord* pkOld = pkInfo->GetCModifiedEffectData(ucOld);
        const std::string kOldName =
            pkOld ? GradeTagged(EffectName(*pkOld), pkOld->Get<uint8_t>(RECONST_EFFECT_GRADE)) : std::string();
        kName = kOldName + GetMessage(33019) + kNewName;
    }
    RvCraftTasks::CopyText(kEntry.name, kName);
    RvCraftTasks::CopyText(kEntry.description, pkNew->TextAt(RvModificationField::EFFECT_TEXT));
    materialView->iconId = pkMaterial->m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON);
    RvCraftTasks::CopyText(materialView->effectDescription, pkNew->TextAt(RvModificationField::EFFECT_TEXT));
    int16_t asRates[4] = {0, 0, 0, 0};
    // Rates are stored in hundredths of a percent, so 2550 becomes 25.5. If the lookup fails,
    // ratePercent keeps the value from the reset at the top.
    if (GetRates(triggerItemId, baseItemId, materialItemId, -1, asRates))
        materialView->ratePercent = static_cast<float>(asRates[0] * 0.01);
    return true;
}

// Returns false only when a base is chosen but its item or data is gone. No base, or an item for
// which no detail can be filled, gives a blank view and true, so the window is still updated and
// loses the old contents.
bool RvInterfaceReconstTask::BuildBaseItemView(ReconstBaseItemView& kView) const
{
    kView = ReconstBaseItemView();
    if (baseSlot < 0)
        return true;
    const RvItemRecord* pkBase = ItemAt(baseSlot);
    if (!pkBase || !pkBase->m_itemData || !pkBase->m_clientItemData)
        return false;
    // The item detail's texts: the title line apart, its detail, enchantment rows and description.
    std::unique_ptr<ItemDetailView> spDetail(new ItemDetailView());
    std::memset(spDetail.get(), 0, sizeof(ItemDetailView));
    bool bSimple = false;
    if (!RvItemDetailText::FillItemDetail(pkBase, *spDetail, bSimple))
        return true;
    RvCraftTasks::CopyText(kView.name, pkBase->m_clientItemData->TextAt(RvTextField::CITEM_NAME));
    kView.iconId = pkBase->m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON);
    RvCraftTasks::CopyText(kView.detailText, ReconstText(spDetail->detailText));
    for (int i = 0; i < 2; ++i) {
        RvCraftTasks::CopyText(kView.attachmentNames[i], ReconstText(spDetail->enchantSlots[i].name));
        RvCraftTasks::CopyText(kView.attachmentTexts[i], ReconstText(spDetail->enchantSlots[i].text));
    }
    RvCraftTasks::CopyText(kView.lastText, ReconstText(spDetail->description));
    return true;
}

// Sends the base view and slotList together, so BuildSlotList has to run first. After ClearChoices
// this call passes a blank view and thereby empties the window.
bool RvInterfaceReconstTask::ShowBaseItem()
{
    RvUI_Window_Reconst* pkWindow = ReconstWindow();
    std::unique_ptr<ReconstBaseItemView> spView(new ReconstBaseItemView());
    if (!pkWindow || !BuildBaseItemView(*spView))
        return false;
    pkWindow->SetBaseItem(*spView, slotList);
    return true;
}

void RvInterfaceReconstTask::RefreshInventory()
{
    RvUI_Window_ProductInventory* pkWindow = InventoryWindow();
    if (!pkWindow)
        return;
    // Works on a copy because the material text is put in front of the description. Writing it
    // into inventoryView would add the same text again on every refresh.
    std::unique_ptr<InventoryListView> spShown(new InventoryListView(*inventoryView));
    if (phase == PHASE_MATERIAL)
        for (int i = 0; i < SLOTS; ++i) {
            InventorySlotView& kSlot = spShown->slots[i];
            const std::string kText = ReconstText(summaries[i].text) + ReconstText(inventoryView->slots[i].description);
            RvCraftTasks::CopyText(kSlot.description, kText);
        }
    pkWindow->SetItemList(*spShown);
}

// The button follows FLAG_MATERIAL_CHOSEN, so this must be called after each change of that flag.
// RecvMsg tests the flag again before acting on the button.
void RvInterfaceReconstTask::UpdateExecuteButton()
{
    if (RvUI_Window_Reconst* pkWindow = ReconstWindow())
        pkWindow->SetButtonEnable(RvUI_Window_Reconst::BUTTON_EXECUTE, (flags & FLAG_MATERIAL_CHOSEN) != 0);
}

// --- Life ---

bool RvInterfaceReconstTask::IsReconstBlocked(bool bExplain) const
{
    // Missing player, status or player data counts as blocked, as do the dead state, status effect
    // 801 and a pending request of another kind. bExplain is true only for the check at start;
    // Update passes false, since it repeats the check and would otherwise fill the chat with the
    // same line.
    RvPlayerInfo* pkPlayer = RvCraftTasks::PlayerInfo();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus || pkStatus->m_state == RvCraftTasks::DEAD_STATE || pkStatus->HasStatusEffect801())
        return true;
    const RvPlayerData* pkData = pkPlayer->GetPlayerData();
    if (!pkData)
        return true;
    if (pkData->m_pendingRequestKind != 0) {
        if (bExplain)
            RvCoomon::PostChatText(GetMessage(33016), RvCraftTasks::CHAT_SYSTEM);
        return true;
    }
    return RvCraftTasks::EventOrLogoutRuns();
}

// Asks the process manager to end this task and announces it with the trigger slot. The flag is
// set before posting and tested first, so several callers can ask for the end while the messages
// go out once.
void RvInterfaceReconstTask::EndTask()
{
    if (flags & FLAG_END_REQUESTED)
        return;
    flags |= FLAG_END_REQUESTED;
    PostToTaskType(new RvTaskMessage(RECONST_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    if (RvCraftTasks::PlayerInfo())
        PostToAllTasks(new RvTaskMessage296(RvCraftTasks::OwnUnit(), static_cast<int8_t>(triggerSlot)));
}

// Starts a round from the current bag and is used both at task start and when a new item list
// arrives. The modification tables must be set before MarkPickable, which looks up pairs in them.
// It returns false if data is missing, nothing can be picked or the main window does not open, and
// the caller then ends the task.
bool RvInterfaceReconstTask::RunStart()
{
    const RvGameInfoTask* pkInfo = RvCraftTasks::GameInfo();
    if (!pkInfo || !SetModificationTables(pkInfo->GetItemTable(), pkInfo->GetModificationTable(),
                                          pkInfo->GetModificationTriggerTable(), pkInfo->GetModifiedEffectTable(),
                                          pkInfo->GetModificationCatalystTable()))
        return false;
    phase = PHASE_BASE;
    if (!BuildItemList() || !MarkPickable())
        return false;
    // On a repeated run the window is already open, so its handle is kept and only its contents
    // are replaced.
    if (!reconstHandle)
        reconstHandle = OpenWindow(RECONST_WINDOW_ID);
    if (!ReconstWindow())
        return false;
    confirmHandle = OpenWindow(CONFIRM_WINDOW_ID);
    CloseWindow(confirmHandle);
    if (!inventoryHandle)
        inventoryHandle = OpenWindow(INVENTORY_WINDOW_ID);
    RvUI_Window_Reconst* pkWindow = ReconstWindow();
    pkWindow->SetBaseItem(ReconstBaseItemView(), slotList);
    if (const RvItemRecord* pkTrigger = ItemByObject(triggerObjectId)) {
        std::unique_ptr<ReconstBaseItemView> spTrigger(new ReconstBaseItemView());
        if (pkTrigger->m_clientItemData)
            spTrigger->iconId = pkTrigger->m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON);
        std::string kTooltip;
        RvCoomon::BuildItemInstanceTooltip(*pkTrigger, kTooltip, 0);
        RvCraftTasks::CopyText(spTrigger->lastText, kTooltip);
        pkWindow->SetTriggerItem(*spTrigger);
    }
    UpdateExecuteButton();
    RefreshInventory();
    return true;
}

// Returns true even when the start is refused or fails; the task ends through EndTask instead. The
// interface is taken only after RunStart succeeds, so an early end has nothing to release.
bool RvInterfaceReconstTask::Initialize()
{
    if (IsReconstBlocked(true)) {
        flags |= FLAG_REFUSED;
        EndTask();
        return true;
    }
    if (!RunStart()) {
        EndTask();
        return true;
    }
    SetInterfaceHeld(true);
    return true;
}

bool RvInterfaceReconstTask::Update()
{
    if (flags & FLAG_END_REQUESTED)
        return true;
    if (!(flags & FLAG_REQUEST_PENDING)) {
        // Gives up the interface hold while a task of type COLLECT_TASK_TYPE runs and takes it
        // back afterwards. The flag remembers that this method made the release, so each change is
        // made once and not on every update. Nothing is switched while a request is pending.
        const bool bCollecting = RvCraftTasks::FindTask(COLLECT_TASK_TYPE) != nullptr;
        if (bCollecting && !(flags & FLAG_RELEASED_FOR_COLLECT)) {
            SetInterfaceHeld(false);
            flags |= FLAG_RELEASED_FOR_COLLECT;
        } else if (!bCollecting && (flags & FLAG_RELEASED_FOR_COLLECT)) {
            SetInterfaceHeld(true);
            flags &= ~FLAG_RELEASED_FOR_COLLECT;
        }
    }
    if (IsReconstBlocked(false))
        EndTask();
    return true;
}

// --- Choices ---

void RvInterfaceReconstTask::ClearChoices()
{
    // Forgets the choices but keeps the inventory view, summaries and catalyst lists. The pickable
    // marks still belong to the old phase afterwards, so MarkPickable must run before the next
    // pick is accepted.
    lastPickedSlot = -1;
    baseSlot = -1;
    materialSlot = -1;
    catalystIndex = -1;
    baseItemId = 0;
    baseObjectId = 0;
    materialItemId = 0;
    materialObjectId = 0;
    catalystObjectId = 0;
    targetSlot = 0;
    slotList.clear();
    slotIds.clear();
    *materialView = ReconstMaterialView();
    flags &= ~FLAG_MATERIAL_CHOSEN;
    phase = PHASE_BASE;
}

// Treats the slot as base or material depending on the phase. Slots that are not marked pickable
// are ignored, so the marks from MarkPickable are what enforces the rules here.
void RvInterfaceReconstTask::ActOnSlot(int32_t iSlot)
{
    if (phase == PHASE_BASE) {
        if (iSlot < 0 || iSlot >= SLOTS || !summaries[iSlot].pickable)
            return;
        // Phase and base slot must be set before the calls below: MarkPickable reads both to offer
        // materials instead of bases, and RefreshInventory adds the material texts only in
        // PHASE_MATERIAL.
        phase = PHASE_MATERIAL;
        baseSlot = iSlot;
        MarkPickable();
        BuildSlotList();
        ShowBaseItem();
        RefreshInventory();
        return;
    }
    if (iSlot < 0 || iSlot >= SLOTS || !summaries[iSlot].pickable)
        return;
    const int32_t iPrevious = materialSlot;
    materialSlot = iSlot;
    // If the new material is refused, the earlier slot is put back and selected again, because the
    // failed attempt has already blanked the material view. With no earlier material this second
    // call only clears it.
    if (!SelectMaterial()) {
        materialSlot = iPrevious;
        SelectMaterial();
        return;
    }
    flags |= FLAG_MATERIAL_CHOSEN;
    // The chosen material can no longer be clicked and the one it replaces can be. Going from slot
    // 4 to slot 7 disables 7 and enables 4; on the first choice iPrevious is -1 and the second
    // call does nothing.
    SetPickable(iSlot, 0);
    SetPickable(iPrevious, 1);
    RefreshInventory();
    if (RvUI_Window_Reconst* pkWindow = ReconstWindow())
        pkWindow->SetMaterial(*materialView, slotList);
    UpdateExecuteButton();
}

void RvInterfaceReconstTask::OnPick(const RvTaskMessage& kMessage)
{
    const RvGenericEventMessage* pkEvent = dynamic_cast<const RvGenericEventMessage*>(&kMessage);
    if (!pkEvent || !inventoryHandle || pkEvent->GetWord(RvGenericEventMessage::WINDOW_HANDLE) != inventoryHandle)
        return;
    const int32_t iSlot = pkEvent->GetWord(RvGenericEventMessage::MAIN_INDEX);
    if (kMessage.GetParam2() == 1) {
        // The first pick of a slot only remembers it; a second pick of the same slot acts. Picking
        // 3, 5, 5 therefore acts once, on slot 5.
        if (iSlot != lastPickedSlot) {
            lastPickedSlot = iSlot;
            return;
        }
        ActOnSlot(iSlot);
    } else if (kMessage.GetParam2() == 3) {
        // This kind of event acts at once, but only if its target is the main window. Param1 tells
        // which word holds the target handle. The extra reconstHandle test below keeps a zero
        // target from matching a window that is not open.
        const bool bOnReconst = (kMessage.GetParam1() == 1 &&
                                 pkEvent->GetWord(RvGenericEventMessage::TARGET_ICON_WINDOW_HANDLE) == reconstHandle) ||
                                (kMessage.GetParam1() == 2 &&
                                 pkEvent->GetWord(RvGenericEventMessage::TARGET_WINDOW_HANDLE) == reconstHandle);
        if (bOnReconst && reconstHandle)
            ActOnSlot(iSlot);
    }
}

// Starts the choice over in the open windows. ClearChoices must come first: with both slots at -1,
// the builders that follow produce empty lists and views, and those are what the windows then
// receive. The item list is not read again.
void RvInterfaceReconstTask::Restart()
{
    ClearChoices();
    MarkPickable();
    BuildSlotList();
    SelectMaterial();
    ShowBaseItem();
    RefreshInventory();
    UpdateExecuteButton();
}

// Swaps the choice windows for the confirm window and fills it from the current choices. Both
// items are looked up before anything is closed, so if one is gone the choice windows stay as they
// are.
void RvInterfaceReconstTask::Confirm()
{
    const RvItemRecord* pkBase = ItemAt(baseSlot);
    const RvItemRecord* pkMaterial = ItemAt(materialSlot);
    if (!pkBase || !pkMaterial)
        return;
    CloseWindow(reconstHandle);
    CloseWindow(inventoryHandle);
    confirmHandle = OpenWindow(CONFIRM_WINDOW_ID);
    RvUI_Window_ReconstConfirm* pkWindow = ConfirmWindow();
    if (!pkWindow)
        return;
    std::unique_ptr<ReconstItemView> spBase(new ReconstItemView(ItemView(*pkBase)));
    pkWindow->SetBaseItem(*spBase);
    std::unique_ptr<ReconstConfirmMaterialView> spMaterial(new ReconstConfirmMaterialView());
    spMaterial->item = ItemView(*pkMaterial);
    std::string kMaterial;
    DescribeMaterial(materialItemId, kMaterial);
    // The right side is built as a separate string before the copy, so the tooltip can be both
    // source and destination. The material text goes in front of the item's own tooltip.
    RvCraftTasks::CopyText(spMaterial->item.tooltip, kMaterial + ReconstText(spMaterial->item.tooltip));
    spMaterial->targetSlot = targetSlot;
    if (targetSlot < slotList.size()) {
        RvCraftTasks::CopyText(spMaterial->effectName, ReconstText(slotList[targetSlot].name));
        RvCraftTasks::CopyText(spMaterial->effectDescription, ReconstText(slotList[targetSlot].description));
    }
    spMaterial->ratePercent = materialView->ratePercent;
    pkWindow->SetMaterial(*spMaterial);
    pkWindow->SetCatalystList(catalystViews);
    // Each opening of the confirm window starts without a catalyst; object id 0 stays in place
    // until a combo event picks one.
    catalystIndex = -1;
    catalystObjectId = 0;
}

// Returns from the confirm window with the base and material still chosen. Only the catalyst is
// dropped; the new windows are filled again from slotList, materialView and the inventory view,
// which Confirm left unchanged.
void RvInterfaceReconstTask::Back()
{
    catalystIndex = -1;
    catalystObjectId = 0;
    CloseWindow(confirmHandle);
    reconstHandle = OpenWindow(RECONST_WINDOW_ID);
    inventoryHandle = OpenWindow(INVENTORY_WINDOW_ID);
    ShowBaseItem();
    if (RvUI_Window_Reconst* pkWindow = ReconstWindow()) {
        if (const RvItemRecord* pkTrigger = ItemByObject(triggerObjectId)) {
            std::unique_ptr<ReconstBaseItemView> spTrigger(new ReconstBaseItemView());
            if (pkTrigger->m_clientItemData)
                spTrigger->iconId = pkTrigger->m_clientItemData->Get<uint16_t>(RvTextField::CITEM_ICON);
            pkWindow->SetTriggerItem(*spTrigger);
        }
        pkWindow->SetMaterial(*materialView, slotList);
    }
    RefreshInventory();
    UpdateExecuteButton();
}

void RvInterfaceReconstTask::SendReconstRequest()
{
    const int64_t allIds[4] = {triggerObjectId, baseObjectId, materialObjectId, catalystObjectId};
    // An item that left the bag since it was chosen ends the task; the server refuses the request itself.
    for (int64_t llId : allIds)
        if (llId != 0 && !ItemByObject(llId))
            EndTask();
    PostToAllTasks(new RvTaskMessage743(allIds[0], allIds[1], allIds[2], allIds[3]));
    // From here until OnResult, new item lists and further confirm events are ignored, so the bag
    // update caused by the attempt does not start a new round.
    flags |= FLAG_REQUEST_PENDING;
    CloseWindow(confirmHandle);
}

// Handles the answer to SendReconstRequest; without a pending request it is ignored. Results 0 to
// 3 are completed attempts and any other value is a failure.
void RvInterfaceReconstTask::OnResult(int32_t iResult)
{
    if (!(flags & FLAG_REQUEST_PENDING))
        return;
    flags &= ~FLAG_REQUEST_PENDING;
    if (iResult >= 0 && iResult <= 3) {
        const int32_t iOwn = RvCraftTasks::OwnUnit();
        PostToAllTasks(new RvTaskMessage295(iOwn, static_cast<int8_t>(triggerSlot), iOwn));
        // Sets the end flag and posts the end message directly rather than through EndTask,
        // because message 295 has already been sent in place of the 296 that EndTask would post.
        flags |= FLAG_END_REQUESTED;
        PostToTaskType(new RvTaskMessage(RECONST_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        // Indexed by the result, and not in numeric order: result 1 shows 977 and result 2 shows
        // 976.
        static const int32_t s_aiMessages[4] = {975, 977, 976, 978};
        RvCoomon::OutputSystemMessage(s_aiMessages[iResult], nullptr, nullptr, 0);
        return;
    }
    EndTask();
    // Only -22, -6 and -1 have a text of their own; for any other failure value the task ends
    // without one.
    if (iResult == -22) {
        RvCoomon::PostChatText(GetMessage(33017), RvCraftTasks::CHAT_SYSTEM);
    } else if (iResult == -6) {
        RvCoomon::OutputSystemMessage(968, nullptr, nullptr, 0);
    } else if (iResult == -1) {
        const std::string kText = RvCoomon::FormatDataText(GetMessage(33018), {}, RvCoomon::LONG_LINE_BYTES);
        RvCoomon::PostChatText(kText.c_str(), RvCraftTasks::CHAT_SYSTEM);
    }
}

// Ends the task without posting 295 or 296 when the note concerns the player's own last skill for
// this trigger slot.
void RvInterfaceReconstTask::OnSkillNote(const RvTaskMessage& kMessage)
{
    if (!RvCraftTasks::IsOwnLastSkillNote(kMessage, triggerSlot))
        return;
    flags |= FLAG_END_REQUESTED;
    PostToTaskType(new RvTaskMessage(RECONST_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// A new item list can make the stored slots and object ids stale, so the choices are dropped and
// the round starts again. If the new bag has nothing to pick, RunStart fails and the task ends.
void RvInterfaceReconstTask::OnItemList()
{
    if (flags & FLAG_REQUEST_PENDING)
        return;
    ClearChoices();
    // Only these two flags survive. Keeping FLAG_RELEASED_FOR_COLLECT matters, since Update needs
    // it to take the interface back.
    flags &= FLAG_END_REQUESTED | FLAG_RELEASED_FOR_COLLECT;
    if (!RunStart()) {
        EndTask();
        return;
    }
    // RunStart does not touch the material area, so the blank view is sent here to remove the
    // material shown before.
    if (RvUI_Window_Reconst* pkWindow = ReconstWindow())
        pkWindow->SetMaterial(*materialView, slotList);
}

// Returns true for every message, handled or not. Once the end has been requested nothing more is
// processed, so late clicks cannot reopen windows or send a request.
bool RvInterfaceReconstTask::RecvMsg(RvTaskMessage* pkMessage)
{
    if (!pkMessage || (flags & FLAG_END_REQUESTED))
        return true;
    switch (pkMessage->GetCode()) {
    case RECONST_ITEM_LIST:
        OnItemList();
        break;
    case RvTaskMessage304::CODE:
    case RvTaskMessage307::CODE:
        OnSkillNote(*pkMessage);
        break;
    case RvTaskMessage767::CODE:
        if (const RvTaskMessage767* pkResult = dynamic_cast<const RvTaskMessage767*>(pkMessage))
            OnResult(pkResult->Get<4>());
        break;
    case RECONST_CLOSE_EVENT:
        if (pkMessage->GetParam1() == RvCraftTasks::CLOSE_SUB && pkMessage->GetParam2() == 4)
            EndTask();
        break;
    case RECONST_RESULT_EVENT:
        if (pkMessage->GetParam2() != 0)
            break;
        if (pkMessage->GetParam1() == RvUI_Window_Reconst::BUTTON_RESTART)
            Restart();
        else if (pkMessage->GetParam1() == RvUI_Window_Reconst::BUTTON_END)
            EndTask();
        else if (pkMessage->GetParam1() == RvUI_Window_Reconst::BUTTON_EXECUTE && (flags & FLAG_MATERIAL_CHOSEN))
            Confirm();
        break;
    case RECONST_COMBO_EVENT:
        // The combo value counts from 1, with 0 for no catalyst. Value 1 selects catalystList[0];
        // value 0, or one beyond the list, gives object id 0, which sends the request without a
        // catalyst.
        if (confirmHandle && pkMessage->GetParam2() - 1 != catalystIndex) {
            catalystIndex = pkMessage->GetParam2() - 1;
            catalystObjectId = catalystIndex >= 0 && catalystIndex < static_cast<int32_t>(catalystList.size())
                                   ? catalystList[static_cast<size_t>(catalystIndex)].objectId
                                   : 0;
        }
        break;
    case RECONST_PICK_EVENT:
        OnPick(*pkMessage);
        break;
    case RECONST_CONFIRM_EVENT:
        if (flags & FLAG_REQUEST_PENDING)
            break;
        // Param1 0 sends the request and 1 goes back to the choice windows; other values do
        // nothing.
        if (pkMessage->GetParam1() == 0)
            SendReconstRequest();
        else if (pkMessage->GetParam1() == 1)
            Back();
        break;
    default:
        break;
    }
    return true;
}
