#pragma once
// Steering of the HTTP client for tests. The servers are the tests' own, on the loopback
// address; this only bends time-outs, makes opening fail and records what went out. Every
// setting stays until ResetInternet().

#include "win32/types.h"

#include <string>
#include <vector>

namespace plat::testing {

// Every time-out a session is given is at most this many milliseconds (0: no cap).
void CapInternetTimeouts(DWORD milliseconds);

// The next InternetOpenA or InternetConnectA fails with this status (0: no failure).
void FailInternetOpen(DWORD status);
void FailInternetConnect(DWORD status);

// One request as it went to the server: its object and whether it carried credentials.
struct InternetRequestRecord
{
    std::string object;
    bool credentials = false;
};
std::vector<InternetRequestRecord> RecordedInternetRequests();

// How many sessions, connections and requests are open.
int OpenInternetHandles();

// No cap, no failure, no record, no cookie.
void ResetInternet();

} // namespace plat::testing
