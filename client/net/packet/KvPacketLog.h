#pragma once
// Where the packet reader reports what it drops, and how it names a packet's endpoints.
// The network session installs both; until then lines are dropped and endpoints are empty.

#include <cstddef>

// Receives one formatted line (without a trailing newline of its own being required).
typedef void (*KvPacketLogWriter)(const char* pcLine);

// Fills the texts of the peer ("from") and local ("to") address of a packet's source: the
// connection, or the circuit over the main link when bCircuit is set. False when the source
// is not known; the texts are then left empty.
typedef bool (*KvPacketEndpointResolver)(int iConnectionId, bool bCircuit, int iCircuitId, char* pcFrom,
                                         size_t stFromSize, char* pcTo, size_t stToSize);

// Null removes the hook. Each returns the hook it replaces.
KvPacketLogWriter KvSetPacketLogWriter(KvPacketLogWriter pfnWriter);
KvPacketEndpointResolver KvSetPacketEndpointResolver(KvPacketEndpointResolver pfnResolver);

// Formats a line (at most 8191 characters are kept) and hands it to the writer.
void KvWritePacketLog(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));

// Resolves a source into the two texts; both are empty (when their size allows) when the
// source is unknown or no resolver is installed.
void KvResolvePacketEndpoints(int iConnectionId, bool bCircuit, int iCircuitId, char* pcFrom, size_t stFromSize,
                              char* pcTo, size_t stToSize);
