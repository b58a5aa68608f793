/*
 * Maps names to scene objects through a list of owned entries that is searched from the head.
 * GetAVObject fills the list on demand from the scene, Fill does so for the whole tree at once,
 * and SetAVObject adds, replaces or removes one entry by hand. Loading takes two steps: LoadBinary
 * reads the names and queues the links, then ResolveLinks turns the links into pointers. Copying
 * also takes two: CopyMembers takes over the original pointers and FixupCopy redirects them to
 * copied objects.
 */
#include "engine/scene/NiDefaultAVObjectPalette.h"

#include "engine/scene/NiNode.h"
#include "engine/scene/NiSceneLibrary.h"
#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

NI_DEFINE_CLASS(NiDefaultAVObjectPalette, NiAVObjectPalette)

[[maybe_unused]] static const bool g_bNiDefaultAVObjectPaletteUnit = NiSceneLibraryRegister();

NiDefaultAVObjectPalette::NiDefaultAVObjectPalette(NiAVObject* pkScene) : m_pkScene(pkScene)
{
}

NiDefaultAVObjectPalette::~NiDefaultAVObjectPalette()
{
    RemoveAll();
}

// The list holds plain pointers, so each entry has to be deleted as it is taken out. The scene
// objects the entries point at are left alone.
void NiDefaultAVObjectPalette::RemoveAll()
{
    while (!m_kEntries.IsEmpty())
        delete m_kEntries.RemoveHead();
}

void NiDefaultAVObjectPalette::SetScene(NiAVObject* pkScene)
{
    // Setting the same scene again keeps the entries, including those made by hand through
    // SetAVObject.
    if (pkScene == m_pkScene)
        return;
    RemoveAll();
    m_pkScene = pkScene;
}

// A linear search by name that returns the first match, so its cost grows with the number of
// entries.
NiDefaultAVObjectPalette::Entry* NiDefaultAVObjectPalette::FindEntry(const NiSharedString& kName) const
{
    for (NiListPos kPos = m_kEntries.GetHeadPos(); kPos; kPos = m_kEntries.GetNextPos(kPos)) {
        Entry* pkEntry = m_kEntries.Get(kPos);
        if (pkEntry->m_kName == kName)
            return pkEntry;
    }
    return nullptr;
}

void NiDefaultAVObjectPalette::FillFrom(NiAVObject* pkObject)
{
    // A name already held keeps its object, even if it was set before Fill was called. Since the
    // name and the object are both known to be present here, false from SetAVObject can only mean
    // that the list could not grow.
    if (pkObject->GetName().Exists() && !FindEntry(pkObject->GetName()) && !SetAVObject(pkObject->GetName(), pkObject))
        throw std::bad_alloc();
    NiNode* pkNode = NiDynamicCast<NiNode>(pkObject);
    if (!pkNode)
        return;
    // Slots of the child array may be empty, so each one is checked before the descent.
    for (unsigned int i = 0; i < pkNode->GetArrayCount(); ++i) {
        if (NiAVObject* pkChild = pkNode->GetAt(i))
            FillFrom(pkChild);
    }
}

void NiDefaultAVObjectPalette::Fill()
{
    if (m_pkScene)
        FillFrom(m_pkScene);
}

NiAVObject* NiDefaultAVObjectPalette::GetAVObject(const NiSharedString& kName)
{
    if (!kName.Exists())
        return nullptr;
    // A held name is answered without asking the scene again. An object renamed later is still
    // found under its old name until the entry is replaced or removed.
    if (Entry* pkEntry = FindEntry(kName))
        return pkEntry->m_pkObject;
    NiAVObject* pkObject = m_pkScene ? m_pkScene->GetObjectByName(kName) : nullptr;
    // The result is not needed: if the entry cannot be stored, the object is still returned and
    // the next call searches the scene again.
    if (pkObject)
        SetAVObject(kName, pkObject);
    return pkObject;
}

