/*
 * Checks the transport's Diffie-Hellman key exchange from both ends, with OpenSSL as the
 * independent arithmetic. Raw peers write the wire bytes by hand: the client's hello, the server's
 * answer of result, generator, prime and public key, and then the client's public key, the numbers
 * being hex text behind a four-byte length. OpenClient makes a fresh client context for a case,
 * and the test then plays the server against it; the server tests play the client instead.
 * Outcomes are read from the connection's key fields, the recorded events and the captured log
 * lines.
 */
#include "client/net/transport/qnt_keyex.h"

#include "client/net/transport/qnt_conn.h"
#include "tests/client/net/transport/QntLogLines.h"
#include "tests/client/net/transport/QntTransportPeers.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace qnt_keyex_test_cases {

using namespace qnt_test;

// base ^ exponent mod modulus by OpenSSL alone, as hex.
std::string ReferenceModExp(const std::string& base, const std::string& modulus, const std::string& exponent)
{
    // The pointers start as null because BN_hex2bn then allocates the numbers itself; this
    // function owns them and frees them below.
    BIGNUM* b = nullptr;
    BIGNUM* m = nullptr;
    BIGNUM* e = nullptr;
    BN_hex2bn(&b, base.c_str());
    BN_hex2bn(&m, modulus.c_str());
    BN_hex2bn(&e, exponent.c_str());
    BIGNUM* r = BN_new();
    BN_CTX* context = BN_CTX_new();
    // Stays in place if the calculation fails. It is not hex, so a comparison with a real result
    // fails and shows the reason.
    std::string result = "<error>";
    if (BN_mod_exp(r, b, e, m, context) == 1) {
        // OpenSSL allocates this text, so it is copied and given back with OPENSSL_free. The
        // digits are upper case and come in whole bytes: 1 becomes "01", 514 becomes "0202", while
        // zero is the single digit "0".
        char* text = BN_bn2hex(r);
        result = text;
        OPENSSL_free(text);
    }
    BN_CTX_free(context);
    BN_free(r);
    BN_free(e);
    BN_free(m);
    BN_free(b);
    return result;
}

// Takes the first n bytes of a hex number, two digits at a time, and fills up with zero bytes when
// the number is shorter: "0202" with n = 8 gives 02 02 and six zeros. A last unpaired digit is
// dropped. BN_bn2hex writes no leading zero bytes, so the key starts at the secret's first byte
// that is not zero.
std::string HexKeyBytes(const std::string& hex, size_t n)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size() && bytes.size() < n; i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    bytes.resize(n, '\0');
    return bytes;
}

// One field of the wire format. The length is passed separately and is not checked against the
// text, so the caller decides what the receiver is told.
std::string Text(uint32_t length, const std::string& text)
{
    return U32(length) + text;
}

class QntKeyexTest : public ::testing::Test
{
protected:
    // Fixed, so that a test can work out the server's public key and the shared secret by itself.
    // Its 40 hex digits are the length the client's own private key is expected to have.
    static constexpr const char* kServerPrivate = "1234567890abcdef1234567890abcdef12345678";

    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a transport
    // that did not start.
    void SetUp() override { ASSERT_EQ(m_transport.Started(), QNT_OK); }

    // A Blowfish client context connected to a raw peer that plays the server; the client's
    // hello is already read.
    void OpenClient(int keylen = 8)
    {
        // Tests call this once per case, so the context of the case before is released before its
        // pointer is overwritten.
        if (m_client)
            qnt_tcpcontext_cleanup(m_client);
        m_peer.Close();
        // Cleared after the old context is gone, so that a closing reported during its cleanup is
        // not counted for the new case.
        m_events.close_reasons.clear();
        int port = m_peer.Listen();
        ASSERT_GT(port, 0);
        m_client = qnt_tcpcontext_create(0, "0.0.0.0", 0, 1, 819200, 4096, 60, 1, keylen, 1, 0, 0);
        ASSERT_NE(m_client, nullptr);
        WatchContext(m_client);
        m_conn = qnt_tcpcontext_connect(m_client, "127.0.0.1", port);
        ASSERT_NE(m_conn.conn, nullptr);
        ASSERT_TRUE(m_peer.Accept());
        // The hello is eight bytes, the version 1 and the key length. Reading it here means that
        // the next bytes a test receives are the client's public-key message.
        EXPECT_EQ(m_peer.Receive(8), U32(1) + U32(static_cast<uint32_t>(keylen)));
    }

