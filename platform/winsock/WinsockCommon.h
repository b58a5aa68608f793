#pragma once
// What every call of the Winsock area shares: the start-up count, the platform's error codes
// for the system's errno values and back, and the way a SOCKET becomes a descriptor.

#include "platform/winsock/WinsockApi.h"

namespace plat {

// The platform's code for the errno of a failed socket call.
int WsaErrorFromErrno(int error);

// The errno value closest to a platform code; 0 when the system has none.
int ErrnoFromWsaError(int wsaError);

// A failure the layer decides: the last error becomes wsaError and errno its system number,
// where it has one. Returns SOCKET_ERROR.
int WsaFail(int wsaError);

// A failure the system reported: the last error from errno's value, which errno keeps.
// Returns SOCKET_ERROR.
int WsaFailFromErrno(int error);

// WSAStartup has succeeded more often than WSACleanup has run; otherwise fails with
// WSANOTINITIALISED.
bool WsaStarted();

// WsaStarted, and the descriptor behind a socket (WSAENOTSOCK for a value that is none).
bool WsaEnter(SOCKET s, int* fd);

// The descriptor names a socket (WSAENOTSOCK otherwise, also for one that is not open).
bool WsaIsSocket(int fd);

} // namespace plat
