#pragma once
// Binds the sessions (KvNetwork) to the transport: starts and ends it, makes one transport
// context per session, routes received records, connection openings and closes back to the
// session that owns the context, writes records and describes a connection's two ends.
// Process-wide state; main thread only: every callback runs inside the poll.

#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdint>

class KvNetwork;
struct KvEndpointInfo;

namespace KvNetworkManager {

static constexpr int COMPRESSION_WORK_SIZE = 819200;
static constexpr int BLOWFISH_KEY_LENGTH = 8;

// The transport's start with seven limits (-1 each: the transport's default), the error sink
// and an empty context map and send-queue registry. 0, or the transport's code.
int Initialize(int iLimit1, int iLimit2, int iLimit3, int iLimit4, int iLimit5, int iLimit6, int iLimit7);
// Frees every context and ends the transport.
void Finalize();
bool IsInitialized();

// The manager's own log "qntlog<seconds>.log" and the transport's log folder; the client never
// calls it.
bool OpenLog();

// The connection id of a new client connection, or a negative code.
int ConnectClient(const char* pcHost, uint16_t usPort, int iMaxConnections, int iSendBuffer, int iReceiveBuffer,
                  int iIdleTimeout, KvNetwork* pkSession, bool bEncrypt, int iRecordsPerPoll, bool bCompress,
                  bool bTransportFlag);

// One transport step, then one step of the remote log writer when there is one.
void Step();

// The remote log writer (never opened by the client): 0 when there is one for host:port
// afterwards, -1 when it cannot be made.
int OpenLogWriter(const char* pcHost, uint16_t usPort, int iValue);
// Formats the line (at most 1023 characters) and hands it with the three texts to the
// writer; nothing without one.
void WriteLogLine(int iIndex, const char* pcText1, const char* pcText2, const char* pcText3, const char* pcFormat, ...)
    __attribute__((format(printf, 5, 6)));
bool HasLogWriter();

// -103 for a connection that is gone; the transport's result when the record fits in the
// write space (length + 2), else 0.
int WriteRecord(const qnt_conn_handle& kHandle, const void* pvBytes, int iLength);
int WriteRecord(int iConnectionId, const void* pvBytes, int iLength);
bool IsWritable(int iConnectionId);
// -1 for a negative id, -103 for a connection that is gone, else the write space.
int GetWriteSpace(int iConnectionId);
int GetWriteSpace(const qnt_conn_handle& kHandle);
// The id, or -1.
int CloseConnection(int iConnectionId, int iCloseTimeout);
int CloseConnection(const qnt_conn_handle& kHandle, int iCloseTimeout);
void CloseAll();
void FreeContext(qnt_tcpcontext* pkContext);
void RemoveSession(KvNetwork* pkSession);
KvNetwork* FindSession(qnt_tcpcontext* pkContext);

bool GetEndpointInfo(int iConnectionId, KvEndpointInfo& kInfo);
bool GetEndpointInfo(const qnt_conn_handle& kHandle, KvEndpointInfo& kInfo);

// A listening context on "0.0.0.0"; false when it cannot be made.
bool Listen(KvNetwork* pkSession, uint16_t usPort, int iMaxConnections, int iSendBuffer, int iReceiveBuffer,
            int iIdleTimeout, bool bEncrypt, int iRecordsPerPoll, bool bCompress, bool bTransportFlag);
// The multiplexed main-server link is not part of this client: logged, false.
bool ListenSwp(KvNetwork* pkSession, uint16_t usPort, int iMaxConnections);

// The transport's callbacks.
int OnConnReceive(qnt_conn_handle kHandle, const char* pcData, int iLength);
int OnConnEstablished(qnt_conn_handle kHandle);
int OnConnClose(qnt_conn_handle kHandle, int iReason);
void OnTransportError(int iVerboseMode, const char* pcText);

} // namespace KvNetworkManager
