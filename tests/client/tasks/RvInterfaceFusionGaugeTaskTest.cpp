// The fusion gauge's task (169) with its window (375) over the real player information: opened from the menu's
// request, the gauge as the server's value gives it, the skill icons in the state of the shared fusion skill, a
// click on an icon turned into the use request, and the close button ending the task.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_FusionGauge.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/tasks/RvInterfaceFusionGaugeTask.h"
#include "platform/testing/clock.h"

#include <memory>
#include <sstream>

namespace window_test {
namespace {

constexpr int32_t FGT_MODEL = 471;
constexpr int32_t FGT_DEVIL_ICON = 61910;
constexpr uint16_t FGT_SKILL_ICON = 60520;
constexpr int64_t FGT_DEVIL = (int64_t(3) << 32) | 0x55;
constexpr int64_t FGT_PARTNER = (int64_t(3) << 32) | 0x66;

// Keeps the use requests (82) as "skill,flag,target[first list]+second list".
class FusionUseProbe : public RvTask
{
public:
    FusionUseProbe() { SetTypeId(4721); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        const auto* p = dynamic_cast<const RvUseSkillMessage*>(pkMessage);
        if (!p)
            return true;
        std::ostringstream kOut;
        kOut << p->GetSkillId() << "," << int(p->GetFlag1()) << "," << p->GetTargetId() << "[";
        for (size_t i = 0; i < p->GetFirstList().size(); ++i)
            kOut << (i ? "," : "") << p->GetFirstList()[i];
        kOut << "]";
        for (size_t i = 0; i < p->GetSecondList().size(); ++i)
            kOut << (i ? "," : "+") << p->GetSecondList()[i];
        seen.push_back(kOut.str());
        return true;
    }
    std::vector<std::string> seen;
};

class FusionGaugeTask : public ItemTaskTest
{
protected:
    using Task = RvInterfaceFusionGaugeTask;

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({Task::TYPE_ID, RvGameSystem::TYPE_ID, 4721});
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        WriteModels({{{0, FGT_MODEL}, {RvShortcutDevilField::ICON, FGT_DEVIL_ICON}}});
        StartItems();
        m_pkClock = AddTask(new RvGameSystem, 1);
        m_pkUses = AddTask(new FusionUseProbe);
        Frame(0.05);
        m_kLook = std::make_unique<RvCSkillDataRecord>();
        memcpy(reinterpret_cast<unsigned char*>(m_kLook.get()) + RvCSkillField::ICON, &FGT_SKILL_ICON,
               sizeof FGT_SKILL_ICON);
        // An owned devil that is not the summoned partner.
        RvUnitDataPtr spDevil = new RvUnitData(0x1 | 0x10 | 0x20);
        spDevil->m_partnerInfo->m_objectId = FGT_DEVIL;
        spDevil->m_devilInfo->m_modelId = FGT_MODEL;
        Player().m_devils[2] = spDevil;
        Player().m_partnerObjectId = FGT_PARTNER;
    }
    // A list entry shown by its devil (kind 0) or by its skill's icon (kind 1).
    RvFusionSkillEntry Entry(uint8_t ucKind, uint8_t ucUsable)
    {
        RvFusionSkillEntry kEntry;
        kEntry.m_skillId = 40001;
        kEntry.m_members = {FGT_PARTNER, FGT_DEVIL};
        kEntry.m_usable = ucUsable;
        kEntry.m_clientSkillData = m_kLook.get();
        kEntry.m_fusionRecord.m_specialFlag = ucKind;
        return kEntry;
    }
    Task* Open()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_FUSION_GAUGE, 0, 0, 0, 0));
        return dynamic_cast<Task*>(Tasks()->FindTask(Task::TYPE_ID));
    }
    RvUI_Window_FusionGauge* Gauge() { return WindowById<RvUI_Window_FusionGauge>(Task::WINDOW_ID); }
    std::string Percent() { return GString(Gauge()->GetGaugeGroup().percentText->GetText().c_str()).ToUtf8(); }

    RvGameSystem* m_pkClock = nullptr;
    FusionUseProbe* m_pkUses = nullptr;
    std::unique_ptr<RvCSkillDataRecord> m_kLook;
};

