// The devil compendium task with window 321 as a player uses it: the list built from the compendium table and the
// registration flags, the sort orders, the detail pages with their navigation and motions, and the rebuild when a
// flag is set while the list is open.

#include "tests/client/tasks/LootTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilBook.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskFactory.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/tasks/RvInterfaceDevilBookTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

// The task with its stage standing in: what it loads, plays and resets is recorded.
class DevilBookDouble : public RvInterfaceDevilBookTask
{
public:
    // The recordings live in a function-local static, not in the object, because the factory
    // creates the double and the task may be gone before a test looks. They therefore outlast a
    // test too, which is why SetUp clears them.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> s_kCalls;
        return s_kCalls;
    }

protected:
    bool SetUpStage(RvUI_Window_DevilBook&) override { return true; }
    // The three recorders share one list, so a comparison checks the order of the calls as well as
    // their values: "load 100" names the devil record, not the model id.
    void LoadModel(int32_t iRecordId) override { Calls().push_back("load " + std::to_string(iRecordId)); }
    // The number is read from the task at the moment of the call, so the recording also proves
    // that the motion was set before it was played.
    void PlayMotion() override { Calls().push_back("motion " + std::to_string(GetMotion())); }
    void ResetCamera() override { Calls().push_back("camera " + std::to_string(GetCurrentRecord())); }
    void DrawStage(float) override {}
    void UpdateStageInput() override {}
};

// The rows in SetUp fill this by position: record id, flag index, base devil, book number, listed.
// A changed field order would silently shift their values.
struct BookRecord
{
    int32_t iId, iFlag, iBase;
    uint16_t usNumber;
    uint8_t ucListed;
};

