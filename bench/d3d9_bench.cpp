// The Direct3D 9 stand-in's drawing: a 1024 x 768 frame of full-screen textured, blended quads (clear, four quads,
// present) through the stand-in, against the same frame's GL calls issued directly to a GL context of the same kind
// (an FBO of the same size, the same texture; neither side reads the pixels back in the timed frames, both flush
// each frame to the rasteriser), and against
// the 60 frames a second budget. Both sides must leave the same pixels.

#include "bench/bench_gl.h"
#include "bench/bench_pairs.h"
#include "platform/testing/d3d9.h"

#include <benchmark/benchmark.h>
#include <d3d9.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

namespace sim = plat::testing::d3d9;

constexpr UINT kWidth = 1024;
constexpr UINT kHeight = 768;
constexpr UINT kTexture = 256;
constexpr int kQuads = 4;

struct Vertex
{
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
};

std::vector<uint32_t> Texels()
{
    std::vector<uint32_t> texels(kTexture * kTexture);
    for (UINT y = 0; y < kTexture; ++y)
        for (UINT x = 0; x < kTexture; ++x)
            texels[y * kTexture + x] = 0xC0000000u | (x << 16) | (y << 8) | ((x ^ y) & 0xFF);
    return texels;
}

// The quads' screen corners (pixel edges on integers, so both sides cover the same pixels).
std::vector<Vertex> QuadVertices(int quad)
{
    const D3DCOLOR colour = 0xFFFFFFFFu - static_cast<D3DCOLOR>(quad) * 0x00202020u;
    const float w = kWidth, h = kHeight;
    return {{0, 0, 0.5f, 1, colour, 0, 0},
            {w, 0, 0.5f, 1, colour, 1, 0},
            {0, h, 0.5f, 1, colour, 0, 1},
            {w, h, 0.5f, 1, colour, 1, 1}};
}

struct StandInFrame
{
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DVertexBuffer9* vertices = nullptr;

    StandInFrame()
    {
        sim::Reset(sim::ShaderModel2());
        sim::SetLogCapacity(0);
        HWND window = reinterpret_cast<HWND>(0x5000);
        sim::SetClientSize(window, kWidth, kHeight);
        direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = kWidth;
        parameters.BackBufferHeight = kHeight;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = window;
        parameters.Windowed = TRUE;
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (!direct3D || direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                                &parameters, &device) != D3D_OK)
            return;
        device->CreateTexture(kTexture, kTexture, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
        device->CreateVertexBuffer(kQuads * 4 * sizeof(Vertex), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vertices,
                                   nullptr);
        if (!texture || !vertices)
            return;
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        std::vector<uint32_t> texels = Texels();
        for (UINT y = 0; y < kTexture; ++y)
            std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &texels[y * kTexture], kTexture * 4);
        texture->UnlockRect(0);
        void* data = nullptr;
        vertices->Lock(0, 0, &data, 0);
        for (int quad = 0; quad < kQuads; ++quad)
            std::memcpy(static_cast<Vertex*>(data) + quad * 4, QuadVertices(quad).data(), 4 * sizeof(Vertex));
        vertices->Unlock();
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetTexture(0, texture);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
    }
    ~StandInFrame()
    {
        if (vertices)
            vertices->Release();
        if (texture)
            texture->Release();
        if (device)
            device->Release();
        if (direct3D)
            direct3D->Release();
    }

    bool Frame()
    {
        if (device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0) != D3D_OK || device->BeginScene() != D3D_OK)
            return false;
        for (int quad = 0; quad < kQuads; ++quad)
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, static_cast<UINT>(quad) * 4, 2);
        if (device->EndScene() != D3D_OK || device->Present(nullptr, nullptr, nullptr, nullptr) != D3D_OK)
            return false;
        // What showing the frame in a window does with its swap, and the direct frame with its flush: the frame
        // goes to the rasteriser. A present without a window keeps the pixels in GL, and the next frame's whole
        // clear would let the rasteriser drop this frame's draws unseen.
        glFlush();
        return true;
    }

    std::vector<BYTE> Shown() { return sim::PresentedImage(device).bytes; }

    // Made on first use and destroyed by main, before the process's exit handlers take Mesa down.
    static StandInFrame*& Instance()
    {
        static StandInFrame* frame = nullptr;
        return frame;
    }
    static StandInFrame& Get()
    {
        if (!Instance())
            Instance() = new StandInFrame;
        return *Instance();
    }
};

