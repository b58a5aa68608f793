#pragma once
// Blowfish on 32-bit words: 16 rounds, the initial P-array and S-boxes from the fraction of pi,
// and the key schedule that cycles the key bytes.

#include <cstdint>

enum
{
    QNT_BLOWFISH_ROUNDS = 16,
    QNT_BLOWFISH_MAX_KEY = 56,
};

struct qnt_blowfish_state
{
    uint32_t p[QNT_BLOWFISH_ROUNDS + 2];
    uint32_t s[4 * 256]; // the four S-boxes, one after the other
};

// The state before any key is mixed in: P-array then S-boxes, 1042 words of pi's fraction.
const qnt_blowfish_state* qnt_blowfish_initial_state(void);

// True when the key schedule takes the processor's BMI1 instructions (checked once at run time)
// and they are allowed. Allowed (1) or forbidden (0), so that the portable path can be compared;
// returns the previous setting. They are allowed at start. Both paths give the same state.
int qnt_blowfish_bmi_active(void);
int qnt_blowfish_bmi_allow(int allow);

// 0, or QNT_E_INVALID_ARGUMENT for a missing state or key or a length below 1.
int qnt_blowfish_init(qnt_blowfish_state* state, const unsigned char* key, int length);
void qnt_blowfish_encrypt(const qnt_blowfish_state* state, uint32_t* left, uint32_t* right);
void qnt_blowfish_decrypt(const qnt_blowfish_state* state, uint32_t* left, uint32_t* right);

// The reference known answer: the key "TESTKEY" and the words (1, 2). 0 when encryption gives
// the published words and decryption gives back (1, 2), else -1.
int qnt_blowfish_test(void);
