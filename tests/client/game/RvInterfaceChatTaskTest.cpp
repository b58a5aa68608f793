/*
 * Chat lines, log commands and task messages go into the chat task here, and the tests compare
 * what comes out: messages to other tasks, lines in the window, the history, the log file and the
 * whisper-name file. A fixed fake clock makes the time stamps in the log predictable. Whisper
 * names go through a load on message 812 and a save on message 220 or an accepted 218, with
 * Initialize standing for a new session in between. The path cleaning and the whisper file's
 * reader and writer are also tested on their own, without a running chat.
 */
#include "client/game/RvInterfaceChatTask.h"

#include "client/app/RvGameSessionMessages.h"
#include "tests/client/game/ChatTestSupport.h"
#include "client/game/RvInterfaceMessages.h"

namespace {

using talveri::test::ChatTest;
using talveri::test::OptionWindowDouble;

class ChatTaskTest : public ChatTest
{
protected:
    void SetUp() override
    {
        ChatTest::SetUp();
        m_pkPlayer->m_spData->m_playerData->m_clanId = 12;
        StartChat();
    }
    // One string per entry, "channel:text:target", oldest first; a line sent without a target ends
    // in a colon, as in "0:hi:".
    std::vector<std::string> History() const
    {
        std::vector<std::string> k;
        for (const auto& kEntry : m_pkChat->GetHistory())
            k.push_back(std::to_string(kEntry.iChannel) + ":" + kEntry.kText + ":" + kEntry.kTarget);
        return k;
    }
    // One string per name, "name/uses", in the order the task keeps them.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> k;
        for (const auto& kName : m_pkChat->GetWhisperNames())
            k.push_back(kName.kName + "/" + std::to_string(kName.iUses));
        return k;
    }
};

TEST_F(ChatTaskTest, SendsEachChannelAsItsKind)
{
    struct Case
    {
        const char* pcWhat;
        int32_t iChannel;
        const char* pcText;
        const char* pcTarget;
        std::vector<std::string> kPosted;
        std::vector<std::string> kLines;
        // The count runs on through the table, because the rows share one chat: it stays at 6 for
        // the line of blanks, which is not recorded, and rises to 7 for the whisper without a
        // target, which is.
        size_t stHistory; // entries after the case
    };
    // The channel picks the kind in the message: 0 gives 4, 1 gives 3, 2 gives 0, 3 gives 7 with
    // the clan id 12, and 4 gives 5 with the target. Channel 9 has no kind of its own and goes out
    // as 0. Line breaks vanish even inside the text, so "a\r\nb" is sent as "ab".
    const Case akCases[] = {
        {"say, line break removed", 0, "hi\n", "", {"all:171(0,0){4,hi,,-1}"}, {}, 1},
        {"shout, trailing blanks", 1, "hey  \xE3\x80\x80", "", {"all:171(0,0){3,hey,,-1}"}, {}, 2},
        {"party", 2, "a\r\nb", "", {"all:171(0,0){0,ab,,-1}"}, {}, 3},
        {"clan with its id", 3, "c", "", {"all:171(0,0){7,c,,12}"}, {}, 4},
        {"whisper shown at once", 4, "w", "bob", {"all:171(0,0){5,w,bob,-1}"}, {"line 0 4 - to bob: w"}, 5},
        {"another channel sends kind 0", 9, "x", "", {"all:171(0,0){0,x,,-1}"}, {}, 6},
        {"only blanks", 0, "   ", "", {}, {}, 6},
        {"whisper without target", 4, "w2", "", {}, {"line 1 6 * no target"}, 7},
    };
    for (const Case& c : akCases) {
        m_pkChat->SendChat(c.iChannel, c.pcText, c.pcTarget);
        EXPECT_EQ(Delivered(), c.kPosted) << c.pcWhat;
        std::vector<std::string> kLines;
        for (const std::string& kCall : TakeCalls())
            if (kCall.rfind("line", 0) == 0)
                kLines.push_back(kCall);
        EXPECT_EQ(kLines, c.kLines) << c.pcWhat;
        EXPECT_EQ(m_pkChat->GetHistory().size(), c.stHistory) << c.pcWhat;
    }
    // The history holds the text after cleaning, "hey" and "ab". The whisper without a target is
    // kept there but adds no name, so "bob" is left with one use.
    EXPECT_EQ(History(), (std::vector<std::string>{"0:hi:", "1:hey:", "2:ab:", "3:c:", "4:w:bob", "9:x:", "4:w2:"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"bob/1"}));
}

