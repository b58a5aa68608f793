/*
 * Carries packets between one session and its connections through KvNetworkManager. Outgoing
 * packets meet in RawSend, which writes a record at once or copies it to a queue per connection;
 * Poll steps the transport and then flushes the queues of every session through a shared registry.
 * Incoming records reach OnReceive, which hands them to raw listeners or checks the header and
 * calls the handler registered for the packet id. The mode set by Connect, Listen or ListenSwp
 * decides which sends are allowed and how a connection id is read, so one of them has to come
 * first. The packet log is shared by all sessions.
 */
#include "client/net/KvNetwork.h"

#include "client/net/KvNetworkManager.h"
#include "client/net/KvPacketStatistics.h"
#include "client/net/packet/KvPacketHeader.h"
#include "client/net/packet/KvPacketLog.h"
#include "client/net/packet/KvUnPacker.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_runtime.h"

#include <windows.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <list>
#include <new>

// One whole record, copied so that the sender may reuse its buffer; records are never merged or
// split here.
struct KvSendChunk
{
    std::vector<unsigned char> m_kBytes;
    time_t m_tQueued;
};

// Records waiting for one connection, in sending order. m_iPending is the sum of the chunk lengths
// and must change with every push and pop. m_pkCounters points into the owning session, so a queue
// must not outlive it.
struct KvSendQueue
{
    int m_iSerial;
    int m_iConnectionId;
    int m_iCircuitId;
    bool m_bCircuit;
    bool m_bEncrypt;
    int m_iPending;
    std::list<KvSendChunk> m_kChunks;
    KvTrafficCounters* m_pkCounters;
    qnt_conn_handle m_kHandle;
};

namespace {

constexpr size_t KV_NETWORK_LOG_LINE = 8192;

// Lists the queues of all sessions by serial number without owning them. Being a local static, it
// is built on first use, whatever the order in which other statics are set up.
std::map<int, KvSendQueue*>& SendQueueRegistry()
{
    static std::map<int, KvSendQueue*> s_kRegistry;
    return s_kRegistry;
}

int g_iKvNextQueueSerial = 0;
FILE* g_pkKvPacketLogFile = nullptr;
bool g_bKvPacketLogFlag = false;

void KvNetworkLogWriter(const char* pcLine)
{
    // The line is passed as an argument and not as the format, so a percent sign in packet text is
    // printed as it is.
    KvNetwork::WritePacketLog("%s", pcLine);
}

bool KvNetworkEndpointResolver(int iConnectionId, bool bCircuit, int, char* pcFrom, size_t stFromSize, char* pcTo,
                               size_t stToSize)
{
    KvEndpointInfo kInfo;
    // Only direct connections are named; for a circuit, or an unknown connection, false tells the
    // caller that neither buffer was filled.
    if (bCircuit || !KvNetworkManager::GetEndpointInfo(iConnectionId, kInfo))
        return false;
    snprintf(pcFrom, stFromSize, "%s", kInfo.m_kPeerText.c_str());
    snprintf(pcTo, stToSize, "%s", kInfo.m_kLocalText.c_str());
    return true;
}

void KvLocalTime(SYSTEMTIME& kTime)
{
    GetLocalTime(&kTime);
}

} // namespace

KvTrafficCounters::KvTrafficCounters() : m_aiCurrent{}, m_allTotal{}, m_aiPrevious{}, m_tLastRoll(0)
{
}

// Kinds outside 0 to 2 and counts of zero or less are ignored, so error results can be passed in
// without harm. The limit is tested by subtraction because the sum itself could overflow: with 10
// left below INT_MAX, adding 20 gives INT_MAX.
void KvTrafficCounters::Add(int iKind, int iBytes)
{
    if (iKind < 0 || iKind > 2 || iBytes <= 0)
        return;
    // A second's figure stops at the most an int holds.
    m_aiCurrent[iKind] = iBytes > INT_MAX - m_aiCurrent[iKind] ? INT_MAX : m_aiCurrent[iKind] + iBytes;
    m_allTotal[iKind] += iBytes;
}

