// The GBitmap and GFont constructors: argument forms, sub-images and their messages, the caches and the
// used files.

#include "tests/client/theme/skins/ThemeSkinFixture.h"

#include "client/theme/language/PropertyClass.h"

#include <gfc/GFont.h>
#include <gfc/GInputBinding.h>

namespace talveri::test {
namespace {

// Feeds short pieces of theme text to the parser and checks both the messages that come back and
// the values that were stored. The fixture's files map serves as the file system, so each image is
// made in memory before the text that names it is parsed. Table tests give every case a numbered
// name, which keeps the cases apart and lets later lines fetch one result by its number. An empty
// expected message means that the value must be accepted silently. Other tests compare object
// pointers to see which bitmaps and fonts are shared.
class BitmapConstructorTest : public ThemeSkinFixture
{
protected:
    void SetUp() override
    {
        // The base class sets up first, and the images are then added to its files map. Their
        // sizes serve the cases: 102 columns do not divide by 4, and s31.tga is one column short
        // of a region that ends at column 31.
        ThemeSkinFixture::SetUp();
        // One colour for all pixels is enough here, because these cases look at sizes and
        // rectangles and not at image content.
        auto plain = [](int, int) { return 0xFF102030u; };
        files["w102.tga"] = MakeTga(102, 20, plain);
        files["w100.tga"] = MakeTga(100, 20, plain);
        files["g64.tga"] = MakeTga(64, 32, plain);
        files["s32.tga"] = MakeTga(32, 32, plain);
        files["s31.tga"] = MakeTga(31, 32, plain);
        files["Img/a.tga"] = MakeTga(4, 4, plain);
        // This entry exists but cannot be decoded, unlike a name with no entry at all. Both are
        // expected to give the same message.
        files["bad.tga"] = "not an image";
    }
    // The sub-rectangle of a GBitmap value stored in a layer's Image (the assignment keeps the whole bitmap
    // record in the skin).
    GRect ImageRect(const char* skin)
    {
        GCtrlBitmapSkin* s = Skin(skin);
        // The rectangle of -9s is returned when the skin or its first layer does not exist. No
        // case expects it, so a skin that was not stored cannot pass as a match.
        return s && !s->Layers().empty() ? s->Layers()[0]->sections[kSectionImage].rect : GRect{-9, -9, -9, -9};
    }
};

TEST_F(BitmapConstructorTest, SubImagesAndTheirMessages)
{
    struct Case
    {
        const char* value;
        // Inclusive edges. It is compared when there is no message or when the message is a
        // warning; for errors it is left empty and not read.
        GRect rect;
        const char* message; // the one message, or empty
    };
    // In the first case 102 / 4 gives 25 whole columns, so image 2 covers columns 50 to 74 and the
    // last two columns belong to no image. In the 4 by 2 grid on 64 x 32 each cell is 16 x 16, so
    // column 3, row 1 is {48, 16, 63, 31}. Column 72 in the warning is the place of the count 4 in
    // the generated skin text, so a change to that wrapper or to the length of the skin's name
    // moves it.
    const Case cases[] = {
        {"GBitmap(\"w102.tga\", Horizontal, 4, 2)", {50, 0, 74, 19},
         "Warning : File - (Ln:1, Col:72) Bitmap 'w102.tga' width (102) does not divide evenly by the sub-image count (4)"},
        {"GBitmap(\"w100.tga\", Horizontal, 4, 2)", {50, 0, 74, 19}, ""},
        {"GBitmap(\"w100.tga\", Vertical, 3, 3)", {}, "Bitmap index (3) is out of sub-image count range (3)"},
        {"GBitmap(\"w100.tga\", Vertical, 0, 0)", {}, "Parameter 3 to GBitmap, sub-image count, must be at least 1"},
        {"GBitmap(\"g64.tga\", HVGrid, 4, 2, 3, 1)", {48, 16, 63, 31}, ""},
        {"GBitmap(\"g64.tga\", HVGrid, 4, 2)", {}, "Too few parameters to 'GBitmap'"},
        {"GBitmap(\"g64.tga\", HVGrid, 4, 2, 4, 0)", {}, "Bitmap x pos (4) is out of sub-image grid column size (4)"},
        {"GBitmap(\"g64.tga\", Diagonal, 4, 2)", {},
         "Unknown orientation 'Diagonal' parameter 2 to GBitmap, must be 'Horizontal', 'Vertical' or 'HVGrid'"},
        {"GBitmap(\"s32.tga\", GRect(0, 0, 31, 31))", {0, 0, 31, 31}, ""},
        {"GBitmap(\"s31.tga\", GRect(0, 0, 31, 31))", {}, "Bitmap 's31.tga' is too small for the specified subregion"},
        {"GBitmap(\"s32.tga\", GRect(5, 5, 4, 4))", {}, "Invalid subregion specified for parameter 2 to GBitmap"},
        {"GBitmap(\"w100.tga\", Horizontal, 200, 2)", {},
         "Bitmap 'w100.tga' width (100) is smaller then sub-image count (200)"},
        {"GBitmap(\"missing.tga\")", {}, "Could not load bitmap 'missing.tga'"},
        {"GBitmap(\"bad.tga\")", {}, "Could not load bitmap 'bad.tga'"},
        {"GBitmap(\"../outside.tga\")", {}, "Could not load bitmap '../outside.tga'"},
        {"GBitmap(\"Img\\a.tga\")", {0, 0, -1, -1}, ""}, // a backslash is a separator
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh name for each case means that the rectangle read back belongs to this case and
        // not to an earlier one.
        std::string name = "CtorTest_Skin_" + std::to_string(n++);
        auto log = Parse("skin " + name + " { layer { Image = " + c.value + "; } }");
        // Silent cases must both log nothing and store the expected rectangle. A whole image is
        // stored as {0, 0, -1, -1} and not with its real size.
        if (!*c.message) {
            EXPECT_TRUE(log.empty()) << c.value << ": " << (log.empty() ? "" : log[0]);
            EXPECT_EQ(ImageRect(name.c_str()), c.rect) << c.value;
            continue;
        }
        // Exactly one message is required: none would make log[0] invalid, and a second would mean
        // that one mistake was reported twice.
        ASSERT_EQ(log.size(), 1u) << c.value;
        // A substring is searched for, because the logged line may carry the file and position in
        // front of the text.
        EXPECT_NE(log[0].find(c.message), std::string::npos) << log[0];
        // A match at position 0 means that the line starts with "Warning". A warning does not
        // reject the value, so the sub-image must still have been stored.
        if (log[0].rfind("Warning", 0) == 0) {
            EXPECT_EQ(ImageRect(name.c_str()), c.rect) << c.value;
        }
    }
}

TEST_F(BitmapConstructorTest, OneLoadPerFileAndTheUsedFiles)
{
    // The bytes are the same under both names, so two separate bitmaps can only come from the
    // different spelling.
    files["Img/A.tga"] = files["Img/a.tga"];
    auto log = Parse("skin CtorTest_Cache { layer { Image = GBitmap(\"Img/a.tga\"); }"
                     " layer { Image = GBitmap(\"Img\\a.tga\"); } layer { Image = GBitmap(\"Img/A.tga\"); } }");
    // The streamed log[0] is evaluated only when the check fails, and then the log has an entry,
    // so an empty log is no problem here.
    EXPECT_TRUE(log.empty()) << log[0];
    GCtrlBitmapSkin* skin = Skin("CtorTest_Cache");
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->Layers().size(), 3u);
    // Slash or backslash: one bitmap; another letter case: two.
    EXPECT_EQ(skin->Layers()[0]->sections[0].bitmap.Get(), skin->Layers()[1]->sections[0].bitmap.Get());
    EXPECT_NE(skin->Layers()[0]->sections[0].bitmap.Get(), skin->Layers()[2]->sections[0].bitmap.Get());
    // Three references leave two names: the backslash form is recorded with a slash and merges
    // with the first, while the capital A stays separate.
    std::set<GString> expected = {GString(u"Img/A.tga"), GString(u"Img/a.tga")};
    EXPECT_EQ(parser->UsedFiles(), expected);
    // The usage map knows both bitmaps and their users.
    EXPECT_EQ(compiler->Usage().size(), 2u);
}

TEST_F(BitmapConstructorTest, StoredSubRectanglesAreCopiedUnlessTheyAreTheWhole)
{
    // Each pixel holds its own position, x in the second lowest byte and y in the lowest, so a
    // copied pixel shows where it came from.
    files["p.tga"] = MakeTga(16, 16, [](int x, int y) { return 0xFF000000u | (x << 8) | y; });
    auto log = Parse("GBitmap CtorTest_Part = GBitmap(\"p.tga\", GRect(2, 3, 5, 9));\n"
                     "GBitmap CtorTest_Whole = GBitmap(\"p.tga\", GRect(0, 0, 15, 15));\n");
    EXPECT_TRUE(log.empty()) << log[0];
    auto* part = static_cast<GBitmap*>(Value("CtorTest_Part")->object);
    auto* whole = static_cast<GBitmap*>(Value("CtorTest_Whole")->object);
    ASSERT_TRUE(part && whole);
    // Columns 2 to 5 and rows 3 to 9, both ends included, give 4 x 7.
    EXPECT_EQ(part->GetSize(), (GSize{4, 7}));
    EXPECT_EQ(part->GetPixel(0, 0), 0xFF000203u); // source pixel (2, 3)
    // The last pixel of the part, (3, 6), comes from source pixel (2 + 3, 3 + 6) = (5, 9).
    EXPECT_EQ(part->GetPixel(3, 6), 0xFF000509u);
    EXPECT_EQ(whole->GetSize(), (GSize{16, 16}));
}

TEST_F(BitmapConstructorTest, FontArgumentsAndTheCache)
{
    struct Case
    {
        const char* value;
        const char* message;
    };
    // Every case here is an error, so there is no silent branch. A number outside the allowed
    // range gets the same message as an argument of the wrong type.
    const Case cases[] = {
        {"GFont()", "Too few parameters to GFont, font family name, file name, or font bitmap is required"},
        {"GFont(\"IPAGothic\", 12)", "Too few parameters to GFont, font name and font style name is required"},
        {"GFont(\"IPAGothic\", \"Regular\")", "Too few parameters to GFont, font name and font style name is required"},
        {"GFont(\"IPAGothic\", \"Regular\", GRect(1, 2))", "Parameter 3 to GFont must be a GSize"},
        {"GFont(\"IPAGothic\", \"Regular\", 12, 5)", "Parameter 4 to GFont must be a GFlags"},
        {"GFont(\"IPAGothic\", \"Regular\", -12)",
         "Parameter 3 to GFont must be a font size in points (Decimal) or pixels (GSize)"}, // no negative size
        {"GFont(\"IPAGothic\", \"Regular\", GSize(0, 100000))",
         "Parameter 3 to GFont must be a font size in points (Decimal) or pixels (GSize)"}, // none past 1024
        {"GFont(5, \"Regular\", 12)", "Parameter 1 to GFont must be a string or GBitmap"},
        {"GFont(\"\", \"Regular\", 12)", "Parameter 1 to GFont must be a file name or font family name"},
        {"GFont(\"IPAGothic\", \"Regular\", 12, GFlags(GFontFeature), 400, GPoint(1), GPoint(2))",
         "Parameter 7 to GFont must be a GRectMargin"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "CtorTest_Font_" + std::to_string(n++);
        auto log = Parse("GFont " + name + " = " + c.value + ";");
        ASSERT_EQ(log.size(), 1u) << c.value;
        EXPECT_NE(log[0].find(c.message), std::string::npos) << log[0];
    }
    // Sizes come in three forms: 12 is in points, 1150 is in hundredths of a point and means 11.5,
    // and GSize(0, 20) is a height in pixels.
    auto log = Parse("GFont CtorTest_F1 = GFont(\"IPAGothic\", \"Regular\", 1150, GFlags(GFontFeature, GFC_FONT_BOLD));"
                     "GFont CtorTest_F2 = GFont(\"IPAGothic\", \"Regular\", 1150);"
                     "GFont CtorTest_F3 = GFont(\"IPAGothic\", \"Regular\", GSize(0, 20));"
                     "GFont CtorTest_Shadow = GShadowFont(GFont(\"IPAGothic\", \"Regular\", 12));");
    EXPECT_TRUE(log.empty()) << log[0]; // a shadow font passes where a font is expected
    // F4 and F5 differ in the way the size is written and in the bold flag, yet they must end up
    // as one object. The shadow font gets two different points so that the check below can tell
    // the arguments apart.
    log = Parse("GFont CtorTest_F4 = GFont(\"IPAGothic\", \"Regular\", 1200, GFlags(GFontFeature, GFC_FONT_BOLD));"
                "GFont CtorTest_F5 = GFont(\"IPAGothic\", \"Regular\", 12);"
                "GFont CtorTest_Shadow2 = GShadowFont(GFont(\"IPAGothic\", \"Regular\", 12), GPoint(3, 3), GPoint(2, 1), 50);");
    EXPECT_TRUE(log.empty()) << log[0];
    // The key is family, style, point size and pixel height (not the flags): 1200 hundredths is 12 points.
    EXPECT_EQ(Value("CtorTest_F4")->object, Value("CtorTest_F5")->object);
    ASSERT_NE(Value("CtorTest_Shadow2"), nullptr);
    // The value was declared as a GFont, so the object is first asked for the shadow font class by
    // id. A plain font would give null and stop at the next line.
    auto* shadow = static_cast<GShadowFont*>(Value("CtorTest_Shadow2")->object->CastToClass(GShadowFont::StaticType()->classId));
    ASSERT_NE(shadow, nullptr);
    // (2, 1) is the third argument of GShadowFont; had the second been taken as the offset, this
    // would be (3, 3).
    EXPECT_EQ(shadow->GetOffset(), (GPoint{2, 1}));
}

TEST_F(BitmapConstructorTest, InputBindings)
{
    struct Case
    {
        const char* value;
        const char* message; // empty: stored
    };
    // The order of the rows matters: the first and the ninth are fetched below as CtorTest_Bind_0
    // and CtorTest_Bind_8. A row inserted before either of them shifts the numbers.
    const Case cases[] = {
        {"GInputBinding(GPropertyId(GFC_Input_Keyboard_Message_OnKeyDown), Return, GFC_KEYMOD_CONTROL_DOWN)", ""},
        {"GInputBinding(GPropertyId(GFC_Input_Keyboard_Message_OnKeyDown))",
         "Key binding 'GFC_Input_Keyboard_Message_OnKeyDown' requires a key identifier in parameter 1 to "
         "GInputBinding, such as Return or Space"},
        {"GInputBinding(GPropertyId(GFC_Input_Mouse_Message_OnDown), 8)",
         "Parameter 2 to GInputBinding must be a button identifier or button number (0-15)"},
        {"GInputBinding(GPropertyId(GFC_Input_Mouse_Message_OnDown), 7)", ""},
        {"GInputBinding(GPropertyId(GFC_Input_Mouse_Message_OnDown), RightButton)", ""},
        {"GInputBinding(GPropertyId(GFC_Input_Keyboard_Message_OnKeyDown), Return, NotAModifier)",
         "Flag 'NotAModifier' in parameter 3 is not found in flag type 'GInputBinding::KeyModifiers'"},
        {"GInputBinding(GPropertyId(GFC_Control_Font_Normal), 1)",
         "Unknown 'GFC_Control_Font_Normal' input message id in parameter 1 to GInputBinding"},
        {"GInputBinding()", "Too few parameters to GInputBinding"},
        // The game pad's three messages take a navigation name.
        {"GInputBinding(GPropertyId(GFC_Input_Gamepad_Message_OnNavDown), Nav_Enter, GPropertyId("
         "GFC_Input_Gamepad_Message_OnNavUp), Nav_Back, GPropertyId(GFC_Input_Gamepad_Message_OnNavChange), Nav_Void)",
         ""},
        {"GInputBinding(GPropertyId(GFC_Input_Gamepad_Message_OnNavUp))",
         "Gamepad binding 'GFC_Input_Gamepad_Message_OnNavUp' requires a Nav identifier in parameter 1 to "
         "GInputBinding, such as Nav_Left or Nav_Enter"},
        {"GInputBinding(GPropertyId(GFC_Input_Gamepad_Message_OnNavChange), Return)",
         "Parameter 2 to GInputBinding must be a Nav identifier"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "CtorTest_Bind_" + std::to_string(n++);
        auto log = Parse("GInputBinding " + name + " = " + c.value + ";");
        if (!*c.message) {
            EXPECT_TRUE(log.empty()) << c.value << ": " << (log.empty() ? "" : log[0]);
            continue;
        }
        ASSERT_EQ(log.size(), 1u) << c.value;
        EXPECT_NE(log[0].find(c.message), std::string::npos) << log[0];
    }
    auto* binding = static_cast<GInputBinding*>(Value("CtorTest_Bind_0")->object);
    ASSERT_EQ(binding->GetBindings().size(), 1u);
    // The name Return from the first case is stored as this key code.
    EXPECT_EQ(binding->GetBindings()[0].trigger, 0xFF0Du);
    // The control-down flag goes into the value field as 0x40, and the mask stays 0 because the
    // case gives no further flags.
    EXPECT_EQ(binding->GetBindings()[0].ModifierValue, 0x40u);
    EXPECT_EQ(binding->GetBindings()[0].ModifierMask, 0u);

    // The pad bindings hold their messages and navigation codes, and a pad input finds its entry.
    auto* pad = static_cast<GInputBinding*>(Value("CtorTest_Bind_8")->object);
    ASSERT_EQ(pad->GetBindings().size(), 3u);
    const uint16_t messages[] = {GFC_Input_Gamepad_Message_OnNavDown, GFC_Input_Gamepad_Message_OnNavUp,
                                 GFC_Input_Gamepad_Message_OnNavChange};
    // In the order of the text: Nav_Enter is 10, Nav_Back is 11 and Nav_Void has all bits set.
    const uint32_t triggers[] = {10u, 11u, 0xFFFFFFFFu};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pad->GetBindings()[i].MessageId, messages[i]);
        EXPECT_EQ(pad->GetBindings()[i].trigger, triggers[i]);
    }
    GInputMessage input;
    input.id = GFC_Input_Gamepad_Message_OnNavUp;
    input.button = 11;
    uint16_t command = 0xFFFF;
    // OnNavUp was bound to Nav_Back, so message and code both match and one command is found. The
    // last argument is the room in the output, here a single entry.
    EXPECT_EQ(pad->FindCommands(input, &command, 1), 1);
    input.button = 10;
    // Code 10 is in the binding, but under OnNavDown. An entry counts only when its message and
    // its code both match, so nothing is found.
    EXPECT_EQ(pad->FindCommands(input, &command, 1), 0);
}

} // namespace
} // namespace talveri::test
