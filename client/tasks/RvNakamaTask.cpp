/*
 * Runs the detail window of one devil, which is found anew from its source and slot at each use
 * instead of being kept. Messages mostly set dirty bits or the rebuild flag, and Update then does
 * the drawing: a full rebuild, or a timed check followed by the dirty parts of the open tab. A
 * part clears its bit only when it could be drawn, so the others wait for their data or their tab.
 * Using, moving and setting skills and changing the behaviour are requests sent as messages, and
 * they are allowed only for the summoned partner.
 */
#include "client/tasks/RvNakamaTask.h"

#include "client/app/RvTaskMessageCodes.h"
#include "client/tasks/RvDialogAnswerMessage.h"
#include "client/tasks/RvInterfaceDevilGiftTask.h"
#include "client/tasks/RvInterfaceTaskHelpers.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvInterfaceTriUnionTask.h"
#include "client/tasks/RvInterfaceUnionTask.h"

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvDialogRequestMessage.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/TestDataPath.h"
#include "client/data/RvClientMessageTable.h"
#include "client/data/RvGameInfoTask.h"
#include "client/data/RvPlainRecord.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitMessages.h"
#include "client/graphics/KvAvatar.h"
#include "engine/dx9/NiDX9TextureData.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderedTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

RV_INTERFACE_TASK(RvNakamaTask);

namespace {

constexpr int NAKAMA_LOG = 11;
constexpr int32_t NAKAMA_GIFT_TASK = RV_TASK_TYPE_INTERFACE_DEVIL_GIFT;
constexpr int32_t NAKAMA_FUSION_TASK = RV_TASK_TYPE_INTERFACE_UNION;
constexpr int32_t NAKAMA_TRI_FUSION_TASK = RV_TASK_TYPE_INTERFACE_TRI_UNION;
constexpr int32_t NAKAMA_NETWORK_TASK = RV_TASK_TYPE_GAMESV_NETWORK;
constexpr int32_t NAKAMA_YES_NO_TASK = RV_TASK_TYPE_INTERFACE_YES_NO;
constexpr uint32_t NAKAMA_MSG_ANSWER = RV_TMES_PARTNER_DEVIL_ANSWER;
constexpr uint32_t NAKAMA_MSG_BEHAVIOUR = 208;
constexpr int32_t NAKAMA_EVENT_CLICK = 1;
constexpr int32_t NAKAMA_EVENT_DROP = 3;
constexpr int32_t NAKAMA_TEXT_SEPARATOR = 3;
constexpr int32_t NAKAMA_TEXT_ASK_EMPTY = 21007;
constexpr int32_t NAKAMA_TEXT_ASK_REPLACE = 21008;
// A devil with this value gets a title of its name alone, without a loyalty line.
constexpr uint16_t NAKAMA_NO_LOYALTY = 0xFFFF;
// The unit state in which AskSetSkill refuses to set a skill, for the player as well as for the
// devil.
constexpr uint8_t NAKAMA_CANNOT_ACT = 6;
constexpr size_t NAKAMA_TEXT_SIZE = 256;
// DevilLVUpRateData: the growth's name in the record's last 64 bytes.
constexpr size_t NAKAMA_GROWTH_NAME = 72;

// Cuts the text so that one byte is left for the terminator: a field of 256 takes at most 255
// bytes. The size must therefore be at least 1.
void NakamaCopy(char* pcOut, size_t stSize, const std::string& kText)
{
    const std::string kCut = RvCoomon::CutUtf8(kText, stSize - 1);
    std::memcpy(pcOut, kCut.data(), kCut.size());
    pcOut[kCut.size()] = '\0';
}

std::string NakamaName(const RvUnitStatus& kStatus)
{
    // The name may fill its array without a terminator, so the length is limited to the array.
    return std::string(kStatus.m_name, strnlen(kStatus.m_name, RvUnitStatus::NAME_SIZE));
}

const RvGameInfoTask* NakamaTables(const RvTaskManager* pkManager)
{
    return pkManager ? dynamic_cast<const RvGameInfoTask*>(pkManager->FindTask(RvGameInfoTask::TYPE_ID)) : nullptr;
}

const RvGameSystem* NakamaClock(const RvTaskManager* pkManager)
{
    return pkManager ? dynamic_cast<const RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
}

} // namespace

// Only stores the request; the window is opened in Initialize. The slot keeps 7 bits, and a page
// of -1 means the tab that the window has selected at that time.
RvNakamaTask::RvNakamaTask(int32_t iSlot, int32_t iSource, int32_t iOpenMode, int32_t iPage)
    : slot(static_cast<uint8_t>(iSlot & 0x7F)), source(static_cast<uint8_t>(iSource)), page(iPage), openMode(iOpenMode)
{
    SetName("NakamaTask");
    SetTypeId(TYPE_ID);
}

// The slot is the message's second parameter; the source, open mode and page are the request's
// values 0 to 2. A plain message has no such values and gives source 0, open mode 0 and page -1,
// and a null one also gives slot 0.
RvNakamaTask::RvNakamaTask(const RvTaskMessage* pkRequest)
    : RvNakamaTask(pkRequest ? pkRequest->GetParam2() : 0,
                   dynamic_cast<const RvProcRequestMessage*>(pkRequest)
                       ? static_cast<const RvProcRequestMessage*>(pkRequest)->GetValue(0)
                       : 0,
                   dynamic_cast<const RvProcRequestMessage*>(pkRequest)
                       ? static_cast<const RvProcRequestMessage*>(pkRequest)->GetValue(1)
                       : 0,
                   dynamic_cast<const RvProcRequestMessage*>(pkRequest)
                       ? static_cast<const RvProcRequestMessage*>(pkRequest)->GetValue(2)
                       : -1)
{
}

RvNakamaTask::~RvNakamaTask()
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    // The window gives up the picture before the viewer releases the model, so it is not left
    // showing an image whose owner is being taken down.
    if (pkWindow)
        pkWindow->SetModelImage(nullptr);
    viewer.ReleaseModel();
    if (pkWindow)
        pkWindow->Close(nullptr);
}

RvUI_Window_DevilDetail* RvNakamaTask::Window() const
{
    return window ? KvUI_Cast<RvUI_Window_DevilDetail>(KvUI_GFCManager::GetCtrl(window)) : nullptr;
}

RvTask* RvNakamaTask::FindTaskOfType(int32_t iType) const
{
    // The global manager stands in while the task has none of its own.
    RvTaskManager* pkManager = GetManager() ? GetManager() : RvTaskManager::GetInstance();
    return pkManager ? pkManager->FindTask(iType) : nullptr;
}

RvPlayerData* RvNakamaTask::PlayerData() const
{
    RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    return pkInfo ? pkInfo->GetPlayerData() : nullptr;
}

// Without the event task this counts as not playing, so the requests stay allowed.
bool RvNakamaTask::EventPlaying() const
{
    const RvEventPlayAccess* pkEvent =
        dynamic_cast<const RvEventPlayAccess*>(FindTaskOfType(RvEventPlayAccess::TYPE_ID));
    return pkEvent && pkEvent->IsPlaying();
}

bool RvNakamaTask::IsSummonedPartner(const RvUnitData& kDevil) const
{
    const RvPlayerData* pkData = PlayerData();
    // Compares object ids and not slots, as a slot number does not tell whether the devil is the
    // one summoned. Without player data or partner info the answer is false.
    return pkData && kDevil.m_partnerInfo && kDevil.m_partnerInfo->m_objectId == pkData->m_partnerObjectId;
}