// The same frame in plain GL: what a hand-written GL port would issue.
struct DirectFrame
{
    bench::OffscreenGl gl;
    GLuint texture = 0, vertices = 0;
    size_t colourOffset = 0, uvOffset = 0;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight);
    bool ready = false;

    DirectFrame()
    {
        if (!gl.Open(kWidth, kHeight))
            return;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        std::vector<uint32_t> texels = Texels();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTexture, kTexture, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // The quads never change, so they are kept in a buffer object, as the stand-in keeps its static buffer.
        std::vector<float> positions, uv;
        std::vector<uint32_t> colours;
        for (int quad = 0; quad < kQuads; ++quad) {
            for (const Vertex& v : QuadVertices(quad)) {
                positions.insert(positions.end(), {v.x, v.y, v.z, 1.0f});
                uv.insert(uv.end(), {v.u, v.v});
                colours.push_back(v.colour);
            }
        }
        const size_t positionBytes = positions.size() * sizeof(float);
        const size_t colourBytes = colours.size() * sizeof(uint32_t);
        const size_t uvBytes = uv.size() * sizeof(float);
        colourOffset = positionBytes;
        uvOffset = positionBytes + colourBytes;
        glGenBuffers(1, &vertices);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uvOffset + uvBytes), nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positionBytes), positions.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(colourOffset), static_cast<GLsizeiptr>(colourBytes),
                        colours.data());
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(uvOffset), static_cast<GLsizeiptr>(uvBytes), uv.data());
        ready = true;
    }

    void Frame()
    {
        gl.MakeCurrent();
        glBindFramebuffer(GL_FRAMEBUFFER, gl.Framebuffer());
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_BLEND);
        glClearColor(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        const float w = kWidth, h = kHeight;
        const float ortho[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1, 0, 1 / w - 1, 1 / h - 1, 0, 1};
        glLoadMatrixf(ortho);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glVertexPointer(4, GL_FLOAT, 0, nullptr);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, 0, reinterpret_cast<const void*>(colourOffset));
        glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(uvOffset));
        for (int quad = 0; quad < kQuads; ++quad)
            glDrawArrays(GL_TRIANGLE_STRIP, quad * 4, 4);
        // What a swap would do: the frame goes to the rasteriser.
        glFlush();
    }

    // The pixels of the last frame (the stand-in's Present reads nothing back either).
    void ReadBack() { glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data()); }

    static DirectFrame*& Instance()
    {
        static DirectFrame* frame = nullptr;
        return frame;
    }
    static DirectFrame& Get()
    {
        if (!Instance())
            Instance() = new DirectFrame;
        return *Instance();
    }
};

// Frames each side draws untimed before its timed ones.
constexpr int kWarmFrames = 3;

// The stand-in's frames. Timed three ways: wall time; the calling thread's processor time (the stand-in's own cost:
// state translation, uploads and the GL calls made for them; Mesa's work for the calls runs on its GL thread, as it
// does for the direct frame's); and the whole process's (Mesa's GL and rasteriser threads with the caller's).
void StandInFrames(benchmark::State& state)
{
    StandInFrame& frame = StandInFrame::Get();
    if (!frame.device || !frame.texture) {
        state.SkipWithError("no device");
        return;
    }
    // The repetitions of the two sides come in random order and share the process: a side's first frames after the
    // other's pay for taking the GL context back and for whatever the other left queued. They are drawn untimed.
    for (int i = 0; i < kWarmFrames; ++i)
        if (!frame.Frame()) {
            state.SkipWithError("a frame failed");
            return;
        }
    for (auto _ : state) {
        if (!frame.Frame()) {
            state.SkipWithError("a frame failed");
            break;
        }
    }
}
BENCHMARK(StandInFrames)->Name("BM_TexturedQuads_StandIn")->UseRealTime();
BENCHMARK(StandInFrames)->Name("BM_TexturedQuads_StandInThreadCpu");
BENCHMARK(StandInFrames)->Name("BM_TexturedQuads_StandInProcessCpu")->MeasureProcessCPUTime();

// The same frames' GL calls issued directly: wall time and the calling thread's processor time.
void DirectGlFrames(benchmark::State& state)
{
    DirectFrame& frame = DirectFrame::Get();
    if (!frame.ready) {
        state.SkipWithError("no GL context");
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i)
        frame.Frame();
    for (auto _ : state)
        frame.Frame();
}
BENCHMARK(DirectGlFrames)->Name("BM_TexturedQuads_DirectGl")->UseRealTime();
BENCHMARK(DirectGlFrames)->Name("BM_TexturedQuads_DirectGlThreadCpu");

bool SamePixels()
{
    // The stand-in draws first, so that it opens the process's EGL display with its settings as in the program
    // (Mesa takes them when the display is opened); the direct frame's context then runs under the same ones.
    StandInFrame& standIn = StandInFrame::Get();
    if (!standIn.device || !standIn.Frame())
        return false;
    DirectFrame& direct = DirectFrame::Get();
    if (!direct.ready)
        return false;
    direct.Frame();
    direct.ReadBack();
    std::vector<BYTE> shown = standIn.Shown();
    if (shown.size() != direct.pixels.size() * 4)
        return false;
    for (size_t i = 0; i < direct.pixels.size(); ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, shown.data() + i * 4, 4);
        if ((pixel & 0xFFFFFFu) != (direct.pixels[i] & 0xFFFFFFu))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!SamePixels()) {
        std::fprintf(stderr, "d3d9: the stand-in's frame and the direct GL frame differ\n");
        return 1;
    }
    bench::Ratios ratios;
    ratios.Add("Direct3D 9 stand-in's own cost a frame of 4 textured 1024 x 768 quads (calling thread's processor "
               "time) / the same GL calls direct",
               "BM_TexturedQuads_StandInThreadCpu", {"BM_TexturedQuads_DirectGlThreadCpu"}, 1.0 / 1.3);
    ratios.Add("Direct3D 9 stand-in frame of 4 textured 1024 x 768 quads / the same GL calls direct (wall time)",
               "BM_TexturedQuads_StandIn", {"BM_TexturedQuads_DirectGl"}, 1.0 / 1.3);
    ratios.AddBudget("Direct3D 9 stand-in frame of 4 textured 1024 x 768 quads, wall time / 1/60 s",
                     "BM_TexturedQuads_StandIn", 1.0 / 60.0, 1.0);
    ratios.AddBudget("the same frame, processor time of every thread (Mesa's rasteriser too) / 1/60 s",
                     "BM_TexturedQuads_StandInProcessCpu", 1.0 / 60.0, 1.0);
    int result = bench::Run(argc, argv, ratios);
    delete StandInFrame::Instance();
    delete DirectFrame::Instance();
    return result;
}
