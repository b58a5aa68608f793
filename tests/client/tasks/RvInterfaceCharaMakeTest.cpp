// The character creation task with its two windows on the window test host, driven as a player would: the world
// list, a world chosen, the name typed, the choices stepped, drawn and changed, Create sent to a scripted lobby
// peer on 127.0.0.1 that refuses and then accepts, Back, Cancel, the request without an answer, and messages
// with values the tables do not have. The character scene's part (UI events to task messages, its forwards) is
// played by a stand-in of the test.

#include "tests/Graphics/GraphicsLib/Gfc/src/Windows/CharaMakeSamples.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ComboBoxCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaMake.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_WorldSelect.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvLobbyMessages.h"
#include "client/net/RvLobbyServerNetworkTask.h"
#include "client/net/RvNetworkTask.h"
#include "client/tasks/RvInterfaceCharaMake.h"
#include "client/tasks/RvInterfaceTaskList.h"
#include "tests/client/net/KvTestServer.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

namespace window_test {
namespace {

using Make = RvInterfaceCharaMake;

// What the character scene does for the creation task: the button and list events of windows 267 and 268 go to
// it as messages 0 and 1 at once.
class SceneStandIn : public RvTask
{
public:
    // The id differs from the 998 of the request probe, as both tasks are registered side by side
    // in StartCreationScreens.
    SceneStandIn() { SetTypeId(997); }
    // Walks the window manager's event queue without emptying it and forwards what came from the
    // two creation windows. Events stay in the queue after being read, so the pointers already
    // handled are remembered and an event that is still there on the next frame is not sent twice.
    bool Update() override
    {
        for (const auto& kEntry : KvUI_GFCManager::GetEventQueue()) {
            const KvUI_UIEvent* pkEvent = kEntry.second;
            // The insert result does the filtering: its second member is false for a pointer met
            // before. Null entries are skipped ahead of it, so they never get into the set.
            if (!pkEvent || !m_kSeen.insert(pkEvent).second)
                continue;
            // A button gives its main index as the first parameter and its sub id as the second,
            // which the task reads as value and group. A sixth face would thus arrive as message 0
            // with 5 and 4.
            if (const auto* pkButton = dynamic_cast<const KvUI_StringEvent*>(pkEvent)) {
                if (IsCreationWindow(pkButton->m_kGCD.m_iWindowHandle))
                    GetManager()->SendMessageToType(
                        new RvTaskMessage(0, pkButton->m_kGCD.m_iMainIndex, pkButton->m_kGCD.m_iSubId), Make::TYPE_ID);
            } else if (const auto* pkList = dynamic_cast<const KvUI_ComboBoxEvent*>(pkEvent)) {
                // For lists the first parameter is the index picked, the second again the group.
                // Events of any other window are passed over, though they have been noted as seen.
                if (IsCreationWindow(pkList->m_kGCD.m_iWindowHandle))
                    GetManager()->SendMessageToType(
                        new RvTaskMessage(1, pkList->selectedIndex, pkList->m_kGCD.m_iSubId), Make::TYPE_ID);
            }
        }
        // The set holds bare addresses, and a later event may be allocated where an old one was.
        // Forgetting them once the queue is empty keeps such a new event from being taken for one
        // already forwarded.
        if (KvUI_GFCManager::GetEventQueue().empty())
            m_kSeen.clear();
        return true;
    }

private:
    // Events carry the window's handle, while the task's constants are window ids, so the handle
    // is translated before the comparison.
    static bool IsCreationWindow(int32_t iHandle)
    {
        const int32_t iWindowId = RvUI_InterfaceManager::GetWindowIdOfHandle(iHandle);
        return iWindowId == Make::MAKE_WINDOW || iWindowId == Make::WORLD_WINDOW;
    }
    // These pointers are compared and never followed, so it does not matter if the event behind
    // one has gone.
    std::set<const KvUI_UIEvent*> m_kSeen;
};

// Keeps the creation requests whole (the host's probes keep the base only).
class RequestProbe : public RvTask
{
public:
    // The log belongs to the fixture and is not owned here; it has to outlive this task.
    explicit RequestProbe(std::vector<std::shared_ptr<RvTaskMessage146>>* pkLog) : m_pkLog(pkLog) { SetTypeId(998); }
    // The dynamic_cast picks out creation requests by type and not by code. A copy is stored, so
    // the test can read the request's fields long after the message itself has been dealt with.
    bool RecvMsg(RvTaskMessage* pkMessage) override
    {
        if (const auto* pkRequest = dynamic_cast<const RvTaskMessage146*>(pkMessage))
            m_pkLog->push_back(std::make_shared<RvTaskMessage146>(*pkRequest));
        return true;
    }

private:
    std::vector<std::shared_ptr<RvTaskMessage146>>* m_pkLog;
};

// A world without channels; the creation screens in these tests need just the number and the name.
// The number is a signed byte, so negative ones are possible.
RvLobbyWorldRecord World(int8_t cId, const std::string& kName)
{
    return RvLobbyWorldRecord{cId, kName, {}};
}

// Fixture that prepares the texts, images and tables, opens the creation task with both windows
// and plays the scene's and the lobby's side by posting messages. A test calls
// StartCreationScreens first, as the task and window pointers are null until then, and usually
// ChooseWorld next to get to the open form.
class CharaMakeTask : public WindowTest
{
protected:
    // The creation task is the subject of the test and must get its messages itself, so the host
    // is told to put no probe in its place; the same goes for the game info task.
    std::set<int32_t> UnprobedTypes() const override { return {Make::TYPE_ID, RvGameInfoTask::TYPE_ID}; }
    void SetUp() override
    {
        // The host comes up first, then the task list is registered, because OpenTask later
        // creates the creation task from its type id alone. TearDown goes the same way: host down,
        // then the list.
        WindowTest::SetUp();
        RvInterfaceTaskList::RegisterAll();
        for (const char* pc : {"RvUI_Window_CharaMake", "RvUI_Window_WorldSelect"})
            RegisterListedWindow(pc);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        RvInterfaceTaskList::UnregisterAll();
    }
    void StartCreationScreens()
    {
        PrepareCharaMakeTexts(*this);
        PrepareCharaMakeImages(*this);
        // The tests recognise an outcome by these texts: 28000 while a request is pending, 28001
        // for the refused name, 28002 for other refusals, 28005 after the time-out, 28006 on
        // success and 28007 for an empty name.
        ClientTexts({{28000, "作成中…"},
                     {28001, "その名前は使えません。"},
                     {28002, "作成できませんでした。"},
                     {28004, "ワールドを選んでください。"},
                     {28005, "応答がありません。"},
                     {28006, "作成しました。"},
                     {28007, "名前を入力してください。"}});
        WriteCharaMakeTables(Data(), StartingItemIds(), {{101, "pc_m01.nif"}});
        Start();
        LoadCharaMakeTables(*this);
        AddTask(new SceneStandIn, 1);
        AddTask(new RequestProbe(&m_kRequests), 1);
        // The cast gives null if the opened task is of another class, which the assertion turns
        // into a failure before the pointer is used.
        m_pkTask = dynamic_cast<Make*>(OpenTask(Make::TYPE_ID, nullptr, 157));
        ASSERT_NE(m_pkTask, nullptr);
        Settle();
        // Read after the frames of Settle and kept for the whole test. The windows are hidden and
        // shown again rather than made anew, so the pointers serve after a close too, for instance
        // to read the status text.
        m_pkMake = m_pkTask->GetMakeWindow();
        m_pkWorlds = m_pkTask->GetWorldWindow();
        ASSERT_NE(m_pkMake, nullptr);
        ASSERT_NE(m_pkWorlds, nullptr);
    }
    // As the scene forwards them.
    void Scene(uint32_t uiCode, int32_t iParam1 = 0, int32_t iParam2 = 0)
    {
        // Addressed to the creation task's type, unlike Lobby below, which posts to every task.
        // The task tells the two apart, as the broadcast case in ValuesTheTablesLackChangeNothing
        // shows. Settle lets the message be handled before the caller checks its effect.
        Tasks()->PostMessageToType(new RvTaskMessage(uiCode, iParam1, iParam2), Make::TYPE_ID);
        Settle();
    }
    void Lobby(RvTaskMessage* pkMessage)
    {
        Tasks()->PostMessage(pkMessage);
        Settle();
    }
    // A handle of 0 means there is no such window. One that exists but is hidden counts as closed
    // as well, which is the state of both windows right after the task opens.
    bool IsOpen(int32_t iWindowId) const
    {
        const int32_t iHandle = RvUI_InterfaceManager::GetWindow(iWindowId);
        GCtrl* pkWindow = iHandle ? KvUI_GFCManager::GetCtrl(iHandle) : nullptr;
        return pkWindow && pkWindow->IsVisible();
    }
    // A list row has two labels: with bCount false the position, counted from 1 in two digits
    // (index 9 reads "10"), with bCount true the number of entries, such as "/06".
    std::string Counter(int32_t iGroup, bool bCount) const
    {
        return GString(m_pkMake->GetCounter(iGroup, bCount)->GetText().c_str()).ToUtf8();
    }
    std::string Status() { return m_pkMake->GetStatusText()->GetText().ToUtf8(); }
    // The messages to a type since the last call, as "code:param1".
    std::vector<std::string> TakeMessagesTo(int32_t iTypeId)
    {
        // TakeMessages empties the whole record, so messages to other types are dropped along with
        // those returned. Asking for a second type afterwards finds only what was sent since. The
        // second parameter is left out of the text.
        std::vector<std::string> kOut;
        for (const TaskMessageRecord& kRecord : TakeMessages())
            if (kRecord.iTargetType == iTypeId)
                kOut.push_back(std::to_string(kRecord.uiCode) + ":" + std::to_string(kRecord.iParam1));
        return kOut;
    }
    // Message 6, the worlds, the second row and OK; the scene's answer opens the form.
    void ChooseWorld()
    {
        // Row 1 holds world 7, so the expected "5:7" proves that the world's number is sent and
        // not its row. The record is emptied just before OK to leave that one message. No scene
        // task runs here, so the closing Scene(5, 7) plays its answer.
        Scene(6);
        std::vector<RvLobbyWorldRecord> kWorlds = {World(1, "アルデバラン"), World(7, "ベテルギウス")};
        Lobby(new RvTaskMessage155(std::move(kWorlds)));
        ASSERT_TRUE(Click("WorldSelect/ListBox/Row1"));
        Settle();
        TakeMessages();
        ASSERT_TRUE(Click("WorldSelect/OK"));
        Settle();
        ASSERT_EQ(TakeMessagesTo(RvCharacterSceneTypes::SCENE), std::vector<std::string>{"5:7"});
        Scene(5, 7);
    }
    // Short names for the target types. ChooseWorld may use them above this line because member
    // function bodies are compiled with the whole class known.
    struct RvCharacterSceneTypes
    {
        static constexpr int32_t SCENE = Make::SCENE_TYPE;
        static constexpr int32_t SELECT = Make::SELECT_TASK_TYPE;
    };

