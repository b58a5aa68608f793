#pragma once
// Translation, rotation and scale as three channels that are each valid or not: the value in
// which transform interpolators and blends deliver. A channel is invalid when its first float
// (translation x, rotation x, scale) is -FLT_MAX; a default transform has all three invalid.

#include "engine/system/NiPoint3.h"
#include "engine/system/NiQuaternion.h"

#include <cfloat>

class NiObjectStream;
class NiStringArray;

class NiQuatTransform
{
public:
    // Made for every item of every blended bone each frame: inline, so that the blends keep
    // their values in registers around it.
    NiQuatTransform()
        : m_kTranslate(-FLT_MAX, -FLT_MAX, -FLT_MAX), m_kRotate(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX),
          m_fScale(-FLT_MAX)
    {
    }
    NiQuatTransform(const NiPoint3& kTranslate, const NiQuaternion& kRotate, float fScale)
        : m_kTranslate(kTranslate), m_kRotate(kRotate), m_fScale(fScale)
    {
    }

    const NiPoint3& GetTranslate() const { return m_kTranslate; }
    void SetTranslate(const NiPoint3& kTranslate) { m_kTranslate = kTranslate; }
    const NiQuaternion& GetRotate() const { return m_kRotate; }
    void SetRotate(const NiQuaternion& kRotate) { m_kRotate = kRotate; }
    float GetScale() const { return m_fScale; }
    void SetScale(float fScale) { m_fScale = fScale; }

    bool IsTranslateValid() const { return m_kTranslate.x != -FLT_MAX; }
    bool IsRotateValid() const { return m_kRotate.x != -FLT_MAX; }
    bool IsScaleValid() const { return m_fScale != -FLT_MAX; }
    bool IsFullyInvalid() const { return !IsTranslateValid() && !IsRotateValid() && !IsScaleValid(); }
    void SetTranslateValid(bool bValid);
    void SetRotateValid(bool bValid);
    void SetScaleValid(bool bValid);
    void MakeInvalid();

    bool operator==(const NiQuatTransform& kOther) const;
    bool operator!=(const NiQuatTransform& kOther) const { return !(*this == kOther); }
    // Hierarchical composition: this applied after kOther's placement in this frame.
    NiQuatTransform operator*(const NiQuatTransform& kOther) const;
    // Each channel on its own: sum, product, product.
    NiQuatTransform ComposeChannels(const NiQuatTransform& kOther) const;
    // The full inverse, and the per-channel inverse.
    void Invert(NiQuatTransform& kResult) const;
    void InvertChannels(NiQuatTransform& kResult) const;
    NiQuatTransform HierInvert() const
    {
        NiQuatTransform kResult;
        Invert(kResult);
        return kResult;
    }

    // Eight floats; files of 10.1.0.109 and older add three validity bytes.
    void LoadBinary(NiObjectStream& kStream);
    void SaveBinary(NiObjectStream& kStream);
    void AppendFieldStrings(NiStringArray& kStrings) const;

    static const NiPoint3 INVALID_TRANSLATE;
    static const NiQuaternion INVALID_ROTATE;
    static const float INVALID_SCALE;

    NiPoint3 m_kTranslate;
    NiQuaternion m_kRotate;
    float m_fScale;
};
