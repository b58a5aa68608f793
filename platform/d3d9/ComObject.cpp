/*
 * Carries out IUnknown for the objects ComObject wraps, each call logged through a CallScope. The
 * count a caller sees is the object's own plus the children of its RefOwner.
 */
#include "platform/d3d9/ComObject.h"

#include "platform/d3d9/CallScope.h"

namespace plat::d3d9 {

using testing::d3d9::Method;

HRESULT ComQueryInterface(ObjectCore& object, REFIID iid, void** out)
{
    CallScope call(Method::QueryInterface, &object, {iid.Data1, Word(out)});
    if (!out)
        return call.Refuse("null out-pointer");
    *out = nullptr;
    if (call.Stopped())
        return call.Result();
    // IUnknown is answered here for each kind of object, so Answers() need not list it.
    if (iid != IID_IUnknown && !object.Answers(iid))
        return call.Return(E_NOINTERFACE);
    object.AddRefExternal();
    *out = object.Unknown();
    return call.Return(S_OK);
}

ULONG ComAddRef(ObjectCore& object)
{
    CallScope call(Method::AddRef, &object, {});
    if (call.Stopped())
        return 0;
    ULONG count = object.AddRefExternal();
    return call.ReturnValue<ULONG>(count + object.RefOwner()->Children());
}

ULONG ComRelease(ObjectCore& object)
{
    CallScope call(Method::Release, &object, {});
    if (call.Stopped())
        return 0;
    // The owner is fetched before the release, which may destroy it; a destroyed owner adds no
    // children.
    ObjectCore* owner = object.RefOwner();
    ULONG count = object.ReleaseExternal();
    return call.ReturnValue<ULONG>(count + (owner->Destroyed() ? 0 : owner->Children()));
}

} // namespace plat::d3d9
