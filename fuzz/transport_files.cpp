// The transport's file readers on arbitrary files: the configuration reader (one call per
// "key=value" line), the IP-filter file of a listening context and the switch table. The
// input's first byte picks the reader; the rest is the file. Host names in the files do not
// reach the system's resolver: every lookup fails at once, as for a name that does not
// resolve. Each read runs again with one transport allocation failing and with all from one on
// failing.

#include "client/net/transport/qnt_config.h"
#include "client/net/transport/qnt_ipfilter.h"
#include "client/net/transport/qnt_switch.h"
#include "fuzz/FuzzTransport.h"
#include "platform/testing/winsock.h"

#include <cstring>

namespace {

constexpr int kFuzzSwitchEntries = 8;

int FuzzConfigLine(const char* pcPath, int iLine, const char* pcKey, const char* pcValue)
{
    if (!pcPath || iLine < 1 || !pcKey || !pcValue || std::strlen(pcKey) > QNT_MAX_LINE)
        __builtin_trap();
    return 0;
}

int FuzzLine(const char* pcPath, int iLine, const char* pcText)
{
    if (!pcPath || iLine < 1 || !pcText || pcText[0] == '\0')
        __builtin_trap();
    return 0;
}

bool FuzzFilesStart()
{
    plat::testing::WinsockFault kNoResolver;
    kNoResolver.call = plat::testing::WinsockCall::GetHostByName;
    kNoResolver.kind = plat::testing::WinsockFaultKind::Fail;
    kNoResolver.error = WSAHOST_NOT_FOUND;
    return plat::testing::AddWinsockFault(kNoResolver) && FuzzTransportStart(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static bool s_bStarted = FuzzFilesStart();
    static qnt_tcpcontext* s_pkContext = qnt_tcpcontext_create(1, "127.0.0.1", 0, 2, 4096, 4096, 600, 0, 0, 0, 1, 0);
    static const std::string s_kPath = FuzzScratchPath(".txt");
    if (!s_bStarted || !s_pkContext)
        __builtin_trap();
    if (stSize < 1 || stSize > (1u << 20))
        return 0;
    if (!FuzzWriteScratch(s_kPath, pucData + 1, stSize - 1))
        __builtin_trap();
    int iReader = pucData[0] % 4;
    FuzzHookSweep(FuzzHash(pucData, stSize), [&](bool) {
        switch (iReader) {
        case 0:
            qnt_read_config_file(s_kPath.c_str(), FuzzConfigLine);
            break;
        case 1:
            qnt_read_lines(s_kPath.c_str(), FuzzLine);
            break;
        case 2: {
            int iResult = qnt_tcpcontext_use_filter_file(s_pkContext, s_kPath.c_str());
            if (s_pkContext->conn_filter_count < 0 || s_pkContext->conn_filter_count > QNT_IPFILTER_RULES ||
                s_pkContext->circ_filter_count < 0 || s_pkContext->circ_filter_count > QNT_IPFILTER_RULES)
                __builtin_trap();
            const unsigned char aucAddress[4] = {10, 1, 2, 3};
            qnt_tcpcontext_check_conn_filter(s_pkContext, aucAddress, 4);
            qnt_tcpcontext_check_circ_filter(s_pkContext, aucAddress, 4);
            (void)iResult;
            break;
        }
        default: {
            switchent_t akEntries[kFuzzSwitchEntries] = {};
            int iCount = kFuzzSwitchEntries;
            switchtable_read(s_kPath.c_str(), akEntries, &iCount);
            if (iCount < 0 || iCount >= kFuzzSwitchEntries)
                __builtin_trap();
            qnt_switchtable_dump(akEntries, iCount);
            break;
        }
        }
    });
    return 0;
}