    // Filled by StartCreationScreens and merely borrowed: the fixture deletes neither the task nor
    // the windows.
    Make* m_pkTask = nullptr;
    RvUI_Window_CharaMake* m_pkMake = nullptr;
    RvUI_Window_WorldSelect* m_pkWorlds = nullptr;
    // The shared pointers keep the copied requests alive until the fixture goes, so a test may
    // hold a reference to one.
    std::vector<std::shared_ptr<RvTaskMessage146>> m_kRequests;
};

// Follows one round trip: message 6 shows the worlds, OK reports the choice, message 5 opens the
// form, Back returns to the list and Cancel ends with message 4 to the scene.
TEST_F(CharaMakeTask, TheWorldChoiceOpensTheFormAndItsBackAndCancelReturn)
{
    StartCreationScreens();
    // Created closed; idle until message 6.
    EXPECT_FALSE(IsOpen(Make::MAKE_WINDOW));
    EXPECT_FALSE(IsOpen(Make::WORLD_WINDOW));
    Scene(6);
    EXPECT_TRUE(IsOpen(Make::WORLD_WINDOW));
    // OK stays disabled while no row is chosen.
    EXPECT_FALSE(m_pkWorlds->GetButton(0)->IsEnabledButton());
    // The worlds as the lobby lists them; a name over 63 bytes is cut between characters.
    std::string kLong;
    // The character takes three bytes in UTF-8, so the name is 90 bytes long and the 63 that are
    // kept hold exactly 21 whole characters.
    for (int i = 0; i < 30; ++i)
        kLong += "界";
    std::vector<RvLobbyWorldRecord> kWorlds = {World(1, "アルデバラン"), World(-2, kLong), World(7, "Canopus")};
    Lobby(new RvTaskMessage155(std::move(kWorlds)));
    ASSERT_EQ(m_pkWorlds->GetWorldList().size(), 3u);
    EXPECT_EQ(m_pkWorlds->GetWorldList().front().id, 1);
    // The list keeps the order of the message, and the negative number comes through with its
    // sign.
    EXPECT_EQ(std::next(m_pkWorlds->GetWorldList().begin())->id, -2);
    EXPECT_EQ(std::string(std::next(m_pkWorlds->GetWorldList().begin())->name), kLong.substr(0, 63));
    EXPECT_EQ(TextOf("WorldSelect/ListBox/Row2/Name"), "Canopus");
    EXPECT_EQ(m_pkWorlds->GetRow(0)->markLabel->GetText().ToUtf8(), "★");

    ASSERT_TRUE(Click("WorldSelect/ListBox/Row2"));
    Settle();
    // This is the row index, counted from 0; the world in that row has number 7.
    EXPECT_EQ(m_pkTask->GetSelectedWorldRow(), 2);
    TakeMessages();
    ASSERT_TRUE(Click("WorldSelect/OK"));
    Settle();
    EXPECT_FALSE(IsOpen(Make::WORLD_WINDOW));
    // OK closes the list and tells the scene, but the form does not open yet. It waits for message
    // 5 to come back, which the next step sends.
    EXPECT_EQ(TakeMessagesTo(Make::SCENE_TYPE), std::vector<std::string>{"5:7"});
    Scene(5, 7);
    EXPECT_TRUE(IsOpen(Make::MAKE_WINDOW));
    EXPECT_EQ(m_pkTask->GetWorldId(), 7);
    EXPECT_EQ(Status(), "");
    // Without a stage the form opens without a preview.
    EXPECT_EQ(m_pkTask->GetPreviewPlace(), -1);
    // The row's text contains the item number 3135, the same value a male character with first
    // entries sends for slot 3.
    EXPECT_EQ(m_pkMake->GetList(7)->GetItemText(0).ToUtf8(), "3135番");
    EXPECT_EQ(Counter(7, true), "/06");

    // Back: the form closes and the world list opens again with the same worlds.
    ASSERT_TRUE(Click("CharaMake/Back"));
    Settle();
    EXPECT_FALSE(IsOpen(Make::MAKE_WINDOW));
    EXPECT_TRUE(IsOpen(Make::WORLD_WINDOW));
    // No new world message was posted in between: the window still has the three worlds. The
    // former choice is gone, so OK is disabled until a row is picked again.
    EXPECT_EQ(m_pkWorlds->GetWorldList().size(), 3u);
    EXPECT_FALSE(m_pkWorlds->GetButton(0)->IsEnabledButton());
    // Cancel there: back to the selection through the scene.
    TakeMessages();
    ASSERT_TRUE(Click("WorldSelect/Back"));
    Settle();
    EXPECT_FALSE(IsOpen(Make::WORLD_WINDOW));
    // Message 4 is the return to the character selection. The choices and the equipment are reset
    // with it, so a later visit starts from the first entries.
    EXPECT_EQ(TakeMessagesTo(Make::SCENE_TYPE), std::vector<std::string>{"4:0"});
    EXPECT_EQ(m_pkTask->GetBaseType(), 0);
    EXPECT_TRUE(m_pkTask->GetEquipment().empty());
}

// Checks the rules for changing choices: arrows wrap at both ends, a change of gender resets the
// rest, Random leaves the gender alone, and the camera steps stop at their limits.
TEST_F(CharaMakeTask, TheArrowsWrapTheGenderResetsTheChoicesAndRandomKeepsTheGender)
{
    StartCreationScreens();
    ChooseWorld();
    ASSERT_TRUE(IsOpen(Make::MAKE_WINDOW));
    // A null pcPosition marks the button and swatch rows, which have no counter; iGroup is read
    // only where there is one.
    struct Step
    {
        const char* pcComment;
        const char* pcPath;
        Make::Choice eChoice;
        int iIndex;
        const char* pcPosition; // the row's counter
        int32_t iGroup;
    };
    // The steps build on one another and start with every choice at 0. Hair style has ten entries,
    // so down from 0 gives 9 and the counter "10". The group of a row is its panel number plus
    // one: Panel4 is group 5, Panel9 is group 10.
    const Step kSteps[] = {
        {"hair style down from 0 wraps to 9", "CharaMake/Panel4/Previous", Make::CHOICE_PART_STYLE, 9, "10", 5},
        {"and up again to 0", "CharaMake/Panel4/Next", Make::CHOICE_PART_STYLE, 0, "01", 5},
        {"the fifth piece up", "CharaMake/Panel9/Next", Make::CHOICE_EQUIP_D, 1, "02", 10},
        {"up from 1 wraps to 0", "CharaMake/Panel9/Next", Make::CHOICE_EQUIP_D, 0, "01", 10},
        {"the first piece down", "CharaMake/Panel5/Previous", Make::CHOICE_WEAPON, 2, "03", 6},
        {"the second piece down", "CharaMake/Panel6/Previous", Make::CHOICE_EQUIP_A, 5, "06", 7},
        {"a face", "CharaMake/Panel3/Face4", Make::CHOICE_FACE, 4, nullptr, 0},
        {"a body", "CharaMake/Panel2/Body2", Make::CHOICE_MODEL_VARIANT, 2, nullptr, 0},
        {"a hair colour", "CharaMake/Panel10/Hair17", Make::CHOICE_COLOUR_A, 17, nullptr, 0},
        {"an eye colour", "CharaMake/Panel11/Eye3", Make::CHOICE_COLOUR_B, 3, nullptr, 0},
    };
    for (const Step& kStep : kSteps) {
        SCOPED_TRACE(kStep.pcComment);
        ASSERT_TRUE(Click(kStep.pcPath));
        Settle();
        EXPECT_EQ(m_pkTask->GetChoice(kStep.eChoice), kStep.iIndex);
        if (kStep.pcPosition) {
            EXPECT_EQ(Counter(kStep.iGroup, false), kStep.pcPosition);
        }
    }
    // The list's report set the equipment of the slots stepped.
    EXPECT_EQ(m_pkTask->GetEquipment().at(13), 1403u);
    // Slot 3 follows the second piece, now at index 5, and slot 13 the first piece, at index 2.
    // Using at() makes a slot that was never set fail the test instead of reading as 0.
    EXPECT_EQ(m_pkTask->GetEquipment().at(3), 3153u);

    // The other gender: every choice back to its first entry, the lists from the other half of the tables.
    ASSERT_TRUE(Click("CharaMake/Panel1/Gender1"));
    Settle();
    EXPECT_EQ(m_pkTask->GetBaseType(), 1);
    // The loop relies on the enumerators from CHOICE_MODEL_VARIANT to CHOICE_COLOUR_B being
    // consecutive. The gender is no part of them and is checked on its own as the base type.
    for (int c = Make::CHOICE_MODEL_VARIANT; c <= Make::CHOICE_COLOUR_B; ++c)
        EXPECT_EQ(m_pkTask->GetChoice(static_cast<Make::Choice>(c)), 0) << c;
    EXPECT_EQ(m_pkMake->GetList(5)->GetItemText(0).ToUtf8(), "女性髪型1");
    EXPECT_EQ(m_pkMake->GetList(7)->GetItemText(0).ToUtf8(), "3137番");
    EXPECT_EQ(m_pkMake->GetList(10)->GetItemText(1).ToUtf8(), "4404番");
    // The form has to follow the reset as well: one list, one face button and the hair swatches
    // are looked at. Swatch 17 was chosen above, so its mark must have moved back to 0.
    EXPECT_EQ(m_pkMake->GetList(6)->GetSelection(), 0);
    EXPECT_EQ(m_pkMake->GetGroupButton(4, 0)->GetState(), KvUI_ImgButtonCtrl::STATE_SELECTED);
    EXPECT_TRUE(m_pkMake->GetSwatchMark(11, 0)->IsVisible());
    EXPECT_FALSE(m_pkMake->GetSwatchMark(11, 17)->IsVisible());

    // Random draws every choice but the gender and shows each in the form.
    const int aiCounts[10] = {3, 6, 10, 3, 6, 6, 4, 2, 18, 12};
    // The draws cannot be predicted, so a round checks that each index is within its row's count
    // and that form and task agree. It does not ask for a change, as a draw may repeat the former
    // value.
    for (int iRound = 0; iRound < 12; ++iRound) {
        SCOPED_TRACE(iRound);
        ASSERT_TRUE(Click("CharaMake/Random"));
        Settle();
        EXPECT_EQ(m_pkTask->GetBaseType(), 1);
        // The counts are in the order of the Choice values from 0 to 9, so reordering that
        // enumeration means reordering the array too.
        for (int c = 0; c < 10; ++c) {
            const int iIndex = m_pkTask->GetChoice(static_cast<Make::Choice>(c));
            EXPECT_TRUE(iIndex >= 0 && iIndex < aiCounts[c]) << c << ": " << iIndex;
        }
        // One control of each kind is compared with the task: lists for hair style and the fourth
        // piece, a button for the body, a swatch mark for the eye colour.
        EXPECT_EQ(m_pkMake->GetList(5)->GetSelection(), m_pkTask->GetChoice(Make::CHOICE_PART_STYLE));
        EXPECT_EQ(m_pkMake->GetList(9)->GetSelection(), m_pkTask->GetChoice(Make::CHOICE_EQUIP_C));
        EXPECT_EQ(m_pkMake->GetGroupButton(3, m_pkTask->GetChoice(Make::CHOICE_MODEL_VARIANT))->GetState(),
                  KvUI_ImgButtonCtrl::STATE_SELECTED);
        EXPECT_TRUE(m_pkMake->GetSwatchMark(12, m_pkTask->GetChoice(Make::CHOICE_COLOUR_B))->IsVisible());
        EXPECT_TRUE(m_pkMake->GetBottomButton(1)->IsEnabledButton());
    }
    // As the index is random, the expected item is looked up with the task's own table function
    // for slot 6, gender 1 and the drawn index.
    EXPECT_EQ(m_pkTask->GetEquipment().at(6),
              static_cast<uint32_t>(Make::EquipItem(6, 1, m_pkTask->GetChoice(Make::CHOICE_EQUIP_C))));

    // The camera's view steps stay within 0 and 2.
    const std::pair<const char*, int> kZoom[] = {{"CharaMake/Camera/Camera3", 1}, {"CharaMake/Camera/Camera3", 2},
                                                 {"CharaMake/Camera/Camera3", 2}, {"CharaMake/Camera/Camera4", 1},
                                                 {"CharaMake/Camera/Camera4", 0}, {"CharaMake/Camera/Camera4", 0}};
    // Camera3 goes up and Camera4 down. Unlike the arrows these do not wrap: the third step up
    // stays at 2 and the last step down stays at 0.
    for (const auto& kStep : kZoom) {
        ASSERT_TRUE(Click(kStep.first));
        Settle();
        EXPECT_EQ(m_pkTask->GetZoom(), kStep.second);
    }
    SaveScreen("RvUI_Window_CharaMake-random");
}

// Covers what leaves the task on Create: nothing without a name, otherwise one request with table
// values in place of indexes, and the release of the form when no answer comes.
TEST_F(CharaMakeTask, CreateSendsTheTableValuesAnEmptyNameNeverLeavesAndNoAnswerUnlocks)
{
    StartCreationScreens();
    ChooseWorld();
    // An empty name: its message, no request (the button is off, so the task is told directly as the scene would).
    Scene(0, 0, 13);
    // The task checks the name itself and does not count on the disabled button.
    EXPECT_EQ(Status(), "名前を入力してください。");
    EXPECT_TRUE(m_kRequests.empty());

    // The gender has to come first, since changing it puts the other choices back to their first
    // entries.
    ASSERT_TRUE(Click("CharaMake/Panel1/Gender1"));
    for (const char* pcPath :
         {"CharaMake/Panel2/Body2", "CharaMake/Panel3/Face4", "CharaMake/Panel4/Next", "CharaMake/Panel4/Next",
          "CharaMake/Panel4/Next", "CharaMake/Panel5/Previous", "CharaMake/Panel6/Next", "CharaMake/Panel7/Next",
          "CharaMake/Panel7/Next", "CharaMake/Panel8/Previous", "CharaMake/Panel9/Next", "CharaMake/Panel10/Hair2",
          "CharaMake/Panel11/Eye5"}) {
        // From 0 the clicks lead to style 3, first piece 2 (down, wrapped, of three), second piece
        // 1, third piece 2, fourth piece 3 (down, wrapped, of four) and fifth piece 1. The
        // expected values below are the female table entries at these places.
        ASSERT_TRUE(Click(pcPath)) << pcPath;
        Settle();
    }
    ASSERT_TRUE(Type("CharaMake/Panel0/Name", u"ヴェリ"));
    ASSERT_TRUE(Click("CharaMake/Create"));
    Settle();
    ASSERT_EQ(m_kRequests.size(), 1u);
    const RvTaskMessage146& kRequest = *m_kRequests[0];
    // World 7 comes from ChooseWorld, the text is the typed name in UTF-8, and the byte is the
    // gender.
    EXPECT_EQ(kRequest.GetFirst(), 7);
    EXPECT_STREQ(kRequest.GetText(), "ヴェリ");
    EXPECT_EQ(kRequest.GetByte(), 1);
    // Female: model 202, face part B 105, style 104, hair colour 48, eye colour 91, slot 3 3154, slot 5 3447,
    // slot 6 3535, slot 7 4404, slot 13 1403.
    const int32_t aiExpected[10] = {202, 105, 104, 48, 91, 3154, 3447, 3535, 4404, 1403};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kRequest.GetValue(i), aiExpected[i]) << i;
    EXPECT_EQ(Status(), "作成中…");
    // Any value other than NO_REQUEST means that an answer is awaited. The buttons are disabled
    // for that time, so a second request cannot be clicked.
    EXPECT_NE(m_pkTask->GetRequestStart(), Make::NO_REQUEST);
    EXPECT_FALSE(m_pkMake->GetBottomButton(0)->IsEnabledButton());
    EXPECT_FALSE(m_pkMake->GetBottomButton(1)->IsEnabledButton());

