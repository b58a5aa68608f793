#pragma once
// The party board's tasks on the window test host: the purpose and play-style texts of the data tables, the client
// and UI texts the board shows, and a probe that keeps the board's page requests and posted entries.

#include "tests/client/data/TableCatalogueSupport.h"
#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTEntry.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PTSearch.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/game/records/RvPartyBoardRecords.h"
#include "client/game/records/RvSearchListMessages.h"
#include "client/tasks/RvInterfacePartyEntryTask.h"
#include "client/tasks/RvInterfacePartySearchTask.h"

#include <string>
#include <vector>

namespace window_test {

// Keeps each request together with its message code, so a test can tell which list or which kind
// of entry it was meant for.
class PartyBoardProbe : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = 4715;
    PartyBoardProbe() { SetTypeId(TYPE_ID); }
    struct Page
    {
        uint32_t uiCode;
        int32_t iPage;
        int32_t iFilter;
        // Lets a test compare whole lists of pages in one check.
        bool operator==(const Page&) const = default;
    };
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // The class decides what is kept: a register message counts only when it carries an
        // RvSearchListRecord, and one with another record type is passed over.
        if (const auto* pkPage = dynamic_cast<const RvBoardPageRequestMessage*>(pkMessage))
            pages.push_back({pkMessage->GetCode(), pkPage->m_page, pkPage->m_filter});
        else if (const auto* pkPost = dynamic_cast<const RvSearchRegisterMessage<RvSearchListRecord>*>(pkMessage))
            posts.push_back({pkMessage->GetCode(), pkPost->m_record});
        return true;
    }
    std::vector<Page> pages;
    std::vector<std::pair<uint32_t, RvSearchListRecord>> posts;
};

// The detail task as the search task sees it, opened by the game process manager from its request (interface 63):
// it keeps what it was opened with and the entries it is then asked to show.
class PartyDetailStandIn : public RvTask
{
public:
    static constexpr int32_t TYPE_ID = RV_TASK_TYPE_INTERFACE_PARTY_DETAIL;
    // Shared by all instances because the factory makes the task, and a test has no pointer to it
    // at that moment. The list also outlives the task, so an opening can be checked after the
    // detail has closed.
    static std::vector<std::vector<int32_t>>& Opened()
    {
        static std::vector<std::vector<int32_t>> s_kOpened;
        return s_kOpened;
    }
    static RvTask* Create(const RvTaskMessage* pkRequest)
    {
        // Without an open request no task is made and nothing is recorded.
        const auto* pkOpen = dynamic_cast<const RvProcRequestMessage*>(pkRequest);
        if (!pkOpen)
            return nullptr;
        // The second parameter carries the entry id, and the two values carry mode and ownership.
        Opened().push_back({pkOpen->GetParam2(), pkOpen->GetValue(0), pkOpen->GetValue(1)});
        return new PartyDetailStandIn;
    }
    PartyDetailStandIn() { SetTypeId(TYPE_ID); }
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        // Same order as in Opened: entry id, mode, ownership.
        if (const auto* pkShow = dynamic_cast<const RvPartyDetailMessage*>(pkMessage))
            shown.push_back({pkShow->m_entryId, pkShow->m_mode, pkShow->m_ownership});
        return true;
    }
    // Belongs to this one task, unlike Opened, and is lost when the task ends.
    std::vector<std::vector<int32_t>> shown;
};

