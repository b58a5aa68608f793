#pragma once
// Steering and inspection of D3DX (platform/d3dx9) for tests: scripted outcomes of shader
// compilation and assembly, the shader profiles the device reports, failing image loads, the
// record of every compile and assembly, and a count of live D3DX objects.
//
// Reset() clears all of it; a test fixture calls it in SetUp. The Direct3D device itself is
// steered through platform/testing/d3d9.h.

#include <d3dx9.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::testing::d3dx9 {

// One constant of a scripted table.
struct Constant
{
    std::string name;
    D3DXREGISTER_SET registerSet = D3DXRS_FLOAT4;
    UINT registerIndex = 0;
    UINT registerCount = 1;
    D3DXPARAMETER_CLASS parameterClass = D3DXPC_VECTOR;
    D3DXPARAMETER_TYPE type = D3DXPT_FLOAT;
    UINT rows = 1;
    UINT columns = 4;
    UINT elements = 1;
    std::vector<float> defaults; // as floats whatever the type; empty: none
    // A structure's members (class D3DXPC_STRUCT, type D3DXPT_VOID): their registerIndex counts from the
    // structure's (its element 0's) first register, in the structure's register set.
    std::vector<Constant> members;
};

// A float4x4 packed by columns (as HLSL packs it by default) of `elements` elements.
Constant Matrix4x4(const std::string& name, UINT registerIndex, UINT elements = 1);
// A float4 vector of `elements` elements.
Constant Vector4(const std::string& name, UINT registerIndex, UINT elements = 1);

enum class Outcome
{
    Success,
    ErrorText,     // fails; the error buffer holds the text
    EmptyErrors,   // fails; the error buffer is made but holds nothing (size 0)
    NoErrorBuffer, // fails; no error buffer is made
};

struct ShaderScript
{
    // Which calls it answers. source: a file whose path ends with this name (either separator,
    // any case), or a text in memory equal to it; empty: every call. entry and target (compile
    // only): equal, or empty for any.
    std::string source;
    std::string entry;
    std::string target;

    Outcome outcome = Outcome::Success;
    HRESULT failure = E_FAIL; // the result of a failing outcome
    std::string errors;       // for Outcome::ErrorText
    std::vector<DWORD> code;  // success: this byte code; empty: what the default would make
    // Success of a compile: this table; nullopt: the one the default would make from the
    // source. With explicit code, D3DXGetShaderConstantTable gives the table for that code.
    std::optional<std::vector<Constant>> constants;
    int times = -1; // how many calls it answers; negative: every one
};

// The most recent script that matches a call answers it.
void ScriptCompile(ShaderScript script);
void ScriptAssemble(ShaderScript script);

// The profiles D3DXGetVertexShaderProfile and D3DXGetPixelShaderProfile report whatever the
// device's caps say; empty: from the caps again.
void SetShaderProfiles(const std::string& vertexProfile, const std::string& pixelProfile);

// Image loads from files whose path ends with this name (empty: every load, memory loads too)
// fail with `result`, `times` times (negative: always), before the file is read.
void FailImageLoads(const std::string& source, HRESULT result, int times = -1);

enum class ShaderCallKind
{
    Compile,
    Assemble,
};

// One compile or assembly as it arrived.
struct ShaderCall
{
    ShaderCallKind kind = ShaderCallKind::Compile;
    std::string file;   // the path as given; empty for text in memory
    std::string source; // the text (read from the file when there was one)
    std::string entry;
    std::string target;
    DWORD flags = 0;
    HRESULT result = S_OK;
    bool scripted = false;
};
std::vector<ShaderCall> ShaderCalls();

// Buffers and constant tables that have not been released.
size_t LiveObjects();

// Back to the start: no scripts, profiles from the caps, no failing loads, an empty record.
// Live objects are kept (and still counted).
void Reset();

} // namespace plat::testing::d3dx9
