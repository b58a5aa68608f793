#pragma once
// An open file behind a HANDLE from CreateFileA.

#include "platform/base/KernelObject.h"
#include "platform/files/FileState.h"

#include <string>

namespace plat {

class FileHandle : public KernelObject
{
public:
    // nativePath: the path it was opened by; key: its PathKey when the opener made it, or empty;
    // shortReadEnds: whether a read that gives less than it asked for has met the file's end,
    // as it has for a regular file with content (not one of the system's generated files,
    // which show no size and may come in pieces).
    FileHandle(int fd, bool canRead, bool canWrite, std::string nativePath, std::string key, bool shortReadEnds);
    ~FileHandle() override;

    bool Close() override;

    int Descriptor() const { return m_fd; }
    bool CanRead() const { return m_canRead; }
    bool CanWrite() const { return m_canWrite; }
    bool ShortReadEnds() const { return m_shortReadEnds; }
    // The steering's key of the file.
    const std::string& Key() const { return m_key.Get(); }

private:
    int m_fd;
    bool m_canRead;
    bool m_canWrite;
    bool m_shortReadEnds;
    OpenFileKey m_key;
};

} // namespace plat
