#pragma once
// A store of text keys with text values: the option files, the command line and the
// start-up files all come down to it.
//
// Text form (Load, ParseText): tokens are cut at blanks, tabs, carriage returns, line feeds
// and double quotes. A double quote opens a token that runs to the next double quote, tab,
// carriage return or line feed and keeps its blanks; such a quoted token is always a value.
// An unquoted token that begins with '-' names a key (the rest of the token): the key is
// added with an empty value when absent and becomes the current key. Any other token becomes
// the value of the current key, replacing what it held; with no current key it is dropped.
// So a repeated key keeps the last value given, and a key without a value is present with
// the empty value.
//
// Keys are kept in ascending byte order; lookups are exact (case matters).

#include "engine/system/NiMemory.h"

#include <cstddef>
#include <map>
#include <string>

class OptionStore : public NiMemObject
{
public:
    // Longest option file Load and the whole-file readers accept; a longer one is refused.
    static constexpr size_t MAX_TEXT_FILE_SIZE = 1024 * 1024;

    OptionStore();
    ~OptionStore();

    // Removes every key and value and empties the current key.
    void Clear();

    bool HasKey(const char* pcKey) const;
    // The value of a key, or null when it is absent. Valid until the key changes.
    const char* GetValue(const char* pcKey) const;

    // Each read answers whether the key is present; an absent key leaves the out value as it
    // was. GetBool gives true only for the value "true"; GetInt converts with atoi, GetFloat
    // with atof. GetString copies the value cut to uiSize - 1 characters and terminated; a
    // null buffer or a size of 0 copies nothing and answers false.
    bool GetBool(const char* pcKey, bool& bValue) const;
    bool GetInt(const char* pcKey, int& iValue) const;
    bool GetFloat(const char* pcKey, float& fValue) const;
    bool GetString(const char* pcKey, char* pcBuffer, size_t uiSize) const;

    // Adds the key with the text (empty for null) or replaces its value. A null or empty key,
    // or one holding a blank, tab, line end or double quote (it could not be read back), is
    // ignored.
    void Set(const char* pcKey, const char* pcValue);
    void SetBool(const char* pcKey, bool bValue);   // "true" / "false"
    void SetInt(const char* pcKey, int iValue);     // "%d"
    void SetFloat(const char* pcKey, float fValue); // "%f"
    bool Remove(const char* pcKey);

    // Copies every key of another store into this one; with bReplace false the keys this
    // store already has keep their values.
    void MergeFrom(const OptionStore& kOther, bool bReplace);

    // Parses a text as pairs "-key value" (rules above). Line ends separate tokens only: the
    // current key stays across them, as in the whole-file readers. The current key is emptied
    // before the text.
    void ParseText(const char* pcText);

    // Reads a whole file in text mode with its line ends taken as blanks, so a key and its
    // value may stand on different lines (the start-up files). False for a null path, a file
    // that cannot be opened or read, or one above MAX_TEXT_FILE_SIZE (nothing parsed then).
    bool ParseFile(const char* pcPath);

    // Reads an option file in text mode, line by line: the current key is emptied before
    // each line, so a value never pairs with a key of an earlier line. False for a null path,
    // a file that cannot be opened or read, or one above MAX_TEXT_FILE_SIZE (the store is
    // unchanged then).
    bool Load(const char* pcPath);

    // Writes every key in store order as "-%s %s\n", or "-%s\n" for an empty value, in text
    // mode (CR LF on disk). A value that Load would not read back whole (one with a blank or
    // tab, or beginning with '-' or '"') is written in double quotes; double quotes and line
    // ends inside a value are written as blanks. The text goes to "<path>.tmp" first and
    // replaces the file only once it is complete, so a failed save leaves the old file as it
    // was. False for a null path or any failure on the way.
    bool Save(const char* pcPath) const;

    size_t GetCount() const { return m_kValues.size(); }

    // Calls f(key, value) for every key in store order.
    template <class F> void ForEach(F f) const
    {
        for (const auto& kEntry : m_kValues)
            f(kEntry.first.c_str(), kEntry.second.c_str());
    }

private:
    void ParseLine(const char* pcBegin, const char* pcEnd);
    void TakeToken(const std::string& kToken, bool bQuoted);

    std::map<std::string, std::string> m_kValues;
    std::string m_kCurrentKey;
    bool m_bHasCurrentKey;
};
