// The pieces the dialogs share that work on texts and sizes alone: short captions broken evenly over their lines,
// and the width a radio button or check box needs for its caption.

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const GString& kText)
{
    return kText.ToUtf8();
}

TEST(DialogTexts, ShortCaptionsBreakEvenlyAndNoLineBeginsWithAMarkThatMayNotStartOne)
{
    struct Case
    {
        const char* pcText;
        int iColumns;
        int iLines;
        const char* pcExpected;
        const char* pcWhy;
    } akCases[] = {
        {"パーティを探す", 12, 2, "パーティ\nを探す", "seven characters: four and three"},
        {"カテゴリ６字", 10, 2, "カテゴ\nリ６字", "six characters: three and three, not five and one"},
        {"パーティー希望", 12, 2, "パーティー\n希望", "the prolonged sound mark stays on the first line"},
        {"キャラクター", 8, 2, "キャラ\nクター", "small kana and marks away from the break stay where they fall"},
        {"受注中", 12, 2, "受注中", "a caption that fits stays whole"},
        {"abcdefghij", 6, 2, "abcdef\nghij", "half-width letters count one column each"},
        {"一二三四五六七八九十", 4, 2, "一二\n三四", "too long for the lines: the columns' own wrap, cut at the lines"},
        {"一二\n三四五六七", 4, 3, "一二\n三四\n五六\n七",
         "a text with line ends keeps them and is wrapped as it stands (its last paragraph finished)"},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(Utf8(rvui_dialog::WrapEvenly(GString::FromUtf8(kCase.pcText), kCase.iColumns, kCase.iLines)),
                  kCase.pcExpected)
            << kCase.pcWhy;
}

TEST(DialogTexts, AToggleIsAsWideAsItsEdgesMarkGapAndCaption)
{
    // 2 + 11 + 3 + 2 around the caption's columns.
    EXPECT_EQ(rvui_dialog::ToggleWidthForCaption(u"オン", 7), 28 + 18);
    EXPECT_EQ(rvui_dialog::ToggleWidthForCaption(u"ランダム", 6), 48 + 18);
    EXPECT_EQ(rvui_dialog::ToggleWidthForCaption(nullptr, 7), 18);
}

} // namespace
