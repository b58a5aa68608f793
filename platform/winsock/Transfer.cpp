// Sending and receiving.

#include "platform/winsock/WinsockApi.h"

#include "platform/winsock/SocketStates.h"
#include "platform/winsock/WinsockCommon.h"
#include "platform/winsock/WinsockFaultPlan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>

namespace {

using plat::WsaFail;
using plat::WsaFailFromErrno;
using plat::testing::WinsockCall;
using plat::testing::WinsockFaultKind;

// Caller flags outside these two sets are refused; MSG_NOSIGNAL is added by the layer after that
// check. MSG_PEEK is 2 and the send set is 1 | 4 = 5, so 2 & ~5 leaves 2 and a peeking send fails
// with WSAEOPNOTSUPP.
constexpr int kSendFlags = MSG_OOB | MSG_DONTROUTE;
constexpr int kReceiveFlags = MSG_OOB | MSG_PEEK;

// The checks every transfer makes before the system sees it.
[[gnu::hot]] bool CheckTransfer(int fd, const void* buf, int len, int flags, int allowedFlags)
{
    if (len < 0) {
        WsaFail(WSAEINVAL);
        return false;
    }
    // A null buffer is accepted with a length of 0, so an empty datagram can be sent that way.
    if (!buf && len > 0) {
        WsaFail(WSAEFAULT);
        return false;
    }
    if (flags & ~allowedFlags) {
        WsaFail(WSAEOPNOTSUPP);
        return false;
    }
    // A socket whose connect failed, or never ends, has no connection to use (the system
    // would call it reset, or its stream ended).
    plat::ConnectState state = plat::SocketStates::Instance().Get(fd);
    // Pending is let through, so a transfer during an unfinished connect gets the system's own
    // answer.
    if (state == plat::ConnectState::Failed || state == plat::ConnectState::Stalled) {
        WsaFail(WSAENOTCONN);
        return false;
    }
    return true;
}

// Expects a len that has passed CheckTransfer, since -1 cast to size_t would announce a huge
// buffer. With a null from, fromlen is not read.
int ReceiveMessage(int fd, char* buf, int len, int flags, struct sockaddr* from, int* fromlen)
{
    if (from && (!fromlen || *fromlen < static_cast<int>(sizeof(sockaddr_in))))
        return WsaFail(WSAEFAULT);
    // The system writes what msg_namelen then counts; only that much is read back.
    sockaddr_storage peer;
    iovec part{buf, static_cast<size_t>(len)};
    msghdr message{};
    message.msg_name = from ? &peer : nullptr;
    message.msg_namelen = from ? sizeof(peer) : 0;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    // recvmsg reports a cut datagram in msg_flags, where a plain recv would return the shortened
    // count with no hint. A 100-byte datagram in a 64-byte buffer returns 64 here with MSG_TRUNC
    // set.
    ssize_t received = ::recvmsg(fd, &message, flags);
    if (received < 0)
        return WsaFailFromErrno(errno);
    // Done before the truncation test, so the caller learns the sender even when the result is
    // WSAEMSGSIZE. A TCP socket supplies no name, so msg_namelen is 0 and from and *fromlen stay
    // as they were.
    if (from && message.msg_namelen > 0) {
        std::memcpy(from, &peer, std::min(static_cast<size_t>(*fromlen), static_cast<size_t>(message.msg_namelen)));
        *fromlen = static_cast<int>(message.msg_namelen);
    }
    // The platform keeps the first bytes of a datagram too long for the buffer, and says so.
    if (message.msg_flags & MSG_TRUNC)
        return WsaFail(WSAEMSGSIZE);
    return static_cast<int>(received);
}

int SendDatagram(int fd, const char* buf, int len, int flags, const sockaddr_in* to)
{
    ssize_t sent = ::sendto(fd, buf, static_cast<size_t>(len), flags | MSG_NOSIGNAL,
                            reinterpret_cast<const sockaddr*>(to), to ? sizeof(*to) : 0);
    if (sent < 0)
        return WsaFailFromErrno(errno);
    return static_cast<int>(sent);
}

} // namespace

