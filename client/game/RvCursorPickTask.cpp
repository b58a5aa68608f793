/*
 * Finds what lies under the mouse and turns it into a cursor image and a click action. A timed
 * pick collects units into m_kPicks, keyed by distance from the camera; classification then walks
 * that list and stores the first usable entry as unit, sub id, kind and side. These members
 * persist between picks, and the click handling, which runs on every update, acts on them. Clicks
 * take effect elsewhere: they post task messages or send requests that other code carries out.
 */
#include "client/game/RvCursorPickTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_CursorManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvCameraTask.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvChatWindows.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvInterfaceChatSupport.h"
#include "client/game/RvPlayerInfo.h"
#include "client/game/RvSelectTargetTask.h"
#include "client/game/RvSkillRecordFields.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvPlayerControlMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvUnitData.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvScreenPickManager.h"
#include "client/graphics/KvWorldRenderer.h"
#include "engine/scene/NiCamera.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

bool IsUiControlActive();

namespace cursor_pick {

constexpr unsigned int PICK_LEFT_BUTTON = 0;
constexpr unsigned int PICK_RIGHT_BUTTON = 1;
constexpr int32_t TARGET_ACCESS = 23;
constexpr uint8_t STATE_EVENT = 5;
constexpr uint8_t STATE_DOWN = 6;
constexpr int8_t SKILL_ON_CHARACTER = 2; // SkillData target type of skills used on characters

bool OverWindow()
{
    return KvUI_GFCManager::GetWindowHandleAtPoint(GetMouseX(), GetMouseY()) > 0;
}

// Must list the same kinds as the switch in SendArmedRequest; a kind accepted only here would show
// the request cursor while its click sent nothing.
bool IsArmedRequest(int32_t iKind)
{
    return iKind == 1 || iKind == 4 || iKind == 8 || iKind == 14;
}

RvUI_CursorManager* CursorControl()
{
    return dynamic_cast<RvUI_CursorManager*>(chat_support::WindowById(RvUI_CursorManager::WINDOW_ID));
}

} // namespace cursor_pick

using namespace cursor_pick;

bool RvCursorPickTask::Initialize()
{
    m_kPicks.clear();
    m_fLastPickTime = 0.0f;
    m_iPickedUnit = -1;
    m_iPickKind = PICK_NONE;
    m_iSubId = -1;
    m_fWhisperTime = -1.0f;
    m_iPreviousNearest = -1;
    m_ucPressedOverUi = 0;
    m_ucPicked = 0;
    if (RvUI_InterfaceManager::GetWindow(RvUI_CursorManager::WINDOW_ID) == 0)
        RvUI_InterfaceManager::CreateWindow(RvUI_CursorManager::WINDOW_ID, nullptr, nullptr, true);
    return true;
}

void RvCursorPickTask::SetPause(bool bPause)
{
    RvTask::SetPause(bPause);
    // The last image would otherwise stay up during the pause. Resuming sets none; the next
    // UpdateCursor does.
    if (bPause)
        ShowCursor(0);
}

bool RvCursorPickTask::Update()
{
    // Picking is throttled, while HandleClicks below runs on every update so that no click falls
    // between two picks. PickUnits stamps the time, so a pick made through GetNearestUnit restarts
    // this interval too.
    if (GetTaskTime() - m_fLastPickTime > PICK_INTERVAL || !m_ucPicked) {
        PickUnits();
        Classify();
        if (m_iPickKind == PICK_NONE)
            UseTargetInReach();
        UpdateCursor();
    }
    HandleClicks();
    return true;
}

int32_t RvCursorPickTask::GetNearestUnit()
{
    // Equal times mean the list was built at this very task time, so repeated calls reuse it.
    if (!m_ucPicked || m_fLastPickTime != GetTaskTime())
        PickUnits();
    return m_kPicks.empty() ? -1 : m_kPicks.begin()->second.m_iUnitId;
}

