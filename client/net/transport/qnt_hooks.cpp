#include "client/net/transport/qnt_hooks.h"

namespace {

const qnt_datagram_hooks* g_qnt_datagram_hooks = nullptr;
const qnt_circuit_hooks* g_qnt_circuit_hooks = nullptr;
qnt_conn_filter_fn g_qnt_conn_filter = nullptr;

} // namespace

void qnt_set_datagram_hooks(const qnt_datagram_hooks* hooks)
{
    g_qnt_datagram_hooks = hooks;
}

const qnt_datagram_hooks* qnt_get_datagram_hooks(void)
{
    return g_qnt_datagram_hooks;
}

void qnt_set_circuit_hooks(const qnt_circuit_hooks* hooks)
{
    g_qnt_circuit_hooks = hooks;
}

const qnt_circuit_hooks* qnt_get_circuit_hooks(void)
{
    return g_qnt_circuit_hooks;
}

void qnt_set_conn_filter(qnt_conn_filter_fn filter)
{
    g_qnt_conn_filter = filter;
}

qnt_conn_filter_fn qnt_get_conn_filter(void)
{
    return g_qnt_conn_filter;
}
