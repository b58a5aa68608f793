/*
 * Runs the SHA-1 compression through one of several variants picked at run time. qnt_sha1_blocks
 * calls through an atomic function pointer, which is filled at first use and replaced by
 * qnt_sha1_allow. The choice goes through qnt_sha1_blocks_with, which ties a flag to a variant and
 * holds the processor checks, so that code built for an instruction set is handed out after its
 * check has passed. The variants share one signature and chain the five state words from block to
 * block; padding and length counting are left to the caller.
 */
#include "client/net/transport/qnt_sha1_blocks.h"

#include <atomic>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
// Without this macro the vector and SHA variants are not compiled at all, and qnt_sha1_blocks_with
// answers null for every flag, which leaves the portable loop.
#define QNT_SHA1_HAVE_X86 1
#endif

namespace {

// n must lie in 1 .. 31, since 0 would shift a 32-bit value by 32, which is undefined. Example:
// 0x80000001 rotated by 1 gives 0x00000003.
inline uint32_t qnt_sha1_rol(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// Reads byte by byte, so p needs no alignment and the host's byte order does not matter: 01 02 03
// 04 gives 0x01020304.
inline uint32_t qnt_sha1_load_be(const unsigned char* p)
{
    // The casts come before the shifts because a plain byte is promoted to signed int, where 0x80
    // << 24 does not fit.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}

#ifdef QNT_SHA1_HAVE_X86

// Lets single functions use these instructions while the rest of the file is built for the
// baseline processor. A function marked this way may be called only after the matching CPU check,
// or it stops on an illegal instruction.
#define QNT_SHA1_TARGET __attribute__((target("sha,ssse3,sse4.1")))

#if !defined(__x86_64__)
// Four rounds per group; group g uses the message words 4g .. 4g + 3, kept in a ring of four
// vectors with the first word in the high lane. The E input of a group is the A of two groups
// back rotated by 30, which sha1nexte adds to the message words.
template <int G>
QNT_SHA1_TARGET inline void qnt_sha1_hw_group(__m128i& abcd, __m128i& before, __m128i (&w)[4], __m128i e)
{
    // Slot G % 4 still holds the words of four groups back, W[t-16]. sha1msg1 mixes in W[t-14],
    // the xor W[t-8], and sha1msg2 W[t-3] with the rotate by 1. For G = 4, slot 0 goes from words
    // 0 .. 3 to words 16 .. 19. The first four groups use the loaded words as they are.
    if constexpr (G >= 4) {
        w[G % 4] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w[G % 4], w[(G + 1) % 4]), w[(G + 2) % 4]),
                                      w[(G + 3) % 4]);
    }
    // Group 0 takes E as it stands in the state, so it is simply added. Later groups have to
    // derive E from an earlier A, which is what sha1nexte does.
    __m128i ew;
    if constexpr (G == 0)
        ew = _mm_add_epi32(e, w[0]);
    else
        ew = _mm_sha1nexte_epu32(before, w[G % 4]);
    // Must be saved ahead of the rounds: the next group takes its E from the A held here.
    before = abcd;
    // G / 5 selects the round function and constant, which change every 20 rounds. Group 7 covers
    // rounds 28 .. 31 and gets 1.
    abcd = _mm_sha1rnds4_epu32(abcd, ew, G / 5);
}

// The fold over the comma operator runs the groups strictly in the order of G, which the ring and
// the saved ABCD depend on. G is a template argument because sha1rnds4 needs its selector as a
// constant.
template <int... G>
QNT_SHA1_TARGET inline void qnt_sha1_hw_rounds(std::integer_sequence<int, G...>, __m128i& abcd, __m128i& before,
                                               __m128i (&w)[4], __m128i e)
{
    (qnt_sha1_hw_group<G>(abcd, before, w, e), ...);
}
#endif