// Rebuilds the candidate list from two sources, models at the mouse pixel and entries of the
// screen pick manager, and merges them. The time and the picked flag are set before the early
// returns, so a refused attempt also waits for the next interval and leaves an empty list.
void RvCursorPickTask::PickUnits()
{
    // Must be read before the clear: a right click only counts when two picks in a row have the
    // same nearest unit.
    m_iPreviousNearest = m_kPicks.empty() ? -1 : m_kPicks.begin()->second.m_iUnitId;
    m_kPicks.clear();
    m_fLastPickTime = GetTaskTime();
    m_ucPicked = 1;
    const int iX = GetMouseX();
    const int iY = GetMouseY();
    if (KvUI_GFCManager::GetWindowHandleAtPoint(iX, iY) > 0 || IsAltDown())
        return;
    const RvEventPlayAccess* pkEvent = RvFindTask<RvEventPlayAccess>(RvEventPlayAccess::TYPE_ID);
    if (!pkEvent || pkEvent->IsPlaying())
        return;
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    KvWorldRenderer* pkScene = pkField ? pkField->GetFieldSystem() : nullptr;
    RvCameraTask* pkCameraTask = RvFindTask<RvCameraTask>(RvCameraTask::TYPE_ID);
    NiCamera* pkCamera = pkCameraTask ? pkCameraTask->GetCamera() : nullptr;
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkScene || !pkCamera || !RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID) || !pkUnits)
        return;
    const NiPoint3 kEye = pkCamera->GetWorldTranslate();

    std::vector<PickEntry> kCollected;
    std::set<std::pair<int32_t, int32_t>> kSeen;
    // The pair is the key, so a unit found by both its model and its head info is stored once,
    // while two spots of one unit, such as (5, 1) and (5, 2), stay apart.
    auto Collect = [&](int32_t iUnitId, int32_t iSubId, const NiPoint3& kAt) {
        if (kSeen.insert({iUnitId, iSubId}).second)
            kCollected.push_back({iUnitId, iSubId, kAt});
    };

    // The model set holds no order; the hits are taken nearest to the eye first.
    std::set<KvCharacterBase*> kModels;
    pkScene->PickModelsAtPixel(iX, iY, pkCamera, MODEL_PICK_LENGTH, -1, kModels);
    std::vector<std::pair<float, KvCharacterBase*>> kHits;
    for (KvCharacterBase* pkModel : kModels) {
        NiBoundSphere kBound;
        if (pkModel && pkModel->GetWorldBound(kBound))
            kHits.emplace_back((kBound.m_kCenter - kEye).Length(), pkModel);
    }
    std::stable_sort(kHits.begin(), kHits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The cap counts sorted hits, so the farthest models are dropped. A model that belongs to no
    // known unit or spot still uses up a place.
    for (size_t i = 0; i < kHits.size() && i < static_cast<size_t>(MODEL_HITS); ++i) {
        const KvCharacterBase* pkModel = kHits[i].second;
        int32_t iUnit = pkUnits->GetUnitIdByModel(pkModel);
        int32_t iSub = -1;
        if (iUnit >= 0) {
            Collect(iUnit, -1, pkUnits->GetUnitPosition(iUnit));
        } else if (pkUnits->GetBazaarClerkByModel(pkModel, iUnit, iSub)) {
            Collect(iUnit, iSub, pkUnits->GetBazaarSpotPosition(iSub));
        } else if (pkUnits->GetPickByModel(pkModel, iUnit, iSub)) {
            Collect(iUnit, iSub, pkUnits->GetPickSpotPosition(iUnit, iSub));
        }
    }

    std::vector<int> kKinds;
    std::vector<int> kIds;
    if (KvScreenPickManager* pkScreen = KvScreenPickManager::PeekInstance())
        pkScreen->PickAt(iX, iY, pkCamera, kKinds, kIds);
    // The two lists run in parallel; the shorter one bounds the loop. Kind 1 gives a head info id
    // that must be mapped to a unit, kind 2 gives the unit id itself, and other kinds leave -1 and
    // are skipped.
    for (size_t i = 0; i < kKinds.size() && i < kIds.size() && i < static_cast<size_t>(SCREEN_HITS); ++i) {
        int32_t iUnit = -1;
        if (kKinds[i] == 1)
            iUnit = pkUnits->GetUnitIdByHeadInfo(kIds[i]);
        else if (kKinds[i] == 2)
            iUnit = kIds[i];
        if (iUnit >= 1)
            Collect(iUnit, -1, pkUnits->GetUnitPosition(iUnit));
    }

    // Distances are measured again from the stored positions, not from the bounding sphere centres
    // used for sorting, so the final order can differ from the hit order.
    for (const PickEntry& kEntry : kCollected)
        m_kPicks.emplace((kEntry.m_kPosition - kEye).Length(), kEntry);
}

