/*
 * Runs the device's life: it builds the implicit swap chain and depth surface, sets default state,
 * answers for loss and Reset, and tears it all down again. Draws come in through Rasterise and
 * RecordDraw, the first handing them to a lazily made rasteriser and the second keeping a ring of
 * recent ones. A presented frame goes through Presented to Compose or a GL read, and ends as
 * 32-bit pixels in m_composed. Reset and destruction both unbind state before dropping the
 * implicit objects.
 */
#include "platform/d3d9/Device9.h"

#include "platform/d3d9/BufferCore.h"
#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/DeviceDefaults.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/HotLoop.h"
#include "platform/d3d9/PixelCodec.h"
#include "platform/d3d9/PresentRules.h"
#include "platform/d3d9/Rasteriser.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/SwapChain9.h"
#include "platform/d3d9/TextureCore.h"
#include "platform/d3d9/World.h"

#include "platform/windowing/Display.h"

#include <d3d9frame.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace plat::d3d9 {

using testing::d3d9::Method;

bool FindFrameOverlay(IDirect3DDevice9* device, FrameOverlay& overlay, void*& user);

namespace {

// Every frame goes through here, so the loop is built vectorised even in checked builds.
TALVERI_HOT_LOOP void MakeOpaque(uint32_t* pixels, size_t count)
{
    // Sets the alpha byte and leaves the colour: 0x00123456 becomes 0xFF123456.
    for (size_t i = 0; i < count; ++i)
        pixels[i] |= 0xFF000000u;
}

// The newest draws only, so that a long run holds a bounded record.
constexpr size_t kKeptDraws = 1024;
constexpr UINT kSoftwareVertexConstants = 8192;

const char* KindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::SwapChain:
        return "swap chain";
    case ObjectKind::Surface:
        return "surface";
    case ObjectKind::Texture:
        return "texture";
    case ObjectKind::CubeTexture:
        return "cube texture";
    case ObjectKind::VolumeTexture:
        return "volume texture";
    case ObjectKind::VertexBuffer:
        return "vertex buffer";
    case ObjectKind::IndexBuffer:
        return "index buffer";
    default:
        return "object";
    }
}

std::string DescribeBlocker(ObjectCore& object, const char* why)
{
    ObjectInfo info;
    object.Describe(info);
    char text[160];
    // snprintf cuts the text to the buffer and always ends it with a NUL, so a long description is
    // shortened.
    std::snprintf(text, sizeof(text), "%s %s %ux%u made by call %llu (%s)", KindName(info.kind),
                  FormatName(info.format), info.width, info.height, static_cast<unsigned long long>(info.createdBy),
                  why);
    return text;
}

} // namespace

// The device passes null as its own device, so code that wants the device of some object must test
// for ObjectKind::Device first. The caps are copied before the type and adapter are written in,
// which leaves the profile as it was. The swap chain and register files come later, in Initialize.
Device9::Device9(Direct3D9* direct3D, const Identity& identity, const testing::d3d9::AdapterProfile& adapter,
                 const testing::d3d9::DeviceTypeProfile& type)
    : ComObject(ObjectKind::Device, nullptr), m_direct3D(direct3D), m_identity(identity), m_adapter(adapter),
      m_type(type), m_caps(type.caps), m_creator(std::this_thread::get_id()),
      m_singleThreaded((identity.behaviour & D3DCREATE_MULTITHREADED) == 0)
{
    m_caps.DeviceType = identity.type;
    m_caps.AdapterOrdinal = identity.adapter;
}

Device9::~Device9() = default;

// Does nothing before the first rasterised draw, since there is no rasteriser to hold a copy.
void Device9::ForgetGlCopy(const ObjectCore* object)
{
    if (m_rasteriser)
        m_rasteriser->Forget(object);
}

// Clears the pending pointer, which ComposedFrame would otherwise follow to a chain that is gone.
void Device9::ForgetFrameOf(const SwapChain9* chain)
{
    if (m_pendingChain == chain)
        m_pendingChain = nullptr;
    ForgetGlCopy(chain);
}

// False when no rasteriser exists yet or when it declines.
bool Device9::HandFrame(Surface9& back, ImageStorage& front, const SwapChain9* chain)
{
    return m_rasteriser && m_rasteriser->HandFrame(back, front, chain);
}

