/*
 * Holds the data of one way to draw a shader and the calls that turn it into a renderer shader or
 * a binary record. The parts come into being on request: the plain getters create what is absent,
 * while the Peek variants report what exists. NSBShader keeps these objects by slot, rates them
 * through their requirements and then has SetupNiBinaryShader fill the shader it hands out. The
 * packing definition is held by name and is looked up in the owning shader.
 */
#pragma once
// One complete way of drawing a shader: its requirements, the packing definition it reads, its
// render states, the constant maps of its programs and its passes by index.

#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <vector>

class NiBinaryShader;
class NiByteStream;
class NiShaderInfo;
class NSBPass;
class NSBRequirements;
class NSBStateGroup;

class NSBImplementation : public NiMemObject
{
public:
    NSBImplementation();
    ~NSBImplementation();
    // Copying is off because strings, groups and passes are held as raw pointers, and a
    // member-wise copy would leave two objects pointing at the same ones.
    NSBImplementation(const NSBImplementation&) = delete;
    NSBImplementation& operator=(const NSBImplementation&) = delete;

    const char* GetName() const { return m_pcName; }
    bool SetName(const char* pcName);
    const char* GetDescription() const { return m_pcDescription; }
    bool SetDescription(const char* pcDescription);
    const char* GetShaderClassName() const { return m_pcClassName; }
    bool SetShaderClassName(const char* pcClassName);
    // Null means that NSBShader::GetD3DShader sets no vertex declaration; a name it cannot find
    // makes that call fail.
    const char* GetPackingDef() const { return m_pcPackingDef; }
    bool SetPackingDef(const char* pcName);
    uint32_t GetIndex() const { return m_uiIndex; }
    void SetIndex(uint32_t uiIndex) { m_uiIndex = uiIndex; }
    bool GetSoftwareVP() const { return m_bSoftwareVP; }
    void SetSoftwareVP(bool bSoftware) { m_bSoftwareVP = bSoftware; }

    // Each created empty on first request and kept.
    NSBRequirements* GetRequirements();
    NSBStateGroup* GetRenderStateGroup();
    NSBConstantMap* GetPixelConstantMap();
    NSBConstantMap* GetVertexConstantMap();
    NSBRequirements* PeekRequirements() const { return m_pkRequirements; }
    NSBStateGroup* PeekRenderStateGroup() const { return m_pkRenderStates; }
    NSBConstantMap* PeekPixelConstantMap() const { return m_spPixelMap; }
    NSBConstantMap* PeekVertexConstantMap() const { return m_spVertexMap; }

    NSBUserDefinedDataSet* GetUserDefinedDataSet() const { return m_spUserData; }
    void SetUserDefinedDataSet(NSBUserDefinedDataSet* pkSet) { m_spUserData = pkSet; }

    // Positions in use.
    uint32_t GetPassCount() const;
    // Counts positions, empty ones included, so a loop up to this bound must test each GetPass(ui,
    // false) result for null.
    uint32_t GetPassSlotCount() const { return static_cast<uint32_t>(m_kPasses.size()); }
    NSBPass* GetPass(uint32_t uiIndex, bool bCreate);

    bool SetupNiBinaryShader(NiBinaryShader& kShader, NiShaderInfo* pkInfo);

    bool SaveBinary(NiByteStream& kStream) const;
    bool LoadBinary(NiByteStream& kStream);

    static uint32_t MinRecordSize();

private:
    char* m_pcName;
    char* m_pcDescription;
    char* m_pcClassName;
    uint32_t m_uiIndex;
    NSBRequirements* m_pkRequirements;
    NSBUserDefinedDataSetPtr m_spUserData;
    char* m_pcPackingDef;
    NSBStateGroup* m_pkRenderStates;
    NSBConstantMapPtr m_spPixelMap;
    NSBConstantMapPtr m_spVertexMap;
    std::vector<NSBPass*> m_kPasses;
    // Also set to true by NSBShader::RateImplementation when vertex programs have to run in
    // software on the rated renderer.
    bool m_bSoftwareVP;
};
