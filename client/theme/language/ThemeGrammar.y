// The theme language's grammar. Bison makes the LALR(1) tables only; the driver below (ThemeParseDriver) runs
// them, so that its reductions, its choice of the block head of rule 39 and its error recovery are its own. The
// rules are numbered as the language defines them: 1 to 73 in this order, then two rules that only give the
// tables their gotos on the other two block heads (their tokens are never produced).

%code top {
// The parser's own types take the theme's names, apart from the shader language's parser in the same program.
#define yysymbol_kind_t thmsymbol_kind_t
#define yyalloc thmalloc
}

%code requires {
#include <cstdint>
}

%define api.prefix {thm}
%define api.token.prefix {TK_}
%define lr.default-reduction accepting

%token INCLUDE LAYER MAP RESOURCE_PATH SKIN STYLE WITH
%token IDENTIFIER DECIMAL_INTEGER OCTAL_INTEGER HEX_INTEGER FLOAT_POINT FLOAT_FRACTION FLOAT_EXPONENT
%token STRING CHARACTER
%token EXCLAMATION PERCENT AMPERSAND LPAREN RPAREN ASTERISK PLUS COMMA MINUS DOT SLASH COLON SEMICOLON EQUALS
%token QUESTION LBRACKET RBRACKET CARET LBRACE BAR RBRACE TILDE
%token INTERFACE_HEAD_ONLY INVALID_HEAD_ONLY

%left BAR
%left CARET
%left AMPERSAND
%left PLUS MINUS
%left ASTERISK SLASH PERCENT

%start ThemeFile

%code {
int thmlex();
void thmerror(const char*);
}

%%

ThemeFile: StatementListOpt ;
StatementListOpt: StatementList ;
StatementListOpt: %empty ;
StatementList: Statement ;
StatementList: StatementList Statement ;
Statement: SimpleStatement ;
Statement: BlockStatement ;
Statement: WITH PropertyName WithScope LBRACE StatementListOpt RBRACE ;
Statement: WITH PropertyName WithScope LBRACE error RBRACE ;
Statement: INCLUDE STRING SEMICOLON ;
Statement: RESOURCE_PATH STRING SEMICOLON ;
WithScope: %empty ;
SimpleStatement: PropertyName EQUALS Value SEMICOLON ;
SimpleStatement: PropertyName EQUALS PropertyName LBRACKET PropertyName RBRACKET SEMICOLON ;
SimpleStatement: MAP PropertyName EQUALS PropertyName SEMICOLON ;
SimpleStatement: Identifier PropertyName EQUALS Value SEMICOLON ;
SimpleStatement: Identifier PropertyName EQUALS Value COLON NamespaceList SEMICOLON ;
SimpleStatement: error SEMICOLON ;
NamespaceList: NamespaceList COMMA PropertyName ;
NamespaceList: PropertyName ;
Value: SimpleValue ;
Value: ConstructorCall ;
ConstructorCall: Identifier LPAREN ArgumentListOpt RPAREN ;
ArgumentListOpt: ArgumentList ;
ArgumentListOpt: %empty ;
ArgumentList: Value ;
ArgumentList: ArgumentList COMMA Value ;
BlockStatement: InterfaceBlockHead MapScope LBRACE StatementListOpt RBRACE ;
BlockStatement: InterfaceBlockHead MapScope LBRACE error RBRACE ;
BlockStatement: InvalidBlockHead DiscardScope LBRACE StatementListOpt RBRACE ;
BlockStatement: InvalidBlockHead DiscardScope LBRACE error RBRACE ;
BlockStatement: SkinBlockHead SkinScope LBRACE LayerList RBRACE ;
BlockStatement: SkinBlockHead SkinScope LBRACE error RBRACE ;
BlockStatement: SKIN Identifier SkinScope LBRACE LayerList RBRACE ;
BlockStatement: STYLE PropertyName MapScope LBRACE StatementListOpt RBRACE ;
MapScope: %empty ;
DiscardScope: %empty ;
SkinScope: %empty ;
SkinBlockHead: PropertyName ;
LayerList: LayerList LayerBlock ;
LayerList: LayerBlock ;
LayerBlock: LAYER LayerScope LBRACE LayerBodyOpt RBRACE ;
LayerBodyOpt: TagAssignmentList ;
LayerBodyOpt: %empty ;
LayerScope: %empty ;
TagAssignmentList: TagAssignmentList TagAssignment ;
TagAssignmentList: TagAssignment ;
TagAssignment: Identifier EQUALS Value SEMICOLON ;
TagAssignment: error SEMICOLON ;
SimpleValue: Literal ;
Literal: NumericExpression ;
Literal: CHARACTER ;
Literal: STRING ;
Literal: PropertyName ;
PropertyName: Identifier ;
PropertyName: DOT Identifier ;
NumericExpression: UnaryExpression ;
NumericExpression: NumericExpression PLUS NumericExpression ;
NumericExpression: NumericExpression MINUS NumericExpression ;
NumericExpression: NumericExpression ASTERISK NumericExpression ;
NumericExpression: NumericExpression SLASH NumericExpression ;
NumericExpression: NumericExpression PERCENT NumericExpression ;
NumericExpression: NumericExpression BAR NumericExpression ;
NumericExpression: NumericExpression CARET NumericExpression ;
NumericExpression: NumericExpression AMPERSAND NumericExpression ;
UnaryExpression: IntegerLiteral ;
UnaryExpression: MINUS UnaryExpression ;
UnaryExpression: TILDE UnaryExpression ;
UnaryExpression: LPAREN NumericExpression RPAREN ;
IntegerLiteral: DECIMAL_INTEGER ;
IntegerLiteral: OCTAL_INTEGER ;
IntegerLiteral: HEX_INTEGER ;
Identifier: IDENTIFIER ;
InterfaceBlockHead: INTERFACE_HEAD_ONLY ;
InvalidBlockHead: INVALID_HEAD_ONLY ;

