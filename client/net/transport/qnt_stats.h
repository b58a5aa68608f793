#pragma once
// The process-wide counters written out as a statistics file, and listings of the transport's
// connections, listening contexts and circuits for the error log and the monitor console.

#include "client/net/transport/qnt_counters.h"
#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdint>
#include <ctime>

enum
{
    QNT_STAT_DAILY_INTERVAL = 3600,
    QNT_LISTING_ADDRESS_SIZE = 64,
};

struct qnt_stat
{
    time_t start_time;
    int64_t counters[QNT_COUNTER_COUNT];
};

// Replaces the file with one "name=value" line per item: the version, the verbose mode, the
// counters, the log folder, the clock, the log file number and the two daily-output settings.
// 0, or QNT_E_FILE_ACCESS with "Fatal:1230 ..." when the file cannot be opened and
// "Fatal:1231 ..." when not every byte reached it.
int qnt_write_stat_file(const char* path);
void qnt_get_stat(qnt_stat* out);

// One line per connection between a header and an end line in the error log; nothing without
// connections.
void qnt_show_connection_stat(void);

// One line per connection, then per listening context and its circuits, into buffer (always
// terminated): 0, or QNT_E_FULL when it does not fit (the lines that fit are kept).
int qnt_list_connections(char* buffer, int size);

// What a listing shows of one circuit. The circuit code installs the function that fills it:
// a negative result leaves the circuit out (it is gone, or its serial no longer matches).
struct qnt_circ_listing
{
    int unread;
    char remote[QNT_LISTING_ADDRESS_SIZE];
    char local[QNT_LISTING_ADDRESS_SIZE];
    uint32_t serial;
    uint32_t last_access;
};
typedef int (*qnt_circ_describe_fn)(qnt_circ* circ, uint32_t serial, qnt_circ_listing* out);
// Null removes it; without it listings show no circuit lines.
void qnt_set_circ_describe(qnt_circ_describe_fn describe);

// The first-created listening context still in use, or null.
qnt_tcpcontext* qnt_first_listening_context(void);
// The port a listening context is bound to (the bound one when it was made with port 0).
int qnt_listening_port(qnt_tcpcontext* context);

// The monitor console's "set_logmask" and "get_log_types": 0, or -1 when either cannot be
// added.
int qnt_register_logmask_commands(void);
