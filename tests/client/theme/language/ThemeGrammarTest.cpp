// The grammar's driver: the productions reduced, in order, for each kind of statement, the block head chosen
// by production 39, and the recovery through the error symbol.

#include "client/theme/language/ThemeParseDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talveri::test {
namespace {

// Records the productions; production 39 chooses the head a test names.
class RecordingReducer : public ThemeReducer
{
public:
    explicit RecordingReducer(ThemeBlockHead head) : m_eHead(head) {}
    bool Reduce(ThemeParseDriver& driver, int production, ThemeStackEntry*, int, ThemeStackEntry&) override
    {
        productions.push_back(production);
        if (production == 39)
            driver.SetBlockHead(m_eHead);
        return true;
    }
    std::vector<int> productions;

private:
    ThemeBlockHead m_eHead;
};

struct ParseRun
{
    std::vector<int> productions;
    bool finished;
};

ParseRun Parse(const char* text, ThemeBlockHead head = ThemeBlockHead::Interface)
{
    ThemeLexer lexer(text);
    RecordingReducer reducer(head);
    ThemeParseDriver driver(lexer, reducer);
    bool finished = driver.Run() == ThemeParseDriver::Result::Finished;
    return ParseRun{reducer.productions, finished};
}

TEST(ThemeGrammarTest, ProductionsAreReducedInOrder)
{
    struct Case
    {
        const char* text;
        ThemeBlockHead head;
        std::vector<int> productions;
    };
    using H = ThemeBlockHead;
    const Case cases[] = {
        {"", H::Interface, {3, 1}},
        // a declaration: both names, the literal, the value, the statement
        {"SInt64 X = 5;", H::Interface, {73, 73, 55, 70, 66, 57, 51, 50, 21, 16, 6, 4, 2, 1}},
        // an assignment of a constructor call with two arguments
        {"A = B(1, c);", H::Interface,
         {73, 55, 73, 70, 66, 57, 51, 50, 21, 26, 73, 55, 54, 50, 21, 27, 24, 23, 22, 13, 6, 4, 2, 1}},
        // a block head chosen as an interface: its map scope, an empty body
        {"S { }", H::Interface, {73, 55, 39, 36, 3, 28, 7, 4, 2, 1}},
        // the same head as a skin needs layers
        {"S { layer { } }", H::Skin, {73, 55, 39, 38, 45, 44, 42, 41, 32, 7, 4, 2, 1}},
        // a with-block, the prefixed name inside, an include and a resource path
        {"with W { .N = 1; } include \"x\"; resource_path \"y\";", H::Interface,
         {73, 55, 12, 73, 56, 70, 66, 57, 51, 50, 21, 13, 6, 4, 2, 8, 4, 10, 5, 11, 5, 2, 1}},
        // operators by precedence: 1 | 2 ^ 3 & 1
        {"A = 1 | 2 ^ 3 & 1;", H::Interface,
         {73, 55, 70, 66, 57, 70, 66, 57, 70, 66, 57, 70, 66, 57, 65, 64, 63, 51, 50, 21, 13, 6, 4, 2, 1}},
    };
    for (const Case& c : cases) {
        ParseRun run = Parse(c.text, c.head);
        EXPECT_TRUE(run.finished) << c.text;
        EXPECT_EQ(run.productions, c.productions) << c.text;
    }
}

TEST(ThemeGrammarTest, RecoveryResumesAtTheNextSemicolonOrBrace)
{
    struct Case
    {
        const char* text;
        bool finished;
        int errorProduction; // the error production reduced (0: none)
    };
    const Case cases[] = {
        {"A = ;", true, 18},                    // an empty value: resumes at the ";"
        {"with W { A = 1 }", true, 9},          // the with-block's error production at its "}"
        {"with W { B = 2; A = 1 }", true, 9},   // a deeper entry takes the "}" after the statements
        {"A = 1", false, 0},                    // the file ends inside a statement: given up
        {"A = 1; #", false, 0},                 // a lexical error: given up without recovery
        {";", true, 18},                        // an empty statement is a syntax error
        {"A = 1.5;", true, 18},                 // a float is no value
    };
    for (const Case& c : cases) {
        ParseRun run = Parse(c.text);
        EXPECT_EQ(run.finished, c.finished) << c.text;
        bool found = false;
        for (int p : run.productions)
            found = found || p == c.errorProduction;
        EXPECT_EQ(found, c.errorProduction != 0) << c.text;
    }
    // Nesting deeper than the stack is given up, not written past it.
    std::string deep = "A = " + std::string(3000, '(') + "1" + std::string(3000, ')') + ";";
    EXPECT_FALSE(Parse(deep.c_str()).finished);
    EXPECT_EQ(ThemeParseDriver::ProductionCount(), 74);
}

} // namespace
} // namespace talveri::test
