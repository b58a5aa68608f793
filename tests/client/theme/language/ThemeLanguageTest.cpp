// The theme language: tokens, grammar with its recovery, statements and their actions, value constructors and
// assignment checks, includes and paths; theme texts written here, messages compared with the language's own.

#include "client/theme/language/ThemeLexer.h"
#include "client/theme/language/ThemeParser.h"

#include <fonts/FontFace.h>
#include <gfc/GFont.h>
#include <gfc/GSysFile.h>
#include <gfc/GType.h>

#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace talveri::test {
namespace {

class ThemeLanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<plat::testing::GfcTestHost>(64, 64, false);
        GfcStartKit();
        GSysSetMemoryFolder(&files);
        theme.Adopt(new GPropertyInterface());
    }
    void TearDown() override { GSysSetMemoryFolder(nullptr); }

    // Parses text as the main theme file; the log lines as the loader formats them.
    std::vector<std::string> Parse(const std::string& text, bool* finished = nullptr)
    {
        ThemeParser parser(theme.Get());
        parser.Setup();
        bool ok = parser.ParseStream(text, GString());
        if (finished)
            *finished = ok;
        std::vector<std::string> lines;
        for (const GParseLogEntry& entry : parser.Log().Entries())
            lines.push_back(GParseLog::Format(entry));
        used = parser.UsedFiles();
        return lines;
    }
    const GPropertyValue* Value(const char* name)
    {
        uint16_t id = GPropertyId::FindByName(name);
        return id ? theme->Properties().Find(id) : nullptr;
    }
    int64_t Int(const char* name)
    {
        const GPropertyValue* v = Value(name);
        return !v ? -999999 : v->kind == GPropertyValue::Int64 ? v->number64 : v->number;
    }

    std::unique_ptr<plat::testing::GfcTestHost> host;
    std::map<std::string, std::string> files;
    GRef<GPropertyInterface> theme;
    std::set<GString> used;
};

TEST_F(ThemeLanguageTest, LexerTokensPositionsAndLongestMatch)
{
    struct Case
    {
        const char* text;
        std::vector<ThemeTerminal> terminals;
    };
    using T = ThemeTerminal;
    const Case cases[] = {
        {"withx With with", {T::Identifier, T::Identifier, T::With}},      // keywords are exact lower-case words
        {"08", {T::OctalInteger, T::DecimalInteger}},                      // "0" then "8"
        {"0x1F 017 1.5 1. .5 2e3 1.5e2", {T::HexInteger, T::OctalInteger, T::FloatFraction, T::FloatPoint,
                                          T::FloatFraction, T::FloatExponent, T::FloatFraction}},
        {"\"a\\\"b\" 'x'", {T::String, T::Character}},                     // an escaped quote stays inside
        {"/* a /* b */ x // y\nz", {T::Identifier, T::Identifier}},         // block comments do not nest
        {"a # b", {T::Identifier, T::LexicalError}},                       // '#' starts no token
        {"\"open", {T::LexicalError}},                                      // a string cut by the end
        {"0x", {T::OctalInteger, T::Identifier}},                           // no hexadecimal digit
    };
    for (const Case& c : cases) {
        ThemeLexer lexer(c.text);
        std::vector<ThemeTerminal> got;
        for (int i = 0; i < 16; ++i) {
            ThemeToken token = lexer.Next();
            if (token.terminal == T::EndOfInput)
                break;
            got.push_back(token.terminal);
            if (token.terminal == T::LexicalError)
                break;
        }
        EXPECT_EQ(got, c.terminals) << c.text;
    }
    ThemeLexer lexer("a\n\tb\n  \t c");
    ThemeToken a = lexer.Next(), b = lexer.Next(), c = lexer.Next();
    EXPECT_EQ(b.line, 1);
    EXPECT_EQ(b.column, 4); // a tab moves to the next multiple of 4
    EXPECT_EQ(c.line, 2);
    EXPECT_EQ(c.column, 5);
    (void)a;
}

