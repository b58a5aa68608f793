/*
 * Prepares a shader's passes for the renderer and rebinds their stages at each refresh. The
 * builder fills the passes through SetPass, with two side tables indexed by the same pass number:
 * stage bindings and user data. SetupGeometry then reads the render states and constant maps to
 * see what a geometry needs, and Initialize turns the passes' file names into programs.
 * RefreshGeometry resolves the stored bindings against the geometry's current maps and effects
 * before the base class refreshes. SetTransformConstants decides from the current pass and
 * partition whether the base class handles the transforms.
 */
#include "engine/shaders/NiBinaryShader.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DRenderStateCache.h"
#include "engine/dx9/NiD3DShaderConstantMap.h"
#include "engine/dx9/NiD3DShaderProgramFactory.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiD3DUtility.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiShaderDeclaration.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiTextureEffect.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/shaders/NSBTextureStage.h"
#include "engine/shaders/NiD3DTimeSyncController.h"
#include "engine/system/NiStringUtil.h"

#include <windows.h>

#include <cstring>

NI_DEFINE_CLASS(NiBinaryShader, NiD3DShader)

namespace {

// A null map counts as having no time entry, so callers pass optional maps unchecked. One matching
// name is enough.
bool NSBMapHasTimeEntry(NiD3DShaderConstantMap* pkMap)
{
    if (!pkMap)
        return false;
    for (const char* pcName : {"time", "sin_time", "cos_time", "tan_time", "time_sin_cos_tan"}) {
        if (pkMap->GetEntry(pcName))
            return true;
    }
    return false;
}

// The list has no indexed access, so the nodes are counted from the head: index 1 gives the second
// effect. An empty list or an index past the end gives null.
const NiTextureEffect* NSBListEffect(const NiList<NiTextureEffectPtr>& kList, unsigned int uiIndex)
{
    unsigned int ui = 0;
    for (NiListPos kPos = kList.GetHeadPos(); kPos; kPos = kList.GetNextPos(kPos), ++ui) {
        if (ui == uiIndex)
            return kList.Get(kPos);
    }
    return nullptr;
}

} // namespace

NiBinaryShader::NiBinaryShader()
    : m_uiBonesPerPartition(0), m_uiBoneMatrixRegisters(0), m_uiBoneCalcMethod(0), m_uiBinormalTangentMethod(0)
{
    RemoveAllPasses();
}

NiBinaryShader::~NiBinaryShader() = default;

bool NiBinaryShader::SetPass(unsigned int uiPass, NiD3DRenderPass* pkPass)
{
    // The count grows by one, not to uiPass + 1, so passes are to be added in order from 0. With
    // pass 0 set, setting pass 1 makes the count 2, and replacing pass 1 later leaves it at 2. The
    // range test comes first, so GetPass is asked only about counted slots.
    if (uiPass >= m_uiPassCount || !GetPass(uiPass))
        ++m_uiPassCount;
    SetPassSlot(uiPass, pkPass);
    // The side tables only grow here, so bindings or user data stored for a pass before the pass
    // itself arrives are kept.
    if (m_kPassUserData.size() < m_uiPassCount)
        m_kPassUserData.resize(m_uiPassCount);
    if (m_kStageBindings.size() < m_uiPassCount)
        m_kStageBindings.resize(m_uiPassCount);
    return true;
}

// Replaces all bindings of the pass with a copy, so the caller's array need not outlive the call.
// A count of 0 leaves the pass without bindings.
void NiBinaryShader::SetStageBindings(unsigned int uiPass, const NSBStageBinding* pkBindings, unsigned int uiCount)
{
    if (uiPass >= m_kStageBindings.size())
        m_kStageBindings.resize(uiPass + 1);
    m_kStageBindings[uiPass].assign(pkBindings, pkBindings + uiCount);
}

// The pointer leads into the stored table and becomes invalid when SetStageBindings replaces the
// bindings of that pass. Null means that the stage has no binding, which RefreshGeometry takes as
// leaving the stage alone.
const NSBStageBinding* NiBinaryShader::GetStageBinding(unsigned int uiPass, unsigned int uiStage) const
{
    if (uiPass >= m_kStageBindings.size() || uiStage >= m_kStageBindings[uiPass].size())
        return nullptr;
    return &m_kStageBindings[uiPass][uiStage];
}

