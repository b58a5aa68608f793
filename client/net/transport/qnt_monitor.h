#pragma once
// The monitor console: a listening port on which an operator's tool logs in with a password
// and runs named commands over enciphered connections. Commands live in one table that the
// application may extend; handlers run inside the poll step and answer with
// qnt_monitor_reply. A session whose login fails is closed, as is one that sends a command
// before logging in.

#include "client/net/transport/qnt_tcpcontext.h"

enum
{
    QNT_MONITOR_DEFAULT_PORT = 9099,
    QNT_MONITOR_PASSWORD_SIZE = 32, // 31 characters and the terminator
    QNT_MONITOR_ADDRESS_SIZE = 64,
    QNT_MONITOR_COMMANDS = 256,
    QNT_MONITOR_NAME_SIZE = 33, // 32 characters and the terminator
    QNT_MONITOR_HELP_SIZE = 257,
    QNT_MONITOR_LINE_SIZE = 1024, // a command line: 1023 characters and the terminator
    QNT_MONITOR_MAX_WORDS = 256,
    QNT_MONITOR_ANY_ARGS = -1,
    QNT_MONITOR_NETSTAT_LIMIT = 16383,
};

// Called with the session's connection, the number of words including the command's name,
// and the words; a negative result closes the session.
typedef int (*qnt_monitor_command_fn)(qnt_conn_handle handle, int argc, char** argv);

struct qnt_monitor_command
{
    char name[QNT_MONITOR_NAME_SIZE];
    int argc; // QNT_MONITOR_ANY_ARGS: any number
    qnt_monitor_command_fn handler;
    char help[QNT_MONITOR_HELP_SIZE];
};

// The address the console listens on from its next start: null or "" restores the loopback
// address, the start value. 0, or QNT_E_NAME_TOO_LONG (nothing changes) for an address of
// QNT_MONITOR_ADDRESS_SIZE characters or more.
int qnt_monitor_set_address(const char* address);
const char* qnt_monitor_get_address(void);

// Starts the console on the port (0: 9099) for at most limit sessions: 0; QNT_E_ALREADY_DONE
// when it runs; QNT_E_INVALID_ARGUMENT for a null or empty password; QNT_E_NO_MEMORY, or the
// failing step's code, with everything built so far taken down again. The password is cut to
// 31 characters.
int qnt_monitor_init(int port, int limit, const char* password);
// 0; -1 before the command table exists; QNT_E_ALREADY_DONE for a name already present;
// QNT_E_FULL when the table is full. Name and help are cut to their sizes.
int qnt_monitor_add_command(const char* name, int argc, qnt_monitor_command_fn handler, const char* help);
// The eight built-in commands: 0, or -1 when any could not be added.
int qnt_monitor_add_default_commands(void);
// Sends the result and text as the answer to the session's last command: the write's result;
// 0 when the connection has no session.
int qnt_monitor_reply(qnt_conn_handle handle, int result, const char* text);
// Closes the console's sessions and its port and forgets its state; the command table stays.
void qnt_monitor_finalize(void);

// The accept watcher of the console's context: a fresh session, not logged in.
int qnt_monitor_on_accept(qnt_conn_handle handle);

int qnt_monitor_is_running(void);
// The console's listening context while it runs, or null.
qnt_tcpcontext* qnt_monitor_get_context(void);
// The commands newest first (the order they are searched and listed in): the number filled.
int qnt_monitor_get_commands(const qnt_monitor_command** commands, int capacity);
// Ends the command table (the monitor client's shutdown does this).
void qnt_monitor_end_commands(void);

// Frees every connection of the context at once (their sockets closed, nothing flushed) and
// cleans the context up.
void qnt_monitor_drop_context(qnt_tcpcontext* context);

// The library's start and end: nothing to make at the start; at the end the console, the
// monitor client and the remote log writers are forgotten, since their tables, contexts and
// task groups end with the library.
int qnt_monitor_runtime_start(void);
int qnt_monitor_runtime_end(void);