TEST_F(ThemeLanguageTest, IntegerExpressionsAndLiterals)
{
    struct Case
    {
        const char* expression;
        int64_t value;
    };
    const Case cases[] = {
        {"2 + 3 * 4", 14},        {"(2 + 3) * 4", 20},      {"1 | 2 ^ 3 & 1", 3},     {"- - 5", 5},
        {"-(5)", -5},             {"7 / -2", -3},           {"7 % -2", 1},            {"-7 / 2", -3},
        {"-7 % 2", -1},           {"0xFFFFFFFFFFFFFFFF", -1}, {"'\\xe9'", 92},        {"''", 39},
        {"'ab'", 97},             {"~0", -1},               {"010", 8},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "LangTest_Expr_" + std::to_string(n++);
        auto log = Parse("SInt64 " + name + " = " + c.expression + ";");
        EXPECT_TRUE(log.empty()) << c.expression << ": " << (log.empty() ? "" : log[0]);
        EXPECT_EQ(Int(name.c_str()), c.value) << c.expression;
    }
    auto log = Parse("SInt64 LangTest_Expr_Char = '\xE9';");
    EXPECT_EQ(Int("LangTest_Expr_Char"), -23); // a byte 0xE9 is a negative 8-bit number
}

TEST_F(ThemeLanguageTest, MessagesOfValuesNamesAndStatements)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        // a number that does not fit 64 bits, once per literal
        {"SInt64 LangTest_Big = 0x10000000000000000;",
         {"Error   : Value - (Ln:1, Col:23) Numeric value '0x10000000000000000' too large"}},
        {"SInt64 LangTest_Big2 = 18446744073709551616;",
         {"Error   : Value - (Ln:1, Col:24) Numeric value '18446744073709551616' too large"}},
        // a zero divisor, and no second message for the rest of the expression
        {"SInt64 LangTest_Div = 1 + 5 / 0;", {"Error   : Value - (Ln:1, Col:29) Divide by ZERO in numeric expression"}},
        // a float is a syntax error at its token
        {"SInt32 LangTest_F = 1.5;",
         {"Error   : Syntax - (Ln:1, Col:21) Unexpected '1.5' in the identifier assignment statement"}},
        // ".name" outside a with-block
        {"UInt8 LangTest_Dot = 1; .Normal = 2;",
         {"Error   : Syntax - (Ln:1, Col:25) No with block context available for '.Normal'"}},
        {"LangTest_Unknown = 1;", {"Error   : Type - (Ln:1, Col:1) PropertyId 'LangTest_Unknown' not registered"}},
        {"Foo LangTest_X = 1;", {"Error   : Type - (Ln:1, Col:1) Unknown PropertyId declaration type 'Foo'"}},
        {"UInt8 LangTest_Dup = 1;\nUInt8 LangTest_Dup = 2;",
         {"Error   : Decl - (Ln:2, Col:7) Duplicate declaration of PropertyId 'LangTest_Dup', see line 1"}},
        {"UInt8 GFC_Control_Font_Normal = 0;",
         {"Error   : Decl - (Ln:1, Col:7) Type of PropertyId 'GFC_Control_Font_Normal' does not match "
          "runtime-declared type, 'GFont*' expected"}},
        {"LangTest_Nothing = Foo(1);", {"Error   : Type - (Ln:1, Col:20) Property class 'Foo' not found"}},
        {"style LangTest_Style { include \"x.thm\"; }",
         {"Error   : Syntax - (Ln:1, Col:24) 'include' is only allowed in the outer file scope"}},
        {"map LangTest_NoMask = LangTest_NoSource;",
         {"Error   : Type - (Ln:1, Col:5) Map mask PropertyId 'LangTest_NoMask' not registered"}},
        {"map GFC_Control_Font_Normal = GFC_Control_DefaultBorder_Style;",
         {"Error   : Type - (Ln:1, Col:5) Map mask PropertyId 'GFC_Control_Font_Normal' is not a namespace"}},
        {"LangTest_NoBlock { }", {"Error   : Decl - (Ln:1, Col:1) PropertyId 'LangTest_NoBlock' not registered"}},
        {"GFC_Control_Font_Normal { }",
         {"Error   : Decl - (Ln:1, Col:1) PropertyId 'GFC_Control_Font_Normal' does not support block syntax"}},
        {"UInt8 LangTest_I = 3; skin LangTest_I { layer { } }",
         {"Error   : Type - (Ln:1, Col:28) PropertyId 'LangTest_I' is already declared to have type 'UInt8', it "
          "cannot be used as a skin"}},
        {"skin LangTest_Skin1 { layer { Foo = 1; } }",
         {"Error   : Tag - (Ln:1, Col:31) Layer tag 'Foo' not defined"}},
        {"skin LangTest_Skin2 { layer { LayerFlags = 1;\nLayerFlags = 2; } }",
         {"Error   : Tag - (Ln:2, Col:1) Duplicate definition of layer tag 'LayerFlags', see line 1"}},
        {"skin LangTest_Skin3 { layer { LayerFlags = 4294967296; } }",
         {"Error   : Type - (Ln:1, Col:31) 'LayerFlags' assignment value out of range, UInt32 expected"}},
        {"skin LangTest_Skin4 { layer { Margin = GRect(1, 2); } }",
         {"Error   : Type - (Ln:1, Col:31) 'Margin' assignment type mismatch, GRectMargin expected"}},
        {"skin LangTest_Skin5 { layer { Image = ; } }",
         {"Error   : Syntax - (Ln:1, Col:39) Unexpected ';' in the layer tag assignment"}},
        {"skin LangTest_Skin6 { layer { } } LangTest_Skin6 { }",
         {"Error   : Syntax - (Ln:1, Col:52) Unexpected '}' in the bitmap skin block"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.log) << c.text;
}

