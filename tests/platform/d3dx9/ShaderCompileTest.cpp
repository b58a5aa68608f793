#include "tests/platform/d3dx9/D3DX9Fixture.h"
#include "tests/support/ScratchFolder.h"

#include <climits>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace talveri::test {

namespace {

// Explicit places (c10, b2, s1) stand among uniforms without one, so the table shows how free
// registers are found around taken ones. Each register set is filled on its own: Diffuse holds s1,
// so Environment gets s0, while Count starts at i0. Hidden is static and Picture is a plain
// texture, and neither is tabled. The order of the declarations decides the registers, so a
// uniform added or moved here also changes the indices in kLightingTable.
const char kLightingSource[] = R"(
// Uniforms of every kind the table takes, and some it does not.
float4x4 WorldViewProj;
float4 LightDir : register(c10);
float3 Colours[3];
row_major float4x3 Bones[2];
static const float Hidden = 2.0;
float Scale = 0.5;
bool UseFog : register(b2);
int Count;
sampler2D Diffuse : register(s1);
samplerCUBE Environment;
texture Picture;
struct Light { float4 colour; };
Light TheLight;
matrix<float, 2, 3> Small = {1, 2, 3, 4, 5, 6};

float4 Shade(float4 c) { return c * Scale; }

float4 main(float4 position : POSITION) : POSITION
{
    /* a body with braces { } and ; inside */
    return mul(position, WorldViewProj);
}
)";

// One row of an expected constant table, in the order in which the tests list it. Some loops
// compare only part of a row, so a wrong value in a field such as rows or elements may go
// unnoticed in those tables.
struct ExpectedConstant
{
    // Also serves as the handle in the lookups, since D3DX takes a name where it takes a
    // D3DXHANDLE. Members are therefore written with their path, as in "Sun.inner.uv" or
    // "Lamps[1].turn".
    const char* name;
    D3DXREGISTER_SET set;
    // Both are in registers, not in elements or bytes: Bones has 2 elements of 4 rows each, so its
    // count is 8 and it covers c11 to c18.
    UINT index, count;
    D3DXPARAMETER_CLASS parameterClass;
    // A structure as a whole has no type of its own and is listed as D3DXPT_VOID; its members
    // carry the real types.
    D3DXPARAMETER_TYPE type;
    // The shape as declared, whichever way it is packed: Small is 2 by 3 but takes 3 registers,
    // one per column. For a structure, columns is the sum of the components of its members;
    // elements is 1 for what is not an array.
    UINT rows, columns, elements;
};

