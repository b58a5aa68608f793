// The log-in form (window 264) and the title logo (265): the length rule and Enter, the form states, the field
// frames and the focus, the form emptied at each opening with the input method off, and the logo's corner.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Title.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TitleLogo.h"

#include "tests/client/game/RecordingSoundTask.h"

#include <platform/testing/imm.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace window_test {
namespace {

constexpr uint32_t KEY_ENTER = 0xFF0D;
constexpr uint32_t KEY_TAB = 0xFF09;

void PrepareTitle(WindowTest& kTest)
{
    kTest.Image(62151, 300, 120, 0xFF4A2E1Bu);
    kTest.Image(62152, 400, 185, 0xC0102030u);
    kTest.Image(62153, 300, 44, 0x80305060u);
    kTest.Image(62154, 300, 44, 0x80305060u);
    kTest.Image(62155, 67, 60, 0xFF2E6A5Au);
    kTest.Image(62158, 67, 20, 0xFF6A2E2Eu);
}

void FillTitle(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Title>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetVersion(1.207f);
        pkWindow->SetMessage("IDとパスワードを入力してください。");
        pkWindow->SetSaveUserID(true);
        pkWindow->SetUserId("talveri");
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Title, &PrepareTitle, &FillTitle);
WINDOW_SCREEN_SAMPLE(RvUI_Window_TitleLogo, &PrepareTitle);

class TitleWindow : public WindowTest
{
protected:
    RvUI_Window_Title* OpenTitle()
    {
        if (!Started()) {
            PrepareTitle(*this);
            RegisterListedWindow("RvUI_Window_Title");
            RegisterListedWindow("RvUI_Window_TitleLogo");
        }
        if (!m_pkSound)
            m_pkSound = AddTask(new talveri::test::RecordingSoundTask, 2);
        return KvUI_Cast<RvUI_Window_Title>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Title::WINDOW_ID)));
    }
    std::set<int32_t> UnprobedTypes() const override { return {RV_TASK_TYPE_SOUND}; }
    // The sounds played since the last call ("play <id>, ...").
    std::string TakeSounds() { return m_pkSound ? m_pkSound->Take() : ""; }
    GCtrl* Focused() const
    {
        GCtrlManager* pkManager = m_pkTitle ? m_pkTitle->GetCtrlManager() : nullptr;
        return pkManager ? pkManager->GetFocusCtrl() : nullptr;
    }
    // The string events of the login button posted since the last call.
    int LoginPresses()
    {
        int iCount = 0;
        for (const UiEventRecord& kEvent : TakeEvents())
            if (kEvent.iType == 6 && kEvent.kGCD.m_iMainIndex == RvUI_Window_Title::VALUE_LOGIN)
                ++iCount;
        return iCount;
    }
    RvUI_Window_Title* m_pkTitle = nullptr;
    talveri::test::RecordingSoundTask* m_pkSound = nullptr;
};

TEST_F(TitleWindow, TheLoginNeedsThreeIdAndEightPasswordCharactersAndEnterPressesIt)
{
    m_pkTitle = OpenTitle();
    ASSERT_NE(m_pkTitle, nullptr);
    struct Case
    {
        const char16_t* pcId;
        const char16_t* pcPassword;
        bool bEnabled;
    };
    const Case kCases[] = {
        {u"ab", u"12345678", false},              // an id of 2
        {u"abc", u"1234567", false},              // a password of 7
        {u"abc", u"12345678", true},              // both at their least
        {u"   ", u"        ", true},              // blanks count: nothing else is checked here
        {u"abcdefghijklmnop", u"12345678", true}, // the 16th character is not taken
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(GString(kCase.pcId).ToUtf8() + " / " + GString(kCase.pcPassword).ToUtf8());
        m_pkTitle->ResetForm();
        ASSERT_TRUE(Type("Title/UserId", kCase.pcId));
        ASSERT_TRUE(Type("Title/Password", kCase.pcPassword));
        EXPECT_EQ(m_pkTitle->GetLoginButton()->IsEnabledButton(), kCase.bEnabled);
        TakeEvents();
        ASSERT_TRUE(Key("Title/Password", KEY_ENTER));
        ASSERT_TRUE(Key("Title/UserId", KEY_ENTER));
        Settle();
        // Enter in either field presses the button once, as a click would.
        EXPECT_EQ(LoginPresses(), kCase.bEnabled ? 2 : 0);
    }
    EXPECT_STREQ(m_pkTitle->GetUserId(), "abcdefghijklmno");
    EXPECT_STREQ(m_pkTitle->GetPassword(), "12345678");
    // Typing the missing character enables the button at once.
    m_pkTitle->ResetForm();
    ASSERT_TRUE(Type("Title/UserId", u"ab"));
    ASSERT_TRUE(Type("Title/Password", u"12345678"));
    EXPECT_FALSE(m_pkTitle->GetLoginButton()->IsEnabledButton());
    ASSERT_TRUE(Type("Title/UserId", u"c"));
    EXPECT_TRUE(m_pkTitle->GetLoginButton()->IsEnabledButton());
    TakeSounds();
    ASSERT_TRUE(Click("Title/Login"));
    EXPECT_EQ(TakeSounds(), "play 1013");
    Settle();
    EXPECT_EQ(LoginPresses(), 1);
}

