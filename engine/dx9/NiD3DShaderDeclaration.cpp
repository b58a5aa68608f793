/*
 * Keeps a table of vertex entries per stream, turns it into a Direct3D 9 vertex declaration on
 * demand, and uses the same table to write geometry into vertex buffers. The setters edit the
 * table and drop the cached declaration; UpdateDeclaration later rebuilds offsets, strides and the
 * device object together. Packing requests the declaration first because it relies on those
 * offsets and strides, then handles entries through PackEntry or, for software skinning, through
 * one deform call. The base class owns the entry arrays and a device reference, while the derived
 * class owns the element buffer and the declaration.
 */
#include "engine/dx9/NiD3DShaderDeclaration.h"

#include "engine/dx9/NiD3DVertexConverters.h"
#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/dx9/NiDX9VertexBufferManager.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiSkinInstance.h"

#include <cstring>

NiShaderDeclaration::NiShaderDeclaration()
    : m_pkRenderer(nullptr), m_pkVBManager(nullptr), m_pkDevice(nullptr), m_uiMaxElementCount(0), m_uiElementCount(0),
      m_uiEntriesPerStream(0), m_uiStreamCount(0), m_pkStreamEntries(nullptr), m_bModified(true)
{
}

// Runs after the derived destructor, so the device reference is still held while the derived class
// releases its declaration.
NiShaderDeclaration::~NiShaderDeclaration()
{
    if (m_pkStreamEntries) {
        for (unsigned int i = 0; i < m_uiStreamCount; ++i)
            NiFreeBlockArray(m_pkStreamEntries[i].m_pkEntries);
        NiFreeBlockArray(m_pkStreamEntries);
    }
    if (m_pkDevice)
        m_pkDevice->Release();
}

// Returns a borrowed pointer without adding a reference. It stays usable until the table is next
// modified or this object is destroyed, so a caller that keeps it longer must AddRef it.
IDirect3DVertexDeclaration9* NiShaderDeclaration::GetD3DDeclaration()
{
    IDirect3DVertexDeclaration9* pkDeclaration = nullptr;
    unsigned int uiStreams = 0;
    return GetD3DDeclaration(pkDeclaration, uiStreams) ? pkDeclaration : nullptr;
}

// Returns null when either index is out of range. The offset inside the entry is filled in by
// UpdateDeclaration, so after an edit it is stale until the declaration has been rebuilt.
const NiShaderDeclaration::ShaderRegisterEntry* NiShaderDeclaration::GetEntry(unsigned int uiStream,
                                                                              unsigned int uiEntry) const
{
    if (uiStream >= m_uiStreamCount || uiEntry >= m_uiEntriesPerStream)
        return nullptr;
    return &m_pkStreamEntries[uiStream].m_pkEntries[uiEntry];
}

NiD3DShaderDeclaration::NiD3DShaderDeclaration() : m_pkElements(nullptr), m_pkD3DDecl(nullptr), m_bSoftwareVP(false)
{
}

NiD3DShaderDeclaration::~NiD3DShaderDeclaration()
{
    NiFreeBytes(m_pkElements);
    if (m_pkD3DDecl)
        m_pkD3DDecl->Release();
}

// Refuses a null renderer or more streams than the renderer reports. If Initialize fails partway,
// dropping the smart pointer destroys the object and the destructors free what was already set up.
NiD3DShaderDeclarationPtr NiD3DShaderDeclaration::Create(NiDX9Renderer* pkRenderer, unsigned int uiEntriesPerStream,
                                                         unsigned int uiStreamCount)
{
    if (!pkRenderer || uiStreamCount > pkRenderer->GetMaxStreams())
        return nullptr;
    NiD3DShaderDeclarationPtr spDeclaration = new NiD3DShaderDeclaration;
    if (!spDeclaration->Initialize(pkRenderer, uiEntriesPerStream, uiStreamCount))
        return nullptr;
    return spDeclaration;
}

