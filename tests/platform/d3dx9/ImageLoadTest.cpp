/*
 * Builds DDS, TGA and BMP files in memory and checks what the D3DX image functions make of them:
 * the reported information, the pixels and levels of the textures, refusals, conversions and
 * saving. The builders join a header writer with pixel bytes chosen by hand, so an expected value
 * can be worked out from its fixture. Tests load through the fixture's device, read levels back
 * mostly with LevelBytes, and compare them as strings with Argb or Sequence. Every texture,
 * surface and buffer a test obtains has to be released, since the teardown fails on leftover
 * references.
 */
#include "tests/platform/d3dx9/D3DX9Fixture.h"
#include "tests/support/ScratchFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace talveri::test {

namespace {

// ---------------------------------------------------------------------------------------------
// Image files made here, byte by byte, from the formats' published layouts.

struct DdsLayout
{
    // The defaults describe a 4x4 A8R8G8B8 image with one level. Builders change only what
    // differs, and a depth of 0 means the file is no volume.
    UINT width = 4, height = 4, depth = 0, mips = 1;
    DWORD pfFlags = 0x41, fourCC = 0, bits = 32;
    DWORD red = 0xFF0000, green = 0xFF00, blue = 0xFF, alpha = 0xFF000000;
    DWORD caps2 = 0;
};

// Writes the four magic bytes and a 124-byte header, so the payload starts at byte 128. Nothing
// compares the payload with the layout, which lets the tests for invalid data describe more than
// they supply.
std::string Dds(const DdsLayout& layout, const std::string& payload)
{
    std::string out = "DDS ";
    Put32(out, 124);
    // The optional bits are set only when the file has more than one level or a depth, in step
    // with the fields written below.
    Put32(out, 0x1007 | (layout.mips > 1 ? 0x20000 : 0) | (layout.depth ? 0x800000 : 0));
    // Height comes before width in a DDS header.
    Put32(out, layout.height);
    Put32(out, layout.width);
    Put32(out, 0);
    Put32(out, layout.depth);
    Put32(out, layout.mips);
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    // The pixel format is a block of its own with its own size: eight 32-bit fields, this one
    // included, make 32 bytes.
    Put32(out, 32);
    Put32(out, layout.pfFlags);
    Put32(out, layout.fourCC);
    Put32(out, layout.bits);
    Put32(out, layout.red);
    Put32(out, layout.green);
    Put32(out, layout.blue);
    Put32(out, layout.alpha);
    Put32(out, 0x1000 | (layout.mips > 1 ? 0x400008 : 0));
    Put32(out, layout.caps2);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    return out + payload;
}

// count bytes counting up from first.
std::string Sequence(size_t count, unsigned first)
{
    std::string bytes;
    // The value wraps to 0 after 255. Starting each level at a different number lets a test tell
    // which level it was given.
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>((first + i) & 0xFF));
    return bytes;
}

// Square DXT1 layout. The four-character code names the format, so the bit count and the colour
// masks are all zero.
DdsLayout Dxt1Layout(UINT size, UINT mips)
{
    DdsLayout layout;
    layout.width = layout.height = size;
    layout.mips = mips;
    layout.pfFlags = 0x4;
    layout.fourCC = MAKEFOURCC('D', 'X', 'T', '1');
    layout.bits = layout.red = layout.green = layout.blue = layout.alpha = 0;
    return layout;
}

// 4x2 A8R8G8B8 with its 2x1 level.
std::string DdsArgbWithMips()
{
    DdsLayout layout;
    layout.width = 4;
    layout.height = 2;
    layout.mips = 2;
    // The sizes follow from four bytes a pixel: 4 * 2 * 4 = 32 and 2 * 1 * 4 = 8. The full chain
    // would go on to 1x1, but this file stops at two levels.
    return Dds(layout, Sequence(32, 0) + Sequence(8, 100));
}

// 8x8 DXT1 with its 4x4, 2x2 and 1x1 levels: 32, 8, 8 and 8 bytes of blocks.
std::string DdsDxt1()
{
    // DXT1 stores 8 bytes for each 4x4 block. 8x8 is four blocks, and the 2x2 and 1x1 levels still
    // take a whole block each.
    return Dds(Dxt1Layout(8, 4), Sequence(32, 0) + Sequence(8, 50) + Sequence(8, 70) + Sequence(8, 90));
}

// 4x4 X8R8G8B8 cube, each face filled with its number.
std::string DdsCube()
{
    DdsLayout layout;
    layout.alpha = 0;
    layout.pfFlags = 0x40;
    // The second mask has six bits, one for each face; the test for invalid data leaves one of
    // them out.
    layout.caps2 = 0x200 | 0xFC00;
    std::string faces;
    for (char face = 0; face < 6; ++face)
        faces += std::string(64, face);
    return Dds(layout, faces);
}

// 2x2x2 A8R8G8B8 volume.
std::string DdsVolume()
{
    DdsLayout layout;
    layout.width = layout.height = 2;
    layout.depth = 2;
    layout.caps2 = 0x200000;
    // Two slices of 2 * 2 pixels at four bytes each: 32 bytes, running from 10 to 41.
    return Dds(layout, Sequence(32, 10));
}

