#pragma once
// For the few loops every frame runs over whole images: built vectorised and unchecked even in
// checked builds (GCC builds them at O3; clang has no per-function level and only leaves the
// checks out, and the build gives the files with such loops their own level). The caller keeps
// the loop inside its image.
#if defined(__clang__)
#define TALVERI_HOT_LOOP __attribute__((no_sanitize("address", "undefined")))
#else
#define TALVERI_HOT_LOOP __attribute__((optimize("O3"), no_sanitize("address", "undefined")))
#endif
