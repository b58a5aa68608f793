#pragma once
// What the default compile needs of an HLSL source: the names of the functions it defines and
// the constant table of its top-level uniforms (see d3dx9shader.h for the rules).

#include "platform/d3dx9/ShaderCode.h"

#include <set>
#include <string>
#include <vector>

namespace plat::d3dx9 {

struct HlslSummary
{
    std::set<std::string> functions;
    std::vector<Constant> constants;
};

// False with an error text (in the compiler's manner) for a source it cannot take apart.
bool ScanHlsl(const std::string& source, bool rowMajor, HlslSummary& summary, std::string& error);

} // namespace plat::d3dx9
