/*
 * Shows the single devil offered by a unit in the contract window and, once the player confirms,
 * requests its transfer into the player's devil stock. Opening the window loads the unit's
 * contents and asks for the full devil record; the reply is kept in receivedDevil after its
 * missing fields are filled from the data tables. Confirming stores a pending slot and opens a
 * yes/no dialog, whose answer comes back through RecvMsg and leads to ReceiveDevil. The result
 * message then reports success and sets refreshRequest so that the picture and names can be
 * rebuilt.
 */
#include "client/tasks/RvInterfaceDevilGiftTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvInterfaceTaskList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Contract.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvLevelTables.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvTradeMessages.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <cstring>
#include <string>

RV_INTERFACE_TASK(RvInterfaceDevilGiftTask);

namespace {

std::string GiftDevilName(const RvDevilDataRecord& kDevil)
{
    return std::string(RvFieldText(kDevil, RvTextField::DEVIL_NAME, RvDevilField::NAME_SIZE));
}

// N is deduced from the destination array, so the limit follows the field's real size. Cutting at
// N - 1 bytes leaves room for the terminator: a 32-byte field takes at most 31 bytes of text.
template <size_t N> void CopyGiftText(char (&acOut)[N], const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, N - 1);
    std::memcpy(acOut, kCut.data(), kCut.size());
    acOut[kCut.size()] = '\0';
}

} // namespace

RvInterfaceDevilGiftTask::RvInterfaceDevilGiftTask(const RvTaskMessage* pkRequest)
    : RvInterfaceLootTask(pkRequest, TYPE_ID, TASK_NAME)
{
}

RvInterfaceDevilGiftTask::~RvInterfaceDevilGiftTask() = default;

// Maps an alignment to one of three classes with both bounds at 5000: -5000 gives 0, -4999 to 4999
// give 1, and 5000 gives 2.
int32_t RvInterfaceDevilGiftTask::ColorClassOf(int16_t sAlignment)
{
    return sAlignment < -4999 ? 0 : sAlignment < 5000 ? 1 : 2;
}

// Finds the lowest unused index by walking the ordered keys while they match a running counter.
// Keys 0, 1, 3 give 2, and an empty stock gives 0. Starting at lower_bound(0) skips negative keys,
// which would otherwise stop the walk at once.
int32_t RvInterfaceDevilGiftTask::FirstFreeStockIndex(const std::map<int32_t, RvUnitDataPtr>& kStock)
{
    int32_t iIndex = 0;
    for (auto kAt = kStock.lower_bound(0); kAt != kStock.end() && kAt->first == iIndex; ++kAt)
        ++iIndex;
    return iIndex;
}

// Looks the window up by handle on every call instead of caching a pointer, so callers must test
// the result for null each time.
RvUI_Window_Contract* RvInterfaceDevilGiftTask::Contract() const
{
    return windowHandle ? KvUI_Cast<RvUI_Window_Contract>(KvUI_GFCManager::GetCtrl(windowHandle)) : nullptr;
}

bool RvInterfaceDevilGiftTask::Initialize()
{
    // With the limit at 0, UpdateTimer leaves the display alone for any later time until a real
    // limit is set.
    timeLimit = 0.0f;
    selectedSlot = 0;
    refreshRequest = 0;
    OpenWindow();
    checkTimer.Start(CHECK_INTERVAL_MS);
    return true;
}

bool RvInterfaceDevilGiftTask::OpenWindow()
{
    if (!BindWindowId(WINDOW_ID))
        return false;
    RvUI_Window_Contract* pkWindow = Contract();
    // A bound window that is not a contract window cannot show the devil, so the task ends here.
    if (!pkWindow) {
        EndTask();
        return false;
    }
    // The contents come first: if they cannot be loaded, the window is not restored and no devil
    // is requested.
    if (!LoadContents())
        return false;
    pkWindow->OnRestore(nullptr, nullptr);
    RequestDevil();
    return true;
}

