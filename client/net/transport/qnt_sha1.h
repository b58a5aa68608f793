#pragma once
// SHA-1 digests, their 40-character lower-case text, and a self-checking hex text of a buffer:
// "Content-Length: %u\nSHA1-Checksum: %s\n\n" followed by the bytes in hex, 32 a line.

#include <cstddef>
#include <cstdint>

struct qnt_sha1_context
{
    uint32_t state[5];
    uint32_t count[2]; // bits added: low word, high word
    unsigned char buffer[64];
    unsigned buffered;
};

void qnt_sha1_init(qnt_sha1_context* context);
void qnt_sha1_update(qnt_sha1_context* context, const void* bytes, size_t length);
// Afterwards the state words hold the digest.
void qnt_sha1_final(qnt_sha1_context* context);

// 40 hex digits and a NUL: 0. An output of 40 bytes or less gets "" and QNT_E_TOO_SHORT.
int qnt_sha1_buffer_checksum(const void* data, int length, char* out, int size);
// The digest of a file read in text mode: 0; QNT_E_TOO_SHORT (output untouched) for an output
// of 40 bytes or less; QNT_E_FILE_ACCESS (output "") when the file cannot be read.
int qnt_sha1_file_checksum(const char* path, char* out, int size);

// The length of the text written, or QNT_E_FULL when it does not fit (the output is then "").
int qnt_checksum_text_encode(const void* data, int length, char* out, int size);
// The number of bytes decoded (0 when the header gives the length 0), or QNT_E_BAD_STRING when
// the text is malformed or its bytes do not match its length and checksum.
int qnt_checksum_text_decode(const char* text, int length, void* out, int capacity);
