#pragma once
// The renderer's data of a geometry data, a skin partition or a screen texture: its vertex
// streams (an FVF or a vertex declaration, strides, vertex buffers) and its index buffer. The
// stream buffers are made and let go by the set's owner (the buffer group that holds it).

#include "engine/system/NiMemory.h"

#include <d3d9.h>

class NiDX9GeometryBufferSet;

// A vertex buffer of a stream and how the packers lock it.
struct NiDX9StreamBuffer
{
    IDirect3DVertexBuffer9* m_pkVB = nullptr;
    unsigned int m_uiLockOffset = 0;
    DWORD m_uiLockFlags = 0;
    unsigned int m_uiLockSize = 0;
};

class NiDX9BufferSetOwner
{
public:
    virtual ~NiDX9BufferSetOwner() = default;
    // A new stream buffer for stream i of the set (sized from its stride and vertex count); null
    // when none can be made.
    virtual NiDX9StreamBuffer* CreateStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) = 0;
    virtual void ReleaseStreamBuffer(NiDX9GeometryBufferSet* pkSet, unsigned int uiStream) = 0;
};

class NiDX9GeometryBufferSet : public NiMemObject
{
public:
    explicit NiDX9GeometryBufferSet(NiDX9BufferSetOwner* pkOwner = nullptr) : m_pkOwner(pkOwner) {}
    ~NiDX9GeometryBufferSet();
    NiDX9GeometryBufferSet(const NiDX9GeometryBufferSet&) = delete;
    NiDX9GeometryBufferSet& operator=(const NiDX9GeometryBufferSet&) = delete;

    NiDX9BufferSetOwner* GetOwner() const { return m_pkOwner; }
    void SetOwner(NiDX9BufferSetOwner* pkOwner) { m_pkOwner = pkOwner; }

    // True when there are streams and each has a vertex buffer.
    bool IsComplete() const;
    unsigned int GetStreamCount() const { return m_uiStreamCount; }
    // Keeps the common prefix; the owner lets go of the streams dropped. False without memory.
    bool SetStreamCount(unsigned int uiCount);
    NiDX9StreamBuffer* GetStream(unsigned int uiIndex) const
    {
        return uiIndex < m_uiStreamCount ? m_ppkStreams[uiIndex] : nullptr;
    }
    void SetStream(unsigned int uiIndex, NiDX9StreamBuffer* pkStream);
    unsigned int GetStride(unsigned int uiIndex) const { return uiIndex < m_uiStreamCount ? m_puiStrides[uiIndex] : 0; }
    void SetStride(unsigned int uiIndex, unsigned int uiStride);

    // One of the two is in use: an FVF lets go of the declaration, a declaration clears the FVF.
    unsigned int GetFVF() const { return m_uiFVF; }
    void SetFVF(unsigned int uiFVF);
    IDirect3DVertexDeclaration9* GetDeclaration() const { return m_pkDeclaration; }
    void SetDeclaration(IDirect3DVertexDeclaration9* pkDeclaration);

    IDirect3DIndexBuffer9* GetIndexBuffer() const { return m_pkIB; }
    unsigned int GetIndexCount() const { return m_uiIndexCount; }
    // Takes a reference of its own on the buffer.
    void SetIndexBuffer(IDirect3DIndexBuffer9* pkIB, unsigned int uiCount);
    void ReleaseIndexBuffer();
    void ReleaseAll();

    unsigned int GetFrameStamp() const { return m_uiFrameStamp; }
    void SetFrameStamp(unsigned int uiStamp) { m_uiFrameStamp = uiStamp; }

private:
    NiDX9BufferSetOwner* m_pkOwner;
    unsigned int m_uiFVF = 0;
    IDirect3DVertexDeclaration9* m_pkDeclaration = nullptr;
    unsigned int m_uiStreamCount = 0;
    unsigned int* m_puiStrides = nullptr;
    NiDX9StreamBuffer** m_ppkStreams = nullptr;
    unsigned int m_uiIndexCount = 0;
    IDirect3DIndexBuffer9* m_pkIB = nullptr;
    unsigned int m_uiFrameStamp = 0;
};
