/*
 * Keeps a block of bytes behind the reference-counted ID3DXBuffer interface. Each Make form ends
 * in the one constructor, which takes over a vector, and the Release that brings the count to zero
 * deletes the object.
 */
#include "platform/d3dx9/Buffer.h"

#include "platform/d3dx9/LiveObjects.h"

#include <new>
#include <utility>

namespace plat::d3dx9 {

Buffer::Buffer(std::vector<BYTE> bytes) : m_bytes(std::move(bytes))
{
    ObjectMade();
}

Buffer::~Buffer()
{
    ObjectGone();
}

ID3DXBuffer* Buffer::Make(std::vector<BYTE> bytes)
{
    // A failed allocation of the object gives null, which D3DXCreateBuffer turns into
    // E_OUTOFMEMORY.
    return new (std::nothrow) Buffer(std::move(bytes));
}

ID3DXBuffer* Buffer::Make(const void* data, size_t size)
{
    const BYTE* bytes = static_cast<const BYTE*>(data);
    return Make(std::vector<BYTE>(bytes, bytes + size));
}

ID3DXBuffer* Buffer::MakeText(const std::string& text)
{
    // The closing zero is part of the buffer, so "abc" has a size of 4.
    return Make(text.c_str(), text.size() + 1);
}

HRESULT Buffer::QueryInterface(REFIID riid, void** ppvObj)
{
    if (!ppvObj)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ID3DXBuffer) {
        AddRef();
        *ppvObj = static_cast<ID3DXBuffer*>(this);
        return S_OK;
    }
    *ppvObj = nullptr;
    return E_NOINTERFACE;
}

ULONG Buffer::AddRef()
{
    return ++m_references;
}

ULONG Buffer::Release()
{
    ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

LPVOID Buffer::GetBufferPointer()
{
    // An empty vector may have a null data pointer, so a member's address stands in and callers
    // get a non-null pointer.
    return m_bytes.empty() ? &m_empty : m_bytes.data();
}

DWORD Buffer::GetBufferSize()
{
    return static_cast<DWORD>(m_bytes.size());
}

} // namespace plat::d3dx9

HRESULT WINAPI D3DXCreateBuffer(DWORD NumBytes, LPD3DXBUFFER* ppBuffer)
{
    if (!ppBuffer)
        return D3DERR_INVALIDCALL;
    *ppBuffer = plat::d3dx9::Buffer::Make(std::vector<BYTE>(NumBytes, 0));
    return *ppBuffer ? D3D_OK : E_OUTOFMEMORY;
}
