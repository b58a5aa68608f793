#pragma once
// The monitor console: remote commands registered by name on the transport's monitor port.
// A developer and server facility; the client never starts one.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KvNetworkMonitorCallback : public NiMemObject
{
public:
    virtual ~KvNetworkMonitorCallback() = default;
    // The result goes back to the console's caller.
    virtual int OnCommand(int iConnectionId, const std::vector<std::string>& kArguments) = 0;
    std::string m_kName;
};

class KvNetworkMonitorConsole : public NiMemObject
{
public:
    KvNetworkMonitorConsole();
    virtual ~KvNetworkMonitorConsole();
    KvNetworkMonitorConsole(const KvNetworkMonitorConsole&) = delete;
    KvNetworkMonitorConsole& operator=(const KvNetworkMonitorConsole&) = delete;

    // The callback of the command named by the first argument; 0 when there is none.
    virtual int OnCommand(int iConnectionId, const std::vector<std::string>& kArguments);

    // 0 when the transport's monitor starts on the port (at most iLimit sessions, logging in
    // with pcPassword); -1 otherwise. This console becomes the one the monitor calls.
    int Start(uint16_t usPort, int iLimit, const char* pcPassword);
    // Takes the callback for a non-empty name (the console deletes it); anything else is
    // refused and a given callback deleted.
    bool AddCommand(const char* pcName, KvNetworkMonitorCallback* pkCallback);
    // 0 for a negative id, -1 for an empty text, else the text is sent and 0 returned.
    int SendText(int iConnectionId, const char* pcText, int iLength);
    int CloseConnection(int iConnectionId);
    void Stop();

    size_t GetCommandCount() const { return m_kCommands.size(); }
    static KvNetworkMonitorConsole* GetCurrent();

private:
    std::map<std::string, KvNetworkMonitorCallback*> m_kCommands;
};
