// Files and directories of the kit over the host's file system, or over a memory folder.

#include <gfc/GSysFile.h>

#include "platform/gfc/KitTables.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens files and directories, reads a file whole and writes to it, over host descriptors or,
// while a memory folder is set, over a map from relative path to content. Both Open methods turn
// the path into UTF-8 with forward slashes and then branch on one global folder pointer. The
// memory side is read-only. A directory stores its full path, and OpenFile joins names to it and
// goes back through GSysFile::Open, so both ways in follow the same rules.
GFC_IMPLEMENT_TYPE(GSysFile)
GFC_IMPLEMENT_TYPE(GSysDirectory)

namespace {

const std::map<std::string, std::string>* g_memoryFolder = nullptr;
constexpr const char* kMemoryRoot = "/memory";

std::string Narrow(const GString& path)
{
    std::string text = path.ToUtf8();
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

// A memory path below the root ("a/b"), or false when the path lies outside it.
bool MemoryRelative(const std::string& path, std::string& out)
{
    std::string root = kMemoryRoot;
    if (path == root || path.empty()) {
        out.clear();
        return true;
    }
    // The slash belongs to the prefix: "/memory/a/b" gives "a/b", while "/memoryx" does not match
    // and is refused below as an absolute path.
    if (path.compare(0, root.size() + 1, root + "/") == 0) {
        out = path.substr(root.size() + 1);
        return true;
    }
    if (path[0] == '/')
        return false;
    out = path;
    return true;
}

std::string WithoutTrailingSlash(std::string path)
{
    // The size check keeps the root: "/a//" becomes "/a", but "/" stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

// Keeps the pointer, not the content, so the map must stay alive until another pointer is set.
// Null brings back the host's file system.
void GSysSetMemoryFolder(const std::map<std::string, std::string>* files)
{
    g_memoryFolder = files;
}

// Through dup each object closes a descriptor of its own, but both share one file offset. A failed
// dup leaves -1, which ReadAll and Write refuse.
GSysFile::GSysFile(const GSysFile& other)
    : GObject(other), m_iDescriptor(other.m_iDescriptor >= 0 ? ::dup(other.m_iDescriptor) : -1),
      m_bMemory(other.m_bMemory), m_kMemoryPath(other.m_kMemoryPath), m_kMemoryData(other.m_kMemoryData)
{
}

GSysFile::~GSysFile()
{
    Close();
}

void GSysFile::Close()
{
    if (m_iDescriptor >= 0)
        ::close(m_iDescriptor);
    // With -1 stored, the destructor after a Close cannot close a number the system has since
    // given to another file.
    m_iDescriptor = -1;
}

GSysFile* GSysFile::Open(const GString& path, int mode)
{
    std::string name = Narrow(path);
    if (name.empty())
        return nullptr;
    if (g_memoryFolder) {
        std::string relative;
        if (mode != ReadExisting || !MemoryRelative(name, relative))
            return nullptr;
        auto it = g_memoryFolder->find(relative);
        if (it == g_memoryFolder->end())
            return nullptr;
        GRef<GSysFile> file;
        file.Adopt(new (std::nothrow) GSysFile());
        if (!file)
            return nullptr;
        file->m_bMemory = true;
        file->m_kMemoryData = it->second;
        // The local GRef drops its reference at the return; this one goes to the caller.
        file->AddRef();
        return file.Get();
    }
    // Any mode but ReadExisting creates a missing file and empties an existing one.
    int flags = mode == ReadExisting ? O_RDONLY : O_RDWR | O_CREAT | O_TRUNC;
    int descriptor = ::open(name.c_str(), flags | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return nullptr;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    GSysFile* file = new (std::nothrow) GSysFile();
    if (!file) {
        ::close(descriptor);
        return nullptr;
    }
    file->m_iDescriptor = descriptor;
    return file;
}

bool GSysFile::ReadAll(std::string& out, size_t maxSize)
{
    out.clear();
    if (m_bMemory) {
        if (m_kMemoryData.size() > maxSize)
            return false;
        out = m_kMemoryData;
        return true;
    }
    if (m_iDescriptor < 0)
        return false;
    struct stat info;
    if (::fstat(m_iDescriptor, &info) != 0 || info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxSize)
        return false;
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // A read may deliver less than asked, so the loop goes on until the size is reached. If the
    // file shrank, read gives 0 and the resize below cuts the unfilled tail.
    while (done < out.size()) {
        ssize_t got = ::read(m_iDescriptor, &out[done], out.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    out.resize(done);
    // A file that grew while it was read is cut at its size at the start.
    return true;
}

bool GSysFile::Write(const void* data, size_t size)
{
    if (m_bMemory || m_iDescriptor < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    // A write may take only part of the bytes. On false, some of them may already be in the file.
    while (size > 0) {
        ssize_t put = ::write(m_iDescriptor, bytes, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

GSysDirectory* GSysDirectory::Open(const GString& path)
{
    std::string name = Narrow(path);
    std::string full;
    if (g_memoryFolder) {
        std::string relative;
        if (!MemoryRelative(WithoutTrailingSlash(name), relative))
            return nullptr;
        if (!relative.empty()) {
            std::string prefix = relative + "/";
            // Folders exist only as key prefixes. For "a" the search for "a/" passes "a.txt",
            // which sorts before it, and lands on "a/b" if there is one.
            auto it = g_memoryFolder->lower_bound(prefix);
            if (it == g_memoryFolder->end() || it->first.compare(0, prefix.size(), prefix) != 0)
                return nullptr;
        }
        full = relative.empty() ? kMemoryRoot : std::string(kMemoryRoot) + "/" + relative;
    } else {
        std::string target = name.empty() ? "." : name;
        struct stat info;
        if (::stat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return nullptr;
        char resolved[PATH_MAX];
        if (!::realpath(target.c_str(), resolved))
            return nullptr;
        full = resolved;
    }
    GRef<GSysDirectory> directory;
    directory.Adopt(new (std::nothrow) GSysDirectory());
    if (!directory)
        return nullptr;
    directory->m_kFullPath = GString::FromUtf8(WithoutTrailingSlash(full).c_str());
    directory->AddRef();
    return directory.Get();
}

GSysFile* GSysDirectory::OpenFile(const GString& name, int mode) const
{
    std::string file = Narrow(name);
    if (file.empty())
        return nullptr;
    std::string base = m_kFullPath.ToUtf8();
    // An absolute name replaces the directory's path.
    std::string path = file[0] == '/' ? file : base + (base == "/" ? "" : "/") + file;
    return GSysFile::Open(GString::FromUtf8(path.c_str()), mode);
}
