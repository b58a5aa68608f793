/*
 * Implements hash tables with chained entries that map integer or text keys to a value, in five
 * kinds that share one set of templates. The public functions pack their arguments into a kind's
 * Key and call the template, which checks the engine index, hashes to a bucket and walks its
 * chain. An engine is an index into one table of slots, and its entries come from a fixed-size
 * array made for it, so a search holds a limited number of keys. qnt_search_table_init has to run
 * before a search is created, and the array table must outlive this one.
 */
#include "client/net/transport/qnt_search.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

// Null before the first init and after the finalize. The slots are reached by index, which is the
// number callers hold as engine.
qnt_search* g_qnt_search_table = nullptr;
int g_qnt_search_table_size = 0;

int qnt_search_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

// The remainder of signed division, made positive; the sum of several keys wraps in 32 bits.
unsigned qnt_search_int_bucket(uint32_t sum, int bucket_count)
{
    // The remainder is smaller in size than bucket_count, so negating it cannot overflow. Keys
    // 2147483647 and 1 sum to -2147483648 after wrapping; with 10 buckets the remainder is -8 and
    // the bucket 8.
    int remainder = static_cast<int32_t>(sum) % bucket_count;
    return static_cast<unsigned>(remainder < 0 ? -remainder : remainder);
}

// Shifts by four bits per character and folds the top four bits back in, so h stays below 2 to the
// 28th after each step. The last shift drops the low four bits: "ab" reaches 0x672 and returns
// 103, and so does "ac" from 0x673. Reading ends at the terminator or after n characters.
unsigned qnt_search_hash_prefix(const char* key, int n)
{
    uint32_t h = 0;
    for (int i = 0; i < n && key[i] != '\0'; ++i) {
        // Characters count as signed, so the byte 0xE9 adds -23; the casts fix this whatever sign
        // the platform gives plain char.
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(key[i])));
        uint32_t g = h & 0xF0000000u;
        if (g != 0) {
            h ^= g >> 24;
            h ^= g;
        }
    }
    return h >> 4;
}

// What differs between the kinds: the entry and key types, the slot's bucket array, the
// hash, the key comparison and the texts of the log lines.
struct qnt_search_int_kind
{
    using Entry = qnt_int_search_entry;
    using Value = int;
    struct Key
    {
        int key;
    };
    // Names the member of qnt_search that holds this kind's buckets. The other bucket members stay
    // null, which is how qnt_search_engine tells the kinds apart.
    static constexpr Entry** qnt_search::*kBuckets = &qnt_search::int_buckets;
    static constexpr const char* kPrefix = "si";
    // Used for its length: the 14 characters after the prefix and underscore leave room for a slot
    // number of up to 10 digits and the next underscore, so the length check need not know the
    // slot.
    static constexpr const char* kTemplate = "si_99999999999999";
    static constexpr int kMallocFailCode = QNT_E_NO_MEMORY;

    static unsigned Hash(const qnt_search& s, const Key& k)
    {
        return qnt_search_int_bucket(static_cast<uint32_t>(k.key), s.bucket_count);
    }
    static bool Equal(const qnt_search&, const Entry& e, const Key& k) { return e.key == k.key; }
    static void Fill(const qnt_search&, Entry& e, const Key& k) { e.key = k.key; }
    static void LogMallocFail() { qnt_log("Fatal:1090 int-search: MALLOC fail\n"); }
    static void LogArrayFail(int index) { qnt_log("Fatal:1091 int-search: init_array fail (index=%d)\n", index); }
    static void LogCreated(const char* name, int buckets, int entries)
    {
        qnt_log_verbose("Note:10100 init int-search OK name:%s htsize:%d entnum:%d\n", name, buckets, entries);
    }
    // Two message numbers tell whether the wanted bucket already had entries when the array ran
    // out.
    static void LogFull(bool chained, int engine)
    {
        if (chained)
            qnt_log("Fatal:1093 int-search: entry full! index=%d\n", engine);
        else
            qnt_log("Fatal:1092 int-search: entry full! index=%d\n", engine);
    }
};

