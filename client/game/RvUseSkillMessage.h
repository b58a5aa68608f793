#pragma once
// 82: use a skill: skill id, a byte, target unit id (-1: the skill task chooses), a byte and two
// integer lists (empty for the basic commands).

#include "client/app/RvTaskMessage.h"

#include <cstdint>
#include <vector>

class RvUseSkillMessage : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 82;
    RvUseSkillMessage(int32_t iSkillId, uint8_t ucFlag1, int32_t iTargetId, uint8_t ucFlag2)
        : RvTaskMessage(CODE), m_iSkillId(iSkillId), m_ucFlag1(ucFlag1), m_iTargetId(iTargetId), m_ucFlag2(ucFlag2)
    {
    }
    int32_t GetSkillId() const { return m_iSkillId; }
    uint8_t GetFlag1() const { return m_ucFlag1; }
    int32_t GetTargetId() const { return m_iTargetId; }
    uint8_t GetFlag2() const { return m_ucFlag2; }
    const std::vector<int32_t>& GetFirstList() const { return m_kFirst; }
    const std::vector<int32_t>& GetSecondList() const { return m_kSecond; }
    std::vector<int32_t>& FirstList() { return m_kFirst; }
    std::vector<int32_t>& SecondList() { return m_kSecond; }

private:
    int32_t m_iSkillId;
    uint8_t m_ucFlag1;
    int32_t m_iTargetId;
    uint8_t m_ucFlag2;
    std::vector<int32_t> m_kFirst;
    std::vector<int32_t> m_kSecond;
};
