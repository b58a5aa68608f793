// The player information update task through the real task manager: its identity, the 100 ms
// rhythm of the periodic pass on the fake clock with its catch-up, the shortcut slot states,
// the own-player handlers and the unit checks of acting and attack cones.

#include "client/game/RvPlayerInfoUpdateTask.h"

#include "client/app/RvTaskFactory.h"
#include "client/game/records/RvFieldEventMessages.h"
#include "client/game/records/RvNoticeMessages.h"
#include "client/game/records/RvSocialMessages.h"
#include "client/game/records/RvTradeMessages.h"
#include "tests/client/game/PlayerInfoUpdateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using talveri::test::PlayerInfoUpdateTest;

// Fixture for the tests below. It loads the texts and names first and calls StartWorld() last, so
// the world starts with them in place. The texts are shaped so that a chat line shows which text
// was chosen and what was filled in.
class RvPlayerInfoUpdateTaskTest : public PlayerInfoUpdateTest
{
protected:
    void SetUp() override
    {
        PlayerInfoUpdateTest::SetUp();
        // Each text begins with its own id and parts its three places with slashes. A result such
        // as "s724Sword/2/" thus reads as text 724, first place "Sword", second place "2", third
        // place empty.
        for (int32_t iId : {470, 724, 725, 726, 727, 740, 741, 742, 743, 744})
            SystemText(iId, "s" + std::to_string(iId) + "<R:1>/<R:2>/<R:3>");
        // One name has to arrive by two routes here, through %s and through <R:1>. That is why
        // CompendiumEntry looks for "found PixiePixie": a single "Pixie" would mean that one of
        // the two was left unfilled.
        SystemText(986, "found %s<R:1>");
        ClientText(10440, "Free");
        ClientText(10442, "Leader");
        NamedRecord("DevilData", 2208, 3, "Pixie");
        // Item 1201 is the one with a name in this table. The 319 case with item 1202 relies on
        // that id having none, so adding a record for 1202 here would break it.
        NamedRecord("CItemData", 1908, 1201, "Sword");
        StartWorld();
    }
    // Looks the page up again on each call, so the same index means another slot once
    // m_shortcutPage changes. A test must choose its page before it fills slots.
    RvShortcutEntry& Slot(int iSlot) { return Data().m_shortcuts[Data().m_shortcutPage][iSlot]; }
    void SetSlot(int iSlot, uint8_t ucKind, int64_t llContent)
    {
        // Starts from a fresh entry, so that link, counter, usable and active values left by an
        // earlier pass cannot pass for results of the next one.
        Slot(iSlot) = RvShortcutEntry();
        Slot(iSlot).m_kind = ucKind;
        Slot(iSlot).m_contentId = llContent;
    }
};

TEST_F(RvPlayerInfoUpdateTaskTest, IdentityAndRegistration)
{
    EXPECT_STREQ(m_pkTask->GetName(), "PlayerInfoUpdate");
    EXPECT_EQ(m_pkTask->GetTypeId(), 185);
    EXPECT_EQ(RvPlayerInfoUpdateTask::RUN_ORDER, 16);
    EXPECT_EQ(m_pkTask->GetExpertRequirementSwitch(), 1);
    EXPECT_EQ(m_pkTask->GetClanJoinState(), 0);
    // Drops any entry for the type first, so that the Create() below can succeed through
    // RegisterPlayerInfoUpdateTask() alone.
    RvTaskFactory::Unregister(RvPlayerInfoUpdateTask::TYPE_ID);
    RegisterPlayerInfoUpdateTask();
    // The game scene opens it through the factory without a request.
    RvTask* pkOpened = RvTaskFactory::Create(185, nullptr);
    // An ASSERT rather than an EXPECT, because the next lines use the pointer and must not run on
    // null.
    ASSERT_NE(dynamic_cast<RvPlayerInfoUpdateTask*>(pkOpened), nullptr);
    EXPECT_STREQ(pkOpened->GetName(), "PlayerInfoUpdate");
    EXPECT_EQ(pkOpened->GetTypeId(), 185);
    // This task was never handed to the task manager, so the test owns it and deletes it. The
    // factory entry goes too, since it would otherwise outlast this test.
    delete pkOpened;
    RvTaskFactory::Unregister(RvPlayerInfoUpdateTask::TYPE_ID);
}