// Writes the 18-byte TGA header. Type 1 is colour-mapped, 2 raw true colour, and 10 and 11 are
// run-length encoded. In the descriptor, 0x20 means top row first and 0x10 right to left, while
// the low four bits count the alpha bits: 0x28 is top-down with 8 bits of alpha. Without a map
// length the file declares no colour map.
std::string TgaHeader(unsigned type, unsigned width, unsigned height, unsigned depth, unsigned descriptor,
                      unsigned mapLength = 0, unsigned mapBits = 0)
{
    std::string out;
    Put8(out, 0);                 // no identification
    Put8(out, mapLength ? 1 : 0); // colour map
    Put8(out, type);
    Put16(out, 0);
    Put16(out, mapLength);
    Put8(out, mapBits);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    Put8(out, depth);
    Put8(out, descriptor);
    return out;
}

// 2x2, 24 bits, bottom row first: bottom (blue, white), top (red, green).
std::string Tga24()
{
    // The length is passed because the bytes contain zeros: without it the string would end at the
    // first one. The other literals of pixel bytes do the same.
    return TgaHeader(2, 2, 2, 24, 0) + std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00\xFF\x00\xFF\x00", 12);
}

// 2x2, 32 bits, raw, with the descriptor given: pixels (blue, green, red, alpha) 1 to 4 in file order.
std::string Tga32(unsigned descriptor)
{
    return TgaHeader(2, 2, 2, 32, descriptor) +
           std::string("\x01\x02\x03\x10\x04\x05\x06\x20\x07\x08\x09\x30\x0A\x0B\x0C\x40", 16);
}

// 4x2, 32 bits, run-length encoded, top row first: three of one colour, then five given.
std::string Tga32Rle()
{
    // In a packet's first byte the high bit means repeat and the low seven bits hold the count
    // less one: 0x82 repeats one pixel 3 times, 0x04 announces 5 raw ones. 3 + 5 fills the 4x2
    // image, and the raw packet starts on the last pixel of the first row, so the decoder has to
    // carry a packet across rows.
    std::string out = TgaHeader(10, 4, 2, 32, 0x28);
    out += std::string("\x82\x10\x20\x30\x40", 5); // repeat 3
    out += std::string("\x04", 1);                 // 5 raw pixels
    for (int i = 0; i < 5; ++i)
        out += std::string({static_cast<char>(i), static_cast<char>(i + 1), static_cast<char>(i + 2), '\x80'});
    return out;
}

// 2x1 colour-mapped with a 24-bit map of two entries, top row first.
std::string TgaMapped()
{
    // The map holds red, then green, each as blue, green, red. The two index bytes after it pick
    // one each.
    return TgaHeader(1, 2, 1, 8, 0x20, 2, 24) + std::string("\x00\x00\xFF\x00\xFF\x00", 6) + std::string("\x00\x01", 2);
}

// Writes 54 bytes whatever infoSize says: the 14-byte file header and the first 40 bytes of the
// information header. The caller appends the rest in file order: masks, then palette, then pixels.
// A negative height marks a top-down image.
std::string BmpHeaders(int width, int height, unsigned bits, unsigned compression, unsigned infoSize,
                       unsigned paletteEntries, unsigned maskBytes, unsigned pixelBytes)
{
    // Where the pixels start. For Bmp565 that is 14 + 40 + 12 = 66, for Bmp32Alpha 14 + 56 = 70.
    unsigned offset = 14 + infoSize + maskBytes + paletteEntries * 4;
    std::string out = "BM";
    Put32(out, offset + pixelBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, infoSize);
    Put32(out, static_cast<unsigned>(width));
    // The cast keeps the bit pattern, so -2 is written as 0xFFFFFFFE and reads back as a negative
    // height.
    Put32(out, static_cast<unsigned>(height));
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, compression);
    Put32(out, pixelBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, paletteEntries);
    Put32(out, 0);
    return out;
}

// 3x2, 24 bits, bottom-up, rows padded from 9 to 12 bytes.
std::string Bmp24()
{
    std::string out = BmpHeaders(3, 2, 24, 0, 40, 0, 0, 24);
    out += std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x00\x00\x00", 12); // bottom row
    out += std::string("\x11\x12\x13\x14\x15\x16\x17\x18\x19\x00\x00\x00", 12); // top row
    return out;
}

// 2x2, 8-bit palette of three entries, top-down (negative height).
std::string Bmp8()
{
    // A palette entry takes four bytes: blue, green, red and a filler. Each row has two indices
    // and two bytes of padding, as BMP rows are multiples of four bytes.
    std::string out = BmpHeaders(2, -2, 8, 0, 40, 3, 0, 8);
    out += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\x00", 12); // red, green, blue
    out += std::string("\x00\x01\x00\x00\x02\x02\x00\x00", 8);
    return out;
}

// 2x1, 16 bits, R5G6B5 bit fields after a 40-byte header.
std::string Bmp565()
{
    // The three masks follow the 40-byte header and are counted apart from it, as maskBytes. Two
    // 16-bit pixels make exactly four bytes, so the row needs no padding.
    std::string out = BmpHeaders(2, 1, 16, 3, 40, 0, 12, 4);
    Put32(out, 0xF800);
    Put32(out, 0x07E0);
    Put32(out, 0x001F);
    Put16(out, 0xF800); // red
    Put16(out, 0x07E1); // green and the lowest blue
    return out;
}

