// The clan's information and emblem as a member uses them: interface 83 opens task 153 with window 329 showing the
// clan from the player data (master, members, level and progress, emblem, skills), server notices refill it once
// per frame, its first button opens and closes the emblem editor (task 154, window 328), where the master composes
// an emblem that goes out as packet 481 only when it changed.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanEmbEdit.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanInfo.h"
#include "client/app/RvProcRequestMessage.h"
#include "client/game/RvCSkillDataFields.h"
#include "client/game/RvFieldZoneRecord.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/game/RvTextRecordFields.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/tasks/RvClanEmblemTask.h"
#include "client/tasks/RvClanInfoTask.h"
#include "client/tasks/RvInterfaceClanTask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace window_test {
namespace {
namespace clan_info_test {

// The tests fill the player data by hand, open an interface through a request message as the game
// would, run the tasks and then read back what the window, the task list or the sent packets show.
// Player data must be in place before the request, because a window is filled when it opens and
// later changes show only after a notice. A closed window is recognised by its missing task and by
// a window that is either gone or hidden. The emblem tests reuse the same clan and records but
// open the editor directly, without the information window.
constexpr int32_t CLAN = 7;
constexpr int32_t CLAN_ZONE = 30;

// Gives 0 for a missing control or an unset colour, so a test fails on the comparison instead of
// crashing. This works because no colour expected here is 0.
uint32_t ImageColor(GImageCtrl* pkImage)
{
    const GPropertyValue* pkValue =
        pkImage ? pkImage->Properties().Find(GFC_Control_Image_Color_Bitmap_Default) : nullptr;
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
}

class ClanInfoTask : public ItemTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert({RvClanInfoTask::TYPE_ID, RvClanEmblemTask::TYPE_ID, RvInterfaceClanTask::TYPE_ID});
        return kTypes;
    }
    void SetUp() override
    {
        ItemTaskTest::SetUp();
        AddItem({5001, 1, 70, 0, 0, 0, 99, 0, 0, 0, {}, "鉄鉱石", "", 60001});
        catalogue_test::RawRecord kZone(sizeof(RvZoneDataRecord));
        // The id goes to offset 0 and is the key by which the loop at the end of SetUp finds the
        // record.
        kZone.Put<int32_t>(0, CLAN_ZONE).PutText(RvZoneField::NAME, "Shinjuku");
        AddRecord("ZoneData", sizeof(RvZoneDataRecord), kZone);
        // Four of the 24 clan skills have a record: levels 1, 2, 3 and 10.
        for (const auto& k : std::vector<std::pair<int32_t, const char*>>{
                 {7001, "Rally"}, {7002, "Guard"}, {7004, "Haste"}, {7021, "Banner"}})
            AddRecord("CSkillData", sizeof(RvCSkillDataRecord),
                      catalogue_test::RawRecord(sizeof(RvCSkillDataRecord))
                          .Put<int32_t>(0, k.first)
                          .PutText(RvCSkillField::NAME, k.second)
                          .PutText(RvTextField::CSKILL_DESCRIPTION, (std::string(k.second) + " for all").c_str()));
        StartItems({{105106, "Clan info"},
                    {105100, "Zone"},
                    {105101, "Master"},
                    {105102, "Members"},
                    {105104, "Level"},
                    {105105, "Skills"},
                    {104102, "Emblem"},
                    {9014, "Close"},
                    {104010, "Base"},
                    {104011, "Mark"},
                    {104020, "Send"},
                    {104021, "Reset"},
                    {104100, "Cells"},
                    {104101, "Colour"},
                    {9010, "Info"},
                    {9011, "Invite"},
                    {9012, "Disband"},
                    {9013, "Leave"}});
        // The records are not taken as present right after the start, so frames run until the zone
        // and the last skill can both be found. After 60 frames the loop gives up without failing,
        // and missing data then shows in the checks of the single test.
        for (int i = 0; i < 60 && !(GameInfo()->GetZoneData(CLAN_ZONE) && GameInfo()->GetCSkillData(7021)); ++i)
            Frame();
        BitmapFontImages();
    }
    // The order list keeps plain pointers to records that the map owns. Adding an id a second time
    // would destroy the first record and leave its pointer in the list, so a clan is rebuilt only
    // after both containers are cleared.
    void AddMember(int32_t iId, const char* pcName, uint8_t ucRank, int32_t iPoints)
    {
        auto spRecord = std::make_unique<RvClanMemberRecord>();
        spRecord->m_memberId = iId;
        spRecord->m_name = pcName;
        spRecord->m_role = ucRank;
        spRecord->m_value3 = iPoints;
        // The pointer has to be taken before the move on the next line, which leaves spRecord
        // null. The record itself stays where it is, so the pointer remains valid.
        Player().m_clanMemberOrder.push_back(spRecord.get());
        Player().m_clanMembers[iId] = std::move(spRecord);
    }
    // The own character "Aoi" at the given rank, the master "Cid" unless Aoi is; 3260 points in all.
    void MakeClan(uint8_t ucOwnRank, int8_t cLevel)
    {
        RvPlayerData& kData = Player();
        kData.m_clanId = CLAN;
        kData.m_clanName = "Moon";
        kData.m_clanZoneId = CLAN_ZONE;
        kData.m_clanMemberCount = 4;
        // The clan's level is read from m_emblemLevel: a 2 stored here appears as "LV 2" in the
        // window.
        kData.m_emblemLevel = static_cast<uint8_t>(cLevel);
        // Each part is the shape id followed by red, green and blue. Base {3, 10, 20, 30} is
        // therefore shape 3 in colour 0xFF0A141E, and mark {17, 40, 50, 60} is shape 17 in
        // 0xFF28323C.
        const uint8_t aucBase[4] = {3, 10, 20, 30};
        const uint8_t aucMark[4] = {17, 40, 50, 60};
        std::memcpy(kData.m_emblemPart1, aucBase, 4);
        std::memcpy(kData.m_emblemPart2, aucMark, 4);
        std::memset(kData.m_emblemBits, 0, sizeof(kData.m_emblemBits));
        // One bit per shape, lowest bit first, with the bases from byte 0 and the marks from byte
        // 4. Mark 17 is bit 1 of byte 2 (17 = 2 x 8 + 1) and mark 18 is bit 2, which gives 0x06 in
        // byte 4 + 2.
        kData.m_emblemBits[0] = 0x0B;     // base shapes 0, 1, 3
        kData.m_emblemBits[4 + 2] = 0x06; // marks 17, 18
        AddMember(11, "Bea", 0, 300);
        AddMember(10, "Aoi", ucOwnRank, 50);
        // Rank 2 marks the master. Cid steps down to rank 1 when Aoi holds it, so the clan has
        // exactly one master for the ranks used here.
        AddMember(12, "Cid", ucOwnRank == 2 ? 1 : 2, 2900);
        AddMember(13, "Dan", 0, 10);
    }
    void OpenInfo()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_CLAN_INFO, 0, 0, 0, 0));
        Run();
    }
    // Null once the task has ended, which the tests use as their sign that it closed.
    RvClanInfoTask* Info() const { return dynamic_cast<RvClanInfoTask*>(Tasks()->FindTask(RvClanInfoTask::TYPE_ID)); }
    RvClanEmblemTask* Emblem() const
    {
        return dynamic_cast<RvClanEmblemTask*>(Tasks()->FindTask(RvClanEmblemTask::TYPE_ID));
    }
    RvUI_Window_ClanInfo* InfoWindow() { return WindowById<RvUI_Window_ClanInfo>(RvUI_Window_ClanInfo::WINDOW_ID); }
    RvUI_Window_ClanEmbEdit* Editor()
    {
        return WindowById<RvUI_Window_ClanEmbEdit>(RvUI_Window_ClanEmbEdit::WINDOW_ID);
    }
    // Posts and runs at once, so each call is handled on its own. A test that needs several
    // messages in the same run posts them itself and calls Run once.
    void ToType(RvTaskMessage* pkMessage, int32_t iType)
    {
        Tasks()->PostMessageToType(pkMessage, iType);
        Run();
    }
    static std::string Text(const GLabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
    static std::string Text(const KvUI_BitmapFontCtrl* pkText) { return GString(pkText->GetText().c_str()).ToUtf8(); }
    // Bit 0x2 of the flag word is set while a control is disabled.
    static bool Enabled(const GCtrl* pkControl) { return !(pkControl->GetFlagWord1() & 0x2u); }
};

