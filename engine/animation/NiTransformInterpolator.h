#pragma once
// A transform from the rotation, position and scale channels of an NiTransformData, each
// part without keys taken from the posed transform (which also keeps the last result).
// Channels: 0 position, 1 rotation, 2 scale.
// Record: the posed transform (with validity bytes up to 10.1.0.109), then the data link.

#include "engine/animation/NiKeyBasedInterpolator.h"
#include "engine/animation/NiTransformData.h"

NI_DECLARE_HANDLE(NiTransformInterpolator);

class NiTransformInterpolator : public NiKeyBasedInterpolator
{
    NI_DECLARE_CLASS(NiTransformInterpolator);

public:
    NiTransformInterpolator();
    explicit NiTransformInterpolator(NiTransformData* pkData);
    explicit NiTransformInterpolator(const NiQuatTransform& kPose);
    ~NiTransformInterpolator() override;

    bool UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    bool SupportsTransform() const override { return true; }
    void Collapse() override;
    void GetKeyTimeRange(float& fBegin, float& fEnd) const override;
    void AddRangeBoundaryKeys(float fStart, float fEnd) override;
    NiInterpolatorPtr CopyForRange(float fStart, float fEnd) override;

    uint16_t GetKeyChannelCount() const override { return 3; }
    unsigned int GetKeyCount(uint16_t usChannel) const override;
    NiAnimationKey::KeyType GetKeyType(uint16_t usChannel) const override;
    NiAnimationKey::KeyContent GetKeyContent(uint16_t usChannel) const override;
    NiAnimationKey* GetKeyArray(uint16_t usChannel) const override;
    uint8_t GetKeyStride(uint16_t usChannel) const override;
    bool IsKeyChannelPosed(uint16_t usChannel) const override;

    NiTransformData* GetData() const { return m_spData; }
    // The cache indexes restart.
    void SetData(NiTransformData* pkData);
    const NiQuatTransform& GetPoseValue() const { return m_kTransformValue; }
    // Each sets the part's pose and empties its key channel.
    void SetPoseTranslate(const NiPoint3& kTranslate);
    void SetPoseRotate(const NiQuaternion& kRotate);
    void SetPoseScale(float fScale);
    // The valid parts, in the order rotation, scale, translation.
    void SetPoseValue(const NiQuatTransform& kPose);

#if defined(__SSE2__)
    // Whether the translation and rotation come from linear keys (two at least, of the plain key
    // size) and the scale from none: the channels of nearly every bone, which UpdatePackedLinear
    // serves while the key table's linear rows are the engine's own (NiAnimationKey::OwnLinearRows).
    bool IsPackedLinear() const;
    // UpdateTransform of such an interpolator, with the translation (lanes 0 to 2) and the
    // rotation (w, x, y, z) in registers: the same values, the same state after it.
    bool UpdatePackedLinear(float fTime, __m128& kTranslate, __m128& kRotate, float& fScale);
#endif

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

private:
    const NiKeyChannel* Channel(uint16_t usChannel) const;

    NiQuatTransform m_kTransformValue;
    NiTransformDataPtr m_spData;
    unsigned int m_uiLastTransIdx;
    unsigned int m_uiLastRotIdx;
    unsigned int m_uiLastScaleIdx;
};

// Every bone of every playing sequence runs this each frame: inline, so that the blends can
// call it without the virtual call for interpolators of exactly this class.

