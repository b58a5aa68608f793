#pragma once
// WinINet, the part the updater uses. Built so far: the URL cracker.
//
// InternetCrackUrlA splits "scheme://[user[:password]@]host[:port][/path][?query|#fragment]".
// Each component the caller asks for gets either its own buffer (the length in is the
// buffer's size in characters, the length out the characters copied without the terminator;
// ERROR_INSUFFICIENT_BUFFER when it does not fit) or, with a null buffer and a non-zero
// length, a pointer into the URL and its length. The port is the scheme's default when the
// URL names none (http 80, https 443, ftp 21, any other scheme 0). The path runs from the
// first '/' after the host up to '?' or '#'; the extra information is the rest.
// FALSE with ERROR_INTERNET_INVALID_URL for a URL without "://", with an empty host, or with
// a port that is not a number from 1 to 65535; ERROR_INVALID_PARAMETER for a null URL or
// components, or a structure size that is not the structure's.

#include <windows.h>

typedef WORD INTERNET_PORT;

#define INTERNET_DEFAULT_FTP_PORT 21
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443
#define INTERNET_INVALID_PORT_NUMBER 0

#define INTERNET_MAX_URL_LENGTH 2084

#define ERROR_INTERNET_BASE 12000
#define ERROR_INTERNET_INVALID_URL (ERROR_INTERNET_BASE + 5)
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME (ERROR_INTERNET_BASE + 6)

typedef enum
{
    INTERNET_SCHEME_UNKNOWN = -1,
    INTERNET_SCHEME_DEFAULT = 0,
    INTERNET_SCHEME_FTP = 1,
    INTERNET_SCHEME_HTTP = 3,
    INTERNET_SCHEME_HTTPS = 4,
} INTERNET_SCHEME;

typedef struct
{
    DWORD dwStructSize;
    LPSTR lpszScheme;
    DWORD dwSchemeLength;
    INTERNET_SCHEME nScheme;
    LPSTR lpszHostName;
    DWORD dwHostNameLength;
    INTERNET_PORT nPort;
    LPSTR lpszUserName;
    DWORD dwUserNameLength;
    LPSTR lpszPassword;
    DWORD dwPasswordLength;
    LPSTR lpszUrlPath;
    DWORD dwUrlPathLength;
    LPSTR lpszExtraInfo;
    DWORD dwExtraInfoLength;
} URL_COMPONENTSA, *LPURL_COMPONENTSA;

// Flags other than 0 are not supported (ERROR_INVALID_PARAMETER). A length of 0 means the
// URL ends at its terminator.
BOOL InternetCrackUrlA(LPCSTR lpszUrl, DWORD dwUrlLength, DWORD dwFlags, LPURL_COMPONENTSA lpUrlComponents);

#define URL_COMPONENTS URL_COMPONENTSA
#define InternetCrackUrl InternetCrackUrlA
