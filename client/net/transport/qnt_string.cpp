/*
 * Bounded text helpers for the transport: printing, address formatting, header and token parsing,
 * copying, escaping and ASCII character tests. Formatted output runs through one print function
 * that treats a full buffer as failure, and most other failures go through one helper that stores
 * the code as the last error and returns it. Callers have to know each function's way with a short
 * buffer, since some cut the text silently, some report the cut and some refuse to write. Return
 * values differ as well: several count the terminator, others do not.
 */
#include "client/net/transport/qnt_string.h"

#include "client/net/transport/transport_error.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

int qnt_string_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

// The byte an escape's letter stands for; any other letter stands for itself.
char qnt_unescaped(char letter)
{
    switch (letter) {
    case '0':
        return '\0';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 'Z':
        // Byte 0x1A is Ctrl-Z, which Windows text-mode input takes as the end of the file;
        // escaping it keeps such a file readable past that point.
        return '\x1a';
    default:
        return letter;
    }
}

} // namespace

// Gives the text's length without the terminator, or -1 when it does not fit or out has no room;
// the last error is left alone. With size 8, seven characters give 7, while eight or more give -1
// and leave the first seven in out.
int qnt_vsnprintf(char* out, int size, const char* format, va_list args)
{
    if (!out || size <= 0)
        return -1;
    out[0] = '\0';
    int length = _vsnprintf(out, static_cast<size_t>(size), format, args);
    // The platform's print leaves the terminator out when the text fills the buffer.
    if (length < 0 || length >= size) {
        out[size - 1] = '\0';
        return -1;
    }
    return length;
}

int qnt_snprintf(char* out, int size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = qnt_vsnprintf(out, size, format, args);
    va_end(args);
    return length;
}

// address holds the four bytes in the order they are printed. A null address or another length
// writes the word ERROR and returns as a normal print does, so a listing shows it in place of the
// address.
int qnt_ipv4_to_string(const void* address, int length, char* out, int size)
{
    if (!address || length != 4)
        return qnt_snprintf(out, size, "ERROR");
    const unsigned char* b = static_cast<const unsigned char*>(address);
    return qnt_snprintf(out, size, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
}

// Each pair of bytes forms one group, high byte first: 0x20 0x01 prints as 2001 and 0x00 0x0a as
// a. Runs of zero groups are written out and not shortened to a double colon.
int qnt_ipv6_to_string(const void* address, int length, char* out, int size)
{
    if (!address || length != 16)
        return qnt_snprintf(out, size, "ERROR");
    const unsigned char* b = static_cast<const unsigned char*>(address);
    unsigned g[8];
    for (int i = 0; i < 8; ++i)
        g[i] = (static_cast<unsigned>(b[2 * i]) << 8) | b[2 * i + 1];
    return qnt_snprintf(out, size, "%x:%x:%x:%x:%x:%x:%x:%x", g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7]);
}

// Finds the first blank line and gives pointers into text; nothing is copied or terminated. In the
// 12 bytes "A: 1\r\n\r\nbody" the match is at 4, so the header length is 4 and the body is the 4
// bytes at 8. Each output may be null. Without a blank line the result is QNT_E_BAD_STRING and the
// outputs are untouched.
int qnt_split_header(const char* text, int length, const char** header, int* header_length, const char** body,
                     int* body_length)
{
    if (!text || length < 0)
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    for (int i = 0; i < length; ++i) {
        int separator = 0;
        if (text[i] == '\n' && i + 1 < length && text[i + 1] == '\n')
            separator = 2;
        else if (i + 3 < length && std::memcmp(text + i, "\r\n\r\n", 4) == 0)
            separator = 4;
        if (separator) {
            if (header)
                *header = text;
            if (header_length)
                *header_length = i;
            if (body)
                *body = text + i + separator;
            if (body_length)
                *body_length = length - i - separator;
            qnt_set_last_error(QNT_OK);
            return QNT_OK;
        }
    }
    return qnt_string_fail(QNT_E_BAD_STRING);
}

// Takes the first line that begins with name, ignoring case, and copies what follows up to the
// line's end, cut to size - 1 characters. Returns the copied length; 0 stands both for a missing
// name and for an empty value. The header needs no terminator.
int qnt_get_header_value(const char* header, int length, const char* name, char* out, int size)
{
    if (!out || size < 1 || !name || !header || length < 0)
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    out[0] = '\0';
    int name_length = static_cast<int>(std::strlen(name));
    int start = 0;
    while (start < length) {
        int end = start;
        while (end < length && header[end] != '\n')
            ++end;
        // The length test comes first so that the comparison cannot run past the end of the line.
        if (end - start >= name_length && _strnicmp(header + start, name, static_cast<size_t>(name_length)) == 0) {
            int at = start + name_length;
            while (at < end && (header[at] == ' ' || header[at] == ':' || header[at] == '\t'))
                ++at;
            int copied = 0;
            while (at < end && header[at] != '\r' && copied < size - 1)
                out[copied++] = header[at++];
            out[copied] = '\0';
            qnt_set_last_error(QNT_OK);
            return copied;
        }
        // end is on the newline or at length; one further is the next line's start or ends the
        // loop.
        start = end + 1;
    }
    qnt_set_last_error(QNT_OK);
    return 0;
}

