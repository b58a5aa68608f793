#include "client/net/transport/qnt_marshal.h"

#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

int qnt_marshal_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

int qnt_marshal_ok(int position)
{
    qnt_set_last_error(QNT_OK);
    return position;
}

int qnt_count_size(uint64_t value)
{
    if (value <= QNT_COUNT_MAX_SHORT)
        return 1;
    return (value >> 32) == 0 ? 5 : 9;
}

// Whether width bytes fit from position within capacity, computed without overflow.
bool qnt_marshal_fits(int position, int capacity, int64_t width)
{
    return position >= 0 && static_cast<int64_t>(position) + width <= capacity;
}

void qnt_write_count(char* out, uint64_t value)
{
    if (value <= QNT_COUNT_MAX_SHORT) {
        out[0] = static_cast<char>(value);
    } else if ((value >> 32) == 0) {
        out[0] = static_cast<char>(QNT_COUNT_MARK_I4);
        qnt_put_u32_be(out + 1, static_cast<uint32_t>(value));
    } else {
        out[0] = static_cast<char>(QNT_COUNT_MARK_I8);
        qnt_put_u32_be(out + 1, static_cast<uint32_t>(value >> 32));
        qnt_put_u32_be(out + 5, static_cast<uint32_t>(value));
    }
}

template <class T> void qnt_write_element(char* out, T value)
{
    if constexpr (sizeof(T) == 1)
        out[0] = static_cast<char>(value);
    else if constexpr (sizeof(T) == 2)
        qnt_put_u16_be(out, static_cast<uint16_t>(value));
    else if constexpr (sizeof(T) == 4)
        qnt_put_u32_be(out, static_cast<uint32_t>(value));
    else
        qnt_put_u64_be(out, static_cast<uint64_t>(value));
}

template <class T> T qnt_read_element(const char* in)
{
    if constexpr (sizeof(T) == 1)
        return static_cast<T>(static_cast<unsigned char>(in[0]));
    else if constexpr (sizeof(T) == 2)
        return static_cast<T>(qnt_get_u16_be(in));
    else if constexpr (sizeof(T) == 4)
        return static_cast<T>(qnt_get_u32_be(in));
    else
        return static_cast<T>(qnt_get_u64_be(in));
}

template <class T> int qnt_put_array(char* buffer, int position, int capacity, const T* elements, int n)
{
    if (!buffer || position < 0 || n < 0 || (n > 0 && !elements))
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    int count_size = qnt_count_size(static_cast<uint64_t>(n));
    if (!qnt_marshal_fits(position, capacity, count_size + static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T))))
        return qnt_marshal_fail(QNT_E_FULL);
    qnt_write_count(buffer + position, static_cast<uint64_t>(n));
    position += count_size;
    for (int i = 0; i < n; ++i) {
        qnt_write_element<T>(buffer + position, elements[i]);
        position += static_cast<int>(sizeof(T));
    }
    return qnt_marshal_ok(position);
}

template <class T> int qnt_put_scalar(char* buffer, int position, int capacity, T value)
{
    if (!buffer || position < 0)
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    if (!qnt_marshal_fits(position, capacity, sizeof(T)))
        return qnt_marshal_fail(QNT_E_FULL);
    qnt_write_element<T>(buffer + position, value);
    return qnt_marshal_ok(position + static_cast<int>(sizeof(T)));
}

template <class T> int qnt_get_scalar(const char* buffer, int length, int position, T* out)
{
    if (!buffer || !out || position < 0)
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    if (!qnt_marshal_fits(position, length, sizeof(T)))
        return qnt_marshal_fail(QNT_E_FULL);
    *out = qnt_read_element<T>(buffer + position);
    return qnt_marshal_ok(position + static_cast<int>(sizeof(T)));
}

// The count at position that must have no high word: its value in *value and the position
// after it, or a negative code.
int qnt_get_short_count(const char* buffer, int length, int position, uint32_t* value)
{
    if (position < 0 || (!buffer && length > 0))
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    if (position >= length)
        return qnt_marshal_fail(QNT_E_TOO_SHORT);
    uint32_t high = 0;
    int size =
        qnt_decode_count(reinterpret_cast<const unsigned char*>(buffer) + position, length - position, &high, value);
    if (size < 0)
        return size;
    if (high != 0)
        return qnt_marshal_fail(QNT_E_NOT_SUPPORTED);
    return position + size;
}