class DevilBookTask : public LootTaskTest
{
protected:
    // Adds to the base fixture's set instead of replacing it, so the types already exempted there
    // stay exempted.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = LootTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceDevilBookTask::TYPE_ID);
        return kTypes;
    }
    // The tables, texts and registration flags are all in place before a test calls Open, because
    // the task builds its list from them.
    void SetUp() override
    {
        LootTaskTest::SetUp();
        DevilBookDouble::Calls().clear();
        // The real task is taken out of the factory first, so that a request for this type creates
        // the double and the stage calls end up in the recordings.
        RvTaskFactory::Unregister(RvInterfaceDevilBookTask::TYPE_ID);
        RvTaskFactory::Register(RvInterfaceDevilBookTask::TYPE_ID,
                                [](const RvTaskMessage*) -> RvTask* { return new DevilBookDouble; });
        // Devils: Pixie (100, its variant 101), Jack (200), Angel (300), the unlisted 500.
        Devil(100, "Pixie", 3, 2, 5, 10, -6000);
        // The variant shares family, race and model with record 100 but differs in name, level and
        // LNC. Stepping between the two thus changes the detail page (LNC -6000 is class 0, 6000
        // is class 2) while the model remains the same.
        Devil(101, "Pixie2", 3, 2, 8, 10, 6000);
        Devil(200, "Jack", 1, 4, 12, 20, 0);
        Devil(300, "Angel", 2, 1, 20, 30, 0);
        Devil(500, "Zzz", 0, 0, 1, 50, 0);
        RvTableFileWriter kModels(1);
        // A devil's portrait is found through its model: Pixie has model 7010, whose record holds
        // icon 8010, and that is the number the list entry must show.
        for (int32_t iModel : {10, 20, 30, 50, 60}) {
            kModels.BeginRecord();
            kModels.AddBytes(catalogue_test::RawRecord(156)
                                 .Put<int32_t>(0, 7000 + iModel)
                                 .Put<int32_t>(RvShortcutDevilField::ICON, 8000 + iModel)
                                 .Bytes()
                                 .data(),
                             156);
            // An empty motion map closes each record, matching the map that the format text below
            // declares after the 156-byte head.
            kModels.AddCount(0);
        }
        // The model ids of the devils are 7000 + n, their portraits (the records' devil icons) 8000 + n.
        WriteEncrypted("BinaryData/Shield/CModelData2.bin", kModels.Bytes());
        WriteEncrypted("BinaryData/Shield/CModelDataFormat.txt",
                       "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        // The rows are deliberately not in book order (9, 5, 2, 6, 1, 3), so the expected list can
        // only come from sorting, not from the order of the table.
        const BookRecord akBook[] = {
            {300, 30, 300, 9, 1}, // Angel, not registered
            {100, 10, 100, 5, 1}, // Pixie
            {200, 20, 200, 2, 1}, // Jack
            {101, 11, 100, 6, 1}, // Pixie's second record
            {400, 0, 400, 1, 1},  // flag index 0: nothing
            {500, 40, 500, 3, 0}, // not listed: nothing, though registered
        };
        for (const BookRecord& k : akBook) {
            catalogue_test::RawRecord kRecord(28);
            kRecord.Put<int32_t>(0, k.iId).Put<int32_t>(RvDevilBookField::FLAG_INDEX, k.iFlag);
            kRecord.Put<int32_t>(RvDevilBookField::BASE_DEVIL_ID, k.iBase);
            kRecord.Put<uint16_t>(RvDevilBookField::BOOK_NUMBER, k.usNumber);
            kRecord.Put<uint8_t>(RvDevilBookField::LISTED, k.ucListed);
            AddRecord("DevilBookData", 28, kRecord);
        }
        // Text 10003 is what Pixie's family 3 shows and text 3 is the separator, which together
        // give the race line "Divine/". Texts 10462 and 10468 are the results for resistance codes
        // 101 and 0.
        ClientTexts({{3, "/"}, {10001, "Fairy"}, {10002, "Brute"}, {10003, "Divine"}, {10462, "Weak"}, {10468, "-"}});
        StartLoot({{42100, "%d%%"}, {42101, "%d/%d"}, {42102, "%s"}, {42117, "?"}, {42118, "??"}});
        // Flag 30 is left out, so Angel is listed but not owned. Flags 11 and 40 are set to show
        // that a second variant and an unlisted devil do not raise the owned count.
        for (uint32_t n : {10u, 11u, 20u, 40u})
            Register(n);
    }
    // Values that differ between the devils are parameters; the rest is fixed or derived so that
    // tests can work it out. Formula 3 with Pixie's level 5 gives the level product 15, and record
    // 100 gets the number 1000.
    void Devil(int32_t iId, const char* pcName, uint8_t ucFamily, uint8_t ucRace, uint8_t ucLevel, int32_t iModel,
               int16_t sLnc)
    {
        catalogue_test::RawRecord kDevil(sizeof(RvDevilDataRecord));
        kDevil.Put<int32_t>(0, iId).PutText(RvDevilField::NAME, pcName);
        kDevil.Put<uint8_t>(RvDevilField::FAMILY, ucFamily).Put<uint8_t>(RvDevilField::RACE, ucRace);
        kDevil.Put<uint8_t>(RvDevilField::LEVEL, ucLevel).Put<int32_t>(RvDevilField::MODEL_ID, 7000 + iModel);
        kDevil.Put<int16_t>(RvDevilField::LNC, sLnc).Put<uint8_t>(RvDevilField::FORMULA, 3);
        kDevil.Put<int32_t>(RvDevilField::NUMBER, iId * 10);
        // Resistance row 2: value 35 at parameter 28 with the code 101 at parameter 51.
        kDevil.Put<int16_t>(RvDevilField::BASE_PARAMS + 2 * 28, 35)
            .Put<int16_t>(RvDevilField::BASE_PARAMS + 2 * 51, 101);
        AddRecord("DevilData", sizeof(RvDevilDataRecord), kDevil);
    }
    // Flag n is bit n % 8 of byte n / 8: flag 30 is bit 6 of byte 3. The other bits of the byte
    // are kept, and no message is sent, so an open task has to notice the change by itself.
    void Register(uint32_t n)
    {
        Player().m_devilBook[n / 8] = static_cast<uint8_t>(Player().m_devilBook[n / 8] | 1u << (n % 8));
    }
    // Returns null when the task did not start or is not the double, so callers assert on it
    // before use.
    DevilBookDouble* Open()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_DEVIL_BOOK, 0, 0, 0, 0));
        Run();
        return dynamic_cast<DevilBookDouble*>(Tasks()->FindTask(RvInterfaceDevilBookTask::TYPE_ID));
    }
    RvUI_Window_DevilBook* Book() { return WindowById<RvUI_Window_DevilBook>(RvUI_Window_DevilBook::WINDOW_ID); }
    // Gives the entries in the order in which the task holds them now, which makes each sort
    // result comparable as a plain list of base devil ids.
    static std::vector<int32_t> Order(const RvInterfaceDevilBookTask& kTask)
    {
        std::vector<int32_t> kOut;
        for (const DevilBookEntry& kEntry : kTask.GetEntries())
            kOut.push_back(kEntry.baseDevilId);
        return kOut;
    }
    // Clicks one button of the open book and runs the tasks once. iKind picks the group: 1 list
    // bar, 2 detail bar, 4 motions, 5 sorting, 6 rows, 7 variants; iValue picks the button in it.
    // The result tells only that the click landed, not that it had an effect, so a test must check
    // the effect itself. An unknown kind finds no button and returns false.
    bool Press(int32_t iKind, int32_t iValue)
    {
        KvUI_ImgButtonCtrl* pkButton = nullptr;
        RvUI_Window_DevilBook* pkWindow = Book();
        switch (iKind) {
        case 1:
            pkButton = static_cast<KvUI_ImgButtonCtrl*>(Find(pkWindow, iValue ? "ListBar/Show" : "ListBar/Close"));
            break;
        case 2:
            pkButton = static_cast<KvUI_ImgButtonCtrl*>(Find(pkWindow, iValue == 0   ? "DetailBar/Previous"
                                                                       : iValue == 1 ? "DetailBar/List"
                                                                                     : "DetailBar/Next"));
            break;
        case 4:
            pkButton = pkWindow->GetMotionButton(iValue);
            break;
        case 5:
            pkButton = pkWindow->GetSortButton(iValue);
            break;
        case 6:
            pkButton = pkWindow->GetRowButton(iValue);
            break;
        case 7:
            pkButton =
                static_cast<KvUI_ImgButtonCtrl*>(Find(pkWindow, iValue ? "Data/NextVariant" : "Data/PreviousVariant"));
            break;
        default:
            break;
        }
        const bool bClicked = pkButton && Click(pkButton);
        Run();
        return bClicked;
    }
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
};

