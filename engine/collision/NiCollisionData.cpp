/*
 * Holds what collision queries need about one scene object: its modes, a bounding volume in model
 * and world space, and for triangle geometry world copies of vertices and normals with a box tree.
 * UpdateWorldData moves the volume at once but only marks the copies as stale; UpdateWorldVertices
 * and UpdateWorldNormals recompute them on request. The tree is built over the world vertices, so
 * it is created after that array and deleted before it. For a query both objects' trees receive
 * time, velocity and transform together, and each contact record is offered to the callbacks of
 * both sides.
 */
#include "engine/collision/NiCollisionData.h"

#include "engine/collision/NiBoundingVolume.h"
#include "engine/collision/NiTriBoxTree.h"
#include "engine/scene/NiAVObject.h"
#include "engine/scene/NiGeometry.h"
#include "engine/scene/NiGeometryData.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriStrips.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstdio>
#include <new>

NI_DEFINE_CLASS(NiCollisionData, NiCollisionObject)

namespace {

// Files from this version on keep the two modes apart.
constexpr unsigned int SEPARATE_MODES_VERSION = 0x0A000106;
// Files up to this version get the keep rule after linking.
constexpr unsigned int KEEP_RULE_AFTER_LINK_VERSION = 0x0A00010F;

// Answers null for an object that is not geometry, so callers need one check for both a wrong kind
// of object and absent data.
NiGeometryData* GeometryDataOf(NiAVObject* pkObject)
{
    NiGeometry* pkGeometry = NiDynamicCast<NiGeometry>(pkObject);
    return pkGeometry ? pkGeometry->GetModelData() : nullptr;
}

// Frees a temporary triangle list on every way out.
struct TriangleList
{
    uint16_t* m_pusIndices = nullptr;
    ~TriangleList() { NiFreeBytes(m_pusIndices); }
};

} // namespace

// A new object propagates to its children but takes no part in tests itself until a collision mode
// is set.
NiCollisionData::NiCollisionData()
    : m_ePropagationMode(PROPAGATE_ALWAYS), m_eCollisionMode(NOTEST), m_pkModelABV(nullptr), m_pkWorldABV(nullptr),
      m_pkTriCollider(nullptr), m_pfnCollideCallback(nullptr), m_uiAuxValue(0), m_pkWorldVertex(nullptr),
      m_pkWorldNormal(nullptr), m_bWorldVerticesNeedUpdate(false), m_bWorldNormalsNeedUpdate(false),
      m_usNumWorldVertices(0), m_usNumTriangles(0), m_bForceCallbacks(false), m_usNumWorldNormals(0)
{
}

NiCollisionData::NiCollisionData(NiAVObject* pkSceneObject) : NiCollisionData()
{
    if (pkSceneObject)
        SetSceneObject(pkSceneObject);
}

NiCollisionData::~NiCollisionData()
{
    // The tree goes first because it was built over the world vertex array that the next call
    // frees.
    DeleteTriCollider();
    DeleteWorldVertices();
    DeleteWorldNormals();
    delete m_pkModelABV;
    delete m_pkWorldABV;
}

void NiCollisionData::SetSceneObject(NiAVObject* pkSceneObject)
{
    NiCollisionObject::SetSceneObject(pkSceneObject);
    // The rule depends on both the scene object and the mode, so both setters apply it, and they
    // may be called in either order.
    ApplyKeepRule();
}

void NiCollisionData::ApplyKeepRule()
{
    // Only these two modes ask for the geometry's triangle data to be kept; the others leave the
    // flags alone.
    if (m_eCollisionMode != USE_OBB && m_eCollisionMode != USE_TRI)
        return;
    // The flags are added to those already set, so this never drops a keep request made elsewhere.
    // Changing back to another mode does not remove them either.
    if (NiGeometryData* pkData = GeometryDataOf(m_pkSceneObject))
        pkData->SetKeepFlags(static_cast<uint8_t>(pkData->GetKeepFlags() | TRIANGLE_KEEP_FLAGS));
}

void NiCollisionData::SetCollisionMode(uint32_t eMode)
{
    // The mode must be stored before the rule runs, since ApplyKeepRule reads the member.
    m_eCollisionMode = eMode;
    ApplyKeepRule();
}

