/*
 * Carries out the actions of the NSF grammar, building an NSBShader piece by piece as nsfparse()
 * recognises its parts. The functions share one global state, g_kNSF: Begin functions set pointers
 * to the open shader, implementation, pass, stage or map, and End functions clear them, so calls
 * must follow the nesting of the source. Values are gathered first, in float lists or a pending
 * state, and stored by a later call. Texts passed as char* are freed here once used. ParseNSFFile
 * and ParseNSFSource run the parse and return its error count.
 */
#include "engine/shaders/NSFParserActions.h"

#include "engine/dx9/NiD3DShaderConstantMap.h"
#include "engine/shaders/NSBAttribute.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBImplementation.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPass.h"
#include "engine/shaders/NSBRequirements.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBStream.h"
#include "engine/shaders/NSBTextureStage.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"
#include "engine/shaders/NSFParsedShader.h"
#include "engine/system/NiByteStream.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiShaderRegistry.h"
#include "engine/system/NiStringUtil.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>

int nsfparse();

namespace {

// A list accepts 63 values in an array of 64, so the last element stays zero.
constexpr unsigned int NSF_LIST_SIZE = 63;
constexpr unsigned int NSF_QUOTE_CAPACITY = 6144;
constexpr uint32_t NSF_MAX_STAGE = 15;
char g_acNSFEmpty[1] = {'\0'};

struct NSFFloatList
{
    float m_afValues[NSF_LIST_SIZE + 1] = {};
    unsigned int m_uiCount = 0;

    // Zeroes the values as well as the count, because readers such as NSFAttributePoint take a
    // fixed number of values whatever m_uiCount says. After a clear and two added values, a
    // four-value read finds zeros in the last two.
    void Clear()
    {
        memset(m_afValues, 0, sizeof(m_afValues));
        m_uiCount = 0;
    }
    // Values past the 63rd are dropped without a report, and m_uiCount stays at 63.
    void Add(float fValue)
    {
        if (m_uiCount < NSF_LIST_SIZE)
            m_afValues[m_uiCount++] = fValue;
    }
};

// What the parse has open at the moment. The engine objects are borrowed pointers that nothing
// here releases. A null pointer means that the construct is not open, and the actions test for it
// before they touch the object.
struct NSFParseState
{
    // Borrowed from the caller of the parse, so it is reset before NSFRunParse is left.
    const char* m_pcFileName = nullptr;
    NSFParsedShader* m_pkHolder = nullptr;
    NSBShader* m_pkShader = nullptr;
    NSBAttributeList* m_pkAttributes = nullptr;
    // True while the global attribute list is open; NSFAttributeUnsigned and NSFAttributeFloat
    // then ignore a range.
    bool m_bGlobal = false;
    bool m_bObjects = false;
    NSBPackingDef* m_pkPackingDef = nullptr;
    uint32_t m_uiStream = 0;
    NSBImplementation* m_pkImplementation = nullptr;
    uint32_t m_uiNextImplementation = 0;
    NSBRequirements* m_pkRequirements = nullptr;
    NSBStateGroup* m_pkRenderStates = nullptr;
    NSBConstantMap* m_pkMap = nullptr;
    // Remembers which kind of map is open, because SetupOperatorEntry needs it to give predefined
    // constants a type.
    bool m_bPixelMap = false;
    bool m_bPlatformBlock = false;
    // Platform mask, read by NSFAddMapEntry inside a platform block and by NSFProgramFile.
    uint32_t m_uiPlatforms = 0;
    NSBPass* m_pkPass = nullptr;
    uint32_t m_uiNextPass = 0;
    NSBTextureStage* m_pkStage = nullptr;
    // One slot shared by render, stage and sampler states. An action fills it and the matching
    // Store function writes it to a state group; while this flag is false the Store function
    // writes nothing.
    bool m_bPending = false;
    uint32_t m_uiPendingState = 0;
    uint32_t m_uiPendingValue = 0;
    // Set by NSFUseMapValue for one sampler state and cleared when that state is stored.
    bool m_bUseMapValue = false;
    NSBUserDefinedDataSet* m_pkDataSet = nullptr;
    NSBUserDefinedDataBlock* m_pkBlock = nullptr;
    NSFFloatList m_kFloats;
    // The bounds run in parallel: element n of the low list belongs with element n of the high
    // list.
    NSFFloatList m_kLow;
    NSFFloatList m_kHigh;
    bool m_bRange = false;
    // One less than the number of errors counted: -1 stands for none and 2 for three.
    int32_t m_iErrors = -1;
};

// The single instance behind the actions, so two parses cannot run at the same time or one inside
// the other.
NSFParseState g_kNSF;
bool g_bNSFSyntaxError = false;
bool g_bNSFStackOverflow = false;

// Supplies a text for a missing name, so that the %s in a report has something to print.
const char* NSFFile()
{
    return g_kNSF.m_pcFileName ? g_kNSF.m_pcFileName : "*** Unknown File ***";
}

int NSFLine()
{
    return static_cast<int>(NSFLexerLine());
}

const char* NSFText(const char* pcText)
{
    return pcText ? pcText : "";
}

// Closes whatever the previous shader left open and restarts the implementation and pass
// numbering. The holder and shader pointers are left to the callers: NSFBeginShader replaces them,
// and NSFRunParse nulls them at its start and at its normal end.
void NSFClearShaderState()
{
    NSFParseState& k = g_kNSF;
    k.m_bGlobal = false;
    k.m_pkAttributes = nullptr;
    k.m_bObjects = false;
    k.m_uiStream = 0;
    k.m_pkPackingDef = nullptr;
    k.m_pkRequirements = nullptr;
    k.m_pkImplementation = nullptr;
    k.m_pkRenderStates = nullptr;
    k.m_pkMap = nullptr;
    k.m_pkPass = nullptr;
    k.m_pkStage = nullptr;
    k.m_uiNextImplementation = 0;
    k.m_uiNextPass = 0;
    k.m_pkDataSet = nullptr;
    k.m_pkBlock = nullptr;
}

// Adds an entry to the current map: to the platform lists inside a platform block.
bool NSFAddMapEntry(const char* pcKey, uint32_t uiFlags, uint32_t uiExtra, uint32_t uiRegister, uint32_t uiCount,
                    const char* pcVariable, uint32_t uiSize, uint32_t uiStride, const void* pvData, bool bCopy)
{
    // No map is open after an NSFBeginConstantMap outside a pass and an implementation; the entry
    // is then refused.
    NSBConstantMap* pkMap = g_kNSF.m_pkMap;
    if (!pkMap)
        return false;
    if (g_kNSF.m_bPlatformBlock)
        return pkMap->AddPlatformEntry(g_kNSF.m_uiPlatforms, pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariable,
                                       uiSize, uiStride, pvData, bCopy);
    return pkMap->AddEntry(pcKey, uiFlags, uiExtra, uiRegister, uiCount, pcVariable, uiSize, uiStride, pvData, bCopy);
}

// Reports a failed attribute to the registry alone. The error count that the parse returns is not
// raised.
void NSFReportAdder(const char* pcAdder, const char* pcName)
{
    NiShaderRegistry::ReportError(1, 1, "* PARSE ERROR: %s\n    %s at line %d\n    Desc name = %s\n", NSFFile(), pcAdder,
                                  NSFLine(), NSFText(pcName));
}

// Runs one parse over the bytes and returns the number of counted errors, 0 for none. The holders
// of the previous parse are deleted first, so pointers to them must not be used afterwards.
// Holders built before an error stay in the list.
int32_t NSFRunParse(const char* pcName, const unsigned char* pucSource, uint32_t uiLength)
{
    NSFClearParsedShaders();
    g_kNSF.m_pcFileName = pcName;
    g_kNSF.m_pkHolder = nullptr;
    g_kNSF.m_pkShader = nullptr;
    g_kNSF.m_iErrors = -1;
    NSFLexerBegin(pucSource, uiLength);
    g_bNSFSyntaxError = false;
    g_bNSFStackOverflow = false;
    try {
        nsfparse();
        if (g_bNSFSyntaxError && !g_bNSFStackOverflow)
            NSFLexerDrain();
    } catch (...) {
        // An engine object that cannot be allocated leaves the parser: its texts go with it.
        NSFFreeAllTokenTexts();
        // The name belongs to the caller and may be gone once the exception has left, so the
        // global state must not keep it. Holders made so far remain in the list until the next
        // parse or clear.
        NSFClearShaderState();
        g_kNSF.m_pcFileName = nullptr;
        throw;
    }
    // Releases the token texts that no action has freed, such as those of a construct cut short by
    // a syntax error.
    NSFFreeAllTokenTexts();
    int32_t iResult = 0;
    // The counter starts at -1, so three calls of ReportParseError leave it at 2, and 2 + 1 gives
    // the result 3.
    if (g_kNSF.m_iErrors != -1) {
        iResult = g_kNSF.m_iErrors + 1;
        printf("*FAILURE! %d errors found.\n", static_cast<int>(iResult));
        NiShaderRegistry::ReportError(1, 0, "* PARSE ERROR: %s\n    FAILED - %d errors found\n", NSFFile(),
                                      static_cast<int>(iResult));
    }
    NSFClearShaderState();
    g_kNSF.m_pkHolder = nullptr;
    g_kNSF.m_pkShader = nullptr;
    // Comes after the report above, which reads the name through NSFFile().
    g_kNSF.m_pcFileName = nullptr;
    return iResult;
}

} // namespace

