#pragma once
// The small task messages with a payload of a few fields, by code. Each constructor takes
// its payload in the order given; texts are copied (null is the empty text).

#include "client/app/RvTaskMessage.h"

#include <cstdint>
#include <string>

// 35: two flag bytes and a value (a cut-scene pauses or resumes the game: flags resume and
// keep, and a time).
class RvTaskMessage35 : public RvTaskMessage
{
public:
    RvTaskMessage35(uint8_t ucFlag1, uint8_t ucFlag2, float fValue);
    uint8_t GetFlag1() const { return m_ucFlag1; }
    uint8_t GetFlag2() const { return m_ucFlag2; }
    float GetValue() const { return m_fValue; }

private:
    uint8_t m_ucFlag1;
    uint8_t m_ucFlag2;
    float m_fValue;
};

// 37 (own unit) and 38 (partner): a unit state notice, a flag and a value.
class RvTaskMessage37 : public RvTaskMessage
{
public:
    RvTaskMessage37(uint8_t ucFlag, float fValue);
    uint8_t GetFlag() const { return m_ucFlag; }
    float GetValue() const { return m_fValue; }

private:
    uint8_t m_ucFlag;
    float m_fValue;
};

class RvTaskMessage38 : public RvTaskMessage
{
public:
    RvTaskMessage38(uint8_t ucFlag, float fValue);
    uint8_t GetFlag() const { return m_ucFlag; }
    float GetValue() const { return m_fValue; }

private:
    uint8_t m_ucFlag;
    float m_fValue;
};

// 40: a system text for the chat (at most 1535 bytes survive) and its category.
class RvTaskMessage40 : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 1536;
    RvTaskMessage40(const char* pcText, int32_t iCategory);
    const char* GetText() const { return m_acText; }
    int32_t GetCategory() const { return m_iCategory; }

private:
    char m_acText[TEXT_SIZE];
    int32_t m_iCategory;
};

// 42: control switched; 1 = the player character is controlled, 0 = the partner.
class RvTaskMessage42 : public RvTaskMessage
{
public:
    explicit RvTaskMessage42(uint8_t ucFlag);
    uint8_t GetFlag() const { return m_ucFlag; }

private:
    uint8_t m_ucFlag;
};

// 56: a direction move of the player; the three floats are copied (null gives zeros).
class RvTaskMessage56 : public RvTaskMessage
{
public:
    explicit RvTaskMessage56(const float* pfPosition);
    const float* GetPosition() const { return m_afPosition; }

private:
    float m_afPosition[3];
};

// 58: follow a unit up to a stop distance; the value is the sub id (-1 for none). The
// arguments come in field order; the other order of the two last ones does not compile, so
// that a distance can never be taken for the value.
class RvTaskMessage58 : public RvTaskMessage
{
public:
    RvTaskMessage58(int32_t iUnitId, float fDistance, int32_t iValue);
    RvTaskMessage58(int32_t, int32_t, float) = delete;
    int32_t GetUnitId() const { return m_iUnitId; }
    float GetDistance() const { return m_fDistance; }
    int32_t GetValue() const { return m_iValue; }

private:
    int32_t m_iUnitId;
    float m_fDistance;
    int32_t m_iValue;
};

// 72: target access: unit id, side, access kind, sub id.
class RvTaskMessage72 : public RvTaskMessage
{
public:
    RvTaskMessage72(int32_t iValue1, int32_t iValue2, int32_t iValue3, int32_t iValue4);
    int32_t GetUnitId() const { return m_aiValues[0]; }     // below 1: the side's current target
    int32_t GetSide() const { return m_aiValues[1]; }       // 1 player, 2 partner, else the controlled side
    int32_t GetAccessKind() const { return m_aiValues[2]; } // -1 none
    int32_t GetSubId() const { return m_aiValues[3]; }      // -1 none
    int32_t GetValue(int iIndex) const { return iIndex >= 0 && iIndex < 4 ? m_aiValues[iIndex] : 0; }

private:
    int32_t m_aiValues[4];
};

// 92: a skill use on an object: skill id and the object's 64-bit id in two halves.
class RvTaskMessage92 : public RvTaskMessage
{
public:
    RvTaskMessage92(int32_t iSkillId, int32_t iLow, int32_t iHigh);
    int32_t GetSkillId() const { return m_iSkillId; }
    int32_t GetLow() const { return m_iLow; }
    int32_t GetHigh() const { return m_iHigh; }
    int64_t GetValue64() const;

private:
    int32_t m_iSkillId;
    int32_t m_iLow;
    int32_t m_iHigh;
};

