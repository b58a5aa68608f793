#pragma once
// The 2D transform of a map's texture coordinates: translation, rotation (radians) and scale
// (U, V), the scale and rotation taken about a centre. The 3 x 3 matrix maps (u, v, 1) to
// (u', v', 1):
//     (u', v') = R S ((u, v) - centre) + centre + translation,  R = (cos -sin; sin cos).
// The setters mark the transform changed when the value differs; UpdateTransform rebuilds
// the matrix then. The method word is kept for the renderer and the files; every method
// composes the matrix as above.

#include "engine/system/NiMatrix3.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiPoint2.h"

#include <cstdint>

class NiObjectStream;

class NiTextureTransform : public NiMemObject
{
public:
    static constexpr uint32_t DEFAULT_METHOD = 0;

    // Computes the matrix at once.
    NiTextureTransform(const NiPoint2& kTranslate = NiPoint2(0.0f, 0.0f), float fRotate = 0.0f,
                       const NiPoint2& kScale = NiPoint2(1.0f, 1.0f), const NiPoint2& kCenter = NiPoint2(0.5f, 0.5f),
                       uint32_t uiMethod = DEFAULT_METHOD);

    const NiPoint2& GetTranslate() const { return m_kTranslate; }
    void SetTranslate(const NiPoint2& kTranslate);
    float GetRotate() const { return m_fRotate; }
    void SetRotate(float fRotate);
    const NiPoint2& GetScale() const { return m_kScale; }
    void SetScale(const NiPoint2& kScale);
    const NiPoint2& GetCenter() const { return m_kCenter; }
    void SetCenter(const NiPoint2& kCenter);
    uint32_t GetTransformMethod() const { return m_uiMethod; }
    void SetTransformMethod(uint32_t uiMethod);

    bool IsChanged() const { return m_ucChanged != 0; }
    // Rebuilds the matrix when the transform changed and clears the flag.
    void UpdateTransform();
    // The matrix as last built.
    const NiMatrix3& GetMatrix() const { return m_kMatrix; }

    // The values (not the matrix or the flag).
    bool operator==(const NiTextureTransform& kOther) const;
    bool operator!=(const NiTextureTransform& kOther) const { return !(*this == kOther); }

    // Translation, rotation, scale, centre (floats) and the method (u32).
    void LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream) const;

private:
    void MarkChanged() { m_ucChanged = 1; }

    NiPoint2 m_kTranslate;
    float m_fRotate;
    NiPoint2 m_kScale;
    NiPoint2 m_kCenter;
    uint8_t m_ucChanged;
    NiMatrix3 m_kMatrix;
    uint32_t m_uiMethod;
};
