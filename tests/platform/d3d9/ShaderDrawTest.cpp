// Draws through vertex and pixel shaders. The byte code is written here token by token from the
// documented format, and every expected pixel is worked out here from the instructions' documented
// formulas, never from the device's code.

#include "tests/platform/d3d9/D3D9Fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace talveri::test {
namespace shader_draw {

constexpr UINT kSize = 8;

// Register types, modifiers and opcodes as the token format gives them.
enum : DWORD
{
    TEMP = 0,
    INPUT = 1,
    CONST = 2,
    ADDR = 3,
    TEXTURE = 3,
    RASTOUT = 4,
    ATTROUT = 5,
    OUTPUT = 6,
    CONSTINT = 7,
    COLOROUT = 8,
    SAMPLER = 10,
    CONSTBOOL = 14,
    LOOP = 15,
    LABEL = 18,
    PREDICATE = 19,
};

DWORD Register(DWORD type, DWORD number)
{
    return 0x80000000u | ((type & 7) << 28) | ((type & 0x18) << 8) | number;
}
// A destination: write mask bits 16-19, modifiers 20-23 (1 saturate), shift 24-27.
DWORD Dst(DWORD type, DWORD number, DWORD mask = 0xF, DWORD modifiers = 0, DWORD shift = 0)
{
    return Register(type, number) | mask << 16 | modifiers << 20 | shift << 24;
}
// A source: swizzle bits 16-23 (x y z w = 0xE4), modifier 24-27.
DWORD Src(DWORD type, DWORD number, DWORD swizzle = 0xE4, DWORD modifier = 0)
{
    return Register(type, number) | swizzle << 16 | modifier << 24;
}
constexpr DWORD kX = 0x00, kY = 0x55, kZ = 0xAA, kW = 0xFF;
DWORD Bits(float value)
{
    DWORD bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// Byte code of version 2 and later: each instruction token carries its length.
struct Code
{
    std::vector<DWORD> tokens;
    explicit Code(DWORD version) : tokens{version} {}
    Code& Op(DWORD opcode, std::initializer_list<DWORD> params, DWORD control = 0)
    {
        tokens.push_back(opcode | control << 16 | static_cast<DWORD>(params.size()) << 24);
        tokens.insert(tokens.end(), params);
        return *this;
    }
    // Version 1 instructions carry no length; `extra` is OR-ed into the instruction token (co-issue).
    Code& Op1(DWORD opcode, std::initializer_list<DWORD> params, DWORD extra = 0)
    {
        tokens.push_back(opcode | extra);
        tokens.insert(tokens.end(), params);
        return *this;
    }
    Code& Dcl(DWORD usage, DWORD index, DWORD dst) { return Op(31, {0x80000000u | usage | index << 16, dst}); }
    Code& Def(DWORD reg, float x, float y, float z, float w)
    {
        return Op(81, {Dst(CONST, reg), Bits(x), Bits(y), Bits(z), Bits(w)});
    }
    std::vector<DWORD> End()
    {
        tokens.push_back(0x0000FFFF);
        return tokens;
    }
};
constexpr DWORD VS(DWORD major, DWORD minor)
{
    return 0xFFFE0000u | major << 8 | minor;
}
constexpr DWORD PS(DWORD major, DWORD minor)
{
    return 0xFFFF0000u | major << 8 | minor;
}
enum : DWORD
{
    MOV = 1,
    ADD = 2,
    SUB = 3,
    MAD = 4,
    MUL = 5,
    RCP = 6,
    RSQ = 7,
    DP3 = 8,
    DP4 = 9,
    MIN = 10,
    MAX = 11,
    SLT = 12,
    SGE = 13,
    EXP = 14,
    LOG = 15,
    LIT = 16,
    DST = 17,
    LRP = 18,
    FRC = 19,
    M4X4 = 20,
    CALL = 25,
    CALLNZ = 26,
    LOOPOP = 27,
    RET = 28,
    ENDLOOP = 29,
    LABELOP = 30,
    POW = 32,
    CRS = 33,
    ABS = 35,
    NRM = 36,
    SINCOS = 37,
    REP = 38,
    ENDREP = 39,
    IF = 40,
    IFC = 41,
    ELSE = 42,
    ENDIF = 43,
    BREAK = 44,
    BREAKC = 45,
    MOVA = 46,
    DEFI = 48,
    TEXCOORD = 64,
    TEXKILL = 65,
    TEX = 66,
    TEXBEM = 67,
    CND = 80,
    CMP = 88,
    DP2ADD = 90,
    DSX = 91,
    SETP = 94,
    TEXLDL = 95,
};
constexpr DWORD kSampler2d = 2u << 27, kSamplerCube = 3u << 27;

// The vertices of the quad over the whole target: clip position, then a texture coordinate set.
struct QuadVertex
{
    float x, y, z, w;
    float u, v, s, q;
};

struct Rgba
{
    double r, g, b, a;
};

int Byte(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

class ShaderDrawTest : public D3D9Fixture
{
protected:
    sim::MachineProfile Machine() override { return sim::ShaderModel3(); }

    void SetUp() override
    {
        D3D9Fixture::SetUp();
        D3DPRESENT_PARAMETERS parameters = Windowed(kSize, kSize);
        parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
        ASSERT_NE(MakeDevice(parameters), nullptr);
        ASSERT_EQ(m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &m_back), D3D_OK);
        ASSERT_EQ(m_device->CreateVertexBuffer(4096, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                               &m_vertices, nullptr),
                  D3D_OK);
        const D3DVERTEXELEMENT9 elements[] = {
            {0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0},
            {0, 16, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_TEXCOORD, 0},
            {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0},
        };
        ASSERT_EQ(m_device->CreateVertexDeclaration(elements, &m_declaration), D3D_OK);
        m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    }

    void TearDown() override
    {
        m_device->SetVertexShader(nullptr);
        m_device->SetPixelShader(nullptr);
        m_device->SetVertexDeclaration(nullptr);
        m_device->SetStreamSource(0, nullptr, 0, 0);
        for (int s = 0; s < 8; ++s)
            m_device->SetTexture(s, nullptr);
        for (IUnknown* object : m_release)
            object->Release();
        if (m_declaration)
            m_declaration->Release();
        if (m_vertices)
            m_vertices->Release();
        if (m_back)
            m_back->Release();
        D3D9Fixture::TearDown();
    }

    IDirect3DVertexShader9* Vertex(const std::vector<DWORD>& code)
    {
        IDirect3DVertexShader9* shader = nullptr;
        EXPECT_EQ(m_device->CreateVertexShader(code.data(), &shader), D3D_OK);
        if (shader)
            m_release.push_back(shader);
        return shader;
    }
    IDirect3DPixelShader9* Pixel(const std::vector<DWORD>& code)
    {
        IDirect3DPixelShader9* shader = nullptr;
        EXPECT_EQ(m_device->CreatePixelShader(code.data(), &shader), D3D_OK);
        if (shader)
            m_release.push_back(shader);
        return shader;
    }

    // vs_3_0 passing the position and the first coordinate set on.
    IDirect3DVertexShader9* PassThrough()
    {
        return Vertex(Code(VS(3, 0))
                          .Dcl(0, 0, Dst(INPUT, 0))
                          .Dcl(5, 0, Dst(INPUT, 1))
                          .Dcl(0, 0, Dst(OUTPUT, 0))
                          .Dcl(5, 0, Dst(OUTPUT, 1))
                          .Op(MOV, {Dst(OUTPUT, 0), Src(INPUT, 0)})
                          .Op(MOV, {Dst(OUTPUT, 1), Src(INPUT, 1)})
                          .End());
    }

    void Clear(D3DCOLOR colour) { ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0), D3D_OK); }

    // The quad over the whole target, coordinates (0, 0) at the top left to (1, 1), q = `q`.
    void Quad(float q = 1.0f, float s = 0.0f)
    {
        const QuadVertex quad[4] = {{-1, 1, 0.5f, 1, 0, 0, s, q},
                                    {1, 1, 0.5f, 1, q, 0, s, q},
                                    {-1, -1, 0.5f, 1, 0, q, s, q},
                                    {1, -1, 0.5f, 1, q, q, s, q}};
        void* data = nullptr;
        ASSERT_EQ(m_vertices->Lock(0, sizeof(quad), &data, D3DLOCK_DISCARD), D3D_OK);
        std::memcpy(data, quad, sizeof(quad));
        m_vertices->Unlock();
        m_device->SetVertexDeclaration(m_declaration);
        m_device->SetStreamSource(0, m_vertices, 0, sizeof(QuadVertex));
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
    }

    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> pixels(kSize * kSize);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(m_back->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (UINT y = 0; y < kSize; ++y)
            std::memcpy(&pixels[y * kSize], static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch, kSize * 4);
        m_back->UnlockRect();
        return pixels;
    }
    uint32_t Pixel(UINT x, UINT y) { return Pixels()[y * kSize + x] & 0xFFFFFFu; }