%%

#include "client/theme/language/ThemeParseDriver.h"

int thmlex()
{
    return 0;
}

void thmerror(const char*) {}

namespace {

constexpr int kErrorSymbol = YYSYMBOL_YYerror;
constexpr int kEndSymbol = YYSYMBOL_YYEOF;

int SymbolOf(ThemeTerminal terminal)
{
    switch (terminal) {
    case ThemeTerminal::EndOfInput: return YYSYMBOL_YYEOF;
    case ThemeTerminal::LexicalError: return YYSYMBOL_YYUNDEF;
    case ThemeTerminal::Include: return YYSYMBOL_INCLUDE;
    case ThemeTerminal::Layer: return YYSYMBOL_LAYER;
    case ThemeTerminal::Map: return YYSYMBOL_MAP;
    case ThemeTerminal::ResourcePath: return YYSYMBOL_RESOURCE_PATH;
    case ThemeTerminal::Skin: return YYSYMBOL_SKIN;
    case ThemeTerminal::Style: return YYSYMBOL_STYLE;
    case ThemeTerminal::With: return YYSYMBOL_WITH;
    case ThemeTerminal::Identifier: return YYSYMBOL_IDENTIFIER;
    case ThemeTerminal::DecimalInteger: return YYSYMBOL_DECIMAL_INTEGER;
    case ThemeTerminal::OctalInteger: return YYSYMBOL_OCTAL_INTEGER;
    case ThemeTerminal::HexInteger: return YYSYMBOL_HEX_INTEGER;
    case ThemeTerminal::FloatPoint: return YYSYMBOL_FLOAT_POINT;
    case ThemeTerminal::FloatFraction: return YYSYMBOL_FLOAT_FRACTION;
    case ThemeTerminal::FloatExponent: return YYSYMBOL_FLOAT_EXPONENT;
    case ThemeTerminal::String: return YYSYMBOL_STRING;
    case ThemeTerminal::Character: return YYSYMBOL_CHARACTER;
    case ThemeTerminal::Exclamation: return YYSYMBOL_EXCLAMATION;
    case ThemeTerminal::Percent: return YYSYMBOL_PERCENT;
    case ThemeTerminal::Ampersand: return YYSYMBOL_AMPERSAND;
    case ThemeTerminal::LeftParen: return YYSYMBOL_LPAREN;
    case ThemeTerminal::RightParen: return YYSYMBOL_RPAREN;
    case ThemeTerminal::Asterisk: return YYSYMBOL_ASTERISK;
    case ThemeTerminal::Plus: return YYSYMBOL_PLUS;
    case ThemeTerminal::Comma: return YYSYMBOL_COMMA;
    case ThemeTerminal::Minus: return YYSYMBOL_MINUS;
    case ThemeTerminal::Dot: return YYSYMBOL_DOT;
    case ThemeTerminal::Slash: return YYSYMBOL_SLASH;
    case ThemeTerminal::Colon: return YYSYMBOL_COLON;
    case ThemeTerminal::Semicolon: return YYSYMBOL_SEMICOLON;
    case ThemeTerminal::Equals: return YYSYMBOL_EQUALS;
    case ThemeTerminal::Question: return YYSYMBOL_QUESTION;
    case ThemeTerminal::LeftBracket: return YYSYMBOL_LBRACKET;
    case ThemeTerminal::RightBracket: return YYSYMBOL_RBRACKET;
    case ThemeTerminal::Caret: return YYSYMBOL_CARET;
    case ThemeTerminal::LeftBrace: return YYSYMBOL_LBRACE;
    case ThemeTerminal::Bar: return YYSYMBOL_BAR;
    case ThemeTerminal::RightBrace: return YYSYMBOL_RBRACE;
    case ThemeTerminal::Tilde: return YYSYMBOL_TILDE;
    }
    return YYSYMBOL_YYUNDEF;
}

// An action of the tables: shift to a state (> 0), reduce by a rule (< 0, -rule), or error (0).
int Action(int state, int symbol)
{
    int index = yypact[state];
    if (!yypact_value_is_default(index)) {
        index += symbol;
        if (index >= 0 && index <= YYLAST && yycheck[index] == symbol) {
            int entry = yytable[index];
            if (entry > 0)
                return entry;
            if (yytable_value_is_error(entry))
                return 0;
            return entry; // -rule
        }
    }
    int rule = yydefact[state];
    return rule == 0 ? 0 : -rule;
}

int Goto(int stateBelow, int lhsSymbol)
{
    int nonterminal = lhsSymbol - YYNTOKENS;
    int index = yypgoto[nonterminal] + stateBelow;
    if (index >= 0 && index <= YYLAST && yycheck[index] == stateBelow)
        return yytable[index];
    return yydefgoto[nonterminal];
}

// Per state: the terminals the state takes (shift or reduce), as bits.
uint64_t TerminalsOf(int state)
{
    static uint64_t masks[YYNSTATES];
    static bool known[YYNSTATES];
    if (!known[state]) {
        uint64_t mask = 0;
        for (int symbol = 0; symbol < YYNTOKENS && symbol < 64; ++symbol)
            if (symbol != kErrorSymbol && Action(state, symbol) != 0)
                mask |= uint64_t{1} << symbol;
        masks[state] = mask;
        known[state] = true;
    }
    return masks[state];
}

static_assert(YYNTOKENS <= 64, "the terminals fit one mask");

} // namespace

