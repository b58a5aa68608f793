/*
 * Starts and stops the transport as a whole and keeps the values its other parts ask for: size
 * parameters, clocks, serial numbers and counters. qnt_initialize settles the parameters and hands
 * over to qnt_initialize_internal, which reads the clock and then starts the tables in a fixed
 * order; qnt_finalize ends them in reverse. The clocks are stored values, so code that needs fresh
 * time has to call qnt_update_time or qnt_get_time_msec first.
 */
#include "client/net/transport/qnt_runtime.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_circ.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_monitor.h"
#include "client/net/transport/qnt_p2p.h"
#include "client/net/transport/qnt_search.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_taskgroup.h"
#include "client/net/transport/qnt_tcpcontext.h"
#include "client/net/transport/transport_error.h"

#include <windows.h>

#include <unistd.h>

namespace {

// Positional, so the values must stay in the field order of qnt_init_params.
const qnt_init_params kQntDefaultParams = {
    QNT_DEFAULT_MAX_TCPCONTEXT, QNT_DEFAULT_MAX_TASKCONTEXT, QNT_DEFAULT_MAX_CONN, QNT_DEFAULT_MAX_SEARCH,
    QNT_MAX_ARRAY_DEFAULT,      QNT_DEFAULT_RESERVED,        QNT_DEFAULT_RESERVED,
};

qnt_init_params g_qnt_params = kQntDefaultParams;
bool g_qnt_initialized = false;
int g_qnt_pid = 0;
time_t g_qnt_now = 0;
int64_t g_qnt_time_usec = 0;
uint32_t g_qnt_serial = 0;
uint32_t g_qnt_poll_count = 0;
time_t g_qnt_start_time = 0;
int g_qnt_network_ready = 0;

int qnt_runtime_start_arrays(void)
{
    qnt_array_table_set_max(g_qnt_params.max_array);
    return qnt_array_table_init();
}

// The tables the start makes, in order, each sized by the parameters in effect; a failed
// start and qnt_finalize end them in reverse. The search engines' table joins at the end.
struct qnt_runtime_table
{
    int (*start)(void);
    int (*end)(void);
};

// The arrays come first and so end last: qnt_search_table_finalize ends the entry array of each
// open search, which needs the array table still in place.
const qnt_runtime_table kQntRuntimeTables[] = {
    {qnt_runtime_start_arrays, qnt_array_table_finalize},
    {qnt_taskworld_init, qnt_taskworld_finalize},
    {qnt_conn_array_init, qnt_conn_array_end},
    {qnt_tcpcontext_array_init, qnt_tcpcontext_array_end},
    {qnt_search_table_init, qnt_search_table_finalize},
    {qnt_circ_runtime_start, qnt_circ_runtime_end},
    {qnt_monitor_runtime_start, qnt_monitor_runtime_end},
    {qnt_p2p_runtime_start, qnt_p2p_runtime_end},
};

constexpr int kQntRuntimeTableCount = static_cast<int>(sizeof(kQntRuntimeTables) / sizeof(kQntRuntimeTables[0]));

// Ends the first count tables, the last one first, and goes on after a failure so that the
// remaining ones are still ended.
int qnt_runtime_end_tables(int count)
{
    int result = QNT_OK;
    for (int i = count - 1; i >= 0; --i) {
        if (kQntRuntimeTables[i].end() < 0)
            result = QNT_E_FINALIZE;
    }
    return result;
}

} // namespace

void qnt_init_params_default(qnt_init_params* params)
{
    if (!params)
        return;
    params->max_tcpcontext = -1;
    params->max_taskcontext = -1;
    params->max_conn = -1;
    params->max_search = -1;
    params->max_array = -1;
    params->reserved1 = -1;
    params->reserved2 = -1;
}

int qnt_initialize(const qnt_init_params* params)
{
    // Refused before the parameters are touched, so the running library keeps its own.
    if (g_qnt_initialized) {
        qnt_set_last_error(QNT_E_ALREADY_DONE);
        return QNT_E_ALREADY_DONE;
    }
    // Starts from the defaults and not from g_qnt_params, so a later start does not inherit values
    // from an earlier one.
    qnt_init_params merged = kQntDefaultParams;
    if (params) {
        const int32_t given[] = {params->max_tcpcontext, params->max_taskcontext, params->max_conn, params->max_search,
                                 params->max_array,      params->reserved1,       params->reserved2};
        int32_t* fields[] = {&merged.max_tcpcontext, &merged.max_taskcontext, &merged.max_conn, &merged.max_search,
                             &merged.max_array,      &merged.reserved1,       &merged.reserved2};
        for (int i = 0; i < 7; ++i) {
            // Just -1 means unset: a 0 is copied as given, and max_search = 0 gives a search table
            // without usable slots.
            if (given[i] != -1)
                *fields[i] = given[i];
        }
    }
    if (merged.max_array < QNT_MAX_ARRAY_MIN)
        merged.max_array = QNT_MAX_ARRAY_MIN;
    // Has to come before the start, because tables read their sizes from here while they are made.
    g_qnt_params = merged;
    return qnt_initialize_internal();
}