NI_HOT_INLINE bool NiTransformInterpolator::UpdateTransform(float fTime, NiObjectNET*, NiQuatTransform& kValue)
{
    // Worked on in registers and stored once: reading back the parts just stored, as one wider
    // load, would wait for the stores to drain.
    NiQuatTransform kPose = m_kTransformValue;
    if (fTime != m_fLastTime && m_spData) {
        const NiKeyChannel& kPos = m_spData->GetPosChannel();
        const NiKeyChannel& kRot = m_spData->GetRotChannel();
        const NiKeyChannel& kScale = m_spData->GetScaleChannel();
        // Linear keys inline; the table for every other kind.
        if (kPos.GetNumKeys() &&
            !NiAnimationKey::LinearPosValueAt(fTime, kPos.GetKeys(), kPos.GetType(), kPos.GetNumKeys(),
                                              m_uiLastTransIdx, kPos.GetKeySize(), kPose.m_kTranslate))
            kPose.m_kTranslate = NiAnimationKey::PosValueAt(fTime, kPos.GetKeys(), kPos.GetType(), kPos.GetNumKeys(),
                                                            m_uiLastTransIdx, kPos.GetKeySize());
        if (kRot.GetNumKeys() &&
            !NiAnimationKey::LinearRotValueAt(fTime, kRot.GetKeys(), kRot.GetType(), kRot.GetNumKeys(), m_uiLastRotIdx,
                                              kRot.GetKeySize(), kPose.m_kRotate))
            kPose.m_kRotate = NiAnimationKey::RotValueAt(fTime, kRot.GetKeys(), kRot.GetType(), kRot.GetNumKeys(),
                                                         m_uiLastRotIdx, kRot.GetKeySize());
        if (kScale.GetNumKeys())
            kPose.m_fScale = NiAnimationKey::FloatValueAt(fTime, kScale.GetKeys(), kScale.GetType(),
                                                          kScale.GetNumKeys(), m_uiLastScaleIdx, kScale.GetKeySize());
        m_kTransformValue = kPose;
    }
    kValue = kPose;
    if (kPose.IsFullyInvalid())
        return false;
    m_fLastTime = fTime;
    return true;
}

#if defined(__SSE2__)
NI_HOT_INLINE bool NiTransformInterpolator::IsPackedLinear() const
{
    const NiTransformData* pkData = m_spData;
    return pkData && !pkData->GetScaleChannel().GetNumKeys() && pkData->GetPosChannel().HasPlainLinearKeys() &&
           pkData->GetRotChannel().HasPlainLinearKeys();
}

NI_HOT_INLINE bool NiTransformInterpolator::UpdatePackedLinear(float fTime, __m128& kTranslate, __m128& kRotate,
                                                              float& fScale)
{
    NiQuatTransform& kPose = m_kTransformValue;
    float* pfTranslate = &kPose.m_kTranslate.x;
    float* pfRotate = &kPose.m_kRotate.w;
    if (fTime != m_fLastTime) {
        const NiKeyChannel& kPos = m_spData->GetPosChannel();
        const NiKeyChannel& kRot = m_spData->GetRotChannel();
        // The key sizes are the plain ones (IsPackedLinear): constants, for the look-ups' strides.
        kTranslate = NiPackedLinearPos(fTime, kPos.GetKeys(), kPos.GetNumKeys(), m_uiLastTransIdx, sizeof(NiPosKey));
        kRotate = NiPackedLinearRot(fTime, kRot.GetKeys(), kRot.GetNumKeys(), m_uiLastRotIdx, sizeof(NiRotKey));
        // x and y, then z; the rotation's four floats.
        _mm_storel_pi(reinterpret_cast<__m64*>(pfTranslate), kTranslate);
        _mm_store_ss(pfTranslate + 2, _mm_movehl_ps(kTranslate, kTranslate));
        _mm_storeu_ps(pfRotate, kRotate);
    } else {
        kTranslate = _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(pfTranslate)),
                                   _mm_load_ss(pfTranslate + 2));
        kRotate = _mm_loadu_ps(pfRotate);
    }
    fScale = kPose.m_fScale;
    // IsFullyInvalid, read from the registers.
    if (_mm_cvtss_f32(kTranslate) == -FLT_MAX &&
        _mm_cvtss_f32(_mm_shuffle_ps(kRotate, kRotate, _MM_SHUFFLE(1, 1, 1, 1))) == -FLT_MAX && fScale == -FLT_MAX)
        return false;
    m_fLastTime = fTime;
    return true;
}
#endif
