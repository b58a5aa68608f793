// The partner devil detail task with window 371 as a player uses it: opened from the partner list, the title with
// the loyalty band, the details request, switching and closing by message 825, and the summoned partner's
// requests: a skill used by two clicks, a skill moved by a drop, a skill put into a slot after the question, and
// the behaviour switches.

#include "tests/client/tasks/PartnerDevilTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilDetail.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_PartnerList.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvUnitRecordFields.h"
#include "client/graphics/KvModelViewer.h"
#include "client/tasks/RvNakamaTask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace window_test {
namespace {

// Both ids key the partner's skill maps in Partner() and are compared again in the sent payloads,
// so they have to differ for a mixed-up skill to show.
constexpr int32_t FIRE = 501;
constexpr int32_t ICE = 502;
// Wider than 32 bits on purpose of the check on the details request: an id cut to four bytes would
// not match the eight bytes expected there.
constexpr int64_t PARTNER_ID = 0x300000021LL;

// Builds a client skill record by writing the id, icon and name straight into its bytes. The
// records live in a static map whose nodes keep their address, so the pointers stored in the skill
// entries stay valid when another id is added. A second call with the same id clears and refills
// the same record.
const RvCSkillDataRecord& ClientSkill(int32_t iSkill, uint16_t usIcon, const char* pcName)
{
    static std::map<int32_t, RvCSkillDataRecord> s_kRecords;
    RvCSkillDataRecord& kRecord = s_kRecords[iSkill];
    // The clearing has to come before the copies: the name is copied without its terminator, and
    // the zero bytes left behind it end the string. The name must therefore be shorter than the
    // space after its offset.
    std::memset(kRecord.m_aucBytes, 0, sizeof(kRecord.m_aucBytes));
    std::memcpy(kRecord.m_aucBytes, &iSkill, 4);
    std::memcpy(kRecord.m_aucBytes + RvCSkillField::ICON, &usIcon, 2);
    std::memcpy(kRecord.m_aucBytes + RvTextField::CSKILL_NAME, pcName, std::strlen(pcName));
    return kRecord;
}

// Hands out one shared, value-initialised record that lives until the program ends. Partner()
// gives it to the fire skill only; the ice skill in the list keeps whatever its entry starts with.
const RvSkillDataRecord* SkillRecord()
{
    static const RvSkillDataRecord s_kRecord{};
    return &s_kRecord;
}

class NakamaTask : public PartnerDevilTaskTest
{
protected:
    void SetUp() override
    {
        PartnerDevilTaskTest::SetUp();
        // 60002 is the icon number that Partner() gives the ice skill, the one dragged out of the
        // list.
        Image(60002, 32, 32, 0xFF40A0C0u);
        // The second table holds the loyalty texts only for the bands whose titles are compared,
        // plus 10341 and 10346. Band 10342 has no text here because it is checked as a number
        // only.
        StartPartners({{40000, "スキル使用"}, {40001, "閉じる"},   {40002, "設定"},   {40100, "ステータス"},
                       {40101, "スキル"},     {40102, "行動"},     {40103, "解説"},   {40104, "%s"},
                       {40140, "ON"},         {40141, "OFF"},      {54000, "詳細"},   {54001, "召喚"},
                       {54002, "解放"},       {54003, "閉じる"}},
                      {{3, ":"},
                       {110, "召喚"},
                       {111, "帰還"},
                       {10001, "妖精"},
                       {10340, "忠誠 0"},
                       {10341, "忠誠 1"},
                       {10346, "忠誠 6"},
                       {10347, "忠誠 7"},
                       {21007, "%sをセットしますか?"},
                       {21008, "%sと入れ替えますか?"}});
    }
    // The summoned partner at slot 0 with fire in its first slot and ice learnt in its first list.
    RvUnitData& Partner()
    {
        // The 8 and the 3 come back as the texts of rows 0 and 20 in the list test. The devil is
        // returned by reference so that a test can change a field before the sheet is opened.
        RvUnitData& kDevil = Devil(0, PARTNER_ID, "ピクシー", 8, 3);
        kDevil.m_status->m_unitId = 77;
        kDevil.m_devilInfo->m_devilType = 1;
        // Marks the details as already there, so opening the sheet has no reason to ask for them.
        // The list test sets it back to 0 to get the request.
        kDevil.m_partnerInfo->m_detailFlag = 1;
        // The match between this id and the devil's own id is what makes it the summoned partner;
        // a test takes the partner back by changing only this value.
        Player().m_partnerObjectId = PARTNER_ID;
        RvSkillEntry& kFire = kDevil.m_devilInfo->m_activeSkills[FIRE];
        kFire.m_skillId = FIRE;
        kFire.m_usable = 1;
        kFire.m_slotIndex = 0;
        kFire.m_skillData = SkillRecord();
        kFire.m_clientSkillData = &ClientSkill(FIRE, 60001, "アギ");
        // The slot assignment is held twice, as the entry's m_slotIndex and as the skill id in
        // m_skillSlots, and the two are kept in agreement: slot 0 holds 501. The other slots are
        // not filled here.
        kDevil.m_devilInfo->m_skillSlots[0] = FIRE;
        RvSkillEntry& kIce = kDevil.m_devilInfo->m_reserveSkills[ICE];
        kIce.m_skillId = ICE;
        kIce.m_usable = 1;
        kIce.m_slotIndex = 0;
        kIce.m_clientSkillData = &ClientSkill(ICE, 60002, "ブフ");
        return kDevil;
    }
    // Goes through the interface request and one Run() instead of creating the task directly, then
    // looks the window up by id. The result can be null, so callers assert it before use. Page 0
    // is the status page, 1 the skill page and 2 the settings page, as the widget paths in the
    // tests show.
    RvUI_Window_DevilDetail* Open(int32_t iSlot, int32_t iSource, int32_t iPage)
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_NAKAMA, iSlot, iSource, 0, iPage));
        Run();
        return WindowById<RvUI_Window_DevilDetail>(RV_WINDOW_DEVIL_DETAIL);
    }
    // Looks the task up afresh at each call, so no test holds a pointer to a task that has ended.
    // It gives null when the task is not running.
    RvNakamaTask* Task() const { return dynamic_cast<RvNakamaTask*>(Tasks()->FindTask(RvNakamaTask::TYPE_ID)); }
    static std::string Title(const RvUI_Window_DevilDetail* pkWindow)
    {
        return GString(pkWindow->titleLabel->GetText()).ToUtf8();
    }
};

