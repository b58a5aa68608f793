// Showing units, taking them out of the field and removing them, the bodies and drop objects
// that replace dying devils, the death effects of dead characters and revival.

#include "client/game/RvUnitInfoUpdateTask.h"

#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessage.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/app/TestDataPath.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/game/records/RvUnitUpdateMessages.h"
#include "engine/system/NiLog.h"

#include <cstdio>
#include <string>

namespace {

constexpr int LOG_UNIT_LIFE = 12;
// The group numbers are handed to PlayEffect and AttachUnitEffect: 501 goes with the effects of a
// leaving devil, 500 with appearing, 508 with revival.
constexpr int32_t LEAVE_EFFECT_GROUP = 501;
constexpr int32_t APPEAR_EFFECT_GROUP = 500;
constexpr int32_t REVIVE_EFFECT_GROUP = 508;
constexpr int32_t EFFECT_USER_VALUE = 3;

// The unit task is looked up afresh on every call and may be missing, so the methods below test
// the result before they use it.
RvUnitInfo* UnitManager()
{
    return RvFindTask<RvUnitInfo>(RvUnitInfo::TYPE_ID);
}

std::string LifeEffectPath(const char* pcName)
{
    // "G028_07_P00_01H" becomes effect/eff/G028_07_P00_01H.eff before the data path is built. The
    // string is returned by value, so a c_str() taken inside a call's argument list lasts until
    // that call has ended.
    return MakeTestDataPath((std::string("effect/eff/") + pcName + ".eff").c_str());
}

// "G0nn_07_P00_01H" for the devil type (1-12) counted from the first number; empty otherwise.
std::string DevilTypeEffect(uint8_t ucType, int iFirst)
{
    // The empty name tells both callers to stop, since no effect belongs to a type outside 1-12.
    if (ucType < 1 || ucType > 12)
        return std::string();
    char acName[32];
    // Type 1 gives G014 when counted from 14 and G002 when counted from 2; type 12 gives G025 and
    // G013. The leaving and appearing sets therefore do not overlap.
    std::snprintf(acName, sizeof(acName), "G%03d_07_P00_01H", iFirst + ucType - 1);
    return acName;
}

NiPoint3 RaisedPosition(const RvUnitInfo& kUnits, int32_t iUnitId)
{
    NiPoint3 kAt = kUnits.GetUnitPosition(iUnitId);
    // Effects placed in the field, rather than attached to the unit, start 15 units above its
    // position.
    kAt.z += 15.0f;
    return kAt;
}

// A failed depop ends up in the log at most: nothing is returned, so callers carry on as if it had
// worked. A failure without text passes silently.
void DepopLogged(RvUnitInfo& kUnits, int32_t iUnitId, uint8_t ucPopState, float fDelay)
{
    RvDepopFailure kFailure;
    if (!kUnits.Depop(iUnitId, ucPopState, fDelay, &kFailure) && kFailure.m_acText[0])
        NiLogMessage(LOG_UNIT_LIFE, "%s\n", kFailure.m_acText);
}

int32_t OwnPlayerId()
{
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    // The -1 stands for "no player" and can equal an owner id of -1, so a caller that compares ids
    // has to rule that value out itself.
    return pkPlayer ? pkPlayer->GetPlayerUnitId() : -1;
}

} // namespace

