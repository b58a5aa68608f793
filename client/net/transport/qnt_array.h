#pragma once
// Fixed-size arrays: every table of the transport is an array of equal-sized elements that
// is allocated whole when it is created. Elements are handed out and taken back through a
// stack of free descriptors; the elements in use are linked newest to oldest. An element is
// named by its data pointer.
//
// A bad array is an index outside the table, a table that was never created, or a free slot:
// every operation answers it with QNT_E_INVALID_ARGUMENT (or null) and that last error.

struct qnt_array_desc
{
    int inuse;
    qnt_array_desc* older; // the in-use element allocated just before this one
    qnt_array_desc* newer; // the in-use element allocated just after this one
    char* data;
};

struct qnt_array
{
    int inuse;
    int num;
    unsigned size;
    qnt_array_desc* descs;
    qnt_array_desc** blank; // entries [usenum, num - 1] point to the free descriptors
    int usenum;
    char* bufmaster;
    unsigned total;
    qnt_array_desc* top;    // newest in use
    qnt_array_desc* bottom; // oldest in use
    char name[32];
};

enum
{
    QNT_MAX_ARRAY_DEFAULT = 256,
    QNT_MAX_ARRAY_MIN = 8,
};

// The number of table entries the next qnt_array_table_init allocates; below 8 counts as 8.
void qnt_array_table_set_max(int max_array);
int qnt_array_table_get_max(void);

int qnt_array_table_init(void);
// Ends any array still in use, then frees the table.
int qnt_array_table_finalize(void);

// The new array's index; QNT_E_FULL without a free slot or memory, QNT_E_INVALID_ARGUMENT
// for an element size or count that is not positive.
int init_array(int size, int num, const char* name);
int qnt_end_array(int index);
int qnt_end_array_all(void);

void* qnt_alloc_array_object(int index);
int qnt_free_array_object(int index, void* pointer);
int qnt_free_array_all_objects(int index);

// Walks run newest to oldest: top, then next until null. An element may be freed during the
// walk as long as its successor is asked for after the free.
void* qnt_get_array_object_top(int index);
void* qnt_get_array_object_next(int index, void* pointer);
void* qnt_get_array_object_last(int index);
// The same walk by descriptors, without turning element pointers back into descriptors: the
// newest element's descriptor, then the next older one (null at the end, for a bad array, or
// for a descriptor that is not one of the array's). A freed element keeps its links, as above.
const qnt_array_desc* qnt_get_array_top_desc(int index);
const qnt_array_desc* qnt_get_array_next_desc(int index, const qnt_array_desc* desc);

int qnt_get_array_usenum(int index);
int qnt_get_array_index(int index, const void* pointer);
int qnt_array_contains(int index, const void* pointer);
int qnt_array_object_in_use(int index, const void* pointer);
// Contains and in-use in one look: 1 an element in use, 0 a free element, -1 not an element
// (or a bad array).
int qnt_array_object_state(int index, const void* pointer);
void* qnt_get_array_object_by_index(int index, int element);
void* qnt_get_array_used_object_by_index(int index, int element);
int qnt_get_array_object_size(int index);
int qnt_get_array_num(int index);

// Writes the in-use list to the log; the list length, or QNT_E_BUG when it is broken.
int qnt_array_dump(int index, int detail);
