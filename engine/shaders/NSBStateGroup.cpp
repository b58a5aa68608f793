/*
 * Keeps an ordered list of states for a shader and translates them from names to the library's own
 * numbers, and from those numbers to the ones Direct3D 9 takes. A name goes through
 * NSBRenderStateNumber and NSBRenderStateValue to give a number and a value, which SetState can
 * store as an entry. The Setup methods later walk the entries, convert each one and hand the
 * result to a Direct3D group, leaving out entries that are named or cannot be converted. The
 * constant tables are shared by both directions, so a change to one of their numbers must be
 * matched in the conversion functions. SaveBinary and LoadBinary carry the library numbers, not
 * the Direct3D ones, so a written group depends on the numbering of these tables.
 */
#include "engine/shaders/NSBStateGroup.h"

#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiD3DUtility.h"
#include "engine/shaders/NSBStream.h"
#include "engine/system/NiShaderRegistry.h"

#include <cstring>
#include <memory>
#include <strings.h>

namespace {

// One row of a value table. The tables carry no length: a row with a null name ends them, and the
// search in NSBRenderStateValue relies on it.
struct NSBNamedValue
{
    const char* m_pcName;
    uint32_t m_uiValue;
};

// Selects two things for a render state: the names its value may have (NSBValueTable) and the way
// the number is converted (NSBConvertRenderValue). A plain state has no value names and its number
// passes unchanged. A new kind without a case in those two switches behaves like a plain one.
enum NSBValueKind : uint8_t
{
    NSB_VALUE_PLAIN,
    NSB_VALUE_ZBUFFER,
    NSB_VALUE_FILL,
    NSB_VALUE_SHADE,
    NSB_VALUE_BLEND,
    NSB_VALUE_CULL,
    NSB_VALUE_CMP,
    NSB_VALUE_FOG,
    NSB_VALUE_STENCILOP,
    NSB_VALUE_WRAP,
    NSB_VALUE_MATERIALSOURCE,
    NSB_VALUE_VERTEXBLEND,
    NSB_VALUE_PATCHEDGE,
    NSB_VALUE_DEBUGMONITOR,
    NSB_VALUE_BLENDOP,
    NSB_VALUE_POSITIONDEGREE,
    NSB_VALUE_NORMALDEGREE,
    NSB_VALUE_TESSELLATIONMODE,
};

struct NSBRenderStateInfo
{
    const char* m_pcName;
    uint32_t m_uiD3DState; // 0: no Direct3D 9 counterpart
    NSBValueKind m_eKind;
};

// The position of a row is the library's number of that state, so ZENABLE is 0 and SRCBLEND is 6.
// Rows must not be moved or inserted in between, because entries and saved groups hold these
// positions. The second column is the Direct3D 9 number, which has gaps and so cannot serve as the
// index.
constexpr NSBRenderStateInfo kNSBRenderStates[] = {
    {"ZENABLE", 7, NSB_VALUE_ZBUFFER},
    {"FILLMODE", 8, NSB_VALUE_FILL},
    {"SHADEMODE", 9, NSB_VALUE_SHADE},
    {"ZWRITEENABLE", 14, NSB_VALUE_PLAIN},
    {"ALPHATESTENABLE", 15, NSB_VALUE_PLAIN},
    {"LASTPIXEL", 16, NSB_VALUE_PLAIN},
    {"SRCBLEND", 19, NSB_VALUE_BLEND},
    {"DESTBLEND", 20, NSB_VALUE_BLEND},
    {"CULLMODE", 22, NSB_VALUE_CULL},
    {"ZFUNC", 23, NSB_VALUE_CMP},
    {"ALPHAREF", 24, NSB_VALUE_PLAIN},
    {"ALPHAFUNC", 25, NSB_VALUE_CMP},
    {"DITHERENABLE", 26, NSB_VALUE_PLAIN},
    {"ALPHABLENDENABLE", 27, NSB_VALUE_PLAIN},
    {"FOGENABLE", 28, NSB_VALUE_PLAIN},
    {"SPECULARENABLE", 29, NSB_VALUE_PLAIN},
    {"FOGCOLOR", 34, NSB_VALUE_PLAIN},
    {"FOGTABLEMODE", 35, NSB_VALUE_FOG},
    {"FOGSTART", 36, NSB_VALUE_PLAIN},
    {"FOGEND", 37, NSB_VALUE_PLAIN},
    {"FOGDENSITY", 38, NSB_VALUE_PLAIN},
    {"RANGEFOGENABLE", 48, NSB_VALUE_PLAIN},
    {"STENCILENABLE", 52, NSB_VALUE_PLAIN},
    {"STENCILFAIL", 53, NSB_VALUE_STENCILOP},
    {"STENCILZFAIL", 54, NSB_VALUE_STENCILOP},
    {"STENCILPASS", 55, NSB_VALUE_STENCILOP},
    {"STENCILFUNC", 56, NSB_VALUE_CMP},
    {"STENCILREF", 57, NSB_VALUE_PLAIN},
    {"STENCILMASK", 58, NSB_VALUE_PLAIN},
    {"STENCILWRITEMASK", 59, NSB_VALUE_PLAIN},
    {"TEXTUREFACTOR", 60, NSB_VALUE_PLAIN},
    {"WRAP0", 128, NSB_VALUE_WRAP},
    {"WRAP1", 129, NSB_VALUE_WRAP},
    {"WRAP2", 130, NSB_VALUE_WRAP},
    {"WRAP3", 131, NSB_VALUE_WRAP},
    {"WRAP4", 132, NSB_VALUE_WRAP},
    {"WRAP5", 133, NSB_VALUE_WRAP},
    {"WRAP6", 134, NSB_VALUE_WRAP},
    {"WRAP7", 135, NSB_VALUE_WRAP},
    {"CLIPPING", 136, NSB_VALUE_PLAIN},
    {"LIGHTING", 137, NSB_VALUE_PLAIN},
    {"AMBIENT", 139, NSB_VALUE_PLAIN},
    {"FOGVERTEXMODE", 140, NSB_VALUE_FOG},
    {"COLORVERTEX", 141, NSB_VALUE_PLAIN},
    {"LOCALVIEWER", 142, NSB_VALUE_PLAIN},
    {"NORMALIZENORMALS", 143, NSB_VALUE_PLAIN},
    {"DIFFUSEMATERIALSOURCE", 145, NSB_VALUE_MATERIALSOURCE},
    {"SPECULARMATERIALSOURCE", 146, NSB_VALUE_MATERIALSOURCE},
    {"AMBIENTMATERIALSOURCE", 147, NSB_VALUE_MATERIALSOURCE},
    {"EMISSIVEMATERIALSOURCE", 148, NSB_VALUE_MATERIALSOURCE},
    {"VERTEXBLEND", 151, NSB_VALUE_VERTEXBLEND},
    {"CLIPPLANEENABLE", 152, NSB_VALUE_PLAIN},
    {"POINTSIZE", 154, NSB_VALUE_PLAIN},
    {"POINTSIZE_MIN", 155, NSB_VALUE_PLAIN},
    {"POINTSPRITEENABLE", 156, NSB_VALUE_PLAIN},
    {"POINTSCALEENABLE", 157, NSB_VALUE_PLAIN},
    {"POINTSCALE_A", 158, NSB_VALUE_PLAIN},
    {"POINTSCALE_B", 159, NSB_VALUE_PLAIN},
    {"POINTSCALE_C", 160, NSB_VALUE_PLAIN},
    {"MULTISAMPLEANTIALIAS", 161, NSB_VALUE_PLAIN},
    {"MULTISAMPLEMASK", 162, NSB_VALUE_PLAIN},
    {"PATCHEDGESTYLE", 163, NSB_VALUE_PATCHEDGE},
    {"DEBUGMONITORTOKEN", 165, NSB_VALUE_DEBUGMONITOR},
    {"POINTSIZE_MAX", 166, NSB_VALUE_PLAIN},
    {"INDEXEDVERTEXBLENDENABLE", 167, NSB_VALUE_PLAIN},
    {"COLORWRITEENABLE", 168, NSB_VALUE_PLAIN},
    {"TWEENFACTOR", 170, NSB_VALUE_PLAIN},
    {"BLENDOP", 171, NSB_VALUE_BLENDOP},
    {"POSITIONDEGREE", 172, NSB_VALUE_POSITIONDEGREE},
    {"NORMALDEGREE", 173, NSB_VALUE_NORMALDEGREE},
    {"SCISSORTESTENABLE", 174, NSB_VALUE_PLAIN},
    {"SLOPESCALEDEPTHBIAS", 175, NSB_VALUE_PLAIN},
    {"ANTIALIASEDLINEENABLE", 176, NSB_VALUE_PLAIN},
    {"MINTESSELLATIONLEVEL", 178, NSB_VALUE_PLAIN},
    {"MAXTESSELLATIONLEVEL", 179, NSB_VALUE_PLAIN},
    {"ADAPTIVETESS_X", 180, NSB_VALUE_PLAIN},
    {"ADAPTIVETESS_Y", 181, NSB_VALUE_PLAIN},
    {"ADAPTIVETESS_Z", 182, NSB_VALUE_PLAIN},
    {"ADAPTIVETESS_W", 183, NSB_VALUE_PLAIN},
    {"ENABLEADAPTIVETESSELLATION", 184, NSB_VALUE_PLAIN},
    {"TWOSIDEDSTENCILMODE", 185, NSB_VALUE_PLAIN},
    {"CCW_STENCILFAIL", 186, NSB_VALUE_STENCILOP},
    {"CCW_STENCILZFAIL", 187, NSB_VALUE_STENCILOP},
    {"CCW_STENCILPASS", 188, NSB_VALUE_STENCILOP},
    {"CCW_STENCILFUNC", 189, NSB_VALUE_CMP},
    {"COLORWRITEENABLE1", 190, NSB_VALUE_PLAIN},
    {"COLORWRITEENABLE2", 191, NSB_VALUE_PLAIN},
    {"COLORWRITEENABLE3", 192, NSB_VALUE_PLAIN},
    {"BLENDFACTOR", 193, NSB_VALUE_PLAIN},
    {"SRGBWRITEENABLE", 194, NSB_VALUE_PLAIN},
    {"DEPTHBIAS", 195, NSB_VALUE_PLAIN},
    {"WRAP8", 198, NSB_VALUE_WRAP},
    {"WRAP9", 199, NSB_VALUE_WRAP},
    {"WRAP10", 200, NSB_VALUE_WRAP},
    {"WRAP11", 201, NSB_VALUE_WRAP},
    {"WRAP12", 202, NSB_VALUE_WRAP},
    {"WRAP13", 203, NSB_VALUE_WRAP},
    {"WRAP14", 204, NSB_VALUE_WRAP},
    {"WRAP15", 205, NSB_VALUE_WRAP},
    {"SEPARATEALPHABLENDENABLE", 206, NSB_VALUE_PLAIN},
    {"SRCBLENDALPHA", 207, NSB_VALUE_BLEND},
    {"DESTBLENDALPHA", 208, NSB_VALUE_BLEND},
    {"BLENDOPALPHA", 209, NSB_VALUE_BLENDOP},
    {"VIEWPORTENABLE", 0, NSB_VALUE_PLAIN},
    {"HIGHPRECISIONBLENDENABLE", 0, NSB_VALUE_PLAIN},
    {"HIGHPRECISIONBLENDENABLE1", 0, NSB_VALUE_PLAIN},
    {"HIGHPRECISIONBLENDENABLE2", 0, NSB_VALUE_PLAIN},
    {"HIGHPRECISIONBLENDENABLE3", 0, NSB_VALUE_PLAIN},
    {"TESSELLATIONMODE", 0, NSB_VALUE_TESSELLATIONMODE},
};
static_assert(sizeof(kNSBRenderStates) / sizeof(kNSBRenderStates[0]) == 109, "render-state numbers 0 to 108");
// The count above would not notice a row moved within the table. This pins the last row that has a
// Direct3D state; the six rows after it, 103 to 108, have 0 there and are refused by
// NSBConvertRenderState.
static_assert(kNSBRenderStates[102].m_uiD3DState == 209, "BLENDOPALPHA is number 102");

// Render states of other platforms; a name ending in a digit 0 to 7 stands for eight names.
constexpr const char* kNSBOtherPlatformStates[] = {
    "LINEPATTERN", "EDGEANTIALIAS", "ZBIAS", "SOFTWAREVERTEXPROCESSING", "PATCHSEGMENTS", "POSITIONORDER",
    "NORMALORDER", "BLENDCOLOR", "SWATHWIDTH", "POLYGONOFFSETZSLOPESCALE", "POLYGONOFFSETZOFFSET",
    "POINTOFFSETENABLE", "WIREFRAMEOFFSETENABLE", "SOLIDOFFSETENABLE", "DEPTHCLIPCONTROL", "STIPPLEENABLE",
    "BACKSPECULARMATERIALSOURCE", "BACKDIFFUSEMATERIALSOURCE", "BACKAMBIENTMATERIALSOURCE",
    "BACKEMISSIVEMATERIALSOURCE", "BACKAMBIENT", "SWAPFILTER", "PRESENTATIONINTERVAL", "BACKFILLMODE",
    "TWOSIDEDLIGHTING", "FRONTFACE", "LOGICOP", "MULTISAMPLEMODE", "MULTISAMPLERENDERTARGETMODE", "SHADOWFUNC",
    "LINEWIDTH", "SAMPLEALPHA", "DXT1NOISEENABLE", "YUVENABLE", "OCCLUSIONCULLENABLE", "STENCILCULLENABLE",
    "ROPZCMPALWAYSREAD", "ROPZREAD", "DONOTCULLUNCOMPRESSED", "PSTEXTUREMODES", "PSFINALCOMBINERINPUTSABCD",
    "PSFINALCOMBINERINPUTSEFG", "PSCOMPAREMODE", "PSFINALCOMBINERCONSTANT0", "PSFINALCOMBINERCONSTANT1",
    "PSCOMBINERCOUNT", "PSDOTMAPPING", "PSINPUTTEXTURE"};
// These are prefixes and not whole names: NSBRenderStateNumber accepts exactly one digit after
// them, so PSCONSTANT0_5 is known while PSCONSTANT0_ and PSCONSTANT0_8 are not.
constexpr const char* kNSBOtherPlatformFamilies[] = {"PSALPHAINPUTS", "PSCONSTANT0_", "PSCONSTANT1_",
                                                     "PSALPHAOUTPUTS", "PSRGBINPUTS", "PSRGBOUTPUTS"};

// These numbers equal the Direct3D ones, so the default branch of NSBConvertRenderValue passes
// them on without adding 1.
constexpr NSBNamedValue kNSBZBufferValues[] = {{"ZB_FALSE", 0}, {"ZB_TRUE", 1}, {"ZB_USEW", 2}, {nullptr, 0}};
constexpr NSBNamedValue kNSBFillValues[] = {{"POINT", 0}, {"WIREFRAME", 1}, {"SOLID", 2}, {nullptr, 0}};
constexpr NSBNamedValue kNSBShadeValues[] = {{"FLAT", 0}, {"GOURAUD", 1}, {"PHONG", 2}, {nullptr, 0}};
// Two names may share a number: CONSTANTCOLOR and BLENDFACTOR are both 13, and their inverses both
// 14. The numbers are one below the Direct3D 9 blend factors up to 14. CONSTANTALPHA and
// INVCONSTANTALPHA can be looked up by name, but their 15 and 16 are refused in the conversion.
constexpr NSBNamedValue kNSBBlendValues[] = {
    {"ZERO", 0},          {"ONE", 1},          {"SRCCOLOR", 2},         {"INVSRCCOLOR", 3},       {"SRCALPHA", 4},
    {"INVSRCALPHA", 5},   {"DESTALPHA", 6},    {"INVDESTALPHA", 7},     {"DESTCOLOR", 8},         {"INVDESTCOLOR", 9},
    {"SRCALPHASAT", 10},  {"BOTHSRCALPHA", 11}, {"BOTHINVSRCALPHA", 12}, {"CONSTANTCOLOR", 13},  {"BLENDFACTOR", 13},
    {"INVCONSTANTCOLOR", 14}, {"INVBLENDFACTOR", 14}, {"CONSTANTALPHA", 15}, {"INVCONSTANTALPHA", 16}, {nullptr, 0}};
constexpr NSBNamedValue kNSBCullValues[] = {{"NONE", 0}, {"CW", 1}, {"CCW", 2}, {nullptr, 0}};
constexpr NSBNamedValue kNSBCmpValues[] = {{"NEVER", 0},   {"LESS", 1},     {"EQUAL", 2},        {"LESSEQUAL", 3},
                                           {"GREATER", 4}, {"NOTEQUAL", 5}, {"GREATEREQUAL", 6}, {"ALWAYS", 7},
                                           {nullptr, 0}};
// Unlike the cull or compare values, NONE is 0 in Direct3D too, so fog modes need no offset and
// pass unchanged.
constexpr NSBNamedValue kNSBFogValues[] = {{"NONE", 0}, {"EXP", 1}, {"EXP2", 2}, {"LINEAR", 3}, {nullptr, 0}};
constexpr NSBNamedValue kNSBStencilOpValues[] = {{"KEEP", 0},    {"ZERO", 1},    {"REPLACE", 2}, {"INCRSAT", 3},
                                                 {"DECRSAT", 4}, {"INVERT", 5},  {"INCR", 6},    {"DECR", 7},
                                                 {nullptr, 0}};
// Numbered by listing the single axes before the pairs, so these are not bit masks: W is 3 and UV
// is 4, while Direct3D has them as 4 and 3. The conversion needs a table for that reason.
constexpr NSBNamedValue kNSBWrapValues[] = {{"DISABLED", 0}, {"U", 1},  {"V", 2},  {"W", 3},   {"UV", 4},
                                            {"UW", 5},       {"VW", 6}, {"UVW", 7}, {nullptr, 0}};
constexpr NSBNamedValue kNSBMaterialSourceValues[] = {{"MATERIAL", 0}, {"COLOR1", 1}, {"COLOR2", 2}, {nullptr, 0}};
// TWEENING and 0WEIGHTS follow the weights here as 4 and 5, though Direct3D uses 255 and 256 for
// them. The three names with matrices are recognised but give the other-platform marker instead of
// a number of this list.
constexpr NSBNamedValue kNSBVertexBlendValues[] = {{"DISABLE", 0},
                                                   {"1WEIGHTS", 1},
                                                   {"2WEIGHTS", 2},
                                                   {"3WEIGHTS", 3},
                                                   {"TWEENING", 4},
                                                   {"0WEIGHTS", 5},
                                                   {"2WEIGHTS2MATRICES", NSBStateGroup::STATE_OTHER_PLATFORM},
                                                   {"3WEIGHTS3MATRICES", NSBStateGroup::STATE_OTHER_PLATFORM},
                                                   {"4WEIGHTS4MATRICES", NSBStateGroup::STATE_OTHER_PLATFORM},
                                                   {nullptr, 0}};
constexpr NSBNamedValue kNSBPatchEdgeValues[] = {{"DISCRETE", 0}, {"CONTINUOUS", 1}, {nullptr, 0}};
constexpr NSBNamedValue kNSBDebugMonitorValues[] = {{"ENABLE", 0}, {"DISABLE", 1}, {nullptr, 0}};
constexpr NSBNamedValue kNSBBlendOpValues[] = {{"ADD", 0},
                                               {"SUBTRACT", 1},
                                               {"REVSUBTRACT", 2},
                                               {"MIN", 3},
                                               {"MAX", 4},
                                               {"ADDSIGNED", NSBStateGroup::STATE_OTHER_PLATFORM},
                                               {"REVSUBTRACTSIGNED", NSBStateGroup::STATE_OTHER_PLATFORM},
                                               {nullptr, 0}};
// The gap between 1 and 3 is meant to stay: these are the Direct3D degree numbers themselves and
// are passed on unchanged.
constexpr NSBNamedValue kNSBPositionDegreeValues[] = {{"LINEAR", 1}, {"CUBIC", 3}, {nullptr, 0}};
constexpr NSBNamedValue kNSBNormalDegreeValues[] = {{"LINEAR", 1}, {"QUADRATIC", 2}, {nullptr, 0}};
constexpr NSBNamedValue kNSBTessellationValues[] = {
    {"DISCRETE", 0}, {"CONTINUOUS", 1}, {"PEREDGE", 2}, {nullptr, 0}};

// Gives the value names of a kind, or null for a kind without names, which the caller must check
// before reading the first row.
const NSBNamedValue* NSBValueTable(NSBValueKind eKind)
{
    switch (eKind) {
    case NSB_VALUE_ZBUFFER:
        return kNSBZBufferValues;
    case NSB_VALUE_FILL:
        return kNSBFillValues;
    case NSB_VALUE_SHADE:
        return kNSBShadeValues;
    case NSB_VALUE_BLEND:
        return kNSBBlendValues;
    case NSB_VALUE_CULL:
        return kNSBCullValues;
    case NSB_VALUE_CMP:
        return kNSBCmpValues;
    case NSB_VALUE_FOG:
        return kNSBFogValues;
    case NSB_VALUE_STENCILOP:
        return kNSBStencilOpValues;
    case NSB_VALUE_WRAP:
        return kNSBWrapValues;
    case NSB_VALUE_MATERIALSOURCE:
        return kNSBMaterialSourceValues;
    case NSB_VALUE_VERTEXBLEND:
        return kNSBVertexBlendValues;
    case NSB_VALUE_PATCHEDGE:
        return kNSBPatchEdgeValues;
    case NSB_VALUE_DEBUGMONITOR:
        return kNSBDebugMonitorValues;
    case NSB_VALUE_BLENDOP:
        return kNSBBlendOpValues;
    case NSB_VALUE_POSITIONDEGREE:
        return kNSBPositionDegreeValues;
    case NSB_VALUE_NORMALDEGREE:
        return kNSBNormalDegreeValues;
    case NSB_VALUE_TESSELLATIONMODE:
        return kNSBTessellationValues;
    default:
        return nullptr;
    }
}

// The library's value of a render state as Direct3D 9 takes it; false when it has none.
bool NSBConvertRenderValue(NSBValueKind eKind, uint32_t uiValue, uint32_t& uiD3DValue)
{
    switch (eKind) {
    case NSB_VALUE_FILL:
    case NSB_VALUE_SHADE:
    case NSB_VALUE_CULL:
        // The unsigned comparison bounds the library's range 0 to 2; Direct3D counts these from 1.
        // CCW, for example, is 2 here and becomes 3.
        if (uiValue > 2)
            return false;
        uiD3DValue = uiValue + 1;
        return true;
    case NSB_VALUE_BLEND:
        // The limit is 14 and not the 16 of the name table, since Direct3D 9 as used here ends at
        // the inverse blend factor, 15.
        if (uiValue > 14)
            return false;
        uiD3DValue = uiValue + 1;
        return true;
    case NSB_VALUE_CMP:
    case NSB_VALUE_STENCILOP:
        if (uiValue > 7)
            return false;
        uiD3DValue = uiValue + 1;
        return true;
    case NSB_VALUE_WRAP: {
        // Direct3D takes one bit for each wrapped coordinate: U is 1, V is 2 and W is 4. UV,
        // number 4 here, therefore becomes 1 + 2 = 3, and W, number 3, becomes 4.
        static constexpr uint32_t kauiWrapBits[8] = {0, 1, 2, 4, 3, 5, 6, 7};
        if (uiValue > 7)
            return false;
        uiD3DValue = kauiWrapBits[uiValue];
        return true;
    }
    case NSB_VALUE_VERTEXBLEND: {
        // Indexed by the library's number: 0 to 3 stay as they are, 4 (TWEENING) becomes 255 and 5
        // (0WEIGHTS) becomes 256.
        static constexpr uint32_t kauiBlend[6] = {0, 1, 2, 3, 255, 256};
        if (uiValue > 5)
            return false;
        uiD3DValue = kauiBlend[uiValue];
        return true;
    }
    case NSB_VALUE_BLENDOP:
        if (uiValue > 4)
            return false;
        uiD3DValue = uiValue + 1;
        return true;
    // There is no Direct3D 9 state to receive this value. The state's table row has 0 for the same
    // reason, so NSBConvertRenderState stops before it gets here.
    case NSB_VALUE_TESSELLATIONMODE:
        return false;
    default:
        uiD3DValue = uiValue;
        return true;
    }
}

// The argument sources 0 to 6 as Direct3D texture arguments.
bool NSBConvertStageArgument(uint32_t uiValue, uint32_t& uiD3DValue)
{
    static constexpr uint32_t kauiSources[7] = {1, 0, 15, 4, 5, 2, 3};
    // 0x7FFFFFFF is the marker for no value. It has to be told apart from an argument, as its bit
    // 30 would otherwise read as a modifier.
    if (uiValue == 0x7FFFFFFF)
        return false;
    // The low 28 bits are the source and bits 30 and 31 are modifiers. Bits 28 and 29 are ignored.
    const uint32_t uiSource = uiValue & 0x0FFFFFFF;
    // Sources above 6 have no Direct3D counterpart and are dropped.
    if (uiSource > 6)
        return false;
    uiD3DValue = kauiSources[uiSource];
    // Bit 30 becomes the Direct3D alpha-replicate modifier 0x20 and bit 31 the complement modifier
    // 0x10. For 0xC0000005, source 5 gives 2, and both modifiers make it 0x32.
    if (uiValue & 0x40000000)
        uiD3DValue |= 0x20;
    if (uiValue & 0x80000000)
        uiD3DValue |= 0x10;
    return true;
}

} // namespace

