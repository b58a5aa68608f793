#pragma once
// The process-wide counters, in the order the statistics file writes them, and the counters
// each context keeps for its own connections.

#include <cstdint>

enum
{
    QNT_COUNTER_READ_BYTE,
    QNT_COUNTER_WRITE_BYTE,
    QNT_COUNTER_READ_SYSCALL,
    QNT_COUNTER_READ_SYSCALL_E,
    QNT_COUNTER_WRITE_SYSCALL,
    QNT_COUNTER_WRITE_SYSCALL_E,
    QNT_COUNTER_ACCEPT_SYSCALL,
    QNT_COUNTER_ACCEPT_SYSCALL_E,
    QNT_COUNTER_CONNECT_SYSCALL,
    QNT_COUNTER_CONNECT_SYSCALL_E,
    QNT_COUNTER_CONN_FREE,
    QNT_COUNTER_CONN_ALLOC,
    QNT_COUNTER_CONN_CLOSE,
    QNT_COUNTER_CONN_WRITE,
    QNT_COUNTER_KEYEX,
    QNT_COUNTER_TCPCONTEXT_CREATE,
    QNT_COUNTER_TCPCONTEXT_CLEANUP,
    QNT_COUNTER_TCPCONTEXT_CONNECT,
    QNT_COUNTER_CONN_TIMEOUT,
    QNT_COUNTER_LOG_COUNT,
    QNT_COUNTER_COUNT
};

// Adds n to one counter; an unknown counter is ignored.
void qnt_count(int counter, int64_t n);
// 0 for an unknown counter.
int64_t qnt_get_counter(int counter);
// The counter's name as the statistics file writes it ("read_byte", ...); null when unknown.
const char* qnt_counter_name(int counter);

// A context's own counters, in the order its statistics list them.
struct qnt_context_counters
{
    int64_t read_byte;
    int64_t write_byte;
    int64_t keyex;
    int64_t read_syscall;
    int64_t read_syscall_e;
    int64_t write_syscall;
    int64_t write_syscall_e;
    int64_t accept_syscall;
    int64_t accept_syscall_e;
    int64_t connect_syscall;
    int64_t connect_syscall_e;
    int64_t conn_write;
    int64_t conn_timeout;
    int64_t tcpcontext_connect;
};
