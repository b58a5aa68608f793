/*
 * Implements named data objects that hold a flag, a number, a colour, a string, a float array or
 * two sequences of register entries. They share one pattern: loading, saving, comparing and
 * describing do the base class's part first and then the class's own members. LoadBinary and
 * SaveBinary must keep the same order, or the stream is read out of step. NiFloatsExtraData and
 * NiSCMExtraData own heap storage, which their destructors free; the sequences also hold
 * references to other extra data.
 */
#include "engine/system/NiExtraData.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSystemLibrary.h"

#include <cstring>

NI_DEFINE_CLASS(NiExtraData, NiObject)
NI_DEFINE_CLASS(NiBooleanExtraData, NiExtraData)
NI_DEFINE_CLASS(NiIntegerExtraData, NiExtraData)
NI_DEFINE_CLASS(NiFloatExtraData, NiExtraData)
NI_DEFINE_CLASS(NiFloatsExtraData, NiExtraData)
NI_DEFINE_CLASS(NiColorExtraData, NiExtraData)
NI_DEFINE_CLASS(NiStringExtraData, NiExtraData)
NI_DEFINE_CLASS(NiSCMExtraData, NiExtraData)

[[maybe_unused]] static const bool g_bNiExtraDataUnit = NiSystemLibraryRegister();

// NiExtraData

NiExtraData::NiExtraData() = default;

NiExtraData::NiExtraData(const NiSharedString& kName) : m_kName(kName)
{
}

NiExtraData::~NiExtraData() = default;

NiObject* NiExtraData::CreateCopy(NiCopyContext& kContext)
{
    NiExtraData* pkCopy = new NiExtraData;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

// Copies the base part and the name. The derived CreateCopy methods here call this version by its
// qualified name and carry over their own values themselves, so a member added to a derived class
// must be copied in that class's CreateCopy.
void NiExtraData::CopyMembers(NiExtraData* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    pkDest->m_kName = m_kName;
}

void NiExtraData::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    kStream.ReadSharedString(m_kName);
}

// Announces to the stream the string that SaveBinary will write. When the base answers false,
// nothing more is registered and the answer is passed on, so that overrides stop too.
bool NiExtraData::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiObject::RegisterForSave(kStream))
        return false;
    kStream.RegisterSharedString(m_kName);
    return true;
}

void NiExtraData::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.WriteSharedString(m_kName);
}

bool NiExtraData::IsEqual(const NiObject* pkOther) const
{
    // The cast relies on NiObject::IsEqual having turned down null and objects of another class,
    // so the base test must stay on the left of the &&. The derived classes depend on the same
    // order.
    return NiObject::IsEqual(pkOther) && static_cast<const NiExtraData*>(pkOther)->m_kName == m_kName;
}

void NiExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiExtraData"));
    kStrings.Append(NiMakeFieldStringText("m_kName", m_kName.c_str()));
}

// NiBooleanExtraData

NiObject* NiBooleanExtraData::CreateCopy(NiCopyContext& kContext)
{
    // The value goes in through the constructor; CopyMembers then adds the name.
    NiBooleanExtraData* pkCopy = new NiBooleanExtraData(m_bValue);
    NiExtraData::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiBooleanExtraData::LoadBinary(NiObjectStream& kStream)
{
    NiExtraData::LoadBinary(kStream);
    kStream.Read(m_bValue);
}

void NiBooleanExtraData::SaveBinary(NiObjectStream& kStream)
{
    NiExtraData::SaveBinary(kStream);
    kStream.Write(m_bValue);
}

bool NiBooleanExtraData::IsEqual(const NiObject* pkOther) const
{
    return NiExtraData::IsEqual(pkOther) && static_cast<const NiBooleanExtraData*>(pkOther)->m_bValue == m_bValue;
}

void NiBooleanExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiBooleanExtraData"));
    kStrings.Append(NiMakeFieldStringBool("m_bValue", m_bValue));
}

// NiIntegerExtraData