bool NiD3DShaderDeclaration::Initialize(NiDX9Renderer* pkRenderer, unsigned int uiEntriesPerStream,
                                        unsigned int uiStreamCount)
{
    m_pkRenderer = pkRenderer;
    m_pkVBManager = pkRenderer->GetVertexBufferManager();
    m_pkDevice = pkRenderer->GetD3DDevice();
    // This reference is balanced by the Release in the base destructor. A null device is accepted
    // here, but UpdateDeclaration then returns null.
    if (m_pkDevice)
        m_pkDevice->AddRef();
    m_uiEntriesPerStream = uiEntriesPerStream;
    // Zero streams is a valid, empty declaration: the calls that take a stream index reject every
    // index.
    if (uiStreamCount == 0)
        return true;
    m_pkStreamEntries = NiAllocBlockArray<ShaderRegisterStream>(uiStreamCount);
    if (!m_pkStreamEntries)
        return false;
    // The count is set once the array exists, because the destructor walks that many streams.
    // Setting it before a failed allocation would make GetEntry and the setters accept indices
    // into a null array.
    m_uiStreamCount = uiStreamCount;
    for (unsigned int i = 0; i < uiStreamCount; ++i) {
        if (uiEntriesPerStream == 0)
            continue;
        m_pkStreamEntries[i].m_pkEntries = NiAllocBlockArray<ShaderRegisterEntry>(uiEntriesPerStream);
        if (!m_pkStreamEntries[i].m_pkEntries)
            return false;
    }
    return true;
}

// Every real change to the table must end here, otherwise UpdateDeclaration keeps returning the
// old declaration. The element buffer is kept so that the next rebuild can reuse it if it is large
// enough.
void NiD3DShaderDeclaration::MarkModified()
{
    m_bModified = true;
    if (m_pkD3DDecl) {
        m_pkD3DDecl->Release();
        m_pkD3DDecl = nullptr;
    }
}

// Stores one entry and returns false for bad indices or values. The unnamed fourth-from-left
// register argument has no effect on the stored entry.
bool NiD3DShaderDeclaration::SetEntry(unsigned int uiStream, unsigned int uiEntry, unsigned int, unsigned int uiInput,
                                      unsigned int uiType, unsigned int uiUsage, unsigned int uiUsageIndex,
                                      unsigned int uiMethod)
{
    if (uiStream >= m_uiStreamCount || uiEntry >= m_uiEntriesPerStream)
        return false;
    // Values past the element tables would index them out of range when packing.
    if (uiType > SPTYPE_NONE || uiUsage > MAX_USAGE || uiMethod > MAX_METHOD)
        return false;
    // Blend weights are stored as three floats whatever type was requested, which matches
    // PackEntry, where at most three weights per vertex are read. The replacement comes before the
    // comparison below, so repeating the same call still counts as unchanged.
    if (uiInput == SHADERPARAM_NI_BLENDWEIGHT)
        uiType = D3DDECLTYPE_FLOAT3;
    ShaderRegisterEntry& kEntry = m_pkStreamEntries[uiStream].m_pkEntries[uiEntry];
    // Setting an identical entry leaves the cached declaration alone and avoids creating a new
    // device object.
    if (kEntry.m_uiInput == uiInput && kEntry.m_uiType == uiType && kEntry.m_uiUsage == uiUsage &&
        kEntry.m_uiUsageIndex == uiUsageIndex && kEntry.m_uiMethod == uiMethod)
        return true;
    kEntry.m_uiInput = uiInput;
    kEntry.m_uiType = uiType;
    kEntry.m_uiUsage = uiUsage;
    kEntry.m_uiUsageIndex = uiUsageIndex;
    kEntry.m_uiMethod = uiMethod;
    MarkModified();
    return true;
}

