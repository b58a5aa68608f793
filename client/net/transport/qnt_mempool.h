#pragma once
// A block pool: one allocation cut into blocks of one size, handed out as runs of whole
// blocks, first fit. The datagram links of a context take every object and buffer from it.

#include <cstddef>

// The descriptor of a run of blocks; only the descriptor at the start of a run means anything.
struct qnt_mempool_run
{
    int used; // blocks in use, 0 when the run is free
    int free; // blocks of a free run
    char* data;
};

struct qnt_mempool
{
    int block_size;
    int block_count;
    void* raw;             // the one allocation: descriptors, then the data area
    char* data;            // 16-byte aligned, block_size x block_count bytes
    qnt_mempool_run* runs; // block_count descriptors
};

// Null for a size or count below 1, one too large to allocate, or when memory is short.
qnt_mempool* qnt_mempool_create(int block_size, int block_count);
void qnt_mempool_destroy(qnt_mempool* pool);
// Enough whole blocks for bytes, or null (also for a null pool or bytes below 1).
void* qnt_mempool_alloc(qnt_mempool* pool, int bytes);
// Gives the run back, joining it with free neighbours; a pointer that does not start a run in
// use does nothing.
void qnt_mempool_free(qnt_mempool* pool, void* pointer);
int qnt_mempool_free_blocks(const qnt_mempool* pool);
