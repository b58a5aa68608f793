#pragma once
// The transport allocates only through these hooks (by default the C library's malloc,
// realloc and free).

#include <cstddef>

typedef void* (*qnt_alloc_hook)(size_t size);
typedef void* (*qnt_realloc_hook)(void* pointer, size_t size);
typedef void (*qnt_free_hook)(void* pointer);

// Each hook that is not null replaces the current one.
void qnt_set_memory_hooks(qnt_alloc_hook alloc, qnt_realloc_hook realloc, qnt_free_hook free);

// Null when the allocation hook fails; the last error is 0 either way.
void* qnt_malloc(size_t size);
void qnt_free(void* pointer);

// As qnt_set_memory_hooks, then hands the three hooks now in effect to the big-number
// library, so that its numbers live in the same memory; the big-number library's result
// (1 when it took them, 0 when it has already allocated and keeps its own).
int qnt_set_memory_functions(qnt_alloc_hook alloc, qnt_realloc_hook realloc, qnt_free_hook free);
