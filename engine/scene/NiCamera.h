#pragma once
// A camera: a scene object whose world rotation's columns are the view direction, the up
// vector and the right vector, and whose world translation is its location. It carries the
// view frustum, the viewport on its render target (left, right, top, bottom in the unit
// square, y upwards) and the 4 x 4 world-to-clip matrix made from both.
//
// The matrix takes (p, 1) to clip coordinates (x, y, z, w), row i times the column (p, 1):
//   camera space   cx = R.(p - E), cy = U.(p - E), cz = D.(p - E)   (E location, D, U, R axes)
//   perspective    x = (2 cx - (r + l) cz) / (r - l), y = (2 cy - (t + b) cz) / (t - b),
//                  z = f (cz - n) / (f - n), w = cz
//   orthographic   x = (2 cx - (r + l)) / (r - l), y = (2 cy - (t + b)) / (t - b),
//                  z = (cz - n) / (f - n), w = 1
// so x / w and y / w run over [-1, 1] across the frustum and z / w over [0, 1] from near to
// far. It is rebuilt by the update pass (UpdateWorldData) and by SetViewFrustum.
//
// SetViewFrustum raises the near distance to at least far / the maximum far-to-near ratio
// and to at least the minimum near distance (10000 and 0.1 unless changed).

#include "engine/scene/NiAVObject.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiViewFrustum.h"

class NiRenderTargetGroup;

NI_DECLARE_HANDLE(NiCamera);

class NiCamera : public NiAVObject
{
    NI_DECLARE_CLASS(NiCamera);

public:
    static constexpr float DEFAULT_MIN_NEAR_PLANE_DIST = 0.1f;
    static constexpr float DEFAULT_MAX_FAR_NEAR_RATIO = 10000.0f;

    // Frustum (-0.5, 0.5, 0.5, -0.5, near 1, far 2, perspective), viewport (0, 1, 1, 0).
    NiCamera();
    ~NiCamera() override;

    const NiViewFrustum& GetViewFrustum() const { return m_kViewFrustum; }
    // Stores the frustum with the near rule above, then rebuilds the matrix.
    void SetViewFrustum(const NiViewFrustum& kFrustum);
    const NiRect<float>& GetViewPort() const { return m_kPort; }
    void SetViewPort(const NiRect<float>& kPort) { m_kPort = kPort; }
    float GetMinNearPlaneDist() const { return m_fMinNearPlaneDist; }
    void SetMinNearPlaneDist(float fDist) { m_fMinNearPlaneDist = fDist; }
    float GetMaxFarNearRatio() const { return m_fMaxFarNearRatio; }
    void SetMaxFarNearRatio(float fRatio) { m_fMaxFarNearRatio = fRatio; }

    // The world frame (columns of the world rotation and the world translation).
    NiPoint3 GetWorldLocation() const { return m_kWorld.m_Translate; }
    NiPoint3 GetWorldDirection() const { return m_kWorld.m_Rotate.GetCol(0); }
    NiPoint3 GetWorldUpVector() const { return m_kWorld.m_Rotate.GetCol(1); }
    NiPoint3 GetWorldRightVector() const { return m_kWorld.m_Rotate.GetCol(2); }

    // Row-major 4 x 4, rows as above.
    const float (*GetWorldToCameraMatrix() const)[4] { return m_aafWorldToCam; }
    // Rebuilds it from the world transform and the frustum.
    void UpdateWorldToCameraMatrix();

    // Projects a world point: false, with x and y left alone, when w is at most fZeroTolerance
    // (at or behind that depth in front of the camera) or when x / w or y / w lies outside
    // [-1, 1]; else x and y are mapped into the viewport: (l + r)/2 + x (r - l)/2 and
    // (b + t)/2 + y (t - b)/2, which is 0..1 with y upwards for the whole target.
    bool WorldToNormalizedScreen(const NiPoint3& kPoint, float& fX, float& fY, float fZeroTolerance = 1e-5f) const;

    // The world-space line of sight through a pixel of a target of the given size (x to the
    // right, y downwards, from the top-left corner): origin and unit direction. False, with
    // the outputs left alone, outside the target, outside the viewport or for an empty size.
    bool PixelToWorldRay(float fX, float fY, unsigned int uiTargetWidth, unsigned int uiTargetHeight, NiPoint3& kOrigin,
                         NiPoint3& kDirection) const;
    // The same on buffer 0 of a render-target group: the one given, else the current
    // renderer's current group, else its default group; false without any.
    bool PixelToWorldRay(float fX, float fY, NiPoint3& kOrigin, NiPoint3& kDirection,
                         const NiRenderTargetGroup* pkTarget = nullptr) const;

    // Turns the camera (its local rotation; the world one follows at the next update) so that
    // it looks at a world point with the up vector's part across the view as its up. False,
    // and no change, when the point is at the camera or the up vector lies along the view.
    bool AimAtPoint(const NiPoint3& kWorldPoint, const NiPoint3& kWorldUp);
    bool LookAtWorldPoint(const NiPoint3& kWorldPoint, const NiPoint3& kWorldUp)
    {
        return AimAtPoint(kWorldPoint, kWorldUp);
    }

    void UpdateWorldData() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The base, the frustum, the viewport and the two near-plane limits.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiCamera* pkDest, NiCopyContext& kContext);

protected:
    float m_aafWorldToCam[4][4];
    NiViewFrustum m_kViewFrustum;
    float m_fMinNearPlaneDist;
    float m_fMaxFarNearRatio;
    NiRect<float> m_kPort;
};