NiObject* NiIntegerExtraData::CreateCopy(NiCopyContext& kContext)
{
    NiIntegerExtraData* pkCopy = new NiIntegerExtraData(m_iValue);
    NiExtraData::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiIntegerExtraData::LoadBinary(NiObjectStream& kStream)
{
    NiExtraData::LoadBinary(kStream);
    // Goes through int32_t on loading and saving, so the stored width is four bytes whatever the
    // width of the member.
    int32_t iValue;
    kStream.Read(iValue);
    m_iValue = iValue;
}

void NiIntegerExtraData::SaveBinary(NiObjectStream& kStream)
{
    NiExtraData::SaveBinary(kStream);
    kStream.Write(static_cast<int32_t>(m_iValue));
}

bool NiIntegerExtraData::IsEqual(const NiObject* pkOther) const
{
    return NiExtraData::IsEqual(pkOther) && static_cast<const NiIntegerExtraData*>(pkOther)->m_iValue == m_iValue;
}

void NiIntegerExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiIntegerExtraData"));
    kStrings.Append(NiMakeFieldStringInt("m_iValue", m_iValue));
}

// NiFloatExtraData

NiObject* NiFloatExtraData::CreateCopy(NiCopyContext& kContext)
{
    NiFloatExtraData* pkCopy = new NiFloatExtraData(m_fValue);
    NiExtraData::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiFloatExtraData::LoadBinary(NiObjectStream& kStream)
{
    NiExtraData::LoadBinary(kStream);
    kStream.Read(m_fValue);
}

void NiFloatExtraData::SaveBinary(NiObjectStream& kStream)
{
    NiExtraData::SaveBinary(kStream);
    kStream.Write(m_fValue);
}

bool NiFloatExtraData::IsEqual(const NiObject* pkOther) const
{
    // An exact comparison without tolerance: values that differ in the last bit are unequal.
    return NiExtraData::IsEqual(pkOther) && static_cast<const NiFloatExtraData*>(pkOther)->m_fValue == m_fValue;
}

void NiFloatExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFloatExtraData"));
    kStrings.Append(NiMakeFieldStringFloat("m_fValue", m_fValue));
}

// NiFloatsExtraData

NiFloatsExtraData::NiFloatsExtraData() : m_uiCount(0), m_pfValues(nullptr)
{
}

// Delegates to the default constructor first, so that SetArray finds a null array to replace
// rather than an uninitialised pointer. If SetArray fails, the object stays empty.
NiFloatsExtraData::NiFloatsExtraData(unsigned int uiCount, const float* pfValues) : NiFloatsExtraData()
{
    SetArray(uiCount, pfValues);
}

NiFloatsExtraData::~NiFloatsExtraData()
{
    NiFreeBytes(m_pfValues);
}

// Replaces the array with a private copy of the caller's values. A count of 0 empties it, whatever
// the pointer; a positive count with a null pointer or without memory answers false and leaves the
// old array as it was.
bool NiFloatsExtraData::SetArray(unsigned int uiCount, const float* pfValues)
{
    float* pfCopy = nullptr;
    if (uiCount > 0) {
        if (!pfValues)
            return false;
        // Widened before multiplying: with a 64-bit size_t, 0x40000000 floats ask for 4 GB instead
        // of wrapping to 0.
        pfCopy = static_cast<float*>(NiAllocBytes(static_cast<size_t>(uiCount) * sizeof(float)));
        if (!pfCopy)
            return false;
        std::memcpy(pfCopy, pfValues, static_cast<size_t>(uiCount) * sizeof(float));
    }
    // Freed only after the copy is complete. That keeps the old values on failure and lets a
    // caller pass a pointer into this same array.
    NiFreeBytes(m_pfValues);
    m_pfValues = pfCopy;
    m_uiCount = uiCount;
    return true;
}

// Changes an existing element; the array does not grow, so an index equal to the count is refused.
bool NiFloatsExtraData::SetValue(unsigned int uiIndex, float fValue)
{
    if (uiIndex >= m_uiCount)
        return false;
    m_pfValues[uiIndex] = fValue;
    return true;
}

// An index out of range reads as 0, which a caller cannot tell from a stored 0 without checking
// the count.
float NiFloatsExtraData::GetValue(unsigned int uiIndex) const
{
    return uiIndex < m_uiCount ? m_pfValues[uiIndex] : 0.0f;
}

