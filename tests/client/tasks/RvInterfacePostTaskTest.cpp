// The post box task with its windows, as a player uses it: the post list in the cells, receiving by double click,
// button and drop on the bag, the server's answers (through the player state's own update), presents with their
// confirmation, promotion codes, and the ways the task ends.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_IconTable.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Post.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Present_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PromotionCode.h"
#include "client/app/RvGameProcManager.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskTypes.h"
#include "client/game/RvPlayerInfoUpdateTask.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/tasks/RvInterfacePostTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

// Drives the real post task through clicks, drops and server replies, and checks the packets it
// sends, the rows it keeps and the state of its windows. SetUp fills small item, product and text
// tables, OpenPost puts entries straight into the player state and opens the task, and Sent reads
// back the requests made since it was last called. Replies go through the player update task, so
// the player's posts and the task's rows change together. A receive stays pending until its 438
// reply, so tests answer one before they try the next.
constexpr int32_t POST_SWORD = 1201;
constexpr int32_t POST_POTION = 900;
// Products: one sword; five potions in one inventory entry; a set of three entries; one the tables lack.
constexpr int32_t POST_ONE_SWORD = 501;
constexpr int32_t POST_POTIONS = 502;
// The product row added in SetUp names a single sword. The number of bag slots a post needs comes
// from the iItemCount given to Entry, which is 3 for one post of this product and 2 for another.
constexpr int32_t POST_SET = 503;
// SetUp adds no product row for this id, so a post that carries it cannot be resolved to an item.
constexpr int32_t POST_NO_PRODUCT = 599;

