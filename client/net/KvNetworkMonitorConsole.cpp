/*
 * Runs named remote commands for the one console that is current in the process. Start makes an
 * object current; the monitor then calls one plain function for the commands, which turns the raw
 * arguments into strings and passes them to that object, whose map picks the callback by the first
 * argument. The console owns its callbacks from AddCommand until Stop or its own destruction.
 */
#include "client/net/KvNetworkMonitorConsole.h"

#include "client/net/KvNetworkManager.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_monitor.h"

#include <string>

namespace {

KvNetworkMonitorConsole* g_pkKvMonitorConsole = nullptr;

int KvMonitorCommandTrampoline(qnt_conn_handle kHandle, int iArgc, char** ppcArgv)
{
    if (!g_pkKvMonitorConsole)
        return 0;
    std::vector<std::string> kArguments;
    for (int i = 0; i < iArgc && ppcArgv; ++i)
        kArguments.emplace_back(ppcArgv[i] ? ppcArgv[i] : "");
    return g_pkKvMonitorConsole->OnCommand(qnt_conn_check(kHandle), kArguments);
}

} // namespace

KvNetworkMonitorConsole::KvNetworkMonitorConsole() = default;

// Stop empties the map, so destroying a stopped console deletes nothing twice. The global is
// cleared only when it is this object, because a later Start on another console may have replaced
// it.
KvNetworkMonitorConsole::~KvNetworkMonitorConsole()
{
    for (auto& kEntry : m_kCommands)
        delete kEntry.second;
    if (g_pkKvMonitorConsole == this)
        g_pkKvMonitorConsole = nullptr;
}

KvNetworkMonitorConsole* KvNetworkMonitorConsole::GetCurrent()
{
    return g_pkKvMonitorConsole;
}

int KvNetworkMonitorConsole::OnCommand(int iConnectionId, const std::vector<std::string>& kArguments)
{
    if (m_kCommands.empty() || kArguments.empty())
        return 0;
    auto kIt = m_kCommands.find(kArguments[0]);
    return kIt == m_kCommands.end() ? 0 : kIt->second->OnCommand(iConnectionId, kArguments);
}

int KvNetworkMonitorConsole::Start(uint16_t usPort, int iLimit, const char* pcPassword)
{
    if (qnt_monitor_init(usPort, iLimit, pcPassword) != 0)
        return -1;
    g_pkKvMonitorConsole = this;
    return 0;
}

bool KvNetworkMonitorConsole::AddCommand(const char* pcName, KvNetworkMonitorCallback* pkCallback)
{
    // The checks run left to right: an empty or duplicate name is refused before the transport
    // hears of it, and the map takes the callback only once the transport has accepted the name.
    if (!pkCallback || !pcName || !*pcName || m_kCommands.count(pcName) ||
        qnt_monitor_add_command(pcName, QNT_MONITOR_ANY_ARGS, &KvMonitorCommandTrampoline, "") != 0) {
        delete pkCallback;
        return false;
    }
    pkCallback->m_kName = pcName;
    m_kCommands.emplace(pcName, pkCallback);
    return true;
}

int KvNetworkMonitorConsole::SendText(int iConnectionId, const char* pcText, int iLength)
{
    if (iConnectionId < 0)
        return 0;
    if (!pcText || iLength <= 0 || !*pcText)
        return -1;
    // Copying exactly iLength characters supplies the ending zero that a slice of a larger text
    // lacks.
    qnt_monitor_reply(qnt_conn_handle_from_id(iConnectionId), 0,
                      std::string(pcText, static_cast<size_t>(iLength)).c_str());
    return 0;
}

int KvNetworkMonitorConsole::CloseConnection(int iConnectionId)
{
    if (iConnectionId < 0)
        return -1;
    return KvNetworkManager::CloseConnection(iConnectionId, 0);
}

void KvNetworkMonitorConsole::Stop()
{
    for (auto& kEntry : m_kCommands)
        delete kEntry.second;
    m_kCommands.clear();
    qnt_monitor_finalize();
    if (g_pkKvMonitorConsole == this)
        g_pkKvMonitorConsole = nullptr;
}
