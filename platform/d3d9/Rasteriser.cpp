// Rasteriser: the EGL context, the images kept in GL and their trips between GL and the bytes.

#include "platform/d3d9/Rasteriser.h"

#include "platform/d3d9/BufferCore.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/PixelCodec.h"
#include "platform/d3d9/RasteriserGl.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/TextureCore.h"
#include "platform/d3d9/Volume9.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

namespace plat::d3d9 {

namespace {

// The one EGL display of the process. ready becomes true after every step of opening it has
// succeeded and is not cleared again.
struct Display
{
    EGLDisplay display = EGL_NO_DISPLAY;
    bool ready = false;
};

// The context the rasterisers made current on this thread last (EGL_NO_CONTEXT: none, or released).
thread_local EGLContext t_madeCurrent = EGL_NO_CONTEXT;

// Set when the process ends: Mesa's own exit handlers run before the statics that may still hold devices are
// destroyed, so those no longer call EGL or GL.
std::atomic<bool> g_exiting{false};

// The threads that have ended (by their numbers below): a context left by one is free for another thread.
std::mutex g_endedMutex;
// Grows by one number for each ended thread that had drawn. Nothing is removed, and since numbers
// are not reused, an entry stays true for good.
std::vector<uint64_t> g_endedThreads;
// Incremented before use, so the first thread gets 1 and no thread has the number 0.
std::atomic<uint64_t> g_threadNumbers{0};

// A thread's own number (thread ids come again once a thread has ended; these do not), and, when the thread ends,
// the release of the context it holds, which flushes the context's work and lets another thread make it current.
struct ThreadMark
{
    uint64_t number = ++g_threadNumbers;
    bool drew = false; // a device's context was made current on the thread
    ~ThreadMark()
    {
        // A thread that never drew owns no context, so there is nothing to release and no
        // rasteriser will look for its number.
        if (!drew)
            return;
        if (!g_exiting && t_madeCurrent != EGL_NO_CONTEXT) {
            eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            t_madeCurrent = EGL_NO_CONTEXT;
        }
        // The number is published after the context has been released. The other way round,
        // another rasteriser call could see the thread as ended and fail to make the context
        // current, because EGL refuses a context that is still current elsewhere.
        std::lock_guard<std::mutex> lock(g_endedMutex);
        g_endedThreads.push_back(number);
    }
};
thread_local ThreadMark t_thread;

// Tells UseThreadContext whether the context of another thread may be taken over. Searches the
// list from the start under the lock, which is acceptable because it is asked when a thread has no
// context of its own yet, not on each draw.
bool ThreadEnded(uint64_t number)
{
    std::lock_guard<std::mutex> lock(g_endedMutex);
    return std::find(g_endedThreads.begin(), g_endedThreads.end(), number) != g_endedThreads.end();
}

// Opens the display on the first call, from whichever thread makes it, and other threads wait in
// call_once until that is done. A failure is final: the once flag is spent, ready stays false, and
// every later caller gets the same unready display.
Display& TheDisplay()
{
    static Display display;
    static std::once_flag once;
    std::call_once(once, [] {
        // The same pixels on every machine: Mesa's software rasteriser unless the environment asks otherwise.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        // The last argument 0 keeps a value that the environment already holds, so a user can
        // still choose another driver from outside.
        setenv("GALLIUM_DRIVER", "llvmpipe", 0);
        // Mesa's own work for the calls (validation, vertex processing, binning for the rasteriser) runs on a
        // thread of Mesa's, as a threaded driver does, so the caller's thread keeps only the device's translation.
        // Mesa reads these when the process first opens an EGL display.
        setenv("mesa_glthread", "true", 0);
        // Mesa's configuration notes on the console that the environment set an option; a player needs no such line.
        setenv("MESA_DEBUG", "silent", 0);
        auto getDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getDisplay) {
            std::fprintf(stderr, "D3D9: no EGL platform displays; nothing is drawn\n");
            return;
        }
        display.display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display.display == EGL_NO_DISPLAY || !eglInitialize(display.display, &major, &minor) ||
            !eglBindAPI(EGL_OPENGL_API)) {
            std::fprintf(stderr, "D3D9: the EGL surfaceless display cannot be opened; nothing is drawn\n");
            return;
        }
        display.ready = true;
        // Registered after eglInitialize on purpose. Exit handlers run in reverse order of
        // registration, so this flag is set before any handler that the calls above have
        // registered takes the driver down.
        std::atexit([] { g_exiting = true; });
    });
    return display;
}

// Gives 0 for a format that is not block compressed, and callers use that as the test. DXT2 and
// DXT4 share the GL formats of DXT3 and DXT5: their blocks are laid out alike, and premultiplied
// alpha changes only what the colours mean.
GLenum CompressedFormat(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_DXT1:
        return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
        return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
        return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    default:
        return 0;
    }
}

struct DepthLayout
{
    GLenum internal;
    GLenum format;
    GLenum type;
};

// Fills layout in every case, so an image can be created and attached even when the answer is
// false. False means that there is no matching GL transfer format: format and type are then 0 and
// must not reach a GL call, which is why Upload and ReadInto leave such images alone.
bool DepthLayoutOf(D3DFORMAT format, DepthLayout& layout)
{
    switch (format) {
    case D3DFMT_D16:
    case D3DFMT_D16_LOCKABLE:
        layout = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT};
        return true;
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
        layout = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
        return true;
    case D3DFMT_D32:
        layout = {GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
        return true;
    case D3DFMT_D32F_LOCKABLE:
        layout = {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT};
        return true;
    default:
        // Kept with 24 bits of depth and 8 of stencil, filled by clears only.
        layout = {GL_DEPTH24_STENCIL8, 0, 0};
        return false;
    }
}

// The internal format of every colour image. Unsized, so that Mesa keeps the layout of the BGRA bytes given with
// it (B8G8R8A8) instead of choosing R8G8B8A8 for GL_RGBA8: the same pixels, but uploads and read-backs are copies
// rather than swizzles, blending into a target needs no swizzle, and llvmpipe rasterises rectangles into a
// B8G8R8A8 target on its faster path.
constexpr GLint kColourInternal = GL_RGBA;

// GL numbers the six cube faces consecutively in Direct3D's order, +X, -X, +Y, -Y, +Z, -Z, so face
// 3 is GL_TEXTURE_CUBE_MAP_NEGATIVE_Y. For other targets the face is ignored.
GLenum FaceTarget(GLenum target, UINT face)
{
    return target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target;
}

} // namespace

bool Rasteriser::Available()
{
    return TheDisplay().ready;
}

Rasteriser::Rasteriser(Device9& device) : m_device(device)
{
    // Image storages name their holder by this id. When Holder() equals it, the newest pixels are
    // in this rasteriser's GL image and not in the storage's bytes.
    m_holderId = RegisterImageHolder(this);
}

