// The settings dialog's template, read back through the platform's template reader, and the
// writer of its items.

#include "option/DialogTemplate.h"
#include "option/ResolutionDialog.h"
#include "platform/testing/dialogs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace resolutiondialogtemplate_test {
namespace {

TEST(ResolutionDialogTemplateTest, TheTemplateHoldsTheDialogAndItsEightControls)
{
    DLGTEMPLATE* pkTemplate = BuildResolutionDialogTemplate();
    ASSERT_NE(pkTemplate, nullptr);
    // The template is a global memory block owned by the caller, which is why GlobalSize works on
    // it and GlobalFree ends it below.
    ASSERT_EQ(GlobalSize(pkTemplate), 900u);

    plat::testing::DialogTemplate kParsed;
    ASSERT_TRUE(plat::testing::ReadDialogTemplate(pkTemplate, 900, kParsed));
    const plat::testing::DialogTemplateHeader& kHeader = kParsed.header;
    EXPECT_EQ(kHeader.style, 0x90C80BC4u);
    EXPECT_EQ(kHeader.exStyle, 0u);
    EXPECT_EQ(kHeader.itemCount, 8);
    EXPECT_EQ(kHeader.x, 0);
    EXPECT_EQ(kHeader.y, 0);
    EXPECT_EQ(kHeader.cx, 200);
    EXPECT_EQ(kHeader.cy, 110);
    // Menu and class are empty texts, not ordinals, which the platform takes as no menu and the
    // standard dialog class.
    EXPECT_FALSE(kHeader.menu.isNumber);
    EXPECT_TRUE(kHeader.menu.text.empty());
    EXPECT_FALSE(kHeader.windowClass.isNumber);
    EXPECT_TRUE(kHeader.windowClass.text.empty());
    EXPECT_EQ(kHeader.caption, u"解像度オプション");
    EXPECT_TRUE(kHeader.hasFont);
    EXPECT_EQ(kHeader.pointSize, 8);
    EXPECT_EQ(kHeader.faceName, u"Arial");

    // Rows stand in the order the items have in the template, since the loop compares by index.
    // The styles leave out the 0x50000000 that the check adds, so 0x210003 is expected as
    // 0x50210003. The labels share the id 0xFFFF.
    const struct
    {
        const char16_t* pcClass;
        WORD usId;
        DWORD uiStyle;
        short sX, sY, sWidth, sHeight;
        const char16_t* pcText;
    } akItems[] = {
        {u"COMBOBOX", 1001, 0x210003, 55, 5, 133, 45, u""},  {u"STATIC", 0xFFFF, 0, 5, 5, 41, 13, u"Mode:"},
        {u"COMBOBOX", 1000, 0x210003, 55, 27, 133, 45, u""}, {u"STATIC", 0xFFFF, 0, 5, 27, 41, 13, u"Adapter:"},
        {u"COMBOBOX", 1002, 0x210003, 55, 49, 133, 45, u""}, {u"STATIC", 0xFFFF, 0, 5, 49, 41, 13, u"Resolution:"},
        {u"BUTTON", 2, 0x10000, 123, 80, 51, 14, u"Cancel"}, {u"BUTTON", 1, 0x10000, 40, 80, 51, 14, u"Apply"},
    };
    ASSERT_EQ(kParsed.items.size(), 8u);
    for (size_t i = 0; i < kParsed.items.size(); ++i) {
        SCOPED_TRACE(i);
        const plat::testing::DialogTemplateItem& kItem = kParsed.items[i];
        // The platform expects each item on a four-byte boundary; an unaligned one would be read
        // from the wrong place.
        EXPECT_EQ(kItem.offset % 4, 0u);
        EXPECT_FALSE(kItem.windowClass.isNumber);
        EXPECT_EQ(kItem.windowClass.text, akItems[i].pcClass);
        EXPECT_EQ(kItem.id, akItems[i].usId);
        EXPECT_EQ(kItem.style, akItems[i].uiStyle + 0x50000000u);
        EXPECT_EQ(kItem.exStyle, 0u);
        EXPECT_EQ(kItem.x, akItems[i].sX);
        EXPECT_EQ(kItem.y, akItems[i].sY);
        EXPECT_EQ(kItem.cx, akItems[i].sWidth);
        EXPECT_EQ(kItem.cy, akItems[i].sHeight);
        EXPECT_FALSE(kItem.text.isNumber);
        EXPECT_EQ(kItem.text.text, akItems[i].pcText);
        EXPECT_EQ(kItem.creationDataSize, 0);
    }
    // Everything fits in the 900 bytes, and what the template does not use stays zero.
    ASSERT_LE(kParsed.size, 900u);
    const auto* pbyBytes = reinterpret_cast<const unsigned char*>(pkTemplate);
    // Starts at the parsed size, so any stray write between the last item and byte 900 is found.
    for (size_t i = kParsed.size; i < 900; ++i)
        ASSERT_EQ(pbyBytes[i], 0) << i;
    // GlobalFree returns null on success.
    EXPECT_EQ(GlobalFree(pkTemplate), nullptr);
}

TEST(ResolutionDialogTemplateTest, AppendingAnItemAlignsItAndRefusesWhatDoesNotFit)
{
    // Aligning the buffer makes offsets and addresses agree modulo 4, so the item's start can be
    // worked out from the offset alone.
    alignas(4) BYTE abyBuffer[64] = {};
    const BYTE* pbyEnd = abyBuffer + sizeof(abyBuffer);

    // From an offset of 2 the item starts at 4: 18 header bytes, "AB" and "x" with their
    // terminators, the creation-data word.
    BYTE* pbyCursor = abyBuffer + 2;
    ASSERT_TRUE(AppendDialogItem(pbyCursor, pbyEnd, 0x1, 3, 4, 5, 6, 7, "AB", "x"));
    // 4 + 18 + 6 + 4 + 2 = 34: "AB" takes three 16-bit units with its terminator and "x" takes
    // two.
    EXPECT_EQ(pbyCursor - abyBuffer, 4 + 18 + 6 + 4 + 2);
    DLGITEMTEMPLATE kItem;
    std::memcpy(&kItem, abyBuffer + 4, sizeof(kItem));
    // The caller passes 0x1; the writer adds 0x50000000 itself.
    EXPECT_EQ(kItem.style, 0x50000001u);
    EXPECT_EQ(kItem.id, 7);
    EXPECT_EQ(kItem.cy, 6);
    const char16_t acExpected[] = u"AB\0x";
    // Offset 22 is the start at 4 plus the 18 header bytes. The literal's own terminator ends "x",
    // so 10 bytes are compared.
    EXPECT_EQ(std::memcmp(abyBuffer + 22, acExpected, sizeof(acExpected)), 0);

    // A second one would run past the end: nothing written, the cursor stays.
    BYTE* pbyBefore = pbyCursor;
    // From 34 the item would start at 36 and its header end at 54, but "BUTTON" needs 14 more
    // bytes and reaches 68 of 64. The header alone would fit, so the untouched bytes below show
    // that nothing is written piecemeal.
    EXPECT_FALSE(AppendDialogItem(pbyCursor, pbyEnd, 0, 0, 0, 0, 0, 1, "BUTTON", "A longer text"));
    EXPECT_EQ(pbyCursor, pbyBefore);
    for (const BYTE* pby = pbyCursor; pby < pbyEnd; ++pby)
        ASSERT_EQ(*pby, 0);
}

} // namespace
} // namespace resolutiondialogtemplate_test
