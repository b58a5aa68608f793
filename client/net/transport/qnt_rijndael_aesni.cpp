/*
 * Encrypts and decrypts independent 16-byte blocks, with hardware instructions where they are
 * active and the portable functions otherwise. A call for a run of blocks checks the round count,
 * picks the path, turns the schedule into round keys once, and then works down from 16 blocks at a
 * time to 8 to 1. The path depends on two process-wide switches and on processor checks whose
 * results are kept after the first call. No block depends on another here, so chaining is up to
 * the caller.
 */
#include "client/net/transport/qnt_rijndael_aesni.h"

#include "client/net/transport/qnt_rijndael.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define QNT_RIJNDAEL_HAVE_X86 1
// Lets a single function use the instructions without building the whole file for them. Such a
// function may run only after the matching processor check, or it ends in an illegal instruction.
#define QNT_AESNI_TARGET __attribute__((target("aes,ssse3")))
#define QNT_VAES_TARGET __attribute__((target("aes,ssse3,avx,avx2,vaes")))
#endif

namespace {

// Switches apart from what the processor can do. Relaxed loads suffice because no other data is
// published through them.
std::atomic<int> g_qnt_aesni_allowed{1};
std::atomic<int> g_qnt_vaes_allowed{1};

// Guards the fixed arrays: 14 rounds need 15 round keys, which is all that QNT_RIJNDAEL_MAX_ROUNDS
// + 1 leaves room for.
bool qnt_aesni_rounds_ok(int Nr)
{
    return Nr == 10 || Nr == 12 || Nr == 14;
}

#ifdef QNT_RIJNDAEL_HAVE_X86

bool qnt_aesni_present()
{
    static const bool present = [] {
        unsigned int a, b, c, d;
        if (!__get_cpuid(1, &a, &b, &c, &d))
            return false;
        // SSSE3 is required besides AES because the round keys are reordered with its byte
        // shuffle.
        return (c & bit_AES) != 0 && (c & bit_SSSE3) != 0;
    }();
    return present;
}

// The AES instructions on 256-bit registers (two blocks an instruction), with the operating
// system keeping those registers.
bool qnt_vaes_present()
{
    static const bool present = [] {
        unsigned int a, b, c, d;
        // OSXSAVE has to be seen before xgetbv runs, since that instruction faults when the system
        // has not enabled it.
        if (!qnt_aesni_present() || !__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0)
            return false;
        unsigned int xcr0_low, xcr0_high;
        __asm__("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
        // Bits 1 and 2 say that the system saves the 128-bit registers and their upper halves;
        // both are needed, so 7 passes and 3 does not.
        if ((xcr0_low & 6) != 6)
            return false;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
            return false;
        return (b & bit_AVX2) != 0 && (c & (1u << 9)) != 0;
    }();
    return present;
}

bool qnt_vaes_active()
{
    return qnt_vaes_present() && g_qnt_vaes_allowed.load(std::memory_order_relaxed);
}

// The schedule keeps each word with its first byte highest; the instructions take the round
// key's bytes in memory order.
QNT_AESNI_TARGET inline __m128i qnt_aesni_round_key(const uint32_t* words)
{
    // The word 0x2b7e1516 lies in memory as 16 15 7e 2b; reversing the bytes within each word
    // gives 2b 7e 15 16, the order the instructions expect.
    const __m128i swap = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words)), swap);
}

QNT_AESNI_TARGET void qnt_aesni_load_keys(const uint32_t rk[], int Nr, __m128i keys[QNT_RIJNDAEL_MAX_ROUNDS + 1])
{
    for (int round = 0; round <= Nr; ++round)
        keys[round] = qnt_aesni_round_key(rk + 4 * round);
}

// Decryption needs the schedule from qnt_rijndael_key_setup_dec: aesdec follows the equivalent
// inverse cipher, so encryption round keys would give wrong bytes. Both directions use the keys
// from index 0 upwards.
QNT_AESNI_TARGET void qnt_aesni_run(const __m128i* keys, int Nr, const unsigned char* in, unsigned char* out,
                                    size_t count, bool decrypt)
{
    constexpr size_t lanes = 8;
    size_t done = 0;
    // Eight blocks are interleaved because a round takes several cycles to finish while others can
    // already start. All eight are loaded before the first is stored, which allows working in
    // place.
    for (; count - done >= lanes; done += lanes) {
        __m128i b[lanes];
        for (size_t i = 0; i < lanes; ++i)
            b[i] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * (done + i))), keys[0]);
        for (int round = 1; round < Nr; ++round) {
            for (size_t i = 0; i < lanes; ++i)
                b[i] = decrypt ? _mm_aesdec_si128(b[i], keys[round]) : _mm_aesenc_si128(b[i], keys[round]);
        }
        for (size_t i = 0; i < lanes; ++i) {
            // The last round leaves out the column mixing and has its own instruction, so with Nr
            // = 10 the loop above runs rounds 1 to 9.
            b[i] = decrypt ? _mm_aesdeclast_si128(b[i], keys[Nr]) : _mm_aesenclast_si128(b[i], keys[Nr]);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * (done + i)), b[i]);
        }
    }
    for (; done < count; ++done) {
        __m128i b = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * done)), keys[0]);
        for (int round = 1; round < Nr; ++round)
            b = decrypt ? _mm_aesdec_si128(b, keys[round]) : _mm_aesenc_si128(b, keys[round]);
        b = decrypt ? _mm_aesdeclast_si128(b, keys[Nr]) : _mm_aesenclast_si128(b, keys[Nr]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * done), b);
    }
}

