#include "client/net/transport/qnt_cipher.h"

#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_compress.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/qnt_hex.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

constexpr int kQntRijndaelKeyBytes = 16;
constexpr int kQntRijndaelKeyText = 320; // 319 characters and the terminator

// One unit being enciphered or deciphered; units are handled one at a time.
alignas(16) unsigned char g_qnt_cipher_unit[QNT_BLOWFISH_MAX_L + QNT_RIJNDAEL_BLOCK];

struct qnt_cipher_kind
{
    int block;
    int max_raw; // plain bytes of one unit without compression
    int max_l;   // the longest enciphered length a decoder takes
    bool rijndael;
};

const qnt_cipher_kind kQntBlowfishKind = {QNT_BLOWFISH_BLOCK, QNT_BLOWFISH_MAX_RAW, QNT_BLOWFISH_MAX_L, false};
const qnt_cipher_kind kQntRijndaelKind = {QNT_RIJNDAEL_BLOCK, QNT_RIJNDAEL_MAX_RAW, QNT_RIJNDAEL_MAX_L, true};

int qnt_cipher_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

int qnt_cipher_min(int a, int b)
{
    return a < b ? a : b;
}

uint32_t qnt_cipher_get_le(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void qnt_cipher_put_le(unsigned char* p, uint32_t value)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The host order is the wire order: one store.
    std::memcpy(p, &value, sizeof(value));
#else
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
#endif
}

void qnt_cipher_blowfish_run(const qnt_blowfish_state* state, unsigned char* data, int length, bool encrypt)
{
    for (int i = 0; i + QNT_BLOWFISH_BLOCK <= length; i += QNT_BLOWFISH_BLOCK) {
        uint32_t left = qnt_cipher_get_le(data + i);
        uint32_t right = qnt_cipher_get_le(data + i + 4);
        if (encrypt)
            qnt_blowfish_encrypt(state, &left, &right);
        else
            qnt_blowfish_decrypt(state, &left, &right);
        qnt_cipher_put_le(data + i, left);
        qnt_cipher_put_le(data + i + 4, right);
    }
}

// The cipher and key instance of one direction from the connection key: its first 16 bytes
// as lower-case hex, each character replaced by the hex digit of its low four bits.
int qnt_cipher_rijndael_setup(conn_t* conn, qnt_codec_state* state, const unsigned char* key, unsigned char direction)
{
    if (qnt_rijndael_cipher_init(&state->rijndael.cipher, QNT_RIJNDAEL_MODE_ECB, nullptr) != QNT_RIJNDAEL_OK)
        return QNT_E_GENERIC;
    conn->keylen = kQntRijndaelKeyBytes;
    char hex[2 * kQntRijndaelKeyBytes + 1];
    qnt_bytes_to_hex(key, kQntRijndaelKeyBytes, hex, sizeof(hex));
    char stretched[kQntRijndaelKeyText];
    qnt_stretch_key_text(hex, stretched, sizeof(stretched));
    char material[2 * kQntRijndaelKeyBytes + 1];
    std::memcpy(material, stretched, 2 * kQntRijndaelKeyBytes);
    material[2 * kQntRijndaelKeyBytes] = '\0';
    if (qnt_rijndael_make_key(&state->rijndael.key, direction, 8 * kQntRijndaelKeyBytes, material) != QNT_RIJNDAEL_OK)
        return QNT_E_GENERIC;
    return QNT_OK;
}

int qnt_cipher_init_encoder(conn_t* conn, const qnt_cipher_kind& kind)
{
    if (conn->encoder_initialized)
        return QNT_OK;
    if (kind.rijndael) {
        if (qnt_cipher_rijndael_setup(conn, &conn->encoder_state, conn->encoder_key, QNT_RIJNDAEL_DIR_ENCRYPT) < 0)
            return QNT_E_GENERIC;
        qnt_log("Note:10013 init rijndael encoder on fd:%d\n", conn->socket);
    } else {
        int length = qnt_cipher_min(conn->keylen, QNT_BLOWFISH_MAX_KEY);
        if (qnt_blowfish_init(&conn->encoder_state.blowfish, conn->encoder_key, length < 1 ? 1 : length) < 0)
            return QNT_E_GENERIC;
        qnt_log("Note:10011 init blowfish encoder on fd:%d\n", conn->socket);
    }
    conn->encoder_initialized = 1;
    return QNT_OK;
}

