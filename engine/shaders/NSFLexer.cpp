/*
 * Cuts shader source text into tokens for the parser, one per call of nsflex. After NSFLexerBegin
 * has set the input, each call measures how far every token class matches at the read position,
 * takes the longest match, converts it and leaves the value in nsflval. Position, line and failure
 * flag sit in one global lexer, so only one parse can run at a time. Strings, quotes and paths are
 * handed out as allocated texts in a linked list; the receiver returns them through
 * NSFFreeTokenText, and NSFFreeAllTokenTexts releases the rest.
 */
#include "engine/shaders/NSFParserActions.h"

#include "engine/system/NiMemory.h"

#include "NSFParser.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// One spelling and its token. Spellings may share a token, such as PDP_PSIZE and PDP_POINTSIZE, so
// the token alone does not tell which was written.
struct NSFKeyword
{
    const char* m_pcForm;
    int m_iToken;
};

// Every written form of the keywords, matched without regard to case.
constexpr NSFKeyword kNSFKeywords[] = {
    {"TRUE", N_BOOL},
    {"FALSE", N_BOOL},
    {"NSFSHADER", NSFSHADER},
    {"ARTIST", ARTIST},
    {"HIDDEN", HIDDEN},
    {"SAVE", SAVE},
    {"ATTRIBUTES", ATTRIBUTES},
    {"GLOBAL_ATTRIBUTES", GLOBALATTRIBUTES},
    {"ATTRIB", ATTRIB},
    {"ATTRIB_BOOL", ATTRIB_BOOL},
    {"ATTRIB_STRING", ATTRIB_STRING},
    {"ATTRIB_UINT", ATTRIB_UINT},
    {"ATTRIB_FLOAT", ATTRIB_FLOAT},
    {"ATTRIB_POINT2", ATTRIB_POINT2},
    {"ATTRIB_POINT3", ATTRIB_POINT3},
    {"ATTRIB_POINT4", ATTRIB_POINT4},
    {"ATTRIB_MATRIX3", ATTRIB_MATRIX3},
    {"ATTRIB_TRANSFORM", ATTRIB_TRANSFORM},
    {"ATTRIB_COLOR", ATTRIB_COLOR},
    {"ATTRIB_TEXTURE", ATTRIB_TEXTURE},
    {"PACKINGDEF", PACKINGDEF},
    {"PD_STREAM", PD_STREAM},
    {"PD_FIXEDFUNCTION", PD_FIXEDFUNCTION},
    {"PDP_POSITION", PDP_POSITION},
    {"PDP_BLENDWEIGHT", PDP_BLENDWEIGHTS},
    {"PDP_BLENDWEIGHTS", PDP_BLENDWEIGHTS},
    {"PDP_BLENDINDICES", PDP_BLENDINDICES},
    {"PDP_NORMAL", PDP_NORMAL},
    {"PDP_PSIZE", PDP_POINTSIZE},
    {"PDP_POINTSIZE", PDP_POINTSIZE},
    {"PDP_DIFFUSE", PDP_COLOR},
    {"PDP_COLOR", PDP_COLOR},
    {"PDP_SPECULAR", PDP_COLOR2},
    {"PDP_COLOR2", PDP_COLOR2},
    {"PDP_TEXCOORD0", PDP_TEXCOORD0},
    {"PDP_TEXCOORD1", PDP_TEXCOORD1},
    {"PDP_TEXCOORD2", PDP_TEXCOORD2},
    {"PDP_TEXCOORD3", PDP_TEXCOORD3},
    {"PDP_TEXCOORD4", PDP_TEXCOORD4},
    {"PDP_TEXCOORD5", PDP_TEXCOORD5},
    {"PDP_TEXCOORD6", PDP_TEXCOORD6},
    {"PDP_TEXCOORD7", PDP_TEXCOORD7},
    {"PDP_POSITION2", PDP_POSITION2},
    {"PDP_NORMAL2", PDP_NORMAL2},
    {"PDP_TANGENT", PDP_TANGENT},
    {"PDP_BINORMAL", PDP_BINORMAL},
    {"PDP_EXTRADATA", PDP_EXTRADATA},
    {"PDT_FLOAT1", PDT_FLOAT1},
    {"PDT_FLOAT2", PDT_FLOAT2},
    {"PDT_FLOAT3", PDT_FLOAT3},
    {"PDT_FLOAT4", PDT_FLOAT4},
    {"PDT_D3DCOLOR", PDT_UBYTECOLOR},
    {"PDT_UBYTECOLOR", PDT_UBYTECOLOR},
    {"PDT_SHORT1", PDT_SHORT1},
    {"PDT_SHORT2", PDT_SHORT2},
    {"PDT_SHORT3", PDT_SHORT3},
    {"PDT_SHORT4", PDT_SHORT4},
    {"PDT_UBYTE4", PDT_UBYTE4},
    {"PDT_NORMSHORT1", PDT_NORMSHORT1},
    {"PDT_SHORT1N", PDT_NORMSHORT1},
    {"PDT_NORMSHORT2", PDT_NORMSHORT2},
    {"PDT_SHORT2N", PDT_NORMSHORT2},
    {"PDT_NORMSHORT3", PDT_NORMSHORT3},
    {"PDT_SHORT3N", PDT_NORMSHORT3},
    {"PDT_NORMSHORT4", PDT_NORMSHORT4},
    {"PDT_SHORT4N", PDT_NORMSHORT4},
    {"PDT_NORMPACKED3", PDT_NORMPACKED3},
    {"PDT_PACKED3N", PDT_NORMPACKED3},
    {"PDT_PBYTE1", PDT_PBYTE1},
    {"PDT_PBYTE2", PDT_PBYTE2},
    {"PDT_PBYTE3", PDT_PBYTE3},
    {"PDT_PBYTE4", PDT_PBYTE4},
    {"PDT_FLOAT2H", PDT_FLOAT2H},
    {"PDT_UBYTE4N", PDT_NORMUBYTE4},
    {"PDT_NORMUBYTE4", PDT_NORMUBYTE4},
    {"PDT_USHORT2N", PDT_NORMUSHORT2},
    {"PDT_NORMUSHORT2", PDT_NORMUSHORT2},
    {"PDT_USHORT4N", PDT_NORMUSHORT4},
    {"PDT_NORMUSHORT4", PDT_NORMUSHORT4},
    {"PDT_UDEC3", PDT_UDEC3},
    {"PDT_DEC3N", PDT_NORMDEC3},
    {"PDT_NORMDEC3", PDT_NORMDEC3},
    {"PDT_FLOAT16_2", PDT_FLOAT16_2},
    {"PDT_FLOAT16_4", PDT_FLOAT16_4},
    {"PDTESS_DEFAULT", PDTESS_DEFAULT},
    {"PDTESS_PARTIALU", PDTESS_PARTIALU},
    {"PDTESS_PARTIALV", PDTESS_PARTIALV},
    {"PDTESS_CROSSUV", PDTESS_CROSSUV},
    {"PDTESS_UV", PDTESS_UV},
    {"PDTESS_LOOKUP", PDTESS_LOOKUP},
    {"PDTESS_LOOKUPPRESAMPLED", PDTESS_LOOKUPPRESAMPLED},
    {"PDU_POSITION", PDU_POSITION},
    {"PDU_BLENDWEIGHT", PDU_BLENDWEIGHT},
    {"PDU_BLENDINDICES", PDU_BLENDINDICES},
    {"PDU_NORMAL", PDU_NORMAL},
    {"PDU_PSIZE", PDU_PSIZE},
    {"PDU_TEXCOORD", PDU_TEXCOORD},
    {"PDU_TANGENT", PDU_TANGENT},
    {"PDU_BINORMAL", PDU_BINORMAL},
    {"PDU_TESSFACTOR", PDU_TESSFACTOR},
    {"PDU_POSITIONT", PDU_POSITIONT},
    {"PDU_COLOR", PDU_COLOR},
    {"PDU_FOG", PDU_FOG},
    {"PDU_DEPTH", PDU_DEPTH},
    {"PDU_SAMPLE", PDU_SAMPLE},
    {"RENDERSTATES", RENDERSTATES},
    {"CM_DEFINED", CMDEFINED},
    {"CM_ATTRIBUTE", CMATTRIBUTE},
    {"CM_CONSTANT", CMCONSTANT},
    {"CM_GLOBAL", CMGLOBAL},
    {"CM_OPERATOR", CMOPERATOR},
    {"VS_CONSTANTMAP", VSCONSTANTMAP},
    {"VSPROGRAM", VSPROGRAM},
    {"PS_CONSTANTMAP", PSCONSTANTMAP},
    {"PSPROGRAM", PSPROGRAM},
    {"PROGRAM", PROGRAM},
    {"ENTRYPOINT", ENTRYPOINT},
    {"SHADERTARGET", SHADERTARGET},
    {"SOFTWAREVP", SOFTWAREVP},
    {"BONEMATRIX3", BONEMATRIX3},
    {"BONEMATRIX4", BONEMATRIX4},
    {"SKINBONEMATRIX3", SKINBONEMATRIX3},
    {"SKINBONEMATRIX4", SKINBONEMATRIX4},
    {"REQUIREMENTS", REQUIREMENTS},
    {"VSVERSION", VSVERSION},
    {"PSVERSION", PSVERSION},
    {"USERVERSION", USERVERSION},
    {"PLATFORM", PLATFORM},
    {"BONESPERPARTITION", BONESPERPARTITION},
    {"BINORMALTANGENTMETHOD", BINORMALTANGENTMETHOD},
    {"NBTMETHOD_NONE", NBTMETHOD_NONE},
    {"NBTMETHOD_NI", NBTMETHOD_NI},
    {"NBTMETHOD_MAX", NBTMETHOD_MAX},
    {"NBTMETHOD_ATI", NBTMETHOD_ATI},
    {"USERDEFINEDDATA", USERDEFINEDDATA},
    {"IMPLEMENTATION", IMPLEMENTATION},
    {"CLASSNAME", CLASSNAME},
    {"PASS", PASS},
    {"STAGE", STAGE},
    {"TSS_TEXTURE", TSS_TEXTURE},
    {"TSS_COLOROP", TSS_COLOROP},
    {"TSS_COLORARG0", TSS_COLORARG0},
    {"TSS_COLORARG1", TSS_COLORARG1},
    {"TSS_COLORARG2", TSS_COLORARG2},
    {"TSS_ALPHAOP", TSS_ALPHAOP},
    {"TSS_ALPHAARG0", TSS_ALPHAARG0},
    {"TSS_ALPHAARG1", TSS_ALPHAARG1},
    {"TSS_ALPHAARG2", TSS_ALPHAARG2},
    {"TSS_RESULTARG", TSS_RESULTARG},
    {"TSS_CONSTANT", TSS_CONSTANT_DEPRECATED},
    {"TSS_BUMPENVMAT00", TSS_BUMPENVMAT00},
    {"TSS_BUMPENVMAT01", TSS_BUMPENVMAT01},
    {"TSS_BUMPENVMAT10", TSS_BUMPENVMAT10},
    {"TSS_BUMPENVMAT11", TSS_BUMPENVMAT11},
    {"TSS_BUMPENVLSCALE", TSS_BUMPENVLSCALE},
    {"TSS_BUMPENVLOFFSET", TSS_BUMPENVLOFFSET},
    {"TSS_TEXCOORDINDEX", TSS_TEXCOORDINDEX},
    {"TSS_TEXTRANSFLAGS", TSS_TEXTURETRANSFORMFLAGS},
    {"TSS_TEXTURETRANSFORMFLAGS", TSS_TEXTURETRANSFORMFLAGS},
    {"TSS_TEXTRANSMATRIX", TSS_TEXTRANSMATRIX},
    {"TSS_TEXTURETRANSFORMMATRIX", TSS_TEXTRANSMATRIX},
    {"TTFF_DISABLE", TTFF_DISABLE},
    {"TTFF_COUNT1", TTFF_COUNT1},
    {"TTFF_COUNT2", TTFF_COUNT2},
    {"TTFF_COUNT3", TTFF_COUNT3},
    {"TTFF_COUNT4", TTFF_COUNT4},
    {"TTFF_PROJECTED", TTFF_PROJECTED},
    {"PROJECTED", PROJECTED},
    {"USEMAPINDEX", USEMAPINDEX},
    {"INVERSE", INVERSE},
    {"TRANSPOSE", TRANSPOSE},
    {"TTSRC_GLOBAL", TTSRC_GLOBAL},
    {"TTSRC_CONSTANT", TTSRC_CONSTANT},
    {"TT_WORLDPARALLEL", TT_WORLD_PARALLEL},
    {"TT_WORLDPERSPECTIVE", TT_WORLD_PERSPECTIVE},
    {"TT_WORLDSPHEREMAP", TT_WORLD_SPHERE_MAP},
    {"TT_CAMERASPHEREMAP", TT_CAMERA_SPHERE_MAP},
    {"TT_SPECULARCUBEMAP", TT_SPECULAR_CUBE_MAP},
    {"TT_DIFFUSECUBEMAP", TT_DIFFUSE_CUBE_MAP},
    {"TCI_PASSTHRU", TCI_PASSTHRU},
    {"TCI_CAMERASPACENORMAL", TCI_CAMERASPACENORMAL},
    {"TCI_CAMERASPACEPOSITION", TCI_CAMERASPACEPOSITION},
    {"TCI_CAMERASPACEREFLECT", TCI_CAMERASPACEREFLECT},
    {"TCI_CAMERASPACEREFLECTIONVECTOR", TCI_CAMERASPACEREFLECT},
    {"TCI_SPHEREMAP", TCI_SPHEREMAP},
    {"TOP_DISABLE", TOP_DISABLE},
    {"TOP_SELECTARG1", TOP_SELECTARG1},
    {"TOP_SELECTARG2", TOP_SELECTARG2},
    {"TOP_MODULATE", TOP_MODULATE},
    {"TOP_MODULATE2X", TOP_MODULATE2X},
    {"TOP_MODULATE4X", TOP_MODULATE4X},
    {"TOP_ADD", TOP_ADD},
    {"TOP_ADDSIGNED", TOP_ADDSIGNED},
    {"TOP_ADDSIGNED2X", TOP_ADDSIGNED2X},
    {"TOP_SUBTRACT", TOP_SUBTRACT},
    {"TOP_ADDSMOOTH", TOP_ADDSMOOTH},
    {"TOP_BLENDDIFFUSEALPHA", TOP_BLENDDIFFUSEALPHA},
    {"TOP_BLENDTEXTUREALPHA", TOP_BLENDTEXTUREALPHA},
    {"TOP_BLENDFACTORALALPHA", TOP_BLENDFACTORALPHA},
    {"TOP_BLENDFACTORAAPHA", TOP_BLENDFACTORALPHA},
    {"TOP_BLENDFACTORALPHA", TOP_BLENDFACTORALPHA},
    {"TOP_BLENDTEXTUREALPHAPM", TOP_BLENDTEXTUREALPHAPM},
    {"TOP_BLENDCURRENTALPHA", TOP_BLENDCURRENTALPHA},
    {"TOP_PREMODULATE", TOP_PREMODULATE},
    {"TOP_MODULATEALPHA_ADDCOLOR", TOP_MODULATEALPHA_ADDCOLOR},
    {"TOP_MODULATECOLOR_ADDALPHA", TOP_MODULATECOLOR_ADDALPHA},
    {"TOP_MODULATEINVALPHA_ADDCOLOR", TOP_MODULATEINVALPHA_ADDCOLOR},
    {"TOP_MODULATEINVCOLOR_ADDALPHA", TOP_MODULATEINVCOLOR_ADDALPHA},
    {"TOP_BUMPENVMAP", TOP_BUMPENVMAP},
    {"TOP_BUMPENVMAPLUMINANCE", TOP_BUMPENVMAPLUMINANCE},
    {"TOP_DOTPRODUCT3", TOP_DOTPRODUCT3},
    {"TOP_MULTIPLYADD", TOP_MULTIPLYADD},
    {"TOP_LERP", TOP_LERP},
    {"TA_CURRENT", TA_CURRENT},
    {"TA_DIFFUSE", TA_DIFFUSE},
    {"TA_SELECTMASK", TA_SELECTMASK},
    {"TA_SPECULAR", TA_SPECULAR},
    {"TA_TEMP", TA_TEMP},
    {"TA_TEXTURE", TA_TEXTURE},
    {"TA_TFACTOR", TA_TFACTOR},
    {"TA_ALPHAREPLICATE", TA_ALPHAREPLICATE},
    {"TA_COMPLEMENT", TA_COMPLEMENT},
    {"NTM_BASE", NTM_BASE},
    {"NTM_DARK", NTM_DARK},
    {"NTM_DETAIL", NTM_DETAIL},
    {"NTM_GLOSS", NTM_GLOSS},
    {"NTM_GLOW", NTM_GLOW},
    {"NTM_BUMP", NTM_BUMP},
    {"NTM_DECAL", NTM_DECAL},
    {"SAMPLER", SAMPLER},
    {"TSAMP_ADDRESSU", TSAMP_ADDRESSU},
    {"TSAMP_ADDRESSV", TSAMP_ADDRESSV},
    {"TSAMP_ADDRESSW", TSAMP_ADDRESSW},
    {"TSAMP_BORDERCOLOR", TSAMP_BORDERCOLOR},
    {"TSAMP_MAGFILTER", TSAMP_MAGFILTER},
    {"TSAMP_MINFILTER", TSAMP_MINFILTER},
    {"TSAMP_MIPFILTER", TSAMP_MIPFILTER},
    {"TSAMP_MIPMAPLODBIAS", TSAMP_MIPMAPLODBIAS},
    {"TSAMP_MAXMIPLEVEL", TSAMP_MAXMIPLEVEL},
    {"TSAMP_MAXANISOTROPY", TSAMP_MAXANISOTROPY},
    {"TSAMP_SRGBTEXTURE", TSAMP_SRGBTEXTURE},
    {"TSAMP_ELEMENTINDEX", TSAMP_ELEMENTINDEX},
    {"TSAMP_DMAPOFFSET", TSAMP_DMAPOFFSET},
    {"TSAMP_ALPHAKILL", TSAMP_ALPHAKILL_DEPRECATED},
    {"TSAMP_COLORKEYOP", TSAMP_COLORKEYOP_DEPRECATED},
    {"TSAMP_COLORSIGN", TSAMP_COLORSIGN_DEPRECATED},
    {"TSAMP_COLORKEYCOLOR", TSAMP_COLORKEYCOLOR_DEPRECATED},
    {"TADDR_WRAP", TADDR_WRAP},
    {"TADDR_MIRROR", TADDR_MIRROR},
    {"TADDR_CLAMP", TADDR_CLAMP},
    {"TADDR_BORDER", TADDR_BORDER},
    {"TADDR_MIRRORONCE", TADDR_MIRRORONCE},
    {"TADDR_CLAMPTOEDGE", TADDR_CLAMPTOEDGE_DEPRECATED},
    {"TEXF_NONE", TEXF_NONE},
    {"TEXF_POINT", TEXF_POINT},
    {"TEXF_LINEAR", TEXF_LINEAR},
    {"TEXF_ANISOTROPIC", TEXF_ANISOTROPIC},
    {"TEXF_PYRAMIDALQUAD", TEXF_PYRAMIDALQUAD},
    {"TEXF_QUASSIANQUAD", TEXF_GAUSSIANQUAD},
    {"TEXF_FLATCUBIC", TEXF_FLATCUBIC_DEPRECATED},
    {"TEXF_GAUSSIANCUBIC", TEXF_GAUSSIANCUBIC_DEPRECATED},
    {"TEXF_QUINCUNX", TEXF_QUINCUNX_DEPRECATED},
    {"TEXF_MAX", TEXF_MAX_DEPRECATED},
    {"TAK_DISABLE", TAK_DISABLE_DEPRECATED},
    {"TAK_ENABLE", TAK_ENABLE_DEPRECATED},
    {"TCKOP_DISABLE", TCKOP_DISABLE_DEPRECATED},
    {"TCKOP_ALPHA", TCKOP_ALPHA_DEPRECATED},
    {"TCKOP_RGBA", TCKOP_RGBA_DEPRECATED},
    {"TCKOP_KILL", TCKOP_KILL_DEPRECATED},
    {"OBJECTS", OBJECTS},
    {"EFFECT_GENERALLIGHT", EFFECT_GENERALLIGHT},
    {"EFFECT_POINTLIGHT", EFFECT_POINTLIGHT},
    {"EFFECT_DIRECTIONALLIGHT", EFFECT_DIRECTIONALLIGHT},
    {"EFFECT_SPOTLIGHT", EFFECT_SPOTLIGHT},
    {"EFFECT_ENVIRONMENTMAP", EFFECT_ENVIRONMENTMAP},
    {"EFFECT_PROJECTEDSHADOWMAP", EFFECT_PROJECTEDSHADOWMAP},
    {"EFFECT_PROJECTEDLIGHTMAP", EFFECT_PROJECTEDLIGHTMAP},
    {"EFFECT_FOGMAP", EFFECT_FOGMAP},
    {"USEMAPVALUE", USEMAPVALUE},
    {"CM_OBJECT", CMOBJECT},
};

