#pragma once
// A C stream opened by the platform's fopen: a glibc stream over a cookie that owns the
// descriptor. In text mode the cookie turns "\n" into "\r\n" on the way out and "\r\n"
// back into "\n" on the way in; positions stay those of the bytes on disk, as the
// platform's run time reports them.

#include "platform/files/FileState.h"

#include <cstdio>
#include <string>
#include <sys/types.h>

namespace plat {

class CrtFile
{
public:
    // fopen: the mode's first letter r/w/a, then '+', 'b', 't' or 'x' in any order (the
    // run time's other flag letters are accepted and ignored). Null with errno on failure.
    static FILE* Open(const char* path, const char* mode);

    // The descriptor of a stream Open returned, or -1 when the stream is not one.
    static int DescriptorOf(FILE* stream);

    // The steering key of the file open on a descriptor Open made, or empty.
    static std::string KeyOfDescriptor(int fd);

    CrtFile(const CrtFile&) = delete;
    CrtFile& operator=(const CrtFile&) = delete;

private:
    CrtFile(int fd, bool text, std::string nativePath, std::string key);

    static ssize_t ReadHook(void* cookie, char* buffer, size_t size);
    static ssize_t WriteHook(void* cookie, const char* buffer, size_t size);
    static int SeekHook(void* cookie, off64_t* offset, int whence);
    static int CloseHook(void* cookie);

    ssize_t Read(char* buffer, size_t size);
    ssize_t ReadText(char* buffer, size_t size);
    ssize_t Write(const char* buffer, size_t size);
    int Seek(off64_t* offset, int whence);
    int Close();

    // One read of the descriptor (again when interrupted): the count, 0 at the end, -1 on an error.
    ssize_t ReadRaw(char* into, size_t size);
    // Gives back to the descriptor the raw bytes read ahead and not yet delivered.
    bool DropReadAhead();
    // Writes all bytes; the count written before a failure.
    size_t WriteAll(const char* bytes, size_t size);

    int m_fd;
    bool m_text;
    OpenFileKey m_key;
    FILE* m_stream = nullptr;
    char m_readAhead[4096];
    size_t m_begin = 0;
    size_t m_end = 0;
};

} // namespace plat
