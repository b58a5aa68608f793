#include "client/net/transport/qnt_taskgroup.h"

#include "client/net/transport/qnt_array.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_memory.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <cstring>

namespace {

int g_qnt_taskworld = -1;
int g_qnt_task_next_id = 0;

int64_t qnt_task_interval(uint32_t low, uint32_t high)
{
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

bool qnt_task_group_alive(qnt_taskgroup* group, int task_array)
{
    return g_qnt_taskworld >= 0 && qnt_array_object_in_use(g_qnt_taskworld, group) && group->task_array == task_array;
}

// Clears a slot but keeps what belongs to its place in the group: its work slice and group.
void qnt_task_clear_slot(qnt_taskcontext* task)
{
    char* work = task->work;
    int work_size = task->work_size;
    qnt_taskgroup* group = task->group;
    std::memset(task, 0, sizeof(*task));
    task->work = work;
    task->work_size = work_size;
    task->group = group;
}

void qnt_task_poll_group(qnt_taskgroup* group, int64_t clock)
{
    if (clock < group->last_poll + group->interval)
        return;
    group->polls += 1;
    group->last_poll = clock;
    int task_array = group->task_array;
    int visited = 0;
    int examined = 0;
    while (visited < group->per_poll) {
        auto* task = static_cast<qnt_taskcontext*>(qnt_get_array_object_by_index(task_array, group->cursor));
        if (!task) {
            qnt_log("Bug: task: qnt_task_poll bug 1\n");
            return;
        }
        if (task->inuse) {
            group->visits += 1;
            ++visited;
            if (clock > task->last_run + task->interval) {
                group->runs += 1;
                task->last_run = clock;
                task->run_count += 1;
                int id = task->id;
                int result = task->callback ? task->callback(task, task->work, task->work_size) : 0;
                // The callback may have cleaned up its own group.
                if (!qnt_task_group_alive(group, task_array))
                    return;
                if (result < 0 && task->inuse && task->id == id)
                    qnt_taskcontext_delete(task);
            }
        }
        if (examined >= group->num)
            return;
        group->cursor += 1;
        if (group->cursor >= group->num) {
            group->cursor = 0;
            if (group->scan_log)
                qnt_log("[task %s scan complete]\n", group->name);
        }
        ++examined;
    }
}

} // namespace

int qnt_taskworld_init(void)
{
    if (g_qnt_taskworld >= 0)
        return QNT_OK;
    // The groups come from the task-context parameter.
    int max_taskgroup = qnt_get_init_params()->max_taskcontext;
    if (max_taskgroup <= 0)
        return QNT_OK;
    int index = init_array(sizeof(qnt_taskgroup), max_taskgroup, "taskworld");
    if (index < 0) {
        qnt_set_last_error(QNT_E_NEED_ARRAY);
        return QNT_E_NEED_ARRAY;
    }
    g_qnt_taskworld = index;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_taskworld_finalize(void)
{
    int result = QNT_OK;
    if (g_qnt_taskworld >= 0) {
        for (auto* group = static_cast<qnt_taskgroup*>(qnt_get_array_object_top(g_qnt_taskworld)); group;
             group = static_cast<qnt_taskgroup*>(qnt_get_array_object_next(g_qnt_taskworld, group)))
            qnt_taskgroup_cleanup(group);
        result = qnt_end_array(g_qnt_taskworld);
    }
    g_qnt_taskworld = -1;
    qnt_set_last_error(result);
    return result;
}

qnt_taskgroup* qnt_taskgroup_create(uint32_t interval_low, uint32_t interval_high, int num, int work_size, int per_poll,
                                    const char* name)
{
    auto* group = static_cast<qnt_taskgroup*>(qnt_alloc_array_object(g_qnt_taskworld));
    if (!group) {
        qnt_log("task: cannot alloc array object(maybe full)\n");
        return nullptr;
    }
    std::memset(group, 0, sizeof(*group));
    group->task_array = -1;
    if (work_size > 0 && work_size % 8 != 0 && work_size != 1 && work_size != 2 && work_size != 4)
        qnt_log_verbose("task: performance warning. worksize is odd:%d\n", work_size);
    char* work = nullptr;
    int64_t bytes = 0;
    if (work_size > 0 && num > 0) {
        bytes = static_cast<int64_t>(num) * work_size;
        work = static_cast<char*>(qnt_malloc(static_cast<size_t>(bytes)));
        if (!work) {
            qnt_log("task: Fatal: cannot allocate work buffer: %d bytes\n",
                    static_cast<int>(bytes > INT32_MAX ? INT32_MAX : bytes));
            qnt_free_array_object(g_qnt_taskworld, group);
            return nullptr;
        }
        std::memset(work, 0, static_cast<size_t>(bytes));
    }
    qnt_strlcpy(group->name, sizeof(group->name), name ? name : "");
    group->task_array = init_array(sizeof(qnt_taskcontext), num, group->name);
    if (group->task_array < 0) {
        qnt_log("task: cannot initialize task array : %s\n", group->name);
        qnt_set_last_error(QNT_E_NEED_ARRAY);
        if (work)
            qnt_free(work);
        qnt_free_array_object(g_qnt_taskworld, group);
        return nullptr;
    }
    group->cursor = 0;
    group->num = num;
    group->per_poll = per_poll;
    group->interval = qnt_task_interval(interval_low, interval_high);
    group->last_poll = 0;
    group->work = work;
    group->work_buffer_size = bytes;
    group->work_size = work ? work_size : 0;
    for (int i = 0; i < num; ++i) {
        auto* task = static_cast<qnt_taskcontext*>(qnt_get_array_object_by_index(group->task_array, i));
        std::memset(task, 0, sizeof(*task));
        task->work = work ? work + static_cast<int64_t>(i) * work_size : nullptr;
        task->work_size = group->work_size;
        task->group = group;
    }
    qnt_set_last_error(QNT_OK);
    return group;
}

void qnt_taskgroup_cleanup(qnt_taskgroup* group)
{
    if (!group || g_qnt_taskworld < 0 || !qnt_array_object_in_use(g_qnt_taskworld, group))
        return;
    if (group->work)
        qnt_free(group->work);
    if (group->task_array >= 0)
        qnt_end_array(group->task_array);
    group->work = nullptr;
    group->task_array = -1;
    qnt_free_array_object(g_qnt_taskworld, group);
    qnt_log_verbose("task: taskgroup cleaned up.\n");
}

void qnt_taskgroup_set_scan_log(qnt_taskgroup* group, int flag)
{
    group->scan_log = flag;
}

void qnt_taskgroup_get_stat(qnt_taskgroup* group, qnt_taskgroup_stat* out)
{
    out->polls = group->polls;
    out->visits = group->visits;
    out->runs = group->runs;
    out->tasks = group->tasks_in_use;
}

qnt_taskcontext* qnt_taskcontext_create(qnt_taskgroup* group, uint32_t interval_low, uint32_t interval_high,
                                        qnt_task_fn callback, const void* work, int length)
{
    if (!group)
        return nullptr;
    auto* task = static_cast<qnt_taskcontext*>(qnt_alloc_array_object(group->task_array));
    if (!task)
        return nullptr;
    if (length != group->work_size) {
        qnt_log_verbose("task: qnt_taskcontext_create: work memory length %d differ from pre-set value: %d\n", length,
                        group->work_size);
        qnt_free_array_object(group->task_array, task);
        qnt_set_last_error(QNT_E_INVALID_SIZE);
        return nullptr;
    }
    qnt_task_clear_slot(task);
    task->callback = callback;
    task->interval = qnt_task_interval(interval_low, interval_high);
    task->run_count = 0;
    task->id = g_qnt_task_next_id++;
    if (task->work) {
        if (work) {
            int n = length < task->work_size ? length : task->work_size;
            std::memcpy(task->work, work, static_cast<size_t>(n));
        } else {
            std::memset(task->work, 0, static_cast<size_t>(task->work_size));
        }
    }
    task->inuse = 1;
    group->tasks_in_use += 1;
    task->last_run = qnt_get_time_usec();
    task->created = task->last_run;
    qnt_set_last_error(QNT_OK);
    return task;
}

void qnt_taskcontext_delete(qnt_taskcontext* task)
{
    if (!task || !task->inuse)
        return;
    qnt_taskgroup* group = task->group;
    qnt_task_clear_slot(task);
    qnt_free_array_object(group->task_array, task);
    group->tasks_in_use -= 1;
}

qnt_task_fn qnt_taskcontext_get_callback(qnt_taskcontext* task)
{
    return task->callback;
}

void* qnt_taskcontext_get_work(qnt_taskcontext* task)
{
    return task->work;
}

int64_t qnt_taskcontext_get_age(qnt_taskcontext* task)
{
    return qnt_get_time_usec() - task->created;
}

[[gnu::hot]] void qnt_task_poll(void)
{
    if (g_qnt_taskworld < 0)
        return;
    int64_t clock = qnt_get_time_usec();
    for (auto* group = static_cast<qnt_taskgroup*>(qnt_get_array_object_top(g_qnt_taskworld)); group;
         group = static_cast<qnt_taskgroup*>(qnt_get_array_object_next(g_qnt_taskworld, group))) {
        if (qnt_array_object_in_use(g_qnt_taskworld, group))
            qnt_task_poll_group(group, clock);
    }
}
