#pragma once
// The numbers every collision test shares: the solvers' finite-difference step, tolerance
// and iteration limit, and the single-precision epsilon the tests compare against.

#include "engine/collision/NiShapePrims.h"

class NiContactTimeSolver;

constexpr float NI_SOLVER_STEP = 0.001f;
constexpr float NI_SOLVER_TOLERANCE = 0.0001f;
constexpr int NI_SOLVER_ITERATIONS = 32;
constexpr float NI_COLLISION_EPSILON = 1.1920929e-7f;

// Whether the point lies in the box (within every half extent).
bool NiBVPointInBox(const NiPoint3& kPoint, const NiBoxPrim& kBox);
// A solved solver as a test (status 2 or 3) and as a find (time always; point and normals,
// normal 1 the negation of the solver's, on a hit).
bool NiBVSolverHit(const NiContactTimeSolver& kSolver);
bool NiBVSolverFind(const NiContactTimeSolver& kSolver, float& fContactTime, NiPoint3& kContactPoint,
                    bool bCalcNormals, NiPoint3& kNormal0, NiPoint3& kNormal1);
// False when a ball about the centre lies wholly on one side of the triangle's plane (normal
// kN through kP0) and moves away from it or stays more than 0.001 in front of it over the
// span; true when the closer test must decide.
bool NiBVBallReachesPlane(float fTime, const NiPoint3& kCenter, float fRadius, const NiPoint3& kRelative,
                          const NiPoint3& kP0, const NiPoint3& kN);
