// The client's edits: the Enter limit, focus sound and input method, the focus-loss event and the last
// blurred edit, wheel forwarding, measuring, WrapTextByColumns, and the password and number fields.

#include "Graphics/GraphicsLib/Gfc/src/InputHook.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Ctrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_SliderCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_TableCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_EditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_NumberEditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PasswordEditCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_StringObjectForPassword.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

#include "platform/testing/imm.h"

#include <gfc/GDraw.h>
#include <gfc/GFont.h>
#include <gfc/GProperty.h>

namespace ui_test {
namespace {

constexpr uint32_t KEY_RETURN = 0xFF0D;

class KvUI_EditCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StartUi();
        KvUI_GFCManager::SetSoundEnabled(true);
        KvUI_GFCManager::SetSoundPlayer(&RecordSound);
        KvUI_GFCManager::SetPendingSound(-1);
        Played().clear();
        m_pkWindow = new TestWindow();
        m_iWindow = KvUI_GFCManager::RegisterControl(m_pkWindow, 2);
        m_pkWindow->Release();
    }
    // An edit in the window at (20, 20), 150 x 40; the window holds the reference.
    template <class T>
    T* AddEdit(T* pkEdit)
    {
        pkEdit->SetPlacement(0, 20, 20, 150, 40);
        m_pkWindow->AddChild(pkEdit);
        pkEdit->Release();
        return pkEdit;
    }
    int CountQueued(int32_t iType) const
    {
        int iCount = 0;
        for (const auto& kEntry : KvUI_GFCManager::GetEventQueue())
            iCount += kEntry.second->m_iType == iType ? 1 : 0;
        return iCount;
    }
    void Type(const char16_t* pcText)
    {
        for (const char16_t* pc = pcText; *pc; ++pc)
            host->Char(*pc);
    }

    TestWindow* m_pkWindow = nullptr;
    int32_t m_iWindow = 0;
};

TEST_F(KvUI_EditCtrlTest, EnterBreaksALineOnlyWithinTheMaximumLineCount)
{
    const struct
    {
        int32_t iMaxLines;
        int iBreaksBefore;
        int iLinesAfter;
    } akCases[] = {
        {3, 2, 3}, // three lines already: Enter is consumed
        {3, 1, 3}, // two lines: the break goes in
        {0, 0, 1}, // no maximum set: never a break from Enter
        {1, 0, 1}, //
    };
    for (const auto& kCase : akCases) {
        KvUI_EditCtrl* pkEdit = AddEdit(new KvUI_EditCtrl());
        pkEdit->SetEditFlags(kGEditMultiLine, 0);
        pkEdit->SetMaxLineCount(kCase.iMaxLines);
        std::u16string kText = u"a";
        for (int i = 0; i < kCase.iBreaksBefore; ++i)
            kText += u"\na";
        pkEdit->SetText(kText.c_str());
        pkEdit->SetSelection(pkEdit->GetTextLength(), pkEdit->GetTextLength());
        ASSERT_TRUE(pkEdit->SetFocus());
        host->Key(KEY_RETURN);
        host->Key(KEY_RETURN, false);
        EXPECT_EQ(pkEdit->GetLineCount(), kCase.iLinesAfter) << kCase.iMaxLines << " " << kCase.iBreaksBefore;
        m_pkWindow->RemoveChild(pkEdit);
    }
}