TEST_F(ChatTaskTest, HistoryKeepsTheTenNewest)
{
    // Eleven lines, m0 to m10, are one more than the history holds, so m0 drops out at the front.
    // The target may be null.
    for (int i = 0; i < 11; ++i)
        m_pkChat->SendChat(0, ("m" + std::to_string(i)).c_str(), nullptr);
    ASSERT_EQ(m_pkChat->GetHistory().size(), 10u);
    EXPECT_EQ(m_pkChat->GetHistory().front().kText, "m1");
    EXPECT_EQ(m_pkChat->GetHistory().back().kText, "m10");
}

TEST_F(ChatTaskTest, LogWritesTheLoggedKindsAndClosesWithOption9)
{
    OptionWindowDouble* pkOptions = WindowOf<OptionWindowDouble>(RvInterfaceChatTask::OPTION_WINDOW);
    pkOptions->m_aucChecks[9] = 1;
    // The option window's message makes the chat read the checks again; setting check 9 alone
    // would not be noticed until then.
    Send(new RvTaskMessage(RvTaskMessage957::CODE, RvUI_InterfaceManager::GetWindow(RV_WINDOW_CHAT_OPTION), 0));
    ASSERT_TRUE(m_pkChat->GetChatLog().IsLogging());
    const std::string kLog = "ChatLog/Lumen/Hero/TalveriChatLog20261217.txt";
    // Of these kinds 0, 3, 4 and 7 leave a line in the file; 1, 6 and 8 leave none, and neither
    // does the system message below. The [Tell] line comes from the whisper that is sent, not from
    // a received one.
    for (int iKind : {0, 1, 3, 4, 6, 7, 8})
        Receive(iKind, "al", "t", 12);
    m_pkChat->SendChat(4, "w", "bob");
    Send(new RvTaskMessage40("system", 1));
    // The whisper names were never loaded: saving them writes neither their file nor a line here.
    Send(new RvTaskMessage(220));
    EXPECT_FALSE(std::ifstream(DataPath("Interface/IFSaveTell.bin")).good());
    pkOptions->m_aucChecks[9] = 0;
    Send(new RvTaskMessage(RvTaskMessage957::CODE, RvUI_InterfaceManager::GetWindow(RV_WINDOW_CHAT_OPTION), 0));
    EXPECT_FALSE(m_pkChat->GetChatLog().IsLogging());
    // A closed log gives its slot back and reports -1.
    EXPECT_EQ(m_pkChat->GetChatLog().GetSlot(), -1);
    // A text file: CR LF line ends.
    const std::string kExpected = "opened (2026/12/17 10:20:30)\r\n"
                                  "[Party]al: t (10:20:30)\r\n"
                                  "[Shout]al: t (10:20:30)\r\n"
                                  "[Say]al: t (10:20:30)\r\n"
                                  "[Clan]al: t (10:20:30)\r\n"
                                  "[Tell]to bob: w (10:20:30)\r\n"
                                  "closed (2026/12/17 10:20:30)\r\n";
    EXPECT_EQ(ReadFile(kLog), kExpected);
    // On again: the same day's file grows.
    pkOptions->m_aucChecks[9] = 1;
    Send(new RvTaskMessage(RvTaskMessage957::CODE, RvUI_InterfaceManager::GetWindow(RV_WINDOW_CHAT_OPTION), 0));
    EXPECT_TRUE(m_pkChat->GetChatLog().Start(false)); // already on: nothing more
    m_pkChat->GetChatLog().Close();
    EXPECT_EQ(ReadFile(kLog), kExpected + "opened (2026/12/17 10:20:30)\r\nclosed (2026/12/17 10:20:30)\r\n");
}

TEST_F(ChatTaskTest, LogFileKeepsItsDateUntilReopened)
{
    // The flag of Start decides the file name on opening: false keeps the name from the first
    // start, true builds it from the current date. While the log is open neither has an effect,
    // and Start just returns true.
    RvChatLog& kLog = m_pkChat->GetChatLog();
    const std::string kFolder = "ChatLog/Lumen/Hero/";
    ASSERT_TRUE(kLog.Start(false));
    // 86400 seconds are one day. The name stays that of the 17th while the closing line is already
    // stamped with the 18th, since stamps take the time of writing.
    plat::testing::SetFakeSystemTime(1797502830 + 86400, 0); // the next day
    EXPECT_TRUE(kLog.Start(true));                           // on already: nothing, not even a new name
    EXPECT_EQ(kLog.GetFileName(), "TalveriChatLog20261217.txt");
    kLog.Close();
    ASSERT_TRUE(kLog.Start(false)); // off and on again: the earlier file grows
    kLog.Close();
    const std::string kSession = "opened (2026/12/17 10:20:30)\r\nclosed (2026/12/18 10:20:30)\r\n";
    EXPECT_EQ(ReadFile(kFolder + "TalveriChatLog20261217.txt"),
              kSession + "opened (2026/12/18 10:20:30)\r\nclosed (2026/12/18 10:20:30)\r\n");
    ASSERT_TRUE(kLog.Start(true)); // the reopen flag takes the new date
    kLog.Close();
    EXPECT_EQ(ReadFile(kFolder + "TalveriChatLog20261218.txt"),
              "opened (2026/12/18 10:20:30)\r\nclosed (2026/12/18 10:20:30)\r\n");
}

