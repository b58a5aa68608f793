#include "platform/d3d9/ObjectCore.h"

#include "platform/d3d9/Device9.h"
#include "platform/d3d9/World.h"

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
    if (++owner->m_external == 1 && owner->m_parent && !owner->m_holdsParent) {
        owner->m_parent->AddChild();
        owner->m_holdsParent = true;
    }
    return owner->m_external;
}

ULONG ObjectCore::ReleaseExternal()
{
    ObjectCore* owner = RefOwner();
    if (owner->m_external == 0)
        return 0;
    ULONG left = --owner->m_external;
    if (left == 0) {
        owner->OnUnreferenced();
        ObjectCore* parent = nullptr;
        if (owner->m_holdsParent && !owner->m_parentHeldUntilDestroyed) {
            parent = owner->m_parent;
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

void ObjectCore::Bind()
{
    ++RefOwner()->m_binds;
}

void ObjectCore::Unbind()
{
    ObjectCore* owner = RefOwner();
    if (owner->m_binds > 0)
        --owner->m_binds;
    owner->CheckDestroy();
}

void ObjectCore::SetOwnedElsewhere(bool owned)
{
    m_ownedElsewhere = owned;
    if (!owned)
        CheckDestroy();
}

bool ObjectCore::Released()
{
    if (m_destroyed)
        return true;
    return RefOwner()->m_external == 0;
}

void ObjectCore::CheckDestroy()
{
    if (!m_destroyed && m_external == 0 && m_binds == 0 && m_children == 0 && !m_ownedElsewhere && RefOwner() == this)
        Destroy();
}

void ObjectCore::Destroy()
{
    if (m_destroyed)
        return;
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
    CheckDestroy();
}

ObjectCore* CoreOf(IUnknown* object)
{
    return object ? dynamic_cast<ObjectCore*>(object) : nullptr;
}

} // namespace plat::d3d9
