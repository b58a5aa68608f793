// The main server's side of the circuit header protocol on arbitrary bytes from a front end.
// The input's first byte picks the circuits' record parser (two-byte, four-byte, raw or text),
// whether a circuit asks to be switched away on its first record, and whether clients
// switched in are taken; the rest goes, as it stands, over a loopback connection to a fresh
// main-server connection through the heartbeat: headers, accepts, data, closes and every
// switch command. Every circuit record is echoed to its client. The front end then ends its
// side, and the connection (with its circuits) must be gone within a bounded number of beats.
// The whole exchange runs again with one transport allocation failing and with all from one
// on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds made with the protocol's
// own header writer.

#include "client/net/transport/qnt_circ.h"
#include "client/net/transport/qnt_vec.h"
#include "fuzz/FuzzTransport.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kFuzzCircSettings = 16;

struct FuzzCircState
{
    bool switch_on_record;
    int switch_in_result;
} g_kFuzzCirc;

int FuzzCircReceive(qnt_circ_handle kHandle, const char* pcData, int iLength)
{
    if (g_kFuzzCirc.switch_on_record) {
        g_kFuzzCirc.switch_on_record = false;
        qnt_circ_switch(kHandle, 2, pcData, iLength);
        return 0;
    }
    qnt_circ_write_u16(kHandle, pcData, iLength);
    return 0;
}

int FuzzCircSwitchIn(qnt_circ_handle, int, const char*, int)
{
    return g_kFuzzCirc.switch_in_result;
}

int FuzzCircSwitchFinish(qnt_circ_handle, int, int, const char*, int)
{
    return 0;
}

qnt_tcpcontext* FuzzCircContext(int iIndex)
{
    static const qnt_circ_parser_fn s_apfnParsers[4] = {qnt_circ_parser_u16, qnt_circ_parser_u32, qnt_circ_parser_raw,
                                                        qnt_circ_parser_text};
    static qnt_tcpcontext* s_apkContexts[4] = {};
    qnt_tcpcontext*& pkContext = s_apkContexts[iIndex % 4];
    if (pkContext)
        return pkContext;
    pkContext = qnt_tcpcontext_create(1, "127.0.0.1", 0, 2, 65536, 65536, 600, 0, 0, 0, 1, 64);
    if (!pkContext || qnt_vec_init_mainserv(pkContext, 8, 4096) != 0)
        return pkContext = nullptr;
    qnt_tcpcontext_set_conn_parser(pkContext, qnt_protocol_parser_vecmain_server, nullptr);
    qnt_tcpcontext_set_circ_parser(pkContext, s_apfnParsers[iIndex % 4], FuzzCircReceive);
    qnt_tcpcontext_set_switch_callback(pkContext, FuzzCircSwitchIn);
    qnt_tcpcontext_set_switch_finish_callback(pkContext, FuzzCircSwitchFinish);
    return pkContext;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static bool s_bStarted = FuzzTransportStart(4);
    if (!s_bStarted)
        __builtin_trap();
    if (stSize < 1 || stSize > 65536)
        return 0;
    int iIndex = pucData[0] % kFuzzCircSettings;
    qnt_tcpcontext* pkContext = FuzzCircContext(iIndex);
    if (!pkContext)
        __builtin_trap();
    FuzzHookSweep(FuzzHash(pucData, stSize), [&](bool) {
        g_kFuzzCirc.switch_on_record = (iIndex / 4) % 2 != 0;
        g_kFuzzCirc.switch_in_result = iIndex / 8 == 0 ? 0 : -1;
        FuzzExchange(pkContext, pucData + 1, stSize - 1, [](conn_t*) {});
    });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
namespace {

void FuzzCircMessage(std::string* pkOut, const qnt_vec_addr& kAddr, int iCommand, const std::string& kPayload)
{
    unsigned char aucHeader[QNT_VEC_HEADER_SIZE];
    qnt_vec_put_header(aucHeader, &kAddr, iCommand, static_cast<int>(kPayload.size()));
    pkOut->append(reinterpret_cast<const char*>(aucHeader), sizeof(aucHeader));
    *pkOut += kPayload;
}

std::string FuzzCircBytes(std::initializer_list<int> kValues)
{
    std::string kBytes;
    for (int iValue : kValues)
        kBytes.push_back(static_cast<char>(iValue));
    return kBytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    const unsigned char aucRemote[4] = {10, 0, 0, 7};
    const unsigned char aucLocal[4] = {127, 0, 0, 1};
    qnt_vec_addr kAddr;
    if (qnt_vec_make_addr(aucRemote, 4, 40001, aucLocal, 4, 7000, &kAddr) != 0)
        return 1;
    qnt_vec_addr kOther = kAddr;
    kOther.remote_port = 40002;
    const std::string kRecord = FuzzCircBytes({0, 5}) + "hello";
    const std::string kRecord32 = FuzzCircBytes({0, 0, 0, 5}) + "hello";

    std::string kSession;
    FuzzCircMessage(&kSession, kAddr, QNT_VEC_ACCEPT, "");
    FuzzCircMessage(&kSession, kAddr, QNT_VEC_DATA, kRecord + kRecord32 + "line\n");
    FuzzCircMessage(&kSession, kOther, QNT_VEC_ACCEPT, "");
    FuzzCircMessage(&kSession, kOther, QNT_VEC_DATA, kRecord);
    FuzzCircMessage(&kSession, kAddr, QNT_VEC_CLOSE, "");
    FuzzCircMessage(&kSession, kOther, QNT_VEC_ROUTE_CLOSE, "");

    // A client switched in from server 3 with a state and data, then the switch's end.
    std::string kSwitch;
    std::string kState(16, 's');
    std::string kData = "carried";
    std::string kHead = FuzzCircBytes({0, 3, 0, 0, 0, 16, 0, 0, 0, 7});
    FuzzCircMessage(&kSwitch, kAddr, QNT_VEC_SWITCH, kHead + kState + kData);
    FuzzCircMessage(&kSwitch, kAddr, QNT_VEC_DATA, kRecord);
    FuzzCircMessage(&kSwitch, kAddr, QNT_VEC_SWITCH_DONE, FuzzCircBytes({0, 3, 0, 0, 0, 0}));

    // A circuit that asked to move away hears the target's answer.
    std::string kResult;
    FuzzCircMessage(&kResult, kAddr, QNT_VEC_ACCEPT, "");
    FuzzCircMessage(&kResult, kAddr, QNT_VEC_DATA, kRecord);
    unsigned char aucResult[QNT_VEC_RESULT_HEAD];
    qnt_vec_put_result(aucResult, QNT_VEC_SWITCH_OK, 2, 4);
    FuzzCircMessage(&kResult, kAddr, QNT_VEC_SWITCH_RESULT_FORWARD,
                    std::string(reinterpret_cast<const char*>(aucResult), sizeof(aucResult)) + "done");

    bool bWritten = FuzzWriteSeed(argv[1], "session-u16", 0, kSession) &&
                    FuzzWriteSeed(argv[1], "session-u32", 1, kSession) &&
                    FuzzWriteSeed(argv[1], "session-raw", 2, kSession) &&
                    FuzzWriteSeed(argv[1], "session-text", 3, kSession) &&
                    FuzzWriteSeed(argv[1], "switch-in", 0, kSwitch) &&
                    FuzzWriteSeed(argv[1], "switch-in-refused", 8, kSwitch) &&
                    FuzzWriteSeed(argv[1], "switch-away", 4, kResult);
    return bWritten ? 0 : 1;
}
#endif
