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
// waits. A shader it lets go there is destroyed (that call takes the lock).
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

// A single-threaded device's draw that only repeats its last draw with other constants is drawn while another
// thread holds the world lock; a draw that is not such a repeat (the first after a texture was set) waits for it.
// Both draw their pixels.
TEST_F(WorldLockTest, ASingleThreadedDeviceRepeatsAShaderDrawWithoutTheWorldLock)
{
    IDirect3DDevice9* device = MakeDevice(Windowed(8, 8));
    ASSERT_NE(device, nullptr);
    // vs_2_0 "dcl_position v0 / mov oPos, v0"; ps_2_0 "mov oC0, c0".
    const DWORD vertexCode[] = {0xFFFE0200, 0x0200001F, 0x80000000, 0x900F0000,
                                0x02000001, 0xC00F0000, 0x90E40000, 0x0000FFFF};
    const DWORD pixelCode[] = {0xFFFF0200, 0x02000001, 0x800F0800, 0xA0E40000, 0x0000FFFF};
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    ASSERT_EQ(device->CreateVertexShader(vertexCode, &vertexShader), D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(pixelCode, &pixelShader), D3D_OK);
    const float corners[4][3] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}};
    IDirect3DVertexBuffer9* vertices = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof(corners), 0, 0, D3DPOOL_MANAGED, &vertices, nullptr), D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, corners, sizeof(corners));
    vertices->Unlock();
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(device->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    device->SetVertexDeclaration(declaration);
    device->SetStreamSource(0, vertices, 0, sizeof(corners[0]));
    device->SetVertexShader(vertexShader);
    device->SetPixelShader(pixelShader);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    sim::SetLogCapacity(0);

    // Each draw's colour, and whether it may be drawn while the lock is held elsewhere.
    struct Step
    {
        bool setTexture;
        float red;
        bool waits;
    };
    const Step steps[] = {{true, 0.5f, true}, {false, 0.25f, false}};
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    const float first[4] = {1, 0, 0, 1};
    device->SetPixelShaderConstantF(0, first, 1);
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK); // the draw repeated below
    for (const Step& step : steps) {
        std::atomic<bool> held{false}, released{false}, done{false};
        std::thread holder([&] {
            plat::d3d9::WorldMutex& mutex = plat::d3d9::World::Instance().Mutex();
            mutex.lock();
            held = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(step.waits ? 100 : 5000);
            while (!done && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            released = true;
            mutex.unlock();
        });
        while (!held)
            std::this_thread::yield();
        if (step.setTexture)
            device->SetTexture(0, texture); // waits itself; the draw after it is made whole
        const float colour[4] = {step.red, 0, 0, 1};
        device->SetPixelShaderConstantF(0, colour, 1);
        EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        const bool waited = released.load();
        done = true;
        holder.join();
        EXPECT_EQ(waited, step.waits) << "the draw of red " << step.red;
    }
    ASSERT_EQ(device->EndScene(), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const sim::Image shown = sim::PresentedImage(device);
    ASSERT_GE(shown.bytes.size(), 4u);
    // X8R8G8B8: blue, green, red bytes; the last draw's red, 0.25 of 255.
    EXPECT_NEAR(shown.bytes[2], 64, 1);
    EXPECT_EQ(shown.bytes[1], 0);
    device->SetTexture(0, nullptr);
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);
    device->SetVertexDeclaration(nullptr);
    device->SetStreamSource(0, nullptr, 0, 0);
    for (IUnknown* object : std::initializer_list<IUnknown*>{texture, declaration, vertices, pixelShader, vertexShader})
        object->Release();
    sim::SetLogCapacity(4096);
    ReleaseDevice();
}

} // namespace
} // namespace talveri::test
