// Loading theme files: the theme object's state after a load, the parse log file or the messages kept in the
// theme, and the loader's operations.

#include "client/theme/language/GBitmapCtrlThemeLoader.h"

#include "platform/testing/clock.h"
#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace talveri::test {
namespace {

// Runs the theme loader on small files written to the working directory and checks the returned or
// filled theme, the log on disk and the messages held in the theme. A test writes its input with
// Write, loads it by LoadFromFile or by Load with a description from Info, then reads the log back
// through ReadLog or LogBody. The file names are fixed and relative, so two runs in one directory
// would disturb each other.
class ThemeLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<plat::testing::GfcTestHost>(64, 64, false);
        GfcStartKit();
        // Several tests assert that no log exists, so one left from an earlier run must go first.
        std::filesystem::remove("ThemeParseLog.txt");
        loader.Adopt(new GBitmapCtrlThemeLoader());
    }
    void TearDown() override
    {
        // Removing a path that does not exist is no error, so one list serves every test.
        for (const char* name : {"ThemeParseLog.txt", "good.thm", "bad.thm", "Sub/back.thm"})
            std::filesystem::remove(name);
        // Must follow the removal of Sub/back.thm, because remove throws on a directory that is
        // not empty.
        std::filesystem::remove("Sub");
    }
    static void Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a load starts.
        std::ofstream(name, std::ios::binary) << text;
    }
    static std::string ReadLog()
    {
        std::ifstream in("ThemeParseLog.txt", std::ios::binary);
        std::stringstream text;
        // A missing log reads as an empty string; tests that need the difference ask the file
        // system.
        text << in.rdbuf();
        return text.str();
    }
    // The log without its time header.
    static std::string LogBody()
    {
        std::string text = ReadLog();
        // With the header "[Jan 01, 2009 - 00:00:00] " the match is at index 24, so the body
        // starts at 26.
        size_t end = text.find("] ");
        return end == std::string::npos ? text : text.substr(end + 2);
    }
    // The caller owns the returned object and adopts it into a GRef.
    GBitmapCtrlThemeLoadInfo* Info(const char16_t* file, uint32_t flags)
    {
        auto* info = static_cast<GBitmapCtrlThemeLoadInfo*>(loader->CreateLoadInfo(GString(file)));
        info->settings.loadFlags = flags;
        return info;
    }

    // Members are destroyed in reverse order: the loader goes before the host, and the clock last.
    plat::testing::FakeClockScope clock;
    std::unique_ptr<plat::testing::GfcTestHost> host;
    GRef<GBitmapCtrlThemeLoader> loader;
};

TEST_F(ThemeLoaderTest, MissingFileWritesTheHeaderAndOneLine)
{
    EXPECT_EQ(loader->LoadFromFile(GString(u"missing.thm")), nullptr);
    EXPECT_EQ(ReadLog(), "[Jan 01, 2009 - 00:00:00] Messages while processing 'missing.thm'\n\n"
                         "**FATAL ERROR** Cannot open theme file 'missing.thm'\n");
}

TEST_F(ThemeLoaderTest, MessagesGoToTheLogTheThemeOrNowhere)
{
    Write("bad.thm", "UInt8 LoaderTest_Bad = 256; UInt8 LoaderTest_Ok = 1;\n#");
    struct Case
    {
        uint32_t flags;
        bool logFile;
        bool inTheme;
    };
    // Bit 0x2 moves the messages into the theme and bit 0x1 drops them; 0x3 shows that 0x1 wins.
    const Case cases[] = {{0, true, false}, {0x2, false, true}, {0x1, false, false}, {0x3, false, false}};
    // A declaration assigns at the position of its type name.
    const std::string expected = "Error   : Type - (Ln:1, Col:1) Property 'LoaderTest_Bad' assignment value out of "
                                 "range, UInt8 expected\n**FATAL ERROR** Failed to parse theme file 'bad.thm'\n";
    for (const Case& c : cases) {
        // The first case leaves a log behind, which would make the exists check fail for the later
        // ones.
        std::filesystem::remove("ThemeParseLog.txt");
        GRef<GBitmapCtrlTheme> theme;
        theme.Adopt(new GBitmapCtrlTheme(GString()));
        GRef<GBitmapCtrlThemeLoadInfo> info;
        info.Adopt(Info(u"bad.thm", c.flags));
        EXPECT_FALSE(loader->Load(info.Get(), theme.Get()));
        EXPECT_FALSE(theme->IsLoaded());
        ASSERT_NE(theme->GetLoadInfo(), nullptr);
        EXPECT_EQ(theme->GetLoadInfo()->settings.loadFlags, c.flags); // the failed load's description
        EXPECT_EQ(std::filesystem::exists("ThemeParseLog.txt"), c.logFile) << c.flags;
        if (c.logFile) {
            EXPECT_EQ(LogBody(), "Messages while processing 'bad.thm'\n\n" + expected);
        }
        EXPECT_EQ(theme->GetMessages()->ToUtf8(), c.inTheme ? expected : "") << c.flags;
    }
}

