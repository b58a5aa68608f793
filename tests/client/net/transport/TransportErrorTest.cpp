#include "client/net/transport/transport_error.h"

#include "client/net/transport/qnt_string.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace transport_error_test_cases {

TEST(TransportErrorTest, EveryCodeHasItsText)
{
    struct Case
    {
        int code;
        const char* text;
    } cases[] = {
        {QNT_OK, "No error"},                                             // success has a text too
        {QNT_E_GENERIC, "Generic error"},                                 // the first failure
        {QNT_E_PROTOCOL_ARGUMENT, "Protocol error ( invalid argument )"}, // blanks inside are kept
        {QNT_E_WINSOCK_INIT, "winsock init fail"},                        // just before a gap
        {QNT_E_WRITE_BUFFER_FULL, "write buffer is full."},               // just after it
        {QNT_E_NOT_FOUND, "not found (generic) "},                        // the trailing blank is part of it
        {QNT_E_OPEN_DIRECTORY, "cannot open directry"},                   // spelt as the system spells it
        {QNT_E_NEED_ARRAY, "need more internal array"},                   // the last code
        {-4, "Unknown error code"},                                       // the six codes without a text
        {-31, "Unknown error code"},
        {-42, "Unknown error code"},
        {-43, "Unknown error code"},
        {-53, "Unknown error code"},
        {-59, "Unknown error code"},
        {5, "Unknown error code"},       // positive values are no codes
        {-80, "Unknown error code"},     // beyond the last
        {INT_MIN, "Unknown error code"}, // far beyond, without overflow
    };
    for (const Case& c : cases)
        EXPECT_STREQ(qnt_strerror(c.code), c.text) << c.code;

    // Apart from the six gaps, every code from 0 to -79 has a text of its own.
    for (int code = 0; code >= -79; --code) {
        bool gap = code == -4 || code == -31 || code == -42 || code == -43 || code == -53 || code == -59;
        EXPECT_EQ(std::string(qnt_strerror(code)) == "Unknown error code", gap) << code;
    }
}

TEST(TransportErrorTest, TheLastErrorIsTheCodeOfTheLastOperation)
{
    char token[16];
    // A failure keeps its code as the last error, and its text tells what went wrong.
    EXPECT_EQ(qnt_get_token("", ' ', 0, token, sizeof(token)), QNT_E_NOT_FOUND);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_NOT_FOUND);
    EXPECT_STREQ(qnt_strerror(qnt_get_last_error()), "not found (generic) ");
    // The next success clears it.
    EXPECT_EQ(qnt_get_token("a b", ' ', 1, token, sizeof(token)), 2);
    EXPECT_EQ(qnt_get_last_error(), QNT_OK);
    // Another failure replaces it.
    EXPECT_EQ(qnt_get_token("a b", ' ', 1, token, 0), QNT_E_INVALID_ARGUMENT);
    EXPECT_EQ(qnt_get_last_error(), QNT_E_INVALID_ARGUMENT);
}

} // namespace transport_error_test_cases