    // No answer within 100 s: the form is usable again.
    Frame(99.0);
    // After 99 s the request is still pending; 1.5 s more pass the limit of 100 s. The frame of no
    // length that follows gives the task a tick in which to notice the time reached.
    EXPECT_NE(m_pkTask->GetRequestStart(), Make::NO_REQUEST);
    Frame(1.5);
    Frame(0.0);
    EXPECT_EQ(m_pkTask->GetRequestStart(), Make::NO_REQUEST);
    EXPECT_EQ(Status(), "応答がありません。");
    EXPECT_TRUE(IsOpen(Make::MAKE_WINDOW));
    EXPECT_TRUE(m_pkMake->GetBottomButton(0)->IsEnabledButton());
    // The time-out frees the form without resetting it, so the player can press Create again with
    // the same choices.
    EXPECT_EQ(m_pkTask->GetBaseType(), 1);
}

// Sends indexes, groups and message forms outside what the windows can produce and checks that
// neither the choices nor the open windows change.
TEST_F(CharaMakeTask, ValuesTheTablesLackChangeNothing)
{
    StartCreationScreens();
    Scene(6);
    // OK without a world list: the window stays, nothing is sent.
    TakeMessages();
    // Group 17 with value 0 is the world window's OK, group 16 is a row of its list.
    Scene(0, 0, 17);
    EXPECT_TRUE(IsOpen(Make::WORLD_WINDOW));
    EXPECT_TRUE(TakeMessagesTo(Make::SCENE_TYPE).empty());
    std::vector<RvLobbyWorldRecord> kWorlds = {World(1, "アルデバラン")};
    Lobby(new RvTaskMessage155(std::move(kWorlds)));
    // Row 9 does not exist in a list of one world, so it is not taken as the choice and the OK
    // after it still does nothing. Row 0 further down is valid and gives "5:1".
    Scene(0, 9, 16); // a row past the list
    Scene(0, 0, 17);
    EXPECT_TRUE(IsOpen(Make::WORLD_WINDOW));
    EXPECT_TRUE(TakeMessagesTo(Make::SCENE_TYPE).empty());
    Scene(0, 0, 16);
    Scene(0, 0, 17);
    EXPECT_FALSE(IsOpen(Make::WORLD_WINDOW));
    EXPECT_EQ(TakeMessagesTo(Make::SCENE_TYPE), std::vector<std::string>{"5:1"});
    // A world number no byte holds opens nothing.
    Scene(5, 300);
    // Cut down to a byte, 300 would become 44, so the range has to be checked before the number is
    // narrowed.
    EXPECT_FALSE(IsOpen(Make::MAKE_WINDOW));
    Scene(5, 1);
    ASSERT_TRUE(IsOpen(Make::MAKE_WINDOW));
    // Code 0 stands for a button and 1 for a list; value and group go out as the first and second
    // parameter.
    struct Case
    {
        const char* pcComment;
        uint32_t uiCode;
        int32_t iValue, iGroup;
    };
    // Most of the values are the first one past the end of their row: hair colours run from 0 to
    // 17, so 18 is sent, and a list of six ends at position 5, so 6 is sent.
    const Case kCases[] = {
        {"a third gender", 0, 2, 2},       {"a fourth body", 0, 3, 3},      {"a seventh face", 0, 6, 4},
        {"hair colour 18", 0, 18, 11},     {"eye colour -1", 0, -1, 12},    {"an arrow value 2", 0, 2, 7},
        {"an action 3", 0, 3, 13},         {"a camera button 7", 0, 7, 15}, {"an unknown group", 0, 0, 99},
        {"list position 6 of 6", 1, 6, 7}, {"list position -1", 1, -1, 5},  {"a list group 11", 1, 0, 11},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcComment);
        Scene(kCase.uiCode, kCase.iValue, kCase.iGroup);
        EXPECT_EQ(m_pkTask->GetBaseType(), 0);
        for (int c = Make::CHOICE_MODEL_VARIANT; c <= Make::CHOICE_COLOUR_B; ++c)
            EXPECT_EQ(m_pkTask->GetChoice(static_cast<Make::Choice>(c)), 0) << c;
        EXPECT_TRUE(IsOpen(Make::MAKE_WINDOW));
    }
    // The same codes to every task are not the scene's.
    Tasks()->PostMessage(new RvTaskMessage(0, 1, 2));
    Tasks()->PostMessage(new RvTaskMessage(RV_TMES_DRAW_2D));
    Settle();
    // Message 0 with 1 and 2 would pick the second gender if it were addressed to the task, so a
    // base type of 0 shows that the broadcast was ignored.
    EXPECT_EQ(m_pkTask->GetBaseType(), 0);
    EXPECT_TRUE(IsOpen(Make::MAKE_WINDOW));
    EXPECT_FALSE(IsOpen(Make::WORLD_WINDOW));
    // A world list message without records is refused with a log line.
    Lobby(new RvTaskMessage(155));
    // A plain message with code 155 is not an RvTaskMessage155 and has no records to read. The one
    // world from before must still be listed.
    EXPECT_EQ(m_pkWorlds->GetWorldList().size(), 1u);
}

