#include "win32/crt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// The transport's bounded print passes its arguments on as a va_list.
int FormatThroughList(char* buffer, size_t count, const char* format, ...) __attribute__((format(printf, 3, 4)));
int FormatThroughList(char* buffer, size_t count, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = _vsnprintf(buffer, count, format, args);
    va_end(args);
    return result;
}

TEST(FormatTest, CutTextHasNoTerminatorAndGivesMinusOne)
{
    struct Case
    {
        size_t count;
        int result;
        std::string written; // the bytes the call may change: the rest keeps its fill
        const char* what;
    } cases[] = {
        {8, 5, std::string("hel42\0", 6), "room to spare: text and terminator"},
        {6, 5, std::string("hel42\0", 6), "room for the terminator and no more"},
        {5, 5, "hel42", "fits exactly: the length, but no terminator"},
        {4, -1, "hel4", "cut by one: -1 and the first count characters"},
        {1, -1, "h", "one character of room"},
        {0, -1, "", "no room at all: nothing written"},
    };
    for (const Case& c : cases) {
        for (int viaList = 0; viaList < 2; ++viaList) {
            char buffer[16];
            memset(buffer, '#', sizeof(buffer));
            int result = viaList ? FormatThroughList(buffer, c.count, "%s%d", "hel", 42)
                                 : _snprintf(buffer, c.count, "%s%d", "hel", 42);
            EXPECT_EQ(result, c.result) << c.what;
            EXPECT_EQ(std::string(buffer, c.written.size()), c.written) << c.what;
            EXPECT_EQ(std::string(buffer + c.written.size(), sizeof(buffer) - c.written.size()),
                      std::string(sizeof(buffer) - c.written.size(), '#'))
                << c.what << ": nothing written past count";
        }
    }
}

TEST(FormatTest, EdgeArguments)
{
    char buffer[4] = {'#', '#', '#', '#'};
    // An empty text fits in no room at all.
    EXPECT_EQ(_snprintf(buffer, 0, "%s", ""), 0);
    EXPECT_EQ(buffer[0], '#');
    // A null buffer with count 0 measures the text.
    EXPECT_EQ(_snprintf(nullptr, 0, "%d-%s", 1234, "abc"), 8);
    // A null buffer with room claimed, or no format, is refused.
    errno = 0;
    EXPECT_EQ(_snprintf(nullptr, 4, "%d", 1), -1);
    EXPECT_EQ(errno, EINVAL);
    const char* noFormat = nullptr;
    EXPECT_EQ(_vsnprintf(buffer, sizeof(buffer), noFormat, nullptr), -1);
    // A long text is cut at count, however long it is.
    std::string longText(5000, 'x');
    char big[300];
    EXPECT_EQ(_snprintf(big, sizeof(big), "%s", longText.c_str()), -1);
    EXPECT_EQ(std::string(big, sizeof(big)), std::string(sizeof(big), 'x'));
}

} // namespace