// An entry owns its attribute text, so it must be memory that NiFreeBytes can release, as the text
// set by NSBAssignText or NSBLoadString is taken to be.
NSBStateGroup::Entry::~Entry()
{
    NiFreeBytes(m_pcAttribute);
}

NSBStateGroup::NSBStateGroup() : m_uiCursor(0)
{
}

// The group owns its entries, which are allocated one by one. A pointer from FindState or the
// cursor methods stays valid while the list grows, but not beyond the life of the group.
NSBStateGroup::~NSBStateGroup()
{
    for (Entry* pkEntry : m_kEntries)
        delete pkEntry;
}

// A linear search that returns the first match in list order. SetState and SetStateNamed use it to
// keep one entry for a number.
NSBStateGroup::Entry* NSBStateGroup::Find(uint32_t uiState) const
{
    for (Entry* pkEntry : m_kEntries) {
        if (pkEntry->m_uiState == uiState)
            return pkEntry;
    }
    return nullptr;
}

const NSBStateGroup::Entry* NSBStateGroup::FindState(uint32_t uiState) const
{
    return Find(uiState);
}

// Adds a state, or overwrites the one with the same number and reports it as a warning with the
// old and new value. The overwritten entry keeps its place in the list, so the order in which
// states are applied does not change.
void NSBStateGroup::SetState(uint32_t uiState, uint32_t uiValue, bool bSave, bool bUseMapValue)
{
    if (Entry* pkEntry = Find(uiState)) {
        NSBDebugPrint("Warning: NSBStateGroup::SetState> Overwriting  State 0x%08x - original value 0x%08x - NiNew "
                      "value 0x%08x\n",
                      uiState, pkEntry->m_uiValue, uiValue);
        NiShaderRegistry::ReportError(1, 1,
                                      "* WARNING: NSBStateGroup::SetState\n    Overwriting State 0x%08x\n    "
                                      "Original Value = 0x%08x\n    New Value      = 0x%08x\n",
                                      uiState, pkEntry->m_uiValue, uiValue);
        pkEntry->m_uiValue = uiValue;
        // The map-value flag of the first setting survives and bUseMapValue counts only for a new
        // entry. The named flag is dropped, so an entry that was skipped as named is now applied
        // with its number. The save flag follows the new call.
        pkEntry->m_uiFlags = (pkEntry->m_uiFlags & STATE_USEMAPVALUE) | (bSave ? STATE_SAVE : 0);
        return;
    }
    std::unique_ptr<Entry> spEntry(new Entry);
    spEntry->m_uiState = uiState;
    spEntry->m_uiValue = uiValue;
    spEntry->m_uiFlags = (bSave ? STATE_SAVE : 0) | (bUseMapValue ? STATE_USEMAPVALUE : 0);
    // The smart pointer gives up the entry only after push_back has returned; if growing the list
    // throws, the entry is still deleted.
    m_kEntries.push_back(spEntry.get());
    spEntry.release();
}