TEST_F(ThemeLanguageTest, WithBlocksPrefixNamesAndRecoverInside)
{
    bool finished = false;
    auto log = Parse("UInt8 Button_Normal = 0; UInt8 Button_Hover = 0;\n"
                     "with Button { .Normal = 7; .Hover = ; .Hover = 9; }\n"
                     "with Button { .Normal = 8 }\n", // the statement is dropped with the error
                     &finished);
    EXPECT_TRUE(finished);
    EXPECT_EQ(Int("Button_Normal"), 7);
    EXPECT_EQ(Int("Button_Hover"), 9);
    std::vector<std::string> expected = {
        "Error   : Syntax - (Ln:2, Col:37) Unexpected ';' in the identifier assignment statement",
        "Error   : Syntax - (Ln:3, Col:27) Unexpected '}' in the with block"};
    EXPECT_EQ(log, expected);
}

TEST_F(ThemeLanguageTest, ParseGivesUpWhereNoRecoveryIsPossible)
{
    struct Case
    {
        const char* text;
        bool finished;
        size_t messages;
    };
    const Case cases[] = {
        {"", true, 0},                                   // an empty file
        {"/* only */ // comments", true, 0},
        {"UInt8 LangTest_G = 1; #", false, 0},           // a lexical error, no message of its own
        {"UInt8 LangTest_G2 = 1", false, 0},             // the file ends inside a statement
        {"UInt8 LangTest_G3 = 1; LangTest_G3 = LangTest_Src[LangTest_Idx];", false, 1}, // no source
        {"map LangTest_G4 = X;", true, 1},               // the same error in a map only logs
    };
    for (const Case& c : cases) {
        bool finished = false;
        auto log = Parse(c.text, &finished);
        EXPECT_EQ(finished, c.finished) << c.text;
        EXPECT_EQ(log.size(), c.messages) << c.text;
    }
    // Deep nesting is given up, not written past the stack.
    bool finished = true;
    Parse("SInt64 LangTest_Deep = " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";", &finished);
    EXPECT_FALSE(finished);
}

