// The shortcut bar's task (64) with its window (345) on the window test host, as the player and the server use
// them: pages asked for, loaded, changed and saved (the packets the senders put on the wire), a window's icon
// dragged onto the bar, moved, used by click and by key, cleared with the right button, pages turned by
// buttons, keys and the wheel, and the bar's options.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_NewShortcut.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvPlayerInfoAccess.h"
#include "client/game/RvUseSkillMessage.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvPlayerData.h"
#include "client/game/records/RvSkillRecords.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvUnitData.h"
#include "client/tasks/RvInterfaceShortCutTask.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "client/tasks/RvNakamaTask.h"

#include <cstring>
#include <ctime>
#include <memory>
#include <sstream>

namespace window_test {
namespace {

using Task = RvInterfaceShortCutTask;
using Bar = RvUI_Window_NewShortcut;

constexpr int32_t INVENTORY_WINDOW = RV_WINDOW_ICON_TABLE_1;
constexpr int32_t CATCHER_TYPE = 4711;

class PlayerInfoDouble : public RvTask, public RvPlayerInfoAccess
{
public:
    PlayerInfoDouble() : m_spData(new RvPlayerData), m_spStatus(new RvUnitStatus)
    {
        SetTypeId(RV_TASK_TYPE_PLAYER_INFO);
        SetName("PlayerInfo");
    }
    int32_t GetPlayerUnitId() const override { return 5; }
    NiPoint3 GetPlayerPosition() const override { return NiPoint3(0.0f, 0.0f, 0.0f); }
    NiPoint3 GetPlayerFacing() const override { return NiPoint3(0.0f, 1.0f, 0.0f); }
    RvPlayerData* GetPlayerData() const override { return m_spData.Get(); }
    RvUnitStatus* GetPlayerStatus() const override { return m_spStatus.Get(); }
    RvUnitStatus* GetPartnerStatusBlock() const override
    {
        return m_iPartnerUnitId > 0 ? m_spPartnerStatus.Get() : nullptr;
    }
    RvPlayerData* GetPartnerPlayerData() const override
    {
        return m_iPartnerUnitId > 0 ? m_spPartnerData.Get() : nullptr;
    }
    int32_t GetPartnerUnitId() const override { return m_iPartnerUnitId; }
    int64_t GetPartnerObjectId() const override { return m_llPartnerObjectId; }
    int32_t GetPlayerTargetFallback() const override { return m_iTargetFallback; }
    int32_t GetPartnerTargetFallback() const override { return m_iTargetFallback; }

