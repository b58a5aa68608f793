#pragma once
// The transport's process-wide state: start and stop with its size parameters, the version,
// the two clocks, serial numbers and the poll counter. The library keeps no threads and no
// locks; it is used from one thread.

#include <cstdint>
#include <ctime>

enum
{
    QNT_VERSION_MAJOR = 1,
    QNT_VERSION_MINOR = 2,
    QNT_VERSION_RELEASE = 19,
};

// Seven values in this order; -1 keeps the default.
struct qnt_init_params
{
    int32_t max_tcpcontext;  // 16
    int32_t max_taskcontext; // 16
    int32_t max_conn;        // 1000
    int32_t max_search;      // 64
    int32_t max_array;       // 256; below 8 counts as 8
    int32_t reserved1;       // 8192, read by nothing
    int32_t reserved2;       // 8192, read by nothing
};

enum
{
    QNT_DEFAULT_MAX_TCPCONTEXT = 16,
    QNT_DEFAULT_MAX_TASKCONTEXT = 16,
    QNT_DEFAULT_MAX_CONN = 1000,
    QNT_DEFAULT_MAX_SEARCH = 64,
    QNT_DEFAULT_RESERVED = 8192,
};

void qnt_init_params_default(qnt_init_params* params);

// Copies each field that is not -1 over its default (a null params keeps every default) and
// starts the library: 0, or QNT_E_ALREADY_DONE when it is already started (nothing changes
// then), or the code of the table that could not be made (the tables made before it are
// ended again, and the library still counts as started).
int qnt_initialize(const qnt_init_params* params);
// The start itself, with the parameters already stored.
int qnt_initialize_internal(void);
// Ends every table the start made (sockets of connections are left alone: close the contexts
// first); Winsock keeps running. 0, or QNT_E_FINALIZE when a table would not end.
int qnt_finalize(void);
int qnt_is_initialized(void);
// The parameters in effect (defaults until the first start).
const qnt_init_params* qnt_get_init_params(void);

// Stores 1, 2 and 19 through whichever pointer is not null.
void qnt_get_version(int* major, int* minor, int* release);

// The clocks as the last qnt_update_time set them: whole seconds since 1970, and microseconds
// since 1970 with the resolution of the system time's milliseconds (UTC). Between updates
// both stand still.
time_t qnt_now(void);
int64_t qnt_get_time_usec(void);
void qnt_update_time(void);
// Updates the clocks first: milliseconds since 1970.
int64_t qnt_get_time_msec(void);

// 1, 2, 3, ...: after the largest unsigned value the counter starts again at 1, never 0.
int qnt_new_serial(void);
// The value the counter has before the next qnt_new_serial.
void qnt_set_serial_counter(uint32_t value);

// Counted by every poll step.
void qnt_count_poll(void);
uint32_t qnt_get_poll_count(void);

void qnt_set_start_time(time_t start);
time_t qnt_get_start_time(void);

// The process id recorded at the start (the current one before any start); it names the log
// files.
int qnt_get_process_id(void);

// Whether the socket layer is usable: set by the start (1 when Winsock started) and by the
// application.
void qnt_set_network_ready(int ready);
int qnt_get_network_ready(void);
