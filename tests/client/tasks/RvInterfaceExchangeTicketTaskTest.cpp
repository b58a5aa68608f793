// Trading an exchange ticket in as a player does: using the ticket opens task 167 with the bundle list (window
// 372); a row chosen and OK show its contents for a last question (window 373) while the keyboard and shortcut
// tasks rest; yes sends the exchange (785, packet 528), the server's answer finishes the item use (295) and is
// told as system messages, and anything else cancels the use (296), after which the task waits for the server's
// skill report to end.

#include "tests/client/game/GameFieldTestSupport.h"
#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Ticket_Excng_Confirm.h"
#include "client/app/RvTaskMessageCodes.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvEventPlayAccess.h"
#include "client/game/RvPrizeRecordFields.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/tasks/RvInterfaceExchangeTicketTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {
namespace ticket_test {

constexpr int32_t TICKET = 7001;       // item bundles
constexpr int32_t DEVIL_TICKET = 7002; // devil bundles
constexpr int32_t HERB = 5001;
constexpr int32_t STONE = 5002;
constexpr int32_t GEM = 5003;
constexpr int32_t NAMELESS = 5009; // no CItemData: left out of its bundle
constexpr int32_t PIXIE = 300;
constexpr int32_t PIXIE_MODEL = 40;
constexpr int32_t USE_SKILL = 9300;
constexpr int64_t TICKET_SERIAL = 0x0000000500000123;
constexpr uint8_t ACTION = 9;

// An ExchangeData record: per bundle its name and pairs of (id, count).
catalogue_test::RawRecord
ExchangeRow(int32_t iId, std::vector<std::pair<const char*, std::vector<std::pair<int32_t, int32_t>>>> kOptions)
{
    catalogue_test::RawRecord kRow(sizeof(RvExchangeDataRecord));
    kRow.Put<int32_t>(0, iId);
    for (size_t i = 0; i < kOptions.size(); ++i) {
        const int iOption = static_cast<int>(i);
        kRow.PutText(RvExchangeField::OptionName(iOption), kOptions[i].first);
        for (size_t k = 0; k < kOptions[i].second.size(); ++k) {
            kRow.Put<int32_t>(RvExchangeField::PairId(iOption, static_cast<int>(k)), kOptions[i].second[k].first);
            kRow.Put<int32_t>(RvExchangeField::PairCount(iOption, static_cast<int>(k)), kOptions[i].second[k].second);
        }
    }
    return kRow;
}

// Packets as the server receives them: size, id, then the fields.
std::string Le(uint64_t ullValue, int iBytes)
{
    return LeHex(ullValue, iBytes);
}
// The chosen bundle is its place among the offered ones (the empty place is skipped).
const std::string EXCHANGE_GEMS = "785:0d001002" + Le(TICKET_SERIAL, 8) + "01";
const std::string FINISHED = "295:0d003100" + Le(1001, 4) + "09" + Le(1001, 4);
const std::string CANCELLED = "296:09003200" + Le(1001, 4) + "09";

// The event scene, playing when the test says so.
class TicketEventStandIn : public RvTask, public RvEventPlayAccess
{
public:
    TicketEventStandIn() { SetTypeId(RvEventPlayAccess::TYPE_ID); }
    bool IsPlaying() const override { return m_bPlaying; }
    bool m_bPlaying = false;
};

class ExchangeTicketTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        // The task itself, and no collect task runs.
        kTypes.insert(RvInterfaceExchangeTicketTask::TYPE_ID);
        kTypes.insert(RvInterfaceExchangeTicketTask::COLLECT_TYPE);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({TICKET, 1, 67, 0, 0, 0, 1, 0, 0, 0, {}, "薬草交換券", "", 600});
        AddItem({DEVIL_TICKET, 1, 68, 0, 0, 0, 1, 0, 0, 0, {}, "悪魔交換券", "", 601});
        AddItem({HERB, 1, 30, 0, 0, 0, 99, 0, 0, 0, {}, "薬草", "", 61001});
        AddItem({STONE, 1, 30, 0, 0, 0, 99, 0, 0, 0, {}, "魔石", "", 61002});
        AddItem({GEM, 1, 30, 0, 0, 0, 99, 0, 0, 0, {}, "宝石", "", 61003});
        AddItem({NAMELESS, 1, 30, 0, 0, 0, 99, 0, 0, 0, {}, nullptr, nullptr, 0});
        // Three named bundles (the second place is empty); the low 16 bits of a count are kept.
        AddRecord("ExchangeData", sizeof(RvExchangeDataRecord),
                  ExchangeRow(TICKET, {{"薬草セット", {{HERB, 3}, {0, 0}, {STONE, 1}}},
                                       {"", {{GEM, 1}}},
                                       {"宝石セット", {{GEM, 0x10002}}},
                                       {"幻の品", {{NAMELESS, 1}}}}));
        AddRecord("ExchangeData", sizeof(RvExchangeDataRecord),
                  ExchangeRow(DEVIL_TICKET, {{"ピクシー", {{PIXIE, 1}}}, {"誰か", {{999, 1}}}}));
        catalogue_test::RawRecord kDevil(sizeof(RvDevilDataRecord));
        kDevil.Put<int32_t>(0, PIXIE).PutText(RvTextField::DEVIL_NAME, "Pixie");
        kDevil.Put<uint8_t>(RvDevilField::RACE, 5).Put<int32_t>(RvDevilField::MODEL_ID, PIXIE_MODEL);
        AddRecord("DevilData", sizeof(RvDevilDataRecord), kDevil);
        WriteModels({{{0, PIXIE_MODEL}}});
        RvTableFileWriter kSkills(4);
        talveri::test::AddSkillDataRecord(kSkills, catalogue_test::RawRecord(208).Put<int32_t>(0, USE_SKILL).Bytes());
        WriteEncrypted("BinaryData/Shield/SkillData.bin", kSkills.Bytes());
        WriteEncrypted("BinaryData/Shield/SkillDataFormat.txt", talveri::test::kSkillDataSchema);
        WriteEncrypted("BinaryData/Shield/CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        WriteEncrypted("BinaryData/Shield/CMessageData_System.bin",
                       catalogue_test::MessageRecordFile({{1300, "%sで%sを仲魔にした"},
                                                          {1301, "%sの交換に失敗した"},
                                                          {1302, "%sを交換した"},
                                                          {1303, "%sを%d個手に入れた"},
                                                          {1304, "%sの交換に失敗した"},
                                                          {1305, "%sは交換できない"}}));
        ClientTexts({{3, "・"}, {10024, "妖精"}});
        StartItems({{12000, "OK"},
                    {12001, "キャンセル"},
                    {12100, "アイテム交換"},
                    {12101, "悪魔交換"},
                    {13000, "はい"},
                    {13001, "いいえ"},
                    {13101, "以下と交換します"},
                    {13102, "よろしいですか？"}});
        BitmapFontImages();
        TakeRequests();
    }
    void UseTicket(int32_t iTicket)
    {
        Put(Held(0, iTicket, TICKET_SERIAL, 1));
        const uint64_t ullSerial = static_cast<uint64_t>(TICKET_SERIAL);
        Request(new RvProcRequest99Message(
            RV_TMES_OPEN_PROCESS, RV_INTERFACE_EXCHANGE_TICKET, ACTION, USE_SKILL, GameInfo()->GetItemData(iTicket),
            static_cast<int32_t>(ullSerial & 0xFFFFFFFFu), static_cast<int32_t>(ullSerial >> 32)));
        Run();
        TakeMessages();
    }
    RvInterfaceExchangeTicketTask* Task() const
    {
        return dynamic_cast<RvInterfaceExchangeTicketTask*>(Tasks()->FindTask(RvInterfaceExchangeTicketTask::TYPE_ID));
    }
    RvUI_Window_Ticket_Excng* List() { return WindowById<RvUI_Window_Ticket_Excng>(RV_WINDOW_TICKET_EXCNG); }
    RvUI_Window_Ticket_Excng_Confirm* Confirm()
    {
        return WindowById<RvUI_Window_Ticket_Excng_Confirm>(RV_WINDOW_TICKET_EXCNG_CONFIRM);
    }
    bool ClickAndRun(const std::string& kPath)
    {
        const bool bClicked = Click(kPath);
        Run();
        return bClicked;
    }
    void Answer(int64_t llSerial, int8_t cOption, int32_t iResult)
    {
        Tasks()->PostMessage(new RvTaskMessage786(llSerial, cOption, iResult));
        Run();
    }
    void SkillReport(int32_t iUnit, uint8_t ucAction, uint8_t ucLast)
    {
        Tasks()->PostMessage(
            new RvTaskMessage304(iUnit, USE_SKILL, static_cast<int8_t>(ucAction), 0.0f, 0, 0.0f, ucLast));
        Run();
    }
    int PauseCount(int32_t iType) const
    {
        const RvGameProcManager::ProcessSlot* pkSlot = m_pkProc->GetSlot(iType);
        return pkSlot ? pkSlot->m_iPauseCount : 0;
    }
    bool OkEnabled() { return !(List()->GetOkButton()->GetFlagWord1() & GFC_CF_DISABLED); }
};