TEST_F(DevilBookTask, TheListHoldsOneEntryPerBaseDevilRegisteredFirst)
{
    DevilBookDouble* pkTask = Open();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(Book(), nullptr);
    // Registered devils first by book number (Jack 2, Pixie 5), then Angel; the records without a flag index or
    // not listed make nothing.
    EXPECT_EQ(Order(*pkTask), (std::vector<int32_t>{200, 100, 300}));
    EXPECT_EQ(pkTask->GetOwnedCount(), 2);
    // The table counts four listed base devils (400 among them): 2 of 4.
    EXPECT_EQ(pkTask->GetTotalDevils(), 4);
    // Two owned of four base devils: 2 * 100 / 4 = 50. Jack and Pixie count once each, however
    // many of their variants are registered.
    EXPECT_EQ(pkTask->GetPercentage(), 50);
    EXPECT_EQ(Text(Book()->GetCounter(0)), "50%");
    EXPECT_EQ(Text(Book()->GetCounter(1)), "2/4");
    const DevilBookEntry& kPixie = pkTask->GetEntries()[1];
    EXPECT_EQ(kPixie.bookNumber, 5);
    EXPECT_EQ(kPixie.row.iconId, 8010);
    EXPECT_EQ(kPixie.row.lncClass, 0);
    EXPECT_STREQ(kPixie.row.familyText, "Divine");
    // An entry that is not owned hides its portrait with -1 and its name behind text 42118,
    // although the tables hold both.
    EXPECT_EQ(pkTask->GetEntries()[2].row.iconId, -1);
    EXPECT_EQ(Text(Book()->GetRowLabel(1, 2)), "Pixie");
    EXPECT_EQ(Text(Book()->GetRowLabel(2, 2)), "??");
    SaveScreen("RvUI_Window_DevilBook-task");

    struct Case
    {
        int32_t iSlot;
        std::vector<int32_t> kOrder;
        const char* pcWhy;
    };
    // The cases build on one another, since the window stays open and a second press of the same
    // slot reverses it. The list opens ascending by number, so the first press of slot 0 already
    // turns it round. Names start ascending, levels and families descending. Angel stays last in
    // each case, because owned entries come before the others whatever the direction.
    const Case akCases[] = {
        {0, {100, 200, 300}, "first press of the number: descending"},
        {0, {200, 100, 300}, "second press: ascending again"},
        {3, {200, 100, 300}, "names ascending on the first press (Jack before Pixie)"},
        {3, {100, 200, 300}, "names descending"},
        {4, {200, 100, 300}, "levels descending (12, 5)"},
        {1, {100, 200, 300}, "families descending (3, 1)"},
    };
    for (const Case& k : akCases) {
        ASSERT_TRUE(Press(5, k.iSlot)) << k.pcWhy;
        EXPECT_EQ(Order(*pkTask), k.kOrder) << k.pcWhy;
        EXPECT_EQ(pkTask->GetSortSlot(), k.iSlot);
    }
    ASSERT_TRUE(Press(1, 0));
    EXPECT_EQ(Tasks()->FindTask(RvInterfaceDevilBookTask::TYPE_ID), nullptr);
}