// True means the code belongs to this group, even if nothing was done because a cast failed or the
// zone is loading. False leaves the message unhandled.
bool UnitInfoUpdateTask::HandleLife(RvUnitInfo& kUnits, RvTaskMessage& kMessage)
{
    const int32_t iUnitId = kMessage.GetParam1();
    switch (kMessage.GetCode()) {
    case RvTaskMessage39::CODE:
        if (const RvTaskMessage39* pkRefresh = dynamic_cast<const RvTaskMessage39*>(&kMessage))
            RefreshUnitState(pkRefresh->GetUnitId());
        return true;
    // These codes share one path because OnReplaceTimer works out for itself whether the id is a
    // replacing unit, a unit being replaced, or neither.
    case RV_TMES_SKILL_PLAY_TARGET_DONE:
    case 134:
    case 135:
    case BODY_SHOW_CODE:
        OnReplaceTimer(iUnitId);
        return true;
    case RV_TMES_UNIT_REMOVED:
        RemoveUnitNow(iUnitId);
        // Without this the timer would live on, and ProcessAppearTimers would later depop and
        // remove whatever unit then has this id.
        SetAppearTimer(iUnitId, false);
        return true;
    case RV_TMES_UNIT_REMOVED_SECOND_FORM:
        // This code puts the unit into the field, with no fade. Dropping the timer afterwards lets
        // the unit stay there.
        RequestShowUnit(iUnitId, 0.0f);
        SetAppearTimer(iUnitId, false);
        return true;
    case RV_TMES_UNIT_DEPOP:
        DepopUnit(iUnitId, kMessage.GetParam2());
        SetAppearTimer(iUnitId, false);
        return true;
    case RV_TMES_UNIT_REMOVED_WITH_VALUE:
        // While the zone loads the message is dropped outright; unlike RequestShowUnit, nothing is
        // queued for later.
        if (m_zoneLoading)
            return true;
        RequestShowUnit(iUnitId, 1.0f);
        PlayAppearEffect(iUnitId, kMessage.GetParam2());
        // The unit is shown on trial: if no later message drops this timer, as the three cases
        // above do, ProcessAppearTimers first takes the unit out of the field and then removes it.
        SetAppearTimer(iUnitId, true);
        return true;
    case RvTaskMessage249::CODE:
        ChangeUnitState(kMessage);
        return true;
    default:
        break;
    }
    (void)kUnits;
    return false;
}

// Together with OnReplaceTimer this forms a meeting point. A replacement needs both a show request
// and a timer, in either order: the first to arrive sets its flag in the record and returns, the
// second completes the record.
void UnitInfoUpdateTask::ShowUnit(int32_t iUnitId, float fFade)
{
    // The step number marks progress: 1700 on entry, 1701 once the status is found, 1799 at the
    // end, with nested calls writing their own in between. After an early return the last number
    // reached stays.
    SetStep(1700);
    auto kRecord = m_replacements.find(iUnitId);
    if (kRecord != m_replacements.end()) {
        if (!kRecord->second.m_timerDone) {
            kRecord->second.m_showRequested = 1;
            return;
        }
        // The show arrives second: the record completes now, then the unit is shown.
        const Replacement kDone = kRecord->second;
        // The erase destroys the map's record, so the work goes on with the copy. Erasing first
        // also means the completion cannot meet the same record again.
        m_replacements.erase(kRecord);
        CompleteReplacement(kDone);
    }
    RvUnitInfo* pkUnits = UnitManager();
    // The status is fetched after the completion, because reasons 2, 8 and 14 remove this very
    // unit there and an earlier pointer could be stale.
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    SetStep(1701);
    pkUnits->ShowInField(iUnitId, fFade);
    // State 6 is the dead state here: the unit gets action 157 unless it already has 256, and
    // kinds 0 and 1 also get the death effect. Status effect 105 is looked at just for units in
    // other states.
    if (pkStatus->m_state == 6) {
        if (pkUnits->GetUnitAction(iUnitId) != 256)
            pkUnits->SetUnitAction(iUnitId, 157);
        if (pkStatus->m_kind == 0 || pkStatus->m_kind == 1)
            HoldCorpse(iUnitId);
    } else if (pkStatus->m_statusEffects.count(105)) {
        pkUnits->SetUnitAction(iUnitId, 11);
    }
    CheckRideOnShow(iUnitId);
    if (!pkStatus->m_statusEffects.empty())
        ShowStatusEffects(iUnitId);
    SetStep(1799);
}

