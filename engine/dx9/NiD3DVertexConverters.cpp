/*
 * Converts arrays of vertex components into Direct3D vertex element formats through a table of
 * function pointers indexed by element type and input type. Initialize fills the table and must
 * run before Convert, which looks up a cell and hands the record to one of three converters: to
 * floats, to a packed colour or to small integers. Each goes vertex by vertex, reads the source
 * element into a neutral Components value and writes the result at the destination stride. An
 * empty cell makes Convert answer 0, as does the cleared table after Shutdown. Source and
 * destination memory belong to the caller.
 */
#include "engine/dx9/NiD3DVertexConverters.h"

#include <cmath>
#include <cstring>

// Static storage starts zeroed, so a lookup before Initialize finds null and not a stray pointer.
NiD3DConvertFunction NiD3DVertexConverters::ms_aapfnTable[TYPE_COUNT][INPUT_COUNT];
bool NiD3DVertexConverters::ms_bInitialized = false;

namespace {

// Indexed by element type, so the order must follow D3DDECLTYPE. Types 8 to 16 have a size here
// although Initialize registers no converter for them.
constexpr unsigned int g_auiDeclTypeSizes[NiD3DVertexConverters::TYPE_COUNT] = {4, 8, 12, 16, 4, 4, 4, 8, 4,
                                                                               4, 8, 4,  8,  4, 4, 4, 8, 0};

enum InputGroup : unsigned int
{
    GROUP_FLOAT = 0,
    GROUP_INT32_SIGNED = 1,
    GROUP_INT32_UNSIGNED = 2,
    GROUP_INT16_SIGNED = 3,
    GROUP_INT16_UNSIGNED = 4,
    GROUP_INT8_SIGNED = 5,
    GROUP_INT8_UNSIGNED = 6,
    GROUP_RAW32 = 7,
};

// Inputs run in blocks of four starting at 1: input 7 gives (7 - 1) / 4 = 1, the signed 32-bit
// group, and ComponentsOf gives 6 % 4 + 1 = 3 components. Input 0 must not get here, since 0 - 1
// wraps to a huge unsigned value that is no valid group.
unsigned int InputGroupOf(unsigned int uiInput)
{
    return (uiInput - 1) / 4;
}

unsigned int ComponentsOf(unsigned int uiInput)
{
    return (uiInput - 1) % 4 + 1;
}

unsigned int ComponentBytes(unsigned int uiGroup)
{
    static constexpr unsigned int s_auiBytes[8] = {4, 4, 4, 2, 2, 1, 1, 4};
    return s_auiBytes[uiGroup];
}

// The components of one source element: the integers as they are stored (sign by group) and
// the floats as they are stored (floats and raw 32-bit values).
struct Components
{
    int64_t m_aiValue[4] = {0, 0, 0, 0};
    uint32_t m_auiBits[4] = {0, 0, 0, 0};
    float m_afValue[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// uiCount may not exceed 4, the size of the arrays. Components that are not read stay 0, and the
// converters rely on that for missing channels. The memcpy calls let a multi-byte component lie at
// an unaligned address.
Components ReadComponents(const unsigned char* pucSource, unsigned int uiGroup, unsigned int uiCount)
{
    Components kOut;
    const unsigned int uiBytes = ComponentBytes(uiGroup);
    for (unsigned int c = 0; c < uiCount; ++c) {
        const unsigned char* pucComponent = pucSource + c * uiBytes;
        switch (uiGroup) {
        case GROUP_FLOAT:
        case GROUP_RAW32:
            // Both forms are needed: the colour and integer converters compute with the float,
            // while the float converter passes the raw bits on.
            memcpy(&kOut.m_afValue[c], pucComponent, 4);
            memcpy(&kOut.m_auiBits[c], pucComponent, 4);
            break;
        case GROUP_INT32_SIGNED:
        case GROUP_INT32_UNSIGNED: {
            int32_t iValue = 0;
            memcpy(&iValue, pucComponent, 4);
            kOut.m_aiValue[c] = iValue;
            memcpy(&kOut.m_auiBits[c], pucComponent, 4);
            break;
        }
        case GROUP_INT16_SIGNED:
        case GROUP_INT16_UNSIGNED: {
            int16_t sValue = 0;
            memcpy(&sValue, pucComponent, 2);
            kOut.m_aiValue[c] = sValue;
            // Going through uint16_t keeps the upper half clear: a stored -1 becomes 0x0000FFFF,
            // so a shift by 8 yields just the high byte.
            kOut.m_auiBits[c] = static_cast<uint16_t>(sValue);
            break;
        }
        default:
            kOut.m_aiValue[c] = *pucComponent;
            kOut.m_auiBits[c] = *pucComponent;
            break;
        }
    }
    return kOut;
}

// Truncation toward zero that stays defined for values no integer holds (they give 0).
int64_t TruncateToInteger(float fValue)
{
    // The negated test also sends NaN to 0, since a less-than comparison with NaN is false. The
    // bound lies just below 2 to the power 63, which keeps the cast in range.
    if (!(std::fabs(fValue) < 9.2e18f))
        return 0;
    return static_cast<int64_t>(fValue);
}

// The source element of output vertex i.
const unsigned char* SourceElement(const NiD3DConvertRecord& kRecord, unsigned int i)
{
    // Only the source is indexed; the output runs straight through. With indices 5 and 2 and a
    // stride of 12, vertex 0 reads at byte 60 and vertex 1 at byte 24. The caller must keep the
    // indices within the source data.
    const unsigned int uiElement = kRecord.m_pusIndices ? kRecord.m_pusIndices[i] : i;
    return static_cast<const unsigned char*>(kRecord.m_pvSource) +
           static_cast<size_t>(uiElement) * kRecord.m_uiSourceStride;
}

unsigned char* DestElement(const NiD3DConvertRecord& kRecord, unsigned int i)
{
    return static_cast<unsigned char*>(kRecord.m_pvDest) + static_cast<size_t>(i) * kRecord.m_uiDestStride;
}

// Without a source every element is filled with the byte pattern of the row.
unsigned int FillElements(const NiD3DConvertRecord& kRecord, uint32_t uiPattern)
{
    for (unsigned int i = 0; i < kRecord.m_usVertices; ++i) {
        unsigned char* pucDest = DestElement(kRecord, i);
        // The pattern goes in four bytes at a time and the last step is cut to what is left: an
        // output size of 6 writes 4 bytes, then 2. Bytes between the element's end and the next
        // stride stay untouched.
        for (unsigned int b = 0; b < kRecord.m_uiOutputSize; b += 4)
            memcpy(pucDest + b, &uiPattern, kRecord.m_uiOutputSize - b < 4 ? kRecord.m_uiOutputSize - b : 4);
    }
    return kRecord.m_uiOutputSize * kRecord.m_usVertices;
}

float FloatFromInteger(unsigned int uiGroup, int64_t iValue)
{
    const double dValue = static_cast<double>(iValue);
    switch (uiGroup) {
    case GROUP_INT32_SIGNED:
        return static_cast<float>(dValue * (1.0 / 2147483648.0) - 1.0);
    case GROUP_INT32_UNSIGNED:
        return static_cast<float>(dValue * (1.0 / 4294967296.0));
    case GROUP_INT16_SIGNED:
        return static_cast<float>(dValue * (1.0 / 32767.0) - 1.0);
    case GROUP_INT16_UNSIGNED:
        return static_cast<float>(dValue * (1.0 / 65535.0));
    case GROUP_INT8_SIGNED:
        return static_cast<float>(dValue * (1.0 / 127.0) - 1.0);
    // Unsigned bytes end up here: 255 gives 1.0 and 51 gives 0.2.
    default:
        return static_cast<float>(dValue * (1.0 / 255.0));
    }
}

unsigned int ConvertToFloats(const NiD3DConvertRecord& kRecord)
{
    if (!kRecord.m_pvSource)
        return FillElements(kRecord, 0);
    // Rows 0 to 3 write one to four floats. Surplus source components are dropped and missing ones
    // become 0: a two-component source into row 2 gives x, y, 0.
    const unsigned int uiOutputs = kRecord.m_uiType + 1;
    const unsigned int uiGroup = InputGroupOf(kRecord.m_uiInputType);
    const unsigned int uiInputs = ComponentsOf(kRecord.m_uiInputType);
    const unsigned int uiTaken = uiInputs < uiOutputs ? uiInputs : uiOutputs;
    for (unsigned int i = 0; i < kRecord.m_usVertices; ++i) {
        const Components kIn = ReadComponents(SourceElement(kRecord, i), uiGroup, uiTaken);
        float afOut[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (unsigned int c = 0; c < uiTaken; ++c) {
            // Copying the bits keeps raw values exactly as stored, even patterns that are no
            // ordinary number when seen as a float.
            if (uiGroup == GROUP_FLOAT || uiGroup == GROUP_RAW32)
                memcpy(&afOut[c], &kIn.m_auiBits[c], 4);
            else
                afOut[c] = FloatFromInteger(uiGroup, kIn.m_aiValue[c]);
        }
        memcpy(DestElement(kRecord, i), afOut, 4 * uiOutputs);
    }
    // The count is built from m_uiOutputSize while the loop writes by element type, so the record
    // must carry the type's true size for the answer to match.
    return kRecord.m_uiOutputSize * kRecord.m_usVertices;
}

// Expects 0 to 1 and does not clamp: 1.0 gives 255 and 0.5 gives 127.5, rounded to 128 in the
// default rounding mode, while 2.0 gives 510, which the mask cuts to 254.
uint32_t ColorChannel(float fValue)
{
    return static_cast<uint32_t>(TruncateToInteger(std::nearbyint(fValue * 255.0f))) & 0xFF;
}

unsigned int ConvertToColor(const NiD3DConvertRecord& kRecord)
{
    if (!kRecord.m_pvSource)
        return FillElements(kRecord, 0xFFFFFFFFu);
    const unsigned int uiInput = kRecord.m_uiInputType;
    const unsigned int uiGroup = InputGroupOf(uiInput);
    const unsigned int uiInputs = ComponentsOf(uiInput);
    for (unsigned int i = 0; i < kRecord.m_usVertices; ++i) {
        const Components kIn = ReadComponents(SourceElement(kRecord, i), uiGroup, uiInputs);
        uint32_t uiColor = 0;
        if (uiGroup == GROUP_FLOAT || uiGroup == GROUP_RAW32) {
            // Alpha comes from the source only when it has a fourth component; otherwise the
            // colour is opaque. Red goes to bits 16 to 23, so (1, 0, 0) becomes 0xFFFF0000.
            const uint32_t uiAlpha = uiInputs >= 4 ? ColorChannel(kIn.m_afValue[3]) : 0xFF;
            uiColor = uiAlpha << 24 | ColorChannel(kIn.m_afValue[0]) << 16 | ColorChannel(kIn.m_afValue[1]) << 8 |
                      ColorChannel(kIn.m_afValue[2]);
        } else if (uiGroup == GROUP_INT32_SIGNED || uiGroup == GROUP_INT32_UNSIGNED) {
            // The value is taken as a colour that is already packed. Initialize registers this
            // case for one-component sources only, inputs 5 and 9.
            uiColor = kIn.m_auiBits[0];
        } else if (uiGroup == GROUP_INT16_SIGNED || uiGroup == GROUP_INT16_UNSIGNED) {
            // Each channel keeps its high byte, so 0x80FF gives 0x80. Only the four-component
            // inputs 16 and 20 are registered, which is why alpha can be read without a test.
            uiColor = (kIn.m_auiBits[3] >> 8) << 24 | (kIn.m_auiBits[0] >> 8) << 16 | (kIn.m_auiBits[1] >> 8) << 8 |
                      (kIn.m_auiBits[2] >> 8);
        } else {
            // Bytes are copied in memory order with no channel moved, so on a little-endian
            // machine the first one lands in blue.
            unsigned char aucBytes[4] = {0, 0, 0, 0};
            for (unsigned int c = 0; c < uiInputs; ++c)
                aucBytes[c] = static_cast<unsigned char>(kIn.m_auiBits[c]);
            memcpy(&uiColor, aucBytes, 4);
        }
        memcpy(DestElement(kRecord, i), &uiColor, 4);
    }
    return kRecord.m_uiOutputSize * kRecord.m_usVertices;
}

// UBYTE4 (one byte per component) and SHORT2/SHORT4 (16 bits per component).
unsigned int ConvertToIntegers(const NiD3DConvertRecord& kRecord)
{
    if (!kRecord.m_pvSource)
        return FillElements(kRecord, 0);
    const bool bBytes = kRecord.m_uiType == 5;
    // Row 6 writes two 16-bit values and row 7 four, while row 5 writes four bytes.
    const unsigned int uiOutputs = kRecord.m_uiType == 6 ? 2 : 4;
    const unsigned int uiGroup = InputGroupOf(kRecord.m_uiInputType);
    const unsigned int uiInputs = ComponentsOf(kRecord.m_uiInputType);
    const unsigned int uiTaken = uiInputs < uiOutputs ? uiInputs : uiOutputs;
    for (unsigned int i = 0; i < kRecord.m_usVertices; ++i) {
        const Components kIn = ReadComponents(SourceElement(kRecord, i), uiGroup, uiTaken);
        uint32_t auiOut[4] = {0, 0, 0, 0};
        for (unsigned int c = 0; c < uiTaken; ++c) {
            // Floats lose their fraction and are not scaled: 3.9 gives 3, and -1.5 gives -1, whose
            // low 16 bits are 0xFFFF.
            if (uiGroup == GROUP_FLOAT)
                auiOut[c] = static_cast<uint32_t>(TruncateToInteger(kIn.m_afValue[c]));
            else
                auiOut[c] = kIn.m_auiBits[c];
        }
        unsigned char* pucDest = DestElement(kRecord, i);
        for (unsigned int c = 0; c < uiOutputs; ++c) {
            if (bBytes) {
                // Narrowing keeps the low bits and does not saturate, so 300 becomes 44.
                pucDest[c] = static_cast<unsigned char>(auiOut[c]);
            } else {
                const uint16_t usValue = static_cast<uint16_t>(auiOut[c]);
                memcpy(pucDest + 2 * c, &usValue, 2);
            }
        }
    }
    return kRecord.m_uiOutputSize * kRecord.m_usVertices;
}

} // namespace

void NiD3DVertexConverters::Initialize()
{
    if (ms_bInitialized)
        return;
    memset(ms_aapfnTable, 0, sizeof(ms_aapfnTable));
    // Column 0 means no input and stays null, as do rows 8 to 17. Starting at 1 also keeps 0 away
    // from InputGroupOf.
    for (unsigned int uiInput = 1; uiInput < INPUT_COUNT; ++uiInput) {
        const unsigned int uiGroup = InputGroupOf(uiInput);
        for (unsigned int uiRow = 0; uiRow < 4; ++uiRow)
            ms_aapfnTable[uiRow][uiInput] = &ConvertToFloats;
        const bool bColor = uiInput == 3 || uiInput == 4 || uiInput == 5 || uiInput == 9 || uiInput == 16 ||
                            uiInput == 20 || uiGroup == GROUP_INT8_SIGNED || uiGroup == GROUP_INT8_UNSIGNED ||
                            uiGroup == GROUP_RAW32;
        if (bColor)
            ms_aapfnTable[4][uiInput] = &ConvertToColor;
        // Raw 32-bit values get no integer rows, so ConvertToIntegers needs to test for
        // GROUP_FLOAT alone.
        if (uiGroup != GROUP_RAW32) {
            ms_aapfnTable[5][uiInput] = &ConvertToIntegers;
            ms_aapfnTable[6][uiInput] = &ConvertToIntegers;
            ms_aapfnTable[7][uiInput] = &ConvertToIntegers;
        }
    }
    ms_bInitialized = true;
}

void NiD3DVertexConverters::Shutdown()
{
    memset(ms_aapfnTable, 0, sizeof(ms_aapfnTable));
    // Clearing the flag lets a later Initialize build the table again; while it is set, Initialize
    // returns at once.
    ms_bInitialized = false;
}

NiD3DConvertFunction NiD3DVertexConverters::GetConverter(unsigned int uiType, unsigned int uiInputType)
{
    if (uiType >= TYPE_COUNT || uiInputType >= INPUT_COUNT)
        return nullptr;
    return ms_aapfnTable[uiType][uiInputType];
}

unsigned int NiD3DVertexConverters::GetTypeSize(unsigned int uiType)
{
    return uiType < TYPE_COUNT ? g_auiDeclTypeSizes[uiType] : 0;
}

unsigned int NiD3DVertexConverters::Convert(const NiD3DConvertRecord& kRecord)
{
    NiD3DConvertFunction pfnConvert = GetConverter(kRecord.m_uiType, kRecord.m_uiInputType);
    return pfnConvert ? pfnConvert(kRecord) : 0;
}
