/*
 * Checks stdio-style calls on real files in a scratch folder: how text streams turn LF into CR LF
 * and back, how update modes and descriptors behave, and how _stat identifies a file. The tests
 * write through a stream and compare the raw bytes given by folder.Read, or put raw bytes down
 * with folder.Write and read them through a stream. ReadAll and ReadWith do the stream reading,
 * and Visible shortens long texts for failure messages. Each test makes its own ScratchFolder.
 */
#include "win32/files.h"
#include "win32/filestatus.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using talveri::test::ScratchFolder;

// Reads a stream to its end with fread.
std::string ReadAll(FILE* stream)
{
    std::string text;
    // Not a divisor of 4096, so with a long text the fifth read runs across that offset. A count
    // of 0 ends the loop at the end of the file and on an error alike.
    char buffer[1000];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, stream)) > 0)
        text.append(buffer, n);
    return text;
}

// Gives a marker text when the open fails, so the caller's comparison fails with a readable value
// and no null stream is read.
std::string ReadWith(const std::string& path, const char* mode)
{
    FILE* stream = fopen(path.c_str(), mode);
    if (!stream)
        return "<cannot open>";
    std::string text = ReadAll(stream);
    fclose(stream);
    return text;
}

TEST(CrtFileTest, TextModeWritesCrLfAndReadsItBackAsLf)
{
    ScratchFolder folder;
    const std::string path = folder / "Options.txt";

    FILE* out = fopen(path.c_str(), "wt");
    ASSERT_NE(out, nullptr);
    fprintf(out, "-%s %d\n", "Width", 800);
    fputs("-FullScreen\n", out);
    fputc('\n', out);
    fwrite("tail", 1, 4, out);
    ASSERT_EQ(fclose(out), 0);
    EXPECT_EQ(folder.Read("Options.txt"), "-Width 800\r\n-FullScreen\r\n\r\ntail");

    EXPECT_EQ(ReadWith(path, "rt"), "-Width 800\n-FullScreen\n\ntail");
    EXPECT_EQ(ReadWith(path, "r"), "-Width 800\n-FullScreen\n\ntail") << "text is the default";
    EXPECT_EQ(ReadWith(path, "rb"), "-Width 800\r\n-FullScreen\r\n\r\ntail");

    FILE* in = fopen(path.c_str(), "r");
    ASSERT_NE(in, nullptr);
    char line[64];
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "-Width 800\n");
    // The line read has 11 characters, but its CR LF takes two bytes on disk: 10 + 2 = 12. The
    // next line ends at 12 + 11 + 2 = 25, and the empty line and "tail" bring the end to 25 + 2 +
    // 4 = 31.
    EXPECT_EQ(ftell(in), 12) << "positions count the bytes on disk";
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "-FullScreen\n");
    ASSERT_EQ(fseek(in, 12, SEEK_SET), 0);
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "-FullScreen\n") << "a position from ftell comes back with fseek";
    EXPECT_EQ(ftell(in), 25) << "and positions after a seek still count the bytes on disk";
    ASSERT_EQ(fseek(in, 0, SEEK_END), 0);
    EXPECT_EQ(ftell(in), 31);
    fclose(in);

    // Appending in text mode ("a+t", as the logs open) adds translated lines at the end
    // and reads the whole file back from the start.
    FILE* log = fopen(path.c_str(), "a+t");
    ASSERT_NE(log, nullptr);
    fprintf(log, "\nmore\n");
    // C requires a repositioning call between writing and reading on an update stream; this one
    // also flushes the new lines and moves to the start.
    rewind(log);
    EXPECT_EQ(ReadAll(log), "-Width 800\n-FullScreen\n\ntail\nmore\n");
    fclose(log);
    EXPECT_EQ(folder.Read("Options.txt"), "-Width 800\r\n-FullScreen\r\n\r\ntail\r\nmore\r\n");
}

// Long texts shown by their length and escaped tail, where the cases differ.
std::string Visible(const std::string& text)
{
    // Up to 24 characters are shown whole. Beyond that only the size and the last 8 characters
    // appear: 4095 x's with LF and y show as 4097 bytes, then six x's, the escaped LF and y.
    std::string shown = text.size() > 24 ? "<" + std::to_string(text.size()) + " bytes>..." : "";
    for (char c : text.substr(text.size() > 24 ? text.size() - 8 : 0))
        shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return shown;
}

