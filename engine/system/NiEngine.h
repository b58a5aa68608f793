#pragma once
// Engine start-up and shut-down, and the hooks through which each engine library takes part.
//
// Every engine library registers one start-up and one shut-down function, once, usually from
// a static initialiser (so registration works before main and needs no allocation). Start-up
// runs the start-up functions in the order they were registered; shut-down runs the shut-down
// functions in the opposite order, so a library stops before the libraries it started after.
// The registry, start-up and shut-down belong to the main thread.

typedef void (*NiLibraryHook)();

// Appends the pair (either may be null); when the engine is already started the start-up
// function runs at once. False, and nothing registered or run, when the table is full or the
// same pair is already registered.
bool NiAddLibraryHooks(NiLibraryHook pfnStartup, NiLibraryHook pfnShutdown);
// Takes a pair out without running it (a library that goes away); false when it is not there.
bool NiRemoveLibraryHooks(NiLibraryHook pfnStartup, NiLibraryHook pfnShutdown);
unsigned int NiGetLibraryHookCount();

// Runs every start-up function and marks the engine started; nothing when already started.
// A start-up function that registers another pair has the new start-up run in turn.
void NiEngineStartup();
// Marks the engine stopped and runs every shut-down function, last registered first; then
// reports through NiDebugTrace how many engine objects are still alive, when more are than
// at start-up. Nothing when the engine is not started.
void NiEngineShutdown();
bool NiEngineIsStarted();

// Engine objects (NiRefObject) alive when NiEngineStartup ran, and when NiEngineShutdown
// finished its hooks (both 0 before the first start and stop).
unsigned int NiEngineGetStartupObjectCount();
unsigned int NiEngineGetShutdownObjectCount();
