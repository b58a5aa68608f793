/*
 * Draws a stack of textured quads over the whole target, straight through GL. The constructor
 * opens the offscreen context, uploads the texture and puts all vertex data into one buffer; Frame
 * sets its state and draws from the stored offsets. Ready must be true before Frame is called,
 * since a failed Open leaves the texture and buffer names at 0.
 */
#include "bench/bench_gl_frame.h"

#include <cstdint>
#include <vector>

namespace bench {

namespace {

// The quads' texture: 0xC0 alpha, x in red, y in green, x ^ y in blue.
constexpr unsigned kQuadTexture = 256;

// The texel at x = 3, y = 5 is 0xC0030506, as 3 ^ 5 = 6.
std::vector<uint32_t> QuadTexels()
{
    std::vector<uint32_t> texels(kQuadTexture * kQuadTexture);
    for (uint32_t y = 0; y < kQuadTexture; ++y)
        for (uint32_t x = 0; x < kQuadTexture; ++x)
            texels[y * kQuadTexture + x] = 0xC0000000u | (x << 16) | (y << 8) | ((x ^ y) & 0xFF);
    return texels;
}

} // namespace

GlQuadFrame::GlQuadFrame(unsigned width, unsigned height, int quads, bool blend)
    : m_width(width), m_height(height), m_quads(quads), m_blend(blend)
{
    if (!m_gl.Open(static_cast<int>(width), static_cast<int>(height)))
        return;
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    const std::vector<uint32_t> texels = QuadTexels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kQuadTexture, kQuadTexture, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only level 0 is uploaded, so the texture is limited to it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The quads never change, so they are kept in a buffer object, as the stand-in keeps a static buffer.
    std::vector<float> positions, uv;
    std::vector<uint32_t> colours;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int quad = 0; quad < quads; ++quad) {
        // Quad 2 gets 0xFFBFBFBF. Up to quad 7, 0xFF1F1F1F, no byte borrows from the next, so
        // alpha stays 0xFF.
        const uint32_t colour = 0xFFFFFFFFu - static_cast<uint32_t>(quad) * 0x00202020u;
        // Position and texture coordinate of each corner, in the order a triangle strip needs.
        const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {0, h, 0, 1}, {w, h, 1, 1}};
        for (const auto& corner : corners) {
            positions.insert(positions.end(), {corner[0], corner[1], 0.5f, 1.0f});
            uv.insert(uv.end(), {corner[2], corner[3]});
            colours.push_back(colour);
        }
    }
    // The three arrays lie one after the other. One quad has 64 bytes of positions, 16 of colours
    // and 32 of coordinates, so the offsets are 64 and 80.
    const size_t positionBytes = positions.size() * sizeof(float);
    const size_t colourBytes = colours.size() * sizeof(uint32_t);
    const size_t uvBytes = uv.size() * sizeof(float);
    m_colourOffset = positionBytes;
    m_uvOffset = positionBytes + colourBytes;
    glGenBuffers(1, &m_vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uvOffset + uvBytes), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positionBytes), positions.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_colourOffset), static_cast<GLsizeiptr>(colourBytes),
                    colours.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_uvOffset), static_cast<GLsizeiptr>(uvBytes), uv.data());
    m_ready = true;
}

void GlQuadFrame::Frame()
{
    m_gl.MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, m_gl.Framebuffer());
    glViewport(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
    // The context keeps its state, so blending may still be on from the last frame.
    glDisable(GL_BLEND);
    glClearColor(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    // Column by column, as GL reads it: pixels map to -1 to 1, moved by half a pixel (1 / w is
    // half of a pixel's 2 / w). Depth passes unchanged.
    const float ortho[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1, 0, 1 / w - 1, 1 / h - 1, 0, 1};
    glLoadMatrixf(ortho);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Bound before the pointer calls, which then take their last argument as an offset into this
    // buffer.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glVertexPointer(4, GL_FLOAT, 0, nullptr);
    // GL_BGRA as the size makes GL read the bytes of the packed colours as blue, green, red,
    // alpha.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, 0, reinterpret_cast<const void*>(m_colourOffset));
    glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(m_uvOffset));
    for (int quad = 0; quad < m_quads; ++quad)
        glDrawArrays(GL_TRIANGLE_STRIP, quad * 4, 4);
    // What a swap would do: the frame goes to the rasteriser.
    glFlush();
}

} // namespace bench
