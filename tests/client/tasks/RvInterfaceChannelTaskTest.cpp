// The channel change task and window 100 together: the list of the account holder's channels, sorted by either
// column from the headers, the change asked for and cancelled from the window, and the task ending as the
// player closes it.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EditTable.h"
#include "client/app/RvTaskFactory.h"
#include "client/app/RvTaskMessage219.h"
#include "client/app/RvTaskTypes.h"
#include "client/app/RvUserInfoTask.h"
#include "client/game/RvLogoutRequest.h"
#include "client/tasks/RvInterfaceChannelTask.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EventData.h"
#include "client/game/RvInterfaceMessages.h"

#include <map>

namespace window_test {
namespace {

constexpr int32_t CHANNEL_TASK = RvInterfaceChannelTask::TYPE_ID;
constexpr int32_t CURRENT_CHANNEL = 2;
constexpr uint32_t YELLOW = 0xffff00u;
constexpr uint32_t RED = 0xff0000u;

// The logout-request task as message 25 opens it, without the countdown, so that it keeps its mode.
class ChannelChangeDouble : public RvLogoutRequest
{
public:
    ChannelChangeDouble(int32_t iMode, int32_t iChannel) : RvLogoutRequest(iMode, iChannel) {}
    bool Initialize() override { return true; }
    bool Update() override { return true; }
};

RvTask* CreateChannelChangeDouble(const RvTaskMessage* pkRequest)
{
    return pkRequest ? new ChannelChangeDouble(pkRequest->GetParam1(), pkRequest->GetParam2()) : nullptr;
}

// A zone where the channel cannot be changed.
class NoChangeZoneChannelTask : public RvInterfaceChannelTask
{
protected:
    bool ReadChangeAllowed() const override { return false; }
};

// The colour each cell's text was given (0 for none), read from the fill events on their way to the cells: the
// toolkit's edit keeps the plain text only.
std::map<std::pair<int32_t, int32_t>, uint32_t> g_kCellColors;
KvUI_GFCManager::EventHook g_pfnNextHook = nullptr;

bool NoteCellColor(KvUI_UIEvent* pkEvent)
{
    const KvUI_ControlEvent* pkControl = dynamic_cast<const KvUI_ControlEvent*>(pkEvent);
    const KvUI_EditEventData* pkData =
        pkControl && pkControl->m_kGCD.m_iKind == 5 ? dynamic_cast<const KvUI_EditEventData*>(pkControl->m_pkPayload)
                                                    : nullptr;
    if (pkData && pkData->m_kText.Get()) {
        GColor uiColor = 0;
        g_kCellColors[{pkControl->m_kGCD.m_iMainIndex, pkControl->m_kGCD.m_iSubIndex}] =
            pkData->m_kText.Get()->GetTextColorAt(0, uiColor) ? uiColor : 0u;
    }
    return g_pfnNextHook ? g_pfnNextHook(pkEvent) : KvUI_GFCManager::ProcessEventMessage(pkEvent, false);
}

// The title row's close part (the window resolves kind 3 to its column headers).
GCtrl* CloseIcon(GCtrl* pkFrom)
{
    for (int i = 0; pkFrom && i < pkFrom->GetChildCount(); ++i) {
        GCtrl* pkChild = pkFrom->GetChild(i);
        KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkChild);
        if (pkIcon && pkIcon->GetGCD().m_iKind == GCD::KIND_WINDOW_PART && pkIcon->GetGCD().m_iSubId == GCD::SUB_CLOSE)
            return pkIcon;
        if (GCtrl* pkFound = CloseIcon(pkChild))
            return pkFound;
    }
    return nullptr;
}

RvTaskMessage219::Entry Channel(int32_t iId, const char* pcName, bool bSelectable, uint8_t ucLoad)
{
    return RvTaskMessage219::Entry{iId, pcName, bSelectable, ucLoad};
}

// Five selectable channels and one that is not: channel 2 is the player's, 3 at load 99, 4 full.
RvTaskMessage219* World()
{
    return new RvTaskMessage219(std::vector<RvTaskMessage219::Entry>{
        Channel(0, "チャンネル0", true, 50), Channel(1, "チャンネル1", false, 5), Channel(2, "チャンネル2", true, 10),
        Channel(3, "チャンネル3", true, 99), Channel(4, "チャンネル4", true, 100), Channel(5, "チャンネル5", true, 30)});
}

class ChannelTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert({CHANNEL_TASK, RvUserInfoTask::TYPE_ID, RvLogoutRequest::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        RvTaskFactory::Register(RvLogoutRequest::TYPE_ID, &CreateChannelChangeDouble);
    }
    void TearDown() override
    {
        RvTaskFactory::Unregister(RvLogoutRequest::TYPE_ID);
        DialogTaskTest::TearDown();
    }
    // The game with the account holder of a player in channel 2 of "ワールド1".
    void StartWithAccount(bool bAccount = true)
    {
        GfcTexts({{1000, "チャンネル変更"}, {1001, "変更"}, {1002, "閉じる"}, {1003, "チャンネル"}, {1004, "混雑度"}});
        ClientTexts({{26020, "変更"},
                     {26021, "満員"},
                     {26022, "混雑"},
                     {26023, "普通"},
                     {26024, "快適"},
                     {26025, "取消"}});
        StartGame();
        g_kCellColors.clear();
        g_pfnNextHook = KvUI_GFCManager::GetEventHook();
        KvUI_GFCManager::SetEventHook(&NoteCellColor);
        if (bAccount) {
            RvUserInfoTask* pkUser = AddTask(new RvUserInfoTask, RvUserInfoTask::RUN_ORDER);
            pkUser->SetWorldName("ワールド1");
            Post(new RvTaskMessage(143, 7, CURRENT_CHANNEL), RvUserInfoTask::TYPE_ID);
            Settle();
        }
    }
    void OpenChannelList()
    {
        Request(new RvTaskMessage(RV_TMES_OPEN_PROCESS, RV_INTERFACE_CHANNEL, 0));
        m_pkWindow = WindowById<RvUI_Window_EditTable>(RvInterfaceChannelTask::WINDOW_ID);
    }
    RvInterfaceChannelTask* Task() const
    {
        return dynamic_cast<RvInterfaceChannelTask*>(Tasks()->FindTask(CHANNEL_TASK));
    }
    void ToTask(RvTaskMessage* pkMessage)
    {
        Post(pkMessage, CHANNEL_TASK);
        Run();
    }
    // "name/status" of each row; a row coloured yellow or red ends with " Y" or " R".
    std::vector<std::string> Rows()
    {
        std::vector<std::string> kRows;
        KvUI_TableCtrl* pkTable = m_pkWindow ? m_pkWindow->GetListTable() : nullptr;
        for (int32_t r = 0; pkTable && r < pkTable->GetItemCount(1); ++r) {
            std::string kRow = CellText(r, 0) + "/" + CellText(r, 1);
            const uint32_t uiName = CellColor(r, 0), uiStatus = CellColor(r, 1);
            EXPECT_EQ(uiName, uiStatus) << kRow;
            if (uiName == YELLOW)
                kRow += " Y";
            else if (uiName == RED)
                kRow += " R";
            kRows.push_back(kRow);
        }
        return kRows;
    }
    std::string CellText(int32_t iRow, int32_t iColumn)
    {
        GCtrl* pkCell = m_pkWindow->GetListTable()->GetCell(iRow, iColumn);
        GString kText;
        return pkCell && pkCell->GetDumpText(kText) ? kText.ToUtf8() : std::string("?");
    }
    // The colour of the cell's first character, 0 for none.
    uint32_t CellColor(int32_t iRow, int32_t iColumn) const
    {
        const auto it = g_kCellColors.find({iRow, iColumn});
        return it == g_kCellColors.end() ? 0u : it->second;
    }
    // The look index of each column header (0 descending, 1 ascending on the sort column; 2 and 3 elsewhere).
    std::pair<int, int> Headers() const
    {
        return {m_pkWindow->GetColumnIcon(0)->GetLayerSet().GetLayerOffset(1, 0).x / 12,
                m_pkWindow->GetColumnIcon(1)->GetLayerSet().GetLayerOffset(1, 0).x / 12};
    }
    KvUI_ButtonCtrl* ChangeButton() const
    {
        KvUI_ButtonGroupCtrl* pkGroup = m_pkWindow->GetButtonGroup(0);
        return pkGroup ? pkGroup->GetButton(0) : nullptr;
    }
    bool ChangeUsable() const { return ChangeButton() && (ChangeButton()->GetFlagWord1() & 0x2u) == 0; }
    std::string ChangeLabel() const { return ChangeButton() ? ChangeButton()->GetText().ToUtf8() : ""; }
    // A click in the middle of a control as a player gives it.
    void ClickOn(GCtrl* pkControl)
    {
        ASSERT_TRUE(Click(pkControl));
        Run();
    }
    void ClickRow(int32_t iRow) { ClickOn(m_pkWindow->GetListTable()->GetCell(iRow, 0)); }
    void ClickHeader(int iColumn) { ClickOn(m_pkWindow->GetColumnIcon(iColumn)); }
    void ClickChange() { ClickOn(ChangeButton()); }
    std::vector<TaskMessageRecord> ChangeRequests() const { return Answers(RV_TMES_LOGOUT_REQUEST); }

    RvUI_Window_EditTable* m_pkWindow = nullptr;
};

TEST_F(ChannelTask, TheListShowsTheSelectableChannelsSortedByEitherColumn)
{
    StartWithAccount();
    OpenChannelList();
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(m_pkWindow, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_EDIT_TABLE_1), 1);
    EXPECT_EQ(TextOf("EditTable/Header/Note"), "ワールド1");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(ChangeUsable());
    // The load column sorts first, ascending; the list is asked for once (the account holder asks the server).
    EXPECT_EQ(Headers(), std::make_pair(3, 1));
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].uiCode, 167u);

    ToTask(World());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"チャンネル2/快適 Y", "チャンネル5/普通", "チャンネル0/混雑",
                                                 "チャンネル3/満員", "チャンネル4/満員 R"}));
    SaveScreen("RvUI_Window_EditTable-channels");

    struct Case
    {
        int iHeader;
        std::pair<int, int> kHeaders;
        std::vector<int> kOrder; // channel ids, top to bottom
    };
    const Case akCases[] = {
        {1, {3, 0}, {4, 3, 0, 5, 2}}, // the active column's header turns it descending
        {0, {1, 2}, {0, 2, 3, 4, 5}}, // the other column becomes active with its own direction (ascending)
        {0, {0, 2}, {5, 4, 3, 2, 0}}, // and turns descending
        {1, {2, 0}, {4, 3, 0, 5, 2}}, // back to the load column, still descending
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iHeader);
        ClickHeader(kCase.iHeader);
        EXPECT_EQ(Headers(), kCase.kHeaders);
        std::vector<std::string> kExpected;
        for (int iId : kCase.kOrder)
            kExpected.push_back("チャンネル" + std::to_string(iId));
        std::vector<std::string> kNames;
        for (size_t r = 0; r < kCase.kOrder.size(); ++r)
            kNames.push_back(CellText(static_cast<int32_t>(r), 0));
        EXPECT_EQ(kNames, kExpected);
    }

    // An answer without selectable channels empties the list, as does one without a payload.
    ToTask(new RvTaskMessage219(std::vector<RvTaskMessage219::Entry>{Channel(0, "x", false, 0)}));
    EXPECT_TRUE(Rows().empty());
    ToTask(World());
    ToTask(new RvTaskMessage(219));
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(ChangeUsable());
}