void UnitInfoUpdateTask::RequestShowUnit(int32_t iUnitId, float fFade)
{
    SetStep(1600);
    // A queued show keeps the id alone, so the fade given here is lost. Nothing checks whether the
    // id is already waiting.
    if (m_zoneLoading)
        m_pendingShows.push_back(iUnitId);
    else
        ShowUnit(iUnitId, fFade);
    SetStep(1699);
}

void UnitInfoUpdateTask::RemoveUnitNow(int32_t iUnitId)
{
    SetStep(1500);
    if (RvUnitInfo* pkUnits = UnitManager()) {
        SetStep(1501);
        pkUnits->RemoveUnit(iUnitId);
    }
    SetStep(1599);
}

// The reason picks the pop state and the delay. Reason 9 gives state 1 after 1.0, reason 4 gives
// state 3 at once, and a reason not listed, such as 3, gives state 1 at once.
void UnitInfoUpdateTask::DepopUnit(int32_t iUnitId, int32_t iReason)
{
    SetStep(1800);
    RvUnitInfo* pkUnits = UnitManager();
    if (!pkUnits)
        return;
    switch (iReason) {
    case 2:
    case 7:
    case 15:
        // The depop itself happens inside this call, and that method gives up without it when the
        // unit has no devil info or model data.
        DepopDevilWithEffect(iUnitId, iReason);
        break;
    case 4:
    case 5:
    case 6:
        DepopLogged(*pkUnits, iUnitId, 3, 0.0f);
        break;
    case 8:
    case 14: {
        Replacement kRecord;
        kRecord.m_unitId = iUnitId;
        // The show counts as already requested, so the next OnReplaceTimer for this unit completes
        // the record and removes the unit. A record already held for the unit is overwritten.
        kRecord.m_showRequested = 1;
        kRecord.m_reason = iReason;
        m_replacements[iUnitId] = kRecord;
        DepopLogged(*pkUnits, iUnitId, 3, 0.0f);
        break;
    }
    case 9:
    case 10:
    case 11:
    case 12:
    case 16:
        DepopLogged(*pkUnits, iUnitId, 1, 1.0f);
        break;
    default:
        DepopLogged(*pkUnits, iUnitId, 1, 0.0f);
        break;
    }
    SetStep(1899);
}

