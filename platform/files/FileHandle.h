#pragma once
// An open file behind a HANDLE from CreateFileA.

#include "platform/base/KernelObject.h"
#include "platform/files/FileState.h"

#include <string>

namespace plat {

class FileHandle : public KernelObject
{
public:
    // nativePath: the path it was opened by; key: its PathKey when the opener made it, or empty.
    FileHandle(int fd, bool canRead, bool canWrite, std::string nativePath, std::string key);
    ~FileHandle() override;

    bool Close() override;

    int Descriptor() const { return m_fd; }
    bool CanRead() const { return m_canRead; }
    bool CanWrite() const { return m_canWrite; }
    // The steering's key of the file.
    const std::string& Key() const { return m_key.Get(); }

private:
    int m_fd;
    bool m_canRead;
    bool m_canWrite;
    OpenFileKey m_key;
};

} // namespace plat
