// The platform's socket sets, and select over poll. The calls a poll loop makes on every turn
// (select, send, recv and what they use) are marked hot, which keeps their code together.

#include "platform/winsock/WinsockApi.h"

#include "platform/winsock/SocketStates.h"
#include "platform/winsock/WinsockCommon.h"
#include "platform/winsock/WinsockFaultPlan.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <poll.h>
#include <vector>

namespace {

using plat::ConnectState;
using plat::WsaFail;
using plat::testing::WinsockCall;

enum SetIndex
{
    kReadSet = 0,
    kWriteSet = 1,
    kExceptSet = 2
};

// Only the entries a set can hold are ever read, whatever its count says.
u_int UsedEntries(const plat_ws_fd_set* set)
{
    return std::min<u_int>(set->fd_count, PLAT_WS_FD_SETSIZE);
}

// One entry of one of the sets.
struct SelectSlot
{
    int fd;
    SetIndex set;
    bool ready;
    // Out of the rest of the wait: poll has reported on it without making it ready (a failed
    // connect, an error that only an except set entry was asked about), so waiting on it
    // again would return at once without end.
    bool left;
};

int64_t MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

bool ReadyIn(SetIndex set, short revents)
{
    switch (set) {
    case kReadSet:
        return revents & (POLLIN | POLLHUP | POLLERR);
    case kWriteSet:
        return revents & (POLLOUT | POLLHUP | POLLERR);
    case kExceptSet:
        return revents & POLLPRI;
    }
    return false;
}

bool SlotReady(const SelectSlot& slot, short revents)
{
    return ReadyIn(slot.set, revents);
}

// What one call of select works on: its slots, the entries it polls and the slot of each.
// The usual few sockets fit on the stack; a call with more uses buffers kept per thread and
// reused, so that it allocates only when it asks about more sockets than any call on its
// thread before.
struct SelectWork
{
    static constexpr size_t kOnStack = 16;

    explicit SelectWork(size_t entries)
    {
        if (entries <= kOnStack) {
            slots = m_slots;
            polled = m_polled;
            slotOfPolled = m_slotOfPolled;
            return;
        }
        thread_local std::vector<SelectSlot> reusedSlots;
        thread_local std::vector<pollfd> reusedPolled;
        thread_local std::vector<size_t> reusedSlotOfPolled;
        reusedSlots.resize(entries);
        reusedPolled.resize(entries);
        reusedSlotOfPolled.resize(entries);
        slots = reusedSlots.data();
        polled = reusedPolled.data();
        slotOfPolled = reusedSlotOfPolled.data();
    }

    SelectSlot* slots;
    pollfd* polled;
    size_t* slotOfPolled;

private:
    SelectSlot m_slots[kOnStack];
    pollfd m_polled[kOnStack];
    size_t m_slotOfPolled[kOnStack];
};

// Marks the slots of sockets whose connect failed, or is held forever, out of the wait; a
// failed connect is what the except set reports. True when a slot became ready.
bool SetAsideUnconnected(SelectSlot* slots, size_t count)
{
    bool anyReady = false;
    plat::SocketStates& states = plat::SocketStates::Instance();
    for (SelectSlot* slot = slots; slot != slots + count; ++slot) {
        if (slot->left || slot->ready)
            continue;
        ConnectState state = states.Get(slot->fd);
        if (state == ConnectState::Failed) {
            slot->ready = slot->set == kExceptSet;
            slot->left = !slot->ready;
            anyReady = anyReady || slot->ready;
        } else if (state == ConnectState::Stalled) {
            slot->left = true;
        }
    }
    return anyReady;
}

// Select without a wait while no socket has a connect state of its own, for a few sockets
// of one set (read or write): one poll, and the set keeps what it reported on (poll reports a
// socket of these sets only with what makes it ready there, or with POLLNVAL). False, with
// nothing done, for any other call, which takes the general way.
[[gnu::hot]] bool SelectOneSetAtOnce(plat_ws_fd_set* const sets[3], size_t entries, int* result)
{
    if (entries > SelectWork::kOnStack || (sets[kExceptSet] && sets[kExceptSet]->fd_count > 0))
        return false;
    const SetIndex index = sets[kReadSet] && sets[kReadSet]->fd_count > 0 ? kReadSet : kWriteSet;
    plat_ws_fd_set* set = sets[index];
    if (!set || set->fd_count != entries)
        return false;
    pollfd polled[SelectWork::kOnStack];
    const short events = index == kReadSet ? POLLIN : POLLOUT;
    for (u_int i = 0; i < set->fd_count; ++i) {
        if (set->fd_array[i] > static_cast<SOCKET>(INT_MAX)) {
            *result = WsaFail(WSAENOTSOCK);
            return true;
        }
        polled[i] = pollfd{static_cast<int>(set->fd_array[i]), events, 0};
    }
    int reported = ::poll(polled, set->fd_count, 0);
    // Interrupted, the wait is over all the same, with nothing ready.
    if (reported < 0 && errno != EINTR) {
        *result = plat::WsaFailFromErrno(errno);
        return true;
    }
    u_int kept = 0;
    for (u_int i = 0; reported > 0 && i < set->fd_count; ++i) {
        if (polled[i].revents & POLLNVAL) {
            *result = WsaFail(WSAENOTSOCK);
            return true;
        }
    }
    for (u_int i = 0; reported > 0 && i < set->fd_count; ++i) {
        if (ReadyIn(index, polled[i].revents))
            set->fd_array[kept++] = set->fd_array[i];
    }
    for (plat_ws_fd_set* other : {sets[kReadSet], sets[kWriteSet], sets[kExceptSet]}) {
        if (other)
            other->fd_count = 0;
    }
    set->fd_count = kept;
    *result = static_cast<int>(kept);
    return true;
}

} // namespace

