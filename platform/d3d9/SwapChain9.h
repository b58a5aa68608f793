#pragma once
// A swap chain: the device's implicit one (made and remade by CreateDevice and Reset) or an
// additional one. Present moves back buffer 0 to the front, as the swap effect says: DISCARD
// leaves the back buffer filled with the fill byte, FLIP rotates the buffers, COPY keeps it.

#include "platform/d3d9/ComObject.h"
#include "platform/d3d9/ImageStorage.h"

#include <vector>

namespace plat::d3d9 {

class CallScope;
class Surface9;

class SwapChain9 final : public ComObject<IDirect3DSwapChain9>
{
public:
    SwapChain9(Device9* device, const D3DPRESENT_PARAMETERS& parameters);

    // Makes the back buffers; false when their memory cannot be kept.
    bool Build();

    STDMETHODIMP Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                         const RGNDATA* pDirtyRegion, DWORD dwFlags) override;
    STDMETHODIMP GetBackBuffer(UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer) override;
    STDMETHODIMP GetDevice(IDirect3DDevice9** ppDevice) override;
    STDMETHODIMP GetPresentParameters(D3DPRESENT_PARAMETERS* pPresentationParameters) override;

    bool Answers(REFIID iid) const override { return iid == IID_IDirect3DSwapChain9; }
    void Describe(ObjectInfo& info) override;

    HRESULT PresentWithin(CallScope& call, const RECT* source, const RECT* destination);
    HRESULT GetBackBufferWithin(CallScope& call, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface);

    const D3DPRESENT_PARAMETERS& Parameters() const { return m_parameters; }
    Surface9* BackBuffer(UINT index) const { return index < m_backBuffers.size() ? m_backBuffers[index] : nullptr; }
    const std::vector<Surface9*>& BackBuffers() const { return m_backBuffers; }
    const ImageStorage& Front() const { return m_front; }

protected:
    void OnDestroy() override;

private:
    D3DPRESENT_PARAMETERS m_parameters;
    std::vector<Surface9*> m_backBuffers;
    ImageStorage m_front;
};

} // namespace plat::d3d9
