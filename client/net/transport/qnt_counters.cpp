#include "client/net/transport/qnt_counters.h"

namespace {

int64_t g_qnt_counters[QNT_COUNTER_COUNT];

const char* const kQntCounterNames[QNT_COUNTER_COUNT] = {
    "read_byte",         "write_byte",         "read_syscall",       "read_syscall_e",  "write_syscall",
    "write_syscall_e",   "accept_syscall",     "accept_syscall_e",   "connect_syscall", "connect_syscall_e",
    "conn_free",         "conn_alloc",         "conn_close",         "conn_write",      "keyex",
    "tcpcontext_create", "tcpcontext_cleanup", "tcpcontext_connect", "conn_timeout",    "log_count",
};

bool qnt_counter_known(int counter)
{
    return counter >= 0 && counter < QNT_COUNTER_COUNT;
}

} // namespace

void qnt_count(int counter, int64_t n)
{
    if (qnt_counter_known(counter))
        g_qnt_counters[counter] += n;
}

int64_t qnt_get_counter(int counter)
{
    return qnt_counter_known(counter) ? g_qnt_counters[counter] : 0;
}

const char* qnt_counter_name(int counter)
{
    return qnt_counter_known(counter) ? kQntCounterNames[counter] : nullptr;
}