TEST_F(ChannelTask, AChangeIsAskedForFromTheButtonAndCancelledByAskingAgain)
{
    StartWithAccount();
    OpenChannelList();
    ToTask(World());
    ASSERT_EQ(CellText(2, 0), "チャンネル0");
    ClickRow(2);
    EXPECT_TRUE(ChangeUsable());
    EXPECT_EQ(ChangeLabel(), "変更");
    ClickChange();
    auto kAsked = ChangeRequests();
    ASSERT_EQ(kAsked.size(), 1u);
    EXPECT_EQ(kAsked[0].iParam1, 3);
    EXPECT_EQ(kAsked[0].iParam2, 0);
    ASSERT_NE(dynamic_cast<RvLogoutRequest*>(Tasks()->FindTask(RvLogoutRequest::TYPE_ID)), nullptr);
    EXPECT_FALSE(ChangeUsable());
    EXPECT_EQ(ChangeLabel(), "取消");

    // Another row gives the button back; the pending channel's row offers the cancel.
    ClickRow(1);
    EXPECT_TRUE(ChangeUsable());
    EXPECT_EQ(ChangeLabel(), "変更");
    ClickRow(2);
    EXPECT_EQ(ChangeLabel(), "取消");
    TakeMessages();
    // The selected row clicked again asks for it: the pending change is cancelled.
    ClickRow(2);
    EXPECT_TRUE(ChangeRequests().empty());
    EXPECT_EQ(Tasks()->FindTask(RvLogoutRequest::TYPE_ID), nullptr);
    EXPECT_EQ(ChangeLabel(), "変更");
    EXPECT_EQ(Task()->pendingChannel, -1);

    // A change asked for and carried out: 218 gives the button back with its label.
    ClickChange();
    ASSERT_EQ(ChangeRequests().size(), 1u);
    ToTask(new RvTaskMessage(218));
    EXPECT_TRUE(ChangeUsable());
    EXPECT_EQ(ChangeLabel(), "変更");
    EXPECT_EQ(Task()->pendingChannel, -1);
}