// A lost device or a quiet world draws nothing. A repeat of an earlier draw may be done without
// the world lock; anything else takes the lock first, as a solo call has come this far without it.
void Device9::Rasterise(const DrawCall& call, CallScope& scope)
{
    if (IsLost() || World::Instance().Options().quiet)
        return;
    if (m_rasteriser && m_rasteriser->DrawRepeatedInPlace(call))
        return;
    scope.Lock();
    if (!m_rasteriser)
        m_rasteriser = std::make_unique<Rasteriser>(*this);
    m_rasteriser->Draw(call);
}

// Remembers the frame and returns at once when there is no windowed display, so pixels are
// composed just when ComposedFrame asks for them. With a display, a read is started and the frame
// is shown by a later present, once the read has finished.
void Device9::Presented(SwapChain9* chain, HWND window)
{
    m_pendingChain = chain;
    m_pendingWindow = window;
    if (!plat::display::IsWindowed())
        return;
    // The frames GL has finished reading back are shown, oldest first; the newest is given to GL to read.
    ShowFinishedReads();
    if (m_rasteriser && m_rasteriser->StartRead(chain->Front())) {
        // One window is queued for each read started, in the same order, which is how
        // ShowFinishedReads pairs them.
        m_readWindows.push_back(window);
        return;
    }
    // Read back and shown now (GL does not hold the frame, or is still writing every buffer of the ring): the frames
    // on their way are older and not shown.
    if (m_rasteriser)
        m_rasteriser->DropReads();
    // The windows must go together with the dropped reads, or later frames would be shown in the
    // wrong window.
    m_readWindows.clear();
    // The frame is composed right here, so ComposedFrame must not compose it and run the overlay a
    // second time.
    m_pendingChain = nullptr;
    Compose(chain->Front(), window);
}

void Device9::ShowFinishedReads()
{
    if (!m_rasteriser)
        return;
    // The queue is tested first, so no read is taken without a window to go with it. The callback
    // uses the front window, which is removed after TakeRead has returned true. Rows arrive
    // without padding, hence a pitch of width times 4.
    while (!m_readWindows.empty() &&
           m_rasteriser->TakeRead([this](const uint32_t* pixels, int width, int height, D3DFORMAT format) {
               ComposeFrom(reinterpret_cast<const BYTE*>(pixels), static_cast<UINT>(width) * 4, format,
                           static_cast<UINT>(width), static_cast<UINT>(height), m_readWindows.front());
           }))
        m_readWindows.erase(m_readWindows.begin());
}

// Composes a pending frame on demand and otherwise returns the last one composed. The reference is
// to the device's own buffer, so the next composed frame changes what it shows.
const std::vector<uint32_t>& Device9::ComposedFrame(int& width, int& height)
{
    if (SwapChain9* chain = m_pendingChain) {
        // Cleared before composing, so that asking again returns the same pixels without repeating
        // the work.
        m_pendingChain = nullptr;
        Compose(chain->Front(), m_pendingWindow);
    }
    width = m_composedWidth;
    height = m_composedHeight;
    return m_composed;
}

// An empty front image leaves the previous composed frame and its size in place.
void Device9::Compose(const ImageStorage& front, HWND window)
{
    if (front.Empty() || front.Width() == 0 || front.Height() == 0)
        return;
    const BYTE* bytes = front.Data();
    ComposeFrom(bytes, front.Pitch(), front.Format(), front.Width(), front.Height(), window);
}

