#include "client/net/transport/qnt_mempool.h"

#include "client/net/transport/qnt_memory.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kQntMempoolAlign = 16;

// The length of the run that starts at index: what the walk steps by.
int qnt_mempool_run_length(const qnt_mempool_run& run)
{
    return run.used ? run.used : run.free;
}

} // namespace

qnt_mempool* qnt_mempool_create(int block_size, int block_count)
{
    if (block_size < 1 || block_count < 1)
        return nullptr;
    const uint64_t descriptors = sizeof(qnt_mempool_run) * static_cast<uint64_t>(block_count);
    const uint64_t data_bytes = static_cast<uint64_t>(block_size) * static_cast<uint64_t>(block_count);
    const uint64_t total = data_bytes + descriptors + kQntMempoolAlign;
    if (total > SIZE_MAX / 2)
        return nullptr;
    qnt_mempool* pool = static_cast<qnt_mempool*>(qnt_malloc(sizeof(qnt_mempool)));
    if (!pool)
        return nullptr;
    void* raw = qnt_malloc(static_cast<size_t>(total));
    if (!raw) {
        qnt_free(pool);
        return nullptr;
    }
    std::memset(raw, 0, static_cast<size_t>(descriptors));
    pool->block_size = block_size;
    pool->block_count = block_count;
    pool->raw = raw;
    // The data area starts at the next 16-byte boundary after the descriptors.
    pool->data = static_cast<char*>(raw) + (descriptors / kQntMempoolAlign * kQntMempoolAlign + kQntMempoolAlign);
    pool->runs = static_cast<qnt_mempool_run*>(raw);
    pool->runs[0].free = block_count;
    return pool;
}

void qnt_mempool_destroy(qnt_mempool* pool)
{
    if (!pool)
        return;
    qnt_free(pool->raw);
    qnt_free(pool);
}

void* qnt_mempool_alloc(qnt_mempool* pool, int bytes)
{
    if (!pool || bytes < 1)
        return nullptr;
    const int blocks = (bytes - 1) / pool->block_size + 1;
    qnt_mempool_run* runs = pool->runs;
    for (int i = 0; i < pool->block_count;) {
        qnt_mempool_run& run = runs[i];
        if (run.used == 0 && run.free >= blocks) {
            if (blocks < run.free && runs[i + blocks].used == 0)
                runs[i + blocks].free = run.free - blocks;
            run.free = 0;
            run.used = blocks;
            run.data = pool->data + static_cast<size_t>(i) * static_cast<size_t>(pool->block_size);
            return run.data;
        }
        const int step = qnt_mempool_run_length(run);
        if (step <= 0)
            break;
        i += step;
    }
    return nullptr;
}

void qnt_mempool_free(qnt_mempool* pool, void* pointer)
{
    if (!pool || !pointer)
        return;
    qnt_mempool_run* runs = pool->runs;
    int previous = -1;
    for (int i = 0; i < pool->block_count;) {
        qnt_mempool_run& run = runs[i];
        if (run.used > 0 && run.data == pointer) {
            const int used = run.used;
            const int next = i + used < pool->block_count ? i + used : -1;
            const int next_free = next >= 0 && runs[next].used == 0 ? runs[next].free : 0;
            if (previous >= 0 && runs[previous].used == 0)
                runs[previous].free += used + next_free;
            else
                run.free = used + next_free;
            run.used = 0;
            run.data = nullptr;
            return;
        }
        const int step = qnt_mempool_run_length(run);
        if (step <= 0)
            return;
        previous = i;
        i += step;
    }
}

int qnt_mempool_free_blocks(const qnt_mempool* pool)
{
    if (!pool)
        return 0;
    int free_blocks = 0;
    for (int i = 0; i < pool->block_count;) {
        const qnt_mempool_run& run = pool->runs[i];
        if (run.used == 0)
            free_blocks += run.free;
        const int step = qnt_mempool_run_length(run);
        if (step <= 0)
            break;
        i += step;
    }
    return free_blocks;
}
