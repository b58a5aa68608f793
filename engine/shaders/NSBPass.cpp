/*
 * Builds, saves, loads and applies one rendering pass. State group, constant maps and texture
 * stages are made on demand or by LoadBinary, and SetupD3DRenderPass later copies them into a
 * renderer pass. Loading follows the version that NSBShader::LoadBinary recorded from the file
 * header, so that header has to be read first. SaveBinary writes a single layout, the one
 * LoadProgram expects from version 0x00010008 on. The pass owns its strings, state group and
 * stages, while the maps and user data are held through reference handles.
 */
#include "engine/shaders/NSBPass.h"

#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBStream.h"
#include "engine/shaders/NSBTextureStage.h"

#include <memory>

namespace {

// The handle is cleared first and set again only after a complete load, so a missing or broken map
// leaves it null, never half filled. The return value tells a failed read from an absent map,
// which counts as success.
bool NSBLoadOptionalMap(NiByteStream& kStream, NiRefHandle<NSBConstantMap>& spMap, uint32_t uiProgramType)
{
    uint32_t uiPresent = 0;
    if (!NSBReadU32(kStream, uiPresent))
        return false;
    spMap = nullptr;
    if (!uiPresent)
        return true;
    NiRefHandle<NSBConstantMap> spNew = new NSBConstantMap;
    spNew->SetProgramType(uiProgramType);
    if (!spNew->LoadBinary(kStream))
        return false;
    spMap = spNew;
    return true;
}

// Writes the presence word that NSBLoadOptionalMap reads: 0 with nothing after it, or 1 followed
// by the map.
bool NSBSaveOptionalMap(NiByteStream& kStream, const NSBConstantMap* pkMap)
{
    NSBWriteU32(kStream, pkMap ? 1 : 0);
    return !pkMap || pkMap->SaveBinary(kStream);
}

} // namespace

NSBPass::NSBPass()
    : m_pcName(nullptr), m_pkRenderStates(nullptr), m_pcPixelFileXenon(nullptr), m_pcPixelFileDX9(nullptr),
      m_pcPixelEntry(nullptr), m_pcPixelTarget(nullptr), m_pcVertexFileXenon(nullptr), m_pcVertexFileDX9(nullptr),
      m_pcVertexEntry(nullptr), m_pcVertexTarget(nullptr), m_bSoftwareVP(false)
{
}

// Frees all nine strings, so a text member added later needs an entry in this list and a null
// start in the constructor. Maps and user data are released by their handles.
NSBPass::~NSBPass()
{
    for (char* pcText : {m_pcName, m_pcPixelFileXenon, m_pcPixelFileDX9, m_pcPixelEntry, m_pcPixelTarget,
                         m_pcVertexFileXenon, m_pcVertexFileDX9, m_pcVertexEntry, m_pcVertexTarget})
        NiFreeBytes(pcText);
    delete m_pkRenderStates;
    for (NSBTextureStage* pkStage : m_kStages)
        delete pkStage;
}

bool NSBPass::Assign(char*& pcSlot, const char* pcText)
{
    return NSBAssignText(pcSlot, pcText);
}

NSBStateGroup* NSBPass::GetRenderStateGroup()
{
    if (!m_pkRenderStates)
        m_pkRenderStates = new NSBStateGroup;
    return m_pkRenderStates;
}

NSBConstantMap* NSBPass::GetPixelConstantMap()
{
    if (!m_spPixelMap) {
        m_spPixelMap = new NSBConstantMap;
        m_spPixelMap->SetProgramType(NSBConstantMap::PROGRAM_PIXEL);
    }
    return m_spPixelMap;
}

NSBConstantMap* NSBPass::GetVertexConstantMap()
{
    if (!m_spVertexMap) {
        m_spVertexMap = new NSBConstantMap;
        m_spVertexMap->SetProgramType(NSBConstantMap::PROGRAM_VERTEX);
    }
    return m_spVertexMap;
}

// An index inside the array returns its stage whatever bCreate says. On an empty pass GetStage(2,
// true) creates stages 0, 1 and 2 and returns the last, so the array has no gaps.
NSBTextureStage* NSBPass::GetStage(uint32_t uiIndex, bool bCreate)
{
    if (uiIndex < m_kStages.size())
        return m_kStages[uiIndex];
    if (!bCreate)
        return nullptr;
    // Reserving up front means push_back does not reallocate in the loop, so a failed allocation
    // there cannot lose the stage that was just created.
    m_kStages.reserve(static_cast<size_t>(uiIndex) + 1);
    while (m_kStages.size() <= uiIndex) {
        NSBTextureStage* pkStage = new NSBTextureStage;
        pkStage->SetStage(static_cast<uint32_t>(m_kStages.size()));
        m_kStages.push_back(pkStage);
    }
    return m_kStages[uiIndex];
}