TEST_F(ExchangeTicketTask, TheListShowsTheNamedBundlesWithTheirContents)
{
    UseTicket(TICKET);
    ASSERT_NE(Task(), nullptr);
    ASSERT_EQ(StateOf(RV_WINDOW_TICKET_EXCNG), KvUI_WindowCtrl::STATE_NORMAL);
    RvUI_Window_Ticket_Excng* pkList = List();
    // Three named bundles in table order; the one whose contents all lack data is kept.
    ASSERT_EQ(pkList->GetOptions().size(), 3u);
    EXPECT_EQ(pkList->GetOptions()[0].name, "薬草セット");
    EXPECT_EQ(pkList->GetOptions()[0].description, "・薬草\n・魔石");
    EXPECT_EQ(pkList->GetOptions()[1].description, "・宝石");
    EXPECT_EQ(pkList->GetOptions()[2].description, "");
    EXPECT_EQ(Task()->GetOptions()[1].entries[0].count, 2) << "the low 16 bits of the count";
    for (int i = 0; i < RvUI_Window_Ticket_Excng::ROWS; ++i)
        EXPECT_EQ(pkList->GetRow(i)->IsReactive(), i < 3) << i;
    EXPECT_EQ(TextOf("TicketExchange/Mode"), "アイテム交換");
    SaveScreen("RvUI_Window_Ticket_Excng-task");
    // OK without a chosen row does nothing; a row chosen enables it.
    EXPECT_FALSE(OkEnabled());
    ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Ok"));
    EXPECT_NE(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    ASSERT_TRUE(ClickAndRun("TicketExchange/Row1"));
    EXPECT_TRUE(OkEnabled());
    EXPECT_EQ(Task()->GetHighlighted(), 1);
    // Empty rows take no clicks.
    ASSERT_TRUE(ClickAndRun("TicketExchange/Row5"));
    EXPECT_EQ(Task()->GetHighlighted(), 1);
}

TEST_F(ExchangeTicketTask, AnItemBundleIsConfirmedExchangedAndTold)
{
    UseTicket(TICKET);
    ASSERT_TRUE(ClickAndRun("TicketExchange/Row1"));
    ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Ok"));
    ASSERT_EQ(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    RvUI_Window_Ticket_Excng_Confirm* pkConfirm = Confirm();
    ASSERT_EQ(pkConfirm->GetContents().size(), 1u);
    EXPECT_EQ(pkConfirm->GetContents()[0].iconId, 61003);
    EXPECT_EQ(pkConfirm->GetHeight(), 122);
    EXPECT_EQ(GString(pkConfirm->GetCell(0)->count->GetText().c_str()).ToUtf8(), "    2");
    // The list under it is dimmed and takes no input; the keyboard and shortcut tasks rest.
    EXPECT_TRUE(List()->GetOverlay()->IsVisible());
    EXPECT_TRUE(List()->GetFlagWord1() & GFC_CF_DISABLED);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 1);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_INTERFACE_SHORT_CUT), 1);
    SaveScreen("RvUI_Window_Ticket_Excng_Confirm-task");
    TakeRequests();
    ASSERT_TRUE(ClickAndRun("TicketExchangeConfirm/Yes"));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{EXCHANGE_GEMS});
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceExchangeTicketTask::FLAG_WAITING);
    // Clicks wait while the exchange is outstanding.
    ASSERT_TRUE(ClickAndRun("TicketExchangeConfirm/No"));
    EXPECT_EQ(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    // The answer names the option whose contents are told.
    TakeMessages();
    Answer(TICKET_SERIAL, 1, 0);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{FINISHED});
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"薬草交換券を交換した", "宝石を2個手に入れた"}));
    EXPECT_EQ(Task(), nullptr) << "a successful exchange ends the task";
    EXPECT_NE(StateOf(RV_WINDOW_TICKET_EXCNG), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 0);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_INTERFACE_SHORT_CUT), 0);
}

