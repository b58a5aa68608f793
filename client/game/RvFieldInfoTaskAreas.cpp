// The areas of the zone's spot table that follow the own unit (events, ambient sounds, area
// names) and the zone's field music.

#include "client/app/RvGameSystem.h"
#include "client/app/RvTaskManager.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvSoundPlayer.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/graphics/KvScreenImage.h"

#include <cmath>
#include <cstdint>

namespace {

// Rounds half away from zero; false (nothing written) for a value that is not finite or does
// not fit an int32 once rounded, which a packet may carry.
bool RoundCoordinate(float fValue, int32_t& iRounded)
{
    if (!std::isfinite(fValue))
        return false;
    // Both int32 limits are exact in a double but not in a float, where INT32_MAX would become
    // 2147483648, so the range test is made in double and the cast below cannot overflow.
    const double dRounded = std::round(static_cast<double>(fValue));
    if (dRounded < static_cast<double>(INT32_MIN) || dRounded > static_cast<double>(INT32_MAX))
        return false;
    iRounded = static_cast<int32_t>(dRounded);
    return true;
}

// For spot fields, where no failure can be reported: a value RoundCoordinate refuses counts as 0.
// Otherwise 2.5 gives 3 and -2.5 gives -3.
int32_t RoundValue(float fValue)
{
    int32_t iRounded = 0;
    return RoundCoordinate(fValue, iRounded) ? iRounded : 0;
}

// Tests in whole units, with the border counting as inside. A circle of radius 5 holds the offset
// (3, 4), since 25 >= 9 + 16. For the other shapes RADIUS is half the width of a rectangle turned
// by ANGLE about its centre.
bool InsideSpot(const RvSpotDataRecord& kSpot, const int32_t aiPoint[2])
{
    // Held in 64 bits because the difference of two int32 coordinates may not fit in 32.
    const int64_t iCx = RoundValue(kSpot.Get<float>(RvSpotField::X));
    const int64_t iCy = RoundValue(kSpot.Get<float>(RvSpotField::X + 4));
    const int64_t iDx = aiPoint[0] - iCx;
    const int64_t iDy = aiPoint[1] - iCy;
    const int64_t iA = RoundValue(kSpot.Get<float>(RvSpotField::RADIUS));
    if (kSpot.Get<uint8_t>(RvSpotField::SHAPE) == 0)
        return iA * iA >= iDx * iDx + iDy * iDy;
    const int64_t iB = RoundValue(kSpot.Get<float>(RvSpotField::HALF_HEIGHT));
    // The circle through the corners rejects far points before any trigonometry: with half sizes 3
    // and 4, an offset of (6, 0) fails because 25 < 36.
    if (iA * iA + iB * iB < iDx * iDx + iDy * iDy)
        return false;
    const double dAngle = kSpot.Get<float>(RvSpotField::ANGLE);
    const double dCos = std::cos(dAngle);
    const double dSin = std::sin(dAngle);
    // The corners in turn around the rectangle, each rounded half away from zero.
    const int64_t aiSigns[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    int64_t aiCorners[4][2];
    for (int i = 0; i < 4; ++i) {
        // Each corner offset is turned by the angle, then moved to the centre. Half sizes 10 and 5
        // at angle 0 about (0, 0) give (10, 5), (-10, 5), (-10, -5) and (10, -5).
        const double dX = static_cast<double>(aiSigns[i][0] * iA);
        const double dY = static_cast<double>(aiSigns[i][1] * iB);
        aiCorners[i][0] = iCx + static_cast<int64_t>(std::round(dX * dCos - dY * dSin));
        aiCorners[i][1] = iCy + static_cast<int64_t>(std::round(dX * dSin + dY * dCos));
    }
    // Counter-clockwise corners: the point is inside when it is left of (or on) every edge.
    for (int i = 0; i < 4; ++i) {
        const int64_t* piFrom = aiCorners[i];
        const int64_t* piTo = aiCorners[(i + 1) % 4];
        // The sign tells the side of the edge. For the edge (10, 5) to (-10, 5), the point (0, 0)
        // gives -20 * -5 = 100 and stays in, while (0, 6) gives -20 * 1 = -20 and is out.
        const int64_t iCross =
            (piTo[0] - piFrom[0]) * (aiPoint[1] - piFrom[1]) - (piTo[1] - piFrom[1]) * (aiPoint[0] - piFrom[0]);
        if (iCross < 0)
            return false;
    }
    return true;
}

// Stops the channel's music after the fade and loads the new one (0: none) silent and halted,
// so that the fade-in starts it.
void ReplaceMusic(int32_t& iChannel, int32_t iMusicId, float fFadeMs)
{
    if (iChannel >= 0) {
        StopSoundAfter(iChannel, fFadeMs);
        // Forget the old channel before the early return, so that a music id of 0 leaves the
        // caller with no channel rather than one that is about to stop.
        iChannel = -1;
    }
    if (iMusicId == 0)
        return;
    iChannel = PlaySoundById(iMusicId, 1, 0);
    if (iChannel >= 0) {
        SetSoundVolume(iChannel, 0.0f);
        HaltSound(iChannel);
    }
}

// Null without a task manager as well as without the task, since dynamic_cast passes a null
// pointer through.
RvGameSystem* FindGameSystem()
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    return pkManager ? dynamic_cast<RvGameSystem*>(pkManager->FindTask(RvGameSystem::TYPE_ID)) : nullptr;
}

} // namespace

