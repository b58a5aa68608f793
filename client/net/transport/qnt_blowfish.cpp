#include "client/net/transport/qnt_blowfish.h"

#include "client/net/transport/transport_error.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr int kQntBlowfishWords = QNT_BLOWFISH_ROUNDS + 2 + 4 * 256;

// Fixed point in base 2^32: word 0 is the integer part, words 1 .. n the fraction, most
// significant first.
class QntPiFixed
{
public:
    explicit QntPiFixed(int fraction_words) : m_words(static_cast<size_t>(fraction_words) + 1, 0) {}

    uint32_t& operator[](size_t i) { return m_words[i]; }
    size_t size() const { return m_words.size(); }

    // Divides words [from, end) by d; the words before from must be zero.
    void Divide(uint32_t d, size_t from)
    {
        uint64_t rem = 0;
        for (size_t i = from; i < m_words.size(); ++i) {
            uint64_t cur = rem << 32 | m_words[i];
            m_words[i] = static_cast<uint32_t>(cur / d);
            rem = cur % d;
        }
    }

    void Multiply(uint32_t m)
    {
        uint64_t carry = 0;
        for (size_t i = m_words.size(); i-- > 0;) {
            uint64_t cur = uint64_t{m_words[i]} * m + carry;
            m_words[i] = static_cast<uint32_t>(cur);
            carry = cur >> 32;
        }
    }

    void Add(const QntPiFixed& other, size_t from)
    {
        uint64_t carry = 0;
        for (size_t i = m_words.size(); i-- > from;) {
            uint64_t cur = uint64_t{m_words[i]} + other.m_words[i] + carry;
            m_words[i] = static_cast<uint32_t>(cur);
            carry = cur >> 32;
        }
        for (size_t i = from; carry && i-- > 0;) {
            uint64_t cur = uint64_t{m_words[i]} + carry;
            m_words[i] = static_cast<uint32_t>(cur);
            carry = cur >> 32;
        }
    }

    void Subtract(const QntPiFixed& other, size_t from)
    {
        uint64_t borrow = 0;
        for (size_t i = m_words.size(); i-- > from;) {
            uint64_t cur = uint64_t{m_words[i]} - other.m_words[i] - borrow;
            m_words[i] = static_cast<uint32_t>(cur);
            borrow = (cur >> 32) ? 1 : 0;
        }
        for (size_t i = from; borrow && i-- > 0;) {
            uint64_t cur = uint64_t{m_words[i]} - borrow;
            m_words[i] = static_cast<uint32_t>(cur);
            borrow = (cur >> 32) ? 1 : 0;
        }
    }

    // Copies words [from, end) and clears the ones before.
    void CopyFrom(const QntPiFixed& other, size_t from)
    {
        std::fill(m_words.begin(), m_words.begin() + static_cast<std::ptrdiff_t>(from), 0u);
        std::copy(other.m_words.begin() + static_cast<std::ptrdiff_t>(from), other.m_words.end(),
                  m_words.begin() + static_cast<std::ptrdiff_t>(from));
    }

private:
    std::vector<uint32_t> m_words;
};

// arctan(1 / x) = 1/x - 1/(3 x^3) + 1/(5 x^5) - ...
QntPiFixed qnt_pi_arctan_inverse(uint32_t x, int fraction_words)
{
    QntPiFixed sum(fraction_words);
    QntPiFixed power(fraction_words);
    QntPiFixed term(fraction_words);
    power[0] = 1;
    power.Divide(x, 0);
    sum.CopyFrom(power, 0);
    size_t first = 0; // the first non-zero word of power
    const uint32_t square = x * x;
    for (uint32_t k = 1;; ++k) {
        power.Divide(square, first);
        while (first < power.size() && power[first] == 0)
            ++first;
        if (first == power.size())
            break;
        term.CopyFrom(power, first);
        term.Divide(2 * k + 1, first);
        if (k % 2)
            sum.Subtract(term, first);
        else
            sum.Add(term, first);
    }
    return sum;
}

// pi = 16 arctan(1/5) - 4 arctan(1/239) (Machin), with guard words below the ones needed,
// far more than the rounding of the series can reach.
qnt_blowfish_state qnt_blowfish_make_initial()
{
    constexpr int guard = 3;
    QntPiFixed pi = qnt_pi_arctan_inverse(5, kQntBlowfishWords + guard);
    pi.Multiply(16);
    QntPiFixed second = qnt_pi_arctan_inverse(239, kQntBlowfishWords + guard);
    second.Multiply(4);
    pi.Subtract(second, 0);

    qnt_blowfish_state state;
    size_t word = 1;
    for (uint32_t& p : state.p)
        p = pi[word++];
    for (uint32_t& s : state.s)
        s = pi[word++];
    return state;
}

// Each box through a base of its own, and the top half of x shifted once for both of its
// bytes: measurably faster than indexing the boxes from one base, as the rounds are bound by
// these loads.
struct QntBlowfishBoxes
{
    const uint32_t* s0;
    const uint32_t* s1;
    const uint32_t* s2;
    const uint32_t* s3;
};