// Derives usage and usage index from the input, then forwards to the full overload. The argument
// order differs between the two: here the entry comes first and the stream last.
bool NiD3DShaderDeclaration::SetEntry(unsigned int uiEntry, unsigned int uiRegister, unsigned int uiInput,
                                      unsigned int uiType, unsigned int uiStream)
{
    unsigned int uiUsage = 0;
    unsigned int uiUsageIndex = 0;
    switch (uiInput) {
    case SHADERPARAM_NI_POSITION:
        uiUsage = D3DDECLUSAGE_POSITION;
        break;
    case SHADERPARAM_NI_BLENDWEIGHT:
        uiUsage = D3DDECLUSAGE_BLENDWEIGHT;
        break;
    case SHADERPARAM_NI_BLENDINDICES:
        uiUsage = D3DDECLUSAGE_BLENDINDICES;
        break;
    case SHADERPARAM_NI_NORMAL:
        uiUsage = D3DDECLUSAGE_NORMAL;
        break;
    case SHADERPARAM_NI_COLOR:
        uiUsage = D3DDECLUSAGE_COLOR;
        break;
    case SHADERPARAM_NI_TANGENT:
        uiUsage = D3DDECLUSAGE_TANGENT;
        break;
    case SHADERPARAM_NI_BINORMAL:
        uiUsage = D3DDECLUSAGE_BINORMAL;
        break;
    default:
        if (uiInput < SHADERPARAM_NI_TEXCOORD0 || uiInput > SHADERPARAM_NI_TEXCOORD7)
            return false;
        uiUsage = D3DDECLUSAGE_TEXCOORD;
        // Texture coordinates share one usage and are told apart by index, so
        // SHADERPARAM_NI_TEXCOORD0 + 3 gives usage index 3. The other inputs keep index 0.
        uiUsageIndex = uiInput - SHADERPARAM_NI_TEXCOORD0;
        break;
    }
    return SetEntry(uiStream, uiEntry, uiRegister, uiInput, uiType, uiUsage, uiUsageIndex, 0);
}

// Resets input and type but leaves usage, usage index and method as they were. Later entries are
// not moved down, so their entry indices stay the same while their byte offsets shrink at the next
// rebuild.
bool NiD3DShaderDeclaration::RemoveEntry(unsigned int uiEntry, unsigned int uiStream)
{
    if (uiStream >= m_uiStreamCount || uiEntry >= m_uiEntriesPerStream)
        return false;
    ShaderRegisterEntry& kEntry = m_pkStreamEntries[uiStream].m_pkEntries[uiEntry];
    kEntry.m_uiInput = SHADERPARAM_INVALID;
    kEntry.m_uiType = SPTYPE_NONE;
    MarkModified();
    return true;
}

bool NiD3DShaderDeclaration::ClearStream(unsigned int uiStream)
{
    if (uiStream >= m_uiStreamCount)
        return false;
    for (unsigned int i = 0; i < m_uiEntriesPerStream; ++i) {
        m_pkStreamEntries[uiStream].m_pkEntries[i].m_uiInput = SHADERPARAM_INVALID;
        m_pkStreamEntries[uiStream].m_pkEntries[i].m_uiType = SPTYPE_NONE;
    }
    MarkModified();
    return true;
}

unsigned int NiD3DShaderDeclaration::GetVertexStride(unsigned int uiStream)
{
    if (uiStream >= m_uiStreamCount)
        return 0;
    // Strides are computed during the rebuild, so it has to run first. For a stream with used
    // entries the stride is written before the device call, and so is current even if creating the
    // declaration fails.
    UpdateDeclaration();
    return m_pkStreamEntries[uiStream].m_uiStride;
}

bool NiD3DShaderDeclaration::GetD3DDeclaration(IDirect3DVertexDeclaration9*& pkDeclaration,
                                               unsigned int& uiStreamCount)
{
    pkDeclaration = UpdateDeclaration();
    uiStreamCount = m_uiStreamCount;
    return pkDeclaration != nullptr;
}

