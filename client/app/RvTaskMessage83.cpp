#include "client/app/RvTaskMessage83.h"

RvTaskMessage83::RvTaskMessage83(int32_t iKind, int32_t iSkillId, int32_t iTargetUnitId, float fRange)
    : RvTaskMessage(83), m_iKind(iKind), m_iSkillId(iSkillId), m_iTargetUnitId(iTargetUnitId), m_fRange(fRange)
{
}
