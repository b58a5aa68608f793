#pragma once
// The palette over one scene root: a name it does not hold yet is looked up in the scene
// (NiAVObject::GetObjectByName) and remembered. Entries are kept in the order they were made.
// A copy made through a copy context points at the copies of the scene and of its objects
// where they were copied.

#include "engine/scene/NiAVObjectPalette.h"
#include "engine/system/NiList.h"

NI_DECLARE_HANDLE(NiDefaultAVObjectPalette);

class NiDefaultAVObjectPalette : public NiAVObjectPalette
{
    NI_DECLARE_CLASS(NiDefaultAVObjectPalette);

public:
    explicit NiDefaultAVObjectPalette(NiAVObject* pkScene = nullptr);
    ~NiDefaultAVObjectPalette() override;

    NiAVObject* GetScene() const { return m_pkScene; }
    // A new scene empties the palette.
    void SetScene(NiAVObject* pkScene);
    // Records every named object of the scene (the first of a name, depth first, wins).
    void Fill();
    unsigned int GetCount() const { return static_cast<unsigned int>(m_kEntries.GetSize()); }
    void RemoveAll();

    NiAVObject* GetAVObject(const NiSharedString& kName) override;
    NiAVObject* GetAVObject(const char* pcName);
    bool SetAVObject(const NiSharedString& kName, NiAVObject* pkObject) override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool RegisterForSave(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    // The number of entries and whether both have a scene.
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
    void FixupCopy(NiCopyContext& kContext) override;

    void CopyMembers(NiDefaultAVObjectPalette* pkDest, NiCopyContext& kContext);

protected:
    struct Entry : public NiMemObject
    {
        NiSharedString m_kName;
        NiAVObject* m_pkObject;
    };

    Entry* FindEntry(const NiSharedString& kName) const;
    void FillFrom(NiAVObject* pkObject);

    NiAVObject* m_pkScene;
    NiList<Entry*> m_kEntries;
};