// Clears the old result first, so every early return means no pick. Entries are tried in list
// order, and one that is refused lets the next one behind it be chosen.
void RvCursorPickTask::Classify()
{
    m_iPickedUnit = -1;
    m_iPickKind = PICK_NONE;
    m_iSubId = -1;
    if (OverWindow() || m_kPicks.empty())
        return;
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    // The methods called from the loop use both tasks without a null test, so this check must stay
    // ahead of it.
    if (!pkPlayer || !RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID))
        return;
    const bool bShift = IsShiftDown();
    // Shift swaps the acting side: with the player controlled, plain picks act for the player and
    // Shift picks for the partner; with the partner controlled it is the other way round.
    const bool bPartner = pkPlayer->IsPlayerControlled() ? bShift : !bShift;
    for (const auto& kPick : m_kPicks) {
        if (bPartner ? ClassifyForPartner(kPick.second) : ClassifyForPlayer(kPick.second))
            return;
    }
}

void RvCursorPickTask::Access(int32_t iUnitId, int32_t iSubId, bool bPlayer)
{
    m_iPickedUnit = iUnitId;
    m_iSubId = iSubId;
    m_iPlayerSide = bPlayer ? 1 : 0;
    m_iPickKind = IsInSkillRangeOf(iUnitId, bPlayer) ? PICK_ACCESS : PICK_OUT_OF_RANGE;
}

