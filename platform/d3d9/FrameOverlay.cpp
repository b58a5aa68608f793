// The overlays of the devices' frames and the frames they composed (platform/include/d3d9frame.h).

#include <d3d9frame.h>

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/World.h"

#include <map>
#include <mutex>
#include <utility>

namespace plat::d3d9 {

namespace {

std::map<IDirect3DDevice9*, std::pair<FrameOverlay, void*>>& Overlays()
{
    // A function-local static is built on first use, so a call made during another file's static
    // initialisation still finds a constructed map.
    static std::map<IDirect3DDevice9*, std::pair<FrameOverlay, void*>> overlays;
    return overlays;
}

} // namespace

// Setting again for the same device replaces its overlay and user pointer; a null overlay removes
// the entry, which is harmless when there is none.
void SetFrameOverlay(IDirect3DDevice9* device, FrameOverlay overlay, void* user)
{
    std::lock_guard<WorldMutex> lock(World::Instance().Mutex());
    if (overlay)
        Overlays()[device] = {overlay, user};
    else
        Overlays().erase(device);
}

// Takes no lock itself: SetFrameOverlay changes the map under the World mutex, so the caller has
// to hold it. The outputs are written only when an entry is found.
bool FindFrameOverlay(IDirect3DDevice9* device, FrameOverlay& overlay, void*& user)
{
    auto found = Overlays().find(device);
    if (found == Overlays().end())
        return false;
    overlay = found->second.first;
    user = found->second.second;
    return true;
}

bool LastComposedFrame(IDirect3DDevice9* device, std::vector<uint32_t>& pixels, int& width, int& height)
{
    std::lock_guard<WorldMutex> lock(World::Instance().Mutex());
    // The pointer is only compared with the live devices and never followed, so an unknown or
    // destroyed device gives false.
    for (ObjectCore* object : World::Instance().LiveObjects()) {
        if (object->Kind() != ObjectKind::Device)
            continue;
        auto* live = static_cast<Device9*>(object);
        if (static_cast<IDirect3DDevice9*>(live) != device || live->Destroyed())
            continue;
        const std::vector<uint32_t>& frame = live->ComposedFrame(width, height); // composed now if it waits
        if (frame.empty())
            return false;
        pixels = frame;
        return true;
    }
    return false;
}

} // namespace plat::d3d9