void RvInterfaceDevilGiftTask::RequestDevil()
{
    // The time stamp serves twice: OnDevil ignores replies while it is negative, and OnButton
    // measures the spacing of repeated requests from it.
    lastRequestTime = Now();
    PostToAllTasks(new RvTaskMessage(MSG_DEVIL_REQUEST, unitId, 0));
}

bool RvInterfaceDevilGiftTask::LoadContents()
{
    return LoadUnitContents(false);
}

bool RvInterfaceDevilGiftTask::IsStillValid()
{
    return UnitStillValid(false, true);
}

void RvInterfaceDevilGiftTask::RefreshItemList(bool)
{
    // Cleared before the checks, so an early return also uses up the request.
    refreshRequest = 0;
    RvUI_Window_Contract* pkWindow = Contract();
    const RvUnitStatus* pkStatus = UnitStatus();
    const RvGameInfoTask* pkInfo = GameInfo();
    if (!pkWindow || !Units() || !pkStatus || !pkInfo || pkStatus->m_items.empty())
        return;
    const int32_t iDevilId = static_cast<int32_t>(pkStatus->m_items.begin()->second.m_itemId);
    const RvDevilDataRecord* pkDevil = pkInfo->GetDevilData(iDevilId);
    const RvCModelDataRecord* pkModel =
        pkDevil ? pkInfo->GetCModelData2(pkDevil->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
    if (!pkDevil || !pkModel) {
        NiLogMessage(LOG_CHANNEL, "RvInterfaceDevilGiftTask> no DevilData or CModelData2 for devil ID[%d]\n", iDevilId);
        return;
    }
    ContractDevilView kView;
    // The picture id is the first four bytes of the model record's head, copied bytewise because
    // the field is raw bytes with no promised int32_t alignment.
    std::memcpy(&kView.pictureImageId, pkModel->m_aucHead, sizeof(int32_t));
    kView.colorClass = ColorClassOf(pkDevil->Get<int16_t>(RvDevilField::ALIGNMENT));
    std::string kType;
    RvCoomon::GetItemTypeName(pkDevil->Get<uint8_t>(RvDevilField::RACE), kType);
    CopyGiftText(kView.typeName, kType);
    CopyGiftText(kView.devilName, GiftDevilName(*pkDevil));
    pkWindow->SetDevil(kView);
}

void RvInterfaceDevilGiftTask::UpdateTimer(float fNow)
{
    RvUI_Window_Contract* pkWindow = Contract();
    // Past the limit the last shown time stays. Before it, whole seconds are split: 125.7 seconds
    // left become 125, shown as 2 and 5.
    if (!pkWindow || fNow > timeLimit)
        return;
    const int32_t iSeconds = static_cast<int32_t>(timeLimit - fNow);
    pkWindow->SetRemainingTime(iSeconds / 60, iSeconds % 60);
}

bool RvInterfaceDevilGiftTask::RecvMsg(RvTaskMessage* pkMessage)
{
    RvInterfaceLootTask::RecvMsg(pkMessage);
    // Tested after the base handler has run, so a task that is ending does not act on the message
    // any further.
    if (!pkMessage || ending)
        return true;
    if (pkMessage->GetCode() == MSG_DEVIL) {
        OnDevil(*pkMessage);
    } else if (pkMessage->GetCode() == MSG_CONFIRM_ANSWER) {
        // Only an answer of 0 requests the devil. The pending values are reset afterwards for
        // either answer, so a repeated answer would carry slot -1, which ReceiveDevil rejects.
        if (pkMessage->GetParam1() == 0)
            ReceiveDevil(pendingSlot, pendingDestination);
        pendingSlot = pendingDestination = -1;
        PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, YES_NO_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    }
    return true;
}

void RvInterfaceDevilGiftTask::OnDevil(const RvTaskMessage& kMessage)
{
    const RvTaskMessage268* pkDevil = dynamic_cast<const RvTaskMessage268*>(&kMessage);
    if (!pkDevil || lastRequestTime < 0.0f || !pkDevil->m_spUnitData)
        return;
    receivedDevil = pkDevil->m_spUnitData;
    // Completes the shared unit data in place, so every holder of this pointer sees the filled
    // fields.
    CompleteDevil(*receivedDevil);
}

void RvInterfaceDevilGiftTask::CompleteDevil(RvUnitData& kDevil) const
{
    const RvGameInfoTask* pkInfo = GameInfo();
    RvUnitStatus* pkStatus = kDevil.m_status;
    RvUnitDevilInfo* pkBlock = kDevil.m_devilInfo;
    const RvDevilDataRecord* pkRecord = pkInfo && pkBlock ? pkInfo->GetDevilData(pkBlock->m_devilId) : nullptr;
    // A found record also proves that pkInfo and pkBlock are not null, which is why both are used
    // below without another test.
    if (!pkRecord || !pkStatus) {
        NiLogMessage(LOG_CHANNEL, "RvInterfaceDevilGiftTask> the offered devil has no DevilData\n");
        return;
    }
    pkBlock->m_devilType = pkRecord->Get<uint8_t>(RvDevilField::TYPE);
    pkBlock->m_devilType2 = pkRecord->Get<uint8_t>(RvDevilField::TYPE2);
    pkBlock->m_devilValue = pkRecord->Get<int32_t>(RvDevilField::INFO_VALUE);
    pkBlock->m_modelId = pkRecord->Get<int32_t>(RvDevilField::MODEL_ID);
    std::snprintf(pkStatus->m_name, sizeof(pkStatus->m_name), "%s", GiftDevilName(*pkRecord).c_str());
    pkStatus->m_alignment = pkRecord->Get<int16_t>(RvDevilField::ALIGNMENT);
    pkStatus->m_alignment2 = pkRecord->Get<int16_t>(RvDevilField::ALIGNMENT2);
    // An offered devil is up and may act.
    pkStatus->m_state = 0;
    pkStatus->m_canAct = true;
    // The partner block is optional. The summon cost takes both the player's and the devil's
    // alignment into account, so the devil's alignment has to be set above first; without the
    // player's status, only level and factor count.
    if (RvUnitPartnerInfo* pkList = kDevil.m_partnerInfo) {
        const uint8_t ucFactor = pkRecord->Get<uint8_t>(RvDevilField::SUMMON_FACTOR);
        const RvUnitStatus* pkOwn = OwnStatus();
        pkList->m_summonCost = pkOwn ? static_cast<int32_t>(RvCoomon::CalcFormulaPow006(
                                           pkStatus->m_level, ucFactor, pkOwn->m_alignment, pkStatus->m_alignment))
                                     : static_cast<int32_t>(MultiplyToFloat(pkStatus->m_level, ucFactor));
    }
    // Uses the model id copied from the record above, so it must follow that assignment.
    kDevil.m_modelData = pkInfo->GetCModelData2(pkBlock->m_modelId);
    for (auto& kSkill : pkBlock->m_activeSkills) {
        kSkill.second.m_usable = 0;
        kSkill.second.m_flag = 0;
    }
}

void RvInterfaceDevilGiftTask::OnButton(int32_t iButton)
{
    switch (iButton) {
    case BUTTON_TAKE:
        // Opens the details of the devil and does not take it. A running detail task is sent the
        // source in the upper 16 bits and the slot in the lower ones; otherwise the interface is
        // started with the slot. The test for a slot of at least 0 matters, since a negative one
        // would overwrite the source bits.
        if (receivedDevil && selectedSlot >= 0) {
            if (GetManager() && GetManager()->TaskExists(DETAIL_TASK))
                PostToTaskType(new RvTaskMessage(MSG_SHOW_DEVIL, 1, (DETAIL_SOURCE << 16) | selectedSlot), DETAIL_TASK);
            else
                PostToTaskType(new RvProcRequestMessage(DETAIL_INTERFACE, selectedSlot, 1, 0, 0),
                               RV_TASK_TYPE_GAME_PROC_MANAGER);
        } else if (!receivedDevil && (lastRequestTime < 0.0f || Now() - lastRequestTime >= REQUEST_SPACING)) {
            // Asked again only once the last request has had its time to be answered.
            RequestDevil();
        }
        break;
    case BUTTON_CLOSE:
        EndTask();
        break;
    case BUTTON_TAKE_ALL:
        Confirm();
        break;
    default:
        break;
    }
}

void RvInterfaceDevilGiftTask::Confirm()
{
    const RvUnitStatus* pkStatus = UnitStatus();
    const RvGameInfoTask* pkInfo = GameInfo();
    // Without a status the iterator is only a placeholder; the test below stops at !pkStatus
    // before comparing it.
    const auto kSlot = pkStatus ? pkStatus->m_items.find(0) : std::map<int32_t, RvItemRecord>::const_iterator();
    if (!pkStatus || !pkInfo || kSlot == pkStatus->m_items.end())
        return;
    const RvDevilDataRecord* pkDevil = pkInfo->GetDevilData(static_cast<int32_t>(kSlot->second.m_itemId));
    const RvCModelDataRecord* pkModel =
        pkDevil ? pkInfo->GetCModelData2(pkDevil->Get<int32_t>(RvDevilField::MODEL_ID)) : nullptr;
    if (!pkDevil || !pkModel)
        return;
    // The answer arrives later as a separate message, so the choice is stored here. A destination
    // of -1 makes ReceiveDevil pick the first free stock index.
    pendingSlot = selectedSlot;
    pendingDestination = -1;
    const std::string kName = GiftDevilName(*pkDevil);
    const std::string kText = RvCoomon::FormatDataText(GetMessage(TEXT_CONFIRM), {kName}, 1535);
    int32_t iPicture = 0;
    std::memcpy(&iPicture, pkModel->m_aucHead, sizeof(iPicture));
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO,
                                               .secondValue = static_cast<int32_t>(MSG_CONFIRM_ANSWER),
                                               .text1 = kText.c_str(),
                                               .numbers = {iPicture},
                                               .object = windowHandle}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
}