struct qnt_search_str_kind
{
    using Entry = qnt_str_search_entry;
    using Value = int;
    // The key as it is kept: cut to its significant characters.
    struct Key
    {
        char text[QNT_STR_SEARCH_KEY_SIZE];
    };
    static constexpr Entry** qnt_search::*kBuckets = &qnt_search::str_buckets;
    static constexpr const char* kPrefix = "ss";
    static constexpr const char* kTemplate = "ss_99999999999999";
    // This kind has always answered a failed bucket allocation as a full table.
    static constexpr int kMallocFailCode = QNT_E_FULL;

    // Hashes the cut text, so keys that compare equal also land in the same bucket.
    static unsigned Hash(const qnt_search& s, const Key& k)
    {
        return qnt_search_hash_prefix(k.text, QNT_STR_SEARCH_KEY_SIZE - 1) % static_cast<unsigned>(s.bucket_count);
    }
    static bool Equal(const qnt_search&, const Entry& e, const Key& k)
    {
        return std::strncmp(e.key, k.text, QNT_STR_SEARCH_KEY_SIZE - 1) == 0;
    }
    // The text comes zero-filled and terminated from qnt_search_str_key, so the whole field can be
    // copied.
    static void Fill(const qnt_search&, Entry& e, const Key& k) { std::memcpy(e.key, k.text, sizeof(e.key)); }
    static void LogMallocFail() { qnt_log("Fatal:1094 str-search: MALLOC fail\n"); }
    static void LogArrayFail(int index) { qnt_log("Fatal:1095 str-search: init_array fail (index=%d)\n", index); }
    static void LogCreated(const char* name, int buckets, int entries)
    {
        qnt_log_verbose("Note:10101 init str-search OK name:%s htsize:%d entnum:%d\n", name, buckets, entries);
    }
    static void LogFull(bool chained, int engine)
    {
        if (chained)
            qnt_log("Fatal:1098 str-search entry full! index=%d\n", engine);
        else
            qnt_log("Fatal:1097 str-search entry full! index=%d\n", engine);
    }
};

struct qnt_search_int2_kind
{
    using Entry = qnt_int2_search_entry;
    using Value = int;
    struct Key
    {
        int key1;
        int key2;
    };
    static constexpr Entry** qnt_search::*kBuckets = &qnt_search::int2_buckets;
    static constexpr const char* kPrefix = "si2";
    static constexpr const char* kTemplate = "si2_99999999999999";
    static constexpr int kMallocFailCode = QNT_E_NO_MEMORY;

    // A sum ignores the order of the keys, so (1, 2) and (2, 1) share a bucket; Equal keeps them
    // apart. The unsigned additions wrap where signed ones would be undefined.
    static unsigned Hash(const qnt_search& s, const Key& k)
    {
        return qnt_search_int_bucket(static_cast<uint32_t>(k.key1) + static_cast<uint32_t>(k.key2), s.bucket_count);
    }
    static bool Equal(const qnt_search&, const Entry& e, const Key& k) { return e.key1 == k.key1 && e.key2 == k.key2; }
    // Serves the scan: one equal part in its own position is enough, so the key (5, 9) matches
    // entries (5, 1) and (2, 9).
    static bool MatchesAny(const Entry& e, const Key& k) { return e.key1 == k.key1 || e.key2 == k.key2; }
    static void Fill(const qnt_search&, Entry& e, const Key& k)
    {
        e.key1 = k.key1;
        e.key2 = k.key2;
    }
    static void LogMallocFail() { qnt_log("Fatal:1100 int2-search: MALLOC fail\n"); }
    static void LogArrayFail(int index) { qnt_log("Fatal:1101 int2-search: init_array fail index=%d\n", index); }
    static void LogCreated(const char* name, int buckets, int entries)
    {
        qnt_log_verbose("Note:10102 init int2-search OK name:%s htsize:%d entnum:%d\n", name, buckets, entries);
    }
    static void LogFull(bool chained, int engine)
    {
        if (chained)
            qnt_log("Fatal:1103 int2-search: entry full! index=%d\n", engine);
        else
            qnt_log("Fatal:1102 int2-search: entry full! index=%d\n", engine);
    }
};

