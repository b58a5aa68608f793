#pragma once
// An NiObject with a name, extra data and a controller chain.
//
// Extra data are kept sorted by name handle (equal texts have equal handles), so a lookup is
// a binary search. Named extra data are unique per name; unnamed ones may repeat and keep the
// order in which they were added. The first two are held in the object itself (most objects
// carry none, one or two); more go to an array of their own. The controller chain starts at an owning reference to the
// first controller; each controller owns the next.

#include "engine/system/NiExtraData.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiSharedString.h"
#include "engine/system/NiTimeController.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiObjectNET);

class NiObjectNET : public NiObject
{
    NI_DECLARE_CLASS(NiObjectNET);

public:
    NiObjectNET();
    ~NiObjectNET() override;

    const NiSharedString& GetName() const { return m_kName; }
    void SetName(const NiSharedString& kName) { m_kName = kName; }

    // Inserts in name order and takes a reference; false for null or when an extra data of
    // that name (a named one) is already present, or when no storage can be had.
    bool AddExtraData(NiExtraData* pkExtraData);
    // Names the extra data and inserts it; false for a null name or extra data, when the
    // extra data carries another name, or as above.
    bool AddExtraData(const NiSharedString& kName, NiExtraData* pkExtraData);
    // Null when absent or for the null name.
    NiExtraData* GetExtraData(const NiSharedString& kName) const;
    // Releases the entry; false when there is none of that name (or the name is null).
    bool RemoveExtraData(const NiSharedString& kName);
    // False when the index is out of range.
    bool RemoveExtraDataAt(unsigned int uiIndex);
    // From the last to the first, then the array is freed.
    void RemoveAllExtraData();
    unsigned int GetExtraDataSize() const { return m_usExtraDataSize; }
    NiExtraData* GetExtraDataAt(unsigned int uiIndex) const
    {
        return uiIndex < m_usExtraDataSize ? GetExtraArray()[uiIndex] : nullptr;
    }

    NiTimeController* GetControllers() const { return m_spControllers; }
    // The controller becomes the head, its next the old head; nothing for null, for the head
    // itself or for a controller already in the chain.
    void PrependController(NiTimeController* pkController);
    // Unlinks it (its next becomes null) and releases the chain's reference; nothing for null
    // or a controller not in the chain.
    void RemoveController(NiTimeController* pkController);
    void RemoveAllControllers();
    // The first controller of the class or a derived one; null when none.
    NiTimeController* GetControllerOfType(const NiClassInfo* pkClass) const;

    // Start (Stop) every controller of the chain in order; the scene graph adds the
    // properties and children of its objects.
    virtual void StartControllersInTree(float fTime);
    virtual void StopControllersInTree();
    // A controller that changes geometry data has been attached: geometry marks its data
    // volatile; nothing here.
    virtual void MarkGeometryDataVolatile() {}

    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // Name, extra data pairwise and controller chains (lengths, then each controller).
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

    // The name; copies of the extra data and of the controller chain.
    void CopyMembers(NiObjectNET* pkDest, NiCopyContext& kContext);

protected:
    // Where an extra data of this name goes: after every entry that sorts before or with it.
    unsigned int FindInsertIndex(const char* pcName) const;
    // The index of the named entry, or -1.
    int FindExtraData(const char* pcName) const;
    bool InsertExtraDataAt(unsigned int uiIndex, NiExtraData* pkExtraData);

    // Extra data held in the object; a larger capacity means an array from NiAllocBytes.
    static constexpr unsigned int INLINE_EXTRA_DATA = 2;
    NiExtraData** GetExtraArray() { return m_usMaxExtraDataSize > INLINE_EXTRA_DATA ? m_ppkExtra : m_apkInlineExtra; }
    NiExtraData* const* GetExtraArray() const
    {
        return m_usMaxExtraDataSize > INLINE_EXTRA_DATA ? m_ppkExtra : m_apkInlineExtra;
    }

    // The counts come first: they fill the room the reference count leaves before the name,
    // which keeps the object as small as it was with a separate array for every entry.
    uint16_t m_usExtraDataSize;
    uint16_t m_usMaxExtraDataSize;
    NiSharedString m_kName;
    union {
        NiExtraData** m_ppkExtra;
        NiExtraData* m_apkInlineExtra[INLINE_EXTRA_DATA];
    };
    NiTimeControllerPtr m_spControllers;
};
