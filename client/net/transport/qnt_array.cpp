#include "client/net/transport/qnt_array.h"

#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/transport_error.h"

#include <cstdint>
#include <cstring>

namespace {

int g_qnt_max_array = QNT_MAX_ARRAY_DEFAULT;
qnt_array* g_qnt_array_table = nullptr;
int g_qnt_array_table_size = 0;

// The array behind an index, or null (last error QNT_E_INVALID_ARGUMENT) for a bad array.
qnt_array* qnt_array_at(int index)
{
    if (!g_qnt_array_table || index < 0 || index >= g_qnt_array_table_size || !g_qnt_array_table[index].inuse) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    return &g_qnt_array_table[index];
}

// The element index of a pointer, or -1 when it is not the start of one of the elements.
// Compared as addresses, so a foreign pointer is never turned into an out-of-range one.
int qnt_array_element_of(const qnt_array* array, const void* pointer)
{
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    uintptr_t master = reinterpret_cast<uintptr_t>(array->bufmaster);
    if (!pointer || address < master)
        return -1;
    uintptr_t offset = address - master;
    if (offset >= array->total)
        return -1;
    // The whole array fits in 32 bits (init_array), so one narrow division does.
    const uint32_t narrow = static_cast<uint32_t>(offset);
    const uint32_t element = narrow / array->size;
    if (element * array->size != narrow)
        return -1;
    return static_cast<int>(element);
}

void qnt_array_release(qnt_array* array)
{
    qnt_free(array->bufmaster);
    qnt_free(array->descs);
    qnt_free(array->blank);
    std::memset(array, 0, sizeof(*array));
}

} // namespace

void qnt_array_table_set_max(int max_array)
{
    g_qnt_max_array = max_array < QNT_MAX_ARRAY_MIN ? QNT_MAX_ARRAY_MIN : max_array;
}

int qnt_array_table_get_max(void)
{
    return g_qnt_max_array;
}