// 1x1, 32 bits with an alpha mask in a 56-byte header.
std::string Bmp32Alpha()
{
    // Here the four masks belong to the header itself (40 + 16 = 56), so maskBytes is 0.
    std::string out = BmpHeaders(1, 1, 32, 3, 56, 0, 0, 4);
    Put32(out, 0x00FF0000);
    Put32(out, 0x0000FF00);
    Put32(out, 0x000000FF);
    Put32(out, 0xFF000000);
    Put32(out, 0x80112233);
    return out;
}

// Gives pixels as they lie in memory. Put32 writes the low byte first, so 0x80112233 becomes 33 22
// 11 80: blue, green, red, alpha.
std::string Argb(std::initializer_list<DWORD> pixels)
{
    std::string bytes;
    for (DWORD pixel : pixels)
        Put32(bytes, pixel);
    return bytes;
}

// Makes level bytes comparable with the expected strings. The length takes part in the comparison,
// so a level that came back short fails as well.
std::string Text(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Adds the plain load the tests share. The caller owns the texture that Load returns.
class ImageLoadTest : public D3DX9Fixture
{
protected:
    // A texture from an image in memory with the short form; null (and a failure) when refused.
    IDirect3DTexture9* Load(const std::string& file)
    {
        IDirect3DTexture9* texture = nullptr;
        HRESULT result =
            D3DXCreateTextureFromFileInMemory(Device(), file.data(), static_cast<UINT>(file.size()), &texture);
        EXPECT_EQ(result, D3D_OK);
        return texture;
    }
};

// ---------------------------------------------------------------------------------------------

TEST_F(ImageLoadTest, InformationComesFromTheFilesOwnDescription)
{
    struct Case
    {
        const char* what;
        std::string file;
        // In the order of the structure: width, height, depth, levels, format, resource type, file
        // format.
        D3DXIMAGE_INFO expected;
    };
    // The format is the file's own, not that of a texture made from it: 24-bit files report R8G8B8
    // and mapped ones P8, although both load as X8R8G8B8. The height of the top-down BMP is
    // reported as 2, without its sign.
    const Case cases[] = {
        {"dds argb", DdsArgbWithMips(), {4, 2, 1, 2, D3DFMT_A8R8G8B8, D3DRTYPE_TEXTURE, D3DXIFF_DDS}},
        {"dds dxt1", DdsDxt1(), {8, 8, 1, 4, D3DFMT_DXT1, D3DRTYPE_TEXTURE, D3DXIFF_DDS}},
        {"dds cube", DdsCube(), {4, 4, 1, 1, D3DFMT_X8R8G8B8, D3DRTYPE_CUBETEXTURE, D3DXIFF_DDS}},
        {"dds volume", DdsVolume(), {2, 2, 2, 1, D3DFMT_A8R8G8B8, D3DRTYPE_VOLUMETEXTURE, D3DXIFF_DDS}},
        {"tga 24", Tga24(), {2, 2, 1, 1, D3DFMT_R8G8B8, D3DRTYPE_TEXTURE, D3DXIFF_TGA}},
        {"tga 32 rle", Tga32Rle(), {4, 2, 1, 1, D3DFMT_A8R8G8B8, D3DRTYPE_TEXTURE, D3DXIFF_TGA}},
        {"tga mapped", TgaMapped(), {2, 1, 1, 1, D3DFMT_P8, D3DRTYPE_TEXTURE, D3DXIFF_TGA}},
        {"bmp 24", Bmp24(), {3, 2, 1, 1, D3DFMT_R8G8B8, D3DRTYPE_TEXTURE, D3DXIFF_BMP}},
        {"bmp 8", Bmp8(), {2, 2, 1, 1, D3DFMT_P8, D3DRTYPE_TEXTURE, D3DXIFF_BMP}},
        {"bmp 565", Bmp565(), {2, 1, 1, 1, D3DFMT_R5G6B5, D3DRTYPE_TEXTURE, D3DXIFF_BMP}},
        {"bmp 32 alpha", Bmp32Alpha(), {1, 1, 1, 1, D3DFMT_A8R8G8B8, D3DRTYPE_TEXTURE, D3DXIFF_BMP}},
    };
    for (const Case& c : cases) {
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(c.file.data(), static_cast<UINT>(c.file.size()), &info), D3D_OK)
            << c.what;
        EXPECT_EQ(info.Width, c.expected.Width) << c.what;
        EXPECT_EQ(info.Height, c.expected.Height) << c.what;
        EXPECT_EQ(info.Depth, c.expected.Depth) << c.what;
        EXPECT_EQ(info.MipLevels, c.expected.MipLevels) << c.what;
        EXPECT_EQ(info.Format, c.expected.Format) << c.what;
        EXPECT_EQ(info.ResourceType, c.expected.ResourceType) << c.what;
        EXPECT_EQ(info.ImageFileFormat, c.expected.ImageFileFormat) << c.what;
    }
}