TEST_F(ClanInfoTask, ShowsTheClanFromThePlayerData)
{
    MakeClan(0, 2);
    OpenInfo();
    ASSERT_NE(Info(), nullptr);
    RvUI_Window_ClanInfo* pkWindow = InfoWindow();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_TRUE(pkWindow->IsVisible());
    EXPECT_EQ(Text(pkWindow->GetNameLabel()), "Moon");
    EXPECT_EQ(Text(pkWindow->GetZoneLabel()), "Shinjuku");
    EXPECT_EQ(Text(pkWindow->GetMasterLabel()), "Cid");
    // The count is padded with blanks to three places, hence the two before the 4.
    EXPECT_EQ(Text(pkWindow->GetMemberText()), "  4/100");
    EXPECT_EQ(Text(pkWindow->GetLevelText()), "LV 2");
    // 3260 points at level 2 (2000 .. 5000): progress 1260 of 3000, 5 + 10 x trunc(8.4) pixels.
    EXPECT_EQ(pkWindow->GetInfo().progress, 1260);
    EXPECT_EQ(pkWindow->GetInfo().span, 3000);
    // 1260 / 3000 is 0.42, and 20 times that is the 8.4 that gets truncated to 8 steps: 5 + 10 x 8
    // = 85.
    EXPECT_EQ(pkWindow->GetGauge()->GetRect().Width(), 85);
    // Below level 3 no emblem and no editor.
    EXPECT_FALSE(pkWindow->GetEmblemLayer(0)->IsVisible());
    EXPECT_FALSE(Enabled(pkWindow->GetButton(0)));
    // The emblem's cells: base 3 at column 3 of row 0, mark 17 at column 1 of row 1 + 2.
    EXPECT_EQ(pkWindow->GetEmblemLayer(0)->GetImageOrigin(), (GPoint{-96, 0}));
    // A cell is 32 pixels wide and high with 16 shapes to a row, and the origin is the negated
    // position. Mark 17 is 16 + 1, so column 1 gives -32 and row 1 + 2 gives -96. Both layers are
    // filled although level 2 keeps them hidden.
    EXPECT_EQ(pkWindow->GetEmblemLayer(1)->GetImageOrigin(), (GPoint{-32, -96}));
    EXPECT_EQ(ImageColor(pkWindow->GetEmblemLayer(0)), 0xFF0A141Eu);
    EXPECT_EQ(ImageColor(pkWindow->GetEmblemLayer(1)), 0xFF28323Cu);
    // Skills without a record are left out; a level above the clan's is locked.
    ASSERT_EQ(pkWindow->GetSkills().size(), 4u);
    // Rows close up over the missing records, so the row number does not follow the skill id: row
    // 2 is skill 7004 and row 3 is skill 7021.
    EXPECT_EQ(Text(pkWindow->GetRow(0).name), "Rally");
    EXPECT_EQ(Text(pkWindow->GetRow(0).description), "Rally for all");
    EXPECT_EQ(Text(pkWindow->GetRow(2).level), "LV 3");
    EXPECT_EQ(ImageColor(pkWindow->GetRow(0).first), 0x80FF00FFu) << "open, levels 0-4";
    EXPECT_EQ(ImageColor(pkWindow->GetRow(1).frame), 0x80008EDFu) << "level 2 is open at level 2";
    // A locked row keeps its colour and only drops the alpha from 0x80 to 0x4C.
    EXPECT_EQ(ImageColor(pkWindow->GetRow(2).frame), 0x4C008EDFu) << "level 3 is locked";
    EXPECT_EQ(pkWindow->GetRow(3).level->GetColor(), 0xFF27A1C8u) << "level 10 is locked";
}