// A devil slot whose devil is not carried is emptied by a pass, so re-arming it and counting
// the emptied ones counts the passes.
TEST_F(RvPlayerInfoUpdateTaskTest, PassRunsOncePerHundredMillisecondsAndCatchesUp)
{
    // Arms the slot anew before its one frame, so a true result speaks for that frame alone. Devil
    // 77 stands for one that the player does not carry.
    auto bRan = [&]() {
        SetSlot(0, 3, 77);
        Tick();
        return Slot(0).m_kind == 0;
    };
    Pass();
    EXPECT_FALSE(bRan()); // no time passed since the last pass
    // 99 ms is one short of the interval. The frame at 99 must not use up the time gathered so
    // far: the single millisecond added next brings the sum to exactly 100, and that is enough for
    // a pass.
    plat::testing::AdvanceFakeClock(99);
    EXPECT_FALSE(bRan());
    plat::testing::AdvanceFakeClock(1);
    EXPECT_TRUE(bRan());
    EXPECT_FALSE(bRan());
    // After a 350 ms stall the pass runs in three frames in a row, one interval each.
    plat::testing::AdvanceFakeClock(350);
    // Each pass takes 100 ms off what has piled up: 350 leaves 250, then 150, then 50. The
    // remaining 50 ms are too few, so the fourth frame runs no pass. Setting the last pass time to
    // the present instead would give one pass here, not three.
    EXPECT_TRUE(bRan());
    EXPECT_TRUE(bRan());
    EXPECT_TRUE(bRan());
    EXPECT_FALSE(bRan());
}

TEST_F(RvPlayerInfoUpdateTaskTest, ShortcutSlotStates)
{
    Data().m_shortcutPage = 3;
    // With one entry in the list, index 0 is valid and index 1 is the first one past the end,
    // which is what slots 3 and 4 hold.
    Data().m_fusionSkills.resize(1);
    Data().m_fusionSkills[0].m_usable = 1;
    // Makes the active flag of the follow slots come out as 1. Slot 7 holds another command and
    // must stay at 0 although this is set.
    Data().m_followArmed = true;
    SetSlot(0, 3, 99);  // devil not carried: emptied
    SetSlot(1, 5, 123); // equipment not in the inventory: emptied
    SetSlot(2, 4, 800); // item run out: keeps its id with count 0
    SetSlot(3, 9, 0);   // fusion skill in the list
    SetSlot(4, 9, 1);   // fusion skill index past the list
    SetSlot(5, 2, 42);  // skill not learned
    SetSlot(6, 1, 2);   // follow: usable and armed
    SetSlot(7, 1, 28);  // a plain command: usable, not active
    SetSlot(8, 7, 5);   // an unknown kind: untouched
    SetSlot(9, 1, 0x500000002LL); // the command is the content's low word: follow
    // 9 is a mark that is neither 0 nor 1, so finding it again after the pass shows that the slot
    // of unknown kind was not written at all.
    Slot(8).m_usable = 9;
    // Link and counter get values other than the -1 and 0 expected later, so that the reset of a
    // used-up item slot can be seen.
    Slot(2).m_link = 4;
    Slot(2).m_counter = 7;
    // This slot would be emptied like slot 0 if the pass went over all pages, since its devil is
    // not carried either. Keeping kind 3 shows that the pass stays on the current page.
    Data().m_shortcuts[0][0].m_kind = 3; // another page: untouched
    Pass();
    EXPECT_EQ(Slot(0).m_kind, 0);
    EXPECT_EQ(Slot(0).m_contentId, 0);
    EXPECT_EQ(Slot(1).m_kind, 0);
    EXPECT_EQ(Slot(2).m_kind, 4);
    EXPECT_EQ(Slot(2).m_contentId, 800);
    EXPECT_EQ(Slot(2).m_link, -1);
    EXPECT_EQ(Slot(2).m_counter, 0);
    EXPECT_EQ(Slot(2).m_usable, 0);
    EXPECT_EQ(Slot(4).m_usable, 0);
    EXPECT_EQ(Slot(5).m_usable, 0);
    EXPECT_EQ(Slot(6).m_usable, 1);
    EXPECT_EQ(Slot(6).m_active, 1);
    EXPECT_EQ(Slot(7).m_usable, 1);
    EXPECT_EQ(Slot(7).m_active, 0);
    EXPECT_EQ(Slot(9).m_usable, 1);
    EXPECT_EQ(Slot(9).m_active, 1);
    EXPECT_EQ(Slot(8).m_kind, 7);
    EXPECT_EQ(Slot(8).m_usable, 9);
    EXPECT_EQ(Data().m_shortcuts[0][0].m_kind, 3);
    // The value before the devil list answer, so that the 1 further down can be traced to the
    // message.
    EXPECT_EQ(Slot(3).m_changed, 0);
    // A devil list answer, however it ends, marks the fusion slots changed on the next pass.
    Send(new RvTaskMessage230());
    // The message merely sets a flag in the task. The next pass hands it on to the fusion slot as
    // m_changed and then clears it, so one answer counts for one pass.
    EXPECT_TRUE(m_pkTask->IsDevilListChanged());
    Pass();
    EXPECT_EQ(Slot(3).m_changed, 1);
    EXPECT_FALSE(m_pkTask->IsDevilListChanged());
    // A player who cannot act cannot follow; the active flag keeps its last value.
    Own().m_state = 6;
    Pass();
    EXPECT_EQ(Slot(6).m_usable, 0);
    EXPECT_EQ(Slot(6).m_active, 1);
    EXPECT_EQ(Slot(7).m_usable, 0);
}