// Returns the cached declaration, or rebuilds it in two passes: one counts the used entries to
// size the element buffer, the other fills it. The modified flag is cleared only on success, so
// after a failure the next call tries again.
IDirect3DVertexDeclaration9* NiD3DShaderDeclaration::UpdateDeclaration()
{
    if (!m_bModified)
        return m_pkD3DDecl;
    if (m_pkD3DDecl) {
        m_pkD3DDecl->Release();
        m_pkD3DDecl = nullptr;
    }
    unsigned int uiCount = 0;
    for (unsigned int s = 0; s < m_uiStreamCount; ++s) {
        ShaderRegisterStream& kStream = m_pkStreamEntries[s];
        kStream.m_bValid = false;
        for (unsigned int e = 0; e < m_uiEntriesPerStream; ++e) {
            if (kStream.m_pkEntries[e].InUse()) {
                kStream.m_bValid = true;
                ++uiCount;
            }
        }
    }
    // One extra element is needed for the end marker: two used entries need room for three
    // elements. With no used entries the count stays 0 and no declaration is made.
    if (uiCount)
        ++uiCount;
    // The buffer is replaced only when it is too small. A larger one is kept, and the end marker
    // tells Direct3D where the valid elements stop.
    if (m_pkElements && m_uiMaxElementCount < uiCount) {
        NiFreeBytes(m_pkElements);
        m_pkElements = nullptr;
        m_uiMaxElementCount = 0;
    }
    if (uiCount == 0) {
        // Any existing buffer is kept but its recorded capacity becomes 0, so the next non-empty
        // rebuild frees it and allocates one of the right size.
        m_uiMaxElementCount = 0;
        m_uiElementCount = 0;
        return nullptr;
    }
    if (!m_pkElements) {
        m_pkElements = static_cast<D3DVERTEXELEMENT9*>(NiAllocBytes(sizeof(D3DVERTEXELEMENT9) * uiCount));
        if (!m_pkElements)
            return nullptr;
        m_uiMaxElementCount = uiCount;
    }
    m_uiElementCount = 0;
    for (unsigned int s = 0; s < m_uiStreamCount; ++s) {
        ShaderRegisterStream& kStream = m_pkStreamEntries[s];
        if (!kStream.m_bValid)
            continue;
        // Offsets restart at 0 in each stream and grow by the size of each used entry. A FLOAT3
        // position followed by FLOAT2 texture coordinates gets offsets 0 and 12 and a stride of
        // 20; unused slots take no space.
        unsigned int uiOffset = 0;
        for (unsigned int e = 0; e < m_uiEntriesPerStream; ++e) {
            ShaderRegisterEntry& kEntry = kStream.m_pkEntries[e];
            if (!kEntry.InUse())
                continue;
            kEntry.m_uiOffset = uiOffset;
            D3DVERTEXELEMENT9& kElement = m_pkElements[m_uiElementCount++];
            kElement.Stream = static_cast<WORD>(s);
            kElement.Offset = static_cast<WORD>(uiOffset);
            kElement.Type = static_cast<BYTE>(kEntry.m_uiType);
            kElement.Method = static_cast<BYTE>(kEntry.m_uiMethod);
            kElement.Usage = static_cast<BYTE>(kEntry.m_uiUsage);
            kElement.UsageIndex = static_cast<BYTE>(kEntry.m_uiUsageIndex);
            uiOffset += NiD3DVertexConverters::GetTypeSize(kEntry.m_uiType);
        }
        kStream.m_uiStride = uiOffset;
    }
    // Direct3D 9 requires this terminator with stream 0xFF and an unused type;
    // CreateVertexDeclaration reads the array until it finds it.
    D3DVERTEXELEMENT9& kEnd = m_pkElements[m_uiElementCount++];
    kEnd.Stream = 0xFF;
    kEnd.Offset = 0;
    kEnd.Type = D3DDECLTYPE_UNUSED;
    kEnd.Method = 0;
    kEnd.Usage = 0;
    kEnd.UsageIndex = 0;

    IDirect3DVertexDeclaration9* pkDecl = nullptr;
    if (!m_pkDevice || FAILED(m_pkDevice->CreateVertexDeclaration(m_pkElements, &pkDecl)) || !pkDecl)
        return nullptr;
    // CreateVertexDeclaration hands over a reference, which this object holds until MarkModified,
    // a rebuild or the destructor releases it.
    m_pkD3DDecl = pkDecl;
    m_bModified = false;
    return m_pkD3DDecl;
}

