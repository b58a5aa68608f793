// The shortcut bar's item, devil and fusion-skill slots over the real item tables and the own player the unit
// manager made: what each slot shows of the bag and the devil stock, what using it sends, and the drops from
// the inventory (dragged), the partner list and the skill list (their drag events posted).

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewShortcut.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvSkillListAccess.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/tasks/RvInterfaceInventoryTask.h"
#include "client/tasks/RvInterfaceShortCutTask.h"
#include "platform/testing/clock.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace window_test {
namespace {

constexpr int32_t SCI_POTION = 900; // used through skill 3001
constexpr int32_t SCI_STONE = 955;  // a consumable of use type 3
constexpr int32_t SCI_ARROW = 960;  // equipment of the bar's category 14
constexpr int32_t SCI_SWORD = 1201; // plain equipment
constexpr int32_t SCI_MONEY = 799;  // counted in the balloon
constexpr int32_t SCI_POTION_SKILL = 3001;
constexpr int32_t SCI_MODEL = 470;
constexpr int32_t SCI_DEVIL_ICON = 61900;

// The skill information task as the bar reads it: the tab shown, one skill page and one command page.
class SkillListStandIn : public RvTask, public RvSkillListAccess
{
public:
    SkillListStandIn() { SetTypeId(RvSkillListAccess::TYPE_ID); }
    int32_t GetShownTab() const override { return m_iTab; }
    int32_t GetSkillIdAt(int32_t iPage, int32_t iRow) const override
    {
        return iPage == 2 && iRow >= 0 && iRow < 3 ? 4100 + iRow : -1;
    }
    int32_t GetCommandIdAt(int32_t iPage, int32_t iRow) const override { return iPage == 0 && iRow == 1 ? 3 : -1; }
    int32_t m_iTab = 0;
};

// Keeps the devil summon and recall requests (87) as "skill,low,high".
class SciSummonProbe : public RvTask
{
public:
    SciSummonProbe() { SetTypeId(4713); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* p = dynamic_cast<const RvTaskMessage87*>(pkMessage))
            m_kSeen.push_back(std::to_string(p->Get<0>()) + "," + std::to_string(p->Get<1>()) + "," +
                              std::to_string(p->Get<2>()));
        return true;
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> kSeen;
        kSeen.swap(m_kSeen);
        return kSeen;
    }
    std::vector<std::string> m_kSeen;
};

// A window with nothing in it, standing for windows whose classes other shares build.
class SciPlainWindow : public KvUI_WindowCtrl
{
public:
    SciPlainWindow() : KvUI_WindowCtrl({.titleBar = 1})
    {
        SetName("Plain");
        SetPlacement(kGPlaceKeepZOrder, 300, 40, 120, 80);
    }
};

