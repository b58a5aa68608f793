#pragma once
// The theme language's lexer: bytes to tokens, longest match first, skipping whitespace and comments (a mode
// stack of the normal, block-comment and line-comment modes). Lines count from 0 at each LF; columns count
// bytes from 0 with tab stops every 4.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class ThemeTerminal : uint8_t {
    EndOfInput,
    LexicalError,
    Include,
    Layer,
    Map,
    ResourcePath,
    Skin,
    Style,
    With,
    Identifier,
    DecimalInteger,
    OctalInteger,
    HexInteger,
    FloatPoint,
    FloatFraction,
    FloatExponent,
    String,
    Character,
    // punctuation, one byte each
    Exclamation,
    Percent,
    Ampersand,
    LeftParen,
    RightParen,
    Asterisk,
    Plus,
    Comma,
    Minus,
    Dot,
    Slash,
    Colon,
    Semicolon,
    Equals,
    Question,
    LeftBracket,
    RightBracket,
    Caret,
    LeftBrace,
    Bar,
    RightBrace,
    Tilde,
};

struct ThemeToken
{
    ThemeTerminal terminal = ThemeTerminal::EndOfInput;
    std::string text; // the bytes as written, quotes included
    int32_t line = 0;
    int32_t column = 0;
};

class ThemeLexer
{
public:
    explicit ThemeLexer(std::string_view input) : m_kInput(input) {}
    // The next token; at the end of input, and at a lexical error (which consumes nothing), the same again.
    // A token may be as long as the input (the file size cap is its only bound).
    ThemeToken Next();

private:
    void Advance(size_t count);
    size_t MatchNumber(ThemeTerminal& terminal) const;
    size_t MatchQuoted(char quote) const;

    std::string_view m_kInput;
    size_t m_uiPos = 0;
    int32_t m_iLine = 0;
    int32_t m_iColumn = 0;
};