[[gnu::hot]] void plat_ws_fd_add(SOCKET s, plat_ws_fd_set* set)
{
    if (!set)
        return;
    u_int count = UsedEntries(set);
    for (u_int i = 0; i < count; ++i) {
        if (set->fd_array[i] == s)
            return;
    }
    if (count < PLAT_WS_FD_SETSIZE) {
        set->fd_array[count] = s;
        set->fd_count = count + 1;
    }
}

void plat_ws_fd_remove(SOCKET s, plat_ws_fd_set* set)
{
    if (!set)
        return;
    u_int count = UsedEntries(set);
    for (u_int i = 0; i < count; ++i) {
        if (set->fd_array[i] == s) {
            std::copy(set->fd_array + i + 1, set->fd_array + count, set->fd_array + i);
            set->fd_count = count - 1;
            return;
        }
    }
}

[[gnu::hot]] int __WSAFDIsSet(SOCKET s, plat_ws_fd_set* set)
{
    if (!set)
        return 0;
    u_int count = UsedEntries(set);
    for (u_int i = 0; i < count; ++i) {
        if (set->fd_array[i] == s)
            return 1;
    }
    return 0;
}

[[gnu::hot]] int plat_ws_select(int nfds, plat_ws_fd_set* readfds, plat_ws_fd_set* writefds, plat_ws_fd_set* exceptfds,
                   const struct timeval* timeout)
{
    (void)nfds;
    if (!plat::WsaStarted())
        return SOCKET_ERROR;
    plat_ws_fd_set* sets[] = {readfds, writefds, exceptfds};
    size_t entries = 0;
    for (plat_ws_fd_set* set : sets) {
        if (!set)
            continue;
        if (set->fd_count > PLAT_WS_FD_SETSIZE)
            return WsaFail(WSAEINVAL);
        entries += set->fd_count;
    }
    if (entries == 0)
        return WsaFail(WSAEINVAL);
    // Only a plan with faults in it needs the sockets listed.
    plat::WinsockFaultPlan& plan = plat::WinsockFaultPlan::Instance();
    if (plan.Active()) {
        std::vector<SOCKET> sockets;
        for (plat_ws_fd_set* set : sets) {
            if (set)
                sockets.insert(sockets.end(), set->fd_array, set->fd_array + set->fd_count);
        }
        if (auto fault = plan.Take(WinsockCall::Select, sockets.data(), sockets.size()))
            return WsaFail(fault->error);
    }
    if (timeout && (timeout->tv_sec < 0 || timeout->tv_usec < 0))
        return WsaFail(WSAEINVAL);

    // A wait of zero (a poll, as most callers ask) needs no clock. A wait longer than a day is
    // as good as one without end, and cannot overflow.
    const bool noWait = timeout && timeout->tv_sec == 0 && timeout->tv_usec == 0;
    plat::SocketStates& states = plat::SocketStates::Instance();
    int atOnce = 0;
    if (noWait && states.Empty() && SelectOneSetAtOnce(sets, entries, &atOnce))
        return atOnce;

    SelectWork work(entries);
    SelectSlot* slots = work.slots;
    size_t slotCount = 0;
    for (int index = kReadSet; index <= kExceptSet; ++index) {
        plat_ws_fd_set* set = sets[index];
        for (u_int i = 0; set && i < set->fd_count; ++i) {
            if (set->fd_array[i] > static_cast<SOCKET>(INT_MAX))
                return WsaFail(WSAENOTSOCK);
            slots[slotCount++] = SelectSlot{static_cast<int>(set->fd_array[i]), static_cast<SetIndex>(index), false, false};
        }
    }

    int64_t deadline = -1;
    if (timeout && !noWait) {
        int64_t seconds = std::min<int64_t>(timeout->tv_sec, 86400);
        deadline = MonotonicMicroseconds() + seconds * 1000000 + std::min<int64_t>(timeout->tv_usec, 1000000);
    }

    pollfd* polled = work.polled;
    size_t* slotOfPolled = work.slotOfPolled;
    int ready = 0;
    for (bool first = true;; first = false) {
        int64_t remaining = noWait ? 0 : deadline < 0 ? -1 : std::max<int64_t>(0, deadline - MonotonicMicroseconds());
        if (!first && remaining == 0)
            break;
        // Without a pending, failed or held connect anywhere every socket shows the system's view.
        const bool tracked = !states.Empty();
        bool readyAtOnce = tracked && SetAsideUnconnected(slots, slotCount);
        size_t polledCount = 0;
        for (size_t i = 0; i < slotCount; ++i) {
            if (slots[i].left || slots[i].ready)
                continue;
            short events = slots[i].set == kReadSet ? POLLIN : slots[i].set == kWriteSet ? POLLOUT : POLLPRI;
            polled[polledCount] = pollfd{slots[i].fd, events, 0};
            slotOfPolled[polledCount++] = i;
        }
        if (readyAtOnce)
            remaining = 0;
        int reported;
        if (remaining == 0) {
            // The same as ppoll with a zero timeout, without the timeout to copy in.
            reported = ::poll(polled, polledCount, 0);
        } else {
            timespec wait{};
            wait.tv_sec = static_cast<time_t>(remaining / 1000000);
            wait.tv_nsec = static_cast<long>(remaining % 1000000) * 1000;
            reported = ::ppoll(polled, polledCount, remaining < 0 ? nullptr : &wait, nullptr);
        }
        if (reported < 0) {
            if (errno == EINTR)
                continue;
            return plat::WsaFailFromErrno(errno);
        }
        for (size_t i = 0; i < polledCount; ++i) {
            if (polled[i].revents & POLLNVAL)
                return WsaFail(WSAENOTSOCK);
        }
        // A pending connect that poll reports on has ended: its error says how.
        if (tracked) {
            for (size_t i = 0; i < polledCount; ++i) {
                if ((polled[i].revents & (POLLOUT | POLLERR | POLLHUP)) &&
                    states.Get(polled[i].fd) == ConnectState::Pending)
                    states.Settle(polled[i].fd);
            }
        }
        for (size_t i = 0; i < polledCount; ++i) {
            if (polled[i].revents == 0)
                continue;
            SelectSlot& slot = slots[slotOfPolled[i]];
            ConnectState state = tracked ? states.Get(slot.fd) : ConnectState::Plain;
            if (state == ConnectState::Plain && SlotReady(slot, polled[i].revents))
                slot.ready = true;
            else if (state == ConnectState::Failed && slot.set == kExceptSet)
                slot.ready = true;
            else
                slot.left = true;
        }
        ready = static_cast<int>(
            std::count_if(slots, slots + slotCount, [](const SelectSlot& slot) { return slot.ready; }));
        if (ready > 0 || reported == 0)
            break;
    }

    // Each set keeps its ready sockets, in their order.
    size_t next = 0;
    for (int index = kReadSet; index <= kExceptSet; ++index) {
        plat_ws_fd_set* set = sets[index];
        if (!set)
            continue;
        u_int kept = 0;
        for (u_int i = 0; i < set->fd_count; ++i, ++next) {
            if (slots[next].ready)
                set->fd_array[kept++] = set->fd_array[i];
        }
        set->fd_count = kept;
    }
    return ready;
}
