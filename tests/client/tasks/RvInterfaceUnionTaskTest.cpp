// The two-way fusion task with its real windows on the window test host: the game process manager opens it from
// its 846 request, it waits for the own devils' details, fills the fusion window with every pair the calculator
// predicts, fades to the preview of a chosen cell and sends the fusion request; the reply ends or rebuilds it.

#include "tests/client/tasks/ExpertTaskFixture.h"
#include "tests/client/tasks/UnionTablesFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Confirm.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Union_Preview.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvShortcutRecordFields.h"
#include "client/game/records/RvMoveMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "client/game/RvBaseUnit.h"
#include "client/game/RvFieldInfoTask.h"
#include "client/game/RvGameTaskLookup.h"
#include "client/graphics/KvWorldRenderer.h"
#include "client/graphics/KvPolyMovieDirector.h"
#include "client/graphics/RvPolygonMovieTask.h"
#include "client/graphics/KvInputState.h"
#include "client/tasks/RvInterfaceUnionTask.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "platform/testing/dinput.h"
#include "tests/client/game/InputTestSupport.h"
#include "tests/engine/system/NiTestRenderer.h"

namespace window_test {
namespace {

using union_test::DevilSpec;
namespace di = plat::testing::dinput;

// 4321 is 0x10e1, so it appears in the fusion packet as the bytes e1100000.
constexpr int32_t UNION_NPC = 4321;

// The server's fusion reply as the network posts it: the code and the devil in the message's own fields.
RvTaskMessage* FusionReply(int32_t iCode, uint32_t uiDevil)
{
    // The message is returned without an owner; callers pass it straight to Post and build a new
    // one for each reply. A devil id of 0xFFFFFFFF serves as "no devil" for a refusal.
    auto* pkReply = new RvTaskMessage277();
    pkReply->m_result = iCode;
    pkReply->m_value = uiDevil;
    return pkReply;
}

// The helpers depend on an order. StartUnion writes the encrypted tables and starts the game,
// OwnDevil then fills the player's slots, and OpenUnion comes last because the task reads those
// slots once it is open. StartInput is optional and is needed only where a key press has to reach
// the task.
class UnionTaskTest : public ExpertTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        // Extends the set of the expert fixture instead of replacing it, so the types excluded
        // there stay excluded here.
        std::set<int32_t> kTypes = ExpertTaskTest::UnprobedTypes();
        kTypes.insert({RvInterfaceUnionTask::TYPE_ID, RV_TASK_TYPE_INTERFACE_MASTER_TALK, RvGameSystem::TYPE_ID});
        return kTypes;
    }

