/*
 * Keeps the armed faults, resolver entries and held-back datagrams that steer socket calls, and
 * answers what applies to a given call. The testing functions at the end fill the one shared
 * instance; Take, Resolve and Release consult it. A mutex guards the three lists, and an atomic
 * flag mirrors whether one of them has content, so these three return without locking while
 * nothing is armed. Whatever adds or removes entries must therefore call UpdateActive under the
 * same lock. Spent faults stay listed, and keep the flag set, until Reset.
 */
#include "platform/winsock/WinsockFaultPlan.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace {

using plat::testing::WinsockCall;
using plat::testing::WinsockFault;
using plat::testing::WinsockFaultKind;

// Lets Add refuse a fault at once instead of storing one whose kind means nothing for its call.
// Fail goes with any call but needs an error code; ShortSend may carry 0 bytes.
bool KindFitsCall(const WinsockFault& fault)
{
    switch (fault.kind) {
    case WinsockFaultKind::Fail:
        return fault.error != 0;
    case WinsockFaultKind::PendForever:
        return fault.call == WinsockCall::Connect;
    case WinsockFaultKind::ShortSend:
        return fault.call == WinsockCall::Send && fault.bytes >= 0;
    case WinsockFaultKind::EndOfStream:
        return fault.call == WinsockCall::Recv || fault.call == WinsockCall::RecvFrom;
    case WinsockFaultKind::DropDatagram:
    case WinsockFaultKind::DuplicateDatagram:
    case WinsockFaultKind::HoldBackDatagram:
        return fault.call == WinsockCall::SendTo;
    }
    return false;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool SameNameIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    // Both names must end together: "host" against "hosts" leaves the loop at i = 4 with an 's'
    // left over, which is no match.
    return i == a.size() && !b[i];
}

} // namespace

namespace plat {

[[gnu::hot]] WinsockFaultPlan& WinsockFaultPlan::Instance()
{
    static WinsockFaultPlan plan;
    return plan;
}

bool WinsockFaultPlan::Add(const testing::WinsockFault& fault)
{
    bool optionCall = fault.call == WinsockCall::SetSockOpt || fault.call == WinsockCall::GetSockOpt;
    // With times 0 the window tested in Take would be empty. An option of 0 stands for every
    // option, so only a nonzero one is tied to the option calls.
    if (!KindFitsCall(fault) || fault.times == 0 || (fault.option != 0 && !optionCall))
        return false;
    std::lock_guard<std::mutex> guard(m_mutex);
    m_faults.push_back(Armed{fault, 0});
    UpdateActive();
    return true;
}

bool WinsockFaultPlan::AddResolverEntry(const char* name, const char* address)
{
    in_addr parsed{};
    if (!name || !address || inet_pton(AF_INET, address, &parsed) != 1)
        return false;
    std::lock_guard<std::mutex> guard(m_mutex);
    // Repeated names are kept: Resolve collects one address from each entry, in the order added.
    m_names.push_back(NameEntry{name, parsed.s_addr, 0});
    UpdateActive();
    return true;
}

void WinsockFaultPlan::FailResolverName(const char* name, int error)
{
    // Error 0 marks an address entry, so storing it here would make Resolve answer with address 0
    // instead of a failure.
    if (!name || error == 0)
        return;
    std::lock_guard<std::mutex> guard(m_mutex);
    m_names.push_back(NameEntry{name, 0, error});
    UpdateActive();
}

void WinsockFaultPlan::Reset()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_faults.clear();
    m_names.clear();
    m_held.clear();
    UpdateActive();
}

// The caller holds m_mutex, since this reads all three lists.
void WinsockFaultPlan::UpdateActive()
{
    m_bActive.store(!m_faults.empty() || !m_names.empty() || !m_held.empty(), std::memory_order_release);
}

void WinsockFaultPlan::Hold(SOCKET s, HeldDatagram datagram)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_held.emplace_back(s, std::move(datagram));
    UpdateActive();
}

std::vector<WinsockFaultPlan::HeldDatagram> WinsockFaultPlan::Release(SOCKET s)
{
    std::vector<HeldDatagram> released;
    if (!m_bActive.load(std::memory_order_acquire))
        return released;
    std::lock_guard<std::mutex> guard(m_mutex);
    // Held A1, B1, A2: releasing A returns A1, A2 in that order and leaves B1 for its own socket.
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->first == s) {
            released.push_back(std::move(it->second));
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    UpdateActive();
    return released;
}

std::optional<testing::WinsockFault> WinsockFaultPlan::Take(testing::WinsockCall call, const SOCKET* sockets,
                                                            size_t count, int level, int option)
{
    if (!m_bActive.load(std::memory_order_acquire))
        return std::nullopt;
    std::lock_guard<std::mutex> guard(m_mutex);
    std::optional<testing::WinsockFault> chosen;
    for (Armed& armed : m_faults) {
        const WinsockFault& fault = armed.fault;
        if (fault.call != call)
            continue;
        // The level counts only together with an option; a fault with option 0 matches whatever
        // level the call passes.
        if (fault.option != 0 && (fault.level != level || fault.option != option))
            continue;
        if (fault.socket != testing::kAnySocket) {
            bool holds = false;
            for (size_t i = 0; i < count && !holds; ++i)
                holds = sockets[i] == fault.socket;
            if (!holds)
                continue;
        }
        // The count stops at the largest value; wrapping to 0 would let a spent fault fire again.
        unsigned index = armed.matched;
        if (armed.matched != ~0u)
            ++armed.matched;
        // With skip 2 and times 1, indexes 0 and 1 pass, 2 fires and 3 gives 3 - 2 = 1, which is
        // not below 1. The first fault added wins, but the loop runs on so that later ones count
        // the call too: of two faults with skip 0 and times 1, the second is used up unseen.
        if (!chosen && index >= fault.skip && index - fault.skip < fault.times)
            chosen = fault;
    }
    return chosen;
}

WinsockFaultPlan::ResolverAnswer WinsockFaultPlan::Resolve(const char* name)
{
    ResolverAnswer answer;
    if (!m_bActive.load(std::memory_order_acquire) || !name)
        return answer;
    std::lock_guard<std::mutex> guard(m_mutex);
    for (const NameEntry& entry : m_names) {
        if (!SameNameIgnoringCase(entry.name, name))
            continue;
        answer.known = true;
        // A failure entry outranks addresses wherever it stands in the list, so those already
        // gathered are dropped.
        if (entry.error != 0) {
            answer.error = entry.error;
            answer.addresses.clear();
            return answer;
        }
        answer.addresses.push_back(entry.address);
    }
    return answer;
}

} // namespace plat

namespace plat::testing {

bool AddWinsockFault(const WinsockFault& fault)
{
    return WinsockFaultPlan::Instance().Add(fault);
}

bool AddResolverEntry(const char* name, const char* address)
{
    return WinsockFaultPlan::Instance().AddResolverEntry(name, address);
}

void FailResolverName(const char* name, int error)
{
    WinsockFaultPlan::Instance().FailResolverName(name, error);
}

void ResetWinsockSteering()
{
    WinsockFaultPlan::Instance().Reset();
}

} // namespace plat::testing