// DepopUnit calls this at once for reasons 2, 7 and 15; CompleteReplacement calls it when a
// replacement is finished and removes the unit straight after. A reason without a case, such as
// 14, does nothing here.
void UnitInfoUpdateTask::DepopDevilWithEffect(int32_t iUnitId, int32_t iReason)
{
    SetStep(2000);
    RvUnitInfo* pkUnits = UnitManager();
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    const RvEventPlayAccess* pkEvents =
        pkManager ? dynamic_cast<const RvEventPlayAccess*>(pkManager->FindTask(RvEventPlayAccess::TYPE_ID)) : nullptr;
    const RvUnitData* pkData = pkUnits ? pkUnits->GetUnitData(iUnitId) : nullptr;
    if (!pkData || !pkData->m_devilInfo || !pkData->m_modelData || !pkField || !pkEvents)
        return;
    // While an event plays, effects and sounds are left out, but the depop still takes place.
    const bool bEvent = pkEvents->IsPlaying();
    const float fScale = RvMotionInfo::GetModelScale(pkData->m_modelData);
    // Position and scale are read while the unit is still in the field, before the depop below.
    const NiPoint3 kAt = RaisedPosition(*pkUnits, iUnitId);
    switch (iReason) {
    case 2: {
        const std::string kName = DevilTypeEffect(pkData->m_devilInfo->m_devilType, 14);
        // A type outside 1-12 ends the method here, before the depop. Type 3 gives G016_07_P00_01H
        // and goes on.
        if (kName.empty())
            return;
        // A unit that is already nearly invisible, with an alpha of 0.9 or less, leaves without
        // effect or sound. The other reasons do not test this.
        if (!bEvent && pkUnits->GetUnitAlpha(iUnitId) > 0.9f) {
            pkField->PlayEffect(LEAVE_EFFECT_GROUP, LifeEffectPath(kName.c_str()).c_str(), kAt, false, fScale, 0.0f,
                                EFFECT_USER_VALUE, 1);
            pkUnits->PlayUnitSound(iUnitId, 2028, 0, true, true);
        }
        DepopLogged(*pkUnits, iUnitId, 2, 1.0f);
        break;
    }
    // No effect goes with these reasons. CompleteReplacement passes 6 for the unit that was
    // replaced.
    case 5:
    case 6:
        DepopLogged(*pkUnits, iUnitId, 2, 1.0f);
        break;
    case 7:
        if (!bEvent) {
            pkField->PlayEffect(LEAVE_EFFECT_GROUP, LifeEffectPath("G028_07_P00_01H").c_str(), kAt, false, fScale, 0.0f,
                                EFFECT_USER_VALUE, 1);
            pkUnits->PlayUnitSound(iUnitId, 2028, 0, true, true);
        }
        DepopLogged(*pkUnits, iUnitId, 2, 1.5f);
        break;
    case 8:
        // This effect hangs on the unit's own "h_e_center" node instead of being placed at a fixed
        // point, and no sound goes with it.
        if (!bEvent)
            pkUnits->AttachUnitEffect(iUnitId, LEAVE_EFFECT_GROUP, LifeEffectPath("G030_07_P02_01H").c_str(),
                                      "h_e_center", fScale, 0.0f, EFFECT_USER_VALUE);
        DepopLogged(*pkUnits, iUnitId, 2, 1.5f);
        break;
    case 15:
        if (!bEvent) {
            pkField->PlayEffect(LEAVE_EFFECT_GROUP, LifeEffectPath("N470_05_P00_01H").c_str(), kAt, false, fScale, 0.0f,
                                EFFECT_USER_VALUE, 1);
            pkUnits->PlayUnitSound(iUnitId, 95405, 0, true, true);
        }
        DepopLogged(*pkUnits, iUnitId, 2, 1.5f);
        break;
    default:
        break;
    }
    SetStep(2099);
}

// Reasons 2 and 3 have an effect; with another reason the call does nothing beyond its lookups.
void UnitInfoUpdateTask::PlayAppearEffect(int32_t iUnitId, int32_t iReason)
{
    SetStep(1900);
    RvUnitInfo* pkUnits = UnitManager();
    RvFieldInfoTask* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    const RvUnitData* pkData = pkUnits ? pkUnits->GetUnitData(iUnitId) : nullptr;
    if (!pkData || !pkField)
        return;
    const float fScale = RvMotionInfo::GetModelScale(pkData->m_modelData);
    const NiPoint3 kAt = RaisedPosition(*pkUnits, iUnitId);
    if (iReason == 2) {
        if (!pkData->m_devilInfo || !pkData->m_modelData)
            return;
        // Counting from 2 gives the appearing set: type 1 is G002, type 12 is G013.
        const std::string kName = DevilTypeEffect(pkData->m_devilInfo->m_devilType, 2);
        if (kName.empty())
            return;
        if (!IsEventPlaying() && pkUnits->GetUnitAlpha(iUnitId) > 0.9f) {
            pkField->PlayEffect(APPEAR_EFFECT_GROUP, LifeEffectPath(kName.c_str()).c_str(), kAt, false, fScale, 0.0f,
                                EFFECT_USER_VALUE, 1);
            pkUnits->PlayUnitSound(iUnitId, 2022, 0, true, true);
        }
        const RvUnitStatus* pkStatus = pkData->m_status;
        // The messages concern the player's own devil. The test against -1 keeps a devil with
        // owner id -1 from matching when no player is found. An event does not hold these messages
        // back, unlike the effect above.
        if (pkStatus && pkData->m_devilInfo->m_ownerId == OwnPlayerId() && pkData->m_devilInfo->m_ownerId != -1) {
            // At most one message is put out: 194 wins over 364, and 364 over 365.
            if (pkStatus->m_statusEffects.count(194))
                RvCoomon::OutputSystemMessage(1200, nullptr, nullptr, 0);
            else if (pkStatus->m_statusEffects.count(364))
                RvCoomon::OutputSystemMessage(1201, nullptr, nullptr, 0);
            else if (pkStatus->m_statusEffects.count(365))
                RvCoomon::OutputSystemMessage(1202, nullptr, nullptr, 0);
        }
    } else if (iReason == 3) {
        // Reason 3 uses one fixed effect, so it needs neither devil info nor a type, and it does
        // not look at the alpha. During an event nothing is played.
        if (!pkData->m_modelData || IsEventPlaying())
            return;
        pkField->PlayEffect(APPEAR_EFFECT_GROUP, LifeEffectPath("G027_07_P00_01H").c_str(), kAt, false, fScale, 0.0f,
                            EFFECT_USER_VALUE, 1);
        pkUnits->PlayUnitSound(iUnitId, 2022, 0, true, true);
    }
    SetStep(1999);
}