[[gnu::always_inline]] inline QntBlowfishBoxes qnt_bf_boxes(const qnt_blowfish_state* state)
{
    return {state->s, state->s + 256, state->s + 512, state->s + 768};
}

[[gnu::always_inline]] inline uint32_t qnt_bf_f(const QntBlowfishBoxes& b, uint32_t x)
{
    uint32_t high = x >> 16;
    return ((b.s0[high >> 8] + b.s1[high & 0xFF]) ^ b.s2[(x >> 8) & 0xFF]) + b.s3[x & 0xFF];
}

} // namespace

const qnt_blowfish_state* qnt_blowfish_initial_state(void)
{
    static const qnt_blowfish_state initial = qnt_blowfish_make_initial();
    return &initial;
}

int qnt_blowfish_init(qnt_blowfish_state* state, const unsigned char* key, int length)
{
    if (!state || !key || length < 1) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    std::memcpy(state, qnt_blowfish_initial_state(), sizeof(*state));
    int j = 0;
    for (uint32_t& p : state->p) {
        uint32_t data = 0;
        for (int k = 0; k < 4; ++k) {
            data = data << 8 | key[j];
            j = j + 1 < length ? j + 1 : 0;
        }
        p ^= data;
    }
    uint32_t left = 0;
    uint32_t right = 0;
    for (int i = 0; i < QNT_BLOWFISH_ROUNDS + 2; i += 2) {
        qnt_blowfish_encrypt(state, &left, &right);
        state->p[i] = left;
        state->p[i + 1] = right;
    }
    for (int i = 0; i < 4 * 256; i += 2) {
        qnt_blowfish_encrypt(state, &left, &right);
        state->s[i] = left;
        state->s[i + 1] = right;
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_blowfish_encrypt(const qnt_blowfish_state* state, uint32_t* left, uint32_t* right)
{
    const uint32_t* p = state->p;
    const QntBlowfishBoxes s = qnt_bf_boxes(state);
    uint32_t l = *left ^ p[0];
    uint32_t r = *right;
    r ^= qnt_bf_f(s, l) ^ p[1];
    l ^= qnt_bf_f(s, r) ^ p[2];
    r ^= qnt_bf_f(s, l) ^ p[3];
    l ^= qnt_bf_f(s, r) ^ p[4];
    r ^= qnt_bf_f(s, l) ^ p[5];
    l ^= qnt_bf_f(s, r) ^ p[6];
    r ^= qnt_bf_f(s, l) ^ p[7];
    l ^= qnt_bf_f(s, r) ^ p[8];
    r ^= qnt_bf_f(s, l) ^ p[9];
    l ^= qnt_bf_f(s, r) ^ p[10];
    r ^= qnt_bf_f(s, l) ^ p[11];
    l ^= qnt_bf_f(s, r) ^ p[12];
    r ^= qnt_bf_f(s, l) ^ p[13];
    l ^= qnt_bf_f(s, r) ^ p[14];
    r ^= qnt_bf_f(s, l) ^ p[15];
    l ^= qnt_bf_f(s, r) ^ p[16];
    *left = r ^ p[17];
    *right = l;
}

void qnt_blowfish_decrypt(const qnt_blowfish_state* state, uint32_t* left, uint32_t* right)
{
    const uint32_t* p = state->p;
    const QntBlowfishBoxes s = qnt_bf_boxes(state);
    uint32_t l = *left ^ p[17];
    uint32_t r = *right;
    r ^= qnt_bf_f(s, l) ^ p[16];
    l ^= qnt_bf_f(s, r) ^ p[15];
    r ^= qnt_bf_f(s, l) ^ p[14];
    l ^= qnt_bf_f(s, r) ^ p[13];
    r ^= qnt_bf_f(s, l) ^ p[12];
    l ^= qnt_bf_f(s, r) ^ p[11];
    r ^= qnt_bf_f(s, l) ^ p[10];
    l ^= qnt_bf_f(s, r) ^ p[9];
    r ^= qnt_bf_f(s, l) ^ p[8];
    l ^= qnt_bf_f(s, r) ^ p[7];
    r ^= qnt_bf_f(s, l) ^ p[6];
    l ^= qnt_bf_f(s, r) ^ p[5];
    r ^= qnt_bf_f(s, l) ^ p[4];
    l ^= qnt_bf_f(s, r) ^ p[3];
    r ^= qnt_bf_f(s, l) ^ p[2];
    l ^= qnt_bf_f(s, r) ^ p[1];
    *left = r ^ p[0];
    *right = l;
}

int qnt_blowfish_test(void)
{
    static const unsigned char key[] = {'T', 'E', 'S', 'T', 'K', 'E', 'Y'};
    qnt_blowfish_state state;
    if (qnt_blowfish_init(&state, key, sizeof(key)) < 0)
        return -1;
    uint32_t left = 1;
    uint32_t right = 2;
    qnt_blowfish_encrypt(&state, &left, &right);
    if (left != 0xDF333FD2u || right != 0x30A71BB4u)
        return -1;
    qnt_blowfish_decrypt(&state, &left, &right);
    return left == 1 && right == 2 ? 0 : -1;
}