TEST_F(KvUI_EditCtrlTest, FocusPlaysItsSoundHoldsTheInputMethodOffAndReportsItsLoss)
{
    HWND hMain = host->WindowManager().GetMainWindow();
    HIMC hOwn = plat::testing::ImmContextOf(hMain);
    ASSERT_NE(hOwn, nullptr);
    KvUI_EditCtrl* pkName = AddEdit(new KvUI_EditCtrl());
    KvUI_EditCtrl* pkNumber = AddEdit(new KvUI_EditCtrl());
    pkNumber->SetIMEAllowed(false);
    pkNumber->GetEditGCD().m_iWindowHandle = m_iWindow;
    KvUI_EditCtrl* pkReadOnly = AddEdit(new KvUI_EditCtrl());
    pkReadOnly->SetEditFlags(kGEditReadOnly, 0);

    ASSERT_TRUE(pkName->SetFocus());
    KvUI_GFCManager::Update(0.1f);
    EXPECT_EQ(Played(), std::vector<int32_t>{1018});
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), hOwn);

    KvUI_GFCManager::ClearEventQueue();
    ASSERT_TRUE(pkNumber->SetFocus());
    EXPECT_EQ(KvUI_EditCtrl::GetLastBlurredEdit(), pkName); // the name field lost the focus
    EXPECT_EQ(CountQueued(26), 1);
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), nullptr); // held off while the number field has it

    KvUI_GFCManager::ClearEventQueue();
    ASSERT_TRUE(pkName->SetFocus());
    EXPECT_EQ(plat::testing::ImmContextOf(hMain), hOwn); // back when the other field takes the focus
    ASSERT_EQ(CountQueued(26), 1);
    const auto* pkEvent = static_cast<const KvUI_EditFocusEvent*>(KvUI_GFCManager::GetEventQueue().begin()->second);
    EXPECT_EQ(pkEvent->m_iParameter, 1);
    EXPECT_EQ(pkEvent->m_kGCD.m_iWindowHandle, m_iWindow);
    EXPECT_EQ(pkEvent->m_kGCD.m_iKind, 0);
    EXPECT_EQ(KvUI_EditCtrl::GetLastBlurredEdit(), pkNumber);

    // A read-only field is silent; the sound can be switched off.
    KvUI_GFCManager::Update(0.15f);
    Played().clear();
    ASSERT_TRUE(pkReadOnly->SetFocus());
    KvUI_GFCManager::Update(0.2f);
    pkName->SetFocusSoundEnabled(false);
    ASSERT_TRUE(pkName->SetFocus());
    KvUI_GFCManager::Update(0.3f);
    EXPECT_TRUE(Played().empty());

    // The edit recorded as the last blurred one forgets itself when it goes.
    ASSERT_TRUE(pkReadOnly->SetFocus());
    EXPECT_EQ(KvUI_EditCtrl::GetLastBlurredEdit(), pkName);
    m_pkWindow->RemoveChild(pkName);
    EXPECT_EQ(InputHook::GetLastFocusLostEdit(), nullptr);
}

TEST_F(KvUI_EditCtrlTest, HidingAControlUnderTheMouseEndsItsHover)
{
    KvUI_EditCtrl* pkEdit = AddEdit(new KvUI_EditCtrl());
    KvUI_Ctrl* pkPlain = AddEdit(new KvUI_Ctrl(150, 40));
    pkPlain->SetMouseEnable(true);
    KvUI_SliderCtrl* pkSlider = AddEdit(new KvUI_SliderCtrl());
    pkSlider->SetMouseEnable(true);
    for (GCtrl* pkControl : {static_cast<GCtrl*>(pkEdit), static_cast<GCtrl*>(pkPlain), static_cast<GCtrl*>(pkSlider)}) {
        for (GCtrl* pkOther : {static_cast<GCtrl*>(pkEdit), static_cast<GCtrl*>(pkPlain), static_cast<GCtrl*>(pkSlider)})
            pkOther->Show(pkOther == pkControl);
        const GPoint kAt = pkControl->GetScreenOrigin();
        host->Move(kAt.x + 5, kAt.y + 5);
        KvUI_Base* pkPart = KvUI_Base::Of(pkControl);
        ASSERT_NE(pkPart, nullptr);
        EXPECT_EQ(pkPart->GetMouseState(), 1) << pkControl->GetName();
        pkControl->Show(false);
        EXPECT_EQ(pkPart->GetMouseState(), 0);
        host->Move(700, 500);
    }
}

