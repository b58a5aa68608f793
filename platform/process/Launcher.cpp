/*
 * Keeps the launcher in use in one mutex-guarded slot, filled with a SpawnLauncher at the first
 * request that finds it empty. Setting null empties the slot again, which is how the real launcher
 * returns.
 */
#include "platform/process/Launcher.h"

#include "platform/process/SpawnLauncher.h"

#include <mutex>

namespace plat {

namespace {

struct LauncherSlot
{
    std::mutex lock;
    std::shared_ptr<Launcher> launcher;
};

LauncherSlot& Slot()
{
    static LauncherSlot* slot = new LauncherSlot; // outlives every static destructor
    return *slot;
}

} // namespace

Launcher::~Launcher() = default;

std::shared_ptr<Launcher> CurrentLauncher()
{
    LauncherSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    if (!slot.launcher)
        slot.launcher = std::make_shared<SpawnLauncher>();
    // The caller shares ownership, so a launcher replaced during its Launch lives until that call
    // is done.
    return slot.launcher;
}

void SetLauncher(std::shared_ptr<Launcher> launcher)
{
    LauncherSlot& slot = Slot();
    std::lock_guard<std::mutex> guard(slot.lock);
    slot.launcher = std::move(launcher);
}

} // namespace plat
