#pragma once
// The machine profile's answers, shared by IDirect3D9's checks and the device's own
// validation of what it is asked to make.

#include "platform/testing/d3d9.h"

namespace plat::d3d9 {

using testing::d3d9::AdapterProfile;
using testing::d3d9::DeviceTypeProfile;

// Null when the adapter or device type does not exist (or the type is not present).
const AdapterProfile* FindAdapter(UINT adapter);
const DeviceTypeProfile* FindDeviceType(const AdapterProfile& adapter, D3DDEVTYPE type);

bool DeviceTypeSupported(const DeviceTypeProfile& type, D3DFORMAT display, D3DFORMAT backBuffer, bool windowed);
bool FormatSupported(const DeviceTypeProfile& type, D3DFORMAT adapterFormat, DWORD usage, D3DRESOURCETYPE resource,
                     D3DFORMAT format);
// Quality levels of a multisample type on a surface format; 0 when unsupported.
DWORD MultiSampleLevels(const DeviceTypeProfile& type, D3DFORMAT format, bool windowed, D3DMULTISAMPLE_TYPE sampling);
bool DepthStencilMatches(const DeviceTypeProfile& type, D3DFORMAT renderTarget, D3DFORMAT depthStencil);
// Whether the adapter lists a mode of this display format and size (rate 0: any rate).
bool ModeExists(const AdapterProfile& adapter, D3DFORMAT display, UINT width, UINT height, UINT rate);

// The client size of a window: what the tests set, else the window system's (GetClientRect),
// else the profile's default. Never 0 in either direction.
void ClientSize(HWND window, UINT& width, UINT& height);

} // namespace plat::d3d9
