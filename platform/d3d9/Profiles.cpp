// The machines tests start from.

#include "platform/testing/d3d9.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace plat::testing::d3d9 {

namespace {

// Copies at most size - 1 characters, and strncpy fills the rest of target with zeros when text is
// shorter. A text of size - 1 characters or more is cut and gets no terminator from strncpy, so
// the last byte is set by hand. size must be at least 1, since size - 1 would wrap round for 0.
void CopyText(char* target, size_t size, const char* text)
{
    std::strncpy(target, text, size - 1);
    target[size - 1] = '\0';
}

// Gives the same twelve modes for whichever format is asked: four sizes, each at three rates,
// ordered by size and then by rate. Mode 0 is 640x480 at 60 Hz, mode 5 is 800x600 at 85 Hz and
// mode 11 is 1280x1024 at 85 Hz, so a test that picks a mode by index depends on the order of both
// loops.
ModeList Modes(D3DFORMAT format)
{
    ModeList list;
    list.format = format;
    const UINT sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    for (const auto& size : sizes) {
        for (UINT rate : {60u, 75u, 85u})
            list.modes.push_back(D3DDISPLAYMODE{size[0], size[1], rate, format});
    }
    return list;
}

// Appends one rule for each format and leaves earlier rules alone. Calling it twice with the same
// format gives that format two rules, which HardwareDevice does for D3DFMT_A16B16G16R16F.
void AddFormats(DeviceTypeProfile& type, std::initializer_list<D3DFORMAT> formats, DWORD usage, DWORD resources)
{
    for (D3DFORMAT format : formats)
        type.formats.push_back(FormatRule{format, usage, resources});
}

D3DCAPS9 CommonCaps()
{
    // Every field starts at zero, so a capability that is not set below reads as absent. The
    // profiles change a copy of these values, and a change here therefore reaches all of them
    // unless they set the field themselves.
    D3DCAPS9 caps{};
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.Caps2 = D3DCAPS2_DYNAMICTEXTURES | D3DCAPS2_CANMANAGERESOURCE;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_TWO;
    caps.DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                   D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_HWRASTERIZATION | D3DDEVCAPS_HWTRANSFORMANDLIGHT |
                   D3DDEVCAPS_PUREDEVICE;
    caps.DevCaps2 = D3DDEVCAPS2_STREAMOFFSET;
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                             D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_TSSARGTEMP | D3DPMISCCAPS_BLENDOP |
                             D3DPMISCCAPS_PERSTAGECONSTANT;
    caps.RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGVERTEX |
                      D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_FOGRANGE |
                      D3DPRASTERCAPS_ANISOTROPY | D3DPRASTERCAPS_WFOG | D3DPRASTERCAPS_ZFOG |
                      D3DPRASTERCAPS_SCISSORTEST;
    caps.ZCmpCaps = 0xFF;
    caps.AlphaCmpCaps = 0xFF;
    caps.SrcBlendCaps = 0x3FFF; // D3DBLEND values 1 to 14
    caps.DestBlendCaps = 0x3FFF;
    // POW2 together with NONPOW2CONDITIONAL announces that textures whose sides are not powers of
    // two work under Direct3D's restrictions, such as clamped addressing and a single level. Cube
    // and volume textures carry their own POW2 bits and have no conditional form.
    caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_ALPHA |
                       D3DPTEXTURECAPS_NONPOW2CONDITIONAL | D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_CUBEMAP |
                       D3DPTEXTURECAPS_VOLUMEMAP | D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_MIPVOLUMEMAP |
                       D3DPTEXTURECAPS_MIPCUBEMAP | D3DPTEXTURECAPS_CUBEMAP_POW2 | D3DPTEXTURECAPS_VOLUMEMAP_POW2;
    DWORD filters = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MINFANISOTROPIC |
                    D3DPTFILTERCAPS_MIPFPOINT | D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                    D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MAGFANISOTROPIC;
    caps.TextureFilterCaps = filters;
    caps.CubeTextureFilterCaps = filters;
    caps.VolumeTextureFilterCaps = filters;
    // Without mip or anisotropic bits: StretchRect accepts point and linear filtering at most.
    caps.StretchRectFilterCaps =
        D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    DWORD addressing = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                       D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV | D3DPTADDRESSCAPS_MIRRORONCE;
    caps.TextureAddressCaps = addressing;
    caps.VolumeTextureAddressCaps = addressing;
    caps.MaxTextureWidth = 4096;
    caps.MaxTextureHeight = 4096;
    caps.MaxVolumeExtent = 512;
    caps.MaxTextureAspectRatio = 4096;
    caps.MaxAnisotropy = 16;
    caps.StencilCaps = 0xFF;
    caps.FVFCaps = 8;                // texture coordinate sets
    caps.TextureOpCaps = 0x03FFFFFF; // every D3DTEXTUREOP
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxActiveLights = 8;
    caps.MaxUserClipPlanes = 6;
    caps.MaxVertexBlendMatrices = 4;
    // Zero says that indexed vertex blending is not available, although up to four matrices can be
    // blended by weight.
    caps.MaxVertexBlendMatrixIndex = 0;
    caps.MaxPointSize = 64.0f;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = 16;
    caps.MaxStreamStride = 255;
    caps.VertexShaderVersion = D3DVS_VERSION(2, 0);
    caps.MaxVertexShaderConst = 256;
    caps.PixelShaderVersion = D3DPS_VERSION(2, 0);
    caps.DeclTypes = 0x3FF;
    caps.NumSimultaneousRTs = 4;
    caps.VS20Caps = D3DVSHADERCAPS2_0{1, 24, 16, 4};
    caps.PS20Caps = D3DPSHADERCAPS2_0{0, 0, 12, 0, 96};
    return caps;
}

// Builds the HAL description that the profiles start from and then raise or lower. floatFormats
// decides whether the six floating-point formats get any rule at all; the rest of the result does
// not depend on it.
DeviceTypeProfile HardwareDevice(bool floatFormats)
{
    DeviceTypeProfile type;
    type.present = true;
    type.caps = CommonCaps();
    // Each row pairs a display format with a back buffer format. The first five pairs carry both
    // flags; the last three carry the first flag alone, because the conversion they rely on
    // happens in a window.
    type.deviceTypes = {
        {D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, true, true},
        {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, true, true},
        {D3DFMT_R5G6B5, D3DFMT_R5G6B5, true, true},
        {D3DFMT_X1R5G5B5, D3DFMT_X1R5G5B5, true, true},
        {D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, true, true},
        // Windowed, a back buffer is converted to the desktop's format.
        {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, true, false},
        {D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5, true, false},
        {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, true, false},
    };
    const DWORD texture = kAnyTexture | ResourceBit(D3DRTYPE_SURFACE);
    // The volume texture bit is added by name for the twenty ordinary colour, compressed and bump
    // formats below. The float formats get the texture mask as it stands.
    const DWORD everything = texture | ResourceBit(D3DRTYPE_VOLUMETEXTURE);
    const DWORD dynamic = D3DUSAGE_DYNAMIC;
    AddFormats(type, {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5},
               D3DUSAGE_RENDERTARGET | dynamic | D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING | D3DUSAGE_QUERY_FILTER,
               everything);
    // These formats can be sampled, filtered and made dynamic, but their usage leaves out
    // D3DUSAGE_RENDERTARGET, unlike the five formats above.
    AddFormats(type,
               {D3DFMT_A4R4G4B4, D3DFMT_X4R4G4B4, D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4, D3DFMT_DXT5,
                D3DFMT_A8, D3DFMT_L8, D3DFMT_A8L8, D3DFMT_V8U8, D3DFMT_L6V5U5, D3DFMT_X8L8V8U8, D3DFMT_Q8W8V8U8,
                D3DFMT_V16U16},
               dynamic | D3DUSAGE_QUERY_FILTER, everything);
    if (floatFormats) {
        AddFormats(
            type,
            {D3DFMT_R16F, D3DFMT_G16R16F, D3DFMT_A16B16G16R16F, D3DFMT_R32F, D3DFMT_G32R32F, D3DFMT_A32B32G32R32F},
            D3DUSAGE_RENDERTARGET | dynamic, texture);
        // A second rule for one format: of the six float formats, this is the one that lists
        // blending after the pixel shader. None of the six lists D3DUSAGE_QUERY_FILTER, so code
        // that needs filtered float textures meets a machine that does not promise them.
        AddFormats(type, {D3DFMT_A16B16G16R16F}, D3DUSAGE_QUERY_POSTPIXELSHADER_BLENDING, texture);
    }
    // Depth formats are listed for plain surfaces and not for textures, so this machine offers no
    // depth textures.
    AddFormats(type, {D3DFMT_D16, D3DFMT_D16_LOCKABLE, D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D15S1}, D3DUSAGE_DEPTHSTENCIL,
               ResourceBit(D3DRTYPE_SURFACE));
    type.multiSample = {
        {D3DFMT_UNKNOWN, D3DMULTISAMPLE_NONMASKABLE, true, true, 4},
        {D3DFMT_UNKNOWN, D3DMULTISAMPLE_2_SAMPLES, true, true, 1},
        {D3DFMT_UNKNOWN, D3DMULTISAMPLE_4_SAMPLES, true, true, 1},
    };
    return type;
}

// Wraps a HAL description in an adapter whose identity, desktop and modes are the same in every
// profile. hal is taken by value, so a caller can move its own in and the function can move it on
// without copying the rule lists.
AdapterProfile StandardAdapter(DeviceTypeProfile hal)
{
    AdapterProfile adapter;
    CopyText(adapter.identifier.Driver, sizeof(adapter.identifier.Driver), "talveri_sim.dll");
    CopyText(adapter.identifier.Description, sizeof(adapter.identifier.Description), "Talveri Software Adapter");
    CopyText(adapter.identifier.DeviceName, sizeof(adapter.identifier.DeviceName), "\\\\.\\DISPLAY1");
    adapter.identifier.DriverVersion.QuadPart = 0x0006000E000A0000LL;
    adapter.identifier.VendorId = 0x1414;
    adapter.identifier.DeviceId = 0x0D39;
    adapter.identifier.WHQLLevel = 1;
    // Equal to mode 6 of the first list below (third size, first rate). Keep it among the modes
    // when Modes changes, so that the desktop remains a mode that the adapter lists.
    adapter.desktop = D3DDISPLAYMODE{1024, 768, 60, D3DFMT_X8R8G8B8};
    adapter.modes = {Modes(D3DFMT_X8R8G8B8), Modes(D3DFMT_R5G6B5), Modes(D3DFMT_X1R5G5B5)};
    adapter.hal = std::move(hal);
    return adapter;
}

} // namespace