// Brings a frame of some format and pitch into m_composed, which has no row padding and holds blue
// in the low byte, then green, red and alpha. The overlay draws next, child windows cover it, and
// the finished pixels are shown last; this order decides what ends up on top.
void Device9::ComposeFrom(const BYTE* bytes, UINT pitch, D3DFORMAT format, UINT width, UINT height, HWND window)
{
    m_composed.resize(static_cast<size_t>(width) * height);
    if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) {
        // Copied row by row because the source pitch may be wider than the pixels, while the
        // composed rows are packed.
        for (UINT y = 0; y < height; ++y)
            std::memcpy(&m_composed[static_cast<size_t>(y) * width], bytes + static_cast<size_t>(y) * pitch,
                        static_cast<size_t>(width) * 4);
        if (format == D3DFMT_X8R8G8B8)
            MakeOpaque(m_composed.data(), m_composed.size());
    } else if (CanConvertPixels(format)) {
        const UINT pixelBytes = FindFormat(format)->bits / 8;
        for (UINT y = 0; y < height; ++y) {
            for (UINT x = 0; x < width; ++x) {
                Rgba c = DecodePixel(format, bytes + static_cast<size_t>(y) * pitch + x * pixelBytes);
                // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and
                // 1.2 gives 255.
                auto byte = [](float v) {
                    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
                    return static_cast<uint32_t>(v * 255.0f + 0.5f);
                };
                m_composed[static_cast<size_t>(y) * width + x] =
                    byte(c.b) | byte(c.g) << 8 | byte(c.r) << 16 | 0xFF000000u;
            }
        }
    } else {
        // A format that cannot be converted is shown as opaque black, so no pixels of an earlier
        // frame remain.
        std::fill(m_composed.begin(), m_composed.end(), 0xFF000000u);
    }
    m_composedWidth = static_cast<int>(width);
    m_composedHeight = static_cast<int>(height);
    FrameOverlay overlay = nullptr;
    void* user = nullptr;
    // Runs on the composed copy, so what it draws does not get into the front buffer.
    if (FindFrameOverlay(this, overlay, user))
        overlay(this, m_composed.data(), m_composedWidth, m_composedHeight, user);
    // Child windows that draw themselves (a hosted web page) stand over the window's frame.
    if (window)
        plat::display::CoverWithChildren(window, m_composed.data(), m_composedWidth, m_composedHeight);
    if (window)
        plat::display::ShowFrame(window, m_composed.data(), m_composedWidth, m_composedHeight, m_composedWidth * 4);
}

// The register files are sized before ResetStates, and the implicit objects are bound before the
// defaults are applied. On false the default states have not been set.
bool Device9::Initialize(const D3DPRESENT_PARAMETERS& parameters)
{
    m_parameters = parameters;
    SizeRegisterFiles();
    if (!MakeImplicitObjects())
        return false;
    ResetStates();
    return true;
}

// Adds the reference that belongs to whoever receives the pointer.
IDirect3DDevice9* Device9::HandOut()
{
    AddRefExternal();
    return this;
}

// A device made for mixed processing follows its current switch; one made for software processing
// ignores it.
bool Device9::SoftwareProcessing() const
{
    if (m_identity.behaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING)
        return true;
    return (m_identity.behaviour & D3DCREATE_MIXED_VERTEXPROCESSING) && m_state.softwareVertexProcessing;
}

// Worked out from the current parameters at each call, so it follows a Reset.
D3DFORMAT Device9::AdapterFormat() const
{
    return PresentDisplayFormat(m_adapter, m_parameters);
}

// Reports the back buffers' size and format as the device's own, with the number of back buffers
// given as levels.
void Device9::Describe(ObjectInfo& info)
{
    ObjectCore::Describe(info);
    info.pool = D3DPOOL_DEFAULT;
    info.format = m_parameters.BackBufferFormat;
    info.width = m_parameters.BackBufferWidth;
    info.height = m_parameters.BackBufferHeight;
    info.depth = 1;
    info.levels = m_parameters.BackBufferCount;
}

// Allocates the constant registers, four components to each float and int register and one value
// to each bool. With caps of 256 vertex constants, a mixed device gets 8192 registers, or 32768
// floats, while a hardware one gets 1024 floats. Pixel shader version 3 gives 224 registers, or
// 896 floats. Reset does not call this, so the files keep their size.
void Device9::SizeRegisterFiles()
{
    UINT vertexFloats = m_caps.MaxVertexShaderConst;
    if ((m_identity.behaviour & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING)) &&
        vertexFloats < kSoftwareVertexConstants)
        vertexFloats = kSoftwareVertexConstants;
    UINT pixelFloats = 0;
    switch (D3DSHADER_VERSION_MAJOR(m_caps.PixelShaderVersion)) {
    case 1:
        pixelFloats = 8;
        break;
    case 2:
        pixelFloats = 32;
        break;
    case 3:
        pixelFloats = 224;
        break;
    default:
        break;
    }
    m_state.vertexFloats.assign(static_cast<size_t>(vertexFloats) * 4, 0.0f);
    m_state.vertexInts.assign(16 * 4, 0);
    m_state.vertexBools.assign(16, FALSE);
    m_state.pixelFloats.assign(static_cast<size_t>(pixelFloats) * 4, 0.0f);
    m_state.pixelInts.assign(16 * 4, 0);
    m_state.pixelBools.assign(16, FALSE);
    // Gives the stamps as many entries as the files now have registers.
    WriteAllConstants();
}