// Calls BuildInfo directly on a local player record, so the table of levels is checked without a
// window or a task.
TEST_F(ClanInfoTask, LevelProgressAndMasterByTheTable)
{
    struct Case
    {
        int8_t cLevel;
        int32_t iPoints; // of the one member
        uint8_t ucRank;
        int32_t iLevel, iProgress, iSpan;
        const char* pcMaster;
        const char* pcWhy;
    };
    // Progress is the points minus the start of the level, and span is the length of the level:
    // 27000 points at level 5 give 27000 - 20000 = 7000 of 15000. Above level 10 the points no
    // longer count, so 3 points still give 10 of 10.
    const Case akCases[] = {
        {0, 0, 2, 0, 0, 500, "Aoi", "level 0 starts at 0"},
        {5, 27000, 2, 5, 7000, 15000, "Aoi", "20000 .. 35000"},
        {10, 185000, 1, 10, 40000, 40000, "", "the end of level 10; nobody of rank 2"},
        {11, 3, 2, 10, 10, 10, "Aoi", "above 10: a full gauge of 10"},
        {-1, 100, 2, -1, 100, 500, "Aoi", "a negative level reads the first row"},
    };
    for (const Case& k : akCases) {
        RvPlayerData kData;
        kData.m_clanName = "Moon";
        kData.m_clanMemberCount = 1;
        // The level is stored as an unsigned byte but read as a signed one: -1 is kept as 255 and
        // must come back as -1.
        kData.m_emblemLevel = static_cast<uint8_t>(k.cLevel);
        auto spMember = std::make_unique<RvClanMemberRecord>();
        spMember->m_name = "Aoi";
        spMember->m_role = k.ucRank;
        spMember->m_value3 = k.iPoints;
        // Only the map is filled and the order list stays empty, so points and master have to come
        // from the map.
        kData.m_clanMembers[1] = std::move(spMember);
        const RvClanInfoRecord kRecord = RvClanInfoTask::BuildInfo(kData, "Shibuya");
        EXPECT_EQ(kRecord.clanLevel, k.iLevel) << k.pcWhy;
        EXPECT_EQ(kRecord.progress, k.iProgress) << k.pcWhy;
        EXPECT_EQ(kRecord.span, k.iSpan) << k.pcWhy;
        // Without a member of rank 2 the name is an empty string, not null.
        EXPECT_STREQ(kRecord.masterName, k.pcMaster) << k.pcWhy;
        EXPECT_STREQ(kRecord.zoneName, "Shibuya");
    }
}

