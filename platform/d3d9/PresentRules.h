#pragma once
// The runtime's rules for presentation parameters (CreateDevice, Reset,
// CreateAdditionalSwapChain), with what it writes back into them.

#include "platform/testing/d3d9.h"

#include <string>

namespace plat::d3d9 {

struct PresentCheck
{
    const testing::d3d9::AdapterProfile& adapter;
    const testing::d3d9::DeviceTypeProfile& type;
    HWND focusWindow;
    bool additionalSwapChain;
};

// D3D_OK, or the failure and its reason. Written back: BackBufferCount 0 as 1 and a count
// above the machine's largest as that largest (the call then fails); width or height 0 of a
// windowed chain as the window's client size; D3DFMT_UNKNOWN of a windowed chain as the
// desktop format.
HRESULT CheckPresentParameters(const PresentCheck& check, D3DPRESENT_PARAMETERS& parameters, std::string& reason);

// The display format the chain is shown in: the desktop's when windowed.
D3DFORMAT PresentDisplayFormat(const testing::d3d9::AdapterProfile& adapter, const D3DPRESENT_PARAMETERS& parameters);

} // namespace plat::d3d9