void UnitInfoUpdateTask::SetAppearTimer(int32_t iUnitId, bool bStart)
{
    if (bStart) {
        AppearTimer kTimer;
        kTimer.m_unitId = iUnitId;
        kTimer.m_startTime = GetTaskTime();
        // Starting again for the same id replaces the whole entry, so the time counts from now.
        // Stopping a timer that does not exist changes nothing.
        m_appearTimers[iUnitId] = kTimer;
    } else {
        m_appearTimers.erase(iUnitId);
    }
}

void UnitInfoUpdateTask::ProcessAppearTimers()
{
    const float fNow = GetTaskTime();
    // The list is walked at most once a second, so the two limits below are met up to about a
    // second late, or more if this method is called less often.
    if (m_nextTimerCheck > fNow)
        return;
    m_nextTimerCheck = fNow + 1.0f;
    RvUnitInfo* pkUnits = UnitManager();
    if (!pkUnits)
        return;
    for (auto kTimer = m_appearTimers.begin(); kTimer != m_appearTimers.end();) {
        AppearTimer& kEntry = kTimer->second;
        // An entry runs through two stages: first the unit leaves the field and the flag is set,
        // then a later pass removes it. Both ages count from the start time, not from the depop,
        // and the else keeps both stages from happening in one pass.
        if (!kEntry.m_depopped && fNow - kEntry.m_startTime > APPEAR_DEPOP_SECONDS) {
            // These are the step numbers of DepopUnit, and 1500 to 1599 below those of
            // RemoveUnitNow, because the work is done here without calling them.
            SetStep(1800);
            SetStep(1813);
            DepopLogged(*pkUnits, kEntry.m_unitId, 1, 0.0f);
            kEntry.m_depopped = 1;
            SetStep(1899);
        } else if (kEntry.m_depopped && fNow - kEntry.m_startTime > APPEAR_REMOVE_SECONDS) {
            SetStep(1500);
            SetStep(1501);
            pkUnits->RemoveUnit(kEntry.m_unitId);
            SetStep(1599);
            // The erase already yields the next entry, so the continue must skip the increment;
            // otherwise one entry would be passed over or the end overrun.
            kTimer = m_appearTimers.erase(kTimer);
            continue;
        }
        ++kTimer;
    }
}

