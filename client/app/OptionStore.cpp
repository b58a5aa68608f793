/*
 * Keeps text keys and values in a sorted map and converts them from and to option text. ParseText,
 * ParseFile and Load all hand ranges of text to ParseLine, which cuts tokens and passes each to
 * TakeToken. The current key is the state that ties a value token to the key token before it, so
 * it is dropped before and after every parse. Parsing adds to what the store already holds; it
 * does not clear it first. Save writes the entries in the form Load reads and swaps the finished
 * file in by renaming.
 */
#include "client/app/OptionStore.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool IsOptionSeparator(char c)
{
    // The zero byte counts as a separator because ParseLine works on a range, not a terminated
    // string: one inside a file is skipped instead of ending the parse.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\0';
}

// A key must survive being written and read back as one unquoted token.
bool IsWritableOptionKey(const char* pcKey)
{
    if (!pcKey || !*pcKey)
        return false;
    for (const char* p = pcKey; *p; ++p) {
        if (IsOptionSeparator(*p))
            return false;
    }
    return true;
}

// The value as Save writes it: one token that Load reads back as the same text.
std::string OptionValueForFile(const std::string& kValue)
{
    std::string kText = kValue;
    // Quotes and line ends would close a quoted token early, so they become blanks before the
    // quoting test below, which then sees them.
    for (char& c : kText) {
        if (c == '"' || c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    // Unquoted, "-5" would be read back as a key named 5, and "a b" as two values of which only b
    // stays.
    if (kText.find(' ') != std::string::npos || kText[0] == '-')
        return "\"" + kText + "\"";
    return kText;
}

// Reads a whole file opened in text mode; false when it cannot be read or is too long.
bool ReadOptionFileText(FILE* pkFile, std::string& kText)
{
    char acChunk[4096];
    kText.clear();
    for (;;) {
        size_t uiRead = fread(acChunk, 1, sizeof(acChunk), pkFile);
        if (uiRead > 0) {
            // Tested before appending, so the text never grows past the limit; a file of exactly
            // the limit is accepted.
            if (kText.size() + uiRead > OptionStore::MAX_TEXT_FILE_SIZE)
                return false;
            // Out of memory is a file that cannot be read: the caller still closes it.
            try {
                kText.append(acChunk, uiRead);
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
        // A short read means end of file or an error, and ferror tells them apart. A file of
        // exactly 4096 bytes takes a second pass that reads 0.
        if (uiRead < sizeof(acChunk))
            return ferror(pkFile) == 0;
    }
}

} // namespace

OptionStore::OptionStore() : m_bHasCurrentKey(false)
{
}

OptionStore::~OptionStore() = default;

void OptionStore::Clear()
{
    m_kValues.clear();
    m_kCurrentKey.clear();
    m_bHasCurrentKey = false;
}

bool OptionStore::HasKey(const char* pcKey) const
{
    return GetValue(pcKey) != nullptr;
}

const char* OptionStore::GetValue(const char* pcKey) const
{
    if (!pcKey)
        return nullptr;
    auto it = m_kValues.find(pcKey);
    return it == m_kValues.end() ? nullptr : it->second.c_str();
}

bool OptionStore::GetBool(const char* pcKey, bool& bValue) const
{
    const char* pcValue = GetValue(pcKey);
    if (!pcValue)
        return false;
    // The comparison is exact: "TRUE" and "1" give false, yet the call still answers true because
    // the key is present.
    bValue = strcmp(pcValue, "true") == 0;
    return true;
}

bool OptionStore::GetInt(const char* pcKey, int& iValue) const
{
    const char* pcValue = GetValue(pcKey);
    if (!pcValue)
        return false;
    // Text that is not a number, such as the empty value, gives 0 and still counts as found.
    iValue = atoi(pcValue);
    return true;
}

bool OptionStore::GetFloat(const char* pcKey, float& fValue) const
{
    const char* pcValue = GetValue(pcKey);
    if (!pcValue)
        return false;
    fValue = static_cast<float>(atof(pcValue));
    return true;
}

bool OptionStore::GetString(const char* pcKey, char* pcBuffer, size_t uiSize) const
{
    const char* pcValue = GetValue(pcKey);
    if (!pcValue || !pcBuffer || uiSize == 0)
        return false;
    size_t uiLength = strlen(pcValue);
    // The zero size was refused above, so uiSize - 1 cannot wrap. With a size of 3, "1024" is cut
    // to "10".
    if (uiLength > uiSize - 1)
        uiLength = uiSize - 1;
    memcpy(pcBuffer, pcValue, uiLength);
    pcBuffer[uiLength] = '\0';
    return true;
}

void OptionStore::Set(const char* pcKey, const char* pcValue)
{
    if (!IsWritableOptionKey(pcKey))
        return;
    m_kValues[pcKey] = pcValue ? pcValue : "";
}

void OptionStore::SetBool(const char* pcKey, bool bValue)
{
    Set(pcKey, bValue ? "true" : "false");
}

void OptionStore::SetInt(const char* pcKey, int iValue)
{
    // The longest 32-bit value, "-2147483648", needs 11 characters and the terminator.
    char acText[16];
    snprintf(acText, sizeof(acText), "%d", iValue);
    Set(pcKey, acText);
}

void OptionStore::SetFloat(const char* pcKey, float fValue)
{
    // "%f" writes large numbers out in full: the greatest float has 39 digits before the point,
    // and sign, point and six decimals bring it to 47 characters.
    char acText[64];
    snprintf(acText, sizeof(acText), "%f", static_cast<double>(fValue));
    Set(pcKey, acText);
}

bool OptionStore::Remove(const char* pcKey)
{
    if (!pcKey)
        return false;
    if (m_bHasCurrentKey && m_kCurrentKey == pcKey)
        m_bHasCurrentKey = false;
    return m_kValues.erase(pcKey) > 0;
}

void OptionStore::MergeFrom(const OptionStore& kOther, bool bReplace)
{
    if (&kOther == this)
        return;
    for (const auto& kEntry : kOther.m_kValues) {
        // If both stores hold Color, 16 here and 32 in the other, replacing gives 32; otherwise
        // emplace leaves 16 and adds only missing keys.
        if (bReplace)
            m_kValues[kEntry.first] = kEntry.second;
        else
            m_kValues.emplace(kEntry.first, kEntry.second);
    }
}

void OptionStore::TakeToken(const std::string& kToken, bool bQuoted)
{
    if (!bQuoted && !kToken.empty() && kToken[0] == '-') {
        std::string kKey = kToken.substr(1);
        // A lone "-" names no key and also ends the current one, so values after it are dropped
        // until the next key.
        m_bHasCurrentKey = !kKey.empty();
        if (m_bHasCurrentKey) {
            // emplace leaves an existing value alone: after "-Color 32", a later bare "-Color"
            // still holds 32.
            m_kValues.emplace(kKey, std::string());
            m_kCurrentKey = kKey;
        }
        return;
    }
    if (m_bHasCurrentKey)
        m_kValues[m_kCurrentKey] = kToken;
}

void OptionStore::ParseLine(const char* pcBegin, const char* pcEnd)
{
    const char* p = pcBegin;
    while (p < pcEnd) {
        if (*p == '"') {
            const char* q = p + 1;
            while (q < pcEnd && *q != '"' && *q != '\t' && *q != '\r' && *q != '\n')
                ++q;
            // Passed as quoted even when empty or starting with '-', so "" sets an empty value and
            // "-5" stays a value.
            TakeToken(std::string(p + 1, q), true);
            // Steps over a closing quote. Without one, p stops at the tab or line end, which the
            // next round skips as a separator.
            p = (q < pcEnd && *q == '"') ? q + 1 : q;
        } else if (IsOptionSeparator(*p)) {
            ++p;
        } else {
            const char* q = p;
            while (q < pcEnd && !IsOptionSeparator(*q))
                ++q;
            TakeToken(std::string(p, q), false);
            p = q;
        }
    }
}

void OptionStore::ParseText(const char* pcText)
{
    m_bHasCurrentKey = false;
    if (pcText)
        ParseLine(pcText, pcText + strlen(pcText));
    m_bHasCurrentKey = false;
}

bool OptionStore::ParseFile(const char* pcPath)
{
    if (!pcPath)
        return false;
    FILE* pkFile = fopen(pcPath, "r");
    if (!pkFile)
        return false;
    std::string kText;
    bool bRead = ReadOptionFileText(pkFile, kText);
    fclose(pkFile);
    if (!bRead)
        return false;
    // Cleared once for the whole text, not per line: "-Color" on one line and "32" on the next
    // still pair up here, while Load would leave Color empty.
    m_bHasCurrentKey = false;
    ParseLine(kText.data(), kText.data() + kText.size());
    m_bHasCurrentKey = false;
    return true;
}

bool OptionStore::Load(const char* pcPath)
{
    if (!pcPath)
        return false;
    FILE* pkFile = fopen(pcPath, "r");
    if (!pkFile) {
        // A save that was cut off between its two renames leaves the old file here.
        std::string kBackup = std::string(pcPath) + ".bak";
        pkFile = fopen(kBackup.c_str(), "r");
        if (!pkFile)
            return false;
    }
    std::string kText;
    bool bRead = ReadOptionFileText(pkFile, kText);
    fclose(pkFile);
    if (!bRead)
        return false;

    const char* pcText = kText.data();
    const char* pcEnd = pcText + kText.size();
    while (pcText < pcEnd) {
        // The search is bounded by the remaining length, so zero bytes in the text do not hide
        // later lines.
        const char* pcLineEnd = static_cast<const char*>(memchr(pcText, '\n', pcEnd - pcText));
        if (!pcLineEnd)
            pcLineEnd = pcEnd;
        m_bHasCurrentKey = false;
        ParseLine(pcText, pcLineEnd);
        // Skips the line feed if there was one; a last line without it lands exactly on pcEnd and
        // ends the loop.
        pcText = pcLineEnd + (pcLineEnd < pcEnd ? 1 : 0);
    }
    m_bHasCurrentKey = false;
    return true;
}

bool OptionStore::Save(const char* pcPath) const
{
    if (!pcPath || !*pcPath)
        return false;
    std::string kTemp = std::string(pcPath) + ".tmp";
    std::string kBackup = std::string(pcPath) + ".bak";

    FILE* pkFile = fopen(kTemp.c_str(), "w");
    if (!pkFile)
        return false;
    bool bWritten = true;
    for (const auto& kEntry : m_kValues) {
        // An empty value is written as the bare key, which Load turns back into a key with an
        // empty value.
        int iResult = kEntry.second.empty() ? fprintf(pkFile, "-%s\n", kEntry.first.c_str())
                                            : fprintf(pkFile, "-%s %s\n", kEntry.first.c_str(),
                                                      OptionValueForFile(kEntry.second).c_str());
        if (iResult < 0) {
            bWritten = false;
            break;
        }
    }
    // fprintf may only have filled the buffer, so a full disk can first show up here or in fclose.
    if (fflush(pkFile) != 0 || ferror(pkFile))
        bWritten = false;
    // Closed even after a failed write, because Windows will not delete or rename the file while
    // this stream holds it open.
    if (fclose(pkFile) != 0)
        bWritten = false;
    if (!bWritten) {
        DeleteFileA(kTemp.c_str());
        return false;
    }

    // The old file moves aside until the new one is in place, and comes back if that fails.
    bool bHadOld = GetFileAttributesA(pcPath) != INVALID_FILE_ATTRIBUTES;
    if (bHadOld) {
        // MoveFileA fails when the target name exists, so a leftover backup must go first. With no
        // old file, the backup is left alone, as it may be the only copy.
        DeleteFileA(kBackup.c_str());
        if (!MoveFileA(pcPath, kBackup.c_str())) {
            DeleteFileA(kTemp.c_str());
            return false;
        }
    }
    if (!MoveFileA(kTemp.c_str(), pcPath)) {
        // Puts the old file back under its own name; should that fail too, Load still finds it as
        // the backup.
        if (bHadOld)
            MoveFileA(kBackup.c_str(), pcPath);
        DeleteFileA(kTemp.c_str());
        return false;
    }
    if (bHadOld)
        DeleteFileA(kBackup.c_str());
    return true;
}