// Stores a state whose value is found through an attribute name instead of a number. The three
// Setup methods skip such entries. An existing entry is turned into a named one without a warning,
// again keeping its map-value flag.
bool NSBStateGroup::SetStateNamed(uint32_t uiState, const char* pcAttribute, bool bSave, bool bUseMapValue)
{
    if (Entry* pkEntry = Find(uiState)) {
        pkEntry->m_uiFlags = (pkEntry->m_uiFlags & STATE_USEMAPVALUE) | STATE_NAMED | (bSave ? STATE_SAVE : 0);
        return NSBAssignText(pkEntry->m_pcAttribute, pcAttribute);
    }
    std::unique_ptr<Entry> spEntry(new Entry);
    spEntry->m_uiState = uiState;
    spEntry->m_uiFlags = STATE_NAMED | (bSave ? STATE_SAVE : 0) | (bUseMapValue ? STATE_USEMAPVALUE : 0);
    // The text is copied before the entry joins the list, so a failed copy leaves the list as it
    // was and the new entry is deleted.
    if (!NSBAssignText(spEntry->m_pcAttribute, pcAttribute))
        return false;
    m_kEntries.push_back(spEntry.get());
    spEntry.release();
    return true;
}

// Starts a walk over the entries in list order. The group has a single cursor, so a second walk
// begun inside the first one moves it for both.
const NSBStateGroup::Entry* NSBStateGroup::GetFirstState()
{
    m_uiCursor = 0;
    return GetNextState();
}