TEST(CrtFileTest, TextReadsTranslateOnlyCrLfPairs)
{
    ScratchFolder folder;
    const std::string longLine(4095, 'x'); // puts the CR last in the first read-ahead block
    // Each text is read twice, with fread and with fgets, and both must give the same result. In
    // the split pair the x's fill offsets 0 to 4094, the CR sits at 4095 and the LF at 4096, so
    // the CR can't be judged until the next block is there.
    struct Case
    {
        std::string onDisk;
        std::string read;
        const char* what;
    } cases[] = {
        {"a\nb", "a\nb", "a bare LF stays"},
        {"a\r\nb\r\n", "a\nb\n", "CR LF becomes LF"},
        {"a\rb", "a\rb", "a lone CR stays"},
        {"a\r\r\nb", "a\r\nb", "only the CR next to the LF goes"},
        {"a\r", "a\r", "a CR at the end of the file stays"},
        {longLine + "\r\ny", longLine + "\ny", "a pair split across read-ahead blocks"},
        {longLine + "\rz", longLine + "\rz", "a lone CR at the end of a block"},
    };
    for (const Case& c : cases) {
        folder.Write("case.txt", c.onDisk);
        std::string read = ReadWith(folder / "case.txt", "rt");
        EXPECT_TRUE(read == c.read) << c.what << ": read " << Visible(read) << ", not " << Visible(c.read);

        FILE* in = fopen((folder / "case.txt").c_str(), "r");
        ASSERT_NE(in, nullptr);
        std::string byLines;
        // Holds the longest line whole: 4095 x's, CR, z and the terminating null need 4098 bytes.
        char line[8192];
        while (fgets(line, sizeof line, in))
            byLines += line;
        fclose(in);
        EXPECT_TRUE(byLines == c.read) << c.what << ": fgets read " << Visible(byLines);
    }
}

TEST(CrtFileTest, TextWritesTurnEveryLfIntoCrLf)
{
    ScratchFolder folder;
    // Long texts reach the stream's write in pieces larger than one translation block, so
    // line ends fall on and beside the block edges.
    std::string edges;
    // Puts an LF at each of these offsets. The first makes the text 2047 characters long, so 2047
    // and 2048 each add an LF alone; 4095 then adds 4095 - 2049 = 2046 fillers. The offsets must
    // rise, or the unsigned subtraction wraps round.
    for (size_t at : {2046u, 2047u, 2048u, 4095u, 4096u})
        edges += std::string(at - edges.size(), 'e') + "\n";
    const std::string crowded(5000, '\n');
    std::string lines;
    for (int i = 0; i < 400; ++i)
        lines += "[line " + std::to_string(i) + "]" + std::string(static_cast<size_t>(i % 13), '.') + "\n";
    const struct Case
    {
        std::string written;
        const char* what;
    } cases[] = {
        {"no line end", "text without a line end"},
        {"\n", "a line end alone"},
        {"\nab\n\ncd\n", "line ends first, last and side by side"},
        {"a\r\nb", "a CR before the LF stays and gains one"},
        {edges, "line ends at the block edges"},
        {crowded, "nothing but line ends"},
        {lines, "many short lines"},
    };
    for (const Case& c : cases) {
        std::string expected;
        // Works out the expected bytes one character at a time, with no blocks involved. A CR
        // already there is copied, so a, CR, LF, b is expected as a, CR, CR, LF, b.
        for (char ch : c.written)
            expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        FILE* out = fopen((folder / "case.txt").c_str(), "w");
        ASSERT_NE(out, nullptr);
        // The return value counts the caller's characters, not the bytes after translation: 5000
        // for the crowded text, which takes 10000 bytes on disk.
        EXPECT_EQ(fwrite(c.written.data(), 1, c.written.size(), out), c.written.size()) << c.what;
        ASSERT_EQ(fclose(out), 0);
        const std::string onDisk = folder.Read("case.txt");
        EXPECT_TRUE(onDisk == expected) << c.what << ": wrote " << Visible(onDisk) << ", not " << Visible(expected);
    }
}

