#pragma once
// The account holder (task "UserInfo", type 178), registered by the title scene: the account
// that logged in, the choices made on the way into the game, the game server to connect to
// and the channel list of the current world.
//
// Messages: 142 the account name and password; 143 the two selection values (param1 and
// param2; the board mode goes back to -1); 153 with a value of 0 or more the connection
// number; 220 the connection number and the game server's address "host:port"; 219 the
// channel list; 261 the board mode (param1). 167 asks for the channel list: when the last
// request went to the game server more than 10 s ago (or never), 167 goes on to the
// game-server network task and the answer comes as 219; otherwise 219 is posted at once from
// the kept list.
//
// The password is never written to a log: the login line names the account only.

#include "client/app/RvTask.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RvUserInfoTask : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_USER_INFO;
    static constexpr const char* TASK_NAME = "UserInfo";
    static constexpr int32_t RUN_ORDER = 6;
    static constexpr int LOG_CHANNEL = 14;
    static constexpr size_t TEXT_SIZE = 256;
    static constexpr float CHANNEL_LIST_MAX_AGE = 10.0f;

    RvUserInfoTask();
    ~RvUserInfoTask() override;

    bool RecvMsg(RvTaskMessage* pkMessage) override;

    // The account holder of the program's task manager, or null.
    static RvUserInfoTask* Find();

    const char* GetAccountName() const { return m_acAccountName; }
    const char* GetPassword() const { return m_acPassword; }
    int32_t GetConnectionNumber() const { return m_iConnectionNumber; }
    // The game server of the last 220: host and port (empty and 0 before one came).
    const char* GetServerHost() const { return m_kServerHost.c_str(); }
    int GetServerPort() const { return m_iServerPort; }

    int32_t GetSelectionA() const { return m_iSelectionA; }
    int32_t GetSelectionB() const { return m_iSelectionB; }
    int32_t GetBoardMode() const { return m_iBoardMode; }

    // Null leaves the name as it is; at most 255 bytes are kept.
    void SetWorldName(const char* pcName);
    const char* GetWorldName() const { return m_acWorldName; }
    void SetWorldId(uint8_t ucWorldId) { m_ucWorldId = ucWorldId; }
    uint8_t GetWorldId() const { return m_ucWorldId; }

    const std::vector<RvTaskMessage219::Entry>& GetChannelList() const { return m_kChannels; }
    // The name of the kept channel entry of that index ("" when there is none), and that of
    // the current selection (selection B).
    const char* GetSelectionText(int32_t iValue) const;
    const char* GetSelectionText() const { return GetSelectionText(m_iSelectionB); }

private:
    void TakeServerAddress(const char* pcAddress);
    void AnswerChannelListRequest();

    char m_acAccountName[TEXT_SIZE];
    char m_acPassword[TEXT_SIZE];
    char m_acWorldName[TEXT_SIZE];
    uint8_t m_ucWorldId;
    int32_t m_iConnectionNumber;
    std::string m_kServerHost;
    int m_iServerPort;
    int32_t m_iSelectionA;
    int32_t m_iSelectionB;
    int32_t m_iBoardMode;
    std::vector<RvTaskMessage219::Entry> m_kChannels;
    bool m_bChannelListAsked;
    float m_fChannelListAskedAt;
};
