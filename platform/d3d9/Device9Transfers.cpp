// Device9: Clear and the calls that move bytes between surfaces and textures.

#include "platform/d3d9/Device9.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/PixelTransfer.h"
#include "platform/d3d9/Rasteriser.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/TextureCore.h"
#include "platform/d3d9/Volume9.h"

#include <algorithm>
#include <cstring>

namespace plat::d3d9 {

using testing::d3d9::Method;

namespace {

// The rectangle's four edges become four extra arguments of the call, each signed LONG
// reinterpreted as unsigned, so a left of -1 is passed as 0xFFFFFFFF. A null rectangle adds
// nothing; the callers have already passed the pointer itself as an argument, which tells a null
// rectangle from a given one.
void AddRectArgs(CallScope& call, const RECT* rect)
{
    if (!rect)
        return;
    call.AddArg(static_cast<uint32_t>(rect->left));
    call.AddArg(static_cast<uint32_t>(rect->top));
    call.AddArg(static_cast<uint32_t>(rect->right));
    call.AddArg(static_cast<uint32_t>(rect->bottom));
}

// Right and bottom are exclusive: a 640x480 surface gives 0, 0, 640, 480. The other helpers here
// rely on that convention when they compare edges with Width and Height.
RECT WholeOf(const Surface9& surface)
{
    return RECT{0, 0, static_cast<LONG>(surface.Desc().Width), static_cast<LONG>(surface.Desc().Height)};
}

// An empty or inverted rectangle fails too, because left must be less than right and top less than
// bottom. Those signed tests come first for a reason: once they hold, right and bottom are above
// zero, so the casts to UINT cannot turn a negative edge into a huge one.
bool RectInside(const RECT& rect, const Surface9& surface)
{
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           static_cast<UINT>(rect.right) <= surface.Desc().Width &&
           static_cast<UINT>(rect.bottom) <= surface.Desc().Height;
}

// For DXT a rectangle must lie on block edges, or end on the surface's own edge.
bool RectOnBlocks(const RECT& rect, const Surface9& surface)
{
    if (!IsBlockFormat(surface.Desc().Format))
        return true;
    // The second test admits the partial block at the far edge. On a surface 10 wide, a right edge
    // of 8 or 10 passes and 9 does not.
    auto onEdge = [](LONG value, UINT edge) { return value % 4 == 0 || static_cast<UINT>(value) == edge; };
    // Left and top get no such exception, since a copy has to start at the first pixel of a block.
    return rect.left % 4 == 0 && rect.top % 4 == 0 && onEdge(rect.right, surface.Desc().Width) &&
           onEdge(rect.bottom, surface.Desc().Height);
}

// The result never has a negative width or height. For spans 0 to 10 and 20 to 30 the raw answer
// is left 20, right 10; right is then raised to 20, which leaves an empty rectangle. Clear depends
// on this, as it clips in several steps and passes the result on without testing it for emptiness.
RECT Intersect(const RECT& a, const RECT& b)
{
    RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    if (result.right < result.left)
        result.right = result.left;
    if (result.bottom < result.top)
        result.bottom = result.top;
    return result;
}

// Copies row by row because the two sides may have different pitches, both between rows and
// between slices. Taking the smaller row length, row count and depth keeps the copy within both
// volumes, and padding after each row is left alone. Rows and RowBytes are the storage's own
// units, so the bytes are moved without any look at the format.
void CopyVolume(const ImageStorage& source, ImageStorage& destination)
{
    size_t rowBytes = std::min(source.RowBytes(), destination.RowBytes());
    UINT rows = std::min(source.Rows(), destination.Rows());
    UINT slices = std::min(source.Depth(), destination.Depth());
    for (UINT z = 0; z < slices; ++z) {
        for (UINT row = 0; row < rows; ++row) {
            const BYTE* in = source.Data() + static_cast<size_t>(z) * source.SlicePitch() +
                             static_cast<size_t>(row) * source.Pitch();
            BYTE* out = destination.Data() + static_cast<size_t>(z) * destination.SlicePitch() +
                        static_cast<size_t>(row) * destination.Pitch();
            std::memcpy(out, in, rowBytes);
        }
    }
}

} // namespace

HRESULT Device9::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z, DWORD Stencil)
{
    CallScope call(Method::Clear, this, {Count, Word(pRects), Flags, Color, FloatWord(Z), Stencil});
    // The rectangles join the call's arguments before the first possible exit. At most 64 of them
    // are added, a limit on the arguments only: the loop at the end of the method still clears all
    // Count rectangles.
    if (pRects) {
        for (DWORD i = 0; i < Count && i < 64; ++i) {
            call.AddArg(static_cast<uint32_t>(pRects[i].x1));
            call.AddArg(static_cast<uint32_t>(pRects[i].y1));
            call.AddArg(static_cast<uint32_t>(pRects[i].x2));
            call.AddArg(static_cast<uint32_t>(pRects[i].y2));
        }
    }
    if (call.Stopped())
        return call.Result();
    if (Count > 0 && !pRects)
        return call.Refuse("a rectangle count without rectangles");
    // Unlike Refuse, Reject decides whether the call ends here. When it returns false the clear
    // goes on, and with a Count of 0 the rectangles are ignored and the whole area is cleared.
    if (Count == 0 && pRects && call.Reject("rectangles with a count of 0"))
        return call.Result();
    if (Flags == 0 || (Flags & ~static_cast<DWORD>(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)))
        return call.Refuse("flags other than D3DCLEAR_TARGET, ZBUFFER and STENCIL");
    // Target 0 is required even when only depth or stencil is cleared, because its size bounds the
    // area worked out below.
    Surface9* target = Own<Surface9>(m_state.renderTargets[0]);
    if (!target)
        return call.Refuse("no render target");
    Surface9* depth = Own<Surface9>(m_state.depthStencil);
    if ((Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !depth)
        return call.Refuse("D3DCLEAR_ZBUFFER or D3DCLEAR_STENCIL without a depth/stencil surface");
    // The check above has already established that depth is not null whenever this flag is set, so
    // the order of the two matters.
    if ((Flags & D3DCLEAR_STENCIL) && StencilBits(depth->Desc().Format) == 0)
        return call.Refuse("D3DCLEAR_STENCIL on a depth surface without stencil bits");
    // The condition is written as a negated range so that a NaN is refused as well: both
    // comparisons are false for it. Without D3DCLEAR_ZBUFFER, Z is not looked at.
    if ((Flags & D3DCLEAR_ZBUFFER) && !(Z >= 0.0f && Z <= 1.0f))
        return call.Refuse("a depth value outside 0 to 1");

    // The viewport limits a clear just as it limits drawing. It is clipped to target 0: with a
    // target 800 wide, a viewport at X 700 with Width 200 ends at 800, not 900.
    const D3DVIEWPORT9& viewport = m_state.viewport;
    RECT area =
        Intersect(RECT{static_cast<LONG>(viewport.X), static_cast<LONG>(viewport.Y),
                       static_cast<LONG>(viewport.X + viewport.Width), static_cast<LONG>(viewport.Y + viewport.Height)},
                  WholeOf(*target));
    // With the scissor test on, a clear touches only the scissor rectangle.
    if (m_state.renderStates[D3DRS_SCISSORTESTENABLE])
        area = Intersect(area, m_state.scissorRect);
    // Clears one already clipped region on everything that Flags selects. It captures by
    // reference, so it must stay local to this call.
    auto clearRegion = [&](const RECT& region) {
        if (Flags & D3DCLEAR_TARGET) {
            // Each bound target gets the same colour, not just target 0. The region is clipped
            // again for each surface, as a target may be smaller than the area taken from target
            // 0.
            for (IDirect3DSurface9* bound : m_state.renderTargets) {
                Surface9* surface = Own<Surface9>(bound);
                if (!surface)
                    continue;
                // Pixels GL holds are cleared there, without a trip through the bytes.
                const RECT part = Intersect(region, WholeOf(*surface));
                if (!m_rasteriser || !m_rasteriser->Clear(*surface, part, D3DCLEAR_TARGET, Color, Z, Stencil))
                    FillColour(surface->Storage(), part, Color);
            }
        }
        if (Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) {
            const RECT part = Intersect(region, WholeOf(*depth));
            const DWORD depthFlags = Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
            // Without a rasteriser, or when it returns false, the clear is done on the bytes in
            // storage instead. Colour above follows the same pattern, so the region is cleared in
            // one of the two places.
            if (!m_rasteriser || !m_rasteriser->Clear(*depth, part, depthFlags, Color, Z, Stencil))
                FillDepthStencil(depth->Storage(), part, Flags, Z, Stencil);
        }
    };
    // Region by region, without a list: a frame clears several times.
    if (Count == 0) {
        // Count is 0, so the whole area is one region.
        clearRegion(area);
    } else {
        // Rectangles are cut to the viewport and scissor area. One that lies wholly outside comes
        // out empty rather than failing the call.
        for (DWORD i = 0; i < Count; ++i)
            clearRegion(Intersect(area, RECT{pRects[i].x1, pRects[i].y1, pRects[i].x2, pRects[i].y2}));
    }
    return call.Return(D3D_OK);
}

HRESULT Device9::StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                             IDirect3DSurface9* pDestSurface, const RECT* pDestRect, D3DTEXTUREFILTERTYPE Filter)
{
    CallScope call(
        Method::StretchRect, this,
        {Word(pSourceSurface), Word(pSourceRect), Word(pDestSurface), Word(pDestRect), static_cast<uint64_t>(Filter)});
    AddRectArgs(call, pSourceRect);
    AddRectArgs(call, pDestRect);
    if (call.Stopped())
        return call.Result();
    Surface9* source = Own<Surface9>(pSourceSurface);
    Surface9* destination = Own<Surface9>(pDestSurface);
    if (!source || !destination)
        return call.Refuse("not surfaces of this device");
    if (source == destination)
        return call.Refuse("source and destination are the same surface");
    if (Filter != D3DTEXF_NONE && Filter != D3DTEXF_POINT && Filter != D3DTEXF_LINEAR)
        return call.Refuse("StretchRect filters with NONE, POINT or LINEAR");
    if (source->Desc().Pool != D3DPOOL_DEFAULT || destination->Desc().Pool != D3DPOOL_DEFAULT)
        return call.Refuse("StretchRect works between D3DPOOL_DEFAULT surfaces");
    if (destination->Multisampled())
        return call.Refuse("the destination is multisampled");
    // Both storages are about to be read or written directly, so neither may be in the caller's
    // hands through a lock.
    if (source->Storage().Locked() || destination->Storage().Locked())
        return call.Refuse("a surface is locked");

    // Depth surfaces leave by this branch before the role checks below, which are meant for
    // colour. Mixing a depth surface with a colour one fails on the first two conditions, and even
    // a rectangle covering the whole surface is refused, since only null pointers pass.
    if (source->IsDepthStencil() || destination->IsDepthStencil()) {
        if (!source->IsDepthStencil() || !destination->IsDepthStencil() ||
            source->Desc().Format != destination->Desc().Format || source->Desc().Width != destination->Desc().Width ||
            source->Desc().Height != destination->Desc().Height || pSourceRect || pDestRect || Filter != D3DTEXF_NONE)
            return call.Refuse("depth/stencil surfaces are copied whole, to one of the same format and size, "
                               "with D3DTEXF_NONE");
        if (m_state.inScene)
            return call.Refuse("depth/stencil surfaces are copied outside BeginScene/EndScene");
        CopyPixels(source->Storage(), WholeOf(*source), destination->Storage(), 0, 0);
        return call.Return(D3D_OK);
    }
    // From here on the destination is a render target or an offscreen plain surface. A plain one
    // is the stricter case: it needs a plain source and, further down, rectangles of equal size.
    bool plainDestination = destination->Role() == SurfaceRole::Plain;
    if (!destination->IsRenderTarget() && !plainDestination)
        return call.Refuse("the destination is neither a render target nor an offscreen plain surface");
    if (plainDestination && source->Role() != SurfaceRole::Plain)
        return call.Refuse("an offscreen plain destination takes only an offscreen plain source");
    // A texture level can be a source only if its texture was created as a render target.
    if (source->Role() == SurfaceRole::TextureLevel && !source->IsRenderTarget())
        return call.Refuse("the source is a level of a texture that is not a render target");

    RECT sourceRect = pSourceRect ? *pSourceRect : WholeOf(*source);
    RECT destinationRect = pDestRect ? *pDestRect : WholeOf(*destination);
    if (!RectInside(sourceRect, *source) || !RectInside(destinationRect, *destination))
        return call.Refuse("a rectangle outside its surface or empty");
    // Sizes are compared, not positions: 0,0-32,32 to 64,64-96,96 passes, while 0,0-32,32 to
    // 0,0-64,64 is refused. Render targets skip this test and may be stretched.
    if (plainDestination && (sourceRect.right - sourceRect.left != destinationRect.right - destinationRect.left ||
                             sourceRect.bottom - sourceRect.top != destinationRect.bottom - destinationRect.top))
        return call.Refuse("offscreen plain surfaces are not stretched");
    // The formats may differ here, unlike in the update calls below. StretchPixels reports by its
    // return value whether it can convert the pair, and a false becomes a refusal naming both
    // formats.
    if (!StretchPixels(source->Storage(), sourceRect, destination->Storage(), destinationRect))
        return call.Refuse(std::string("no conversion from ") + FormatName(source->Desc().Format) + " to " +
                           FormatName(destination->Desc().Format));
    return call.Return(D3D_OK);
}

