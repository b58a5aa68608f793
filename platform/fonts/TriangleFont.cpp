// A two-glyph TrueType face written in code (platform/testing/fonts.h): head, hhea, maxp, cmap (format 4),
// hmtx, loca and glyf, big-endian as the format has them.

#include "platform/testing/fonts.h"

#include <cstdio>
#include <utility>

namespace plat::testing {
namespace {

class Bytes
{
public:
    void U8(uint32_t v) { m_bytes.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v)
    {
        U8(v >> 8);
        U8(v);
    }
    void U32(uint32_t v)
    {
        U16(v >> 16);
        U16(v);
    }
    void Pad()
    {
        while (m_bytes.size() % 4)
            U8(0);
    }
    std::vector<uint8_t> m_bytes;
};

} // namespace

std::vector<uint8_t> MakeTriangleFont(uint16_t unitsPerEm, int16_t width, int16_t height, int16_t ascent)
{
    if (ascent == 0)
        ascent = static_cast<int16_t>(unitsPerEm * 4 / 5);
    const int16_t descent = static_cast<int16_t>(-(unitsPerEm / 5));
    const int16_t xMax = width > 0 ? width : 0;
    const int16_t yMax = height > 0 ? height : 0;
    std::vector<std::pair<uint32_t, Bytes>> tables;

    Bytes head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    head.U32(0);          // checksum adjustment
    head.U32(0x5F0F3CF5); // magic
    head.U16(0x000B);
    head.U16(unitsPerEm);
    for (int i = 0; i < 4; ++i)
        head.U32(0); // created, modified
    head.U16(0);
    head.U16(0);
    head.U16(static_cast<uint16_t>(xMax));
    head.U16(static_cast<uint16_t>(yMax));
    head.U16(0);  // mac style
    head.U16(8);  // lowest readable size
    head.U16(2);  // font direction hint
    head.U16(1);  // long loca offsets
    head.U16(0);
    tables.push_back({0x68656164, head}); // 'head'

    Bytes hhea;
    hhea.U32(0x00010000);
    hhea.U16(static_cast<uint16_t>(ascent));
    hhea.U16(static_cast<uint16_t>(descent));
    hhea.U16(0);
    hhea.U16(static_cast<uint16_t>(xMax));
    hhea.U16(0);
    hhea.U16(0);
    hhea.U16(static_cast<uint16_t>(xMax));
    hhea.U16(1); // caret rise
    hhea.U16(0);
    hhea.U16(0);
    for (int i = 0; i < 4; ++i)
        hhea.U16(0);
    hhea.U16(0); // metric data format
    hhea.U16(2); // two horizontal metrics
    tables.push_back({0x68686561, hhea}); // 'hhea'

    Bytes maxp;
    maxp.U32(0x00010000);
    maxp.U16(2);  // glyphs
    maxp.U16(3);  // points
    maxp.U16(1);  // contours
    maxp.U16(0);
    maxp.U16(0);
    maxp.U16(2);  // zones
    for (int i = 0; i < 8; ++i)
        maxp.U16(0);
    tables.push_back({0x6D617870, maxp}); // 'maxp'

    // cmap: one Unicode subtable of format 4 with the segment 'A'..'A' and the closing 0xFFFF.
    Bytes cmap;
    cmap.U16(0);
    cmap.U16(1);
    cmap.U16(3);
    cmap.U16(1);
    cmap.U32(12);
    cmap.U16(4);
    cmap.U16(32); // length: 14 + 2 segments x 8 + 2
    cmap.U16(0);
    cmap.U16(4); // 2 x segments
    cmap.U16(4);
    cmap.U16(1);
    cmap.U16(0);
    cmap.U16('A');
    cmap.U16(0xFFFF); // end codes
    cmap.U16(0);
    cmap.U16('A');
    cmap.U16(0xFFFF); // start codes
    cmap.U16(static_cast<uint16_t>(1 - 'A'));
    cmap.U16(1); // deltas: 'A' -> 1, 0xFFFF -> 0
    cmap.U16(0);
    cmap.U16(0); // range offsets
    tables.push_back({0x636D6170, cmap}); // 'cmap'

    Bytes hmtx;
    hmtx.U16(static_cast<uint16_t>(unitsPerEm / 2));
    hmtx.U16(0);
    hmtx.U16(static_cast<uint16_t>(xMax));
    hmtx.U16(0);
    tables.push_back({0x686D7478, hmtx}); // 'hmtx'

    Bytes glyf;
    glyf.U16(1); // one contour
    glyf.U16(0);
    glyf.U16(0);
    glyf.U16(static_cast<uint16_t>(xMax));
    glyf.U16(static_cast<uint16_t>(yMax));
    glyf.U16(2); // the contour ends at point 2
    glyf.U16(0); // no instructions
    for (int i = 0; i < 3; ++i)
        glyf.U8(0x01); // on the curve, both coordinates as 16-bit deltas
    for (int16_t dx : {int16_t(0), width, static_cast<int16_t>(-width)})
        glyf.U16(static_cast<uint16_t>(dx));
    for (int16_t dy : {int16_t(0), int16_t(0), height})
        glyf.U16(static_cast<uint16_t>(dy));
    glyf.Pad();
    const uint32_t glyphLength = static_cast<uint32_t>(glyf.m_bytes.size());
    tables.push_back({0x676C7966, glyf}); // 'glyf'

    Bytes loca;
    loca.U32(0);
    loca.U32(0); // the missing glyph is empty
    loca.U32(glyphLength);
    tables.push_back({0x6C6F6361, loca}); // 'loca'

    // The table directory in tag order, then the tables, each at a four-byte boundary.
    std::vector<std::pair<uint32_t, Bytes>> sorted = tables;
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = i + 1; j < sorted.size(); ++j)
            if (sorted[j].first < sorted[i].first)
                std::swap(sorted[i], sorted[j]);
    Bytes file;
    file.U32(0x00010000);
    file.U16(static_cast<uint32_t>(sorted.size()));
    file.U16(64);
    file.U16(2);
    file.U16(static_cast<uint32_t>(sorted.size()) * 16 - 64);
    uint32_t offset = 12 + 16 * static_cast<uint32_t>(sorted.size());
    for (auto& table : sorted) {
        const uint32_t length = static_cast<uint32_t>(table.second.m_bytes.size());
        table.second.Pad();
        uint32_t sum = 0;
        for (size_t i = 0; i < table.second.m_bytes.size(); i += 4)
            sum += (uint32_t(table.second.m_bytes[i]) << 24) | (uint32_t(table.second.m_bytes[i + 1]) << 16) |
                   (uint32_t(table.second.m_bytes[i + 2]) << 8) | table.second.m_bytes[i + 3];
        file.U32(table.first);
        file.U32(sum);
        file.U32(offset);
        file.U32(length);
        offset += static_cast<uint32_t>(table.second.m_bytes.size());
    }
    for (const auto& table : sorted)
        file.m_bytes.insert(file.m_bytes.end(), table.second.m_bytes.begin(), table.second.m_bytes.end());
    return file.m_bytes;
}

bool WriteTriangleFont(const std::string& path, uint16_t unitsPerEm, int16_t width, int16_t height, int16_t ascent)
{
    const std::vector<uint8_t> bytes = MakeTriangleFont(unitsPerEm, width, height, ascent);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace plat::testing