// 97: a unit placed at (x, y) on the ground, facing the angle (radians): the zone change places the own
// character so, and the handler of the partner placement too.
class RvTaskMessage97 : public RvTaskMessage
{
public:
    static constexpr uint32_t CODE = 97;

    RvTaskMessage97(int32_t iUnitId, float fX, float fY, float fDirection)
        : RvTaskMessage(CODE), m_iUnitId(iUnitId), m_fX(fX), m_fY(fY), m_fDirection(fDirection)
    {
    }

    int32_t GetUnitId() const { return m_iUnitId; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    float GetDirection() const { return m_fDirection; }

private:
    int32_t m_iUnitId;
    float m_fX;
    float m_fY;
    float m_fDirection;
};

// 179: place a unit at a point facing a direction (radians).
class RvTaskMessage179 : public RvTaskMessage
{
public:
    RvTaskMessage179(int32_t iUnitId, float fX, float fY, float fAngle);
    int32_t GetUnitId() const { return m_iUnitId; }
    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    float GetAngle() const { return m_fAngle; }

private:
    int32_t m_iUnitId;
    float m_fX;
    float m_fY;
    float m_fAngle;
};

// 336 (friend request) and 347 (party invitation): a character name.
class RvTaskMessage336 : public RvTaskMessage
{
public:
    explicit RvTaskMessage336(const char* pcName);
    const char* GetName() const { return m_kName.c_str(); }

private:
    std::string m_kName;
};

class RvTaskMessage347 : public RvTaskMessage
{
public:
    explicit RvTaskMessage347(const char* pcName);
    const char* GetName() const { return m_kName.c_str(); }

private:
    std::string m_kName;
};

// 349: a name and a 32-bit value (0 to withdraw an invitation, else the invitation's value).
class RvTaskMessage349 : public RvTaskMessage
{
public:
    RvTaskMessage349(const char* pcName, uint32_t uiValue);
    const char* GetName() const { return m_kName.c_str(); }
    uint32_t GetValue() const { return m_uiValue; }

private:
    std::string m_kName;
    uint32_t m_uiValue;
};

// 476: a value and a name (a clan request).
class RvTaskMessage476 : public RvTaskMessage
{
public:
    RvTaskMessage476(int32_t iValue, const char* pcName);
    int32_t GetValue() const { return m_iValue; }
    const char* GetName() const { return m_kName.c_str(); }

private:
    int32_t m_iValue;
    std::string m_kName;
};

// 478: value 1 (int32), value 2 (a byte), value 3 (int32), a name and value 4 (a byte); the
// byte values keep the low 8 bits of what is passed (-1 is 255).
class RvTaskMessage478 : public RvTaskMessage
{
public:
    RvTaskMessage478(int32_t iValue1, int32_t iValue2, int32_t iValue3, const char* pcName, int32_t iValue4);
    int32_t GetValue1() const { return m_iValue1; }
    uint8_t GetValue2() const { return m_ucValue2; }
    int32_t GetValue3() const { return m_iValue3; }
    const char* GetName() const { return m_kName.c_str(); }
    uint8_t GetValue4() const { return m_ucValue4; }

private:
    int32_t m_iValue1;
    uint8_t m_ucValue2;
    int32_t m_iValue3;
    std::string m_kName;
    uint8_t m_ucValue4;
};

// A message of the caller's code with a word and two texts: at most 1535 and 767 bytes
// survive (chat input: the channel, the line, the tell target).
class RvTwoTextTaskMessage : public RvTaskMessage
{
public:
    static constexpr size_t TEXT1_SIZE = 1536;
    static constexpr size_t TEXT2_SIZE = 768;
    RvTwoTextTaskMessage(uint32_t uiCode, int32_t iWord, const char* pcText1, const char* pcText2);
    int32_t GetWord() const { return m_iWord; }
    const char* GetText1() const { return m_acText1; }
    const char* GetText2() const { return m_acText2; }

private:
    int32_t m_iWord;
    char m_acText1[TEXT1_SIZE];
    char m_acText2[TEXT2_SIZE];
};

// A message of the caller's code with one number.
class RvValueTaskMessage : public RvTaskMessage
{
public:
    RvValueTaskMessage(uint32_t uiCode, int32_t iValue);
    int32_t GetValue() const { return m_iValue; }

private:
    int32_t m_iValue;
};
