#pragma once
// One protocol session over one transport context: the packet handlers by packet id, the
// send path with a queue per connection for packets the transport cannot take yet, traffic
// counters, optional packet statistics, the packet debug log and the protocol-version
// handshake (present, never sent by the client). The client derives the lobby and the
// game-server sessions from it; both run in client mode.
//
// Results: -103 no or no usable connection (the packet is lost), -105 the write space read
// negative when writing, -102 a listening context could not be made, -1 a refused argument
// or registration; other results are ids or byte counts. Main thread only.

#include "client/net/KvPacketHandler.h"
#include "client/net/packet/KvPacker.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

class KvPacketStatistics;
class KvUnPacker;
struct KvSendQueue;

// Bytes sent, queued and received: this second's figures, the totals, and last second's.
struct KvTrafficCounters
{
    int m_aiCurrent[3];
    int64_t m_allTotal[3];
    int m_aiPrevious[3];
    time_t m_tLastRoll;

    enum
    {
        SENT = 0,
        QUEUED = 1,
        RECEIVED = 2,
    };

    KvTrafficCounters();
    void Add(int iKind, int iBytes);
    // Once a second the current figures become last second's.
    void Roll(time_t tNow);
    // Last second's figure in bits.
    int64_t GetPreviousBits(int iKind) const;
};

// What a log line says about a connection's two ends.
struct KvEndpointInfo
{
    std::string m_kPeerText;
    unsigned char m_aucPeerAddress[4];
    uint16_t m_usPeerPort;
    std::string m_kLocalText;
    unsigned char m_aucLocalAddress[4];
    uint16_t m_usLocalPort;
    int64_t m_allTraffic[4];
};

class KvNetwork : public NiMemObject
{
public:
    enum Mode
    {
        MODE_NONE = -1,
        MODE_MAIN_LINK = 0,
        MODE_CLIENT = 1,
        MODE_LISTEN = 2,
    };

    static constexpr int CLIENT_SEND_BUFFER = 4096;
    static constexpr int CLIENT_RECEIVE_BUFFER = 819200;
    static constexpr int LISTEN_SEND_BUFFER = 65535;
    static constexpr int LISTEN_RECEIVE_BUFFER = 8192;
    static constexpr int MAIN_LINK_SEND_BUFFER = 4194304;
    static constexpr int MAIN_LINK_RECEIVE_BUFFER = 2097152;

    static constexpr uint16_t VERSION_REQUEST_ID = 0xFFEB;
    static constexpr uint16_t VERSION_ID = 0xFFEC;
    static constexpr uint16_t VERSION_RESULT_ID = 0xFFED;

    KvNetwork();
    // Deletes the listeners, handlers and send queues and releases the transport context.
    virtual ~KvNetwork();
    KvNetwork(const KvNetwork&) = delete;
    KvNetwork& operator=(const KvNetwork&) = delete;

    virtual int OnConnected(int iConnectionId) = 0;
    virtual int OnDisconnected(int iConnectionId, const char* pcReason) = 0;
    virtual int OnConnectionNotice(int iConnectionId, int iValue);
    virtual int OnMainLinkOpened(int iConnectionId);
    virtual int OnMainLinkClosed(int iValue);
    virtual int OnCircuitNotice(int iConnectionId, int iValue);

    // 0, or -1 for a null handler or an id that has one (the new handler is deleted then).
    int RegisterHandler(uint16_t usPacketId, KvPacketHandler* pkHandler);
    int AddRawListener(KvRawListener* pkListener);
    int GetHandlerCount() const { return static_cast<int>(m_kHandlers.size()); }
    KvPacketHandler* FindHandler(uint16_t usPacketId) const
    {
        return usPacketId < m_kHandlerIndex.size() ? m_kHandlerIndex[usPacketId] : nullptr;
    }
    // Calls f(id) for every registered id in ascending order.
    template <class F> void ForEachHandlerId(F f) const
    {
        for (const auto& kEntry : m_kHandlers)
            f(kEntry.first);
    }

    static bool SetPacketMode(int iMode);
    static int GetPacketMode();

    void SetBufferSizes(int iSend, int iReceive);
    int GetSendBufferSize() const { return m_iSendBufferSize; }
    int GetReceiveBufferSize() const { return m_iReceiveBufferSize; }
    void SetMaxCircuits(int iCount) { m_iMaxCircuits = iCount; }
    void SetExtraConnections(int iCount) { m_iExtraConnections = iCount; }
    void SetEncrypt(bool bOn) { m_bEncrypt = bOn; }
    bool GetEncrypt() const { return m_bEncrypt; }
    void SetCompress(bool bOn) { m_bCompress = bOn; }
    bool GetCompress() const { return m_bCompress; }
    void SetTransportFlag(bool bOn) { m_bTransportFlag = bOn; }
    void SetIdleTimeout(int iSeconds) { m_iIdleTimeout = iSeconds; }
    void SetRecordsPerPoll(int iCount) { m_iRecordsPerPoll = iCount; }
    void SetRawMode(bool bOn) { m_bRawMode = bOn; }
    void SetProtocolVersion(const char* pcName, uint16_t usMajor, uint16_t usMinor);
    int GetMode() const { return m_iMode; }
    bool IsConnectedFlag() const { return m_bConnected; }
    time_t GetConnectTime() const { return m_tConnectTime; }
    const KvTrafficCounters& GetCounters() const { return m_kCounters; }