    void StartUnion()
    {
        const std::string kShield = SHIELD;
        std::vector<catalogue_test::RawRecord> kDevils;
        // The model id is set to the devil's own id, so devil 101 finds the model record 101
        // written below. The scene test relies on this link when it expects the name
        // union_model_101 for a source.
        for (const DevilSpec& kSpec : union_test::StandardDevils())
            kDevils.push_back(union_test::DevilRecord(kSpec).Put<int32_t>(RvDevilField::MODEL_ID, kSpec.iId));
        WriteEncrypted(kShield + "DevilData.bin", catalogue_test::PlainFile(kDevils));
        WriteEncrypted(kShield + "DevilDataFormat.txt", catalogue_test::PlainSchema(sizeof(RvDevilDataRecord)));
        WriteEncrypted(kShield + "DevilLVUpRateData.bin",
                       catalogue_test::PlainFile({catalogue_test::RawRecord(sizeof(RvDevilLVUpRateDataRecord))}));
        WriteEncrypted(kShield + "DevilLVUpRateDataFormat.txt",
                       catalogue_test::PlainSchema(sizeof(RvDevilLVUpRateDataRecord)));
        RvTableFileWriter kModels(1);
        // Only these five models get a record. They cover the sources 101, 201 and 501 and the
        // results 602 and 902; the other devils the tests use, such as 502 or 703, have a model id
        // without a record.
        for (int32_t iModel : {101, 201, 501, 602, 902}) {
            kModels.BeginRecord();
            catalogue_test::RawRecord kModel(156);
            const std::string kName = "union_model_" + std::to_string(iModel);
            // The icon id is derived from the model id: 70000 + 602 gives the 70602 that the table
            // test expects in the result cell.
            kModel.Put<int32_t>(0, iModel)
                .Put<int32_t>(RvShortcutDevilField::ICON, 70000 + iModel)
                .PutText(RvMotionInfo::MODEL_NAME_OFFSET, kName.c_str());
            kModels.AddBytes(kModel.Bytes().data(), 156);
            // The schema puts a motion map after the 156-byte head. The zero count is that map,
            // empty; without it the reader would take the next record's bytes for the count.
            kModels.AddCount(0);
        }
        WriteEncrypted(kShield + "CModelData2.bin", kModels.Bytes());
        WriteEncrypted(kShield + "CModelDataFormat.txt",
                       "ary\tu8\t156\thead\nmap_begin\tRvCModelMotionMap\nmma\tu8\t32\tm\nmap_end\n");
        WriteEncrypted(kShield + "CMessageData.bin",
                       catalogue_test::MessageRecordFile({{RvInterfaceUnionTask::REFUSAL_MESSAGE, "今は無理だ"}}));
        for (const union_test::SkillSpec& kSpec : union_test::StandardSkills())
            m_kSkills.push_back(union_test::SkillRecord(kSpec));
        // The tests compare finished labels with these formats. For example 76104 with the names
        // D101-0 and D201-1 becomes the pair line of the confirmation, and 76106 becomes its
        // loyalty line.
        StartExperts({{26230, "費用 %d"}, {26231, "成功率 %d%%"}, {26232, "お金が足りません"}},
                     {{75000, "詳細"},
                      {75001, "悪魔"},
                      {75002, "閉じる"},
                      {75100, "悪魔合体"},
                      {76000, "合体する"},
                      {76001, "戻る"},
                      {76104, "%sと%sを合体します"},
                      {76105, "%sが生まれます"},
                      {76106, "忠誠 +%d"},
                      {76107, "忠誠ボーナスなし"}});
        m_pkClock = AddTask(new RvGameSystem, 3);
        RvUnitStatus& kOwn = *m_pkPlayer->m_spStatus;
        // The table window shows this level in its label as "Lv50".
        kOwn.m_level = 50;
        kOwn.m_itemCount799 = 100000;
        kOwn.m_itemCount800 = 7;
    }

    // An own devil in a slot, its details present unless asked otherwise.
    RvUnitData* OwnDevil(int iSlot, int32_t iDevilId, int iLevel, uint16_t usLoyalty = 0, bool bDetails = true)
    {
        // The player's slot takes the unit at the end, so the raw pointer returned is borrowed:
        // tests use it to change the devil in place and must not delete it.
        RvUnitDataPtr spUnit = new RvUnitData(RV_MASK_OWN_PARTNER);
        // The name carries both devil id and slot, so two devils of one id, such as D101-0 and
        // D101-3, can be told apart in the window's rows.
        std::snprintf(spUnit->m_status->m_name, sizeof(spUnit->m_status->m_name), "D%d-%d", iDevilId, iSlot);
        spUnit->m_status->m_level = static_cast<int8_t>(iLevel);
        // The hit points must not be zero, because a devil that is down is left out of the table.
        // The table test sets them to 0 afterwards for exactly that case.
        spUnit->m_status->m_hp = spUnit->m_status->m_maxHp = 50;
        spUnit->m_devilInfo->m_devilId = iDevilId;
        spUnit->m_devilInfo->m_modelId = iDevilId;
        spUnit->m_devilInfo->m_bond = usLoyalty;
        spUnit->m_partnerInfo->m_slot = static_cast<int8_t>(iSlot);
        // Slot 0 gives object id 9000 and slot 1 gives 9001. The fusion request names the devils
        // by these ids and not by slot or devil id.
        spUnit->m_partnerInfo->m_objectId = 9000 + iSlot;
        // With the flag at 0 the task holds the table back and asks for the details with message
        // 183.
        spUnit->m_partnerInfo->m_detailFlag = bDetails ? 1 : 0;
        m_pkPlayer->m_spData->m_devils[iSlot] = spUnit;
        return spUnit.Get();
    }

