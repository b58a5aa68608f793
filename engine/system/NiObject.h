#pragma once
// The streamable, copyable root of the engine's classes. Its sixteen virtual operations, in
// slot order: destructor, DeleteSelf, GetClassInfo, CreateCopy, LoadBinary, ResolveLinks,
// RegisterForSave, SaveBinary, IsEqual, AppendFieldStrings, an empty operation, FixupCopy,
// AfterLink, GetArrayByteSize, GetMemoryGroup, SetMemoryGroup.
//
// A streamable class overrides the stream operations, each calling its base's first:
//   LoadBinary     reads the record; link ids are only queued (NiObjectStream::ReadLinkId)
//   ResolveLinks   takes the queued links back as objects, in the order they were queued
//   AfterLink      runs once every object of the file is linked
//   RegisterForSave registers the object (false: already registered, do nothing more), then
//                  the objects and strings it will write
//   SaveBinary     writes the record in the current layout
// and the copy operations: CreateCopy allocates a new object and calls CopyMembers, which
// first calls the base's CopyMembers (NiObject's records source and copy in the context);
// FixupCopy, called on the source, redirects the copy's plain links to the copies of their
// targets. Owned sub-objects are copied with GetOrCreateCopy, so shared ones stay shared.

#include "engine/system/NiClassInfo.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

class NiCopyContext;
class NiObjectStream;
class NiStringArray;

NI_DECLARE_HANDLE(NiObject);

class NiObject : public NiRefObject
{
    NI_DECLARE_ROOT_CLASS(NiObject);

public:
    NiObject();
    ~NiObject() override;

    // A new object of the same class with this one's members copied (see CopyMembers).
    virtual NiObject* CreateCopy(NiCopyContext& kContext) = 0;
    virtual void LoadBinary(NiObjectStream& kStream);
    virtual void ResolveLinks(NiObjectStream& kStream);
    virtual bool RegisterForSave(NiObjectStream& kStream);
    virtual void SaveBinary(NiObjectStream& kStream);
    // False for null or an object of another class name.
    virtual bool IsEqual(const NiObject* pkOther) const;
    // The class header line, the object's address and its reference count.
    virtual void AppendFieldStrings(NiStringArray& kStrings) const;
    // Keeps the slot order; does nothing.
    virtual void ReservedOperation();
    virtual void FixupCopy(NiCopyContext& kContext);
    virtual void AfterLink(NiObjectStream& kStream);
    // Bytes held in the object's own arrays; 0 for the base.
    virtual unsigned int GetArrayByteSize() const;
    virtual unsigned int GetMemoryGroup() const;
    virtual void SetMemoryGroup(unsigned int uiGroup);

    // Records this object and its copy in the context; the first step of every CopyMembers.
    void CopyMembers(NiObject* pkDest, NiCopyContext& kContext);
    // The copy the context already holds for this object, else a new one (CreateCopy).
    NiObject* GetOrCreateCopy(NiCopyContext& kContext);
    // CreateCopy, then FixupCopy, through the given context, which keeps the copy alive
    // until it is destroyed.
    NiObject* Copy(NiCopyContext& kContext);
    // A full copy through a fresh context.
    NiObjectPtr Copy();
    // A copy made by saving this object (and what it links to) into memory and loading it
    // back; null when that fails. The object must be held by a reference: the stream takes
    // one while it saves.
    NiObjectPtr CopyThroughStream();
};
