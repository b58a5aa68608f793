/*
 * Holds a set of morph targets, each a named block of vertices with one common count, and a flag
 * telling whether the targets after the first are positions or offsets from the first. Loading and
 * copying both install the array through SetTargets, after which this object owns it and each
 * target frees its own block. Older records also carry a weight or a key curve per target; these
 * go into legacy fields that saving does not write.
 */
#include "engine/animation/NiMorphData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiStringUtil.h"

#include <cstring>
#include <new>

NI_DEFINE_CLASS(NiMorphData, NiObject)

[[maybe_unused]] static const bool g_bNiMorphDataLibrary = NiAnimationLibraryRegister();

namespace {

// One byte holds each part of a version, so plain integer comparison puts versions in order:
// 0x0A010068 is 10, 1, 0, 104.
constexpr unsigned int MORPH_V10_1_0_104 = 0x0A010068;
constexpr unsigned int MORPH_V20_1_0_3 = 0x14010003;

} // namespace

NiMorphData::MorphTarget::~MorphTarget()
{
    // The blocks come from NiAllocBytes, so they must go back this way and not through delete[].
    NiFreeBytes(m_pkVerts);
}

NiMorphData::~NiMorphData()
{
    delete[] m_pkTargets;
}

// Takes ownership of pkTargets, which must come from new[] and must not be the array already held,
// since that one is deleted first. A null array sets the count to 0 whatever uiCount says. Each
// vertex block in it must hold uiVertsPerTarget points.
void NiMorphData::SetTargets(MorphTarget* pkTargets, unsigned int uiCount, unsigned int uiVertsPerTarget)
{
    delete[] m_pkTargets;
    m_pkTargets = pkTargets;
    m_uiNumTargets = pkTargets ? uiCount : 0;
    m_uiNumVertsPerTarget = uiVertsPerTarget;
}

// Converts the stored vertices in place and does nothing if the flag already has the wanted value.
// Target 0 stays as it is, being the base for both directions: with a base x of 10, a target x of
// 12 becomes 2, and 2 + 10 gives 12 again.
void NiMorphData::SetRelativeTargets(bool bRelative)
{
    if (bRelative == m_bRelativeTargets)
        return;
    m_bRelativeTargets = bRelative;
    // Without base vertices and a second target there is nothing to convert, but the flag has
    // changed all the same.
    if (m_uiNumTargets < 2 || !m_pkTargets[0].m_pkVerts)
        return;
    const NiPoint3* pkBase = m_pkTargets[0].m_pkVerts;
    for (unsigned int ui = 1; ui < m_uiNumTargets; ++ui) {
        NiPoint3* pkVerts = m_pkTargets[ui].m_pkVerts;
        if (!pkVerts)
            continue;
        for (unsigned int uj = 0; uj < m_uiNumVertsPerTarget; ++uj)
            pkVerts[uj] = bRelative ? pkVerts[uj] - pkBase[uj] : pkVerts[uj] + pkBase[uj];
    }
}

NiObject* NiMorphData::CreateCopy(NiCopyContext& kContext)
{
    NiMorphData* pkCopy = new NiMorphData;
    NiObject::CopyMembers(pkCopy, kContext);
    if (m_uiNumTargets > 0) {
        MorphTarget* pkTargets = new MorphTarget[m_uiNumTargets];
        // From here on pkCopy owns the array, and pkTargets serves only to fill it.
        pkCopy->SetTargets(pkTargets, m_uiNumTargets, m_uiNumVertsPerTarget);
        for (unsigned int ui = 0; ui < m_uiNumTargets; ++ui) {
            pkTargets[ui].m_pcName = m_pkTargets[ui].m_pcName;
            pkTargets[ui].m_fLegacyWeight = m_pkTargets[ui].m_fLegacyWeight;
            // A target without vertices stays without them in the copy.
            if (m_pkTargets[ui].m_pkVerts && m_uiNumVertsPerTarget) {
                size_t stBytes = sizeof(NiPoint3) * m_uiNumVertsPerTarget;
                pkTargets[ui].m_pkVerts = static_cast<NiPoint3*>(NiAllocBytes(stBytes));
                if (!pkTargets[ui].m_pkVerts)
                    throw std::bad_alloc();
                std::memcpy(pkTargets[ui].m_pkVerts, m_pkTargets[ui].m_pkVerts, stBytes);
            }
        }
    }
    pkCopy->m_bRelativeTargets = m_bRelativeTargets;
    return pkCopy;
}