TEST_F(DevilBookTask, TheDetailPageNavigatesEntriesVariantsAndMotions)
{
    DevilBookDouble* pkTask = Open();
    ASSERT_NE(pkTask, nullptr);
    // The unowned Angel (row 2) opens nothing.
    ASSERT_TRUE(Press(6, 2));
    // A row press only selects; it is the show button that opens the detail. For an entry that is
    // not owned it must leave the page at 0 and load nothing.
    ASSERT_TRUE(Press(1, 1));
    EXPECT_EQ(Book()->GetPage(), 0);
    EXPECT_TRUE(DevilBookDouble::Calls().empty());
    // Pixie: the detail of its first variant on the data page, its model loaded with motion 1.
    ASSERT_TRUE(Press(6, 1));
    ASSERT_TRUE(Press(1, 1));
    EXPECT_EQ(Book()->GetPage(), 2);
    EXPECT_EQ(pkTask->GetCurrentRecord(), 100);
    EXPECT_TRUE(pkTask->IsModelShown());
    // Only the load is recorded: motion 1 is set as the starting motion without a separate call to
    // play it.
    EXPECT_EQ(DevilBookDouble::Calls(), (std::vector<std::string>{"load 100"}));
    EXPECT_EQ(pkTask->GetMotion(), 1);
    ASSERT_NE(Book()->GetDetail(), nullptr);
    EXPECT_STREQ(Book()->GetDetail()->name, "Pixie");
    EXPECT_STREQ(Book()->GetDetail()->raceLine, "Divine/");
    EXPECT_EQ(Book()->GetDetail()->number, 1000);
    EXPECT_EQ(Book()->GetDetail()->levelProduct, 15);
    EXPECT_EQ(Book()->GetDetail()->resistanceValues[2], 35);
    EXPECT_STREQ(Book()->GetDetail()->resistanceTexts[2], "Weak");
    EXPECT_STREQ(Book()->GetDetail()->resistanceTexts[0], "-");
    EXPECT_EQ(Text(Book()->GetTitleLabel()), "Pixie  Lv5");
    DevilBookDouble::Calls().clear();

    // Two variants: next shows the second record, next again wraps to the first; the model stays.
    ASSERT_TRUE(Press(7, 1));
    EXPECT_EQ(pkTask->GetCurrentRecord(), 101);
    EXPECT_STREQ(Book()->GetDetail()->name, "Pixie2");
    EXPECT_EQ(Book()->GetDetail()->lncClass, 2);
    ASSERT_TRUE(Press(7, 1));
    EXPECT_EQ(pkTask->GetCurrentRecord(), 100);
    // Both Pixie records name model 7010, so stepping through the variants and wrapping round must
    // not reach the stage at all.
    EXPECT_TRUE(DevilBookDouble::Calls().empty());

    // Motion buttons 8 and 9 (the motion panel's page): motion 23, then the camera reset.
    Book()->SetPage(3);
    ASSERT_TRUE(Press(4, 8));
    ASSERT_TRUE(Press(4, 9));
    // Button 8 stands for motion 23, not for motion 8, and button 9 plays nothing: it resets the
    // camera and leaves the motion at 23, which the next entry then takes over.
    EXPECT_EQ(DevilBookDouble::Calls(), (std::vector<std::string>{"motion 23", "camera 100"}));
    DevilBookDouble::Calls().clear();
    // Next entry skips the unowned Angel and wraps to Jack; the motion stays.
    Book()->SetPage(2);
    Frame();
    ASSERT_TRUE(Press(2, 2));
    // From index 1 the next is 2, which is not owned, so the search goes on past the end of the
    // list to index 0.
    EXPECT_EQ(pkTask->GetSelectedIndex(), 0);
    EXPECT_EQ(pkTask->GetCurrentRecord(), 200);
    EXPECT_EQ(pkTask->GetMotion(), 23);
    EXPECT_EQ(DevilBookDouble::Calls(), (std::vector<std::string>{"load 200"}));
    // Jack has one variant: the variant buttons do nothing.
    ASSERT_TRUE(Press(7, 0));
    EXPECT_EQ(pkTask->GetCurrentRecord(), 200);
    // Back to the list.
    ASSERT_TRUE(Press(2, 1));
    EXPECT_EQ(Book()->GetPage(), 0);
    EXPECT_FALSE(pkTask->IsModelShown());
}

