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
    // regular: whether the descriptor is a regular file (which it stays while open).
    FileHandle(int fd, bool canRead, bool canWrite, std::string nativePath, std::string key, bool regular);
    ~FileHandle() override;

    bool Close() override;

    int Descriptor() const { return m_fd; }
    bool CanRead() const { return m_canRead; }
    bool CanWrite() const { return m_canWrite; }
    bool IsRegular() const { return m_regular; }
    // The steering's key of the file.
    const std::string& Key() const { return m_key.Get(); }

private:
    int m_fd;
    bool m_canRead;
    bool m_canWrite;
    bool m_regular;
    OpenFileKey m_key;
};

} // namespace plat
