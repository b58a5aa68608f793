#include "engine/dx9/NiD3DShaderConstantCache.h"

#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/system/NiMemory.h"

#include <cstring>

namespace {

unsigned int MajorVersion(DWORD uiVersion)
{
    return (uiVersion >> 8) & 0xFF;
}

} // namespace

NiD3DShaderConstantCachePtr NiD3DShaderConstantCache::Create(NiDX9Renderer* pkRenderer, const D3DCAPS9& kCaps)
{
    return new NiD3DShaderConstantCache(pkRenderer, kCaps);
}

NiD3DShaderConstantCache::NiD3DShaderConstantCache(NiDX9Renderer* pkRenderer, const D3DCAPS9& kCaps)
    : m_pkDevice(pkRenderer ? pkRenderer->GetD3DDevice() : nullptr), m_pkRenderer(pkRenderer),
      m_bSoftwareConstants(false)
{
    if (m_pkDevice)
        m_pkDevice->AddRef();

    const unsigned int uiVS = MajorVersion(kCaps.VertexShaderVersion);
    const unsigned int uiPS = MajorVersion(kCaps.PixelShaderVersion);
    unsigned int uiVertexFloats = kCaps.MaxVertexShaderConst;
    if (uiVertexFloats == 0 && pkRenderer && pkRenderer->GetSWVertexCapable()) {
        uiVertexFloats = 8192;
        m_bSoftwareConstants = true;
    }
    m_akFiles[VERTEX_FLOAT].m_uiCount = uiVertexFloats;
    m_akFiles[VERTEX_INT].m_uiCount = (uiVS == 2 || uiVS == 3) ? 16 : 0;
    m_akFiles[VERTEX_BOOL].m_uiCount =
        uiVS == 3 ? 16 : (uiVS == 2 && kCaps.VS20Caps.DynamicFlowControlDepth != 0 ? 16 : 0);
    m_akFiles[PIXEL_FLOAT].m_uiCount = uiPS == 1 ? 8 : (uiPS == 2 ? 32 : (uiPS == 3 ? 224 : 0));
    m_akFiles[PIXEL_INT].m_uiCount = (uiPS == 2 || uiPS == 3) ? 16 : 0;
    m_akFiles[PIXEL_BOOL].m_uiCount =
        uiPS == 3 ? 16 : (uiPS == 2 && kCaps.PS20Caps.DynamicFlowControlDepth != 0 ? 16 : 0);
    m_akFiles[VERTEX_BOOL].m_uiRegisterBytes = sizeof(BOOL);
    m_akFiles[PIXEL_BOOL].m_uiRegisterBytes = sizeof(BOOL);

    for (RegisterFile& kFile : m_akFiles) {
        if (kFile.m_uiCount > 0) {
            const size_t stBytes = static_cast<size_t>(kFile.m_uiCount) * kFile.m_uiRegisterBytes;
            kFile.m_pucData = static_cast<unsigned char*>(NiAllocBytes(stBytes));
            if (kFile.m_pucData)
                memset(kFile.m_pucData, 0, stBytes);
            else
                kFile.m_uiCount = 0;
        }
        EmptyRange(kFile);
    }
}

NiD3DShaderConstantCache::~NiD3DShaderConstantCache()
{
    for (RegisterFile& kFile : m_akFiles)
        NiFreeBytes(kFile.m_pucData);
    if (m_pkDevice)
        m_pkDevice->Release();
}

void NiD3DShaderConstantCache::EmptyRange(RegisterFile& kFile) const
{
    kFile.m_uiFirst = kFile.m_uiCount;
    kFile.m_uiEnd = 0;
}

bool NiD3DShaderConstantCache::Write(File eFile, unsigned int uiStart, const void* pvData, unsigned int uiCount)
{
    RegisterFile& kFile = m_akFiles[eFile];
    // Registers come from shader files: the end is computed without 32-bit wrap.
    const uint64_t ullEnd = static_cast<uint64_t>(uiStart) + uiCount;
    if (ullEnd > kFile.m_uiCount || (uiCount > 0 && !pvData))
        return false;
    if (uiCount == 0)
        return true;
    memcpy(kFile.m_pucData + static_cast<size_t>(uiStart) * kFile.m_uiRegisterBytes, pvData,
           static_cast<size_t>(uiCount) * kFile.m_uiRegisterBytes);
    if (uiStart < kFile.m_uiFirst)
        kFile.m_uiFirst = uiStart;
    if (ullEnd > kFile.m_uiEnd)
        kFile.m_uiEnd = static_cast<unsigned int>(ullEnd);
    return true;
}

