// The property panel: the plate's size whatever the number, the icon by kind, and copies sharing their
// number and icon.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ImageCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_PropertyCtrl.h"
#include "tests/Graphics/GraphicsLib/Gfc/src/UiFixture.h"

namespace ui_test {
namespace {

// Builds a property panel for several kinds and checks its size, icon, number text and clone.
// SetUp writes a 97 x 22 image, the size each panel must report, and three icon images of
// different widths, so the width alone tells which icon a kind picked. Every row then changes the
// number, measures again and clones the panel.
class KvUI_PropertyCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        WriteUIImage(62032, 97, 22, 0xFF202020u);
        WriteUIImage(62035, 12, 11, 0xFFFF0000u);
        WriteUIImage(62036, 13, 10, 0xFF00FF00u);
        WriteUIImage(62037, 14, 9, 0xFF0000FFu);
        StartUi();
    }
};

TEST_F(KvUI_PropertyCtrlTest, ThePanelShowsTheNumberBesideTheIconOfItsKind)
{
    // Kinds 4 and 0 have no icon image: the icon control must still exist, with its colour set,
    // but hold no bitmap, which the check below counts as width 0.
    const struct
    {
        int32_t iKind;
        int iIconWidth; // 0: no icon bitmap
    } akCases[] = {{1, 12}, {2, 13}, {3, 14}, {4, 0}, {0, 0}};
    for (const auto& kCase : akCases) {
        KvUI_PropertyCtrl* pkPanel = new KvUI_PropertyCtrl(kCase.iKind);
        GSize kSize;
        ASSERT_TRUE(pkPanel->GetPreferredSize(kSize, 1));
        EXPECT_EQ(kSize, (GSize{97, 22})) << kCase.iKind;
        ASSERT_NE(pkPanel->GetIcon(), nullptr);
        GBitmap* pkIcon = pkPanel->GetIcon()->GetBitmap();
        EXPECT_EQ(pkIcon ? pkIcon->GetWidth() : 0, kCase.iIconWidth) << kCase.iKind;
        GColor uiColor = 0;
        EXPECT_TRUE(pkPanel->GetIcon()->GetPropertyColor(GFC_Control_Image_Color_Bitmap_Default, uiColor));
        EXPECT_EQ(uiColor, 0xFFDCFFFFu);
        ASSERT_NE(pkPanel->GetValueText(), nullptr);
        EXPECT_EQ(pkPanel->GetValueText()->GetParentCtrl(), pkPanel);
        EXPECT_EQ(pkPanel->GetValueText()->GetText(), u"0");
        // The mask limits the comparison to bits 4 to 7 and 12 to 14; of these exactly 4, 12 and
        // 13 must be set, and other flags may differ.
        EXPECT_EQ(pkPanel->GetValueText()->GetFlagWord1() & 0x70F0u, 0x3010u);
        // A longer number keeps the panel's size.
        pkPanel->GetValueText()->SetText(u"1,234,567,890");
        ASSERT_TRUE(pkPanel->GetPreferredSize(kSize, 1));
        EXPECT_EQ(kSize, (GSize{97, 22}));

        // The clone must return the very same text and icon pointers, not equal copies, so a
        // change to the number through one panel reaches the other.
        KvUI_PropertyCtrl* pkCopy = static_cast<KvUI_PropertyCtrl*>(pkPanel->Clone());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetValueText(), pkPanel->GetValueText());
        EXPECT_EQ(pkCopy->GetIcon(), pkPanel->GetIcon());
        EXPECT_EQ(pkCopy->GetKind(), kCase.iKind);
        pkCopy->Release();
        pkPanel->Release();
    }
}

} // namespace
} // namespace ui_test