    // The colour as an X8R8G8B8 target keeps it (alpha is not kept).
    static uint32_t Expected(const Rgba& c)
    {
        return static_cast<uint32_t>(Byte(c.r) << 16 | Byte(c.g) << 8 | Byte(c.b));
    }
    // Each channel within one step of the expected one.
    static ::testing::AssertionResult Near(uint32_t got, uint32_t want)
    {
        for (int shift = 0; shift < 24; shift += 8) {
            int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
            if (std::abs(a - b) > 1) {
                char text[64];
                std::snprintf(text, sizeof(text), "got 0x%06x, want 0x%06x", got, want);
                return ::testing::AssertionFailure() << text;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // An A8R8G8B8 texture with these texels, rows top first, each level a quarter of the one before.
    IDirect3DTexture9* Texture(UINT width, UINT height, const std::vector<std::vector<uint32_t>>& levels)
    {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(m_device->CreateTexture(width, height, static_cast<UINT>(levels.size()), 0, D3DFMT_A8R8G8B8,
                                          D3DPOOL_MANAGED, &texture, nullptr),
                  D3D_OK);
        if (!texture)
            return nullptr;
        for (UINT level = 0; level < levels.size(); ++level) {
            D3DLOCKED_RECT locked;
            EXPECT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
            const UINT w = std::max(1u, width >> level), h = std::max(1u, height >> level);
            for (UINT y = 0; y < h; ++y)
                std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &levels[level][y * w], w * 4);
            texture->UnlockRect(level);
        }
        m_release.push_back(texture);
        return texture;
    }

    void Constants(bool pixel, UINT start, std::initializer_list<std::array<float, 4>> values)
    {
        for (const auto& value : values) {
            if (pixel)
                ASSERT_EQ(m_device->SetPixelShaderConstantF(start++, value.data(), 1), D3D_OK);
            else
                ASSERT_EQ(m_device->SetVertexShaderConstantF(start++, value.data(), 1), D3D_OK);
        }
    }

    IDirect3DSurface9* m_back = nullptr;
    IDirect3DVertexBuffer9* m_vertices = nullptr;
    IDirect3DVertexDeclaration9* m_declaration = nullptr;
    std::vector<IUnknown*> m_release;
};

using V4 = std::array<double, 4>;
using Body = std::function<void(Code&)>;

// An instruction of two or three constant sources into oC0.
Body Into(DWORD opcode, std::initializer_list<DWORD> sources, DWORD mask = 0xF)
{
    std::vector<DWORD> list(sources);
    return [opcode, list, mask](Code& code) {
        code.tokens.push_back(opcode | static_cast<DWORD>(list.size() + 1) << 24);
        code.tokens.push_back(Dst(COLOROUT, 0, mask));
        code.tokens.insert(code.tokens.end(), list.begin(), list.end());
    };
}

// c0 = a, c1 = b, c2 = c of the cases, c3 = -0.5, c4 = (-1, 1, 1, -1), c5 = (0, 0.5, 1, 0.25).
const V4 kA = {0.25, 0.5, 0.75, 0.125}, kB = {0.5, 0.25, 0.125, 0.75}, kC = {0.0625, 0.125, 0.25, 0.5};

void SetCaseConstants(IDirect3DDevice9* device)
{
    const float values[6][4] = {{0.25f, 0.5f, 0.75f, 0.125f},   {0.5f, 0.25f, 0.125f, 0.75f},
                                {0.0625f, 0.125f, 0.25f, 0.5f}, {-0.5f, -0.5f, -0.5f, -0.5f},
                                {-1.0f, 1.0f, 1.0f, -1.0f},     {0.0f, 0.5f, 1.0f, 0.25f}};
    ASSERT_EQ(device->SetPixelShaderConstantF(0, &values[0][0], 6), D3D_OK);
}

TEST_F(ShaderDrawTest, ArithmeticInstructionsGiveTheirDocumentedResults)
{
    const V4 a = kA, b = kB, c = kC;
    const double dot3 = a[0] * b[0] + a[1] * b[1] + a[2] * b[2], dot4 = dot3 + a[3] * b[3];
    const double dot2 = a[0] * b[0] + a[1] * b[1] + c[0];
    const DWORD c0 = Src(CONST, 0), c1 = Src(CONST, 1), c2 = Src(CONST, 2);
    struct Case
    {
        const char* what;
        Body body;
        V4 want;
    };
    const Case cases[] = {
        // add, mul and mad work per component; sub here gives b - a by swapping its sources.
        {"add", Into(ADD, {c0, c1}), {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]}},
        {"sub", Into(SUB, {c1, c0}), {b[0] - a[0], 0, 0, b[3] - a[3]}},
        {"mul", Into(MUL, {c0, c1}), {a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3]}},
        {"mad", Into(MAD, {c0, c1, c2}), {a[0] * b[0] + c[0], a[1] * b[1] + c[1], a[2] * b[2] + c[2], 1}},
        // Dot products replicate into every component.
        {"dp3", Into(DP3, {c0, c1}), {dot3, dot3, dot3, dot3}},
        {"dp4", Into(DP4, {c0, c1}), {dot4, dot4, dot4, dot4}},
        {"dp2add", Into(DP2ADD, {c0, c1, Src(CONST, 2, kX)}), {dot2, dot2, dot2, dot2}},
        {"min", Into(MIN, {c0, c1}), {0.25, 0.25, 0.125, 0.125}},
        {"max", Into(MAX, {c0, c1}), {0.5, 0.5, 0.75, 0.75}},
        // slt and sge give 1 or 0 per component.
        {"slt", Into(SLT, {c0, c1}), {1, 0, 0, 1}},
        {"sge", Into(SGE, {c0, c1}), {0, 1, 1, 0}},
        // Scalar instructions spread the replicated component: 1 / 0.5 = 2 and 1 / sqrt(0.25) = 2, times 0.25.
        {"rcp",
         [](Code& code) {
             code.Op(RCP, {Dst(TEMP, 0), Src(CONST, 5, kY)});
             code.Op(MUL, {Dst(COLOROUT, 0), Src(TEMP, 0), Src(CONST, 0, kX)});
         },
         {0.5, 0.5, 0.5, 0.5}},
        {"rsq",
         [](Code& code) {
             code.Op(RSQ, {Dst(TEMP, 0), Src(CONST, 0, kX)});
             code.Op(MUL, {Dst(COLOROUT, 0), Src(TEMP, 0), Src(CONST, 0, kX)});
         },
         {0.5, 0.5, 0.5, 0.5}},
        // exp is 2 ^ x (0.25); log is log2 of 0.5 = -1, times -0.5.
        {"exp", Into(EXP, {Src(CONST, 0, kX)}, 0x1), {std::pow(2.0, 0.25) - 1.0 + 1.0, 0, 0, 0}},
        {"log",
         [](Code& code) {
             code.Op(LOG, {Dst(TEMP, 0), Src(CONST, 0, kY)});
             code.Op(MUL, {Dst(COLOROUT, 0), Src(TEMP, 0), Src(CONST, 3)});
         },
         {0.5, 0.5, 0.5, 0.5}},
        // pow of 0.125 to 0.5 (the w components).
        {"pow", Into(POW, {Src(CONST, 0, kW), Src(CONST, 2, kW)}), {std::sqrt(0.125), std::sqrt(0.125),
                                                                       std::sqrt(0.125), 1}},
        // frc of 1.25 and the like: c0 + c5.z.
        {"frc",
         [](Code& code) {
             code.Op(ADD, {Dst(TEMP, 0), Src(CONST, 0), Src(CONST, 5, kZ)});
             code.Op(FRC, {Dst(COLOROUT, 0), Src(TEMP, 0)});
         },
         {0.25, 0.5, 0.75, 0.125}},
        // abs of c3 = -0.5.
        {"abs", Into(ABS, {Src(CONST, 3)}), {0.5, 0.5, 0.5, 0.5}},
        // lrp: a * (b - c) + c.
        {"lrp", Into(LRP, {c0, c1, c2}),
         {a[0] * (b[0] - c[0]) + c[0], a[1] * (b[1] - c[1]) + c[1], a[2] * (b[2] - c[2]) + c[2], 1}},
        // cmp: s >= 0 ? b : c, with s = c0 - 0.5 (negative in x, zero in y, positive in z, negative in w).
        {"cmp",
         [c1, c2](Code& code) {
             code.Op(ADD, {Dst(TEMP, 0), Src(CONST, 0), Src(CONST, 3)});
             code.Op(CMP, {Dst(COLOROUT, 0), Src(TEMP, 0), c1, c2});
         },
         {c[0], b[1], b[2], c[3]}},
        // cnd (1.4 and 2.0 alike here): s > 0.5 ? b : c, with s = c0 + 0.25 (0.5, 0.75, 1, 0.375).
        {"cnd",
         [c1, c2](Code& code) {
             code.Op(ADD, {Dst(TEMP, 0), Src(CONST, 0), Src(CONST, 5, kW)});
             code.Op(CMP, {Dst(TEMP, 0), Src(TEMP, 0), Src(TEMP, 0), Src(TEMP, 0)});
             code.Op(SUB, {Dst(TEMP, 0), Src(TEMP, 0), Src(CONST, 3)});
             code.Op(SUB, {Dst(TEMP, 0), Src(TEMP, 0), Src(CONST, 5, kZ)});
             code.Op(CMP, {Dst(COLOROUT, 0), Src(TEMP, 0, 0xE4, 1), c2, c1});
         },
         {c[0], b[1], b[2], c[3]}},
        // nrm divides all four by the length of xyz.
        {"nrm", Into(NRM, {c0}),
         {0.25 / std::sqrt(0.875), 0.5 / std::sqrt(0.875), 0.75 / std::sqrt(0.875), 1}},
        // lit: (1, max(x, 0), x > 0 and y > 0 ? y ^ w : 0, 1) of (0.25, 0.5, 0.75, 0.125).
        {"lit", Into(LIT, {c0}), {1, 0.25, std::pow(0.5, 0.125), 1}},
        // dst: (1, a.y * b.y, a.z, b.w).
        {"dst", Into(DST, {c0, c1}), {1, a[1] * b[1], a[2], b[3]}},
        // crs: the cross product into xyz: (0.25, 0.5, 0.75) x (0.5, 0.25, 0.125), halved and lifted by 0.5.
        {"crs",
         [](Code& code) {
             code.Op(CRS, {Dst(TEMP, 0, 0x7), Src(CONST, 0), Src(CONST, 1)});
             code.Op(MAD, {Dst(COLOROUT, 0), Src(TEMP, 0), Src(CONST, 5, kY), Src(CONST, 5, kY)});
         },
         {0.5 + 0.5 * (0.5 * 0.125 - 0.75 * 0.25), 0.5 + 0.5 * (0.75 * 0.5 - 0.25 * 0.125),
          0.5 + 0.5 * (0.25 * 0.25 - 0.5 * 0.5), 0.5}},
        // sincos of 0.5 radians: cos into x, sin into y.
        {"sincos", Into(SINCOS, {Src(CONST, 5, kY)}, 0x3), {std::cos(0.5), std::sin(0.5), 0, 0}},
    };
    IDirect3DVertexShader9* vs = PassThrough();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Code code(PS(3, 0));
        code.Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 5, kX)});
        test.body(code);
        IDirect3DPixelShader9* ps = Pixel(code.End());
        ASSERT_NE(ps, nullptr);
        SetCaseConstants(m_device);
        m_device->SetVertexShader(vs);
        m_device->SetPixelShader(ps);
        Clear(0xFF0000FF);
        Quad();
        EXPECT_TRUE(Near(Pixel(3, 4), Expected({test.want[0], test.want[1], test.want[2], test.want[3]})));
    }
}

TEST_F(ShaderDrawTest, SourceModifiersSwizzlesAndWriteMasksShapeTheResult)
{
    struct Case
    {
        const char* what;
        Body body;
        V4 want;
    };
    const Case cases[] = {
        // A negated source: -c3 + c0 = c0 + 0.5.
        {"negate", Into(ADD, {Src(CONST, 3, 0xE4, 1), Src(CONST, 0)}), {0.75, 1.0, 1.0, 0.625}},
        // The absolute value of -0.5.
        {"absolute", Into(MOV, {Src(CONST, 3, 0xE4, 11)}), {0.5, 0.5, 0.5, 0.5}},
        // A swizzle reorders: c0.wzyx.
        {"swizzle", Into(MOV, {Src(CONST, 0, 0x1B)}), {0.125, 0.75, 0.5, 0.25}},
        // A write mask keeps the other components of the destination (0 from the first mov).
        {"mask", Into(MOV, {Src(CONST, 0)}, 0x5), {0.25, 0, 0.75, 0}},
        // Saturation clamps before the value is used: clamp(c0 - 0.5) + 0.25.
        {"saturate",
         [](Code& code) {
             code.Op(ADD, {Dst(TEMP, 0, 0xF, 1), Src(CONST, 0), Src(CONST, 3)});
             code.Op(ADD, {Dst(COLOROUT, 0), Src(TEMP, 0), Src(CONST, 5, kW)});
         },
         {0.25, 0.25, 0.5, 0.25}},
    };
    IDirect3DVertexShader9* vs = PassThrough();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Code code(PS(3, 0));
        code.Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 5, kX)});
        test.body(code);
        IDirect3DPixelShader9* ps = Pixel(code.End());
        ASSERT_NE(ps, nullptr);
        SetCaseConstants(m_device);
        m_device->SetVertexShader(vs);
        m_device->SetPixelShader(ps);
        Clear(0xFF0000FF);
        Quad();
        EXPECT_TRUE(Near(Pixel(3, 4), Expected({test.want[0], test.want[1], test.want[2], test.want[3]})));
    }
}

