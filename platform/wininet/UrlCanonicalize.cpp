#include <wininet.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool IsUnsafe(unsigned char c)
{
    return c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr;
}

// RFC 3986's removal of "." and ".." segments, over a path that may or may not begin with '/'.
std::string ResolveDotSegments(const std::string& kPath)
{
    std::vector<std::string> kKept;
    const bool bLeading = !kPath.empty() && kPath[0] == '/';
    size_t stStart = bLeading ? 1 : 0;
    bool bTrailing = false;
    while (stStart <= kPath.size()) {
        size_t stEnd = kPath.find('/', stStart);
        if (stEnd == std::string::npos)
            stEnd = kPath.size();
        const std::string kSegment = kPath.substr(stStart, stEnd - stStart);
        const bool bLast = stEnd == kPath.size();
        if (kSegment == ".")
            bTrailing = bLast;
        else if (kSegment == "..") {
            if (!kKept.empty())
                kKept.pop_back();
            bTrailing = bLast;
        } else {
            kKept.push_back(kSegment);
            bTrailing = false;
        }
        stStart = stEnd + 1;
    }
    std::string kResult = bLeading ? "/" : "";
    for (size_t i = 0; i < kKept.size(); ++i) {
        if (i > 0)
            kResult += '/';
        kResult += kKept[i];
    }
    if (bTrailing && !kKept.empty())
        kResult += '/';
    return kResult;
}

} // namespace

BOOL InternetCanonicalizeUrlA(LPCSTR lpszUrl, LPSTR lpszBuffer, LPDWORD lpdwBufferLength, DWORD dwFlags)
{
    if (!lpszUrl || !lpdwBufferLength || (*lpdwBufferLength && !lpszBuffer)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string kUrl(lpszUrl);
    if (!(dwFlags & (ICU_ENCODE_SPACES_ONLY | ICU_NO_META))) {
        // The path begins after "scheme://host", or at the start of a relative URL.
        size_t stPath = 0;
        const size_t stScheme = kUrl.find("://");
        if (stScheme != std::string::npos) {
            stPath = kUrl.find_first_of("/?#", stScheme + 3);
            if (stPath == std::string::npos)
                stPath = kUrl.size();
        }
        size_t stPathEnd = kUrl.find_first_of("?#", stPath);
        if (stPathEnd == std::string::npos)
            stPathEnd = kUrl.size();
        kUrl = kUrl.substr(0, stPath) + ResolveDotSegments(kUrl.substr(stPath, stPathEnd - stPath)) +
               kUrl.substr(stPathEnd);
    }
    std::string kResult;
    for (unsigned char c : kUrl) {
        const bool bEscape =
            !(dwFlags & ICU_NO_ENCODE) && ((dwFlags & ICU_ENCODE_SPACES_ONLY) ? c == ' ' : IsUnsafe(c));
        if (bEscape) {
            static const char s_acHex[] = "0123456789ABCDEF";
            kResult += '%';
            kResult += s_acHex[c >> 4];
            kResult += s_acHex[c & 15];
        } else
            kResult += static_cast<char>(c);
    }
    if (kResult.size() + 1 > *lpdwBufferLength) {
        *lpdwBufferLength = static_cast<DWORD>(kResult.size() + 1);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(lpszBuffer, kResult.c_str(), kResult.size() + 1);
    *lpdwBufferLength = static_cast<DWORD>(kResult.size());
    return TRUE;
}
