// The transport's receive side on arbitrary bytes from a peer. The input's first byte picks
// the setting of the listening context: the cipher (none, Blowfish, Rijndael), compression
// on or off, the record framing (two-byte, four-byte or line lengths, the two-byte one also
// with a record limit). The rest goes, as it stands, over a loopback connection to a fresh
// connection of that context and through the real heartbeat path: read, unit decoder,
// decompression, record parser, and back through the encoder as every record is echoed. The
// peer then ends its side, and the connection must close by itself within a bounded number of
// beats. Enciphered connections start with the key agreement already done (its own target is
// transport_keyex), both directions keyed from one fixed text.
//
// The transport allocates through its hooks, which go to the hook counter here, so the whole
// exchange is run again with one of its allocations failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds, one per setting, with the
// transport's own record writers and encoders.

#include "client/net/transport/qnt_keyex.h"
#include "client/net/transport/qnt_record.h"
#include "fuzz/FuzzTransport.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFuzzCiphers = 3;
constexpr int kFuzzFramings = 4;
constexpr int kFuzzSettings = kFuzzCiphers * 2 * kFuzzFramings;
constexpr int kFuzzBufferSize = 16384;
const char kFuzzKeyText[] = "00112233445566778899AABBCCDDEEFF0123456789ABCDEF0123456789ABCDEF";

struct FuzzSetting
{
    int cipher;
    int keylen;
    bool compression;
    int framing; // 0 two-byte, 1 two-byte with a record limit, 2 four-byte, 3 lines
};

FuzzSetting FuzzSettingOf(unsigned char ucByte)
{
    int iIndex = ucByte % kFuzzSettings;
    static const int s_aiCiphers[kFuzzCiphers] = {0, QNT_CIPHER_BLOWFISH, QNT_CIPHER_RIJNDAEL};
    FuzzSetting kSetting;
    kSetting.cipher = s_aiCiphers[iIndex % kFuzzCiphers];
    kSetting.keylen = kSetting.cipher ? 16 : 0;
    kSetting.compression = (iIndex / kFuzzCiphers) % 2 != 0;
    kSetting.framing = iIndex / (2 * kFuzzCiphers);
    return kSetting;
}

qnt_parser_fn FuzzParserOf(int iFraming)
{
    switch (iFraming) {
    case 2:
        return qnt_parse_record32;
    case 3:
        return qnt_parse_line;
    default:
        return qnt_parse_record;
    }
}

int g_iFuzzFraming = 0;
int g_iFuzzClosed = 0;

// Every record goes back to the peer in the same framing.
int FuzzEcho(qnt_conn_handle kHandle, const char* pcData, int iLength)
{
    switch (g_iFuzzFraming) {
    case 2:
        qnt_conn_write_record32(kHandle, pcData, iLength);
        break;
    case 3:
        qnt_conn_write_line(kHandle, pcData, iLength);
        break;
    default:
        qnt_conn_write_record(kHandle, pcData, iLength);
        break;
    }
    return 0;
}

int FuzzClosed(qnt_conn_handle, int)
{
    ++g_iFuzzClosed;
    return 0;
}

int FuzzOversize(qnt_conn_handle)
{
    return -1;
}

qnt_tcpcontext* FuzzContext(int iIndex, const FuzzSetting& kSetting)
{
    static qnt_tcpcontext* s_apkContexts[kFuzzSettings] = {};
    qnt_tcpcontext*& pkContext = s_apkContexts[iIndex];
    if (pkContext)
        return pkContext;
    pkContext = qnt_tcpcontext_create(1, "127.0.0.1", 0, 2, kFuzzBufferSize, kFuzzBufferSize, 600, kSetting.cipher,
                                      kSetting.keylen, 0, 1, 0);
    if (!pkContext)
        return nullptr;
    qnt_tcpcontext_set_conn_parser(pkContext, FuzzParserOf(kSetting.framing), FuzzEcho);
    qnt_tcpcontext_set_conn_closewatcher(pkContext, FuzzClosed);
    if (kSetting.compression && !qnt_tcpcontext_enable_compression(pkContext, 65536))
        return nullptr;
    if (kSetting.framing == 1)
        qnt_tcpcontext_set_max_record(pkContext, 1024, FuzzOversize);
    return pkContext;
}

