// The devil gift task with contract window 344 as a player uses it: the offered devil shown from the tables, its
// data asked for and completed, the details, and the accept with its yes/no question and the receive request on
// the wire, into the first free place of the devil stock.

#include "tests/client/tasks/LootTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Contract.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/app/RvTaskMessages.h"
#include "client/game/RvCoomon.h"
#include "client/game/RvDevilRecordFields.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/tasks/RvInterfaceDevilGiftTask.h"

#include <gtest/gtest.h>

namespace window_test {
namespace {

// The id of the field unit that offers the devil, not of the devil: requests, packets and answers
// name this unit, while PIXIE is the key into the devil table.
constexpr int32_t GIFT = 5001;
constexpr int32_t PIXIE = 300;
constexpr int32_t PIXIE_MODEL = 40;

class DevilGiftTask : public LootTaskTest
{
protected:
    // The devil, model, message and text tables are written before any test opens the window, and
    // the offering unit is added last, once StartLoot has run.
    void SetUp() override
    {
        LootTaskTest::SetUp();
        catalogue_test::RawRecord kDevil(sizeof(RvDevilDataRecord));
        kDevil.Put<int32_t>(0, PIXIE).PutText(RvTextField::DEVIL_NAME, "Pixie");
        // The first alignment sits exactly on the limit of the third colour class, so the window
        // test also covers that edge.
        kDevil.Put<int16_t>(RvDevilField::ALIGNMENT, 5000).Put<int16_t>(RvDevilField::ALIGNMENT2, -20);
        // Race 5 is shown with client text 10024, "Fairy", as the type name in the window.
        kDevil.Put<uint8_t>(RvDevilField::RACE, 5).Put<int32_t>(RvDevilField::MODEL_ID, PIXIE_MODEL);
        kDevil.Put<uint8_t>(RvDevilField::TYPE, 7).Put<uint8_t>(RvDevilField::SUMMON_FACTOR, 12);
        kDevil.Put<int32_t>(RvDevilField::INFO_VALUE, 77);
        AddRecord("DevilData", sizeof(RvDevilDataRecord), kDevil);
        RvTableFileWriter kModels(1);
        kModels.BeginRecord();
        kModels.AddBytes(catalogue_test::RawRecord(156).Put<int32_t>(0, PIXIE_MODEL).Bytes().data(), 156);
        kModels.AddCount(0);
        WriteEncrypted("BinaryData/Shield/CModelData2.bin", kModels.Bytes());
        WriteEncrypted("BinaryData/Shield/CModelDataFormat.txt",
                       "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        // The chat line for a received devil is message 806 with the devil's name put in for %s.
        WriteEncrypted("BinaryData/Shield/CMessageData_System.bin",
                       catalogue_test::MessageRecordFile({{806, "%s joined the stock"}}));
        ClientTexts({{10024, "Fairy"}, {32010, "Take %s along?"}});
        StartLoot({{74000, "Details"}, {74001, "Close"}, {74100, "Accept"}, {74101, "Devil gift"}});
        m_spGift = AddFieldUnit(RV_UNIT_NPC, RV_MASK_NPC, GIFT, 80.0f, {{0, {PIXIE, 1}}});
        // The offer ends at a server time in seconds, here 120 from now, so the window's timer
        // starts at about 02:00.
        m_spGift->m_status->m_itemsValue = static_cast<int32_t>(ServerNow()) + 120;
    }
    void TearDown() override
    {
        // The reference is dropped before the base class tears down. As a member it would
        // otherwise live until the fixture is destroyed and hold the unit beyond the teardown.
        m_spGift = nullptr;
        LootTaskTest::TearDown();
    }
    // Asks for the task as the game does, with the unit's id as first parameter, and returns the
    // window, or null when it did not open.
    RvUI_Window_Contract* OpenGift()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_DEVIL_GIFT, GIFT, 0, 0, 0));
        Run();
        return WindowById<RvUI_Window_Contract>(RvUI_Window_Contract::WINDOW_ID);
    }
    RvInterfaceDevilGiftTask* Task() const
    {
        return dynamic_cast<RvInterfaceDevilGiftTask*>(Tasks()->FindTask(RvInterfaceDevilGiftTask::TYPE_ID));
    }
    // The server's description of the offered devil: its id and level, with one skill.
    void Describe()
    {
        // Only the id, level and one skill are filled in. Name, alignments, type and model are
        // left out on purpose, so that a test can see the task complete them from the devil table.
        RvTaskMessage268* pkDevil = new RvTaskMessage268();
        pkDevil->m_spUnitData->m_devilInfo->m_devilId = PIXIE;
        pkDevil->m_spUnitData->m_status->m_level = 10;
        // Both marks are set to 1 here because the task has to clear them for an offered devil;
        // with 0 the later check would prove nothing.
        RvSkillEntry& kSkill = pkDevil->m_spUnitData->m_devilInfo->m_activeSkills[501];
        kSkill.m_usable = 1;
        kSkill.m_flag = 1;
        Tasks()->PostMessage(pkDevil);
        Run();
    }
    // Replaces the whole stock. The indexes are keys and may leave gaps, so {0, 1, 3} means three
    // devils with place 2 free; the capacity is independent of how many are stored.
    void Stock(std::initializer_list<int32_t> kIndexes, uint8_t ucCapacity)
    {
        Player().m_devils.clear();
        for (int32_t i : kIndexes)
            Player().m_devils[i] = new RvUnitData(RV_MASK_DEVIL_LIST);
        Player().m_devilCapacity = ucCapacity;
    }
    // Writes the plain bytes first and then encrypts the file where it lies. The encryption hands
    // back the path of a backup copy, which is removed so that only the encrypted file stays in
    // the data folder.
    void WriteEncrypted(const std::string& kName, const std::string& kBytes)
    {
        Data().Write(kName, kBytes);
        unsigned char aucKey[FileCipherSettings::KEY_SIZE];
        FileCipherSettings::CopyKey(aucKey);
        char acBackup[FileCipherContext::BACKUP_PATH_SIZE];
        ASSERT_EQ(EncryptFileInPlace((Data() / kName).c_str(), aucKey, acBackup), FILE_CIPHER_OK);
        std::remove(acBackup);
    }
    // The ten bytes of the receive request: the player's id (4), the offering unit's id (4), a
    // zero byte and the destination place (1).
    std::string Receive(int32_t iDestination) const
    {
        return Le(OWN, 4) + Le(GIFT, 4) + Le(0, 1) + Le(iDestination, 1);
    }