TEST_F(RvPlayerInfoUpdateTaskTest, ShortcutPageMessage)
{
    struct Case
    {
        const char* pcWhat;
        int8_t cPage;
        uint8_t ucResult;
        int8_t cKind;
        int iChangedPage; // -1: nothing stored
        uint8_t ucKind;
        int64_t llContent;
    };
    const Case akCases[] = {
        {"a page is stored", 2, 0, 4, 2, 4, 0x0000000700000009LL},
        {"kind 10 stores an empty slot", 9, 0, 10, 9, 0, 0},
        {"a negative kind stores an empty slot", 1, 0, -1, 1, 0, 0},
        {"a result other than 0 stores nothing", 3, 1, 4, -1, 0, 0},
        {"page 10 is ignored", 10, 0, 4, -1, 0, 0},
        {"a negative page is ignored", -1, 0, 4, -1, 0, 0},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Fills all pages with marks that a stored page must replace with 0, -1 and 0. A page that
        // was not stored keeps 5, 3 and 8, which tells the two outcomes apart.
        for (auto& kPage : Data().m_shortcuts)
            for (RvShortcutEntry& kSlot : kPage) {
                kSlot = RvShortcutEntry();
                kSlot.m_usable = 5;
                kSlot.m_link = 3;
                kSlot.m_counter = 8;
            }
        RvTaskMessage275* pkPage = new RvTaskMessage275();
        pkPage->m_page = kCase.cPage;
        pkPage->m_result = kCase.ucResult;
        for (RvShortcutSlot& kSlot : pkPage->m_slots) {
            kSlot.m_kind = kCase.cKind;
            // The value is the same in all cases. A content of 0 for kind 10 or -1 therefore means
            // that the handler dropped the value along with the kind, not that 0 was sent.
            kSlot.m_value = 0x0000000700000009LL;
        }
        Send(pkPage);
        // Goes over all pages, not just the target, so a write to the wrong page is noticed. An
        // iChangedPage of -1 matches no index, which makes every page count as one that must stay
        // untouched.
        for (int iPage = 0; iPage < RvPlayerData::SHORTCUT_PAGES; ++iPage) {
            const RvShortcutEntry& kFirst = Data().m_shortcuts[iPage][0];
            // Slots 0 and 15 stand for the two ends of the page. Kind and content are checked at
            // the far end, so a copy that stops early fails.
            const RvShortcutEntry& kLast = Data().m_shortcuts[iPage][15];
            if (iPage == kCase.iChangedPage) {
                EXPECT_EQ(kLast.m_kind, kCase.ucKind);
                EXPECT_EQ(kLast.m_contentId, kCase.llContent);
                EXPECT_EQ(kFirst.m_usable, 0);
                EXPECT_EQ(kFirst.m_link, -1);
                EXPECT_EQ(kFirst.m_counter, 0);
            } else {
                EXPECT_EQ(kFirst.m_usable, 5) << iPage;
                EXPECT_EQ(kLast.m_link, 3) << iPage;
            }
        }
    }
}

