#pragma once
// The animation library as a library of the engine: its start-up registers the library's
// streamable classes with the object stream (three older names create current classes:
// "NiKeyframeController" an NiTransformController, "NiKeyframeData" an NiTransformData,
// "NiVisData" an NiBoolData), installs the post-load conversion of older controllers and makes
// the shared text-key names "end" and "start"; its shut-down undoes all three and frees the
// state machines' event-node pool.
//
// Every source file of the library that defines a streamable class calls
// NiAnimationLibraryRegister from a static initialiser; the first call registers the two
// functions with the engine (NiAddLibraryHooks).

#include "engine/system/NiSharedString.h"

bool NiAnimationLibraryRegister();
// Once until the next shut-down; a second call does nothing.
void NiAnimationLibraryInit();
void NiAnimationLibraryShutdown();

// The text-key names sequences look for; empty while the library is not started.
const NiSharedString& NiAnimationEndKeyName();
const NiSharedString& NiAnimationStartKeyName();