// The lobby network task on a scripted peer at 127.0.0.1.
class CharaMakeLobby : public CharaMakeTask
{
protected:
    // Here the real network and lobby tasks run, so their types are added to those without a
    // probe.
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = CharaMakeTask::UnprobedTypes();
        kTypes.insert(RvNetworkTask::TYPE_ID);
        kTypes.insert(RvLobbyServerNetworkTask::TYPE_ID);
        return kTypes;
    }
    void SetUp() override
    {
        CharaMakeTask::SetUp();
        // The scripted peer reads and writes plain packets, so encryption is turned off before the
        // lobby task connects. The options are shared by the whole program, which is why TearDown
        // clears them.
        GetOutsideOptions().Set("NoEncryptLobby", "1");
        Tasks()->RegisterTask(new RvNetworkTask, RvNetworkTask::TASK_NAME, RvNetworkTask::RUN_ORDER, 0.0f, true, true);
    }
    void TearDown() override
    {
        // The peer is stopped before the host takes the tasks down.
        m_kServer.Stop();
        GetOutsideOptions().Clear();
        CharaMakeTask::TearDown();
    }
    void ConnectLobby()
    {
        // A frame runs first, so that the network task registered in SetUp has had its tick before
        // the lobby task is added.
        Frame();
        ASSERT_GT(m_kServer.Start({}), 0);
        auto* pkLobby = new RvLobbyServerNetworkTask("127.0.0.1", static_cast<uint16_t>(m_kServer.GetPort()));
        Tasks()->RegisterTask(pkLobby, RvLobbyServerNetworkTask::TASK_NAME, RvLobbyServerNetworkTask::RUN_ORDER, 0.0f,
                              true, true);
        // Both ends must know of the connection: the client may report it before the server has
        // taken the client in, and a packet sent in between would have no receiver.
        ASSERT_TRUE(FramesUntil([&] { return pkLobby->IsConnected() && m_kServer.HasClient(); }));
    }
    // Runs frames until the condition holds, and gives up after five seconds of real time. The
    // condition is tested before the first frame. A frame moves the test's clock by 10 ms whatever
    // the real time, so long waits also bring the task's own time-outs nearer.
    bool FramesUntil(const std::function<bool()>& kDone)
    {
        const auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!kDone()) {
            if (std::chrono::steady_clock::now() > kDeadline)
                return false;
            Frame(0.01);
            // A short real pause, since the sockets need real time and not just frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // A packet with a single number, used for the lobby's creation result (packet 14).
    static KvPacker IntPacket(uint16_t usId, int32_t iValue)
    {
        KvPacker kPacker;
        kPacker.Init(usId, "");
        kPacker.AddInt(iValue, "");
        return kPacker;
    }
    // The fields of a creation request in the order in which the packet holds them.
    struct Creation
    {
        int8_t cWorld = 0;
        std::string kName;
        int8_t cBaseType = 0;
        int32_t aiValues[10] = {};
    };
    // The packet has no field names, so the reads must follow the order of writing: world, name,
    // gender, ten numbers. On a bad header kOut is left untouched.
    static bool ReadCreation(const std::string& kRecord, Creation& kOut)
    {
        KvUnPacker kPacket;
        if (!kPacket.CheckHeader(kRecord.data(), static_cast<int>(kRecord.size())))
            return false;
        char acName[512] = {};
        kOut.cWorld = kPacket.GetChar();
        kPacket.ReadString(acName, sizeof(acName));
        kOut.kName = acName;
        kOut.cBaseType = kPacket.GetChar();
        for (int32_t& iValue : kOut.aiValues)
            iValue = kPacket.GetInt();
        return true;
    }

    kvnet_test::KvTestServer m_kServer;
};

