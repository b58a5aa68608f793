/*
 * Stores vertex layout entries in a flat list keyed by stream and register, and turns that list
 * into a Direct3D declaration. Entries arrive through AddPackingEntry or LoadBinary, and both
 * refuse streams outside the counter table that GetStreamInfo uses. GetShaderDeclaration first
 * sizes the declaration from those counts, then copies the entries across in list order with
 * converted data types. The binary form is the name, the fixed-function flag, the entry count and
 * seven words per entry. Two helpers at the end give display names for type and input codes.
 */
#include "engine/shaders/NSBPackingDef.h"

#include "engine/dx9/NiD3DShaderDeclaration.h"
#include "engine/dx9/NiD3DUtility.h"
#include "engine/shaders/NSBStream.h"
#include "engine/system/NiShaderRegistry.h"

NSBPackingDef::NSBPackingDef() : m_pcName(nullptr), m_bFixedFunction(false), m_uiCursor(0)
{
}

NSBPackingDef::~NSBPackingDef()
{
    NiFreeBytes(m_pcName);
}

bool NSBPackingDef::SetName(const char* pcName)
{
    return NSBAssignText(m_pcName, pcName);
}

// Stream and register together form the key. Adding stream 0, register 3 a second time replaces
// all fields of the first entry in place, so its position in the list and the entry count stay as
// they were.
bool NSBPackingDef::AddPackingEntry(uint32_t uiStream, uint32_t uiRegister, uint32_t uiInput, uint32_t uiType,
                                    uint32_t uiTesselator, uint32_t uiUsage, uint32_t uiUsageIndex)
{
    // The stream count is taken in a table of 64 counters.
    if (uiStream >= MAX_STREAMS)
        return false;
    const Entry kNew = {uiStream, uiRegister, uiInput, uiType, uiTesselator, uiUsage, uiUsageIndex};
    for (Entry& kEntry : m_kEntries) {
        if (kEntry.m_uiStream == uiStream && kEntry.m_uiRegister == uiRegister) {
            // The name may still be null here, and a null pointer must not reach a %s format.
            const char* pcName = m_pcName ? m_pcName : "";
            NSBDebugPrint("WARNING> PackingDef %s - Entry stream %d register %d being written over!\n", pcName,
                          static_cast<int>(uiStream), static_cast<int>(uiRegister));
            NiShaderRegistry::ReportError(1, 1,
                                          "* WARNING: NSBPackingDef::AddPackingEntry\n    %s - overwriting stream %d, "
                                          "register %d\n",
                                          pcName, static_cast<int>(uiStream), static_cast<int>(uiRegister));
            kEntry = kNew;
            return true;
        }
    }
    m_kEntries.push_back(kNew);
    return true;
}

// The walk uses one cursor stored in the object, so two walks at once disturb each other. The
// returned pointers refer into the vector and can dangle once an entry is added.
const NSBPackingDef::Entry* NSBPackingDef::GetFirstEntry()
{
    m_uiCursor = 0;
    return GetNextEntry();
}

const NSBPackingDef::Entry* NSBPackingDef::GetNextEntry()
{
    return m_uiCursor < m_kEntries.size() ? &m_kEntries[m_uiCursor++] : nullptr;
}

// Counts the streams that hold entries, not the highest stream number. Entries in streams 0, 0 and
// 2 give a stream count of 2 and a maximum of 2. An empty list gives 0 and 0.
void NSBPackingDef::GetStreamInfo(uint32_t& uiStreamCount, uint32_t& uiMaxEntries) const
{
    uint32_t auiCounts[MAX_STREAMS] = {};
    for (const Entry& kEntry : m_kEntries) {
        if (kEntry.m_uiStream < MAX_STREAMS)
            ++auiCounts[kEntry.m_uiStream];
    }
    uiStreamCount = 0;
    uiMaxEntries = 0;
    for (uint32_t uiCount : auiCounts) {
        if (uiCount) {
            ++uiStreamCount;
            if (uiCount > uiMaxEntries)
                uiMaxEntries = uiCount;
        }
    }
}

// Maps by table position, with 0xFFFFFFFF marking codes that have no counterpart. Type 7 gives 6,
// while type 6 and every code from 27 up give 0xFFFFFFFF.
uint32_t NSBPackingDef::ConvertDataType(uint32_t uiType)
{
    static constexpr uint32_t kauiTypes[27] = {0,          1,          2,          3,          4,          5,
                                               0xFFFFFFFF, 6,          0xFFFFFFFF, 7,          0xFFFFFFFF, 9,
                                               0xFFFFFFFF, 10,         0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                               0xFFFFFFFF, 0xFFFFFFFF, 8,          11,         12,         13,
                                               14,         15,         16};
    return uiType < 27 ? kauiTypes[uiType] : 0xFFFFFFFF;
}