TEST(ChatLogPathTest, ServerNamesBecomeOneSafeFolder)
{
    // A replaced character becomes one underscore, so the length stays: the eight characters of
    // x<y>|"?* give x, _, y and five more underscores. A name that is empty or ends in a dot or a
    // blank gives an empty result, which tells the caller to use the id.
    const std::pair<const char*, const char*> akCases[] = {
        {"Lumen", "Lumen"}, // ordinary names keep their path
        {"黒猫", "黒猫"},   // and so do other scripts
        {"a/b", "a_b"},     // separators
        {"a\\b", "a_b"},
        {"C:", "C_"},              // a drive
        {"x<y>|\"?*", "x_y_____"}, // reserved characters
        {"tab\there", "tab_here"}, // control characters
        {"..", ""},                // refused: the id is used instead
        {".", ""},
        {"x.", ""},
        {"x ", ""},
        {"", ""},
    };
    for (const auto& c : akCases)
        EXPECT_EQ(RvChatLog::SafePathComponent(c.first), c.second) << c.first;
}

TEST_F(ChatTaskTest, HostileWorldAndCharacterNamesStayInsideTheLogFolder)
{
    // The world name ".." is refused, so the folder is the world id 3. In "../x" the slash becomes
    // an underscore, and ".._x" is an ordinary folder name that no longer leads upwards.
    m_pkUser->SetWorldName("..");
    m_pkPlayer->SetPlayerName("../x");
    ASSERT_TRUE(m_pkChat->GetChatLog().Start(false));
    m_pkChat->GetChatLog().Close();
    EXPECT_FALSE(ReadFile("ChatLog/3/.._x/TalveriChatLog20261217.txt").empty());
}

// A whisper-name record as the file holds it, built byte by byte.
std::string Record(uint8_t ucWorld, const std::string& kCharacter, std::vector<std::string> kNames)
{
    // A field has a fixed width: shorter text is filled with NUL bytes, longer text is cut. A
    // record is one byte for the world, the character's field, one byte for the number of names,
    // then a field for each name. The count of records that starts the file is not part of it.
    auto Field = [](std::string kText) {
        kText.resize(RvInterfaceChatTask::NAME_FIELD, '\0');
        return kText;
    };
    std::string kOut(1, static_cast<char>(ucWorld));
    kOut += Field(kCharacter);
    kOut += static_cast<char>(kNames.size());
    for (const std::string& kName : kNames)
        kOut += Field(kName);
    return kOut;
}

TEST_F(ChatTaskTest, WhisperNamesAreKeptPerWorldAndCharacter)
{
    const std::string kFile = RvInterfaceChatTask::WHISPER_FILE;
    Send(new RvTaskMessage(812));
    EXPECT_EQ(Names(), std::vector<std::string>{});
    // "b" is added before "a", yet the file and the later reload both give a, b. The record has no
    // room for use counts, so the names come back with one use each.
    m_pkChat->AddWhisperName("b");
    m_pkChat->AddWhisperName("a");
    Send(new RvTaskMessage(220));
    EXPECT_EQ(ReadFile(kFile), std::string(1, '\1') + Record(3, "Hero", {"a", "b"}));

    // Another character of the world, in a new session: its own list, the first one's kept for
    // the next save.
    m_pkPlayer->SetPlayerName("Zed");
    m_pkChat->Initialize();
    Send(new RvTaskMessage(812));
    EXPECT_EQ(Names(), std::vector<std::string>{});
    m_pkChat->AddWhisperName("q");
    // Message 218 carries the result of the logout: with -1 the file keeps its one record, with 0
    // Zed's is written behind Hero's. The current character's record goes last.
    Send(new RvTaskMessage(218, -1)); // a refused logout saves nothing
    EXPECT_EQ(ReadFile(kFile), std::string(1, '\1') + Record(3, "Hero", {"a", "b"}));
    Send(new RvTaskMessage(218, 0));
    EXPECT_EQ(ReadFile(kFile), std::string(1, '\2') + Record(3, "Hero", {"a", "b"}) + Record(3, "Zed", {"q"}));

    // The same name in another world has no list; back home the names come in their order.
    m_pkPlayer->SetPlayerName("Hero");
    m_pkUser->SetWorldId(4);
    m_pkChat->Initialize();
    Send(new RvTaskMessage(812));
    EXPECT_EQ(Names(), std::vector<std::string>{});
    m_pkUser->SetWorldId(3);
    m_pkChat->Initialize();
    Send(new RvTaskMessage(812));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a/1", "b/1"}));
}

