/*
 * Reads an image from a file or from memory and turns it into a filled Direct3D 9 texture. Each
 * maker asks the device for its limits, settles format, size and levels in one plan, prepares the
 * level bytes in ordinary memory and only then creates the texture. The plan ties the steps
 * together: the byte preparation, the create call and the writing loops all take their sizes from
 * it, so it must not change once made. Creation and filling are passed as lambdas to one shared
 * routine, which adds a system-memory copy where the pool needs it and releases everything on
 * failure.
 */
#include "platform/d3dx9/TextureLoader.h"

#include "platform/d3dx9/FileBytes.h"
#include "platform/d3dx9/ImageOps.h"
#include "platform/d3dx9/PixelFormats.h"
#include "platform/d3dx9/SteeringState.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat::d3dx9 {

namespace {

// What the loader asks of the device before it makes anything.
class DeviceFacts
{
public:
    // Any of these three queries failing leaves m_ok false, and the makers then give up. The
    // device must not be null; LoadTexture has checked that.
    explicit DeviceFacts(IDirect3DDevice9* device)
    {
        D3DDEVICE_CREATION_PARAMETERS creation{};
        D3DDISPLAYMODE mode{};
        if (FAILED(device->GetDeviceCaps(&m_caps)) || FAILED(device->GetCreationParameters(&creation)) ||
            FAILED(device->GetDirect3D(&m_direct3D)) || !m_direct3D)
            return;
        m_adapter = creation.AdapterOrdinal;
        m_type = creation.DeviceType;
        // Failure here is not fatal: the member's preset X8R8G8B8 then stands in as the display
        // format for the format checks.
        if (SUCCEEDED(m_direct3D->GetAdapterDisplayMode(m_adapter, &mode)))
            m_adapterFormat = mode.Format;
        m_ok = true;
    }
    ~DeviceFacts()
    {
        // GetDirect3D adds a reference, which this object owns. The constructor's early return
        // still ends in a complete object, so the reference is given back in that case too.
        if (m_direct3D)
            m_direct3D->Release();
    }
    // A copy would release the same Direct3D reference a second time.
    DeviceFacts(const DeviceFacts&) = delete;
    DeviceFacts& operator=(const DeviceFacts&) = delete;