NiD3DShaderDeclarationPtr NSBPackingDef::GetShaderDeclaration(NiDX9Renderer* pkRenderer) const
{
    uint32_t uiStreams = 0, uiMaxEntries = 0;
    GetStreamInfo(uiStreams, uiMaxEntries);
    NiD3DShaderDeclarationPtr spDeclaration = NiD3DShaderDeclaration::Create(pkRenderer, uiMaxEntries, uiStreams);
    if (!spDeclaration)
        return nullptr;
    uint32_t uiIndex = 0;
    // The element index restarts when the stream differs from that of the entry before, so
    // numbering follows list order. Streams 0, 0, 1 get indices 0, 1, 0. Starting from the first
    // entry's own stream keeps the first pass from counting as a change.
    uint32_t uiLastStream = m_kEntries.empty() ? 0 : m_kEntries.front().m_uiStream;
    for (const Entry& kEntry : m_kEntries) {
        if (kEntry.m_uiStream != uiLastStream)
            uiIndex = 0;
        uiLastStream = kEntry.m_uiStream;
        const uint32_t uiType = ConvertDataType(kEntry.m_uiType);
        // The two SetEntry overloads take the stream in different places: last in the short form,
        // first in the long one. The short form carries no usage, usage index or tessellator
        // method.
        if (kEntry.m_uiUsage == USAGE_NONE)
            spDeclaration->SetEntry(uiIndex, kEntry.m_uiRegister, kEntry.m_uiInput, uiType, kEntry.m_uiStream);
        else
            spDeclaration->SetEntry(kEntry.m_uiStream, uiIndex, kEntry.m_uiRegister, kEntry.m_uiInput, uiType,
                                    kEntry.m_uiUsage, kEntry.m_uiUsageIndex, kEntry.m_uiTesselator);
        ++uiIndex;
    }
    return spDeclaration;
}

bool NSBPackingDef::SaveBinary(NiByteStream& kStream) const
{
    NSBSaveString(kStream, m_pcName);
    NSBWriteBool(kStream, m_bFixedFunction);
    NSBWriteU32(kStream, static_cast<uint32_t>(m_kEntries.size()));
    for (const Entry& kEntry : m_kEntries) {
        // The order of these seven words is the file format. LoadBinary lists its field pointers
        // in the same order, and seven words of 4 bytes make up ENTRY_SIZE, so a new field has to
        // change all three.
        const uint32_t auiFields[7] = {kEntry.m_uiStream, kEntry.m_uiRegister,   kEntry.m_uiInput,     kEntry.m_uiType,
                                       kEntry.m_uiTesselator, kEntry.m_uiUsage, kEntry.m_uiUsageIndex};
        for (uint32_t uiField : auiFields)
            NSBWriteU32(kStream, uiField);
    }
    return true;
}

// Returns false at the first failed read and keeps what was read so far, so the caller should drop
// the object, as NSBShader::ReadRecord does.
bool NSBPackingDef::LoadBinary(NiByteStream& kStream)
{
    unsigned int uiSize = 0;
    uint32_t uiCount = 0;
    if (!NSBLoadString(kStream, m_pcName, uiSize) || !NSBReadBool(kStream, m_bFixedFunction) ||
        !NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, ENTRY_SIZE))
        return false;
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        Entry kEntry;
        uint32_t* apuiFields[7] = {&kEntry.m_uiStream,     &kEntry.m_uiRegister, &kEntry.m_uiInput,
                                   &kEntry.m_uiType,       &kEntry.m_uiTesselator, &kEntry.m_uiUsage,
                                   &kEntry.m_uiUsageIndex};
        for (uint32_t* puiField : apuiFields) {
            if (!NSBReadU32(kStream, *puiField))
                return false;
        }
        // Applies the same limit as AddPackingEntry, so a loaded entry is held to the range of the
        // stream counters.
        if (kEntry.m_uiStream >= MAX_STREAMS)
            return false;
        m_kEntries.push_back(kEntry);
    }
    return true;
}

const char* NSBPackingDataTypeName(uint32_t uiType)
{
    static constexpr const char* kapcNames[20] = {
        "Float1",     "Float2",     "Float3",      "Float4", "UByteColor", "UByte4", "Short1",
        "Short2",     "Short3",     "Short4",      "NormShort1", "NormShort2", "NormShort3", "NormShort4",
        "NormPacked3", "PByte1",    "PByte2",      "PByte3", "PByte4", "Float2H"};
    return uiType < 20 ? kapcNames[uiType] : "UNKNOWN";
}

const char* NSBPackingInputName(uint32_t uiInput)
{
    static constexpr const char* kapcNames[15] = {
        "NiPosition",  "NiBlendWeight", "NiBlendIndices", "NiNormal",    "NiColor",     "NiTexCoord0",
        "NiTexCoord1", "NiTexCoord2",   "NiTexCoord3",    "NiTexCoord4", "NiTexCoord5", "NiTexCoord6",
        "NiTexCoord7", "NiTangent",     "NiBinormal"};
    // The flag is tested before the table lookup because it is the top bit: a flagged input is at
    // least 0x80000000 and would otherwise come out as UNKNOWN.
    if (uiInput & NSBPackingDef::INPUT_EXTRADATA)
        return "ExtraData";
    return uiInput < 15 ? kapcNames[uiInput] : "UNKNOWN";
}
