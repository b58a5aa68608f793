#pragma once
// The lobby's task messages with a payload: what the lobby server's packets carry to the
// interface tasks (150, 154, 155, 158) and the requests the interface tasks hand to the lobby
// task (140, 146). 151, 152, 156, 157 and 159 carry one number in param1; 139 nothing.

#include "client/app/RvTaskMessage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// 140: a text for lobby request 1 (at most 255 bytes survive).
class RvTaskMessage140 : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 256;
    explicit RvTaskMessage140(const char* pcText);
    const char* GetText() const { return m_acText; }

private:
    char m_acText[TEXT_SIZE];
};

// 146: a new character: a byte, a name (at most 255 bytes), a byte and ten numbers.
class RvTaskMessage146 : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 256;
    static constexpr int VALUE_COUNT = 10;
    // Null values give zeros.
    RvTaskMessage146(int8_t cFirst, const char* pcText, uint8_t ucByte, const int32_t* piValues);
    int8_t GetFirst() const { return m_cFirst; }
    const char* GetText() const { return m_acText; }
    uint8_t GetByte() const { return m_ucByte; }
    int32_t GetValue(int iIndex) const { return iIndex >= 0 && iIndex < VALUE_COUNT ? m_aiValues[iIndex] : 0; }

private:
    int8_t m_cFirst;
    char m_acText[TEXT_SIZE];
    uint8_t m_ucByte;
    int32_t m_aiValues[VALUE_COUNT];
};

// 150: the lobby's text (at most 255 bytes survive).
class RvTaskMessage150 : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 256;
    explicit RvTaskMessage150(const char* pcText);
    const char* GetText() const { return m_acText; }

private:
    char m_acText[TEXT_SIZE];
};

// One character of the account, as lobby packet 10 lists it.
struct RvLobbyCharacterRecord
{
    int8_t m_cNumber; // what request 7 sends back for the chosen character
    int8_t m_cValue1;
    std::string m_kName;
    int8_t m_cValue2;
    int32_t m_iValue3;
    int32_t m_iValue4;
    int8_t m_cValue5;
    int8_t m_cValue6;
    std::map<int32_t, int8_t> m_kBytes;   // keys 0-8
    std::map<int32_t, int32_t> m_kValues; // keys 0-14

    // The fields by the names the interface tasks read them under.
    int8_t id() const { return m_cNumber; }
    int8_t worldId() const { return m_cValue1; }
    const std::string& name() const { return m_kName; }
    int32_t deleteTime() const { return m_iValue3; } // seconds since 1970; 0 or less when not marked
    int32_t entryCount() const { return m_iValue4; } // 0 before the first entry into the game
    int8_t listNumber() const { return m_cValue6; }
    const std::map<int32_t, int8_t>& appearance() const { return m_kBytes; }   // 0 model, 1-3 parts, 4-5 colours
    const std::map<int32_t, int32_t>& equipment() const { return m_kValues; } // slot -> item id
};
typedef RvLobbyCharacterRecord CharacterListEntry;

// One channel entry of a world.
struct RvLobbyChannelRecord
{
    int32_t m_iPosition; // place in the world's list
    std::string m_kText;
    bool m_bOpen; // only these are offered
    int8_t m_cValue;

    int32_t id() const { return m_iPosition; }
    const std::string& name() const { return m_kText; }
    bool selectable() const { return m_bOpen; }
    int8_t load() const { return m_cValue; }
};
typedef RvLobbyChannelRecord ChannelEntry;

// One world, as lobby packet 12 lists it.
struct RvLobbyWorldRecord
{
    int8_t m_cWorldId;
    std::string m_kName;
    std::vector<RvLobbyChannelRecord> m_kEntries;

    int8_t id() const { return m_cWorldId; }
    const std::string& name() const { return m_kName; }
    const std::vector<RvLobbyChannelRecord>& channels() const { return m_kEntries; }
};
typedef RvLobbyWorldRecord WorldEntry;

// 154: the account's characters.
class RvTaskMessage154 : public RvTaskMessage
{
public:
    RvTaskMessage154(int32_t iFirst, int8_t cSecond, std::vector<RvLobbyCharacterRecord>&& kRecords);
    int32_t GetFirst() const { return m_iFirst; }
    int8_t GetSecond() const { return m_cSecond; }
    const std::vector<RvLobbyCharacterRecord>& GetRecords() const { return m_kRecords; }

private:
    int32_t m_iFirst;
    int8_t m_cSecond;
    std::vector<RvLobbyCharacterRecord> m_kRecords;
};

// 155: the worlds and their channels.
class RvTaskMessage155 : public RvTaskMessage
{
public:
    explicit RvTaskMessage155(std::vector<RvLobbyWorldRecord>&& kRecords);
    const std::vector<RvLobbyWorldRecord>& GetRecords() const { return m_kRecords; }

private:
    std::vector<RvLobbyWorldRecord> m_kRecords;
};

// 158: a number, a switch and two numbers.
class RvTaskMessage158 : public RvTaskMessage
{
public:
    RvTaskMessage158(int32_t iValue1, bool bFlag, int32_t iValue2, int32_t iValue3);
    int32_t GetValue1() const { return m_iValue1; }
    bool GetFlag() const { return m_bFlag; }
    int32_t GetValue2() const { return m_iValue2; }
    int32_t GetValue3() const { return m_iValue3; }

private:
    int32_t m_iValue1;
    bool m_bFlag;
    int32_t m_iValue2;
    int32_t m_iValue3;
};