// Takes ownership of the volume and replaces both the model and the world one; null simply removes
// them. The volume passed in must not be the one already held, because that is deleted before the
// argument is used.
void NiCollisionData::SetModelABV(NiBoundingVolume* pkVolume)
{
    delete m_pkModelABV;
    delete m_pkWorldABV;
    m_pkModelABV = nullptr;
    m_pkWorldABV = nullptr;
    if (!pkVolume)
        return;
    m_pkModelABV = pkVolume;
    // Create gives a second volume of the same kind, which the unchecked casts in a volume's
    // UpdateWorldData rely on. Its values mean nothing for the world until the update below, which
    // needs a scene object.
    m_pkWorldABV = pkVolume->Create();
    if (m_pkSceneObject)
        m_pkWorldABV->UpdateWorldData(*m_pkModelABV, m_pkSceneObject->GetWorldTransform());
}

bool NiCollisionData::UpdateWorldData()
{
    if (m_pkModelABV && m_pkWorldABV && m_pkSceneObject)
        m_pkWorldABV->UpdateWorldData(*m_pkModelABV, m_pkSceneObject->GetWorldTransform());
    // Transforming the arrays could be costly, so a move only marks them; several moves in a row
    // then cost one transformation when the data is next asked for.
    m_bWorldVerticesNeedUpdate = true;
    m_bWorldNormalsNeedUpdate = true;
    return true;
}

void NiCollisionData::ModelDataChanged()
{
}

void NiCollisionData::LoadOldAVObjectCollision(NiAVObject* pkSceneObject, unsigned int uiOldMode, bool bHasVolume,
                                               NiObjectStream& kStream)
{
    SetSceneObject(pkSceneObject);
    // The old combined mode is stored as it stands; ConvertOldModes later splits it into the two
    // separate modes.
    m_ePropagationMode = uiOldMode;
    if (bHasVolume)
        SetModelABV(NiBoundingVolume::CreateFromStream(kStream));
}

void NiCollisionData::ConvertOldModes(unsigned int uiFileVersion, unsigned int)
{
    if (uiFileVersion >= SEPARATE_MODES_VERSION)
        return;
    // Old files hold no collision mode of their own, so it follows from the data: with a bounding
    // volume that volume is tested, otherwise the OBB mode is used. The volume must therefore be
    // in place before this call.
    uint32_t eDefault = m_pkModelABV ? USE_ABV : USE_OBB;
    // The member is translated in place, so this must run only once for an object: a second call
    // would read the new value as an old mode. For example, old mode 2 with a volume becomes
    // PROPAGATE_ON_SUCCESS with USE_ABV.
    switch (m_ePropagationMode) {
    case 0:
        m_ePropagationMode = PROPAGATE_NEVER;
        SetCollisionMode(eDefault);
        break;
    case 1:
        // Modes 1 and 4 set the propagation only. The collision mode stays as it was, which for an
        // object just loaded from an old file is the constructor's NOTEST.
        m_ePropagationMode = PROPAGATE_NEVER;
        break;
    case 2:
        m_ePropagationMode = PROPAGATE_ON_SUCCESS;
        SetCollisionMode(eDefault);
        break;
    case 3:
        m_ePropagationMode = PROPAGATE_ALWAYS;
        SetCollisionMode(eDefault);
        break;
    case 4:
        m_ePropagationMode = PROPAGATE_ALWAYS;
        break;
    default:
        break;
    }
}

