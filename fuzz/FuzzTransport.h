#pragma once
// What the transport's fuzz targets share: the library started once with its allocation
// hooks on the hook counter (FuzzSupport.h), a plain peer socket on the loopback, and an
// exchange that sends the input to a fresh connection of a context, ends the peer's side and
// waits, within a bounded number of beats, for the connection to be gone.

#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/qnt_poll.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "fuzz/FuzzSupport.h"

#include <winsock.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr int kFuzzBeats = 400;
// How shutdown names the sending half.
inline constexpr int kFuzzShutdownSend = 1;

inline bool FuzzTransportStart(int iContexts)
{
    // The big-number library takes the hooks too, so the key agreement's numbers can fail as well.
    qnt_set_memory_functions(&FuzzHookMalloc, &FuzzHookRealloc, &FuzzHookFree);
    qnt_init_params kParams;
    qnt_init_params_default(&kParams);
    kParams.max_conn = 8;
    kParams.max_tcpcontext = iContexts + 4;
    if (qnt_initialize(&kParams) != 0)
        return false;
    qnt_set_select_wait(0);
    return true;
}

inline int FuzzPortOf(int iSocket)
{
    unsigned char aucAddress[4];
    int iLength = 4;
    int iPort = -1;
    qnt_getsockname(iSocket, aucAddress, &iLength, &iPort);
    return iPort;
}

inline SOCKET FuzzConnectPeer(int iPort)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET)
        return s;
    sockaddr_in kAddress{};
    kAddress.sin_family = AF_INET;
    kAddress.sin_port = htons(static_cast<u_short>(iPort));
    kAddress.sin_addr.s_addr = htonl(0x7f000001);
    if (connect(s, reinterpret_cast<sockaddr*>(&kAddress), sizeof(kAddress)) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

// A listening plain socket on 127.0.0.1 and a free port.
inline SOCKET FuzzListenPeer(int* piPort)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in kAddress{};
    kAddress.sin_family = AF_INET;
    kAddress.sin_addr.s_addr = htonl(0x7f000001);
    if (s == INVALID_SOCKET || bind(s, reinterpret_cast<sockaddr*>(&kAddress), sizeof(kAddress)) != 0 ||
        listen(s, 64) != 0)
        return INVALID_SOCKET;
    *piPort = FuzzPortOf(static_cast<int>(s));
    return s;
}

inline conn_t* FuzzOnlyConn(qnt_tcpcontext* pkContext)
{
    qnt_conn_serial kPair{};
    return qnt_tcpcontext_get_conn_list(pkContext, &kPair, 1) == 1 ? kPair.conn : nullptr;
}

inline void FuzzDrain(SOCKET s)
{
    char acDrain[8192];
    while (recv(s, acDrain, sizeof(acDrain), 0) > 0) {
    }
}

// Sends the bytes from the peer socket s while the context's connection lives, then ends the
// peer's side and polls until the connection is gone. A connection that outlives the bound
// is a finding: it would hang on a peer that has left.
inline void FuzzFeed(qnt_tcpcontext* pkContext, SOCKET s, const uint8_t* pucBytes, size_t stSize)
{
    u_long ulOn = 1;
    ioctlsocket(s, FIONBIO, &ulOn);
    size_t stSent = 0;
    for (int i = 0; i < kFuzzBeats * 4 && stSent < stSize; ++i) {
        int n = send(s, reinterpret_cast<const char*>(pucBytes) + stSent, static_cast<int>(stSize - stSent), 0);
        if (n > 0)
            stSent += static_cast<size_t>(n);
        FuzzDrain(s);
        qnt_poll();
        if (!FuzzOnlyConn(pkContext))
            break;
    }
    shutdown(s, kFuzzShutdownSend);
    for (int i = 0; i < kFuzzBeats && FuzzOnlyConn(pkContext); ++i) {
        FuzzDrain(s);
        qnt_poll();
    }
    closesocket(s);
    for (int i = 0; i < kFuzzBeats && FuzzOnlyConn(pkContext); ++i)
        qnt_poll();
    if (conn_t* pkLeft = FuzzOnlyConn(pkContext)) {
        std::fprintf(stderr,
                     "connection outlived its peer: socket %d closed %d connected %d keyex %d R %d ER %d W %d EW %d"
                     " (capacities %d %d %d %d)\n",
                     pkLeft->socket, pkLeft->closed, pkLeft->connected, pkLeft->keyex_state, qnt_sbuf_len(&pkLeft->rbuf),
                     qnt_sbuf_len(&pkLeft->erbuf), qnt_sbuf_len(&pkLeft->wbuf), qnt_sbuf_len(&pkLeft->ewbuf),
                     pkLeft->rbuf.capacity, pkLeft->erbuf.capacity, pkLeft->wbuf.capacity, pkLeft->ewbuf.capacity);
        __builtin_trap();
    }
}

