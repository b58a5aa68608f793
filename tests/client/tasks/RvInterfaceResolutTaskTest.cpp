// Item resolution as a player uses it: the tool's skill opens task 159 with window 358 listing what the tool can
// break down (kind 63 first) beside the tank window in its view-only mode; a candidate shows its materials with
// the rate table's chances, the resolve button asks (warning when the tank would overflow), yes sends the request
// (740, packet 508) and closes the selection and the tank, and the result (763) shows the materials obtained in
// window 359.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Resolut.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Tank.h"
#include "client/game/records/RvBattleMessages.h"
#include "client/game/records/RvCraftMessages.h"
#include "client/tasks/RvInterfaceResolutTask.h"
#include "client/tasks/RvInterfaceTankTask.h"
#include "client/game/RvInterfaceMessages.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {
namespace resolut_test {

constexpr int32_t TOOL = 42001;     // resolution tool, position 0 of the tool list
constexpr int32_t ODD_TOOL = 42025; // kind 65 but not in the tool list
constexpr int32_t RESOLUT_SWORD = 3001;     // its own row; not stackable
constexpr int32_t STONE = 3002;     // kind 63, stackable, its own row
constexpr int32_t SCRAP = 3003;     // listed only through the row of its kind 20
constexpr int32_t APPLE = 3004;     // no row
constexpr int32_t IRON = 5001;
constexpr int32_t COPPER = 5002;
constexpr int32_t CRYSTAL = 5003; // no tank row
constexpr int64_t TOOL_SERIAL = 0x0000000300000077;
constexpr int64_t SWORD_SERIAL = 0x11;
constexpr int64_t STONE_SERIAL = 0x22;
constexpr uint8_t ACTION = 7;

// A DisassemblyData row: id, item id (0 for a kind row), kind, then up to eight (material, count, factor).
catalogue_test::RawRecord ResolutionRow(int32_t iId, int32_t iItemId, uint8_t ucKind,
                                        std::vector<std::tuple<uint32_t, uint16_t, int16_t>> kOutputs)
{
    catalogue_test::RawRecord kRow(76);
    kRow.Put<int32_t>(0, iId).Put<uint32_t>(4, static_cast<uint32_t>(iItemId)).Put<uint8_t>(8, ucKind);
    for (size_t i = 0; i < kOutputs.size(); ++i) {
        kRow.Put<uint32_t>(12 + 8 * i, std::get<0>(kOutputs[i]));
        kRow.Put<uint16_t>(16 + 8 * i, std::get<1>(kOutputs[i]));
        kRow.Put<int16_t>(18 + 8 * i, std::get<2>(kOutputs[i]));
    }
    return kRow;
}

// A DisassemblyTriggerData row: the material and its rate (hundredths of a percent) for tool position 0.
catalogue_test::RawRecord TriggerRow(int32_t iMaterial, uint16_t usRate)
{
    catalogue_test::RawRecord kRow(20);
    kRow.Put<int32_t>(0, iMaterial).Put<uint16_t>(4, usRate);
    return kRow;
}

class ResolutTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceResolutTask::TYPE_ID);
        kTypes.insert(RvInterfaceTankTask::TYPE_ID);
        // No logout request and no gathering runs.
        kTypes.insert(30);
        kTypes.insert(156);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({TOOL, 1, 65, 0, 0, 0, 99, 0, 0, 0, {}, "分解の槌", "", 60010});
        AddItem({ODD_TOOL, 1, 65, 0, 0, 0, 99, 0, 0, 0, {}, "古い槌", "", 60011});
        AddItem({RESOLUT_SWORD, 0, 10, 3, 0, 0, 1, 30, 0, 0, {}, "鉄の剣", "", 60001});
        AddItem({STONE, 1, 63, 0, 0, 0, 99, 0, 0, 0, {}, "原石", "", 60002});
        AddItem({SCRAP, 1, 20, 0, 0, 0, 99, 0, 0, 0, {}, "がらくた", "", 60003});
        AddItem({APPLE, 1, 30, 0, 0, 0, 99, 0, 0, 0, {}, "りんご", "", 60004});
        AddItem({IRON, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "鉄鉱石", "", 60005});
        AddItem({COPPER, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "銅鉱石", "", 60006});
        AddItem({CRYSTAL, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "水晶", "", 60007});
        // Sword: 2 iron at 50.00% x 1.5 = 75.00%, 1 copper at 80.00% x 1.5 = 120% kept to 100.00%.
        AddRecord("DisassemblyData", 76, ResolutionRow(1, RESOLUT_SWORD, 0, {{IRON, 2, 150}, {COPPER, 1, 150}}));
        // Stone: 1 iron twice over (the tank check adds them up) and a crystal; 20.00% x 0.33 = 6.60%.
        AddRecord("DisassemblyData", 76,
                  ResolutionRow(2, STONE, 0, {{IRON, 1, 100}, {CRYSTAL, 3, 33}, {IRON, 1, 100}}));
        AddRecord("DisassemblyData", 76, ResolutionRow(3, 0, 20, {{IRON, 4, 100}}));
        AddRecord("DisassemblyTriggerData", 20, TriggerRow(IRON, 5000));
        AddRecord("DisassemblyTriggerData", 20, TriggerRow(COPPER, 8000));
        AddRecord("DisassemblyTriggerData", 20, TriggerRow(CRYSTAL, 2000));
        AddRecord("TankData", 12, TankDataRow(1, IRON, 100));
        AddRecord("TankData", 12, TankDataRow(2, COPPER, 50));
        const std::string kShield = "BinaryData/Shield/";
        WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        WriteEncrypted(kShield + "CMessageData_System.bin",
                       catalogue_test::MessageRecordFile({{965, "分解できません。"},
                                                          {966, "分解できるアイテムがありません。"},
                                                          {968, "分解に失敗しました。"},
                                                          {971, "%sを%d回分解した。"},
                                                          {972, "何も得られなかった。"}}));
        ClientTexts({{33020, "%sを分解しますか？"},
                     {33021, "%sを分解するとタンクがあふれます。分解しますか？"},
                     {33022, "分解できない状態です。"},
                     {33023, "分解は中止されました。"},
                     {33024, "ほかの依頼があります。"}});
        StartItems({{59000, "分解する"},
                    {59001, "やめる"},
                    {59002, "アイテム分解"},
                    {59003, "分解結果"},
                    {59004, "使用する道具"},
                    {59005, "%d個 手に入れた"},
                    {59006, "<R:1>を<R:2>回分解しました"},
                    {58100, "マテリアルタンク"},
                    {58000, "取り出す"},
                    {58001, "前へ"},
                    {58002, "次へ"},
                    {58003, "閉じる"}});
        BitmapFontImages();
        Player().m_flagSet[239 / 8] |= static_cast<uint8_t>(1u << (239 % 8));
        Put(Held(0, TOOL, TOOL_SERIAL, 3));
        Put(Held(1, RESOLUT_SWORD, SWORD_SERIAL, 1));
        Put(Held(2, APPLE, 0x44, 2));
        Put(Held(3, SCRAP, 0x33, 1));
        Put(Held(4, STONE, STONE_SERIAL, 5));
        Stock(IRON, 95);
        TakeRequests();
    }
    void OpenResolut(int32_t iTool = TOOL)
    {
        const uint64_t ullSerial = static_cast<uint64_t>(TOOL_SERIAL);
        Request(new RvProcRequest91Message(
            RV_TMES_OPEN_PROCESS, RV_INTERFACE_RESOLUT, ACTION, 9200, GameInfo()->GetItemData(iTool),
            static_cast<int32_t>(ullSerial & 0xFFFFFFFFu), static_cast<int32_t>(ullSerial >> 32)));
        Run();
    }
    RvInterfaceResolutTask* Task() const
    {
        return dynamic_cast<RvInterfaceResolutTask*>(Tasks()->FindTask(RvInterfaceResolutTask::TYPE_ID));
    }
    RvInterfaceTankTask* Tank() const
    {
        return dynamic_cast<RvInterfaceTankTask*>(Tasks()->FindTask(RvInterfaceTankTask::TYPE_ID));
    }
    RvUI_Window_Resolut* Select() { return WindowById<RvUI_Window_Resolut>(RV_WINDOW_RESOLUT_0); }
    RvUI_Window_Resolut* Result() { return WindowById<RvUI_Window_Resolut>(RV_WINDOW_RESOLUT_1); }
    bool ClickAndRun(GCtrl* pkControl)
    {
        const bool bClicked = Click(pkControl);
        Run();
        return bClicked;
    }
    void Reply(int32_t iResult, std::vector<RvItemCount> kProducts, uint16_t usNumber = 3)
    {
        RvTaskMessage763* pkResult = new RvTaskMessage763();
        pkResult->m_value1 = TOOL_SERIAL;
        pkResult->m_value2 = STONE_SERIAL;
        pkResult->m_result = iResult;
        pkResult->m_shownValue = usNumber;
        pkResult->m_count = static_cast<int32_t>(kProducts.size());
        pkResult->m_products = kProducts;
        PostToAllTasks(pkResult);
        Run();
    }
    // The candidates listed, by item id.
    std::vector<int32_t> Listed() const
    {
        std::vector<int32_t> kOut;
        for (const ResolutCandidate& k : Task()->GetCandidates())
            kOut.push_back(k.itemId);
        return kOut;
    }
    // Chooses the candidate, presses resolve and answers the question (yes or no); the question's text.
    std::string ResolveAndAnswer(int iCandidate, bool bYes)
    {
        EXPECT_TRUE(ClickAndRun(Select()->GetCandidateIcon(iCandidate)));
        EXPECT_TRUE(ClickAndRun(Select()->GetButton(0)));
        const std::string kQuestion = TextOf("YesNo/MessageA");
        EXPECT_TRUE(ClickAndRun(Find(bYes ? "YesNo/AnswerBar/Answers/Yes" : "YesNo/AnswerBar/Answers/No")));
        return kQuestion;
    }
    static std::string Name(const MaterialLineView& kLine) { return std::string(kLine.name, kLine.NameLength()); }
};

