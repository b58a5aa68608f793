/*
 * Carries out the counting rules that decide when an object dies, and finds the core behind an
 * interface pointer. AddRefExternal and ReleaseExternal work on the reference owner and take or
 * drop its hold on the parent as the count leaves or reaches zero. Every path to an object's end
 * runs through Destroy, which retires the shell to the World and then lets go of the parent, so
 * that one release can climb from a resource to its device and on to the Direct3D object.
 */
#include "platform/d3d9/ObjectCore.h"

#include "platform/d3d9/CubeTexture9.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/IndexBuffer9.h"
#include "platform/d3d9/Query9.h"
#include "platform/d3d9/Shader9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/SwapChain9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/VertexBuffer9.h"
#include "platform/d3d9/VertexDeclaration9.h"
#include "platform/d3d9/Volume9.h"
#include "platform/d3d9/VolumeTexture9.h"
#include "platform/d3d9/World.h"

#include <typeinfo>

namespace plat::d3d9 {

ObjectCore::ObjectCore(ObjectKind kind, Device9* device) : m_kind(kind), m_device(device)
{
}

ObjectCore::~ObjectCore() = default;

void ObjectCore::Describe(ObjectInfo& info)
{
    info.object = Unknown();
    info.device = m_device ? static_cast<ObjectCore*>(m_device)->Unknown() : nullptr;
    info.kind = m_kind;
    // A level surface that shares its texture's count reports that count, not one of its own.
    info.references = RefOwner()->m_external;
    info.createdBy = m_createdBy;
}

void ObjectCore::SetParent(ObjectCore* parent, bool heldUntilDestroyed)
{
    m_parent = parent;
    m_parentHeldUntilDestroyed = heldUntilDestroyed;
}

void ObjectCore::StartReferenced()
{
    m_external = 1;
    if (m_parent && !m_holdsParent) {
        m_parent->AddChild();
        m_holdsParent = true;
    }
}

ULONG ObjectCore::AddRefExternal()
{
    ObjectCore* owner = RefOwner();
    // A count can rise from zero again, for instance on an object a binding kept alive, and the
    // parent is then held anew. The flag prevents a second hold when the first was kept until
    // destruction.
    if (++owner->m_external == 1 && owner->m_parent && !owner->m_holdsParent) {
        owner->m_parent->AddChild();
        owner->m_holdsParent = true;
    }
    return owner->m_external;
}

ULONG ObjectCore::ReleaseExternal()
{
    ObjectCore* owner = RefOwner();
    // A release too many is answered with 0 instead of wrapping the unsigned count.
    if (owner->m_external == 0)
        return 0;
    ULONG left = --owner->m_external;
    if (left == 0) {
        owner->OnUnreferenced();
        ObjectCore* parent = nullptr;
        if (owner->m_holdsParent && !owner->m_parentHeldUntilDestroyed) {
            parent = owner->m_parent;
            // Cleared before CheckDestroy, because Destroy would otherwise drop the same hold
            // again. A parent held until destruction keeps its flag here and is let go in Destroy.
            owner->m_holdsParent = false;
        }
        owner->CheckDestroy();
        if (parent)
            parent->ReleaseChild(); // last: it may destroy the parent
    }
    return left;
}

ULONG ObjectCore::References()
{
    return m_destroyed ? 0 : RefOwner()->m_external;
}

void ObjectCore::SetOwnedElsewhere(bool owned)
{
    // Disowning may destroy the object at once, if no count, binding or child keeps it.
    m_ownedElsewhere = owned;
    if (!owned)
        CheckDestroy();
}

void ObjectCore::Destroy()
{
    if (m_destroyed)
        return;
    // Set before OnDestroy, so that releases made during the clean-up cannot start a second
    // destruction.
    m_destroyed = true;
    OnDestroy();
    ObjectCore* parent = nullptr;
    if (m_holdsParent) {
        parent = m_parent;
        m_holdsParent = false;
    }
    World::Instance().Retire(this);
    if (parent)
        parent->ReleaseChild();
}

void ObjectCore::ReleaseChild()
{
    if (m_children > 0)
        --m_children;
    // The last child's end can be what destroys a parent whose own count reached zero earlier.
    CheckDestroy();
}

namespace {

// The core of an object made as T (final), told by its exact type.
template <class T> bool ExactCore(IUnknown* object, const std::type_info* type, ObjectCore*& core)
{
    // Compares the addresses of the type_info objects, which is cheap but misses a duplicate of
    // the same type; the dynamic_cast in CoreOf catches that.
    if (type != &typeid(T))
        return false;
    // The cast goes through T because IUnknown and ObjectCore are separate bases of it and may lie
    // at different addresses.
    core = static_cast<T*>(object);
    return true;
}

} // namespace

ObjectCore* CoreOf(IUnknown* object)
{
    if (!object)
        return nullptr;
    // Every binding, draw and lookup of the device comes here. The classes its objects are made as are told by
    // their type_info, the most used first, without the search of the class graph a cross cast from IUnknown is;
    // dynamic_cast answers the rest (another module's objects, or a type_info that another module duplicated).
    const std::type_info* type = &typeid(*object);
    ObjectCore* core = nullptr;
    if (ExactCore<VertexBuffer9>(object, type, core) || ExactCore<IndexBuffer9>(object, type, core) ||
        ExactCore<Texture9>(object, type, core) || ExactCore<Surface9>(object, type, core) ||
        ExactCore<VertexDeclaration9>(object, type, core) || ExactCore<CubeTexture9>(object, type, core) ||
        ExactCore<VolumeTexture9>(object, type, core) || ExactCore<Volume9>(object, type, core) ||
        ExactCore<VertexShader9>(object, type, core) || ExactCore<PixelShader9>(object, type, core) ||
        ExactCore<Query9>(object, type, core) || ExactCore<SwapChain9>(object, type, core) ||
        ExactCore<Device9>(object, type, core) || ExactCore<Direct3D9>(object, type, core))
        return core;
    return dynamic_cast<ObjectCore*>(object);
}

} // namespace plat::d3d9
