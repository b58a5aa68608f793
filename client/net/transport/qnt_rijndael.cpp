#include "client/net/transport/qnt_rijndael.h"

#include "client/net/transport/qnt_rijndael_aesni.h"

#include <cstring>

namespace {

struct QntAesTables
{
    uint8_t sbox[256];
    uint8_t inv[256];
    uint32_t te[4][256];
    uint32_t td[4][256];
    uint32_t rcon[10];
};

constexpr uint8_t qnt_aes_xtime(uint8_t x)
{
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

constexpr uint8_t qnt_aes_mul(uint8_t a, uint8_t b)
{
    uint8_t product = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (b & 1)
            product ^= a;
        a = qnt_aes_xtime(a);
        b >>= 1;
    }
    return product;
}

constexpr uint8_t qnt_aes_rotl8(uint8_t x, int n)
{
    return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}

constexpr uint32_t qnt_aes_ror32(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

constexpr uint32_t qnt_aes_word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return static_cast<uint32_t>(b0) << 24 | static_cast<uint32_t>(b1) << 16 | static_cast<uint32_t>(b2) << 8 | b3;
}

// Every table follows from the field GF(2^8) modulo x^8 + x^4 + x^3 + x + 1: the S-box is the
// multiplicative inverse followed by the affine map, the round tables fold SubBytes and
// (Inv)MixColumns into one word per byte value.
constexpr QntAesTables qnt_aes_make_tables()
{
    QntAesTables t{};
    uint8_t exp[256] = {};
    uint8_t log[256] = {};
    uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        exp[i] = p;
        log[p] = static_cast<uint8_t>(i);
        p = static_cast<uint8_t>(p ^ qnt_aes_xtime(p)); // times 3, a generator of the field
    }
    for (int x = 0; x < 256; ++x) {
        uint8_t inverse = x == 0 ? 0 : exp[(255 - log[x]) % 255];
        uint8_t s = static_cast<uint8_t>(inverse ^ qnt_aes_rotl8(inverse, 1) ^ qnt_aes_rotl8(inverse, 2) ^
                                         qnt_aes_rotl8(inverse, 3) ^ qnt_aes_rotl8(inverse, 4) ^ 0x63);
        t.sbox[x] = s;
        t.inv[s] = static_cast<uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
        uint8_t s = t.sbox[x];
        uint32_t e = qnt_aes_word(qnt_aes_mul(s, 2), s, s, qnt_aes_mul(s, 3));
        uint8_t v = t.inv[x];
        uint32_t d = qnt_aes_word(qnt_aes_mul(v, 14), qnt_aes_mul(v, 9), qnt_aes_mul(v, 13), qnt_aes_mul(v, 11));
        for (int r = 0; r < 4; ++r) {
            t.te[r][x] = r == 0 ? e : qnt_aes_ror32(e, 8 * r);
            t.td[r][x] = r == 0 ? d : qnt_aes_ror32(d, 8 * r);
        }
    }
    uint8_t rc = 1;
    for (int i = 0; i < 10; ++i) {
        t.rcon[i] = static_cast<uint32_t>(rc) << 24;
        rc = qnt_aes_xtime(rc);
    }
    return t;
}

constexpr QntAesTables kQntAes = qnt_aes_make_tables();

inline uint32_t qnt_aes_load(const unsigned char* p)
{
    return qnt_aes_word(p[0], p[1], p[2], p[3]);
}

inline void qnt_aes_store(unsigned char* p, uint32_t w)
{
    p[0] = static_cast<unsigned char>(w >> 24);
    p[1] = static_cast<unsigned char>(w >> 16);
    p[2] = static_cast<unsigned char>(w >> 8);
    p[3] = static_cast<unsigned char>(w);
}

inline uint32_t qnt_aes_sub_word(uint32_t w)
{
    const uint8_t* s = kQntAes.sbox;
    return qnt_aes_word(s[w >> 24], s[(w >> 16) & 255], s[(w >> 8) & 255], s[w & 255]);
}

bool qnt_aes_rounds_ok(int Nr)
{
    return Nr == 10 || Nr == 12 || Nr == 14;
}

