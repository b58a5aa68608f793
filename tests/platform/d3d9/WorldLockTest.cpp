#include "tests/platform/d3d9/D3D9Fixture.h"

#include "platform/d3d9/WorldMutex.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace talveri::test {
namespace {

using WorldLockTest = D3D9Fixture;

// The lock is taken again by the thread that holds it, and no other thread gets it until the last unlock.
TEST(WorldMutexTest, TheHolderTakesItAgainAndOthersWaitForTheLastUnlock)
{
    plat::d3d9::WorldMutex mutex;
    auto otherThreadGetsIt = [&mutex] {
        bool got = false;
        std::thread([&] {
            got = mutex.try_lock();
            if (got)
                mutex.unlock();
        }).join();
        return got;
    };
    mutex.lock();
    ASSERT_TRUE(mutex.try_lock());
    mutex.lock();
    EXPECT_FALSE(otherThreadGetsIt());
    mutex.unlock();
    mutex.unlock();
    EXPECT_FALSE(otherThreadGetsIt());
    mutex.unlock();
    EXPECT_TRUE(otherThreadGetsIt());
    // Taken and given back on another thread, it is this thread's to take again.
    mutex.lock();
    mutex.unlock();
    EXPECT_TRUE(otherThreadGetsIt());
}

// Loader threads make, fill and drop textures while the render thread draws state.
TEST_F(WorldLockTest, CallsFromSeveralThreadsAreSafeAndAllRecorded)
{
    IDirect3DDevice9* device = MakeDevice(Windowed(), D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
    ASSERT_NE(device, nullptr);
    constexpr int kThreads = 4;
    constexpr int kRounds = 100;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([device, t, &failures] {
            for (int round = 0; round < kRounds; ++round) {
                IDirect3DTexture9* texture = nullptr;
                if (device->CreateTexture(16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr) !=
                    D3D_OK) {
                    ++failures;
                    continue;
                }
                D3DLOCKED_RECT locked{};
                if (texture->LockRect(1, &locked, nullptr, 0) == D3D_OK) {
                    std::memset(locked.pBits, t, 8 * locked.Pitch);
                    texture->UnlockRect(1);
                } else {
                    ++failures;
                }
                if (sim::Bytes(texture, 1) != std::vector<BYTE>(8 * 8 * 4, static_cast<BYTE>(t)))
                    ++failures;
                texture->Release();
            }
        });
    }
    for (int round = 0; round < kThreads * kRounds; ++round)
        device->SetRenderState(D3DRS_ALPHAREF, static_cast<DWORD>(round));
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateTexture), static_cast<size_t>(kThreads * kRounds));
    EXPECT_EQ(sim::State(device).renderStates[D3DRS_ALPHAREF], static_cast<DWORD>(kThreads * kRounds - 1));
    for (const sim::ObjectInfo& info : sim::LiveObjects())
        EXPECT_NE(info.kind, sim::ObjectKind::Texture);
}

} // namespace
} // namespace talveri::test
