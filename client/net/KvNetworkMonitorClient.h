#pragma once
// A link to a remote monitor console (a statistics or log server), named by a process-wide
// id. A developer and server facility; the client never makes one.

#include "engine/system/NiMemory.h"

#include <cstdint>
#include <string>

class KvNetworkMonitorClient : public NiMemObject
{
public:
    // The name is also the credential the console knows the link by.
    KvNetworkMonitorClient(const char* pcHost, uint16_t usPort, const char* pcName);
    virtual ~KvNetworkMonitorClient();
    KvNetworkMonitorClient(const KvNetworkMonitorClient&) = delete;
    KvNetworkMonitorClient& operator=(const KvNetworkMonitorClient&) = delete;

    virtual int OnOutput(int iResult, const char* pcText);

    // The id, or -1.
    int Connect();
    bool IsConnected() const;
    // 0 when not connected, else what the link's write gives.
    int Send(const char* pcText);

    int GetId() const { return m_iId; }
    static bool InitAll(int iCount);
    static void ClearAll();
    static size_t GetRegisteredCount();

private:
    int m_iId;
    int m_iLinkValue;
    std::string m_kHost;
    std::string m_kName;
    uint16_t m_usPort;
};