TEST_F(TitleWindow, TheFormStatesEnableTheFieldsAndButtons)
{
    m_pkTitle = OpenTitle();
    ASSERT_NE(m_pkTitle, nullptr);
    ASSERT_TRUE(Type("Title/UserId", u"abc"));
    ASSERT_TRUE(Type("Title/Password", u"12345678"));
    struct Case
    {
        int iMode;
        bool bFields, bLogin, bQuit;
    };
    const Case kCases[] = {
        {1, false, false, true}, // waiting for the server
        {2, true, true, true},   // input, the length rule holding
        {4, false, false, true}, // an error shown, only quit
        {3, false, false, true}, // bit 0 wins
        {0, false, false, false}, {8, false, false, false},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iMode);
        m_pkTitle->SetLoginState(kCase.iMode);
        EXPECT_EQ(m_pkTitle->GetUserIdField()->IsEnabled(), kCase.bFields);
        EXPECT_EQ(m_pkTitle->GetPasswordField()->IsEnabled(), kCase.bFields);
        EXPECT_EQ(m_pkTitle->GetLoginButton()->IsEnabledButton(), kCase.bLogin);
        EXPECT_EQ(m_pkTitle->GetQuitButton()->IsEnabledButton(), kCase.bQuit);
    }
    // Enter does nothing while the button is disabled, although the lengths hold.
    m_pkTitle->SetLoginState(1);
    TakeEvents();
    GMessage kExec;
    kExec.id = MID_TITLE_EXECLOGIN;
    m_pkTitle->SendMessage(kExec);
    Settle();
    EXPECT_EQ(LoginPresses(), 0);
    // Short fields in the input state: login disabled, the rest usable.
    m_pkTitle->ResetForm();
    EXPECT_FALSE(m_pkTitle->GetLoginButton()->IsEnabledButton());
    EXPECT_TRUE(m_pkTitle->GetQuitButton()->IsEnabledButton());
    EXPECT_TRUE(m_pkTitle->GetUserIdField()->IsEnabled());
}

TEST_F(TitleWindow, TheFocusedFieldShowsTheLowerCellOfItsFrameAndTabGoesBetweenTheFields)
{
    m_pkTitle = OpenTitle();
    ASSERT_NE(m_pkTitle, nullptr);
    EXPECT_EQ(Focused(), m_pkTitle->GetUserIdField());
    TakeSounds();
    ASSERT_TRUE(Click("Title/Password"));
    EXPECT_EQ(TakeSounds(), "play 1018");
    EXPECT_EQ(Focused(), m_pkTitle->GetPasswordField());
    EXPECT_EQ(m_pkTitle->GetFieldFrame(0)->GetImageOrigin().y, 0);
    EXPECT_EQ(m_pkTitle->GetFieldFrame(1)->GetImageOrigin().y, -22);
    ASSERT_TRUE(Key("Title/Password", KEY_TAB));
    EXPECT_EQ(Focused(), m_pkTitle->GetUserIdField());
    EXPECT_EQ(m_pkTitle->GetFieldFrame(0)->GetImageOrigin().y, -22);
    EXPECT_EQ(m_pkTitle->GetFieldFrame(1)->GetImageOrigin().y, 0);
    // Tab in the id moves on to the password.
    ASSERT_TRUE(Key("Title/UserId", KEY_TAB));
    EXPECT_EQ(Focused(), m_pkTitle->GetPasswordField());
    EXPECT_EQ(m_pkTitle->GetFieldFrame(1)->GetImageOrigin().y, -22);
    ASSERT_TRUE(Key("Title/Password", KEY_TAB));
    EXPECT_EQ(Focused(), m_pkTitle->GetUserIdField());
    // An empty id leaves the focus; a stored id sends it to the password.
    m_pkTitle->SetUserId("");
    EXPECT_EQ(Focused(), m_pkTitle->GetUserIdField());
    m_pkTitle->SetUserId("talveri");
    EXPECT_EQ(Focused(), m_pkTitle->GetPasswordField());
    EXPECT_STREQ(m_pkTitle->GetUserId(), "talveri");
}

