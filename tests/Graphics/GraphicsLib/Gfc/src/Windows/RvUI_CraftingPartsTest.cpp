// The pieces the crafting windows share: the material line's fields, the counted control references and the
// pulsing highlight cursor.

#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/WindowTest.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/MaterialLineView.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CraftingParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CtrlRef.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GProperty.h>

#include <string>

namespace window_test {
namespace {

// Returns the bitmap tint as a 32-bit colour, or 0 when the control has no such property; 0
// matches none of the opaque colours expected below, so a missing property fails the test.
uint32_t BitmapColor(GCtrl* pkControl)
{
    const GPropertyValue* pkValue = pkControl->Properties().Find(GFC_Control_Image_Color_Bitmap_Default);
    return pkValue ? static_cast<uint32_t>(pkValue->number) : 0u;
}

TEST(MaterialLineView, TextsAreCutOnCharacterBoundariesAndTheSecondValueKeepsItsBits)
{
    struct Case
    {
        std::string kIn;
        size_t stExpected;
        const char* pcWhy;
    };
    const Case akCases[] = {
        {"魔石", 6, "a short name is kept"},
        {std::string(191, 'a'), 191, "191 bytes fit with the terminator"},
        {std::string(300, 'a'), 191, "a longer name is cut to 191 bytes"},
        // 63 three-byte characters are 189 bytes; a 64th would end at 192.
        {[] {
             std::string k;
             for (int i = 0; i < 70; ++i)
                 k += "石";
             return k;
         }(),
         189, "no character is split"},
    };
    for (const Case& k : akCases) {
        MaterialLineView kLine;
        kLine.SetName(k.kIn.c_str());
        EXPECT_EQ(kLine.NameLength(), k.stExpected) << k.pcWhy;
        // Comparing with the input's own prefix shows that cutting drops bytes at the end only and
        // alters none before them.
        EXPECT_EQ(std::string(kLine.name, kLine.NameLength()), k.kIn.substr(0, k.stExpected)) << k.pcWhy;
    }
    MaterialLineView kLine;
    kLine.SetDescription(std::string(7000, 'x').c_str());
    EXPECT_EQ(kLine.DescriptionLength(), 6143u);
    // A null name empties the field instead of leaving the previous text.
    kLine.SetName(nullptr);
    EXPECT_EQ(kLine.NameLength(), 0u);

    kLine.SetSecondFloat(12.5f);
    // The value is stored as the float's bit pattern, not converted to an integer: 12.5 is 1.5625
    // x 2^3, so the exponent field is 130 and the word 0x41480000.
    EXPECT_EQ(kLine.secondValue, 0x41480000u);
    EXPECT_FLOAT_EQ(kLine.SecondAsFloat(), 12.5f);
    kLine.SetSecondInt(-3);
    EXPECT_EQ(kLine.SecondAsInt(), -3);
}

using CraftingParts = WindowTest;

TEST_F(CraftingParts, AGroupOfReferencesHoldsItsControlsForEveryCopy)
{
    Start();
    struct Cell
    {
        RvUI_CtrlRef<GCtrl> button;
        RvUI_CtrlRef<GImageCtrl> icon;
        RvUI_CtrlRef<GCtrl> spare;
    };
    // Created outside the block so that the controls outlive both cells and their counts can still
    // be read afterwards.
    GCtrl* pkButton = new GCtrl();
    GImageCtrl* pkIcon = new GImageCtrl();
    {
        Cell kCell;
        EXPECT_EQ(kCell.spare.Get(), nullptr);
        kCell.button.Set(pkButton);
        kCell.icon.Set(pkIcon);
        // One reference from the creation and one from kCell.
        EXPECT_EQ(pkButton->GetRefCount(), 2);
        {
            Cell kCopy(kCell);
            EXPECT_EQ(kCopy.icon.Get(), pkIcon);
            // Creation, kCell and kCopy hold one each, so copying the struct must add a reference
            // for every member that is set.
            EXPECT_EQ(pkIcon->GetRefCount(), 3);
            EXPECT_EQ(kCopy.spare.Get(), nullptr);
        }
        EXPECT_EQ(pkIcon->GetRefCount(), 2) << "the copy released only its own references";
        kCell.icon.Set(pkIcon);
        EXPECT_EQ(pkIcon->GetRefCount(), 2) << "setting the same control again keeps one reference";
    }
    // Only the creation reference is left, which the test itself gives back below.
    EXPECT_EQ(pkButton->GetRefCount(), 1);
    EXPECT_EQ(pkIcon->GetRefCount(), 1);
    pkButton->Release();
    pkIcon->Release();
}

TEST_F(CraftingParts, TheCursorsGreenSwingsBetween102And168AndOnlyAVisibleCursorIsTinted)
{
    Image(rvui_crafting::IMAGE_CURSOR, 230, 36, 0xFFFFFFFFu);
    Start();
    GCtrl* pkParent = new GCtrl();
    GImageCtrl* pkCursor = rvui_crafting::MakeHighlightCursor(pkParent, "Cursor");
    EXPECT_EQ(pkCursor->GetWidth(), 230);
    EXPECT_EQ(pkCursor->GetHeight(), 36);
    EXPECT_FALSE(pkCursor->IsVisible());
    // 0x66 is 102, the lowest green of the swing, so the cursor starts at the bottom colour before
    // any pulse step.
    EXPECT_EQ(BitmapColor(pkCursor), 0xFFFF6600u);
    EXPECT_EQ(pkCursor->GetFlagWord1() & 0x7000u, 0x3000u);

    AnimatedValue kPulse;
    rvui_crafting::SetupPulse(kPulse);
    EXPECT_FALSE(kPulse.IsActive());
    // Hidden: the first step starts the pulse, which runs on without touching the colour.
    rvui_crafting::PulseCursor(kPulse, pkCursor, 10.0f);
    // At 0.125 s the green would be 118; the colour staying at 102 shows that the hidden cursor is
    // skipped while the time still counts.
    rvui_crafting::PulseCursor(kPulse, pkCursor, 10.125f);
    EXPECT_TRUE(kPulse.IsActive());
    EXPECT_EQ(BitmapColor(pkCursor), 0xFFFF6600u);
    pkCursor->Show(true);
    struct Step
    {
        float fNow;
        uint32_t uiGreen;
        const char* pcWhy;
    };
    // green = 102 + elapsed / 0.5 x 66, the elapsed time bouncing between 0 and 0.5.
    const Step akSteps[] = {
        {10.25f, 135, "half way up"},
        {10.375f, 151, "151.5 drops its fraction"},
        {10.625f, 168, "clamped at the top and turned"},
        {10.75f, 151, "on the way down"},
        {11.25f, 102, "clamped at the bottom and turned"},
        {11.375f, 118, "up again"},
    };
    // The steps build on each other and on the hidden ones, so their order matters. At 10.25 the
    // elapsed time is 0.25 and the green 102 + 33 = 135. At 10.625 it would be 0.625 and is
    // clamped to 0.5; the overshoot is dropped, not reflected, so 10.75 counts down from 0.5 to
    // 0.375 and gives 151.
    for (const Step& k : akSteps) {
        rvui_crafting::PulseCursor(kPulse, pkCursor, k.fNow);
        // The shift binds tighter than the or, so the green lands in bits 8 to 15 with alpha and
        // red full and blue 0: 135 gives 0xFFFF8700.
        EXPECT_EQ(BitmapColor(pkCursor), 0xFFFF0000u | k.uiGreen << 8) << k.pcWhy;
    }
    // A restart puts it back at the bottom.
    rvui_crafting::RestartPulse(kPulse, 20.0f);
    // Drawn at the very time of the restart, so nothing has elapsed. Without the restart the long
    // gap since 11.375 would have run the rising pulse into its top, 168.
    rvui_crafting::PulseCursor(kPulse, pkCursor, 20.0f);
    EXPECT_EQ(BitmapColor(pkCursor), 0xFFFF6600u);
    pkParent->Release();
}

} // namespace
} // namespace window_test
