#pragma once
// One rendering pass of an implementation: render states, vertex and pixel programs (a file for
// each of the two platforms, entry point and target), their constant maps, user data and the
// texture stages by Direct3D stage number.

#include "engine/shaders/NSBUserDefinedDataSet.h"
#include "engine/system/NiMemory.h"

#include <cstdint>
#include <vector>

class NiByteStream;
class NiD3DRenderPass;
class NiShaderInfo;
class NSBConstantMap;
class NSBStateGroup;
class NSBTextureStage;
struct NSBStageBinding;

class NSBPass : public NiMemObject
{
public:
    NSBPass();
    ~NSBPass();
    NSBPass(const NSBPass&) = delete;
    NSBPass& operator=(const NSBPass&) = delete;

    const char* GetName() const { return m_pcName; }
    bool SetName(const char* pcName) { return Assign(m_pcName, pcName); }
    bool SetPixelProgramFileXenon(const char* pcFile) { return Assign(m_pcPixelFileXenon, pcFile); }
    bool SetPixelProgramFileDX9(const char* pcFile) { return Assign(m_pcPixelFileDX9, pcFile); }
    bool SetPixelEntryPoint(const char* pcEntry) { return Assign(m_pcPixelEntry, pcEntry); }
    bool SetPixelShaderTarget(const char* pcTarget) { return Assign(m_pcPixelTarget, pcTarget); }
    bool SetVertexProgramFileXenon(const char* pcFile) { return Assign(m_pcVertexFileXenon, pcFile); }
    bool SetVertexProgramFileDX9(const char* pcFile) { return Assign(m_pcVertexFileDX9, pcFile); }
    bool SetVertexEntryPoint(const char* pcEntry) { return Assign(m_pcVertexEntry, pcEntry); }
    bool SetVertexShaderTarget(const char* pcTarget) { return Assign(m_pcVertexTarget, pcTarget); }
    const char* GetPixelProgramFileXenon() const { return m_pcPixelFileXenon; }
    const char* GetPixelProgramFileDX9() const { return m_pcPixelFileDX9; }
    const char* GetPixelEntryPoint() const { return m_pcPixelEntry; }
    const char* GetPixelShaderTarget() const { return m_pcPixelTarget; }
    const char* GetVertexProgramFileXenon() const { return m_pcVertexFileXenon; }
    const char* GetVertexProgramFileDX9() const { return m_pcVertexFileDX9; }
    const char* GetVertexEntryPoint() const { return m_pcVertexEntry; }
    const char* GetVertexShaderTarget() const { return m_pcVertexTarget; }
    bool GetSoftwareVertexProcessing() const { return m_bSoftwareVP; }
    void SetSoftwareVertexProcessing(bool bSoftware) { m_bSoftwareVP = bSoftware; }
    bool UsesVertexShaders() const { return m_pcVertexFileDX9 || m_pcVertexFileXenon; }

    NSBUserDefinedDataSet* GetUserDefinedDataSet() const { return m_spUserData; }
    void SetUserDefinedDataSet(NSBUserDefinedDataSet* pkSet) { m_spUserData = pkSet; }

    // Created on first use (the maps with program types 1 and 2).
    NSBStateGroup* GetRenderStateGroup();
    NSBConstantMap* GetPixelConstantMap();
    NSBConstantMap* GetVertexConstantMap();
    NSBStateGroup* PeekRenderStateGroup() const { return m_pkRenderStates; }
    NSBConstantMap* PeekPixelConstantMap() const { return m_spPixelMap; }
    NSBConstantMap* PeekVertexConstantMap() const { return m_spVertexMap; }

    // The stage of that slot; with bCreate the array grows to the slot and every new slot gets
    // a stage numbered after it.
    NSBTextureStage* GetStage(uint32_t uiIndex, bool bCreate);
    uint32_t GetStageCount() const { return static_cast<uint32_t>(m_kStages.size()); }

    // Fills a renderer pass; the stage binding (texture and object flags) of each stage goes to
    // pkBindings when given (one per stage slot).
    bool SetupD3DRenderPass(NiD3DRenderPass& kPass, NiShaderInfo* pkInfo, NSBStageBinding* pkBindings = nullptr);

    bool SaveBinary(NiByteStream& kStream) const;
    bool LoadBinary(NiByteStream& kStream);

    static uint32_t MinRecordSize();

private:
    static bool Assign(char*& pcSlot, const char* pcText);
    bool LoadProgram(NiByteStream& kStream, char*& pcDX9, char*& pcXenon, char*& pcEntry, char*& pcTarget);

    char* m_pcName;
    NSBUserDefinedDataSetPtr m_spUserData;
    NSBStateGroup* m_pkRenderStates;
    NiRefHandle<NSBConstantMap> m_spPixelMap;
    NiRefHandle<NSBConstantMap> m_spVertexMap;
    char* m_pcPixelFileXenon;
    char* m_pcPixelFileDX9;
    char* m_pcPixelEntry;
    char* m_pcPixelTarget;
    char* m_pcVertexFileXenon;
    char* m_pcVertexFileDX9;
    char* m_pcVertexEntry;
    char* m_pcVertexTarget;
    bool m_bSoftwareVP;
    std::vector<NSBTextureStage*> m_kStages;
};

// What a binary shader needs at draw time to bind a stage's texture.
struct NSBStageBinding
{
    uint32_t m_uiTextureFlags = 0;
    uint16_t m_usObjTextureFlags = 0;
};
