#pragma once
// Byte-order access, time differences, random numbers and random key text.

#include <cstdint>
#include <sys/time.h>

uint16_t qnt_get_u16_be(const void* bytes);
void qnt_put_u16_be(void* bytes, uint16_t value);
uint32_t qnt_get_u32_be(const void* bytes);
void qnt_put_u32_be(void* bytes, uint32_t value);
uint64_t qnt_get_u64_be(const void* bytes);
void qnt_put_u64_be(void* bytes, uint64_t value);

// (b.seconds - a.seconds) x 1,000,000 + (b.microseconds - a.microseconds)
int64_t qnt_time_diff_usec(const struct timeval* a, const struct timeval* b);

// The platform's rand().
int qnt_rand(void);

// 20 bytes of the operating system's random source as 40 lower-case hex digits and a NUL:
// 0. An output of 40 bytes or less gets "" (when it has room for that), a warning in the
// log and QNT_E_BUFFER_TOO_SMALL; QNT_E_IO (output "") when the random source fails.
int qnt_make_random_hex(char* out, int length);

// "%02x " per byte to the log, a line end after every 16th byte and one at the end.
void qnt_log_hexdump(const void* data, int length);
