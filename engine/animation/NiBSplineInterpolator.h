#pragma once
// The base of the B-spline interpolators: channels of control points in a shared store, all
// over one basis, evaluated at p = (t - start) / (end - start). A channel has no control
// points, and its posed value stands, when its handle is INVALID_HANDLE, when its points run
// past the store, or when the basis has fewer than four points. A parameter below 0, or a
// start time equal to the end time, evaluates at 0.
// Record: start and end time, the store link, the basis link, then the subclass's fields.

#include "engine/animation/NiBSplineData.h"
#include "engine/animation/NiInterpolator.h"

NI_DECLARE_HANDLE(NiBSplineInterpolator);

class NiBSplineInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS(NiBSplineInterpolator);

public:
    static constexpr unsigned int INVALID_HANDLE = NiBSplineData::INVALID_HANDLE;

    ~NiBSplineInterpolator() override;

    virtual uint16_t GetChannelCount() const = 0;
    virtual unsigned int GetControlPointCount(uint16_t usChannel) const;
    virtual unsigned int GetDimension(uint16_t usChannel) const = 0;
    virtual unsigned int GetDegree(uint16_t usChannel) const = 0;
    virtual bool IsChannelPosed(uint16_t usChannel) const = 0;
    virtual bool UsesCompactControlPoints() const { return false; }
    virtual unsigned int GetAllocatedSize(uint16_t usChannel) const;
    virtual unsigned int GetControlHandle(uint16_t usChannel) const = 0;
    virtual void SetControlHandle(unsigned int uiHandle, uint16_t usChannel) = 0;

    void Collapse() override {}
    void GetKeyTimeRange(float& fBegin, float& fEnd) const override;
    void AddRangeBoundaryKeys(float, float) override {}
    // B-spline interpolators are not cut to ranges.
    NiInterpolatorPtr CopyForRange(float, float) override { return nullptr; }

    void SetTimeRange(float fStart, float fEnd);
    void SetData(NiBSplineData* pkData, NiBSplineBasisData* pkBasisData);
    NiBSplineData* GetData() const { return m_spData; }
    NiBSplineBasisData* GetBasisData() const { return m_spBasisData; }

    void LoadBinary(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void CopyMembers(NiBSplineInterpolator* pkDest, NiCopyContext& kContext);

protected:
    NiBSplineInterpolator();
    NiBSplineInterpolator(NiBSplineData* pkData, NiBSplineBasisData* pkBasisData);

    // The compact classes' quantisation of a channel.
    virtual float ChannelOffset(uint16_t) const { return 0.0f; }
    virtual float ChannelHalfRange(uint16_t) const { return 0.0f; }
    float ParameterAt(float fTime) const;
    // Writes the channel's GetDimension values at p; false when it has no control points.
    bool EvaluateChannel(uint16_t usChannel, float fParameter, float* pfOut) const;

    float m_fStartTime;
    float m_fEndTime;
    NiBSplineDataPtr m_spData;
    NiBSplineBasisDataPtr m_spBasisData;
};