NiObject* NiFloatsExtraData::CreateCopy(NiCopyContext& kContext)
{
    NiFloatsExtraData* pkCopy = new NiFloatsExtraData;
    NiExtraData::CopyMembers(pkCopy, kContext);
    // Gives the copy its own array, so that a later SetValue on one object does not show in the
    // other.
    pkCopy->SetArray(m_uiCount, m_pfValues);
    return pkCopy;
}

void NiFloatsExtraData::LoadBinary(NiObjectStream& kStream)
{
    NiExtraData::LoadBinary(kStream);
    // The old array goes before the count is read, so an early return below leaves a consistent
    // empty object instead of values from before the load.
    NiFreeBytes(m_pfValues);
    m_pfValues = nullptr;
    m_uiCount = 0;
    unsigned int uiCount;
    if (!kStream.ReadCount(uiCount, sizeof(float)) || uiCount == 0)
        return;
    float* pfValues = static_cast<float*>(NiAllocBytes(static_cast<size_t>(uiCount) * sizeof(float)));
    if (!pfValues) {
        // The count has been read but its values have not, so the stream is no longer at the start
        // of the next item and must be marked as failed.
        kStream.SetFailed();
        return;
    }
    // Pointer and count are set together before reading, so the object already owns the storage
    // and its destructor frees it however the read ends.
    m_pfValues = pfValues;
    m_uiCount = uiCount;
    kStream.ReadArray(m_pfValues, m_uiCount);
}

void NiFloatsExtraData::SaveBinary(NiObjectStream& kStream)
{
    NiExtraData::SaveBinary(kStream);
    // The count precedes the values because LoadBinary needs it to size the array.
    kStream.Write(static_cast<uint32_t>(m_uiCount));
    kStream.WriteArray(m_pfValues, m_uiCount);
}

bool NiFloatsExtraData::IsEqual(const NiObject* pkOther) const
{
    if (!NiExtraData::IsEqual(pkOther))
        return false;
    const NiFloatsExtraData* pkFloats = static_cast<const NiFloatsExtraData*>(pkOther);
    // The counts must agree first, as the loop uses this object's count to index both arrays.
    if (pkFloats->m_uiCount != m_uiCount)
        return false;
    for (unsigned int i = 0; i < m_uiCount; ++i) {
        if (pkFloats->m_pfValues[i] != m_pfValues[i])
            return false;
    }
    return true;
}

void NiFloatsExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiFloatsExtraData"));
    // Just the count is listed, not the values.
    kStrings.Append(NiMakeFieldStringUInt("m_uiCount", m_uiCount));
}

unsigned int NiFloatsExtraData::GetArrayByteSize() const
{
    return m_uiCount * static_cast<unsigned int>(sizeof(float));
}

// NiColorExtraData

NiObject* NiColorExtraData::CreateCopy(NiCopyContext& kContext)
{
    NiColorExtraData* pkCopy = new NiColorExtraData(m_kValue);
    NiExtraData::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiColorExtraData::LoadBinary(NiObjectStream& kStream)
{
    NiExtraData::LoadBinary(kStream);
    kStream.Read(m_kValue);
}

void NiColorExtraData::SaveBinary(NiObjectStream& kStream)
{
    NiExtraData::SaveBinary(kStream);
    kStream.Write(m_kValue);
}

bool NiColorExtraData::IsEqual(const NiObject* pkOther) const
{
    return NiExtraData::IsEqual(pkOther) && static_cast<const NiColorExtraData*>(pkOther)->m_kValue == m_kValue;
}

void NiColorExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiColorExtraData"));
    kStrings.Append(NiMakeFieldStringFloat("r", m_kValue.r));
    kStrings.Append(NiMakeFieldStringFloat("g", m_kValue.g));
    kStrings.Append(NiMakeFieldStringFloat("b", m_kValue.b));
    kStrings.Append(NiMakeFieldStringFloat("a", m_kValue.a));
}

// NiStringExtraData

NiObject* NiStringExtraData::CreateCopy(NiCopyContext& kContext)
{
    NiStringExtraData* pkCopy = new NiStringExtraData(m_kValue);
    NiExtraData::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiStringExtraData::LoadBinary(NiObjectStream& kStream)
{
    NiExtraData::LoadBinary(kStream);
    kStream.ReadSharedString(m_kValue);
}

// Two strings are announced for this class: the name by the base call and the value here.
// SaveBinary writes them in that order.
bool NiStringExtraData::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiExtraData::RegisterForSave(kStream))
        return false;
    kStream.RegisterSharedString(m_kValue);
    return true;
}