// Tries the rules in order of priority: follow, armed request, current target, then the unit's
// kind. Returning false passes the turn to the next entry in the list.
bool RvCursorPickTask::ClassifyForPlayer(const PickEntry& kEntry)
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvUnitStatus* pkOwn = pkPlayer->GetPlayerStatus();
    RvPlayerData* pkData = pkPlayer->GetPlayerData();
    if (!pkOwn)
        return false;
    const int32_t iOwnId = pkPlayer->GetPlayerUnitId();
    const int32_t iPartnerId = pkPlayer->GetPartnerUnitId();
    int32_t iUnit = kEntry.m_iUnitId;
    const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnit);
    if (!pkStatus)
        return false;
    // A kind 1 unit under this effect stands for its owner: everything below tests and stores the
    // owner's id, not the one that was hit. Without owner data the id is -1, and a failed status
    // lookup refuses the entry.
    if (pkStatus->m_kind == 1 && pkStatus->HasStatusEffect801()) {
        const RvUnitData* pkDevil = pkUnits->GetUnitData(iUnit);
        iUnit = pkDevil && pkDevil->m_devilInfo ? pkDevil->m_devilInfo->m_ownerId : -1;
        pkStatus = pkUnits->GetUnitStatus(iUnit);
        if (!pkStatus)
            return false;
    }
    // Reach is measured from the player, whereas the list is ordered from the camera, so a nearer
    // entry can fail and a later one pass.
    if (pkStatus->m_state == STATE_EVENT ||
        (pkUnits->GetUnitPosition(iUnit) - pkPlayer->GetPlayerPosition()).Length() > PICK_DISTANCE)
        return false;
    m_iPlayerSide = 1;
    if (iUnit != iOwnId && iUnit != iPartnerId) {
        // Ctrl or an armed follow wins over a pending request, and both skip the player's own unit
        // and partner.
        if (IsCtrlDown() || (pkData && pkData->m_followArmed)) {
            m_iPickedUnit = iUnit;
            m_iPickKind = PICK_FOLLOW;
            m_iSubId = kEntry.m_iSubId;
            return true;
        }
        if (pkStatus->m_kind == 0 && pkData && IsArmedRequest(pkData->m_pendingRequestKind)) {
            m_iPickedUnit = iUnit;
            m_iPickKind = PICK_ARMED_REQUEST;
            return true;
        }
    }
    // Comes before the switch on kind, so a kind 3 unit is picked for selection first and, once it
    // is the target, for access.
    if (iUnit == pkPlayer->GetPlayerTargetId() && pkOwn->m_state != STATE_EVENT && pkOwn->m_state != STATE_DOWN) {
        Access(iUnit, kEntry.m_iSubId, true);
        return true;
    }
    switch (pkStatus->m_kind) {
    case 2:
    case 4: {
        const RvUnitNpcInfo* pkNpc = pkUnits->GetUnitBlock40(iUnit);
        const RvUnitData* pkUnitData = pkUnits->GetUnitData(iUnit);
        const RvUnitPickContents* pkContents = pkUnitData ? pkUnitData->m_pickContents.Get() : nullptr;
        bool bAccess = true;
        switch (pkNpc ? pkNpc->m_npcType : 0) {
        case 5:
            bAccess = !(pkOwn->m_lootMode && pkStatus->m_lootMode) && !pkStatus->m_items.empty() &&
                      pkStatus->m_state == STATE_DOWN;
            break;
        case 6:
        case 7:
            bAccess = !pkStatus->m_items.empty();
            break;
        case 8:
        case 9:
            bAccess = pkNpc->m_flagA != 0;
            break;
        case 11:
            if (!pkContents || !pkContents->m_entries.count(static_cast<int8_t>(kEntry.m_iSubId)))
                return false;
            break;
        case 12: {
            if (!pkContents)
                return false;
            const auto kFound = pkContents->m_entries.find(static_cast<int8_t>(kEntry.m_iSubId));
            if (kFound == pkContents->m_entries.end())
                return false;
            const RvPickEntry& kPickEntry = kFound->second;
            // State 0 is open to access. State 3 depends on the value: below 0 passes, exactly 0
            // fails, and above 0 passes only with items, so 2.5 with an empty list is refused.
            bAccess = kPickEntry.m_state == 0 ||
                      (kPickEntry.m_state == 3 && (kPickEntry.m_contentsValue < 0.0f ||
                                                    (kPickEntry.m_contentsValue > 0.0f && !kPickEntry.m_items.empty())));
            break;
        }
        default:
            break;
        }
        if (!bAccess || pkOwn->m_state == STATE_DOWN)
            return false;
        m_iPickedUnit = iUnit;
        m_iPickKind = PICK_ACCESS;
        m_iSubId = kEntry.m_iSubId;
        return true;
    }
    case 3:
        if (pkOwn->HasStatusEffect801() || pkStatus->m_state == STATE_DOWN)
            return false;
        m_iPickedUnit = iUnit;
        m_iPickKind = PICK_SELECT;
        return true;
    case 0:
    case 1: {
        if (!pkStatus->HasStatusEffect801() && PreparedSkillApplies(iUnit, *pkStatus, true)) {
            Access(iUnit, -1, true);
            return true;
        }
        if (pkStatus->m_kind != 0 || iUnit == iOwnId)
            return false;
        RvChatWindowOps* pkChat = chat_support::WindowOps<RvChatWindowOps>(CHAT_WINDOW);
        // HandleClicks keeps the deadline half a second ahead while the chat input has focus, so
        // the pick outlasts the moment the focus is lost.
        if (pkChat && pkChat->GetSelectedTab() == WHISPER_TAB && m_fWhisperTime > GetTaskTime()) {
            m_iPickedUnit = iUnit;
            m_iPickKind = PICK_WHISPER;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// Decides whether the side's prepared skill may be used on this unit. It needs action state 2 or 3
// and a skill aimed at characters; the skill's rule then settles the rest.
bool RvCursorPickTask::PreparedSkillApplies(int32_t iUnitId, const RvUnitStatus& kUnit, bool bPlayer) const
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    const RvUnitStatus* pkActor = bPlayer ? pkPlayer->GetPlayerStatus() : pkPlayer->GetPartnerStatusBlock();
    if (!pkActor || (pkActor->m_actionState != 2 && pkActor->m_actionState != 3))
        return false;
    const RvSkillDataRecord* pkSkill = FindSidePreparedSkill(*pkPlayer, bPlayer ? 1 : 0);
    if (!pkSkill || RvRecordValue<int8_t>(*pkSkill, RvSkillField::TARGET_TYPE) != SKILL_ON_CHARACTER)
        return false;
    const int32_t iPartnerId = pkPlayer->GetPartnerUnitId();
    const RvPlayerData* pkData = pkPlayer->GetPlayerData();
    const bool bInParty = pkData && pkData->m_party.count(iUnitId) != 0;
    // The player's skill always applies to the own character; rule 0 gives the partner's to itself.
    if (bPlayer && iUnitId == pkPlayer->GetPlayerUnitId())
        return true;
    // Rule 2 needs a target in STATE_DOWN, 3 the partner, 4 a party member. Rules 9 and 10 serve
    // the player's skill only: 9 takes anyone but the partner, 10 a party member of kind 0. For
    // the own character the player's skill has already passed, even under rule 3.
    switch (RvRecordValue<uint8_t>(*pkSkill, RvSkillField::TARGET_RULE)) {
    case 0:
        return !bPlayer && iUnitId == iPartnerId;
    case 1:
        return true;
    case 2:
        return kUnit.m_state == STATE_DOWN;
    case 3:
        return iUnitId == iPartnerId;
    case 4:
        return bInParty;
    case 9:
        return bPlayer && iUnitId != iPartnerId;
    case 10:
        return bPlayer && bInParty && kUnit.m_kind == 0;
    default:
        return false;
    }
}

// The partner's rules are narrower: no sub spots, NPC access, follow, request or whisper. Owners
// are not substituted either, so a kind 1 unit under the 801 effect is refused unless it is
// already the target.
bool RvCursorPickTask::ClassifyForPartner(const PickEntry& kEntry)
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvUnitStatus* pkPartner = pkPlayer->GetPartnerStatusBlock();
    const int32_t iUnit = kEntry.m_iUnitId;
    const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnit);
    if (!pkPartner || kEntry.m_iSubId != -1 || !pkStatus || pkStatus->m_state == STATE_EVENT ||
        (pkUnits->GetUnitPosition(iUnit) - pkPlayer->GetPartnerPosition()).Length() > PICK_DISTANCE)
        return false;
    if (iUnit == pkPlayer->GetPartnerTargetId(false) && pkPartner->m_state != STATE_EVENT &&
        pkPartner->m_state != STATE_DOWN) {
        Access(iUnit, -1, false);
        return true;
    }
    if ((pkStatus->m_kind == 0 || pkStatus->m_kind == 1) && !pkStatus->HasStatusEffect801() &&
        PreparedSkillApplies(iUnit, *pkStatus, false)) {
        Access(iUnit, -1, false);
        return true;
    }
    if (pkStatus->m_kind == 3 && pkStatus->m_state != STATE_DOWN) {
        m_iPickedUnit = iUnit;
        m_iPickKind = PICK_SELECT;
        // Select does not go through Access, so the side must be set here or a click would use the
        // one left by an earlier pick.
        m_iPlayerSide = 0;
        return true;
    }
    return false;
}

