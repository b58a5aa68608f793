#pragma once
// HLSL to byte code the Direct3D device runs: glslang's HLSL front end reads the source into
// SPIR-V, SPIRV-Cross turns that into GLSL, and the GLSL goes into the code as the device's
// compiled program (platform/d3d9/CompiledProgram.h), beside the constant table. The program reads
// its uniforms from the registers the table gives them, so constants set by register or through
// the table both reach it. (DECISIONS.md says why it is made this way.)

#include "platform/d3dx9/ShaderCode.h"

#include <d3dx9shader.h>

#include <string>
#include <vector>

namespace plat::d3dx9 {

// The source with its macros and #include lines worked through, as the compile reads it (false with the
// front end's errors). Includes come through `include`, or without one, for a source read from a file
// (`fromFile`), from the files beside the including one.
bool PreprocessHlsl(const std::string& source, const std::string& sourceName, bool fromFile,
                    const std::string& defines, ID3DXInclude* include, std::string& text, std::string& errors);

// False with the compiler's error text. `sourceName` names the source in the errors ("memory" for
// text in memory); `defines` are "#define" lines read before the source; `profile` is the target as the
// call named it (its instruction limits are the version's).
bool CompileHlsl(const std::string& source, const std::string& sourceName, const std::string& defines,
                 const std::string& entry, DWORD version, const std::string& profile,
                 const std::vector<Constant>& constants, std::vector<DWORD>& program, std::string& errors);

} // namespace plat::d3dx9
