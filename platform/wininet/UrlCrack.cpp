#include <wininet.h>

#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>

namespace {

// Hands one component to the caller: into its buffer, or as a pointer into the URL.
bool HandOut(std::string_view kPart, LPSTR& pcBuffer, DWORD& dwLength, const char* pcUrl)
{
    if (dwLength == 0 && !pcBuffer)
        return true; // not asked for
    if (!pcBuffer) {
        pcBuffer = const_cast<LPSTR>(kPart.data() ? kPart.data() : pcUrl);
        dwLength = static_cast<DWORD>(kPart.size());
        return true;
    }
    if (kPart.size() + 1 > dwLength) {
        dwLength = static_cast<DWORD>(kPart.size() + 1);
        return false;
    }
    if (!kPart.empty())
        std::memcpy(pcBuffer, kPart.data(), kPart.size());
    pcBuffer[kPart.size()] = '\0';
    dwLength = static_cast<DWORD>(kPart.size());
    return true;
}

BOOL Refuse(DWORD dwError)
{
    SetLastError(dwError);
    return FALSE;
}

} // namespace

BOOL InternetCrackUrlA(LPCSTR lpszUrl, DWORD dwUrlLength, DWORD dwFlags, LPURL_COMPONENTSA lpUrlComponents)
{
    if (!lpszUrl || !lpUrlComponents || dwFlags != 0 || lpUrlComponents->dwStructSize != sizeof(URL_COMPONENTSA))
        return Refuse(ERROR_INVALID_PARAMETER);
    const std::string_view kUrl(lpszUrl, dwUrlLength ? dwUrlLength : std::strlen(lpszUrl));

    const size_t stSchemeEnd = kUrl.find("://");
    if (stSchemeEnd == std::string_view::npos || stSchemeEnd == 0)
        return Refuse(ERROR_INTERNET_INVALID_URL);
    const std::string_view kScheme = kUrl.substr(0, stSchemeEnd);
    for (char c : kScheme)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
              c == '.'))
            return Refuse(ERROR_INTERNET_INVALID_URL);

    INTERNET_SCHEME eScheme = INTERNET_SCHEME_UNKNOWN;
    INTERNET_PORT usPort = INTERNET_INVALID_PORT_NUMBER;
    const std::string kLower(kScheme);
    if (strcasecmp(kLower.c_str(), "http") == 0)
        eScheme = INTERNET_SCHEME_HTTP, usPort = INTERNET_DEFAULT_HTTP_PORT;
    else if (strcasecmp(kLower.c_str(), "https") == 0)
        eScheme = INTERNET_SCHEME_HTTPS, usPort = INTERNET_DEFAULT_HTTPS_PORT;
    else if (strcasecmp(kLower.c_str(), "ftp") == 0)
        eScheme = INTERNET_SCHEME_FTP, usPort = INTERNET_DEFAULT_FTP_PORT;

    const std::string_view kRest = kUrl.substr(stSchemeEnd + 3);
    const size_t stAuthorityEnd = kRest.find_first_of("/?#");
    std::string_view kAuthority = kRest.substr(0, stAuthorityEnd);
    const std::string_view kTail =
        stAuthorityEnd == std::string_view::npos ? std::string_view() : kRest.substr(stAuthorityEnd);

    std::string_view kUser, kPassword;
    const size_t stAt = kAuthority.rfind('@');
    if (stAt != std::string_view::npos) {
        const std::string_view kUserInfo = kAuthority.substr(0, stAt);
        const size_t stColon = kUserInfo.find(':');
        kUser = kUserInfo.substr(0, stColon);
        if (stColon != std::string_view::npos)
            kPassword = kUserInfo.substr(stColon + 1);
        kAuthority = kAuthority.substr(stAt + 1);
    }
    std::string_view kHost = kAuthority;
    const size_t stPortColon = kAuthority.rfind(':');
    if (stPortColon != std::string_view::npos && kAuthority.find(']', stPortColon) == std::string_view::npos) {
        kHost = kAuthority.substr(0, stPortColon);
        const std::string_view kPort = kAuthority.substr(stPortColon + 1);
        if (kPort.empty() || kPort.size() > 5)
            return Refuse(ERROR_INTERNET_INVALID_URL);
        unsigned uiPort = 0;
        for (char c : kPort) {
            if (c < '0' || c > '9')
                return Refuse(ERROR_INTERNET_INVALID_URL);
            uiPort = uiPort * 10u + static_cast<unsigned>(c - '0');
        }
        if (uiPort == 0 || uiPort > 65535u)
            return Refuse(ERROR_INTERNET_INVALID_URL);
        usPort = static_cast<INTERNET_PORT>(uiPort);
    }
    if (kHost.empty())
        return Refuse(ERROR_INTERNET_INVALID_URL);

    const size_t stExtra = kTail.find_first_of("?#");
    const std::string_view kPath = kTail.substr(0, stExtra);
    const std::string_view kExtra = stExtra == std::string_view::npos ? std::string_view() : kTail.substr(stExtra);

    URL_COMPONENTSA& kOut = *lpUrlComponents;
    kOut.nScheme = eScheme;
    kOut.nPort = usPort;
    bool bFits = HandOut(kScheme, kOut.lpszScheme, kOut.dwSchemeLength, lpszUrl);
    bFits = HandOut(kHost, kOut.lpszHostName, kOut.dwHostNameLength, lpszUrl) && bFits;
    bFits = HandOut(kUser, kOut.lpszUserName, kOut.dwUserNameLength, lpszUrl) && bFits;
    bFits = HandOut(kPassword, kOut.lpszPassword, kOut.dwPasswordLength, lpszUrl) && bFits;
    bFits = HandOut(kPath, kOut.lpszUrlPath, kOut.dwUrlPathLength, lpszUrl) && bFits;
    bFits = HandOut(kExtra, kOut.lpszExtraInfo, kOut.dwExtraInfoLength, lpszUrl) && bFits;
    if (!bFits)
        return Refuse(ERROR_INSUFFICIENT_BUFFER);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
