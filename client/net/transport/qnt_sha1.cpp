#include "client/net/transport/qnt_sha1.h"

#include "client/net/transport/qnt_hex.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_sha1_blocks.h"
#include "client/net/transport/transport_error.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kQntSha1TextLength = 40;
constexpr int kQntHeaderValueSize = 1024;

void qnt_sha1_text(const qnt_sha1_context& context, char out[kQntSha1TextLength + 1])
{
    static const char digits[] = "0123456789abcdef";
    for (int word = 0; word < 5; ++word) {
        for (int nibble = 0; nibble < 8; ++nibble)
            out[word * 8 + nibble] = digits[(context.state[word] >> (28 - 4 * nibble)) & 15];
    }
    out[kQntSha1TextLength] = '\0';
}

void qnt_sha1_digest_text(const void* data, size_t length, char out[kQntSha1TextLength + 1])
{
    qnt_sha1_context context;
    qnt_sha1_init(&context);
    qnt_sha1_update(&context, data, length);
    qnt_sha1_final(&context);
    qnt_sha1_text(context, out);
}

char qnt_sha1_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The value of the header line that begins with name (compared without regard to case),
// after the spaces, colons and tabs that follow the name; cut to the output size. False when
// no line begins with the name.
bool qnt_sha1_header_value(const char* header, int length, const char* name, char (&out)[kQntHeaderValueSize])
{
    int name_length = static_cast<int>(std::strlen(name));
    int line = 0;
    while (line < length) {
        int end = line;
        while (end < length && header[end] != '\n')
            ++end;
        int stop = end > line && header[end - 1] == '\r' ? end - 1 : end;
        bool match = stop - line >= name_length;
        for (int i = 0; match && i < name_length; ++i)
            match = qnt_sha1_lower(header[line + i]) == qnt_sha1_lower(name[i]);
        if (match) {
            int value = line + name_length;
            while (value < stop && (header[value] == ' ' || header[value] == ':' || header[value] == '\t'))
                ++value;
            int count = stop - value < kQntHeaderValueSize - 1 ? stop - value : kQntHeaderValueSize - 1;
            std::memcpy(out, header + value, static_cast<size_t>(count));
            out[count] = '\0';
            return true;
        }
        line = end + 1;
    }
    return false;
}

// A decimal number of at most nine digits, so that it always fits an int.
bool qnt_sha1_parse_length(const char* text, int* value)
{
    int digits = 0;
    int result = 0;
    for (; text[digits] != '\0'; ++digits) {
        if (text[digits] < '0' || text[digits] > '9' || digits >= 9)
            return false;
        result = result * 10 + (text[digits] - '0');
    }
    *value = result;
    return digits > 0;
}

// The end of the header block and the start of the body, at the first "\n\n" or "\r\n\r\n".
bool qnt_sha1_split_header(const char* text, int length, int* header_end, int* body_start)
{
    for (int i = 0; i + 1 < length; ++i) {
        if (text[i] == '\n' && text[i + 1] == '\n') {
            *header_end = i + 1;
            *body_start = i + 2;
            return true;
        }
        if (i + 3 < length && text[i] == '\r' && text[i + 1] == '\n' && text[i + 2] == '\r' && text[i + 3] == '\n') {
            *header_end = i + 2;
            *body_start = i + 4;
            return true;
        }
    }
    return false;
}

int qnt_sha1_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

} // namespace

void qnt_sha1_init(qnt_sha1_context* context)
{
    context->state[0] = 0x67452301;
    context->state[1] = 0xEFCDAB89;
    context->state[2] = 0x98BADCFE;
    context->state[3] = 0x10325476;
    context->state[4] = 0xC3D2E1F0;
    context->count[0] = 0;
    context->count[1] = 0;
    context->buffered = 0;
}

void qnt_sha1_update(qnt_sha1_context* context, const void* bytes, size_t length)
{
    if (length == 0)
        return;
    const auto* data = static_cast<const unsigned char*>(bytes);
    uint64_t bits = (static_cast<uint64_t>(context->count[1]) << 32 | context->count[0]) + 8 * uint64_t{length};
    context->count[0] = static_cast<uint32_t>(bits);
    context->count[1] = static_cast<uint32_t>(bits >> 32);

    if (context->buffered > 0) {
        size_t take = 64 - context->buffered;
        if (take > length)
            take = length;
        std::memcpy(context->buffer + context->buffered, data, take);
        context->buffered += static_cast<unsigned>(take);
        data += take;
        length -= take;
        if (context->buffered < 64)
            return;
        qnt_sha1_blocks(context->state, context->buffer, 1);
        context->buffered = 0;
    }
    size_t blocks = length / 64;
    if (blocks > 0) {
        qnt_sha1_blocks(context->state, data, blocks);
        data += blocks * 64;
        length -= blocks * 64;
    }
    if (length > 0) {
        std::memcpy(context->buffer, data, length);
        context->buffered = static_cast<unsigned>(length);
    }
}