    RvPlayerDataPtr m_spData;
    RvUnitStatusPtr m_spStatus;
    RvPlayerDataPtr m_spPartnerData{new RvPlayerData};
    RvUnitStatusPtr m_spPartnerStatus{new RvUnitStatus};
    int32_t m_iPartnerUnitId = -1;
    int64_t m_llPartnerObjectId = -1;
    int32_t m_iTargetFallback = -1;
};

class EventPlayDouble : public RvTask, public RvEventPlayAccess
{
public:
    EventPlayDouble() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = false;
};

// What the bar asks of the skill execution task: the use messages as "code:skill,partner,target[list]".
class UseCatcher : public RvTask
{
public:
    UseCatcher() { SetTypeId(CATCHER_TYPE); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        std::ostringstream kOut;
        if (const auto* p = dynamic_cast<const RvUseSkillMessage*>(pkMessage)) {
            kOut << "82:" << p->GetSkillId() << "," << int(p->GetFlag1()) << "," << p->GetTargetId() << "[";
            for (size_t i = 0; i < p->GetFirstList().size(); ++i)
                kOut << (i ? "," : "") << p->GetFirstList()[i];
            kOut << "]";
            for (size_t i = 0; i < p->GetSecondList().size(); ++i)
                kOut << (i ? "," : "+") << p->GetSecondList()[i];
        } else if (const auto* p = dynamic_cast<const RvTaskMessage92*>(pkMessage)) {
            kOut << "92:" << p->GetSkillId() << "," << p->GetLow() << "," << p->GetHigh();
        } else if (const auto* p = dynamic_cast<const RvTaskMessage196*>(pkMessage)) {
            kOut << "196:" << p->Get<0>() << "," << int(p->Get<1>()) << "," << p->Get<2>();
        } else if (const auto* p = dynamic_cast<const RvTaskMessage87*>(pkMessage)) {
            kOut << "87:" << p->Get<0>() << "," << p->Get<1>() << "," << p->Get<2>();
        } else {
            return true;
        }
        m_kSeen.push_back(kOut.str());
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

// A window of the game with a title icon a player can drag (the bar turns it into a window shortcut).
class TitledWindow : public KvUI_WindowCtrl
{
public:
    TitledWindow() : KvUI_WindowCtrl({.titleBar = 1})
    {
        SetName("Titled");
        SetPlacement(kGPlaceKeepZOrder, 40, 40, 200, 120);
    }
    void BuildContents(int iArgument) override
    {
        if (KvUI_IconCtrl* pkIcon = AddTitleIcon(4, 2, KvUI_GFCManager::GetControlHandle(this), true))
            pkIcon->SetName("TitleIcon");
        KvUI_WindowCtrl::BuildContents(iArgument);
    }
};

class ShortcutBar : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        return {RV_TASK_TYPE_PLAYER_INFO, RvEventPlayAccess::TYPE_ID, Task::TYPE_ID};
    }
    void SetUp() override
    {
        WindowTest::SetUp();
        RvInterfaceTaskList::RegisterAll();
        RegisterListedWindow("RvUI_Window_NewShortcut");
        GetInsideOptions().Remove("ShortcutMax");
        GetInsideOptions().Remove("ShortcutWindowType");
        RvKeyConfig::GetInstance()->ResetToDefaults();
        RvKeyConfig::GetInstance()->SetInputState(&m_kKeys);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        RvInterfaceTaskList::UnregisterAll();
        RvKeyConfig::GetInstance()->SetInputState(nullptr);
        RvKeyConfig::GetInstance()->ResetToDefaults();
        GetInsideOptions().Remove("ShortcutMax");
        GetInsideOptions().Remove("ShortcutWindowType");
    }
    // The UI, the player's information, the event player, the bar's task (made by the task factory from the
    // tasks library's list, as the game process manager makes it) and its window.
    void StartBar()
    {
        for (int32_t iIcon : {61011, 61036, 60002})
            Image(iIcon, 32, 32, 0xFF406070u);
        Start();
        if (!m_pkPlayer) {
            m_pkPlayer = AddTask(new PlayerInfoDouble, 8);
            m_pkEvents = AddTask(new EventPlayDouble, 9);
            m_pkCatcher = AddTask(new UseCatcher, 10);
        }
        m_pkTask = dynamic_cast<Task*>(OpenTask(Task::TYPE_ID, nullptr, Task::RUN_ORDER));
        Settle();
        m_pkBar = KvUI_Cast<Bar>(KvUI_GFCManager::GetCtrl(RvUI_InterfaceManager::GetWindow(Bar::WINDOW_ID)));
    }
    // Message 33 (the initial data is answered) and the frames the requests need.
    void InitialDataReady()
    {
        Tasks()->PostMessage(new RvTaskMessage(33));
        Settle();
    }
    RvPlayerData& Data() { return *m_pkPlayer->m_spData; }
    // A skill the player has, with its presentation record showing the icon.
    RvSkillEntry& Learn(uint32_t uiSkill, uint16_t usIcon, uint8_t ucReady, RvPlayerData* pkData = nullptr)
    {
        std::unique_ptr<RvCSkillDataRecord>& spLook = m_kLooks[uiSkill];
        spLook = std::make_unique<RvCSkillDataRecord>();
        memcpy(reinterpret_cast<unsigned char*>(spLook.get()) + 876, &usIcon, sizeof usIcon);
        RvSkillEntry& kEntry = (pkData ? *pkData : Data()).m_skills[uiSkill];
        kEntry.m_skillId = static_cast<int32_t>(uiSkill);
        kEntry.m_clientSkillData = spLook.get();
        kEntry.m_usable = ucReady;
        return kEntry;
    }
    std::map<uint32_t, std::unique_ptr<RvCSkillDataRecord>> m_kLooks;
    void Store(int32_t iPage, int32_t iSlot, uint8_t ucKind, int64_t llId)
    {
        RvShortcutEntry* pkEntry = Data().GetShortcut(iPage, iSlot);
        pkEntry->m_kind = ucKind;
        pkEntry->m_contentId = llId;
    }
    // A page from the server as its handler delivers it (the player-information update has copied the slots).
    void Deliver(int8_t cPage, uint8_t ucResult = 0)
    {
        RvTaskMessage275* pkPage = new RvTaskMessage275;
        pkPage->m_page = cPage;
        pkPage->m_result = ucResult;
        Tasks()->PostMessage(pkPage);
        Settle();
    }
    void Post(uint32_t uiCode, int32_t iParam1 = 0, int32_t iParam2 = 0)
    {
        Tasks()->PostMessage(new RvTaskMessage(uiCode, iParam1, iParam2));
        Settle();
    }
    // The requests sent since the last call, as "packet:bytes".
    std::vector<std::string> Sent()
    {
        std::vector<std::string> kOut;
        for (const RequestRecord& kRequest : TakeRequests())
            if (kRequest.uiCode == Task::PAGE_REQUEST || kRequest.uiCode == Task::PAGE_SAVE)
                kOut.push_back(std::to_string(kRequest.usPacketId) + ":" + kRequest.Hex());
        return kOut;
    }
    // The key of a key-configuration action pressed for one frame.
    void PressAction(int iAction)
    {
        int iKey = 0;
        uint8_t ucModifiers = 0;
        ASSERT_TRUE(RvKeyConfig::GetInstance()->GetBinding(iAction, iKey, ucModifiers));
        ASSERT_NE(iKey, 0);
        m_kKeys.SetKeyState(iKey, true, false);
        Frame();
        m_kKeys.Clear();
        Settle();
    }
    int32_t ShownIcon(int32_t iBarSlot) const
    {
        const RvUI_ShortcutSlotData* pkData = m_pkBar->GetSlotData(iBarSlot, m_pkBar->GetPage());
        return pkData ? pkData->iconId : -2;
    }
    std::string Icon(int32_t iBarSlot) const { return "NewShortcut/Slot" + std::to_string(iBarSlot) + "/Icon"; }

