#pragma once
// The engine core as a library of the engine: its start-up registers the core's streamable
// classes with the object stream, its shut-down takes them out.
//
// Every source file of the core that defines a streamable class calls NiSystemLibraryRegister
// from a static initialiser; the first call registers the two functions with the engine
// (NiAddLibraryHooks), so they run at NiEngineStartup and NiEngineShutdown, or at once when the
// engine has already started.

bool NiSystemLibraryRegister();
// Once until the next shut-down; a second call does nothing.
void NiSystemLibraryInit();
void NiSystemLibraryShutdown();
