// The devil present window (id 378): the quote marks placed around the devil's words by their lines and widest
// line, the width taken from the words or the name, the frame tint by the present's value and the centred OK.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImgButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_WindowIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_DevilPresent.h"

#include <gfc/GProperty.h>

namespace window_test {
namespace {

void PreparePresent(WindowTest& kTest)
{
    kTest.GfcTexts(
        {{14000, "OK"}, {14100, "悪魔からの贈り物"}, {14101, "%sからの贈り物"}, {14102, "「"}, {14103, "」"}});
    kTest.Image(62030, 64, 64, 0xFF22384Au);
    kTest.Image(62075, 88, 17, 0xFF2A5A6Au);
    kTest.Image(60001, 32, 32, 0xFFB04080u);
}

void FillPresent(WindowTest&, int32_t iHandle)
{
    if (auto* pkWindow = KvUI_Cast<RvUI_Window_DevilPresent>(KvUI_GFCManager::GetCtrl(iHandle)))
        pkWindow->SetPresent({60001, "ピクシー", "いつもありがとう！\nこれ、あげるね。"},
                             {1, 1, "回復薬\n体力を少し回復する"}, 1);
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_DevilPresent, &PreparePresent, &FillPresent);

class DevilPresentWindow : public WindowTest
{
protected:
    RvUI_Window_DevilPresent* OpenPresent()
    {
        PreparePresent(*this);
        RegisterListedWindow("RvUI_Window_DevilPresent");
        return KvUI_Cast<RvUI_Window_DevilPresent>(KvUI_GFCManager::GetCtrl(Open(RV_WINDOW_DEVIL_PRESENT)));
    }
    static GRect RectOf(const GCtrl* pkControl) { return pkControl->GetRect(); }
};

TEST_F(DevilPresentWindow, TheQuoteMarksAndTheWidthFollowTheWordsAndTheName)
{
    RvUI_Window_DevilPresent* pkWindow = OpenPresent();
    ASSERT_NE(pkWindow, nullptr);
    struct Case
    {
        const char* pcWhat;
        const char* pcName;
        const char* pcWords;
        int iOpenY;
        int iCloseX;
        int iCloseY;
        int iWidth;
    };
    const Case akCases[] = {
        // one line of 10 columns: both marks on y 76, the window 176 + 60 wide
        {"one line", "Pixie", "abcdefghij", 76, 134, 76, 236},
        // three lines, the widest 12 columns: the opening mark two half lines up, the closing one after the
        // widest line on the last line
        {"three lines", "Pixie", "ab\nabcdefghijkl\nabc", 64, 146, 88, 248},
        // a long name is wider than the words: 6 pixels a column of the name text (40 + 12 columns), plus 12
        {"a long name", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", "ab", 76, 86, 76, 6 * (40 + 12) + 12},
    };
    for (const Case& k : akCases) {
        SCOPED_TRACE(k.pcWhat);
        pkWindow->SetPresent({0, k.pcName, k.pcWords}, {1, 1, "item"}, 0);
        EXPECT_EQ(RectOf(pkWindow->GetOpenQuote()).left, 62);
        EXPECT_EQ(RectOf(pkWindow->GetOpenQuote()).top, k.iOpenY);
        EXPECT_EQ(RectOf(pkWindow->GetCloseQuote()).left, k.iCloseX);
        EXPECT_EQ(RectOf(pkWindow->GetCloseQuote()).top, k.iCloseY);
        EXPECT_EQ(pkWindow->GetWidth(), k.iWidth);
        EXPECT_EQ(pkWindow->GetHeight(), 172);
        // The item cell a quarter cell from the right edge, the OK button centred.
        EXPECT_EQ(RectOf(pkWindow->GetCellPart(0, 0)).left, k.iWidth - 16 - 64);
        EXPECT_EQ(RectOf(pkWindow->GetOkButton()).left, (k.iWidth - 88) / 2);
        EXPECT_EQ(RectOf(pkWindow->GetOkButton()).top, 130);
    }
}

TEST_F(DevilPresentWindow, TheValueTintsTheFrameAndOnlyOneItemIsShown)
{
    RvUI_Window_DevilPresent* pkWindow = OpenPresent();
    ASSERT_NE(pkWindow, nullptr);
    const uint32_t auiColors[] = {0xFFE0E0E0u, 0xFF61F925u, 0xFF8646FCu, 0xFFE0E0E0u};
    for (int32_t iValue = 0; iValue < 4; ++iValue) {
        SCOPED_TRACE(iValue);
        pkWindow->SetPresents({0, "Pixie", "ab"}, {{1, 1, "first"}, {2, 1, "second"}}, iValue);
        const GPropertyValue* pkColor = pkWindow->GetCellPart(0, 2)->FindProperty(GFC_Control_Image_Color_Inner);
        ASSERT_NE(pkColor, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(pkColor->number), auiColors[iValue]);
        auto* pkButton = static_cast<KvUI_ImgButtonCtrl*>(pkWindow->GetCellPart(0, 3));
        ASSERT_NE(pkButton->GetBalloonHelp(), nullptr);
        EXPECT_EQ(pkButton->GetBalloonHelp()->GetPlainText().ToUtf8(), "first");
    }
    EXPECT_EQ(pkWindow->GetCellPart(1, 0), nullptr);
}

} // namespace
} // namespace window_test
