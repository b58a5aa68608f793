/*
 * Holds the process-wide renderer pointer in a file-local variable, where each store replaces the
 * last.
 */
#include "client/data/RvShaderLibraryRenderer.h"

namespace {

NiRenderer* g_pkShaderLibraryRenderer = nullptr;

} // namespace

void SetShaderLibraryRenderer(NiRenderer* pkRenderer)
{
    g_pkShaderLibraryRenderer = pkRenderer;
}

NiRenderer* GetShaderLibraryRenderer()
{
    return g_pkShaderLibraryRenderer;
}
