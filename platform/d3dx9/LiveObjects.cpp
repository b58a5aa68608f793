/*
 * Keeps one atomic count for the whole process; each ObjectGone must match an earlier ObjectMade.
 */
#include "platform/d3dx9/LiveObjects.h"

#include <atomic>

namespace plat::d3dx9 {

namespace {

std::atomic<size_t> g_liveObjects{0};

} // namespace

void ObjectMade()
{
    ++g_liveObjects;
}

void ObjectGone()
{
    --g_liveObjects;
}

size_t LiveObjectCount()
{
    return g_liveObjects.load();
}

} // namespace plat::d3dx9