namespace {

// The source being parsed: a copy of its path (named in every message) and its bytes, followed
// by one zero byte.
struct NSFSourceFile
{
    // The destructor releases both buffers, whichever return ParseNSFFile takes.
    char* m_pcFileName = nullptr;
    unsigned char* m_pucContents = nullptr;
    uint32_t m_uiLength = 0;
    uint32_t m_uiReadPosition = 0;

    NSFSourceFile() = default;
    ~NSFSourceFile()
    {
        NiFreeBytes(m_pcFileName);
        NiFreeBytes(m_pucContents);
    }
    // Copying is barred because two copies would free the same buffers.
    NSFSourceFile(const NSFSourceFile&) = delete;
    NSFSourceFile& operator=(const NSFSourceFile&) = delete;
};

} // namespace

// Reads a whole file into memory and parses it. The result -1 means that no parse took place,
// because the path was null or could not be copied, or the file could not be read. A result of 0
// or more is the error count of NSFRunParse.
int32_t ParseNSFFile(const char* pcPath)
{
    if (!pcPath)
        return -1;
    // Done before the file is opened, so that a file that cannot be read leaves an empty list and
    // not the shaders of the previous one.
    NSFClearParsedShaders();
    NSFSourceFile kSource;
    {
        // The inner block ends the stream's life before the parse starts; from then on the bytes
        // in memory are used.
        std::unique_ptr<NiByteStream> spStream(NiOpenDiskFile(pcPath, 0, 0x8000));
        if (!spStream || !spStream->IsGood())
            return -1;
        kSource.m_uiLength = spStream->GetSize();
        // The extra byte takes the closing zero, so even an empty file gets a buffer of one byte.
        kSource.m_pucContents = static_cast<unsigned char*>(NiAllocBytes(static_cast<size_t>(kSource.m_uiLength) + 1));
        // A short read is a failure, since the rest of the buffer would not hold the file's
        // contents.
        if (!kSource.m_pucContents || spStream->Read(kSource.m_pucContents, kSource.m_uiLength, 1) != kSource.m_uiLength)
            return -1;
        kSource.m_pucContents[kSource.m_uiLength] = 0;
    }
    // The parse state keeps this pointer for its messages, and kSource holds the copy until the
    // parse has returned.
    if (!NSBAssignText(kSource.m_pcFileName, pcPath) || !kSource.m_pcFileName)
        return -1;
    return NSFRunParse(kSource.m_pcFileName, kSource.m_pucContents, kSource.m_uiLength);
}

// Parses bytes that are already in memory. Neither the name nor the bytes are copied here, so both
// must stay valid until the call returns. A null name shows up in messages as the unknown file.
int32_t ParseNSFSource(const char* pcName, const unsigned char* pucSource, uint32_t uiLength)
{
    return NSFRunParse(pcName, pucSource, uiLength);
}

// Notes the error for NSFRunParse without counting it; the count moves in ReportParseError.
void NSFNoteSyntaxError()
{
    g_bNSFSyntaxError = true;
}

// Keeps NSFRunParse from draining the lexer, even if a syntax error was noted as well.
void NSFNoteStackOverflow()
{
    g_bNSFStackOverflow = true;
}

// Counts an error and sends it to stdout, the debugger and the registry. This is the one place
// where the count rises; the direct calls of NiShaderRegistry::ReportError in the other actions
// leave it alone. The message quotes the lexer's text and line at the time of the call, which may
// lie past the start of the faulty construct.
void ReportParseError(const char* pcMessage)
{
    ++g_kNSF.m_iErrors;
    char acLine[1024];
    FormatToBuffer(acLine, sizeof(acLine), "* ERROR: Invalid identifier '%s' at line %d (%s)\n", NSFLexerLastText(),
                   NSFLine(), NSFText(pcMessage));
    fputs(acLine, stdout);
    OutputDebugStringA(acLine);
    NiShaderRegistry::ReportError(1, 0, "* ERROR: %s\nInvalid identifier '%s' at line %d (%s)\n", NSFFile(),
                                  NSFLexerLastText(), NSFLine(), NSFText(pcMessage));
}

// Gives out the shared static byte, which needs no allocation and is recognised by its address in
// NSFFreeText.
char* NSFEmptyText()
{
    return g_acNSFEmpty;
}

// The shared empty text is static storage and must not reach the function that frees token texts.
void NSFFreeText(char* pcText)
{
    if (pcText != g_acNSFEmpty)
        NSFFreeTokenText(pcText);
}

// Appends pcNext to pcFirst, frees pcNext and returns pcFirst, which must be a buffer of the full
// quote capacity. What does not fit is cut off without a report: with 6140 characters in pcFirst
// the room is 6143 - 6140 = 3, so three characters of pcNext are kept.
char* NSFJoinQuotes(char* pcFirst, char* pcNext)
{
    // A quoted text has room for 6143 characters and its terminator.
    const size_t stHave = strlen(pcFirst);
    if (stHave < NSF_QUOTE_CAPACITY - 1) {
        const size_t stRoom = NSF_QUOTE_CAPACITY - 1 - stHave;
        // The scan stops at the room left, so the result is the number of characters to copy
        // without a further comparison.
        const size_t stAdd = strnlen(pcNext, stRoom);
        memcpy(pcFirst + stHave, pcNext, stAdd);
        pcFirst[stHave + stAdd] = '\0';
    }
    NSFFreeText(pcNext);
    return pcFirst;
}

// Copies the bytes because reading the float through an integer pointer would break the aliasing
// rules. For 1.0f the result is 0x3F800000.
uint32_t NSFFloatBits(float fValue)
{
    uint32_t uiBits = 0;
    memcpy(&uiBits, &fValue, 4);
    return uiBits;
}

// Starts a shader with nothing else open. The unique_ptr owns the holder until push_back has
// succeeded, so a failure there does not leak it; after that the list owns it. The name is not
// freed here but in NSFEndShader, and the other Begin functions that take a name leave it to their
// End function in the same way.
void NSFBeginShader(char* pcName)
{
    NSFClearShaderState();
    std::unique_ptr<NSFParsedShader> spHolder(new NSFParsedShader);
    NSFGetParsedShaders().push_back(spHolder.get());
    g_kNSF.m_pkHolder = spHolder.release();
    g_kNSF.m_pkShader = g_kNSF.m_pkHolder->GetShader();
    g_kNSF.m_pkShader->SetName(pcName);
}

void NSFSetShaderDescription(char* pcDescription)
{
    if (g_kNSF.m_pkShader)
        g_kNSF.m_pkShader->SetDescription(pcDescription);
    NSFFreeText(pcDescription);
}

// Drops the pointers alone. The holder stays in the list as a result of the parse.
void NSFEndShader(char* pcName)
{
    g_kNSF.m_pkHolder = nullptr;
    g_kNSF.m_pkShader = nullptr;
    NSFFreeText(pcName);
}

// Empties the values and both bounds before a construct gathers its own. The flag m_bRange is not
// touched and has to be reset through NSFSetRange.
void NSFClearLists()
{
    g_kNSF.m_kFloats.Clear();
    g_kNSF.m_kLow.Clear();
    g_kNSF.m_kHigh.Clear();
}

// Appends to the list, so a value may arrive in several calls: four calls with four floats make up
// the 16 that a 4x4 matrix needs.
void NSFAddFloats(const float* pfValues, unsigned int uiCount)
{
    for (unsigned int ui = 0; ui < uiCount; ++ui)
        g_kNSF.m_kFloats.Add(pfValues[ui]);
}

void NSFSetRange(bool bRange)
{
    g_kNSF.m_bRange = bRange;
}

// Adds one pair of bounds. Integers are kept as floats because the same lists serve the float
// attributes.
void NSFRangeInts(int32_t iLow, int32_t iHigh)
{
    g_kNSF.m_bRange = true;
    g_kNSF.m_kLow.Add(static_cast<float>(iLow));
    g_kNSF.m_kHigh.Add(static_cast<float>(iHigh));
}

void NSFRangeFloats(const float* pfLow, const float* pfHigh, unsigned int uiCount)
{
    g_kNSF.m_bRange = true;
    for (unsigned int ui = 0; ui < uiCount; ++ui) {
        g_kNSF.m_kLow.Add(pfLow[ui]);
        g_kNSF.m_kHigh.Add(pfHigh[ui]);
    }
}

// Opens the shader's own attribute list or its global one. Without a shader the list is null, and
// the attribute functions then add nothing but still free their texts.
void NSFBeginAttributes(bool bGlobal)
{
    g_kNSF.m_bGlobal = bGlobal;
    NSBShader* pkShader = g_kNSF.m_pkShader;
    g_kNSF.m_pkAttributes =
        pkShader ? (bGlobal ? pkShader->GetGlobalAttributeList() : pkShader->GetAttributeList()) : nullptr;
}