class PostTask : public ItemTaskTest
{
protected:
    // Extends the base set instead of replacing it. Both added tasks must run as themselves:
    // Task() casts to the concrete post task, and the replies change the player's posts through
    // the update task.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvPlayerInfoUpdateTask::TYPE_ID);
        kTypes.insert(RvInterfacePostTask::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({POST_SWORD, 0, 30, 3, 0, 0, 1, 40, 0x8, 0, {}, "Long Sword", "A sword.", 7101});
        AddItem({POST_POTION, 1, 0, 0, 2, 0, 20, 0, 0x8, 0, {}, "Potion", "Heals.", 7102});
        Product(POST_ONE_SWORD, POST_SWORD, 1);
        Product(POST_POTIONS, POST_POTION, 5);
        Product(POST_SET, POST_SWORD, 1);
        // Text 26130 is what a present's balloon shows until its details have been loaded.
        ClientTexts({{26130, "A present for you"}, {1, ":"}, {10, "Type"}, {10211, "Consumable"}, {10227, "Sword"}});
        // Message 684 is the refusal for a full bag. The %d is filled with the number of entries
        // that did not fit, as in "No room for 3 items".
        WriteEncrypted("BinaryData/Shield/CMessageData_System.bin",
                       catalogue_test::MessageRecordFile({{684, "No room for %d items"}}));
        StartItems({{55000, "Receive"},
                    {55001, "Close"},
                    {55002, "Promotion code"},
                    {55100, "Post"},
                    {56000, "Accept"},
                    {56001, "Decline"},
                    {56100, "A present has arrived."},
                    {56101, "Receive it?"},
                    {57000, "Send"},
                    {57001, "Cancel"},
                    {57100, "Promotion code"}});
        // The update task is added after StartItems and given a frame to run. TakeRequests then
        // throws away whatever start-up has sent, so a test begins with an empty request record.
        AddTask(new RvPlayerInfoUpdateTask, RvPlayerInfoUpdateTask::RUN_ORDER);
        Frame();
        TakeRequests();
    }
    // Writes a 24-byte product row with the product id at offset 0, the item id at 4 and the item
    // count at 8; the other bytes are not set here.
    void Product(int32_t iId, int32_t iItem, int32_t iCount)
    {
        catalogue_test::RawRecord kRow(24);
        kRow.Put<int32_t>(0, iId).Put<int32_t>(4, iItem).Put<int32_t>(8, iCount);
        AddRecord("ShopProductData", 24, kRow);
    }
    // Builds an entry as the player state holds it: the present key goes in m_values[0], the
    // product in [1] and the number of inventory entries in [3]. A negative kind is stored
    // unsigned, so -2 becomes 254, and ListReply casts it back to signed for the wire record. The
    // default key of -1 means there is nothing to ask details with.
    static RvPostRecord Entry(int32_t iPostId, int8_t cKind, int32_t iProduct, int32_t iItemCount = 1,
                              int32_t iKey = -1)
    {
        RvPostRecord kEntry;
        kEntry.m_postId = iPostId;
        kEntry.m_kind = static_cast<uint8_t>(cKind);
        kEntry.m_values[0] = iKey;
        kEntry.m_values[1] = iProduct;
        kEntry.m_values[3] = iItemCount;
        return kEntry;
    }
    // The post list as the server sends it: the player state appends what it lacks.
    void ListReply(const std::vector<RvPostRecord>& kEntries, int32_t iResult = 0)
    {
        // The message is handed over with PostMessage and not deleted here, so a fresh one is
        // allocated for each reply.
        RvTaskMessage437* pkList = new RvTaskMessage437();
        pkList->m_result = iResult;
        for (const RvPostRecord& kEntry : kEntries) {
            RvMailListRecord kRecord;
            kRecord.m_mailId = kEntry.m_postId;
            kRecord.m_value = static_cast<int8_t>(kEntry.m_kind);
            std::copy(std::begin(kEntry.m_values), std::end(kEntry.m_values), kRecord.m_values);
            pkList->m_records.push_back(kRecord);
        }
        Tasks()->PostMessage(pkList);
        Run();
    }
    // Posts a server reply and runs the tasks, so the caller can check the result on the next
    // line. The message must come from new and must not be used again by the caller.
    void Answer(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessage(pkMessage);
        Run();
    }
    RvUI_Window_Post* OpenPost(const std::vector<RvPostRecord>& kEntries = {})
    {
        // Replaces the player's whole post list before the task opens, so the first fill already
        // sees these entries and no list reply is needed. Opening may send request 433 for further
        // entries, which is why many tests call TakeRequests straight afterwards.
        Player().m_posts = kEntries;
        Request(new RvProcRequestMessage(RV_INTERFACE_POST, 0, 0, 0, 0));
        return WindowById<RvUI_Window_Post>(RV_WINDOW_POST);
    }
    // Returns null once the task has ended, which is how the tests check that it is gone.
    RvInterfacePostTask* Task() const
    {
        return dynamic_cast<RvInterfacePostTask*>(Tasks()->FindTask(RvInterfacePostTask::TYPE_ID));
    }
    static std::string CellPath(int iCell) { return "Post/Frame" + std::to_string(iCell) + "/Cell"; }
    // The field bytes (after size and packet id, as hex) of each packet sent for one request code.
    std::vector<std::string> Sent(uint32_t uiCode)
    {
        std::vector<std::string> kOut;
        // TakeRequests empties the whole record, not just the wanted code. Requests with other
        // codes are lost by this call, so two checks on the same step would need one shared read.
        // Records with packet id 0 are skipped, and substr(8) cuts 8 hex digits, the 4 bytes of
        // size and packet id.
        for (const RequestRecord& kRequest : TakeRequests())
            if (kRequest.uiCode == uiCode && kRequest.usPacketId != 0)
                kOut.push_back(kRequest.Hex().substr(8));
        return kOut;
    }
    static std::vector<std::string> One(const std::string& kFields) { return {kFields}; }
    // Gives 0 for a missing manager or slot as well as for a task that is not paused. A 0
    // therefore says something only after the same test has seen a 1.
    int PauseCount(int32_t iTypeId) const
    {
        const auto* pkManager =
            dynamic_cast<const RvGameProcManager*>(Tasks()->FindTask(RV_TASK_TYPE_GAME_PROC_MANAGER));
        const RvGameProcManager::ProcessSlot* pkSlot = pkManager ? pkManager->GetSlot(iTypeId) : nullptr;
        return pkSlot ? pkSlot->m_iPauseCount : 0;
    }
    void FillBag(std::initializer_list<int> kSlots)
    {
        // Adds to what the bag already holds, one potion per slot; 9000 plus the slot gives each a
        // different number.
        for (int iSlot : kSlots)
            Put(Held(iSlot, POST_POTION, 9000 + iSlot, 1));
    }
    // Clicks the cell twice: the first selects it, the second receives it.
    void DoubleSelect(int iCell)
    {
        ASSERT_TRUE(Click(CellPath(iCell)));
        Run();
        ASSERT_TRUE(Click(CellPath(iCell)));
        Run();
    }
};