class PartyBoardTaskTest : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        for (int32_t iType :
             {RV_TASK_TYPE_INTERFACE_PARTY_SEARCH, RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_INVITE,
              RV_TASK_TYPE_INTERFACE_PARTY_ENTRY_ASPIRE, RV_TASK_TYPE_INTERFACE_PARTY_DETAIL, PartyBoardProbe::TYPE_ID})
            kTypes.insert(iType);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        const std::string kShield = "BinaryData/Shield/";
        // One format file serves both the purpose and the play-style table.
        WriteEncrypted(kShield + "CMessageDataFormat.txt", catalogue_test::kMessageRecordSchema);
        // Purpose 4 is missing: the list stops before it, and 5 is never read.
        WriteEncrypted(
            kShield + "CMessageData_party-purpose.bin",
            catalogue_test::MessageRecordFile({{1, "狩り"}, {2, "クエスト"}, {3, "レベル上げ"}, {5, "雑談"}}));
        WriteEncrypted(kShield + "CMessageData_party-playstyle.bin",
                       catalogue_test::MessageRecordFile({{1, "まったり"}, {2, "がっつり"}}));
        ClientTexts({{26120, "指定なし"}, {26122, "検索できませんでした"}});
        // Starts the game, so the tables above are written before it.
        StartItems({{94000, "募集する"},
                    {94001, "自分の募集"},
                    {94002, "前へ"},
                    {94003, "次へ"},
                    {94004, "閉じる"},
                    {94010, "メンバー募集"},
                    {94011, "参加希望"},
                    {94100, "パーティー掲示板"},
                    {95000, "登録"},
                    {95100, "メンバー募集の登録"},
                    {95111, "参加希望の登録"},
                    {95103, "："},
                    {95104, "から"},
                    {95106, "まで"},
                    {95107, "スタイル"},
                    {95108, "目的"},
                    {95109, "時間"},
                    {95110, "コメント"}});
        probe = AddTask(new PartyBoardProbe);
        RvTaskFactory::Unregister(PartyDetailStandIn::TYPE_ID);
        RvTaskFactory::Register(PartyDetailStandIn::TYPE_ID, &PartyDetailStandIn::Create);
        // The list is static and would still hold the openings of an earlier test.
        PartyDetailStandIn::Opened().clear();
    }
    void TearDown() override
    {
        ItemTaskTest::TearDown();
        RvTaskFactory::Unregister(PartyDetailStandIn::TYPE_ID);
    }

    void OpenBoard() { Request(new RvProcRequestMessage(RV_INTERFACE_PARTY_SEARCH, 0, 0, 0, 0)); }
    // The interface number chooses between the invite and the aspire form.
    void OpenEntry(int32_t iInterface) { Request(new RvProcRequestMessage(iInterface, 0, 0, 0, 0)); }
    RvInterfacePartySearchTask* Search() const
    {
        // Null when no search task is running, which is how a test sees that the board has closed.
        return dynamic_cast<RvInterfacePartySearchTask*>(Tasks()->FindTask(RvInterfacePartySearchTask::TYPE_ID));
    }
    // Both entry forms share one class and differ in type id, so the caller has to name the one it
    // wants.
    RvInterfacePartyEntryTask* Entry(int32_t iTypeId) const
    {
        return dynamic_cast<RvInterfacePartyEntryTask*>(Tasks()->FindTask(iTypeId));
    }
    RvUI_Window_PTSearch* SearchWindow() { return WindowById<RvUI_Window_PTSearch>(RV_WINDOW_PT_SEARCH); }
    RvUI_Window_PTEntry* EntryWindow() { return WindowById<RvUI_Window_PTEntry>(RV_WINDOW_PT_ENTRY); }
    // Time for the deferred rebuild and the one-second cool-down to pass.
    void Wait(double dSeconds = 1.2)
    {
        // The time is split over four frames, 0.3 s each by default, so work put off to a later
        // frame still gets its turn, and the total of 1.2 s passes the one-second limit.
        for (int i = 0; i < 4; ++i)
            Frame(dSeconds / 4);
        Settle();
    }
    void Reply(uint32_t uiCode, int32_t iResult, int32_t iPage)
    {
        // Stands for the server's answer. On return the page has been rebuilt and the cool-down is
        // over, so the next button can be pressed at once.
        Tasks()->PostMessage(new RvPageReplyMessage(uiCode, iResult, iPage));
        Run();
        Wait();
    }
    bool ClickAndRun(GCtrl* pkControl)
    {
        // The result tells whether the click landed; the frames run either way.
        const bool bClicked = Click(pkControl);
        Run();
        return bClicked;
    }
    // The defaults of 1 and 1 are entries that SetUp's tables hold, so a notice made from just an
    // id and a poster has a text for both choices.
    static RvSearchListRecord Notice(int32_t iId, const char* pcPoster, uint8_t ucPurpose = 1, uint8_t ucStyle = 1)
    {
        RvSearchListRecord kEntry;
        kEntry.m_postId = iId;
        kEntry.m_posterName = pcPoster;
        kEntry.m_firstChoice = ucPurpose;
        kEntry.m_secondChoice = ucStyle;
        return kEntry;
    }
    // What the detail task was opened with: entry id, mode, ownership.
    static const std::vector<std::vector<int32_t>>& DetailRequests() { return PartyDetailStandIn::Opened(); }
    PartyDetailStandIn* Detail() const
    {
        return dynamic_cast<PartyDetailStandIn*>(Tasks()->FindTask(PartyDetailStandIn::TYPE_ID));
    }
    // Gives UTF-8, so it can be compared with the literals used in SetUp. The label must exist.
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    // A missing control counts as disabled, so false alone does not prove that the control is
    // there.
    static bool Enabled(const GCtrl* pkControl) { return pkControl && pkControl->IsEnabled(); }

    PartyBoardProbe* probe = nullptr;
};

} // namespace window_test