Rasteriser::~Rasteriser()
{
    // Stands before the exit check, so the registration made in the constructor ends on either
    // path.
    UnregisterImageHolder(m_holderId);
    if (g_exiting)
        return;
    // The shared objects go through this thread's context; each context's framebuffers go with it.
    if (m_context && MakeCurrent()) {
        for (auto& [owner, image] : m_images)
            glDeleteTextures(1, &image->name);
        for (auto& [owner, buffer] : m_buffers) {
            glDeleteBuffers(1, &buffer->name);
            if (buffer->positions)
                glDeleteBuffers(1, &buffer->positions);
        }
        if (m_streamBuffer)
            glDeleteBuffers(1, &m_streamBuffer);
        for (const FrameRead& read : m_reads)
            if (read.buffer)
                glDeleteBuffers(1, &read.buffer);
        if (m_white)
            glDeleteTextures(1, &m_white);
        for (auto& [key, program] : m_programs)
            if (program)
                glDeleteProgram(program);
        for (auto& [key, chain] : m_chainPrograms)
            if (chain.program)
                glDeleteProgram(chain.program);
        for (auto& [key, linked] : m_linked)
            if (linked.program)
                glDeleteProgram(linked.program);
        for (auto& [key, linked] : m_stageLinked)
            if (linked.program)
                glDeleteProgram(linked.program);
        for (auto& [translation, object] : m_shaderObjects)
            if (object)
                glDeleteShader(object);
        for (const auto& context : m_contexts)
            if (context->fence)
                glDeleteSync(context->fence);
        glDeleteFramebuffers(1, &m_context->framebuffer);
        glDeleteFramebuffers(1, &m_context->readFramebuffer);
    }
    // Outside the block above, so the contexts are destroyed even if none could be made current.
    // The current one is released first, because EGL puts off destroying a context for as long as
    // it is current.
    if (!m_contexts.empty()) {
        eglMakeCurrent(TheDisplay().display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_madeCurrent = EGL_NO_CONTEXT;
        // A context still current on another thread goes when that thread lets it go.
        for (const auto& context : m_contexts)
            eglDestroyContext(TheDisplay().display, context->context);
    }
}

// Makes a context of this device current on the calling thread, and must succeed before any GL
// call here. The short way serves a thread that used the device last; anything else goes through
// UseThreadContext. After m_failed is set it gives false at once, so a machine without GL does not
// retry on each draw.
bool Rasteriser::MakeCurrent()
{
    if (m_failed)
        return false;
    if (m_context && m_context->thread == t_thread.number) {
        // Asks EGL rather than trusting t_madeCurrent, since other code on this thread may have
        // switched contexts in the meantime.
        if (eglGetCurrentContext() == m_context->context ||
            eglMakeCurrent(TheDisplay().display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context->context) == EGL_TRUE) {
            t_madeCurrent = m_context->context;
            DeleteDead();
            return true;
        }
    }
    if (!UseThreadContext())
        return false;
    // Objects released while no context was at hand are deleted now, when one surely is current.
    DeleteDead();
    return true;
}

// Finds a context for this thread in three steps: its own from earlier, then one left by an ended
// thread, then a new one. If that is a different context from the last one used, it waits for the
// last one's work and exchanges the cached GL state, so that the members again describe the
// context that is current.
bool Rasteriser::UseThreadContext()
{
    Display& display = TheDisplay();
    if (!display.ready) {
        m_failed = true;
        return false;
    }
    // The client API is a thread's own: a thread's first call binds GL's.
    eglBindAPI(EGL_OPENGL_API);
    const uint64_t self = t_thread.number;
    Context* own = nullptr;
    for (const auto& context : m_contexts)
        if (context->thread == self &&
            eglMakeCurrent(display.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->context) == EGL_TRUE) {
            own = context.get();
            break;
        }
    // The context of a thread that has ended is taken over rather than a new one made.
    for (size_t i = 0; !own && i < m_contexts.size(); ++i) {
        Context& context = *m_contexts[i];
        if (context.thread != self && ThreadEnded(context.thread) &&
            eglMakeCurrent(display.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context.context) == EGL_TRUE) {
            context.thread = self;
            own = &context;
        }
    }
    if (!own) {
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     0,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                     EGL_NONE};
        // Every later context shares with the first, so textures, buffers and programs made in one
        // can be used in all. Framebuffers are not shared by GL, which is why each context
        // generates its own pair below.
        const EGLContext share = m_contexts.empty() ? EGL_NO_CONTEXT : m_contexts.front()->context;
        EGLContext context = eglCreateContext(display.display, EGL_NO_CONFIG_KHR, share, attributes);
        if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            // Read before eglDestroyContext, because eglGetError reports on the latest EGL call
            // and the cause would be lost.
            const EGLint error = eglGetError();
            if (context != EGL_NO_CONTEXT)
                eglDestroyContext(display.display, context);
            t_madeCurrent = EGL_NO_CONTEXT;
            // Without any context the device gives up for good. If others exist, only this thread
            // goes without: its next call tries again, and the message is printed once.
            if (m_contexts.empty()) {
                std::fprintf(stderr, "D3D9: no OpenGL compatibility context (EGL error 0x%x); nothing is drawn\n",
                             error);
                m_failed = true;
            } else if (!m_threadLogged) {
                m_threadLogged = true;
                std::fprintf(stderr,
                             "D3D9: no OpenGL context for another thread of the device (EGL error 0x%x); its calls "
                             "from there draw nothing\n",
                             error);
            }
            return false;
        }
        auto made = std::make_unique<Context>();
        made->context = context;
        made->thread = self;
        glGenFramebuffers(1, &made->framebuffer);
        glGenFramebuffers(1, &made->readFramebuffer);
        // Direct3D's clip space runs from 0 to w in depth, where GL's default runs from -w to w.
        // With this setting projection matrices need no correction for depth.
        glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
        // Flat shading takes its colour from a triangle's first vertex in Direct3D and from its
        // last in GL's default.
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
        // A point sprite's coordinates start at its top row, which is GL's lower window row.
        glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
        // Rows are taken as they lie. With GL's default alignment of 4, a 16-bit row of 3 pixels
        // would be read as 8 bytes instead of 6, and each following row would be shifted.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
        glDisable(GL_DITHER);
        glDisable(GL_MULTISAMPLE);
        own = made.get();
        m_contexts.push_back(std::move(made));
    }
    t_madeCurrent = own->context;
    t_thread.drew = true;
    if (own == m_context)
        return true;
    if (m_context) {
        // What the other thread's context drew must be done before this one reads it (bounded: a fence that never
        // signals leaves the pixels as they come).
        if (m_context->fence)
            glClientWaitSync(m_context->fence, GL_SYNC_FLUSH_COMMANDS_BIT, 5000000000ull);
        // Two swaps move two sets of values. The first puts the members into the old context's
        // record and brings back whatever leftover that record held; the second loads the new
        // context's record and leaves the leftover there. The record of the context in use
        // therefore holds nothing meaningful until the next switch.
        SwapCaches(m_context->caches);
        SwapCaches(own->caches);
    }
    m_context = own;
    // What was remembered for repeating a draw belongs to the former context and is dropped.
    m_repeatable = Repeatable{};
    return true;
}

