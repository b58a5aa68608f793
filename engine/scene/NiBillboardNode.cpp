/*
 * Turns a node towards the camera at the moment it is culled, after the update pass has set its
 * world data. OnVisible calls RotateToCamera, which picks a rotation by mode, writes it over the
 * world rotation and refreshes the children, and only then does the normal node culling go on.
 * Because the turn comes after the bounds were made, UpdateWorldBound widens the sphere beforehand
 * so that it holds for whatever rotation is chosen.
 */
#include "engine/scene/NiBillboardNode.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiBillboardNode, NiNode)

[[maybe_unused]] static const bool g_bNiBillboardNodeUnit = NiSceneLibraryRegister();

namespace {

// A rotation whose +z is kFacing and whose +y is as close to kUp as it can be; false when
// either is degenerate or they are parallel.
bool BillboardBasis(const NiPoint3& kFacing, const NiPoint3& kUp, NiMatrix3& kRotate)
{
    NiPoint3 kZ = kFacing.UnitVector();
    // Up cross facing gives the right-hand axis: facing (0, 0, 1) with up (0, 1, 0) yields x = (1,
    // 0, 0) and y = (0, 1, 0), the identity.
    NiPoint3 kX = kUp.UnitCross(kZ);
    if (kZ == NiPoint3::ZERO || kX == NiPoint3::ZERO)
        return false;
    NiPoint3 kY = kZ.Cross(kX);
    kRotate = NiMatrix3(kX, kY, kZ);
    return true;
}

} // namespace

NiBillboardNode::NiBillboardNode() : m_usBillboardFlags(ALWAYS_FACE_CAMERA)
{
}

NiBillboardNode::~NiBillboardNode() = default;

void NiBillboardNode::SetMode(FaceMode eMode)
{
    // Both sides are masked, so the bits above the mode survive and an oversized mode cannot spill
    // into them: flags 0x0009 with mode 2 become 0x000A.
    m_usBillboardFlags = static_cast<uint16_t>((m_usBillboardFlags & ~FACE_MODE_MASK) | (eMode & FACE_MODE_MASK));
}

void NiBillboardNode::RotateToCamera(const NiTransform& kCameraWorld)
{
    const NiMatrix3& kCamera = kCameraWorld.m_Rotate;
    NiPoint3 kToCamera = kCameraWorld.m_Translate - m_kWorld.m_Translate;
    NiMatrix3 kRotate = m_kWorld.m_Rotate;
    bool bTurned = false;
    switch (GetMode()) {
    case RIGID_FACE_CAMERA:
        // The camera's columns are view direction, up and right, so the model's z takes the
        // negated direction and looks back at the viewer.
        kRotate = NiMatrix3(kCamera.GetCol(2), kCamera.GetCol(1), -kCamera.GetCol(0));
        bTurned = true;
        break;
    case ROTATE_ABOUT_UP: {
        NiPoint3 kUp = m_kWorld.m_Rotate.GetCol(1).UnitVector();
        // Removing the part along the unit up axis leaves a turn about that axis alone: up (0, 1,
        // 0) and offset (3, 4, 0) give (3, 0, 0). A camera exactly on the axis leaves nothing, and
        // the node is not turned.
        NiPoint3 kFlat = kToCamera - kUp * kToCamera.Dot(kUp);
        bTurned = BillboardBasis(kFlat, kUp, kRotate);
        break;
    }
    case ALWAYS_FACE_CENTER:
    case RIGID_FACE_CENTER:
        bTurned = BillboardBasis(kToCamera, m_kWorld.m_Rotate.GetCol(1), kRotate);
        break;
    case ALWAYS_FACE_CAMERA:
    // The three mode bits can also hold 5 to 7, which are treated as ALWAYS_FACE_CAMERA.
    default:
        bTurned = BillboardBasis(kToCamera, kCamera.GetCol(1), kRotate);
        break;
    }
    if (!bTurned)
        return;
    m_kWorld.m_Rotate = kRotate;
    for (unsigned int i = 0; i < GetArrayCount(); ++i) {
        NiAVObject* pkChild = GetAt(i);
        // Child slots can be null.
        if (pkChild)
            pkChild->UpdateDownwardPass(0.0f, false);
    }
}

void NiBillboardNode::UpdateWorldBound()
{
    MergeChildBounds();
    if (m_kWorldBound.m_fRadius > 0.0f) {
        // The distance to the old centre plus the old radius covers a full swing about the node:
        // centre (3, 4, 0) from the node with radius 2 gives 5 + 2 = 7.
        float fReach = (m_kWorldBound.m_kCenter - m_kWorld.m_Translate).Length() + m_kWorldBound.m_fRadius;
        m_kWorldBound = NiBoundSphere(m_kWorld.m_Translate, fReach);
    }
}

void NiBillboardNode::OnVisible(NiCullVisitor& kVisitor)
{
    RotateToCamera(kVisitor.GetCameraWorldTransform());
    NiNode::OnVisible(kVisitor);
}

NiObject* NiBillboardNode::CreateCopy(NiCopyContext& kContext)
{
    NiBillboardNode* pkCopy = new NiBillboardNode;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBillboardNode::CopyMembers(NiBillboardNode* pkDest, NiCopyContext& kContext)
{
    NiNode::CopyMembers(pkDest, kContext);
    pkDest->m_usBillboardFlags = m_usBillboardFlags;
}

void NiBillboardNode::LoadBinary(NiObjectStream& kStream)
{
    NiNode::LoadBinary(kStream);
    kStream.Read(m_usBillboardFlags);
}

void NiBillboardNode::SaveBinary(NiObjectStream& kStream)
{
    NiNode::SaveBinary(kStream);
    kStream.Write(m_usBillboardFlags);
}

bool NiBillboardNode::IsEqual(const NiObject* pkOther) const
{
    // The base comparison must pass before the cast, and && skips the cast otherwise.
    return NiNode::IsEqual(pkOther) &&
           static_cast<const NiBillboardNode*>(pkOther)->m_usBillboardFlags == m_usBillboardFlags;
}

void NiBillboardNode::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiNode::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBillboardNode"));
    kStrings.Append(NiMakeFieldStringInt("m_eMode", GetMode()));
}
