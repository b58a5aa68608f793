#pragma once
// A transform that turns an object so that one of its local axes points at another object,
// optionally rolled about that axis, with a translation and a scale from optional
// sub-interpolators.
// Record after the interpolator's: flags (u16), the object looked at (link, taken at once), its
// name, the transform (and, up to 10.1.0.109, three validity bytes), three interpolator links.

#include "engine/animation/NiInterpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/system/NiMatrix3.h"
#include "engine/system/NiSharedString.h"

class NiAVObject;

NI_DECLARE_HANDLE(NiLookAtInterpolator);

class NiLookAtInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS(NiLookAtInterpolator);

public:
    static constexpr uint16_t FLIP_MASK = 0x0001;
    static constexpr uint16_t AXIS_MASK = 0x0006;
    static constexpr unsigned int AXIS_SHIFT = 1;
    enum Axis : uint16_t
    {
        X = 0,
        Y = 1,
        Z = 2,
    };

    NiLookAtInterpolator();
    NiLookAtInterpolator(NiAVObject* pkLookAt, Axis eAxis, bool bFlip);
    ~NiLookAtInterpolator() override;

    // The rotation, in the parent's space of the driven object at the local position, that
    // points the flagged axis at (or, without flip, away from) the object looked at. False
    // (identity) when the two are too close to give a direction.
    static bool Aim(uint16_t usFlags, const NiAVObject* pkDriven, const NiAVObject* pkLookAt, const NiPoint3& kPos,
                    NiMatrix3& kRotation);

    bool UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue) override;
    bool SupportsTransform() const override { return true; }
    void Collapse() override;
    void GetKeyTimeRange(float& fBegin, float& fEnd) const override;
    void AddRangeBoundaryKeys(float fStart, float fEnd) override;
    NiInterpolatorPtr CopyForRange(float fStart, float fEnd) override;
    bool ResolveTargets(NiAVObjectPalette* pkPalette) override;
    bool SetUpTargets() override;
    bool AlwaysUpdates() const override { return true; }

    NiAVObject* GetLookAt() const { return m_pkLookAt; }
    void SetLookAt(NiAVObject* pkLookAt);
    const NiSharedString& GetLookAtName() const { return m_kLookAtName; }
    Axis GetAxis() const { return static_cast<Axis>((m_usFlags & AXIS_MASK) >> AXIS_SHIFT); }
    void SetAxis(Axis eAxis);
    bool GetFlip() const { return (m_usFlags & FLIP_MASK) != 0; }
    void SetFlip(bool bFlip);
    NiInterpolator* GetTranslateInterpolator() const { return m_aspInterps[0]; }
    NiInterpolator* GetRollInterpolator() const { return m_aspInterps[1]; }
    NiInterpolator* GetScaleInterpolator() const { return m_aspInterps[2]; }
    void SetTranslateInterpolator(NiInterpolator* pkInterp) { m_aspInterps[0] = pkInterp; }
    void SetRollInterpolator(NiInterpolator* pkInterp) { m_aspInterps[1] = pkInterp; }
    void SetScaleInterpolator(NiInterpolator* pkInterp) { m_aspInterps[2] = pkInterp; }
    const NiQuatTransform& GetTransform() const { return m_kTransform; }
    void SetTransform(const NiQuatTransform& kTransform) { m_kTransform = kTransform; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    // Interpolators that would hold this one again, or nest too deep, fail the load.
    void LoadBinary(NiObjectStream& kStream) override;
    void AfterLink(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

private:
    bool Fail(NiQuatTransform* pkOut);
    // Whether the held interpolators keep clear of this one and within the nesting bounds.
    bool NestingWithinBounds() const;
    // Lets go of the held interpolators and fails the load.
    void Refuse(NiObjectStream& kStream);

    uint16_t m_usFlags;
    NiAVObject* m_pkLookAt;
    NiSharedString m_kLookAtName;
    NiQuatTransform m_kTransform;
    // Translation, roll and scale.
    NiInterpolatorPtr m_aspInterps[3];
};
