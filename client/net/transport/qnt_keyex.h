#pragma once
// The Diffie-Hellman key agreement of enciphered connections, run on the raw queues before
// any record passes. The opening side (client) sends its version and key length; the
// accepting side (server) answers with a result, the generator, the prime and its public key;
// the client answers with its public key. Numbers travel as upper-case hex text, lengths as
// 32-bit big-endian values.

struct conn_t;

enum
{
    QNT_KEYEX_VERSION = 1,
    QNT_KEYEX_HELLO = 8,
    QNT_KEYEX_SERVER_ROOM = 800, // free room of EW the server wants before it answers

    QNT_KEYEX_RESULT_OK = 0,
    QNT_KEYEX_RESULT_VERSION = 3,
    QNT_KEYEX_RESULT_KEY_LENGTH = 4,
};

// The group the server side offers: the generator "2" and a safe 1024-bit prime.
const char* qnt_keyex_generator(void);
const char* qnt_keyex_prime(void);

// Appends the client hello to EW and waits for the server: 0, or QNT_E_FULL.
int keyex_start_client(conn_t* conn);
// One step of each side while ER holds data: 0 (done, or waiting for bytes), or a negative
// code that ends the connection without telling its close watcher.
int keyex_server_step(conn_t* conn);
int keyex_client_step(conn_t* conn);

// base ^ exponent mod modulus on hex texts, written as hex (cut to size - 1 characters and
// terminated): 0, or QNT_E_PROTOCOL when a text is empty or not hex or the result cannot be
// computed (out is then "").
int qnt_keyex_modexp(const char* base, const char* modulus, const char* exponent, char* out, int size);
// Both keys become the first key-length bytes of the hex text; counts keyex.
void qnt_conn_set_keys_from_hex(conn_t* conn, const char* text);