HRESULT Device9::UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                               IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint)
{
    CallScope call(Method::UpdateSurface, this,
                   {Word(pSourceSurface), Word(pSourceRect), Word(pDestinationSurface), Word(pDestPoint)});
    AddRectArgs(call, pSourceRect);
    if (pDestPoint) {
        call.AddArg(static_cast<uint32_t>(pDestPoint->x));
        call.AddArg(static_cast<uint32_t>(pDestPoint->y));
    }
    if (call.Stopped())
        return call.Result();
    Surface9* source = Own<Surface9>(pSourceSurface);
    Surface9* destination = Own<Surface9>(pDestinationSurface);
    if (!source || !destination)
        return call.Refuse("not surfaces of this device");
    if (source->Desc().Pool != D3DPOOL_SYSTEMMEM || destination->Desc().Pool != D3DPOOL_DEFAULT)
        return call.Refuse("UpdateSurface copies from D3DPOOL_SYSTEMMEM to D3DPOOL_DEFAULT");
    if (source->Desc().Format != destination->Desc().Format)
        return call.Refuse("the surfaces differ in format");
    if (source->Multisampled() || destination->Multisampled() || destination->IsDepthStencil())
        return call.Refuse("multisampled or depth/stencil surfaces cannot be updated");
    if (source->Storage().Locked() || destination->Storage().Locked())
        return call.Refuse("a surface is locked");
    RECT sourceRect = pSourceRect ? *pSourceRect : WholeOf(*source);
    LONG x = pDestPoint ? pDestPoint->x : 0;
    LONG y = pDestPoint ? pDestPoint->y : 0;
    // The destination takes its size from the source, as nothing is scaled. Source 16,16-48,32
    // placed at point 8,4 gives 8,4-40,20, and a null point means the top left corner.
    RECT destinationRect{x, y, x + (sourceRect.right - sourceRect.left), y + (sourceRect.bottom - sourceRect.top)};
    // This also catches a negative destination point, which is what makes the casts of x and y to
    // UINT in the copy below valid.
    if (!RectInside(sourceRect, *source) || !RectInside(destinationRect, *destination))
        return call.Refuse("a rectangle outside its surface or empty");
    // The source rectangle may end on the surface's own edge, but the destination point must be a
    // multiple of 4 both ways: 8,4 passes, 6,4 does not.
    if (IsBlockFormat(source->Desc().Format) && (!RectOnBlocks(sourceRect, *source) || x % 4 != 0 || y % 4 != 0))
        return call.Refuse("DXT rectangles and points lie on 4x4 blocks");
    CopyPixels(source->Storage(), sourceRect, destination->Storage(), static_cast<UINT>(x), static_cast<UINT>(y));
    return call.Return(D3D_OK);
}