int qnt_hex_nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// count bytes from 2 x count hex digits; false at the first character that is not one.
bool qnt_rijndael_read_hex(const char* text, unsigned char* out, int count)
{
    for (int i = 0; i < count; ++i) {
        int high = qnt_hex_nibble(text[2 * i]);
        if (high < 0)
            return false;
        int low = qnt_hex_nibble(text[2 * i + 1]);
        if (low < 0)
            return false;
        out[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

void qnt_xor16(unsigned char* out, const unsigned char* a, const unsigned char* b)
{
    for (int i = 0; i < 16; ++i)
        out[i] = static_cast<unsigned char>(a[i] ^ b[i]);
}

bool qnt_rijndael_mode_ok(unsigned char mode)
{
    return mode == QNT_RIJNDAEL_MODE_ECB || mode == QNT_RIJNDAEL_MODE_CBC || mode == QNT_RIJNDAEL_MODE_CFB1;
}

// CFB-1 over bits whole blocks: the register is enciphered for every bit, its top bit masks
// the data bit, and the register takes in the ciphertext bit.
void qnt_rijndael_cfb1(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input, int bytes,
                       unsigned char* output, bool decrypt)
{
    for (int i = 0; i < bytes; ++i) {
        unsigned char in = input[i];
        unsigned char out = 0;
        for (int bit = 7; bit >= 0; --bit) {
            unsigned char pad[16];
            qnt_rijndael_encrypt_block(key->ek, key->Nr, cipher->IV, pad);
            unsigned data_bit = (in >> bit) & 1u;
            unsigned result_bit = data_bit ^ (pad[0] >> 7);
            out = static_cast<unsigned char>(out | result_bit << bit);
            unsigned cipher_bit = decrypt ? data_bit : result_bit;
            for (int k = 0; k < 15; ++k)
                cipher->IV[k] = static_cast<unsigned char>(cipher->IV[k] << 1 | cipher->IV[k + 1] >> 7);
            cipher->IV[15] = static_cast<unsigned char>(cipher->IV[15] << 1 | cipher_bit);
        }
        output[i] = out;
    }
}

// CBC decryption of whole blocks; the last ciphertext block becomes the initial value.
void qnt_rijndael_cbc_decrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                              int blocks, unsigned char* output)
{
    for (int i = 0; i < blocks; ++i) {
        unsigned char block[16];
        std::memcpy(block, input + 16 * i, 16);
        unsigned char plain[16];
        qnt_rijndael_decrypt_block(key->rk, key->Nr, block, plain);
        qnt_xor16(output + 16 * i, plain, cipher->IV);
        std::memcpy(cipher->IV, block, 16);
    }
}

} // namespace

int qnt_rijndael_key_setup_enc(uint32_t rk[], const unsigned char cipherKey[], int keyBits)
{
    if (keyBits != 128 && keyBits != 192 && keyBits != 256)
        return 0;
    int Nk = keyBits / 32;
    int Nr = Nk + 6;
    int words = 4 * (Nr + 1);
    for (int i = 0; i < Nk; ++i)
        rk[i] = qnt_aes_load(cipherKey + 4 * i);
    for (int i = Nk; i < words; ++i) {
        uint32_t temp = rk[i - 1];
        if (i % Nk == 0)
            temp = qnt_aes_sub_word(temp << 8 | temp >> 24) ^ kQntAes.rcon[i / Nk - 1];
        else if (Nk > 6 && i % Nk == 4)
            temp = qnt_aes_sub_word(temp);
        rk[i] = rk[i - Nk] ^ temp;
    }
    return Nr;
}

int qnt_rijndael_key_setup_dec(uint32_t rk[], const unsigned char cipherKey[], int keyBits)
{
    uint32_t enc[QNT_RIJNDAEL_SCHEDULE_WORDS];
    int Nr = qnt_rijndael_key_setup_enc(enc, cipherKey, keyBits);
    if (Nr == 0)
        return 0;
    for (int round = 0; round <= Nr; ++round) {
        for (int j = 0; j < 4; ++j)
            rk[4 * round + j] = enc[4 * (Nr - round) + j];
    }
    const uint8_t* s = kQntAes.sbox;
    for (int i = 4; i < 4 * Nr; ++i) {
        uint32_t w = rk[i];
        rk[i] = kQntAes.td[0][s[w >> 24]] ^ kQntAes.td[1][s[(w >> 16) & 255]] ^ kQntAes.td[2][s[(w >> 8) & 255]] ^
                kQntAes.td[3][s[w & 255]];
    }
    return Nr;
}

void qnt_rijndael_encrypt_block(const uint32_t rk[], int Nr, const unsigned char in[16], unsigned char out[16])
{
    if (!qnt_aes_rounds_ok(Nr))
        return;
    if (qnt_rijndael_aesni_active()) {
        qnt_rijndael_aesni_encrypt_block(rk, Nr, in, out);
        return;
    }
    const uint32_t(*te)[256] = kQntAes.te;
    uint32_t s0 = qnt_aes_load(in) ^ rk[0];
    uint32_t s1 = qnt_aes_load(in + 4) ^ rk[1];
    uint32_t s2 = qnt_aes_load(in + 8) ^ rk[2];
    uint32_t s3 = qnt_aes_load(in + 12) ^ rk[3];
    for (int round = 1; round < Nr; ++round) {
        const uint32_t* k = rk + 4 * round;
        uint32_t t0 = te[0][s0 >> 24] ^ te[1][(s1 >> 16) & 255] ^ te[2][(s2 >> 8) & 255] ^ te[3][s3 & 255] ^ k[0];
        uint32_t t1 = te[0][s1 >> 24] ^ te[1][(s2 >> 16) & 255] ^ te[2][(s3 >> 8) & 255] ^ te[3][s0 & 255] ^ k[1];
        uint32_t t2 = te[0][s2 >> 24] ^ te[1][(s3 >> 16) & 255] ^ te[2][(s0 >> 8) & 255] ^ te[3][s1 & 255] ^ k[2];
        uint32_t t3 = te[0][s3 >> 24] ^ te[1][(s0 >> 16) & 255] ^ te[2][(s1 >> 8) & 255] ^ te[3][s2 & 255] ^ k[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    const uint8_t* s = kQntAes.sbox;
    const uint32_t* k = rk + 4 * Nr;
    qnt_aes_store(out, qnt_aes_word(s[s0 >> 24], s[(s1 >> 16) & 255], s[(s2 >> 8) & 255], s[s3 & 255]) ^ k[0]);
    qnt_aes_store(out + 4, qnt_aes_word(s[s1 >> 24], s[(s2 >> 16) & 255], s[(s3 >> 8) & 255], s[s0 & 255]) ^ k[1]);
    qnt_aes_store(out + 8, qnt_aes_word(s[s2 >> 24], s[(s3 >> 16) & 255], s[(s0 >> 8) & 255], s[s1 & 255]) ^ k[2]);
    qnt_aes_store(out + 12, qnt_aes_word(s[s3 >> 24], s[(s0 >> 16) & 255], s[(s1 >> 8) & 255], s[s2 & 255]) ^ k[3]);
}

void qnt_rijndael_decrypt_block(const uint32_t rk[], int Nr, const unsigned char in[16], unsigned char out[16])
{
    if (!qnt_aes_rounds_ok(Nr))
        return;
    if (qnt_rijndael_aesni_active()) {
        qnt_rijndael_aesni_decrypt_block(rk, Nr, in, out);
        return;
    }
    const uint32_t(*td)[256] = kQntAes.td;
    uint32_t s0 = qnt_aes_load(in) ^ rk[0];
    uint32_t s1 = qnt_aes_load(in + 4) ^ rk[1];
    uint32_t s2 = qnt_aes_load(in + 8) ^ rk[2];
    uint32_t s3 = qnt_aes_load(in + 12) ^ rk[3];
    for (int round = 1; round < Nr; ++round) {
        const uint32_t* k = rk + 4 * round;
        uint32_t t0 = td[0][s0 >> 24] ^ td[1][(s3 >> 16) & 255] ^ td[2][(s2 >> 8) & 255] ^ td[3][s1 & 255] ^ k[0];
        uint32_t t1 = td[0][s1 >> 24] ^ td[1][(s0 >> 16) & 255] ^ td[2][(s3 >> 8) & 255] ^ td[3][s2 & 255] ^ k[1];
        uint32_t t2 = td[0][s2 >> 24] ^ td[1][(s1 >> 16) & 255] ^ td[2][(s0 >> 8) & 255] ^ td[3][s3 & 255] ^ k[2];
        uint32_t t3 = td[0][s3 >> 24] ^ td[1][(s2 >> 16) & 255] ^ td[2][(s1 >> 8) & 255] ^ td[3][s0 & 255] ^ k[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    const uint8_t* v = kQntAes.inv;
    const uint32_t* k = rk + 4 * Nr;
    qnt_aes_store(out, qnt_aes_word(v[s0 >> 24], v[(s3 >> 16) & 255], v[(s2 >> 8) & 255], v[s1 & 255]) ^ k[0]);
    qnt_aes_store(out + 4, qnt_aes_word(v[s1 >> 24], v[(s0 >> 16) & 255], v[(s3 >> 8) & 255], v[s2 & 255]) ^ k[1]);
    qnt_aes_store(out + 8, qnt_aes_word(v[s2 >> 24], v[(s1 >> 16) & 255], v[(s0 >> 8) & 255], v[s3 & 255]) ^ k[2]);
    qnt_aes_store(out + 12, qnt_aes_word(v[s3 >> 24], v[(s2 >> 16) & 255], v[(s1 >> 8) & 255], v[s0 & 255]) ^ k[3]);
}

int qnt_rijndael_make_key(qnt_rijndael_key* key, unsigned char direction, int keyLen, const char* keyMaterial)
{
    if (!key)
        return QNT_RIJNDAEL_BAD_KEY_INSTANCE;
    if (direction != QNT_RIJNDAEL_DIR_ENCRYPT && direction != QNT_RIJNDAEL_DIR_DECRYPT)
        return QNT_RIJNDAEL_BAD_KEY_DIR;
    if (keyLen != 128 && keyLen != 192 && keyLen != 256)
        return QNT_RIJNDAEL_BAD_KEY_MAT;
    key->direction = direction;
    key->keyLen = keyLen;
    int digits = keyLen / 4;
    if (keyMaterial) {
        int i = 0;
        for (; i < digits && keyMaterial[i] != '\0'; ++i)
            key->keyMaterial[i] = keyMaterial[i];
        key->keyMaterial[i] = '\0';
    }
    key->keyMaterial[digits] = '\0';
    unsigned char bytes[32];
    if (!qnt_rijndael_read_hex(key->keyMaterial, bytes, keyLen / 8))
        return QNT_RIJNDAEL_BAD_KEY_MAT;
    std::memset(key->rk, 0, sizeof(key->rk));
    std::memset(key->ek, 0, sizeof(key->ek));
    key->Nr = qnt_rijndael_key_setup_enc(key->ek, bytes, keyLen);
    if (direction == QNT_RIJNDAEL_DIR_ENCRYPT)
        std::memcpy(key->rk, key->ek, sizeof(key->rk));
    else
        qnt_rijndael_key_setup_dec(key->rk, bytes, keyLen);
    std::memset(bytes, 0, sizeof(bytes));
    return QNT_RIJNDAEL_OK;
}

int qnt_rijndael_cipher_init(qnt_rijndael_cipher* cipher, unsigned char mode, const char* IV)
{
    if (!cipher)
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    if (!qnt_rijndael_mode_ok(mode))
        return QNT_RIJNDAEL_BAD_CIPHER_MODE;
    unsigned char value[16] = {};
    if (IV && !qnt_rijndael_read_hex(IV, value, 16))
        return QNT_RIJNDAEL_BAD_CIPHER_IV;
    cipher->mode = mode;
    std::memcpy(cipher->IV, value, 16);
    return QNT_RIJNDAEL_OK;
}

int qnt_rijndael_block_encrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                               int inputLen, unsigned char* outBuffer)
{
    if (!cipher || !key || key->direction == QNT_RIJNDAEL_DIR_DECRYPT)
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    if (!input || inputLen <= 0)
        return 0;
    if (!outBuffer || !qnt_rijndael_mode_ok(cipher->mode))
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    int blocks = inputLen / 128;
    switch (cipher->mode) {
    case QNT_RIJNDAEL_MODE_ECB:
        for (int i = 0; i < blocks; ++i)
            qnt_rijndael_encrypt_block(key->rk, key->Nr, input + 16 * i, outBuffer + 16 * i);
        break;
    case QNT_RIJNDAEL_MODE_CBC: {
        unsigned char chain[16];
        std::memcpy(chain, cipher->IV, 16);
        for (int i = 0; i < blocks; ++i) {
            unsigned char block[16];
            qnt_xor16(block, input + 16 * i, chain);
            qnt_rijndael_encrypt_block(key->rk, key->Nr, block, outBuffer + 16 * i);
            std::memcpy(chain, outBuffer + 16 * i, 16);
        }
        break;
    }
    default:
        qnt_rijndael_cfb1(cipher, key, input, 16 * blocks, outBuffer, false);
        break;
    }
    return 128 * blocks;
}

int qnt_rijndael_block_decrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                               int inputLen, unsigned char* outBuffer)
{
    if (!cipher || !key || (cipher->mode != QNT_RIJNDAEL_MODE_CFB1 && key->direction == QNT_RIJNDAEL_DIR_ENCRYPT))
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    if (!input || inputLen <= 0)
        return 0;
    if (!outBuffer || !qnt_rijndael_mode_ok(cipher->mode))
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    int blocks = inputLen / 128;
    switch (cipher->mode) {
    case QNT_RIJNDAEL_MODE_ECB:
        for (int i = 0; i < blocks; ++i)
            qnt_rijndael_decrypt_block(key->rk, key->Nr, input + 16 * i, outBuffer + 16 * i);
        break;
    case QNT_RIJNDAEL_MODE_CBC:
        qnt_rijndael_cbc_decrypt(cipher, key, input, blocks, outBuffer);
        break;
    default:
        qnt_rijndael_cfb1(cipher, key, input, 16 * blocks, outBuffer, true);
        break;
    }
    return 128 * blocks;
}

int qnt_rijndael_pad_encrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                             int inputOctets, unsigned char* outBuffer)
{
    if (!cipher || !key || key->direction == QNT_RIJNDAEL_DIR_DECRYPT)
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    if (!input || inputOctets <= 0)
        return 0;
    if (!outBuffer || (cipher->mode != QNT_RIJNDAEL_MODE_ECB && cipher->mode != QNT_RIJNDAEL_MODE_CBC))
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    int blocks = inputOctets / 16;
    int rest = inputOctets % 16;
    unsigned char last[16];
    std::memcpy(last, input + 16 * blocks, static_cast<size_t>(rest));
    std::memset(last + rest, 16 - rest, static_cast<size_t>(16 - rest));
    if (cipher->mode == QNT_RIJNDAEL_MODE_ECB) {
        for (int i = 0; i < blocks; ++i)
            qnt_rijndael_encrypt_block(key->rk, key->Nr, input + 16 * i, outBuffer + 16 * i);
        qnt_rijndael_encrypt_block(key->rk, key->Nr, last, outBuffer + 16 * blocks);
    } else {
        unsigned char chain[16];
        std::memcpy(chain, cipher->IV, 16);
        for (int i = 0; i <= blocks; ++i) {
            unsigned char block[16];
            qnt_xor16(block, i < blocks ? input + 16 * i : last, chain);
            qnt_rijndael_encrypt_block(key->rk, key->Nr, block, outBuffer + 16 * i);
            std::memcpy(chain, outBuffer + 16 * i, 16);
        }
    }
    return 16 * (blocks + 1);
}

int qnt_rijndael_pad_decrypt(qnt_rijndael_cipher* cipher, const qnt_rijndael_key* key, const unsigned char* input,
                             int inputOctets, unsigned char* outBuffer)
{
    if (!cipher || !key || key->direction == QNT_RIJNDAEL_DIR_ENCRYPT)
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    if (!input || inputOctets <= 0)
        return 0;
    if (inputOctets % 16 != 0)
        return QNT_RIJNDAEL_BAD_DATA;
    if (!outBuffer || (cipher->mode != QNT_RIJNDAEL_MODE_ECB && cipher->mode != QNT_RIJNDAEL_MODE_CBC))
        return QNT_RIJNDAEL_BAD_CIPHER_STATE;
    int blocks = inputOctets / 16 - 1;
    unsigned char last[16];
    if (cipher->mode == QNT_RIJNDAEL_MODE_ECB) {
        for (int i = 0; i < blocks; ++i)
            qnt_rijndael_decrypt_block(key->rk, key->Nr, input + 16 * i, outBuffer + 16 * i);
        qnt_rijndael_decrypt_block(key->rk, key->Nr, input + 16 * blocks, last);
    } else {
        qnt_rijndael_cbc_decrypt(cipher, key, input, blocks, outBuffer);
        qnt_rijndael_cbc_decrypt(cipher, key, input + 16 * blocks, 1, last);
    }
    int pad = last[15];
    if (pad < 1 || pad > 16)
        return QNT_RIJNDAEL_BAD_DATA;
    for (int i = 16 - pad; i < 16; ++i) {
        if (last[i] != pad)
            return QNT_RIJNDAEL_BAD_DATA;
    }
    std::memcpy(outBuffer + 16 * blocks, last, static_cast<size_t>(16 - pad));
    return inputOctets - pad;
}