TEST_F(ShaderDrawTest, PixelShaderOneModifiersShiftsAndCoIssueFollowTheirRules)
{
    // Version 1 byte code: no instruction lengths. c0 = (0.75, 0.875, 0.625, 1).
    struct Case
    {
        const char* what;
        DWORD version;
        std::function<void(Code&)> body;
        V4 want;
    };
    const Case cases[] = {
        // _bias subtracts a half, _bx2 doubles that, 1-x complements.
        {"bias",
         PS(1, 4),
         [](Code& c) {
             c.Op1(MOV, {Dst(TEMP, 0), Src(CONST, 0, 0xE4, 2)});
         },
         {0.25, 0.375, 0.125, 0.5}},
        {"bx2",
         PS(1, 4),
         [](Code& c) {
             c.Op1(MOV, {Dst(TEMP, 0), Src(CONST, 0, 0xE4, 4)});
         },
         {0.5, 0.75, 0.25, 1}},
        {"complement",
         PS(1, 1),
         [](Code& c) {
             c.Op1(MOV, {Dst(TEMP, 0), Src(CONST, 0, 0xE4, 6)});
         },
         {0.25, 0.125, 0.375, 0}},
        // Shifts scale the result: _d2 halves, _x2 of a biased source doubles it.
        {"d2",
         PS(1, 4),
         [](Code& c) {
             c.Op1(MOV, {Dst(TEMP, 0, 0xF, 0, 15), Src(CONST, 0)});
         },
         {0.375, 0.4375, 0.3125, 0.5}},
        {"x2",
         PS(1, 1),
         [](Code& c) {
             c.Op1(MOV, {Dst(TEMP, 0, 0xF, 0, 1), Src(CONST, 0, 0xE4, 2)});
         },
         {0.5, 0.75, 0.25, 1}},
        // Co-issued instructions read their sources before either writes: alpha takes r0.b before the colour mov
        // (1), and the blend below multiplies the colour by it.
        {"co-issue",
         PS(1, 1),
         [](Code& c) {
             c.Op1(MOV, {Dst(TEMP, 0), Src(CONST, 1)});
             c.Op1(MOV, {Dst(TEMP, 0, 0x7), Src(CONST, 0)});
             c.Op1(MOV, {Dst(TEMP, 0, 0x8), Src(TEMP, 0, kZ)}, 0x40000000);
         },
         {0.75, 0.875, 0.625, 1}},
    };
    IDirect3DVertexShader9* vs = PassThrough();
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Code code(test.version);
        code.Op1(81, {Dst(CONST, 0), Bits(0.75f), Bits(0.875f), Bits(0.625f), Bits(1.0f)});
        code.Op1(81, {Dst(CONST, 1), Bits(1.0f), Bits(1.0f), Bits(1.0f), Bits(1.0f)});
        test.body(code);
        // r0's alpha would scale the colour: the cases that test another thing write alpha 1 after it.
        if (std::string(test.what) != "co-issue") {
            code.Op1(MOV, {Dst(TEMP, 1), Src(TEMP, 0)});
            code.Op1(MOV, {Dst(TEMP, 0, 0x7), Src(TEMP, 1)});
            code.Op1(MOV, {Dst(TEMP, 0, 0x8), Src(CONST, 1)}, 0x40000000);
        }
        IDirect3DPixelShader9* ps = Pixel(code.End());
        ASSERT_NE(ps, nullptr);
        m_device->SetVertexShader(vs);
        m_device->SetPixelShader(ps);
        Clear(0xFF0000FF);
        Quad();
        EXPECT_TRUE(Near(Pixel(3, 4), Expected({test.want[0], test.want[1], test.want[2], test.want[3]})));
    }
}

TEST_F(ShaderDrawTest, TextureInstructionsSampleAsTheirControlsSay)
{
    // 2x2 texels: red, green / blue, white; a second level of one grey texel.
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF, grey = 0xFF808080;
    IDirect3DTexture9* texture = Texture(2, 2, {{red, green, blue, white}, {grey}});
    ASSERT_NE(texture, nullptr);
    IDirect3DVertexShader9* vs = PassThrough();
    auto texld = [](DWORD control, DWORD coordinates) {
        return Code(PS(3, 0))
            .Dcl(5, 0, Dst(INPUT, 0))
            .Op(31, {0x80000000u | kSampler2d, Dst(SAMPLER, 0)})
            .Op(TEX, {Dst(TEMP, 0), coordinates, Src(SAMPLER, 0)}, control)
            .Op(MOV, {Dst(COLOROUT, 0), Src(TEMP, 0)})
            .End();
    };
    struct Case
    {
        const char* what;
        std::vector<DWORD> code;
        float q;                      // the quad's coordinates run 0..q, with q (and bias) as w
        std::array<uint32_t, 3> want; // pixels (1, 1), (6, 1), (3, 6)
    };
    const Case cases[] = {
        // texld with point sampling: the texel under each pixel.
        {"texld", texld(0, Src(INPUT, 0)), 1.0f, {red, green, blue}},
        // texldp divides by w: coordinates 0..2 with w = 2 sample as 0..1.
        {"texldp", texld(1, Src(INPUT, 0)), 2.0f, {red, green, blue}},
        // Without the division, 0..2 clamps: (3, 6) lies past the texture's middle in both directions.
        {"texld of 0..2", texld(0, Src(INPUT, 0)), 2.0f, {red, green, white}},
        // texldb adds w (3) to the level of detail: the second level's grey everywhere.
        {"texldb", texld(2, Src(INPUT, 0)), 3.0f, {grey, grey, grey}},
        // texldl takes the level from w (1): grey.
        {"texldl",
         Code(PS(3, 0))
             .Dcl(5, 0, Dst(INPUT, 0))
             .Op(31, {0x80000000u | kSampler2d, Dst(SAMPLER, 0)})
             .Op(TEXLDL, {Dst(TEMP, 0), Src(INPUT, 0), Src(SAMPLER, 0)})
             .Op(MOV, {Dst(COLOROUT, 0), Src(TEMP, 0)})
             .End(),
         1.0f,
         {grey, grey, grey}},
    };
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    m_device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        IDirect3DPixelShader9* ps = Pixel(test.code);
        ASSERT_NE(ps, nullptr);
        m_device->SetVertexShader(vs);
        m_device->SetPixelShader(ps);
        m_device->SetTexture(0, texture);
        Clear(0xFF000000);
        Quad(test.q);
        EXPECT_TRUE(Near(Pixel(1, 1), test.want[0] & 0xFFFFFF));
        EXPECT_TRUE(Near(Pixel(6, 1), test.want[1] & 0xFFFFFF));
        EXPECT_TRUE(Near(Pixel(3, 6), test.want[2] & 0xFFFFFF));
    }

    // texkill of (u - 0.5, v - 0.5) discards where either is negative: only the bottom right quarter is drawn.
    IDirect3DPixelShader9* kill = Pixel(Code(PS(2, 0))
                                            .Op(31, {0x80000000u, Dst(TEXTURE, 0)})
                                            .Def(1, -0.5f, -0.5f, -0.5f, -0.5f)
                                            .Def(2, 1.0f, 1.0f, 0.0f, 1.0f)
                                            .Op(ADD, {Dst(TEMP, 0), Src(TEXTURE, 0), Src(CONST, 1)})
                                            .Op(TEXKILL, {Dst(TEMP, 0, 0x3)})
                                            .Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 2)})
                                            .End());
    ASSERT_NE(kill, nullptr);
    m_device->SetPixelShader(kill);
    Clear(0xFF000000);
    Quad();
    EXPECT_EQ(Pixel(6, 6), 0xFFFF00u);
    EXPECT_EQ(Pixel(1, 1), 0u);
    EXPECT_EQ(Pixel(6, 1), 0u);
    EXPECT_EQ(Pixel(1, 6), 0u);

    // dsx and dsy of the coordinates: one pixel moves u and v by 1/8 (v grows downwards), shown times 4.
    IDirect3DPixelShader9* slopes = Pixel(Code(PS(3, 0))
                                              .Dcl(5, 0, Dst(INPUT, 0))
                                              .Def(1, 4.0f, 4.0f, 4.0f, 4.0f)
                                              .Op(DSX, {Dst(TEMP, 0, 0x1), Src(INPUT, 0)})
                                              .Op(92, {Dst(TEMP, 0, 0x2), Src(INPUT, 0)})
                                              .Op(MOV, {Dst(TEMP, 0, 0xC), Src(CONST, 1, kX, 0)})
                                              .Op(MUL, {Dst(COLOROUT, 0), Src(TEMP, 0), Src(CONST, 1)})
                                              .End());
    ASSERT_NE(slopes, nullptr);
    m_device->SetPixelShader(slopes);
    Clear(0xFF000000);
    Quad();
    EXPECT_TRUE(Near(Pixel(3, 3), Expected({0.5, 0.5, 1, 1})));

    // A cube sampler reads the face its direction points at (+x red, -y blue).
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(m_device->CreateCubeTexture(1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    m_release.push_back(cube);
    const uint32_t faces[6] = {red, green, 0xFF00FFFF, blue, white, grey};
    for (int face = 0; face < 6; ++face) {
        D3DLOCKED_RECT locked;
        ASSERT_EQ(cube->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0), D3D_OK);
        std::memcpy(locked.pBits, &faces[face], 4);
        cube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
    }
    IDirect3DPixelShader9* cubic = Pixel(Code(PS(2, 0))
                                             .Op(31, {0x80000000u | kSamplerCube, Dst(SAMPLER, 0)})
                                             .Op(TEX, {Dst(TEMP, 0), Src(CONST, 0), Src(SAMPLER, 0)})
                                             .Op(MOV, {Dst(COLOROUT, 0), Src(TEMP, 0)})
                                             .End());
    ASSERT_NE(cubic, nullptr);
    m_device->SetPixelShader(cubic);
    m_device->SetTexture(0, cube);
    for (const auto& [direction, want] : {std::pair{std::array<float, 4>{1, 0.1f, 0.2f, 0}, red},
                                          std::pair{std::array<float, 4>{0.1f, -1, 0.2f, 0}, blue}}) {
        m_device->SetPixelShaderConstantF(0, direction.data(), 1);
        Clear(0xFF000000);
        Quad();
        EXPECT_EQ(Pixel(3, 3), want & 0xFFFFFFu);
    }
}