// Characters a quoted text has room for, terminator not counted. It is a minimum and not a limit,
// since NSFNewText enlarges the block for a longer quote.
constexpr unsigned int NSF_LEXER_QUOTE_CAPACITY = 6144;
// First size of the last-token buffer; NSFKeepText doubles it from here until the text fits.
constexpr size_t NSF_BUFFER_START = 16384;

// The order is the priority among matches of equal length: the lower number wins. So PASS is a
// keyword before it is a string, 12 an integer before a string, and v1.1 a version before a path.
// Moving an entry changes the token such texts give.
enum NSFClass
{
    NSF_BLANKS,
    NSF_INT,
    NSF_FLOAT,
    NSF_HEX,
    NSF_VERSION,
    NSF_LINE_COMMENT,
    NSF_BLOCK_COMMENT,
    NSF_PUNCTUATION,
    NSF_KEYWORD,
    NSF_LINE_FEED,
    NSF_CARRIAGE_RETURN,
    NSF_STRING,
    NSF_PATH,
    NSF_QUOTE,
    NSF_OTHER,
    NSF_CLASS_COUNT
};

// State of the running parse. The source is borrowed and must stay valid until the last nsflex
// call; the buffer is owned and kept from one parse to the next until FreeNSFLexerBuffer.
struct NSFLexer
{
    const unsigned char* m_pucSource = nullptr;
    uint32_t m_uiLength = 0;
    uint32_t m_uiPosition = 0;
    uint32_t m_uiLine = 1;
    // Once set, each further nsflex call answers NSFerror until NSFLexerBegin clears it.
    bool m_bFailed = false;
    // The text of the token delivered last.
    char* m_pcBuffer = nullptr;
    // Allocated bytes, with the terminator's place included.
    size_t m_stCapacity = 0;
};

