#pragma once
// The kit's parse log: messages of a parser (kind, category word, text, position, file) kept in the order they
// came, filtered by a mask of kinds, and their one-line formatted form.

#include <gfc/GString.h>

#include <cstdint>
#include <string>
#include <vector>

enum GParseLogKind : uint32_t {
    GParseLog_Error = 0,
    GParseLog_Warning = 1,
    GParseLog_Note = 2,
    GParseLog_Statistic = 3,
};

struct GParseLogEntry
{
    uint32_t kind = GParseLog_Error; // low 4 bits the kind; bits 4-11, when not 0, the display flags
    GCString category;
    GCString text;
    int32_t reserved = 0;
    int32_t line = 0;   // 0-based; negative: left out of the text
    int32_t column = 0; // 0-based; negative: left out
    GString file;       // empty for the main file
};

class GParseLog
{
public:
    // mask: bit n accepts kind n.
    explicit GParseLog(uint32_t mask = 511) : m_uiMask(mask) {}
    void SetMask(uint32_t mask) { m_uiMask = mask; }
    uint32_t GetMask() const { return m_uiMask; }
    // False when the mask refuses the entry's kind.
    bool Add(const GParseLogEntry& entry);
    const std::vector<GParseLogEntry>& Entries() const { return m_kEntries; }
    void Clear() { m_kEntries.clear(); }

    // "Error   : Category - ('file', Ln:1, Col:2) text" by the entry's display flags (errors and warnings 0x7D0,
    // notes 0x610, statistics 0x410 unless the entry's kind carries its own).
    static std::string Format(const GParseLogEntry& entry);

private:
    uint32_t m_uiMask;
    std::vector<GParseLogEntry> m_kEntries;
};
