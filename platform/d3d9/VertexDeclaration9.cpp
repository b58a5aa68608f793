/*
 * Works out, when a declaration is made, how far into each stream its elements reach, and hands
 * the element list back on request. Both COM methods check the out-pointer first, then whether the
 * call was stopped.
 */
#include "platform/d3d9/VertexDeclaration9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Formats.h"

namespace plat::d3d9 {

using testing::d3d9::Method;

VertexDeclaration9::VertexDeclaration9(Device9* device, std::vector<D3DVERTEXELEMENT9> elements)
    : ComObject(ObjectKind::VertexDeclaration, device), m_elements(std::move(elements))
{
    for (const D3DVERTEXELEMENT9& element : m_elements) {
        // The end marker names stream 0xFF, so this bound skips it too.
        if (element.Stream >= m_streamBytes.size())
            continue;
        // A FLOAT3 at offset 12 ends at byte 24. The largest end is kept, so the elements may come
        // in any order.
        UINT end = element.Offset + DeclTypeSize(element.Type);
        if (end > m_streamBytes[element.Stream])
            m_streamBytes[element.Stream] = end;
        if (end > 0 && element.Stream >= m_streamsRead)
            m_streamsRead = element.Stream + 1u;
    }
}

HRESULT VertexDeclaration9::GetDevice(IDirect3DDevice9** ppDevice)
{
    CallScope call(Method::GetDevice, this, {Word(ppDevice)});
    if (!ppDevice)
        return call.Refuse("null out-pointer");
    *ppDevice = nullptr;
    if (call.Stopped())
        return call.Result();
    *ppDevice = Device()->HandOut();
    return call.Return(D3D_OK);
}

HRESULT VertexDeclaration9::GetDeclaration(D3DVERTEXELEMENT9* pElement, UINT* pNumElements)
{
    CallScope call(Method::GetDeclaration, this, {Word(pElement), Word(pNumElements)});
    if (!pNumElements)
        return call.Refuse("null element count");
    if (call.Stopped())
        return call.Result();
    UINT count = static_cast<UINT>(m_elements.size());
    // A null array asks for the count alone, so a caller can size its array first.
    if (pElement) {
        if (*pNumElements < count)
            return call.Refuse("the element array is too small");
        for (UINT i = 0; i < count; ++i)
            pElement[i] = m_elements[i];
    }
    *pNumElements = count;
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