template <class T> int qnt_get_array(const char* buffer, int length, int position, T* destination, int* capacity)
{
    if (!capacity || (*capacity > 0 && !destination))
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    uint32_t n = 0;
    int at = qnt_get_short_count(buffer, length, position, &n);
    if (at < 0)
        return at;
    int64_t bytes = static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T));
    if (at + bytes > length)
        return qnt_marshal_fail(QNT_E_TOO_SHORT);
    if (static_cast<int64_t>(n) > *capacity)
        return qnt_marshal_fail(QNT_E_FULL);
    if constexpr (sizeof(T) == 1) {
        if (n > 0)
            std::memcpy(destination, buffer + at, n);
    } else {
        for (uint32_t i = 0; i < n; ++i)
            destination[i] =
                qnt_read_element<T>(buffer + at + static_cast<int64_t>(i) * static_cast<int64_t>(sizeof(T)));
    }
    *capacity = static_cast<int>(n);
    return qnt_marshal_ok(at + static_cast<int>(bytes));
}

// The width of a descriptor type's count (0 for the scalars), its element size and the
// largest count it carries; false for an unknown type.
struct qnt_field_shape
{
    int prefix;
    int element;
    int64_t max_count;
    bool strings;
};

bool qnt_field_shape_of(int type, qnt_field_shape* shape)
{
    static const int kPrefix[3] = {1, 2, 4};
    static const int64_t kMax[3] = {255, 65535, QNT_FIELD_MAX_COUNT32};
    if (type >= QNT_FIELD_I1 && type <= QNT_FIELD_I8) {
        *shape = {0, 1 << type, 1, false};
        return true;
    }
    if (type >= QNT_FIELD_BYTES8 && type <= QNT_FIELD_I8_ARRAY32) {
        int group = (type - QNT_FIELD_BYTES8) / 3; // bytes, i2, i4, i8
        int width = (type - QNT_FIELD_BYTES8) % 3;
        static const int kElement[4] = {1, 2, 4, 8};
        *shape = {kPrefix[width], kElement[group], kMax[width], false};
        return true;
    }
    if (type == QNT_FIELD_STRINGS8 || type == QNT_FIELD_STRINGS16) {
        int width = type - QNT_FIELD_STRINGS8;
        *shape = {kPrefix[width], 1, kMax[width], true};
        return true;
    }
    return false;
}

void qnt_write_prefix(char* out, int prefix, uint32_t value)
{
    if (prefix == 1)
        out[0] = static_cast<char>(value);
    else if (prefix == 2)
        qnt_put_u16_be(out, static_cast<uint16_t>(value));
    else
        qnt_put_u32_be(out, value);
}

uint32_t qnt_read_prefix(const char* in, int prefix)
{
    if (prefix == 1)
        return static_cast<unsigned char>(in[0]);
    if (prefix == 2)
        return qnt_get_u16_be(in);
    return qnt_get_u32_be(in);
}

void qnt_write_field_element(char* out, const void* data, int element, int i)
{
    const char* base = static_cast<const char*>(data);
    switch (element) {
    case 1:
        qnt_write_element<char>(out, base[i]);
        break;
    case 2:
        qnt_write_element<int16_t>(out, reinterpret_cast<const int16_t*>(base)[i]);
        break;
    case 4:
        qnt_write_element<int32_t>(out, reinterpret_cast<const int32_t*>(base)[i]);
        break;
    default:
        qnt_write_element<int64_t>(out, reinterpret_cast<const int64_t*>(base)[i]);
        break;
    }
}

void qnt_read_field_element(const char* in, void* data, int element, int i)
{
    char* base = static_cast<char*>(data);
    switch (element) {
    case 1:
        base[i] = in[0];
        break;
    case 2:
        reinterpret_cast<int16_t*>(base)[i] = qnt_read_element<int16_t>(in);
        break;
    case 4:
        reinterpret_cast<int32_t*>(base)[i] = qnt_read_element<int32_t>(in);
        break;
    default:
        reinterpret_cast<int64_t*>(base)[i] = qnt_read_element<int64_t>(in);
        break;
    }
}

} // namespace

int qnt_put_i1(char* buffer, int position, int capacity, int value)
{
    return qnt_put_scalar<int8_t>(buffer, position, capacity, static_cast<int8_t>(value));
}

int qnt_put_i2(char* buffer, int position, int capacity, int value)
{
    return qnt_put_scalar<int16_t>(buffer, position, capacity, static_cast<int16_t>(value));
}

int qnt_put_i4(char* buffer, int position, int capacity, int32_t value)
{
    return qnt_put_scalar<int32_t>(buffer, position, capacity, value);
}

int qnt_put_i8(char* buffer, int position, int capacity, int64_t value)
{
    return qnt_put_scalar<int64_t>(buffer, position, capacity, value);
}

int qnt_put_count(char* buffer, int position, int capacity, uint64_t value)
{
    if (!buffer || position < 0)
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    int size = qnt_count_size(value);
    if (!qnt_marshal_fits(position, capacity, size))
        return qnt_marshal_fail(QNT_E_FULL);
    qnt_write_count(buffer + position, value);
    return qnt_marshal_ok(position + size);
}

