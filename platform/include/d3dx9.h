#pragma once
// D3DX 9, the Direct3D utility library, as the code uses it. On this machine it is the layer's
// own (platform/d3dx9/): real math, ray probes and image loading over the Direct3D 9 software
// device, and shader compilation and assembly whose outcomes tests script
// (platform/testing/d3dx9.h).

#include <d3d9.h>

#include <d3dx9core.h>
#include <d3dx9math.h>
#include <d3dx9mesh.h>
#include <d3dx9tex.h>
#include <d3dx9shader.h>
