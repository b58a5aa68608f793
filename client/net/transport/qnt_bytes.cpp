#include "client/net/transport/qnt_bytes.h"

#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <windows.h>

#include <sys/random.h>

#include <cerrno>

namespace {

constexpr int kQntRandomBytes = 20;
constexpr int kQntRandomHexSize = 2 * kQntRandomBytes + 1;

bool qnt_read_random(unsigned char* bytes, int count)
{
    int got = 0;
    while (got < count) {
        ssize_t n = getrandom(bytes + got, static_cast<size_t>(count - got), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<int>(n);
    }
    return true;
}

} // namespace

uint16_t qnt_get_u16_be(const void* bytes)
{
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

void qnt_put_u16_be(void* bytes, uint16_t value)
{
    unsigned char* b = static_cast<unsigned char*>(bytes);
    b[0] = static_cast<unsigned char>(value >> 8);
    b[1] = static_cast<unsigned char>(value);
}

uint32_t qnt_get_u32_be(const void* bytes)
{
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | b[3];
}

void qnt_put_u32_be(void* bytes, uint32_t value)
{
    unsigned char* b = static_cast<unsigned char*>(bytes);
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

uint64_t qnt_get_u64_be(const void* bytes)
{
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    return (static_cast<uint64_t>(qnt_get_u32_be(b)) << 32) | qnt_get_u32_be(b + 4);
}

void qnt_put_u64_be(void* bytes, uint64_t value)
{
    unsigned char* b = static_cast<unsigned char*>(bytes);
    qnt_put_u32_be(b, static_cast<uint32_t>(value >> 32));
    qnt_put_u32_be(b + 4, static_cast<uint32_t>(value));
}

int64_t qnt_time_diff_usec(const struct timeval* a, const struct timeval* b)
{
    return (static_cast<int64_t>(b->tv_sec) - a->tv_sec) * 1000000 + (static_cast<int64_t>(b->tv_usec) - a->tv_usec);
}

int qnt_rand(void)
{
    return rand();
}

int qnt_make_random_hex(char* out, int length)
{
    if (!out || length < kQntRandomHexSize) {
        qnt_log("Warning:4220 SHA-1 keygen output buffer is smaller than 40byte. It usually needs 40 byte. len:%d\n",
                length);
        if (out && length > 0)
            out[0] = '\0';
        qnt_set_last_error(QNT_E_BUFFER_TOO_SMALL);
        return QNT_E_BUFFER_TOO_SMALL;
    }
    unsigned char bytes[kQntRandomBytes];
    if (!qnt_read_random(bytes, kQntRandomBytes)) {
        out[0] = '\0';
        qnt_set_last_error(QNT_E_IO);
        return QNT_E_IO;
    }
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < kQntRandomBytes; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    out[2 * kQntRandomBytes] = '\0';
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_log_hexdump(const void* data, int length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // One log line per 16 bytes: "xx " each and the line end.
    char line[16 * 3 + 2];
    int used = 0;
    for (int i = 0; bytes && i < length; ++i) {
        used += qnt_snprintf(line + used, static_cast<int>(sizeof(line)) - used, "%02x ", bytes[i]);
        if (i % 16 == 15) {
            line[used++] = '\n';
            line[used] = '\0';
            qnt_log("%s", line);
            used = 0;
        }
    }
    line[used++] = '\n';
    line[used] = '\0';
    qnt_log("%s", line);
}
