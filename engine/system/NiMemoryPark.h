#pragma once
// Accounting for pools that keep freed blocks for reuse. A block from NiAllocObject that a
// pool takes back is parked: it no longer counts as live. Taking it out again counts as an
// allocation (the test switch can make it fail like one) and as a live block, so leak checks
// and allocation-failure tests see a pooled object exactly as an allocated one.

// The block stops counting as live; the pool keeps it.
void NiMemoryParkBlock(void* pvMem);
// The parked block counts again as allocated and live; false (nothing counted) when the
// test switch fails this allocation.
bool NiMemoryUnparkBlock(void* pvMem);
// Gives a parked block back to the system.
void NiFreeParkedBlock(void* pvMem);