TEST_F(ThemeLanguageTest, TokensAsLongAsTheFileAndLexicalErrorsGiveUpSilently)
{
    // A string and a name of 70,000 bytes each are tokens like any other.
    const std::string text(70000, 'x');
    const std::string name = "LangTest_Long_" + std::string(70000, 'n');
    bool finished = false;
    auto log = Parse("GString LangTest_LongText = \"" + text + "\"; UInt8 " + name + " = 7;", &finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.empty()) << log[0].substr(0, 200);
    ASSERT_NE(Value("LangTest_LongText"), nullptr);
    EXPECT_EQ(Value("LangTest_LongText")->text, std::u16string(70000, u'x'));
    EXPECT_EQ(Int(name.c_str()), 7);

    // A lexical error gives up with no message: the theme's load failure is what reports it.
    const std::string cases[] = {
        "UInt8 LangTest_Lex_0 = 1;\n\n\t@",                           // a byte that starts no token
        "GString LangTest_Lex_1 = \"" + text + "\";\n  \"open",        // a string the end of the file cuts off
        "UInt8 LangTest_Lex_2 = '\\\n';",                              // a character literal cut by a line break
    };
    for (const std::string& c : cases) {
        log = Parse(c, &finished);
        EXPECT_FALSE(finished) << c.substr(0, 40);
        EXPECT_TRUE(log.empty()) << c.substr(0, 40) << ": " << (log.empty() ? "" : log[0]);
    }
}

TEST_F(ThemeLanguageTest, AssignmentChecksByType)
{
    struct Case
    {
        const char* declaration;
        const char* value;
        const char* message; // empty: stored
    };
    const Case cases[] = {
        {"UInt8", "256", "Property '%s' assignment value out of range, UInt8 expected"},
        {"UInt32", "-1", "Property '%s' assignment value out of range, UInt32 expected"},
        {"Bool", "2", "Property '%s' assignment value out of range, Bool expected"},
        {"Bool", "1", ""},
        {"UInt64", "5000000000", ""},
        {"SInt32", "5000000000", "Property '%s' assignment value out of range, SInt32 expected"},
        {"UInt32", "GFlags(GLabelCtrl, GFC_CF_LABEL_TOP)", ""},
        {"UInt64", "GFlags(GLabelCtrl, GFC_CF_LABEL_TOP)", "Property '%s' assignment type mismatch, UInt64 expected"},
        {"UInt64", "GFlags(GCtrl, GFC_CF_DISABLED)", ""},
        {"GRect", "GRect(1, 2)", ""},
        {"GRectMargin", "GRect(1, 2)", "Property '%s' assignment type mismatch, GRectMargin expected"},
        {"GString", "\"text\"", ""},
        {"GString", "5", "Property '%s' assignment type mismatch, String expected"},
        {"GBitmap", "GRect(1, 2)", "Property '%s' assignment type mismatch, GBitmap expected"},
        {"GCursor", "GCursor()", ""},
        {"GBitmap", "0", "Property '%s' assignment type mismatch, GBitmap expected"}, // 0 is no bitmap
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "LangTest_Assign_" + std::to_string(n++);
        auto log = Parse(std::string(c.declaration) + " " + name + " = " + c.value + ";");
        if (!*c.message) {
            EXPECT_TRUE(log.empty()) << c.declaration << " " << c.value << ": " << (log.empty() ? "" : log[0]);
            EXPECT_NE(Value(name.c_str()), nullptr);
            continue;
        }
        char text[256];
        snprintf(text, sizeof text, c.message, name.c_str());
        ASSERT_EQ(log.size(), 1u) << c.value;
        EXPECT_NE(log[0].find(text), std::string::npos) << log[0];
        EXPECT_EQ(Value(name.c_str()), nullptr);
    }
    EXPECT_EQ(Int("LangTest_Assign_6"), 1); // GFC_CF_LABEL_TOP
    // A skin id takes 0 (a null skin) and nothing else; a function id 0 (a null function).
    auto nullSkin = Parse("GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Default = 0;");
    EXPECT_TRUE(nullSkin.empty());
    auto oneSkin = Parse("GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Disable = 1;");
    ASSERT_EQ(oneSkin.size(), 1u);
    EXPECT_NE(oneSkin[0].find("Property id 'GFC_CtrlTheme_Bitmap_Control_Border_Skin_Top_Disable' has unsupported type"),
              std::string::npos);
    EXPECT_TRUE(Parse("GFC_Control_Update_ChildLayout = 0;").empty());
    EXPECT_EQ(theme->Properties().Find(GFC_Control_Update_ChildLayout)->kind, GPropertyValue::Function);
    // An identifier maps the id to another; an id assigned to itself is refused.
    auto log = Parse("UInt8 LangTest_MapSrc = 4; UInt8 LangTest_MapDst = LangTest_MapSrc;"
                     " LangTest_MapDst = LangTest_MapDst;");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Property id 'LangTest_MapDst' is assigned to itself"), std::string::npos);
    ASSERT_NE(Value("LangTest_MapDst"), nullptr);
    EXPECT_EQ(Value("LangTest_MapDst")->kind, GPropertyValue::Mapping);
}

