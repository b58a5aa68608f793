// The scroll panel over an edit: the bar's range from the text's height, the message to the window, the
// partial line kept at the top, and a missing line height.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ScrollPanelCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include <gfc/GEditCtrl.h>
#include <gfc/GRangeCtrl.h>

#include <string>
#include <vector>

namespace ui_test {
namespace {

class PanelWindow : public TestWindow
{
public:
    bool HandleMessage(const GMessage& kMessage) override
    {
        if (kMessage.id == MID_ScrollPanel_TellShowingScrollToParent)
            m_kTold.push_back(static_cast<int>(kMessage.param[0]));
        return TestWindow::HandleMessage(kMessage);
    }
    std::vector<int> m_kTold;
};

class KvUI_ScrollPanelCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        m_pkWindow = new PanelWindow();
        KvUI_GFCManager::RegisterControl(m_pkWindow, 3);
        m_pkWindow->Release();
        m_pkPanel = new KvUI_ScrollPanelCtrl();
        m_pkPanel->SetPlacement(0, 0, 0, 150, 60);
        m_pkWindow->AddChild(m_pkPanel);
        m_pkPanel->Release();
        m_pkEdit = new GEditCtrl(0, 0, GFC_Control_MultilineEdit_Style);
        m_pkEdit->SetEditFlags(0x10000, 0);
        std::u16string kText;
        for (int i = 0; i < 30; ++i)
            kText += u"line\n";
        m_pkEdit->SetText(kText.c_str());
        m_pkEdit->SetPlacement(0, 0, 0, 150, 60);
        m_pkPanel->AddChild(m_pkEdit);
        m_pkEdit->Release();
        m_pkBar = new GScrollCtrl();
        m_pkWindow->AddChild(m_pkBar);
        m_pkBar->Release();
        m_pkPanel->SetScrollBar(m_pkBar);
        m_pkPanel->SetContent(m_pkEdit);
        m_pkPanel->lineStep = 37;
    }
    int TextHeight() const
    {
        int32_t iTotal = 0;
        KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(m_pkEdit, nullptr, &iTotal);
        return iTotal;
    }
    PanelWindow* m_pkWindow = nullptr;
    KvUI_ScrollPanelCtrl* m_pkPanel = nullptr;
    GEditCtrl* m_pkEdit = nullptr;
    GScrollCtrl* m_pkBar = nullptr;
};

TEST_F(KvUI_ScrollPanelCtrlTest, TheBarFollowsTheTextHeight)
{
    const int iText = TextHeight();
    ASSERT_GT(iText, 100);
    struct Case
    {
        int iEditHeight;
        bool bShown;
        int32_t iLast;
    };
    const Case akCases[] = {
        {iText, false, 0},     // exactly the edit's height: hidden, the window told 0
        {iText - 1, true, 1},  // one pixel taller: one line
        {iText - 38, true, 2}, // 38 pixels over: two lines of 37
    };
    for (const Case& kCase : akCases) {
        m_pkWindow->m_kTold.clear();
        m_pkEdit->SetPlacement(0, 0, 0, 150, kCase.iEditHeight);
        m_pkPanel->UpdateForEditContent();
        EXPECT_EQ(m_pkBar->IsVisible(), kCase.bShown) << kCase.iEditHeight;
        EXPECT_EQ(m_pkBar->GetRange().last, kCase.iLast) << kCase.iEditHeight;
        EXPECT_EQ(m_pkWindow->m_kTold, (std::vector<int>{kCase.bShown ? 1 : 0})) << kCase.iEditHeight;
    }
    // without a line height nothing is ranged (no division)
    m_pkPanel->lineStep = 0;
    m_pkWindow->m_kTold.clear();
    m_pkPanel->UpdateForEditContent();
    EXPECT_TRUE(m_pkWindow->m_kTold.empty());
}

TEST_F(KvUI_ScrollPanelCtrlTest, APartialLineAtTheTopStaysInView)
{
    m_pkEdit->SetPlacement(0, 0, 0, 150, 60);
    m_pkPanel->UpdateForEditContent();
    m_pkEdit->SetScrollPosition(0, 10);
    ASSERT_EQ(m_pkEdit->GetScrollPosition().y, 10);
    m_pkBar->SetValue(3);
    GMessage kScroll;
    kScroll.id = MID_ScrollPanel_Scroll;
    m_pkPanel->SendMessage(kScroll);
    EXPECT_EQ(m_pkEdit->GetScrollPosition().y, 10 + 37 * 2);
    // still 10 pixels into a line: back to line 1 keeps them, 10 + 37 x 0
    m_pkBar->SetValue(1);
    m_pkPanel->SendMessage(kScroll);
    EXPECT_EQ(m_pkEdit->GetScrollPosition().y, 10);
    // from a whole line the edit goes to n lines
    m_pkEdit->SetScrollPosition(0, 0);
    m_pkBar->SetValue(2);
    m_pkPanel->SendMessage(kScroll);
    EXPECT_EQ(m_pkEdit->GetScrollPosition().y, 74);
}

// A client edit in scroll-panel mode: the panel's bar follows the edit's text and its scroll position.
TEST_F(KvUI_ScrollPanelCtrlTest, AnEditInScrollPanelModeRangesAndMovesTheBar)
{
    m_pkPanel->RemoveChild(m_pkEdit);
    KvUI_EditCtrl* pkEdit = new KvUI_EditCtrl(0x10000, 0, GFC_Control_MultilineEdit_Style);
    pkEdit->SetScrollPanelMode(true);
    pkEdit->SetPlacement(0, 0, 0, 150, 60);
    m_pkPanel->AddChild(pkEdit);
    pkEdit->Release();
    m_pkPanel->SetContent(pkEdit);
    m_pkEdit = pkEdit;

    std::u16string kText;
    for (int i = 0; i < 30; ++i)
        kText += u"line\n";
    pkEdit->SetText(kText.c_str());
    pkEdit->GetLineCount(); // lays the text out
    // The range: the text's height over the edit's, in lines of 37 rounded up.
    const int iExtra = TextHeight() - 60;
    ASSERT_GT(iExtra, 37);
    EXPECT_EQ(m_pkBar->GetRange().last, (iExtra + 36) / 37);
    EXPECT_TRUE(m_pkBar->IsVisible());

    // The scroll position moves the bar to its line, a partly shown line counting whole; a negative one
    // only re-ranges.
    const int h = pkEdit->GetLineHeight();
    ASSERT_GT(h, 1);
    const struct
    {
        int iY;
        int32_t iLine;
    } akCases[] = {{0, 0}, {h, 1}, {h + 1, 2}, {2 * h, 2}, {-5, 2}, {1, 1}};
    for (const auto& kCase : akCases) {
        pkEdit->SetScrollPosition(0, kCase.iY);
        EXPECT_EQ(m_pkBar->GetValue(), kCase.iLine) << kCase.iY;
    }
    // The bar's report back to the panel does not move the edit away from where it was sent.
    pkEdit->SetScrollPosition(0, 2 * h);
    EXPECT_EQ(pkEdit->GetScrollPosition().y, 2 * h);
}

} // namespace
} // namespace ui_test