// Falls back to the controlled side's target when nothing usable is under the mouse; Shift is not
// considered. A left click on empty ground then accesses that target instead of reaching
// ClearNonEnemyTarget.
void RvCursorPickTask::UseTargetInReach()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    if (!pkPlayer || m_iPickKind != PICK_NONE)
        return;
    const bool bPlayer = pkPlayer->IsPlayerControlled();
    const int32_t iTarget = bPlayer ? pkPlayer->GetPlayerTargetInReach() : pkPlayer->GetPartnerTargetInReach();
    if (iTarget > 0) {
        m_iPickedUnit = iTarget;
        m_iPickKind = PICK_ACCESS;
        m_iPlayerSide = bPlayer ? 1 : 0;
    }
}

bool RvCursorPickTask::IsInSkillRangeOf(int32_t iUnitId, bool bPlayer) const
{
    const RvSelectTargetTask* pkSelect = RvFindTask<RvSelectTargetTask>(RvSelectTargetTask::TYPE_ID);
    return !pkSelect || pkSelect->IsTargetInSkillRange(iUnitId, bPlayer ? 1 : 0);
}

void RvCursorPickTask::ShowCursor(int iImage)
{
    m_iCursorImage = iImage;
    if (RvUI_CursorManager* pkCursor = CursorControl())
        pkCursor->SetCursor(iImage);
}