    RvKeyInputState m_kKeys;
    PlayerInfoDouble* m_pkPlayer = nullptr;
    EventPlayDouble* m_pkEvents = nullptr;
    UseCatcher* m_pkCatcher = nullptr;
    Task* m_pkTask = nullptr;
    Bar* m_pkBar = nullptr;
};

// A plain packet as the server receives it: u16 total size and u16 packet id (little-endian), then the fields.
std::string Packet(uint16_t usId, const std::string& kFieldsHex)
{
    const size_t uiSize = 4 + kFieldsHex.size() / 2;
    char acHeader[16];
    snprintf(acHeader, sizeof acHeader, "%02x%02x%02x%02x", static_cast<unsigned>(uiSize & 0xFF),
             static_cast<unsigned>(uiSize >> 8), usId & 0xFFu, usId >> 8);
    return std::to_string(usId) + ":" + acHeader + kFieldsHex;
}

// The page request: the page as a Char.
std::string PageRequest(int iPage)
{
    char acPage[4];
    snprintf(acPage, sizeof acPage, "%02x", iPage);
    return Packet(162, acPage);
}

// The page save packet's fields: the page, then kind and 64-bit id of each of the 16 slots, little-endian.
std::string SaveBytes(int iPage, const std::map<int, std::pair<int, int64_t>>& kSlots)
{
    std::string kHex;
    char acPart[24];
    snprintf(acPart, sizeof acPart, "%02x", iPage);
    kHex += acPart;
    for (int s = 0; s < 16; ++s) {
        const auto kAt = kSlots.find(s);
        const int iKind = kAt == kSlots.end() ? 0 : kAt->second.first;
        const uint64_t ullId = kAt == kSlots.end() ? 0 : static_cast<uint64_t>(kAt->second.second);
        snprintf(acPart, sizeof acPart, "%02x", iKind);
        kHex += acPart;
        for (int b = 0; b < 8; ++b) {
            snprintf(acPart, sizeof acPart, "%02x", static_cast<unsigned>((ullId >> (8 * b)) & 0xFF));
            kHex += acPart;
        }
    }
    return kHex;
}

TEST_F(ShortcutBar, PagesAreAskedForLoadedAndSavedBackOnlyWhenChanged)
{
    StartBar();
    ASSERT_NE(m_pkTask, nullptr);
    ASSERT_NE(m_pkBar, nullptr);
    EXPECT_TRUE(m_pkBar->IsVisible());
    EXPECT_TRUE(Sent().empty());

    // The initial data: the page shown and its two neighbours (wrapping over the ten pages).
    InitialDataReady();
    EXPECT_EQ(m_pkTask->GetPageCount(), 10);
    EXPECT_EQ(Sent(), (std::vector<std::string>{PageRequest(0), PageRequest(1), PageRequest(9)}));
    // Asked again within 5 seconds: nothing goes out.
    m_pkTask->RequestPage(1);
    Settle();
    EXPECT_TRUE(Sent().empty());

    // Page 0 arrives: a window shortcut in slot 2 and a command (move, index 1) in slot 5.
    Store(0, 2, Task::KIND_WINDOW, 'o');
    Store(0, 5, Task::KIND_COMMAND, 1);
    Deliver(0);
    EXPECT_TRUE(m_pkTask->GetPageState(0).loaded);
    EXPECT_TRUE(m_pkTask->GetPageState(0).synced);
    EXPECT_EQ(m_pkTask->GetLoadedPageCount(), 1);
    EXPECT_EQ(ShownIcon(10), 61011);
    EXPECT_EQ(ShownIcon(13), 60002);
    EXPECT_EQ(m_pkBar->GetSlotData(10, 0)->usable, 1);

    // Nothing changed: the save points send nothing.
    Post(Task::SERVER_NOTICE, 0);
    EXPECT_TRUE(Sent().empty());
    // A right-button press on a slot clears it; the page goes out at the next save point, not at once, and
    // not for a notice with a negative parameter.
    ASSERT_TRUE(Press(Icon(13), 1));
    Settle();
    EXPECT_EQ(Data().GetShortcut(0, 5)->m_kind, 0);
    EXPECT_EQ(ShownIcon(13), -1);
    EXPECT_FALSE(m_pkTask->GetPageState(0).synced);
    EXPECT_TRUE(Sent().empty());
    Post(Task::SERVER_NOTICE, -1);
    EXPECT_TRUE(Sent().empty());
    Post(Task::SERVER_NOTICE, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Packet(164, SaveBytes(0, {{2, {8, 'o'}}}))}));
    // Unconfirmed, it goes out again at the next save point; confirmed, it does not.
    Post(Task::PAGE_SAVED, 0, 1);
    Post(Task::SERVER_NOTICE, 3);
    EXPECT_EQ(Sent().size(), 1u);
    Post(Task::PAGE_SAVED, 0, 0);
    EXPECT_TRUE(m_pkTask->GetPageState(0).synced);
    Post(Task::SERVER_NOTICE, 0);
    EXPECT_TRUE(Sent().empty());

    // A page that never arrived is never saved, even when a slot was set on it; its data replaces the slot.
    EXPECT_TRUE(m_pkTask->SetSlot(4, 0, Task::KIND_WINDOW, 's', 0));
    Post(Task::SERVER_NOTICE, 0);
    EXPECT_TRUE(Sent().empty());
    Store(4, 0, Task::KIND_WINDOW, 'o');
    Deliver(4);
    EXPECT_EQ(m_pkTask->GetSlotState(4, 0).id, 'o');

    // The periodic save: 300 seconds after the start, the changed page goes out.
    EXPECT_TRUE(m_pkTask->SetSlot(0, 7, Task::KIND_WINDOW, 's', 0));
    Frame(310.0);
    Settle();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Packet(164, SaveBytes(0, {{2, {8, 'o'}}, {7, {8, 's'}}}))}));
}

TEST_F(ShortcutBar, AFailedLoadAsksAgainAtMostEveryFiveSeconds)
{
    StartBar();
    InitialDataReady();
    Sent();
    // Within 5 seconds of the request the failure asks nothing; later it asks again.
    Deliver(1, 1);
    EXPECT_TRUE(Sent().empty());
    Frame(6.0);
    Deliver(1, 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{PageRequest(1)}));
    EXPECT_FALSE(m_pkTask->GetPageState(1).loaded);
}

