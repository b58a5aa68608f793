// The comment window (id 298) on its own: the field's limits, the UTF-8 text it hands back and the empty field at
// every opening.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Comment.h"

#include <cstring>
#include <string>

namespace window_test {
namespace {

void PrepareComment(WindowTest& kTest)
{
    kTest.GfcTexts({{RvUI_Window_Comment::TEXT_CAPTION, "メッセージを入力してください"},
                    {RvUI_Window_Comment::TEXT_SEND, "送信"},
                    {RvUI_Window_Comment::TEXT_CANCEL, "キャンセル"}});
}

void FillComment(WindowTest& kTest, int32_t)
{
    kTest.Type("Comment/Field/Edit", u"はじめまして。その剣はまだ売っていますか？");
}

WINDOW_SCREEN_SAMPLE(RvUI_Window_Comment, &PrepareComment, &FillComment);

class CommentWindow : public WindowTest
{
protected:
    RvUI_Window_Comment* OpenComment()
    {
        PrepareComment(*this);
        RegisterListedWindow("RvUI_Window_Comment");
        RvUI_Window_Comment* pkWindow =
            KvUI_Cast<RvUI_Window_Comment>(KvUI_GFCManager::GetCtrl(Open(RvUI_Window_Comment::WINDOW_ID)));
        Frame();
        return pkWindow;
    }
};

TEST_F(CommentWindow, TheFieldTakesAHundredCharactersOnTwoLines)
{
    RvUI_Window_Comment* pkWindow = OpenComment();
    ASSERT_NE(pkWindow, nullptr);
    KvUI_EditCtrl* pkEdit = pkWindow->GetCommentEdit();
    ASSERT_NE(pkEdit, nullptr);
    EXPECT_EQ(pkEdit->GetMaxCharCount(), 100);
    EXPECT_EQ(pkEdit->GetMaxLineCount(), 2);
    // The 101st character is not taken.
    ASSERT_TRUE(Type("Comment/Field/Edit", std::u16string(101, u'z')));
    EXPECT_EQ(pkEdit->GetTextLength(), 100);
    EXPECT_EQ(std::string(pkWindow->GetCommentUtf8()), std::string(100, 'z'));

    // Two lines are taken; the Return that would start a third is not.
    pkEdit->SetText(u"");
    ASSERT_TRUE(Type("Comment/Field/Edit", u"a"));
    ASSERT_TRUE(Key("Comment/Field/Edit", 0xFF0D));
    ASSERT_TRUE(Type("Comment/Field/Edit", u"b"));
    ASSERT_TRUE(Key("Comment/Field/Edit", 0xFF0D));
    ASSERT_TRUE(Type("Comment/Field/Edit", u"c"));
    EXPECT_EQ(std::string(pkWindow->GetCommentUtf8()), "a\nbc");

    // Full-width kana count two columns each: typing stops at fifty of them.
    pkEdit->SetText(u"");
    ASSERT_TRUE(Type("Comment/Field/Edit", std::u16string(60, u'あ')));
    EXPECT_EQ(pkEdit->GetTextLength(), 50);
    // A hundred kana are 300 UTF-8 bytes and fit the 768-byte buffer whole.
    pkEdit->SetText(std::u16string(100, u'あ').c_str());
    const char* pcText = pkWindow->GetCommentUtf8();
    EXPECT_EQ(std::strlen(pcText), 300u);
    std::string kExpected;
    for (int i = 0; i < 100; ++i)
        kExpected += "あ";
    EXPECT_EQ(std::string(pcText), kExpected);
}

TEST_F(CommentWindow, EveryOpeningShowsAnEmptyFieldWithTheFocus)
{
    RvUI_Window_Comment* pkWindow = OpenComment();
    ASSERT_NE(pkWindow, nullptr);
    ASSERT_TRUE(Type("Comment/Field/Edit", u"よろしく"));
    SaveScreen("RvUI_Window_Comment-typed");
    EXPECT_STREQ(pkWindow->GetCommentUtf8(), "よろしく");
    pkWindow->Close(nullptr);
    Frame();
    pkWindow->OnRestore(nullptr, nullptr);
    Frame();
    EXPECT_STREQ(pkWindow->GetCommentUtf8(), "");
    EXPECT_TRUE(pkWindow->GetCommentEdit()->HasFocus());
    EXPECT_EQ(TextOf("Comment/Caption"), "メッセージを入力してください");
    EXPECT_EQ(TextOf("Comment/ButtonBar/Send"), "送信");
    EXPECT_EQ(TextOf("Comment/ButtonBar/Cancel"), "キャンセル");
}

} // namespace
} // namespace window_test
