#pragma once
// The device's pixels: each device draws through its own OpenGL context of Mesa's EGL
// surfaceless platform (llvmpipe unless the environment chooses otherwise), off screen.
//
// The bytes every resource keeps stay what the code locks and what tests read. A draw uploads
// the textures and targets whose bytes changed since they were last in GL (a target cleared
// whole becomes a GL clear instead), draws with the fixed-function state translated to GL's
// compatibility profile, and leaves the targets' newest pixels in GL: the target's bytes are
// read back only when something looks at them (a lock, a copy, Present). Vertex and index buffers
// are GL buffer objects, given the bytes their locks wrote when a draw next reads them; the screen
// positions made from a static buffer's pre-transformed vertices are kept beside it while its bytes
// stay, and other vertices made for a draw (a dynamic buffer's screen positions, blended ones) go
// through one streaming buffer. GL is sent only the states a draw changes.
//
// Conventions of the translation: GL's window row y is the surface's row y (row 0 at the top,
// as the bytes are kept), pixel centres sit half a pixel from GL's, clip depth runs 0 to 1, and
// D3D's clockwise triangles are GL's counter-clockwise ones.

#include "platform/d3d9/ImageStorage.h"
#include "platform/d3d9/StageChain.h"

#include <d3d9.h>

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat::d3d9 {

class BufferCore;
class Device9;
class IndexBuffer9;
struct ShaderTranslation;
class ObjectCore;
class Surface9;
class TextureCore;

struct DrawCall
{
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    bool indexed = false;
    INT base = 0; // the start vertex of DrawPrimitive, BaseVertexIndex of an indexed draw
    UINT minIndex = 0;
    UINT numVertices = 0; // vertices read (non-indexed: of the primitives)
    UINT startIndex = 0;
    UINT primitives = 0;
    uint64_t sequence = 0;    // the draw call's number in the call log
    uint64_t stateCalls = 0;  // the log's count of calls that may change what draws draw with
    uint64_t shaderCalls = 0; // the log's count of those that set a shader or its constants
};

// One element of a draw's vertex layout, as its declaration or FVF gives it.
struct VertexAttribute
{
    BYTE usage;
    BYTE index;
    BYTE type;
    UINT stream;
    UINT offset;
};

class Rasteriser final : public ImageHolder
{
public:
    explicit Rasteriser(Device9& device);
    ~Rasteriser();
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    // Draws with the device's current state into its render target.
    void Draw(const DrawCall& call);
    // The draw, when it only repeats the last draw with other shaders and constants (RepeatWithShaders) in the
    // context already current: that reaches nothing but the device's own objects and GL, so a single-threaded
    // device draws it without the world lock. False: nothing was drawn, and Draw makes it.
    bool DrawRepeatedInPlace(const DrawCall& call);
    void Pull(ImageStorage& image) override;
    // The pixels held for a back buffer `back` become those of `front`, the front buffer of `chain`, whose bytes
    // take the back buffer's next (a swap of storages follows): the GL textures of the two trade names. False
    // (nothing changed) when GL holds no newer pixels for the back buffer.
    bool HandFrame(Surface9& back, ImageStorage& front, const ObjectCore* chain);
    // Clears a rectangle of a surface whose newest pixels GL holds, in GL (the bytes are not read back and stay
    // held). False (nothing done) where the bytes are cleared instead: pixels GL does not hold, a clear of the
    // whole surface the bytes keep as one fill, formats cleared only in the bytes.
    bool Clear(Surface9& surface, const RECT& rect, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);
    // A texture, surface or buffer is gone: its GL objects go too.
    void Forget(const ObjectCore* object);
    // Starts reading the pixels GL holds for a presented front buffer (8-bit BGRA colour) into the next of a ring of
    // GL pixel buffers, kept mapped, without waiting for GL to draw the frame (nothing this or TakeRead calls waits
    // for GL); the image stays held. False (nothing started) when every buffer of the ring holds a read not taken
    // yet, GL holds no newer pixels for the image, its format is another, the device draws on more than one thread
    // or GL keeps no buffer mapped.
    bool StartRead(const ImageStorage& image);
    // Takes the oldest read started when GL has written all of it: `show` gets its pixels (B, G, R, A in memory
    // order, top row first, width * 4 bytes a row), its size and format. False (nothing taken) when none was started
    // or GL has not finished the oldest.
    bool TakeRead(const std::function<void(const uint32_t*, int, int, D3DFORMAT)>& show);
    // Forgets the reads started and not taken.
    void DropReads() { m_readsStarted = 0; }

    // Whether the process can draw at all (an EGL display and a context); the reason is logged once.
    static bool Available();

private:
    struct GlImage;
    struct Where
    {
        const ObjectCore* owner;
        UINT face;
        UINT level;
        uint64_t version;
    };
    struct Context;
    struct GlBuffer;

    bool MakeCurrent();
    // MakeCurrent for the draws of a scene: the first draw of each scene asks EGL, the others trust the context this
    // thread's rasterisers made current last (asking costs glvnd a system call). Other code is not expected to make
    // its own context current in the middle of the device's scene.
    bool MakeCurrentInScene();
    // The context is current for this scene already (MakeCurrentInScene has nothing to do).
    bool CurrentInScene() const;
    // MakeCurrent for the Present that follows a scene: the context the scene's draws found current is trusted
    // until the next scene begins, as it is within the scene.
    bool MakeCurrentAfterScene();
    // The scene (its number among the device's scenes) whose draws found the context current.
    UINT m_currentScene = ~0u;
    // The GL texture of a sampled texture, or of a surface drawn into, uploaded as needed.
    GlImage* TextureImage(TextureCore& texture);
    GlImage* SurfaceImage(Surface9& surface, UINT& face, UINT& level);
    GlImage* Prepare(const ObjectCore* owner, unsigned target, D3DFORMAT format, UINT width, UINT height, UINT depth,
                     UINT levels);
    void Upload(GlImage& image, UINT face, UINT level, const ImageStorage& bytes, bool target);
    // The GL buffer of a vertex or index buffer, holding what its locks wrote; bound to `target` when that is
    // GL_ELEMENT_ARRAY_BUFFER or the bytes went up (vertex arrays bind their buffer themselves).
    GlBuffer* BufferObject(BufferCore& buffer, unsigned target);
    // Copies `size` bytes into the streaming buffer (left bound to GL_ARRAY_BUFFER), at an offset of at least
    // `lead`, and gives that offset less `lead` (where vertex 0 of data beginning at vertex `first` would lie).
    size_t StreamVertices(const void* data, size_t size, size_t lead);
    // Whole-target clears made in GL: the formats they serve, the attachment a format takes, and the clear of the
    // bound framebuffer's attachment of that format to a pixel value of its bytes.
    static bool ClearsWhole(D3DFORMAT format);
    static unsigned AttachmentOf(D3DFORMAT format);
    void ClearWhole(D3DFORMAT format, uint32_t repeated);
    // A target's GL image and the face and level of it the target is.
    struct TargetImage
    {
        GlImage* image = nullptr;
        UINT face = 0;
        UINT level = 0;
    };
    // Binds a draw's colour target and depth surface (null: none) to the draw framebuffer, after their bytes went up
    // where GL holds none newer; gives their images (the depth's in `depthTarget`).
    // `colours` is the count of colours the draw gives (a pixel shader's outputs): the targets above 0 below it are
    // bound beside the first.
    TargetImage BindTargets(Surface9* colour, Surface9* depth, TargetImage& depthTarget, UINT colours = 1);
    // The newest pixels of a surface are those GL holds in its image (`target`, as SurfaceImage gives it).
    void MarkDrawn(Surface9* surface);
    void MarkDrawn(Surface9& surface, const TargetImage& target);
    void ReadInto(GlImage& image, UINT face, UINT level, ImageStorage& bytes);

    // One vertex of a draw of two triangles as a copy of a texture reads it: its position (a screen position and its
    // rhw, or x, y, z), its diffuse colour and the coordinates its first stage takes.
    struct QuadVertex
    {
        float position[4];
        D3DCOLOR diffuse;
        float uv[2];
    };
    // Draws two triangles that cover the whole target and map the first stage's texture, of the target's size, onto
    // it texel for texel, with nothing on the way that changes a texel (the stage gives the texture's colour and
    // alpha, modulated at most by a diffuse colour of white; no blending, alpha test, fog, depth or stencil test), as
    // a copy of the texture in GL. False (nothing drawn) for any other draw.
    bool DrawCopy(const std::array<QuadVertex, 6>& vertices, UINT count, D3DPRIMITIVETYPE type, bool transformed,
                  bool hasDiffuse, Surface9& colour, Surface9* depth);

    void ApplyStates(bool transformed, bool lit, bool hasNormals);
    // The sampling parameters of a sampler's state for the image bound on the active unit.
    void ApplySampling(GlImage& image, const std::array<DWORD, 14>& sampler);

    // Programs of the device's shaders: each translation's GL shader object, and each pair's program (a null
    // half is GL's fixed function), linked once and kept.
    // What a draw reads of its program each time comes first, in one cache line of its own, the next line holding
    // the rest of what a repeated draw reads.
    struct alignas(64) LinkedProgram
    {
        unsigned program = 0;
        int vc = -1, vi = -1, vb = -1, pc = -1, pi = -1, pb = -1;
        bool valuesKnown = false;
        bool valuesFixedVertices = false; // drawn with GL's fixed vertex stage, then
        const ShaderTranslation* vertex = nullptr;
        const ShaderTranslation* pixel = nullptr;
        // The device's count of constant writes when the registers were last given to the program (~0: never).
        uint64_t vertexConstantsAt = ~uint64_t(0), pixelConstantsAt = ~uint64_t(0);
        uint64_t valuesAt = 0; // the log's count of state calls other than shader calls, then
        // What the registers' upload reads of each half's translation, kept here so that a draw need not look there.
        struct Half
        {
            UINT floatRegisters = 0; // the registers it reads (every one the file holds when read by address)
            UINT intRegisters = 0, boolRegisters = 0;
            bool floatRelative = false;
            bool floatDefs = false; // relative reads of def'd registers, whose values the upload puts in
        };
        Half vertexHalf, pixelHalf;
        static Half HalfOf(const ShaderTranslation* translation);
        int screen = -1, clip = -1, fog = -1, bump = -1, luminance = -1, project = -1;
        int factor = -1, constants = -1; // of a vertex shader's program with the stage program
        std::array<float, 4> screenValue{};
        std::array<std::array<float, 4>, 6> clipValue{};
        float fogValue = -1.0f;
        std::array<float, 48> stageValues{};
    };
    std::unordered_map<const ShaderTranslation*, unsigned> m_shaderObjects;
    std::unordered_map<uint64_t, LinkedProgram> m_linked;
    // The program of a pair, linked now when it is new; null when it does not link (logged once).
    LinkedProgram* ProgramFor(const ShaderTranslation* vertex, const ShaderTranslation* pixel);
    // The same, first from the program the pixel shader's object was last drawn with (`object` may be null).
    template <class Shader>
    LinkedProgram* ProgramFor(const ShaderTranslation* vertex, const ShaderTranslation* pixel, Shader* object)
    {
        if (!object)
            return ProgramFor(vertex, pixel);
        auto& cache = object->Linked();
        if (cache.holder == m_holderId && cache.partner == vertex && cache.program)
            return static_cast<LinkedProgram*>(cache.program);
        LinkedProgram* linked = ProgramFor(vertex, pixel);
        // The programs stay where they are until the rasteriser goes (no link is ever let go before).
        cache = {m_holderId, vertex, linked};
        return linked;
    }
    // A vertex shader's program with the stage program of `stages` in place of GL's fixed fragment stage, linked
    // now when it is new; null when it does not link (logged once), and the draw takes GL's combiners.
    LinkedProgram* ProgramWithStages(const ShaderTranslation* vertex, const StageChainKey& stages);
    std::map<std::pair<const ShaderTranslation*, std::vector<DWORD>>, LinkedProgram> m_stageLinked;
    // Links `linked`'s vertex shader (or GL's fixed vertex stage) with a fragment shader (0: GL's fixed fragment
    // stage); `failing` says what becomes of the draws when it does not link.
    void Link(LinkedProgram& linked, unsigned fragmentObject, const char* failing);
    unsigned ShaderObject(const ShaderTranslation& translation);
    // Gives the program the constant registers and the state around the shaders that it reads.
    void ProgramUniforms(LinkedProgram& linked, bool fixedVertices);
    // The generic vertex arrays switched on (bit per location), switched off before a fixed-function draw.
    uint32_t m_genericArrays = 0;
    void GenericArrays(uint32_t wanted);
    bool m_programPointSize = false;
    std::vector<float> m_constantScratch;
    // The GL program of a draw: a fragment shader of its own for one plain texture stage, or none (0, the
    // fixed-function one).
    // `plain` says whether the fixed-function state around the stage is what such a program gives: one stage of a
    // 2D texture (or none) with coordinates whose q is one, no fog, no specular sum, no lighting.
    unsigned StageProgram(bool plain);
    // The program of stages the combiners cannot give (StageChain.h): the draw's `stages` stages, the textures their
    // units hold and GL's fog mode (0: none). 0 when it does not link (logged once).
    unsigned ChainProgram(UINT stages, const std::array<GlImage*, 8>& images, unsigned fogMode);
    StageChainKey ChainKey(UINT stages, const std::array<GlImage*, 8>& images, unsigned fogMode) const;
    // Gives the current program the texture factor and the stages' constants at these locations.
    void ChainValues(int factor, int constants);
    bool ApplyStages(bool hasDiffuse);
    void ApplyLights();
    // What lighting reads of a vertex.
    struct VertexInputs
    {
        float position[3];
        float normal[3];
        D3DCOLOR diffuse;
        D3DCOLOR specular;
        bool hasDiffuse;
        bool hasSpecular;
    };
    // Lights vertices `first` to `last` by the device's lights and material into m_scratch, seven floats a vertex
    // (the colour, then the highlight colour); `inWorld`: the inputs are world positions and normals (a vertex
    // blend's), taken through the view alone.
    void LightVertices(int64_t first, int64_t last, bool inWorld, const std::function<VertexInputs(int64_t)>& input);
    // With `programmable` (a vertex shader draws) the modelview is left as it is: the shader does not read it.
    void ApplyTransforms(bool transformed, UINT targetWidth, UINT targetHeight, bool programmable = false);
    // The last draw made whole, while nothing changed what it drew with. A non-indexed draw that follows it as the
    // very next call, with no image's bytes changed and nothing else using GL between, finds GL holding its
    // states, arrays, textures and targets: it only checks its vertices against the streams and draws. One that
    // follows it after the calls of a frame's end and start only (present, clear, end and begin of a scene) binds
    // its targets and textures again, as their pixels and texels may have changed, and draws with the rest. A draw
    // that made vertices of its own (a dynamic buffer's screen positions, blended ones) or read indices is not
    // repeated so.
    // A draw with a vertex and a pixel shader is repeated when the calls since the last such draw only set shaders and
    // their constants (RepeatWithShaders): the new pair's program is used and given its registers, and the draw is
    // made with everything else GL holds, when the pair reads the same inputs and samplers and writes the same
    // outputs as the last draw's pair. Such a draw may read indices (of the last draw's index buffer, at any start
    // and base vertex whose vertices the streams hold).
    struct Repeatable
    {
        uint64_t sequence = 0;              // the last draw's call (0: none to repeat as the next call)
        uint64_t stateCalls = ~uint64_t(0); // the log's count of state calls then (~0: none to repeat)
        D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
        int64_t lastVertex = -1;    // the highest vertex every stream the draws read holds
        uint64_t latestVersion = 0; // ImageStorage::LatestVersion after it: no image's bytes changed while it stays
        UINT stages = 0;            // its texture stages, and the images of their textures
        std::array<GlImage*, 8> images{};
        uint64_t shaderCalls = 0; // the log's count of shader calls then
        // The last draw's shaders (null: drawn without both), whose program GL holds, and what a draw reads
        // around each (ShaderTranslation::surroundings).
        const ShaderTranslation* vertex = nullptr;
        const ShaderTranslation* pixel = nullptr;
        uint32_t vertexSurroundings = 0;
        uint32_t pixelSurroundings = 0;
    };
    Repeatable m_repeatable;
    // Draws `call` as the last draw was drawn, when that holds; false when the whole draw must be made.
    bool Repeat(const DrawCall& call);
    bool RepeatAfterFrameCalls(const DrawCall& call);
    bool RepeatWithShaders(const DrawCall& call);
    // The vertex count of a non-indexed draw of the last draw's primitive type whose vertices every stream the last
    // draw read holds; 0 when it cannot be repeated so.
    UINT RepeatableVertices(const DrawCall& call) const;
    // The lowest and highest index value an indexed draw reads; false when its indices run past the buffer.
    static bool IndexRange(const DrawCall& call, const IndexBuffer9& indices, uint32_t& low, uint32_t& high);
    // After a clear: the write masks and the scissor test as the render states give them.
    void RestoreClearedMasks();

    Device9& m_device;
    uint32_t m_holderId = 0;
    // The contexts of the threads the device has drawn on, sharing their textures, buffers and programs, and the
    // one in use: the GL state caches below are that context's (the others' are kept in their Context).
    std::vector<std::unique_ptr<Context>> m_contexts;
    Context* m_context = nullptr;
    bool m_failed = false;
    bool m_threadLogged = false;
    // Makes this thread's own context current, made now when it has none, and takes over from the context in use
    // (once that context's work is done: its fence).
    bool UseThreadContext();
    // A fence after the work given to the context in use, flushed, for another thread's context to wait for: at the
    // end of every call that draws or presents once the device has drawn on more than one thread. (Before that, a
    // present only flushes: the first call of a second thread waits for nothing the first gave GL since its last
    // read-back, and a thread that ends lets its context go, which flushes it.)
    void Fence();
    void FenceIfShared();
    // Textures and buffers gone on a thread whose context is not the one in use: deleted by the next call that
    // makes a context current.
    std::vector<unsigned> m_deadTextures;
    std::vector<unsigned> m_deadBuffers;
    void DeleteDead();
    // Names were deleted: what every context's caches know of bound textures, buffers and attachments goes.
    void ForgetNamesEverywhere();
    std::unordered_map<const ObjectCore*, std::unique_ptr<GlImage>> m_images;
    std::unordered_map<const ImageStorage*, Where> m_held;
    // An entry of m_held let go, kept for the next image held: a frame lets its back buffer go at the present and
    // holds it again at its first draw, and would otherwise take a node from the heap and give it back every frame.
    std::unordered_map<const ImageStorage*, Where>::node_type m_spareHeld;
    // The entry Hold found last (elements of the map keep their places while they are in it).
    std::pair<const ImageStorage* const, Where>* m_lastHeld = nullptr;
    void Hold(const ImageStorage& storage, const Where& where);
    void LetGo(std::unordered_map<const ImageStorage*, Where>::iterator held);
    std::unordered_map<const ObjectCore*, std::unique_ptr<GlBuffer>> m_buffers;
    unsigned m_streamBuffer = 0;
    size_t m_streamSize = 0;
    size_t m_streamAt = 0;
    std::vector<float> m_scratch;
    // The vertex layout of the last draw (kept for its storage, and for the next draw of the same FVF).
    std::vector<VertexAttribute> m_attributes;
    // The FVF m_attributes were made from (0: a declaration's, or none).
    DWORD m_attributesFvf = 0;
    std::vector<uint32_t> m_converted;
    // The ring of pixel buffers the presented frames are read into (StartRead), oldest first from m_readFirst.
    // Each buffer holds the pixels, then a word GL writes after them: the number of the read, which tells that GL
    // has written the pixels before it (GL's calls are done in order).
    struct FrameRead
    {
        unsigned buffer = 0;
        size_t size = 0; // of the pixels
        const uint32_t* mapped = nullptr;
        uint32_t number = 0;
        int width = 0;
        int height = 0;
        D3DFORMAT format = D3DFMT_UNKNOWN;
    };
    uint32_t m_readNumber = 0;
    bool m_readsRefused = false; // GL kept no buffer mapped (said once): frames are not read ahead
    static constexpr size_t kFrameReads = 3;
    std::array<FrameRead, kFrameReads> m_reads{};
    size_t m_readFirst = 0;
    size_t m_readsStarted = 0;
    // While a draw's targets are bound, the whole-target clears their uploads ask for, made once they are attached.
    struct PendingClear
    {
        GlImage* image;
        UINT level;
        uint32_t value;
    };
    bool m_deferClears = false;
    std::vector<PendingClear> m_pendingClears;
    unsigned m_white = 0;
    // The fragment programs of plain single stages by their key, and the program current in GL.
    std::unordered_map<uint32_t, unsigned> m_programs;
    // The stage programs by their key's words, with where each takes the texture factor.
    struct ChainLinked
    {
        unsigned program = 0;
        int factor = -1, constants = -1;
    };
    std::map<std::vector<DWORD>, ChainLinked> m_chainPrograms;
    unsigned m_program = 0;

    // What the last draws left in GL, so that a draw sends only what differs (llvmpipe revalidates on many calls
    // even when their values are the same). The render states ApplyStates gave GL, while nothing else changed
    // them (clears do), with the material, the lights it gave GL (the first eight switched on) and the clip planes,
    // and the view matrix GL took the lights and the planes through.
    // The fog GL is given: its mode (0: none), the distance it goes by, and its start, end and density in that
    // distance's units.
    struct FogSetting
    {
        unsigned mode = 0;
        unsigned distance = 0;
        float start = 0, end = 0, density = 0;
        bool operator==(const FogSetting&) const = default;
    };
    // The fog of a draw by the render states, the projection and whether its vertices are transformed.
    FogSetting FogOf(bool transformed) const;
    struct AppliedStates
    {
        std::array<DWORD, 256> renderStates;
        RECT scissor;
        bool depth, transformed, hasDiffuse, lit;
        D3DMATERIAL9 material;
        std::array<D3DLIGHT9, 8> lights;
        UINT lightCount;
        D3DMATRIX view;
        std::array<std::array<float, 4>, 6> clipPlanes;
        FogSetting fog;
    };
    bool m_statesApplied = false;
    AppliedStates m_applied{};
    // The device's count of render state writes when its render states were last found to be those applied: while
    // it stays, the whole table need not be compared again.
    uint64_t m_renderStatesSeen = ~uint64_t(0);
    // Each texture unit's enabled target (0: none), coordinate generation and array, whether its texture matrix
    // is the identity, and the key of the combiner state its environment holds.
    struct UnitState
    {
        unsigned target = 0;
        bool generating = false;
        bool coordinates = false;
        bool identity = false;
        bool combined = false;
        std::array<DWORD, 9> combine{};
        // Whether a point sprite's coordinates replace the unit's.
        bool sprite = false;
        // The texture a draw last bound to the unit's `textureTarget` (~0u: not known), while nothing else bound or
        // deleted a texture since.
        unsigned textureTarget = 0;
        unsigned texture = ~0u;
    };
    std::array<UnitState, 8> m_units{};
    // A texture bound or deleted outside a draw's stages: what the units were given is no longer known.
    void ForgetUnitTextures();
    // The buffer bound to GL_ARRAY_BUFFER (~0u: not known, after a buffer was deleted), and the binding of a buffer
    // to `target` that sends only a change of it.
    unsigned m_arrayBuffer = 0;
    void BindBuffer(unsigned target, unsigned name);
    bool m_modelviewIdentity = false;
    // What the viewport, the depth range and the projection matrix in GL were made from: the target's size for a
    // draw of screen positions, the viewport and D3D's projection for others. Every draw leaves GL's matrix mode
    // the modelview's, so a draw that keeps them changes only the modelview.
    struct AppliedProjection
    {
        bool transformed;
        UINT width, height;
        D3DVIEWPORT9 viewport;
        D3DMATRIX projection;
    };
    bool m_projectionKnown = false;
    AppliedProjection m_projection{};
    // What the draw framebuffer's colour, depth and stencil points hold (a name of 0: nothing), valid while no
    // texture was deleted (GL detaches a deleted texture, and its name may come again), and whether its draw
    // buffer was set.
    struct Attachment
    {
        unsigned target = 0;
        unsigned name = 0;
        int level = 0;
        bool operator==(const Attachment&) const = default;
    };
    std::array<Attachment, 6> m_attached{};
    bool m_attachedKnown = false;
    // The colour attachments the draw framebuffer draws into (0: not set).
    unsigned m_drawBuffers = 0;
    // Whether the draw framebuffer was bound (every other use of a framebuffer binds this one again after it).
    bool m_framebufferBound = false;
    // The last draw's colour target and depth surface with their images. While GL holds a target's newest pixels
    // (its bytes are held here) SurfaceImage would upload nothing and give the same image, unless an image was
    // made again or an object's GL copies went since, which forgets these.
    struct KeptTarget
    {
        const Surface9* surface = nullptr;
        TargetImage target;
    };
    std::array<KeptTarget, 2> m_keptTargets{};
    // The targets above 0 BindTargets bound beside the first (a pixel shader's further colours; a null surface: none),
    // and the marking of their pixels as drawn.
    std::array<KeptTarget, 3> m_moreTargets{};
    void MarkMoreDrawn();
    void Attach(unsigned attachment, unsigned target, unsigned name, int level);
    // The vertex, colour, texture coordinate and normal arrays' buffers and layouts in GL ([0] positions, [1] colours,
    // [2 + unit] coordinates, [10] normals), valid while no buffer was deleted (GL unbinds a deleted buffer from the
    // arrays).
    struct ArrayPointer
    {
        unsigned buffer = ~0u;
        int size = 0;
        unsigned type = 0;
        int stride = 0;
        const void* at = nullptr;
        bool operator==(const ArrayPointer&) const = default;
    };
    std::array<ArrayPointer, 11> m_pointers{};
    // The generic arrays' buffers and layouts (a shader's inputs by location), valid as m_pointers are.
    std::array<ArrayPointer, 16> m_genericPointers{};
    // Whether array `slot` needs setting to `want` (it is taken as set).
    bool PointerChanges(size_t slot, const ArrayPointer& want);
    // A clear changed the scissor test and the write masks the last ApplyStates gave.
    bool m_clearedMasks = false;
    // The write masks and the scissor test GL holds, from a new context's (all open, the test off), so that each
    // frame's clear and the draw after it send only those that change: a clear wants them as most draws leave them.
    struct WriteMasks
    {
        DWORD colour = 0xF; // red, green, blue, alpha in bits 0 to 3
        bool depth = true;
        unsigned stencil = ~0u;
        bool scissor = false;
    };
    WriteMasks m_masks;
    void ColourMask(DWORD write);
    void DepthMask(bool write);
    void StencilMask(unsigned write);
    void ScissorTest(bool on);
    // The current normal, colour and secondary colour are the constants a draw without their arrays gives.
    bool m_normalZero = false;
    bool m_colourWhite = false;
    bool m_secondaryZero = false;
    // Whether the vertex, normal, colour and secondary colour arrays are on in GL (only draws switch them).
    std::array<bool, 4> m_clientArrays{};
    // Switches one of those arrays (GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_SECONDARY_COLOR_ARRAY)
    // on or off when it is not already.
    void ClientArray(unsigned array, bool on);

    // The GL state caches above that belong to a context, as a context not in use keeps them (a new context's are
    // these defaults, those of a fresh GL context).
    struct ContextCaches
    {
        UINT currentScene = ~0u;
        uint32_t genericArrays = 0;
        bool programPointSize = false;
        unsigned program = 0;
        bool statesApplied = false;
        AppliedStates applied{};
        uint64_t renderStatesSeen = ~uint64_t(0);
        std::array<UnitState, 8> units{};
        unsigned arrayBuffer = 0;
        bool modelviewIdentity = false;
        bool projectionKnown = false;
        AppliedProjection projection{};
        std::array<Attachment, 6> attached{};
        bool attachedKnown = false;
        unsigned drawBuffers = 0;
        bool framebufferBound = false;
        std::array<ArrayPointer, 11> pointers{};
        std::array<ArrayPointer, 16> genericPointers{};
        bool clearedMasks = false;
        WriteMasks masks;
        bool normalZero = false;
        bool colourWhite = false;
        bool secondaryZero = false;
        std::array<bool, 4> clientArrays{};
    };
    // Trades the caches in use with those kept: a context's when it is left, the next one's when it is taken up.
    void SwapCaches(ContextCaches& kept);
};

} // namespace plat::d3d9
