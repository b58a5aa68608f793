// The key configuration task and window 323 together, as a player rebinds keys: a key pressed in a focused key
// box is bound at once, a key another action uses is marked on both rows, Escape clears, confirming keeps the
// bindings (asking first about a shared key) and cancelling, closing or a zone change restores them.

#include "tests/client/tasks/DialogTaskFixture.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_KeyConfig.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/game/RvInterfaceMessages.h"
#include "client/tasks/RvInterfaceKeyConfigTask.h"
#include "client/tasks/RvInterfaceYesNoWideTask.h"

#include <cstdio>
#include <string>

namespace window_test {
namespace {

constexpr int KC_KEY_ESC = 1;
constexpr int KC_KEY_W = 17;
constexpr int KC_KEY_F = 33;
constexpr int KC_KEY_G = 34;
constexpr int KC_KEY_K = 37;
constexpr int KC_KEY_SPACE = 57;
constexpr int32_t KC_TYPE = RvInterfaceKeyConfigTask::TYPE_ID;

// The title row's close part.
GCtrl* KeyConfigCloseIcon(GCtrl* pkFrom)
{
    for (int i = 0; pkFrom && i < pkFrom->GetChildCount(); ++i) {
        GCtrl* pkChild = pkFrom->GetChild(i);
        KvUI_IconCtrl* pkIcon = KvUI_Cast<KvUI_IconCtrl>(pkChild);
        if (pkIcon && pkIcon->GetGCD().m_iKind == GCD::KIND_WINDOW_PART && pkIcon->GetGCD().m_iSubId == GCD::SUB_CLOSE)
            return pkIcon;
        if (GCtrl* pkFound = KeyConfigCloseIcon(pkChild))
            return pkFound;
    }
    return nullptr;
}

class KeyConfigTask : public DialogTaskTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override
    {
        std::set<int32_t> kTypes = DialogTaskTest::UnprobedTypes();
        kTypes.insert(KC_TYPE);
        return kTypes;
    }
    void SetUp() override
    {
        DialogTaskTest::SetUp();
        RvKeyConfig::GetInstance()->ResetToDefaults();
    }
    void TearDown() override
    {
        DialogTaskTest::TearDown();
        RvKeyConfig::GetInstance()->ResetToDefaults();
        RvKeyInputState::GetInstance()->SetKeyCaptureActive(false);
    }
    void OpenKeyConfig()
    {
        Texts kTexts = {{53000, "決定"}, {53001, "初期設定"}, {53002, "キャンセル"}, {53100, "基本操作"},
                        {53101, "ショートカット"}, {53102, "ウィンドウ"}, {53105, "キーコンフィグ"}};
        for (int i = 53106; i <= 53218; ++i)
            kTexts.push_back({i, "項目" + std::to_string(i)});
        StartGame(kTexts);
        ClientTexts({{26100, "キーが重複しています。"}, {26101, "Shift+"}, {26102, "Ctrl+"}, {26103, "Alt+"}});
        Request(new RvTaskMessage(RV_TMES_OPEN_PROCESS, RV_INTERFACE_KEY_CONFIG, 0));
        m_pkWindow = WindowById<RvUI_Window_KeyConfig>(RV_WINDOW_KEY_CONFIG);
        if (Task())
            Task()->SetInputState(&m_kKeys);
    }
    RvInterfaceKeyConfigTask* Task() const
    {
        return dynamic_cast<RvInterfaceKeyConfigTask*>(Tasks()->FindTask(KC_TYPE));
    }
    void FocusRow(int iRow)
    {
        char acPath[64];
        snprintf(acPath, sizeof(acPath), "KeyConfig/List/Row%d/KeyBox/Key", iRow);
        ASSERT_TRUE(Click(acPath));
        Settle();
    }
    // One frame with the key going down (and the modifier keys held), then everything let go.
    void Press(int iKey, uint8_t ucModifiers = 0)
    {
        m_kKeys.BeginFrame();
        if (ucModifiers & RvKeyInputState::MODIFIER_SHIFT)
            m_kKeys.SetKeyDown(RvKeyInputState::KEY_LEFT_SHIFT, true);
        if (ucModifiers & RvKeyInputState::MODIFIER_CONTROL)
            m_kKeys.SetKeyDown(RvKeyInputState::KEY_LEFT_CONTROL, true);
        if (ucModifiers & RvKeyInputState::MODIFIER_ALT)
            m_kKeys.SetKeyDown(RvKeyInputState::KEY_LEFT_ALT, true);
        m_kKeys.BeginFrame();
        m_kKeys.SetKeyDown(iKey, true);
        Frame();
        m_kKeys.Clear();
        Frame();
    }
    const KeyConfigEntry& Entry(int iRow, int iTab = 0) const
    {
        return m_pkWindow->GetEntries(iTab)[static_cast<size_t>(iRow)];
    }
    static int32_t Bound(const char* pcAction) { return RvKeyConfig::GetInstance()->GetBoundKeyCode(RvKeyConfig::FindAction(pcAction)); }
    void ClickButton(const char* pcName)
    {
        ASSERT_TRUE(Click(std::string("KeyConfig/ButtonBar/") + pcName));
        Run();
    }