void FuzzKeyed(conn_t* pkConn)
{
    if (!pkConn->cipher)
        return;
    qnt_sbuf_shrink(&pkConn->ewbuf, nullptr, qnt_sbuf_len(&pkConn->ewbuf));
    qnt_conn_set_keys_from_hex(pkConn, kFuzzKeyText);
    pkConn->keyex_state = QNT_KEYEX_DONE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static bool s_bStarted = FuzzTransportStart(kFuzzSettings);
    if (!s_bStarted)
        __builtin_trap();
    if (stSize < 1 || stSize > 65536)
        return 0;
    int iIndex = pucData[0] % kFuzzSettings;
    FuzzSetting kSetting = FuzzSettingOf(pucData[0]);
    qnt_tcpcontext* pkContext = FuzzContext(iIndex, kSetting);
    if (!pkContext)
        __builtin_trap();
    g_iFuzzFraming = kSetting.framing;
    FuzzHookSweep(FuzzHash(pucData, stSize),
                  [&](bool) { FuzzExchange(pkContext, pucData + 1, stSize - 1, FuzzKeyed); });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

// What a client connection of the setting sends for the payloads, taken from its send queue
// after the record writer and the encoder ran.
std::string FuzzSealed(const FuzzSetting& kSetting, int iPort, const std::vector<std::string>& kPayloads)
{
    qnt_tcpcontext* pkClient = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, kFuzzBufferSize, kFuzzBufferSize, 600,
                                                     kSetting.cipher, kSetting.keylen, 0, 1, 0);
    if (!pkClient)
        return {};
    if (kSetting.compression)
        qnt_tcpcontext_enable_compression(pkClient, 65536);
    qnt_conn_handle kHandle = qnt_tcpcontext_connect(pkClient, "127.0.0.1", iPort);
    std::string kBytes;
    if (kHandle.conn) {
        conn_t* pkConn = kHandle.conn;
        FuzzKeyed(pkConn);
        pkConn->connected = 1;
        for (const std::string& kPayload : kPayloads)
            FuzzEcho(kHandle, kPayload.data(), static_cast<int>(kPayload.size()));
        while (qnt_sbuf_len(&pkConn->wbuf) > 0) {
            if (pkConn->encoder(pkConn) <= 0)
                break;
            char* pcData = nullptr;
            int iLength = 0;
            qnt_sbuf_peek(&pkConn->ewbuf, &pcData, &iLength);
            kBytes.append(pcData, static_cast<size_t>(iLength));
            qnt_sbuf_shrink(&pkConn->ewbuf, nullptr, iLength);
        }
    }
    qnt_tcpcontext_cleanup(pkClient);
    for (int i = 0; i < 20; ++i)
        qnt_poll();
    return kBytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !FuzzTransportStart(kFuzzSettings))
        return 1;
    int iPort = -1;
    SOCKET kListener = FuzzListenPeer(&iPort);
    if (kListener == INVALID_SOCKET)
        return 1;
    const std::vector<std::string> kPayloads = {"hello", std::string(300, 'a'), std::string(2000, 'z') + "tail", ""};
    int iWritten = 0;
    for (int iIndex = 0; iIndex < kFuzzSettings; ++iIndex) {
        FuzzSetting kSetting = FuzzSettingOf(static_cast<unsigned char>(iIndex));
        g_iFuzzFraming = kSetting.framing;
        std::string kSeed(1, static_cast<char>(iIndex));
        kSeed += FuzzSealed(kSetting, iPort, kPayloads);
        if (kSeed.size() < 2)
            continue;
        char acName[64];
        std::snprintf(acName, sizeof(acName), "/setting-%02d", iIndex);
        if (FuzzWriteScratch(argv[1] + std::string(acName), kSeed.data(), kSeed.size()))
            ++iWritten;
    }
    closesocket(kListener);
    return iWritten == kFuzzSettings ? 0 : 1;
}
#endif
