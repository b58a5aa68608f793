#pragma once
// One engine camera with a perspective frustum kept in step with a half field-of-view angle,
// near and far distances and the back buffer's shape, and look-at operations that use an up
// vector of the controller's own.

#include "engine/scene/NiCamera.h"
#include "engine/system/NiClassInfo.h"
#include "engine/system/NiPoint3.h"
#include "engine/system/NiRefObject.h"

NI_DECLARE_HANDLE(KvCameraController);

// Width / height of the current renderer's back buffer; 4/3 without a renderer.
float GetBackBufferAspect();

class KvCameraController : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(KvCameraController);

public:
    KvCameraController(float fHalfAngle, float fNear, float fFar, const NiPoint3* pkUp);
    KvCameraController(NiCamera* pkCamera, const NiPoint3* pkUp);
    ~KvCameraController() override;

    NiCameraPtr GetCamera() const { return m_spCamera; }
    void UpdateFrustum();
    void SetNearFar(float fNear, float fFar);
    void SetUpVector(const NiPoint3* pkUp);
    void ResetUpVector();
    bool LookAt(const NiPoint3& kEye, const NiPoint3& kTarget);
    bool LookAlong(const NiPoint3& kEye, const NiPoint3& kDirection);
    bool LookAtDirection(const NiPoint3& kEye, const NiPoint3& kTarget, const NiPoint3& kDirection);

    float GetHalfAngle() const { return m_fHalfAngle; }
    float GetNear() const { return m_fNear; }
    float GetFar() const { return m_fFar; }
    const NiPoint3& GetUpVector() const { return m_kUp; }
    // The camera's view direction and right vector: the first and third columns of its world
    // rotation (zero without a camera).
    NiPoint3 GetViewDirection() const { return m_spCamera ? m_spCamera->GetWorldRotate().GetCol(0) : NiPoint3(0, 0, 0); }
    NiPoint3 GetRightVector() const { return m_spCamera ? m_spCamera->GetWorldRotate().GetCol(2) : NiPoint3(0, 0, 0); }

private:
    NiCameraPtr m_spCamera;
    float m_fHalfAngle;
    float m_fNear;
    float m_fFar;
    NiPoint3 m_kUp;
};
