/*
 * Queues bytes in one flat buffer: writers add at wofs, through qnt_sbuf_push or through
 * qnt_sbuf_reserve followed by qnt_sbuf_commit, and qnt_sbuf_shrink takes from rofs. Nothing wraps
 * around; when the tail is too short, the unread bytes are moved to the front. That move makes
 * pointers from qnt_sbuf_peek or an earlier reserve stale.
 */
#include "client/net/transport/qnt_sbuf.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

int qnt_sbuf_init(qnt_sbuf* sbuf, int array)
{
    if (!sbuf) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    sbuf->rofs = 0;
    sbuf->wofs = 0;
    sbuf->array = array;
    sbuf->capacity = 0;
    sbuf->data = static_cast<char*>(qnt_alloc_array_object(array));
    if (!sbuf->data)
        return qnt_get_last_error();
    sbuf->capacity = qnt_get_array_object_size(array);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void qnt_sbuf_free(qnt_sbuf* sbuf)
{
    if (!sbuf || !sbuf->data)
        return;
    sbuf->rofs = 0;
    sbuf->wofs = 0;
    qnt_free_array_object(sbuf->array, sbuf->data);
    // Marks the queue as not ready, so a second call returns early.
    sbuf->data = nullptr;
}

int qnt_sbuf_is_ready(const qnt_sbuf* sbuf)
{
    return sbuf && sbuf->data ? 1 : 0;
}

[[gnu::hot]] int qnt_sbuf_push(qnt_sbuf* sbuf, const void* bytes, int n)
{
    if (!qnt_sbuf_is_ready(sbuf) || n < 0 || (n > 0 && !bytes)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    // With capacity 100, rofs 60 and wofs 90, pushing 30 bytes finds 10 free at the end; the move
    // puts the unread 30 at 0 to 29 and leaves 70 free behind them.
    if (sbuf->capacity - sbuf->wofs < n) {
        std::memmove(sbuf->data, sbuf->data + sbuf->rofs, static_cast<size_t>(sbuf->wofs - sbuf->rofs));
        sbuf->wofs -= sbuf->rofs;
        sbuf->rofs = 0;
        // The move has happened even when the push is refused.
        if (sbuf->capacity - sbuf->wofs < n) {
            qnt_set_last_error(QNT_E_FULL);
            return QNT_E_FULL;
        }
    }
    if (n > 0)
        std::memcpy(sbuf->data + sbuf->wofs, bytes, static_cast<size_t>(n));
    sbuf->wofs += n;
    qnt_set_last_error(QNT_OK);
    return n;
}

[[gnu::hot]] char* qnt_sbuf_reserve(qnt_sbuf* sbuf, int n)
{
    if (!qnt_sbuf_is_ready(sbuf) || n < 0)
        return nullptr;
    if (sbuf->capacity - sbuf->wofs < n) {
        std::memmove(sbuf->data, sbuf->data + sbuf->rofs, static_cast<size_t>(sbuf->wofs - sbuf->rofs));
        sbuf->wofs -= sbuf->rofs;
        sbuf->rofs = 0;
        if (sbuf->capacity - sbuf->wofs < n)
            return nullptr;
    }
    return sbuf->data + sbuf->wofs;
}

[[gnu::hot]] void qnt_sbuf_commit(qnt_sbuf* sbuf, int n)
{
    // A count larger than the room behind wofs is ignored as a whole, which keeps wofs within
    // capacity.
    if (qnt_sbuf_is_ready(sbuf) && n > 0 && n <= sbuf->capacity - sbuf->wofs)
        sbuf->wofs += n;
}

[[gnu::hot]] int qnt_sbuf_shrink(qnt_sbuf* sbuf, void* dest, int n)
{
    if (!qnt_sbuf_is_ready(sbuf))
        return 0;
    int unread = sbuf->wofs - sbuf->rofs;
    if (unread <= 0)
        return 0;
    int m = n < unread ? n : unread;
    if (m <= 0)
        return 0;
    if (dest)
        std::memcpy(dest, sbuf->data + sbuf->rofs, static_cast<size_t>(m));
    sbuf->rofs += m;
    // An emptied queue goes back to offset 0, which spares a later push the move.
    if (sbuf->rofs == sbuf->wofs) {
        sbuf->rofs = 0;
        sbuf->wofs = 0;
    }
    return m;
}

[[gnu::hot]] int qnt_sbuf_space(const qnt_sbuf* sbuf)
{
    if (!qnt_sbuf_is_ready(sbuf))
        return 0;
    // Bytes already read, in front of rofs, count as free because a push can reclaim them:
    // capacity 100, rofs 60 and wofs 90 give 70.
    return sbuf->capacity - (sbuf->wofs - sbuf->rofs);
}

[[gnu::hot]] int qnt_sbuf_len(const qnt_sbuf* sbuf)
{
    if (!qnt_sbuf_is_ready(sbuf))
        return 0;
    return sbuf->wofs - sbuf->rofs;
}

[[gnu::hot]] void qnt_sbuf_peek(const qnt_sbuf* sbuf, char** data, int* len)
{
    bool ready = qnt_sbuf_is_ready(sbuf);
    if (data)
        *data = ready ? sbuf->data + sbuf->rofs : nullptr;
    if (len)
        *len = ready ? sbuf->wofs - sbuf->rofs : 0;
}