// Only posts the request to end. The task goes on running until the manager handles it, so callers
// must return by themselves.
void RvNakamaTask::EndSelf()
{
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, TYPE_ID, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
}

// Finds the shown devil in the place that the source names. When there is none, it also asks for
// the end of the task, so a caller that gets null has nothing left to do but return. The returned
// pointer shares ownership and keeps the records alive while the caller works on them.
RvUnitDataPtr RvNakamaTask::ResolveDevil()
{
    RvUnitDataPtr spDevil;
    RvPlayerData* pkData = PlayerData();
    switch (source) {
    case SOURCE_PARTNERS:
    case SOURCE_STORAGE: {
        // A storage that is not loaded yet is treated like an empty slot: the result is null and
        // the task ends.
        if (!pkData || (source == SOURCE_STORAGE && !pkData->m_devilBankLoaded))
            break;
        const std::map<int32_t, RvUnitDataPtr>& kMap =
            source == SOURCE_PARTNERS ? pkData->m_devils : pkData->m_devilBank;
        const auto kAt = kMap.find(slot);
        if (kAt != kMap.end())
            spDevil = kAt->second;
        break;
    }
    case SOURCE_GIFT:
        if (const RvInterfaceDevilGiftTask* pkGift =
                dynamic_cast<const RvInterfaceDevilGiftTask*>(FindTaskOfType(NAKAMA_GIFT_TASK)))
            spDevil = pkGift->GetGiftDevil();
        break;
    case SOURCE_FUSION:
        if (const RvInterfaceUnionTask* pkFusion =
                dynamic_cast<const RvInterfaceUnionTask*>(FindTaskOfType(NAKAMA_FUSION_TASK)))
            spDevil = pkFusion->GetDetailUnit();
        break;
    case SOURCE_TRI_FUSION:
        if (const RvInterfaceTriUnionTask* pkFusion =
                dynamic_cast<const RvInterfaceTriUnionTask*>(FindTaskOfType(NAKAMA_TRI_FUSION_TASK)))
            spDevil = pkFusion->GetDetailUnit();
        break;
    default:
        break;
    }
    if (!spDevil)
        EndSelf();
    return spDevil;
}

// Both outputs are filled in every case, even when the slot no longer holds a devil.
bool RvNakamaTask::GetShownDevil(uint8_t& ucSlot, uint8_t& ucSource) const
{
    ucSlot = slot;
    ucSource = source;
    return true;
}

int32_t RvNakamaTask::GetWindowState() const
{
    const KvUI_WindowCtrl* pkWindow = window ? KvUI_GFCManager::GetWindowCtrl(window) : nullptr;
    // A missing window gives 0.
    return pkWindow ? pkWindow->GetState(false) : 0;
}

int32_t RvNakamaTask::LoyaltyText(uint16_t usLoyalty)
{
    // Each entry is the highest loyalty of its band, and the first one not below the value wins.
    // 500 gives 10340, 501 gives 10341 and 1500 gives 10342. Only 65535 lies above the last entry
    // and gives -1, and RefreshTitle sorts that value out before it calls this.
    static const uint16_t BAND_TOPS[8] = {500, 1000, 2000, 4000, 6000, 8000, 9999, 65534};
    for (int i = 0; i < 8; ++i)
        if (usLoyalty <= BAND_TOPS[i])
            return 10340 + i;
    return -1;
}

// ---------------------------------------------------------------------------------------------------------------
// Building and refreshing

bool RvNakamaTask::Initialize()
{
    rebuild = false;
    dirty = DIRTY_ALL;
    // A time below zero makes the first check due at once. In the same way the gauges of -1 differ
    // from real values until RefreshStatus stores the ones it has shown.
    nextCheck = -1.0f;
    unitId = -1;
    lastGauges[0] = lastGauges[1] = -1;
    for (SlotMirror& kMirror : slotMirror)
        kMirror = SlotMirror();
    selectedList = selectedIndex = -1;
    std::fill(std::begin(pendingRequest), std::end(pendingRequest), -1);
    dragging = questionOpen = restoreWindow = false;
    // An existing window with this number is taken over; one is created only if there is none.
    window = RvUI_InterfaceManager::GetWindow(WINDOW_ID);
    if (!window)
        window = RvUI_InterfaceManager::CreateWindow(WINDOW_ID, nullptr, nullptr, true);
    RvUI_Window_DevilDetail* pkWindow = Window();
    if (!pkWindow)
        return true;
    if (page == -1)
        page = pkWindow->GetSelectedTab();
    // With the window present, a failure means that no devil was found. The end has then been
    // requested already, and the window is not brought up.
    if (!Rebuild(page))
        return true;
    pkWindow->OnRestore(nullptr, nullptr);
    // Open mode 2 ends minimized; the restore comes first, so the order of the two calls matters.
    if (openMode == 2)
        pkWindow->Minimize(nullptr);
    return true;
}

// Draws the title and the parts of one tab at once. It fails without a window or a devil and then
// leaves the rebuild flag as it is, so that a rebuild begun by Update is tried again on the next
// run.
bool RvNakamaTask::Rebuild(int32_t iPage)
{
    RvUnitDataPtr spDevil = ResolveDevil();
    RvUI_Window_DevilDetail* pkWindow = Window();
    if (!pkWindow || !spDevil)
        return false;
    // Holds a real id only for a devil among the player's own partners, and -1 otherwise. The unit
    // messages in RecvMsg are matched against it.
    unitId = source == SOURCE_PARTNERS && spDevil->m_status ? spDevil->m_status->m_unitId : -1;
    // Everything is marked first, and the parts drawn below clear their own bits. What belongs to
    // the other tabs stays marked until ApplyDirty finds that tab open.
    dirty = DIRTY_ALL;
    RequestDetails(*spDevil);
    if (RefreshTitle(*spDevil))
        dirty &= ~DIRTY_TITLE;
    // The refresh has already run when this is called; it only records the result. In ApplyDirty
    // the helper of the same name decides whether to refresh at all.
    auto Run = [&](uint32_t uiBit, bool bDone) {
        if (bDone)
            dirty &= ~uiBit;
    };
    switch (iPage) {
    case 0:
        Run(DIRTY_STATUS, RefreshStatus(*spDevil));
        Run(DIRTY_SLOTS, RefreshSlots(*spDevil, false));
        Run(DIRTY_MODEL, RefreshModel(*spDevil));
        break;
    case 1:
        Run(DIRTY_SLOT_LIST, RefreshSlots(*spDevil, true));
        Run(DIRTY_LIST1, RefreshList(*spDevil, 1));
        Run(DIRTY_LIST2, RefreshList(*spDevil, 2));
        break;
    case 2:
        Run(DIRTY_BEHAVIOUR, RefreshBehaviour(*spDevil, false));
        Run(DIRTY_BEHAVIOUR_ENABLED, RefreshBehaviour(*spDevil, true));
        break;
    case 3:
        Run(DIRTY_TABLE_SKILLS, RefreshTableSkills(*spDevil));
        break;
    default:
        break;
    }
    RefreshButtons();
    pkWindow->SelectTab(iPage);
    // Set together with the window's tab, so that the next ApplyDirty sees no tab change and keeps
    // the selection.
    page = iPage;
    rebuild = false;
    return true;
}