TEST_F(ClanInfoTask, NoticesInOneFrameCauseOneRefill)
{
    MakeClan(0, 3);
    OpenInfo();
    ASSERT_NE(Info(), nullptr);
    // Taken after opening, so the checks count only the refills caused by the notices and not
    // those of the opening.
    const int iFills = Info()->GetInfoFills();
    Player().m_clanName = "Sun";
    // Both notices are posted before the single Run; a Run between them would allow two refills.
    Tasks()->PostMessageToType(new RvTaskMessage(498, CLAN, 12), RvClanInfoTask::TYPE_ID);
    Tasks()->PostMessageToType(new RvTaskMessage(504, 0, 0), RvClanInfoTask::TYPE_ID);
    Run();
    EXPECT_EQ(Info()->GetInfoFills(), iFills + 1);
    EXPECT_EQ(Text(InfoWindow()->GetNameLabel()), "Sun");
    // 511 for the own clan with the emblem flag shows the new emblem; for another clan nothing.
    Player().m_emblemPart1[0] = 18;
    auto* pkOther = new RvTaskMessage511();
    pkOther->m_clanId = CLAN + 1;
    pkOther->m_flags = 4 | 8;
    ToType(pkOther, RvClanInfoTask::TYPE_ID);
    // The player data already holds 18, so the 3 shows that the window keeps its own values until
    // a notice for its clan arrives.
    EXPECT_EQ(InfoWindow()->GetEmblemValues()[0], 3);
    EXPECT_EQ(Info()->GetInfoFills(), iFills + 1);
    auto* pkOwn = new RvTaskMessage511();
    pkOwn->m_clanId = CLAN;
    pkOwn->m_flags = 4;
    ToType(pkOwn, RvClanInfoTask::TYPE_ID);
    EXPECT_EQ(InfoWindow()->GetEmblemValues()[0], 18);
    // 18 is 16 + 2, so column 2 of row 1: (-64, -32).
    EXPECT_EQ(InfoWindow()->GetEmblemLayer(0)->GetImageOrigin(), (GPoint{-64, -32}));
    EXPECT_EQ(Info()->GetInfoFills(), iFills + 1) << "the emblem flag alone refills no information";
    EXPECT_TRUE(InfoWindow()->GetEmblemLayer(0)->IsVisible()) << "level 3 shows the emblem";
}

TEST_F(ClanInfoTask, TheEmblemButtonTogglesTheEditorAndTheTaskEnds)
{
    MakeClan(0, 3);
    OpenInfo();
    ASSERT_NE(Info(), nullptr);
    ASSERT_TRUE(Click("ClanInfo/ButtonBar/Emblem"));
    Run();
    ASSERT_NE(Emblem(), nullptr);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->IsVisible());
    ASSERT_TRUE(Click("ClanInfo/ButtonBar/Emblem"));
    Run();
    EXPECT_EQ(Emblem(), nullptr) << "a second press ends the editor";
    EXPECT_FALSE(Editor() && Editor()->IsVisible());
    for (const char* pcAction : {"close button", "close control", "left the clan"}) {
        // The first pass uses the window still open from above; later passes open a new one
        // because the pass before ended the task. The clan id is not changed here, so in the last
        // pass it is message 75 that ends the task.
        if (!Info())
            OpenInfo();
        ASSERT_NE(Info(), nullptr) << pcAction;
        if (std::string(pcAction) == "close button")
            ASSERT_TRUE(Click("ClanInfo/ButtonBar/Close"));
        else if (std::string(pcAction) == "close control")
            ASSERT_TRUE(Click(InfoWindow()->GetCloseButton()));
        else
            Tasks()->PostMessage(new RvTaskMessage(75, -1, 0));
        Run();
        EXPECT_EQ(Info(), nullptr) << pcAction;
        EXPECT_FALSE(InfoWindow() && InfoWindow()->IsVisible()) << pcAction;
    }
}