// Returns null at the end and leaves the cursor there, so further calls keep returning null until
// GetFirstState resets it.
const NSBStateGroup::Entry* NSBStateGroup::GetNextState()
{
    return m_uiCursor < m_kEntries.size() ? m_kEntries[m_uiCursor++] : nullptr;
}

// Returns false only for an empty group. Entries that cannot be converted are passed over and do
// not change the result, so true does not mean that every entry was applied.
bool NSBStateGroup::SetupRenderStateGroup(NiD3DStateGroup& kGroup) const
{
    if (m_kEntries.empty())
        return false;
    for (const Entry* pkEntry : m_kEntries) {
        uint32_t uiD3DState = 0, uiD3DValue = 0;
        if (pkEntry->IsNamed() || !NSBConvertRenderState(pkEntry->m_uiState, pkEntry->m_uiValue, uiD3DState, uiD3DValue))
            continue;
        kGroup.SetState(uiD3DState, uiD3DValue, pkEntry->IsSaved());
    }
    return true;
}

bool NSBStateGroup::SetupTextureStageGroup(NiD3DStageStateGroup& kGroup) const
{
    if (m_kEntries.empty())
        return false;
    for (const Entry* pkEntry : m_kEntries) {
        uint32_t uiD3DState = 0, uiD3DValue = 0;
        if (pkEntry->IsNamed() || !NSBConvertStageState(pkEntry->m_uiState, pkEntry->m_uiValue, uiD3DState, uiD3DValue))
            continue;
        kGroup.SetStageState(uiD3DState, uiD3DValue, pkEntry->IsSaved());
    }
    return true;
}

