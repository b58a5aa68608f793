/*
 * Checks the presentation parameters of a swap chain against an adapter and device profile and
 * fills in values left open. CheckPresentParameters works directly on the caller's structure and
 * stops at the first broken rule, so values filled in before a failure stay written. The windowed
 * and full-screen branches each settle the display format; the size, flag, multisample and
 * depth/stencil rules follow and build on the completed size and formats. Nothing is kept between
 * calls.
 */
#include "platform/d3d9/PresentRules.h"

#include <d3d9.h>

#include "platform/d3d9/Formats.h"
#include "platform/d3d9/MachineQueries.h"

namespace plat::d3d9 {

namespace {

constexpr UINT kLargestBackBuffer = 16384;
constexpr DWORD kKnownPresentFlags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER | D3DPRESENTFLAG_DISCARD_DEPTHSTENCIL |
                                     D3DPRESENTFLAG_DEVICECLIP | D3DPRESENTFLAG_VIDEO;

// Hands back the result it is given, so that a rule can set the reason and leave in one statement.
// On success the reason is not touched.
HRESULT Fail(std::string& reason, const char* text, HRESULT result = D3DERR_INVALIDCALL)
{
    reason = text;
    return result;
}

// Intervals are bits of a mask. ONE | TWO would pass the caps test in CheckPresentParameters if
// the device had either of them, so the value must equal a single interval.
bool SingleIntervalBit(UINT interval)
{
    return interval == D3DPRESENT_INTERVAL_ONE || interval == D3DPRESENT_INTERVAL_TWO ||
           interval == D3DPRESENT_INTERVAL_THREE || interval == D3DPRESENT_INTERVAL_FOUR ||
           interval == static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE);
}

} // namespace

D3DFORMAT PresentDisplayFormat(const testing::d3d9::AdapterProfile& adapter, const D3DPRESENT_PARAMETERS& parameters)
{
    return parameters.Windowed ? adapter.desktop.Format : DisplayFormatOf(parameters.BackBufferFormat);
}

