/*
 * Holds the values a Direct3D 9 device starts with and writes them into a DeviceState, and also
 * tells which state numbers exist. One table of render states serves both purposes:
 * ApplyDefaultStates copies its values, while IsRenderState and RenderStateCount use it as the
 * list of known states. An entry added or removed therefore changes validation as well as
 * defaults. Texture stage states have a list of numbers only, with their values set in code, and
 * sampler states are checked as a range.
 */
#include "platform/d3d9/DeviceDefaults.h"

#include <algorithm>

namespace plat::d3d9 {

namespace {

// Every value is held as a DWORD, the form SetRenderState takes. Float states are therefore stored
// as their bit pattern, such as 0x3F800000 for 1.0f, and not as a converted number.
struct RenderStateDefault
{
    D3DRENDERSTATETYPE state;
    DWORD value;
};

// ZENABLE is filled in from the presentation parameters.
const RenderStateDefault kRenderStateDefaults[] = {
    {D3DRS_ZENABLE, D3DZB_FALSE},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_ALPHATESTENABLE, FALSE},
    {D3DRS_LASTPIXEL, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_DITHERENABLE, FALSE},
    {D3DRS_ALPHABLENDENABLE, FALSE},
    {D3DRS_FOGENABLE, FALSE},
    {D3DRS_SPECULARENABLE, FALSE},
    {D3DRS_FOGCOLOR, 0},
    {D3DRS_FOGTABLEMODE, D3DFOG_NONE},
    {D3DRS_FOGSTART, 0x00000000},   // 0.0f
    {D3DRS_FOGEND, 0x3F800000},     // 1.0f
    {D3DRS_FOGDENSITY, 0x3F800000}, // 1.0f
    {D3DRS_RANGEFOGENABLE, FALSE},
    {D3DRS_STENCILENABLE, FALSE},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILREF, 0},
    {D3DRS_STENCILMASK, 0xFFFFFFFF},
    {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
    {D3DRS_WRAP0, 0},
    {D3DRS_WRAP1, 0},
    {D3DRS_WRAP2, 0},
    {D3DRS_WRAP3, 0},
    {D3DRS_WRAP4, 0},
    {D3DRS_WRAP5, 0},
    {D3DRS_WRAP6, 0},
    {D3DRS_WRAP7, 0},
    {D3DRS_CLIPPING, TRUE},
    {D3DRS_LIGHTING, TRUE},
    {D3DRS_AMBIENT, 0},
    {D3DRS_FOGVERTEXMODE, D3DFOG_NONE},
    {D3DRS_COLORVERTEX, TRUE},
    {D3DRS_LOCALVIEWER, TRUE},
    {D3DRS_NORMALIZENORMALS, FALSE},
    {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    {D3DRS_SPECULARMATERIALSOURCE, D3DMCS_COLOR2},
    {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL},
    {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
    {D3DRS_CLIPPLANEENABLE, 0},
    {D3DRS_POINTSIZE, 0x3F800000},     // 1.0f
    {D3DRS_POINTSIZE_MIN, 0x3F800000}, // 1.0f
    {D3DRS_POINTSPRITEENABLE, FALSE},
    {D3DRS_POINTSCALEENABLE, FALSE},
    {D3DRS_POINTSCALE_A, 0x3F800000}, // 1.0f
    {D3DRS_POINTSCALE_B, 0},
    {D3DRS_POINTSCALE_C, 0},
    {D3DRS_MULTISAMPLEANTIALIAS, TRUE},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_PATCHEDGESTYLE, D3DPATCHEDGE_DISCRETE},
    {D3DRS_DEBUGMONITORTOKEN, D3DDMT_ENABLE},
    {D3DRS_POINTSIZE_MAX, 0x42800000}, // 64.0f
    {D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE},
    {D3DRS_COLORWRITEENABLE, 0x0000000F},
    {D3DRS_TWEENFACTOR, 0},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POSITIONDEGREE, D3DDEGREE_CUBIC},
    {D3DRS_NORMALDEGREE, D3DDEGREE_LINEAR},
    {D3DRS_SCISSORTESTENABLE, FALSE},
    {D3DRS_SLOPESCALEDEPTHBIAS, 0},
    {D3DRS_ANTIALIASEDLINEENABLE, FALSE},
    {D3DRS_MINTESSELLATIONLEVEL, 0x3F800000}, // 1.0f
    {D3DRS_MAXTESSELLATIONLEVEL, 0x3F800000}, // 1.0f
    {D3DRS_ADAPTIVETESS_X, 0},
    {D3DRS_ADAPTIVETESS_Y, 0},
    {D3DRS_ADAPTIVETESS_Z, 0x3F800000}, // 1.0f
    {D3DRS_ADAPTIVETESS_W, 0},
    {D3DRS_ENABLEADAPTIVETESSELLATION, FALSE},
    {D3DRS_TWOSIDEDSTENCILMODE, FALSE},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_COLORWRITEENABLE1, 0x0000000F},
    {D3DRS_COLORWRITEENABLE2, 0x0000000F},
    {D3DRS_COLORWRITEENABLE3, 0x0000000F},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF},
    {D3DRS_SRGBWRITEENABLE, 0},
    {D3DRS_DEPTHBIAS, 0},
    {D3DRS_WRAP8, 0},
    {D3DRS_WRAP9, 0},
    {D3DRS_WRAP10, 0},
    {D3DRS_WRAP11, 0},
    {D3DRS_WRAP12, 0},
    {D3DRS_WRAP13, 0},
    {D3DRS_WRAP14, 0},
    {D3DRS_WRAP15, 0},
    {D3DRS_SEPARATEALPHABLENDENABLE, FALSE},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLENDALPHA, D3DBLEND_ZERO},
    {D3DRS_BLENDOPALPHA, D3DBLENDOP_ADD},
};