TEST_F(ChatTaskTest, WhisperFileHoldsAtMost255RecordsAndKeepsTheCurrentOne)
{
    // The number of records is a single byte, so 255 is the most it can state. All of these belong
    // to world 1, which makes them other characters' lists; the one for Hero would be number 256,
    // and c0 gives way to it.
    std::string kFile(1, static_cast<char>(255));
    for (int i = 0; i < 255; ++i)
        kFile += Record(1, "c" + std::to_string(i), {"n"});
    m_upData->WritePlain(RvInterfaceChatTask::WHISPER_FILE, kFile);
    Send(new RvTaskMessage(812));
    ASSERT_EQ(m_pkChat->GetOtherWhisperLists().size(), 255u);
    m_pkChat->AddWhisperName("x");
    Send(new RvTaskMessage(220));
    const std::string kSaved = ReadFile(RvInterfaceChatTask::WHISPER_FILE);
    const auto kRecords =
        RvInterfaceChatTask::ParseWhisperFile(reinterpret_cast<const uint8_t*>(kSaved.data()), kSaved.size());
    ASSERT_EQ(kRecords.size(), 255u);
    EXPECT_EQ(static_cast<uint8_t>(kSaved[0]), 255);
    EXPECT_EQ(kRecords.front().kCharacter, "c1"); // the oldest other record went
    EXPECT_EQ(kRecords.back().kCharacter, "Hero");
    EXPECT_EQ(kRecords.back().kNames, std::vector<std::string>{"x"});
}

TEST(WhisperFileTest, ReaderIsBoundedByTheBytes)
{
    const std::string k33(33, 'z');
    struct Case
    {
        const char* pcWhat;
        std::string kBytes;
        std::vector<std::string> kRecords; // "world:character:names"
    };
    // A record without names takes 35 bytes, 1 + 33 + 1, and each name 33 more. Record B has 68
    // bytes, so cutting it to 40 breaks its name field, and the whole record is dropped, not just
    // the name. The same happens when nine names are announced and one follows. A count of nine
    // records with one present simply ends after that one.
    const Case akCases[] = {
        {"empty", "", {}},
        {"count only", std::string(1, '\2'), {}},
        {"one record", std::string(1, '\1') + Record(7, "Hero", {"a", "b"}), {"7:Hero:a,b"}},
        {"a field without NUL gives 32 bytes",
         std::string(1, '\1') + std::string(1, '\5') + k33 + std::string(1, '\0'),
         {"5:" + std::string(32, 'z') + ":"}},
        {"the second record is cut short",
         std::string(1, '\2') + Record(1, "A", {"x"}) + Record(2, "B", {"y"}).substr(0, 40),
         {"1:A:x"}},
        {"more names than bytes",
         std::string(1, '\1') + Record(1, "A", {}).substr(0, 34) + std::string(1, '\x09') + std::string(33, 'n'),
         {}},
        {"a count above the records", std::string(1, '\x09') + Record(1, "A", {}), {"1:A:"}},
    };
    for (const Case& c : akCases) {
        std::vector<std::string> kGot;
        for (const auto& kRecord : RvInterfaceChatTask::ParseWhisperFile(
                 reinterpret_cast<const uint8_t*>(c.kBytes.data()), c.kBytes.size())) {
            std::string kNames;
            for (const std::string& kName : kRecord.kNames)
                kNames += (kNames.empty() ? "" : ",") + kName;
            kGot.push_back(std::to_string(kRecord.ucWorldId) + ":" + kRecord.kCharacter + ":" + kNames);
        }
        EXPECT_EQ(kGot, c.kRecords) << c.pcWhat;
    }
}

TEST(WhisperFileTest, WriterCutsNamesOnACharacterBoundary)
{
    // Eleven three-byte characters are 33 bytes: ten of them fit the 32 bytes.
    std::string kLong;
    for (int i = 0; i < 11; ++i)
        kLong += "\xE7\x8C\xAB";
    RvInterfaceChatTask::WhisperRecord kRecord;
    kRecord.ucWorldId = 2;
    kRecord.kCharacter = kLong;
    kRecord.kNames = {kLong};
    const std::string kBytes = RvInterfaceChatTask::WriteWhisperFile({kRecord});
    // Cutting at 32 bytes would keep two bytes of the eleventh character, which is not valid
    // UTF-8. The cut falls back to 30, and it applies to the character's name as well as to the
    // whisper names.
    const std::string kCut = kLong.substr(0, 30);
    EXPECT_EQ(kBytes, std::string(1, '\1') + Record(2, kCut, {kCut}));
}

} // namespace
