#include "client/net/transport/qnt_record.h"

#include "client/net/transport/qnt_bytes.h"
#include "client/net/transport/qnt_conn.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

int qnt_record_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

// Hands one piece of R to the receive callback and drops consumed bytes afterwards, unless the
// callback freed the connection.
[[gnu::hot]] int qnt_record_deliver(qnt_conn_handle handle, const char* data, int length, int consumed)
{
    conn_t* conn = handle.conn;
    int result = conn->receive ? conn->receive(handle, data, length) : 0;
    if (qnt_conn_is_valid(handle))
        qnt_sbuf_shrink(&conn->rbuf, nullptr, consumed);
    qnt_set_last_error(QNT_OK);
    return result;
}

// A header and a body queued together or not at all. With delayed writes each part is an
// entry of its own and needs room for a second entry header. The writers check the handle
// first, so the queue calls need not check it again.
[[gnu::hot]] int qnt_record_write(qnt_conn_handle handle, const void* head, int head_length, const void* data, int n)
{
    conn_t* conn = handle.conn;
    int room = qnt_conn_writable_valid(conn);
    int64_t needed = static_cast<int64_t>(head_length) + n;
    if (conn->delay)
        needed += QNT_DELAY_ENTRY_HEADER;
    if (room < needed)
        return qnt_record_fail(QNT_E_WRITE_BUFFER_FULL);
    int result = qnt_conn_write_valid(conn, head, head_length);
    if (result < 0)
        return result;
    if (n > 0) {
        result = qnt_conn_write_valid(conn, data, n);
        if (result < 0)
            return result;
    }
    qnt_set_last_error(QNT_OK);
    return head_length + n;
}

} // namespace

[[gnu::hot]] int qnt_parse_record(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_record_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = handle.conn;
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(&conn->rbuf, &data, &available);
    if (available < 2)
        return 0;
    int n = qnt_get_u16_be(data);
    if (conn->max_record >= 1 && n > conn->max_record) {
        if (!conn->oversize_callback || conn->oversize_callback(handle) < 0)
            return qnt_record_fail(QNT_E_DATA_TOO_LONG);
        if (!qnt_conn_is_valid(handle))
            return 0;
    }
    // A record that can never fit in R would hold the stream forever.
    if (n + 2 > conn->rbuf.capacity)
        return qnt_record_fail(QNT_E_DATA_TOO_LONG);
    if (available < n + 2)
        return 0;
    return qnt_record_deliver(handle, data + 2, n, n + 2);
}

[[gnu::hot]] int qnt_conn_write_record(qnt_conn_handle handle, const void* data, int n)
{
    if (!qnt_conn_is_valid(handle) || n < 0 || (n > 0 && !data))
        return qnt_record_fail(QNT_E_INVALID_ARGUMENT);
    if (n > QNT_RECORD_MAX)
        return qnt_record_fail(QNT_E_TOO_LONG);
    unsigned char head[2];
    qnt_put_u16_be(head, static_cast<uint16_t>(n));
    return qnt_record_write(handle, head, 2, data, n);
}

int qnt_parse_record32(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_record_fail(QNT_E_INVALID_ARGUMENT);
    conn_t* conn = handle.conn;
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(&conn->rbuf, &data, &available);
    if (available > QNT_RECORD32_MAX)
        return qnt_record_fail(QNT_E_DATA_TOO_LONG);
    if (available < 4)
        return 0;
    uint32_t n = qnt_get_u32_be(data);
    if (n > QNT_RECORD32_MAX || static_cast<int64_t>(n) + 4 > conn->rbuf.capacity)
        return qnt_record_fail(QNT_E_DATA_TOO_LONG);
    int length = static_cast<int>(n);
    if (available < length + 4)
        return 0;
    return qnt_record_deliver(handle, data + 4, length, length + 4);
}

int qnt_conn_write_record32(qnt_conn_handle handle, const void* data, int n)
{
    if (!qnt_conn_is_valid(handle) || n < 0 || (n > 0 && !data))
        return qnt_record_fail(QNT_E_INVALID_ARGUMENT);
    if (n > QNT_RECORD32_MAX)
        return qnt_record_fail(QNT_E_TOO_LONG);
    unsigned char head[4];
    qnt_put_u32_be(head, static_cast<uint32_t>(n));
    return qnt_record_write(handle, head, 4, data, n);
}

int qnt_parse_line(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_record_fail(QNT_E_INVALID_ARGUMENT);
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(&handle.conn->rbuf, &data, &available);
    const char* end = available > 0 ? static_cast<const char*>(std::memchr(data, '\n', available)) : nullptr;
    if (!end)
        return 0;
    int length = static_cast<int>(end - data);
    int consumed = length + 1;
    if (length > 0 && data[length - 1] == '\r')
        --length;
    return qnt_record_deliver(handle, data, length, consumed);
}

int qnt_conn_write_line(qnt_conn_handle handle, const void* data, int n)
{
    if (!qnt_conn_is_valid(handle) || n < 0 || (n > 0 && !data))
        return qnt_record_fail(QNT_E_INVALID_ARGUMENT);
    if (n == 0)
        return qnt_record_write(handle, "\n", 1, nullptr, 0);
    return qnt_record_write(handle, data, n, "\n", 1);
}

int qnt_parse_raw(qnt_conn_handle handle)
{
    if (!qnt_conn_is_valid(handle))
        return qnt_record_fail(QNT_E_INVALID_ARGUMENT);
    char* data = nullptr;
    int available = 0;
    qnt_sbuf_peek(&handle.conn->rbuf, &data, &available);
    if (available <= 0)
        return 0;
    return qnt_record_deliver(handle, data, available, available);
}
