#pragma once
// What every object of the device shares: its kind, the device that made it, and the
// reference counting rules of the runtime.
//
// - The count the code sees (AddRef/Release) is kept by the object's reference owner: a level
//   surface of a texture counts on its texture, so the surface keeps the texture alive.
// - While that count is above zero the object holds one reference on its parent (a resource
//   on its device, a device on its Direct3D object), so a device outlives what it made. A
//   device holds its Direct3D object until it is destroyed.
// - Bindings (a texture set on a stage, a buffer on a stream) are the device's own references:
//   they keep a released object alive until it is unbound, but are not part of the count.
// - Implicit objects (back buffers, the automatic depth surface) are owned by the device or
//   swap chain; they are destroyed once disowned and unreferenced.
//
// A destroyed object keeps its shell (the world holds it for a while), so that a call through
// a stale pointer is recorded as a violation instead of touching freed memory.

#include <d3d9.h>

#include "platform/testing/d3d9.h"

#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace plat::d3d9 {

class Device9;
using testing::d3d9::ObjectInfo;
using testing::d3d9::ObjectKind;

class ObjectCore
{
public:
    ObjectCore(ObjectKind kind, Device9* device);
    virtual ~ObjectCore();
    ObjectCore(const ObjectCore&) = delete;
    ObjectCore& operator=(const ObjectCore&) = delete;

    ObjectKind Kind() const { return m_kind; }
    Device9* Device() const { return m_device; }
    uint64_t Serial() const { return m_serial; }
    void SetSerial(uint64_t serial) { m_serial = serial; }
    uint64_t CreatedBy() const { return m_createdBy; }
    void SetCreatedBy(uint64_t sequence) { m_createdBy = sequence; }

    // The interface pointer the code holds (also the object's identity in the log).
    virtual IUnknown* Unknown() = 0;
    // Whether QueryInterface of this identifier gives Unknown().
    virtual bool Answers(REFIID iid) const = 0;
    // The object whose count this one shares (fixed when the object is made: every count, bind and release asks).
    ObjectCore* RefOwner() const { return m_refOwner; }
    virtual void Describe(ObjectInfo& info);

    // The object whose reference this one holds while referenced (null: none).
    void SetParent(ObjectCore* parent, bool heldUntilDestroyed);
    // The first reference of a made object; takes the parent's reference.
    void StartReferenced();
    ULONG AddRefExternal();
    ULONG ReleaseExternal();
    ULONG References();
    ULONG Children() const { return m_children; }

    // The device's own references (inline: every draw's settings bind and let go).
    void Bind() { ++m_refOwner->m_binds; }
    void Unbind()
    {
        ObjectCore* owner = m_refOwner;
        ULONG binds = owner->m_binds;
        if (binds > 0)
            owner->m_binds = --binds;
        // The count is read apart from the binds just stored (read together, the load waits for the store).
        if (binds == 0 && owner->m_external == 0)
            owner->CheckDestroy();
    }

    // Owned by a device or swap chain: not destroyed when unreferenced.
    void SetOwnedElsewhere(bool owned);

    bool Destroyed() const { return m_destroyed; }
    // Destroyed, or its count is zero: the code holds no reference to call it through.
    bool Released() const { return m_destroyed || m_refOwner->m_external == 0; }
    // Destroys now, whatever the counts (used for the levels of a destroyed container).
    void Destroy();

protected:
    // Counts on `owner` from now on (a level of a texture, made with it).
    void ShareCountOf(ObjectCore* owner) { m_refOwner = owner ? owner : this; }
    // Frees what the object keeps (bytes, bindings, implicit objects).
    virtual void OnDestroy() {}
    // The count reached zero (before the parent's reference is dropped).
    virtual void OnUnreferenced() {}
    void CheckDestroy()
    {
        if (!m_destroyed && m_external == 0 && m_binds == 0 && m_children == 0 && !m_ownedElsewhere &&
            m_refOwner == this)
            Destroy();
    }

private:
    void AddChild() { ++m_children; }
    void ReleaseChild();

    // What each call on the object reads (its state, its references, its device) first.
    ObjectKind m_kind;
    bool m_destroyed = false;
    bool m_ownedElsewhere = false;
    bool m_parentHeldUntilDestroyed = false;
    bool m_holdsParent = false;
    ULONG m_external = 0;
    ULONG m_binds = 0;
    Device9* m_device;
    ObjectCore* m_refOwner = this;
    ObjectCore* m_parent = nullptr;
    ULONG m_children = 0;
    uint64_t m_serial = 0;
    uint64_t m_createdBy = 0;
};

// The ObjectCore behind an interface pointer of this layer, or null.
ObjectCore* CoreOf(IUnknown* object);

// A core as the class T (final) it was made as, or null: an object of that class is told by its type_info,
// dynamic_cast answers the rest (another class, or a type_info another module duplicated).
template <class T> T* CoreCast(ObjectCore* core)
{
    static_assert(std::is_final_v<T>, "told by the exact type");
    if (core && &typeid(*core) == &typeid(T))
        return static_cast<T*>(core);
    return dynamic_cast<T*>(core);
}

} // namespace plat::d3d9