[[gnu::hot]] int plat_ws_send(SOCKET s, const char* buf, int len, int flags)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    // The fault is kept in a variable, since Fail acts now but ShortSend must wait until the
    // checks have passed.
    auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::Send, s);
    if (fault && fault->kind == WinsockFaultKind::Fail)
        return WsaFail(fault->error);
    if (!CheckTransfer(fd, buf, len, flags, kSendFlags))
        return SOCKET_ERROR;
    if (fault && fault->kind == WinsockFaultKind::ShortSend) {
        // With len 1000 and bytes 300, at most 300 bytes go out and the caller has to send the
        // rest. A length of 0 ends the call without reaching the system.
        len = std::min(len, fault->bytes);
        if (len == 0)
            return 0;
    }
    ssize_t sent = ::send(fd, buf, static_cast<size_t>(len), flags | MSG_NOSIGNAL);
    if (sent < 0)
        return WsaFailFromErrno(errno);
    return static_cast<int>(sent);
}

[[gnu::hot]] int plat_ws_recv(SOCKET s, char* buf, int len, int flags)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::Recv, s))
        return fault->kind == WinsockFaultKind::EndOfStream ? 0 : WsaFail(fault->error);
    if (!CheckTransfer(fd, buf, len, flags, kReceiveFlags))
        return SOCKET_ERROR;
    // A stream has no datagram to cut short: the plain call, without a message header.
    if (plat::SocketStates::Instance().IsStream(fd)) {
        ssize_t received = ::recv(fd, buf, static_cast<size_t>(len), flags);
        if (received < 0)
            return WsaFailFromErrno(errno);
        return static_cast<int>(received);
    }
    return ReceiveMessage(fd, buf, len, flags, nullptr, nullptr);
}

int plat_ws_sendto(SOCKET s, const char* buf, int len, int flags, const struct sockaddr* to, int tolen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    plat::WinsockFaultPlan& plan = plat::WinsockFaultPlan::Instance();
    auto fault = plan.Take(WinsockCall::SendTo, s);
    if (fault && fault->kind == WinsockFaultKind::Fail)
        return WsaFail(fault->error);
    if (!CheckTransfer(fd, buf, len, flags, kSendFlags))
        return SOCKET_ERROR;
    sockaddr_in address{};
    if (to) {
        if (tolen < static_cast<int>(sizeof(address)))
            return WsaFail(WSAEFAULT);
        std::memcpy(&address, to, sizeof(address));
        if (address.sin_family != AF_INET)
            return WsaFail(WSAEAFNOSUPPORT);
    }
    auto planned = [&](WinsockFaultKind kind) { return fault && fault->kind == kind; };
    if (planned(WinsockFaultKind::HoldBackDatagram)) {
        // The bytes are copied because the caller may reuse buf once the call returns, and
        // returning len makes the datagram look sent.
        plan.Hold(s, {std::vector<char>(buf, buf + len), address, to != nullptr});
        return len;
    }
    int result = len;
    // A dropped datagram skips the system and still returns len, as loss on the network would look
    // to the sender. The duplicate goes out only if the first copy did, and its result is ignored.
    if (!planned(WinsockFaultKind::DropDatagram)) {
        result = SendDatagram(fd, buf, len, flags, to ? &address : nullptr);
        if (result >= 0 && planned(WinsockFaultKind::DuplicateDatagram))
            SendDatagram(fd, buf, len, flags, to ? &address : nullptr);
    }
    // Held datagrams leave after the current one, which swaps the order: A held, then B sent, goes
    // out as B, A. Their results do not change what this call returns.
    for (const plat::WinsockFaultPlan::HeldDatagram& held : plan.Release(s))
        SendDatagram(fd, held.bytes.data(), static_cast<int>(held.bytes.size()), flags,
                     held.addressed ? &held.to : nullptr);
    return result;
}

int plat_ws_recvfrom(SOCKET s, char* buf, int len, int flags, struct sockaddr* from, int* fromlen)
{
    int fd = -1;
    if (!plat::WsaEnter(s, &fd))
        return SOCKET_ERROR;
    if (auto fault = plat::WinsockFaultPlan::Instance().Take(WinsockCall::RecvFrom, s))
        return fault->kind == WinsockFaultKind::EndOfStream ? 0 : WsaFail(fault->error);
    if (!CheckTransfer(fd, buf, len, flags, kReceiveFlags))
        return SOCKET_ERROR;
    return ReceiveMessage(fd, buf, len, flags, from, fromlen);
}
