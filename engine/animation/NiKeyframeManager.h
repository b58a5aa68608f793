#pragma once
// The older holder of a character's named sequences (NiSequence): it sits in a controller chain
// to own and find them by name and animates nothing. Sequences are embedded in the same file or
// named there by keyframe file and index; those load while the naming file loads, so a chain
// of files naming each other is cut: a file already being loaded on this thread, or a nesting
// deeper than MAX_NESTED_LOADS, fails its entry.

#include "engine/animation/NiSequence.h"
#include "engine/system/NiHashMap.h"
#include "engine/system/NiTimeController.h"

#include <string>
#include <vector>

NI_DECLARE_HANDLE(NiKeyframeManager);

class NiKeyframeManager : public NiTimeController
{
    NI_DECLARE_CLASS(NiKeyframeManager);

public:
    static constexpr unsigned int MAX_NESTED_LOADS = 8;

    // Keyed by the sequence's own name text; byte-for-byte equality, h = h x 33 + c.
    class SequenceMap : public NiHashMap<const char*, NiSequencePtr>
    {
    public:
        SequenceMap() : NiHashMap(37) {}

    protected:
        unsigned int KeyToHashIndex(const char* const& pcKey) const override;
        bool IsKeysEqual(const char* const& pcKey1, const char* const& pcKey2) const override;
    };

    NiKeyframeManager();
    ~NiKeyframeManager() override;

    // Sets the entry of the sequence's name (a sequence without a name is kept under "").
    bool AddSequence(NiSequence* pkSequence);
    // The sequence at that index of the keyframe file, renamed when a name is given. False when
    // the file yields none.
    bool AddSequenceFromFile(const char* pcFile, const char* pcName, unsigned int uiIndex);
    NiSequence* GetSequence(const char* pcName) const;
    bool RemoveSequence(const char* pcName);
    void RemoveAllSequences();
    unsigned int GetSequenceCount() const { return m_kSequences.GetCount(); }
    const SequenceMap& GetSequences() const { return m_kSequences; }

    void Update(float fTime) override;
    bool CheckTargetKind() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    // A manager that a sequence's controller chain leads back to fails the load (its sequences
    // go, so it never holds itself).
    void ResolveLinks(NiObjectStream& kStream) override;
    void AfterLink(NiObjectStream& kStream) override;

private:
    // Refuses the load, holding none, when kToHold or the sequences held lead back here.
    bool RefuseIfHoldingItself(NiObjectStream& kStream, const std::vector<NiSequencePtr>& kToHold);

    // An embedded entry of a file of 4.1.0.2 or older, between loading and linking.
    struct OldEntry
    {
        std::string m_kName;
        bool m_bHasName = false;
        uint32_t m_uiValue = 0;
        std::vector<std::string> m_kObjectNames;
        std::vector<bool> m_kHasObjectName;
        // Linked, not yet held (the stream holds them until AfterLink).
        NiTextKeyExtraData* m_pkTextKeys = nullptr;
        std::vector<NiTimeController*> m_kControllers;
    };

    SequenceMap m_kSequences;
    std::vector<OldEntry>* m_pkOldEntries;
    // Linked, not yet held (the stream holds them until AfterLink).
    std::vector<NiSequence*> m_kLinkedSequences;
};
