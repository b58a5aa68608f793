/*
 * Checks that the setters of a D3DX constant table put their values into the right shader
 * registers. A test compiles a source string into a table, calls setters with the fixture's
 * device, then reads the registers back from the simulated device state and compares them. The
 * matrices hold counting numbers, so a transposed, shifted or overlong write shows up as a wrong
 * number. Each test releases its tables itself, because the fixture's teardown counts the D3DX
 * objects still alive.
 */
#include "tests/platform/d3dx9/D3DX9Fixture.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace talveri::test {

namespace {

// main reads none of these constants, so the tests depend on the table listing whatever is
// declared. The register numbers are what the cases compare against: a float constant added or
// resized here moves the ones after it, and the expected first registers with them.
const char kSkinningSource[] = R"(
float4x4 World;                  // c0-c3, by columns
row_major float4x4 View;         // c4-c7, by rows
float4x3 Bones[2];               // c8-c13, three columns each
float3 Tints[2];                 // c14-c15
float Fade = 0.25;               // c16
int Passes;                      // i0
bool Fog : register(b3);
float4 main(float4 p : POSITION) : POSITION { return p; }
)";

// 1..16 row by row: element (r, c) is 4r + c + 1.
D3DXMATRIX Counting(float offset = 0)
{
    D3DXMATRIX m;
    // Fills all sixteen floats through the address of the first, which works because D3DXMATRIX
    // stores _11 to _44 row by row without gaps.
    for (int i = 0; i < 16; ++i)
        (&m._11)[i] = static_cast<float>(i + 1) + offset;
    return m;
}

using Registers = std::vector<std::array<float, 4>>;

class ConstantTableTest : public D3DX9Fixture
{
protected:
    // The caller owns the returned table and has to release it. A failed compile is recorded
    // without stopping the test, so callers assert that the table is not null before they use it.
    ID3DXConstantTable* CompileTable(const char* source, const char* target)
    {
        ID3DXBuffer* code = nullptr;
        ID3DXConstantTable* table = nullptr;
        EXPECT_EQ(D3DXCompileShader(source, static_cast<UINT>(std::strlen(source)), nullptr, nullptr, "main", target, 0,
                                    &code, nullptr, &table),
                  D3D_OK);
        // Only the table is wanted. The compiled code is a D3DX buffer of its own and would still
        // count as alive at teardown.
        if (code)
            code->Release();
        return table;
    }

    // Float registers [first, first + count) of the vertex or pixel shader as the device keeps them.
    Registers Floats(bool vertex, UINT first, UINT count)
    {
        // The local state has to outlive file, which refers into it. Register r takes floats 4r to
        // 4r + 3 of that flat array; c14, for instance, begins at float 56.
        sim::DeviceState state = sim::State(Device());
        const std::vector<float>& file = vertex ? state.vertexFloats : state.pixelFloats;
        Registers registers;
        for (UINT r = first; r < first + count; ++r)
            registers.push_back({file[r * 4], file[r * 4 + 1], file[r * 4 + 2], file[r * 4 + 3]});
        return registers;
    }
};