// Four-part keys with a pointer as value; the search stores the pointer and neither copies nor
// frees what it leads to.
struct qnt_search_int4_kind
{
    using Entry = qnt_int4_search_entry;
    using Value = void*;
    struct Key
    {
        int key1;
        int key2;
        int key3;
        int key4;
    };
    static constexpr Entry** qnt_search::*kBuckets = &qnt_search::int4_buckets;
    static constexpr const char* kPrefix = "si4";
    static constexpr const char* kTemplate = "si4_99999999999999";
    static constexpr int kMallocFailCode = QNT_E_NO_MEMORY;

    static unsigned Hash(const qnt_search& s, const Key& k)
    {
        uint32_t sum = static_cast<uint32_t>(k.key1) + static_cast<uint32_t>(k.key2) + static_cast<uint32_t>(k.key3) +
                       static_cast<uint32_t>(k.key4);
        return qnt_search_int_bucket(sum, s.bucket_count);
    }
    static bool Equal(const qnt_search&, const Entry& e, const Key& k)
    {
        return e.key1 == k.key1 && e.key2 == k.key2 && e.key3 == k.key3 && e.key4 == k.key4;
    }
    static bool MatchesAny(const Entry& e, const Key& k)
    {
        return e.key1 == k.key1 || e.key2 == k.key2 || e.key3 == k.key3 || e.key4 == k.key4;
    }
    static void Fill(const qnt_search&, Entry& e, const Key& k)
    {
        e.key1 = k.key1;
        e.key2 = k.key2;
        e.key3 = k.key3;
        e.key4 = k.key4;
    }
    static void LogMallocFail() { qnt_log("Fatal:1110 int4-search: MALLOC fail\n"); }
    static void LogArrayFail(int index) { qnt_log("Fatal:1111 int4-search: init_array fail index=%d\n", index); }
    static void LogCreated(const char* name, int buckets, int entries)
    {
        qnt_log_verbose("Note:10102 init int4-search OK name:%s htsize:%d entnum:%d\n", name, buckets, entries);
    }
    static void LogFull(bool chained, int engine)
    {
        if (chained)
            qnt_log("Fatal:1113 int4-search: entry full! index=%d\n", engine);
        else
            qnt_log("Fatal:1112 int4-search: entry full! index=%d\n", engine);
    }
};

// Text keys whose length limit is set per search. The key stays the caller's pointer until Fill
// copies it into the entry's part of the key buffer, so the caller's text need not outlive the
// call.
struct qnt_search_vstring_kind
{
    using Entry = qnt_vstring_search_entry;
    using Value = int;
    struct Key
    {
        const char* text;
    };
    static constexpr Entry** qnt_search::*kBuckets = &qnt_search::vstring_buckets;
    static constexpr const char* kPrefix = "svs";
    static constexpr const char* kTemplate = "svs_99999999999999";
    static constexpr int kMallocFailCode = QNT_E_NO_MEMORY;

    static unsigned Hash(const qnt_search& s, const Key& k)
    {
        // key_length includes the terminator, so with key_length 8 seven characters count, and
        // "abcdefgh" and "abcdefgz" are one key. Hash, Equal and Fill have to use the same limit,
        // or an added key might not be found again.
        return qnt_search_hash_prefix(k.text, s.key_length - 1) % static_cast<unsigned>(s.bucket_count);
    }
    static bool Equal(const qnt_search& s, const Entry& e, const Key& k)
    {
        return std::strncmp(e.key, k.text, static_cast<size_t>(s.key_length - 1)) == 0;
    }
    static void Fill(const qnt_search& s, Entry& e, const Key& k)
    {
        // A negative length is handled as a text that fills the limit; the key is then cut, and
        // the terminator lands on the last byte of its part.
        int n = qnt_strnlen(k.text, s.key_length - 1);
        if (n < 0)
            n = s.key_length - 1;
        std::memcpy(e.key, k.text, static_cast<size_t>(n));
        // Ends the text even where a longer earlier key may have left bytes behind.
        e.key[n] = '\0';
    }
    static void LogMallocFail() { qnt_log("cannot allocate hash table for vstring search\n"); }
    static void LogArrayFail(int) { qnt_log("init_array fail for vstring search_array\n"); }
    static void LogCreated(const char*, int, int) { qnt_log_verbose("vstring search init OK\n"); }
    // A full vstring search is reported by the return code and the last error alone.
    static void LogFull(bool, int) {}
};

