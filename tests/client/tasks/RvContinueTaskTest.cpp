// The continue screen and window 101 together: the ways to get up and their prices, the question of the yes/no
// dialog, the chosen way sent to the server, and the closing by the server's status change and the zone change.

#include "tests/client/tasks/HudTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EditTable.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/tasks/RvContinueTask.h"

#include <gfc/GEditCtrl.h>

namespace window_test {
namespace {

// The task with the test's player.
class ContinueWithTestPlayer : public RvContinueTask
{
public:
    explicit ContinueWithTestPlayer(const RvTaskMessage* pkRequest) : RvContinueTask(pkRequest) {}

protected:
    bool OwnUnitId(int32_t& iUnitId) const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        if (!pkPlayer || !pkPlayer->present)
            return false;
        iUnitId = pkPlayer->unitId;
        return true;
    }
    const RvUnitStatus* OwnStatus() const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        return pkPlayer && pkPlayer->present ? pkPlayer->status.Get() : nullptr;
    }
    const RvPlayerData* OwnData() const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        return pkPlayer && pkPlayer->present ? pkPlayer->data.Get() : nullptr;
    }
    int32_t ZoneKind() const override
    {
        const HudPlayer* pkPlayer = CurrentHudPlayer();
        return pkPlayer && pkPlayer->present ? pkPlayer->zoneKind : -1;
    }
};

// The colour each row's text was given, read from the fill events on their way to the cells (the toolkit's edit
// keeps the plain text only).
std::map<int32_t, uint32_t> g_kContinueRowColours;
KvUI_GFCManager::EventHook g_pfnContinueNextHook = nullptr;

bool NoteContinueRowColour(KvUI_UIEvent* pkEvent)
{
    const auto* pkControl = dynamic_cast<const KvUI_ControlEvent*>(pkEvent);
    const auto* pkData = pkControl && pkControl->m_kGCD.m_iKind == 5
                             ? dynamic_cast<const KvUI_EditEventData*>(pkControl->m_pkPayload)
                             : nullptr;
    if (pkData && pkData->m_kText.Get()) {
        GColor uiColour = 0;
        g_kContinueRowColours[pkControl->m_kGCD.m_iMainIndex] =
            pkData->m_kText.Get()->GetTextColorAt(0, uiColour) ? uiColour : 0u;
    }
    return g_pfnContinueNextHook ? g_pfnContinueNextHook(pkEvent) : KvUI_GFCManager::ProcessEventMessage(pkEvent, false);
}

RvTask* CreateContinueWithTestPlayer(const RvTaskMessage* pkRequest)
{
    return new ContinueWithTestPlayer(pkRequest);
}

TEST(ContinuePrice, WaysCostAShareOfTheBaseByLevelCappedAndHalved)
{
    struct Case
    {
        int32_t iWay;
        int8_t cLevel;
        bool bEffect;
        uint8_t ucHalving;
        int32_t iBase, iCap, iPrice;
    };
    const Case akCases[] = {
        {1, 20, false, 0, 100000, 1000000, 3900}, // 0.04 - 0.001 = 0.039
        {1, 20, false, 0, 100000, 2500, 2500},    // capped
        {0, 0, false, 0, 100000, 1000000, 1000},  // 0.01
        {2, 10, false, 0, 100000, 1000000, 1950}, // 0.02 - 0.0005
        {0, -56, false, 0, 100000, 1000000, 1280}, // level byte 200 counts as -56: 0.01 + 0.0028
        {0, 127, false, 0, 100000, 1000000, 365}, // still above 0 at the highest level
        {0, 0, true, 1, 100000, 1000000, 250},    // effect 193 and the halving byte quarter it
        {0, 0, true, 0, 100000, 1000000, 500},
        {0, 0, false, 2, 100000, 1000000, 1000},  // only a halving byte of 1 halves
        {3, 0, false, 0, 100000, 1000000, 0},     // other ways cost nothing
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::to_string(kCase.iWay) + "/" + std::to_string(kCase.cLevel));
        EXPECT_EQ(RvContinueTask::CalcPrice(kCase.iWay, kCase.cLevel, kCase.bEffect, kCase.ucHalving, kCase.iBase,
                                            kCase.iCap),
                  kCase.iPrice);
    }
    // HP after getting up: 30 % truncated, at least 1.
    EXPECT_EQ(RvContinueTask::GetRevivalHp(3), 1);
    EXPECT_EQ(RvContinueTask::GetRevivalHp(0), 1);
    EXPECT_EQ(RvContinueTask::GetRevivalHp(100), 30);
    EXPECT_EQ(RvContinueTask::GetRevivalHp(1234), 370);
}

class ContinueTask : public HudTaskTest
{
protected:
    void TearDown() override
    {
        KvUI_GFCManager::SetEventHook(g_pfnContinueNextHook);
        g_pfnContinueNextHook = nullptr;
        HudTaskTest::TearDown();
    }
    std::set<int32_t> OwnTypes() const override { return {RvContinueTask::TYPE_ID}; }
    std::vector<std::pair<int32_t, RvTaskFactory::CreateFunction>> TaskSwaps() const override
    {
        return {{RvContinueTask::TYPE_ID, &CreateContinueWithTestPlayer}};
    }