void NiBinaryShader::SetPassUserData(unsigned int uiPass, NSBUserDefinedDataSet* pkSet)
{
    if (uiPass >= m_kPassUserData.size())
        m_kPassUserData.resize(uiPass + 1);
    m_kPassUserData[uiPass] = pkSet;
}

bool NiBinaryShader::SetupGeometry(NiGeometry* pkGeometry)
{
    if (!pkGeometry)
        return false;

    // Collects which alpha features the shader switches on itself, from the global render states
    // and those of pass 0. Later passes have no say, and only a state value of exactly 1 counts.
    uint16_t usAlphaFlags = 0;
    NiD3DStateGroup* apkGroups[2] = {m_pkGlobalRenderStates, GetPass(0) ? GetPass(0)->GetRenderStateGroup() : nullptr};
    for (NiD3DStateGroup* pkGroup : apkGroups) {
        unsigned int uiValue = 0;
        bool bSave = false;
        if (pkGroup && pkGroup->GetState(D3DRS_ALPHABLENDENABLE, uiValue, bSave) && uiValue == 1)
            usAlphaFlags |= NiAlphaProperty::BLEND_MASK;
        if (pkGroup && pkGroup->GetState(D3DRS_ALPHATESTENABLE, uiValue, bSave) && uiValue == 1)
            usAlphaFlags |= NiAlphaProperty::TEST_ENABLE_MASK;
    }
    if (usAlphaFlags) {
        NiRefHandle<NiAlphaProperty> spAlpha = new NiAlphaProperty;
        spAlpha->SetFlags(static_cast<uint16_t>(spAlpha->GetFlags() | usAlphaFlags));
        // A property that already has blending or testing on is kept as it is, even if the shader
        // asks for the other feature. Only a missing property, or one with both off, gives way to
        // the new one, which keeps its default flags besides the bits added here.
        NiAlphaProperty* pkOld = static_cast<NiAlphaProperty*>(pkGeometry->GetPropertyOfType(NiProperty::ALPHA));
        if (!pkOld) {
            pkGeometry->AddProperty(spAlpha);
        } else if (!(pkOld->GetFlags() & (NiAlphaProperty::BLEND_MASK | NiAlphaProperty::TEST_ENABLE_MASK))) {
            pkGeometry->DetachProperty(NiProperty::ALPHA);
            pkGeometry->AddProperty(spAlpha);
        }
    }

    // One time entry anywhere, in a global map or in the map of a pass, is enough to need the
    // controller.
    bool bTime = NSBMapHasTimeEntry(m_spGlobalPixelConstantMap) || NSBMapHasTimeEntry(m_spGlobalVertexConstantMap);
    bool bSoftwareVP = false;
    for (unsigned int ui = 0; ui < m_uiPassCount; ++ui) {
        NiD3DRenderPass* pkPass = GetPass(ui);
        if (!pkPass)
            continue;
        bSoftwareVP = bSoftwareVP || pkPass->GetSoftwareVertexProcessing();
        bTime = bTime || NSBMapHasTimeEntry(pkPass->GetPixelConstantMap()) ||
                NSBMapHasTimeEntry(pkPass->GetVertexConstantMap());
    }
    if (bTime) {
        NiRefHandle<NiD3DTimeSyncController> spController = new NiD3DTimeSyncController;
        spController->SetTarget(pkGeometry);
        // The walk starts at the geometry itself and ends at the root, adding the bit and keeping
        // the other flags. It covers the parents of this moment only; a node attached above later
        // is not reached by it.
        for (NiAVObject* pkObject = pkGeometry; pkObject; pkObject = pkObject->GetParent())
            pkObject->SetFlags(static_cast<uint16_t>(pkObject->GetFlags() | 2));
    }
    // The passes share one declaration, so a single pass with software vertex processing switches
    // it on for the whole declaration.
    if (m_spDeclaration)
        m_spDeclaration->SetSoftwareVertexProcessing(bSoftwareVP);
    return NiD3DShader::SetupGeometry(pkGeometry);
}

bool NiBinaryShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized)
        return true;
    if (!NiD3DShader::Initialize(pkRenderer))
        return false;
    // The programs come after the base class has succeeded. A program that cannot be created does
    // not fail the call: its pass keeps what it had and the shader still counts as initialized.
    for (unsigned int ui = 0; ui < m_uiPassCount; ++ui) {
        if (NiD3DRenderPass* pkPass = GetPass(ui)) {
            CreateVertexProgram(*pkPass);
            CreatePixelProgram(*pkPass);
        }
    }
    m_bInitialized = true;
    return true;
}

