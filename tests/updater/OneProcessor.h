#pragma once
// Keeps the calling thread, and the threads it starts meanwhile, on one of the processors it may
// use while the object lives, as a process restricted to one processor would run.

#include <sched.h>

namespace updater_test {

// The processors the calling thread may run on.
inline int AllowedProcessors()
{
    cpu_set_t kAllowed;
    CPU_ZERO(&kAllowed);
    return sched_getaffinity(0, sizeof(kAllowed), &kAllowed) == 0 ? CPU_COUNT(&kAllowed) : 0;
}

class OneProcessor
{
public:
    OneProcessor()
    {
        CPU_ZERO(&m_kPrevious);
        if (sched_getaffinity(0, sizeof(m_kPrevious), &m_kPrevious) != 0)
            return;
        for (int iCpu = 0; iCpu < CPU_SETSIZE; ++iCpu)
            if (CPU_ISSET(iCpu, &m_kPrevious)) {
                cpu_set_t kOne;
                CPU_ZERO(&kOne);
                CPU_SET(iCpu, &kOne);
                m_bPinned = sched_setaffinity(0, sizeof(kOne), &kOne) == 0;
                break;
            }
    }
    ~OneProcessor()
    {
        if (m_bPinned)
            sched_setaffinity(0, sizeof(m_kPrevious), &m_kPrevious);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;
    bool Pinned() const { return m_bPinned; }

private:
    cpu_set_t m_kPrevious;
    bool m_bPinned = false;
};

} // namespace updater_test