TEST_F(ShortcutBar, ADraggedWindowIconIsPlacedMovedAndUsedByClickAndKey)
{
    const char* pcInventory = RvUI_InterfaceManager::GetWindowClassName(INVENTORY_WINDOW, nullptr);
    ASSERT_NE(pcInventory, nullptr);
    RegisterWindow<TitledWindow>(pcInventory);
    StartBar();
    InitialDataReady();
    Deliver(0);
    Sent();
    ASSERT_NE(Open(INVENTORY_WINDOW), 0);
    Settle();

    // The inventory's title icon dropped on bar slot 12 (player slot 4) becomes its window shortcut.
    ASSERT_TRUE(DragTo("Titled/TitleIcon", Icon(12)));
    Settle();
    EXPECT_EQ(Data().GetShortcut(0, 4)->m_kind, Task::KIND_WINDOW);
    EXPECT_EQ(Data().GetShortcut(0, 4)->m_contentId, 'o');
    EXPECT_EQ(ShownIcon(12), 61011);
    EXPECT_FALSE(m_pkTask->GetPageState(0).synced);

    // Moved onto the empty slot 15: slot 12 empties.
    ASSERT_TRUE(DragTo(Icon(12), Icon(15)));
    Settle();
    EXPECT_EQ(Data().GetShortcut(0, 4)->m_kind, 0);
    EXPECT_EQ(Data().GetShortcut(0, 7)->m_contentId, 'o');
    EXPECT_EQ(ShownIcon(12), -1);
    EXPECT_EQ(ShownIcon(15), 61011);
    // Onto a filled slot: the two swap.
    EXPECT_TRUE(m_pkTask->SetSlot(0, 0, Task::KIND_WINDOW, 's', 0));
    ASSERT_TRUE(DragTo(Icon(15), Icon(8)));
    Settle();
    EXPECT_EQ(Data().GetShortcut(0, 0)->m_contentId, 'o');
    EXPECT_EQ(Data().GetShortcut(0, 7)->m_contentId, 's');
    // A player slot dropped on a partner slot changes nothing.
    ASSERT_TRUE(DragTo(Icon(8), Icon(3)));
    Settle();
    EXPECT_EQ(Data().GetShortcut(0, 0)->m_contentId, 'o');

    // Used by click and by its key (ShortCutPlayer00, slot 8): the inventory's task, running, is told to
    // toggle its window (851); without it the game process manager is asked to open interface 6.
    TakeMessages();
    ASSERT_TRUE(Click(Icon(8)));
    Settle();
    EXPECT_EQ(MessagesTo(RV_TASK_TYPE_INTERFACE_INVENTORY).size(), 1u);
    EXPECT_EQ(MessagesTo(RV_TASK_TYPE_INTERFACE_INVENTORY).back().uiCode, uint32_t{RV_TMES_INVENTORY_AGAIN});
    PressAction(89);
    EXPECT_EQ(MessagesTo(RV_TASK_TYPE_INTERFACE_INVENTORY).size(), 2u);
    // The key of slot 15 (ShortCutPlayer07) uses the options shortcut: 868 to the options task.
    PressAction(96);
    ASSERT_FALSE(MessagesTo(RV_TASK_TYPE_INTERFACE_OPTION).empty());
    EXPECT_EQ(MessagesTo(RV_TASK_TYPE_INTERFACE_OPTION).back().uiCode, uint32_t{RV_TMES_OPTION_AGAIN});
    // While an event scene plays, keys do nothing.
    m_pkEvents->m_bPlaying = true;
    TakeMessages();
    PressAction(89);
    EXPECT_TRUE(MessagesTo(RV_TASK_TYPE_INTERFACE_INVENTORY).empty());
}

TEST_F(ShortcutBar, SkillItemAndDevilSlotsSendTheirUseRequests)
{
    StartBar();
    InitialDataReady();
    struct Case
    {
        const char* pcWhat;
        uint8_t ucKind;
        int64_t llId;
        uint8_t ucUsable;
        std::vector<std::string> kSent;
    };
    RvFusionSkillEntry kFusion;
    kFusion.m_members = {(int64_t(1) << 32) | 0x10, 0x20};
    Data().m_fusionSkills.push_back(kFusion);
    // A special fusion: its devils up to the first empty one, then the great devil that joins it.
    kFusion.m_fusionRecord.m_specialFlag = 1;
    kFusion.m_fusionRecord.m_devilIds[0] = 31;
    kFusion.m_fusionRecord.m_devilIds[1] = 32;
    kFusion.m_fusionRecord.m_devilIds[2] = 0;
    kFusion.m_fusionRecord.m_devilIds[3] = 34;
    kFusion.m_fusionRecord.m_greatDevilId = 90;
    Data().m_fusionSkills.push_back(kFusion);
    RvSkillEntry& kSkill = Learn(1234, 60100, 1);
    // A single-target skill (its mode byte at 29).
    RvSkillDataRecord kSingleTarget{};
    reinterpret_cast<unsigned char*>(&kSingleTarget)[29] = 1;
    const std::vector<Case> kCases = {
        {"skill", Task::KIND_SKILL, 1234, 1, {"82:1234,0,-1[]"}},
        // Only a slot whose live usable byte is set can be fired.
        {"skill not ready", Task::KIND_SKILL, 1234, 0, {}},
        // The fusion skill lists each participant as two ints, low word first.
        {"fusion", Task::KIND_FUSION_SKILL, 0, 1, {"82:5700,0,-1[16,1,32,0]"}},
        {"special fusion", Task::KIND_FUSION_SKILL, 1, 1, {"82:5700,0,-1[16,1,32,0]+31,32,90"}},
        {"fusion gone", Task::KIND_FUSION_SKILL, 3, 1, {}},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Store(0, 3, kCase.ucKind, kCase.llId);
        Deliver(0);
        Data().GetShortcut(0, 3)->m_usable = kCase.ucUsable;
        m_pkCatcher->Take();
        PressAction(92);
        EXPECT_EQ(m_pkCatcher->Take(), kCase.kSent);
    }
    // A single-target skill used again while the player executes it keeps the unit in reach the player
    // information found; another skill, or no unit in reach, goes out without a target.
    struct Target
    {
        const char* pcWhat;
        const RvSkillDataRecord* pkSkill;
        uint8_t ucPhase;
        int32_t iCurrent, iFallback;
        const char* pcSent;
    } const akTargets[] = {
        {"executing it", &kSingleTarget, 2, 1234, 77, "82:1234,0,77[]"},
        {"in phase 3", &kSingleTarget, 3, 1234, 77, "82:1234,0,77[]"},
        {"preparing it", &kSingleTarget, 1, 1234, 77, "82:1234,0,-1[]"},
        {"executing another", &kSingleTarget, 2, 999, 77, "82:1234,0,-1[]"},
        {"nothing in reach", &kSingleTarget, 2, 1234, 0, "82:1234,0,-1[]"},
        {"not a single-target skill", nullptr, 2, 1234, 77, "82:1234,0,-1[]"},
    };
    Store(0, 3, Task::KIND_SKILL, 1234);
    Deliver(0);
    for (const Target& k : akTargets) {
        SCOPED_TRACE(k.pcWhat);
        kSkill.m_skillData = k.pkSkill;
        m_pkPlayer->m_spStatus->m_actionState = k.ucPhase;
        m_pkPlayer->m_spStatus->m_skillId = k.iCurrent;
        m_pkPlayer->m_iTargetFallback = k.iFallback;
        Data().GetShortcut(0, 3)->m_usable = 1;
        m_pkCatcher->Take();
        PressAction(92);
        EXPECT_EQ(m_pkCatcher->Take(), std::vector<std::string>{k.pcSent});
    }
    // A slot of a page not shown is never fired.
    EXPECT_FALSE(m_pkTask->UseSlot(1, 11));
}

