#pragma once
// The compression containers of the record ciphers: one deflate and one inflate stream and
// their buffers, shared by every connection of the process and used one unit at a time.
//
// A container: "gzip", raw length, body length, "lv6\0" (the lengths 32-bit little-endian),
// then the body: a zlib stream of the raw bytes, or the raw bytes themselves when the body
// length equals the raw length.

enum
{
    QNT_COMPRESS_HEADER = 16,
    QNT_COMPRESS_MIN_WORK = 2048,
    QNT_COMPRESS_MAX_WORK = 16777216,
};

// Starts the streams with a work size clamped to 2048..16777216: 1, also when they were
// already started (the first work size holds); 0 when they cannot start.
int qnt_compress_init(int work_size);
void qnt_compress_end(void);
int qnt_compress_is_ready(void);
// The work size in effect, 0 before the streams start.
int qnt_compress_work_size(void);

// A container of the n raw bytes in the compression work buffer, or null when the streams
// are not started, n is not within 1..work size, or deflate fails. *container_length is the
// container's length, or 0 for stored bytes (the container is then n + 16 bytes).
const char* qnt_compress(const void* raw, int n, int* container_length);
// The raw bytes of a container that occupies exactly length bytes, in the decompression
// buffer; *raw_length gets their count. Null when the streams are not started, a magic is
// wrong, the body does not fill the rest of the length, the raw length is 0 or above the
// work size, stored bytes do not match the raw length, or inflate does not give exactly the
// raw length.
const char* qnt_decompress(const void* container, int length, int* raw_length);
// The field of a 16-byte header, or 0 when either magic does not match.
unsigned qnt_compress_body_length(const void* header);
unsigned qnt_compress_raw_length(const void* header);

// The sizes of the last unit of the current connection step, cleared at its start and end.
void qnt_reset_compress_stat(void);
void qnt_get_compress_stat(int* raw, int* container);
void qnt_get_decompress_stat(int* raw, int* body);
void qnt_set_compress_stat(int raw, int container);
void qnt_set_decompress_stat(int raw, int body);