NSFLexer g_kLexer;

bool NSFIsWord(unsigned char uc)
{
    // Compares ASCII ranges directly, so the result does not depend on the locale and bytes from
    // 0x80 up are never part of a word.
    return (uc >= 'a' && uc <= 'z') || (uc >= 'A' && uc <= 'Z') || (uc >= '0' && uc <= '9') || uc == '_';
}

bool NSFIsDigit(unsigned char uc)
{
    return uc >= '0' && uc <= '9';
}

// Bytes of the input from a position on; the end of the file or a byte 0xFF ends it.
struct NSFInput
{
    const unsigned char* m_puc;
    uint32_t m_uiEnd;

    // Gives 0 past the end, but a zero byte in the input gives 0 as well; In tells the two apart.
    unsigned char At(uint32_t ui) const { return ui < m_uiEnd ? m_puc[ui] : 0; }
    bool In(uint32_t ui) const { return ui < m_uiEnd; }
    // Counts accepted bytes in a row; a start beyond the end gives 0, so callers need not test it
    // first.
    uint32_t Run(uint32_t ui, bool (*pfnAccept)(unsigned char)) const
    {
        uint32_t uiStart = ui;
        while (In(ui) && pfnAccept(m_puc[ui]))
            ++ui;
        return ui - uiStart;
    }
};