// A peer connects to the listening context; once the transport has accepted it, prepare(conn)
// runs and the bytes are fed. An accept that meets an injected allocation failure gives no
// connection, and the peer just leaves.
template <class Prepare>
void FuzzExchange(qnt_tcpcontext* pkContext, const uint8_t* pucBytes, size_t stSize, Prepare&& kPrepare)
{
    // A connect the system refuses for a moment (ports in TIME_WAIT, a full backlog) is tried
    // again while the transport runs; one that never goes through is the machine's, not a
    // finding, and the input is skipped.
    SOCKET s = INVALID_SOCKET;
    for (int i = 0; i < kFuzzBeats && s == INVALID_SOCKET; ++i) {
        s = FuzzConnectPeer(FuzzPortOf(pkContext->listen_socket));
        if (s == INVALID_SOCKET)
            qnt_poll();
    }
    if (s == INVALID_SOCKET) {
        std::fprintf(stderr, "fuzz: no loopback connection to the transport, input skipped\n");
        return;
    }
    conn_t* pkConn = nullptr;
    for (int i = 0; i < kFuzzBeats && !pkConn; ++i) {
        qnt_poll();
        pkConn = FuzzOnlyConn(pkContext);
    }
    if (pkConn)
        kPrepare(pkConn);
    FuzzFeed(pkContext, s, pucBytes, stSize);
}

// For the seed writers: what a client context and a listening context say to each other,
// through a relay of two plain sockets that records both directions. talk(client connection)
// runs once the client is connected; the relay then runs for a bounded number of beats.
template <class Talk>
bool FuzzRelay(qnt_tcpcontext* pkClient, qnt_tcpcontext* pkServer, Talk&& kTalk, std::string* pkToServer,
               std::string* pkToClient, int iBeats = 2000)
{
    int iPort = -1;
    SOCKET kListener = FuzzListenPeer(&iPort);
    if (kListener == INVALID_SOCKET)
        return false;
    qnt_conn_handle kClient = qnt_tcpcontext_connect(pkClient, "127.0.0.1", iPort);
    SOCKET a = accept(kListener, nullptr, nullptr);
    SOCKET b = FuzzConnectPeer(FuzzPortOf(pkServer->listen_socket));
    closesocket(kListener);
    if (!kClient.conn || a == INVALID_SOCKET || b == INVALID_SOCKET)
        return false;
    u_long ulOn = 1;
    ioctlsocket(a, FIONBIO, &ulOn);
    ioctlsocket(b, FIONBIO, &ulOn);
    bool bTalked = false;
    char acBytes[8192];
    for (int i = 0; i < iBeats; ++i) {
        qnt_poll();
        if (!bTalked && qnt_conn_writable(kClient) > 0) {
            kTalk(kClient);
            bTalked = true;
        }
        int n;
        while ((n = recv(a, acBytes, sizeof(acBytes), 0)) > 0) {
            pkToServer->append(acBytes, static_cast<size_t>(n));
            send(b, acBytes, n, 0);
        }
        while ((n = recv(b, acBytes, sizeof(acBytes), 0)) > 0) {
            pkToClient->append(acBytes, static_cast<size_t>(n));
            send(a, acBytes, n, 0);
        }
    }
    closesocket(a);
    closesocket(b);
    for (int i = 0; i < 50; ++i)
        qnt_poll();
    return bTalked;
}

inline bool FuzzWriteSeed(const char* pcFolder, const char* pcName, unsigned char ucFirst, const std::string& kBytes)
{
    std::string kSeed(1, static_cast<char>(ucFirst));
    kSeed += kBytes;
    return FuzzWriteScratch(std::string(pcFolder) + "/" + pcName, kSeed.data(), kSeed.size());
}