// Runs of 16 blocks, eight registers of two blocks in flight; returns the blocks done.
template <bool Decrypt>
QNT_VAES_TARGET size_t qnt_vaes_run(const __m128i* keys, int Nr, const unsigned char* in, unsigned char* out,
                                    size_t count)
{
    constexpr size_t lanes = 8;
    constexpr size_t run = 2 * lanes;
    __m256i wide[QNT_RIJNDAEL_MAX_ROUNDS + 1];
    // A 256-bit instruction treats its halves as two separate blocks, so both halves need the same
    // round key.
    for (int round = 0; round <= Nr; ++round)
        wide[round] = _mm256_broadcastsi128_si256(keys[round]);
    size_t done = 0;
    for (; count - done >= run; done += run) {
        __m256i b[lanes];
        for (size_t i = 0; i < lanes; ++i)
            b[i] = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 16 * (done + 2 * i))),
                                    wide[0]);
        for (int round = 1; round < Nr; ++round) {
            for (size_t i = 0; i < lanes; ++i)
                b[i] = Decrypt ? _mm256_aesdec_epi128(b[i], wide[round]) : _mm256_aesenc_epi128(b[i], wide[round]);
        }
        for (size_t i = 0; i < lanes; ++i) {
            b[i] = Decrypt ? _mm256_aesdeclast_epi128(b[i], wide[Nr]) : _mm256_aesenclast_epi128(b[i], wide[Nr]);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16 * (done + 2 * i)), b[i]);
        }
    }
    return done;
}

QNT_AESNI_TARGET void qnt_aesni_blocks(const uint32_t rk[], int Nr, const unsigned char* in, unsigned char* out,
                                       size_t count, bool decrypt)
{
    __m128i keys[QNT_RIJNDAEL_MAX_ROUNDS + 1];
    qnt_aesni_load_keys(rk, Nr, keys);
    size_t done = 0;
    // With 45 blocks the wide path does 32, and qnt_aesni_run does the other 13 as one group of 8
    // and 5 single blocks.
    if (count >= 16 && qnt_vaes_active())
        done = decrypt ? qnt_vaes_run<true>(keys, Nr, in, out, count) : qnt_vaes_run<false>(keys, Nr, in, out, count);
    qnt_aesni_run(keys, Nr, in + 16 * done, out + 16 * done, count - done, decrypt);
}

#else

bool qnt_aesni_present()
{
    return false;
}

bool qnt_vaes_active()
{
    return false;
}

void qnt_aesni_blocks(const uint32_t*, int, const unsigned char*, unsigned char*, size_t, bool)
{
}

#endif

} // namespace

int qnt_rijndael_aesni_active(void)
{
    return qnt_aesni_present() && g_qnt_aesni_allowed.load(std::memory_order_relaxed) ? 1 : 0;
}

int qnt_rijndael_aesni_allow(int allow)
{
    return g_qnt_aesni_allowed.exchange(allow ? 1 : 0);
}

int qnt_rijndael_vaes_active(void)
{
    return qnt_rijndael_aesni_active() && qnt_vaes_active() ? 1 : 0;
}

int qnt_rijndael_vaes_allow(int allow)
{
    return g_qnt_vaes_allowed.exchange(allow ? 1 : 0);
}

// Checks neither the processor nor Nr and converts the whole schedule for one block, so runs are
// cheaper through qnt_rijndael_encrypt_blocks.
void qnt_rijndael_aesni_encrypt_block(const uint32_t rk[], int Nr, const unsigned char in[16], unsigned char out[16])
{
    qnt_aesni_blocks(rk, Nr, in, out, 1, false);
}

void qnt_rijndael_aesni_decrypt_block(const uint32_t rk[], int Nr, const unsigned char in[16], unsigned char out[16])
{
    qnt_aesni_blocks(rk, Nr, in, out, 1, true);
}

void qnt_rijndael_encrypt_blocks(const uint32_t rk[], int Nr, const unsigned char* in, unsigned char* out, size_t count)
{
    if (!qnt_aesni_rounds_ok(Nr))
        return;
    if (qnt_rijndael_aesni_active()) {
        qnt_aesni_blocks(rk, Nr, in, out, count, false);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        qnt_rijndael_encrypt_block(rk, Nr, in + 16 * i, out + 16 * i);
}

void qnt_rijndael_decrypt_blocks(const uint32_t rk[], int Nr, const unsigned char* in, unsigned char* out, size_t count)
{
    if (!qnt_aesni_rounds_ok(Nr))
        return;
    if (qnt_rijndael_aesni_active()) {
        qnt_aesni_blocks(rk, Nr, in, out, count, true);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        qnt_rijndael_decrypt_block(rk, Nr, in + 16 * i, out + 16 * i);
}
