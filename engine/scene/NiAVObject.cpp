/*
 * Gives a scene-tree object its transform, property list and collision link, and the passes that
 * keep them current. An update runs controllers, builds the world transform from the parent's,
 * then climbs to the root refreshing bounds. Property and effect states are gathered the other
 * way, from the root down to the object that asked. Several hooks do nothing here and leave the
 * work to derived classes. Loading takes three steps in order: LoadBinary reads values and link
 * ids, ResolveLinks turns the ids into pointers, and AfterLink converts old collision data.
 */
#include "engine/scene/NiAVObject.h"

#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiNode.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiAVObject, NiObjectNET)

namespace {

// Up to this version the collision data sat inside the object's record.
constexpr unsigned int AVOBJECT_INLINE_COLLISION_UNTIL = 0x05000012;
// Before this version the collision data carried the old combined mode.
constexpr unsigned int AVOBJECT_COMBINED_COLLISION_MODE_BEFORE = 0x0A000106;

} // namespace

NiAVObject::NiAVObject() : m_pkParent(nullptr), m_usFlags(0)
{
}

// A collision object that has since been given to another scene object is left alone; the back
// pointer is cleared when it still names this one.
NiAVObject::~NiAVObject()
{
    DetachAllProperties();
    // The collision object may outlive this one (someone else may hold it): it must not
    // point back here.
    if (m_spCollisionObject && m_spCollisionObject->GetSceneObject() == this)
        m_spCollisionObject->m_pkSceneObject = nullptr;
}

// Changes the one flag bit and keeps the rest. The cast is there because the bit operators work in
// int, wider than the 16-bit field.
void NiAVObject::SetAppCulled(bool bCulled)
{
    m_usFlags = static_cast<uint16_t>(bCulled ? (m_usFlags | APP_CULLED_MASK) : (m_usFlags & ~APP_CULLED_MASK));
}

void NiAVObject::SetSelectiveUpdate(bool bSelective)
{
    m_usFlags =
        static_cast<uint16_t>(bSelective ? (m_usFlags | SELECTIVE_UPDATE_MASK) : (m_usFlags & ~SELECTIVE_UPDATE_MASK));
}

// Properties

bool NiAVObject::AddProperty(NiProperty* pkProperty)
{
    // Held first: a property nobody holds yet must not go with a temporary handle.
    NiPropertyPtr spProperty = pkProperty;
    // Null and a property already in the list are both refused with false. Another property of the
    // same type is accepted.
    if (!spProperty || m_kPropertyList.FindPos(spProperty))
        return false;
    // The newest goes to the head, so it takes precedence over an older property of its type, both
    // in GetPropertyOfType and in PushLocalProperties.
    return m_kPropertyList.AddHead(spProperty) != nullptr;
}

NiProperty* NiAVObject::GetPropertyOfType(int iType) const
{
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        if (pkProperty->Type() == iType)
            return pkProperty;
    }
    return nullptr;
}

// Takes out the first match from the head, so a second property of that type stays and becomes the
// one that counts. The returned handle keeps the property alive until the caller drops it.
NiPropertyPtr NiAVObject::DetachProperty(int iType)
{
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        if (m_kPropertyList.Get(kPos)->Type() == iType)
            return m_kPropertyList.RemovePos(kPos);
    }
    return nullptr;
}

bool NiAVObject::DetachProperty(NiProperty* pkProperty)
{
    if (!pkProperty)
        return false;
    // Keeps the property alive through the removal. If the list had the last other reference, the
    // property goes when this handle does, and the caller's raw pointer is then dead.
    NiPropertyPtr spHold = pkProperty;
    return m_kPropertyList.Remove(spHold);
}

void NiAVObject::DetachAllProperties()
{
    m_kPropertyList.RemoveAll();
}

// Collision object

void NiAVObject::SetCollisionObject(NiCollisionObject* pkCollisionObject)
{
    // Also ends the recursion should SetSceneObject below call back here with the same object,
    // which is why the member is assigned before that call.
    if (m_spCollisionObject == pkCollisionObject)
        return;
    // Without this handle the assignment could destroy the old collision object before its back
    // pointer is checked and cleared. A null argument simply detaches the old one.
    NiCollisionObjectPtr spOld = m_spCollisionObject;
    m_spCollisionObject = pkCollisionObject;
    if (spOld && spOld->GetSceneObject() == this)
        spOld->m_pkSceneObject = nullptr;
    if (pkCollisionObject && pkCollisionObject->GetSceneObject() != this)
        pkCollisionObject->SetSceneObject(this);
}

// Update pass