// Loads each fixture with the short form, which asks for no size, format or level count, so what
// comes out is decided by the file and the device.
TEST_F(ImageLoadTest, TexturesHoldThePixelsOfTheFile)
{
    struct Case
    {
        const char* what;
        std::string file;
        D3DFORMAT format;
        UINT width, height;
        std::vector<std::string> levels; // packed rows of each level
    };
    const Case cases[] = {
        // Kept as they are, mip level included.
        {"dds argb", DdsArgbWithMips(), D3DFMT_A8R8G8B8, 4, 2, {Sequence(32, 0), Sequence(8, 100)}},
        // Blocks copied whole; the pitch of a block format is per row of blocks.
        {"dds dxt1",
         DdsDxt1(),
         D3DFMT_DXT1,
         8,
         8,
         {Sequence(32, 0), Sequence(8, 50), Sequence(8, 70), Sequence(8, 90)}},
        // 24-bit images become X8R8G8B8, top row first.
        {"tga 24", Tga24(), D3DFMT_X8R8G8B8, 2, 2, {Argb({0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu})}},
        {"tga 32 rle",
         Tga32Rle(),
         D3DFMT_A8R8G8B8,
         4,
         2,
         {Argb({0x40302010u, 0x40302010u, 0x40302010u, 0x80020100u, 0x80030201u, 0x80040302u, 0x80050403u,
                0x80060504u})}},
        // Raw 32-bit rows keep their alpha: top row first, bottom row first, and right to left.
        {"tga 32 top-down", Tga32(0x28), D3DFMT_A8R8G8B8, 2, 2,
         {Argb({0x10030201u, 0x20060504u, 0x30090807u, 0x400C0B0Au})}},
        {"tga 32 bottom-up", Tga32(0x08), D3DFMT_A8R8G8B8, 2, 2,
         {Argb({0x30090807u, 0x400C0B0Au, 0x10030201u, 0x20060504u})}},
        {"tga 32 right to left", Tga32(0x38), D3DFMT_A8R8G8B8, 2, 2,
         {Argb({0x20060504u, 0x10030201u, 0x400C0B0Au, 0x30090807u})}},
        {"tga mapped", TgaMapped(), D3DFMT_X8R8G8B8, 2, 1, {Argb({0xFFFF0000u, 0xFF00FF00u})}},
        // Bottom-up rows turned over, the padding dropped.
        {"bmp 24",
         Bmp24(),
         D3DFMT_X8R8G8B8,
         3,
         2,
         {Argb({0xFF131211u, 0xFF161514u, 0xFF191817u, 0xFF030201u, 0xFF060504u, 0xFF090807u})}},
        {"bmp 8 top-down", Bmp8(), D3DFMT_X8R8G8B8, 2, 2, {Argb({0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu})}},
        // The device has R5G6B5: the file's values come back exactly.
        {"bmp 565", Bmp565(), D3DFMT_R5G6B5, 2, 1, {std::string("\x00\xF8\xE1\x07", 4)}},
        {"bmp 32 alpha", Bmp32Alpha(), D3DFMT_A8R8G8B8, 1, 1, {Argb({0x80112233u})}},
    };
    for (const Case& c : cases) {
        IDirect3DTexture9* texture = Load(c.file);
        ASSERT_NE(texture, nullptr) << c.what;
        D3DSURFACE_DESC desc{};
        ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
        EXPECT_EQ(desc.Format, c.format) << c.what;
        EXPECT_EQ(desc.Width, c.width) << c.what;
        EXPECT_EQ(desc.Height, c.height) << c.what;
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED) << c.what;
        // As many levels as the file holds: the 4x2 DDS gives two although its chain could have
        // three, and the TGA and BMP files give one.
        ASSERT_EQ(texture->GetLevelCount(), c.levels.size()) << c.what;
        for (UINT level = 0; level < c.levels.size(); ++level) {
            ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
            bool block = c.format == D3DFMT_DXT1;
            // A block row takes 8 bytes for each started group of four pixels. The 8-pixel level
            // has (8 + 3) / 4 = 2 blocks, or 16 bytes; the 1-pixel level still has one block of 8.
            // The other formats here take two or four bytes a pixel.
            UINT rowBytes = block ? ((desc.Width + 3) / 4) * 8 : desc.Width * (c.format == D3DFMT_R5G6B5 ? 2 : 4);
            UINT rows = block ? (desc.Height + 3) / 4 : desc.Height;
            EXPECT_EQ(Text(LevelBytes(texture, level, 0, rowBytes, rows)), c.levels[level])
                << c.what << ", level " << level;
        }
        texture->Release();
    }
}