    // Opens the client connection; the connection id, or a negative transport code (stored
    // as the id all the same).
    int Connect(const char* pcHost, uint16_t usPort);

    int Send(const KvPacker& kPacker);
    int SendBytes(const void* pvBytes, int iLength);
    int SendTo(int iConnectionId, const KvPacker& kPacker);
    int QueueTo(int iConnectionId, const KvPacker& kPacker);

    // -1 without a connection id, else the transport's write space (0 while connecting or
    // agreeing keys, -103 for a connection that is gone).
    int GetWriteSpace() const;
    int GetWriteSpaceOf(int iConnectionId) const;

    int GetConnectionId() const { return m_iConnectionId; }
    const qnt_conn_handle& GetConnectionHandle() const { return m_kConnection; }
    qnt_tcpcontext* GetContext() const { return m_pkContext; }
    void SetContext(qnt_tcpcontext* pkContext) { m_pkContext = pkContext; }
    // Stores the connection the manager opened for this session.
    void SetConnection(int iConnectionId, const qnt_conn_handle& kHandle);
    bool ReleaseContext();

    bool GetEndpointInfo(KvEndpointInfo& kInfo) const;
    bool GetEndpointInfo(int iConnectionId, KvEndpointInfo& kInfo) const;

    int Disconnect();
    int CloseConnection(int iConnectionId, int iCloseTimeout);

    // The transport for every session (seven limits, -1 each for the default).
    static int InitializeManager(int iLimit1, int iLimit2, int iLimit3, int iLimit4, int iLimit5, int iLimit6,
                                 int iLimit7);
    static void FinalizeManager();
    // One transport step, then every send queue is flushed.
    static void Poll();
    static void CloseAllConnections();

    int OnReceive(int iConnectionId, const unsigned char* pucRecord, int iLength);
    void OnConnectionClosed(int iConnectionId);

    int Listen(uint16_t usPort, int iMaxConnections);
    int ListenSwp(uint16_t usPort, int iMaxConnections);
    // The listening mode's own connections (what the session was told of).
    void OnListenConnectionOpened(int iConnectionId);

    int SendVersionRequest(int iConnectionId);
    int SendVersion(int iConnectionId);
    bool CheckVersion(const char* pcName, uint16_t usMajor, uint16_t usMinor) const;
    int SendVersionResult(int iConnectionId, int8_t cResult);

    // The packet debug log: a file "packetdbg<date><time>.log" in the working folder, never
    // opened by the client. Lines always go to the standard output.
    static bool OpenPacketLog(bool bOpen);
    static bool IsPacketLogOpen();
    static void WritePacketLog(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));

    bool EnableStatistics();
    bool DisableStatistics();
    bool DumpSendStatistics(const char* pcPath) const;
    bool DumpReceiveStatistics(const char* pcPath) const;
    const KvPacketStatistics* GetSendStatistics() const { return m_pkSendStatistics; }
    const KvPacketStatistics* GetReceiveStatistics() const { return m_pkReceiveStatistics; }

    // Pending bytes of the queue of a connection (0 without one).
    int GetQueuedBytes(int iConnectionId) const;

    // The process-wide registry of send queues: emptied by the manager's start and end.
    static void ResetSendQueueRegistry();

private:
    int RawSend(int iConnectionId, const qnt_conn_handle& kHandle, const void* pvBytes, int iLength, bool bQueueOnly);
    qnt_conn_handle HandleOf(int iConnectionId) const;
    KvSendQueue* FindOrCreateQueue(int iConnectionId, const qnt_conn_handle& kHandle);
    void DeleteQueue(int iConnectionId);
    void ApplyDefaultBufferSizes();
    static void FlushQueues();

    std::string m_kProtocolName;
    uint16_t m_usMajorVersion;
    uint16_t m_usMinorVersion;
    int m_iMode;
    int m_iConnectionId;
    int m_iUnused;
    int m_iSendBufferSize;
    int m_iReceiveBufferSize;
    int m_iMaxCircuits;
    int m_iExtraConnections;
    bool m_bEncrypt;
    bool m_bCompress;
    bool m_bTransportFlag;
    int m_iIdleTimeout;
    int m_iRecordsPerPoll;
    bool m_bRawMode;
    bool m_bConnected;
    qnt_tcpcontext* m_pkContext;
    // The connection itself: an id alone could name a later connection in the same slot.
    qnt_conn_handle m_kConnection;
    std::map<uint16_t, KvPacketHandler*> m_kHandlers;
    // The same handlers by id (null where none is registered), for the lookup per record.
    std::vector<KvPacketHandler*> m_kHandlerIndex;
    std::vector<KvRawListener*> m_kRawListeners;
    std::map<int, KvSendQueue*> m_kQueues;
    KvTrafficCounters m_kCounters;
    KvPacketStatistics* m_pkSendStatistics;
    KvPacketStatistics* m_pkReceiveStatistics;
    time_t m_tConnectTime;
};
