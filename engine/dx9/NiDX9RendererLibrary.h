#pragma once
// The renderer as a library of the engine: its start-up fills the display formats the adapter
// catalog enumerates and makes the object pools of the state groups; its shutdown destroys the
// pools and lets go of Direct3D, the catalog and that list.
//
// The renderer's source calls NiDX9RendererLibraryRegister from a static initialiser; the
// first call registers the two functions with the engine (NiAddLibraryHooks), so they run at
// NiEngineStartup and NiEngineShutdown, or at once when the engine has already started.

bool NiDX9RendererLibraryRegister();
void NiDX9RendererLibraryInit();
void NiDX9RendererLibraryShutdown();
// True between a start-up and the shutdown after it.
bool NiDX9RendererLibraryIsStarted();