// Acts only when the second changes. After 500 bytes in second 100, Roll(101) moves 500 to the
// previous figure and zeroes the current one; a further Roll(101) does nothing. A longer gap puts
// all bytes since the last roll into one figure.
void KvTrafficCounters::Roll(time_t tNow)
{
    if (tNow == m_tLastRoll)
        return;
    for (int i = 0; i < 3; ++i) {
        m_aiPrevious[i] = m_aiCurrent[i];
        m_aiCurrent[i] = 0;
    }
    m_tLastRoll = tNow;
}

int64_t KvTrafficCounters::GetPreviousBits(int iKind) const
{
    // Widened before the multiplication, because a figure near INT_MAX times 8 would not fit an
    // int.
    return iKind >= 0 && iKind <= 2 ? int64_t(m_aiPrevious[iKind]) * 8 : 0;
}

KvNetwork::KvNetwork()
    : m_kProtocolName("unknown"), m_usMajorVersion(0), m_usMinorVersion(0), m_iMode(MODE_NONE), m_iConnectionId(-1),
      m_iUnused(-1), m_iSendBufferSize(0), m_iReceiveBufferSize(0), m_iMaxCircuits(0xFFFF), m_iExtraConnections(0),
      m_bEncrypt(false), m_bCompress(false), m_bTransportFlag(false), m_iIdleTimeout(6000), m_iRecordsPerPoll(60),
      m_bRawMode(false), m_bConnected(false), m_pkContext(nullptr), m_kConnection{}, m_pkSendStatistics(nullptr),
      m_pkReceiveStatistics(nullptr), m_tConnectTime(0)
{
    g_bKvPacketLogFlag = false;
    // The packet reader reports through this session's log and names endpoints by it.
    KvSetPacketLogWriter(&KvNetworkLogWriter);
    KvSetPacketEndpointResolver(&KvNetworkEndpointResolver);
}

// The session owns its listeners, handlers, queues and statistics. The queues go through
// DeleteQueue so that the registry drops them too; otherwise a later FlushQueues of another
// session would follow freed pointers.
KvNetwork::~KvNetwork()
{
    for (KvRawListener* pkListener : m_kRawListeners)
        delete pkListener;
    for (auto& kEntry : m_kHandlers)
        delete kEntry.second;
    while (!m_kQueues.empty())
        DeleteQueue(m_kQueues.begin()->first);
    delete m_pkSendStatistics;
    delete m_pkReceiveStatistics;
    if (m_pkContext)
        KvNetworkManager::FreeContext(m_pkContext);
    KvNetworkManager::RemoveSession(this);
}

int KvNetwork::OnConnectionNotice(int, int)
{
    return 0;
}

int KvNetwork::OnMainLinkOpened(int)
{
    return 0;
}

int KvNetwork::OnMainLinkClosed(int)
{
    return 0;
}

int KvNetwork::OnCircuitNotice(int, int)
{
    return 0;
}

// Takes ownership of the handler. The first one for an id wins: a second is deleted and -1
// returned, so the caller must not touch its pointer after that.
int KvNetwork::RegisterHandler(uint16_t usPacketId, KvPacketHandler* pkHandler)
{
    if (!pkHandler)
        return -1;
    if (m_kHandlers.count(usPacketId)) {
        delete pkHandler;
        return -1;
    }
    pkHandler->m_usPacketId = usPacketId;
    pkHandler->m_pkOwner = this;
    if (m_pkReceiveStatistics)
        m_pkReceiveStatistics->Register(usPacketId, pkHandler->GetName());
    // The map owns the handlers and the index gives direct access by id. Registering id 300 in an
    // empty index makes 301 slots, with null in those not used.
    if (m_kHandlerIndex.size() <= usPacketId)
        m_kHandlerIndex.resize(static_cast<size_t>(usPacketId) + 1, nullptr);
    m_kHandlers.emplace(usPacketId, pkHandler);
    m_kHandlerIndex[usPacketId] = pkHandler;
    return 0;
}

int KvNetwork::AddRawListener(KvRawListener* pkListener)
{
    if (!pkListener)
        return -1;
    // The destructor deletes each entry of this list, so a listener must be added only once and
    // must come from new.
    m_kRawListeners.push_back(pkListener);
    pkListener->m_pkOwner = this;
    return 0;
}

bool KvNetwork::SetPacketMode(int iMode)
{
    return KvSetGlobalPacketMode(iMode);
}

