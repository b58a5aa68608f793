#pragma once
// Binary field encoding of the transport's command protocols. Integers are big-endian (an i8
// high 32-bit word first). A count is one byte up to 252; else 253 and the value as i4; a value
// whose high word is not 0 is 254, the high word and the low word (9 bytes); 255 is unused.
// Counted byte strings, arrays and string arrays are a count and their elements.
//
// Writers take (buffer, position, capacity), readers (buffer, length, position); each returns
// the new position, or a negative code that is also the last error. Nothing is written past
// the capacity nor read past the length.

#include <cstdint>

enum
{
    QNT_COUNT_MAX_SHORT = 252,
    QNT_COUNT_MARK_I4 = 253,
    QNT_COUNT_MARK_I8 = 254,
};

// QNT_E_FULL when position + width passes the capacity; QNT_E_INVALID_ARGUMENT for a null
// buffer or a negative position.
int qnt_put_i1(char* buffer, int position, int capacity, int value);
int qnt_put_i2(char* buffer, int position, int capacity, int value);
int qnt_put_i4(char* buffer, int position, int capacity, int32_t value);
int qnt_put_i8(char* buffer, int position, int capacity, int64_t value);
// The count in its shortest form.
int qnt_put_count(char* buffer, int position, int capacity, uint64_t value);

// QNT_E_INVALID_ARGUMENT for n < 0 (or null data with n > 0); QNT_E_FULL when the count and
// the elements do not fit.
int qnt_put_bytes(char* buffer, int position, int capacity, const void* data, int n);
int qnt_put_i2_array(char* buffer, int position, int capacity, const int16_t* elements, int n);
int qnt_put_i4_array(char* buffer, int position, int capacity, const int32_t* elements, int n);
int qnt_put_i8_array(char* buffer, int position, int capacity, const int64_t* elements, int n);
// Each string's length is the position of its NUL within its first max bytes (QNT_E_FULL when
// there is none); each string must end strictly before the capacity (QNT_E_FULL).
int qnt_put_string_array(char* buffer, int position, int capacity, const char* const* strings, int n, int max);

// QNT_E_FULL when fewer than width bytes remain.
int qnt_get_i1(const char* buffer, int length, int position, int8_t* out);
int qnt_get_i2(const char* buffer, int length, int position, int16_t* out);
int qnt_get_i4(const char* buffer, int length, int position, int32_t* out);
int qnt_get_i8(const char* buffer, int length, int position, int64_t* out);

// The size of the count at bytes (1, 5 or 9) with its two words; QNT_E_TOO_SHORT when the
// form does not fit in available, QNT_E_NOT_SUPPORTED for the byte 255.
int qnt_decode_count(const unsigned char* bytes, int available, uint32_t* high, uint32_t* low);

// *capacity: the room of destination (bytes or elements) on entry, the count read on return.
// QNT_E_NOT_SUPPORTED for a count with a high word, QNT_E_TOO_SHORT when the elements are
// not all in the input, QNT_E_FULL when they do not fit the room.
int qnt_get_bytes(const char* buffer, int length, int position, void* destination, int* capacity);
int qnt_get_i2_array(const char* buffer, int length, int position, int16_t* destination, int* capacity);
int qnt_get_i4_array(const char* buffer, int length, int position, int32_t* destination, int* capacity);
int qnt_get_i8_array(const char* buffer, int length, int position, int64_t* destination, int* capacity);
// destination holds *entries strings of max bytes each (string i at destination + i * max);
// each is copied and terminated. QNT_E_FULL for more strings than *entries or a string of
// max characters or more; *entries becomes the count read.
int qnt_get_string_array(const char* buffer, int length, int position, char* destination, int* entries, int max);

// Descriptor lists: a whole list of fields written or read in one call.
enum
{
    QNT_FIELD_I1 = 0,
    QNT_FIELD_I2 = 1,
    QNT_FIELD_I4 = 2,
    QNT_FIELD_I8 = 3,
    QNT_FIELD_BYTES8 = 4, // a length of 1, 2 or 4 bytes, then the bytes
    QNT_FIELD_BYTES16 = 5,
    QNT_FIELD_BYTES32 = 6,
    QNT_FIELD_I2_ARRAY8 = 7, // a count of 1, 2 or 4 bytes, then the elements
    QNT_FIELD_I2_ARRAY16 = 8,
    QNT_FIELD_I2_ARRAY32 = 9,
    QNT_FIELD_I4_ARRAY8 = 10,
    QNT_FIELD_I4_ARRAY16 = 11,
    QNT_FIELD_I4_ARRAY32 = 12,
    QNT_FIELD_I8_ARRAY8 = 13,
    QNT_FIELD_I8_ARRAY16 = 14,
    QNT_FIELD_I8_ARRAY32 = 15,
    QNT_FIELD_STRINGS8 = 16, // a count of 1 or 2 bytes, then NUL-terminated strings
    QNT_FIELD_STRINGS16 = 17,

    QNT_FIELD_MAX_COUNT32 = 16777216, // the largest count of the 4-byte forms
};

// data: the scalar (int8_t, int16_t, int32_t, int64_t), the bytes, the elements, or for a
// string list an array of const char* (written from, or filled with pointers into the input).
// count: the bytes or elements to write; when reading, the room of data. count_read: when
// reading, where the count read goes (may be null).
struct qnt_field
{
    int type;
    int count;
    void* data;
    int* count_read;
};

// The bytes written; QNT_E_INVALID_ARGUMENT for an unknown type or a count outside its type's
// range, QNT_E_FULL when the buffer is too small.
int qnt_pack_fields(const qnt_field* fields, int field_count, char* buffer, int capacity);
// The bytes read; QNT_E_LEN_TOO_LONG when a count passes the field's room or 16777216,
// QNT_E_DATA_TOO_SHORT when the data ends inside a field, QNT_E_INVALID_ARGUMENT for an
// unknown type. A string list is not copied: its pointers point into data.
int qnt_unpack_fields(const qnt_field* fields, int field_count, const char* data, int length);
