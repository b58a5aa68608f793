#include "engine/system/NiEngine.h"

#include "engine/system/NiDebug.h"
#include "engine/system/NiRefObject.h"

namespace {

// Five engine libraries register today; the table leaves room for programs' own.
constexpr unsigned int g_uiMaxLibraryHooks = 64;

struct NiLibraryHookPair
{
    NiLibraryHook m_pfnStartup;
    NiLibraryHook m_pfnShutdown;
};

// Constant-initialised, so registration from another file's static initialiser is safe
// whatever the order of initialisation.
constinit NiLibraryHookPair g_akLibraryHooks[g_uiMaxLibraryHooks] = {};
constinit unsigned int g_uiLibraryHookCount = 0;
constinit bool g_bEngineStarted = false;
constinit unsigned int g_uiStartupObjects = 0;
constinit unsigned int g_uiShutdownObjects = 0;

} // namespace

bool NiAddLibraryHooks(NiLibraryHook pfnStartup, NiLibraryHook pfnShutdown)
{
    for (unsigned int i = 0; i < g_uiLibraryHookCount; ++i) {
        if (g_akLibraryHooks[i].m_pfnStartup == pfnStartup && g_akLibraryHooks[i].m_pfnShutdown == pfnShutdown)
            return false;
    }
    if (g_uiLibraryHookCount >= g_uiMaxLibraryHooks)
        return false;
    g_akLibraryHooks[g_uiLibraryHookCount++] = {pfnStartup, pfnShutdown};
    if (g_bEngineStarted && pfnStartup)
        pfnStartup();
    return true;
}

bool NiRemoveLibraryHooks(NiLibraryHook pfnStartup, NiLibraryHook pfnShutdown)
{
    for (unsigned int i = 0; i < g_uiLibraryHookCount; ++i) {
        if (g_akLibraryHooks[i].m_pfnStartup == pfnStartup && g_akLibraryHooks[i].m_pfnShutdown == pfnShutdown) {
            for (unsigned int j = i + 1; j < g_uiLibraryHookCount; ++j)
                g_akLibraryHooks[j - 1] = g_akLibraryHooks[j];
            --g_uiLibraryHookCount;
            return true;
        }
    }
    return false;
}

unsigned int NiGetLibraryHookCount()
{
    return g_uiLibraryHookCount;
}

void NiEngineStartup()
{
    if (g_bEngineStarted)
        return;
    g_uiStartupObjects = NiRefObject::GetTotalObjectCount();
    // The count is read each turn: a start-up may register further libraries.
    for (unsigned int i = 0; i < g_uiLibraryHookCount; ++i) {
        if (g_akLibraryHooks[i].m_pfnStartup)
            g_akLibraryHooks[i].m_pfnStartup();
    }
    g_bEngineStarted = true;
}

void NiEngineShutdown()
{
    if (!g_bEngineStarted)
        return;
    // Stopped first, so that a library registered by a shut-down function is not started.
    g_bEngineStarted = false;
    for (unsigned int i = g_uiLibraryHookCount; i > 0; --i) {
        // A shut-down function may have removed pairs.
        if (i <= g_uiLibraryHookCount && g_akLibraryHooks[i - 1].m_pfnShutdown)
            g_akLibraryHooks[i - 1].m_pfnShutdown();
    }

    g_uiShutdownObjects = NiRefObject::GetTotalObjectCount();
    if (g_uiShutdownObjects > g_uiStartupObjects) {
        NiDebugTrace("NiEngineShutdown: %u engine objects still alive (%u at start-up)\n", g_uiShutdownObjects,
                     g_uiStartupObjects);
    }
}

bool NiEngineIsStarted()
{
    return g_bEngineStarted;
}

unsigned int NiEngineGetStartupObjectCount()
{
    return g_uiStartupObjects;
}

unsigned int NiEngineGetShutdownObjectCount()
{
    return g_uiShutdownObjects;
}