// Marks each float register of both stages as written, after changes that did not go through the
// single setters. If a stage's write count is 4, it becomes 5, and the whole stamp and each
// register's stamp are set to 5.
void Device9::WriteAllConstants()
{
    const size_t floats[2] = {m_state.vertexFloats.size() / 4, m_state.pixelFloats.size() / 4};
    for (int stage = 0; stage < 2; ++stage) {
        ConstantStamps& stamps = m_constantStamps[stage];
        stamps.whole = ++m_constantWrites[stage];
        stamps.floats.assign(floats[stage], stamps.whole);
    }
}

// Builds what m_parameters asks for and binds it as render target 0 and depth stencil. It runs at
// creation and again in Reset, where the old objects have been dropped first. On false the new
// surfaces are not bound.
bool Device9::MakeImplicitObjects()
{
    World& world = World::Instance();
    m_swapChain = world.Make<SwapChain9>(this, m_parameters);
    m_swapChain->SetParent(this, false);
    // The device holds the chain without an external reference, so the program's count for it
    // starts from nothing; DropImplicitObjects takes this mark away again.
    m_swapChain->SetOwnedElsewhere(true);
    if (!m_swapChain->Build())
        return false;
    if (m_parameters.EnableAutoDepthStencil) {
        D3DSURFACE_DESC desc{m_parameters.AutoDepthStencilFormat,
                             D3DRTYPE_SURFACE,
                             D3DUSAGE_DEPTHSTENCIL,
                             D3DPOOL_DEFAULT,
                             m_parameters.MultiSampleType,
                             m_parameters.MultiSampleQuality,
                             m_parameters.BackBufferWidth,
                             m_parameters.BackBufferHeight};
        m_autoDepth = world.Make<Surface9>(this, SurfaceRole::AutoDepth, desc, false, nullptr);
        m_autoDepth->SetParent(this, false);
        m_autoDepth->SetOwnedElsewhere(true);
        if (!m_autoDepth->Allocate(world.Options().pitchPadding, world.Options().fillByte))
            return false;
    }
    Rebind(m_state.renderTargets[0], static_cast<IDirect3DSurface9*>(m_swapChain->BackBuffer(0)));
    // After DropImplicitObjects, m_autoDepth stays null unless automatic depth was asked for, and
    // then no depth surface is bound.
    Rebind(m_state.depthStencil, static_cast<IDirect3DSurface9*>(m_autoDepth));
    return true;
}

// The members are cleared before ownership is given up, so that anything this sets off finds the
// device already without them. It can be called twice, as null members are skipped.
void Device9::DropImplicitObjects()
{
    SwapChain9* chain = m_swapChain;
    Surface9* depth = m_autoDepth;
    m_swapChain = nullptr;
    m_autoDepth = nullptr;
    if (chain)
        chain->SetOwnedElsewhere(false);
    if (depth)
        depth->SetOwnedElsewhere(false);
}

// Lets go of each bound object by rebinding its slot to null, so the device no longer keeps it
// alive. Offsets and strides are cleared with the stream buffers, since they mean nothing without
// one.
void Device9::UnbindAll()
{
    for (auto& texture : m_state.textures)
        Rebind(texture, static_cast<IDirect3DBaseTexture9*>(nullptr));
    for (auto& stream : m_state.streams) {
        Rebind(stream.buffer, static_cast<IDirect3DVertexBuffer9*>(nullptr));
        stream.offset = 0;
        stream.stride = 0;
    }
    // RecordDraw copies this many streams, so the count must fall to 0 along with the bindings.
    m_streamsSet = 0;
    Rebind(m_state.indices, static_cast<IDirect3DIndexBuffer9*>(nullptr));
    Rebind(m_state.declaration, static_cast<IDirect3DVertexDeclaration9*>(nullptr));
    // The device's second pointer to the shader is cleared in the same step, so the two cannot
    // disagree.
    BindShader(m_state.vertexShader, m_boundShaders[0], static_cast<IDirect3DVertexShader9*>(nullptr), nullptr);
    BindShader(m_state.pixelShader, m_boundShaders[1], static_cast<IDirect3DPixelShader9*>(nullptr), nullptr);
    for (auto& target : m_state.renderTargets)
        Rebind(target, static_cast<IDirect3DSurface9*>(nullptr));
    Rebind(m_state.depthStencil, static_cast<IDirect3DSurface9*>(nullptr));
}