NiObject* NiCollisionData::CreateCopy(NiCopyContext& kContext)
{
    NiCollisionData* pkCopy = new NiCollisionData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiCollisionData::CopyMembers(NiCollisionData* pkDest, NiCopyContext& kContext)
{
    NiCollisionObject::CopyMembers(pkDest, kContext);
    pkDest->m_ePropagationMode = m_ePropagationMode;
    pkDest->m_eCollisionMode = m_eCollisionMode;
    // The clone gives the copy a volume of its own, as each object deletes its volumes. The world
    // arrays and the tree are not copied here; FixupCopy rebuilds what is needed for the tree.
    if (m_pkModelABV)
        pkDest->SetModelABV(m_pkModelABV->Clone());
}

void NiCollisionData::FixupCopy(NiCopyContext& kContext)
{
    NiCollisionObject::FixupCopy(kContext);
    NiObject* pkCopy = nullptr;
    // Only an original that already has a tree gives its copy one; otherwise the copy builds it
    // when first asked.
    if (!m_pkTriCollider || !kContext.GetCopy(this, pkCopy) || !pkCopy)
        return;
    NiCollisionData* pkDest = static_cast<NiCollisionData*>(pkCopy);
    // The order matters: the array must exist and hold world positions before the tree is built
    // over it. The bin size is 1 whatever the original's tree was built with.
    pkDest->CreateWorldVertices();
    pkDest->UpdateWorldVertices();
    pkDest->GetTriCollider(1);
}

void NiCollisionData::LoadBinary(NiObjectStream& kStream)
{
    NiCollisionObject::LoadBinary(kStream);
    uint32_t uiValue = 0;
    kStream.Read(uiValue);
    m_ePropagationMode = uiValue;
    // Older files carry one mode value, so reading a second would shift everything after it. The
    // single value stays untranslated until ConvertOldModes.
    if (kStream.GetFileVersion() >= SEPARATE_MODES_VERSION) {
        uiValue = NOTEST;
        kStream.Read(uiValue);
        m_eCollisionMode = uiValue;
    }
    bool bHasVolume = false;
    if (!kStream.Read(bHasVolume) || !bHasVolume)
        return;
    // The world volume is only created here, not placed; UpdateWorldData does that once the scene
    // object and its transform are known.
    m_pkModelABV = NiBoundingVolume::CreateFromStream(kStream);
    if (m_pkModelABV)
        m_pkWorldABV = m_pkModelABV->Create();
}

void NiCollisionData::ResolveLinks(NiObjectStream& kStream)
{
    NiCollisionObject::ResolveLinks(kStream);
    // The rule needs the scene object, so it waits until the base class has resolved its links.
    if (kStream.GetFileVersion() <= KEEP_RULE_AFTER_LINK_VERSION)
        ApplyKeepRule();
}

void NiCollisionData::SaveBinary(NiObjectStream& kStream)
{
    NiCollisionObject::SaveBinary(kStream);
    kStream.Write(static_cast<uint32_t>(m_ePropagationMode));
    kStream.Write(static_cast<uint32_t>(m_eCollisionMode));
    // The flag is written even without a volume, because LoadBinary reads it to learn whether one
    // follows.
    kStream.Write(static_cast<uint8_t>(m_pkModelABV ? 1 : 0));
    if (m_pkModelABV)
        m_pkModelABV->SaveBinary(kStream);
}

bool NiCollisionData::IsEqual(const NiObject* pkOther) const
{
    if (!NiCollisionObject::IsEqual(pkOther))
        return false;
    const NiCollisionData* pkData = NiDynamicCast<NiCollisionData>(pkOther);
    if (!pkData || pkData->m_eCollisionMode != m_eCollisionMode || pkData->m_ePropagationMode != m_ePropagationMode)
        return false;
    // Two absent volumes count as equal, one absent and one present as different; past this point
    // both exist.
    if (!m_pkModelABV || !pkData->m_pkModelABV)
        return !m_pkModelABV == !pkData->m_pkModelABV;
    // Only the kinds are compared, not the dimensions: two capsules of different radius are equal
    // here.
    return m_pkModelABV->Type() == pkData->m_pkModelABV->Type();
}

// Answers a format and not finished text: the %s is filled with the member's label by
// AddFormattedLine. Unknown values still give a printable line.
const char* NiCollisionData::PropagationFormat(uint32_t eMode)
{
    switch (eMode) {
    case PROPAGATE_ON_SUCCESS:
        return "%s = PROPAGATE_ON_SUCCESS";
    case PROPAGATE_ON_FAILURE:
        return "%s = PROPAGATE_ON_FAILURE";
    case PROPAGATE_ALWAYS:
        return "%s = PROPAGATE_ALWAYS";
    case PROPAGATE_NEVER:
        return "%s = PROPAGATE_NEVER";
    default:
        return "%s = UNKNOWN!!!";
    }
}

const char* NiCollisionData::CollisionModeFormat(uint32_t eMode)
{
    switch (eMode) {
    case USE_OBB:
        return "%s = USE_OBB";
    case USE_TRI:
        return "%s = USE_TRI";
    case USE_ABV:
        return "%s = USE_ABV";
    case NOTEST:
        return "%s = NOTEST";
    case USE_NIBOUND:
        return "%s = USE_NIBOUND";
    default:
        return "%s = UNKNOWN!!!";
    }
}

void NiCollisionData::AppendMemberStrings(NiStringArray& kStrings) const
{
    NiCollisionObject::AppendMemberStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiCollisionData"));
    NiBoundingVolume::AddFormattedLine(kStrings, PropagationFormat(m_ePropagationMode), "m_ePropagationMode");
    NiBoundingVolume::AddFormattedLine(kStrings, CollisionModeFormat(m_eCollisionMode), "m_eCollisionMode");
    if (m_pkModelABV)
        m_pkModelABV->AddViewerStrings("m_pkModelABV->Type", kStrings);
    kStrings.Append(NiMakeFieldStringPoint3("m_kLocalVelocity", m_kLocalVelocity));
    kStrings.Append(NiMakeFieldStringPoint3("m_kWorldVelocity", m_kWorldVelocity));
}

void NiCollisionData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiCollisionObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiCollisionData"));
    AppendMemberStrings(kStrings);
}

