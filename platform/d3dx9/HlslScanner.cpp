/*
 * Turns HLSL source text into a summary: the names of the functions that have bodies, and a
 * constant table that gives each uniform it takes a register set, an index and a count. The text
 * is first cut into tokens; ScanHlsl then walks them statement by statement, skipping function
 * bodies and handing declarations to DeclarationsOf, which appends Declared records in source
 * order. Structures met on the way are kept by name, so a structure has to be declared before a
 * uniform of its type. Allocate runs last, over the whole list, because automatic places can only
 * be chosen once the explicit ones are known.
 */
#include "platform/d3dx9/HlslScanner.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

namespace plat::d3dx9 {

namespace {

// One lexical unit with the line it starts on. The parsing code addresses tokens by index into one
// vector, with statements given as half-open ranges [begin, end).
struct Token
{
    enum Kind
    {
        Identifier,
        Number,
        // A string literal, held without its quotes. It has its own kind so that a string such as
        // ";" is not mistaken for punctuation; Is refuses this kind.
        Text,
        Punctuation,
    } kind;
    std::string text;
    int line;
};

// Cuts the source into tokens, dropping white space, comments and preprocessor lines. It returns
// false, with a message that carries the line, only for a block comment or a string that never
// closes; tokens then holds what was read before it.
bool Tokenise(const std::string& source, std::vector<Token>& tokens, std::string& error)
{
    size_t i = 0;
    int line = 1;
    // True while only white space has been seen on the current line, so that a '#' further along
    // is ordinary punctuation.
    bool lineStart = true;
    while (i < source.size()) {
        char c = source[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        // The cast matters here and in the other character tests: the cctype functions are
        // undefined for negative values, which a plain char can hold for bytes above 127.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) { // preprocessor lines are not followed
            while (i < source.size() && source[i] != '\n') {
                // A backslash before the line end continues the directive. The newline is stepped
                // over here, so it must be counted here too; the directive's last newline is left
                // for the main loop to count.
                if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == '\n') {
                    ++line;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            size_t end = source.find("*/", i + 2);
            if (end == std::string::npos) {
                error = "(" + std::to_string(line) + "): error X3000: syntax error: unexpected end of file";
                return false;
            }
            // Newlines inside the comment still count, or the line of every later token would be
            // too small.
            for (size_t k = i; k < end; ++k)
                line += source[k] == '\n';
            i = end + 2;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = i;
            while (i < source.size() && (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_'))
                ++i;
            tokens.push_back(Token{Token::Identifier, source.substr(start, i - start), line});
            continue;
        }
        // A number may start with a point, as in ".5"; a point with no digit after it, as in
        // "v.x", becomes punctuation.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < source.size() && std::isdigit(static_cast<unsigned char>(source[i + 1])))) {
            size_t start = i;
            // Letters are taken in so that suffixes and hexadecimal stay in one token ("1.0f",
            // "0x10"). A sign joins only straight after an e: "1e-3" is one token, while "1-3" is
            // three.
            while (i < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '.' ||
                    ((source[i] == '+' || source[i] == '-') && (source[i - 1] == 'e' || source[i - 1] == 'E'))))
                ++i;
            tokens.push_back(Token{Token::Number, source.substr(start, i - start), line});
            continue;
        }
        if (c == '"') {
            size_t end = source.find('"', i + 1);
            if (end == std::string::npos) {
                error = "(" + std::to_string(line) + "): error X3000: syntax error: unterminated string";
                return false;
            }
            tokens.push_back(Token{Token::Text, source.substr(i + 1, end - i - 1), line});
            i = end + 1;
            continue;
        }
        // Punctuation is one character per token, so "<=" arrives as "<" then "=". Code that
        // matches punctuation can only compare single characters.
        tokens.push_back(Token{Token::Punctuation, std::string(1, c), line});
        ++i;
    }
    return true;
}

// Compares exactly and is case-sensitive. It serves for keywords and names as well as punctuation,
// but never matches a string literal.
bool Is(const Token& token, const char* text)
{
    return token.text == text && token.kind != Token::Text;
}

// The scalar kinds a uniform can have.
enum class Scalar
{
    Float,
    Int,
    Bool,
    Sampler,
};

// The shape of one element of a type, with array sizes kept apart in Declared. The defaults
// describe a plain float.
struct TypeInfo
{
    Scalar scalar = Scalar::Float;
    D3DXPARAMETER_TYPE type = D3DXPT_FLOAT;
    UINT rows = 1;
    UINT columns = 1;
    // Needed beside rows and columns because float1x4 and float4 are both one row of four, yet
    // only the first is laid out by matrix order: stored by columns it takes four registers, and
    // the vector takes one.
    bool matrix = false;
};

// Several names fold into one kind: uint and dword count as Int, half and double as Float.
// Samplers are not found here; SamplerType handles them.
std::optional<Scalar> ScalarNamed(const std::string& name)
{
    if (name == "float" || name == "half" || name == "double" || name == "min16float" || name == "min10float")
        return Scalar::Float;
    if (name == "int" || name == "uint" || name == "dword" || name == "min16int" || name == "min16uint")
        return Scalar::Int;
    if (name == "bool")
        return Scalar::Bool;
    return std::nullopt;
}

// Samplers do not come through here, since their exact type depends on the name and is set by
// SamplerType.
D3DXPARAMETER_TYPE TypeOf(Scalar scalar)
{
    switch (scalar) {
    case Scalar::Int:
        return D3DXPT_INT;
    case Scalar::Bool:
        return D3DXPT_BOOL;
    default:
        return D3DXPT_FLOAT;
    }
}

// "float", "float3", "float4x3", "int2" and the like.
std::optional<TypeInfo> NumericType(const std::string& name)
{
    // Walks back over trailing digits and 'x' to split the name from its shape: "float4x3" gives
    // "float" and "4x3", so 4 rows and 3 columns. Digits inside a name survive, because the walk
    // stops at the first other character: "min16float3" gives "min16float" and "3".
    size_t digits = name.size();
    while (digits > 0 && (std::isdigit(static_cast<unsigned char>(name[digits - 1])) || name[digits - 1] == 'x'))
        --digits;
    std::optional<Scalar> scalar = ScalarNamed(name.substr(0, digits));
    if (!scalar)
        return std::nullopt;
    TypeInfo info;
    info.scalar = *scalar;
    info.type = TypeOf(*scalar);
    std::string shape = name.substr(digits);
    if (shape.empty())
        return info;
    // Gives 0 for anything outside 1 to 4, which doubles as "not a dimension" in the tests below;
    // "float5" is therefore no type.
    auto dimension = [](char c) { return c >= '1' && c <= '4' ? static_cast<UINT>(c - '0') : 0u; };
    if (shape.size() == 1 && dimension(shape[0])) {
        info.columns = dimension(shape[0]);
        return info;
    }
    if (shape.size() == 3 && shape[1] == 'x' && dimension(shape[0]) && dimension(shape[2])) {
        info.rows = dimension(shape[0]);
        info.columns = dimension(shape[2]);
        info.matrix = true;
        return info;
    }
    return std::nullopt;
}

// Rows and columns stay at 1 for these types. The rest of the code recognises them by
// Scalar::Sampler, and the D3DXPT value only goes through to the table.
std::optional<TypeInfo> SamplerType(const std::string& name)
{
    TypeInfo info;
    info.scalar = Scalar::Sampler;
    // The later models' texture objects take the sampler registers the models read textures through (their
    // sampler objects are not tabled: the device's states of the texture's register stand for them).
    if (name == "sampler")
        info.type = D3DXPT_SAMPLER;
    else if (name == "sampler1D" || name == "Texture1D")
        info.type = D3DXPT_SAMPLER1D;
    else if (name == "sampler2D" || name == "Texture2D")
        info.type = D3DXPT_SAMPLER2D;
    else if (name == "sampler3D" || name == "Texture3D")
        info.type = D3DXPT_SAMPLER3D;
    else if (name == "samplerCUBE" || name == "TextureCube")
        info.type = D3DXPT_SAMPLERCUBE;
    else
        return std::nullopt;
    return info;
}

// One uniform or structure member as written, before it has a register. DeclarationsOf fills it in
// and Allocate turns it into a Constant.
struct Declared
{
    std::string name;
    TypeInfo type;
    bool rowMajor = false;
    // The product of all array dimensions, so a[2][3] has 6; it is 1 for something that is not an
    // array.
    UINT elements = 1;
    bool isArray = false;
    // The register set and index the source asked for. When empty, Allocate picks the place.
    std::optional<std::pair<D3DXREGISTER_SET, UINT>> place;
    // The initialiser's numbers in reading order, still unfitted to the type's size. Empty when
    // there is none or it could not be read as plain numbers.
    std::vector<float> defaults;
    std::vector<Declared> members; // a structure's, in their order (none for other types)
};

// The structures declared so far, by name: their members.
using Structures = std::map<std::string, std::vector<Declared>>;

// Base 0 lets strtoul read hexadecimal as well as decimal, and it stops at a suffix, so "4u" is 4.
// Text that does not start with a number gives 0, which the size checks in ParseType and
// DeclarationsOf reject.
UINT NumberValue(const std::string& text)
{
    return static_cast<UINT>(std::strtoul(text.c_str(), nullptr, 0));
}

// The type at tokens[i] ("float4", "matrix<float, 4, 3>", "vector<int, 2>", "sampler2D"); i is
// moved past it.
std::optional<TypeInfo> ParseType(const std::vector<Token>& tokens, size_t& i)
{
    if (i >= tokens.size() || tokens[i].kind != Token::Identifier)
        return std::nullopt;
    const std::string& name = tokens[i].text;
    if (auto sampler = SamplerType(name)) {
        ++i;
        return sampler;
    }
    if (name == "matrix" || name == "vector") {
        bool isMatrix = name == "matrix";
        TypeInfo info;
        // Without a template argument list these stand for float4x4 and float4, which is what the
        // values set here describe.
        info.matrix = isMatrix;
        info.rows = isMatrix ? 4 : 1;
        info.columns = 4;
        ++i;
        if (i < tokens.size() && Is(tokens[i], "<")) {
            // matrix<scalar, rows, columns> or vector<scalar, size>
            size_t parts = isMatrix ? 5 : 3;
            if (i + parts + 1 > tokens.size())
                return std::nullopt;
            std::optional<Scalar> scalar = ScalarNamed(tokens[i + 1].text);
            if (!scalar)
                return std::nullopt;
            info.scalar = *scalar;
            if (isMatrix) {
                info.rows = NumberValue(tokens[i + 3].text);
                info.columns = NumberValue(tokens[i + 5].text);
            } else {
                info.columns = NumberValue(tokens[i + 3].text);
            }
            if (!Is(tokens[i + parts + 1], ">") || info.rows < 1 || info.rows > 4 || info.columns < 1 ||
                info.columns > 4)
                return std::nullopt;
            // Steps over '<', the arguments and '>', leaving i on the declared name.
            i += parts + 2;
        }
        info.type = TypeOf(info.scalar);
        return info;
    }
    std::optional<TypeInfo> numeric = NumericType(name);
    if (numeric)
        ++i;
    return numeric;
}

// Lets InitialValues tell a constructor such as float4(...) from a name whose value it cannot
// know.
bool IsTypeName(const std::string& name)
{
    return name == "matrix" || name == "vector" || NumericType(name) || SamplerType(name);
}

// The numbers of an initialiser ("= 1.5", "= {1, 2}", "= float4(0, -1, 0, 1)"); true and
// false count as 1 and 0. Nothing for one that holds any other name (sampler_state, a
// function, another constant).
std::vector<float> InitialValues(const std::vector<Token>& tokens, size_t begin, size_t end)
{
    std::vector<float> values;
    // Set by a minus sign and used up by the next number, so "{0, -1, 2}" gives 0, -1, 2. Two
    // signs in a row cancel out.
    bool negative = false;
    for (size_t i = begin; i < end; ++i) {
        const Token& token = tokens[i];
        if (token.kind == Token::Number) {
            float value = std::strtof(token.text.c_str(), nullptr);
            values.push_back(negative ? -value : value);
            negative = false;
        } else if (Is(token, "-")) {
            negative = !negative;
        } else if (Is(token, "true") || Is(token, "false")) {
            // These are identifiers to the tokeniser, so they have to be tested before the branch
            // below, which gives up on unknown names.
            values.push_back(Is(token, "true") ? 1.0f : 0.0f);
        } else if (token.kind == Token::Identifier && !IsTypeName(token.text)) {
            // Numbers already read are dropped too: a partly known initialiser yields no defaults
            // rather than wrong ones.
            return {};
        }
    }
    return values;
}

// Takes either case, as in "c5" or "C5". A letter with no set here gives nothing, and the uniform
// is then placed automatically.
std::optional<D3DXREGISTER_SET> SetOfLetter(char letter)
{
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'c':
        return D3DXRS_FLOAT4;
    case 'i':
        return D3DXRS_INT4;
    case 'b':
        return D3DXRS_BOOL;
    case 's':
    case 't': // a texture object's register
        return D3DXRS_SAMPLER;
    default:
        return std::nullopt;
    }
}

// One top-level statement that ended in ';': the uniforms it declares (none for a static,
// a typedef, a prototype or a type the table does not take).
void DeclarationsOf(const std::vector<Token>& tokens, size_t begin, size_t end, bool rowMajorDefault,
                    const Structures& structures, std::vector<Declared>& out)
{
    size_t i = begin;
    bool isStatic = false;
    bool rowMajor = rowMajorDefault;
    // Modifiers may come in any order, and the last of row_major and column_major wins over the
    // default passed in. The first word that is not a modifier ends the loop and should be the
    // type.
    while (i < end && tokens[i].kind == Token::Identifier) {
        const std::string& word = tokens[i].text;
        if (word == "static" || word == "typedef" || word == "groupshared") {
            isStatic = true;
        } else if (word == "row_major") {
            rowMajor = true;
        } else if (word == "column_major") {
            rowMajor = false;
        } else if (word != "uniform" && word != "extern" && word != "const" && word != "shared" && word != "volatile" &&
                   word != "precise" && word != "nointerpolation") {
            break;
        }
        ++i;
    }
    if (isStatic)
        return;
    // Sampler objects are not tabled; a texture object's template argument ("Texture2D<float4>") is skipped.
    if (i < end && (Is(tokens[i], "SamplerState") || Is(tokens[i], "SamplerComparisonState")))
        return;
    // Covers a use such as "struct Light key;", where the keyword precedes a structure that is
    // already known.
    if (i < end && Is(tokens[i], "struct"))
        ++i;
    const std::vector<Declared>* members = nullptr;
    std::optional<TypeInfo> type;
    if (i < end && tokens[i].kind == Token::Identifier && structures.count(tokens[i].text)) {
        members = &structures.at(tokens[i].text);
        // The type is only a filled-in placeholder so that the test below passes; for a structure
        // the later code goes by its members.
        type = TypeInfo{};
        ++i;
    } else {
        type = ParseType(tokens, i);
        if (type && type->scalar == Scalar::Sampler && i < end && Is(tokens[i], "<")) {
            while (i < end && !Is(tokens[i], ">"))
                ++i;
            ++i;
        }
    }
    if (!type)
        return;
    // One turn for each declarator: in "float a = 1, b[4];" both share the type and matrix order,
    // but array size, place and defaults start afresh.
    while (i < end) {
        if (tokens[i].kind != Token::Identifier)
            return;
        Declared declared;
        declared.name = tokens[i].text;
        declared.type = *type;
        declared.rowMajor = rowMajor;
        if (members)
            declared.members = *members;
        ++i;
        if (i < end && Is(tokens[i], "("))
            return; // a function prototype
        // Each turn takes one dimension, a literal number between brackets. A size of 0 or above
        // 65536 ends the statement, and declarators already appended stay.
        while (i + 2 < end && Is(tokens[i], "[") && tokens[i + 1].kind == Token::Number && Is(tokens[i + 2], "]")) {
            UINT count = NumberValue(tokens[i + 1].text);
            if (count == 0 || count > 65536)
                return;
            declared.elements *= count;
            declared.isArray = true;
            i += 3;
        }
        // Semantics, register places and annotations, up to an initialiser or the next name.
        while (i < end && !Is(tokens[i], "=") && !Is(tokens[i], ",")) {
            if (Is(tokens[i], ":") && i + 1 < end && Is(tokens[i + 1], "register")) {
                size_t close = i + 2;
                while (close < end && !Is(tokens[close], ")"))
                    ++close;
                // register(c5) or register(vs, c5): the place is the last name before ')'.
                if (close < end && close > i + 3 && tokens[close - 1].kind == Token::Identifier) {
                    // The letter picks the set and the digits the index: "c5" gives
                    // (D3DXRS_FLOAT4, 5). The letter outranks the type, so an int placed at c5 is
                    // tabled among the float registers.
                    const std::string& place = tokens[close - 1].text;
                    std::optional<D3DXREGISTER_SET> set = place.empty() ? std::nullopt : SetOfLetter(place[0]);
                    bool digits = place.size() > 1;
                    for (size_t k = 1; k < place.size(); ++k)
                        digits = digits && std::isdigit(static_cast<unsigned char>(place[k]));
                    if (set && digits)
                        declared.place = std::make_pair(*set, NumberValue(place.substr(1)));
                }
                i = close;
            } else if (Is(tokens[i], "<")) {
                // Steps over an annotation as a whole, so that an '=' or ',' inside it does not
                // end this loop early.
                int depth = 0;
                for (; i < end; ++i) {
                    depth += Is(tokens[i], "<") ? 1 : (Is(tokens[i], ">") ? -1 : 0);
                    if (depth == 0)
                        break;
                }
            }
            ++i;
        }
        if (i < end && Is(tokens[i], "=")) {
            size_t start = ++i;
            int depth = 0;
            // Only a comma outside brackets ends the initialiser: in "float2 a = {1, 2}, b;" the
            // comma after 1 is at depth 1 and the one after '}' at depth 0.
            while (i < end && !(depth == 0 && Is(tokens[i], ","))) {
                depth += (Is(tokens[i], "{") || Is(tokens[i], "(")) ? 1 : 0;
                depth -= (Is(tokens[i], "}") || Is(tokens[i], ")")) ? 1 : 0;
                ++i;
            }
            declared.defaults = InitialValues(tokens, start, i);
        }
        out.push_back(std::move(declared));
        if (i < end && Is(tokens[i], ","))
            ++i;
    }
}

// Registers for a single element; callers multiply by the array size. The set is passed in rather
// than taken from the type because an explicit place can change it: a bool4 takes four registers
// in the bool set but one in the float set.
UINT DeclaredRegisters(const Declared& declared, D3DXREGISTER_SET set)
{
    if (!declared.members.empty()) {
        UINT count = 0;
        // Members are all counted as float registers, whatever their scalar type, since a
        // structure is one run in that set.
        for (const Declared& member : declared.members)
            count += DeclaredRegisters(member, D3DXRS_FLOAT4) * member.elements;
        return count;
    }
    if (set == D3DXRS_SAMPLER)
        return 1;
    if (set == D3DXRS_BOOL)
        return declared.type.rows * declared.type.columns;
    if (!declared.type.matrix)
        return 1;
    // A matrix takes one register for each row or column, by its storage order: float4x3 takes 4
    // when row-major and 3 when column-major.
    return declared.rowMajor ? declared.type.rows : declared.type.columns;
}

D3DXREGISTER_SET NaturalSet(Scalar scalar)
{
    switch (scalar) {
    case Scalar::Int:
        return D3DXRS_INT4;
    case Scalar::Bool:
        return D3DXRS_BOOL;
    case Scalar::Sampler:
        return D3DXRS_SAMPLER;
    default:
        return D3DXRS_FLOAT4;
    }
}

// Builds the table record except for the register index, which Allocate sets for top-level
// uniforms. It calls itself for structure members, so nested structures become nested records.
Constant ConstantOf(const Declared& d, const std::string& name, D3DXREGISTER_SET set)
{
    Constant constant;
    constant.name = name;
    constant.registerSet = set;
    constant.type = d.type.type;
    constant.rows = d.type.rows;
    constant.columns = d.type.columns;
    constant.elements = d.elements;
    // Covers the whole array: a column-major float4x3 with 10 elements takes 3 * 10 = 30
    // registers.
    constant.registerCount = DeclaredRegisters(d, set) * d.elements;
    if (!d.members.empty()) {
        // A structure: one record with its members', each from its place in the structure's run of float
        // registers; its columns are the components of all its members (an element's).
        constant.parameterClass = D3DXPC_STRUCT;
        constant.type = D3DXPT_VOID;
        constant.rows = 1;
        constant.columns = 0;
        UINT offset = 0;
        for (const Declared& member : d.members) {
            Constant record = ConstantOf(member, member.name, D3DXRS_FLOAT4);
            // Relative to the structure's start, not an absolute register. For { float4x4 m;
            // float3 v; } m is at 0 and v at 4; the structure takes 5 registers and its columns
            // come to 16 + 3 = 19.
            record.registerIndex = offset;
            offset += record.registerCount;
            constant.columns += record.rows * record.columns * record.elements;
            constant.members.push_back(std::move(record));
        }
        return constant;
    }
    if (d.type.scalar == Scalar::Sampler)
        constant.parameterClass = D3DXPC_OBJECT;
    else if (d.type.matrix)
        constant.parameterClass = d.rowMajor ? D3DXPC_MATRIX_ROWS : D3DXPC_MATRIX_COLUMNS;
    else
        constant.parameterClass = d.type.columns == 1 ? D3DXPC_SCALAR : D3DXPC_VECTOR;
    // The number of components the defaults must fill: float4x3 with 2 elements needs 24. The
    // resize below pads a short list with zeros and cuts a long one.
    size_t size = static_cast<size_t>(d.type.rows) * d.type.columns * d.elements;
    if (!d.defaults.empty() && d.type.scalar != Scalar::Sampler) {
        constant.defaults = d.defaults;
        constant.defaults.resize(size, 0.0f);
    }
    return constant;
}

// Explicit places first, then the lowest free run of each set in declaration order. A structure (an array of
// them, element after element) takes one run of float registers for all its members.
std::vector<Constant> Allocate(const std::vector<Declared>& declared)
{
    std::vector<Constant> constants;
    // One list of marks per register set, indexed by the D3DXREGISTER_SET value itself, which runs
    // from 0 to 3.
    std::vector<std::vector<bool>> used(4);
    auto taken = [&](D3DXREGISTER_SET set, UINT first, UINT count) {
        std::vector<bool>& marks = used[set];
        for (UINT r = first; r < first + count; ++r) {
            // Registers past the end of the marks count as free, so the search below always finds
            // a run.
            if (r < marks.size() && marks[r])
                return true;
        }
        return false;
    };
    auto take = [&](D3DXREGISTER_SET set, UINT first, UINT count) {
        std::vector<bool>& marks = used[set];
        if (marks.size() < first + count)
            marks.resize(first + count, false);
        for (UINT r = first; r < first + count; ++r)
            marks[r] = true;
    };
    // First pass: build every record and mark the explicit places. With "float4 a; float4 b :
    // register(c0);" b has c0 before a is looked at, so a goes to c1. The records stay in step
    // with declared by index, which the two loops below rely on.
    for (const Declared& d : declared) {
        const D3DXREGISTER_SET natural = d.members.empty() ? NaturalSet(d.type.scalar) : D3DXRS_FLOAT4;
        Constant constant = ConstantOf(d, d.name, d.place ? d.place->first : natural);
        if (d.place) {
            constant.registerIndex = d.place->second;
            take(constant.registerSet, constant.registerIndex, constant.registerCount);
        }
        constants.push_back(std::move(constant));
    }
    for (size_t k = 0; k < constants.size(); ++k) {
        if (declared[k].place)
            continue;
        Constant& constant = constants[k];
        UINT first = 0;
        // The run must be unbroken, and a gap too short for one uniform stays open for a later
        // one. With c2 taken, a float4x4 gets c3 to c6 and a float4 after it gets c0.
        while (taken(constant.registerSet, first, constant.registerCount))
            ++first;
        constant.registerIndex = first;
        take(constant.registerSet, first, constant.registerCount);
    }
    // A structure placed in another set than the float registers is not tabled.
    std::vector<Constant> tabled;
    for (size_t k = 0; k < constants.size(); ++k)
        if (declared[k].members.empty() || constants[k].registerSet == D3DXRS_FLOAT4)
            tabled.push_back(std::move(constants[k]));
    return tabled;
}

// The uniform parameters of a function's list between tokens[open] '(' and tokens[close] ')', named
// with a '$' before their own names as the compiler's table names them.
void UniformParameters(const std::vector<Token>& tokens, size_t open, size_t close, bool rowMajor,
                       const Structures& structures, std::vector<Declared>& out)
{
    size_t begin = open + 1;
    int depth = 0;
    for (size_t k = open + 1; k <= close; ++k) {
        // Angle brackets count as nesting as well, so the commas in "matrix<float, 4, 3>" do not
        // split a parameter.
        depth += (Is(tokens[k], "(") || Is(tokens[k], "<")) ? 1 : 0;
        // The list's own ')' is left out of the depth; at that index the loop instead finishes the
        // last parameter, which has no comma after it.
        depth -= (Is(tokens[k], ")") || Is(tokens[k], ">")) && k != close ? 1 : 0;
        if (k != close && !(depth == 0 && Is(tokens[k], ",")))
            continue;
        bool uniform = false;
        // The word may stand among other modifiers, so the leading identifiers are searched up to
        // the first other token. Parameters without it are per-vertex or per-pixel inputs and get
        // no register.
        for (size_t t = begin; t < k && tokens[t].kind == Token::Identifier; ++t)
            uniform = uniform || tokens[t].text == "uniform";
        if (uniform) {
            std::vector<Declared> parameter;
            DeclarationsOf(tokens, begin, k, rowMajor, structures, parameter);
            for (Declared& d : parameter) {
                d.name = "$" + d.name;
                out.push_back(std::move(d));
            }
        }
        begin = k + 1;
    }
}

} // namespace

// Keeps two positions: start is the first token of the current statement and i the one being
// looked at. When tokenising fails the summary is left untouched; after that it is reset, and its
// constants are filled only on success.
bool ScanHlsl(const std::string& source, bool rowMajor, const std::string& entry, HlslSummary& summary,
              std::string& error)
{
    std::vector<Token> tokens;
    if (!Tokenise(source, tokens, error))
        return false;
    summary = HlslSummary{};
    std::vector<Declared> declared;
    Structures structures;
    size_t start = 0;
    size_t i = 0;
    // Expects at on a '{' and leaves it on the matching '}'. False means the tokens ran out first.
    auto skipBraces = [&](size_t& at) {
        int depth = 0;
        for (; at < tokens.size(); ++at) {
            depth += Is(tokens[at], "{") ? 1 : (Is(tokens[at], "}") ? -1 : 0);
            if (depth == 0)
                return true;
        }
        return false;
    };
    auto unexpectedEnd = [&]() {
        int line = tokens.empty() ? 1 : tokens.back().line;
        error = "(" + std::to_string(line) + "): error X3000: syntax error: unexpected end of file";
        return false;
    };
    while (i < tokens.size()) {
        const Token& token = tokens[i];
        if (Is(token, ";")) {
            DeclarationsOf(tokens, start, i, rowMajor, structures, declared);
            start = ++i;
            continue;
        }
        if (!Is(token, "{")) {
            ++i;
            continue;
        }
        // What stands before the '{' decides what the braces are: an '=' makes them an
        // initialiser, a '(' a function body.
        bool initialiser = false, function = false;
        for (size_t k = start; k < i; ++k) {
            initialiser = initialiser || Is(tokens[k], "=");
            function = function || Is(tokens[k], "(");
        }
        // Checked against the '(' test because a buffer's header can hold one too, as in "cbuffer
        // Frame : register(b0) {".
        bool typeBody = start < i && (Is(tokens[start], "struct") || Is(tokens[start], "cbuffer") ||
                                      Is(tokens[start], "tbuffer") || Is(tokens[start], "technique") ||
                                      Is(tokens[start], "technique10") || Is(tokens[start], "interface"));
        const size_t open = i;
        if (!skipBraces(i))
            return unexpectedEnd();
        ++i;
        // start is left alone, so the ';' that follows hands DeclarationsOf the whole statement,
        // braces included.
        if (initialiser)
            continue; // the statement goes on to its ';'
        if (function && !typeBody) {
            // The function's name is the last name before the first '('.
            for (size_t k = start; k + 1 < open; ++k) {
                if (Is(tokens[k + 1], "(") && tokens[k].kind == Token::Identifier) {
                    summary.functions.insert(tokens[k].text);
                    // The entry's uniform parameters are declared where it stands.
                    size_t close = open;
                    while (close > k + 1 && !Is(tokens[close], ")"))
                        --close;
                    // Only the entry point's parameters are tabled. They join the same list as the
                    // globals, so automatic places are given to them after the globals above the
                    // function and before those below it.
                    if (tokens[k].text == entry && close > k + 1)
                        UniformParameters(tokens, k + 1, close, rowMajor, structures, declared);
                    break;
                }
            }
            // A function body needs no ';' after it, so the next statement begins right here. Its
            // contents were skipped whole, which keeps local variables out of the table.
            start = i;
            continue;
        }
        const bool buffer = Is(tokens[start], "cbuffer") || Is(tokens[start], "tbuffer");
        if (typeBody && (buffer || Is(tokens[start], "struct"))) {
            // A buffer's members are uniforms as the top level's are; a structure's are kept for the
            // uniforms of its type.
            std::vector<Declared> members;
            size_t from = open + 1;
            // i is already past the closing brace, so this bound stops k just before it.
            for (size_t k = open + 1; k + 1 < i; ++k) {
                if (Is(tokens[k], ";")) {
                    DeclarationsOf(tokens, from, k, rowMajor, structures, members);
                    from = k + 1;
                }
            }
            if (buffer) {
                for (Declared& member : members)
                    declared.push_back(std::move(member));
                // The ';' after a buffer's closing brace is optional, so it is skipped only when
                // present.
                if (i < tokens.size() && Is(tokens[i], ";"))
                    ++i;
                start = i;
                continue;
            }
            // A structure without a name is not kept, as no later declaration could refer to it.
            if (start + 1 < open && tokens[start + 1].kind == Token::Identifier)
                structures[tokens[start + 1].text] = std::move(members);
        }
        // A struct or buffer body: whatever follows up to ';' is not a uniform this table takes.
        while (i < tokens.size() && !Is(tokens[i], ";"))
            ++i;
        if (i < tokens.size())
            ++i;
        start = i;
    }
    // Tokens left over belong to a statement that never reached its ';' or body.
    if (start < tokens.size())
        return unexpectedEnd();
    summary.constants = Allocate(declared);
    return true;
}

} // namespace plat::d3dx9
