/*
 * Derives a world-to-clip matrix from the camera's world transform and frustum, and converts
 * between world points and screen positions. The matrix is a cached result, so whatever changes
 * its inputs has to be followed by UpdateWorldToCameraMatrix; construction, SetViewFrustum, the
 * update pass and loading do this themselves. WorldToNormalizedScreen reads the cached matrix,
 * while PixelToWorldRay works directly from the world axes, frustum and viewport. AimAtPoint
 * alters only the local rotation, so neither conversion sees the new aim until the next update.
 */
#include "engine/scene/NiCamera.h"

#include "engine/scene/NiNode.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiRenderTargetGroup.h"

#include <cstring>

NI_DEFINE_CLASS(NiCamera, NiAVObject)

[[maybe_unused]] static const bool g_bNiCameraUnit = NiSceneLibraryRegister();

namespace {

// Shorter than this, an aim direction or the up vector's part across it counts as none.
constexpr float CAMERA_AIM_EPSILON = 1e-5f;

float CameraReciprocal(float fValue)
{
    // A frustum with no extent along an axis gets a zero scale here instead of an infinite one,
    // which would spread NaNs through the matrix.
    return fValue != 0.0f ? 1.0f / fValue : 0.0f;
}

void CameraSetRow(float* pfRow, const NiPoint3& kAxis, float fConstant)
{
    pfRow[0] = kAxis.x;
    pfRow[1] = kAxis.y;
    pfRow[2] = kAxis.z;
    pfRow[3] = fConstant;
}

float CameraRowTimes(const float* pfRow, const NiPoint3& kPoint)
{
    // The point counts as (x, y, z, 1), so the row's fourth entry is added unscaled.
    return pfRow[0] * kPoint.x + pfRow[1] * kPoint.y + pfRow[2] * kPoint.z + pfRow[3];
}

} // namespace

NiCamera::NiCamera()
    : m_fMinNearPlaneDist(DEFAULT_MIN_NEAR_PLANE_DIST), m_fMaxFarNearRatio(DEFAULT_MAX_FAR_NEAR_RATIO),
      m_kPort(0.0f, 1.0f, 1.0f, 0.0f)
{
    // The matrix has no initializer, so without this call its floats would be indeterminate until
    // the first update.
    UpdateWorldToCameraMatrix();
}

NiCamera::~NiCamera() = default;

void NiCamera::SetViewFrustum(const NiViewFrustum& kFrustum)
{
    m_kViewFrustum = kFrustum;
    // With far 20000 and a ratio of 10000, a near distance of 1 is raised to 2. A ratio of zero or
    // less switches this rule off and also keeps the division away from zero.
    if (m_fMaxFarNearRatio > 0.0f && m_kViewFrustum.m_fNear < m_kViewFrustum.m_fFar / m_fMaxFarNearRatio)
        m_kViewFrustum.m_fNear = m_kViewFrustum.m_fFar / m_fMaxFarNearRatio;
    // Both rules only ever raise the near distance, so the larger limit wins. Changing a limit
    // later leaves the stored frustum as it is until this method is called again.
    if (m_kViewFrustum.m_fNear < m_fMinNearPlaneDist)
        m_kViewFrustum.m_fNear = m_fMinNearPlaneDist;
    UpdateWorldToCameraMatrix();
}