int qnt_initialize_internal(void)
{
    if (g_qnt_initialized) {
        qnt_set_last_error(QNT_E_ALREADY_DONE);
        return QNT_E_ALREADY_DONE;
    }
    g_qnt_initialized = true;
    g_qnt_pid = static_cast<int>(getpid());
    // Without Winsock the library still starts; only the network is not ready.
    g_qnt_network_ready = qnt_winsock_init() == QNT_OK;
    // Needed before qnt_set_start_time below, since qnt_now just returns the stored seconds, which
    // are 0 before the first update.
    qnt_update_time();
    for (int i = 0; i < kQntRuntimeTableCount; ++i) {
        int result = kQntRuntimeTables[i].start();
        if (result < 0) {
            // Table i itself failed and is left out: if entry 2 fails, entries 1 and 0 are ended.
            // The error is stored afterwards because ending a table can overwrite the last error.
            qnt_runtime_end_tables(i);
            qnt_set_last_error(result);
            return result;
        }
    }
    qnt_set_start_time(qnt_now());
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_finalize(void)
{
    g_qnt_initialized = false;
    int result = qnt_runtime_end_tables(kQntRuntimeTableCount);
    qnt_log_verbose("Note:10400: qnt: finalized\n");
    qnt_set_last_error(result);
    return result;
}

int qnt_is_initialized(void)
{
    return g_qnt_initialized ? 1 : 0;
}

const qnt_init_params* qnt_get_init_params(void)
{
    // Points at the live values, which the next successful start overwrites.
    return &g_qnt_params;
}

void qnt_get_version(int* major, int* minor, int* release)
{
    if (major)
        *major = QNT_VERSION_MAJOR;
    if (minor)
        *minor = QNT_VERSION_MINOR;
    if (release)
        *release = QNT_VERSION_RELEASE;
}

time_t qnt_now(void)
{
    return g_qnt_now;
}

int64_t qnt_get_time_usec(void)
{
    return g_qnt_time_usec;
}

[[gnu::hot]] void qnt_update_time(void)
{
    // Seconds and milliseconds from one reading: from two, a second passing between them puts
    // the clock a second ahead until the next update.
    constexpr int64_t kIntervalsFrom1601To1970 = 116444736000000000LL; // 100 ns each
    FILETIME utc;
    GetSystemTimeAsFileTime(&utc);
    const int64_t intervals =
        static_cast<int64_t>((static_cast<uint64_t>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime);
    // 10000 intervals of 100 ns make a millisecond: 15000000 intervals after the start of 1970
    // give 1500 ms, so 1 second and 1500000 microseconds.
    const int64_t msec = (intervals - kIntervalsFrom1601To1970) / 10000;
    g_qnt_now = static_cast<time_t>(msec / 1000);
    g_qnt_time_usec = msec * 1000;
}

int64_t qnt_get_time_msec(void)
{
    qnt_update_time();
    return g_qnt_time_usec / 1000;
}

int qnt_new_serial(void)
{
    // The step after 4294967295 skips 0. Above 2147483647 the returned int is negative, so callers
    // can rely on nonzero but not on positive.
    g_qnt_serial = g_qnt_serial == UINT32_MAX ? 1 : g_qnt_serial + 1;
    return static_cast<int>(g_qnt_serial);
}

void qnt_set_serial_counter(uint32_t value)
{
    g_qnt_serial = value;
}

void qnt_count_poll(void)
{
    ++g_qnt_poll_count;
}

uint32_t qnt_get_poll_count(void)
{
    return g_qnt_poll_count;
}

void qnt_set_start_time(time_t start)
{
    g_qnt_start_time = start;
}

time_t qnt_get_start_time(void)
{
    return g_qnt_start_time;
}

int qnt_get_process_id(void)
{
    // 0 stands for no start yet; the id is then asked for on each call and not stored.
    return g_qnt_pid ? g_qnt_pid : static_cast<int>(getpid());
}

void qnt_set_network_ready(int ready)
{
    g_qnt_network_ready = ready;
}

int qnt_get_network_ready(void)
{
    return g_qnt_network_ready;
}
