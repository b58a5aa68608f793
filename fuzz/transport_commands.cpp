// The monitor and log command protocols on arbitrary records from a peer. The input's first
// byte picks the receiving module (the monitor console, the monitor client, the remote log
// writer); the rest goes, as it stands, over a loopback connection to a fresh connection of a
// listening context whose record parser hands every record to that module. The console's
// handlers answer through the module's own senders (login result, command output, command
// list), so decoded fields travel back out. The peer then ends its side, and the connection
// must be gone within a bounded number of beats. The whole exchange runs again with one
// transport allocation failing and with all from one on failing.
//
// Built with FUZZ_WRITE_SEEDS this is a program that writes seeds: what the protocols' own
// senders put on a connection.

#include "client/net/transport/qnt_cmdproto.h"
#include "client/net/transport/qnt_record.h"
#include "fuzz/FuzzTransport.h"

#include <cstring>

namespace {

constexpr int kFuzzModules = 3;

int FuzzConsoleLogin(qnt_conn_handle kHandle, const char* pcPassword, int iLength)
{
    return qnt_monproto_console_send_login_result(kHandle, iLength > 0 && pcPassword[0] == 'o' ? 0 : 1) < 0 ? -1 : 0;
}

int FuzzConsoleCommand(qnt_conn_handle kHandle, int32_t iRequest, const char* pcLine, int iLength)
{
    qnt_monproto_console_send_output(kHandle, iRequest, 0, 1, pcLine, iLength);
    return 0;
}

int FuzzConsoleList(qnt_conn_handle kHandle)
{
    const char* const apcNames[] = {"help", "netstat", "quit"};
    const int32_t aiArgs[] = {0, -1, 0};
    const char* const apcHelps[] = {"the commands", "connections", ""};
    qnt_monproto_console_send_command_list(kHandle, 3, apcNames, 3, aiArgs, 3, apcHelps, 3);
    return 0;
}

int FuzzClientOutput(qnt_conn_handle, int32_t, int32_t, int32_t, const char* pcText, int iLength)
{
    // Decoded texts are terminated after their length.
    if (iLength < 0 || pcText[iLength] != '\0')
        __builtin_trap();
    return 0;
}

int FuzzClientList(qnt_conn_handle, const qnt_monproto_command_list* pkList)
{
    for (int i = 0; i < pkList->name_count; ++i) {
        if (std::memchr(pkList->names[i], '\0', QNT_MON_NAME_SIZE) == nullptr)
            __builtin_trap();
    }
    for (int i = 0; i < pkList->help_count; ++i) {
        if (std::memchr(pkList->helps[i], '\0', QNT_MON_HELP_SIZE) == nullptr)
            __builtin_trap();
    }
    return 0;
}

qnt_tcpcontext* FuzzCommandContext(int iModule)
{
    static const qnt_receive_fn s_apfnReceive[kFuzzModules] = {qnt_monproto_console_recv, qnt_monproto_client_recv,
                                                               qnt_logproto_writer_recv};
    static qnt_tcpcontext* s_apkContexts[kFuzzModules] = {};
    qnt_tcpcontext*& pkContext = s_apkContexts[iModule];
    if (!pkContext) {
        pkContext = qnt_tcpcontext_create(1, "127.0.0.1", 0, 2, 65536, 65536, 600, 0, 0, 0, 1, 0);
        if (pkContext)
            qnt_tcpcontext_set_conn_parser(pkContext, qnt_parse_record, s_apfnReceive[iModule]);
    }
    return pkContext;
}

bool FuzzCommandStart()
{
    static const qnt_monproto_console_handlers s_kConsole = {FuzzConsoleLogin, FuzzConsoleCommand, FuzzConsoleList,
                                                             nullptr};
    static const qnt_monproto_client_handlers s_kClient = {nullptr, FuzzClientOutput, FuzzClientList, nullptr};
    qnt_monproto_console_set_handlers(&s_kConsole);
    qnt_monproto_client_set_handlers(&s_kClient);
    return FuzzTransportStart(kFuzzModules + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t stSize)
{
    static bool s_bStarted = FuzzCommandStart();
    if (!s_bStarted)
        __builtin_trap();
    if (stSize < 1 || stSize > 65536)
        return 0;
    qnt_tcpcontext* pkContext = FuzzCommandContext(pucData[0] % kFuzzModules);
    if (!pkContext)
        __builtin_trap();
    FuzzHookSweep(FuzzHash(pucData, stSize),
                  [&](bool) { FuzzExchange(pkContext, pucData + 1, stSize - 1, [](conn_t*) {}); });
    return 0;
}

#ifdef FUZZ_WRITE_SEEDS
int main(int argc, char** argv)
{
    if (argc != 2 || !FuzzCommandStart())
        return 1;
    qnt_tcpcontext* pkServer = FuzzCommandContext(2);
    qnt_tcpcontext* pkClient = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 65536, 65536, 600, 0, 0, 0, 1, 0);
    if (!pkServer || !pkClient)
        return 1;
    struct Seed
    {
        const char* name;
        int module;
        void (*talk)(qnt_conn_handle);
    };
    const Seed akSeeds[] = {
        {"console-session", 0,
         [](qnt_conn_handle h) {
             qnt_monproto_client_send_login(h, "open", 4);
             qnt_monproto_client_send_command(h, 7, "netstat -a", 10);
             qnt_monproto_client_send_list(h);
         }},
        {"client-answers", 1,
         [](qnt_conn_handle h) {
             qnt_monproto_console_send_login_result(h, 0);
             qnt_monproto_console_send_output(h, 7, 0, 1, "12 connections", 14);
             FuzzConsoleList(h);
         }},
        {"log-writer-open", 2,
         [](qnt_conn_handle h) {
             // What a log server answers: command 11 and its result, as the writer's own
             // open request is encoded (the writer accepts and ignores it).
             qnt_logproto_writer_send_open(h, "client", 6, "session-1", 9);
             qnt_logproto_writer_send_log_id(h, 11);
             qnt_logproto_writer_send_log_data(h, "a line\n", 7);
         }},
    };
    int iWritten = 0;
    for (const Seed& kSeed : akSeeds) {
        std::string kToServer;
        std::string kToClient;
        if (FuzzRelay(pkClient, pkServer, kSeed.talk, &kToServer, &kToClient, 300) &&
            FuzzWriteSeed(argv[1], kSeed.name, static_cast<unsigned char>(kSeed.module), kToServer))
            ++iWritten;
    }
    return iWritten == 3 ? 0 : 1;
}
#endif