TEST_F(ThemeLanguageTest, ConstructorsBuildValuesAndReportTheirArguments)
{
    struct Case
    {
        const char* declaration;
        const char* value;
        const char* message; // empty: stored
    };
    const Case cases[] = {
        {"GRect", "GRect(1, 2, 3)", "Wrong type for parameter 3 to 'GRect', class 'GSize' expected"},
        {"GColor", "GColor(1, 2)", "(Ln:1, Col:36) Too many parameters to 'GColor'"},
        {"GColor", "GColor(256, 0, 0)", "'GColor' parameter 1 value out of range, expected UInt8"},
        {"GColor", "GColor(10, 20, 30, Hsl)", "Unexpected 'Hsl' in parameter 4 to GColor, GColor::Model expected"},
        {"GColor", "GColor(Nocolour)", "Unknown color name 'Nocolour' in parameter 0 to GColor"},
        {"GColorCombine", "GColorCombine(Foo, Bar)",
         "Unexpected 'Bar' in parameter 2 to GColorCombine, GColorCombine::CombineOp expected"},
        {"GPropertyId", "GPropertyId(LangTest_None)",
         "PropertyId 'LangTest_None' specified in parameter 1 to GPropertyId() is not registered"},
        {"UInt32", "GFlags(NoType)", "Unknown control flag type 'NoType'"},
        {"UInt32", "GFlags(GLabelCtrl, Nope)", "Flag 'Nope' not found in flag type 'GLabelCtrl'"},
        {"UInt32", "GFlags(GLabelCtrl, \"s\")", "Too many parameters to 'GFlags'"},
        {"GSize", "GSize()", "(Ln:1, Col:1) Too few parameters to 'GSize'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "LangTest_Ctor_" + std::to_string(n++);
        auto log = Parse(std::string(c.declaration) + " " + name + " = " + c.value + ";");
        ASSERT_EQ(log.size(), 1u) << c.value;
        EXPECT_NE(log[0].find(c.message), std::string::npos) << log[0];
    }
    struct Good
    {
        const char* declaration;
        const char* value;
        GPropertyValue expected;
    };
    auto rect = [](int l, int t, int r, int b) {
        GPropertyValue v;
        v.kind = GPropertyValue::Rect;
        v.rect = GRect{l, t, r, b};
        return v;
    };
    auto color = [](GColor c) {
        GPropertyValue v;
        v.kind = GPropertyValue::Int;
        v.number = static_cast<int32_t>(c);
        return v;
    };
    const Good goods[] = {
        {"GRect", "GRect(10, 20)", rect(0, 0, 9, 19)},
        {"GRect", "GRect(3, 4, GSize(10, 20))", rect(3, 4, 12, 23)},
        {"GColor", "GColor(255, 0, 0)", color(0x00FF0000)},
        {"GColor", "GColor(Red, 128)", color(0x80FF0000)},
        {"GColor", "GColor(darkseagreen)", color(0x008FBC8F)},
        {"GColor", "GColor(0x80FF0000)", color(0x80FF0000)},
        {"GColor", "GColor(120, 255, 255, Hsv)", color(0x0000FF00)},
        {"GColor", "GColor(1, 2, 3, 4)", color(0x04010203)},
    };
    for (const Good& g : goods) {
        std::string name = "LangTest_Good_" + std::to_string(n++);
        auto log = Parse(std::string(g.declaration) + " " + name + " = " + g.value + ";");
        EXPECT_TRUE(log.empty()) << g.value;
        const GPropertyValue* v = Value(name.c_str());
        ASSERT_NE(v, nullptr) << g.value;
        EXPECT_EQ(v->kind, g.expected.kind) << g.value;
        EXPECT_EQ(v->rect, g.expected.rect) << g.value;
        EXPECT_EQ(v->number, g.expected.number) << g.value;
    }
    // GFlags: a conflicting name warns and is left out; separate fields combine.
    auto log = Parse("UInt32 LangTest_Flags1 = GFlags(GLabelCtrl, GFC_CF_LABEL_TOP, GFC_CF_LABEL_BOTTOM);"
                     "UInt32 LangTest_Flags2 = GFlags(GLabelCtrl, GFC_CF_LABEL_TOP, GFC_CF_LABEL_LEFT);");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Warning : Flags - (Ln:1, Col:63) Duplicate or conflicting flag definition 'GFC_CF_LABEL_BOTTOM'");
    EXPECT_EQ(Int("LangTest_Flags1"), 0x1);
    EXPECT_EQ(Int("LangTest_Flags2"), 0x5);
}

TEST_F(ThemeLanguageTest, StylesInterfaceBlocksAndIndirectLookUps)
{
    auto log = Parse("style LangTest_StyleA { GFC_Control_Border_Color_Frame = GColor(1, 2, 3); }\n"
                     "LangTest_StyleA { GFC_Control_Label_Color_Text_Default = GColor(4, 5, 6); }\n"
                     "GColor LangTest_Ind = GColor(0, 0, 0);\n"
                     "LangTest_Ind = LangTest_StyleA[GFC_Control_Border_Color_Frame];\n"
                     "map GFC_Control_Label = LangTest_StyleA;\n");
    EXPECT_TRUE(log.empty()) << log[0];
    const GPropertyValue* style = Value("LangTest_StyleA");
    ASSERT_NE(style, nullptr);
    ASSERT_NE(style->style, nullptr);
    // The interface block replaced the style: it holds only its own statement's value.
    EXPECT_EQ(style->style->FindProperty(GFC_Control_Border_Color_Frame), nullptr);
    ASSERT_NE(style->style->FindProperty(GFC_Control_Label_Color_Text_Default), nullptr);
    EXPECT_EQ(Value("LangTest_Ind")->kind, GPropertyValue::Indirect);
    // The delegate answers the label's colour from the style.
    const GPropertyValue* delegated = theme->Properties().Find(GFC_Control_Label_Color_Text_Default);
    ASSERT_NE(delegated, nullptr);
    EXPECT_EQ(delegated->number, 0x040506);
}

// A font file follows the rule of the theme's other files: it is opened inside the working folder only. Named
// outside it (absolute, or climbing out), or not found inside, it is looked for by its name alone, below the
// resource directory and among the system's installed fonts. The face is the installed IPA P Gothic (a family
// of its own), copied into the theme's folder and beside it under other names.
TEST(ThemeFontFiles, AreOpenedInsideTheWorkingFolderOrFoundByName)
{
    plat::testing::GfcTestHost host(64, 64, false);
    GfcStartKit();
    GSetFreeTypeFonts(true);
    const std::string installed = plat::fonts::FindFontFile("IPAPGothic", false, false);
    ASSERT_NE(installed.find("ipagp"), std::string::npos) << installed;
    const std::filesystem::path root = std::filesystem::absolute("theme_fonts");
    std::filesystem::create_directories(root / "theme" / "Fonts");
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(installed, root / "theme" / "Fonts" / "in.ttf", overwrite);
    std::filesystem::copy_file(installed, root / "outside.ttf", overwrite);
    const std::string installedName = installed.substr(installed.find_last_of('/') + 1);
    struct Case
    {
        std::string file;
        bool face; // the named face is used
    } cases[] = {
        {"Fonts/in.ttf", true},                   // inside the working folder
        {"Fonts\\in.ttf", true},                  // the same with a backslash
        {"in.ttf", true},                         // by name, below the resource directory
        {"../outside.ttf", false},                // climbs out
        {"Fonts/../../outside.ttf", false},       // climbs out through a folder
        {(root / "outside.ttf").string(), false}, // absolute, outside
        {installed, true},                        // absolute, an installed font: found by its name
        {installedName, true},                    // an installed font's file name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GRef<GPropertyInterface> theme;
        theme.Adopt(new GPropertyInterface());
        ThemeParser parser(theme.Get());
        parser.Setup();
        std::string text = "GFont LangTest_FileFont = GFont(\"" + c.file + "\", \"NoSuchFamily\", \"Regular\", 12);";
        for (size_t at = 0; (at = text.find('\\', at)) != std::string::npos; at += 2)
            text.insert(at, "\\");
        ASSERT_TRUE(parser.ParseStream(text, GString::FromUtf8((root / "theme").string().c_str())));
        uint16_t id = GPropertyId::FindByName("LangTest_FileFont");
        const GPropertyValue* value = id ? theme->Properties().Find(id) : nullptr;
        ASSERT_TRUE(value && value->object);
        auto* font = static_cast<GFont*>(value->object->CastToClass(GFont::StaticType()->classId));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetFamilyName().ToUtf8() == "IPAPGothic", c.face) << font->GetFamilyName().ToUtf8();
    }
    GSetFreeTypeFonts(false);
    std::filesystem::remove_all(root);
}