// Names the valid stage states without values; the defaults are in ApplyDefaultStates. A list is
// needed because the D3DTSS numbers have gaps, for example between D3DTSS_TEXCOORDINDEX (11) and
// D3DTSS_BUMPENVLSCALE (22).
const DWORD kStageStates[] = {
    D3DTSS_COLOROP,        D3DTSS_COLORARG1,
    D3DTSS_COLORARG2,      D3DTSS_ALPHAOP,
    D3DTSS_ALPHAARG1,      D3DTSS_ALPHAARG2,
    D3DTSS_BUMPENVMAT00,   D3DTSS_BUMPENVMAT01,
    D3DTSS_BUMPENVMAT10,   D3DTSS_BUMPENVMAT11,
    D3DTSS_TEXCOORDINDEX,  D3DTSS_BUMPENVLSCALE,
    D3DTSS_BUMPENVLOFFSET, D3DTSS_TEXTURETRANSFORMFLAGS,
    D3DTSS_COLORARG0,      D3DTSS_ALPHAARG0,
    D3DTSS_RESULTARG,      D3DTSS_CONSTANT,
};

} // namespace

// A linear search of the defaults table, as the D3DRS numbers are not contiguous. A number in a
// gap returns false even though it would fit the state array.
bool IsRenderState(DWORD state)
{
    for (const RenderStateDefault& entry : kRenderStateDefaults) {
        if (static_cast<DWORD>(entry.state) == state)
            return true;
    }
    return false;
}

bool IsStageState(DWORD type)
{
    for (DWORD known : kStageStates) {
        if (known == type)
            return true;
    }
    return false;
}

// The D3DSAMP numbers run without gaps from 1 to 13, so a range test is enough. 0 and 14 are both
// refused.
bool IsSamplerState(DWORD type)
{
    return type >= D3DSAMP_ADDRESSU && type <= D3DSAMP_DMAPOFFSET;
}

// Counts table entries, not the size of the state array, which is larger because it is indexed by
// state number.
UINT RenderStateCount()
{
    return static_cast<UINT>(sizeof(kRenderStateDefaults) / sizeof(kRenderStateDefaults[0]));
}

// Resets states, transforms, lights and shader constants in place, whatever they held before. It
// binds and releases no resources. Width and height size the viewport and scissor rectangle, and
// depthBuffer chooses the initial depth test.
void ApplyDefaultStates(testing::d3d9::DeviceState& state, bool depthBuffer, UINT width, UINT height)
{
    // Zeroing first gives numbers missing from the table a definite value. The loop then indexes
    // by state number, so the array must reach D3DRS_BLENDOPALPHA, which is 209.
    state.renderStates.fill(0);
    for (const RenderStateDefault& entry : kRenderStateDefaults)
        state.renderStates[entry.state] = entry.value;
    // Must follow the loop, which has just written the table's D3DZB_FALSE.
    state.renderStates[D3DRS_ZENABLE] = depthBuffer ? D3DZB_TRUE : D3DZB_FALSE;

    for (DWORD stage = 0; stage < state.stageStates.size(); ++stage) {
        auto& stageStates = state.stageStates[stage];
        // The bump mapping states are not assigned below, so they keep this 0, which is also 0.0f
        // as a bit pattern.
        stageStates.fill(0);
        // Only stage 0 is active at first. It multiplies texture and current colour but takes
        // alpha from the texture alone; a disabled colour operation at stage 1 ends the cascade
        // there.
        stageStates[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        stageStates[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        stageStates[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        stageStates[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        stageStates[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        stageStates[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage reads the texture coordinate set of its own number, so stage 3 uses set 3.
        stageStates[D3DTSS_TEXCOORDINDEX] = stage;
        stageStates[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
        stageStates[D3DTSS_COLORARG0] = D3DTA_CURRENT;
        stageStates[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
        stageStates[D3DTSS_RESULTARG] = D3DTA_CURRENT;
        stageStates[D3DTSS_CONSTANT] = 0xFFFFFFFF; // what D3DTA_CONSTANT reads until the stage is given its own
    }
    for (auto& sampler : state.samplerStates) {
        // States not named below, such as border colour, LOD bias and sRGB reading, stay at 0.
        sampler.fill(0);
        sampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        sampler[D3DSAMP_MAXANISOTROPY] = 1;
    }
    D3DMATRIX identity{};
    // The braces above zeroed the other twelve elements, so setting the diagonal completes the
    // identity.
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    state.transforms.fill(identity);
    // Covers the full width and height with depth range 0 to 1, and the scissor rectangle matches
    // it, so turning the scissor test on changes nothing until a smaller rectangle is set.
    state.viewport = D3DVIEWPORT9{0, 0, width, height, 0.0f, 1.0f};
    state.scissorRect = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    for (auto& plane : state.clipPlanes)
        plane.fill(0.0f);
    state.material = D3DMATERIAL9{};
    // Lights are removed rather than zeroed, so none is defined afterwards.
    state.lights.clear();
    state.fvf = 0;
    // Only the contents of the constant arrays are overwritten; their sizes stay as they were.
    std::fill(state.vertexFloats.begin(), state.vertexFloats.end(), 0.0f);
    std::fill(state.vertexInts.begin(), state.vertexInts.end(), 0);
    std::fill(state.vertexBools.begin(), state.vertexBools.end(), FALSE);
    std::fill(state.pixelFloats.begin(), state.pixelFloats.end(), 0.0f);
    std::fill(state.pixelInts.begin(), state.pixelInts.end(), 0);
    std::fill(state.pixelBools.begin(), state.pixelBools.end(), FALSE);
}

} // namespace plat::d3d9
