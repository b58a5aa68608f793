// The bitmap fonts and the bitmap-font and label controls.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

namespace ui_test {
namespace {

// Counts the mouse leaves a control gets.
template <class Base>
class LeaveCounter : public Base
{
public:
    using Base::Base;
    // The leave is counted before the message goes on to the real control, whose own handling
    // stays unchanged.
    bool HandleInput(GInputMessage& kInput) override
    {
        m_iLeaves += kInput.id == GFC_Input_Mouse_Message_OnLeave ? 1 : 0;
        return Base::HandleInput(kInput);
    }
    int m_iLeaves = 0;
};

class KvUI_BitmapFontCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // These are the pictures of fonts 0 and 2, the fonts the paint tests draw with. They are
        // written before the UI starts.
        WriteUIImage(62001, 160, 12, 0xFFFFFFFFu);
        WriteUIImage(62002, 60, 9, 0xFFFFFFFFu);
        StartUi();
    }
    // The glyph blits of one paint at the origin.
    static std::vector<GDrawOp> Blits(GCtrl* pkControl)
    {
        // The paint area is 800 by 600 with inclusive edges. Only blits are kept, so any other
        // drawing operation does not disturb the glyph counts.
        GDrawContext kContext;
        kContext.Begin(GRect{0, 0, 799, 599});
        pkControl->Paint(kContext);
        std::vector<GDrawOp> kBlits;
        for (const GDrawOp& kOp : kContext.Operations())
            if (kOp.type == GDrawOpType::Blit)
                kBlits.push_back(kOp);
        return kBlits;
    }
};

TEST_F(KvUI_BitmapFontCtrlTest, TheFontTableHoldsTheSeventeenFontsWithTheirDigitsFirst)
{
    // One expected row of the font table: every glyph of a font shares the height, while widths
    // are checked through the digits' positions.
    struct Font
    {
        int32_t iId;
        int32_t iImage;
        int32_t iGlyphs;
        int32_t iHeight;
    };
    const Font akFonts[] = {{0, 62001, 24, 12}, {1, 62000, 14, 9},  {2, 62002, 11, 9},   {3, 62003, 14, 14},
                            {4, 62004, 16, 15}, {5, 62005, 19, 12}, {6, 62006, 44, 10},  {7, 62007, 11, 11},
                            {8, 62008, 5, 10},  {9, 62009, 10, 8},  {10, 62010, 14, 17}, {11, 62011, 10, 7},
                            {12, 62012, 10, 31}, {13, 62013, 11, 18}, {14, 62014, 11, 42}, {15, 62015, 12, 20},
                            {16, 62016, 44, 20}};
    EXPECT_EQ(GetFontUVInfoCount(), 17);
    for (const Font& kFont : akFonts) {
        SCOPED_TRACE(kFont.iId);
        // A missing row ends the test here, before the pointer is followed.
        const FontUVInfo* pkRow = FindFontUVInfo(kFont.iId);
        ASSERT_NE(pkRow, nullptr);
        EXPECT_EQ(pkRow->iImageId, kFont.iImage);
        EXPECT_EQ(pkRow->iGlyphCount, kFont.iGlyphs);
        for (int32_t i = 0; i < pkRow->iGlyphCount; ++i) {
            EXPECT_EQ(pkRow->pkGlyphs[i].iHeight, kFont.iHeight);
        }
        if (kFont.iId == 8)
            continue; // letters only
        // The first digit's width serves as the step between digits, so digit d must start at d
        // times that width. For font 0 the step is 7.
        const int32_t iWidth = pkRow->pkGlyphs[0].iWidth;
        for (int32_t d = 0; d < 10; ++d) {
            EXPECT_EQ(pkRow->pkGlyphs[d].usCharacter, u'0' + d);
            EXPECT_EQ(pkRow->pkGlyphs[d].iU, d * iWidth);
            // Font 14 is the exception: its digits lie in a lower row of the picture, at 126,
            // which is three times its glyph height of 42.
            EXPECT_EQ(pkRow->pkGlyphs[d].iV, kFont.iId == 14 ? 126 : 0);
        }
    }
    // Font 0's digits are 7 by 12; font 14's colon lies at (0, 210).
    EXPECT_EQ(FindFontUVInfo(0)->pkGlyphs[3].iU, 21);
    EXPECT_EQ(FindFontUVInfo(0)->pkGlyphs[3].iWidth, 7);
    EXPECT_EQ(FindFontUVInfo(14)->pkGlyphs[10].usCharacter, u':');
    EXPECT_EQ(FindFontUVInfo(14)->pkGlyphs[10].iU, 0);
    EXPECT_EQ(FindFontUVInfo(14)->pkGlyphs[10].iV, 210);
    // The ids run from 0 to 16, so 17 is the first one without a row.
    EXPECT_EQ(FindFontUVInfo(17), nullptr);
}

