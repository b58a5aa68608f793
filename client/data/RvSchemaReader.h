#pragma once
// Reads a table's schema text into its element list.
//
// Lines end with a newline byte (text after the last one is not read); each is split into up
// to four words at runs of white space, like the format "%s\t%s\t%s\t%s". A line holds at
// most 1023 characters and a word at most 255; a longer one fails the parse.

#include "client/data/SchemaElement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RvSchemaReader
{
public:
    static constexpr size_t LINE_SIZE = 1024;
    static constexpr size_t WORD_SIZE = 256;
    static constexpr int WORD_COUNT = 4;
    // Bounds that keep a hostile schema from asking for more than a record can hold.
    static constexpr int32_t MAX_ELEMENTS = 1 << 18;
    static constexpr int32_t MAX_RECORD_SIZE = 1 << 24;

    // Results of ParseTableSchema below 0. The caller takes any result of 0 or less as a
    // failed load.
    enum ParseError : int32_t
    {
        ERROR_BLANK_LINE = -1,     // an empty line, or one of blanks only
        ERROR_MEMBER_AT_TOP = -3,  // "mmb" outside a block or group
        ERROR_END_AT_TOP = -4,     // "list_end", "map_end" or "}" outside a block or group
        ERROR_VALUE_TYPE = -5,     // a value, array or item member of a text, list or map type
        ERROR_BLOCK_TYPE = -6,     // "list_begin" of no list type, "map_begin" of no map type
        ERROR_OPEN_BLOCK = -7,     // the text ends inside a list or map block
        ERROR_TOO_LONG = -8,       // a line or a word longer than its buffer
        ERROR_ITEM_SIZE = -9,      // block members that do not fill the item, or read nothing
        ERROR_TOO_LARGE = -10,     // too many elements, or a record or table too large
        ERROR_NEGATIVE_COUNT = -11 // an array of fewer than 0 values
    };

    RvSchemaReader();

    // The text to read, from its start. The reader keeps the pointer, not a copy.
    void SetText(const char* pcText, int32_t iSize);

    // 1 with the next line (without its newline, NUL-terminated) in a buffer of LINE_SIZE
    // bytes; 0 when the text is used up or the rest has no newline; -1 for a line that does
    // not fit the buffer.
    int ReadSchemaLine(char* pcLine);

    // Appends one element per accepted line to the list and returns record count x record
    // size, or a ParseError. The record count is the one of the binary file's header.
    int32_t ParseTableSchema(int16_t sRecordCount, std::vector<SchemaElement>& kElements);

    // Of the last parse: the bytes of one record and the number of list and map fields.
    int32_t GetRecordSize() const { return m_iRecordSize; }
    int32_t GetListFieldCount() const { return m_iListFieldCount; }

private:
    struct Words
    {
        char aacWord[WORD_COUNT][WORD_SIZE];
        int iCount;
        const char* At(int i) const { return aacWord[i]; }
    };

    // 1 with the words of the next line, 0 at the end of the text, or a ParseError.
    int NextWords(Words& kWords);
    int32_t AddValue(std::vector<SchemaElement>& kElements, int32_t iKind, const char* pcType, const char* pcCount,
                     const char* pcIgnore, int64_t& llSize);
    int32_t ParseBlock(std::vector<SchemaElement>& kElements, bool bMap, const char* pcType);
    int32_t ParseStructGroup(std::vector<SchemaElement>& kElements, const char* pcCount);
    int32_t AddToRecord(int64_t llSize);

    const char* m_pcText;
    int32_t m_iPosition;
    int32_t m_iSize;
    int64_t m_llRecordSize;
    int32_t m_iRecordSize;
    int32_t m_iListFieldCount;
};
