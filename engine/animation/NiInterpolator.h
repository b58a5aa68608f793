#pragma once
// The root of the interpolators: what an animated quantity's value is at a time. Each
// concrete interpolator answers one of the typed updates (and the matching Supports query);
// an update answers false, and leaves the value invalid or untouched, when it has no value.
//
// Invalid values: a float is -FLT_MAX, a point, colour or quaternion has every component
// -FLT_MAX (tested on x), a bool value is the byte 2; transforms are invalid per channel.
//
// m_fLastTime is the time of the last successful update: an update at the same time answers
// the stored value. It is neither streamed nor copied.

#include "engine/animation/NiQuatTransform.h"
#include "engine/system/NiColor.h"
#include "engine/system/NiObject.h"

#include <cfloat>
#include <cstdint>

class NiAVObjectPalette;
class NiObjectNET;

NI_DECLARE_HANDLE(NiInterpolator);

class NiInterpolator : public NiObject
{
    NI_DECLARE_CLASS(NiInterpolator);

public:
    static constexpr float INVALID_FLOAT = -FLT_MAX;
    static constexpr uint8_t INVALID_BOOL = 2;
    static const NiPoint3 INVALID_POINT3;
    static const NiQuaternion INVALID_QUATERNION;
    static const NiColorA INVALID_COLORA;

    ~NiInterpolator() override;

    virtual bool UpdateTransform(float fTime, NiObjectNET* pkTarget, NiQuatTransform& kValue);
    virtual bool UpdateColor(float fTime, NiObjectNET* pkTarget, NiColorA& kValue);
    virtual bool UpdatePoint3(float fTime, NiObjectNET* pkTarget, NiPoint3& kValue);
    virtual bool UpdateQuaternion(float fTime, NiObjectNET* pkTarget, NiQuaternion& kValue);
    virtual bool UpdateFloat(float fTime, NiObjectNET* pkTarget, float& fValue);
    virtual bool UpdateBool(float fTime, NiObjectNET* pkTarget, bool& bValue);
    virtual bool SupportsBool() const { return false; }
    virtual bool SupportsFloat() const { return false; }
    virtual bool SupportsQuaternion() const { return false; }
    virtual bool SupportsPoint3() const { return false; }
    virtual bool SupportsColor() const { return false; }
    virtual bool SupportsTransform() const { return false; }
    // Replaces key data that cannot change the value by a posed value.
    virtual void Collapse() {}
    // First and last key time over all channels; 0 and 0 without keys.
    virtual void GetKeyTimeRange(float& fBegin, float& fEnd) const;
    // Keys at exactly fStart and fEnd where none stand.
    virtual void AddRangeBoundaryKeys(float fStart, float fEnd);
    // A new interpolator whose keys cover [fStart, fEnd] (here a full copy).
    virtual NiInterpolatorPtr CopyForRange(float fStart, float fEnd);
    virtual bool ResolveTargets(NiAVObjectPalette* pkPalette);
    virtual bool SetUpTargets();
    // Evaluated even when the controller's time did not change.
    virtual bool AlwaysUpdates() const { return false; }

    bool HandlesBool() const { return SupportsBool(); }
    bool HandlesFloat() const { return SupportsFloat(); }
    bool HandlesQuaternion() const { return SupportsQuaternion(); }
    bool HandlesPoint3() const { return SupportsPoint3(); }
    bool HandlesColor() const { return SupportsColor(); }
    bool HandlesTransform() const { return SupportsTransform(); }
    void CollapseToPose() { Collapse(); }
    void ExtendKeysToRange(float fStart, float fEnd) { AddRangeBoundaryKeys(fStart, fEnd); }
    NiInterpolatorPtr MakeSequenceCopy(float fStart, float fEnd);
    bool DetachTargets() { return SetUpTargets(); }
    bool UpdatesEveryTime() const { return AlwaysUpdates(); }

    float GetLastTime() const { return m_fLastTime; }

    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiInterpolator* pkDest, NiCopyContext& kContext);

    static bool IsInvalid(float fValue) { return fValue == INVALID_FLOAT; }
    static bool IsInvalid(const NiPoint3& kValue) { return kValue.x == -FLT_MAX; }
    static bool IsInvalid(const NiQuaternion& kValue) { return kValue.x == -FLT_MAX; }
    static bool IsInvalid(const NiColorA& kValue) { return kValue.r == -FLT_MAX; }

protected:
    NiInterpolator();

    float m_fLastTime;
};
