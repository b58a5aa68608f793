/*
 * Pins down the contract of RvKeyConfig: the action and key name tables, the one-number form of a
 * binding, the pressed and down queries, and the text file. A binding reads back as modifiers *
 * 1000 + key, or -1 when there is none, and the same number goes into the file, except that
 * unbound is written as 0. Queries go through an RvKeyInputState that the test attaches and drives
 * frame by frame. Several tests carry one config object through successive steps, so the order of
 * rows and calls matters there.
 */
#include "client/app/RvKeyConfig.h"

#include "client/app/RvKeyInputState.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rvkeyconfig_test {

using talveri::test::ScratchFolder;

// The expected values below rely on this action's default being key 17 (W) and on the next one's
// being key 57 (Space).
constexpr int kMoveForward = 3;
constexpr int kCallShoot = 20;
constexpr int kShift = RvKeyInputState::KEY_LEFT_SHIFT;
// The right-hand key is held against a binding made with MODIFIER_CONTROL, so matching must not
// depend on the left one.
constexpr int kCtrl = RvKeyInputState::KEY_RIGHT_CONTROL;

TEST(RvKeyConfigTest, ActionsAndKeysAreKnownAsTheGameNamesThem)
{
    struct ActionCase
    {
        int iAction;
        const char* pcName; // null: not an action
    } akActions[] = {
        {2, "MoveLeftTurn"},
        {3, "MoveForward"},
        {13, "CameraZoomOut"},
        {14, "Cancel"},
        {20, "CallShoot"},
        {54, "CallBazaarPost"},
        {62, "SwapCurrent"},
        {80, "EmotePoint"},
        {88, "ShortCutNakama07"},
        {104, "ShortCutPlayer15"},
        {32, nullptr},
        {40, nullptr},
        {-1, nullptr},
        {105, nullptr},
    };
    // Real actions are checked in both directions, index to name and name to index. The null rows
    // cover gaps inside the range (32, 40) and the first index past each end (-1, 105).
    for (const ActionCase& kCase : akActions) {
        if (kCase.pcName) {
            EXPECT_STREQ(RvKeyConfig::GetActionName(kCase.iAction), kCase.pcName);
            EXPECT_EQ(RvKeyConfig::FindAction(kCase.pcName), kCase.iAction);
        } else {
            EXPECT_EQ(RvKeyConfig::GetActionName(kCase.iAction), nullptr) << kCase.iAction;
        }
    }

    struct KeyCase
    {
        int iKey;
        const char* pcName;
        // Having a name does not make a key bindable: 1, 42, 107 and 144 are named, yet false is
        // expected for each.
        bool bBindable;
    } akKeys[] = {
        {1, "Esc", false}, // Escape clears a binding
        {2, "1", true},        {17, "W", true},      {57, "Space", true}, {59, "F1", true},
        {42, "LShift", false}, // modifiers are not keys of their own
        {107, "RCtrl", false}, {85, "F11", true},    {97, "^", true},     {144, "MediaSelect", false},
        {145, nullptr, false}, {-3, nullptr, false},
    };
    for (const KeyCase& kCase : akKeys) {
        SCOPED_TRACE(kCase.iKey);
        if (kCase.pcName)
            EXPECT_STREQ(RvKeyConfig::GetKeyName(kCase.iKey), kCase.pcName);
        else
            EXPECT_EQ(RvKeyConfig::GetKeyName(kCase.iKey), nullptr);
        // Also asked for 145 and -3, so a number outside the key range must give false.
        EXPECT_EQ(RvKeyConfig::IsBindableKey(kCase.iKey), kCase.bBindable);
    }
}

