/*
 * Puts the IDirect3D9 interface on the shared ComObject base, so that a caller can query adapters,
 * formats and caps and then obtain a device through CreateDevice.
 */
#pragma once
// The Direct3D object: answers from the machine profile, and makes devices.

#include "platform/d3d9/ComObject.h"

namespace plat::d3d9 {

// Has no data members of its own: the answers are looked up in World on each call, so a changed
// profile shows in the next query. Being final, it can't be derived from, and the overrides below
// are the ones that run.
class Direct3D9 final : public ComObject<IDirect3D9>
{
public:
    Direct3D9();

    STDMETHODIMP_(UINT) GetAdapterCount() override;
    STDMETHODIMP GetAdapterIdentifier(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) override;
    STDMETHODIMP_(UINT) GetAdapterModeCount(UINT Adapter, D3DFORMAT Format) override;
    STDMETHODIMP EnumAdapterModes(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) override;
    STDMETHODIMP GetAdapterDisplayMode(UINT Adapter, D3DDISPLAYMODE* pMode) override;
    STDMETHODIMP CheckDeviceType(UINT Adapter, D3DDEVTYPE DevType, D3DFORMAT AdapterFormat, D3DFORMAT BackBufferFormat,
                                 BOOL bWindowed) override;
    STDMETHODIMP CheckDeviceFormat(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                   D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override;
    STDMETHODIMP CheckDeviceMultiSampleType(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat, BOOL Windowed,
                                            D3DMULTISAMPLE_TYPE MultiSampleType, DWORD* pQualityLevels) override;
    STDMETHODIMP CheckDepthStencilMatch(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                        D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) override;
    STDMETHODIMP GetDeviceCaps(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override;
    STDMETHODIMP CreateDevice(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                              D3DPRESENT_PARAMETERS* pPresentationParameters,
                              IDirect3DDevice9** ppReturnedDeviceInterface) override;

    // Compares against the one interface this class adds. A further interface would have to be
    // named here as well as implemented.
    bool Answers(REFIID iid) const override { return iid == IID_IDirect3D9; }

protected:
    // Reports devices made by this object that are still referenced; it does not release them.
    void OnUnreferenced() override;
};

} // namespace plat::d3d9