void NSFEndAttributes()
{
    g_kNSF.m_pkAttributes = nullptr;
}

// The name is freed last, here and in the other attribute functions, because the report of a
// failed add still prints it.
void NSFAttributeBool(char* pcName, bool bHidden, bool bValue)
{
    if (g_kNSF.m_pkAttributes && !g_kNSF.m_pkAttributes->AddAttribDesc_Bool(pcName, nullptr, bHidden, bValue))
        NSFReportAdder("AddAttribDesc_Bool", pcName);
    NSFFreeText(pcName);
}

void NSFAttributeUnsigned(char* pcName, bool bHidden, int32_t iValue)
{
    uint32_t uiLow = 0, uiHigh = 0;
    // Both bounds are 0 when no range was given, and a global attribute passes 0 and 0 even if
    // there was one.
    if (g_kNSF.m_bRange && !g_kNSF.m_bGlobal) {
        // The step through a signed 64-bit integer keeps a negative bound defined: -1.0 becomes -1
        // and then 0xFFFFFFFF, whereas converting a negative float straight to unsigned is
        // undefined.
        uiLow = static_cast<uint32_t>(static_cast<int64_t>(g_kNSF.m_kLow.m_afValues[0]));
        uiHigh = static_cast<uint32_t>(static_cast<int64_t>(g_kNSF.m_kHigh.m_afValues[0]));
    }
    if (g_kNSF.m_pkAttributes && !g_kNSF.m_pkAttributes->AddAttribDesc_UnsignedInt(
                                     pcName, nullptr, bHidden, static_cast<uint32_t>(iValue), uiLow, uiHigh))
        NSFReportAdder("AddAttribDesc_UnsignedInt", pcName);
    NSFFreeText(pcName);
}

// Uses the first pair of bounds under the same conditions as NSFAttributeUnsigned.
void NSFAttributeFloat(char* pcName, bool bHidden, float fValue)
{
    float fLow = 0.0f, fHigh = 0.0f;
    if (g_kNSF.m_bRange && !g_kNSF.m_bGlobal) {
        fLow = g_kNSF.m_kLow.m_afValues[0];
        fHigh = g_kNSF.m_kHigh.m_afValues[0];
    }
    if (g_kNSF.m_pkAttributes &&
        !g_kNSF.m_pkAttributes->AddAttribDesc_Float(pcName, nullptr, bHidden, fValue, fLow, fHigh))
        NSFReportAdder("AddAttribDesc_Float", pcName);
    NSFFreeText(pcName);
}

// uiCount picks the adder, and a count other than 2 or 3 is treated as a four-component point. The
// components are read from the float list, so they must have been added before this call.
void NSFAttributePoint(char* pcName, bool bHidden, unsigned int uiCount)
{
    // Four zeros are enough bounds for the widest point when there is no range.
    static const float kafZero[4] = {};
    const float* pfLow = g_kNSF.m_bRange ? g_kNSF.m_kLow.m_afValues : kafZero;
    const float* pfHigh = g_kNSF.m_bRange ? g_kNSF.m_kHigh.m_afValues : kafZero;
    NSBAttributeList* pkList = g_kNSF.m_pkAttributes;
    const float* pfValue = g_kNSF.m_kFloats.m_afValues;
    if (pkList) {
        bool bAdded = false;
        const char* pcAdder = "AddAttribDesc_Point2";
        if (uiCount == 2) {
            bAdded = pkList->AddAttribDesc_Point2(pcName, nullptr, bHidden, pfValue, pfLow, pfHigh);
        } else if (uiCount == 3) {
            pcAdder = "AddAttribDesc_Point3";
            bAdded = pkList->AddAttribDesc_Point3(pcName, nullptr, bHidden, pfValue, pfLow, pfHigh);
        } else {
            pcAdder = "AddAttribDesc_Point4";
            bAdded = pkList->AddAttribDesc_Point4(pcName, nullptr, bHidden, pfValue, pfLow, pfHigh);
        }
        if (!bAdded)
            NSFReportAdder(pcAdder, pcName);
    }
    NSFFreeText(pcName);
}

// Adds a 3x3 matrix for a count of 9 and a 4x4 matrix for 16. Another count adds nothing and is
// not reported.
void NSFAttributeMatrix(char* pcName, bool bHidden, unsigned int uiCount)
{
    NSBAttributeList* pkList = g_kNSF.m_pkAttributes;
    if (pkList) {
        const float* pfValue = g_kNSF.m_kFloats.m_afValues;
        if (uiCount == 9 && !pkList->AddAttribDesc_Matrix3(pcName, nullptr, bHidden, pfValue))
            NSFReportAdder("AddAttribDesc_Matrix3", pcName);
        else if (uiCount == 16 && !pkList->AddAttribDesc_Matrix4(pcName, nullptr, bHidden, pfValue))
            NSFReportAdder("AddAttribDesc_Matrix4", pcName);
    }
    NSFFreeText(pcName);
}

// The number of gathered values decides the kind: three make a plain colour, another count the
// form with alpha. Without a range the bounds are null here, unlike the zeros that
// NSFAttributePoint passes.
void NSFAttributeColor(char* pcName, bool bHidden)
{
    NSBAttributeList* pkList = g_kNSF.m_pkAttributes;
    if (pkList) {
        const float* pfValue = g_kNSF.m_kFloats.m_afValues;
        const float* pfLow = g_kNSF.m_bRange ? g_kNSF.m_kLow.m_afValues : nullptr;
        const float* pfHigh = g_kNSF.m_bRange ? g_kNSF.m_kHigh.m_afValues : nullptr;
        if (g_kNSF.m_kFloats.m_uiCount == 3) {
            if (!pkList->AddAttribDesc_Color(pcName, nullptr, bHidden, pfValue, pfLow, pfHigh))
                NSFReportAdder("AddAttribDesc_Color", pcName);
        } else if (!pkList->AddAttribDesc_ColorA(pcName, nullptr, bHidden, pfValue, pfLow, pfHigh)) {
            NSFReportAdder("AddAttribDesc_ColorA", pcName);
        }
    }
    NSFFreeText(pcName);
}

void NSFAttributeTexture(char* pcName, bool bHidden, int32_t iSlot, char* pcPath)
{
    if (g_kNSF.m_pkAttributes && !g_kNSF.m_pkAttributes->AddAttribDesc_Texture(pcName, nullptr, bHidden,
                                                                               static_cast<uint32_t>(iSlot), pcPath))
        NSFReportAdder("AddAttribDesc_Texture", pcName);
    NSFFreeText(pcName);
    NSFFreeText(pcPath);
}

// The flag ends up false when no shader is open, even if bOpen is true, and NSFAddObject then
// skips the object.
void NSFBeginObjects(bool bOpen)
{
    g_kNSF.m_bObjects = bOpen && g_kNSF.m_pkShader;
}

void NSFAddObject(char* pcName, uint32_t uiType, int32_t iIndex)
{
    if (g_kNSF.m_bObjects && g_kNSF.m_pkShader &&
        !g_kNSF.m_pkShader->AddObject(pcName, uiType, static_cast<uint32_t>(iIndex)))
        NiShaderRegistry::ReportError(1, 1, "* PARSE ERROR: %s\n    AddObject at line %d\n    Object name = %s\n",
                                      NSFFile(), NSFLine(), NSFText(pcName));
    NSFFreeText(pcName);
}

// The true argument asks for the definition to be created, in contrast to the plain lookup in
// NSFSelectPackingDef.
void NSFBeginPackingDef(char* pcName)
{
    g_kNSF.m_pkPackingDef = g_kNSF.m_pkShader ? g_kNSF.m_pkShader->GetPackingDef(pcName, true) : nullptr;
}

void NSFEndPackingDef(char* pcName)
{
    g_kNSF.m_pkPackingDef = nullptr;
    NSFFreeText(pcName);
}

// Ties the open implementation to a packing definition by name. The lookup does not create one, so
// an unknown name is reported and the implementation is left unchanged; the definition therefore
// has to come earlier in the shader.
void NSFSelectPackingDef(char* pcName)
{
    if (g_kNSF.m_pkShader) {
        if (!g_kNSF.m_pkShader->GetPackingDef(pcName, false))
            NiShaderRegistry::ReportError(1, 1,
                                          "* PARSE ERROR: %s\n    PackingDefinition %s\n    at line %d\n    NOT "
                                          "FOUND!\n",
                                          NSFFile(), NSFText(pcName), NSFLine());
        else if (g_kNSF.m_pkImplementation)
            g_kNSF.m_pkImplementation->SetPackingDef(pcName);
    }
    NSFFreeText(pcName);
}

// The stream applies to the packing entries that follow. It stays in force across packing
// definitions until it is set again or NSFClearShaderState puts it back to 0.
void NSFSetStream(int32_t iStream)
{
    g_kNSF.m_uiStream = static_cast<uint32_t>(iStream);
}

void NSFSetFixedFunction(bool bFixed)
{
    if (g_kNSF.m_pkPackingDef)
        g_kNSF.m_pkPackingDef->SetFixedFunction(bFixed);
}