TEST_F(KvUI_EditCtrlTest, TextTablesMakeTheirCellsAsReadOnlyEdits)
{
    const struct
    {
        int32_t iType;
        int iHeight;
        GRectMargin kMargin;
    } akCases[] = {{1, 16, {11, 2, 11, 2}}, {2, 24, {11, 6, 11, 6}}, {6, 17, {0, 0, 0, 0}}};
    for (const auto& kCase : akCases) {
        KvUI_TableCtrl* pkTable = new KvUI_TableCtrl(kCase.iType, 2);
        m_pkWindow->AddChild(pkTable);
        pkTable->Release();
        ASSERT_TRUE(pkTable->InsertItem(0, 1, true, true));
        KvUI_EditCtrl* pkCell = KvUI_Cast<KvUI_EditCtrl>(pkTable->GetCellControl(0, 1));
        ASSERT_NE(pkCell, nullptr) << kCase.iType;
        EXPECT_TRUE(pkCell->IsReadOnly());
        EXPECT_TRUE(pkCell->IsMultiLine());
        // The owning window's width less 11, shared by the two columns.
        EXPECT_EQ(pkCell->preferredWidth, (m_pkWindow->GetWidth() - 11) / 2);
        EXPECT_EQ(pkCell->preferredHeight, kCase.iHeight);
        GRectMargin kMargin;
        ASSERT_TRUE(pkCell->GetPropertyMargin(GFC_Control_Edit_Size_ViewMargin, kMargin));
        EXPECT_EQ(kMargin.left, kCase.kMargin.left);
        EXPECT_EQ(kMargin.top, kCase.kMargin.top);
        EXPECT_EQ(pkCell->GetGCD().m_iKind, KvUI_TableCellCtrl::GCD_KIND);
        m_pkWindow->RemoveChild(pkTable);
    }
}

TEST_F(KvUI_EditCtrlTest, WheelMessagesAlsoReachTheWheelTarget)
{
    struct Target : GCtrl
    {
        bool HandleMessage(const GMessage& kMessage) override
        {
            if (kMessage.id == GFC_Input_Mouse_Message_OnWheel)
                ++iWheels;
            return GCtrl::HandleMessage(kMessage);
        }
        int iWheels = 0;
    };
    KvUI_EditCtrl* pkEdit = AddEdit(new KvUI_EditCtrl());
    Target* pkTarget = new Target();
    pkEdit->SetWheelTarget(pkTarget);
    EXPECT_EQ(pkTarget->GetRefCount(), 2);
    GMessage kWheel;
    kWheel.id = GFC_Input_Mouse_Message_OnWheel;
    pkEdit->SendMessage(kWheel);
    EXPECT_EQ(pkTarget->iWheels, 1);
    pkEdit->SetWheelTarget(nullptr);
    EXPECT_EQ(pkTarget->GetRefCount(), 1);
    pkEdit->SendMessage(kWheel);
    EXPECT_EQ(pkTarget->iWheels, 1);
    pkTarget->Release();
}

TEST_F(KvUI_EditCtrlTest, SizesComeFromTheFixedPairOrTheLines)
{
    KvUI_EditCtrl* pkEdit = AddEdit(new KvUI_EditCtrl());
    GSize kKit;
    pkEdit->GetPreferredSize(kKit, 1);
    pkEdit->SetPreferredSize(60, 18);
    GSize kFixed;
    pkEdit->GetPreferredSize(kFixed, 1);
    EXPECT_EQ(kFixed, (GSize{60, 18}));

    pkEdit->Properties().SetMargin(GFC_Control_Edit_Size_ViewMargin, GRectMargin{2, 3, 4, 5});
    pkEdit->SetText(u"abc");
    ASSERT_EQ(pkEdit->GetLineCount(), 1);
    GRect kLine;
    ASSERT_TRUE(pkEdit->GetLineRect(0, kLine));
    int32_t iWidth = -1;
    int32_t iHeight = -1;
    KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkEdit, &iWidth, &iHeight);
    EXPECT_EQ(iWidth, kLine.Width() + 2 + 4);
    EXPECT_EQ(iHeight, kLine.Height() + 3 + 5);
    KvUI_EditCtrl::CalculateMaxLineWidthAndTotalHeight(pkEdit, nullptr, &iHeight); // either output may be null
    EXPECT_EQ(iHeight, kLine.Height() + 3 + 5);
}

