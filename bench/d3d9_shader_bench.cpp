// The Direct3D 9 stand-in's draws with shaders: a 256 x 256 frame of 2,000 small quads that switch among 20 vertex
// and pixel shader pairs (assembled by D3DX) with a vertex constant set per draw, against the same frame's GL calls
// issued directly with the stand-in's own GLSL programs bound (the same GLSL text, linked once in a GL context of
// the same kind). Both sides must leave the same pixels, and the stand-in's steady frames translate and link
// nothing.

#include "bench/bench_gl.h"
#include "bench/bench_pairs.h"
#include "platform/d3d9/ShaderTranslator.h"
#include "platform/testing/d3d9.h"

#include <benchmark/benchmark.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace sim = plat::testing::d3d9;

constexpr UINT kSize = 256;
constexpr int kPrograms = 20;
// With the pair chosen by draw % kPrograms, each pair is used 100 times a frame and no two draws
// in a row share one.
constexpr int kDraws = 2000;

// A quad of 8 x 8 pixels at the centre, in clip space; each draw moves it by its constant.
struct Vertex
{
    float x, y, z;
};
// Clip space is 2 wide over 256 pixels, so 16 / 256 = 0.0625 is 8 pixels. The corners are in
// triangle strip order: top left, top right, bottom left, bottom right.
const Vertex kQuad[4] = {{-8.0f / kSize, 8.0f / kSize, 0.5f},
                         {8.0f / kSize, 8.0f / kSize, 0.5f},
                         {-8.0f / kSize, -8.0f / kSize, 0.5f},
                         {8.0f / kSize, -8.0f / kSize, 0.5f}};

// Each k gives a different program text. c0 is the draw's offset and c1 the base colour; c10 holds
// k and the 1.0 that is written into w, so the position needs no divide. The output colour is c1
// times k: for k = 19, 0.02, 0.03 and 0.04 become 0.38, 0.57 and 0.76, still below the clamp at 1.
std::string VertexSource(int k)
{
    char text[256];
    std::snprintf(text, sizeof(text),
                  "vs_2_0\ndef c10, %d.0, 1.0, 0.0, 0.0\ndcl_position v0\nadd r0, v0, c0\nmov r0.w, c10.y\n"
                  "mov oPos, r0\nmul oD0, c1, c10.x\n",
                  k);
    return text;
}

std::string PixelSource(int k)
{
    char text[256];
    std::snprintf(text, sizeof(text), "ps_2_0\ndef c0, %g, 0.5, %g, 1.0\ndcl v0\nmad oC0, v0, c0, c0.wzyx\n", k / 40.0,
                  1.0 - k / 40.0);
    return text;
}

// Returns the shader's tokens, or an empty vector when assembly fails; both callers test for that
// or for what follows from it.
std::vector<DWORD> Assembled(const std::string& source)
{
    ID3DXBuffer* code = nullptr;
    if (D3DXAssembleShader(source.data(), static_cast<UINT>(source.size()), nullptr, nullptr, 0, &code, nullptr) !=
        D3D_OK)
        return {};
    const DWORD* tokens = static_cast<const DWORD*>(code->GetBufferPointer());
    // The buffer size is in bytes and a token takes four. The tokens are copied out before the
    // buffer is released, since the pointer dies with it.
    std::vector<DWORD> out(tokens, tokens + code->GetBufferSize() / 4);
    code->Release();
    return out;
}

// The offset of draw d: a grid over the frame.
void Offset(int draw, float out[4])
{
    // The grid has 40 x 40 = 1,600 cells, so draws 1,600 to 1,999 go over the first ten rows
    // again. Draw 45 is column 5, row 1, at (-0.675, 0.855). The step of 0.045 is 5.76 pixels,
    // less than a quad's 8, so neighbours overlap and both sides must draw in the same order to
    // match.
    const int column = draw % 40, row = (draw / 40) % 40;
    out[0] = -0.9f + column * (1.8f / 40);
    out[1] = 0.9f - row * (1.8f / 40);
    out[2] = 0.0f;
    out[3] = 0.0f;
}

