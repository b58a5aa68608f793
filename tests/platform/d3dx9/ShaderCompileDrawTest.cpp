// HLSL compiled by D3DXCompileShader draws: each program is drawn compiled and as the same program
// written in assembly, and both give the pixels worked out here from the programs' formulas.

#include "tests/platform/d3dx9/D3DX9Fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace talveri::test {

namespace {

constexpr UINT kWidth = 64, kHeight = 32;

struct QuadVertex
{
    float x, y, z, w;
    float u, v, s, q;
};

int Byte(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

uint32_t Rgb(double r, double g, double b)
{
    return static_cast<uint32_t>(Byte(r) << 16 | Byte(g) << 8 | Byte(b));
}

::testing::AssertionResult Near(uint32_t got, uint32_t want)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 1) {
            char text[64];
            std::snprintf(text, sizeof(text), "got 0x%06x, want 0x%06x", got, want);
            return ::testing::AssertionFailure() << text;
        }
    return ::testing::AssertionSuccess();
}

class ShaderCompileDrawTest : public D3DX9Fixture
{
protected:
    sim::MachineProfile Machine() override { return sim::ShaderModel3(); }

    void SetUp() override
    {
        D3DX9Fixture::SetUp();
        IDirect3DDevice9* device = Device();
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back), D3D_OK);
        ASSERT_EQ(device->CreateVertexBuffer(sizeof(QuadVertex) * 4, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED,
                                             &m_vertices, nullptr),
                  D3D_OK);
        const QuadVertex quad[4] = {{-1, 1, 0.5f, 1, 0, 0, 0, 1},
                                    {1, 1, 0.5f, 1, 1, 0, 0, 1},
                                    {-1, -1, 0.5f, 1, 0, 1, 0, 1},
                                    {1, -1, 0.5f, 1, 1, 1, 0, 1}};
        void* data = nullptr;
        ASSERT_EQ(m_vertices->Lock(0, sizeof(quad), &data, 0), D3D_OK);
        std::memcpy(data, quad, sizeof(quad));
        m_vertices->Unlock();
        const D3DVERTEXELEMENT9 elements[] = {
            {0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0},
            {0, 16, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_TEXCOORD, 0},
            {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0},
        };
        ASSERT_EQ(device->CreateVertexDeclaration(elements, &m_declaration), D3D_OK);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    }

    void TearDown() override
    {
        if (IDirect3DDevice9* device = Device()) {
            device->SetVertexShader(nullptr);
            device->SetPixelShader(nullptr);
            device->SetVertexDeclaration(nullptr);
            device->SetStreamSource(0, nullptr, 0, 0);
            for (DWORD s = 0; s < 4; ++s)
                device->SetTexture(s, nullptr);
        }
        for (IUnknown* object : m_release)
            object->Release();
        for (IUnknown* object : {static_cast<IUnknown*>(m_declaration), static_cast<IUnknown*>(m_vertices),
                                 static_cast<IUnknown*>(m_back)})
            if (object)
                object->Release();
        D3DX9Fixture::TearDown();
    }

    // The byte code of an HLSL function (failing the test with the compiler's errors).
    std::vector<DWORD> Compiled(const std::string& source, const char* profile, DWORD flags = 0,
                                ID3DXInclude* include = nullptr)
    {
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* errors = nullptr;
        const HRESULT result = D3DXCompileShader(source.data(), static_cast<UINT>(source.size()), nullptr, include,
                                                 "main", profile, flags, &code, &errors, nullptr);
        EXPECT_EQ(result, D3D_OK) << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
        return Tokens(code, errors);
    }
    std::vector<DWORD> Assembled(const std::string& source)
    {
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* errors = nullptr;
        const HRESULT result =
            D3DXAssembleShader(source.data(), static_cast<UINT>(source.size()), nullptr, nullptr, 0, &code, &errors);
        EXPECT_EQ(result, D3D_OK) << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
        return Tokens(code, errors);
    }
    static std::vector<DWORD> Tokens(ID3DXBuffer* code, ID3DXBuffer* errors)
    {
        if (errors)
            errors->Release();
        if (!code)
            return {};
        std::vector<DWORD> tokens(code->GetBufferSize() / 4);
        std::memcpy(tokens.data(), code->GetBufferPointer(), tokens.size() * 4);
        code->Release();
        return tokens;
    }

    // Draws the quad over the whole target through the two functions (either empty: the fixed
    // function) on a black target.
    void Draw(const std::vector<DWORD>& vertex, const std::vector<DWORD>& pixel)
    {
        IDirect3DDevice9* device = Device();
        IDirect3DVertexShader9* vs = nullptr;
        IDirect3DPixelShader9* ps = nullptr;
        if (!vertex.empty()) {
            ASSERT_EQ(device->CreateVertexShader(vertex.data(), &vs), D3D_OK);
            m_release.push_back(vs);
        }
        if (!pixel.empty()) {
            ASSERT_EQ(device->CreatePixelShader(pixel.data(), &ps), D3D_OK);
            m_release.push_back(ps);
        }
        device->SetVertexShader(vs);
        device->SetPixelShader(ps);
        device->SetVertexDeclaration(m_declaration);
        device->SetStreamSource(0, m_vertices, 0, sizeof(QuadVertex));
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }

    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> pixels(kWidth * kHeight);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(m_back->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (UINT y = 0; y < kHeight; ++y)
            for (UINT x = 0; x < kWidth; ++x)
                pixels[y * kWidth + x] =
                    reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch)[x] &
                    0xFFFFFFu;
        m_back->UnlockRect();
        return pixels;
    }

    IDirect3DTexture9* Texture2x2(const std::array<uint32_t, 4>& texels)
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(Device()->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        if (!texture)
            return nullptr;
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (UINT y = 0; y < 2; ++y)
            std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &texels[y * 2], 8);
        texture->UnlockRect(0);
        m_release.push_back(texture);
        return texture;
    }

    IDirect3DSurface9* m_back = nullptr;
    IDirect3DVertexBuffer9* m_vertices = nullptr;
    IDirect3DVertexDeclaration9* m_declaration = nullptr;
    std::vector<IUnknown*> m_release;
};

