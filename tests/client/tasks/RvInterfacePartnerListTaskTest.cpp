// The partner devil list task with window 201 as a player uses it: the rows and header built from the player's
// data, the table following the COMP capacity, drags between slots (the request's bytes and the local map), summon
// by pressing the selected row, the reasons a devil cannot be summoned, and the release question answered.

#include "tests/client/tasks/PartnerDevilTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PartnerList.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_YesNo.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/tasks/RvInterfacePartnerListTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

// Runs the partner list task on a player whose devils each test places slot by slot, and reads the
// outcome from the rows, from the player's devil map, from the requests sent and from the chat
// lines. Open asks for the interface, gives the rows the names that the click paths use and drops
// what was recorded while opening, so a test sees only what its own actions caused. Tests with
// several sets of devils end the task and clear the map between them. Clicks, drags and posted
// messages take effect in the Run that follows.
class PartnerListTask : public PartnerDevilTaskTest
{
protected:
    void SetUp() override
    {
        PartnerDevilTaskTest::SetUp();
        // Text 25050 is a format: its %s takes the devil's name in the release question.
        StartPartners({{54000, "詳細"},
                       {54001, "召喚"},
                       {54002, "解放"},
                       {54003, "閉じる"},
                       {54100, "仲魔リスト"},
                       {54101, "ドラッグで並べ替え"}},
                      {{110, "召喚"}, {111, "帰還"}, {25050, "%sと別れますか?"}});
    }
    RvUI_Window_PartnerList* Open()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_PARTNER_LIST, 0, 0, 0, 0));
        Run();
        RvUI_Window_PartnerList* pkWindow = WindowById<RvUI_Window_PartnerList>(RV_WINDOW_PARTNER_LIST_0);
        NameRows();
        TakeMessages();
        TakeRequests();
        return pkWindow;
    }
    void NameRows()
    {
        // Ten is more than the six rows of the usual capacity; rows the table does not have come
        // back as null and are passed over. Rows added later stay unnamed until this runs again.
        if (RvUI_Window_PartnerList* pkWindow = WindowById<RvUI_Window_PartnerList>(RV_WINDOW_PARTNER_LIST_0))
            for (int i = 0; i < 10; ++i)
                if (RvUI_PartnerListCellCtrl* pkRow = pkWindow->GetRow(i))
                    pkRow->SetName(("Row" + std::to_string(i)).c_str());
    }
    RvInterfacePartnerListTask* Task() const
    {
        return dynamic_cast<RvInterfacePartnerListTask*>(Tasks()->FindTask(RvInterfacePartnerListTask::TYPE_ID));
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    static uint32_t Color(const GLabelCtrl* pkLabel)
    {
        const GPropertyValue* pkColor = pkLabel->FindProperty(GFC_Control_Label_Color_Text_Default);
        // A label without the colour property gives 0, which matches no expected colour, as those
        // are all opaque.
        return pkColor ? static_cast<uint32_t>(pkColor->number) : 0;
    }
    std::vector<std::string> ChatLines()
    {
        std::vector<std::string> kLines;
        for (const TaskMessageRecord& kRecord : MessagesTo(RV_TASK_TYPE_INTERFACE_CHAT))
            if (const RvTaskMessage40* pkLine = kRecord.As<RvTaskMessage40>())
                kLines.push_back(pkLine->GetText());
        return kLines;
    }
    RvUI_PartnerListCellCtrl* Row(int i)
    {
        // Uses the window without a check, so the list must be open.
        return WindowById<RvUI_Window_PartnerList>(RV_WINDOW_PARTNER_LIST_0)->GetRow(i);
    }
};

