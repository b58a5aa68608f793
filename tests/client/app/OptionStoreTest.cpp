#include "client/app/OptionStore.h"

#include "platform/testing/files.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

namespace optionstore_test {

typedef std::map<std::string, std::string> Pairs;

Pairs Contents(const OptionStore& kStore)
{
    Pairs kPairs;
    kStore.ForEach([&](const char* pcKey, const char* pcValue) { kPairs[pcKey] = pcValue; });
    return kPairs;
}

struct ParseCase
{
    const char* pcWhat;
    const char* pcText;
    Pairs kExpected;
};

TEST(OptionStoreTest, ParsesPairsOfKeysAndValues)
{
    const ParseCase akCases[] = {
        // A plain pair, as the updater passes the user id.
        {"pair", "-id alice", {{"id", "alice"}}},
        // A repeated key keeps the last value given.
        {"repeated key", "-id alice -id bob", {{"id", "bob"}}},
        // A key without a value is present with the empty value.
        {"missing value", "-NoEncrypt -port 9000", {{"NoEncrypt", ""}, {"port", "9000"}}},
        // A key at the very end has no value either.
        {"trailing key", "-port 9000 -NoCompress", {{"port", "9000"}, {"NoCompress", ""}}},
        // Double quotes keep the blanks of a value.
        {"quoted blanks", "-name \"a b  c\" -k v", {{"name", "a b  c"}, {"k", "v"}}},
        // Without quotes each blank-separated token replaces the value: the last one stays.
        {"unquoted blanks", "-name a b", {{"name", "b"}}},
        // A quote left open ends at a tab; what follows is read as usual.
        {"open quote ends at tab", "-name \"to the tab\t-k v", {{"name", "to the tab"}, {"k", "v"}}},
        // An empty quoted value is a value.
        {"empty quotes", "-k \"\"", {{"k", ""}}},
        // A quoted token is a value even when it begins with '-'.
        {"quoted minus", "-Gamma \"-1\"", {{"Gamma", "-1"}}},
        // Tokens before the first key have nowhere to go.
        {"value before any key", "stray -k v", {{"k", "v"}}},
        // A lone '-' names no key, and the value after it is dropped.
        {"empty key", "-a 1 - x", {{"a", "1"}}},
        // A quote inside a token starts a new token.
        {"quote inside token", "-k a\"b c\"", {{"k", "b c"}}},
        // Line ends only separate tokens: a value may stand on the next line.
        {"value on next line", "-a\r\nvalue\n-b w", {{"a", "value"}, {"b", "w"}}},
        // Tabs and carriage returns separate like blanks.
        {"other separators", "\t-k\rv\t\t-z\t9", {{"k", "v"}, {"z", "9"}}},
        // Nothing at all.
        {"empty text", "", {}},
    };
    for (const ParseCase& kCase : akCases) {
        OptionStore kStore;
        kStore.ParseText(kCase.pcText);
        EXPECT_EQ(Contents(kStore), kCase.kExpected) << kCase.pcWhat;
    }

    // A parse starts without a current key: a value at the start of a second text is dropped.
    OptionStore kStore;
    kStore.ParseText("-a");
    kStore.ParseText("x -b y");
    EXPECT_EQ(Contents(kStore), (Pairs{{"a", ""}, {"b", "y"}}));
    kStore.ParseText(nullptr);
    EXPECT_EQ(kStore.GetCount(), 2u);
}

TEST(OptionStoreTest, TypedReadsAnswerPresenceAndLeaveAbsentValuesAlone)
{
    OptionStore kStore;
    kStore.ParseText("-on true -upper TRUE -one 1 -empty -n 12abc -neg -7 -f 0.25 -text abcdef");

    struct BoolCase
    {
        const char* pcKey;
        bool bPresent;
        bool bValue;
    } akBools[] = {
        {"on", true, true},      // only the text "true" is true
        {"upper", true, false},  // case matters
        {"one", true, false},    // a number is not "true"
        {"empty", true, false},  // present without a value
        {"absent", false, true}, // absent: the value stays as it was (true here)
    };
    for (const BoolCase& kCase : akBools) {
        bool bValue = true;
        EXPECT_EQ(kStore.GetBool(kCase.pcKey, bValue), kCase.bPresent) << kCase.pcKey;
        EXPECT_EQ(bValue, kCase.bValue) << kCase.pcKey;
    }

    int iValue = 99;
    EXPECT_TRUE(kStore.GetInt("n", iValue));
    EXPECT_EQ(iValue, 12); // atoi stops at the first other character
    EXPECT_FALSE(kStore.GetInt("absent", iValue));
    EXPECT_EQ(iValue, 12);
    float fValue = 9.0f;
    EXPECT_TRUE(kStore.GetFloat("f", fValue));
    EXPECT_FLOAT_EQ(fValue, 0.25f);
    EXPECT_FALSE(kStore.GetFloat("absent", fValue));
    EXPECT_FLOAT_EQ(fValue, 0.25f);
    EXPECT_FALSE(kStore.GetInt(nullptr, iValue));

    // Strings are cut to the buffer and always terminated.
    char acBuffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(kStore.GetString("text", acBuffer, sizeof(acBuffer)));
    EXPECT_STREQ(acBuffer, "abc");
    char acUntouched[4] = "old";
    EXPECT_FALSE(kStore.GetString("absent", acUntouched, sizeof(acUntouched)));
    EXPECT_STREQ(acUntouched, "old");
    EXPECT_FALSE(kStore.GetString("text", acUntouched, 0));
    EXPECT_STREQ(acUntouched, "old");
    EXPECT_FALSE(kStore.GetString("text", nullptr, 8));
}

TEST(OptionStoreTest, SetKeepsOnlyKeysThatCanBeWrittenBack)
{
    OptionStore kStore;
    kStore.Set(nullptr, "x");
    kStore.Set("", "x");
    kStore.Set("two words", "x");
    kStore.Set("quote\"d", "x");
    kStore.Set("line\nend", "x");
    EXPECT_EQ(kStore.GetCount(), 0u);

    kStore.Set("k", nullptr);
    kStore.SetBool("b", false);
    kStore.SetInt("i", -42);
    kStore.SetFloat("f", 0.5f);
    kStore.Set("k2", "first");
    kStore.Set("k2", "second");
    EXPECT_EQ(Contents(kStore), (Pairs{{"b", "false"}, {"f", "0.500000"}, {"i", "-42"}, {"k", ""}, {"k2", "second"}}));

    EXPECT_TRUE(kStore.Remove("k2"));
    EXPECT_FALSE(kStore.Remove("k2"));
    OptionStore kOther;
    kOther.Set("i", "7");
    kOther.Set("new", "n");
    kStore.MergeFrom(kOther, false);
    EXPECT_STREQ(kStore.GetValue("i"), "-42"); // kept
    EXPECT_STREQ(kStore.GetValue("new"), "n");
    kStore.MergeFrom(kOther, true);
    EXPECT_STREQ(kStore.GetValue("i"), "7"); // replaced
    kStore.Clear();
    EXPECT_EQ(kStore.GetCount(), 0u);
}

class OptionFileTest : public ::testing::Test
{
protected:
    void TearDown() override { plat::testing::ResetFileSteering(); }