// The defaults are written straight into m_state, past the setters, so the counters those changes
// would raise are raised here. Code that compares counts to detect a change then sees one. The
// viewport-sized defaults need m_parameters to be up to date.
void Device9::ResetStates()
{
    ApplyDefaultStates(m_state, m_parameters.EnableAutoDepthStencil != FALSE, m_parameters.BackBufferWidth,
                       m_parameters.BackBufferHeight);
    ++m_renderStateWrites;
    WriteAllConstants();
    m_state.softwareVertexProcessing = (m_identity.behaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ? TRUE : FALSE;
    // A device starts outside a scene, which Reset itself relies on when it refuses to run inside
    // one.
    m_state.inScene = false;
}

void Device9::Lose()
{
    m_cooperative = Cooperative::Lost;
}

// Moves a lost device on to the state where Reset may succeed; a device in another state is left
// alone, so an extra call does no harm.
void Device9::AllowReset()
{
    if (m_cooperative == Cooperative::Lost)
        m_cooperative = Cooperative::NotReset;
}

// Replaces any answers still waiting. TestCooperativeLevel uses one up per call.
void Device9::SetCooperativeScript(std::vector<HRESULT> answers)
{
    m_cooperativeScript.assign(answers.begin(), answers.end());
}

HRESULT Device9::CooperativeLevel() const
{
    switch (m_cooperative) {
    case Cooperative::Lost:
        return D3DERR_DEVICELOST;
    case Cooperative::NotReset:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3D_OK;
    }
}

// Copies only the streams that were set at the draw; entries past streamCount may be left from an
// older draw in the same place of the ring.
testing::d3d9::DrawRecord Device9::KeptDraw::Record() const
{
    testing::d3d9::DrawRecord draw;
    draw.sequence = sequence;
    draw.indexed = indexed;
    draw.type = type;
    draw.baseVertexIndex = baseVertexIndex;
    draw.minIndex = minIndex;
    draw.numVertices = numVertices;
    draw.startIndex = startIndex;
    draw.primitiveCount = primitiveCount;
    draw.fvf = fvf;
    draw.declaration = declaration;
    draw.vertexShader = vertexShader;
    draw.pixelShader = pixelShader;
    std::copy(streams.begin(), streams.begin() + streamCount, draw.streams.begin());
    draw.indices = indices;
    draw.textures = textures;
    draw.renderTarget = renderTarget;
    draw.whileLost = whileLost;
    return draw;
}

// Walks the ring from the oldest record. With 1024 kept and the oldest at 3, the order is 3 to
// 1023 and then 0 to 2. Until the ring is full the oldest is at 0, and with no draws the loop
// body, and its division by the size, does not run.
std::vector<testing::d3d9::DrawRecord> Device9::Draws() const
{
    std::vector<testing::d3d9::DrawRecord> draws;
    draws.reserve(m_draws.size());
    for (size_t i = 0; i < m_draws.size(); ++i)
        draws.push_back(m_draws[(m_drawsOldest + i) % m_draws.size()].Record());
    return draws;
}

// Both ends are left out: from 10 to 13 gives the draws numbered 11 and 12. Draws the ring has
// already overwritten cannot be returned.
std::vector<testing::d3d9::DrawRecord> Device9::DrawsBetween(uint64_t from, uint64_t to) const
{
    std::vector<testing::d3d9::DrawRecord> draws;
    for (size_t i = 0; i < m_draws.size(); ++i) {
        const auto& draw = m_draws[(m_drawsOldest + i) % m_draws.size()];
        if (draw.sequence > from && draw.sequence < to)
            draws.push_back(draw.Record());
    }
    return draws;
}

void Device9::RecordDraw(const CallScope& call, bool indexed, D3DPRIMITIVETYPE type, INT base, UINT minIndex,
                         UINT numVertices, UINT startIndex, UINT primitives)
{
    // Kept while the log keeps calls, or while an occlusion query's callback reads them.
    World& world = World::Instance();
    if (world.Options().quiet || (!world.Log().Keeps() && !world.Options().occlusionCallback))
        return;
    // The ring takes nothing from the heap once full (a queue of records this size took a block for each), and
    // the record is written in its place.
    const bool full = m_draws.size() >= kKeptDraws;
    // A full ring hands back a used record, so each field must be assigned below or it would keep
    // the older draw's value. This also holds for fields added later.
    KeptDraw& draw = full ? m_draws[m_drawsOldest] : m_draws.emplace_back();
    draw.sequence = call.Sequence();
    draw.indexed = indexed;
    draw.type = type;
    draw.baseVertexIndex = base;
    draw.minIndex = minIndex;
    draw.numVertices = numVertices;
    draw.startIndex = startIndex;
    draw.primitiveCount = primitives;
    draw.fvf = m_state.fvf;
    draw.declaration = m_state.declaration;
    draw.vertexShader = m_state.vertexShader;
    draw.pixelShader = m_state.pixelShader;
    draw.indices = m_state.indices;
    for (size_t i = 0; i < draw.textures.size(); ++i)
        draw.textures[i] = m_state.textures[i];
    draw.renderTarget = m_state.renderTargets[0];
    draw.whileLost = IsLost();
    draw.streamCount = m_streamsSet;
    for (size_t i = 0; i < m_streamsSet; ++i)
        draw.streams[i] = m_state.streams[i];
    if (!full)
        return;
    // Only a full ring moves its oldest position, which is also the place the next draw writes.
    if (++m_drawsOldest == kKeptDraws)
        m_drawsOldest = 0;
    // The next draw writes over the record now oldest, untouched for as many draws as the ring holds: it is
    // fetched now, to be in the cache by then.
    const char* next = reinterpret_cast<const char*>(&m_draws[m_drawsOldest]);
    // Steps by 64 bytes through the fields up to the second stream; the 1 asks for the memory in
    // order to write it.
    for (size_t at = 0; at < offsetof(KeptDraw, streams) + 2 * sizeof(testing::d3d9::StreamSource); at += 64)
        __builtin_prefetch(next + at, 1);
}

// Lists the objects that stop a Reset. Skipped are those of other devices, those that count on
// another object (a cube's level surface counts on the cube), and those with no references left
// from the program, which a binding alone may keep alive. Textures and buffers outside the default
// pool do not block.
std::vector<std::string> Device9::ResetBlockers()
{
    std::vector<std::string> blockers;
    for (ObjectCore* object : World::Instance().LiveObjects()) {
        if (object->Device() != this || object->RefOwner() != object || object->References() == 0)
            continue;
        switch (object->Kind()) {
        case ObjectKind::Texture:
        case ObjectKind::CubeTexture:
        case ObjectKind::VolumeTexture:
            if (dynamic_cast<TextureCore*>(object)->Pool() == D3DPOOL_DEFAULT)
                blockers.push_back(DescribeBlocker(*object, "default pool"));
            break;
        case ObjectKind::VertexBuffer:
        case ObjectKind::IndexBuffer:
            if (dynamic_cast<BufferCore*>(object)->Pool() == D3DPOOL_DEFAULT)
                blockers.push_back(DescribeBlocker(*object, "default pool"));
            break;
        case ObjectKind::Surface: {
            auto* surface = static_cast<Surface9*>(object);
            // The implicit surfaces are in the default pool as well, so their role is tested first
            // to give the more exact reason.
            if (surface->Role() == SurfaceRole::BackBuffer || surface->Role() == SurfaceRole::AutoDepth)
                blockers.push_back(DescribeBlocker(*object, "a reference to an implicit surface"));
            else if (surface->Desc().Pool == D3DPOOL_DEFAULT)
                blockers.push_back(DescribeBlocker(*object, "default pool"));
            break;
        }
        case ObjectKind::SwapChain:
            // The device's own chain is left out because Reset replaces it; one the program made
            // must be released first.
            if (object != m_swapChain)
                blockers.push_back(DescribeBlocker(*object, "additional swap chain"));
            break;
        default:
            break;
        }
    }
    return blockers;
}

// Reports what the program still holds as its last reference to the device goes. The list is made
// before UnbindAll, while the objects are as the program left them. An object counted on another
// is not listed separately, and an empty list makes no report.
void Device9::OnUnreferenced()
{
    testing::d3d9::LeakReport report;
    report.owner = Unknown();
    report.ownerKind = ObjectKind::Device;
    for (ObjectCore* object : World::Instance().LiveObjects()) {
        if (object->Device() != this || object->RefOwner() != object || object->References() == 0)
            continue;
        ObjectInfo info;
        object->Describe(info);
        report.leaked.push_back(info);
    }
    if (!report.leaked.empty())
        World::Instance().AddLeakReport(std::move(report));
    UnbindAll();
}

// The rasteriser goes last, so that the bindings and implicit objects dropped before it can still
// have their GL copies forgotten.
void Device9::OnDestroy()
{
    UnbindAll();
    DropImplicitObjects();
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<KeptDraw>().swap(m_draws);
    m_drawsOldest = 0;
    m_readWindows.clear();
    m_rasteriser.reset();
}

// A scripted answer is returned first and also becomes the device's state, so the other methods
// agree with it. With a script of lost and then not reset, the third call finds no script and
// still answers not reset. An answer other than these two or D3D_OK is returned without changing
// the state.
HRESULT Device9::TestCooperativeLevel()
{
    CallScope call(Method::TestCooperativeLevel, this, {});
    if (call.Stopped())
        return call.Result();
    if (!m_cooperativeScript.empty()) {
        HRESULT answer = m_cooperativeScript.front();
        m_cooperativeScript.pop_front();
        if (answer == D3DERR_DEVICELOST)
            m_cooperative = Cooperative::Lost;
        else if (answer == D3DERR_DEVICENOTRESET)
            m_cooperative = Cooperative::NotReset;
        else if (answer == D3D_OK)
            m_cooperative = Cooperative::Operational;
        return call.Return(answer);
    }
    return call.Return(CooperativeLevel());
}

HRESULT Device9::GetDirect3D(IDirect3D9** ppD3D9)
{
    CallScope call(Method::GetDirect3D, this, {Word(ppD3D9)});
    // The pointer is checked before Stopped() because it is written first: a call that is stopped
    // still leaves null in it.
    if (!ppD3D9)
        return call.Refuse("null out-pointer");
    *ppD3D9 = nullptr;
    if (call.Stopped())
        return call.Result();
    // The caller gets its own reference and must release it.
    m_direct3D->AddRefExternal();
    *ppD3D9 = m_direct3D;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetDeviceCaps(D3DCAPS9* pCaps)
{
    CallScope call(Method::GetDeviceCaps, this, {Word(pCaps)});
    if (!pCaps)
        return call.Refuse("null caps");
    if (call.Stopped())
        return call.Result();
    *pCaps = m_caps;
    return call.Return(D3D_OK);
}

HRESULT Device9::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* pParameters)
{
    CallScope call(Method::GetCreationParameters, this, {Word(pParameters)});
    if (!pParameters)
        return call.Refuse("null out-pointer");
    if (call.Stopped())
        return call.Result();
    *pParameters = D3DDEVICE_CREATION_PARAMETERS{m_identity.adapter, m_identity.type, m_identity.focusWindow,
                                                 m_identity.behaviour};
    return call.Return(D3D_OK);
}

// Makes a chain that belongs to the caller, unlike the implicit one, and that must be released
// before a Reset. The parameters are checked before anything is made, and the reason for a refusal
// goes into the record's note.
HRESULT Device9::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                           IDirect3DSwapChain9** pSwapChain)
{
    CallScope call(Method::CreateAdditionalSwapChain, this, {Word(pPresentationParameters), Word(pSwapChain)});
    if (pPresentationParameters)
        call.SetPresentParameters(*pPresentationParameters);
    if (!pPresentationParameters || !pSwapChain)
        return call.Refuse("null presentation parameters or out-pointer");
    *pSwapChain = nullptr;
    if (call.Stopped())
        return call.Result();
    std::string reason;
    HRESULT checked = CheckPresentParameters(PresentCheck{m_adapter, m_type, m_identity.focusWindow, true},
                                             *pPresentationParameters, reason);
    if (FAILED(checked))
        return call.Return(checked, reason);
    SwapChain9* chain = World::Instance().Make<SwapChain9>(this, *pPresentationParameters);
    chain->SetCreatedBy(call.Sequence());
    chain->SetParent(this, false);
    // The chain starts with the caller's reference, so a failed Build can undo everything through
    // the single release below.
    chain->StartReferenced();
    if (!chain->Build()) {
        chain->ReleaseExternal();
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "the back buffers cannot be kept");
    }
    *pSwapChain = chain;
    return call.Return(D3D_OK);
}