// Exchanges every member that mirrors the GL state of a single context. A new cache of that kind
// must be added here too: otherwise, after a change of thread, a check such as the one in
// ColourMask would compare with the other context's state and skip a call that this context needs.
void Rasteriser::SwapCaches(ContextCaches& kept)
{
    std::swap(m_currentScene, kept.currentScene);
    std::swap(m_genericArrays, kept.genericArrays);
    std::swap(m_programPointSize, kept.programPointSize);
    std::swap(m_program, kept.program);
    std::swap(m_statesApplied, kept.statesApplied);
    std::swap(m_applied, kept.applied);
    std::swap(m_renderStatesSeen, kept.renderStatesSeen);
    std::swap(m_units, kept.units);
    std::swap(m_arrayBuffer, kept.arrayBuffer);
    std::swap(m_modelviewIdentity, kept.modelviewIdentity);
    std::swap(m_projectionKnown, kept.projectionKnown);
    std::swap(m_projection, kept.projection);
    std::swap(m_attached, kept.attached);
    std::swap(m_attachedKnown, kept.attachedKnown);
    std::swap(m_drawBuffers, kept.drawBuffers);
    std::swap(m_framebufferBound, kept.framebufferBound);
    std::swap(m_pointers, kept.pointers);
    std::swap(m_genericPointers, kept.genericPointers);
    std::swap(m_clearedMasks, kept.clearedMasks);
    std::swap(m_masks, kept.masks);
    std::swap(m_normalZero, kept.normalZero);
    std::swap(m_colourWhite, kept.colourWhite);
    std::swap(m_secondaryZero, kept.secondaryZero);
    std::swap(m_clientArrays, kept.clientArrays);
}

// Leaves a marker behind the work queued so far, for UseThreadContext to wait on from another
// thread. Just the newest fence is kept, since it covers the earlier ones. The flush is needed
// because a waiting context can flush its own commands but not these, and the fence might
// otherwise never signal.
void Rasteriser::Fence()
{
    if (!m_context)
        return;
    if (m_context->fence)
        glDeleteSync(m_context->fence);
    m_context->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

// With a single context there is nobody to wait, so no fence is made. The other conditions make
// sure that the fence lands in the device's context and not in a foreign one that is current on
// this thread.
void Rasteriser::FenceIfShared()
{
    if (m_contexts.size() > 1 && m_context && m_context->thread == t_thread.number &&
        t_madeCurrent == m_context->context)
        Fence();
}

// Deletes the names that Forget has queued; needs a current context. Both lists are handed to GL
// before they are cleared, and the caches follow, because GL is then free to give the same names
// out again.
void Rasteriser::DeleteDead()
{
    if (m_deadTextures.empty() && m_deadBuffers.empty())
        return;
    if (!m_deadTextures.empty())
        glDeleteTextures(static_cast<GLsizei>(m_deadTextures.size()), m_deadTextures.data());
    if (!m_deadBuffers.empty())
        glDeleteBuffers(static_cast<GLsizei>(m_deadBuffers.size()), m_deadBuffers.data());
    m_deadTextures.clear();
    m_deadBuffers.clear();
    ForgetNamesEverywhere();
}

// GL reuses deleted names. If a cache still said that buffer 7 was bound, binding a new buffer 7
// would be skipped and draws would read from the wrong object. The value ~0u stands for unknown:
// it matches no real name, so the next bind goes through.
void Rasteriser::ForgetNamesEverywhere()
{
    m_pointers.fill(ArrayPointer{});
    m_genericPointers.fill(ArrayPointer{});
    m_arrayBuffer = ~0u;
    m_attachedKnown = false;
    ForgetUnitTextures();
    for (const auto& context : m_contexts) {
        // The members above already are the caches of the context in use; its own record is a
        // leftover of the swaps. The records of the other contexts can be corrected without making
        // those contexts current.
        if (context.get() == m_context)
            continue;
        ContextCaches& kept = context->caches;
        kept.pointers.fill(ArrayPointer{});
        kept.genericPointers.fill(ArrayPointer{});
        kept.arrayBuffer = ~0u;
        kept.attachedKnown = false;
        for (UnitState& unit : kept.units)
            unit.texture = ~0u;
    }
}

// Spares a frame's end the calls to EGL. If scene 5 drew, m_currentScene is 5, and ending it
// raises scenes to 6, so 5 + 1 == 6 proves that it was the latest scene. The test against ~0u is
// needed because ~0u + 1 wraps to 0 and would match a device that has not ended a scene yet.
bool Rasteriser::MakeCurrentAfterScene()
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    // The scene whose draws found the context current is the last one ended (scenes counts the ended ones), and no
    // other has begun since.
    if (!state.inScene && m_currentScene != ~0u && m_currentScene + 1 == state.scenes && m_context &&
        t_madeCurrent == m_context->context)
        return true;
    return MakeCurrent();
}

// True if a draw of the scene now open has already made the context current and this thread has
// not switched since. Compares values only and makes no EGL call.
bool Rasteriser::CurrentInScene() const
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    return state.inScene && m_currentScene == state.scenes && m_context && t_madeCurrent == m_context->context;
}

bool Rasteriser::MakeCurrentInScene()
{
    const testing::d3d9::DeviceState& state = m_device.StateView();
    if (CurrentInScene())
        return true;
    if (!MakeCurrent())
        return false;
    // Outside a scene the mark is set to unknown, so neither short way accepts it and the next
    // call asks EGL again.
    m_currentScene = state.inScene ? state.scenes : ~0u;
    return true;
}

