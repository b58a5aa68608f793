// The HTTP client over libcurl's multi interface, driven only inside the caller's calls: a
// request's transfer moves while HttpSendRequestA waits for the headers and while the body
// is asked for, so every wait is bounded by the session's receive time-out.

#include <wininet.h>

#include "platform/base/ThreadDetach.h"
#include "platform/wininet/CookieStore.h"
#include "platform/testing/wininet.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A body the caller has not read yet is held up to this much before the transfer is paused.
const size_t HELD_BODY_LIMIT = 1u << 20;
// Starting value of both the connect and the receive time-out of a session until
// InternetSetOptionA changes them.
const DWORD DEFAULT_TIMEOUT_MS = 60000;

// Tag that FindHandle compares before its static cast, so a handle of one kind cannot be used as
// another.
enum class Kind
{
    Session,
    Connection,
    Request,
};

struct InternetObject
{
    explicit InternetObject(Kind eKind) : m_eKind(eKind) {}
    virtual ~InternetObject() = default;
    Kind m_eKind;
};

// Connections and requests hold this by shared pointer, so it outlives its own handle. The flag
// and time-outs are atomic because a thread may close or reconfigure the session while another is
// inside Drive, which reads them without a lock.
struct Session : InternetObject
{
    Session() : InternetObject(Kind::Session) {}
    std::string m_kAgent;
    std::atomic<bool> m_bClosed{false};
    std::atomic<DWORD> m_dwConnectTimeout{DEFAULT_TIMEOUT_MS};
    std::atomic<DWORD> m_dwReceiveTimeout{DEFAULT_TIMEOUT_MS};
};

// One connection's cache of open sockets, shared by its requests, so that one TCP
// connection serves them one after another.
struct ConnectionCache
{
    ConnectionCache() : m_pkShare(curl_share_init())
    {
        // Without the connect data in the share, each request's own multi handle would keep its
        // sockets to itself and the next request would open a new one.
        if (m_pkShare)
            curl_share_setopt(m_pkShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    }
    ~ConnectionCache()
    {
        if (m_pkShare)
            curl_share_cleanup(m_pkShare);
    }
    CURLSH* m_pkShare;
};

// Opens no socket: it holds what HttpOpenRequestA copies into each request, which is why requests
// go on working after the connection's handle is closed.
struct Connection : InternetObject
{
    Connection() : InternetObject(Kind::Connection) {}
    std::shared_ptr<Session> m_spSession;
    std::shared_ptr<ConnectionCache> m_spCache = std::make_shared<ConnectionCache>();
    std::string m_kHost;
    unsigned m_uiPort = INTERNET_DEFAULT_HTTP_PORT;
    std::string m_kUser;
    std::string m_kPassword;
};

struct Request : InternetObject
{
    Request() : InternetObject(Kind::Request) {}
    // The easy handle leaves the multi handle before either is freed. This body runs before the
    // members are destroyed, so m_spCache still keeps the share alive while the easy handle that
    // refers to it is cleaned up.
    ~Request() override
    {
        if (m_pkMulti && m_pkEasy)
            curl_multi_remove_handle(m_pkMulti, m_pkEasy);
        if (m_pkEasy)
            curl_easy_cleanup(m_pkEasy);
        if (m_pkMulti)
            curl_multi_cleanup(m_pkMulti);
    }

    // Held for the whole of a send, query or read, waiting included, so calls on one request run
    // one after another and the curl callbacks, which run inside them, need no lock for the fields
    // below.
    std::mutex m_kLock;
    std::shared_ptr<Session> m_spSession;
    std::shared_ptr<ConnectionCache> m_spCache; // outlives the easy handle that uses it
    std::string m_kUrl;
    std::string m_kObject;
    std::string m_kVerb;
    std::string m_kUser;
    std::string m_kPassword;
    CURL* m_pkEasy = nullptr;
    CURLM* m_pkMulti = nullptr;
    // Set once and not cleared: a request is sent a single time, and the query and read functions
    // refuse it until then.
    bool m_bSent = false;