// 0 only when all n characters are there and match; an a that ends earlier counts as different,
// even if b ends at the same place. Stopping at that end also keeps b from being read past its own
// terminator.
int qnt_strncasecmp(const char* a, const char* b, int n)
{
    for (int i = 0; i < n; ++i) {
        if (a[i] == '\0' ||
            qnt_tolower(static_cast<unsigned char>(a[i])) != qnt_tolower(static_cast<unsigned char>(b[i])))
            return 1;
    }
    return 0;
}

// Gives the text behind the n-th c: in "a,b,c" with a comma, n = 2 gives "c" and n = 3 gives null
// with QNT_E_NOT_FOUND. A text without any c comes back whole and is no error, so null means some
// were found but fewer than n.
const char* qnt_strchr_n(const char* text, int c, int n)
{
    qnt_set_last_error(QNT_OK);
    if (!text || n <= 0 || c == '\0' || !std::strchr(text, c))
        return text;
    const char* at = text;
    for (int i = 0; i < n; ++i) {
        at = std::strchr(at, c);
        if (!at) {
            qnt_set_last_error(QNT_E_NOT_FOUND);
            return nullptr;
        }
        ++at;
    }
    return at;
}

// Tokens count from 0. The result is the copied length plus 1, so an empty token still gives a
// positive value: in "a,,b" token 1 gives 1. A token longer than size - 1 is cut without notice.
int qnt_get_token(const char* text, int c, int n, char* out, int size)
{
    if (!out || size < 1)
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    out[0] = '\0';
    if (!text || text[0] == '\0' || n < 0)
        return qnt_string_fail(QNT_E_NOT_FOUND);
    const char* at = text;
    for (int i = 0; i < n; ++i) {
        while (*at != '\0' && *at != c)
            ++at;
        if (*at == '\0')
            return qnt_string_fail(QNT_E_NOT_FOUND);
        ++at;
    }
    int copied = 0;
    while (at[copied] != '\0' && at[copied] != c && copied < size - 1) {
        out[copied] = at[copied];
        ++copied;
    }
    out[copied] = '\0';
    qnt_set_last_error(QNT_OK);
    return copied + 1;
}

// A token that is not a number gives 0 with QNT_OK. When the token is missing, *value keeps what
// it had.
int qnt_get_token_int(const char* text, int c, int n, int64_t* value)
{
    char token[20];
    if (qnt_get_token(text, c, n, token, sizeof(token)) < 0)
        return qnt_string_fail(QNT_E_NOT_FOUND);
    if (value)
        *value = std::strtoll(token, nullptr, 10);
    return QNT_OK;
}

// Like token 0 of qnt_get_token, but a null or empty text is no error and gives 1. "key=val" up to
// '=' writes "key" and returns 4.
int qnt_copy_until(char* out, const char* text, int c, int size)
{
    if (!out || size < 1)
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    int copied = 0;
    while (text && text[copied] != '\0' && text[copied] != c && copied < size - 1) {
        out[copied] = text[copied];
        ++copied;
    }
    out[copied] = '\0';
    return copied + 1;
}

// 1 when the text was cut, 0 when it went in whole: "abcdef" into 4 bytes leaves "abc" and gives
// 1. A null text is copied as an empty one.
int qnt_strlcpy(char* out, int size, const char* text)
{
    if (!out || size < 1)
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    size_t length = text ? std::strlen(text) : 0;
    size_t copied = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
    if (copied)
        std::memcpy(out, text, copied);
    out[copied] = '\0';
    return copied < length ? 1 : 0;
}

// Copies raw bytes, zeros included, and returns where the terminator went. With size 8, 3 bytes
// give 3; 8 bytes fill the buffer, the last one is then overwritten by the terminator, and the
// result is 7.
int qnt_memcpy_terminated(char* out, int size, const void* data, int length)
{
    if (!out || size < 1 || length < 0 || (!data && length > 0))
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    int copied = length < size ? length : size;
    if (copied)
        std::memcpy(out, data, static_cast<size_t>(copied));
    int end = length < size ? length : size - 1;
    out[end] = '\0';
    return end;
}

