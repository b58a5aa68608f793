/*
 * Keeps the error reporting, start-up count and entry checks that the socket calls rely on. A
 * failing call goes through WsaFail with a Winsock code or WsaFailFromErrno with a system one;
 * both set the last error and return SOCKET_ERROR, and one table serves both directions of
 * translation. WSAStartup raises a shared atomic count, WSACleanup lowers it, and WsaEnter refuses
 * work while it is 0. WsaEnter checks only the range of the socket's number, so a call that needs
 * a real socket adds WsaIsSocket.
 */
#include "platform/winsock/WinsockCommon.h"

#include "platform/testing/winsock.h"
#include "platform/winsock/WinsockFaultPlan.h"
#include "win32/base.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

struct ErrnoPair
{
    int error;
    int wsaError;
};

// Where several errno values share a code, the first is the one a code maps back to.
constexpr ErrnoPair kErrnoPairs[] = {
    {EINTR, WSAEINTR},
    {EACCES, WSAEACCES},
    {EPERM, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},
    {EAGAIN, WSAEWOULDBLOCK}, // also EWOULDBLOCK
    {EINPROGRESS, WSAEWOULDBLOCK},
    {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},
    {EBADF, WSAENOTSOCK},
    {EDESTADDRREQ, WSAEDESTADDRREQ},
    {EMSGSIZE, WSAEMSGSIZE},
    {EPROTOTYPE, WSAEPROTOTYPE},
    {ENOPROTOOPT, WSAENOPROTOOPT},
    {EPROTONOSUPPORT, WSAEPROTONOSUPPORT},
    {ESOCKTNOSUPPORT, WSAESOCKTNOSUPPORT},
    {EOPNOTSUPP, WSAEOPNOTSUPP},
    {EPFNOSUPPORT, WSAEPFNOSUPPORT},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH},
    {ENETRESET, WSAENETRESET},
    {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},
    // A send on a connection the peer has reset; the platform reports the reset.
    {EPIPE, WSAECONNRESET},
    {ENOBUFS, WSAENOBUFS},
    {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},
    {ENOTCONN, WSAENOTCONN},
    {ESHUTDOWN, WSAESHUTDOWN},
    {ETOOMANYREFS, WSAETOOMANYREFS},
    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED},
    {ELOOP, WSAELOOP},
    {ENAMETOOLONG, WSAENAMETOOLONG},
    {EHOSTDOWN, WSAEHOSTDOWN},
    {EHOSTUNREACH, WSAEHOSTUNREACH},
};

std::atomic<int> g_wsaStartups{0};

} // namespace

namespace plat {

int WsaErrorFromErrno(int error)
{
    for (const ErrnoPair& pair : kErrnoPairs) {
        if (pair.error == error)
            return pair.wsaError;
    }
    return WSAEINVAL;
}

int ErrnoFromWsaError(int wsaError)
{
    for (const ErrnoPair& pair : kErrnoPairs) {
        if (pair.wsaError == wsaError)
            return pair.error;
    }
    // Zero tells WsaFail that the code has no counterpart, so WSANOTINITIALISED leaves errno as it
    // was. WSAEACCES, by contrast, gives EACCES.
    return 0;
}

int WsaFail(int wsaError)
{
    int error = ErrnoFromWsaError(wsaError);
    if (error != 0)
        errno = error;
    SetLastError(static_cast<DWORD>(wsaError));
    return SOCKET_ERROR;
}

int WsaFailFromErrno(int error)
{
    SetLastError(static_cast<DWORD>(WsaErrorFromErrno(error)));
    // Set last, so the exact reason survives whatever SetLastError does to errno: EPIPE stays
    // EPIPE while the last error reads WSAECONNRESET.
    errno = error;
    return SOCKET_ERROR;
}

[[gnu::hot]] bool WsaStarted()
{
    if (g_wsaStartups.load(std::memory_order_acquire) > 0)
        return true;
    WsaFail(WSANOTINITIALISED);
    return false;
}

[[gnu::hot]] bool WsaEnter(SOCKET s, int* fd)
{
    if (!WsaStarted())
        return false;
    // INVALID_SOCKET is all ones and fails here. Without the range test, narrowing to int could
    // turn a large value into some open descriptor.
    if (s > static_cast<SOCKET>(INT_MAX)) {
        WsaFail(WSAENOTSOCK);
        return false;
    }
    *fd = static_cast<int>(s);
    return true;
}

bool WsaIsSocket(int fd)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
        WsaFail(WSAENOTSOCK);
        return false;
    }
    return true;
}

} // namespace plat

int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData)
{
    using plat::testing::WinsockCall;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::Startup, nullptr, 0))
        return fault->error;
    if (!lpWSAData)
        return WSAEFAULT;

    std::memset(lpWSAData, 0, sizeof(*lpWSAData));
    lpWSAData->wHighVersion = MAKEWORD(1, 1);
    lpWSAData->wVersion = MAKEWORD(1, 1);
    std::strcpy(lpWSAData->szDescription, "Talveri Winsock 1.1 over BSD sockets");
    std::strcpy(lpWSAData->szSystemStatus, "Running");
    lpWSAData->iMaxSockets = 32767;
    lpWSAData->iMaxUdpDg = 65467;

    // The major version is the low byte: MAKEWORD(1, 0) is refused, while MAKEWORD(2, 2) is
    // accepted and still told 1.1. The data is filled in beforehand, so a refused caller can read
    // the supported version.
    BYTE major = LOBYTE(wVersionRequested);
    BYTE minor = HIBYTE(wVersionRequested);
    if (major < 1 || (major == 1 && minor < 1))
        return WSAVERNOTSUPPORTED;
    g_wsaStartups.fetch_add(1, std::memory_order_acq_rel);
    return 0;
}

int WSACleanup()
{
    int count = g_wsaStartups.load(std::memory_order_acquire);
    // A failed exchange reloads count, so cleanups running at once each take one start and the
    // count cannot drop below 0, as it could with a plain subtraction.
    while (count > 0) {
        if (g_wsaStartups.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel))
            return 0;
    }
    return plat::WsaFail(WSANOTINITIALISED);
}

int WSAGetLastError()
{
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int iError)
{
    SetLastError(static_cast<DWORD>(iError));
}
