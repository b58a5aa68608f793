#pragma once
// The stand-in's record of the calls made to it, as a program keeps it. The record (the newest calls with their
// arguments and each draw's states, read through platform/testing/d3d9.h) costs every call its copy; a program
// nobody inspects keeps only the exact counts.

#include <cstddef>

namespace plat::d3d9 {

// Reads the setting TALVERI_PLATFORM_D3D9_CALLS, the number of calls the log keeps (none when it is not set or
// not a number), and keeps that many from now on. Returns the number kept. A program calls it at its start; a test
// that reads the log of a program's run sets the setting.
size_t KeepCallsAsSet();

} // namespace plat::d3d9