NiAVObject* NiDefaultAVObjectPalette::GetAVObject(const char* pcName)
{
    if (!pcName)
        return nullptr;
    NiSharedString kName(pcName);
    return GetAVObject(kName);
}

// A null object removes the entry and counts as success even when there was none. Otherwise an
// existing entry is redirected in place, keeping its position, and a new name goes to the tail.
// False means an empty name or a list that could not grow.
bool NiDefaultAVObjectPalette::SetAVObject(const NiSharedString& kName, NiAVObject* pkObject)
{
    if (!kName.Exists())
        return false;
    Entry* pkEntry = FindEntry(kName);
    if (!pkObject) {
        if (pkEntry) {
            m_kEntries.Remove(pkEntry);
            delete pkEntry;
        }
        return true;
    }
    if (pkEntry) {
        pkEntry->m_pkObject = pkObject;
        return true;
    }
    pkEntry = new Entry;
    pkEntry->m_kName = kName;
    pkEntry->m_pkObject = pkObject;
    // The list owns the entry only once AddTail has succeeded, so until then it must be deleted
    // here.
    if (!m_kEntries.AddTail(pkEntry)) {
        delete pkEntry;
        return false;
    }
    return true;
}

// Stream

void NiDefaultAVObjectPalette::LoadBinary(NiObjectStream& kStream)
{
    NiAVObjectPalette::LoadBinary(kStream);
    RemoveAll();
    // The scene's link comes first, then the count, then a name and a link for each entry, as
    // SaveBinary writes them. The ids are only taken in here; ResolveLinks fetches the objects in
    // the same order.
    kStream.ReadLinkId();
    unsigned int uiCount = 0;
    // Each entry takes at least its name's word and its link.
    if (!kStream.ReadCount(uiCount, 8)) {
        kStream.SetFailed();
        return;
    }
    for (unsigned int i = 0; i < uiCount && !kStream.HasFailed(); ++i) {
        Entry* pkEntry = new Entry;
        pkEntry->m_pkObject = nullptr;
        // The entry joins the list before its name is read, so a stream that fails midway leaves
        // nothing outside the list to free.
        if (!m_kEntries.AddTail(pkEntry)) {
            delete pkEntry;
            kStream.SetFailed();
            return;
        }
        kStream.ReadSharedString(pkEntry->m_kName);
        kStream.ReadLinkId();
    }
}

void NiDefaultAVObjectPalette::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObjectPalette::ResolveLinks(kStream);
    m_pkScene = kStream.ReadObjectLinkAs<NiAVObject>();
    // Entries are still in file order here, which is what pairs each link with its name. If the
    // stream fails, the remaining objects stay null and the loop below drops their entries.
    for (NiListPos kPos = m_kEntries.GetHeadPos(); kPos && !kStream.HasFailed(); kPos = m_kEntries.GetNextPos(kPos))
        m_kEntries.Get(kPos)->m_pkObject = kStream.ReadObjectLinkAs<NiAVObject>();
    // Entries whose objects were left out of the file are dropped.
    for (NiListPos kPos = m_kEntries.GetHeadPos(); kPos;) {
        Entry* pkEntry = m_kEntries.Get(kPos);
        // Only the branch that keeps an entry steps kPos itself; the other one relies on RemovePos
        // to move it on.
        if (!pkEntry->m_pkObject || !pkEntry->m_kName.Exists())
            delete m_kEntries.RemovePos(kPos);
        else
            kPos = m_kEntries.GetNextPos(kPos);
    }
}

bool NiDefaultAVObjectPalette::RegisterForSave(NiObjectStream& kStream)
{
    if (!NiAVObjectPalette::RegisterForSave(kStream))
        return false;
    // The objects belong to the scene; only the names are the palette's.
    for (NiListPos kPos = m_kEntries.GetHeadPos(); kPos; kPos = m_kEntries.GetNextPos(kPos))
        kStream.RegisterSharedString(m_kEntries.Get(kPos)->m_kName);
    return true;
}