// Keeps A in the high lane of ABCD and E in the high lane of its own vector, the layout that the
// SHA instructions expect. With a count of 0 the state is unpacked and written back unchanged.
QNT_SHA1_TARGET void qnt_sha1_blocks_shani(uint32_t state[5], const unsigned char* data, size_t blocks)
{
    // Reverses all 16 bytes, which does two jobs at once: each word is turned from big-endian, and
    // the first word of the message lands in the high lane.
    const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i abcd = _mm_set_epi32(static_cast<int>(state[0]), static_cast<int>(state[1]), static_cast<int>(state[2]),
                                 static_cast<int>(state[3]));
    // The three low lanes must be zero, because the whole vector is added to the first four
    // message words and just the high one may change. sha1nexte copies the low lanes from its E
    // operand, so they remain zero from block to block.
    __m128i e = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
#if defined(__x86_64__)
    // The rounds are bound by the chain of sha1rnds4 through ABCD. The order below issues each
    // group's rounds first, then the E and message words of the next group and the schedule of
    // later words, so that the rounds never wait on them, whatever the compiler would have
    // scheduled. Registers: xmm5 ABCD, xmm6 E, xmm4 the byte order, xmm0 .. xmm3 the ring of
    // message words, xmm7 .. xmm9 the rounds' inputs.
    if (blocks > 0) {
        // Carries the state into the assembly and back. movdqa faults on an address that is not a
        // multiple of 16, hence the alignment. The loop tests its count at the bottom, so a count
        // of 0 must not enter it.
        alignas(16) __m128i held[3] = {abcd, e, reverse};
        // The loop changes data and blocks, so both are read-write operands. The array is passed
        // as a bare address, and the "memory" clobber is what tells the compiler that it and the
        // message are accessed. In the loop's tail the sub has to follow the add, because jne
        // tests the flags that sub leaves.
        asm volatile("movdqa (%[held]), %%xmm5\n"
                     "movdqa 16(%[held]), %%xmm6\n"
                     "movdqa 32(%[held]), %%xmm4\n"
                     ".p2align 5\n"
                     "1:\n"
                     "movdqu (%[data]), %%xmm3\n"
                     "movdqu 16(%[data]), %%xmm2\n"
                     "movdqa %%xmm6, %%xmm7\n"
                     "movdqa %%xmm5, %%xmm8\n"
                     "movdqu 32(%[data]), %%xmm1\n"
                     "movdqu 48(%[data]), %%xmm0\n"
                     "pshufb %%xmm4, %%xmm3\n"
                     "pshufb %%xmm4, %%xmm2\n"
                     "pshufb %%xmm4, %%xmm1\n"
                     "pshufb %%xmm4, %%xmm0\n"
                     "paddd %%xmm3, %%xmm7\n"
                     "sha1rnds4 $0, %%xmm7, %%xmm8\n"
                     "movdqa %%xmm5, %%xmm9\n"
                     "sha1nexte %%xmm2, %%xmm9\n"
                     "sha1msg1 %%xmm2, %%xmm3\n"
                     "movdqa %%xmm8, %%xmm7\n"
                     "sha1rnds4 $0, %%xmm9, %%xmm7\n"
                     "movdqa %%xmm8, %%xmm9\n"
                     "sha1nexte %%xmm1, %%xmm9\n"
                     "pxor %%xmm1, %%xmm3\n"
                     "sha1msg1 %%xmm1, %%xmm2\n"
                     "movdqa %%xmm7, %%xmm8\n"
                     "sha1rnds4 $0, %%xmm9, %%xmm8\n"
                     "movdqa %%xmm7, %%xmm9\n"
                     "sha1nexte %%xmm0, %%xmm9\n"
                     "sha1msg2 %%xmm0, %%xmm3\n"
                     "pxor %%xmm0, %%xmm2\n"
                     "sha1msg1 %%xmm0, %%xmm1\n"
                     "movdqa %%xmm8, %%xmm7\n"
                     "sha1rnds4 $0, %%xmm9, %%xmm7\n"
                     "movdqa %%xmm8, %%xmm9\n"
                     "sha1nexte %%xmm3, %%xmm9\n"
                     "sha1msg2 %%xmm3, %%xmm2\n"
                     "pxor %%xmm3, %%xmm1\n"
                     "sha1msg1 %%xmm3, %%xmm0\n"
                     "movdqa %%xmm7, %%xmm8\n"
                     "sha1rnds4 $0, %%xmm9, %%xmm8\n"
                     "movdqa %%xmm7, %%xmm9\n"
                     "sha1nexte %%xmm2, %%xmm9\n"
                     "sha1msg2 %%xmm2, %%xmm1\n"
                     "pxor %%xmm2, %%xmm0\n"
                     "sha1msg1 %%xmm2, %%xmm3\n"
                     "movdqa %%xmm8, %%xmm7\n"
                     "sha1rnds4 $1, %%xmm9, %%xmm7\n"
                     "movdqa %%xmm8, %%xmm9\n"
                     "sha1nexte %%xmm1, %%xmm9\n"
                     "sha1msg2 %%xmm1, %%xmm0\n"
                     "pxor %%xmm1, %%xmm3\n"
                     "sha1msg1 %%xmm1, %%xmm2\n"
                     "movdqa %%xmm7, %%xmm8\n"
                     "sha1rnds4 $1, %%xmm9, %%xmm8\n"
                     "movdqa %%xmm7, %%xmm9\n"
                     "sha1nexte %%xmm0, %%xmm9\n"
                     "sha1msg2 %%xmm0, %%xmm3\n"
                     "pxor %%xmm0, %%xmm2\n"
                     "sha1msg1 %%xmm0, %%xmm1\n"
                     "movdqa %%xmm8, %%xmm7\n"
                     "sha1rnds4 $1, %%xmm9, %%xmm7\n"
                     "movdqa %%xmm8, %%xmm9\n"
                     "sha1nexte %%xmm3, %%xmm9\n"
                     "sha1msg2 %%xmm3, %%xmm2\n"
                     "pxor %%xmm3, %%xmm1\n"
                     "sha1msg1 %%xmm3, %%xmm0\n"
                     "movdqa %%xmm7, %%xmm8\n"
                     "sha1rnds4 $1, %%xmm9, %%xmm8\n"
                     "movdqa %%xmm7, %%xmm9\n"
                     "sha1nexte %%xmm2, %%xmm9\n"
                     "sha1msg2 %%xmm2, %%xmm1\n"
                     "pxor %%xmm2, %%xmm0\n"
                     "sha1msg1 %%xmm2, %%xmm3\n"
                     "movdqa %%xmm8, %%xmm7\n"
                     "sha1rnds4 $1, %%xmm9, %%xmm7\n"
                     "movdqa %%xmm8, %%xmm9\n"
                     "sha1nexte %%xmm1, %%xmm9\n"
                     "sha1msg2 %%xmm1, %%xmm0\n"
                     "pxor %%xmm1, %%xmm3\n"
                     "sha1msg1 %%xmm1, %%xmm2\n"
                     "movdqa %%xmm7, %%xmm8\n"
                     "sha1rnds4 $2, %%xmm9, %%xmm8\n"
                     "movdqa %%xmm7, %%xmm9\n"
                     "sha1nexte %%xmm0, %%xmm9\n"
                     "sha1msg2 %%xmm0, %%xmm3\n"
                     "pxor %%xmm0, %%xmm2\n"
                     "sha1msg1 %%xmm0, %%xmm1\n"
                     "movdqa %%xmm8, %%xmm7\n"
                     "sha1rnds4 $2, %%xmm9, %%xmm7\n"
                     "movdqa %%xmm8, %%xmm9\n"
                     "sha1nexte %%xmm3, %%xmm9\n"
                     "sha1msg2 %%xmm3, %%xmm2\n"
                     "pxor %%xmm3, %%xmm1\n"
                     "sha1msg1 %%xmm3, %%xmm0\n"
                     "movdqa %%xmm7, %%xmm8\n"
                     "sha1rnds4 $2, %%xmm9, %%xmm8\n"
                     "movdqa %%xmm7, %%xmm9\n"
                     "sha1nexte %%xmm2, %%xmm9\n"
                     "sha1msg2 %%xmm2, %%xmm1\n"
                     "pxor %%xmm2, %%xmm0\n"
                     "sha1msg1 %%xmm2, %%xmm3\n"
                     "movdqa %%xmm8, %%xmm7\n"
                     "sha1rnds4 $2, %%xmm9, %%xmm7\n"
                     "movdqa %%xmm8, %%xmm9\n"
                     "sha1nexte %%xmm1, %%xmm9\n"
                     "sha1msg2 %%xmm1, %%xmm0\n"
                     "pxor %%xmm1, %%xmm3\n"
                     "sha1msg1 %%xmm1, %%xmm2\n"
                     "movdqa %%xmm7, %%xmm8\n"
                     "sha1rnds4 $2, %%xmm9, %%xmm8\n"
                     "movdqa %%xmm7, %%xmm9\n"
                     "sha1nexte %%xmm0, %%xmm9\n"
                     "sha1msg2 %%xmm0, %%xmm3\n"
                     "pxor %%xmm0, %%xmm2\n"
                     "sha1msg1 %%xmm0, %%xmm1\n"
                     "movdqa %%xmm8, %%xmm7\n"
                     "sha1rnds4 $3, %%xmm9, %%xmm7\n"
                     "sha1nexte %%xmm3, %%xmm8\n"
                     "sha1msg2 %%xmm3, %%xmm2\n"
                     "pxor %%xmm3, %%xmm1\n"
                     "sha1msg1 %%xmm3, %%xmm0\n"
                     "movdqa %%xmm7, %%xmm3\n"
                     "sha1rnds4 $3, %%xmm8, %%xmm3\n"
                     "sha1nexte %%xmm2, %%xmm7\n"
                     "sha1msg2 %%xmm2, %%xmm1\n"
                     "pxor %%xmm2, %%xmm0\n"
                     "movdqa %%xmm3, %%xmm2\n"
                     "sha1rnds4 $3, %%xmm7, %%xmm2\n"
                     "sha1nexte %%xmm1, %%xmm3\n"
                     "sha1msg2 %%xmm1, %%xmm0\n"
                     "movdqa %%xmm2, %%xmm1\n"
                     "sha1rnds4 $3, %%xmm3, %%xmm1\n"
                     "sha1nexte %%xmm0, %%xmm2\n"
                     "movdqa %%xmm1, %%xmm0\n"
                     "sha1rnds4 $3, %%xmm2, %%xmm0\n"
                     "sha1nexte %%xmm6, %%xmm1\n"
                     "paddd %%xmm5, %%xmm0\n"
                     "movdqa %%xmm1, %%xmm6\n"
                     "movdqa %%xmm0, %%xmm5\n"
                     "add $64, %[data]\n"
                     "sub $1, %[n]\n"
                     "jne 1b\n"
                     "movdqa %%xmm5, (%[held])\n"
                     "movdqa %%xmm6, 16(%[held])\n"
                     : [data] "+r"(data), [n] "+r"(blocks)
                     : [held] "r"(held)
                     : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9");
        // Slots 0 and 1 were overwritten with the final ABCD and E; slot 2, the byte order, was
        // just read.
        abcd = held[0];
        e = held[1];
    }
#else
    // The 32-bit form uses intrinsics: xmm8 and xmm9, which the assembly needs, do not exist in
    // that mode.
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abcd_start = abcd;
        const __m128i e_start = e;
        __m128i w[4];
        for (int i = 0; i < 4; ++i)
            w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), reverse);
        // Group 0 does not read this value and replaces it before group 1 does.
        __m128i before = abcd;
        qnt_sha1_hw_rounds(std::make_integer_sequence<int, 20>(), abcd, before, w, e);
        // After 20 groups this holds ABCD as it was after round 76. Its A rotated by 30 is E after
        // round 80, so a single sha1nexte both derives that E and adds the block's starting E.
        e = _mm_sha1nexte_epu32(before, e_start);
        abcd = _mm_add_epi32(abcd, abcd_start);
    }
