#include "client/net/transport/qnt_memory.h"

#include "client/net/transport/qnt_log.h"
#include "client/net/transport/transport_error.h"

#include <openssl/crypto.h>

#include <cstdlib>

namespace {

void* qnt_default_alloc(size_t size)
{
    return std::malloc(size);
}

void* qnt_default_realloc(void* pointer, size_t size)
{
    return std::realloc(pointer, size);
}

void qnt_default_free(void* pointer)
{
    std::free(pointer);
}

qnt_alloc_hook g_qnt_alloc = qnt_default_alloc;
qnt_realloc_hook g_qnt_realloc = qnt_default_realloc;
qnt_free_hook g_qnt_free = qnt_default_free;

// The hooks as they were handed to the big-number library, which keeps them for good.
qnt_alloc_hook g_qnt_crypto_alloc = qnt_default_alloc;
qnt_realloc_hook g_qnt_crypto_realloc = qnt_default_realloc;
qnt_free_hook g_qnt_crypto_free = qnt_default_free;

void* qnt_crypto_alloc(size_t size, const char*, int)
{
    return g_qnt_crypto_alloc(size);
}

void* qnt_crypto_realloc(void* pointer, size_t size, const char*, int)
{
    return g_qnt_crypto_realloc(pointer, size);
}

void qnt_crypto_free(void* pointer, const char*, int)
{
    g_qnt_crypto_free(pointer);
}

} // namespace

void qnt_set_memory_hooks(qnt_alloc_hook alloc, qnt_realloc_hook realloc, qnt_free_hook free)
{
    if (alloc)
        g_qnt_alloc = alloc;
    if (realloc)
        g_qnt_realloc = realloc;
    if (free)
        g_qnt_free = free;
}

void* qnt_malloc(size_t size)
{
    void* pointer = g_qnt_alloc(size);
    qnt_log_verbose("Note:10220 malloc(%u) returns %p\n", static_cast<unsigned>(size), pointer);
    qnt_set_last_error(QNT_OK);
    return pointer;
}

void qnt_free(void* pointer)
{
    qnt_log_verbose("Note:10221 free(%p)\n", pointer);
    g_qnt_free(pointer);
    qnt_set_last_error(QNT_OK);
}

int qnt_set_memory_functions(qnt_alloc_hook alloc, qnt_realloc_hook realloc, qnt_free_hook free)
{
    qnt_set_memory_hooks(alloc, realloc, free);
    // Taken only when the big-number library has not allocated yet; afterwards it would free
    // memory of one allocator with another, so it keeps the hooks it has.
    if (!CRYPTO_set_mem_functions(qnt_crypto_alloc, qnt_crypto_realloc, qnt_crypto_free))
        return 0;
    g_qnt_crypto_alloc = g_qnt_alloc;
    g_qnt_crypto_realloc = g_qnt_realloc;
    g_qnt_crypto_free = g_qnt_free;
    return 1;
}