void NiAVObject::Update(float fTime, bool bUpdateControllers)
{
    // The downward pass comes first: the parents' bounds are computed from what lies below them,
    // so climbing earlier would use stale bounds.
    UpdateDownwardPass(fTime, bUpdateControllers);
    if (m_pkParent)
        m_pkParent->UpdateUpwardPass();
}

// Without the selective flag nothing happens at all, neither controllers nor transforms nor the
// parents' bounds.
void NiAVObject::UpdateSelected(float fTime)
{
    if (!GetSelectiveUpdate())
        return;
    UpdateSelectedDownwardPass(fTime);
    if (m_pkParent)
        m_pkParent->UpdateUpwardPass();
}

// For a caller that has changed m_kLocal by hand: controllers do not run, so the time of 0 is
// never used.
void NiAVObject::UpdateTransforms()
{
    UpdateDownwardPass(0.0f, false);
    if (m_pkParent)
        m_pkParent->UpdateUpwardPass();
}

void NiAVObject::UpdateDownwardPass(float fTime, bool bUpdateControllers)
{
    // Controllers may change m_kLocal, so they run before the world transform is built, and the
    // bound follows since it depends on that transform.
    if (bUpdateControllers)
        UpdateObjectControllers(fTime);
    UpdateWorldData();
    UpdateWorldBound();
}

void NiAVObject::UpdateSelectedDownwardPass(float fTime)
{
    UpdateObjectControllers(fTime);
    UpdateWorldData();
    UpdateWorldBound();
}

// Touches bounds alone on the way to the root; ancestors' transforms and controllers are not run
// again.
void NiAVObject::UpdateUpwardPass()
{
    UpdateWorldBound();
    if (m_pkParent)
        m_pkParent->UpdateUpwardPass();
}

void NiAVObject::UpdateWorldData()
{
    UpdateWorldTransform();
}

void NiAVObject::UpdateWorldTransform()
{
    // Takes the parent's m_kWorld as it stands, so an update started in the middle of the tree
    // needs the ancestors to be current already. With no rotation and scale 1, a parent at (10, 0,
    // 0) and a local translation of (1, 0, 0) give (11, 0, 0). A root's local transform is its
    // world transform.
    m_kWorld = m_pkParent ? m_pkParent->m_kWorld * m_kLocal : m_kLocal;
    // Must follow the assignment above, so that the collision data is refreshed against the new
    // transform.
    if (m_spCollisionObject)
        m_spCollisionObject->UpdateWorldData();
}

void NiAVObject::UpdateWorldBound()
{
}

void NiAVObject::UpdateModelBound()
{
}

void NiAVObject::RunControllers(NiObjectNET* pkObject, float fTime)
{
    // A controller may take itself out of the chain while it runs: hold it and its next.
    NiTimeControllerPtr spController = pkObject->GetControllers();
    while (spController) {
        // Chosen before Update runs, so a next controller that gets unhooked during the call is
        // still run this time.
        NiTimeControllerPtr spNext = spController->GetNext();
        spController->Update(fTime);
        spController = spNext;
    }
}

void NiAVObject::StartControllersInTree(float fTime)
{
    NiObjectNET::StartControllersInTree(fTime);
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        if (pkProperty->GetControllers())
            pkProperty->StartControllersInTree(fTime);
    }
}

void NiAVObject::StopControllersInTree()
{
    NiObjectNET::StopControllersInTree();
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        if (pkProperty->GetControllers())
            pkProperty->StopControllersInTree();
    }
}

void NiAVObject::UpdateObjectControllers(float fTime)
{
    RunControllers(this, fTime);
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos))
        m_kPropertyList.Get(kPos)->Update(fTime);
}

bool NiAVObject::HasPropertyOrObjectControllers() const
{
    if (GetControllers())
        return true;
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        if (m_kPropertyList.Get(kPos)->GetControllers())
            return true;
    }
    return false;
}

bool NiAVObject::ControllersChangeTransform() const
{
    for (NiTimeController* pkController = GetControllers(); pkController; pkController = pkController->GetNext()) {
        if (pkController->ChangesTransform())
            return true;
    }
    return false;
}

// Selective update is needed when something above moves this object, or when it or one of its
// properties has a controller. Rigid looks at this object's own controllers alone: under an
// animated parent with none of its own, the result is selective true and rigid true.
void NiAVObject::SetSelectiveUpdateFlags(bool& bSelectiveUpdate, bool bTransforms, bool& bRigid)
{
    bool bOwnTransform = ControllersChangeTransform();
    bSelectiveUpdate = bTransforms || bOwnTransform || HasPropertyOrObjectControllers();
    bRigid = !bOwnTransform;
    SetSelectiveUpdate(bSelectiveUpdate);
}