void NiDefaultAVObjectPalette::SaveBinary(NiObjectStream& kStream)
{
    NiAVObjectPalette::SaveBinary(kStream);
    kStream.WriteLinkId(m_pkScene);
    kStream.Write(static_cast<uint32_t>(m_kEntries.GetSize()));
    for (NiListPos kPos = m_kEntries.GetHeadPos(); kPos; kPos = m_kEntries.GetNextPos(kPos)) {
        Entry* pkEntry = m_kEntries.Get(kPos);
        kStream.WriteSharedString(pkEntry->m_kName);
        kStream.WriteLinkId(pkEntry->m_pkObject);
    }
}

bool NiDefaultAVObjectPalette::IsEqual(const NiObject* pkOther) const
{
    if (!NiAVObjectPalette::IsEqual(pkOther))
        return false;
    const NiDefaultAVObjectPalette* pkPalette = static_cast<const NiDefaultAVObjectPalette*>(pkOther);
    // Only the entry count and the presence of a scene are compared. Comparing pointers would make
    // a palette differ from its copy as soon as FixupCopy had redirected the copy to other
    // objects.
    return pkPalette->m_kEntries.GetSize() == m_kEntries.GetSize() && !pkPalette->m_pkScene == !m_pkScene;
}

void NiDefaultAVObjectPalette::AppendFieldStrings(NiStringArray& kStrings) const
{
    NiAVObjectPalette::AppendFieldStrings(kStrings);
    kStrings.Append(NiMakeClassHeaderString("NiDefaultAVObjectPalette"));
    kStrings.Append(NiMakeFieldStringPointer("m_pkScene", m_pkScene));
    kStrings.Append(NiMakeFieldStringUInt("m_kHash count", GetCount()));
}

// Copying

NiObject* NiDefaultAVObjectPalette::CreateCopy(NiCopyContext& kContext)
{
    NiDefaultAVObjectPalette* pkCopy = new NiDefaultAVObjectPalette;
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiDefaultAVObjectPalette::CopyMembers(NiDefaultAVObjectPalette* pkDest, NiCopyContext& kContext)
{
    NiAVObjectPalette::CopyMembers(pkDest, kContext);
    // Still the original scene, as are the objects below; FixupCopy redirects them once the copies
    // are known.
    pkDest->m_pkScene = m_pkScene;
    for (NiListPos kPos = m_kEntries.GetHeadPos(); kPos; kPos = m_kEntries.GetNextPos(kPos)) {
        Entry* pkEntry = m_kEntries.Get(kPos);
        if (!pkDest->SetAVObject(pkEntry->m_kName, pkEntry->m_pkObject))
            throw std::bad_alloc();
    }
}

// Called on the original: it looks up its own copy in the context and changes the pointers there,
// leaving its own as they are.
void NiDefaultAVObjectPalette::FixupCopy(NiCopyContext& kContext)
{
    NiAVObjectPalette::FixupCopy(kContext);
    NiObject* pkCopy = nullptr;
    if (!kContext.GetCopy(this, pkCopy) || !pkCopy)
        return;
    NiDefaultAVObjectPalette* pkPalette = static_cast<NiDefaultAVObjectPalette*>(pkCopy);
    NiObject* pkTarget = nullptr;
    // Where the context has no copy of the target, the pointer stays on the original, so a palette
    // copied without its scene still works over the old one.
    if (pkPalette->m_pkScene && kContext.GetCopy(pkPalette->m_pkScene, pkTarget) && pkTarget)
        pkPalette->m_pkScene = static_cast<NiAVObject*>(pkTarget);
    for (NiListPos kPos = pkPalette->m_kEntries.GetHeadPos(); kPos; kPos = pkPalette->m_kEntries.GetNextPos(kPos)) {
        Entry* pkEntry = pkPalette->m_kEntries.Get(kPos);
        if (kContext.GetCopy(pkEntry->m_pkObject, pkTarget) && pkTarget)
            pkEntry->m_pkObject = static_cast<NiAVObject*>(pkTarget);
    }
}
