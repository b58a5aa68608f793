/*
 * Supplies the base behaviour of streamable, copyable objects: a nearly empty record, equality by
 * class name, and two ways to copy. Copying in memory calls CreateCopy, which fills a context with
 * source and copy pairs, then FixupCopy, which uses those pairs. CopyThroughStream saves the
 * object to a buffer and loads it back instead.
 */
#include "engine/system/NiObject.h"

#include "engine/system/NiCopyContext.h"
#include "engine/system/NiFieldString.h"
#include "engine/system/NiObjectStream.h"

#include <cstring>

NI_DEFINE_ROOT_CLASS(NiObject)

namespace {

// NiObject's record carries a group index in these versions.
bool ObjectRecordHasGroup(unsigned int uiVersion)
{
    return uiVersion >= 0x05000006 && uiVersion <= 0x0A010071;
}

} // namespace

NiObject::NiObject() = default;

NiObject::~NiObject() = default;

void NiObject::LoadBinary(NiObjectStream& kStream)
{
    if (ObjectRecordHasGroup(kStream.GetFileVersion())) {
        uint32_t uiGroup;
        // The value is dropped, but its four bytes must be consumed or the derived class's fields
        // would be read from the wrong place.
        kStream.Read(uiGroup);
    }
}

void NiObject::ResolveLinks(NiObjectStream&)
{
}

bool NiObject::RegisterForSave(NiObjectStream& kStream)
{
    return kStream.RegisterSaveObject(this);
}

void NiObject::SaveBinary(NiObjectStream& kStream)
{
    // Written so that a file saved in such a version reads back.
    if (ObjectRecordHasGroup(kStream.GetFileVersion()))
        kStream.Write(static_cast<uint32_t>(0));
}

bool NiObject::IsEqual(const NiObject* pkOther) const
{
    return pkOther && std::strcmp(GetClassInfo()->GetName(), pkOther->GetClassInfo()->GetName()) == 0;
}

void NiObject::AppendFieldStrings(NiStringArray& kStrings) const
{
    kStrings.Append(NiMakeClassHeaderString(GetClassInfo()->GetName()));
    kStrings.Append(NiMakeFieldStringPointer("this", this));
    kStrings.Append(NiMakeFieldStringUInt("m_uiRefCount", GetRefCount()));
}

void NiObject::ReservedOperation()
{
}

void NiObject::FixupCopy(NiCopyContext&)
{
}

void NiObject::AfterLink(NiObjectStream&)
{
}

unsigned int NiObject::GetArrayByteSize() const
{
    return 0;
}

unsigned int NiObject::GetMemoryGroup() const
{
    return 0;
}

void NiObject::SetMemoryGroup(unsigned int)
{
}

void NiObject::CopyMembers(NiObject* pkDest, NiCopyContext& kContext)
{
    kContext.SetCopy(this, pkDest);
}

NiObject* NiObject::GetOrCreateCopy(NiCopyContext& kContext)
{
    NiObject* pkCopy = nullptr;
    // An object reached twice during one copy yields one copy: the second owner gets the pointer
    // recorded for the first.
    if (kContext.GetCopy(this, pkCopy))
        return pkCopy;
    return CreateCopy(kContext);
}

NiObject* NiObject::Copy(NiCopyContext& kContext)
{
    NiObject* pkCopy = CreateCopy(kContext);
    // A class that does not record its copy still has it kept alive by the context.
    NiObject* pkRecorded = nullptr;
    if (pkCopy && !kContext.GetCopy(this, pkRecorded))
        kContext.SetCopy(this, pkCopy);
    // Must follow CreateCopy, because links can be redirected only to copies already recorded in
    // the context.
    FixupCopy(kContext);
    return pkCopy;
}

NiObjectPtr NiObject::Copy()
{
    NiCopyContext kContext;
    // The smart pointer takes its reference while the context still keeps the copy alive; the
    // context is destroyed on return.
    NiObjectPtr spCopy = Copy(kContext);
    return spCopy;
}

NiObjectPtr NiObject::CopyThroughStream()
{
    char* pcBuffer = nullptr;
    unsigned int uiSize = 0;
    {
        NiObjectStream kOut;
        if (!kOut.InsertObject(this) || !kOut.SaveToMemory(pcBuffer, uiSize))
            return nullptr;
    }
    NiObjectPtr spCopy;
    try {
        NiObjectStream kIn;
        // Index 0 is this object's counterpart, being the only one inserted above. The reference
        // is taken before kIn goes away.
        if (kIn.LoadFromMemory(pcBuffer, uiSize))
            spCopy = kIn.GetObjectAt(0);
    } catch (...) {
        NiFreeBytes(pcBuffer);
        throw;
    }
    NiFreeBytes(pcBuffer);
    return spCopy;
}