void NiAVObject::RecomputeSelectiveUpdateFlags()
{
    bool bTransforms = false;
    // Stops at the first ancestor whose controllers change a transform, as one is enough to move
    // this object.
    for (NiAVObject* pkAncestor = m_pkParent; pkAncestor && !bTransforms; pkAncestor = pkAncestor->m_pkParent)
        bTransforms = pkAncestor->ControllersChangeTransform();
    bool bSelectiveUpdate = false;
    bool bRigid = true;
    SetSelectiveUpdateFlags(bSelectiveUpdate, bTransforms, bRigid);
    // The selective update from above must reach this subtree.
    if (bSelectiveUpdate) {
        // UpdateSelected gives up at an object without the flag, so the whole path to the root is
        // marked. Ancestors' flags are set here but not cleared when this object no longer needs
        // them.
        for (NiAVObject* pkAncestor = m_pkParent; pkAncestor; pkAncestor = pkAncestor->m_pkParent)
            pkAncestor->SetSelectiveUpdate(true);
    }
}

// Property and effect state

NiPropertyStatePtr NiAVObject::PushLocalProperties(NiPropertyState* pkParentState)
{
    // With nothing to add, the parent's state itself is handed on, shared and not copied; null
    // comes back as null.
    if (m_kPropertyList.IsEmpty())
        return pkParentState;
    NiPropertyStatePtr spState;
    // Works on a copy, because the parent's state may be in use by other objects that must not see
    // these properties.
    if (pkParentState)
        spState = new NiPropertyState(*pkParentState);
    else
        spState = new NiPropertyState;
    // From the tail: the first property of a type in the list is the one that counts.
    for (NiListPos kPos = m_kPropertyList.GetTailPos(); kPos; kPos = m_kPropertyList.GetPrevPos(kPos))
        spState->SetProperty(m_kPropertyList.Get(kPos));
    return spState;
}

// Recurses to the root first and pushes properties on the way back, so nearer objects override
// farther ones. For root, A, then this object, the order is root's properties, A's, then its own.
NiPropertyStatePtr NiAVObject::UpdatePropertiesUpward()
{
    NiPropertyStatePtr spParentState;
    if (m_pkParent)
        spParentState = m_pkParent->UpdatePropertiesUpward();
    else
        spParentState = new NiPropertyState;
    return PushLocalProperties(spParentState);
}

// Hands down the state of what lies above, without this object's own properties; the downward pass
// has to push those.
void NiAVObject::UpdateProperties()
{
    NiPropertyStatePtr spParentState;
    if (m_pkParent)
        spParentState = m_pkParent->UpdatePropertiesUpward();
    else
        spParentState = new NiPropertyState;
    UpdatePropertiesDownward(spParentState);
}

void NiAVObject::UpdatePropertiesDownward(NiPropertyState*)
{
}

NiDynamicEffectStatePtr NiAVObject::UpdateEffectsUpward()
{
    // Only nodes carry effects; other objects hand on what is above them.
    NiDynamicEffectStatePtr spState;
    if (m_pkParent)
        spState = m_pkParent->UpdateEffectsUpward();
    return spState;
}

// The state is null when no ancestor supplies one, so UpdateEffectsDownward must accept null.
void NiAVObject::UpdateEffects()
{
    NiDynamicEffectStatePtr spParentState;
    if (m_pkParent)
        spParentState = m_pkParent->UpdateEffectsUpward();
    UpdateEffectsDownward(spParentState);
}

void NiAVObject::UpdateEffectsDownward(NiDynamicEffectState*)
{
}

// Search and culling

NiAVObject* NiAVObject::GetObjectByName(const NiSharedString& kName)
{
    // An object without a name is not found, even when the name asked for is empty too.
    return kName.Exists() && m_kName == kName ? this : nullptr;
}

NiAVObject* NiAVObject::GetObjectByName(const char* pcName)
{
    if (!pcName)
        return nullptr;
    NiSharedString kName(pcName);
    return GetObjectByName(kName);
}

void NiAVObject::OnVisible(NiCullVisitor&)
{
}

// Stream