void NiStringExtraData::SaveBinary(NiObjectStream& kStream)
{
    NiExtraData::SaveBinary(kStream);
    kStream.WriteSharedString(m_kValue);
}

bool NiStringExtraData::IsEqual(const NiObject* pkOther) const
{
    return NiExtraData::IsEqual(pkOther) && static_cast<const NiStringExtraData*>(pkOther)->m_kValue == m_kValue;
}

void NiStringExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiStringExtraData"));
    kStrings.Append(NiMakeFieldStringText("m_kValue", m_kValue.c_str()));
}

// NiSCMExtraData

NiSCMExtraData::NiSCMExtraData() = default;

NiSCMExtraData::NiSCMExtraData(const NiSharedString& kName, unsigned int uiVertexEntries, unsigned int uiPixelEntries)
    : NiExtraData(kName)
{
    Allocate(uiVertexEntries, uiPixelEntries);
}

NiSCMExtraData::~NiSCMExtraData()
{
    FreeSequences();
}

// Gives both sequences their fixed capacity. The entry pointers are overwritten without being
// freed, so it must run on sequences that have no storage yet, as in the constructor and on a
// fresh copy.
void NiSCMExtraData::Allocate(unsigned int uiVertexEntries, unsigned int uiPixelEntries)
{
    unsigned int auiCapacity[2] = {uiVertexEntries, uiPixelEntries};
    for (int i = 0; i < 2; ++i) {
        if (auiCapacity[i] == 0)
            continue;
        m_akSequences[i].m_pkEntries =
            static_cast<Entry*>(NiAllocBytes(static_cast<size_t>(auiCapacity[i]) * sizeof(Entry)));
        // The capacity is set only when the storage came, so after a failed allocation AddEntry
        // refuses entries instead of writing through null.
        if (m_akSequences[i].m_pkEntries)
            m_akSequences[i].m_uiCapacity = auiCapacity[i];
    }
}

// Gives back the references taken by AddEntry, then the storage. Entries up to the count are
// visited, not up to the capacity, because the slots beyond were never filled.
void NiSCMExtraData::FreeSequences()
{
    for (Sequence& kSequence : m_akSequences) {
        for (unsigned int i = 0; i < kSequence.m_uiCount; ++i) {
            if (kSequence.m_pkEntries[i].m_pkExtraData)
                kSequence.m_pkEntries[i].m_pkExtraData->DecRefCount();
        }
        NiFreeBytes(kSequence.m_pkEntries);
        // Resetting the sequence clears the freed pointer together with its count and capacity.
        kSequence = Sequence();
    }
}

// Appends to the sequence of that program type, which also serves as the index into m_akSequences.
// The storage does not grow: with a capacity of 2 the third call answers false. Null extra data is
// allowed and keeps its place.
bool NiSCMExtraData::AddEntry(ProgramType eType, unsigned int uiRegister, NiExtraData* pkExtraData)
{
    Sequence& kSequence = m_akSequences[eType];
    if (kSequence.m_uiCount >= kSequence.m_uiCapacity)
        return false;
    // Taken after the capacity test, so a refused entry leaves the reference count unchanged.
    // FreeSequences gives the reference back.
    if (pkExtraData)
        pkExtraData->IncRefCount();
    kSequence.m_pkEntries[kSequence.m_uiCount++] = Entry{uiRegister, pkExtraData};
    return true;
}

// The pointer handed out is borrowed: no reference is added, so a caller that keeps it longer than
// this object must take its own. On false both outputs are left untouched.
bool NiSCMExtraData::GetEntry(ProgramType eType, unsigned int uiIndex, unsigned int& uiRegister,
                              NiExtraData*& pkExtraData) const
{
    const Sequence& kSequence = m_akSequences[eType];
    if (uiIndex >= kSequence.m_uiCount)
        return false;
    uiRegister = kSequence.m_pkEntries[uiIndex].m_uiRegister;
    pkExtraData = kSequence.m_pkEntries[uiIndex].m_pkExtraData;
    return true;
}