TEST_F(ExchangeTicketTask, AResultListsEveryContentInOrder)
{
    UseTicket(TICKET);
    ASSERT_TRUE(ClickAndRun("TicketExchange/Row0"));
    ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Ok"));
    ASSERT_EQ(Confirm()->GetContents().size(), 2u);
    ASSERT_TRUE(ClickAndRun("TicketExchangeConfirm/Yes"));
    TakeMessages();
    Answer(TICKET_SERIAL, 0, 0);
    EXPECT_EQ(ChatLines(),
              (std::vector<std::string>{"薬草交換券を交換した", "薬草を3個手に入れた", "魔石を1個手に入れた"}));
}

TEST_F(ExchangeTicketTask, RefusalsAndFailuresCancelTheUseAndTheTaskEndsOnTheServersReport)
{
    struct Case
    {
        int32_t iResult;
        int8_t cOption;
        std::vector<std::string> kLines;
    } akCases[] = {
        {-1, 2, {"薬草交換券の交換に失敗した"}}, // a failure with a valid option is told
        {-1, 7, {}},                             // with an option the list lacks nothing is told
        {-2, 2, {"薬草交換券は交換できない"}},   // refused
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iResult * 10 + k.cOption);
        UseTicket(TICKET);
        ASSERT_NE(Task(), nullptr);
        ASSERT_TRUE(ClickAndRun("TicketExchange/Row1"));
        ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Ok"));
        ASSERT_TRUE(ClickAndRun("TicketExchangeConfirm/Yes"));
        TakeRequests();
        TakeMessages();
        Answer(TICKET_SERIAL, k.cOption, k.iResult);
        EXPECT_EQ(ChatLines(), k.kLines);
        // The item use is cancelled; the task waits for the report.
        EXPECT_EQ(SentPackets(), std::vector<std::string>{CANCELLED});
        ASSERT_NE(Task(), nullptr);
        EXPECT_EQ(Task()->GetSendState(), RvInterfaceExchangeTicketTask::SENT_FAILED);
        // Reports of another unit, another use or not the last one leave it running.
        SkillReport(2002, ACTION, 1);
        SkillReport(OWN, ACTION + 1, 1);
        SkillReport(OWN, ACTION, 0);
        ASSERT_NE(Task(), nullptr);
        SkillReport(OWN, ACTION, 1);
        EXPECT_EQ(Task(), nullptr);
    }
}

