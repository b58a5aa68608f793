// The rule actions of the theme grammar: values, integer expressions, names, statements and blocks.

#include "client/theme/language/ThemeParser.h"

#include "client/theme/language/PropertyClass.h"
#include "client/theme/language/ThemeAssign.h"

#include <gfc/GPropertyMapInterface.h>
#include <gfc/GType.h>

#include <climits>

// ReduceResourcePath passes a path through this twice: once on the literal before it is resolved,
// and once on the opened directory's full path before it is kept.
std::string ThemeSlashes(const std::string& text);

namespace {

// Borrows the value and leaves it in the entry. The result is null when the entry is empty or
// holds another kind of stack value, such as a list or a scope, so callers test it before use.
ThemeValue* ValueOf(ThemeStackEntry& entry)
{
    return dynamic_cast<ThemeValue*>(entry.value.get());
}

// Moves the value out to the caller and leaves the entry empty. The type is tested before
// release(), because releasing first would lose ownership of an object of another type; such an
// entry keeps what it holds and the caller gets null.
std::unique_ptr<ThemeValue> TakeValue(ThemeStackEntry& entry)
{
    if (!dynamic_cast<ThemeValue*>(entry.value.get()))
        return nullptr;
    return std::unique_ptr<ThemeValue>(static_cast<ThemeValue*>(entry.value.release()));
}

// The id a block head's reduction leaves for its block.
class ThemeIdHolder : public ThemeStackValue
{
public:
    explicit ThemeIdHolder(uint16_t propertyId) : id(propertyId) {}
    uint16_t id;
};

// Zero means "no id" throughout these actions. An entry without a ThemeIdHolder yields 0, which
// StoreBlockMap and StoreSkin report as an error instead of storing under it.
uint16_t HeldId(ThemeStackEntry& entry)
{
    auto* holder = dynamic_cast<ThemeIdHolder*>(entry.value.get());
    return holder ? holder->id : 0;
}

// A leading dot marks a name whose prefix could not be supplied: case 56 reports the error and
// leaves the dot in place. Statement rules test for it and skip the name quietly, so one mistake
// gives one message.
bool Dotted(const std::string& name)
{
    return !name.empty() && name[0] == '.';
}

const char* TypeName(uint16_t id)
{
    const GType* type = GPropertyId::GetType(id);
    // An id without a type gives an empty string, so the result can always be passed to a %s in an
    // error message.
    return type ? type->DisplayText().c_str() : "";
}

// Unquoted literal text.
std::string Unquote(const std::string& text)
{
    // Cuts off the first and last characters whatever they are, and processes no escapes: a
    // five-character token "abc" with its quotes becomes abc. Text shorter than two characters
    // gives an empty string, which also keeps size() - 2 from wrapping.
    return text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
}

} // namespace

// Scope records: made by the empty productions, they undo what they changed when released.
class ThemeScope : public ThemeStackValue
{
public:
    // Depth zero is the outer file scope, the only place where cases 10 and 11 accept their
    // statements. A derived destructor runs before this class's own, so a scope gives back its
    // particular state first and lowers the depth last.
    explicit ThemeScope(ThemeParser& parser) : m_kParser(parser) { ++m_kParser.m_iBlockDepth; }
    ~ThemeScope() override { --m_kParser.m_iBlockDepth; }

protected:
    ThemeParser& m_kParser;
};