TEST_F(FusionGaugeTask, TheMenuOpensItOnceTheGaugeFollowsTheServerAndTheCloseButtonEndsIt)
{
    Player().m_fusionGauge = 25000;
    Player().m_fusionGaugeFlag = 3;
    Task* pkTask = Open();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(Gauge(), nullptr);
    EXPECT_TRUE(Gauge()->IsOpen());
    // 25000: two full stocks and half of the next.
    EXPECT_EQ(Gauge()->GetGaugeGroup().bar->GetWidth(), 75);
    EXPECT_EQ(Percent(), " 50%");
    EXPECT_EQ(Gauge()->GetGaugeGroup().pips[1]->GetImageOrigin().x, -17);
    EXPECT_EQ(Gauge()->GetGaugeGroup().pips[2]->GetImageOrigin().x, 0);
    // A second request while it runs makes no second task.
    Request(new RvProcRequestMessage(RV_INTERFACE_FUSION_GAUGE, 0, 0, 0, 0));
    EXPECT_EQ(Tasks()->FindTask(Task::TYPE_ID), pkTask);

    Player().m_fusionGauge = 30000;
    Tasks()->PostMessageToType(new RvTaskMessage(292, 30000, 3), Task::TYPE_ID);
    Run();
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(Gauge()->GetGaugeGroup().bar->GetWidth(), 151);

    ASSERT_TRUE(Click(Gauge()->GetCloseButton()));
    Run();
    EXPECT_EQ(Tasks()->FindTask(Task::TYPE_ID), nullptr);
    EXPECT_TRUE(Gauge() == nullptr || Gauge()->IsClosed());
}