// What the default compile makes of kLightingSource, by the rules of d3dx9shader.h.
const ExpectedConstant kLightingTable[] = {
    // Four columns of a column-packed matrix, from c0.
    {"WorldViewProj", D3DXRS_FLOAT4, 0, 4, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 4, 4, 1},
    // Its own place.
    {"LightDir", D3DXRS_FLOAT4, 10, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
    {"Colours", D3DXRS_FLOAT4, 4, 3, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 3, 3},
    // Eight rows do not fit between c7 and the taken c10: they go after it.
    {"Bones", D3DXRS_FLOAT4, 11, 8, D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 3, 2},
    // The first free register left.
    {"Scale", D3DXRS_FLOAT4, 7, 1, D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1, 1},
    {"UseFog", D3DXRS_BOOL, 2, 1, D3DXPC_SCALAR, D3DXPT_BOOL, 1, 1, 1},
    {"Count", D3DXRS_INT4, 0, 1, D3DXPC_SCALAR, D3DXPT_INT, 1, 1, 1},
    {"Diffuse", D3DXRS_SAMPLER, 1, 1, D3DXPC_OBJECT, D3DXPT_SAMPLER2D, 1, 1, 1},
    {"Environment", D3DXRS_SAMPLER, 0, 1, D3DXPC_OBJECT, D3DXPT_SAMPLERCUBE, 1, 1, 1},
    // A structure: one record of its members' registers, in the first free float register; its columns are its
    // members' components.
    {"TheLight", D3DXRS_FLOAT4, 8, 1, D3DXPC_STRUCT, D3DXPT_VOID, 1, 4, 1},
    // Three columns fit nowhere before c19: c9 is followed by the taken c10.
    {"Small", D3DXRS_FLOAT4, 19, 3, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 2, 3, 1},
};

// Compares a table with kLightingTable and then walks its structure member by name and by
// position. It returns void because the ASSERT macros return from the function they stand in. A
// fatal failure here ends only this function, and the calling test goes on. The text in what tells
// the two sources of the table apart in the messages.
void ExpectTable(ID3DXConstantTable* table, const std::string& what)
{
    ASSERT_NE(table, nullptr) << what;
    D3DXCONSTANTTABLE_DESC tableDesc{};
    ASSERT_EQ(table->GetDesc(&tableDesc), D3D_OK);
    // Only top-level constants count. TheLight is one record, and its member colour adds none, so
    // the total equals the 11 rows.
    EXPECT_EQ(tableDesc.Constants, std::size(kLightingTable)) << what;
    for (const ExpectedConstant& expected : kLightingTable) {
        D3DXHANDLE handle = table->GetConstantByName(nullptr, expected.name);
        ASSERT_NE(handle, nullptr) << what << ": " << expected.name;
        D3DXCONSTANT_DESC desc{};
        // An in and out value: room for one description on the way in, the number written on the
        // way out. It is set afresh for each constant.
        UINT count = 1;
        ASSERT_EQ(table->GetConstantDesc(handle, &desc, &count), D3D_OK);
        EXPECT_STREQ(desc.Name, expected.name);
        EXPECT_EQ(desc.RegisterSet, expected.set) << what << ": " << expected.name;
        EXPECT_EQ(desc.RegisterIndex, expected.index) << what << ": " << expected.name;
        EXPECT_EQ(desc.RegisterCount, expected.count) << what << ": " << expected.name;
        EXPECT_EQ(desc.Class, expected.parameterClass) << what << ": " << expected.name;
        EXPECT_EQ(desc.Type, expected.type) << what << ": " << expected.name;
        EXPECT_EQ(desc.Rows, expected.rows) << what << ": " << expected.name;
        EXPECT_EQ(desc.Columns, expected.columns) << what << ": " << expected.name;
        EXPECT_EQ(desc.Elements, expected.elements) << what << ": " << expected.name;
    }
    // The last two names look like members but are not: TheLight has no shade, and Scale is no
    // structure. A bare "colour" must fail as well, since a member is found only through its
    // structure.
    for (const char* absent : {"Hidden", "Picture", "colour", "main", "TheLight.shade", "Scale.colour"})
        EXPECT_EQ(table->GetConstantByName(nullptr, absent), nullptr) << what << ": " << absent;
    // The structure's member, by its whole name, by its name within the structure, and by its place.
    D3DXHANDLE light = table->GetConstantByName(nullptr, "TheLight");
    // The three lookups that follow must give this very handle, not just one with an equal
    // description, so a caller may compare handles.
    D3DXHANDLE colour = table->GetConstantByName(nullptr, "TheLight.colour");
    ASSERT_NE(colour, nullptr) << what;
    EXPECT_EQ(table->GetConstantByName(light, "colour"), colour) << what;
    EXPECT_EQ(table->GetConstant(light, 0), colour) << what;
    // One past the only member: an index out of range gives a null handle.
    EXPECT_EQ(table->GetConstant(light, 1), nullptr) << what;
    D3DXCONSTANT_DESC member{};
    UINT one = 1;
    ASSERT_EQ(table->GetConstantDesc(colour, &member, &one), D3D_OK);
    // The description holds the member's short name, although the lookup used the whole path.
    EXPECT_STREQ(member.Name, "colour") << what;
    // The register is counted from c0, not from the start of the structure. TheLight begins at c8,
    // and so does its first member.
    EXPECT_EQ(member.RegisterIndex, 8u) << what;
    EXPECT_EQ(member.Class, D3DXPC_VECTOR) << what;
    D3DXCONSTANT_DESC whole{};
    ASSERT_EQ(table->GetConstantDesc(light, &whole, &one), D3D_OK);
    EXPECT_EQ(whole.StructMembers, 1u) << what;
    // One float4 of 4 components at 4 bytes each.
    EXPECT_EQ(whole.Bytes, 16u) << what;
    D3DXCONSTANT_DESC scale{};
    UINT count = 1;
    ASSERT_EQ(table->GetConstantDesc("Scale", &scale, &count), D3D_OK);
    // The default comes from the initialiser in the shader text (Scale = 0.5), so it must also
    // outlive the trip through the byte code when the table is read from there.
    ASSERT_NE(scale.DefaultValue, nullptr) << what;
    EXPECT_EQ(*static_cast<const float*>(scale.DefaultValue), 0.5f) << what;
}

// Turns an error buffer into a string for comparing and for messages. A null buffer and one of
// size zero both give an empty string, so a test that must tell them apart has to check the
// pointer itself. Other buffers are read up to their terminating zero, not by their size.
std::string TextOf(ID3DXBuffer* buffer)
{
    if (!buffer || buffer->GetBufferSize() == 0)
        return std::string();
    return std::string(static_cast<const char*>(buffer->GetBufferPointer()));
}

class ShaderCompileTest : public D3DX9Fixture
{
protected:
    // Compiles a text in memory, without macros and without an include interface. The length is
    // passed on its own, so the text is taken by size. The result pointers go straight through,
    // and the caller releases what they receive; errors or table may be null when a test does not
    // want them.
    HRESULT Compile(const std::string& source, const char* entry, const char* target, ID3DXBuffer** code,
                    ID3DXBuffer** errors, ID3DXConstantTable** table, DWORD flags = 0)
    {
        return D3DXCompileShader(source.data(), static_cast<UINT>(source.size()), nullptr, nullptr, entry, target,
                                 flags, code, errors, table);
    }
};

// Takes the default compile through plain uniforms, packing flags, structures, texture objects,
// arrays of structures and arrays of arrays. The sections share the code, errors, table and again
// variables, so each releases its results before the next compile overwrites the pointers.
TEST_F(ShaderCompileTest, DefaultCompileTablesTheTopLevelUniforms)
{
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ID3DXConstantTable* table = nullptr;
    ASSERT_EQ(Compile(kLightingSource, "main", "vs_2_0", &code, &errors, &table), D3D_OK);
    EXPECT_EQ(errors, nullptr);
    ExpectTable(table, "from the compile");

    // The byte code: its version first, an end token last, a shader the device takes.
    const DWORD* tokens = static_cast<const DWORD*>(code->GetBufferPointer());
    EXPECT_EQ(D3DXGetShaderVersion(tokens), D3DVS_VERSION(2, 0));
    // The size is in bytes and includes the end token. That is why the line after it finds the
    // last token at size / 4 - 1.
    EXPECT_EQ(D3DXGetShaderSize(tokens), code->GetBufferSize());
    EXPECT_EQ(tokens[code->GetBufferSize() / 4 - 1], 0x0000FFFFu);
    // The device's answer is a separate check from the table: the tokens must be a program that it
    // accepts, not just well framed data.
    IDirect3DVertexShader9* shader = nullptr;
    ASSERT_EQ(Device()->CreateVertexShader(tokens, &shader), D3D_OK);
    shader->Release();

    // The same table again from the code alone, as after a device reset.
    ID3DXConstantTable* again = nullptr;
    // The pointer tokens looks into the memory of code, so code is released only after this
    // section has finished with it.
    ASSERT_EQ(D3DXGetShaderConstantTable(tokens, &again), D3D_OK);
    ExpectTable(again, "from the byte code");
    again->Release();
    table->Release();
    code->Release();

    // Row packing asked for by flag: matrices take a register per row.
    ASSERT_EQ(Compile("float4x3 M; float4 main() : COLOR { return 0; }", "main", "ps_2_0", &code, nullptr, &table,
                      D3DXSHADER_PACKMATRIX_ROWMAJOR),
              D3D_OK);
    D3DXCONSTANT_DESC desc{};
    UINT count = 1;
    ASSERT_EQ(table->GetConstantDesc("M", &desc, &count), D3D_OK);
    EXPECT_EQ(desc.Class, D3DXPC_MATRIX_ROWS);
    // M has 4 rows of 3, so row packing gives 4 registers; the default column packing would give
    // 3.
    EXPECT_EQ(desc.RegisterCount, 4u);
    table->Release();
    code->Release();

    // Structures, other constant buffers and the entry's uniform parameters: each takes its registers in the
    // order the text declares it (the parameters where the entry stands), a structure one run of float registers
    // for its members; parameters are named with a '$'. Another function's uniform parameters are not tabled.
    const std::string kinds = "struct Inner { float2 uv; int n; };\n"
                              "struct Light { float4 colour; float3x3 turn; Inner inner; };\n"
                              "float4 Before;\nLight Sun;\n"
                              "cbuffer Extra : register(b1) { float4 Fog; bool Lit; }\n"
                              "float4 Other(uniform float4 Unused) { return Unused; }\n"
                              "float4 main(float4 p : POSITION, uniform float4 Bias : register(c20), "
                              "uniform float Gain, uniform float4x4 Place) : POSITION\n"
                              "{ return p * Bias * Gain; }\nfloat4 After;\n";
    ASSERT_EQ(Compile(kinds, "main", "vs_3_0", &code, &errors, &table), D3D_OK) << TextOf(errors);
    // Traced through: Before takes c0, and Sun takes c1 to c6 (colour 1, turn 3, uv 1, n 1). Fog
    // follows at c7, $Gain at c8, $Place at c9 to c12 and After at c13. $Bias has its own place at
    // c20 and moves nothing else. Sun.inner.n is an int but still lies in a float register,
    // because the whole structure is one run of them.
    const ExpectedConstant kindsTable[] = {
        {"Before", D3DXRS_FLOAT4, 0, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
        // The structure's own record, its columns those of all its members (4 + 9 + 2 + 1); its members by their
        // whole names.
        {"Sun", D3DXRS_FLOAT4, 1, 6, D3DXPC_STRUCT, D3DXPT_VOID, 1, 16, 1},
        {"Sun.inner", D3DXRS_FLOAT4, 5, 2, D3DXPC_STRUCT, D3DXPT_VOID, 1, 3, 1},
        {"Sun.colour", D3DXRS_FLOAT4, 1, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
        {"Sun.turn", D3DXRS_FLOAT4, 2, 3, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 3, 3, 1},
        {"Sun.inner.uv", D3DXRS_FLOAT4, 5, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 2, 1},
        {"Sun.inner.n", D3DXRS_FLOAT4, 6, 1, D3DXPC_SCALAR, D3DXPT_INT, 1, 1, 1},
        {"Fog", D3DXRS_FLOAT4, 7, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
        {"Lit", D3DXRS_BOOL, 0, 1, D3DXPC_SCALAR, D3DXPT_BOOL, 1, 1, 1},
        {"$Bias", D3DXRS_FLOAT4, 20, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
        {"$Gain", D3DXRS_FLOAT4, 8, 1, D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1, 1},
        {"$Place", D3DXRS_FLOAT4, 9, 4, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 4, 4, 1},
        {"After", D3DXRS_FLOAT4, 13, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
    };
    D3DXCONSTANTTABLE_DESC kindsDesc{};
    ASSERT_EQ(table->GetDesc(&kindsDesc), D3D_OK);
    // A number rather than the size of kindsTable, which has 13 rows: five of them are members of
    // Sun and are not records of their own.
    EXPECT_EQ(kindsDesc.Constants, 8u); // Before, Sun, Fog, Lit, $Bias, $Gain, $Place, After
    for (const ExpectedConstant& expected : kindsTable) {
        D3DXCONSTANT_DESC got{};
        UINT one = 1;
        // The name is given where a handle is expected, so member paths and '$' names are looked
        // up directly here.
        ASSERT_EQ(table->GetConstantDesc(expected.name, &got, &one), D3D_OK) << expected.name;
        EXPECT_EQ(got.RegisterSet, expected.set) << expected.name;
        EXPECT_EQ(got.RegisterIndex, expected.index) << expected.name;
        EXPECT_EQ(got.RegisterCount, expected.count) << expected.name;
        EXPECT_EQ(got.Class, expected.parameterClass) << expected.name;
        EXPECT_EQ(got.Type, expected.type) << expected.name;
        EXPECT_EQ(got.Columns, expected.columns) << expected.name;
    }
    // Unused belongs to Other, which is not the entry. Only the uniform parameters of main get a
    // '$' name.
    EXPECT_EQ(table->GetConstantByName(nullptr, "$Unused"), nullptr);
    table->Release();
    code->Release();

    // The later models' texture objects take sampler registers (an explicit t register is the sampler register of
    // that number); their sampler objects are not tabled.
    const std::string objects = "TextureCube Sky;\nTexture2D Base : register(t2);\nTexture2D<float4> Other;\n"
                                "SamplerState Nearest : register(s0);\n"
                                "float4 main(float3 d : TEXCOORD0) : COLOR\n"
                                "{ return Base.Sample(Nearest, d.xy) + Other.Sample(Nearest, d.yx) + "
                                "Sky.Sample(Nearest, d); }\n";
    ASSERT_EQ(Compile(objects, "main", "ps_3_0", &code, &errors, &table), D3D_OK) << TextOf(errors);
    // Base holds s2 by its t2, so Sky and Other take the free s0 and s1. Nearest asks for s0 but
    // keeps nothing from using it, since sampler objects take no place in this count.
    const ExpectedConstant objectsTable[] = {
        {"Sky", D3DXRS_SAMPLER, 0, 1, D3DXPC_OBJECT, D3DXPT_SAMPLERCUBE, 1, 1, 1},
        {"Base", D3DXRS_SAMPLER, 2, 1, D3DXPC_OBJECT, D3DXPT_SAMPLER2D, 1, 1, 1},
        {"Other", D3DXRS_SAMPLER, 1, 1, D3DXPC_OBJECT, D3DXPT_SAMPLER2D, 1, 1, 1},
    };
    D3DXCONSTANTTABLE_DESC objectsDesc{};
    ASSERT_EQ(table->GetDesc(&objectsDesc), D3D_OK);
    EXPECT_EQ(objectsDesc.Constants, std::size(objectsTable));
    for (const ExpectedConstant& expected : objectsTable) {
        D3DXCONSTANT_DESC got{};
        UINT one = 1;
        ASSERT_EQ(table->GetConstantDesc(expected.name, &got, &one), D3D_OK) << expected.name;
        EXPECT_EQ(got.RegisterSet, expected.set) << expected.name;
        EXPECT_EQ(got.RegisterIndex, expected.index) << expected.name;
        EXPECT_EQ(got.Class, expected.parameterClass) << expected.name;
        EXPECT_EQ(got.Type, expected.type) << expected.name;
        // The sampler index must agree with the register index of the description, as a caller
        // would use it to choose the texture stage.
        EXPECT_EQ(table->GetSamplerIndex(table->GetConstantByName(nullptr, expected.name)), expected.index)
            << expected.name;
    }
    EXPECT_EQ(table->GetConstantByName(nullptr, "Nearest"), nullptr);
    table->Release();
    code->Release();

    // An array of structures: one record, its elements one after another in its run of float registers, each
    // element's members at their places; the same from the byte code's table; values given to the whole array go
    // to its members in order (a column-packed matrix's rows across its registers).
    const std::string lamps = "struct Lamp { float4 colour; float2x2 turn; };\nLamp Lamps[2];\nfloat4 After;\n"
                              "float4 main(float2 uv : TEXCOORD0) : COLOR\n"
                              "{ return Lamps[1].colour + float4(mul(uv, Lamps[0].turn), 0, 0) + After; }\n";
    ASSERT_EQ(Compile(lamps, "main", "ps_3_0", &code, &errors, &table), D3D_OK) << TextOf(errors);
    ID3DXConstantTable* lampsAgain = nullptr;
    // Read before the loop so that both tables are alive together and go through the same checks.
    ASSERT_EQ(D3DXGetShaderConstantTable(static_cast<const DWORD*>(code->GetBufferPointer()), &lampsAgain), D3D_OK);
    // One Lamp is 3 registers (colour 1, turn 2), so Lamps[1] starts at c3 and its turn at c4;
    // After follows the 6 registers of both lamps. The 8 columns of a Lamp are 4 for colour and 4
    // for turn. The whole array has 2 elements, while a single one of them is described as 1.
    const ExpectedConstant lampsTable[] = {
        {"Lamps", D3DXRS_FLOAT4, 0, 6, D3DXPC_STRUCT, D3DXPT_VOID, 1, 8, 2},
        {"Lamps[0].turn", D3DXRS_FLOAT4, 1, 2, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 2, 2, 1},
        {"Lamps[1]", D3DXRS_FLOAT4, 3, 3, D3DXPC_STRUCT, D3DXPT_VOID, 1, 8, 1},
        {"Lamps[1].colour", D3DXRS_FLOAT4, 3, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
        {"Lamps[1].turn", D3DXRS_FLOAT4, 4, 2, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 2, 2, 1},
        {"After", D3DXRS_FLOAT4, 6, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
    };
    for (ID3DXConstantTable* from : {table, lampsAgain}) {
        for (const ExpectedConstant& expected : lampsTable) {
            D3DXCONSTANT_DESC got{};
            UINT one = 1;
            ASSERT_EQ(from->GetConstantDesc(expected.name, &got, &one), D3D_OK) << expected.name;
            EXPECT_EQ(got.RegisterIndex, expected.index) << expected.name;
            EXPECT_EQ(got.RegisterCount, expected.count) << expected.name;
            EXPECT_EQ(got.Class, expected.parameterClass) << expected.name;
            EXPECT_EQ(got.Type, expected.type) << expected.name;
            EXPECT_EQ(got.Rows, expected.rows) << expected.name;
            EXPECT_EQ(got.Columns, expected.columns) << expected.name;
            EXPECT_EQ(got.Elements, expected.elements) << expected.name;
        }
        // Elements count from zero, so index 1 is Lamps[1]. A member found from that element must
        // be the same handle as the one found by its full path.
        D3DXHANDLE second = from->GetConstantElement(from->GetConstantByName(nullptr, "Lamps"), 1);
        EXPECT_EQ(from->GetConstantByName(second, "turn"), from->GetConstantByName(nullptr, "Lamps[1].turn"));
    }
    // 8 floats per lamp, twice: 4 for colour, then the 2 by 2 turn row by row.
    const float given[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_EQ(table->SetFloatArray(Device(), "Lamps", given, 16), D3D_OK);
    float registers[6][4] = {};
    // The table belongs to a pixel shader, so its values are expected in the pixel shader
    // constants of the device. Reading them back there tests the upload itself and not only the
    // layout.
    ASSERT_EQ(Device()->GetPixelShaderConstantF(0, &registers[0][0], 6), D3D_OK);
    // The first turn is given as the rows (5, 6) and (7, 8). Column packing puts its first column
    // in c1 as 5, 7 and its second in c2 as 6, 8. The components that a column does not fill read
    // as zero.
    const float wanted[6][4] = {{1, 2, 3, 4}, {5, 7, 0, 0}, {6, 8, 0, 0}, {9, 10, 11, 12}, {13, 15, 0, 0}, {14, 16, 0, 0}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(registers[r][c], wanted[r][c]) << "c" << r << "." << c;
    lampsAgain->Release();
    table->Release();
    code->Release();

    // Arrays of arrays are tabled as one array of all their elements, the last index fastest: Grid[2][3] six
    // vectors from c0, Turns[2][2] four column-packed 2x2 matrices of two registers each from c6, After at c14.
    const std::string grids = "float4 Grid[2][3];\nfloat2x2 Turns[2][2];\nfloat4 After;\n"
                              "float4 main(float2 uv : TEXCOORD0) : COLOR\n{\n    float4 sum = After;\n"
                              "    for (int i = 0; i < 2; i++)\n        for (int j = 0; j < 3; j++)\n"
                              "            sum += Grid[i][j] * uv.x;\n"
                              "    for (int k = 0; k < 2; k++)\n        for (int m = 0; m < 2; m++)\n"
                              "            sum.xy += mul(uv, Turns[k][m]);\n    return sum;\n}\n";
    ASSERT_EQ(Compile(grids, "main", "ps_3_0", &code, &errors, &table), D3D_OK) << TextOf(errors);
    // Flat indices: Grid[4] is Grid[1][1], as 1 * 3 + 1 = 4, at c4. Turns[3] is Turns[1][1], at 6
    // + 3 * 2 = c12. The 8 registers of Turns end at c13, which leaves c14 for After.
    const ExpectedConstant gridsTable[] = {
        {"Grid", D3DXRS_FLOAT4, 0, 6, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 6},
        {"Grid[4]", D3DXRS_FLOAT4, 4, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
        {"Turns", D3DXRS_FLOAT4, 6, 8, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 2, 2, 4},
        {"Turns[3]", D3DXRS_FLOAT4, 12, 2, D3DXPC_MATRIX_COLUMNS, D3DXPT_FLOAT, 2, 2, 1},
        {"After", D3DXRS_FLOAT4, 14, 1, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 1},
    };
    for (const ExpectedConstant& expected : gridsTable) {
        D3DXCONSTANT_DESC got{};
        UINT one = 1;
        ASSERT_EQ(table->GetConstantDesc(expected.name, &got, &one), D3D_OK) << expected.name;
        EXPECT_EQ(got.RegisterIndex, expected.index) << expected.name;
        EXPECT_EQ(got.RegisterCount, expected.count) << expected.name;
        EXPECT_EQ(got.Class, expected.parameterClass) << expected.name;
        EXPECT_EQ(got.Rows, expected.rows) << expected.name;
        EXPECT_EQ(got.Columns, expected.columns) << expected.name;
        EXPECT_EQ(got.Elements, expected.elements) << expected.name;
    }
    EXPECT_EQ(table->GetConstantElement(table->GetConstantByName(nullptr, "Turns"), 3),
              table->GetConstantByName(nullptr, "Turns[3]"));
    table->Release();
    code->Release();

    // Code that is not this compiler's has no table.
    const DWORD foreign[] = {D3DVS_VERSION(1, 1), 0x0000FFFF};
    EXPECT_EQ(D3DXGetShaderConstantTable(foreign, &again), D3DXERR_INVALIDDATA);
    // The variable still held the pointer released earlier, so a null here shows that the failing
    // call writes its output too.
    EXPECT_EQ(again, nullptr);
}

// An int constant's defaults are whole numbers held to the range of INT, whatever float a
// table gives (NaN is 0).
TEST_F(ShaderCompileTest, IntDefaultsOutsideTheRangeOfIntAreHeldToIt)
{
    // The constant comes from a script because the values have to be floats that an int
    // initialiser in shader text would not hold.
    dx::Constant counts;
    counts.name = "Counts";
    counts.registerSet = D3DXRS_INT4;
    counts.type = D3DXPT_INT;
    // In turn: above INT_MAX, below INT_MIN, not a number, and a fraction. The fraction is cut
    // towards zero, so -2.75 becomes -2 and not -3.
    counts.defaults = {3e10f, -3e10f, std::numeric_limits<float>::quiet_NaN(), -2.75f};
    dx::ShaderScript script;
    script.constants = std::vector<dx::Constant>{counts};
    // Has to come before the compile it answers. The script names no source, entry or target, so
    // the call below matches it as it is.
    dx::ScriptCompile(script);
    ID3DXBuffer* code = nullptr;
    ID3DXConstantTable* table = nullptr;
    // The text has no main, which the default compile would refuse. Success here therefore also
    // shows that the script answered.
    ASSERT_EQ(Compile("int4 Counts;", "main", "vs_2_0", &code, nullptr, &table), D3D_OK);
    D3DXCONSTANT_DESC desc{};
    UINT count = 1;
    ASSERT_EQ(table->GetConstantDesc("Counts", &desc, &count), D3D_OK);
    ASSERT_NE(desc.DefaultValue, nullptr);
    INT values[4] = {};
    // The default is handed out as untyped memory, here four INTs in a row; copying them avoids
    // any assumption about its alignment.
    std::memcpy(values, desc.DefaultValue, sizeof(values));
    EXPECT_EQ(values[0], INT_MAX);
    EXPECT_EQ(values[1], INT_MIN);
    EXPECT_EQ(values[2], 0);
    EXPECT_EQ(values[3], -2);
    table->Release();
    code->Release();
}

// Each case is one compile that must fail with E_FAIL, give no code and no table, and explain
// itself in the error buffer. The reasons are only parts of the text, so the wording around them
// may change without breaking a case.
TEST_F(ShaderCompileTest, DefaultCompileRefusesWhatItCannotCompile)
{
    struct Case
    {
        const char* what;
        std::string source;
        const char* entry;
        const char* target;
        const char* reason; // a part of the error text
    };
    // Messages name a text in memory as "memory", followed by the line: Foam stands on the third
    // line of its source, hence memory:3. In the last case Layers[3] from s14 would need s14, s15
    // and s16, one more than there are, and the message names the first sampler that does not fit.
    const Case cases[] = {
        {"unknown profile", "float4 main() : COLOR { return 0; }", "main", "ps_9_9", "invalid compile target"},
        // ps_2_b is a pixel profile only.
        {"pixel-only profile for vertices", "float4 main() : COLOR { return 0; }", "main", "vs_2_b",
         "invalid compile target"},
        {"no such entry point", "float4 main() : COLOR { return 0; }", "Other", "ps_2_0", "'Other'"},
        // A prototype is no definition.
        {"only a prototype", "float4 main(); float4 x;", "main", "vs_1_1", "entrypoint not found"},
        {"unterminated comment", "float4 a; /* float4 main() { }", "main", "vs_1_1",
         "memory:1: 'comment' : End of input in comment"},
        // No include interface for a text in memory: its includes are not found.
        {"an include without an interface", "#include \"light.h\"\nfloat4 main() : COLOR { return 0; }", "main",
         "ps_2_0", "memory:1: '#include' : Could not process include directive for header name: light.h"},
        {"unbalanced braces", "float4 main() : COLOR { return 0;", "main", "vs_1_1", "unexpected end of file"},
        // The front end's own words, with the place in the source.
        {"an undeclared name", "float4 main() : COLOR\n{\n    return Foam;\n}\n", "main", "ps_2_0",
         "memory:3: 'Foam' : unknown variable"},
        {"a type mismatch", "float4 main(float4 p : POSITION) : POSITION { return p * float3x3(1,0,0,0,1,0,0,0,1); }",
         "main", "vs_2_0", "memory:1:"},
        // What the device's registers cannot carry.
        {"a vertex output of no register",
         "float4 main(float4 p : POSITION, out float3 n : NORMAL) : POSITION\n"
         "{ n = p.xyz; return p; }",
         "main", "vs_2_0", "'NORMAL': an output semantic"},
        {"a pixel input of no register", "float4 main(float3 n : NORMAL) : COLOR { return n.xyzz; }", "main", "ps_2_0",
         "'NORMAL': a pixel input semantic"},
        {"the pixel's place below 3.0", "float4 main(float2 p : VPOS) : COLOR { return p.xyxy; }", "main", "ps_2_0",
         "'VPOS': a pixel input of pixel shader 3.0"},
        // The models index no sampler by a register.
        {"an array of samplers read by a variable index",
         "sampler2D Layers[2];\nint Which;\nfloat4 main(float2 uv : TEXCOORD0) : COLOR\n"
         "{ return tex2D(Layers[Which], uv); }",
         "main", "ps_3_0", "'Layers': an array of samplers is read here by a variable index"},
        {"an array of textures", "Texture2D Layers[2];\nSamplerState S;\n"
         "float4 main(float2 uv : TEXCOORD0) : COLOR { return Layers[1].Sample(S, uv); }",
         "main", "ps_3_0", "'Layers': arrays of textures are not taken"},
        {"an array of arrays of samplers", "sampler2D Layers[2][2];\n"
         "float4 main(float2 uv : TEXCOORD0) : COLOR { return tex2D(Layers[1][0], uv); }",
         "main", "ps_3_0", "'Layers': arrays of arrays of samplers are not taken"},
        {"samplers past the last register", "sampler2D Layers[3] : register(s14);\n"
         "float4 main(float2 uv : TEXCOORD0) : COLOR { return tex2D(Layers[2], uv); }",
         "main", "ps_3_0", "'Layers': sampler s16 is past the last one"},
    };
    for (const Case& c : cases) {
        // A value that is not null and points to no object. If the failing compile left the output
        // alone, the null checks below would see the 1; it must not be used or released before
        // they pass.
        ID3DXBuffer* code = reinterpret_cast<ID3DXBuffer*>(1);
        ID3DXBuffer* errors = nullptr;
        ID3DXConstantTable* table = reinterpret_cast<ID3DXConstantTable*>(1);
        EXPECT_EQ(Compile(c.source, c.entry, c.target, &code, &errors, &table), E_FAIL) << c.what;
        EXPECT_EQ(code, nullptr) << c.what;
        EXPECT_EQ(table, nullptr) << c.what;
        // Fatal, unlike the checks above it, because the buffer is released through this pointer
        // at the end of the turn.
        ASSERT_NE(errors, nullptr) << c.what;
        EXPECT_NE(TextOf(errors).find(c.reason), std::string::npos) << c.what << ": " << TextOf(errors);
        errors->Release();
    }
}

// Each profile holds as many instructions as the models' limits give it (ps_2_0: 64 arithmetic and 32 texture
// slots; ps_2_a and the 3.0 models 512 of both; vs_2_0 256): a program past them fails as the compiler fails, one
// inside them compiles. Each step of the chains below is one dependent multiply-add (a mad each).
TEST_F(ShaderCompileTest, ProfilesHoldTheirModelsInstructionSlots)
{
    // Builds a shader of the given number of steps. Each step needs the result of the one before
    // and adds a different constant, so the steps cannot be merged and the number of instructions
    // follows the argument.
    auto chain = [](bool pixel, int steps) {
        std::string body = pixel ? "float4 main(float4 c : TEXCOORD0) : COLOR\n{\n"
                                 : "float4 main(float4 c : POSITION) : POSITION\n{\n";
        for (int i = 0; i < steps; ++i)
            body += "    c = c * c + " + std::to_string(i + 1) + ".0;\n";
        return body + "    return c;\n}\n";
    };
    // 33 reads, each of one of five samplers at one of seven coordinates as they come: 33 texture slots and the 32
    // adds of their sum.
    std::string reads = "sampler2D S0, S1, S2, S3, S4;\nfloat4 main(";
    // Seven coordinates, t0 to t6, are enough because the largest i / 5 below is 32 / 5 = 6.
    for (int t = 0; t < 7; ++t)
        reads += std::string(t ? ", " : "") + "float2 t" + std::to_string(t) + " : TEXCOORD" + std::to_string(t);
    reads += ") : COLOR\n{\n    float4 sum = 0;\n";
    // The pair of i % 5 and i / 5 is different for each i, so no read repeats another and could be
    // shared. The last one, i = 32, reads S2 at t6.
    for (int i = 0; i < 33; ++i)
        reads += "    sum += tex2D(S" + std::to_string(i % 5) + ", t" + std::to_string(i / 5) + ");\n";
    reads += "    return sum;\n}\n";
    struct Case
    {
        const char* what;
        std::string source;
        const char* target;
        // A part of the error text when the compile must fail.
        const char* reason; // null: it compiles
    };
    // The cases lie on both sides of a limit, and the same program is tried on a larger profile
    // where one is to hold it. In ps_2_0 the 33 reads break only the texture limit: their 32 adds
    // stay under 64, so the error is X5609 and not X5608. The pixel profile 2.0 counts arithmetic
    // and texture slots apart, while vs_2_0 has one count, which is why the messages differ.
    const Case cases[] = {
        {"60 steps in ps_2_0", chain(true, 60), "ps_2_0", nullptr},
        {"70 steps in ps_2_0", chain(true, 70), "ps_2_0",
         "error X5608: Compiled shader code uses too many arithmetic instruction slots (70). Max. allowed by the "
         "target (ps_2_0) is 64."},
        {"70 steps in ps_2_a", chain(true, 70), "ps_2_a", nullptr},
        {"33 reads in ps_2_0", reads, "ps_2_0",
         "error X5609: Compiled shader code uses too many texture instruction slots (33). Max. allowed by the target "
         "(ps_2_0) is 32."},
        {"33 reads in ps_3_0", reads, "ps_3_0", nullptr},
        {"600 steps in ps_3_0", chain(true, 600), "ps_3_0", "instruction slots (600). Max. allowed by the target (ps_3_0) is 512."},
        {"250 steps in vs_2_0", chain(false, 250), "vs_2_0", nullptr},
        {"300 steps in vs_2_0", chain(false, 300), "vs_2_0",
         "error X5608: Compiled shader code uses too many instruction slots (300). Max. allowed by the target "
         "(vs_2_0) is 256."},
        {"300 steps in vs_3_0", chain(false, 300), "vs_3_0", nullptr},
    };
    for (const Case& c : cases) {
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* errors = nullptr;
        // No table is asked for: the output pointer may be null, and only the size of the program
        // matters here.
        const HRESULT result = Compile(c.source, "main", c.target, &code, &errors, nullptr);
        if (!c.reason) {
            EXPECT_EQ(result, D3D_OK) << c.what << ": " << TextOf(errors);
        } else {
            EXPECT_EQ(result, E_FAIL) << c.what;
            EXPECT_EQ(code, nullptr) << c.what;
            EXPECT_NE(TextOf(errors).find(c.reason), std::string::npos) << c.what << ": " << TextOf(errors);
        }
        // Released outside the branches, so that a case with an unexpected outcome does not leak
        // its buffers.
        if (code)
            code->Release();
        if (errors)
            errors->Release();
    }
}

// Runs the same file compile against four scripts, one for each kind of outcome, and then checks
// how several scripts share the calls. Every call in the first loop must be recorded as scripted,
// which proves that the script and not the default compile gave the result.
TEST_F(ShaderCompileTest, ScriptedOutcomesAnswerTheCallsTheyMatch)
{
    ScratchFolder folder;
    folder.Write("Shaders/Water.hlsl", "float4 main() : COLOR { return 0; }");
    // The same file with other letter case and backslashes. The scripts below name it as
    // "Water.hlsl", "water.hlsl" and "shaders/water.hlsl", so a match goes by the end of the path
    // and ignores case and the kind of slash.
    const std::string path = folder.Path() + "\\shaders\\water.HLSL";

    // A version token, a comment token that announces one DWORD, that DWORD, and the end token.
    // The compile must return these tokens unchanged.
    const std::vector<DWORD> scriptedCode = {D3DVS_VERSION(2, 0), 0xFFFE | (1 << 16), 0x12345678, 0x0000FFFF};
    struct Case
    {
        const char* what;
        dx::ShaderScript script;
        HRESULT result;
        // Kept apart from errorText because TextOf gives an empty string both for an empty buffer
        // and for none.
        bool errorBuffer;
        std::string errorText;
    };
    std::vector<Case> cases;
    {
        // No failure code is set here, and the call answers with E_FAIL; the next script sets its
        // own.
        dx::ShaderScript script;
        script.source = "Water.hlsl";
        script.outcome = dx::Outcome::ErrorText;
        script.errors = "water.hlsl(3): error X3004: undeclared identifier 'Foam'";
        cases.push_back({"error text", script, E_FAIL, true, script.errors});
    }
    {
        dx::ShaderScript script;
        script.source = "water.hlsl";
        script.outcome = dx::Outcome::EmptyErrors;
        script.failure = D3DXERR_INVALIDDATA;
        cases.push_back({"empty error buffer", script, D3DXERR_INVALIDDATA, true, ""});
    }
    {
        // Matched by entry and target instead of by file, so both must equal the "main" and
        // "vs_2_0" of the call below.
        dx::ShaderScript script;
        script.entry = "main";
        script.target = "vs_2_0";
        script.outcome = dx::Outcome::NoErrorBuffer;
        cases.push_back({"no error buffer", script, E_FAIL, false, ""});
    }
    {
        // No outcome is set, which means success. Bones is 3 matrices of 4 registers each from
        // c20.
        dx::ShaderScript script;
        script.source = "shaders/water.hlsl";
        script.code = scriptedCode;
        script.constants = std::vector<dx::Constant>{dx::Matrix4x4("Bones", 20, 3)};
        cases.push_back({"success with code and table", script, D3D_OK, false, ""});
    }
    for (const Case& c : cases) {
        // Clears what the case before left behind; the check for exactly one recorded call depends
        // on it.
        dx::Reset();
        dx::ScriptCompile(c.script);
        ID3DXBuffer* code = nullptr;
        ID3DXBuffer* errors = nullptr;
        ID3DXConstantTable* table = nullptr;
        EXPECT_EQ(
            D3DXCompileShaderFromFileA(path.c_str(), nullptr, nullptr, "main", "vs_2_0", 0, &code, &errors, &table),
            c.result)
            << c.what;
        EXPECT_EQ(errors != nullptr, c.errorBuffer) << c.what;
        if (errors) {
            EXPECT_EQ(TextOf(errors), c.errorText) << c.what;
            errors->Release();
        }
        std::vector<dx::ShaderCall> calls = dx::ShaderCalls();
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_TRUE(calls[0].scripted) << c.what;
        EXPECT_EQ(calls[0].file, path) << c.what;
        // The record holds the text of the file even when a script answered, so the file has to
        // exist and be read in these cases too.
        EXPECT_EQ(calls[0].source, "float4 main() : COLOR { return 0; }") << c.what;
        if (FAILED(c.result)) {
            EXPECT_EQ(code, nullptr) << c.what;
            EXPECT_EQ(table, nullptr) << c.what;
            // A failed call gave neither code nor table, so nothing is left to check or release.
            continue;
        }
        ASSERT_NE(code, nullptr);
        std::vector<DWORD> tokens(code->GetBufferSize() / 4);
        std::memcpy(tokens.data(), code->GetBufferPointer(), code->GetBufferSize());
        EXPECT_EQ(tokens, scriptedCode) << c.what;
        ASSERT_NE(table, nullptr);
        // The engine's copy of the code finds the scripted table again.
        ID3DXConstantTable* again = nullptr;
        // The vector is a copy at another address and equal to the scripted tokens, so the table
        // must be found by the content of the code, not by where it lies.
        ASSERT_EQ(D3DXGetShaderConstantTable(tokens.data(), &again), D3D_OK) << c.what;
        for (ID3DXConstantTable* t : {table, again}) {
            D3DXHANDLE element = t->GetConstantElement(t->GetConstantByName(nullptr, "Bones"), 2);
            D3DXCONSTANT_DESC desc{};
            UINT count = 1;
            ASSERT_EQ(t->GetConstantDesc(element, &desc, &count), D3D_OK);
            // Element 2 of Bones starts at 20 + 2 * 4 = 28.
            EXPECT_EQ(desc.RegisterIndex, 28u) << c.what;
            EXPECT_EQ(desc.RegisterCount, 4u) << c.what;
        }
        again->Release();
        table->Release();
        code->Release();
    }

    // Scripts answer as often as they were told, the latest first; then the default answers.
    dx::Reset();
    dx::ShaderScript once;
    once.outcome = dx::Outcome::ErrorText;
    once.errors = "first";
    once.times = 1;
    dx::ScriptCompile(once);
    // A copy, so it also answers once only. It is the latest script and is tried first, but its
    // entry is "Other", so a call for "main" passes it over and reaches the older one.
    dx::ShaderScript other = once;
    other.entry = "Other";
    other.errors = "for another entry";
    dx::ScriptCompile(other);
    ID3DXBuffer* errors = nullptr;
    ID3DXBuffer* code = nullptr;
    EXPECT_EQ(D3DXCompileShaderFromFileA(path.c_str(), nullptr, nullptr, "main", "ps_2_0", 0, &code, &errors, nullptr),
              E_FAIL);
    EXPECT_EQ(TextOf(errors), "first");
    errors->Release();
    // Cleared so that the null check after the next call cannot see the buffer just released.
    errors = nullptr;
    // The script has used up its single answer, so this same call is now compiled by default.
    ASSERT_EQ(D3DXCompileShaderFromFileA(path.c_str(), nullptr, nullptr, "main", "ps_2_0", 0, &code, &errors, nullptr),
              D3D_OK);
    EXPECT_EQ(errors, nullptr);
    code->Release();
}

// A file's includes without an interface are the files beside the one that includes them; with an interface,
// what it opens; an interface that opens nothing fails the compile.
TEST_F(ShaderCompileTest, FilesIncludeTheFilesBesideThem)
{
    // Glow.hlsl includes a file in Common, and that file includes Gain.h by its bare name. Gain.h
    // exists only in Common, so the search must start beside the including file and not beside the
    // first one. GAIN is defined two levels down and used at the top, which fails if either
    // include is lost.
    ScratchFolder folder;
    folder.Write("Shaders/Glow.hlsl", "#include \"Common/Tint.h\"\nfloat4 main() : COLOR { return Tint * GAIN; }\n");
    folder.Write("Shaders/Common/Tint.h", "#include \"Gain.h\"\nfloat4 Pad;\nfloat4 Tint;\n");
    folder.Write("Shaders/Common/Gain.h", "#define GAIN 2.0\n");
    const std::string path = folder.Path() + "/Shaders/Glow.hlsl";
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ID3DXConstantTable* table = nullptr;
    ASSERT_EQ(D3DXCompileShaderFromFileA(path.c_str(), nullptr, nullptr, "main", "ps_2_0", 0, &code, &errors, &table),
              D3D_OK)
        << TextOf(errors);
    D3DXCONSTANT_DESC desc{};
    UINT count = 1;
    ASSERT_EQ(table->GetConstantDesc("Tint", &desc, &count), D3D_OK);
    // Pad is declared before Tint and takes c0, although main never uses it: registers go by
    // declaration, not by use.
    EXPECT_EQ(desc.RegisterIndex, 1u);
    table->Release();
    code->Release();

    // An include interface that refuses each request. ID3DXInclude has no reference count, so an
    // object on the stack will do, as long as it outlives the call.
    struct NoFiles final : ID3DXInclude
    {
        STDMETHODIMP Open(D3DXINCLUDE_TYPE, LPCSTR, LPCVOID, LPCVOID*, UINT*) override { return E_FAIL; }
        STDMETHODIMP Close(LPCVOID) override { return S_OK; }
    } none;
    ASSERT_EQ(D3DXCompileShaderFromFileA(path.c_str(), nullptr, &none, "main", "ps_2_0", 0, &code, &errors, &table),
              E_FAIL);
    // The error is about the included header, not about Glow.hlsl: the first file is read from its
    // path and does not go through the interface.
    EXPECT_NE(TextOf(errors).find("Could not process include directive for header name: Common/Tint.h"),
              std::string::npos)
        << TextOf(errors);
    errors->Release();
}

// Assembles a file, checks that its code can be used and how the call was recorded, and then takes
// the two failures: a text without a version and a file that is not there.
TEST_F(ShaderCompileTest, AssemblyTakesTheVersionInstructionAndRecordsTheFlags)
{
    ScratchFolder folder;
    // No target is passed to an assemble call, so the model comes from the ps.1.4 line. Comments
    // in both styles stand before it and must be skipped on the way.
    folder.Write("Shaders/Glow.psh", "; a comment first\n// another\nps.1.4\ntexld r0, t0\nmov r0, r0\n");
    const std::string path = folder.Path() + "/Shaders/Glow.psh";
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    // The mask leaves 3, the value that the record of the call is checked for further down.
    ASSERT_EQ(D3DXAssembleShaderFromFileA(path.c_str(), nullptr, nullptr, 0xFF & 3, &code, &errors), D3D_OK);
    EXPECT_EQ(errors, nullptr);
    const DWORD* tokens = static_cast<const DWORD*>(code->GetBufferPointer());
    EXPECT_EQ(D3DXGetShaderVersion(tokens), D3DPS_VERSION(1, 4));
    IDirect3DPixelShader9* shader = nullptr;
    ASSERT_EQ(Device()->CreatePixelShader(tokens, &shader), D3D_OK);
    shader->Release();
    // Assembled code has a table that names no constants.
    ID3DXConstantTable* table = nullptr;
    // Unlike foreign code, which has no table at all, assembled code gives an empty one, so a
    // caller gets a table to ask and finds zero constants.
    ASSERT_EQ(D3DXGetShaderConstantTable(tokens, &table), D3D_OK);
    D3DXCONSTANTTABLE_DESC desc{};
    EXPECT_EQ(table->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Constants, 0u);
    table->Release();
    code->Release();

    std::vector<dx::ShaderCall> calls = dx::ShaderCalls();
    // Taken before the second assemble call, so that only the first is counted. Creating the
    // shader and reading its table add no entry.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, dx::ShaderCallKind::Assemble);
    EXPECT_EQ(calls[0].flags, 3u);
    EXPECT_FALSE(calls[0].scripted);

    const std::string noVersion = "mov oPos, v0\n";
    ASSERT_EQ(
        D3DXAssembleShader(noVersion.data(), static_cast<UINT>(noVersion.size()), nullptr, nullptr, 0, &code, &errors),
        E_FAIL);
    // The variable still held the buffer released above, so this shows that a failed assemble
    // clears it.
    EXPECT_EQ(code, nullptr);
    EXPECT_NE(TextOf(errors).find("shader version expected"), std::string::npos);
    errors->Release();

    // An unreadable file: no error buffer.
    errors = nullptr;
    std::string missing = folder.Path() + "/Shaders/None.vsh";
    // A missing file has its own result, D3DXERR_INVALIDDATA, while a text that cannot be
    // assembled gives E_FAIL. Callers can tell the two apart even without an error text.
    EXPECT_EQ(D3DXAssembleShaderFromFileA(missing.c_str(), nullptr, nullptr, 0, &code, &errors), D3DXERR_INVALIDDATA);
    EXPECT_EQ(errors, nullptr);
}

// Creates a device on each simulated machine and asks for the best profiles. They must follow the
// machine's caps until names are set, and then be those names whatever the device can do.
TEST_F(ShaderCompileTest, ProfilesFollowTheDeviceCapsUnlessNamed)
{
    struct Case
    {
        const char* what;
        sim::MachineProfile machine;
        const char* vertex; // null: none
        const char* pixel;
    };
    const Case cases[] = {
        {"shader model 2", sim::ShaderModel2(), "vs_2_0", "ps_2_0"},
        {"shader model 1", sim::ShaderModel1(), "vs_1_1", "ps_1_1"},
        {"shader model 3", sim::ShaderModel3(), "vs_3_0", "ps_3_0"},
        {"fixed function", sim::FixedFunction(), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Must come before Direct3DCreate9, so that the device created below reports the caps of
        // this case's machine.
        sim::Reset(c.machine);
        // The window is only a made-up handle. The parameters below leave the back buffer's width
        // and height at zero, and a windowed device then takes the client size, so this handle
        // needs one.
        sim::SetClientSize(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7200)), 64, 32);
        IDirect3D9* direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(direct3D, nullptr);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7200));
        parameters.Windowed = TRUE;
        IDirect3DDevice9* device = nullptr;
        ASSERT_EQ(direct3D->CreateDevice(0, D3DDEVTYPE_HAL, parameters.hDeviceWindow,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK)
            << c.what;
        LPCSTR vertex = D3DXGetVertexShaderProfile(device);
        LPCSTR pixel = D3DXGetPixelShaderProfile(device);
        // The null profile of the fixed function machine is turned into "(none)" first, because a
        // std::string cannot be made from a null pointer.
        EXPECT_EQ(vertex ? std::string(vertex) : "(none)", c.vertex ? c.vertex : "(none)") << c.what;
        EXPECT_EQ(pixel ? std::string(pixel) : "(none)", c.pixel ? c.pixel : "(none)") << c.what;
        // Neither name is what any of the machines gives by itself, so seeing them proves that
        // they replace the caps, even where there were no profiles.
        dx::SetShaderProfiles("vs_2_a", "ps_2_b");
        EXPECT_STREQ(D3DXGetVertexShaderProfile(device), "vs_2_a") << c.what;
        EXPECT_STREQ(D3DXGetPixelShaderProfile(device), "ps_2_b") << c.what;
        // The next case first expects the profiles of its own caps, so the names set above must
        // not be in force by then.
        dx::SetShaderProfiles("", "");
        // The device goes first because it holds a reference to the IDirect3D9 that created it.
        // Counts of zero show that the profile calls kept no reference.
        EXPECT_EQ(device->Release(), 0u);
        EXPECT_EQ(direct3D->Release(), 0u);
    }
}

} // namespace

} // namespace talveri::test