namespace {

// The file a program is loaded from: its bare name and extension, or the default extension.
bool NSBProgramFileName(const char* pcFile, const char* pcDefaultExtension, char* pcOut, size_t stSize)
{
    // The directory is dropped: "dir/Water.hlsl" gives "Water.hlsl", and "dir/Water" with the
    // default ".vsh" gives "Water.vsh". No dot is added, so a default extension has to bring its
    // own.
    char acDrive[MAX_PATH], acDirectory[MAX_PATH], acName[MAX_PATH], acExtension[MAX_PATH];
    if (!NiSplitPath(pcFile, acDrive, acDirectory, acName, acExtension))
        return false;
    if (acExtension[0])
        return FormatToBuffer(pcOut, stSize, "%s%s", acName, acExtension) >= 0;
    return FormatToBuffer(pcOut, stSize, "%s%s", acName, pcDefaultExtension) >= 0;
}

} // namespace

void NiBinaryShader::CreateVertexProgram(NiD3DRenderPass& kPass)
{
    const char* pcFile = kPass.GetVertexShaderFileName();
    // A pass without a file name is valid and keeps the vertex shader it has, if any.
    if (!pcFile || !*pcFile)
        return;
    char acFile[MAX_PATH], acProgram[MAX_PATH];
    if (!NSBProgramFileName(pcFile, ".vsh", acFile, sizeof(acFile)))
        return;
    const char* pcEntry = kPass.GetVertexShaderEntryPoint();
    // The program's name keeps the path as given and adds the entry point, as in
    // "dir/Water.hlsl##Main", so two entry points of one file get different names. Without an
    // entry point the name is the path alone, and the format then ignores the null argument.
    if (FormatToBuffer(acProgram, sizeof(acProgram), pcEntry ? "%s##%s" : "%s", pcFile, pcEntry) < 0)
        return;
    uintptr_t uiDeclaration = 0;
    if (m_spDeclaration)
        uiDeclaration = reinterpret_cast<uintptr_t>(m_spDeclaration->GetD3DDeclaration());
    NiD3DShaderProgram* pkProgram = NiD3DShaderProgramFactory::CreateVertexShaderFromFile(
        acFile, acProgram, pcEntry, kPass.GetVertexShaderTarget(), uiDeclaration, 0,
        kPass.GetSoftwareVertexProcessing());
    // The pass is changed only on success, so a failed load never clears a shader set before.
    if (pkProgram)
        kPass.SetVertexShader(pkProgram);
}

// Follows the same steps as CreateVertexProgram, but needs neither a vertex declaration nor the
// software processing flag.
void NiBinaryShader::CreatePixelProgram(NiD3DRenderPass& kPass)
{
    const char* pcFile = kPass.GetPixelShaderFileName();
    if (!pcFile || !*pcFile)
        return;
    char acFile[MAX_PATH], acProgram[MAX_PATH];
    if (!NSBProgramFileName(pcFile, ".psh", acFile, sizeof(acFile)))
        return;
    const char* pcEntry = kPass.GetPixelShaderEntryPoint();
    if (FormatToBuffer(acProgram, sizeof(acProgram), pcEntry ? "%s##%s" : "%s", pcFile, pcEntry) < 0)
        return;
    NiD3DShaderProgram* pkProgram =
        NiD3DShaderProgramFactory::CreatePixelShaderFromFile(acFile, acProgram, pcEntry, kPass.GetPixelShaderTarget());
    if (pkProgram)
        kPass.SetPixelShader(pkProgram);
}