    bool Ok() const { return m_ok; }
    const D3DCAPS9& Caps() const { return m_caps; }
    // Call only after Ok() has returned true, since m_direct3D may be null otherwise. Only plain
    // D3D_OK counts as support; another success code, such as D3DOK_NOAUTOGEN, is taken as a no.
    bool Supports(DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format) const
    {
        return m_direct3D->CheckDeviceFormat(m_adapter, m_type, m_adapterFormat, usage, type, format) == D3D_OK;
    }

private:
    bool m_ok = false;
    D3DCAPS9 m_caps{};
    IDirect3D9* m_direct3D = nullptr;
    UINT m_adapter = 0;
    D3DDEVTYPE m_type = D3DDEVTYPE_HAL;
    D3DFORMAT m_adapterFormat = D3DFMT_X8R8G8B8;
};

// The decisions of MakePlan. Level numbers in a plan count from the texture's top level; skip is
// added to find the matching level in the file.
struct Plan
{
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT width = 0, height = 0, depth = 1, levels = 1;
    UINT skip = 0;    // file levels left out at the top
    bool raw = false; // the file's bytes as they are
};

// The four special values are treated alike and mean that the file's value is taken. Whether a
// size must then be rounded up to a power of two is decided separately, from the device's
// capabilities.
bool IsDefault(UINT value)
{
    return value == 0 || value == D3DX_DEFAULT || value == D3DX_DEFAULT_NONPOW2 || value == D3DX_FROM_FILE;
}

bool IsPowerOfTwo(UINT value)
{
    // A power of two has a single bit set, which subtracting 1 clears: 64 & 63 is 0, but 96 & 95
    // is 64. Zero would pass that test, so it is excluded first.
    return value != 0 && (value & (value - 1)) == 0;
}

// Gives 128 for 100, leaves 64 as it is and gives 1 for 0. The second loop condition stops at the
// highest bit, because one more shift would make the result 0 and the loop endless.
UINT RoundUpToPowerOfTwo(UINT value)
{
    UINT result = 1;
    while (result < value && result < 0x80000000u)
        result <<= 1;
    return result;
}

// Counts the levels down to 1x1x1, halving all sides together and holding each at 1. 256x64x1
// gives 9, and 5x3x1 gives 3: 5x3, 2x1, 1x1.
UINT FullChain(UINT width, UINT height, UINT depth)
{
    UINT levels = 1;
    while (width > 1 || height > 1 || depth > 1) {
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
        depth = std::max(1u, depth / 2);
        ++levels;
    }
    return levels;
}

UINT Shrunk(UINT size, UINT level)
{
    // Shifting a 32-bit value by 32 or more is undefined, hence the limit of 31. The lower bound
    // of 1 keeps the short side of a long image valid: 20 is 2 at level 3 and 1 at level 5.
    return std::max(1u, size >> std::min(level, 31u));
}

// The formats to try, best first, for an image of `wanted` pixels.
std::vector<D3DFORMAT> Candidates(D3DFORMAT wanted, bool alpha)
{
    std::vector<D3DFORMAT> list{wanted};
    // Block formats have no substitute: if the device lacks the one wanted, MakePlan fails.
    if (IsBlockFormat(wanted))
        return list;
    switch (wanted) {
    case D3DFMT_L8:
        list.push_back(D3DFMT_X8R8G8B8);
        break;
    case D3DFMT_A8:
    case D3DFMT_A8L8:
        list.push_back(D3DFMT_A8R8G8B8);
        break;
    default:
        break;
    }
    // A format may appear twice in the list, which does no harm because MakePlan stops at the
    // first that fits.
    if (alpha)
        list.insert(list.end(), {D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5, D3DFMT_A8B8G8R8});
    else
        list.insert(list.end(), {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A8R8G8B8});
    return list;
}

// Settles things in a fixed order, as each step uses the one before: skipped levels, format, size,
// power-of-two rounding, level count, device limits, and last whether the file's bytes can be used
// as they are. The plan is only meaningful when D3D_OK is returned.
HRESULT MakePlan(const DeviceFacts& facts, const Image& image, const TextureRequest& request, D3DRESOURCETYPE type,
                 Plan& plan)
{
    const D3DXIMAGE_INFO& info = image.info;
    plan = Plan{};
    // The skip count sits in the upper bits of the mip filter. D3DX_DEFAULT must be kept out, as
    // its set bits would read as a count. The limit leaves one level: skipping 6 of 4 levels gives
    // 3. MipLevels has to be at least 1, or the subtraction wraps.
    if (info.ImageFileFormat == D3DXIFF_DDS && request.mipFilter != D3DX_DEFAULT)
        plan.skip = std::min((request.mipFilter >> D3DX_SKIP_DDS_MIP_LEVELS_SHIFT) & D3DX_SKIP_DDS_MIP_LEVELS_MASK,
                             info.MipLevels - 1);
    // From here on the file counts as if it began at the first level kept: 256x128 with two levels
    // skipped is 64x32.
    UINT fileWidth = Shrunk(info.Width, plan.skip), fileHeight = Shrunk(info.Height, plan.skip);
    UINT fileDepth = Shrunk(info.Depth, plan.skip), fileLevels = info.MipLevels - plan.skip;

    bool convertible = IsConvertible(image.format);
    bool alpha = request.colorKey != 0;
    if (const FormatInfo* described = FindFormat(info.Format))
        alpha = alpha || described->alpha;
    // The costly test, a decode of the first stored level, runs only when neither the colour key
    // nor the file's format has already called for alpha. Transparency found here puts the alpha
    // formats on the fallback list.
    if (convertible && !alpha && !image.levels.empty()) {
        const ImageLevel& top = image.levels[0];
        alpha = HasTransparency(DecodeRows(top.bytes.data(), top.width, top.height, image.format));
    }
    D3DFORMAT wanted =
        request.format == D3DFMT_UNKNOWN || request.format == D3DFMT_FROM_FILE ? info.Format : request.format;
    plan.format = D3DFMT_UNKNOWN;
    for (D3DFORMAT candidate : Candidates(wanted, alpha)) {
        // Either the bytes already are in the candidate format, or both ends can go through ARGB.
        // The first test lets block data keep its own format. The device is asked only about
        // candidates that pass.
        bool reachable = candidate == image.format || (convertible && IsConvertible(candidate));
        if (reachable && facts.Supports(request.usage, type, candidate)) {
            plan.format = candidate;
            break;
        }
    }
    if (plan.format == D3DFMT_UNKNOWN)
        return D3DERR_NOTAVAILABLE;

    plan.width = IsDefault(request.width) ? fileWidth : request.width;
    plan.height = IsDefault(request.height) ? fileHeight : request.height;
    plan.depth = type == D3DRTYPE_VOLUMETEXTURE && !IsDefault(request.depth) ? request.depth : fileDepth;
    // A cube has a single edge length, so a different height in the request or the file is
    // dropped.
    if (type == D3DRTYPE_CUBETEXTURE)
        plan.height = plan.width;
    UINT levels = IsDefault(request.levels) ? fileLevels : request.levels;

    DWORD textureCaps = facts.Caps().TextureCaps;
    bool block = IsBlockFormat(plan.format);
    bool conditional = (textureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL) != 0;
    bool pow2Needed = false;
    // A device with both flags set accepts other sizes under conditions, and block formats do not
    // meet them. So 100x60 stays as it is there when uncompressed, but becomes 128x64 on a device
    // with the power-of-two flag alone.
    if (type == D3DRTYPE_TEXTURE)
        pow2Needed = (textureCaps & D3DPTEXTURECAPS_POW2) && (!conditional || block);
    else if (type == D3DRTYPE_CUBETEXTURE)
        pow2Needed = (textureCaps & D3DPTEXTURECAPS_CUBEMAP_POW2) != 0;
    else
        pow2Needed = (textureCaps & D3DPTEXTURECAPS_VOLUMEMAP_POW2) != 0;
    bool pow2 = IsPowerOfTwo(plan.width) && IsPowerOfTwo(plan.height) && IsPowerOfTwo(plan.depth);
    // Rounding changes the size, which rules out using the raw bytes below. Convertible 2D and
    // cube images are then resized, while block data and volumes fail with D3DERR_NOTAVAILABLE.
    if (pow2Needed && !pow2) {
        plan.width = RoundUpToPowerOfTwo(plan.width);
        plan.height = RoundUpToPowerOfTwo(plan.height);
        plan.depth = RoundUpToPowerOfTwo(plan.depth);
    } else if (!pow2 && type == D3DRTYPE_TEXTURE && (textureCaps & D3DPTEXTURECAPS_POW2)) {
        levels = 1; // the device takes this size only without mip levels
    }
    // More levels than the size allows are cut off: 10 requested for 64x64 gives 7.
    plan.levels = std::min(levels, FullChain(plan.width, plan.height, plan.depth));

    const D3DCAPS9& caps = facts.Caps();
    // Checked after the rounding, because the rounded size is the one the device has to create.
    UINT largest = type == D3DRTYPE_VOLUMETEXTURE ? caps.MaxVolumeExtent : caps.MaxTextureWidth;
    UINT tallest = type == D3DRTYPE_VOLUMETEXTURE ? caps.MaxVolumeExtent : caps.MaxTextureHeight;
    if (plan.width > largest || plan.height > tallest || (type == D3DRTYPE_VOLUMETEXTURE && plan.depth > largest))
        return D3DERR_NOTAVAILABLE;

    bool sameSize = plan.width == fileWidth && plan.height == fileHeight && plan.depth == fileDepth;
    // Raw use needs the same format and size, no colour key and enough stored levels; if one of
    // these fails, the pixels must be decoded.
    plan.raw = plan.format == image.format && sameSize && request.colorKey == 0 && plan.levels <= fileLevels;
    if (!plan.raw) {
        // Block data and volumes are never converted, resized or given new levels.
        if (!convertible || !IsConvertible(plan.format) || type == D3DRTYPE_VOLUMETEXTURE) {
            // When conversion is impossible, a change of format, size or key is an error. What
            // remains is a request for too many levels, which is cut to those stored: a block
            // image with 3 levels asked for 7 gives 3 and goes raw.
            if (plan.format != image.format || !sameSize || request.colorKey != 0)
                return D3DERR_NOTAVAILABLE;
            plan.levels = std::min(plan.levels, fileLevels);
            plan.raw = true;
        }
    }
    return D3D_OK;
}

// The bytes of every level of one face, rows packed.
std::vector<std::vector<BYTE>> FaceLevels(const Image& image, UINT face, const Plan& plan,
                                          const TextureRequest& request)
{
    std::vector<std::vector<BYTE>> levels;
    // The levels are copied unchanged, starting behind the skipped ones. A raw plan has no more
    // levels than the file has left, so the index stays in range.
    if (plan.raw) {
        for (UINT level = 0; level < plan.levels; ++level)
            levels.push_back(image.Level(face, plan.skip + level).bytes);
        return levels;
    }
    const ImageLevel& top = image.Level(face, plan.skip);
    ArgbImage current = DecodeRows(top.bytes.data(), top.width, top.height, image.format);
    // Applied before resizing, while the pixels still have their stored colours; blending with
    // neighbours could keep them from matching the key.
    ApplyColourKey(current, request.colorKey);
    // Once the top level has a new size, the smaller levels in the file no longer fit below it and
    // all of them are generated instead.
    bool resized = current.width != plan.width || current.height != plan.height;
    if (resized)
        current = Resized(current, plan.width, plan.height, (request.filter & 0xFF) == D3DX_FILTER_NONE);
    UINT fileLevels = image.info.MipLevels - plan.skip;
    for (UINT level = 0; level < plan.levels; ++level) {
        if (level > 0) {
            // Stored levels are preferred while they last. With 3 in the file and 5 planned at the
            // same size, levels 1 and 2 are decoded, level 3 is made from level 2 and level 4 from
            // level 3.
            if (!resized && level < fileLevels) {
                const ImageLevel& stored = image.Level(face, plan.skip + level);
                current = DecodeRows(stored.bytes.data(), stored.width, stored.height, image.format);
                ApplyColourKey(current, request.colorKey);
            } else {
                current = NextLevel(current);
            }
        }
        // Only the output is encoded; current stays in ARGB, so the precision lost in a small
        // format does not add up down the chain.
        levels.push_back(EncodeRows(current, plan.format));
    }
    return levels;
}

// Copies row by row because the locked pitch can be larger than a packed row. It stops before the
// first row the source does not hold in full: 100 bytes at 16 a row fill 6 rows, and the rest of
// the target is left alone.
void CopyRows(const D3DLOCKED_RECT& locked, const std::vector<BYTE>& bytes, uint64_t rowBytes, uint64_t rows)
{
    BYTE* target = static_cast<BYTE*>(locked.pBits);
    for (uint64_t row = 0; row < rows && (row + 1) * rowBytes <= bytes.size(); ++row)
        std::memcpy(target + row * locked.Pitch, bytes.data() + row * rowBytes, rowBytes);
}

// Writes the levels of a 2D or cube texture through LockRect (lock(face, level, &locked)).
template <class Lock, class Unlock>
HRESULT WriteLevels(const Plan& plan, UINT face, const std::vector<std::vector<BYTE>>& levels, Lock lock, Unlock unlock)
{
    // Expects an entry in levels for each planned level, which FaceLevels supplies. The first
    // failing lock or unlock ends the loop and its result goes back to the caller.
    for (UINT level = 0; level < plan.levels; ++level) {
        D3DLOCKED_RECT locked{};
        HRESULT result = lock(face, level, &locked);
        if (FAILED(result))
            return result;
        UINT width = Shrunk(plan.width, level), height = Shrunk(plan.height, level);
        CopyRows(locked, levels[level], RowBytes(plan.format, width), RowCount(plan.format, height));
        result = unlock(face, level);
        if (FAILED(result))
            return result;
    }
    return D3D_OK;
}

// Default-pool textures cannot be locked unless dynamic: their bytes go through a
// system-memory twin and UpdateTexture.
bool NeedsStaging(const TextureRequest& request)
{
    return request.pool == D3DPOOL_DEFAULT && !(request.usage & D3DUSAGE_DYNAMIC);
}

// Writes *out only when all steps succeeded, and then passes the one reference to the caller. On
// failure the texture is released here and *out keeps its earlier value, the null set by
// LoadTexture.
template <class Texture, class Create, class Fill>
HRESULT CreateAndFill(IDirect3DDevice9* device, const TextureRequest& request, Create create, Fill fill, Texture** out)
{
    Texture* texture = nullptr;
    HRESULT result = create(request.usage, request.pool, &texture);
    if (FAILED(result))
        return result;
    if (!NeedsStaging(request)) {
        result = fill(texture);
    } else {
        Texture* staging = nullptr;
        // UpdateTexture wants a system-memory source that matches the default-pool target. Both
        // come from the same create lambda and so share size, levels and format; only usage and
        // pool differ.
        result = create(0, D3DPOOL_SYSTEMMEM, &staging);
        if (SUCCEEDED(result)) {
            result = fill(staging);
            if (SUCCEEDED(result))
                result = device->UpdateTexture(staging, texture);
            // Released whether or not filling and copying worked, as it is needed for the transfer
            // alone.
            staging->Release();
        }
    }
    if (FAILED(result)) {
        texture->Release();
        return result;
    }
    *out = texture;
    return D3D_OK;
}

} // namespace