void NSFAddPackingEntry(int32_t iRegister, uint32_t uiInput, uint32_t uiType, uint32_t uiTesselator, uint32_t uiUsage,
                        int32_t iUsageIndex)
{
    if (g_kNSF.m_pkPackingDef &&
        !g_kNSF.m_pkPackingDef->AddPackingEntry(g_kNSF.m_uiStream, static_cast<uint32_t>(iRegister), uiInput, uiType,
                                                uiTesselator, uiUsage, static_cast<uint32_t>(iUsageIndex)))
        NiShaderRegistry::ReportError(1, 1, "* PARSE ERROR: %s\n    PackingDefinition failed AddPackingEntry\n    at line %d\n",
                                      NSFFile(), NSFLine());
}

// Opens a data block on the innermost construct that is open: the pass, else the implementation,
// else the shader. The owner's data set is made on first use. With none of the three open there is
// no block, and the entries that follow are dropped.
void NSFBeginUserData(char* pcName)
{
    // Entries take their floats from the shared lists, so values left by an earlier construct must
    // go first.
    NSFClearLists();
    NSBUserDefinedDataSetPtr spSet;
    if (g_kNSF.m_pkPass) {
        spSet = g_kNSF.m_pkPass->GetUserDefinedDataSet();
        if (!spSet) {
            spSet = new NSBUserDefinedDataSet;
            g_kNSF.m_pkPass->SetUserDefinedDataSet(spSet);
        }
    } else if (g_kNSF.m_pkImplementation) {
        spSet = g_kNSF.m_pkImplementation->GetUserDefinedDataSet();
        if (!spSet) {
            spSet = new NSBUserDefinedDataSet;
            g_kNSF.m_pkImplementation->SetUserDefinedDataSet(spSet);
        }
    } else if (g_kNSF.m_pkShader) {
        spSet = g_kNSF.m_pkShader->GetUserDefinedDataSet();
        if (!spSet) {
            spSet = new NSBUserDefinedDataSet;
            g_kNSF.m_pkShader->SetUserDefinedDataSet(spSet);
        }
    }
    // The state keeps a raw pointer, so once spSet goes out of scope it relies on the owner's
    // reference to keep the set alive.
    g_kNSF.m_pkDataSet = spSet;
    g_kNSF.m_pkBlock = nullptr;
    if (!spSet)
        return;
    // The first lookup does not create, which is how a repeated name is told from a new one. A
    // repeat is reported, yet its entries still go into the existing block.
    g_kNSF.m_pkBlock = spSet->GetBlock(pcName, false);
    if (g_kNSF.m_pkBlock)
        NiShaderRegistry::ReportError(1, 1,
                                      "* PARSE ERROR: %s\n    UserDefinedDataBlock at line %d\n    Name = %s\n\t "
                                      "ALREADY EXISTS!\n",
                                      NSFFile(), NSFLine(), NSFText(pcName));
    else
        g_kNSF.m_pkBlock = spSet->GetBlock(pcName, true);
}

void NSFEndUserData(char* pcName)
{
    g_kNSF.m_pkDataSet = nullptr;
    g_kNSF.m_pkBlock = nullptr;
    NSFFreeText(pcName);
}

namespace {

// Adds one entry to the open block and frees the name. The data pointer is good for this call
// alone, since callers pass a local, the shared float list or a text that is freed next; hence the
// final true, which asks for a copy.
void NSFAddUserData(char* pcName, uint32_t uiFlags, uint32_t uiSize, uint32_t uiStride, const void* pvData)
{
    if (g_kNSF.m_pkBlock && !g_kNSF.m_pkBlock->AddEntry(pcName, uiFlags, uiSize, uiStride, pvData, true))
        NiShaderRegistry::ReportError(1, 1,
                                      "* PARSE ERROR: %s\n    UserDefinedData at line %d\n    Name = %s\n\t Failed "
                                      "to add!\n",
                                      NSFFile(), NSFLine(), NSFText(pcName));
    NSFFreeText(pcName);
}

} // namespace

void NSFUserDataInt(char* pcName, int32_t iValue)
{
    NSFAddUserData(pcName, 0x30000003, 4, 4, &iValue);
}

// Goes through an unsigned char so that the stored value is one byte of 0 or 1, matching the size
// and stride of 1.
void NSFUserDataBool(char* pcName, bool bValue)
{
    const unsigned char ucValue = bValue ? 1 : 0;
    NSFAddUserData(pcName, 0x30000001, 1, 1, &ucValue);
}

// The number of gathered floats selects the type in the low bits of the flags. Counts 1 to 4 give
// 4 to 7, so three floats give 3 + 3 = 6, flags of 0x30000006 and a size of 12 bytes. Counts 8, 9,
// 12 and 16 have types of their own, and another count keeps type 0.
void NSFUserDataFloats(char* pcName)
{
    const unsigned int uiCount = g_kNSF.m_kFloats.m_uiCount;
    uint32_t uiType = 0;
    switch (uiCount) {
    case 1:
    case 2:
    case 3:
    case 4:
        uiType = 3 + uiCount;
        break;
    case 8:
        uiType = 12;
        break;
    case 9:
        uiType = 8;
        break;
    case 12:
        uiType = 13;
        break;
    case 16:
        uiType = 9;
        break;
    default:
        break;
    }
    NSFAddUserData(pcName, 0x30000000 | uiType, 4 * uiCount, 4, g_kNSF.m_kFloats.m_afValues);
    // The next entry must start from an empty list, or its count and type would include these
    // values.
    NSFClearLists();
}

// The size leaves out the terminator, so "abc" is entered with 3 bytes and a reader has to go by
// the size. pcText must not be null, because strlen reads it.
void NSFUserDataText(char* pcName, char* pcText)
{
    const uint32_t uiLength = static_cast<uint32_t>(strlen(pcText));
    NSFAddUserData(pcName, 0x30000002, uiLength, uiLength, pcText);
    NSFFreeText(pcText);
}

// Asks for the implementation by name and offers the next free index. The counter advances when
// the result has that index; a result with another index leaves it, and the following
// implementation is offered the same number. Pass numbering starts again at 0.
void NSFBeginImplementation(char* pcName)
{
    if (g_kNSF.m_pkShader) {
        g_kNSF.m_pkImplementation = g_kNSF.m_pkShader->GetImplementation(pcName, true, g_kNSF.m_uiNextImplementation);
        if (g_kNSF.m_pkImplementation && g_kNSF.m_pkImplementation->GetIndex() == g_kNSF.m_uiNextImplementation)
            ++g_kNSF.m_uiNextImplementation;
    }
    g_kNSF.m_uiNextPass = 0;
}

void NSFSetImplementationDescription(char* pcDescription)
{
    if (g_kNSF.m_pkImplementation)
        g_kNSF.m_pkImplementation->SetDescription(pcDescription);
    NSFFreeText(pcDescription);
}

void NSFEndImplementation(char* pcName)
{
    g_kNSF.m_pkImplementation = nullptr;
    NSFFreeText(pcName);
}

void NSFSetClassName(char* pcName)
{
    if (g_kNSF.m_pkImplementation)
        g_kNSF.m_pkImplementation->SetShaderClassName(pcName);
    NSFFreeText(pcName);
}

// The index is the number of passes already closed in this implementation, because NSFEndPass does
// the counting: the first pass gets 0 and the second 1.
void NSFBeginPass()
{
    if (g_kNSF.m_pkImplementation)
        g_kNSF.m_pkPass = g_kNSF.m_pkImplementation->GetPass(g_kNSF.m_uiNextPass, true);
}

void NSFEndPass(char* pcName)
{
    ++g_kNSF.m_uiNextPass;
    g_kNSF.m_pkPass = nullptr;
    NSFFreeText(pcName);
}

void NSFBeginRequirements()
{
    g_kNSF.m_pkRequirements = g_kNSF.m_pkImplementation ? g_kNSF.m_pkImplementation->GetRequirements() : nullptr;
}

// Merges the finished requirements into the shader's own records of versions and platforms. This
// waits for the end of the block because the setters before it may still change the values.
void NSFEndRequirements()
{
    NSBRequirements* pkRequirements = g_kNSF.m_pkRequirements;
    if (g_kNSF.m_pkShader && pkRequirements) {
        g_kNSF.m_pkShader->AddPixelShaderVersion(pkRequirements->GetPSVersion());
        g_kNSF.m_pkShader->AddVertexShaderVersion(pkRequirements->GetVSVersion());
        g_kNSF.m_pkShader->AddUserVersion(pkRequirements->GetUserVersion());
        g_kNSF.m_pkShader->AddPlatformFlags(pkRequirements->GetPlatformFlags());
    }
    g_kNSF.m_pkRequirements = nullptr;
}

// The version is passed on as given, without the prefix that the pixel shader version receives.
void NSFRequireVSVersion(uint32_t uiVersion)
{
    if (g_kNSF.m_pkRequirements)
        g_kNSF.m_pkRequirements->SetVSVersion(uiVersion);
}