int KvNetwork::GetPacketMode()
{
    return KvGetGlobalPacketMode();
}

// Must be called before Connect or Listen to have an effect on them. A size of 0 leaves the choice
// to the default for the mode.
void KvNetwork::SetBufferSizes(int iSend, int iReceive)
{
    m_iSendBufferSize = iSend;
    m_iReceiveBufferSize = iReceive;
}

void KvNetwork::SetProtocolVersion(const char* pcName, uint16_t usMajor, uint16_t usMinor)
{
    m_kProtocolName = pcName ? pcName : "unknown";
    m_usMajorVersion = usMajor;
    m_usMinorVersion = usMinor;
}

void KvNetwork::ApplyDefaultBufferSizes()
{
    int iSend = CLIENT_SEND_BUFFER;
    int iReceive = CLIENT_RECEIVE_BUFFER;
    if (m_iMode == MODE_LISTEN) {
        iSend = LISTEN_SEND_BUFFER;
        iReceive = LISTEN_RECEIVE_BUFFER;
    } else if (m_iMode == MODE_MAIN_LINK) {
        iSend = MAIN_LINK_SEND_BUFFER;
        iReceive = MAIN_LINK_RECEIVE_BUFFER;
    }
    // Only sizes still at 0 are filled in. Once filled they count as set, so a later call in
    // another mode keeps them.
    if (m_iSendBufferSize == 0)
        m_iSendBufferSize = iSend;
    if (m_iReceiveBufferSize == 0)
        m_iReceiveBufferSize = iReceive;
}

int KvNetwork::Connect(const char* pcHost, uint16_t usPort)
{
    // The mode is set first because the default buffer sizes depend on it. The old handle is
    // cleared here; SetConnection is what stores the new one.
    m_iMode = MODE_CLIENT;
    ApplyDefaultBufferSizes();
    m_kConnection = qnt_conn_handle{};
    const int iId =
        KvNetworkManager::ConnectClient(pcHost, usPort, 1, m_iSendBufferSize, m_iReceiveBufferSize, m_iIdleTimeout,
                                        this, m_bEncrypt, m_iRecordsPerPoll, m_bCompress, m_bTransportFlag);
    m_iConnectionId = iId;
    m_tConnectTime = time(nullptr);
    return iId;
}

void KvNetwork::SetConnection(int iConnectionId, const qnt_conn_handle& kHandle)
{
    m_iConnectionId = iConnectionId;
    m_kConnection = kHandle;
}

// Prefers the stored handle for the session's own connection and looks others up by id. A negative
// id gives an empty handle.
qnt_conn_handle KvNetwork::HandleOf(int iConnectionId) const
{
    if (iConnectionId >= 0 && iConnectionId == m_iConnectionId && m_kConnection.conn)
        return m_kConnection;
    return iConnectionId >= 0 ? qnt_conn_handle_from_id(iConnectionId) : qnt_conn_handle{};
}

int KvNetwork::Send(const KvPacker& kPacker)
{
    if (m_iConnectionId < 0)
        return -103;
    // Counted before the attempt, so the figures include packets that SendBytes then refuses.
    if (m_pkSendStatistics)
        m_pkSendStatistics->Count(kPacker.GetPacketId(), kPacker.GetPacketName(), kPacker.GetSize());
    return SendBytes(kPacker.GetBuffer(), kPacker.GetSize());
}

int KvNetwork::SendBytes(const void* pvBytes, int iLength)
{
    if (m_iConnectionId < 0 || m_iMode != MODE_CLIENT)
        return -103;
    return RawSend(m_iConnectionId, m_kConnection, pvBytes, iLength, false);
}

int KvNetwork::SendTo(int iConnectionId, const KvPacker& kPacker)
{
    return RawSend(iConnectionId, HandleOf(iConnectionId), kPacker.GetBuffer(), kPacker.GetSize(), false);
}

// Never writes at once; the record leaves in a later FlushQueues. Unlike SendTo, this also works
// in main link mode.
int KvNetwork::QueueTo(int iConnectionId, const KvPacker& kPacker)
{
    return RawSend(iConnectionId, HandleOf(iConnectionId), kPacker.GetBuffer(), kPacker.GetSize(), true);
}