int qnt_cipher_init_decoder(conn_t* conn, const qnt_cipher_kind& kind)
{
    if (conn->decoder_initialized)
        return QNT_OK;
    if (kind.rijndael) {
        if (qnt_cipher_rijndael_setup(conn, &conn->decoder_state, conn->decoder_key, QNT_RIJNDAEL_DIR_DECRYPT) < 0)
            return QNT_E_GENERIC;
        qnt_log("Note:10012 init rijindael decoder on fd:%d\n", conn->socket);
    } else {
        int length = qnt_cipher_min(conn->keylen, QNT_BLOWFISH_MAX_KEY);
        if (qnt_blowfish_init(&conn->decoder_state.blowfish, conn->decoder_key, length < 1 ? 1 : length) < 0)
            return QNT_E_GENERIC;
        qnt_log("Note:10010 init blowfish decoder on fd:%d\n", conn->socket);
    }
    conn->decoder_initialized = 1;
    return QNT_OK;
}

int qnt_cipher_encode(conn_t* conn, const qnt_cipher_kind& kind)
{
    int pending = qnt_sbuf_len(&conn->wbuf);
    if (pending <= 0)
        return 0;
    if (kind.rijndael && qnt_sbuf_space(&conn->ewbuf) <= 3 * QNT_UNIT_HEADER - 1)
        return 0;
    // A unit must fit in EW once it is empty, or it would wait for room that never comes. The
    // cap leaves room for a stored container's header, so with compression only a send buffer
    // too small for a full unit costs the 16 header bytes.
    int room = qnt_cipher_unit_room(conn->ewbuf.capacity, kind.block);
    if (conn->compression) {
        if (!qnt_compress_is_ready())
            return qnt_cipher_fail(QNT_E_GENERIC);
        room = qnt_cipher_min(room - QNT_COMPRESS_HEADER, qnt_compress_work_size());
    }
    int limit = qnt_cipher_min(kind.max_raw, room);
    if (limit <= 0)
        return qnt_cipher_fail(QNT_E_BUFFER_TOO_SMALL);
    int raw = qnt_cipher_min(pending, limit);
    char* source = nullptr;
    qnt_sbuf_peek(&conn->wbuf, &source, nullptr);
    const char* plain = source;
    int plain_length = raw;
    if (conn->compression) {
        int container = 0;
        plain = qnt_compress(source, raw, &container);
        if (!plain)
            return qnt_cipher_fail(QNT_E_GENERIC);
        plain_length = container ? container : raw + QNT_COMPRESS_HEADER;
    }
    int enciphered = (plain_length / kind.block + 1) * kind.block;
    if (qnt_sbuf_space(&conn->ewbuf) < enciphered + QNT_UNIT_HEADER)
        return 0;
    if (qnt_cipher_init_encoder(conn, kind) < 0)
        return qnt_cipher_fail(QNT_E_GENERIC);
    unsigned char* unit = g_qnt_cipher_unit;
    std::memcpy(unit, plain, static_cast<size_t>(plain_length));
    std::memset(unit + plain_length, 0, static_cast<size_t>(enciphered - plain_length));
    if (kind.rijndael) {
        int bits = qnt_rijndael_block_encrypt(&conn->encoder_state.rijndael.cipher, &conn->encoder_state.rijndael.key,
                                              unit, 8 * enciphered, unit);
        if (bits != 8 * enciphered)
            return qnt_cipher_fail(QNT_E_GENERIC);
    } else {
        qnt_cipher_blowfish_run(&conn->encoder_state.blowfish, unit, enciphered, true);
    }
    unsigned char header[QNT_UNIT_HEADER];
    qnt_put_u32_be(header, static_cast<uint32_t>(enciphered));
    qnt_put_u32_be(header + 4, static_cast<uint32_t>(plain_length));
    qnt_sbuf_push(&conn->ewbuf, header, QNT_UNIT_HEADER);
    qnt_sbuf_push(&conn->ewbuf, unit, enciphered);
    qnt_sbuf_shrink(&conn->wbuf, nullptr, raw);
    if (conn->compression)
        qnt_set_compress_stat(raw, plain_length);
    qnt_set_last_error(QNT_OK);
    return raw;
}

// Deciphers whole blocks in place with the connection's decoder: QNT_OK or QNT_E_GENERIC.
int qnt_cipher_decipher(conn_t* conn, const qnt_cipher_kind& kind, unsigned char* data, int length)
{
    if (!kind.rijndael) {
        qnt_cipher_blowfish_run(&conn->decoder_state.blowfish, data, length, false);
        return QNT_OK;
    }
    int bits = qnt_rijndael_block_decrypt(&conn->decoder_state.rijndael.cipher, &conn->decoder_state.rijndael.key, data,
                                          8 * length, data);
    return bits == 8 * length ? QNT_OK : QNT_E_GENERIC;
}

