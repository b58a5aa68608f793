#include "client/net/transport/qnt_ipfilter.h"

#include "client/net/transport/qnt_config.h"
#include "client/net/transport/qnt_hooks.h"
#include "client/net/transport/qnt_log.h"
#include "client/net/transport/qnt_socket.h"
#include "client/net/transport/qnt_string.h"
#include "client/net/transport/transport_error.h"

#include <cctype>
#include <cstring>

namespace {

int qnt_ipfilter_fail(int code)
{
    qnt_set_last_error(code);
    return code;
}

uint32_t qnt_ipfilter_word(const unsigned char bytes[4])
{
    uint32_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

// The four bytes in memory order read as a little-endian word, as the log lines show them.
unsigned qnt_ipfilter_log_word(const unsigned char bytes[4])
{
    return static_cast<unsigned>(bytes[0]) | static_cast<unsigned>(bytes[1]) << 8 |
           static_cast<unsigned>(bytes[2]) << 16 | static_cast<unsigned>(bytes[3]) << 24;
}

int qnt_ipfilter_accept_hook(qnt_tcpcontext* context, const unsigned char address[4])
{
    return qnt_tcpcontext_check_conn_filter(context, address, 4) == 0 ? QNT_OK : QNT_E_GENERIC;
}

int qnt_ipfilter_find(const qnt_ipfilter_rule* rules, int count, uint32_t network, uint32_t netmask)
{
    for (int i = 0; i < count; ++i) {
        if (rules[i].network == network && rules[i].netmask == netmask)
            return i;
    }
    return -1;
}

int qnt_ipfilter_append(qnt_ipfilter_rule* rules, int* count, uint32_t network, uint32_t netmask, int flags)
{
    if (*count >= QNT_IPFILTER_RULES)
        return qnt_ipfilter_fail(QNT_E_FULL);
    if (qnt_ipfilter_find(rules, *count, network, netmask) >= 0)
        return qnt_ipfilter_fail(QNT_E_ALREADY_DONE);
    rules[*count] = {static_cast<uint32_t>(flags), network, netmask};
    *count += 1;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

// Both addresses resolved: 0, or QNT_E_INVALID_ARGUMENT.
int qnt_ipfilter_resolve(const char* network, const char* netmask, uint32_t* network_word, uint32_t* netmask_word)
{
    unsigned char n[4];
    unsigned char m[4];
    if (!network || !netmask || qnt_resolve_ipv4(n, network) < 0 || qnt_resolve_ipv4(m, netmask) < 0)
        return QNT_E_INVALID_ARGUMENT;
    *network_word = qnt_ipfilter_word(n);
    *netmask_word = qnt_ipfilter_word(m);
    return QNT_OK;
}

int qnt_ipfilter_add(qnt_tcpcontext* context, bool circ, const char* network, const char* netmask, int flags)
{
    uint32_t n = 0;
    uint32_t m = 0;
    if (!context || qnt_ipfilter_resolve(network, netmask, &n, &m) < 0)
        return qnt_ipfilter_fail(QNT_E_INVALID_ARGUMENT);
    if (circ)
        return qnt_ipfilter_append(context->circ_filters, &context->circ_filter_count, n, m, flags);
    int result = qnt_ipfilter_append(context->conn_filters, &context->conn_filter_count, n, m, flags);
    if (result == QNT_OK)
        qnt_set_conn_filter(qnt_ipfilter_accept_hook);
    return result;
}

int qnt_ipfilter_delete(qnt_tcpcontext* context, bool circ, const char* network, const char* netmask)
{
    uint32_t n = 0;
    uint32_t m = 0;
    if (!context || qnt_ipfilter_resolve(network, netmask, &n, &m) < 0)
        return qnt_ipfilter_fail(QNT_E_INVALID_ARGUMENT);
    qnt_ipfilter_rule* rules = circ ? context->circ_filters : context->conn_filters;
    int* count = circ ? &context->circ_filter_count : &context->conn_filter_count;
    int at = qnt_ipfilter_find(rules, *count, n, m);
    if (at < 0)
        return qnt_ipfilter_fail(QNT_E_NO_ENTRY);
    std::memmove(&rules[at], &rules[at + 1], sizeof(rules[0]) * static_cast<size_t>(*count - at - 1));
    *count -= 1;
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

// One checked rule of a filter file, kept until the whole file has been read.
struct qnt_ipfilter_pending
{
    bool circ;
    int flags;
    uint32_t network;
    uint32_t netmask;
    char network_text[QNT_IPFILTER_LINE_MAX + 1];
    char netmask_text[QNT_IPFILTER_LINE_MAX + 1];
};

struct qnt_ipfilter_load
{
    qnt_ipfilter_pending rules[QNT_IPFILTER_FILE_RULES];
    int count;
};

// The line reader's callback has no argument of its own; loads do not nest.
qnt_ipfilter_load* g_qnt_ipfilter_load = nullptr;

// Splits a line at single blanks: the tokens (empty ones included) point into text, which is
// cut at each blank. The number of tokens, at most max.
int qnt_ipfilter_tokens(char* text, char** tokens, int max)
{
    int n = 0;
    char* at = text;
    while (n < max) {
        tokens[n++] = at;
        char* blank = std::strchr(at, ' ');
        if (!blank)
            break;
        *blank = '\0';
        at = blank + 1;
    }
    return n;
}

// Checks one rule line: true with the rule filled, or false after its log line.
bool qnt_ipfilter_parse(const char* path, int line, char* text, qnt_ipfilter_pending* rule)
{
    // A line of 255 characters has at most 128 tokens.
    char* tokens[QNT_IPFILTER_LINE_MAX / 2 + 2];
    int n = qnt_ipfilter_tokens(text, tokens, static_cast<int>(sizeof(tokens) / sizeof(tokens[0])));
    if (tokens[0][0] == '\0') {
        qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d need command token in the first place in each line\n", path,
                line);
        return false;
    }
    if (std::strcmp(tokens[0], "conn") != 0 && std::strcmp(tokens[0], "circ") != 0) {
        qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d bad command: %s\n", path, line, tokens[0]);
        return false;
    }
    if (n < 2 || tokens[1][0] == '\0') {
        qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d need network address as the second token\n", path, line);
        return false;
    }
    if (n < 3 || tokens[2][0] == '\0') {
        qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d need netmask as the third token\n", path, line);
        return false;
    }
    if (n < 4 || tokens[3][0] == '\0') {
        qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d need base policy token as the fourth token\n", path, line);
        return false;
    }
    int flags = 0;
    if (std::strcmp(tokens[3], "accept") == 0) {
        flags = QNT_IPFILTER_ACCEPT;
    } else if (std::strcmp(tokens[3], "deny") != 0) {
        qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d bad base policy string: %s\n", path, line, tokens[3]);
        return false;
    }
    for (int i = 4; i < n; ++i) {
        if (std::strcmp(tokens[i], "log") == 0) {
            flags |= QNT_IPFILTER_LOG;
        } else if (std::isalnum(static_cast<unsigned char>(tokens[i][0]))) {
            qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d bad option: '%s'\n", path, line, tokens[i]);
            return false;
        }
    }
    if (qnt_ipfilter_resolve(tokens[1], tokens[2], &rule->network, &rule->netmask) < 0) {
        qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d cannot resolve network or netmask: %s %s\n", path, line,
                tokens[1], tokens[2]);
        return false;
    }
    rule->circ = tokens[0][1] == 'i';
    rule->flags = flags;
    qnt_strlcpy(rule->network_text, sizeof(rule->network_text), tokens[1]);
    qnt_strlcpy(rule->netmask_text, sizeof(rule->netmask_text), tokens[2]);
    return true;
}

int qnt_ipfilter_read_line(const char* path, int line, const char* text)
{
    if (text[0] != 'c' && std::strlen(text) <= QNT_IPFILTER_LINE_MAX)
        return 0;
    if (std::strlen(text) > QNT_IPFILTER_LINE_MAX) {
        qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d line longer than %d characters\n", path, line,
                QNT_IPFILTER_LINE_MAX);
        return 0;
    }
    qnt_ipfilter_load* load = g_qnt_ipfilter_load;
    char copy[QNT_IPFILTER_LINE_MAX + 1];
    qnt_strlcpy(copy, sizeof(copy), text);
    qnt_ipfilter_pending rule{};
    if (!qnt_ipfilter_parse(path, line, copy, &rule))
        return 0;
    for (int i = 0; i < load->count; ++i) {
        const qnt_ipfilter_pending& kept = load->rules[i];
        if (kept.circ == rule.circ && kept.network == rule.network && kept.netmask == rule.netmask) {
            qnt_log("qnt_tcpcontext_use_filter_file: in %s:%d the rule for %s %s is already given\n", path, line,
                    rule.network_text, rule.netmask_text);
            return 0;
        }
    }
    if (load->count >= QNT_IPFILTER_FILE_RULES) {
        qnt_log("qnt_tcpcontext_use_filter_file: too large input file: %s\n", path);
        return QNT_E_BAD_STRING;
    }
    load->rules[load->count++] = rule;
    return 0;
}

} // namespace