// Returns false at the first step that fails, and the renderer pass then keeps whatever was
// already set. Only the DX9 file names are passed on; the Xenon names are just stored and saved.
bool NSBPass::SetupD3DRenderPass(NiD3DRenderPass& kPass, NiShaderInfo* pkInfo, NSBStageBinding* pkBindings)
{
    if (m_pkRenderStates && m_pkRenderStates->GetStateCount()) {
        NiD3DStateGroup* pkGroup = NiD3DRenderStateGroup::GetFree();
        if (!pkGroup)
            return false;
        if (!m_pkRenderStates->SetupRenderStateGroup(*pkGroup)) {
            // The group has not been given to the pass yet, so it has to go back here or it would
            // stay taken.
            NiD3DStateGroup::ReleaseStateGroup(pkGroup);
            return false;
        }
        kPass.SetRenderStateGroup(pkGroup);
    } else {
        // Clears any group the renderer pass still had, so no old states remain when this pass
        // sets none.
        kPass.SetRenderStateGroup(nullptr);
    }
    NiDX9Renderer* pkRenderer = NiD3DRenderPass::GetD3DRenderer();
    kPass.SetPixelConstantMap(m_spPixelMap ? m_spPixelMap->GetD3DSCM_Pixel(pkRenderer, pkInfo) : nullptr);
    kPass.SetVertexConstantMap(m_spVertexMap ? m_spVertexMap->GetD3DSCM_Vertex(pkRenderer, pkInfo) : nullptr);

    kPass.SetVertexShaderFileName(m_pcVertexFileDX9);
    kPass.SetPixelShaderFileName(m_pcPixelFileDX9);
    kPass.SetVertexShaderEntryPoint(m_pcVertexEntry);
    kPass.SetVertexShaderTarget(m_pcVertexTarget);
    kPass.SetPixelShaderEntryPoint(m_pcPixelEntry);
    kPass.SetPixelShaderTarget(m_pcPixelTarget);
    kPass.SetSoftwareVertexProcessing(m_bSoftwareVP);

    // Checked before the loop so that no stage is set up when the pass has more than the renderer
    // offers.
    if (m_kStages.size() > NiD3DStage::GetTextureCount())
        return false;
    for (uint32_t ui = 0; ui < m_kStages.size(); ++ui) {
        NiD3DStage* pkStage = kPass.GetStage(ui);
        // The loop drops one reference at its end in both cases. An existing stage therefore gets
        // an extra one first, while a new stage gives up the one it was created with and lives on
        // through the pass.
        if (pkStage)
            pkStage->IncRefCount();
        else
            pkStage = NiD3DStage::CreateStage();
        if (!pkStage)
            return false;
        // SetStage reports success as 0, unlike the bool results around it, and it runs only if
        // the stage was filled.
        const bool bSetUp = m_kStages[ui]->SetupTextureStage(*pkStage) && kPass.SetStage(ui, pkStage) == 0;
        pkStage->DecRefCount();
        if (!bSetUp)
            return false;
        if (pkBindings) {
            pkBindings[ui].m_uiTextureFlags = m_kStages[ui]->GetTextureFlags();
            pkBindings[ui].m_usObjTextureFlags = m_kStages[ui]->GetObjTextureFlags();
        }
    }
    return true;
}

// Adds up the fixed words of a pass whose strings and optional parts are all empty, and has to
// follow LoadBinary. A program takes four string lengths (16 bytes) from 0x00010008 on, one (4) at
// 0x00010001 and five (20) otherwise. That makes 60 bytes for 0x00010008, 32 for 0x00010001 and 68
// for 0x00010007.
uint32_t NSBPass::MinRecordSize()
{
    const uint32_t uiVersion = NSBGetReadVersion();
    const uint32_t uiProgram = uiVersion >= 0x00010008 ? 16 : (uiVersion == 0x00010001 ? 4 : 20);
    return 4 + (uiVersion >= 0x00010006 ? 4 : 0) + 4 + uiProgram + 4 + uiProgram + 4 + 4 + 4;
}

