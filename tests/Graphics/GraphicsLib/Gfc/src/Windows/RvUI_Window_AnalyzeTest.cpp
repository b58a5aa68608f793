// The analysis window (319): its two pages, the texts of the choice values, the number placeholder, empty slots and
// the close button's strip.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Analyze.h"

#include <cstring>
#include <memory>

namespace window_test {
namespace {

// Feeds the analysis window fixed player and devil data and checks the label texts, pictures and
// positions that come out. The preparation function supplies the texts and images the window looks
// up, and the sample builder the player record. Both serve the screen sample and the tests, so
// changing a sample value also changes what the player test must expect. The fixture prepares and
// registers before the first open, and each test then works on the window it returns.
void PrepareAnalyze(WindowTest& kTest)
{
    kTest.GfcTexts({{20100, "男"},
                    {20101, "女"},
                    {20102, "LAW"},
                    {20103, "NEUTRAL"},
                    {20104, "CHAOS"},
                    {20105, "名前"},
                    {20106, "Lv"},
                    {20107, "性別"},
                    {20108, "属性"},
                    {20109, "HP"},
                    {20110, "MP"},
                    {20111, "種族"},
                    {20112, "値"},
                    {20113, "タイプ"},
                    {20127, "仲魔"}});
    kTest.Image(RvUI_Window_Analyze::IMAGE_PLAYER_FACE, 232, 277, 0xE0102030u);
    kTest.Image(RvUI_Window_Analyze::IMAGE_DEVIL_FACE, 232, 277, 0xE0201030u);
    kTest.Image(RvUI_Window_Analyze::IMAGE_CLOSE, 12, 36, 0xFFC04040u);
    kTest.Image(RvUI_Window_Analyze::IMAGE_PARTNER, 18, 54, 0xFF40C040u);
    // Shared icon for the filled slots: equipment 5 of the player and skill 2 of the devil refer
    // to it by this id.
    kTest.Image(60003, 32, 32, 0xFF8080C0u);
}

// Each call builds a fresh record owned by the caller, so a test can alter its copy without
// affecting other users.
std::unique_ptr<PlayerAnalysisView> SamplePlayer()
{
    auto spView = std::make_unique<PlayerAnalysisView>();
    // Everything not set below stays zero. Equipment 0 thus has icon id 0 and an empty name, which
    // the player test relies on as its empty entry.
    std::memset(spView.get(), 0, sizeof(PlayerAnalysisView));
    std::strcpy(spView->name, "アオイ");
    spView->level = 42;
    // The choices count from the first text of their group: 1 gives 20100 + 1, "女", and 2 gives
    // 20102 + 2, "CHAOS".
    spView->firstChoice = 1;
    spView->secondChoice = 2;
    spView->firstMaximum = 300;
    spView->firstCurrent = 120;
    spView->secondMaximum = 80;
    spView->secondCurrent = 80;
    spView->equipment[5].iconId = 60003;
    std::strcpy(spView->equipment[5].name, "Sword");
    return spView;
}

void FillAnalyze(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_Analyze>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetPlayerAnalysis(*SamplePlayer());
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Analyze, &PrepareAnalyze, &FillAnalyze);

class AnalyzeWindow : public WindowTest
{
protected:
    RvUI_Window_Analyze* OpenAnalyze()
    {
        // Preparation and registration happen only before the start; a later call in the same test
        // goes straight to opening.
        if (!Started()) {
            PrepareAnalyze(*this);
            RegisterListedWindow("RvUI_Window_Analyze");
        }
        return KvUI_Cast<RvUI_Window_Analyze>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Analyze::WINDOW_ID)));
    }
    // Converts to UTF-8 so that label texts compare directly with the literals in the tests.
    static std::string Text(const KvUI_LabelCtrl* pkLabel) { return GString(pkLabel->GetText()).ToUtf8(); }
};