int qnt_tcpcontext_use_filter_file(qnt_tcpcontext* context, const char* path)
{
    if (!context || !path)
        return qnt_ipfilter_fail(QNT_E_INVALID_ARGUMENT);
    qnt_ipfilter_load load{};
    g_qnt_ipfilter_load = &load;
    int result = qnt_read_lines(path, qnt_ipfilter_read_line);
    g_qnt_ipfilter_load = nullptr;
    if (result < 0)
        return qnt_ipfilter_fail(result);

    qnt_tcpcontext_clear_conn_filter(context);
    qnt_tcpcontext_clear_circ_filter(context);
    for (int i = 0; i < load.count; ++i) {
        const qnt_ipfilter_pending& rule = load.rules[i];
        if (rule.circ) {
            if (qnt_ipfilter_append(context->circ_filters, &context->circ_filter_count, rule.network, rule.netmask,
                                    rule.flags) < 0) {
                qnt_log("Fatal:1281 cannot add ipv4 filter for circ: serious bug? net:%s mask:%s flags:%d\n",
                        rule.network_text, rule.netmask_text, rule.flags);
                return qnt_ipfilter_fail(QNT_E_BUG);
            }
            qnt_log("set circ ipv4 filter: %s %s %d\n", rule.network_text, rule.netmask_text, rule.flags);
        } else {
            if (qnt_ipfilter_append(context->conn_filters, &context->conn_filter_count, rule.network, rule.netmask,
                                    rule.flags) < 0) {
                qnt_log("Fatal:1280 cannot add ipv4 filter for conn: serious bug? net:%s mask:%s flags:%d\n",
                        rule.network_text, rule.netmask_text, rule.flags);
                return qnt_ipfilter_fail(QNT_E_BUG);
            }
            qnt_set_conn_filter(qnt_ipfilter_accept_hook);
            qnt_log_verbose("set conn ipv4 filter: %s %s %d\n", rule.network_text, rule.netmask_text, rule.flags);
        }
    }
    qnt_set_last_error(QNT_OK);
    return QNT_OK;
}