void NiCollisionData::CreateWorldVertices()
{
    NiTriBasedGeom* pkGeometry = NiDynamicCast<NiTriBasedGeom>(m_pkSceneObject);
    NiGeometryData* pkData = pkGeometry ? pkGeometry->GetModelData() : nullptr;
    // An existing array is kept, whatever its size. To follow geometry with a new vertex count it
    // must be deleted first.
    if (!pkData || m_pkWorldVertex || pkData->GetVertexCount() == 0)
        return;
    uint16_t usCount = pkData->GetVertexCount();
    m_pkWorldVertex = static_cast<NiPoint3*>(NiAllocObjectArray(usCount * sizeof(NiPoint3)));
    // The allocation is raw storage, so each point is constructed in place. The positions are not
    // filled in here; the flag set below makes UpdateWorldVertices do it.
    for (unsigned int i = 0; i < usCount; ++i)
        new (&m_pkWorldVertex[i]) NiPoint3();
    m_usNumWorldVertices = usCount;
    m_bWorldVerticesNeedUpdate = true;
    m_usNumTriangles = pkData->GetTriangleCount();
}

void NiCollisionData::UpdateWorldVertices()
{
    NiGeometryData* pkData = GeometryDataOf(m_pkSceneObject);
    // Without the flag the array is already up to date, which makes repeated calls cheap. If the
    // geometry has no vertices the flag stays set, so a later call tries again.
    if (!pkData || !m_pkWorldVertex || !m_bWorldVerticesNeedUpdate || !pkData->GetVertices())
        return;
    // The data may have been replaced by a larger one since the copy was made.
    uint16_t usCount = pkData->GetActiveVertexCount();
    if (usCount > m_usNumWorldVertices)
        usCount = m_usNumWorldVertices;
    NiTransformPoints(usCount, pkData->GetVertices(), m_pkWorldVertex, m_pkSceneObject->GetWorldTransform());
    m_bWorldVerticesNeedUpdate = false;
}

void NiCollisionData::CreateWorldNormals()
{
    NiGeometryData* pkData = GeometryDataOf(m_pkSceneObject);
    if (!pkData || m_pkWorldNormal || pkData->GetVertexCount() == 0 || !pkData->GetNormals())
        return;
    uint16_t usCount = pkData->GetVertexCount();
    m_pkWorldNormal = static_cast<NiPoint3*>(NiAllocObjectArray(usCount * sizeof(NiPoint3)));
    for (unsigned int i = 0; i < usCount; ++i)
        new (&m_pkWorldNormal[i]) NiPoint3();
    m_usNumWorldNormals = usCount;
    // Without a vertex array the shared count follows the normals. With one it must go on
    // describing that array, because GetWorldTriangle checks its indices against it.
    if (!m_pkWorldVertex)
        m_usNumWorldVertices = usCount;
    m_bWorldNormalsNeedUpdate = true;
}

