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

// False with an error text (in the compiler's manner) for a source it cannot take apart. The uniform
// parameters of the function named `entry` are tabled with the uniforms, as "$name".
bool ScanHlsl(const std::string& source, bool rowMajor, const std::string& entry, HlslSummary& summary,
              std::string& error);

} // namespace plat::d3dx9