void RvNakamaTask::RequestDetails(const RvUnitData& kDevil)
{
    if (source != SOURCE_PARTNERS && source != SOURCE_STORAGE)
        return;
    const RvUnitPartnerInfo* pkOwner = kDevil.m_partnerInfo;
    // Nothing is asked when the detail flag is set, or when the object id is negative, such as -1.
    if (!pkOwner || pkOwner->m_detailFlag || (pkOwner->m_objectId >> 32) < 0)
        return;
    // The first value tells the storage (1) from the partners (0), since the same slot number can
    // exist in both.
    PostToAllTasks(
        new RvTaskMessage183(source == SOURCE_STORAGE ? 1 : 0, static_cast<int8_t>(slot), pkOwner->m_objectId));
}

void RvNakamaTask::RefreshButtons()
{
    if (RvUI_Window_DevilDetail* pkWindow = Window())
        pkWindow->EnableButton(0, source == SOURCE_PARTNERS && !EventPlaying() && unitId > 0);
}

bool RvNakamaTask::Update()
{
    // A rebuild draws the whole tab, so the timed check and the dirty parts are left for the next
    // run.
    if (rebuild) {
        Rebuild(page);
    } else {
        RvUnitDataPtr spDevil = ResolveDevil();
        if (!spDevil)
            return true;
        // The check runs about twice a second: one made at 10.0 is followed by the next once the
        // time is past 10.5.
        if (nextCheck < GetTaskTime()) {
            PeriodicChecks(*spDevil);
            nextCheck = GetTaskTime() + 0.5f;
        }
        ApplyDirty();
    }
    // Comes after the drawing, so that a window brought back by a switch already shows the new tab
    // or devil.
    if (restoreWindow) {
        if (RvUI_Window_DevilDetail* pkWindow = Window())
            pkWindow->OnRestore(nullptr, nullptr);
        restoreWindow = false;
    }
    return true;
}

// Looks for changes that may come without a message of their own, such as a cooldown running out.
// It only sets marks; ApplyDirty, called right after it, does the drawing.
void RvNakamaTask::PeriodicChecks(const RvUnitData& kDevil)
{
    if (source != SOURCE_PARTNERS || unitId < 1 || !kDevil.m_status)
        return;
    const RvUnitStatus& kStatus = *kDevil.m_status;
    // Compared with the values last shown, not with those of the previous check, so the mark is
    // set again until the status tab has really been drawn.
    if (kStatus.m_hp != lastGauges[0] || kStatus.m_mp != lastGauges[1])
        Mark(DIRTY_STATUS);
    // With both slot views already marked, the comparison below could add nothing.
    if ((dirty & DIRTY_SLOTS) && (dirty & DIRTY_SLOT_LIST))
        return;
    if (!kDevil.m_devilInfo)
        return;
    for (const auto& kEntry : kDevil.m_devilInfo->m_activeSkills) {
        const RvSkillEntry& kSkill = kEntry.second;
        // Only the eight slots have a mirror entry; the test keeps the index within the array.
        if (kSkill.m_slotIndex < 0 || kSkill.m_slotIndex > 7)
            continue;
        const SlotMirror& kMirror = slotMirror[kSkill.m_slotIndex];
        // The mirror holds what RefreshSlots last drew. No view is passed to SkillState here, so
        // only the state is compared and not the running times, which would differ at each check.
        if (kMirror.usable != kSkill.m_usable || kMirror.skillId != kSkill.m_skillId ||
            kMirror.state != SkillState(kSkill, &kStatus, nullptr)) {
            Mark(DIRTY_SLOTS | DIRTY_SLOT_LIST);
            // One difference is enough, because both slot views are redrawn as a whole.
            return;
        }
    }
}

void RvNakamaTask::ApplyDirty()
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    RvUnitDataPtr spDevil = ResolveDevil();
    if (!pkWindow || !spDevil)
        return;
    const int32_t iNow = pkWindow->GetSelectedTab();
    // The user can change the tab in the window itself, so the page follows the window. The
    // selection belonged to the old tab and is dropped, or a click could use a skill that was
    // chosen elsewhere.
    if (iNow != page) {
        selectedList = selectedIndex = -1;
        page = iNow;
    }
    // Runs a refresh only when its bit is set, and clears the bit only on success. A part whose
    // data is still missing is thus tried again on each run, while the bits of closed tabs wait
    // untouched.
    auto Run = [&](uint32_t uiBit, auto&& fnRefresh) {
        if ((dirty & uiBit) && fnRefresh())
            dirty &= ~uiBit;
    };
    const RvUnitData& kDevil = *spDevil;
    Run(DIRTY_TITLE, [&] { return RefreshTitle(kDevil); });
    switch (page) {
    case 0:
        Run(DIRTY_STATUS, [&] { return RefreshStatus(kDevil); });
        Run(DIRTY_SLOTS, [&] { return RefreshSlots(kDevil, false); });
        Run(DIRTY_MODEL, [&] { return RefreshModel(kDevil); });
        break;
    case 1:
        Run(DIRTY_SLOT_LIST, [&] { return RefreshSlots(kDevil, true); });
        Run(DIRTY_LIST1, [&] { return RefreshList(kDevil, 1); });
        Run(DIRTY_LIST2, [&] { return RefreshList(kDevil, 2); });
        break;
    case 2:
        Run(DIRTY_BEHAVIOUR, [&] { return RefreshBehaviour(kDevil, false); });
        Run(DIRTY_BEHAVIOUR_ENABLED, [&] { return RefreshBehaviour(kDevil, true); });
        break;
    case 3:
        Run(DIRTY_TABLE_SKILLS, [&] { return RefreshTableSkills(kDevil); });
        break;
    default:
        break;
    }
}

bool RvNakamaTask::RefreshTitle(const RvUnitData& kDevil)
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    // Failing here keeps the title marked until both records have arrived.
    if (!pkWindow || !kDevil.m_status || !kDevil.m_devilInfo)
        return false;
    char acTitle[NAKAMA_TEXT_SIZE];
    const std::string kName = NakamaName(*kDevil.m_status);
    const uint16_t usLoyalty = kDevil.m_devilInfo->m_bond;
    if (usLoyalty == NAKAMA_NO_LOYALTY)
        std::snprintf(acTitle, sizeof(acTitle), "%s", kName.c_str());
    else
        std::snprintf(acTitle, sizeof(acTitle), "%s\n%s", GetMessage(LoyaltyText(usLoyalty)), kName.c_str());
    pkWindow->SetTitleText(acTitle);
    return true;
}