// Gives the GL texture that belongs to owner and makes it anew when anything about it differs. The
// serial is compared as well as the address, because a new object can be allocated where a
// destroyed one stood. New images have storage but no contents. The images are allocated one by
// one, so a returned pointer outlasts growth of the map, but not a replacement or Forget.
Rasteriser::GlImage* Rasteriser::Prepare(const ObjectCore* owner, unsigned target, D3DFORMAT format, UINT width,
                                         UINT height, UINT depth, UINT levels)
{
    auto kept = m_images.find(owner);
    if (kept != m_images.end() && kept->second && kept->second->serial == owner->Serial() &&
        kept->second->format == format && kept->second->width == width && kept->second->height == height &&
        kept->second->depth == depth && kept->second->levels == levels)
        return kept->second.get();
    // Made before the map is touched: with no room for it (or for the map's entry) nothing has changed.
    auto fresh = std::make_unique<GlImage>();
    std::unique_ptr<GlImage>& slot = m_images[owner];
    if (slot)
        glDeleteTextures(1, &slot->name);
    // The name just deleted may come back from glGenTextures below, so whatever remembers
    // attachments, kept targets or bound textures has to forget them first.
    m_attachedKnown = false;
    m_keptTargets = {};
    ForgetUnitTextures();
    slot = std::move(fresh);
    GlImage& image = *slot;
    image.serial = owner->Serial();
    image.target = target;
    image.format = format;
    image.width = width;
    image.height = height;
    image.depth = depth;
    image.levels = levels;
    UINT faces = target == GL_TEXTURE_CUBE_MAP ? 6 : 1;
    // One version for each level of each face, at face * levels + level: a cube with 3 levels has
    // 18 entries, and face 2, level 1 is entry 7. Zero means that GL has received nothing yet, so
    // the first use uploads.
    image.versions.assign(static_cast<size_t>(faces) * levels, 0);
    glGenTextures(1, &image.name);
    glBindTexture(target, image.name);
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // GL expects levels up to 1000 by default and treats a texture with a shorter chain as
    // incomplete when mipmaps are sampled.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1);
    // These formats have no alpha, and Direct3D reads it as 1. The swizzle gives that answer
    // whatever the fourth byte of the uploaded pixels holds.
    if (format == D3DFMT_X8R8G8B8 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_R5G6B5 || format == D3DFMT_R8G8B8 ||
        format == D3DFMT_X4R4G4B4 || format == D3DFMT_L8)
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    GLenum compressed = CompressedFormat(format);
    DepthLayout layout;
    bool depthFormat = IsDepthFormat(format);
    if (depthFormat)
        DepthLayoutOf(format, layout);
    for (UINT level = 0; level < levels; ++level) {
        UINT w = LevelSize(width, level), h = LevelSize(height, level), d = LevelSize(depth, level);
        for (UINT face = 0; face < faces; ++face) {
            GLenum faceTarget = FaceTarget(target, face);
            if (target == GL_TEXTURE_3D)
                glTexImage3D(target, static_cast<GLint>(level), kColourInternal, static_cast<GLsizei>(w),
                             static_cast<GLsizei>(h), static_cast<GLsizei>(d), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
            else if (compressed)
                glCompressedTexImage2D(faceTarget, static_cast<GLint>(level), compressed, static_cast<GLsizei>(w),
                                       static_cast<GLsizei>(h), 0,
                                       static_cast<GLsizei>(RowBytes(format, w) * RowCount(format, h)), nullptr);
            else if (depthFormat)
                glTexImage2D(faceTarget, static_cast<GLint>(level), static_cast<GLint>(layout.internal),
                             static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                             layout.internal == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL : GL_DEPTH_COMPONENT,
                             layout.internal == GL_DEPTH24_STENCIL8 ? GL_UNSIGNED_INT_24_8 : GL_UNSIGNED_INT, nullptr);
            else
                glTexImage2D(faceTarget, static_cast<GLint>(level), kColourInternal, static_cast<GLsizei>(w),
                             static_cast<GLsizei>(h), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        }
    }
    return &image;
}

// Says whether ClearWhole can turn a pixel of the format into a GL clear value. The remaining
// depth formats, such as D3DFMT_D32, have no branch there and must take the ordinary upload.
bool Rasteriser::ClearsWhole(D3DFORMAT format)
{
    return !IsDepthFormat(format) || format == D3DFMT_D16 || format == D3DFMT_D16_LOCKABLE || format == D3DFMT_D24S8 ||
           format == D3DFMT_D24X8 || format == D3DFMT_D24X4S4;
}

// Images with packed depth and stencil must be attached as both at once, or stencil clears and
// tests would find no stencil buffer. The layout is usable here even when DepthLayoutOf answers
// false.
unsigned Rasteriser::AttachmentOf(D3DFORMAT format)
{
    if (!IsDepthFormat(format))
        return GL_COLOR_ATTACHMENT0;
    DepthLayout layout;
    DepthLayoutOf(format, layout);
    return layout.internal == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

// The bits are Direct3D's write mask: 1 red, 2 green, 4 blue, 8 alpha. A value of 7 writes colour
// and keeps alpha; higher bits are cut off so that they cannot defeat the comparison. This
// function and the three after it skip calls that would change nothing, so the same GL state must
// not be set around them without correcting m_masks.
void Rasteriser::ColourMask(DWORD write)
{
    write &= 0xF;
    if (m_masks.colour == write)
        return;
    glColorMask((write & 1) ? GL_TRUE : GL_FALSE, (write & 2) ? GL_TRUE : GL_FALSE, (write & 4) ? GL_TRUE : GL_FALSE,
                (write & 8) ? GL_TRUE : GL_FALSE);
    m_masks.colour = write;
}

void Rasteriser::DepthMask(bool write)
{
    if (m_masks.depth == write)
        return;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    m_masks.depth = write;
}

void Rasteriser::StencilMask(unsigned write)
{
    if (m_masks.stencil == write)
        return;
    glStencilMask(write);
    m_masks.stencil = write;
}

void Rasteriser::ScissorTest(bool on)
{
    if (m_masks.scissor == on)
        return;
    if (on)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    m_masks.scissor = on;
}

// Clears the attachment that the caller has bound and attached. glClear obeys the scissor and the
// write masks, so these are opened first; a mask left by a draw would keep old pixels in place.
// m_clearedMasks notes that the masks no longer are those of the last draw.
void Rasteriser::ClearWhole(D3DFORMAT format, uint32_t repeated)
{
    m_clearedMasks = true;
    ScissorTest(false);
    ColourMask(0xF);
    DepthMask(true);
    StencilMask(0xFF);
    if (!IsDepthFormat(format)) {
        BYTE pixel[4];
        std::memcpy(pixel, &repeated, sizeof(pixel));
        const Rgba colour =
            IsColour8888(format) ? ColourToRgba(Colour8888(format, repeated)) : DecodePixel(format, pixel);
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        glClear(GL_COLOR_BUFFER_BIT);
    } else if (format == D3DFMT_D16 || format == D3DFMT_D16_LOCKABLE) {
        // Dividing by the largest value lets GL round back to the same bits: 0x8000 becomes 32768
        // / 65535, about 0.500008, and is stored as 32768 again.
        glClearDepth((repeated & 0xFFFF) / 65535.0);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        // Depth lies in the upper 24 bits and stencil in the lower 8. 0xFFFFFF01 clears depth to
        // 16777215 / 16777215 = 1.0 and stencil to 1.
        glClearDepth((repeated >> 8) / 16777215.0);
        glClearStencil(static_cast<GLint>(repeated & 0xFF));
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
}

// Brings one level's bytes into its GL image by one of four routes: a clear for a target filled
// with one value, block data, depth data, or BGRA pixels, converted first where needed. The
// context must be current. The callers record the new version afterwards, not this function.
void Rasteriser::Upload(GlImage& image, UINT face, UINT level, const ImageStorage& bytes, bool target)
{
    const D3DFORMAT format = image.format;
    const UINT w = bytes.Width(), h = bytes.Height(), d = bytes.Depth();
    uint32_t repeated = 0;
    if (target && image.target == GL_TEXTURE_2D && bytes.KnownPixel(repeated) && !IsBlockFormat(format) &&
        ClearsWhole(format)) {
        // A target cleared (or filled) whole: a GL clear of the same value. While the draw's targets are being
        // bound it waits to be made on the draw's own framebuffer, which spares GL two framebuffer changes.
        if (m_deferClears) {
            // The caller records the version as soon as this returns, so a waiting clear already
            // counts as uploaded. It holds a pointer to the image and has to be made while that
            // image still exists.
            m_pendingClears.push_back(PendingClear{&image, level, repeated});
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, m_context->readFramebuffer);
        const GLenum attachment = AttachmentOf(format);
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, image.name, static_cast<GLint>(level));
        glDrawBuffer(IsDepthFormat(format) ? GL_NONE : GL_COLOR_ATTACHMENT0);
        ClearWhole(format, repeated);
        // Detached again so that the helper framebuffer does not keep a texture in use after its
        // deletion. The draw framebuffer is bound again because the draw code expects to find it.
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, m_context->framebuffer);
        return;
    }
    const BYTE* data = bytes.Data();
    // The bind below replaces the texture of whichever unit is active, so what is remembered of
    // the units no longer holds.
    ForgetUnitTextures();
    glBindTexture(image.target, image.name);
    GLenum faceTarget = FaceTarget(image.target, face);
    if (GLenum compressed = CompressedFormat(format)) {
        const size_t rowBytes = bytes.RowBytes();
        std::vector<BYTE> packed;
        // GL takes the blocks here as one run without gaps, so any padding after a row of blocks
        // is squeezed out. Rows() counts rows of blocks, not of pixels.
        if (bytes.Pitch() != rowBytes) {
            packed.resize(rowBytes * bytes.Rows());
            for (UINT row = 0; row < bytes.Rows(); ++row)
                std::memcpy(packed.data() + row * rowBytes, data + static_cast<size_t>(row) * bytes.Pitch(), rowBytes);
            data = packed.data();
        }
        glCompressedTexSubImage2D(faceTarget, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(w),
                                  static_cast<GLsizei>(h), compressed, static_cast<GLsizei>(rowBytes * bytes.Rows()),
                                  data);
        return;
    }
    if (IsDepthFormat(format)) {
        DepthLayout layout;
        if (!DepthLayoutOf(format, layout))
            return;
        UINT pixelBytes = FindFormat(format)->bits / 8;
        // The row length is given in pixels: a pitch of 512 bytes with 2 bytes a pixel is 256. It
        // is reset to 0 afterwards, because the compressed and packed uploads rely on the default.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(bytes.Pitch() / pixelBytes));
        glTexSubImage2D(faceTarget, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h),
                        layout.format, layout.type, data);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    std::vector<uint32_t>& converted = m_converted;
    const BYTE* pixels = data;
    GLint rowLength = static_cast<GLint>(bytes.Pitch() / 4);
    // Pixels that are not 32-bit, or whose pitch is no whole number of pixels, are rewritten as
    // packed BGRA. m_converted is kept between calls so that repeated uploads need no new memory.
    if (!IsColour8888(format) || bytes.Pitch() % 4 != 0) {
        if (!CanConvertPixels(format))
            return;
        const UINT pixelBytes = FindFormat(format)->bits / 8;
        converted.resize(static_cast<size_t>(w) * h * d);
        size_t at = 0;
        for (UINT z = 0; z < d; ++z) {
            for (UINT y = 0; y < h; ++y) {
                const BYTE* row =
                    data + static_cast<size_t>(z) * bytes.SlicePitch() + static_cast<size_t>(y) * bytes.Pitch();
                for (UINT x = 0; x < w; ++x, ++at) {
                    Rgba c = DecodePixel(format, row + static_cast<size_t>(x) * pixelBytes);
                    // Clamps before rounding, because a value outside 0 to 1 would spill into the
                    // neighbouring channel. 0.5 gives 127.5 + 0.5 = 128 and 1.0 gives 255. Opaque
                    // red thus becomes 0xFFFF0000, which lies in memory as B, G, R, A.
                    auto byte = [](float v) {
                        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
                        return static_cast<uint32_t>(v * 255.0f + 0.5f);
                    };
                    converted[at] = byte(c.b) | byte(c.g) << 8 | byte(c.r) << 16 | byte(c.a) << 24;
                }
            }
        }
        pixels = reinterpret_cast<const BYTE*>(converted.data());
        rowLength = static_cast<GLint>(w);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    if (image.target == GL_TEXTURE_3D) {
        // Counted in rows, as the row length is in pixels. Converted slices follow each other
        // directly, so their height is h; the storage's own slices may be further apart.
        glPixelStorei(GL_UNPACK_IMAGE_HEIGHT,
                      pixels == data ? static_cast<GLint>(bytes.SlicePitch() / bytes.Pitch()) : static_cast<GLint>(h));
        glTexSubImage3D(GL_TEXTURE_3D, static_cast<GLint>(level), 0, 0, 0, static_cast<GLsizei>(w),
                        static_cast<GLsizei>(h), static_cast<GLsizei>(d), GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 0);
    } else {
        glTexSubImage2D(faceTarget, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h),
                        GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Gives the texture's GL image with every level brought up to date. This goes through the whole
// texture even if one level is wanted, because a draw may sample any of them.
Rasteriser::GlImage* Rasteriser::TextureImage(TextureCore& texture)
{
    unsigned target = texture.Kind() == ObjectKind::CubeTexture     ? GL_TEXTURE_CUBE_MAP
                      : texture.Kind() == ObjectKind::VolumeTexture ? GL_TEXTURE_3D
                                                                    : GL_TEXTURE_2D;
    GlImage* image = Prepare(&texture, target, texture.Format(), texture.Width(), texture.Height(), texture.Depth(),
                             texture.Levels());
    // A level's bytes go up when their version is not the one GL has and GL holds no newer pixels. Versions change
    // only by taking a new one (a texture's levels never trade storages), and what a draw here records of a level
    // is its current version: while no image took a newer version since the levels were last found current, they
    // still are.
    const uint64_t latest = ImageStorage::LatestVersion();
    if (image->currentAt == latest)
        return image;
    const bool renderTarget = (texture.Usage() & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    for (UINT face = 0; face < texture.Faces(); ++face) {
        for (UINT level = 0; level < texture.Levels(); ++level) {
            ImageStorage* storage = nullptr;
            if (target == GL_TEXTURE_3D) {
                if (Volume9* volume = texture.VolumeLevel(level))
                    storage = &volume->Storage();
            } else if (Surface9* surface = texture.Level(face, level)) {
                storage = &surface->Storage();
            }
            if (!storage || storage->Empty())
                continue;
            uint64_t& version = image->versions[static_cast<size_t>(face) * texture.Levels() + level];
            // If this rasteriser holds the level, its pixels in GL are newer than the bytes, and
            // an upload would wipe out what was drawn.
            if (storage->Holder() == m_holderId || version == storage->Version())
                continue;
            Upload(*image, face, level, *storage, renderTarget);
            version = storage->Version();
        }
    }
    // Stores the number read before the loop. A version taken while the levels were going up is
    // thus not counted as seen, and the next call looks again.
    image->currentAt = latest;
    return image;
}

// Gives the GL image behind a surface and, through face and level, the place in it. A texture's
// level has no image of its own, so the texture is brought up to date and searched for the
// surface. Any other surface has an image with a single level. The result is null if the container
// is no texture.
Rasteriser::GlImage* Rasteriser::SurfaceImage(Surface9& surface, UINT& face, UINT& level)
{
    face = 0;
    level = 0;
    if (surface.Role() == SurfaceRole::TextureLevel) {
        auto* texture = dynamic_cast<TextureCore*>(surface.Container());
        if (!texture)
            return nullptr;
        for (UINT f = 0; f < texture->Faces(); ++f)
            for (UINT l = 0; l < texture->Levels(); ++l)
                if (texture->Level(f, l) == &surface) {
                    face = f;
                    level = l;
                }
        return TextureImage(*texture);
    }
    const D3DSURFACE_DESC& desc = surface.Desc();
    GlImage* image = Prepare(&surface, GL_TEXTURE_2D, desc.Format, desc.Width, desc.Height, 1, 1);
    ImageStorage& storage = surface.Storage();
    if (!storage.Empty() && storage.Holder() != m_holderId && image->versions[0] != storage.Version()) {
        Upload(*image, 0, 0, storage, true);
        image->versions[0] = storage.Version();
    }
    return image;
}

// Looks the image up and passes it on, for callers that do not have it at hand. The other overload
// spares draws that search.
void Rasteriser::MarkDrawn(Surface9* surface)
{
    if (!surface)
        return;
    TargetImage target;
    target.image = SurfaceImage(*surface, target.face, target.level);
    MarkDrawn(*surface, target);
}

void Rasteriser::MarkDrawn(Surface9& surface, const TargetImage& target)
{
    GlImage* image = target.image;
    if (!image)
        return;
    ImageStorage& storage = surface.Storage();
    const ObjectCore* owner =
        surface.Role() == SurfaceRole::TextureLevel ? static_cast<const ObjectCore*>(surface.Container()) : &surface;
    // Comes before the versions are read, so that the image, the storage and the entry in m_held
    // end up with the same number. TextureImage and Pull compare these, and a difference would
    // bring an unwanted upload or lose the drawn pixels.
    storage.HeldBy(m_holderId);
    UINT levels = image->levels;
    image->versions[static_cast<size_t>(target.face) * levels + target.level] = storage.Version();
    Hold(storage, Where{owner, target.face, target.level, storage.Version()});
}

// Remembers where in GL a storage's newest pixels are, so that Pull can fetch them. It tries the
// last entry found, then the map, and then reuses the node that LetGo put aside, so a target that
// changes hands on each frame needs no allocation.
void Rasteriser::Hold(const ImageStorage& storage, const Where& where)
{
    // The draws of a frame hold the same target again and again.
    if (m_lastHeld && m_lastHeld->first == &storage) {
        m_lastHeld->second = where;
        return;
    }
    auto held = m_held.find(&storage);
    if (held != m_held.end()) {
        held->second = where;
        // The address stays good while the map grows, since unordered_map does not move its
        // elements. It ends with the element, which LetGo takes care of.
        m_lastHeld = &*held;
        return;
    }
    if (m_spareHeld.empty()) {
        m_held.emplace(&storage, where);
        return;
    }
    m_spareHeld.key() = &storage;
    m_spareHeld.mapped() = where;
    m_held.insert(std::move(m_spareHeld));
}

// Removes an entry; the iterator is not to be used afterwards. The shortcut is cleared first
// because it may point at this very element. One removed node is kept for Hold, and if there is
// one already the entry is simply erased.
void Rasteriser::LetGo(std::unordered_map<const ImageStorage*, Where>::iterator held)
{
    if (m_lastHeld == &*held)
        m_lastHeld = nullptr;
    if (m_spareHeld.empty())
        m_spareHeld = m_held.extract(held);
    else
        m_held.erase(held);
}

// The way back from Upload, for one level of a two-dimensional image or a cube face. Row 0 was
// uploaded first and is read first, so nothing is flipped. Formats that cannot be transferred
// leave the bytes as they are.
void Rasteriser::ReadInto(GlImage& image, UINT face, UINT level, ImageStorage& bytes)
{
    const D3DFORMAT format = image.format;
    const UINT w = bytes.Width(), h = bytes.Height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_context->readFramebuffer);
    bool depth = IsDepthFormat(format);
    DepthLayout layout;
    bool readable = !depth || DepthLayoutOf(format, layout);
    GLenum attachment =
        depth ? (layout.internal == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT)
              : GL_COLOR_ATTACHMENT0;
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, attachment, FaceTarget(image.target, face), image.name,
                           static_cast<GLint>(level));
    // Every byte is read over (no padding between rows): a pending fill need not be written first.
    if (bytes.RowsCoverAll() && readable && (depth || IsColour8888(format) || CanConvertPixels(format)))
        bytes.Overwriting();
    BYTE* data = bytes.RawData();
    if (readable && depth) {
        UINT pixelBytes = FindFormat(format)->bits / 8;
        glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(bytes.Pitch() / pixelBytes));
        glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), layout.format, layout.type, data);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    } else if (!depth && IsColour8888(format) && bytes.Pitch() % 4 == 0) {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(bytes.Pitch() / 4));
        glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_BGRA, GL_UNSIGNED_BYTE, data);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    } else if (!depth && CanConvertPixels(format)) {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        m_converted.resize(static_cast<size_t>(w) * h);
        glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_BGRA, GL_UNSIGNED_BYTE,
                     m_converted.data());
        const UINT pixelBytes = FindFormat(format)->bits / 8;
        for (UINT y = 0; y < h; ++y) {
            for (UINT x = 0; x < w; ++x) {
                uint32_t v = m_converted[static_cast<size_t>(y) * w + x];
                // Takes the packed BGRA apart: 0xFF804020 gives red 128 / 255, green 64 / 255,
                // blue 32 / 255 and alpha 1. EncodePixel then writes the surface's own format.
                Rgba c{((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f,
                       (v >> 24) / 255.0f};
                EncodePixel(format, c, data + static_cast<size_t>(y) * bytes.Pitch() + x * pixelBytes);
            }
        }
    }
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_context->framebuffer);
}

