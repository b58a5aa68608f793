// The two forms of the character-selection window (384 in use, 266 known to the factory): the list's layout and
// paging, the rows' texts and the deletion countdown, the button states the second form derives from its mode and
// list, the channel list with its load words and default channel, the purchase dialog, and the first form's mode
// bits and new-character row.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/CharaSelectSamples.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_CharaSelect2.h"

#include "tests/client/game/RecordingSoundTask.h"

#include "platform/testing/clock.h"

#include <windows.h>

namespace window_test {
namespace {

using charaselect_sample::Channel;
using charaselect_sample::Character;
using charaselect_sample::Worlds;

// 2026-12-19 12:00:00 UTC; the fake clock's local time is UTC.
constexpr int32_t NOW = 1797681600;

std::vector<CharaSelectCharacter> SampleCharacters()
{
    return {Character("アリス", 1, "ノルン", 12, 0, true, 1), Character("Bob", 2, "ウルド", 7),
            Character("キャロル", 1, "ノルン", 45, NOW + 5 * 3600)};
}

void PrepareSelect(WindowTest& kTest)
{
    charaselect_sample::Prepare(kTest);
    plat::testing::SetFakeSystemTime(NOW, 0);
}

void FillSelect2(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_CharaSelect2>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetWorldList(Worlds());
        pkWindow->SetCharacterListWithTickets(SampleCharacters(), 2, NOW - 86400);
        pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->SetMessage("キャラクターを選択してください。");
    }
}

void FillSelect1(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_CharaSelect>(KvUI_GFCManager::GetCtrl(iHandle))) {
        pkWindow->SetWorldList(Worlds());
        pkWindow->SetCharacterList(SampleCharacters(), true, NOW - 86400, false, 0);
        pkWindow->OnRestore(nullptr, nullptr);
        pkWindow->SetMessage("キャラクターを選択してください。");
    }
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_CharaSelect2, &PrepareSelect, &FillSelect2);
WINDOW_SCREEN_SAMPLE(RvUI_Window_CharaSelect, &PrepareSelect, &FillSelect1);

class CharaSelectWindow : public WindowTest
{
protected:
    std::set<int32_t> UnprobedTypes() const override { return {RV_TASK_TYPE_SOUND}; }
    void SetUp() override
    {
        WindowTest::SetUp();
        PrepareSelect(*this);
        RegisterListedWindow("RvUI_Window_CharaSelect2");
        RegisterListedWindow("RvUI_Window_CharaSelect");
        m_pkSound = AddTask(new talveri::test::RecordingSoundTask, 2);
    }
    RvUI_Window_CharaSelect2* Open2()
    {
        m_pkWindow = KvUI_Cast<RvUI_Window_CharaSelect2>(KvUI_GFCManager::GetCtrl(Open(384)));
        return m_pkWindow;
    }
    RvUI_Window_CharaSelect* Open1() { return KvUI_Cast<RvUI_Window_CharaSelect>(KvUI_GFCManager::GetCtrl(Open(266))); }
    // The five command buttons' states as digits ("20102").
    std::string States() const
    {
        std::string kStates;
        for (int i = 0; i < 5; ++i)
            kStates += static_cast<char>('0' + m_pkWindow->GetButtonState(i));
        return kStates;
    }
    static std::vector<CharaSelectCharacter> Many(int iCount)
    {
        std::vector<CharaSelectCharacter> kList;
        for (int i = 0; i < iCount; ++i)
            kList.push_back(Character(("char" + std::to_string(i)).c_str(), 1, "ノルン", i));
        return kList;
    }
    std::string TakeSounds() { return m_pkSound->Take(); }
    // What a bitmap-font control shows.
    std::string Digits(const std::string& kPath)
    {
        KvUI_BitmapFontCtrl* pkDigits = FindAs<KvUI_BitmapFontCtrl>(kPath);
        return pkDigits ? GString(pkDigits->GetText().c_str()).ToUtf8() : "(none)";
    }

    RvUI_Window_CharaSelect2* m_pkWindow = nullptr;
    talveri::test::RecordingSoundTask* m_pkSound = nullptr;
};

TEST_F(CharaSelectWindow, TheListPanelGrowsWithTheRowsAndScrollsBeyondTen)
{
    ASSERT_NE(Open2(), nullptr);
    m_pkWindow->SetWorldList(Worlds());
    const int H = m_pkWindow->GetHeight();
    EXPECT_EQ(H, 600);
    EXPECT_EQ(m_pkWindow->GetWidth(), 802);
    struct Case
    {
        int iCount;
        int iTickets;
        int iRows;
        bool bScroll;
        int iRangeLast;
    };
    const Case kCases[] = {
        {0, 0, 0, false, 0},   // empty: no lines, no rows
        {2, 1, 2, false, 0},   // two rows under the ticket and count lines
        {10, 0, 10, false, 0}, // ten rows fill the panel
        {11, 0, 10, true, 1},  // the eleventh scrolls
        {20, 0, 10, true, 10},
    };
    for (const Case& kCase : kCases) {
        SCOPED_TRACE(kCase.iCount);
        m_pkWindow->SetCharacterListWithTickets(Many(kCase.iCount), kCase.iTickets, 0);
        KvUI_WindowCtrl* pkPanel = m_pkWindow->GetListPanel();
        EXPECT_EQ(pkPanel->GetRect().top, H - 165 - 41 * kCase.iRows);
        EXPECT_EQ(pkPanel->GetHeight(), 58 + 41 * kCase.iRows);
        for (int r = 0; r < 10; ++r) {
            KvUI_ImgButtonCtrl* pkRow = m_pkWindow->GetRow(r).rowButton;
            EXPECT_EQ(pkRow->GetParentCtrl() == pkPanel, r < kCase.iRows) << r;
            if (r < kCase.iRows) {
                EXPECT_EQ(pkRow->GetRect().top, 58 + 41 * r);
            }
        }
        EXPECT_EQ(m_pkWindow->GetScrollBar()->GetParentCtrl() == pkPanel, kCase.bScroll);
        if (kCase.bScroll) {
            EXPECT_EQ(m_pkWindow->GetScrollBar()->GetRange().last, kCase.iRangeLast);
            EXPECT_EQ(m_pkWindow->GetScrollBar()->GetRect().left, pkPanel->GetWidth() - 11);
        }
        // The channel line stays off the window without characters.
        EXPECT_EQ(m_pkWindow->GetChannelBox()->GetParentCtrl() == m_pkWindow, kCase.iCount > 0);
        if (kCase.iCount > 0) {
            char acCount[8];
            snprintf(acCount, sizeof(acCount), "%02d", kCase.iCount);
            EXPECT_EQ(Digits("CharaSelect2/List/CountLine/Number/Count"), acCount);
        }
    }
    SaveScreen("RvUI_Window_CharaSelect2-twenty");
}

} // namespace
} // namespace window_test
