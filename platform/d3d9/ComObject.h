#pragma once
// IUnknown for the device's objects: Interface is the interface the code holds, Core the
// object's shared behaviour (ObjectCore or a class derived from it).

#include "platform/d3d9/ObjectCore.h"

namespace plat::d3d9 {

HRESULT ComQueryInterface(ObjectCore& object, REFIID iid, void** out);
ULONG ComAddRef(ObjectCore& object);
ULONG ComRelease(ObjectCore& object);

template <class Interface, class Core = ObjectCore> class ComObject : public Interface, public Core
{
public:
    using Core::Core;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return ComQueryInterface(*this, iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return ComAddRef(*this); }
    STDMETHODIMP_(ULONG) Release() override { return ComRelease(*this); }
    IUnknown* Unknown() override { return static_cast<Interface*>(this); }
};

} // namespace plat::d3d9
