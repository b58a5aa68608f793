#pragma once
// The direct GL side of the Direct3D benchmarks: a context of GL's compatibility profile (3.0) on Mesa's
// surfaceless EGL platform, as the stand-in makes its own, drawing into a framebuffer object whose colour target is
// an RGBA8 texture of the size given.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace bench {

class OffscreenGl
{
public:
    OffscreenGl() = default;
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;
    ~OffscreenGl();

    // Makes the context current with the framebuffer bound; false when no context can be made.
    bool Open(int width, int height);
    void MakeCurrent();
    GLuint Framebuffer() const { return m_framebuffer; }

private:
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    GLuint m_framebuffer = 0, m_target = 0;
};

} // namespace bench