TEST_F(RvPlayerInfoUpdateTaskTest, OwnPlayerHandlers)
{
    // A case builds its message when its turn comes, and the check runs right after Send() with no
    // frame in between. A handler that put its work off to the next pass would fail here.
    struct Case
    {
        const char* pcWhat;
        std::function<RvTaskMessage*()> fnMessage;
        std::function<bool()> fnCheck;
    };
    // In the 280 cases the low word of the second argument is the box and the high word the sub
    // index: 0x100000001 is box 1 with sub index 1, so entry 1 is the one that must not receive 60
    // seconds. The row that must leave the devil bank time alone sends 60 and the one that sets it
    // sends 90, so they cannot be confused.
    const Case akCases[] = {
        {"79 sets the loot mode", [] { return new RvTaskMessage(79, 1); }, [&] { return Own().m_lootMode; }},
        {"87 sets the action item",
         [] { return new RvTaskMessage87(0x123456789LL); },
         [&] { return Own().m_actionItemId == 0x123456789LL; }},
        {"91 sets the action item", [] { return new RvTaskMessage91(-1); }, [&] { return Own().m_actionItemId == -1; }},
        {"101 sets the marker",
         [] { return new RvTaskMessage101(1, 1.5f, 2.5f, 3.5f); },
         [&] {
             const RvPlayerUiState* pkUi = m_pkPlayer->GetPlayerBlock100();
             return pkUi->m_markerOn && pkUi->m_markerPosition[0] == 1.5f && pkUi->m_markerPosition[2] == 3.5f;
         }},
        {"101 clears the marker to the zero vector",
         [] { return new RvTaskMessage101(0, 1.5f, 2.5f, 3.5f); },
         [&] {
             const RvPlayerUiState* pkUi = m_pkPlayer->GetPlayerBlock100();
             return !pkUi->m_markerOn && pkUi->m_markerPosition[0] == 0.0f && pkUi->m_markerPosition[1] == 0.0f;
         }},
        {"282 stores a capacity above 10 as sent",
         [] { return new RvTaskMessage(282, 12); },
         [&] { return Data().m_devilCapacity == 12; }},
        {"292 stores the gauge and its flag",
         [] { return new RvTaskMessage(292, 15000, 2); },
         [&] { return Data().m_fusionGauge == 15000 && Data().m_fusionGaugeFlag == 2; }},
        {"370 stores rule 3", [] { return new RvTaskMessage(370, 3); }, [&] { return Data().m_partyItemRule == 3; }},
        {"280 kind 0 box 2 sets its time",
         [] { return new RvTaskMessage280(0, 2, 0, 60); },
         [&] { return Data().m_bankTimes[2].m_seconds == 60 && Data().m_bankTimes[2].m_endTime > 59.0f; }},
        {"280 kind 0 box 5 changes nothing",
         [] { return new RvTaskMessage280(0, 5, 0, 60); },
         [&] { return Data().m_bankTimes[4].m_seconds != 60; }},
        {"280 with a sub index changes nothing",
         [] { return new RvTaskMessage280(0, 0x100000001LL, 0, 60); },
         [&] { return Data().m_bankTimes[1].m_seconds != 60; }},
        {"280 done changes nothing",
         [] { return new RvTaskMessage280(1, 0, 1, 60); },
         [&] { return Data().m_devilBankTime.m_seconds != 60; }},
        {"280 kind 1 sets the devil bank time",
         [] { return new RvTaskMessage280(1, 0, 0, 90); },
         [&] { return Data().m_devilBankTime.m_seconds == 90; }},
        {"457 with a result closes the bazaar",
         [] { return new RvTaskMessage(457, 30, 1); },
         [&] { return Data().m_bazaarOpen == 0; }},
        {"457 with 0 seconds has no closing time",
         [] { return new RvTaskMessage(457, 0, 0); },
         [&] { return Data().m_bazaarSettings.m_closeTime == -1.0f; }},
        {"721 starts the dungeon timer",
         [] {
             RvTaskMessage721* pkStart = new RvTaskMessage721();
             pkStart->m_dungeonId = 4;
             pkStart->m_startTime = 2.5f;
             pkStart->m_phase = 7;
             pkStart->m_values[7] = 9;
             return pkStart;
         },
         [&] {
             // Kind, value, time and values come from the message. The timer id 255 and the result
             // time 0 are not set in it: they were 3 and 8 before the call, so this also checks
             // that starting a timer resets them.
             const RvDungeonTimer& kTimer = Data().m_dungeonTimer;
             return kTimer.m_kind == 4 && kTimer.m_value == 7 && kTimer.m_values[7] == 9 && kTimer.m_timeA == 2.5f &&
                    Data().m_dungeonTimerId == 255 && kTimer.m_resultTime == 0;
         }},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // The cases share one player, so these fields are set again before each. They differ from
        // what the handlers should leave: open is 1 where 0 is expected, the closing time 5 where
        // -1 is expected.
        Data().m_bazaarOpen = 1;
        Data().m_bazaarSettings.m_closeTime = 5.0f;
        Data().m_dungeonTimerId = 3;
        Data().m_dungeonTimer.m_resultTime = 8;
        Send(kCase.fnMessage());
        EXPECT_TRUE(kCase.fnCheck());
    }
}