int qnt_tcpcontext_add_conn_filter(qnt_tcpcontext* context, const char* network, const char* netmask, int flags)
{
    return qnt_ipfilter_add(context, false, network, netmask, flags);
}

int qnt_tcpcontext_add_circ_filter(qnt_tcpcontext* context, const char* network, const char* netmask, int flags)
{
    return qnt_ipfilter_add(context, true, network, netmask, flags);
}

int qnt_tcpcontext_del_conn_filter(qnt_tcpcontext* context, const char* network, const char* netmask)
{
    return qnt_ipfilter_delete(context, false, network, netmask);
}

int qnt_tcpcontext_del_circ_filter(qnt_tcpcontext* context, const char* network, const char* netmask)
{
    return qnt_ipfilter_delete(context, true, network, netmask);
}

void qnt_tcpcontext_clear_conn_filter(qnt_tcpcontext* context)
{
    if (context)
        context->conn_filter_count = 0;
}

void qnt_tcpcontext_clear_circ_filter(qnt_tcpcontext* context)
{
    if (context)
        context->circ_filter_count = 0;
}

int ipv4filter_check(const qnt_ipfilter_rule* rules, int count, const void* address, int length, const char* kind)
{
    if (count <= 0)
        return 0;
    if (!rules || count > QNT_IPFILTER_RULES)
        return 1;
    const char* name = kind ? kind : "";
    if (length != 4 || !address) {
        qnt_log("ipv4filter_check: fatal: only ipv4 is supported\n");
        return 1;
    }
    const auto* bytes = static_cast<const unsigned char*>(address);
    uint32_t word = qnt_ipfilter_word(bytes);
    for (int i = 0; i < count; ++i) {
        const qnt_ipfilter_rule& rule = rules[i];
        if ((word & rule.netmask) != (rule.network & rule.netmask))
            continue;
        bool accept = (rule.flags & QNT_IPFILTER_ACCEPT) != 0;
        if (rule.flags & QNT_IPFILTER_LOG) {
            if (accept)
                qnt_log("IP filter: ACCEPT %s %08x\n", name, qnt_ipfilter_log_word(bytes));
            else
                qnt_log("IP filter: DENY %s %08x\n", name, qnt_ipfilter_log_word(bytes));
        }
        return accept ? 0 : 1;
    }
    qnt_log_verbose("ipv4filter_check: no match: %08x\n", qnt_ipfilter_log_word(bytes));
    return 1;
}

int qnt_tcpcontext_check_conn_filter(qnt_tcpcontext* context, const void* address, int length)
{
    if (!context)
        return 0;
    return ipv4filter_check(context->conn_filters, context->conn_filter_count, address, length, "conn");
}

int qnt_tcpcontext_check_circ_filter(qnt_tcpcontext* context, const void* address, int length)
{
    if (!context)
        return 0;
    return ipv4filter_check(context->circ_filters, context->circ_filter_count, address, length, "circ");
}
