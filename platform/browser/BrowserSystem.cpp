/*
 * Holds the single state object shared by the control host and the test functions. The test
 * functions set or read it under its lock, and Reset brings it back to its defaults and drops the
 * controls whose host windows are gone.
 */
#include "platform/browser/BrowserSystem.h"

namespace plat {

BrowserSystem& BrowserSystem::Instance()
{
    static BrowserSystem* system = new BrowserSystem; // outlives every static destructor
    return *system;
}

void BrowserSystem::Reset()
{
    // The window system's reset takes host windows away without a message: their controls go now.
    std::vector<IUnknown*> orphans;
    {
        std::lock_guard<std::mutex> guard(lock);
        mode = testing::BrowserHostMode::Browser;
        records.clear();
        authorities.clear();
        // A window that still exists keeps its entry, since its control is released when the
        // window is destroyed. For the others that message will not come, so their references are
        // collected here.
        for (auto entry = hosted.begin(); entry != hosted.end();) {
            if (IsWindow(entry->first)) {
                ++entry;
                continue;
            }
            orphans.push_back(entry->second);
            entry = hosted.erase(entry);
        }
    }
    // Released after the lock is given up, because a control's last release runs its own code,
    // which may need this state.
    for (IUnknown* control : orphans)
        control->Release();
}

} // namespace plat

namespace plat::testing {

void SetBrowserHostMode(BrowserHostMode mode)
{
    BrowserSystem& system = BrowserSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // The mode is read when a host window is created, so hosts that already exist keep the control
    // they have.
    system.mode = mode;
}

std::vector<BrowserRecord> CreatedBrowsers()
{
    BrowserSystem& system = BrowserSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    // The records are copied by value under the lock, so the caller's list does not change when
    // the live records do.
    std::vector<BrowserRecord> records;
    for (const auto& record : system.records)
        records.push_back(*record);
    return records;
}

void SetBrowserAuthorities(const std::string& path)
{
    BrowserSystem& system = BrowserSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    system.authorities = path;
}

std::string BrowserAuthorities()
{
    BrowserSystem& system = BrowserSystem::Instance();
    std::lock_guard<std::mutex> guard(system.lock);
    return system.authorities;
}

void ResetBrowser()
{
    BrowserSystem::Instance().Reset();
}

} // namespace plat::testing
