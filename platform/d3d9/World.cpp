#include "platform/d3d9/World.h"

#include <new>

namespace plat::d3d9 {

namespace {

// Shells of destroyed objects kept so that stale pointers meet a shell, not freed memory.
constexpr size_t kKeptShells = 16384;
// Violations kept (a program that is not steered would otherwise grow the list for ever).
constexpr size_t kKeptViolations = 65536;

} // namespace

World::World() : m_profile(testing::d3d9::ShaderModel2())
{
    Rewatch();
}

void World::Reset(const testing::d3d9::MachineProfile& profile)
{
    std::lock_guard<WorldMutex> guard(m_mutex);
    m_profile = profile;
    m_options = WorldOptions();
    m_log.Clear();
    m_faults.Clear();
    SetLogCapacity(kDefaultLogCapacity);
    m_violations.clear();
    m_leaks.clear();
    // Destructors free only each object's own memory, so the order does not matter.
    m_live.clear();
    m_shells.clear();
}

void World::AddViolation(testing::d3d9::Violation violation)
{
    if (m_violations.size() < kKeptViolations)
        m_violations.push_back(std::move(violation));
}

void World::Retire(ObjectCore* object)
{
    auto found = m_live.find(object->Serial());
    if (found == m_live.end() || found->second.get() != object)
        return;
    // A release never throws: with no room for one more shell the object stays among the live ones (its memory
    // still owned, freed by a reset).
    try {
        m_shells.push_back(std::move(found->second));
    } catch (const std::bad_alloc&) {
        return;
    }
    m_live.erase(found);
    while (m_shells.size() > kKeptShells)
        m_shells.pop_front();
}

std::vector<ObjectCore*> World::LiveObjects() const
{
    std::vector<ObjectCore*> objects;
    objects.reserve(m_live.size());
    for (const auto& entry : m_live)
        objects.push_back(entry.second.get());
    return objects;
}

} // namespace plat::d3d9