#endif
    // Lane 3 is the high lane, so the words come out in the reverse of the lane numbering.
    // _mm_extract_epi32 is the reason for SSE4.1 in the target.
    state[0] = static_cast<uint32_t>(_mm_extract_epi32(abcd, 3));
    state[1] = static_cast<uint32_t>(_mm_extract_epi32(abcd, 2));
    state[2] = static_cast<uint32_t>(_mm_extract_epi32(abcd, 1));
    state[3] = static_cast<uint32_t>(_mm_extract_epi32(abcd, 0));
    state[4] = static_cast<uint32_t>(_mm_extract_epi32(e, 3));
}

// The same source text is included twice under different targets. The namespaces keep the two sets
// of names apart, and the macro is undefined in between so that the second target can take its
// place.
#define QNT_SHA1_VTARGET __attribute__((target("ssse3")))
namespace qnt_sha1_ssse3 {
#include "client/net/transport/qnt_sha1_vector.inc"
} // namespace qnt_sha1_ssse3
#undef QNT_SHA1_VTARGET

// The same with three-operand vector forms and BMI's rotates and and-not, and the schedules of
// two blocks at once.
#define QNT_SHA1_VTARGET __attribute__((target("avx2,bmi,bmi2")))
#define QNT_SHA1_V_PAIRS 1
namespace qnt_sha1_avx2 {
#include "client/net/transport/qnt_sha1_vector.inc"
} // namespace qnt_sha1_avx2
#undef QNT_SHA1_V_PAIRS
#undef QNT_SHA1_VTARGET