// Copies status, devil and partner data into one view. All three records are needed; if one is
// missing nothing is shown and the part stays marked.
bool RvNakamaTask::RefreshStatus(const RvUnitData& kDevil)
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    const RvUnitStatus* pkStatus = kDevil.m_status;
    const RvUnitDevilInfo* pkDevil = kDevil.m_devilInfo;
    const RvUnitPartnerInfo* pkOwner = kDevil.m_partnerInfo;
    if (!pkWindow || !pkStatus || !pkDevil || !pkOwner)
        return false;
    RvDevilStatusView kView;
    kView.number = pkStatus->m_level;
    char acFamily[96];
    GetDevilFamilyText(acFamily, sizeof(acFamily), pkDevil->m_devilType);
    std::string kRace;
    RvCoomon::GetItemTypeName(pkDevil->m_devilType2, kRace);
    char acText[3 * 96 + 8];
    std::snprintf(acText, sizeof(acText), "%s%s%s", acFamily, GetMessage(NAKAMA_TEXT_SEPARATOR), kRace.c_str());
    NakamaCopy(kView.text0, sizeof(kView.text0), acText);
    // Three choices with the limits included: -5000 gives 0, -4999 to 4999 give 1, and 5000 gives
    // 2.
    kView.choice = pkStatus->m_alignment <= -5000 ? 0 : pkStatus->m_alignment >= 5000 ? 2 : 1;
    kView.pair1Max = pkStatus->m_maxHp;
    kView.pair1Value = pkStatus->m_hp;
    kView.pair2Max = pkStatus->m_maxMp;
    kView.pair2Value = pkStatus->m_mp;
    kView.progressMax = pkStatus->m_nextExp;
    kView.progressValue = pkStatus->m_exp;
    // The window's rows are picked from a longer parameter table: the first group takes 0 to 5,
    // the second takes 12 to 15 and then 19 and 20. The parameters in between are not shown.
    for (int i = 0; i < 6; ++i) {
        kView.statsA[i][0] = pkStatus->m_params[i].m_value;
        kView.statsA[i][1] = pkStatus->m_params[i].m_secondValue;
    }
    for (int i = 0; i < 4; ++i) {
        kView.statsB[i][0] = pkStatus->m_params[12 + i].m_value;
        kView.statsB[i][1] = pkStatus->m_params[12 + i].m_secondValue;
    }
    for (int i = 0; i < 2; ++i) {
        kView.statsB[4 + i][0] = pkStatus->m_params[19 + i].m_value;
        kView.statsB[4 + i][1] = pkStatus->m_params[19 + i].m_secondValue;
    }
    char acType[64];
    GetDevilTypeText(acType, sizeof(acType), pkDevil->m_devilByte);
    NakamaCopy(kView.textA, sizeof(kView.textA), acType);
    const RvGameInfoTask* pkTables = NakamaTables(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    const RvDevilLVUpRateDataRecord* pkGrowth =
        pkTables ? pkTables->GetDevilLVUpRateData(pkOwner->m_listByte) : nullptr;
    // Without the tables or the growth record the text is empty, and the rest of the status is
    // still shown.
    NakamaCopy(kView.textB, sizeof(kView.textB),
               pkGrowth ? std::string(pkGrowth->TextAt(NAKAMA_GROWTH_NAME)) : std::string());
    kView.extra = pkOwner->m_summonCost;
    pkWindow->SetStatus(kView);
    // Stored at the moment of display, as PeriodicChecks compares the live values with these.
    lastGauges[0] = pkStatus->m_hp;
    lastGauges[1] = pkStatus->m_mp;
    return true;
}

// Works out the state number of a skill's icon: 0 usable, 4 usable with its flag set, 3 usable and
// current in action state 2 or 3, 2 not usable while it is being cast, and 1 not usable otherwise.
// If a view is passed, the running times are written into it as well; with null only the number is
// found.
int32_t RvNakamaTask::SkillState(const RvSkillEntry& kEntry, const RvUnitStatus* pkStatus,
                                 RvDevilSkillView* pkView) const
{
    const RvGameSystem* pkClock = NakamaClock(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    // Without the clock the time counts as 0, and the times in the view are not filled.
    const float fNow = pkClock ? pkClock->GetServerTime() : 0.0f;
    const bool bActing = pkStatus && static_cast<uint32_t>(pkStatus->m_skillId) == kEntry.m_skillId;
    if (kEntry.m_usable) {
        if (bActing && (pkStatus->m_actionState == 2 || pkStatus->m_actionState == 3))
            return 3;
        return kEntry.m_flag ? 4 : 0;
    }
    // Tested before the cast, so a skill that is cooling down shows that even while it is the
    // unit's current skill.
    if (fNow < kEntry.m_cooldownEnd) {
        if (pkView && pkClock) {
            const float fStart = pkClock->ToServerTime(kEntry.m_lastUseTick);
            // The first number is the whole length and the second the part gone by. A last use at
            // 100, an end at 110 and a present time of 104 give 10 and 4.
            pkView->secondA = kEntry.m_cooldownEnd - fStart;
            pkView->secondB = fNow - fStart;
        }
        return 1;
    }
    if (bActing && (pkStatus->m_actionState == 1 || pkStatus->m_actionState == 5) && fNow < pkStatus->m_skillCastTime) {
        if (pkView && pkClock) {
            const float fStart = pkClock->ToServerTime(static_cast<uint32_t>(pkStatus->m_skillStartTime));
            // Whole length and elapsed part again, this time of the cast: a start at 50, an end at
            // 53 and a present time of 51 give 3 and 1.
            pkView->overlayA = pkStatus->m_skillCastTime - fStart;
            pkView->overlayB = fNow - fStart;
        }
        // Action state 5 fills the cast times as well but shares the number of the plain unusable
        // state.
        return pkStatus->m_actionState == 1 ? 2 : 1;
    }
    return 1;
}

RvDevilSkillView RvNakamaTask::BuildSkillView(const RvSkillEntry& kEntry, const RvUnitStatus* pkStatus) const
{
    RvDevilSkillView kView;
    const RvGameInfoTask* pkTables = NakamaTables(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    // The entry's own client record is preferred, and the table is asked only if it has none. With
    // neither, the icon number is -1.
    const RvCSkillDataRecord* pkClient = kEntry.m_clientSkillData ? kEntry.m_clientSkillData
                                         : pkTables               ? pkTables->GetCSkillData(kEntry.m_skillId)
                                                                  : nullptr;
    kView.imageId = pkClient ? RvRecordValue<uint16_t>(*pkClient, RvCSkillField::ICON) : -1;
    std::string kHelp;
    if (RvCoomon::BuildSkillDescription(kHelp, kEntry.m_skillId))
        NakamaCopy(kView.helpText, sizeof(kView.helpText), kHelp);
    kView.usable = kEntry.m_usable;
    // This call does two things: it returns the state and writes the running times into the same
    // view.
    kView.overlayType = SkillState(kEntry, pkStatus, &kView);
    // Progress is kept in hundredths of a percent: 9999 shows as 99 and 10000 as 100. AskSetSkill
    // accepts a learned skill from 10000 on, which is the first value shown as 100.
    kView.percent = kEntry.m_learningProgress / 100;
    return kView;
}

// Draws the eight slots, either as single icons of the first tab or as one list for the second.
// Each view has its own dirty bit, so drawing one does not settle the other.
bool RvNakamaTask::RefreshSlots(const RvUnitData& kDevil, bool bAsList)
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    const RvUnitDevilInfo* pkDevil = kDevil.m_devilInfo;
    if (!pkWindow || !pkDevil)
        return false;
    RvDevilSkillViewList kList;
    for (int i = 0; i < 8; ++i) {
        RvDevilSkillView kView;
        // Two lookups are needed: the slot map gives a key, and that key finds the skill. A slot
        // without an entry, or with a key that is no longer among the active skills, is drawn
        // empty.
        const auto kSlot = pkDevil->m_skillSlots.find(i);
        const auto kSkill = kSlot != pkDevil->m_skillSlots.end()
                                ? pkDevil->m_activeSkills.find(kSlot->second)
                                : pkDevil->m_activeSkills.end();
        if (kSkill != pkDevil->m_activeSkills.end()) {
            kView = BuildSkillView(kSkill->second, kDevil.m_status);
            // Remembers what was drawn, so that PeriodicChecks can tell when the live entry has
            // moved on.
            slotMirror[i] = {kSkill->second.m_skillId, kSkill->second.m_usable, kView.overlayType};
        }
        // An empty slot adds a blank view too, so the list has eight entries and the place in it
        // equals the slot number.
        if (bAsList)
            kList.push_back(kView);
        else
            pkWindow->SetSkillSlot(i, kView);
    }
    if (bAsList)
        pkWindow->SetSlotList(std::move(kList));
    return true;
}

bool RvNakamaTask::RefreshList(const RvUnitData& kDevil, int iList)
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    const RvUnitDevilInfo* pkDevil = kDevil.m_devilInfo;
    if (!pkWindow || !pkDevil)
        return false;
    // List 1 shows the reserve skills and list 2 the ones being learned; AskSetSkill uses the same
    // numbering.
    const RvSkillIdMap& kSkills = iList == 1 ? pkDevil->m_reserveSkills : pkDevil->m_learningSkills;
    // The skills are keyed by id, so this map puts them in order of position. If two share a
    // position, the one met first stays.
    std::map<int32_t, RvDevilSkillView> kByPosition;
    for (const auto& kEntry : kSkills)
        kByPosition.emplace(kEntry.second.m_slotIndex, BuildSkillView(kEntry.second, kDevil.m_status));
    RvDevilSkillViewList kList;
    for (const auto& kEntry : kByPosition)
        kList.push_back(kEntry.second);
    if (iList == 1)
        pkWindow->SetSkillList1(std::move(kList));
    else
        pkWindow->SetSkillList2(std::move(kList));
    return true;
}

