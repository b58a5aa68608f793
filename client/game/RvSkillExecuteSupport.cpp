/*
 * Helpers for the skill execution task, which turn game records, unit ids and server numbers into
 * values and objects that task can use. The look-ups accept missing data and answer with a neutral
 * value: 0, null, an empty string or the caller's default. The two starters, StartSkillShoot and
 * StartDevilFusion, build a presentation task and hand it to the task manager, deleting it again
 * when registration fails. No state is kept between calls, so the helpers can be called in any
 * order.
 */
#include "client/game/RvSkillExecuteSupport.h"

#include "client/app/RvTaskManager.h"
#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvSkillDevilFusionTask.h"
#include "client/game/RvSkillFunctions.h"
#include "client/game/RvSkillShootTask.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <limits>

namespace RvSkillExecute {

namespace {

constexpr size_t MOTION_HIT_TIME_OFFSET = 28;

} // namespace

uint8_t FirstEffectKind(const RvSkillDataRecord& kSkill)
{
    return kSkill.m_kAddStatus.empty() ? 0 : kSkill.m_kAddStatus[0].Get<uint8_t>(0);
}

int32_t SaturateToInt(double dValue)
{
    // This test comes first because NaN compares false with both limits and would reach the cast,
    // which is undefined for it. Infinity therefore also gives 0, not a limit.
    if (!std::isfinite(dValue))
        return 0;
    // The comparison is made in double, where the int32 limits are exact. 3e9 becomes 2147483647,
    // while 1.9 passes both tests and is cut to 1.
    if (dValue >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (dValue <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(dValue);
}

uint32_t SaturateToTick(double dValue)
{
    // Negative values become tick 0 here, since casting them to an unsigned type would be
    // undefined.
    if (!std::isfinite(dValue) || dValue <= 0.0)
        return 0;
    if (dValue >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(dValue);
}

size_t FormBlockOffset(const RvCSkillDataRecord& kShow, const RvUnitStatus* pkStatus, uint8_t ucVariant)
{
    // A null status counts as kind 0. With per-variant blocks, variant 3 selects block 3, but
    // variant 20 falls back to block 1.
    size_t stBlock = 1;
    if (pkStatus && pkStatus->m_kind != 0)
        stBlock = 0;
    else if (ShowValue<uint8_t>(kShow, RvSkillShowField::VARIANT_FORMS) == 1 && ucVariant < 20)
        stBlock = ucVariant;
    return RvSkillShowField::FORM_BLOCKS + stBlock * RvSkillShowField::FORM_BLOCK_SIZE;
}

float MotionHitTime(const RvUnitInfo& kUnits, int32_t iUnitId, int32_t iMotionId)
{
    const RvCModelDataRecord* pkModel = kUnits.GetUnitModelData(iUnitId);
    const RvCModelMotionMapItem* pkItem = pkModel ? pkModel->m_kMotions.find(iMotionId) : nullptr;
    return pkItem ? pkItem->Get<float>(MOTION_HIT_TIME_OFFSET) : 0.0f;
}

float ModelScale(const RvUnitInfo& kUnits, int32_t iUnitId, float fDefault)
{
    const RvCModelDataRecord* pkModel = kUnits.GetUnitModelData(iUnitId);
    return pkModel ? RvRecordValue<float>(*pkModel, RvMotionInfo::MODEL_SCALE_OFFSET) : fDefault;
}

float UnitRadius(int32_t iUnitId)
{
    // The same unit is passed on both sides of the pair query, so the second radius is surplus and
    // is dropped.
    float fRadius = 0.0f;
    float fSame = 0.0f;
    return ::SkillUnitRadii(iUnitId, iUnitId, fRadius, fSame) ? fRadius : 0.0f;
}

void StartSkillShoot(int32_t iCasterId, int32_t iSkillId, int32_t iTargetId, const NiPoint3& kStart,
                     const NiPoint3& kEnd, uint32_t uiFlightMs, bool bPierce)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkManager) {
        NiLogMessage(LOG_CHANNEL, "SkillShootTask: no task manager\n");
        return;
    }
    const NiPoint3 kDirection = kEnd - kStart;
    // The task takes a signed flight time, so a longer one is clamped first: 3000000000 becomes
    // 2147483647 instead of turning negative.
    const int32_t iFlight = uiFlightMs > 2147483647u ? 2147483647 : static_cast<int32_t>(uiFlightMs);
    RvSkillShootTask* pkShot =
        new RvSkillShootTask(iCasterId, iSkillId, iTargetId, kStart.x, kStart.y, kStart.z, kEnd.x, kEnd.y, kEnd.z,
                             kDirection.x, kDirection.y, kDirection.z, iFlight, bPierce ? 1 : 0, 1, 0);
    // A result of 0 means the manager did not take the task, so it still belongs to this function
    // and must be deleted. After a success the pointer is not used again here.
    if (pkManager->RegisterTask(pkShot, RvSkillShootTask::REGISTERED_NAME, RvSkillShootTask::RUN_ORDER, 0.0f, true,
                                false) == 0) {
        NiLogMessage(LOG_CHANNEL, "SkillShootTask: not registered\n");
        delete pkShot;
    }
}

void StartDevilFusion(int32_t iUnitId, int32_t iTargetId, int32_t iSkillId, uint8_t ucSequence, uint32_t uiCastEnd)
{
    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    if (!pkManager) {
        NiLogMessage(LOG_CHANNEL, "DevilFusionTask: no task manager\n");
        return;
    }
    RvSkillDevilFusionTask* pkFusion = new RvSkillDevilFusionTask(iUnitId, iTargetId, iSkillId, ucSequence, uiCastEnd);
    if (pkManager->RegisterTask(pkFusion, RvSkillDevilFusionTask::REGISTERED_NAME, RvSkillDevilFusionTask::RUN_ORDER,
                                0.0f, true, false) == 0) {
        NiLogMessage(LOG_CHANNEL, "DevilFusionTask: not registered\n");
        delete pkFusion;
    }
}

const RvItemRecord* FindOwnItem(const RvUnitStatus* pkStatus, int64_t llObjectId)
{
    if (!pkStatus)
        return nullptr;
    // The slots are searched one by one for the object id. The result points into the status's own
    // container, so it must not be kept beyond a change to that slot.
    for (const auto& kSlot : pkStatus->m_items)
        if (kSlot.second.m_objectId == llObjectId)
            return &kSlot.second;
    return nullptr;
}

const RvItemDataRecord* ItemDataOf(const RvGameInfoTask& kInfo, const RvItemRecord& kItem)
{
    return kItem.m_itemData ? kItem.m_itemData : kInfo.GetItemData(static_cast<int32_t>(kItem.m_itemId));
}

std::string SystemText(const RvGameInfoTask& kInfo, int32_t iId, const std::string& kName, int32_t iValue,
                       bool bWithValue)
{
    const char* pcFormat = kInfo.GetSystemMessageText(iId);
    if (!pcFormat)
        return std::string();
    if (bWithValue)
        return RvCoomon::FormatDataText(pcFormat, {kName, iValue}, 255);
    return RvCoomon::FormatDataText(pcFormat, {kName}, 255);
}

} // namespace RvSkillExecute