TEST_F(ChannelTask, RowsThatCannotBeChosenAndBadRowsAskForNothing)
{
    StartWithAccount();
    OpenChannelList();
    ToTask(World());
    TakeMessages();
    struct Case
    {
        int32_t iRow;
        const char* pcName;
    };
    // Load 99 reads full but is not red, and the change rules' bound is 100: it can be chosen.
    ASSERT_EQ(CellText(3, 0), "チャンネル3");
    ClickRow(3);
    EXPECT_TRUE(ChangeUsable());
    // Sorted by load: the player's own channel and the full one.
    for (const Case& kCase : {Case{0, "チャンネル2"}, Case{4, "チャンネル4"}}) {
        SCOPED_TRACE(kCase.pcName);
        ASSERT_EQ(CellText(kCase.iRow, 0), kCase.pcName);
        ClickRow(kCase.iRow);
        EXPECT_FALSE(ChangeUsable());
        ClickChange();
        ClickRow(kCase.iRow); // asks for it a second way
    }
    // Rows beyond the list, a negative row and other table notifications do nothing.
    ToTask(new RvTaskMessage(RV_TMES_LIST_CELL, 5, 3));
    ToTask(new RvTaskMessage(RV_TMES_LIST_CELL, -1, 3));
    ToTask(new RvTaskMessage(RV_TMES_LIST_CELL, 1, 1));
    EXPECT_EQ(Task()->selectedRow, 4);
    EXPECT_TRUE(ChangeRequests().empty());

    // In a zone without channel change the button never becomes usable and nothing is asked.
    EndTask(CHANNEL_TASK);
    ASSERT_EQ(Task(), nullptr);
    AddTask(new NoChangeZoneChannelTask);
    Run();
    ToTask(World());
    ClickRow(2);
    EXPECT_FALSE(ChangeUsable());
    ClickChange();
    ClickRow(2);
    EXPECT_TRUE(ChangeRequests().empty());
}