TEST(RvKeyConfigTest, BindingsEncodeKeyAndModifiersAndRefuseNonsense)
{
    RvKeyConfig kKeys;
    // The shortcut bar's defaults.
    EXPECT_EQ(kKeys.GetBoundKeyCode(81), 59);
    // 68 is 59 + 9, in step with the nine actions from 81 to 90. The run from 93 to 104 is not
    // consecutive: it starts at key 2 and ends at 97.
    EXPECT_EQ(kKeys.GetBoundKeyCode(90), 68);
    EXPECT_EQ(kKeys.GetBoundKeyCode(93), 2);
    EXPECT_EQ(kKeys.GetBoundKeyCode(104), 97);
    EXPECT_EQ(kKeys.GetBoundKeyCode(kCallShoot), 57);
    EXPECT_EQ(kKeys.GetBoundKeyCode(54), -1); // no default key
    EXPECT_EQ(kKeys.GetBoundKeyCode(32), -1); // not an action
    EXPECT_FALSE(kKeys.IsModified());

    struct SetCase
    {
        int iAction;
        int iKey;
        int iModifiers;
        bool bOk;
        int iEncoded; // afterwards
    } akCases[] = {
        {kMoveForward, 144, 3, true, 3144},                         // key 144 with Shift+Ctrl
        {kMoveForward, 0, 5, true, -1},                             // key 0 unbinds (the modifiers go with it)
        {kMoveForward, 145, 0, false, -1},                          // no such key: unchanged
        {kMoveForward, 17, 8, false, -1},                           // no such modifier
        {kMoveForward, -1, 0, false, -1},   {40, 17, 0, false, -1}, // not an action
        {kMoveForward, 17, 4, true, 4017},                          // Alt+W
    };
    // All rows act on the same object, so a refused row expects what the row before it left. The
    // -1 after key 145 is the unbinding by key 0, not a result of the refusal. Moving a row
    // changes the expected values.
    for (const SetCase& kCase : akCases) {
        EXPECT_EQ(kKeys.SetBinding(kCase.iAction, kCase.iKey, kCase.iModifiers), kCase.bOk) << kCase.iKey;
        EXPECT_EQ(kKeys.GetBoundKeyCode(kCase.iAction), kCase.iEncoded) << kCase.iKey;
    }
    EXPECT_TRUE(kKeys.IsModified());
    // The last row left 4017 (Alt is 4, W is 17), so reading 17 afterwards shows that the reset
    // dropped the modifier.
    kKeys.ResetToDefaults();
    EXPECT_EQ(kKeys.GetBoundKeyCode(kMoveForward), 17);
}

TEST(RvKeyConfigTest, PressedAndDownFollowTheKeyStateWithExactModifiers)
{
    RvKeyConfig kKeys;
    RvKeyInputState kState;
    // The config is handed the address once; the changes made to kState in the loop must reach the
    // queries without attaching it again.
    kKeys.SetInputState(&kState);
    ASSERT_TRUE(kKeys.SetBinding(kMoveForward, 17, 0));
    ASSERT_TRUE(kKeys.SetBinding(kCallShoot, 57, RvKeyInputState::MODIFIER_CONTROL));

    struct QueryCase
    {
        const char* pcWhat;
        std::vector<int> kHeldBefore; // the previous frame
        std::vector<int> kHeldNow;
        bool bFocus;
        bool bCapture;
        // Lifts the block by a focused text box, but not the one by key capture: the capture row
        // sets this flag and still expects false twice.
        bool bEvenWithFocus;
        int iAction;
        bool bPressed;
        bool bDown;
    } akCases[] = {
        {"the key goes down this frame", {}, {17}, false, false, false, kMoveForward, true, true},
        {"held from before: down, not pressed", {17}, {17}, false, false, false, kMoveForward, false, true},
        {"released", {17}, {}, false, false, false, kMoveForward, false, false},
        {"another modifier held", {}, {17, kShift}, false, false, false, kMoveForward, false, false},
        {"exactly Ctrl", {}, {57, kCtrl}, false, false, false, kCallShoot, true, true},
        {"Ctrl missing", {}, {57}, false, false, false, kCallShoot, false, false},
        {"Ctrl and Shift are not Ctrl", {}, {57, kCtrl, kShift}, false, false, false, kCallShoot, false, false},
        {"a text box has the focus", {}, {17}, true, false, false, kMoveForward, false, false},
        {"asked for even with the focus", {}, {17}, true, false, true, kMoveForward, true, true},
        {"a binding is being taken", {}, {17}, false, true, true, kMoveForward, false, false},
        {"an unbound action", {}, {17}, false, false, false, 54, false, false},
        {"an unknown action", {}, {17}, false, false, false, 40, false, false},
    };
    for (const QueryCase& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        kState.Clear();
        for (int iKey : kCase.kHeldBefore)
            kState.SetKeyDown(iKey, true);
        // Turns the keys set so far into the previous frame. A key held in both frames is then
        // released and set again, yet must not count as pressed, so pressed means down now and up
        // in the previous frame, not a call to SetKeyDown.
        kState.BeginFrame();
        for (int iKey : kCase.kHeldBefore)
            kState.SetKeyDown(iKey, false);
        for (int iKey : kCase.kHeldNow)
            kState.SetKeyDown(iKey, true);
        // Both flags are written for every row, so none carries over from the row before.
        kState.SetInputFocus(kCase.bFocus);
        kState.SetKeyCaptureActive(kCase.bCapture);
        EXPECT_EQ(kKeys.IsActionPressed(kCase.iAction, kCase.bEvenWithFocus), kCase.bPressed);
        EXPECT_EQ(kKeys.IsActionDown(kCase.iAction, kCase.bEvenWithFocus), kCase.bDown);
    }
}

