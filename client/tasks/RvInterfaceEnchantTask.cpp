/*
 * Runs the client side of an enchanting session: it shows an enchant window beside a view of the
 * player's bag, turns clicks and drops into requests, and updates its slots when the replies
 * arrive. Initialize either opens the windows at once or asks first and waits for the acceptance
 * message; after that RecvMsg drives the session. Place and ClearSlot send a request, and a reply
 * handler then changes the slots, rebuilds the list and redraws. The flags word is shared by
 * nearly all steps and records pending requests, a shown result and the ending state. role decides
 * who may place, confirm and execute; kind decides which messages and slots are used.
 */
#include "client/tasks/RvInterfaceEnchantTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/game/records/RvPlayerData.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EnchantInventory.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvSkipNonvisualTask.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvEnchantMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <cstring>

RV_INTERFACE_TASK(RvInterfaceEnchantTask);

namespace {
constexpr uint32_t ENCHANT_END_PROCESS = RV_TMES_END_PROCESS;
constexpr uint32_t ENCHANT_ITEM_LIST = RV_TMES_GAMESV_RECV_ITEMLIST;
// A param1 of 0 opens the windows, provided they are not open yet.
constexpr uint32_t ENCHANT_ACCEPTED = RV_TMES_ENCHANT_GO_ON;
// Posted by EndSelf to this task's own type, so that End runs from RecvMsg and not in the middle
// of another handler.
constexpr uint32_t ENCHANT_ENDED = RV_TMES_ENCHANT_STOP;
// Requests to the network task and the server's replies.
constexpr uint32_t ENCHANT_CONFIRM = 733; // the customer confirms: param1 1 when the chosen result is 3
constexpr uint32_t ENCHANT_AGREE = 734;   // the performer agrees
constexpr uint32_t ENCHANT_EXECUTE = 737; // kind 0: execute
constexpr uint32_t ENCHANT_OFFER_REPLY = 750;
constexpr uint32_t ENCHANT_CONFIRM_REPLY = RV_TMES_ENCHANT_CONFIRM_REPLY;
constexpr uint32_t ENCHANT_AGREE_REPLY = RV_TMES_ENCHANT_AGREE_REPLY;
constexpr uint32_t ENCHANT_PREVIEW_REPLY = 755;                           // kind 0: item and result preview
constexpr uint32_t ENCHANT_EXECUTE_REPLY = RV_TMES_ENCHANT_EXECUTE_REPLY; // kind 0: only an error is acted on
constexpr uint32_t ENCHANT_PLACEMENT_REPLY = 759; // kinds 1 and 2: placement and result previews
constexpr uint32_t ENCHANT_EXECUTE_REPLY_12 =
    RV_TMES_ENCHANT_EXECUTE_OTHER_REPLY; // kinds 1 and 2: only an error is acted on
// A task type, not a message code: AbortTest looks for a running task of this type.
constexpr int32_t ENCHANT_LOGOUT_REQUEST = RV_TASK_TYPE_LOGOUT_REQUEST;
constexpr int32_t ENCHANT_CHAT = 1;
constexpr unsigned ENCHANT_KEY_ESCAPE = 1;
constexpr size_t ENCHANT_TEXT_BYTES = 6143;
constexpr int ENCHANT_POSITIONS = InventoryListView::SLOT_COUNT;
// Item id that kind 0 accepts for any devil, besides the id kept in devilItemId.
constexpr int32_t ENCHANT_DEVIL_MATERIAL = 715;

RvPlayerInfo* EnchantPlayer()
{
    return RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
}

const RvGameInfoTask* EnchantGameInfo()
{
    return RvFindTask<RvGameInfoTask>(RvGameInfoTask::TYPE_ID);
}

// A missing data record yields 0, which EquipmentBit maps to no bit, so such an item never passes
// as equipment.
uint8_t EnchantSubKind(const RvItemRecord& kItem)
{
    return kItem.m_itemData ? RvRecordValue<uint8_t>(*kItem.m_itemData, RvItemField::SUB_KIND) : 0;
}

uint32_t EnchantFlagWord(const RvItemRecord& kItem)
{
    return kItem.m_itemData ? RvRecordValue<uint32_t>(*kItem.m_itemData, RvItemField::FLAG_WORD) : 0;
}

// Callers treat a limit below 2 as not stackable and show no count, which also covers the 0
// returned for a missing data record.
uint16_t EnchantStackLimit(const RvItemRecord& kItem)
{
    return kItem.m_itemData ? RvRecordValue<uint16_t>(*kItem.m_itemData, RvItemField::MAX_STACK) : 0;
}

int32_t EnchantIcon(const RvCItemDataRecord* pkClient)
{
    return pkClient ? pkClient->Get<uint16_t>(RvTextField::CITEM_ICON) : -1;
}

// Cuts the text to the buffer less one byte for the terminator; a 256-byte buffer takes at most
// 255 bytes of text. stSize must be at least 1, because stSize - 1 would wrap around at 0. The
// string is taken by value since the cut changes it.
void EnchantCopyText(char* pcOut, size_t stSize, std::string kText)
{
    RvCoomon::CutUtf8ToBytes(kText, stSize - 1);
    std::memcpy(pcOut, kText.data(), kText.size());
    pcOut[kText.size()] = '\0';
}

// A record describes two halves with the same layout; HALF[iHalf] is where the half starts and
// stField the offset inside it. iHalf must be 0 or 1.
std::string EnchantHalf(const RvEnchantDataRecord& kRecord, int iHalf, size_t stField)
{
    return std::string(kRecord.TextAt(RvEnchantField::HALF[iHalf] + stField));
}

// Looks up by bag position. The pointer leads into the status itself, so it is used only within
// one handler; PlaceRecord copies the item for keeping.
const RvItemRecord* EnchantItemAt(const RvUnitStatus& kStatus, int32_t iPosition)
{
    const auto it = kStatus.m_items.find(iPosition);
    return it == kStatus.m_items.end() ? nullptr : &it->second;
}

// The container is keyed by position, so finding a serial takes a walk over the items. Replies
// name items by serial, which still finds an item that changed position after the request was
// sent.
const RvItemRecord* EnchantItemBySerial(const RvUnitStatus& kStatus, int64_t llSerial)
{
    for (const auto& kAt : kStatus.m_items)
        if (kAt.second.m_objectId == llSerial)
            return &kAt.second;
    return nullptr;
}

} // namespace

RvInterfaceEnchantTask::RvInterfaceEnchantTask(int32_t iSkillId, uint8_t ucOption, int32_t iPartnerUnitId,
                                               uint8_t ucRole)
    : skillId(iSkillId), option(ucOption), partnerUnitId(iPartnerUnitId), role(ucRole),
      itemList(new InventoryListView())
{
    SetName("RvInterfaceEnchantTask");
    SetTypeId(TYPE_ID);
    // Only skills 5721 to 5723 give a kind, 0 to 2: skill 5722 gives kind 1. Any other id leaves
    // kind at its initial value, and Initialize refuses a kind above 2.
    if (iSkillId >= 5721 && iSkillId <= 5723)
        kind = static_cast<uint8_t>(iSkillId - 5721);
    std::memset(itemList.get(), 0, sizeof(InventoryListView));
}

// Delegates with neutral values first, so that a request of neither known message type still
// leaves each field set. Both message types carry the same four values, only in different places.
RvInterfaceEnchantTask::RvInterfaceEnchantTask(const RvTaskMessage* pkRequest) : RvInterfaceEnchantTask(0, 0, -1, 0)
{
    int32_t iSkill = 0;
    if (const RvProcRequest77Message* pkSkill = dynamic_cast<const RvProcRequest77Message*>(pkRequest)) {
        iSkill = pkSkill->Get<0>();
        role = pkSkill->Get<2>();
        option = pkSkill->Get<3>();
        partnerUnitId = pkSkill->GetParam2();
    } else if (const RvProcRequestMessage* pkPlain = dynamic_cast<const RvProcRequestMessage*>(pkRequest)) {
        iSkill = pkPlain->GetParam2();
        option = static_cast<uint8_t>(pkPlain->GetValue(0));
        partnerUnitId = pkPlain->GetValue(1);
        role = static_cast<uint8_t>(pkPlain->GetValue(2));
    }
    // The delegated constructor saw skill 0 and could not derive kind, so the skill and kind are
    // set again here from the message.
    skillId = iSkill;
    if (iSkill >= 5721 && iSkill <= 5723)
        kind = static_cast<uint8_t>(iSkill - 5721);
}

RvInterfaceEnchantTask::~RvInterfaceEnchantTask()
{
    // The window id is given back only if OpenWindows managed to register it.
    if (interfaceIdOpen)
        if (RvSkipNonvisualTask* pkModes = RvFindTask<RvSkipNonvisualTask>(RvSkipNonvisualTask::TYPE_ID))
            pkModes->CloseWindowId(INTERFACE_ID);
    // Each window is looked up again by id, not by the stored handle, so a window that is already
    // gone is simply passed over.
    for (int32_t iWindow : {WINDOW_ID, INVENTORY_WINDOW_ID})
        if (KvUI_WindowCtrl* pkWindow = KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindow)))
            pkWindow->Close(nullptr);
    windowHandle = 0;
    inventoryHandle = 0;
}

