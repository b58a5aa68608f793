#pragma once
// The error-log lines a test provokes: while a QntLogLines lives, every qnt_log line goes to
// it through the error sink, and nothing is written to a log file or the standard error
// stream (verbose mode -1). Verbose mode 0 and no sink afterwards.

#include "client/net/transport/qnt_log.h"

#include <string>
#include <vector>

namespace qnt_test {

inline std::vector<std::string> g_qntLogLines;

inline void CollectQntLogLine(int, const char* line)
{
    g_qntLogLines.emplace_back(line);
}

class QntLogLines
{
public:
    QntLogLines()
    {
        g_qntLogLines.clear();
        qnt_set_error_sink(CollectQntLogLine);
        qnt_set_verbose_mode(-1);
    }
    ~QntLogLines()
    {
        qnt_set_error_sink(nullptr);
        qnt_set_verbose_mode(0);
        g_qntLogLines.clear();
    }
    QntLogLines(const QntLogLines&) = delete;
    QntLogLines& operator=(const QntLogLines&) = delete;

    const std::vector<std::string>& Lines() const { return g_qntLogLines; }
    // All lines since the last Take, joined, and forgotten.
    std::string Take()
    {
        std::string all;
        for (const std::string& line : g_qntLogLines)
            all += line;
        g_qntLogLines.clear();
        return all;
    }
};

} // namespace qnt_test
