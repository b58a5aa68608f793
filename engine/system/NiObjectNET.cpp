/*
 * Gives an object a name, a set of extra data items and a chain of controllers, and carries all
 * three through saving, loading, comparing and copying. Extra data sits in a counted array sorted
 * by the address of the name's handle, so lookups are binary searches and insertions must go
 * through FindInsertIndex. The array starts inside the object and moves to the heap when it
 * outgrows that space. Controllers form a linked list whose head this object holds. Loading
 * happens in two steps: LoadBinary queues link ids, and ResolveLinks takes them back in the same
 * order.
 */
#include "engine/system/NiObjectNET.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <functional>
#include <new>

NI_DEFINE_CLASS(NiObjectNET, NiObject)

namespace {

// Orders by address, not by text. std::less gives a total order even for pointers into unrelated
// blocks, which a plain < does not promise.
bool ExtraNameBefore(const char* pcA, const char* pcB)
{
    return std::less<const char*>()(pcA, pcB);
}

} // namespace

NiObjectNET::NiObjectNET() : m_usExtraDataSize(0), m_usMaxExtraDataSize(INLINE_EXTRA_DATA), m_apkInlineExtra()
{
}

NiObjectNET::~NiObjectNET()
{
    RemoveAllExtraData();
    RemoveAllControllers();
}

// Extra data

unsigned int NiObjectNET::FindInsertIndex(const char* pcName) const
{
    // Finds the first item whose handle is greater than pcName, so an equal handle goes after
    // those present and unnamed items keep their order of insertion. With handles 10, 20, 30 and a
    // new 20: the middle 1 is not greater, low becomes 2; the middle 2 is greater, high becomes 2;
    // the answer is 2.
    NiExtraData* const* ppkExtra = GetExtraArray();
    unsigned int uiLow = 0, uiHigh = m_usExtraDataSize;
    while (uiLow < uiHigh) {
        unsigned int uiMid = (uiLow + uiHigh) / 2;
        if (ExtraNameBefore(pcName, ppkExtra[uiMid]->GetName().GetHandle()))
            uiHigh = uiMid;
        else
            uiLow = uiMid + 1;
    }
    return uiLow;
}

int NiObjectNET::FindExtraData(const char* pcName) const
{
    // Unnamed items can't be looked up; a null name answers -1 even when such items are present.
    if (!pcName)
        return -1;
    NiExtraData* const* ppkExtra = GetExtraArray();
    unsigned int uiLow = 0, uiHigh = m_usExtraDataSize;
    while (uiLow < uiHigh) {
        unsigned int uiMid = (uiLow + uiHigh) / 2;
        const char* pcMid = ppkExtra[uiMid]->GetName().GetHandle();
        if (pcMid == pcName)
            return static_cast<int>(uiMid);
        if (ExtraNameBefore(pcMid, pcName))
            uiLow = uiMid + 1;
        else
            uiHigh = uiMid;
    }
    return -1;
}

bool NiObjectNET::InsertExtraDataAt(unsigned int uiIndex, NiExtraData* pkExtraData)
{
    // Space is secured before anything else changes, so a failed growth leaves the array, its
    // count and the item's reference count as they were.
    if (m_usExtraDataSize == m_usMaxExtraDataSize) {
        if (m_usMaxExtraDataSize == 0xFFFF)
            return false;
        // Capacity doubles but must fit 16 bits: 40000 would become 80000 and is held at 65535.
        // Once at that limit, a full array refuses further items.
        unsigned int uiNew = m_usMaxExtraDataSize * 2u;
        if (uiNew > 0xFFFF)
            uiNew = 0xFFFF;
        NiExtraData** ppkGrown;
        // A capacity above INLINE_EXTRA_DATA is the only mark that m_ppkExtra is a heap block;
        // only then may it be reallocated or freed.
        if (m_usMaxExtraDataSize > INLINE_EXTRA_DATA) {
            ppkGrown = static_cast<NiExtraData**>(NiReallocBytes(m_ppkExtra, uiNew * sizeof(NiExtraData*)));
            if (!ppkGrown)
                return false;
        } else {
            // Out of the object into an array of its own.
            ppkGrown = static_cast<NiExtraData**>(NiAllocBytes(uiNew * sizeof(NiExtraData*)));
            if (!ppkGrown)
                return false;
            for (unsigned int i = 0; i < m_usExtraDataSize; ++i)
                ppkGrown[i] = m_apkInlineExtra[i];
        }
        m_ppkExtra = ppkGrown;
        m_usMaxExtraDataSize = static_cast<uint16_t>(uiNew);
    }
    NiExtraData** ppkExtra = GetExtraArray();
    // Shifts from the end downwards so that no pointer is overwritten before it has been moved.
    for (unsigned int i = m_usExtraDataSize; i > uiIndex; --i)
        ppkExtra[i] = ppkExtra[i - 1];
    pkExtraData->IncRefCount();
    ppkExtra[uiIndex] = pkExtraData;
    ++m_usExtraDataSize;
    return true;
}