TEST_F(ShaderDrawTest, FlowControlTakesItsBranchesAndCounts)
{
    // Each case adds c5.w (0.25) or c6 (0.125) to r0 as its flow says; r0 goes to the red channel.
    const DWORD quarter = Src(CONST, 5, kW), eighth = Src(CONST, 6, kX);
    auto addQuarter = [quarter](Code& c) { c.Op(ADD, {Dst(TEMP, 0), Src(TEMP, 0), quarter}); };
    struct Case
    {
        const char* what;
        std::function<void(Code&)> body;
        double want;
    };
    const Case cases[] = {
        // if b0 (true) / else: the first branch.
        {"if b0",
         [&](Code& c) {
             c.Op(IF, {Src(CONSTBOOL, 0)});
             addQuarter(c);
             c.Op(ELSE, {});
             addQuarter(c);
             addQuarter(c);
             c.Op(ENDIF, {});
         },
         0.25},
        // if b1 (false): the else branch.
        {"if b1",
         [&](Code& c) {
             c.Op(IF, {Src(CONSTBOOL, 1)});
             addQuarter(c);
             c.Op(ELSE, {});
             addQuarter(c);
             addQuarter(c);
             c.Op(ENDIF, {});
         },
         0.5},
        // ifc_gt c1.x (0.5) > c0.x (0.25).
        {"ifc",
         [&](Code& c) {
             c.Op(IFC, {Src(CONST, 1, kX), Src(CONST, 0, kX)}, 1);
             addQuarter(c);
             c.Op(ENDIF, {});
             c.Op(IFC, {Src(CONST, 0, kX), Src(CONST, 1, kX)}, 1);
             addQuarter(c);
             c.Op(ENDIF, {});
         },
         0.25},
        // loop aL, i0 runs i0.x = 3 times.
        {"loop",
         [&](Code& c) {
             c.Op(LOOPOP, {Src(LOOP, 0), Src(CONSTINT, 0)});
             addQuarter(c);
             c.Op(ENDLOOP, {});
         },
         0.75},
        // rep i1 runs i1.x = 2 times, nested in it a loop of 3 of an eighth.
        {"rep and loop",
         [&](Code& c) {
             c.Op(REP, {Src(CONSTINT, 1)});
             c.Op(LOOPOP, {Src(LOOP, 0), Src(CONSTINT, 0)});
             c.Op(ADD, {Dst(TEMP, 0), Src(TEMP, 0), eighth});
             c.Op(ENDLOOP, {});
             c.Op(ENDREP, {});
         },
         0.75},
        // break leaves the rep in its first turn.
        {"break",
         [&](Code& c) {
             c.Op(REP, {Src(CONSTINT, 0)});
             addQuarter(c);
             c.Op(BREAK, {});
             c.Op(ENDREP, {});
         },
         0.25},
        // breakc_ge r0.x >= 0.5 leaves after two turns of three.
        {"breakc",
         [&](Code& c) {
             c.Op(REP, {Src(CONSTINT, 0)});
             addQuarter(c);
             c.Op(BREAKC, {Src(TEMP, 0, kX), Src(CONST, 1, kX)}, 3);
             c.Op(ENDREP, {});
         },
         0.5},
        // call l0 twice; callnz l0, b1 (false) not at all.
        {"call",
         [&](Code& c) {
             c.Op(CALL, {Src(LABEL, 0)});
             c.Op(CALL, {Src(LABEL, 0)});
             c.Op(CALLNZ, {Src(LABEL, 0), Src(CONSTBOOL, 1)});
         },
         0.5},
        // setp_gt p0, c1, c0 is true in x; (p0.x) add runs, (!p0.y) add too: two quarters.
        {"predicates",
         [&](Code& c) {
             c.Op(SETP, {Dst(PREDICATE, 0), Src(CONST, 1), Src(CONST, 0)}, 1);
             c.tokens.push_back(ADD | 0x10000000u | 4u << 24);
             c.tokens.insert(c.tokens.end(), {Dst(TEMP, 0), Src(PREDICATE, 0, kX), Src(TEMP, 0), quarter});
             c.tokens.push_back(ADD | 0x10000000u | 4u << 24);
             c.tokens.insert(c.tokens.end(), {Dst(TEMP, 0), Src(PREDICATE, 0, kY, 13), Src(TEMP, 0), quarter});
             c.tokens.push_back(ADD | 0x10000000u | 4u << 24);
             c.tokens.insert(c.tokens.end(), {Dst(TEMP, 0), Src(PREDICATE, 0, kY), Src(TEMP, 0), quarter});
         },
         0.5},
    };
    IDirect3DVertexShader9* vs = PassThrough();
    const int ints[8] = {3, 0, 1, 0, 2, 0, 1, 0};
    const BOOL bools[2] = {TRUE, FALSE};
    const float eighthValue[4] = {0.125f, 0.125f, 0.125f, 0.125f};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Code code(PS(3, 0));
        code.Op(MOV, {Dst(TEMP, 0), Src(CONST, 5, kX)});
        test.body(code);
        code.Op(MOV, {Dst(COLOROUT, 0), Src(TEMP, 0, kX)});
        code.Op(RET, {});
        code.Op(LABELOP, {Src(LABEL, 0)});
        addQuarter(code);
        code.Op(RET, {});
        IDirect3DPixelShader9* ps = Pixel(code.End());
        ASSERT_NE(ps, nullptr);
        SetCaseConstants(m_device);
        m_device->SetPixelShaderConstantF(6, eighthValue, 1);
        m_device->SetPixelShaderConstantI(0, ints, 2);
        m_device->SetPixelShaderConstantB(0, bools, 2);
        m_device->SetVertexShader(vs);
        m_device->SetPixelShader(ps);
        Clear(0xFF0000FF);
        Quad();
        EXPECT_TRUE(Near(Pixel(3, 4), Expected({test.want, test.want, test.want, 1})));
    }
}

TEST_F(ShaderDrawTest, RelativeAddressingReadsTheRegisterTheAddressNames)
{
    // c3 is the colour to find; the others are black. The fixed fragment stage shows the vertex colour.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    const float registers[5][4] = {
        {2.0f, 1.7f, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0.25f, 0.5f, 0.75f, 1}, {0, 0, 0, 1}};
    // vs_2_0: mova a0.x, c0.x (2); mov oD0, c[a0.x + 1].
    IDirect3DVertexShader9* vs2 = Vertex(Code(VS(2, 0))
                                             .Dcl(0, 0, Dst(INPUT, 0))
                                             .Op(MOV, {Dst(RASTOUT, 0), Src(INPUT, 0)})
                                             .Op(MOVA, {Dst(ADDR, 0, 0x1), Src(CONST, 0, kX)})
                                             .Op(MOV, {Dst(ATTROUT, 0), Src(CONST, 1) | 0x2000, Register(ADDR, 0)})
                                             .End());
    // vs_1_1: mov a0.x, c0.y (1.7 floors to 1); mov oD0, c[a0.x + 2], with no address token.
    Code one(VS(1, 1));
    one.Op1(31, {0x80000000u, Dst(INPUT, 0)});
    one.Op1(MOV, {Dst(RASTOUT, 0), Src(INPUT, 0)});
    one.Op1(MOV, {Dst(ADDR, 0, 0x1), Src(CONST, 0, kY)});
    one.Op1(MOV, {Dst(ATTROUT, 0), Src(CONST, 2) | 0x2000});
    IDirect3DVertexShader9* vs1 = Vertex(one.End());
    ASSERT_NE(vs2, nullptr);
    ASSERT_NE(vs1, nullptr);
    for (IDirect3DVertexShader9* vs : {vs2, vs1}) {
        m_device->SetVertexShaderConstantF(0, &registers[0][0], 5);
        m_device->SetVertexShader(vs);
        m_device->SetPixelShader(nullptr);
        Clear(0xFF000000);
        Quad();
        EXPECT_TRUE(Near(Pixel(3, 4), Expected({0.25, 0.5, 0.75, 1})));
    }

    // ps_3_0: loop aL from 1, twice: r0 = c[aL] + c[aL + 1]... here c1 + c2 of the case constants.
    IDirect3DPixelShader9* ps =
        Pixel(Code(PS(3, 0))
                  .Op(MOV, {Dst(TEMP, 0), Src(CONST, 5, kX)})
                  .Op(LOOPOP, {Src(LOOP, 0), Src(CONSTINT, 0)})
                  .Op(ADD, {Dst(TEMP, 0), Src(TEMP, 0), Src(CONST, 0) | 0x2000, Register(LOOP, 0)})
                  .Op(ENDLOOP, {})
                  .Op(MOV, {Dst(COLOROUT, 0), Src(TEMP, 0)})
                  .End());
    ASSERT_NE(ps, nullptr);
    const int loop[4] = {2, 1, 1, 0};
    SetCaseConstants(m_device);
    m_device->SetPixelShaderConstantI(0, loop, 1);
    m_device->SetVertexShader(PassThrough());
    m_device->SetPixelShader(ps);
    Clear(0xFF000000);
    Quad();
    EXPECT_TRUE(Near(Pixel(3, 4), Expected({kB[0] + kC[0], kB[1] + kC[1], kB[2] + kC[2], 1})));

    // vs_3_0 writes its outputs by the loop counter: o[aL + 1] = c[aL + 10] for aL 0..2 (texture coordinates
    // 0-2), then only .y of o[aL + 1] = c13.x for aL 1..2; so o1 = (0.1, 0, 0, 0), o2 = (0, 0.05, 0, 0),
    // o3 = (0, 0.05, 0.1, 0).
    const DWORD relative = 0x2000;
    IDirect3DVertexShader9* spread =
        Vertex(Code(VS(3, 0))
                   .Dcl(0, 0, Dst(INPUT, 0))
                   .Dcl(0, 0, Dst(OUTPUT, 0))
                   .Dcl(5, 0, Dst(OUTPUT, 1))
                   .Dcl(5, 1, Dst(OUTPUT, 2))
                   .Dcl(5, 2, Dst(OUTPUT, 3))
                   .Op(MOV, {Dst(OUTPUT, 0), Src(INPUT, 0)})
                   .Op(LOOPOP, {Src(LOOP, 0), Src(CONSTINT, 0)})
                   .Op(MOV, {Dst(OUTPUT, 1) | relative, Register(LOOP, 0), Src(CONST, 10) | relative, Register(LOOP, 0)})
                   .Op(ENDLOOP, {})
                   .Op(LOOPOP, {Src(LOOP, 0), Src(CONSTINT, 1)})
                   .Op(MOV, {Dst(OUTPUT, 1, 0x2) | relative, Register(LOOP, 0), Src(CONST, 13, kX)})
                   .Op(ENDLOOP, {})
                   .End());
    // ps_3_0 reads its inputs by the loop counter: r0 = v[aL] * c[aL + 1].x summed for aL 0..2, with weights
    // 1, 2 and 4: v0 + 2 v1 + 4 v2 = (0.1, 0.3, 0.4).
    IDirect3DPixelShader9* gather =
        Pixel(Code(PS(3, 0))
                  .Def(0, 0, 0, 0, 0)
                  .Def(1, 1, 0, 0, 0)
                  .Def(2, 2, 0, 0, 0)
                  .Def(3, 4, 0, 0, 0)
                  .Def(4, 1, 0, 0, 0)
                  .Dcl(5, 0, Dst(INPUT, 0))
                  .Dcl(5, 1, Dst(INPUT, 1))
                  .Dcl(5, 2, Dst(INPUT, 2))
                  .Op(MOV, {Dst(TEMP, 0), Src(CONST, 0)})
                  .Op(LOOPOP, {Src(LOOP, 0), Src(CONSTINT, 0)})
                  .Op(MAD, {Dst(TEMP, 0), Src(INPUT, 0) | relative, Register(LOOP, 0), Src(CONST, 1, kX) | relative,
                            Register(LOOP, 0), Src(TEMP, 0)})
                  .Op(ENDLOOP, {})
                  .Op(MOV, {Dst(TEMP, 0, 0x8), Src(CONST, 4, kX)})
                  .Op(MOV, {Dst(COLOROUT, 0), Src(TEMP, 0)})
                  .End());
    ASSERT_NE(spread, nullptr);
    ASSERT_NE(gather, nullptr);
    const float outputs[4][4] = {{0.1f, 0, 0, 0}, {0, 0.1f, 0, 0}, {0, 0, 0.1f, 0}, {0.05f, 0, 0, 0}};
    const int vertexLoops[8] = {3, 0, 1, 0, 2, 1, 1, 0};
    const int pixelLoop[4] = {3, 0, 1, 0};
    m_device->SetVertexShaderConstantF(10, &outputs[0][0], 4);
    m_device->SetVertexShaderConstantI(0, vertexLoops, 2);
    m_device->SetPixelShaderConstantI(0, pixelLoop, 1);
    m_device->SetVertexShader(spread);
    m_device->SetPixelShader(gather);
    Clear(0xFF000000);
    Quad();
    EXPECT_TRUE(Near(Pixel(3, 4), Expected({0.1, 0.3, 0.4, 1})));
}

