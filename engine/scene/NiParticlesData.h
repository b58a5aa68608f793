#pragma once
// Model data of a particle system: one vertex per particle (its centre), and per particle a
// radius, a size and optionally a rotation angle (radians); only the first active particles
// are drawn, each as a camera-facing quad of half-size radius x size. The data owns the
// arrays (NiAllocGeometryArray blocks).

#include "engine/scene/NiGeometryData.h"

NI_DECLARE_HANDLE(NiParticlesData);

class NiParticlesData : public NiGeometryData
{
    NI_DECLARE_CLASS(NiParticlesData);

public:
    NiParticlesData();
    // Takes the arrays over; missing radii and sizes are made, filled with 1. Every particle
    // is active at first.
    NiParticlesData(uint16_t usMaxParticles, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor, float* pfRadii,
                    float* pfSizes, float* pfRotationAngles);
    ~NiParticlesData() override;

    // The active count, never past the particle count.
    uint16_t GetActiveVertexCount() const override;
    uint16_t GetActiveCount() const { return GetActiveVertexCount(); }
    void SetActiveCount(uint16_t usActive);

    float* GetRadii() const { return m_pfRadii; }
    float* GetSizes() const { return m_pfSizes; }
    // Null when the particles do not turn.
    float* GetRotationAngles() const { return m_pfRotationAngles; }
    // Stores new per-particle arrays (taken over), freeing the old ones that are others.
    void ReplaceParticleArrays(float* pfRadii, float* pfSizes, float* pfRotationAngles);

    // The sphere around the active particles' quads (each centre grown by radius x size).
    void UpdateBound() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiParticlesData* pkDest, NiCopyContext& kContext);

protected:
    void FreeParticleArrays();

    uint16_t m_usActive;
    float* m_pfRadii;
    float* m_pfSizes;
    float* m_pfRotationAngles;
};
