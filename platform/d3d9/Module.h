#pragma once
// The stand-in as the module "D3D9.DLL" of the platform's module registry.

namespace plat::d3d9 {

// Registers "D3D9.DLL" with its entry point "Direct3DCreate9"; true. Called once at start-up
// from the module's own static initialiser (which every program linking the library keeps,
// see CMakeLists.txt) and again by the steering's Reset, so tests find it in any case.
bool RegisterD3D9Module();

} // namespace plat::d3d9