HRESULT Device9::UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture)
{
    CallScope call(Method::UpdateTexture, this, {Word(pSourceTexture), Word(pDestinationTexture)});
    if (call.Stopped())
        return call.Result();
    TextureCore* source = Own<TextureCore>(pSourceTexture);
    TextureCore* destination = Own<TextureCore>(pDestinationTexture);
    if (!source || !destination)
        return call.Refuse("not textures of this device");
    if (source->Pool() != D3DPOOL_SYSTEMMEM || destination->Pool() != D3DPOOL_DEFAULT)
        return call.Refuse("UpdateTexture copies from D3DPOOL_SYSTEMMEM to D3DPOOL_DEFAULT");
    if (source->Kind() != destination->Kind())
        return call.Refuse("the textures are of different types");
    if (source->Format() != destination->Format())
        return call.Refuse("the textures differ in format");
    // The source may have more (larger) levels; it is read from the level of the destination's size.
    UINT skip = 0;
    // All three dimensions must match at the same level. For a 256x256 source and a 64x64
    // destination the loop stops at skip 2. If no level matches, skip ends equal to the source's
    // level count.
    while (skip < source->Levels() && (LevelSize(source->Width(), skip) != destination->Width() ||
                                       LevelSize(source->Height(), skip) != destination->Height() ||
                                       LevelSize(source->Depth(), skip) != destination->Depth()))
        ++skip;
    // The remaining source levels must cover the destination's. A 256x256 source with 9 levels
    // leaves 7 after a skip of 2, enough for a full 64x64 chain of 7; with 5 levels it leaves 3
    // and is refused. Skip never exceeds Levels, so the unsigned subtraction cannot wrap.
    if (skip == source->Levels() || source->Levels() - skip < destination->Levels())
        return call.Refuse("the source has no levels of the destination's sizes");
    for (UINT face = 0; face < destination->Faces(); ++face) {
        for (UINT level = 0; level < destination->Levels(); ++level) {
            // Volume levels have slices and are reached without a face, so they take their own
            // copy. Kinds were compared above, so testing the destination settles it for the
            // source too.
            if (destination->Kind() == ObjectKind::VolumeTexture) {
                Volume9* from = source->VolumeLevel(level + skip);
                Volume9* to = destination->VolumeLevel(level);
                if (from->Storage().Locked() || to->Storage().Locked())
                    return call.Refuse("a level is locked");
                CopyVolume(from->Storage(), to->Storage());
                continue;
            }
            // Only the source index is shifted by skip: with a skip of 2, destination level 0 is
            // read from source level 2.
            Surface9* from = source->Level(face, level + skip);
            Surface9* to = destination->Level(face, level);
            if (from->Storage().Locked() || to->Storage().Locked())
                return call.Refuse("a level is locked");
            CopyPixels(from->Storage(), WholeOf(*from), to->Storage(), 0, 0);
        }
    }
    return call.Return(D3D_OK);
}

