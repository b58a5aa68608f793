/*
 * Keeps the vertex streams, vertex format and index buffer of a draw, with parallel arrays of
 * stream pointers and strides. Dropping a stream buffer goes through the owner, whereas the
 * declaration and index buffer are COM references the set counts itself. SetStreamCount has to
 * come before SetStream and SetStride, which ignore an index past the count.
 */
#include "engine/dx9/NiDX9GeometryBufferSet.h"

#include <cstring>

NiDX9GeometryBufferSet::~NiDX9GeometryBufferSet()
{
    ReleaseAll();
}

bool NiDX9GeometryBufferSet::IsComplete() const
{
    // Without this check a set with no streams would pass the loop and count as complete.
    if (m_uiStreamCount == 0)
        return false;
    for (unsigned int i = 0; i < m_uiStreamCount; ++i) {
        if (!m_ppkStreams[i] || !m_ppkStreams[i]->m_pkVB)
            return false;
    }
    return true;
}

bool NiDX9GeometryBufferSet::SetStreamCount(unsigned int uiCount)
{
    if (uiCount == m_uiStreamCount)
        return true;
    // The owner is handed the set and an index, so dropped streams go while the old arrays are
    // still in place. Going from 3 streams to 2 releases index 2; growing skips this loop.
    for (unsigned int i = uiCount; i < m_uiStreamCount; ++i) {
        if (m_pkOwner && m_ppkStreams[i])
            m_pkOwner->ReleaseStreamBuffer(this, i);
    }
    NiDX9StreamBuffer** ppkStreams = nullptr;
    unsigned int* puiStrides = nullptr;
    if (uiCount > 0) {
        ppkStreams = static_cast<NiDX9StreamBuffer**>(NiAllocBytes(sizeof(NiDX9StreamBuffer*) * uiCount));
        puiStrides = static_cast<unsigned int*>(NiAllocBytes(sizeof(unsigned int) * uiCount));
        if (!ppkStreams || !puiStrides) {
            NiFreeBytes(ppkStreams);
            NiFreeBytes(puiStrides);
            return false;
        }
        const unsigned int uiKeep = uiCount < m_uiStreamCount ? uiCount : m_uiStreamCount;
        for (unsigned int i = 0; i < uiCount; ++i) {
            ppkStreams[i] = i < uiKeep ? m_ppkStreams[i] : nullptr;
            puiStrides[i] = i < uiKeep ? m_puiStrides[i] : 0;
        }
    }
    // Old arrays go only once both new ones exist, so a failed growth leaves the arrays and count
    // as they were.
    NiFreeBytes(m_ppkStreams);
    NiFreeBytes(m_puiStrides);
    m_ppkStreams = ppkStreams;
    m_puiStrides = puiStrides;
    m_uiStreamCount = uiCount;
    return true;
}

void NiDX9GeometryBufferSet::SetStream(unsigned int uiIndex, NiDX9StreamBuffer* pkStream)
{
    if (uiIndex < m_uiStreamCount)
        m_ppkStreams[uiIndex] = pkStream;
}

void NiDX9GeometryBufferSet::SetStride(unsigned int uiIndex, unsigned int uiStride)
{
    if (uiIndex < m_uiStreamCount)
        m_puiStrides[uiIndex] = uiStride;
}

void NiDX9GeometryBufferSet::SetFVF(unsigned int uiFVF)
{
    m_uiFVF = uiFVF;
    if (m_pkDeclaration) {
        m_pkDeclaration->Release();
        m_pkDeclaration = nullptr;
    }
}

void NiDX9GeometryBufferSet::SetDeclaration(IDirect3DVertexDeclaration9* pkDeclaration)
{
    // The new reference is taken before the old one is dropped, so passing the declaration already
    // held cannot destroy it in between.
    if (pkDeclaration)
        pkDeclaration->AddRef();
    if (m_pkDeclaration)
        m_pkDeclaration->Release();
    m_pkDeclaration = pkDeclaration;
    m_uiFVF = 0;
}

void NiDX9GeometryBufferSet::SetIndexBuffer(IDirect3DIndexBuffer9* pkIB, unsigned int uiCount)
{
    if (pkIB)
        pkIB->AddRef();
    if (m_pkIB)
        m_pkIB->Release();
    m_pkIB = pkIB;
    m_uiIndexCount = uiCount;
}

void NiDX9GeometryBufferSet::ReleaseIndexBuffer()
{
    m_uiIndexCount = 0;
    if (m_pkIB) {
        m_pkIB->Release();
        m_pkIB = nullptr;
    }
}

// The owner must be alive or null here, and so also when the destructor runs. A second call finds
// nothing to release. The FVF and the vertex and primitive counts are left as they are.
void NiDX9GeometryBufferSet::ReleaseAll()
{
    for (unsigned int i = 0; i < m_uiStreamCount; ++i) {
        if (m_pkOwner && m_ppkStreams[i])
            m_pkOwner->ReleaseStreamBuffer(this, i);
    }
    ReleaseIndexBuffer();
    NiFreeBytes(m_ppkStreams);
    NiFreeBytes(m_puiStrides);
    m_ppkStreams = nullptr;
    m_puiStrides = nullptr;
    m_uiStreamCount = 0;
    if (m_pkDeclaration) {
        m_pkDeclaration->Release();
        m_pkDeclaration = nullptr;
    }
}