void NiCollisionData::UpdateWorldNormals()
{
    NiGeometryData* pkData = GeometryDataOf(m_pkSceneObject);
    if (!pkData || !m_pkWorldNormal || !m_bWorldNormalsNeedUpdate || !pkData->GetNormals())
        return;
    uint16_t usCount = pkData->GetVertexCount();
    // The array keeps the size it was created with, so a larger set of normals is cut to fit: room
    // for 100 and 120 normals in the data means 100 are transformed.
    if (usCount > m_usNumWorldNormals)
        usCount = m_usNumWorldNormals;
    NiTransformVectors(usCount, pkData->GetNormals(), m_pkWorldNormal, m_pkSceneObject->GetWorldTransform());
    m_bWorldNormalsNeedUpdate = false;
}

void NiCollisionData::DeleteWorldVertices()
{
    // The tree was built over this array and must not outlive it, so deleting the vertices costs a
    // rebuild of the tree as well.
    DeleteTriCollider();
    NiFreeObjectArray(m_pkWorldVertex, sizeof(NiPoint3));
    m_pkWorldVertex = nullptr;
    m_bWorldVerticesNeedUpdate = false;
    // While normals remain the count stays as it is; whichever of the two arrays is deleted last
    // clears it.
    if (!m_pkWorldNormal)
        m_usNumWorldVertices = 0;
}

void NiCollisionData::DeleteWorldNormals()
{
    NiFreeObjectArray(m_pkWorldNormal, sizeof(NiPoint3));
    m_pkWorldNormal = nullptr;
    m_bWorldNormalsNeedUpdate = false;
    m_usNumWorldNormals = 0;
    if (!m_pkWorldVertex)
        m_usNumWorldVertices = 0;
}

bool NiCollisionData::GetWorldTriangle(unsigned int uiTriangle, NiPoint3*& pkV0, NiPoint3*& pkV1,
                                       NiPoint3*& pkV2) const
{
    // Clearing the pointers first means that every failure below leaves all three null.
    pkV0 = pkV1 = pkV2 = nullptr;
    NiGeometryData* pkData = GeometryDataOf(m_pkSceneObject);
    if (!m_pkWorldVertex || !pkData)
        return false;
    uint16_t usI0, usI1, usI2;
    if (!pkData->GetTriangleIndices(uiTriangle, usI0, usI1, usI2))
        return false;
    // A triangle that repeats a vertex has no area. Strips use such triangles to join their parts,
    // so this refusal is normal and not an error.
    if (usI0 == usI1 || usI0 == usI2 || usI1 == usI2)
        return false;
    // The indices come from the current geometry but the array may have been made for an earlier,
    // smaller one, so each is checked against the array's own size.
    if (usI0 >= m_usNumWorldVertices || usI1 >= m_usNumWorldVertices || usI2 >= m_usNumWorldVertices)
        return false;
    // The pointers lead into the shared array: they end with DeleteWorldVertices, and the
    // positions are those of the last UpdateWorldVertices.
    pkV0 = &m_pkWorldVertex[usI0];
    pkV1 = &m_pkWorldVertex[usI1];
    pkV2 = &m_pkWorldVertex[usI2];
    return true;
}

NiTriBoxTree* NiCollisionData::GetTriCollider(int iBinSize)
{
    bool bStrips = NiDynamicCast<NiTriStrips>(m_pkSceneObject) != nullptr;
    if (!bStrips && !NiDynamicCast<NiTriShape>(m_pkSceneObject))
        return nullptr;
    // An existing tree is returned whatever bin size is asked for; another size takes effect only
    // after DeleteTriCollider.
    if (m_pkTriCollider)
        return m_pkTriCollider;
    // Vertices are brought up to date only when they are created here; an array that already
    // exists is used with the positions it holds.
    if (!m_pkWorldVertex) {
        CreateWorldVertices();
        UpdateWorldVertices();
    }
    NiGeometryData* pkData = GeometryDataOf(m_pkSceneObject);
    if (!m_pkWorldVertex || !pkData || !pkData->GetVertices())
        return nullptr;

    // The triangles whose indices stay within both vertex arrays; of strips only those with
    // three different vertices.
    unsigned int uiLimit = pkData->GetVertexCount() < m_usNumWorldVertices ? pkData->GetVertexCount()
                                                                           : m_usNumWorldVertices;
    unsigned int uiTriangles = pkData->GetTriangleCount();
    if (uiTriangles == 0)
        return nullptr;
    TriangleList kList;
    kList.m_pusIndices = static_cast<uint16_t*>(NiAllocBytes(uiTriangles * 3 * sizeof(uint16_t)));
    // The only failure that throws; the other ways out without a tree answer null.
    if (!kList.m_pusIndices)
        throw std::bad_alloc();
    unsigned int uiKept = 0;
    for (unsigned int i = 0; i < uiTriangles; ++i) {
        uint16_t usI0, usI1, usI2;
        if (!pkData->GetTriangleIndices(i, usI0, usI1, usI2))
            continue;
        if (usI0 >= uiLimit || usI1 >= uiLimit || usI2 >= uiLimit)
            continue;
        if (bStrips && (usI0 == usI1 || usI0 == usI2 || usI1 == usI2))
            continue;
        // Kept triangles are packed without gaps: if 0 and 2 of three pass, they fill entries 0 to
        // 2 and 3 to 5. A triangle's place in the list can thus differ from its number in the
        // geometry.
        uint16_t* pusTri = kList.m_pusIndices + 3 * uiKept++;
        pusTri[0] = usI0;
        pusTri[1] = usI1;
        pusTri[2] = usI2;
    }
    if (uiKept == 0)
        return nullptr;
    // The index list is freed when this method returns, so the tree can use it only while being
    // constructed. The vertex arrays are passed as they are and stay with their owners.
    m_pkTriCollider = new NiTriBoxTree(static_cast<uint16_t>(uiKept), kList.m_pusIndices, pkData->GetVertices(),
                                       m_pkWorldVertex, iBinSize);
    return m_pkTriCollider;
}

