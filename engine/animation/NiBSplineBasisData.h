#pragma once
// The basis of uniform cubic B-splines clamped at both ends (knots 0, 0, 0, 0, 1, ..., n - 3,
// n - 3, n - 3, n - 3) over n control points, shared by the channels of one animation. The
// basis remembers the last parameter and its four values, so evaluating several channels at
// one parameter costs one computation.
// Record: the u32 control point count.

#include "engine/system/NiObject.h"

class NiBSplineBasis
{
public:
    // The four non-zero basis values at t (in [0, 1]) on the control points min..max (max =
    // min + 3). A parameter below 0 is taken as 0; with fewer than four control points no
    // values are computed and min = 0, max = 3 (the caller has no points to use then).
    void Compute(float fTime, int& iMin, int& iMax);
    float GetValue(int iIndex) const { return m_afValues[iIndex]; }
    int GetNumControlPoints() const { return m_iNumControlPoints; }
    void SetNumControlPoints(int iCount);
    bool operator==(const NiBSplineBasis& kOther) const { return m_iNumControlPoints == kOther.m_iNumControlPoints; }

private:
    int m_iNumControlPoints = 0;
    float m_afValues[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_fLastParam = -1.0f;
    int m_iLastMin = 0;
    int m_iLastMax = 3;
};

NI_DECLARE_HANDLE(NiBSplineBasisData);

class NiBSplineBasisData : public NiObject
{
    NI_DECLARE_CLASS(NiBSplineBasisData);

public:
    NiBSplineBasisData();
    ~NiBSplineBasisData() override;

    NiBSplineBasis& GetDegree3Basis() { return m_kBasis; }
    const NiBSplineBasis& GetDegree3Basis() const { return m_kBasis; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    NiBSplineBasis m_kBasis;
};
