/*
 * Gives a vertex or pixel shader its COM methods: handing back the device, copying out the
 * function tokens and answering for its interface id. GetDevice and GetFunction both open a
 * CallScope, check their pointers, ask Stopped, and leave through the scope. They only read the
 * state that the constructor set. ShaderFunctionLength stands apart and finds where a raw token
 * stream ends.
 */
#include "platform/d3d9/Shader9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Device9.h"

#include <cstring>

namespace plat::d3d9 {

using testing::d3d9::Method;

// The surroundings number is 0 without a translation. TranslateShader numbers from 1, so 0 equals
// none of its results.
template <class Interface, ObjectKind kKind>
Shader9<Interface, kKind>::Shader9(Device9* device, std::vector<DWORD> tokens,
                                   std::shared_ptr<const ShaderTranslation> translation)
    : ComObject<Interface>(kKind, device), m_translation(std::move(translation)),
      m_surroundings(m_translation ? m_translation->surroundings : 0), m_tokens(std::move(tokens))
{
}

template <class Interface, ObjectKind kKind> HRESULT Shader9<Interface, kKind>::GetDevice(IDirect3DDevice9** ppDevice)
{
    CallScope call(Method::GetDevice, this, {Word(ppDevice)});
    if (!ppDevice)
        return call.Refuse("null out-pointer");
    *ppDevice = nullptr;
    if (call.Stopped())
        return call.Result();
    *ppDevice = this->Device()->HandOut();
    return call.Return(D3D_OK);
}

template <class Interface, ObjectKind kKind>
HRESULT Shader9<Interface, kKind>::GetFunction(void* pData, UINT* pSizeOfData)
{
    CallScope call(Method::GetFunction, this, {Word(pData), Word(pSizeOfData)});
    if (!pSizeOfData)
        return call.Refuse("null size");
    if (call.Stopped())
        return call.Result();
    UINT size = static_cast<UINT>(m_tokens.size() * sizeof(DWORD));
    // A null pData asks for the size alone. Otherwise *pSizeOfData is the capacity in bytes on
    // entry and the bytes copied on return.
    if (pData) {
        if (*pSizeOfData < size)
            return call.Refuse("the buffer is too small");
        std::memcpy(pData, m_tokens.data(), size);
    }
    *pSizeOfData = size;
    return call.Return(D3D_OK);
}

template <class Interface, ObjectKind kKind> bool Shader9<Interface, kKind>::Answers(REFIID iid) const
{
    return kKind == ObjectKind::VertexShader ? iid == IID_IDirect3DVertexShader9 : iid == IID_IDirect3DPixelShader9;
}

template class Shader9<IDirect3DVertexShader9, ObjectKind::VertexShader>;
template class Shader9<IDirect3DPixelShader9, ObjectKind::PixelShader>;

size_t ShaderFunctionLength(const DWORD* function, size_t limit)
{
    if (!function || limit == 0)
        return 0;
    DWORD major = (function[0] >> 8) & 0xFF;
    size_t i = 1;
    while (i < limit) {
        DWORD token = function[i];
        if (token == 0x0000FFFF)
            return i + 1;
        if ((token & 0xFFFF) == 0xFFFE) { // comment: its length in DWORDs follows in bits 16-30
            i += 1 + ((token >> 16) & 0x7FFF);
            continue;
        }
        // From version 2 on the length is in the token: 0x02000001 moves on by 3.
        if (major >= 2)
            i += 1 + ((token >> 24) & 0x0F);
        else
            ++i;
    }
    return 0;
}

} // namespace plat::d3d9