// Packet 508: size 20, id 508, the tool's serial and the stone's.
const char* const RESOLVE_STONE = "740:1400fc0177000000030000002200000000000000";
// Packet 49 (295): size 13, id 49, the own unit, the action byte, the own unit.
const char* const DONE = "295:0d003100e903000007e9030000";
// Packet 50 (296): size 9, id 50, the own unit and the action byte.
const char* const ABANDONED = "296:09003200e903000007";

TEST_F(ResolutTask, TheSelectionListsWhatTheToolBreaksDownWithTheRateTablesChances)
{
    OpenResolut();
    ASSERT_NE(Task(), nullptr);
    ASSERT_EQ(StateOf(RV_WINDOW_RESOLUT_0), KvUI_WindowCtrl::STATE_NORMAL);
    // Kind 63 first, then the others in slot order; the apple has no row.
    EXPECT_EQ(Listed(), (std::vector<int32_t>{STONE, RESOLUT_SWORD, SCRAP}));
    RvUI_Window_Resolut* pkWindow = Select();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_EQ(pkWindow->GetCandidates().size(), 3u);
    EXPECT_EQ(pkWindow->GetCandidates()[0].count, 5) << "a stack shows its count";
    EXPECT_EQ(pkWindow->GetCandidates()[1].count, -1) << "the sword does not stack";
    EXPECT_EQ(pkWindow->GetToolIcon()->GetGCD().m_iWindowHandle, RvUI_InterfaceManager::GetWindow(RV_WINDOW_RESOLUT_0));
    // The tank is beside it in its view-only mode, fixed.
    ASSERT_NE(Tank(), nullptr);
    EXPECT_EQ(Tank()->GetMode(), 1);
    ASSERT_EQ(StateOf(RV_WINDOW_TANK), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_FALSE(WindowById<RvUI_Window_Tank>(RV_WINDOW_TANK)->IsMovable());
    EXPECT_TRUE(pkWindow->GetOutputs().empty());

    struct Case
    {
        int iCandidate;
        std::vector<std::pair<std::string, float>> kRows;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {1, {{"鉄鉱石", 75.0f}, {"銅鉱石", 100.0f}}, "the sword: 75.00% and a chance kept to 100.00%"},
        {0, {{"鉄鉱石", 50.0f}, {"水晶", 6.6f}, {"鉄鉱石", 50.0f}}, "the stone: every entry in row order"},
        {2, {}, "listed through its kind's row only: no outputs"},
    };
    for (const Case& k : akCases) {
        ASSERT_TRUE(ClickAndRun(pkWindow->GetCandidateIcon(k.iCandidate))) << k.pcWhy;
        EXPECT_EQ(Task()->GetSelectedIndex(), k.iCandidate) << k.pcWhy;
        const std::vector<MaterialLineView>& kLines = pkWindow->GetOutputs();
        ASSERT_EQ(kLines.size(), k.kRows.size()) << k.pcWhy;
        for (size_t i = 0; i < kLines.size(); ++i) {
            EXPECT_EQ(Name(kLines[i]), k.kRows[i].first) << k.pcWhy;
            EXPECT_NEAR(kLines[i].SecondAsFloat(), k.kRows[i].second, 0.001) << k.pcWhy;
        }
    }
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());

    // Cancel ends the task, gives the skill action up and ends the tank, which no tank task ran before.
    TakeRequests();
    ASSERT_TRUE(ClickAndRun(pkWindow->GetButton(1)));
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(Tank(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_RESOLUT_0), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_NE(StateOf(RV_WINDOW_TANK), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(SentPackets(), std::vector<std::string>{ABANDONED});
}

TEST_F(ResolutTask, TheQuestionWarnsWhenTheTankWouldOverflowAndYesSendsTheRequest)
{
    OpenResolut();
    ASSERT_NE(Task(), nullptr);
    struct Case
    {
        int iCandidate;
        int32_t iStored;
        const char* pcQuestion;
        const char* pcWhy;
    };
    const Case akCases[] = {
        // One resolution of 2 iron: 95 + 2 fits in 100.
        {1, 95, "鉄の剣を分解しますか？", "a sword resolves once whatever the tools"},
        // Five stones, three tools: 3 resolutions of 1 + 1 iron: 95 + 6 > 100.
        {0, 95, "原石を分解するとタンクがあふれます。分解しますか？", "both iron entries count, three times"},
        {0, 94, "原石を分解しますか？", "exactly full is no overflow"},
    };
    for (const Case& k : akCases) {
        Stock(IRON, k.iStored);
        EXPECT_EQ(ResolveAndAnswer(k.iCandidate, false), k.pcQuestion) << k.pcWhy;
        EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr) << "the question is ended";
        EXPECT_TRUE(SentPackets().empty()) << k.pcWhy;
        EXPECT_EQ(StateOf(RV_WINDOW_RESOLUT_0), KvUI_WindowCtrl::STATE_NORMAL) << "no: back to choosing";
    }
    // A material the tank does not list never overflows.
    Player().m_tank.clear();
    EXPECT_EQ(ResolveAndAnswer(0, false), "原石を分解しますか？");

    EXPECT_EQ(ResolveAndAnswer(0, true), "原石を分解しますか？");
    EXPECT_EQ(SentPackets(), std::vector<std::string>{RESOLVE_STONE});
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceResolutTask::FLAG_WAITING);
    EXPECT_NE(StateOf(RV_WINDOW_RESOLUT_0), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(Tank(), nullptr) << "the tank ends on yes";
    EXPECT_EQ(Task()->GetTargetSerial(), STONE_SERIAL);
}

TEST_F(ResolutTask, TheResultShowsTheMaterialsObtainedAndASecondResultIsIgnored)
{
    OpenResolut();
    ASSERT_NE(Task(), nullptr);
    ResolveAndAnswer(0, true);
    // While the request is outstanding the resolve button (its message) asks nothing.
    Post(new RvTaskMessage(RvTaskMessage957::CODE, 0, 0), RvInterfaceResolutTask::TYPE_ID);
    Run();
    EXPECT_EQ(Tasks()->FindTask(RV_TASK_TYPE_INTERFACE_YES_NO), nullptr);
    TakeRequests();
    TakeMessages();
    // 9999 has no client data: dropped from the list.
    Reply(0, {{IRON, 4}, {9999, 1}, {CRYSTAL, 2}});
    ASSERT_EQ(StateOf(RV_WINDOW_RESOLUT_1), KvUI_WindowCtrl::STATE_NORMAL);
    RvUI_Window_Resolut* pkResult = Result();
    ASSERT_NE(pkResult, nullptr);
    ASSERT_EQ(pkResult->GetOutputs().size(), 2u);
    EXPECT_EQ(Name(pkResult->GetOutputs()[0]), "鉄鉱石");
    EXPECT_EQ(pkResult->GetOutputs()[1].SecondAsFloat(), 2.0f);
    EXPECT_EQ(GString(pkResult->GetResultCaption()->GetText()).ToUtf8(), "原石を3回分解しました");
    EXPECT_EQ(GString(pkResult->GetOutputRow(0).obtained->GetText()).ToUtf8(), "4個 手に入れた");
    EXPECT_EQ(SentPackets(), std::vector<std::string>{DONE});
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"原石を3回分解した。"});
    // The keyboard and shortcut tasks are paused while the result shows.
    EXPECT_TRUE(Task()->IsInputPaused());
    for (int32_t iType : {RV_TASK_TYPE_KEYBOARD_OPERATE, RV_TASK_TYPE_INTERFACE_SHORT_CUT}) {
        ASSERT_NE(m_pkProc->GetSlot(iType), nullptr) << iType;
        EXPECT_EQ(m_pkProc->GetSlot(iType)->m_iPauseCount, 1) << iType;
    }
    EXPECT_FALSE(Task()->GetFlags() & RvInterfaceResolutTask::FLAG_WAITING);

    Reply(0, {{IRON, 9}});
    EXPECT_EQ(pkResult->GetOutputs().size(), 2u) << "nothing was asked for any more";
    ASSERT_TRUE(ClickAndRun(pkResult->GetButton(1)));
    EXPECT_EQ(Task(), nullptr);
    EXPECT_NE(StateOf(RV_WINDOW_RESOLUT_1), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(SentPackets().empty()) << "a shown result gives nothing up";
    for (int32_t iType : {RV_TASK_TYPE_KEYBOARD_OPERATE, RV_TASK_TYPE_INTERFACE_SHORT_CUT})
        EXPECT_EQ(m_pkProc->GetSlot(iType)->m_iPauseCount, 0) << iType;
}