TEST_F(ImageLoadTest, CubeAndVolumeFilesMakeTheirKindsOfTexture)
{
    std::string cubeFile = DdsCube();
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(
        D3DXCreateCubeTextureFromFileInMemory(Device(), cubeFile.data(), static_cast<UINT>(cubeFile.size()), &cube),
        D3D_OK);
    for (UINT face = 0; face < 6; ++face)
        EXPECT_EQ(Text(LevelBytes(cube, 0, face, 16, 4)), std::string(64, static_cast<char>(face))) << face;
    cube->Release();

    std::string volumeFile = DdsVolume();
    IDirect3DVolumeTexture9* volume = nullptr;
    ASSERT_EQ(D3DXCreateVolumeTextureFromFileInMemory(Device(), volumeFile.data(), static_cast<UINT>(volumeFile.size()),
                                                      &volume),
              D3D_OK);
    D3DVOLUME_DESC desc{};
    ASSERT_EQ(volume->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Depth, 2u);
    // Read directly rather than through LevelBytes, which knows rows but no slices. The comparison
    // expects two 8-byte rows a slice with the second slice right after the first.
    std::vector<BYTE> kept = sim::Bytes(volume, 0, 0);
    ASSERT_GE(kept.size(), 32u);
    EXPECT_EQ(std::string(kept.begin(), kept.begin() + 32), Sequence(32, 10));
    volume->Release();

    // A plain image is no cube.
    std::string flat = Tga24();
    // cube still holds the address of the texture released above, so the null check below shows
    // that a refused load clears the pointer.
    EXPECT_EQ(D3DXCreateCubeTextureFromFileInMemory(Device(), flat.data(), static_cast<UINT>(flat.size()), &cube),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(cube, nullptr);
}

// Each bad file goes through both the information call and the load, and both have to refuse it
// with the same code. The cases come in two groups: files with one wrong value, and the good
// fixtures cut short.
TEST_F(ImageLoadTest, TruncatedOrInconsistentFilesAreInvalidData)
{
    DdsLayout tooManyMips;
    tooManyMips.width = 4;
    tooManyMips.height = 2;
    // The case supplies 64 bytes, more than the 32 + 8 + 4 of the real chain, so it is the level
    // count that gets refused and not a lack of data.
    tooManyMips.mips = 4; // 4x2 has three levels
    DdsLayout fiveFaces;
    // One face bit fewer than DdsCube. The payload still has bytes for six faces, so only the
    // flags are wrong.
    fiveFaces.caps2 = 0x200 | 0x7C00;
    DdsLayout unknownCode = Dxt1Layout(4, 1);
    unknownCode.fourCC = MAKEFOURCC('A', 'B', 'C', 'D');
    std::string badPaletteIndex = Bmp8();
    // The fourth byte from the end is the first index of the second row. The palette has entries 0
    // to 2, so 3 is the first one outside.
    badPaletteIndex[badPaletteIndex.size() - 4] = 3;                                          // only three entries
    std::string rleOverrun = TgaHeader(10, 2, 1, 24, 0) + std::string("\x82\x01\x02\x03", 4); // 3 of 2 pixels
    std::string mapOverrun = TgaMapped();
    mapOverrun[mapOverrun.size() - 1] = 2; // the map has two entries
    std::string twoPlanes = Bmp24();
    // Byte 26 is the low byte of the plane count: 14 bytes of file header, then size, width and
    // height at four bytes each.
    twoPlanes[26] = 2;
    // Changes one little-endian 32-bit field of a fixture.
    auto with32 = [](std::string file, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>(value >> (8 * i));
        return file;
    };
    // Offsets within a BMP: the pixel offset follows the magic, the file size and a reserved field
    // (2 + 4 + 4), the information header starts at 14, and the masks follow its 40 bytes at 54.
    constexpr size_t kBmpDataOffset = 10, kBmpInfoSize = 14, kBmpMasks = 54;
    // A run-length header asking for more pixels than its bytes can give: every packet of two
    // bytes gives at most 128 pixels.
    std::string rleTooFew = TgaHeader(11, 16384, 16384, 8, 0) + std::string(64, '\xFF');

    struct Case
    {
        const char* what;
        std::string file;
    };
    // In Bmp565 the masks lie at bytes 54 to 65 and the pixels begin at 66, so a pixel offset of
    // 60 points into the masks. The changed green mask 0x0FE0 shares bit 11 with red's 0xF800, the
    // blue mask 0x0015 has gaps between its bits, and the red mask 0x1F800 needs a seventeenth
    // bit.
    std::vector<Case> cases = {
        {"dds mip count beyond the chain", Dds(tooManyMips, Sequence(64, 0))},
        {"dds cube without every face", Dds(fiveFaces, std::string(64 * 6, 'x'))},
        {"dds unknown four-character code", Dds(unknownCode, Sequence(8, 0))},
        {"bmp palette index past the palette", badPaletteIndex},
        {"tga run past the last pixel", rleOverrun},
        {"tga colour-map index past the map", mapOverrun},
        {"bmp with two planes", twoPlanes},
        // Header-only files whose sides ask for gigabytes (65535 is above the side limit).
        {"tga rle header of 65535 x 65535", TgaHeader(10, 65535, 65535, 32, 0)},
        {"tga raw header of 65535 x 65535", TgaHeader(2, 65535, 65535, 32, 0)},
        {"tga rle of 16384 x 16384 in 64 bytes", rleTooFew},
        {"tga rle of 16385 x 1", TgaHeader(10, 16385, 1, 32, 0) + std::string("\x7F\x01\x02\x03\x04", 5)},
        {"bmp pixels at offset 0", with32(Bmp24(), kBmpDataOffset, 0)},
        {"bmp pixels inside the masks", with32(Bmp565(), kBmpDataOffset, 60)},
        {"bmp header size 0xFFFFFFFF", with32(Bmp24(), kBmpInfoSize, 0xFFFFFFFF)},
        {"bmp overlapping masks", with32(Bmp565(), kBmpMasks + 4, 0x0FE0)},
        {"bmp non-contiguous mask", with32(Bmp565(), kBmpMasks + 8, 0x0015)},
        {"bmp all-zero masks", with32(with32(with32(Bmp565(), kBmpMasks, 0), kBmpMasks + 4, 0), kBmpMasks + 8, 0)},
        {"bmp mask beyond 16 bits", with32(Bmp565(), kBmpMasks, 0x1F800)},
        {"no known format at all", std::string("\x00\x07\x63garbage", 10)},
    };
    // Every fixture cut short: in its header, in its palette or map, and one byte before the end.
    const std::pair<const char*, std::string> whole[] = {
        {"dds argb", DdsArgbWithMips()},
        {"dds dxt1", DdsDxt1()},
        {"dds cube", DdsCube()},
        {"dds volume", DdsVolume()},
        {"tga 24", Tga24()},
        {"tga 32 rle", Tga32Rle()},
        {"tga mapped", TgaMapped()},
        {"bmp 24", Bmp24()},
        {"bmp 8", Bmp8()},
        {"bmp 565", Bmp565()},
        {"bmp 32 alpha", Bmp32Alpha()},
    };
    for (const auto& [name, file] : whole) {
        // Every fixture has to be longer than 20 bytes: substr would return a shorter one whole,
        // and it would load. The shortest, TgaMapped, has 18 + 6 + 2 = 26, so a cut at 20 falls
        // inside its colour map.
        for (size_t cut : {size_t{1}, size_t{12}, size_t{20}, file.size() / 2, file.size() - 1})
            cases.push_back({name, file.substr(0, cut)});
    }
    for (const Case& c : cases) {
        D3DXIMAGE_INFO info{};
        EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(c.file.data(), static_cast<UINT>(c.file.size()), &info),
                  D3DXERR_INVALIDDATA)
            << c.what << " (" << c.file.size() << " bytes)";
        // A value that is not null and is never dereferenced; the check below then proves that the
        // call itself cleared the pointer.
        IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
        EXPECT_EQ(
            D3DXCreateTextureFromFileInMemory(Device(), c.file.data(), static_cast<UINT>(c.file.size()), &texture),
            D3DXERR_INVALIDDATA)
            << c.what << " (" << c.file.size() << " bytes)";
        EXPECT_EQ(texture, nullptr) << c.what;
    }
}