// Acts only on spots whose inside state differs between the two points. With a circle of radius 5
// at (10, 0), a move from (0, 0) to (10, 0) enters it, and a further move to (12, 0) does nothing.
// Without bTestPrevious the unit counts as outside before, so spots around the new point are
// entered and none is left. The delay applies to the posted messages; sounds and area names change
// at once.
bool RvFieldInfoTask::CheckSpots(const int32_t aiPrevious[2], const int32_t aiNew[2], bool bTestPrevious, float fDelay)
{
    // Inactive spots and an empty table count as success; a missing table or missing player access
    // is a failure.
    if (!m_ucSpotsActive)
        return true;
    if (!m_pkSpotTable)
        return false;
    if (m_pkSpotTable->GetCount() == 0)
        return true;
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    if (!pkPlayer)
        return false;
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    for (int32_t i = 0; i < m_pkSpotTable->GetCount(); ++i) {
        const RvSpotDataRecord& kSpot = *m_pkSpotTable->GetRecord(i);
        const uint8_t ucKind = kSpot.Get<uint8_t>(RvSpotField::KIND);
        // These kinds are skipped before the geometry is worked out; a kind without a case below
        // has no effect either.
        if (ucKind == 1 || ucKind == 3 || ucKind == 7)
            continue;
        const bool bInsideNow = InsideSpot(kSpot, aiNew);
        const bool bInsideBefore = bTestPrevious && InsideSpot(kSpot, aiPrevious);
        if (bInsideNow == bInsideBefore)
            continue;
        const int32_t iSpotId = kSpot.Get<int32_t>(RvSpotField::ID);
        const int32_t iValue = kSpot.Get<int32_t>(RvSpotField::VALUE);
        switch (ucKind) {
        case 2:
        case 5:
        case 9:
        case 10:
        case 11:
            // Entering and leaving post the same message, with the new position but nothing that
            // tells which of the two it was.
            if (pkManager)
                pkManager->PostMessage(new RvTaskMessage185(pkPlayer->GetPlayerUnitId(), static_cast<uint32_t>(iSpotId),
                                                            static_cast<float>(aiNew[0]), static_cast<float>(aiNew[1])),
                                       fDelay);
            break;
        case 6:
            if (bInsideNow) {
                // A call without the previous point can enter a spot again whose sound still runs.
                // Starting a second one would overwrite the stored channel, and the first could no
                // longer be stopped on leaving.
                if (m_kAreaSounds.count(iSpotId))
                    break;
                const int32_t iChannel = PlaySoundById(iValue, 1, 0);
                // A sound that did not start is not recorded, so leaving has nothing to stop and
                // the next entry tries again.
                if (iChannel == -1)
                    break;
                const float fRadius = kSpot.Get<float>(RvSpotField::RADIUS);
                SetSoundPosition(iChannel, kSpot.Get<float>(RvSpotField::X), kSpot.Get<float>(RvSpotField::X + 4),
                                 kSpot.Get<float>(RvSpotField::X + 8));
                // A spot of radius 20 gets the distances 10 and 20, which ties the sound's reach
                // to the area.
                SetSound3DDistances(iChannel, 0.5f * fRadius, fRadius);
                m_kAreaSounds[iSpotId] = iChannel;
            } else {
                auto kAt = m_kAreaSounds.find(iSpotId);
                if (kAt != m_kAreaSounds.end()) {
                    StopSoundAfter(kAt->second, 1000.0f);
                    // Dropping the entry lets the next entry start the sound anew, even while this
                    // one still fades.
                    m_kAreaSounds.erase(kAt);
                }
            }
            break;
        case 12:
            // Leaving does not reset the last name, so stepping out of an area and back in does
            // not announce it again; another area's name must come between. If one move enters
            // several named areas, the last differing one in table order stays pending.
            if (bInsideNow && iValue != m_iLastAreaNameId) {
                if (m_iAreaNameImageId > 0)
                    KvScreenImageManager::GetInstance()->RemoveImage(m_iAreaNameImageId);
                m_iPendingAreaNameId = m_iLastAreaNameId = iValue;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Both coordinates are rounded before any member changes, so a bad pair leaves the stored
// positions as they were. After that the positions advance whatever CheckSpots returns, also while
// spots are inactive, so the next move is compared with the latest point.
bool RvFieldInfoTask::MoveTo(float fX, float fY, float fDelay)
{
    int32_t aiNew[2] = {0, 0};
    if (!RoundCoordinate(fX, aiNew[0]) || !RoundCoordinate(fY, aiNew[1]))
        return false;
    m_aiPreviousPosition[0] = m_aiCurrentPosition[0];
    m_aiPreviousPosition[1] = m_aiCurrentPosition[1];
    m_aiCurrentPosition[0] = aiNew[0];
    m_aiCurrentPosition[1] = aiNew[1];
    return CheckSpots(m_aiPreviousPosition, m_aiCurrentPosition, true, fDelay);
}

bool RvFieldInfoTask::MoveOwnUnit(float fX, float fY, float fServerTime)
{
    RvGameSystem* pkClock = FindGameSystem();
    if (!pkClock)
        return false;
    // A move stamped 105.0 at server time 103.5 delays the spot messages by 1.5; one stamped 102.0
    // is already past and gets 0 instead of a negative delay.
    const float fDelay = fServerTime - pkClock->GetServerTime();
    return MoveTo(fX, fY, fDelay > 0.0f ? fDelay : 0.0f);
}

bool RvFieldInfoTask::OnOwnMoveRequest(const RvTaskMessage* pkMessage)
{
    const RvUnitMoveMessage* pkMove = dynamic_cast<const RvUnitMoveMessage*>(pkMessage);
    // No unit id is compared and no time is read here: the request takes effect at once.
    return pkMove && MoveTo(pkMove->GetFloat(0), pkMove->GetFloat(1), 0.0f);
}

bool RvFieldInfoTask::OnUnitMove(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage239* pkMove = dynamic_cast<const RvTaskMessage239*>(pkMessage);
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    if (!pkMove || !pkPlayer)
        return false;
    // Another unit's move is no failure, just nothing to do; false is kept for a wrong message
    // type, missing player access or a failed area test.
    if (pkMove->GetUnitId() != pkPlayer->GetPlayerUnitId())
        return true;
    return MoveOwnUnit(pkMove->GetFloat(0), pkMove->GetFloat(1), pkMove->GetFloat(4));
}

bool RvFieldInfoTask::OnUnitMoveEx(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage306* pkMove = dynamic_cast<const RvTaskMessage306*>(pkMessage);
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    if (!pkMove || !pkPlayer)
        return false;
    // A message with the flag clear leaves the stored position alone, even for the own unit.
    if (pkMove->m_performerId != pkPlayer->GetPlayerUnitId() || !pkMove->m_flag1)
        return true;
    return MoveOwnUnit(pkMove->m_moreFloats[0], pkMove->m_moreFloats[1], pkMove->m_moreFloats[4]);
}

bool RvFieldInfoTask::OnUnitMoveList(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage308* pkList = dynamic_cast<const RvTaskMessage308*>(pkMessage);
    RvPlayerInfoAccess* pkPlayer = FindPlayerInfoAccess();
    if (!pkList || !pkPlayer)
        return false;
    const RvSkillResult* pkResult = pkList->GetResult();
    if (!pkResult)
        return true;
    bool bResult = true;
    for (const RvSkillTargetResult& kMove : pkResult->m_targets) {
        // Either bit of 0x41 is enough: 0x40 passes, 0x02 does not.
        if (kMove.m_targetId != pkPlayer->GetPlayerUnitId() || (kMove.m_byte1 & 0x41) == 0)
            continue;
        // MoveOwnUnit stands left of && so that it still runs after an earlier entry failed;
        // swapped, one failure would skip the remaining moves of the own unit.
        bResult = MoveOwnUnit(kMove.m_floats[0], kMove.m_floats[1], kMove.m_floats[5]) && bResult;
    }
    return bResult;
}

void RvFieldInfoTask::OnZoneEntry(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage244* pkEntry = dynamic_cast<const RvTaskMessage244*>(pkMessage);
    if (!pkEntry)
        return;
    // Switched off first, so that moves arriving after this entry only update the position and
    // trigger no spots until the flag is set again.
    m_ucSpotsActive = 0;
    int32_t aiPosition[2] = {0, 0};
    if (RoundCoordinate(pkEntry->GetX(), aiPosition[0]) && RoundCoordinate(pkEntry->GetY(), aiPosition[1])) {
        // Both positions get the entry point, so the jump from the old zone is never seen as a
        // move across areas. Unusable coordinates leave both unchanged.
        m_aiPreviousPosition[0] = m_aiCurrentPosition[0] = aiPosition[0];
        m_aiPreviousPosition[1] = m_aiCurrentPosition[1] = aiPosition[1];
    }
    m_iDynamicMapId = pkEntry->GetValue();
}

void RvFieldInfoTask::FadeOutHeardMusic(float fFadeMs)
{
    if (m_ucSecondActive) {
        // The other channel may still sound from a cross-fade begun in SwitchSecondMusic, so it is
        // cut at once instead of being faded.
        SetSoundVolume(m_iMainChannel, 0.0f);
        FadeSoundOut(m_iSecondChannel, fFadeMs);
    } else {
        SetSoundVolume(m_iSecondChannel, 0.0f);
        FadeSoundOut(m_iMainChannel, fFadeMs);
    }
}

// Needs m_pkZoneData set. Main music that is already heard and has the same id in the new zone
// plays on without a break.
void RvFieldInfoTask::ChangeMusic(float fFadeMs)
{
    const int32_t iMain = m_pkZoneData->Get<int32_t>(RvZoneField::MAIN_MUSIC);
    const int32_t iSecond = m_pkZoneData->Get<int32_t>(RvZoneField::SECOND_MUSIC);
    // Must come before m_ucSecondActive is cleared and the channels are replaced, because the fade
    // picks its channel by them.
    if (m_ucSecondActive || iMain != m_iMainMusicId)
        FadeOutHeardMusic(fFadeMs);
    m_iMusicSuspension = 0;
    m_ucSecondActive = 0;
    if (iMain == m_iMainMusicId) {
        m_ucMusicChanged = 0;
    } else {
        ReplaceMusic(m_iMainChannel, iMain, fFadeMs);
        m_iMainMusicId = iMain;
        // Tells StartFieldMusic that the main channel holds newly loaded music, still halted and
        // silent.
        m_ucMusicChanged = 1;
    }
    if (iSecond != m_iSecondMusicId) {
        if (m_iSecondChannel >= 0)
            m_fSecondStopTime = -1.0f;
        ReplaceMusic(m_iSecondChannel, iSecond, fFadeMs);
        m_iSecondMusicId = iSecond;
    }
}

bool RvFieldInfoTask::StartFieldMusic(float fFadeMs)
{
    // Unchanged music is left alone, as a restart would throw it back to its beginning.
    if (m_iMainChannel >= 0 && m_ucMusicChanged) {
        HaltSound(m_iMainChannel);
        RestartSound(m_iMainChannel);
        SetSoundVolume(m_iMainChannel, 0.0f);
        FadeSoundIn(m_iMainChannel, fFadeMs);
    }
    return true;
}

void RvFieldInfoTask::OnMusicSuspension(const RvTaskMessage* pkMessage)
{
    const RvTaskMessage35* pkSuspension = dynamic_cast<const RvTaskMessage35*>(pkMessage);
    if (!pkSuspension)
        return;
    const bool bResume = pkSuspension->GetFlag1() != 0;
    m_ucSwitchAllowed = bResume ? 1 : 0;
    if (bResume) {
        // Suspensions nest: after two, one resume leaves the count at 1 and the music silent, and
        // the second brings it to 0. ChangeMusic clears the count, so a late resume may find 0;
        // going to -1 would fail the == 0 test below and keep the music off.
        if (m_iMusicSuspension > 0)
            --m_iMusicSuspension;
    } else {
        ++m_iMusicSuspension;
    }
    SuspendFieldMusic(m_iMusicSuspension == 0, pkSuspension->GetFlag2() != 0, pkSuspension->GetValue());
}

void RvFieldInfoTask::SuspendFieldMusic(bool bPlay, bool bKeepPosition, float fFadeMs)
{
    if (!bPlay) {
        FadeOutHeardMusic(fFadeMs);
        return;
    }
    // With the second music marked active but without a channel, the main music is resumed
    // instead.
    if (m_ucSecondActive && m_iSecondChannel >= 0) {
        if (!bKeepPosition) {
            HaltSound(m_iSecondChannel);
            RestartSound(m_iSecondChannel);
        }
        SetSoundVolume(m_iSecondChannel, 0.0f);
        FadeSoundIn(m_iSecondChannel, fFadeMs);
        return;
    }
    if (m_iMainChannel == -1)
        return;
    if (!bKeepPosition) {
        HaltSound(m_iMainChannel);
        // A kept position means music that still plays is not touched; it is restarted only if it
        // has stopped meanwhile.
        RestartSound(m_iMainChannel);
    } else if (!IsSoundPlaying(m_iMainChannel)) {
        RestartSound(m_iMainChannel);
    }
    SetSoundVolume(m_iMainChannel, 0.0f);
    FadeSoundIn(m_iMainChannel, fFadeMs);
}

bool RvFieldInfoTask::SwitchSecondMusic(bool bOn)
{
    if (!m_ucSwitchAllowed) {
        // While switching is not allowed only the wish is noted; SuspendFieldMusic reads it on
        // resuming and fades in the matching channel.
        m_ucSecondActive = bOn ? 1 : 0;
        return true;
    }
    if (bOn && !m_ucSecondActive && m_iSecondChannel >= 0) {
        RestartSound(m_iSecondChannel);
        SetSoundVolume(m_iSecondChannel, 0.0f);
        CrossFadeSounds(m_iMainChannel, 1000.0f, m_iSecondChannel, 500.0f);
        m_ucSecondActive = 1;
        // Cancels the stop set by a switch back to the main music moments ago, which would
        // otherwise still apply to the channel now fading in.
        m_fSecondStopTime = -1.0f;
    } else if (!bOn && m_ucSecondActive && m_iSecondChannel >= 0) {
        SetSoundVolume(m_iMainChannel, 0.0f);
        CrossFadeSounds(m_iSecondChannel, 3000.0f, m_iMainChannel, 3000.0f);
        m_ucSecondActive = 0;
        // Matches the 3000 ms cross-fade: switched off at task time 50.0, the second music is due
        // to stop at 53.0, when it has faded out.
        m_fSecondStopTime = GetTaskTime() + 3.0f;
    }
    return true;
}
