#pragma once
// The SHA-1 compression over whole 64-byte blocks. The processor's SHA instructions are used
// when it has them (checked once at run time); both paths are reachable for comparison.

#include <cstddef>
#include <cstdint>

typedef void (*qnt_sha1_blocks_fn)(uint32_t state[5], const unsigned char* data, size_t blocks);

void qnt_sha1_blocks(uint32_t state[5], const unsigned char* data, size_t blocks);
void qnt_sha1_blocks_portable(uint32_t state[5], const unsigned char* data, size_t blocks);
// Null when the processor has no SHA instructions.
qnt_sha1_blocks_fn qnt_sha1_blocks_hardware(void);