// Gives the slot for an engine of the wanted kind, or null with the last error set, so callers
// return without setting it again. An index that belongs to another kind fails on its null bucket
// member.
template <class Kind> qnt_search* qnt_search_engine(int engine)
{
    if (!g_qnt_search_table || engine < 0 || engine >= g_qnt_search_table_size || !g_qnt_search_table[engine].inuse ||
        !(g_qnt_search_table[engine].*Kind::kBuckets)) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    return &g_qnt_search_table[engine];
}

// Takes the lowest free index, so the number of an ended search can soon be given out again and
// must not be kept.
int qnt_search_free_slot(void)
{
    for (int i = 0; i < g_qnt_search_table_size; ++i) {
        if (!g_qnt_search_table[i].inuse)
            return i;
    }
    return -1;
}

// The key buffer of a vstring search and the key pointer of each entry: 0 or a code.
int qnt_search_make_key_buffer(qnt_search* s, int entry_count, int key_length)
{
    // Computed in 64 bits: 100000 entries of 65536 bytes are 6553600000, which would wrap in 32
    // bits. Anything above INT32_MAX is answered as out of memory, so the cast to int below keeps
    // the value.
    uint64_t bytes = static_cast<uint64_t>(entry_count) * static_cast<uint64_t>(key_length);
    char* buffer = bytes <= INT32_MAX ? static_cast<char*>(qnt_malloc(static_cast<size_t>(bytes))) : nullptr;
    if (!buffer) {
        qnt_log("cannot allocate key buffer for vstring search\n");
        return QNT_E_NO_MEMORY;
    }
    std::memset(buffer, 0, static_cast<size_t>(bytes));
    for (int i = 0; i < entry_count; ++i) {
        auto* entry = static_cast<qnt_vstring_search_entry*>(qnt_get_array_object_by_index(s->entry_array, i));
        // Entry i has bytes i * key_length to (i + 1) * key_length - 1 for the life of the search;
        // adding a key writes through this pointer and does not set it.
        entry->key = buffer + static_cast<size_t>(i) * static_cast<size_t>(key_length);
    }
    s->key_buffer = buffer;
    s->key_buffer_size = static_cast<int>(bytes);
    s->key_length = key_length;
    return QNT_OK;
}