    RvKeyInputState m_kKeys;
    RvUI_Window_KeyConfig* m_pkWindow = nullptr;
};

TEST_F(KeyConfigTask, APressedKeyIsBoundAtOnceAndConfirmingKeepsItInTheStoredFile)
{
    OpenKeyConfig();
    ASSERT_NE(Task(), nullptr);
    ASSERT_NE(m_pkWindow, nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_KEY_CONFIG), 1);
    // The rows show the live bindings: MoveForward W, MoveBack S, an unbound action "-".
    EXPECT_STREQ(Entry(1).keyText, "W");
    EXPECT_STREQ(Entry(2).keyText, "S");
    EXPECT_STREQ(Entry(12).keyText, "-");
    EXPECT_EQ(Entry(1).state, 0);

    struct Case
    {
        int iRow;
        int iKey;
        uint8_t ucModifiers;
        const char* pcText;
        int32_t iState;
        const char* pcAction;
        int32_t iBound;
    };
    const Case akCases[] = {
        // Another key: changed, live at once.
        {1, KC_KEY_F, 0, "F", 2, "MoveForward", KC_KEY_F},
        // Back to the key it had: the changed mark goes.
        {1, KC_KEY_W, 0, "W", 0, "MoveForward", KC_KEY_W},
        // Escape clears the binding.
        {2, KC_KEY_ESC, 0, "-", 2, "MoveBack", -1},
        // Shift, Ctrl and Alt together: modifier value 7, their texts before the key's name.
        {12, KC_KEY_K, 7, "Shift+Ctrl+Alt+K", 2, "CallShootPc", KC_KEY_K + 7000},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcText);
        FocusRow(c.iRow);
        EXPECT_EQ(m_pkWindow->GetFocusedKeyRow(), c.iRow);
        EXPECT_TRUE(RvKeyInputState::GetInstance()->IsKeyCaptureActive());
        Press(c.iKey, c.ucModifiers);
        EXPECT_STREQ(Entry(c.iRow).keyText, c.pcText);
        EXPECT_EQ(Entry(c.iRow).state, c.iState);
        EXPECT_EQ(Bound(c.pcAction), c.iBound);
    }
    // A key pressed while no key box holds the focus binds nothing.
    m_pkWindow->GetScrollBar()->SetFocus(5);
    Settle();
    Press(KC_KEY_G);
    EXPECT_EQ(Bound("MoveForward"), KC_KEY_W);

    TakeMessages();
    ClickButton("Confirm");
    // No key shared: the bindings stay, every task hears message 80, the task ends and closes its window.
    EXPECT_EQ(Answers(80).size(), 1u);
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(StateOf(RV_WINDOW_KEY_CONFIG), 4);
    EXPECT_EQ(Bound("MoveBack"), -1);
    EXPECT_EQ(Bound("CallShootPc"), KC_KEY_K + 7000);
    // What the key configuration stores and reads back.
    ASSERT_TRUE(RvKeyConfig::GetInstance()->Save(RvKeyConfig::FILE_NAME));
    RvKeyConfig kRead;
    ASSERT_TRUE(kRead.Load(RvKeyConfig::FILE_NAME));
    EXPECT_EQ(kRead.GetBoundKeyCode(RvKeyConfig::FindAction("CallShootPc")), KC_KEY_K + 7000);
    EXPECT_EQ(kRead.GetBoundKeyCode(RvKeyConfig::FindAction("MoveBack")), -1);
    EXPECT_EQ(kRead.GetBoundKeyCode(RvKeyConfig::FindAction("MoveForward")), KC_KEY_W);
}