// The constructor returns early at the first failure and leaves the rest null or short; callers
// must check Ready before Frame.
struct StandInFrame
{
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexBuffer9* vertices = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    std::vector<IDirect3DVertexShader9*> vertexShaders;
    std::vector<IDirect3DPixelShader9*> pixelShaders;
    // Must equal the colour in DirectFrame's constructor, or the two images differ.
    float colour[4] = {0.02f, 0.03f, 0.04f, 1.0f};

    StandInFrame()
    {
        sim::Reset(sim::ShaderModel2());
        sim::SetLogCapacity(0);
        HWND window = reinterpret_cast<HWND>(0x5000);
        sim::SetClientSize(window, kSize, kSize);
        direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = kSize;
        parameters.BackBufferHeight = kSize;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = window;
        parameters.Windowed = TRUE;
        parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        if (!direct3D || direct3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                                &parameters, &device) != D3D_OK)
            return;
        device->CreateVertexBuffer(sizeof(kQuad), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vertices, nullptr);
        const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                              {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0}};
        device->CreateVertexDeclaration(elements, &declaration);
        if (!vertices || !declaration)
            return;
        void* data = nullptr;
        vertices->Lock(0, 0, &data, 0);
        std::memcpy(data, kQuad, sizeof(kQuad));
        vertices->Unlock();
        for (int k = 0; k < kPrograms; ++k) {
            IDirect3DVertexShader9* vs = nullptr;
            IDirect3DPixelShader9* ps = nullptr;
            std::vector<DWORD> vertexCode = Assembled(VertexSource(k)), pixelCode = Assembled(PixelSource(k));
            if (vertexCode.empty() || pixelCode.empty() ||
                device->CreateVertexShader(vertexCode.data(), &vs) != D3D_OK ||
                device->CreatePixelShader(pixelCode.data(), &ps) != D3D_OK)
                return;
            // The two vectors grow together, so the same index picks the matching pair in Frame.
            vertexShaders.push_back(vs);
            pixelShaders.push_back(ps);
        }
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // All quads lie at the same depth and overlap, so the later draw has to win by order
        // alone, as it does in the direct frame.
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetVertexDeclaration(declaration);
        device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
        // Register 1 is set once and keeps its value; the draws change register 0 and nothing else
        // among the constants.
        device->SetVertexShaderConstantF(1, colour, 1);
    }
    ~StandInFrame()
    {
        // The device holds references to whatever is bound, so the bindings are cleared first; the
        // releases below can then be the last ones. The device goes after its resources and the
        // Direct3D object last.
        if (device) {
            device->SetVertexShader(nullptr);
            device->SetPixelShader(nullptr);
            device->SetVertexDeclaration(nullptr);
            device->SetStreamSource(0, nullptr, 0, 0);
        }
        for (auto* shader : vertexShaders)
            shader->Release();
        for (auto* shader : pixelShaders)
            shader->Release();
        if (declaration)
            declaration->Release();
        if (vertices)
            vertices->Release();
        if (device)
            device->Release();
        if (direct3D)
            direct3D->Release();
    }
    // A pixel shader is pushed last in each round, so a full count means that all the pairs, the
    // vertex buffer and the declaration were made.
    bool Ready() const { return device && static_cast<int>(pixelShaders.size()) == kPrograms; }

    bool Frame()
    {
        if (device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0) != D3D_OK || device->BeginScene() != D3D_OK)
            return false;
        for (int draw = 0; draw < kDraws; ++draw) {
            float offset[4];
            Offset(draw, offset);
            // Both shaders change on every draw, so the time includes the full cost of a switch
            // and no draw profits from the state of the one before.
            device->SetVertexShader(vertexShaders[draw % kPrograms]);
            device->SetPixelShader(pixelShaders[draw % kPrograms]);
            device->SetVertexShaderConstantF(0, offset, 1);
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        }
        if (device->EndScene() != D3D_OK || device->Present(nullptr, nullptr, nullptr, nullptr) != D3D_OK)
            return false;
        // The direct frame ends with the same flush, so both sides hand their GL calls over within
        // the timed frame.
        glFlush();
        return true;
    }

    std::vector<BYTE> Shown() { return sim::PresentedImage(device).bytes; }

    // Returns a reference to the pointer, so that Get can fill it and main can delete what it
    // points to.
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

