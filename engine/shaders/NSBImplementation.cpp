/*
 * Holds one shader implementation, with its texts, requirements, render states, constant maps and
 * passes, and moves it from a binary stream into a NiBinaryShader. The optional parts stay null
 * until a getter or LoadBinary creates them, so saving and setup test for null first. SaveBinary
 * and LoadBinary depend on one shared field order, and LoadBinary also follows the stream's
 * version. SetupNiBinaryShader comes last, once the parts are filled, and hands the shader its
 * settings, maps, state group and render passes.
 */
#include "engine/shaders/NSBImplementation.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBStream.h"

#include <memory>

NSBImplementation::NSBImplementation()
    : m_pcName(nullptr), m_pcDescription(nullptr), m_pcClassName(nullptr), m_uiIndex(0xFFFFFFFF),
      m_pkRequirements(nullptr), m_pcPackingDef(nullptr), m_pkRenderStates(nullptr), m_bSoftwareVP(false)
{
    m_kPasses.reserve(4);
}

// The implementation owns its passes, state group, requirements and texts, so pointers returned by
// its getters end with it. The pass list may hold null slots, which delete accepts.
NSBImplementation::~NSBImplementation()
{
    m_spVertexMap = nullptr;
    m_spPixelMap = nullptr;
    delete m_pkRenderStates;
    delete m_pkRequirements;
    for (char* pcText : {m_pcName, m_pcDescription, m_pcClassName, m_pcPackingDef})
        NiFreeBytes(pcText);
    for (NSBPass* pkPass : m_kPasses)
        delete pkPass;
}

// The four text setters share NSBAssignText. The destructor releases the stored texts with
// NiFreeBytes, so these members must hold memory from the matching allocator.
bool NSBImplementation::SetName(const char* pcName)
{
    return NSBAssignText(m_pcName, pcName);
}

bool NSBImplementation::SetDescription(const char* pcDescription)
{
    return NSBAssignText(m_pcDescription, pcDescription);
}

bool NSBImplementation::SetShaderClassName(const char* pcClassName)
{
    return NSBAssignText(m_pcClassName, pcClassName);
}

bool NSBImplementation::SetPackingDef(const char* pcName)
{
    return NSBAssignText(m_pcPackingDef, pcName);
}

// Creates the object on first use, so even a call meant only to look makes SaveBinary write a
// requirements record. Test the member directly where absence matters, as SetupNiBinaryShader
// does.
NSBRequirements* NSBImplementation::GetRequirements()
{
    if (!m_pkRequirements)
        m_pkRequirements = new NSBRequirements;
    return m_pkRequirements;
}

// A group created here but left without states is still saved, yet SetupNiBinaryShader ignores it
// because its state count is 0.
NSBStateGroup* NSBImplementation::GetRenderStateGroup()
{
    if (!m_pkRenderStates)
        m_pkRenderStates = new NSBStateGroup;
    return m_pkRenderStates;
}

// The program type is set once, at creation. As with the other creating getters, the new map is
// then saved and handed to the shader even if it stays empty.
NSBConstantMap* NSBImplementation::GetPixelConstantMap()
{
    if (!m_spPixelMap) {
        m_spPixelMap = new NSBConstantMap;
        m_spPixelMap->SetProgramType(NSBConstantMap::PROGRAM_PIXEL);
    }
    return m_spPixelMap;
}

NSBConstantMap* NSBImplementation::GetVertexConstantMap()
{
    if (!m_spVertexMap) {
        m_spVertexMap = new NSBConstantMap;
        m_spVertexMap->SetProgramType(NSBConstantMap::PROGRAM_VERTEX);
    }
    return m_spVertexMap;
}

// Counts filled slots only, so it can be smaller than the highest pass index plus one.
uint32_t NSBImplementation::GetPassCount() const
{
    uint32_t uiCount = 0;
    for (const NSBPass* pkPass : m_kPasses)
        uiCount += pkPass ? 1 : 0;
    return uiCount;
}

// Passes may be created in any order. On an empty list, GetPass(2, true) grows it to three slots
// and fills only the last; slots 0 and 1 stay null and GetPassCount gives 1.
NSBPass* NSBImplementation::GetPass(uint32_t uiIndex, bool bCreate)
{
    if (uiIndex < m_kPasses.size() && m_kPasses[uiIndex])
        return m_kPasses[uiIndex];
    if (!bCreate)
        return nullptr;
    // The index is widened before adding one so that, with a 64-bit size_t, 0xFFFFFFFF does not
    // wrap to 0.
    if (uiIndex >= m_kPasses.size())
        m_kPasses.resize(static_cast<size_t>(uiIndex) + 1, nullptr);
    m_kPasses[uiIndex] = new NSBPass;
    return m_kPasses[uiIndex];
}

