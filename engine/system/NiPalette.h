#pragma once
// A palette of up to 256 colours for palettised pixel data. The revision changes whenever the
// entries do, so that a renderer that copied them can tell when to copy again.

#include "engine/system/NiObject.h"

NI_DECLARE_HANDLE(NiPalette);

class NiPalette : public NiObject
{
    NI_DECLARE_CLASS(NiPalette);

public:
    static constexpr unsigned int MAX_ENTRIES = 256;

    struct Entry
    {
        unsigned char m_ucRed;
        unsigned char m_ucGreen;
        unsigned char m_ucBlue;
        unsigned char m_ucAlpha;

        bool operator==(const Entry& kOther) const = default;
    };

    // 256 opaque black entries, no alpha.
    NiPalette();
    // The given entries (at most 256 are taken; the rest are opaque black). A palette with
    // alpha lets its entries' alpha show; without, every entry reads as opaque.
    NiPalette(bool bAlpha, unsigned int uiEntries, const Entry* pkEntries);
    ~NiPalette() override;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    // The record: the alpha flag, the entry count (at most 256) and the entries as red,
    // green, blue and alpha bytes.
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;

    bool HasAlpha() const { return m_bAlpha; }
    void SetAlpha(bool bAlpha);
    unsigned int GetNumEntries() const { return m_uiEntries; }
    const Entry* GetEntries() const { return m_akEntries; }
    // The entry at an index; opaque black past the last one.
    Entry GetEntry(unsigned int uiIndex) const;
    // Replaces entries from uiFirst on (those past 255 are dropped); false when none fit.
    bool SetEntries(unsigned int uiFirst, unsigned int uiCount, const Entry* pkEntries);

    unsigned int GetRevisionID() const { return m_uiRevision; }
    // For callers that changed the entries some other way.
    void MarkAsChanged() { ++m_uiRevision; }

private:
    Entry m_akEntries[MAX_ENTRIES];
    unsigned int m_uiEntries;
    unsigned int m_uiRevision;
    bool m_bAlpha;
};
