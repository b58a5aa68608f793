#include "client/net/transport/qnt_keyex.h"

#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_hex.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>

#include <cstring>

namespace {

// The 1024-bit safe prime of the second Oakley group; with the generator 2 both sides share it.
const char kQntKeyexPrime[] = "FFFFFFFFFFFFFFFFC90FDAA22168C234C4C6628B80DC1CD1"
                              "29024E088A67CC74020BBEA63B139B22514A08798E3404DD"
                              "EF9519B3CD3A431B302B0A6DF25F14374FE1356D6D51C245"
                              "E485B576625E7EC6F44C42E9A637ED6B0BFF5CB6F406B7ED"
                              "EE386BFB5A899FA5AE9F24117C4B1FE649286651ECE65381"
                              "FFFFFFFFFFFFFFFF";
const char kQntKeyexGenerator[] = "2";

int qnt_keyex_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

bool qnt_keyex_is_hex_text(const char* text)
{
    if (!text || !*text)
        return false;
    for (const char* p = text; *p; ++p) {
        if (!qnt_is_hex_digit(static_cast<unsigned char>(*p)))
            return false;
    }
    return true;
}

BIGNUM* qnt_keyex_number(const char* text)
{
    BIGNUM* number = nullptr;
    size_t length = std::strlen(text);
    if (BN_hex2bn(&number, text) != static_cast<int>(length)) {
        BN_clear_free(number);
        return nullptr;
    }
    return number;
}

// Copies a text that the peer sent, of a length its field was checked to hold.
void qnt_keyex_take_text(char* field, int size, const char* bytes, uint32_t length)
{
    qnt_memcpy_terminated(field, size, bytes, static_cast<int>(length));
}

// A peer's public key of 0, 1, p - 1 or p (or beyond) makes a secret anyone can predict: only
// 2 ... p - 2 is taken, as every honest peer's key is.
bool qnt_keyex_public_in_range(const char* peer_public, const char* prime)
{
    if (!qnt_keyex_is_hex_text(peer_public) || !qnt_keyex_is_hex_text(prime))
        return false;
    BIGNUM* y = qnt_keyex_number(peer_public);
    BIGNUM* highest = qnt_keyex_number(prime);
    bool in_range = y && highest && BN_sub_word(highest, 2) == 1 && !BN_is_negative(highest) &&
                    BN_cmp(y, BN_value_one()) > 0 && BN_cmp(y, highest) <= 0;
    BN_clear_free(highest);
    BN_clear_free(y);
    return in_range;
}

int qnt_keyex_make_keys(conn_t* conn, const char* peer_public)
{
    if (!qnt_keyex_public_in_range(peer_public, conn->keyex_prime))
        return QNT_E_PROTOCOL;
    char secret[QNT_KEYEX_PUBLIC_SIZE];
    if (qnt_keyex_modexp(peer_public, conn->keyex_prime, conn->keyex_private, secret, sizeof(secret)) < 0)
        return QNT_E_PROTOCOL;
    qnt_conn_set_keys_from_hex(conn, secret);
    std::memset(secret, 0, sizeof(secret));
    return QNT_OK;
}

int qnt_keyex_make_private(conn_t* conn)
{
    if (qnt_make_random_hex(conn->keyex_private, sizeof(conn->keyex_private)) < 0)
        return QNT_E_GENERIC;
    return QNT_OK;
}

// Tells the application of a server-side connection whose key agreement is done.
int qnt_keyex_announce(conn_t* conn)
{
    if (!conn->acceptwatcher)
        return QNT_OK;
    qnt_tcpcontext* context = conn->ctx;
    qnt_conn_handle handle = qnt_conn_handle_of(conn);
    if (context->conn_in_use < context->hiwater_conn)
        return conn->acceptwatcher(handle);
    if (conn->hiwater_acceptwatcher)
        return conn->hiwater_acceptwatcher(handle, context->conn_in_use);
    return QNT_OK;
}

int qnt_keyex_server_hello(conn_t* conn)
{
    char* raw = nullptr;
    int available = 0;
    qnt_sbuf_peek(&conn->erbuf, &raw, &available);
    if (available < QNT_KEYEX_HELLO)
        return 0;
    if (qnt_sbuf_space(&conn->ewbuf) < QNT_KEYEX_SERVER_ROOM)
        return qnt_keyex_fail(QNT_E_BUFFER_TOO_SMALL);
    uint32_t version = qnt_get_u32_be(raw);
    uint32_t keylen = qnt_get_u32_be(raw + 4);
    uint32_t result = QNT_KEYEX_RESULT_OK;
    if (version != QNT_KEYEX_VERSION) {
        qnt_log("Note:10333 key exchange: bad encryption version %d\n", static_cast<int>(version));
        result = QNT_KEYEX_RESULT_VERSION;
    } else if (keylen != static_cast<uint32_t>(conn->keylen)) {
        qnt_log("Note:10334 key exchange: bad secret key length: %d\n", static_cast<int>(keylen));
        result = QNT_KEYEX_RESULT_KEY_LENGTH;
    }
    if (qnt_keyex_make_private(conn) < 0)
        return qnt_keyex_fail(QNT_E_GENERIC);
    qnt_strlcpy(conn->keyex_generator, sizeof(conn->keyex_generator), kQntKeyexGenerator);
    qnt_strlcpy(conn->keyex_prime, sizeof(conn->keyex_prime), kQntKeyexPrime);
    if (qnt_keyex_modexp(conn->keyex_generator, conn->keyex_prime, conn->keyex_private, conn->keyex_public,
                         sizeof(conn->keyex_public)) < 0)
        return qnt_keyex_fail(QNT_E_GENERIC);
    uint32_t g = static_cast<uint32_t>(std::strlen(conn->keyex_generator));
    uint32_t p = static_cast<uint32_t>(std::strlen(conn->keyex_prime));
    uint32_t s = static_cast<uint32_t>(std::strlen(conn->keyex_public));
    int total = static_cast<int>(16 + g + p + s);
    if (qnt_sbuf_space(&conn->ewbuf) < total)
        return qnt_keyex_fail(QNT_E_BUFFER_TOO_SMALL);
    qnt_sbuf_shrink(&conn->erbuf, nullptr, QNT_KEYEX_HELLO);
    unsigned char word[4];
    qnt_put_u32_be(word, result);
    qnt_sbuf_push(&conn->ewbuf, word, 4);
    const struct
    {
        uint32_t length;
        const char* text;
    } parts[] = {{g, conn->keyex_generator}, {p, conn->keyex_prime}, {s, conn->keyex_public}};
    for (const auto& part : parts) {
        qnt_put_u32_be(word, part.length);
        qnt_sbuf_push(&conn->ewbuf, word, 4);
        qnt_sbuf_push(&conn->ewbuf, part.text, static_cast<int>(part.length));
    }
    conn->keyex_state = QNT_KEYEX_WAITING;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_keyex_server_public(conn_t* conn)
{
    char* raw = nullptr;
    int available = 0;
    qnt_sbuf_peek(&conn->erbuf, &raw, &available);
    if (available < 4)
        return 0;
    uint32_t c = qnt_get_u32_be(raw);
    if (c >= QNT_KEYEX_PUBLIC_SIZE) {
        qnt_log("Note:10330 key exchange: bad client public key length: %d\n", static_cast<int>(c));
        return qnt_keyex_fail(QNT_E_PROTOCOL);
    }
    if (static_cast<uint32_t>(available) < 4 + c)
        return 0;
    qnt_keyex_take_text(conn->keyex_peer_public, sizeof(conn->keyex_peer_public), raw + 4, c);
    if (qnt_keyex_make_keys(conn, conn->keyex_peer_public) < 0)
        return qnt_keyex_fail(QNT_E_PROTOCOL);
    qnt_sbuf_shrink(&conn->erbuf, nullptr, static_cast<int>(4 + c));
    conn->keyex_state = QNT_KEYEX_DONE;
    qnt_log("Note:10331 key exchange: encryption negotiation is done on fd %d\n", conn->socket);
    int result = qnt_keyex_announce(conn);
    if (result < 0)
        return qnt_keyex_fail(result);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

} // namespace

const char* qnt_keyex_generator(void)
{
    return kQntKeyexGenerator;
}

const char* qnt_keyex_prime(void)
{
    return kQntKeyexPrime;
}

int keyex_start_client(conn_t* conn)
{
    unsigned char hello[QNT_KEYEX_HELLO];
    qnt_put_u32_be(hello, QNT_KEYEX_VERSION);
    qnt_put_u32_be(hello + 4, static_cast<uint32_t>(conn->keylen));
    if (qnt_sbuf_push(&conn->ewbuf, hello, sizeof(hello)) < 0)
        return qnt_keyex_fail(QNT_E_FULL);
    conn->keyex_state = QNT_KEYEX_WAITING;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int keyex_server_step(conn_t* conn)
{
    if (conn->keyex_state == QNT_KEYEX_NOT_STARTED)
        return qnt_keyex_server_hello(conn);
    if (conn->keyex_state == QNT_KEYEX_WAITING)
        return qnt_keyex_server_public(conn);
    return qnt_keyex_fail(QNT_E_BUG);
}

int keyex_client_step(conn_t* conn)
{
    if (conn->keyex_state != QNT_KEYEX_WAITING)
        return qnt_keyex_fail(QNT_E_BUG);
    char* raw = nullptr;
    int available = 0;
    qnt_sbuf_peek(&conn->erbuf, &raw, &available);
    if (available < 16)
        return 0;
    if (qnt_get_u32_be(raw) != QNT_KEYEX_RESULT_OK)
        return qnt_keyex_fail(QNT_E_PROTOCOL);
    // Each text must fit its field with the terminator; the sums below cannot wrap then.
    uint32_t g = qnt_get_u32_be(raw + 4);
    if (g >= QNT_KEYEX_GENERATOR_SIZE)
        return qnt_keyex_fail(QNT_E_FULL);
    if (static_cast<uint32_t>(available) < g + 16)
        return 0;
    uint32_t p = qnt_get_u32_be(raw + 8 + g);
    if (p >= QNT_KEYEX_PRIME_SIZE)
        return qnt_keyex_fail(QNT_E_FULL);
    if (static_cast<uint32_t>(available) < g + p + 16)
        return 0;
    uint32_t s = qnt_get_u32_be(raw + 12 + g + p);
    if (s >= QNT_KEYEX_PUBLIC_SIZE)
        return qnt_keyex_fail(QNT_E_FULL);
    uint32_t total = g + p + s + 16;
    if (static_cast<uint32_t>(available) < total)
        return 0;
    qnt_keyex_take_text(conn->keyex_generator, sizeof(conn->keyex_generator), raw + 8, g);
    qnt_keyex_take_text(conn->keyex_prime, sizeof(conn->keyex_prime), raw + 12 + g, p);
    qnt_keyex_take_text(conn->keyex_peer_public, sizeof(conn->keyex_peer_public), raw + 16 + g + p, s);
    if (qnt_keyex_make_private(conn) < 0)
        return qnt_keyex_fail(QNT_E_GENERIC);
    if (qnt_keyex_modexp(conn->keyex_generator, conn->keyex_prime, conn->keyex_private, conn->keyex_public,
                         sizeof(conn->keyex_public)) < 0)
        return qnt_keyex_fail(QNT_E_PROTOCOL);
    if (qnt_keyex_make_keys(conn, conn->keyex_peer_public) < 0)
        return qnt_keyex_fail(QNT_E_PROTOCOL);
    uint32_t c = static_cast<uint32_t>(std::strlen(conn->keyex_public));
    if (qnt_sbuf_space(&conn->ewbuf) < static_cast<int>(4 + c))
        return qnt_keyex_fail(QNT_E_BUFFER_TOO_SMALL);
    qnt_sbuf_shrink(&conn->erbuf, nullptr, static_cast<int>(total));
    unsigned char word[4];
    qnt_put_u32_be(word, c);
    qnt_sbuf_push(&conn->ewbuf, word, 4);
    qnt_sbuf_push(&conn->ewbuf, conn->keyex_public, static_cast<int>(c));
    conn->keyex_state = QNT_KEYEX_DONE;
    qnt_log("Note:10332 key exchange: encryption negotiation is done on fd %d\n", conn->socket);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_keyex_modexp(const char* base, const char* modulus, const char* exponent, char* out, int size)
{
    if (!out || size <= 0)
        return qnt_keyex_fail(QNT_E_INVALID_ARGUMENT);
    out[0] = '\0';
    if (!qnt_keyex_is_hex_text(base) || !qnt_keyex_is_hex_text(modulus) || !qnt_keyex_is_hex_text(exponent))
        return qnt_keyex_fail(QNT_E_PROTOCOL);
    BIGNUM* b = qnt_keyex_number(base);
    BIGNUM* m = qnt_keyex_number(modulus);
    BIGNUM* e = qnt_keyex_number(exponent);
    BIGNUM* r = BN_new();
    BN_CTX* context = BN_CTX_new();
    int result = QNT_E_PROTOCOL;
    // The exponent is a private key; the constant-time path needs an odd modulus.
    if (e && m && BN_is_odd(m))
        BN_set_flags(e, BN_FLG_CONSTTIME);
    if (b && m && e && r && context && !BN_is_zero(m) && BN_mod_exp(r, b, e, m, context) == 1) {
        char* text = BN_bn2hex(r);
        if (text) {
            qnt_strlcpy(out, size, text);
            OPENSSL_free(text);
            result = QNT_OK;
        }
    }
    BN_CTX_free(context);
    BN_clear_free(r);
    BN_clear_free(e);
    BN_clear_free(m);
    BN_clear_free(b);
    qnt_set_last_error(result);
    return result;
}

void qnt_conn_set_keys_from_hex(conn_t* conn, const char* text)
{
    int length = conn->keylen;
    if (length > QNT_CONN_KEY_SIZE)
        length = QNT_CONN_KEY_SIZE;
    std::memset(conn->decoder_key, 0, sizeof(conn->decoder_key));
    std::memset(conn->encoder_key, 0, sizeof(conn->encoder_key));
    if (length > 0)
        qnt_hex_to_bytes(conn->decoder_key, length, text);
    std::memcpy(conn->encoder_key, conn->decoder_key, sizeof(conn->encoder_key));
    if (conn->ctx)
        conn->ctx->counters.keyex += 1;
    qnt_count(QNT_COUNTER_KEYEX, 1);
}
