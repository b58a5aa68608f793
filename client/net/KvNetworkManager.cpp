/*
 * Runs the transport on behalf of the KvNetwork sessions: it opens contexts for connecting or
 * listening, moves records and closes across, and keeps the transport's logs. A process-wide map
 * from context to session ties both sides together. ConnectClient and Listen add an entry, the
 * callbacks handed to the transport find their session through it, and FreeContext removes the
 * entry before it cleans the context up. Initialize creates the map, so it has to come before
 * connecting or listening; Step then drives the transport until Finalize frees what is left. The
 * shared state has no locking and relies on use from one thread.
 */
#include "client/net/KvNetworkManager.h"

#include "client/net/KvNetwork.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_logwriter.h"
#include "client/net/transport/qnt_poll.h"
#include "client/net/transport/qnt_record.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/transport_error.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

namespace {

// Null outside Initialize and Finalize. The sessions in it are borrowed: erasing an entry never
// deletes a KvNetwork, while the context used as key is cleaned up by FreeContext.
std::map<qnt_tcpcontext*, KvNetwork*>* g_pkKvContextMap = nullptr;
FILE* g_pkKvManagerLog = nullptr;
logwriter* g_pkKvLogWriter = nullptr;

// Gives null for a dead handle, before Initialize, and for a context already taken out of the map.
// The callbacks depend on that null to ignore events of a context that is being freed.
KvNetwork* KvSessionOf(const qnt_conn_handle& kHandle)
{
    if (!g_pkKvContextMap || !qnt_conn_is_valid(kHandle))
        return nullptr;
    auto kIt = g_pkKvContextMap->find(qnt_conn_get_tcpcontext(kHandle));
    return kIt == g_pkKvContextMap->end() ? nullptr : kIt->second;
}

void KvForgetContext(qnt_tcpcontext* pkContext)
{
    if (!g_pkKvContextMap)
        return;
    auto kIt = g_pkKvContextMap->find(pkContext);
    if (kIt == g_pkKvContextMap->end())
        return;
    KvNetwork* pkSession = kIt->second;
    g_pkKvContextMap->erase(kIt);
    // The session is reset only if it still holds this very context; one that has moved on to
    // another context keeps its new context and connection.
    if (pkSession && pkSession->GetContext() == pkContext) {
        pkSession->SetContext(nullptr);
        pkSession->SetConnection(-1, qnt_conn_handle{});
    }
}

int KvOnListenReceive(qnt_conn_handle kHandle, const char* pcData, int iLength)
{
    return KvNetworkManager::OnConnReceive(kHandle, pcData, iLength);
}

int KvOnListenAccept(qnt_conn_handle kHandle)
{
    // Accepted connections are reported through OnListenConnectionOpened, not OnConnected, and the
    // session's own connection handle is left as it is.
    KvNetwork* pkSession = KvSessionOf(kHandle);
    if (pkSession)
        pkSession->OnListenConnectionOpened(qnt_conn_check(kHandle));
    return 0;
}

int KvOnListenClose(qnt_conn_handle kHandle, int iReason)
{
    // Unlike OnConnClose, this does not compare the handle with the session's stored one, because
    // a listening session serves many connections and each close has to be reported.
    KvNetwork* pkSession = KvSessionOf(kHandle);
    if (!pkSession)
        return 0;
    const int iId = qnt_conn_check(kHandle);
    pkSession->OnConnectionClosed(iId);
    pkSession->OnDisconnected(iId, qnt_close_reason_string(iReason));
    return 0;
}

} // namespace