namespace {

// With blocks A and B nested, the prefix goes from "A" to "B" and back to "A". That works only if
// scopes are released innermost first, since each one restores what it saw when it was made; the
// other scopes below depend on the same order.
class WithScope : public ThemeScope
{
public:
    WithScope(ThemeParser& parser, std::string& prefix, const std::string& name)
        : ThemeScope(parser), m_kPrefix(prefix), m_kSaved(prefix)
    {
        prefix = name;
    }
    // A swap allocates nothing, so giving the prefix back cannot fail while the stack unwinds.
    ~WithScope() override { m_kPrefix.swap(m_kSaved); }

private:
    std::string& m_kPrefix;
    std::string m_kSaved;
};

// While this lives, the target is a fresh map, so assignments inside the block fill that map and
// not the enclosing one. Saved() keeps the enclosing map within reach for StoreBlockMap, which
// runs before the scope is released and so cannot find it through the parser's target.
class MapScope : public ThemeScope
{
public:
    MapScope(ThemeParser& parser, GRef<GPropertyInterface>& target) : ThemeScope(parser), m_kTarget(target)
    {
        m_kSaved = target;
        // The nothrow form turns a failed allocation into a null map instead of an exception;
        // StoreBlockMap checks Map() and then stores nothing.
        GPropertyInterface* map = new (std::nothrow) GPropertyInterface();
        m_kMap.Adopt(map);
        target = m_kMap;
    }
    ~MapScope() override { m_kTarget = m_kSaved; }
    GPropertyInterface* Map() const { return m_kMap.Get(); }
    GPropertyInterface* Saved() const { return m_kSaved.Get(); }

private:
    GRef<GPropertyInterface>& m_kTarget;
    GRef<GPropertyInterface> m_kSaved;
    GRef<GPropertyInterface> m_kMap;
};

// Gives a skin block its own skin object and layer numbering from 0. The outer skin and its next
// index are saved, so a nested skin block does not disturb the numbering of the one around it.
class SkinScope : public ThemeScope
{
public:
    SkinScope(ThemeParser& parser, GRef<GObject>& skin, int& layerIndex, ThemeSkinCompiler* compiler)
        : ThemeScope(parser), m_kSkin(skin), m_iLayerIndex(layerIndex), m_kSaved(skin), m_iSavedIndex(layerIndex)
    {
        GRef<GObject> fresh;
        // Without a compiler the current skin is empty for the whole block. The block is still
        // parsed, but case 42 compiles no layers and StoreSkin prints a notice in place of
        // storing.
        if (compiler)
            fresh.Adopt(compiler->NewSkin());
        skin = fresh;
        layerIndex = 0;
    }
    ~SkinScope() override
    {
        m_kSkin = m_kSaved;
        m_iLayerIndex = m_iSavedIndex;
    }

private:
    GRef<GObject>& m_kSkin;
    int& m_iLayerIndex;
    GRef<GObject> m_kSaved;
    int m_iSavedIndex;
};

using TagMap = std::map<std::string, std::unique_ptr<ThemeValue>>;

// Owns the tags gathered for one layer and publishes them through the parser's pointer, where case
// 48 adds to them. Case 42 hands them to the compiler before releasing the scope.
class LayerScope : public ThemeScope
{
public:
    LayerScope(ThemeParser& parser, TagMap*& current) : ThemeScope(parser), m_kCurrent(current), m_pkSaved(current)
    {
        current = &m_kTags;
    }
    // This runs before m_kTags is destroyed, so the parser's pointer never refers to a map that is
    // gone.
    ~LayerScope() override { m_kCurrent = m_pkSaved; }
    TagMap& Tags() { return m_kTags; }

private:
    TagMap*& m_kCurrent;
    TagMap* m_pkSaved;
    TagMap m_kTags;
};

} // namespace

// Splits the productions between two switches: 19, 21 to 27 and 50 upwards yield names and values,
// the rest are statements and blocks. For example, 20 and 28 go to ReduceStatement. A new
// production number must land on the side that has its case, because both defaults accept an
// unknown number without doing anything.
bool ThemeParser::Reduce(ThemeParseDriver& driver, int production, ThemeStackEntry* rs, int count,
                         ThemeStackEntry& result)
{
    if (production >= 50 || production == 19 || (production >= 21 && production <= 27))
        return ReduceValue(production, rs, count, result);
    return ReduceStatement(driver, production, rs, count, result);
}

