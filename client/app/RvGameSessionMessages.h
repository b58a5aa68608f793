#pragma once
// The game-server session's task messages with a payload: the login (163), the chat line to
// send (171) and received (247) and the keepalive echo (248). 215, 216, 217 and 218 carry
// one number in param1.

#include "client/app/RvTaskMessage.h"

#include <cstddef>
#include <cstdint>

// 163: the game-server login. The password travels only here; it is never logged.
class RvTaskMessage163 : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 256;
    RvTaskMessage163(const char* pcAccountName, const char* pcPassword, int32_t iConnectionNumber);
    ~RvTaskMessage163() override;
    const char* GetAccountName() const { return m_acAccountName; }
    const char* GetPassword() const { return m_acPassword; }
    int32_t GetConnectionNumber() const { return m_iConnectionNumber; }

private:
    char m_acAccountName[TEXT_SIZE];
    char m_acPassword[TEXT_SIZE];
    int32_t m_iConnectionNumber;
};

// 171: a chat line to send. Kinds 0, 3, 4 and 6 go out as a chat line, 5 as a tell to the
// target, 7 to the group; any other kind is not sent.
class RvChatSendMessage : public RvTaskMessage
{
public:
    static constexpr size_t TEXT_SIZE = 1536;
    static constexpr size_t TARGET_SIZE = 192;
    // The target is empty when there is none; the group id is -1 unless the kind is 7.
    RvChatSendMessage(int16_t sKind, const char* pcText, const char* pcTarget, int32_t iGroupId);
    int16_t GetKind() const { return m_sKind; }
    const char* GetText() const { return m_acText; }
    const char* GetTarget() const { return m_acTarget; }
    int32_t GetGroupId() const { return m_iGroupId; }

private:
    int16_t m_sKind;
    char m_acText[TEXT_SIZE];
    char m_acTarget[TARGET_SIZE];
    int32_t m_iGroupId;
};
typedef RvChatSendMessage RvTaskMessage171;

// 247: a chat line received: the chat kind 0-8 of the channel code, the speaker, the text
// and a value.
class RvTaskMessage247 : public RvTaskMessage
{
public:
    static constexpr size_t NAME_SIZE = 192;
    static constexpr size_t TEXT_SIZE = 1536;
    // The kind of a channel code (41-47: 0-6, 335: 7, 348: 8), or -1 for any other code.
    static int ChatKindOfCode(int iChannelCode);
    RvTaskMessage247(int iChannelCode, const char* pcName, const char* pcText, int32_t iValue);
    // With an empty name and text, for a reader that fills them in place (NameField and
    // TextField, each kept terminated within its size by the reader).
    RvTaskMessage247(int iChannelCode, int32_t iValue);
    uint16_t GetKind() const { return m_usKind; }
    const char* GetName() const { return m_acName; }
    const char* GetText() const { return m_acText; }
    int32_t GetValue() const { return m_iValue; }
    char* NameField() { return m_acName; }
    char* TextField() { return m_acText; }

private:
    uint16_t m_usKind;
    char m_acName[NAME_SIZE];
    char m_acText[TEXT_SIZE];
    int32_t m_iValue;
};
// A chat line as the shops and the packet handlers hand it to the chat task.
using RvChatLineMessage = RvTaskMessage247;

// 248: the time stamp that a keepalive carried, echoed by the server.
class RvTaskMessage248 : public RvTaskMessage
{
public:
    explicit RvTaskMessage248(uint32_t uiStamp);
    uint32_t GetStamp() const { return m_uiStamp; }

private:
    uint32_t m_uiStamp;
};