void NiAVObject::LoadBinary(NiObjectStream& kStream)
{
    NiObjectNET::LoadBinary(kStream);
    kStream.Read(m_usFlags);
    kStream.Read(m_kLocal.m_Translate);
    kStream.Read(m_kLocal.m_Rotate);
    kStream.Read(m_kLocal.m_fScale);
    // Just the ids of the properties are read here; the objects behind them may not be loaded yet,
    // so ResolveLinks fetches them later.
    kStream.ReadLinkIdList();
    // A file of exactly version 0x05000012 still has the inline record; from 0x05000013 on there
    // is a single link id.
    if (kStream.GetFileVersion() > AVOBJECT_INLINE_COLLISION_UNTIL) {
        kStream.ReadLinkId();
        return;
    }
    bool bHasCollision = false;
    kStream.Read(bHasCollision);
    if (!bHasCollision || kStream.HasFailed())
        return;
    uint32_t uiOldMode = 0;
    bool bHasVolume = false;
    kStream.Read(uiOldMode);
    kStream.Read(bHasVolume);
    // Looked up by name, so this code needs no direct tie to the class; no loader gives a null
    // handle, handled below.
    NiObjectStream::CreateFunction pfnCreate = NiObjectStream::GetLoader("NiCollisionData");
    NiObjectPtr spCreated = pfnCreate ? pfnCreate() : nullptr;
    NiCollisionObjectPtr spCollision = NiDynamicCast<NiCollisionObject>(spCreated.Get());
    if (!spCollision || kStream.HasFailed()) {
        // Without the collision library the rest of the record cannot be read.
        kStream.SetFailed();
        return;
    }
    NiCollisionObject* pkCollision = spCollision;
    pkCollision->LoadOldAVObjectCollision(this, uiOldMode, bHasVolume, kStream);
    SetCollisionObject(pkCollision);
}

void NiAVObject::ResolveLinks(NiObjectStream& kStream)
{
    NiObjectNET::ResolveLinks(kStream);
    // Links must be taken in the order LoadBinary read their ids: properties, then the collision
    // object.
    unsigned int uiProperties = kStream.ReadLinkCount();
    for (unsigned int i = 0; i < uiProperties && !kStream.HasFailed(); ++i) {
        // A link that yields no property is skipped, while a duplicate or a failed append fails
        // the stream. The duplicate test runs before the handle is moved from.
        NiPropertyPtr spProperty = kStream.ReadObjectLinkAs<NiProperty>();
        // Appended, so the list keeps the file's order.
        if (spProperty && (m_kPropertyList.FindPos(spProperty) || !m_kPropertyList.AddTail(std::move(spProperty))))
            kStream.SetFailed();
    }
    if (kStream.GetFileVersion() > AVOBJECT_INLINE_COLLISION_UNTIL)
        m_spCollisionObject = kStream.ReadObjectLinkAs<NiCollisionObject>();
}

// Runs after ResolveLinks because, in files that store a link, the collision object is not set
// until then.
void NiAVObject::AfterLink(NiObjectStream& kStream)
{
    NiObjectNET::AfterLink(kStream);
    // The version first: for current files the pass over every object reads no more of this one
    // than its class, and the collision link lies lines further on.
    if (kStream.GetFileVersion() < AVOBJECT_COMBINED_COLLISION_MODE_BEFORE && m_spCollisionObject)
        m_spCollisionObject->ConvertOldModes(kStream.GetFileVersion());
}

bool NiAVObject::RegisterForSave(NiObjectStream& kStream)
{
    // A false from the base stops here, before the properties and the collision object are
    // registered.
    if (!NiObjectNET::RegisterForSave(kStream))
        return false;
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos))
        m_kPropertyList.Get(kPos)->RegisterForSave(kStream);
    if (m_spCollisionObject)
        m_spCollisionObject->RegisterForSave(kStream);
    return true;
}

// The order of the writes must match LoadBinary, and the count with its ids is what ReadLinkIdList
// takes in. World transform and bound are not saved.
void NiAVObject::SaveBinary(NiObjectStream& kStream)
{
    NiObjectNET::SaveBinary(kStream);
    kStream.Write(m_usFlags);
    kStream.Write(m_kLocal.m_Translate);
    kStream.Write(m_kLocal.m_Rotate);
    kStream.Write(m_kLocal.m_fScale);
    kStream.Write(static_cast<uint32_t>(m_kPropertyList.GetSize()));
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos))
        kStream.WriteLinkId(m_kPropertyList.Get(kPos));
    // For older versions the false is the flag LoadBinary reads as no inline collision, so the
    // collision object is not written.
    if (kStream.GetFileVersion() > AVOBJECT_INLINE_COLLISION_UNTIL)
        kStream.WriteLinkId(m_spCollisionObject);
    else
        kStream.Write(false);
}