KvSendQueue* KvNetwork::FindOrCreateQueue(int iConnectionId, const qnt_conn_handle& kHandle)
{
    auto kIt = m_kQueues.find(iConnectionId);
    if (kIt != m_kQueues.end()) {
        // The handle is refreshed on every send, because FlushQueues writes with the one stored in
        // the queue.
        kIt->second->m_kHandle = kHandle;
        return kIt->second;
    }
    KvSendQueue* pkQueue =
        new KvSendQueue{++g_iKvNextQueueSerial, iConnectionId, -1, false, m_bEncrypt, 0, {}, &m_kCounters, kHandle};
    m_kQueues.emplace(iConnectionId, pkQueue);
    SendQueueRegistry().emplace(pkQueue->m_iSerial, pkQueue);
    return pkQueue;
}

// Drops all unsent records of the connection. The registry entry goes before the queue is freed,
// and an unknown id is ignored.
void KvNetwork::DeleteQueue(int iConnectionId)
{
    auto kIt = m_kQueues.find(iConnectionId);
    if (kIt == m_kQueues.end())
        return;
    SendQueueRegistry().erase(kIt->second->m_iSerial);
    delete kIt->second;
    m_kQueues.erase(kIt);
}

int KvNetwork::GetQueuedBytes(int iConnectionId) const
{
    auto kIt = m_kQueues.find(iConnectionId);
    return kIt == m_kQueues.end() ? 0 : kIt->second->m_iPending;
}

// Returns a positive byte count when the record was written or queued, so success does not mean
// that it has left. Otherwise the result is negative: -1 for bad arguments or a record that is too
// long, -103 when the mode or connection does not allow the send, -105 when the write space cannot
// be told.
int KvNetwork::RawSend(int iConnectionId, const qnt_conn_handle& kHandle, const void* pvBytes, int iLength,
                       bool bQueueOnly)
{
    if (iConnectionId < 0)
        return -103;
    if (!pvBytes || iLength <= 0)
        return -1;
    // A record longer than the send buffer could never be written, and once queued it would
    // hold back every later packet.
    const int iBuffer = m_iSendBufferSize > 0 ? m_iSendBufferSize : CLIENT_SEND_BUFFER;
    // With a buffer of 1000, a record of 998 bytes passes and one of 999 is refused.
    if (iLength > iBuffer - 2) {
        WritePacketLog("KvNetwork::Send refused: packet of %d bytes for a send buffer of %d\n", iLength, iBuffer);
        return -1;
    }
    // A direct send needs a live connection now, and in client mode some free space as well. A
    // queued one needs only a mode, since its handle is tested when the queue is flushed.
    if (!bQueueOnly) {
        if (m_iMode == MODE_CLIENT) {
            if (!qnt_conn_is_valid(kHandle) || KvNetworkManager::GetWriteSpace(kHandle) <= 0)
                return -103;
        } else if (m_iMode == MODE_LISTEN) {
            if (!qnt_conn_is_valid(kHandle))
                return -103;
        } else {
            return -103;
        }
    } else if (m_iMode != MODE_CLIENT && m_iMode != MODE_LISTEN && m_iMode != MODE_MAIN_LINK) {
        return -103;
    }
    KvSendQueue* pkQueue = FindOrCreateQueue(iConnectionId, kHandle);
    // Writes directly only when nothing is waiting; otherwise this record would overtake earlier
    // ones. If the write takes nothing, the record falls through to the queue.
    if (!bQueueOnly && pkQueue->m_kChunks.empty()) {
        const int iSpace = KvNetworkManager::GetWriteSpace(kHandle);
        if (iSpace < 0)
            return -105;
        const int iWritten = KvNetworkManager::WriteRecord(kHandle, pvBytes, iLength);
        if (iWritten > 0) {
            m_kCounters.Add(KvTrafficCounters::SENT, iWritten);
            return iWritten;
        }
    }
    const unsigned char* pucBytes = static_cast<const unsigned char*>(pvBytes);
    pkQueue->m_kChunks.push_back(KvSendChunk{std::vector<unsigned char>(pucBytes, pucBytes + iLength), time(nullptr)});
    pkQueue->m_iPending += iLength;
    m_kCounters.Add(KvTrafficCounters::QUEUED, iLength);
    return iLength;
}