struct ScreenVertex
{
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
};

TEST_F(ShaderDrawTest, PixelShaderOneTextureStagesFollowTheFixedVertexStage)
{
    // Screen positions through the fixed vertex stage feed version 1 pixel shaders: t0 and t1 hold the stages'
    // coordinates (u = x / 8 at a pixel's centre), v0 the vertex colour.
    const uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
    IDirect3DTexture9* stripes = Texture(2, 1, {{black, white}});
    // Red 0.5 and green 0 in every texel: texbem moves u by 0.5 * BUMPENVMAT00.
    IDirect3DTexture9* bump = Texture(1, 1, {{0xFF800000}});
    ASSERT_NE(stripes, nullptr);
    ASSERT_NE(bump, nullptr);
    auto draw = [&](const std::vector<DWORD>& code) {
        IDirect3DPixelShader9* ps = Pixel(code);
        ASSERT_NE(ps, nullptr);
        const ScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFF8040C0u, 0, 0},
                                      {8, 0, 0.5f, 1, 0xFF8040C0u, 1, 0},
                                      {0, 8, 0.5f, 1, 0xFF8040C0u, 0, 1},
                                      {8, 8, 0.5f, 1, 0xFF8040C0u, 1, 1}};
        void* data = nullptr;
        ASSERT_EQ(m_vertices->Lock(0, sizeof(quad), &data, D3DLOCK_DISCARD), D3D_OK);
        std::memcpy(data, quad, sizeof(quad));
        m_vertices->Unlock();
        m_device->SetVertexShader(nullptr);
        m_device->SetPixelShader(ps);
        m_device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        m_device->SetStreamSource(0, m_vertices, 0, sizeof(ScreenVertex));
        Clear(0xFF0000FF);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
    };
    for (DWORD stage = 0; stage < 2; ++stage) {
        m_device->SetSamplerState(stage, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        m_device->SetSamplerState(stage, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        m_device->SetSamplerState(stage, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        m_device->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, 0);
    }
    const double r = 0x80 / 255.0, g = 0x40 / 255.0, b = 0xC0 / 255.0;

    // ps_1_1: tex t0; mul r0, t0, v0: the stripe under the pixel times the vertex colour.
    m_device->SetTexture(0, stripes);
    Code modulate(PS(1, 1));
    modulate.Op1(TEX, {Dst(TEXTURE, 0)});
    modulate.Op1(MUL, {Dst(TEMP, 0), Src(TEXTURE, 0), Src(INPUT, 0)});
    draw(modulate.End());
    EXPECT_EQ(Pixel(1, 3), 0u);
    EXPECT_TRUE(Near(Pixel(6, 3), Expected({r, g, b, 1})));

    // ps_1_1: texcoord t0 gives the coordinates themselves, clamped: (u, v, 0) = (3/8, 5/8, 0).
    Code coordinates(PS(1, 1));
    coordinates.Op1(TEXCOORD, {Dst(TEXTURE, 0)});
    coordinates.Op1(MOV, {Dst(TEMP, 0), Src(TEXTURE, 0)});
    draw(coordinates.End());
    EXPECT_TRUE(Near(Pixel(3, 5), Expected({3.0 / 8, 5.0 / 8, 0, 1})));

    // ps_1_1: tex t0 (the bump map); texbem t1, t0: stage 1 samples at u + 0.5 * 1.0, past the stripes' middle.
    m_device->SetTexture(0, bump);
    m_device->SetTexture(1, stripes);
    const float one = 1.0f, zero = 0.0f;
    DWORD oneBits, zeroBits;
    std::memcpy(&oneBits, &one, 4);
    std::memcpy(&zeroBits, &zero, 4);
    m_device->SetTextureStageState(1, D3DTSS_BUMPENVMAT00, oneBits);
    m_device->SetTextureStageState(1, D3DTSS_BUMPENVMAT01, zeroBits);
    m_device->SetTextureStageState(1, D3DTSS_BUMPENVMAT10, zeroBits);
    m_device->SetTextureStageState(1, D3DTSS_BUMPENVMAT11, zeroBits);
    Code bumped(PS(1, 1));
    bumped.Op1(TEX, {Dst(TEXTURE, 0)});
    bumped.Op1(TEXBEM, {Dst(TEXTURE, 1), Src(TEXTURE, 0)});
    bumped.Op1(MOV, {Dst(TEMP, 0), Src(TEXTURE, 1)});
    draw(bumped.End());
    EXPECT_EQ(Pixel(1, 3), 0xFFFFFFu);
    m_device->SetTextureStageState(1, D3DTSS_BUMPENVMAT00, zeroBits);
    draw(bumped.End());
    EXPECT_EQ(Pixel(1, 3), 0u);

    // ps_1_4: texld r0, t0 of the stripes; the phase's constants halve it.
    m_device->SetTexture(0, stripes);
    Code fourteen(PS(1, 4));
    fourteen.Op1(81, {Dst(CONST, 0), Bits(0.5f), Bits(0.5f), Bits(0.5f), Bits(1.0f)});
    fourteen.Op1(TEX, {Dst(TEMP, 0), Src(TEXTURE, 0)});
    fourteen.Op1(MUL, {Dst(TEMP, 0), Src(TEMP, 0), Src(CONST, 0)});
    draw(fourteen.End());
    EXPECT_TRUE(Near(Pixel(6, 3), Expected({0.5, 0.5, 0.5, 1})));
    EXPECT_EQ(Pixel(1, 3), 0u);
}

TEST_F(ShaderDrawTest, VertexShaderOutputsReachFogClipPlanesAndProjectedCoordinates)
{
    // vs_2_0: the position, oD0 = c1, oFog = c2.x, oT0 = the coordinates.
    IDirect3DVertexShader9* vs = Vertex(Code(VS(2, 0))
                                            .Dcl(0, 0, Dst(INPUT, 0))
                                            .Dcl(5, 0, Dst(INPUT, 1))
                                            .Op(MOV, {Dst(RASTOUT, 0), Src(INPUT, 0)})
                                            .Op(MOV, {Dst(ATTROUT, 0), Src(CONST, 1)})
                                            .Op(MOV, {Dst(RASTOUT, 1, 0x1), Src(CONST, 2, kX)})
                                            .Op(MOV, {Dst(OUTPUT, 0), Src(INPUT, 1)})
                                            .End());
    ASSERT_NE(vs, nullptr);
    const float colour[4] = {0.25f, 0.5f, 1.0f, 1.0f}, fog[4] = {0.25f, 0, 0, 0};
    m_device->SetVertexShaderConstantF(1, colour, 1);
    m_device->SetVertexShaderConstantF(2, fog, 1);
    m_device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    m_device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFF0000);
    // The fog factor is the shader's: colour * 0.25 + fog colour * 0.75.
    const Rgba fogged = {0.25 * 0.25 + 0.75, 0.5 * 0.25, 1.0 * 0.25, 1};
    // Through the fixed fragment stage...
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    m_device->SetVertexShader(vs);
    Clear(0xFF000000);
    Quad();
    EXPECT_TRUE(Near(Pixel(3, 4), Expected(fogged)));
    // ...and after a ps_2_0 that passes the colour on.
    IDirect3DPixelShader9* ps =
        Pixel(Code(PS(2, 0)).Op(31, {0x80000000u, Dst(INPUT, 0)}).Op(MOV, {Dst(COLOROUT, 0), Src(INPUT, 0)}).End());
    ASSERT_NE(ps, nullptr);
    m_device->SetPixelShader(ps);
    Clear(0xFF000000);
    Quad();
    EXPECT_TRUE(Near(Pixel(3, 4), Expected(fogged)));
    // A ps_3_0 fogs itself: no fog after it.
    IDirect3DPixelShader9* ps3 = Pixel(Code(PS(3, 0)).Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 0)}).End());
    ASSERT_NE(ps3, nullptr);
    m_device->SetPixelShaderConstantF(0, colour, 1);
    m_device->SetVertexShader(PassThrough());
    m_device->SetPixelShader(ps3);
    Clear(0xFF000000);
    Quad();
    EXPECT_TRUE(Near(Pixel(3, 4), Expected({0.25, 0.5, 1, 1})));
    m_device->SetRenderState(D3DRS_FOGENABLE, FALSE);

    // A clip plane is in clip space: (1, 0, 0, 0) keeps x >= 0, the right half.
    const float plane[4] = {1, 0, 0, 0};
    m_device->SetClipPlane(0, plane);
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 1);
    Clear(0xFF000000);
    Quad();
    EXPECT_EQ(Pixel(1, 4), 0u);
    EXPECT_TRUE(Near(Pixel(6, 4), Expected({0.25, 0.5, 1, 1})));
    m_device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);

    // ps_1_1's tex divides by the component the stage's count names when its flags say projected: the vertex
    // shader gives (2u, 2v, 0, 2) and COUNT4 | PROJECTED makes it (u, v) again.
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    IDirect3DTexture9* texture = Texture(2, 2, {{red, green, blue, white}});
    ASSERT_NE(texture, nullptr);
    m_device->SetTexture(0, texture);
    m_device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    m_device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    Code one(PS(1, 1));
    one.Op1(TEX, {Dst(TEXTURE, 0)});
    one.Op1(MOV, {Dst(TEMP, 0), Src(TEXTURE, 0)});
    m_device->SetPixelShader(Pixel(one.End()));
    m_device->SetVertexShader(vs);
    m_device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT4 | D3DTTFF_PROJECTED);
    Clear(0xFF000000);
    Quad(2.0f);
    EXPECT_EQ(Pixel(6, 1), green & 0xFFFFFFu);
    EXPECT_EQ(Pixel(3, 6), blue & 0xFFFFFFu);
    m_device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    Clear(0xFF000000);
    Quad(2.0f);
    EXPECT_EQ(Pixel(3, 6), white & 0xFFFFFFu);
}