bool NiAVObject::IsEqual(const NiObject* pkOther) const
{
    if (!NiObjectNET::IsEqual(pkOther))
        return false;
    // The cast relies on the base comparison having turned away null and objects of another class.
    const NiAVObject* pkAV = static_cast<const NiAVObject*>(pkOther);
    if (pkAV->m_usFlags != m_usFlags || pkAV->m_kLocal != m_kLocal ||
        pkAV->m_kPropertyList.GetSize() != m_kPropertyList.GetSize())
        return false;
    // Properties are compared pair by pair, so the same ones in another order count as different.
    // The sizes already match, so testing kA covers kB as well.
    for (NiListPos kA = m_kPropertyList.GetHeadPos(), kB = pkAV->m_kPropertyList.GetHeadPos(); kA;
         kA = m_kPropertyList.GetNextPos(kA), kB = pkAV->m_kPropertyList.GetNextPos(kB)) {
        if (!m_kPropertyList.Get(kA)->IsEqual(pkAV->m_kPropertyList.Get(kB)))
            return false;
    }
    // The negations turn both handles into booleans: one object with collision and one without are
    // unequal. Past this point both are set or both are null.
    if (!m_spCollisionObject != !pkAV->m_spCollisionObject)
        return false;
    return !m_spCollisionObject || m_spCollisionObject->IsEqual(pkAV->m_spCollisionObject);
}

void NiAVObject::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObjectNET::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiAVObject"));
    kStrings.Append(NiMakeFieldStringU16("m_usFlags", m_usFlags));
    kStrings.Append(NiMakeFieldStringBool("AppCulled", GetAppCulled()));
    kStrings.Append(NiMakeFieldStringBool("SelUpdate", GetSelectiveUpdate()));
    kStrings.Append(NiMakeFieldStringPoint3("m_kLocalTranslate", m_kLocal.m_Translate));
    kStrings.Append(NiMakeFieldStringFloat("m_fLocalScale", m_kLocal.m_fScale));
    kStrings.Append(NiMakeFieldStringPoint3("m_kWorldTranslate", m_kWorld.m_Translate));
    kStrings.Append(NiMakeFieldStringFloat("m_fWorldScale", m_kWorld.m_fScale));
    kStrings.Append(NiMakeFieldStringPoint3("m_kWorldBound.m_kCenter", m_kWorldBound.m_kCenter));
    kStrings.Append(NiMakeFieldStringFloat("m_kWorldBound.m_fRadius", m_kWorldBound.m_fRadius));
    kStrings.Append(NiMakeFieldStringUInt("m_kPropertyList count", GetPropertyCount()));
    kStrings.Append(NiMakeFieldStringPointer("m_pkParent", m_pkParent));
    kStrings.Append(NiMakeFieldStringPointer("m_spCollisionObject", m_spCollisionObject.Get()));
}

// Copying

void NiAVObject::CopyMembers(NiAVObject* pkDest, NiCopyContext& kContext)
{
    NiObjectNET::CopyMembers(pkDest, kContext);
    pkDest->m_usFlags = m_usFlags;
    pkDest->m_kLocal = m_kLocal;
    pkDest->m_kWorld = m_kWorld;
    pkDest->m_kWorldBound = m_kWorldBound;
    // Walking from the tail and adding at the head keeps the order: for A, B, C the copy receives
    // C, then B, then A, and ends as A, B, C. The order matters because the first of a type wins.
    for (NiListPos kPos = m_kPropertyList.GetTailPos(); kPos; kPos = m_kPropertyList.GetPrevPos(kPos)) {
        NiProperty* pkCopy = static_cast<NiProperty*>(m_kPropertyList.Get(kPos)->GetOrCreateCopy(kContext));
        if (pkCopy && !pkDest->m_kPropertyList.AddHead(pkCopy))
            throw std::bad_alloc();
    }
    // The copy is tied to its scene object in FixupCopy, once every copy exists.
    if (m_spCollisionObject)
        pkDest->m_spCollisionObject = static_cast<NiCollisionObject*>(m_spCollisionObject->GetOrCreateCopy(kContext));
}

void NiAVObject::FixupCopy(NiCopyContext& kContext)
{
    NiObjectNET::FixupCopy(kContext);
    for (NiListPos kPos = m_kPropertyList.GetHeadPos(); kPos; kPos = m_kPropertyList.GetNextPos(kPos)) {
        NiProperty* pkProperty = m_kPropertyList.Get(kPos);
        // The mark keeps a property shared by several objects from being fixed up more than once;
        // the collision object gets the same test.
        if (kContext.MarkFixedUp(pkProperty))
            pkProperty->FixupCopy(kContext);
    }
    if (m_spCollisionObject && kContext.MarkFixedUp(m_spCollisionObject))
        m_spCollisionObject->FixupCopy(kContext);
}