// Smallest size of a record in the version being read. The base of 36 is nine 4-byte items: name,
// description, index, requirements flag, packing definition, state flag, two map flags and pass
// count. Class name, user data and the software flag add 4 each in later versions, giving 48 from
// 0x00010007 on. Adding a field to the record means updating this sum.
uint32_t NSBImplementation::MinRecordSize()
{
    const uint32_t uiVersion = NSBGetReadVersion();
    return 36 + (uiVersion >= 0x00010005 ? 4 : 0) + (uiVersion >= 0x00010006 ? 4 : 0) +
           (uiVersion >= 0x00010007 ? 4 : 0);
}

// Writes every field without a version test, which is the layout LoadBinary expects from
// 0x00010007 on. Each optional part is preceded by a 1 or 0 that tells the reader whether a record
// follows.
bool NSBImplementation::SaveBinary(NiByteStream& kStream) const
{
    bool bResult = true;
    NSBSaveString(kStream, m_pcName);
    NSBSaveString(kStream, m_pcDescription);
    NSBSaveString(kStream, m_pcClassName);
    NSBWriteU32(kStream, m_uiIndex);
    NSBWriteU32(kStream, m_pkRequirements ? 1 : 0);
    if (m_pkRequirements && !m_pkRequirements->SaveBinary(kStream))
        return false;
    // A failure noted in bResult does not stop the writing; it only shows in the final return
    // value.
    NSBSaveDataSet(kStream, m_spUserData, bResult);
    NSBSaveString(kStream, m_pcPackingDef);
    NSBWriteU32(kStream, m_pkRenderStates ? 1 : 0);
    if (m_pkRenderStates && !m_pkRenderStates->SaveBinary(kStream))
        return false;
    for (const NSBConstantMap* pkMap : {m_spPixelMap.Get(), m_spVertexMap.Get()}) {
        NSBWriteU32(kStream, pkMap ? 1 : 0);
        if (pkMap && !pkMap->SaveBinary(kStream))
            return false;
    }
    // The reader needs the count before the records, so it is taken ahead of the loop. Null slots
    // are not written: passes at 0 and 2 come back as 0 and 1 after loading.
    const uint32_t uiCount = GetPassCount();
    NSBWriteU32(kStream, uiCount);
    uint32_t uiWritten = 0;
    for (const NSBPass* pkPass : m_kPasses) {
        if (!pkPass)
            continue;
        if (!pkPass->SaveBinary(kStream))
            return false;
        ++uiWritten;
    }
    NSBWriteBool(kStream, m_bSoftwareVP);
    return bResult && uiWritten == uiCount;
}

// Replaces the contents while reading, so a false return can leave a mix of new and old parts.
// Such an object should be discarded or loaded again.
bool NSBImplementation::LoadBinary(NiByteStream& kStream)
{
    const uint32_t uiVersion = NSBGetReadVersion();
    unsigned int uiSize = 0;
    if (!NSBLoadString(kStream, m_pcName, uiSize) || !NSBLoadString(kStream, m_pcDescription, uiSize))
        return false;
    if (uiVersion >= 0x00010005 && !NSBLoadString(kStream, m_pcClassName, uiSize))
        return false;
    uint32_t uiPresent = 0;
    if (!NSBReadU32(kStream, m_uiIndex) || !NSBReadU32(kStream, uiPresent))
        return false;
    if (uiPresent == 1) {
        delete m_pkRequirements;
        m_pkRequirements = nullptr;
        // The unique_ptr frees the half-read object on the early return; the member takes it over
        // only after a full read. The state group and passes below follow the same pattern.
        std::unique_ptr<NSBRequirements> spRequirements(new NSBRequirements);
        if (!spRequirements->LoadBinary(kStream))
            return false;
        m_pkRequirements = spRequirements.release();
    }
    if (uiVersion >= 0x00010006 && !NSBLoadDataSet(kStream, m_spUserData))
        return false;
    if (!NSBLoadString(kStream, m_pcPackingDef, uiSize))
        return false;

    // Cleared before the flags are read, so a part marked absent ends up null instead of keeping
    // an earlier load's value.
    delete m_pkRenderStates;
    m_pkRenderStates = nullptr;
    m_spPixelMap = nullptr;
    m_spVertexMap = nullptr;
    if (!NSBReadU32(kStream, uiPresent))
        return false;
    if (uiPresent) {
        std::unique_ptr<NSBStateGroup> spGroup(new NSBStateGroup);
        if (!spGroup->LoadBinary(kStream))
            return false;
        m_pkRenderStates = spGroup.release();
    }
    // Pixel before vertex, the same order as in SaveBinary. The flags carry no type, so swapping
    // the two would put each map in the other's place.
    for (NSBConstantMapPtr* pspMap : {&m_spPixelMap, &m_spVertexMap}) {
        if (!NSBReadU32(kStream, uiPresent))
            return false;
        if (!uiPresent)
            continue;
        NSBConstantMapPtr spMap = new NSBConstantMap;
        if (!spMap->LoadBinary(kStream))
            return false;
        *pspMap = spMap;
    }

    uint32_t uiCount = 0;
    // The count is checked against the smallest pass record before it is used to reserve memory,
    // and before the old passes are deleted.
    if (!NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, NSBPass::MinRecordSize()))
        return false;
    for (NSBPass* pkPass : m_kPasses)
        delete pkPass;
    m_kPasses.clear();
    m_kPasses.reserve(uiCount);
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        std::unique_ptr<NSBPass> spPass(new NSBPass);
        if (!spPass->LoadBinary(kStream))
            return false;
        // A pass that needs software vertex processing raises the requirement for the whole
        // implementation, creating the requirements object if the stream had none.
        if (spPass->GetSoftwareVertexProcessing())
            GetRequirements()->SetSoftwareVPRequired(true);
        m_kPasses.push_back(spPass.release());
    }
    // Streams before 0x00010007 end without this flag, so it is reset first and the load succeeds
    // without reading further.
    m_bSoftwareVP = false;
    return uiVersion < 0x00010007 || NSBReadBool(kStream, m_bSoftwareVP);
}

