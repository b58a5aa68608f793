#pragma once
// The texture stage cascade as one fragment program, for the stages GL's combiners cannot give: an argument of
// the highlight colour (the combiners see only the primary colour), of the temporary register or of the stage's own
// constant (the combiners have one constant per unit, which the texture factor takes), and a stage whose result
// goes to that register. GL's fixed vertex stage still feeds it (gl_Color, gl_SecondaryColor,
// gl_TexCoord, gl_FogFragCoord), so the program adds the highlight colour and fogs by itself.

#include <d3d9.h>

#include <array>
#include <string>
#include <vector>

namespace plat::d3d9 {

// What a stage program is made from. Each stage: the colour operation and its three arguments, the alpha
// operation and its three, the result register, and the kind of texture its unit samples (0 2D, 1 cube, 2 volume).
struct StageChainKey
{
    struct Stage
    {
        DWORD colourOp, colourArg0, colourArg1, colourArg2;
        DWORD alphaOp, alphaArg0, alphaArg1, alphaArg2;
        DWORD result;
        DWORD sampler;
    };
    std::vector<Stage> stages;
    bool highlight = false; // the highlight colour is added after the last stage
    DWORD fog = 0;         // GL's fog mode the program fogs by (0: none)

    // The key as words, for a map of linked programs.
    std::vector<DWORD> Words() const;
};

// Whether stages 0 to count - 1 need the stage program: they read the highlight colour, the temporary register or
// a stage's constant, or write the register.
bool StagesNeedChain(const std::array<std::array<DWORD, 33>, 8>& stageStates, UINT count);

// The GLSL (version 1.20) of the program: samplers s0..s7 on units 0 to 7, the texture factor `factor` and the
// stages' constants `stageConstant[8]`.
std::string StageChainSource(const StageChainKey& key);

} // namespace plat::d3d9
