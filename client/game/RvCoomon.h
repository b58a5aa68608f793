#pragma once
// The client's shared helpers: free functions as static members, no instance state. Windows,
// interface tasks and unit code use them to turn table texts into what the player reads, to
// dress avatars and to read unit data.
//
// Each group's bodies live in a source of its own (RvCoomon<Group>.cpp).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

class RvCoomon
{
public:
    RvCoomon() = delete;

    // --- Avatar parts and the colour palette ---

    // --- Message tags, system messages and text helpers ---

    // One argument of a data-text format: an integer (for d i u x X o c), a text (for s) or a
    // real (for f F e E g G). Null texts format as the empty text.
    struct FormatArg
    {
        enum class Kind : uint8_t
        {
            INTEGER,
            TEXT,
            REAL
        };
        FormatArg(int32_t iValue) : m_eKind(Kind::INTEGER), m_llValue(iValue) {}
        FormatArg(int64_t llValue) : m_eKind(Kind::INTEGER), m_llValue(llValue) {}
        FormatArg(uint32_t uiValue) : m_eKind(Kind::INTEGER), m_llValue(uiValue) {}
        FormatArg(const char* pcText) : m_eKind(Kind::TEXT), m_pcText(pcText ? pcText : "") {}
        FormatArg(const std::string& kText) : m_eKind(Kind::TEXT), m_pcText(kText.c_str()) {}
        FormatArg(double dValue) : m_eKind(Kind::REAL), m_dValue(dValue) {}

        Kind m_eKind;
        int64_t m_llValue = 0;
        const char* m_pcText = "";
        double m_dValue = 0.0;
    };
    // Formats a text of the data tables with exactly the arguments given. Each conversion takes
    // the next argument when that argument is of its kind; any other conversion (one with no
    // argument left, of another kind, "%n", "*" widths, unknown letters) is written as it
    // stands and takes nothing. "%%" gives "%". The result is cut at a character boundary to
    // at most stMaxBytes bytes.
    static std::string FormatDataText(const char* pcFormat, std::initializer_list<FormatArg> kArgs, size_t stMaxBytes);
    // The same into a buffer of that size (always terminated when it has room); the length.
    static size_t FormatDataText(char* pcBuffer, size_t stSize, const char* pcFormat,
                                 std::initializer_list<FormatArg> kArgs);
    // Cuts the text to at most stMaxBytes bytes without splitting a UTF-8 character.
    static void CutUtf8ToBytes(std::string& kText, size_t stMaxBytes);
    // Every "%" doubled, so that the text comes out of a format as it stands.
    static std::string EscapeFormatText(const char* pcText);

    // Placeholder tags "<R:1>" .. "<R:5>", then the item, skill, devil and status tags. With
    // bForFormat every inserted text has its "%" doubled, as the result is then a format.
    static bool ExpandMessageTags(std::string& kText, const char* pcR1 = nullptr, const char* pcR2 = nullptr,
                                  const char* pcR3 = nullptr, const char* pcR4 = nullptr, const char* pcR5 = nullptr,
                                  bool bForFormat = false);
    static bool ExpandStyleTags(std::string& kText);
    static constexpr size_t SYSTEM_MESSAGE_BYTES = 767;
    static bool OutputSystemMessage(int32_t iMessageId, const char* pcText1, const char* pcText2, int32_t iValue);
    static constexpr int32_t CHAT_TASK_TYPE = 44;
    static bool PostChatText(const char* pcText, int32_t iCategory);

    static int GetUtf8CharLength(unsigned char ucLead);
    static int GetUtf8Width(const char* pcText);
    static int FitUtf8ToWidth(std::string& kText, int iWidth, bool bPadAtEnd, char cFill);
    static int FitUtf8ToColumns(std::string& kText, int iColumns, bool bAtEnd, char cFill)
    {
        return FitUtf8ToWidth(kText, iColumns, bAtEnd, cFill);
    }
    static int TruncateUtf8ToWidth(std::string& kText, int iWidth);
    static int TrimLeadingBlanks(std::string& kText);
    static int TrimTrailingBlanks(std::string& kText);
    static int ReplaceLineBreaks(std::string& kText, const char* pcReplacement);

    // --- Tooltips, commands, requests and unit data helpers ---
};