class ShortcutItems : public ItemTaskTest
{
protected:
    using Task = RvInterfaceShortCutTask;

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({Task::TYPE_ID, RvSkillListAccess::TYPE_ID, RvGameSystem::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({SCI_POTION, 1, 0, 0, 2, 0, 20, 0, 0x8, SCI_POTION_SKILL, {}, "Potion", "Heals.", 7102});
        AddItem({SCI_STONE, 3, 0, 0, 2, 0, 20, 0, 0x8, 0, {}, "Stone", "", 7106});
        AddItem({SCI_ARROW, 0, 14, 3, 0, 0, 99, 0, 0x8, 0, {}, "Arrow", "", 7104});
        AddItem({SCI_SWORD, 0, 30, 3, 0, 0, 1, 40, 0x8, 0, {}, "Long Sword", "A sword.", 7101});
        AddItem({SCI_MONEY, 2, 0, 0, 0, 0, 999, 0, 0, 0, {}, "Coin", "", 7105});
        ClientTexts({{1, ":"}, {25110, "所持金"}});
        // CModelData2 record SCI_MODEL with the devil's icon.
        WriteModels({{{0, SCI_MODEL}, {RvShortcutDevilField::ICON, SCI_DEVIL_ICON}}});
        StartItems();
        m_pkTask = dynamic_cast<Task*>(OpenTask(Task::TYPE_ID, nullptr, Task::RUN_ORDER));
        ASSERT_NE(m_pkTask, nullptr);
        Settle();
        m_pkBar = WindowById<RvUI_Window_NewShortcut>(Task::WINDOW_ID);
        ASSERT_NE(m_pkBar, nullptr);
        Player().m_skills[SCI_POTION_SKILL].m_usable = 1;
    }
    // A devil of the stock under a key, with its object id, model and status.
    void Stock(int32_t iKey, int64_t llObject, uint8_t ucAvailable)
    {
        RvUnitDataPtr spDevil = new RvUnitData(0x1 | 0x10 | 0x20);
        spDevil->m_partnerInfo->m_objectId = llObject;
        spDevil->m_partnerInfo->m_available = ucAvailable;
        spDevil->m_partnerInfo->m_summonCost = 12;
        spDevil->m_devilInfo->m_modelId = SCI_MODEL;
        spDevil->m_status->m_level = 20;
        spDevil->m_status->m_hp = 150;
        Player().m_devils[iKey] = spDevil;
    }
    // A skill the player has, ready, with the presentation record of its icon.
    void Learn(uint32_t uiSkill, uint16_t usIcon)
    {
        m_kLook = std::make_unique<RvCSkillDataRecord>();
        memcpy(reinterpret_cast<unsigned char*>(m_kLook.get()) + RvCSkillField::ICON, &usIcon, sizeof usIcon);
        RvSkillEntry& kEntry = Player().m_skills[uiSkill];
        kEntry.m_skillId = static_cast<int32_t>(uiSkill);
        kEntry.m_clientSkillData = m_kLook.get();
        kEntry.m_usable = 1;
    }
    const RvUI_ShortcutSlotData& Shown(int32_t iSlot) const { return *m_pkBar->GetSlotData(iSlot + 8, 0); }
    const RvShortcutEntry& Stored(int32_t iSlot) { return *Player().GetShortcut(0, iSlot); }
    std::string Bar(int32_t iSlot) const { return "NewShortcut/Slot" + std::to_string(iSlot + 8) + "/Icon"; }
    // A drag from another window's icon dropped on a bar slot, as the interface-event task hands it on.
    void PostDrop(int32_t iWindowHandle, int32_t iSubId, int32_t iMainIndex, int32_t iSlot)
    {
        const int32_t iBar = RvUI_InterfaceManager::GetWindow(Task::WINDOW_ID);
        Tasks()->PostMessageToType(
            new RvTaskMessage956(1, 0, 3, GCD(iWindowHandle, 4, iSubId, iMainIndex), GCD(iBar, 4, 0, iSlot + 8), iBar),
            Task::TYPE_ID);
        Settle();
    }

    Task* m_pkTask = nullptr;
    RvUI_Window_NewShortcut* m_pkBar = nullptr;
    std::unique_ptr<RvCSkillDataRecord> m_kLook;
};

TEST_F(ShortcutItems, ItemSlotsShowTheStacksOfTheBagAndRefuseItemsOfAnotherKind)
{
    Put(Held(3, SCI_POTION, 0x100000001, 4));
    Put(Held(7, SCI_POTION, 0x100000002, 6));
    Put(Held(10, SCI_ARROW, 0x200000001, 5));
    Put(Held(12, SCI_ARROW, 0x200000002, 5));
    RvItemRecord kSword = Held(20, SCI_SWORD, 0x300000099, 1, 30, 40);
    kSword.m_equipped = 1;
    kSword.m_enchantIds[0] = 7;
    Put(kSword);
    Put(Held(30, SCI_MONEY, 0x400000001, 300));
    Put(Held(31, SCI_MONEY, 0x400000002, 200));

    // Potions: one badge for both stacks; the stack last in key order is the one used.
    ASSERT_TRUE(m_pkTask->SetSlot(0, 0, Task::KIND_ITEM_STACK, SCI_POTION, 0));
    EXPECT_EQ(Shown(0).iconId, 7102);
    EXPECT_EQ(Shown(0).number, 10);
    EXPECT_EQ(Shown(0).usable, 1);
    EXPECT_EQ(Shown(0).overlayType, 0);
    EXPECT_EQ(Stored(0).m_link, 7);
    EXPECT_EQ(Stored(0).m_counter, 10);
    // Arrows of category 14: two stacks of 5, the later key wins; an equipped stack always wins and shows "E".
    ASSERT_TRUE(m_pkTask->SetSlot(0, 1, Task::KIND_CATEGORY_ITEM, SCI_ARROW, 0));
    EXPECT_EQ(Shown(1).number, 5);
    EXPECT_EQ(Shown(1).captionE, 0);
    EXPECT_EQ(Stored(1).m_link, 12);
    Status().m_items[10].m_equipped = 1;
    ASSERT_TRUE(m_pkTask->SetSlot(0, 1, Task::KIND_CATEGORY_ITEM, SCI_ARROW, 0));
    EXPECT_EQ(Stored(1).m_link, 10);
    EXPECT_EQ(Shown(1).captionE, 1);
    // The equipped sword by its serial: no badge, "E", its durability and enchant kept for the per-frame check.
    ASSERT_TRUE(m_pkTask->SetSlot(0, 2, Task::KIND_OWNED_ITEM, 0x99, 3));
    EXPECT_EQ(Shown(2).iconId, 7101);
    EXPECT_EQ(Shown(2).number, -1);
    EXPECT_EQ(Shown(2).captionE, 1);
    EXPECT_EQ(Stored(2).m_link, 20);
    EXPECT_EQ(Stored(2).m_durability, 30);
    EXPECT_EQ(Stored(2).m_enchantId1, 7);
    // Money-like items show no badge; their count stands in the balloon.
    ASSERT_TRUE(m_pkTask->SetSlot(0, 3, Task::KIND_ITEM_STACK, SCI_MONEY, 0));
    EXPECT_EQ(Shown(3).number, -1);
    const std::string kText = Shown(3).text;
    EXPECT_EQ(kText.substr(kText.size() - std::string("\n  所持金:500").size()), "\n  所持金:500");

    struct Refused
    {
        const char* pcWhy;
        uint8_t ucKind;
        int32_t iId, iId2;
    } const akRefused[] = {
        {"equipment is no stack", Task::KIND_ITEM_STACK, SCI_SWORD, 0},
        {"not of category 14", Task::KIND_CATEGORY_ITEM, SCI_SWORD, 0},
        {"a serial the bag lacks", Task::KIND_OWNED_ITEM, 0x98, 3},
        {"a consumable by serial", Task::KIND_OWNED_ITEM, 0x1, 1},
        {"an item the tables lack", Task::KIND_ITEM_STACK, 4444, 0},
    };
    for (const Refused& k : akRefused) {
        SCOPED_TRACE(k.pcWhy);
        EXPECT_FALSE(m_pkTask->SetSlot(0, 5, k.ucKind, k.iId, k.iId2));
        EXPECT_EQ(Stored(5).m_kind, Task::KIND_EMPTY);
    }

    // A stack whose entries are all gone stays on the bar with 0 and cannot be used.
    Status().m_items.erase(3);
    Status().m_items.erase(7);
    ASSERT_TRUE(m_pkTask->SetSlot(0, 0, Task::KIND_ITEM_STACK, SCI_POTION, 0));
    EXPECT_EQ(Shown(0).number, 0);
    EXPECT_EQ(Shown(0).usable, 0);
    EXPECT_EQ(Shown(0).overlayType, 1);
    EXPECT_EQ(Stored(0).m_kind, Task::KIND_ITEM_STACK);
    EXPECT_EQ(Stored(0).m_link, -1);
}

TEST_F(ShortcutItems, AStackUsedThroughItsSkillShowsTheSkillsCoolDownAndPreparation)
{
    RvGameSystem* pkClock = AddTask(new RvGameSystem, 1);
    Frame(0.05);
    // Both timers started 3 s ago.
    const float fStart = pkClock->GetServerTime();
    const uint32_t uiStart = pkClock->ServerTimeToTick(fStart);
    ASSERT_NEAR(pkClock->ToServerTime(uiStart), fStart, 0.01f);
    plat::testing::AdvanceFakeClock(3000);
    Frame(0.05);
    const float fNow = pkClock->GetServerTime();
    ASSERT_NEAR(fNow - fStart, 3.0f, 0.1f);
    Put(Held(3, SCI_POTION, 0x100000001, 4));
    RvSkillEntry& kSkill = Player().m_skills[SCI_POTION_SKILL];
    kSkill.m_usable = 0;
    kSkill.m_lastUseTick = uiStart;
    kSkill.m_cooldownEnd = fNow + 7.0f;
    ASSERT_TRUE(m_pkTask->SetSlot(0, 0, Task::KIND_ITEM_STACK, SCI_POTION, 0));
    EXPECT_EQ(Shown(0).overlayType, 1);
    EXPECT_NEAR(Shown(0).secondDuration, fNow + 7.0f - fStart, 0.01f);
    EXPECT_NEAR(Shown(0).secondElapsed, fNow - fStart, 0.01f);
    EXPECT_FLOAT_EQ(Shown(0).overlayDuration, -1.0f);
    // No cool-down left, the player preparing the potion's skill: the preparation shows, state 2.
    kSkill.m_cooldownEnd = fNow - 1.0f;
    Status().m_actionState = 1;
    Status().m_skillId = SCI_POTION_SKILL;
    Status().m_skillStartTime = static_cast<int32_t>(uiStart);
    Status().m_skillCastTime = fNow + 2.0f;
    ASSERT_TRUE(m_pkTask->SetSlot(0, 0, Task::KIND_ITEM_STACK, SCI_POTION, 0));
    EXPECT_EQ(Shown(0).overlayType, 2);
    EXPECT_NEAR(Shown(0).overlayDuration, fNow + 2.0f - fStart, 0.01f);
    EXPECT_NEAR(Shown(0).overlayElapsed, fNow - fStart, 0.01f);
    // Ready again and executed: in action.
    kSkill.m_usable = 1;
    Status().m_actionState = 2;
    ASSERT_TRUE(m_pkTask->SetSlot(0, 0, Task::KIND_ITEM_STACK, SCI_POTION, 0));
    EXPECT_EQ(Shown(0).overlayType, 3);
}

TEST_F(ShortcutItems, UsingAStackGoesThroughTheEntryTheViewChose)
{
    Put(Held(3, SCI_POTION, 0x100000001, 4));
    Put(Held(7, SCI_POTION, 0x100000002, 6));
    Put(Held(9, SCI_STONE, 0x500000003, 6));
    Put(Held(12, SCI_ARROW, 0x200000002, 5));
    Put(Held(20, SCI_SWORD, 0x300000099, 1, 30, 40));
    struct Case
    {
        const char* pcWhat;
        uint8_t ucKind;
        int32_t iId;
        std::vector<std::vector<int32_t>> kUses;   // message 91
        std::vector<std::vector<int32_t>> kEquips; // message 92
    } const akCases[] = {
        {"potion: its skill on the stack of key 7", Task::KIND_ITEM_STACK, SCI_POTION, {{3001, 2, 1, 1, -1, -1}}, {}},
        {"a consumable not used through a skill", Task::KIND_ITEM_STACK, SCI_STONE, {}, {}},
        {"arrows: the chosen stack put on", Task::KIND_CATEGORY_ITEM, SCI_ARROW, {}, {{5716, 2, 2}}},
        {"the sword by its serial", Task::KIND_OWNED_ITEM, 0x99, {}, {{5716, 0x99, 3}}},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        ASSERT_TRUE(m_pkTask->SetSlot(0, 4, k.ucKind, k.iId, k.ucKind == Task::KIND_OWNED_ITEM ? 3 : 0));
        Player().GetShortcut(0, 4)->m_usable = 1; // the player-information update's live value
        m_pkProbe->Clear();
        ASSERT_TRUE(Click(Bar(4)));
        Settle();
        EXPECT_EQ(m_pkProbe->m_kUses, k.kUses);
        EXPECT_EQ(m_pkProbe->m_kEquips, k.kEquips);
    }
}

TEST_F(ShortcutItems, InventoryIconsDroppedOnTheBarBecomeStacksCategoryItemsOrOwnedItems)
{
    Put(Held(3, SCI_POTION, 0x100000001, 4));
    Put(Held(10, SCI_ARROW, 0x200000001, 5));
    Put(Held(20, SCI_SWORD, 0x300000099, 1, 30, 40));
    Request(new RvProcRequestMessage(RV_INTERFACE_INVENTORY, 0, 0, 0, 0));
    Run();
    ASSERT_NE(WindowById<RvUI_Window_IconTable>(RvInterfaceInventoryTask::WINDOW_ID), nullptr);
    struct Case
    {
        int iCell;
        int32_t iSlot;
        uint8_t ucKind;
        int64_t llId;
        int32_t iIcon;
    } const akCases[] = {
        {3, 0, Task::KIND_ITEM_STACK, SCI_POTION, 7102},
        {10, 1, Task::KIND_CATEGORY_ITEM, SCI_ARROW, 7104},
        {20, 2, Task::KIND_OWNED_ITEM, 0x300000099, 7101},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iCell);
        ASSERT_TRUE(DragTo("IconTable/Cells/Slot" + std::to_string(k.iCell), Bar(k.iSlot)));
        Settle();
        EXPECT_EQ(Stored(k.iSlot).m_kind, k.ucKind);
        EXPECT_EQ(Stored(k.iSlot).m_contentId, k.llId);
        EXPECT_EQ(Shown(k.iSlot).iconId, k.iIcon);
    }
    EXPECT_FALSE(m_pkTask->GetPageState(0).synced);
    // An empty cell and a drop on a partner slot place nothing.
    EXPECT_FALSE(m_pkTask->DropOnSlot(8 + 6, RvUI_InterfaceManager::GetWindow(RV_WINDOW_ICON_TABLE_1), 44, 0));
    EXPECT_FALSE(m_pkTask->DropOnSlot(3, RvUI_InterfaceManager::GetWindow(RV_WINDOW_ICON_TABLE_1), 3, 0));
    EXPECT_EQ(Stored(6).m_kind, Task::KIND_EMPTY);
}