TEST_F(RvPlayerInfoUpdateTaskTest, RecordBlocksForTheOwnUnitOnly)
{
    RvTaskMessage278* pkOther = new RvTaskMessage278(9);
    // Gives the foreign record visible content. If the unit id were ignored, the first byte of the
    // own record would become 'x' instead of staying 0.
    std::memset(pkOther->GetTextBuffer(), 'x', 31);
    Send(pkOther);
    EXPECT_EQ(Data().m_recordA[0], 0);
    RvTaskMessage278* pkRecord = new RvTaskMessage278(OWN);
    for (int i = 0; i < 32; ++i)
        pkRecord->GetTextBuffer()[i] = static_cast<char>(i + 1);
    // The loop wrote 1 to 32. This turns the last byte into the closing zero, leaving 31 bytes of
    // data, so index 30 must hold 31 if the whole record was taken over.
    pkRecord->GetTextBuffer()[31] = 0;
    Send(pkRecord);
    EXPECT_EQ(Data().m_recordA[0], 1);
    EXPECT_EQ(Data().m_recordA[30], 31);
    RvTaskMessage429* pkFlags = new RvTaskMessage429(OWN);
    pkFlags->GetTextBuffer()[127] = 0;
    // The last byte before the closing zero at 127, so finding it again shows that the copy
    // reaches the end of the block.
    pkFlags->GetTextBuffer()[126] = 0x40;
    Send(pkFlags);
    EXPECT_EQ(Data().m_flags5000[126], 0x40);
    RvTaskMessage286* pkBook = new RvTaskMessage286();
    // Byte 511 is where the bit of devil id 4095 lives, the highest id that the compendium takes.
    pkBook->m_data[511] = 0x80;
    Send(pkBook);
    EXPECT_EQ(Data().m_devilBook[511], 0x80);
    RvTaskMessage286* pkRefused = new RvTaskMessage286();
    // With a result other than 0 the block must not be taken over, so the 0x80 from the accepted
    // message has to survive this one.
    pkRefused->m_result = 1;
    Send(pkRefused);
    EXPECT_EQ(Data().m_devilBook[511], 0x80);
}