// Length of the match or 0. A float needs a digit before the point and the point itself: 12.
// matches with length 3, while .5 and 1e5 do not match. The sign belongs to the number, so 1-2 is
// read as the integers 1 and -2.
uint32_t NSFMatchNumber(const NSFInput& kIn, uint32_t uiPos, bool bFloat)
{
    uint32_t ui = uiPos;
    if (kIn.In(ui) && (kIn.At(ui) == '+' || kIn.At(ui) == '-'))
        ++ui;
    const uint32_t uiDigits = kIn.Run(ui, NSFIsDigit);
    if (!uiDigits)
        return 0;
    ui += uiDigits;
    if (!bFloat)
        return ui - uiPos;
    if (!kIn.In(ui) || kIn.At(ui) != '.')
        return 0;
    ++ui;
    ui += kIn.Run(ui, NSFIsDigit);
    if (kIn.In(ui) && (kIn.At(ui) == 'e' || kIn.At(ui) == 'E')) {
        // The exponent is tried on a position of its own and taken only when digits follow, so
        // 1.5e matches just the three characters of 1.5.
        uint32_t uiExp = ui + 1;
        if (kIn.In(uiExp) && (kIn.At(uiExp) == '+' || kIn.At(uiExp) == '-'))
            ++uiExp;
        const uint32_t uiExpDigits = kIn.Run(uiExp, NSFIsDigit);
        if (uiExpDigits)
            ui = uiExp + uiExpDigits;
    }
    return ui - uiPos;
}

