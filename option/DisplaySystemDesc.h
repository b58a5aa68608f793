#pragma once
// The display system as the settings dialog names it: the renderer's adapter catalog, read
// once per run from a Direct3D object of its own.

#include "engine/dx9/NiDX9AdapterCatalog.h"
#include "engine/dx9/NiDX9Renderer.h"

using DisplaySystemDesc = NiDX9AdapterCatalog;
using DisplayAdapterDesc = NiDX9AdapterInfo;
// Valid when its capabilities could be read (IsPresent).
using DisplayDeviceDesc = NiDX9DeviceTypeInfo;
using DisplayModeDesc = NiDX9ModeInfo;

// Null while "D3D9.DLL", its entry point or the Direct3D object cannot be had.
inline const DisplaySystemDesc* GetDisplaySystemDesc()
{
    return NiDX9Renderer::GetAdapterCatalog();
}