TEST_F(TitleWindow, EachOpeningEmptiesTheFormWithTheInputMethodOff)
{
    m_pkTitle = OpenTitle();
    ASSERT_NE(m_pkTitle, nullptr);
    const HWND hMain = KvUI_GFCManager::GetMainWindowHandle();
    const HIMC hContext = plat::testing::ImmDefaultContextOf(hMain);
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), nullptr);
    ASSERT_TRUE(Type("Title/UserId", u"abc"));
    ASSERT_TRUE(Type("Title/Password", u"12345678"));
    m_pkTitle->SetLoginState(1);
    ASSERT_TRUE(Close(RvUI_Window_Title::WINDOW_ID));
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), hContext);
    m_pkTitle = OpenTitle();
    ASSERT_NE(m_pkTitle, nullptr);
    EXPECT_STREQ(m_pkTitle->GetUserId(), "");
    EXPECT_STREQ(m_pkTitle->GetPassword(), "");
    EXPECT_TRUE(m_pkTitle->GetUserIdField()->IsEnabled());
    EXPECT_TRUE(m_pkTitle->GetQuitButton()->IsEnabledButton());
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), nullptr);
    // The password never shows: the field draws its masking text.
    ASSERT_TRUE(Type("Title/Password", u"secret99"));
    EXPECT_EQ(TextOf("Title/Password").find("secret"), std::string::npos);
    m_pkTitle->SetVersion(1.207f);
    EXPECT_EQ(GString(m_pkTitle->GetVersionText()->GetText().c_str()).ToUtf8(), "Ver.1.207");
    SaveScreen("RvUI_Window_Title-typed");
}

TEST_F(TitleWindow, TheLogoSitsInTheCornerAndRisesAboveTheFormAtItsOpening)
{
    PrepareTitle(*this);
    RegisterListedWindow("RvUI_Window_Title");
    RegisterListedWindow("RvUI_Window_TitleLogo");
    KvUI_WindowCtrl* pkLogo = WindowOf(Open(RvUI_Window_TitleLogo::WINDOW_ID));
    ASSERT_NE(pkLogo, nullptr);
    EXPECT_EQ(pkLogo->GetRect().left, 800 - 300);
    EXPECT_EQ(pkLogo->GetRect().top, 600 - 120);
    m_pkTitle = OpenTitle();
    ASSERT_NE(m_pkTitle, nullptr);
    // The form is centred and the logo lies above it.
    EXPECT_EQ(m_pkTitle->GetRect().left, (800 - 400) / 2);
    EXPECT_EQ(m_pkTitle->GetRect().top, (600 - 185) / 2);
    GCtrl* pkDesktop = pkLogo->GetParentCtrl();
    ASSERT_EQ(pkDesktop, m_pkTitle->GetParentCtrl());
    EXPECT_GT(pkDesktop->GetChildIndex(pkLogo), pkDesktop->GetChildIndex(m_pkTitle));
    EXPECT_EQ(pkLogo->GetRect().left, 800 - 300);
}

// The login button's pixels inside its one-pixel frame, row by row, as the screen shows them now.
std::vector<uint32_t> InnerPixels(WindowTest& kTest, const GCtrl* pkButton)
{
    kTest.Host().Frame(0);
    GBitmap* pkScreen = kTest.Host().Screen();
    std::vector<uint32_t> kPixels;
    const GPoint kAt = pkButton->GetScreenOrigin();
    for (int y = 1; y < pkButton->GetHeight() - 1; ++y)
        for (int x = 1; x < pkButton->GetWidth() - 1; ++x)
            kPixels.push_back(pkScreen ? pkScreen->GetPixel(kAt.x + x, kAt.y + y) : 0u);
    return kPixels;
}