HRESULT Device9::GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface)
{
    CallScope call(Method::GetRenderTargetData, this, {Word(pRenderTarget), Word(pDestSurface)});
    if (call.Stopped())
        return call.Result();
    Surface9* source = Own<Surface9>(pRenderTarget);
    Surface9* destination = Own<Surface9>(pDestSurface);
    if (!source || !destination)
        return call.Refuse("not surfaces of this device");
    if (!source->IsRenderTarget())
        return call.Refuse("the source is not a render target");
    if (source->Multisampled())
        return call.Refuse("the source is multisampled");
    if (destination->Desc().Pool != D3DPOOL_SYSTEMMEM)
        return call.Refuse("the destination is not in D3DPOOL_SYSTEMMEM");
    // The copy is one to one, with no conversion or scaling, so format and both dimensions must be
    // equal.
    if (source->Desc().Format != destination->Desc().Format || source->Desc().Width != destination->Desc().Width ||
        source->Desc().Height != destination->Desc().Height)
        return call.Refuse("the surfaces differ in format or size");
    if (destination->Storage().Locked())
        return call.Refuse("the destination is locked");
    // The target's whole contents land at 0, 0 of the system memory surface, where the caller can
    // then lock and read them.
    CopyPixels(source->Storage(), WholeOf(*source), destination->Storage(), 0, 0);
    return call.Return(D3D_OK);
}

} // namespace plat::d3d9
