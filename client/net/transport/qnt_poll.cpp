#include "client/net/transport/qnt_poll.h"

#include "client/net/transport/qnt_heartbeat.h"
#include "client/net/transport/qnt_runtime.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_taskgroup.h"
#include "client/net/transport/transport_error.h"

namespace {

qnt_mainloop_fn g_qnt_mainloop_callback = nullptr;

} // namespace

// The functions a poll step runs through, here and in the heartbeat, connection, record, queue,
// array and socket code down to the platform's select, send and recv, are marked hot: the
// compiler keeps them together, so that a step returning from each system call finds its
// code on a few pages rather than spread over the whole library.
[[gnu::hot]] void qnt_poll(void)
{
    qnt_count_poll();
    qnt_osdep_poll();
    qnt_heartbeat();
    qnt_task_poll();
    qnt_update_time();
}

int qnt_mainloop(void)
{
    int last = 0;
    for (;;) {
        if (g_qnt_mainloop_callback) {
            last = g_qnt_mainloop_callback(last);
            if (last != 0)
                return last;
        }
        qnt_poll();
    }
}

void qnt_set_mainloop_callback(qnt_mainloop_fn function)
{
    g_qnt_mainloop_callback = function;
}

int qnt_not_supported(void)
{
    qnt_set_last_error(QNT_E_NOT_SUPPORTED);
    return QNT_E_NOT_SUPPORTED;
}
