/*
 * Answers what the simulated machine can do by searching the rule lists of the World's profile. A
 * caller goes from an adapter to one of its device types and passes that to the format,
 * multisample and depth checks. Nothing is cached or changed here, so each answer follows the
 * profile as it stands.
 */
#include "platform/d3d9/MachineQueries.h"

#include "platform/d3d9/World.h"

namespace plat::d3d9 {

namespace {

// Usage bits that ask something of a format; the others (WRITEONLY, SOFTWAREPROCESSING, ...)
// say how a resource is used and do not depend on the format.
constexpr DWORD kFormatUsages =
    D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP | D3DUSAGE_DMAP |
    D3DUSAGE_QUERY_LEGACYBUMPMAP | D3DUSAGE_QUERY_SRGBREAD | D3DUSAGE_QUERY_FILTER | D3DUSAGE_QUERY_SRGBWRITE |
    D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING | D3DUSAGE_QUERY_VERTEXTEXTURE | D3DUSAGE_QUERY_WRAPANDMIP;

} // namespace

const AdapterProfile* FindAdapter(UINT adapter)
{
    // The result points into the profile's own list, so it is good only while that list stays
    // unchanged.
    const auto& adapters = World::Instance().Profile().adapters;
    return adapter < adapters.size() ? &adapters[adapter] : nullptr;
}

const DeviceTypeProfile* FindDeviceType(const AdapterProfile& adapter, D3DDEVTYPE type)
{
    const DeviceTypeProfile* profile = nullptr;
    if (type == D3DDEVTYPE_HAL)
        profile = &adapter.hal;
    else if (type == D3DDEVTYPE_REF)
        profile = &adapter.ref;
    // A type other than HAL or REF leaves the pointer null and ends like one that is not present.
    return profile && profile->present ? profile : nullptr;
}

bool DeviceTypeSupported(const DeviceTypeProfile& type, D3DFORMAT display, D3DFORMAT backBuffer, bool windowed)
{
    for (const auto& rule : type.deviceTypes) {
        // Both formats and the window mode have to agree within a single rule.
        if (rule.displayFormat == display && rule.backBufferFormat == backBuffer &&
            (windowed ? rule.windowed : rule.fullScreen))
            return true;
    }
    return false;
}

bool FormatSupported(const DeviceTypeProfile& type, D3DFORMAT adapterFormat, DWORD usage, D3DRESOURCETYPE resource,
                     D3DFORMAT format)
{
    DWORD asked = usage & kFormatUsages;
    for (const auto& rule : type.formats) {
        if (rule.format != format || !(rule.resourceTypes & testing::d3d9::ResourceBit(resource)))
            continue;
        // A rule with D3DFMT_UNKNOWN as its adapter format holds for every adapter format.
        if (rule.adapterFormat != D3DFMT_UNKNOWN && rule.adapterFormat != adapterFormat)
            continue;
        // One rule must grant all the asked bits; grants of several rules are not added up.
        // RENDERTARGET with WRITEONLY asks only for RENDERTARGET, while RENDERTARGET with DYNAMIC
        // fails on a rule that grants just one of them.
        if ((asked & ~rule.usage) == 0)
            return true;
    }
    return false;
}

DWORD MultiSampleLevels(const DeviceTypeProfile& type, D3DFORMAT format, bool windowed, D3DMULTISAMPLE_TYPE sampling)
{
    // No multisampling has one level for any format, without a look at the rules.
    if (sampling == D3DMULTISAMPLE_NONE)
        return 1;
    for (const auto& rule : type.multiSample) {
        if (rule.type != sampling || (rule.format != D3DFMT_UNKNOWN && rule.format != format))
            continue;
        // A rule that fits but excludes this window mode does not end the search; a later one may
        // still allow it.
        if (windowed ? rule.windowed : rule.fullScreen)
            return rule.qualityLevels;
    }
    return 0;
}

// The profile lists the pairs that do not work, so a pair it does not mention matches.
bool DepthStencilMatches(const DeviceTypeProfile& type, D3DFORMAT renderTarget, D3DFORMAT depthStencil)
{
    for (const auto& mismatch : type.depthMismatches) {
        if (mismatch.renderTarget == renderTarget && mismatch.depthStencil == depthStencil)
            return false;
    }
    return true;
}

bool ModeExists(const AdapterProfile& adapter, D3DFORMAT display, UINT width, UINT height, UINT rate)
{
    for (const auto& list : adapter.modes) {
        if (list.format != display)
            continue;
        for (const D3DDISPLAYMODE& mode : list.modes) {
            if (mode.Width == width && mode.Height == height && (rate == 0 || mode.RefreshRate == rate))
                return true;
        }
    }
    return false;
}

// A size steered by the tests wins even for a null window or one the window system does not know.
// A failed GetClientRect falls through to the profile's default, and the lower bound applies to
// all three sources: 0 by 600 becomes 1 by 600.
void ClientSize(HWND window, UINT& width, UINT& height)
{
    World& world = World::Instance();
    auto steered = world.Options().clientSizes.find(window);
    if (steered != world.Options().clientSizes.end()) {
        width = steered->second.first;
        height = steered->second.second;
    } else if (RECT client{}; window && GetClientRect(window, &client)) {
        width = static_cast<UINT>(client.right - client.left);
        height = static_cast<UINT>(client.bottom - client.top);
    } else {
        width = world.Profile().clientWidth;
        height = world.Profile().clientHeight;
    }
    // A minimised window has an empty client area; the runtime still makes a back buffer.
    if (width == 0)
        width = 1;
    if (height == 0)
        height = 1;
}

} // namespace plat::d3d9