TEST(RvKeyConfigTest, TheFileRoundTripsAndIgnoresWhatItCannotUse)
{
    ScratchFolder kFolder;
    const std::string kPath = kFolder / "KeyConfigOption.txt";
    RvKeyConfig kKeys;
    ASSERT_TRUE(kKeys.SetBinding(kMoveForward, 144, 3));
    // Unbound has two forms: GetBoundKeyCode gives -1, while the file holds 0.
    ASSERT_TRUE(kKeys.SetBinding(kCallShoot, 0, 0));
    ASSERT_TRUE(kKeys.SetBinding(54, 30, 4));
    ASSERT_TRUE(kKeys.Save(kPath.c_str()));
    // Saving clears the modified mark that the bindings above had set.
    EXPECT_FALSE(kKeys.IsModified());

    // One "-name value" line per action, CR LF on disk.
    const std::string kText = kFolder.Read("KeyConfigOption.txt");
    EXPECT_NE(kText.find("-MoveForward 3144\r\n"), std::string::npos);
    EXPECT_NE(kText.find("-CallShoot 0\r\n"), std::string::npos);
    EXPECT_NE(kText.find("-CallBazaarPost 4030\r\n"), std::string::npos);

    // Starts from the defaults, where CallShoot has key 57, so the saved 0 must actively remove
    // that binding on loading.
    RvKeyConfig kLoaded;
    ASSERT_TRUE(kLoaded.Load(kPath.c_str()));
    for (int i = 0; i < RvKeyConfig::ACTION_COUNT; ++i)
        EXPECT_EQ(kLoaded.GetBoundKeyCode(i), kKeys.GetBoundKeyCode(i)) << i;

    // A hand-edited file: bad values and unknown names leave the defaults.
    kFolder.Write("Edited.txt", "-MoveForward 999\r\n-MoveBack 8031\r\n-CameraUp 12x\r\n-NoSuchAction 17\r\n"
                                "-MoveLeftTurn\r\n-CameraDown 0000121\r\n-CallMap 1050\r\n-CallRest 0\r\n");
    RvKeyConfig kEdited;
    // Loading succeeds although most lines are unusable; each bad line is skipped on its own and
    // the good ones still apply.
    ASSERT_TRUE(kEdited.Load((kFolder / "Edited.txt").c_str()));
    EXPECT_EQ(kEdited.GetBoundKeyCode(kMoveForward), 17); // key 999 does not exist
    EXPECT_EQ(kEdited.GetBoundKeyCode(4), 31);            // modifier 8 does not exist
    // The leading digits are not used on their own: taking 12 from "12x" would show here.
    EXPECT_EQ(kEdited.GetBoundKeyCode(8), 121);           // not a number
    EXPECT_EQ(kEdited.GetBoundKeyCode(2), 30);            // no value
    // Read as a plain number, 0000121 would be 121, a valid key, so the length alone rules it out.
    EXPECT_EQ(kEdited.GetBoundKeyCode(9), 126);           // too many digits
    // Gives action 16 a binding first, so the -1 after the second load must come from the file's
    // 0.
    ASSERT_TRUE(kEdited.SetBinding(16, 20, 0));
    ASSERT_TRUE(kEdited.Load((kFolder / "Edited.txt").c_str()));
    EXPECT_EQ(kEdited.GetBoundKeyCode(16), -1);   // 0 unbinds
    EXPECT_EQ(kEdited.GetBoundKeyCode(26), 1050); // Shift+M taken

    // A missing file keeps what there is.
    EXPECT_FALSE(kEdited.Load((kFolder / "missing.txt").c_str()));
    EXPECT_EQ(kEdited.GetBoundKeyCode(26), 1050);
}

} // namespace rvkeyconfig_test