// A missing cell or balloon gives an empty string, so the comparison fails in the test instead of
// crashing it.
std::string PostCellBalloon(KvUI_IconCtrl* pkCell)
{
    const GFormattedString* pkText = pkCell ? pkCell->Mouse().GetBalloonHelp() : nullptr;
    return pkText ? pkText->GetPlainText().ToUtf8() : std::string();
}

TEST_F(PostTask, TheListFillsTheCellsAndAsksForWhatIsMissingOfTwenty)
{
    struct Case
    {
        int iEntries;
        std::vector<std::string> kWanted;
        const char* pcWhy;
    };
    // The wanted number is 20 minus the entries held: 3 held gives 17. At 20 or more no request is
    // sent at all, rather than one that asks for 0.
    const Case akCases[] = {
        {0, One(LeHex(20, 4)), "an empty post box asks for 20"},
        {3, One(LeHex(17, 4)), "three entries: 17 more"},
        {20, {}, "a full list asks for nothing"},
        {23, {}, "more than the cells hold: the first 20 shown"},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhy);
        std::vector<RvPostRecord> kEntries;
        for (int i = 0; i < k.iEntries; ++i)
            kEntries.push_back(Entry(100 + i, 0, i % 2 ? POST_POTIONS : POST_ONE_SWORD));
        // Even positions get the sword and odd ones the potions, so cells 0 and 1 cover both badge
        // cases below.
        RvUI_Window_Post* pkWindow = OpenPost(kEntries);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(Sent(433), k.kWanted);
        for (int n = 0; n < RvUI_Window_Post::CELLS; ++n) {
            const bool bFilled = n < k.iEntries;
            EXPECT_EQ(Task()->GetRowId(n), bFilled ? 100 + n : -1) << n;
            EXPECT_EQ(pkWindow->GetCell(n)->Mouse().IsClickEnable(), bFilled) << n;
        }
        if (k.iEntries >= 2) {
            // The potions stack: their badge shows the product's count; the sword has none.
            EXPECT_NE(PostCellBalloon(pkWindow->GetCell(0)).find("Long Sword"), std::string::npos);
            // An item without a count may have no badge object or a hidden one, and both are
            // accepted.
            EXPECT_TRUE(!pkWindow->GetCell(0)->GetNumberBadge() ||
                        !pkWindow->GetCell(0)->GetNumberBadge()->IsVisible());
            ASSERT_NE(pkWindow->GetCell(1)->GetNumberBadge(), nullptr);
            EXPECT_EQ(GString(pkWindow->GetCell(1)->GetNumberBadge()->GetText().c_str()).ToUtf8(), "5");
        }
        EndTask(RvInterfacePostTask::TYPE_ID);
        ASSERT_EQ(Task(), nullptr);
        // The window object outlives its task: ending the task closes it, and the pointer can
        // still be read here.
        EXPECT_TRUE(pkWindow->IsClosed());
    }
}

TEST_F(PostTask, AnEntryTheTablesLackKeepsItsCellButShowsNothing)
{
    RvUI_Window_Post* pkWindow = OpenPost({Entry(7, 0, POST_NO_PRODUCT), Entry(8, 0, POST_ONE_SWORD)});
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(Task()->GetRowId(0), 7);
    EXPECT_EQ(Task()->GetRow(0).icon, -1);
    EXPECT_EQ(Task()->GetRow(0).enabled, 0);
    EXPECT_FALSE(pkWindow->GetCell(0)->Mouse().IsClickEnable());
    EXPECT_EQ(Task()->GetRow(1).icon, 7101);
    // Two entries are held but the counter says 1, because the one without a product is not
    // counted. The number is padded to two characters.
    EXPECT_EQ(GString(pkWindow->GetCounter()->GetText().c_str()).ToUtf8(), " 1/30");
}