TEST_F(ResolutTask, AFailedResultEndsTheTaskWithItsText)
{
    struct Case
    {
        int32_t iResult;
        std::vector<std::string> kLines;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {-19, {"分解できない状態です。"}, "-19: client text 33022"},
        {-6, {"分解に失敗しました。"}, "-6: system message 968"},
        {-1, {"分解は中止されました。"}, "-1: client text 33023"},
        {-3, {}, "another code: nothing shown"},
        {0, {"何も得られなかった。"}, "success without materials: system message 972"},
    };
    for (const Case& k : akCases) {
        OpenResolut();
        ASSERT_NE(Task(), nullptr) << k.pcWhy;
        ResolveAndAnswer(0, true);
        TakeMessages();
        TakeRequests();
        Reply(k.iResult, {});
        EXPECT_EQ(ChatLines(), k.kLines) << k.pcWhy;
        if (k.iResult != 0) {
            EXPECT_EQ(Task(), nullptr) << k.pcWhy;
            EXPECT_EQ(SentPackets(), std::vector<std::string>{ABANDONED}) << k.pcWhy;
        } else {
            ASSERT_NE(Task(), nullptr);
            ASSERT_TRUE(ClickAndRun(Result()->GetButton(1)));
        }
        EXPECT_EQ(Task(), nullptr) << k.pcWhy;
    }
}