TEST_F(ExchangeTicketTask, CancellingSendsTheCancelOnceAndWaitsForTheReport)
{
    UseTicket(TICKET);
    ASSERT_TRUE(ClickAndRun("TicketExchange/Row0"));
    ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Ok"));
    // "No" goes back to the list, which takes input again.
    ASSERT_TRUE(ClickAndRun("TicketExchangeConfirm/No"));
    EXPECT_NE(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Task()->GetChosen(), -1);
    EXPECT_FALSE(List()->GetOverlay()->IsVisible());
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 0);
    // With the confirmation open again, the list's close button cancels the use.
    ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Ok"));
    ASSERT_EQ(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    TakeRequests();
    Tasks()->PostMessageToType(new RvTaskMessage(RvTaskMessage956::CODE, GCD::SUB_CLOSE, 4),
                               RvInterfaceExchangeTicketTask::TYPE_ID);
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{CANCELLED});
    // The cancel button and an item list update send nothing more.
    ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Cancel"));
    Tasks()->PostMessage(new RvTaskMessage(263, 0, 0));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    // The refusal report of the use ends it (reason 17 does not) and the paused tasks are resumed.
    ASSERT_NE(Task(), nullptr);
    Tasks()->PostMessage(new RvTaskMessage307(OWN, USE_SKILL, static_cast<int8_t>(ACTION), 0, 17));
    Run();
    ASSERT_NE(Task(), nullptr);
    Tasks()->PostMessage(new RvTaskMessage307(OWN, USE_SKILL, static_cast<int8_t>(ACTION), 0, 3));
    Run();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 0);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_INTERFACE_SHORT_CUT), 0);
    EXPECT_NE(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_NE(StateOf(RV_WINDOW_TICKET_EXCNG), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(ExchangeTicketTask, ATicketThatLeavesTheBagOrLacksItsRecordCancels)
{
    // No exchange record: the use is cancelled at once.
    UseTicket(HERB);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{CANCELLED});
    SkillReport(OWN, ACTION, 1);
    ASSERT_EQ(Task(), nullptr);
    // The ticket traded away: the next tick cancels.
    UseTicket(TICKET);
    TakeRequests();
    Status().m_items.clear();
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{CANCELLED});
}

