#include "client/net/transport/qnt_hex.h"

#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

const char kQntHexLower[] = "0123456789abcdef";
const char kQntHexUpper[] = "0123456789ABCDEF";

unsigned qnt_hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return 0;
}

bool qnt_hex_has_prefix(const char* text, int length)
{
    return length >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Digit pairs of text[0 .. digits - 1] into at most capacity bytes; an odd last digit becomes
// the high half of a last byte when odd_tail is set.
int qnt_hex_decode(const char* text, int digits, bool odd_tail, unsigned char* out, int capacity)
{
    int count = 0;
    int pos = 0;
    while (count < capacity && pos + 1 < digits) {
        out[count++] = static_cast<unsigned char>(qnt_hex_value(text[pos]) << 4 | qnt_hex_value(text[pos + 1]));
        pos += 2;
    }
    if (count < capacity && odd_tail && pos < digits)
        out[count++] = static_cast<unsigned char>(qnt_hex_value(text[pos]) << 4);
    return count;
}

} // namespace

int qnt_bytes_to_hex(const void* bytes, int count, char* out, int size)
{
    if (!out || size <= 0 || count < 0 || (count > 0 && !bytes)) {
        if (out && size > 0)
            out[0] = '\0';
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    const auto* data = static_cast<const unsigned char*>(bytes);
    int fit = (size - 1) / 2;
    int n = count < fit ? count : fit;
    for (int i = 0; i < n; ++i) {
        out[2 * i] = kQntHexLower[data[i] >> 4];
        out[2 * i + 1] = kQntHexLower[data[i] & 15];
    }
    out[2 * n] = '\0';
    if (n < count) {
        qnt_set_last_error(QNT_E_FULL);
        return QNT_E_FULL;
    }
    qnt_set_last_error(QNT_OK);
    return 2 * n;
}

char qnt_hex_digit_of(int c)
{
    return kQntHexUpper[static_cast<unsigned>(c) & 15];
}

int qnt_stretch_key_text(const char* text, char* out, int n)
{
    if (!out || n <= 0) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    size_t length = text ? std::strlen(text) : 0;
    if (length == 0) {
        out[0] = '\0';
        qnt_set_last_error(QNT_OK);
        return 0;
    }
    for (int i = 0; i < n - 1; ++i)
        out[i] = qnt_hex_digit_of(static_cast<unsigned char>(text[static_cast<size_t>(i) % length]));
    out[n - 1] = '\0';
    qnt_set_last_error(QNT_OK);
    return n - 1;
}

int qnt_bytes_to_hex_lines(char* out, int size, const void* data, int length, int lines)
{
    if (!out || size <= 0 || length < 0 || (length > 0 && !data)) {
        if (out && size > 0)
            out[0] = '\0';
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    long long text = 2LL * length + (lines ? (length + 31LL) / 32 : 0);
    if (text + 1 > size) {
        out[0] = '\0';
        qnt_set_last_error(QNT_E_FULL);
        return QNT_E_FULL;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    char* p = out;
    for (int i = 0; i < length; ++i) {
        *p++ = kQntHexLower[bytes[i] >> 4];
        *p++ = kQntHexLower[bytes[i] & 15];
        if (lines && (i % 32 == 31 || i == length - 1))
            *p++ = '\n';
    }
    *p = '\0';
    qnt_set_last_error(QNT_OK);
    return static_cast<int>(p - out);
}

int qnt_hex_line_to_bytes(const char* text, int length, void* out, int* n, int* used)
{
    if (!text || length < 0 || !n || *n < 0 || (*n > 0 && !out)) {
        if (n)
            *n = 0;
        if (used)
            *used = 0;
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    const void* lf = std::memchr(text, '\n', static_cast<size_t>(length));
    if (!lf) {
        *n = 0;
        if (used)
            *used = 0;
        qnt_set_last_error(QNT_OK);
        return 0;
    }
    int end = static_cast<int>(static_cast<const char*>(lf) - text);
    int line_used = end + 1;
    if (end > 0 && text[end - 1] == '\r')
        --end;
    int start = qnt_hex_has_prefix(text, end) ? 2 : 0;
    *n = qnt_hex_decode(text + start, end - start, true, static_cast<unsigned char*>(out), *n);
    if (used)
        *used = line_used;
    qnt_set_last_error(QNT_OK);
    return *n;
}

int qnt_hex_to_bytes(void* out, int n, const char* text)
{
    if (!text || n < 0 || (n > 0 && !out)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    int length = static_cast<int>(std::strlen(text));
    if (length <= 1) {
        qnt_set_last_error(QNT_OK);
        return 0;
    }
    int start = qnt_hex_has_prefix(text, length) ? 2 : 0;
    int count = qnt_hex_decode(text + start, length - start, length % 2 == 1, static_cast<unsigned char*>(out), n);
    qnt_set_last_error(QNT_OK);
    return count;
}
