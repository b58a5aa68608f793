/*
 * Declares an interpolator that leaves the curve work to a single NiPathCurve and adds only a
 * cache of the last position and rotation. The key replacement functions and SetConstVelocity go
 * through the curve so that its derived data is kept up; the other setters just store a bit or a
 * value, which takes effect when a frame is next computed.
 */
#pragma once
// A transform along a path: the position on a curve of position keys at the percentage that a
// float channel gives for the time, and, when following, the rotation of the curve's frame.
// Record after the interpolator's: path flags (u16), bank direction (i32), maximum bank angle,
// smoothing (f32), follow axis (i16), path data and percentage data links.

#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/animation/NiPathCurve.h"
#include "engine/system/NiQuaternion.h"

NI_DECLARE_HANDLE(NiPathInterpolator);

class NiPathInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS(NiPathInterpolator);

public:
    NiPathInterpolator();
    NiPathInterpolator(NiPosData* pkPathData, NiFloatData* pkPercentData);
    ~NiPathInterpolator() override;

    bool UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    bool SupportsTransform() const override { return true; }
    void GetKeyTimeRange(float& fBegin, float& fEnd) const override;
    void AddRangeBoundaryKeys(float fStart, float fEnd) override;
    NiInterpolatorPtr CopyForRange(float fStart, float fEnd) override;

    uint16_t GetKeyChannelCount() const override { return 2; }
    unsigned int GetKeyCount(uint16_t usChannel) const override;
    NiAnimationKey::KeyType GetKeyType(uint16_t usChannel) const override;
    NiAnimationKey::KeyContent GetKeyContent(uint16_t usChannel) const override;
    NiAnimationKey* GetKeyArray(uint16_t usChannel) const override;
    uint8_t GetKeyStride(uint16_t usChannel) const override;
    bool IsKeyChannelPosed(uint16_t) const override { return false; }

    NiPathCurve& GetPath() { return m_kPath; }
    const NiPathCurve& GetPath() const { return m_kPath; }
    void ReplacePathKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
    {
        m_kPath.SetPathKeys(pkKeys, uiCount, eType);
    }
    void ReplacePctKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType)
    {
        m_kPath.SetPercentKeys(pkKeys, uiCount, eType);
    }
    // May build the arc-length table at once, unlike the plain flag setters below. Switching off
    // keeps the table for later.
    void SetConstVelocity(bool bOn) { m_kPath.SetConstantVelocity(bOn); }
    void SetFollow(bool bOn) { m_kPath.SetFlag(NiPathCurve::FOLLOW_MASK, bOn); }
    void SetBank(bool bOn) { m_kPath.SetFlag(NiPathCurve::BANK_MASK, bOn); }
    void SetFlip(bool bOn) { m_kPath.SetFlag(NiPathCurve::FLIP_MASK, bOn); }
    void SetCurveNormal(bool bOn) { m_kPath.SetFlag(NiPathCurve::CURVE_NORMAL_MASK, bOn); }
    // A factor on the bank angle: 1 and -1 lean to opposite sides.
    void SetBankDir(int32_t iDir) { m_kPath.m_iBankDir = iDir; }
    void SetMaxBankAngle(float fAngle) { m_kPath.m_fMaxBankAngle = fAngle; }
    // The part of a segment on each side of a key over which the normal is blended: 0.1 covers its
    // first and last tenth. It has an effect only with the curve normal on, and 0 turns it off.
    void SetSmoothing(float fSmoothing) { m_kPath.m_fSmoothing = fSmoothing; }
    // The matrix column that takes the tangent: 1 or 2, with other values meaning column 0.
    void SetFollowAxis(int16_t sAxis) { m_kPath.m_sFollowAxis = sAxis; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

private:
    // NiPathCurve cannot be copied, so CreateCopy fills the new object's curve through CopyInto.
    NiPathCurve m_kPath;
    // Meaningful only after an update with following on, as the rotation is not computed
    // otherwise.
    NiQuaternion m_kRotation;
    NiPoint3 m_kPosition;
};
