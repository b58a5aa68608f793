/*
 * Checks the SHA-1 code at three levels: the compression functions that take whole 64-byte blocks,
 * the incremental context, and the calls that write a digest or a checksummed text into a caller's
 * buffer. Digest() is the one-shot path and Text() formats a finished context, so a test can
 * compare the two. Published digests anchor the results; the other inputs are then checked against
 * Digest() or the portable compression. The tests of output buffers also plant marker characters,
 * to show where writing stopped and what a failing call leaves behind.
 */
#include "client/net/transport/qnt_sha1.h"

#include "client/net/transport/qnt_sha1_blocks.h"
#include "client/net/transport/transport_error.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace qnt_sha1_test_cases {

// Gives the five state words as 40 lower-case hex digits. Each snprintf writes 8 digits and a NUL,
// and the next word starts on that NUL: word 1 begins at text[8], and the last NUL lands in
// text[40]. The context must already have been through qnt_sha1_final, or the text is an
// intermediate state and no digest.
std::string Text(const qnt_sha1_context& context)
{
    char text[41];
    for (int i = 0; i < 5; ++i)
        std::snprintf(text + 8 * i, 9, "%08x", context.state[i]);
    return text;
}

// Hashes the data in one call. The 41-character buffer is the smallest size the call accepts, 40
// digits and the NUL. EXPECT is used because a fatal ASSERT can't stand in a function that returns
// a value.
std::string Digest(const std::string& data)
{
    char out[41];
    EXPECT_EQ(qnt_sha1_buffer_checksum(data.data(), static_cast<int>(data.size()), out, sizeof(out)), QNT_OK);
    return out;
}

struct KnownDigest
{
    std::string data;
    const char* digest;
};

// The FIPS 180 examples, and the empty message.
const KnownDigest kDigests[] = {
    {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    // 56 bytes: the length no longer fits the block, so the padding takes a second one.
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "a49b2446a02c645bf419f995b67091253a04a259"},
    {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
};

TEST(QntSha1Test, DigestsEqualThePublishedOnes)
{
    for (const KnownDigest& v : kDigests)
        EXPECT_EQ(Digest(v.data), v.digest) << v.data.size() << " bytes";
}

TEST(QntSha1Test, HowTheBytesArriveDoesNotChangeTheDigest)
{
    std::string data(1000, '\0');
    // A fixed seed gives the same bytes in every run, so a failing length can be reproduced.
    std::mt19937 random(3);
    for (char& c : data)
        c = static_cast<char>(random());
    // Lengths around the padding edges. 55 bytes, the 0x80 byte and the 8-byte length fill one
    // block exactly (55 + 1 + 8 = 64), while 56 needs a second block. 119 is the same edge one
    // block later (64 + 55).
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 128u, 1000u}) {
        std::string part = data.substr(0, length);
        std::string whole = Digest(part);
        // Byte by byte, and in pieces that straddle block boundaries.
        for (size_t piece : {1u, 7u, 63u, 65u}) {
            qnt_sha1_context context;
            qnt_sha1_init(&context);
            // The last piece is cut to what remains: 65 bytes in pieces of 63 arrive as 63 and
            // then 2. A piece longer than the data becomes a single update.
            for (size_t at = 0; at < length; at += piece)
                qnt_sha1_update(&context, part.data() + at, std::min(piece, length - at));
            qnt_sha1_final(&context);
            EXPECT_EQ(Text(context), whole) << length << " bytes in pieces of " << piece;
        }
    }
}

