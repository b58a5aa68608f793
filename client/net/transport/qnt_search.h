#pragma once
// Search engines: chained hash tables whose entries live in a fixed-size array, so that adds,
// finds and deletes never allocate. Five kinds: int, str (keys of up to 31 significant
// characters), int2, int4 (pointer values) and vstring (keys of a length chosen at creation).
// An engine is named by its index in the search-engine table, which the transport's start
// makes with max_search slots.
//
// A bad engine is an index outside the table, a free slot, or an engine of another kind:
// every operation answers it with QNT_E_INVALID_ARGUMENT (or a 0 or null value with that
// last error). Every operation sets the last error.

enum
{
    QNT_SEARCH_NAME_SIZE = 64,
    QNT_STR_SEARCH_KEY_SIZE = 32, // 31 significant characters and the terminator
};

struct qnt_int_search_entry
{
    int key;
    int value;
    qnt_int_search_entry* next;
};

struct qnt_str_search_entry
{
    char key[QNT_STR_SEARCH_KEY_SIZE];
    int value;
    qnt_str_search_entry* next;
};

struct qnt_int2_search_entry
{
    int key1;
    int key2;
    int value;
    qnt_int2_search_entry* next;
};

struct qnt_int4_search_entry
{
    int key1;
    int key2;
    int key3;
    int key4;
    void* value;
    qnt_int4_search_entry* next;
};

struct qnt_vstring_search_entry
{
    char* key; // fixed per element: its own key-length bytes of the engine's key buffer
    int value;
    qnt_vstring_search_entry* next;
};

// One slot of the search-engine table. Exactly one bucket array is set in a slot in use.
struct qnt_search
{
    int inuse;
    char name[QNT_SEARCH_NAME_SIZE];
    int bucket_count;
    qnt_int_search_entry** int_buckets;
    qnt_int2_search_entry** int2_buckets;
    qnt_int4_search_entry** int4_buckets;
    qnt_str_search_entry** str_buckets;
    qnt_vstring_search_entry** vstring_buckets;
    int entry_array;
    char* key_buffer; // vstring only
    int key_buffer_size;
    int key_length;
};

// The table of max_search slots (from the start parameters), all free: 0, or
// QNT_E_NO_MEMORY. Making it again ends the engines of the old one first.
int qnt_search_table_init(void);
// Ends every engine still in use and frees the table: 0.
int qnt_search_table_finalize(void);

// The PJW (ELF) hash with the characters taken as signed bytes; below 2 to the power 28.
unsigned qnt_string_hash(const char* key);

// Creation: the engine index, or QNT_E_NOT_INITIALIZED without a table, QNT_E_FULL without a
// free slot, QNT_E_INVALID_ARGUMENT for a bucket count, entry count or key length below 1 or a
// null name, QNT_E_NO_MEMORY (str: QNT_E_FULL) when the buckets cannot be allocated,
// QNT_E_NAME_TOO_LONG when the name and the kind's prefix pass 64 characters, QNT_E_NEED_ARRAY
// when the entry array cannot be made. A failed creation leaves the slot free.
int qnt_init_int_search(int bucket_count, int entry_count, const char* name);
int qnt_init_str_search(int bucket_count, int entry_count, const char* name);
int qnt_init_int2_search(int bucket_count, int entry_count, const char* name);
int qnt_init_int4_search(int bucket_count, int entry_count, const char* name);
int qnt_init_vstring_search(int bucket_count, int entry_count, int key_length, const char* name);

// Add: an existing key gets the new value (no new entry); a new key is appended at the end of
// its chain: 0, or QNT_E_FULL when the entry array is full. Find: the value, or 0 (null) with
// the last error QNT_E_NOT_FOUND. Delete: 0, or QNT_E_NO_ENTRY.
int qnt_int_search_add(int engine, int key, int value);
int qnt_int_search_find(int engine, int key);
int qnt_int_search_delete(int engine, int key);

int qnt_str_search_add(int engine, const char* key, int value);
int qnt_str_search_find(int engine, const char* key);
int qnt_str_search_delete(int engine, const char* key);

int qnt_int2_search_add(int engine, int key1, int key2, int value);
int qnt_int2_search_find(int engine, int key1, int key2);
int qnt_int2_search_delete(int engine, int key1, int key2);

int qnt_int4_search_add(int engine, int key1, int key2, int key3, int key4, void* value);
void* qnt_int4_search_find(int engine, int key1, int key2, int key3, int key4);
int qnt_int4_search_delete(int engine, int key1, int key2, int key3, int key4);

int qnt_vstring_search_add(int engine, const char* key, int value);
int qnt_vstring_search_find(int engine, const char* key);
int qnt_vstring_search_delete(int engine, const char* key);

// Scans: the next entry, after the cursor (entry, bucket; start with null and 0), in which any
// key part equals its argument; the cursor moves to it. 0 (null) with QNT_E_NOT_FOUND when no
// more; QNT_E_INVALID_ARGUMENT for a bad engine, a missing cursor or a cursor entry that is
// not an entry of the engine.
int qnt_int2_search_scan(int engine, int key1, int key2, qnt_int2_search_entry** cursor_entry, int* cursor_bucket);
void* qnt_int4_search_scan(int engine, int key1, int key2, int key3, int key4, qnt_int4_search_entry** cursor_entry,
                           int* cursor_bucket);

// Walks every entry, newest first; a negative result of the function ends the walk and is
// returned (the last error is then 0). 0 after all entries; QNT_E_INVALID_ARGUMENT for a bad
// engine or a null function. The function must not add or delete entries of the engine.
typedef int (*qnt_int2_search_fn)(qnt_int2_search_entry* entry);
typedef int (*qnt_int4_search_fn)(qnt_int4_search_entry* entry);
int qnt_int2_search_foreach(int engine, qnt_int2_search_fn function);
int qnt_int4_search_foreach(int engine, qnt_int4_search_fn function);

int qnt_search_get_entry_num(int engine);
// Frees the engine's buckets (and key buffer) and ends its entry array: 0, or
// QNT_E_INVALID_ARGUMENT for an index outside the table or a free slot (of any kind).
int qnt_end_search(int engine);
void qnt_search_cleanup_all(void);
