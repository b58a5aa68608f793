/*
 * Holds and maintains the per-particle arrays of a particle system and the sphere that bounds it.
 * The arrays arrive through the constructor, ReplaceParticleArrays, LoadBinary or CopyMembers, and
 * each is sized by the vertex count rather than the active count, so the active count can rise
 * again without new storage. Any of the three pointers may be null; UpdateBound then counts a
 * missing radius or size as 1. Setting the active count or replacing arrays leaves the bound as it
 * was, so UpdateBound has to be called afterwards.
 */
#include "engine/scene/NiParticlesData.h"

#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiFieldString.h"

NI_DEFINE_CLASS(NiParticlesData, NiGeometryData)

[[maybe_unused]] static const bool g_bNiParticlesDataUnit = NiSceneLibraryRegister();

namespace {

// Gives null for a count of zero, and otherwise a block with every element set to fValue; a failed
// allocation throws, so the constructor never goes on with a missing array.
float* ParticlesDataFilledArray(uint16_t usCount, float fValue)
{
    if (usCount == 0)
        return nullptr;
    float* pfArray = NiAllocGeometryArray<float>(usCount);
    if (!pfArray)
        throw std::bad_alloc();
    for (unsigned int i = 0; i < usCount; ++i)
        pfArray[i] = fValue;
    return pfArray;
}

} // namespace

NiParticlesData::NiParticlesData() : m_usActive(0), m_pfRadii(nullptr), m_pfSizes(nullptr), m_pfRotationAngles(nullptr)
{
}

NiParticlesData::NiParticlesData(uint16_t usMaxParticles, NiPoint3* pkVertex, NiPoint3* pkNormal, NiColorA* pkColor,
                                 float* pfRadii, float* pfSizes, float* pfRotationAngles)
    : NiGeometryData(usMaxParticles, pkVertex, pkNormal, pkColor, nullptr, 0, NBT_METHOD_NONE),
      m_usActive(usMaxParticles), m_pfRadii(pfRadii), m_pfSizes(pfSizes), m_pfRotationAngles(pfRotationAngles)
{
    // Only radii and sizes get defaults. Missing rotation angles stay null, which is how the data
    // says that its particles do not turn.
    if (!m_pfRadii)
        m_pfRadii = ParticlesDataFilledArray(usMaxParticles, 1.0f);
    if (!m_pfSizes)
        m_pfSizes = ParticlesDataFilledArray(usMaxParticles, 1.0f);
    // Needs the vertices, the active count and both arrays in place, so it comes last. Called from
    // a constructor, it runs this class's version even for a derived object.
    UpdateBound();
}

NiParticlesData::~NiParticlesData()
{
    FreeParticleArrays();
}

// The pointers are cleared as well as freed because objects live on after this call in LoadBinary
// and CopyMembers: a load that stops early must not leave pointers to freed blocks for the
// destructor.
void NiParticlesData::FreeParticleArrays()
{
    NiFreeBytes(m_pfRadii);
    NiFreeBytes(m_pfSizes);
    NiFreeBytes(m_pfRotationAngles);
    m_pfRadii = nullptr;
    m_pfSizes = nullptr;
    m_pfRotationAngles = nullptr;
}

uint16_t NiParticlesData::GetActiveVertexCount() const
{
    // Clamped on reading too, since m_usActive can exceed the vertex count, for instance after a
    // load that was refused for that reason.
    return m_usActive < m_usVertices ? m_usActive : m_usVertices;
}

void NiParticlesData::SetActiveCount(uint16_t usActive)
{
    // A request past the vertex count is cut, not refused: 150 with 100 vertices stores 100.
    m_usActive = usActive < m_usVertices ? usActive : m_usVertices;
}

void NiParticlesData::ReplaceParticleArrays(float* pfRadii, float* pfSizes, float* pfRotationAngles)
{
    // An array passed back in unchanged is kept, so a caller can replace one array by handing over
    // the current pointers for the other two.
    if (m_pfRadii != pfRadii)
        NiFreeBytes(m_pfRadii);
    if (m_pfSizes != pfSizes)
        NiFreeBytes(m_pfSizes);
    if (m_pfRotationAngles != pfRotationAngles)
        NiFreeBytes(m_pfRotationAngles);
    m_pfRadii = pfRadii;
    m_pfSizes = pfSizes;
    m_pfRotationAngles = pfRotationAngles;
    MarkAsChanged(DIRTY_MASK);
}

