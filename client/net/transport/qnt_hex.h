#pragma once
// Hexadecimal forms of bytes and key texts. Every writer keeps its text and terminator inside
// the output size it is given; when the text does not fit it says so by its result.

// 2 x count lower-case digits and a NUL; the text length, or QNT_E_FULL when size cannot hold
// all of it (the output then holds the whole pairs that fit, terminated).
int qnt_bytes_to_hex(const void* bytes, int count, char* out, int size);

// '0'-'9' or 'A'-'F' for the value of the character's low four bits.
char qnt_hex_digit_of(int c);

// n - 1 characters and a NUL: qnt_hex_digit_of of the text's characters in order, starting
// again from the first after the last. The number of characters written.
int qnt_stretch_key_text(const char* text, char* out, int n);

// "%02x" per byte; with lines set, "\n" after every 32nd byte and after the last. The text
// length, or QNT_E_FULL when the text and its NUL do not fit (the output is then "").
int qnt_bytes_to_hex_lines(char* out, int size, const void* data, int length, int lines);

// Converts one line of the text (ended by "\n" or "\r\n"): an optional "0x" or "0X", then
// digit pairs, a single last digit becoming the high half of a last byte, at most *n bytes.
// Stores the byte count in *n and the characters used, line ending included, in *used; a text
// without a line ending gives 0 and 0. Digits of either case; any other character counts as 0.
int qnt_hex_line_to_bytes(const char* text, int length, void* out, int* n, int* used);

// Skips a leading "0x" or "0X"; pairs of digits become at most n bytes; when the text length
// (prefix included) is odd, a last single digit becomes the high half of a last byte. A text of
// at most one character gives nothing. The number of bytes written.
int qnt_hex_to_bytes(void* out, int n, const char* text);
