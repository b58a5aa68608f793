#pragma once
// The transport's polling step over every socket of the process, and the step of one
// connection that moves its bytes through decoder, key agreement, encoder and parser.

struct conn_t;

// Close reasons, as close watchers receive them.
enum
{
    QNT_CLOSE_REASON_NONE = -1, // freed without telling the close watcher
    QNT_CLOSE_REASON_UNKNOWN = 0,
    QNT_CLOSE_REASON_REMOTE = 1,      // end of stream, read or write error
    QNT_CLOSE_REASON_APPLICATION = 2, // closed and fully flushed
    QNT_CLOSE_REASON_TIMEOUT = 3,     // closed with data left after the idle timeout
    QNT_CLOSE_REASON_DECODER = 4,
    QNT_CLOSE_REASON_ENCODER = 5,
    QNT_CLOSE_REASON_PARSER = 6,
    QNT_CLOSE_REASON_INTERNAL = 7,
    QNT_CLOSE_REASON_FULL = 8,
    QNT_CLOSE_REASON_ROUTE = 9,
};

enum
{
    QNT_IO_MAX = 8192, // one read or write
    QNT_ADAPTIVE_WAIT_MAX = 100000,
};

void qnt_heartbeat(void);
void qnt_conn_io(conn_t* conn, int readable, int writable);
const char* qnt_close_reason_string(int reason);

// Off at start: select only polls. On: the wait shrinks while there is activity and grows by
// 1 us per idle beat up to 0.1 s.
void qnt_set_adaptive_wait(int flag);
// n above 0: connections are offered to the write select once every n beats (1 at start).
void qnt_set_write_round(int n);
// Ends the running parser loop after the current parser call returns.
void qnt_conn_break_parse(void);