TEST_F(ExchangeTicketTask, ADevilBundleIsRefusedInTheForbiddenZones)
{
    UseTicket(DEVIL_TICKET);
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Task()->GetBundleKind(), RvInterfaceExchangeTicketTask::KIND_DEVILS);
    EXPECT_EQ(TextOf("TicketExchange/Mode"), "悪魔交換");
    // A devil without its records is left out of its bundle.
    ASSERT_EQ(List()->GetOptions().size(), 2u);
    EXPECT_EQ(List()->GetOptions()[0].description, "妖精 Pixie");
    EXPECT_EQ(List()->GetOptions()[1].description, "");
    Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 600101, 0), RvPlayerInfo::TYPE_ID);
    ASSERT_TRUE(ClickAndRun("TicketExchange/Row0"));
    ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Ok"));
    ASSERT_EQ(Confirm()->GetContents().size(), 1u);
    EXPECT_EQ(Confirm()->GetContents()[0].iconId, PIXIE_MODEL);
    EXPECT_EQ(Confirm()->GetContents()[0].description.substr(0, 6), "Pixie\n");
    TakeRequests();
    TakeMessages();
    ASSERT_TRUE(ClickAndRun("TicketExchangeConfirm/Yes"));
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"悪魔交換券は交換できない"});
    EXPECT_EQ(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    // Elsewhere it goes out, and success names the devil.
    Tasks()->SendMessageToType(new RvTaskMessage(RV_TMES_ZONE_CHANGE, 100, 0), RvPlayerInfo::TYPE_ID);
    ASSERT_TRUE(ClickAndRun("TicketExchangeConfirm/Yes"));
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"785:0d001002" + Le(TICKET_SERIAL, 8) + "00"});
    TakeMessages();
    Answer(TICKET_SERIAL, 0, 0);
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"悪魔交換券でPixieを仲魔にした"});
}

TEST_F(ExchangeTicketTask, IsDevilExchangeZone)
{
    const std::pair<int32_t, bool> akCases[] = {{600101, true}, {610101, true}, {600100, false}, {0, false}};
    for (const auto& k : akCases)
        EXPECT_EQ(RvInterfaceExchangeTicketTask::IsDevilExchangeZone(k.first), k.second) << k.first;
}

TEST_F(ExchangeTicketTask, AnEventSceneInterruptsTheChoiceAndHoldsBackTheCancel)
{
    TicketEventStandIn* pkEvents = AddTask(new TicketEventStandIn, 21);
    UseTicket(TICKET);
    ASSERT_TRUE(ClickAndRun("TicketExchange/Row0"));
    ASSERT_TRUE(ClickAndRun("TicketExchange/ButtonBar/Ok"));
    ASSERT_EQ(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    pkEvents->m_bPlaying = true;
    Run();
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceExchangeTicketTask::FLAG_EVENT);
    // A cancel during the scene is not sent.
    TakeRequests();
    Tasks()->PostMessage(new RvTaskMessage(263, 0, 0));
    Run();
    EXPECT_TRUE(SentPackets().empty());
    EXPECT_FALSE(Task()->GetFlags() & RvInterfaceExchangeTicketTask::FLAG_CANCEL_SENT);
    // After the scene the confirmation is closed and the list shown again with nothing chosen.
    pkEvents->m_bPlaying = false;
    Run();
    EXPECT_FALSE(Task()->GetFlags() & RvInterfaceExchangeTicketTask::FLAG_EVENT);
    EXPECT_NE(StateOf(RV_WINDOW_TICKET_EXCNG_CONFIRM), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Task()->GetChosen(), -1);
    EXPECT_EQ(Task()->GetHighlighted(), -1);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 0);
    // The next trigger sends the cancel that waited.
    Tasks()->PostMessage(new RvTaskMessage(263, 0, 0));
    Run();
    EXPECT_EQ(SentPackets(), std::vector<std::string>{CANCELLED});
}

} // namespace ticket_test
} // namespace
} // namespace window_test
