#pragma once
// Typed log lines: 32 named types, each switched by one bit of a mask. A line is written as
// "<type>,<a>,<b>,<text>" (widths 5, 6 and 6), after a time stamp and "," when a time-stamp
// function is set, and handed to the application's writer.

#include <cstdarg>

enum
{
    QNT_LOGTYPE_COUNT = 32,
    QNT_LOGTYPE_NAME_SIZE = 32, // 31 characters and the terminator
    QNT_LOGTYPE_LINE_LENGTH = 65535,
};

typedef void (*qnt_logtype_writer)(const char* line);
// Writes the time stamp into out (always terminated); the result of qnt_snprintf.
typedef int (*qnt_log_timestamp_fn)(char* out, int size);

// Clears the names, sets the writer and the long time stamp (qnt_time_string_long). The mask
// (all types on at start) and the line length (65535 at start) carry on.
void qnt_logtype_init(qnt_logtype_writer writer);
// n from 0 to 31 (else -1); the name is cut to 31 characters.
int qnt_set_logtype_name(int n, const char* name);
void qnt_set_logmask_all(unsigned mask);
unsigned qnt_get_logmask(void);
// For every type of that name: value below 0 flips its bit, 0 clears it, above 0 sets it. The
// number of types of that name.
int qnt_set_logmask(const char* name, int value);
// The names that are set, each followed by a blank, the last blank removed: the text length,
// or QNT_E_FULL when it was cut to fit.
int qnt_get_log_types(char* out, int size);
// Null: no time stamp.
void qnt_set_log_timestamp(qnt_log_timestamp_fn function);
// Pieces longer than n characters are cut to n (n above 0).
void qnt_set_log_line_length(int n);

// Nothing when the type is off. Otherwise the text (at most 64 KB) is split at line ends,
// each piece cut to the line length and written as one typed line.
void qnt_logtype_vprintf(int type, const char* a, const char* b, const char* format, va_list args)
    __attribute__((format(printf, 4, 0)));
void qnt_logtype_printf(int type, const char* a, const char* b, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The time stamp and "," in front when a time-stamp function is set; then to the writer.
void qnt_logtype_line(const char* line);

// Reads a typed line back: the text before the first comma, the second and the third field,
// the fourth field up to its comma (blanks after each of the first three commas skipped), and
// the rest of the line after the fourth comma (empty when nothing follows). Each copy is cut to its buffer.
// 0, or QNT_E_BAD_STRING when the line has fewer than four commas (the fields found are
// filled, the others left empty).
int qnt_parse_logtype_line(const char* line, int length, char* first, int first_size, char* second, int second_size,
                           char* third, int third_size, char* fourth, int fourth_size, char* rest, int rest_size);