// The id is tried as a replacing unit first, then as a unit being replaced, and last as an
// ordinary unit whose kind may need changing.
void UnitInfoUpdateTask::OnReplaceTimer(int32_t iUnitId)
{
    SetStep(6300);
    RvUnitInfo* pkUnits = UnitManager();
    if (!pkUnits)
        return;
    auto kRecord = m_replacements.find(iUnitId);
    if (kRecord != m_replacements.end()) {
        if (!kRecord->second.m_showRequested) {
            // The timer came first, so it just leaves its mark, and the later ShowUnit completes
            // the record.
            kRecord->second.m_timerDone = 1;
            return;
        }
        const Replacement kDone = kRecord->second;
        m_replacements.erase(kRecord);
        SetStep(6301);
        CompleteReplacement(kDone);
        // For reasons 5 and 6 the completion removed the other unit, and this one takes its place.
        // Its earlier show request returned without showing it, so that is made up for now; the
        // record is gone, so ShowUnit goes straight through.
        if (kDone.m_reason == 5 || kDone.m_reason == 6)
            ShowUnit(iUnitId, 0.0f);
        SetStep(6399);
        return;
    }
    auto kSource = m_sourceMap.find(iUnitId);
    if (kSource != m_sourceMap.end()) {
        const int32_t iReplacing = kSource->second;
        // The entry is erased before the method calls itself, so even a chain or ring of entries
        // comes to an end. If unit 40 is mapped to 52, a timer for 40 is handled as one for 52.
        m_sourceMap.erase(kSource);
        OnReplaceTimer(iReplacing);
        return;
    }
    if (RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId)) {
        // With no replacement to finish, the timer turns kind 3 into kind 2, the same kind that
        // reason 4 sets below.
        if (pkStatus->m_kind == 3)
            pkStatus->m_kind = 2;
    }
    SetStep(6399);
}

// Both callers erase the record beforehand and pass a copy, once the show and the timer have both
// arrived.
void UnitInfoUpdateTask::CompleteReplacement(const Replacement& kDone)
{
    RvUnitInfo* pkUnits = UnitManager();
    if (!pkUnits)
        return;
    const int32_t iUnitId = kDone.m_unitId;
    auto kSource = m_sourceMap.find(kDone.m_sourceId);
    // The link is cut just when it still points at this unit, so a newer replacement of the same
    // source keeps its own. A source id of 0 means there is none.
    if (kDone.m_sourceId != 0 && kSource != m_sourceMap.end() && kSource->second == iUnitId)
        m_sourceMap.erase(kSource);
    switch (kDone.m_reason) {
    case 2:
        // The effect comes before the removal because it needs the unit's data and position.
        DepopDevilWithEffect(iUnitId, 2);
        RemoveUnitNow(iUnitId);
        break;
    case 4: {
        RvUnitData* pkData = pkUnits->GetUnitData(iUnitId);
        // Here the unit is not removed but turned in place into kind 2 with NPC type 5. If one of
        // the blocks is missing, it stays as it was.
        if (pkData && pkData->m_status && pkData->m_npcInfo) {
            pkData->m_status->m_kind = 2;
            pkData->m_npcInfo->m_npcType = 5;
            pkUnits->RefreshUnit(iUnitId);
        }
        break;
    }
    case 5:
    case 6:
        // The replaced unit goes here, not the one the record is filed under. Both reasons pass 6,
        // which plays no effect.
        DepopDevilWithEffect(kDone.m_sourceId, 6);
        RemoveUnitNow(kDone.m_sourceId);
        break;
    case 8:
    case 14:
        DepopDevilWithEffect(iUnitId, kDone.m_reason);
        RemoveUnitNow(iUnitId);
        break;
    default:
        break;
    }
}

// m_corpses holds the units still waiting for their death effect. If it cannot start now, the id
// stays there and ProcessCorpses tries again.
void UnitInfoUpdateTask::HoldCorpse(int32_t iUnitId)
{
    SetStep(6500);
    RvUnitInfo* pkUnits = UnitManager();
    if (m_zoneLoading || !pkUnits) {
        m_corpses.insert(iUnitId);
        return;
    }
    if (pkUnits->PlayDeathEffect(iUnitId))
        m_corpses.erase(iUnitId);
    else
        m_corpses.insert(iUnitId);
    SetStep(6599);
}