int KvNetworkManager::Initialize(int iLimit1, int iLimit2, int iLimit3, int iLimit4, int iLimit5, int iLimit6,
                                 int iLimit7)
{
    qnt_init_params kParams;
    qnt_init_params_default(&kParams);
    const int aiLimits[7] = {iLimit1, iLimit2, iLimit3, iLimit4, iLimit5, iLimit6, iLimit7};
    int32_t* apiFields[7] = {&kParams.max_tcpcontext, &kParams.max_taskcontext, &kParams.max_conn, &kParams.max_search,
                             &kParams.max_array,      &kParams.reserved1,       &kParams.reserved2};
    for (int i = 0; i < 7; ++i) {
        // A limit of -1 keeps the value from qnt_init_params_default; other values, 0 included,
        // are written through. With iLimit3 = 500 and the rest -1, only max_conn changes, to 500.
        if (aiLimits[i] != -1)
            *apiFields[i] = aiLimits[i];
    }
    const int iResult = qnt_initialize(&kParams);
    qnt_set_verbose_mode(0);
    // The transport's own lines go into "stderr.<process>.<number>" files of the working folder's "qntlog" folder,
    // a new file after each megabyte, not onto the console.
    CreateDirectoryA("qntlog", nullptr);
    qnt_set_log_dir("./qntlog/", 1048576);
    qnt_set_error_sink(&OnTransportError);
    if (!g_pkKvContextMap)
        g_pkKvContextMap = new std::map<qnt_tcpcontext*, KvNetwork*>;
    else
        g_pkKvContextMap->clear();
    KvNetwork::ResetSendQueueRegistry();
    // An already running transport counts as success, so a repeated call returns 0; other results
    // are passed on unchanged.
    return iResult == QNT_E_ALREADY_DONE ? 0 : iResult;
}

void KvNetworkManager::Finalize()
{
    if (g_pkKvManagerLog) {
        fclose(g_pkKvManagerLog);
        // Set to null because the error sink is still installed: errors reported while the
        // contexts are freed below then skip this file and go only to WritePacketLog.
        g_pkKvManagerLog = nullptr;
    }
    if (g_pkKvContextMap) {
        // FreeContext erases the entry it is given, which both ends the loop and makes a kept
        // iterator useless, so begin() is taken anew each round.
        while (!g_pkKvContextMap->empty())
            FreeContext(g_pkKvContextMap->begin()->first);
        delete g_pkKvContextMap;
        g_pkKvContextMap = nullptr;
    }
    KvNetwork::ResetSendQueueRegistry();
    if (g_pkKvLogWriter) {
        qnt_logwriter_finalize();
        g_pkKvLogWriter = nullptr;
    }
    // The sink is removed only after the contexts and the log writer are gone, so their errors are
    // still reported, while those of qnt_finalize no longer reach OnTransportError.
    qnt_set_error_sink(nullptr);
    qnt_finalize();
}

bool KvNetworkManager::IsInitialized()
{
    // The map doubles as the flag: Initialize creates it and Finalize deletes it.
    return g_pkKvContextMap != nullptr;
}

bool KvNetworkManager::OpenLog()
{
    // Initialize sets the verbose mode back to 0, so this call belongs after it. The verbose mode
    // changes even if the file cannot be opened, and a second call keeps the file already open.
    qnt_set_verbose_mode(1);
    qnt_set_log_dir("./qntlog/", 1048576);
    if (!g_pkKvManagerLog) {
        char acName[64];
        snprintf(acName, sizeof(acName), "qntlog%d.log", static_cast<int>(time(nullptr)));
        g_pkKvManagerLog = fopen(acName, "w");
    }
    return g_pkKvManagerLog != nullptr;
}