// Several cases, such as 27 and the arithmetic, change the value held by rs[0] in place and do not
// assign result; others build a new value and put it there. Errors in the theme text are reported
// through Error, and the function still returns true.
bool ThemeParser::ReduceValue(int production, ThemeStackEntry* rs, int count, ThemeStackEntry& result)
{
    (void)count;
    switch (production) {
    case 19:
        // Joins names with commas and no spaces, so three names reduced in two steps become
        // "A,B,C". Case 17 appends such text to the namespace list it registers.
        result.text = rs[0].text + "," + rs[2].text;
        return true;
    case 23: {
        // Taking the arguments out of the entry makes them a local, freed on each way out of this
        // case, after Parse has read them.
        auto arguments = std::unique_ptr<ThemeStackValue>(std::move(rs[2].value));
        auto* list = dynamic_cast<ThemeValueList*>(arguments.get());
        auto found = m_kClassMap.find(rs[0].text);
        if (found == m_kClassMap.end()) {
            Error("Type", rs[0].line, rs[0].column, "Property class '%s' not found", rs[0].text.c_str());
            result.value.reset();
            return true;
        }
        void* data = nullptr;
        ThemeValueList empty;
        // Parse allocates the data and reports its own errors through the parser. A failure
        // therefore only clears the result, and the enclosing statement later finds no value and
        // skips its assignment.
        if (!found->second->Parse(data, *this, list ? *list : empty)) {
            result.value.reset();
            return true;
        }
        // The data is owned at once, so that a value that cannot be made frees it.
        std::unique_ptr<TypedObject> object(new (std::nothrow) TypedObject(found->second, data));
        // A failed nothrow allocation runs no constructor, so nothing owns the data yet. It has to
        // go back through the class that made it, since only that class knows the type behind the
        // void pointer.
        if (!object) {
            found->second->DestroyData(data);
            result.value.reset();
            return true;
        }
        result.value = ThemeValue::MakeTyped(std::move(object), rs[0].line, rs[0].column);
        return true;
    }
    case 25:
        result.value = std::make_unique<ThemeValueList>();
        return true;
    case 26: {
        auto list = std::make_unique<ThemeValueList>();
        // An argument that produced no value is still added, as a null entry, so the arguments
        // after it keep their positions. Readers of the list must allow for null entries.
        list->values.push_back(TakeValue(rs[0]));
        result.value = std::move(list);
        return true;
    }
    case 27:
        if (auto* list = dynamic_cast<ThemeValueList*>(rs[0].value.get()))
            list->values.push_back(TakeValue(rs[2]));
        return true;
    case 52: {
        // Takes the byte after the opening quote. It is signed, so 'A' gives 65 while a byte of
        // 0xFF gives -1; a token too short to have that byte gives 0.
        int8_t byte = rs[0].text.size() > 1 ? static_cast<int8_t>(rs[0].text[1]) : 0;
        result.value = ThemeValue::MakeInteger(byte, rs[0].line, rs[0].column);
        return true;
    }
    case 53:
        result.value = ThemeValue::MakeString(GString::FromUtf8(Unquote(rs[0].text).c_str()), rs[0].line,
                                              rs[0].column);
        return true;
    case 54:
        result.value = ThemeValue::MakeIdentifier(rs[0].text.c_str(), rs[0].line, rs[0].column);
        return true;
    case 56:
        // Expands a dotted name with the innermost with block's name: prefix "Button" and name
        // "Color" give "Button_Color". Without a prefix the dot stays on the text as the mark that
        // Dotted looks for.
        if (!m_kWithPrefix.empty()) {
            result.text = m_kWithPrefix + "_" + rs[1].text;
        } else {
            Error("Syntax", rs[0].line, rs[0].column, "No with block context available for '.%s'", rs[1].text.c_str());
            result.text = "." + rs[1].text;
        }
        return true;
    case 58: case 59: case 60: case 61: case 62: case 63: case 64: case 65: {
        ThemeValue* left = ValueOf(rs[0]);
        ThemeValue* right = ValueOf(rs[2]);
        bool leftInt = left && left->kind == ThemeValue::Integer;
        bool rightInt = right && right->kind == ThemeValue::Integer;
        // Arithmetic needs two integers. If the right operand is not one, it becomes the result;
        // otherwise the faulty left operand stays where it is. Either way the bad operand is
        // carried on without another message.
        if (!leftInt || !rightInt) {
            if (!rightInt)
                result.value = std::move(rs[2].value);
            return true;
        }
        // The sums are done on unsigned copies, because signed overflow is undefined in C++ while
        // unsigned arithmetic wraps. INT64_MAX + 1 thus becomes INT64_MIN once it is cast back.
        uint64_t a = static_cast<uint64_t>(left->integer), b = static_cast<uint64_t>(right->integer);
        char op = rs[1].text.empty() ? '?' : rs[1].text[0];
        // Tested before the switch, since integer division by zero is undefined. The invalid value
        // is not an Integer, so an enclosing expression passes it upwards by the rule above.
        if ((op == '/' || op == '%') && b == 0) {
            Error("Value", rs[1].line, rs[1].column, "Divide by ZERO in numeric expression");
            result.value = ThemeValue::MakeInvalid(left->line, left->column);
            return true;
        }
        // Division and remainder need the signed operands: -6 / 2 must be -3, which the unsigned
        // forms would not give. Both guard INT64_MIN with -1, the one pair whose quotient
        // overflows.
        int64_t sa = left->integer, sb = right->integer;
        uint64_t r = 0;
        switch (op) {
        case '+': r = a + b; break;
        case '-': r = a - b; break;
        case '*': r = a * b; break;
        // The one quotient that does not fit wraps as the sum does.
        case '/': r = (sa == INT64_MIN && sb == -1) ? a : static_cast<uint64_t>(sa / sb); break;
        case '%': r = (sa == INT64_MIN && sb == -1) ? 0 : static_cast<uint64_t>(sa % sb); break;
        case '&': r = a & b; break;
        case '|': r = a | b; break;
        case '^': r = a ^ b; break;
        default: break;
        }
        left->integer = static_cast<int64_t>(r);
        return true;
    }
    case 67: case 68: {
        ThemeValue* inner = ValueOf(rs[1]);
        // Negation also goes through unsigned, so negating INT64_MIN gives INT64_MIN again and not
        // undefined behaviour. An operand that is not an integer is passed on unchanged.
        if (inner && inner->kind == ThemeValue::Integer)
            inner->integer = production == 67 ? static_cast<int64_t>(0 - static_cast<uint64_t>(inner->integer))
                                              : ~inner->integer;
        result.value = std::move(rs[1].value);
        return true;
    }
    case 69:
        result.value = std::move(rs[1].value);
        return true;
    case 70: case 71: case 72: {
        const std::string& text = rs[0].text;
        unsigned base = production == 70 ? 10 : production == 71 ? 8 : 16;
        // Skips the base prefix: nothing for decimal, one character for octal, two for
        // hexadecimal. "017" is read from its 1 and gives 15; "0x1F" is read from its 1 and gives
        // 31.
        size_t start = production == 70 ? 0 : production == 71 ? 1 : 2;
        uint64_t number = 0;
        bool tooLarge = false;
        for (size_t i = start; i < text.size(); ++i) {
            char c = text[i];
            unsigned digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10;
            // Asks whether number * base + digit would exceed 64 bits before computing it. In
            // decimal, 1844674407370955161 may still take a 5, reaching UINT64_MAX, but a 6 lowers
            // the limit by one and is refused.
            if (number > (UINT64_MAX - digit) / base) {
                tooLarge = true;
                break;
            }
            number = number * base + digit;
        }
        if (tooLarge) {
            Error("Value", rs[0].line, rs[0].column, "Numeric value '%s' too large", text.c_str());
            result.value = ThemeValue::MakeInvalid(rs[0].line, rs[0].column);
        } else {
            // The full unsigned range is accepted and then read as signed, so 0xFFFFFFFFFFFFFFFF
            // becomes -1.
            result.value = ThemeValue::MakeInteger(static_cast<int64_t>(number), rs[0].line, rs[0].column);
        }
        return true;
    }
    default:
        return true;
    }
}

