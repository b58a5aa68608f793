/*
 * Looks up a quest text by number; the gaps between the members rule out indexing them as one
 * array.
 */
#include "client/data/RvWorldTables.h"

const RvTextMember* RvCQuestDataRecord::GetText(int32_t i) const
{
    const RvTextMember* const apkTexts[] = {&m_kText0, &m_kText1, &m_kText2, &m_kText3, &m_kText4,
                                            &m_kText5, &m_kText6, &m_kText7, &m_kText8, &m_kText9};
    if (i < 0 || i >= static_cast<int32_t>(sizeof(apkTexts) / sizeof(apkTexts[0])))
        return nullptr;
    return apkTexts[i];
}