// All the checks come before the teardown, so a refusal leaves the bindings and implicit objects
// as they were. A refusal for live objects or bad parameters still marks the device as not reset,
// while one inside a scene, or with the device lost, keeps its state. Once the checks pass, the
// old objects go, the new parameters are stored, and objects and defaults are built from them.
HRESULT Device9::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters)
{
    CallScope call(Method::Reset, this, {Word(pPresentationParameters)});
    if (pPresentationParameters)
        call.SetPresentParameters(*pPresentationParameters);
    if (!pPresentationParameters)
        return call.Refuse("null presentation parameters");
    if (call.Stopped()) {
        // A Reset that fails leaves the device waiting for another one.
        if (call.Faulted())
            m_cooperative = Cooperative::NotReset;
        return call.Result();
    }
    if (m_state.inScene)
        return call.Refuse("Reset between BeginScene and EndScene");
    // Lost must first become NotReset, through AllowReset or a scripted answer, before a Reset can
    // go on.
    if (m_cooperative == Cooperative::Lost)
        return call.Return(D3DERR_DEVICELOST, "the device cannot be reset yet");
    std::vector<std::string> blockers = ResetBlockers();
    if (!blockers.empty()) {
        std::string text = "objects that must be released before Reset are alive:";
        for (const std::string& blocker : blockers)
            text += " " + blocker + ";";
        m_cooperative = Cooperative::NotReset;
        return call.Refuse(text);
    }
    std::string reason;
    HRESULT checked = CheckPresentParameters(PresentCheck{m_adapter, m_type, m_identity.focusWindow, false},
                                             *pPresentationParameters, reason);
    if (FAILED(checked)) {
        m_cooperative = Cooperative::NotReset;
        return call.Return(checked, reason);
    }
    // Unbinding comes first, since the old back buffer and depth surface are still bound and would
    // otherwise be held by the state.
    UnbindAll();
    DropImplicitObjects();
    m_parameters = *pPresentationParameters;
    // The old objects are gone by now, so a failure leaves the device without its targets until
    // another Reset succeeds.
    if (!MakeImplicitObjects()) {
        m_cooperative = Cooperative::NotReset;
        return call.Return(D3DERR_OUTOFVIDEOMEMORY, "the back buffers cannot be kept");
    }
    ResetStates();
    m_cooperative = Cooperative::Operational;
    // Answers planned for the loss just ended are dropped, so the next TestCooperativeLevel
    // reports the device as it is.
    m_cooperativeScript.clear();
    ++m_state.resets;
    return call.Return(D3D_OK);
}

