#pragma once
// The LALR(1) parse driver of the theme language over the generated tables: shifts and reductions (each
// reduction handed to the reducer with its production number), the block-head choice of production 39, the
// error recovery through the error symbol, and a stack of at most 2048 entries.

#include "client/theme/language/ThemeLexer.h"

#include <memory>
#include <string>
#include <vector>

// A value a stack entry owns: a ThemeValue, a ThemeValueList or a scope record.
class ThemeStackValue
{
public:
    virtual ~ThemeStackValue() = default;
};

struct ThemeStackEntry
{
    int state = 0;
    std::string text;
    int32_t line = 0;
    int32_t column = 0;
    std::unique_ptr<ThemeStackValue> value;
};

// The three nonterminals production 39 may produce.
enum class ThemeBlockHead { Skin, Interface, Invalid };

class ThemeParseDriver;

class ThemeReducer
{
public:
    virtual ~ThemeReducer() = default;
    // Production number, its right side (count entries; result is the entry of the first symbol, or a new entry
    // for an empty right side). False gives the parse up.
    virtual bool Reduce(ThemeParseDriver& driver, int production, ThemeStackEntry* rightSide, int count,
                        ThemeStackEntry& result) = 0;
};

class ThemeParseDriver
{
public:
    static constexpr size_t kStackCapacity = 2048;
    enum class Result { Finished, GivenUp };

    ThemeParseDriver(ThemeLexer& lexer, ThemeReducer& reducer) : m_kLexer(lexer), m_kReducer(reducer) {}
    ~ThemeParseDriver();
    Result Run();
    // Called by the reducer while it reduces production 39.
    void SetBlockHead(ThemeBlockHead head) { m_eBlockHead = head; }
    // The entry depth places below the top of the stack (0: the top), for an empty right side to read what
    // stands before it; null past the bottom.
    const ThemeStackEntry* Below(size_t depth) const
    {
        return depth < m_kStack.size() ? &m_kStack[m_kStack.size() - 1 - depth] : nullptr;
    }

    // The grammar's numbers, for tests: productions 0-73, terminals 40.
    static int ProductionCount();

private:
    bool Push(int state, ThemeToken&& token, std::unique_ptr<ThemeStackValue> value);
    void ReleaseStack();
    ThemeToken ReadToken();

    ThemeLexer& m_kLexer;
    ThemeReducer& m_kReducer;
    std::vector<ThemeStackEntry> m_kStack;
    ThemeBlockHead m_eBlockHead = ThemeBlockHead::Invalid;
    long m_lTokensSinceRecovery = -1; // -1: no recovery yet
};
