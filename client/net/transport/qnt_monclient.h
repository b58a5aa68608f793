#pragma once
// The monitor client: a list of monitor consoles to connect to over enciphered connections.
// An entry logs in with its password on the first command it sends on a connection; the
// consoles' answers reach the application through one output callback, inside the poll step.

#include "client/net/transport/qnt_tcpcontext.h"

#include <cstdint>

enum
{
    QNT_MONITOR_CLIENT_HOST_SIZE = 128,
    QNT_MONITOR_CLIENT_PASSWORD_SIZE = 128,
};

struct qnt_monitor_client_entry
{
    int id;
    uint16_t port;
    char host[QNT_MONITOR_CLIENT_HOST_SIZE];
    char password[QNT_MONITOR_CLIENT_PASSWORD_SIZE];
    int logged_in;
    qnt_conn_handle conn;
};

// Entry id, request id, result code, the text (terminated) and its length.
typedef void (*qnt_monitor_output_fn)(int id, int request_id, int result, const char* text, int length);

// Room for n entries: 0; QNT_E_ALREADY_DONE when started; the context's or the task group's
// code, or QNT_E_NEED_ARRAY for the entry array, with everything built so far taken down.
int qnt_monitor_client_init(int n);
// Port 0 means 9099; host and password are cut to their sizes. Not logged in, no connection.
void qnt_monitor_client_entry_init(qnt_monitor_client_entry* entry, int id, const char* host, int port,
                                   const char* password);
// Copies the entry in: 0; QNT_E_NOT_READY before init; QNT_E_ALREADY_DONE for an id already
// present; the array's error when it is full.
int qnt_monitor_client_add(const qnt_monitor_client_entry* entry);
// Closes its connection and forgets the entry; an unknown id does nothing.
void qnt_monitor_client_remove(int id);
// Opens a new connection for the entry (closing one it still has), not logged in: 0, or the
// last error when the connection cannot be made; 0 for an unknown id.
int qnt_monitor_client_connect(int id);
// Closes and frees the entry's connection at once: the last error; QNT_E_NOT_FOUND for an
// unknown id.
int qnt_monitor_client_close(int id);
int qnt_monitor_client_is_connected(int id);
// Logs in first when the entry has not yet on this connection, then sends the command line:
// the write's result; QNT_E_NOT_FOUND for an unknown id.
int qnt_monitor_client_send(int id, int request_id, const char* line);
// The room in the connection's send queue (0 while it connects or agrees on its key); 0 for an
// unknown id.
int qnt_monitor_client_get_write_space(int id);
void qnt_monitor_client_set_output_callback(qnt_monitor_output_fn callback);
// Frees the context and the entries, the task and its group, and ends the console's command
// table.
void qnt_monitor_client_finalize(void);

int qnt_monitor_client_is_running(void);
// Forgets the client's state when the library ends (qnt_monitor_runtime_end).
void qnt_monitor_client_forget(void);
