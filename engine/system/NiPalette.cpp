/*
 * Keeps a fixed table of 256 colours with a count of those in use, and moves it to and from stream
 * records. SaveBinary and LoadBinary must handle the flag, the count and the entry bytes in the
 * same order, since the record has no field names. Loading and the setters raise the revision
 * through MarkAsChanged when they change the palette.
 */
#include "engine/system/NiPalette.h"

#include "engine/system/NiObjectStream.h"
#include "engine/system/NiSystemLibrary.h"

#include <cstring>

NI_DEFINE_CLASS(NiPalette, NiObject)

[[maybe_unused]] static const bool g_bNiPaletteUnit = NiSystemLibraryRegister();

NiPalette::NiPalette() : NiPalette(false, MAX_ENTRIES, nullptr)
{
}

NiPalette::NiPalette(bool bAlpha, unsigned int uiEntries, const Entry* pkEntries)
    : m_uiEntries(uiEntries < MAX_ENTRIES ? uiEntries : MAX_ENTRIES), m_uiRevision(1), m_bAlpha(bAlpha)
{
    // Every slot is filled, not only the used ones, because SetEntries can later raise the count
    // over slots that nobody wrote.
    for (Entry& kEntry : m_akEntries)
        kEntry = {0, 0, 0, 255};
    if (pkEntries)
        std::memcpy(m_akEntries, pkEntries, m_uiEntries * sizeof(Entry));
}

NiPalette::~NiPalette() = default;

NiObject* NiPalette::CreateCopy(NiCopyContext& kContext)
{
    NiPalette* pkCopy = new NiPalette(m_bAlpha, m_uiEntries, m_akEntries);
    NiObject::CopyMembers(pkCopy, kContext);
    return pkCopy;
}

void NiPalette::LoadBinary(NiObjectStream& kStream)
{
    NiObject::LoadBinary(kStream);
    bool bAlpha = false;
    uint32_t uiEntries = 0;
    // The count must be checked before the array read: aucBytes has room for 256 entries and a
    // larger count would overrun it.
    if (!kStream.Read(bAlpha) || !kStream.Read(uiEntries) || uiEntries > MAX_ENTRIES) {
        kStream.SetFailed();
        return;
    }
    uint8_t aucBytes[MAX_ENTRIES * 4];
    if (!kStream.ReadArray(aucBytes, uiEntries * 4)) {
        kStream.SetFailed();
        return;
    }
    // Members are assigned only after all reads succeed, so a refused record leaves the flag,
    // count and entries as they were.
    m_bAlpha = bAlpha;
    m_uiEntries = uiEntries;
    for (unsigned int i = 0; i < uiEntries; ++i)
        m_akEntries[i] = {aucBytes[4 * i], aucBytes[4 * i + 1], aucBytes[4 * i + 2], aucBytes[4 * i + 3]};
    MarkAsChanged();
}

void NiPalette::SaveBinary(NiObjectStream& kStream)
{
    NiObject::SaveBinary(kStream);
    kStream.Write(m_bAlpha);
    kStream.Write(static_cast<uint32_t>(m_uiEntries));
    for (unsigned int i = 0; i < m_uiEntries; ++i) {
        const Entry& kEntry = m_akEntries[i];
        const uint8_t aucBytes[4] = {kEntry.m_ucRed, kEntry.m_ucGreen, kEntry.m_ucBlue, kEntry.m_ucAlpha};
        kStream.WriteArray(aucBytes, 4);
    }
}

bool NiPalette::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
    // The cast relies on the base comparison having run first. Revisions and slots past the count
    // don't affect equality.
    const NiPalette* pkPalette = static_cast<const NiPalette*>(pkOther);
    if (pkPalette->m_bAlpha != m_bAlpha || pkPalette->m_uiEntries != m_uiEntries)
        return false;
    for (unsigned int i = 0; i < m_uiEntries; ++i) {
        if (!(pkPalette->m_akEntries[i] == m_akEntries[i]))
            return false;
    }
    return true;
}

void NiPalette::SetAlpha(bool bAlpha)
{
    if (bAlpha != m_bAlpha) {
        m_bAlpha = bAlpha;
        MarkAsChanged();
    }
}

NiPalette::Entry NiPalette::GetEntry(unsigned int uiIndex) const
{
    return uiIndex < m_uiEntries ? m_akEntries[uiIndex] : Entry{0, 0, 0, 255};
}

bool NiPalette::SetEntries(unsigned int uiFirst, unsigned int uiCount, const Entry* pkEntries)
{
    if (!pkEntries || uiFirst >= MAX_ENTRIES || uiCount == 0)
        return false;
    // Subtracting avoids the wrap that uiFirst + uiCount could suffer. With uiFirst 250 and
    // uiCount 10, six entries are copied and the count becomes 256.
    unsigned int uiFit = MAX_ENTRIES - uiFirst < uiCount ? MAX_ENTRIES - uiFirst : uiCount;
    std::memcpy(&m_akEntries[uiFirst], pkEntries, uiFit * sizeof(Entry));
    // The count never shrinks here. Starting past the old end also brings the slots between into
    // use, with whatever they held.
    if (uiFirst + uiFit > m_uiEntries)
        m_uiEntries = uiFirst + uiFit;
    MarkAsChanged();
    return true;
}