TEST_F(DevilBookTask, ARegistrationWhileOpenRebuildsTheListAfterTheCheckTime)
{
    DevilBookDouble* pkTask = Open();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_EQ(pkTask->GetOwnedCount(), 2);
    // Unchanged flags never rebuild; the server sets Angel's flag.
    RunFor(1.0);
    // Setting the flag directly leaves the task's own periodic check as the only way to find it.
    // One second later the list is still the old one; after 4.5 seconds more it has been rebuilt.
    Register(30);
    RunFor(1.0);
    EXPECT_EQ(pkTask->GetOwnedCount(), 2);
    RunFor(4.5);
    EXPECT_EQ(pkTask->GetOwnedCount(), 3);
    // Three owned of four is 75: the total does not change, as Angel was already counted as a
    // listed devil. With book number 9 it also keeps row 2, now with its name.
    EXPECT_EQ(pkTask->GetPercentage(), 75);
    EXPECT_EQ(Text(Book()->GetRowLabel(2, 2)), "Angel");
}

TEST(DevilBookResistance, TheCodeSplitsIntoHighAndLowDigits)
{
    struct Case
    {
        int32_t iCode, iValue, iText;
    };
    // The last digit picks the kind and a high code the stronger text of the pair: 1001 gives
    // 10463, while 101 and 1 give 10462. For digit 7 the sign of the value decides, -20 giving
    // 10467 and 20 giving 10466. Code 1000 with value 0 gives 10468.
    const Case akCases[] = {{1001, 0, 10463}, {101, 0, 10462}, {1, 0, 10462},   {1002, 0, 10461}, {52, 0, 10460},
                            {1003, 0, 10465}, {303, 0, 10464}, {7, -20, 10467}, {7, 20, 10466},   {1000, 0, 10468}};
    for (const Case& k : akCases)
        EXPECT_EQ(RvInterfaceDevilBookTask::ResistanceTextId(k.iCode, k.iValue), k.iText) << k.iCode;
}

} // namespace
} // namespace window_test