void UnitInfoUpdateTask::ReleaseCorpse(int32_t iUnitId)
{
    SetStep(6600);
    if (RvUnitInfo* pkUnits = UnitManager())
        pkUnits->StopDeathEffect(iUnitId);
    // The id must leave the waiting set as well, or ProcessCorpses could start the death effect on
    // a unit that has been revived.
    m_corpses.erase(iUnitId);
    SetStep(6699);
}

void UnitInfoUpdateTask::ProcessCorpses()
{
    const float fNow = GetTaskTime();
    if (m_nextCorpseCheck > fNow)
        return;
    SetStep(6700);
    // The next check is set before the loading test, so a pass made during loading also uses up
    // its second.
    m_nextCorpseCheck = fNow + 1.0f;
    RvUnitInfo* pkUnits = UnitManager();
    if (m_zoneLoading || !pkUnits)
        return;
    for (auto kCorpse = m_corpses.begin(); kCorpse != m_corpses.end();) {
        // A started effect takes the unit off the list; a failed one is tried again in a later
        // pass.
        if (pkUnits->PlayDeathEffect(*kCorpse))
            kCorpse = m_corpses.erase(kCorpse);
        else
            ++kCorpse;
    }
    SetStep(6799);
}

void UnitInfoUpdateTask::RefreshUnitState(int32_t iUnitId)
{
    SetStep(5800);
    RvUnitInfo* pkUnits = UnitManager();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    switch (pkStatus->m_kind) {
    case 0:
        if (pkStatus->m_state == 6)
            HoldCorpse(iUnitId);
        break;
    case 1:
        if (pkStatus->m_state == 6) {
            // Kind 1 differs from kind 0 in that the head info flag is raised before the death
            // effect is asked for.
            SetHeadInfoFlag(iUnitId, 1);
            HoldCorpse(iUnitId);
        }
        break;
    case 3:
        // The table is emptied first so that ShowStatusEffects works from no effects.
        // OnReplaceTimer then completes or marks a replacement, or turns kind 3 into 2.
        pkStatus->m_statusEffects.clear();
        ShowStatusEffects(iUnitId);
        OnReplaceTimer(iUnitId);
        break;
    default:
        break;
    }
    // This goes by id and not through pkStatus, because OnReplaceTimer may have removed the unit
    // by now.
    pkUnits->RefreshUnit(iUnitId);
    SetStep(5899);
}

void UnitInfoUpdateTask::SetHeadInfoFlag(int32_t iUnitId, uint8_t ucValue)
{
    SetStep(5900);
    RvUnitInfo* pkUnits = UnitManager();
    RvUnitStatus* pkStatus = pkUnits ? pkUnits->GetUnitStatus(iUnitId) : nullptr;
    if (!pkStatus)
        return;
    pkStatus->m_headInfoFlag = ucValue != 0;
    pkUnits->RefreshUnit(iUnitId);
    SetStep(5999);
}

void UnitInfoUpdateTask::SetVitals(const RvTaskMessage& kMessage, bool bExperienceOnly)
{
    SetStep(6100);
    const RvTaskMessage249* pkState = dynamic_cast<const RvTaskMessage249*>(&kMessage);
    RvUnitInfo* pkUnits = UnitManager();
    RvUnitStatus* pkStatus = pkState && pkUnits ? pkUnits->GetUnitStatus(pkState->GetUnitId()) : nullptr;
    // One test covers three failures: a message of another type, no unit task, and an unknown
    // unit.
    if (!pkStatus)
        return;
    pkStatus->m_exp = pkState->GetValue(3);
    if (!bExperienceOnly) {
        // Hit points and the value beside them are cut to 16 bits, so they have to stay within
        // 32767; experience is stored without a cast.
        pkStatus->m_hp = static_cast<int16_t>(pkState->GetValue(1));
        pkStatus->m_mp = static_cast<int16_t>(pkState->GetValue(2));
    }
    SetStep(6199);
}