// Rebuilds the version as a Direct3D 9 pixel shader token, with 0xFFFF in the high half and major
// and minor in the two low bytes. An input of 0x0300 becomes 0xFFFF0300, and higher bits of the
// input are dropped.
void NSFRequirePSVersion(uint32_t uiVersion)
{
    if (g_kNSF.m_pkRequirements)
        g_kNSF.m_pkRequirements->SetPSVersion(0xFFFF0000 + ((uiVersion >> 8) & 0xFF) * 256 + (uiVersion & 0xFF));
}

void NSFRequireUserVersion(uint32_t uiVersion)
{
    if (g_kNSF.m_pkRequirements)
        g_kNSF.m_pkRequirements->SetUserVersion(uiVersion);
}

void NSFRequirePlatform(uint32_t uiPlatforms)
{
    if (g_kNSF.m_pkRequirements)
        g_kNSF.m_pkRequirements->SetPlatformFlags(uiPlatforms);
}

// Compares without regard to case. An unknown name gives 0, which adds nothing to a mask, and is
// not reported.
uint32_t NSFPlatformFlag(char* pcName)
{
    uint32_t uiFlag = 0;
    if (strcasecmp(pcName, "DX9") == 0)
        uiFlag = 2;
    else if (strcasecmp(pcName, "XENON") == 0)
        uiFlag = 8;
    NSFFreeText(pcName);
    return uiFlag;
}

void NSFRequireBones(int32_t iBones)
{
    if (g_kNSF.m_pkRequirements)
        g_kNSF.m_pkRequirements->SetBonesPerPartition(static_cast<uint32_t>(iBones));
}

void NSFRequireBinormalTangent(uint32_t uiMethod)
{
    if (g_kNSF.m_pkRequirements)
        g_kNSF.m_pkRequirements->SetBinormalTangentMethod(uiMethod);
}

// Warns about the old keyword and still returns a method value, so the parse can go on. No error
// is counted.
uint32_t NSFDeprecatedBinormalTangent()
{
    NiShaderRegistry::ReportError(1, 1,
                                  "* PARSE WARNING: %s\n    Deprecated value for BinormalTangentMethod Requirement\n    at "
                                  "line %d\n",
                                  NSFFile(), NSFLine());
    return 0x1000;
}

// The four names are compared without regard to case; a different name changes nothing and is not
// reported.
void NSFRequireFlag(char* pcName, bool bValue)
{
    NSBRequirements* pkRequirements = g_kNSF.m_pkRequirements;
    if (pkRequirements) {
        if (strcasecmp(pcName, "USESNIRENDERSTATE") == 0)
            pkRequirements->SetUsesNiRenderState(bValue);
        else if (strcasecmp(pcName, "USESNILIGHTSTATE") == 0)
            pkRequirements->SetUsesNiLightState(bValue);
        else if (strcasecmp(pcName, "SOFTWAREVPREQUIRED") == 0)
            pkRequirements->SetSoftwareVPRequired(bValue);
        else if (strcasecmp(pcName, "SOFTWAREVPFALLBACK") == 0)
            pkRequirements->SetSoftwareVPAcceptable(bValue);
    }
    NSFFreeText(pcName);
}

// Render states go to the open pass, or to the implementation when no pass is open. Outside both
// the group is null, and NSFStoreRenderState then drops the values.
void NSFBeginRenderStates()
{
    if (g_kNSF.m_pkPass)
        g_kNSF.m_pkRenderStates = g_kNSF.m_pkPass->GetRenderStateGroup();
    else if (g_kNSF.m_pkImplementation)
        g_kNSF.m_pkRenderStates = g_kNSF.m_pkImplementation->GetRenderStateGroup();
    else
        g_kNSF.m_pkRenderStates = nullptr;
}

void NSFEndRenderStates()
{
    g_kNSF.m_pkRenderStates = nullptr;
}

// Second half of a render state: an earlier action has left the number and value pending, and the
// save choice arrives here. The slot is not cleared afterwards, so an action that reads a state
// must set m_bPending whether or not it succeeds.
void NSFStoreRenderState(bool bSave)
{
    if (g_kNSF.m_bPending && g_kNSF.m_pkRenderStates)
        g_kNSF.m_pkRenderStates->SetState(g_kNSF.m_uiPendingState, g_kNSF.m_uiPendingValue, bSave, false);
}

namespace {

// The render-state number of a name, or false (with its report) for one that is not kept.
bool NSFRenderStateNumber(const char* pcState, uint32_t& uiState)
{
    // The number is written even when the function returns false, so callers must go by the result
    // and not by uiState.
    uiState = NSBRenderStateNumber(pcState);
    if (uiState == NSBStateGroup::STATE_UNKNOWN) {
        NiShaderRegistry::ReportError(1, 1, "* PARSE ERROR: %s\n    InvalidRenderState (%s)\n    at line %d\n",
                                      NSFFile(), NSFText(pcState), NSFLine());
        return false;
    }
    if (uiState == NSBStateGroup::STATE_OTHER_PLATFORM) {
        NiShaderRegistry::ReportError(1, 1, "* PARSE WARNING: %s\n    DeprecatedRenderState (%s)\n    at line %d\n",
                                      NSFFile(), NSFText(pcState), NSFLine());
        return false;
    }
    return true;
}

} // namespace

// A name that is not kept clears m_bPending, and the number and value stored beside it are then
// not used.
void NSFRenderStateValue(char* pcState, uint32_t uiValue)
{
    uint32_t uiState = 0;
    g_kNSF.m_bPending = NSFRenderStateNumber(pcState, uiState);
    g_kNSF.m_uiPendingState = uiState;
    g_kNSF.m_uiPendingValue = uiValue;
    NSFFreeText(pcState);
}

// The state's name is looked up for the sake of its reports. Nothing is left pending, so a store
// that follows has no effect.
void NSFRenderStateAttribute(char* pcState, char* pcAttribute)
{
    uint32_t uiState = 0;
    NSFRenderStateNumber(pcState, uiState);
    g_kNSF.m_bPending = false;
    NSFFreeText(pcState);
    NSFFreeText(pcAttribute);
}

// Names of values are resolved per state, so the state's number has to be found first. Both
// lookups must succeed before the state becomes pending.
void NSFRenderStateNamed(char* pcState, char* pcValue)
{
    uint32_t uiState = 0, uiValue = 0;
    g_kNSF.m_bPending = false;
    if (NSFRenderStateNumber(pcState, uiState)) {
        if (NSBRenderStateValue(uiState, pcValue, uiValue)) {
            g_kNSF.m_bPending = true;
            g_kNSF.m_uiPendingState = uiState;
            g_kNSF.m_uiPendingValue = uiValue;
        } else {
            NiShaderRegistry::ReportError(1, 1, "* PARSE ERROR: %s\n    Invalid RenderStateValue (%s)\n    at line %d\n",
                                          NSFFile(), NSFText(pcValue), NSFLine());
        }
    }
    NSFFreeText(pcState);
    NSFFreeText(pcValue);
}

// Stores the file name for DX9, Xenon or both. Without bBothPlatforms the mask from
// NSFSetPlatforms decides, so that call must come first; a mask with neither bit stores nothing.
void NSFProgramFile(bool bPixel, char* pcFile, bool bBothPlatforms)
{
    NSBPass* pkPass = g_kNSF.m_pkPass;
    if (pkPass) {
        const bool bDX9 = bBothPlatforms || (g_kNSF.m_uiPlatforms & NSBConstantMap::PLATFORM_DX9);
        const bool bXenon = bBothPlatforms || (g_kNSF.m_uiPlatforms & NSBConstantMap::PLATFORM_XENON);
        if (bDX9)
            bPixel ? pkPass->SetPixelProgramFileDX9(pcFile) : pkPass->SetVertexProgramFileDX9(pcFile);
        if (bXenon)
            bPixel ? pkPass->SetPixelProgramFileXenon(pcFile) : pkPass->SetVertexProgramFileXenon(pcFile);
    }
    NSFFreeText(pcFile);
}

void NSFProgramEntry(bool bPixel, char* pcEntry)
{
    if (g_kNSF.m_pkPass)
        bPixel ? g_kNSF.m_pkPass->SetPixelEntryPoint(pcEntry) : g_kNSF.m_pkPass->SetVertexEntryPoint(pcEntry);
    NSFFreeText(pcEntry);
}

void NSFProgramTarget(bool bPixel, char* pcTarget)
{
    if (g_kNSF.m_pkPass)
        bPixel ? g_kNSF.m_pkPass->SetPixelShaderTarget(pcTarget) : g_kNSF.m_pkPass->SetVertexShaderTarget(pcTarget);
    NSFFreeText(pcTarget);
}

void NSFProgramSoftwareVP(bool bSoftware)
{
    if (g_kNSF.m_pkPass)
        g_kNSF.m_pkPass->SetSoftwareVertexProcessing(bSoftware);
}

void NSFSetPlatforms(uint32_t uiPlatforms)
{
    g_kNSF.m_uiPlatforms = uiPlatforms;
}

