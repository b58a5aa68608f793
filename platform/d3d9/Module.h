#pragma once
// The stand-in as the module "D3D9.DLL" of the platform's module registry.

namespace plat::d3d9 {

// Registers "D3D9.DLL" with its entry point "Direct3DCreate9"; true. Called at start-up by
// the static initialiser beside it, which every program that links the library keeps (see
// CMakeLists.txt: the library's link options ask for that source's anchor symbol).
bool RegisterD3D9Module();

} // namespace plat::d3d9