TEST_F(KvUI_EditCtrlTest, WrapTextByColumnsBreaksAtTheColumnsAndStopsAtTheLines)
{
    const struct
    {
        std::u16string kText;
        int iColumns;
        int iLines;
        std::u16string kWrapped;
    } akCases[] = {
        {u"abcdef", 4, 5, u"abcd\nef"},                    // one long paragraph
        {u"ab\ncd", 4, 1, u"ab"},                          // the second paragraph is past the lines
        {u"ab\ncd", 4, 5, u"ab\ncd"},                      // short paragraphs stay
        {u"\u3042\u3044\u3046", 5, 5, u"\u3042\u3044\n\u3046"}, // two columns each: 5 / 2 = 2 a line
        {u"abcdefghij", 3, 2, u"abc\ndef"},                // the rest past the lines is dropped
        {u"abcdefg", 3, 2, u"abc\ndef\ng"},                // a rest that fits finishes the paragraph
        {u"", 4, 5, u""},                                  //
        {u"\u3042b", 1, 3, u"\u3042\nb"},                  // a character wider than the columns takes a line
        {u"\U0001F600\U0001F600", 2, 5, u"\U0001F600\n\U0001F600"}, // a pair is one character
    };
    for (const auto& kCase : akCases) {
        const GString kWrapped =
            WrapTextByColumns(GString(kCase.kText.c_str(), static_cast<int32_t>(kCase.kText.size())), kCase.iColumns,
                              kCase.iLines);
        EXPECT_EQ(kWrapped.Units(), kCase.kWrapped) << GString(kCase.kText.c_str()).ToUtf8();
    }

    // Overlong texts: each paragraph is cut to 1,535 units, the whole to 6,143, never inside a pair.
    const std::u16string kLong(2000, u'x');
    const GString kParagraph = WrapTextByColumns(GString(kLong.c_str(), 2000), 5000, 5);
    EXPECT_EQ(kParagraph.GetLength(), KVUI_WRAP_PARAGRAPH_UNITS);
    std::u16string kPairs;
    for (int i = 0; i < 1000; ++i)
        kPairs += u"\U0001F600";
    const GString kCut = WrapTextByColumns(GString(kPairs.c_str(), 2000), 5000, 5);
    EXPECT_EQ(kCut.GetLength(), KVUI_WRAP_PARAGRAPH_UNITS - 1);
    std::u16string kMany;
    for (int i = 0; i < 4000; ++i)
        kMany += u"ab\n";
    const GString kWhole = WrapTextByColumns(GString(kMany.c_str(), static_cast<int32_t>(kMany.size())), 10, 100000);
    // 2,047 lines of "ab\n" and the "ab" of the next: the cut text, which fits as it is.
    EXPECT_EQ(kWhole.Units(), kMany.substr(0, KVUI_WRAP_TEXT_UNITS));
    // The text-object form hands out a new object with one reference.
    GStringObject kIn;
    kIn.InsertText(0, u"abcdef", 6);
    GStringObject* pkOut = nullptr;
    WrapTextByColumns(&pkOut, &kIn, 4, 5);
    ASSERT_NE(pkOut, nullptr);
    EXPECT_EQ(pkOut->Text(), GString(u"abcd\nef"));
    EXPECT_EQ(pkOut->GetRefCount(), 1);
    pkOut->Release();
}