int qnt_array_table_init(void)
{
    if (g_qnt_array_table)
        qnt_array_table_finalize();
    size_t bytes = sizeof(qnt_array) * static_cast<size_t>(g_qnt_max_array);
    g_qnt_array_table = static_cast<qnt_array*>(qnt_malloc(bytes));
    if (!g_qnt_array_table) {
        qnt_set_last_error(QNT_E_NO_MEMORY);
        return QNT_E_NO_MEMORY;
    }
    std::memset(g_qnt_array_table, 0, bytes);
    g_qnt_array_table_size = g_qnt_max_array;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_array_table_finalize(void)
{
    if (g_qnt_array_table) {
        qnt_end_array_all();
        qnt_free(g_qnt_array_table);
    }
    g_qnt_array_table = nullptr;
    g_qnt_array_table_size = 0;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int init_array(int size, int num, const char* name)
{
    int index = -1;
    for (int i = 0; g_qnt_array_table && i < g_qnt_array_table_size; ++i) {
        if (!g_qnt_array_table[i].inuse) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        qnt_log_verbose("Fatal:1003 array table scarcity (init_array)\n");
        qnt_set_last_error(QNT_E_FULL);
        return QNT_E_FULL;
    }
    if (size <= 0 || num <= 0) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }

    uint64_t total = static_cast<uint64_t>(size) * static_cast<uint64_t>(num);
    char* bufmaster = total <= UINT32_MAX ? static_cast<char*>(qnt_malloc(static_cast<size_t>(total))) : nullptr;
    if (!bufmaster) {
        qnt_log_verbose("Fatal:1010 MALLOC fail (index=%d)\n", index);
        qnt_set_last_error(QNT_E_FULL);
        return QNT_E_FULL;
    }
    auto* descs = static_cast<qnt_array_desc*>(qnt_malloc(sizeof(qnt_array_desc) * static_cast<size_t>(num)));
    if (!descs) {
        qnt_log_verbose("Fatal:1011 MALLOC fail (index=%d)\n", index);
        qnt_free(bufmaster);
        qnt_set_last_error(QNT_E_FULL);
        return QNT_E_FULL;
    }
    auto* blank = static_cast<qnt_array_desc**>(qnt_malloc(sizeof(qnt_array_desc*) * static_cast<size_t>(num)));
    if (!blank) {
        qnt_log_verbose("Fatal:1012 MALLOC fail (index=%d)\n", index);
        qnt_free(bufmaster);
        qnt_free(descs);
        qnt_set_last_error(QNT_E_FULL);
        return QNT_E_FULL;
    }

    std::memset(bufmaster, 0, static_cast<size_t>(total));
    std::memset(static_cast<void*>(descs), 0, sizeof(qnt_array_desc) * static_cast<size_t>(num));
    std::memset(static_cast<void*>(blank), 0, sizeof(qnt_array_desc*) * static_cast<size_t>(num));
    for (int i = 0; i < num; ++i) {
        descs[i].data = bufmaster + static_cast<size_t>(i) * static_cast<size_t>(size);
        blank[i] = &descs[i];
    }

    qnt_array& array = g_qnt_array_table[index];
    array.inuse = 1;
    array.num = num;
    array.size = static_cast<unsigned>(size);
    array.descs = descs;
    array.blank = blank;
    array.usenum = 0;
    array.bufmaster = bufmaster;
    array.total = static_cast<unsigned>(total);
    array.top = nullptr;
    array.bottom = nullptr;
    array.name[0] = '\0';
    if (name) {
        std::strncpy(array.name, name, sizeof(array.name) - 1);
        array.name[sizeof(array.name) - 1] = '\0';
    }
    qnt_log_verbose("Note:10310 init_array OK index:%d bufmaster:%p size:%u num:%d name:%s\n", index,
                    static_cast<void*>(bufmaster), array.size, num, array.name);
    qnt_set_last_error(QNT_OK);
    return index;
}

int qnt_end_array(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return QNT_E_INVALID_ARGUMENT;
    qnt_array_release(array);
    qnt_log_verbose("qnt_end_array: index %d\n", index);
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_end_array_all(void)
{
    for (int i = 0; g_qnt_array_table && i < g_qnt_array_table_size; ++i) {
        if (g_qnt_array_table[i].inuse)
            qnt_end_array(i);
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

void* qnt_alloc_array_object(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return nullptr;
    if (array->usenum >= array->num) {
        qnt_log_verbose("Fatal:1020 array full in %s\n", array->name);
        qnt_set_last_error(QNT_E_FULL);
        return nullptr;
    }
    qnt_array_desc* desc = array->blank[array->usenum];
    array->usenum += 1;
    desc->inuse = 1;
    desc->older = array->top;
    desc->newer = nullptr;
    if (array->top)
        array->top->newer = desc;
    else
        array->bottom = desc;
    array->top = desc;
    qnt_set_last_error(QNT_OK);
    return desc->data;
}

int qnt_free_array_object(int index, void* pointer)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return QNT_E_INVALID_ARGUMENT;
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    uintptr_t master = reinterpret_cast<uintptr_t>(array->bufmaster);
    if (!pointer) {
        qnt_log_verbose("Warning:4000 freeing null pointer in %s\n", array->name);
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    if (address < master) {
        qnt_log_verbose("Warning:4001 freeing an out-of-bound element in %s address:%p master-address:%p\n",
                        array->name, pointer, static_cast<void*>(array->bufmaster));
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    uintptr_t offset = address - master;
    if (offset % array->size != 0) {
        qnt_log_verbose("Warning:4002 freeing an oddly-aligned element in %s address:%p master-address:%p sizeof:%u\n",
                        array->name, pointer, static_cast<void*>(array->bufmaster), array->size);
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    if (offset / array->size >= static_cast<uintptr_t>(array->num)) {
        qnt_log_verbose("Warning:4003 freeing an out-of-bound element in %s address:%p master-address:%p sizeof:%u\n",
                        array->name, pointer, static_cast<void*>(array->bufmaster), array->total);
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return QNT_E_INVALID_ARGUMENT;
    }
    qnt_array_desc* desc = &array->descs[offset / array->size];
    if (!desc->inuse) {
        qnt_log_verbose("Warning:4214 re-freeing an element in %s address:%p\n", array->name, pointer);
        qnt_set_last_error(QNT_E_BUG);
        return QNT_E_BUG;
    }
    array->usenum -= 1;
    array->blank[array->usenum] = desc;
    // The freed descriptor keeps its own links, so a walk may ask for its successor.
    if (desc->newer)
        desc->newer->older = desc->older;
    else
        array->top = desc->older;
    if (desc->older)
        desc->older->newer = desc->newer;
    else
        array->bottom = desc->newer;
    desc->inuse = 0;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_free_array_all_objects(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return QNT_E_INVALID_ARGUMENT;
    while (array->top) {
        if (qnt_free_array_object(index, array->top->data) < 0)
            return qnt_get_last_error();
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

[[gnu::hot]] void* qnt_get_array_object_top(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return nullptr;
    qnt_set_last_error(QNT_OK);
    return array->top ? array->top->data : nullptr;
}

[[gnu::hot]] const qnt_array_desc* qnt_get_array_top_desc(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return nullptr;
    qnt_set_last_error(QNT_OK);
    return array->top;
}

[[gnu::hot]] const qnt_array_desc* qnt_get_array_next_desc(int index, const qnt_array_desc* desc)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return nullptr;
    if (!desc || desc < array->descs || desc >= array->descs + array->num) {
        qnt_set_last_error(QNT_E_ALIGNMENT);
        return nullptr;
    }
    qnt_set_last_error(QNT_OK);
    return desc->older;
}

[[gnu::hot]] void* qnt_get_array_object_next(int index, void* pointer)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return nullptr;
    if (!pointer) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    int element = qnt_array_element_of(array, pointer);
    if (element < 0) {
        qnt_set_last_error(QNT_E_ALIGNMENT);
        return nullptr;
    }
    qnt_set_last_error(QNT_OK);
    qnt_array_desc* older = array->descs[element].older;
    return older ? older->data : nullptr;
}

void* qnt_get_array_object_last(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return nullptr;
    qnt_set_last_error(QNT_OK);
    return array->bottom ? array->bottom->data : nullptr;
}

int qnt_get_array_usenum(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return QNT_E_INVALID_ARGUMENT;
    qnt_set_last_error(QNT_OK);
    return array->usenum;
}

int qnt_get_array_index(int index, const void* pointer)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return QNT_E_INVALID_ARGUMENT;
    int element = qnt_array_element_of(array, pointer);
    if (element < 0) {
        qnt_set_last_error(QNT_E_ALIGNMENT);
        return QNT_E_ALIGNMENT;
    }
    qnt_set_last_error(QNT_OK);
    return element;
}

[[gnu::hot]] int qnt_array_contains(int index, const void* pointer)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return 0;
    qnt_set_last_error(QNT_OK);
    return qnt_array_element_of(array, pointer) >= 0 ? 1 : 0;
}

[[gnu::hot]] int qnt_array_object_in_use(int index, const void* pointer)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return 0;
    qnt_set_last_error(QNT_OK);
    int element = qnt_array_element_of(array, pointer);
    return element >= 0 ? array->descs[element].inuse : 0;
}

[[gnu::hot]] int qnt_array_object_state(int index, const void* pointer)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return -1;
    qnt_set_last_error(QNT_OK);
    int element = qnt_array_element_of(array, pointer);
    return element < 0 ? -1 : array->descs[element].inuse ? 1 : 0;
}

void* qnt_get_array_object_by_index(int index, int element)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return nullptr;
    if (element < 0 || element >= array->num) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    qnt_set_last_error(QNT_OK);
    return array->descs[element].data;
}

void* qnt_get_array_used_object_by_index(int index, int element)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return nullptr;
    if (element < 0 || element >= array->num) {
        qnt_set_last_error(QNT_E_INVALID_ARGUMENT);
        return nullptr;
    }
    qnt_set_last_error(QNT_OK);
    return array->descs[element].inuse ? array->descs[element].data : nullptr;
}

int qnt_get_array_object_size(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return QNT_E_INVALID_ARGUMENT;
    qnt_set_last_error(QNT_OK);
    return static_cast<int>(array->size);
}

int qnt_get_array_num(int index)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return QNT_E_INVALID_ARGUMENT;
    qnt_set_last_error(QNT_OK);
    return array->num;
}

