// The texture stage cascade as GLSL, by each operation's formula.

#include "platform/d3d9/StageChain.h"

namespace plat::d3d9 {

namespace {

// An argument as GLSL: a vec3 for the colour half, a float for the alpha half (and for an argument's alpha that a
// colour operation reads), with its complement and alpha replication.
std::string Argument(DWORD argument, bool alpha, size_t stage)
{
    // The colour operand is built in two steps, alpha replication first and the complement last:
    // D3DTA_DIFFUSE with both flags gives "(1.0 - vec3(diffuse.a))". The names used here are the
    // uniforms and locals that StageChainSource declares, so the two must change together.
    std::string value;
    switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        value = "diffuse";
        break;
    case D3DTA_TEXTURE:
        value = "t";
        break;
    case D3DTA_TFACTOR:
        value = "factor";
        break;
    case D3DTA_CONSTANT: // the stage's own constant
        value = "stageConstant[" + std::to_string(stage) + "]";
        break;
    case D3DTA_SPECULAR:
        value = "highlight";
        break;
    case D3DTA_TEMP:
        value = "temp";
        break;
    default:
        // D3DTA_CURRENT lands here, as does any selector without a case of its own.
        value = "current";
        break;
    }
    // The alpha half is already a single float, so the replicate flag makes no difference to it.
    if (alpha)
        value += ".a";
    else if (argument & D3DTA_ALPHAREPLICATE)
        value = "vec3(" + value + ".a)";
    else
        value += ".rgb";
    // The parentheses let Operation paste the operand straight into a product without changing its
    // precedence.
    if (argument & D3DTA_COMPLEMENT)
        value = "(1.0 - " + value + ")";
    return value;
}

// One half of a stage: `x`, `y` and `z` are the first, second and third (ARG0) arguments of the half.
std::string Operation(DWORD op, DWORD arg0, DWORD arg1, DWORD arg2, bool alpha, size_t stage)
{
    const std::string x = Argument(arg1, alpha, stage), y = Argument(arg2, alpha, stage),
                      z = Argument(arg0, alpha, stage);
    // Some colour operations scale or offset by the first argument's alpha, so it is built as a
    // float even for the colour half.
    const std::string xAlpha = Argument(arg1, true, stage);
    const std::string c = alpha ? ".a" : ".rgb";
    // The returned expression has no parentheses around it, so it has to be used as a whole
    // right-hand side. Nothing is clamped here; sums above 1 and negative differences last until
    // the stage's result is stored.
    switch (op) {
    case D3DTOP_SELECTARG1:
        return x;
    case D3DTOP_SELECTARG2:
        return y;
    case D3DTOP_MODULATE:
        return x + " * " + y;
    case D3DTOP_MODULATE2X:
        return "2.0 * " + x + " * " + y;
    case D3DTOP_MODULATE4X:
        return "4.0 * " + x + " * " + y;
    case D3DTOP_ADD:
        return x + " + " + y;
    case D3DTOP_ADDSIGNED:
        return x + " + " + y + " - 0.5";
    case D3DTOP_ADDSIGNED2X:
        return "2.0 * (" + x + " + " + y + " - 0.5)";
    case D3DTOP_SUBTRACT:
        return x + " - " + y;
    case D3DTOP_ADDSMOOTH:
        return x + " + " + y + " - " + x + " * " + y;
    // In the blends the alpha is the weight of the first argument: at 1 the result is x, at 0 it
    // is y.
    case D3DTOP_BLENDDIFFUSEALPHA:
        return "mix(" + y + ", " + x + ", diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA:
        return "mix(" + y + ", " + x + ", t.a)";
    case D3DTOP_BLENDFACTORALPHA:
        return "mix(" + y + ", " + x + ", factor.a)";
    case D3DTOP_BLENDCURRENTALPHA:
        return "mix(" + y + ", " + x + ", current.a)";
    // Only the second argument is scaled, since the first is taken as already multiplied by the
    // texture's alpha.
    case D3DTOP_BLENDTEXTUREALPHAPM:
        return x + " + " + y + " * (1.0 - t.a)";
    case D3DTOP_MODULATEALPHA_ADDCOLOR:
        return x + " + " + xAlpha + " * " + y;
    case D3DTOP_MODULATECOLOR_ADDALPHA:
        return x + " * " + y + " + " + xAlpha;
    case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
        return "(1.0 - " + xAlpha + ") * " + y + " + " + x;
    case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
        return "(1.0 - " + x + ") * " + y + " + " + xAlpha;
    case D3DTOP_DOTPRODUCT3:
        // Replicated to every channel, alpha too (the stage's alpha is set from it).
        if (!alpha)
            return "vec3(4.0 * dot(" + x + " - 0.5, " + y + " - 0.5))";
        return "current.a";
    case D3DTOP_MULTIPLYADD:
        return z + " + " + x + " * " + y;
    // ARG0 is the weight of the first argument: with z = 0.25, x = 1 and y = 0 the result is 0.25.
    case D3DTOP_LERP:
        return "mix(" + y + ", " + x + ", " + z + ")";
    default: // DISABLE of alpha alone, the bump and premodulate operations: what came before
        return "current" + c;
    }
}

constexpr D3DTEXTURESTAGESTATETYPE kArguments[] = {D3DTSS_COLORARG0, D3DTSS_COLORARG1, D3DTSS_COLORARG2,
                                                   D3DTSS_ALPHAARG0, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2};

} // namespace

