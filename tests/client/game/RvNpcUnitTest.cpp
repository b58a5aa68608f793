// Human NPC, NPC, gimmick and picking-point units in the running game: model paths, avatar
// parts and colours, name plates, drop-object modes, gimmick switches and states, and the
// gathering stages of picking points with their models, effects and sounds.

#include "client/game/RvCoomon.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/graphics/KvFieldData.h"
#include "client/game/RvGimmickNpcUnit.h"
#include "client/game/RvHumanNpcUnit.h"
#include "client/game/RvNpcUnit.h"
#include "client/game/RvPickingNpcUnit.h"
#include "client/game/RvUnitFactory.h"
#include "client/graphics/KvAvatar.h"
#include "client/graphics/KvEffectList.h"
#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvNPC.h"
#include "tests/client/game/FlatZoneSupport.h"
#include "tests/client/game/UnitClassFixture.h"

#include <cmath>
#include <string>

using catalogue_test::PlainFile;
using catalogue_test::PlainSchema;
using catalogue_test::RawRecord;

namespace talveri::test {
namespace {

// Adds two helpers to the unit fixture: one builds unit data around a shared model record, the
// other turns the scene's effect list into a string that a single comparison can check.
class RvNpcUnitTest : public UnitClassTest
{
protected:
    RvUnitDataPtr NpcData(uint8_t ucType, uint32_t uiMask = RV_MASK_NPC)
    {
        // The mask decides which blocks the data gets. The type is written only if there is an NPC
        // block, so a mask without one is allowed here.
        RvUnitDataPtr spData = new RvUnitData(uiMask);
        if (spData->m_npcInfo)
            spData->m_npcInfo->m_npcType = ucType;
        // Each call refills the same record, and the unit data merely points at it. Units shown in
        // one test therefore share one model record named "npc01".
        FillModelRecord(m_kModel, "npc01", 1.0f);
        spData->m_modelData = &m_kModel;
        return spData;
    }
    // Ids and positions of the effects in the scene, as "id@x,y,z" joined by ", ".
    std::string Effects() const
    {
        std::string kAll;
        KvEffectList& kList = Scene()->GetRenderContext().GetEffectList();
        for (unsigned int ui = 0; ui < kList.GetCount(); ++ui) {
            KvExpandEffect* pkEffect = kList.GetAt(ui);
            // The int casts below cut off fractions, so the string tells positions apart by whole
            // units only.
            const NiPoint3 kAt = *pkEffect->GetEffectNode().GetTranslation();
            kAll += (kAll.empty() ? "" : ", ") + std::to_string(pkEffect->GetId()) + "@" + std::to_string(int(kAt.x)) +
                    "," + std::to_string(int(kAt.y)) + "," + std::to_string(int(kAt.z));
        }
        return kAll;
    }
    // Unit data keeps a plain pointer to this record, so it is a fixture member and not a local of
    // the helper, which would be gone before the unit loads its model.
    RvCModelDataRecord m_kModel{};
};

// Walks through the NPC types and compares the model path each one leads to. Human NPCs of type 1
// use the avatar folder and those of type 2 the NPC folder; plain NPCs use the NPC folder or a
// fixed casket model.
TEST_F(RvNpcUnitTest, ModelPathsFollowTheNpcType)
{
    struct Case
    {
        int iKind;
        uint8_t ucType;
        // An empty path is a valid result for types 5 and 10: such a unit still initialises and
        // still creates a KvNPC.
        const char* pcPath;
    } const akCases[] = {
        {RV_UNIT_HUMAN_NPC, 1, "Avatar/Bone/npc01"},
        {RV_UNIT_HUMAN_NPC, 2, "NPC/Bone/npc01"},
        {RV_UNIT_NPC, 4, "NPC/Bone/npc01"},
        {RV_UNIT_NPC, 5, ""},
        {RV_UNIT_NPC, 6, "casket/giftbox_a00"},
        {RV_UNIT_NPC, 7, "casket/giftbox_b00"},
        {RV_UNIT_NPC, 8, "casket/casket_a00"},
        {RV_UNIT_NPC, 9, "casket/box01"},
        {RV_UNIT_NPC, 10, ""},
    };
    for (const Case& kCase : akCases) {
        // The unit is created directly and not shown through the manager, so id 40 can serve for
        // each row. The smart pointer releases it at the end of the pass.
        RvBaseUnitPtr spUnit = CreateUnitOfKind(kCase.iKind, 40, NpcData(kCase.ucType));
        ASSERT_NE(spUnit, nullptr);
        EXPECT_TRUE(spUnit->Initialize(0)) << int(kCase.ucType);
        EXPECT_EQ(spUnit->GetModelPath(), kCase.pcPath) << int(kCase.ucType);
        // Comes after Initialize and the path check. The model's class follows the unit kind, not
        // the NPC type: a human NPC of type 2 has a path in the NPC folder but still gets an
        // avatar.
        ASSERT_TRUE(spUnit->CreateModel());
        if (kCase.iKind == RV_UNIT_HUMAN_NPC)
            EXPECT_NE(NiDynamicCast<KvAvatar>(spUnit->GetModel()), nullptr);
        else
            EXPECT_NE(NiDynamicCast<KvNPC>(spUnit->GetModel()), nullptr);
    }
    // Without an NPC block neither class initialises, so the manager refuses the unit.
    for (int iKind : {int(RV_UNIT_HUMAN_NPC), int(RV_UNIT_NPC)}) {
        // Calling Initialize directly shows the refusal at its source; Show then proves that the
        // same refusal keeps the unit out of the game.
        RvBaseUnitPtr spUnit = CreateUnitOfKind(iKind, 41, new RvUnitData(RV_MASK_OTHER_PLAYER));
        EXPECT_FALSE(spUnit->Initialize(0)) << iKind;
        EXPECT_EQ(Show(iKind, 41, new RvUnitData(RV_MASK_OTHER_PLAYER)), nullptr) << iKind;
    }
    // Without unit data the NPC unit creates no model.
    RvBaseUnitPtr spBare = CreateUnitOfKind(RV_UNIT_NPC, 42, nullptr);
    EXPECT_FALSE(spBare->CreateModel());
}

// Shows the same part list and colours on a human NPC of type 1 and one of type 2. Type 1 must
// request the parts and take the colours; type 2 must ignore both.
TEST_F(RvNpcUnitTest, HumanNpcOfTypeOneWearsItsPartsAndColours)
{
    const char* const apcFiles[] = {"Hair/M_01_Hair_A_003.nif", "Face/M_01_Face_A_005.nif", "Eyes/M_01_Eyes_A_004.nif"};
    for (const char* pcFile : apcFiles)
        m_kData.WritePlain(std::string("Avatar/") + pcFile, "");
    for (uint8_t ucType : {uint8_t(1), uint8_t(2)}) {
        RvUnitDataPtr spData = NpcData(ucType);
        // Pairs of avatar slot and file name: 8 is hair, 0 the face, 9 the eyes. The pair for slot
        // 40 names a file that was not prepared, and the unit must still appear with it in the
        // list.
        spData->m_npcInfo->m_partFiles = {
            {8, "M_01_Hair_A_003.nif"}, {0, "M_01_Face_A_005.nif"}, {9, "M_01_Eyes_A_004.nif"}, {40, "unknown.nif"}};
        // The eye colour ends up on slot 9 and the hair colour on slot 8, each as an index into
        // the palette: 3 and 7 here.
        spData->m_npcInfo->m_eyeColor = 3;
        spData->m_npcInfo->m_hairColor = 7;
        RvBaseUnit* pkUnit = Show(RV_UNIT_HUMAN_NPC, 50 + ucType, spData, "npc");
        ASSERT_NE(pkUnit, nullptr);
        const KvAvatar* pkAvatar = NiDynamicCast<KvAvatar>(pkUnit->GetModel());
        ASSERT_NE(pkAvatar, nullptr);
        for (int iSlot : {0, 8, 9}) {
            // The background flag on a slot serves as the sign that the unit asked for a part
            // there, so the test need not wait for the part to load.
            const bool bRequested = (pkAvatar->GetSlotFlags(iSlot) & KvAvatar::SLOT_BACKGROUND) != 0;
            EXPECT_EQ(bRequested, ucType == 1) << int(ucType) << "/" << iSlot;
        }
        if (ucType == 1) {
            EXPECT_EQ(pkAvatar->GetPartColor(9), RvCoomon::GetPaletteColor(3));
            EXPECT_EQ(pkAvatar->GetPartColor(8), RvCoomon::GetPaletteColor(7));
        } else {
            // Type 2 is checked on the eye slot alone: its colour must differ from palette entry
            // 3.
            EXPECT_NE(pkAvatar->GetPartColor(9), RvCoomon::GetPaletteColor(3));
        }
        // Rest 1, walk and run 2.
        EXPECT_EQ(pkUnit->GetMotion(0), 1);
        // Walk and run are separate keys, 1 and 2, that lead to the same motion 2 for this unit.
        EXPECT_EQ(pkUnit->GetMotion(1), 2);
        EXPECT_EQ(pkUnit->GetMotion(2), 2);
    }
}

// Compares both text lines and the mark of the name plate for human NPCs, NPCs, drop objects and
// treasure objects. Human NPCs take their mark from the head-information flag, drop objects from
// whether they hold items.
TEST_F(RvNpcUnitTest, NamePlatesOfNpcsAndDropObjects)
{
    struct Case
    {
        const char* pcWhat;
        int iKind;
        uint8_t ucType;
        // Puts one item into the status block. It matters for the drop object of type 6, whose
        // mark becomes 2; an NPC of type 4 or a treasure object of type 8 with an item keeps mark
        // 0.
        bool bItems;
        // The head-information flag. It gives a human NPC mark 3, while types 4 and 7 stay at 0
        // with the flag set.
        bool bFlag;
        NiColorA kColour;
        // The expected mark on the plate; 0 is the value of units with nothing to show.
        int iMode;
    } const akCases[] = {
        {"human NPC", RV_UNIT_HUMAN_NPC, 2, false, false, Bytes(111, 218, 134, 1.0f), 0},
        {"human NPC flagged", RV_UNIT_HUMAN_NPC, 1, false, true, Bytes(111, 218, 134, 1.0f), 3},
        {"NPC", RV_UNIT_NPC, 4, true, false, Bytes(111, 218, 134, 0.0f), 0},
        {"NPC flagged: its own rule ignores the flag", RV_UNIT_NPC, 4, false, true, Bytes(111, 218, 134, 0.0f), 0},
        {"drop object with items", RV_UNIT_NPC, 6, true, false, Bytes(111, 218, 134, 0.0f), 2},
        {"drop object emptied", RV_UNIT_NPC, 7, false, true, Bytes(111, 218, 134, 0.0f), 0},
        {"treasure object", RV_UNIT_NPC, 8, true, false, Bytes(111, 218, 134, 0.0f), 0},
    };
    // Each row shows its unit under a fresh id, 60 to 66, because the earlier ones stay in the
    // game.
    int32_t iId = 60;
    for (const Case& kCase : akCases) {
        RvUnitDataPtr spData = NpcData(kCase.ucType);
        if (kCase.bItems)
            spData->m_status->m_items[1] = RvItemRecord();
        spData->m_status->m_headInfoFlag = kCase.bFlag;
        RvBaseUnit* pkUnit = Show(kCase.iKind, iId++, spData, "npc");
        ASSERT_NE(pkUnit, nullptr) << kCase.pcWhat;
        Kv3dHeadInfo* pkPlate = RefreshedPlate(pkUnit);
        ASSERT_NE(pkPlate, nullptr) << kCase.pcWhat;
        // NPC plates use one colour for both lines. Human NPCs differ from the others in alpha
        // alone, 1 against 0.
        EXPECT_EQ(LineColour(pkPlate->GetNameMesh()), kCase.kColour) << kCase.pcWhat;
        EXPECT_EQ(LineColour(pkPlate->GetSubMesh()), kCase.kColour) << kCase.pcWhat;
        EXPECT_EQ(pkPlate->GetMark(), kCase.iMode) << kCase.pcWhat;
    }
    // The last item taken from a drop object turns its mode back to 0.
    RvUnitDataPtr spDrop = NpcData(6);
    spDrop->m_status->m_items[1] = RvItemRecord();
    RvBaseUnit* pkDrop = Show(RV_UNIT_NPC, 70, spDrop, "drop");
    ASSERT_NE(pkDrop, nullptr);
    EXPECT_EQ(RefreshedPlate(pkDrop)->GetMark(), 2);
    // The unit works on this same data object, so clearing the list here is enough; the next plate
    // refresh finds no items and drops the mark from 2 to 0.
    spDrop->m_status->m_items.clear();
    EXPECT_EQ(RefreshedPlate(pkDrop)->GetMark(), 0);
}

// Follows a gimmick that loads its own model: where the model comes from, how the switch changes
// its picking flag, how the state changes between open and closed, and what a later position
// change leaves alone.
TEST_F(RvNpcUnitTest, GimmickWithItsOwnModelSwitchesAndOpens)
{
    RvUnitDataPtr spData = NpcData(3);
    // With 1 the unit loads a model of its own from the zone gimmick folder, using the file name
    // in the model record.
    spData->m_npcInfo->m_ownModel = 1;
    // The first flag stores the switch and the second the open state. Both start at 0, which means
    // excluded from picking and closed.
    spData->m_npcInfo->m_flagA = 0;
    spData->m_npcInfo->m_flagB = 0;
    RvBaseUnit* pkUnit = Show(RV_UNIT_GIMMICK, 80, spData, "gate", NiPoint3(100.0f, 200.0f, 5.0f));
    ASSERT_NE(pkUnit, nullptr);
    KvNPC* pkModel = NiDynamicCast<KvNPC>(pkUnit->GetModel());
    ASSERT_NE(pkModel, nullptr);
    EXPECT_EQ(pkUnit->GetModelPath(), "Map/Zone/Gimmick/npc01");
    EXPECT_NE(ModelPeek::Path(*pkModel).find("Map/Zone/Gimmick/npc01"), std::string::npos);
    // No ground under the gimmick: it stays where it was placed. It has no name plate.
    EXPECT_EQ(pkModel->GetPosition(), NiPoint3(100.0f, 200.0f, 5.0f));
    EXPECT_EQ(KvHeadInfoManager::GetInstance()->Find(pkUnit->GetHeadInfoId()), nullptr);
    // Switch 0 (also the one it came with) leaves the gimmick out of the cursor's picking;
    // any other switch lets it in.
    EXPECT_NE(pkModel->GetFlags() & RvGimmickNpcUnit::PICK_EXCLUDED_FLAG, 0u);
    struct Switch
    {
        // Zero excludes the model from picking. The last row uses 2 to show that the rule tests
        // for non-zero, not for 1.
        uint8_t ucSwitch;
        bool bExcluded;
    } const akSwitches[] = {{0, true}, {1, false}, {0, true}, {2, false}};
    for (const Switch& kSwitch : akSwitches) {
        // The call names the gimmick by unit id. It must change both the model's flag and the
        // stored value, as the two checks below require.
        m_pkUnits->SetGimmickSwitch(80, kSwitch.ucSwitch);
        EXPECT_EQ((pkModel->GetFlags() & RvGimmickNpcUnit::PICK_EXCLUDED_FLAG) != 0, kSwitch.bExcluded)
            << int(kSwitch.ucSwitch);
        EXPECT_EQ(spData->m_npcInfo->m_flagA, kSwitch.ucSwitch);
    }
    // Switching is separate from opening: after four switch changes the model is still closed.
    EXPECT_EQ(pkModel->m_iGimmickState, KvNPC::GIMMICK_CLOSED);
    // Empties the sound record, so that the check after the state changes sees only what those
    // changes played.
    m_pkSound->Take();
    // Without an opening motion the model jumps to open and plays no sound; again, nothing
    // changes but the stored flag; closing likewise goes straight to closed.
    struct State
    {
        // Zero closes and any other value tried here opens. A sound is asked for in the first
        // three rows, yet none may be played.
        uint8_t ucOpen, ucSound;
        int iState;
    } const akStates[] = {{1, 1, KvNPC::GIMMICK_OPEN},
                          {1, 1, KvNPC::GIMMICK_OPEN},
                          {0, 1, KvNPC::GIMMICK_CLOSED},
                          {2, 0, KvNPC::GIMMICK_OPEN}};
    for (const State& kState : akStates) {
        m_pkUnits->SetGimmickState(80, kState.ucOpen, kState.ucSound);
        EXPECT_EQ(pkModel->m_iGimmickState, kState.iState) << int(kState.ucOpen);
        // The raw value is stored, not a yes or no: the last row leaves 2 in the flag while the
        // model is simply open.
        EXPECT_EQ(spData->m_npcInfo->m_flagB, kState.ucOpen);
    }
    EXPECT_EQ(m_pkSound->Take(), "");
    // A new position only updates the unit.
    pkUnit->SetPosition(NiPoint3(300.0f, 0.0f, 0.0f), 0.0f, 5000);
    EXPECT_EQ(pkUnit->GetPosition(), NiPoint3(300.0f, 0.0f, 0.0f));
    // The angle 0 passed to SetPosition becomes the unit vector along x.
    EXPECT_EQ(pkUnit->GetDirection(), NiPoint3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(pkModel->GetPosition(), NiPoint3(100.0f, 200.0f, 5.0f));
}

// Covers the two ways a gimmick ends up without a model: the zone has no object of the requested
// name, or the unit has no data at all.
TEST_F(RvNpcUnitTest, GimmickWithoutItsZoneObjectIsNotAdded)
{
    RvUnitDataPtr spData = NpcData(3);
    // With 0 the unit loads nothing itself and looks for the named object in the zone's field. No
    // zone has been entered in this test, so the search fails and the manager refuses the unit.
    spData->m_npcInfo->m_ownModel = 0;
    spData->m_npcInfo->m_helperName = "@door";
    EXPECT_EQ(Show(RV_UNIT_GIMMICK, 81, spData, "door"), nullptr);
    // Without unit data there is nothing to switch or open.
    RvBaseUnitPtr spBare = CreateUnitOfKind(RV_UNIT_GIMMICK, 82, nullptr);
    // Cast to the concrete class because SetSwitch and SetState are called on the unit directly
    // here, not through the manager.
    RvGimmickNpcUnit* pkBare = NiDynamicCast<RvGimmickNpcUnit>(spBare.Get());
    ASSERT_NE(pkBare, nullptr);
    // Neither call has data or a model to work on; both must return without creating one, which
    // the checks below confirm.
    pkBare->SetSwitch(1);
    pkBare->SetState(1, 1);
    EXPECT_FALSE(pkBare->CreateModel());
    EXPECT_EQ(pkBare->GetModel(), nullptr);
}

// Takes one picking entry through its whole life: shown with the first model, swapped to the
// second, moved, removed, and finally its faded models deleted. The steps build on one another, so
// their order matters.
TEST_F(RvNpcUnitTest, PickingPointGoesThroughItsStages)
{
    m_kData.WritePlain(RvPickingNpcUnit::SPOT_EFFECT, "");
    RvUnitDataPtr spData = new RvUnitData(RV_MASK_FIELD_OBJECT);
    ASSERT_NE(spData->m_pickContents, nullptr);
    // The number becomes the three-digit suffix of the first model, 5 giving GP01_005. The second
    // model does not use it.
    spData->m_pickContents->m_modelNumber = 5;
    RvPickEntry kEntry;
    kEntry.m_key = 3;
    kEntry.m_state = 0;
    // An entry stores only x and y. The height comes from the ground below, and 10000 is used
    // where there is none.
    kEntry.m_position[0] = 100.0f;
    kEntry.m_position[1] = 200.0f;
    kEntry.m_facing = 0.5f;
    // The map key and the entry's own key must agree, since later calls name the entry by that
    // key.
    spData->m_pickContents->m_entries[3] = kEntry;
    // The unit stands away from its entry on purpose, so that an answer with the unit's own place
    // can be told from the entry's.
    RvBaseUnit* pkUnit = Show(RV_UNIT_PICKING, 90, spData, "spot", NiPoint3(7.0f, 8.0f, 9.0f));
    ASSERT_NE(pkUnit, nullptr);
    RvPickingNpcUnit* pkPoint = NiDynamicCast<RvPickingNpcUnit>(pkUnit);
    ASSERT_NE(pkPoint, nullptr);
    // Stage 0: the first model over a hole, at height 10000, with the appearing effect and sound.
    KvNPC* pkFirst = pkPoint->GetPointModel(3);
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_NE(ModelPeek::Path(*pkFirst).find("NPC/Bone/GP01_005"), std::string::npos);
    EXPECT_EQ(pkPoint->GetPointPosition(3), NiPoint3(100.0f, 200.0f, 10000.0f));
    // The facing is an angle in radians, turned into the vector (cos 0.5, sin 0.5).
    const NiPoint3 kFacing = pkPoint->GetPointDirection(3);
    EXPECT_FLOAT_EQ(kFacing.x, std::cos(0.5f));
    EXPECT_FLOAT_EQ(kFacing.y, std::sin(0.5f));
    EXPECT_EQ(Effects(), "500@100,200,10000");
    EXPECT_EQ(m_pkSound->Take().find("play 2034"), 0u);
    // It fades in from 0.1 to 1.0 over a second.
    const KvColorFader& kFadeIn = ModelPeek::UserFader(*pkFirst);
    EXPECT_FLOAT_EQ(kFadeIn.m_kStart.a, 0.1f);
    EXPECT_FLOAT_EQ(kFadeIn.m_kTarget.a, 1.0f);
    EXPECT_FLOAT_EQ(kFadeIn.m_fAlphaEnd - kFadeIn.m_fAlphaStart, 1.0f);
    // Start values that no entry here uses, so 90 and 3 below must have come from the lookup.
    int32_t iPicking = -1, iKey = -1;
    // Finds the unit id and entry key that belong to a model; it answers for the model a point
    // currently shows, not for one that is fading out.
    EXPECT_TRUE(m_pkUnits->GetPickByModel(pkFirst, iPicking, iKey));
    EXPECT_EQ(iPicking, 90);
    EXPECT_EQ(iKey, 3);
    // A key without a point answers with the unit's own place.
    EXPECT_EQ(pkPoint->GetPointPosition(4), NiPoint3(7.0f, 8.0f, 9.0f));

    // Stage 1 keeps the model; stage 2 swaps to the second one with no new effect and fades
    // the first out.
    ASSERT_TRUE(m_pkUnits->SetPickEntryState(90, 3, 1));
    // The same pointer, so stage 1 did not reload the model and no fade was started.
    EXPECT_EQ(pkPoint->GetPointModel(3), pkFirst);
    EXPECT_TRUE(pkPoint->GetFadingModels().empty());
    ASSERT_TRUE(m_pkUnits->SetPickEntryState(90, 3, 2));
    KvNPC* pkSecond = pkPoint->GetPointModel(3);
    ASSERT_NE(pkSecond, nullptr);
    EXPECT_NE(pkSecond, pkFirst);
    EXPECT_NE(ModelPeek::Path(*pkSecond).find("NPC/Bone/GP02_001"), std::string::npos);
    // The point already answers with the second model while the first stays in this list until its
    // fade is done.
    ASSERT_EQ(pkPoint->GetFadingModels().size(), 1u);
    EXPECT_EQ(pkPoint->GetFadingModels().front(), pkFirst);
    EXPECT_FLOAT_EQ(ModelPeek::UserFader(*pkFirst).m_kTarget.a, 0.0f);
    // The fade-out takes half a second, half as long as the fade-in above.
    EXPECT_FLOAT_EQ(ModelPeek::UserFader(*pkFirst).m_fAlphaEnd - ModelPeek::UserFader(*pkFirst).m_fAlphaStart, 0.5f);
    EXPECT_EQ(Effects(), "500@100,200,10000");
    EXPECT_EQ(m_pkSound->Take(), "");
    EXPECT_TRUE(m_pkUnits->GetPickByModel(pkSecond, iPicking, iKey));
    // A fading model is still in the scene but can no longer be picked; the point's new model has
    // taken over the entry.
    EXPECT_FALSE(m_pkUnits->GetPickByModel(pkFirst, iPicking, iKey));
    EXPECT_EQ(spData->m_pickContents->m_entries.at(3).m_state, 2);

    // Moving the entry moves its model; the same place leaves it.
    ASSERT_TRUE(m_pkUnits->SetPickEntry(90, 3, 3, 150.0f, 250.0f, 0.0f));
    // Stage 3 uses the same model as stage 2, so this call changes only the place and the facing.
    EXPECT_EQ(pkPoint->GetPointModel(3), pkSecond);
    EXPECT_EQ(pkSecond->GetPosition(), NiPoint3(150.0f, 250.0f, 10000.0f));
    EXPECT_EQ(pkPoint->GetPointDirection(3), NiPoint3(1.0f, 0.0f, 0.0f));

    // Removed: the removing effect and sound at the spot, the point and the entry gone.
    ASSERT_TRUE(m_pkUnits->SetPickEntryState(90, 3, -1));
    EXPECT_EQ(pkPoint->GetPointModel(3), nullptr);
    EXPECT_EQ(spData->m_pickContents->m_entries.count(3), 0u);
    // The appearing effect is still listed at the old place. The removing effect uses the moved
    // one, 150,250, which shows that it reads the point's current position.
    EXPECT_EQ(Effects(), "500@100,200,10000, 501@150,250,10000");
    EXPECT_EQ(m_pkSound->Take().find("play 2035"), 0u);
    // Removal fades the second model out instead of deleting it, so it joins the first one in the
    // list.
    EXPECT_EQ(pkPoint->GetFadingModels().size(), 2u);
    EXPECT_FALSE(m_pkUnits->GetPickByModel(pkSecond, iPicking, iKey));

    // A model whose fade has gone below 0.01 is deleted on the next move update; the others wait.
    ModelPeek::SetShownAlpha(*pkFirst, 0.009f);
    // The limit is strict: 0.009 is below 0.01 and goes, exactly 0.01 stays.
    ModelPeek::SetShownAlpha(*pkSecond, 0.01f);
    ASSERT_EQ(Scene()->GetModels().count(pkFirst), 1u);
    // Counted before the update; the expected drop of one proves that the model leaves the scene
    // as well as the fading list.
    const size_t stModels = Scene()->GetModels().size();
    pkPoint->UpdateMove(20000, true);
    ASSERT_EQ(pkPoint->GetFadingModels().size(), 1u);
    EXPECT_EQ(pkPoint->GetFadingModels().front(), pkSecond);
    EXPECT_EQ(Scene()->GetModels().size(), stModels - 1);
}

// Starts with a picking unit that has no entries and adds some through the manager. Known states
// produce a point, unknown ones leave neither a point nor a stored entry.
TEST_F(RvNpcUnitTest, NewPickEntryGetsAPointAndUnknownStatesNone)
{
    m_kData.WritePlain(RvPickingNpcUnit::SPOT_EFFECT, "");
    RvUnitDataPtr spData = new RvUnitData(RV_MASK_FIELD_OBJECT);
    // A two-digit number this time: the suffix is padded to three digits, so 12 gives GP01_012.
    spData->m_pickContents->m_modelNumber = 12;
    RvBaseUnit* pkUnit = Show(RV_UNIT_PICKING, 91, spData, "spot");
    ASSERT_NE(pkUnit, nullptr);
    RvPickingNpcUnit* pkPoint = NiDynamicCast<RvPickingNpcUnit>(pkUnit);
    EXPECT_TRUE(pkPoint->GetPoints().empty());
    struct Case
    {
        int8_t cKey;
        // A new entry may begin at stage 2 and then gets the second model at once. States 4 and -1
        // have no model.
        int32_t iState;
        const char* pcModel; // null: no point
    } const akCases[] = {
        {1, 2, "NPC/Bone/GP02_001"},
        {2, 0, "NPC/Bone/GP01_012"},
        {5, 4, nullptr},
        {6, -1, nullptr},
    };
    for (const Case& kCase : akCases) {
        // The x position is ten times the key, so key 2 lands at 20. The repeated calls after the
        // loop rely on that place.
        m_pkUnits->SetPickEntry(91, kCase.cKey, kCase.iState, 10.0f * kCase.cKey, 0.0f, 0.0f);
        KvNPC* pkModel = pkPoint->GetPointModel(kCase.cKey);
        // The stored data and the visible points have to agree: an entry that gets no point must
        // not stay in the map either.
        EXPECT_EQ(spData->m_pickContents->m_entries.count(kCase.cKey), kCase.pcModel ? 1u : 0u) << int(kCase.cKey);
        if (!kCase.pcModel) {
            EXPECT_EQ(pkModel, nullptr) << int(kCase.cKey);
            continue;
        }
        ASSERT_NE(pkModel, nullptr) << int(kCase.cKey);
        EXPECT_NE(ModelPeek::Path(*pkModel).find(kCase.pcModel), std::string::npos) << int(kCase.cKey);
    }
    // The same entry again leaves its model where it is (moved here by hand); a new place moves it.
    KvNPC* pkSecond = pkPoint->GetPointModel(2);
    pkSecond->SetPosition(NiPoint3(1.0f, 2.0f, 3.0f));
    // Key 2 already lies at (20, 0) with facing 0. Only the state differs, so the hand-moved model
    // is not pulled back.
    ASSERT_TRUE(m_pkUnits->SetPickEntry(91, 2, 1, 20.0f, 0.0f, 0.0f));
    EXPECT_EQ(pkSecond->GetPosition(), NiPoint3(1.0f, 2.0f, 3.0f));
    // Only the facing differs now, 0.25 instead of 0. That counts as a new place, so the model
    // returns to x 20 at the no-ground height.
    ASSERT_TRUE(m_pkUnits->SetPickEntry(91, 2, 1, 20.0f, 0.0f, 0.25f));
    EXPECT_EQ(pkSecond->GetPosition(), NiPoint3(20.0f, 0.0f, 10000.0f));
    // State 7 is a removal like -1; a key without an entry changes nothing and is refused.
    ASSERT_TRUE(m_pkUnits->SetPickEntryState(91, 1, 7));
    EXPECT_EQ(pkPoint->GetPointModel(1), nullptr);
    EXPECT_EQ(spData->m_pickContents->m_entries.count(1), 0u);
    EXPECT_FALSE(m_pkUnits->SetPickEntryState(91, 9, -1));
    // Keys 1 and 2 had points; removing key 1 leaves one.
    EXPECT_EQ(pkPoint->GetPoints().size(), 1u);
    // Hiding the unit hides every spot.
    pkUnit->SetVisible(false);
    for (const auto& kPoint : pkPoint->GetPoints())
        EXPECT_FALSE(kPoint.second.m_model->IsVisible()) << int(kPoint.first);
}

// Zone 1: ground at height 25 and the zone object "@door" (model "gate_a").
class RvGimmickZoneTest : public RvNpcUnitTest
{
protected:
    // Writes the zone table with its schema, then builds the zone's scene graph in code and saves
    // it as the file that the table names.
    void WriteTables() override
    {
        // The record size must equal the one given to the schema below, as the schema describes
        // how the table's records are laid out.
        RawRecord kZone(1384);
        // The id at offset 0 is the 1 that EnterZone asks for, and the model file is the name
        // under which the scene is saved at the end.
        kZone.Put<int32_t>(0, 1).PutText(RvZoneField::NAME, "yard").PutText(RvZoneField::MODEL_FILE, "yard.nif");
        m_kData.WriteEncrypted("BinaryData/Shield/ZoneData.bin", PlainFile({kZone}));
        m_kData.WriteEncrypted("BinaryData/Shield/ZoneDataFormat.txt", PlainSchema(1384));
        NiNodePtr spRoot = new NiNode;
        spRoot->SetName("yard");
        spRoot->AttachChild(MakeFlatGround(25.0f));
        NiNode* pkDoor = new NiNode;
        pkDoor->SetName("@door");
        pkDoor->SetTranslate(NiPoint3(5, 6, 7));
        // This extra data ties the node to the model "gate_a"; the node's name, "@door", is what
        // the gimmick's helper name refers to.
        pkDoor->AddExtraData("UserPropBuffer", new NiStringExtraData("gate_a"));
        spRoot->AttachChild(pkDoor);
        NiObjectStream kOut;
        kOut.InsertObject(spRoot);
        // Puts a file at the path first; the stream then saves the real scene over it.
        m_kData.WritePlain("Map/Zone/Model/yard.nif", "");
        ASSERT_TRUE(kOut.Save((m_kData.Folder() / "Map/Zone/Model/yard.nif").c_str()));
    }
    // Brings the game into zone 1. Loading spans several steps, so a test must call this before it
    // looks anything up in the field or shows a gimmick there.
    void EnterZone()
    {
        m_pkManager->SendMessageToType(new RvTaskMessage244(1, 0, 0.0f, 0.0f, 0.0f, -1), RvFieldInfoTask::TYPE_ID);
        m_pkManager->SendMessageToType(new RvTaskMessage(26, 1), RvFieldInfoTask::TYPE_ID);
        NiCameraPtr spCamera = new NiCamera;
        // Scene updates drive the loading, so each step runs one with the current time before
        // asking whether the field is ready.
        ASSERT_TRUE(StepUntil([&] {
            Scene()->Update(spCamera, m_fTime);
            return Scene()->IsFieldReady();
        }));
        Tick();
        ASSERT_NE(Scene()->GetField(), nullptr);
    }
};

// A gimmick without its own model borrows the zone's object. It may change that object's switch
// and state but must not move it, reload it or take it away when the unit goes.
TEST_F(RvGimmickZoneTest, ZoneObjectIsBorrowedAndLeftInTheField)
{
    EnterZone();
    // Found before any unit is shown, which proves that the object belongs to the field and not to
    // the gimmick.
    KvNPC* pkDoor = Scene()->GetField()->FindGimmick("@door");
    ASSERT_NE(pkDoor, nullptr);
    RvUnitDataPtr spData = NpcData(3);
    spData->m_npcInfo->m_ownModel = 0;
    spData->m_npcInfo->m_helperName = "@door";
    // Switch and state start at 1, unlike in the own-model test, so the borrowed object has to be
    // changed as soon as the unit takes it.
    spData->m_npcInfo->m_flagA = 1;
    spData->m_npcInfo->m_flagB = 1;
    // The same number that the door has in the zone object table read below.
    spData->m_npcInfo->m_fieldIndex = 1;
    // Far from the door's own place (5, 6, 7), so any move of the borrowed object would show.
    RvBaseUnit* pkUnit = Show(RV_UNIT_GIMMICK, 85, spData, "door", NiPoint3(300.0f, 300.0f, 300.0f));
    ASSERT_NE(pkUnit, nullptr);
    EXPECT_EQ(pkUnit->GetModel(), pkDoor);
    // The zone's object table numbers the field's objects from 1 and keeps the state set.
    RvFieldInfoTask* pkFieldInfo = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID);
    ASSERT_NE(pkFieldInfo, nullptr);
    KvZoneObjectTable* pkTable = pkFieldInfo->GetZoneObjectTable();
    ASSERT_NE(pkTable, nullptr);
    EXPECT_EQ(FindZoneObjectId(pkTable, "@door"), 1);
    // Zero means that the name was not found, which is possible because the ids begin at 1.
    EXPECT_EQ(FindZoneObjectId(pkTable, "@gate"), 0);
    EXPECT_EQ(pkTable->Find(1)->m_ucState, 1);
    EXPECT_FALSE(SetZoneObjectState(pkTable, 2, 1));
    // Refused although entry 1 exists; the fourth argument, 3, is the difference from a plain
    // state change.
    EXPECT_FALSE(SetZoneObjectState(pkTable, 1, 1, 3));
    // Switched on and opened as the block says, but not moved and not loaded again.
    EXPECT_EQ(pkDoor->GetFlags() & RvGimmickNpcUnit::PICK_EXCLUDED_FLAG, 0u);
    EXPECT_EQ(pkDoor->m_iGimmickState, KvNPC::GIMMICK_OPEN);
    EXPECT_EQ(pkDoor->GetPosition(), NiPoint3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(pkUnit->GetModelPath(), "");
    // One call has to reach both the door model and its entry in the zone table, so that the two
    // do not drift apart.
    m_pkUnits->SetGimmickState(85, 0, 0);
    EXPECT_EQ(pkDoor->m_iGimmickState, KvNPC::GIMMICK_CLOSED);
    EXPECT_EQ(pkTable->Find(1)->m_ucState, 0);
    // Detaching and then removing the unit leaves the object in the zone's field and the scene.
    const size_t stInScene = Scene()->GetModels().count(pkDoor);
    // After this the unit still exists but holds no model, so the removal that follows has nothing
    // to take out of the scene.
    ASSERT_TRUE(m_pkUnits->Depop(85, 1, 0.0f));
    EXPECT_EQ(pkUnit->GetModel(), nullptr);
    ASSERT_TRUE(m_pkUnits->RemoveUnit(85));
    Tick();
    EXPECT_EQ(m_pkUnits->FindUnit(85), nullptr);
    EXPECT_EQ(Scene()->GetField()->FindGimmick("@door"), pkDoor);
    // Compared with the count taken before the detach, so the check holds whether or not the door
    // was listed in the scene at all.
    EXPECT_EQ(Scene()->GetModels().count(pkDoor), stInScene);
    EXPECT_EQ(pkDoor->m_iGimmickState, KvNPC::GIMMICK_CLOSED);
    // Removed without a detach first, a borrowing gimmick still leaves the object in the scene.
    ASSERT_NE(Show(RV_UNIT_GIMMICK, 86, spData, "door", NiPoint3(300.0f, 300.0f, 300.0f)), nullptr);
    // No detach this time: the removal itself has to notice that the model is borrowed and leave
    // it where it is.
    ASSERT_TRUE(m_pkUnits->RemoveUnit(86));
    Tick();
    EXPECT_EQ(m_pkUnits->FindUnit(86), nullptr);
    EXPECT_EQ(Scene()->GetModels().count(pkDoor), stInScene);
}

// In the same zone, a gimmick with its own model is put on the ground, and a third value of the
// own-model setting gives a model kept out of the scene.
TEST_F(RvGimmickZoneTest, OwnGimmickModelStandsOnTheGround)
{
    EnterZone();
    RvUnitDataPtr spData = NpcData(3);
    spData->m_npcInfo->m_ownModel = 1;
    RvBaseUnit* pkUnit = Show(RV_UNIT_GIMMICK, 86, spData, "gate", NiPoint3(100.0f, 200.0f, 50.0f));
    ASSERT_NE(pkUnit, nullptr);
    EXPECT_NE(pkUnit->GetModel(), Scene()->GetField()->FindGimmick("@door"));
    // Placed at height 50 and lowered to the flat ground at 25, while x is kept.
    EXPECT_NEAR(pkUnit->GetModel()->GetPosition().z, 25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(pkUnit->GetModel()->GetPosition().x, 100.0f);
    // Another owned-model value gets a model of its own that is not added to the field.
    RvUnitDataPtr spOther = NpcData(3);
    // A value other than 0 and 1. The unit is still added and has a model, but with an empty path
    // and no place in the scene's model list.
    spOther->m_npcInfo->m_ownModel = 2;
    RvBaseUnit* pkOther = Show(RV_UNIT_GIMMICK, 87, spOther, "gate", NiPoint3(100.0f, 200.0f, 50.0f));
    ASSERT_NE(pkOther, nullptr);
    ASSERT_NE(pkOther->GetModel(), nullptr);
    EXPECT_EQ(Scene()->GetModels().count(pkOther->GetModel()), 0u);
    EXPECT_EQ(pkOther->GetModelPath(), "");
}

} // namespace
} // namespace talveri::test
