#pragma once
// The front end's side of the circuit header protocol (vecp): a program that accepts client
// connections on one context multiplexes them onto a single connection to a main server.
// Clients are found by their address fields in the search "vpaddr"; there is one front end
// per process.

#include "client/net/transport/qnt_tcpcontext.h"

// Records the main-server connection for the clients of context and creates "vpaddr": 0, or
// the search engine's error with "Fatal:1250 cannot init vpaddr search engine\n".
int qnt_vecp_init(qnt_tcpcontext* context, qnt_conn_handle server);
// Tells the main server a client connected (ACCEPT) and remembers it: 0; QNT_E_VECTORIZER
// without a valid main-server connection; QNT_E_FULL when the main server's send queue is full;
// QNT_E_SEARCH when the client cannot be remembered (the main server then gets CLOSE for it);
// QNT_E_INVALID_ARGUMENT for a bad client.
int qnt_vecp_register(qnt_conn_handle client);
// Forgets the client and tells the main server it left (CLOSE): 0, QNT_E_FULL,
// QNT_E_VECTORIZER or QNT_E_INVALID_ARGUMENT as above.
int qnt_vecp_unregister(qnt_conn_handle client);
// A connection parser for clients: sends everything the client has queued to the main
// server as DATA, piece by piece. 0; QNT_E_FULL when the main server's send queue is full
// (the client connection is then closed by its parser step); QNT_E_VECTORIZER.
int qnt_vecp_send_data(qnt_conn_handle client);
// The connection parser of the main-server connection: DATA goes to the client, CLOSE closes
// it. 0; QNT_E_PROTOCOL for a bad magic, version, content length or an ACCEPT from the
// server.
int qnt_vecp_parser(qnt_conn_handle server);

// Forgets the main-server connection and ends "vpaddr"; the runtime's end calls it.
void qnt_vecp_runtime_end(void);