// Serves the queues of all sessions, each until it is empty or a write fails. The failed record
// stays at the front, which keeps the order for the next call.
void KvNetwork::FlushQueues()
{
    for (auto& kEntry : SendQueueRegistry()) {
        KvSendQueue* pkQueue = kEntry.second;
        while (!pkQueue->m_kChunks.empty()) {
            KvSendChunk& kChunk = pkQueue->m_kChunks.front();
            const int iLength = static_cast<int>(kChunk.m_kBytes.size());
            const int iWritten = KvNetworkManager::WriteRecord(pkQueue->m_kHandle, kChunk.m_kBytes.data(), iLength);
            if (iWritten >= 1) {
                pkQueue->m_pkCounters->Add(KvTrafficCounters::SENT, iWritten);
                // The chunk's own length is taken off, not the written count, so that m_iPending
                // returns exactly to 0 with the last chunk.
                pkQueue->m_iPending -= iLength;
                pkQueue->m_kChunks.pop_front();
                continue;
            }
            // A dead connection can never take its records, so they are dropped; with a live one
            // they wait for the next flush.
            if (!qnt_conn_is_valid(pkQueue->m_kHandle)) {
                pkQueue->m_kChunks.clear();
                pkQueue->m_iPending = 0;
            }
            break;
        }
    }
}

int KvNetwork::GetWriteSpace() const
{
    if (m_iConnectionId < 0)
        return -1;
    return KvNetworkManager::GetWriteSpace(m_kConnection.conn ? m_kConnection : HandleOf(m_iConnectionId));
}

int KvNetwork::GetWriteSpaceOf(int iConnectionId) const
{
    if (iConnectionId < 0)
        return -1;
    return KvNetworkManager::GetWriteSpace(HandleOf(iConnectionId));
}

// Forgets the connection along with the context, so sends on the session's own connection return
// -103 until a new id is set.
bool KvNetwork::ReleaseContext()
{
    if (m_pkContext)
        KvNetworkManager::FreeContext(m_pkContext);
    m_pkContext = nullptr;
    m_iConnectionId = -1;
    m_kConnection = qnt_conn_handle{};
    return true;
}

bool KvNetwork::GetEndpointInfo(KvEndpointInfo& kInfo) const
{
    return KvNetworkManager::GetEndpointInfo(m_kConnection, kInfo);
}

bool KvNetwork::GetEndpointInfo(int iConnectionId, KvEndpointInfo& kInfo) const
{
    return KvNetworkManager::GetEndpointInfo(HandleOf(iConnectionId), kInfo);
}

int KvNetwork::Disconnect()
{
    if (m_iMode != MODE_CLIENT)
        return -1;
    if (m_iConnectionId < 0)
        return -103;
    // The handle is needed for the close and is cleared only afterwards. Queued records stay until
    // OnConnectionClosed or the destructor deletes the queue.
    const int iResult = KvNetworkManager::CloseConnection(m_kConnection, 0);
    m_iConnectionId = -1;
    m_kConnection = qnt_conn_handle{};
    m_bConnected = false;
    return iResult;
}

int KvNetwork::CloseConnection(int iConnectionId, int iCloseTimeout)
{
    if (m_iMode != MODE_LISTEN)
        return -1;
    return KvNetworkManager::CloseConnection(HandleOf(iConnectionId), iCloseTimeout);
}

int KvNetwork::InitializeManager(int iLimit1, int iLimit2, int iLimit3, int iLimit4, int iLimit5, int iLimit6,
                                 int iLimit7)
{
    return KvNetworkManager::Initialize(iLimit1, iLimit2, iLimit3, iLimit4, iLimit5, iLimit6, iLimit7);
}

void KvNetwork::FinalizeManager()
{
    KvNetworkManager::Finalize();
}

void KvNetwork::Poll()
{
    // The step comes first, so records queued while it runs are tried in the same Poll.
    KvNetworkManager::Step();
    FlushQueues();
}

void KvNetwork::CloseAllConnections()
{
    KvNetworkManager::CloseAll();
}

void KvNetwork::ResetSendQueueRegistry()
{
    // The queues belong to their sessions; the registry only forgets them.
    SendQueueRegistry().clear();
}

