/*
 * Checks the typed log, where a line is an optional time stamp, a type name, two fields and the
 * text, separated by commas. Printed lines go through a writer function into g_written, and Take
 * hands them over and empties the list between checks. Other tests cover the mask that turns types
 * on and off by name, the list of names, and the parser that splits a line back into its fields.
 * Names, mask and line length outlive a test, so the fixture sets them anew each time.
 */
#include "client/net/transport/qnt_logtype.h"

#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/transport_error.h"
#include "platform/testing/clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qnt_logtype_test_cases {

std::vector<std::string> g_written;

// Copies the line, so the record does not depend on how long the log keeps its buffer.
void Writer(const char* line)
{
    g_written.emplace_back(line);
}

class QntLogtypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_written.clear();
        qnt_logtype_init(Writer);
        // Has to follow qnt_logtype_init, which brings the time stamp back; without it the
        // expected lines would begin with a changing time.
        qnt_set_log_timestamp(nullptr);
        qnt_set_logmask_all(0xffffffffu);
        qnt_set_log_line_length(QNT_LOGTYPE_LINE_LENGTH);
        // Named after the init, as again in the time stamp test. TypeNamesInOneText relies on no
        // names being left over from other tests.
        ASSERT_EQ(qnt_set_logtype_name(3, "conn"), 0);
    }
    void TearDown() override
    {
        qnt_logtype_init(nullptr);
        qnt_set_logmask_all(0xffffffffu);
        qnt_set_log_line_length(QNT_LOGTYPE_LINE_LENGTH);
    }

    static std::vector<std::string> Take()
    {
        std::vector<std::string> written;
        // The swap leaves g_written empty, so the next call returns only newer lines.
        written.swap(g_written);
        return written;
    }
};

TEST_F(QntLogtypeTest, EachPieceOfTheTextIsOneLine)
{
    // The type is padded on the left to 5 characters and the two fields to 6 each. A line end
    // closes a piece, so a final one adds no empty line, while two in a row do produce one.
    struct Case
    {
        const char* text;
        int lineLength;
        std::vector<std::string> lines;
    } cases[] = {
        {"hello 5", 65535, {" conn,    a1,    b2,hello 5"}},                           // fields padded
        {"one\ntwo\n", 65535, {" conn,    a1,    b2,one", " conn,    a1,    b2,two"}}, // split at line ends
        {"one\n\ntwo", 65535, {" conn,    a1,    b2,one", " conn,    a1,    b2,", " conn,    a1,    b2,two"}},
        {"abcdef\nxy", 3, {" conn,    a1,    b2,abc", " conn,    a1,    b2,xy"}}, // each piece cut
        {"", 65535, {}},                                                          // no text, no line
    };
    for (const Case& c : cases) {
        // The limit holds for the text of each piece and not for the fields before it: with 3,
        // "abcdef" becomes "abc" and "xy" stays whole.
        qnt_set_log_line_length(c.lineLength);
        qnt_logtype_printf(3, "a1", "b2", "%s", c.text);
        EXPECT_EQ(Take(), c.lines) << c.text;
    }
    // Long fields are not cut by their widths.
    ASSERT_EQ(qnt_set_logtype_name(4, "network"), 0);
    qnt_logtype_printf(4, "abcdefgh", "", "x");
    EXPECT_EQ(Take(), std::vector<std::string>{"network,abcdefgh,      ,x"});
}

TEST_F(QntLogtypeTest, TheTimeStampComesFirst)
{
    plat::testing::FakeClockScope clock;
    // Midnight UTC with an offset of 540 minutes reads as 09:00 in the stamp.
    ASSERT_TRUE(plat::testing::SetFakeSystemTime(1230768000, 250));
    ASSERT_TRUE(plat::testing::SetFakeTimeZoneOffset(540));
    qnt_update_time();
    qnt_logtype_init(Writer); // brings back the long time stamp
    ASSERT_EQ(qnt_set_logtype_name(3, "conn"), 0);
    qnt_logtype_printf(3, "a", "b", "text, with a comma");
    std::vector<std::string> lines = Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "2009/01/01 09:00:00.250, conn,     a,     b,text, with a comma");

    // The parser gives the fields back without their padding.
    char stamp[32], type[8], a[8], b[8], text[32];
    // Only the first four commas separate fields, so the comma inside the text comes back as part
    // of it.
    ASSERT_EQ(qnt_parse_logtype_line(lines[0].c_str(), static_cast<int>(lines[0].size()), stamp, sizeof(stamp), type,
                                     sizeof(type), a, sizeof(a), b, sizeof(b), text, sizeof(text)),
              QNT_OK);
    EXPECT_STREQ(stamp, "2009/01/01 09:00:00.250");
    EXPECT_STREQ(type, "conn");
    EXPECT_STREQ(a, "a");
    EXPECT_STREQ(b, "b");
    EXPECT_STREQ(text, "text, with a comma");
}