namespace {

// Gives the error report below a string that is not null for its %s.
const char* NSBShaderNameText(const NiBinaryShader& kShader)
{
    const char* pcName = kShader.GetName().c_str();
    return pcName ? pcName : "";
}

} // namespace

// Values are written to the shader step by step, so a false return leaves it partly set up.
// Without requirements, the two flags become false and the four numbers 0, which overwrites
// earlier settings.
bool NSBImplementation::SetupNiBinaryShader(NiBinaryShader& kShader, NiShaderInfo* pkInfo)
{
    const NSBRequirements* pkRequirements = m_pkRequirements;
    kShader.SetUsesNiRenderState(pkRequirements && pkRequirements->UsesNiRenderState());
    kShader.SetUsesNiLightState(pkRequirements && pkRequirements->UsesNiLightState());
    kShader.SetBonesPerPartition(pkRequirements ? pkRequirements->GetBonesPerPartition() : 0);
    kShader.SetBinormalTangentMethod(pkRequirements ? pkRequirements->GetBinormalTangentMethod() : 0);
    kShader.SetBoneMatrixRegisters(pkRequirements ? pkRequirements->GetBoneMatrixRegisters() : 0);
    kShader.SetBoneCalcMethod(pkRequirements ? pkRequirements->GetBoneCalcMethod() : 0);

    NiDX9Renderer* pkRenderer = kShader.GetRenderer();
    kShader.SetPixelConstantMap(m_spPixelMap ? m_spPixelMap->GetD3DSCM_Pixel(pkRenderer, pkInfo) : nullptr);
    kShader.SetVertexConstantMap(m_spVertexMap ? m_spVertexMap->GetD3DSCM_Vertex(pkRenderer, pkInfo) : nullptr);

    NiD3DStateGroup* pkGroup = nullptr;
    if (m_pkRenderStates && m_pkRenderStates->GetStateCount()) {
        pkGroup = NiD3DRenderStateGroup::GetFree();
        if (!pkGroup)
            return false;
        // A group that could not be filled is given back here, as the shader has not received it
        // yet.
        if (!m_pkRenderStates->SetupRenderStateGroup(*pkGroup)) {
            NiD3DStateGroup::ReleaseStateGroup(pkGroup);
            return false;
        }
    }
    // Null when there are no states, which replaces any group set before.
    kShader.SetRenderStateGroup(pkGroup);

    // Numbers the shader's passes without gaps, so it can differ from the slot in m_kPasses once a
    // null slot has been skipped.
    unsigned int uiPass = 0;
    for (NSBPass* pkPass : m_kPasses) {
        if (!pkPass)
            continue;
        if (pkPass->UsesVertexShaders() && !m_pcPackingDef) {
            NiShaderRegistry::ReportError(1, 0,
                                          "* ERROR: NSBImplementation::SetupNiBinaryShader\n    Failed to find packing "
                                          "definition for implementation that uses vertex shaders.\n    Shader %s, "
                                          "implementation %s\n",
                                          NSBShaderNameText(kShader),
                                          m_pcName ? m_pcName : "");
            return false;
        }
        // The implementation's flag overrides the pass's own and is stored in the pass, so it has
        // to be set before SetupD3DRenderPass.
        if (m_bSoftwareVP)
            pkPass->SetSoftwareVertexProcessing(true);
        NiD3DRenderPass* pkRenderPass = NiD3DRenderPass::CreateNewPass();
        if (!pkRenderPass)
            return false;
        // Sized to the pass's stage count, as SetupD3DRenderPass receives only a bare pointer with
        // no length.
        std::vector<NSBStageBinding> kBindings(pkPass->GetStageCount());
        const bool bSetUp = pkPass->SetupD3DRenderPass(*pkRenderPass, pkInfo, kBindings.data());
        if (bSetUp) {
            kShader.SetPass(uiPass, pkRenderPass);
            kShader.SetStageBindings(uiPass, kBindings.data(), static_cast<unsigned int>(kBindings.size()));
            ++uiPass;
        }
        // Drops this method's own reference on both paths, before the failure return, so a pass
        // that was not handed to the shader is not kept.
        pkRenderPass->DecRefCount();
        if (!bSetUp)
            return false;
    }
    return true;
}
