#pragma once
// Address rules of listening contexts: connection rules, checked when a connection is
// accepted, and circuit rules, checked when a virtual circuit is opened. Rules are tried in
// list order and the first whose network matches the address under its netmask decides; a
// list with rules but no match refuses, an empty list accepts every address.
//
// Filter file: lines of up to 255 characters; only lines beginning with "c" are rules, of
// tokens separated by single blanks:
//     conn|circ <network> <netmask> accept|deny [log] [#comment ...]
// network and netmask are dotted IPv4 addresses or host names. A line that is too long or a
// rule that is malformed (or names an address that does not resolve, or repeats a network
// and netmask) is skipped with a line in the error log; the other rules load.

#include "client/net/transport/qnt_tcpcontext.h"

enum
{
    QNT_IPFILTER_ACCEPT = 0x1, // clear: deny
    QNT_IPFILTER_LOG = 0x2,
    QNT_IPFILTER_LINE_MAX = 255,
    QNT_IPFILTER_FILE_RULES = 31, // rules one file may hold
};

// Replaces both lists of the context with the file's rules: 0; QNT_E_INVALID_ARGUMENT for a
// null context or path; QNT_E_FILE_ACCESS when the file cannot be read; QNT_E_BAD_STRING
// when it holds more than 31 rules (both lists are then left as they were); QNT_E_BUG when a
// checked rule cannot be added (the rules before it stay).
int qnt_tcpcontext_use_filter_file(qnt_tcpcontext* context, const char* path);

// Appends a rule: 0; QNT_E_INVALID_ARGUMENT for a null context or an address that does not
// resolve; QNT_E_FULL when the list holds 32 rules; QNT_E_ALREADY_DONE when a rule with the
// same network and netmask exists. Adding a connection rule installs the check in the accept
// path of every listening context.
int qnt_tcpcontext_add_conn_filter(qnt_tcpcontext* context, const char* network, const char* netmask, int flags);
int qnt_tcpcontext_add_circ_filter(qnt_tcpcontext* context, const char* network, const char* netmask, int flags);
// Removes the rule with that network and netmask, keeping the order of the others: 0;
// QNT_E_NO_ENTRY when there is none; QNT_E_INVALID_ARGUMENT as for the adds.
int qnt_tcpcontext_del_conn_filter(qnt_tcpcontext* context, const char* network, const char* netmask);
int qnt_tcpcontext_del_circ_filter(qnt_tcpcontext* context, const char* network, const char* netmask);
void qnt_tcpcontext_clear_conn_filter(qnt_tcpcontext* context);
void qnt_tcpcontext_clear_circ_filter(qnt_tcpcontext* context);

// 0 when the rules accept the address, 1 when they refuse it. Only 4-byte addresses are
// checked; any other length is refused. kind names the list in the log lines.
int ipv4filter_check(const qnt_ipfilter_rule* rules, int count, const void* address, int length, const char* kind);
int qnt_tcpcontext_check_conn_filter(qnt_tcpcontext* context, const void* address, int length);
int qnt_tcpcontext_check_circ_filter(qnt_tcpcontext* context, const void* address, int length);
