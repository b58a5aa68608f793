#pragma once
// The scene graph as a library of the engine: its start-up registers the scene's streamable
// classes with the object stream, its shut-down takes them out.
//
// Every source file of the scene that defines a streamable class calls NiSceneLibraryRegister
// from a static initialiser; the first call registers the two functions with the engine
// (NiAddLibraryHooks), so they run at NiEngineStartup and NiEngineShutdown, or at once when the
// engine has already started.

bool NiSceneLibraryRegister();
// Once until the next shut-down; a second call does nothing.
void NiSceneLibraryInit();
void NiSceneLibraryShutdown();
