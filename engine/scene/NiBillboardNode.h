#pragma once
// A node that turns towards the camera when it is culled. Its world rotation is replaced
// (translation and scale stay), then the children's world data follow. A model faces the
// camera with its +z axis, +x to the right and +y up on the screen. The camera's world
// rotation has the view direction, the up and the right vector as its columns. Modes (bits
// 0-2 of the billboard flags):
//   ALWAYS_FACE_CAMERA  +z points at the camera, +y as close to the camera's up as it can
//   ROTATE_ABOUT_UP     turns only about its own up axis (+y as the update pass left it)
//   RIGID_FACE_CAMERA   takes the camera's orientation: +x right, +y up, +z against the view
//   ALWAYS_FACE_CENTER  +z points at the camera, +y as close to its own up as it can
//   RIGID_FACE_CENTER   as ALWAYS_FACE_CENTER
// The node's bound is centred on the node and encloses the children in every orientation.

#include "engine/scene/NiNode.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiBillboardNode);

class NiBillboardNode : public NiNode
{
    NI_DECLARE_CLASS(NiBillboardNode);

public:
    enum FaceMode
    {
        ALWAYS_FACE_CAMERA = 0,
        ROTATE_ABOUT_UP = 1,
        RIGID_FACE_CAMERA = 2,
        ALWAYS_FACE_CENTER = 3,
        RIGID_FACE_CENTER = 4
    };

    static constexpr uint16_t FACE_MODE_MASK = 0x0007;

    NiBillboardNode();
    ~NiBillboardNode() override;

    uint16_t GetBillboardFlags() const { return m_usBillboardFlags; }
    void SetBillboardFlags(uint16_t usFlags) { m_usBillboardFlags = usFlags; }
    FaceMode GetMode() const { return static_cast<FaceMode>(m_usBillboardFlags & FACE_MODE_MASK); }
    void SetMode(FaceMode eMode);

    // Turns the node for a camera of that world transform and updates the children's world
    // data (no controllers).
    void RotateToCamera(const NiTransform& kCameraWorld);

    void UpdateWorldBound() override;
    void OnVisible(NiCullVisitor& kVisitor) override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiBillboardNode* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usBillboardFlags;
};