TEST_F(ShortcutBar, ASkillSlotShowsTheSkillsIconAndState)
{
    StartBar();
    InitialDataReady();
    Deliver(0);
    RvSkillEntry& kSkill = Learn(300, 60120, 1);
    struct Case
    {
        const char* pcWhat;
        uint32_t uiSkill;
        uint8_t ucReady, ucToggle, ucPhase;
        int32_t iIcon; // -1: the slot ends empty
        uint8_t ucUsable;
        int32_t iState;
    };
    const std::vector<Case> kCases = {
        {"ready", 300, 1, 0, 0, 60120, 1, 0},
        // Being executed (action phase 2 or 3 with the skill current), toggled on.
        {"executing", 300, 1, 0, 2, 60120, 1, 3},
        {"in phase 3", 300, 1, 0, 3, 60120, 1, 3},
        {"toggled on", 300, 1, 1, 0, 60120, 1, 4},
        // Summon, recall and the skills of basic commands cannot be placed; a skill the player lacks and the
        // tables do not know cannot be shown.
        {"recall", 5705, 1, 0, 0, -1, 0, 0},
        {"owned item use", 5716, 1, 0, 0, -1, 0, 0},
        {"unknown", 999, 1, 0, 0, -1, 0, 0},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kSkill.m_usable = kCase.ucReady;
        kSkill.m_flag = kCase.ucToggle;
        m_pkPlayer->m_spStatus->m_actionState = kCase.ucPhase;
        m_pkPlayer->m_spStatus->m_skillId = 300;
        const bool bPlaced = m_pkTask->SetSlot(0, 1, Task::KIND_SKILL, static_cast<int32_t>(kCase.uiSkill), 0);
        Data().GetShortcut(0, 1)->m_usable = kCase.ucReady; // the player-information update's live value
        Settle();
        EXPECT_EQ(bPlaced, kCase.iIcon != -1);
        EXPECT_EQ(ShownIcon(9), kCase.iIcon);
        EXPECT_EQ(Data().GetShortcut(0, 1)->m_kind, kCase.iIcon == -1 ? 0 : Task::KIND_SKILL);
        if (kCase.iIcon == -1)
            continue;
        EXPECT_EQ(m_pkBar->GetSlotData(9, 0)->usable, kCase.ucUsable);
        EXPECT_EQ(m_pkBar->GetSlotData(9, 0)->overlayType, kCase.iState);
    }
    // The per-frame check follows the player: execution ends, the slot shows ready again.
    kSkill.m_flag = 0;
    m_pkPlayer->m_spStatus->m_actionState = 2;
    ASSERT_TRUE(m_pkTask->SetSlot(0, 1, Task::KIND_SKILL, 300, 0));
    Data().GetShortcut(0, 1)->m_usable = 1;
    Settle();
    EXPECT_EQ(m_pkBar->GetSlotData(9, 0)->overlayType, 3);
    m_pkPlayer->m_spStatus->m_actionState = 0;
    Settle();
    EXPECT_EQ(m_pkBar->GetSlotData(9, 0)->overlayType, 0);
}

