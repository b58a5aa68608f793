#include "client/net/transport/qnt_blowfish.h"

#include "client/net/transport/transport_error.h"

#include <atomic>
#include <cstring>

// P-array and S-boxes before any key: pi's fraction, written by the build's table generator.
extern const qnt_blowfish_state qnt_blowfish_initial_table;

namespace {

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

#define QNT_BF_BMI_TARGET __attribute__((target("bmi")))

// The same function where the processor has BMI1: the third byte comes out in one instruction
// (BEXTR: shift and mask in one), which takes a cycle off each round's chain of dependent steps.
// Written as an instruction of its own so that it inlines into the common round code; only the
// BMI1 set-up below runs it.
[[gnu::always_inline]] inline uint32_t qnt_bf_f_bmi(const QntBlowfishBoxes& b, uint32_t x)
{
    uint32_t third;
    asm("bextr %2, %1, %0" : "=r"(third) : "r"(x), "r"(uint32_t{8 << 8 | 16}));
    return ((b.s0[x >> 24] + b.s1[third]) ^ b.s2[(x >> 8) & 0xFF]) + b.s3[x & 0xFF];
}

// One block's sixteen rounds on halves held in registers, through the round function F: the key
// set-up chains 521 of them, each on the last one's output, so neither half goes through memory
// between them.
template <uint32_t (*F)(const QntBlowfishBoxes&, uint32_t)>
[[gnu::always_inline]] inline void qnt_bf_encrypt_rounds(const qnt_blowfish_state* state, uint32_t& left,
                                                          uint32_t& right)
{
    const uint32_t* p = state->p;
    const QntBlowfishBoxes s = qnt_bf_boxes(state);
    uint32_t l = left ^ p[0];
    uint32_t r = right;
    r ^= F(s, l) ^ p[1];
    l ^= F(s, r) ^ p[2];
    r ^= F(s, l) ^ p[3];
    l ^= F(s, r) ^ p[4];
    r ^= F(s, l) ^ p[5];
    l ^= F(s, r) ^ p[6];
    r ^= F(s, l) ^ p[7];
    l ^= F(s, r) ^ p[8];
    r ^= F(s, l) ^ p[9];
    l ^= F(s, r) ^ p[10];
    r ^= F(s, l) ^ p[11];
    l ^= F(s, r) ^ p[12];
    r ^= F(s, l) ^ p[13];
    l ^= F(s, r) ^ p[14];
    r ^= F(s, l) ^ p[15];
    l ^= F(s, r) ^ p[16];
    left = r ^ p[17];
    right = l;
}

[[gnu::always_inline]] inline void qnt_bf_encrypt_halves(const qnt_blowfish_state* state, uint32_t& left,
                                                          uint32_t& right)
{
    qnt_bf_encrypt_rounds<qnt_bf_f>(state, left, right);
}

// The key set-up after the key is mixed into P: P and then the boxes replaced by the chain of
// encryptions that starts from a zero block.
template <uint32_t (*F)(const QntBlowfishBoxes&, uint32_t)>
[[gnu::always_inline]] inline void qnt_bf_schedule(qnt_blowfish_state* state)
{
    uint32_t left = 0;
    uint32_t right = 0;
    for (int i = 0; i < QNT_BLOWFISH_ROUNDS + 2; i += 2) {
        qnt_bf_encrypt_rounds<F>(state, left, right);
        state->p[i] = left;
        state->p[i + 1] = right;
    }
    for (int i = 0; i < 4 * 256; i += 2) {
        qnt_bf_encrypt_rounds<F>(state, left, right);
        state->s[i] = left;
        state->s[i + 1] = right;
    }
}

// The portable set-up works on words held wide: v as v << 40 | v, boxes and halves alike. On a
// 32-bit half the third byte takes two dependent steps (shift, then zero-extend) where the other
// three take one, and the set-up is one chain of 8,336 rounds, each waiting for the last. In the
// wide form that byte is the top one, a single shift away, which takes a step off every round.
// Sums and exclusive ors of wide words keep the low 24 bits of the 32-bit result in bits 40 to
// 63, as the carries out of the low word stop in bits 32 to 39, which no round reads.
[[gnu::always_inline]] inline uint64_t qnt_bf_wide(uint32_t v)
{
    return uint64_t{v} << 40 | v;
}

[[gnu::always_inline]] inline uint64_t qnt_bf_f_wide(const uint64_t* s, uint64_t x)
{
    const uint32_t low = static_cast<uint32_t>(x);
    return ((s[low >> 24] + s[256 + (x >> 56)]) ^ s[512 + ((low >> 8) & 0xFF)]) + s[768 + (low & 0xFF)];
}

// One block on wide halves. P is mixed into the half that is not the round's input, so that the
// chain holds only the round function and one exclusive or.
[[gnu::always_inline]] inline void qnt_bf_encrypt_wide(const uint32_t* p, const uint64_t* boxes, uint64_t& left,
                                                       uint64_t& right)
{
    uint64_t l = left ^ qnt_bf_wide(p[0]);
    uint64_t r = right;
#pragma GCC unroll 16
    for (int k = 1; k <= QNT_BLOWFISH_ROUNDS; k += 2) {
        r = (r ^ qnt_bf_wide(p[k])) ^ qnt_bf_f_wide(boxes, l);
        l = (l ^ qnt_bf_wide(p[k + 1])) ^ qnt_bf_f_wide(boxes, r);
    }
    left = r ^ qnt_bf_wide(p[QNT_BLOWFISH_ROUNDS + 1]);
    right = l;
}

void qnt_bf_schedule_portable(qnt_blowfish_state* state)
{
    alignas(64) uint64_t boxes[4 * 256];
    for (int i = 0; i < 4 * 256; ++i)
        boxes[i] = qnt_bf_wide(state->s[i]);
    uint64_t left = 0;
    uint64_t right = 0;
    for (int i = 0; i < QNT_BLOWFISH_ROUNDS + 2; i += 2) {
        qnt_bf_encrypt_wide(state->p, boxes, left, right);
        state->p[i] = static_cast<uint32_t>(left);
        state->p[i + 1] = static_cast<uint32_t>(right);
    }
    for (int i = 0; i < 4 * 256; i += 2) {
        qnt_bf_encrypt_wide(state->p, boxes, left, right);
        state->s[i] = static_cast<uint32_t>(left);
        state->s[i + 1] = static_cast<uint32_t>(right);
        boxes[i] = qnt_bf_wide(state->s[i]);
        boxes[i + 1] = qnt_bf_wide(state->s[i + 1]);
    }
}

QNT_BF_BMI_TARGET void qnt_bf_schedule_bmi(qnt_blowfish_state* state)
{
    qnt_bf_schedule<qnt_bf_f_bmi>(state);
}

std::atomic<int> g_qnt_bf_bmi_allowed{1};

bool qnt_bf_bmi_present()
{
    static const bool present = __builtin_cpu_supports("bmi");
    return present;
}

} // namespace

int qnt_blowfish_bmi_active(void)
{
    return qnt_bf_bmi_present() && g_qnt_bf_bmi_allowed.load(std::memory_order_relaxed) ? 1 : 0;
}

int qnt_blowfish_bmi_allow(int allow)
{
    return g_qnt_bf_bmi_allowed.exchange(allow ? 1 : 0);
}

const qnt_blowfish_state* qnt_blowfish_initial_state(void)
{
    return &qnt_blowfish_initial_table;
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
    if (qnt_blowfish_bmi_active())
        qnt_bf_schedule_bmi(state);
    else
        qnt_bf_schedule_portable(state);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_blowfish_encrypt(const qnt_blowfish_state* state, uint32_t* left, uint32_t* right)
{
    qnt_bf_encrypt_halves(state, *left, *right);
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