// For fixed-size fields that may lack a terminator: stops at the first zero byte, at length or at
// size - 1, whichever comes first.
int qnt_copy_bounded(char* out, int size, const void* data, int length)
{
    if (!out || size < 1)
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    const char* bytes = static_cast<const char*>(data);
    int copied = 0;
    while (bytes && copied < length && copied < size - 1 && bytes[copied] != '\0') {
        out[copied] = bytes[copied];
        ++copied;
    }
    out[copied] = '\0';
    return copied;
}

// Removes one line end at most, "\n" or "\r\n", and returns the new length; a lone '\r' at the end
// stays.
int qnt_chomp(char* text)
{
    if (!text)
        return 0;
    size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') {
        --length;
        if (length > 0 && text[length - 1] == '\r')
            --length;
        text[length] = '\0';
    }
    return static_cast<int>(length);
}

// Unlike the usual strnlen, gives -1 when there is no terminator within n bytes, which lets
// qnt_strcat_checked tell an unterminated buffer from a full one's length.
int qnt_strnlen(const char* text, int n)
{
    for (int i = 0; text && i < n; ++i) {
        if (text[i] == '\0')
            return i;
    }
    return -1;
}

// Appends all of text or nothing. With 3 characters used and 4 added, size must be at least 8, and
// 8 is returned, the terminator included.
int qnt_strcat_checked(char* out, int size, const char* text)
{
    int used = qnt_strnlen(out, size);
    if (used < 0 || !text)
        return qnt_string_fail(QNT_E_FULL);
    size_t added = std::strlen(text);
    if (static_cast<size_t>(used) + added + 1 > static_cast<size_t>(size))
        return qnt_string_fail(QNT_E_FULL);
    std::memcpy(out + used, text, added + 1);
    return used + static_cast<int>(added) + 1;
}

// Lines up the ends and compares over the shorter length, so "name.dat" and ".dat" give 0, and an
// empty text equals any other. Both branches keep a on the left, so the sign has one meaning.
int qnt_compare_tail(const char* a, const char* b)
{
    size_t la = std::strlen(a);
    size_t lb = std::strlen(b);
    return la <= lb ? std::strcmp(a, b + (lb - la)) : std::strcmp(a + (la - lb), b);
}

int qnt_escape_string(char* out, int size, const void* data, int length)
{
    if (!out || length < 0 || (!data && length > 0))
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    // Demands the worst case up front, every byte doubled plus the terminator, so the loop needs
    // no checks: 3 bytes need room for 7 even if none is escaped. The 64-bit arithmetic keeps the
    // doubling from overflowing.
    if (static_cast<int64_t>(size) < 2 * static_cast<int64_t>(length) + 1)
        return qnt_string_fail(QNT_E_TOO_SHORT);
    const char* bytes = static_cast<const char*>(data);
    int written = 0;
    for (int i = 0; i < length; ++i) {
        char letter = 0;
        switch (bytes[i]) {
        case '\0':
            letter = '0';
            break;
        case '\n':
            letter = 'n';
            break;
        case '\r':
            letter = 'r';
            break;
        case '\x1a':
            letter = 'Z';
            break;
        case '"':
        case '\'':
        case '\\':
            letter = bytes[i];
            break;
        default:
            break;
        }
        // letter stays 0 for a byte that needs no escape; a zero byte sets it to the digit '0', so
        // the two cannot be confused.
        if (letter) {
            out[written++] = '\\';
            out[written++] = letter;
        } else {
            out[written++] = bytes[i];
        }
    }
    out[written] = '\0';
    return written;
}

// Undoes qnt_escape_string. An escaped zero becomes a real zero byte in out, so the returned
// length has to be used and not strlen. When out is full, the part that fits is kept, terminated,
// and QNT_E_FULL is returned.
int qnt_unescape_string(char* out, int size, const char* text)
{
    if (!out || size < 1 || !text)
        return qnt_string_fail(QNT_E_INVALID_ARGUMENT);
    int written = 0;
    for (const char* at = text; *at != '\0'; ++at) {
        char c = *at;
        // A backslash at the very end has no letter after it and is kept as itself; stepping on
        // would skip the terminator.
        if (c == '\\' && at[1] != '\0')
            c = qnt_unescaped(*++at);
        if (written >= size - 1) {
            out[written] = '\0';
            return qnt_string_fail(QNT_E_FULL);
        }
        out[written++] = c;
    }
    out[written] = '\0';
    return written;
}

int qnt_is_hex_digit(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int qnt_is_alnum_lower(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Changes only A to Z, whatever the C locale is, so comparisons through qnt_strncasecmp give the
// same result on every machine.
int qnt_tolower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}