// Deciphers the first blocks of a unit (head bytes, whole blocks holding the container header)
// and judges the container of the carried bytes against R: 1 when R has no room for it yet, 0 when it
// has, or a negative code when R can never hold it or the header is not a container's.
int qnt_cipher_container_waits(conn_t* conn, const qnt_cipher_kind& kind, const unsigned char* enciphered, int head,
                               int carried)
{
    alignas(16) unsigned char header[2 * QNT_RIJNDAEL_BLOCK];
    static_assert(QNT_COMPRESS_HEADER <= sizeof(header) && QNT_BLOWFISH_BLOCK <= QNT_RIJNDAEL_BLOCK);
    std::memcpy(header, enciphered, static_cast<size_t>(head));
    if (qnt_cipher_decipher(conn, kind, header, head) < 0)
        return qnt_cipher_fail(QNT_E_GENERIC);
    // A container that cannot decompress (its body not what the unit carries, a raw length of 0
    // or above the work size) is refused before its room is judged.
    unsigned expanded = qnt_compress_raw_length(header);
    unsigned body = qnt_compress_body_length(header);
    if (expanded == 0 || expanded > static_cast<unsigned>(qnt_compress_work_size()) ||
        body != static_cast<unsigned>(carried - QNT_COMPRESS_HEADER))
        return qnt_cipher_fail(QNT_E_PROTOCOL_ARGUMENT);
    if (expanded > static_cast<unsigned>(conn->rbuf.capacity))
        return qnt_cipher_fail(QNT_E_FULL);
    return expanded > static_cast<unsigned>(qnt_sbuf_space(&conn->rbuf)) ? 1 : 0;
}

int qnt_cipher_decode(conn_t* conn, const qnt_cipher_kind& kind)
{
    char* raw = nullptr;
    int available = 0;
    qnt_sbuf_peek(&conn->erbuf, &raw, &available);
    if (available < QNT_UNIT_HEADER)
        return 0;
    uint32_t enciphered = qnt_get_u32_be(raw);
    uint32_t plain = qnt_get_u32_be(raw + 4);
    if (enciphered & 0x80000000u)
        return qnt_cipher_fail(QNT_E_PROTOCOL_ARGUMENT);
    if (enciphered > static_cast<uint32_t>(kind.max_l))
        return qnt_cipher_fail(QNT_E_FULL);
    if (enciphered % static_cast<uint32_t>(kind.block) != 0)
        return qnt_cipher_fail(QNT_E_ODD_LENGTH);
    if (plain > enciphered)
        return qnt_cipher_fail(QNT_E_DATA_TOO_LONG);
    int length = static_cast<int>(enciphered);
    int carried = static_cast<int>(plain);
    // A unit that can never arrive whole, or never fit in R, would stall the connection.
    if (length + QNT_UNIT_HEADER > conn->erbuf.capacity || carried > conn->rbuf.capacity)
        return qnt_cipher_fail(QNT_E_FULL);
    if (available < length + QNT_UNIT_HEADER)
        return 0;
    if (!conn->compression && qnt_sbuf_space(&conn->rbuf) < carried)
        return 0;
    if (qnt_cipher_init_decoder(conn, kind) < 0)
        return qnt_cipher_fail(QNT_E_GENERIC);
    if (conn->compression) {
        // What matters is the room for the inflated bytes, which only the container header
        // says: its blocks are deciphered first. A unit whose bytes R cannot take yet waits,
        // as the plain decoder does, while the parser empties R.
        if (carried < QNT_COMPRESS_HEADER)
            return qnt_cipher_fail(QNT_E_PROTOCOL_ARGUMENT);
        const int head = (QNT_COMPRESS_HEADER + kind.block - 1) / kind.block * kind.block;
        int waits = qnt_cipher_container_waits(
            conn, kind, reinterpret_cast<const unsigned char*>(raw) + QNT_UNIT_HEADER, head, carried);
        if (waits != 0)
            return waits < 0 ? waits : 0;
    }
    unsigned char* unit = g_qnt_cipher_unit;
    std::memcpy(unit, raw + QNT_UNIT_HEADER, static_cast<size_t>(length));
    if (qnt_cipher_decipher(conn, kind, unit, length) < 0)
        return qnt_cipher_fail(QNT_E_GENERIC);
    qnt_sbuf_shrink(&conn->erbuf, nullptr, length + QNT_UNIT_HEADER);
    if (!conn->compression) {
        if (qnt_sbuf_push(&conn->rbuf, unit, carried) < 0)
            return qnt_cipher_fail(QNT_E_FULL);
        qnt_set_last_error(QNT_OK);
        return carried;
    }
    // The container must be exactly what the unit carries; its raw length was checked above.
    int produced = 0;
    const char* bytes = qnt_decompress(unit, carried, &produced);
    if (!bytes)
        return qnt_cipher_fail(QNT_E_PROTOCOL_ARGUMENT);
    if (qnt_sbuf_push(&conn->rbuf, bytes, produced) < 0)
        return qnt_cipher_fail(QNT_E_FULL);
    qnt_set_decompress_stat(produced, carried - QNT_COMPRESS_HEADER);
    qnt_set_last_error(QNT_OK);
    return produced;
}

} // namespace