// Replaces the resource directory and its path together, and only after the directory has been
// opened. On an error both keep their earlier values.
void ThemeParser::ReduceResourcePath(ThemeStackEntry& keyword, ThemeStackEntry& token)
{
    if (m_iBlockDepth != 0) {
        Error("Syntax", keyword.line, keyword.column, "'resource_path' is only allowed in the outer file scope");
        return;
    }
    std::string path = ThemeSlashes(Unquote(token.text));
    ResolvedPath resolved = ResolvePath(path, m_kWorkingPath, m_kCurrentPath);
    GRef<GSysDirectory> directory;
    // A path outside the working directory is never opened. It leaves the directory empty and so
    // ends in the same error as a directory that cannot be opened.
    if (IsInsideWorkingDirectory(resolved.full))
        directory.Adopt(GSysDirectory::Open(GString::FromUtf8(resolved.full.c_str())));
    if (!directory) {
        std::string shown = resolved.root;
        // A path resolved without a root is shown beneath the current path, so the message tells
        // where the search took place. The empty test comes first because back() on an empty
        // string is undefined.
        if (shown.empty()) {
            shown = m_kCurrentPath;
            if (shown.empty() || shown.back() != '/')
                shown += "/";
        }
        shown += resolved.directory + resolved.name;
        Error("File", token.line, token.column, "Unable to find resource directory '%s'", shown.c_str());
        return;
    }
    m_kResourceDirectory = directory;
    m_kResourcePath = ThemeSlashes(directory->GetFullPath().ToUtf8());
}

