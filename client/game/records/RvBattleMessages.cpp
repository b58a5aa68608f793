/*
 * Message 308 creates its skill result from the same three values it stores; the reference count
 * keeps that result alive across copies.
 */
#include "client/game/records/RvBattleMessages.h"

RvTaskMessage308::RvTaskMessage308(int32_t iPerformerId, uint32_t uiSkillId, int8_t cByte)
    : RvTaskMessage(CODE), m_iPerformerId(iPerformerId), m_uiSkillId(uiSkillId), m_cByte(cByte),
      m_spResult(new RvSkillResult(iPerformerId, uiSkillId, cByte))
{
}

// A copy shares the result.
RvTaskMessage308::RvTaskMessage308(const RvTaskMessage308& kOther) = default;

RvTaskMessage308::~RvTaskMessage308() = default;