bool NSFIsHexChar(unsigned char uc)
{
    return NSFIsDigit(uc) || (uc >= 'a' && uc <= 'f') || (uc >= 'A' && uc <= 'F') || uc == '_';
}

// The length includes the prefix. A bare 0x gives 0 and is then delivered as a string.
uint32_t NSFMatchHex(const NSFInput& kIn, uint32_t uiPos)
{
    if (kIn.At(uiPos) != '0' || !kIn.In(uiPos + 1) || (kIn.At(uiPos + 1) != 'x' && kIn.At(uiPos + 1) != 'X'))
        return 0;
    const uint32_t uiRun = kIn.Run(uiPos + 2, NSFIsHexChar);
    return uiRun ? uiRun + 2 : 0;
}

uint32_t NSFMatchVersion(const NSFInput& kIn, uint32_t uiPos)
{
    if (kIn.At(uiPos) != 'v' && kIn.At(uiPos) != 'V')
        return 0;
    const uint32_t uiMajor = kIn.Run(uiPos + 1, NSFIsDigit);
    if (!uiMajor || kIn.At(uiPos + 1 + uiMajor) != '.' || !kIn.In(uiPos + 1 + uiMajor))
        return 0;
    const uint32_t uiMinor = kIn.Run(uiPos + 2 + uiMajor, NSFIsDigit);
    return uiMinor ? 2 + uiMajor + uiMinor : 0;
}

// The longest tail of a path from ui: C* C '/'? C, then optionally '.' C*.
uint32_t NSFMatchPathTail(const NSFInput& kIn, uint32_t ui)
{
    const uint32_t uiWord = kIn.Run(ui, NSFIsWord);
    uint32_t uiBest = 0;
    // Adds an extension to a candidate end and keeps the longest. The extension may be empty, so a
    // trailing point is part of the match.
    auto Extend = [&](uint32_t uiEnd) {
        if (kIn.In(uiEnd) && kIn.At(uiEnd) == '.')
            uiEnd += 1 + kIn.Run(uiEnd + 1, NSFIsWord);
        if (uiEnd - ui > uiBest)
            uiBest = uiEnd - ui;
    };
    // Without a slash the pattern needs two word characters; a single letter alone is no path.
    if (uiWord >= 2)
        Extend(ui + uiWord);
    // Takes just one character behind the slash. The loop in NSFMatchPath goes on to the next
    // group and measures the rest there.
    if (uiWord >= 1 && kIn.In(ui + uiWord) && kIn.At(ui + uiWord) == '/' && kIn.In(ui + uiWord + 1) &&
        NSFIsWord(kIn.At(ui + uiWord + 1)))
        Extend(ui + uiWord + 2);
    return uiBest;
}

// Tries the forms of a path and returns the longest, measured from uiPos so that a leading slash
// counts. For ab/cd.fx the group at 0 reaches 4 characters, then the group at 3 finds cd.fx with
// 5, giving 3 + 5 = 8. Digits are word characters, so 1/2 is a path of length 3 too.
uint32_t NSFMatchPath(const NSFInput& kIn, uint32_t uiPos)
{
    uint32_t uiBest = 0;
    // A file name with an extension.
    const uint32_t uiWord = kIn.Run(uiPos, NSFIsWord);
    // Covers one-letter names such as a.fx, which NSFMatchPathTail does not match.
    if (uiWord && kIn.In(uiPos + uiWord) && kIn.At(uiPos + uiWord) == '.')
        uiBest = uiWord + 1 + kIn.Run(uiPos + uiWord + 1, NSFIsWord);
    // Words joined by slashes, with an optional leading slash.
    for (uint32_t uiStart : {uiPos, uiPos + 1}) {
        // The second start exists only behind a leading slash.
        if (uiStart == uiPos + 1 && kIn.At(uiPos) != '/')
            continue;
        if (uiStart > uiPos && !kIn.In(uiStart))
            continue;
        uint32_t ui = uiStart;
        while (true) {
            const uint32_t uiTail = NSFMatchPathTail(kIn, ui);
            if (uiTail && ui + uiTail - uiPos > uiBest)
                uiBest = ui + uiTail - uiPos;
            const uint32_t uiGroup = kIn.Run(ui, NSFIsWord);
            // A group without a slash behind it ends the path. A slash with nothing after it stays
            // outside the match, so dir/ yields dir and then the slash.
            if (!uiGroup || kIn.At(ui + uiGroup) != '/' || !kIn.In(ui + uiGroup))
                break;
            uint32_t uiNext = ui + uiGroup + 1;
            // A double slash between two words of at least two characters is part of the path. It
            // opens a line comment only where a token starts, not directly behind such a word.
            if (kIn.In(uiNext) && kIn.At(uiNext) == '/') {
                // After "//" the next group starts; a single-slash group cannot start at '/'.
                const uint32_t uiTailAfter = NSFMatchPathTail(kIn, uiNext + 1);
                if (uiTailAfter && uiNext + 1 + uiTailAfter - uiPos > uiBest)
                    uiBest = uiNext + 1 + uiTailAfter - uiPos;
                ++uiNext;
            }
            ui = uiNext;
        }
    }
    return uiBest;
}

