#pragma once
// A vertex declaration: its elements (end marker included) and what draws need of them.

#include "platform/d3d9/ComObject.h"

#include <array>
#include <vector>

namespace plat::d3d9 {

class VertexDeclaration9 final : public ComObject<IDirect3DVertexDeclaration9>
{
public:
    VertexDeclaration9(Device9* device, std::vector<D3DVERTEXELEMENT9> elements);

    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override;
    STDMETHODIMP GetDeclaration(D3DVERTEXELEMENT9* pElement, UINT* pNumElements) override;

    bool Answers(REFIID iid) const override { return iid == IID_IDirect3DVertexDeclaration9; }

    const std::vector<D3DVERTEXELEMENT9>& Elements() const { return m_elements; }
    // Bytes of a vertex that the elements of a stream read (0: the stream is not used).
    UINT StreamBytes(UINT stream) const { return stream < m_streamBytes.size() ? m_streamBytes[stream] : 0; }
    // One past the last stream the elements read (0: none).
    UINT StreamsRead() const { return m_streamsRead; }

private:
    std::vector<D3DVERTEXELEMENT9> m_elements;
    std::array<UINT, 16> m_streamBytes{};
    UINT m_streamsRead = 0;
};

} // namespace plat::d3d9