void RvInterfaceDevilGiftTask::ReceiveDevil(int32_t iSlot, int32_t iDestination)
{
    const RvPlayerInfoAccess* pkPlayer = PlayerInfo();
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    if (!pkData || iSlot < 0 || iSlot >= SLOT_COUNT)
        return;
    const int32_t iCapacity = pkData->m_devilCapacity;
    // Beyond refusing a full stock, this keeps the automatic choice in range: with fewer devils
    // than the capacity, the first free index is always below it. Three devils at 0, 1 and 2 with
    // a capacity of 5 give 3.
    if (static_cast<int32_t>(pkData->m_devils.size()) >= iCapacity)
        return;
    // An index outside the stock is replaced by a free one, while a valid but occupied index
    // cancels the request.
    if (iDestination < 0 || iDestination >= iCapacity)
        iDestination = FirstFreeStockIndex(pkData->m_devils);
    else if (pkData->m_devils.count(iDestination) != 0)
        return;
    // Only posts the request; the local stock is not changed here.
    PostToAllTasks(new RvTaskMessage192(pkPlayer->GetPlayerUnitId(), unitId, static_cast<int8_t>(iSlot),
                                        static_cast<int8_t>(iDestination)));
}

void RvInterfaceDevilGiftTask::OnItemsTaken(const RvTaskMessage& kMessage)
{
    const RvTaskMessage267* pkTaken = dynamic_cast<const RvTaskMessage267*>(&kMessage);
    if (!pkTaken || pkTaken->m_chestId != unitId)
        return;
    // The notice needs success, a known devil and this player as the taker. The refresh below is
    // requested for any result that concerns this unit.
    if (pkTaken->m_result == 0 && receivedDevil && receivedDevil->m_status && pkTaken->m_takerId == OwnUnitId())
        RvCoomon::OutputSystemMessage(SYSTEM_MESSAGE_RECEIVED, receivedDevil->m_status->m_name, "", 0);
    refreshRequest = 1;
}

void RvInterfaceDevilGiftTask::OnControlEvent(const RvTaskMessage956&)
{
}

// Empty, so a call leaves selectedSlot as it is.
void RvInterfaceDevilGiftTask::SelectItem(int32_t)
{
}

void RvInterfaceDevilGiftTask::SetButtonEnabled(int32_t, int32_t, bool)
{
}
