#pragma once
// The encoders and decoders between a connection's plain queues (W, R) and its raw queues
// (EW, ER): plain, Blowfish and Rijndael, each optionally with compression. Each returns 0 or
// a byte count, or a negative code that ends the connection; waiting for bytes or room
// returns 0 and leaves the queues as they were.
//
// An enciphered unit: L (enciphered length) and P (plain length), 32-bit big-endian, then P
// bytes padded with zeros to L = (P / block + 1) x block, each block enciphered alone.

struct conn_t;

enum
{
    QNT_UNIT_HEADER = 8,
    QNT_PLAIN_MAX_READ = 32768,
    QNT_PLAIN_MAX_UNIT = 8192,
    QNT_BLOWFISH_BLOCK = 8,
    QNT_BLOWFISH_MAX_RAW = 32712,
    QNT_BLOWFISH_MAX_L = 32760,
    QNT_RIJNDAEL_BLOCK = 16,
    QNT_RIJNDAEL_MAX_RAW = 8136,
    QNT_RIJNDAEL_MAX_L = 8184,
};

int qnt_decode_plain(conn_t* conn);
int qnt_encode_plain(conn_t* conn);
int qnt_decode_blowfish(conn_t* conn);
int qnt_encode_blowfish(conn_t* conn);
int qnt_decode_rijndael(conn_t* conn);
int qnt_encode_rijndael(conn_t* conn);

// The most plain bytes one unit may carry (a container included) so that the whole unit,
// header and padding, fits in capacity bytes; 0 when not even one block fits.
int qnt_cipher_unit_room(int capacity, int block);