// Real glyphs, so that what an edit draws tells its characters apart.
class KvUI_EditCtrlGlyphTest : public KvUI_EditCtrlTest
{
protected:
    void SetUp() override
    {
        GSetFreeTypeFonts(true);
        KvUI_EditCtrlTest::SetUp();
    }
    void TearDown() override
    {
        KvUI_EditCtrlTest::TearDown();
        GSetFreeTypeFonts(false);
    }
    // The edit draws in a font of its own, whatever the theme gives edits.
    template <class T>
    T* WithGlyphFont(T* pkEdit)
    {
        GFont* pkFont = GCreateFont(GFontInfo{});
        pkEdit->Properties().SetObject(GFC_Control_Edit_Font_Text, pkFont);
        pkFont->Release();
        return pkEdit;
    }
    // The glyphs drawn inside the control in the last frame, each as its place relative to the control, its size
    // and its coverage bytes.
    std::vector<std::string> DrawnGlyphs(GCtrl* pkControl)
    {
        host->Frame();
        const GPoint kOrigin = pkControl->GetScreenOrigin();
        const GRect kArea = GRectFromSize(kOrigin.x, kOrigin.y, pkControl->GetWidth(), pkControl->GetHeight());
        std::vector<std::string> kGlyphs;
        for (const GDrawOp& kOp : host->Display().GetDrawContext().Operations()) {
            if (kOp.type != GDrawOpType::Glyph || !kOp.coverage || kArea.Intersect(kOp.rect).IsEmpty())
                continue;
            std::string kGlyph = std::to_string(kOp.rect.left - kOrigin.x) + "," +
                                 std::to_string(kOp.rect.top - kOrigin.y) + " " + std::to_string(kOp.rect.Width()) +
                                 "x" + std::to_string(kOp.rect.Height()) + ":";
            kGlyph.append(reinterpret_cast<const char*>(kOp.coverage),
                          static_cast<size_t>(kOp.rect.Width() * kOp.rect.Height()));
            kGlyphs.push_back(kGlyph);
        }
        return kGlyphs;
    }
    // What a plain edit of the same place and kind draws for the text.
    std::vector<std::string> PlainGlyphs(GCtrl* pkHidden, const char16_t* pcText)
    {
        pkHidden->Show(false);
        KvUI_EditCtrl* pkPlain = WithGlyphFont(AddEdit(new KvUI_EditCtrl()));
        pkPlain->SetText(pcText);
        std::vector<std::string> kGlyphs = DrawnGlyphs(pkPlain);
        m_pkWindow->RemoveChild(pkPlain);
        pkHidden->Show(true);
        return kGlyphs;
    }
};

TEST_F(KvUI_EditCtrlGlyphTest, ThePasswordLeavesTheFieldOnlyThroughGetPassword)
{
    KvUI_PasswordEditCtrl* pkPassword = WithGlyphFont(AddEdit(new KvUI_PasswordEditCtrl(0, 48)));
    EXPECT_FALSE(pkPassword->IsIMEAllowed());
    EXPECT_TRUE(KvUI_IsKindOf<KvUI_EditCtrl>(pkPassword));
    EXPECT_TRUE(KvUI_IsKindOf<KvUI_StringObjectForPassword>(pkPassword->GetTextObject()));
    EXPECT_EQ(pkPassword->GetTextObject()->GetRefCount(), 1);
    ASSERT_TRUE(pkPassword->SetFocus());
    Type(u"secret-pass");
    EXPECT_EQ(GString(pkPassword->GetPassword()), GString(u"secret-pass"));
    EXPECT_EQ(pkPassword->GetText(), GString(u"***********"));
    // The field draws eleven asterisks, as a plain edit holding them would, and not the password.
    const std::vector<std::string> kDrawn = DrawnGlyphs(pkPassword);
    EXPECT_EQ(kDrawn.size(), 11u);
    EXPECT_EQ(kDrawn, PlainGlyphs(pkPassword, u"***********"));
    EXPECT_NE(kDrawn, PlainGlyphs(pkPassword, u"secret-pass"));
    ASSERT_TRUE(pkPassword->SetFocus());
    pkPassword->SelectAll();
    EXPECT_EQ(pkPassword->GetSelectedText(), GString(u"*****"
                                                     u"******"));
    ASSERT_TRUE(pkPassword->Copy());
    GString kClipboard;
    ASSERT_TRUE(GMemoryClipboard::GetText(kClipboard));
    EXPECT_EQ(kClipboard, GString(u"***********"));
    EXPECT_EQ(host->Dump().find("secret"), std::string::npos);
    // A character outside the basic plane shows as two asterisks.
    pkPassword->SetText(u"\U0001F600");
    EXPECT_EQ(pkPassword->GetText(), GString(u"**"));

    // A copy keeps the mask.
    KvUI_PasswordEditCtrl* pkCopy = static_cast<KvUI_PasswordEditCtrl*>(pkPassword->Clone());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_TRUE(KvUI_IsKindOf<KvUI_StringObjectForPassword>(pkCopy->GetTextObject()));
    EXPECT_EQ(GString(pkCopy->GetPassword()), GString(u"\U0001F600"));
    EXPECT_EQ(pkCopy->GetText(), GString(u"**"));
    // Another text object: no password.
    GStringObject* pkPlain = new GStringObject();
    pkCopy->SetTextObject(pkPlain);
    pkPlain->Release();
    EXPECT_EQ(GString(pkCopy->GetPassword()), GString(u""));
    pkCopy->Release();
}