// The length includes both marks. There are no escapes: the next quote mark ends the text, and
// line breaks may lie inside. Without a closing mark the result is 0, and the opening mark falls
// to NSF_OTHER.
uint32_t NSFMatchQuote(const NSFInput& kIn, uint32_t uiPos)
{
    if (kIn.At(uiPos) != '"')
        return 0;
    for (uint32_t ui = uiPos + 1; kIn.In(ui); ++ui) {
        if (kIn.At(ui) == '"')
            return ui + 1 - uiPos;
    }
    return 0;
}

// Returns 0 for other characters, which nsflex also reads as no match. The underscore becomes a
// token only when it stands alone, because a longer word wins by length.
int NSFPunctuationToken(unsigned char uc)
{
    switch (uc) {
    case '{':
        return L_ACCOLADE;
    case '}':
        return R_ACCOLADE;
    case '(':
        return L_PARENTHESE;
    case ')':
        return R_PARENTHESE;
    case '[':
        return L_BRACKET;
    case ']':
        return R_BRACKET;
    case '<':
        return L_ANGLEBRACKET;
    case '>':
        return R_ANGLEBRACKET;
    case '|':
        return OR;
    case '=':
        return ASSIGN;
    case ',':
        return COMMA;
    case '_':
        return UNDERSCORE;
    case '*':
        return ASTERIK;
    case '/':
        return FORWARDSLASH;
    case '+':
        return PLUS;
    case '-':
        return MINUS;
    default:
        return 0;
    }
}

// Searches the table from the front and returns 0 when nothing fits. Lengths must be equal, so
// PASSES is not taken for PASS, and the comparison is bounded because the source need not be
// terminated.
int NSFKeywordToken(const NSFInput& kIn, uint32_t uiPos, uint32_t uiLength)
{
    for (const NSFKeyword& kKeyword : kNSFKeywords) {
        if (strlen(kKeyword.m_pcForm) == uiLength &&
            strncasecmp(kKeyword.m_pcForm, reinterpret_cast<const char*>(kIn.m_puc + uiPos), uiLength) == 0)
            return kKeyword.m_iToken;
    }
    return 0;
}

// Keeps the token's text; false when no storage could be had.
bool NSFKeepText(const unsigned char* puc, uint32_t uiLength)
{
    NSFLexer& k = g_kLexer;
    // A capacity equal to the length is too small, as the terminator needs one more byte: a text
    // of 16384 characters takes the buffer to 32768.
    if (!k.m_pcBuffer || k.m_stCapacity <= uiLength) {
        size_t stCapacity = k.m_stCapacity ? k.m_stCapacity : NSF_BUFFER_START;
        while (stCapacity <= uiLength)
            stCapacity *= 2;
        char* pcNew = static_cast<char*>(NiReallocBytes(k.m_pcBuffer, stCapacity));
        if (!pcNew)
            return false;
        // Pointer and capacity change together and only after success, so they always describe the
        // same block.
        k.m_pcBuffer = pcNew;
        k.m_stCapacity = stCapacity;
    }
    memcpy(k.m_pcBuffer, puc, uiLength);
    k.m_pcBuffer[uiLength] = '\0';
    return true;
}

// Token texts carry a link in front, so that the texts a parse leaves behind (an allocation
// failure leaving the parser) can still be freed.
struct NSFTextHeader
{
    NSFTextHeader* m_pkPrev;
    NSFTextHeader* m_pkNext;
};

// Head of the list; the newest text comes first.
NSFTextHeader* g_pkNSFTexts = nullptr;

// Puts header and characters in one block and returns the address behind the header. Such a
// pointer must go back through NSFFreeTokenText, since the block itself begins earlier. Null means
// the allocation failed and nothing was linked.
char* NSFNewText(const unsigned char* puc, uint32_t uiLength, size_t stCapacity)
{
    // A capacity of 0 asks for exactly the text and its terminator.
    if (stCapacity < uiLength + 1)
        stCapacity = uiLength + 1;
    NSFTextHeader* pkHeader = static_cast<NSFTextHeader*>(NiAllocBytes(sizeof(NSFTextHeader) + stCapacity));
    if (!pkHeader)
        return nullptr;
    pkHeader->m_pkPrev = nullptr;
    pkHeader->m_pkNext = g_pkNSFTexts;
    if (g_pkNSFTexts)
        g_pkNSFTexts->m_pkPrev = pkHeader;
    g_pkNSFTexts = pkHeader;
    char* pcText = reinterpret_cast<char*>(pkHeader + 1);
    memcpy(pcText, puc, uiLength);
    pcText[uiLength] = '\0';
    return pcText;
}

int32_t NSFConvertInt(const unsigned char* puc, uint32_t uiLength)
{
    bool bNegative = false;
    uint32_t ui = 0;
    if (puc[0] == '+' || puc[0] == '-') {
        bNegative = puc[0] == '-';
        ui = 1;
    }
    // Saturates at the 32-bit limits.
    int64_t llValue = 0;
    for (; ui < uiLength; ++ui) {
        llValue = llValue * 10 + (puc[ui] - '0');
        // Capping after each digit keeps the 64-bit value from overflowing however many digits
        // follow. The cap lies one above the positive limit so that -2147483648 stays exact;
        // 3000000000 ends as 2147483647.
        if (llValue > 0x80000000LL)
            llValue = 0x80000000LL;
    }
    if (bNegative)
        return static_cast<int32_t>(-llValue);
    return llValue > 0x7FFFFFFFLL ? 0x7FFFFFFF : static_cast<int32_t>(llValue);
}

