#pragma once
// The transport's error log. qnt_log lines go to the error sink (when one is set) and, at
// verbose mode 0 or above, to the log output; qnt_log_verbose lines only to the log output,
// and only at verbose mode 1. The log output is the current log file "<folder>/stderr.<process
// id>.<file number>", opened for appending and closed again for every line, or the standard
// error stream when no folder is set or the file cannot be opened. Logging never fails to
// its caller.

#include <cstdarg>
#include <cstdio>

// -1 writes nothing, 0 error lines only (the start value), 1 error and verbose lines.
void qnt_set_verbose_mode(int mode);
int qnt_get_verbose_mode(void);

// 1 adds a hex dump of every read and write of a connection to the log; 0 (the start value)
// does not.
void qnt_set_read_write_log_mode(int mode);
int qnt_get_read_write_log_mode(void);

typedef void (*qnt_error_sink)(int verbose_mode, const char* line);
// A null sink removes the one installed.
void qnt_set_error_sink(qnt_error_sink sink);

// The folder (cut to 511 characters; null or "" for none: the standard error stream) and the
// size in bytes after which the next line starts a new file (0: no limit). The file number
// carries on; the size written so far starts again at 0 when the folder changes.
void qnt_set_log_dir(const char* folder, long limit);
const char* qnt_get_log_dir(void);
// The number of the current log file (0 at start) and the bytes written to it so far.
int qnt_get_log_file_number(void);
long qnt_get_log_file_size(void);

// The current log file opened for appending (the caller closes it), after moving on to the
// next file number when the current one has passed the size limit; null without a folder or
// when it cannot be opened. Every opening counts log_count.
FILE* qnt_open_log_file(void);

// A line is cut to 1023 characters.
void qnt_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void qnt_log_verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
void qnt_vlog(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// The text as it is, to the debugger output and the log output: at verbose mode 0 or above,
// and for the verbose twin at mode 1. Neither goes to the error sink.
void qnt_log_string(const char* text);
void qnt_log_string_verbose(const char* text);

// Local time texts of the current time, into out (always terminated); the text length, or -1
// when it was cut. Short: "%02d/%02d %02d:%02d:%02d" (month/day); long:
// "%04d/%02d/%02d %02d:%02d:%02d.%03d" (milliseconds from the transport's microsecond clock);
// clock: "%02d:%02d:%02d".
int qnt_time_string_short(char* out, int size);
int qnt_time_string_long(char* out, int size);
int qnt_time_string_clock(char* out, int size);