TEST_F(ConstantTableTest, SettersWriteTheRegistersInTheConstantsPacking)
{
    ID3DXConstantTable* table = CompileTable(kSkinningSource, "vs_2_0");
    ASSERT_NE(table, nullptr);
    const D3DXMATRIX m = Counting(), n = Counting(100);
    // n comes first, so the values from 101 up must land in Bones[0] and those of m in Bones[1].
    const D3DXMATRIX* pair[] = {&n, &m};
    const D3DXVECTOR4 tints[] = {D3DXVECTOR4(1, 2, 3, 4), D3DXVECTOR4(5, 6, 7, 8)};
    struct Case
    {
        const char* what;
        std::function<HRESULT(ID3DXConstantTable*, IDirect3DDevice9*)> set;
        UINT first;
        // Its length decides how many registers are compared, so a closing row of zeros checks
        // that the write stopped there.
        Registers expected;
    };
    const Case cases[] = {
        // Packed by columns: register k holds column k, so the device gets the transpose.
        {"matrix by columns",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) { return t->SetMatrix(d, "World", &m); },
         0,
         {{1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}, {4, 8, 12, 16}}},
        {"transpose by columns",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) { return t->SetMatrixTranspose(d, "World", &m); },
         0,
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}},
        // Packed by rows: as given.
        {"matrix by rows",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) { return t->SetMatrix(d, "View", &m); },
         4,
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}},
        // A 4x3 takes the upper-left 4x3 of each matrix: three columns of four; nothing past the array.
        {"array of 4x3 by columns",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) {
             // Three matrices go to an array of two. The third, counting from 201, must not reach
             // c14, which is why the expected list ends with a register of zeros.
             const D3DXMATRIX three[] = {m, n, Counting(200)};
             return t->SetMatrixArray(d, t->GetConstantByName(nullptr, "Bones"), three, 3);
         },
         8,
         {{1, 5, 9, 13},
          {2, 6, 10, 14},
          {3, 7, 11, 15},
          {101, 105, 109, 113},
          {102, 106, 110, 114},
          {103, 107, 111, 115},
          {0, 0, 0, 0}}},
        {"pointer array",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) { return t->SetMatrixPointerArray(d, "Bones", pair, 2); },
         8,
         {{101, 105, 109, 113}, {102, 106, 110, 114}, {103, 107, 111, 115}, {1, 5, 9, 13}}},
        // An element has its own registers.
        {"one element",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) {
             // Each element takes three registers, so Bones[1] begins at 8 + 3 = c11.
             return t->SetMatrix(d, t->GetConstantElement(t->GetConstantByName(nullptr, "Bones"), 1), &m);
         },
         11,
         {{1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}, {0, 0, 0, 0}}},
        // A name with an index stands for the element's handle.
        {"element by name",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) { return t->SetMatrix(d, "Bones[0]", &n); },
         8,
         {{101, 105, 109, 113}, {102, 106, 110, 114}, {103, 107, 111, 115}, {0, 0, 0, 0}}},
        // float3 vectors take x, y and z of each vector; w stays 0.
        {"vector array",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) { return t->SetVectorArray(d, "Tints", tints, 2); },
         14,
         {{1, 2, 3, 0}, {5, 6, 7, 0}, {0, 0, 0, 0}}},
        {"float array over vector elements",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) {
             // The floats run on over the elements without using w: 9, 8 and 7 fill c14, and 6
             // goes to x of c15 rather than to w of c14.
             const float values[] = {9, 8, 7, 6};
             return t->SetFloatArray(d, "Tints", values, 4);
         },
         14,
         {{9, 8, 7, 0}, {6, 0, 0, 0}}},
        {"scalar",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) { return t->SetFloat(d, "Fade", 0.75f); },
         16,
         {{0.75f, 0, 0, 0}}},
        // The default of the initialiser.
        {"defaults",
         [&](ID3DXConstantTable* t, IDirect3DDevice9* d) { return t->SetDefaults(d); },
         16,
         {{0.25f, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // Every register starts from zero, so registers left alone show.
        std::vector<float> zeros(4 * 20, 0.0f);
        // c0 to c19 cover every float constant of the source, the last being c16. The zeros also
        // keep a case from passing on values an earlier one wrote: "scalar" and "defaults" share
        // c16.
        ASSERT_EQ(Device()->SetVertexShaderConstantF(0, zeros.data(), 20), D3D_OK);
        ASSERT_EQ(c.set(table, Device()), D3D_OK) << c.what;
        EXPECT_EQ(Floats(true, c.first, static_cast<UINT>(c.expected.size())), c.expected) << c.what;
    }

    // Integer and boolean constants go to their own register files.
    ASSERT_EQ(table->SetInt(Device(), "Passes", 3), D3D_OK);
    ASSERT_EQ(table->SetBool(Device(), "Fog", TRUE), D3D_OK);
    sim::DeviceState state = sim::State(Device());
    EXPECT_EQ(state.vertexInts[0], 3);
    // The source binds Fog to b3, hence index 3.
    EXPECT_EQ(state.vertexBools[3], TRUE);

    // What the table does not know, and no device, are refused.
    EXPECT_EQ(table->SetMatrix(Device(), "Nothing", &m), D3DERR_INVALIDCALL);
    EXPECT_EQ(table->SetMatrix(nullptr, "World", &m), D3DERR_INVALIDCALL);
    // Bones has elements 0 and 1, so 2 is the first index outside, whether asked for by handle or
    // by name.
    EXPECT_EQ(table->GetConstantElement(table->GetConstantByName(nullptr, "Bones"), 2), nullptr);
    EXPECT_EQ(table->GetConstantByName(nullptr, "Bones[2]"), nullptr);
    EXPECT_EQ(table->Release(), 0u);
}

TEST_F(ConstantTableTest, PixelTablesWritePixelRegistersAndScriptedTablesTheirOwnPlaces)
{
    ID3DXConstantTable* pixel =
        CompileTable("float4 Colour : register(c2);\nfloat4 main() : COLOR { return Colour; }", "ps_2_0");
    ASSERT_NE(pixel, nullptr);
    D3DXVECTOR4 colour(0.1f, 0.2f, 0.3f, 0.4f);
    ASSERT_EQ(pixel->SetVector(Device(), "Colour", &colour), D3D_OK);
    EXPECT_EQ(Floats(false, 2, 1), (Registers{{0.1f, 0.2f, 0.3f, 0.4f}}));
    // Both register files have a c2. The vertex one staying zero shows that a table compiled for
    // ps_2_0 writes to the pixel file alone.
    EXPECT_EQ(Floats(true, 2, 1), (Registers{{0, 0, 0, 0}}));
    pixel->Release();

    // A scripted table, as the renderer's world-matrix arrays use it.
    dx::ShaderScript script;
    script.constants = std::vector<dx::Constant>{dx::Matrix4x4("WorldArray", 40, 2)};
    // The script has to be in place before the compile: the source below declares no WorldArray,
    // so the table can know it only from the script.
    dx::ScriptCompile(script);
    ID3DXConstantTable* scripted = CompileTable("float4 main() : POSITION { return 0; }", "vs_2_0");
    ASSERT_NE(scripted, nullptr);
    const D3DXMATRIX matrices[] = {Counting(), Counting(16)};
    ASSERT_EQ(scripted->SetMatrixArray(Device(), scripted->GetConstantByName(nullptr, "WorldArray"), matrices, 2),
              D3D_OK);
    Registers written = Floats(true, 40, 8);
    EXPECT_EQ(written[0], (std::array<float, 4>{1, 5, 9, 13}));
    // The last register, c47, is the fourth column of the second matrix: 4, 8, 12 and 16, each
    // plus the offset of 16.
    EXPECT_EQ(written[7], (std::array<float, 4>{20, 24, 28, 32}));
    D3DXCONSTANT_DESC desc{};
    // Goes in and out: the first call leaves 1 here, and the second passes that on as the room for
    // descriptions.
    UINT count = 0;
    // Asking for the count only.
    ASSERT_EQ(scripted->GetConstantDesc("WorldArray", nullptr, &count), D3D_OK);
    EXPECT_EQ(count, 1u);
    ASSERT_EQ(scripted->GetConstantDesc("WorldArray", &desc, &count), D3D_OK);
    EXPECT_EQ(desc.RegisterIndex, 40u);
    EXPECT_EQ(desc.RegisterCount, 8u);
    // Two matrices of 16 floats: 2 * 16 * 4 = 128 bytes, the same as 8 registers of 16 bytes.
    EXPECT_EQ(desc.Bytes, 128u);
    scripted->Release();
}

} // namespace

} // namespace talveri::test
