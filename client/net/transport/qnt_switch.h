#pragma once
// The switch server: a front end of the circuit header protocol (qnt_vec.h) built into the
// transport. Clients connect to a front-end context with plain TCP; each is placed on one of
// the back-end main servers of a switch table and its bytes travel to it inside circuit
// headers. The switch keeps one connection to every back end (connecting, noticing failures,
// retrying), and moves a client with its state from one back end to another when its back end
// asks for it.
//
// Switch table file: one setting a line, "name=address,port". Lines hold at most 32767
// characters; a longer one is skipped with a log line. Lines beginning with "#" and lines
// shorter than 2 characters are skipped. The name begins with "server" in any case (Server1,
// serverB); the address is an IPv4 address or host name of up to 99 characters, the port a
// decimal number from 1 to 65535, also the back end's number in switch commands.

#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdint>
#include <ctime>

struct qnt_taskcontext;
struct qnt_taskgroup;

enum
{
    QNT_SWITCHTABLE_LINE_MAX = 32767,
    QNT_SWITCH_ADDRESS_MAX = 99,
    QNT_SWITCH_RETRY_SECONDS = 5,   // an offline back end is connected again after this
    QNT_SWITCH_CONNECT_POLLS = 200, // a connect that is not writable after this many polls ends

    // Back-end states.
    QNT_SWITCH_NOT_CONNECTED = 0,
    QNT_SWITCH_CONNECTING = 1,
    QNT_SWITCH_ONLINE = 2,
    QNT_SWITCH_OFFLINE = 3, // waiting for its retry time

    // How a new client's back end is chosen.
    QNT_SWITCH_POLICY_FIRST = 0,       // the first entry, whatever its state
    QNT_SWITCH_POLICY_RANDOM = 1,      // one of the online entries, by rand()
    QNT_SWITCH_POLICY_ROUND_ROBIN = 2, // the next online entry after the last one chosen
};

// One back end.
struct switchent_t
{
    unsigned char address[16]; // an IPv4 address uses the first 4 bytes
    int address_len;           // 4; 16 would be IPv6, which only the dump knows
    uint16_t port;
    qnt_conn_handle conn; // the switch's connection to it
    int state;
    time_t retry; // seconds: when an offline back end is tried again
    int counter;  // polls spent connecting
};

struct qnt_switchcontext
{
    int entry_array; // "switchent_t": the back ends, in table order
    qnt_taskgroup* group;
    qnt_taskcontext* task;
    qnt_tcpcontext* backend;
    qnt_tcpcontext* frontend;
    int policy;
    int cursor;       // round robin: the entry looked at next
    int clients;      // "ipport_cli": front-end clients by their address fields
    int reject_array; // "rejectbuf": the clients' side queues
};

// Reads a switch table into entries: *count holds the capacity on entry (a buffer of n entries
// takes at most n - 1) and the entries read on return. 0; QNT_E_FILE_ACCESS when the file
// cannot be opened; otherwise the first line error. A name that is not "server..."
// (QNT_E_BAD_STRING) and a full buffer (QNT_E_FULL) stop the reading; a line that is too long,
// lacks the port, names an address that does not resolve or a bad port is skipped
// (QNT_E_BAD_STRING) and the reading goes on. Every error writes its line to the log.
int switchtable_read(const char* path, switchent_t* entries, int* count);

// A table being read: entries with room for capacity, count read so far, the first error.
struct qnt_switchtable_load
{
    switchent_t* entries;
    int capacity;
    int count;
    int first_error;
};
// One line of a table (without its line end) into load: 0 to read on, or the error that stops
// the reading. A skipped line keeps its error in load->first_error when it is the first.
int qnt_switchtable_read_line(qnt_switchtable_load* load, const char* path, int line, const char* text);

// "entry %d ipv4=%s port=%d" (or ipv6=) for each entry to the log; an entry of another address
// length is reported as corrupted.
void qnt_switchtable_dump(const switchent_t* entries, int count);

// The switch between a listening front-end context and a back-end context that connects: the
// entries are copied, both contexts get the switch's parsers and watchers, and a task of the
// poll step keeps the back ends connected. Side queues of reject_size bytes each hold what a
// back end sends for a client that is being moved. The back-end context's receive buffers
// should hold a header and the largest content (65555 bytes): a longer message closes the
// link as a protocol error. Null with the last error:
// QNT_E_INVALID_ARGUMENT, QNT_E_NO_MEMORY, QNT_E_NEED_ARRAY, QNT_E_TASKGROUP,
// QNT_E_TASKCONTEXT or the search engine's; nothing is left behind then.
qnt_switchcontext* qnt_switchcontext_create(const switchent_t* entries, int count, qnt_tcpcontext* frontend,
                                            qnt_tcpcontext* backend, int reject_size, int policy);
// Ends the switch before the transport ends; the contexts stay and stop speaking for it.
void qnt_switchcontext_destroy(qnt_switchcontext* sw);

// The connection parser of front-end clients: one piece of what the client sent goes to its
// back end as DATA, unless the client is being moved. 0, or the write's error (which closes
// the client).
int qnt_switch_frontend_parser(qnt_conn_handle client);
// A new client: placed on the back end the policy chooses (ACCEPT sent) and remembered. 0;
// QNT_E_SWITCH_NOT_READY without a switch; QNT_E_SERVER_DOWN when no back end is online (the
// client is refused); the write's or the search engine's error.
int frontend_acceptwatcher(qnt_conn_handle client);
// A client gone: forgotten, and CLOSE goes to its back end (and to the one it was moving to).
int qnt_switch_frontend_closewatcher(qnt_conn_handle client, int reason);
// The connection parser of back-end links: handles every complete message. A back end speaks
// only for the clients placed on it (or being moved to it); messages for any other client are
// skipped. 0; QNT_E_PROTOCOL for a bad magic or version or a message that cannot fit the
// receive queue, which closes the link; QNT_E_SWITCH_NOT_READY for a link of no back end.
int qnt_switch_backend_parser(qnt_conn_handle link);

// The task of the poll step (its work is a copy of the switch context): connects, watches and
// retries every back end, newest entry first, then flushes the side queues. 0.
int qnt_switch_task(qnt_taskcontext* task, void* work, int work_size);
// One piece of a placed client's side queue to its back end as DATA: the bytes sent, 0 when
// there is nothing to send, or the write's error (the bytes then stay queued).
int qnt_switch_flush_frontend(qnt_conn_handle client);
// The back end for a new client by the switch's policy, or null.
switchent_t* qnt_switch_choose_backend(qnt_switchcontext* sw);
