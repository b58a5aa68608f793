/*
 * Keeps a copy of the Direct3D 9 device's render states, texture stage states, textures, shaders
 * and material, so that the setters can skip device calls for values already in place. Scene
 * properties enter through UpdateRenderState, whose Apply functions decode flag bits with the
 * lookup tables and pass the results to SetRenderState. State entries pair a current value with a
 * saved one, which the save, set and restore functions share. The copy stays true only while
 * device changes go through this class, and SetDefaultStates brings both sides to a known start.
 */
#include "engine/dx9/NiD3DRenderStateCache.h"

#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiDitherProperty.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiShadeProperty.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiWireframeProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiTransform.h"

#include <cstring>

// The init, save and restore loops for texture stages run over this many stages. It must not
// exceed STAGES, the bound that the single-stage setters check before they index the arrays.
unsigned int NiD3DRenderStateCache::ms_uiStageCount = 2;

namespace {

// Indexed by bone count. Direct3D derives the last weight as one minus the others, so n bones need
// n - 1 stored weights: 4 bones use D3DVBF_3WEIGHTS. One bone shares the entry of two.
constexpr unsigned int STATE_VERTEX_BLEND[5] = {D3DVBF_DISABLE, D3DVBF_1WEIGHTS, D3DVBF_1WEIGHTS, D3DVBF_2WEIGHTS,
                                                D3DVBF_3WEIGHTS};
// The order is that of the 4-bit blend fields in the alpha property flags, not that of the
// D3DBLEND values, so a field has to pass through BlendFactor.
constexpr unsigned int STATE_BLEND[NiD3DRenderStateCache::BLEND_ENTRIES] = {
    D3DBLEND_ONE,       D3DBLEND_ZERO,         D3DBLEND_SRCCOLOR,   D3DBLEND_INVSRCCOLOR,
    D3DBLEND_DESTCOLOR, D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCALPHA,   D3DBLEND_INVSRCALPHA,
    D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHASAT};
// Used for both alpha and depth tests. Here index 0 means always and 7 means never.
constexpr unsigned int STATE_ALPHA_TEST[8] = {D3DCMP_ALWAYS,  D3DCMP_LESS,     D3DCMP_EQUAL,        D3DCMP_LESSEQUAL,
                                              D3DCMP_GREATER, D3DCMP_NOTEQUAL, D3DCMP_GREATEREQUAL, D3DCMP_NEVER};
// The ends are swapped against the alpha table: index 0 is never and 7 is always. The two tables
// cannot stand in for each other.
constexpr unsigned int STATE_STENCIL_TEST[8] = {D3DCMP_NEVER,   D3DCMP_LESS,     D3DCMP_EQUAL,        D3DCMP_LESSEQUAL,
                                                D3DCMP_GREATER, D3DCMP_NOTEQUAL, D3DCMP_GREATEREQUAL, D3DCMP_ALWAYS};
constexpr unsigned int STATE_STENCIL_ACTION[6] = {D3DSTENCILOP_KEEP,    D3DSTENCILOP_ZERO,    D3DSTENCILOP_REPLACE,
                                                  D3DSTENCILOP_INCRSAT, D3DSTENCILOP_DECRSAT, D3DSTENCILOP_INVERT};
// By stencil draw mode and cull inversion.
constexpr unsigned int STATE_CULL[8] = {D3DCULL_CW,  D3DCULL_CCW, D3DCULL_CW,   D3DCULL_CCW,
                                        D3DCULL_CCW, D3DCULL_CW,  D3DCULL_NONE, D3DCULL_NONE};

// Direct3D takes float render states as the raw bits in a DWORD, so 1.0f has to arrive as
// 0x3F800000 and not as the integer 1. Copying the bytes avoids a pointer cast that would break
// the aliasing rules.
unsigned int FloatBits(float fValue)
{
    unsigned int uiBits;
    memcpy(&uiBits, &fValue, sizeof(uiBits));
    return uiBits;
}

struct StateDefault
{
    // Signed, so that -1 can end the table; DefaultRenderState and InitRenderStates stop there and
    // would run past the array without it.
    int m_iState;
    // Float states are stored as bit patterns: 0x3F800000 is 1.0 and 0x42800000 is 64.0.
    unsigned int m_uiValue;
};

// The Direct3D 9 device defaults, D3DRS_ZENABLE to D3DRS_BLENDOPALPHA, ended by -1.
const StateDefault STATE_DEFAULTS[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE},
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
    {D3DRS_FOGSTART, 0x00000000},
    {D3DRS_FOGEND, 0x3F800000},
    {D3DRS_FOGDENSITY, 0x3F800000},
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
    {D3DRS_POINTSIZE, 0x3F800000},
    {D3DRS_POINTSIZE_MIN, 0x3F800000},
    {D3DRS_POINTSPRITEENABLE, FALSE},
    {D3DRS_POINTSCALEENABLE, FALSE},
    {D3DRS_POINTSCALE_A, 0x3F800000},
    {D3DRS_POINTSCALE_B, 0x00000000},
    {D3DRS_POINTSCALE_C, 0x00000000},
    {D3DRS_MULTISAMPLEANTIALIAS, TRUE},
    {D3DRS_MULTISAMPLEMASK, 0xFFFFFFFF},
    {D3DRS_PATCHEDGESTYLE, D3DPATCHEDGE_DISCRETE},
    {D3DRS_DEBUGMONITORTOKEN, D3DDMT_ENABLE},
    {D3DRS_POINTSIZE_MAX, 0x42800000},
    {D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE},
    {D3DRS_COLORWRITEENABLE, 0x0000000F},
    {D3DRS_TWEENFACTOR, 0x00000000},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POSITIONDEGREE, D3DDEGREE_CUBIC},
    {D3DRS_NORMALDEGREE, D3DDEGREE_LINEAR},
    {D3DRS_SCISSORTESTENABLE, FALSE},
    {D3DRS_SLOPESCALEDEPTHBIAS, 0},
    {D3DRS_ANTIALIASEDLINEENABLE, FALSE},
    {D3DRS_MINTESSELLATIONLEVEL, 0x3F800000},
    {D3DRS_MAXTESSELLATIONLEVEL, 0x3F800000},
    {D3DRS_ADAPTIVETESS_X, 0x00000000},
    {D3DRS_ADAPTIVETESS_Y, 0x00000000},
    {D3DRS_ADAPTIVETESS_Z, 0x3F800000},
    {D3DRS_ADAPTIVETESS_W, 0x00000000},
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
    {-1, 0},
};

