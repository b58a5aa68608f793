#include "client/net/transport/qnt_logtype.h"

#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kQntLogtypeTextSize = 65536;
constexpr int kQntLogtypeStampSize = 64;

char g_qnt_logtype_names[QNT_LOGTYPE_COUNT][QNT_LOGTYPE_NAME_SIZE];
unsigned g_qnt_logmask = 0xffffffffu;
int g_qnt_logtype_line_length = QNT_LOGTYPE_LINE_LENGTH;
qnt_log_timestamp_fn g_qnt_log_timestamp = qnt_time_string_long;
qnt_logtype_writer g_qnt_logtype_writer = nullptr;

// Copies text[from, to) into out, cut to its size; an absent buffer is left alone.
void qnt_logtype_copy_field(char* out, int size, const char* text, int from, int to)
{
    if (!out || size < 1)
        return;
    int length = to > from ? to - from : 0;
    qnt_memcpy_terminated(out, size, text + from, length < size ? length : size - 1);
}

void qnt_logtype_clear_field(char* out, int size)
{
    if (out && size > 0)
        out[0] = '\0';
}

} // namespace

void qnt_logtype_init(qnt_logtype_writer writer)
{
    std::memset(g_qnt_logtype_names, 0, sizeof(g_qnt_logtype_names));
    g_qnt_logtype_writer = writer;
    g_qnt_log_timestamp = qnt_time_string_long;
}

int qnt_set_logtype_name(int n, const char* name)
{
    if (n < 0 || n >= QNT_LOGTYPE_COUNT)
        return -1;
    qnt_strlcpy(g_qnt_logtype_names[n], QNT_LOGTYPE_NAME_SIZE, name ? name : "");
    return 0;
}

void qnt_set_logmask_all(unsigned mask)
{
    g_qnt_logmask = mask;
}

unsigned qnt_get_logmask(void)
{
    return g_qnt_logmask;
}

int qnt_set_logmask(const char* name, int value)
{
    if (!name)
        return 0;
    int matched = 0;
    for (int n = 0; n < QNT_LOGTYPE_COUNT; ++n) {
        if (g_qnt_logtype_names[n][0] == '\0' || std::strcmp(g_qnt_logtype_names[n], name) != 0)
            continue;
        unsigned bit = 1u << n;
        if (value < 0)
            g_qnt_logmask ^= bit;
        else if (value == 0)
            g_qnt_logmask &= ~bit;
        else
            g_qnt_logmask |= bit;
        ++matched;
    }
    return matched;
}

int qnt_get_log_types(char* out, int size)
{
    if (!out || size < 1)
        return QNT_E_INVALID_ARGUMENT;
    out[0] = '\0';
    int length = 0;
    bool cut = false;
    for (int n = 0; n < QNT_LOGTYPE_COUNT && !cut; ++n) {
        if (g_qnt_logtype_names[n][0] == '\0')
            continue;
        int added = qnt_snprintf(out + length, size - length, "%s ", g_qnt_logtype_names[n]);
        if (added < 0) {
            cut = true;
            length = static_cast<int>(std::strlen(out));
        } else {
            length += added;
        }
    }
    if (length > 0 && out[length - 1] == ' ')
        out[--length] = '\0';
    return cut ? QNT_E_FULL : length;
}

void qnt_set_log_timestamp(qnt_log_timestamp_fn function)
{
    g_qnt_log_timestamp = function;
}

void qnt_set_log_line_length(int n)
{
    if (n > 0)
        g_qnt_logtype_line_length = n;
}

void qnt_logtype_line(const char* line)
{
    if (!g_qnt_logtype_writer || !line)
        return;
    if (!g_qnt_log_timestamp) {
        g_qnt_logtype_writer(line);
        return;
    }
    char stamp[kQntLogtypeStampSize];
    stamp[0] = '\0';
    g_qnt_log_timestamp(stamp, sizeof(stamp));
    std::vector<char> stamped(std::strlen(stamp) + 1 + std::strlen(line) + 1);
    qnt_snprintf(stamped.data(), static_cast<int>(stamped.size()), "%s,%s", stamp, line);
    g_qnt_logtype_writer(stamped.data());
}

void qnt_logtype_vprintf(int type, const char* a, const char* b, const char* format, va_list args)
{
    if (type < 0 || type >= QNT_LOGTYPE_COUNT || !(g_qnt_logmask & (1u << type)))
        return;
    std::vector<char> text(kQntLogtypeTextSize);
    qnt_vsnprintf(text.data(), kQntLogtypeTextSize, format, args);
    const char* name = g_qnt_logtype_names[type];
    const char* piece = text.data();
    std::vector<char> line;
    while (*piece != '\0') {
        const char* end = std::strchr(piece, '\n');
        int length = end ? static_cast<int>(end - piece) : static_cast<int>(std::strlen(piece));
        int kept = length < g_qnt_logtype_line_length ? length : g_qnt_logtype_line_length;
        int size = static_cast<int>(std::strlen(name)) + (a ? static_cast<int>(std::strlen(a)) : 0) +
                   (b ? static_cast<int>(std::strlen(b)) : 0) + kept + 32;
        line.resize(static_cast<size_t>(size));
        qnt_snprintf(line.data(), size, "%5s,%6s,%6s,%.*s", name, a ? a : "", b ? b : "", kept, piece);
        qnt_logtype_line(line.data());
        if (!end)
            break;
        piece = end + 1;
    }
}

void qnt_logtype_printf(int type, const char* a, const char* b, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    qnt_logtype_vprintf(type, a, b, format, args);
    va_end(args);
}

int qnt_parse_logtype_line(const char* line, int length, char* first, int first_size, char* second, int second_size,
                           char* third, int third_size, char* fourth, int fourth_size, char* rest, int rest_size)
{
    char* fields[] = {first, second, third, fourth, rest};
    int sizes[] = {first_size, second_size, third_size, fourth_size, rest_size};
    for (int i = 0; i < 5; ++i)
        qnt_logtype_clear_field(fields[i], sizes[i]);
    if (!line || length < 0)
        return QNT_E_INVALID_ARGUMENT;
    int end = qnt_strnlen(line, length);
    if (end < 0)
        end = length;
    int at = 0;
    for (int field = 0; field < 4; ++field) {
        int comma = at;
        while (comma < end && line[comma] != ',')
            ++comma;
        qnt_logtype_copy_field(fields[field], sizes[field], line, at, comma);
        if (comma >= end)
            return QNT_E_BAD_STRING;
        at = comma + 1;
        if (field < 3) {
            while (at < end && line[at] == ' ')
                ++at;
        }
    }
    qnt_logtype_copy_field(rest, rest_size, line, at, end);
    return QNT_OK;
}
