#pragma once
// Text helpers of the transport. Every writer takes the size of its output and keeps its text
// and terminator inside it.

#include <cstdarg>
#include <cstdint>

// The C library's bounded print, except that the output is always terminated: the text
// length when the text and its terminator fit, else -1 with the text cut to size - 1
// characters (also for a text that cannot be formatted, which leaves ""). A size of 0 or
// less writes nothing and gives -1.
int qnt_snprintf(char* out, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int qnt_vsnprintf(char* out, int size, const char* format, va_list args) __attribute__((format(printf, 3, 0)));

// "%d.%d.%d.%d" for a length of 4, "%x:%x:%x:%x:%x:%x:%x:%x" (big-endian groups) for 16;
// "ERROR" for another length. The result of qnt_snprintf.
int qnt_ipv4_to_string(const void* address, int length, char* out, int size);
int qnt_ipv6_to_string(const void* address, int length, char* out, int size);

// Splits at the first "\n\n" or "\r\n\r\n": the header before it, the body after it. 0, or
// QNT_E_BAD_STRING when there is neither (the outputs are then untouched).
int qnt_split_header(const char* text, int length, const char** header, int* header_length, const char** body,
                     int* body_length);
// The rest of the first line of the header that begins with name (compared without regard to
// case), after the spaces, colons and tabs that follow the name; at most size - 1 characters.
// The value length; an absent name gives "" and 0.
int qnt_get_header_value(const char* header, int length, const char* name, char* out, int size);

// 0 when the first n characters are equal without regard to ASCII case; 1 otherwise, also
// when a has fewer than n characters.
int qnt_strncasecmp(const char* a, const char* b, int n);

// The position after the n-th c; the text itself for n = 0 or when c does not occur at all;
// null (last error QNT_E_NOT_FOUND) when c occurs fewer than n times.
const char* qnt_strchr_n(const char* text, int c, int n);

// The n-th token (from 0) of the text split at c, at most size - 1 characters of it; the
// characters copied + 1. QNT_E_NOT_FOUND for an empty text or a missing token,
// QNT_E_INVALID_ARGUMENT for a size below 1.
int qnt_get_token(const char* text, int c, int n, char* out, int size);
// The token (up to 19 characters) as a decimal number: 0, or QNT_E_NOT_FOUND.
int qnt_get_token_int(const char* text, int c, int n, int64_t* value);

// Copies up to c or the end, at most size - 1 characters; the characters copied + 1.
int qnt_copy_until(char* out, const char* text, int c, int size);
// Copies at most size - 1 characters and terminates: 1 when the text was cut, else 0;
// QNT_E_INVALID_ARGUMENT (nothing written) for a size below 1.
int qnt_strlcpy(char* out, int size, const char* text);
// Copies min(size, length) bytes and terminates at length when it is below size, else at
// size - 1; the position of the terminator.
int qnt_memcpy_terminated(char* out, int size, const void* data, int length);
// Copies the bytes before the first NUL within length, at most size - 1, and terminates; the
// number copied.
int qnt_copy_bounded(char* out, int size, const void* data, int length);
// Removes one trailing "\r\n" or "\n"; the new length.
int qnt_chomp(char* text);
// The index of the first NUL within n bytes, -1 when there is none.
int qnt_strnlen(const char* text, int n);
// Appends when both texts and the terminator fit in size: that total (terminator included);
// else QNT_E_FULL and out is left as it was.
int qnt_strcat_checked(char* out, int size, const char* text);
// strcmp of the shorter text with the end of the longer one of the same length.
int qnt_compare_tail(const char* a, const char* b);

// NUL, LF, CR, 0x1A, '"', '\'' and '\\' become \0, \n, \r, \Z, \", \' and \\. Needs
// size >= 2 * length + 1 (else QNT_E_TOO_SHORT); the output length.
int qnt_escape_string(char* out, int size, const void* data, int length);
// Reverses the seven escapes; a backslash before any other character stands for that
// character, a backslash at the end for itself. The output length (it may hold NUL bytes; a
// terminator follows), or QNT_E_FULL when the output filled up (the part that fit is kept).
int qnt_unescape_string(char* out, int size, const char* text);

// ASCII classes: 0-9 a-f A-F; a-z 0-9; A-Z to a-z.
int qnt_is_hex_digit(int c);
int qnt_is_alnum_lower(int c);
int qnt_tolower(int c);