void NiCollisionData::DeleteTriCollider()
{
    delete m_pkTriCollider;
    m_pkTriCollider = nullptr;
}

bool NiCollisionData::PrepareTriColliders(float fTime, NiCollisionData* pkOther, NiAVObject* pkObject1)
{
    // Trees are not built here: both sides need an earlier GetTriCollider, and without it the pair
    // counts as not colliding.
    if (!pkOther || !m_pkTriCollider || !pkOther->m_pkTriCollider || !m_pkSceneObject || !pkObject1)
        return false;
    m_pkTriCollider->SetTime(fTime);
    m_pkTriCollider->SetVelocity(m_kWorldVelocity);
    m_pkTriCollider->SetWorldTransform(m_pkSceneObject->GetWorldTransform());
    pkOther->m_pkTriCollider->SetTime(fTime);
    pkOther->m_pkTriCollider->SetVelocity(pkOther->m_kWorldVelocity);
    // The second transform comes from the object passed in, whereas this side uses its own scene
    // object.
    pkOther->m_pkTriCollider->SetWorldTransform(pkObject1->GetWorldTransform());
    return true;
}

bool NiCollisionData::TestTriColliders(float fTime, NiCollisionData* pkOther, NiAVObject* pkObject0,
                                       NiAVObject* pkObject1, int iDepth0, int iDepth1)
{
    if (!PrepareTriColliders(fTime, pkOther, pkObject1))
        return false;
    return m_pkTriCollider->Test(pkOther->m_pkTriCollider, pkObject0, pkObject1, iDepth0, iDepth1);
}

int NiCollisionData::FindTriColliders(float fTime, NiCollisionData* pkOther, NiAVObject* pkRoot0, NiAVObject* pkRoot1,
                                      NiAVObject* pkObject0, NiAVObject* pkObject1, int iDepth0, int iDepth1,
                                      bool& bCollided)
{
    // A pair that cannot be prepared answers 0 and leaves bCollided as the caller set it.
    if (!PrepareTriColliders(fTime, pkOther, pkObject1))
        return 0;
    return m_pkTriCollider->FindContacts(pkOther->m_pkTriCollider, pkRoot0, pkRoot1, pkObject0, pkObject1, iDepth0,
                                         iDepth1, bCollided);
}

bool NiCollisionData::CallbacksAllowed(uint32_t ePropagation0, uint32_t ePropagation1) const
{
    // For these two modes the result of the test decides whether the query goes on, so callbacks
    // are held back if either side uses one, unless they are forced.
    auto conditional = [](uint32_t eMode) { return eMode == PROPAGATE_ON_SUCCESS || eMode == PROPAGATE_ON_FAILURE; };
    return m_bForceCallbacks || (!conditional(ePropagation0) && !conditional(ePropagation1));
}

