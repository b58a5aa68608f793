/*
 * Reads single values from INI files for the two Win32 profile calls. Both go through
 * LookUpProfileValue, which resolves the path, reads the file into memory and scans it line by
 * line for the section and key. Nothing is cached, so each call sees the file as it is then. The
 * string call copies the value or the default into the caller's buffer, and the integer call
 * parses the value as a number.
 */
#include "win32/profile.h"

#include "platform/files/NativePath.h"
#include "win32/modules.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Content past this size is not read, so a key there counts as missing.
constexpr size_t kMaxProfileBytes = 1 << 20;
// Longer lines are skipped by the scan; it is also the first buffer size when the file's size
// cannot be had.
constexpr size_t kMaxProfileLine = 4096;

// A bare name is looked for in the Windows folder; anything with a folder part is used as
// it is given.
std::string ProfilePath(const char* fileName)
{
    if (std::strpbrk(fileName, "\\/:"))
        return plat::NativePath(fileName);
    char folder[MAX_PATH + 1];
    UINT length = GetWindowsDirectoryA(folder, sizeof folder);
    // Without a usable Windows folder the bare name is resolved as given. A length as large as the
    // buffer means the folder did not fit.
    if (length == 0 || length >= sizeof folder)
        return plat::NativePath(fileName);
    std::string path(folder, length);
    path += '\\';
    path += fileName;
    return plat::NativePath(path.c_str());
}

// Reads the file from its start up to the limit. False means it could not be opened; an empty file
// gives true and no bytes.
bool ReadProfileFile(const std::string& path, std::string& bytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Closed however the reading ends (the buffer may not be had).
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Room for the file as it stands (one byte more shows its end), grown should it grow; never
    // past the most a profile is read to.
    struct stat info;
    // A file of 100 bytes gets 101: the first read can take it whole, and the next still has room
    // to return 0 and show the end without growing the buffer.
    size_t room = ::fstat(fd, &info) == 0 && info.st_size >= 0
                      ? std::min(static_cast<size_t>(info.st_size) + 1, kMaxProfileBytes)
                      : kMaxProfileLine;
    bytes.resize(room);
    size_t have = 0;
    for (;;) {
        // A full buffer doubles up to the limit, and at the limit the reading stops with what it
        // has. The read below thus always asks for at least one byte, so 0 can only mean the end.
        if (have == bytes.size()) {
            if (bytes.size() == kMaxProfileBytes)
                break;
            bytes.resize(std::min(2 * bytes.size(), kMaxProfileBytes));
        }
        ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        have += static_cast<size_t>(n);
    }
    // Cuts off the unused room, whose zero bytes would otherwise be scanned as text.
    bytes.resize(have);
    return true;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The lengths are compared first because a view need not end in a null; strncasecmp then stays
// inside both texts.
bool SameNameIgnoringCase(std::string_view a, const char* b)
{
    size_t length = std::strlen(b);
    return a.size() == length && strncasecmp(a.data(), b, length) == 0;
}

// The value of the key in the first section of that name.
bool FindProfileValue(std::string_view text, const char* section, const char* key, std::string& value)
{
    // A UTF-8 byte order mark would otherwise stick to the first line and hide a section header
    // there.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    bool inSection = false;
    bool sectionSeen = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // Without a newline end is npos, and the line is the rest of the text.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > kMaxProfileLine)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = TrimBlanks(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // Any header after the wanted section ends the search, so a key missing from it is not
            // picked up from a later section.
            if (inSection)
                return false; // only the first section of the name counts
            size_t close = line.find(']');
            // For "[Main]" the bracket is at 5 and the name is the 4 characters from 1. With no
            // closing bracket the rest of the line is the name.
            std::string_view name = TrimBlanks(line.substr(1, close == std::string_view::npos ? close : close - 1));
            inSection = !sectionSeen && SameNameIgnoringCase(name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        // The first '=' divides the line, so a value may itself contain more of them.
        size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos)
            continue;
        if (!SameNameIgnoringCase(TrimBlanks(line.substr(0, equals)), key))
            continue;
        std::string_view found = TrimBlanks(line.substr(equals + 1));
        // One matching pair of quotes is removed after the trimming, so blanks inside them are
        // kept. A lone quote is shorter than 2 and stays.
        if (found.size() >= 2 && (found.front() == '"' || found.front() == '\'') && found.back() == found.front())
            found = found.substr(1, found.size() - 2);
        // Copied, because the view leads into bytes that LookUpProfileValue frees on return.
        value.assign(found);
        return true;
    }
    return false;
}

// 1: found, 0: the key is missing, -1: the file is missing.
int LookUpProfileValue(const char* section, const char* key, const char* fileName, std::string& value)
{
    std::string bytes;
    if (!ReadProfileFile(ProfilePath(fileName), bytes))
        return -1;
    return FindProfileValue(bytes, section, key, value) ? 1 : 0;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                               DWORD nSize, LPCSTR lpFileName)
{
    if (!lpReturnedString || nSize == 0)
        return 0;
    lpReturnedString[0] = '\0';
    if (!lpAppName || !lpKeyName || !lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string value;
    int found = LookUpProfileValue(lpAppName, lpKeyName, lpFileName, value);
    // A key present with an empty value counts as found and does not bring in the default. Only a
    // missing file sets the last error here, not a missing key.
    if (found <= 0) {
        if (found < 0)
            SetLastError(ERROR_FILE_NOT_FOUND);
        std::string_view fallback = lpDefault ? lpDefault : "";
        // Trailing spaces of the default are dropped, but not tabs.
        while (!fallback.empty() && fallback.back() == ' ')
            fallback.remove_suffix(1);
        value.assign(fallback);
    }
    // Leaves room for the null: with nSize 4, "hello" is cut to "hel" and 3 is returned.
    size_t copied = value.size() < nSize ? value.size() : nSize - 1;
    std::memcpy(lpReturnedString, value.data(), copied);
    lpReturnedString[copied] = '\0';
    return static_cast<DWORD>(copied);
}

// The default stands in only when the file or key is missing; a value that does not start with a
// number gives 0.
UINT GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName)
{
    if (!lpAppName || !lpKeyName || !lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<UINT>(nDefault);
    }
    std::string value;
    if (LookUpProfileValue(lpAppName, lpKeyName, lpFileName, value) <= 0)
        return static_cast<UINT>(nDefault);
    const char* p = value.c_str();
    bool negative = *p == '-';
    if (negative)
        ++p;
    unsigned base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    uint32_t number = 0; // wraps as the platform's 32-bit result does
    // Stops at the first character that is no digit of the base: "12abc" gives 12 and "0x1F" gives
    // 1 * 16 + 15 = 31.
    for (;; ++p) {
        unsigned digit;
        if (*p >= '0' && *p <= '9')
            digit = static_cast<unsigned>(*p - '0');
        else if (base == 16 && *p >= 'a' && *p <= 'f')
            digit = static_cast<unsigned>(*p - 'a' + 10);
        else if (base == 16 && *p >= 'A' && *p <= 'F')
            digit = static_cast<unsigned>(*p - 'A' + 10);
        else
            break;
        number = number * base + digit;
    }
    // Negation wraps in 32 bits: "-5" returns 4294967291, which the caller reads as -5 once cast
    // to a signed value.
    return negative ? 0u - number : number;
}
