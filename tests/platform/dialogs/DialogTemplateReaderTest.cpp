// The classic template reader, and the dialog call that refuses what it cannot read.

#include "DialogTestSupport.h"

#include "platform/testing/dialogs.h"

#include <gtest/gtest.h>

namespace dialogs_test {
namespace {

using plat::testing::DialogTemplate;

// The class adds nothing to DialogTest; it gives these tests their own suite name while SetUp and
// TearDown come from the shared fixture.
class DialogTemplateReaderTest : public DialogTest
{
};

// Ending from WM_INITDIALOG lets DialogBoxIndirectParamA return without any input. The result 5
// differs from the failure value -1, so a refused template that ran after all would show up as 5.
INT_PTR CALLBACK EndAtOnce(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        EndDialog(dialog, 5);
    return FALSE;
}

TEST_F(DialogTemplateReaderTest, ReadsEveryFieldOfAClassicTemplate)
{
    const std::vector<unsigned char> bytes = StandardTemplate();
    DialogTemplate parsed;
    ASSERT_TRUE(plat::testing::ReadDialogTemplate(bytes.data(), bytes.size(), parsed));
    // Item pads before itself and not after, so nothing follows the last item's creation-data word
    // and the size read must equal the 248 bytes written.
    EXPECT_EQ(parsed.size, bytes.size());
    EXPECT_EQ(parsed.header.style, static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT));
    EXPECT_EQ(parsed.header.itemCount, 5);
    EXPECT_EQ(parsed.header.x, 10);
    EXPECT_EQ(parsed.header.cy, 80);
    EXPECT_EQ(parsed.header.caption, u"Test");
    EXPECT_TRUE(parsed.header.hasFont);
    EXPECT_EQ(parsed.header.pointSize, 8);
    EXPECT_EQ(parsed.header.faceName, u"Arial");
    // A fatal check, because the lines below index up to items[4].
    ASSERT_EQ(parsed.items.size(), 5u);
    const auto& label = parsed.items[1];
    // The header and font end at byte 46, so the first item starts at 48 after two bytes of
    // padding; the label follows at byte 88.
    EXPECT_EQ(label.offset % 4, 0u);
    EXPECT_TRUE(label.windowClass.isNumber);
    EXPECT_EQ(label.windowClass.number, 0x0082);
    EXPECT_EQ(label.text.text, u"Label");
    // A classic id is 16 bits wide, so the usual -1 of a static text is read as 0xFFFF and is not
    // sign-extended.
    EXPECT_EQ(label.id, 0xFFFF);
    EXPECT_EQ(parsed.items[2].windowClass.text, u"BUTTON");
    EXPECT_EQ(parsed.items[2].id, IDOK);
    // Reaching the right x in the last item shows that the variable-length names and texts before
    // it were stepped over correctly.
    EXPECT_EQ(parsed.items[4].x, 110);
}

TEST_F(DialogTemplateReaderTest, RefusesWhatEndsEarlyOrCannotBeRead)
{
    const std::vector<unsigned char> whole = StandardTemplate();
    // Every cut short of the last item's end is refused, by the reader and by the dialog.
    for (size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        DialogTemplate parsed;
        // The buffer still holds all 248 bytes, so the reader must go by the size it is given and
        // not by what lies beyond it.
        EXPECT_FALSE(plat::testing::ReadDialogTemplate(whole.data(), size, parsed));
        // The dialog call is tried at every seventh size, 7, 14 and so on up to 245. Each block is
        // allocated at exactly the cut size.
        if (size > 0 && size % 7 == 0) {
            TemplateBlock block(whole, size);
            EXPECT_EQ(DialogBoxIndirectParamA(nullptr, block.Get(), nullptr, EndAtOnce, 0), -1);
        }
    }

    std::vector<unsigned char> moreItems = whole;
    // The item count is the word at offset 8, after two four-byte styles; writing its low byte is
    // enough to turn 5 into 6.
    moreItems[8] = 6; // the item count says one more than the bytes hold
    std::vector<unsigned char> extended = whole;
    // Words are stored low byte first, so 02 00 FF FF reads as version 2 followed by the
    // signature.
    extended[0] = 2; // the extended signature 0xFFFF with a version other than 1
    extended[1] = 0;
    extended[2] = 0xFF;
    extended[3] = 0xFF;
    std::vector<unsigned char> oddCreationData =
        TemplateBytes().Header(WS_POPUP, 1, 0, 0, 10, 10, u"").Item(WS_CHILD, 0, 0, 5, 5, 1, u"STATIC", u"").Bytes();
    // The creation-data size is the last word written, so its high byte is the last byte and its
    // low byte the one before.
    oddCreationData.back() = 0;
    oddCreationData[oddCreationData.size() - 2] = 1; // a creation-data size of 1 cannot count its own word
    std::vector<unsigned char> withMenu = TemplateBytes()
                                              .Dword(WS_POPUP)
                                              .Dword(0)
                                              .Word(0)
                                              .Word(0)
                                              .Word(0)
                                              .Word(10)
                                              .Word(10)
                                              .Word(0xFFFF)
                                              .Word(3) // a menu resource
                                              .Word(0)
                                              .String(u"")
                                              .Bytes();
    const struct
    {
        const char* what;
        const std::vector<unsigned char>& bytes;
        // Tells the reader's answer only; the dialog call must fail for each row, even where the
        // reader succeeds.
        bool readable;
    } cases[] = {
        {"item count beyond the bytes", moreItems, false},
        {"unknown extended version", extended, false},
        {"creation-data size 1", oddCreationData, false},
        {"a menu: read, but the layer has none", withMenu, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogTemplate parsed;
        EXPECT_EQ(plat::testing::ReadDialogTemplate(c.bytes.data(), c.bytes.size(), parsed), c.readable);
        TemplateBlock block(c.bytes);
        // Cleared first, so that the error checked below can't be left over from an earlier call.
        SetLastError(0);
        EXPECT_EQ(DialogBoxIndirectParamA(nullptr, block.Get(), nullptr, EndAtOnce, 0), -1);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }

    // Memory the layer does not know the end of is not read at all.
    SetLastError(0);
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(whole.data()), nullptr, EndAtOnce, 0),
              -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, nullptr, nullptr, EndAtOnce, 0), -1);

    // The whole template runs.
    TemplateBlock block(whole);
    // The same bytes that were refused from the vector are accepted from a GlobalAlloc block, and
    // the 5 from EndAtOnce proves the dialog procedure ran.
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, block.Get(), nullptr, EndAtOnce, 0), 5);
}

} // namespace
} // namespace dialogs_test
