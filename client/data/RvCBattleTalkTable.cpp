#include "client/data/RvCBattleTalkTable.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

RvCBattleTalkTable* RvCBattleTalkTable::ms_pkInstance = nullptr;

RvCBattleTalkTable::RvCBattleTalkTable()
{
    ms_pkInstance = this;
}

RvCBattleTalkTable::RvCBattleTalkTable(const char* pcBinaryPath, const char* pcSchemaPath)
    : RvTypedDataTable<RvCBattleTalkRecord>(pcBinaryPath, pcSchemaPath)
{
    ms_pkInstance = this;
}

RvCBattleTalkTable::~RvCBattleTalkTable()
{
    ms_pkInstance = nullptr;
}

// Keys wrap as 32-bit values do; the callers pass small numbers.
int32_t RvCBattleTalkTable::TalkKey(int32_t iGroup, int32_t iCode)
{
    uint32_t uiKey = static_cast<uint32_t>(iGroup) * 1000000u + static_cast<uint32_t>(iCode) * 10u;
    return static_cast<int32_t>(uiKey);
}

int32_t RvCBattleTalkTable::SituationKey(int32_t iCategory, int32_t iValue, int32_t iSituation)
{
    struct Mapping
    {
        int32_t iC;
        int32_t iD;
        int32_t iS;
    };
    static const Mapping s_akMappings[] = {
        {1, 0, 0},    {1, 0, 3},    {1, 0, 5}, {1, 0, 6},    {1, 5619, 0}, {1, 5619, 3},
        {1, 5619, 5}, {1, 5619, 6}, {2, 0, 0}, {2, 5619, 0}, {3, 0, 0},    {3, 5619, 0},
    };
    Mapping kMapping{0, iValue, iSituation};
    if (iSituation >= 5)
        kMapping = s_akMappings[iSituation >= 16 ? 11 : iSituation - 5];
    uint32_t uiKey = 1000000000u + static_cast<uint32_t>(kMapping.iC) * 100000000u +
                     static_cast<uint32_t>(iCategory) * 1000000u + static_cast<uint32_t>(kMapping.iD) * 10u +
                     static_cast<uint32_t>(kMapping.iS);
    return static_cast<int32_t>(uiKey);
}

const char* RvCBattleTalkTable::FindTalkText(int32_t iGroup, int32_t iCode) const
{
    return ChooseText(TalkKey(iGroup, iCode));
}

const char* RvCBattleTalkTable::FindSituationText(int32_t iCategory, int32_t iValue, int32_t iSituation) const
{
    return ChooseText(SituationKey(iCategory, iValue, iSituation));
}

const char* RvCBattleTalkTable::ChooseText(int32_t iKey) const
{
    const RvCBattleTalkRecord* pkRecord = Find(iKey);
    if (!pkRecord || pkRecord->m_kTexts.empty())
        return nullptr;
    const int32_t iChoice = rand() % static_cast<int32_t>(pkRecord->m_kTexts.size());
    const RvTalkMsgMapItem* pkItem = pkRecord->m_kTexts.find(iChoice);
    if (!pkItem)
        return nullptr;
    // A text without its NUL inside the item would run past it: such an item has no text.
    if (!std::memchr(pkItem->m_aucBytes, 0, sizeof(pkItem->m_aucBytes)))
        return nullptr;
    return reinterpret_cast<const char*>(pkItem->m_aucBytes);
}