// The same frame in plain GL with the stand-in's GLSL: what a port that compiled the shaders itself would issue.
struct DirectFrame
{
    bench::OffscreenGl gl;
    GLuint vertices = 0;
    std::vector<GLuint> programs;
    // Uniform locations belong to a program, so the place of the offset constant is kept for each
    // one, at the same index as in programs.
    std::vector<GLint> offsets;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize);
    bool ready = false;

    // The compile status is not read here: a shader that failed to compile makes the link fail,
    // and the constructor tests that.
    static GLuint Compile(GLenum stage, const std::string& text)
    {
        GLuint shader = glCreateShader(stage);
        const char* source = text.c_str();
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    DirectFrame()
    {
        if (!gl.Open(kSize, kSize))
            return;
        // Direct3D clip space has depth from 0 to 1, where GL's default is -1 to 1; the translated
        // shaders are run here under the Direct3D range.
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
        glGenBuffers(1, &vertices);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
        const float colour[4] = {0.02f, 0.03f, 0.04f, 1.0f};
        // 1 / 256 in clip space is half a pixel, since the 256 pixels span 2 units.
        const float screen[4] = {1.0f / kSize, 1.0f / kSize, 0.0f, 0.0f};
        const float fog[4] = {0, 0, 0, 0};
        for (int k = 0; k < kPrograms; ++k) {
            std::vector<DWORD> vertexCode = Assembled(VertexSource(k)), pixelCode = Assembled(PixelSource(k));
            auto vs = plat::d3d9::TranslateShader(vertexCode.data(), vertexCode.size());
            auto ps = plat::d3d9::TranslateShader(pixelCode.data(), pixelCode.size());
            // A text in refusal means there is no usable GLSL; ready then stays false and the
            // benchmark reports an error instead of drawing.
            if (!vs->refusal.empty() || !ps->refusal.empty())
                return;
            GLuint program = glCreateProgram();
            glAttachShader(program, Compile(GL_VERTEX_SHADER, vs->glsl));
            // GL can link several shader objects into one stage. This one gives the vertex stage a
            // d3d_glue that does nothing.
            glAttachShader(program, Compile(GL_VERTEX_SHADER, "#version 130\nvoid d3d_glue() {}\n"));
            glAttachShader(program, Compile(GL_FRAGMENT_SHADER, ps->glsl));
            // Takes effect at the next link, so it has to come before glLinkProgram. Slot 0 is the
            // one Frame feeds with the quad's positions.
            glBindAttribLocation(program, 0, "v0");
            glLinkProgram(program);
            GLint linked = GL_FALSE;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            if (!linked)
                return;
            // glUniform calls act on the program in use, so it is bound first. The values stay
            // with the program, which leaves Frame just the offset to set.
            glUseProgram(program);
            // vc holds the vertex constants, and the colour is c1, hence the + 1; the offset in
            // Frame goes to the first element, c0.
            glUniform4fv(glGetUniformLocation(program, "vc") + 1, 1, colour);
            glUniform4fv(glGetUniformLocation(program, "d3d_screen"), 1, screen);
            glUniform4fv(glGetUniformLocation(program, "d3d_fog"), 1, fog);
            programs.push_back(program);
            offsets.push_back(glGetUniformLocation(program, "vc"));
        }
        ready = true;
    }

    void Frame()
    {
        gl.MakeCurrent();
        glBindFramebuffer(GL_FRAMEBUFFER, gl.Framebuffer());
        glViewport(0, 0, kSize, kSize);
        glClearColor(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        for (int draw = 0; draw < kDraws; ++draw) {
            float offset[4];
            Offset(draw, offset);
            glUseProgram(programs[draw % kPrograms]);
            glUniform4fv(offsets[draw % kPrograms], 1, offset);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glFlush();
    }

    // Reads the framebuffer that Frame left bound, so it must follow a Frame call. It is kept out
    // of Frame so that the timed loop does not wait for the pixels.
    void ReadBack() { glReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data()); }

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

void StandInFrames(benchmark::State& state)
{
    StandInFrame& frame = StandInFrame::Get();
    if (!frame.Ready()) {
        state.SkipWithError("no device or shaders");
        return;
    }
    // SamePixels has drawn two frames by now, so shader translation and linking are already done
    // when the timing starts.
    for (auto _ : state) {
        if (!frame.Frame()) {
            state.SkipWithError("a frame failed");
            break;
        }
    }
}
// Registered twice under different names: by default the library goes by the calling thread's
// processor time, and UseRealTime switches to wall time. main refers to these names as strings, so
// they must be changed together.
BENCHMARK(StandInFrames)->Name("BM_ShaderDraws_StandInThreadCpu");
BENCHMARK(StandInFrames)->Name("BM_ShaderDraws_StandIn")->UseRealTime();

void DirectGlFrames(benchmark::State& state)
{
    DirectFrame& frame = DirectFrame::Get();
    if (!frame.ready) {
        state.SkipWithError("no GL context or programs");
        return;
    }
    for (auto _ : state)
        frame.Frame();
}
BENCHMARK(DirectGlFrames)->Name("BM_ShaderDraws_DirectGlThreadCpu");
BENCHMARK(DirectGlFrames)->Name("BM_ShaderDraws_DirectGl")->UseRealTime();

bool SamePixels()
{
    StandInFrame& standIn = StandInFrame::Get();
    if (!standIn.Ready() || !standIn.Frame())
        return false;
    // A steady frame translates and links nothing.
    const uint64_t translations = sim::ShaderTranslations(), links = sim::ShaderProgramLinks();
    // The order matters: the second frame has to run before the counters are compared, and the
    // left-to-right evaluation of || ensures that.
    if (!standIn.Frame() || sim::ShaderTranslations() != translations || sim::ShaderProgramLinks() != links) {
        std::fprintf(stderr, "d3d9 shaders: a steady frame translated or linked a shader\n");
        return false;
    }
    DirectFrame& direct = DirectFrame::Get();
    if (!direct.ready)
        return false;
    direct.Frame();
    direct.ReadBack();
    std::vector<BYTE> shown = standIn.Shown();
    // Four bytes a pixel, so 256 x 256 x 4 = 262,144 bytes; a different size would make the loop
    // below read past the end.
    if (shown.size() != direct.pixels.size() * 4)
        return false;
    size_t differing = 0;
    for (size_t i = 0; i < direct.pixels.size(); ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, shown.data() + i * 4, 4);
        // The top byte is masked off because the back buffer is X8R8G8B8, where it carries no
        // colour. Pixels are compared at the same index, so both images must list their rows in
        // the same order.
        if ((pixel & 0xFFFFFFu) != (direct.pixels[i] & 0xFFFFFFu))
            ++differing;
    }
    // The loop counts to the end instead of stopping at the first difference, so the message tells
    // a few edge pixels from a wholly wrong frame.
    if (differing)
        std::fprintf(stderr, "d3d9 shaders: %zu pixels differ\n", differing);
    return differing == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Runs before any timing: speeds mean nothing if the two sides draw different pictures, and
    // this call also creates both frames.
    if (!SamePixels()) {
        std::fprintf(stderr, "d3d9 shaders: the stand-in's frame and the direct GL frame differ\n");
        return 1;
    }
    bench::Ratios ratios;
    ratios.Add("Direct3D 9 stand-in's own cost a frame of 2,000 draws among 20 shader pairs (calling thread's "
               "processor time) / the same GL calls with the programs bound directly",
               "BM_ShaderDraws_StandInThreadCpu", {"BM_ShaderDraws_DirectGlThreadCpu"}, 1.0 / 1.3);
    ratios.Add("the same frames, wall time", "BM_ShaderDraws_StandIn", {"BM_ShaderDraws_DirectGl"}, 1.0 / 1.3);
    int result = bench::Run(argc, argv, ratios);
    // The function statics hold plain pointers, so nothing would destroy the frames at exit. They
    // are deleted here, after the last benchmark, while main is still running.
    delete StandInFrame::Instance();
    delete DirectFrame::Instance();
    return result;
}
