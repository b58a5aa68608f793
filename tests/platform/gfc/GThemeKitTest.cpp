// What the kit offers a theme: the type registry, ids registered at run time with namespaces, property links
// (mappings, indirect look-ups, delegates), the colour, key and flag tables, the parse log and files.

#include <gfc/GColorTable.h>
#include <gfc/GCtrl.h>
#include <gfc/GFlagType.h>
#include <gfc/GInputNames.h>
#include <gfc/GParseLog.h>
#include <gfc/GRegion.h>
#include <gfc/GSysFile.h>
#include <gfc/GType.h>

#include "tests/platform/gfc/GfcFixture.h"

#include <cstring>

namespace talveri::test {
namespace {

// Checks the kit's theme-facing services through their public calls, several of them by looping
// over a table with the expected result beside each input. Types are looked up from signature
// strings, and such signatures then type the property ids that tests register and link on a
// control. Failed look-ups show as null, zero or false. Registered ids and the memory folder are
// state outside the test bodies: a name has to be unused when it is registered, and the folder is
// set before a directory is opened and cleared at the end.
TEST(GThemeKitTest, TypesHaveOneHandlePerSignatureAndTheirTexts)
{
    struct Case
    {
        const char* signature;
        int kind;
        const char* canonical;
        const char* display;
    };
    const Case cases[] = {
        {"u8", GTypeKind_UInt8, "u8", "UInt8"},                       // a plain kind
        {"p<c GBitmap>", GTypeKind_Pointer, "p<c GBitmap>", "GBitmap*"}, // a pointer to a class
        {"GColor", GTypeKind_Class, "c GColor", "GColor"},            // the kit's short form of a class
        {"a<4,i32>", GTypeKind_Array, "a<4,i32>", "SInt32[4]"},       // an array
        {"n GFC_Control", GTypeKind_Namespace, "n GFC_Control", "GFC_Control"},
        {"b(p<c GCtrl>, i32)", GTypeKind_Function, "b(p<c GCtrl>, i32)", "Bool(GCtrl*, SInt32)"},
    };
    for (const Case& c : cases) {
        const GType* type = GType::Get(c.signature);
        // Stops the test on a null handle, because the checks below call through it.
        ASSERT_NE(type, nullptr) << c.signature;
        EXPECT_EQ(type->Kind(), c.kind) << c.signature;
        EXPECT_EQ(type->Signature(), c.canonical);
        EXPECT_EQ(type->DisplayText(), c.display);
        // Two spellings of one type share one handle: "GColor" and "c GColor" give the same
        // pointer. Types can therefore be compared by address, as the id test does with GetType.
        EXPECT_EQ(GType::Get(c.canonical), type);
    }
    // A signature that does not parse gives null and no partial type: here a missing text, an open
    // bracket, an unknown kind, an array without a length and a class without a name.
    for (const char* bad : {"", "p<c GBitmap", "x9", "a<,i32>", "c "})
        EXPECT_EQ(GType::Get(bad), nullptr) << bad;
}

TEST(GThemeKitTest, AssignabilityFollowsKindsTargetsAndClasses)
{
    struct Case
    {
        const char* source;
        const char* dest;
        bool assignable;
    };
    // Nothing is widened: u8 to i32 is refused although each u8 value would fit. Pointers follow
    // the class chain from derived to base, and an array's length is part of its type.
    const Case cases[] = {
        {"u8", "i32", false},                       // different plain kinds
        {"i32", "i32", true},                       // the same type
        {"p<c GShadowFont>", "p<c GFont>", true},   // a derived class's pointer
        {"p<c GFont>", "p<c GShadowFont>", false},  // not the other way
        {"a<2,i32>", "a<3,i32>", false},            // arrays of other lengths
        {"c GRect", "c GRectMargin", false},        // unrelated classes
    };
    plat::testing::GfcTestHost host;
    for (const Case& c : cases)
        EXPECT_EQ(GType::IsAssignable(GType::Get(c.source), GType::Get(c.dest)), c.assignable)
            << c.source << " -> " << c.dest;
    // The pointer is looked through to its class, and a base of that class counts as a match. A
    // type without a class, such as i32, gives false.
    EXPECT_TRUE(GType::IsKindOfClass(GType::Get("p<c GShadowFont>"), "GFont"));
    EXPECT_FALSE(GType::IsKindOfClass(GType::Get("i32"), "GFont"));
}

TEST(GThemeKitTest, RuntimeIdsTheirNamespacesAndNamespaceIds)
{
    plat::testing::GfcTestHost host;
    // The last argument names a group the id joins in addition to the namespaces implied by its
    // own name.
    uint16_t id = GPropertyId::Register("KitTest_Runtime_Color", "c GColor", "GFC_Control_Theme");
    ASSERT_NE(id, 0);
    EXPECT_EQ(GPropertyId::FindByName("KitTest_Runtime_Color"), id);
    EXPECT_STREQ(GPropertyId::GetName(id), "KitTest_Runtime_Color");
    EXPECT_EQ(GPropertyId::GetType(id), GType::Get("c GColor"));
    // The name is taken now; a malformed signature registers nothing.
    EXPECT_EQ(GPropertyId::Register("KitTest_Runtime_Color", "c GColor", ""), 0);
    EXPECT_EQ(GPropertyId::Register("KitTest_Runtime_Bad", "p<", ""), 0);
    // Namespaces: the name's own prefixes and the listed group.
    uint16_t prefix = GPropertyId::FindByName("KitTest_Runtime");
    uint16_t group = GPropertyId::FindByName("GFC_Control_Theme");
    // A namespace has an id of its own, found by name like a property's. Registering
    // KitTest_Runtime_Color is what makes KitTest_Runtime known, as the part before an underscore.
    ASSERT_NE(prefix, 0);
    EXPECT_TRUE(GPropertyId::IsNamespace(prefix));
    EXPECT_TRUE(GPropertyId::IsInNamespace(id, prefix));
    EXPECT_TRUE(GPropertyId::IsInNamespace(id, group));
    EXPECT_FALSE(GPropertyId::IsInNamespace(GFC_Control_Font_Normal, prefix));
    EXPECT_EQ(GPropertyId::FindByName("KitTest_Runtime_Col"), 0); // not a whole prefix
}

TEST(GThemeKitTest, ControlsReadMappingsIndirectLookUpsAndDelegates)
{
    plat::testing::GfcTestHost host;
    uint16_t color = GPropertyId::Register("KitTest_Links_Color", "c GColor", "");
    uint16_t alias = GPropertyId::Register("KitTest_Links_Alias", "c GColor", "");
    uint16_t styleId = GPropertyId::Register("KitTest_Links_Style", "p<c GPropertyInterface>", "");
    uint16_t viaStyle = GPropertyId::Register("KitTest_Links_ViaStyle", "c GColor", "");
    // Sits under KitTest_Delegated rather than KitTest_Links, so the delegate added below covers
    // this id and none of the other four.
    uint16_t delegated = GPropertyId::Register("KitTest_Delegated_Color", "c GColor", "");
    ASSERT_TRUE(color && alias && styleId && viaStyle && delegated);
    GRef<GCtrl> control;
    control.Adopt(new GCtrl());
    GRef<GPropertyInterface> style;
    style.Adopt(new GPropertyInterface());
    // The style and the control hold different values under the same id, so the value read back
    // tells which of the two answered.
    style->Properties().SetColor(color, 0x112233);
    style->Properties().SetColor(delegated, 0x445566);
    control->Properties().SetColor(color, 0xABCDEF);
    // Both the indirect look-up and the delegate name this property, not the style itself; they
    // reach the style through the object stored here.
    control->Properties().SetObject(styleId, style.Get());
    EXPECT_TRUE(control->Properties().SetMapping(alias, color));
    // An id cannot be mapped to itself. The refusal leaves the earlier mapping in place, since
    // alias still reads as color below.
    EXPECT_FALSE(control->Properties().SetMapping(alias, alias));
    // Reading viaStyle takes two steps: get the object held under styleId, then ask it for color.
    EXPECT_TRUE(control->Properties().SetIndirect(viaStyle, styleId, color));
    EXPECT_TRUE(control->Properties().AddDelegate(GPropertyId::FindByName("KitTest_Delegated"), styleId));
    GColor value = 0;
    EXPECT_TRUE(control->GetPropertyColor(alias, value));
    EXPECT_EQ(value, 0xABCDEFu); // the mapping reads the control's own colour
    EXPECT_TRUE(control->GetPropertyColor(viaStyle, value));
    EXPECT_EQ(value, 0x112233u); // the indirect look-up reads the style's
    EXPECT_TRUE(control->GetPropertyColor(delegated, value));
    EXPECT_EQ(value, 0x445566u); // the delegate's interface answers its namespace
    // A mapping round a loop answers nothing.
    control->Properties().SetMapping(color, alias);
    // alias leads to color and color now leads back to alias. The look-up has to end with false,
    // not run on and not fall back to the 0xABCDEF set earlier.
    EXPECT_FALSE(control->GetPropertyColor(alias, value));
}

TEST(GThemeKitTest, ColourNamesIgnoreCaseAndLeadingBlanks)
{
    struct Case
    {
        const char* name;
        bool found;
        GColor value;
    };
    // Gray and Maroon carry the X11 values, not the CSS ones (0x808080 and 0x800000). The numbered
    // greys stop at 100, so Gray101 is a miss.
    const Case cases[] = {
        {"Gray", true, 0xBEBEBE},         {"darkseagreen", true, 0x8FBC8F}, {" \tMaroon", true, 0xB03060},
        {"Gainesboro", true, 0xDCDCDC},   {"Gray100", true, 0xFFFFFF},      {"Gray101", false, 0},
        {"NoSuchColour", false, 0},
    };
    for (const Case& c : cases) {
        GColor value = 0;
        EXPECT_EQ(GFindNamedColor(c.name, value), c.found) << c.name;
        // The value is compared for hits only; what a miss leaves in it is not laid down here.
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
    // Pins the table's size, so adding or removing a colour means changing this number too.
    size_t count = 0;
    GNamedColors(count);
    EXPECT_EQ(count, 549u);
}

TEST(GThemeKitTest, ColourModelsConvertToRgb)
{
    // Red lands in the high byte and blue in the low one. The models take different ranges: hue is
    // in degrees beside a saturation and value of 0 to 255, Lab lightness runs to 100, and Y in
    // Xyz and Yiq is 1 for white.
    EXPECT_EQ(GConvertColorModel(GColorModel_Rgb, 1, 2, 3), 0x010203u);
    EXPECT_EQ(GConvertColorModel(GColorModel_Hsv, 120, 255, 255), 0x00FF00u); // pure green
    // Each channel is 255 less its ink: 255, 0, 255 becomes 0, 255, 0.
    EXPECT_EQ(GConvertColorModel(GColorModel_Cmy, 255, 0, 255), 0x00FF00u);
    EXPECT_EQ(GConvertColorModel(GColorModel_Xyz, 0.95047, 1.0, 1.08883), 0xFFFFFFu); // the white point
    EXPECT_EQ(GConvertColorModel(GColorModel_Lab, 100, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GConvertColorModel(GColorModel_Yiq, 1, 0, 0), 0xFFFFFFu);
}

TEST(GThemeKitTest, KeyButtonAndNavigationNames)
{
    struct Case
    {
        bool (*find)(const char*, int32_t&);
        const char* name;
        int32_t code;
    };
    // F35 and R15 share 0xFFE0, so a code does not lead back to a single name. VoidSymbol and
    // Nav_Void have the code -1, so success must be read from the returned bool and not from the
    // code.
    const Case cases[] = {
        {&GFindKeyName, "Return", 0xFF0D},     {&GFindKeyName, "VoidSymbol", -1},  {&GFindKeyName, "F35", 0xFFE0},
        {&GFindKeyName, "R15", 0xFFE0},        {&GFindKeyName, "QuoteRight", 0x27}, {&GFindKeyName, "a", 0x61},
        {&GFindKeyName, "yDiaeresis", 0xFF},   {&GFindKeyName, "Launch1", 0x10000A3},
        {&GFindButtonName, "RightButton", 1},  {&GFindButtonName, "Button_7", 7},
        {&GFindNavigationName, "Nav_Enter", 10}, {&GFindNavigationName, "Nav_Void", -1},
    };
    for (const Case& c : cases) {
        // No case expects 0, so a finder that returns true without writing the code fails the
        // comparison.
        int32_t code = 0;
        EXPECT_TRUE(c.find(c.name, code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    int32_t code = 0;
    EXPECT_FALSE(GFindKeyName("return", code)); // names compare exactly
    size_t count = 0;
    GKeyNames(count);
    EXPECT_EQ(count, 386u);
}

TEST(GThemeKitTest, FlagTypesOfTheKit)
{
    const GFlagType* label = GFindFlagType("GLabelCtrl");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->width, 0);
    EXPECT_EQ(GFindFlagType("GCtrl")->width, 1);
    // Type names compare exactly, unlike colour names.
    EXPECT_EQ(GFindFlagType("glabelctrl"), nullptr);
    int count = 0;
    // The entries end with one whose name is null; it stops the loop and is not counted.
    for (const GFlagEntry* e = GFindFlagType("GKeyModifier")->entries; e->name; ++e)
        ++count;
    EXPECT_EQ(count, 21);
}

TEST(GThemeKitTest, ParseLogFormatsByKindAndPosition)
{
    struct Case
    {
        uint32_t kind;
        const char* category;
        int line, column;
        const char16_t* file;
        const char* expected;
    };
    // Lines and columns are stored from zero and shown from one: 0 and 4 print as Ln:1, Col:5.
    // Kind names are padded to the same width so that the colons line up.
    const Case cases[] = {
        {0, "Syntax", 0, 4, u"", "Error   : Syntax - (Ln:1, Col:5) text"},        // main file
        {1, "File", 2, 0, u"inc.thm", "Warning : File - ('inc.thm', Ln:3, Col:1) text"}, // an included file
        {0, "", -1, -1, u"", "Error   : text"},                                   // no position, no category
        {2, "Decl", 0, 0, u"", "Note    : Decl - text"},                          // notes show no position
        {0x400, "Type", 5, 5, u"", "text"},                                      // own display flags: text only
    };
    // Formatting ignores the mask, while storing obeys it. Of the kinds 0, 1, 0, 2 and 0x400, the
    // warning (1) and the note (2) are dropped, which leaves three entries.
    GParseLog log(0x1);
    for (const Case& c : cases) {
        GParseLogEntry entry;
        entry.kind = c.kind;
        entry.category = c.category;
        entry.text = "text";
        entry.line = c.line;
        entry.column = c.column;
        entry.file = GString(c.file);
        EXPECT_EQ(GParseLog::Format(entry), c.expected);
        log.Add(entry);
    }
    EXPECT_EQ(log.Entries().size(), 3u); // the mask keeps errors only (kind 0x400 is an error)
}

TEST(GThemeKitTest, RegionsUniteCutScaleAndFollowPixels)
{
    // Right and bottom edges are inclusive, so 0 to 9 spans 10 pixels and the square covers 100.
    GRegion region(GRect{0, 0, 9, 9});
    region.Add(GRegion(GRect{5, 5, 14, 14})); // overlapping squares: 100 + 100 - 25
    EXPECT_EQ(region.Area(), 175);
    EXPECT_TRUE(region.Contains(14, 14));
    // (12, 2) lies inside the bounds of the union but in neither square.
    EXPECT_FALSE(region.Contains(12, 2));
    // Takes 5 x 5 = 25 pixels that only the first square covered: 175 - 25 = 150.
    region.Subtract(GRect{0, 0, 4, 4});
    EXPECT_EQ(region.Area(), 150);
    // Every pixel has to be covered: (5, 5) still is, but (0, 0) has just been cut away.
    EXPECT_FALSE(region.ContainsRect(GRect{0, 0, 5, 5}));
    EXPECT_TRUE(region.ContainsRect(GRect{5, 5, 9, 9}));
    region.Restrict(GRect{5, 0, 14, 9});
    EXPECT_EQ(region.Bounds(), (GRect{5, 0, 14, 9}));
    GRegion half(GRect{0, 0, 3, 1});
    // Maps a 4x2 space onto 8x8, so x doubles and y grows fourfold: 4 x 2 pixels become 8 x 8, or
    // 0 to 7 both ways.
    half.Scale(GSize{4, 2}, GSize{8, 8});
    EXPECT_EQ(half.Bounds(), (GRect{0, 0, 7, 7}));
    half.Offset(10, 20);
    EXPECT_TRUE(half.Contains(17, 27));
    // A bitmap's pixels without the key's: a 3x2 bitmap whose middle column is the key.
    GRef<GBitmap> bitmap;
    bitmap.Adopt(GBitmap::Create(3, 2));
    GColor* pixels = bitmap->GetMutablePixels();
    for (int i = 0; i < 6; ++i)
        pixels[i] = i % 3 == 1 ? 0xFFFF00FFu : 0xFF123456u;
    // The key has no top byte while the pixels have 0xFF there, yet they must match, so only the
    // three colour bytes count.
    GRegion keyed = GRegion::FromBitmapPixels(*bitmap.Get(), GRect{0, 0, 2, 1}, 0xFF00FF, 0, 0xFFFFFF);
    EXPECT_EQ(keyed.Area(), 4);
    EXPECT_FALSE(keyed.Contains(1, 0));
    // Columns 0 and 2 remain, each one pixel wide and two high. Without the merge there would be
    // four rectangles.
    EXPECT_EQ(keyed.Rects().size(), 2u); // the runs of both rows merged down
}

TEST(GThemeKitTest, DirectoriesAndFilesOfAMemoryFolder)
{
    // Themes has no entry of its own; it can be opened as a directory because a file's path runs
    // through it.
    std::map<std::string, std::string> files = {{"Themes/a.thm", "abc"}, {"top.thm", "x"}};
    GSysSetMemoryFolder(&files);
    GRef<GSysDirectory> root;
    root.Adopt(GSysDirectory::Open(GString()));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetFullPath().ToUtf8(), "/memory");
    GRef<GSysDirectory> themes;
    themes.Adopt(GSysDirectory::Open(GString(u"Themes")));
    ASSERT_TRUE(themes);
    GRef<GSysFile> file;
    file.Adopt(themes->OpenFile(GString(u"a.thm"), GSysFile::ReadExisting));
    ASSERT_TRUE(file);
    std::string text;
    // The file holds three bytes, so a limit of 2 refuses it. The refusal does not use the file
    // up: the next call on the same object still gets all of "abc".
    EXPECT_FALSE(file->ReadAll(text, 2)); // larger than allowed
    EXPECT_TRUE(file->ReadAll(text, 16));
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(GSysDirectory::Open(GString(u"Missing")), nullptr);
    EXPECT_EQ(GSysDirectory::Open(GString(u"/etc")), nullptr); // outside the folder
    // The kit was given a pointer to a local map, so it is cleared while the map is still alive.
    GSysSetMemoryFolder(nullptr);
}

} // namespace
} // namespace talveri::test
