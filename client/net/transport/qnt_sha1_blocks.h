#pragma once
// The SHA-1 compression over whole 64-byte blocks. The processor's SHA instructions are used
// when it has them, else the vectorised message schedule (AVX2 with BMI, or SSSE3), else the
// portable code: chosen at run time, and every path reachable for comparison.

#include <cstddef>
#include <cstdint>

typedef void (*qnt_sha1_blocks_fn)(uint32_t state[5], const unsigned char* data, size_t blocks);

enum
{
    QNT_SHA1_SHANI = 1, // the SHA instructions
    QNT_SHA1_AVX2 = 2,  // the vector schedule on AVX2, with BMI1 and BMI2 in the rounds
    QNT_SHA1_SSSE3 = 4, // the vector schedule on SSSE3
    QNT_SHA1_ALL = 7,
};

void qnt_sha1_blocks(uint32_t state[5], const unsigned char* data, size_t blocks);
void qnt_sha1_blocks_portable(uint32_t state[5], const unsigned char* data, size_t blocks);
// The compression on one of the instruction sets above; null when the processor lacks it.
qnt_sha1_blocks_fn qnt_sha1_blocks_with(int instructions);
// Null when the processor has no SHA instructions.
qnt_sha1_blocks_fn qnt_sha1_blocks_hardware(void);
// Allows only the instruction sets in the mask (the others give way to the next best, at last
// the portable code), so that the paths can be compared; returns the previous mask. All are
// allowed at start.
int qnt_sha1_allow(int instructions);