    // Gives null when no fusion task is running after the request, so tests check the result
    // before using it. The pointer is borrowed and goes stale once the task ends.
    RvInterfaceUnionTask* OpenUnion()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_UNION, UNION_NPC, 0, 0, 0));
        return Running<RvInterfaceUnionTask>(RvInterfaceUnionTask::TYPE_ID);
    }

    // Filters the recorded messages without removing them, so counts add up over a test until
    // TakeMessages clears the record. A second fade request is therefore seen as a size of 2, not
    // 1.
    std::vector<TaskMessageRecord> Posted(uint32_t uiCode)
    {
        std::vector<TaskMessageRecord> kOut;
        for (const TaskMessageRecord& kRecord : Messages())
            if (kRecord.uiCode == uiCode)
                kOut.push_back(kRecord);
        return kOut;
    }

    void TearDown() override
    {
        // A window exists only if the test called StartInput. The input state is shut down before
        // the input system it reads from is released, and both go before the base fixture takes
        // the game down.
        if (m_hWindow) {
            ShutdownInputState();
            m_spInput = nullptr;
        }
        ExpertTaskTest::TearDown();
    }
    // The keyboard as the game reads it, for the tasks that wait for any input.
    void StartInput()
    {
        // Clears the simulated device state first, so a key left down by an earlier test does not
        // count as input here.
        di::ResetInput();
        m_hWindow = CreateInputTestWindow("UnionTestWindow");
        m_spInput = CreateInputTestSystem(m_hWindow);
        // This assertion leaves only StartInput; the calling test goes on after a failure.
        ASSERT_NE(m_spInput, nullptr);
        // The cast relies on CreateInputTestSystem returning a DirectInput 8 system. The keyboard
        // has to be opened before a simulated key press can be read from it.
        static_cast<NiDI8InputSystem*>(m_spInput.Get())->OpenKeyboard();
        // The renderer gets a 640 x 480 default target before it is handed to InitInputState
        // below.
        m_kRenderer.m_spDefaultGroup = NiRenderTargetGroup::Create(
            Ni2DBuffer::Create(640, 480, new talveri::test::TestBufferData(&NiPixelLayout::A8R8G8B8)), &m_kRenderer,
            false);
        InitInputState(&m_kRenderer, m_hWindow, nullptr);
    }
    void InputStep()
    {
        plat::testing::BringToForeground(m_hWindow);
        // The order matters: the devices are polled, the game's input state is brought up to date
        // from them, and only then does the frame run in which tasks look at that state. Swapping
        // them would show tasks the keys of the step before.
        m_spInput->UpdateAllDevices();
        // The input clock is absolute while Frame takes a step, so the time is summed here with
        // the same 0.05 seconds to keep both in line.
        m_dInputTime += 0.05;
        UpdateInputState(m_spInput, static_cast<float>(m_dInputTime));
        Frame(0.05);
    }
    // A key pressed for one game frame and let go.
    void PressAnyKey()
    {
        // The key is down for the first step and up for the two that follow, 0.15 seconds in all,
        // so the task sees both the press and the release.
        di::PressKey(di::DefaultKeyboard(), DIK_SPACE);
        InputStep();
        di::ReleaseKey(di::DefaultKeyboard(), DIK_SPACE);
        InputStep();
        InputStep();
    }

    RvGameSystem* m_pkClock = nullptr;
    // Null until StartInput runs; TearDown uses it to tell whether there is any input to shut
    // down.
    HWND m_hWindow = nullptr;
    NiInputSystemPtr m_spInput;
    talveri::test::NiTestRenderer m_kRenderer;
    // Seconds passed to the input state so far; it only grows, by 0.05 with each InputStep.
    double m_dInputTime = 0.0;
};

