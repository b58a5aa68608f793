#pragma once
// First-contact-time search for two shapes moving with constant velocities over [0, T]. A
// solver measures the shapes at a time as their squared distance times a scale (one over the
// squared radius, or sum of radii) minus one, so that 0 is touching and below 0 overlapping,
// and runs a bounded Newton iteration on it with backward differences. Solvers live on the
// caller's stack and allocate nothing.
//
// Status after Solve: 1 no contact (time FLT_MAX), 2 contact at the contact time, 3 already
// overlapping at time 0. Shapes whose radius (or sum of radii) is 0 have no scale: they
// answer 3 when they touch at time 0 and 1 otherwise.

#include "engine/collision/NiShapePrims.h"

class NiBoxBV;
class NiCapsuleBV;
class NiSphereBV;

class NiContactTimeSolver
{
public:
    enum Status
    {
        UNSOLVED = 0,
        NO_CONTACT = 1,
        CONTACT = 2,
        OVERLAPPING = 3
    };

    NiContactTimeSolver(float fEndTime, float fStep, float fTolerance, int iMaxIterations);
    virtual ~NiContactTimeSolver();

    virtual void Solve(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1);
    // Scaled squared distance minus one at time t; keeps the closest-point parameters.
    virtual float Distance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime);
    // Contact point and normal from the parameters kept by the last Distance.
    virtual void ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1) = 0;

    int GetStatus() const { return m_eStatus; }
    float GetContactTime() const { return m_fContactTime; }
    const NiPoint3& GetContactPoint() const { return m_kContactPoint; }
    const NiPoint3& GetContactNormal() const { return m_kContactNormal; }

protected:
    // The unscaled squared distance at time t, keeping the parameters.
    virtual float SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime) = 0;
    // The radius (or sum of radii) the distance is measured against.
    virtual float ContactRadius() const = 0;

    float m_fEndTime;
    float m_fStep;
    float m_fInvStep;
    float m_fTolerance;
    int m_iMaxIterations;
    int m_eStatus;
    float m_fContactTime;
    NiPoint3 m_kContactPoint;
    NiPoint3 m_kContactNormal;
};

class NiCapsuleSphereSolver : public NiContactTimeSolver
{
public:
    NiCapsuleSphereSolver(const NiCapsuleBV& kCapsule, const NiSphereBV& kSphere, float fEndTime, float fStep,
                          float fTolerance, int iMaxIterations);
    void ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1) override;

protected:
    float SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime) override;
    float ContactRadius() const override;

    const NiCapsuleBV& m_kCapsule;
    const NiSphereBV& m_kSphere;
    float m_fSegmentParameter;
};

class NiCapsuleCapsuleSolver : public NiContactTimeSolver
{
public:
    NiCapsuleCapsuleSolver(const NiCapsuleBV& kCapsuleA, const NiCapsuleBV& kCapsuleB, float fEndTime, float fStep,
                           float fTolerance, int iMaxIterations);
    void ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1) override;

protected:
    float SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime) override;
    float ContactRadius() const override;

    const NiCapsuleBV& m_kCapsuleA;
    const NiCapsuleBV& m_kCapsuleB;
    float m_fParameterA;
    float m_fParameterB;
};

class NiCapsuleTriangleSolver : public NiContactTimeSolver
{
public:
    NiCapsuleTriangleSolver(const NiCapsuleBV& kCapsule, const NiPoint3& kP0, const NiPoint3& kP1,
                            const NiPoint3& kP2, float fEndTime, float fStep, float fTolerance, int iMaxIterations);
    void ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1) override;

protected:
    float SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime) override;
    float ContactRadius() const override;

    const NiCapsuleBV& m_kCapsule;
    NiTriPrim m_kTriangle;
    float m_fS;
    float m_fT;
};

class NiBoxCapsuleSolver : public NiContactTimeSolver
{
public:
    NiBoxCapsuleSolver(const NiBoxBV& kBox, const NiCapsuleBV& kCapsule, float fEndTime, float fStep,
                       float fTolerance, int iMaxIterations);
    void ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1) override;

protected:
    float SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime) override;
    float ContactRadius() const override;

    const NiBoxBV& m_kBox;
    const NiCapsuleBV& m_kCapsule;
    float m_afBox[3];
};

class NiBoxSphereSolver : public NiContactTimeSolver
{
public:
    NiBoxSphereSolver(const NiBoxBV& kBox, const NiSphereBV& kSphere, float fEndTime, float fStep, float fTolerance,
                      int iMaxIterations);
    void ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1) override;

protected:
    float SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime) override;
    float ContactRadius() const override;

    const NiBoxBV& m_kBox;
    const NiSphereBV& m_kSphere;
    float m_afBox[3];
};

class NiSphereTriangleSolver : public NiContactTimeSolver
{
public:
    NiSphereTriangleSolver(const NiSphereBV& kSphere, const NiPoint3& kP0, const NiPoint3& kP1, const NiPoint3& kP2,
                           float fEndTime, float fStep, float fTolerance, int iMaxIterations);
    void ComputeContact(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1) override;

protected:
    float SquaredDistance(const NiPoint3& kVelocity0, const NiPoint3& kVelocity1, float fTime) override;
    float ContactRadius() const override;

    const NiSphereBV& m_kSphere;
    NiTriPrim m_kTriangle;
    float m_fS;
    float m_fT;
};
