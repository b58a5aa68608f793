#pragma once
// Vertex and pixel shader byte code (versions 1.1 to 3.0) as GLSL 1.30 of GL's compatibility
// profile. Each function is translated once: translations are kept by the function's bytes for
// the life of the process, and a device's shader holds the one it was made from.
//
// What the GLSL leaves to the draw (the rasteriser's side of the contract):
// - float, int and bool constants are the uniform arrays vc/vi/vb (vertex) and pc/pi/pb (pixel);
//   a def'd register is written into its array's element too, for reads by relative address;
// - vertex inputs are the attributes v0..v15 (location = register), fed by the declaration's
//   element of the register's usage and index;
// - d3d_screen = (1 / viewport width, 1 / viewport height, 1 when fog is by depth, 0): the vertex
//   shader turns D3D's clip space (y up, pixel centres on integers) into GL's as the fixed path does;
//   d3d_clip[6] are the clip planes in clip space (GL's enables choose the ones that clip);
// - colours, texture coordinates and fog go through GL's built-in varyings (gl_FrontColor,
//   gl_TexCoord[], gl_FogFragCoord), so either half can be GL's fixed function; other semantics of
//   3.0 shaders are varyings named by usage and index, which a program's glue fills when the
//   vertex shader does not write them;
// - samplers s0..s15 (vertex s0..s3 as vs0..vs3) take texture units 0..15 (vertex 16..19);
// - d3d_fog.x below pixel shader 3.0 is the fog applied after the shader: 0 none, 1 the factor as
//   the vertex gave it, 2 linear, 3 exponential, 4 squared exponential (GL's gl_Fog parameters);
// - d3d_bump[stage] (the stage's bump matrix 00, 01, 10, 11), d3d_luminance[stage] (scale,
//   offset) and d3d_project[stage] (1.1-1.3 tex: 0, or the component, 1-based, to divide by).

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace plat::d3d9 {

struct ShaderTranslation
{
    bool pixel = false;
    DWORD version = 0;
    DWORD major = 0, minor = 0;
    std::string glsl;
    // Why the function cannot be translated (the instruction it stopped at); empty when it was.
    std::string refusal;

    struct Input
    {
        BYTE usage = 0;
        BYTE index = 0;
        UINT reg = 0;
    };
    std::vector<Input> inputs; // vertex shaders: the declared inputs
    // Varyings of other semantics than colour, texture coordinate, fog, position and point size
    // (3.0 shaders): written by a vertex shader, read by a pixel shader.
    std::vector<std::string> varyingsOut;
    std::vector<std::string> varyingsIn;
    // Samplers by number: 0 unused, else the kind of dcl (2 2D, 3 cube, 4 volume).
    std::array<BYTE, 16> samplers{};
    UINT floatRegisters = 0; // one past the highest float register read (all of them when relative)
    bool floatRelative = false;
    UINT intRegisters = 0, boolRegisters = 0;
    struct FloatDef
    {
        UINT reg;
        float value[4];
    };
    std::vector<FloatDef> floatDefs;
    bool writesPointSize = false;
    bool writesDepth = false;
    UINT colourOutputs = 1; // pixel: render targets written
    // What a draw reads of the shader around its program (inputs, samplers, point size, colour outputs), as a
    // number: two translations with the same number read the same (numbered as the keep takes them).
    uint32_t surroundings = 0;
};

// The name of the varying of a 3.0 semantic that is not one of GL's built-in ones, in the GLSL of both stages
// (translated and compiled alike).
std::string VaryingName(DWORD usage, DWORD index);

// The translation of a function of `count` tokens (its end token included), from the keep or
// made now. Never null; `refusal` says whether it can run.
std::shared_ptr<const ShaderTranslation> TranslateShader(const DWORD* tokens, size_t count);

// How many functions have been translated (not found in the keep) so far in this process.
uint64_t ShaderTranslations();
// How many shader programs the devices' rasterisers have linked (each pair once per device).
uint64_t ProgramLinks();

} // namespace plat::d3d9
