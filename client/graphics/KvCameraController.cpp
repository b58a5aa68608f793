/*
 * Keeps a camera's frustum and orientation in line with a few simple values. Changes of angle or
 * range go through UpdateFrustum(), which rebuilds the whole frustum, and the look-at calls all
 * end in LookAtDirection(), which places and turns the camera using m_kUp. Changing the up vector
 * does not turn the camera until the next look-at.
 */
#include "client/graphics/KvCameraController.h"

#include "engine/scene/NiNode.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderer.h"

#include <cmath>

NI_DEFINE_ROOT_CLASS(KvCameraController)

float GetBackBufferAspect()
{
    // A zero height also takes the fallback, which avoids a division by zero.
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    NiRenderTargetGroup* pkGroup = pkRenderer ? pkRenderer->GetDefaultRenderTargetGroup() : nullptr;
    if (!pkGroup || pkGroup->GetHeight(0) == 0)
        return 4.0f / 3.0f;
    return static_cast<float>(pkGroup->GetWidth(0)) / static_cast<float>(pkGroup->GetHeight(0));
}

KvCameraController::KvCameraController(float fHalfAngle, float fNear, float fFar, const NiPoint3* pkUp)
    : m_spCamera(new NiCamera), m_fHalfAngle(fHalfAngle), m_fNear(fNear), m_fFar(fFar), m_kUp(0.0f, 1.0f, 0.0f)
{
    m_spCamera->SetViewPort(NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
    UpdateFrustum();
    SetUpVector(pkUp);
}

KvCameraController::KvCameraController(NiCamera* pkCamera, const NiPoint3* pkUp)
    : m_spCamera(pkCamera), m_fHalfAngle(0.0f), m_fNear(1.0f), m_fFar(2.0f), m_kUp(0.0f, 1.0f, 0.0f)
{
    // For a perspective frustum the right extent is the tangent of the half angle, so atan2f
    // recovers it: an extent of 1 gives 45 degrees. UpdateFrustum() then replaces the vertical
    // extents to suit the back buffer.
    const NiViewFrustum& kFrustum = m_spCamera->GetViewFrustum();
    m_fHalfAngle = atan2f(fabsf(kFrustum.GetRight()), 1.0f);
    m_fNear = kFrustum.GetNear();
    m_fFar = kFrustum.GetFar();
    UpdateFrustum();
    if (pkUp)
        SetUpVector(pkUp);
    else
        m_kUp = m_spCamera->GetWorldRotate().GetCol(1);
}

KvCameraController::~KvCameraController() = default;

void KvCameraController::UpdateFrustum()
{
    // The camera holds its frustum to these limits, so they are widened before the new one is set.
    // They are never tightened again.
    if (m_spCamera->GetMinNearPlaneDist() > m_fNear)
        m_spCamera->SetMinNearPlaneDist(m_fNear);
    if (m_fNear > 0.0f && m_fFar / m_fNear > m_spCamera->GetMaxFarNearRatio())
        m_spCamera->SetMaxFarNearRatio(m_fFar / m_fNear);
    float fAspect = GetBackBufferAspect();
    // The half angle is horizontal, and the height follows from the aspect: 45 degrees at 4/3
    // gives 1 to each side and 0.75 up and down.
    float fT = tanf(m_fHalfAngle);
    m_spCamera->SetViewFrustum(NiViewFrustum(-fT, fT, fT / fAspect, -fT / fAspect, m_fNear, m_fFar, false));
    m_spCamera->Update(0.0f, true);
}

void KvCameraController::SetNearFar(float fNear, float fFar)
{
    // Equal values skip the rebuild, so a resized back buffer needs a direct UpdateFrustum() call.
    if (fNear == m_fNear && fFar == m_fFar)
        return;
    m_fNear = fNear;
    m_fFar = fFar;
    UpdateFrustum();
}

void KvCameraController::SetUpVector(const NiPoint3* pkUp)
{
    m_kUp = pkUp ? pkUp->UnitVector() : NiPoint3(0.0f, 1.0f, 0.0f);
}

void KvCameraController::ResetUpVector()
{
    if (m_spCamera)
        m_kUp = m_spCamera->GetWorldRotate().GetCol(1);
}

bool KvCameraController::LookAtDirection(const NiPoint3& kEye, const NiPoint3& kTarget, const NiPoint3& kDirection)
{
    // The two cross products give the up vector made perpendicular to the view direction. Its dot
    // product with m_kUp is the sine of the angle between view and up, so views within about 0.6
    // degrees of the up axis are refused before the camera is touched.
    NiPoint3 kRight = kDirection.UnitCross(m_kUp);
    NiPoint3 kNewUp = kRight.UnitCross(kDirection);
    float fDot = kNewUp.Dot(m_kUp);
    if (fDot > -0.01f && fDot < 0.01f)
        return false;
    // The eye is in world space, so under a parent it is turned back into the parent's frame.
    if (NiNode* pkParent = m_spCamera->GetParent())
        m_spCamera->SetTranslate(
            NiPoint3::MultiplyTransposed(pkParent->GetWorldRotate(), kEye - pkParent->GetWorldTranslate()));
    else
        m_spCamera->SetTranslate(kEye);
    // Aiming works from the world position, which this update refreshes; the second update applies
    // the new rotation.
    m_spCamera->Update(0.0f, true);
    bool bAimed = m_spCamera->AimAtPoint(kTarget, kNewUp);
    m_spCamera->Update(0.0f, true);
    return bAimed;
}

bool KvCameraController::LookAt(const NiPoint3& kEye, const NiPoint3& kTarget)
{
    // Equal points give no direction to look along.
    if (kEye == kTarget)
        return false;
    return LookAtDirection(kEye, kTarget, (kTarget - kEye).UnitVector());
}

bool KvCameraController::LookAlong(const NiPoint3& kEye, const NiPoint3& kDirection)
{
    return LookAtDirection(kEye, kEye + kDirection, kDirection.UnitVector());
}
