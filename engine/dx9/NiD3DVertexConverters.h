#pragma once
// The converters that turn a piece of geometry data (floats or integers of 8, 16 or 32 bits,
// one to four components per vertex) into a Direct3D vertex element type. The table is
// indexed by element type (D3DDECLTYPE 0-16, 17 unused) and input type:
//   0 none; 1-4 floats; 5-8 32-bit integers mapped to -1..1; 9-12 32-bit integers mapped to
//   0..1; 13-16 and 17-20 the same for 16-bit integers; 21-24 and 25-28 for 8-bit integers;
//   29-32 32-bit values copied like floats (component count = type minus its group's base).
// A converter reads one source element per vertex (through the index list when one is given)
// and writes one element per vertex; a null source fills every element with zeros (opaque
// white for D3DCOLOR). It answers the bytes written, 0 when it did nothing. The renderer
// library's start-up builds the table and its shutdown tears it down.

#include <cstdint>

struct NiD3DConvertRecord
{
    unsigned int m_uiType = 0;
    unsigned int m_uiInputType = 0;
    uint16_t m_usVertices = 0;
    const uint16_t* m_pusIndices = nullptr;
    const void* m_pvSource = nullptr;
    unsigned int m_uiSourceSize = 0;
    unsigned int m_uiSourceStride = 0;
    unsigned int m_uiOutputSize = 0;
    unsigned int m_uiDestStride = 0;
    void* m_pvDest = nullptr;
};

typedef unsigned int (*NiD3DConvertFunction)(const NiD3DConvertRecord& kRecord);

class NiD3DVertexConverters
{
public:
    static constexpr unsigned int TYPE_COUNT = 18;
    static constexpr unsigned int TYPE_UNUSED = 17;
    static constexpr unsigned int INPUT_COUNT = 33;

    static void Initialize();
    static void Shutdown();
    static bool IsInitialized() { return ms_bInitialized; }

    // Null for an empty cell, a type past the table or a column past 32.
    static NiD3DConvertFunction GetConverter(unsigned int uiType, unsigned int uiInputType);
    // Bytes of one element of the type (0 for the unused type and past the table).
    static unsigned int GetTypeSize(unsigned int uiType);
    // Converts with the cell's converter; 0 without one.
    static unsigned int Convert(const NiD3DConvertRecord& kRecord);

private:
    static NiD3DConvertFunction ms_aapfnTable[TYPE_COUNT][INPUT_COUNT];
    static bool ms_bInitialized;
};