float NSFConvertFloat(const unsigned char* puc, uint32_t uiLength)
{
    char acText[512];
    // The token is copied because strtod needs a terminated text; characters after the first 511
    // are not used.
    const uint32_t uiCopy = uiLength < sizeof(acText) - 1 ? uiLength : static_cast<uint32_t>(sizeof(acText) - 1);
    memcpy(acText, puc, uiCopy);
    acText[uiCopy] = '\0';
    const double dValue = strtod(acText, nullptr);
    // Values outside the float range become infinity here, since converting them by a cast would
    // be undefined.
    if (dValue > FLT_MAX)
        return HUGE_VALF;
    if (dValue < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(dValue);
}

uint32_t NSFConvertHex(const unsigned char* puc, uint32_t uiLength)
{
    uint32_t uiValue = 0, uiWeight = 1;
    // Runs from the last digit back to the one behind the prefix. For 0x1F it adds 15 * 1 and then
    // 1 * 16, giving 31. After eight digits the weight has wrapped to 0, so further leading digits
    // add nothing.
    for (uint32_t ui = uiLength; ui > 2; --ui) {
        const unsigned char uc = puc[ui - 1];
        uint32_t uiDigit = static_cast<uint32_t>(uc) - '0';
        if (uc >= 'a' && uc <= 'f')
            uiDigit = uc - 'a' + 10u;
        else if (uc >= 'A' && uc <= 'F')
            uiDigit = uc - 'A' + 10u;
        uiValue += uiDigit * uiWeight;
        uiWeight *= 16;
    }
    return uiValue;
}

uint32_t NSFConvertVersion(const unsigned char* puc, uint32_t uiLength)
{
    uint32_t uiMajor = 0, uiMinor = 0;
    // Starts behind the letter; the second loop steps over the point first.
    uint32_t ui = 1;
    for (; ui < uiLength && puc[ui] != '.'; ++ui)
        uiMajor = uiMajor * 10 + (puc[ui] - '0');
    for (++ui; ui < uiLength; ++ui)
        uiMinor = uiMinor * 10 + (puc[ui] - '0');
    // For v1.1 the major part is 0xFFFFFE01, shifted left by 8 it becomes 0xFFFE0100 in 32 bits,
    // and the minor number makes it 0xFFFE0101.
    return ((0xFFFFFE00u | uiMajor) << 8) | uiMinor;
}

void NSFFail(const char* pcMessage)
{
    // Set before the report, so NSFLexerFailed already answers true while the message is handled.
    g_kLexer.m_bFailed = true;
    ReportParseError(pcMessage);
}

} // namespace

// Must run before the first nsflex call of a parse. It resets position, line and failure, but
// keeps the buffer for reuse and does not free token texts still in the list.
void NSFLexerBegin(const unsigned char* pucSource, uint32_t uiLength)
{
    g_kLexer.m_pucSource = pucSource;
    g_kLexer.m_uiLength = uiLength;
    // Cuts the input at the first byte 0xFF wherever it stands, even inside a quote or comment.
    for (uint32_t ui = 0; ui < uiLength; ++ui) {
        if (pucSource[ui] == 0xFF) {
            g_kLexer.m_uiLength = ui;
            break;
        }
    }
    g_kLexer.m_uiPosition = 0;
    g_kLexer.m_uiLine = 1;
    g_kLexer.m_bFailed = false;
    if (g_kLexer.m_pcBuffer)
        g_kLexer.m_pcBuffer[0] = '\0';
}

// Never null. The pointer leads into the lexer's own buffer and holds only until the next token
// overwrites or moves it.
const char* NSFLexerLastText()
{
    return g_kLexer.m_pcBuffer ? g_kLexer.m_pcBuffer : "";
}

uint32_t NSFLexerLine()
{
    return g_kLexer.m_uiLine;
}

bool NSFLexerFailed()
{
    return g_kLexer.m_bFailed;
}

// Storing an empty text allocates the buffer ahead of the first token. A failure here may be
// ignored, because NSFKeepText tries again and NSFLexerLastText copes with a missing buffer.
void ResetNSFLexer()
{
    if (!g_kLexer.m_pcBuffer)
        NSFKeepText(reinterpret_cast<const unsigned char*>(""), 0);
    else
        g_kLexer.m_pcBuffer[0] = '\0';
}

// The fields are cleared so that a later token starts a new buffer. Texts already handed out are
// separate blocks and stay valid.
void FreeNSFLexerBuffer()
{
    NiFreeBytes(g_kLexer.m_pcBuffer);
    g_kLexer.m_pcBuffer = nullptr;
    g_kLexer.m_stCapacity = 0;
}