std::vector<DWORD> StageChainKey::Words() const
{
    // Any field that changes the generated source has to be among these words, or two different
    // programs would share one map entry. Ten words a stage plus two at the end make the length
    // give the stage count: two stages are 22 words.
    std::vector<DWORD> words;
    words.reserve(stages.size() * 10 + 2);
    for (const Stage& s : stages)
        words.insert(words.end(), {s.colourOp, s.colourArg0, s.colourArg1, s.colourArg2, s.alphaOp, s.alphaArg0,
                                   s.alphaArg1, s.alphaArg2, s.result, s.sampler});
    words.push_back(highlight ? 1u : 0u);
    words.push_back(fog);
    return words;
}

bool StagesNeedChain(const std::array<std::array<DWORD, 33>, 8>& stageStates, UINT count)
{
    // A count above eight stops at the end of the array, and a count of 0 needs no chain.
    for (UINT stage = 0; stage < count && stage < stageStates.size(); ++stage) {
        const auto& ts = stageStates[stage];
        if ((ts[D3DTSS_RESULTARG] & D3DTA_SELECTMASK) == D3DTA_TEMP)
            return true;
        // The stage's operations are not looked at, so an argument counts even if its operation
        // does not read it.
        for (D3DTEXTURESTAGESTATETYPE argument : kArguments) {
            const DWORD select = ts[argument] & D3DTA_SELECTMASK;
            if (select == D3DTA_SPECULAR || select == D3DTA_TEMP || select == D3DTA_CONSTANT)
                return true;
        }
    }
    return false;
}

std::string StageChainSource(const StageChainKey& key)
{
    static const char* const kSamplers[] = {"sampler2D", "samplerCube", "sampler3D"};
    std::string source = "#version 120\nuniform vec4 factor;\nuniform vec4 stageConstant[8];\n";
    // The declared type must agree with the lookup chosen in the loop below, or the GLSL will not
    // compile; a kind above 2 is a 2D sampler in both places. The key may hold at most eight
    // stages, the size of stageConstant.
    for (size_t i = 0; i < key.stages.size(); ++i)
        source += std::string("uniform ") + kSamplers[key.stages[i].sampler <= 2 ? key.stages[i].sampler : 0] + " s" +
                  std::to_string(i) + ";\n";
    // The current register starts as the diffuse colour, the temporary one as zero.
    source += "void main()\n{\n"
              "    vec4 diffuse = gl_Color;\n"
              "    vec4 highlight = gl_SecondaryColor;\n"
              "    vec4 current = diffuse;\n"
              "    vec4 temp = vec4(0.0);\n"
              "    vec4 t;\n"
              "    vec4 r;\n";
    // Stages run in order through current and temp, while t is overwritten by each stage, so "t.a"
    // in an operation is that stage's own texture. With no stages the diffuse colour passes
    // through.
    for (size_t i = 0; i < key.stages.size(); ++i) {
        const StageChainKey::Stage& s = key.stages[i];
        const std::string n = std::to_string(i);
        switch (s.sampler) {
        case 1: // a cube's direction is (s, t, r), whatever q is
            source += "    t = textureCube(s" + n + ", gl_TexCoord[" + n + "].xyz);\n";
            break;
        case 2:
            source += "    t = texture3DProj(s" + n + ", gl_TexCoord[" + n + "]);\n";
            break;
        default:
            source += "    t = texture2DProj(s" + n + ", gl_TexCoord[" + n + "]);\n";
            break;
        }
        // Both halves go into r before a register is written, so the alpha half still reads the
        // current and temp that the stage started with.
        source += "    r.rgb = " + Operation(s.colourOp, s.colourArg0, s.colourArg1, s.colourArg2, false, i) + ";\n";
        // The dot product replaces the alpha operation altogether. Arguments of (0.5, 0.5, 1) on
        // both sides give 4 * 0.25 = 1 in all four channels.
        if (s.colourOp == D3DTOP_DOTPRODUCT3)
            source += "    r.a = r.r;\n";
        else
            source += "    r.a = " + Operation(s.alphaOp, s.alphaArg0, s.alphaArg1, s.alphaArg2, true, i) + ";\n";
        // Each stage's result is kept within 0 to 1, as the combiners keep theirs.
        source += (s.result & D3DTA_SELECTMASK) == D3DTA_TEMP ? "    temp" : "    current";
        // A stage that writes temp leaves current as it was, and only current reaches the output.
        source += " = clamp(r, 0.0, 1.0);\n";
    }
    // This comes before the fog so that the highlight is fogged with the rest; alpha is left alone
    // by both.
    if (key.highlight)
        source += "    current.rgb = clamp(current.rgb + highlight.rgb, 0.0, 1.0);\n";
    // f is the share of the fragment's own colour that remains. For linear fog from 50 to 100,
    // gl_Fog.scale is 1/50, so a coordinate of 75 gives 25 / 50 = 0.5.
    switch (key.fog) {
    case D3DFOG_LINEAR:
        source += "    float f = (gl_Fog.end - gl_FogFragCoord) * gl_Fog.scale;\n";
        break;
    case D3DFOG_EXP:
        source += "    float f = exp(-gl_Fog.density * gl_FogFragCoord);\n";
        break;
    case D3DFOG_EXP2:
        source += "    float d = gl_Fog.density * gl_FogFragCoord;\n"
                  "    float f = exp(-d * d);\n";
        break;
    default:
        break;
    }
    // The modes tested must be the ones that declare f above; any other value leaves the colour
    // unfogged.
    if (key.fog == D3DFOG_LINEAR || key.fog == D3DFOG_EXP || key.fog == D3DFOG_EXP2)
        source += "    current.rgb = mix(gl_Fog.color.rgb, current.rgb, clamp(f, 0.0, 1.0));\n";
    source += "    gl_FragColor = current;\n}\n";
    return source;
}

} // namespace plat::d3d9
