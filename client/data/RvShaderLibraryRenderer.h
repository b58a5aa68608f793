#pragma once
// The renderer the binary shader library was loaded with, kept process-wide without a
// reference: the library's load entry stores it first thing, its getter reads it back.

class NiRenderer;

void SetShaderLibraryRenderer(NiRenderer* pkRenderer);
// Null until the first SetShaderLibraryRenderer.
NiRenderer* GetShaderLibraryRenderer();
