#include "platform/d3d9/Module.h"

#include <d3d9.h>

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/World.h"
#include "platform/modules/ModuleRegistry.h"

namespace plat::d3d9 {

bool RegisterD3D9Module()
{
    return plat::RegisterModule("D3D9.DLL", {{"Direct3DCreate9", reinterpret_cast<FARPROC>(&Direct3DCreate9)}});
}

} // namespace plat::d3d9

// The linker keeps this source in every program that links the library because the library's
// link options ask for this symbol; its initialiser registers the module.
extern "C" {
extern const bool plat_d3d9_module_anchor;
const bool plat_d3d9_module_anchor = plat::d3d9::RegisterD3D9Module();
}

IDirect3D9* WINAPI Direct3DCreate9(UINT SDKVersion)
{
    using plat::d3d9::CallScope;
    using plat::d3d9::World;
    CallScope call(plat::testing::d3d9::Method::Direct3DCreate9, nullptr, {SDKVersion});
    if (call.Stopped())
        return nullptr;
    World& world = World::Instance();
    if (!world.Profile().createSucceeds || SDKVersion != world.Profile().sdkVersion) {
        call.Return(E_FAIL, "no Direct3D on this machine, or another SDK version");
        return nullptr;
    }
    plat::d3d9::Direct3D9* direct3D = world.Make<plat::d3d9::Direct3D9>();
    direct3D->SetCreatedBy(call.Sequence());
    direct3D->StartReferenced();
    call.Return(S_OK);
    return direct3D;
}