void NiCamera::UpdateWorldToCameraMatrix()
{
    const NiViewFrustum& kF = m_kViewFrustum;
    NiPoint3 kDir = GetWorldDirection();
    NiPoint3 kUp = GetWorldUpVector();
    NiPoint3 kRight = GetWorldRightVector();
    NiPoint3 kLoc = GetWorldLocation();
    float fInvRmL = CameraReciprocal(kF.m_fRight - kF.m_fLeft);
    float fInvTmB = CameraReciprocal(kF.m_fTop - kF.m_fBottom);
    float fInvFmN = CameraReciprocal(kF.m_fFar - kF.m_fNear);
    float fRpL = kF.m_fRight + kF.m_fLeft;
    float fTpB = kF.m_fTop + kF.m_fBottom;
    float fDirLoc = kDir.Dot(kLoc);

    if (kF.m_bOrtho) {
        // The location is folded into the constant, so a world point needs just one row product.
        // With left 0, right 4 and the camera at the origin, a point 3 to the right gives 1.5 - 1
        // = 0.5.
        CameraSetRow(m_aafWorldToCam[0], kRight * (2.0f * fInvRmL), -(2.0f * kRight.Dot(kLoc) + fRpL) * fInvRmL);
        CameraSetRow(m_aafWorldToCam[1], kUp * (2.0f * fInvTmB), -(2.0f * kUp.Dot(kLoc) + fTpB) * fInvTmB);
        CameraSetRow(m_aafWorldToCam[2], kDir * fInvFmN, -(fDirLoc + kF.m_fNear) * fInvFmN);
        // A constant w of 1 makes the later division by w harmless for parallel projection.
        CameraSetRow(m_aafWorldToCam[3], NiPoint3::ZERO, 1.0f);
        return;
    }
    // The frustum sides are extents at depth 1, and the direction term shifts an off-centre
    // frustum; it vanishes when left = -right. With sides -0.5 and 0.5, a point 1 to the right at
    // depth 4 has x = 2 and w = 4, hence 0.5.
    NiPoint3 kRow0 = (kRight * 2.0f - kDir * fRpL) * fInvRmL;
    NiPoint3 kRow1 = (kUp * 2.0f - kDir * fTpB) * fInvTmB;
    float fDepthScale = kF.m_fFar * fInvFmN;
    CameraSetRow(m_aafWorldToCam[0], kRow0, -kRow0.Dot(kLoc));
    CameraSetRow(m_aafWorldToCam[1], kRow1, -kRow1.Dot(kLoc));
    // For near 1 and far 2 the scale is 2: depth 1 gives z = 0, and depth 2 gives z = 2 with w =
    // 2, hence 1 after the division.
    CameraSetRow(m_aafWorldToCam[2], kDir * fDepthScale, -fDepthScale * (fDirLoc + kF.m_fNear));
    CameraSetRow(m_aafWorldToCam[3], kDir, -fDirLoc);
}

void NiCamera::UpdateWorldData()
{
    // The base goes first because the matrix is built from the world transform it updates.
    NiAVObject::UpdateWorldData();
    UpdateWorldToCameraMatrix();
}

bool NiCamera::WorldToNormalizedScreen(const NiPoint3& kPoint, float& fX, float& fY, float fZeroTolerance) const
{
    float fW = CameraRowTimes(m_aafWorldToCam[3], kPoint);
    // This test precedes the division: a w near zero would blow up the quotients, and a negative
    // one would mirror points from behind the camera onto the screen.
    if (fW <= fZeroTolerance)
        return false;
    float fInvW = 1.0f / fW;
    float fClipX = CameraRowTimes(m_aafWorldToCam[0], kPoint) * fInvW;
    float fClipY = CameraRowTimes(m_aafWorldToCam[1], kPoint) * fInvW;
    if (fClipX < -1.0f || fClipX > 1.0f || fClipY < -1.0f || fClipY > 1.0f)
        return false;
    // Maps [-1, 1] linearly onto the viewport: with left 0 and right 0.5, a clip x of 0.5 lands at
    // 0.25 + 0.125 = 0.375.
    fX = (m_kPort.m_left + m_kPort.m_right) * 0.5f + fClipX * (m_kPort.m_right - m_kPort.m_left) * 0.5f;
    fY = (m_kPort.m_bottom + m_kPort.m_top) * 0.5f + fClipY * (m_kPort.m_top - m_kPort.m_bottom) * 0.5f;
    return true;
}

