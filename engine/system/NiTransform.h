#pragma once
// Rotation, translation and uniform scale: a point p goes to s (R p) + t. The form of every
// scene object's local and world transform. A plain value; default construction gives the
// identity (identity rotation, zero translation, scale 1).

#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"

class NiTransform
{
public:
    NiMatrix3 m_Rotate{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    NiPoint3 m_Translate;
    float m_fScale = 1.0f;

    constexpr NiTransform() = default;
    constexpr NiTransform(const NiMatrix3& kRotate, const NiPoint3& kTranslate, float fScale)
        : m_Rotate(kRotate), m_Translate(kTranslate), m_fScale(fScale)
    {
    }

    void MakeIdentity();

    // This after kOther: rotation R1 R2, translation T1 + s1 (R1 T2), scale s1 s2.
    NiTransform operator*(const NiTransform& kOther) const;
    // The transform of a point: s (R p) + t.
    NiPoint3 operator*(const NiPoint3& kPoint) const;
    // The inverse of a transform whose rotation is orthonormal: rotation transposed, scale
    // 1/s, translation -(R^T t)/s. The scale must not be 0.
    void Invert(NiTransform& kInverse) const;
    NiTransform Inverse() const;

    bool operator==(const NiTransform& kOther) const;
    bool operator!=(const NiTransform& kOther) const { return !(*this == kOther); }

    static const NiTransform IDENTITY;
};

static_assert(sizeof(NiTransform) == 52, "rotation, translation and scale, packed");

// The bulk forms, called through replaceable pointers so a platform can put faster ones in:
// each pkOut[i] = s (R pkIn[i]) + t, and for vectors pkOut[i] = R pkIn[i] (no scale, no
// renormalising). Input and output may be the same array.
using NiTransformPointsFunction = void (*)(unsigned short usCount, const NiPoint3* pkIn, NiPoint3* pkOut,
                                           const NiTransform& kTransform);
extern NiTransformPointsFunction NiTransformPoints;
extern NiTransformPointsFunction NiTransformVectors;
void NiTransformPointsDefault(unsigned short usCount, const NiPoint3* pkIn, NiPoint3* pkOut,
                              const NiTransform& kTransform);
void NiTransformVectorsDefault(unsigned short usCount, const NiPoint3* pkIn, NiPoint3* pkOut,
                               const NiTransform& kTransform);
