// Player and devil units in the running game: the class of each kind, the shared action
// tables, weapon motions and stances, weapon trails and muzzles, the devil's run rate and
// motion sounds, and the name-plate colours and modes read back from the head information.

#include "client/data/RvTableFileWriter.h"
#include "client/game/RvDevilUnit.h"
#include "client/game/RvPlayerUnit.h"
#include "client/game/RvUnitFactory.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/graphics/KvAvatar.h"
#include "engine/system/NiLog.h"
#include "tests/client/game/UnitClassFixture.h"

#include <map>
#include <string>

using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;

namespace talveri::test {
namespace {

// Weapon 40: trail "E100.dds" in (255, 128, 0) with muzzle "M001.eff"; weapon 41: no names and
// colour bytes 0.
RawRecord Weapon(int32_t iId, const char* pcTrail, uint8_t ucR, uint8_t ucG, uint8_t ucB, const char* pcMuzzle)
{
    // Sized by the record struct, the same size that the schema is built from in WriteTables.
    RawRecord kRecord(sizeof(RvCItemDataRecord));
    kRecord.Put<int32_t>(0, iId).PutText(RvCItemField::TRAIL_TEXTURE, pcTrail);
    // The colour is three bytes in a row, red, green, blue, starting at the field's offset.
    kRecord.Put<uint8_t>(RvCItemField::TRAIL_COLOUR, ucR).Put<uint8_t>(RvCItemField::TRAIL_COLOUR + 1, ucG);
    kRecord.Put<uint8_t>(RvCItemField::TRAIL_COLOUR + 2, ucB).PutText(RvCItemField::MUZZLE_EFFECT, pcMuzzle);
    return kRecord;
}

// The skill table's layout: fixed stretches with four lists between them, all left empty.
const char* const kSkillSchema = "ary\tu8\t12\thead\n"
                                 "list_begin\tRvConditionTbl\nmmb\ts32\tcondition\nlist_end\n"
                                 "ary\tu8\t20\tbody\n"
                                 "list_begin\tRvCostTbl\nmmb\ts32\tkind\nmmb\ts32\tamount\nlist_end\n"
                                 "ary\tu8\t88\tmiddle\n"
                                 "list_begin\tRvAddStatusTbl\nmma\tu8\t12\tstatus\nlist_end\n"
                                 "ary\tu8\t8\tafter\n"
                                 "list_begin\tRvSkillTbl\nmmb\ts32\tskill\nlist_end\n"
                                 "ary\tu8\t32\ttail\n";

// Skills 1 to 8 with stance bytes 0 to 7 (skill id = stance + 1).
std::string SkillFile()
{
    // Writes the records by hand, because the lists between the fixed stretches keep the layout
    // from being one plain struct.
    RvTableFileWriter kWriter(4);
    for (int32_t iSkill = 1; iSkill <= 8; ++iSkill) {
        RawRecord kHead(12);
        kHead.Put<int32_t>(0, iSkill);
        RawRecord kMiddle(88);
        // The middle stretch is written on its own, so 56 is taken off the field's offset to get
        // its place inside these 88 bytes. Skill 5, for example, gets stance byte 4.
        kMiddle.Put<uint8_t>(RvSkillField::STANCE - 56, static_cast<uint8_t>(iSkill - 1));
        // The calls below must follow the schema exactly: 12 bytes, a list, 20, a list, 88, a
        // list, 8, a list, 32. A count of 0 is followed by no items, so the next stretch comes
        // directly after it.
        kWriter.BeginRecord();
        kWriter.AddBytes(kHead.Bytes().data(), 12);
        kWriter.AddCount(0);
        kWriter.AddBytes(std::string(20, '\0').data(), 20);
        kWriter.AddCount(0);
        kWriter.AddBytes(kMiddle.Bytes().data(), 88);
        kWriter.AddCount(0);
        kWriter.AddBytes(std::string(8, '\0').data(), 8);
        kWriter.AddCount(0);
        kWriter.AddBytes(std::string(32, '\0').data(), 32);
    }
    return kWriter.Bytes();
}

// Supplies the item and skill tables and the unit data that the player and devil tests share. The
// tables give known weapons and stances, so expected trails and motions can be traced back to
// them.
class RvPlayerDevilUnitTest : public UnitClassTest
{
protected:
    // Each binary table is written together with its format file; the two must describe the same
    // layout.
    void WriteTables() override
    {
        m_kData.WriteEncrypted(
            "BinaryData/Shield/CItemData.bin",
            PlainFile({Weapon(40, "E100.dds", 255, 128, 0, "M001.eff"), Weapon(41, "", 0, 0, 0, "")}));
        m_kData.WriteEncrypted("BinaryData/Shield/CItemDataFormat.txt", PlainSchema(sizeof(RvCItemDataRecord)));
        m_kData.WriteEncrypted("BinaryData/Shield/SkillData.bin", SkillFile());
        m_kData.WriteEncrypted("BinaryData/Shield/SkillDataFormat.txt", kSkillSchema);
    }
    // Returns new unit data with a freshly filled player record. A test changes the status and
    // appearance blocks through the returned pointer, and the shown unit sees those changes.
    RvUnitDataPtr PlayerData(uint32_t uiMask = RV_MASK_OTHER_PLAYER)
    {
        RvUnitDataPtr spData = new RvUnitData(uiMask);
        FillModelRecord(m_kPlayerModel, "pc", 1.0f);
        spData->m_modelData = &m_kPlayerModel;
        return spData;
    }
    // A devil of a status kind with the devil model record.
    RvUnitDataPtr DevilData(uint8_t ucKind, uint32_t uiMask = RV_MASK_OTHER_DEVIL)
    {
        RvUnitDataPtr spData = new RvUnitData(uiMask);
        spData->m_status->m_kind = ucKind;
        // Unlike the player helper, this does not fill the record. A test that needs a scale, a
        // path name or a motion must fill it before showing the unit.
        spData->m_modelData = &m_kDevilModel;
        return spData;
    }
    // Unit data points at these records, so they are kept in the fixture and start zeroed.
    RvCModelDataRecord m_kPlayerModel{};
    RvCModelDataRecord m_kDevilModel{};
};

// Goes through the unit kinds and checks the class that the factory makes for each, by its runtime
// class name, then the blocks given to a unit created without data.
TEST_F(RvPlayerDevilUnitTest, EachKindGetsItsClass)
{
    struct Case
    {
        // Kinds are single bits. A combination such as 3, the unused bit 512 and 0 make no unit.
        int iKind;
        const char* pcClass;
    } const akCases[] = {
        {1, "RvPlayerUnit"},
        {2, "RvPlayerUnit"},
        {4, "RvDevilUnit"},
        {8, "RvDevilUnit"},
        {16, "RvDevilUnit"},
        {64, "RvDevilUnit"},
        {32, "RvHumanNpcUnit"},
        {128, "RvNpcUnit"},
        {256, "RvGimmickNpcUnit"},
        {4096, "RvBazaarNpcUnit"},
        {8192, "RvPickingNpcUnit"},
        {3, nullptr},
        {512, nullptr},
        {0, nullptr},
    };
    for (const Case& kCase : akCases) {
        RvBaseUnitPtr spUnit = CreateUnitOfKind(kCase.iKind, 50, nullptr);
        if (!kCase.pcClass) {
            EXPECT_EQ(spUnit, nullptr) << kCase.iKind;
            continue;
        }
        ASSERT_NE(spUnit, nullptr) << kCase.iKind;
        EXPECT_STREQ(spUnit->GetClassInfo()->GetName(), kCase.pcClass) << kCase.iKind;
        // The direct base is checked, so a class derived from another concrete unit class would
        // fail here.
        EXPECT_STREQ(spUnit->GetClassInfo()->GetBase()->GetName(), "RvBaseUnit") << kCase.iKind;
    }
    // Without unit data players get status and appearance blocks, devils status and devil
    // blocks; the NPC classes get none.
    EXPECT_EQ(RvBaseUnitPtr(CreateUnitOfKind(2, 1, nullptr))->GetUnitData()->m_mask, 0x05u);
    // Both masks share bit 0x1 for the status block: a player has 0x1 and 0x4, a devil 0x1 and
    // 0x10.
    EXPECT_EQ(RvBaseUnitPtr(CreateUnitOfKind(16, 1, nullptr))->GetUnitData()->m_mask, 0x11u);
    EXPECT_EQ(RvBaseUnitPtr(CreateUnitOfKind(128, 1, nullptr))->GetUnitData(), nullptr);
}

// The action table belongs to the class, not to the unit. The first unit brings it into being,
// later ones share it, and it goes when the last one does; players and devils each have their own.
TEST_F(RvPlayerDevilUnitTest, ActionTablesAreSharedWhileUnitsOfTheClassLive)
{
    // No unit of the class exists yet, so there is no table. This must be asked before the first
    // unit is made.
    EXPECT_EQ(RvPlayerUnit::GetClassActionTable(), nullptr);
    RvBaseUnitPtr spFirst = new RvPlayerUnit(1, nullptr);
    const RvActionTable* pkTable = RvPlayerUnit::GetClassActionTable();
    ASSERT_NE(pkTable, nullptr);
    {
        // Lives only inside this block, so the check after it sees the table with one user gone
        // and one left.
        RvBaseUnitPtr spSecond = new RvPlayerUnit(2, nullptr);
        EXPECT_EQ(RvPlayerUnit::GetClassActionTable(), pkTable);
        EXPECT_EQ(RvPlayerUnit::GetClassUnitCount(), 2);
    }
    EXPECT_EQ(RvPlayerUnit::GetClassActionTable(), pkTable);
    RvBaseUnitPtr spDevil = new RvDevilUnit(3, nullptr);
    const RvActionTable* pkDevils = RvDevilUnit::GetClassActionTable();
    ASSERT_NE(pkDevils, nullptr);
    // Both classes use some of the same action numbers with different contents, for example 106,
    // which repeats for players but not for devils.
    EXPECT_NE(pkDevils, pkTable);

    // {table, action, break on move, repeat, next, step motion keys, first step's start and duration}
    struct Case
    {
        const RvActionTable* pkTable;
        int iAction;
        // The first says whether movement breaks the action off, the second whether it repeats.
        bool bBreak, bRepeat;
        // The action that follows, such as 154 after 111; -1 where the entry names none.
        int iNext;
        // One motion key for each step, in playing order. Action 11 plays key 11 and then key 10.
        std::vector<int> kKeys;
        // Describes the last step alone. Action 11 ends by looping key 10, while action 12 does
        // not loop.
        bool bLastLoops;
        // Both belong to the first step. Action 12's first step has duration 1.75, and action
        // 157's begins at time 10.
        float fStart, fDuration;
    } const akCases[] = {
        {pkTable, 11, false, false, -1, {11, 10}, true, 0.0f, 0.0f},
        {pkTable, 12, false, false, -1, {12}, false, 0.0f, 1.75f},
        {pkTable, 106, false, true, 256, {14}, false, 0.0f, 0.0f},
        {pkTable, 108, true, false, -1, {106, 107}, true, 0.0f, 0.0f},
        {pkTable, 111, true, false, 154, {110}, false, 0.0f, 0.0f},
        {pkTable, 157, false, false, 256, {13}, false, 10.0f, 0.0f},
        {pkTable, 160, true, false, -1, {140}, false, 0.0f, 0.0f},
        {pkDevils, 106, false, false, 256, {14}, false, 0.0f, 0.0f},
        {pkDevils, 108, false, false, -1, {107}, true, 0.0f, 0.0f},
        {pkDevils, 115, false, false, -1, {115, 110}, false, 0.0f, 0.65f},
    };
    for (const Case& kCase : akCases) {
        auto kEntry = kCase.pkTable->find(kCase.iAction);
        ASSERT_NE(kEntry, kCase.pkTable->end()) << kCase.iAction;
        const RvActionEntry& kAction = *kEntry->second;
        EXPECT_EQ(kAction.m_breakOnMove, kCase.bBreak) << kCase.iAction;
        EXPECT_EQ(kAction.m_repeat, kCase.bRepeat) << kCase.iAction;
        EXPECT_EQ(kAction.m_nextAction, kCase.iNext) << kCase.iAction;
        // Stops the test on a different step count, because the loop below indexes the steps by
        // the expected keys.
        ASSERT_EQ(kAction.m_steps.size(), kCase.kKeys.size()) << kCase.iAction;
        for (size_t i = 0; i < kCase.kKeys.size(); ++i) {
            EXPECT_EQ(kAction.m_steps[i]->m_motionKey, kCase.kKeys[i]) << kCase.iAction;
            EXPECT_TRUE(kAction.m_steps[i]->m_restart);
            EXPECT_STREQ(kAction.m_steps[i]->m_endKey, "end");
        }
        EXPECT_EQ(kAction.m_steps.back()->m_loop, kCase.bLastLoops) << kCase.iAction;
        EXPECT_FLOAT_EQ(kAction.m_steps[0]->m_startTime, kCase.fStart) << kCase.iAction;
        EXPECT_FLOAT_EQ(kAction.m_steps[0]->m_duration, kCase.fDuration) << kCase.iAction;
    }
    EXPECT_EQ(pkTable->size(), 12u);
    EXPECT_EQ(pkDevils->size(), 9u);
    // The devil table is not just a smaller copy to be looked up blindly: an action such as 109
    // may be absent, so a lookup has to expect that.
    EXPECT_EQ(pkDevils->count(109), 0u);
    // The last unit takes its class's table with it.
    spFirst = nullptr;
    EXPECT_EQ(RvPlayerUnit::GetClassActionTable(), nullptr);
    // Releasing the last player must not touch the devils' table; each class keeps its own count.
    EXPECT_NE(RvDevilUnit::GetClassActionTable(), nullptr);
    spDevil = nullptr;
    EXPECT_EQ(RvDevilUnit::GetClassActionTable(), nullptr);
}

// Changes the weapon class of one shown player again and again and reads back four motions: rest,
// walk, run and the resting motion under key 100. Classes without a set of their own must fall
// back to the defaults.
TEST_F(RvPlayerDevilUnitTest, WeaponClassesPickTheRestWalkRunAndRestingMotions)
{
    RvUnitDataPtr spData = PlayerData();
    RvBaseUnit* pkUnit = Show(RV_UNIT_OTHER_PLAYER, 20, spData);
    ASSERT_NE(pkUnit, nullptr);
    EXPECT_EQ(pkUnit->GetModelPath(), "Avatar/Bone/pc");
    EXPECT_NE(NiDynamicCast<KvAvatar>(pkUnit->GetModel()), nullptr);
    struct Case
    {
        // Read back through keys 0, 1, 2 and 100. Classes may share single motions: 5 and 8 differ
        // in the resting motion alone, 114 against 174.
        int iWeaponClass, iRest, iWalk, iRun, iResting;
    } const akCases[] = {
        {2, 53, 55, 56, 54},
        {3, 73, 75, 76, 74},
        {4, 73, 75, 76, 94},
        {5, 113, 75, 116, 114},
        {6, 73, 75, 116, 134},
        {7, 153, 75, 156, 154},
        {8, 113, 75, 116, 174},
        {11, 231, 75, 234, 232},
        {12, 291, 75, 294, 292},
        {15, 291, 75, 294, 292},
        {13, 271, 75, 274, 272},
        // Classes without their own set keep the default motions.
        {9, 73, 75, 76, 54},
        {10, 73, 75, 76, 54},
        {14, 73, 75, 76, 54},
    };
    for (const Case& kCase : akCases) {
        spData->m_appearance->m_weaponClass = kCase.iWeaponClass;
        // Changing the data is not enough; the refresh makes the unit choose its motions again.
        // The rows run on one unit, so a default must also replace what the row before had set.
        ASSERT_TRUE(m_pkUnits->RefreshAppearance(20));
        EXPECT_EQ(pkUnit->GetMotion(0), kCase.iRest) << kCase.iWeaponClass;
        EXPECT_EQ(pkUnit->GetMotion(1), kCase.iWalk) << kCase.iWeaponClass;
        EXPECT_EQ(pkUnit->GetMotion(2), kCase.iRun) << kCase.iWeaponClass;
        EXPECT_EQ(pkUnit->GetMotion(100), kCase.iResting) << kCase.iWeaponClass;
    }
    // Under status effect 801 the character rests, walks and runs with keys 5, 6 and 6.
    spData->m_status->m_statusEffects[801] = RvStatusEffectEntry();
    int iRest = -1, iWalk = -1, iRun = -1;
    // Gives keys, not motions. The keys then go through GetMotion, which turns 5 into motion 17
    // and 6 into motion 18.
    pkUnit->GetMotionIds(iRest, iWalk, iRun);
    EXPECT_EQ(pkUnit->GetMotion(iRest), 17);
    EXPECT_EQ(pkUnit->GetMotion(iWalk), 18);
    EXPECT_EQ(pkUnit->GetMotion(iRun), 18);
}

// While a unit uses a skill, the skill's stance byte may replace the rest key and, for one stance,
// the walk key. The test sets action state, skill and weapon class and reads the resulting keys.
TEST_F(RvPlayerDevilUnitTest, SkillStanceChoosesTheRestAndWalkMotions)
{
    RvUnitDataPtr spData = PlayerData();
    RvBaseUnit* pkUnit = Show(RV_UNIT_OTHER_PLAYER, 22, spData);
    ASSERT_NE(pkUnit, nullptr);
    RvUnitStatus& kStatus = *spData->m_status;
    struct Case
    {
        const char* pcWhat;
        // Stances count only in action state 2. The last row has a skill with stance 1 but state
        // 1, so it keeps the default keys.
        uint8_t ucActionState;
        // Skill ids are one above their stance: skill 5 has stance 4. Id 99 is not in the table
        // and must behave like no stance.
        int32_t iSkill;
        // Makes a difference for stance 4, where class 11 rests with key 125, classes 12 and 15
        // with 126 and class 13 with 127; class 9 falls back to 0.
        int iWeaponClass;
        // Keys for GetMotion. Without a stance they are 0, 1 and 2; stance 5 is the one here that
        // also changes the walk, to 130.
        int iRest, iWalk, iRun;
    } const akCases[] = {
        {"stance 0", 2, 1, 11, 0, 1, 2},
        {"stance 1", 2, 2, 11, 124, 1, 2},
        {"stance 2", 2, 3, 11, 0, 1, 2},
        {"stance 4, class 11", 2, 5, 11, 125, 1, 2},
        {"stance 4, class 12", 2, 5, 12, 126, 1, 2},
        {"stance 4, class 15", 2, 5, 15, 126, 1, 2},
        {"stance 4, class 13", 2, 5, 13, 127, 1, 2},
        {"stance 4, class 9", 2, 5, 9, 0, 1, 2},
        {"stance 5", 2, 6, 11, 121, 130, 2},
        {"stance 6", 2, 7, 11, 122, 1, 2},
        {"stance 7", 2, 8, 11, 123, 1, 2},
        {"a skill the table lacks", 2, 99, 11, 0, 1, 2},
        {"not using a skill", 1, 2, 11, 0, 1, 2},
    };
    for (const Case& kCase : akCases) {
        // Written straight into the unit's data with no refresh in between: GetMotionIds has to
        // work from the current values on each call.
        kStatus.m_actionState = kCase.ucActionState;
        kStatus.m_skillId = kCase.iSkill;
        spData->m_appearance->m_weaponClass = kCase.iWeaponClass;
        int iRest = -1, iWalk = -1, iRun = -1;
        EXPECT_TRUE(pkUnit->GetMotionIds(iRest, iWalk, iRun)) << kCase.pcWhat;
        EXPECT_EQ(iRest, kCase.iRest) << kCase.pcWhat;
        EXPECT_EQ(iWalk, kCase.iWalk) << kCase.pcWhat;
        EXPECT_EQ(iRun, kCase.iRun) << kCase.pcWhat;
    }
}

// Layer 1 carries the breathing motion 500 above the main motion. Some actions must silence it,
// and it may come back only with an action that really ends them.
TEST_F(RvPlayerDevilUnitTest, LayerMotionStopsForDownActionsAndReturnsAfterThem)
{
    RvBaseUnit* pkUnit = Show(RV_UNIT_OTHER_PLAYER, 21, PlayerData());
    ASSERT_NE(pkUnit, nullptr);
    KvCharacter* pkModel = pkUnit->GetModel();
    // Attached: the breathing layer motion runs on layer 1.
    EXPECT_EQ(pkModel->GetMotionSlot(1).m_iRequested, 500);
    // Lets the requested motions become current ones, since the loop below checks what is playing
    // and not what was asked for.
    ModelPeek::SettleMotions(*pkModel);
    struct Case
    {
        int iAction;
        // The motion expected on layer 1 once things have settled; -1 means that none is playing.
        int iLayer;
    } const akCases[] = {
        {154, -1}, // stops the layers
        {256, -1}, // holding the pose after 154 does not restart it
        {11, 500}, // another action after 256 restarts it
        {157, -1}, {12, 500},
    };
    for (const Case& kCase : akCases) {
        // One unit runs through the rows in order, and the order matters: 256 keeps the layer
        // silent because 154 came before it, and 12 restores it after 157.
        pkUnit->SetAction(kCase.iAction);
        ModelPeek::SettleMotions(*pkModel);
        EXPECT_EQ(pkModel->GetMotionSlot(1).m_iCurrent, kCase.iLayer) << kCase.iAction;
        EXPECT_EQ(pkUnit->GetAction(), kCase.iAction);
    }
}

// Equips different items on one player and reads back the trail texture, trail colour and muzzle
// effect. The weapon goes in slot 13, and its item record supplies the names and the colour.
TEST_F(RvPlayerDevilUnitTest, WeaponTrailsAndMuzzlesComeFromTheWeaponItem)
{
    RvUnitDataPtr spData = PlayerData();
    RvBaseUnit* pkUnit = Show(RV_UNIT_OTHER_PLAYER, 22, spData);
    ASSERT_NE(pkUnit, nullptr);
    const KvCharacter& kModel = *pkUnit->GetModel();
    struct Case
    {
        int32_t iWeapon; // 0: no weapon in slot 13
        // Compared from "effect/" on, so the folder that the test data lies in does not matter.
        const char* pcTexture;
        NiColorA kColour;
        // The muzzle effect with the node it is attached to, or empty when the weapon has none.
        const char* pcEffects;
    } const akCases[] = {
        {40, "effect/tex/E100.dds", Bytes(255, 128, 0), "muzzle@h_e_muzzle:M001.eff"},
        // Empty names: the default texture, three zero bytes the default blue, no muzzle.
        {41, "effect/tex/E013_11_a0p00c0H_T.dds", NiColorA(0.38f, 0.79f, 1.0f, 1.0f), ""},
        // An item without a record, and no weapon: no trail texture.
        {77, "", NiColorA(0.38f, 0.79f, 1.0f, 1.0f), ""},
        {0, "", NiColorA(0.38f, 0.79f, 1.0f, 1.0f), ""},
    };
    for (const Case& kCase : akCases) {
        // Clears the slot first, so the case without a weapon really has an empty one and not the
        // item of the row before.
        spData->m_appearance->m_equipment.erase(13);
        if (kCase.iWeapon)
            spData->m_appearance->m_equipment[13] = kCase.iWeapon;
        // The refresh rereads the equipment. Since weapon 40 comes first, the later rows also
        // prove that its texture, colour and muzzle are taken off again.
        ASSERT_TRUE(m_pkUnits->RefreshAppearance(22));
        const std::string kTexture = ModelPeek::TrailTexture(kModel);
        // An empty path is compared as it is; searching it would give npos, which substr does not
        // accept as a start.
        EXPECT_EQ(kTexture.substr(kTexture.empty() ? 0 : kTexture.find("effect/")), kCase.pcTexture) << kCase.iWeapon;
        EXPECT_EQ(ModelPeek::TrailColour(kModel), kCase.kColour) << kCase.iWeapon;
        EXPECT_EQ(ModelPeek::KeyEffects(kModel), kCase.pcEffects) << kCase.iWeapon;
    }
}

// Checks which rule wins for the first line of a player's plate, and how the emblem level colours
// the second. Being down beats staff and own character, and party beats clan.
TEST_F(RvPlayerDevilUnitTest, PlayerNamePlateColours)
{
    RvPlayerData& kOwn = ShowOwnPlayer();
    // Party members are known by unit id: 30 is the id under which "Partymate" is shown later.
    kOwn.m_party[30] = RvPartyMemberRecord();
    // The clan entries have ids 900 and 901, while the units are 32 and 30. The names are what the
    // two sides share, so they must match exactly.
    AddClanMember(kOwn, 900, "Clanmate");
    AddClanMember(kOwn, 901, "Partymate");
    struct Case
    {
        const char* pcWhat;
        int32_t iId;
        const char* pcName;
        // State 6 marks a character that is down. It greys the first line and leaves the second to
        // the emblem level.
        uint8_t ucState;
        // At 12 the plate gets the staff colour; the stranger's 9 does not reach it.
        int8_t cPrivilege;
        // Picks the second line's colour in bands. The rows test both sides of the edges: 4 and 5,
        // 9 and 10, 13 and 14.
        int8_t cEmblemLevel;
        NiColorA kFirst, kSecond;
    } const akCases[] = {
        {"own character", 1, "Me", 0, 0, 0, Bytes(168, 215, 255), Bytes(190, 172, 255)},
        {"own character down", 1, "Me", 6, 0, 4, Bytes(169, 169, 156), Bytes(190, 172, 255)},
        {"staff", 31, "Staff", 0, 12, 5, Bytes(255, 184, 0), Bytes(209, 174, 133)},
        {"party before clan", 30, "Partymate", 0, 0, 9, Bytes(193, 237, 237), Bytes(209, 174, 133)},
        {"clan", 32, "Clanmate", 0, 0, 13, Bytes(190, 172, 255), Bytes(158, 211, 101)},
        {"stranger", 33, "Someone", 0, 9, 14, Bytes(255, 255, 255), Bytes(88, 214, 253)},
        {"down stranger", 34, "Fallen", 6, 12, 10, Bytes(169, 169, 156), Bytes(158, 211, 101)},
    };
    for (const Case& kCase : akCases) {
        // The own character is already in the game as unit 1; the others are shown on first use.
        RvBaseUnit* pkUnit = m_pkUnits->FindUnit(kCase.iId);
        if (!pkUnit)
            pkUnit = Show(RV_UNIT_OTHER_PLAYER, kCase.iId, PlayerData(), kCase.pcName);
        ASSERT_NE(pkUnit, nullptr) << kCase.pcWhat;
        RvUnitData* pkData = pkUnit->GetUnitData();
        pkData->m_status->m_state = kCase.ucState;
        pkData->m_status->m_emblemLevel = kCase.cEmblemLevel;
        pkData->m_appearance->m_privilege = kCase.cPrivilege;
        // The colours are chosen when the plate is refreshed, so this must come after the state,
        // level and privilege have been set.
        Kv3dHeadInfo* pkPlate = RefreshedPlate(pkUnit);
        ASSERT_NE(pkPlate, nullptr) << kCase.pcWhat;
        EXPECT_EQ(LineColour(pkPlate->GetNameMesh()), kCase.kFirst) << kCase.pcWhat;
        EXPECT_EQ(LineColour(pkPlate->GetSubMesh()), kCase.kSecond) << kCase.pcWhat;
    }
}

// Several mark bits can be set together with the head-information flag and an emblem. The rows fix
// their order of precedence and which extra plate parts become visible.
TEST_F(RvPlayerDevilUnitTest, PlayerNamePlateModesAndEmblems)
{
    ShowOwnPlayer();
    RvBaseUnit* pkUnit = Show(RV_UNIT_OTHER_PLAYER, 40, PlayerData(), "Marked");
    ASSERT_NE(pkUnit, nullptr);
    RvUnitStatus& kStatus = *pkUnit->GetUnitData()->m_status;
    kStatus.m_emblemPart1[0] = 4;
    kStatus.m_emblemPart2[0] = 6;
    struct Case
    {
        // The order is 0x4 for mode 1, 0x8 for mode 2, the head-information flag for mode 3, then
        // 0x2 for mode 13 and 0x1 for mode 14.
        uint8_t ucMarks;
        bool bHeadInfoFlag;
        int8_t cEmblemLevel;
        int iMode; // -1: left as it was
        // Part 3 shows when a mark bit is set. Part 4 shows for an emblem level above 0 but gives
        // way to a mark, as the rows with 0x1 have levels 5 and 3 and still hide it.
        uint8_t ucFlag3, ucFlag4;
    } const akCases[] = {
        {0x4 | 0x1, false, 5, 1, 1, 0},                          // 0x4 wins over 0x1
        {0x8 | 0x2, false, 0, 2, 1, 0}, {0x2, true, 0, 3, 1, 0}, // the head-information flag before 0x2
        {0x2, false, 0, 13, 1, 0},      {0x1, false, 3, 14, 1, 0},
        {0x0, false, 0, 0, 0, 0},       {0x0, false, 3, -1, 0, 1}, // an emblem leaves the mode as it was
    };
    for (const Case& kCase : akCases) {
        kStatus.m_markFlags = kCase.ucMarks;
        kStatus.m_headInfoFlag = kCase.bHeadInfoFlag;
        kStatus.m_emblemLevel = kCase.cEmblemLevel;
        // Read before the refresh, because an emblem without marks must leave the mode alone. In
        // the last row this is the 0 set by the row before it.
        const int iBefore = KvHeadInfoManager::GetInstance()->Find(pkUnit->GetHeadInfoId())->GetMark();
        Kv3dHeadInfo* pkPlate = RefreshedPlate(pkUnit);
        ASSERT_NE(pkPlate, nullptr);
        EXPECT_EQ(pkPlate->GetMark(), kCase.iMode < 0 ? iBefore : kCase.iMode) << int(kCase.ucMarks);
        EXPECT_EQ(pkPlate->IsPartVisible(3), kCase.ucFlag3) << int(kCase.ucMarks);
        EXPECT_EQ(pkPlate->IsPartVisible(4), kCase.ucFlag4) << int(kCase.ucMarks);
    }
    // The emblem's shapes are given one up.
    const Kv3dHeadInfo* pkPlate = KvHeadInfoManager::GetInstance()->Find(pkUnit->GetHeadInfoId());
    EXPECT_EQ(pkPlate->GetEmblemBaseCell(), 5);
    // The pattern follows the same rule as the base: 6 in the data is cell 7, as 4 is cell 5.
    EXPECT_EQ(pkPlate->GetEmblemPatternCell(), 7);
}

// Checks a devil's motion, playing rate and motion sound while it follows a path. The rate is the
// run speed divided by 300, so 450 gives 1.5 and 900 gives 3, with no upper limit.
TEST_F(RvPlayerDevilUnitTest, DevilRunsAtItsSpeedOverThreeHundredWithoutLimit)
{
    // Must be filled before the unit is shown, because the path name and the scale of 2 are taken
    // from it.
    FillModelRecord(m_kDevilModel, "dv", 2.0f);
    // Attaches sound 3100 to motion 2, the sound that the loop looks for.
    m_kDevilModel.m_kMotions.insert(2, MotionItem(2, 0.0f, 3100, 0.0f));
    RvBaseUnit* pkUnit = Show(RV_UNIT_FIELD_DEVIL, 50, DevilData(3, RV_MASK_FIELD_DEVIL));
    ASSERT_NE(pkUnit, nullptr);
    EXPECT_EQ(pkUnit->GetModelPath(), "Devil/Bone/dv");
    EXPECT_FLOAT_EQ(pkUnit->GetModel()->GetScale(), 2.0f);
    struct Case
    {
        float fRunSpeed;
        // 1 walks, 2 runs and 4 dashes. The run speed changes the rate for kind 2 alone, so
        // walking at 450 stays at rate 1.
        int iSegmentKind;
        int iMotion;
        float fRate;
    } const akCases[] = {
        {450.0f, 2, 2, 1.5f}, {900.0f, 2, 2, 3.0f},
        {0.0f, 2, 1, 1.0f},   {450.0f, 1, 2, 1.0f}, // walking plays the same motion at rate 1
        {450.0f, 4, 1, 1.0f},                       // a dash rests
    };
    // Sends the devil's sound channel to a file of this test, so the exact lines can be compared
    // afterwards.
    const int iLog = NiLogOpenFile(Path("sound.log").c_str(), 1);
    ASSERT_GE(iLog, 0);
    ASSERT_TRUE(NiLogSetChannel(RvDevilUnit::LOG_SOUND, false, iLog, false));
    // Runs on across the cases and never jumps back; each pass moves it 450 forward.
    uint32_t uiNow = 10000;
    std::string kPlays;
    for (const Case& kCase : akCases) {
        pkUnit->SetMoveSpeed(2, kCase.fRunSpeed);
        // Drops what is left of the previous path, so that only the new segment decides the
        // motion.
        pkUnit->ClearPath();
        // The segment lasts 100000, far longer than the three steps of 150, so the unit is still
        // under way when it is checked.
        pkUnit->QueuePathPoint(NiPoint3(0.0f, 5000.0f, 0.0f), kCase.iSegmentKind, uiNow, uiNow + 100000);
        // Moving to resting motions waits the idle delay: step past it.
        for (uint32_t uiStep = 0; uiStep < 3; ++uiStep)
            pkUnit->UpdateMove(uiNow += 150, true);
        EXPECT_EQ(pkUnit->GetCurrentMotion(), kCase.iMotion) << kCase.fRunSpeed << "/" << kCase.iSegmentKind;
        EXPECT_FLOAT_EQ(pkUnit->GetMotionRate(), kCase.fRate) << kCase.fRunSpeed << "/" << kCase.iSegmentKind;
        const std::string kCalls = m_pkSound->Take();
        // Adds one letter per case: P when the sound was started during that case, a dash when it
        // was not.
        kPlays += kCalls.find("play 3100") == std::string::npos ? "-" : "P";
    }
    // The channel is taken off the file before the file is closed, and both happen before its text
    // is read back.
    NiLogSetChannel(RvDevilUnit::LOG_SOUND, false, -1, false);
    NiLogCloseFile(iLog);
    // Motion 2's sound starts when the motion starts (not when only its rate changes), and each
    // start is logged with its handle.
    EXPECT_EQ(kPlays, "P--P-");
    // Two starts, two lines, with handles 100 and 101. The second comes from the walk, which
    // starts motion 2 anew after the rest in between.
    EXPECT_EQ(m_kFolder.Read("sound.log"), "RvDevilUnit::MoveAnimation() SoundStart[100]\r\n"
                                           "RvDevilUnit::MoveAnimation() SoundStart[101]\r\n");
}

// The hit radius scale comes from the model record unless the devil is of kind 2. The trail colour
// also comes from the record and falls back to the default blue.
TEST_F(RvPlayerDevilUnitTest, DevilTrailAndPickRadiusFollowItsRecordAndKind)
{
    FillModelRecord(m_kDevilModel, "dv", 1.0f);
    const float fRadius = 2.5f;
    // The record's head is a plain byte array, so the float is copied in bytewise at its offset.
    std::memcpy(m_kDevilModel.m_aucHead + RvCModelField::RADIUS_SCALE, &fRadius, 4);
    struct Case
    {
        uint8_t ucKind;
        int iUnitKind;
        float fRadius;
    } const akCases[] = {
        {1, RV_UNIT_OTHER_PARTNER, 2.5f}, {3, RV_UNIT_FIELD_DEVIL, 2.5f}, {2, RV_UNIT_DEVIL_NPC, 0.15f}};
    // Kind 2 keeps a new model's own radius scale (0.15).
    int32_t iId = 60;
    for (const Case& kCase : akCases) {
        RvBaseUnit* pkUnit = Show(kCase.iUnitKind, iId++, DevilData(kCase.ucKind));
        ASSERT_NE(pkUnit, nullptr);
        EXPECT_FLOAT_EQ(pkUnit->GetModel()->GetHitRadiusScale(), kCase.fRadius) << int(kCase.ucKind);
        // The record's colour bytes have not been set at this point, so the default colour and
        // texture are expected for all three kinds.
        EXPECT_EQ(ModelPeek::TrailColour(*pkUnit->GetModel()), NiColorA(0.38f, 0.79f, 1.0f, 1.0f));
        EXPECT_NE(ModelPeek::TrailTexture(*pkUnit->GetModel()).find("effect/tex/E013_11_a0p00c0H_T.dds"),
                  std::string::npos);
        EXPECT_EQ(pkUnit->GetMotion(115), 23);
    }
    // Colour bytes of the record.
    m_kDevilModel.m_aucHead[RvCModelField::TRAIL_COLOUR] = 64;
    // A further unit is shown, since the earlier ones were built before the colour byte changed.
    // One non-zero byte is enough to replace the default: the result is (64, 0, 0), not a mix with
    // blue.
    RvBaseUnit* pkUnit = Show(RV_UNIT_FIELD_DEVIL, iId, DevilData(3));
    ASSERT_NE(pkUnit, nullptr);
    EXPECT_EQ(ModelPeek::TrailColour(*pkUnit->GetModel()), Bytes(64, 0, 0));
}

// A devil's plate mostly follows its owner: own partner, party, clan or stranger. Field and NPC
// devils have colours of their own, and field devils also get a mark that depends on the level
// difference.
TEST_F(RvPlayerDevilUnitTest, DevilNamePlateColoursAndModes)
{
    RvPlayerData& kOwn = ShowOwnPlayer();
    // The level that field devils are measured against: at 22 a devil gets mark 12, at 20 mark 11.
    m_spOwn->m_status->m_level = 20;
    kOwn.m_party[30] = RvPartyMemberRecord();
    AddClanMember(kOwn, 900, "Clanmate");
    // The owners must be in the game before their devils, because the colour depends on the unit
    // behind the owner id: 30 is in the party, 32 in the clan by name, 33 in neither.
    ASSERT_NE(Show(RV_UNIT_OTHER_PLAYER, 30, PlayerData(), "Partymate"), nullptr);
    ASSERT_NE(Show(RV_UNIT_OTHER_PLAYER, 32, PlayerData(), "Clanmate"), nullptr);
    ASSERT_NE(Show(RV_UNIT_OTHER_PLAYER, 33, PlayerData(), "Someone"), nullptr);
    // Tells the player information that unit 70 is the own partner. The devil of the first row has
    // that id, which is why it gets the own colour despite an owner in the party.
    RvUnitPopMessage* pkPartner = new RvUnitPopMessage(224, 0x1);
    pkPartner->SetUnitId(70);
    m_pkManager->SendMessageToType(pkPartner, RvPlayerInfo::TYPE_ID);
    struct Case
    {
        const char* pcWhat;
        int iUnitKind;
        int32_t iId;
        uint8_t ucKind;
        // The id of the player that owns the devil, or -1 for field and NPC devils.
        int32_t iOwner;
        uint8_t ucState;
        int8_t cLevel;
        NiColorA kColour;
        int iMode;
    } const akCases[] = {
        {"own partner even with its owner in the party", 4, 70, 1, 30, 0, 1, Bytes(168, 215, 255), 0},
        {"owner in the party", 8, 71, 1, 30, 0, 1, Bytes(193, 237, 237), 0},
        {"owner in the clan only", 8, 72, 1, 32, 0, 1, Bytes(190, 172, 255), 0},
        {"owner a stranger", 8, 73, 1, 33, 0, 1, Bytes(255, 255, 255), 0},
        {"down", 8, 74, 1, 30, 6, 1, Bytes(169, 169, 156), 0},
        {"field devil two levels above", 16, 75, 3, -1, 0, 22, Bytes(255, 141, 64), 12},
        {"field devil at the own level", 16, 76, 3, -1, 0, 20, Bytes(255, 141, 64), 11},
        {"an NPC devil", 64, 77, 2, -1, 0, 1, Bytes(111, 218, 134), 0},
    };
    for (const Case& kCase : akCases) {
        // Joins two masks so that the data has a devil block for the owner and an NPC block as
        // well. The enums are cast because they are combined as plain bits.
        RvUnitDataPtr spData = DevilData(kCase.ucKind, uint32_t(RV_MASK_OTHER_DEVIL) | uint32_t(RV_UNIT_NPC_INFO));
        spData->m_devilInfo->m_ownerId = kCase.iOwner;
        // State 6 greys the plate even though this devil's owner, 30, is in the party.
        spData->m_status->m_state = kCase.ucState;
        spData->m_status->m_level = kCase.cLevel;
        RvBaseUnit* pkUnit = Show(kCase.iUnitKind, kCase.iId, spData, "devil");
        ASSERT_NE(pkUnit, nullptr) << kCase.pcWhat;
        Kv3dHeadInfo* pkPlate = RefreshedPlate(pkUnit);
        ASSERT_NE(pkPlate, nullptr);
        EXPECT_EQ(LineColour(pkPlate->GetNameMesh()), kCase.kColour) << kCase.pcWhat;
        EXPECT_EQ(LineColour(pkPlate->GetSubMesh()), kCase.kColour) << kCase.pcWhat;
        EXPECT_EQ(pkPlate->GetMark(), kCase.iMode) << kCase.pcWhat;
    }
    // An owner without a status block: the colours stay and the reset fails.
    RvUnitDataPtr spOrphan = DevilData(1);
    // No unit 999 is shown, so the owner lookup finds no status to take a colour from.
    spOrphan->m_devilInfo->m_ownerId = 999;
    RvBaseUnit* pkOrphan = Show(8, 78, spOrphan, "orphan");
    ASSERT_NE(pkOrphan, nullptr);
    EXPECT_FALSE(pkOrphan->ResetHeadInfo());

    // Bodies of field devils (NPC type 5): mode 10 with items, 0 without or when both loot.
    RvUnitDataPtr spBody = DevilData(2, uint32_t(RV_MASK_OTHER_DEVIL) | uint32_t(RV_UNIT_NPC_INFO));
    // Type 5 turns a field devil into a body, whose mark depends on items and loot modes instead
    // of levels.
    spBody->m_npcInfo->m_npcType = 5;
    RvBaseUnit* pkBody = Show(16, 79, spBody, "body");
    ASSERT_NE(pkBody, nullptr);
    struct Body
    {
        // Two loot flags, one on the own character and one on the body. One alone changes nothing:
        // with items the mark is 10 unless both are set.
        bool bItems, bOwnLoot, bBodyLoot;
        int iMode;
    } const akBodies[] = {
        {true, false, false, 10}, {true, true, false, 10},  {true, false, true, 10},
        {true, true, true, 0},    {false, false, false, 0},
    };
    for (const Body& kBody : akBodies) {
        // The same body serves all rows, so its items are cleared before a row adds its own.
        spBody->m_status->m_items.clear();
        if (kBody.bItems)
            spBody->m_status->m_items[1] = RvItemRecord();
        // The own character's flag is part of the rule, so it is set in each row before the body's
        // plate is refreshed.
        m_spOwn->m_status->m_lootMode = kBody.bOwnLoot;
        spBody->m_status->m_lootMode = kBody.bBodyLoot;
        EXPECT_EQ(RefreshedPlate(pkBody)->GetMark(), kBody.iMode) << kBody.bItems << kBody.bOwnLoot << kBody.bBodyLoot;
    }
}

} // namespace
} // namespace talveri::test
