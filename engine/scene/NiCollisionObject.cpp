/*
 * Maintains the mutual link between a scene object and its collision data through creation,
 * loading, saving and copying. Whichever way the link is made, the scene object's current
 * collision object is checked first, so the two sides do not keep setting each other. Loading
 * takes three stages in order: LoadBinary reads the link id, ResolveLinks turns it into a pointer,
 * and AfterLink keeps it only when the scene object agrees.
 */
#include "engine/scene/NiCollisionObject.h"

#include "engine/scene/NiAVObject.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiCollisionObject, NiObject)

NiCollisionObject::NiCollisionObject(NiAVObject* pkSceneObject) : m_pkSceneObject(pkSceneObject)
{
    // Not through SetSceneObject: a subclass's part does not exist yet.
    if (pkSceneObject && pkSceneObject->GetCollisionObject() != this) {
        // The scene object takes a reference; the creator's handle takes its own.
        pkSceneObject->SetCollisionObject(this);
    }
}

NiCollisionObject::~NiCollisionObject() = default;

void NiCollisionObject::SetSceneObject(NiAVObject* pkSceneObject)
{
    // Stored before the call below, so the scene object already finds itself here if it asks. Null
    // only clears this side; the former scene object is not told.
    m_pkSceneObject = pkSceneObject;
    if (pkSceneObject && pkSceneObject->GetCollisionObject() != this)
        pkSceneObject->SetCollisionObject(this);
}

// The default reads nothing from the stream and changes nothing; a subclass that understands such
// data overrides it.
void NiCollisionObject::LoadOldAVObjectCollision(NiAVObject*, unsigned int, bool, NiObjectStream&)
{
}

void NiCollisionObject::ConvertOldModes(unsigned int, unsigned int)
{
}

void NiCollisionObject::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    kStream.ReadLinkId();
}

void NiCollisionObject::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    m_pkSceneObject = kStream.ReadObjectLinkAs<NiAVObject>();
}

void NiCollisionObject::AfterLink(NiObjectStream& kStream)
{
    NiObject::AfterLink(kStream);
    // Checked at this stage because during ResolveLinks the scene object may not have its own link
    // yet.
    if (m_pkSceneObject && m_pkSceneObject->GetCollisionObject() != this)
        m_pkSceneObject = nullptr;
}

bool NiCollisionObject::RegisterForSave(NiObjectStream& kStream)
{
    // The two objects refer to each other, so a false answer from the base must end the walk
    // before the link is followed again.
    if (!NiObject::RegisterForSave(kStream))
        return false;
    if (m_pkSceneObject)
        m_pkSceneObject->RegisterForSave(kStream);
    return true;
}

void NiCollisionObject::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.WriteLinkId(m_pkSceneObject);
}

bool NiCollisionObject::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    // Compares only whether each side has a scene object; comparing the objects themselves could
    // lead back here.
    return !static_cast<const NiCollisionObject*>(pkOther)->m_pkSceneObject == !m_pkSceneObject;
}

void NiCollisionObject::AppendMemberStrings(NiStringArray& kStrings) const
{
    kStrings.Append(NiMakeClassHeaderString("NiCollisionObject"));
    kStrings.Append(NiMakeFieldStringPointer("m_pkSceneObject", m_pkSceneObject));
}

void NiCollisionObject::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiCollisionObject"));
    AppendMemberStrings(kStrings);
}

void NiCollisionObject::CopyMembers(NiCollisionObject* pkDest, NiCopyContext& kContext)
{
    // The scene object is left to FixupCopy, as its copy may not exist yet.
    NiObject::CopyMembers(pkDest, kContext);
}

void NiCollisionObject::FixupCopy(NiCopyContext& kContext)
{
    NiObject::FixupCopy(kContext);
    NiObject* pkCopy = nullptr;
    NiObject* pkSceneCopy = nullptr;
    // Links the copies only if both objects were copied; a collision object copied alone is not
    // attached to the original's scene object.
    if (m_pkSceneObject && kContext.GetCopy(this, pkCopy) && pkCopy && kContext.GetCopy(m_pkSceneObject, pkSceneCopy) &&
        pkSceneCopy)
        static_cast<NiCollisionObject*>(pkCopy)->SetSceneObject(static_cast<NiAVObject*>(pkSceneCopy));
}
