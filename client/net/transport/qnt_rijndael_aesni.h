#pragma once
// The Rijndael block functions on the processor's AES instructions, used when it has them
// (checked once at run time); the portable table code stays the fallback. The schedules are
// those of qnt_rijndael_key_setup_enc and qnt_rijndael_key_setup_dec, so both paths give the
// same bytes for the same schedule.

#include <cstddef>
#include <cstdint>

// True when the processor has the instructions and they are allowed.
int qnt_rijndael_aesni_active(void);
// Allows (1) or forbids (0) the instructions, so that the portable path can be compared;
// returns the previous setting. They are allowed at start.
int qnt_rijndael_aesni_allow(int allow);
// True when runs of blocks also take the instructions on 256-bit registers (two blocks each),
// which needs the AES instructions active; allowed (1) or forbidden (0) apart, as above.
int qnt_rijndael_vaes_active(void);
int qnt_rijndael_vaes_allow(int allow);

// One block; only called while active, with a round count of 10, 12 or 14.
void qnt_rijndael_aesni_encrypt_block(const uint32_t rk[], int Nr, const unsigned char in[16], unsigned char out[16]);
void qnt_rijndael_aesni_decrypt_block(const uint32_t rk[], int Nr, const unsigned char in[16], unsigned char out[16]);

// count consecutive 16-byte blocks (in and out may be the same buffer), several in flight at
// once when active, else block by block through the portable functions. A round count other
// than 10, 12 or 14 writes nothing.
void qnt_rijndael_encrypt_blocks(const uint32_t rk[], int Nr, const unsigned char* in, unsigned char* out,
                                 size_t count);
void qnt_rijndael_decrypt_blocks(const uint32_t rk[], int Nr, const unsigned char* in, unsigned char* out,
                                 size_t count);