void NiParticlesData::UpdateBound()
{
    unsigned int uiActive = GetActiveVertexCount();
    if (!m_pkVertex || uiActive == 0) {
        // With nothing to enclose, the bound goes back to a default sphere instead of keeping the
        // one from earlier particles.
        m_kBound = NiBoundSphere();
        return;
    }
    NiBoundSphere kBound;
    // Only the first uiActive vertices count. The centre found here stays fixed below; just the
    // radius can grow.
    kBound.ComputeFromData(uiActive, m_pkVertex);
    // Grown so that every quad lies inside: distance to the centre plus the quad's half-size.
    float fRadius = kBound.m_fRadius;
    for (unsigned int i = 0; i < uiActive; ++i) {
        // Radius 2 and size 1.5 give a half-size of 3; with the particle 4 from the centre, the
        // reach is 7. A negative product counts by its magnitude, so it cannot shrink the reach.
        float fHalf = (m_pfRadii ? m_pfRadii[i] : 1.0f) * (m_pfSizes ? m_pfSizes[i] : 1.0f);
        float fReach = (m_pkVertex[i] - kBound.m_kCenter).Length() + (fHalf < 0.0f ? -fHalf : fHalf);
        if (fReach > fRadius)
            fRadius = fReach;
    }
    kBound.m_fRadius = fRadius;
    m_kBound = kBound;
}

NiObject* NiParticlesData::CreateCopy(NiCopyContext& kContext)
{
    NiParticlesData* pkCopy = new NiParticlesData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiParticlesData::LoadBinary(NiObjectStream& kStream)
{
    // The base part goes first because the vertex count it leaves is the limit for the active
    // count and the length of each array below.
    NiGeometryData::LoadBinary(kStream);
    // Dropped before the flags are read, so an array that the stream does not have ends up null
    // instead of keeping old values.
    FreeParticleArrays();
    bool bHasRadii = false;
    bool bHasSizes = false;
    bool bHasAngles = false;
    kStream.Read(m_usActive);
    if (m_usActive > m_usVertices) {
        kStream.SetFailed();
        return;
    }
    kStream.Read(bHasRadii);
    if (bHasRadii)
        m_pfRadii = NiLoadGeometryArray<float>(kStream, m_usVertices);
    kStream.Read(bHasSizes);
    if (bHasSizes)
        m_pfSizes = NiLoadGeometryArray<float>(kStream, m_usVertices);
    kStream.Read(bHasAngles);
    if (bHasAngles)
        m_pfRotationAngles = NiLoadGeometryArray<float>(kStream, m_usVertices);
}

void NiParticlesData::SaveBinary(NiObjectStream& kStream)
{
    NiGeometryData::SaveBinary(kStream);
    kStream.Write(m_usActive);
    // A flag is set only when there are elements to write, and LoadBinary reads an array only
    // after a true flag, so the two methods must keep the same order of flags and arrays.
    bool bHasRadii = m_pfRadii && m_usVertices > 0;
    bool bHasSizes = m_pfSizes && m_usVertices > 0;
    bool bHasAngles = m_pfRotationAngles && m_usVertices > 0;
    kStream.Write(bHasRadii);
    if (bHasRadii)
        NiSaveGeometryArray(kStream, m_pfRadii, m_usVertices);
    kStream.Write(bHasSizes);
    if (bHasSizes)
        NiSaveGeometryArray(kStream, m_pfSizes, m_usVertices);
    kStream.Write(bHasAngles);
    if (bHasAngles)
        NiSaveGeometryArray(kStream, m_pfRotationAngles, m_usVertices);
}

bool NiParticlesData::IsEqual(const NiObject* pkOther) const
{
    if (!NiGeometryData::IsEqual(pkOther))
        return false;
    const NiParticlesData* pkData = static_cast<const NiParticlesData*>(pkOther);
    // The arrays are compared over all vertices, so two objects that differ only in inactive
    // particles are not equal.
    return pkData->m_usActive == m_usActive && NiGeometryArraysEqual(m_pfRadii, pkData->m_pfRadii, m_usVertices) &&
           NiGeometryArraysEqual(m_pfSizes, pkData->m_pfSizes, m_usVertices) &&
           NiGeometryArraysEqual(m_pfRotationAngles, pkData->m_pfRotationAngles, m_usVertices);
}

void NiParticlesData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiGeometryData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiParticlesData"));
    kStrings.Append(NiMakeFieldStringU16("m_usActive", m_usActive));
    kStrings.Append(NiMakeFieldStringBool("Rotation angles", m_pfRotationAngles != nullptr));
}

void NiParticlesData::CopyMembers(NiParticlesData* pkDest, NiCopyContext& kContext)
{
    NiGeometryData::CopyMembers(pkDest, kContext);
    // The destination may already own arrays; they are released before the pointers are
    // overwritten. Whole arrays are then copied, inactive particles included, so the copy can
    // raise its active count later.
    pkDest->FreeParticleArrays();
    pkDest->m_usActive = m_usActive;
    pkDest->m_pfRadii = NiCopyGeometryArray(m_pfRadii, m_usVertices);
    pkDest->m_pfSizes = NiCopyGeometryArray(m_pfSizes, m_usVertices);
    pkDest->m_pfRotationAngles = NiCopyGeometryArray(m_pfRotationAngles, m_usVertices);
}