// One channel of the picture modulated by 0x80808080 and laid over the background with the halved opacity.
int GreyedChannel(uint32_t uiPicture, uint32_t uiBackground, int iShift)
{
    const double dPicture = ((uiPicture >> iShift) & 0xFF) * 128.0 / 255.0;
    const double dAlpha = 128.0 / 255.0;
    return static_cast<int>(dPicture * dAlpha + ((uiBackground >> iShift) & 0xFF) * (1.0 - dAlpha) + 0.5);
}

TEST_F(TitleWindow, TheDisabledLoginButtonGreysItsPicture)
{
    constexpr uint32_t LOGIN_PICTURE = 0xFF2E6A5Au;
    m_pkTitle = OpenTitle();
    ASSERT_NE(m_pkTitle, nullptr);
    KvUI_ImgButtonCtrl* pkLogin = m_pkTitle->GetLoginButton();
    ASSERT_NE(pkLogin, nullptr);
    // What lies under the button, and the button enabled with a valid form.
    pkLogin->Show(false);
    const std::vector<uint32_t> kUnder = InnerPixels(*this, pkLogin);
    pkLogin->Show(true);
    ASSERT_TRUE(Type("Title/UserId", u"abc"));
    ASSERT_TRUE(Type("Title/Password", u"12345678"));
    ASSERT_TRUE(pkLogin->IsEnabledButton());
    const std::vector<uint32_t> kEnabled = InnerPixels(*this, pkLogin);
    ASSERT_FALSE(kEnabled.empty());
    EXPECT_EQ(kEnabled[kEnabled.size() / 2], LOGIN_PICTURE);
    SaveScreen("RvUI_Window_Title-login-enabled");

    struct Case
    {
        const char* pcName;
        int iMode;
        const char16_t* pcPassword;
    };
    const Case kCases[] = {
        {"connecting", 1, u"12345678"},    // waiting for the server
        {"short-password", 2, u"1234567"}, // the input state with a password of 7
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.pcName);
        m_pkTitle->ResetForm();
        ASSERT_TRUE(Type("Title/UserId", u"abc"));
        ASSERT_TRUE(Type("Title/Password", kCase.pcPassword));
        m_pkTitle->SetLoginState(kCase.iMode);
        ASSERT_FALSE(pkLogin->IsEnabledButton());
        const std::vector<uint32_t> kDisabled = InnerPixels(*this, pkLogin);
        SaveScreen(std::string("RvUI_Window_Title-login-disabled-") + kCase.pcName);
        ASSERT_EQ(kDisabled.size(), kUnder.size());
        EXPECT_NE(kDisabled, kEnabled);
        int iWrong = 0;
        for (size_t i = 0; i < kDisabled.size(); ++i)
            for (int iShift : {0, 8, 16}) {
                const int iGot = static_cast<int>((kDisabled[i] >> iShift) & 0xFF);
                if (std::abs(iGot - GreyedChannel(LOGIN_PICTURE, kUnder[i], iShift)) > 2 && iWrong++ < 3)
                    ADD_FAILURE() << "pixel " << i << ": 0x" << std::hex << kDisabled[i] << " over 0x" << kUnder[i];
            }
        EXPECT_EQ(iWrong, 0);
    }
    // Enabled again, the picture is as it was.
    m_pkTitle->ResetForm();
    ASSERT_TRUE(Type("Title/UserId", u"abc"));
    ASSERT_TRUE(Type("Title/Password", u"12345678"));
    EXPECT_EQ(InnerPixels(*this, pkLogin), kEnabled);
}

class TitleLogoLarge : public TitleWindow
{
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 1024; }
};

TEST_F(TitleLogoLarge, TheLogoTouchesTheCornerOfALargerScreen)
{
    PrepareTitle(*this);
    RegisterListedWindow("RvUI_Window_TitleLogo");
    KvUI_WindowCtrl* pkLogo = WindowOf(Open(RvUI_Window_TitleLogo::WINDOW_ID));
    ASSERT_NE(pkLogo, nullptr);
    EXPECT_EQ(pkLogo->GetRect().left + pkLogo->GetWidth(), 1280);
    EXPECT_EQ(pkLogo->GetRect().top + pkLogo->GetHeight(), 1024);
}

} // namespace
} // namespace window_test