// After a vertex shader and no pixel shader the texture stages read the shader's second colour (oD1) as the
// highlight one, keep the temporary register and each stage's constant, as the stage formulas say; the highlight sum
// comes after the last stage when highlight is on, and the shader's fog factor then fogs the pixel.
TEST_F(ShaderDrawTest, TextureStagesAfterAVertexShaderReadItsHighlightColourTheRegisterAndTheirConstants)
{
    // vs_2_0: oD0 = c1, oD1 = c3, oFog = c2.x, oT0 = the coordinates.
    IDirect3DVertexShader9* vs = Vertex(Code(VS(2, 0))
                                            .Dcl(0, 0, Dst(INPUT, 0))
                                            .Dcl(5, 0, Dst(INPUT, 1))
                                            .Op(MOV, {Dst(RASTOUT, 0), Src(INPUT, 0)})
                                            .Op(MOV, {Dst(ATTROUT, 0), Src(CONST, 1)})
                                            .Op(MOV, {Dst(ATTROUT, 1), Src(CONST, 3)})
                                            .Op(MOV, {Dst(RASTOUT, 1, 0x1), Src(CONST, 2, kX)})
                                            .Op(MOV, {Dst(OUTPUT, 0), Src(INPUT, 1)})
                                            .End());
    ASSERT_NE(vs, nullptr);
    const V4 diffuse = {0.25, 0.5, 0.75, 0.5}, highlight = {0.5, 0.125, 0.25, 0.75};
    const uint32_t texel = 0x40C08020;
    const V4 texture = {0xC0 / 255.0, 0x80 / 255.0, 0x20 / 255.0, 0x40 / 255.0};
    Constants(false, 1, {{float(diffuse[0]), float(diffuse[1]), float(diffuse[2]), float(diffuse[3])}});
    Constants(false, 3, {{float(highlight[0]), float(highlight[1]), float(highlight[2]), float(highlight[3])}});
    IDirect3DTexture9* map = Texture(1, 1, {{texel}});
    ASSERT_NE(map, nullptr);
    for (DWORD stage = 0; stage < 3; ++stage)
        m_device->SetTexture(stage, map);
    auto unit = [](uint32_t c) {
        return V4{((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24) / 255.0};
    };
    struct Stage
    {
        DWORD colourOp, colourArg1, colourArg2, colourArg0;
        DWORD alphaOp, alphaArg1;
        DWORD result;
        D3DCOLOR constant;
    };
    struct Case
    {
        const char* what;
        std::vector<Stage> stages;
        BOOL highlightOn;
        float fog; // the shader's fog factor, 1 for no fog
    };
    const std::vector<Stage> kept = {
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_SPECULAR, 0, D3DTOP_SELECTARG1, D3DTA_SPECULAR, D3DTA_TEMP, 0},
        {D3DTOP_MULTIPLYADD, D3DTA_DIFFUSE, D3DTA_CONSTANT, D3DTA_TEMP, D3DTOP_SELECTARG1, D3DTA_DIFFUSE,
         D3DTA_CURRENT, 0x80402080}};
    const Case cases[] = {
        {"the shader's second colour",
         {{D3DTOP_SELECTARG1, D3DTA_SPECULAR, 0, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, 0}},
         FALSE,
         1.0f},
        {"its alpha as grey, past a stage that selects the diffuse colour",
         {{D3DTOP_SELECTARG1, D3DTA_SPECULAR, 0, 0, D3DTOP_SELECTARG1, D3DTA_SPECULAR, D3DTA_TEMP, 0},
          {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, 0, 0, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_CURRENT, 0},
          {D3DTOP_ADD, D3DTA_TEMP | D3DTA_ALPHAREPLICATE, D3DTA_CURRENT, 0, D3DTOP_SELECTARG1, D3DTA_CURRENT,
           D3DTA_CURRENT, 0}},
         FALSE,
         1.0f},
        {"a stage's constant blended by the texture's alpha",
         {{D3DTOP_LERP, D3DTA_CONSTANT, D3DTA_DIFFUSE, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTOP_SELECTARG1,
           D3DTA_DIFFUSE, D3DTA_CURRENT, 0x20E06010}},
         FALSE,
         1.0f},
        {"the register kept, then a multiply-add with the second stage's constant", kept, FALSE, 1.0f},
        {"the same with the highlight sum and the shader's fog", kept, TRUE, 0.25f},
    };
    const V4 fogColour = {1.0, 0.0, 0.0, 1.0};
    m_device->SetRenderState(D3DRS_FOGCOLOR, 0xFFFF0000);
    m_device->SetVertexShader(vs);
    for (const Case& c : cases) {
        for (DWORD stage = 0; stage < 4; ++stage) {
            const bool on = stage < c.stages.size();
            const Stage& st = on ? c.stages[stage] : c.stages[0];
            m_device->SetTextureStageState(stage, D3DTSS_COLOROP, on ? st.colourOp : D3DTOP_DISABLE);
            m_device->SetTextureStageState(stage, D3DTSS_COLORARG1, st.colourArg1);
            m_device->SetTextureStageState(stage, D3DTSS_COLORARG2, st.colourArg2);
            m_device->SetTextureStageState(stage, D3DTSS_COLORARG0, st.colourArg0);
            m_device->SetTextureStageState(stage, D3DTSS_ALPHAOP, on ? st.alphaOp : D3DTOP_DISABLE);
            m_device->SetTextureStageState(stage, D3DTSS_ALPHAARG1, st.alphaArg1);
            m_device->SetTextureStageState(stage, D3DTSS_RESULTARG, st.result);
            m_device->SetTextureStageState(stage, D3DTSS_CONSTANT, st.constant);
        }
        m_device->SetRenderState(D3DRS_SPECULARENABLE, c.highlightOn);
        m_device->SetRenderState(D3DRS_FOGENABLE, c.fog < 1.0f);
        Constants(false, 2, {{c.fog, 0, 0, 0}});
        Clear(0xFF000000);
        Quad();
        // The registers through the stages: current starts as the diffuse colour, the temporary one as zero.
        V4 current = diffuse, temp = {0, 0, 0, 0};
        for (const Stage& st : c.stages) {
            const V4 out = StageResult(
                {st.colourOp, st.colourArg1, st.colourArg2, st.colourArg0, st.alphaOp, st.alphaArg1, 0, 0},
                [&](DWORD select) {
                    return select == D3DTA_TEXTURE    ? texture
                           : select == D3DTA_SPECULAR ? highlight
                           : select == D3DTA_TEMP     ? temp
                           : select == D3DTA_CONSTANT ? unit(st.constant)
                           : select == D3DTA_CURRENT  ? current
                                                      : diffuse;
                });
            (st.result == D3DTA_TEMP ? temp : current) = out;
        }
        Rgba want{};
        double* channels[3] = {&want.r, &want.g, &want.b};
        for (int channel = 0; channel < 3; ++channel) {
            double value = current[channel];
            if (c.highlightOn)
                value = std::min(1.0, value + highlight[channel]);
            *channels[channel] = c.fog * value + (1 - c.fog) * fogColour[channel];
        }
        EXPECT_TRUE(Near(Pixel(3, 4), Expected(want))) << c.what;
    }
    m_device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    m_device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    for (DWORD stage = 0; stage < 4; ++stage)
        m_device->SetTextureStageState(stage, D3DTSS_RESULTARG, D3DTA_CURRENT);
}

// A pixel shader's second colour lands in render target 1, its first in target 0.
TEST_F(ShaderDrawTest, APixelShadersSecondColourDrawsIntoRenderTargetOne)
{
    IDirect3DSurface9* second = nullptr;
    ASSERT_EQ(
        m_device->CreateRenderTarget(kSize, kSize, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &second, nullptr),
        D3D_OK);
    m_release.push_back(second);
    IDirect3DPixelShader9* ps = Pixel(
        Code(PS(3, 0)).Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 0)}).Op(MOV, {Dst(COLOROUT, 1), Src(CONST, 1)}).End());
    ASSERT_NE(ps, nullptr);
    const float colours[8] = {0.25f, 0.5f, 1.0f, 1.0f, 1.0f, 0.75f, 0.0f, 1.0f};
    m_device->SetPixelShaderConstantF(0, colours, 2);
    m_device->SetVertexShader(PassThrough());
    m_device->SetPixelShader(ps);
    ASSERT_EQ(m_device->SetRenderTarget(1, second), D3D_OK);
    // The clear reaches both targets.
    Clear(0xFF000000);
    Quad();
    ASSERT_EQ(m_device->SetRenderTarget(1, nullptr), D3D_OK);
    EXPECT_TRUE(Near(Pixel(3, 4), Expected({0.25, 0.5, 1, 1})));
    D3DLOCKED_RECT locked;
    ASSERT_EQ(second->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (UINT y = 0; y < kSize; y += 3)
        for (UINT x = 0; x < kSize; x += 3) {
            uint32_t pixel;
            std::memcpy(&pixel, static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch + 4 * x, 4);
            EXPECT_TRUE(Near(pixel & 0xFFFFFFu, Expected({1, 0.75, 0, 1}))) << "pixel " << x << "," << y;
        }
    second->UnlockRect();
}