HRESULT LoadImageBytes(const std::string& path, const void* data, size_t size, bool pixels, Image& image)
{
    // Asked before anything is read, with an empty path for an in-memory image, so a failure given
    // here replaces the load entirely.
    if (std::optional<HRESULT> failure = SteeringState::Instance().TakeImageFailure(path))
        return *failure;
    if (path.empty())
        return ReadImage(static_cast<const BYTE*>(data), size, pixels, image);
    // These bytes live only until the return, so the image has to hold its own copy of whatever it
    // keeps.
    std::optional<std::vector<BYTE>> bytes = ReadWholeFile(path.c_str());
    if (!bytes)
        return D3DXERR_INVALIDDATA;
    return ReadImage(bytes->data(), bytes->size(), pixels, image);
}

HRESULT MakeTexture(IDirect3DDevice9* device, const Image& image, const TextureRequest& request,
                    IDirect3DTexture9** texture)
{
    // Only volumes are refused. A cube map is accepted and gives a flat texture from its face 0.
    if (image.info.ResourceType == D3DRTYPE_VOLUMETEXTURE)
        return D3DXERR_INVALIDDATA;
    DeviceFacts facts(device);
    if (!facts.Ok())
        return D3DERR_INVALIDCALL;
    Plan plan;
    HRESULT result = MakePlan(facts, image, request, D3DRTYPE_TEXTURE, plan);
    if (FAILED(result))
        return result;
    std::vector<std::vector<BYTE>> levels = FaceLevels(image, 0, plan, request);
    // Called once, or twice when staging is needed, which is why usage and pool are parameters and
    // not taken from the request.
    auto create = [&](DWORD usage, D3DPOOL pool, IDirect3DTexture9** made) {
        return device->CreateTexture(plan.width, plan.height, plan.levels, usage, plan.format, pool, made, nullptr);
    };
    auto fill = [&](IDirect3DTexture9* target) {
        return WriteLevels(
            plan, 0, levels,
            [&](UINT, UINT level, D3DLOCKED_RECT* locked) { return target->LockRect(level, locked, nullptr, 0); },
            [&](UINT, UINT level) { return target->UnlockRect(level); });
    };
    return CreateAndFill(device, request, create, fill, texture);
}