// Passes its own CallScope to the swap chain, so the work there belongs to this one logged call
// and no second one is made.
HRESULT Device9::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                         const RGNDATA* pDirtyRegion)
{
    CallScope call(Method::Present, this,
                   {Word(pSourceRect), Word(pDestRect), Word(hDestWindowOverride), Word(pDirtyRegion)});
    if (call.Stopped())
        return call.Result();
    if (!m_swapChain)
        return call.Refuse("the device has no swap chain");
    return m_swapChain->PresentWithin(call, pSourceRect, pDestRect);
}

HRESULT Device9::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                               IDirect3DSurface9** ppBackBuffer)
{
    CallScope call(Method::GetBackBuffer, this,
                   {iSwapChain, iBackBuffer, static_cast<uint64_t>(Type), Word(ppBackBuffer)});
    // Additional chains cannot be reached by index. The out-pointer is nulled here because the
    // chain's own method, which handles it otherwise, is not called.
    if (iSwapChain != 0 || !m_swapChain) {
        if (ppBackBuffer)
            *ppBackBuffer = nullptr;
        return call.Refuse("the device has only swap chain 0");
    }
    return m_swapChain->GetBackBufferWithin(call, iBackBuffer, Type, ppBackBuffer);
}

} // namespace plat::d3d9