TEST_F(ThemeLanguageTest, IncludesResolveAgainstTheCurrentDirectoryAndStayInTheRoot)
{
    files["Sub/a.thm"] = "UInt8 LangTest_IncA = 1; include \"b.thm\"; resource_path \"Res\";";
    files["Sub/b.thm"] = "UInt8 LangTest_IncB = 2;";
    files["b.thm"] = "UInt8 LangTest_IncTop = 3;";
    files["Sub/Res/x"] = "";
    files["loop.thm"] = "include \"loop.thm\";";
    for (int i = 0; i < 40; ++i) {
        std::string next = "\"deep" + std::to_string(i + 1) + ".thm\"";
        files["deep" + std::to_string(i) + ".thm"] = "include " + next + ";";
        // Each file includes the next twice: 2^20 parses unless the load's count stops them.
        std::string fan = "\"fan" + std::to_string(i + 1) + ".thm\"";
        files["fan" + std::to_string(i) + ".thm"] = i < 20 ? "include " + fan + "; include " + fan + ";" : "";
    }
    auto log = Parse("include \"Sub/a.thm\"; include \"b.thm\"; include \"Sub/a.thm\";");
    // The second include of a.thm parses it again (with b.thm): both declarations are duplicates.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("('a.thm', Ln:1, Col:7) Duplicate declaration of PropertyId 'LangTest_IncA'"),
              std::string::npos)
        << log[0];
    EXPECT_EQ(Int("LangTest_IncA"), 1);
    EXPECT_EQ(Int("LangTest_IncB"), 2);
    EXPECT_EQ(Int("LangTest_IncTop"), 3);
    std::set<GString> expectedUsed = {GString(u"Sub/a.thm"), GString(u"Sub/b.thm"), GString(u"b.thm")};
    EXPECT_EQ(used, expectedUsed);

    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"include \"missing.thm\";", "Error   : File - (Ln:1, Col:1) Unable to find include file 'missing.thm' in '' "
                                     "directory."},
        {"include \"Nope/x.thm\";", "Error   : File - (Ln:1, Col:1) Unable to find include working directory 'Nope/'"},
        {"include \"Sub/../../etc/passwd\";", "Unable to find include file 'passwd'"},
        {"include \"/etc/passwd\";", "Unable to find include file 'passwd'"},
        {"resource_path \"Missing\";", "Error   : File - (Ln:1, Col:15) Unable to find resource directory "
                                       "'/memory/Missing'"},
        {"resource_path \"../..\";", "Unable to find resource directory"},
        {"include \"loop.thm\";", "Include of 'loop.thm' would parse it inside itself"},
        {"include \"deep0.thm\";", "Include of 'deep32.thm' nests deeper than 32 files"},
        {"include \"fan0.thm\";", "is more than the 1024 included files of one load"},
    };
    for (const Case& c : cases) {
        auto lines = Parse(c.text);
        ASSERT_FALSE(lines.empty()) << c.text;
        EXPECT_NE(lines.back().find(c.message), std::string::npos) << lines.back();
    }
}