TEST_F(PartnerListTask, RowsShowTheDevilsOfTheirSlots)
{
    // The ids need more than 32 bits, and slot 1 stays empty between filled ones, so a row must
    // look up its own slot and not count devils.
    Devil(0, 0x100000001LL, "ピクシー", 8, 3);
    Devil(2, 0x100000002LL, "ケルベロス", 45, 150); // above the player's level and magnetite
    // The byte 200 is read as 200 - 256 = -56, which is below the player's level, so the row is
    // not marked red.
    Devil(3, 0x100000003LL, "ゴースト", static_cast<int8_t>(200), 12);
    RvUI_Window_PartnerList* pkWindow = Open();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_PARTNER_LIST_0), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(pkWindow->GetTable()->GetItemCount(1), 6);
    struct Case
    {
        int iRow;
        const char* pcName;
        const char* pcLevel;
        const char* pcCost;
        uint32_t uiNameColor;
        uint32_t uiLevelColor;
        uint32_t uiCostColor;
        bool bShown;
    };
    // The level is padded to two columns, so 8 and 45 end at the same place; an empty slot has the
    // cost -1 without padding.
    const Case akCases[] = {
        // Ready: light cyan; cost padded to four columns.
        {0, "ピクシー", "Lv 8", "   3", 0xFFDCFFFFu, 0xFFDCFFFFu, 0xFFDCFFFFu, true},
        // Empty: grey texts and its parts hidden.
        {1, "NO DATA", "Lv  ", "-1", 0xFF808080u, 0xFF808080u, 0xFF808080u, false},
        // Level and cost above the player's: red, the name grey.
        {2, "ケルベロス", "Lv45", " 150", 0xFF808080u, 0xFFFF4040u, 0xFFFF4040u, true},
        // A level byte of 200 is negative as a character: no number.
        {3, "ゴースト", "Lv  ", "  12", 0xFFDCFFFFu, 0xFFDCFFFFu, 0xFFDCFFFFu, true},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.iRow);
        RvUI_PartnerListCellCtrl* pkRow = pkWindow->GetRow(k.iRow);
        ASSERT_NE(pkRow, nullptr);
        EXPECT_EQ(Text(pkRow->GetNameLabel()), k.pcName);
        EXPECT_EQ(Text(pkRow->GetLevelLabel()), k.pcLevel);
        EXPECT_EQ(Text(pkRow->GetCostLabel()), k.pcCost);
        EXPECT_EQ(Color(pkRow->GetNameLabel()), k.uiNameColor);
        EXPECT_EQ(Color(pkRow->GetLevelLabel()), k.uiLevelColor);
        EXPECT_EQ(Color(pkRow->GetCostLabel()), k.uiCostColor);
        EXPECT_EQ(pkRow->GetNameLabel()->IsVisible(), k.bShown);
    }
    EXPECT_EQ(pkWindow->GetRow(0)->GetHpGauge()->GetValue(), 30.0f);
    EXPECT_EQ(pkWindow->GetRow(0)->GetHpGauge()->GetMaxValue(), 40.0f);
    EXPECT_NE(pkWindow->GetRow(0)->GetIcon()->GetLayerBitmap(1), nullptr) << "the devil's picture";
    EXPECT_EQ(pkWindow->GetCountText()->GetText(), u"03/06");
    EXPECT_EQ(pkWindow->GetProperty(0)->GetValueText()->GetText(), u"12,345");
    EXPECT_EQ(pkWindow->GetProperty(1)->GetValueText()->GetText(), u"50");
    SaveScreen("RvUI_Window_PartnerList-task");

    // A capacity raised to 8 gives two more rows at the next frame, drawn empty.
    Player().m_devilCapacity = 8;
    // No message announces the new capacity: the task finds it by itself in the next frame, and
    // the same window grows from 6 to 8 rows.
    Run();
    EXPECT_EQ(pkWindow->GetTable()->GetItemCount(1), 8);
    EXPECT_EQ(Text(pkWindow->GetRow(7)->GetNameLabel()), "NO DATA");
    EXPECT_EQ(Text(pkWindow->GetRow(0)->GetNameLabel()), "ピクシー");
    EXPECT_EQ(pkWindow->GetCountText()->GetText(), u"03/08");
}

TEST_F(PartnerListTask, DraggingMovesOrSwapsDevilsAtOnce)
{
    struct Case
    {
        int iFrom;
        int iTo;
        bool bSent;
        std::map<int32_t, int64_t> kAfter;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {0, 4, true, {{4, 11}, {1, 12}}, "onto an empty slot: moved there"},
        {0, 1, true, {{1, 11}, {0, 12}}, "onto an occupied slot: the two swap"},
        {0, 0, false, {{0, 11}, {1, 12}}, "onto itself: nothing"},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhy);
        // The list of the case before is still open; it is ended so that Open starts a new task.
        if (Task())
            EndTask(RvInterfacePartnerListTask::TYPE_ID);
        Player().m_devils.clear();
        Devil(0, 11, "ピクシー", 8, 3);
        Devil(1, 12, "ジャックフロスト", 9, 4);
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(DragTo("PartnerList/Table/Row" + std::to_string(k.iFrom) + "/Icon",
                           "PartnerList/Table/Row" + std::to_string(k.iTo) + "/Icon"));
        Run();
        // Char kind 0, LongLong id, Char place 0 (the list), Char slot.
        const std::vector<std::string> kExpected =
            k.bSent ? std::vector<std::string>{Le(0, 1) + Le(11, 8) + Le(0, 1) + Le(k.iTo, 1)}
                    : std::vector<std::string>{};
        // The request has 1 + 8 + 1 + 1 = 11 bytes and names the dragged devil and its new slot,
        // not the old one. A swap is still one request: the displaced devil is not mentioned.
        EXPECT_EQ(Sent(197, 11), kExpected);
        std::map<int32_t, int64_t> kNow;
        // The test delivers no answer to the request, so the map shows what the task changed on
        // its own.
        for (const auto& kEntry : Player().m_devils)
            kNow[kEntry.first] = kEntry.second->m_partnerInfo->m_objectId;
        EXPECT_EQ(kNow, k.kAfter);
    }
}