    // The answer as it comes: the current header block (a new status line starts a new one).
    long m_lStatus = 0;
    // Name and value pairs in order of arrival, with repeated names kept.
    std::vector<std::pair<std::string, std::string>> m_kHeaders;
    bool m_bHeadersDone = false;
    bool m_bChallenged = false;       // this answer asks for Basic credentials
    bool m_bCredentialsSent = false;  // some request of this transfer carried them
    std::string m_kBody;              // received and not yet read
    size_t m_stBodyRead = 0;          // read offset into m_kBody
    // Set by OnBody when the reader falls behind, cleared by Drive when it resumes the transfer.
    bool m_bPaused = false;
    bool m_bDone = false;
    // Has meaning only once m_bDone is true.
    CURLcode m_eResult = CURLE_OK;
    // Drive measures the server's silence from here, with a steady clock so that changes to the
    // system time do not matter.
    Clock::time_point m_kLastByte;

    // Bytes the caller can still take. m_stBodyRead must not pass m_kBody.size(), or this unsigned
    // difference wraps.
    size_t Held() const { return m_kBody.size() - m_stBodyRead; }
    // The answer that curl answers itself with credentials is not the caller's.
    bool WillRetry() const { return m_lStatus == 401 && m_bChallenged && !m_kUser.empty() && !m_bCredentialsSent; }
};

// Settings and the request log behind the plat::testing functions. A zero cap or failure code
// means that it is off.
struct Steering
{
    std::mutex m_kLock;
    DWORD m_dwCap = 0;
    DWORD m_dwOpenFailure = 0;
    DWORD m_dwConnectFailure = 0;
    std::vector<plat::testing::InternetRequestRecord> m_kRecords;
};

Steering& Steer()
{
    static Steering s_kSteering;
    return s_kSteering;
}

// Owns one reference to each open object. Handle values are made-up numbers, 0x10, 0x20, 0x30 and
// so on, so the first is not null and a closed one is not handed out again for a later object.
struct HandleTable
{
    std::mutex m_kLock;
    std::map<HINTERNET, std::shared_ptr<InternetObject>> m_kObjects;
    uintptr_t m_uiNext = 0x10;
};

HandleTable& Handles()
{
    static HandleTable s_kTable;
    return s_kTable;
}

HINTERNET AddHandle(std::shared_ptr<InternetObject> spObject)
{
    HandleTable& kTable = Handles();
    std::lock_guard<std::mutex> kGuard(kTable.m_kLock);
    HINTERNET hHandle = reinterpret_cast<HINTERNET>(kTable.m_uiNext);
    kTable.m_uiNext += 0x10;
    kTable.m_kObjects[hHandle] = std::move(spObject);
    return hHandle;
}

// Returns a counted reference, so the object survives even if another thread closes the handle
// during the call. On failure the last error tells an unknown handle from one of the wrong kind.
template <typename T> std::shared_ptr<T> FindHandle(HINTERNET hHandle, Kind eKind)
{
    HandleTable& kTable = Handles();
    std::lock_guard<std::mutex> kGuard(kTable.m_kLock);
    auto kFound = kTable.m_kObjects.find(hHandle);
    if (kFound == kTable.m_kObjects.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (kFound->second->m_eKind != eKind) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(kFound->second);
}

BOOL Fail(DWORD dwError)
{
    SetLastError(dwError);
    return FALSE;
}

// Runs from InternetOpenA. Every other object needs a session handle first, so libcurl is
// initialised before the first share or transfer is created.
void GlobalInit()
{
    static std::once_flag s_kOnce;
    // libcurl works through OpenSSL, which keeps state of each thread that starts it or makes a
    // request: a thread gives it back when it ends.
    std::call_once(s_kOnce, [] {
        plat::AddThreadDetachHandler(&OPENSSL_thread_stop);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

// A time-out of 0 means no limit, so a cap replaces it as well: with a cap of 500, 60000 and 0
// both become 500 while 200 stays. It takes the Steering lock, which is not recursive, so callers
// must not hold it.
DWORD Capped(DWORD dwTimeout)
{
    std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
    const DWORD dwCap = Steer().m_dwCap;
    return dwCap && (dwTimeout == 0 || dwTimeout > dwCap) ? dwCap : dwTimeout;
}

std::string Trim(std::string kText)
{
    while (!kText.empty() && (kText.back() == '\r' || kText.back() == '\n' || kText.back() == ' '))
        kText.pop_back();
    size_t stStart = 0;
    while (stStart < kText.size() && kText[stStart] == ' ')
        ++stStart;
    return kText.substr(stStart);
}

// libcurl calls this once for each complete header line. Returning anything but the full byte
// count would abort the transfer.
size_t OnHeader(char* pcData, size_t stSize, size_t stCount, void* pvRequest)
{
    Request& kRequest = *static_cast<Request*>(pvRequest);
    const std::string kLine(pcData, stSize * stCount);
    kRequest.m_kLastByte = Clock::now();
    // One transfer can bring several header blocks, such as "100 Continue" before the final
    // answer. Starting afresh leaves only the last block's status, headers and body for the
    // caller.
    if (kLine.compare(0, 5, "HTTP/") == 0) {
        kRequest.m_kHeaders.clear();
        kRequest.m_bHeadersDone = false;
        kRequest.m_bChallenged = false;
        kRequest.m_kBody.clear();
        kRequest.m_stBodyRead = 0;
        const size_t stBlank = kLine.find(' ');
        // In "HTTP/1.1 404 Not Found" the blank is at 8 and reading from 9 gives 404. With no
        // blank the status is 0, which HttpSendRequestA reports as an invalid response.
        kRequest.m_lStatus = stBlank == std::string::npos ? 0 : std::atol(kLine.c_str() + stBlank + 1);
    } else if (kLine == "\r\n" || kLine == "\n") {
        // The blank line that ends the block lets HttpSendRequestA return while the body is still
        // to come.
        kRequest.m_bHeadersDone = true;
    } else {
        const size_t stColon = kLine.find(':');
        if (stColon != std::string::npos) {
            const std::string kName = Trim(kLine.substr(0, stColon));
            const std::string kValue = Trim(kLine.substr(stColon + 1));
            if (strcasecmp(kName.c_str(), "WWW-Authenticate") == 0 && strncasecmp(kValue.c_str(), "Basic", 5) == 0)
                kRequest.m_bChallenged = true;
            kRequest.m_kHeaders.emplace_back(kName, kValue);
        }
    }
    return stSize * stCount;
}

size_t OnBody(char* pcData, size_t stSize, size_t stCount, void* pvRequest)
{
    Request& kRequest = *static_cast<Request*>(pvRequest);
    const size_t stBytes = stSize * stCount;
    kRequest.m_kLastByte = Clock::now();
    if (kRequest.WillRetry())
        return stBytes; // the challenge's own body
    // Tested before appending, so the held body can pass the limit by up to one delivery. libcurl
    // keeps the refused bytes and delivers them again after the resume, so they must not be stored
    // here.
    if (kRequest.Held() >= HELD_BODY_LIMIT) {
        kRequest.m_bPaused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    // Storage is reclaimed only when everything has been read, which avoids shifting the unread
    // bytes on each read.
    if (kRequest.m_stBodyRead > 0 && kRequest.m_stBodyRead == kRequest.m_kBody.size()) {
        kRequest.m_kBody.clear();
        kRequest.m_stBodyRead = 0;
    }
    kRequest.m_kBody.append(pcData, stBytes);
    return stBytes;
}

// Watches what goes out, for the request log: each request's first line and whether it
// carried credentials.
int OnDebug(CURL*, curl_infotype eType, char* pcData, size_t stSize, void* pvRequest)
{
    // Verbose mode also reports informational text and incoming data; just the outgoing request
    // header is of interest.
    if (eType != CURLINFO_HEADER_OUT)
        return 0;
    Request& kRequest = *static_cast<Request*>(pvRequest);
    const std::string kHeaders(pcData, stSize);
    plat::testing::InternetRequestRecord kRecord;
    kRecord.object = kRequest.m_kObject;
    // The leading newline ties the match to the start of a line, so the name inside another header
    // such as "Proxy-Authorization:" does not count.
    kRecord.credentials = kHeaders.find("\nAuthorization:") != std::string::npos;
    // Makes WillRetry false from now on, so a second 401 is handed to the caller and not treated
    // as one more challenge.
    if (kRecord.credentials)
        kRequest.m_bCredentialsSent = true;
    std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
    Steer().m_kRecords.push_back(kRecord);
    return 0;
}

// Moves the transfer until bfnReady holds, the transfer ends or the server stays silent for
// the receive time-out. False, with the last error, on a failure.
template <typename Ready> bool Drive(Request& kRequest, Ready bfnReady)
{
    // Read once for each call: a time-out changed during a wait applies from the next one.
    const DWORD dwTimeout = Capped(kRequest.m_spSession->m_dwReceiveTimeout.load());
    for (;;) {
        if (kRequest.m_spSession->m_bClosed) {
            SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
            return false;
        }
        if (kRequest.m_bPaused && kRequest.Held() < HELD_BODY_LIMIT) {
            // Cleared before the resume, because curl_easy_pause may deliver the kept bytes
            // through OnBody at once and OnBody may pause again. The clock restarts too, so the
            // time the caller spent not reading is not counted as server silence.
            kRequest.m_bPaused = false;
            kRequest.m_kLastByte = Clock::now();
            curl_easy_pause(kRequest.m_pkEasy, CURLPAUSE_CONT);
        }
        int iRunning = 0;
        // Once the transfer has ended, later calls skip curl and work from the stored result and
        // the bytes still held.
        if (!kRequest.m_bDone) {
            curl_multi_perform(kRequest.m_pkMulti, &iRunning);
            int iQueued = 0;
            while (CURLMsg* pkMessage = curl_multi_info_read(kRequest.m_pkMulti, &iQueued)) {
                if (pkMessage->msg == CURLMSG_DONE) {
                    kRequest.m_bDone = true;
                    kRequest.m_eResult = pkMessage->data.result;
                }
            }
        }
        // Asked before the result is examined, so bytes that arrived ahead of a failure are still
        // handed out; the error appears only when nothing is left.
        if (bfnReady())
            return true;
        if (kRequest.m_bDone) {
            switch (kRequest.m_eResult) {
            case CURLE_OK:
            case CURLE_PARTIAL_FILE: // the server ended the body early: its end
                // True here does not mean bfnReady holds. Callers look again: the read functions
                // take zero held bytes as the end of the body.
                return true;
            case CURLE_COULDNT_RESOLVE_HOST:
                SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
                return false;
            case CURLE_COULDNT_CONNECT:
                SetLastError(ERROR_INTERNET_CANNOT_CONNECT);
                return false;
            case CURLE_OPERATION_TIMEDOUT:
                SetLastError(ERROR_INTERNET_TIMEOUT);
                return false;
            case CURLE_GOT_NOTHING:
            case CURLE_WEIRD_SERVER_REPLY:
                SetLastError(ERROR_HTTP_INVALID_SERVER_RESPONSE);
                return false;
            default:
                SetLastError(ERROR_INTERNET_CONNECTION_RESET);
                return false;
            }
        }
        // A time-out of 0 waits without limit. A paused transfer is exempt because the silence is
        // then on this side. Each header line or body piece restarts the count, so a slow but
        // steady answer can take longer than the time-out in total.
        if (!kRequest.m_bPaused && dwTimeout &&
            Clock::now() - kRequest.m_kLastByte > std::chrono::milliseconds(dwTimeout)) {
            SetLastError(ERROR_INTERNET_TIMEOUT);
            return false;
        }
        // Wakes on socket activity or after 20 ms, which bounds how late a closed session or an
        // expired time-out is noticed.
        curl_multi_poll(kRequest.m_pkMulti, nullptr, 0, 20, nullptr);
    }
}

// Sets the request's easy handle up for one transfer and hands it to the multi handle.
bool StartTransfer(Request& kRequest, bool bWithCredentials)
{
    // On the second attempt the multi handle is kept and only the easy handle is replaced; it has
    // to be taken out of the multi handle before it is freed.
    if (kRequest.m_pkEasy) {
        curl_multi_remove_handle(kRequest.m_pkMulti, kRequest.m_pkEasy);
        curl_easy_cleanup(kRequest.m_pkEasy);
    }
    kRequest.m_pkEasy = curl_easy_init();
    if (!kRequest.m_pkEasy)
        return false;
    // Nothing of the 401 may remain: with the old status and m_bHeadersDone left set, Drive would
    // find its condition met as soon as the credentials went out and would return the old answer.
    kRequest.m_lStatus = 0;
    kRequest.m_kHeaders.clear();
    kRequest.m_bHeadersDone = false;
    kRequest.m_bChallenged = false;
    kRequest.m_kBody.clear();
    kRequest.m_stBodyRead = 0;
    kRequest.m_bDone = false;
    kRequest.m_eResult = CURLE_OK;
    CURL* pkEasy = kRequest.m_pkEasy;
    curl_easy_setopt(pkEasy, CURLOPT_URL, kRequest.m_kUrl.c_str());
    // Stops libcurl from folding "/../" and "/./", so the object goes out as the caller wrote it.
    curl_easy_setopt(pkEasy, CURLOPT_PATH_AS_IS, 1L);
    // Null leaves libcurl's own GET in place; other verbs replace only the word in the request
    // line.
    curl_easy_setopt(pkEasy, CURLOPT_CUSTOMREQUEST, kRequest.m_kVerb == "GET" ? nullptr : kRequest.m_kVerb.c_str());
    curl_easy_setopt(pkEasy, CURLOPT_USERAGENT, kRequest.m_spSession->m_kAgent.c_str());
    curl_easy_setopt(pkEasy, CURLOPT_PROTOCOLS_STR, "http");
    // Keeps libcurl from using signals for time-outs, which act on the whole process and do not
    // suit a program with several threads.
    curl_easy_setopt(pkEasy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pkEasy, CURLOPT_SHARE, kRequest.m_spCache->m_pkShare);
    curl_easy_setopt(pkEasy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(Capped(kRequest.m_spSession->m_dwConnectTimeout.load())));
    curl_easy_setopt(pkEasy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(pkEasy, CURLOPT_HEADERDATA, &kRequest);
    curl_easy_setopt(pkEasy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(pkEasy, CURLOPT_WRITEDATA, &kRequest);
    curl_easy_setopt(pkEasy, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(pkEasy, CURLOPT_DEBUGDATA, &kRequest);
    // libcurl calls the debug function only in verbose mode, and both the request log and
    // m_bCredentialsSent depend on it.
    curl_easy_setopt(pkEasy, CURLOPT_VERBOSE, 1L);
    // Basic is the only scheme allowed, in step with the challenge OnHeader looks for.
    if (bWithCredentials) {
        curl_easy_setopt(pkEasy, CURLOPT_USERNAME, kRequest.m_kUser.c_str());
        curl_easy_setopt(pkEasy, CURLOPT_PASSWORD, kRequest.m_kPassword.c_str());
        curl_easy_setopt(pkEasy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    }
    // The silence count starts now, so connecting and waiting for the first byte also fall under
    // the receive time-out.
    kRequest.m_kLastByte = Clock::now();
    return curl_multi_add_handle(kRequest.m_pkMulti, pkEasy) == CURLM_OK;
}

// An unsent request gets the same error as a handle of the wrong kind, because it has no multi
// handle for Drive to work with.
std::shared_ptr<Request> SentRequest(HINTERNET hRequest)
{
    std::shared_ptr<Request> spRequest = FindHandle<Request>(hRequest, Kind::Request);
    if (spRequest && !spRequest->m_bSent) {
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
        return nullptr;
    }
    return spRequest;
}

} // namespace

// Only direct or preconfigured access without a proxy name is accepted. A failure set through
// FailInternetOpen comes before the argument checks.
HINTERNET InternetOpenA(LPCSTR lpszAgent, DWORD dwAccessType, LPCSTR lpszProxy, LPCSTR, DWORD)
{
    {
        std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
        if (Steer().m_dwOpenFailure) {
            SetLastError(Steer().m_dwOpenFailure);
            // Cleared on use: one setting fails one call, and the next goes through.
            Steer().m_dwOpenFailure = 0;
            return nullptr;
        }
    }
    if ((dwAccessType != INTERNET_OPEN_TYPE_PRECONFIG && dwAccessType != INTERNET_OPEN_TYPE_DIRECT) || lpszProxy) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GlobalInit();
    auto spSession = std::make_shared<Session>();
    spSession->m_kAgent = lpszAgent ? lpszAgent : "";
    HINTERNET hSession = AddHandle(spSession);
    SetLastError(ERROR_SUCCESS);
    return hSession;
}

// Works on session handles only. A new value reaches requests that already exist, since they read
// it from the session at their next transfer or wait.
BOOL InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength)
{
    std::shared_ptr<Session> spSession = FindHandle<Session>(hInternet, Kind::Session);
    if (!spSession)
        return FALSE;
    // The length must be exactly that of a DWORD; the value is then copied out bytewise, so the
    // buffer needs no particular alignment.
    if (!lpBuffer || dwBufferLength != sizeof(DWORD))
        return Fail(ERROR_INTERNET_BAD_OPTION_LENGTH);
    DWORD dwValue = 0;
    std::memcpy(&dwValue, lpBuffer, sizeof(dwValue));
    switch (dwOption) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
        spSession->m_dwConnectTimeout = dwValue;
        return TRUE;
    case INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT:
    // Both receive options write the same field, so the one set last decides.
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
        spSession->m_dwReceiveTimeout = dwValue;
        return TRUE;
    case INTERNET_OPTION_CONTROL_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT:
        return TRUE; // a request here is sent at once; only waiting for the server is bounded
    default:
        return Fail(ERROR_INVALID_PARAMETER);
    }
}

// No network traffic happens here: an unknown or unreachable host shows up only in
// HttpSendRequestA. The handle is checked before the failure set for tests, so a bad handle does
// not use that failure up.
HINTERNET InternetConnectA(HINTERNET hInternet, LPCSTR lpszServerName, INTERNET_PORT nServerPort, LPCSTR lpszUserName,
                           LPCSTR lpszPassword, DWORD dwService, DWORD, DWORD_PTR)
{
    std::shared_ptr<Session> spSession = FindHandle<Session>(hInternet, Kind::Session);
    if (!spSession)
        return nullptr;
    {
        std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
        if (Steer().m_dwConnectFailure) {
            SetLastError(Steer().m_dwConnectFailure);
            Steer().m_dwConnectFailure = 0;
            return nullptr;
        }
    }
    if (!lpszServerName || !*lpszServerName || dwService != INTERNET_SERVICE_HTTP) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto spConnection = std::make_shared<Connection>();
    spConnection->m_spSession = spSession;
    spConnection->m_kHost = lpszServerName;
    // Port 0 selects the default HTTP port.
    spConnection->m_uiPort = nServerPort ? nServerPort : INTERNET_DEFAULT_HTTP_PORT;
    spConnection->m_kUser = lpszUserName ? lpszUserName : "";
    spConnection->m_kPassword = lpszPassword ? lpszPassword : "";
    HINTERNET hConnection = AddHandle(spConnection);
    SetLastError(ERROR_SUCCESS);
    return hConnection;
}

HINTERNET HttpOpenRequestA(HINTERNET hConnect, LPCSTR lpszVerb, LPCSTR lpszObjectName, LPCSTR, LPCSTR, LPCSTR*, DWORD,
                           DWORD_PTR)
{
    std::shared_ptr<Connection> spConnection = FindHandle<Connection>(hConnect, Kind::Connection);
    if (!spConnection)
        return nullptr;
    // The session object is still there after its handle is closed, so the flag has to be checked
    // and not just the pointer.
    if (spConnection->m_spSession->m_bClosed) {
        SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
        return nullptr;
    }
    auto spRequest = std::make_shared<Request>();
    spRequest->m_spSession = spConnection->m_spSession;
    spRequest->m_spCache = spConnection->m_spCache;
    spRequest->m_kVerb = lpszVerb && *lpszVerb ? lpszVerb : "GET";
    spRequest->m_kObject = lpszObjectName ? lpszObjectName : "/";
    // "index.html" becomes "/index.html" and an empty name "/". The slash has to be there before
    // the URL is assembled, as it separates the port from the object.
    if (spRequest->m_kObject.empty() || spRequest->m_kObject[0] != '/')
        spRequest->m_kObject.insert(0, "/");
    spRequest->m_kUser = spConnection->m_kUser;
    spRequest->m_kPassword = spConnection->m_kPassword;
    // Bytes a URL cannot carry as they are would change the object: they are refused.
    for (unsigned char c : spRequest->m_kObject)
        if (c <= 0x20 || c >= 0x7F) {
            SetLastError(ERROR_INTERNET_INVALID_URL);
            return nullptr;
        }
    spRequest->m_kUrl = "http://" + spConnection->m_kHost + ":" + std::to_string(spConnection->m_uiPort) +
                        spRequest->m_kObject;
    HINTERNET hRequest = AddHandle(spRequest);
    SetLastError(ERROR_SUCCESS);
    return hRequest;
}

// Returns once the final answer's headers are in; the body follows through the read functions.
// Extra headers or a request body are refused with an error and not dropped silently.
BOOL HttpSendRequestA(HINTERNET hRequest, LPCSTR lpszHeaders, DWORD dwHeadersLength, LPVOID lpOptional,
                      DWORD dwOptionalLength)
{
    std::shared_ptr<Request> spRequest = FindHandle<Request>(hRequest, Kind::Request);
    if (!spRequest)
        return FALSE;
    if ((lpszHeaders && dwHeadersLength) || (lpOptional && dwOptionalLength))
        return Fail(ERROR_INVALID_PARAMETER);
    Request& kRequest = *spRequest;
    std::lock_guard<std::mutex> kGuard(kRequest.m_kLock);
    if (kRequest.m_bSent)
        return Fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    kRequest.m_pkMulti = curl_multi_init();
    if (!kRequest.m_pkMulti)
        return Fail(ERROR_INTERNET_INTERNAL_ERROR);
    // Set before the transfer starts, so an attempt that fails cannot be repeated on this handle;
    // a new request is needed.
    kRequest.m_bSent = true;
    // First without credentials; again with them only when the answer is a Basic challenge.
    for (int iAttempt = 0; iAttempt < 2; ++iAttempt) {
        if (!StartTransfer(kRequest, iAttempt > 0))
            return Fail(ERROR_INTERNET_INTERNAL_ERROR);
        // For a challenge that will be answered the condition stays false, so Drive runs to the
        // end of the 401, whose body OnBody discards, and returns true because the transfer is
        // done. WillRetry is then still true and the loop goes round with credentials.
        if (!Drive(kRequest, [&] { return kRequest.m_bHeadersDone && !kRequest.WillRetry(); }))
            return FALSE;
        if (!kRequest.WillRetry())
            break;
    }
    // A transfer can end without an error before a full header block has arrived, and Drive
    // reports that as true.
    if (!kRequest.m_bHeadersDone || kRequest.m_lStatus == 0)
        return Fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// Answers from the headers already received, without moving the transfer. Values are returned as
// text: status 200 needs a 4-byte buffer and reports a length of 3.
BOOL HttpQueryInfoA(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer, LPDWORD lpdwBufferLength, LPDWORD)
{
    std::shared_ptr<Request> spRequest = SentRequest(hRequest);
    if (!spRequest)
        return FALSE;
    if (!lpdwBufferLength)
        return Fail(ERROR_INVALID_PARAMETER);
    std::lock_guard<std::mutex> kGuard(spRequest->m_kLock);
    std::string kValue;
    bool bFound = false;
    if (dwInfoLevel == HTTP_QUERY_STATUS_CODE) {
        kValue = std::to_string(spRequest->m_lStatus);
        bFound = true;
    } else if (dwInfoLevel == HTTP_QUERY_CONTENT_LENGTH) {
        // The loop does not stop at a match, so the last of several such headers is used.
        for (const auto& kHeader : spRequest->m_kHeaders)
            if (strcasecmp(kHeader.first.c_str(), "Content-Length") == 0) {
                kValue = kHeader.second;
                bFound = true;
            }
    } else
        return Fail(ERROR_INVALID_PARAMETER);
    if (!bFound)
        return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    // A null buffer counts as too short: the call fails, but the size needed, terminator included,
    // is reported.
    if (!lpBuffer || *lpdwBufferLength < kValue.size() + 1) {
        *lpdwBufferLength = static_cast<DWORD>(kValue.size() + 1);
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(lpBuffer, kValue.c_str(), kValue.size() + 1);
    *lpdwBufferLength = static_cast<DWORD>(kValue.size());
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// Waits until at least one byte is held or the body ends. Success with 0 therefore means the end
// and not "nothing yet".
BOOL InternetQueryDataAvailable(HINTERNET hFile, LPDWORD lpdwNumberOfBytesAvailable, DWORD, DWORD_PTR)
{
    std::shared_ptr<Request> spRequest = SentRequest(hFile);
    if (!spRequest)
        return FALSE;
    if (!lpdwNumberOfBytesAvailable)
        return Fail(ERROR_INVALID_PARAMETER);
    Request& kRequest = *spRequest;
    std::lock_guard<std::mutex> kGuard(kRequest.m_kLock);
    *lpdwNumberOfBytesAvailable = 0;
    if (!Drive(kRequest, [&] { return kRequest.Held() > 0; }))
        return FALSE;
    *lpdwNumberOfBytesAvailable = static_cast<DWORD>(std::min<size_t>(kRequest.Held(), HELD_BODY_LIMIT));
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// Hands over what is held and does not wait to fill the buffer: with 5000 bytes held and 4096
// asked for, it gives 4096 and then 904. Success with 0 bytes for a non-zero request marks the end
// of the body.
BOOL InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead, LPDWORD lpdwNumberOfBytesRead)
{
    std::shared_ptr<Request> spRequest = SentRequest(hFile);
    if (!spRequest)
        return FALSE;
    if (!lpdwNumberOfBytesRead || (!lpBuffer && dwNumberOfBytesToRead))
        return Fail(ERROR_INVALID_PARAMETER);
    Request& kRequest = *spRequest;
    std::lock_guard<std::mutex> kGuard(kRequest.m_kLock);
    *lpdwNumberOfBytesRead = 0;
    // Returns before Drive, so a zero-length read neither waits nor reports a transfer error.
    if (dwNumberOfBytesToRead == 0)
        return TRUE;
    if (!Drive(kRequest, [&] { return kRequest.Held() > 0; }))
        return FALSE;
    const size_t stTaken = std::min<size_t>(kRequest.Held(), dwNumberOfBytesToRead);
    if (stTaken)
        std::memcpy(lpBuffer, kRequest.m_kBody.data() + kRequest.m_stBodyRead, stTaken);
    // Moving the offset is enough; OnBody empties the string when the next bytes arrive after all
    // has been read.
    kRequest.m_stBodyRead += stTaken;
    *lpdwNumberOfBytesRead = static_cast<DWORD>(stTaken);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// Removes just this handle. Handles made from it stay in the table and need closing themselves.
BOOL InternetCloseHandle(HINTERNET hInternet)
{
    // Declared outside the block so that the last reference, and with it the curl clean-up, goes
    // after the table's lock is released.
    std::shared_ptr<InternetObject> spObject;
    {
        HandleTable& kTable = Handles();
        std::lock_guard<std::mutex> kGuard(kTable.m_kLock);
        auto kFound = kTable.m_kObjects.find(hInternet);
        if (kFound == kTable.m_kObjects.end())
            return Fail(ERROR_INVALID_HANDLE);
        spObject = kFound->second;
        kTable.m_kObjects.erase(kFound);
    }
    // Running and later waits on the session's requests now end with
    // ERROR_INTERNET_OPERATION_CANCELLED.
    if (spObject->m_eKind == Kind::Session)
        static_cast<Session&>(*spObject).m_bClosed = true;
    if (spObject->m_eKind == Kind::Request) {
        // Wait for a call that is moving the transfer on another thread before it goes.
        Request& kRequest = static_cast<Request&>(*spObject);
        // The guard ends with this block, before spObject goes, so the mutex is not destroyed
        // while held.
        std::lock_guard<std::mutex> kGuard(kRequest.m_kLock);
    }
    return TRUE;
}

namespace plat::testing {

// Shortens both connect and receive time-outs from the next transfer or wait on; 0 lifts the cap.
void CapInternetTimeouts(DWORD milliseconds)
{
    std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
    Steer().m_dwCap = milliseconds;
}

// Fails the next InternetOpenA with this error; 0 withdraws a failure that has not been used yet.
void FailInternetOpen(DWORD status)
{
    std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
    Steer().m_dwOpenFailure = status;
}

void FailInternetConnect(DWORD status)
{
    std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
    Steer().m_dwConnectFailure = status;
}

// Returns a copy, so the log can grow meanwhile. A request that was challenged and sent again has
// an entry for each attempt.
std::vector<InternetRequestRecord> RecordedInternetRequests()
{
    std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
    return Steer().m_kRecords;
}

// Counts table entries, so an object kept alive only by others is not included.
int OpenInternetHandles()
{
    std::lock_guard<std::mutex> kGuard(Handles().m_kLock);
    return static_cast<int>(Handles().m_kObjects.size());
}

// Leaves open handles and their numbering alone. The cookie store's lock is taken while the
// Steering lock is held; the cookie functions do not take the Steering lock, so the two cannot
// block each other.
void ResetInternet()
{
    std::lock_guard<std::mutex> kGuard(Steer().m_kLock);
    Steer().m_dwCap = 0;
    Steer().m_dwOpenFailure = 0;
    Steer().m_dwConnectFailure = 0;
    Steer().m_kRecords.clear();
    plat::internet::ForgetCookies();
}

} // namespace plat::testing
