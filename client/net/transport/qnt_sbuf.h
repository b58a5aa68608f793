#pragma once
// A byte queue whose storage is one element of a fixed-size array. The unread bytes are
// data[rofs .. wofs - 1], with 0 <= rofs <= wofs <= capacity.

struct qnt_sbuf
{
    char* data; // null while the queue has no storage
    int rofs;
    int wofs;
    int capacity;
    int array;
};

// 0 with an element of the array as storage; otherwise the last error of the allocation
// (QNT_E_FULL for a full array, QNT_E_INVALID_ARGUMENT for a bad one).
int qnt_sbuf_init(qnt_sbuf* sbuf, int array);
void qnt_sbuf_free(qnt_sbuf* sbuf);
int qnt_sbuf_is_ready(const qnt_sbuf* sbuf);

// Appends all n bytes or none: n, or QNT_E_FULL when they do not fit.
int qnt_sbuf_push(qnt_sbuf* sbuf, const void* bytes, int n);
// Removes up to n unread bytes into dest (null discards them); the number removed.
int qnt_sbuf_shrink(qnt_sbuf* sbuf, void* dest, int n);
// Room for n more bytes written in place: the unread bytes move to the front when n would
// not fit behind them. The first free byte, or null when n bytes do not fit (or n < 0).
char* qnt_sbuf_reserve(qnt_sbuf* sbuf, int n);
// Counts n bytes written at the first free byte (see qnt_sbuf_reserve) as unread.
void qnt_sbuf_commit(qnt_sbuf* sbuf, int n);
int qnt_sbuf_space(const qnt_sbuf* sbuf);
int qnt_sbuf_len(const qnt_sbuf* sbuf);
// The first unread byte and the unread length, each stored only when asked for.
void qnt_sbuf_peek(const qnt_sbuf* sbuf, char** data, int* len);
