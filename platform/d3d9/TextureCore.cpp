/*
 * Does the shared work of 2D, cube and volume textures: it makes their levels, finds them by face
 * and level, and carries out the calls that the interface classes forward. Build fills one of two
 * lists, volumes for a volume texture and surfaces for the others, so lookups in the unused list
 * give null. A lock or unlock opens its scope here and passes it to the level's surface, which
 * applies the rules and holds the bytes. The texture destroys its levels when it is destroyed
 * itself.
 */
#include "platform/d3d9/TextureCore.h"

#include "platform/d3d9/CallScope.h"
#include "platform/d3d9/CubeTexture9.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/Formats.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/Volume9.h"
#include "platform/d3d9/VolumeTexture9.h"
#include "platform/d3d9/World.h"

#include <typeinfo>

namespace plat::d3d9 {

using testing::d3d9::Method;

TextureCore::TextureCore(ObjectKind kind, Device9* device) : ObjectCore(kind, device)
{
}

// Stores the shape first, because Level relies on the level count, and then makes the levels.
// False means that an allocation failed and the lists may be shorter than the shape says. The
// levels made so far stay listed, the failed one included, and OnDestroy takes them down.
bool TextureCore::Build(UINT width, UINT height, UINT depth, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool)
{
    World& world = World::Instance();
    m_width = width;
    m_height = height;
    m_depth = depth;
    m_levels = levels;
    m_usage = usage;
    m_format = format;
    m_pool = pool;
    UINT padding = world.Options().pitchPadding;
    BYTE fill = world.Options().fillByte;
    if (Kind() == ObjectKind::VolumeTexture) {
        for (UINT level = 0; level < levels; ++level) {
            D3DVOLUME_DESC desc{format,
                                D3DRTYPE_VOLUME,
                                usage,
                                pool,
                                LevelSize(width, level),
                                LevelSize(height, level),
                                LevelSize(depth, level)};
            Volume9* volume = world.Make<Volume9>(Device(), desc, this);
            m_volumes.push_back(volume);
            if (!volume->Allocate(padding, fill))
                return false;
        }
        return true;
    }
    // Faces run outside and levels inside. Level computes its index from this order, so the two
    // must change together.
    for (UINT face = 0; face < Faces(); ++face) {
        for (UINT level = 0; level < levels; ++level) {
            D3DSURFACE_DESC desc{format,
                                 D3DRTYPE_SURFACE,
                                 usage,
                                 pool,
                                 D3DMULTISAMPLE_NONE,
                                 0,
                                 LevelSize(width, level),
                                 LevelSize(height, level)};
            // The false for lockable has no effect on a texture level: CanLock goes by
            // multisampling, pool and dynamic usage for this role.
            Surface9* surface = world.Make<Surface9>(Device(), SurfaceRole::TextureLevel, desc, false, this);
            m_surfaces.push_back(surface);
            if (!surface->Allocate(padding, fill))
                return false;
        }
    }
    return true;
}

D3DRESOURCETYPE TextureCore::ResourceType() const
{
    switch (Kind()) {
    case ObjectKind::CubeTexture:
        return D3DRTYPE_CUBETEXTURE;
    case ObjectKind::VolumeTexture:
        return D3DRTYPE_VOLUMETEXTURE;
    default:
        return D3DRTYPE_TEXTURE;
    }
}

Surface9* TextureCore::Level(UINT face, UINT level) const
{
    // The level needs its own test: with 3 levels, face 0 and level 3 would give index 3, which is
    // level 0 of face 1.
    if (face >= Faces() || level >= m_levels || m_surfaces.empty())
        return nullptr;
    // With 3 levels, face 2 and level 1 give 2 * 3 + 1 = 7. The cast comes first so that the
    // product is computed as size_t.
    size_t index = static_cast<size_t>(face) * m_levels + level;
    // The list can be shorter than faces times levels when Build stopped early.
    return index < m_surfaces.size() ? m_surfaces[index] : nullptr;
}

Volume9* TextureCore::VolumeLevel(UINT level) const
{
    return level < m_volumes.size() ? m_volumes[level] : nullptr;
}

void TextureCore::Describe(ObjectInfo& info)
{
    ObjectCore::Describe(info);
    info.pool = m_pool;
    info.usage = m_usage;
    info.format = m_format;
    info.width = m_width;
    info.height = m_height;
    info.depth = m_depth;
    info.levels = m_levels;
    // The size is worked out from the format and the level sizes, not from the storage, so the
    // pitch padding is not counted. Surface9::Describe reports the size of its storage instead.
    size_t size = 0;
    for (UINT level = 0; level < m_levels; ++level)
        size += RowBytes(m_format, LevelSize(m_width, level)) * RowCount(m_format, LevelSize(m_height, level)) *
                LevelSize(m_depth, level);
    info.size = static_cast<UINT>(size * Faces());
}

void TextureCore::OnDestroy()
{
    // The levels share the count of the texture, so they are ended here, together with it.
    for (Surface9* surface : m_surfaces)
        surface->Destroy();
    for (Volume9* volume : m_volumes)
        volume->Destroy();
    if (Device())
        Device()->ForgetGlCopy(this);
}

HRESULT TextureCore::GetDeviceOf(IDirect3DDevice9** device)
{
    CallScope call(Method::GetDevice, this, {Word(device)});
    if (!device)
        return call.Refuse("null out-pointer");
    *device = nullptr;
    if (call.Stopped())
        return call.Result();
    *device = Device()->HandOut();
    return call.Return(D3D_OK);
}

D3DRESOURCETYPE TextureCore::GetTypeOf()
{
    CallScope call(Method::GetType, this, {});
    // The answer is not used, because the type is reported even for a stopped call.
    // GetLevelCountOf returns 0 in that case.
    call.Stopped();
    return call.ReturnValue(ResourceType());
}

DWORD TextureCore::GetLevelCountOf()
{
    CallScope call(Method::GetLevelCount, this, {});
    if (call.Stopped())
        return 0;
    return call.ReturnValue<DWORD>(m_levels);
}

HRESULT TextureCore::GetLevelDescOf(UINT level, D3DSURFACE_DESC* desc)
{
    CallScope call(Method::GetLevelDesc, this, {level, Word(desc)});
    if (!desc)
        return call.Refuse("null description");
    if (call.Stopped())
        return call.Result();
    // Face 0 speaks for the whole texture, since Build gives the same level of every face the same
    // description. A volume texture has no surfaces and is refused.
    Surface9* surface = Level(0, level);
    if (!surface)
        return call.Refuse("level out of range");
    *desc = surface->Desc();
    return call.Return(D3D_OK);
}

HRESULT TextureCore::GetLevelSurfaceOf(Method method, UINT face, UINT level, IDirect3DSurface9** surface)
{
    CallScope call(method, this, {});
    // The scope starts without arguments because their number depends on the method: a cube map
    // call has the face in front of the level and pointer.
    if (method == Method::GetCubeMapSurface)
        call.AddArg(face);
    call.AddArg(level);
    call.AddArg(Word(surface));
    if (!surface)
        return call.Refuse("null out-pointer");
    *surface = nullptr;
    if (call.Stopped())
        return call.Result();
    Surface9* found = Level(face, level);
    if (!found)
        return call.Refuse("face or level out of range");
    // The reference is taken on the level, which shares the count of the texture, so it holds the
    // texture as well.
    found->AddRefExternal();
    *surface = found;
    return call.Return(D3D_OK);
}

HRESULT TextureCore::LockLevelOf(UINT face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    CallScope call(Method::LockRect, this, {});
    if (Kind() == ObjectKind::CubeTexture)
        call.AddArg(face);
    // The order is face for a cube map, level, the two pointers, flags and then the four edges if
    // there is a rectangle. A 2D lock without one has 4 arguments, a cube lock with one has 9.
    for (uint64_t value : {uint64_t(level), Word(locked), Word(rect), uint64_t(flags)})
        call.AddArg(value);
    if (rect) {
        call.AddArg(static_cast<uint32_t>(rect->left));
        call.AddArg(static_cast<uint32_t>(rect->top));
        call.AddArg(static_cast<uint32_t>(rect->right));
        call.AddArg(static_cast<uint32_t>(rect->bottom));
    }
    Surface9* surface = Level(face, level);
    if (!surface) {
        // LockWithin clears the result on its own paths, but it is not reached when the level does
        // not exist.
        if (locked) {
            locked->pBits = nullptr;
            locked->Pitch = 0;
        }
        return call.Refuse("face or level out of range");
    }
    return surface->LockWithin(call, locked, rect, flags);
}

HRESULT TextureCore::UnlockLevelOf(UINT face, UINT level)
{
    CallScope call(Method::UnlockRect, this, {});
    if (Kind() == ObjectKind::CubeTexture)
        call.AddArg(face);
    call.AddArg(level);
    Surface9* surface = Level(face, level);
    if (!surface)
        return call.Refuse("face or level out of range");
    return surface->UnlockWithin(call);
}

TextureCore* TextureOf(IDirect3DBaseTexture9* texture)
{
    // This test must stay in front of typeid, which throws std::bad_typeid for a dereferenced null
    // pointer.
    if (!texture)
        return nullptr;
    // The three classes textures are made as are told by their type_info (a draw looks up each stage's texture);
    // dynamic_cast answers the rest.
    const std::type_info* type = &typeid(*texture);
    // The addresses of the type_info objects are compared, which is quick but may miss if a type
    // has more than one such object. The dynamic_cast at the end still finds the texture then, and
    // gives null for an object that is not a TextureCore.
    if (type == &typeid(Texture9))
        return static_cast<Texture9*>(texture);
    if (type == &typeid(CubeTexture9))
        return static_cast<CubeTexture9*>(texture);
    if (type == &typeid(VolumeTexture9))
        return static_cast<VolumeTexture9*>(texture);
    return dynamic_cast<TextureCore*>(texture);
}

} // namespace plat::d3d9
