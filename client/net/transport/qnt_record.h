#pragma once
// Record framing on the plain streams: a record is a 2-byte big-endian length and that many
// payload bytes. Parsers cut R into records and hand each to the receive callback, one record
// per call; writers queue a record whole or not at all. A 4-byte framing, lines and a raw
// pass-through are offered beside it.

#include "client/net/transport/qnt_tcpcontext.h"

enum
{
    QNT_RECORD_MAX = 65535,
    QNT_RECORD32_MAX = 0x40000000,
};

int qnt_parse_record(qnt_conn_handle handle);
int qnt_conn_write_record(qnt_conn_handle handle, const void* data, int n);
int qnt_parse_record32(qnt_conn_handle handle);
int qnt_conn_write_record32(qnt_conn_handle handle, const void* data, int n);
int qnt_parse_line(qnt_conn_handle handle);
int qnt_conn_write_line(qnt_conn_handle handle, const void* data, int n);
int qnt_parse_raw(qnt_conn_handle handle);