// Brings drawn pixels back into the storage's bytes when someone needs them there. The entry is
// removed in any case; it is read back only if it still describes the storage's current version.
void Rasteriser::Pull(ImageStorage& image)
{
    m_repeatable.sequence = 0;
    auto found = m_held.find(&image);
    if (found == m_held.end())
        return;
    // Copied because LetGo ends the life of the entry that found points to.
    Where where = found->second;
    LetGo(found);
    // A different version means that the contents have changed since the draw. GL's pixels are
    // then the older ones and must not overwrite the bytes.
    if (where.version != image.Version() || !MakeCurrent())
        return;
    auto owner = m_images.find(where.owner);
    if (owner == m_images.end())
        return;
    ReadInto(*owner->second, where.face, where.level, image);
}

// Queues a read of a finished frame without waiting for it; TakeRead collects it later. False
// means that nothing was queued and the caller has to get the pixels another way. Needs a free
// slot, a single context, and a 32-bit image whose newest version is in GL.
bool Rasteriser::StartRead(const ImageStorage& image)
{
    if (m_readsRefused || m_readsStarted >= kFrameReads || m_contexts.size() != 1)
        return false;
    auto found = m_held.find(&image);
    if (found == m_held.end() || found->second.version != image.Version())
        return false;
    auto owner = m_images.find(found->second.owner);
    if (owner == m_images.end() || owner->second->target != GL_TEXTURE_2D || !IsColour8888(owner->second->format) ||
        !MakeCurrentAfterScene())
        return false;
    const GlImage& from = *owner->second;
    // The slots form a ring, and this is the first one after the reads under way. If kFrameReads
    // were 3, with the oldest read in slot 2 and one started, the next would go to (2 + 1) % 3 =
    // 0.
    FrameRead& read = m_reads[(m_readFirst + m_readsStarted) % kFrameReads];
    const size_t size = static_cast<size_t>(image.Width()) * image.Height() * 4;
    if (read.size != size || !read.mapped) {
        // A buffer of its own size, kept mapped for good (the mapping waits for GL once, here).
        if (read.buffer)
            glDeleteBuffers(1, &read.buffer);
        read = FrameRead{};
        glGenBuffers(1, &read.buffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
        const GLbitfield access = GL_MAP_READ_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
        // The 4 bytes after the pixels take the read's number. Storage made this way is fixed in
        // size, and the dynamic bit is what permits the glBufferSubData that writes the number
        // while the buffer stays mapped.
        glBufferStorage(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(size + 4), nullptr,
                        access | GL_DYNAMIC_STORAGE_BIT);
        read.mapped = static_cast<const uint32_t*>(
            glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(size + 4), access));
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        read.size = size;
        if (!read.mapped) {
            m_readsRefused = true;
            std::fprintf(stderr, "D3D9: GL keeps no pixel buffer mapped; frames are read back as they are shown\n");
            return false;
        }
    }
    read.width = static_cast<int>(image.Width());
    read.height = static_cast<int>(image.Height());
    read.format = from.format;
    // A reused buffer still carries the number of its former read, so each read needs a new one to
    // be told from it.
    read.number = ++m_readNumber;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, read.buffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_context->readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from.name,
                           static_cast<GLint>(found->second.level));
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // With a pack buffer bound, the null pointer is an offset of 0 into it. GL queues the copy and
    // returns instead of waiting for the drawing to finish.
    glReadPixels(0, 0, read.width, read.height, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_context->framebuffer);
    glBufferSubData(GL_PIXEL_PACK_BUFFER, static_cast<GLintptr>(size), 4, &read.number);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // TakeRead looks at memory and makes no GL call, so the commands must be sent off here or the
    // number might never arrive.
    glFlush();
    ++m_readsStarted;
    return true;
}