// The baseline: the common capabilities as they stand, with float formats. NoDirect3D builds on
// this profile too.
MachineProfile ShaderModel2()
{
    MachineProfile machine;
    machine.adapters.push_back(StandardAdapter(HardwareDevice(true)));
    machine.queryTypes = {D3DQUERYTYPE_EVENT, D3DQUERYTYPE_OCCLUSION};
    return machine;
}

MachineProfile ShaderModel1()
{
    // Starts from the common device and lowers it. Fields not named here keep their common values:
    // eight blend stages remain, for instance, while only four textures can be used at once.
    DeviceTypeProfile hal = HardwareDevice(false);
    hal.caps.VertexShaderVersion = D3DVS_VERSION(1, 1);
    hal.caps.PixelShaderVersion = D3DPS_VERSION(1, 1);
    hal.caps.MaxVertexShaderConst = 96;
    hal.caps.NumSimultaneousRTs = 1;
    hal.caps.MaxSimultaneousTextures = 4;
    // Clears this one bit and leaves D3DCAPS2_CANMANAGERESOURCE set.
    hal.caps.Caps2 &= ~static_cast<DWORD>(D3DCAPS2_DYNAMICTEXTURES);
    // The 2.0 capability structures are emptied because they describe shader versions that this
    // device does not reach.
    hal.caps.VS20Caps = D3DVSHADERCAPS2_0{};
    hal.caps.PS20Caps = D3DPSHADERCAPS2_0{};
    MachineProfile machine;
    machine.adapters.push_back(StandardAdapter(std::move(hal)));
    machine.queryTypes = {D3DQUERYTYPE_EVENT, D3DQUERYTYPE_OCCLUSION};
    return machine;
}