TEST_F(ThemeLoaderTest, AnIncludedFileThatGivesUpAtALexicalErrorEndsAloneAndLogsNothing)
{
    Write("good.thm", "include \"bad.thm\"; UInt8 LoaderTest_After = 3;");
    // The @ stops this file on its second line, silently, whereas the # in a main file fails the
    // whole load.
    Write("bad.thm", "UInt8 LoaderTest_Included = 2;\n@ UInt8 LoaderTest_Lost = 1;");
    // The main file goes on after the include; no message is written, so there is no log file.
    GRef<GPropertyInterface> result;
    result.Adopt(loader->LoadFromFile(GString(u"good.thm")));
    ASSERT_TRUE(result);
    auto* theme = static_cast<GBitmapCtrlTheme*>(result.Get());
    EXPECT_TRUE(theme->IsLoaded());
    EXPECT_NE(theme->FindProperty(GPropertyId::FindByName("LoaderTest_After")), nullptr);
    EXPECT_FALSE(std::filesystem::exists("ThemeParseLog.txt"));
}

TEST_F(ThemeLoaderTest, ACleanLoadKeepsTheOldLogAndFillsTheTheme)
{
    // Any truncation or appending by the loader would change these three bytes.
    Write("ThemeParseLog.txt", "old");
    // An ofstream creates no directories, so this comes before the Write into Sub.
    std::filesystem::create_directory("Sub");
    Write("Sub/back.thm", "UInt8 LoaderTest_Good = 5; style GFC_Control_StandardButton_Style { }");
    GRef<GPropertyInterface> result;
    result.Adopt(loader->LoadFromFile(GString(u"Sub\\back.thm")));
    ASSERT_TRUE(result);
    auto* theme = static_cast<GBitmapCtrlTheme*>(result.Get());
    EXPECT_TRUE(theme->IsLoaded());
    EXPECT_EQ(theme->GetFileName().ToUtf8(), "back.thm");
    // The base directory is the working directory, not Sub, although the file lies there.
    EXPECT_EQ(theme->GetBaseDirectory().ToUtf8(), std::filesystem::current_path().string());
    EXPECT_EQ(theme->GetLoadInfo()->fileName.ToUtf8(), "Sub\\back.thm");
    EXPECT_NE(theme->FindProperty(GPropertyId::FindByName("LoaderTest_Good")), nullptr);
    EXPECT_NE(theme->FindProperty(GFC_Control_StandardButton_Style), nullptr);
    EXPECT_EQ(ReadLog(), "old");
}

TEST_F(ThemeLoaderTest, LoadWithInfoOfAnotherClassTouchesNothing)
{
    // An instance of the plain base class, which the loader has to turn down before it opens a
    // log.
    GRef<GCtrlThemeLoadInfo> other;
    other.Adopt(new GCtrlThemeLoadInfo());
    EXPECT_EQ(loader->LoadWithInfo(other.Get()), nullptr);
    EXPECT_FALSE(std::filesystem::exists("ThemeParseLog.txt"));
    EXPECT_FALSE(loader->Load(nullptr, nullptr));
    // The kit creates the loader by its class name.
    GObject* made = GCreateObjectByName("GBitmapCtrlThemeLoader");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(GCtrlThemeLoader::StaticType()->classId));
    made->Release();
}

} // namespace
} // namespace talveri::test
