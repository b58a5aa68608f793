#pragma once
// An open file behind a HANDLE from CreateFileA.

#include "platform/base/KernelObject.h"

#include <string>

namespace plat {

class FileHandle : public KernelObject
{
public:
    // key: the PathKey of the file, taken when it was opened (the steering's key).
    FileHandle(int fd, bool canRead, bool canWrite, std::string key);
    ~FileHandle() override;

    bool Close() override;

    int Descriptor() const { return m_fd; }
    bool CanRead() const { return m_canRead; }
    bool CanWrite() const { return m_canWrite; }
    const std::string& Key() const { return m_key; }

private:
    int m_fd;
    bool m_canRead;
    bool m_canWrite;
    std::string m_key;
};

} // namespace plat