// The meaning of the id depends on the mode. For a client or listener it is the connection; on a
// main link it is the circuit, so id 12 on link 3 becomes source 3 with circuit 12. Records with a
// bad header or without a handler are dropped with 0, and otherwise the handler's result is
// returned.
int KvNetwork::OnReceive(int iConnectionId, const unsigned char* pucRecord, int iLength)
{
    KvUnPacker kPacket;
    if (m_iMode == MODE_CLIENT || m_iMode == MODE_LISTEN)
        kPacket.SetSource(iConnectionId, false, -1);
    else if (m_iMode == MODE_MAIN_LINK)
        kPacket.SetSource(m_iConnectionId, true, iConnectionId);
    else
        return -103;
    // The transport's clock of the current step: no clock reading per record.
    m_kCounters.Roll(qnt_now());
    // Added after the roll, so the first record of a new second counts for that second and not for
    // the one before.
    m_kCounters.Add(KvTrafficCounters::RECEIVED, iLength);
    // Raw mode goes round the header check, the handlers and the packet statistics: every listener
    // gets the record as it arrived.
    if (m_bRawMode) {
        for (KvRawListener* pkListener : m_kRawListeners)
            pkListener->OnRecord(iConnectionId, pucRecord, iLength);
        return 0;
    }
    if (!kPacket.CheckHeader(pucRecord, iLength))
        return 0;
    KvPacketHandler* pkHandler = FindHandler(kPacket.GetPacketId());
    if (!pkHandler)
        return 0;
    if (m_pkReceiveStatistics)
        m_pkReceiveStatistics->Count(kPacket.GetPacketId(), kPacket.GetPacketName(), kPacket.GetTotalSize());
    try {
        return pkHandler->Handle(iConnectionId, kPacket);
    } catch (const std::bad_alloc&) {
        // A message that could not be made is not posted.
        return 0;
    }
}

void KvNetwork::OnConnectionClosed(int iConnectionId)
{
    // Must happen before the id can serve another connection, which would otherwise inherit the
    // unsent records.
    DeleteQueue(iConnectionId);
    if (m_iMode == MODE_CLIENT)
        m_bConnected = false;
}

int KvNetwork::Listen(uint16_t usPort, int iMaxConnections)
{
    // Set ahead of the call because the default buffer sizes depend on it, and taken back if
    // listening fails.
    m_iMode = MODE_LISTEN;
    ApplyDefaultBufferSizes();
    if (!KvNetworkManager::Listen(this, usPort, iMaxConnections, m_iSendBufferSize, m_iReceiveBufferSize,
                                  m_iIdleTimeout, m_bEncrypt, m_iRecordsPerPoll, m_bCompress, m_bTransportFlag)) {
        m_iMode = MODE_NONE;
        return -102;
    }
    m_bConnected = true;
    return 0;
}

int KvNetwork::ListenSwp(uint16_t usPort, int iMaxConnections)
{
    if (!KvNetworkManager::ListenSwp(this, usPort, iMaxConnections))
        return -102;
    // The mode changes only after success, so a failure leaves the session as it was.
    m_iMode = MODE_MAIN_LINK;
    m_bConnected = true;
    return 0;
}

void KvNetwork::OnListenConnectionOpened(int iConnectionId)
{
    OnConnected(iConnectionId);
}

int KvNetwork::SendVersionRequest(int iConnectionId)
{
    KvPacker kPacker(VERSION_REQUEST_ID, "KV_NETWORK_REQUESTPV");
    // The version packets are queued because a direct send is refused in main link mode, while
    // queueing works in all three modes.
    return QueueTo(iConnectionId, kPacker);
}

int KvNetwork::SendVersion(int iConnectionId)
{
    KvPacker kPacker(VERSION_ID, "KV_NETWORK_PV");
    // The reader has to take the fields in this order: name, major, minor.
    kPacker.AddString(m_kProtocolName, "");
    kPacker.AddUShort(m_usMajorVersion, "");
    kPacker.AddUShort(m_usMinorVersion, "");
    return QueueTo(iConnectionId, kPacker);
}

bool KvNetwork::CheckVersion(const char* pcName, uint16_t usMajor, uint16_t usMinor) const
{
    if (!pcName)
        return false;
    // At most 32 characters of the name are compared, so names that differ only after that count
    // as equal. Both version numbers must match exactly.
    return strncmp(pcName, m_kProtocolName.c_str(), 32) == 0 && usMajor == m_usMajorVersion &&
           usMinor == m_usMinorVersion;
}