TEST_F(KvUI_EditCtrlTest, TheNumberFieldTakesDigitsOnly)
{
    const struct
    {
        const char16_t* pcTyped;
        const char16_t* pcText;
    } akCases[] = {
        {u"a5b3", u"53"}, // a letter, a digit, a letter, a digit
        {u"07", u"7"},    // a lone 0 gives way
        {u"x", u"0"},     // an empty field that takes a non-digit shows 0
        {u"12x", u"12"},  //
        {u"x0", u"0"},    //
    };
    for (const auto& kCase : akCases) {
        KvUI_NumberEditCtrl* pkNumber = AddEdit(new KvUI_NumberEditCtrl(0, 50));
        ASSERT_TRUE(pkNumber->SetFocus());
        Type(kCase.pcTyped);
        EXPECT_EQ(pkNumber->GetText(), GString(kCase.pcText)) << GString(kCase.pcTyped).ToUtf8();
        m_pkWindow->RemoveChild(pkNumber);
    }
    KvUI_NumberEditCtrl* pkNumber = AddEdit(new KvUI_NumberEditCtrl(0, 50));
    EXPECT_TRUE(KvUI_IsKindOf<KvUI_EditCtrl>(pkNumber));
    EXPECT_FALSE(pkNumber->IsIMEAllowed());
    EXPECT_EQ(pkNumber->GetMaxValue(), 99999999);
    EXPECT_EQ(pkNumber->GetMinValue(), 0);
    pkNumber->SetMaxCharCount(8);
    ASSERT_TRUE(pkNumber->SetFocus());
    Type(u"123456789");
    EXPECT_EQ(pkNumber->GetText(), GString(u"12345678"));
    EXPECT_EQ(pkNumber->GetValue(), 12345678);
    // Pasting letters into an empty field leaves "0".
    pkNumber->SetText(u"");
    GMemoryClipboard::SetText(GString(u"abc"));
    ASSERT_TRUE(pkNumber->Paste());
    EXPECT_EQ(pkNumber->GetText(), GString(u"0"));
    pkNumber->SetText(u"99999999999");
    EXPECT_EQ(pkNumber->GetValue(), 2147483647); // saturated
    pkNumber->SetMaxValue(5);
    KvUI_NumberEditCtrl* pkCopy = static_cast<KvUI_NumberEditCtrl*>(pkNumber->Clone());
    EXPECT_EQ(pkCopy->GetMaxValue(), 5);
    pkCopy->Release();
}

} // namespace
} // namespace ui_test