// Returns the connection id, or a negative code on failure. A valid handle here does not mean the
// link is up: OnConnEstablished tells the session that later through OnConnected.
int KvNetworkManager::ConnectClient(const char* pcHost, uint16_t usPort, int iMaxConnections, int iSendBuffer,
                                    int iReceiveBuffer, int iIdleTimeout, KvNetwork* pkSession, bool bEncrypt,
                                    int iRecordsPerPoll, bool bCompress, bool bTransportFlag)
{
    if (!pkSession)
        return -1;
    if (!g_pkKvContextMap) {
        KvNetwork::WritePacketLog("KvNetworkManager:: not initialized\n");
        return -1;
    }
    const int iCipher = bEncrypt ? QNT_CIPHER_BLOWFISH : 0;
    const int iKeyLength = bEncrypt ? BLOWFISH_KEY_LENGTH : 0;
    // The session has room for one context pointer, so an earlier context is given up before the
    // new one replaces it.
    if (pkSession->GetContext())
        pkSession->ReleaseContext();
    // The receive size goes in before the send size, the reverse of this method's own parameters.
    // Both are plain ints, so a swap would compile unnoticed.
    qnt_tcpcontext* pkContext = qnt_tcpcontext_create(0, "0.0.0.0", 0, iMaxConnections, iReceiveBuffer, iSendBuffer,
                                                      iIdleTimeout, iCipher, iKeyLength, 1, bTransportFlag ? 1 : 0, 0);
    if (!pkContext) {
        const int iError = qnt_get_last_error();
        KvNetwork::WritePacketLog("KvNetworkManager:: cannot create tcpcontext : %s\n", qnt_strerror(iError));
        // Keeps the result negative so that it cannot be taken for a connection id: an error of -7
        // is returned as -7, an error of 0 becomes -1.
        return iError < 0 ? iError : -1;
    }
    qnt_tcpcontext_set_conn_timeout_refresh(pkContext, 1, 0);
    if (bCompress)
        qnt_tcpcontext_enable_compression(pkContext, COMPRESSION_WORK_SIZE);
    qnt_tcpcontext_set_conn_parser(pkContext, qnt_parse_record, &OnConnReceive);
    qnt_tcpcontext_set_parse_count(pkContext, iRecordsPerPoll);
    // Connections copy the watchers when they are made, so they go in before the connect.
    qnt_tcpcontext_set_conn_acceptwatcher(pkContext, &OnConnEstablished);
    qnt_tcpcontext_set_conn_closewatcher(pkContext, &OnConnClose);
    (*g_pkKvContextMap)[pkContext] = pkSession;
    // Map entry and session pointer are both set before the connect, so a callback raised from
    // then on already finds its session.
    pkSession->SetContext(pkContext);
    const qnt_conn_handle kHandle = qnt_tcpcontext_connect(pkContext, pcHost ? pcHost : "", usPort);
    if (qnt_conn_is_valid(kHandle)) {
        const int iId = qnt_conn_check(kHandle);
        // OnConnClose compares closing handles with the one stored here; without it the close of
        // this connection would be dropped as a foreign one.
        pkSession->SetConnection(iId, kHandle);
        return iId;
    }
    // Read before FreeContext, since the cleanup makes further transport calls that could replace
    // the last error.
    const int iError = qnt_get_last_error();
    FreeContext(pkContext);
    pkSession->SetContext(nullptr);
    return iError < 0 ? iError : -1;
}

void KvNetworkManager::Step()
{
    qnt_poll();
    if (g_pkKvLogWriter)
        qnt_logwriter_poll();
}

int KvNetworkManager::OpenLogWriter(const char* pcHost, uint16_t usPort, int iValue)
{
    // An existing writer is kept and counts as success; host, port and value of the later call are
    // then ignored.
    if (g_pkKvLogWriter)
        return 0;
    if (!qnt_logwriter_get_context())
        qnt_logwriter_init(1);
    g_pkKvLogWriter = qnt_logwriter_new(pcHost ? pcHost : "", usPort, iValue);
    return g_pkKvLogWriter ? 0 : -1;
}

void KvNetworkManager::WriteLogLine(int, const char* pcText1, const char* pcText2, const char* pcText3,
                                    const char* pcFormat, ...)
{
    if (!g_pkKvLogWriter || !pcFormat)
        return;
    char acLine[1024];
    va_list kArgs;
    va_start(kArgs, pcFormat);
    // Text beyond 1023 characters is cut off. The finished line is passed on as an argument below,
    // so percent signs in it are not formatted a second time.
    vsnprintf(acLine, sizeof(acLine), pcFormat, kArgs);
    va_end(kArgs);
    // The first three columns are padded on the left to at least 5, 6 and 6 characters: "ab" as
    // the first text becomes three spaces and "ab". A null text gives a blank column, so the
    // commas stay.
    qnt_logwriter_printf(g_pkKvLogWriter, "%5s,%6s,%6s,%s", pcText1 ? pcText1 : "", pcText2 ? pcText2 : "",
                         pcText3 ? pcText3 : "", acLine);
}