// Writes one stream's vertices either into pvTarget, when the caller supplies memory, or into a
// vertex buffer that is locked here. With a partition, its own vertex count and vertex map are
// used instead of the whole geometry. Null is returned on failure; with pvTarget the given
// pkStream comes back unchanged.
NiDX9StreamBuffer* NiD3DShaderDeclaration::PackUntransformedVB(NiGeometryData* pkData, const NiSkinInstance* pkSkin,
                                                               NiSkinPartition::Partition* pkPartition,
                                                               unsigned int uiFlags, NiDX9StreamBuffer* pkStream,
                                                               unsigned int uiStream, void* pvTarget)
{
    if (!pkData || uiStream >= m_uiStreamCount)
        return nullptr;
    const unsigned int uiVertices = pkPartition ? pkPartition->m_usVertices : pkData->GetVertexCount();
    if (uiVertices == 0)
        return pkStream;
    if (pkPartition) {
        // Every mapped vertex must lie inside the geometry's arrays.
        if (!pkPartition->m_pusVertexMap)
            return nullptr;
        // This runs before anything is changed or locked, so a bad map leaves the buffer set and
        // the stream untouched.
        for (unsigned int v = 0; v < uiVertices; ++v) {
            if (pkPartition->m_pusVertexMap[v] >= pkData->GetVertexCount())
                return nullptr;
        }
    }
    // Must come before the stride and entry offsets are read, since this call is what brings them
    // up to date.
    IDirect3DVertexDeclaration9* pkDecl = GetD3DDeclaration();
    if (!pkDecl)
        return nullptr;
    const unsigned int uiStride = m_pkStreamEntries[uiStream].m_uiStride;
    NiDX9GeometryBufferSet* pkSet = pkPartition ? pkPartition->m_pkBuffData : pkData->GetRendererData();
    if (pkSet) {
        pkSet->SetDeclaration(pkDecl);
        if (uiStream < pkSet->GetStreamCount())
            pkSet->SetStride(uiStream, uiStride);
    }

    unsigned char* pucBase = static_cast<unsigned char*>(pvTarget);
    if (!pucBase) {
        if (!pkSet || !m_pkVBManager)
            return nullptr;
        const unsigned int uiBytes = uiStride * uiVertices;
        D3DVERTEXBUFFER_DESC kDesc{};
        // A buffer is reused if it exists, the geometry is not volatile, and it is large enough.
        // With a stride of 32 and 100 vertices, 3200 bytes are needed: a buffer of 4096 is kept,
        // one of 3000 is recreated.
        const bool bReuse = pkStream && pkStream->m_pkVB &&
                            pkData->GetConsistency() != NiGeometryData::VOLATILE &&
                            SUCCEEDED(pkStream->m_pkVB->GetDesc(&kDesc)) && kDesc.Format == D3DFMT_VERTEXDATA &&
                            kDesc.Size >= uiBytes;
        if (!bReuse) {
            if (!NiDX9VertexBufferManager::RecreateStream(pkSet, uiStream))
                return nullptr;
            pkStream = pkSet->GetStream(uiStream);
            // A recreated buffer holds none of the earlier vertex data, so the caller's partial
            // refresh flags are widened to write every component.
            uiFlags = 0xFF;
        }
        if (!pkStream || !pkStream->m_pkVB)
            return nullptr;
        // A lock size of 0 in the stream means the full vertex data, so the computed byte count is
        // used instead.
        const unsigned int uiLockSize = pkStream->m_uiLockSize ? pkStream->m_uiLockSize : uiBytes;
        pucBase = static_cast<unsigned char*>(m_pkVBManager->LockVertexBuffer(
            pkStream->m_pkVB, pkStream->m_uiLockOffset, uiLockSize, pkStream->m_uiLockFlags));
        if (!pucBase)
            return nullptr;
    }

    // The CPU deforms vertices only when there is a skin but no partition. With a partition the
    // undeformed data is packed, along with any blend weights and indices the table asks for.
    const bool bSoftwareSkin = pkSkin && !pkPartition;
    unsigned char* pucPositions = nullptr;
    unsigned char* pucNormals = nullptr;
    unsigned char* pucBinormals = nullptr;
    unsigned char* pucTangents = nullptr;
    const ShaderRegisterStream& kStream = m_pkStreamEntries[uiStream];
    for (unsigned int e = 0; e < m_uiEntriesPerStream; ++e) {
        const ShaderRegisterEntry& kEntry = kStream.m_pkEntries[e];
        if (!kEntry.InUse())
            continue;
        unsigned char* pucDest = pucBase + kEntry.m_uiOffset;
        switch (kEntry.m_uiInput) {
        case SHADERPARAM_NI_POSITION:
            if (!(uiFlags & NiDX9VertexBufferManager::REFRESH_POSITIONS))
                break;
            // For software skinning the destination is only remembered here; Deform below writes
            // positions and normals together. A pointer left null marks a component that is absent
            // from the stream or not being refreshed.
            if (bSoftwareSkin)
                pucPositions = pucDest;
            else
                PackEntry(uiVertices, pkData, pkPartition, kEntry, uiStride, pucDest);
            break;
        case SHADERPARAM_NI_NORMAL:
        case SHADERPARAM_NI_TANGENT:
        case SHADERPARAM_NI_BINORMAL:
            if (!(uiFlags & NiDX9VertexBufferManager::REFRESH_NORMALS))
                break;
            if (bSoftwareSkin) {
                if (kEntry.m_uiInput == SHADERPARAM_NI_NORMAL)
                    pucNormals = pucDest;
                else if (kEntry.m_uiInput == SHADERPARAM_NI_TANGENT)
                    pucTangents = pucDest;
                else
                    pucBinormals = pucDest;
            } else {
                PackEntry(uiVertices, pkData, pkPartition, kEntry, uiStride, pucDest);
            }
            break;
        case SHADERPARAM_NI_COLOR:
            if (uiFlags & NiDX9VertexBufferManager::REFRESH_COLORS)
                PackEntry(uiVertices, pkData, pkPartition, kEntry, uiStride, pucDest);
            break;
        default:
            if (kEntry.m_uiInput >= SHADERPARAM_NI_TEXCOORD0 && kEntry.m_uiInput <= SHADERPARAM_NI_TEXCOORD7) {
                if (uiFlags & NiDX9VertexBufferManager::REFRESH_TEXCOORDS)
                    PackEntry(uiVertices, pkData, pkPartition, kEntry, uiStride, pucDest);
            } else {
                // Blend weights and indices land here and are packed whatever the refresh flags
                // say.
                PackEntry(uiVertices, pkData, pkPartition, kEntry, uiStride, pucDest);
            }
            break;
        }
    }
    if (bSoftwareSkin && (pucPositions || pucNormals)) {
        // Binormals and tangents are deformed only when the data carries them.
        const bool bNBT = pkData->GetBinormals() != nullptr;
        pkSkin->Deform(pkData->GetVertices(), pkData->GetNormals(), uiVertices, pucPositions,
                       pkData->GetNormals() ? pucNormals : nullptr, bNBT ? pucBinormals : nullptr,
                       bNBT ? pucTangents : nullptr, uiStride);
    }
    // Caller-supplied memory was never locked here, so only the vertex buffer path has something
    // to unlock.
    if (!pvTarget && !m_pkVBManager->UnlockVertexBuffer(pkStream->m_pkVB))
        return nullptr;
    return pkStream;
}