bool NSBPass::LoadProgram(NiByteStream& kStream, char*& pcDX9, char*& pcXenon, char*& pcEntry, char*& pcTarget)
{
    const uint32_t uiVersion = NSBGetReadVersion();
    unsigned int uiSize = 0;
    if (uiVersion >= 0x00010008)
        return NSBLoadString(kStream, pcDX9, uiSize) && NSBLoadString(kStream, pcXenon, uiSize) &&
               NSBLoadString(kStream, pcEntry, uiSize) && NSBLoadString(kStream, pcTarget, uiSize);
    // This version stores a single file name, which serves both platforms; entry point and target
    // are left untouched.
    if (uiVersion == 0x00010001)
        return NSBLoadString(kStream, pcDX9, uiSize) && NSBAssignText(pcXenon, pcDX9);
    // These versions put two strings ahead of the file name that are not kept. They still have to
    // be read to reach the right position, and the scratch text is freed whether or not the reads
    // succeed.
    char* pcDropped = nullptr;
    bool bRead = NSBLoadString(kStream, pcDropped, uiSize) && NSBLoadString(kStream, pcDropped, uiSize);
    NiFreeBytes(pcDropped);
    return bRead && NSBLoadString(kStream, pcDX9, uiSize) && NSBLoadString(kStream, pcEntry, uiSize) &&
           NSBLoadString(kStream, pcTarget, uiSize);
}

bool NSBPass::SaveBinary(NiByteStream& kStream) const
{
    bool bResult = true;
    NSBSaveString(kStream, m_pcName);
    // A failure to save the user data shows up only in bResult, which is not looked at until the
    // final return.
    NSBSaveDataSet(kStream, m_spUserData, bResult);
    NSBWriteU32(kStream, m_pkRenderStates ? 1 : 0);
    if (m_pkRenderStates && !m_pkRenderStates->SaveBinary(kStream))
        return false;
    for (const char* pcText : {m_pcPixelFileDX9, m_pcPixelFileXenon, m_pcPixelEntry, m_pcPixelTarget})
        NSBSaveString(kStream, pcText);
    if (!NSBSaveOptionalMap(kStream, m_spPixelMap))
        return false;
    for (const char* pcText : {m_pcVertexFileDX9, m_pcVertexFileXenon, m_pcVertexEntry, m_pcVertexTarget})
        NSBSaveString(kStream, pcText);
    if (!NSBSaveOptionalMap(kStream, m_spVertexMap))
        return false;
    NSBWriteBool(kStream, m_bSoftwareVP);
    NSBWriteU32(kStream, static_cast<uint32_t>(m_kStages.size()));
    uint32_t uiWritten = 0;
    for (const NSBTextureStage* pkStage : m_kStages) {
        if (!pkStage->SaveBinary(kStream))
            return false;
        ++uiWritten;
    }
    return bResult && uiWritten == m_kStages.size();
}

bool NSBPass::LoadBinary(NiByteStream& kStream)
{
    unsigned int uiSize = 0;
    if (!NSBLoadString(kStream, m_pcName, uiSize))
        return false;
    if (NSBGetReadVersion() >= 0x00010006 && !NSBLoadDataSet(kStream, m_spUserData))
        return false;
    uint32_t uiPresent = 0;
    if (!NSBReadU32(kStream, uiPresent))
        return false;
    // Cleared before loading, so that a failure below cannot leave a deleted group for the
    // destructor to delete again.
    delete m_pkRenderStates;
    m_pkRenderStates = nullptr;
    if (uiPresent) {
        // The guard deletes the group when its load fails, and the pass takes ownership only of a
        // complete one.
        std::unique_ptr<NSBStateGroup> spGroup(new NSBStateGroup);
        if (!spGroup->LoadBinary(kStream))
            return false;
        m_pkRenderStates = spGroup.release();
    }
    if (!LoadProgram(kStream, m_pcPixelFileDX9, m_pcPixelFileXenon, m_pcPixelEntry, m_pcPixelTarget) ||
        !NSBLoadOptionalMap(kStream, m_spPixelMap, NSBConstantMap::PROGRAM_PIXEL) ||
        !LoadProgram(kStream, m_pcVertexFileDX9, m_pcVertexFileXenon, m_pcVertexEntry, m_pcVertexTarget) ||
        !NSBLoadOptionalMap(kStream, m_spVertexMap, NSBConstantMap::PROGRAM_VERTEX) ||
        !NSBReadBool(kStream, m_bSoftwareVP))
        return false;
    uint32_t uiCount = 0;
    // The smallest stage record is used to test the count before the count sizes the reserve
    // below.
    if (!NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, NSBTextureStage::MinRecordSize()))
        return false;
    m_kStages.reserve(uiCount);
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        std::unique_ptr<NSBTextureStage> spStage(new NSBTextureStage);
        if (!spStage->LoadBinary(kStream))
            return false;
        m_kStages.push_back(spStage.release());
    }
    return true;
}
