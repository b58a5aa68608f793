// A moving box against a moving triangle: separating axes at the start and end of the span.

#include "engine/collision/NiBVIntersect.h"
#include "engine/collision/NiBoxBV.h"

#include <cmath>

namespace {

constexpr int BOX_TRI_NEXT1[3] = {1, 2, 0};
constexpr int BOX_TRI_NEXT2[3] = {2, 0, 1};

float BoxTriSign(float fValue)
{
    return fValue > 0.0f ? 1.0f : (fValue < 0.0f ? -1.0f : 0.0f);
}

// The leading feature of the triangle on an axis: a vertex (0-2) or, on a cross axis, the
// edge of two vertices (3).
constexpr int BOX_TRI_EDGE = 3;

// One axis with the box centre as origin: the box covers -m_fR to m_fR, and the triangle m_fMin to
// m_fMax at the start, moving at m_fSpeed. The axis need not be unit: all these values scale with
// its length, so comparisons and times are unaffected.
struct BoxTriAxis
{
    NiPoint3 m_kAxis;
    float m_fR;
    float m_fMin;
    float m_fMax;
    float m_fSpeed;
    int m_iLeadMin; // feature giving the minimum
    int m_iLeadMax; // feature giving the maximum
};

class BoxTriFrame
{
public:
    BoxTriFrame(const NiBoxPrim& kBox, const NiPoint3& kBoxVelocity, const NiPoint3& kQ0, const NiPoint3& kQ1,
                const NiPoint3& kQ2, const NiPoint3& kTriVelocity)
        : m_kBox(kBox)
    {
        m_akE[0] = kQ1 - kQ0;
        m_akE[1] = kQ2 - kQ0;
        // This edge runs from vertex 1 to vertex 2; the other two start at vertex 0.
        m_akE[2] = m_akE[1] - m_akE[0];
        m_kN = m_akE[0].Cross(m_akE[1]);
        m_kD = kQ0 - kBox.m_kCenter;
        m_kW = kTriVelocity - kBoxVelocity;
    }

    // Axis index 1..13.
    BoxTriAxis Axis(int iIndex) const
    {
        BoxTriAxis kAxis;
        const float* a = m_kBox.m_afExtent;
        if (iIndex == 1) {
            kAxis.m_kAxis = m_kN;
            kAxis.m_fR = a[0] * std::fabs(m_kN * m_kBox.m_akAxis[0]) + a[1] * std::fabs(m_kN * m_kBox.m_akAxis[1]) +
                         a[2] * std::fabs(m_kN * m_kBox.m_akAxis[2]);
            // The whole triangle projects to one value on its own normal, so vertex 0 stands for
            // all three.
            kAxis.m_fMin = kAxis.m_fMax = m_kN * m_kD;
            kAxis.m_iLeadMin = kAxis.m_iLeadMax = 0;
        } else if (iIndex <= 4) {
            int k = iIndex - 2;
            kAxis.m_kAxis = m_kBox.m_akAxis[k];
            kAxis.m_fR = a[k];
            // fD1 and fD2 place vertices 1 and 2 relative to vertex 0: -1 and -3 give lead 2 and a
            // minimum of fBase - 3.
            float fBase = kAxis.m_kAxis * m_kD;
            float fD1 = kAxis.m_kAxis * m_akE[0];
            float fD2 = kAxis.m_kAxis * m_akE[1];
            kAxis.m_iLeadMin = fD1 <= 0.0f ? (fD2 < fD1 ? 2 : 1) : (fD2 >= 0.0f ? 0 : 2);
            kAxis.m_iLeadMax = fD1 > 0.0f ? (fD1 <= fD2 ? 2 : 1) : (fD2 < 0.0f ? 0 : 2);
            kAxis.m_fMin = fBase + std::fmin(0.0f, std::fmin(fD1, fD2));
            kAxis.m_fMax = fBase + std::fmax(0.0f, std::fmax(fD1, fD2));
        } else {
            // Index 9 gives i = 1, j = 1. The axis is perpendicular to edge j, so both ends of
            // that edge share one projection, and the remaining vertex differs from it by box axis
            // i dotted with the normal, with a sign that depends on the edge.
            int i = (iIndex - 5) / 3;
            int j = (iIndex - 5) % 3;
            int i1 = BOX_TRI_NEXT1[i], i2 = BOX_TRI_NEXT2[i];
            kAxis.m_kAxis = m_kBox.m_akAxis[i].Cross(m_akE[j]);
            kAxis.m_fR = a[i1] * std::fabs(kAxis.m_kAxis * m_kBox.m_akAxis[i1]) +
                         a[i2] * std::fabs(kAxis.m_kAxis * m_kBox.m_akAxis[i2]);
            float fAN = m_kBox.m_akAxis[i] * m_kN;
            float fEdge, fVertex;
            int iVertex;
            if (j == 0) {
                fEdge = kAxis.m_kAxis * m_kD;
                fVertex = fEdge + fAN;
                iVertex = 2;
            } else if (j == 1) {
                fEdge = kAxis.m_kAxis * m_kD;
                fVertex = fEdge - fAN;
                iVertex = 1;
            } else {
                fVertex = kAxis.m_kAxis * m_kD;
                fEdge = fVertex - fAN;
                iVertex = 0;
            }
            kAxis.m_fMin = std::fmin(fEdge, fVertex);
            kAxis.m_fMax = std::fmax(fEdge, fVertex);
            kAxis.m_iLeadMin = fVertex < fEdge ? iVertex : BOX_TRI_EDGE;
            kAxis.m_iLeadMax = fVertex > fEdge ? iVertex : BOX_TRI_EDGE;
        }
        kAxis.m_fSpeed = kAxis.m_kAxis * m_kW;
        return kAxis;
    }