// Differs from the other two in that the sampler number is handed on as it stands and only the
// value is converted.
bool NSBStateGroup::SetupSamplerGroup(NiD3DStageStateGroup& kGroup) const
{
    if (m_kEntries.empty())
        return false;
    for (const Entry* pkEntry : m_kEntries) {
        if (pkEntry->IsNamed() || pkEntry->m_uiState == 0x7FFFFFFF)
            continue;
        // An entry that uses the map's value has no number of its own to convert, so it passes
        // this marker together with the flag that tells the group to use the map. Other entries
        // replace the marker by the converted value or are skipped.
        uint32_t uiValue = 0x7FFFFFFF;
        if (!pkEntry->UsesMapValue() && !NSBConvertSamplerValue(pkEntry->m_uiState, pkEntry->m_uiValue, uiValue))
            continue;
        kGroup.SetSamplerState(pkEntry->m_uiState, uiValue, pkEntry->IsSaved(), pkEntry->UsesMapValue());
    }
    return true;
}

// Writes the count and then, for each entry, flags, state, value and attribute text. LoadBinary
// reads in the same order, so both must change together.
bool NSBStateGroup::SaveBinary(NiByteStream& kStream) const
{
    NSBWriteU32(kStream, static_cast<uint32_t>(m_kEntries.size()));
    uint32_t uiWritten = 0;
    for (const Entry* pkEntry : m_kEntries) {
        NSBWriteU32(kStream, pkEntry->m_uiFlags);
        NSBWriteU32(kStream, pkEntry->m_uiState);
        NSBWriteU32(kStream, pkEntry->m_uiValue);
        NSBSaveString(kStream, pkEntry->m_pcAttribute);
        ++uiWritten;
    }
    return uiWritten == m_kEntries.size();
}