TEST_F(NakamaTask, TheLoyaltyBandComesBeforeTheName)
{
    // The values sit on both sides of the band edges: 500 is still band 0 and 501 is band 1, 1000
    // is band 1 and 1001 is band 2, and 9999 is band 6 while 10000 is band 7. 65534 is the last
    // value with a band.
    const std::pair<uint16_t, int32_t> akBands[] = {{0, 10340},    {500, 10340},  {501, 10341},  {1000, 10341},
                                                    {1001, 10342}, {9999, 10346}, {10000, 10347}, {65534, 10347}};
    for (const auto& k : akBands)
        EXPECT_EQ(RvNakamaTask::LoyaltyText(k.first), k.second) << k.first;
    struct Case
    {
        uint16_t usLoyalty;
        const char* pcTitle;
    };
    // 500 gives text 10340, a line break and the name. 65535, the largest uint16_t, stands apart
    // from the bands: the title is the name alone.
    for (const Case& k : {Case{500, "忠誠 0\nピクシー"}, Case{10000, "忠誠 7\nピクシー"}, Case{65535, "ピクシー"}}) {
        SCOPED_TRACE(k.usLoyalty);
        // From the second pass on, the task of the pass before is still running. It is ended so
        // that Open() starts a new sheet with the new loyalty.
        if (Task())
            EndTask(RvNakamaTask::TYPE_ID);
        Partner().m_devilInfo->m_bond = k.usLoyalty;
        RvUI_Window_DevilDetail* pkWindow = Open(0, 0, 0);
        ASSERT_NE(pkWindow, nullptr);
        EXPECT_EQ(StateOf(RV_WINDOW_DEVIL_DETAIL), KvUI_WindowCtrl::STATE_NORMAL);
        EXPECT_EQ(Title(pkWindow), k.pcTitle);
    }
}

