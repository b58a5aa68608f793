#pragma once
// Task groups: periodic work that the poll step runs when it is due. A group has its own
// period and visits a limited number of its tasks per poll, so that thousands of tasks spread
// over many polls. Times are 64-bit microseconds of the transport's clock.

#include <cstdint>

struct qnt_taskgroup;
struct qnt_taskcontext;

// A negative result deletes the task.
typedef int (*qnt_task_fn)(qnt_taskcontext* task, void* work, int work_size);

enum
{
    QNT_TASKGROUP_NAME_SIZE = 32,
};

struct qnt_taskcontext
{
    int inuse;
    qnt_task_fn callback;
    int64_t interval;
    int64_t last_run;
    char* work; // this slot's slice of the group's work buffer, or null
    int work_size;
    int run_count;
    qnt_taskgroup* group;
    int id;
    int64_t created;
};

struct qnt_taskgroup
{
    char name[QNT_TASKGROUP_NAME_SIZE];
    int64_t interval;
    int64_t last_poll;
    int task_array;
    int cursor;
    int num;
    int per_poll;
    char* work;
    int64_t work_buffer_size;
    int work_size;
    int64_t polls;
    int64_t visits;
    int64_t runs;
    int tasks_in_use;
    int scan_log;
};

struct qnt_taskgroup_stat
{
    int64_t polls;
    int64_t visits;
    int64_t runs;
    int tasks;
};

// The "taskworld" array of max_taskcontext groups (none for 0): 0, or QNT_E_NEED_ARRAY.
// Making it again while it exists changes nothing.
int qnt_taskworld_init(void);
int qnt_taskworld_finalize(void);

qnt_taskgroup* qnt_taskgroup_create(uint32_t interval_low, uint32_t interval_high, int num, int work_size, int per_poll,
                                    const char* name);
void qnt_taskgroup_cleanup(qnt_taskgroup* group);
void qnt_taskgroup_set_scan_log(qnt_taskgroup* group, int flag);
void qnt_taskgroup_get_stat(qnt_taskgroup* group, qnt_taskgroup_stat* out);

// Null when the group is full, or (last error QNT_E_INVALID_SIZE) when length differs from
// the group's work size. The task first runs one interval after its creation.
qnt_taskcontext* qnt_taskcontext_create(qnt_taskgroup* group, uint32_t interval_low, uint32_t interval_high,
                                        qnt_task_fn callback, const void* work, int length);
void qnt_taskcontext_delete(qnt_taskcontext* task);
qnt_task_fn qnt_taskcontext_get_callback(qnt_taskcontext* task);
void* qnt_taskcontext_get_work(qnt_taskcontext* task);
int64_t qnt_taskcontext_get_age(qnt_taskcontext* task);

// Runs the due tasks of every group, newest group first.
void qnt_task_poll(void);