TEST_F(PartnerListTask, ADropBeyondTheCapacityDoesNothing)
{
    Devil(0, 11, "ピクシー", 8, 3);
    ASSERT_NE(Open(), nullptr);
    // The drop row the list has no slot for, as the table event gives it.
    int32_t aiWords[RvGenericEventMessage::WORD_COUNT] = {};
    // Source and target name the same window, which makes the drop a move within the list.
    aiWords[RvGenericEventMessage::WINDOW_HANDLE] = RvUI_InterfaceManager::GetWindow(RV_WINDOW_PARTNER_LIST_0);
    aiWords[RvGenericEventMessage::TARGET_ICON_WINDOW_HANDLE] = aiWords[RvGenericEventMessage::WINDOW_HANDLE];
    aiWords[RvGenericEventMessage::MAIN_INDEX] = 0;
    // The capacity is 6 and its rows are 0 to 5, so 6 is the first row past the end. No drag can
    // reach it, which is why the event is built by hand.
    aiWords[RvGenericEventMessage::TARGET_ICON_MAIN_INDEX] = 6;
    Post(new RvGenericEventMessage(837, 1, 3, aiWords), RvInterfacePartnerListTask::TYPE_ID);
    Run();
    EXPECT_TRUE(Sent(197, 11).empty());
    EXPECT_EQ(Player().m_devils.count(0), 1u);
}

TEST_F(PartnerListTask, PressingTheSelectedRowSummonsOrReturns)
{
    Devil(0, 11, "ピクシー", 8, 3);
    Devil(1, 12, "ジャックフロスト", 9, 4);
    ASSERT_NE(Open(), nullptr);
    // The first click only selects.
    ASSERT_TRUE(Click("PartnerList/Table/Row0/Icon"));
    Run();
    EXPECT_EQ(Task()->GetSelectedRow(), 0);
    EXPECT_TRUE(SummonRequests().empty());
    // Another row: selected instead, still nothing summoned.
    ASSERT_TRUE(Click("PartnerList/Table/Row1/Icon"));
    Run();
    EXPECT_EQ(Task()->GetSelectedRow(), 1);
    EXPECT_TRUE(SummonRequests().empty());
    // Pressed again where selected: summoned with 5704.
    ASSERT_TRUE(Click("PartnerList/Table/Row1/Icon"));
    Run();
    // Exactly one request for the three clicks: only the press on the row already selected counts.
    EXPECT_EQ(SummonRequests(), std::vector<int32_t>{5704});
    // The devil out in the field returns with 5705, and button 1 reads "帰還".
    Player().m_partnerObjectId = 12;
    // The id 12 belongs to the devil of row 1, which is still selected, so the button's meaning
    // turns from summon to return.
    Run();
    EXPECT_EQ(WindowById<RvUI_Window_PartnerList>(RV_WINDOW_PARTNER_LIST_0)->GetButton(1)->GetText().ToUtf8(), "帰還");
    ASSERT_NE(Row(1)->GetIcon()->GetCaption(), nullptr);
    EXPECT_EQ(Row(1)->GetIcon()->GetCaption()->GetText(), u"S");
    ASSERT_TRUE(Click("PartnerList/BottomBar/Button1"));
    Run();
    // The 5704 read above is no longer in the list, so this is one new request.
    EXPECT_EQ(SummonRequests(), std::vector<int32_t>{5705});
}

