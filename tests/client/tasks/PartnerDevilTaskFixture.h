/*
 * Sets up a player who can summon and records what the partner tasks ask for in return.
 * StartPartners writes the tables and images, lets StartLoot start the game, then fills the
 * player's values and adds the probe last. Devil places partners into the player's data after
 * that, and SummonRequests and SkillUses hand over what the probe has gathered, emptying it each
 * time.
 */
#pragma once
// The partner devil tasks on the window test host: the model and system-message tables, the own player with a
// summon skill, partner devils put into the player's data at their slots, and a probe that keeps the skill
// requests every task is sent (the host's records keep only the message base).

#include "tests/client/tasks/LootTaskFixture.h"

#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"

#include <cstdio>
#include <vector>

namespace window_test {

// Sorts messages by their class, not by their code, and keeps the fields that the plain message
// records would lose. Other messages are ignored.
class PartnerRequestProbe : public RvTask
{
public:
    PartnerRequestProbe() { SetTypeId(4713); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const RvTaskMessage87* pkSummon = dynamic_cast<const RvTaskMessage87*>(pkMessage))
            m_kSummons.push_back(pkSummon->Get<0>());
        else if (const RvUseSkillMessage* pkUse = dynamic_cast<const RvUseSkillMessage*>(pkMessage))
            m_kUses.push_back({pkUse->GetSkillId(), pkUse->GetFlag1(), pkUse->GetTargetId(), pkUse->GetFlag2()});
        return true;
    }
    std::vector<int32_t> m_kSummons;
    // Each row holds skill id, first flag, target id and second flag, in that order.
    std::vector<std::vector<int32_t>> m_kUses;
};

class PartnerDevilTaskTest : public LootTaskTest
{
protected:
    // Ties the model record to the devils: Devil gives every partner this model, whose record
    // names PIXIE_ICON, the image made in StartPartners.
    static constexpr int32_t PIXIE_MODEL = 40;
    static constexpr int32_t PIXIE_ICON = 60001;
    static constexpr int32_t SUMMON_SKILL = 5704;

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = LootTaskTest::UnprobedTypes();
        kTypes.insert({RV_TASK_TYPE_NAKAMA, RV_TASK_TYPE_INTERFACE_PARTNER_LIST});
        return kTypes;
    }
    // The tables and texts (with the test's own), the player at level 20 holding 50 of item 800.
    void StartPartners(const Texts& kGfcTexts, const Texts& kClientTexts)
    {
        RvTableFileWriter kModels(1);
        kModels.BeginRecord();
        // The record size of 156 must equal the head size in the format text below, or the reader
        // would lose its place.
        kModels.AddBytes(catalogue_test::RawRecord(156)
                             .Put<int32_t>(0, PIXIE_MODEL)
                             .Put<int32_t>(RvShortcutDevilField::ICON, PIXIE_ICON)
                             .Bytes()
                             .data(),
                         156);
        // The format ends each record with a motion map; a count of zero leaves it empty, so no
        // 32-byte entries follow.
        kModels.AddCount(0);
        WriteEncrypted("BinaryData/Shield/CModelData2.bin", kModels.Bytes());
        WriteEncrypted("BinaryData/Shield/CModelDataFormat.txt",
                       "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        WriteEncrypted("BinaryData/Shield/CMessageData_System.bin",
                       catalogue_test::MessageRecordFile({{761, "%s: wait"},
                                                          {762, "%s cannot be used now"},
                                                          {766, "Not enough magnetite"},
                                                          {767, "%s: cooling down"},
                                                          {769, "The devil's level is too high"}}));
        ClientTexts(kClientTexts);
        Image(PIXIE_ICON, 32, 32, 0xFFC08040u);
        Image(62031, 370, 19, 0xFF203A50u);
        // Comes after the table files, which must be in place when the game starts, and before the
        // player's values, because it sets up the own player that they are written to.
        StartLoot(kGfcTexts);
        Status().m_level = 20;
        Status().m_itemCount799 = 12345;
        Status().m_itemCount800 = 50;
        Player().m_devilCapacity = 6;
        // The skill is filed under its own id, and the entry repeats that id.
        RvSkillEntry& kSummon = Player().m_skills[SUMMON_SKILL];
        kSummon.m_skillId = SUMMON_SKILL;
        kSummon.m_usable = 1;
        // Added after StartLoot has drained the start-up traffic, so the probe's lists begin
        // empty.
        m_pkRequests = AddTask(new PartnerRequestProbe);
    }
    // A devil of the partner list at the slot.
    RvUnitData& Devil(int32_t iSlot, int64_t llId, const char* pcName, int8_t cLevel, int32_t iCost)
    {
        // The mask has to bring the devil, status and partner blocks, since all three are written
        // through below.
        RvUnitDataPtr spDevil = new RvUnitData(RV_MASK_DEVIL_LIST);
        // The id follows the slot, so the devil at slot 2 gets 302 and partners in different slots
        // differ.
        spDevil->m_devilInfo->m_devilId = 300 + iSlot;
        spDevil->m_devilInfo->m_modelId = PIXIE_MODEL;
        // A name too long for the field is cut and still ends in a zero.
        std::snprintf(spDevil->m_status->m_name, RvUnitStatus::NAME_SIZE, "%s", pcName);
        spDevil->m_status->m_level = cLevel;
        spDevil->m_status->m_unitId = 0;
        spDevil->m_status->m_hp = 30;
        spDevil->m_status->m_maxHp = 40;
        spDevil->m_status->m_mp = 5;
        spDevil->m_status->m_maxMp = 10;
        spDevil->m_partnerInfo->m_slot = static_cast<int8_t>(iSlot);
        spDevil->m_partnerInfo->m_objectId = llId;
        spDevil->m_partnerInfo->m_summonCost = iCost;
        // A second devil at the same slot replaces the first. The returned reference relies on
        // this entry to keep the devil alive.
        Player().m_devils[iSlot] = spDevil;
        return *spDevil;
    }
    std::vector<int32_t> SummonRequests()
    {
        std::vector<int32_t> kOut;
        // Swapping with an empty list returns the requests since the last call and clears the
        // probe in one step.
        std::swap(kOut, m_pkRequests->m_kSummons);
        return kOut;
    }
    std::vector<std::vector<int32_t>> SkillUses()
    {
        std::vector<std::vector<int32_t>> kOut;
        std::swap(kOut, m_pkRequests->m_kUses);
        return kOut;
    }

    // Null until StartPartners has run, so neither of the two request getters may be called before
    // it.
    PartnerRequestProbe* m_pkRequests = nullptr;
};

} // namespace window_test