// Puts a finished block's map into the enclosing map under the id. It must run while the scope is
// alive, as the scope holds both maps; a missing map on either side ends it without a message.
void ThemeParser::StoreBlockMap(ThemeStackEntry& head, ThemeStackEntry& scope, uint16_t id)
{
    auto* record = dynamic_cast<MapScope*>(scope.value.get());
    if (!record || !record->Map() || !record->Saved())
        return;
    GPropertyValue value;
    value.kind = GPropertyValue::Object;
    value.object = record->Map();
    if (id == 0) {
        Error("Decl", head.line, head.column, "Error adding interface property '%s' to the map", head.text.c_str());
        return;
    }
    record->Saved()->Properties().Set(id, value);
}

// Stores the finished skin in the current target, which a skin block leaves unchanged. It must run
// before the SkinScope is released, because that puts the outer skin back into m_kCurrentSkin.
void ThemeParser::StoreSkin(ThemeStackEntry& head, uint16_t id)
{
    GObject* skin = m_kCurrentSkin.Get();
    if (!skin) {
        if (!m_pkSkins)
            fprintf(stderr, "ThemeParser: no skin compiler, the skin '%s' is not stored\n", head.text.c_str());
        return;
    }
    if (id == 0 || !m_kTarget) {
        Error("Decl", head.line, head.column, "Error adding skin property '%s' to the map", head.text.c_str());
        // A skin that cannot be stored is withdrawn from the compiler that made it, while the
        // current skin reference still keeps it at hand.
        if (m_pkSkins)
            m_pkSkins->WithdrawSkin(*this, skin);
        return;
    }
    m_kTarget->Properties().SetObject(id, skin);
}