TEST_F(ImageLoadTest, FilesAreFoundWhateverTheSeparatorsAndCase)
{
    ScratchFolder folder;
    folder.Write("Interface/tga/Shop_Sword.dds", DdsDxt1());
    // Differs from the written path in its separators and in the case of folder, name and
    // extension, so the lookup has to match all of them loosely.
    std::string asGiven = folder.Path() + "\\interface\\TGA\\shop_sword.DDS";
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(Device(), asGiven.c_str(), &texture), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 4u);
    texture->Release();

    // Each character becomes one 16-bit unit, which is enough for an ASCII path.
    std::u16string wide(asGiven.begin(), asGiven.end());
    ASSERT_EQ(D3DXCreateTextureFromFileW(Device(), wide.c_str(), &texture), D3D_OK);
    texture->Release();

    D3DXIMAGE_INFO info{};
    EXPECT_EQ(D3DXGetImageInfoFromFileA(asGiven.c_str(), &info), D3D_OK);
    EXPECT_EQ(info.Format, D3DFMT_DXT1);

    // A missing file is invalid data, and the out-pointer is cleared.
    std::string missing = folder.Path() + "\\interface\\tga\\icon_nowprinting.dds";
    texture = reinterpret_cast<IDirect3DTexture9*>(1);
    EXPECT_EQ(D3DXCreateTextureFromFileA(Device(), missing.c_str(), &texture), D3DXERR_INVALIDDATA);
    EXPECT_EQ(texture, nullptr);

    // A steered failure answers before the file is read, as often as it was told.
    dx::FailImageLoads("tga/shop_sword.dds", E_OUTOFMEMORY, 1);
    // The steered name has forward slashes and lower case, unlike the path asked for, and has to
    // match all the same. It was set for one load, so this call uses it up and the next one reads
    // the file.
    EXPECT_EQ(D3DXCreateTextureFromFileA(Device(), asGiven.c_str(), &texture), E_OUTOFMEMORY);
    ASSERT_EQ(D3DXCreateTextureFromFileA(Device(), asGiven.c_str(), &texture), D3D_OK);
    texture->Release();
}