    RvUnitDataPtr m_spGift;
};

TEST_F(DevilGiftTask, TheContractShowsTheOfferedDevilAndAsksForItsData)
{
    RvUI_Window_Contract* pkWindow = OpenGift();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(StateOf(RvUI_Window_Contract::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(GString(pkWindow->GetTypeName()->GetText()).ToUtf8(), "Fairy");
    EXPECT_EQ(GString(pkWindow->GetDevilName()->GetText()).ToUtf8(), "Pixie");
    // Alignment 5000: the third class, red.
    const GPropertyValue* pkTint = pkWindow->GetTintFrame()->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
    // The tint is looked up by property and may be missing, so this has to stop the test before
    // the pointer is read.
    ASSERT_NE(pkTint, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(pkTint->number), 0xFFFF0000u);
    const std::string kTime = GString(pkWindow->GetTimerText()->GetText().c_str()).ToUtf8();
    // The second may change between the setup and the reading, so one second less is accepted too.
    EXPECT_TRUE(kTime == "02:00" || kTime == "01:59") << kTime;
    // 193 as packet 241 with the gift unit's id.
    EXPECT_EQ(Sent(193, 4), std::vector<std::string>{Le(GIFT, 4)});
    SaveScreen("RvUI_Window_Contract-task");
    // The close button ends the task and its window.
    ASSERT_TRUE(Click(pkWindow->GetButton(1)));
    EXPECT_FALSE(Runs(RvInterfaceDevilGiftTask::TYPE_ID));
    EXPECT_NE(StateOf(RvUI_Window_Contract::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
}

TEST_F(DevilGiftTask, TheColourClassSplitsTheAlignmentAt5000)
{
    // Both limits belong to the outer classes: -5000 is already class 0 and 5000 class 2, with
    // -4999 to 4999 between them. The lowest 16-bit value must still be class 0.
    const std::pair<int16_t, int32_t> akCases[] = {{-5000, 0}, {-4999, 1}, {0, 1}, {4999, 1}, {5000, 2}, {-32768, 0}};
    for (const auto& k : akCases)
        EXPECT_EQ(RvInterfaceDevilGiftTask::ColorClassOf(k.first), k.second) << k.first;
}

TEST_F(DevilGiftTask, AcceptingAsksFirstThenReceivesIntoTheFirstFreePlace)
{
    struct Case
    {
        std::initializer_list<int32_t> kStock;
        uint8_t ucCapacity;
        bool bYes;
        int32_t iDestination; // -1: nothing sent
        const char* pcWhy;
    };
    const Case akCases[] = {
        {{0, 1, 3}, 6, true, 2, "the first missing index"},
        {{0, 1, 2}, 4, true, 3, "none missing: the count"},
        {{0, 1, 2}, 3, true, -1, "a full stock: nothing"},
        {{}, 6, false, -1, "answered no: nothing"},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhy);
        RvUI_Window_Contract* pkWindow = OpenGift();
        ASSERT_NE(pkWindow, nullptr);
        // Opening the window already sent the request for the devil's data; it is discarded here
        // so that only what accepting sends is checked.
        TakeRequests();
        Stock(k.kStock, k.ucCapacity);
        ASSERT_TRUE(Click(pkWindow->GetAcceptButton()));
        Run();
        // The question comes up even when the stock is full, so the free place is looked for only
        // after the yes.
        ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), KvUI_WindowCtrl::STATE_NORMAL);
        // While the question stands the task remembers the offered slot, here 0; either answer
        // puts this back to -1.
        EXPECT_EQ(Task()->GetPendingSlot(), 0);
        ASSERT_TRUE(Click(k.bYes ? "YesNo/AnswerBar/Answers/Yes" : "YesNo/AnswerBar/Answers/No"));
        Run();
        // The question is withdrawn either way.
        EXPECT_NE(StateOf(RV_WINDOW_YES_NO), KvUI_WindowCtrl::STATE_NORMAL);
        EXPECT_EQ(Task()->GetPendingSlot(), -1);
        const std::vector<std::string> kSent = Sent(192, 10);
        if (k.iDestination < 0)
            EXPECT_TRUE(kSent.empty());
        else
            EXPECT_EQ(kSent, std::vector<std::string>{Receive(k.iDestination)});
        // Without this the task would go on into the next case, which needs a newly opened window
        // and its own stock.
        EndTask(RvInterfaceDevilGiftTask::TYPE_ID);
    }
}

TEST_F(DevilGiftTask, TheDevilsDataIsCompletedAndItsDetailsShown)
{
    ASSERT_NE(OpenGift(), nullptr);
    TakeRequests();
    // Before the data: the details button asks again only once 10 s have passed since the last request.
    ASSERT_TRUE(Click("Contract/ButtonBar/Button0"));
    Run();
    // The request made on opening counts as the last one, so a click right after it sends nothing.
    EXPECT_TRUE(Sent(193, 4).empty());
    RunFor(10.0);
    ASSERT_TRUE(Click("Contract/ButtonBar/Button0"));
    Run();
    EXPECT_EQ(Sent(193, 4), std::vector<std::string>{Le(GIFT, 4)});
    EXPECT_EQ(Task()->GetGiftDevil(), nullptr);

    Describe();
    RvUnitDataPtr spDevil = Task()->GetGiftDevil();
    ASSERT_NE(spDevil, nullptr);
    // The name was not in the server's description, so it can only come from the devil table, as
    // do the alignments, type, value and model checked below.
    EXPECT_STREQ(spDevil->m_status->m_name, "Pixie");
    EXPECT_EQ(spDevil->m_status->m_alignment, 5000);
    EXPECT_EQ(spDevil->m_status->m_alignment2, -20);
    EXPECT_EQ(spDevil->m_devilInfo->m_devilType, 7);
    EXPECT_EQ(spDevil->m_devilInfo->m_devilValue, 77);
    EXPECT_EQ(spDevil->m_devilInfo->m_modelId, PIXIE_MODEL);
    EXPECT_NE(spDevil->m_modelData, nullptr);
    EXPECT_EQ(spDevil->m_devilInfo->m_activeSkills[501].m_usable, 0);
    EXPECT_EQ(spDevil->m_devilInfo->m_activeSkills[501].m_flag, 0);
    // The summon cost from the level, the devil's factor and the two alignments (the player's is 0).
    EXPECT_EQ(spDevil->m_partnerInfo->m_summonCost, static_cast<int32_t>(RvCoomon::CalcFormulaPow006(10, 12, 0, 5000)));
    // With the data: details go to the partner-devil detail task, source 1 slot 0.
    TakeMessages();
    ASSERT_TRUE(Click("Contract/ButtonBar/Button0"));
    Run();
    bool bShown = false;
    for (const TaskMessageRecord& kRecord : MessagesTo(RvInterfaceDevilGiftTask::DETAIL_TASK))
        bShown = bShown || (kRecord.uiCode == 825 && kRecord.iParam1 == 1 && kRecord.iParam2 == 0x10000);
    EXPECT_TRUE(bShown);
    // Once the data is there, the same button shows the details and no longer asks the server,
    // however long ago the last request was.
    EXPECT_TRUE(Sent(193, 4).empty());
}

TEST_F(DevilGiftTask, AReceivedDevilIsAnnouncedInTheChat)
{
    ASSERT_NE(OpenGift(), nullptr);
    Describe();
    struct Case
    {
        int32_t iTaker;
        int32_t iUnit;
        int8_t cResult;
        bool bAnnounced;
        const char* pcWhy;
    };
    // Each of the first three rows differs from the last in one field only, so each condition is
    // tested alone. The accepted answer comes last, after the others have left the offer as it
    // was.
    const Case akCases[] = {
        {OWN + 1, GIFT, 0, false, "another player took it"},
        {OWN, GIFT + 1, 0, false, "another unit's answer"},
        {OWN, GIFT, 1, false, "refused"},
        {OWN, GIFT, 0, true, "the own player received it"},
    };
    for (const Case& k : akCases) {
        // Clears what earlier cases sent, so that a line found below belongs to this answer.
        TakeMessages();
        RvTaskMessage267* pkTaken = new RvTaskMessage267();
        pkTaken->m_takerId = k.iTaker;
        pkTaken->m_chestId = k.iUnit;
        pkTaken->m_result = k.cResult;
        Tasks()->PostMessage(pkTaken);
        Run();
        std::vector<std::string> kLines;
        for (const TaskMessageRecord& kRecord : MessagesTo(RV_TASK_TYPE_INTERFACE_CHAT))
            if (const RvTaskMessage40* pkLine = kRecord.As<RvTaskMessage40>())
                kLines.push_back(pkLine->GetText());
        EXPECT_EQ(kLines,
                  k.bAnnounced ? std::vector<std::string>{"Pixie joined the stock"} : std::vector<std::string>{})
            << k.pcWhy;
    }
}

TEST_F(DevilGiftTask, TheTaskEndsWhenThePlayerLeavesOrTheTimeRunsOut)
{
    ASSERT_NE(OpenGift(), nullptr);
    // Well beyond the gift placed at 80: the player now stands 501 away, and the task must end
    // within 0.2 seconds.
    m_pkUnits->PlaceUnitAt(OWN, NiPoint3(581.0f, 0.0f, 0.0f));
    RunFor(0.2);
    EXPECT_FALSE(Runs(RvInterfaceDevilGiftTask::TYPE_ID));
    m_pkUnits->PlaceUnitAt(OWN, NiPoint3(0.0f, 0.0f, 0.0f));
    // The new end time is set before the window opens again, and the player is back at the start,
    // so only the clock can end the task this time: it still runs after one second and is gone
    // after three.
    m_spGift->m_status->m_itemsValue = static_cast<int32_t>(ServerNow()) + 2;
    ASSERT_NE(OpenGift(), nullptr);
    RunFor(1.0);
    EXPECT_TRUE(Runs(RvInterfaceDevilGiftTask::TYPE_ID));
    RunFor(2.0);
    EXPECT_FALSE(Runs(RvInterfaceDevilGiftTask::TYPE_ID));
}

} // namespace
} // namespace window_test
