// The key agreement of enciphered connections on arbitrary bytes from the peer, on both
// sides. The input's first byte picks the side (a listening context that answers a client, or
// a client context that waits for a server's answer), the cipher (Blowfish, Rijndael) and the
// key length; the rest goes, as it stands, over a loopback connection to a fresh connection of
// that side through the heartbeat. The peer then ends its side, and the connection must be
// gone within a bounded number of beats. Whatever the bytes say (lengths, hex texts, the
// prime, the public keys), the agreement fails cleanly or ends in a connection that is ready.
// The whole exchange runs again with one transport allocation failing and with all from one
// on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds: both directions of real
// key agreements between the transport's own client and listening contexts.

#include "client/net/transport/qnt_keyex.h"
#include "client/net/transport/qnt_record.h"
#include "fuzz/FuzzTransport.h"

#include <openssl/err.h>

#include <cstdio>

namespace {

constexpr int kFuzzKeyexSettings = 8;

struct FuzzKeyexSetting
{
    bool server;
    int cipher;
    int keylen;
};

FuzzKeyexSetting FuzzKeyexSettingOf(unsigned char ucByte)
{
    static const int s_aiBlowfishKeys[2] = {8, 56};
    static const int s_aiRijndaelKeys[2] = {16, 32};
    int iIndex = ucByte % kFuzzKeyexSettings;
    FuzzKeyexSetting kSetting;
    kSetting.server = iIndex % 2 == 0;
    bool bRijndael = (iIndex / 2) % 2 != 0;
    kSetting.cipher = bRijndael ? QNT_CIPHER_RIJNDAEL : QNT_CIPHER_BLOWFISH;
    kSetting.keylen = bRijndael ? s_aiRijndaelKeys[iIndex / 4] : s_aiBlowfishKeys[iIndex / 4];
    return kSetting;
}

int FuzzKeyexReceive(qnt_conn_handle kHandle, const char* pcData, int iLength)
{
    qnt_conn_write_record(kHandle, pcData, iLength);
    return 0;
}

qnt_tcpcontext* FuzzKeyexContext(int iIndex, const FuzzKeyexSetting& kSetting, bool bListening)
{
    static qnt_tcpcontext* s_apkContexts[2][kFuzzKeyexSettings] = {};
    qnt_tcpcontext*& pkContext = s_apkContexts[bListening ? 1 : 0][iIndex];
    if (!pkContext) {
        pkContext = qnt_tcpcontext_create(bListening ? 1 : 0, bListening ? "127.0.0.1" : "0.0.0.0", 0, 2, 16384,
                                          16384, 600, kSetting.cipher, kSetting.keylen, 0, 1, 0);
        if (pkContext)
            qnt_tcpcontext_set_conn_parser(pkContext, qnt_parse_record, FuzzKeyexReceive);
    }
    return pkContext;
}

// The client side: the transport connects to a plain listening socket, which then speaks the
// input as the server's answer.
void FuzzKeyexClient(qnt_tcpcontext* pkClient, const uint8_t* pucBytes, size_t stSize)
{
    int iPort = -1;
    // A listening socket or connection the machine refuses for a moment is not a finding:
    // the input is skipped.
    SOCKET kListener = FuzzListenPeer(&iPort);
    if (kListener == INVALID_SOCKET)
        return;
    qnt_conn_handle kHandle = qnt_tcpcontext_connect(pkClient, "127.0.0.1", iPort);
    SOCKET s = kHandle.conn ? accept(kListener, nullptr, nullptr) : INVALID_SOCKET;
    closesocket(kListener);
    if (s == INVALID_SOCKET) {
        for (int i = 0; i < kFuzzBeats && FuzzOnlyConn(pkClient); ++i)
            qnt_poll();
        return;
    }
    FuzzFeed(pkClient, s, pucBytes, stSize);
}

// Every context made at the start, so that no input's run keeps what it allocated.
bool FuzzKeyexStart()
{
    if (!FuzzTransportStart(2 * kFuzzKeyexSettings))
        return false;
    for (int iIndex = 0; iIndex < kFuzzKeyexSettings; ++iIndex) {
        FuzzKeyexSetting kSetting = FuzzKeyexSettingOf(static_cast<unsigned char>(iIndex));
        if (!FuzzKeyexContext(iIndex, kSetting, kSetting.server))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static bool s_bStarted = FuzzKeyexStart();
    if (!s_bStarted)
        __builtin_trap();
    if (stSize < 1 || stSize > 16384)
        return 0;
    int iIndex = pucData[0] % kFuzzKeyexSettings;
    FuzzKeyexSetting kSetting = FuzzKeyexSettingOf(pucData[0]);
    qnt_tcpcontext* pkContext = FuzzKeyexContext(iIndex, kSetting, kSetting.server);
    if (!pkContext)
        __builtin_trap();
    FuzzHookSweep(FuzzHash(pucData, stSize), [&](bool) {
        if (kSetting.server)
            FuzzExchange(pkContext, pucData + 1, stSize - 1, [](conn_t*) {});
        else
            FuzzKeyexClient(pkContext, pucData + 1, stSize - 1);
        // A number the big-number library refused (a failed allocation) leaves its error on
        // the thread's queue, which would hold it from one input to the next.
        ERR_clear_error();
    });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2 || !FuzzTransportStart(2 * kFuzzKeyexSettings))
        return 1;
    int iWritten = 0;
    for (int iIndex = 0; iIndex < kFuzzKeyexSettings; iIndex += 2) {
        FuzzKeyexSetting kSetting = FuzzKeyexSettingOf(static_cast<unsigned char>(iIndex));
        qnt_tcpcontext* pkServer = FuzzKeyexContext(iIndex, kSetting, true);
        qnt_tcpcontext* pkClient = FuzzKeyexContext(iIndex, kSetting, false);
        std::string kToServer;
        std::string kToClient;
        if (!pkServer || !pkClient ||
            !FuzzRelay(
                pkClient, pkServer, [](qnt_conn_handle kHandle) { qnt_conn_write_record(kHandle, "ping", 4); },
                &kToServer, &kToClient))
            continue;
        char acName[64];
        std::snprintf(acName, sizeof(acName), "server-%d", iIndex);
        iWritten += FuzzWriteSeed(argv[1], acName, static_cast<unsigned char>(iIndex), kToServer) ? 1 : 0;
        std::snprintf(acName, sizeof(acName), "client-%d", iIndex + 1);
        iWritten += FuzzWriteSeed(argv[1], acName, static_cast<unsigned char>(iIndex + 1), kToClient) ? 1 : 0;
    }
    return iWritten == kFuzzKeyexSettings ? 0 : 1;
}
#endif