TEST_F(ImageLoadTest, RequestsChangeFormatSizeLevelsPoolAndKey)
{
    const std::string bmp = Bmp24();
    // Loads with the long form and leaves usage, mip filter, information and palette at fixed
    // values. A colour key of 0 means no key. A refusal is recorded and returns null, which the
    // callers check before they go on.
    auto loadEx = [&](const std::string& file, UINT width, UINT height, UINT levels, D3DFORMAT format, D3DPOOL pool,
                      DWORD filter, D3DCOLOR key) {
        IDirect3DTexture9* texture = nullptr;
        HRESULT result = D3DXCreateTextureFromFileInMemoryEx(Device(), file.data(), static_cast<UINT>(file.size()),
                                                             width, height, levels, 0, format, pool, filter,
                                                             D3DX_DEFAULT, key, nullptr, nullptr, &texture);
        EXPECT_EQ(result, D3D_OK);
        return texture;
    };

    // A format asked for: the pixels are converted to it.
    IDirect3DTexture9* texture =
        loadEx(bmp, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_R5G6B5, D3DPOOL_MANAGED, D3DX_DEFAULT, 0);
    ASSERT_NE(texture, nullptr);
    std::vector<BYTE> converted = LevelBytes(texture, 0, 0, 6, 2);
    ASSERT_EQ(converted.size(), 12u);
    // The top-left pixel is stored as 11 12 13, that is blue, green, red. Dropping the low bits to
    // fit 5, 6 and 5 gives 2 << 11 | 4 << 5 | 2 = 0x1082, stored low byte first.
    EXPECT_EQ(converted[0] | (converted[1] << 8), ((0x13 >> 3) << 11) | ((0x12 >> 2) << 5) | (0x11 >> 3));
    texture->Release();

    // A larger size is reached by point sampling: columns 0, 0, 1, 1, 2, 2.
    texture = loadEx(bmp, 6, 2, 1, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_POINT, 0);
    ASSERT_NE(texture, nullptr);
    // Six pixels of four bytes make 24; only the top row is compared, as the height does not
    // change.
    EXPECT_EQ(Text(LevelBytes(texture, 0, 0, 24, 1)),
              Argb({0xFF131211u, 0xFF131211u, 0xFF161514u, 0xFF161514u, 0xFF191817u, 0xFF191817u}));
    texture->Release();

    // A colour key makes the matching pixel transparent, so the texture gets alpha.
    texture = loadEx(bmp, D3DX_DEFAULT, D3DX_DEFAULT, 1, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, 0xFF161514u);
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    // The key carries full alpha, which is how 24-bit pixels count, and picks the middle pixel of
    // the top row. That pixel becomes zero altogether, colour included.
    EXPECT_EQ(Text(LevelBytes(texture, 0, 0, 12, 1)), Argb({0xFF131211u, 0x00000000u, 0xFF191817u}));
    texture->Release();

    // More levels than the file has are made with a 2x2 box filter.
    std::string square = TgaHeader(2, 2, 2, 32, 0x28) + Argb({0xFF000000u, 0xFF000004u, 0xFF000008u, 0xFF00000Cu});
    texture = loadEx(square, D3DX_DEFAULT, D3DX_DEFAULT, 2, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, 0);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetLevelCount(), 2u);
    // The blue values 0, 4, 8 and 12 average to 24 / 4 = 6. Alpha is 0xFF in all four and stays
    // so.
    EXPECT_EQ(Text(LevelBytes(texture, 1, 0, 4, 1)), Argb({0xFF000006u}));
    texture->Release();

    // The default pool is filled through a system-memory twin: no lock of a default texture.
    texture =
        loadEx(DdsDxt1(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT, 0);
    ASSERT_NE(texture, nullptr);
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    // Level 2 is 2x2 pixels but still one block of 8 bytes, the one that starts at 70 in the file.
    // Checking a lower level shows that the whole chain was copied.
    EXPECT_EQ(Text(LevelBytes(texture, 2, 0, 8, 1)), Sequence(8, 70));
    texture->Release();

    // Block data cannot be resized.
    IDirect3DTexture9* refused = nullptr;
    std::string dxt = DdsDxt1();
    // The file is 8x8, so asking for 16x16 would mean scaling compressed blocks.
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(Device(), dxt.data(), static_cast<UINT>(dxt.size()), 16, 16, 1, 0,
                                                  D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                  nullptr, nullptr, &refused),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(refused, nullptr);
}

// Runs on a machine profile without the conditional allowance for texture sizes that are not
// powers of two. The override takes effect in SetUp, before the device is made.
class PowerOfTwoImageTest : public ImageLoadTest
{
protected:
    sim::MachineProfile Machine() override
    {
        sim::MachineProfile machine = sim::ShaderModel2();
        // The fixture creates its device on the default adapter as a HAL device, so these are the
        // capabilities that count for it.
        machine.adapters[0].hal.caps.TextureCaps &= ~static_cast<DWORD>(D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
        return machine;
    }
};

TEST_F(PowerOfTwoImageTest, SizesAreRoundedUpWhenTheDeviceNeedsPowersOfTwo)
{
    IDirect3DTexture9* texture = Load(Bmp24());
    ASSERT_NE(texture, nullptr);
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 2u);
    // Columns 0, 0, 1, 2 of the top row.
    EXPECT_EQ(Text(LevelBytes(texture, 0, 0, 16, 1)), Argb({0xFF131211u, 0xFF131211u, 0xFF161514u, 0xFF191817u}));
    texture->Release();
}