TEST(QntSha1Test, ProcessorInstructionsAgreeWithThePortableCompression)
{
    std::mt19937 random(11);
    // 40 blocks, the largest count used below.
    std::vector<unsigned char> data(64 * 40);
    for (unsigned char& byte : data)
        byte = static_cast<unsigned char>(random());
    int tried = 0;
    for (int instructions : {QNT_SHA1_SHANI, QNT_SHA1_AVX2, QNT_SHA1_SSSE3}) {
        qnt_sha1_blocks_fn fast_blocks = qnt_sha1_blocks_with(instructions);
        // Null means this set can't be used here, so there is nothing to compare.
        if (!fast_blocks)
            continue;
        ++tried;
        // Zero blocks must leave both states alike too; the others cover odd and even counts and a
        // long run.
        for (size_t blocks : {0u, 1u, 2u, 3u, 40u}) {
            // The SHA-1 starting state, set up afresh for each count because both functions update
            // the state in place.
            uint32_t portable[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
            uint32_t fast[5];
            // The copy has to come before the portable run, which overwrites its input state.
            std::memcpy(fast, portable, sizeof(fast));
            qnt_sha1_blocks_portable(portable, data.data(), blocks);
            fast_blocks(fast, data.data(), blocks);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(fast[i], portable[i]) << "set " << instructions << ", " << blocks << " blocks, word " << i;
        }
    }
    // Without a single comparison a pass would say nothing, so the test reports itself as skipped.
    if (tried == 0)
        GTEST_SKIP() << "this processor has none of the instruction sets";
}

TEST(QntSha1Test, EveryAllowedChoiceGivesThePublishedDigests)
{
    // The published digests of FIPS 180 through each choice the library can make, down to the
    // portable code when nothing is allowed.
    const std::string million(1000000, 'a');
    struct Case
    {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // int{} gives the entries one common type, which a braced list in a range-for needs.
    for (int allowed : {int{QNT_SHA1_ALL}, QNT_SHA1_AVX2 | QNT_SHA1_SSSE3, int{QNT_SHA1_SSSE3}, 0}) {
        // The choice outlives this call, so the earlier one is put back after each round. The
        // checks between are EXPECTs: an ASSERT would leave the test early and keep the narrowed
        // choice for later tests.
        int previous = qnt_sha1_allow(allowed);
        for (const Case& c : cases)
            EXPECT_EQ(Digest(c.text), c.digest) << "allowed " << allowed << ", " << c.text.size() << " bytes";
        qnt_sha1_allow(previous);
    }
}

TEST(QntSha1Test, PortableCompressionGivesThePublishedDigest)
{
    // "abc" padded by hand into its one block, so the answer does not rest on the fast path
    // that the library takes where the processor has it.
    unsigned char block[64] = {'a', 'b', 'c', 0x80};
    // The message length in bits, 3 * 8 = 24. It is a big-endian 64-bit number in bytes 56 to 63,
    // so a small value sits in the last byte; the initializer zeroed the rest.
    block[63] = 24;
    uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    qnt_sha1_blocks_portable(state, block, 1);
    char text[41];
    for (int i = 0; i < 5; ++i)
        std::snprintf(text + 8 * i, 9, "%08x", state[i]);
    EXPECT_STREQ(text, "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(QntSha1Test, BufferChecksumNeedsRoomForTheWholeText)
{
    struct Case
    {
        int size;
        int result;
        const char* text; // null: the output is not touched
    };
    const Case cases[] = {
        {41, QNT_OK, "a9993e364706816aba3e25717850c26c9cd0d89d"}, // the text and its NUL
        {40, QNT_E_TOO_SHORT, ""},                                // one short: empty, never cut
        {1, QNT_E_TOO_SHORT, ""},
        {0, QNT_E_TOO_SHORT, nullptr}, // no room even for the NUL
    };
    for (const Case& c : cases) {
        char out[64];
        std::memset(out, '#', sizeof(out));
        // Cleared first, so that an error seen afterwards comes from this call and not from the
        // row before.
        qnt_set_last_error(QNT_OK);
        EXPECT_EQ(qnt_sha1_buffer_checksum("abc", 3, out, c.size), c.result);
        EXPECT_EQ(qnt_get_last_error(), c.result);
        if (c.text)
            EXPECT_STREQ(out, c.text);
        else
            EXPECT_EQ(out[0], '#');
        // With room for the digest the first untouched character is out[41]. In the short cases at
        // most the NUL in out[0] may be written, so out[1] must still be the marker.
        EXPECT_EQ(out[c.size < 41 ? 1 : 41], '#') << "written past the output";
    }
}

TEST(QntSha1Test, FileChecksumReadsTheFileInTextMode)
{
    talveri::test::ScratchFolder folder;
    folder.Write("plain.txt", "abc");
    folder.Write("lines.txt", "a\r\nb\r\n");
    // 5000 bytes are four full reads of 1024 and one of 904.
    folder.Write("long.bin", std::string(5000, 'a'));
    struct Case
    {
        std::string path;
        int size;
        int result;
        std::string text;
    };
    const Case cases[] = {
        {folder / "plain.txt", 41, QNT_OK, Digest("abc")},
        {folder / "lines.txt", 41, QNT_OK, Digest("a\nb\n")},              // CR LF read as LF
        {folder / "long.bin", 41, QNT_OK, Digest(std::string(5000, 'a'))}, // several reads of 1024
        {folder / "missing.txt", 41, QNT_E_FILE_ACCESS, ""},
        {folder / "plain.txt", 40, QNT_E_TOO_SHORT, "untouched"}, // checked before the file is opened
    };
    for (const Case& c : cases) {
        // The preset text tells two failures apart: a file that can't be opened empties the
        // output, while a size that is too small leaves it as it was.
        char out[64] = "untouched";
        EXPECT_EQ(qnt_sha1_file_checksum(c.path.c_str(), out, c.size), c.result) << c.path;
        EXPECT_EQ(qnt_get_last_error(), c.result);
        EXPECT_EQ(std::string(out), c.text) << c.path;
    }
}

TEST(QntSha1Test, ChecksumTextHasTheHeaderAndLinesOf32Bytes)
{
    // 33 bytes are one more than a line holds, so the second line carries the single byte 0x20.
    std::string data(33, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i);
    char out[256];
    int length = qnt_checksum_text_encode(data.data(), 33, out, sizeof(out));
    std::string body;
    for (int i = 0; i < 32; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", i);
        body += pair;
    }
    // Content-Length counts the raw bytes, not the hex digits. The whole text is 144 characters:
    // 57 of header with its empty line, then 65 and 3 for the two lines.
    std::string expected = "Content-Length: 33\nSHA1-Checksum: " + Digest(data) + "\n\n" + body + "\n20\n";
    EXPECT_EQ(std::string(out), expected);
    // The returned length leaves out the NUL, which is why a buffer of exactly that size is too
    // small below.
    EXPECT_EQ(length, static_cast<int>(expected.size()));

    // One byte short of the terminator, or short of the header itself: -2 and an empty text.
    for (int size : {length, 30, 1}) {
        char small[256];
        std::memset(small, '#', sizeof(small));
        EXPECT_EQ(qnt_checksum_text_encode(data.data(), 33, small, size), QNT_E_FULL);
        EXPECT_EQ(qnt_get_last_error(), QNT_E_FULL);
        EXPECT_STREQ(small, "");
        EXPECT_EQ(small[size], '#');
    }
}

TEST(QntSha1Test, ChecksumTextDecodesOnlyWhatMatchesItsHeader)
{
    const std::string data = "The quick brown fox jumps over the lazy dog, twice over.";
    char encoded[512];
    int length = qnt_checksum_text_encode(data.data(), static_cast<int>(data.size()), encoded, sizeof(encoded));
    // Fatal, because a negative length cast to size_t below would become a huge one.
    ASSERT_GT(length, 0);
    const std::string text(encoded, static_cast<size_t>(length));
    const std::string digest = Digest(data);
    // Changes the first match in a copy of the encoded text. The searched string must occur in it:
    // otherwise find gives npos and replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    std::string upper = digest;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // 56 bytes, so the row that puts a 1 before the number promises 156, and the row with size - 1
    // offers room for 55.
    const int size = static_cast<int>(data.size());

    struct Case
    {
        std::string text;
        int capacity;
        // The number of bytes decoded, or the error code.
        int result;
    };
    const Case cases[] = {
        {text, 512, size},                                                          // as written
        {crlf, 512, size},                                                          // CR LF line ends
        {replaced("Content-Length", "content-length"), 512, size},                  // header names ignore case
        {replaced("\n\n", "\n"), 512, QNT_E_BAD_STRING},                            // no empty line after the header
        {replaced(digest, upper), 512, QNT_E_BAD_STRING},                           // the checksum must be lower case
        {replaced(digest, digest.substr(1)), 512, QNT_E_BAD_STRING},                // 39 characters
        {replaced("Content-Length: ", "Content-Length: 1"), 512, QNT_E_BAD_STRING}, // more bytes promised
        {replaced("Content-Length", "Content-Size"), 512, QNT_E_BAD_STRING},        // no length
        {replaced("Content-Length: " + std::to_string(size), "Content-Length: x"), 512, QNT_E_BAD_STRING},
        {replaced("54686520", "54686521"), 512, QNT_E_BAD_STRING}, // a changed byte fails the checksum
        {text, size - 1, QNT_E_BAD_STRING},                        // the output cannot hold the bytes
        {text.substr(0, text.size() - 1), 512, QNT_E_BAD_STRING},  // the last line lost its end
        {replaced("Content-Length: " + std::to_string(size), "Content-Length: 0"), 512, 0}, // nothing to decode
    };
    for (const Case& c : cases) {
        // One byte more than the largest capacity, so out[capacity] exists in every row and can
        // serve as the guard checked at the end.
        std::vector<unsigned char> out(513, 0xEE);
        int result = qnt_checksum_text_decode(c.text.data(), static_cast<int>(c.text.size()), out.data(), c.capacity);
        EXPECT_EQ(result, c.result) << c.text;
        // A row that decodes nothing or fails has no bytes to compare.
        if (result > 0) {
            EXPECT_EQ(std::string(out.begin(), out.begin() + result), data);
        }
        EXPECT_EQ(out[static_cast<size_t>(c.capacity)], 0xEE) << "written past the capacity";
    }
}

} // namespace qnt_sha1_test_cases