// Picks the pixel or vertex map of the open pass, or else of the open implementation. Entries that
// follow are refused when neither is open.
void NSFBeginConstantMap(bool bPixel)
{
    g_kNSF.m_bPixelMap = bPixel;
    if (g_kNSF.m_pkPass)
        g_kNSF.m_pkMap = bPixel ? g_kNSF.m_pkPass->GetPixelConstantMap() : g_kNSF.m_pkPass->GetVertexConstantMap();
    else if (g_kNSF.m_pkImplementation)
        g_kNSF.m_pkMap = bPixel ? g_kNSF.m_pkImplementation->GetPixelConstantMap()
                                : g_kNSF.m_pkImplementation->GetVertexConstantMap();
    else
        g_kNSF.m_pkMap = nullptr;
}

void NSFEndConstantMap()
{
    g_kNSF.m_pkMap = nullptr;
}

// Platform blocks do not nest, and opening a second one counts as an error. The state is a flag
// and not a depth, so a single NSFEndPlatformBlock closes both.
void NSFBeginPlatformBlock()
{
    if (g_kNSF.m_bPlatformBlock)
        ReportParseError("Syntax Error: Embedded ConstantMap Platform-block");
    g_kNSF.m_bPlatformBlock = true;
}

void NSFEndPlatformBlock()
{
    g_kNSF.m_bPlatformBlock = false;
}

// Maps a range of bone matrices. The extra word has iB in its high half and iA in its low half: iA
// 0 and iB 20 give 0x140000, and with uiRows 3 the entry covers 20 * 3 = 60 registers. The
// implementation's requirements receive the same row count and the calculation method, so that
// they agree with the map.
void NSFDefinedBones(const char* pcKey, int32_t iRegister, char* pcVariable, int32_t iA, int32_t iB, uint32_t uiRows,
                     uint32_t uiCalc)
{
    const uint32_t uiB = static_cast<uint32_t>(iB);
    const uint32_t uiExtra = uiB * 65536 + static_cast<uint32_t>(iA);
    // A variable name takes the place of a register number, and 0xFFFFFFFF then fills the register
    // field. NSFDefined and NSFObjectEntry follow the same rule.
    const uint32_t uiRegister = pcVariable ? 0xFFFFFFFF : static_cast<uint32_t>(iRegister);
    NSFAddMapEntry(pcKey, NiD3DConstantEntry::SCE_KIND_DEFINED, uiExtra, uiRegister, uiB * uiRows, pcVariable, 0, 0,
                   nullptr, false);
    if (g_kNSF.m_pkImplementation) {
        g_kNSF.m_pkRequirements = g_kNSF.m_pkImplementation->GetRequirements();
        g_kNSF.m_pkRequirements->SetBoneMatrixRegisters(uiRows);
        g_kNSF.m_pkRequirements->SetBoneCalcMethod(uiCalc);
    }
    NSFFreeText(pcVariable);
}

// Enters a predefined constant with a register count of 0; the bone form above is the one that
// works out a count.
void NSFDefined(char* pcName, int32_t iRegister, char* pcVariable, int32_t iExtra)
{
    const uint32_t uiRegister = pcVariable ? 0xFFFFFFFF : static_cast<uint32_t>(iRegister);
    NSFAddMapEntry(pcName, NiD3DConstantEntry::SCE_KIND_DEFINED, static_cast<uint32_t>(iExtra), uiRegister, 0,
                   pcVariable, 0, 0, nullptr, false);
    NSFFreeText(pcName);
    NSFFreeText(pcVariable);
}

// Binds an object to a register or a variable. The object must already be declared in the shader,
// and its mapping must be known and suit the object's type. Otherwise a report is made, no entry
// is added, and the texts are still freed.
void NSFObjectEntry(char* pcObject, char* pcMapping, int32_t iRegister, char* pcVariable)
{
    const NSBShader::ObjectEntry* pkObject = g_kNSF.m_pkShader ? g_kNSF.m_pkShader->GetObjectByName(pcObject) : nullptr;
    if (!pkObject) {
        NiShaderRegistry::ReportError(1, 0, "* PARSE ERROR: %s\n    GetObjectByName at line %d\n    Local name = %s\n",
                                      NSFFile(), NSFLine(), NSFText(pcObject));
    } else {
        // The entry's key, mapping "@@" object name, is what the renderer's table reads.
        char acKey[512];
        FormatToBuffer(acKey, sizeof(acKey), "%s@@%s", NSFText(pcMapping), NSFText(pcObject));
        unsigned int uiMapping = 0;
        const uint32_t uiType = pkObject->m_uiType;
        // The order matters, because the type check uses the mapping number that the lookup fills
        // in.
        const bool bValid = LookupObjectMapping(acKey, uiMapping) && IsObjectMappingValidForType(uiMapping, uiType);
        if (!bValid) {
            NiShaderRegistry::ReportError(1, 0,
                                          pcVariable ? "* PARSE ERROR: %s\n    IsObjectMappingValidForType at line "
                                                       "%d\n    Local name = %s\n    Object mapping = %s\n"
                                                     : "* PARSE ERROR: %s\n    IsObjectMappingValidForType at line "
                                                       "%d\n    Object name = %s\n    Object mapping = %s\n",
                                          NSFFile(), NSFLine(), NSFText(pcObject), NSFText(pcMapping));
        } else {
            // The object's index travels in the extra word and tells objects of the same type
            // apart.
            NSFAddMapEntry(acKey, NiD3DConstantEntry::SCE_KIND_OBJECT | GetObjectTypeFlags(uiType), pkObject->m_uiIndex,
                           pcVariable ? 0xFFFFFFFF : static_cast<uint32_t>(iRegister), 0, pcVariable, 0, 0, nullptr,
                           false);
        }
    }
    NSFFreeText(pcObject);
    NSFFreeText(pcMapping);
    NSFFreeText(pcVariable);
}

// The type comes from the shader's own attribute of this name, or else from a global one, so a
// local attribute hides a global namesake. A name found in neither list is passed on with type 0.
void NSFAttributeEntry(char* pcName, int32_t iRegister, int32_t iCount, int32_t iExtra)
{
    uint32_t uiType = 0;
    if (NSBShader* pkShader = g_kNSF.m_pkShader) {
        const NSBAttribute* pkAttribute = pkShader->GetAttributeList()->GetAttributeByName(pcName);
        if (!pkAttribute)
            pkAttribute = pkShader->GetGlobalAttributeList()->GetAttributeByName(pcName);
        if (pkAttribute)
            uiType = pkAttribute->GetType();
    }
    NSFAddMapEntry(pcName, NiD3DConstantEntry::SCE_KIND_ATTRIBUTE | uiType, static_cast<uint32_t>(iExtra),
                   static_cast<uint32_t>(iRegister), static_cast<uint32_t>(iCount), nullptr, 0, 0, nullptr, false);
    NSFFreeText(pcName);
}

// The gathered floats become the entry's data: four floats make 16 bytes with a stride of 4. They
// have to be copied, because the next construct reuses the list.
void NSFConstantEntry(char* pcName, int32_t iRegister, int32_t iCount)
{
    NSFAddMapEntry(pcName, NiD3DConstantEntry::SCE_KIND_CONSTANT, 0, static_cast<uint32_t>(iRegister),
                   static_cast<uint32_t>(iCount), nullptr, 4 * g_kNSF.m_kFloats.m_uiCount, 4,
                   g_kNSF.m_kFloats.m_afValues, true);
    NSFFreeText(pcName);
}

// A false result also covers a call with no map or shader open, which is therefore counted as an
// error too.
void NSFGlobalEntry(char* pcName, int32_t iRegister, int32_t iCount)
{
    if (!AddGlobalAttributeToConstantMap(pcName, static_cast<uint32_t>(iRegister), static_cast<uint32_t>(iCount)))
        ReportParseError("Syntax Error: AddGlobalAttributeToConstantMap!");
    NSFFreeText(pcName);
}

void NSFOperatorEntry(char* pcKey, int32_t iRegister, int32_t iCount, char* pcFirst, uint32_t uiOperator,
                      char* pcSecond, bool bInverse, bool bTranspose)
{
    if (!SetupOperatorEntry(pcKey, static_cast<uint32_t>(iRegister), static_cast<uint32_t>(iCount), pcFirst,
                            uiOperator, pcSecond, bInverse, bTranspose))
        ReportParseError("Syntax Error: SetupOperatorEntry!");
    NSFFreeText(pcKey);
    NSFFreeText(pcFirst);
    NSFFreeText(pcSecond);
}