// Six devils are owned and two are unusable, which leaves four sources. Cells are addressed by
// position among the sources; here that equals the slot because the devils left out come last.
TEST_F(UnionTaskTest, BuildsTheTableOfEveryPairOfUsableDevils)
{
    StartUnion();
    OwnDevil(0, 101, 12, 5000);
    OwnDevil(1, 201, 18);
    OwnDevil(2, 501, 20);
    OwnDevil(3, 101, 30);                     // the same devil id as slot 0
    OwnDevil(4, 502, 22)->m_status->m_hp = 0; // down: left out
    OwnDevil(5, 111, 30);                     // never a fusion source: left out
    RvInterfaceUnionTask* pkTask = OpenUnion();
    ASSERT_NE(pkTask, nullptr);
    EXPECT_EQ(pkTask->GetNpcId(), UNION_NPC);
    EXPECT_TRUE(pkTask->GetFlags() & RvInterfaceUnionTask::TABLE_BUILT);
    ASSERT_EQ(pkTask->GetSourceCount(), 4);
    EXPECT_TRUE(Posted(183).empty()) << "every detail was there";

    // One pair with its expected outcome. A result of -1 goes with look 2, which is a cell that
    // cannot be chosen; look 0 is a cell that can. The reason is printed when a check fails.
    struct Case
    {
        int i, j;
        int32_t iResult;
        int32_t iLook;
        const char* pcWhy;
    };
    // The levels named in the reasons are the averages of the two sources: (12 + 18) / 2 = 15, (12
    // + 20) / 2 = 16, (18 + 20) / 2 = 19, (18 + 30) / 2 = 24 and (20 + 30) / 2 = 25. The result is
    // a devil of the predicted race above that level, so 15 leads to devil 602 at level 20.
    const Case akCases[] = {
        {0, 1, 602, 0, "races 1 and 2 at 12 and 18: race 6 above level 15"},
        {0, 2, 902, 0, "races 1 and 5: race 9 above 16"},
        {1, 2, 703, 0, "races 2 and 5: race 7 above 19"},
        {1, 3, 603, 0, "race 6 above 24"},
        {2, 3, 903, 0, "race 9 above 25"},
        {0, 3, -1, 2, "two devils of one devil id never form a cell"},
        {0, 0, -1, 2, "a devil with itself"},
        {3, 4, -1, 2, "a column without a devil"},
    };
    RvUI_Window_Union* pkWindow = WindowById<RvUI_Window_Union>(RvUI_Window_Union::WINDOW_ID);
    ASSERT_NE(pkWindow, nullptr);
    // Both orders of a pair are checked, in the task's cells and in the window's, because the grid
    // shows each pair twice. The pair 3 and 4 reaches past the four sources and still has to
    // answer with an empty cell.
    for (const Case& k : akCases) {
        EXPECT_EQ(pkTask->GetCell(k.i, k.j).resultDevilId, k.iResult) << k.pcWhy;
        EXPECT_EQ(pkTask->GetCell(k.j, k.i).resultDevilId, k.iResult) << k.pcWhy << " (mirrored)";
        EXPECT_EQ(pkWindow->GetResult(k.i, k.j).look, k.iLook) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetResult(k.j, k.i).look, k.iLook) << k.pcWhy;
        EXPECT_EQ(pkWindow->GetResult(k.i, k.j).selectable, k.iLook == 2 ? 0 : 1) << k.pcWhy;
    }
    const RvInterfaceUnionTask::ResultCell& kCell = pkTask->GetCell(0, 1);
    // The 20 is the level of the resulting devil 602, not that of a source, so 20 x 20 / 2 = 200.
    EXPECT_EQ(kCell.cost, 200) << "floor(20 x 20 / 2)";
    EXPECT_EQ(kCell.status, 0);
    EXPECT_EQ(kCell.name, "Devil602");
    EXPECT_EQ(kCell.view.iconImageId, 70602);
    // Stops the test here if the cell has no preview, since the next checks read through the
    // pointer.
    ASSERT_NE(kCell.preview, nullptr);
    EXPECT_EQ(kCell.preview->level, 20);
    EXPECT_EQ(std::string(kCell.preview->name), "Devil602");
    EXPECT_EQ(kCell.preview->alignment, 2) << "6000 is chaos";

    EXPECT_EQ(TextOf("Union/Row0Name/Name"), "D101-0");
    EXPECT_EQ(TextOf("Union/Row3Name/Name"), "D101-3");
    EXPECT_EQ(TextOf("Union/Row4Name/Name"), "") << "four devils fill four rows";
    EXPECT_EQ(pkWindow->GetSourceDevils().size(), 4u);
    EXPECT_EQ(GString(pkWindow->GetLevelLabel()->GetText()).ToUtf8(), "Lv50 Class -- Rank --");
    SaveScreen("RvUI_Window_Union-table");
}