bool NiD3DShaderConstantCache::SetVertexShaderConstantF(unsigned int uiStart, const float* pfData, unsigned int uiCount)
{
    return Write(VERTEX_FLOAT, uiStart, pfData, uiCount);
}

bool NiD3DShaderConstantCache::SetVertexShaderConstantI(unsigned int uiStart, const int* piData, unsigned int uiCount)
{
    return Write(VERTEX_INT, uiStart, piData, uiCount);
}

bool NiD3DShaderConstantCache::SetVertexShaderConstantB(unsigned int uiStart, const BOOL* pbData, unsigned int uiCount)
{
    return Write(VERTEX_BOOL, uiStart, pbData, uiCount);
}

bool NiD3DShaderConstantCache::SetPixelShaderConstantF(unsigned int uiStart, const float* pfData, unsigned int uiCount)
{
    return Write(PIXEL_FLOAT, uiStart, pfData, uiCount);
}

bool NiD3DShaderConstantCache::SetPixelShaderConstantI(unsigned int uiStart, const int* piData, unsigned int uiCount)
{
    return Write(PIXEL_INT, uiStart, piData, uiCount);
}

bool NiD3DShaderConstantCache::SetPixelShaderConstantB(unsigned int uiStart, const BOOL* pbData, unsigned int uiCount)
{
    return Write(PIXEL_BOOL, uiStart, pbData, uiCount);
}

void NiD3DShaderConstantCache::Commit()
{
    if (!m_pkDevice)
        return;
    if (m_bSoftwareConstants) {
        NiDX9RenderStateCache* pkStates = m_pkRenderer ? m_pkRenderer->GetRenderState() : nullptr;
        if (!pkStates || !pkStates->GetSoftwareVertexProcessing())
            EmptyRange(m_akFiles[VERTEX_FLOAT]);
    }
    auto Dirty = [](const RegisterFile& kFile) { return kFile.m_uiFirst < kFile.m_uiEnd; };
    auto Floats = [](const RegisterFile& kFile) {
        return reinterpret_cast<const float*>(kFile.m_pucData + static_cast<size_t>(kFile.m_uiFirst) * 16);
    };
    auto Ints = [](const RegisterFile& kFile) {
        return reinterpret_cast<const int*>(kFile.m_pucData + static_cast<size_t>(kFile.m_uiFirst) * 16);
    };
    auto Bools = [](const RegisterFile& kFile) {
        return reinterpret_cast<const BOOL*>(kFile.m_pucData + static_cast<size_t>(kFile.m_uiFirst) * sizeof(BOOL));
    };
    const RegisterFile& kVF = m_akFiles[VERTEX_FLOAT];
    const RegisterFile& kPF = m_akFiles[PIXEL_FLOAT];
    const RegisterFile& kVB = m_akFiles[VERTEX_BOOL];
    const RegisterFile& kPB = m_akFiles[PIXEL_BOOL];
    const RegisterFile& kVI = m_akFiles[VERTEX_INT];
    const RegisterFile& kPI = m_akFiles[PIXEL_INT];
    if (Dirty(kVF))
        m_pkDevice->SetVertexShaderConstantF(kVF.m_uiFirst, Floats(kVF), kVF.m_uiEnd - kVF.m_uiFirst);
    if (Dirty(kPF))
        m_pkDevice->SetPixelShaderConstantF(kPF.m_uiFirst, Floats(kPF), kPF.m_uiEnd - kPF.m_uiFirst);
    if (Dirty(kVB))
        m_pkDevice->SetVertexShaderConstantB(kVB.m_uiFirst, Bools(kVB), kVB.m_uiEnd - kVB.m_uiFirst);
    if (Dirty(kPB))
        m_pkDevice->SetPixelShaderConstantB(kPB.m_uiFirst, Bools(kPB), kPB.m_uiEnd - kPB.m_uiFirst);
    if (Dirty(kVI))
        m_pkDevice->SetVertexShaderConstantI(kVI.m_uiFirst, Ints(kVI), kVI.m_uiEnd - kVI.m_uiFirst);
    if (Dirty(kPI))
        m_pkDevice->SetPixelShaderConstantI(kPI.m_uiFirst, Ints(kPI), kPI.m_uiEnd - kPI.m_uiFirst);
    for (RegisterFile& kFile : m_akFiles)
        EmptyRange(kFile);
}