bool NiCamera::PixelToWorldRay(float fX, float fY, unsigned int uiTargetWidth, unsigned int uiTargetHeight,
                               NiPoint3& kOrigin, NiPoint3& kDirection) const
{
    if (uiTargetWidth == 0 || uiTargetHeight == 0 || fX < 0.0f || fY < 0.0f || fX > float(uiTargetWidth) ||
        fY > float(uiTargetHeight))
        return false;
    float fPortX = fX / float(uiTargetWidth);
    // Pixels count downwards but the viewport counts upwards, so row 150 of 600 becomes 0.75.
    float fPortY = 1.0f - fY / float(uiTargetHeight);
    float fPortWidth = m_kPort.m_right - m_kPort.m_left;
    float fPortHeight = m_kPort.m_top - m_kPort.m_bottom;
    // An empty or inverted viewport is turned away here, before its width and height serve as
    // divisors below.
    if (fPortWidth <= 0.0f || fPortHeight <= 0.0f || fPortX < m_kPort.m_left || fPortX > m_kPort.m_right ||
        fPortY < m_kPort.m_bottom || fPortY > m_kPort.m_top)
        return false;
    const NiViewFrustum& kF = m_kViewFrustum;
    // Carries the position within the viewport over to the frustum: pixel 600 of 800 in a full
    // viewport is 0.75, which is 0.25 between sides -0.5 and 0.5.
    float fAcross = kF.m_fLeft + (fPortX - m_kPort.m_left) / fPortWidth * (kF.m_fRight - kF.m_fLeft);
    float fUp = kF.m_fBottom + (fPortY - m_kPort.m_bottom) / fPortHeight * (kF.m_fTop - kF.m_fBottom);
    if (kF.m_bOrtho) {
        // Orthographic rays are parallel, so the pixel moves the origin instead of the direction.
        // The origin lies in the plane through the camera's location, not on the near plane.
        kOrigin = GetWorldLocation() + GetWorldRightVector() * fAcross + GetWorldUpVector() * fUp;
        kDirection = GetWorldDirection();
    } else {
        kOrigin = GetWorldLocation();
        // One unit forward plus the offsets at depth 1 passes through the pixel; off the centre
        // this is longer than 1, hence the Normalize below.
        kDirection = GetWorldDirection() + GetWorldRightVector() * fAcross + GetWorldUpVector() * fUp;
    }
    kDirection.Normalize();
    return true;
}

bool NiCamera::PixelToWorldRay(float fX, float fY, NiPoint3& kOrigin, NiPoint3& kDirection,
                               const NiRenderTargetGroup* pkTarget) const
{
    // A group passed in by the caller makes this work without a current renderer.
    if (!pkTarget) {
        NiRenderer* pkRenderer = NiRenderer::GetRenderer();
        if (!pkRenderer)
            return false;
        pkTarget = pkRenderer->GetCurrentRenderTargetGroup();
        if (!pkTarget)
            pkTarget = pkRenderer->GetDefaultRenderTargetGroup();
        if (!pkTarget)
            return false;
    }
    return PixelToWorldRay(fX, fY, pkTarget->GetWidth(0), pkTarget->GetHeight(0), kOrigin, kDirection);
}

bool NiCamera::AimAtPoint(const NiPoint3& kWorldPoint, const NiPoint3& kWorldUp)
{
    NiPoint3 kLook = kWorldPoint - GetWorldLocation();
    // Normalize scales the vector in place and its result is tested as the former length, so kLook
    // is a unit vector from here on.
    if (kLook.Normalize() < CAMERA_AIM_EPSILON)
        return false;
    // Made unit length first, so the threshold below judges the angle to the view and not how long
    // the caller's vector is.
    NiPoint3 kUpDirection = kWorldUp.UnitVector();
    // Subtracts the part along the view: look (1, 0, 0) and up (0.6, 0.8, 0) leave (0, 0.8, 0),
    // normalized to (0, 1, 0).
    NiPoint3 kUp = kUpDirection - kLook * kUpDirection.Dot(kLook);
    if (kUp.Normalize() < CAMERA_AIM_EPSILON)
        return false;
    NiPoint3 kRight = kLook.Cross(kUp);
    NiMatrix3 kRotate(kLook, kUp, kRight);
    // The axes so far are in world space. A rotation's transpose is its inverse, so this gives the
    // local rotation that the parent's rotation carries back to the wanted one.
    if (m_pkParent)
        kRotate = m_pkParent->GetWorldRotate().TransposeTimes(kRotate);
    SetRotate(kRotate);
    return true;
}

// Stream