// Returns the next token, NSF_END at the end of the input or NSFerror after a failure. Blanks,
// line ends, comments and unmatched characters are consumed inside the loop, so one call may pass
// over many lines.
int nsflex()
{
    NSFLexer& k = g_kLexer;
    const NSFInput kIn = {k.m_pucSource, k.m_uiLength};
    while (!k.m_bFailed && k.m_uiPosition < k.m_uiLength) {
        const uint32_t uiPos = k.m_uiPosition;
        const unsigned char uc = kIn.At(uiPos);
        // Length each class matches at this position, with 0 for no match.
        uint32_t auiLengths[NSF_CLASS_COUNT] = {};
        auiLengths[NSF_BLANKS] = kIn.Run(uiPos, [](unsigned char c) { return c == ' ' || c == '\t'; });
        auiLengths[NSF_INT] = NSFMatchNumber(kIn, uiPos, false);
        auiLengths[NSF_FLOAT] = NSFMatchNumber(kIn, uiPos, true);
        auiLengths[NSF_HEX] = NSFMatchHex(kIn, uiPos);
        auiLengths[NSF_VERSION] = NSFMatchVersion(kIn, uiPos);
        const bool bSlash = uc == '/' && kIn.In(uiPos + 1);
        // Only the two opening characters are measured; the body is consumed in the switch once
        // the class is chosen.
        auiLengths[NSF_LINE_COMMENT] = bSlash && kIn.At(uiPos + 1) == '/' ? 2 : 0;
        auiLengths[NSF_BLOCK_COMMENT] = bSlash && kIn.At(uiPos + 1) == '*' ? 2 : 0;
        auiLengths[NSF_PUNCTUATION] = NSFPunctuationToken(uc) ? 1 : 0;
        const uint32_t uiWord = kIn.Run(uiPos, NSFIsWord);
        const int iKeyword = uiWord ? NSFKeywordToken(kIn, uiPos, uiWord) : 0;
        auiLengths[NSF_KEYWORD] = iKeyword ? uiWord : 0;
        auiLengths[NSF_LINE_FEED] = uc == '\n' ? 1 : 0;
        auiLengths[NSF_CARRIAGE_RETURN] = uc == '\r' ? 1 : 0;
        auiLengths[NSF_STRING] = uiWord;
        auiLengths[NSF_PATH] = NSFMatchPath(kIn, uiPos);
        auiLengths[NSF_QUOTE] = NSFMatchQuote(kIn, uiPos);
        auiLengths[NSF_OTHER] = 1;
        int iClass = NSF_OTHER;
        // Goes from the highest class down and accepts equal lengths, so the lowest class is left
        // among ties. For 0x1F the integer matches 1 character while hex, string and path match 4
        // each, and hex wins.
        for (int i = NSF_CLASS_COUNT - 1; i >= 0; --i) {
            if (auiLengths[i] && auiLengths[i] >= auiLengths[iClass])
                iClass = i;
        }
        const uint32_t uiLength = auiLengths[iClass];
        const unsigned char* puc = kIn.m_puc + uiPos;
        // The length is at least 1 through NSF_OTHER, so each round moves forward and the loop
        // ends.
        k.m_uiPosition += uiLength;
        switch (iClass) {
        case NSF_BLANKS:
        case NSF_CARRIAGE_RETURN:
            continue;
        case NSF_LINE_FEED:
            ++k.m_uiLine;
            continue;
        case NSF_OTHER:
            // Echoed to standard output and dropped, as a flex scanner does with input that no
            // rule matches; neither a token nor an error results.
            putchar(uc);
            continue;
        case NSF_LINE_COMMENT:
            // The line feed is swallowed here and never reaches NSF_LINE_FEED, which is why the
            // line is counted below.
            while (k.m_uiPosition < k.m_uiLength && kIn.At(k.m_uiPosition++) != '\n') {
            }
            ++k.m_uiLine;
            continue;
        case NSF_BLOCK_COMMENT: {
            bool bClosed = false;
            while (k.m_uiPosition < k.m_uiLength) {
                const unsigned char ucNext = kIn.At(k.m_uiPosition++);
                if (ucNext == '\n')
                    ++k.m_uiLine;
                // The star of the opening mark is already consumed, so a slash right behind it
                // does not close the comment.
                if (ucNext == '*' && k.m_uiPosition < k.m_uiLength && kIn.At(k.m_uiPosition) == '/') {
                    ++k.m_uiPosition;
                    bClosed = true;
                    break;
                }
            }
            if (!bClosed) {
                // The compile runs inside the client and the tests: the parse stops, the process goes on.
                NSFFail("EOF in comment");
                return NSFerror;
            }
            continue;
        }
        default:
            break;
        }
        // Kept before conversion, so NSFLexerLastText shows this token as soon as it is delivered.
        if (!NSFKeepText(puc, uiLength)) {
            NSFFail("out of memory in the lexer");
            return NSFerror;
        }
        switch (iClass) {
        case NSF_INT:
            nsflval.iValue = NSFConvertInt(puc, uiLength);
            return N_INT;
        case NSF_FLOAT:
            nsflval.fValue = NSFConvertFloat(puc, uiLength);
            return N_FLOAT;
        case NSF_HEX:
            nsflval.uiValue = NSFConvertHex(puc, uiLength);
            return N_HEX;
        case NSF_VERSION:
            nsflval.uiValue = NSFConvertVersion(puc, uiLength);
            return N_VERSION;
        case NSF_PUNCTUATION:
            return NSFPunctuationToken(uc);
        case NSF_KEYWORD:
            // TRUE and FALSE share one token, so the text decides the value.
            if (iKeyword == N_BOOL)
                nsflval.bValue = strncasecmp(reinterpret_cast<const char*>(puc), "TRUE", 4) == 0;
            return iKeyword;
        default:
            break;
        }
        // A quote loses its two marks, so an empty one of length 2 gives an empty text. Its block
        // has room for at least 6144 characters and a terminator, the other texts get just what
        // they need.
        char* pcText = iClass == NSF_QUOTE ? NSFNewText(puc + 1, uiLength - 2, NSF_LEXER_QUOTE_CAPACITY + 1)
                                           : NSFNewText(puc, uiLength, 0);
        if (!pcText) {
            NSFFail("out of memory in the lexer");
            return NSFerror;
        }
        // The receiver of the token now has to free the text, even if it does not use it.
        nsflval.pcText = pcText;
        return iClass == NSF_QUOTE ? N_QUOTE : (iClass == NSF_PATH ? PATH : N_STRING);
    }
    // Reached at the end of the input or on a call after a failure; neither has a token text to
    // show.
    if (g_kLexer.m_pcBuffer)
        g_kLexer.m_pcBuffer[0] = '\0';
    return k.m_bFailed ? NSFerror : NSF_END;
}

// Runs through the rest of the input without a parser, so an unclosed block comment further on is
// still reported. Texts are freed here because nobody else receives them. After an earlier failure
// it returns at once.
void NSFLexerDrain()
{
    for (;;) {
        const int iToken = nsflex();
        if (iToken == NSF_END || iToken == NSFerror)
            return;
        if (iToken == N_STRING || iToken == N_QUOTE || iToken == PATH)
            NSFFreeTokenText(nsflval.pcText);
    }
}

void NSFFreeTokenText(char* pcText)
{
    if (!pcText)
        return;
    // Steps back from the characters to the header, so the pointer must be one that NSFNewText
    // returned and must not have been freed yet.
    NSFTextHeader* pkHeader = reinterpret_cast<NSFTextHeader*>(pcText) - 1;
    // A text without a predecessor is the head of the list, so the head moves on instead.
    if (pkHeader->m_pkPrev)
        pkHeader->m_pkPrev->m_pkNext = pkHeader->m_pkNext;
    else
        g_pkNSFTexts = pkHeader->m_pkNext;
    if (pkHeader->m_pkNext)
        pkHeader->m_pkNext->m_pkPrev = pkHeader->m_pkPrev;
    NiFreeBytes(pkHeader);
}

void NSFFreeAllTokenTexts()
{
    // Each call unlinks the head, so the loop ends with an empty list. Token texts still held
    // elsewhere are invalid afterwards.
    while (g_pkNSFTexts)
        NSFFreeTokenText(reinterpret_cast<char*>(g_pkNSFTexts + 1));
}
