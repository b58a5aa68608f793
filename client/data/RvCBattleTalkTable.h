#pragma once
// The negotiation talk lines: one record per talk situation, keyed by a number built from
// the caller's values, each with any number of alternative texts of which a lookup returns
// one at random.

#include "client/data/RvNestedType.h"
#include "client/data/RvTypedDataTable.h"

#include <cstddef>
#include <cstdint>

struct RvCBattleTalkRecord
{
    int32_t m_iKey;
    RvTalkMsgMap m_kTexts;

    RV_RECORD_MEMBERS(RV_MEMBER_SLOT(RvCBattleTalkRecord, m_kTexts))
};
static_assert(offsetof(RvCBattleTalkRecord, m_kTexts) == 4);
static_assert(sizeof(RvCBattleTalkRecord) == 16);

class RvCBattleTalkTable : public RvTypedDataTable<RvCBattleTalkRecord>
{
public:
    RvCBattleTalkTable();
    RvCBattleTalkTable(const char* pcBinaryPath, const char* pcSchemaPath);
    ~RvCBattleTalkTable() override;
    static RvCBattleTalkTable* GetInstance() { return ms_pkInstance; }

    // The key group * 1000000 + code * 10.
    static int32_t TalkKey(int32_t iGroup, int32_t iCode);
    // The key of a situation of a category (the value counts for situations up to 4 only).
    static int32_t SituationKey(int32_t iCategory, int32_t iValue, int32_t iSituation);

    // One text of the record, chosen by rand(); null without a record or texts.
    const char* FindTalkText(int32_t iGroup, int32_t iCode) const;
    const char* FindSituationText(int32_t iCategory, int32_t iValue, int32_t iSituation) const;
    const char* ChooseText(int32_t iKey) const;
    // The names the negotiation task looks lines up by.
    const char* FindLine(int32_t iKind, int32_t iSkillId) const { return FindTalkText(iKind, iSkillId); }
    const char* FindUnitLine(int32_t iKind, int32_t iValue, int32_t iSituation) const
    {
        return FindSituationText(iKind, iValue, iSituation);
    }

private:
    static RvCBattleTalkTable* ms_pkInstance;
};
// The name the negotiation task's table goes by.
using RvBattleTalkTable = RvCBattleTalkTable;
