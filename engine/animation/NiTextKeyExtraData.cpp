/*
 * Keeps an owned array of time and text keys and moves it through streams, copies and comparisons.
 * The pointer and the count change together: FreeKeys clears both, and SetKeys and LoadBinary
 * install a new array with its count. On saving, RegisterForSave must visit the texts before
 * SaveBinary writes them, because newer files store a text as an index into a string table.
 */
#include "engine/animation/NiTextKeyExtraData.h"

#include "engine/animation/NiAnimationLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <string>

NI_DEFINE_CLASS(NiTextKeyExtraData, NiExtraData)

[[maybe_unused]] static const bool g_bNiTextKeyExtraDataLibrary = NiAnimationLibraryRegister();

namespace {

// Time 4 bytes and at least a 4-byte text word.
constexpr unsigned int TEXT_KEY_RECORD_LEAST = 8;

} // namespace

// Reads in the order SaveBinary writes, time and then text; the two must change together.
void NiTextKey::LoadBinary(NiObjectStream& kStream)
{
    kStream.Read(m_fTime);
    kStream.ReadSharedString(m_kText);
}

void NiTextKey::SaveBinary(NiObjectStream& kStream) const
{
    kStream.Write(m_fTime);
    kStream.WriteSharedString(m_kText);
}

void NiTextKey::RegisterForSave(NiObjectStream& kStream) const
{
    kStream.RegisterSharedString(m_kText);
}

NiTextKeyExtraData::NiTextKeyExtraData() : m_uiNumKeys(0), m_pkKeys(nullptr)
{
}

NiTextKeyExtraData::NiTextKeyExtraData(const NiTextKey* pkKeys, unsigned int uiCount)
    : m_uiNumKeys(0), m_pkKeys(nullptr)
{
    // The result is not passed on: if no storage can be had, the object simply starts with no
    // keys.
    SetKeys(pkKeys, uiCount);
}

NiTextKeyExtraData::~NiTextKeyExtraData()
{
    FreeKeys();
}

void NiTextKeyExtraData::FreeKeys()
{
    // Leaves the empty state behind, so a later call or the destructor has nothing to free twice.
    NiFreeBlockArray(m_pkKeys);
    m_pkKeys = nullptr;
    m_uiNumKeys = 0;
}

// Null keys or a count of 0 clear the array and still answer true.
bool NiTextKeyExtraData::SetKeys(const NiTextKey* pkKeys, unsigned int uiCount)
{
    NiTextKey* pkNew = nullptr;
    if (pkKeys && uiCount) {
        pkNew = NiAllocBlockArray<NiTextKey>(uiCount);
        if (!pkNew)
            return false;
        // The copies are made while the old array still exists, so pkKeys may point into this
        // object's own keys.
        for (unsigned int ui = 0; ui < uiCount; ++ui)
            pkNew[ui] = pkKeys[ui];
    }
    FreeKeys();
    m_pkKeys = pkNew;
    m_uiNumKeys = pkNew ? uiCount : 0;
    return true;
}

NiObject* NiTextKeyExtraData::CreateCopy(NiCopyContext& kContext)
{
    NiTextKeyExtraData* pkCopy = new NiTextKeyExtraData;
    NiExtraData::CopyMembers(pkCopy, kContext);
    pkCopy->SetKeys(m_pkKeys, m_uiNumKeys);
    return pkCopy;
}

void NiTextKeyExtraData::LoadBinary(NiObjectStream& kStream)
{
    NiExtraData::LoadBinary(kStream);
    // The old keys go first, so a refused count or a count of 0 leaves none.
    FreeKeys();
    unsigned int uiCount = 0;
    if (!kStream.ReadCount(uiCount, TEXT_KEY_RECORD_LEAST) || uiCount == 0)
        return;
    m_pkKeys = NiAllocBlockArray<NiTextKey>(uiCount);
    if (!m_pkKeys) {
        // Lack of storage is reported through the stream here, not by an exception.
        kStream.SetFailed();
        return;
    }
    // Set before the keys are read: after a failed read the count still spans the whole array, and
    // the keys not reached keep their initial values.
    m_uiNumKeys = uiCount;
    for (unsigned int ui = 0; ui < uiCount && !kStream.HasFailed(); ++ui)
        m_pkKeys[ui].LoadBinary(kStream);
}

bool NiTextKeyExtraData::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiExtraData::RegisterForSave(kStream))
        return false;
    for (unsigned int ui = 0; ui < m_uiNumKeys; ++ui)
        m_pkKeys[ui].RegisterForSave(kStream);
    return true;
}

void NiTextKeyExtraData::SaveBinary(NiObjectStream& kStream)
{
    NiExtraData::SaveBinary(kStream);
    kStream.Write(static_cast<uint32_t>(m_uiNumKeys));
    for (unsigned int ui = 0; ui < m_uiNumKeys; ++ui)
        m_pkKeys[ui].SaveBinary(kStream);
}

bool NiTextKeyExtraData::IsEqual(const NiObject* pkOther) const
{
    // Calls NiObject's test directly and passes over NiExtraData's, which is how the name stays
    // out of the comparison.
    if (!NiObject::IsEqual(pkOther))
        return false;
    const NiTextKeyExtraData* pkData = static_cast<const NiTextKeyExtraData*>(pkOther);
    if (pkData->m_uiNumKeys != m_uiNumKeys)
        return false;
    for (unsigned int ui = 0; ui < m_uiNumKeys; ++ui) {
        // Times must match exactly, with no tolerance, and position counts: the same keys in
        // another order are unequal.
        if (m_pkKeys[ui].GetTime() != pkData->m_pkKeys[ui].GetTime() ||
            m_pkKeys[ui].GetText() != pkData->m_pkKeys[ui].GetText())
            return false;
    }
    return true;
}

void NiTextKeyExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiTextKeyExtraData"));
    kStrings.Append(NiMakeFieldStringUInt("m_uiNumKeys", m_uiNumKeys));
    for (unsigned int ui = 0; ui < m_uiNumKeys; ++ui) {
        char* pcTime = NiMakeFieldStringFloat("Time", m_pkKeys[ui].GetTime());
        const char* pcText = m_pkKeys[ui].GetText().c_str();
        char* pcTextLine = NiMakeFieldStringText("Text", pcText ? pcText : "NULL");
        // Joined into a separate string first, because both parts are freed before the line is
        // appended.
        std::string kJoined = std::string(pcTime) + " : " + pcTextLine;
        NiFreeBytes(pcTime);
        NiFreeBytes(pcTextLine);
        kStrings.Append(NiMakeFieldStringText("TextKey", kJoined.c_str()));
    }
}