TEST(CrtFileTest, UpdateModesAndDescriptors)
{
    ScratchFolder folder;
    folder.Write("Data/cipher.bin", std::string("0123456789"));
    folder.Write("Data/notes.txt", "one\r\ntwo\r\n");

    // "rb+" as the data-file cipher uses it: bytes written in place, the length through the
    // descriptor. The path is in the platform's form.
    FILE* data = fopen((folder.Path() + "\\DATA\\Cipher.BIN").c_str(), "rb+");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(_filelength(_fileno(data)), 10);
    char head[4];
    ASSERT_EQ(fread(head, 1, 4, data), 4u);
    // The seek is required by C between reading and writing. It moves the position back from 4 to
    // 2, so the two bytes replace "23".
    ASSERT_EQ(fseek(data, 2, SEEK_SET), 0);
    ASSERT_EQ(fwrite("ab", 1, 2, data), 2u);
    EXPECT_EQ(ftell(data), 4);
    ASSERT_EQ(fclose(data), 0);
    EXPECT_EQ(folder.Read("Data/cipher.bin"), "01ab456789");

    // "r+" in text mode: a line read, then one written after a seek, translated.
    FILE* notes = fopen((folder / "Data/notes.txt").c_str(), "r+");
    ASSERT_NE(notes, nullptr);
    char line[16];
    ASSERT_NE(fgets(line, sizeof line, notes), nullptr);
    // A seek of zero still matters: it satisfies the read-to-write rule and drops any read-ahead,
    // so the write starts at byte 5, right after the first CR LF. There "2" with its CR LF covers
    // "two", and the old CR LF stays behind as an empty line.
    ASSERT_EQ(fseek(notes, 0, SEEK_CUR), 0);
    fputs("2\n", notes);
    ASSERT_EQ(fclose(notes), 0);
    EXPECT_EQ(folder.Read("Data/notes.txt"), "one\r\n2\r\n\r\n");

    EXPECT_EQ(_filelength(-1), -1);
    EXPECT_EQ(fopen((folder / "missing/x.txt").c_str(), "r"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(fopen((folder / "Data").c_str(), "r"), nullptr) << "a folder is not a file";
    EXPECT_EQ(fopen((folder / "Data/notes.txt").c_str(), "q"), nullptr) << "not a mode";

    EXPECT_EQ(_access((folder / "data/NOTES.txt").c_str(), 0), 0);
    EXPECT_EQ(_access((folder / "data/none.txt").c_str(), 0), -1);
}

// _stat names a file by its identity: every spelling of the path and the open stream agree,
// and a file put in the name's place is another file.
TEST(CrtFileTest, StatIdentifiesTheFileANameReaches)
{
    ScratchFolder folder;
    folder.Write("Logs/session.log", "one");
    FILE* open = fopen((folder / "Logs/session.log").c_str(), "a");
    ASSERT_NE(open, nullptr);
    struct _stat opened = {};
    ASSERT_EQ(_fstat(_fileno(open), &opened), 0);
    EXPECT_EQ(opened.st_size, 3);

    struct _stat named = {};
    ASSERT_EQ(_stat((folder.Path() + "\\LOGS\\Session.LOG").c_str(), &named), 0);
    EXPECT_EQ(named.st_dev, opened.st_dev);
    EXPECT_EQ(named.st_ino, opened.st_ino);
    EXPECT_EQ(named.st_size, 3);
    EXPECT_EQ(named.st_nlink, 1);
    // A symbolic link is followed to the file.
    std::filesystem::create_symlink("session.log", folder / "Logs/link.log");
    struct _stat linked = {};
    ASSERT_EQ(_stat((folder / "Logs/link.log").c_str(), &linked), 0);
    EXPECT_EQ(linked.st_dev, opened.st_dev);
    EXPECT_EQ(linked.st_ino, opened.st_ino);
    EXPECT_EQ(linked.st_size, 3);

    // Replaced under the same name while the stream stays open.
    std::filesystem::remove(folder / "Logs/session.log");
    folder.Write("Logs/session.log", "other");
    ASSERT_EQ(_stat((folder / "Logs/session.log").c_str(), &named), 0);
    // The open stream keeps the old file's inode in use, so the new file can't be given the same
    // number even though the old name is gone.
    EXPECT_FALSE(named.st_dev == opened.st_dev && named.st_ino == opened.st_ino);
    EXPECT_EQ(named.st_size, 5);
    ASSERT_EQ(fclose(open), 0);

    errno = 0;
    EXPECT_EQ(_stat((folder / "Logs/none.log").c_str(), &named), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_stat((folder / "None/x.log").c_str(), &named), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(_stat(nullptr, &named), -1);
}

} // namespace
