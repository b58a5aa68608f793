#include "client/net/transport/qnt_config.h"

#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// Reads lines of a text file into a buffer of QNT_MAX_LINE characters; a longer line is cut
// there and the rest of it is skipped.
class QntLineReader
{
public:
    explicit QntLineReader(const char* path) : m_file(path ? fopen(path, "r") : nullptr), m_line(QNT_MAX_LINE + 2) {}
    ~QntLineReader()
    {
        if (m_file)
            std::fclose(m_file);
    }
    QntLineReader(const QntLineReader&) = delete;
    QntLineReader& operator=(const QntLineReader&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // Whether the last line was longer than the buffer and is cut.
    bool WasCut() const { return m_cut; }

    // The next line without its line end, or null at the end of the file.
    char* Next()
    {
        int size = static_cast<int>(m_line.size());
        if (!std::fgets(m_line.data(), size, m_file))
            return nullptr;
        size_t length = std::strlen(m_line.data());
        m_cut = length > QNT_MAX_LINE && m_line[length - 1] != '\n';
        if (length > 0 && m_line[length - 1] != '\n' && !std::feof(m_file)) {
            int c;
            while ((c = std::fgetc(m_file)) != EOF && c != '\n') {
            }
        }
        // The buffer holds one character more than a line so that a cut line ends at the limit.
        if (length > QNT_MAX_LINE && m_line[length - 1] != '\n')
            m_line[QNT_MAX_LINE] = '\0';
        qnt_chomp(m_line.data());
        return m_line.data();
    }

private:
    FILE* m_file;
    std::vector<char> m_line;
    bool m_cut = false;
};

} // namespace

int qnt_read_config_file(const char* path, qnt_config_fn function)
{
    QntLineReader reader(path);
    if (!reader.IsOpen()) {
        qnt_set_last_error(QNT_E_FILE_ACCESS);
        return QNT_E_FILE_ACCESS;
    }
    int number = 0;
    while (char* line = reader.Next()) {
        ++number;
        if (line[0] == '#' || std::strlen(line) < 2)
            continue;
        // A cut key or value would be taken for a setting it is not.
        if (reader.WasCut()) {
            qnt_log("Warning: %s:%d: line longer than %d characters, skipped\n", path, number, QNT_MAX_LINE);
            continue;
        }
        const char* value = "";
        if (char* equals = std::strchr(line, '=')) {
            *equals = '\0';
            value = equals + 1;
        }
        int result = function ? function(path, number, line, value) : 0;
        if (result < 0) {
            qnt_set_last_error(result);
            return result;
        }
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_read_lines(const char* path, qnt_line_fn function)
{
    QntLineReader reader(path);
    if (!reader.IsOpen()) {
        qnt_set_last_error(QNT_E_FILE_ACCESS);
        return QNT_E_FILE_ACCESS;
    }
    int number = 0;
    while (char* line = reader.Next()) {
        ++number;
        if (line[0] == '\0')
            continue;
        int result = function ? function(path, number, line) : 0;
        if (result < 0) {
            qnt_set_last_error(result);
            return result;
        }
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}
