// The parse log and the formatted form of its entries.

#include <gfc/GParseLog.h>

bool GParseLog::Add(const GParseLogEntry& entry)
{
    uint32_t kind = entry.kind & 0xF;
    if (kind >= 32 || !((m_uiMask >> kind) & 1))
        return false;
    m_kEntries.push_back(entry);
    return true;
}

std::string GParseLog::Format(const GParseLogEntry& entry)
{
    static const char* const kLabels[] = {"Error   : ", "Warning : ", "Note    : ", "Stat    : "};
    uint32_t kind = entry.kind & 0xF;
    uint32_t flags = entry.kind & 0xFF0;
    if (flags == 0)
        flags = kind <= GParseLog_Warning ? 0x7D0 : kind == GParseLog_Note ? 0x610 : 0x410;
    std::string out;
    if ((flags & 0x10) && kind < 4)
        out += kLabels[kind];
    if ((flags & 0x200) && entry.category.GetLength() > 0) {
        out += entry.category.GetBuffer();
        out += " - ";
    }
    bool wroteFile = false, wroteAny = false;
    if ((flags & 0x40) && entry.file.GetLength() > 0) {
        out += "('" + entry.file.ToUtf8() + "'";
        wroteFile = wroteAny = true;
    }
    if ((flags & 0x80) && entry.line >= 0) {
        out += wroteFile ? ", " : "(";
        out += "Ln:" + std::to_string(static_cast<int64_t>(entry.line) + 1);
        wroteAny = true;
    }
    if ((flags & 0x100) && entry.column >= 0) {
        out += wroteAny ? ", " : "(";
        out += "Col:" + std::to_string(static_cast<int64_t>(entry.column) + 1) + ") ";
    } else if (wroteAny) {
        out += ") ";
    }
    if (flags & 0x400)
        out += entry.text.GetBuffer();
    return out;
}