// Makes the buckets, then the entry array, then the key buffer for vstring searches; a failing
// step releases what came before it. Kinds without a key length pass 1 to get past the argument
// check.
template <class Kind> int qnt_search_create(int bucket_count, int entry_count, int key_length, const char* name)
{
    using Entry = typename Kind::Entry;
    if (!g_qnt_search_table)
        return qnt_search_fail(QNT_E_NOT_INITIALIZED);
    if (bucket_count < 1 || entry_count < 1 || key_length < 1 || !name)
        return qnt_search_fail(QNT_E_INVALID_ARGUMENT);
    int slot = qnt_search_free_slot();
    if (slot < 0)
        return qnt_search_fail(QNT_E_FULL);

    size_t bytes = sizeof(Entry*) * static_cast<size_t>(bucket_count);
    auto** buckets = static_cast<Entry**>(qnt_malloc(bytes));
    if (!buckets) {
        Kind::LogMallocFail();
        return qnt_search_fail(Kind::kMallocFailCode);
    }
    std::memset(static_cast<void*>(buckets), 0, bytes);

    size_t name_length = std::strlen(name);
    if (name_length + std::strlen(Kind::kTemplate) > QNT_SEARCH_NAME_SIZE) {
        qnt_free(buckets);
        return qnt_search_fail(QNT_E_NAME_TOO_LONG);
    }
    char built[QNT_SEARCH_NAME_SIZE + 1];
    // Slot 3 and the name "peers" give si_3_peers for an int search.
    qnt_snprintf(built, sizeof(built), "%s_%d_%s", Kind::kPrefix, slot, name);
    int array = init_array(static_cast<int>(sizeof(Entry)), entry_count, built);
    if (array < 0) {
        Kind::LogArrayFail(array);
        qnt_free(buckets);
        return qnt_search_fail(QNT_E_NEED_ARRAY);
    }

    qnt_search* s = &g_qnt_search_table[slot];
    std::memset(s, 0, sizeof(*s));
    // Set before the key buffer is made, which reaches the entries through this field.
    s->entry_array = array;
    s->bucket_count = bucket_count;
    if constexpr (std::is_same_v<Kind, qnt_search_vstring_kind>) {
        int result = qnt_search_make_key_buffer(s, entry_count, key_length);
        if (result < 0) {
            qnt_end_array(array);
            qnt_free(buckets);
            std::memset(s, 0, sizeof(*s));
            return qnt_search_fail(result);
        }
    }
    Kind::LogCreated(built, bucket_count, entry_count);
    s->*Kind::kBuckets = buckets;
    qnt_strlcpy(s->name, sizeof(s->name), built);
    // The slot counts as taken from here on; the failures above return before this, so no
    // half-made search can be used.
    s->inuse = 1;
    qnt_set_last_error(QNT_OK);
    return slot;
}

// Adds a key or, when it is already there, replaces its value without using another entry, which
// works even in a full search.
template <class Kind> int qnt_search_add(int engine, const typename Kind::Key& key, typename Kind::Value value)
{
    using Entry = typename Kind::Entry;
    qnt_search* s = qnt_search_engine<Kind>(engine);
    if (!s)
        return QNT_E_INVALID_ARGUMENT;
    Entry** head = &(s->*Kind::kBuckets)[Kind::Hash(*s, key)];
    Entry* last = nullptr;
    for (Entry* e = *head; e; e = e->next) {
        if (Kind::Equal(*s, *e, key)) {
            e->value = value;
            qnt_set_last_error(QNT_OK);
            return QNT_OK;
        }
        // Remembers the end of the chain, where a new entry goes, so a chain keeps the order of
        // adding.
        last = e;
    }
    auto* fresh = static_cast<Entry*>(qnt_alloc_array_object(s->entry_array));
    if (!fresh) {
        Kind::LogFull(last != nullptr, engine);
        return qnt_search_fail(QNT_E_FULL);
    }
    Kind::Fill(*s, *fresh, key);
    fresh->value = value;
    fresh->next = nullptr;
    if (last)
        last->next = fresh;
    else
        *head = fresh;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

// A missing key gives 0 or null, which can also be a stored value; the last error, QNT_OK or
// QNT_E_NOT_FOUND, tells the two apart.
template <class Kind> typename Kind::Value qnt_search_find(int engine, const typename Kind::Key& key)
{
    qnt_search* s = qnt_search_engine<Kind>(engine);
    if (!s)
        return typename Kind::Value{};
    for (typename Kind::Entry* e = (s->*Kind::kBuckets)[Kind::Hash(*s, key)]; e; e = e->next) {
        if (Kind::Equal(*s, *e, key)) {
            qnt_set_last_error(QNT_OK);
            return e->value;
        }
    }
    qnt_set_last_error(QNT_E_NOT_FOUND);
    return typename Kind::Value{};
}

template <class Kind> int qnt_search_delete(int engine, const typename Kind::Key& key)
{
    using Entry = typename Kind::Entry;
    qnt_search* s = qnt_search_engine<Kind>(engine);
    if (!s)
        return QNT_E_INVALID_ARGUMENT;
    // link points at the pointer that leads to the current entry, be it the bucket head or a next
    // field, so unlinking the first entry needs no special case.
    for (Entry** link = &(s->*Kind::kBuckets)[Kind::Hash(*s, key)]; *link; link = &(*link)->next) {
        Entry* e = *link;
        if (Kind::Equal(*s, *e, key)) {
            *link = e->next;
            e->next = nullptr;
            // Given back after the unlinking, so that no chain still leads to a freed element.
            qnt_free_array_object(s->entry_array, e);
            qnt_set_last_error(QNT_OK);
            return QNT_OK;
        }
    }
    return qnt_search_fail(QNT_E_NO_ENTRY);
}

// Finds the next entry that shares at least one key part. Matching entries can sit in any bucket,
// so hashing is no help and the walk covers them all. Start with a null entry and bucket 0; the
// cursor moves on a hit and is left alone at the end, so it still names the last match then.
template <class Kind>
typename Kind::Value qnt_search_scan(int engine, const typename Kind::Key& key, typename Kind::Entry** cursor_entry,
                                     int* cursor_bucket)
{
    using Entry = typename Kind::Entry;
    qnt_search* s = qnt_search_engine<Kind>(engine);
    if (!s)
        return typename Kind::Value{};
    // A cursor entry that is no longer in use is refused, since its next link says nothing about
    // the chain any more.
    if (!cursor_entry || !cursor_bucket || *cursor_bucket < 0 ||
        (*cursor_entry && !qnt_array_object_in_use(s->entry_array, *cursor_entry))) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return typename Kind::Value{};
    }
    Entry** buckets = s->*Kind::kBuckets;
    for (int b = *cursor_bucket; b < s->bucket_count; ++b) {
        // Goes on behind the last hit in that entry's bucket, and from the head in the later ones.
        Entry* e = (b == *cursor_bucket && *cursor_entry) ? (*cursor_entry)->next : buckets[b];
        for (; e; e = e->next) {
            if (Kind::MatchesAny(*e, key)) {
                *cursor_entry = e;
                *cursor_bucket = b;
                qnt_set_last_error(QNT_OK);
                return e->value;
            }
        }
    }
    qnt_set_last_error(QNT_E_NOT_FOUND);
    return typename Kind::Value{};
}

