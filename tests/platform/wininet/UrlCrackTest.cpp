#include <wininet.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Cracked
{
    BOOL bResult;
    DWORD dwError;
    std::string kScheme, kHost, kUser, kPassword, kPath, kExtra;
    INTERNET_PORT usPort;
};

Cracked Crack(const char* pcUrl, DWORD dwBuffer = 1000)
{
    std::string akBuffers[6];
    for (auto& kBuffer : akBuffers)
        kBuffer.assign(dwBuffer, '\0');
    URL_COMPONENTSA kParts = {};
    kParts.dwStructSize = sizeof(kParts);
    kParts.lpszScheme = akBuffers[0].data();
    kParts.dwSchemeLength = dwBuffer;
    kParts.lpszHostName = akBuffers[1].data();
    kParts.dwHostNameLength = dwBuffer;
    kParts.lpszUserName = akBuffers[2].data();
    kParts.dwUserNameLength = dwBuffer;
    kParts.lpszPassword = akBuffers[3].data();
    kParts.dwPasswordLength = dwBuffer;
    kParts.lpszUrlPath = akBuffers[4].data();
    kParts.dwUrlPathLength = dwBuffer;
    kParts.lpszExtraInfo = akBuffers[5].data();
    kParts.dwExtraInfoLength = dwBuffer;
    SetLastError(0);
    Cracked kOut;
    kOut.bResult = InternetCrackUrlA(pcUrl, 0, 0, &kParts);
    kOut.dwError = GetLastError();
    kOut.kScheme = akBuffers[0].c_str();
    kOut.kHost = akBuffers[1].c_str();
    kOut.kUser = akBuffers[2].c_str();
    kOut.kPassword = akBuffers[3].c_str();
    kOut.kPath = akBuffers[4].c_str();
    kOut.kExtra = akBuffers[5].c_str();
    kOut.usPort = kParts.nPort;
    return kOut;
}

TEST(UrlCrack, SplitsComponents)
{
    struct Case
    {
        const char* pcUrl;
        const char* pcHost;
        INTERNET_PORT usPort;
        const char* pcPath;
        const char* pcExtra;
    } akCases[] = {
        // the scheme's default port
        {"http://patch.example/data", "patch.example", 80, "/data", ""},
        {"https://patch.example/", "patch.example", 443, "/", ""},
        {"ftp://files.example/pub", "files.example", 21, "/pub", ""},
        // an explicit port; no path at all
        {"http://patch.example:8080", "patch.example", 8080, "", ""},
        // query and fragment are extra information, not path
        {"http://h.example/a/b?x=1#top", "h.example", 80, "/a/b", "?x=1#top"},
        {"http://h.example?q", "h.example", 80, "", "?q"},
        // an unknown scheme has no default port
        {"gopher://h.example/x", "h.example", 0, "/x", ""},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.pcUrl);
        const Cracked kOut = Crack(kCase.pcUrl);
        ASSERT_TRUE(kOut.bResult);
        EXPECT_EQ(kCase.pcHost, kOut.kHost);
        EXPECT_EQ(kCase.usPort, kOut.usPort);
        EXPECT_EQ(kCase.pcPath, kOut.kPath);
        EXPECT_EQ(kCase.pcExtra, kOut.kExtra);
    }
}

TEST(UrlCrack, CredentialsAreTheirOwnComponents)
{
    const Cracked kOut = Crack("http://joe:secret@h.example:81/p");
    ASSERT_TRUE(kOut.bResult);
    EXPECT_EQ("http", kOut.kScheme);
    EXPECT_EQ("joe", kOut.kUser);
    EXPECT_EQ("secret", kOut.kPassword);
    EXPECT_EQ("h.example", kOut.kHost);
    EXPECT_EQ(81, kOut.usPort);
}

TEST(UrlCrack, RefusesWhatItCannotSplit)
{
    const char* apcUrls[] = {
        "patch.example/data",     // no scheme
        "://h.example/",          // empty scheme
        "http:///data",           // empty host
        "http://h.example:/x",    // empty port
        "http://h.example:99999", // port out of range
        "http://h.example:8a/",   // port not a number
        "ht tp://h.example/",     // blank in the scheme
        "",
    };
    for (const char* pcUrl : apcUrls) {
        SCOPED_TRACE(pcUrl);
        const Cracked kOut = Crack(pcUrl);
        EXPECT_FALSE(kOut.bResult);
        EXPECT_EQ(static_cast<DWORD>(ERROR_INTERNET_INVALID_URL), kOut.dwError);
    }
    URL_COMPONENTSA kParts = {};
    kParts.dwStructSize = sizeof(kParts) - 1;
    EXPECT_FALSE(InternetCrackUrlA("http://h/", 0, 0, &kParts));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    EXPECT_FALSE(InternetCrackUrlA(nullptr, 0, 0, &kParts));
}

TEST(UrlCrack, ComponentThatDoesNotFitItsBuffer)
{
    // "abcdefgh" needs nine characters with its terminator
    EXPECT_TRUE(Crack("http://abcdefgh/", 9).bResult);
    const Cracked kOut = Crack("http://abcdefgh/", 8);
    EXPECT_FALSE(kOut.bResult);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), kOut.dwError);
}

TEST(UrlCrack, PointersIntoTheUrlWithoutBuffers)
{
    const char* pcUrl = "http://h.example:90/path?q";
    URL_COMPONENTSA kParts = {};
    kParts.dwStructSize = sizeof(kParts);
    kParts.dwHostNameLength = 1;
    kParts.dwUrlPathLength = 1;
    ASSERT_TRUE(InternetCrackUrlA(pcUrl, 0, 0, &kParts));
    EXPECT_EQ(pcUrl + 7, kParts.lpszHostName);
    EXPECT_EQ(9u, kParts.dwHostNameLength);
    EXPECT_EQ(std::string("/path"), std::string(kParts.lpszUrlPath, kParts.dwUrlPathLength));
    EXPECT_EQ(nullptr, kParts.lpszUserName);
}

} // namespace