// Hands the oldest queued frame to show, so frames come out in the order they were started. Gives
// false when there is none or when it has not arrived, without waiting.
bool Rasteriser::TakeRead(const std::function<void(const uint32_t*, int, int, D3DFORMAT)>& show)
{
    if (m_readsStarted == 0)
        return false;
    const FrameRead& read = m_reads[m_readFirst];
    // GL writes the number after the pixels; once it is seen, so are they.
    if (__atomic_load_n(read.mapped + read.size / 4, __ATOMIC_ACQUIRE) != read.number)
        return false;
    // The pixels are lent for the duration of the call. The slot is given free afterwards, and
    // StartRead may then have it overwritten.
    show(read.mapped, read.width, read.height, read.format);
    m_readFirst = (m_readFirst + 1) % kFrameReads;
    --m_readsStarted;
    return true;
}

// Clears part of a target directly in GL, so that the pixels need not be pulled into bytes and
// uploaded again. False leaves the surface for the caller to clear by other means, which includes
// all surfaces whose newest pixels are not in GL.
bool Rasteriser::Clear(Surface9& surface, const RECT& rect, DWORD flags, D3DCOLOR colour, float z, DWORD stencil)
{
    m_repeatable.sequence = 0;
    ImageStorage& storage = surface.Storage();
    if (storage.Holder() != m_holderId || storage.Locked() || rect.left >= rect.right || rect.top >= rect.bottom)
        return false;
    const D3DFORMAT format = storage.Format();
    const bool whole = rect.left == 0 && rect.top == 0 && rect.right == static_cast<LONG>(storage.Width()) &&
                       rect.bottom == static_cast<LONG>(storage.Height());
    const bool depth = IsDepthFormat(format);
    const bool writeDepth = (flags & D3DCLEAR_ZBUFFER) != 0;
    const bool writeStencil = (flags & D3DCLEAR_STENCIL) != 0 && StencilBits(format) > 0;
    // A whole clear of D3DFMT_D24S8 that names depth alone stays here, because its stencil values
    // must survive. With both named, or for a D16 format, nothing survives and the clear is left
    // to the bytes.
    if (depth) {
        if (format != D3DFMT_D16 && format != D3DFMT_D16_LOCKABLE && format != D3DFMT_D24S8)
            return false;
        // A whole clear of every bit is a fill of the bytes.
        if ((whole && writeDepth && (writeStencil || StencilBits(format) == 0)) || (!writeDepth && !writeStencil))
            return false;
    } else if (whole || !IsColour8888(format) || !(flags & D3DCLEAR_TARGET)) {
        return false;
    }
    UINT face = 0, level = 0;
    GlImage* image = SurfaceImage(surface, face, level);
    if (!image || image->target != GL_TEXTURE_2D || storage.Holder() != m_holderId || !MakeCurrent())
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m_context->readFramebuffer);
    const GLenum attachment = !depth                   ? GL_COLOR_ATTACHMENT0
                              : format == D3DFMT_D24S8 ? GL_DEPTH_STENCIL_ATTACHMENT
                                                       : GL_DEPTH_ATTACHMENT;
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, image->name, static_cast<GLint>(level));
    glDrawBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
    // GL's window rows are the surface's rows.
    m_statesApplied = false;
    ScissorTest(true);
    // GL takes a size where the RECT has edges: left 10, top 20, right 110, bottom 70 becomes 10,
    // 20, 100, 50. Empty rectangles have been turned away above.
    glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    ColourMask(0xF);
    DepthMask(true);
    StencilMask(0xFF);
    if (!depth) {
        // The value the bytes would take, as the whole-target clear of an upload gives it (the colour targets
        // cleared here are BGRA).
        const Rgba value = ColourToRgba(Colour8888(format, colour));
        glClearColor(value.r, value.g, value.b, value.a);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        BYTE pixel[4] = {0, 0, 0, 0};
        // The value is encoded as the bytes would hold it and then turned into GL's form, so a
        // clear made here and one made in the bytes leave the same depth.
        EncodeDepthStencil(format, writeDepth, z, writeStencil, stencil, pixel);
        uint32_t value = 0;
        std::memcpy(&value, pixel, format == D3DFMT_D16 || format == D3DFMT_D16_LOCKABLE ? 2 : 4);
        GLbitfield bits = 0;
        if (writeDepth) {
            glClearDepth(format == D3DFMT_D16 || format == D3DFMT_D16_LOCKABLE ? (value & 0xFFFF) / 65535.0
                                                                               : (value >> 8) / 16777215.0);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (writeStencil) {
            glClearStencil(static_cast<GLint>(value & 0xFF));
            bits |= GL_STENCIL_BUFFER_BIT;
        }
        glClear(bits);
    }
    ScissorTest(false);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, m_context->framebuffer);
    // Marks the contents as changed before MarkDrawn, which then records the version that results.
    // The fence comes last so that it covers the clear.
    storage.ChangedInHolder();
    MarkDrawn(&surface);
    FenceIfShared();
    return true;
}