bool KvNetworkManager::HasLogWriter()
{
    return g_pkKvLogWriter != nullptr;
}

int KvNetworkManager::WriteRecord(const qnt_conn_handle& kHandle, const void* pvBytes, int iLength)
{
    if (!qnt_conn_is_valid(kHandle))
        return -103;
    // A record needs two bytes more than its payload: 100 bytes need a write space of 102, and at
    // 101 nothing is written and 0 is returned. So 0 means that the caller still has the packet
    // and may try again, unlike -103.
    if (qnt_conn_writable(kHandle) < iLength + 2)
        return 0;
    return qnt_conn_write_record(kHandle, pvBytes, iLength);
}

int KvNetworkManager::WriteRecord(int iConnectionId, const void* pvBytes, int iLength)
{
    if (iConnectionId < 0)
        return -103;
    // The id is resolved at the time of the call and may by then name a later connection in the
    // same slot. Callers that hold a handle should use the overload above.
    return WriteRecord(qnt_conn_handle_from_id(iConnectionId), pvBytes, iLength);
}

bool KvNetworkManager::IsWritable(int iConnectionId)
{
    // The negative codes of GetWriteSpace and a full buffer both come out as false here.
    return GetWriteSpace(iConnectionId) > 0;
}

int KvNetworkManager::GetWriteSpace(int iConnectionId)
{
    if (iConnectionId < 0)
        return -1;
    return GetWriteSpace(qnt_conn_handle_from_id(iConnectionId));
}

int KvNetworkManager::GetWriteSpace(const qnt_conn_handle& kHandle)
{
    if (!qnt_conn_is_valid(kHandle))
        return -103;
    return qnt_conn_writable(kHandle);
}

int KvNetworkManager::CloseConnection(int iConnectionId, int iCloseTimeout)
{
    if (iConnectionId < 0)
        return -1;
    return CloseConnection(qnt_conn_handle_from_id(iConnectionId), iCloseTimeout);
}

int KvNetworkManager::CloseConnection(const qnt_conn_handle& kHandle, int iCloseTimeout)
{
    // A negative write space is treated like a dead handle, so such a connection is not closed
    // again and the caller gets -1.
    if (!qnt_conn_is_valid(kHandle) || qnt_conn_writable(kHandle) < 0)
        return -1;
    // Taken before the close, while the handle still surely resolves to its id.
    const int iId = qnt_conn_check(kHandle);
    qnt_conn_close(kHandle);
    qnt_conn_set_timeout(kHandle, iCloseTimeout);
    return iId;
}

void KvNetworkManager::CloseAll()
{
    if (!g_pkKvContextMap)
        return;
    while (!g_pkKvContextMap->empty())
        FreeContext(g_pkKvContextMap->begin()->first);
}

void KvNetworkManager::FreeContext(qnt_tcpcontext* pkContext)
{
    // Only contexts found in the map are cleaned up. The pointer is merely compared, not followed,
    // so a second call for the same context does nothing instead of cleaning it up twice.
    if (!pkContext || !g_pkKvContextMap || !g_pkKvContextMap->count(pkContext))
        return;
    // Out of the map first: the closes that follow reach no session.
    KvForgetContext(pkContext);
    qnt_tcpcontext_cleanup(pkContext);
}

