#include "tests/platform/d3d9/D3D9Fixture.h"

#include "platform/d3d9/World.h"
#include "platform/d3d9/WorldMutex.h"

#include <atomic>
#include <chrono>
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

// A device made without D3DCREATE_MULTITHREADED sets its shaders and their constants, from the thread that made
// it while no call is kept, without waiting for the world lock another thread holds; a device made with it
// waits. Its draws take the lock as before, and a shader it lets go there is destroyed.
TEST_F(WorldLockTest, ASingleThreadedDeviceSetsItsShaderStateWithoutTheWorldLock)
{
    for (const DWORD threading : {DWORD(0), DWORD(D3DCREATE_MULTITHREADED)}) {
        const bool multithreaded = threading != 0;
        IDirect3DDevice9* device = MakeDevice(Windowed(), D3DCREATE_HARDWARE_VERTEXPROCESSING | threading);
        ASSERT_NE(device, nullptr);
        const DWORD code[] = {D3DVS_VERSION(2, 0), 0x0000FFFF};
        IDirect3DVertexShader9* first = nullptr;
        IDirect3DVertexShader9* second = nullptr;
        ASSERT_EQ(device->CreateVertexShader(code, &first), D3D_OK);
        ASSERT_EQ(device->CreateVertexShader(code, &second), D3D_OK);
        ASSERT_EQ(device->SetVertexShader(first), D3D_OK);
        first->Release(); // kept alive by its binding only
        sim::ClearLog();
        sim::SetLogCapacity(0);

        std::atomic<bool> held{false}, released{false}, done{false};
        std::thread holder([&] {
            plat::d3d9::WorldMutex& mutex = plat::d3d9::World::Instance().Mutex();
            mutex.lock();
            held = true;
            // Let go when the calls are done, or after a while when they wait for the lock.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(multithreaded ? 100 : 5000);
            while (!done && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            released = true;
            mutex.unlock();
        });
        while (!held)
            std::this_thread::yield();
        const float values[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        const int counts[4] = {3, 0, 1, 0};
        const BOOL on = TRUE;
        EXPECT_EQ(device->SetVertexShaderConstantF(2, values, 1), D3D_OK);
        EXPECT_EQ(device->SetVertexShaderConstantI(1, counts, 1), D3D_OK);
        EXPECT_EQ(device->SetPixelShaderConstantB(3, &on, 1), D3D_OK);
        EXPECT_EQ(device->SetPixelShader(nullptr), D3D_OK);
        const bool waited = released.load();
        done = true;
        // Letting go of the released shader destroys it: that call reaches the world and waits for the lock.
        EXPECT_EQ(device->SetVertexShader(second), D3D_OK);
        EXPECT_TRUE(released.load());
        holder.join();
        EXPECT_EQ(waited, multithreaded) << (multithreaded ? "a multithreaded device's call did not wait"
                                                           : "a single-threaded device's call waited");

        const sim::DeviceState state = sim::State(device);
        EXPECT_EQ(state.vertexFloats[8], 0.25f);
        EXPECT_EQ(state.vertexFloats[11], 1.0f);
        EXPECT_EQ(state.vertexInts[4], 3);
        EXPECT_EQ(state.pixelBools[3], TRUE);
        EXPECT_EQ(state.vertexShader, second);
        EXPECT_EQ(sim::CallCount(sim::Method::SetVertexShaderConstantF), 1u);
        EXPECT_EQ(sim::CallCount(sim::Method::SetVertexShader), 1u);
        size_t shaders = 0;
        for (const sim::ObjectInfo& info : sim::LiveObjects())
            shaders += info.kind == sim::ObjectKind::VertexShader;
        EXPECT_EQ(shaders, 1u);
        device->SetVertexShader(nullptr);
        second->Release();
        sim::SetLogCapacity(4096);
        ReleaseDevice();
    }
}

} // namespace
} // namespace talveri::test
