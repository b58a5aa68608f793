#pragma once
// What the path interpolator and the older path controller share: position keys along a curve
// reached at percentages, a percentage-over-time channel, and the frame that follows the
// curve (flipping, banking, smoothing the normal around keys), with the arc-length table that
// turns percentages into constant speed.

#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiPosData.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiPoint3.h"

#include <cstdint>

class NiCopyContext;
class NiObjectStream;

class NiPathCurve
{
public:
    static constexpr uint16_t REBUILD_MASK = 0x0001;
    static constexpr uint16_t OPEN_MASK = 0x0002;
    static constexpr uint16_t CURVE_NORMAL_MASK = 0x0004;
    static constexpr uint16_t BANK_MASK = 0x0008;
    static constexpr uint16_t CONSTANT_VELOCITY_MASK = 0x0010;
    static constexpr uint16_t FOLLOW_MASK = 0x0020;
    static constexpr uint16_t FLIP_MASK = 0x0040;

    NiPathCurve() = default;
    ~NiPathCurve();
    NiPathCurve(const NiPathCurve&) = delete;
    NiPathCurve& operator=(const NiPathCurve&) = delete;

    void SetPathKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType);
    void SetPercentKeys(NiAnimationKey* pkKeys, unsigned int uiCount, NiAnimationKey::KeyType eType);
    void SetConstantVelocity(bool bOn);
    bool GetFlag(uint16_t usMask) const { return (m_usFlags & usMask) != 0; }
    void SetFlag(uint16_t usMask, bool bOn)
    {
        m_usFlags = static_cast<uint16_t>(bOn ? (m_usFlags | usMask) : (m_usFlags & ~usMask));
    }
    uint16_t GetFlags() const { return m_usFlags; }

    // The percentage at a time; false without percentage keys.
    bool PercentAt(float fTime, float& fPercent);
    // The segment (a, a + 1) and the parameter in it for a percentage; needs two path keys.
    void Lookup(float fPercent, unsigned int& uiSegment, float& fT);
    NiPoint3 PositionAt(unsigned int uiSegment, float fT) const;
    NiMatrix3 FrameAt(unsigned int uiSegment, float fT) const;
    float ArcLength(unsigned int uiSegment, float fT) const;
    void BuildArcLengths();
    // After linking or loading: rebuild the table when asked, curvature from the keys.
    void Prepare();

    // Fields in record order after the flags.
    void LoadFields(NiObjectStream& kStream);
    void ResolveLinks(NiObjectStream& kStream);
    void SaveFields(NiObjectStream& kStream) const;
    void RegisterForSave(NiObjectStream& kStream) const;
    bool IsEqual(const NiPathCurve& kOther) const;
    void CopyInto(NiPathCurve& kDest) const;
    void FixupCopy(NiCopyContext& kContext);

    unsigned int PathKeyCount() const { return m_spPathData ? m_spPathData->GetNumKeys() : 0; }
    unsigned int PercentKeyCount() const { return m_spPctData ? m_spPctData->GetNumKeys() : 0; }

    uint16_t m_usFlags = 3;
    unsigned int m_uiLastPathIdx = 0;
    unsigned int m_uiLastPctIdx = 0;
    NiPosDataPtr m_spPathData;
    NiFloatDataPtr m_spPctData;
    float* m_pfPartialLength = nullptr;
    float m_fTotalLength = -1.0f;
    float m_fMaxBankAngle = 0.0f;
    float m_fSmoothing = 0.0f;
    int16_t m_sFollowAxis = 0;
    float m_fMaxCurvature = 0.0f;
    int32_t m_iBankDir = 1;

private:
    NiAnimationKey* PathKey(unsigned int ui) const;
    NiPoint3 Derivative(unsigned int uiSegment, float fT) const;
    void CurveFrame(unsigned int uiSegment, float fT, NiPoint3& kTangent, NiPoint3& kNormal, float& fCurvature) const;
    void UpdateOpenFlag();
};