void NiBinaryShader::BindStageTexture(NiD3DStage& kStage, const NSBStageBinding& kBinding,
                                      const NiTexturingProperty* pkTexturing, const NiDynamicEffectState* pkEffects)
{
    NiTexture* pkTexture = nullptr;
    unsigned int uiClamp = 0, uiFilter = 0;
    bool bFound = false;
    const uint32_t uiFlags = kBinding.m_uiTextureFlags;
    // Object flags take precedence: the texture flags are read only when these are 0. With both at
    // 0 the stage asks for nothing, and its texture and sampler states stay untouched.
    if (kBinding.m_usObjTextureFlags == 0) {
        if (uiFlags == 0)
            return;
        const NiTexturingProperty::Map* pkMap = nullptr;
        const uint32_t uiSource = (uiFlags & NSBTextureStage::TEX_SOURCE_MASK) >> NSBTextureStage::TEX_SOURCE_SHIFT;
        const uint32_t uiIndex = uiFlags & NSBTextureStage::TEX_INDEX_MASK;
        if (pkTexturing) {
            const unsigned int uiMapCount = pkTexturing->GetMapCount();
            if (uiSource == 0) {
                const uint32_t uiEngineMap = (uiFlags & NSBTextureStage::TEX_MAP_MASK) >> NSBTextureStage::TEX_MAP_SHIFT;
                // Engine maps 2 to 7 are slots 0 to 5, each only below the map count.
                if (uiEngineMap >= 2 && uiEngineMap <= 7 && uiEngineMap - 2 < uiMapCount)
                    pkMap = pkTexturing->GetMap(uiEngineMap - 2);
            } else if (uiSource == 1) {
                // Source 1 counts from slot 6, just after the six slots source 0 can reach. Index
                // 2 means slot 8 and needs a map count of at least 9.
                if (6u + uiIndex < uiMapCount)
                    pkMap = pkTexturing->GetMap(6 + uiIndex);
            } else if (uiSource == 2) {
                if (uiIndex < pkTexturing->GetShaderMapCount())
                    pkMap = pkTexturing->GetShaderMap(uiIndex);
            }
        }
        if (pkMap) {
            pkTexture = pkMap->GetTexture();
            uiClamp = pkMap->GetClampMode();
            uiFilter = pkMap->GetFilterMode();
            bFound = true;
            // When the top four bits hold 1, the stage takes its texture coordinate set from the
            // map. The upper 16 bits, where Direct3D keeps the coordinate generation mode,
            // survive: 0x00010003 with map index 2 becomes 0x00010002. The save flag read with the
            // state is written back with it.
            if ((uiFlags >> 28) == 1 && kStage.GetStageStateGroup()) {
                unsigned int uiValue = kStage.GetStage();
                bool bSave = false;
                kStage.GetStageStateGroup()->GetStageState(D3DTSS_TEXCOORDINDEX, uiValue, bSave);
                kStage.GetStageStateGroup()->SetStageState(
                    D3DTSS_TEXCOORDINDEX, (uiValue & 0xFFFF0000) | (pkMap->GetTextureIndex() & 0xFF), bSave);
            }
        }
    } else if (pkEffects) {
        const NiTextureEffect* pkEffect = nullptr;
        // The high byte picks the kind of effect and the low byte its place in a list: 0x0701 is
        // the second projected light. The environment and fog maps are single, so their number is
        // ignored.
        const unsigned int uiNumber = kBinding.m_usObjTextureFlags & 0xFF;
        switch (kBinding.m_usObjTextureFlags >> 8) {
        case 5:
            pkEffect = pkEffects->GetEnvironmentMap();
            break;
        case 6:
            pkEffect = NSBListEffect(pkEffects->GetProjShadowList(), uiNumber);
            break;
        case 7:
            pkEffect = NSBListEffect(pkEffects->GetProjLightList(), uiNumber);
            break;
        case 8:
            pkEffect = pkEffects->GetFogMap();
            break;
        default:
            break;
        }
        if (pkEffect) {
            pkTexture = pkEffect->GetEffectTexture();
            uiClamp = pkEffect->GetTextureClamp();
            uiFilter = pkEffect->GetTextureFilter();
            bFound = true;
        }
    }
    // Without a texture the stage keeps the one it holds; the sampler step below still runs, with
    // clamp and filter mode 0 if no map or effect was found.
    if (bFound && pkTexture)
        kStage.SetTexture(pkTexture);

    NiD3DStageStateGroup* pkGroup = kStage.GetStageStateGroup();
    if (!pkGroup || !pkGroup->GetUseMapValueCount())
        return;
    // Modes outside the tables' rows, 4 and up for clamp and 6 and up for filter, fall back to row
    // 0.
    const D3DTEXTUREADDRESS* peClamp = NiD3DTextureStage::ClampTable()[uiClamp < 4 ? uiClamp : 0];
    const D3DTEXTUREFILTERTYPE* peFilter = NiD3DTextureStage::FilterTable()[uiFilter < 6 ? uiFilter : 0];
    // Only the slots that take the map's values, in slot order.
    for (uint32_t uiSlots = pkGroup->GetUseMapValueSlots(); uiSlots; uiSlots &= uiSlots - 1) {
        // Takes the lowest set bit, which the loop step then clears: a mask of binary 1010 visits
        // slots 1 and 3. The loop condition keeps zero away from the builtin, whose result would
        // be undefined.
        const auto uiSlot = static_cast<unsigned int>(__builtin_ctz(uiSlots));
        unsigned int uiValue = 0;
        bool bSave = false, bUseMap = false;
        if (!pkGroup->GetSamplerState(uiSlot, uiValue, bSave, bUseMap) || !bUseMap)
            continue;
        // Slots start at 0 but Direct3D's sampler states at 1, so slot 0 is D3DSAMP_ADDRESSU and
        // slot 6 D3DSAMP_MIPFILTER.
        switch (uiSlot + 1) {
        case D3DSAMP_ADDRESSU:
            uiValue = peClamp[0];
            break;
        case D3DSAMP_ADDRESSV:
            uiValue = peClamp[1];
            break;
        case D3DSAMP_MINFILTER:
            uiValue = peFilter[0];
            break;
        case D3DSAMP_MAGFILTER:
            uiValue = peFilter[1];
            break;
        case D3DSAMP_MIPFILTER:
            uiValue = peFilter[2];
            break;
        default:
            break;
        }
        // The last argument keeps the slot marked as taking the map's value, so the next draw,
        // perhaps with another map, replaces it again.
        pkGroup->SetSamplerState(uiSlot, uiValue, bSave, true);
    }
}