// Rows are the kinds, columns the role values: kind 1 with role value 2 gives mode 5. Values
// outside the table fall back to mode 0.
int32_t RvInterfaceEnchantTask::WindowMode(uint8_t ucKind, uint8_t ucRole)
{
    static constexpr int32_t MODES[3][3] = {{0, 6, 3}, {2, 8, 5}, {1, 7, 4}};
    return ucKind < 3 && ucRole < 3 ? MODES[ucKind][ucRole] : 0;
}

// Turns an item's sub kind into the single bit that the equipment masks of the enchant records
// use. Sub kinds 23 to 38 and 53 to 59 share 0x2000. A sub kind with no case, such as 39 or 50,
// gives 0, and PassesEquipmentTest refuses it whatever the mask.
uint16_t RvInterfaceEnchantTask::EquipmentBit(uint8_t ucType)
{
    if ((ucType >= 23 && ucType <= 38) || (ucType >= 53 && ucType <= 59))
        return 0x2000;
    switch (ucType) {
    case 40:
        return 0x1;
    case 41:
        return 0x8;
    case 42:
        return 0x4;
    case 43:
        return 0x10;
    case 44:
        return 0x20;
    case 45:
        return 0x40;
    case 46:
    case 62:
        return 0x100;
    case 47:
        return 0x200;
    case 48:
        return 0x800;
    case 49:
        return 0x400;
    case 51:
        return 0x2;
    case 52:
        return 0x1000;
    default:
        return 0;
    }
}

// The window is looked up on each call and may be null once it is closed, so callers test the
// result before use.
RvUI_Window_Enchant* RvInterfaceEnchantTask::Window() const
{
    return KvUI_Cast<RvUI_Window_Enchant>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(WINDOW_ID)));
}

RvUI_Window_EnchantInventory* RvInterfaceEnchantTask::InventoryWindow() const
{
    return KvUI_Cast<RvUI_Window_EnchantInventory>(
        KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(INVENTORY_WINDOW_ID)));
}

// Group -1 addresses the session's own slots, groups from 0 up the offers. Among the own slots, 0
// holds the devil in kind 0 and the enchanting item in kinds 1 and 2, 1 the item or equipment, 2
// and 3 the result previews and 4 the auxiliary item. An index or group out of range gives null,
// so indices from messages can be passed straight in.
RvInterfaceEnchantTask::SlotRecord* RvInterfaceEnchantTask::Slot(int32_t iIndex, int32_t iGroup)
{
    if (iGroup == -1)
        return iIndex >= 0 && iIndex < SLOT_COUNT ? &slots[iIndex] : nullptr;
    if (iGroup >= 0 && iGroup < GROUPS && iIndex >= 0 && iIndex < GROUP_SLOTS)
        return &offers[iGroup][iIndex];
    return nullptr;
}

// The cast only lets the range checks be shared; Slot itself changes nothing.
const RvInterfaceEnchantTask::SlotRecord* RvInterfaceEnchantTask::GetSlot(int32_t iIndex, int32_t iGroup) const
{
    return const_cast<RvInterfaceEnchantTask*>(this)->Slot(iIndex, iGroup);
}

std::string RvInterfaceEnchantTask::SkillName() const
{
    std::string kName;
    RvCoomon::GetSkillIdMessage(kName, skillId);
    return kName;
}

// ---- start and end