TEST_F(KeyConfigTask, AKeyAlreadyBoundMarksBothRowsAndConfirmingAsksFirst)
{
    OpenKeyConfig();
    ASSERT_NE(m_pkWindow, nullptr);
    // Space is the shooting key, which has no row: the row is a conflict at once.
    FocusRow(1);
    Press(KC_KEY_SPACE);
    EXPECT_STREQ(Entry(1).keyText, "Space");
    EXPECT_EQ(Entry(1).state, 1);
    SaveScreen("RvUI_Window_KeyConfig-conflict");
    // MoveBack onto F, then MoveForward too: both rows conflict.
    FocusRow(2);
    Press(KC_KEY_F);
    EXPECT_EQ(Entry(2).state, 2);
    FocusRow(1);
    Press(KC_KEY_F);
    EXPECT_EQ(Entry(1).state, 1);
    EXPECT_EQ(Entry(2).state, 1);
    // MoveBack moves on to G: MoveForward goes back from conflict to changed.
    FocusRow(2);
    Press(KC_KEY_G);
    EXPECT_EQ(Entry(2).state, 2);
    EXPECT_EQ(Entry(1).state, 2);
    // And onto S, its own key again: normal.
    Press(31);
    EXPECT_EQ(Entry(2).state, 0);
    // MoveForward on Space again: shared with the shooting key; confirming asks with the wide yes/no dialog.
    FocusRow(1);
    Press(KC_KEY_SPACE);
    TakeMessages();
    // "No" leaves the key configuration open; "yes" keeps the bindings.
    for (const char* pcAnswer : {"No", "Yes"}) {
        SCOPED_TRACE(pcAnswer);
        ClickButton("Confirm");
        ASSERT_EQ(StateOf(RvInterfaceYesNoWideTask::WINDOW_ID), KvUI_WindowCtrl::STATE_NORMAL);
        EXPECT_EQ(TextOf("YesNoWide/Message"), "キーが重複しています。");
        ASSERT_TRUE(Click(std::string("YesNoWide/AnswerBar/") + pcAnswer));
        Run();
        if (std::string(pcAnswer) == "No") {
            ASSERT_NE(Task(), nullptr);
            EXPECT_EQ(StateOf(RV_WINDOW_KEY_CONFIG), KvUI_WindowCtrl::STATE_NORMAL);
            EXPECT_TRUE(Answers(80).empty());
        }
    }
    EXPECT_EQ(Task(), nullptr);
    EXPECT_EQ(Answers(80).size(), 1u);
    EXPECT_EQ(Bound("MoveForward"), KC_KEY_SPACE);
}

TEST_F(KeyConfigTask, CancellingClosingOrAZoneChangePutsTheBindingsBack)
{
    for (const char* pcHow : {"cancel", "close", "zone"}) {
        SCOPED_TRACE(pcHow);
        StopUi();
        RvKeyConfig::GetInstance()->ResetToDefaults();
        OpenKeyConfig();
        ASSERT_NE(m_pkWindow, nullptr);
        FocusRow(1);
        Press(KC_KEY_F);
        FocusRow(12);
        Press(KC_KEY_G, RvKeyInputState::MODIFIER_CONTROL);
        ASSERT_EQ(Bound("MoveForward"), KC_KEY_F);
        const std::string kHow = pcHow;
        if (kHow == "cancel") {
            ClickButton("Cancel");
        } else if (kHow == "close") {
            GCtrl* pkClose = KeyConfigCloseIcon(m_pkWindow);
            ASSERT_NE(pkClose, nullptr);
            ASSERT_TRUE(Click(pkClose));
            Run();
        } else {
            Post(new RvTaskMessage(RV_TMES_FEATURE_AGAIN), KC_TYPE);
            Run();
        }
        EXPECT_EQ(Task(), nullptr);
        EXPECT_EQ(StateOf(RV_WINDOW_KEY_CONFIG), 4);
        EXPECT_TRUE(Answers(80).empty());
        EXPECT_EQ(Bound("MoveForward"), KC_KEY_W);
        EXPECT_EQ(Bound("CallShootPc"), -1);
    }
}

TEST_F(KeyConfigTask, TheDefaultsButtonPutsBackTheDefaultBindingsAndShowsWhatDiffersFromTheOpening)
{
    RvKeyConfig::GetInstance()->SetBinding(RvKeyConfig::FindAction("MoveForward"), KC_KEY_F, 0);
    OpenKeyConfig();
    ASSERT_NE(m_pkWindow, nullptr);
    EXPECT_STREQ(Entry(1).keyText, "F");
    FocusRow(2);
    Press(KC_KEY_G);
    m_pkWindow->HandleMessage(GMessage{MID_KEYCONFIG_TAB, {2}});
    ClickButton("Defaults");
    // MoveForward back on W: changed from what it had at the opening; MoveBack on S as it was: normal.
    EXPECT_EQ(Bound("MoveForward"), KC_KEY_W);
    EXPECT_EQ(Bound("MoveBack"), 31);
    EXPECT_STREQ(Entry(1).keyText, "W");
    EXPECT_EQ(Entry(1).state, 2);
    EXPECT_STREQ(Entry(2).keyText, "S");
    EXPECT_EQ(Entry(2).state, 0);
    EXPECT_EQ(m_pkWindow->GetCurrentTab(), 0);
    ASSERT_NE(Task(), nullptr);
    // Cancelling afterwards restores the opening's bindings.
    ClickButton("Cancel");
    EXPECT_EQ(Bound("MoveForward"), KC_KEY_F);
}

} // namespace
} // namespace window_test