// Loads the devil's model into the viewer and hands the viewer's texture to the window. The old
// model goes first. If the viewer cannot be set up, the bit stays set and the loading is tried
// again on the next run.
bool RvNakamaTask::RefreshModel(const RvUnitData& kDevil)
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    if (!pkWindow)
        return false;
    viewer.ReleaseModel();
    if (!viewer.Initialize(320, 640, 10000.0f, nullptr))
        return false;
    // Without a model record the viewer is still set up and the part counts as done, so it is not
    // tried again and again.
    if (const RvCModelDataRecord* pkModel = kDevil.m_modelData) {
        char acPath[320];
        std::snprintf(acPath, sizeof(acPath), "%s%s", "Devil/Bone/", RvMotionInfo::GetModelName(pkModel).c_str());
        viewer.SetAvatar(true, MakeTestDataPath(acPath), true);
        // The partner view keeps the model centred: the record's pan values are not used here.
        const RvCModelField::Camera kCamera = RvCModelField::ReadCamera(*pkModel);
        viewer.SetCameraSettings(kCamera.angles[0], kCamera.angles[1], kCamera.limits[0], kCamera.limits[1],
                                 kCamera.limits[2], kCamera.limits[3], kCamera.limits[4], kCamera.limits[5], 0.0f,
                                 -100.0f, 100.0f);
        if (KvAvatar* pkAvatar = viewer.GetModel())
            pkAvatar->PlayMotion(1, 1, 1, 1.0f, 0.0f, 0);
    }
    viewer.ResetCamera();
    NiRenderedTexture* pkRendered = viewer.GetRenderTexture();
    // The window takes a Direct3D texture, so it is dug out of the renderer's data. If one step
    // yields nothing, the window gets a null image.
    const NiDX9BaseTextureData* pkData =
        pkRendered ? dynamic_cast<const NiDX9BaseTextureData*>(pkRendered->GetRendererData()) : nullptr;
    IDirect3DTexture9* pkTexture = pkData ? static_cast<IDirect3DTexture9*>(pkData->GetD3DTexture()) : nullptr;
    modelImage = pkTexture;
    pkWindow->SetModelImage(pkTexture);
    return true;
}

// Does two separate jobs with two dirty bits: with the flag set it only enables or disables the
// controls, otherwise it sets the boxes.
bool RvNakamaTask::RefreshBehaviour(const RvUnitData& kDevil, bool bEnabledOnly)
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    if (!pkWindow || !kDevil.m_partnerInfo)
        return false;
    if (bEnabledOnly) {
        pkWindow->EnableBehaviour(source == SOURCE_PARTNERS && !EventPlaying() && IsSummonedPartner(kDevil));
        return true;
    }
    // A box is ticked (the first radio, value 0) while its bit is clear.
    DevilSettingsView kView;
    // Bit i of the flags becomes value i: flags of 5 give 1 for the values 0 and 2, and 0 for the
    // rest. ApplyBehaviour packs them again in the same order.
    for (int i = 0; i < 6; ++i)
        kView.values[i] = (kDevil.m_partnerInfo->m_commandFlags >> i) & 1;
    pkWindow->SetBehaviourChecks(kView);
    return true;
}