// Appends the entries of a stream to those already held, without looking for equal numbers; where
// a number occurs twice, FindState gives the earlier one. After a failure the entries read so far
// remain in the group.
bool NSBStateGroup::LoadBinary(NiByteStream& kStream)
{
    uint32_t uiCount = 0;
    // The count comes from the stream and is checked against it, at the least size an entry can
    // have, before the loop allocates anything.
    if (!NSBReadU32(kStream, uiCount) || !NSBCountFits(kStream, uiCount, MIN_ENTRY_SIZE))
        return false;
    for (uint32_t ui = 0; ui < uiCount; ++ui) {
        std::unique_ptr<Entry> spEntry(new Entry);
        unsigned int uiSize = 0;
        if (!NSBReadU32(kStream, spEntry->m_uiFlags) || !NSBReadU32(kStream, spEntry->m_uiState) ||
            !NSBReadU32(kStream, spEntry->m_uiValue) || !NSBLoadString(kStream, spEntry->m_pcAttribute, uiSize))
            return false;
        m_kEntries.push_back(spEntry.get());
        spEntry.release();
    }
    return true;
}

// Finds a state by name without regard to case. The result is a position in the render-state
// table, the other-platform marker for a name that is known but not usable here, or the unknown
// marker, which null and empty names also give.
uint32_t NSBRenderStateNumber(const char* pcName)
{
    if (!pcName || !*pcName)
        return NSBStateGroup::STATE_UNKNOWN;
    for (uint32_t ui = 0; ui < sizeof(kNSBRenderStates) / sizeof(kNSBRenderStates[0]); ++ui) {
        if (strcasecmp(kNSBRenderStates[ui].m_pcName, pcName) == 0)
            return ui;
    }
    // A second spelling with a single L before the ending is accepted and gets the number of
    // ENABLEADAPTIVETESSELLATION, which is row 79. The number must follow if rows are ever moved.
    if (strcasecmp(pcName, "ENABLEADAPTIVETESSELATION") == 0)
        return 79;
    for (const char* pcOther : kNSBOtherPlatformStates) {
        if (strcasecmp(pcOther, pcName) == 0)
            return NSBStateGroup::STATE_OTHER_PLATFORM;
    }
    for (const char* pcFamily : kNSBOtherPlatformFamilies) {
        const size_t stLength = strlen(pcFamily);
        // The prefix comparison comes first because it proves that the name has at least stLength
        // characters, which makes reading the next one valid. The last test rejects longer names,
        // such as PSRGBINPUTS12.
        if (strncasecmp(pcFamily, pcName, stLength) == 0 && pcName[stLength] >= '0' && pcName[stLength] <= '7' &&
            pcName[stLength + 1] == '\0')
            return NSBStateGroup::STATE_OTHER_PLATFORM;
    }
    return NSBStateGroup::STATE_UNKNOWN;
}

