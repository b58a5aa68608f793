#include "engine/dx9/NiDX9ScreenTextureState.h"

#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiScreenTexture.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiDebug.h"

#include <algorithm>

NiDX9ScreenTextureState::NiDX9ScreenTextureState(NiDX9VertexBufferManager* pkVBManager)
    : m_pkVBManager(pkVBManager), m_pfPositions(nullptr), m_pkColors(nullptr), m_pfTexCoords(nullptr),
      m_uiScratchCapacity(0), m_pusQuadIndices(nullptr), m_uiQuadIndexCount(0),
      m_pkStreaming(nullptr), m_uiStreamingBytes(0)
{
}

NiDX9ScreenTextureState::~NiDX9ScreenTextureState()
{
    while (!m_kRecords.empty())
        Destroy(m_kRecords.back());
    NiFreeBytes(m_pfPositions);
    NiFreeBytes(m_pkColors);
    NiFreeBytes(m_pfTexCoords);
    NiFreeBytes(m_pusQuadIndices);
    if (m_pkStreaming)
        m_pkStreaming->Release();
}

IDirect3DVertexBuffer9* NiDX9ScreenTextureState::AcquireStreamingBuffer(unsigned int uiBytes)
{
    if (m_pkStreaming && m_uiStreamingBytes >= uiBytes)
        return m_pkStreaming;
    if (!m_pkVBManager || uiBytes == 0)
        return nullptr;
    IDirect3DVertexBuffer9* pkBuffer = m_pkVBManager->CreateVertexBuffer(uiBytes, D3DUSAGE_WRITEONLY, 0,
                                                                         D3DPOOL_MANAGED);
    if (!pkBuffer)
        return nullptr;
    if (m_pkStreaming)
        m_pkStreaming->Release();
    m_pkStreaming = pkBuffer;
    m_uiStreamingBytes = uiBytes;
    return m_pkStreaming;
}

NiPropertyState* NiDX9ScreenTextureState::GetPropertyState()
{
    if (!m_spPropertyState) {
        NiPropertyState* pkState = new NiPropertyState;
        NiVertexColorProperty* pkVertexColor = new NiVertexColorProperty;
        // Colours from the vertices as emissive, lit with emissive, ambient and diffuse.
        pkVertexColor->SetFlags(0x0018);
        pkState->SetProperty(pkVertexColor);
        NiAlphaProperty* pkAlpha = new NiAlphaProperty;
        pkAlpha->SetFlags(0x00ED);
        pkState->SetProperty(pkAlpha);
        NiZBufferProperty* pkZBuffer = new NiZBufferProperty;
        pkZBuffer->SetFlags(0x000C);
        pkState->SetProperty(pkZBuffer);
        m_spPropertyState = pkState;
    }
    return m_spPropertyState;
}

NiDX9ScreenTextureState::Record* NiDX9ScreenTextureState::Find(const NiDX9GeometryBufferSet* pkSet) const
{
    for (Record* pkRecord : m_kRecords) {
        if (pkRecord->m_pkSet == pkSet)
            return pkRecord;
    }
    return nullptr;
}

NiDX9GeometryBufferSet* NiDX9ScreenTextureState::AddScreenTexture(NiScreenTexture* pkScreenTexture)
{
    if (!pkScreenTexture)
        return nullptr;
    if (NiDX9GeometryBufferSet* pkSet = pkScreenTexture->GetRendererData()) {
        if (Find(pkSet))
            return pkSet;
        // A set some other owner made: it stays theirs.
        return nullptr;
    }
    Record* pkRecord = new Record;
    pkRecord->m_pkScreenTexture = pkScreenTexture;
    pkRecord->m_pkSet = new NiDX9GeometryBufferSet(this);
    m_kRecords.push_back(pkRecord);
    pkScreenTexture->SetRendererData(pkRecord->m_pkSet);
    return pkRecord->m_pkSet;
}

void NiDX9ScreenTextureState::RemoveScreenTexture(NiScreenTexture* pkScreenTexture)
{
    if (!pkScreenTexture)
        return;
    if (Record* pkRecord = Find(pkScreenTexture->GetRendererData()))
        Destroy(pkRecord);
}

void NiDX9ScreenTextureState::Destroy(Record* pkRecord)
{
    if (pkRecord->m_pkScreenTexture && pkRecord->m_pkScreenTexture->GetRendererData() == pkRecord->m_pkSet)
        pkRecord->m_pkScreenTexture->SetRendererData(nullptr);
    // The set gives its stream back through this owner while the record is still listed.
    delete pkRecord->m_pkSet;
    m_kRecords.erase(std::remove(m_kRecords.begin(), m_kRecords.end(), pkRecord), m_kRecords.end());
    delete pkRecord;
}