    // Builds a message whose lengths are true to its texts. With g = "2" and a prime of 256 digits
    // it is 4 bytes of result, 5 of generator, 260 of prime, then the public key behind its own
    // length. A false length has to be put together by hand, as one case below does.
    static std::string ServerMessage(uint32_t result, const std::string& g, const std::string& p, const std::string& s)
    {
        return U32(result) + Text(static_cast<uint32_t>(g.size()), g) + Text(static_cast<uint32_t>(p.size()), p) +
               Text(static_cast<uint32_t>(s.size()), s);
    }

    static std::string ServerPublic() { return ReferenceModExp("2", qnt_keyex_prime(), kServerPrivate); }
    // The group's prime less a small number, as hex digits (the prime ends in 16 F digits).
    static std::string PrimeMinus(int n)
    {
        // Only the last digit changes, so there is no borrow: n = 1 turns the final F into E, n =
        // 2 into D. n must stay within 0 to 15, the range of that one digit.
        std::string text = qnt_keyex_prime();
        text.back() = "0123456789ABCDEF"[15 - n];
        return text;
    }

    // Declared first, so it is built before the log, event and peer members and destroyed after
    // them.
    QntTransport m_transport;
    QntLogLines m_log;
    QntEvents m_events;
    RawPeer m_peer;
    // Null until the first OpenClient, which replaces it on each further call.
    qnt_tcpcontext* m_client = nullptr;
    // The handle is kept after the connection has ended, so that qnt_conn_is_valid can be asked
    // about it. Its conn pointer is read only where the connection is expected to be alive.
    qnt_conn_handle m_conn{};
};

TEST_F(QntKeyexTest, TheClientAgreesWithAServerOfTheGroup)
{
    // 256 hex digits are a group of 1024 bits. The generator is checked too, because ServerPublic
    // and the messages below spell it as "2".
    const std::string prime = qnt_keyex_prime();
    EXPECT_EQ(prime.size(), 256u);
    EXPECT_STREQ(qnt_keyex_generator(), "2");
    struct Case
    {
        const char* what;
        bool byte_by_byte;
    };
    const Case cases[] = {
        {"the whole message in one read", false},
        {"one byte per read: nothing is taken before the message is complete", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenClient();
        std::string message = ServerMessage(0, "2", prime, ServerPublic());
        if (c.byte_by_byte) {
            // Sends all but the last byte, with a pump after each, so the client meets the message
            // at every possible incomplete length.
            for (size_t i = 0; i + 1 < message.size(); ++i) {
                ASSERT_TRUE(m_peer.Send(message.substr(i, 1)));
                PumpTimes(1);
            }
            PumpTimes(3);
            // One byte is still missing here. The client must not have moved on, and no data may
            // be written before there is a key.
            EXPECT_EQ(m_conn.conn->keyex_state, QNT_KEYEX_WAITING);
            EXPECT_EQ(qnt_conn_writable(m_conn), 0);
            ASSERT_TRUE(m_peer.Send(message.substr(message.size() - 1)));
        } else {
            ASSERT_TRUE(m_peer.Send(message));
        }
        std::string length = m_peer.Receive(4);
        ASSERT_EQ(length.size(), 4u);
        // The length comes with its highest byte first: 00 00 01 00 is 256. The casts to uint8_t
        // are needed because char may be signed, and a byte of 0x80 or more would otherwise spread
        // its sign over the higher bits.
        uint32_t c_length = (static_cast<uint8_t>(length[0]) << 24) | (static_cast<uint8_t>(length[1]) << 16) |
                            (static_cast<uint8_t>(length[2]) << 8) | static_cast<uint8_t>(length[3]);
        // A number below the prime has at most 256 digits. Fewer are allowed, since leading zeros
        // need not be sent.
        ASSERT_GT(c_length, 0u);
        ASSERT_LE(c_length, 256u);
        std::string client_public = m_peer.Receive(c_length);
        ASSERT_EQ(client_public.size(), c_length);
        // Both ends derive the same secret; the key is its first bytes.
        std::string secret = ReferenceModExp(client_public, prime, kServerPrivate);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(m_conn.conn->encoder_key), 8), HexKeyBytes(secret, 8));
        // Both directions start from the same key.
        EXPECT_EQ(std::memcmp(m_conn.conn->encoder_key, m_conn.conn->decoder_key, 8), 0);
        EXPECT_EQ(m_conn.conn->keyex_state, QNT_KEYEX_DONE);
        EXPECT_EQ(std::strlen(m_conn.conn->keyex_private), 40u);
        EXPECT_GT(qnt_conn_writable(m_conn), 0);
        // The context is new in each round, so the count is 1 both times.
        EXPECT_EQ(m_client->counters.keyex, 1);
    }
}