HRESULT MakeCubeTexture(IDirect3DDevice9* device, const Image& image, const TextureRequest& request,
                        IDirect3DCubeTexture9** texture)
{
    if (image.info.ResourceType != D3DRTYPE_CUBETEXTURE)
        return D3DXERR_INVALIDDATA;
    DeviceFacts facts(device);
    if (!facts.Ok())
        return D3DERR_INVALIDCALL;
    Plan plan;
    HRESULT result = MakePlan(facts, image, request, D3DRTYPE_CUBETEXTURE, plan);
    if (FAILED(result))
        return result;
    // All six faces are prepared before the device creates anything, so the conversion work is
    // done with no texture to clean up.
    std::vector<std::vector<std::vector<BYTE>>> faces;
    for (UINT face = 0; face < 6; ++face)
        faces.push_back(FaceLevels(image, face, plan, request));
    auto create = [&](DWORD usage, D3DPOOL pool, IDirect3DCubeTexture9** made) {
        return device->CreateCubeTexture(plan.width, plan.levels, usage, plan.format, pool, made, nullptr);
    };
    auto fill = [&](IDirect3DCubeTexture9* target) {
        for (UINT face = 0; face < 6; ++face) {
            HRESULT written = WriteLevels(
                plan, face, faces[face],
                [&](UINT f, UINT level, D3DLOCKED_RECT* locked) {
                    return target->LockRect(static_cast<D3DCUBEMAP_FACES>(f), level, locked, nullptr, 0);
                },
                [&](UINT f, UINT level) { return target->UnlockRect(static_cast<D3DCUBEMAP_FACES>(f), level); });
            if (FAILED(written))
                return written;
        }
        return D3D_OK;
    };
    return CreateAndFill(device, request, create, fill, texture);
}