TEST_F(NakamaTask, TheDetailsButtonOfTheListOpensTheDevilsSheet)
{
    RvUnitData& kDevil = Partner();
    kDevil.m_partnerInfo->m_detailFlag = 0;
    Request(new RvProcRequestMessage(RV_INTERFACE_PARTNER_LIST, 0, 0, 0, 0));
    Run();
    // Gives the row the name that the click path below needs. If the window or the row is missing,
    // no name is set and the first click assertion fails.
    if (RvUI_Window_PartnerList* pkList = WindowById<RvUI_Window_PartnerList>(RV_WINDOW_PARTNER_LIST_0))
        if (RvUI_PartnerListCellCtrl* pkRow = pkList->GetRow(0))
            pkRow->SetName("Row0");
    // Drops what opening the list has sent, so that the comparison below sees only the requests of
    // the sheet.
    TakeRequests();
    ASSERT_TRUE(Click("PartnerList/Table/Row0/Icon"));
    Run();
    ASSERT_TRUE(Click("PartnerList/BottomBar/Button0"));
    Run();
    RvUI_Window_DevilDetail* pkWindow = WindowById<RvUI_Window_DevilDetail>(RV_WINDOW_DEVIL_DETAIL);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_DEVIL_DETAIL), KvUI_WindowCtrl::STATE_NORMAL);
    EXPECT_EQ(pkWindow->GetRowText(0), " 8");
    EXPECT_EQ(pkWindow->GetRowText(1), " 妖精:");
    EXPECT_EQ(pkWindow->GetRowText(3), "  30 /   40");
    EXPECT_EQ(pkWindow->GetRowText(20), "3");
    // Not yet detailed: asked for, as packet 94 (list 0, slot 0, the object id); again at each rebuild.
    const std::vector<std::string> kOne = {Le(0, 1) + Le(0, 1) + Le(PARTNER_ID, 8)};
    // The 10 is the payload length: 1 byte list, 1 byte slot and 8 bytes object id. The other
    // checks follow the same rule, 4 + 1 + 4 = 9 for a skill move and 2 for the switches.
    EXPECT_EQ(Sent(183, 10), kOne);
    Post(new RvTaskMessage(231, 0, 0), RvNakamaTask::TYPE_ID);
    Run();
    EXPECT_TRUE(Sent(183, 10).empty()) << "a refresh is no rebuild";
    SaveScreen("RvUI_Window_DevilDetail-task");
}

TEST_F(NakamaTask, Message825SwitchesTheDevilOrClosesTheSheet)
{
    Partner();
    Devil(1, 0x300000022LL, "ジャックフロスト", 9, 4);
    RvUI_Window_DevilDetail* pkWindow = Open(0, 0, 0);
    ASSERT_NE(pkWindow, nullptr);
    Post(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 1, 1), RvNakamaTask::TYPE_ID);
    Run();
    EXPECT_TRUE(Runs(RvNakamaTask::TYPE_ID));
    // Read through the pointer taken before the message: the switch has to refill the same window,
    // not open another one.
    EXPECT_EQ(Title(pkWindow), "ジャックフロスト");
    uint8_t ucSlot = 0;
    uint8_t ucSource = 0;
    ASSERT_TRUE(Task()->GetShownDevil(ucSlot, ucSource));
    EXPECT_EQ(ucSlot, 1);
    // The same devil asked for again: the sheet closes.
    Post(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 1, 1), RvNakamaTask::TYPE_ID);
    Run();
    EXPECT_FALSE(Runs(RvNakamaTask::TYPE_ID));
    EXPECT_NE(StateOf(RV_WINDOW_DEVIL_DETAIL), KvUI_WindowCtrl::STATE_NORMAL);
    // The form other tasks close it with.
    ASSERT_NE(Open(0, 0, 0), nullptr);
    Post(new RvTaskMessage(RV_TMES_DEVIL_DETAIL_SHOW, 0, -1), RvNakamaTask::TYPE_ID);
    Run();
    EXPECT_FALSE(Runs(RvNakamaTask::TYPE_ID));
}