TEST_F(PostTask, ASecondClickReceivesIntoTheFirstFreeSlotAndTheCellStaysEmptyAfterTheNextList)
{
    RvUI_Window_Post* pkWindow =
        OpenPost({Entry(10, 0, POST_ONE_SWORD), Entry(11, 0, POST_ONE_SWORD), Entry(12, -4, POST_ONE_SWORD),
                  Entry(13, -5, POST_POTIONS), Entry(14, 0, POST_ONE_SWORD)});
    ASSERT_NE(pkWindow, nullptr);
    // Slots 0, 1, 2 and 4 are taken, which leaves 3 as the first gap.
    FillBag({0, 1, 2, 4});
    TakeRequests();
    // Clicking cell 1 selects it; clicking cell 3 moves the selection; cell 3 again receives it into slot 3.
    ASSERT_TRUE(Click(CellPath(1)));
    Run();
    EXPECT_EQ(Task()->GetSelectedCell(), 1);
    DoubleSelect(3);
    // The request holds the post id and then the bag slot, four bytes each: post 13 into slot 3.
    EXPECT_EQ(Sent(434), One(LeHex(13, 4) + LeHex(3, 4)));
    EXPECT_EQ(Task()->GetSelectedCell(), RvInterfacePostTask::NO_SELECTION);
    // Pending: the receive button and every cell disabled, another receive refused.
    EXPECT_FALSE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_FALSE(pkWindow->GetCell(0)->Mouse().IsClickEnable());
    // Calls the task directly, because the disabled cells would already stop a click; the task has
    // to refuse by itself while a reply is pending.
    EXPECT_FALSE(Task()->TryReceive(0, -1));
    // The server's answer: the player state drops the entry, the cell empties, the cells come back.
    Answer(new RvTaskMessage(438, 13, 0));
    EXPECT_EQ(Player().FindPost(13), nullptr);
    EXPECT_EQ(Task()->GetRowId(3), -1);
    EXPECT_EQ(Task()->GetTimeOut(), -1.0f);
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
    EXPECT_TRUE(pkWindow->GetCell(0)->Mouse().IsClickEnable());
    EXPECT_EQ(GString(pkWindow->GetCounter()->GetText().c_str()).ToUtf8(), " 4/30");
    // New entries arrive: they fill the cells after the last row, never the emptied cell.
    ListReply({Entry(10, 0, POST_ONE_SWORD), Entry(20, 0, POST_POTIONS), Entry(21, 0, POST_ONE_SWORD)});
    const int32_t aiRows[8] = {10, 11, 12, -1, 14, 20, 21, -1};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(Task()->GetRowId(n), aiRows[n]) << n;
    EXPECT_EQ(GString(pkWindow->GetCounter()->GetText().c_str()).ToUtf8(), " 6/30");
    // The receive button takes the selected cell; the kind -4 entry is received like an item.
    ASSERT_TRUE(Click(CellPath(2)));
    Run();
    ASSERT_TRUE(Click(pkWindow->GetButton(0)));
    Run();
    EXPECT_EQ(Sent(434), One(LeHex(12, 4) + LeHex(3, 4)));
    SaveScreen("RvUI_Window_Post-task");
}