    // The player down in a zone of the kind, and the screen opened as the game opens it.
    void OpenContinue(int8_t cLevel, int32_t iZoneKind, bool bShowAtOnce = true)
    {
        m_kPlayer.status->m_level = cLevel;
        m_kPlayer.status->m_maxHp = 200;
        m_kPlayer.status->m_exp = 50000;
        m_kPlayer.status->m_nextExp = 100000;
        m_kPlayer.zoneKind = iZoneKind;
        ClientTexts({{25061, "その場で復活"},
                     {25062, "街に戻る"},
                     {25063, "入口に戻る"},
                     {25064, "アイテムで復活"},
                     {25065, "助けを待つ"},
                     {25066, "助けを待たない"},
                     {25067, "経験値を<R:1>失います(%d)"},
                     {25068, "その場で復活しますか？"},
                     {25069, "経験値<R:1>、HP<R:2>で戻ります(%d/%d)"},
                     {25070, "HP<R:1>で戻ります(%d)"},
                     {25071, "入口へ<R:1> <R:2> (%d %d)"},
                     {25072, "入口へHP<R:1> (%d)"},
                     {25073, "アイテムで<R:1> (%d)"},
                     {25074, "アイテムで復活しますか？"}});
        StartGame();
        g_kContinueRowColours.clear();
        g_pfnContinueNextHook = KvUI_GFCManager::GetEventHook();
        KvUI_GFCManager::SetEventHook(&NoteContinueRowColour);
        Request(new RvProcRequestMessage(RV_INTERFACE_CONTINUE, bShowAtOnce ? 1 : 0, 0, 0, 0));
        m_pkTask = dynamic_cast<RvContinueTask*>(Tasks()->FindTask(RvContinueTask::TYPE_ID));
        TakeMessages();
    }
    void Send(uint32_t uiCode, int32_t iParam1 = 0, int32_t iParam2 = 0)
    {
        Tasks()->PostMessageToType(new RvTaskMessage(uiCode, iParam1, iParam2), RvContinueTask::TYPE_ID);
        Run();
    }
    // A unit's state of life as the network posts it (packet 110).
    void SendState(int32_t iUnitId, int8_t cState)
    {
        Tasks()->PostMessageToType(new RvTaskMessage249(iUnitId, cState, 0, 0, 0), RvContinueTask::TYPE_ID);
        Run();
    }
    std::string RowText(int iRow)
    {
        auto* pkWindow = WindowById<RvUI_Window_EditTable>(RV_WINDOW_EDIT_TABLE_2);
        GCtrl* pkCell = pkWindow ? pkWindow->GetControlByGCD(GCD(pkWindow->GetHandle(), 5, 0, iRow, 0)) : nullptr;
        auto* pkEdit = pkCell ? dynamic_cast<GEditCtrl*>(pkCell) : nullptr;
        return pkEdit ? pkEdit->GetText().ToUtf8() : "";
    }
    GCtrl* RowCell(int iRow)
    {
        auto* pkWindow = WindowById<RvUI_Window_EditTable>(RV_WINDOW_EDIT_TABLE_2);
        return pkWindow ? pkWindow->GetControlByGCD(GCD(pkWindow->GetHandle(), 5, 0, iRow, 0)) : nullptr;
    }
    uint32_t RowColour(int iRow) { return g_kContinueRowColours[iRow]; }
    // The ways sent to the server: (unit id, option code) of each request 184.
    std::vector<std::pair<int32_t, int32_t>> SentWays()
    {
        std::vector<std::pair<int32_t, int32_t>> kOut;
        for (const RequestRecord& kRequest : Requests())
            if (kRequest.uiCode == 184 && kRequest.kRecord.size() >= 8) {
                const std::string& k = kRequest.kRecord;
                auto at = [&](size_t i) {
                    return static_cast<int32_t>(static_cast<uint8_t>(k[i]) | static_cast<uint8_t>(k[i + 1]) << 8 |
                                                static_cast<uint8_t>(k[i + 2]) << 16 |
                                                static_cast<uint32_t>(static_cast<uint8_t>(k[i + 3])) << 24);
                };
                kOut.emplace_back(at(k.size() - 8), at(k.size() - 4));
            }
        return kOut;
    }

    RvContinueTask* m_pkTask = nullptr;
};