// Each case spoils one part of an otherwise good message. The client must drop the connection,
// give its place back, report no closing and log one error code: QNT_E_FULL for a text too long
// for its field, QNT_E_PROTOCOL for a refusal by the server or an unusable number.
TEST_F(QntKeyexTest, AServerMessageThatDoesNotFitIsRefusedAndTheClientFreedSilently)
{
    const std::string prime = qnt_keyex_prime();
    const std::string pub = ServerPublic();
    struct Case
    {
        const char* what;
        std::string message;
        int error;
    };
    // In the wrapping case the length 0xfffffff8 plus the 8 bytes that follow is 2^32, which is 0
    // in 32 bits. A bound tested on such a sum would let it pass, so the length has to be refused
    // by itself and without waiting for the announced bytes.
    const Case cases[] = {
        {"a refused key length", ServerMessage(4, "2", prime, pub), QNT_E_PROTOCOL},
        {"a refused version", ServerMessage(3, "2", prime, pub), QNT_E_PROTOCOL},
        {"a generator of 62 characters", ServerMessage(0, std::string(62, 'A'), prime, pub), QNT_E_FULL},
        {"a generator one above its field", ServerMessage(0, std::string(16, '2'), prime, pub), QNT_E_FULL},
        {"a prime of 1022 characters", ServerMessage(0, "2", std::string(1022, 'F'), pub), QNT_E_FULL},
        {"a prime one above its field", ServerMessage(0, "2", std::string(512, 'F'), pub), QNT_E_FULL},
        {"a public key of 1022 characters", ServerMessage(0, "2", prime, std::string(1022, 'C')), QNT_E_FULL},
        {"a public key one above its field", ServerMessage(0, "2", prime, std::string(512, 'C')), QNT_E_FULL},
        {"a generator length that would wrap a sum", U32(0) + U32(0xfffffff8u) + std::string(8, '2'), QNT_E_FULL},
        {"a generator that is not hex", ServerMessage(0, "2G", prime, pub), QNT_E_PROTOCOL},
        {"an empty prime", ServerMessage(0, "2", "", pub), QNT_E_PROTOCOL},
        {"a zero prime", ServerMessage(0, "2", "0", pub), QNT_E_PROTOCOL},
        {"a negative public key", ServerMessage(0, "2", prime, "-5"), QNT_E_PROTOCOL},
        // Public keys that make a secret anyone can predict: only 2 ... p - 2 is taken.
        {"a public key of 0", ServerMessage(0, "2", prime, "0"), QNT_E_PROTOCOL},
        {"a public key of 1", ServerMessage(0, "2", prime, "1"), QNT_E_PROTOCOL},
        {"a public key of p - 1", ServerMessage(0, "2", prime, PrimeMinus(1)), QNT_E_PROTOCOL},
        {"a public key of p", ServerMessage(0, "2", prime, prime), QNT_E_PROTOCOL},
        {"a public key above p", ServerMessage(0, "2", prime, "1" + prime), QNT_E_PROTOCOL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenClient();
        // Drops what opening the client logged, so the lines checked below belong to this message.
        m_log.Take();
        ASSERT_TRUE(m_peer.Send(c.message));
        EXPECT_TRUE(m_peer.WaitClosed());
        EXPECT_EQ(qnt_conn_is_valid(m_conn), 0);
        EXPECT_EQ(m_client->conn_in_use, 0);
        // The connection never became usable, so nobody is told of its end.
        EXPECT_TRUE(m_events.close_reasons.empty());
        std::string log = m_log.Take();
        EXPECT_NE(log.find("conn_t detected encryption negotiation error on fd "), std::string::npos);
        // The line end belongs to the search: without it a code would also match a longer one that
        // begins with the same digits.
        EXPECT_NE(log.find("error code:" + std::to_string(c.error) + "\n"), std::string::npos);
    }
    // The fields are exactly as large as they must be: a generator of 15 digits still fits.
    OpenClient();
    // Fourteen zeros and a 2 are still the number 2, so the exchange itself completes; the length
    // alone is under test.
    ASSERT_TRUE(m_peer.Send(ServerMessage(0, std::string(14, '0') + "2", prime, pub)));
    EXPECT_EQ(m_peer.Receive(4).size(), 4u);
    EXPECT_EQ(m_conn.conn->keyex_state, QNT_KEYEX_DONE);
}

TEST_F(QntKeyexTest, TheServerRefusesAClientPublicKeyThatDoesNotFit)
{
    // Port 0 leaves the choice to the system, and LocalPort reads back which port it was. This one
    // server takes the connections of all cases in turn.
    qnt_tcpcontext* server = qnt_tcpcontext_create(1, "127.0.0.1", 0, 2, 65536, 65536, 60, 1, 8, 0, 0, 0);
    ASSERT_NE(server, nullptr);
    WatchContext(server);
    int port = LocalPort(server->listen_socket);
    const std::string prime = qnt_keyex_prime();
    struct Case
    {
        const char* what;
        uint32_t version;
        uint32_t keylen;
        uint32_t result; // what the server answers
        // Text expected in the log, or null where the keys agree and no log line is looked for.
        const char* note;
        std::string reply; // the client's public-key message
        bool agreed;
    };
    // Known here, so that the secret can be calculated from the client's side as well.
    const std::string client_private = "0fedcba987654321";
    const std::string client_public = ReferenceModExp("2", prime, client_private);
    // An oversized key is refused by its announced length, a key of fitting length by its value.
    // An empty reply marks the cases where the hello itself is refused, so no public key is sent.
    const Case cases[] = {
        {"a matching client", 1, 8, 0, nullptr, Text(static_cast<uint32_t>(client_public.size()), client_public), true},
        {"a public key of 1022 characters", 1, 8, 0, "Note:10330 key exchange: bad client public key length: 1022\n",
         Text(1022, std::string(1022, 'A')), false},
        {"a public key one above its field", 1, 8, 0, "Note:10330 key exchange: bad client public key length: 512\n",
         Text(512, std::string(512, 'A')), false},
        // Public keys outside 2 ... p - 2 give a secret anyone can predict: refused (-19).
        {"a public key of 0", 1, 8, 0, "error code:-19\n", Text(1, "0"), false},
        {"a public key of 1", 1, 8, 0, "error code:-19\n", Text(1, "1"), false},
        {"a public key of p - 1", 1, 8, 0, "error code:-19\n", Text(256, PrimeMinus(1)), false},
        {"a public key of p", 1, 8, 0, "error code:-19\n", Text(256, prime), false},
        // The highest key taken.
        {"a public key of p - 2", 1, 8, 0, nullptr, Text(256, PrimeMinus(2)), true},
        {"another version", 2, 8, 3, "Note:10333 key exchange: bad encryption version 2\n", "", false},
        {"another key length", 1, 16, 4, "Note:10334 key exchange: bad secret key length: 16\n", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_events.accepted.clear();
        m_events.close_reasons.clear();
        // Lets the server finish with the previous peer before the log is emptied, so late lines
        // are not taken for this case's.
        PumpTimes(3);
        m_log.Take();
        RawPeer peer;
        ASSERT_TRUE(peer.Connect(port));
        ASSERT_TRUE(peer.Send(U32(c.version) + U32(c.keylen)));
        std::string head = peer.Receive(8);
        ASSERT_EQ(head.size(), 8u);
        EXPECT_EQ(head.substr(0, 4), U32(c.result));
        EXPECT_EQ(head.substr(4, 4), U32(1));
        // Generator digit, prime length, prime and public-key length: 1 + 4 + 256 + 4 = 265 bytes.
        // They arrive after a refusing result too, so every case reads them.
        std::string rest = peer.Receive(1 + 4 + 256 + 4);
        ASSERT_EQ(rest.size(), 265u);
        EXPECT_EQ(rest.substr(0, 1), "2");
        EXPECT_EQ(rest.substr(1, 4), U32(256));
        EXPECT_EQ(rest.substr(5, 256), prime);
        // The public key's length starts at offset 1 + 4 + 256 = 261.
        uint32_t s = (static_cast<uint8_t>(rest[261]) << 24) | (static_cast<uint8_t>(rest[262]) << 16) |
                     (static_cast<uint8_t>(rest[263]) << 8) | static_cast<uint8_t>(rest[264]);
        std::string server_public = peer.Receive(s);
        ASSERT_EQ(server_public.size(), s);
        if (!c.reply.empty()) {
            ASSERT_TRUE(peer.Send(c.reply));
        }
        if (c.reply.empty()) {
            EXPECT_NE(m_log.Take().find(c.note), std::string::npos);
        } else if (c.agreed) {
            ASSERT_TRUE(PumpUntil([&] { return m_events.accepted.size() == 1; }));
            conn_t* conn = m_events.accepted[0].conn;
            // The secret as the client makes it, or, for a key without a known private key, as
            // the server's private key makes it.
            const std::string sent = c.reply.substr(4);
            // For the matching client the secret is made from the server's public key, without
            // looking into the server. No private key is known for p - 2, so there the server's
            // own has to be borrowed.
            std::string secret = sent == client_public ? ReferenceModExp(server_public, prime, client_private)
                                                       : ReferenceModExp(sent, prime, conn->keyex_private);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(conn->decoder_key), 8), HexKeyBytes(secret, 8));
            // Agreed connections are announced, so their end is too.
            peer.Close();
            ASSERT_TRUE(PumpUntil([&] { return m_events.close_reasons.size() == 1; }));
            EXPECT_EQ(m_events.close_reasons[0], QNT_CLOSE_REASON_REMOTE);
        } else {
            EXPECT_TRUE(peer.WaitClosed());
            // A connection refused during the exchange is neither announced nor reported as
            // closed.
            EXPECT_TRUE(m_events.accepted.empty());
            EXPECT_TRUE(m_events.close_reasons.empty());
            EXPECT_NE(m_log.Take().find(c.note), std::string::npos);
        }
    }
    qnt_tcpcontext_cleanup(server);
}

