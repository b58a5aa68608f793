/*
 * Keeps a process-wide registry from id to client object and uses it to hand console output from
 * the transport's plain callback to the right object. A client enters the registry when
 * constructed and leaves it when destroyed. InitAll comes first: it empties the registry and
 * installs the callback, and Connect gives -1 until the transport reports its monitor client
 * running.
 */
#include "client/net/KvNetworkMonitorClient.h"

#include "client/net/transport/qnt_monclient.h"

#include <map>

namespace {

int g_iKvNextMonitorClientId = 0;

// A function-local static is built on first use, so a client constructed during static
// initialisation still finds a registry.
std::map<int, KvNetworkMonitorClient*>& MonitorClients()
{
    static std::map<int, KvNetworkMonitorClient*> s_kClients;
    return s_kClients;
}

void KvMonitorClientOutput(int iId, int, int iResult, const char* pcText, int)
{
    // Output for an id that is no longer registered is dropped, so a destroyed client is not
    // called.
    auto kIt = MonitorClients().find(iId);
    if (kIt != MonitorClients().end())
        kIt->second->OnOutput(iResult, pcText);
}

} // namespace

KvNetworkMonitorClient::KvNetworkMonitorClient(const char* pcHost, uint16_t usPort, const char* pcName)
    : m_iId(g_iKvNextMonitorClientId++), m_iLinkValue(-1), m_kHost(pcHost ? pcHost : ""), m_kName(pcName ? pcName : ""),
      m_usPort(usPort)
{
    MonitorClients()[m_iId] = this;
}

KvNetworkMonitorClient::~KvNetworkMonitorClient()
{
    MonitorClients().erase(m_iId);
    if (qnt_monitor_client_is_running())
        qnt_monitor_client_remove(m_iId);
}

int KvNetworkMonitorClient::OnOutput(int, const char*)
{
    return 0;
}

int KvNetworkMonitorClient::Connect()
{
    if (!qnt_monitor_client_is_running())
        return -1;
    qnt_monitor_client_entry kEntry;
    qnt_monitor_client_entry_init(&kEntry, m_iId, m_kHost.c_str(), m_usPort, m_kName.c_str());
    // Removing the id first lets a repeated Connect replace the earlier entry with a new one.
    qnt_monitor_client_remove(m_iId);
    if (qnt_monitor_client_add(&kEntry) != 0 || qnt_monitor_client_connect(m_iId) != 0)
        return -1;
    return m_iId;
}

bool KvNetworkMonitorClient::IsConnected() const
{
    return qnt_monitor_client_is_running() && qnt_monitor_client_is_connected(m_iId);
}

int KvNetworkMonitorClient::Send(const char* pcText)
{
    if (!IsConnected())
        return 0;
    return qnt_monitor_client_send(m_iId, m_iLinkValue, pcText ? pcText : "");
}

bool KvNetworkMonitorClient::InitAll(int iCount)
{
    MonitorClients().clear();
    const int iResult = qnt_monitor_client_init(iCount);
    qnt_monitor_client_set_output_callback(&KvMonitorClientOutput);
    return iResult == 0;
}

void KvNetworkMonitorClient::ClearAll()
{
    MonitorClients().clear();
}

size_t KvNetworkMonitorClient::GetRegisteredCount()
{
    return MonitorClients().size();
}