TEST_F(PostTask, DroppingOnTheBagChoosesTheSlotAndAnOccupiedSlotIsRefused)
{
    Request(new RvProcRequestMessage(RV_INTERFACE_INVENTORY, 0, 0, 0, 0));
    RvUI_Window_IconTable* pkBag = WindowById<RvUI_Window_IconTable>(RV_WINDOW_ICON_TABLE_1);
    ASSERT_NE(pkBag, nullptr);
    RvUI_Window_Post* pkWindow = OpenPost({Entry(30, 0, POST_ONE_SWORD), Entry(31, 0, POST_ONE_SWORD)});
    ASSERT_NE(pkWindow, nullptr);
    FillBag({12});
    // The windows are moved apart so that neither covers the cells or slots used by the drags.
    pkBag->MoveTo(0, 0);
    pkWindow->MoveTo(600, 100);
    Frame();
    TakeRequests();
    ASSERT_TRUE(DragTo(CellPath(0), "IconTable/Cells/Slot12"));
    Run();
    EXPECT_TRUE(Sent(434).empty()) << "slot 12 is taken";
    ASSERT_TRUE(DragTo(CellPath(0), "IconTable/Cells/Slot13"));
    Run();
    // The slot dropped on goes into the request even though slot 0 is free.
    EXPECT_EQ(Sent(434), One(LeHex(30, 4) + LeHex(13, 4)));
    // Without this reply the first receive would still be pending and the later drags would be
    // refused for that reason.
    Answer(new RvTaskMessage(438, 30, 0));
    // On the bag's title: the first free slot; anywhere else: nothing.
    ASSERT_TRUE(Drag(CellPath(1), 0, 300));
    Run();
    EXPECT_TRUE(Sent(434).empty());
    ASSERT_TRUE(DragTo(CellPath(1), "IconTable/Title"));
    Run();
    // With only slot 12 occupied, the first free slot is 0.
    EXPECT_EQ(Sent(434), One(LeHex(31, 4) + LeHex(0, 4)));
}

TEST_F(PostTask, TheFreeSlotIsTheFirstGapOfTheBag)
{
    ASSERT_NE(OpenPost(), nullptr);
    struct Case
    {
        std::vector<int> kOccupied;
        int32_t iAsked;
        int32_t iSlot;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {{0, 1, 2, 4}, -1, 3, "the gap at 3"},
        {{0, 1, 2, 3}, -1, 4, "no gap: after the last"},
        {{}, -1, 0, "an empty bag"},
        {{5}, 99, 0, "any value outside 0..49 means the first free slot"},
        {{5}, 5, -1, "an occupied slot is refused"},
        {{5}, 49, 49, "a free slot is taken as asked"},
    };
    for (const Case& k : akCases) {
        // Cleared for each case, since Put would otherwise add to the slots of the case before.
        Status().m_items.clear();
        for (int iSlot : k.kOccupied)
            Put(Held(iSlot, POST_POTION, 9000 + iSlot, 1));
        // An occupied slot that was asked for gives -1 and does not fall back to the first gap,
        // while a value such as 99 does search for one. -1 is also the answer for a full bag, so
        // callers get one value for "no slot".
        EXPECT_EQ(RvInterfacePostTask::ChooseSlot(*m_pkPlayer, k.iAsked), k.iSlot) << k.pcWhy;
    }
    Status().m_items.clear();
    for (int i = 0; i < 50; ++i)
        Put(Held(i, POST_POTION, 9000 + i, 1));
    EXPECT_EQ(RvInterfacePostTask::ChooseSlot(*m_pkPlayer, -1), -1) << "a full bag";
}