TEST_F(ContinueTask, TheScreenListsFiveWaysGreyingThoseThePlayerCannotTake)
{
    OpenContinue(20, 1);
    ASSERT_NE(m_pkTask, nullptr);
    ASSERT_EQ(StateOf(RV_WINDOW_EDIT_TABLE_2), 1);
    const GCD kTable(WindowById<RvUI_Window_EditTable>(RV_WINDOW_EDIT_TABLE_2)->GetHandle(), 4, 0, 0);
    EXPECT_EQ(KvUI_GFCManager::GetTableItemCountByGCD(&kTable, 0), 5);
    const char* apcTexts[] = {"その場で復活", "街に戻る", "入口に戻る", "アイテムで復活", "助けを待つ"};
    // Outside a zone of kind 4: back to town, not to the entrance; without item 101 no item revival.
    const uint32_t auiColours[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF808080u, 0xFF808080u, 0xFFFFFFFFu};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RowText(i), apcTexts[i]);
        EXPECT_EQ(RowColour(i), auiColours[i]);
    }
    SaveScreen("RvContinueTask");
    // A click on a grey row asks nothing.
    Click(RowCell(2));
    Run();
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO), 0);
    EXPECT_EQ(m_pkTask->armed, 1);

    // The item arrives: row 3 can be chosen.
    RvItemRecord kItem;
    kItem.m_itemId = 101;
    kItem.m_usable = 1;
    m_kPlayer.status->m_items[0] = kItem;
    Send(263);
    EXPECT_EQ(RowColour(3), 0xFFFFFFFFu);
}

TEST_F(ContinueTask, AConfirmedWayIsSentAndTheStatusChangeAndZoneChangeCloseTheScreen)
{
    OpenContinue(20, 1);
    ASSERT_NE(m_pkTask, nullptr);
    // The player clicks "back to town".
    ASSERT_TRUE(Click(RowCell(1)));
    Run();
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO_WIDE_VER_0), 0);
    ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), 1);
    // 0.039 x 100000 = 3900, capped at 50000; HP 30 % of 200.
    EXPECT_EQ(TextOf("YesNo/MessageA"), "経験値3900、HP60で戻ります(3900/60)");
    EXPECT_EQ(m_pkTask->armed, 0);
    // A second choice before the answer is ignored.
    Send(843, 0, 3);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "経験値3900、HP60で戻ります(3900/60)");

    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/Yes"));
    Run();
    EXPECT_EQ(SentWays(), (std::vector<std::pair<int32_t, int32_t>>{{77, 106}}));
    EXPECT_EQ(m_pkTask->zoneReady, 0);
    // The server's change byte 0 waits for the zone change.
    SendState(77, 0);
    EXPECT_NE(Tasks()->FindTask(RvContinueTask::TYPE_ID), nullptr);
    Send(26);
    EXPECT_EQ(Tasks()->FindTask(RvContinueTask::TYPE_ID), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_EDIT_TABLE_2), 4);
}

TEST_F(ContinueTask, NoAnswersReopenTheChoiceAndTheStatusChangeClosesAtOnceWithoutAWay)
{
    OpenContinue(9, 4);
    ASSERT_NE(m_pkTask, nullptr);
    // Below level 10 row 0 asks the plain question.
    Send(843, 0, 3);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "その場で復活しますか？");
    ASSERT_TRUE(Click("YesNo/AnswerBar/Answers/No"));
    Run();
    EXPECT_TRUE(SentWays().empty());
    EXPECT_EQ(m_pkTask->armed, 1);
    // Row 1 is not for zones of kind 4; row 3 without the item is not taken either.
    Send(843, 1, 3);
    EXPECT_EQ(m_pkTask->armed, 1);
    Send(843, 3, 3);
    EXPECT_EQ(m_pkTask->armed, 1);
    // Row 2 in a zone of kind 4, below level 10: the HP only.
    Send(843, 2, 3);
    EXPECT_EQ(TextOf("YesNo/MessageA"), "入口へHP60 (60)");
    // Another unit's change is not the player's; byte 7 ends the question.
    SendState(5, 7);
    EXPECT_EQ(m_pkTask->armed, 0);
    SendState(77, 7);
    EXPECT_EQ(m_pkTask->armed, 1);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO), 4);
    // Byte 4 turns the last row into its second variant, whose choice is sent at once.
    SendState(77, 4);
    EXPECT_EQ(RowText(4), "助けを待たない");
    Send(843, 4, 3);
    EXPECT_EQ(SentWays(), (std::vector<std::pair<int32_t, int32_t>>{{77, 109}}));
    // Without a confirmed way byte 1 closes the screen at once.
    SendState(77, 5);
    SendState(77, 1);
    EXPECT_EQ(Tasks()->FindTask(RvContinueTask::TYPE_ID), nullptr);
}

TEST_F(ContinueTask, WithoutThePlayerAChoiceDoesNothingAndTheRowStaysChoosable)
{
    OpenContinue(20, 1);
    ASSERT_NE(m_pkTask, nullptr);
    m_kPlayer.present = false;
    Send(843, 0, 3);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO), 0);
    EXPECT_EQ(m_pkTask->armed, 1);
    m_kPlayer.present = true;
    Send(843, 0, 3);
    EXPECT_EQ(StateOf(RV_WINDOW_YES_NO), 1);
}

TEST_F(ContinueTask, OpenedHiddenItWaitsForMessage845)
{
    OpenContinue(20, 1, false);
    ASSERT_NE(m_pkTask, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_EDIT_TABLE_2), 4);
    Send(845);
    EXPECT_EQ(StateOf(RV_WINDOW_EDIT_TABLE_2), 1);
}

} // namespace
} // namespace window_test