struct StageDefault
{
    D3DTEXTURESTAGESTATETYPE m_eState;
    unsigned int m_uiValue;
};

// These are the values for stage 0. InitTextureStageStates changes the colour and alpha operations
// and the coordinate index for the stages after it.
const StageDefault STAGE_DEFAULTS[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {D3DTSS_COLORARG2, D3DTA_CURRENT}, {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
    {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_CURRENT},
    {D3DTSS_BUMPENVMAT00, 0},          {D3DTSS_BUMPENVMAT01, 0},
    {D3DTSS_BUMPENVMAT10, 0},          {D3DTSS_BUMPENVMAT11, 0},
    {D3DTSS_TEXCOORDINDEX, 0},         {D3DTSS_BUMPENVLSCALE, 0},
    {D3DTSS_BUMPENVLOFFSET, 0},        {D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    {D3DTSS_COLORARG0, D3DTA_CURRENT}, {D3DTSS_ALPHAARG0, D3DTA_CURRENT},
    {D3DTSS_RESULTARG, D3DTA_CURRENT},
};

// Sampler index (from D3DSAMP_ADDRESSU) and default.
const unsigned int SAMPLER_DEFAULTS[NiD3DRenderStateCache::SAMPLER_STATES] = {D3DTADDRESS_WRAP,
                                                                              D3DTADDRESS_WRAP,
                                                                              D3DTADDRESS_WRAP,
                                                                              0,
                                                                              D3DTEXF_POINT,
                                                                              D3DTEXF_POINT,
                                                                              D3DTEXF_NONE,
                                                                              0,
                                                                              0,
                                                                              1,
                                                                              0,
                                                                              0,
                                                                              256};

} // namespace

// ---------------------------------------------------------------------------------------------
// Tables

unsigned int NiD3DRenderStateCache::BlendFactor(unsigned int uiIndex, bool bSource)
{
    // The 4-bit field can hold 0 to 15, more than the table has entries. Values past its end fall
    // back to one for the source and zero for the destination, which draws the source colour
    // unblended.
    if (uiIndex < BLEND_ENTRIES)
        return STATE_BLEND[uiIndex];
    return bSource ? static_cast<unsigned int>(D3DBLEND_ONE) : static_cast<unsigned int>(D3DBLEND_ZERO);
}

unsigned int NiD3DRenderStateCache::StencilTest(unsigned int uiIndex)
{
    // ApplyStencil passes a 4-bit field, so 8 to 15 can occur and are treated as a test that
    // passes.
    return uiIndex < 8 ? STATE_STENCIL_TEST[uiIndex] : static_cast<unsigned int>(D3DCMP_ALWAYS);
}

unsigned int NiD3DRenderStateCache::StencilAction(unsigned int uiIndex)
{
    // The 3-bit field reaches 7 while the table ends at 5; 6 and 7 leave the stencil value as it
    // is.
    return uiIndex < 6 ? STATE_STENCIL_ACTION[uiIndex] : static_cast<unsigned int>(D3DSTENCILOP_KEEP);
}

unsigned int NiD3DRenderStateCache::DepthTest(unsigned int uiIndex)
{
    // The depth field is 4 bits wide, so an index from 8 to 15 passes the test instead of reading
    // beyond the table.
    return uiIndex < 8 ? STATE_ALPHA_TEST[uiIndex] : static_cast<unsigned int>(D3DCMP_ALWAYS);
}

unsigned int NiD3DRenderStateCache::AlphaTest(unsigned int uiIndex)
{
    return uiIndex < 8 ? STATE_ALPHA_TEST[uiIndex] : static_cast<unsigned int>(D3DCMP_ALWAYS);
}

// ---------------------------------------------------------------------------------------------

NiD3DRenderStateCache::NiD3DRenderStateCache(NiDX9Renderer* pkRenderer)
    : m_uiFlags(0), m_auiSrcBlendMask(0), m_auiDestBlendMask(0), m_fCameraNear(0.0f), m_fCameraFar(0.0f),
      m_fCameraDepthRange(0.0f), m_fFogEndFactor(0.0f), m_fMaxFogValue(1.0f), m_afFogColor{0.0f, 0.0f, 0.0f},
      m_uiPackedFogColor(0xFF000000), m_bCullInvert(false), m_pkLastMaterial(nullptr),
      m_pkMaterialRecords(nullptr), m_bMaterialChanged(true), m_apkTextures{}, m_pkVertexShader(nullptr),
      m_pkSavedVertexShader(nullptr),
      m_pkPixelShader(nullptr), m_pkSavedPixelShader(nullptr), m_bNormalizeForced(false), m_bSkinningScale(false),
      m_pkDevice(pkRenderer ? pkRenderer->GetD3DDevice() : nullptr), m_pkRenderer(pkRenderer),
      m_bDeclarationInUse(false), m_uiFVF(0), m_uiSavedFVF(0), m_pkDeclaration(nullptr), m_pkSavedDeclaration(nullptr),
      m_bSoftwareVertexProcessing(false), m_bHasDepthBuffer(true)
{
    // The cache holds its own reference to the device until the destructor, which releases it
    // last.
    if (m_pkDevice)
        m_pkDevice->AddRef();
    m_spDefaultAlpha = new NiAlphaProperty;
    // The flags stand for blending and testing both off. Were blending switched on, bits 1 to 4
    // would give 6, source alpha, and bits 5 to 8 would give 7, inverse source alpha.
    m_spDefaultAlpha->SetFlags(0x00EC);
    m_spDefaultAlpha->SetTestRef(0);
    // UNSET marks an entry whose device value is not known. The restore loops skip entries with
    // this mark in the saved half, so a state that was never set is not sent to the device.
    for (StateEntry& kEntry : m_akRenderStates)
        kEntry = {UNSET, UNSET};
    for (auto& akStage : m_aakStageStates)
        for (StateEntry& kEntry : akStage)
            kEntry = {UNSET, UNSET};
    for (auto& akSampler : m_aakSamplerStates)
        for (StateEntry& kEntry : akSampler)
            kEntry = {UNSET, UNSET};
}

NiD3DRenderStateCache::~NiD3DRenderStateCache()
{
    // The constant cache is let go while this object still holds its device reference.
    m_spDefaultAlpha = nullptr;
    m_spConstantCache = nullptr;
    // Properties may outlive the renderer: none keeps a record of this cache.
    while (m_pkMaterialRecords)
        PurgeMaterial(m_pkMaterialRecords->m_pkOwner);
    if (m_pkDevice)
        m_pkDevice->Release();
}

// ---------------------------------------------------------------------------------------------
// Properties

void NiD3DRenderStateCache::UpdateRenderState(const NiPropertyState* pkState)
{
    if (!pkState)
        return;
    // A missing property does not mean the same thing for each kind. Without alpha, material or
    // fog the default applies: default alpha, default material, fog off. A missing wireframe,
    // shade, depth, dither, specular or stencil property leaves the earlier object's state in
    // force.
    ApplyWireframe(pkState->GetWireframe());
    ApplyShading(pkState->GetShade());
    ApplyAlpha(pkState->GetAlpha());
    ApplyZBuffer(pkState->GetZBuffer());
    ApplyDitherMode(pkState->GetDither());
    ApplySpecular(pkState->GetSpecular());
    ApplyStencil(pkState->GetStencil());
    ApplyMaterial(pkState->GetMaterial());
    ApplyFog(pkState->GetFog());
}

void NiD3DRenderStateCache::ApplyAlpha(const NiAlphaProperty* pkAlpha)
{
    if (!pkAlpha)
        pkAlpha = m_spDefaultAlpha;
    const unsigned int uiFlags = pkAlpha->GetFlags();
    // Bit 0 enables blending, bits 1 to 4 pick the source factor and bits 5 to 8 the destination.
    // Flags of 0x12ED give blending on, source index 6 (source alpha) and destination index 7
    // (inverse source alpha). With blending off the factors are left alone, as the device ignores
    // them.
    if (uiFlags & 0x0001) {
        SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        SetRenderState(D3DRS_SRCBLEND, BlendFactor((uiFlags >> 1) & 0xF, true));
        SetRenderState(D3DRS_DESTBLEND, BlendFactor((uiFlags >> 5) & 0xF, false));
    } else {
        SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    }
    // Bit 9 enables the test and bits 10 to 12 choose the comparison. The same 0x12ED gives index
    // 4, so a pixel passes when its alpha is greater than the reference.
    if (uiFlags & 0x0200) {
        SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        SetRenderState(D3DRS_ALPHAFUNC, AlphaTest((uiFlags >> 10) & 0x7));
        SetRenderState(D3DRS_ALPHAREF, pkAlpha->GetTestRef());
    } else {
        SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    }
}

void NiD3DRenderStateCache::DisableAlpha()
{
    ApplyAlpha(m_spDefaultAlpha);
}

void NiD3DRenderStateCache::ApplyDitherMode(const NiDitherProperty* pkDither)
{
    if (pkDither)
        SetRenderState(D3DRS_DITHERENABLE, pkDither->GetFlags() & 1);
}

void NiD3DRenderStateCache::ApplyShading(const NiShadeProperty* pkShade)
{
    if (pkShade)
        SetRenderState(D3DRS_SHADEMODE, (pkShade->GetFlags() & 1) ? D3DSHADE_GOURAUD : D3DSHADE_FLAT);
}

void NiD3DRenderStateCache::ApplySpecular(const NiSpecularProperty* pkSpecular)
{
    if (pkSpecular)
        SetRenderState(D3DRS_SPECULARENABLE, pkSpecular->GetFlags() & 1);
}

void NiD3DRenderStateCache::ApplyWireframe(const NiWireframeProperty* pkWireframe)
{
    if (pkWireframe)
        SetRenderState(D3DRS_FILLMODE, (pkWireframe->GetFlags() & 1) ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
}

void NiD3DRenderStateCache::ApplyZBuffer(const NiZBufferProperty* pkZBuffer)
{
    if (!pkZBuffer)
        return;
    const unsigned int uiFlags = pkZBuffer->GetFlags();
    // Bit 0 is the test, bit 1 the write and bits 2 to 5 the comparison. Flags of 0x0F test with
    // index 3, less or equal, and write depth.
    if (uiFlags & 1) {
        SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        SetRenderState(D3DRS_ZFUNC, DepthTest((uiFlags >> 2) & 0xF));
    } else {
        SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    }
    // The write bit is applied even with the test off, so that a value from an earlier object does
    // not linger for the next one that tests.
    SetRenderState(D3DRS_ZWRITEENABLE, (uiFlags >> 1) & 1);
}

void NiD3DRenderStateCache::ApplyStencil(const NiStencilProperty* pkStencil)
{
    if (!pkStencil)
        return;
    const unsigned int uiFlags = pkStencil->GetFlags();
    // From the low end the flags hold the enable bit, three 3-bit actions (fail, depth fail,
    // pass), a 2-bit draw mode and a 4-bit test. Flags of 0x7901 mean enabled, keep on either
    // failure, replace on pass, draw mode 2 and test 7, always.
    if (uiFlags & 1) {
        SetRenderState(D3DRS_STENCILENABLE, TRUE);
        SetRenderState(D3DRS_STENCILFUNC, StencilTest((uiFlags >> 12) & 0xF));
        SetRenderState(D3DRS_STENCILREF, pkStencil->GetStencilReference());
        SetRenderState(D3DRS_STENCILMASK, pkStencil->GetStencilMask());
        SetRenderState(D3DRS_STENCILFAIL, StencilAction((uiFlags >> 1) & 0x7));
        SetRenderState(D3DRS_STENCILZFAIL, StencilAction((uiFlags >> 4) & 0x7));
        SetRenderState(D3DRS_STENCILPASS, StencilAction((uiFlags >> 7) & 0x7));
    } else {
        SetRenderState(D3DRS_STENCILENABLE, FALSE);
    }
    // The cull mode is part of the stencil flags and so is set even when the stencil test is off.
    // The draw mode picks a pair and inversion the second of it: mode 2 gives index 4,
    // counter-clockwise, or 5, clockwise, when inverted. Mode 3 culls nothing either way.
    SetRenderState(D3DRS_CULLMODE, STATE_CULL[((uiFlags >> 10) & 0x3) * 2 + (m_bCullInvert ? 1 : 0)]);
}

void NiD3DRenderStateCache::ApplyFog(const NiFogProperty* pkFog)
{
    // No fog property is the default one, fog off: the last object's fog must not carry over.
    if (!pkFog || !(pkFog->GetFlags() & 1)) {
        SetRenderState(D3DRS_FOGENABLE, FALSE);
        return;
    }
    SetRenderState(D3DRS_FOGENABLE, TRUE);
    const float fDepth = pkFog->GetDepth();
    // The range comes from SetCameraNearAndFar, so the camera has to be set before fog is applied.
    // A new camera range reaches the device with the next ApplyFog.
    const float fRange = m_fCameraDepthRange;
    SetRenderState(D3DRS_FOGDENSITY, FloatBits(1.0f / (fRange * fDepth)));
    // Fog begins a fraction of the camera range before the far plane. With near 1, far 101 and
    // depth 0.5 the range is 100, the start 51 and the density 0.02.
    SetRenderState(D3DRS_FOGSTART, FloatBits(m_fCameraFar - fRange * fDepth));
    // The end is pushed past the far plane so that linear fog just reaches the maximum value
    // there. In the same example a maximum of 0.5 puts the end at 151, and at 101 the fog is (101
    // - 51) / 100 = 0.5. A maximum of 1 ends it at the far plane.
    SetRenderState(D3DRS_FOGEND, FloatBits(m_fCameraFar + fRange * fDepth * (1.0f / m_fMaxFogValue - 1.0f)));
    // Bits 1 and 2 select the fog function: 0 is linear depth fog, 1 is linear vertex fog by
    // distance from the eye. For 2 and 3 the enable set above is taken back.
    switch ((pkFog->GetFlags() >> 1) & 0x3) {
    case 0:
        // Table and vertex fog modes are swapped only on a device with table fog. Without it both
        // stay as SetDefaultStates left them, with linear vertex fog, and the range flag alone
        // tells the two functions apart.
        if (m_uiFlags & CAPS_TABLE_FOG) {
            SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
            SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
        }
        SetRenderState(D3DRS_RANGEFOGENABLE, FALSE);
        break;
    case 1:
        if (m_uiFlags & CAPS_TABLE_FOG) {
            SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
            SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
        }
        SetRenderState(D3DRS_RANGEFOGENABLE, TRUE);
        break;
    default:
        SetRenderState(D3DRS_FOGENABLE, FALSE);
        break;
    }
    const NiColor& kColor = pkFog->GetFogColor();
    // The packed colour is rebuilt only when a component changes, so m_afFogColor and
    // m_uiPackedFogColor must be changed together.
    if (kColor.r != m_afFogColor[0] || kColor.g != m_afFogColor[1] || kColor.b != m_afFogColor[2]) {
        m_afFogColor[0] = kColor.r;
        m_afFogColor[1] = kColor.g;
        m_afFogColor[2] = kColor.b;
        PackFogColor();
    }
    SetRenderState(D3DRS_FOGCOLOR, m_uiPackedFogColor);
}

void NiD3DRenderStateCache::PackFogColor()
{
    // Components are expected between 0 and 1, and the fraction is cut off, not rounded: 0.5
    // becomes 127. Red 1, green 0.5 and blue 0 pack to 0xFFFF7F00, with alpha kept at full.
    auto Byte = [](float fValue) { return static_cast<unsigned int>(static_cast<int>(fValue * 255.0f)) & 0xFF; };
    m_uiPackedFogColor =
        0xFF000000u | (Byte(m_afFogColor[0]) << 16) | (Byte(m_afFogColor[1]) << 8) | Byte(m_afFogColor[2]);
}

void NiD3DRenderStateCache::UpdateMaterialCache(NiMaterialProperty* pkMaterial)
{
    if (!pkMaterial)
        pkMaterial = NiMaterialProperty::GetDefaultMaterial();
    if (!pkMaterial)
        return;
    auto* pkRecord = static_cast<MaterialRecord*>(pkMaterial->GetRendererData());
    // The record is filled again only when the material's revision has moved on. The null check
    // comes first because a new material has no record to read a revision from.
    if (!pkRecord || pkRecord->m_uiRevision != pkMaterial->GetRevisionID()) {
        if (!pkRecord) {
            pkRecord = static_cast<MaterialRecord*>(NiAllocBytes(sizeof(MaterialRecord)));
            if (!pkRecord)
                return;
            // The raw allocation runs no constructor, so the owner and both links are set by hand.
            // The record goes in at the head of the list and hangs on the material as renderer
            // data; PurgeMaterial needs both ties to take it out again.
            pkRecord->m_pkOwner = pkMaterial;
            pkRecord->m_pkPrevious = nullptr;
            pkRecord->m_pkNext = m_pkMaterialRecords;
            if (m_pkMaterialRecords)
                m_pkMaterialRecords->m_pkPrevious = pkRecord;
            m_pkMaterialRecords = pkRecord;
            pkMaterial->SetRendererData(pkRecord);
        }
        const float fAlpha = pkMaterial->GetAlpha();
        // Direct3D has an alpha for each material colour while the property has one in total, so
        // the same value goes into all four.
        auto Colour = [fAlpha](const NiColor& kColor) { return D3DCOLORVALUE{kColor.r, kColor.g, kColor.b, fAlpha}; };
        pkRecord->m_kMaterial.Diffuse = Colour(pkMaterial->GetDiffuseColor());
        pkRecord->m_kMaterial.Ambient = Colour(pkMaterial->GetAmbientColor());
        pkRecord->m_kMaterial.Specular = Colour(pkMaterial->GetSpecularColor());
        pkRecord->m_kMaterial.Emissive = Colour(pkMaterial->GetEmittance());
        pkRecord->m_kMaterial.Power = pkMaterial->GetShineness();
        pkRecord->m_uiRevision = pkMaterial->GetRevisionID();
        // Set for changed contents as well as for a new record, because the pointer compare below
        // cannot see that the material in use was edited.
        m_bMaterialChanged = true;
    }
    if (pkRecord != m_pkLastMaterial) {
        m_pkLastMaterial = pkRecord;
        m_bMaterialChanged = true;
    }
}

void NiD3DRenderStateCache::ApplyMaterial(NiMaterialProperty* pkMaterial)
{
    UpdateMaterialCache(pkMaterial);
    // The flag drops only when a device is there to take the material, so without one the change
    // stays pending.
    if (m_bMaterialChanged && m_pkLastMaterial && m_pkDevice) {
        m_bMaterialChanged = false;
        m_pkDevice->SetMaterial(&m_pkLastMaterial->m_kMaterial);
    }
}

void NiD3DRenderStateCache::ResetMaterialCache()
{
    m_pkLastMaterial = nullptr;
    UpdateMaterialCache(NiMaterialProperty::GetDefaultMaterial());
    // Forced on even when the default record is current and unchanged, so that the next
    // ApplyMaterial sends a material to the device whatever it held before.
    m_bMaterialChanged = true;
}

void NiD3DRenderStateCache::PurgeMaterial(NiMaterialProperty* pkMaterial)
{
    if (!pkMaterial)
        return;
    auto* pkRecord = static_cast<MaterialRecord*>(pkMaterial->GetRendererData());
    if (!pkRecord)
        return;
    // Forgetting the last material keeps ApplyMaterial from reading freed memory, and makes a new
    // record at the same address count as a change.
    if (pkRecord == m_pkLastMaterial)
        m_pkLastMaterial = nullptr;
    // A record without a predecessor should be the list head. The check against the head keeps a
    // record that is not in this list from replacing it.
    if (pkRecord->m_pkPrevious)
        pkRecord->m_pkPrevious->m_pkNext = pkRecord->m_pkNext;
    else if (m_pkMaterialRecords == pkRecord)
        m_pkMaterialRecords = pkRecord->m_pkNext;
    if (pkRecord->m_pkNext)
        pkRecord->m_pkNext->m_pkPrevious = pkRecord->m_pkPrevious;
    // The material's pointer is cleared before the record is freed, so its next use builds a fresh
    // record. The destructor's loop also relies on this function to unlink the head each time
    // round.
    pkMaterial->SetRendererData(nullptr);
    NiFreeBytes(pkRecord);
}

void NiD3DRenderStateCache::SetBoneCount(unsigned int uiBones)
{
    // Counts above 4 use the last entry, the most weights that fixed-function blending offers.
    SetRenderState(D3DRS_VERTEXBLEND, STATE_VERTEX_BLEND[uiBones < 5 ? uiBones : 4]);
}

void NiD3DRenderStateCache::SetModelTransform(const NiTransform& kTransform)
{
    // Scaling stretches normals and upsets lighting, so the device has to renormalise them unless
    // the scale is within one percent of 1. A scale of 1.005 skips this cost, and 1.5 does not.
    // Forced normalising or a skinning scale overrides the shortcut.
    const bool bUnit = kTransform.m_fScale >= 0.99f && kTransform.m_fScale <= 1.01f;
    SetRenderState(D3DRS_NORMALIZENORMALS, (bUnit && !m_bNormalizeForced && !m_bSkinningScale) ? FALSE : TRUE);
}

void NiD3DRenderStateCache::SetMaxFogValue(float fValue)
{
    // The value is a divisor, here and in ApplyFog, so zero and negative input is raised to a tiny
    // positive number.
    m_fMaxFogValue = fValue <= 0.0f ? 0.00001f : fValue;
    m_fFogEndFactor = 1.0f / m_fMaxFogValue - 1.0f;
}

void NiD3DRenderStateCache::SetCameraNearAndFar(float fNear, float fFar)
{
    m_fCameraNear = fNear;
    m_fCameraFar = fFar;
    m_fCameraDepthRange = fFar - fNear;
}

// ---------------------------------------------------------------------------------------------
// Render states

unsigned int NiD3DRenderStateCache::DefaultRenderState(unsigned int uiState) const
{
    // The depth default depends on whether there is a depth buffer, so it is answered before the
    // fixed table. States missing from the table yield 0.
    if (uiState == D3DRS_ZENABLE)
        return m_bHasDepthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
    for (const StateDefault* pkEntry = STATE_DEFAULTS; pkEntry->m_iState != -1; ++pkEntry) {
        if (static_cast<unsigned int>(pkEntry->m_iState) == uiState)
            return pkEntry->m_uiValue;
    }
    return 0;
}

void NiD3DRenderStateCache::InitRenderStates()
{
    for (const StateDefault* pkEntry = STATE_DEFAULTS; pkEntry->m_iState != -1; ++pkEntry) {
        const unsigned int uiState = static_cast<unsigned int>(pkEntry->m_iState);
        const unsigned int uiValue = DefaultRenderState(uiState);
        // Both halves are set and the device is called without a compare, because the copy may not
        // match the device at this point, as after a device reset.
        m_akRenderStates[uiState] = {uiValue, uiValue};
        if (m_pkDevice)
            m_pkDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(uiState), uiValue);
    }
}

void NiD3DRenderStateCache::SaveRenderStates()
{
    for (StateEntry& kEntry : m_akRenderStates)
        kEntry.m_uiSaved = kEntry.m_uiCurrent;
}

void NiD3DRenderStateCache::RestoreRenderState(D3DRENDERSTATETYPE eState)
{
    // The saved value goes back without saving again; otherwise the value being replaced would
    // overwrite it and a second restore would undo the first.
    if (static_cast<unsigned int>(eState) < RENDER_STATES)
        SetRenderState(eState, m_akRenderStates[eState].m_uiSaved, false);
}

void NiD3DRenderStateCache::RestoreRenderStates()
{
    for (unsigned int i = 0; i < RENDER_STATES; ++i) {
        // States never set (and so never saved) have nothing to restore.
        if (m_akRenderStates[i].m_uiSaved != UNSET)
            RestoreRenderState(static_cast<D3DRENDERSTATETYPE>(i));
    }
}

void NiD3DRenderStateCache::SetRenderState(D3DRENDERSTATETYPE eState, unsigned int uiValue, bool bSave)
{
    const unsigned int uiState = static_cast<unsigned int>(eState);
    if (uiState >= RENDER_STATES)
        return;
    StateEntry& kEntry = m_akRenderStates[uiState];
    // The compare saves a device call when the value is in place already. Without a device the
    // copy is still updated.
    if (kEntry.m_uiCurrent != uiValue && m_pkDevice)
        m_pkDevice->SetRenderState(eState, uiValue);
    // The old value has to be saved before it is overwritten. Only one level is kept: from 1,
    // setting 2 and then 3 with saving leaves 2 as the saved value, and the 1 is lost.
    if (bSave)
        kEntry.m_uiSaved = kEntry.m_uiCurrent;
    kEntry.m_uiCurrent = uiValue;
}

unsigned int NiD3DRenderStateCache::GetRenderState(D3DRENDERSTATETYPE eState) const
{
    const unsigned int uiState = static_cast<unsigned int>(eState);
    return uiState < RENDER_STATES ? m_akRenderStates[uiState].m_uiCurrent : 0;
}

// ---------------------------------------------------------------------------------------------
// Shaders

void NiD3DRenderStateCache::InitShaderState()
{
    m_bDeclarationInUse = false;
    m_uiFVF = 0;
    // The saved halves get the value 1 as a mark for nothing saved yet, since null is a real value
    // that means no shader. The marked pointers must never be dereferenced or passed to the
    // device. The device is not called here either, so this suits a device with nothing bound.
    m_uiSavedFVF = 1;
    m_pkDeclaration = nullptr;
    m_pkSavedDeclaration = reinterpret_cast<IDirect3DVertexDeclaration9*>(static_cast<uintptr_t>(1));
    m_pkVertexShader = nullptr;
    m_pkSavedVertexShader = reinterpret_cast<IDirect3DVertexShader9*>(static_cast<uintptr_t>(1));
    m_pkPixelShader = nullptr;
    m_pkSavedPixelShader = reinterpret_cast<IDirect3DPixelShader9*>(static_cast<uintptr_t>(1));
}

void NiD3DRenderStateCache::SaveShaderState()
{
    m_uiSavedFVF = m_uiFVF;
    m_pkSavedDeclaration = m_pkDeclaration;
}

void NiD3DRenderStateCache::RestoreShaderState()
{
    RestoreFVF();
    RestoreDeclaration();
}

void NiD3DRenderStateCache::SetPixelShader(IDirect3DPixelShader9* pkShader, bool bSave)
{
    // Saving happens even if the same shader is set again, so a matching restore finds the right
    // one. It has to come before the assignment below.
    if (bSave)
        m_pkSavedPixelShader = m_pkPixelShader;
    if (pkShader != m_pkPixelShader) {
        if (m_pkDevice)
            m_pkDevice->SetPixelShader(pkShader);
        // No reference is taken. Whoever releases a shader should call ClearPixelShader first, or
        // its pointer stays in the cache.
        m_pkPixelShader = pkShader;
    }
}

void NiD3DRenderStateCache::RestorePixelShader()
{
    // The placeholder that InitShaderState saves is no shader to bind.
    if (reinterpret_cast<uintptr_t>(m_pkSavedPixelShader) != 1)
        SetPixelShader(m_pkSavedPixelShader, false);
}

void NiD3DRenderStateCache::ClearPixelShader(IDirect3DPixelShader9* pkShader)
{
    if (m_pkPixelShader == pkShader) {
        m_pkPixelShader = nullptr;
        if (m_pkDevice)
            m_pkDevice->SetPixelShader(nullptr);
    }
    // The saved half may name the same shader. Clearing it makes a later RestorePixelShader bind
    // none instead of a released one.
    if (m_pkSavedPixelShader == pkShader)
        m_pkSavedPixelShader = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Texture stages and textures

void NiD3DRenderStateCache::InitTextureStageStates()
{
    for (unsigned int uiStage = 0; uiStage < ms_uiStageCount; ++uiStage) {
        for (const StageDefault& kDefault : STAGE_DEFAULTS) {
            unsigned int uiValue = kDefault.m_uiValue;
            // Only stage 0 starts active. Direct3D stops at the first stage with a disabled colour
            // operation, so the ones after it do nothing until a pass enables them.
            if (uiStage > 0 && (kDefault.m_eState == D3DTSS_COLOROP || kDefault.m_eState == D3DTSS_ALPHAOP))
                uiValue = D3DTOP_DISABLE;
            // Each stage reads the texture coordinate set with its own number, so the table's 0
            // holds for stage 0 alone.
            if (kDefault.m_eState == D3DTSS_TEXCOORDINDEX)
                uiValue = uiStage;
            m_aakStageStates[uiStage][kDefault.m_eState] = {uiValue, uiValue};
            if (m_pkDevice)
                m_pkDevice->SetTextureStageState(uiStage, kDefault.m_eState, uiValue);
        }
        NoteStageUse(uiStage);
        for (unsigned int i = 0; i < SAMPLER_STATES; ++i) {
            // The entry is first given the default plus one, so it differs from the value set next
            // and a compare cannot take that value for unchanged. For a default of 256 the entry
            // briefly holds 257.
            m_aakSamplerStates[uiStage][i] = {SAMPLER_DEFAULTS[i] + 1, SAMPLER_DEFAULTS[i] + 1};
            SetSamplerState(uiStage, i, SAMPLER_DEFAULTS[i], false);
        }
    }
}

void NiD3DRenderStateCache::SaveTextureStageStates()
{
    for (unsigned int uiStage = 0; uiStage < ms_uiStageCount; ++uiStage) {
        for (StateEntry& kEntry : m_aakStageStates[uiStage])
            kEntry.m_uiSaved = kEntry.m_uiCurrent;
        for (StateEntry& kEntry : m_aakSamplerStates[uiStage])
            kEntry.m_uiSaved = kEntry.m_uiCurrent;
    }
}

void NiD3DRenderStateCache::RestoreTextureStageState(unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState)
{
    // The Direct3D state numbers start above 0 and have gaps, yet the restore loop runs over every
    // index. Entries for numbers that were never set still hold UNSET and are passed over here.
    if (uiStage < STAGES && static_cast<unsigned int>(eState) < STAGE_STATES &&
        m_aakStageStates[uiStage][eState].m_uiSaved != UNSET)
        SetTextureStageState(uiStage, eState, m_aakStageStates[uiStage][eState].m_uiSaved, false);
}

void NiD3DRenderStateCache::RestoreTextureStageStates()
{
    for (unsigned int uiStage = 0; uiStage < ms_uiStageCount; ++uiStage) {
        for (unsigned int i = 0; i < STAGE_STATES; ++i)
            RestoreTextureStageState(uiStage, static_cast<D3DTEXTURESTAGESTATETYPE>(i));
        for (unsigned int i = 0; i < SAMPLER_STATES; ++i)
            RestoreSamplerState(uiStage, i);
    }
}

void NiD3DRenderStateCache::SetTextureStageState(unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState,
                                                 unsigned int uiValue, bool bSave)
{
    const unsigned int uiState = static_cast<unsigned int>(eState);
    // Out-of-range stages and states are dropped silently, with no error for the caller.
    if (uiStage >= STAGES || uiState >= STAGE_STATES)
        return;
    StateEntry& kEntry = m_aakStageStates[uiStage][uiState];
    if (kEntry.m_uiCurrent != uiValue && m_pkDevice)
        m_pkDevice->SetTextureStageState(uiStage, eState, uiValue);
    if (bSave)
        kEntry.m_uiSaved = kEntry.m_uiCurrent;
    kEntry.m_uiCurrent = uiValue;
    // These three states decide whether a stage counts as in use. The masks are worked out from
    // the stored values, so this must follow the assignment above.
    if (eState == D3DTSS_COLOROP || eState == D3DTSS_ALPHAOP || eState == D3DTSS_TEXTURETRANSFORMFLAGS)
        NoteStageUse(uiStage);
}

void NiD3DRenderStateCache::NoteStageUse(unsigned int uiStage)
{
    if (uiStage >= STAGES)
        return;
    const StateEntry* pkStates = m_aakStageStates[uiStage];
    // A stage counts as off only when both operations are disabled and no texture transform is
    // set; one of the three is enough to set its bit.
    const bool bNotOff = pkStates[D3DTSS_COLOROP].m_uiCurrent != D3DTOP_DISABLE ||
                         pkStates[D3DTSS_ALPHAOP].m_uiCurrent != D3DTOP_DISABLE ||
                         pkStates[D3DTSS_TEXTURETRANSFORMFLAGS].m_uiCurrent != D3DTTFF_DISABLE;
    // One bit per stage: stage 2 is 0x4. Setting or clearing just that bit leaves the other
    // stages' marks untouched.
    const unsigned int uiBit = 1u << uiStage;
    m_uiStagesNotOff = bNotOff ? m_uiStagesNotOff | uiBit : m_uiStagesNotOff & ~uiBit;
    m_uiStagesWithTexture = m_apkTextures[uiStage] ? m_uiStagesWithTexture | uiBit : m_uiStagesWithTexture & ~uiBit;
}

unsigned int NiD3DRenderStateCache::GetTextureStageState(unsigned int uiStage, D3DTEXTURESTAGESTATETYPE eState) const
{
    const unsigned int uiState = static_cast<unsigned int>(eState);
    return uiStage < STAGES && uiState < STAGE_STATES ? m_aakStageStates[uiStage][uiState].m_uiCurrent : 0;
}

void NiD3DRenderStateCache::InitTextures()
{
    for (IDirect3DBaseTexture9*& pkTexture : m_apkTextures)
        pkTexture = nullptr;
    // Zeroed as a whole because NoteStageUse is not run here. In SetDefaultStates this also
    // corrects marks that InitTextureStageStates made from the old texture pointers. The device is
    // not told, so its stages should have no textures bound.
    m_uiStagesWithTexture = 0;
}

void NiD3DRenderStateCache::SetTexture(unsigned int uiStage, IDirect3DBaseTexture9* pkTexture)
{
    // A texture already bound to the stage costs no device call. The cache takes no reference of
    // its own.
    if (uiStage >= STAGES || m_apkTextures[uiStage] == pkTexture)
        return;
    if (m_pkDevice)
        m_pkDevice->SetTexture(uiStage, pkTexture);
    m_apkTextures[uiStage] = pkTexture;
    NoteStageUse(uiStage);
}

IDirect3DBaseTexture9* NiD3DRenderStateCache::GetTexture(unsigned int uiStage) const
{
    return uiStage < STAGES ? m_apkTextures[uiStage] : nullptr;
}

void NiD3DRenderStateCache::ClearTexture(IDirect3DBaseTexture9* pkTexture)
{
    if (!pkTexture)
        return;
    // The search covers every stage, not just those in use, since one texture can be bound to
    // several. Unbinding lets the device give up its references, and the cleared pointers cannot
    // match a later texture at the same address.
    for (unsigned int i = 0; i < STAGES; ++i) {
        if (m_apkTextures[i] == pkTexture) {
            if (m_pkDevice)
                m_pkDevice->SetTexture(i, nullptr);
            m_apkTextures[i] = nullptr;
            NoteStageUse(i);
        }
    }
}

void NiD3DRenderStateCache::SetSoftwareVertexProcessing(bool bSoftware)
{
    // Only a device created with mixed vertex processing can switch between hardware and software,
    // so on others the request is ignored and the flag keeps its value.
    if (bSoftware == m_bSoftwareVertexProcessing || !m_pkRenderer || !m_pkRenderer->GetMixedVertexCapable())
        return;
    m_bSoftwareVertexProcessing = bSoftware;
    if (m_pkDevice)
        m_pkDevice->SetSoftwareVertexProcessing(bSoftware ? TRUE : FALSE);
    // The bound vertex shader belongs to the old mode, so it is handed to ClearVertexShader. A
    // pass should therefore choose the mode before it binds its vertex shader.
    ClearVertexShader(m_pkVertexShader);
}

void NiD3DRenderStateCache::SetDefaultStates()
{
    // The order matters: the Direct3D defaults go in first and the engine's own choices below
    // replace some of them. For example, culling starts counter-clockwise and ends up clockwise,
    // and the depth test goes from less-or-equal to always.
    InitRenderStates();
    InitShaderState();
    InitTextureStageStates();
    InitTextures();
    ResetMaterialCache();
    SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    SetRenderState(D3DRS_ALPHAREF, 0);
    SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    SetRenderState(D3DRS_DITHERENABLE, FALSE);
    SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    SetRenderState(D3DRS_FOGENABLE, FALSE);
    // With table fog the linear mode is chosen here; without it fog is left to the vertex mode set
    // next.
    SetRenderState(D3DRS_FOGTABLEMODE, (m_uiFlags & CAPS_TABLE_FOG) ? D3DFOG_LINEAR : D3DFOG_NONE);
    SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    SetRenderState(D3DRS_RANGEFOGENABLE, FALSE);
    SetRenderState(D3DRS_FOGCOLOR, 0);
    SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    SetRenderState(D3DRS_COLORVERTEX, TRUE);
    // The components and the packed value are reset as a pair, which keeps the colour compare in
    // ApplyFog valid.
    m_afFogColor[0] = m_afFogColor[1] = m_afFogColor[2] = 0.0f;
    PackFogColor();
}

bool NiD3DRenderStateCache::SetVertexShaderConstantF(unsigned int uiStart, const float* pfData, unsigned int uiCount)
{
    // False can mean that no constant cache is attached or that the attached one returned false;
    // the caller cannot tell which. The other constant setters follow the same rule.
    return m_spConstantCache && m_spConstantCache->SetVertexShaderConstantF(uiStart, pfData, uiCount);
}

bool NiD3DRenderStateCache::SetVertexShaderConstantI(unsigned int uiStart, const int* piData, unsigned int uiCount)
{
    return m_spConstantCache && m_spConstantCache->SetVertexShaderConstantI(uiStart, piData, uiCount);
}

bool NiD3DRenderStateCache::SetVertexShaderConstantB(unsigned int uiStart, const BOOL* pbData, unsigned int uiCount)
{
    return m_spConstantCache && m_spConstantCache->SetVertexShaderConstantB(uiStart, pbData, uiCount);
}

bool NiD3DRenderStateCache::SetPixelShaderConstantF(unsigned int uiStart, const float* pfData, unsigned int uiCount)
{
    return m_spConstantCache && m_spConstantCache->SetPixelShaderConstantF(uiStart, pfData, uiCount);
}

bool NiD3DRenderStateCache::SetPixelShaderConstantI(unsigned int uiStart, const int* piData, unsigned int uiCount)
{
    return m_spConstantCache && m_spConstantCache->SetPixelShaderConstantI(uiStart, piData, uiCount);
}

bool NiD3DRenderStateCache::SetPixelShaderConstantB(unsigned int uiStart, const BOOL* pbData, unsigned int uiCount)
{
    return m_spConstantCache && m_spConstantCache->SetPixelShaderConstantB(uiStart, pbData, uiCount);
}