// The partner view's camera comes from the model record: its two int32 angles and six int16 limits as floats, then
// the view's own pan of 0 within -100..100 in place of the record's pan values.
TEST(NakamaModelCamera, TheModelRecordsCameraValuesReachTheViewer)
{
    RvCModelDataRecord kModel{};
    const int32_t aiAngles[2] = {12, -30};
    const int16_t asLimits[6] = {450, 120, 900, 80, 10, 160};
    // Chosen to differ from the 0, -100 and 100 passed to the viewer below, so that a record pan
    // slipping through would be noticed.
    const float afPan[3] = {5.0f, -50.0f, 50.0f};
    std::memcpy(kModel.m_aucHead + RvCModelField::CAMERA_ANGLES, aiAngles, sizeof(aiAngles));
    std::memcpy(kModel.m_aucHead + RvCModelField::CAMERA_LIMITS, asLimits, sizeof(asLimits));
    std::memcpy(kModel.m_aucHead + RvCModelField::CAMERA_PAN, afPan, sizeof(afPan));
    const RvCModelField::Camera kCamera = RvCModelField::ReadCamera(kModel);
    EXPECT_EQ(kCamera.pan[0], 5.0f);
    EXPECT_EQ(kCamera.pan[2], 50.0f);

    KvModelViewer kViewer;
    kViewer.SetCameraSettings(kCamera.angles[0], kCamera.angles[1], kCamera.limits[0], kCamera.limits[1],
                              kCamera.limits[2], kCamera.limits[3], kCamera.limits[4], kCamera.limits[5], 0.0f, -100.0f,
                              100.0f);
    // Moves the current distance and height away from the defaults first; otherwise the reset
    // could do nothing and still seem to work.
    kViewer.m_fDistance = kViewer.m_fHeight = 1.0f;
    kViewer.ResetCamera();
    // Same order as the fields in afActual, since the loop pairs them by index. The six limits
    // fall into two groups of default, minimum and maximum: 450, 120, 900 for the distance and 80,
    // 10, 160 for the height. Small whole numbers are exact as floats, so plain equality is
    // enough.
    const float afExpected[] = {12.0f, -30.0f, 450.0f, 120.0f, 900.0f, 80.0f, 10.0f, 160.0f, 0.0f, -100.0f, 100.0f};
    const float afActual[] = {kViewer.m_fPitchDefault, kViewer.m_fYawDefault,  kViewer.m_fDistanceDefault,
                              kViewer.m_fDistanceMin,  kViewer.m_fDistanceMax, kViewer.m_fHeightDefault,
                              kViewer.m_fHeightMin,    kViewer.m_fHeightMax,   kViewer.m_fPanDefault,
                              kViewer.m_fPanMin,       kViewer.m_fPanMax};
    for (size_t i = 0; i < std::size(afExpected); ++i)
        EXPECT_EQ(afActual[i], afExpected[i]) << "camera value " << i;
    EXPECT_EQ(kViewer.m_fDistance, 450.0f) << "a reset goes back to the record's defaults";
    EXPECT_EQ(kViewer.m_fHeight, 80.0f);
}

TEST_F(NakamaTask, TwoClicksOnASlotUseItsSkill)
{
    Partner();
    RvUI_Window_DevilDetail* pkWindow = Open(0, 0, 0);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->bottomButtons[0]->IsEnabled()) << "the summoned partner with a unit";
    ASSERT_TRUE(Click("DevilDetail/StatusPage/Slot0/Icon"));
    Run();
    EXPECT_TRUE(SkillUses().empty()) << "the first click selects";
    EXPECT_EQ(Task()->GetSelectedIndex(), 0);
    ASSERT_TRUE(Click("DevilDetail/StatusPage/Slot0/Icon"));
    Run();
    EXPECT_EQ(SkillUses(), (std::vector<std::vector<int32_t>>{{FIRE, 1, -1, 0}}));
    // Selected, the first button uses it too.
    ASSERT_TRUE(Click("DevilDetail/BottomBar/Button0"));
    Run();
    // Again one entry, not two: each call of SkillUses() has to return only the uses since the
    // call before.
    EXPECT_EQ(SkillUses(), (std::vector<std::vector<int32_t>>{{FIRE, 1, -1, 0}}));
}

TEST_F(NakamaTask, ADevilThatIsNotOutSendsNothing)
{
    Partner();
    // Must follow Partner(), which sets this id. The devil stays in slot 0 with its skills, but no
    // longer counts as summoned.
    Player().m_partnerObjectId = -1;
    RvUI_Window_DevilDetail* pkWindow = Open(0, 0, 2);
    ASSERT_NE(pkWindow, nullptr);
    for (const KvUI_RadioButtonCtrl* pkRadio : pkWindow->radios)
        EXPECT_FALSE(pkRadio->IsEnabled());
    // Called on the task itself, past the disabled controls, so the refusal has to come from these
    // methods. Slot 0 holds the fire skill, so an empty slot is not the reason that nothing is
    // sent.
    Task()->UseSkill(0);
    Task()->MoveSkill(0, 3);
    Task()->ApplyBehaviour();
    Run();
    EXPECT_TRUE(SkillUses().empty());
    EXPECT_TRUE(Sent(196, 9).empty());
    EXPECT_TRUE(Sent(208, 2).empty());
}