int qnt_put_bytes(char* buffer, int position, int capacity, const void* data, int n)
{
    return qnt_put_array<char>(buffer, position, capacity, static_cast<const char*>(data), n);
}

int qnt_put_i2_array(char* buffer, int position, int capacity, const int16_t* elements, int n)
{
    return qnt_put_array<int16_t>(buffer, position, capacity, elements, n);
}

int qnt_put_i4_array(char* buffer, int position, int capacity, const int32_t* elements, int n)
{
    return qnt_put_array<int32_t>(buffer, position, capacity, elements, n);
}

int qnt_put_i8_array(char* buffer, int position, int capacity, const int64_t* elements, int n)
{
    return qnt_put_array<int64_t>(buffer, position, capacity, elements, n);
}

int qnt_put_string_array(char* buffer, int position, int capacity, const char* const* strings, int n, int max)
{
    if (!buffer || position < 0 || n < 0 || (n > 0 && !strings))
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    int at = qnt_put_count(buffer, position, capacity, static_cast<uint64_t>(n));
    if (at < 0)
        return at;
    for (int i = 0; i < n; ++i) {
        const char* text = strings[i];
        const void* end = text && max > 0 ? std::memchr(text, '\0', static_cast<size_t>(max)) : nullptr;
        if (!end)
            return qnt_marshal_fail(QNT_E_FULL);
        int length = static_cast<int>(static_cast<const char*>(end) - text);
        int count_size = qnt_count_size(static_cast<uint64_t>(length));
        // The string must end strictly before the capacity.
        if (static_cast<int64_t>(at) + count_size + length >= capacity)
            return qnt_marshal_fail(QNT_E_FULL);
        qnt_write_count(buffer + at, static_cast<uint64_t>(length));
        at += count_size;
        std::memcpy(buffer + at, text, static_cast<size_t>(length));
        at += length;
    }
    return qnt_marshal_ok(at);
}

int qnt_get_i1(const char* buffer, int length, int position, int8_t* out)
{
    return qnt_get_scalar<int8_t>(buffer, length, position, out);
}

int qnt_get_i2(const char* buffer, int length, int position, int16_t* out)
{
    return qnt_get_scalar<int16_t>(buffer, length, position, out);
}

int qnt_get_i4(const char* buffer, int length, int position, int32_t* out)
{
    return qnt_get_scalar<int32_t>(buffer, length, position, out);
}

int qnt_get_i8(const char* buffer, int length, int position, int64_t* out)
{
    return qnt_get_scalar<int64_t>(buffer, length, position, out);
}

int qnt_decode_count(const unsigned char* bytes, int available, uint32_t* high, uint32_t* low)
{
    if (!bytes || available < 1)
        return qnt_marshal_fail(QNT_E_TOO_SHORT);
    uint32_t h = 0;
    uint32_t l = 0;
    int size = 1;
    switch (bytes[0]) {
    case QNT_COUNT_MARK_I4:
        size = 5;
        if (available < size)
            return qnt_marshal_fail(QNT_E_TOO_SHORT);
        l = qnt_get_u32_be(bytes + 1);
        break;
    case QNT_COUNT_MARK_I8:
        size = 9;
        if (available < size)
            return qnt_marshal_fail(QNT_E_TOO_SHORT);
        h = qnt_get_u32_be(bytes + 1);
        l = qnt_get_u32_be(bytes + 5);
        break;
    case 255:
        return qnt_marshal_fail(QNT_E_NOT_SUPPORTED);
    default:
        l = bytes[0];
        break;
    }
    if (high)
        *high = h;
    if (low)
        *low = l;
    return qnt_marshal_ok(size);
}

int qnt_get_bytes(const char* buffer, int length, int position, void* destination, int* capacity)
{
    return qnt_get_array<char>(buffer, length, position, static_cast<char*>(destination), capacity);
}

int qnt_get_i2_array(const char* buffer, int length, int position, int16_t* destination, int* capacity)
{
    return qnt_get_array<int16_t>(buffer, length, position, destination, capacity);
}

int qnt_get_i4_array(const char* buffer, int length, int position, int32_t* destination, int* capacity)
{
    return qnt_get_array<int32_t>(buffer, length, position, destination, capacity);
}

int qnt_get_i8_array(const char* buffer, int length, int position, int64_t* destination, int* capacity)
{
    return qnt_get_array<int64_t>(buffer, length, position, destination, capacity);
}