bool NiObjectNET::AddExtraData(NiExtraData* pkExtraData)
{
    if (!pkExtraData)
        return false;
    const char* pcName = pkExtraData->GetName().GetHandle();
    // Names are unique within an object, but any number of unnamed items may be added.
    if (pcName && FindExtraData(pcName) >= 0)
        return false;
    return InsertExtraDataAt(FindInsertIndex(pcName), pkExtraData);
}

bool NiObjectNET::AddExtraData(const NiSharedString& kName, NiExtraData* pkExtraData)
{
    if (!kName.Exists() || !pkExtraData)
        return false;
    // An item that already bears another name is refused rather than renamed, since arrays holding
    // it are sorted by that name.
    if (pkExtraData->GetName().Exists() && pkExtraData->GetName() != kName)
        return false;
    if (FindExtraData(kName.GetHandle()) >= 0)
        return false;
    // The name is set before insertion because the array's order depends on it.
    pkExtraData->SetName(kName);
    return InsertExtraDataAt(FindInsertIndex(kName.GetHandle()), pkExtraData);
}

NiExtraData* NiObjectNET::GetExtraData(const NiSharedString& kName) const
{
    int iIndex = FindExtraData(kName.GetHandle());
    return iIndex < 0 ? nullptr : GetExtraArray()[iIndex];
}

bool NiObjectNET::RemoveExtraData(const NiSharedString& kName)
{
    int iIndex = FindExtraData(kName.GetHandle());
    return iIndex >= 0 && RemoveExtraDataAt(static_cast<unsigned int>(iIndex));
}

bool NiObjectNET::RemoveExtraDataAt(unsigned int uiIndex)
{
    if (uiIndex >= m_usExtraDataSize)
        return false;
    NiExtraData** ppkExtra = GetExtraArray();
    NiExtraData* pkRemoved = ppkExtra[uiIndex];
    for (unsigned int i = uiIndex + 1; i < m_usExtraDataSize; ++i)
        ppkExtra[i - 1] = ppkExtra[i];
    --m_usExtraDataSize;
    // The reference is dropped last, when the array is whole again, because this may destroy the
    // item.
    pkRemoved->DecRefCount();
    return true;
}

void NiObjectNET::RemoveAllExtraData()
{
    while (m_usExtraDataSize > 0) {
        --m_usExtraDataSize;
        GetExtraArray()[m_usExtraDataSize]->DecRefCount();
    }
    if (m_usMaxExtraDataSize > INLINE_EXTRA_DATA)
        NiFreeBytes(m_ppkExtra);
    for (NiExtraData*& pkSlot : m_apkInlineExtra)
        pkSlot = nullptr;
    // Back to the inline capacity, so the freed block is not used again and new items can be
    // added.
    m_usMaxExtraDataSize = INLINE_EXTRA_DATA;
}

// Controllers

void NiObjectNET::PrependController(NiTimeController* pkController)
{
    if (!pkController)
        return;
    // Adding a controller twice does nothing; relinking one already in the chain would cut off or
    // loop part of the list.
    for (NiTimeController* pkWalk = m_spControllers; pkWalk; pkWalk = pkWalk->GetNext()) {
        if (pkWalk == pkController)
            return;
    }
    // The old head is attached behind the new one before m_spControllers lets go of it. Any link
    // the controller had before is replaced.
    pkController->SetNext(m_spControllers);
    m_spControllers = pkController;
}

void NiObjectNET::RemoveController(NiTimeController* pkController)
{
    if (!pkController || !m_spControllers)
        return;
    // The chain may hold the last reference; this one keeps the controller alive until its own
    // link has been cleared.
    NiTimeControllerPtr spHold = pkController;
    if (m_spControllers == pkController) {
        m_spControllers = pkController->GetNext();
        pkController->SetNext(nullptr);
        return;
    }
    for (NiTimeController* pkWalk = m_spControllers; pkWalk->GetNext(); pkWalk = pkWalk->GetNext()) {
        if (pkWalk->GetNext() == pkController) {
            // The successor is handed to the predecessor before the removed controller's link is
            // cleared, otherwise the rest of the chain would be lost.
            pkWalk->SetNext(pkController->GetNext());
            pkController->SetNext(nullptr);
            return;
        }
    }
}

void NiObjectNET::RemoveAllControllers()
{
    // Unlinked from the head, one at a time: a long chain is not freed by deep recursion.
    while (m_spControllers) {
        NiTimeControllerPtr spHead = m_spControllers;
        m_spControllers = spHead->GetNext();
        spHead->SetNext(nullptr);
    }
}

void NiObjectNET::StartControllersInTree(float fTime)
{
    for (NiTimeController* pkWalk = m_spControllers; pkWalk; pkWalk = pkWalk->GetNext())
        pkWalk->Start(fTime);
}

void NiObjectNET::StopControllersInTree()
{
    for (NiTimeController* pkWalk = m_spControllers; pkWalk; pkWalk = pkWalk->GetNext())
        pkWalk->Stop();
}

NiTimeController* NiObjectNET::GetControllerOfType(const NiClassInfo* pkClass) const
{
    // The search runs from the head, so of several matches the one prepended last is found.
    for (NiTimeController* pkWalk = m_spControllers; pkWalk; pkWalk = pkWalk->GetNext()) {
        if (NiObjectIsDerivedFrom(pkClass, pkWalk))
            return pkWalk;
    }
    return nullptr;
}

