#include "client/net/transport/qnt_rijndael_aesni.h"

#include "client/net/transport/qnt_rijndael.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define QNT_RIJNDAEL_HAVE_X86 1
#define QNT_AESNI_TARGET __attribute__((target("aes,ssse3")))
#endif

namespace {

std::atomic<int> g_qnt_aesni_allowed{1};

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
        return (c & bit_AES) != 0 && (c & bit_SSSE3) != 0;
    }();
    return present;
}

// The schedule keeps each word with its first byte highest; the instructions take the round
// key's bytes in memory order.
QNT_AESNI_TARGET inline __m128i qnt_aesni_round_key(const uint32_t* words)
{
    const __m128i swap = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(words)), swap);
}

QNT_AESNI_TARGET void qnt_aesni_load_keys(const uint32_t rk[], int Nr, __m128i keys[QNT_RIJNDAEL_MAX_ROUNDS + 1])
{
    for (int round = 0; round <= Nr; ++round)
        keys[round] = qnt_aesni_round_key(rk + 4 * round);
}

QNT_AESNI_TARGET void qnt_aesni_run(const __m128i* keys, int Nr, const unsigned char* in, unsigned char* out,
                                    size_t count, bool decrypt)
{
    constexpr size_t lanes = 8;
    size_t done = 0;
    for (; count - done >= lanes; done += lanes) {
        __m128i b[lanes];
        for (size_t i = 0; i < lanes; ++i)
            b[i] = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * (done + i))), keys[0]);
        for (int round = 1; round < Nr; ++round) {
            for (size_t i = 0; i < lanes; ++i)
                b[i] = decrypt ? _mm_aesdec_si128(b[i], keys[round]) : _mm_aesenc_si128(b[i], keys[round]);
        }
        for (size_t i = 0; i < lanes; ++i) {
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

QNT_AESNI_TARGET void qnt_aesni_blocks(const uint32_t rk[], int Nr, const unsigned char* in, unsigned char* out,
                                       size_t count, bool decrypt)
{
    __m128i keys[QNT_RIJNDAEL_MAX_ROUNDS + 1];
    qnt_aesni_load_keys(rk, Nr, keys);
    qnt_aesni_run(keys, Nr, in, out, count, decrypt);
}

#else

bool qnt_aesni_present()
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