TEST_F(ShortcutItems, PartnerListAndSkillListDropsAndTheDevilSlot)
{
    for (int32_t iWindow : {RV_WINDOW_PARTNER_LIST_0, RV_WINDOW_SKILL_LIST})
        RegisterWindow<SciPlainWindow>(RvUI_InterfaceManager::GetWindowClassName(iWindow, nullptr));
    const int32_t iPartnerList = Open(RV_WINDOW_PARTNER_LIST_0);
    const int32_t iSkillList = Open(RV_WINDOW_SKILL_LIST);
    ASSERT_NE(iPartnerList, 0);
    ASSERT_NE(iSkillList, 0);
    Settle();
    const int64_t llDevil = (int64_t(7) << 32) | 0x1234;
    Stock(4, llDevil, 1);

    // The partner list's icon carries the stock key: the devil's slot shows its model's icon, and using it
    // summons the devil (5704).
    SciSummonProbe* pkSummons = AddTask(new SciSummonProbe, 21);
    Player().m_skills[5704].m_usable = 1;
    PostDrop(iPartnerList, 0, 4, 0);
    EXPECT_EQ(Stored(0).m_kind, Task::KIND_DEVIL);
    EXPECT_EQ(Stored(0).m_contentId, llDevil);
    EXPECT_EQ(Stored(0).m_link, 4);
    EXPECT_EQ(Shown(0).iconId, SCI_DEVIL_ICON);
    EXPECT_EQ(Shown(0).captionS, 0);
    EXPECT_EQ(Shown(0).overlayType, 0);
    EXPECT_EQ(m_pkTask->GetSlotState(0, 0).value, 12);
    EXPECT_EQ(m_pkTask->GetSlotState(0, 0).devilByte, 20);
    EXPECT_EQ(m_pkTask->GetSlotState(0, 0).devilValues[1], 150);
    Player().GetShortcut(0, 0)->m_usable = 1;
    ASSERT_TRUE(Click(Bar(0)));
    Settle();
    EXPECT_EQ(pkSummons->Take(), std::vector<std::string>{"5704,4660,7"});
    // Once it is the summoned partner the slot shows "S" at the next frame and recalls it (5705).
    Player().m_partnerObjectId = llDevil;
    Settle();
    EXPECT_EQ(Shown(0).captionS, 1);
    Player().GetShortcut(0, 0)->m_usable = 1;
    ASSERT_TRUE(Click(Bar(0)));
    Settle();
    EXPECT_EQ(pkSummons->Take(), std::vector<std::string>{"5705,4660,7"});
    // A devil without its model's record cannot be shown: the slot empties.
    Player().m_devils[4]->m_devilInfo->m_modelId = 9999;
    EXPECT_FALSE(m_pkTask->SetSlot(0, 0, Task::KIND_DEVIL, 0x1234, 7));
    EXPECT_EQ(Stored(0).m_kind, Task::KIND_EMPTY);
    // A stock key without a devil places nothing.
    PostDrop(iPartnerList, 0, 9, 1);
    EXPECT_EQ(Stored(1).m_kind, Task::KIND_EMPTY);

    // Without the skill information task a skill-list drop does nothing; with it, the tab shown decides.
    PostDrop(iSkillList, 2, 1, 2);
    EXPECT_EQ(Stored(2).m_kind, Task::KIND_EMPTY);
    SkillListStandIn* pkList = AddTask(new SkillListStandIn, 20);
    Learn(4101, 60120);
    PostDrop(iSkillList, 2, 1, 2);
    EXPECT_EQ(Stored(2).m_kind, Task::KIND_SKILL);
    EXPECT_EQ(Stored(2).m_contentId, 4101);
    pkList->m_iTab = RvSkillListAccess::TAB_COMMANDS;
    PostDrop(iSkillList, 0, 1, 3);
    EXPECT_EQ(Stored(3).m_kind, Task::KIND_COMMAND);
    EXPECT_EQ(Stored(3).m_contentId, 3);
    // A place with nothing, and a third tab, place nothing.
    PostDrop(iSkillList, 0, 5, 4);
    pkList->m_iTab = 2;
    PostDrop(iSkillList, 2, 1, 5);
    EXPECT_EQ(Stored(4).m_kind, Task::KIND_EMPTY);
    EXPECT_EQ(Stored(5).m_kind, Task::KIND_EMPTY);
}