void RvCursorPickTask::UpdateCursor()
{
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkUnits)
        return;
    if (OverWindow()) {
        ShowCursor(0);
        return;
    }
    // Some NPC cases below choose no image and keep the current one, for example a type 5 unit
    // without items.
    int iImage = m_iCursorImage;
    switch (m_iPickKind) {
    case PICK_SELECT:
    case PICK_ARMED_REQUEST:
        iImage = 11;
        break;
    case PICK_FOLLOW:
        iImage = 8;
        break;
    case PICK_WHISPER:
        iImage = 7;
        break;
    case PICK_OUT_OF_RANGE:
        iImage = 12;
        break;
    case PICK_ACCESS: {
        const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(m_iPickedUnit);
        const uint8_t ucKind = pkStatus ? pkStatus->m_kind : 0;
        if (ucKind == 0 || ucKind == 1 || ucKind == 3) {
            iImage = 8;
        } else if (ucKind == 2 || ucKind == 4) {
            const RvUnitNpcInfo* pkNpc = pkUnits->GetUnitBlock40(m_iPickedUnit);
            const int iType = pkNpc ? pkNpc->m_npcType : 0;
            if (iType >= 5 && iType <= 7) {
                if (!pkStatus->m_items.empty())
                    iImage = 10;
            } else if (iType == 8 || iType == 9) {
                if (pkNpc->m_flagA != 0)
                    iImage = 10;
            } else if ((iType >= 1 && iType <= 4) || (iType >= 10 && iType <= 12)) {
                iImage = 9;
            }
        } else {
            iImage = 0;
        }
        break;
    }
    default:
        iImage = 0;
        break;
    }
    ShowCursor(iImage);
    // Covers the whole list, not just the chosen unit, so entries refused by Classify show their
    // damage state as well. Kind 3 units in STATE_DOWN are left out.
    for (const auto& kPick : m_kPicks) {
        const RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(kPick.second.m_iUnitId);
        if (pkStatus && (pkStatus->m_kind < 2 || (pkStatus->m_kind == 3 && pkStatus->m_state != STATE_DOWN)))
            pkUnits->ShowDamageState(kPick.second.m_iUnitId, true);
    }
}

void RvCursorPickTask::HandleClicks()
{
    RvTaskManager* pkManager = GetManager();
    if (!pkManager)
        return;
    const bool bOverField = !OverWindow() && !IsUiControlActive();
    // Remembers a press held over a window or an active control, so that dragging out and
    // releasing over the field does not act there.
    if (IsMouseButtonDown(PICK_LEFT_BUTTON) && !bOverField)
        m_ucPressedOverUi = 1;
    // Renewed on each update without the left button held; pressing it freezes the deadline,
    // leaving half a second for the click.
    if (!IsMouseButtonDown(PICK_LEFT_BUTTON) && RvUI_InterfaceManager::IsChatInputFocused())
        m_fWhisperTime = GetTaskTime() + 0.5f;
    const int32_t iSide = m_iPlayerSide ? 1 : 2;
    if (IsMouseButtonClicked(PICK_LEFT_BUTTON)) {
        const bool bPressedOverUi = m_ucPressedOverUi != 0;
        m_ucPressedOverUi = 0;
        if (!bOverField || bPressedOverUi)
            return;
        switch (m_iPickKind) {
        case PICK_SELECT:
            pkManager->PostMessageToType(new RvTaskMessage71(m_iPickedUnit, iSide), RvSelectTargetTask::TYPE_ID);
            break;
        case PICK_ACCESS:
            pkManager->PostMessageToType(new RvTaskMessage72(m_iPickedUnit, iSide, -1, m_iSubId), TARGET_ACCESS);
            break;
        case PICK_ARMED_REQUEST:
            SendArmedRequest();
            break;
        case PICK_FOLLOW:
            pkManager->PostMessageToType(new RvTaskMessage58(m_iPickedUnit, 100.0f, m_iSubId),
                                         RV_TASK_TYPE_GAME_PROC_MANAGER);
            RvCoomon::ToggleFollowTarget(true);
            break;
        case PICK_WHISPER:
            pkManager->PostMessageToType(new RvTaskMessage72(m_iPickedUnit, 1, 10, -1), TARGET_ACCESS);
            break;
        case PICK_OUT_OF_RANGE:
            pkManager->PostMessageToType(new RvTaskMessage72(m_iPickedUnit, iSide, -1, -1), TARGET_ACCESS);
            break;
        default:
            ClearNonEnemyTarget();
            break;
        }
    } else if (IsMouseButtonClicked(PICK_RIGHT_BUTTON)) {
        // Uses the nearest entry rather than the classified pick, so units refused by Classify
        // also respond. If the last pick found nothing (-1) and this one finds 7, the click is
        // ignored until another pick confirms 7.
        if (m_kPicks.empty() || m_kPicks.begin()->second.m_iUnitId != m_iPreviousNearest)
            return;
        int32_t iUnit = m_iPreviousNearest;
        RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
        const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnit) : nullptr;
        if (pkStatus && pkStatus->m_kind == 1 && pkStatus->HasStatusEffect801()) {
            const RvUnitData* pkDevil = pkUnits->GetUnitData(iUnit);
            iUnit = pkDevil && pkDevil->m_devilInfo ? pkDevil->m_devilInfo->m_ownerId : iUnit;
        }
        pkManager->PostMessage(new RvTaskMessage(RV_PROC_REQUEST_CODE, CONTEXT_INTERFACE, iUnit));
    }
    if (IsMouseButtonReleased(PICK_LEFT_BUTTON))
        m_ucPressedOverUi = 0;
}

