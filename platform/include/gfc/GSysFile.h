#pragma once
// The kit's file and directory objects: a directory opened by path (empty: the working directory) that knows
// its full path and opens files in it, and a file read whole (bounded) or written. Paths use "/" (a "\" is
// taken as "/"). A memory folder set by tests or a fuzz target stands in for the working directory's tree.

#include <gfc/GObject.h>
#include <gfc/GString.h>

#include <cstddef>
#include <map>
#include <string>

class GSysFile : public GObject
{
public:
    GFC_DECLARE_TYPE(GSysFile)
    enum Mode {
        ReadExisting = 1,            // an existing file, shared for reading
        ReadWriteCreateTruncate = 2, // created when missing, emptied when present
    };
    GSysFile() = default;
    // A copy reads the same file through its own descriptor.
    GSysFile(const GSysFile& other);
    GSysFile& operator=(const GSysFile&) = delete;
    ~GSysFile() override;

    // One reference for the caller, or null when the file does not open.
    static GSysFile* Open(const GString& path, int mode);
    // The whole file into out; false when it is larger than maxSize or cannot be read (out then empty).
    bool ReadAll(std::string& out, size_t maxSize);
    bool Write(const void* data, size_t size);
    void Close();

private:
    int m_iDescriptor = -1;
    bool m_bMemory = false;
    std::string m_kMemoryPath;
    std::string m_kMemoryData;
};

class GSysDirectory : public GObject
{
public:
    GFC_DECLARE_TYPE(GSysDirectory)
    GSysDirectory() = default;
    GSysDirectory(const GSysDirectory&) = default;

    // One reference for the caller, or null when the directory does not exist.
    static GSysDirectory* Open(const GString& path);
    // Full path with "/" separators and no "/" at the end (except the root itself).
    const GString& GetFullPath() const { return m_kFullPath; }
    // A file of this directory by name (a relative path below it); null when it does not open.
    GSysFile* OpenFile(const GString& name, int mode) const;

private:
    GString m_kFullPath;
};

// Files by path below the working directory ("Themes/a.thm"); null goes back to the real file system. The
// working directory's full path is then "/memory". The map must outlive its use.
void GSysSetMemoryFolder(const std::map<std::string, std::string>* files);
