// The theme lexer.

#include "client/theme/language/ThemeLexer.h"

namespace {

// Produces tokens on demand from a view of the input. Next skips whitespace and comments, picks a
// matcher by the first byte, copies the matched bytes into the token and moves past them.
// MatchNumber and MatchQuoted only measure from m_uiPos; position, line and column change in
// Advance alone, which keeps the three in step. A measured length of 0 means that nothing matched.
// The lexer holds a view, not a copy, so the input text must outlive it.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
// Backspace (0x08) counts as whitespace, but vertical tab (0x0B) does not and ends up as a lexical
// error.
bool IsWhitespace(char c)
{
    return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

struct Keyword
{
    std::string_view word;
    ThemeTerminal terminal;
};
// Next compares these with the whole identifier, case included: "skin" is a keyword, while "Skin"
// and "skins" stay identifiers.
constexpr Keyword kKeywords[] = {
    {"include", ThemeTerminal::Include}, {"layer", ThemeTerminal::Layer},
    {"map", ThemeTerminal::Map},         {"resource_path", ThemeTerminal::ResourcePath},
    {"skin", ThemeTerminal::Skin},       {"style", ThemeTerminal::Style},
    {"with", ThemeTerminal::With},
};

ThemeTerminal Punctuation(char c)
{
    switch (c) {
    case '!': return ThemeTerminal::Exclamation;
    case '%': return ThemeTerminal::Percent;
    case '&': return ThemeTerminal::Ampersand;
    case '(': return ThemeTerminal::LeftParen;
    case ')': return ThemeTerminal::RightParen;
    case '*': return ThemeTerminal::Asterisk;
    case '+': return ThemeTerminal::Plus;
    case ',': return ThemeTerminal::Comma;
    case '-': return ThemeTerminal::Minus;
    case '.': return ThemeTerminal::Dot;
    case '/': return ThemeTerminal::Slash;
    case ':': return ThemeTerminal::Colon;
    case ';': return ThemeTerminal::Semicolon;
    case '=': return ThemeTerminal::Equals;
    case '?': return ThemeTerminal::Question;
    case '[': return ThemeTerminal::LeftBracket;
    case ']': return ThemeTerminal::RightBracket;
    case '^': return ThemeTerminal::Caret;
    case '{': return ThemeTerminal::LeftBrace;
    case '|': return ThemeTerminal::Bar;
    case '}': return ThemeTerminal::RightBrace;
    case '~': return ThemeTerminal::Tilde;
    // Next takes this value as "no token starts with this byte" and turns it into a length of 0.
    default: return ThemeTerminal::LexicalError;
    }
}

} // namespace

void ThemeLexer::Advance(size_t count)
{
    // A count that runs past the end stops at the end of the input.
    for (size_t i = 0; i < count && m_uiPos < m_kInput.size(); ++i) {
        char c = m_kInput[m_uiPos++];
        if (c == '\n') {
            ++m_iLine;
            m_iColumn = 0;
        } else if (c == '\t') {
            // Moves to the next multiple of 4, even from a tab stop: column 5 gives 8, and so does
            // column 4.
            m_iColumn = (m_iColumn / 4 + 1) * 4;
        } else {
            ++m_iColumn;
        }
    }
}

// The length of the longest number at the position (0 when there is none) and its terminal.
size_t ThemeLexer::MatchNumber(ThemeTerminal& terminal) const
{
    std::string_view s = m_kInput.substr(m_uiPos);
    size_t digits = 0;
    while (digits < s.size() && IsDigit(s[digits]))
        ++digits;
    // Returns the end of an exponent starting at the given index, or that index unchanged when
    // there is none. No sign is accepted: "1e5" is one token, but "1e-5" splits into "1", "e", "-"
    // and "5".
    auto exponent = [&](size_t at) {
        if (at + 1 < s.size() && (s[at] == 'e' || s[at] == 'E') && IsDigit(s[at + 1])) {
            size_t end = at + 1;
            while (end < s.size() && IsDigit(s[end]))
                ++end;
            return end;
        }
        return at;
    };
    // At least one hex digit must follow the prefix. Otherwise "0x" falls through to the octal
    // branch, which takes the "0" and leaves "x" to become an identifier.
    if (digits > 0 && digits < s.size() && s[0] == '0' && digits == 1 && (s[1] == 'x' || s[1] == 'X') &&
        s.size() > 2 && IsHexDigit(s[2])) {
        size_t end = 2;
        while (end < s.size() && IsHexDigit(s[end]))
            ++end;
        terminal = ThemeTerminal::HexInteger;
        return end;
    }
    if (digits < s.size() && s[digits] == '.') {
        size_t fraction = digits + 1;
        while (fraction < s.size() && IsDigit(s[fraction]))
            ++fraction;
        if (digits == 0 && fraction == 1)
            return 0; // a lone "."
        // "1.5" and ".5" are FloatFraction, "1." is FloatPoint. An exponent after them lengthens
        // the token but does not change its terminal.
        terminal = fraction > digits + 1 ? ThemeTerminal::FloatFraction : ThemeTerminal::FloatPoint;
        return exponent(fraction);
    }
    if (digits == 0)
        return 0;
    // Tested before the octal case, so "0e5" is a float and not "0" followed by an identifier.
    size_t withExponent = exponent(digits);
    if (withExponent > digits) {
        terminal = ThemeTerminal::FloatExponent;
        return withExponent;
    }
    if (s[0] != '0') {
        terminal = ThemeTerminal::DecimalInteger;
        return digits;
    }
    // A leading 0 makes the number octal, "0" alone included. The token ends before the first 8 or
    // 9: "0778" gives "077", then "8".
    size_t octal = 1;
    while (octal < digits && s[octal] >= '0' && s[octal] <= '7')
        ++octal;
    terminal = ThemeTerminal::OctalInteger;
    return octal;
}

// The length of a complete quoted literal at the position, or 0 when it is cut off.
size_t ThemeLexer::MatchQuoted(char quote) const
{
    std::string_view s = m_kInput.substr(m_uiPos);
    // Starts behind the opening quote, so an empty literal has length 2. An unescaped line break
    // is accepted as content.
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == quote)
            return i + 1;
        if (c == '\0')
            return 0;
        if (c == '\\') {
            if (i + 1 >= s.size() || s[i + 1] == '\0' || s[i + 1] == '\n' || s[i + 1] == '\r')
                return 0;
            // Skips the escaped byte, so that an escaped quote does not close the literal.
            ++i;
        }
    }
    return 0;
}