TEST_F(PostTask, AReceiveThatDoesNotFitOrWaitsForAnotherSetIsRefused)
{
    RvUI_Window_Post* pkWindow =
        OpenPost({Entry(40, 0, POST_SET, 3), Entry(41, 0, POST_SET, 2), Entry(42, 0, POST_ONE_SWORD, 1)});
    ASSERT_NE(pkWindow, nullptr);
    std::vector<int> kSlots;
    // Slots 0 to 47 are filled, leaving 48 and 49: three entries cannot fit and two just do.
    for (int i = 0; i < 48; ++i)
        Put(Held(i, POST_POTION, 9000 + i, 1));
    TakeMessages();
    TakeRequests();
    // 48 occupied and three entries: the system message with 3, no request.
    DoubleSelect(0);
    EXPECT_TRUE(Sent(434).empty());
    EXPECT_EQ(ChatLines(), std::vector<std::string>{"No room for 3 items"});
    // Two entries fit: the set's product is kept while its answer is pending.
    DoubleSelect(1);
    EXPECT_EQ(Sent(434), One(LeHex(41, 4) + LeHex(48, 4)));
    // What is remembered is the product id 503, not the post id 41.
    EXPECT_EQ(m_pkPlayer->GetPlayerBlock100()->m_trackedEntry, POST_SET);
    // A refusal: the player state forgets the product, and the time-out keeps new receives refused for 30 s.
    Answer(new RvTaskMessage(438, 41, 5));
    EXPECT_EQ(m_pkPlayer->GetPlayerBlock100()->m_trackedEntry, -1);
    EXPECT_EQ(Task()->GetRowId(1), 41);
    EXPECT_TRUE(pkWindow->GetCell(2)->Mouse().IsClickEnable());
    DoubleSelect(2);
    EXPECT_TRUE(Sent(434).empty()) << "within 30 seconds of the failed receive";
    // 124 frames of 0.25 s make 31 s, just past the 30 s wait.
    for (int i = 0; i < 31 * 4; ++i)
        Frame(0.25);
    Run();
    EXPECT_EQ(Task()->GetTimeOut(), -1.0f);
    EXPECT_TRUE(pkWindow->GetButton(0)->IsEnabled());
    DoubleSelect(2);
    EXPECT_EQ(Sent(434), One(LeHex(42, 4) + LeHex(48, 4)));
    // A set while another set's product is still pending is refused.
    Answer(new RvTaskMessage(438, 42, 0));
    // Set by hand to another product, as if its answer were outstanding. Post 41 still needs two
    // slots and two are free, and the last receive succeeded, so neither room nor the time-out can
    // be the cause of the refusal.
    m_pkPlayer->GetPlayerBlock100()->m_trackedEntry = POST_POTIONS;
    DoubleSelect(1);
    EXPECT_TRUE(Sent(434).empty());
}