TEST_F(NakamaTask, ADropMovesASkillBetweenSlots)
{
    Partner();
    ASSERT_NE(Open(0, 0, 0), nullptr);
    TakeRequests();
    ASSERT_TRUE(DragTo("DevilDetail/StatusPage/Slot0/Icon", "DevilDetail/StatusPage/Slot3/Icon"));
    Run();
    // Int partner unit, Char slot, UInt skill.
    const int32_t iPartner = m_pkPlayer->GetPartnerUnitId();
    // The slot in the payload is the target, 3. The source slot is not sent; the skill id alone
    // tells which skill moves.
    EXPECT_EQ(Sent(196, 9), (std::vector<std::string>{Le(iPartner, 4) + Le(3, 1) + Le(FIRE, 4)}));
    ASSERT_TRUE(DragTo("DevilDetail/StatusPage/Slot0/Icon", "DevilDetail/StatusPage/Slot0/Icon"));
    Run();
    EXPECT_TRUE(Sent(196, 9).empty()) << "onto the same slot";
}

TEST_F(NakamaTask, ASkillOfTheListGoesIntoASlotAfterTheQuestion)
{
    Partner();
    RvUI_Window_DevilDetail* pkWindow = Open(0, 0, 1);
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->gridIcons[0]->IsVisible());
    TakeRequests();
    // The refusal runs first: it must leave the sheet in a state where the same drag raises the
    // question again and can then be accepted.
    for (bool bYes : {false, true}) {
        SCOPED_TRACE(bYes);
        ASSERT_TRUE(DragTo("DevilDetail/SkillPage/Grid0/Icon", "DevilDetail/SkillPage/Slot2/Icon"));
        Run();
        ASSERT_TRUE(Task()->IsQuestionOpen());
        ASSERT_EQ(StateOf(RV_WINDOW_YES_NO), KvUI_WindowCtrl::STATE_NORMAL);
        // Meanwhile the window's buttons do nothing.
        Post(new RvTaskMessage(RV_TMES_NAKAMA_BUTTON, 1, 1), RvNakamaTask::TYPE_ID);
        Run();
        EXPECT_TRUE(Runs(RvNakamaTask::TYPE_ID));
        ASSERT_TRUE(Click(bYes ? "YesNo/AnswerBar/Answers/Yes" : "YesNo/AnswerBar/Answers/No"));
        Run();
        EXPECT_FALSE(Task()->IsQuestionOpen());
        // Only the yes answer sends a move, with slot 2 and skill 502; after a no the list of
        // payloads is empty.
        EXPECT_EQ(Sent(196, 9), bYes ? std::vector<std::string>{Le(m_pkPlayer->GetPartnerUnitId(), 4) + Le(2, 1) +
                                                                 Le(ICE, 4)}
                                     : std::vector<std::string>{});
    }
}

TEST_F(NakamaTask, TheBehaviourSwitchesAreSentOnceWhenChanged)
{
    // Set before Open(), so that the sheet starts from these flags and later compares the player's
    // choice with them.
    Partner().m_partnerInfo->m_commandFlags = 0x01;
    RvUI_Window_DevilDetail* pkWindow = Open(0, 0, 2);
    ASSERT_NE(pkWindow, nullptr);
    // Bit 0 set: the master switch shows its second choice.
    EXPECT_TRUE(pkWindow->radios[1]->IsToggled());
    // The second switch starts on its first choice, because bit 1 is clear in 0x01.
    EXPECT_TRUE(pkWindow->radios[2]->IsToggled());
    EXPECT_TRUE(pkWindow->radios[0]->IsEnabled());
    TakeRequests();
    // On this page the first button applies the switches, while on the status page the same button
    // uses the selected skill.
    ASSERT_TRUE(Click("DevilDetail/BottomBar/Button0"));
    Run();
    EXPECT_TRUE(Sent(208, 2).empty()) << "nothing changed";
    ASSERT_TRUE(Click("DevilDetail/SettingsPage/Setting0Off"));
    ASSERT_TRUE(Click("DevilDetail/BottomBar/Button0"));
    Run();
    // The second choice of this switch sets bit 1 and keeps bit 0: 0x01 | 0x02 = 0x03, sent as two
    // bytes.
    EXPECT_EQ(Sent(208, 2), std::vector<std::string>{Le(0x03, 2)});
    EXPECT_EQ(Player().m_devils[0]->m_partnerInfo->m_commandFlags, 0x03) << "stored at once";
    // The stored flags are now 0x03 and equal the choices shown, so a further click finds no
    // change to send.
    ASSERT_TRUE(Click("DevilDetail/BottomBar/Button0"));
    Run();
    EXPECT_TRUE(Sent(208, 2).empty());
}

} // namespace
} // namespace window_test