int qnt_get_string_array(const char* buffer, int length, int position, char* destination, int* entries, int max)
{
    if (!entries || max < 1 || (*entries > 0 && !destination))
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    uint32_t n = 0;
    int at = qnt_get_short_count(buffer, length, position, &n);
    if (at < 0)
        return at;
    if (static_cast<int64_t>(n) > *entries)
        return qnt_marshal_fail(QNT_E_FULL);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t string_length = 0;
        at = qnt_get_short_count(buffer, length, at, &string_length);
        if (at < 0)
            return at;
        if (static_cast<int64_t>(string_length) > max - 1)
            return qnt_marshal_fail(QNT_E_FULL);
        if (at + static_cast<int64_t>(string_length) > length)
            return qnt_marshal_fail(QNT_E_TOO_SHORT);
        char* out = destination + static_cast<size_t>(i) * static_cast<size_t>(max);
        std::memcpy(out, buffer + at, string_length);
        out[string_length] = '\0';
        at += static_cast<int>(string_length);
    }
    *entries = static_cast<int>(n);
    return qnt_marshal_ok(at);
}

int qnt_pack_fields(const qnt_field* fields, int field_count, char* buffer, int capacity)
{
    if (field_count < 0 || (field_count > 0 && !fields) || !buffer || capacity < 0)
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    int64_t at = 0;
    for (int f = 0; f < field_count; ++f) {
        const qnt_field& field = fields[f];
        qnt_field_shape shape{};
        if (!qnt_field_shape_of(field.type, &shape))
            return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
        if (shape.prefix == 0) {
            if (!field.data)
                return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
            if (at + shape.element > capacity)
                return qnt_marshal_fail(QNT_E_FULL);
            qnt_write_field_element(buffer + at, field.data, shape.element, 0);
            at += shape.element;
            continue;
        }
        if (field.count < 0 || field.count > shape.max_count || (field.count > 0 && !field.data))
            return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
        if (at + shape.prefix > capacity)
            return qnt_marshal_fail(QNT_E_FULL);
        qnt_write_prefix(buffer + at, shape.prefix, static_cast<uint32_t>(field.count));
        at += shape.prefix;
        if (shape.strings) {
            const char* const* strings = static_cast<const char* const*>(field.data);
            for (int i = 0; i < field.count; ++i) {
                if (!strings[i])
                    return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
                int64_t size = static_cast<int64_t>(std::strlen(strings[i])) + 1;
                if (at + size > capacity)
                    return qnt_marshal_fail(QNT_E_FULL);
                std::memcpy(buffer + at, strings[i], static_cast<size_t>(size));
                at += size;
            }
            continue;
        }
        if (at + static_cast<int64_t>(field.count) * shape.element > capacity)
            return qnt_marshal_fail(QNT_E_FULL);
        for (int i = 0; i < field.count; ++i) {
            qnt_write_field_element(buffer + at, field.data, shape.element, i);
            at += shape.element;
        }
    }
    return qnt_marshal_ok(static_cast<int>(at));
}

int qnt_unpack_fields(const qnt_field* fields, int field_count, const char* data, int length)
{
    if (field_count < 0 || (field_count > 0 && !fields) || (length > 0 && !data) || length < 0)
        return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
    int64_t at = 0;
    for (int f = 0; f < field_count; ++f) {
        const qnt_field& field = fields[f];
        qnt_field_shape shape{};
        if (!qnt_field_shape_of(field.type, &shape))
            return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
        if (shape.prefix == 0) {
            if (!field.data)
                return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
            if (at + shape.element > length)
                return qnt_marshal_fail(QNT_E_DATA_TOO_SHORT);
            qnt_read_field_element(data + at, field.data, shape.element, 0);
            at += shape.element;
            continue;
        }
        if (at + shape.prefix > length)
            return qnt_marshal_fail(QNT_E_DATA_TOO_SHORT);
        uint32_t n = qnt_read_prefix(data + at, shape.prefix);
        at += shape.prefix;
        if (static_cast<int64_t>(n) > field.count || n > static_cast<uint32_t>(QNT_FIELD_MAX_COUNT32))
            return qnt_marshal_fail(QNT_E_LEN_TOO_LONG);
        if (n > 0 && !field.data)
            return qnt_marshal_fail(QNT_E_INVALID_ARGUMENT);
        if (shape.strings) {
            const char** strings = static_cast<const char**>(field.data);
            for (uint32_t i = 0; i < n; ++i) {
                const void* end =
                    at < length ? std::memchr(data + at, '\0', static_cast<size_t>(length - at)) : nullptr;
                if (!end)
                    return qnt_marshal_fail(QNT_E_DATA_TOO_SHORT);
                strings[i] = data + at;
                at = static_cast<const char*>(end) - data + 1;
            }
        } else {
            if (at + static_cast<int64_t>(n) * shape.element > length)
                return qnt_marshal_fail(QNT_E_DATA_TOO_SHORT);
            for (uint32_t i = 0; i < n; ++i) {
                qnt_read_field_element(data + at, field.data, shape.element, static_cast<int>(i));
                at += shape.element;
            }
        }
        if (field.count_read)
            *field.count_read = static_cast<int>(n);
    }
    return qnt_marshal_ok(static_cast<int>(at));
}
