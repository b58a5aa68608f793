#pragma once
// 83: approach a unit and use a skill on it. The kind picks the side that moves: 0 the own
// player, 1 the partner devil; the process manager ignores other kinds.

#include "client/app/RvTaskMessage.h"

#include <cstdint>

class RvTaskMessage83 : public RvTaskMessage
{
public:
    RvTaskMessage83(int32_t iKind, int32_t iSkillId, int32_t iTargetUnitId, float fRange);
    int32_t GetKind() const { return m_iKind; }
    int32_t GetSkillId() const { return m_iSkillId; }
    int32_t GetTargetUnitId() const { return m_iTargetUnitId; }
    float GetRange() const { return m_fRange; }

private:
    int32_t m_iKind;
    int32_t m_iSkillId;
    int32_t m_iTargetUnitId;
    float m_fRange;
};
