#pragma once
// WinINet, the part the updater uses: the URL cracker and canonicaliser, and an HTTP client
// over libcurl.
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

// Canonicalising. By default characters below 0x21 and from 0x7F on, and '"', '<', '>', '\',
// '^', '`', '{', '|' and '}' are written as "%XX" (upper-case hexadecimal), and "." and ".."
// segments of the path (before any '?' or '#') are resolved; ICU_ENCODE_SPACES_ONLY writes
// only blanks as "%20" and resolves nothing; ICU_NO_META keeps the segments. The result and
// its terminator must fit *lpdwBufferLength bytes: otherwise FALSE, ERROR_INSUFFICIENT_BUFFER
// and the size needed (with the terminator) in *lpdwBufferLength. On success that length is
// the result's without the terminator.
#define ICU_NO_ENCODE 0x20000000u
#define ICU_NO_META 0x08000000u
#define ICU_ENCODE_SPACES_ONLY 0x04000000u
BOOL InternetCanonicalizeUrlA(LPCSTR lpszUrl, LPSTR lpszBuffer, LPDWORD lpdwBufferLength, DWORD dwFlags);
#define InternetCanonicalizeUrl InternetCanonicalizeUrlA

// The HTTP client. Handles are closed in any order with InternetCloseHandle; closing a session
// ends the requests made through it. A request is made when it is sent: the status and
// headers are there after HttpSendRequestA, the body is read as it arrives. The connection
// of one InternetConnectA serves its requests one after another. Credentials are sent only
// when the server asks for them with a Basic challenge, and never as part of a URL.
// The receive time-out bounds every wait for the server: no byte for that long fails the
// call (ERROR_INTERNET_TIMEOUT). Failures are ERROR_INTERNET_ codes in GetLastError.
typedef void* HINTERNET;

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_FLAG_EXISTING_CONNECT 0x20000000u
#define INTERNET_FLAG_RELOAD 0x80000000u
#define INTERNET_SERVICE_HTTP 3

#define INTERNET_OPTION_CONNECT_TIMEOUT 2
#define INTERNET_OPTION_CONTROL_SEND_TIMEOUT 5
#define INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT 6
#define INTERNET_OPTION_DATA_SEND_TIMEOUT 7
#define INTERNET_OPTION_DATA_RECEIVE_TIMEOUT 8

#define HTTP_QUERY_CONTENT_LENGTH 5
#define HTTP_QUERY_STATUS_CODE 19

#define ERROR_INTERNET_TIMEOUT (ERROR_INTERNET_BASE + 2)
#define ERROR_INTERNET_INTERNAL_ERROR (ERROR_INTERNET_BASE + 4)
#define ERROR_INTERNET_NAME_NOT_RESOLVED (ERROR_INTERNET_BASE + 7)
#define ERROR_INTERNET_BAD_OPTION_LENGTH (ERROR_INTERNET_BASE + 10)
#define ERROR_INTERNET_OPERATION_CANCELLED (ERROR_INTERNET_BASE + 17)
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE (ERROR_INTERNET_BASE + 18)
#define ERROR_INTERNET_CANNOT_CONNECT (ERROR_INTERNET_BASE + 29)
#define ERROR_INTERNET_CONNECTION_ABORTED (ERROR_INTERNET_BASE + 30)
#define ERROR_INTERNET_CONNECTION_RESET (ERROR_INTERNET_BASE + 31)
#define ERROR_HTTP_HEADER_NOT_FOUND (ERROR_INTERNET_BASE + 150)
#define ERROR_HTTP_INVALID_SERVER_RESPONSE (ERROR_INTERNET_BASE + 152)

// A session: the agent, the proxy from the system's settings (the environment), no proxy
// names. Null (with the status in GetLastError) when it cannot be opened.
HINTERNET InternetOpenA(LPCSTR lpszAgent, DWORD dwAccessType, LPCSTR lpszProxy, LPCSTR lpszProxyBypass, DWORD dwFlags);
// The five time-outs of a session, a DWORD of milliseconds each; other options fail.
BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
// An HTTP connection to the host; nothing goes over the network yet. Port 0 means 80.
HINTERNET InternetConnectA(HINTERNET hInternet, LPCSTR lpszServerName, INTERNET_PORT nServerPort, LPCSTR lpszUserName,
                           LPCSTR lpszPassword, DWORD dwService, DWORD dwFlags, DWORD_PTR dwContext);
// A request for the object (a leading '/' is added when it has none), "GET" when the verb
// is null; the object goes to the server as written.
HINTERNET HttpOpenRequestA(HINTERNET hConnect, LPCSTR lpszVerb, LPCSTR lpszObjectName, LPCSTR lpszVersion,
                           LPCSTR lpszReferrer, LPCSTR* lplpszAcceptTypes, DWORD dwFlags, DWORD_PTR dwContext);
// Makes the request and waits for the status and headers of the answer. Extra headers and a
// body are not offered. FALSE when the server cannot be reached or does not answer in time.
BOOL HttpSendRequestA(HINTERNET hRequest, LPCSTR lpszHeaders, DWORD dwHeadersLength, LPVOID lpOptional,
                      DWORD dwOptionalLength);
// The status code or the Content-Length header as text. ERROR_HTTP_HEADER_NOT_FOUND when the
// answer has no such header; ERROR_INSUFFICIENT_BUFFER and the size needed (with the
// terminator) when it does not fit. On success the length is the text's.
BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex);
// Waits until body bytes are there and gives their count; 0 at the end of the body.
BOOL InternetQueryDataAvailable(HINTERNET hFile, LPDWORD lpdwNumberOfBytesAvailable, DWORD dwFlags, DWORD_PTR dwContext);
// Reads at most that many body bytes, waiting for some; 0 read at the end of the body. A
// chunked body comes de-chunked; nothing past a Content-Length is given. FALSE on a reset or
// a time-out.
BOOL InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead, LPDWORD lpdwNumberOfBytesRead);
BOOL InternetCloseHandle(HINTERNET hInternet);
// The cookies a request to the address would carry ("name=value; name=value", those the web-browser control's pages
// left), or with a name only that cookie's "name=value". With no buffer the size needed (with the terminator);
// ERROR_INSUFFICIENT_BUFFER and that size when the buffer is too small; ERROR_NO_MORE_ITEMS when there is none.
BOOL InternetGetCookieA(LPCSTR lpszUrl, LPCSTR lpszCookieName, LPSTR lpszCookieData, LPDWORD lpdwSize);

#define InternetOpen InternetOpenA
#define InternetSetOption InternetSetOptionA
#define InternetConnect InternetConnectA
#define HttpOpenRequest HttpOpenRequestA
#define HttpSendRequest HttpSendRequestA
#define HttpQueryInfo HttpQueryInfoA
#define InternetGetCookie InternetGetCookieA
