#pragma once
// A frame drawn with plain GL calls into a context of Mesa's EGL surfaceless platform, as a hand-written GL port would
// draw it: an FBO of the screen's size cleared, then full-screen quads of one 256 x 256 texture (linear filtering),
// modulated by a colour of each quad, blended or not, and flushed to the rasteriser. It is the reference the
// stand-in's frames and the client's are measured against.

#include "bench/bench_gl.h"

#include <cstddef>

namespace bench {

class GlQuadFrame
{
public:
    // `quads` full-screen quads, the first white and each next 0x20 darker in every channel; `blend`: alpha
    // blending (source alpha, one minus source alpha).
    GlQuadFrame(unsigned width, unsigned height, int quads, bool blend);
    GlQuadFrame(const GlQuadFrame&) = delete;
    GlQuadFrame& operator=(const GlQuadFrame&) = delete;

    // Whether the context and its objects were made.
    bool Ready() const { return m_ready; }
    // One frame: its context made current, the clear (0x102030), the quads and a flush.
    void Frame();

private:
    unsigned m_width, m_height;
    int m_quads;
    bool m_blend;
    OffscreenGl m_gl;
    unsigned m_texture = 0, m_vertices = 0;
    size_t m_colourOffset = 0, m_uvOffset = 0;
    bool m_ready = false;
};

} // namespace bench