TEST_F(ShortcutBar, PartnerSkillsFillTheFirstEightSlotsAndMoveThroughTheServer)
{
    StartBar();
    InitialDataReady();
    Deliver(0);
    RvPlayerData* pkPartner = m_pkPlayer->m_spPartnerData.Get();
    Learn(4001, 60400, 1, pkPartner).m_slotIndex = 2;
    Learn(4002, 60401, 1, pkPartner).m_slotIndex = 6;
    // A skill kept outside the eight slots is not shown.
    Learn(4003, 60402, 1, pkPartner).m_slotIndex = 9;
    // The partner is summoned: its skills fill their slots.
    m_pkPlayer->m_iPartnerUnitId = 77;
    Post(Task::PARTNER_SUMMONED);
    Settle();
    EXPECT_EQ(ShownIcon(2), 60400);
    EXPECT_EQ(ShownIcon(6), 60401);
    for (int32_t iSlot : {0, 1, 3, 4, 5, 7})
        EXPECT_EQ(ShownIcon(iSlot), -1) << iSlot;
    EXPECT_EQ(m_pkTask->GetPartnerSlot(2).skillId, 4001);

    // Its key (ShortCutNakama02) fires the partner's skill.
    m_pkCatcher->Take();
    PressAction(83);
    EXPECT_EQ(m_pkCatcher->Take(), (std::vector<std::string>{"82:4001,1,-1[]"}));
    // The partner executing it shows the slot in action; a skill that is not ready cannot be fired.
    m_pkPlayer->m_spPartnerStatus->m_actionState = 2;
    m_pkPlayer->m_spPartnerStatus->m_skillId = 4001;
    Settle();
    EXPECT_EQ(m_pkBar->GetSlotData(2, 0)->overlayType, 3);
    // Fired again while it executes, a single-target skill keeps the partner's unit in reach.
    RvSkillDataRecord kSingleTarget{};
    reinterpret_cast<unsigned char*>(&kSingleTarget)[29] = 1;
    pkPartner->m_skills[4001].m_skillData = &kSingleTarget;
    m_pkPlayer->m_iTargetFallback = 88;
    PressAction(83);
    EXPECT_EQ(m_pkCatcher->Take(), (std::vector<std::string>{"82:4001,1,88[]"}));
    pkPartner->m_skills[4001].m_skillData = nullptr;
    pkPartner->m_skills[4001].m_usable = 0;
    Settle();
    EXPECT_EQ(m_pkTask->GetPartnerSlot(2).usable, 0);
    PressAction(83);
    EXPECT_TRUE(m_pkCatcher->Take().empty());

    // Dragged to slot 5: the server is asked (196) and the slots change with its answer only.
    ASSERT_TRUE(DragTo(Icon(6), Icon(5)));
    Settle();
    EXPECT_EQ(m_pkCatcher->Take(), (std::vector<std::string>{"196:77,5,4002"}));
    EXPECT_EQ(ShownIcon(6), 60401);
    // Partner slots take no drops of player slots, and player slots none of partner slots.
    EXPECT_TRUE(m_pkTask->SetSlot(0, 0, Task::KIND_WINDOW, 'o', 0));
    ASSERT_TRUE(DragTo(Icon(8), Icon(4)));
    ASSERT_TRUE(DragTo(Icon(6), Icon(9)));
    Settle();
    EXPECT_TRUE(m_pkCatcher->Take().empty());
    EXPECT_EQ(Data().GetShortcut(0, 0)->m_contentId, 'o');
    EXPECT_EQ(Data().GetShortcut(0, 1)->m_kind, 0);

    // Recalled: the slots empty at the next frame.
    m_pkPlayer->m_iPartnerUnitId = -1;
    Frame();
    Frame();
    EXPECT_EQ(ShownIcon(2), -1);
    EXPECT_EQ(m_pkTask->GetPartnerSlot(2).skillId, -1);
}

TEST_F(ShortcutBar, BasicCommandSlotsShowTheCommandsIconAndItsDateLine)
{
    ClientTexts({{25112, "\n%d/%d %d:%d"}});
    StartBar();
    InitialDataReady();
    Deliver(0);
    // The effects of command 25's form change and of command 26's end date.
    RvUnitStatus& kStatus = *m_pkPlayer->m_spStatus;
    kStatus.m_statusEffects[801].m_effectId = 801;
    const int32_t iEnd = 1700000000;
    kStatus.m_statusEffects[802].m_effectId = 802;
    kStatus.m_statusEffects[802].m_duration = iEnd;
    Data().m_specialSkill206 = 610;
    struct tm kLocal = {};
    const time_t tEnd = iEnd;
    ASSERT_NE(localtime_r(&tEnd, &kLocal), nullptr);
    const std::string kDate = "\n" + std::to_string(kLocal.tm_mon + 1) + "/" + std::to_string(kLocal.tm_mday) + " " +
                              std::to_string(kLocal.tm_hour) + ":" + std::to_string(kLocal.tm_min);
    struct Case
    {
        int32_t iCommand;
        int32_t iIcon; // -1: cannot be shown, the slot ends empty
        std::string kText;
    };
    const std::vector<Case> kCases = {
        {1, 60002, ""},
        {8, 60010, ""},
        {36, 60027, ""},
        // Under effect 801 command 25 shows its second icon.
        {25, 60012, ""},
        {26, 60013, kDate},
        {13, -1, ""},
        {33, -1, ""},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iCommand);
        const bool bPlaced = m_pkTask->SetSlot(0, 6, Task::KIND_COMMAND, kCase.iCommand, 0);
        Settle();
        EXPECT_EQ(bPlaced, kCase.iIcon != -1);
        EXPECT_EQ(ShownIcon(14), kCase.iIcon);
        if (kCase.iIcon == -1)
            continue;
        EXPECT_EQ(std::string(m_pkBar->GetSlotData(14, 0)->text), kCase.kText);
        // The commands cannot be used without the player's unit: shown as not usable.
        EXPECT_EQ(m_pkBar->GetSlotData(14, 0)->usable, 0);
        EXPECT_EQ(m_pkBar->GetSlotData(14, 0)->overlayType, 1);
    }
}