TEST_F(KvUI_BitmapFontCtrlTest, SizesAndRightAlignmentFollowTheGlyphs)
{
    // A fixed width of -1 lets the control be as wide as its glyphs. The first x is where the
    // first drawn glyph must start.
    struct Case
    {
        const char* pcWhat;
        const char16_t* pcText;
        int32_t iFixedWidth;
        GSize kSize;
        int iFirstX;
    };
    // Font 0's glyphs here are 7 wide. "12%" takes 3 * 7 = 21, so in a width of 50 it starts at 50
    // - 21 = 29. In "1?2" only two glyphs count, which gives 50 - 14 = 36.
    const Case akCases[] = {
        {"three glyphs of 7", u"12%", -1, {21, 12}, 0},
        {"right-aligned in a fixed width", u"12%", 50, {50, 12}, 29},
        {"a missing glyph counts 0", u"1?2", 50, {50, 12}, 36},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcWhat);
        KvUI_BitmapFontCtrl* pkFont = new KvUI_BitmapFontCtrl(0, kCase.iFixedWidth, -1);
        pkFont->SetText(kCase.pcText);
        GSize kSize;
        pkFont->GetPreferredSize(kSize, 1);
        EXPECT_EQ(kSize, kCase.kSize);
        // The control is placed at exactly its preferred size, so the expected x follows from the
        // fixed width alone.
        pkFont->SetPlacement(0, 0, 0, kSize.width, kSize.height);
        const std::vector<GDrawOp> kBlits = Blits(pkFont);
        ASSERT_FALSE(kBlits.empty());
        EXPECT_EQ(kBlits[0].rect.left, kCase.iFirstX);
        // The digit 1 starts at 1 * 7 in the picture and ends at 7 + 7 - 1 = 13, as the edges are
        // inclusive.
        EXPECT_EQ(kBlits[0].source, (GRect{7, 0, 13, 11})); // the glyph of "1"
        EXPECT_EQ(kBlits[0].color, KvUI_BitmapFontCtrl::DEFAULT_COLOR);
        pkFont->Release();
    }
}

TEST_F(KvUI_BitmapFontCtrlTest, AMissingGlyphStopsThePaintAndAnUnknownFontDrawsNothing)
{
    KvUI_BitmapFontCtrl* pkFont = new KvUI_BitmapFontCtrl(2);
    pkFont->SetText(u"1a2");
    pkFont->SetColor(0xFF00FF00u);
    pkFont->SetPlacement(0, 0, 0, 40, 9);
    const std::vector<GDrawOp> kBlits = Blits(pkFont);
    // Only "1" is drawn. Painting ends at "a", so "2" is not drawn although the font has it. In
    // the size calculation a missing glyph is merely skipped.
    ASSERT_EQ(kBlits.size(), 1u);
    EXPECT_EQ(kBlits[0].color, 0xFF00FF00u);
    EXPECT_NE(LastLogLine().find("OnPaint error"), std::string::npos);
    // Setting the id changes what GetFontId reports and nothing else checked here: font 5 would
    // have 19 glyphs.
    pkFont->SetFontId(5);
    EXPECT_EQ(pkFont->GetFontId(), 5);
    EXPECT_EQ(pkFont->GetGlyphCount(), 11); // still font 2's glyphs
    pkFont->Release();

    // The control is still built for an unknown id, but it logs the miss and keeps no glyphs and
    // no picture. Size and paint must cope with that, giving 0 by 0 and no blits.
    KvUI_BitmapFontCtrl* pkUnknown = new KvUI_BitmapFontCtrl(17);
    EXPECT_NE(LastLogLine().find("FontUVInfo not found"), std::string::npos);
    EXPECT_EQ(pkUnknown->GetGlyphCount(), 0);
    EXPECT_EQ(pkUnknown->GetFontImage(), nullptr);
    pkUnknown->SetText(u"12");
    pkUnknown->SetPlacement(0, 0, 0, 40, 9);
    EXPECT_TRUE(Blits(pkUnknown).empty());
    GSize kSize;
    pkUnknown->GetPreferredSize(kSize, 1);
    EXPECT_EQ(kSize, (GSize{0, 0}));
    pkUnknown->Release();

    KvUI_BitmapFontCtrl kDefault;
    EXPECT_EQ(kDefault.GetFontId(), 1);
    EXPECT_EQ(kDefault.GetGCD().m_iKind, 9);
}

TEST_F(KvUI_BitmapFontCtrlTest, HidingAFontOrALabelEndsTheirHover)
{
    auto* pkFont = new LeaveCounter<KvUI_BitmapFontCtrl>(0, -1, -1);
    auto* pkLabel = new LeaveCounter<KvUI_LabelCtrl>(u"text", 0);
    EXPECT_EQ(pkLabel->GetGCD().m_iKind, 10);
    EXPECT_EQ(pkLabel->GetText(), GString(u"text"));
    // The casts give both controls one common type, which the braced list needs.
    for (GCtrl* pkControl : {static_cast<GCtrl*>(pkFont), static_cast<GCtrl*>(pkLabel)}) {
        // Hiding sends the leave even though the pointer never entered, and showing again adds
        // none, so each counter ends at 1.
        pkControl->Show(false);
        pkControl->Show(true);
    }
    EXPECT_EQ(pkFont->m_iLeaves, 1);
    EXPECT_EQ(pkLabel->m_iLeaves, 1);
    pkFont->Release();
    pkLabel->Release();
}

} // namespace
} // namespace ui_test
