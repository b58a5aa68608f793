#pragma once
// The update run's HTTP handles (one session, one connection, the current request), owned by
// the worker, and the reading of an answer's body that the list and the files share.

#include <wininet.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct UpdaterConnection
{
    HINTERNET m_hSession = nullptr;
    HINTERNET m_hConnection = nullptr;
    HINTERNET m_hRequest = nullptr;
};

UpdaterConnection& GetUpdaterConnection();
void CloseUpdaterRequest();
// The request, the connection and the session, whichever are open.
void CloseUpdaterConnection();

// Sends a GET for the object on the connection; the request becomes the current one.
bool SendUpdaterRequest(const std::string& kObject);
// The status code as text of at most stBuffer bytes, converted like atol; 0 when absent.
long QueryStatusCode(size_t stBuffer);
// Content-Length as a number: false when it is absent, not a decimal number, or above the limit.
bool QueryContentLength(uint64_t ullLimit, uint64_t& ullLength);

enum class BodyResult
{
    Complete,   // exactly the announced bytes
    ReadFailed, // a read or a wait failed (reset, time-out)
    Short,      // the body ended before the announced bytes
    TooLong,    // a read would have passed the announced bytes
};
// Reads the current request's body into kOut (the announced size), stopping before it could
// pass that size. fnProgress gets the count received after every read.
BodyResult ReceiveBody(uint64_t ullLength, std::vector<unsigned char>& kOut, uint64_t& ullReceived,
                       const std::function<void(uint64_t)>& fnProgress);