int KvNetwork::SendVersionResult(int iConnectionId, int8_t cResult)
{
    KvPacker kPacker(VERSION_RESULT_ID, "KV_NETWORK_PV_RESULT");
    kPacker.AddChar(cResult, "");
    return QueueTo(iConnectionId, kPacker);
}

// Returns whether the log is open afterwards: false after closing and when the file cannot be
// made. Opening an open log keeps its file. The name holds the local time padded with zeros, so
// names sort by time.
bool KvNetwork::OpenPacketLog(bool bOpen)
{
    if (bOpen && !g_pkKvPacketLogFile) {
        SYSTEMTIME kTime;
        KvLocalTime(kTime);
        char acName[64];
        snprintf(acName, sizeof(acName), "packetdbg%04d%02d%02d%02d%02d%02d.log", kTime.wYear, kTime.wMonth, kTime.wDay,
                 kTime.wHour, kTime.wMinute, kTime.wSecond);
        g_pkKvPacketLogFile = fopen(acName, "a");
    } else if (!bOpen && g_pkKvPacketLogFile) {
        fclose(g_pkKvPacketLogFile);
        g_pkKvPacketLogFile = nullptr;
    }
    g_bKvPacketLogFlag = bOpen && g_pkKvPacketLogFile;
    return g_bKvPacketLogFlag;
}

bool KvNetwork::IsPacketLogOpen()
{
    return g_pkKvPacketLogFile != nullptr;
}

// Writes to standard output in every case and to the file only while it is open.
void KvNetwork::WritePacketLog(const char* pcFormat, ...)
{
    if (!pcFormat)
        return;
    SYSTEMTIME kTime;
    KvLocalTime(kTime);
    char acLine[KV_NETWORK_LOG_LINE];
    int iPrefix = snprintf(acLine, sizeof(acLine), "%04d/%02d/%02d,%02d:%02d:%02d,", kTime.wYear, kTime.wMonth,
                           kTime.wDay, kTime.wHour, kTime.wMinute, kTime.wSecond);
    if (iPrefix < 0)
        iPrefix = 0;
    va_list kArgs;
    va_start(kArgs, pcFormat);
    // The time prefix normally takes 20 characters, which leaves 8172 bytes of the line, the
    // closing zero included. Longer text is cut off, not written past the end.
    vsnprintf(acLine + iPrefix, sizeof(acLine) - static_cast<size_t>(iPrefix), pcFormat, kArgs);
    va_end(kArgs);
    // Lines that bring their own line end get no second one.
    const size_t stLength = strlen(acLine);
    if (stLength && acLine[stLength - 1] == '\n')
        acLine[stLength - 1] = '\0';
    fprintf(stdout, "%s\n", acLine);
    if (g_pkKvPacketLogFile) {
        fprintf(g_pkKvPacketLogFile, "%s\n", acLine);
        // Flushed line by line, so the last lines before a crash are in the file.
        fflush(g_pkKvPacketLogFile);
    }
}

bool KvNetwork::EnableStatistics()
{
    // Existing statistics are kept, so a second call does not reset the counts.
    if (!m_pkSendStatistics)
        m_pkSendStatistics = new KvPacketStatistics;
    if (!m_pkReceiveStatistics)
        m_pkReceiveStatistics = new KvPacketStatistics;
    return true;
}

bool KvNetwork::DisableStatistics()
{
    delete m_pkSendStatistics;
    delete m_pkReceiveStatistics;
    // Null is how Send, OnReceive and RegisterHandler know that counting is off, so the pointers
    // must not be left set.
    m_pkSendStatistics = nullptr;
    m_pkReceiveStatistics = nullptr;
    return true;
}

bool KvNetwork::DumpSendStatistics(const char* pcPath) const
{
    // False both when statistics are off and when the dump itself fails.
    return m_pkSendStatistics && m_pkSendStatistics->Dump(pcPath);
}

bool KvNetwork::DumpReceiveStatistics(const char* pcPath) const
{
    return m_pkReceiveStatistics && m_pkReceiveStatistics->Dump(pcPath);
}