// Gives the finished back buffer to the front image by exchanging texture names instead of copying
// pixels. The front's texture is filed under chain. False means that nothing was exchanged: the
// back buffer's newest pixels are not in GL, or it is no plain surface with one level.
bool Rasteriser::HandFrame(Surface9& back, ImageStorage& front, const ObjectCore* chain)
{
    m_repeatable.sequence = 0;
    ImageStorage& storage = back.Storage();
    if (storage.Holder() != m_holderId || back.Role() == SurfaceRole::TextureLevel)
        return false;
    auto held = m_held.find(&storage);
    if (held == m_held.end() || held->second.owner != &back || held->second.version != storage.Version())
        return false;
    auto found = m_images.find(&back);
    if (found == m_images.end() || found->second->target != GL_TEXTURE_2D || found->second->levels != 1 ||
        !MakeCurrentAfterScene())
        return false;
    // Taken out of the map before Prepare, which may insert an entry and so invalidate the
    // iterator. The image itself does not move.
    GlImage* from = found->second.get();
    GlImage* to = Prepare(chain, GL_TEXTURE_2D, from->format, from->width, from->height, 1, 1);
    // The sampling record describes settings stored in the GL texture, so it travels with the
    // name.
    std::swap(from->name, to->name);
    std::swap(from->sampling, to->sampling);
    // The back buffer's texture now holds an older frame: its bytes go up again before it is drawn into.
    from->versions[0] = 0;
    to->versions[0] = storage.Version();
    // Released before the front is entered, so that Hold can reuse the node. The entry stores the
    // back buffer's version, and Pull will read the frame into front only if front carries that
    // same version.
    LetGo(held);
    Hold(front, Where{chain, 0, 0, storage.Version()});
    // The frame goes to the rasteriser, as a swap would send it; once the device has drawn on more than one thread,
    // fenced for the next thread's context to wait for (a fence costs Mesa's GL thread a wait for the queued calls).
    if (m_contexts.size() > 1)
        Fence();
    else
        glFlush();
    return true;
}