void NiMorphData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    unsigned int uiVersion = kStream.GetFileVersion();
    unsigned int uiTargets = 0;
    uint32_t uiVerts = 0;
    // Every target holds at least its vertex block's count of bytes; the names and keys come on top.
    if (!kStream.ReadCount(uiTargets, 4))
        return;
    kStream.Read(uiVerts);
    uint8_t ucRelative = 0;
    kStream.Read(ucRelative);
    // Only a byte of exactly 1 means relative; any other value reads as absolute.
    m_bRelativeTargets = ucRelative == 1;
    // The vertex blocks of all targets must fit in what is left of the record.
    if (uiTargets > 0 && static_cast<uint64_t>(uiVerts) * 12u > kStream.GetRecordBytesLeft() / uiTargets) {
        // A vertex takes 12 bytes, three floats. Dividing the bytes left, instead of multiplying
        // by the target count, keeps the test from overflowing. Three targets of 100 vertices need
        // 1200 bytes each, so 3000 bytes left, 1000 for each, fail here before anything is
        // allocated.
        kStream.SetFailed();
        return;
    }
    // The array is handed over before it is filled, so an early return below leaves it owned by
    // this object.
    SetTargets(uiTargets ? new MorphTarget[uiTargets] : nullptr, uiTargets, uiVerts);
    for (unsigned int ui = 0; ui < uiTargets && !kStream.HasFailed(); ++ui) {
        MorphTarget& kTarget = m_pkTargets[ui];
        if (uiVersion >= MORPH_V10_1_0_104) {
            kStream.ReadSharedString(kTarget.m_pcName);
            if (uiVersion < MORPH_V20_1_0_3)
                kStream.Read(kTarget.m_fLegacyWeight);
        } else {
            unsigned int uiKeys = 0;
            uint32_t uiType = 0;
            kStream.ReadCount(uiKeys, 4);
            kStream.Read(uiType);
            // A type number out of range becomes KEY_NONE, so it never reaches the lookups below
            // as an invalid enum value.
            NiAnimationKey::KeyType eType = static_cast<NiAnimationKey::KeyType>(
                uiType < NiAnimationKey::KEY_TYPE_COUNT ? uiType : NiAnimationKey::KEY_NONE);
            auto pfnLoad = NiAnimationKey::GetLoadKeys(NiAnimationKey::CONTENT_FLOAT, eType);
            if (uiKeys > 0 && eType != NiAnimationKey::KEY_NONE && pfnLoad) {
                NiAnimationKey* pkKeys = pfnLoad(kStream, uiKeys);
                if (!pkKeys)
                    return;
                // Runs over the whole array once all keys are in; a key type without such a step
                // has no function here.
                if (auto pfnPrepare = NiAnimationKey::GetPrepareKeys(NiAnimationKey::CONTENT_FLOAT, eType))
                    pfnPrepare(pkKeys, uiKeys, NiAnimationKey::GetKeySize(NiAnimationKey::CONTENT_FLOAT, eType));
                NiFloatDataPtr spData = new NiFloatData;
                spData->ReplaceKeys(pkKeys, uiKeys, eType);
                kTarget.m_spLegacyInterpolator = new NiFloatInterpolator(spData);
                kTarget.m_spLegacyInterpolator->CollapseToPose();
            } else if (uiKeys > 0) {
                // Keys are announced but cannot be read, so the place where the vertices begin is
                // unknown and the load has to fail. With no keys the type does not matter.
                kStream.SetFailed();
                return;
            }
            char acName[256];
            // These records hold no names, so one is made from the index: the third target becomes
            // "MT 2".
            FormatToBuffer(acName, sizeof(acName), "MT %u", ui);
            kTarget.m_pcName = NiSharedString(acName);
        }
        if (uiVerts > 0) {
            kTarget.m_pkVerts = static_cast<NiPoint3*>(NiAllocBytes(sizeof(NiPoint3) * uiVerts));
            if (!kTarget.m_pkVerts)
                throw std::bad_alloc();
            // Points are read as plain floats, three to each, so 100 vertices take 300 floats.
            kStream.ReadArray(reinterpret_cast<float*>(kTarget.m_pkVerts), uiVerts * 3);
        }
    }
}

bool NiMorphData::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiObject::RegisterForSave(kStream))
        return false;
    for (unsigned int ui = 0; ui < m_uiNumTargets; ++ui)
        kStream.RegisterSharedString(m_pkTargets[ui].m_pcName);
    return true;
}

// Writes the newest layout, a name followed directly by the vertices.
void NiMorphData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.Write(static_cast<uint32_t>(m_uiNumTargets));
    kStream.Write(static_cast<uint32_t>(m_uiNumVertsPerTarget));
    kStream.Write(static_cast<uint8_t>(m_bRelativeTargets ? 1 : 0));
    for (unsigned int ui = 0; ui < m_uiNumTargets; ++ui) {
        kStream.WriteSharedString(m_pkTargets[ui].m_pcName);
        if (m_uiNumVertsPerTarget > 0) {
            if (m_pkTargets[ui].m_pkVerts) {
                kStream.WriteArray(reinterpret_cast<const float*>(m_pkTargets[ui].m_pkVerts), m_uiNumVertsPerTarget * 3);
            } else {
                // The loader expects a block for every target, so a missing one is filled with
                // zeros: 4 vertices give 12 floats. Once loaded again, such a target has a block
                // of zeros instead of none.
                for (unsigned int uj = 0; uj < m_uiNumVertsPerTarget * 3; ++uj)
                    kStream.Write(0.0f);
            }
        }
    }
}

bool NiMorphData::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiMorphData* pkData = static_cast<const NiMorphData*>(pkOther);
    if (pkData->m_uiNumTargets != m_uiNumTargets || pkData->m_uiNumVertsPerTarget != m_uiNumVertsPerTarget ||
        pkData->m_bRelativeTargets != m_bRelativeTargets)
        return false;
    for (unsigned int ui = 0; ui < m_uiNumTargets; ++ui) {
        const MorphTarget& kA = m_pkTargets[ui];
        const MorphTarget& kB = pkData->m_pkTargets[ui];
        // The negations compare mere presence: both targets have a block or neither has. That is
        // why the loop below needs to test only kA.
        if (kA.m_pcName != kB.m_pcName || !kA.m_pkVerts != !kB.m_pkVerts)
            return false;
        for (unsigned int uj = 0; kA.m_pkVerts && uj < m_uiNumVertsPerTarget; ++uj) {
            if (!(kA.m_pkVerts[uj] == kB.m_pkVerts[uj]))
                return false;
        }
    }
    return true;
}

void NiMorphData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumTargets", m_uiNumTargets));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumVertsPerTarget", m_uiNumVertsPerTarget));
    kStrings.Append(NiMakeClassHeaderString("MorphTargets"));
    for (unsigned int ui = 0; ui < m_uiNumTargets; ++ui)
        kStrings.Append(NiMakeFieldStringText("m_pcName", m_pkTargets[ui].m_pcName.c_str()));
}