TEST_F(ShortcutBar, PagesTurnByButtonsKeysAndTheWheel)
{
    // TableUp and TableDown have no key by default.
    ASSERT_TRUE(RvKeyConfig::GetInstance()->SetBinding(63, 30, 0));
    ASSERT_TRUE(RvKeyConfig::GetInstance()->SetBinding(64, 31, 0));
    StartBar();
    InitialDataReady();
    Sent();
    struct Case
    {
        const char* pcWhat;
        std::function<void()> kTurn;
        int32_t iPage;
        std::vector<std::string> kSent;
    };
    const std::vector<Case> kCases = {
        // The next page button: page 1, and page 2 is asked for ahead.
        {"next button", [&] { ASSERT_TRUE(Click("NewShortcut/PageNext")); }, 1, {PageRequest(2)}},
        // TableUp (63) goes back a page; page 9 was asked for at the start.
        {"table up", [&] { PressAction(63); }, 0, {}},
        {"table down", [&] { PressAction(64); }, 1, {}},
        // The wheel over the bar: one notch toward the player turns one page forward.
        {"wheel", [&] { ASSERT_TRUE(Wheel("NewShortcut/Slot5", -1)); }, 2, {PageRequest(3)}},
        // 962 amounts: 256 two pages back, below 128 none.
        {"two back", [&] { Post(Task::WINDOW_WHEEL, 256); }, 0, {}},
        {"none", [&] { Post(Task::WINDOW_WHEEL, 100); }, 0, {}},
        {"previous button", [&] { ASSERT_TRUE(Click("NewShortcut/PagePrevious")); }, 9, {PageRequest(8)}},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kCase.kTurn();
        Settle();
        EXPECT_EQ(m_pkTask->GetCurrentPage(), kCase.iPage);
        EXPECT_EQ(m_pkBar->GetPage(), kCase.iPage);
        EXPECT_EQ(Data().m_shortcutPage, kCase.iPage);
        EXPECT_EQ(Sent(), kCase.kSent);
    }
    // While paused the page buttons are not followed by the task.
    m_pkTask->SetPause(true);
    Post(Task::PAGE_BUTTON, 1);
    EXPECT_EQ(m_pkTask->GetCurrentPage(), 9);
}

TEST_F(ShortcutBar, ThePageCountOptionKeepsThePageShownWithinIt)
{
    struct Case
    {
        const char* pcWhat;
        const char* pcShortcutMax; // null: absent
        int32_t iWindowPage;
        int32_t iCount;
        const char* pcStored;
    };
    const std::vector<Case> kCases = {
        {"absent", nullptr, 0, 10, nullptr},
        {"zero", "0", 0, 10, "0"},
        {"eleven", "11", 0, 10, "11"},
        {"one", "1", 0, 1, "1"},
        // The window shows page 4 and the option holds 3: the count becomes 5 and is stored.
        {"below the page", "3", 4, 5, "5"},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        StopUi();
        GetInsideOptions().Remove("ShortcutMax");
        if (kCase.pcShortcutMax)
            GetInsideOptions().Set("ShortcutMax", kCase.pcShortcutMax);
        StartBar();
        ASSERT_NE(m_pkBar, nullptr);
        m_pkBar->SetPage(kCase.iWindowPage);
        InitialDataReady();
        EXPECT_EQ(m_pkTask->GetPageCount(), kCase.iCount);
        EXPECT_EQ(m_pkBar->GetPageCount(), kCase.iCount);
        EXPECT_EQ(m_pkTask->GetCurrentPage(), kCase.iWindowPage);
        const char* pcStored = GetInsideOptions().GetValue("ShortcutMax");
        EXPECT_EQ(pcStored ? std::string(pcStored) : "(none)", kCase.pcStored ? kCase.pcStored : "(none)");
        // With one page every turn stays on page 0.
        if (kCase.iCount == 1) {
            ASSERT_TRUE(Click("NewShortcut/PageNext"));
            Settle();
            EXPECT_EQ(m_pkTask->GetCurrentPage(), 0);
        }
        m_pkTask->End();
        Settle();
    }
    // Lowering the count below the page shown moves to the new last page and asks for the pages around it.
    GetInsideOptions().Remove("ShortcutMax");
    StopUi();
    StartBar();
    InitialDataReady();
    m_pkBar->SetPage(7);
    Post(Task::PAGE_BUTTON, 1);
    Sent();
    EXPECT_TRUE(m_pkTask->SetPageCount(4));
    Settle();
    EXPECT_EQ(m_pkTask->GetCurrentPage(), 3);
    EXPECT_EQ(m_pkBar->GetPage(), 3);
    EXPECT_EQ(Sent(), (std::vector<std::string>{PageRequest(3), PageRequest(2)}));
    EXPECT_FALSE(m_pkTask->SetPageCount(11));
}

