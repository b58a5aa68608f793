/*
 * Combines and inverts transforms whose translation, rotation and scale may each be missing.
 * Results start fully invalid and receive a channel only when the inputs have it, so a gap in
 * either operand carries through to the result. The hierarchical operations let rotation and scale
 * act on the translation, while the per-channel ones keep the three apart.
 */
#include "engine/animation/NiQuatTransform.h"

#include "engine/system/NiFieldString.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiObjectStream.h"

namespace {

// One byte per version part: 0x0A, 0x01, 0x00, 0x6D is 10.1.0.109. The comparison in LoadBinary
// includes this version.
constexpr unsigned int QUAT_TRANSFORM_VALID_BYTES_UNTIL = 0x0A01006D;

// Falls back to the identity, so that the -FLT_MAX markers of an invalid rotation never enter the
// matrix arithmetic.
NiMatrix3 RotationOf(const NiQuaternion& kRotate, bool bValid)
{
    NiMatrix3 kMatrix = NiMatrix3::IDENTITY;
    if (bValid)
        kRotate.ToRotation(kMatrix);
    return kMatrix;
}

NiQuaternion NormalizedProduct(const NiQuaternion& kA, const NiQuaternion& kB)
{
    NiQuaternion kProduct = kA * kB;
    // Rounding moves a product of unit quaternions slightly off unit length; normalizing keeps the
    // error from growing over long chains.
    kProduct.Normalize();
    return kProduct;
}

} // namespace

const NiPoint3 NiQuatTransform::INVALID_TRANSLATE(-FLT_MAX, -FLT_MAX, -FLT_MAX);
const NiQuaternion NiQuatTransform::INVALID_ROTATE(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
const float NiQuatTransform::INVALID_SCALE = -FLT_MAX;

void NiQuatTransform::SetTranslateValid(bool bValid)
{
    // Passing true changes nothing: a channel becomes valid only by being given a value. The same
    // holds for rotation and scale below.
    if (!bValid)
        m_kTranslate = NiPoint3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void NiQuatTransform::SetRotateValid(bool bValid)
{
    if (!bValid)
        m_kRotate = NiQuaternion(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void NiQuatTransform::SetScaleValid(bool bValid)
{
    if (!bValid)
        m_fScale = -FLT_MAX;
}

void NiQuatTransform::MakeInvalid()
{
    *this = NiQuatTransform();
}

bool NiQuatTransform::operator==(const NiQuatTransform& kOther) const
{
    return m_kTranslate == kOther.m_kTranslate && m_kRotate == kOther.m_kRotate && m_fScale == kOther.m_fScale;
}

NiQuatTransform NiQuatTransform::operator*(const NiQuatTransform& kOther) const
{
    NiQuatTransform kResult;
    bool bScales = IsScaleValid() && kOther.IsScaleValid();
    bool bRotations = IsRotateValid() && kOther.IsRotateValid();
    if (bScales)
        kResult.m_fScale = m_fScale * kOther.m_fScale;
    if (bRotations)
        kResult.m_kRotate = NormalizedProduct(m_kRotate, kOther.m_kRotate);
    if (IsTranslateValid() && kOther.IsTranslateValid()) {
        // The rotation and scale of this transform act on the translation only if kOther has the
        // same channel too; otherwise identity and 1 stand in. With scales 2 and 1, no rotations
        // and translations (1, 0, 0) and (3, 0, 0), the result is 1 + 3 * 2 = 7 along x.
        NiMatrix3 kMatrix = RotationOf(m_kRotate, bRotations);
        kResult.m_kTranslate = m_kTranslate + (kMatrix * kOther.m_kTranslate) * (bScales ? m_fScale : 1.0f);
    }
    return kResult;
}

NiQuatTransform NiQuatTransform::ComposeChannels(const NiQuatTransform& kOther) const
{
    NiQuatTransform kResult;
    // The translation is neither rotated nor scaled: (1, 0, 0) and (3, 0, 0) give 4 along x
    // whatever the scales.
    if (IsTranslateValid() && kOther.IsTranslateValid())
        kResult.m_kTranslate = m_kTranslate + kOther.m_kTranslate;
    if (IsRotateValid() && kOther.IsRotateValid())
        kResult.m_kRotate = NormalizedProduct(m_kRotate, kOther.m_kRotate);
    if (IsScaleValid() && kOther.IsScaleValid())
        kResult.m_fScale = m_fScale * kOther.m_fScale;
    return kResult;
}

void NiQuatTransform::Invert(NiQuatTransform& kResult) const
{
    // Clears the result before this transform is read, so kResult must be a different object from
    // this one.
    kResult = NiQuatTransform();
    if (IsScaleValid())
        kResult.m_fScale = 1.0f / m_fScale;
    if (IsRotateValid())
        kResult.m_kRotate = m_kRotate.Conjugate();
    if (IsTranslateValid()) {
        // Uses the already inverted rotation and scale, so those must be set first. Scale 2 and
        // translation (4, 0, 0) without rotation give scale 0.5 and translation (-2, 0, 0), and 4
        // + 2 * -2 returns to 0.
        NiMatrix3 kMatrix = RotationOf(kResult.m_kRotate, IsRotateValid());
        kResult.m_kTranslate = (kMatrix * (-m_kTranslate)) * (IsScaleValid() ? kResult.m_fScale : 1.0f);
    }
}

void NiQuatTransform::InvertChannels(NiQuatTransform& kResult) const
{
    kResult = NiQuatTransform();
    if (IsTranslateValid())
        kResult.m_kTranslate = -m_kTranslate;
    if (IsRotateValid())
        kResult.m_kRotate = m_kRotate.Conjugate();
    if (IsScaleValid())
        kResult.m_fScale = 1.0f / m_fScale;
}

void NiQuatTransform::LoadBinary(NiObjectStream& kStream)
{
    kStream.Read(m_kTranslate);
    kStream.Read(m_kRotate);
    kStream.Read(m_fScale);
    if (kStream.GetFileVersion() <= QUAT_TRANSFORM_VALID_BYTES_UNTIL) {
        bool abValid[3] = {true, true, true};
        for (bool& bValid : abValid)
            kStream.Read(bValid);
        // Marking the first float is enough, because the validity tests look at nothing else; y, z
        // and w keep what the file held.
        if (!abValid[0])
            m_kTranslate.x = -FLT_MAX;
        if (!abValid[1])
            m_kRotate.x = -FLT_MAX;
        if (!abValid[2])
            m_fScale = -FLT_MAX;
    }
}

void NiQuatTransform::SaveBinary(NiObjectStream& kStream)
{
    kStream.Write(m_kTranslate);
    // The rotation goes out with w first, an order that must agree with how LoadBinary reads a
    // whole NiQuaternion. No validity bytes follow, since the markers travel in the floats.
    kStream.Write(m_kRotate.w);
    kStream.Write(m_kRotate.x);
    kStream.Write(m_kRotate.y);
    kStream.Write(m_kRotate.z);
    kStream.Write(m_fScale);
}

void NiQuatTransform::AppendFieldStrings(NiStringArray& kStrings) const
{
    kStrings.Append(NiMakeClassHeaderString("NiQuatTransform"));
    kStrings.Append(NiMakeFieldStringPoint3("m_kTranslate", m_kTranslate));
    kStrings.Append(NiMakeFieldStringQuaternion("m_kRotate", m_kRotate));
    kStrings.Append(NiMakeFieldStringFloat("m_fScale", m_fScale));
}
