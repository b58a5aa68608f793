#include "client/net/transport/qnt_log.h"

#include "client/net/transport/qnt_counters.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_string.h"

#include <windows.h>

#include <cstring>

namespace {

int g_qnt_verbose_mode = 0;
int g_qnt_read_write_log_mode = 0;
qnt_error_sink g_qnt_error_sink = nullptr;

constexpr int kQntLogLineSize = 1024;
constexpr int kQntLogDirSize = 512;

char g_qnt_log_dir[kQntLogDirSize] = "";
long g_qnt_log_limit = 0;
long g_qnt_log_size = 0;
int g_qnt_log_number = 0;

void qnt_log_write(const char* line)
{
    FILE* file = qnt_open_log_file();
    if (!file) {
        std::fputs(line, stderr);
        std::fflush(stderr);
        return;
    }
    size_t length = std::strlen(line);
    if (std::fputs(line, file) >= 0)
        g_qnt_log_size += static_cast<long>(length);
    std::fclose(file);
}

void qnt_log_format(char (&line)[kQntLogLineSize], const char* format, va_list args)
{
    // A line that does not fit is cut; qnt_vsnprintf always terminates it.
    qnt_vsnprintf(line, sizeof(line), format, args);
}

// Whole seconds from the system, milliseconds from the transport's clock.
struct tm* qnt_log_local_time(void)
{
    time_t now = time(nullptr);
    return localtime(&now);
}

} // namespace

void qnt_set_verbose_mode(int mode)
{
    if (mode < -1 || mode > 1) {
        qnt_log("qnt_set_verbose_mode: bad verbose mode: %d\n", mode);
        return;
    }
    g_qnt_verbose_mode = mode;
}

int qnt_get_verbose_mode(void)
{
    return g_qnt_verbose_mode;
}

void qnt_set_read_write_log_mode(int mode)
{
    if (mode != 0 && mode != 1) {
        qnt_log("qnt_set_read_write_log_mode: bad mode:%d\n", mode);
        return;
    }
    g_qnt_read_write_log_mode = mode;
}

int qnt_get_read_write_log_mode(void)
{
    return g_qnt_read_write_log_mode;
}

void qnt_set_error_sink(qnt_error_sink sink)
{
    g_qnt_error_sink = sink;
}

void qnt_set_log_dir(const char* folder, long limit)
{
    char previous[kQntLogDirSize];
    qnt_strlcpy(previous, sizeof(previous), g_qnt_log_dir);
    qnt_strlcpy(g_qnt_log_dir, sizeof(g_qnt_log_dir), folder ? folder : "");
    // Another folder holds another current file, to which nothing has been written yet.
    if (std::strcmp(previous, g_qnt_log_dir) != 0)
        g_qnt_log_size = 0;
    g_qnt_log_limit = limit;
}

const char* qnt_get_log_dir(void)
{
    return g_qnt_log_dir;
}

int qnt_get_log_file_number(void)
{
    return g_qnt_log_number;
}

long qnt_get_log_file_size(void)
{
    return g_qnt_log_size;
}

FILE* qnt_open_log_file(void)
{
    if (g_qnt_log_dir[0] == '\0')
        return nullptr;
    if (g_qnt_log_limit > 0 && g_qnt_log_size > g_qnt_log_limit) {
        ++g_qnt_log_number;
        g_qnt_log_size = 0;
    }
    char path[kQntLogDirSize + 64];
    if (qnt_snprintf(path, sizeof(path), "%s/stderr.%d.%d", g_qnt_log_dir, qnt_get_process_id(), g_qnt_log_number) < 0)
        return nullptr;
    FILE* file = fopen(path, "a");
    if (file)
        qnt_count(QNT_COUNTER_LOG_COUNT, 1);
    return file;
}

void qnt_log(const char* format, ...)
{
    char line[kQntLogLineSize];
    va_list args;
    va_start(args, format);
    qnt_log_format(line, format, args);
    va_end(args);
    if (g_qnt_error_sink)
        g_qnt_error_sink(g_qnt_verbose_mode, line);
    if (g_qnt_verbose_mode >= 0)
        qnt_log_write(line);
}

void qnt_log_verbose(const char* format, ...)
{
    if (g_qnt_verbose_mode <= 0)
        return;
    char line[kQntLogLineSize];
    va_list args;
    va_start(args, format);
    qnt_log_format(line, format, args);
    va_end(args);
    qnt_log_write(line);
}

void qnt_vlog(const char* format, va_list args)
{
    if (g_qnt_verbose_mode < 0)
        return;
    char line[kQntLogLineSize];
    qnt_log_format(line, format, args);
    qnt_log_write(line);
}

void qnt_log_string(const char* text)
{
    if (g_qnt_verbose_mode < 0 || !text)
        return;
    OutputDebugStringA(text);
    qnt_log_write(text);
}

void qnt_log_string_verbose(const char* text)
{
    if (g_qnt_verbose_mode <= 0 || !text)
        return;
    OutputDebugStringA(text);
    qnt_log_write(text);
}

int qnt_time_string_short(char* out, int size)
{
    struct tm* t = qnt_log_local_time();
    if (!t)
        return qnt_snprintf(out, size, "%s", "");
    return qnt_snprintf(out, size, "%02d/%02d %02d:%02d:%02d", t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min,
                        t->tm_sec);
}

int qnt_time_string_long(char* out, int size)
{
    struct tm* t = qnt_log_local_time();
    if (!t)
        return qnt_snprintf(out, size, "%s", "");
    int milliseconds = static_cast<int>(qnt_get_time_usec() / 1000 % 1000);
    return qnt_snprintf(out, size, "%04d/%02d/%02d %02d:%02d:%02d.%03d", t->tm_year + 1900, t->tm_mon + 1, t->tm_mday,
                        t->tm_hour, t->tm_min, t->tm_sec, milliseconds);
}

int qnt_time_string_clock(char* out, int size)
{
    struct tm* t = qnt_log_local_time();
    if (!t)
        return qnt_snprintf(out, size, "%s", "");
    return qnt_snprintf(out, size, "%02d:%02d:%02d", t->tm_hour, t->tm_min, t->tm_sec);
}