bool qnt_sha1_cpu_has_sha()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    // These bits must be taken out now, as the query of leaf 7 below overwrites c.
    bool ssse3 = (c & (1u << 9)) != 0;
    bool sse41 = (c & (1u << 19)) != 0;
    // A leaf above the processor's maximum does not give meaningful feature bits, so the maximum
    // is tested first.
    if (__get_cpuid_max(0, nullptr) < 7)
        return false;
    __cpuid_count(7, 0, a, b, c, d);
    bool sha = (b & (1u << 29)) != 0;
    return ssse3 && sse41 && sha;
}

#endif

// The fastest compression the processor has among the allowed instruction sets.
qnt_sha1_blocks_fn qnt_sha1_choose_blocks(int allowed)
{
    // The order of this list is the preference. With a mask of 6 on a processor without AVX2,
    // SHANI is masked out, AVX2 yields null and SSSE3 is chosen. Unknown bits in the mask have no
    // effect.
    for (int instructions : {QNT_SHA1_SHANI, QNT_SHA1_AVX2, QNT_SHA1_SSSE3}) {
        qnt_sha1_blocks_fn blocks = (allowed & instructions) ? qnt_sha1_blocks_with(instructions) : nullptr;
        if (blocks)
            return blocks;
    }
    // Guarantees a non-null result, even for a mask of 0, so qnt_sha1_blocks can call without a
    // test.
    return qnt_sha1_blocks_portable;
}