// Block rules follow one pattern: an empty production makes a scope, the statements inside work on
// the state it changed, and the closing rule stores the outcome and then resets the scope. Storing
// after the reset would see the enclosing block's state.
bool ThemeParser::ReduceStatement(ThemeParseDriver& driver, int production, ThemeStackEntry* rs, int count,
                                  ThemeStackEntry& result)
{
    (void)count;
    switch (production) {
    case 8:
        rs[2].value.reset();
        return true;
    case 9:
        Error("Syntax", rs[4].line, rs[4].column, "Unexpected '%s' in the with block", rs[4].text.c_str());
        rs[2].value.reset();
        return true;
    case 10:
        if (m_iBlockDepth != 0)
            Error("Syntax", rs[0].line, rs[0].column, "'include' is only allowed in the outer file scope");
        else
            IncludeFile(GString::FromUtf8(Unquote(rs[1].text).c_str()));
        return true;
    case 11:
        ReduceResourcePath(rs[0], rs[1]);
        return true;
    case 12: {
        // The production is empty and has no entries of its own, so the block's name is read from
        // the stack entry beneath it. A missing entry gives an empty prefix, which case 56 treats
        // as no with block.
        const ThemeStackEntry* name = driver.Below(0);
        result.value = std::make_unique<WithScope>(*this, m_kWithPrefix, name ? name->text : std::string());
        return true;
    }
    case 13: {
        std::unique_ptr<ThemeValue> value = TakeValue(rs[2]);
        // No value means the expression has already failed, and a dotted name has already been
        // reported, so both end here without a second message.
        if (!value || Dotted(rs[0].text))
            return true;
        uint16_t id = GPropertyId::FindByName(rs[0].text.c_str());
        if (id)
            AssignValue(*value, *this, m_kTarget.Get(), id, rs[0].line, rs[0].column);
        else
            Error("Type", rs[0].line, rs[0].column, "PropertyId '%s' not registered", rs[0].text.c_str());
        return true;
    }
    case 14: {
        if (Dotted(rs[0].text) || Dotted(rs[2].text) || Dotted(rs[4].text))
            return true;
        uint16_t dest = GPropertyId::FindByName(rs[0].text.c_str());
        if (!dest) {
            Error("Type", rs[0].line, rs[0].column, "Assignment destination PropertyId '%s' not registered",
                  rs[0].text.c_str());
            return true;
        }
        uint16_t source = GPropertyId::FindByName(rs[2].text.c_str());
        if (!source) {
            Error("Decl", rs[2].line, rs[2].column, "Assignment source map propertyId '%s' not found",
                  rs[2].text.c_str());
            return false;
        }
        uint16_t index = GPropertyId::FindByName(rs[4].text.c_str());
        if (!index) {
            Error("Decl", rs[4].line, rs[4].column, "Indirect lookup index propertyId '%s' not found",
                  rs[4].text.c_str());
            return false;
        }
        const GType* destType = GPropertyId::GetType(dest);
        const GType* indexType = GPropertyId::GetType(index);
        // The value looked up by the index id stands in for the destination, so the index type
        // must equal the destination type or be assignable to it. The source must be a property
        // interface, since it is the map searched.
        if (indexType != destType && !GType::IsAssignable(indexType, destType)) {
            Error("Type", rs[4].line, rs[4].column, "Type of id '%s' does not match lookup index id '%s', '%s' expected",
                  rs[0].text.c_str(), rs[4].text.c_str(), TypeName(dest));
            return false;
        }
        if (!GType::IsKindOfClass(GPropertyId::GetType(source), "GPropertyInterface")) {
            Error("Type", rs[2].line, rs[2].column,
                  "Type of indirect lookup id '%s' is not convertible to GPropertyInterface", rs[2].text.c_str());
            return false;
        }
        GPropertyMapInterface(m_kTarget.Get())
            .AddIndirectLookup(dest, source, index, GFC_PMI_DELEGATE | GFC_PMI_INDIRECT_STYLELOOKUP);
        return true;
    }
    case 15: {
        if (Dotted(rs[1].text) || Dotted(rs[3].text))
            return true;
        uint16_t mask = GPropertyId::FindByName(rs[1].text.c_str());
        uint16_t source = GPropertyId::FindByName(rs[3].text.c_str());
        // The chain reports only the first problem. Both ids are known to exist before their kinds
        // are examined, and the mapping is added only when the mask is a namespace and the source
        // an interface.
        if (!mask)
            Error("Type", rs[1].line, rs[1].column, "Map mask PropertyId '%s' not registered", rs[1].text.c_str());
        else if (!source)
            Error("Type", rs[3].line, rs[3].column, "Map source PropertyId '%s' not registered", rs[3].text.c_str());
        else if (!GPropertyId::IsNamespace(mask))
            Error("Type", rs[1].line, rs[1].column, "Map mask PropertyId '%s' is not a namespace", rs[1].text.c_str());
        else if (!GType::IsKindOfClass(GPropertyId::GetType(source), "GPropertyInterface"))
            Error("Type", rs[3].line, rs[3].column, "Map source PropertyId '%s' is not a GPropertyInterface",
                  rs[3].text.c_str());
        else
            GPropertyMapInterface(m_kTarget.Get()).AddMapping(mask, source, GFC_PMI_DELEGATE);
        return true;
    }
    case 16: case 17: {
        // The initial value is taken out before any check, so it is freed on each early return and
        // a rejected declaration assigns nothing.
        std::unique_ptr<ThemeValue> value = TakeValue(rs[3]);
        auto type = m_kDeclarationTypes.find(rs[0].text);
        if (type == m_kDeclarationTypes.end()) {
            Error("Type", rs[0].line, rs[0].column, "Unknown PropertyId declaration type '%s'", rs[0].text.c_str());
            return true;
        }
        if (Dotted(rs[1].text))
            return true;
        const std::string& name = rs[1].text;
        uint16_t id = GPropertyId::FindByName(name.c_str());
        // An id may already exist because an earlier declaration in the theme made it, which is a
        // duplicate, or because it was registered elsewhere, which is accepted if the type is the
        // same. Only the first kind is found in m_kDeclared.
        if (id) {
            auto earlier = m_kDeclared.find(id);
            if (earlier != m_kDeclared.end()) {
                Error("Decl", rs[1].line, rs[1].column, "Duplicate declaration of PropertyId '%s', see line %d",
                      name.c_str(), earlier->second + 1);
                return true;
            }
            if (GPropertyId::GetType(id) != type->second) {
                Error("Decl", rs[1].line, rs[1].column,
                      "Type of PropertyId '%s' does not match runtime-declared type, '%s' expected", name.c_str(),
                      TypeName(id));
                return true;
            }
        } else {
            // The namespaces count only when a new id is registered. With production 17 and the
            // names A and B, the list becomes "GFC_Control_Theme,A,B".
            std::string spaces = "GFC_Control_Theme";
            if (production == 17)
                spaces += "," + rs[5].text;
            id = GPropertyId::Register(name.c_str(), type->second->Signature().c_str(), spaces.c_str());
            if (!id) {
                Error("Decl", rs[1].line, rs[1].column, "Error registering PropertyId '%s'", name.c_str());
                return true;
            }
        }
        // Recorded only after the type check or the registration has succeeded, so a failed
        // declaration does not make a later, correct one a duplicate.
        m_kDeclared.emplace(id, rs[0].line);
        if (value)
            AssignValue(*value, *this, m_kTarget.Get(), id, rs[0].line, rs[0].column);
        return true;
    }
    case 18:
        Error("Syntax", rs[0].line, rs[0].column, "Unexpected '%s' in the identifier assignment statement",
              rs[0].text.c_str());
        return true;
    case 28: case 29:
        // The map is stored before the scope goes, and this also holds for 29: the assignments
        // read before the unexpected token are kept. The scope in rs[1] is released before the id
        // holder in rs[0].
        StoreBlockMap(rs[0], rs[1], HeldId(rs[0]));
        if (production == 29)
            Error("Syntax", rs[3].line, rs[3].column, "Unexpected '%s' in the identifier assignment block",
                  rs[3].text.c_str());
        rs[1].value.reset();
        rs[0].value.reset();
        return true;
    case 30: case 31:
        // Releases the scope without storing, so whatever the block gathered is dropped and the
        // outer state returns.
        rs[1].value.reset();
        return true;
    case 32:
        if (!Dotted(rs[0].text))
            StoreSkin(rs[0], HeldId(rs[0]));
        rs[1].value.reset();
        rs[0].value.reset();
        return true;
    case 33:
        Error("Syntax", rs[3].line, rs[3].column, "Unexpected '%s' in the bitmap skin block", rs[3].text.c_str());
        rs[1].value.reset();
        rs[0].value.reset();
        return true;
    case 34: {
        uint16_t id = GPropertyId::FindByName(rs[1].text.c_str());
        if (!id) {
            id = GPropertyId::Register(rs[1].text.c_str(), "p<c GCtrlBitmapSkin>", "GFC_Control_Theme");
            if (!id)
                Error("Decl", rs[1].line, rs[1].column, "Error registering PropertyId '%s'", rs[1].text.c_str());
        } else if (!GType::IsKindOfClass(GPropertyId::GetType(id), "GCtrlBitmapSkin")) {
            Error("Type", rs[1].line, rs[1].column,
                  "PropertyId '%s' is already declared to have type '%s', it cannot be used as a skin",
                  rs[1].text.c_str(), TypeName(id));
            // Clearing the id skips the store but still reaches the reset below, so the scope is
            // released even when the name has the wrong type.
            id = 0;
        }
        if (id)
            StoreSkin(rs[1], id);
        rs[2].value.reset();
        return true;
    }
    case 35: {
        uint16_t id = GPropertyId::FindByName(rs[1].text.c_str());
        if (!id) {
            // An unknown style name is registered on the spot as a pointer to GPropertyInterface,
            // so a style needs no earlier declaration. A known name must already have that type.
            id = GPropertyId::Register(rs[1].text.c_str(), "p<c GPropertyInterface>", "GFC_Control_Theme");
            if (!id)
                Error("Decl", rs[1].line, rs[1].column, "Error registering PropertyId '%s'", rs[1].text.c_str());
        } else if (!GType::IsKindOfClass(GPropertyId::GetType(id), "GPropertyInterface")) {
            Error("Type", rs[1].line, rs[1].column,
                  "PropertyId '%s' is already declared to have type '%s', it cannot be used as a style",
                  rs[1].text.c_str(), TypeName(id));
            id = 0;
        }
        if (id)
            StoreBlockMap(rs[1], rs[2], id);
        rs[2].value.reset();
        return true;
    }
    case 36: case 37:
        result.value = std::make_unique<MapScope>(*this, m_kTarget);
        return true;
    case 38:
        result.value = std::make_unique<SkinScope>(*this, m_kCurrentSkin, m_iLayerIndex, m_pkSkins);
        return true;
    case 39: {
        // The property's type decides how the parser reads the block that follows: as a skin, as
        // an interface map, or as invalid. The id is left in a holder for the closing rule, which
        // fetches it with HeldId.
        uint16_t id = GPropertyId::FindByName(rs[0].text.c_str());
        const GType* type = GPropertyId::GetType(id);
        if (!id) {
            Error("Decl", rs[0].line, rs[0].column, "PropertyId '%s' not registered", rs[0].text.c_str());
            driver.SetBlockHead(ThemeBlockHead::Invalid);
        } else if (GType::IsKindOfClass(type, "GCtrlBitmapSkin")) {
            driver.SetBlockHead(ThemeBlockHead::Skin);
            result.value = std::make_unique<ThemeIdHolder>(id);
        } else if (GType::IsKindOfClass(type, "GPropertyInterface")) {
            driver.SetBlockHead(ThemeBlockHead::Interface);
            result.value = std::make_unique<ThemeIdHolder>(id);
        } else {
            Error("Decl", rs[0].line, rs[0].column, "PropertyId '%s' does not support block syntax",
                  rs[0].text.c_str());
            driver.SetBlockHead(ThemeBlockHead::Invalid);
        }
        return true;
    }
    case 42:
        if (auto* scope = dynamic_cast<LayerScope*>(rs[1].value.get()))
            if (m_pkSkins && m_kCurrentSkin)
                m_pkSkins->CompileLayer(*this, m_kCurrentSkin.Get(), scope->Tags(), m_iLayerIndex++);
        rs[1].value.reset();
        return true;
    case 45:
        result.value = std::make_unique<LayerScope>(*this, m_pkLayerTags);
        return true;
    case 48: {
        std::unique_ptr<ThemeValue> value = TakeValue(rs[2]);
        auto tag = m_kLayerTags.find(rs[0].text);
        if (tag == m_kLayerTags.end()) {
            Error("Tag", rs[0].line, rs[0].column, "Layer tag '%s' not defined", rs[0].text.c_str());
            return true;
        }
        // From here on the value is not null, so each stored tag has one. The duplicate message
        // relies on that when it reads the line of the earlier value.
        if (!value || !m_pkLayerTags)
            return true;
        if (!CheckLayerTagValue(*value, *this, rs[0].text.c_str(), tag->second, rs[0].line, rs[0].column))
            return true;
        // The first definition of a tag stays and a repeat is dropped after the error. The value
        // is checked first, so a tag that failed its check does not count as defined.
        auto earlier = m_pkLayerTags->find(rs[0].text);
        if (earlier != m_pkLayerTags->end()) {
            Error("Tag", rs[0].line, rs[0].column, "Duplicate definition of layer tag '%s', see line %d",
                  rs[0].text.c_str(), earlier->second->line + 1);
            return true;
        }
        m_pkLayerTags->emplace(rs[0].text, std::move(value));
        return true;
    }
    case 49:
        Error("Syntax", rs[0].line, rs[0].column, "Unexpected '%s' in the layer tag assignment", rs[0].text.c_str());
        return true;
    default:
        return true;
    }
}