TEST_F(ClanInfoTask, TheClanWindowsInfoButtonOpensAndClosesTheInformation)
{
    MakeClan(0, 3);
    Request(new RvProcRequestMessage(RV_INTERFACE_CLAN, 0, 0, 0, 0));
    Run();
    ASSERT_NE(Tasks()->FindTask(RvInterfaceClanTask::TYPE_ID), nullptr);
    ASSERT_TRUE(Click("Clan/ButtonBar/Info"));
    Run();
    ASSERT_NE(Info(), nullptr);
    ASSERT_NE(InfoWindow(), nullptr);
    EXPECT_TRUE(InfoWindow()->IsVisible());
    // The player moves the information off the clan window's buttons and presses Info again.
    InfoWindow()->MoveTo(0, 0);
    Frame();
    ASSERT_TRUE(Click("Clan/ButtonBar/Info"));
    Run();
    EXPECT_EQ(Info(), nullptr);
    EXPECT_FALSE(InfoWindow()->IsVisible());
}

TEST_F(ClanInfoTask, WithoutAClanTheInformationEndsAtOnce)
{
    // MakeClan is left out on purpose for this case, so the player data names no clan when the
    // task starts.
    OpenInfo();
    Run();
    EXPECT_EQ(Info(), nullptr);
    EXPECT_FALSE(InfoWindow() && InfoWindow()->IsVisible());
}

class ClanEmblemTask : public ClanInfoTask
{
protected:
    void OpenEditor()
    {
        Request(new RvProcRequestMessage(RV_INTERFACE_CLAN_EMBLEM, 0, 0, 0, 0));
        Run();
    }
};

TEST_F(ClanEmblemTask, TheMasterComposesAnEmblemThatGoesOutAsPacket481)
{
    // Rank 2 is needed for the Send button, and at level 3 the clan has its emblem.
    MakeClan(2, 3);
    OpenEditor();
    ASSERT_NE(Emblem(), nullptr);
    RvUI_Window_ClanEmbEdit* pkEditor = Editor();
    ASSERT_NE(pkEditor, nullptr);
    EXPECT_TRUE(Enabled(pkEditor->GetButton(0))) << "the master may send";
    EXPECT_EQ(pkEditor->GetCurrentLayer(), 1) << "the mark first";
    // The base layer: its cells 0, 1, 3; a click on the first slot takes shape 0.
    ASSERT_TRUE(Click("ClanEmbEdit/LayerBase"));
    Run();
    EXPECT_EQ(pkEditor->GetCurrentLayer(), 0);
    ASSERT_TRUE(Click("ClanEmbEdit/Slot0/Icon"));
    Run();
    // The slots list only the shapes whose bit is set, so slot and shape number agree for 0 and 1
    // but not for shape 3, which is the third cell.
    EXPECT_EQ(pkEditor->GetLayer(0).id, 0);
    // The palette: right from column 0 to 1 in row 1 (0xFFFF63F7), then the red slider one step down.
    ASSERT_TRUE(Click("ClanEmbEdit/Right"));
    Run();
    ASSERT_TRUE(Key("ClanEmbEdit/RedSlider", 0xFF51));
    Run();
    // The layer is copied and the red value is read before Send, because the editor ends with the
    // sending and the expected packet still needs the value.
    const RvUI_Window_ClanEmbEdit::Layer kBase = pkEditor->GetLayer(0);
    // The size of a slider step is not fixed by the test: it only asks for a lower value and
    // builds the expected packet from what the slider reports.
    const int32_t iRed = pkEditor->GetSlider(0)->GetValue();
    EXPECT_LT(iRed, 0xFF) << "the key moved the slider";
    EXPECT_EQ(kBase.red, iRed);
    EXPECT_EQ(kBase.green, 0x63);
    EXPECT_EQ(kBase.blue, 0xF7);
    // Drops what was recorded so far, so the exact comparison below sees only what Send causes.
    TakeRequests();
    ASSERT_TRUE(Click("ClanEmbEdit/ButtonBar/Send"));
    Run();
    // Packet 481: size 16, id 0x01e1, clan id, base id, mark id, base rgb, mark rgb.
    char acRed[3];
    // Two digits with a leading zero, plus the terminator, fill the three chars; a value below 16
    // would otherwise shorten the packet text.
    std::snprintf(acRed, sizeof(acRed), "%02x", static_cast<unsigned>(iRed));
    // Numbers are little-endian: 1000 is 16, e101 is 0x01e1 and 07000000 is clan 7. Then come base
    // shape 00, mark 11 (17), the base colour with the moved red, and the untouched mark colour
    // 28323c (40, 50, 60). That is 2 + 2 + 4 + 1 + 1 + 3 + 3 = 16 bytes.
    EXPECT_EQ(SentPackets(), std::vector<std::string>{"487:1000e10107000000"
                                                      "0011" +
                                                      std::string(acRed) +
                                                      "63f7"
                                                      "28323c"});
    EXPECT_EQ(Emblem(), nullptr) << "the editor ends after sending";
    EXPECT_EQ(Player().m_emblemPart1[0], 3) << "the player data waits for the server";
}