TEST_F(PostTask, APresentShowsItsSenderAndMessageBeforeItIsReceived)
{
    RvUI_Window_Post* pkWindow =
        OpenPost({Entry(50, -2, POST_POTIONS, 1, 7000), Entry(51, -2, POST_NO_PRODUCT, 1, -1)});
    ASSERT_NE(pkWindow, nullptr);
    TakeRequests();
    // Details not loaded: the present's picture and text.
    EXPECT_EQ(Task()->GetRow(0).icon, 8006);
    EXPECT_EQ(PostCellBalloon(pkWindow->GetCell(0)), "A present for you");
    DoubleSelect(0);
    // Details are asked for with the present's key 7000, not its post id 50, and the 439 reply is
    // matched by the same key in m_mailId.
    EXPECT_EQ(Sent(435), One(LeHex(7000, 4)));
    EXPECT_FALSE(pkWindow->GetCell(0)->Mouse().IsClickEnable());
    // A reply for another key changes nothing; the right one fills the cell and opens the confirmation.
    RvTaskMessage439* pkOther = new RvTaskMessage439();
    pkOther->m_mailId = 7001;
    pkOther->m_text1 = "Someone";
    Answer(pkOther);
    EXPECT_EQ(WindowById<RvUI_Window_Present_Confirm>(RV_WINDOW_PRESENT_CONFIRM), nullptr);
    RvTaskMessage439* pkDetail = new RvTaskMessage439();
    pkDetail->m_mailId = 7000;
    pkDetail->m_value = 3;
    pkDetail->m_text1 = "Kazuma";
    pkDetail->m_text2 = "Happy birthday!\nSee you.";
    Answer(pkDetail);
    RvUI_Window_Present_Confirm* pkConfirm = WindowById<RvUI_Window_Present_Confirm>(RV_WINDOW_PRESENT_CONFIRM);
    ASSERT_NE(pkConfirm, nullptr);
    EXPECT_FALSE(pkConfirm->IsClosed());
    EXPECT_EQ(Task()->GetRow(0).icon, 7102);
    EXPECT_EQ(Player().FindPost(50)->GetPresentSender(), "Kazuma");
    EXPECT_EQ(Player().FindPost(50)->m_state, 3);
    EXPECT_EQ(GString(pkConfirm->GetSenderLine()->GetText()).ToUtf8(), "from Kazuma");
    EXPECT_EQ(GString(pkConfirm->GetItemName()->GetText()).ToUtf8(), "Potion");
    EXPECT_EQ(pkConfirm->GetMessageEdit()->GetText().ToUtf8(), "Happy birthday!\nSee you.");
    EXPECT_TRUE(pkWindow->GetCover()->IsVisible());
    // The count is exactly 1, so opening pauses each input task once and a single release on
    // closing brings it back to 0.
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 1);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_INTERFACE_SHORT_CUT), 1);
    Frame();
    SaveScreen("RvUI_Window_Present_Confirm-task");
    // Declined: the confirmation closes without a request and the field input comes back.
    ASSERT_TRUE(Click("PresentConfirm/Choices/Choice1"));
    Run();
    EXPECT_TRUE(pkConfirm->IsClosed());
    EXPECT_FALSE(pkWindow->GetCover()->IsVisible());
    EXPECT_TRUE(Sent(434).empty());
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 0);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_INTERFACE_SHORT_CUT), 0);
    // Known now: the confirmation opens at once, and accepting receives the present.
    DoubleSelect(0);
    EXPECT_TRUE(Sent(435).empty());
    EXPECT_FALSE(pkConfirm->IsClosed());
    ASSERT_TRUE(Click("PresentConfirm/Choices/Choice0"));
    Run();
    EXPECT_EQ(Sent(434), One(LeHex(50, 4) + LeHex(0, 4)));
    EXPECT_TRUE(pkConfirm->IsClosed());
    // A present without a key to ask with: nothing happens.
    Answer(new RvTaskMessage(438, 50, 0));
    // TryReceive returns true here although no request follows, so its result does not tell
    // whether something was sent.
    ASSERT_TRUE(Task()->TryReceive(1, -1));
    EXPECT_TRUE(Sent(435).empty());
}

TEST_F(PostTask, APromotionCodeIsTypedSentAndItsGrantFetched)
{
    RvUI_Window_Post* pkWindow = OpenPost({Entry(60, 0, POST_ONE_SWORD)});
    ASSERT_NE(pkWindow, nullptr);
    TakeRequests();
    ASSERT_TRUE(Click(pkWindow->GetButton(2)));
    Run();
    RvUI_Window_PromotionCode* pkCode = WindowById<RvUI_Window_PromotionCode>(RV_WINDOW_PROMOTION_CODE);
    ASSERT_NE(pkCode, nullptr);
    EXPECT_FALSE(pkCode->IsClosed());
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 1);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_INTERFACE_SHORT_CUT), 1);
    // Of the 18 characters typed, the digit 1 is not accepted and the final Q goes past the limit
    // of 16, which leaves A to P.
    ASSERT_TRUE(Type("PromotionCode/Field/Code", u"ABCD1EFGHIJKLMNOPQ"));
    EXPECT_EQ(pkCode->GetCodeEdit()->GetText().ToUtf8(), "ABCDEFGHIJKLMNOP");
    ASSERT_TRUE(Click(pkCode->GetButton(0)));
    Run();
    std::string kCodeHex;
    for (char c : std::string("ABCDEFGHIJKLMNOP"))
        kCodeHex += LeHex(static_cast<uint8_t>(c), 1);
    const std::vector<std::string> kSent = Sent(436);
    ASSERT_EQ(kSent.size(), 1u);
    // Looks for the code's bytes anywhere in the packet, so the check does not depend on what
    // surrounds them.
    EXPECT_NE(kSent[0].find(kCodeHex), std::string::npos) << kSent[0];
    EXPECT_TRUE(pkCode->IsClosed());
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 0);
    EXPECT_EQ(Task()->GetLastCode(), "ABCDEFGHIJKLMNOP");
    // A reply for another code changes nothing; the sent code's grant asks for the list again.
    RvTaskMessage441* pkOther = new RvTaskMessage441();
    pkOther->m_name = "ZZZZZZZZZZZZZZZZ";
    Answer(pkOther);
    EXPECT_TRUE(Sent(433).empty());
    EXPECT_EQ(Task()->GetLastCode(), "ABCDEFGHIJKLMNOP");
    RvTaskMessage441* pkGranted = new RvTaskMessage441();
    pkGranted->m_name = "ABCDEFGHIJKLMNOP";
    Answer(pkGranted);
    // One entry is held, so the new list request asks for 20 - 1 = 19.
    EXPECT_EQ(Sent(433), One(LeHex(19, 4)));
    // The remembered code is cleared once its grant has been matched; the reply for another code
    // left it in place.
    EXPECT_EQ(Task()->GetLastCode(), "");
    // Cancel and the close icon close the window without sending.
    for (const char* pcHow : {"cancel", "close icon"}) {
        ASSERT_TRUE(Click(pkWindow->GetButton(2)));
        Run();
        ASSERT_FALSE(pkCode->IsClosed()) << pcHow;
        ASSERT_TRUE(std::string(pcHow) == "cancel" ? Click(pkCode->GetButton(1)) : Click(pkCode->GetCloseButton()));
        Run();
        EXPECT_TRUE(pkCode->IsClosed()) << pcHow;
        EXPECT_TRUE(Sent(436).empty()) << pcHow;
        EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 0) << pcHow;
    }
}

