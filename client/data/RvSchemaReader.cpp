#include "client/data/RvSchemaReader.h"

#include "client/data/RvNestedType.h"

#include <climits>
#include <cstring>

namespace {

bool RvSchemaIsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi's reading of a count (blanks, a sign, digits up to the first other character), held
// to the int32 range instead of overflowing.
int64_t RvSchemaCount(const char* pcWord)
{
    const char* pc = pcWord;
    while (RvSchemaIsSpace(*pc))
        ++pc;
    bool bNegative = false;
    if (*pc == '+' || *pc == '-')
        bNegative = *pc++ == '-';
    int64_t llValue = 0;
    for (; *pc >= '0' && *pc <= '9'; ++pc) {
        llValue = llValue * 10 + (*pc - '0');
        if (llValue > INT32_MAX)
            llValue = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (bNegative)
        return llValue > INT32_MAX ? INT32_MIN : -llValue;
    return llValue > INT32_MAX ? INT32_MAX : llValue;
}

bool RvSchemaIs(const char* pcWord, const char* pcKeyword)
{
    return std::strcmp(pcWord, pcKeyword) == 0;
}

// A value, array or item member may not be a text, list or map: its raw bytes would be
// copied over an owning member.
bool RvSchemaValueTypeAllowed(int32_t iTypeCode)
{
    const RvNestedType* pkType = RvFindNestedType(iTypeCode);
    if (!pkType)
        return true; // an unknown name takes no bytes
    return pkType->eGroup == RV_NESTED_VALUE || pkType->eGroup == RV_NESTED_FIXED;
}

} // namespace

RvSchemaReader::RvSchemaReader()
    : m_pcText(nullptr), m_iPosition(0), m_iSize(0), m_llRecordSize(0), m_iRecordSize(0), m_iListFieldCount(0)
{
}

void RvSchemaReader::SetText(const char* pcText, int32_t iSize)
{
    m_pcText = pcText;
    m_iSize = pcText && iSize > 0 ? iSize : 0;
    m_iPosition = 0;
}

int RvSchemaReader::ReadSchemaLine(char* pcLine)
{
    pcLine[0] = '\0';
    if (!m_pcText || m_iPosition >= m_iSize)
        return 0;
    const char* pcStart = m_pcText + m_iPosition;
    size_t stLeft = static_cast<size_t>(m_iSize - m_iPosition);
    const char* pcNewline = static_cast<const char*>(std::memchr(pcStart, '\n', stLeft));
    if (!pcNewline)
        return 0;
    size_t stLength = static_cast<size_t>(pcNewline - pcStart);
    if (stLength >= LINE_SIZE)
        return -1;
    std::memcpy(pcLine, pcStart, stLength);
    pcLine[stLength] = '\0';
    m_iPosition += static_cast<int32_t>(stLength + 1);
    return 1;
}

int RvSchemaReader::NextWords(Words& kWords)
{
    char acLine[LINE_SIZE];
    int iRead = ReadSchemaLine(acLine);
    if (iRead == 0)
        return 0;
    if (iRead < 0)
        return ERROR_TOO_LONG;
    kWords.iCount = 0;
    for (int i = 0; i < WORD_COUNT; ++i)
        kWords.aacWord[i][0] = '\0';
    const char* pc = acLine;
    while (kWords.iCount < WORD_COUNT) {
        while (RvSchemaIsSpace(*pc))
            ++pc;
        if (!*pc)
            break;
        const char* pcWord = pc;
        while (*pc && !RvSchemaIsSpace(*pc))
            ++pc;
        size_t stLength = static_cast<size_t>(pc - pcWord);
        if (stLength >= WORD_SIZE)
            return ERROR_TOO_LONG;
        std::memcpy(kWords.aacWord[kWords.iCount], pcWord, stLength);
        kWords.aacWord[kWords.iCount][stLength] = '\0';
        ++kWords.iCount;
    }
    if (kWords.iCount == 0)
        return ERROR_BLANK_LINE;
    return 1;
}

int32_t RvSchemaReader::AddValue(std::vector<SchemaElement>& kElements, int32_t iKind, const char* pcType,
                                 const char* pcCount, const char* pcIgnore, int64_t& llSize)
{
    int32_t iTypeCode = SchemaTypeCode(pcType);
    if (!RvSchemaValueTypeAllowed(iTypeCode))
        return ERROR_VALUE_TYPE;
    int64_t llCount = pcCount ? RvSchemaCount(pcCount) : 1;
    if (llCount < 0)
        return ERROR_NEGATIVE_COUNT;
    llSize = SchemaElementSize(iTypeCode, llCount);
    if (llSize > MAX_RECORD_SIZE)
        return ERROR_TOO_LARGE;
    if (static_cast<int64_t>(kElements.size()) >= MAX_ELEMENTS)
        return ERROR_TOO_LARGE;
    kElements.push_back(SchemaElement{iKind, iTypeCode, static_cast<int32_t>(llSize), IsIgnoreWord(pcIgnore)});
    return 0;
}

int32_t RvSchemaReader::AddToRecord(int64_t llSize)
{
    m_llRecordSize += llSize;
    if (m_llRecordSize > MAX_RECORD_SIZE)
        return ERROR_TOO_LARGE;
    return 0;
}

int32_t RvSchemaReader::ParseBlock(std::vector<SchemaElement>& kElements, bool bMap, const char* pcType)
{
    int32_t iTypeCode = SchemaTypeCode(pcType);
    const RvNestedType* pkType = RvFindNestedType(iTypeCode);
    if (!pkType || pkType->eGroup != (bMap ? RV_NESTED_MAP : RV_NESTED_LIST))
        return ERROR_BLOCK_TYPE;
    if (static_cast<int64_t>(kElements.size()) >= MAX_ELEMENTS)
        return ERROR_TOO_LARGE;
    kElements.push_back(SchemaElement{bMap ? SCHEMA_KIND_MAP_BEGIN : SCHEMA_KIND_LIST_BEGIN, iTypeCode,
                                      SCHEMA_CONTAINER_MEMBER_SIZE, false});
    const char* pcEnd = bMap ? "map_end" : "list_end";
    int64_t llItemSize = 0;
    int64_t llFileBytes = 0;
    Words kWords;
    for (;;) {
        int iRead = NextWords(kWords);
        if (iRead == 0)
            return ERROR_OPEN_BLOCK;
        if (iRead < 0)
            return iRead;
        const char* pcKeyword = kWords.At(0);
        int64_t llSize = 0;
        int32_t iResult = 0;
        if (RvSchemaIs(pcKeyword, "mma"))
            iResult = AddValue(kElements, SCHEMA_KIND_ITEM_ARRAY, kWords.At(1), kWords.At(2), kWords.At(3), llSize);
        else if (RvSchemaIs(pcKeyword, "mmb"))
            iResult = AddValue(kElements, SCHEMA_KIND_ITEM_VALUE, kWords.At(1), nullptr, kWords.At(2), llSize);
        else if (RvSchemaIs(pcKeyword, pcEnd))
            break;
        else
            continue;
        if (iResult < 0)
            return iResult;
        llItemSize += llSize;
        if (!kElements.back().bIgnore)
            llFileBytes += llSize;
        if (llItemSize > RV_MAX_ITEM_SIZE)
            return ERROR_ITEM_SIZE;
    }
    if (static_cast<int64_t>(kElements.size()) >= MAX_ELEMENTS)
        return ERROR_TOO_LARGE;
    kElements.push_back(SchemaElement{bMap ? SCHEMA_KIND_MAP_END : SCHEMA_KIND_LIST_END, iTypeCode, 0, false});
    // The members must build exactly one item of the type, and each item must come from the
    // file: an item that reads nothing would let a count alone ask for any amount of memory.
    if (llItemSize != pkType->iItemSize || llFileBytes == 0)
        return ERROR_ITEM_SIZE;
    ++m_iListFieldCount;
    return AddToRecord(SCHEMA_CONTAINER_MEMBER_SIZE);
}

int32_t RvSchemaReader::ParseStructGroup(std::vector<SchemaElement>& kElements, const char* pcCount)
{
    int64_t llRepeat = RvSchemaCount(pcCount);
    std::vector<SchemaElement> kGroup;
    int64_t llGroupSize = 0;
    Words kWords;
    for (;;) {
        int iRead = NextWords(kWords);
        if (iRead == 0)
            break; // the group read so far counts
        if (iRead < 0)
            return iRead;
        const char* pcKeyword = kWords.At(0);
        int64_t llSize = 0;
        int32_t iResult = 0;
        if (RvSchemaIs(pcKeyword, "mma"))
            iResult = AddValue(kGroup, SCHEMA_KIND_ARRAY, kWords.At(1), kWords.At(2), kWords.At(3), llSize);
        else if (RvSchemaIs(pcKeyword, "mmb"))
            iResult = AddValue(kGroup, SCHEMA_KIND_VALUE, kWords.At(1), nullptr, kWords.At(2), llSize);
        else if (RvSchemaIs(pcKeyword, "}"))
            break;
        else
            continue;
        if (iResult < 0)
            return iResult;
        llGroupSize += llSize;
        if (llGroupSize > MAX_RECORD_SIZE)
            return ERROR_TOO_LARGE;
    }
    if (llRepeat <= 0 || kGroup.empty())
        return 0;
    int64_t llElements = static_cast<int64_t>(kElements.size()) + llRepeat * static_cast<int64_t>(kGroup.size());
    if (llElements > MAX_ELEMENTS)
        return ERROR_TOO_LARGE;
    int32_t iResult = AddToRecord(llRepeat * llGroupSize);
    if (iResult < 0)
        return iResult;
    for (int64_t i = 0; i < llRepeat; ++i)
        kElements.insert(kElements.end(), kGroup.begin(), kGroup.end());
    return 0;
}

int32_t RvSchemaReader::ParseTableSchema(int16_t sRecordCount, std::vector<SchemaElement>& kElements)
{
    m_llRecordSize = 0;
    m_iRecordSize = 0;
    m_iListFieldCount = 0;
    Words kWords;
    for (;;) {
        int iRead = NextWords(kWords);
        if (iRead == 0)
            break;
        if (iRead < 0)
            return iRead;
        const char* pcKeyword = kWords.At(0);
        int64_t llSize = 0;
        int32_t iResult = 0;
        if (RvSchemaIs(pcKeyword, "ind")) {
            iResult = AddValue(kElements, SCHEMA_KIND_VALUE, kWords.At(1), nullptr, kWords.At(2), llSize);
        } else if (RvSchemaIs(pcKeyword, "ary")) {
            iResult = AddValue(kElements, SCHEMA_KIND_ARRAY, kWords.At(1), kWords.At(2), kWords.At(3), llSize);
        } else if (RvSchemaIs(pcKeyword, "string")) {
            if (static_cast<int64_t>(kElements.size()) >= MAX_ELEMENTS)
                return ERROR_TOO_LARGE;
            kElements.push_back(SchemaElement{SCHEMA_KIND_TEXT, SCHEMA_TYPE_STRING, SCHEMA_TEXT_MEMBER_SIZE,
                                              IsIgnoreWord(kWords.At(2))});
            llSize = SCHEMA_TEXT_MEMBER_SIZE;
        } else if (RvSchemaIs(pcKeyword, "list_begin") || RvSchemaIs(pcKeyword, "map_begin")) {
            iResult = ParseBlock(kElements, RvSchemaIs(pcKeyword, "map_begin"), kWords.At(1));
        } else if (RvSchemaIs(pcKeyword, "struct_ary")) {
            iResult = ParseStructGroup(kElements, kWords.At(1));
        } else if (RvSchemaIs(pcKeyword, "mmb")) {
            return ERROR_MEMBER_AT_TOP;
        } else if (RvSchemaIs(pcKeyword, "list_end") || RvSchemaIs(pcKeyword, "map_end") ||
                   RvSchemaIs(pcKeyword, "}")) {
            return ERROR_END_AT_TOP;
        }
        if (iResult < 0)
            return iResult;
        if (llSize) {
            iResult = AddToRecord(llSize);
            if (iResult < 0)
                return iResult;
        }
    }
    m_iRecordSize = static_cast<int32_t>(m_llRecordSize);
    if (sRecordCount <= 0 || m_iRecordSize == 0)
        return 0;
    int64_t llTable = static_cast<int64_t>(sRecordCount) * m_iRecordSize;
    if (llTable > INT32_MAX)
        return ERROR_TOO_LARGE;
    return static_cast<int32_t>(llTable);
}