// The same creation over a real connection: the name is refused with a text of its own, then the
// request fails with the general text, then it is accepted, and the form keeps its contents until
// then.
TEST_F(CharaMakeLobby, ARefusedNameShowsItsTextAndTheAcceptedOneReturnsToTheSelection)
{
    StartCreationScreens();
    ConnectLobby();
    Scene(6);
    // The worlds come from the peer (lobby packet 12).
    KvPacker kWorlds;
    // Packet 12 starts with the number of worlds; then come number, name and channel count for
    // each. The count of 0 means that no channel data follows, so the next byte is the next
    // world's number.
    kWorlds.Init(12, "");
    kWorlds.AddChar(2, "");
    for (const auto& kWorld : {std::pair<int8_t, const char*>{1, "アルデバラン"}, {7, "ベテルギウス"}}) {
        kWorlds.AddChar(kWorld.first, "");
        kWorlds.AddString(kWorld.second, "");
        kWorlds.AddChar(0, "");
    }
    ASSERT_TRUE(m_kServer.Send(kWorlds));
    // The packet arrives after an unknown number of frames, so the test waits for its effect on
    // the window.
    ASSERT_TRUE(FramesUntil([&] { return m_pkWorlds->GetWorldList().size() == 2; }));
    EXPECT_EQ(TextOf("WorldSelect/ListBox/Row1/Name"), "ベテルギウス");
    ASSERT_TRUE(Click("WorldSelect/ListBox/Row1"));
    Settle();
    TakeMessages();
    ASSERT_TRUE(Click("WorldSelect/OK"));
    Settle();
    ASSERT_EQ(TakeMessagesTo(Make::SCENE_TYPE), std::vector<std::string>{"5:7"});
    Scene(5, 7);
    ASSERT_TRUE(IsOpen(Make::MAKE_WINDOW));

    ASSERT_TRUE(Type("CharaMake/Panel0/Name", u"talveri"));
    ASSERT_TRUE(Click("CharaMake/Panel3/Face2"));
    Settle();
    ASSERT_TRUE(Click("CharaMake/Create"));
    // Record 13 is the creation request as the peer received it.
    ASSERT_TRUE(FramesUntil([&] { return m_kServer.CountRecords(13) == 1; }));
    Creation kSent;
    ASSERT_TRUE(ReadCreation(m_kServer.FindRecord(13), kSent));
    EXPECT_EQ(kSent.cWorld, 7);
    EXPECT_EQ(kSent.kName, "talveri");
    EXPECT_EQ(kSent.cBaseType, 0);
    // Male, first entries but face 2: model 101, face part B 3, style 1, colours 8 and 8, slots 3135, 3428, 3508,
    // 4401 and 1201.
    const int32_t aiExpected[10] = {101, 3, 1, 8, 8, 3135, 3428, 3508, 4401, 1201};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kSent.aiValues[i], aiExpected[i]) << i;
    // The third bottom button is off too; the other two are checked in the test without an answer.
    EXPECT_FALSE(m_pkMake->GetBottomButton(2)->IsEnabledButton());

    // The peer refuses the name (-16): its text, the form usable with the choices kept.
    ASSERT_TRUE(m_kServer.Send(IntPacket(14, -16)));
    ASSERT_TRUE(FramesUntil([&] { return Status() == "その名前は使えません。"; }));
    // A refusal ends the request and frees the buttons but resets nothing, so face 2 is still
    // chosen.
    EXPECT_TRUE(m_pkMake->GetBottomButton(0)->IsEnabledButton());
    EXPECT_EQ(m_pkTask->GetChoice(Make::CHOICE_FACE), 2);
    EXPECT_EQ(m_pkTask->GetRequestStart(), Make::NO_REQUEST);
    // Another refusal has the general text.
    ASSERT_TRUE(Click("CharaMake/Create"));
    // The peer's records add up over the test, so the expected count goes up by one with each
    // Create.
    ASSERT_TRUE(FramesUntil([&] { return m_kServer.CountRecords(13) == 2; }));
    ASSERT_TRUE(m_kServer.Send(IntPacket(14, -3)));
    ASSERT_TRUE(FramesUntil([&] { return Status() == "作成できませんでした。"; }));

    // Accepted: the form closes, the selection task gets the preview's place and the scene message 4.
    ASSERT_TRUE(Type("CharaMake/Panel0/Name", u"2"));
    ASSERT_TRUE(Click("CharaMake/Create"));
    ASSERT_TRUE(FramesUntil([&] { return m_kServer.CountRecords(13) == 3; }));
    // The newest record is needed here, as FindRecord was used above for the first request. The
    // name reads "talveri2" because the typed "2" was added to the text kept through both
    // refusals.
    ASSERT_TRUE(ReadCreation(m_kServer.GetRecords().back(), kSent));
    EXPECT_EQ(kSent.kName, "talveri2");
    // Emptied after the request and before the answer, so that what is counted below was caused by
    // the acceptance.
    TakeMessages();
    ASSERT_TRUE(m_kServer.Send(IntPacket(14, 0)));
    ASSERT_TRUE(FramesUntil([&] { return !IsOpen(Make::MAKE_WINDOW); }));
    Settle();
    EXPECT_EQ(Status(), "作成しました。");
    const std::vector<TaskMessageRecord> kAfter = TakeMessages();
    // The comparisons add 0 or 1, so the sums count matching messages and a message sent twice
    // would fail. The place is -1 because there is no stage and therefore no preview.
    int iPlace = 0;
    int iBack = 0;
    for (const TaskMessageRecord& kRecord : kAfter) {
        iPlace += kRecord.iTargetType == Make::SELECT_TASK_TYPE && kRecord.uiCode == 2 && kRecord.iParam1 == -1;
        iBack += kRecord.iTargetType == Make::SCENE_TYPE && kRecord.uiCode == 4;
    }
    EXPECT_EQ(iPlace, 1);
    EXPECT_EQ(iBack, 1);
    // Unlike a refusal, success clears the choices and the name for the next character.
    EXPECT_EQ(m_pkTask->GetChoice(Make::CHOICE_FACE), 0);
    EXPECT_STREQ(m_pkTask->GetNameBuffer(), "");
}

} // namespace
} // namespace window_test