void KvNetworkManager::RemoveSession(KvNetwork* pkSession)
{
    if (!g_pkKvContextMap || !pkSession)
        return;
    for (auto kIt = g_pkKvContextMap->begin(); kIt != g_pkKvContextMap->end(); ++kIt) {
        if (kIt->second == pkSession) {
            FreeContext(kIt->first);
            // FreeContext has erased the entry under kIt, so the loop must not advance it.
            return;
        }
    }
}

KvNetwork* KvNetworkManager::FindSession(qnt_tcpcontext* pkContext)
{
    if (!g_pkKvContextMap)
        return nullptr;
    auto kIt = g_pkKvContextMap->find(pkContext);
    return kIt == g_pkKvContextMap->end() ? nullptr : kIt->second;
}

bool KvNetworkManager::GetEndpointInfo(int iConnectionId, KvEndpointInfo& kInfo)
{
    if (iConnectionId < 0)
        return false;
    return GetEndpointInfo(qnt_conn_handle_from_id(iConnectionId), kInfo);
}

bool KvNetworkManager::GetEndpointInfo(const qnt_conn_handle& kHandle, KvEndpointInfo& kInfo)
{
    if (!qnt_conn_is_valid(kHandle))
        return false;
    conn_t* pkConn = kHandle.conn;
    char acText[64];
    // acText serves both addresses in turn; each text is copied into its string before the buffer
    // is used again.
    kInfo.m_kPeerText = qnt_conn_get_remote_ipv4_addr_string(pkConn, acText, sizeof(acText)) ? acText : "";
    kInfo.m_kLocalText = qnt_conn_get_local_ipv4_addr_string(pkConn, acText, sizeof(acText)) ? acText : "";
    int iPort = 0;
    memset(kInfo.m_aucPeerAddress, 0, 4);
    memset(kInfo.m_aucLocalAddress, 0, 4);
    qnt_conn_get_remote_ipv4_addr(pkConn, kInfo.m_aucPeerAddress, &iPort);
    kInfo.m_usPeerPort = static_cast<uint16_t>(iPort);
    // Reset so that the peer's port cannot show up as the local one if the next call leaves iPort
    // untouched.
    iPort = 0;
    qnt_conn_get_local_ipv4_addr(pkConn, kInfo.m_aucLocalAddress, &iPort);
    kInfo.m_usLocalPort = static_cast<uint16_t>(iPort);
    qnt_conn_stat kStat{};
    qnt_conn_get_stat(pkConn, &kStat);
    // The order is fixed by position: bytes read, bytes written, read calls, write calls.
    kInfo.m_allTraffic[0] = kStat.read_byte;
    kInfo.m_allTraffic[1] = kStat.write_byte;
    kInfo.m_allTraffic[2] = kStat.read_syscall;
    kInfo.m_allTraffic[3] = kStat.write_syscall;
    return true;
}

bool KvNetworkManager::Listen(KvNetwork* pkSession, uint16_t usPort, int iMaxConnections, int iSendBuffer,
                              int iReceiveBuffer, int iIdleTimeout, bool bEncrypt, int iRecordsPerPoll, bool bCompress,
                              bool bTransportFlag)
{
    if (!pkSession || !g_pkKvContextMap)
        return false;
    if (pkSession->GetContext())
        pkSession->ReleaseContext();
    qnt_tcpcontext* pkContext = qnt_tcpcontext_create(1, "0.0.0.0", usPort, iMaxConnections, iReceiveBuffer,
                                                      iSendBuffer, iIdleTimeout, bEncrypt ? QNT_CIPHER_BLOWFISH : 0,
                                                      bEncrypt ? BLOWFISH_KEY_LENGTH : 0, 0, bTransportFlag ? 1 : 0, 0);
    if (!pkContext) {
        KvNetwork::WritePacketLog("KvNetworkManager:: cannot create tcpcontext : %s\n",
                                  qnt_strerror(qnt_get_last_error()));
        return false;
    }
    if (bCompress)
        qnt_tcpcontext_enable_compression(pkContext, COMPRESSION_WORK_SIZE);
    qnt_tcpcontext_set_conn_parser(pkContext, qnt_parse_record, &KvOnListenReceive);
    qnt_tcpcontext_set_parse_count(pkContext, iRecordsPerPoll);
    qnt_tcpcontext_set_conn_acceptwatcher(pkContext, &KvOnListenAccept);
    qnt_tcpcontext_set_conn_closewatcher(pkContext, &KvOnListenClose);
    (*g_pkKvContextMap)[pkContext] = pkSession;
    // The session receives only the context. No SetConnection follows, as there is no single
    // connection to store.
    pkSession->SetContext(pkContext);
    qnt_log("KvNetworkManager:: start loop with Port %d by ListenMode\n", usPort);
    return true;
}