TEST_F(ShortcutItems, AFusionSkillSlotShowsItsFirstDevilAndFollowsItsExecution)
{
    const int64_t llDevil = (int64_t(7) << 32) | 0x1234;
    Stock(4, llDevil, 1);
    Learn(5700, 60500);
    RvFusionSkillEntry kFusion;
    kFusion.m_skillId = 6000;
    kFusion.m_members = {llDevil, 0x20};
    kFusion.m_usable = 1;
    Player().m_fusionSkills.push_back(kFusion);
    ASSERT_TRUE(m_pkTask->SetSlot(0, 6, Task::KIND_FUSION_SKILL, 0, 0));
    Player().GetShortcut(0, 6)->m_usable = 1;
    EXPECT_EQ(Shown(6).iconId, SCI_DEVIL_ICON);
    EXPECT_EQ(Shown(6).highlight, 1); // the fusion mark
    EXPECT_EQ(Shown(6).usable, 1);
    EXPECT_EQ(Shown(6).overlayType, 0);
    // The player starts executing it: the next frame shows it in action, and ready again when he stops.
    Status().m_actionState = 2;
    Status().m_skillId = 6000;
    Settle();
    EXPECT_EQ(Shown(6).overlayType, 3);
    Status().m_actionState = 0;
    Settle();
    EXPECT_EQ(Shown(6).overlayType, 0);
    // The list entry gone: the slot cannot be shown and empties.
    Player().m_fusionSkills.clear();
    EXPECT_FALSE(m_pkTask->SetSlot(0, 6, Task::KIND_FUSION_SKILL, 0, 0));
    EXPECT_EQ(Stored(6).m_kind, Task::KIND_EMPTY);
    EXPECT_EQ(Shown(6).iconId, -1);
}

} // namespace
} // namespace window_test
