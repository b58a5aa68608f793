#pragma once
// The one machine of the process: its profile, the steering options, every object of the
// device layer, the call log, the injected faults and what was found wrong.
//
// One recursive lock guards all of it: every call of every interface holds it from start to
// end (CallScope), so calls from any thread are safe and recorded in a clear order.

#include "platform/d3d9/CallLog.h"
#include "platform/d3d9/FaultPlan.h"
#include "platform/d3d9/ObjectCore.h"
#include "platform/d3d9/WorldMutex.h"
#include "platform/testing/d3d9.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace plat::d3d9 {

struct WorldOptions
{
    testing::d3d9::Strictness strictness = testing::d3d9::Strictness::Strict;
    UINT pitchPadding = 0;
    BYTE fillByte = 0xCD;
    std::map<HWND, std::pair<UINT, UINT>> clientSizes;
    UINT queryLatency = 0;
    DWORD occlusionPixels = 0;
    bool quiet = false;
    std::function<DWORD(const std::vector<testing::d3d9::DrawRecord>&)> occlusionCallback;
};

class World
{
public:
    [[gnu::always_inline]] static World& Instance()
    {
        static World* world = new World; // outlives every static destructor
        return *world;
    }

    WorldMutex& Mutex() { return m_mutex; }

    // Every object is deleted (pointers the code still holds dangle), the log, faults,
    // violations, leak reports and options are cleared, and the profile replaced.
    void Reset(const testing::d3d9::MachineProfile& profile);
    const testing::d3d9::MachineProfile& Profile() const { return m_profile; }
    WorldOptions& Options() { return m_options; }

    CallLog& Log() { return m_log; }
    FaultPlan& Faults() { return m_faults; }
    // No call is kept (quiet mode, or a log of no room) and no fault is planned: a call need only be counted.
    // Kept as one flag, so that the calls a draw is made of look at it once each; the mode, the log's room and
    // the fault plan are changed only through the three calls below, which make it again.
    bool Unwatched() const { return m_unwatched.load(std::memory_order_relaxed); }
    void SetQuiet(bool quiet)
    {
        m_options.quiet = quiet;
        Rewatch();
    }
    void SetLogCapacity(size_t calls)
    {
        m_log.SetCapacity(calls);
        Rewatch();
    }
    void PlanFault(testing::d3d9::Fault fault)
    {
        m_faults.Add(std::move(fault));
        Rewatch();
    }
    void ClearFaults()
    {
        m_faults.Clear();
        Rewatch();
    }

    void AddViolation(testing::d3d9::Violation violation);
    const std::vector<testing::d3d9::Violation>& Violations() const { return m_violations; }
    void ClearViolations() { m_violations.clear(); }
    void AddLeakReport(testing::d3d9::LeakReport report) { m_leaks.push_back(std::move(report)); }
    const std::vector<testing::d3d9::LeakReport>& LeakReports() const { return m_leaks; }

    template <class T, class... Args> T* Make(Args&&... args)
    {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        raw->SetSerial(++m_lastSerial);
        m_live.emplace(raw->Serial(), std::move(object));
        return raw;
    }
    // A destroyed object leaves the live set; its shell is kept for a while.
    void Retire(ObjectCore* object);
    void DropShells() { m_shells.clear(); }
    // Live objects in creation order.
    std::vector<ObjectCore*> LiveObjects() const;

private:
    World();
    void Rewatch()
    {
        m_unwatched.store((m_options.quiet || !m_log.Keeps()) && m_faults.Empty(), std::memory_order_relaxed);
    }

    WorldMutex m_mutex;
    testing::d3d9::MachineProfile m_profile;
    WorldOptions m_options;
    CallLog m_log;
    FaultPlan m_faults;
    std::atomic<bool> m_unwatched{false};
    std::vector<testing::d3d9::Violation> m_violations;
    std::vector<testing::d3d9::LeakReport> m_leaks;
    uint64_t m_lastSerial = 0;
    std::map<uint64_t, std::unique_ptr<ObjectCore>> m_live;
    std::deque<std::unique_ptr<ObjectCore>> m_shells;
};

} // namespace plat::d3d9