bool KvNetworkManager::ListenSwp(KvNetwork*, uint16_t usPort, int)
{
    qnt_log("KvNetworkManager:: start loop with Port %d by SWP ListenMode\n", usPort);
    qnt_log("KvNetworkManager:: qnt_vec_init_mainserv: err\n");
    return false;
}

int KvNetworkManager::OnConnReceive(qnt_conn_handle kHandle, const char* pcData, int iLength)
{
    const int iId = qnt_conn_check(kHandle);
    // A dead handle returns its negative check result to the transport. Otherwise the answer is 0,
    // whatever OnReceive returned.
    if (iId < 0)
        return iId;
    KvNetwork* pkSession = KvSessionOf(kHandle);
    if (!pkSession)
        return 0;
    pkSession->OnReceive(iId, reinterpret_cast<const unsigned char*>(pcData), iLength);
    return 0;
}

int KvNetworkManager::OnConnEstablished(qnt_conn_handle kHandle)
{
    KvNetwork* pkSession = KvSessionOf(kHandle);
    if (pkSession)
        pkSession->OnConnected(qnt_conn_check(kHandle));
    return 0;
}

int KvNetworkManager::OnConnClose(qnt_conn_handle kHandle, int iReason)
{
    KvNetwork* pkSession = KvSessionOf(kHandle);
    if (!pkSession)
        return 0;
    const int iId = qnt_conn_check(kHandle);
    // A close of an earlier connection of the session (before a reconnect) is not its own.
    if (!qnt_conn_equal(pkSession->GetConnectionHandle(), kHandle))
        return 0;
    // The session first handles the closed connection itself and only then tells the derived
    // class, so OnDisconnected runs after that work is done.
    pkSession->OnConnectionClosed(iId);
    const char* pcReason = qnt_close_reason_string(iReason);
    pkSession->OnDisconnected(iId, pcReason);
    qnt_log("Disconnected(%d) reason : %s\n", iId, pcReason ? pcReason : "");
    return 0;
}

void KvNetworkManager::OnTransportError(int iVerboseMode, const char* pcText)
{
    if (!pcText)
        return;
    // The transport's lines end with their own line break: each log line ends with one.
    size_t stLength = strlen(pcText);
    // Strips all trailing line breaks: "abc\r\n" shrinks from 5 characters to 3. Text made only of
    // line breaks ends at length 0 and still gives a log line with its prefix.
    while (stLength > 0 && (pcText[stLength - 1] == '\n' || pcText[stLength - 1] == '\r'))
        --stLength;
    // The precision of "%.*s" must be an int, and it also stops the output at 4096 characters
    // without copying or changing the transport's text.
    const int iLength = static_cast<int>(std::min<size_t>(stLength, 4096));
    if (g_pkKvManagerLog) {
        SYSTEMTIME kTime;
        GetLocalTime(&kTime);
        fprintf(g_pkKvManagerLog, "%04d/%02d/%02d,%02d:%02d:%02d QNT ERROR OUT : mode%d : %.*s\n", kTime.wYear,
                kTime.wMonth, kTime.wDay, kTime.wHour, kTime.wMinute, kTime.wSecond, iVerboseMode, iLength, pcText);
    }
    KvNetwork::WritePacketLog("mode%d : %.*s\n", iVerboseMode, iLength, pcText);
}
