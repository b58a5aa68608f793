/*
 * Moves whole files between disk and byte vectors, and turns wide paths into the narrow strings
 * those calls take. Each call opens and closes its own handle, so no state is shared between
 * calls. Failure comes back as an empty optional or false, without a reason.
 */
#include "platform/d3dx9/FileBytes.h"

namespace plat::d3dx9 {

namespace {

// Files larger than this are not images or shaders the code would load.
constexpr DWORD kLargestFile = 256u * 1024 * 1024;

} // namespace

std::optional<std::vector<BYTE>> ReadWholeFile(const char* path)
{
    if (!path || !*path)
        return std::nullopt;
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    // Closed however the reading ends (the buffer may not be had).
    struct Closer
    {
        HANDLE file;
        ~Closer() { CloseHandle(file); }
    } closer{file};
    DWORD high = 0;
    DWORD size = GetFileSize(file, &high);
    std::optional<std::vector<BYTE>> result;
    // A file of 4 GB + 10 bytes reports size 10 with high 1, so the low half alone would pass.
    if (size != INVALID_FILE_SIZE && high == 0 && size <= kLargestFile) {
        std::vector<BYTE> bytes(size);
        DWORD read = 0;
        // An empty file succeeds with an empty vector; a short read yields nothing.
        if (size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size))
            result = std::move(bytes);
    }
    return result;
}

bool WriteWholeFile(const char* path, const std::vector<BYTE>& bytes)
{
    if (!path || !*path)
        return false;
    // CREATE_ALWAYS empties an existing file here, so a later write failure loses its old
    // contents.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                                written == bytes.size());
    // CloseHandle comes first so that a failed write still closes the file.
    return CloseHandle(file) && ok;
}

std::optional<std::string> NarrowPath(const WCHAR* path)
{
    if (!path)
        return std::nullopt;
    // The length counts the terminator: "ab" gives 3, trimmed to 2 below.
    int length = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::nullopt;
    std::string narrow(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, path, -1, narrow.data(), length, nullptr, nullptr) != length)
        return std::nullopt;
    narrow.resize(static_cast<size_t>(length) - 1);
    return narrow;
}

} // namespace plat::d3dx9