// Remembers the mask so that qnt_sha1_allow can return the previous one; the choice itself does
// not read it. Its initial value has to match the mask used in qnt_sha1_chosen.
std::atomic<int> g_qnt_sha1_allowed{QNT_SHA1_ALL};

// A static inside a function is initialised on first use, and once even with several threads. Code
// that hashes during the static initialisation of another file therefore still finds a valid
// pointer.
std::atomic<qnt_sha1_blocks_fn>& qnt_sha1_chosen()
{
    static std::atomic<qnt_sha1_blocks_fn> chosen{qnt_sha1_choose_blocks(QNT_SHA1_ALL)};
    return chosen;
}

} // namespace

void qnt_sha1_blocks_portable(uint32_t state[5], const unsigned char* data, size_t blocks)
{
    for (; blocks > 0; --blocks, data += 64) {
        // A ring of 16 words replaces the full 80-word schedule, since a new word reaches back no
        // further than 16.
        uint32_t w[16];
        for (int i = 0; i < 16; ++i)
            w[i] = qnt_sha1_load_be(data + 4 * i);
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
        for (int t = 0; t < 80; ++t) {
            // Slot t & 15 still holds W[t-16] until it is overwritten here. For t = 16 the inputs
            // are slots 13, 8, 2 and 0, and the result goes to slot 0.
            if (t >= 16)
                w[t & 15] = qnt_sha1_rol(w[(t - 3) & 15] ^ w[(t - 8) & 15] ^ w[(t - 14) & 15] ^ w[t & 15], 1);
            uint32_t f, k;
            if (t < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (t < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (t < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            // Computed before the variables shift along, because it needs the old a and e. The
            // sums wrap modulo 2^32, as SHA-1 requires.
            uint32_t temp = qnt_sha1_rol(a, 5) + f + e + k + w[t & 15];
            e = d;
            d = c;
            c = qnt_sha1_rol(b, 30);
            b = a;
            a = temp;
        }
        // Adding the block's result to its starting state, rather than replacing it, is part of
        // SHA-1, and the sum is the input of the next block.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
    }
}

// Expects exactly one flag: a combination such as 3 matches no case and yields null. The processor
// is queried on the first call and the answers are kept.
qnt_sha1_blocks_fn qnt_sha1_blocks_with(int instructions)
{
#ifdef QNT_SHA1_HAVE_X86
    static const bool has_sha = qnt_sha1_cpu_has_sha();
    // All three are needed because the AVX2 variant is compiled for BMI and BMI2 as well.
    static const bool has_avx2 =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
    switch (instructions) {
    case QNT_SHA1_SHANI:
        return has_sha ? qnt_sha1_blocks_shani : nullptr;
    case QNT_SHA1_AVX2:
        return has_avx2 ? qnt_sha1_avx2::qnt_sha1_v2_blocks : nullptr;
    case QNT_SHA1_SSSE3:
        return has_ssse3 ? qnt_sha1_ssse3::qnt_sha1_v_blocks : nullptr;
    default:
        return nullptr;
    }
#else
    (void)instructions;
    return nullptr;
#endif
}

// Ignores the mask set by qnt_sha1_allow, so the SHA variant can be called directly even while it
// is disallowed.
qnt_sha1_blocks_fn qnt_sha1_blocks_hardware(void)
{
    return qnt_sha1_blocks_with(QNT_SHA1_SHANI);
}

// Affects the whole process. The first qnt_sha1_allow(0) returns 7 and leaves the portable loop in
// use; passing that 7 back restores the normal choice.
int qnt_sha1_allow(int instructions)
{
    int previous = g_qnt_sha1_allowed.exchange(instructions & QNT_SHA1_ALL);
    qnt_sha1_chosen().store(qnt_sha1_choose_blocks(instructions));
    return previous;
}

void qnt_sha1_blocks(uint32_t state[5], const unsigned char* data, size_t blocks)
{
    // Relaxed order is enough: the pointer leads to code, and no other data has to become visible
    // along with it.
    qnt_sha1_chosen().load(std::memory_order_relaxed)(state, data, blocks);
}
