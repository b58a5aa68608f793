/*
 * Keeps the last error code in one variable for the whole process and turns codes into fixed
 * English texts. Codes are 0 or negative, and the negated code is the index into the text table.
 * The two halves are independent: looking up a text neither reads nor changes the stored code.
 */
#include "client/net/transport/transport_error.h"

namespace {

int g_qnt_last_error = QNT_OK;

// Indexed by -code; null where a code has no text of its own.
const char* const kQntErrorTexts[] = {
    "No error",
    "Generic error",
    "Array/Mem/Buffer full",
    "It can be a bug",
    nullptr,
    "Value is out of range",
    "invalid argument",
    "Memory shortage",
    "No such entry in [search|array]",
    "I/O error ( read/write error )",
    "Socket error",
    "bind error ( already server is running ?)",
    "IP address error",
    "Listen error",
    "Bad configuration",
    "Bad host name",
    "Cannot set socket flags",
    "Cannot connect",
    "Buffer is too small",
    "protocol error",
    "(Connection) is not ready",
    "Encryption negotiation error",
    "Protocol error ( invalid argument )",
    "Odd number of input bytes (protocol)",
    "Data too long (protocol)",
    "Callback function is not set",
    "Not supported currently",
    "Virtual circuit serial number error",
    "TCP connection serial number error",
    "Vectorizer is not initialized",
    "No parent connection for a circuit",
    nullptr,
    "The object has long alignment",
    "Bad string format",
    "Search engine error",
    "Bad content length in protocol",
    "Connection table is not initialized",
    "Bad key length",
    "Accept error",
    "setsockopt() error",
    "cannot access file ( generic )",
    "winsock init fail",
    nullptr,
    nullptr,
    "write buffer is full.",
    "input data is too long",
    "input data is too short",
    "bad content length (protocol)",
    "error in result code (protocol)",
    "invalid argument by server(protocol)",
    "bad command (protocol)",
    "cannot open file to write (fopen fail)",
    "cannot rename a file (rename fail)",
    nullptr,
    "not found (generic) ",
    "len is too long",
    "actual data is too short",
    "cannot open directry",
    "cannot seek file",
    nullptr,
    "cannot read data from file",
    "cannot create a directory",
    "operation is already done",
    "cannot finalize QNT",
    "already closed",
    "protocol generator command error",
    "no such crypto engine",
    "specified name is too long",
    "invalid size",
    "cannot create internal taskcontext",
    "cannot create internal taskgroup",
    "switchcontext is not ready",
    "server is down",
    "now the circ is in transient state",
    "odd buffer size (cipher)",
    "odd key size (cipher)",
    "key exchange negotiation error",
    "need more send buffer",
    "qnt not inintialized",
    "need more internal array",
};

// The cast to int matters: qnt_strerror negates this count and compares it with a signed code,
// which would go wrong with an unsigned size.
constexpr int kQntErrorTextCount = static_cast<int>(sizeof(kQntErrorTexts) / sizeof(kQntErrorTexts[0]));
// Catches an entry added or lost, but not two entries swapped; the order has to be kept by hand.
static_assert(kQntErrorTextCount == 80, "one entry for every code from 0 to -79");

} // namespace

int qnt_get_last_error(void)
{
    // Reading does not clear the code; it stays until the next set, and successful calls may
    // overwrite it with QNT_OK.
    return g_qnt_last_error;
}

void qnt_set_last_error(int code)
{
    g_qnt_last_error = code;
}

const char* qnt_strerror(int code)
{
    // The range tests run before the table is indexed. Code -6 gives "invalid argument" and -79
    // the last entry, while 1, -80 and the null entry at -4 give the unknown text. Very large
    // negative codes are also stopped before they are negated.
    if (code > 0 || code <= -kQntErrorTextCount || !kQntErrorTexts[-code])
        return "Unknown error code";
    return kQntErrorTexts[-code];
}