TEST_F(PostTask, TheTaskEndsByItsCloseControlsOrTheKeyAndTheKeyRestoresAMinimisedWindow)
{
    struct Case
    {
        const char* pcHow;
        int iHow;
    };
    const Case akCases[] = {{"the close button", 0}, {"the close icon", 1}, {"the key again", 2}};
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcHow);
        RvUI_Window_Post* pkWindow = OpenPost({Entry(70, 0, POST_ONE_SWORD)});
        ASSERT_NE(pkWindow, nullptr);
        if (k.iHow == 0)
            ASSERT_TRUE(Click(pkWindow->GetButton(1)));
        else if (k.iHow == 1)
            ASSERT_TRUE(Click(pkWindow->GetCloseButton()));
        else
            Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 0), RvInterfacePostTask::TYPE_ID);
        Run();
        EXPECT_EQ(Task(), nullptr);
        EXPECT_TRUE(pkWindow->IsClosed());
    }
    // Minimised, the key brings the window back and the task stays.
    RvUI_Window_Post* pkWindow = OpenPost({Entry(70, 0, POST_ONE_SWORD)});
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(Click(pkWindow->GetMinimizeButton()));
    Run();
    ASSERT_TRUE(pkWindow->IsMinimized());
    ASSERT_NE(Task(), nullptr);
    // The same message that ended the task in the third case above: what it does depends on
    // whether the window is minimised.
    Tasks()->PostMessageToType(new RvTaskMessage(RV_TMES_FEATURE_AGAIN, 0, 0), RvInterfacePostTask::TYPE_ID);
    Run();
    EXPECT_NE(Task(), nullptr);
    EXPECT_EQ(pkWindow->GetState(), KvUI_WindowCtrl::STATE_NORMAL);
    // Ended while the code window is open: both closed and the field input given back.
    ASSERT_TRUE(Click(pkWindow->GetButton(2)));
    Run();
    ASSERT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 1);
    // Ends the task without closing the code window first, so the task's own ending has to close
    // it and release both paused input tasks.
    EndTask(RvInterfacePostTask::TYPE_ID);
    EXPECT_EQ(Task(), nullptr);
    EXPECT_TRUE(WindowById<RvUI_Window_PromotionCode>(RV_WINDOW_PROMOTION_CODE)->IsClosed());
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_KEYBOARD_OPERATE), 0);
    EXPECT_EQ(PauseCount(RV_TASK_TYPE_INTERFACE_SHORT_CUT), 0);
}

} // namespace
} // namespace window_test