// Stream

void NiObjectNET::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    kStream.ReadSharedString(m_kName);
    // The extra data list comes first, then the single controller link; ResolveLinks must take
    // them in this order.
    kStream.ReadLinkIdList();
    kStream.ReadLinkId();
}

void NiObjectNET::ResolveLinks(NiObjectStream& kStream)
{
    NiObject::ResolveLinks(kStream);
    unsigned int uiExtra = kStream.ReadLinkCount();
    for (unsigned int i = 0; i < uiExtra && !kStream.HasFailed(); ++i) {
        NiExtraData* pkExtraData = kStream.ReadObjectLinkAs<NiExtraData>();
        // Null links are skipped. Items are placed by handle address, so their order in memory
        // need not be the order in the file.
        if (pkExtraData && !AddExtraData(pkExtraData)) {
            // A repeated name is refused like any other malformed record.
            kStream.SetFailed();
        }
    }
    m_spControllers = kStream.ReadObjectLinkAs<NiTimeController>();
}

bool NiObjectNET::RegisterForSave(NiObjectStream& kStream)
{
    // False means the object was registered before; stopping here keeps objects that refer to each
    // other from registering endlessly.
    if (!NiObject::RegisterForSave(kStream))
        return false;
    kStream.RegisterSharedString(m_kName);
    for (unsigned int i = 0; i < m_usExtraDataSize; ++i)
        GetExtraArray()[i]->RegisterForSave(kStream);
    // SaveBinary makes the same FirstSavable choice, so the link it writes names a controller
    // registered here.
    if (NiTimeController* pkFirst = NiTimeController::FirstSavable(m_spControllers))
        pkFirst->RegisterForSave(kStream);
    return true;
}

void NiObjectNET::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.WriteSharedString(m_kName);
    // The count goes directly before its ids, in the layout LoadBinary expects.
    kStream.Write(static_cast<uint32_t>(m_usExtraDataSize));
    for (unsigned int i = 0; i < m_usExtraDataSize; ++i)
        kStream.WriteLinkId(GetExtraArray()[i]);
    kStream.WriteLinkId(NiTimeController::FirstSavable(m_spControllers));
}

bool NiObjectNET::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    // The cast relies on the base's check, which has already refused null and objects of another
    // class name.
    const NiObjectNET* pkNET = static_cast<const NiObjectNET*>(pkOther);
    if (pkNET->m_kName != m_kName || pkNET->m_usExtraDataSize != m_usExtraDataSize)
        return false;
    for (unsigned int i = 0; i < m_usExtraDataSize; ++i) {
        if (!GetExtraArray()[i]->IsEqual(pkNET->GetExtraArray()[i]))
            return false;
    }
    // Equal lengths are required first, so the loop below needs to test only pkA for the end of
    // both chains.
    if (NiTimeController::GetChainLength(m_spControllers) != NiTimeController::GetChainLength(pkNET->m_spControllers))
        return false;
    for (NiTimeController *pkA = m_spControllers, *pkB = pkNET->m_spControllers; pkA;
         pkA = pkA->GetNext(), pkB = pkB->GetNext()) {
        if (!pkA->IsEqual(pkB))
            return false;
    }
    return true;
}

void NiObjectNET::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiObject::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiObjectNET"));
    kStrings.Append(NiMakeFieldStringText("m_kName", m_kName.c_str()));
    kStrings.Append(NiMakeFieldStringUInt("m_usExtraDataSize", m_usExtraDataSize));
    kStrings.Append(NiMakeFieldStringPointer("m_spControllers", m_spControllers.Get()));
}

void NiObjectNET::CopyMembers(NiObjectNET* pkDest, NiCopyContext& kContext)
{
    NiObject::CopyMembers(pkDest, kContext);
    pkDest->m_kName = m_kName;
    for (unsigned int i = 0; i < m_usExtraDataSize; ++i) {
        // An item shared by several copied objects is copied once per context, and the copies
        // share it too.
        NiExtraData* pkCopy = static_cast<NiExtraData*>(GetExtraArray()[i]->GetOrCreateCopy(kContext));
        // The names are unique already: only storage can be missing (the context frees the copy).
        if (pkCopy && !pkDest->AddExtraData(pkCopy))
            throw std::bad_alloc();
    }
    // Only the head is copied here; the controller's own CreateCopy answers for what follows it.
    if (m_spControllers)
        pkDest->m_spControllers = static_cast<NiTimeController*>(m_spControllers->CreateCopy(kContext));
}

void NiObjectNET::FixupCopy(NiCopyContext& kContext)
{
    // Runs on the source and passes the call to the source's items and first controller, not to
    // their copies. An item shared by several owners gets the call from each.
    NiObject::FixupCopy(kContext);
    for (unsigned int i = 0; i < m_usExtraDataSize; ++i)
        GetExtraArray()[i]->FixupCopy(kContext);
    if (m_spControllers)
        m_spControllers->FixupCopy(kContext);
}