// Looks up a value name among those of the state's own kind, since the same name can differ
// between states: ZERO is 0 for a blend state and 1 for a stencil operation. Plain states have no
// names and give false, with uiValue set to 0.
bool NSBRenderStateValue(uint32_t uiState, const char* pcName, uint32_t& uiValue)
{
    uiValue = 0;
    if (!pcName || uiState >= sizeof(kNSBRenderStates) / sizeof(kNSBRenderStates[0]))
        return false;
    const NSBNamedValue* pkValues = NSBValueTable(kNSBRenderStates[uiState].m_eKind);
    for (; pkValues && pkValues->m_pcName; ++pkValues) {
        if (strcasecmp(pkValues->m_pcName, pcName) == 0) {
            uiValue = pkValues->m_uiValue;
            return true;
        }
    }
    return false;
}

// Converts state and value together. SRCBLEND with SRCALPHA, numbers 6 and 4, becomes Direct3D
// state 19 with value 5. When the value is refused uiD3DState has already been written, so the
// outputs count only when the result is true.
bool NSBConvertRenderState(uint32_t uiState, uint32_t uiValue, uint32_t& uiD3DState, uint32_t& uiD3DValue)
{
    if (uiState >= sizeof(kNSBRenderStates) / sizeof(kNSBRenderStates[0]) || kNSBRenderStates[uiState].m_uiD3DState == 0)
        return false;
    uiD3DState = kNSBRenderStates[uiState].m_uiD3DState;
    return NSBConvertRenderValue(kNSBRenderStates[uiState].m_eKind, uiValue, uiD3DValue);
}