HRESULT MakeVolumeTexture(IDirect3DDevice9* device, const Image& image, const TextureRequest& request,
                          IDirect3DVolumeTexture9** texture)
{
    if (image.info.ResourceType == D3DRTYPE_CUBETEXTURE)
        return D3DXERR_INVALIDDATA;
    DeviceFacts facts(device);
    if (!facts.Ok())
        return D3DERR_INVALIDCALL;
    Plan plan;
    HRESULT result = MakePlan(facts, image, request, D3DRTYPE_VOLUMETEXTURE, plan);
    if (FAILED(result))
        return result;
    // One call covers the whole volume: a plan for a volume that succeeds is raw, and its level
    // bytes hold the slices one after another.
    std::vector<std::vector<BYTE>> levels = FaceLevels(image, 0, plan, request);
    auto create = [&](DWORD usage, D3DPOOL pool, IDirect3DVolumeTexture9** made) {
        return device->CreateVolumeTexture(plan.width, plan.height, plan.depth, plan.levels, usage, plan.format, pool,
                                           made, nullptr);
    };
    auto fill = [&](IDirect3DVolumeTexture9* target) {
        for (UINT level = 0; level < plan.levels; ++level) {
            D3DLOCKED_BOX locked{};
            HRESULT locking = target->LockBox(level, &locked, nullptr, 0);
            if (FAILED(locking))
                return locking;
            UINT width = Shrunk(plan.width, level), height = Shrunk(plan.height, level);
            UINT depth = Shrunk(plan.depth, level);
            uint64_t rowBytes = RowBytes(plan.format, width), rows = RowCount(plan.format, height);
            const std::vector<BYTE>& bytes = levels[level];
            BYTE* base = static_cast<BYTE*>(locked.pBits);
            for (UINT slice = 0; slice < depth; ++slice) {
                for (uint64_t row = 0; row < rows; ++row) {
                    // The source is tightly packed: with 32 rows of 128 bytes, slice 2, row 5
                    // starts at (2 * 32 + 5) * 128 = 8832. The target below uses the device's own
                    // row and slice pitches, which may be larger.
                    uint64_t from = (slice * rows + row) * rowBytes;
                    // Ends the copying of this slice when the source runs out; later slices start
                    // further on and stop at their first row.
                    if (from + rowBytes > bytes.size())
                        break;
                    std::memcpy(base + slice * static_cast<uint64_t>(locked.SlicePitch) + row * locked.RowPitch,
                                bytes.data() + from, rowBytes);
                }
            }
            HRESULT unlocking = target->UnlockBox(level);
            if (FAILED(unlocking))
                return unlocking;
        }
        return D3D_OK;
    };
    return CreateAndFill(device, request, create, fill, texture);
}

} // namespace plat::d3dx9