TEST_F(AnalyzeWindow, ThePlayerPageShowsItsValuesAndLeavesUnknownChoices)
{
    RvUI_Window_Analyze* pkWindow = OpenAnalyze();
    ASSERT_NE(pkWindow, nullptr);
    EXPECT_EQ(pkWindow->GetWidth(), 232);
    EXPECT_EQ(pkWindow->GetHeight(), 277);
    auto spView = SamplePlayer();
    pkWindow->SetPlayerAnalysis(*spView);
    Frame();
    EXPECT_EQ(Text(pkWindow->GetPlayerValue(0)), "アオイ");
    EXPECT_EQ(Text(pkWindow->GetPlayerValue(1)), "42");
    EXPECT_EQ(Text(pkWindow->GetPlayerValue(2)), "女");
    EXPECT_EQ(Text(pkWindow->GetPlayerValue(3)), "CHAOS");
    // The current value comes before the maximum, each padded to four characters: 120 and 300 give
    // " 120/ 300".
    EXPECT_EQ(Text(pkWindow->GetPlayerValue(4)), " 120/ 300");
    EXPECT_EQ(Text(pkWindow->GetPlayerValue(5)), "  80/  80");
    // Equipment at 24 + 37 x column, 103 + 37 x row: position 7 is row 1, column 2.
    EXPECT_EQ(pkWindow->GetEquipment(7)->GetRect().left, 24 + 74);
    EXPECT_EQ(pkWindow->GetEquipment(7)->GetRect().top, 103 + 37);
    EXPECT_NE(pkWindow->GetEquipment(5)->GetBitmap(), nullptr);
    // An empty entry: no picture, no text.
    EXPECT_EQ(pkWindow->GetEquipment(0)->GetBitmap(), nullptr);
    EXPECT_EQ(GString(pkWindow->GetEquipment(0)->GetBalloonHelp()->GetPlainText()).ToUtf8(), "");
    // Choice values the texts lack leave the labels as they were.
    spView->firstChoice = 2;
    // Counting on blindly would reach 20100 + 2, "LAW", and 20102 + 3, "名前". Both texts exist, so
    // the unchanged labels prove that the window limits the range of each choice.
    spView->secondChoice = 3;
    pkWindow->SetPlayerAnalysis(*spView);
    EXPECT_EQ(Text(pkWindow->GetPlayerValue(2)), "女");
    EXPECT_EQ(Text(pkWindow->GetPlayerValue(3)), "CHAOS");
    // Every control ends inside the window.
    for (int i = 0; i < RvUI_Window_Analyze::PLAYER_VALUES; ++i)
        EXPECT_LE(pkWindow->GetPlayerValue(i)->GetRect().right, 231) << i;
}

TEST_F(AnalyzeWindow, TheDevilPageHidesThePlayerPage)
{
    RvUI_Window_Analyze* pkWindow = OpenAnalyze();
    ASSERT_NE(pkWindow, nullptr);
    // Fills the player page first, so the devil data has to replace a page already in use.
    pkWindow->SetPlayerAnalysis(*SamplePlayer());
    auto spDevil = std::make_unique<DevilAnalysisView>();
    std::memset(spDevil.get(), 0, sizeof(DevilAnalysisView));
    std::strcpy(spDevil->name, "ピクシー");
    std::strcpy(spDevil->race, "妖精・ようせい");
    std::strcpy(spDevil->text, "回復");
    spDevil->level = 7;
    spDevil->choice = 1;
    // A number of -1 shows as four dashes; 1234 further down shows as plain digits.
    spDevil->number = -1;
    spDevil->firstMaximum = 50;
    spDevil->firstCurrent = 9;
    spDevil->skills[2].iconId = 60003;
    pkWindow->SetDevilAnalysis(*spDevil);
    Frame();
    EXPECT_FALSE(pkWindow->GetPlayerPanel()->IsVisible());
    EXPECT_TRUE(pkWindow->GetDevilPanel()->IsVisible());
    EXPECT_EQ(Text(pkWindow->GetDevilValue(0)), "ピクシー");
    // The devil's level is padded to two characters, so 7 gets a leading space.
    EXPECT_EQ(Text(pkWindow->GetDevilValue(2)), " 7");
    EXPECT_EQ(Text(pkWindow->GetDevilValue(3)), "NEUTRAL");
    EXPECT_EQ(Text(pkWindow->GetDevilValue(4)), "----");
    EXPECT_EQ(Text(pkWindow->GetDevilValue(6)), "   9/  50");
    EXPECT_NE(pkWindow->GetSkill(2)->GetBitmap(), nullptr);
    EXPECT_EQ(pkWindow->GetSkill(3)->GetBitmap(), nullptr);
    spDevil->number = 1234;
    pkWindow->SetDevilAnalysis(*spDevil);
    // Read without a frame in between: the call itself must update the label.
    EXPECT_EQ(Text(pkWindow->GetDevilValue(4)), "1234");
    SaveScreen("RvUI_Window_Analyze-devil");
}

TEST_F(AnalyzeWindow, TheCloseButtonMovesItsStripAndReportsItsValues)
{
    RvUI_Window_Analyze* pkWindow = OpenAnalyze();
    ASSERT_NE(pkWindow, nullptr);
    Frame();
    // Takes the events gathered while opening, so that the search below concerns the button's own.
    TakeEvents();
    ASSERT_TRUE(Press("Analyze/Close"));
    // The strip is 36 pixels high and moves in steps of 12: -24 brings row 24 to the top while
    // pressed, -12 brings row 12 after the release.
    EXPECT_EQ(pkWindow->GetCloseButton()->GetImageOrigin().y, -24);
    ASSERT_TRUE(Release("Analyze/Close"));
    EXPECT_EQ(pkWindow->GetCloseButton()->GetImageOrigin().y, -12);
    Settle();
    bool bReported = false;
    // One record must match all three values together; other events may come before or after it.
    for (const UiEventRecord& kEvent : Events())
        bReported = bReported || (kEvent.kGCD.m_iMainIndex == 0 && kEvent.kGCD.m_iSubId == 0 &&
                                  kEvent.kGCD.m_iWindowHandle == pkWindow->GetHandle());
    EXPECT_TRUE(bReported);
}

} // namespace
} // namespace window_test