// Describes one entry's source and destination in a conversion record and lets Convert do the
// copying. Returns 0 without writing when the type is out of range, the input is not handled, or
// required partition data is missing.
unsigned int NiD3DShaderDeclaration::PackEntry(unsigned int uiVertices, NiGeometryData* pkData,
                                               NiSkinPartition::Partition* pkPartition,
                                               const ShaderRegisterEntry& kEntry, unsigned int uiStride,
                                               unsigned char* pucDest)
{
    if (kEntry.m_uiType >= NiD3DVertexConverters::TYPE_UNUSED || !pkData)
        return 0;
    NiD3DConvertRecord kRecord;
    kRecord.m_uiType = kEntry.m_uiType;
    kRecord.m_usVertices = static_cast<uint16_t>(uiVertices);
    kRecord.m_uiOutputSize = NiD3DVertexConverters::GetTypeSize(kEntry.m_uiType);
    kRecord.m_uiDestStride = uiStride;
    kRecord.m_pvDest = pucDest;
    // True for arrays indexed by geometry vertex, which need the partition's vertex map. Weights
    // and bone indices come from the partition itself and are read in order, so those branches
    // clear it.
    bool bGathered = true;
    const unsigned int uiInput = kEntry.m_uiInput;
    if (uiInput == SHADERPARAM_NI_POSITION || uiInput == SHADERPARAM_NI_NORMAL) {
        kRecord.m_pvSource = uiInput == SHADERPARAM_NI_POSITION ? pkData->GetVertices() : pkData->GetNormals();
        // For float sources the input type equals the number of components, and the size is four
        // bytes for each: 3 goes with 12, 4 with 16 and 2 with 8.
        kRecord.m_uiInputType = 3;
        kRecord.m_uiSourceSize = kRecord.m_uiSourceStride = 12;
    } else if (uiInput == SHADERPARAM_NI_COLOR) {
        kRecord.m_pvSource = pkData->GetColors();
        kRecord.m_uiInputType = 4;
        kRecord.m_uiSourceSize = kRecord.m_uiSourceStride = 16;
    } else if (uiInput >= SHADERPARAM_NI_TEXCOORD0 && uiInput <= SHADERPARAM_NI_TEXCOORD7) {
        kRecord.m_pvSource = pkData->GetTextureSet(uiInput - SHADERPARAM_NI_TEXCOORD0);
        kRecord.m_uiInputType = 2;
        kRecord.m_uiSourceSize = kRecord.m_uiSourceStride = 8;
    } else if (uiInput == SHADERPARAM_NI_TANGENT || uiInput == SHADERPARAM_NI_BINORMAL) {
        // Null unless the normal array really carries binormals and tangents.
        kRecord.m_pvSource = uiInput == SHADERPARAM_NI_TANGENT ? pkData->GetTangents() : pkData->GetBinormals();
        kRecord.m_uiInputType = 3;
        kRecord.m_uiSourceSize = kRecord.m_uiSourceStride = 12;
    } else if (uiInput == SHADERPARAM_NI_BLENDWEIGHT) {
        if (!pkPartition)
            return 0;
        const unsigned int uiBones = pkPartition->m_usBonesPerVertex;
        if (uiBones < 1 || uiBones > 4)
            return 0;
        // Indexed by bones per vertex and capped at three weights. Two bones read 8 bytes and step
        // 8; four bones read 12 bytes but step 16, so the fourth weight is skipped and the next
        // vertex still starts in the right place.
        static constexpr unsigned int s_auiInput[5] = {0, 1, 2, 3, 3};
        kRecord.m_pvSource = pkPartition->m_pfWeights;
        kRecord.m_uiInputType = s_auiInput[uiBones];
        kRecord.m_uiSourceSize = 4 * s_auiInput[uiBones];
        kRecord.m_uiSourceStride = 4 * uiBones;
        bGathered = false;
    } else if (uiInput == SHADERPARAM_NI_BLENDINDICES) {
        if (!pkPartition || !pkPartition->m_pucBonePalette)
            return 0;
        const unsigned int uiBones = pkPartition->m_usBonesPerVertex;
        if (uiBones < 1 || uiBones > 4)
            return 0;
        kRecord.m_pvSource = pkPartition->m_pucBonePalette;
        // Each vertex has one byte per bone, so three bones give input type 27 with a source size
        // and stride of 3.
        kRecord.m_uiInputType = 24 + uiBones;
        kRecord.m_uiSourceSize = kRecord.m_uiSourceStride = uiBones;
        bGathered = false;
    } else {
        // Additional data streams are not carried by this engine's geometry data.
        return 0;
    }
    // With a map, source elements are picked by geometry vertex index: if map entry 0 is 7, the
    // first output vertex comes from source element 7. Applying it to partition data would read
    // the wrong elements.
    if (bGathered && pkPartition)
        kRecord.m_pusIndices = pkPartition->m_pusVertexMap;
    return NiD3DVertexConverters::Convert(kRecord);
}