TEST_F(ChannelTask, ARunningChangeIsTheListsPendingChannel)
{
    StartWithAccount();
    Post(new RvTaskMessage(RV_TMES_LOGOUT_REQUEST, 3, 5));
    Run();
    ASSERT_NE(dynamic_cast<RvLogoutRequest*>(Tasks()->FindTask(RvLogoutRequest::TYPE_ID)), nullptr);
    OpenChannelList();
    ToTask(World());
    ASSERT_EQ(CellText(1, 0), "チャンネル5");
    ClickRow(1);
    EXPECT_EQ(ChangeLabel(), "取消");
}

TEST_F(ChannelTask, TheTaskEndsAsThePlayerClosesTheList)
{
    struct Case
    {
        const char* pcWay;
        int iWay;
    };
    for (const Case& kCase : {Case{"close button of the bar", 0}, Case{"close part of the title row", 1},
                              Case{"message 957 with 1", 2}, Case{"message 955 while the list is open", 3}}) {
        SCOPED_TRACE(kCase.pcWay);
        if (!Started())
            StartWithAccount();
        OpenChannelList();
        ASSERT_NE(Task(), nullptr);
        if (kCase.iWay == 0)
            ClickOn(m_pkWindow->GetButtonGroup(0)->GetButton(1));
        else if (kCase.iWay == 1)
            ClickOn(CloseIcon(m_pkWindow));
        else
            ToTask(new RvTaskMessage(kCase.iWay == 2 ? RvTaskMessage957::CODE : RV_TMES_FEATURE_AGAIN, 1, 0));
        Run();
        EXPECT_EQ(Task(), nullptr);
        EXPECT_EQ(StateOf(RV_WINDOW_EDIT_TABLE_1), 4);
    }

    // While the list is minimised, 955 brings it back empty instead.
    OpenChannelList();
    ToTask(World());
    ASSERT_FALSE(Rows().empty());
    m_pkWindow->Minimize(nullptr);
    Run();
    ToTask(new RvTaskMessage(RV_TMES_FEATURE_AGAIN));
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_EDIT_TABLE_1), 1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(ChangeUsable());
}

TEST_F(ChannelTask, WithoutAnAccountHolderTheTaskEndsAtOnce)
{
    StartWithAccount(false);
    OpenChannelList();
    EXPECT_EQ(Task(), nullptr);
    EXPECT_TRUE(Requests().empty());
}

} // namespace
} // namespace window_test