TEST_F(ShortcutBar, TheWindowTypeOptionAndTheKeyLabels)
{
    GetInsideOptions().SetInt("ShortcutWindowType", 1);
    StartBar();
    ASSERT_NE(m_pkBar, nullptr);
    EXPECT_EQ(m_pkBar->GetLayoutType(), 1);
    EXPECT_EQ(m_pkBar->GetWidth(), 330);
    EXPECT_TRUE(m_pkTask->SetWindowType(3));
    EXPECT_EQ(m_pkBar->GetWidth(), 79);
    // The saved window layout keeps the type the bar has.
    ASSERT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());
    EXPECT_TRUE(m_pkTask->SetWindowType(0));
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    EXPECT_EQ(m_pkBar->GetLayoutType(), 3);

    // The key labels show while the 24 slot keys keep their defaults; message 80 follows a change.
    EXPECT_TRUE(m_pkBar->GetKeyLabel(0)->IsVisible());
    RvKeyConfig::GetInstance()->SetBinding(90, 30, 0);
    Post(Task::KEY_CONFIG_SAVED);
    EXPECT_FALSE(m_pkBar->GetKeyLabel(0)->IsVisible());
    RvKeyConfig::GetInstance()->ResetToDefaults();
    Post(Task::KEY_CONFIG_SAVED);
    EXPECT_TRUE(m_pkBar->GetKeyLabel(23)->IsVisible());

    // Closed and opened again by the task.
    EXPECT_TRUE(m_pkTask->CloseWindow());
    EXPECT_EQ(m_pkBar->GetState(), KvUI_WindowCtrl::STATE_CLOSED);
    EXPECT_TRUE(m_pkTask->ReopenWindow());
    EXPECT_TRUE(m_pkBar->IsVisible());
}

TEST_F(ShortcutBar, TheNextSessionStartsOnThePageThePlayerLeft)
{
    Start();
    RvUI_InterfaceManager::ApplyWindowLayout(WindowLayoutFile()); // no layout of an earlier test
    StartBar();
    InitialDataReady();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click("NewShortcut/PageNext"));
        Settle();
    }
    ASSERT_EQ(m_pkBar->GetPage(), 3);
    // Logout saves the window layout; the next entry into the field reads it before the bar is made again.
    ASSERT_TRUE(RvUI_InterfaceManager::SaveWindowInfo());
    ASSERT_TRUE(Tasks()->EndTaskByType(Task::TYPE_ID));
    Settle();
    StopUi();
    Start();
    ASSERT_TRUE(RvUI_InterfaceManager::LoadWindowInfo());
    Sent();
    StartBar();
    ASSERT_NE(m_pkBar, nullptr);
    EXPECT_EQ(m_pkBar->GetPage(), 3);
    InitialDataReady();
    EXPECT_EQ(m_pkTask->GetCurrentPage(), 3);
    // The page shown and its two neighbours are asked for.
    EXPECT_EQ(Sent(), (std::vector<std::string>{PageRequest(3), PageRequest(4), PageRequest(2)}));
    RvUI_InterfaceManager::ApplyWindowLayout(WindowLayoutFile());
}

// The bar without a running devil detail task (type 51).
class ShortcutBarNoDevilDetail : public ShortcutBar
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ShortcutBar::UnprobedTypes();
        kTypes.insert(51);
        return kTypes;
    }
};

TEST_F(ShortcutBarNoDevilDetail, TheDevilDetailShortcutShowsThePartnerOrElseTheFirstDevilOfTheStock)
{
    RegisterListedWindow("RvUI_Window_DevilDetail");
    StartBar();
    InitialDataReady();
    Store(0, 2, Task::KIND_WINDOW, 'r');
    Deliver(0);
    auto AddDevil = [&](int32_t iSlot, int64_t llObject) {
        RvUnitDataPtr spDevil = new RvUnitData(0x20);
        spDevil->m_partnerInfo->m_slot = static_cast<int8_t>(iSlot);
        spDevil->m_partnerInfo->m_objectId = llObject;
        Data().m_devils[iSlot] = spDevil;
    };
    struct Case
    {
        const char* pcWhat;
        int64_t llPartner; // the summoned partner's object id, -1 for none
        int32_t iSlot;     // the stock slot asked for, -1 for no request
    };
    const Case akCases[] = {
        {"no partner, no devil: nothing", -1, -1},
        {"no partner: the first devil in slot order", -1, 3},
        {"the summoned partner's slot, not its object id", 0x300000055LL, 5},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        if (k.iSlot >= 0 && Data().m_devils.empty()) {
            AddDevil(5, 0x300000055LL);
            AddDevil(3, 0x44);
        }
        m_pkPlayer->m_iPartnerUnitId = k.llPartner >= 0 ? 77 : -1;
        m_pkPlayer->m_llPartnerObjectId = k.llPartner;
        TakeMessages();
        ASSERT_TRUE(Click(Icon(10)));
        Settle();
        const std::vector<TaskMessageRecord> kSent = MessagesTo(RV_TASK_TYPE_GAME_PROC_MANAGER);
        if (k.iSlot < 0) {
            EXPECT_TRUE(kSent.empty());
            continue;
        }
        ASSERT_EQ(kSent.size(), 1u);
        EXPECT_EQ(kSent[0].iParam1, 5);
        EXPECT_EQ(kSent[0].iParam2, k.iSlot);
        // The game process manager makes the devil detail task from the request: window 371 shows that devil.
        const RvProcRequestMessage* pkRequest = kSent[0].As<RvProcRequestMessage>();
        ASSERT_NE(pkRequest, nullptr);
        RvTask* pkDetail = OpenTask(RV_TASK_TYPE_NAKAMA, pkRequest, 45);
        ASSERT_NE(pkDetail, nullptr);
        Settle();
        ASSERT_NE(Tasks()->FindTask(RV_TASK_TYPE_NAKAMA), nullptr);
        EXPECT_NE(RvUI_InterfaceManager::GetWindow(RV_WINDOW_DEVIL_DETAIL), 0);
        uint8_t ucSlot = 0xFF;
        uint8_t ucSource = 0xFF;
        EXPECT_TRUE(static_cast<RvNakamaTask*>(pkDetail)->GetShownDevil(ucSlot, ucSource));
        EXPECT_EQ(ucSlot, k.iSlot);
        EXPECT_EQ(ucSource, 0);
        Tasks()->EndTaskByType(RV_TASK_TYPE_NAKAMA);
        Settle();
    }
}

} // namespace
} // namespace window_test