void qnt_sha1_final(qnt_sha1_context* context)
{
    uint32_t high = context->count[1];
    uint32_t low = context->count[0];
    unsigned n = context->buffered;
    context->buffer[n++] = 0x80;
    if (n > 56) {
        std::memset(context->buffer + n, 0, 64 - n);
        qnt_sha1_blocks(context->state, context->buffer, 1);
        n = 0;
    }
    std::memset(context->buffer + n, 0, 56 - n);
    for (int i = 0; i < 4; ++i) {
        context->buffer[56 + i] = static_cast<unsigned char>(high >> (24 - 8 * i));
        context->buffer[60 + i] = static_cast<unsigned char>(low >> (24 - 8 * i));
    }
    qnt_sha1_blocks(context->state, context->buffer, 1);
    context->buffered = 0;
}

int qnt_sha1_buffer_checksum(const void* data, int length, char* out, int size)
{
    if (!out && size > 0)
        return qnt_sha1_fail(QNT_E_INVALID_ARGUMENT);
    if (size <= kQntSha1TextLength) {
        qnt_log_verbose("qnt_sha1_buffer_checksum: too short\n");
        if (size > 0)
            out[0] = '\0';
        return qnt_sha1_fail(QNT_E_TOO_SHORT);
    }
    if (length < 0 || (length > 0 && !data)) {
        out[0] = '\0';
        return qnt_sha1_fail(QNT_E_INVALID_ARGUMENT);
    }
    qnt_sha1_digest_text(data, static_cast<size_t>(length), out);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_sha1_file_checksum(const char* path, char* out, int size)
{
    if (!out && size > 0)
        return qnt_sha1_fail(QNT_E_INVALID_ARGUMENT);
    if (size <= kQntSha1TextLength)
        return qnt_sha1_fail(QNT_E_TOO_SHORT);
    FILE* file = path ? fopen(path, "r") : nullptr;
    if (!file) {
        out[0] = '\0';
        return qnt_sha1_fail(QNT_E_FILE_ACCESS);
    }
    qnt_sha1_context context;
    qnt_sha1_init(&context);
    unsigned char block[1024];
    size_t got;
    while ((got = std::fread(block, 1, sizeof(block), file)) > 0)
        qnt_sha1_update(&context, block, got);
    std::fclose(file);
    qnt_sha1_final(&context);
    qnt_sha1_text(context, out);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_checksum_text_encode(const void* data, int length, char* out, int size)
{
    if (!out || size <= 0 || length < 0 || (length > 0 && !data)) {
        if (out && size > 0)
            out[0] = '\0';
        return qnt_sha1_fail(QNT_E_INVALID_ARGUMENT);
    }
    char digest[100];
    qnt_sha1_digest_text(data, static_cast<size_t>(length), digest);
    int header = std::snprintf(out, static_cast<size_t>(size), "Content-Length: %u\nSHA1-Checksum: %s\n\n",
                               static_cast<unsigned>(length), digest);
    if (header < 0 || header >= size) {
        out[0] = '\0';
        return qnt_sha1_fail(QNT_E_FULL);
    }
    int body = qnt_bytes_to_hex_lines(out + header, size - header, data, length, 1);
    if (body < 0) {
        out[0] = '\0';
        return qnt_sha1_fail(QNT_E_FULL);
    }
    qnt_set_last_error(QNT_OK);
    return header + body;
}

int qnt_checksum_text_decode(const char* text, int length, void* out, int capacity)
{
    if (!text || length < 0 || capacity < 0 || (capacity > 0 && !out))
        return qnt_sha1_fail(QNT_E_INVALID_ARGUMENT);
    int header_end = 0;
    int body_start = 0;
    if (!qnt_sha1_split_header(text, length, &header_end, &body_start))
        return qnt_sha1_fail(QNT_E_BAD_STRING);

    char value[kQntHeaderValueSize];
    int expected = 0;
    if (!qnt_sha1_header_value(text, header_end, "Content-Length", value) || !qnt_sha1_parse_length(value, &expected))
        return qnt_sha1_fail(QNT_E_BAD_STRING);
    if (expected == 0) {
        qnt_set_last_error(QNT_OK);
        return 0;
    }
    char checksum[kQntHeaderValueSize];
    if (!qnt_sha1_header_value(text, header_end, "SHA1-Checksum", checksum) ||
        std::strlen(checksum) != kQntSha1TextLength)
        return qnt_sha1_fail(QNT_E_BAD_STRING);

    auto* bytes = static_cast<unsigned char*>(out);
    int decoded = 0;
    int pos = body_start;
    while (decoded < capacity && pos < length) {
        int n = capacity - decoded;
        int used = 0;
        if (qnt_hex_line_to_bytes(text + pos, length - pos, bytes + decoded, &n, &used) < 0 || used == 0)
            break;
        decoded += n;
        pos += used;
    }
    if (decoded != expected)
        return qnt_sha1_fail(QNT_E_BAD_STRING);
    char digest[kQntSha1TextLength + 1];
    qnt_sha1_digest_text(bytes, static_cast<size_t>(decoded), digest);
    if (std::memcmp(digest, checksum, kQntSha1TextLength) != 0)
        return qnt_sha1_fail(QNT_E_BAD_STRING);
    qnt_set_last_error(QNT_OK);
    return decoded;
}