namespace {

// The callback of the first object's collision data, else that of its query root's.
NiCollideCallback FirstObjectCallback(const NiCollisionRecord& kRecord)
{
    // An object without collision data gets no callback at all; the root's is used only when the
    // object has data but no callback of its own.
    NiCollisionData* pkData =
        kRecord.m_pkObject0 ? NiDynamicCast<NiCollisionData>(kRecord.m_pkObject0->GetCollisionObject()) : nullptr;
    if (!pkData)
        return nullptr;
    if (NiCollideCallback pfnCallback = pkData->GetCollideCallback())
        return pfnCallback;
    NiCollisionData* pkRootData =
        kRecord.m_pkRoot0 ? NiDynamicCast<NiCollisionData>(kRecord.m_pkRoot0->GetCollisionObject()) : nullptr;
    return pkRootData ? pkRootData->GetCollideCallback() : nullptr;
}

} // namespace

unsigned int NiCollisionData::InvokeCollideCallbacks(NiCollisionRecord& kRecord, uint32_t ePropagation0,
                                                     uint32_t ePropagation1)
{
    bool bAllowed = CallbacksAllowed(ePropagation0, ePropagation1);
    unsigned int uiFirst = 0;
    unsigned int uiSecond = 0;
    if (bAllowed) {
        if (NiCollideCallback pfnCallback = FirstObjectCallback(kRecord))
            uiFirst = pfnCallback(kRecord);
    }
    // With the record swapped, the second object stands first, so the same lookup serves it and
    // its callback sees itself as the first object. The second swap restores the caller's order
    // and must match this one on every path.
    kRecord.Swap();
    if (bAllowed) {
        if (NiCollideCallback pfnCallback = FirstObjectCallback(kRecord))
            uiSecond = pfnCallback(kRecord);
    }
    kRecord.Swap();
    // Both callbacks have run by now, and the answers are merged: a 1 from either side wins, 0
    // needs both to be 0, and the rest gives 2. For example 2 and 1 give 1, while 0 and 2 give 2.
    // A side without a callback, or not allowed one, counts as 0.
    if (uiFirst == 1)
        return 1;
    if (uiFirst == 0 && uiSecond == 0)
        return 0;
    if (uiSecond == 1)
        return 1;
    return 2;
}

bool NiCollisionData::TestPropagation(uint32_t ePropagation, bool bHit)
{
    // PROPAGATE_NEVER and unknown values match none of the three and answer false.
    return (ePropagation == PROPAGATE_ON_SUCCESS && bHit) || (ePropagation == PROPAGATE_ON_FAILURE && !bHit) ||
           ePropagation == PROPAGATE_ALWAYS;
}

int NiCollisionData::GetCollisionTestType(uint32_t eMode0, uint32_t eMode1)
{
    if (eMode0 == NOTEST || eMode1 == NOTEST)
        return TEST_TYPE_NOTEST;
    // Sorting the modes makes the answer independent of the order of the objects, so one case
    // covers both.
    uint32_t uiLow = eMode0 < eMode1 ? eMode0 : eMode1;
    uint32_t uiHigh = eMode0 < eMode1 ? eMode1 : eMode0;
    // One key stands for the pair: modes 1 and 2, either way round, give 2 + 5 * 1 = 7 and so type
    // 5. The keys stay distinct as long as mode values are below 5; a pair without a case answers
    // 0.
    switch (uiHigh + 5 * uiLow) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    case 9:
        return 6;
    case 12:
        return 7;
    case 14:
        return 8;
    case 24:
        return 9;
    default:
        return 0;
    }
}

int NiCollisionData::GetCollisionTestType(const NiAVObject* pkObject0, const NiAVObject* pkObject1)
{
    const NiCollisionData* pkData0 =
        pkObject0 ? NiDynamicCast<NiCollisionData>(pkObject0->GetCollisionObject()) : nullptr;
    const NiCollisionData* pkData1 =
        pkObject1 ? NiDynamicCast<NiCollisionData>(pkObject1->GetCollisionObject()) : nullptr;
    // An object without this kind of collision data is treated like one whose mode is NOTEST.
    if (!pkData0 || !pkData1)
        return TEST_TYPE_NOTEST;
    return GetCollisionTestType(pkData0->m_eCollisionMode, pkData1->m_eCollisionMode);
}

[[maybe_unused]] static const NiCollisionLibraryHooks g_kNiCollisionDataHooks;
