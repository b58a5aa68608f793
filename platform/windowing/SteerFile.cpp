#include "platform/windowing/SteerFile.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

SteerFile::SteerFile()
{
    if (const char* value = std::getenv("TALVERI_PLATFORM_STEER"))
        m_path = value;
}

std::vector<std::string> SteerFile::TakeNewLines()
{
    std::vector<std::string> lines;
    struct stat status;
    if (m_path.empty() || stat(m_path.c_str(), &status) != 0 || status.st_size <= m_read)
        return lines;
    const int file = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return lines;
    std::string added(static_cast<size_t>(status.st_size - m_read), '\0');
    const ssize_t got = ::pread(file, added.data(), added.size(), static_cast<off_t>(m_read));
    ::close(file);
    if (got <= 0)
        return lines;
    added.resize(static_cast<size_t>(got));
    m_read += static_cast<long long>(got);
    m_partial += added;
    size_t end;
    while ((end = m_partial.find('\n')) != std::string::npos) {
        std::string line = m_partial.substr(0, end);
        m_partial.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

} // namespace plat