bool RvInterfaceEnchantTask::Initialize()
{
    // The customer opens the windows right away. The other roles first announce the skill with
    // message 730 and get their windows when ENCHANT_ACCEPTED arrives in RecvMsg.
    if (kind > 2) {
        NiLogMessage(12, "RvInterfaceEnchantTask> skill %d is no enchanting\n", skillId);
        PostToTaskType(new RvTaskMessage(ENCHANT_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    if (role == ROLE_CUSTOMER) {
        OpenWindows();
        return true;
    }
    RvPlayerInfo* pkPlayer = EnchantPlayer();
    RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData)
        return false;
    // Another request is still pending: tell the player and finish at once. Setting ended here
    // makes Update and RecvMsg ignore whatever still arrives.
    if (pkData->m_pendingRequestKind != 0) {
        const std::string kText = RvCoomon::FormatDataText(GetMessage(26075), {SkillName()}, 255);
        RvCoomon::PostChatText(kText.c_str(), ENCHANT_CHAT);
        ended = true;
        PostToTaskType(new RvTaskMessage(ENCHANT_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
        return true;
    }
    PostToAllTasks(new RvTaskMessage730(skillId, partnerUnitId, TYPE_ID));
    return true;
}

// Order matters: both windows must exist before anything is pushed to them, and ResetSlots must
// run before BuildList because it sets devilItemId, which BuildList compares item ids with. A
// failure at any step cancels the session.
void RvInterfaceEnchantTask::OpenWindows()
{
    for (int32_t iWindow : {WINDOW_ID, INVENTORY_WINDOW_ID}) {
        int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindow);
        if (!iHandle)
            iHandle = RvUI_InterfaceManager::CreateWindow(iWindow, nullptr, nullptr, true);
        // A handle alone is not enough; the control behind it must exist as well, or the session
        // is cancelled.
        KvUI_WindowCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetWindowCtrl(iHandle) : nullptr;
        if (!pkWindow) {
            Cancel(false);
            return;
        }
        pkWindow->OnRestore(nullptr, nullptr);
        (iWindow == WINDOW_ID ? windowHandle : inventoryHandle) = iHandle;
    }
    if (!ResetSlots()) {
        Cancel(false);
        return;
    }
    ApplyModeAndIcons();
    // The performer gets mode 2, in which no item can be selected. The others start with key -1:
    // no enchanting item is placed, so in kinds 1 and 2 no equipment qualifies yet.
    if (!BuildList(role == ROLE_PERFORMER ? 2 : 0, -1)) {
        Cancel(false);
        return;
    }
    ShowList();
    if (RvSkipNonvisualTask* pkModes = RvFindTask<RvSkipNonvisualTask>(RvSkipNonvisualTask::TYPE_ID))
        interfaceIdOpen = pkModes->OpenWindowId(INTERFACE_ID);
}

// Returns the session to its opening state. In kind 0 it also fills slot 0 with the devil to be
// worked on, and fails if that devil's data is not available.
bool RvInterfaceEnchantTask::ResetSlots()
{
    // An assignment, not an or: every other flag from before is dropped.
    flags = OPEN;
    ResetSelection();
    for (SlotRecord& kSlot : slots)
        kSlot = SlotRecord();
    for (auto& kGroup : offers)
        for (SlotRecord& kSlot : kGroup)
            kSlot = SlotRecord();
    if (kind != 0)
        return true;
    const RvGameInfoTask* pkInfo = EnchantGameInfo();
    RvPlayerInfo* pkPlayer = EnchantPlayer();
    if (!pkInfo || !pkPlayer)
        return false;
    // The performer works on the devil of the other player, found through that player's unit
    // status. In the other roles it is the own partner.
    const RvUnitData* pkDevil = nullptr;
    if (role == ROLE_PERFORMER) {
        RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
        const RvUnitStatus* pkOther = pkUnits ? pkUnits->GetUnitStatus(partnerUnitId) : nullptr;
        pkDevil = pkOther ? pkUnits->GetUnitData(pkOther->m_partnerUnitId) : nullptr;
    } else {
        pkDevil = pkPlayer->GetPartnerUnit();
    }
    if (!pkDevil || !pkDevil->m_devilInfo || !pkDevil->m_status)
        return false;
    const RvUnitDevilInfo& kDevil = *pkDevil->m_devilInfo;
    const RvUnitStatus& kStatus = *pkDevil->m_status;
    SlotRecord& kSlot = slots[0];
    const RvCModelDataRecord* pkModel = pkInfo->GetCModelData2(kDevil.m_modelId);
    kSlot.display.iconId = pkModel ? RvRecordValue<int32_t>(*pkModel, RvShortcutDevilField::ICON) : -1;
    if (!pkModel)
        NiLogMessage(12, "RvInterfaceEnchantTask> no CModelData2 for model %d\n", kDevil.m_modelId);

    // The name may fill its array without a terminator, so its length is limited by the array
    // size.
    std::string kText(kStatus.m_name, strnlen(kStatus.m_name, RvUnitStatus::NAME_SIZE));
    kText += "\n";
    std::string kType;
    RvCoomon::GetItemTypeName(kDevil.m_devilType2, kType);
    kText += std::string(GetMessage(17)) + GetMessage(1) + kType + "\n";
    // Three bands: -5000 and below give text 10395, -4999 to 4999 give 10397, 5000 and above give
    // 10396.
    const int32_t iAlignmentText = kStatus.m_alignment < -4999 ? 10395 : kStatus.m_alignment <= 4999 ? 10397 : 10396;
    kText += std::string(GetMessage(18)) + GetMessage(1) + GetMessage(iAlignmentText) + "\n";
    char acLine[256];
    std::snprintf(acLine, sizeof(acLine), "%s%s%d\n", GetMessage(19), GetMessage(1), kStatus.m_level);
    kText += acLine;
    const int32_t iCost = pkDevil->m_partnerInfo ? pkDevil->m_partnerInfo->m_summonCost : 0;
    std::snprintf(acLine, sizeof(acLine), "%s%s%d\n", GetMessage(20), GetMessage(1), iCost);
    kText += acLine;
    std::snprintf(acLine, sizeof(acLine), "%s%s%4d/%4d\n", GetMessage(23), GetMessage(1), kStatus.m_hp,
                  kStatus.m_maxHp);
    kText += acLine;
    std::snprintf(acLine, sizeof(acLine), "%s%s%4d/%4d\n", GetMessage(24), GetMessage(1), kStatus.m_mp,
                  kStatus.m_maxMp);
    kText += acLine;
    std::string kEffects;
    for (const auto& kAt : kStatus.m_statusEffects) {
        const RvStatusEffectEntry& kEffect = kAt.second;
        // Only effects with both records present and kind 0 are listed in the text.
        if (!kEffect.m_statusData || !kEffect.m_statusPresentation ||
            RvRecordValue<uint8_t>(*kEffect.m_statusData, RvStatusField::KIND) != 0)
            continue;
        kEffects += "  " + std::string(kEffect.m_statusPresentation->TextAt(RvCStatusField::NAME)) + "\n";
    }
    if (!kEffects.empty())
        kText += "\n" + kEffects;
    EnchantCopyText(kSlot.display.text, sizeof(kSlot.display.text), kText);
    kSlot.placed = 1;
    // Derived from the devil's type: in kind 0 an item with this id is selectable, next to
    // ENCHANT_DEVIL_MATERIAL.
    devilItemId = pkInfo->GetEnchantKindCode(kDevil.m_devilType2);
    return true;
}

// Needs slots that are already reset, since it draws their present content. Button 1 starts
// disabled outside the solo role; for the customer a shown result enables it.
void RvInterfaceEnchantTask::ApplyModeAndIcons()
{
    RvUI_Window_Enchant* pkWindow = Window();
    if (pkWindow)
        pkWindow->SetMode(WindowMode(kind, role));
    if (role != ROLE_SOLO)
        EnableButton(1, false);
    for (int i = 0; i < SLOT_COUNT; ++i)
        PushSlot(i, -1, MARK_NONE);
    if (role != ROLE_SOLO)
        for (int g = 0; g < GROUPS; ++g)
            for (int i = 0; i < GROUP_SLOTS; ++i)
                PushSlot(i, g, MARK_NONE);
    SetGuidance(role == ROLE_PERFORMER ? 5 : 0);
}

// Announces the refusal and marks the session as ending, but does not set ended; that is left to
// End. Once ENDING is set further calls do nothing, so Update may call this on every pass without
// repeating the message. While EXECUTING is set a cancel is ignored too, because the request is
// already out.
void RvInterfaceEnchantTask::Cancel(bool bByPlayer)
{
    if (flags & (ENDING | EXECUTING))
        return;
    PostToAllTasks(new RvTaskMessage(RV_TMES_SKILL_REQUEST_REFUSE));
    flags |= ENDING;
    RvCoomon::OutputSystemMessage(bByPlayer ? 882 : 884, SkillName().c_str(), nullptr, 0);
}

void RvInterfaceEnchantTask::EndSelf()
{
    PostToTaskType(new RvTaskMessage(ENCHANT_ENDED), TYPE_ID);
}

// Runs at most once, guarded by ended. Message 85 is sent only by a solo player or performer whose
// session did not finish, since OnOutcome has already reported a finished one with message 295.
void RvInterfaceEnchantTask::End()
{
    if (ended)
        return;
    ended = true;
    if (!(flags & FINISHED) && role != ROLE_CUSTOMER)
        PostToAllTasks(new RvTaskMessage85(0));
    // Text 882 is printed only if nothing was said yet: Cancel and the error paths set ENDING
    // after their own text, and OnOutcome sets FINISHED.
    if (!(flags & (ENDING | FINISHED)))
        RvCoomon::OutputSystemMessage(882, SkillName().c_str(), nullptr, 0);
    PostToTaskType(new RvTaskMessage(ENCHANT_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Only reports; whether the session goes on is up to the caller. A result without a case, 0
// included, prints nothing.
void RvInterfaceEnchantTask::ShowError(int32_t iResult)
{
    const std::string kSkill = SkillName();
    switch (iResult) {
    case -15:
        RvCoomon::OutputSystemMessage(889, nullptr, nullptr, 0);
        break;
    case -13:
    case -12:
        RvCoomon::OutputSystemMessage(890, kSkill.c_str(), nullptr, 0);
        break;
    case -11:
        RvCoomon::OutputSystemMessage(885, nullptr, nullptr, 0);
        break;
    case -10:
    case -9:
        RvCoomon::OutputSystemMessage(886, nullptr, nullptr, 0);
        break;
    case -8:
        RvCoomon::OutputSystemMessage(887, kSkill.c_str(), nullptr, 0);
        break;
    case -7:
    case -2:
        RvCoomon::OutputSystemMessage(880, kSkill.c_str(), nullptr, 0);
        break;
    case -6:
        RvCoomon::OutputSystemMessage(888, nullptr, nullptr, 0);
        break;
    case -5:
        ChatText(26076);
        break;
    case -4:
        RvCoomon::OutputSystemMessage(891, kSkill.c_str(), nullptr, 0);
        break;
    case -1: {
        const std::string kText = RvCoomon::FormatDataText(GetMessage(26077), {kSkill}, 255);
        RvCoomon::PostChatText(kText.c_str(), ENCHANT_CHAT);
        break;
    }
    default:
        break;
    }
}

void RvInterfaceEnchantTask::ChatText(int32_t iTextId)
{
    RvCoomon::PostChatText(GetMessage(iTextId), ENCHANT_CHAT);
}

void RvInterfaceEnchantTask::SetGuidance(int32_t iCode)
{
    if (RvUI_Window_Enchant* pkWindow = Window())
        pkWindow->SetGuidance(iCode);
}

void RvInterfaceEnchantTask::EnableButton(int32_t iIndex, bool bOn)
{
    if (RvUI_Window_Enchant* pkWindow = Window())
        pkWindow->EnableButton(iIndex, bOn);
}

// True when the session cannot go on: the player or status is missing, the state is 6, status
// effect 801 is active, an event is playing or a logout request is running. Missing player data
// counts as a reason to stop, not as something to wait for.
bool RvInterfaceEnchantTask::AbortTest() const
{
    RvPlayerInfo* pkPlayer = EnchantPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    if (!pkStatus || pkStatus->m_state == 6 || pkStatus->HasStatusEffect801())
        return true;
    const RvEventPlayAccess* pkEvents = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    if (pkEvents && pkEvents->IsPlaying())
        return true;
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager && pkManager->FindTask(ENCHANT_LOGOUT_REQUEST) != nullptr;
}

bool RvInterfaceEnchantTask::Update()
{
    if (ended)
        return true;
    // Escape counts only before the windows are open, while the task waits for the acceptance.
    // Afterwards closing comes in through button 0 or message 956.
    if (AbortTest() || (!(flags & OPEN) && IsKeyPressed(ENCHANT_KEY_ESCAPE)))
        Cancel(false);
    return true;
}

// ---- slots, list and windows

void RvInterfaceEnchantTask::PushSlot(int32_t iIndex, int32_t iGroup, Mark eMark)
{
    // Draws one slot and then sets the rate display, which belongs to the window as a whole and
    // not to the slot. The last push therefore decides which rate is seen: MARK_NONE blanks it
    // with -1, and MARK_KEEP leaves the rate of an earlier call standing.
    RvUI_Window_Enchant* pkWindow = Window();
    SlotRecord* pkSlot = Slot(iIndex, iGroup);
    if (!pkWindow || !pkSlot)
        return;
    pkWindow->ShowSlot(iIndex, pkSlot->display, iGroup);
    switch (eMark) {
    case MARK_KEEP:
        break;
    case MARK_ENABLE:
        pkWindow->ShowRate(pkSlot->rate, true);
        break;
    case MARK_SHOW:
        pkWindow->ShowRate(pkSlot->rate, false);
        break;
    case MARK_NONE:
        pkWindow->ShowRate(-1, false);
        break;
    }
}

// Tells whether the equipment fits the enchanting item with id iMaterialId. Kind 1 reads the mask
// of half 0, kind 2 that of half 1. Sub kind 41 has bit 0x8, so a mask of 0xC accepts it and a
// mask of 0x4 does not. With id -1 there is no record and nothing fits.
bool RvInterfaceEnchantTask::PassesEquipmentTest(const RvItemRecord& kItem, int32_t iMaterialId) const
{
    const RvGameInfoTask* pkInfo = EnchantGameInfo();
    const RvEnchantDataRecord* pkEnchant =
        pkInfo && iMaterialId != -1 ? pkInfo->GetEnchantDataByKey3(iMaterialId) : nullptr;
    if (!pkEnchant || !kItem.m_itemData || kind < 1 || kind > 2)
        return false;
    const uint16_t usMask = pkEnchant->Get<uint16_t>(RvEnchantField::HALF[kind - 1] + RvEnchantField::HALF_EQUIP_MASK);
    const uint16_t usBit = EquipmentBit(EnchantSubKind(kItem));
    return usBit != 0 && (usMask & usBit) != 0;
}

// Rebuilds the whole bag view and the class of each position from the player's current items. Mode
// 0 marks what the kind can use, mode 1 adds items that may be offered, mode 2 makes nothing
// selectable. iKey is the id of the enchanting item, or -1 if none is placed. Marks of placed
// items are lost, so callers that have items placed follow up with GreyPlaced.
bool RvInterfaceEnchantTask::BuildList(int iListMode, int32_t iKey)
{
    const RvGameInfoTask* pkInfo = EnchantGameInfo();
    RvPlayerInfo* pkPlayer = EnchantPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    // Returns before anything is cleared, so on failure the previous list stays as it was.
    if (!pkInfo || !pkStatus)
        return false;
    std::memset(itemList.get(), 0, sizeof(InventoryListView));
    std::memset(classes, 0, sizeof(classes));
    // Kinds 1 and 2 each need their own bit in the item's flag word, and below their own usable
    // kind in the enchant record.
    const uint32_t uiEquipFlag = kind == 1 ? 0x100u : 0x200u;
    const uint8_t ucUsableKind = kind == 1 ? 1 : 2;
    for (int i = 0; i < ENCHANT_POSITIONS; ++i) {
        InventorySlotView& kEntry = itemList->slots[i];
        kEntry.iconId = -1;
        kEntry.count = -1;
        const RvItemRecord* pkItem = EnchantItemAt(*pkStatus, i);
        if (!pkItem)
            continue;
        const RvItemRecord& kItem = *pkItem;
        kEntry.iconId = EnchantIcon(kItem.m_clientItemData);
        // A count of -1 stands for an item that does not stack; a stackable item shows its real
        // count, even when that is 1.
        kEntry.count = EnchantStackLimit(kItem) < 2 ? -1 : kItem.m_count;
        uint8_t ucSelectable = 0;
        if (kind == 0) {
            if (static_cast<int32_t>(kItem.m_itemId) == devilItemId ||
                static_cast<int32_t>(kItem.m_itemId) == ENCHANT_DEVIL_MATERIAL) {
                classes[i] = CLASS_ITEM;
                ucSelectable = 1;
            }
        } else {
            const uint8_t ucType = EnchantSubKind(kItem);
            const RvEnchantDataRecord* pkOwn = pkInfo->GetEnchantDataByKey3(static_cast<int32_t>(kItem.m_itemId));
            const uint8_t ucUsable = pkOwn ? pkOwn->Get<uint8_t>(RvEnchantField::KIND) : 0;
            // Equipment must pass all tests together: a sub kind in range, the flag of this kind,
            // a fitting enchanting item, m_kindUsable set and not equipped. It is tested first, so
            // an item that would also match a later branch is classed as equipment.
            if (((ucType >= 23 && ucType <= 59) || ucType == 62) && (EnchantFlagWord(kItem) & uiEquipFlag) &&
                PassesEquipmentTest(kItem, iKey) && kItem.m_kindUsable != 0 && kItem.m_equipped != 1) {
                classes[i] = CLASS_EQUIPMENT;
                // A record kind of 3 serves both kinds: with kind 2, records of kind 2 and 3
                // qualify and one of kind 1 does not.
                ucSelectable = 1;
            } else if (pkOwn && (ucUsable == ucUsableKind || ucUsable == 3)) {
                classes[i] = CLASS_ITEM;
                ucSelectable = 1;
            } else if (kItem.m_itemId >= 395 && kItem.m_itemId <= 398) {
                classes[i] = CLASS_AUXILIARY;
                ucSelectable = 1;
            }
        }
        // The offer class is added to the class found above, so one item can be both usable for
        // the enchanting and open to offering. In mode 2 only the selectable mark is dropped and
        // the classes stay.
        if (iListMode == 1 && (EnchantFlagWord(kItem) & 0x1)) {
            ucSelectable = 1;
            classes[i] |= CLASS_OFFER;
        } else if (iListMode == 2) {
            ucSelectable = 0;
        }
        kEntry.usable = ucSelectable;
        kEntry.tradeMark = kItem.m_equipped;
        std::string kText;
        RvCoomon::BuildOwnedItemDescription(kText, kItem, -1, -1, true);
        EnchantCopyText(kEntry.description, sizeof(kEntry.description), kText);
    }
    return true;
}

void RvInterfaceEnchantTask::SetSelectable(int32_t iPosition, bool bOn)
{
    // Items from result slots carry position -1; the range check turns such calls into no-ops.
    if (iPosition >= 0 && iPosition < ENCHANT_POSITIONS)
        itemList->slots[iPosition].usable = bOn ? 1 : 0;
}

// Takes the selectable mark from positions whose items already sit in a slot. It must come after
// BuildList, which sets these marks anew. Slot 0 of kind 0 is left out because it holds the devil,
// not a bag item, and the result slots hold previews.
void RvInterfaceEnchantTask::GreyPlaced()
{
    if (kind == 0) {
        if (slots[1].placed)
            SetSelectable(slots[1].item.m_slot, false);
    } else {
        for (int i : {0, 1, 4})
            if (slots[i].placed)
                SetSelectable(slots[i].item.m_slot, false);
    }
    // Only the customer ever enters OFFER_MODE, so only in that role do the offers refer to
    // positions in this player's own bag.
    if (role == ROLE_CUSTOMER)
        for (auto& kGroup : offers)
            for (SlotRecord& kSlot : kGroup)
                if (kSlot.placed)
                    SetSelectable(kSlot.item.m_slot, false);
}

void RvInterfaceEnchantTask::ShowList()
{
    if (RvUI_Window_EnchantInventory* pkWindow = InventoryWindow())
        pkWindow->SetItemList(*itemList);
}

void RvInterfaceEnchantTask::ResetSelection()
{
    selectionSlot = -1;
    selectionGroup = -1;
}

// ---- placing and taking out

void RvInterfaceEnchantTask::OnInventoryEvent(const RvGenericEventMessage& kEvent)
{
    using W = RvGenericEventMessage;
    // Handles clicks and drops that start in the bag. The performer cannot place anything, and
    // events from any other window are ignored.
    const int32_t iInventory = RvUI_InterfaceManager::GetWindow(INVENTORY_WINDOW_ID);
    if (role == ROLE_PERFORMER || Busy() || !iInventory || kEvent.GetWord(W::WINDOW_HANDLE) != iInventory)
        return;
    const int32_t iPosition = kEvent.GetWord(W::MAIN_INDEX);
    if (iPosition < 0 || iPosition >= ENCHANT_POSITIONS)
        return;
    const int32_t iEnchant = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    const int32_t iAction = kEvent.GetParam2();
    const int32_t iTarget = kEvent.GetParam1();
    // The first pick of a position only remembers it; a second pick of the same position places
    // the item. Picking 4 and then 7 moves the selection to 7 and places nothing.
    if (iAction == 1) {
        if (iPosition != selectedPosition)
            selectedPosition = iPosition;
        else
            PlaceFromClick(iPosition);
        return;
    }
    if (iAction != 3)
        return;
    // A drop on the enchant window but on no particular slot is treated like a second click: the
    // class of the item chooses the slot.
    if (iTarget == 2 && iEnchant && kEvent.GetWord(W::TARGET_WINDOW_HANDLE) == iEnchant) {
        PlaceFromClick(iPosition);
        return;
    }
    if (iTarget != 1 || !iEnchant || kEvent.GetWord(W::TARGET_ICON_WINDOW_HANDLE) != iEnchant)
        return;
    const int32_t iSlot = kEvent.GetWord(W::TARGET_ICON_MAIN_INDEX);
    const int32_t iGroup = kEvent.GetWord(W::TARGET_ICON_SUB_ID);
    const uint8_t ucClass = classes[iPosition];
    if (iGroup == -1) {
        if (kind == 0) {
            if (iSlot != 1)
                return;
            if (ucClass & CLASS_ITEM)
                Place(1, -1, iPosition);
            else
                ChatText(26071);
            return;
        }
        // In kinds 1 and 2 the class of the item decides the slot, not the spot where it was
        // dropped: equipment released over slot 4 still goes to slot 1. The spot only affects
        // which hint is shown when the item has no usable class.
        if (iSlot < 0 || iSlot >= SLOT_COUNT)
            return;
        if (ucClass & CLASS_ITEM)
            Place(0, -1, iPosition);
        else if (ucClass & CLASS_EQUIPMENT)
            Place(1, -1, iPosition);
        else if (ucClass & CLASS_AUXILIARY)
            Place(4, -1, iPosition);
        else
            ChatText(iSlot == 4 ? 26074 : !slots[0].placed ? 26073 : 26072);
        return;
    }
    // Offer slots accept an item only in offer mode and only if BuildList gave it the offer class;
    // anything else gets hint 26070.
    if (iGroup >= 0 && iGroup < GROUPS && iSlot >= 0 && iSlot < GROUP_SLOTS) {
        if ((flags & OFFER_MODE) && (ucClass & CLASS_OFFER))
            Place(iSlot, iGroup, iPosition);
        else
            ChatText(26070);
    }
}

void RvInterfaceEnchantTask::PlaceFromClick(int32_t iPosition)
{
    const uint8_t ucClass = classes[iPosition];
    if (kind == 0) {
        if (ucClass & CLASS_ITEM)
            Place(1, -1, iPosition);
        else
            ChatText(26071);
        return;
    }
    // The enchanting item goes to slot 0, equipment to slot 1, an auxiliary item to slot 4. For an
    // item of no class the hint depends on whether an enchanting item is already placed.
    if (ucClass & CLASS_ITEM)
        Place(0, -1, iPosition);
    else if (ucClass & CLASS_EQUIPMENT)
        Place(1, -1, iPosition);
    else if (ucClass & CLASS_AUXILIARY)
        Place(4, -1, iPosition);
    else
        ChatText(slots[0].placed ? 26072 : 26073);
}

// Sends the request and leaves the slot untouched; the slot is filled by PlaceFromReply once the
// reply names the same serial. Until then PLACING or OFFERING marks the request as open, and the
// reply handler clears it.
void RvInterfaceEnchantTask::Place(int32_t iSlot, int32_t iGroup, int32_t iPosition)
{
    if (Busy())
        return;
    RvPlayerInfo* pkPlayer = EnchantPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvItemRecord* pkItem = pkStatus ? EnchantItemAt(*pkStatus, iPosition) : nullptr;
    // The item has left the bag since the list was built, so the slot is cleared locally without a
    // request.
    if (!pkItem) {
        ClearSlot(iSlot, iGroup, false, true);
        return;
    }
    const int64_t llSerial = pkItem->m_objectId;
    selectedPosition = -1;
    if (iGroup != -1) {
        flags |= OFFERING;
        PostToAllTasks(new RvTaskMessage732(llSerial, iGroup, iSlot));
        return;
    }
    if (kind == 0) {
        PostToAllTasks(new RvTaskMessage736(llSerial));
    } else {
        // Requests number the slots differently: slot 4 is sent as 2, slot 0 as 1 and slot 1 as 0.
        // OnPreview759 and OnPreview760 turn the code back the same way and must be changed
        // together with this line.
        const int32_t iCode = iSlot == 4 ? 2 : iSlot == 0 ? 1 : 0;
        PostToAllTasks(new RvTaskMessage738(llSerial, iCode));
    }
    flags |= PLACING;
}

// Handles events on the enchant window. The first selection of a slot marks it, and for a filled
// result slot also chooses that result; selecting the same slot again, or dropping it on the bag,
// takes the item out.
void RvInterfaceEnchantTask::OnEnchantEvent(const RvGenericEventMessage& kEvent)
{
    using W = RvGenericEventMessage;
    const int32_t iEnchant = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (role == ROLE_PERFORMER || Busy() || !iEnchant || kEvent.GetWord(W::WINDOW_HANDLE) != iEnchant)
        return;
    const int32_t iIndex = kEvent.GetWord(W::MAIN_INDEX);
    const int32_t iGroup = kEvent.GetWord(W::SUB_ID);
    SlotRecord* pkSlot = Slot(iIndex, iGroup);
    if (!pkSlot)
        return;
    const int32_t iAction = kEvent.GetParam2();
    if (iAction == 6) {
        if (iIndex != selectionSlot || iGroup != selectionGroup) {
            selectionSlot = iIndex;
            selectionGroup = iGroup;
            // CHOICE_OPEN is set by OnPreview759 and so belongs to kinds 1 and 2. Choosing a
            // result shows its rate, and chosenResult is what the confirm and execute requests
            // later report. For the customer this also opens the offers.
            if ((flags & CHOICE_OPEN) && iGroup == -1 && (iIndex == 2 || iIndex == 3) && pkSlot->placed) {
                PushSlot(iIndex, -1, role == ROLE_SOLO ? MARK_ENABLE : MARK_SHOW);
                chosenResult = iIndex;
                flags |= RESULT_SHOWN;
                SetGuidance(role == ROLE_SOLO ? 2 : 3);
                if (role == ROLE_CUSTOMER) {
                    // Mode 1 makes items selectable that may be offered. The list is built afresh,
                    // so placed items must be greyed again before it is shown.
                    BuildList(1, slots[0].placed ? static_cast<int32_t>(slots[0].item.m_itemId) : -1);
                    GreyPlaced();
                    ShowList();
                    flags |= OFFER_MODE;
                }
            }
        } else {
            TakeOut(iIndex, iGroup);
        }
        return;
    }
    if (iAction != 3)
        return;
    const int32_t iInventory = RvUI_InterfaceManager::GetWindow(INVENTORY_WINDOW_ID);
    const int32_t iTarget = kEvent.GetParam1();
    if (iInventory && ((iTarget == 1 && kEvent.GetWord(W::TARGET_ICON_WINDOW_HANDLE) == iInventory) ||
                       (iTarget == 2 && kEvent.GetWord(W::TARGET_WINDOW_HANDLE) == iInventory)))
        TakeOut(iIndex, iGroup);
}

void RvInterfaceEnchantTask::TakeOut(int32_t iSlot, int32_t iGroup)
{
    // Result previews cannot be taken out, nor can the devil in slot 0 of kind 0; every offer slot
    // can.
    const bool bRemovable = iGroup != -1 || (kind == 0 ? iSlot == 1 : iSlot == 0 || iSlot == 1 || iSlot == 4);
    if (bRemovable)
        ClearSlot(iSlot, iGroup, true, true);
}

// Works in two stages. With bRequest it only asks for the removal, using serial -1 in place of an
// item, and returns. The reply handler then calls it again without bRequest, and that call empties
// the slot, frees the bag position and redraws. An empty slot is ignored in both stages.
void RvInterfaceEnchantTask::ClearSlot(int32_t iSlot, int32_t iGroup, bool bRequest, bool bRefresh)
{
    SlotRecord* pkSlot = Slot(iSlot, iGroup);
    if (Busy() || !pkSlot || !pkSlot->placed)
        return;
    if (bRequest) {
        if (iGroup != -1) {
            flags |= OFFERING;
            PostToAllTasks(new RvTaskMessage732(-1, iGroup, iSlot));
        } else if (kind == 0) {
            PostToAllTasks(new RvTaskMessage736(-1));
            flags |= PLACING;
        } else {
            PostToAllTasks(new RvTaskMessage738(-1, iSlot == 4 ? 2 : iSlot == 0 ? 1 : 0));
            flags |= PLACING;
        }
        return;
    }
    // Read before the slot is reset below, because the reset also wipes the bag position and the
    // item needed for the equipment test.
    const int32_t iPosition = pkSlot->item.m_slot;
    if (iGroup != -1) {
        if (flags & OFFER_MODE)
            SetSelectable(iPosition, true);
        else
            SetSelectable(iPosition, classes[iPosition >= 0 && iPosition < ENCHANT_POSITIONS ? iPosition : 0] != 0);
    } else if (kind != 0 && iSlot == 1 && slots[0].placed) {
        SetSelectable(iPosition, PassesEquipmentTest(pkSlot->item, static_cast<int32_t>(slots[0].item.m_itemId)));
    } else {
        SetSelectable(iPosition, true);
    }
    *pkSlot = SlotRecord();
    // Serial and position are set to -1 so that the empty slot matches neither a real item nor bag
    // position 0.
    pkSlot->item.m_objectId = -1;
    pkSlot->item.m_slot = -1;
    PushSlot(iSlot, iGroup, MARK_NONE);
    if (bRefresh) {
        ShowList();
        ResetSelection();
    }
    // Offers do not change which items are usable, so only clearing an own slot calls for a
    // rebuild.
    if (iGroup == -1)
        RebuildAfterClear(iSlot);
    SetGuidance(0);
    flags &= ~static_cast<uint32_t>(OFFER_MODE);
}

// For a solo player only slot 0 changes what fits; removing any other item needs just a redraw.
// The customer's list is built again in mode 0 each time, keyed to the enchanting item if one is
// left. The performer has nothing to select, so nothing is rebuilt.
void RvInterfaceEnchantTask::RebuildAfterClear(int32_t iSlot)
{
    if (role == ROLE_SOLO && iSlot != 0) {
        ShowList();
        ResetSelection();
        return;
    }
    if (role == ROLE_SOLO)
        BuildList(0, -1);
    else if (role == ROLE_CUSTOMER)
        BuildList(0, kind != 0 && slots[0].placed ? static_cast<int32_t>(slots[0].item.m_itemId) : -1);
    else
        return;
    GreyPlaced();
    ShowList();
}

// Puts the item named by a reply into its slot. The serial is looked up again in the bag, since
// the item may have moved or gone while the request was under way; if it is gone, the slot is
// cleared.
void RvInterfaceEnchantTask::PlaceFromReply(int32_t iSlot, int32_t iGroup, int64_t llSerial)
{
    RvPlayerInfo* pkPlayer = EnchantPlayer();
    const RvUnitStatus* pkStatus = pkPlayer ? pkPlayer->GetPlayerStatus() : nullptr;
    const RvItemRecord* pkItem = pkStatus ? EnchantItemBySerial(*pkStatus, llSerial) : nullptr;
    if (!pkItem) {
        NiLogMessage(12, "RvInterfaceEnchantTask> the item placed is no longer in the bag\n");
        ClearSlot(iSlot, iGroup, false, true);
        return;
    }
    SlotRecord* pkSlot = Slot(iSlot, iGroup);
    if (!pkSlot)
        return;
    // An item being replaced gives its bag position back before the new one is greyed.
    if (pkSlot->placed)
        SetSelectable(pkSlot->item.m_slot, true);
    PlaceRecord(iSlot, iGroup, *pkItem);
    SetSelectable(pkItem->m_slot, false);
    // A new enchanting item changes which equipment fits, so the whole list is built again with
    // its id as the key, and the placed items are greyed afterwards.
    if (kind != 0 && iGroup == -1 && iSlot == 0) {
        BuildList(0, static_cast<int32_t>(pkItem->m_itemId));
        GreyPlaced();
        SetSelectable(slots[0].item.m_slot, false);
        if (slots[1].placed)
            SetSelectable(slots[1].item.m_slot, false);
    } else if (kind != 0 && (flags & OFFER_MODE)) {
        BuildList(0, slots[0].placed ? static_cast<int32_t>(slots[0].item.m_itemId) : -1);
        GreyPlaced();
    }
    ShowList();
}

// Fills a slot from a complete item record, whether it comes from the player's bag or from a
// message. The record is copied, so the slot does not depend on the bag afterwards.
void RvInterfaceEnchantTask::PlaceRecord(int32_t iSlot, int32_t iGroup, const RvItemRecord& kItem)
{
    SlotRecord* pkSlot = Slot(iSlot, iGroup);
    if (!pkSlot)
        return;
    pkSlot->item = kItem;
    pkSlot->display.iconId = EnchantIcon(kItem.m_clientItemData);
    // Own slots never show a count. An offer shows it only for a stackable item: with a stack
    // limit of 50 and a count of 12 it shows 12, with a limit of 1 it shows none.
    pkSlot->display.count = iGroup == -1 || EnchantStackLimit(kItem) < 2 ? -1 : kItem.m_count;
    std::string kText;
    RvCoomon::BuildOwnedItemDescription(kText, kItem, -1, -1, true);
    EnchantCopyText(pkSlot->display.text, sizeof(pkSlot->display.text), kText);
    pkSlot->placed = 1;
    PushSlot(iSlot, iGroup, MARK_NONE);
}

// The result slot from an item id; false, and the slot emptied, when the item has no description.
bool RvInterfaceEnchantTask::SetResultFromItem(int32_t iSlot, int32_t iItemId, int32_t iRate)
{
    // iSlot is used as an index without a check; callers pass 2 or 3.
    SlotRecord& kSlot = slots[iSlot];
    std::string kText;
    const RvGameInfoTask* pkInfo = EnchantGameInfo();
    if (!pkInfo || !RvCoomon::BuildItemDescription(kText, iItemId, -1, true)) {
        kSlot = SlotRecord();
        return false;
    }
    kSlot.item = RvItemRecord();
    kSlot.item.m_itemId = static_cast<uint32_t>(iItemId);
    // A preview is no real item: serial and position are -1, so it cannot be confused with
    // something in the bag.
    kSlot.item.m_objectId = -1;
    kSlot.item.m_slot = -1;
    kSlot.display.iconId = EnchantIcon(pkInfo->GetCItemData(iItemId));
    kSlot.display.count = -1;
    EnchantCopyText(kSlot.display.text, sizeof(kSlot.display.text), kText);
    kSlot.rate = iRate;
    kSlot.placed = 1;
    return true;
}

// kResult must already hold a copy of the equipment. This sets the new enchantment in the half
// that belongs to the kind, keeps the other half as it was, and writes the description from both.
void RvInterfaceEnchantTask::BuildPreview(SlotRecord& kResult, int32_t iEnchantId)
{
    const RvGameInfoTask* pkInfo = EnchantGameInfo();
    RvItemRecord& kItem = kResult.item;
    const int iHalf = kind == 2 ? 1 : 0;
    kItem.m_enchantIds[iHalf] = static_cast<int16_t>(iEnchantId);
    // An id of 0 or below means no enchantment in this half, and its record is left null.
    kItem.m_enchantData[iHalf] = pkInfo && iEnchantId > 0 ? pkInfo->GetEnchantData(iEnchantId) : nullptr;
    const RvEnchantDataRecord* pkFirst = kItem.m_enchantIds[0] > 0 ? kItem.m_enchantData[0] : nullptr;
    const RvEnchantDataRecord* pkSecond = kItem.m_enchantIds[1] > 0 ? kItem.m_enchantData[1] : nullptr;
    std::string kText;
    if (pkFirst)
        kText += EnchantHalf(*pkFirst, 0, RvEnchantField::HALF_NAME);
    const std::string kSecondName = pkSecond ? EnchantHalf(*pkSecond, 1, RvEnchantField::HALF_NAME) : "";
    // A leading '@' moves the second name in front of the item name. With first name "A", second
    // "@B" and item "C" the title is "ABC"; with second "-B" it is "AC B". The leading character
    // is dropped either way.
    const bool bAtSign = !kSecondName.empty() && kSecondName[0] == '@';
    if (bAtSign)
        kText += kSecondName.substr(1);
    if (kItem.m_clientItemData)
        kText += kItem.m_clientItemData->TextAt(RvTextField::CITEM_NAME);
    // The test for an empty name is needed because substr(1) on an empty string throws.
    if (pkSecond && !bAtSign)
        kText += " " + (kSecondName.empty() ? std::string() : kSecondName.substr(1));
    kText += "\n";
    if (kItem.m_itemData) {
        const RvItemDataRecord& kData = *kItem.m_itemData;
        const uint8_t ucCategory = RvRecordValue<uint8_t>(kData, RvItemField::CATEGORY);
        const uint8_t ucSubKind = RvRecordValue<uint8_t>(kData, RvItemField::SUB_KIND);
        RvCoomon::AppendCategoryLine(kText, ucCategory, ucSubKind);
        RvCoomon::AppendTypeLine(kText, RvRecordValue<uint8_t>(kData, RvItemField::TYPE));
        RvCoomon::AppendItemStackLine(kText, kData, true);
        RvCoomon::AppendItemBonusLines(kText, kData);
        RvCoomon::AppendItemExtraLines(kText, static_cast<int32_t>(kItem.m_itemId), true);
        // The durability line is shown only for category 0, and not for sub kind 39.
        if (ucCategory == 0 && ucSubKind != 39) {
            char acLine[256];
            std::snprintf(acLine, sizeof(acLine), "%s%s%d/%d\n", GetMessage(16), GetMessage(1),
                          RvItemRecord::WholeDurability(kItem.m_durabilityRaw), kItem.m_valueA);
            kText += acLine;
        }
    }
    kText += "\n";
    bool bFirstBlock = true;
    for (int i = 0; i < 2; ++i) {
        const RvEnchantDataRecord* pkEnchant = i == 0 ? pkFirst : pkSecond;
        if (!pkEnchant)
            continue;
        // The blank line goes between two blocks only, so a single enchantment, in whichever half,
        // has none before it.
        if (!bFirstBlock)
            kText += "\n\n";
        bFirstBlock = false;
        kText += "<color=Gray>" + std::string(GetMessage(i == 0 ? 26079 : 26080)) + "</color>\n";
        kText += RvCoomon::FormatDataText(
            GetMessage(26078),
            {EnchantHalf(*pkEnchant, i, RvEnchantField::HALF_EFFECT),
             static_cast<int32_t>(pkEnchant->Get<uint8_t>(RvEnchantField::HALF[i] + RvEnchantField::HALF_GRADE))},
            ENCHANT_TEXT_BYTES);
    }
    EnchantCopyText(kResult.display.text, sizeof(kResult.display.text), kText);
}

// ---- the server's replies

void RvInterfaceEnchantTask::OnPreview755(RvTaskMessage* pkMessage)
{
    // Reply for kind 0 in four values: the serial placed or -1 for a removal, the rate, the result
    // item id or -1 for none, and an error code. PLACING is cleared before anything else, so the
    // request counts as answered on each path.
    const RvTaskMessage755* pk = dynamic_cast<const RvTaskMessage755*>(pkMessage);
    if (!pk)
        return;
    flags &= ~static_cast<uint32_t>(PLACING);
    if (pk->Get<3>() != 0) {
        ShowError(pk->Get<3>());
        Cancel(false);
        return;
    }
    if (pk->Get<0>() == -1) {
        ClearSlot(1, -1, false, true);
        if (role == ROLE_CUSTOMER)
            EnableButton(1, false);
    } else {
        PlaceFromReply(1, -1, pk->Get<0>());
    }
    const int32_t iResult = static_cast<int32_t>(pk->Get<2>());
    // The result is drawn after the item because placing or clearing pushes with MARK_NONE, which
    // would blank a rate shown earlier.
    if (iResult == -1) {
        slots[2] = SlotRecord();
        PushSlot(2, -1, MARK_NONE);
        flags &= ~static_cast<uint32_t>(RESULT_SHOWN | OFFER_MODE);
        return;
    }
    if (!SetResultFromItem(2, iResult, pk->Get<1>())) {
        flags &= ~static_cast<uint32_t>(RESULT_SHOWN);
        PushSlot(2, -1, MARK_NONE);
        return;
    }
    // RESULT_SHOWN is what lets the confirm and execute buttons act in OnButton; a solo player may
    // now execute, while the customer may add offers and confirm.
    flags |= RESULT_SHOWN;
    chosenResult = 2;
    if (RvUI_Window_Enchant* pkWindow = Window())
        pkWindow->SelectResult(2);
    if (role == ROLE_CUSTOMER) {
        PushSlot(2, -1, MARK_SHOW);
        BuildList(1, -1);
        GreyPlaced();
        ShowList();
        flags |= OFFER_MODE;
        SetGuidance(3);
        EnableButton(1, true);
    } else {
        PushSlot(2, -1, MARK_ENABLE);
        SetGuidance(2);
    }
}

void RvInterfaceEnchantTask::OnPreview756(RvTaskMessage* pkMessage)
{
    // Mirrors a placement without touching flags, chosenResult or the buttons. For the performer
    // the choice comes later from OnConfirmReply, and RESULT_SHOWN from OnAgreeReply.
    const RvTaskMessage756* pk = dynamic_cast<const RvTaskMessage756*>(pkMessage);
    if (!pk)
        return;
    PlaceRecord(1, -1, pk->m_item);
    const int32_t iResult = static_cast<int32_t>(pk->m_value2);
    if (iResult == -1 || !SetResultFromItem(2, iResult, pk->m_value)) {
        slots[2] = SlotRecord();
        PushSlot(2, -1, MARK_NONE);
        return;
    }
    PushSlot(2, -1, MARK_SHOW);
}

// Needs slots 0 and 1 filled. Slot 2 shows the equipment with the new enchantment; slot 3 shows a
// second possible result, given by item id, or stays empty for -1. Both are pushed without
// changing the rate, which is left to the caller. bMarks adds the guidance: 1 when there are two
// results to choose from, otherwise the next step for the role.
void RvInterfaceEnchantTask::ShowBothPreviews(int32_t iEnchantId, int32_t iRate2, int32_t iSecondItemId, int32_t iRate3,
                                              bool bMarks)
{
    // Starting from a copy keeps the equipment's other enchantment, durability and data pointers
    // for BuildPreview.
    slots[2] = slots[1];
    slots[2].rate = iRate2;
    BuildPreview(slots[2], iEnchantId);
    PushSlot(2, -1, bMarks ? MARK_KEEP : MARK_KEEP);
    if (iSecondItemId != -1 && SetResultFromItem(3, iSecondItemId, iRate3)) {
        PushSlot(3, -1, MARK_KEEP);
        if (bMarks)
            SetGuidance(1);
    } else {
        slots[3] = SlotRecord();
        PushSlot(3, -1, MARK_KEEP);
        if (bMarks)
            SetGuidance(role == ROLE_SOLO ? 2 : 3);
    }
}

void RvInterfaceEnchantTask::OnPreview759(RvTaskMessage* pkMessage)
{
    // Reply for kinds 1 and 2: serial or -1, slot code, enchantment id and rate for slot 2, item
    // id and rate for slot 3, and an error code.
    const RvTaskMessage759* pk = dynamic_cast<const RvTaskMessage759*>(pkMessage);
    if (!pk)
        return;
    flags &= ~static_cast<uint32_t>(PLACING);
    const int32_t iCode = pk->Get<1>();
    const int32_t iSlot = iCode == 2 ? 4 : iCode == 0 ? 1 : 0;
    const int32_t iResult = pk->Get<6>();
    // These two errors refuse just this placement: the slot and both previews are emptied and the
    // session goes on. Any other error cancels it.
    if (iResult == -12 || iResult == -13) {
        ShowError(iResult);
        ClearSlot(iSlot, -1, false, true);
        for (int i : {2, 3}) {
            slots[i] = SlotRecord();
            PushSlot(i, -1, MARK_NONE);
        }
        return;
    }
    if (iResult != 0) {
        ShowError(iResult);
        Cancel(false);
        return;
    }
    if (pk->Get<0>() == -1) {
        ClearSlot(iSlot, -1, false, true);
        if (role == ROLE_CUSTOMER)
            EnableButton(1, false);
    } else {
        PlaceFromReply(iSlot, -1, pk->Get<0>());
        // A new enchanting item or new equipment makes an earlier choice of result meaningless; a
        // change in slot 4 keeps it.
        if (iSlot <= 1)
            chosenResult = -1;
    }
    if (slots[0].placed && slots[1].placed) {
        ShowBothPreviews(pk->Get<2>(), pk->Get<3>(), static_cast<int32_t>(pk->Get<4>()), pk->Get<5>(), true);
        // A choice of slot 3 survives only if that slot still has a result, otherwise slot 2
        // becomes the choice. With 3 chosen, adding an auxiliary item leaves 3 if the reply again
        // names a second item. The value is thus 2 or 3 when it is used as an index below.
        if (chosenResult != 3 || !slots[3].placed)
            chosenResult = 2;
        if (RvUI_Window_Enchant* pkWindow = Window()) {
            pkWindow->SelectResult(chosenResult);
            pkWindow->ShowRate(slots[chosenResult].rate, role == ROLE_SOLO);
        }
        // The customer can now confirm and offer payment items, so the list is rebuilt in mode 1
        // and the placed items are greyed again.
        if (role == ROLE_CUSTOMER) {
            EnableButton(1, true);
            BuildList(1, static_cast<int32_t>(slots[0].item.m_itemId));
            GreyPlaced();
            ShowList();
            flags |= OFFER_MODE;
        }
        flags |= RESULT_SHOWN;
    } else {
        for (int i : {2, 3}) {
            slots[i] = SlotRecord();
            PushSlot(i, -1, MARK_NONE);
        }
        flags &= ~static_cast<uint32_t>(RESULT_SHOWN | OFFER_MODE);
        chosenResult = -1;
    }
    flags |= CHOICE_OPEN;
    ResetSelection();
}

void RvInterfaceEnchantTask::OnPreview760(RvTaskMessage* pkMessage)
{
    // Mirrors a placement in kinds 1 and 2 from the item record in the message, with no lookup in
    // the own bag. A serial of -1 means the slot was emptied. The choice is reset here and set
    // again by OnConfirmReply.
    const RvTaskMessage760* pk = dynamic_cast<const RvTaskMessage760*>(pkMessage);
    if (!pk)
        return;
    const int32_t iSlot = pk->m_slot == 2 ? 4 : pk->m_slot == 0 ? 1 : 0;
    if (pk->m_item.m_objectId == -1) {
        slots[iSlot] = SlotRecord();
        PushSlot(iSlot, -1, MARK_NONE);
    } else {
        PlaceRecord(iSlot, -1, pk->m_item);
    }
    if (slots[0].placed && slots[1].placed) {
        ShowBothPreviews(pk->m_short, pk->m_value1, static_cast<int32_t>(pk->m_value2), pk->m_value3, false);
    } else {
        for (int i : {2, 3}) {
            slots[i] = SlotRecord();
            PushSlot(i, -1, MARK_KEEP);
        }
    }
    ResetSelection();
    chosenResult = -1;
}

void RvInterfaceEnchantTask::OnOfferReply(RvTaskMessage* pkMessage)
{
    // Answers message 732. OFFERING is cleared first on success and failure alike. Error -6
    // refuses just this offer, any other ends the session.
    const RvTaskMessage750* pk = dynamic_cast<const RvTaskMessage750*>(pkMessage);
    if (!pk)
        return;
    flags &= ~static_cast<uint32_t>(OFFERING);
    const int32_t iResult = pk->Get<3>();
    if (iResult != 0) {
        ShowError(iResult);
        if (iResult != -6)
            Cancel(false);
        return;
    }
    if (pk->Get<0>() == -1)
        ClearSlot(pk->Get<2>(), pk->Get<1>(), false, true);
    else
        PlaceFromReply(pk->Get<2>(), pk->Get<1>(), pk->Get<0>());
}

// iChoice is 1 for the result in slot 3 and 0 for slot 2. On the performer's side it sets
// chosenResult, shows the rate and opens the way to agreeing. On the customer's side it closes the
// choice and makes the bag list unselectable.
void RvInterfaceEnchantTask::OnConfirmReply(int32_t iChoice, int32_t iResult)
{
    if (iResult != 0) {
        ShowError(iResult);
        EndSelf();
        // Marks the error as already reported, so that End does not print text 882 on top of it.
        flags |= ENDING;
        return;
    }
    if (role == ROLE_PERFORMER) {
        chosenResult = iChoice != 0 ? 3 : 2;
        PushSlot(chosenResult, -1, MARK_ENABLE);
        SetGuidance(2);
        flags |= CUSTOMER_CONFIRMED;
    } else if (role == ROLE_CUSTOMER) {
        SetGuidance(2);
        flags |= CONFIRMED;
        flags &= ~static_cast<uint32_t>(CHOICE_OPEN);
        BuildList(2, -1);
        ShowList();
    }
    flags &= ~static_cast<uint32_t>(CONFIRMING);
}

// If this client asked to agree, AGREEING is still set and the enchanting is executed straight
// away, so the performer presses the button only once. Otherwise the agreement is just recorded.
void RvInterfaceEnchantTask::OnAgreeReply(int32_t iResult)
{
    if (iResult != 0) {
        ShowError(iResult);
        EndSelf();
        flags |= ENDING;
        return;
    }
    flags |= AGREED;
    if (flags & AGREEING) {
        flags &= ~static_cast<uint32_t>(AGREEING);
        flags |= AGREED | RESULT_SHOWN;
        Execute();
    }
    flags &= ~static_cast<uint32_t>(AGREEING);
}

// Reports the final result. The units must match this session: for the customer the partner
// performs and the own unit owns; in the other roles the own unit performs and partnerUnitId owns.
// Results of other sessions are ignored.
void RvInterfaceEnchantTask::OnOutcome(uint32_t uiCode, int32_t iPerformer, int32_t iOwner, int32_t iOutcome)
{
    RvPlayerInfo* pkPlayer = EnchantPlayer();
    const int32_t iOwn = pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
    const bool bMatch = role == ROLE_CUSTOMER ? iPerformer == partnerUnitId && iOwner == iOwn
                                              : iPerformer == iOwn && iOwner == partnerUnitId;
    if (!bMatch)
        return;
    if (role != ROLE_CUSTOMER)
        PostToAllTasks(new RvTaskMessage295(iOwn, static_cast<int8_t>(option), partnerUnitId));
    // Set before EndSelf, so that End sends neither message 85 nor text 882 for a finished
    // session.
    flags |= FINISHED;
    int32_t iText = 0;
    // Outcome 0 takes the first text of each pair: message 762 with kind 1 and outcome 0 prints
    // 876, with kind 2 and any other outcome 875.
    if (uiCode == RvTaskMessage758::CODE)
        iText = iOutcome == 0 ? 872 : 873;
    else if (kind == 1)
        iText = iOutcome == 0 ? 876 : 877;
    else
        iText = iOutcome == 0 ? 874 : 875;
    RvCoomon::OutputSystemMessage(iText, nullptr, nullptr, 0);
    flags &= ~static_cast<uint32_t>(EXECUTING);
    EndSelf();
}

// Kind 0 has one result and sends a bare request; kinds 1 and 2 also send which result was chosen.
// Clearing RESULT_SHOWN keeps another press from executing again, and EXECUTING blocks Cancel
// until OnOutcome clears it.
void RvInterfaceEnchantTask::Execute()
{
    if (kind == 0) {
        PostToAllTasks(new RvTaskMessage(ENCHANT_EXECUTE));
    } else {
        PostToAllTasks(new RvTaskMessage739(chosenResult == 3 ? 1 : 0));
        flags &= ~static_cast<uint32_t>(CHOICE_OPEN);
    }
    flags |= EXECUTING;
    flags &= ~static_cast<uint32_t>(RESULT_SHOWN);
}

void RvInterfaceEnchantTask::OnButton(int32_t iButton)
{
    switch (iButton) {
    case 0:
        Cancel(true);
        break;
    case 1:
        // Only the customer confirms, and only with a result on show. The button is disabled at
        // once so that the same choice is not sent twice.
        if (role == ROLE_CUSTOMER && !Busy() && (flags & RESULT_SHOWN)) {
            PostToAllTasks(new RvTaskMessage(ENCHANT_CONFIRM, chosenResult == 3 ? 1 : 0));
            flags |= CONFIRMING;
            EnableButton(1, false);
        }
        break;
    case RvUI_Window_Enchant::BUTTON_EXECUTE:
        if (Busy() || role == ROLE_CUSTOMER)
            break;
        // The performer's press first sends the agreement; the execution follows in OnAgreeReply.
        // A solo player goes directly to Execute once a result is shown.
        if (role == ROLE_PERFORMER && (flags & CUSTOMER_CONFIRMED) && !(flags & AGREED)) {
            PostToAllTasks(new RvTaskMessage(ENCHANT_AGREE));
            flags |= AGREEING;
        } else if (flags & RESULT_SHOWN) {
            Execute();
        }
        break;
    default:
        break;
    }
}

bool RvInterfaceEnchantTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // After ended is set, every later message is dropped, even a reply to a request still under
    // way.
    if (!pkMessage || ended)
        return true;
    switch (pkMessage->GetCode()) {
    case ENCHANT_ITEM_LIST:
        // In every role and state; this rebuild leaves the placed items as the list has them.
        if (BuildList(0, -1))
            ShowList();
        break;
    case RvTaskMessage304::CODE:
    case RvTaskMessage307::CODE: {
        // The skill ended elsewhere. The session is cancelled only if unit, skill and option all
        // match its own, so other units' skills and other uses by the player have no effect.
        RvSkillEndNote kNote;
        if (!ReadSkillEndNote(*pkMessage, kNote))
            break;
        const int32_t iUnit = kNote.unit;
        const uint32_t uiSkill = kNote.skill;
        const int8_t cByte = kNote.option;
        RvPlayerInfo* pkPlayer = EnchantPlayer();
        if (iUnit > 0 && pkPlayer && iUnit == pkPlayer->GetPlayerUnitId() && static_cast<int32_t>(uiSkill) == skillId &&
            static_cast<uint8_t>(cByte) == option)
            Cancel(false);
        break;
    }
    case ENCHANT_OFFER_REPLY:
        OnOfferReply(pkMessage);
        break;
    case RvTaskMessage751::CODE:
        if (const RvTaskMessage751* pk = dynamic_cast<const RvTaskMessage751*>(pkMessage)) {
            // A change in an offer slot, with m_value as the group and m_slot as the index. An
            // item id of 0 or -1 empties the slot.
            SlotRecord* pkSlot = Slot(pk->m_slot, pk->m_value);
            if (Busy() || !pkSlot)
                break;
            if (pk->m_item.m_itemId == 0 || static_cast<int32_t>(pk->m_item.m_itemId) == -1) {
                *pkSlot = SlotRecord();
                PushSlot(pk->m_slot, pk->m_value, MARK_KEEP);
            } else {
                // Works on a copy whose data pointers are looked up here: without them EnchantIcon
                // gives -1 and EnchantStackLimit 0, and the offer would show neither icon nor
                // count.
                RvItemRecord kItem = pk->m_item;
                if (const RvGameInfoTask* pkInfo = EnchantGameInfo()) {
                    kItem.m_itemData = pkInfo->GetItemData(static_cast<int32_t>(kItem.m_itemId));
                    kItem.m_clientItemData = pkInfo->GetCItemData(static_cast<int32_t>(kItem.m_itemId));
                }
                PlaceRecord(pk->m_slot, pk->m_value, kItem);
            }
        }
        break;
    case ENCHANT_CONFIRM_REPLY:
        OnConfirmReply(pkMessage->GetParam1(), pkMessage->GetParam2());
        break;
    case ENCHANT_AGREE_REPLY:
        OnAgreeReply(pkMessage->GetParam1());
        break;
    case ENCHANT_PREVIEW_REPLY:
        OnPreview755(pkMessage);
        break;
    case RvTaskMessage756::CODE:
        OnPreview756(pkMessage);
        break;
    case ENCHANT_EXECUTE_REPLY:
    case ENCHANT_EXECUTE_REPLY_12:
        // Success needs no action here, because the outcome itself arrives as message 758 or 762.
        if (pkMessage->GetParam1() != 0) {
            ShowError(pkMessage->GetParam1());
            EndSelf();
            flags |= ENDING;
        }
        break;
    case RvTaskMessage758::CODE:
        if (const RvTaskMessage758* pk = dynamic_cast<const RvTaskMessage758*>(pkMessage))
            OnOutcome(RvTaskMessage758::CODE, pk->Get<0>(), pk->Get<1>(), pk->Get<3>());
        break;
    case ENCHANT_PLACEMENT_REPLY:
        OnPreview759(pkMessage);
        break;
    case RvTaskMessage760::CODE:
        OnPreview760(pkMessage);
        break;
    case RvTaskMessage762::CODE:
        if (const RvTaskMessage762* pk = dynamic_cast<const RvTaskMessage762*>(pkMessage))
            OnOutcome(RvTaskMessage762::CODE, pk->Get<0>(), pk->Get<1>(), pk->Get<2>());
        break;
    case RV_TMES_ENCHANT_ICON:
        if (const RvGenericEventMessage* pk = dynamic_cast<const RvGenericEventMessage*>(pkMessage))
            OnEnchantEvent(*pk);
        break;
    case RV_TMES_ENCHANT_INVENTORY_PICK:
        if (const RvGenericEventMessage* pk = dynamic_cast<const RvGenericEventMessage*>(pkMessage))
            OnInventoryEvent(*pk);
        break;
    case RvTaskMessage956::CODE:
        if (pkMessage->GetParam1() == GCD::SUB_CLOSE && pkMessage->GetParam2() == 4)
            Cancel(true);
        break;
    case RvTaskMessage957::CODE:
        OnButton(pkMessage->GetParam1());
        break;
    case ENCHANT_ACCEPTED:
        // Opening twice would reset the slots and flags of a running session, hence the test of
        // OPEN.
        if (!(flags & OPEN) && pkMessage->GetParam1() == 0)
            OpenWindows();
        break;
    case ENCHANT_ENDED:
        End();
        break;
    default:
        break;
    }
    return true;
}
