#pragma once
// A renderer-independent summary of a shader library: its name and description, the range of
// pixel-shader, vertex-shader and user versions its shaders ask for, the platforms they run on,
// and the descriptions of its shaders. The version ranges start empty (minimum 0xFFFFFFFF,
// maximum 0) and widen with every version added.

#include "engine/system/NiArray.h"
#include "engine/system/NiShaderInfoBase.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiShaderLibraryInfo);

class NiShaderLibraryInfo : public NiShaderInfoBase
{
public:
    NiShaderLibraryInfo();
    ~NiShaderLibraryInfo() override;

    virtual void AddPixelShaderVersion(unsigned int uiVersion);
    virtual void AddVertexShaderVersion(unsigned int uiVersion);
    virtual void AddUserVersion(unsigned int uiVersion);
    virtual void AddPlatformFlags(unsigned int uiFlags);

    unsigned int GetMinPixelShaderVersion() const { return m_uiMinPixelShaderVersion; }
    unsigned int GetMaxPixelShaderVersion() const { return m_uiMaxPixelShaderVersion; }
    unsigned int GetMinVertexShaderVersion() const { return m_uiMinVertexShaderVersion; }
    unsigned int GetMaxVertexShaderVersion() const { return m_uiMaxVertexShaderVersion; }
    unsigned int GetMinUserVersion() const { return m_uiMinUserVersion; }
    unsigned int GetMaxUserVersion() const { return m_uiMaxUserVersion; }
    unsigned int GetPlatformFlags() const { return m_uiPlatformFlags; }

    // Keeps a reference; null is ignored. False when no storage could be had.
    bool AddShaderInfo(NiShaderInfoBase* pkInfo);
    unsigned int GetShaderInfoCount() const { return static_cast<unsigned int>(m_kShaders.GetSize()); }
    // Null past the count.
    NiShaderInfoBase* GetShaderInfo(unsigned int uiIndex) const { return m_kShaders.GetAt(uiIndex); }

private:
    unsigned int m_uiMinPixelShaderVersion;
    unsigned int m_uiMaxPixelShaderVersion;
    unsigned int m_uiMinVertexShaderVersion;
    unsigned int m_uiMaxVertexShaderVersion;
    unsigned int m_uiMinUserVersion;
    unsigned int m_uiMaxUserVersion;
    unsigned int m_uiPlatformFlags;
    NiArray<NiShaderInfoBasePtr, uint32_t> m_kShaders;
};