struct Probe
{
    UINT x, y;
    uint32_t colour;
};

// An include interface over texts held by name; it notes each opening as "NAME from PARENT" (a '<' before
// the name of a system include) and counts what is open.
class TextIncludes final : public ID3DXInclude
{
public:
    explicit TextIncludes(std::map<std::string, std::string> files) : m_files(std::move(files)) {}
    STDMETHODIMP Open(D3DXINCLUDE_TYPE type, LPCSTR name, LPCVOID parent, LPCVOID* data, UINT* bytes) override
    {
        auto file = m_files.find(name);
        if (file == m_files.end())
            return E_FAIL;
        std::string from = parent ? "?" : "the source";
        for (const auto& [other, text] : m_files)
            if (text.data() == parent)
                from = other;
        openings.push_back((type == D3DXINC_SYSTEM ? "<" : "") + file->first + " from " + from);
        *data = file->second.data();
        *bytes = static_cast<UINT>(file->second.size());
        ++open;
        return S_OK;
    }
    STDMETHODIMP Close(LPCVOID) override
    {
        --open;
        return S_OK;
    }
    std::vector<std::string> openings;
    int open = 0;

private:
    std::map<std::string, std::string> m_files;
};

TEST_F(ShaderCompileDrawTest, CompiledProgramsDrawWhatTheirAssemblyDraws)
{
    IDirect3DDevice9* device = Device();
    struct Case
    {
        const char* what;
        std::string vertexHlsl, pixelHlsl; // empty: no such half
        const char* vertexProfile;
        const char* pixelProfile;
        DWORD flags;
        std::string vertexAsm, pixelAsm;
        std::function<void()> constants;
        std::vector<Probe> probes;
        ID3DXInclude* include = nullptr; // for the pixel half
    };
    // A matrix that halves x and y and moves x by 0.25, as HLSL's mul(v, M) uses it (translation in
    // the fourth row), packed by columns: register j holds column j.
    const float columns[4][4] = {{0.5f, 0, 0, 0.25f}, {0, 0.5f, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const float tint[4] = {1, 0.5f, 0.25f, 1};
    const float glow[4] = {0, 0.25f, 0, 0};
    const std::array<uint32_t, 4> texels = {0xFF808080, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF};
    IDirect3DTexture9* base = Texture2x2(texels);
    IDirect3DTexture9* other = Texture2x2({0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFF000000});
    const double grey = 128.0 / 255.0;
    // The quad covers x -0.25..0.75 and y -0.5..0.5 of clip space: pixels 24..55 and rows 8..23,
    // the texture's left column up to x 39 and its top row up to row 15.
    const std::vector<Probe> placed = {
        {30, 10, Rgb(grey * 1 + 0, grey * 0.5 + 0.25, grey * 0.25)}, // texel (0, 0) times the tint, plus the glow
        {50, 10, Rgb(0, 1 * 0.5 + 0.25, 0)},                         // texel (1, 0)
        {30, 20, Rgb(1, 0.25, 0)},                                   // texel (0, 1)
        {50, 20, Rgb(0, 0.25, 0.25)},                                // texel (1, 1)
        {10, 10, 0},                                                 // left of the quad
        {30, 4, 0},                                                  // above it
    };
    // Place: 4 rows of 3 packed by rows (by the flag): halves x and y, moves by (-0.25, 0.25).
    const float rows[4][4] = {{0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 1, 0}, {-0.25f, 0.25f, 0, 0}};
    const float lights[3][4] = {{0.5f, 0, 0, 1}, {0, 0.25f, 0.5f, 1}, {1, 1, 1, 1}};
    auto loopCase = [&](int count, BOOL bright) {
        return [=, &rows, &lights] {
            device->SetVertexShaderConstantF(0, &rows[0][0], 4);
            device->SetVertexShaderConstantF(4, &lights[0][0], 3);
            const int counts[4] = {count, 0, 1, 0};
            device->SetVertexShaderConstantI(0, counts, 1);
            device->SetVertexShaderConstantB(0, &bright, 1);
        };
    };
    const std::string loopHlsl = "float4x3 Place;\nint Count;\nbool Bright;\nfloat4 Lights[3];\n"
                                 "struct VOut { float4 pos : POSITION; float4 colour : COLOR0; };\n"
                                 "VOut main(float4 p : POSITION)\n{\n    VOut o;\n"
                                 "    o.pos = float4(mul(p, Place), 1);\n    float4 sum = 0;\n"
                                 "    for (int i = 0; i < Count; i++)\n        sum += Lights[i];\n"
                                 "    o.colour = Bright ? sum : sum * 0.5;\n    return o;\n}\n";
    const std::string loopAsm = "vs_3_0\ndef c7, 1, 0.5, 0, 0\ndcl_position v0\ndcl_position o0\ndcl_color o1\n"
                                "mul r0.xyz, v0.x, c0\nmad r0.xyz, v0.y, c1, r0\nmad r0.xyz, v0.z, c2, r0\n"
                                "mad o0.xyz, v0.w, c3, r0\nmov o0.w, c7.x\nmov r1, c7.z\n"
                                "loop aL, i0\nadd r1, r1, c4[aL]\nendloop\n"
                                "if b0\nmov o1, r1\nelse\nmul o1, r1, c7.y\nendif\n";
    // The quad covers x -0.75..0.25 and y -0.25..0.75: pixels 8..39 and rows 4..19.
    auto lit = [](double scale, int count) {
        double r = 0.5, g = 0, b = 0;
        if (count > 1) {
            g += 0.25;
            b += 0.5;
        }
        if (count > 2) {
            r += 1;
            g += 1;
            b += 1;
        }
        return std::vector<Probe>{{20, 10, Rgb(r * scale, g * scale, b * scale)}, {50, 25, 0}};
    };
    // vs_3_0 passing the position on (its x turned over by `mirror`, which turns the quad's faces away) with
    // the coordinates as TEXCOORD0 and as a TANGENT, and a constant NORMAL.
    auto passing = [](bool mirror) {
        return std::string("struct VOut { float4 pos : POSITION; float2 uv : TEXCOORD0; float3 n : NORMAL;"
                           " float3 t : TANGENT; };\n"
                           "VOut main(float4 p : POSITION, float2 uv : TEXCOORD0)\n{\n    VOut o;\n") +
               (mirror ? "    o.pos = float4(-p.x, p.yzw);\n" : "    o.pos = p;\n") +
               "    o.uv = uv;\n    o.n = float3(0.25, 0.5, 0.75);\n    o.t = uv.xyx;\n    return o;\n}\n";
    };
    auto passingAsm = [](bool mirror) {
        return std::string("vs_3_0\ndef c0, 0.25, 0.5, 0.75, -1\ndcl_position v0\ndcl_texcoord v1\n"
                           "dcl_position o0\ndcl_texcoord o1.xy\ndcl_normal o2.xyz\ndcl_tangent o3.xyz\n") +
               (mirror ? "mov o0, v0\nmul o0.x, v0.x, c0.w\n" : "mov o0, v0\n") +
               "mov o1.xy, v1\nmov o2.xyz, c0\nmov o3.xyz, v1.xyx\n";
    };
    // ps_3_0: the pixel's place over the target's size and the face's side (blue 1 facing, 0.5 turned away).
    const std::string placeHlsl = "float4 main(float2 p : VPOS, float face : VFACE) : COLOR\n{\n"
                                  "    return float4(p.x / 64, p.y / 32, face > 0 ? 1 : 0.5, 1);\n}\n";
    const std::string placeAsm = "ps_3_0\ndef c0, 0.015625, 0.03125, 1, 0.5\ndcl vPos.xy\ndcl vFace\n"
                                 "mul r0.xy, vPos, c0\ncmp r0.z, vFace, c0.z, c0.w\nmov r0.w, c0.z\nmov oC0, r0\n";
    // D3D's pixel centres lie on whole coordinates: pixel (x, y) is at VPOS (x, y), the quad's coordinates there
    // (x / 64, y / 32).
    auto place = [](double blue) {
        return std::vector<Probe>{{10, 5, Rgb(10 / 64.0, 5 / 32.0, blue)}, {50, 25, Rgb(50 / 64.0, 25 / 32.0, blue)}};
    };
    const Case cases[] = {
        {"a matrix, a sampler and a constant in each half",
         "float4x4 WorldViewProj;\nfloat4 Tint;\n"
         "struct VOut { float4 pos : POSITION; float4 colour : COLOR0; float2 uv : TEXCOORD0; };\n"
         "VOut main(float4 p : POSITION, float2 uv : TEXCOORD0)\n{\n    VOut o;\n"
         "    o.pos = mul(p, WorldViewProj);\n    o.colour = Tint;\n    o.uv = uv;\n    return o;\n}\n",
         "sampler2D Base : register(s1);\nfloat4 Glow;\n"
         "float4 main(float4 c : COLOR0, float2 uv : TEXCOORD0) : COLOR\n{\n"
         "    return tex2D(Base, uv) * c + Glow;\n}\n",
         "vs_2_0", "ps_2_0", 0,
         "vs_2_0\ndcl_position v0\ndcl_texcoord v1\nm4x4 oPos, v0, c0\nmov oD0, c4\nmov oT0, v1\n",
         "ps_2_0\ndcl v0\ndcl t0.xy\ndcl_2d s1\ntexld r0, t0, s1\nmad r0, r0, v0, c0\nmov oC0, r0\n",
         [&] {
             device->SetVertexShaderConstantF(0, &columns[0][0], 4);
             device->SetVertexShaderConstantF(4, tint, 1);
             device->SetPixelShaderConstantF(0, glow, 1);
             device->SetTexture(1, base);
         },
         placed},
        // Int and bool constants, a loop and a branch, matrices packed by rows.
        {"two lights, bright", loopHlsl, "", "vs_3_0", nullptr, D3DXSHADER_PACKMATRIX_ROWMAJOR, loopAsm, "",
         loopCase(2, TRUE), lit(1, 2)},
        {"three lights, dim", loopHlsl, "", "vs_3_0", nullptr, D3DXSHADER_PACKMATRIX_ROWMAJOR, loopAsm, "",
         loopCase(3, FALSE), lit(0.5, 3)},
        // An effect file's sampler, its states given for the effect: the function takes the sampler the table
        // places (s0) with the device's states.
        {"an effect's sampler",
         passing(false),
         "texture BaseMap;\nsampler BaseSampler = sampler_state\n{\n    Texture = <BaseMap>;\n"
         "    MinFilter = Linear;\n};\nfloat4 main(float2 uv : TEXCOORD0) : COLOR\n{\n"
         "    return tex2D(BaseSampler, uv);\n}\n",
         "vs_3_0",
         "ps_3_0",
         0,
         passingAsm(false),
         "ps_3_0\ndcl_texcoord v0.xy\ndcl_2d s0\ntexld r0, v0, s0\nmov oC0, r0\n",
         [&] { device->SetTexture(0, base); },
         {{10, 5, texels[0] & 0xFFFFFFu}, {50, 5, texels[1] & 0xFFFFFFu}, {50, 25, texels[3] & 0xFFFFFFu}}},
        {"the pixel's place, facing", passing(false), placeHlsl, "vs_3_0", "ps_3_0", 0, passingAsm(false), placeAsm,
         [] {}, place(1)},
        {"the pixel's place, turned away", passing(true), placeHlsl, "vs_3_0", "ps_3_0", 0, passingAsm(true), placeAsm,
         [] {}, place(0.5)},
        // Semantics without a register of their own below 3.0.
        {"a normal and a tangent between the halves",
         passing(false),
         "float4 main(float3 n : NORMAL, float3 t : TANGENT) : COLOR\n{\n    return float4(n.x + t.x, n.y, t.y, "
         "1);\n}\n",
         "vs_3_0",
         "ps_3_0",
         0,
         passingAsm(false),
         "ps_3_0\ndcl_normal v0.xyz\ndcl_tangent v1.xyz\nadd r0.x, v0.x, v1.x\nmov r0.y, v0.y\nmov r0.z, v1.y\n"
         "mov r0.w, v0.y\nmov oC0, r0\n",
         [] {},
         {{10, 5, Rgb(0.25 + 10 / 64.0, 0.5, 5 / 32.0)}, {50, 25, Rgb(0.25 + 50 / 64.0, 0.5, 25 / 32.0)}}},
        // A structure, another constant buffer and the entry's uniform parameters, each in the registers the
        // order of the text gives it: Tint c0, Sun c1-c3, Fog c4, Scale c5, $Bias c6, $Gain c7.
        {"a structure, a buffer and uniform parameters",
         passing(false),
         "struct Light { float4 colour; float3 dir; float power; };\nfloat4 Tint;\nLight Sun;\n"
         "cbuffer Extra { float4 Fog; float Scale; }\n"
         "float4 main(float2 uv : TEXCOORD0, uniform float4 Bias, uniform float Gain) : COLOR\n{\n"
         "    return Tint * Sun.colour * Sun.power + Bias * Gain + Fog * Scale + float4(Sun.dir, 0) * uv.x;\n}\n",
         "vs_3_0",
         "ps_3_0",
         0,
         passingAsm(false),
         "ps_3_0\ndef c10, 0, 0, 0, 0\ndcl_texcoord v0.xy\nmul r0, c0, c1\nmul r0, r0, c3.x\nmad r0, c6, c7.x, r0\n"
         "mad r0, c4, c5.x, r0\nmov r1.xyz, c2\nmov r1.w, c10.x\nmad oC0, r1, v0.x, r0\n",
         [&] {
             const float values[8][4] = {{1, 0.5f, 0.5f, 1},    {0.5f, 1, 0.5f, 1}, {0.25f, 0, 0.5f, 0},
                                         {0.5f, 0, 0, 0},       {0, 0, 0.5f, 0},    {0.5f, 0, 0, 0},
                                         {0.1f, 0.2f, 0, 0},    {2, 0, 0, 0}};
             device->SetPixelShaderConstantF(0, &values[0][0], 8);
         },
         // (0.25, 0.25, 0.125) + (0.2, 0.4, 0) + (0, 0, 0.25) + (0.25, 0, 0.5) u
         {{10, 5, Rgb(0.45 + 0.25 * 10 / 64.0, 0.65, 0.375 + 0.5 * 10 / 64.0)},
          {50, 25, Rgb(0.45 + 0.25 * 50 / 64.0, 0.65, 0.375 + 0.5 * 50 / 64.0)}}},
        // An array of structures from c2, element after element: each a colour and a column-packed 2x2 matrix
        // (c2, c3-c4; c5, c6-c7). Row 1 of element 1's matrix is (c6.y, c7.y); c3 and c4 are not read.
        {"an array of structures",
         passing(false),
         "struct Lamp { float4 colour; float2x2 turn; };\nLamp Lamps[2] : register(c2);\n"
         "float4 main(float2 uv : TEXCOORD0) : COLOR\n{\n"
         "    return Lamps[1].colour + Lamps[0].colour * uv.x + float4(Lamps[1].turn[1], 0, 0);\n}\n",
         "vs_3_0",
         "ps_3_0",
         0,
         passingAsm(false),
         "ps_3_0\ndef c0, 0, 0, 0, 0\ndcl_texcoord v0.xy\nmad r0, c2, v0.x, c5\nmov r1.x, c6.y\nmov r1.y, c7.y\n"
         "mov r1.zw, c0.x\nadd oC0, r0, r1\n",
         [&] {
             const float values[6][4] = {{0.25f, 0.5f, 0, 0}, {9, 9, 9, 9},     {9, 9, 9, 9},
                                         {0.1f, 0.2f, 0.3f, 1}, {9, 0.25f, 9, 9}, {9, 0.125f, 9, 9}};
             device->SetPixelShaderConstantF(2, &values[0][0], 6);
         },
         // (0.1, 0.2, 0.3) + (0.25, 0.5, 0) u + (0.25, 0.125, 0)
         {{10, 5, Rgb(0.35 + 0.25 * 10 / 64.0, 0.325 + 0.5 * 10 / 64.0, 0.3)},
          {50, 25, Rgb(0.35 + 0.25 * 50 / 64.0, 0.325 + 0.5 * 50 / 64.0, 0.3)}}},
        // Arrays of arrays lie element after element, the last index fastest: Grid[i][j] at c1 + 3i + j, the 2x2
        // matrices Turns[i][j] two column registers each from c8 (Turns[1][0] at c12-c13, its row 1 (c12.y, c13.y)).
        // The row of Grid is picked as the program runs: Grid[0][2] (c3) up to the middle, Grid[1][2] (c6) right of it.
        // Pairs[2][2] of two vectors each from c16: Pairs[1][1].b is element 3's second, c23.
        {"arrays of arrays",
         passing(false),
         "float4 Grid[2][3] : register(c1);\nfloat2x2 Turns[2][2] : register(c8);\n"
         "struct Pair { float4 a; float4 b; };\nPair Pairs[2][2] : register(c16);\n"
         "float4 main(float2 uv : TEXCOORD0) : COLOR\n{\n    int row = uv.x > 0.5 ? 1 : 0;\n"
         "    return Grid[row][2] + Grid[0][1] * uv.y + float4(Turns[1][0][1], 0, 0) + Pairs[1][1].b;\n}\n",
         "vs_3_0",
         "ps_3_0",
         0,
         passingAsm(false),
         "ps_3_0\ndef c0, 0.5, 0, 0, 0\ndcl_texcoord v0.xy\nadd r0.x, -v0.x, c0.x\ncmp r1, r0.x, c3, c6\n"
         "mad r1, c2, v0.y, r1\nmov r2.x, c12.y\nmov r2.y, c13.y\nmov r2.zw, c0.y\nadd r1, r1, r2\n"
         "add oC0, r1, c23\n",
         [&] {
             float values[23][4];
             for (auto& reg : values)
                 for (float& v : reg)
                     v = 9; // registers the program must not read
             const float grid01[4] = {0.25f, 0, 0.5f, 0}, grid02[4] = {0.1f, 0.2f, 0.3f, 1},
                         grid12[4] = {0.3f, 0.1f, 0, 1};
             std::copy(grid01, grid01 + 4, values[2 - 1]);
             std::copy(grid02, grid02 + 4, values[3 - 1]);
             std::copy(grid12, grid12 + 4, values[6 - 1]);
             values[12 - 1][1] = 0.125f;
             values[13 - 1][1] = 0.25f;
             const float pair11b[4] = {0.05f, 0.05f, 0.05f, 0};
             std::copy(pair11b, pair11b + 4, values[23 - 1]);
             device->SetPixelShaderConstantF(1, &values[0][0], 23);
         },
         // Grid[row][2] + (0.25, 0, 0.5) v + (0.125, 0.25, 0) + (0.05, 0.05, 0.05)
         {{10, 5, Rgb(0.275 + 0.25 * 5 / 32.0, 0.5, 0.35 + 0.5 * 5 / 32.0)},
          {50, 25, Rgb(0.475 + 0.25 * 25 / 32.0, 0.4, 0.05 + 0.5 * 25 / 32.0)}}},
        // An array of samplers takes a register an element from its own on (s2, s3), each element read by a
        // constant index; a third read, of the element the loop's last pass picks, is the same sampler.
        {"an array of samplers",
         passing(false),
         "sampler2D Layers[2] : register(s2);\nfloat4 main(float2 uv : TEXCOORD0) : COLOR\n{\n"
         "    float4 sum = 0;\n    for (int i = 0; i < 2; i++)\n        sum += tex2D(Layers[i], uv) * (i + 1);\n"
         "    return sum * 0.25 + tex2D(Layers[1], uv) * 0.25;\n}\n",
         "vs_3_0",
         "ps_3_0",
         0,
         passingAsm(false),
         "ps_3_0\ndef c0, 0.25, 0.75, 0, 0\ndcl_texcoord v0.xy\ndcl_2d s2\ndcl_2d s3\ntexld r0, v0, s2\n"
         "texld r1, v0, s3\nmul r0, r0, c0.x\nmad oC0, r1, c0.y, r0\n",
         [&] {
             device->SetTexture(2, base);
             device->SetTexture(3, other);
         },
         // A quarter of the first layer and three quarters of the second, texel by texel.
         {{10, 5, Rgb(grey * 0.25, grey * 0.25 + 0.75, grey * 0.25)},
          {50, 5, Rgb(0.75, 0.25, 0)},
          {10, 25, Rgb(0.25, 0, 0.75)},
          {50, 25, Rgb(0, 0, 0.25)}}},
        // The later models' texture objects, read through a sampler object: each texture takes a sampler register
        // (Base its own t1, so s1; Other the lowest free one, s0) and is read with that register's states; the
        // sampler object takes none.
        {"textures read through a sampler object",
         passing(false),
         "Texture2D Base : register(t1);\nTexture2D<float4> Other;\nSamplerState Nearest : register(s3);\n"
         "float4 main(float2 uv : TEXCOORD0) : COLOR\n{\n"
         "    return Base.Sample(Nearest, uv) * 0.5 + Other.Sample(Nearest, uv).gbra * 0.5;\n}\n",
         "vs_3_0",
         "ps_3_0",
         0,
         passingAsm(false),
         "ps_3_0\ndef c0, 0.5, 0, 0, 0\ndcl_texcoord v0.xy\ndcl_2d s0\ndcl_2d s1\ntexld r0, v0, s1\n"
         "texld r1, v0, s0\nmul r0, r0, c0.x\nmad oC0, r1.yzxw, c0.x, r0\n",
         [&] {
             device->SetTexture(1, base);
             device->SetTexture(0, other);
         },
         // Half of Base's texel and half of Other's turned (green, blue, red).
         {{10, 5, Rgb(grey * 0.5 + 0.5, grey * 0.5, grey * 0.5)},
          {50, 5, Rgb(0, 0.5, 0.5)},
          {10, 25, Rgb(0.5, 0.5, 0)},
          {50, 25, Rgb(0, 0, 0.5)}}},
    };
    // A pixel half that includes a file, which includes another as a system file: a macro of each and a
    // uniform of the first.
    TextIncludes includes({{"tint.h", "#include <gain.h>\nfloat4 Tint;\n#define TINTED(c) ((c) * Tint * GAIN)\n"},
                           {"gain.h", "#define GAIN 2.0\n"}});
    const Case included = {
        "a pixel half with its included files",
        passing(false),
        "#include \"tint.h\"\nfloat4 main(float2 uv : TEXCOORD0) : COLOR\n{\n"
        "    return TINTED(float4(uv, 0.5, 1));\n}\n",
        "vs_3_0",
        "ps_3_0",
        0,
        passingAsm(false),
        "ps_3_0\ndef c1, 0.5, 1, 2, 0\ndcl_texcoord v0.xy\nmov r0.xy, v0\nmov r0.zw, c1.xxxy\nmul r0, r0, c0\n"
        "mul oC0, r0, c1.z\n",
        [&] {
            const float tint[4] = {0.5f, 0.25f, 1, 1};
            device->SetPixelShaderConstantF(0, tint, 1);
        },
        // (u, v, 0.5) times the tint, twice.
        {{10, 5, Rgb(10 / 64.0, 0.5 * 5 / 32.0, 1)}, {50, 25, Rgb(50 / 64.0, 0.5 * 25 / 32.0, 1)}},
        &includes,
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(included);
    for (const Case& c : all) {
        for (DWORD s = 0; s < 4; ++s)
            device->SetTexture(s, nullptr);
        const std::vector<DWORD> compiledVs = Compiled(c.vertexHlsl, c.vertexProfile, c.flags);
        const std::vector<DWORD> compiledPs =
            c.pixelHlsl.empty() ? std::vector<DWORD>() : Compiled(c.pixelHlsl, c.pixelProfile, c.flags, c.include);
        const std::vector<DWORD> assembledVs = Assembled(c.vertexAsm);
        const std::vector<DWORD> assembledPs = c.pixelAsm.empty() ? std::vector<DWORD>() : Assembled(c.pixelAsm);
        ASSERT_FALSE(compiledVs.empty() || assembledVs.empty()) << c.what;
        c.constants();
        Draw(compiledVs, compiledPs);
        const std::vector<uint32_t> compiled = Pixels();
        Draw(assembledVs, assembledPs);
        const std::vector<uint32_t> assembled = Pixels();
        EXPECT_EQ(compiled, assembled) << c.what;
        // Each compiled half works with the other half assembled.
        if (!compiledPs.empty()) {
            Draw(compiledVs, assembledPs);
            EXPECT_EQ(Pixels(), assembled) << c.what << ": compiled vertex, assembled pixel";
            Draw(assembledVs, compiledPs);
            EXPECT_EQ(Pixels(), assembled) << c.what << ": assembled vertex, compiled pixel";
        }
        for (const Probe& probe : c.probes) {
            EXPECT_TRUE(Near(compiled[probe.y * kWidth + probe.x], probe.colour))
                << c.what << ": pixel " << probe.x << "," << probe.y;
        }
    }
    EXPECT_EQ(includes.openings, (std::vector<std::string>{"tint.h from the source", "<gain.h from tint.h"}));
    EXPECT_EQ(includes.open, 0);
}

} // namespace

} // namespace talveri::test