ThemeParseDriver::~ThemeParseDriver()
{
    ReleaseStack();
}

int ThemeParseDriver::ProductionCount()
{
    return YYNRULES - 2; // the start production and 73 more; not the two that only give the heads gotos
}

void ThemeParseDriver::ReleaseStack()
{
    // Top first, so that scope records restore what they changed in the order the blocks nest.
    while (!m_kStack.empty())
        m_kStack.pop_back();
}

bool ThemeParseDriver::Push(int state, ThemeToken&& token, std::unique_ptr<ThemeStackValue> value)
{
    if (m_kStack.size() >= kStackCapacity)
        return false;
    ThemeStackEntry& entry = m_kStack.emplace_back();
    entry.state = state;
    entry.text = std::move(token.text);
    entry.line = token.line;
    entry.column = token.column;
    entry.value = std::move(value);
    return true;
}

ThemeToken ThemeParseDriver::ReadToken()
{
    if (m_lTokensSinceRecovery >= 0)
        ++m_lTokensSinceRecovery;
    return m_kLexer.Next();
}

ThemeParseDriver::Result ThemeParseDriver::Run()
{
    m_kStack.clear();
    m_kStack.reserve(64);
    m_kStack.emplace_back(); // state 0
    m_lTokensSinceRecovery = -1;
    ThemeToken lookahead = ReadToken();
    int symbol = SymbolOf(lookahead.terminal);
    bool haveLookahead = true;
    ThemeToken kept;            // the token read again after the error symbol
    bool presentingError = false;
    ThemeToken errorToken;      // text and position the error symbol carries

    auto giveUp = [this]() {
        ReleaseStack();
        return Result::GivenUp;
    };

    for (;;) {
        int state = m_kStack.back().state;
        if (!haveLookahead) {
            lookahead = ReadToken();
            symbol = SymbolOf(lookahead.terminal);
            haveLookahead = true;
        }
        int action = Action(state, symbol);
        if (action > 0) {
            if (action == YYFINAL)
                return ReleaseStack(), Result::Finished;
            if (!Push(action, std::move(lookahead), nullptr))
                return giveUp();
            haveLookahead = false;
            if (presentingError) {
                presentingError = false;
                lookahead = std::move(kept);
                symbol = SymbolOf(lookahead.terminal);
                haveLookahead = true;
            }
            continue;
        }
        if (action < 0) {
            // The tables number the rules from 1 ($accept); the language from 0.
            int rule = -action;
            int production = rule - 1;
            int length = yyr2[rule];
            int lhs = yyr1[rule];
            if (production == 0)
                return ReleaseStack(), Result::Finished;
            ThemeStackEntry empty;
            ThemeStackEntry* rightSide = length > 0 ? &m_kStack[m_kStack.size() - length] : nullptr;
            ThemeStackEntry& result = length > 0 ? *rightSide : empty;
            if (length == 0) {
                // An empty right side stands where the look-ahead begins.
                empty.line = lookahead.line;
                empty.column = lookahead.column;
            }
            m_eBlockHead = ThemeBlockHead::Skin;
            if (!m_kReducer.Reduce(*this, production, rightSide, length, result))
                return giveUp();
            if (production == 39) {
                if (m_eBlockHead == ThemeBlockHead::Interface)
                    lhs = YYSYMBOL_InterfaceBlockHead;
                else if (m_eBlockHead == ThemeBlockHead::Invalid)
                    lhs = YYSYMBOL_InvalidBlockHead;
            }
            ThemeStackEntry produced = std::move(result);
            // The other right-side values were released by the action; what is left goes now, top first.
            while (length-- > 0)
                m_kStack.pop_back();
            int next = Goto(m_kStack.back().state, lhs);
            if (m_kStack.size() >= kStackCapacity)
                return giveUp();
            produced.state = next;
            m_kStack.push_back(std::move(produced));
            continue;
        }

        // A syntax error with the look-ahead.
        if (presentingError || symbol == YYSYMBOL_YYUNDEF || lookahead.terminal == ThemeTerminal::LexicalError)
            return giveUp();
        if (m_lTokensSinceRecovery != 0)
            errorToken = lookahead;
        // The topmost entry for each terminal from which, after taking the error symbol, it is taken.
        int entryFor[64];
        for (int& e : entryFor)
            e = -1;
        bool anyTakesError = false;
        uint64_t assigned = 0;
        std::vector<int> overlay;
        for (int i = static_cast<int>(m_kStack.size()) - 1; i >= 0; --i) {
            if (Action(m_kStack[i].state, kErrorSymbol) == 0)
                continue;
            // Simulate from entry i: the states below i stay, the ones the simulation pushes go on an overlay.
            overlay.clear();
            int base = i;
            uint64_t mask = 0;
            bool takes = false;
            for (int step = 0; step < 256; ++step) {
                int top = overlay.empty() ? m_kStack[base].state : overlay.back();
                int act = Action(top, kErrorSymbol);
                if (act > 0) {
                    takes = true;
                    mask = TerminalsOf(act);
                    break;
                }
                if (act == 0)
                    break;
                int rule = -act;
                for (int pop = yyr2[rule]; pop > 0; --pop) {
                    if (!overlay.empty())
                        overlay.pop_back();
                    else
                        --base;
                }
                if (base < 0)
                    break;
                overlay.push_back(Goto(overlay.empty() ? m_kStack[base].state : overlay.back(), yyr1[rule]));
            }
            if (!takes)
                continue;
            anyTakesError = true;
            uint64_t fresh = mask & ~assigned;
            for (int t = 0; fresh; ++t, fresh >>= 1)
                if (fresh & 1)
                    entryFor[t] = i;
            assigned |= mask;
        }
        if (!anyTakesError)
            return giveUp();
        while (symbol == kEndSymbol || symbol >= 64 || entryFor[symbol] < 0) {
            if (symbol == kEndSymbol || lookahead.terminal == ThemeTerminal::LexicalError)
                return giveUp();
            lookahead = ReadToken();
            symbol = SymbolOf(lookahead.terminal);
        }
        int target = entryFor[symbol];
        int top = m_kStack.back().state;
        int topAction = Action(top, kErrorSymbol);
        if (!(topAction < 0))
            while (static_cast<int>(m_kStack.size()) - 1 > target)
                m_kStack.pop_back();
        kept = std::move(lookahead);
        lookahead = errorToken;
        symbol = kErrorSymbol;
        haveLookahead = true;
        presentingError = true;
        m_lTokensSinceRecovery = 0;
    }
}