TEST_F(RvPlayerInfoUpdateTaskTest, CompendiumEntry)
{
    struct Case
    {
        const char* pcWhat;
        int32_t iResult;
        uint32_t uiDevilId;
        int iByte; // -1: no bit set
        uint8_t ucBit;
        size_t stChatLines;
        bool bNotice;
    };
    // The byte is the id divided by 8 and the bit is the remainder: 3 gives byte 0 and 1 << 3 =
    // 0x08, 4095 gives byte 511 and 1 << 7 = 0x80. 4096 would need byte 512, so no bit is set, yet
    // the notice still goes out. The chat line depends on the devil having a name, the notice does
    // not.
    const Case akCases[] = {
        {"a known devil: bit, text and notice", 0, 3, 0, 0x08, 1, true},
        {"an unknown devil: bit and notice", 0, 4095, 511, 0x80, 0, true},
        {"an id beyond the compendium sets no bit", 0, 4096, -1, 0, 0, true},
        {"a huge id sets no bit", 0, 0xFFFFFFFFu, -1, 0, 0, true},
        {"a result other than 0 does nothing", 1, 3, -1, 0, 0, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Without this, bits from earlier cases would add to the count below.
        std::memset(Data().m_devilBook, 0, sizeof(Data().m_devilBook));
        ClearAll();
        Send(new RvTaskMessage287(kCase.iResult, kCase.uiDevilId));
        Tick();
        int iSetBytes = 0;
        // Counts the bytes in use over the whole book, so that a stray bit elsewhere fails the
        // case even when the expected one is right.
        for (uint8_t ucByte : Data().m_devilBook)
            iSetBytes += ucByte != 0;
        if (kCase.iByte < 0) {
            EXPECT_EQ(iSetBytes, 0);
        } else {
            EXPECT_EQ(iSetBytes, 1);
            EXPECT_EQ(Data().m_devilBook[kCase.iByte], kCase.ucBit);
        }
        EXPECT_EQ(m_pkChat->ChatLines().size(), kCase.stChatLines);
        if (kCase.stChatLines) {
            EXPECT_NE(m_pkChat->ChatLines()[0].find("found PixiePixie"), std::string::npos) << m_pkChat->ChatLines()[0];
        }
        // The notice is the same for a known and an unknown devil, so it does not depend on the
        // name lookup.
        const std::vector<std::string> kNotices = Seen(*m_pkProc, 132);
        EXPECT_EQ(kNotices, kCase.bNotice ? std::vector<std::string>{"5,6,1"} : std::vector<std::string>{});
    }
}

TEST_F(RvPlayerInfoUpdateTaskTest, NoticesAndForwardedRequests)
{
    struct Case
    {
        const char* pcWhat;
        std::function<RvTaskMessage*()> fnMessage;
        std::vector<std::string> kChat;
        uint32_t uiCode;    // a posted message to look for (0: none)
        int iProbe;         // 0 every task, 1 game process manager, 2 network task
        std::vector<std::string> kPosted;
    };
    // In the 319 cases the last two arguments are the count before and after. 3 to 5 and 3 to 1
    // both show the difference 2, under texts 724 and 726. 3 to 3 shows no number, and 3 to 0
    // takes text 727 rather than 726. Where uiCode is set, an empty kPosted demands that no such
    // message was posted.
    const Case akCases[] = {
        {"319 more", [] { return new RvTaskMessage319(OWN, 1, 1201, 3, 5); }, {"s724Sword/2/"}, 0, 0, {}},
        {"319 equal", [] { return new RvTaskMessage319(OWN, 1, 1201, 3, 3); }, {"s725Sword//"}, 0, 0, {}},
        {"319 fewer", [] { return new RvTaskMessage319(OWN, 1, 1201, 3, 1); }, {"s726Sword/2/"}, 0, 0, {}},
        {"319 none left names the item twice",
         [] { return new RvTaskMessage319(OWN, 1, 1201, 3, 0); },
         {"s727Sword/Sword/"},
         0,
         0,
         {}},
        {"319 of another unit", [] { return new RvTaskMessage319(9, 1, 1201, 3, 0); }, {}, 0, 0, {}},
        {"319 of an unknown item", [] { return new RvTaskMessage319(OWN, 1, 1202, 3, 0); }, {}, 0, 0, {}},
        {"370 rule 0", [] { return new RvTaskMessage(370, 0); }, {"s470Free//"}, 0, 0, {}},
        {"370 rule 2", [] { return new RvTaskMessage(370, 2); }, {"s470Leader//"}, 0, 0, {}},
        {"370 rule 3 has an empty text", [] { return new RvTaskMessage(370, 3); }, {"s470//"}, 0, 0, {}},
        {"441 result 0",
         [] {
             // The expected "s744//" has all three places empty although a name is set. Results 0,
             // 2 and 6 lead to texts 744, 743 and 742, and result 7 to none, so the text id cannot
             // be computed from the result by a fixed offset.
             RvTaskMessage441* pkNotice = new RvTaskMessage441();
             pkNotice->m_name = "Ben";
             return pkNotice;
         },
         {"s744//"},
         0,
         0,
         {}},
        {"441 result 2",
         [] {
             RvTaskMessage441* pkNotice = new RvTaskMessage441();
             pkNotice->m_result = 2;
             return pkNotice;
         },
         {"s743//"},
         0,
         0,
         {}},
        {"441 result 6",
         [] {
             RvTaskMessage441* pkNotice = new RvTaskMessage441();
             pkNotice->m_result = 6;
             return pkNotice;
         },
         {"s742//"},
         0,
         0,
         {}},
        {"441 result 7 shows nothing",
         [] {
             RvTaskMessage441* pkNotice = new RvTaskMessage441();
             pkNotice->m_result = 7;
             return pkNotice;
         },
         {},
         0,
         0,
         {}},
        {"274 a failure asks again", [] { return new RvTaskMessage274(0, -1); }, {}, 182, 2, {""}},
        {"274 no failure", [] { return new RvTaskMessage274(0, 0); }, {}, 182, 2, {}},
        {"293 opens the present", [] { return new RvTaskMessage293(11, 12, 13, 14); }, {}, 846, 1, {"11,12,13,14"}},
        {"457 open announces", [] { return new RvTaskMessage(457, 30, 0); }, {}, 454, 0, {""}},
        {"457 refused", [] { return new RvTaskMessage(457, 30, 2); }, {}, 454, 0, {}},
        {"488 accepted asks for the clan", [] { return new RvTaskMessage(488, 77, 0); }, {}, 75, 0, {""}},
        {"488 refused", [] { return new RvTaskMessage(488, 77, 1); }, {}, 75, 0, {}},
        {"721 opens the timer and announces it",
         [] {
             RvTaskMessage721* pkStart = new RvTaskMessage721();
             pkStart->m_flag = true;
             return pkStart;
         },
         {},
         78,
         0,
         {"0,65535"}},
        {"727 opens the time limit",
         [] {
             RvTaskMessage727* pkLimit = new RvTaskMessage727();
             pkLimit->m_id = 3;
             // Shows up in the expected string as 1065353216, which is 0x3F800000, the bit pattern
             // of 1.0f read as an integer. The start time thus travels as raw bits and is not
             // rounded to a whole number.
             pkLimit->m_startTime = 1.0f;
             pkLimit->m_showStart = true;
             return pkLimit;
         },
         {},
         846,
         1,
         {"3,1065353216,1,0"}},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        ClearAll();
        Send(kCase.fnMessage());
        // The posted messages are looked at after this frame, in which the manager passes them on
        // to the probes.
        Tick();
        std::vector<std::string> kChat;
        for (const std::string& kLine : m_pkChat->ChatLines())
            kChat.push_back(kLine.substr(kLine.find(':') + 1));
        EXPECT_EQ(kChat, kCase.kChat);
        if (kCase.uiCode) {
            // The order must match the numbers given for iProbe: 0 sees every task's messages, 1
            // the game process manager's, 2 the network task's.
            const talveri::test::MessageProbe* apkProbes[] = {m_pkAll, m_pkProc, m_pkNet};
            EXPECT_EQ(Seen(*apkProbes[kCase.iProbe], kCase.uiCode), kCase.kPosted);
        }
    }
    // 488 leaves the invitation state for the clan information; 508 changes nothing.
    EXPECT_EQ(m_pkTask->GetClanJoinState(), RvPlayerInfoUpdateTask::CLAN_JOIN_INVITED);
    // The dungeon timer is not opened again while the timer task runs.
    Register(new talveri::test::MessageProbe(150), "Timer", 41);
    // Runs a frame with the timer task in place, and the ClearAll() after it drops whatever was
    // posted so far, so that the check below sees nothing but the effect of the 721 message.
    Tick();
    ClearAll();
    Send(new RvTaskMessage721());
    Tick();
    EXPECT_TRUE(Seen(*m_pkProc, 846).empty());
}

TEST_F(RvPlayerInfoUpdateTaskTest, FusionGaugeLevelUpPlaysSoundAtThePlayer)
{
    struct Case
    {
        int32_t iFrom;
        int32_t iTo;
        bool bSound;
    };
    // A level is 10000 points, rounded down: 19999 is level 1 and 20000 level 2, while 20000 and
    // 29999 are both level 2. The sound depends on a higher level, not on a higher gauge, and a
    // jump from level 0 to 5 counts as well.
    const Case akCases[] = {
        {19999, 20000, true},  // a new level
        {20000, 29999, false}, // the same level
        {30000, 10000, false}, // a lower level
        {0, 50000, true},      // several levels at once
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(std::to_string(kCase.iFrom) + " -> " + std::to_string(kCase.iTo));
        // Written directly, without a message, to fix the starting level. The handler has to
        // compare with this old value before it stores the new one.
        Data().m_fusionGauge = kCase.iFrom;
        // Throws away the calls recorded so far, so that a sound from the case before is not found
        // again below.
        m_pkSound->Take();
        Send(new RvTaskMessage(292, kCase.iTo, 0));
        EXPECT_EQ(Data().m_fusionGauge, kCase.iTo);
        const std::string kCalls = m_pkSound->Take();
        EXPECT_EQ(kCalls.find("play 63203") != std::string::npos, kCase.bSound) << kCalls;
    }
}

TEST_F(RvPlayerInfoUpdateTaskTest, AttackConeWidthsAndConeTest)
{
    const float fPi = 4.0f * std::atan(1.0f);
    struct Width
    {
        int32_t iType;
        float fWidth;
    };
    // Types 4, 5 and 6 give 90, 60 and 45 degrees, types 1 and 3 the full circle. -1 means that
    // the type has no cone, so a caller must check the sign before using the width as an angle.
    const Width akWidths[] = {{1, 2 * fPi}, {3, 2 * fPi}, {4, fPi * 0.5f}, {5, fPi * 0.33333334f},
                              {6, fPi * 0.25f}, {0, -1.0f}, {2, -1.0f}, {7, -1.0f}};
    for (const Width& kWidth : akWidths)
        EXPECT_FLOAT_EQ(RvPlayerInfoUpdateTask::GetAttackConeWidth(kWidth.iType), kWidth.fWidth) << kWidth.iType;

    struct Cone
    {
        const char* pcWhat;
        float fMax;
        float fHalf;
        float fFacing;
        NiPoint3 kTo;
        float fExpected;
    };
    // Kept off the origin so that the direction must come from the difference of the two points.
    // To (11, 1, 0) that is (10, 0, 0): angle 0, distance 10.
    const NiPoint3 kFrom(1.0f, 1.0f, 0.0f);
    // The result is the distance, or -1 outside the cone. Both limits are inclusive. Height: an
    // offset of (3, 0, 4) is 5 long, over 4.9. Behind: the direction is pi and the facing 3.0,
    // about 0.14 apart once wrapped, well below a quarter pi. The angle limit applies to either
    // side of the facing, so half a pi spans 180 degrees. The own position gives 0, which a caller
    // testing for more than 0 does not count as a hit.
    const Cone akCones[] = {
        {"straight ahead", 20.0f, fPi * 0.25f, 0.0f, NiPoint3(11.0f, 1.0f, 0.0f), 10.0f},
        {"exactly at the maximum distance", 10.0f, fPi * 0.25f, 0.0f, NiPoint3(11.0f, 1.0f, 0.0f), 10.0f},
        {"beyond the maximum distance", 9.99f, 7.0f, 0.0f, NiPoint3(11.0f, 1.0f, 0.0f), -1.0f},
        {"height counts in the distance", 4.9f, 7.0f, 0.0f, NiPoint3(4.0f, 1.0f, 4.0f), -1.0f},
        {"behind, wrapped once, within a quarter pi", 20.0f, fPi * 0.25f, 3.0f, NiPoint3(-9.0f, 1.0f, 0.0f), 10.0f},
        {"behind is outside a half pi cone facing ahead", 20.0f, fPi * 0.5f, 0.0f, NiPoint3(-9.0f, 1.0f, 0.0f), -1.0f},
        {"behind is inside the full circle", 20.0f, 2 * fPi, 0.0f, NiPoint3(-9.0f, 1.0f, 0.0f), 10.0f},
        {"a difference equal to the half width", 20.0f, fPi * 0.5f, 0.0f, NiPoint3(1.0f, 11.0f, 0.0f), 10.0f},
        {"the own position is never above 0", 20.0f, 2 * fPi, 0.0f, kFrom, 0.0f},
    };
    for (const Cone& kCone : akCones)
        EXPECT_FLOAT_EQ(RvPlayerInfoUpdateTask::ConeRangeTest(kCone.fMax, kCone.fHalf, kCone.fFacing, kFrom, kCone.kTo),
                        kCone.fExpected)
            << kCone.pcWhat;
}

TEST_F(RvPlayerInfoUpdateTaskTest, CanActFlag)
{
    m_pkUnits->SetUnitSpeed(OWN, 5.0f, 2);
    struct Case
    {
        const char* pcWhat;
        std::function<void()> fnSet;
        bool bCanAct;
    };
    // Each entry changes one thing about a free player. The two action entries differ in the
    // sub-state alone: action 1 blocks in sub-state 2 but not in sub-state 1.
    const Case akCases[] = {
        {"a free player", [] {}, true},
        {"no speed", [&] { m_pkUnits->SetUnitSpeed(OWN, 0.0f, 2); }, false},
        {"down", [&] { Own().m_state = 6; }, false},
        {"another state", [&] { Own().m_state = 1; }, false},
        {"a bit 1 effect", [&] { Own().m_effectCountBit1 = 1; }, false},
        {"a bit 2 effect", [&] { Own().m_effectCountBit2 = 1; }, false},
        {"action 1 in sub-state 2", [&] { Own().m_actionState = 1, Own().m_actionSubState = 2; }, false},
        {"action 1 in sub-state 1", [&] { Own().m_actionState = 1, Own().m_actionSubState = 1; }, true},
        {"an event scene playing", [&] { m_pkEvents->m_bPlaying = true; }, false},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        // Back to a free player before each case, since the changes would otherwise pile up and a
        // later case could be false for an earlier reason.
        m_pkUnits->SetUnitSpeed(OWN, 5.0f, 2);
        Own().m_state = 0;
        Own().m_effectCountBit1 = Own().m_effectCountBit2 = 0;
        Own().m_actionState = 0;
        Own().m_actionSubState = 0;
        m_pkEvents->m_bPlaying = false;
        // Starts the stored flag at the opposite of what is expected, so the second check passes
        // only if CheckUnitCanAct() really wrote it and did not just return the answer.
        Own().m_canAct = !kCase.bCanAct;
        // Has to come after the resets above, which would otherwise undo the change under test.
        kCase.fnSet();
        EXPECT_EQ(RvPlayerInfoUpdateTask::CheckUnitCanAct(OWN), kCase.bCanAct);
        EXPECT_EQ(Own().m_canAct, kCase.bCanAct);
    }
    // An id without a unit must give a plain false, so callers need not look the unit up first.
    EXPECT_FALSE(RvPlayerInfoUpdateTask::CheckUnitCanAct(77)); // no such unit
}

} // namespace