// Puts both sequences back to their first entry; call it before a new pass of MatchAtCursor.
void NiSCMExtraData::ResetCursors()
{
    m_akSequences[VERTEX_PROGRAM].m_uiCursor = 0;
    m_akSequences[PIXEL_PROGRAM].m_uiCursor = 0;
}

// Looks at the entry under the cursor and moves on only when the register matches, so a caller
// asking in stored order needs no search. With registers 4, 7, 9, asking for 4 succeeds, asking
// for 9 next fails and leaves the cursor on 7, and asking for 7 then succeeds. A success may still
// deliver null extra data.
bool NiSCMExtraData::MatchAtCursor(ProgramType eType, unsigned int uiRegister, NiExtraData*& pkExtraData)
{
    Sequence& kSequence = m_akSequences[eType];
    // The bounds test comes first, since the cursor may stand one past the last entry.
    if (kSequence.m_uiCursor >= kSequence.m_uiCount ||
        kSequence.m_pkEntries[kSequence.m_uiCursor].m_uiRegister != uiRegister)
        return false;
    pkExtraData = kSequence.m_pkEntries[kSequence.m_uiCursor++].m_pkExtraData;
    return true;
}

NiObject* NiSCMExtraData::CreateCopy(NiCopyContext& kContext)
{
    NiSCMExtraData* pkCopy = new NiSCMExtraData;
    NiExtraData::CopyMembers(pkCopy, kContext);
    // Takes the source's capacities rather than its counts, so the copy has the same room for
    // further entries.
    pkCopy->Allocate(GetCapacity(VERTEX_PROGRAM), GetCapacity(PIXEL_PROGRAM));
    for (int i = 0; i < 2; ++i) {
        ProgramType eType = static_cast<ProgramType>(i);
        for (unsigned int j = 0; j < m_akSequences[i].m_uiCount; ++j) {
            // The records point at the owner's other extra data: their copies, shared with
            // the copied owner through the context.
            NiExtraData* pkExtra = m_akSequences[i].m_pkEntries[j].m_pkExtraData;
            // An entry without extra data is copied as null instead of being left out, so the
            // entries keep their positions.
            NiExtraData* pkExtraCopy =
                pkExtra ? static_cast<NiExtraData*>(pkExtra->GetOrCreateCopy(kContext)) : nullptr;
            pkCopy->AddEntry(eType, m_akSequences[i].m_pkEntries[j].m_uiRegister, pkExtraCopy);
        }
    }
    return pkCopy;
}

// Compares name, entry counts, registers and the contents of the extra data, in stored order. The
// same entries in another order are unequal; capacities and cursors play no part.
bool NiSCMExtraData::IsEqual(const NiObject* pkOther) const
{
    if (!NiExtraData::IsEqual(pkOther))
        return false;
    const NiSCMExtraData* pkSCM = static_cast<const NiSCMExtraData*>(pkOther);
    for (int i = 0; i < 2; ++i) {
        const Sequence& kMine = m_akSequences[i];
        const Sequence& kTheirs = pkSCM->m_akSequences[i];
        if (kMine.m_uiCount != kTheirs.m_uiCount)
            return false;
        for (unsigned int j = 0; j < kMine.m_uiCount; ++j) {
            const Entry& kA = kMine.m_pkEntries[j];
            const Entry& kB = kTheirs.m_pkEntries[j];
            // The negations compare whether both pointers are null or both set. After that,
            // testing this side alone is enough to call IsEqual with two real objects, and two
            // null entries count as equal.
            if (kA.m_uiRegister != kB.m_uiRegister || !kA.m_pkExtraData != !kB.m_pkExtraData ||
                (kA.m_pkExtraData && !kA.m_pkExtraData->IsEqual(kB.m_pkExtraData)))
                return false;
        }
    }
    return true;
}

// Lists the number of entries per program type, without the registers or the extra data they refer
// to.
void NiSCMExtraData::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiExtraData::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiSCMExtraData"));
    kStrings.Append(NiMakeFieldStringUInt("vertex entries", GetEntryCount(VERTEX_PROGRAM)));
    kStrings.Append(NiMakeFieldStringUInt("pixel entries", GetEntryCount(PIXEL_PROGRAM)));
}