HRESULT CheckPresentParameters(const PresentCheck& check, D3DPRESENT_PARAMETERS& pp, std::string& reason)
{
    // Has to come before the back-buffer count, because the swap effect indexes maxBackBuffers
    // there.
    if (pp.SwapEffect < D3DSWAPEFFECT_DISCARD || pp.SwapEffect > D3DSWAPEFFECT_COPY)
        return Fail(reason, "unknown swap effect");
    if (pp.BackBufferCount == 0)
        pp.BackBufferCount = 1;
    UINT largest = check.type.maxBackBuffers[pp.SwapEffect];
    if (pp.BackBufferCount > largest) {
        pp.BackBufferCount = largest;
        return Fail(reason, "more back buffers than the swap effect allows (the count was written back)");
    }
    HWND window = pp.hDeviceWindow ? pp.hDeviceWindow : check.focusWindow;
    if (!window)
        return Fail(reason, "no device window and no focus window");

    D3DFORMAT display;
    if (pp.Windowed) {
        // Just a dimension of 0 is taken from the window: 640 by 0 keeps its width of 640.
        if (pp.BackBufferWidth == 0 || pp.BackBufferHeight == 0) {
            UINT width, height;
            ClientSize(window, width, height);
            if (pp.BackBufferWidth == 0)
                pp.BackBufferWidth = width;
            if (pp.BackBufferHeight == 0)
                pp.BackBufferHeight = height;
        }
        // Settled before the support check below and the later multisample and depth checks, which
        // all take this format.
        if (pp.BackBufferFormat == D3DFMT_UNKNOWN)
            pp.BackBufferFormat = check.adapter.desktop.Format;
        if (pp.FullScreen_RefreshRateInHz != 0)
            return Fail(reason, "a refresh rate for a windowed chain");
        if (pp.PresentationInterval != D3DPRESENT_INTERVAL_DEFAULT &&
            pp.PresentationInterval != D3DPRESENT_INTERVAL_ONE &&
            pp.PresentationInterval != static_cast<UINT>(D3DPRESENT_INTERVAL_IMMEDIATE))
            return Fail(reason, "a windowed chain presents with DEFAULT, ONE or IMMEDIATE only");
        display = check.adapter.desktop.Format;
        if (!DeviceTypeSupported(check.type, display, pp.BackBufferFormat, true))
            return Fail(reason, "the back-buffer format cannot be shown windowed on the desktop format",
                        D3DERR_NOTAVAILABLE);
    } else {
        if (check.additionalSwapChain)
            return Fail(reason, "an additional swap chain cannot be full screen");
        if (pp.BackBufferWidth == 0 || pp.BackBufferHeight == 0)
            return Fail(reason, "a full-screen chain needs its size");
        display = DisplayFormatOf(pp.BackBufferFormat);
        if (display == D3DFMT_UNKNOWN)
            return Fail(reason, "a full-screen chain needs a displayable back-buffer format");
        if (!ModeExists(check.adapter, display, pp.BackBufferWidth, pp.BackBufferHeight, pp.FullScreen_RefreshRateInHz))
            return Fail(reason, "no display mode of this format, size and refresh rate");
        // DEFAULT is 0 and so has no bit in the caps; it is let through before the mask is tested.
        if (pp.PresentationInterval != D3DPRESENT_INTERVAL_DEFAULT &&
            (!SingleIntervalBit(pp.PresentationInterval) ||
             !(check.type.caps.PresentationIntervals & pp.PresentationInterval)))
            return Fail(reason, "a presentation interval the device does not have");
        if (!DeviceTypeSupported(check.type, display, pp.BackBufferFormat, false))
            return Fail(reason, "the back-buffer format cannot be shown full screen", D3DERR_NOTAVAILABLE);
    }
    // Placed after both branches so that a size taken from the window is held to the limit too.
    // 16384 itself passes.
    if (pp.BackBufferWidth > kLargestBackBuffer || pp.BackBufferHeight > kLargestBackBuffer)
        return Fail(reason, "back buffer larger than the device can make");
    if ((pp.Flags & ~kKnownPresentFlags) != 0)
        return Fail(reason, "unknown presentation flags");

    if (pp.MultiSampleType > D3DMULTISAMPLE_16_SAMPLES)
        return Fail(reason, "unknown multisample type");
    if (pp.MultiSampleType != D3DMULTISAMPLE_NONE) {
        if (pp.SwapEffect != D3DSWAPEFFECT_DISCARD)
            return Fail(reason, "multisampling needs D3DSWAPEFFECT_DISCARD");
        if (pp.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER)
            return Fail(reason, "a multisampled back buffer cannot be lockable");
        // The levels are a count and the quality an index from 0: with 4 levels, qualities 0 to 3
        // are accepted.
        DWORD levels = MultiSampleLevels(check.type, pp.BackBufferFormat, pp.Windowed != FALSE, pp.MultiSampleType);
        if (levels == 0)
            return Fail(reason, "the back-buffer format has no such multisampling");
        if (pp.MultiSampleQuality >= levels)
            return Fail(reason, "multisample quality beyond the format's levels");
    }

    // For an additional swap chain these fields are ignored, even when the flag is set.
    if (pp.EnableAutoDepthStencil && !check.additionalSwapChain) {
        D3DFORMAT depth = pp.AutoDepthStencilFormat;
        if (!IsDepthFormat(depth) ||
            !FormatSupported(check.type, display, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, depth))
            return Fail(reason, "the automatic depth/stencil format is not a depth format of the device");
        // A depth format can be supported on its own and still not pair with this back-buffer
        // format, so both tests are needed.
        if (!DepthStencilMatches(check.type, pp.BackBufferFormat, depth))
            return Fail(reason, "the depth/stencil format does not match the back-buffer format");
        // The depth format must offer the same quality index as the back buffer: quality 2 needs
        // at least 3 levels. A count of 0 fails here for any quality.
        if (pp.MultiSampleType != D3DMULTISAMPLE_NONE &&
            MultiSampleLevels(check.type, depth, pp.Windowed != FALSE, pp.MultiSampleType) <= pp.MultiSampleQuality)
            return Fail(reason, "the depth/stencil format has no such multisampling");
    }
    return D3D_OK;
}

} // namespace plat::d3d9