void UnitInfoUpdateTask::Revive(int32_t iUnitId, int32_t iType)
{
    SetStep(6200);
    RvUnitInfo* pkUnits = UnitManager();
    if (!pkUnits)
        return;
    pkUnits->RefreshUnit(iUnitId);
    RvUnitStatus* pkStatus = pkUnits->GetUnitStatus(iUnitId);
    if (!pkStatus)
        return;
    // State 8 covers the time of the revival; the message posted at the end of the method closes
    // it, except for types 0 and 1.
    pkStatus->m_state = 8;
    switch (iType) {
    case 0:
    case 1:
        pkUnits->SetUnitAction(iUnitId, -1);
        // These types are done at once: the state goes straight to 0 and the return skips the
        // posted message.
        pkStatus->m_state = 0;
        return;
    case 2:
    case 3:
        pkUnits->SetUnitAction(iUnitId, 15);
        pkUnits->AttachUnitEffect(iUnitId, REVIVE_EFFECT_GROUP, LifeEffectPath("M072_05_P00_01H").c_str(),
                                  "h_e_feetskill", 1.0f, 0.0f, EFFECT_USER_VALUE);
        pkUnits->PlayUnitSound(iUnitId, 63105, 0, true, true);
        break;
    case 6:
        // A kind other than 0 gets action -1 after 0.8 seconds, ahead of the end of state 8 at
        // 1.3. Kind 0 starts action 15 now and ends state 8 at 2.0.
        if (pkStatus->m_kind != 0)
            PostToSelf(new RvTaskMessage(SET_ACTION_CODE, iUnitId, -1), 0.8f);
        else
            pkUnits->SetUnitAction(iUnitId, 15);
        break;
    default:
        pkUnits->SetUnitAction(iUnitId, -1);
        break;
    }
    PostToSelf(new RvTaskMessage(STATE_8_END_CODE, iUnitId, 0), pkStatus->m_kind != 0 ? 1.3f : 2.0f);
    SetStep(6299);
}

// The switch does the part that differs by type and notes two choices, the head info flag and
// whether to end the death effect, which are carried out together at the end.
void UnitInfoUpdateTask::ChangeUnitState(const RvTaskMessage& kMessage)
{
    SetStep(6001);
    const RvTaskMessage249* pkState = dynamic_cast<const RvTaskMessage249*>(&kMessage);
    if (!pkState)
        return;
    const int32_t iUnitId = pkState->GetUnitId();
    const int iType = pkState->GetState();
    uint8_t ucHeadInfo = 0;
    bool bRelease = false;
    switch (iType) {
    case 0:
    case 1: {
        // The vitals are stored for whichever unit the message names, but the revival below runs
        // just for the player's own unit.
        SetVitals(kMessage, false);
        RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
        if (!pkPlayer)
            return;
        if (pkPlayer->GetPlayerUnitId() == iUnitId)
            Revive(iUnitId, iType);
        bRelease = true;
        break;
    }
    case 2:
    case 3:
        Revive(iUnitId, iType);
        SetVitals(kMessage, false);
        bRelease = true;
        break;
    case 4:
        ucHeadInfo = 1;
        break;
    case 6:
        Revive(iUnitId, 6);
        // Type 6 takes over the experience alone and leaves hit points as they are.
        SetVitals(kMessage, true);
        bRelease = true;
        break;
    default:
        break;
    }
    // Type 4 raises the flag; the other types clear it, including those without a case of their
    // own.
    SetHeadInfoFlag(iUnitId, ucHeadInfo);
    if (bRelease)
        ReleaseCorpse(iUnitId);
    SetStep(6099);
}