TEST_F(FusionGaugeTask, EveryIconTakesTheStateOfTheSharedFusionSkill)
{
    Player().m_fusionSkills = {Entry(0, 1), Entry(1, 1), Entry(1, 0)};
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Gauge()->GetHeight(), 91); // three skills: one row
    EXPECT_EQ(Gauge()->GetIcon(3)->GetOverlayType(), 0);

    // Far enough from the clock's start for timers that began 20 s ago.
    plat::testing::AdvanceFakeClock(40000);
    Frame(0.05);
    const float fNow = m_pkClock->GetServerTime();
    const uint32_t uiNowTick = m_pkClock->ServerTimeToTick(fNow);
    struct Case
    {
        const char* pcWhat;
        bool bShared;
        uint8_t ucUsable, ucHighlight, ucAction;
        int32_t iSkill;
        float fSecondsAgo, fSecondsLeft; // of the action or the cool-down
        int32_t iState;
        bool bClick;
        float fTotal, fElapsed, fCoolTotal, fCoolElapsed;
    };
    const Case kCases[] = {
        {"no shared skill: dark, still clickable", false, 0, 0, 0, 0, 0, 0, 1, true, -1, 0, -1, 0},
        {"ready", true, 1, 0, 0, 0, 0, 0, 0, true, -1, 0, -1, 0},
        {"ready and highlighted", true, 1, 1, 0, 0, 0, 0, 4, true, -1, 0, -1, 0},
        {"preparing a fusion skill, 3 s left of 5", true, 1, 0, 1, 40001, 2, 3, 2, false, 5, 2, -1, 0},
        {"preparing in phase 5: dark with the sweep", true, 1, 0, 5, 40001, 2, 3, 1, true, 5, 2, -1, 0},
        {"executing a fusion skill", true, 1, 0, 2, 40001, 0, 0, 3, false, -1, 0, -1, 0},
        {"executing a skill that is no fusion skill", true, 1, 0, 2, 3001, 0, 0, 0, true, -1, 0, -1, 0},
        {"cooling down, 10 s left of 30", true, 0, 0, 0, 0, 20, 10, 1, true, -1, 0, 30, 20},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcWhat);
        Player().m_skills.erase(5700);
        if (kCase.bShared) {
            RvSkillEntry& kShared = Player().m_skills[5700];
            kShared.m_usable = kCase.ucUsable;
            kShared.m_flag = kCase.ucHighlight;
            kShared.m_lastUseTick = uiNowTick - static_cast<uint32_t>(kCase.fSecondsAgo * 1000);
            kShared.m_cooldownEnd = kCase.ucUsable ? fNow - 1.0f : fNow + kCase.fSecondsLeft;
        }
        Status().m_actionState = kCase.ucAction;
        Status().m_skillId = kCase.iSkill;
        Status().m_skillStartTime = static_cast<int32_t>(uiNowTick - static_cast<uint32_t>(kCase.fSecondsAgo * 1000));
        Status().m_skillCastTime = fNow + kCase.fSecondsLeft;
        Frame();
        // The frames so far moved the clock on: the timers' elapsed parts grow by as much.
        const float fDrift = m_pkClock->GetServerTime() - fNow;
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            KvUI_IconCtrl* pkIcon = Gauge()->GetIcon(i);
            EXPECT_EQ(pkIcon->GetOverlayType(), kCase.iState);
            EXPECT_EQ(pkIcon->Mouse().IsClickEnable(), kCase.bClick);
            EXPECT_NEAR(pkIcon->GetOverlayDuration(), kCase.fTotal, 0.05f);
            EXPECT_NEAR(pkIcon->GetOverlayElapsed(), kCase.fElapsed + (kCase.fElapsed ? fDrift : 0), 0.05f);
            if (kCase.iState != 2 && kCase.iState != 3) {
                EXPECT_NEAR(pkIcon->GetSecondDuration(), kCase.fCoolTotal, 0.05f);
                EXPECT_NEAR(pkIcon->GetSecondElapsed(), kCase.fCoolElapsed + (kCase.fCoolElapsed ? fDrift : 0), 0.05f);
            }
        }
        // The entry that cannot be used stays dark and unclickable in every state.
        EXPECT_EQ(Gauge()->GetIcon(2)->GetOverlayType(), 1);
        EXPECT_FALSE(Gauge()->GetIcon(2)->Mouse().IsClickEnable());
    }
    // Kind 0 shows the first devil that is not the partner, kind 1 the skill's own icon.
    EXPECT_NE(Gauge()->GetIcon(0)->GetLayerBitmap(1), nullptr);
    EXPECT_NE(Gauge()->GetIcon(1)->GetLayerBitmap(1), nullptr);
}

TEST_F(FusionGaugeTask, AClickOnASkillIconPostsItsUseRequest)
{
    RvFusionSkillEntry kSpecial = Entry(1, 1);
    kSpecial.m_members = {(int64_t(1) << 32) | 0x10, 0x20};
    const int32_t aiDevils[6] = {11, 12, 0, 14, 0, 0};
    for (int i = 0; i < 6; ++i)
        kSpecial.m_fusionRecord.m_devilIds[i] = aiDevils[i];
    kSpecial.m_fusionRecord.m_greatDevilId = 99;
    Player().m_fusionSkills = {Entry(1, 1), kSpecial, Entry(1, 1), Entry(1, 1), Entry(1, 1), Entry(1, 1)};
    ASSERT_NE(Open(), nullptr);
    Frame();
    ASSERT_TRUE(Click(Gauge()->GetIcon(1)));
    Run();
    // Each participant as low and high words; the devils up to the first empty one, then the great devil.
    ASSERT_EQ(m_pkUses->seen.size(), 1u);
    EXPECT_EQ(m_pkUses->seen[0], "5700,0,-1[16,1,32,0]+11,12,99");
    // An icon index beyond the list (the window is told its list; a stale event) posts nothing.
    const int32_t iHandle = RvUI_InterfaceManager::GetWindow(Task::WINDOW_ID);
    Tasks()->PostMessageToType(new RvTaskMessage956(0, 0, 1, GCD(iHandle, 3, -1, 7), GCD(), 0), Task::TYPE_ID);
    Run();
    EXPECT_EQ(m_pkUses->seen.size(), 1u);
}

} // namespace
} // namespace window_test
