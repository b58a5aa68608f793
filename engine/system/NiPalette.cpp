#include "engine/system/NiPalette.h"

#include <cstring>

NI_DEFINE_CLASS(NiPalette, NiObject)

NiPalette::NiPalette() : NiPalette(false, MAX_ENTRIES, nullptr)
{
}

NiPalette::NiPalette(bool bAlpha, unsigned int uiEntries, const Entry* pkEntries)
    : m_uiEntries(uiEntries < MAX_ENTRIES ? uiEntries : MAX_ENTRIES), m_uiRevision(1), m_bAlpha(bAlpha)
{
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

bool NiPalette::IsEqual(const NiObject* pkOther) const
{
    if (!NiObject::IsEqual(pkOther))
        return false;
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
    unsigned int uiFit = MAX_ENTRIES - uiFirst < uiCount ? MAX_ENTRIES - uiFirst : uiCount;
    std::memcpy(&m_akEntries[uiFirst], pkEntries, uiFit * sizeof(Entry));
    if (uiFirst + uiFit > m_uiEntries)
        m_uiEntries = uiFirst + uiFit;
    MarkAsChanged();
    return true;
}