// Walks the entry array and not the buckets, so the order is the array's. A negative result from
// the function stops the walk and is returned, with the last error still QNT_OK.
template <class Kind> int qnt_search_foreach(int engine, int (*function)(typename Kind::Entry*))
{
    qnt_search* s = qnt_search_engine<Kind>(engine);
    if (!s)
        return QNT_E_INVALID_ARGUMENT;
    if (!function)
        return qnt_search_fail(QNT_E_INVALID_ARGUMENT);
    void* element = qnt_get_array_object_top(s->entry_array);
    while (element) {
        int result = function(static_cast<typename Kind::Entry*>(element));
        if (result < 0) {
            qnt_set_last_error(QNT_OK);
            return result;
        }
        // Asked after the call, so that the function may delete the entry it was given.
        element = qnt_get_array_object_next(s->entry_array, element);
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

qnt_search_str_kind::Key qnt_search_str_key(const char* key)
{
    // Zero-filled first, so the copy of at most QNT_STR_SEARCH_KEY_SIZE - 1 characters is
    // terminated.
    qnt_search_str_kind::Key k{};
    int n = qnt_strnlen(key, QNT_STR_SEARCH_KEY_SIZE - 1);
    std::memcpy(k.text, key, static_cast<size_t>(n < 0 ? QNT_STR_SEARCH_KEY_SIZE - 1 : n));
    return k;
}

} // namespace

int qnt_search_table_init(void)
{
    // A second init ends the open searches first, so their engine numbers no longer hold.
    if (g_qnt_search_table)
        qnt_search_table_finalize();
    int max_search = qnt_get_init_params()->max_search;
    if (max_search < 0)
        max_search = 0;
    // With max_search 0 one slot is still allocated but not counted: the table exists, and
    // creating a search fails with QNT_E_FULL instead of QNT_E_NOT_INITIALIZED.
    size_t bytes = sizeof(qnt_search) * static_cast<size_t>(max_search > 0 ? max_search : 1);
    g_qnt_search_table = static_cast<qnt_search*>(qnt_malloc(bytes));
    if (!g_qnt_search_table)
        return qnt_search_fail(QNT_E_NO_MEMORY);
    std::memset(static_cast<void*>(g_qnt_search_table), 0, bytes);
    g_qnt_search_table_size = max_search;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_search_table_finalize(void)
{
    // Open searches are ended while the table is there, because qnt_end_search finds their buckets
    // and arrays through it.
    for (int i = 0; i < g_qnt_search_table_size; ++i) {
        if (g_qnt_search_table[i].inuse)
            qnt_end_search(i);
    }
    qnt_free(g_qnt_search_table);
    g_qnt_search_table = nullptr;
    g_qnt_search_table_size = 0;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

unsigned qnt_string_hash(const char* key)
{
    // The limit INT32_MAX makes the whole text count; the result is not reduced to a bucket.
    return key ? qnt_search_hash_prefix(key, INT32_MAX) : 0;
}

int qnt_init_int_search(int bucket_count, int entry_count, const char* name)
{
    return qnt_search_create<qnt_search_int_kind>(bucket_count, entry_count, 1, name);
}

int qnt_init_str_search(int bucket_count, int entry_count, const char* name)
{
    return qnt_search_create<qnt_search_str_kind>(bucket_count, entry_count, 1, name);
}

int qnt_init_int2_search(int bucket_count, int entry_count, const char* name)
{
    return qnt_search_create<qnt_search_int2_kind>(bucket_count, entry_count, 1, name);
}

int qnt_init_int4_search(int bucket_count, int entry_count, const char* name)
{
    return qnt_search_create<qnt_search_int4_kind>(bucket_count, entry_count, 1, name);
}

int qnt_init_vstring_search(int bucket_count, int entry_count, int key_length, const char* name)
{
    return qnt_search_create<qnt_search_vstring_kind>(bucket_count, entry_count, key_length, name);
}

int qnt_int_search_add(int engine, int key, int value)
{
    return qnt_search_add<qnt_search_int_kind>(engine, {key}, value);
}

int qnt_int_search_find(int engine, int key)
{
    return qnt_search_find<qnt_search_int_kind>(engine, {key});
}

int qnt_int_search_delete(int engine, int key)
{
    return qnt_search_delete<qnt_search_int_kind>(engine, {key});
}

int qnt_str_search_add(int engine, const char* key, int value)
{
    // Tested first because qnt_search_str_key reads the text before the engine is checked.
    if (!key)
        return qnt_search_fail(QNT_E_INVALID_ARGUMENT);
    return qnt_search_add<qnt_search_str_kind>(engine, qnt_search_str_key(key), value);
}

int qnt_str_search_find(int engine, const char* key)
{
    if (!key) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return 0;
    }
    return qnt_search_find<qnt_search_str_kind>(engine, qnt_search_str_key(key));
}

int qnt_str_search_delete(int engine, const char* key)
{
    if (!key)
        return qnt_search_fail(QNT_E_INVALID_ARGUMENT);
    return qnt_search_delete<qnt_search_str_kind>(engine, qnt_search_str_key(key));
}

int qnt_int2_search_add(int engine, int key1, int key2, int value)
{
    return qnt_search_add<qnt_search_int2_kind>(engine, {key1, key2}, value);
}

int qnt_int2_search_find(int engine, int key1, int key2)
{
    return qnt_search_find<qnt_search_int2_kind>(engine, {key1, key2});
}

int qnt_int2_search_delete(int engine, int key1, int key2)
{
    return qnt_search_delete<qnt_search_int2_kind>(engine, {key1, key2});
}

int qnt_int4_search_add(int engine, int key1, int key2, int key3, int key4, void* value)
{
    return qnt_search_add<qnt_search_int4_kind>(engine, {key1, key2, key3, key4}, value);
}

void* qnt_int4_search_find(int engine, int key1, int key2, int key3, int key4)
{
    return qnt_search_find<qnt_search_int4_kind>(engine, {key1, key2, key3, key4});
}

int qnt_int4_search_delete(int engine, int key1, int key2, int key3, int key4)
{
    return qnt_search_delete<qnt_search_int4_kind>(engine, {key1, key2, key3, key4});
}

int qnt_vstring_search_add(int engine, const char* key, int value)
{
    if (!key)
        return qnt_search_fail(QNT_E_INVALID_ARGUMENT);
    return qnt_search_add<qnt_search_vstring_kind>(engine, {key}, value);
}

int qnt_vstring_search_find(int engine, const char* key)
{
    if (!key) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return 0;
    }
    return qnt_search_find<qnt_search_vstring_kind>(engine, {key});
}

int qnt_vstring_search_delete(int engine, const char* key)
{
    if (!key)
        return qnt_search_fail(QNT_E_INVALID_ARGUMENT);
    return qnt_search_delete<qnt_search_vstring_kind>(engine, {key});
}

int qnt_int2_search_scan(int engine, int key1, int key2, qnt_int2_search_entry** cursor_entry, int* cursor_bucket)
{
    return qnt_search_scan<qnt_search_int2_kind>(engine, {key1, key2}, cursor_entry, cursor_bucket);
}

void* qnt_int4_search_scan(int engine, int key1, int key2, int key3, int key4, qnt_int4_search_entry** cursor_entry,
                           int* cursor_bucket)
{
    return qnt_search_scan<qnt_search_int4_kind>(engine, {key1, key2, key3, key4}, cursor_entry, cursor_bucket);
}

int qnt_int2_search_foreach(int engine, qnt_int2_search_fn function)
{
    return qnt_search_foreach<qnt_search_int2_kind>(engine, function);
}

int qnt_int4_search_foreach(int engine, qnt_int4_search_fn function)
{
    return qnt_search_foreach<qnt_search_int4_kind>(engine, function);
}

int qnt_search_get_entry_num(int engine)
{
    // Serves all kinds, so it checks the slot without asking for a certain bucket member.
    if (!g_qnt_search_table || engine < 0 || engine >= g_qnt_search_table_size || !g_qnt_search_table[engine].inuse)
        return qnt_search_fail(QNT_E_INVALID_ARGUMENT);
    int count = qnt_get_array_usenum(g_qnt_search_table[engine].entry_array);
    if (count >= 0)
        qnt_set_last_error(QNT_OK);
    return count;
}

int qnt_end_search(int engine)
{
    if (!g_qnt_search_table || engine < 0 || engine >= g_qnt_search_table_size || !g_qnt_search_table[engine].inuse)
        return qnt_search_fail(QNT_E_INVALID_ARGUMENT);
    qnt_search* s = &g_qnt_search_table[engine];
    // One bucket pointer is set, and key_buffer too for a vstring search; the others are null, so
    // the kind need not be known.
    void* blocks[] = {s->int_buckets, s->int2_buckets,    s->int4_buckets,
                      s->str_buckets, s->vstring_buckets, s->key_buffer};
    for (void* block : blocks) {
        if (block)
            qnt_free(block);
    }
    qnt_end_array(s->entry_array);
    // Clearing also resets inuse, so later calls with this number fail until the slot goes to a
    // new search.
    std::memset(s, 0, sizeof(*s));
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

// Ends the open searches but keeps the table, so new ones can be created afterwards.
void qnt_search_cleanup_all(void)
{
    for (int i = 0; i < g_qnt_search_table_size; ++i) {
        if (!g_qnt_search_table[i].inuse)
            continue;
        // Copied because qnt_end_search clears the slot before the name is logged.
        char name[QNT_SEARCH_NAME_SIZE];
        qnt_strlcpy(name, sizeof(name), g_qnt_search_table[i].name);
        qnt_end_search(i);
        qnt_log_verbose("Note:10103 cleaned up search engine %s\n", name);
    }
    qnt_set_last_error(QNT_OK);
}