int qnt_cipher_unit_room(int capacity, int block)
{
    if (block <= 0)
        return 0;
    int blocks = (capacity - QNT_UNIT_HEADER) / block;
    return blocks < 1 ? 0 : blocks * block - 1;
}

int qnt_decode_plain(conn_t* conn)
{
    int room = qnt_sbuf_space(&conn->rbuf);
    if (room <= 0)
        return 0;
    char* raw = nullptr;
    int available = 0;
    qnt_sbuf_peek(&conn->erbuf, &raw, &available);
    if (!conn->compression) {
        int n = qnt_cipher_min(qnt_cipher_min(room, QNT_PLAIN_MAX_READ), available);
        if (n <= 0)
            return 0;
        qnt_sbuf_push(&conn->rbuf, raw, n);
        qnt_sbuf_shrink(&conn->erbuf, nullptr, n);
        qnt_set_last_error(QNT_OK);
        return n;
    }
    if (available < QNT_COMPRESS_HEADER)
        return 0;
    unsigned expanded = qnt_compress_raw_length(raw);
    unsigned body = qnt_compress_body_length(raw);
    if (expanded == 0)
        return qnt_cipher_fail(QNT_E_PROTOCOL_ARGUMENT);
    if (body > static_cast<unsigned>(conn->erbuf.capacity - QNT_COMPRESS_HEADER) ||
        expanded > static_cast<unsigned>(qnt_compress_work_size()) ||
        expanded > static_cast<unsigned>(conn->rbuf.capacity))
        return qnt_cipher_fail(QNT_E_PROTOCOL_ARGUMENT);
    int container = static_cast<int>(body) + QNT_COMPRESS_HEADER;
    if (available < container || room < static_cast<int>(expanded))
        return 0;
    int produced = 0;
    const char* bytes = qnt_decompress(raw, container, &produced);
    if (!bytes)
        return qnt_cipher_fail(QNT_E_PROTOCOL_ARGUMENT);
    qnt_sbuf_shrink(&conn->erbuf, nullptr, container);
    qnt_sbuf_push(&conn->rbuf, bytes, produced);
    qnt_set_decompress_stat(produced, static_cast<int>(body));
    qnt_set_last_error(QNT_OK);
    return produced;
}

int qnt_encode_plain(conn_t* conn)
{
    int room = qnt_sbuf_space(&conn->ewbuf);
    if (room <= 0)
        return 0;
    char* source = nullptr;
    int pending = 0;
    qnt_sbuf_peek(&conn->wbuf, &source, &pending);
    if (!conn->compression) {
        int n = qnt_cipher_min(qnt_cipher_min(room, QNT_PLAIN_MAX_UNIT), pending);
        if (n <= 0)
            return 0;
        qnt_sbuf_push(&conn->ewbuf, source, n);
        qnt_sbuf_shrink(&conn->wbuf, nullptr, n);
        qnt_set_last_error(QNT_OK);
        return n;
    }
    if (!qnt_compress_is_ready())
        return qnt_cipher_fail(QNT_E_GENERIC);
    // Stored bytes need 16 more than they carry.
    int n = qnt_cipher_min(qnt_cipher_min(room - QNT_COMPRESS_HEADER, QNT_PLAIN_MAX_UNIT),
                           qnt_cipher_min(pending, qnt_compress_work_size()));
    if (n <= 0)
        return 0;
    int length = 0;
    const char* container = qnt_compress(source, n, &length);
    if (!container)
        return qnt_cipher_fail(QNT_E_GENERIC);
    if (length == 0)
        length = n + QNT_COMPRESS_HEADER;
    qnt_sbuf_push(&conn->ewbuf, container, length);
    qnt_sbuf_shrink(&conn->wbuf, nullptr, n);
    qnt_set_compress_stat(n, length);
    qnt_set_last_error(QNT_OK);
    return n;
}

int qnt_decode_blowfish(conn_t* conn)
{
    return qnt_cipher_decode(conn, kQntBlowfishKind);
}

int qnt_encode_blowfish(conn_t* conn)
{
    return qnt_cipher_encode(conn, kQntBlowfishKind);
}

int qnt_decode_rijndael(conn_t* conn)
{
    return qnt_cipher_decode(conn, kQntRijndaelKind);
}

int qnt_encode_rijndael(conn_t* conn)
{
    return qnt_cipher_encode(conn, kQntRijndaelKind);
}