unsigned int NiBinaryShader::RefreshGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                             NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                                             const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                             const NiBoundSphere& kWorldBound)
{
    // A null property state is allowed; stages that draw on the geometry's maps then find none.
    const NiTexturingProperty* pkTexturing = pkState ? pkState->GetTexturing() : nullptr;
    for (unsigned int uiPass = 0; uiPass < m_uiPassCount; ++uiPass) {
        NiD3DRenderPass* pkPass = GetPass(uiPass);
        if (!pkPass)
            continue;
        for (unsigned int uiStage = 0; uiStage < pkPass->GetNextStageIndex(); ++uiStage) {
            NiD3DStage* pkStage = pkPass->GetStage(uiStage);
            const NSBStageBinding* pkBinding = GetStageBinding(uiPass, uiStage);
            if (pkStage && pkBinding)
                BindStageTexture(*pkStage, *pkBinding, pkTexturing, pkEffects);
        }
    }
    // Runs last, so the base class works with stages that already hold this geometry's textures
    // and sampler values.
    return NiD3DShader::RefreshGeometry(pkGeometry, pkSkin, pkBuffData, pkState, pkEffects, kWorld, kWorldBound);
}

unsigned int NiBinaryShader::SetTransformConstants(NiGeometry* pkGeometry, NiSkinInstance* pkSkin,
                                                   Partition* pkPartition, NiDX9GeometryBufferSet* pkBuffData,
                                                   const NiPropertyState* pkState,
                                                   const NiDynamicEffectState* pkEffects, const NiTransform& kWorld,
                                                   const NiBoundSphere& kWorldBound)
{
    if (!m_pkRenderer || !m_pkRenderState)
        return 0;
    const bool bVertexProgram = m_pkCurrentPass && m_pkCurrentPass->GetVertexShader();
    // Handled here if the current pass has a vertex shader, or if a partition is drawn and the
    // shader allows more than 4 bones per partition. With 4 bones and no vertex shader the base
    // class takes over.
    if ((m_uiBonesPerPartition > 4 && pkPartition) || bVertexProgram) {
        // Bone matrices are computed once per partition, on pass 0, and later passes build on that
        // result, so pass 0 has to come first.
        if (m_uiCurrentPass == 0 && pkPartition && pkSkin)
            m_pkRenderer->CalculateBoneMatrices(pkSkin, kWorld, true, m_uiBoneMatrixRegisters,
                                                m_uiBoneCalcMethod == 1);
        // An unskinned draw sets the count to 0, so no bone count from an earlier draw lingers.
        m_pkRenderState->SetBoneCount(pkPartition ? pkPartition->m_usBones : 0);
        m_pkRenderer->SetModelTransform(kWorld, false);
        return 0;
    }
    return NiD3DShader::SetTransformConstants(pkGeometry, pkSkin, pkPartition, pkBuffData, pkState, pkEffects, kWorld,
                                              kWorldBound);
}