TEST_F(ClanEmblemTask, NothingGoesOutUnchangedOrFromAMember)
{
    struct Case
    {
        uint8_t ucRank;
        bool bChange;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {2, false, "the master's unchanged emblem"},
        {0, true, "a member's changed emblem"},
    };
    for (const Case& k : akCases) {
        // Both containers are emptied together: the order list would otherwise keep pointers to
        // destroyed records, and the second case would list its members after them.
        Player().m_clanMembers.clear();
        Player().m_clanMemberOrder.clear();
        MakeClan(k.ucRank, 3);
        OpenEditor();
        ASSERT_NE(Emblem(), nullptr) << k.pcWhy;
        EXPECT_EQ(Enabled(Editor()->GetButton(0)), k.ucRank == 2) << k.pcWhy;
        if (k.bChange) {
            ASSERT_TRUE(Click("ClanEmbEdit/Up"));
            Run();
        }
        TakeRequests();
        // The send as the interface-event task delivers it, also where the button is disabled.
        ToType(new RvTaskMessage957(RvUI_InterfaceManager::GetWindow(RvUI_Window_ClanEmbEdit::WINDOW_ID),
                                    RvUI_Window_ClanEmbEdit::KIND_COMMAND, RvUI_Window_ClanEmbEdit::COMMAND_SEND, 0),
               RvClanEmblemTask::TYPE_ID);
        // The two cases stop for different reasons, the first because nothing changed and the
        // second because of the rank, so neither check can stand in for the other.
        EXPECT_TRUE(SentPackets().empty()) << k.pcWhy;
        EXPECT_EQ(Emblem(), nullptr) << k.pcWhy << ": the task ends all the same";
    }
}

TEST_F(ClanEmblemTask, CloseAndLeavingTheClanEndTheEditor)
{
    MakeClan(2, 3);
    // Every pass opens the editor anew, since the first three actions end it. Reset is the
    // exception that must leave the task running.
    for (const char* pcAction : {"close button", "close control", "left the clan", "reset stays"}) {
        OpenEditor();
        ASSERT_NE(Emblem(), nullptr) << pcAction;
        const std::string kAction(pcAction);
        if (kAction == "close button")
            ASSERT_TRUE(Click("ClanEmbEdit/ButtonBar/Close"));
        else if (kAction == "close control")
            ASSERT_TRUE(Click(Editor()->GetCloseButton()));
        else if (kAction == "left the clan")
            Tasks()->PostMessage(new RvTaskMessage(75, -1, 0));
        else
            ASSERT_TRUE(Click("ClanEmbEdit/ButtonBar/Reset"));
        Run();
        if (kAction == "reset stays") {
            EXPECT_NE(Emblem(), nullptr);
            // Reset keeps the editor open, so the test ends the task itself and skips the checks
            // for a closed window.
            EndTask(RvClanEmblemTask::TYPE_ID);
            Run();
            continue;
        }
        EXPECT_EQ(Emblem(), nullptr) << pcAction;
        EXPECT_FALSE(Editor() && Editor()->IsVisible()) << pcAction;
    }
}

} // namespace clan_info_test
} // namespace
} // namespace window_test