TEST_F(ThemeLanguageTest, BlockHeadsIndirectLookUpsAndScopesOfIncludes)
{
    struct Case
    {
        const char* text;
        bool finished;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        // An interface-typed name with an empty block is an empty block.
        {"GFC_Control_DefaultBorder_Style { }", true, {}},
        // An unregistered name's block is parsed as statements of a discarded block: a layer is a syntax error.
        {"LangTest_Nowhere { layer; }", true,
         {"Error   : Decl - (Ln:1, Col:1) PropertyId 'LangTest_Nowhere' not registered",
          "Error   : Syntax - (Ln:1, Col:20) Unexpected 'layer' in the identifier assignment statement"}},
        // The same block's error closed by its brace ends it quietly; the stray brace after it ends the file.
        {"LangTest_Nowhere2 { layer { } }", false,
         {"Error   : Decl - (Ln:1, Col:1) PropertyId 'LangTest_Nowhere2' not registered"}},
        // The index's type must be the destination's.
        {"GColor LangTest_IdxDest = GColor(0, 0, 0);\nLangTest_IdxDest = GFC_Control_DefaultBorder_Style[GFC_Control_Font_Normal];",
         false,
         {"Error   : Type - (Ln:2, Col:52) Type of id 'LangTest_IdxDest' does not match lookup index id "
          "'GFC_Control_Font_Normal', 'GColor' expected"}},
        // The source must be a property interface.
        {"GColor LangTest_IdxDest2 = GColor(0, 0, 0);\n"
         "LangTest_IdxDest2 = GFC_Control_Font_Normal[GFC_Control_Border_Color_Frame];",
         false,
         {"Error   : Type - (Ln:2, Col:21) Type of indirect lookup id 'GFC_Control_Font_Normal' is not convertible to "
          "GPropertyInterface"}},
        // An include inside a with-block is refused; the parse goes on.
        {"with LangTest_W { include \"x.thm\"; }", true,
         {"Error   : Syntax - (Ln:1, Col:19) 'include' is only allowed in the outer file scope"}},
    };
    for (const Case& c : cases) {
        bool finished = false;
        EXPECT_EQ(Parse(c.text, &finished), c.log) << c.text;
        EXPECT_EQ(finished, c.finished) << c.text;
    }
    // A resource path set in an included file no longer applies once that file has ended.
    files["Res/img.tga"] = "";
    files["inc.thm"] = "resource_path \"Res\";";
    Parse("include \"inc.thm\"; resource_path \"Nope\";");
    ThemeParser parser(theme.Get());
    parser.Setup();
    files["main.thm"] = "";
    parser.ParseStream("include \"inc.thm\";", GString());
    EXPECT_EQ(parser.ResourceDirectoryPath(), "/memory");
}

