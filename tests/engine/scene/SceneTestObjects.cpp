/*
 * Implements the recording scene objects. A leaf derives its world bound and stores the property
 * and effect states passed down to it, the culler lists what it visits, and the collision object
 * notes the calls it receives. The tests read the public fields afterwards. Copying and streaming
 * carry the leaf's model bound along with the base class's data.
 */
#include "SceneTestObjects.h"

#include "engine/system/NiObjectStream.h"

namespace talveri::test {

NI_DEFINE_CLASS(SceneTestLeaf, NiAVObject)
NI_DEFINE_CLASS(SceneTestController, NiTimeController)
NI_DEFINE_CLASS(SceneTestCollision, NiCollisionObject)

SceneTestLeaf::SceneTestLeaf(const char* pcName, float fRadius) : m_kModelBound(NiPoint3::ZERO, fRadius)
{
    if (pcName)
        SetName(pcName);
}

// The centre goes through the whole world transform, the radius only through its scale: radius 3
// under a scale of 2 becomes 6.
void SceneTestLeaf::UpdateWorldBound()
{
    m_kWorldBound = NiBoundSphere(m_kWorld * m_kModelBound.m_kCenter, m_kWorld.m_fScale * m_kModelBound.m_fRadius);
}

void SceneTestLeaf::UpdatePropertiesDownward(NiPropertyState* pkParentState)
{
    m_spPropertyState = PushLocalProperties(pkParentState);
}

void SceneTestLeaf::UpdateEffectsDownward(NiDynamicEffectState* pkParentState)
{
    m_spEffectState = pkParentState;
}

// Empty because a leaf has no children to pass on; ProcessObject has recorded it before this call.
void SceneTestLeaf::OnVisible(NiCullVisitor&)
{
}

NiObject* SceneTestLeaf::CreateCopy(NiCopyContext& kContext)
{
    SceneTestLeaf* pkCopy = new SceneTestLeaf;
    CopyMembers(pkCopy, kContext);
    pkCopy->m_kModelBound = m_kModelBound;
    return pkCopy;
}

void SceneTestLeaf::LoadBinary(NiObjectStream& kStream)
{
    // The base data comes first and the bound second, in the same order as SaveBinary writes them.
    NiAVObject::LoadBinary(kStream);
    kStream.Read(m_kModelBound);
}

void SceneTestLeaf::SaveBinary(NiObjectStream& kStream)
{
    NiAVObject::SaveBinary(kStream);
    kStream.Write(m_kModelBound);
}

bool SceneTestLeaf::IsEqual(const NiObject* pkOther) const
{
    // The cast is reached only when the base comparison succeeds, and relies on it to have ruled
    // out other classes.
    return NiAVObject::IsEqual(pkOther) && static_cast<const SceneTestLeaf*>(pkOther)->m_kModelBound == m_kModelBound;
}

NiObject* SceneTestController::CreateCopy(NiCopyContext& kContext)
{
    // The copy takes over the flag, but starts with an empty list of times.
    SceneTestController* pkCopy = new SceneTestController(m_bChangesTransform);
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void SceneTestCuller::ProcessObject(NiAVObject* pkObject)
{
    // Returning here also skips OnVisible, so nothing below a culled object is reached through it.
    if (!pkObject || pkObject->GetAppCulled())
        return;
    m_kProcessed.push_back(pkObject);
    if (NiDynamicCast<SceneTestLeaf>(pkObject))
        m_kVisibleLeaves.push_back(pkObject);
    // Comes after the recording, so a parent stands before its children in m_kProcessed.
    pkObject->OnVisible(*this);
}

NiObject* SceneTestCollision::CreateCopy(NiCopyContext& kContext)
{
    SceneTestCollision* pkCopy = new SceneTestCollision;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

bool SceneTestCollision::UpdateWorldData()
{
    // Counts the call even without a scene object; m_kLastWorld then keeps its earlier value.
    ++m_uiWorldUpdates;
    if (m_pkSceneObject)
        m_kLastWorld = m_pkSceneObject->GetWorldTransform();
    return true;
}

void SceneTestCollision::LoadOldAVObjectCollision(NiAVObject* pkSceneObject, unsigned int uiOldMode, bool,
                                                  NiObjectStream&)
{
    SetSceneObject(pkSceneObject);
    m_uiOldMode = uiOldMode;
    m_bLoadedOld = true;
}

void SceneTestCollision::ConvertOldModes(unsigned int uiFileVersion, unsigned int)
{
    m_uiConvertedVersion = uiFileVersion;
}

void RegisterSceneTestLoaders()
{
    // A function-local static is initialised once, so repeated calls register nothing again.
    static const bool s_bRegistered = NI_REGISTER_LOADER(SceneTestLeaf) && NI_REGISTER_LOADER(SceneTestCollision);
    (void)s_bRegistered;
}

} // namespace talveri::test