MachineProfile ShaderModel3()
{
    DeviceTypeProfile hal = HardwareDevice(true);
    hal.caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    hal.caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    // Replaces the common 2.0 pixel shader limits as a whole; the instruction slots, for example,
    // go from 96 to 512. VS20Caps and the 256 vertex shader constants stay as CommonCaps set them.
    hal.caps.PS20Caps = D3DPSHADERCAPS2_0{0x1F, 24, 32, 4, 512};
    hal.caps.PrimitiveMiscCaps |= D3DPMISCCAPS_SEPARATEALPHABLEND | D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS |
                                  D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING;
    MachineProfile machine;
    machine.adapters.push_back(StandardAdapter(std::move(hal)));
    // The one profile that lists timestamp queries, so code that measures GPU time can be tried
    // both with and without them.
    machine.queryTypes = {D3DQUERYTYPE_EVENT, D3DQUERYTYPE_OCCLUSION, D3DQUERYTYPE_TIMESTAMP};
    return machine;
}

MachineProfile FixedFunction()
{
    DeviceTypeProfile hal = HardwareDevice(false);
    // Both bits go together: a pure device needs hardware transform and lighting. What is left is
    // a device whose vertices are processed in software.
    hal.caps.DevCaps &= ~static_cast<DWORD>(D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE);
    hal.caps.VertexShaderVersion = 0;
    hal.caps.PixelShaderVersion = 0;
    hal.caps.MaxVertexShaderConst = 0;
    hal.caps.MaxVertexBlendMatrices = 2;
    hal.caps.MaxTextureBlendStages = 4;
    hal.caps.MaxSimultaneousTextures = 2;
    hal.caps.NumSimultaneousRTs = 1;
    hal.caps.Caps2 &= ~static_cast<DWORD>(D3DCAPS2_DYNAMICTEXTURES);
    hal.caps.VS20Caps = D3DVSHADERCAPS2_0{};
    hal.caps.PS20Caps = D3DPSHADERCAPS2_0{};
    // queryTypes is left as MachineProfile initialises it, unlike in the shader model profiles.
    MachineProfile machine;
    machine.adapters.push_back(StandardAdapter(std::move(hal)));
    return machine;
}

MachineProfile NoDirect3D()
{
    // The adapter is described in full and just the creation flag differs, so a test can set
    // createSucceeds back to true and go on with an ordinary shader model 2 machine.
    MachineProfile machine = ShaderModel2();
    machine.createSucceeds = false;
    return machine;
}

} // namespace plat::testing::d3d9