// Puts the value that a global attribute has at this point into the open map as raw bytes. It
// returns false without a map or shader and for a type that it does not store. A name that is not
// a global attribute adds nothing but returns true, so NSFGlobalEntry counts no error for it.
bool AddGlobalAttributeToConstantMap(const char* pcName, uint32_t uiRegister, uint32_t uiCount)
{
    NSBShader* pkShader = g_kNSF.m_pkShader;
    if (!g_kNSF.m_pkMap || !pkShader)
        return false;
    g_kNSF.m_pkAttributes = pkShader->GetGlobalAttributeList();
    const NSBAttribute* pkAttribute = g_kNSF.m_pkAttributes->GetAttributeByName(pcName);
    if (!pkAttribute)
        return true;
    const uint32_t uiType = pkAttribute->GetType();
    // Sixteen floats hold the largest case, a 4x4 matrix.
    float afValue[16] = {};
    uint32_t uiSize = 0;
    switch (uiType) {
    case NSBAttributeValue::ATTRIB_BOOL: {
        bool bValue = false;
        pkAttribute->GetValue_Bool(bValue);
        afValue[0] = 0;
        // A bool fills the first byte alone, and the size of 1 keeps the other bytes out of the
        // entry.
        memcpy(afValue, &bValue, 1);
        uiSize = 1;
        break;
    }
    case NSBAttributeValue::ATTRIB_UNSIGNEDINT: {
        uint32_t uiValue = 0;
        pkAttribute->GetValue_UnsignedInt(uiValue);
        memcpy(afValue, &uiValue, 4);
        uiSize = 4;
        break;
    }
    case NSBAttributeValue::ATTRIB_FLOAT:
    case NSBAttributeValue::ATTRIB_POINT2:
    case NSBAttributeValue::ATTRIB_POINT3:
    case NSBAttributeValue::ATTRIB_POINT4:
    case NSBAttributeValue::ATTRIB_MATRIX3:
    case NSBAttributeValue::ATTRIB_MATRIX4:
    case NSBAttributeValue::ATTRIB_COLOR: {
        unsigned int uiFloats = 0;
        // The attribute itself tells how many floats it has: a three-component point gives 3,
        // hence 12 bytes.
        const float* pfData = pkAttribute->GetFloatData(uiFloats);
        memcpy(afValue, pfData, uiFloats * 4);
        uiSize = uiFloats * 4;
        break;
    }
    default:
        return false;
    }
    // Size and stride are equal, which makes the value a single element. The copy is needed
    // because afValue ends with this call.
    return NSFAddMapEntry(pcName, NiD3DConstantEntry::SCE_KIND_GLOBAL | uiType, 0, uiRegister, uiCount, nullptr,
                          uiSize, uiSize, afValue, true);
}

namespace {

// The result type of an operator over two operand types; 0 for a pair that has none.
uint32_t NSFOperatorResult(uint32_t uiOperator, uint32_t uiA, uint32_t uiB)
{
    const bool bScalarB = uiB == 3 || uiB == 4;
    switch (uiOperator) {
    // The first operand selects the row and the second is tested within it. Types 5 and 4 give 5,
    // while 9 with 7 gives 7 and 9 with 10 gives 10, so the result may follow the second operand.
    // Types 5 and 6 do not combine and give 0.
    case 0x10000000:
        switch (uiA) {
        case 3:
            if (uiB == 3)
                return 3;
            return uiB == 4 ? 4 : ((uiB >= 5 && uiB <= 10) ? uiB : 0);
        case 4:
            if (bScalarB)
                return 4;
            return (uiB >= 5 && uiB <= 10) ? uiB : 0;
        case 5:
            return (bScalarB || uiB == 5) ? 5 : 0;
        case 6:
            return (bScalarB || uiB == 6 || uiB == 8) ? 6 : 0;
        case 7:
            return (bScalarB || uiB == 7 || uiB == 9) ? 7 : 0;
        case 8:
            if (uiB == 3 || uiB == 6)
                return 6;
            return (uiB == 4 || uiB == 8) ? 8 : 0;
        case 9:
            if (bScalarB || uiB == 9)
                return 9;
            return (uiB == 7 || uiB == 10) ? uiB : 0;
        case 10:
            return (bScalarB || uiB == 7 || uiB == 9 || uiB == 10) ? 10 : 0;
        default:
            return 0;
        }
    // Here even 3 with 3 gives 4. Types 5, 6, 7 and 10 accept a 3, a 4 or their own type and keep
    // their type; 8 and 9 as first operand give 0.
    case 0x20000000:
        if ((uiA == 3 || uiA == 4) && bScalarB)
            return 4;
        if ((uiA >= 5 && uiA <= 7) || uiA == 10)
            return (bScalarB || uiB == uiA) ? uiA : 0;
        return 0;
    // These two operators need equal types, except that 3 and 4 may be mixed and then give 4.
    case 0x30000000:
    case 0x40000000:
        if (uiA == 3)
            return uiB == 3 ? 3 : (uiB == 4 ? 4 : 0);
        if (uiA == 4)
            return bScalarB ? 4 : 0;
        return (uiA >= 5 && uiA <= 10 && uiB == uiA) ? uiA : 0;
    default:
        return 0;
    }
}

} // namespace

