#include "client/game/RvSkillExecuteSupport.h"

#include "client/data/RvGameInfoTask.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvUnitInfo.h"
#include "client/game/records/RvUnitData.h"
#include "engine/system/NiLog.h"

#include <cmath>
#include <limits>

namespace RvSkillExecute {

namespace {

constexpr size_t MOTION_HIT_TIME_OFFSET = 28;

void NotBuilt(const char* pcWhat)
{
    NiLogMessage(LOG_CHANNEL, "%s: not built yet\n", pcWhat);
}

} // namespace

uint8_t FirstEffectKind(const RvSkillDataRecord& kSkill)
{
    return kSkill.m_kAddStatus.empty() ? 0 : kSkill.m_kAddStatus[0].Get<uint8_t>(0);
}

int32_t SaturateToInt(double dValue)
{
    if (!std::isfinite(dValue))
        return 0;
    if (dValue >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (dValue <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(dValue);
}

uint32_t SaturateToTick(double dValue)
{
    if (!std::isfinite(dValue) || dValue <= 0.0)
        return 0;
    if (dValue >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(dValue);
}

size_t FormBlockOffset(const RvCSkillDataRecord& kShow, const RvUnitStatus* pkStatus, uint8_t ucVariant)
{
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

float SkillUnitRadii(const RvUnitInfo&, int32_t)
{
    NotBuilt("SkillUnitRadii");
    return 0.0f;
}

void PlaySkillUseMotion(int32_t, int32_t, int)
{
    NotBuilt("PlaySkillUseMotion");
}

void ShowSkillResultText(int, int32_t, int32_t, int)
{
    NotBuilt("ShowSkillResultText");
}

void StartSkillShoot(int32_t, int32_t, int32_t, const NiPoint3&, const NiPoint3&, uint32_t, bool)
{
    NotBuilt("RvSkillShootTask");
}

void StartDevilFusion(int32_t, int32_t, int32_t, uint8_t, uint32_t)
{
    NotBuilt("RvSkillDevilFusionTask");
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