NiObject* NiCamera::CreateCopy(NiCopyContext& kContext)
{
    NiCamera* pkCopy = new NiCamera;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiCamera::LoadBinary(NiObjectStream& kStream)
{
    NiAVObject::LoadBinary(kStream);
    // The fields carry no tags, so this sequence must match SaveBinary exactly. Values go straight
    // into the members without the near-distance rules of SetViewFrustum.
    kStream.Read(m_kViewFrustum.m_fLeft);
    kStream.Read(m_kViewFrustum.m_fRight);
    kStream.Read(m_kViewFrustum.m_fTop);
    kStream.Read(m_kViewFrustum.m_fBottom);
    kStream.Read(m_kViewFrustum.m_fNear);
    kStream.Read(m_kViewFrustum.m_fFar);
    kStream.Read(m_kViewFrustum.m_bOrtho);
    kStream.Read(m_kPort.m_left);
    kStream.Read(m_kPort.m_right);
    kStream.Read(m_kPort.m_top);
    kStream.Read(m_kPort.m_bottom);
    kStream.Read(m_fMinNearPlaneDist);
    kStream.Read(m_fMaxFarNearRatio);
    // The matrix is not stored in the stream and has to be made anew from the loaded values.
    UpdateWorldToCameraMatrix();
}

void NiCamera::SaveBinary(NiObjectStream& kStream)
{
    NiAVObject::SaveBinary(kStream);
    kStream.Write(m_kViewFrustum.m_fLeft);
    kStream.Write(m_kViewFrustum.m_fRight);
    kStream.Write(m_kViewFrustum.m_fTop);
    kStream.Write(m_kViewFrustum.m_fBottom);
    kStream.Write(m_kViewFrustum.m_fNear);
    kStream.Write(m_kViewFrustum.m_fFar);
    kStream.Write(m_kViewFrustum.m_bOrtho);
    kStream.Write(m_kPort.m_left);
    kStream.Write(m_kPort.m_right);
    kStream.Write(m_kPort.m_top);
    kStream.Write(m_kPort.m_bottom);
    kStream.Write(m_fMinNearPlaneDist);
    kStream.Write(m_fMaxFarNearRatio);
}

bool NiCamera::IsEqual(const NiObject* pkOther) const
{
    if (!NiAVObject::IsEqual(pkOther))
        return false;
    const NiCamera* pkCamera = static_cast<const NiCamera*>(pkOther);
    // Floats are compared exactly. The matrix is left out, being derived from the transform and
    // frustum.
    return pkCamera->m_kViewFrustum == m_kViewFrustum && pkCamera->m_kPort.m_left == m_kPort.m_left &&
           pkCamera->m_kPort.m_right == m_kPort.m_right && pkCamera->m_kPort.m_top == m_kPort.m_top &&
           pkCamera->m_kPort.m_bottom == m_kPort.m_bottom && pkCamera->m_fMinNearPlaneDist == m_fMinNearPlaneDist &&
           pkCamera->m_fMaxFarNearRatio == m_fMaxFarNearRatio;
}

void NiCamera::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiAVObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiCamera"));
    kStrings.Append(NiMakeFieldStringFloat("m_kViewFrustum.m_fLeft", m_kViewFrustum.m_fLeft));
    kStrings.Append(NiMakeFieldStringFloat("m_kViewFrustum.m_fRight", m_kViewFrustum.m_fRight));
    kStrings.Append(NiMakeFieldStringFloat("m_kViewFrustum.m_fTop", m_kViewFrustum.m_fTop));
    kStrings.Append(NiMakeFieldStringFloat("m_kViewFrustum.m_fBottom", m_kViewFrustum.m_fBottom));
    kStrings.Append(NiMakeFieldStringFloat("m_kViewFrustum.m_fNear", m_kViewFrustum.m_fNear));
    kStrings.Append(NiMakeFieldStringFloat("m_kViewFrustum.m_fFar", m_kViewFrustum.m_fFar));
    kStrings.Append(NiMakeFieldStringBool("m_kViewFrustum.m_bOrtho", m_kViewFrustum.m_bOrtho));
    kStrings.Append(NiMakeFieldStringFloat("m_kPort.m_left", m_kPort.m_left));
    kStrings.Append(NiMakeFieldStringFloat("m_kPort.m_right", m_kPort.m_right));
    kStrings.Append(NiMakeFieldStringFloat("m_kPort.m_top", m_kPort.m_top));
    kStrings.Append(NiMakeFieldStringFloat("m_kPort.m_bottom", m_kPort.m_bottom));
    kStrings.Append(NiMakeFieldStringFloat("m_fMinNearPlaneDist", m_fMinNearPlaneDist));
    kStrings.Append(NiMakeFieldStringFloat("m_fMaxFarNearRatio", m_fMaxFarNearRatio));
}

void NiCamera::CopyMembers(NiCamera* pkDest, NiCopyContext& kContext)
{
    NiAVObject::CopyMembers(pkDest, kContext);
    pkDest->m_kViewFrustum = m_kViewFrustum;
    pkDest->m_kPort = m_kPort;
    pkDest->m_fMinNearPlaneDist = m_fMinNearPlaneDist;
    pkDest->m_fMaxFarNearRatio = m_fMaxFarNearRatio;
    // Taking the matrix along lets the copy project points before its own first update.
    memcpy(pkDest->m_aafWorldToCam, m_aafWorldToCam, sizeof(m_aafWorldToCam));
}