// Brings a vertex or index buffer up to date in GL and gives its record. The first use sends
// everything; later uses send the range changed since. generation rises whenever GL's copy is
// written or replaced, so that derived data can be seen to be out of date.
Rasteriser::GlBuffer* Rasteriser::BufferObject(BufferCore& buffer, unsigned target)
{
    auto kept = m_buffers.find(&buffer);
    const bool fresh = kept == m_buffers.end() || !kept->second;
    if (fresh) {
        // Made before the map is touched: with no room for it (or for the map's entry) nothing has changed.
        auto made = std::make_unique<GlBuffer>();
        m_buffers[&buffer] = std::move(made);
        kept = m_buffers.find(&buffer);
        glGenBuffers(1, &kept->second->name);
    }
    std::unique_ptr<GlBuffer>& slot = kept->second;
    const std::vector<BYTE>& bytes = buffer.Bytes();
    const GLenum usage = buffer.Dynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // The serial tells a new buffer at a reused address from the one that was there. A changed
    // length also needs new storage, as the old would not fit.
    if (fresh || slot->serial != buffer.Serial() || slot->length != bytes.size()) {
        slot->serial = buffer.Serial();
        slot->length = static_cast<UINT>(bytes.size());
        ++slot->generation;
        BindBuffer(target, slot->name);
        glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), usage);
        // Everything has just been sent, so the recorded changes are taken and dropped; otherwise
        // the next call would send them again.
        buffer.TakeChanges();
        return slot.get();
    }
    const BufferCore::Changes changes = buffer.TakeChanges();
    if (changes.Empty()) {
        // Vertex arrays bind their buffer when they are pointed at it; an index buffer is read from its binding.
        if (target != GL_ARRAY_BUFFER)
            glBindBuffer(target, slot->name);
        return slot.get();
    }
    BindBuffer(target, slot->name);
    ++slot->generation;
    // Keeps the range inside the buffer. For a length of 100, changes from 80 to 120 become 80 to
    // 100, and changes from 110 to 120 become 100 to 100, which writes nothing.
    const UINT end = changes.end < slot->length ? changes.end : slot->length;
    const UINT begin = changes.begin < end ? changes.begin : end;
    // A discard gives the buffer new storage (draws already made keep the old), so the write never waits for
    // them; so does a write the lock promised lies past what draws read. Other writes wait as the runtime's do.
    if (changes.discarded)
        glBufferData(target, static_cast<GLsizeiptr>(slot->length), nullptr, usage);
    if (begin == end)
        return slot.get();
    // GL is told not to wait for queued draws, which is right because they use either the storage
    // given up above or bytes outside this range. If the mapping fails, the plain write below does
    // the work.
    if (changes.discarded || changes.appended) {
        void* mapped = glMapBufferRange(target, begin, end - begin,
                                        GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
        if (mapped) {
            std::memcpy(mapped, bytes.data() + begin, end - begin);
            glUnmapBuffer(target);
            return slot.get();
        }
    }
    glBufferSubData(target, begin, end - begin, bytes.data() + begin);
    return slot.get();
}

// Skips repeated binds for vertex buffers only. Index and other bindings go to GL each time, since
// no cache is kept of them.
void Rasteriser::BindBuffer(unsigned target, unsigned name)
{
    if (target != GL_ARRAY_BUFFER) {
        glBindBuffer(target, name);
        return;
    }
    if (m_arrayBuffer == name)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    m_arrayBuffer = name;
}

void Rasteriser::ForgetUnitTextures()
{
    for (UnitState& unit : m_units)
        unit.texture = ~0u;
}

// Copies vertices into a large buffer that is filled from front to back, and gives the offset of
// where the array would begin lead bytes before the data. With 100 bytes used, lead 64 and size
// 200, the data goes to 112, the result is 48 and the next free byte is 312.
size_t Rasteriser::StreamVertices(const void* data, size_t size, size_t lead)
{
    constexpr size_t kStreamBytes = size_t(4) << 20;
    if (!m_streamBuffer)
        glGenBuffers(1, &m_streamBuffer);
    BindBuffer(GL_ARRAY_BUFFER, m_streamBuffer);
    size_t at = (m_streamAt + 15) & ~size_t(15);
    // The data must lie at least lead bytes into the buffer, or the offset returned would fall
    // below zero.
    if (at < lead)
        at = (lead + 15) & ~size_t(15);
    // Data too large for half of the usual 4 MiB gets a store twice its need: 3 MiB with its lead
    // makes 6 MiB, which also leaves room for rounding the start up to 16.
    if (!m_streamSize || at + size > m_streamSize) {
        // A new store: draws made from the old one keep it.
        m_streamSize = lead + size > kStreamBytes / 2 ? (lead + size) * 2 : kStreamBytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_streamSize), nullptr, GL_STREAM_DRAW);
        at = (lead + 15) & ~size_t(15);
    }
    // No waiting is needed: each range of a store is written once, ahead of the draws that read
    // it, and a full store is replaced rather than started over.
    void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(size),
                                    GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (mapped) {
        std::memcpy(mapped, data, size);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(size), data);
    }
    m_streamAt = at + size;
    return at - lead;
}

// Called when an object goes away, to end what is kept for its address. GL names are queued rather
// than deleted here, because this may run on a thread with no context; DeleteDead removes them
// once one is current.
void Rasteriser::Forget(const ObjectCore* object)
{
    // A kept target may be a level of the texture going, or the surface itself.
    m_keptTargets = {};
    m_repeatable = Repeatable{};
    auto buffer = m_buffers.find(object);
    if (buffer != m_buffers.end()) {
        m_deadBuffers.push_back(buffer->second->name);
        if (buffer->second->positions)
            m_deadBuffers.push_back(buffer->second->positions);
        m_buffers.erase(buffer);
    } else {
        auto found = m_images.find(object);
        if (found == m_images.end())
            return;
        // The name is saved before the record that holds it is erased, or the GL texture could no
        // longer be deleted.
        m_deadTextures.push_back(found->second->name);
        m_images.erase(found);
    }
    // Deleted at once through the context in use when it is this thread's (a thread that only lets objects go,
    // as a loader does, makes no context of its own).
    if (m_context && m_context->thread == t_thread.number)
        MakeCurrent();
}

} // namespace plat::d3d9
