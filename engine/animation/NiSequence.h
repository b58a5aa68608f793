#pragma once
// The sequence form of keyframe files before 5.0.0.0: a name, text keys and (object name,
// controller) entries. Files from 4.1.0.3 store it as a record; older files as a stream helper
// (NiSequenceStreamHelper) whose extra data hold the text keys and the object names and whose
// controller chain holds the controllers in the same order. Never written.

#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/system/NiArray.h"
#include "engine/system/NiObject.h"
#include "engine/system/NiObjectNET.h"
#include "engine/system/NiTimeController.h"

#include <cstdint>

class NiObjectStream;

NI_DECLARE_HANDLE(NiSequence);
NI_DECLARE_HANDLE(NiSequenceStreamHelper);

class NiSequenceStreamHelper : public NiObjectNET
{
    NI_DECLARE_CLASS(NiSequenceStreamHelper);

public:
    NiSequenceStreamHelper() = default;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
};

class NiSequence : public NiObject
{
    NI_DECLARE_CLASS(NiSequence);

public:
    explicit NiSequence(const char* pcName = nullptr, unsigned int uiSize = 12, unsigned int uiGrowBy = 12);
    ~NiSequence() override;

    const char* GetName() const { return m_pcName; }
    // Copies the text (null leaves no name).
    void SetName(const char* pcName);
    // Appends the entry (the name copied, the controller referenced); answers its index.
    unsigned int AddEntry(const char* pcObjectName, NiTimeController* pkController);
    unsigned int GetEntryCount() const { return m_uiEntries; }
    const char* GetObjectName(unsigned int uiIndex) const;
    NiTimeController* GetController(unsigned int uiIndex) const;
    NiTextKeyExtraData* GetTextKeys() const { return m_spTextKeys; }
    void SetTextKeys(NiTextKeyExtraData* pkKeys) { m_spTextKeys = pkKeys; }
    uint32_t GetStoredValue() const { return m_uiStoredValue; }
    void SetStoredValue(uint32_t uiValue) { m_uiStoredValue = uiValue; }

    // The sequence at a top-level index of a loaded stream: the record itself after 4.1.0.2,
    // made from the stream helper up to it. A given name replaces the sequence's.
    static NiSequencePtr GetFromStream(NiObjectStream& kStream, unsigned int uiIndex, const char* pcName = nullptr);
    static NiSequencePtr LoadFromFile(const char* pcPath, unsigned int uiIndex, const char* pcName = nullptr);
    // Files before 4.1.0.3: takes the helper's text keys, names and controllers over.
    static NiSequencePtr CreateFromStreamHelper(NiObjectStream& kStream, unsigned int uiIndex, const char* pcName);

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;

private:
    struct Entry
    {
        Entry() = default;
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        char* m_pcObjectName = nullptr;
        NiTimeControllerPtr m_spController;
    };

    // Room for at least uiCount entries (raises std::bad_alloc when none can be had).
    void Reserve(unsigned int uiCount);

    char* m_pcName;
    Entry* m_pkEntries;
    unsigned int m_uiEntries;
    unsigned int m_uiCapacity;
    unsigned int m_uiGrowBy;
    NiTextKeyExtraDataPtr m_spTextKeys;
    uint32_t m_uiStoredValue;
};