TEST_F(QntLogtypeTest, TheMaskSwitchesTypesByName)
{
    ASSERT_EQ(qnt_set_logtype_name(0, "net"), 0);
    // Two types share a name on purpose: one call by name has to switch both and return 2.
    ASSERT_EQ(qnt_set_logtype_name(1, "net"), 0);
    ASSERT_EQ(qnt_set_logtype_name(2, "ui"), 0);
    // Types run from 0 to 31, one for each bit of the mask.
    EXPECT_EQ(qnt_set_logtype_name(32, "x"), -1);
    EXPECT_EQ(qnt_set_logtype_name(-1, "x"), -1);

    // Prints one line and tells whether it came out; Take also clears it away for the next
    // question.
    auto written = [](int type) {
        qnt_logtype_printf(type, "", "", "x");
        return !Take().empty();
    };
    // The steps build on each other: each starts from the mask the one before has left, so their
    // order matters.
    struct Step
    {
        const char* name;
        int value;
        int matched;
        bool net;
        bool ui;
    } steps[] = {
        {"net", 0, 2, false, true},                               // 0 clears every type of the name
        {"net", -1, 2, true, true},                               // below 0 flips ...
        {"net", -1, 2, false, true},                              // ... so twice leaves it as it was
        {"net", 5, 2, true, true},                                // above 0 sets
        {"ui", 0, 1, true, false},   {"none", 1, 0, true, false}, // an unknown name changes nothing
    };
    for (const Step& s : steps) {
        EXPECT_EQ(qnt_set_logmask(s.name, s.value), s.matched);
        EXPECT_EQ(written(0), s.net) << s.name << " " << s.value;
        EXPECT_EQ(written(1), s.net);
        EXPECT_EQ(written(2), s.ui);
    }
    qnt_set_logmask_all(0);
    EXPECT_FALSE(written(0));
    qnt_set_logmask_all(0xffffffffu);
    EXPECT_FALSE(written(32)) << "no such type";
}

TEST_F(QntLogtypeTest, TypeNamesInOneText)
{
    ASSERT_EQ(qnt_set_logtype_name(0, "net"), 0);
    ASSERT_EQ(qnt_set_logtype_name(7, "ui"), 0);
    ASSERT_EQ(qnt_set_logtype_name(9, std::string(40, 'n').c_str()), 0);
    char out[64];
    // The names come in order of type number, 0, 3, 7 and 9, with "conn" from SetUp. That makes 12
    // + 31 = 43 characters, which is also the result.
    std::string expected = "net conn ui " + std::string(31, 'n');
    EXPECT_EQ(qnt_get_log_types(out, sizeof(out)), static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(out), expected) << "names are cut to 31 characters";
    char small[10];
    // Ten bytes hold "net conn" and its terminator, but not " ui" as well. A name that does not
    // fit is left out whole, and the text still ends properly.
    EXPECT_EQ(qnt_get_log_types(small, sizeof(small)), QNT_E_FULL);
    EXPECT_EQ(std::strlen(small), 8u);
    EXPECT_EQ(std::string(small).rfind("net conn", 0), 0u);
}

TEST_F(QntLogtypeTest, ParsedFieldsStayInTheirBuffers)
{
    struct Case
    {
        const char* line;
        int size;
        int result;
        const char* fields[5];
    } cases[] = {
        {"t, x,  y,   z,text", 16, QNT_OK, {"t", "x", "y", "z", "text"}}, // blanks after commas skipped
        {"t,x,y,z,", 16, QNT_OK, {"t", "x", "y", "z", ""}},               // nothing after the fourth
        {"t,x,y,z, keep", 16, QNT_OK, {"t", "x", "y", "z", " keep"}},     // the text keeps its blanks
        {"t,x,y", 16, QNT_E_BAD_STRING, {"t", "x", "y", "", ""}},         // too few commas
        {"stamp,type,aaaa,bbbb,long text", 4, QNT_OK, {"sta", "typ", "aaa", "bbb", "lon"}}, // cut to the buffers
    };
    for (const Case& c : cases) {
        char fields[5][32];
        // The marks show writes past a buffer: each field has 32 bytes but at most 16 are
        // announced, so the byte at index size must still be '#'.
        std::memset(fields, '#', sizeof(fields));
        EXPECT_EQ(qnt_parse_logtype_line(c.line, static_cast<int>(std::strlen(c.line)), fields[0], c.size, fields[1],
                                         c.size, fields[2], c.size, fields[3], c.size, fields[4], c.size),
                  c.result)
            << c.line;
        for (int i = 0; i < 5; ++i) {
            // With too few commas the fields found so far are kept and the rest are empty texts,
            // not left unset.
            EXPECT_STREQ(fields[i], c.fields[i]) << c.line << " field " << i;
            EXPECT_EQ(fields[i][c.size], '#') << "nothing past the buffer";
        }
    }
    // The length bounds the line: what lies after it is not read.
    char f[5][16];
    // The first nine characters are "a,b,c,d,e", so the last field ends there although the string
    // goes on.
    EXPECT_EQ(qnt_parse_logtype_line("a,b,c,d,e-and-more", 9, f[0], 16, f[1], 16, f[2], 16, f[3], 16, f[4], 16),
              QNT_OK);
    EXPECT_STREQ(f[4], "e");
}

} // namespace qnt_logtype_test_cases