TEST_F(ResolutTask, ATaskThatCannotStartEndsAtOnce)
{
    struct Case
    {
        int32_t iTool;
        bool bFlag;
        bool bBag;
        std::vector<std::string> kLines;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {TOOL, false, true, {"分解できません。"}, "without the player's flag: system message 965"},
        {ODD_TOOL, true, true, {}, "a kind-65 item outside the tool list: no text"},
        {RESOLUT_SWORD, true, true, {}, "an item that is no tool"},
        {TOOL, true, false, {"分解できるアイテムがありません。"}, "nothing to resolve: system message 966"},
    };
    for (const Case& k : akCases) {
        if (k.bFlag)
            Player().m_flagSet[239 / 8] |= static_cast<uint8_t>(1u << (239 % 8));
        else
            Player().m_flagSet[239 / 8] &= static_cast<uint8_t>(~(1u << (239 % 8)));
        if (!k.bBag) {
            RvItemRecord kTool = Status().m_items[0];
            Status().m_items.clear();
            Put(kTool);
        }
        TakeMessages();
        TakeRequests();
        OpenResolut(k.iTool);
        EXPECT_EQ(Task(), nullptr) << k.pcWhy;
        EXPECT_NE(StateOf(RV_WINDOW_RESOLUT_0), KvUI_WindowCtrl::STATE_NORMAL) << k.pcWhy;
        EXPECT_EQ(Tank(), nullptr) << k.pcWhy;
        EXPECT_EQ(ChatLines(), k.kLines) << k.pcWhy;
        EXPECT_EQ(SentPackets(), std::vector<std::string>{ABANDONED}) << k.pcWhy;
    }
}

TEST_F(ResolutTask, ATankThatRanBeforeGetsItsNormalModeBackAndABlockedPlayerEndsTheTask)
{
    Request(new RvProcRequestMessage(RV_INTERFACE_TANK, 0, 0, 0, 0));
    ASSERT_NE(Tank(), nullptr);
    OpenResolut();
    ASSERT_NE(Task(), nullptr);
    EXPECT_TRUE(Task()->GetFlags() & RvInterfaceResolutTask::FLAG_TANK_BEFORE);
    EXPECT_EQ(Tank()->GetMode(), 1);
    // A downed player (state 6) ends the resolution at its next step; the tank goes back to mode 0.
    Status().m_state = 6;
    Run();
    Status().m_state = 0;
    EXPECT_EQ(Task(), nullptr);
    ASSERT_NE(Tank(), nullptr);
    EXPECT_EQ(Tank()->GetMode(), 0);
    EXPECT_TRUE(WindowById<RvUI_Window_Tank>(RV_WINDOW_TANK)->IsMovable());
}

} // namespace resolut_test
} // namespace
} // namespace window_test
