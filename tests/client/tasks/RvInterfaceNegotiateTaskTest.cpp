// The negotiation talk lines: the battle talk table loaded from the encrypted shield files, the player's line
// for a negotiation skill (with the plain negotiation skill's lines for the skills that fall back to them), a
// unit's line by its situation, an empty line without a table, and the announcement windows made again when the
// interface starts. The lines are read from the cut-in announcement windows 202 and 203 that show them.

#include "tests/client/tasks/ItemTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Announce.h"
#include "client/data/RvCBattleTalkTable.h"
#include "client/game/records/RvSkillTaskMessages.h"
#include "client/tasks/RvInterfaceNegotiateTask.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace window_test {
namespace {

// The text the announcement window shows, as UTF-8.
std::string AnnounceText(int32_t iWindowId)
{
    const RvUI_Window_Announce* pkWindow =
        KvUI_Cast<RvUI_Window_Announce>(KvUI_GFCManager::GetWindowCtrl(RvUI_InterfaceManager::GetWindow(iWindowId)));
    if (!pkWindow || !pkWindow->GetLabel())
        return "<no announcement window>";
    std::string kOut;
    for (const char16_t* p = pkWindow->GetLabel()->GetText().GetBuffer(); p && *p; ++p) {
        const uint32_t c = *p;
        if (c < 0x80)
            kOut += static_cast<char>(c);
        else if (c < 0x800)
            kOut += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            kOut += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
    }
    return kOut;
}

class NegotiateTask : public ItemTaskTest
{
protected:
    static constexpr int32_t TALK_KIND = 2;

    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = ItemTaskTest::UnprobedTypes();
        kTypes.insert(RvInterfaceNegotiateTask::TYPE_ID);
        return kTypes;
    }
    void WriteTalk()
    {
        RvTableFileWriter kWriter(1);
        Talk(kWriter, RvCBattleTalkTable::TalkKey(TALK_KIND, 5602), {"話をしよう"});
        Talk(kWriter, RvCBattleTalkTable::TalkKey(TALK_KIND, 10043), {"取引だ"});
        Talk(kWriter, RvCBattleTalkTable::SituationKey(TALK_KIND, 0, 12), {"いいだろう"});
        Talk(kWriter, RvCBattleTalkTable::SituationKey(TALK_KIND, 0, 10), {"考えておく"});
        Talk(kWriter, RvCBattleTalkTable::SituationKey(TALK_KIND, 77, 3), {"何の用だ"});
        WriteEncrypted("BinaryData/Shield/CBattleTalk.bin", kWriter.Bytes());
        WriteEncrypted("BinaryData/Shield/TalkMessageDataFormat.txt",
                       "ind\ts32\tkey\nmap_begin\tRvTalkMsgMap\nmma\tu8\t196\ttext\nmap_end\n");
    }
    static void Talk(RvTableFileWriter& kWriter, int32_t iKey, const std::vector<std::string>& kTexts)
    {
        kWriter.BeginRecord();
        kWriter.AddInt32(iKey);
        kWriter.AddCount(static_cast<int16_t>(kTexts.size()));
        for (std::string kText : kTexts) {
            kText.resize(196, '\0');
            kWriter.AddBytes(kText.data(), kText.size());
        }
    }
    RvInterfaceNegotiateTask* OpenNegotiate()
    {
        StartItems();
        Status().m_devilByteA = TALK_KIND;
        OpenTask(RvInterfaceNegotiateTask::TYPE_ID);
        Run();
        return dynamic_cast<RvInterfaceNegotiateTask*>(Tasks()->FindTask(RvInterfaceNegotiateTask::TYPE_ID));
    }
    void Say(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessageToType(pkMessage, RvInterfaceNegotiateTask::TYPE_ID);
        Run();
    }
};

TEST_F(NegotiateTask, TheLinesComeFromTheTalkTable)
{
    WriteTalk();
    RvInterfaceNegotiateTask* pkTask = OpenNegotiate();
    ASSERT_NE(pkTask, nullptr);
    ASSERT_NE(pkTask->GetTable(), nullptr);
    EXPECT_GT(pkTask->GetTable()->GetRecordCount(), 0);
    // The interface's start makes the announcement windows.
    Say(new RvTaskMessage(811));
    ASSERT_NE(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ANNOUNCE_1), 0);
    ASSERT_NE(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ANNOUNCE_2), 0);

    struct PlayerCase
    {
        int32_t iSkill;
        const char* pcLine;
    };
    const PlayerCase akPlayer[] = {
        {10043, "取引だ"},     // its own line
        {10047, "話をしよう"}, // none of its own: the plain negotiation skill's
        {10044, ""},           // none, and no fall-back
    };
    for (const PlayerCase& k : akPlayer) {
        SCOPED_TRACE(k.iSkill);
        Say(new RvTaskMessage(117, k.iSkill));
        EXPECT_EQ(pkTask->GetLastWindow(), RV_WINDOW_ANNOUNCE_1);
        EXPECT_EQ(pkTask->GetLastLine(), k.pcLine);
        EXPECT_EQ(AnnounceText(202), k.pcLine);
    }

    struct UnitCase
    {
        int32_t iValue;
        int32_t iSituation;
        const char* pcLine;
    };
    const UnitCase akUnit[] = {
        {77, 12, "いいだろう"}, // above 4 the value does not count
        {5, 12, "いいだろう"},
        {77, 10, "考えておく"}, // another situation, another group
        {77, 3, "何の用だ"},    // up to 4 the value counts
        {78, 3, ""},
    };
    for (const UnitCase& k : akUnit) {
        SCOPED_TRACE(k.iSituation);
        Say(new RvTaskMessage118(OWN, k.iValue, k.iSituation));
        EXPECT_EQ(pkTask->GetLastWindow(), RV_WINDOW_ANNOUNCE_2);
        EXPECT_EQ(pkTask->GetLastLine(), k.pcLine);
        EXPECT_EQ(AnnounceText(203), k.pcLine);
    }
    // A unit the field lacks shows nothing.
    Say(new RvTaskMessage(117, 10043));
    Say(new RvTaskMessage118(4242, 77, 12));
    EXPECT_EQ(pkTask->GetLastWindow(), RV_WINDOW_ANNOUNCE_1);
}

TEST_F(NegotiateTask, WithoutTheFilesEveryLineIsEmptyAndOnlyMissingWindowsAreMade)
{
    RvInterfaceNegotiateTask* pkTask = OpenNegotiate();
    ASSERT_NE(pkTask, nullptr);
    EXPECT_EQ(pkTask->GetTable()->GetRecordCount(), 0);
    // Without the announcement windows nothing is shown.
    Say(new RvTaskMessage(117, 10043));
    EXPECT_EQ(pkTask->GetLastWindow(), 0);
    const int32_t iPlayer = Open(RV_WINDOW_ANNOUNCE_1);
    const int32_t iUnit = Open(RV_WINDOW_ANNOUNCE_2);
    Say(new RvTaskMessage(117, 10043));
    EXPECT_EQ(pkTask->GetLastWindow(), RV_WINDOW_ANNOUNCE_1);
    EXPECT_EQ(pkTask->GetLastLine(), "");
    Say(new RvTaskMessage(811));
    EXPECT_EQ(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ANNOUNCE_1), iPlayer);
    EXPECT_EQ(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ANNOUNCE_2), iUnit);
    EXPECT_NE(RvUI_InterfaceManager::GetWindow(RV_WINDOW_ANNOUNCE2_2), 0);
}

} // namespace
} // namespace window_test
