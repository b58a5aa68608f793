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

    // What a draw of the set needs: the format key and primitive type its group gives it, the
    // base vertex of stream 0 in its buffer, the counts, and the strips (the lengths and the
    // indices stay the data's or the partition's arrays).
    unsigned int GetFormatKey() const { return m_uiFormatKey; }
    void SetFormatKey(unsigned int uiKey) { m_uiFormatKey = uiKey; }
    D3DPRIMITIVETYPE GetPrimitiveType() const { return m_ePrimitiveType; }
    void SetPrimitiveType(D3DPRIMITIVETYPE eType) { m_ePrimitiveType = eType; }
    unsigned int GetBaseVertexIndex() const { return m_uiBaseVertexIndex; }
    void SetBaseVertexIndex(unsigned int uiIndex) { m_uiBaseVertexIndex = uiIndex; }
    unsigned int GetVertexCount() const { return m_uiVertexCount; }
    unsigned int GetActiveVertexCount() const { return m_uiActiveVertexCount; }
    void SetVertexCount(unsigned int uiCount, unsigned int uiActive)
    {
        m_uiVertexCount = uiCount;
        m_uiActiveVertexCount = uiActive;
    }
    unsigned int GetPrimitiveCount() const { return m_uiPrimitiveCount; }
    void SetPrimitiveCount(unsigned int uiCount) { m_uiPrimitiveCount = uiCount; }
    unsigned int GetStripCount() const { return m_uiStripCount; }
    const unsigned short* GetStripLengths() const { return m_pusStripLengths; }
    void SetStrips(unsigned int uiCount, const unsigned short* pusLengths)
    {
        m_uiStripCount = uiCount;
        m_pusStripLengths = pusLengths;
    }
    const unsigned short* GetIndexArray() const { return m_pusIndices; }
    void SetIndexArray(const unsigned short* pusIndices) { m_pusIndices = pusIndices; }
    unsigned int GetIndexStart() const { return m_uiIndexStart; }
    void SetIndexStart(unsigned int uiStart) { m_uiIndexStart = uiStart; }
    // The shader declaration the streams were last packed for (null: the fixed-function layout); another one lays
    // them out anew.
    const void* GetPackedLayout() const { return m_pvPackedLayout; }
    void SetPackedLayout(const void* pvLayout) { m_pvPackedLayout = pvLayout; }
    // Vertices processed in software (the declaration's usage); the groups add the usage bit.
    bool GetSoftwareVP() const { return m_bSoftwareVP; }
    void SetSoftwareVP(bool bSoftware) { m_bSoftwareVP = bSoftware; }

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
    unsigned int m_uiFormatKey = 0;
    const void* m_pvPackedLayout = nullptr;
    D3DPRIMITIVETYPE m_ePrimitiveType = D3DPT_TRIANGLELIST;
    unsigned int m_uiBaseVertexIndex = 0;
    unsigned int m_uiVertexCount = 0;
    unsigned int m_uiActiveVertexCount = 0;
    unsigned int m_uiPrimitiveCount = 0;
    unsigned int m_uiStripCount = 0;
    const unsigned short* m_pusStripLengths = nullptr;
    const unsigned short* m_pusIndices = nullptr;
    unsigned int m_uiIndexStart = 0;
    bool m_bSoftwareVP = false;
};