// Reads the pending kind again at click time, because the pick may be older: if it has changed
// since, the new kind decides, and an unlisted one sends nothing.
void RvCursorPickTask::SendArmedRequest()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    const RvPlayerData* pkData = pkPlayer ? pkPlayer->GetPlayerData() : nullptr;
    const RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(m_iPickedUnit) : nullptr;
    if (!pkData || !pkStatus)
        return;
    switch (pkData->m_pendingRequestKind) {
    case 1:
        RvCoomon::SendNamedRequest336(m_iPickedUnit, pkStatus->m_name);
        break;
    case 4:
        RvCoomon::SendUnitRequest379(m_iPickedUnit, pkStatus->m_name);
        break;
    case 8:
        RvCoomon::SendNamedRequest347(m_iPickedUnit, pkStatus->m_name);
        break;
    case 14:
        RvCoomon::SendNamedRequest476(m_iPickedUnit, pkStatus->m_name);
        break;
    default:
        break;
    }
}

// Drops the controlled side's target unless it is of kind 3 or the side is in an action state
// other than 0 and 5. A target whose status can no longer be found is dropped too.
void RvCursorPickTask::ClearNonEnemyTarget()
{
    RvPlayerInfo* pkPlayer = RvFindTask<RvPlayerInfo>(RvPlayerInfo::TYPE_ID);
    RvUnitInfo* pkUnits = RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
    if (!pkPlayer || !pkUnits)
        return;
    const bool bPlayer = pkPlayer->IsPlayerControlled();
    const int32_t iTarget = bPlayer ? pkPlayer->GetPlayerTargetId() : pkPlayer->GetPartnerTargetId(false);
    const RvUnitStatus* pkSide = bPlayer ? pkPlayer->GetPlayerStatus() : pkPlayer->GetPartnerStatusBlock();
    if (iTarget <= 0 || !pkSide || (pkSide->m_actionState != 0 && pkSide->m_actionState != 5))
        return;
    const RvUnitStatus* pkTarget = pkUnits->GetUnitStatus(iTarget);
    if (pkTarget && pkTarget->m_kind == 3)
        return;
    GetManager()->PostMessageToType(new RvTaskMessage71(-1, 0), RvSelectTargetTask::TYPE_ID);
}

namespace {

RvTask* CreateCursorPickTask(const RvTaskMessage*)
{
    return new RvCursorPickTask;
}

} // namespace

// Must run before the factory is asked for this task type.
void RegisterCursorPickTask()
{
    RvTaskFactory::Register(RvCursorPickTask::TYPE_ID, &CreateCursorPickTask);
}