TEST_F(ImageLoadTest, SurfacesAreSavedAsImageFiles)
{
    // A loaded texture's surface, written as each file kind and read back.
    IDirect3DTexture9* texture = Load(Bmp24());
    ASSERT_NE(texture, nullptr);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
    const std::string pixels = Text(LevelBytes(texture, 0, 0, 12, 2));
    struct Case
    {
        const char* what;
        D3DXIMAGE_FILEFORMAT format;
        D3DFORMAT readBack;
    };
    // BMP and TGA are written with 24 bits and report R8G8B8, while DDS keeps the surface's own
    // format. All three load as X8R8G8B8 again, so one set of expected pixels serves them all.
    const Case cases[] = {
        {"bmp", D3DXIFF_BMP, D3DFMT_R8G8B8},
        {"tga", D3DXIFF_TGA, D3DFMT_R8G8B8},
        {"dds", D3DXIFF_DDS, D3DFMT_X8R8G8B8},
    };
    for (const Case& c : cases) {
        ID3DXBuffer* saved = nullptr;
        ASSERT_EQ(D3DXSaveSurfaceToFileInMemory(&saved, c.format, surface, nullptr, nullptr), D3D_OK) << c.what;
        // Copies the bytes out first, because the pointer belongs to the buffer and ends with it.
        std::string file(static_cast<const char*>(saved->GetBufferPointer()), saved->GetBufferSize());
        saved->Release();
        D3DXIMAGE_INFO info{};
        ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(file.data(), static_cast<UINT>(file.size()), &info), D3D_OK)
            << c.what;
        EXPECT_EQ(info.Format, c.readBack) << c.what;
        IDirect3DTexture9* again = Load(file);
        ASSERT_NE(again, nullptr) << c.what;
        EXPECT_EQ(Text(LevelBytes(again, 0, 0, 12, 2)), pixels) << c.what;
        again->Release();
    }
    // A part of it.
    RECT right{1, 0, 3, 2};
    ID3DXBuffer* part = nullptr;
    ASSERT_EQ(D3DXSaveSurfaceToFileInMemory(&part, D3DXIFF_BMP, surface, nullptr, &right), D3D_OK);
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(part->GetBufferPointer(), part->GetBufferSize(), &info), D3D_OK);
    EXPECT_EQ(info.Width, 2u);
    part->Release();
    EXPECT_EQ(D3DXSaveSurfaceToFileInMemory(&part, D3DXIFF_JPG, surface, nullptr, nullptr), D3DERR_NOTAVAILABLE);
    // GetSurfaceLevel handed out a reference of its own, which has to be given back as well as the
    // texture's.
    surface->Release();
    texture->Release();

    // The lockable back buffer, cleared to one colour, as a screenshot file.
    ScratchFolder folder;
    ASSERT_EQ(Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060u, 1.0f, 0), D3D_OK);
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(Device()->GetRenderTarget(0, &backBuffer), D3D_OK);
    std::string path = folder.Path() + "\\ScreenShot.bmp";
    ASSERT_EQ(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_BMP, backBuffer, nullptr, nullptr), D3D_OK);
    backBuffer->Release();
    std::string file = folder.Read("ScreenShot.bmp");
    // 54 bytes of headers and 32 rows of 64 * 3 = 192 bytes. 192 is a multiple of four, so the
    // rows have no padding.
    ASSERT_EQ(file.size(), 14u + 40u + 64u * 3u * 32u);
    // The first pixel after the headers. The whole buffer has one colour, so it does not matter
    // that a BMP may start with the bottom row.
    EXPECT_EQ(file.substr(54, 3), std::string("\x60\x40\x20", 3)); // blue, green, red
}

TEST_F(ImageLoadTest, SurfacesLoadFromMemoryAndFromEachOther)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(Device()->CreateTexture(4, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);

    // R5G6B5 memory into the upper-left 2x1 of an A8R8G8B8 surface.
    const WORD source[2] = {0xF800, 0x001F};
    RECT sourceRect{0, 0, 2, 1}, target{0, 0, 2, 1};
    // The 4 is the source pitch in bytes: two pixels of two bytes.
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, &target, source, D3DFMT_R5G6B5, 4, nullptr, &sourceRect,
                                        D3DX_FILTER_NONE, 0),
              D3D_OK);
    std::vector<BYTE> row = LevelBytes(texture, 0, 0, 16, 1);
    // Only the two pixels written are compared, 8 bytes of the 16-byte row; nothing has been
    // loaded into the others.
    EXPECT_EQ(Text(row).substr(0, 8), Argb({0xFFFF0000u, 0xFF0000FFu}));

    // The surface onto itself: its first two pixels into the last two of the second row.
    RECT from{0, 0, 2, 1}, to{2, 1, 4, 2};
    ASSERT_EQ(D3DXLoadSurfaceFromSurface(surface, nullptr, &to, surface, nullptr, &from, D3DX_FILTER_NONE, 0), D3D_OK);
    // Pixel 2 of the second row lies at 16 + 2 * 4 = 24 in the packed bytes.
    EXPECT_EQ(Text(LevelBytes(texture, 0, 0, 16, 2)).substr(24, 8), Argb({0xFFFF0000u, 0xFF0000FFu}));

    // Palettes are not converted.
    const BYTE indices[2] = {0, 1};
    // P8 pixels are indices into a palette, so they have no colour of their own to convert; the
    // call is refused.
    EXPECT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, indices, D3DFMT_P8, 2, nullptr, &sourceRect,
                                        D3DX_DEFAULT, 0),
              D3DERR_NOTAVAILABLE);
    surface->Release();
    texture->Release();
}

} // namespace

} // namespace talveri::test