// Runs the library against itself, with a client of 8 key bytes and a server of 16. The server
// notes the bad length and answers with a refusal, on which the client gives up with its own error
// line; both lines land in the same captured log.
TEST_F(QntKeyexTest, ContextsWithDifferentKeyLengthsNeverAgree)
{
    QntPair pair;
    QntPair::Options options;
    options.cipher = 1;
    options.keylen = 8;
    options.server_keylen = 16;
    ASSERT_TRUE(pair.Open(options));
    ASSERT_TRUE(PumpUntil([&] { return !qnt_conn_is_valid(pair.client_conn); }));
    std::string log = m_log.Take();
    EXPECT_NE(log.find("Note:10334 key exchange: bad secret key length: 8\n"), std::string::npos);
    EXPECT_NE(log.find("error code:-19\n"), std::string::npos);
    EXPECT_TRUE(m_events.accepted.empty());
    EXPECT_TRUE(m_events.close_reasons.empty());
    qnt_tcpcontext_cleanup(pair.client);
    qnt_tcpcontext_cleanup(pair.server);
}

TEST_F(QntKeyexTest, ModExpMatchesOpenSslOnTheSameNumbers)
{
    // A fixed seed gives the same numbers on each run, so a failing round can be repeated.
    std::mt19937 random(20240601);
    // Makes exactly the given number of digits, at least one. A leading 0 becomes 1, which also
    // keeps the random moduli from being zero.
    auto hex = [&](int digits) {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string text;
        for (int i = 0; i < digits; ++i)
            text.push_back(kDigits[random() % 16]);
        if (text[0] == '0')
            text[0] = '1';
        return text;
    };
    char out[1024];
    const std::string prime = qnt_keyex_prime();
    // Every third round, 20 of the 60, uses the group's prime; the others use a modulus of 1 to
    // 200 digits. Bases reach 300 digits, so some are longer than any modulus here and have to be
    // reduced first.
    for (int i = 0; i < 60; ++i) {
        std::string base = hex(1 + static_cast<int>(random() % 300));
        std::string exponent = hex(1 + static_cast<int>(random() % 60));
        // Odd and even moduli, of the group and smaller ones, bases above and below them.
        std::string modulus = i % 3 == 0 ? prime : hex(1 + static_cast<int>(random() % 200));
        ASSERT_EQ(qnt_keyex_modexp(base.c_str(), modulus.c_str(), exponent.c_str(), out, sizeof(out)), QNT_OK)
            << base << " " << exponent << " " << modulus;
        EXPECT_EQ(std::string(out), ReferenceModExp(base, modulus, exponent)) << i;
    }
    struct Case
    {
        const char* base;
        const char* modulus;
        const char* exponent;
        // Size of the output with its terminator: 3 leaves room for "02" out of "0202".
        int size;
        int result;
        const char* out;
    };
    // 255^3 is 16581375, and less 253 times 65537 that leaves 514, hex 0202. BN_hex2bn alone would
    // stop at the blank in "5 " and accept the minus in "-2", so the function has to check the
    // texts itself.
    const Case cases[] = {
        {"2", "1", "5", 16, QNT_OK, "0"},         // everything is 0 modulo 1
        {"5", "D", "0", 16, QNT_OK, "01"},        // x^0 is 1
        {"FF", "10001", "3", 16, QNT_OK, "0202"}, // 255^3 mod 65537
        {"FF", "10001", "3", 3, QNT_OK, "02"},    // cut to the output
        {"2", "0", "5", 16, QNT_E_PROTOCOL, ""},  // no modulus
        {"", "D", "5", 16, QNT_E_PROTOCOL, ""},   // empty text
        {"2", "D", "5 ", 16, QNT_E_PROTOCOL, ""}, // not hex
        {"-2", "D", "5", 16, QNT_E_PROTOCOL, ""}, // signs are not numbers of the protocol
    };
    for (const Case& c : cases) {
        // Filled with x, so that an empty result proves the function ended the text itself, on
        // errors too.
        std::memset(out, 'x', sizeof(out));
        EXPECT_EQ(qnt_keyex_modexp(c.base, c.modulus, c.exponent, out, c.size), c.result) << c.base << c.exponent;
        EXPECT_STREQ(out, c.out) << c.base << c.exponent;
    }
}

} // namespace qnt_keyex_test_cases
