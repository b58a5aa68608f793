#pragma once
// Rijndael with a 128-bit block (AES): keys of 128, 192 or 256 bits given as hex text,
// whole-block ECB, CBC and CFB-1, and padded ECB and CBC. The block functions below the key
// instances also serve callers that keep only a schedule.

#include <cstdint>

enum
{
    QNT_RIJNDAEL_DIR_ENCRYPT = 0,
    QNT_RIJNDAEL_DIR_DECRYPT = 1,

    QNT_RIJNDAEL_MODE_ECB = 1,
    QNT_RIJNDAEL_MODE_CBC = 2,
    QNT_RIJNDAEL_MODE_CFB1 = 3,

    QNT_RIJNDAEL_MAX_ROUNDS = 14,
    QNT_RIJNDAEL_SCHEDULE_WORDS = 4 * (QNT_RIJNDAEL_MAX_ROUNDS + 1),
};

// The component's own result codes.
enum
{
    QNT_RIJNDAEL_OK = 1,
    QNT_RIJNDAEL_BAD_KEY_DIR = -1,
    QNT_RIJNDAEL_BAD_KEY_MAT = -2,
    QNT_RIJNDAEL_BAD_KEY_INSTANCE = -3,
    QNT_RIJNDAEL_BAD_CIPHER_MODE = -4,
    QNT_RIJNDAEL_BAD_CIPHER_STATE = -5,
    QNT_RIJNDAEL_BAD_CIPHER_IV = -7,
    QNT_RIJNDAEL_BAD_DATA = -8,
};

struct qnt_rijndael_key
{
    unsigned char direction;
    int keyLen;           // bits
    char keyMaterial[65]; // keyLen / 4 hex digits
    int Nr;
    uint32_t rk[QNT_RIJNDAEL_SCHEDULE_WORDS]; // the schedule of the key's direction
    uint32_t ek[QNT_RIJNDAEL_SCHEDULE_WORDS]; // the encryption schedule (CFB-1 in both directions)
};

struct qnt_rijndael_cipher
{
    unsigned char mode;
    unsigned char IV[16];
};

// A null text keeps the key text the instance already holds.
int qnt_rijndael_make_key(qnt_rijndael_key* key, unsigned char direction, int keyLen, const char* keyMaterial);
// A null text gives an initial value of 16 zero bytes.
int qnt_rijndael_cipher_init(qnt_rijndael_cipher* cipher, unsigned char mode, const char* IV);

// Whole blocks only (a remainder of bits is ignored); the number of bits processed.
int qnt_rijndael_block_encrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                               int inputLen, unsigned char* outBuffer);
int qnt_rijndael_block_decrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                               int inputLen, unsigned char* outBuffer);

// ECB or CBC with padding to a whole block: 16 x (inputOctets / 16 + 1) bytes written.
int qnt_rijndael_pad_encrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                             int inputOctets, unsigned char* outBuffer);
// The plain bytes without the padding; QNT_RIJNDAEL_BAD_DATA for a bad length or padding.
int qnt_rijndael_pad_decrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                             int inputOctets, unsigned char* outBuffer);

// FIPS-197 key expansion into rk (QNT_RIJNDAEL_SCHEDULE_WORDS words); the decryption schedule
// is the one of the equivalent inverse cipher. The round count, or 0 for a key length other
// than 128, 192 or 256 bits.
int qnt_rijndael_key_setup_enc(uint32_t rk[], const unsigned char cipherKey[], int keyBits);
int qnt_rijndael_key_setup_dec(uint32_t rk[], const unsigned char cipherKey[], int keyBits);
// One 16-byte block; in and out may be the same. A round count other than 10, 12 or 14
// writes nothing.
void qnt_rijndael_encrypt_block(const uint32_t rk[], int Nr, const unsigned char in[16], unsigned char out[16]);
void qnt_rijndael_decrypt_block(const uint32_t rk[], int Nr, const unsigned char in[16], unsigned char out[16]);