TEST_F(ShaderDrawTest, ASkinnedMeshMovesWithItsBones)
{
    // vs_2_0 blending two bones by the weight: each bone three rows (c10 on) of a 4x3 matrix.
    struct SkinVertex
    {
        float x, y, z;
        float weight;
        BYTE bones[4];
    };
    const D3DVERTEXELEMENT9 elements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_FLOAT1, 0, D3DDECLUSAGE_BLENDWEIGHT, 0},
        {0, 16, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
        {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0},
    };
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(m_device->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    m_release.push_back(declaration);
    Code code(VS(2, 0));
    code.Dcl(0, 0, Dst(INPUT, 0)).Dcl(1, 0, Dst(INPUT, 1)).Dcl(2, 0, Dst(INPUT, 2));
    for (DWORD which = 0; which < 2; ++which) {
        // a0.x = bone index * 3; r(1 + which) = the position through that bone.
        code.Op(MUL, {Dst(TEMP, 0, 0x1), Src(INPUT, 2, which == 0 ? kX : kY), Src(CONST, 4, kX)});
        code.Op(MOVA, {Dst(ADDR, 0, 0x1), Src(TEMP, 0, kX)});
        for (DWORD row = 0; row < 3; ++row)
            code.Op(DP4,
                    {Dst(TEMP, 1 + which, 1u << row), Src(INPUT, 0), Src(CONST, 10 + row) | 0x2000, Register(ADDR, 0)});
    }
    // position = w * first + (1 - w) * second, w = 1.
    code.Op(ADD, {Dst(TEMP, 3, 0x1), Src(CONST, 4, kY), Src(INPUT, 1, kX, 1)});
    code.Op(MUL, {Dst(TEMP, 1, 0x7), Src(TEMP, 1), Src(INPUT, 1, kX)});
    code.Op(MAD, {Dst(TEMP, 1, 0x7), Src(TEMP, 2), Src(TEMP, 3, kX), Src(TEMP, 1)});
    code.Op(MOV, {Dst(TEMP, 1, 0x8), Src(CONST, 4, kY)});
    code.Op(MOV, {Dst(RASTOUT, 0), Src(TEMP, 1)});
    code.Op(MOV, {Dst(ATTROUT, 0), Src(CONST, 5)});
    IDirect3DVertexShader9* vs = Vertex(code.End());
    ASSERT_NE(vs, nullptr);
    // A square of clip x and y -0.25..0.25, every vertex half on bone 0 and half on bone 1.
    const SkinVertex square[4] = {{-0.25f, 0.25f, 0.5f, 0.5f, {0, 1, 0, 0}},
                                  {0.25f, 0.25f, 0.5f, 0.5f, {0, 1, 0, 0}},
                                  {-0.25f, -0.25f, 0.5f, 0.5f, {0, 1, 0, 0}},
                                  {0.25f, -0.25f, 0.5f, 0.5f, {0, 1, 0, 0}}};
    void* data = nullptr;
    ASSERT_EQ(m_vertices->Lock(0, sizeof(square), &data, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(data, square, sizeof(square));
    m_vertices->Unlock();
    const float fixed[2][4] = {{3, 1, 0, 0}, {1, 1, 1, 1}};
    m_device->SetVertexShaderConstantF(4, &fixed[0][0], 2);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    // The bones: rows of [I | t] with t = (tx, ty, 0).
    auto pose = [&](float firstX, float secondY) {
        const float bones[6][4] = {{1, 0, 0, firstX}, {0, 1, 0, 0},       {0, 0, 1, 0},
                                   {1, 0, 0, 0},      {0, 1, 0, secondY}, {0, 0, 1, 0}};
        m_device->SetVertexShaderConstantF(10, &bones[0][0], 6);
        m_device->SetVertexShader(vs);
        m_device->SetVertexDeclaration(declaration);
        m_device->SetStreamSource(0, m_vertices, 0, sizeof(SkinVertex));
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
    };
    // Bone 0 moves x by 1 and bone 1 y by 0: half of each moves the square right by 0.5 in clip space, two pixels
    // (clip x 0.25..0.75 is pixels 5 and 6).
    pose(1.0f, 0.0f);
    EXPECT_EQ(Pixel(5, 3), 0xFFFFFFu);
    EXPECT_EQ(Pixel(6, 4), 0xFFFFFFu);
    EXPECT_EQ(Pixel(3, 3), 0u);
    // Bone 1 moves y by -1 too: the square goes down by 0.5 (pixels 5 and 6 in y).
    pose(1.0f, -1.0f);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);
    EXPECT_EQ(Pixel(5, 3), 0u);
}

TEST_F(ShaderDrawTest, ShadersAreTranslatedOnceAndRefusedWhenTheyCannotRun)
{
    // An instruction the format does not have: creation fails, as the runtime refuses a bad token stream.
    AllowViolations();
    const std::vector<DWORD> bad = Code(PS(2, 0)).Op(75, {Dst(TEMP, 0), Src(CONST, 0)}).End();
    IDirect3DPixelShader9* refused = nullptr;
    EXPECT_EQ(m_device->CreatePixelShader(bad.data(), &refused), D3DERR_INVALIDCALL);
    EXPECT_EQ(refused, nullptr);
    // A vertex texture read of a sampler above 3, and a label called that is never begun.
    const std::vector<DWORD> sampler = Code(VS(3, 0)).Op(TEXLDL, {Dst(TEMP, 0), Src(CONST, 0), Src(SAMPLER, 5)}).End();
    const std::vector<DWORD> label = Code(VS(2, 0)).Op(CALL, {Src(LABEL, 3)}).End();
    // Only outputs are written by relative address, not temporaries.
    const std::vector<DWORD> relativeTemp =
        Code(VS(3, 0)).Op(MOV, {Dst(TEMP, 0) | 0x2000, Register(LOOP, 0), Src(CONST, 0)}).End();
    for (const auto* code : {&sampler, &label, &relativeTemp}) {
        IDirect3DVertexShader9* shader = nullptr;
        EXPECT_EQ(m_device->CreateVertexShader(code->data(), &shader), D3DERR_INVALIDCALL);
    }

    // The same function is translated once, however many shaders are made of it.
    const std::vector<DWORD> same =
        Code(PS(2, 0)).Def(0, 0.5f, 0.25f, 0.125f, 1).Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 0)}).End();
    IDirect3DPixelShader9* first = Pixel(same);
    const uint64_t translated = sim::ShaderTranslations();
    IDirect3DPixelShader9* second = Pixel(same);
    EXPECT_EQ(sim::ShaderTranslations(), translated);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // A steady frame links nothing: two pairs drawn in turn link once each, in the first frame.
    IDirect3DVertexShader9* vs = PassThrough();
    IDirect3DPixelShader9* other =
        Pixel(Code(PS(2, 0)).Def(0, 0.25f, 0.75f, 0.5f, 1).Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 0)}).End());
    ASSERT_NE(other, nullptr);
    uint64_t links = 0;
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 1)
            links = sim::ShaderProgramLinks();
        for (IDirect3DPixelShader9* ps : {first, other}) {
            m_device->SetVertexShader(vs);
            m_device->SetPixelShader(ps);
            Quad();
        }
    }
    EXPECT_EQ(sim::ShaderProgramLinks(), links);
    EXPECT_TRUE(Near(Pixel(3, 3), Expected({0.25, 0.75, 0.5, 1})));
}

