/*
 * Fills the payloads of the small task messages at construction and passes their numeric codes to
 * RvTaskMessage; the last two classes take the code from the caller. After that the classes offer
 * only getters, so a payload stays as built. Texts go through CopyTextField into fixed arrays or
 * through TextOrEmpty into a std::string.
 */
#include "client/app/RvTaskMessages.h"

namespace {

// Constructing a std::string from a null pointer is undefined, so the name constructors pass their
// argument through here first.
const char* TextOrEmpty(const char* pcText)
{
    return pcText ? pcText : "";
}

} // namespace

RvTaskMessage35::RvTaskMessage35(uint8_t ucFlag1, uint8_t ucFlag2, float fValue)
    : RvTaskMessage(35), m_ucFlag1(ucFlag1), m_ucFlag2(ucFlag2), m_fValue(fValue)
{
}

RvTaskMessage37::RvTaskMessage37(uint8_t ucFlag, float fValue) : RvTaskMessage(37), m_ucFlag(ucFlag), m_fValue(fValue)
{
}

RvTaskMessage38::RvTaskMessage38(uint8_t ucFlag, float fValue) : RvTaskMessage(38), m_ucFlag(ucFlag), m_fValue(fValue)
{
}

RvTaskMessage40::RvTaskMessage40(const char* pcText, int32_t iCategory) : RvTaskMessage(40), m_iCategory(iCategory)
{
    // sizeof gives the full 1536 bytes because m_acText is an array member; with a pointer it
    // would give the pointer's size.
    CopyTextField(m_acText, sizeof(m_acText), pcText);
}

RvTaskMessage42::RvTaskMessage42(uint8_t ucFlag) : RvTaskMessage(42), m_ucFlag(ucFlag)
{
}

RvTaskMessage56::RvTaskMessage56(const float* pfPosition) : RvTaskMessage(56), m_afPosition{0.0f, 0.0f, 0.0f}
{
    // Null keeps the zeros set by the initializer; otherwise three readable floats are required.
    if (pfPosition) {
        m_afPosition[0] = pfPosition[0];
        m_afPosition[1] = pfPosition[1];
        m_afPosition[2] = pfPosition[2];
    }
}

RvTaskMessage58::RvTaskMessage58(int32_t iUnitId, float fDistance, int32_t iValue)
    : RvTaskMessage(58), m_iUnitId(iUnitId), m_fDistance(fDistance), m_iValue(iValue)
{
}

RvTaskMessage72::RvTaskMessage72(int32_t iValue1, int32_t iValue2, int32_t iValue3, int32_t iValue4)
    : RvTaskMessage(72), m_aiValues{iValue1, iValue2, iValue3, iValue4}
{
}

RvTaskMessage92::RvTaskMessage92(int32_t iSkillId, int32_t iLow, int32_t iHigh)
    : RvTaskMessage(92), m_iSkillId(iSkillId), m_iLow(iLow), m_iHigh(iHigh)
{
}

int64_t RvTaskMessage92::GetValue64() const
{
    // The low half goes through uint32_t so that its sign does not spread into the high half: low
    // -1 with high 1 gives 0x1FFFFFFFF, while a sign-extended low half would give -1. The high
    // half is shifted as unsigned for a negative id half.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(m_iHigh)) << 32) |
                                static_cast<uint32_t>(m_iLow));
}

RvTaskMessage179::RvTaskMessage179(int32_t iUnitId, float fX, float fY, float fAngle)
    : RvTaskMessage(179), m_iUnitId(iUnitId), m_fX(fX), m_fY(fY), m_fAngle(fAngle)
{
}

RvTaskMessage336::RvTaskMessage336(const char* pcName) : RvTaskMessage(336), m_kName(TextOrEmpty(pcName))
{
}

RvTaskMessage347::RvTaskMessage347(const char* pcName) : RvTaskMessage(347), m_kName(TextOrEmpty(pcName))
{
}

RvTaskMessage349::RvTaskMessage349(const char* pcName, uint32_t uiValue)
    : RvTaskMessage(349), m_kName(TextOrEmpty(pcName)), m_uiValue(uiValue)
{
}

RvTaskMessage476::RvTaskMessage476(int32_t iValue, const char* pcName)
    : RvTaskMessage(476), m_iValue(iValue), m_kName(TextOrEmpty(pcName))
{
}

// Values 2 and 4 arrive as int32 but are narrowed to a byte, so 300 reads back as 44.
RvTaskMessage478::RvTaskMessage478(int32_t iValue1, int32_t iValue2, int32_t iValue3, const char* pcName,
                                   int32_t iValue4)
    : RvTaskMessage(478), m_iValue1(iValue1), m_ucValue2(static_cast<uint8_t>(iValue2)), m_iValue3(iValue3),
      m_kName(TextOrEmpty(pcName)), m_ucValue4(static_cast<uint8_t>(iValue4))
{
}

RvTwoTextTaskMessage::RvTwoTextTaskMessage(uint32_t uiCode, int32_t iWord, const char* pcText1, const char* pcText2)
    : RvTaskMessage(uiCode), m_iWord(iWord)
{
    CopyTextField(m_acText1, sizeof(m_acText1), pcText1);
    CopyTextField(m_acText2, sizeof(m_acText2), pcText2);
}

RvValueTaskMessage::RvValueTaskMessage(uint32_t uiCode, int32_t iValue) : RvTaskMessage(uiCode), m_iValue(iValue)
{
}
