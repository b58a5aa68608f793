#pragma once
// Byte code that D3DX's HLSL compiler makes carries its program as GLSL in a comment block
// ('TGLS') instead of instructions: the compiler's front end reads HLSL into SPIR-V, and GLSL is
// made from that. The device's translator places the text where a translated body would go, so a
// compiled function shares everything around the body (fog, clip planes, the viewport transform,
// constants and samplers) with byte code that has instructions.
//
// The text defines `void d3d_compiled()` and may use what a translated body uses (see
// ShaderTranslator.h): the constant arrays vc/vi/vb (pc/pi/pb), the vertex attributes v<reg> of the
// inputs listed here, the samplers s0..s15 (vertex vs0..vs3), the outputs o_pos, o_d0, o_d1,
// o_t0..o_t7, o_fog, o_pts (vertex) and oC0..oC3, oDepth (pixel), GL's built-in varyings
// gl_Color, gl_SecondaryColor and gl_TexCoord[] (pixel), and the varyings of the program's lists
// (3.0: other semantics), which the translator declares.

#include "platform/d3d9/ShaderTranslator.h"

#include <d3d9types.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace plat::d3d9 {

inline constexpr DWORD kCompiledProgramFourCC = MAKEFOURCC('T', 'G', 'L', 'S');

struct CompiledProgram
{
    std::vector<ShaderTranslation::Input> inputs; // vertex: attributes by usage and index
    std::array<BYTE, 16> samplers{};              // as ShaderTranslation::samplers
    UINT floatRegisters = 0, intRegisters = 0, boolRegisters = 0;
    bool writesPointSize = false;
    bool writesDepth = false;
    UINT colourOutputs = 1;
    // 3.0: the varyings of other semantics written (vertex) or read (pixel), by VaryingName.
    std::vector<std::string> varyingsOut, varyingsIn;
    std::string glsl;
};

// The comment block's payload (its four-character code first), padded to whole DWORDs.
std::vector<DWORD> SerialiseCompiledProgram(const CompiledProgram& program);
// The program of the first 'TGLS' comment of byte code of `count` tokens; nothing when the code has
// none, or when the block is not whole.
std::optional<CompiledProgram> FindCompiledProgram(const DWORD* tokens, size_t count);

} // namespace plat::d3d9