    talveri::test::ScratchFolder m_kFolder;
};

TEST_F(OptionFileTest, SaveWritesCrLfPairsThatLoadReadsBack)
{
    OptionStore kStore;
    kStore.Set("Name", "a b");         // blanks: quoted
    kStore.SetInt("Gamma", -1);        // a leading '-': quoted
    kStore.Set("Empty", "");           // no value: the key alone
    kStore.SetFloat("Volume", 0.5f);   // plain
    kStore.Set("Odd", "say \"hi\"\t"); // quotes and tabs cannot be written: blanks
    const std::string kPath = m_kFolder / "InsideOption.txt";
    ASSERT_TRUE(kStore.Save(kPath.c_str()));

    EXPECT_EQ(m_kFolder.Read("InsideOption.txt"), "-Empty\r\n"
                                                  "-Gamma \"-1\"\r\n"
                                                  "-Name \"a b\"\r\n"
                                                  "-Odd \"say  hi  \"\r\n"
                                                  "-Volume 0.500000\r\n");
    EXPECT_EQ(GetFileAttributesA((kPath + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);

    OptionStore kLoaded;
    ASSERT_TRUE(kLoaded.Load(kPath.c_str()));
    EXPECT_EQ(Contents(kLoaded),
              (Pairs{{"Empty", ""}, {"Gamma", "-1"}, {"Name", "a b"}, {"Odd", "say  hi  "}, {"Volume", "0.500000"}}));

    // Saving again replaces the file.
    kStore.Remove("Odd");
    ASSERT_TRUE(kStore.Save(kPath.c_str()));
    OptionStore kAgain;
    ASSERT_TRUE(kAgain.Load(kPath.c_str()));
    EXPECT_FALSE(kAgain.HasKey("Odd"));
    EXPECT_EQ(GetFileAttributesA((kPath + ".bak").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(OptionFileTest, LoadPairsKeysAndValuesWithinALineOnly)
{
    m_kFolder.Write("opt.txt", "-a\r\norphan\r\n-b \"x y\"\r\n-c 1 -d 2\r\n");
    OptionStore kStore;
    kStore.Set("keep", "me");
    ASSERT_TRUE(kStore.Load((m_kFolder / "opt.txt").c_str()));
    EXPECT_EQ(Contents(kStore), (Pairs{{"a", ""}, {"b", "x y"}, {"c", "1"}, {"d", "2"}, {"keep", "me"}}));

    // A line far longer than any fixed buffer still pairs its key and value.
    std::string kLong(5000, 'v');
    m_kFolder.Write("long.txt", "-k " + kLong + "\n");
    OptionStore kLongStore;
    ASSERT_TRUE(kLongStore.Load((m_kFolder / "long.txt").c_str()));
    EXPECT_EQ(std::string(kLongStore.GetValue("k")), kLong);

    EXPECT_FALSE(kStore.Load(nullptr));
    EXPECT_FALSE(kStore.Load((m_kFolder / "missing.txt").c_str()));

    // An oversized file is refused whole.
    m_kFolder.Write("huge.txt", "-big " + std::string(OptionStore::MAX_TEXT_FILE_SIZE, 'x'));
    OptionStore kHuge;
    EXPECT_FALSE(kHuge.Load((m_kFolder / "huge.txt").c_str()));
    EXPECT_EQ(kHuge.GetCount(), 0u);
}

TEST_F(OptionFileTest, FailedSaveKeepsTheOldFile)
{
    const std::string kPath = m_kFolder / "OutsideOption.txt";
    OptionStore kOld;
    kOld.Set("ResolutionX", "800");
    ASSERT_TRUE(kOld.Save(kPath.c_str()));
    const std::string kOldBytes = m_kFolder.Read("OutsideOption.txt");

    OptionStore kNew;
    kNew.Set("ResolutionX", "1024");
    kNew.Set("ResolutionY", "768");

    struct FailureCase
    {
        const char* pcWhat;
        plat::testing::FileOp eOp;
        std::string kPath;
    } akCases[] = {
        // The temporary file cannot be created.
        {"create", plat::testing::FileOp::Create, kPath + ".tmp"},
        // Writing the temporary file fails (a full disk).
        {"write", plat::testing::FileOp::Write, kPath + ".tmp"},
        // The old file cannot be moved aside.
        {"move old", plat::testing::FileOp::Move, kPath + ".bak"},
        // The new file cannot be moved into place: the old one comes back.
        {"move new", plat::testing::FileOp::Move, kPath + ".tmp"},
    };
    for (const FailureCase& kCase : akCases) {
        plat::testing::ResetFileSteering();
        plat::testing::FailFileOperation(kCase.eOp, kCase.kPath.c_str(), ERROR_DISK_FULL);
        EXPECT_FALSE(kNew.Save(kPath.c_str())) << kCase.pcWhat;
        plat::testing::ResetFileSteering();
        EXPECT_EQ(m_kFolder.Read("OutsideOption.txt"), kOldBytes) << kCase.pcWhat;
        EXPECT_EQ(GetFileAttributesA((kPath + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES) << kCase.pcWhat;
        EXPECT_EQ(GetFileAttributesA((kPath + ".bak").c_str()), INVALID_FILE_ATTRIBUTES) << kCase.pcWhat;
    }

    ASSERT_TRUE(kNew.Save(kPath.c_str()));
    OptionStore kLoaded;
    ASSERT_TRUE(kLoaded.Load(kPath.c_str()));
    EXPECT_STREQ(kLoaded.GetValue("ResolutionX"), "1024");
}

TEST_F(OptionFileTest, LoadFindsTheOldFileOfAnInterruptedSave)
{
    // A save cut off between its renames leaves only the moved-aside old file.
    m_kFolder.Write("InsideOption.txt.bak", "-Fog true\r\n");
    OptionStore kStore;
    ASSERT_TRUE(kStore.Load((m_kFolder / "InsideOption.txt").c_str()));
    EXPECT_STREQ(kStore.GetValue("Fog"), "true");
}

} // namespace optionstore_test