TEST_F(PartnerListTask, ADevilThatCannotBeSummonedSaysWhy)
{
    struct Case
    {
        int8_t cLevel;
        int32_t iCost;
        bool bSkillUsable;
        const char* pcLine;
    };
    // Each case breaks one condition and keeps the others: level 25 with the cheap cost 3, cost 60
    // with the low level 8, and then a skill that is not usable.
    const Case akCases[] = {
        {25, 3, true, "The devil's level is too high"},
        {8, 60, true, "Not enough magnetite"},
        {8, 3, false, "召喚 cannot be used now"},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcLine);
        if (Task())
            EndTask(RvInterfacePartnerListTask::TYPE_ID);
        Player().m_devils.clear();
        Devil(0, 11, "ピクシー", k.cLevel, k.iCost);
        Player().m_skills[RvInterfacePartnerListTask::SUMMON_SKILL].m_usable = k.bSkillUsable ? 1 : 0;
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(Click("PartnerList/Table/Row0/Icon"));
        Run();
        ASSERT_TRUE(Click("PartnerList/BottomBar/Button1"));
        Run();
        EXPECT_TRUE(SummonRequests().empty());
        EXPECT_EQ(ChatLines(), std::vector<std::string>{k.pcLine});
        TakeMessages();
    }
}

TEST_F(PartnerListTask, TheReleaseQuestionKeepsOrLetsTheDevilGo)
{
    struct Case
    {
        int32_t iAnswer;
        bool bReleased;
    };
    // Answer 0 stands for yes, which lets the devil go, and 1 for no.
    for (const Case& k : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(k.iAnswer);
        if (Task())
            EndTask(RvInterfacePartnerListTask::TYPE_ID);
        Player().m_devils.clear();
        // The id has a part above 32 bits (2 in the upper half, 0x11 in the lower), so a request
        // cut to four bytes would not match.
        Devil(0, 0x200000011LL, "ピクシー", 8, 3);
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(Click("PartnerList/Table/Row0/Icon"));
        Run();
        ASSERT_TRUE(Click("PartnerList/BottomBar/Button2"));
        Run();
        // Busy from the question to its answer; both answers must end it.
        ASSERT_TRUE(Task()->IsBusy());
        ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), KvUI_WindowCtrl::STATE_NORMAL);
        RvUI_Window_YesNo* pkQuestion = WindowById<RvUI_Window_YesNo>(RV_WINDOW_YES_NO);
        ASSERT_NE(pkQuestion, nullptr);
        EXPECT_EQ(pkQuestion->GetMessageEdit(0)->GetText().ToUtf8(), "ピクシーと別れますか?");
        // While the question is open the buttons do nothing.
        Post(new RvTaskMessage(RV_TMES_PARTNER_LIST_BUTTON, 1, 0), RvInterfacePartnerListTask::TYPE_ID);
        // The button message goes straight to the task, so it is the task itself that has to
        // refuse it, whatever the question window does with clicks. Parameter 1 is the summon
        // button, which would otherwise send a request for the selected devil.
        Run();
        EXPECT_TRUE(SummonRequests().empty());
        TakeMessages();
        // Clears the record, so what is found afterwards came from the answer.
        TakeRequests();
        ASSERT_TRUE(Click(k.iAnswer == 0 ? "YesNo/AnswerBar/Answers/Yes" : "YesNo/AnswerBar/Answers/No"));
        Run();
        EXPECT_FALSE(Task()->IsBusy());
        EXPECT_NE(StateOf(RV_WINDOW_YES_NO), KvUI_WindowCtrl::STATE_NORMAL);
        // The release request is the eight bytes of the id alone; after no, nothing is sent.
        EXPECT_EQ(Sent(198, 8),
                  k.bReleased ? std::vector<std::string>{Le(0x200000011LL, 8)} : std::vector<std::string>{});
    }
}

TEST_F(PartnerListTask, TheCloseButtonAndASecondToggleEndTheTask)
{
    for (const char* pcHow : {"button", "toggle"}) {
        SCOPED_TRACE(pcHow);
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(Runs(RvInterfacePartnerListTask::TYPE_ID));
        // Button 3 closes from inside the window, while the other way is the message a running
        // task gets when the list is asked for again.
        if (std::string(pcHow) == "button")
            ASSERT_TRUE(Click("PartnerList/BottomBar/Button3"));
        else
            Post(new RvTaskMessage(RV_TMES_PARTNER_LIST_AGAIN, 0, 0), RvInterfacePartnerListTask::TYPE_ID);
        Run();
        EXPECT_FALSE(Runs(RvInterfacePartnerListTask::TYPE_ID));
        EXPECT_NE(StateOf(RV_WINDOW_PARTNER_LIST_0), KvUI_WindowCtrl::STATE_NORMAL);
    }
}

} // namespace
} // namespace window_test