TEST(ThemeResolvePathTest, SplitsAndJoinsAsTheParserDoes)
{
    struct Case
    {
        const char* path;
        const char* base;
        const char* current;
        const char* root;
        const char* directory;
        const char* name;
        const char* full;
    };
    const Case cases[] = {
        {"Sub/a.thm", "/w", "/w", "", "Sub/", "a.thm", "/w/Sub/a.thm"},      // below the working directory
        {"b.thm", "/w", "/w/Sub", "", "Sub/", "b.thm", "/w/Sub/b.thm"},      // in the current subdirectory
        {"../c.thm", "/w", "/w/Sub", "", "", "c.thm", "/w/c.thm"},           // one level up from it
        {"../../c.thm", "/w", "/w/Sub", "", "", "c.thm", "/w/c.thm"},        // never above the working directory
        {"C:/x/y.thm", "/w", "/w", "C:/", "x/", "y.thm", "C:/x/y.thm"},      // a drive root
        {"/usr/share/z", "/w", "/w", "/usr/", "share/", "z", "/usr/share/z"}, // a root with its first directory
        {"/w/Sub/d.thm", "/w", "/w", "", "Sub/", "d.thm", "/w/Sub/d.thm"},  // the current path taken off
    };
    for (const Case& c : cases) {
        ThemeParser::ResolvedPath r = ThemeParser::ResolvePath(c.path, c.base, c.current);
        EXPECT_EQ(r.root, c.root) << c.path;
        EXPECT_EQ(r.directory, c.directory) << c.path;
        EXPECT_EQ(r.name, c.name) << c.path;
        EXPECT_EQ(r.full, c.full) << c.path;
    }
}

} // namespace
} // namespace talveri::test