    const NiBoxPrim& m_kBox;
    NiPoint3 m_akE[3];
    NiPoint3 m_kN;
    NiPoint3 m_kD;
    NiPoint3 m_kW;
};

} // namespace

bool TestBoxTri(NI_BV_TRI_TEST_ARGS)
{
    BoxTriFrame kFrame(static_cast<NiBoxBV&>(kVolume).GetBox(), kVelocity, kVertex0, kVertex1, kVertex2,
                       kTriVelocity);
    for (int iIndex = 1; iIndex <= 13; ++iIndex) {
        BoxTriAxis kAxis = kFrame.Axis(iIndex);
        float fShift = fTime * kAxis.m_fSpeed;
        // The triangle must be beyond the same side of the box at both ends of the span to count
        // as separated; exact touching does not.
        if ((kAxis.m_fMin > kAxis.m_fR && kAxis.m_fMin + fShift > kAxis.m_fR) ||
            (kAxis.m_fMax < -kAxis.m_fR && kAxis.m_fMax + fShift < -kAxis.m_fR))
            return false;
    }
    return true;
}

bool FindBoxTri(NI_BV_TRI_FIND_ARGS)
{
    const NiBoxPrim& kBox = static_cast<NiBoxBV&>(kVolume).GetBox();
    BoxTriFrame kFrame(kBox, kVelocity, kVertex0, kVertex1, kVertex2, kTriVelocity);
    fContactTime = 0.0f;
    int iRecorded = 0;
    float fSide = 1.0f;
    int iLead = 0;
    BoxTriAxis kRecorded{};
    for (int iIndex = 1; iIndex <= 13; ++iIndex) {
        BoxTriAxis kAxis = kFrame.Axis(iIndex);
        float fShift = fTime * kAxis.m_fSpeed;
        if (kAxis.m_fMin > kAxis.m_fR) {
            if (kAxis.m_fMin + fShift > kAxis.m_fR)
                return false;
            // A minimum of 5, a radius of 2 and a speed of -6 give 0.5. The speed cannot be zero
            // here: the gap was open at the start and has closed by the end.
            float fT = (kAxis.m_fR - kAxis.m_fMin) / kAxis.m_fSpeed;
            if (fT > fContactTime) {
                fContactTime = fT;
                iRecorded = iIndex;
                fSide = 1.0f;
                // The feature facing the box leads: the minimum when the triangle is on the
                // positive side, the maximum on the negative.
                iLead = kAxis.m_iLeadMin;
                kRecorded = kAxis;
            }
        } else if (kAxis.m_fMax < -kAxis.m_fR) {
            if (kAxis.m_fMax + fShift < -kAxis.m_fR)
                return false;
            float fT = -(kAxis.m_fMax + kAxis.m_fR) / kAxis.m_fSpeed;
            if (fT > fContactTime) {
                fContactTime = fT;
                iRecorded = iIndex;
                fSide = -1.0f;
                iLead = kAxis.m_iLeadMax;
                kRecorded = kAxis;
            }
        }
    }

    float fT = fContactTime;
    NiPoint3 kC = kBox.m_kCenter + kVelocity * fT;
    const NiPoint3 akQ[3] = {kVertex0 + kTriVelocity * fT, kVertex1 + kTriVelocity * fT, kVertex2 + kTriVelocity * fT};
    // Nothing was entered, so the contact time is 0 and the starting positions apply: halfway
    // between the triangle's centroid and the box centre.
    if (iRecorded == 0) {
        kContactPoint = ((kVertex0 + kVertex1 + kVertex2) * (1.0f / 3.0f) + kBox.m_kCenter) * 0.5f;
    } else if (iRecorded == 1) {
        // On the triangle's normal the box leads: its corner furthest towards the plane. A box
        // axis parallel to the plane has sign 0 and stays at its middle.
        kContactPoint = kC;
        for (int k = 0; k < 3; ++k)
            kContactPoint += kBox.m_akAxis[k] * (fSide * BoxTriSign(kFrame.m_kN * kBox.m_akAxis[k]) * kBox.m_afExtent[k]);
    } else if (iRecorded <= 4) {
        // On a box axis the lead is a vertex number, 0 to 2, never the edge value.
        kContactPoint = akQ[iLead];
    } else {
        int i = (iRecorded - 5) / 3;
        int j = (iRecorded - 5) % 3;
        const NiPoint3& kL = kRecorded.m_kAxis;
        float x[3] = {0.0f, 0.0f, 0.0f};
        float fSum = 0.0f;
        for (int k = 0; k < 3; ++k) {
            // The two coordinates across box axis i pick the box edge nearest the triangle; the
            // one along it is solved below.
            if (k == i)
                continue;
            x[k] = fSide * BoxTriSign(kL * kBox.m_akAxis[k]) * kBox.m_afExtent[k];
            fSum += x[k] * (kBox.m_akAxis[k].Cross(kFrame.m_akE[j]) * kL);
        }
        // A point of the leading feature at time t.
        NiPoint3 kF;
        if (j == 0)
            kF = iLead == BOX_TRI_EDGE ? akQ[0] : akQ[2];
        else if (j == 1)
            kF = iLead == BOX_TRI_EDGE ? akQ[0] : akQ[1];
        else
            kF = iLead == BOX_TRI_EDGE ? akQ[1] : akQ[0];
        float fLL = kL * kL;
        // Solves for the point of the box edge on the line through kF along edge j, by crossing
        // both sides with that edge and dotting with the axis. The coefficient of x[i] is then the
        // squared axis length, and a zero length falls back to the middle of the box edge.
        x[i] = fLL > 0.0f ? (((kF - kC).Cross(kFrame.m_akE[j]) * kL) - fSum) / fLL : 0.0f;
        kContactPoint = kC + kBox.m_akAxis[0] * x[0] + kBox.m_akAxis[1] * x[1] + kBox.m_akAxis[2] * x[2];
    }
    if (bCalcNormals) {
        // Both normals come from the triangle's plane and follow its vertex order, whichever axis
        // and side were recorded.
        kNormal1 = kFrame.m_kN.UnitVector();
        kNormal0 = -kNormal1;
    }
    return true;
}
