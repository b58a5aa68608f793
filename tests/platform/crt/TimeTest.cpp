/*
 * Checks that strftime, as this program sees it, writes English names whatever locale the process
 * or the thread is in. ExpectEnglishNames holds the expected texts and is run first in the default
 * locale, then under a foreign locale that ForeignLocaleTest compiles into a scratch folder and
 * selects through the environment. Before relying on that locale, the test proves with glibc's own
 * strftime that it is really in force.
 */
#include "win32/crt.h"

#include "engine/system/NiAddressSanitizer.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <string>

#if NI_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// glibc keeps, for the life of the process, the locale path it reads from LOCPATH when it
// loads a locale: not a leak of the code under test.
#if NI_ADDRESS_SANITIZER
using KeptByGlibc = __lsan::ScopedDisabler;
#else
struct KeptByGlibc
{
};
#endif

char* SetProcessLocale(const char* name)
{
    // A named object lives until the function returns, so it covers the whole setlocale call; an
    // unnamed temporary would be gone before it.
    KeptByGlibc kept;
    return setlocale(LC_ALL, name);
}

// Converts calendar numbers to the offsets struct tm uses: 2009 and 12 become 109 and 11. The
// weekday, 0 for Sunday, is not derived from the date, so the caller must pass the matching one.
struct tm MakeTime(int year, int month, int day, int hour, int minute, int second, int weekday)
{
    struct tm time = {};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_wday = weekday;
    return time;
}

std::string Format(const char* format, const struct tm& time)
{
    char buffer[128];
    // The length is 0 when the text does not fit, which yields an empty string and leaves the
    // unspecified buffer contents unread.
    size_t length = strftime(buffer, sizeof(buffer), format, &time);
    return std::string(buffer, length);
}

// Month names of the "C" locale, checked in whatever locale the process is in.
void ExpectEnglishNames()
{
    struct Case
    {
        struct tm time;
        const char* format;
        const char* text;
        const char* what;
    } cases[] = {
        {MakeTime(2009, 12, 5, 7, 8, 9, 6), "[%b %d, %Y - %H:%M:%S] ", "[Dec 05, 2009 - 07:08:09] ",
         "the theme log's header: abbreviated month, day padded to two digits"},
        {MakeTime(2010, 1, 31, 23, 59, 0, 0), "%B %A %a", "January Sunday Sun", "full month and day names"},
        {MakeTime(2011, 5, 1, 12, 0, 0, 0), "%b %B %p", "May May PM", "May, and the English afternoon mark"},
        {MakeTime(2012, 9, 14, 0, 0, 0, 5), "%x %X", "09/14/12 00:00:00", "date and time forms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.format, c.time), c.text) << c.what;
}

TEST(TimeTest, FormatsInTheCLocale)
{
    ExpectEnglishNames();

    // Eight bytes separate the two cases: "December 2009" needs 13 and a terminator, "Dec 09"
    // needs 6 and a terminator.
    char small[8] = "keep";
    struct tm time = MakeTime(2009, 12, 5, 7, 8, 9, 6);
    EXPECT_EQ(strftime(small, sizeof(small), "%B %Y", &time), 0u) << "too small for the text and terminator";
    EXPECT_EQ(strftime(small, sizeof(small), "%b %y", &time), 6u) << "fits with its terminator";
    EXPECT_STREQ(small, "Dec 09");
    EXPECT_EQ(strftime(small, sizeof(small), nullptr, &time), 0u);
    EXPECT_EQ(strftime(small, sizeof(small), "%Y", nullptr), 0u);
}

// A locale of our own with other month names, built where glibc's locale compiler is present.
class ForeignLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stream is a temporary, closed at the end of this statement, so the source is fully
        // on disk before localedef reads it.
        std::ofstream(m_folder / "source") << "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
                                              "LC_TIME\n"
                                              "abday \"Dm\";\"Ln\";\"Mr\";\"Mc\";\"Jv\";\"Vn\";\"Sm\"\n"
                                              "day \"Dim\";\"Lun\";\"Mar\";\"Mer\";\"Jeu\";\"Ven\";\"Sam\"\n"
                                              "abmon \"Jnv\";\"Fvr\";\"Mrs\";\"Avr\";\"Mai\";\"Jun\";\"Jul\";"
                                              "\"Aou\";\"Spt\";\"Oct\";\"Nvb\";\"Dcm\"\n"
                                              "mon \"Janvier\";\"Fevrier\";\"Mars\";\"Avril\";\"Mai\";\"Juin\";"
                                              "\"Juillet\";\"Aout\";\"Septembre\";\"Octobre\";\"Novembre\";"
                                              "\"Decembre\"\n"
                                              "d_t_fmt \"%a %d %b %Y %T\"\nd_fmt \"%d.%m.%Y\"\nt_fmt \"%T\"\n"
                                              "am_pm \"am\";\"pm\"\nt_fmt_ampm \"\"\nEND LC_TIME\n";
        std::string command = "localedef -c -f ANSI_X3.4-1968 -i '" + m_folder / "source" + "' '" +
                              m_folder / "xx_TEST" + "' >/dev/null 2>&1";
        // The exit status is not used, since localedef can report warnings and still write the
        // locale under -c; the check for LC_TIME below decides instead.
        int ignored = std::system(command.c_str());
        (void)ignored;
        if (!std::filesystem::exists(m_folder / "xx_TEST/LC_TIME"))
            GTEST_SKIP() << "glibc's locale compiler (localedef, package locales) is not installed";
        // LOCPATH sends glibc to the scratch folder, and LC_ALL outranks the other locale
        // variables, so setlocale with an empty name picks xx_TEST.
        setenv("LOCPATH", m_folder.Path().c_str(), 1);
        setenv("LC_ALL", "xx_TEST", 1);
    }

    void TearDown() override
    {
        // The process locale and both variables are process-wide, so later tests would otherwise
        // inherit them. This also runs after a skipped SetUp.
        SetProcessLocale("C");
        unsetenv("LC_ALL");
        unsetenv("LOCPATH");
    }

    talveri::test::ScratchFolder m_folder;
};

TEST_F(ForeignLocaleTest, MonthNamesStayEnglish)
{
    // The program takes its locale from the environment, as one that calls setlocale does.
    ASSERT_NE(SetProcessLocale(""), nullptr);
    char native[32];
    // The parentheses around strftime below keep a function-like macro of that name from
    // expanding, so the call reaches the library's function.
    struct tm time = MakeTime(2009, 12, 5, 7, 8, 9, 6);
    (strftime)(native, sizeof(native), "%b", &time);
    // Without this proof the English names below could pass merely because the foreign locale had
    // not taken effect.
    ASSERT_STREQ(native, "Dcm") << "glibc's own strftime follows the process locale";
    ExpectEnglishNames();

    // A thread locale of its own changes nothing either.
    SetProcessLocale("C");
    locale_t foreign;
    {
        KeptByGlibc kept;
        foreign = newlocale(LC_ALL_MASK, "xx_TEST", static_cast<locale_t>(nullptr));
    }
    ASSERT_NE(foreign, static_cast<locale_t>(nullptr));
    // Applies to the calling thread alone and returns the locale to put back. The process is in
    // "C" again by now, so "Decembre" can come from nowhere but this thread locale.
    locale_t previous = uselocale(foreign);
    (strftime)(native, sizeof(native), "%B", &time);
    EXPECT_STREQ(native, "Decembre");
    ExpectEnglishNames();
    // The thread must leave the locale before it is freed, as freeing one still in use is
    // undefined.
    uselocale(previous);
    freelocale(foreign);
}

} // namespace
