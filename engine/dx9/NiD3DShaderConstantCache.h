#pragma once
// A staging copy of the device's six shader-constant register files. Writes land here and
// widen the file's dirty range; Commit uploads each file's dirty range with one device call
// right before a draw, then empties every range.

#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

#include <d3d9.h>

class NiDX9Renderer;

NI_DECLARE_HANDLE(NiD3DShaderConstantCache);

class NiD3DShaderConstantCache : public NiRefObject
{
public:
    // The register files sized from the capabilities (0 registers where the device has none).
    static NiD3DShaderConstantCachePtr Create(NiDX9Renderer* pkRenderer, const D3DCAPS9& kCaps);
    ~NiD3DShaderConstantCache() override;

    // False, and nothing written, when the registers run past the file.
    bool SetVertexShaderConstantF(unsigned int uiStart, const float* pfData, unsigned int uiCount);
    bool SetVertexShaderConstantI(unsigned int uiStart, const int* piData, unsigned int uiCount);
    bool SetVertexShaderConstantB(unsigned int uiStart, const BOOL* pbData, unsigned int uiCount);
    bool SetPixelShaderConstantF(unsigned int uiStart, const float* pfData, unsigned int uiCount);
    bool SetPixelShaderConstantI(unsigned int uiStart, const int* piData, unsigned int uiCount);
    bool SetPixelShaderConstantB(unsigned int uiStart, const BOOL* pbData, unsigned int uiCount);

    // Uploads what was written since the last commit. While software vertex processing is
    // off, the software-sized vertex float file is not uploaded.
    virtual void Commit();

    enum File : unsigned int
    {
        VERTEX_FLOAT,
        PIXEL_FLOAT,
        VERTEX_INT,
        PIXEL_INT,
        VERTEX_BOOL,
        PIXEL_BOOL,
        FILE_COUNT
    };
    unsigned int GetRegisterCount(File eFile) const { return m_akFiles[eFile].m_uiCount; }
    bool HasSoftwareConstants() const { return m_bSoftwareConstants; }

protected:
    NiD3DShaderConstantCache(NiDX9Renderer* pkRenderer, const D3DCAPS9& kCaps);

    struct RegisterFile
    {
        unsigned char* m_pucData = nullptr;
        unsigned int m_uiFirst = 0;
        unsigned int m_uiEnd = 0;
        unsigned int m_uiCount = 0;
        unsigned int m_uiRegisterBytes = 16;
    };
    bool Write(File eFile, unsigned int uiStart, const void* pvData, unsigned int uiCount);
    void EmptyRange(RegisterFile& kFile) const;

    RegisterFile m_akFiles[FILE_COUNT];
    IDirect3DDevice9* m_pkDevice;
    NiDX9Renderer* m_pkRenderer;
    bool m_bSoftwareConstants;
};