// Lists the skills named in the devil's table record, not those this particular devil has now.
bool RvNakamaTask::RefreshTableSkills(const RvUnitData& kDevil)
{
    RvUI_Window_DevilDetail* pkWindow = Window();
    const RvGameInfoTask* pkTables = NakamaTables(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    const RvDevilDataRecord* pkRecord =
        pkTables && kDevil.m_devilInfo ? pkTables->GetDevilData(kDevil.m_devilInfo->m_devilId) : nullptr;
    if (!pkWindow || !pkRecord)
        return false;
    DevilProfileTextList kList;
    for (int i = 0; i < 4; ++i) {
        // Four ids of 4 bytes lie one after another. An id of 0 or one without a client record is
        // left out, so the list can be shorter than four.
        const int32_t iSkill = RvRecordValue<int32_t>(*pkRecord, RvDevilField::SKILLS + 4 * i);
        const RvCSkillDataRecord* pkSkill = iSkill != 0 ? pkTables->GetCSkillData(iSkill) : nullptr;
        if (!pkSkill)
            continue;
        DevilProfileText kText;
        NakamaCopy(kText.name, sizeof(kText.name), std::string(pkSkill->TextAt(RvTextField::CSKILL_NAME)));
        NakamaCopy(kText.description, sizeof(kText.description),
                   std::string(pkSkill->TextAt(RvTextField::CSKILL_DESCRIPTION)));
        kList.push_back(kText);
    }
    pkWindow->SetTableSkills(std::move(kList));
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Messages

bool RvNakamaTask::RecvMsg(RvTaskMessage* pkMessage)
{
    // Messages about data set marks or the rebuild flag, and the drawing follows in Update, so
    // several of them in one frame cost a single refresh. User input and the dialog's answer are
    // handled at once.
    if (!pkMessage)
        return true;
    const int32_t p1 = pkMessage->GetParam1();
    const int32_t p2 = pkMessage->GetParam2();
    const bool bOwn = source == SOURCE_PARTNERS;
    switch (pkMessage->GetCode()) {
    case RV_TMES_DRAW_OFFSCREEN:
        // The model is drawn only while the first tab is open and the viewer has been set up.
        if (page == 0 && viewer.IsInitialized())
            viewer.Draw(GetTaskTime());
        break;
    case RvTaskMessage224::CODE: {
        const RvTaskMessage224* pkPop = dynamic_cast<const RvTaskMessage224*>(pkMessage);
        const RvUnitData* pkData = pkPop ? pkPop->GetUnitData() : nullptr;
        // The unit may be another partner, so its slot must match; a full rebuild then also picks
        // up the new unit id.
        if (bOwn && pkData && pkData->m_partnerInfo && pkData->m_partnerInfo->m_slot == static_cast<int8_t>(slot))
            rebuild = true;
        break;
    }
    case RvTaskMessage230::CODE: {
        const RvTaskMessage230* pkList = dynamic_cast<const RvTaskMessage230*>(pkMessage);
        // The list kind must fit the source: 0 for the partners, 1 for the storage. Devils from
        // gift or fusion ignore the message.
        if (!pkList ||
            !((pkList->GetListKind() == 0 && bOwn) || (pkList->GetListKind() == 1 && source == SOURCE_STORAGE)))
            break;
        // Update flag 0 rebuilds in any case, even if the slot is missing from the list. With flag
        // 1 it matters only when the shown slot is among the listed devils.
        if (pkList->GetUpdateFlag() == 0 || (pkList->GetUpdateFlag() == 1 && pkList->GetDevils().count(slot)))
            rebuild = true;
        break;
    }
    case RvTaskMessage231::CODE:
        Mark(DIRTY_REFRESH);
        break;
    case RV_TMES_UNIT_REMOVED:
        if (bOwn && p1 == unitId)
            unitId = -1;
        break;
    case RvTaskMessage252::CODE:
        if (const RvTaskMessage252* pk = dynamic_cast<const RvTaskMessage252*>(pkMessage))
            if (bOwn && pk->Get<0>() == unitId)
                Mark(DIRTY_STATUS);
        break;
    case RV_TMES_UNIT_PARAMETER_TABLE:
        if (const RvUnitParamsMessage* pk = dynamic_cast<const RvUnitParamsMessage*>(pkMessage))
            if (bOwn && pk->m_unitId == unitId)
                Mark(DIRTY_STATUS);
        break;
    case RvTaskMessage254::CODE:
        if (const RvTaskMessage254* pk = dynamic_cast<const RvTaskMessage254*>(pkMessage))
            if (bOwn && pk->m_unitId == unitId)
                Mark(DIRTY_STATUS | (pk->m_skills.empty() ? 0 : DIRTY_LIST1));
        break;
    case RV_TMES_UNIT_ALIGNMENT:
        if (bOwn) {
            RvPlayerInfoAccess* pkInfo =
                FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
            // The id compared here is that of the player's unit, not that of the devil.
            if (pkInfo && p1 == pkInfo->GetPlayerUnitId())
                Mark(DIRTY_STATUS);
        }
        break;
    case RvTaskMessage272::CODE:
        if (const RvTaskMessage272* pk = dynamic_cast<const RvTaskMessage272*>(pkMessage))
            if (bOwn && pk->m_unitId == unitId)
                Mark(DIRTY_LIST2);
        break;
    case RvTaskMessage273::CODE:
        if (const RvTaskMessage273* pk = dynamic_cast<const RvTaskMessage273*>(pkMessage)) {
            // Indexed by the message's kind, which is why the range is tested below. These are raw
            // dirty bits, so a change of the DIRTY_ values must be carried over here.
            static const uint32_t KIND_BITS[5] = {0x034, 0x054, 0x014, 0x074, 0x074};
            const int8_t cKind = pk->Get<1>();
            if (bOwn && pk->Get<0>() == unitId && cKind >= 0 && cKind <= 4)
                Mark(KIND_BITS[cKind]);
        }
        break;
    case RV_TMES_DEVIL_BOND_CHANGED:
        // No source test is needed, as unitId holds a real id only for the player's own partners.
        if (p1 == unitId)
            Mark(DIRTY_TITLE);
        break;
    case RV_TMES_DEVIL_DETAIL_SHOW:
        OnSwitch(p1, p2);
        break;
    case RV_TMES_NAKAMA_BUTTON:
        // While the question is open, buttons and control events are ignored, so the pending
        // request cannot be replaced before it is answered.
        if (!questionOpen)
            OnButton(p1);
        break;
    case RV_TMES_NAKAMA_MODEL_MOUSE:
        OnModelMouse(p1, p2);
        break;
    case NAKAMA_MSG_ANSWER:
        OnAnswer(*pkMessage);
        break;
    case RvTaskMessage956::CODE:
        if (const RvTaskMessage956* pk = dynamic_cast<const RvTaskMessage956*>(pkMessage))
            if (!questionOpen)
                OnControlEvent(*pk);
        break;
    default:
        break;
    }
    return true;
}

// Kind 0 chooses a tab and kind 1 a devil. Asking for what is already shown ends the task, so the
// same command opens and closes the window.
void RvNakamaTask::OnSwitch(int32_t iKind, int32_t iValue)
{
    if (iKind == 0) {
        if (iValue < 0 || iValue > 3 || iValue == page) {
            EndSelf();
            return;
        }
        page = iValue;
        if (RvUI_Window_DevilDetail* pkWindow = Window())
            pkWindow->SelectTab(page);
        restoreWindow = true;
    } else if (iKind == 1) {
        // The value packs the slot into the low 7 bits and the source into the 7 bits from bit 16:
        // 0x00010003 means slot 3 of source 1.
        const uint8_t ucSlot = static_cast<uint8_t>(iValue & 0x7F);
        const uint8_t ucSource = static_cast<uint8_t>((iValue >> 16) & 0x7F);
        if (ucSlot == slot && ucSource == source) {
            EndSelf();
            return;
        }
        slot = ucSlot;
        source = ucSource;
        // The new devil is not looked up here; the rebuild in the next Update does that and ends
        // the task if the slot is empty.
        rebuild = true;
        restoreWindow = true;
    }
}

void RvNakamaTask::OnButton(int32_t iButton)
{
    // Button 1 closes on every tab; the meaning of the others depends on the page.
    if (iButton == 1) {
        EndSelf();
        return;
    }
    switch (page) {
    case 0:
        // The selection must come from this tab, since the same index may stand for something else
        // on another.
        if (iButton == 0 && selectedList == 0 && selectedIndex >= 0)
            UseSkill(selectedIndex);
        else if (iButton == 4 || iButton == 5)
            viewer.m_fTurnSpeed = iButton == 4 ? 1.0f : -1.0f;
        else if (iButton == 6)
            viewer.ResetCamera();
        break;
    case 1:
        if (iButton == 0 && selectedList == 1 && selectedIndex >= 0)
            UseSkill(selectedIndex);
        break;
    case 2:
        if (iButton == 0)
            ApplyBehaviour();
        break;
    default:
        break;
    }
}

// Event 2 starts a drag and event 3 ends it, both only for the values 0 and 1; event 4 carries the
// wheel. The wheel works without a drag, and its value is passed on doubled.
void RvNakamaTask::OnModelMouse(int32_t iEvent, int32_t iValue)
{
    int32_t iWheel = 0;
    if (iEvent == 2 && (iValue == 0 || iValue == 1))
        dragging = true;
    else if (iEvent == 3 && (iValue == 0 || iValue == 1))
        dragging = false;
    else if (iEvent == 4)
        iWheel = iValue;
    if (dragging || iWheel != 0)
        viewer.UpdateInput(GetElapsedTime(), 2 * iWheel, 0);
}

void RvNakamaTask::OnControlEvent(const RvTaskMessage956& kEvent)
{
    // These three number the words of the event's source: the kind of control, its sub-id and the
    // index within it.
    constexpr int KIND = 1;
    constexpr int SUB_ID = 4;
    constexpr int MAIN_INDEX = 5;
    const int32_t iSubId = kEvent.GetSourceWord(SUB_ID);
    const int32_t iIndex = kEvent.GetSourceWord(MAIN_INDEX);
    if (kEvent.GetAction() == NAKAMA_EVENT_CLICK) {
        // These clicks concern the window's own frame and must not be taken for a click on a
        // skill.
        if (kEvent.GetSourceWord(KIND) == GCD::KIND_MINIMIZED_ICON || iSubId == GCD::SUB_MINIMIZE ||
            iSubId == GCD::SUB_MAXIMIZE)
            return;
        if (iSubId == GCD::SUB_CLOSE) {
            EndSelf();
            return;
        }
        if (page != 0 && page != 1)
            return;
        const int32_t iList = page;
        // The first click on an icon selects it and a second one on the same icon uses it. The
        // selection stays after that, so a further click uses the skill again.
        if (selectedList == iList && selectedIndex == iIndex)
            UseSkill(iIndex);
        else {
            selectedList = iList;
            selectedIndex = iIndex;
        }
    } else if (kEvent.GetAction() == NAKAMA_EVENT_DROP) {
        // The drop must end in the window it began in; one onto another window is ignored here.
        if (kEvent.GetTargetIconWindowHandle() != kEvent.GetSourceWord(0))
            return;
        // Icons may change places through the drop, so the old index is forgotten and the next
        // click selects afresh.
        selectedIndex = -1;
        const int32_t iTarget = kEvent.GetTargetIconMainIndex();
        if (page == 0) {
            MoveSkill(iIndex, iTarget);
        } else if (page == 1 && kEvent.GetTargetIconSubId() == RvUI_Window_DevilDetail::SUB_SLOTS) {
            if (iSubId == RvUI_Window_DevilDetail::SUB_SLOTS)
                MoveSkill(iIndex, iTarget);
            else if (iSubId == RvUI_Window_DevilDetail::SUB_GRID || iSubId == RvUI_Window_DevilDetail::SUB_LIST)
                AskSetSkill(iSubId, iIndex, iTarget);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The requests of the summoned partner

void RvNakamaTask::UseSkill(int32_t iIndex)
{
    // Finds the skill through its slot and asks for its use. A press on an empty slot, on an
    // unusable skill, during an event or for a devil that is not summoned does nothing.
    if (source != SOURCE_PARTNERS)
        return;
    RvUnitDataPtr spDevil = ResolveDevil();
    if (!spDevil || !spDevil->m_status || !spDevil->m_devilInfo || !spDevil->m_partnerInfo || !PlayerData() ||
        !IsSummonedPartner(*spDevil) || EventPlaying())
        return;
    const RvUnitDevilInfo& kDevil = *spDevil->m_devilInfo;
    const auto kSlot = kDevil.m_skillSlots.find(iIndex);
    if (kSlot == kDevil.m_skillSlots.end())
        return;
    const auto kSkill = kDevil.m_activeSkills.find(kSlot->second);
    if (kSkill == kDevil.m_activeSkills.end() || !kSkill->second.m_usable)
        return;
    const RvSkillDataRecord* pkData = kSkill->second.m_skillData;
    // The entry's own record is used if it has one, otherwise the table's.
    if (!pkData) {
        const RvGameInfoTask* pkTables = NakamaTables(GetManager() ? GetManager() : RvTaskManager::GetInstance());
        pkData = pkTables ? pkTables->GetSkillData(kSkill->second.m_skillId) : nullptr;
    }
    if (!pkData)
        return;
    const RvUnitStatus& kStatus = *spDevil->m_status;
    int32_t iTarget = -1;
    RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    // The target stays -1 except in one case: the skill is already the current one in action state
    // 2 or 3, its target kind is 1 and the player information names a fallback target above 0.
    if (static_cast<uint32_t>(kStatus.m_skillId) == kSkill->second.m_skillId &&
        (kStatus.m_actionState == 2 || kStatus.m_actionState == 3) &&
        RvRecordValue<uint8_t>(*pkData, RvSkillField::TARGET_KIND) == 1 && pkInfo &&
        pkInfo->GetPartnerTargetFallback() > 0)
        iTarget = pkInfo->GetPartnerTargetFallback();
    PostToAllTasks(new RvUseSkillMessage(kSkill->second.m_skillId, 1, iTarget, 0));
}

void RvNakamaTask::MoveSkill(int32_t a, int32_t b)
{
    // Both slots must be 0 to 7 and differ; dropping a skill on its own slot sends nothing.
    if (source != SOURCE_PARTNERS || a < 0 || a > 7 || b < 0 || b > 7 || a == b || EventPlaying())
        return;
    RvUnitDataPtr spDevil = ResolveDevil();
    if (!spDevil || !spDevil->m_devilInfo || !IsSummonedPartner(*spDevil))
        return;
    const RvUnitDevilInfo& kDevil = *spDevil->m_devilInfo;
    const auto kSlot = kDevil.m_skillSlots.find(a);
    if (kSlot == kDevil.m_skillSlots.end())
        return;
    const auto kSkill = kDevil.m_activeSkills.find(kSlot->second);
    if (kSkill == kDevil.m_activeSkills.end() || kSkill->second.m_skillId == UINT32_MAX)
        return;
    RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    // The message names the target slot and the skill, not the slot it came from. The slots held
    // here are not changed, so the window shows the move only when the data itself changes.
    PostToAllTasks(new RvTaskMessage196(pkInfo ? pkInfo->GetPartnerUnitId() : -1, static_cast<int8_t>(b),
                                        static_cast<uint32_t>(kSkill->second.m_skillId)));
}

// Checks whether a skill from the reserve or learning list may go into a slot, stores the wish and
// opens the question. Nothing is sent for the skill itself until OnAnswer gets a yes.
void RvNakamaTask::AskSetSkill(int32_t iList, int32_t iPosition, int32_t iSlot)
{
    if (source != SOURCE_PARTNERS || (iList != 1 && iList != 2) || iSlot < 0 || iSlot > 7 || EventPlaying())
        return;
    RvPlayerInfoAccess* pkInfo = FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    const RvUnitStatus* pkPlayer = pkInfo ? pkInfo->GetPlayerStatus() : nullptr;
    RvUnitDataPtr spDevil = ResolveDevil();
    if (!pkPlayer || !spDevil || !spDevil->m_status || !spDevil->m_devilInfo)
        return;
    const RvUnitStatus& kDevilStatus = *spDevil->m_status;
    // Both the player and the devil must be able to act, and the devil must be the summoned one.
    if (pkPlayer->m_state == NAKAMA_CANNOT_ACT || kDevilStatus.m_state == NAKAMA_CANNOT_ACT || !pkPlayer->m_canAct ||
        !kDevilStatus.m_canAct || !IsSummonedPartner(*spDevil))
        return;
    const RvUnitDevilInfo& kDevil = *spDevil->m_devilInfo;
    const RvSkillIdMap& kSkills = iList == 1 ? kDevil.m_reserveSkills : kDevil.m_learningSkills;
    const RvSkillEntry* pkNew = nullptr;
    for (const auto& kEntry : kSkills)
        if (kEntry.second.m_slotIndex == iPosition && (iList == 1 || kEntry.second.m_learningProgress > 9999)) {
            pkNew = &kEntry.second;
            break;
        }
    if (!pkNew)
        return;
    // Stays null for an empty slot; this decides below between the short question and the one
    // about replacing.
    const RvSkillEntry* pkOld = nullptr;
    const auto kSlot = kDevil.m_skillSlots.find(iSlot);
    if (kSlot != kDevil.m_skillSlots.end()) {
        const auto kSkill = kDevil.m_activeSkills.find(kSlot->second);
        if (kSkill != kDevil.m_activeSkills.end())
            pkOld = &kSkill->second;
    }
    // The request is kept here in the order list, skill id, position, slot, because the dialog
    // gives back only a check sum and not these values.
    pendingRequest[0] = iList;
    pendingRequest[1] = pkNew->m_skillId;
    pendingRequest[2] = iPosition;
    pendingRequest[3] = iSlot;
    const RvGameInfoTask* pkTables = NakamaTables(GetManager() ? GetManager() : RvTaskManager::GetInstance());
    auto SkillName = [&](const RvSkillEntry& kEntry) {
        const RvCSkillDataRecord* pkClient = kEntry.m_clientSkillData ? kEntry.m_clientSkillData
                                             : pkTables               ? pkTables->GetCSkillData(kEntry.m_skillId)
                                                                      : nullptr;
        return pkClient ? std::string(pkClient->TextAt(RvTextField::CSKILL_NAME)) : std::string();
    };
    auto Icon = [&](const RvSkillEntry& kEntry) {
        const RvCSkillDataRecord* pkClient = pkTables ? pkTables->GetCSkillData(kEntry.m_skillId) : nullptr;
        return pkClient ? static_cast<int32_t>(RvRecordValue<uint16_t>(*pkClient, RvCSkillField::ICON)) : 0;
    };
    const std::string kNew =
        RvCoomon::FormatDataText(GetMessage(NAKAMA_TEXT_ASK_EMPTY), {SkillName(*pkNew)}, NAKAMA_TEXT_SIZE - 1);
    std::string kText1 = kNew;
    std::string kText2;
    int32_t iStyle = RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE;
    int32_t aiIcons[2] = {Icon(*pkNew), 0};
    if (pkOld) {
        // When a skill is replaced, the old one comes first in both text and icons, followed by
        // the text that an empty slot would get.
        kText1 =
            RvCoomon::FormatDataText(GetMessage(NAKAMA_TEXT_ASK_REPLACE), {SkillName(*pkOld)}, NAKAMA_TEXT_SIZE - 1);
        kText2 = kNew;
        iStyle = RvUI_Window_YesNo::LAYOUT_ITEM_MESSAGE_ITEM_MESSAGE;
        aiIcons[0] = Icon(*pkOld);
        aiIcons[1] = Icon(*pkNew);
    }
    // Summed as the request keeps its values, so that the answer's check (below) gives the same.
    const int64_t llCheck =
        static_cast<int64_t>(pendingRequest[0]) + pendingRequest[1] + pendingRequest[2] + pendingRequest[3];
    PostToTaskType(new RvDialogRequestMessage({.interfaceNumber = RV_INTERFACE_YES_NO,
                                               .firstValue = iStyle,
                                               .secondValue = static_cast<int32_t>(NAKAMA_MSG_ANSWER),
                                               .text1 = kText1.c_str(),
                                               .text2 = pkOld ? kText2.c_str() : nullptr,
                                               .numbers = {aiIcons[0], aiIcons[1]},
                                               .object = window,
                                               .idLow = static_cast<int32_t>(llCheck & 0xFFFFFFFF),
                                               .idHigh = static_cast<int32_t>(llCheck >> 32)}),
                   RV_TASK_TYPE_GAME_PROC_MANAGER);
    // Blocks buttons and control events until OnAnswer clears it.
    questionOpen = true;
}

// A first parameter of 0 is the yes. Other values skip the request and only clear up, while a yes
// is first checked against the stored request.
void RvNakamaTask::OnAnswer(const RvTaskMessage& kAnswer)
{
    if (kAnswer.GetParam1() == 0) {
        const RvDialogAnswerMessage* pkAnswer = dynamic_cast<const RvDialogAnswerMessage*>(&kAnswer);
        const int64_t llExpected =
            static_cast<int64_t>(pendingRequest[0]) + pendingRequest[1] + pendingRequest[2] + pendingRequest[3];
        // The low half goes through the unsigned type, or a negative one would be sign-extended
        // and overwrite the high half.
        const int64_t llGot = pkAnswer ? static_cast<int64_t>(static_cast<uint32_t>(pkAnswer->passValue1)) |
                                             (static_cast<int64_t>(pkAnswer->passValue2) << 32)
                                       : 0;
        // An answer to another question leaves this one open.
        if (source != SOURCE_PARTNERS || page != 1 || !pkAnswer || llGot != llExpected)
            return;
        // The slot is tested again, and a skill id of -1 means that no request is pending.
        if (pendingRequest[3] >= 0 && pendingRequest[3] <= 7 && pendingRequest[1] != -1) {
            RvPlayerInfoAccess* pkInfo =
                FindPlayerInfoAccess(GetManager() ? GetManager() : RvTaskManager::GetInstance());
            PostToAllTasks(new RvTaskMessage196(pkInfo ? pkInfo->GetPartnerUnitId() : -1,
                                                static_cast<int8_t>(pendingRequest[3]),
                                                static_cast<uint32_t>(pendingRequest[1])));
        }
    }
    // Reached after a matching yes and after a no: the request is emptied, the dialog's task is
    // asked to end, and input is accepted again.
    std::fill(std::begin(pendingRequest), std::end(pendingRequest), -1);
    PostToTaskType(new RvTaskMessage(RV_TMES_END_PROCESS, NAKAMA_YES_NO_TASK, 0), RV_TASK_TYPE_GAME_PROC_MANAGER);
    questionOpen = false;
}

void RvNakamaTask::ApplyBehaviour()
{
    if (source != SOURCE_PARTNERS)
        return;
    RvUnitDataPtr spDevil = ResolveDevil();
    RvUI_Window_DevilDetail* pkWindow = Window();
    if (!spDevil || !spDevil->m_partnerInfo || !pkWindow || !IsSummonedPartner(*spDevil))
        return;
    const DevilSettingsView kView = pkWindow->GetBehaviourChecks();
    // The reverse of RefreshBehaviour: a value other than 0 sets the bit with its index, so 1 in
    // the values 0 and 2 gives a mask of 5.
    uint16_t usMask = 0;
    for (int i = 0; i < 6; ++i)
        if (kView.values[i] != 0)
            usMask |= static_cast<uint16_t>(1u << i);
    // Boxes that match the stored flags send nothing.
    if (usMask == spDevil->m_partnerInfo->m_commandFlags)
        return;
    PostToTaskType(new RvTaskMessage(NAKAMA_MSG_BEHAVIOUR, usMask, 0), NAKAMA_NETWORK_TASK);
    // The stored flags follow at once without waiting for a reply, so pressing the button again
    // with the same boxes sends no second message.
    spDevil->m_partnerInfo->m_commandFlags = usMask;
}