void NiDX9ScreenTextureState::SetVertexCount(NiDX9GeometryBufferSet* pkSet, unsigned int uiVertices)
{
    if (Record* pkRecord = Find(pkSet))
        pkRecord->m_uiVertices = uiVertices;
}

unsigned int NiDX9ScreenTextureState::GetVertexCount(const NiDX9GeometryBufferSet* pkSet) const
{
    const Record* pkRecord = Find(pkSet);
    return pkRecord ? pkRecord->m_uiVertices : 0;
}

unsigned int NiDX9ScreenTextureState::GetStreamVertexCapacity(const NiDX9GeometryBufferSet* pkSet) const
{
    const NiDX9StreamBuffer* pkStream = pkSet ? pkSet->GetStream(0) : nullptr;
    D3DVERTEXBUFFER_DESC kDesc{};
    if (!pkStream || !pkStream->m_pkVB || pkSet->GetStride(0) == 0 || FAILED(pkStream->m_pkVB->GetDesc(&kDesc)))
        return 0;
    return kDesc.Size / pkSet->GetStride(0);
}

bool NiDX9ScreenTextureState::ReserveScratch(unsigned int uiVertices)
{
    if (uiVertices <= m_uiScratchCapacity)
        return true;
    float* pfPositions = static_cast<float*>(NiAllocBytes(sizeof(float) * 2 * static_cast<size_t>(uiVertices)));
    NiColorA* pkColors = static_cast<NiColorA*>(NiAllocBytes(sizeof(NiColorA) * static_cast<size_t>(uiVertices)));
    float* pfTexCoords = static_cast<float*>(NiAllocBytes(sizeof(float) * 2 * static_cast<size_t>(uiVertices)));
    if (!pfPositions || !pkColors || !pfTexCoords) {
        NiFreeBytes(pfPositions);
        NiFreeBytes(pkColors);
        NiFreeBytes(pfTexCoords);
        return false;
    }
    NiFreeBytes(m_pfPositions);
    NiFreeBytes(m_pkColors);
    NiFreeBytes(m_pfTexCoords);
    m_pfPositions = pfPositions;
    m_pkColors = pkColors;
    m_pfTexCoords = pfTexCoords;
    m_uiScratchCapacity = uiVertices;
    return true;
}

const unsigned short* NiDX9ScreenTextureState::GetQuadIndices(unsigned int uiQuads)
{
    uiQuads = std::min(uiQuads, MAX_QUADS_PER_DRAW);
    const unsigned int uiCount = 6 * uiQuads;
    if (uiCount <= m_uiQuadIndexCount)
        return m_pusQuadIndices;
    unsigned short* pusIndices = static_cast<unsigned short*>(NiAllocBytes(sizeof(unsigned short) * uiCount));
    if (!pusIndices)
        return nullptr;
    for (unsigned int q = 0; q < uiQuads; ++q) {
        static constexpr unsigned short s_ausQuad[6] = {0, 1, 2, 2, 1, 3};
        for (unsigned int i = 0; i < 6; ++i)
            pusIndices[6 * q + i] = static_cast<unsigned short>(4 * q + s_ausQuad[i]);
    }
    NiFreeBytes(m_pusQuadIndices);
    m_pusQuadIndices = pusIndices;
    m_uiQuadIndexCount = uiCount;
    return m_pusQuadIndices;
}

NiDX9StreamBuffer* NiDX9ScreenTextureState::CreateStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    Record* pkRecord = Find(pkSet);
    if (!pkRecord || uiStream != 0 || !m_pkVBManager)
        return nullptr;
    const unsigned int uiBytes = pkSet->GetStride(0) * pkRecord->m_uiVertices;
    if (uiBytes == 0)
        return nullptr;
    IDirect3DVertexBuffer9* pkVB =
        m_pkVBManager->CreateVertexBuffer(uiBytes, D3DUSAGE_WRITEONLY, pkSet->GetFVF(), D3DPOOL_MANAGED);
    if (!pkVB) {
        NiDebugTraceAlt("NiDX9Renderer::RenderScreenTexture> Failed to create vertex buffer\n");
        return nullptr;
    }
    pkRecord->m_kStream = NiDX9StreamBuffer{};
    pkRecord->m_kStream.m_pkVB = pkVB;
    return &pkRecord->m_kStream;
}

void NiDX9ScreenTextureState::ReleaseStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream)
{
    Record* pkRecord = Find(pkSet);
    if (!pkRecord || uiStream != 0)
        return;
    if (pkRecord->m_kStream.m_pkVB)
        pkRecord->m_kStream.m_pkVB->Release();
    pkRecord->m_kStream = NiDX9StreamBuffer{};
    pkSet->SetStream(0, nullptr);
}