// Adds an entry that is computed from two others in the open map. The operands are stored as
// indices, so both must have been added before the operator. The checks come before the add, which
// means that a refused operator leaves the map unchanged.
bool SetupOperatorEntry(const char* pcKey, uint32_t uiRegister, uint32_t uiCount, const char* pcFirst,
                        uint32_t uiOperator, const char* pcSecond, bool bInverse, bool bTranspose)
{
    NSBConstantMap* pkMap = g_kNSF.m_pkMap;
    if (!pkMap)
        return false;
    NiD3DConstantEntry* apkOperands[2] = {pkMap->GetEntry(pcFirst), pkMap->GetEntry(pcSecond)};
    if (!apkOperands[0] || !apkOperands[1]) {
        ReportParseError("CM_Operator operand not found\n");
        return false;
    }
    uint32_t auiTypes[2] = {};
    uint32_t auiIndices[2] = {};
    for (int i = 0; i < 2; ++i) {
        const uint32_t uiKind = apkOperands[i]->GetKind();
        // Constants, predefined constants, attributes and globals may be operands. Objects and
        // other operators may not, so operators cannot be chained.
        if (uiKind != NiD3DConstantEntry::SCE_KIND_CONSTANT && uiKind != NiD3DConstantEntry::SCE_KIND_DEFINED &&
            uiKind != NiD3DConstantEntry::SCE_KIND_ATTRIBUTE && uiKind != NiD3DConstantEntry::SCE_KIND_GLOBAL) {
            ReportParseError("CM_Operator operand INVALID TYPE\n");
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        // The index is looked up by the operand's own key, and 0xFFFFFFFF means that none was
        // found.
        auiIndices[i] = pkMap->GetEntryIndex(apkOperands[i]->GetKey());
        if (auiIndices[i] == 0xFFFFFFFF) {
            ReportParseError("CM_Operator operand INVALID INDEX\n");
            return false;
        }
        auiTypes[i] = apkOperands[i]->GetAttributeType();
        // The functions above enter predefined constants without type bits, so the type has to be
        // derived: 7 in a pixel map, and from the key in a vertex map.
        if (apkOperands[i]->GetKind() == NiD3DConstantEntry::SCE_KIND_DEFINED)
            auiTypes[i] = g_kNSF.m_bPixelMap ? 7 : GetPredefinedConstantType(apkOperands[i]->GetKey());
    }
    for (uint32_t uiType : auiTypes) {
        // These types have no result in NSFOperatorResult. Testing them first tells an unusable
        // operand from a pair that does not combine.
        if (uiType == 0 || uiType == 1 || uiType == 2 || uiType == 11) {
            ReportParseError("Invalid Operator Type");
            return false;
        }
    }
    const uint32_t uiResult = NSFOperatorResult(uiOperator, auiTypes[0], auiTypes[1]);
    if (!uiResult) {
        ReportParseError("Invalid Operator - Result was invalid");
        return false;
    }
    // The first index takes the low 12 bits and the second the next 12, with the two flags and the
    // operator above them. First index 3, second index 5, operator 0x10000000 and a transpose give
    // 0x12005003. An index of 4096 or more would run into the neighbouring field.
    const uint32_t uiExtra = (auiIndices[1] * 4096) | auiIndices[0] | uiOperator | (bInverse ? 0x1000000 : 0) |
                             (bTranspose ? 0x2000000 : 0);
    return NSFAddMapEntry(pcKey, NiD3DConstantEntry::SCE_KIND_OPERATOR | uiResult, uiExtra, uiRegister, uiCount,
                          nullptr, 0, 0, nullptr, false);
}

// Opens a stage of the current pass. The pointer is nulled first, so after a bad number the
// settings that follow are dropped and do not reach the previous stage.
void NSFBeginStage(int32_t iStage, bool bStage)
{
    g_kNSF.m_pkStage = nullptr;
    // Direct3D 9 has 16 samplers; a larger number would size the stage array.
    if (iStage < 0 || static_cast<uint32_t>(iStage) > NSF_MAX_STAGE) {
        ReportParseError(bStage ? "STAGE number outside 0 to 15" : "SAMPLER number outside 0 to 15");
        return;
    }
    if (!g_kNSF.m_pkPass)
        return;
    g_kNSF.m_pkStage = g_kNSF.m_pkPass->GetStage(static_cast<uint32_t>(iStage), true);
    // A STAGE block starts with its texture transformation off, and the NSFTransform functions
    // turn it on. A SAMPLER block leaves the setting as it is.
    if (bStage)
        g_kNSF.m_pkStage->SetUseTextureTransformation(false);
}

void NSFEndStage(char* pcName)
{
    g_kNSF.m_pkStage = nullptr;
    NSFFreeText(pcName);
}

// Bits 24 to 27 are cleared before the new map is merged in, so that an earlier choice does not
// mix with it.
void NSFStageTextureMap(uint32_t uiMap)
{
    if (NSBTextureStage* pkStage = g_kNSF.m_pkStage)
        pkStage->SetTextureFlags((pkStage->GetTextureFlags() & 0xF0FFFFFF) | uiMap);
}

void NSFStageTextureDecal(int32_t iDecal)
{
    if (NSBTextureStage* pkStage = g_kNSF.m_pkStage)
        pkStage->SetTextureFlags((pkStage->GetTextureFlags() & 0xF00FFFFF) | 0x1000000 |
                                 (static_cast<uint32_t>(iDecal) & 0xFFFF));
}

// Tries the name as an attribute of the shader first and as an object second. An attribute
// therefore hides an object of the same name, even when it turns out not to be a texture and is
// reported.
void NSFStageTextureNamed(char* pcName)
{
    NSBTextureStage* pkStage = g_kNSF.m_pkStage;
    NSBShader* pkShader = g_kNSF.m_pkShader;
    if (pkStage && pkShader) {
        g_kNSF.m_pkAttributes = pkShader->GetAttributeList();
        g_kNSF.m_bGlobal = false;
        const NSBAttribute* pkAttribute = g_kNSF.m_pkAttributes->GetAttributeByName(pcName);
        uint32_t uiSlot = 0;
        const char* pcPath = nullptr;
        if (pkAttribute) {
            if (pkAttribute->GetValue_Texture(uiSlot, pcPath))
                pkStage->SetTextureFlags((pkStage->GetTextureFlags() & 0xF00FFFFF) | 0x2000000 | (uiSlot & 0xFFFF));
            else
                NiShaderRegistry::ReportError(1, 1,
                                              "* PARSE ERROR: %s\n    GetValue_Texture at line %d\n    Attribute name "
                                              "= %s\n",
                                              NSFFile(), NSFLine(), NSFText(pcName));
        } else if (const NSBShader::ObjectEntry* pkObject = pkShader->GetObjectByName(pcName)) {
            // Object types 5 to 8 are accepted. The type goes into the high byte and the index
            // into the low one, so type 6 with index 2 gives 0x0602, and an index has to stay
            // below 256 to leave the type intact.
            if (pkObject->m_uiType >= 5 && pkObject->m_uiType <= 8)
                pkStage->SetObjTextureFlags(static_cast<uint16_t>(pkObject->m_uiType * 256 + pkObject->m_uiIndex));
            else
                NiShaderRegistry::ReportError(1, 1, "* PARSE ERROR: %s\n    InvalidObjectType at line %d\n    Object name = %s\n",
                                              NSFFile(), NSFLine(), NSFText(pcName));
        } else {
            NiShaderRegistry::ReportError(1, 1,
                                          "* PARSE ERROR: %s\n    TextureNotFound at line %d\n    Attribute/Object name "
                                          "= %s\n",
                                          NSFFile(), NSFLine(), NSFText(pcName));
        }
        // The list was opened for this lookup alone, and closing it keeps a later attribute from
        // being added through it.
        g_kNSF.m_pkAttributes = nullptr;
    }
    NSFFreeText(pcName);
}

// Overwrites whatever was pending, so the matching Store function has to run before the next state
// is read.
void NSFPendState(uint32_t uiState, uint32_t uiValue)
{
    g_kNSF.m_bPending = true;
    g_kNSF.m_uiPendingState = uiState;
    g_kNSF.m_uiPendingValue = uiValue;
}

// Cancels the slot, so that the store that follows does not write an older state again.
void NSFNoPendingState(char* pcAttribute)
{
    g_kNSF.m_bPending = false;
    NSFFreeText(pcAttribute);
}

// Writes the slot to the stage's texture stage group. NSFStoreSamplerState writes the same slot to
// the sampler group, so the caller must use the one that fits the state.
void NSFStoreStageState(bool bSave)
{
    if (g_kNSF.m_bPending && g_kNSF.m_pkStage)
        g_kNSF.m_pkStage->GetTextureStageGroup()->SetState(g_kNSF.m_uiPendingState, g_kNSF.m_uiPendingValue, bSave,
                                                           false);
}

// Cancelling the slot after the warning keeps an earlier state from being stored in place of this
// one.
void NSFDeprecatedStageConstant()
{
    NiShaderRegistry::ReportError(1, 1,
                                  "* PARSE WARNING: %s\n    DeprecatedTextureStageState (TSS_CONSTANT)\n    at line %d\n",
                                  NSFFile(), NSFLine());
    g_kNSF.m_bPending = false;
}

// The flag on the stage is set at once, while the mode waits as state 15, so the flag remains even
// if the state is not stored.
void NSFTexCoordUseMapIndex(uint32_t uiMode)
{
    NSFPendState(15, uiMode);
    if (g_kNSF.m_pkStage)
        g_kNSF.m_pkStage->SetTextureFlags(g_kNSF.m_pkStage->GetTextureFlags() | NSBTextureStage::TEX_USEMAPINDEX);
}

// Switches the transformation on right away; the flags value itself waits as state 16 for
// NSFStoreStageState.
void NSFTransformFlags(uint32_t uiFlags)
{
    NSFPendState(16, uiFlags);
    if (g_kNSF.m_pkStage)
        g_kNSF.m_pkStage->SetUseTextureTransformation(true);
}

// Refers to the transformation by a global name. The bit 0x10000000 marks this source in the
// flags, where NSFTransformConstant uses 0x20000000.
void NSFTransformGlobal(uint32_t uiOption, char* pcName)
{
    if (NSBTextureStage* pkStage = g_kNSF.m_pkStage) {
        pkStage->SetTextureTransformFlags(uiOption | 0x10000000);
        pkStage->SetGlobalName(pcName);
        pkStage->SetUseTextureTransformation(true);
    }
    NSFFreeText(pcName);
}

// Takes the matrix from the shared float list, which must have been filled before this call.
void NSFTransformConstant(uint32_t uiOption)
{
    if (NSBTextureStage* pkStage = g_kNSF.m_pkStage) {
        pkStage->SetTextureTransformation(g_kNSF.m_kFloats.m_afValues);
        pkStage->SetTextureTransformFlags(uiOption | 0x20000000);
        pkStage->SetUseTextureTransformation(true);
    }
}

// Hands m_bUseMapValue on with the pending state and then clears it, whether or not something was
// stored, so that it applies to one sampler state.
void NSFStoreSamplerState(bool bSave)
{
    if (g_kNSF.m_bPending && g_kNSF.m_pkStage)
        g_kNSF.m_pkStage->GetSamplerGroup()->SetState(g_kNSF.m_uiPendingState, g_kNSF.m_uiPendingValue, bSave,
                                                      g_kNSF.m_bUseMapValue);
    g_kNSF.m_bUseMapValue = false;
}

// The value 0x7FFFFFFF is accepted when NSFUseMapValue has set its flag. Without the flag the same
// number is treated as a deprecated value: a warning names the keyword and nothing is pended.
void NSFSamplerChoice(uint32_t uiState, uint32_t uiValue, const char* pcKeyword)
{
    if (uiValue == 0x7FFFFFFF && !g_kNSF.m_bUseMapValue) {
        NiShaderRegistry::ReportError(1, 1, "* PARSE WARNING: %s\n    Deprecated value for %s SamplerState\n    at line %d\n",
                                      NSFFile(), pcKeyword, NSFLine());
        g_kNSF.m_bPending = false;
        return;
    }
    NSFPendState(uiState, uiValue);
}

// This state refuses a map value. The flag is cleared together with the slot, so it does not carry
// over to the next sampler state.
void NSFSamplerAddressW(uint32_t uiValue)
{
    if (g_kNSF.m_bUseMapValue) {
        NiShaderRegistry::ReportError(1, 0,
                                      "* PARSE ERROR: %s\n    UseMapValue not allowed for TSAMP_ADDRESSW SamplerState\n "
                                      "   at line %d\n",
                                      NSFFile(), NSFLine());
        g_kNSF.m_bPending = false;
        g_kNSF.m_bUseMapValue = false;
        return;
    }
    NSFSamplerChoice(2, uiValue, "TSAMP_ADDRESSW");
}

// Warns and cancels the slot, so the store that follows writes nothing for this keyword.
void NSFDeprecatedSampler(const char* pcKeyword)
{
    NiShaderRegistry::ReportError(1, 1, "* PARSE WARNING: %s\n    DeprecatedSamplerState (%s)\n    at line %d\n",
                                  NSFFile(), pcKeyword, NSFLine());
    g_kNSF.m_bPending = false;
}

// Returns the marker that NSFSamplerChoice looks for. The flag must be set before that function
// runs, because it is what separates this value from a deprecated one.
uint32_t NSFUseMapValue()
{
    g_kNSF.m_bUseMapValue = true;
    return 0x7FFFFFFF;
}
