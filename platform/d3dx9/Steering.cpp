// The test steering of D3DX (platform/testing/d3dx9.h).

#include "platform/testing/d3dx9.h"

#include "platform/d3dx9/LiveObjects.h"
#include "platform/d3dx9/SteeringState.h"

namespace plat::testing::d3dx9 {

using plat::d3dx9::SteeringState;

// A column-major matrix takes one register per column, so 3 elements starting at register 10 cover
// 4 * 3 = 12 registers, 10 to 21.
Constant Matrix4x4(const std::string& name, UINT registerIndex, UINT elements)
{
    Constant constant;
    constant.name = name;
    constant.registerIndex = registerIndex;
    constant.registerCount = 4 * elements;
    constant.parameterClass = D3DXPC_MATRIX_COLUMNS;
    constant.rows = 4;
    constant.columns = 4;
    constant.elements = elements;
    return constant;
}

// One register per element. Class, rows and columns are not set here and keep the defaults of
// Constant.
Constant Vector4(const std::string& name, UINT registerIndex, UINT elements)
{
    Constant constant;
    constant.name = name;
    constant.registerIndex = registerIndex;
    constant.registerCount = elements;
    constant.elements = elements;
    return constant;
}

void ScriptCompile(ShaderScript script)
{
    SteeringState::Instance().AddScript(ShaderCallKind::Compile, std::move(script));
}

void ScriptAssemble(ShaderScript script)
{
    SteeringState::Instance().AddScript(ShaderCallKind::Assemble, std::move(script));
}

void SetShaderProfiles(const std::string& vertexProfile, const std::string& pixelProfile)
{
    SteeringState::Instance().SetProfiles(vertexProfile, pixelProfile);
}

// An empty source matches any load, from a file or from memory. A negative times never runs out,
// and zero never answers.
void FailImageLoads(const std::string& source, HRESULT result, int times)
{
    SteeringState::Instance().AddImageFailure(source, result, times);
}

// The list is a copy made under the lock, so a test can walk it while other threads go on
// recording.
std::vector<ShaderCall> ShaderCalls()
{
    return SteeringState::Instance().Calls();
}

// The count is held outside SteeringState, and Reset() below leaves it alone.
size_t LiveObjects()
{
    return plat::d3dx9::LiveObjectCount();
}

void Reset()
{
    SteeringState::Instance().Reset();
}

} // namespace plat::testing::d3dx9