ThemeToken ThemeLexer::Next()
{
    for (;;) {
        ThemeToken token;
        // Taken before anything is consumed, so the token carries the position of its first byte.
        // Each skipped blank or comment restarts the loop and takes it anew.
        token.line = m_iLine;
        token.column = m_iColumn;
        if (m_uiPos >= m_kInput.size())
            return token;
        char c = m_kInput[m_uiPos];
        if (IsWhitespace(c)) {
            Advance(1);
            continue;
        }
        if (c == '/' && m_uiPos + 1 < m_kInput.size() && (m_kInput[m_uiPos + 1] == '*' || m_kInput[m_uiPos + 1] == '/')) {
            bool block = m_kInput[m_uiPos + 1] == '*';
            Advance(2);
            if (block) {
                size_t end = m_kInput.find("*/", m_uiPos);
                Advance(end == std::string_view::npos ? m_kInput.size() - m_uiPos : end - m_uiPos + 2);
            } else {
                size_t end = m_kInput.find('\n', m_uiPos);
                Advance(end == std::string_view::npos ? m_kInput.size() - m_uiPos : end - m_uiPos + 1);
            }
            continue;
        }
        size_t length = 0;
        if (IsIdentifierStart(c)) {
            length = 1;
            while (m_uiPos + length < m_kInput.size() &&
                   (IsIdentifierStart(m_kInput[m_uiPos + length]) || IsDigit(m_kInput[m_uiPos + length])))
                ++length;
            token.terminal = ThemeTerminal::Identifier;
            std::string_view word = m_kInput.substr(m_uiPos, length);
            for (const Keyword& keyword : kKeywords)
                if (word == keyword.word)
                    token.terminal = keyword.terminal;
        } else if (IsDigit(c) || c == '.') {
            length = MatchNumber(token.terminal);
            // A "." without a digit behind it is no number and becomes punctuation.
            if (length == 0) {
                length = 1;
                token.terminal = ThemeTerminal::Dot;
            }
        } else if (c == '"' || c == '\'') {
            length = MatchQuoted(c);
            token.terminal = c == '"' ? ThemeTerminal::String : ThemeTerminal::Character;
        } else {
            length = 1;
            token.terminal = Punctuation(c);
            if (token.terminal == ThemeTerminal::LexicalError)
                length = 0;
        }
        // Returns the offending byte without advancing, so a caller that loops on Next must stop
        // at LexicalError as well as at EndOfInput.
        if (length == 0) {
            token.terminal = ThemeTerminal::LexicalError;
            token.text.assign(m_kInput.substr(m_uiPos, 1));
            return token;
        }
        token.text.assign(m_kInput.substr(m_uiPos, length));
        Advance(length);
        return token;
    }
}