TEST_F(ShaderDrawTest, DrawsThatOnlySwitchShadersAndConstantsEachDrawWithTheirOwn)
{
    // Draws one after another with only shaders and constants set between them, each pair's quad moved into a
    // quarter of the target by c0; a pair sampling a texture the others do not comes among them.
    // vs_3_0: the position moved by c0, the coordinates passed on (first) or c2 in their place (second).
    auto moved = [&](bool passCoordinates) {
        Code code(VS(3, 0));
        code.Dcl(0, 0, Dst(INPUT, 0)).Dcl(5, 0, Dst(INPUT, 1)).Dcl(0, 0, Dst(OUTPUT, 0)).Dcl(5, 0, Dst(OUTPUT, 1));
        code.Op(ADD, {Dst(OUTPUT, 0), Src(INPUT, 0), Src(CONST, 0)});
        code.Op(MOV, {Dst(OUTPUT, 1), passCoordinates ? Src(INPUT, 1) : Src(CONST, 2)});
        return Vertex(code.End());
    };
    IDirect3DVertexShader9* passing = moved(true);
    IDirect3DVertexShader9* constant = moved(false);
    // ps_3_0: c0; the coordinates; the texture at the coordinates.
    IDirect3DPixelShader9* flat = Pixel(Code(PS(3, 0)).Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 0)}).End());
    IDirect3DPixelShader9* coordinates =
        Pixel(Code(PS(3, 0)).Dcl(5, 0, Dst(INPUT, 0)).Op(MOV, {Dst(COLOROUT, 0), Src(INPUT, 0)}).End());
    IDirect3DPixelShader9* sampling = Pixel(Code(PS(3, 0))
                                                .Dcl(5, 0, Dst(INPUT, 0))
                                                .Op(31, {0x80000000u | kSampler2d, Dst(SAMPLER, 0)})
                                                .Op(TEX, {Dst(COLOROUT, 0), Src(INPUT, 0), Src(SAMPLER, 0)})
                                                .End());
    IDirect3DTexture9* texture = Texture(1, 1, {{0xFF336699u}});
    ASSERT_TRUE(passing && constant && flat && coordinates && sampling && texture);
    m_device->SetTexture(0, texture);

    // The quad over the top left quarter.
    const QuadVertex quad[4] = {{-1, 1, 0.5f, 1, 0, 0, 0, 1},
                                {0, 1, 0.5f, 1, 1, 0, 0, 1},
                                {-1, 0, 0.5f, 1, 0, 1, 0, 1},
                                {0, 0, 0.5f, 1, 1, 1, 0, 1}};
    void* data = nullptr;
    ASSERT_EQ(m_vertices->Lock(0, sizeof(quad), &data, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(data, quad, sizeof(quad));
    m_vertices->Unlock();
    m_device->SetVertexDeclaration(m_declaration);
    m_device->SetStreamSource(0, m_vertices, 0, sizeof(QuadVertex));

    struct Step
    {
        IDirect3DVertexShader9* vs;
        IDirect3DPixelShader9* ps;
        float right, down;          // the quarter: 0 or 1
        std::array<float, 4> value; // the flat pixel shader's c0, or the constant coordinates' c2
        Rgba want;
    };
    const Step steps[] = {
        {passing, flat, 0, 0, {0.25f, 0.5f, 0.75f, 1}, {0.25, 0.5, 0.75, 1}},
        {passing, flat, 1, 0, {0.75f, 0.25f, 0.5f, 1}, {0.75, 0.25, 0.5, 1}},                   // constants only
        {constant, coordinates, 0, 1, {0.125f, 0.625f, 0.375f, 1}, {0.125, 0.625, 0.375, 1}},   // another pair
        {passing, sampling, 1, 1, {0, 0, 0, 0}, {0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1}}, // a sampler
    };
    // Twice: the second frame's steps in the other order, its first after the clear and the scene's start.
    for (int frame = 0; frame < 2; ++frame) {
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        for (int i = 0; i < 4; ++i) {
            const Step& step = steps[frame == 0 ? i : 3 - i];
            m_device->SetVertexShader(step.vs);
            m_device->SetPixelShader(step.ps);
            Constants(false, 0, {{step.right, -step.down, 0, 0}});
            Constants(step.ps == flat, step.ps == flat ? 0 : 2, {step.value});
            ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        }
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        const std::vector<uint32_t> pixels = Pixels();
        for (const Step& step : steps) {
            const UINT x = step.right ? 5 : 1, y = step.down ? 5 : 1;
            EXPECT_TRUE(Near(pixels[y * kSize + x] & 0xFFFFFFu, Expected(step.want)))
                << "frame " << frame << ", quarter " << x << "," << y;
        }
    }
}

TEST_F(ShaderDrawTest, RegistersWrittenWhileAnotherPairDrewReachAPairAtItsNextDraw)
{
    // Two vertex shaders move the quad by c4 into a quarter; the first colours it c1 + c2, the second c3. Between
    // their draws only some registers are written, some while the other pair is set: each draw must see every
    // register as last written, wherever in the file the written ones lie.
    auto shader = [&](bool sum) {
        Code code(VS(3, 0));
        code.Dcl(0, 0, Dst(INPUT, 0)).Dcl(0, 0, Dst(OUTPUT, 0)).Dcl(5, 0, Dst(OUTPUT, 1));
        code.Op(ADD, {Dst(OUTPUT, 0), Src(INPUT, 0), Src(CONST, 4)});
        if (sum)
            code.Op(ADD, {Dst(OUTPUT, 1), Src(CONST, 1), Src(CONST, 2)});
        else
            code.Op(MOV, {Dst(OUTPUT, 1), Src(CONST, 3)});
        return Vertex(code.End());
    };
    IDirect3DVertexShader9* summing = shader(true);
    IDirect3DVertexShader9* copying = shader(false);
    IDirect3DPixelShader9* coordinates =
        Pixel(Code(PS(3, 0)).Dcl(5, 0, Dst(INPUT, 0)).Op(MOV, {Dst(COLOROUT, 0), Src(INPUT, 0)}).End());
    ASSERT_TRUE(summing && copying && coordinates);
    const QuadVertex quad[4] = {{-1, 1, 0.5f, 1, 0, 0, 0, 1},
                                {0, 1, 0.5f, 1, 1, 0, 0, 1},
                                {-1, 0, 0.5f, 1, 0, 1, 0, 1},
                                {0, 0, 0.5f, 1, 1, 1, 0, 1}};
    void* data = nullptr;
    ASSERT_EQ(m_vertices->Lock(0, sizeof(quad), &data, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(data, quad, sizeof(quad));
    m_vertices->Unlock();
    m_device->SetVertexDeclaration(m_declaration);
    m_device->SetStreamSource(0, m_vertices, 0, sizeof(QuadVertex));
    m_device->SetPixelShader(coordinates);

    struct Write
    {
        UINT reg;
        std::array<float, 4> value;
    };
    struct Step
    {
        IDirect3DVertexShader9* vs;
        std::vector<Write> writes; // before the draw, after the shader is set
        float right, down;         // the quarter c4 moves the quad to
        Rgba want;
    };
    const Step steps[] = {
        {summing,
         {{0, {9, 9, 9, 9}}, {1, {0.25f, 0, 0, 1}}, {2, {0, 0.25f, 0, 0}}, {3, {0.5f, 0.5f, 0.5f, 1}}},
         0, 0, {0.25, 0.25, 0, 1}},
        {copying, {{3, {0, 0, 0.5f, 1}}}, 1, 0, {0, 0, 0.5, 1}},      // c3 written while the first pair is not set
        {summing, {{2, {0, 0.5f, 0.25f, 0}}}, 0, 1, {0.25, 0.5, 0.25, 1}}, // c2 to c4 reach it, c1 stays
        {copying, {}, 1, 1, {0, 0, 0.5, 1}},                           // only c4 since its last draw
    };
    Clear(0xFF000000);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    for (const Step& step : steps) {
        m_device->SetVertexShader(step.vs);
        for (const Write& write : step.writes)
            Constants(false, write.reg, {write.value});
        Constants(false, 4, {{step.right, -step.down, 0, 0}});
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    }
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    const std::vector<uint32_t> pixels = Pixels();
    for (const Step& step : steps) {
        const UINT x = step.right ? 5 : 1, y = step.down ? 5 : 1;
        EXPECT_TRUE(Near(pixels[y * kSize + x] & 0xFFFFFFu, Expected(step.want))) << "quarter " << x << "," << y;
    }
}

TEST_F(ShaderDrawTest, IndexedDrawsThroughShadersReadTheVerticesTheirIndicesName)
{
    // Two quads in one buffer: vertices 0-3 over the top left quarter, 4-7 over the bottom right one. Both index
    // buffers hold three values no draw reads (the starts skip them), then the quad's two triangles: the 16-bit one
    // 0 1 2 (the upper left half) and 2 1 3, the 32-bit one the other way round.
    const QuadVertex quads[8] = {
        {-1, 1, 0.5f, 1, 0, 0, 0, 1}, {0, 1, 0.5f, 1, 1, 0, 0, 1},  {-1, 0, 0.5f, 1, 0, 1, 0, 1},
        {0, 0, 0.5f, 1, 1, 1, 0, 1},  {0, 0, 0.5f, 1, 0, 0, 0, 1},  {1, 0, 0.5f, 1, 1, 0, 0, 1},
        {0, -1, 0.5f, 1, 0, 1, 0, 1}, {1, -1, 0.5f, 1, 1, 1, 0, 1},
    };
    void* data = nullptr;
    ASSERT_EQ(m_vertices->Lock(0, sizeof(quads), &data, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(data, quads, sizeof(quads));
    m_vertices->Unlock();
    const uint32_t values[9] = {9, 9, 9, 0, 1, 2, 2, 1, 3};
    const uint32_t swapped[9] = {9, 9, 9, 2, 1, 3, 0, 1, 2};
    IDirect3DIndexBuffer9* small = nullptr;
    IDirect3DIndexBuffer9* large = nullptr;
    ASSERT_EQ(m_device->CreateIndexBuffer(sizeof(uint16_t) * 9, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                          &small, nullptr),
              D3D_OK);
    m_release.push_back(small);
    ASSERT_EQ(m_device->CreateIndexBuffer(sizeof(values), D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED, &large,
                                          nullptr),
              D3D_OK);
    m_release.push_back(large);
    ASSERT_EQ(small->Lock(0, 0, &data, 0), D3D_OK);
    for (int i = 0; i < 9; ++i)
        static_cast<uint16_t*>(data)[i] = static_cast<uint16_t>(values[i]);
    small->Unlock();
    ASSERT_EQ(large->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, swapped, sizeof(swapped));
    large->Unlock();

    // vs_3_0: the position moved by c0, the coordinates passed on; ps_3_0: c0, or the coordinates as the colour.
    Code move(VS(3, 0));
    move.Dcl(0, 0, Dst(INPUT, 0)).Dcl(5, 0, Dst(INPUT, 1)).Dcl(0, 0, Dst(OUTPUT, 0)).Dcl(5, 0, Dst(OUTPUT, 1));
    move.Op(ADD, {Dst(OUTPUT, 0), Src(INPUT, 0), Src(CONST, 0)}).Op(MOV, {Dst(OUTPUT, 1), Src(INPUT, 1)});
    IDirect3DVertexShader9* vs = Vertex(move.End());
    IDirect3DPixelShader9* flat = Pixel(Code(PS(3, 0)).Op(MOV, {Dst(COLOROUT, 0), Src(CONST, 0)}).End());
    IDirect3DPixelShader9* coordinates =
        Pixel(Code(PS(3, 0)).Dcl(5, 0, Dst(INPUT, 0)).Op(MOV, {Dst(COLOROUT, 0), Src(INPUT, 0)}).End());
    // The same with x turned over (by c1 = (-1, 1, 1, 1)) before the move.
    Code mirror(VS(3, 0));
    mirror.Dcl(0, 0, Dst(INPUT, 0)).Dcl(5, 0, Dst(INPUT, 1)).Dcl(0, 0, Dst(OUTPUT, 0)).Dcl(5, 0, Dst(OUTPUT, 1));
    mirror.Op(MUL, {Dst(TEMP, 0), Src(INPUT, 0), Src(CONST, 1)}).Op(ADD, {Dst(OUTPUT, 0), Src(TEMP, 0), Src(CONST, 0)});
    mirror.Op(MOV, {Dst(OUTPUT, 1), Src(INPUT, 1)});
    IDirect3DVertexShader9* mirrored = Vertex(mirror.End());
    ASSERT_TRUE(vs && mirrored && flat && coordinates);
    Constants(false, 1, {{-1, 1, 1, 1}});
    m_device->SetVertexDeclaration(m_declaration);
    m_device->SetStreamSource(0, m_vertices, 0, sizeof(QuadVertex));

    struct Step
    {
        IDirect3DIndexBuffer9* indices; // set before the draw when it is not the one set
        bool indexed;                   // false: a list of vertices from 0 on
        INT base;
        UINT start, primitives;
        IDirect3DPixelShader9* ps;
        float moveX, moveY;
        std::array<float, 4> colour; // the flat shader's c0
        bool mirror = false;         // drawn by the vertex shader that turns x over
    };
    struct Probe
    {
        UINT x, y;
        Rgba want;
    };
    const Rgba black = {0, 0, 0, 1};
    // The coordinates shader at pixel (5, 1) of the first quad moved right by one: pixel centres lie on whole
    // screen coordinates, the quad's corner on (4, 0), so u = v = 1 / 4.
    const Rgba atCorner = {0.25, 0.25, 0, 1};
    struct Frame
    {
        std::vector<Step> steps;
        std::vector<Probe> probes;
    };
    const Frame frames[] = {
        {{
             {small, true, 0, 3, 2, flat, 0, 0, {0.25f, 0.5f, 0.75f, 1}},  // the top left quarter
             {small, true, 4, 3, 2, flat, 0, 0, {0.75f, 0.25f, 0.5f, 1}},  // the second quad by the base vertex
             {small, true, 0, 3, 1, coordinates, 1, 0, {0, 0, 0, 0}},      // one triangle, another pair, moved right
             {large, true, 0, 6, 1, flat, 0, -1, {0.5f, 0.75f, 0.25f, 1}}, // 32-bit: 0 1 2, moved down
             {large, true, 0, 3, 1, flat, 0, -1, {0.375f, 0.125f, 0.625f, 1}}, // 2 1 3
         },
         {{1, 1, {0.25, 0.5, 0.75, 1}},
          {6, 6, {0.75, 0.25, 0.5, 1}},
          {5, 1, atCorner},
          {7, 3, black}, // below the diagonal from (0, 1) to (1, 0) of the moved triangle
          {0, 5, {0.5, 0.75, 0.25, 1}},
          {3, 7, {0.375, 0.125, 0.625, 1}}}},
        // The 16-bit indices set, a draw without them (the first quad's upper left triangle), then an indexed one
        // (the second quad's) with only constants between them; then the same pixel shader with the other vertex
        // shader: the second quad's triangle turned over into the bottom left quarter's upper right half.
        {{
             {small, false, 0, 0, 1, flat, 0, 0, {0.125f, 0.25f, 0.875f, 1}},
             {small, true, 4, 3, 1, flat, 0, 0, {0.875f, 0.625f, 0.125f, 1}},
             {small, true, 4, 3, 1, flat, 0, 0, {0.25f, 0.875f, 0.625f, 1}, true},
         },
         {{1, 1, {0.125, 0.25, 0.875, 1}},
          {5, 5, {0.875, 0.625, 0.125, 1}},
          {3, 5, {0.25, 0.875, 0.625, 1}},
          {0, 7, black},
          {7, 7, black},
          {3, 3, black},
          {6, 1, black}}},
    };
    int frameNumber = 0;
    for (const Frame& frame : frames) {
        Clear(0xFF000000);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        IDirect3DIndexBuffer9* set = nullptr;
        for (const Step& step : frame.steps) {
            if (step.indices != set) {
                m_device->SetIndices(step.indices);
                set = step.indices;
            }
            m_device->SetVertexShader(step.mirror ? mirrored : vs);
            m_device->SetPixelShader(step.ps);
            Constants(false, 0, {{step.moveX, step.moveY, 0, 0}});
            if (step.ps == flat)
                Constants(true, 0, {step.colour});
            if (step.indexed)
                ASSERT_EQ(
                    m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, step.base, 0, 4, step.start, step.primitives),
                    D3D_OK);
            else
                ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, step.primitives), D3D_OK);
        }
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
        const std::vector<uint32_t> pixels = Pixels();
        for (const Probe& probe : frame.probes)
            EXPECT_TRUE(Near(pixels[probe.y * kSize + probe.x] & 0xFFFFFFu, Expected(probe.want)))
                << "frame " << frameNumber << ", pixel " << probe.x << "," << probe.y;
        ++frameNumber;
    }
}

} // namespace shader_draw
} // namespace talveri::test