bool NSBConvertStageState(uint32_t uiState, uint32_t uiValue, uint32_t& uiD3DState, uint32_t& uiD3DValue)
{
    // Indexed by the library's stage-state number. The third colour and alpha arguments, 26 and 27
    // in Direct3D, stand right after their operations here, at 1 and 5.
    static constexpr uint32_t kauiStates[17] = {1, 26, 2, 3, 4, 27, 5, 6, 28, 7, 8, 9, 10, 22, 23, 11, 24};
    if (uiState > 16)
        return false;
    uiD3DState = kauiStates[uiState];
    switch (uiState) {
    case 0:
    case 4:
        // Colour and alpha operations count from 0 here and from 1 in Direct3D, where they end at
        // 26.
        if (uiValue > 25)
            return false;
        uiD3DValue = uiValue + 1;
        return true;
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
        return NSBConvertStageArgument(uiValue, uiD3DValue);
    case 15: {
        static constexpr uint32_t kauiModes[5] = {0, 0x10000, 0x20000, 0x30000, 0x40000};
        // The top four bits choose how texture coordinates are generated and the rest is the
        // coordinate set. Direct3D keeps the mode from bit 16 upwards, so 0x20000001 becomes
        // 0x20001. A mode outside 1 to 4 adds nothing, leaving only the set.
        const uint32_t uiMode = uiValue >> 28;
        uiD3DValue = (uiValue & 0x0FFFFFFF) + (uiMode >= 1 && uiMode <= 4 ? kauiModes[uiMode] : 0);
        return true;
    }
    case 16:
        // Bit 0x100 is the Direct3D projected flag and is set aside for the check, so a count of 0
        // to 4 is accepted with or without it. 0x103 passes and 0x105 does not.
        if ((uiValue & ~0x100u) > 4)
            return false;
        uiD3DValue = uiValue;
        return true;
    default:
        uiD3DValue = uiValue;
        return true;
    }
}

// The sampler numbers are one below the Direct3D sampler states: 0 to 2 are the address modes and
// 4 to 6 the filters. Numbers above 12 are refused.
bool NSBConvertSamplerValue(uint32_t uiSampler, uint32_t uiValue, uint32_t& uiD3DValue)
{
    switch (uiSampler) {
    case 0:
    case 1:
    case 2:
        if (uiValue > 4)
            return false;
        uiD3DValue = uiValue + 1;
        return true;
    case 4:
    case 5:
    case 6: {
        // The Direct3D filter numbers skip 4 and 5, so the last two library values, 4 and 5,
        // become 6 and 7.
        static constexpr uint32_t kauiFilters[6] = {0, 1, 2, 3, 6, 7};
        if (uiValue > 5)
            return false;
        uiD3DValue = kauiFilters[uiValue];
        return true;
    }
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
        uiD3DValue = uiValue;
        return true;
    default:
        return false;
    }
}
