#pragma once
// The GL side of the rasteriser, for its own sources only.

#include "platform/d3d9/Rasteriser.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>


namespace plat::d3d9 {

// A texture of GL holding a D3D texture's levels (or a surface's one level).
struct Rasteriser::GlImage
{
    uint64_t serial = 0;
    GLuint name = 0;
    GLenum target = GL_TEXTURE_2D;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT width = 0, height = 0, depth = 0, levels = 0;
    // The bytes' version each face level was last uploaded from or drawn to, [face * levels + level].
    std::vector<uint64_t> versions;
    // ImageStorage::LatestVersion when every level of a texture was last found current in GL (0: never): while no
    // image took a newer version, none of its levels has bytes to go up.
    uint64_t currentAt = 0;
    // The sampling parameters last given to the GL texture `name` (they go with the name when names trade).
    struct Sampling
    {
        bool known = false;
        GLint minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0, wrapR = 0, baseLevel = 0;
        float border[4] = {0, 0, 0, 0};
        float lodBias = 0.0f;
    };
    Sampling sampling;
};

// A GL buffer object holding a vertex or index buffer's bytes.
struct Rasteriser::GlBuffer
{
    uint64_t serial = 0;
    GLuint name = 0;
    UINT length = 0;
    // Counts the times the bytes went up to GL.
    uint64_t generation = 0;
    // The screen positions made from a static buffer's pre-transformed ones, for every vertex from `positionsAt`
    // (the position's first byte) by `positionsStride`, as of the bytes' `positionsGeneration`: draws of the same
    // bytes share them instead of making their own.
    GLuint positions = 0;
    uint64_t positionsGeneration = 0;
    size_t positionsAt = 0;
    UINT positionsStride = 0;
};

// A context of the device (one per thread it draws on), the framebuffer it draws through and the one uploads and
// read-backs use, the caches it keeps while another is in use, and the fence after the work it was last given.
struct Rasteriser::Context
{
    EGLContext context = EGL_NO_CONTEXT;
    uint64_t thread = 0; // the number of the thread it is made current on
    GLuint framebuffer = 0;
    GLuint readFramebuffer = 0;
    ContextCaches caches;
    GLsync fence = nullptr;
};

} // namespace plat::d3d9
