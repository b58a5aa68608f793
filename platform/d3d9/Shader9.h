#pragma once
// A vertex or pixel shader: the function tokens it was made from (version token first, end
// token 0x0000FFFF last) and their translation into GLSL, which the rasteriser draws with.

#include "platform/d3d9/ComObject.h"
#include "platform/d3d9/ShaderTranslator.h"

#include <memory>
#include <vector>

namespace plat::d3d9 {

// Each starts a cache line: a draw reads its first two (the object's state and references, then its program).
template <class Interface, ObjectKind kKind> class alignas(64) Shader9 final : public ComObject<Interface>
{
public:
    Shader9(Device9* device, std::vector<DWORD> tokens, std::shared_ptr<const ShaderTranslation> translation);

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override;
    STDMETHODIMP GetFunction(void* pData, UINT* pSizeOfData) override;

    bool Answers(REFIID iid) const override;

    const std::vector<DWORD>& Tokens() const { return m_tokens; }
    DWORD Version() const { return m_tokens.empty() ? 0 : m_tokens.front(); }
    const std::shared_ptr<const ShaderTranslation>& Translation() const { return m_translation; }
    // The translation's number for what a draw reads around it, kept beside it (a draw compares it each time).
    uint32_t Surroundings() const { return m_surroundings; }

    // The program the device's rasteriser last drew this shader with, and the other half it was linked with: the
    // rasteriser's to fill and to read (under the device's lock), so that a draw finds its program without a
    // lookup. `holder` names the rasteriser (0: none yet).
    struct LinkedCache
    {
        uint32_t holder = 0;
        const ShaderTranslation* partner = nullptr;
        void* program = nullptr;
    };
    LinkedCache& Linked() const { return m_linked; }

private:
    // What each draw reads first, the tokens last.
    mutable LinkedCache m_linked;
    std::shared_ptr<const ShaderTranslation> m_translation;
    uint32_t m_surroundings;
    std::vector<DWORD> m_tokens;
};

using VertexShader9 = Shader9<IDirect3DVertexShader9, ObjectKind::VertexShader>;
using PixelShader9 = Shader9<IDirect3DPixelShader9, ObjectKind::PixelShader>;

extern template class Shader9<IDirect3DVertexShader9, ObjectKind::VertexShader>;
extern template class Shader9<IDirect3DPixelShader9, ObjectKind::PixelShader>;

// The number of tokens of a shader function up to and including its end token, or 0 when no
// end token comes within `limit` tokens. Comments are skipped whole; from version 2 on, the
// instruction lengths are used, so no parameter is taken for an end token.
size_t ShaderFunctionLength(const DWORD* function, size_t limit);

} // namespace plat::d3d9