int qnt_array_dump(int index, int detail)
{
    qnt_array* array = qnt_array_at(index);
    if (!array)
        return QNT_E_INVALID_ARGUMENT;
    qnt_log(":----------\n: index %d inuse_top_pointer:%p\n", index, static_cast<void*>(array->top));
    int count = 0;
    // A broken list may loop; more links than elements already proves the count wrong.
    for (qnt_array_desc* desc = array->top; desc && count <= array->num; desc = desc->older) {
        if (!desc->inuse) {
            qnt_log("Bug:7002 use flag is 0! in %s address:%p\n", array->name, static_cast<void*>(desc->data));
            qnt_set_last_error(QNT_E_BUG);
            return QNT_E_BUG;
        }
        if (detail) {
            int element = static_cast<int>((desc->data - array->bufmaster) / array->size);
            qnt_log(": use:%d %p buf:%p(%d) prev:%p next:%p\n", count, static_cast<void*>(desc),
                    static_cast<void*>(desc->data), element, static_cast<void*>(desc->newer),
                    static_cast<void*>(desc->older));
        }
        ++count;
    }
    if (count != array->usenum) {
        qnt_log("Bug:7003 usenum doesn't match in %s stack:%d link_inuse:%d\n", array->name, array->usenum, count);
        qnt_set_last_error(QNT_E_BUG);
        return QNT_E_BUG;
    }
    qnt_log(": inuse:%d usage-link is consistent: GOOD\n:---------\n", count);
    qnt_set_last_error(QNT_OK);
    return count;
}