// Follows the wait for details: one request at opening, silence for five seconds, a second
// request, and the table as soon as the flag is set.
TEST_F(UnionTaskTest, AsksForMissingDetailsAtMostEveryFiveSeconds)
{
    StartUnion();
    OwnDevil(0, 101, 12);
    // Slot 1 stays empty on purpose, so this devil in slot 2 becomes source 1. The cell check at
    // the end therefore also shows that gaps between slots are closed up.
    RvUnitData* pkMissing = OwnDevil(2, 201, 18, 0, false);
    RvInterfaceUnionTask* pkTask = OpenUnion();
    ASSERT_NE(pkTask, nullptr);
    std::vector<TaskMessageRecord> kAsked = Posted(183);
    ASSERT_EQ(kAsked.size(), 1u);
    EXPECT_TRUE(pkTask->GetFlags() & RvInterfaceUnionTask::WAITING_DETAILS);
    EXPECT_NE(StateOf(RvUI_Window_Union::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL)
        << "no table before every detail is there";
    // 20 frames of 0.1 make 2 seconds, inside the five-second pause.
    for (int i = 0; i < 20; ++i)
        Frame(0.1);
    EXPECT_EQ(Posted(183).size(), 1u) << "two seconds later: not asked again";
    // Another 40 frames bring the total to about 6 seconds. That is past the first pause but short
    // of a second one at 10, so exactly one more request is expected.
    for (int i = 0; i < 40; ++i)
        Frame(0.1);
    EXPECT_EQ(Posted(183).size(), 2u) << "after five seconds: asked again";

    // The details arrive as a mere change of the flag and no message is posted, so the task has to
    // look at the flag again by itself while it runs.
    pkMissing->m_partnerInfo->m_detailFlag = 1;
    Run();
    EXPECT_TRUE(pkTask->GetFlags() & RvInterfaceUnionTask::TABLE_BUILT);
    // Sources 0 and 1 are the devils of slots 0 and 2; their levels 12 and 18 average 15 and give
    // 602.
    EXPECT_EQ(pkTask->GetCell(0, 1).resultDevilId, 602);
}

// Walks the whole path of a fusion: table, fade, preview, key press, fade, confirmation, request.
// The fades' ends are posted by the test, so each stage changes exactly when the test says so.
TEST_F(UnionTaskTest, ACellFadesToItsPreviewAndTheConfirmationSendsTheRequest)
{
    StartUnion();
    OwnDevil(0, 101, 12, 9000);
    OwnDevil(1, 201, 18, 6500);
    RvInterfaceUnionTask* pkTask = OpenUnion();
    ASSERT_NE(pkTask, nullptr);
    // Drops what was posted while opening, so the counts of message 29 below start at zero.
    TakeMessages();

    // The diagonal cell pairs a devil with itself. The click does reach the control, yet no fade
    // may follow.
    ASSERT_TRUE(ClickAndRun("Union/Cell0_0")) << "a look-2 cell";
    EXPECT_TRUE(Posted(29).empty());
    ASSERT_TRUE(ClickAndRun("Union/Cell0_1"));
    ASSERT_EQ(Posted(29).size(), 1u);
    EXPECT_EQ(Posted(29)[0].iParam1, 500);
    // Cell1_0 is the mirrored twin of the cell already chosen. Row 0 and column 1 below prove that
    // the first choice stands, since taking the second would have turned them round.
    ASSERT_TRUE(ClickAndRun("Union/Cell1_0"));
    EXPECT_EQ(Posted(29).size(), 1u) << "a second selection while the fade is pending";
    EXPECT_EQ(pkTask->GetChosenRow(), 0);
    EXPECT_EQ(pkTask->GetChosenColumn(), 1);

    Post(new RvTaskMessage(RV_TMES_FADE_OUT_ENDED), RvInterfaceUnionTask::TYPE_ID);
    Run();
    EXPECT_EQ(Posted(31).size(), 1u);
    EXPECT_EQ(StateOf(RvUI_Window_Union::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED) << "the table closed";
    RvUI_Window_Union_Preview* pkPreview = WindowById<RvUI_Window_Union_Preview>(RvUI_Window_Union_Preview::WINDOW_ID);
    ASSERT_NE(pkPreview, nullptr);
    EXPECT_EQ(StateOf(RvUI_Window_Union_Preview::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_TRUE(pkTask->GetFlags() & RvInterfaceUnionTask::PREVIEW_SHOWN);
    EXPECT_EQ(std::string(pkPreview->GetDetail().name), "Devil602");
    EXPECT_EQ(GString(pkPreview->GetNameLabel()->GetText()).ToUtf8().find("Devil602") != std::string::npos, true);

    // Any input fades back; the fade's end opens the confirmation.
    Tasks()->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f, true,
                          true);
    StartInput();
    PressAnyKey();
    // The count includes the fade asked for by the cell click, because the messages were not
    // cleared in between; the key press adds the second.
    ASSERT_EQ(Posted(29).size(), 2u);
    Post(new RvTaskMessage(RV_TMES_FADE_OUT_ENDED), RvInterfaceUnionTask::TYPE_ID);
    Run();
    EXPECT_EQ(StateOf(RvUI_Window_Union_Preview::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
    RvUI_Window_Union_Confirm* pkConfirm = WindowById<RvUI_Window_Union_Confirm>(RvUI_Window_Union_Confirm::WINDOW_ID);
    ASSERT_NE(pkConfirm, nullptr);
    EXPECT_EQ(StateOf(RvUI_Window_Union_Confirm::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(GString(pkConfirm->GetPairLabel()->GetText()).ToUtf8(), "D101-0とD201-1を合体します");
    EXPECT_EQ(GString(pkConfirm->GetResultLabel()->GetText()).ToUtf8(), "Devil602が生まれます");
    // Loyalty 9000 at level 12 (3 x 0.6) and 6500 at level 18 (1.5 x 0.6): 2.7 shows as 2.
    EXPECT_EQ(GString(pkConfirm->GetBonusLine()->GetText()).ToUtf8(), "忠誠 +2");

    // Fuse: the request with the NPC and both devils' object ids, and the windows closed.
    TakeMessages();
    ASSERT_TRUE(ClickAndRun("Union_Confirm/BottomBar/Fuse"));
    std::vector<TaskMessageRecord> kRequests = Posted(201);
    ASSERT_EQ(kRequests.size(), 1u);
    // Packet 239: int32 NPC id 4321, int64 9000 and 9001 (the two slots' object ids), int64 0.
    std::vector<std::string> kFusion;
    // Each sent packet is text that starts with its id and a colon, so the prefix picks out the
    // fusion requests among whatever else was sent. Comparing the whole list also proves that it
    // went out once.
    for (const std::string& kPacket : SentPackets())
        if (kPacket.rfind("239:", 0) == 0)
            kFusion.push_back(kPacket);
    // The numbers are little-endian. 2000 is the size 32 (2 + 2 + 4 + 3 x 8 bytes), ef00 the id
    // 239, 2823 is 0x2328 or 9000, and 2923 is 9001.
    EXPECT_EQ(kFusion, (std::vector<std::string>{"239:2000ef00"
                                                 "e1100000"
                                                 "2823000000000000"
                                                 "2923000000000000"
                                                 "0000000000000000"}));
    EXPECT_EQ(StateOf(RvUI_Window_Union_Confirm::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);
}

// Covers the successful reply. The field task and the movie task are registered first, because the
// task cannot show a fusion without them and would end instead.
TEST_F(UnionTaskTest, AFusionPlaysItsSceneAndThenBuildsTheTableAgain)
{
    StartUnion();
    OwnDevil(0, 101, 12);
    OwnDevil(1, 201, 18);
    Tasks()->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f, true,
                          true);
    Tasks()->RegisterTask(new RvPolygonMovieTask, RvPolygonMovieTask::TASK_NAME, 10, 0.0f, true, true);
    Run();
    // The field task must already be registered and have run, as the lookup's result is used
    // without a check.
    KvWorldRenderer* pkField = RvFindTask<RvFieldInfoTask>(RvFieldInfoTask::TYPE_ID)->GetFieldSystem();
    ASSERT_NE(pkField, nullptr);
    RvInterfaceUnionTask* pkTask = OpenUnion();
    ASSERT_NE(pkTask, nullptr);

    // The preview hides the field while its model stage shows the result.
    ASSERT_TRUE(ClickAndRun("Union/Cell0_1"));
    Post(new RvTaskMessage(RV_TMES_FADE_OUT_ENDED), RvInterfaceUnionTask::TYPE_ID);
    Run();
    ASSERT_TRUE(pkTask->GetFlags() & RvInterfaceUnionTask::PREVIEW_SHOWN);
    // Drawing the field is switched off for as long as the preview is up.
    EXPECT_FALSE(pkField->IsDrawEnabled());
    for (uint32_t uiCode : {7u, 6u})
        Post(new RvTaskMessage(uiCode), RvInterfaceUnionTask::TYPE_ID);
    Run();

    // The server fused: the scene plays and the table waits for it.
    TakeMessages();
    Post(FusionReply(0, 602), RvInterfaceUnionTask::TYPE_ID);
    Run();
    // The pointer must be the same one: a successful fusion keeps the running task and does not
    // replace it.
    ASSERT_EQ(Running<RvInterfaceUnionTask>(RvInterfaceUnionTask::TYPE_ID), pkTask);
    ASSERT_TRUE(pkTask->IsSceneRunning());
    EXPECT_TRUE(pkTask->GetFlags() & RvInterfaceUnionTask::SCENE_RUNNING);
    EXPECT_FALSE(pkTask->GetSceneStage()->IsIdle());
    // A duplicate reply must leave the running scene alone.
    Post(FusionReply(0, 602), RvInterfaceUnionTask::TYPE_ID);
    Run();
    EXPECT_TRUE(pkTask->IsSceneRunning()) << "a second reply does not start it again";
    // Three frames of 0.1 seconds with messages 7 and 8 repeated in each; the scene has to outlast
    // them.
    for (int i = 0; i < 3; ++i) {
        for (uint32_t uiCode : {7u, 8u})
            Post(new RvTaskMessage(uiCode), RvInterfaceUnionTask::TYPE_ID);
        Frame(0.1);
    }
    EXPECT_TRUE(pkTask->IsSceneRunning());
    // The scene takes the sources' and the result's models by their records' model names.
    EXPECT_EQ(pkTask->GetSceneStage()->GetSourcePath(0), "Devil/bone/union_model_101");
    EXPECT_EQ(pkTask->GetSceneStage()->GetSourcePath(1), "Devil/bone/union_model_201");

    // Its end (as the scene's own last step does) brings the table back.
    pkTask->GetSceneStage()->Reset();
    // Resetting the stage posts nothing, so the task has to notice during this run that the stage
    // is idle, clear its scene state and open the table again.
    Run();
    EXPECT_FALSE(pkTask->IsSceneRunning());
    EXPECT_TRUE(pkTask->GetFlags() & RvInterfaceUnionTask::TABLE_BUILT);
    EXPECT_EQ(StateOf(RvUI_Window_Union::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
}

// The bars belong to the director of the movie task, which lives on after the fusion task. If the
// fusion task did not take them back at its end, they would stay on screen.
TEST_F(UnionTaskTest, APreviewLeftWithoutAFusionTakesItsLetterboxAwayWhenTheTaskEnds)
{
    StartUnion();
    OwnDevil(0, 101, 12);
    OwnDevil(1, 201, 18);
    Tasks()->RegisterTask(new RvFieldInfoTask, RvFieldInfoTask::REGISTERED_NAME, RvFieldInfoTask::RUN_ORDER, 0.0f, true,
                          true);
    Tasks()->RegisterTask(new RvPolygonMovieTask, RvPolygonMovieTask::TASK_NAME, 10, 0.0f, true, true);
    Run();
    KvPolyMovieDirector* pkDirector = RvFindTask<RvPolygonMovieTask>(RV_TASK_TYPE_POLYGON_MOVIE)->GetDirector();
    ASSERT_NE(pkDirector, nullptr);
    // The pointer is not kept, because the task is gone by the end of the test.
    ASSERT_NE(OpenUnion(), nullptr);
    ASSERT_TRUE(ClickAndRun("Union/Cell0_1"));
    Post(new RvTaskMessage(RV_TMES_FADE_OUT_ENDED), RvInterfaceUnionTask::TYPE_ID);
    Run();
    EXPECT_TRUE(pkDirector->AreBarsVisible());
    EXPECT_EQ(pkDirector->GetBarsTarget(), 1.0f) << "the preview brings the bars in";

    // The task ends with no fusion scene ever set up: the bars slide out all the same.
    Post(new RvTaskMessage(161), RvInterfaceUnionTask::TYPE_ID);
    // Message 161, posted just before, ends the task while the preview is still open.
    Run();
    ASSERT_EQ(Running<RvInterfaceUnionTask>(RvInterfaceUnionTask::TYPE_ID), nullptr);
    // The target tells where the bars are heading, so the check does not depend on the slide
    // having finished.
    EXPECT_EQ(pkDirector->GetBarsTarget(), 0.0f);
}

// Neither the field task nor the movie task is registered here, which is what makes the successful
// reply further down end the task.
TEST_F(UnionTaskTest, RefusalsAndRepliesWithoutTheirRecordsEndTheTask)
{
    StartUnion();
    OwnDevil(0, 101, 12);
    OwnDevil(1, 201, 18);
    RvInterfaceUnionTask* pkTask = OpenUnion();
    ASSERT_NE(pkTask, nullptr);
    TakeMessages();

    // A refusal: the two refresh requests, then the task ends on the next input.
    Post(FusionReply(-3, 0xFFFFFFFFu), RvInterfaceUnionTask::TYPE_ID);
    // The code -3 marks a refusal. The task stays alive after it, since it waits for input and
    // this test never starts any; that is why the next reply still finds it.
    Run();
    EXPECT_EQ(Posted(182).size(), 1u);
    EXPECT_EQ(Posted(187).size(), 1u);
    EXPECT_TRUE(pkTask->GetFlags() & RvInterfaceUnionTask::END_ON_INPUT);
    EXPECT_EQ(StateOf(RvInterfaceUnionTask::BALLOON_WINDOW), KvUI_WindowCtrl::STATE_NORMAL) << "the NPC's refusal";

    // A fusion without the field and the cut-scene director to show it ends the task.
    Post(FusionReply(0, 602), RvInterfaceUnionTask::TYPE_ID);
    Run();
    // From here on the old pointer is stale; it is assigned again by OpenUnion before it is next
    // used.
    EXPECT_EQ(Running<RvInterfaceUnionTask>(RvInterfaceUnionTask::TYPE_ID), nullptr);

    // So does a reply naming a devil the tables lack.
    pkTask = OpenUnion();
    ASSERT_NE(pkTask, nullptr);
    // 424242 has no record in the devil table written by StartUnion.
    Post(FusionReply(2, 424242), RvInterfaceUnionTask::TYPE_ID);
    Run();
    EXPECT_EQ(Running<RvInterfaceUnionTask>(RvInterfaceUnionTask::TYPE_ID), nullptr);
}

// Tries both ways of closing the table by hand. The buttons count from zero, so Mode2 is the
// third.
TEST_F(UnionTaskTest, CloseIconAndThirdModeButtonEndTheTask)
{
    StartUnion();
    OwnDevil(0, 101, 12);
    OwnDevil(1, 201, 18);
    ASSERT_NE(OpenUnion(), nullptr);
    ASSERT_TRUE(ClickAndRun("Union/BottomBar/Mode2"));
    EXPECT_EQ(Running<RvInterfaceUnionTask>(RvInterfaceUnionTask::TYPE_ID), nullptr);
    EXPECT_EQ(StateOf(RvUI_Window_Union::WINDOW_ID), KvUI_WindowCtrl::STATE_CLOSED);

    // Opening once more also shows that a closed table leaves nothing behind that would block the
    // next request.
    ASSERT_NE(OpenUnion(), nullptr);
    ASSERT_TRUE(ClickAndRun("Union/Close"));
    EXPECT_EQ(Running<RvInterfaceUnionTask>(RvInterfaceUnionTask::TYPE_ID), nullptr);
}

} // namespace
} // namespace window_test
