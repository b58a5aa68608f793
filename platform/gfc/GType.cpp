// The type registry: signatures parsed once into interned handles.

#include <gfc/GType.h>

#include <gfc/GObject.h>

#include <cstring>
#include <deque>
#include <map>

// Turns signature texts such as "p<c GBitmap>" into GType records, one per canonical signature, so
// that equal types can be compared by pointer. GType::Get looks the text up and on a miss runs the
// recursive parser, which builds inner types first and passes each through Intern. Intern finds or
// creates the record in the one shared TypeStore, filling it by way of GTypeBuilder. IsAssignable
// and IsKindOfClass work on the finished handles and turn to the class registry for inheritance.
struct GTypeBuilder
{
    static GType* Make(std::deque<GType>& store, int kind)
    {
        GType& type = store.emplace_back();
        type.m_iKind = kind;
        return &type;
    }
    static void SetTexts(GType* type, std::string signature, std::string display)
    {
        type->m_kSignature = std::move(signature);
        type->m_kDisplay = std::move(display);
    }
    static void SetName(GType* type, std::string name) { type->m_kName = std::move(name); }
    static void SetTarget(GType* type, const GType* target, int length)
    {
        type->m_pkTarget = target;
        type->m_iArrayLength = length;
    }
    static void AddParameter(GType* type, const GType* parameter) { type->m_kParameters.push_back(parameter); }
};

namespace {

struct TypeStore
{
    // A deque leaves its existing elements in place when it grows at the end, so the handles given
    // out stay valid; a vector would move them.
    std::deque<GType> types;
    // Several spellings can lead to one record: "p<GColor>" and "p<c GColor>" both map to the
    // latter's.
    std::map<std::string, const GType*> bySignature; // canonical and as asked
};

TypeStore& Store()
{
    // Built on first use, so it is ready even for a lookup made during static initialisation.
    static TypeStore store;
    return store;
}

struct PlainKind
{
    const char* signature;
    int kind;
    const char* display;
};
constexpr PlainKind kPlainKinds[] = {
    {"v", GTypeKind_Void, "void"},      {"b", GTypeKind_Bool, "Bool"},       {"u8", GTypeKind_UInt8, "UInt8"},
    {"i8", GTypeKind_SInt8, "SInt8"},   {"u16", GTypeKind_UInt16, "UInt16"}, {"i16", GTypeKind_SInt16, "SInt16"},
    {"u32", GTypeKind_UInt32, "UInt32"}, {"i32", GTypeKind_SInt32, "SInt32"}, {"u64", GTypeKind_UInt64, "UInt64"},
    {"i64", GTypeKind_SInt64, "SInt64"}, {"f", GTypeKind_Float, "Float"},     {"d", GTypeKind_Double, "Double"},
};

const GType* Intern(const std::string& signature, int kind, const std::string& display, const std::string& name,
                    const GType* target, int length, const std::vector<const GType*>* parameters)
{
    TypeStore& store = Store();
    // The signature alone decides identity. When it is known, the other arguments are ignored, so
    // they must follow from the signature.
    auto found = store.bySignature.find(signature);
    if (found != store.bySignature.end())
        return found->second;
    GType* type = GTypeBuilder::Make(store.types, kind);
    GTypeBuilder::SetTexts(type, signature, display);
    GTypeBuilder::SetName(type, name);
    GTypeBuilder::SetTarget(type, target, length);
    if (parameters)
        for (const GType* parameter : *parameters)
            GTypeBuilder::AddParameter(type, parameter);
    store.bySignature.emplace(signature, type);
    return type;
}

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

void SkipBlanks(const char*& p)
{
    while (*p == ' ')
        ++p;
}

const GType* ParseType(const char*& p, int depth);

// One type without a trailing parameter list.
const GType* ParseSingle(const char*& p, int depth)
{
    // Bounds the recursion on nested input. Get starts at depth 0, so sixteen nested "p<" around a
    // plain type still parse and a seventeenth fails.
    if (depth > 16)
        return nullptr;
    SkipBlanks(p);
    // The second character is read only after the first has matched, so the test cannot run past
    // the terminator.
    if ((p[0] == 'p' || p[0] == 'r') && p[1] == '<') {
        bool pointer = p[0] == 'p';
        p += 2;
        const GType* target = ParseType(p, depth + 1);
        SkipBlanks(p);
        if (!target || *p != '>')
            return nullptr;
        ++p;
        return Intern(std::string(pointer ? "p<" : "r<") + target->Signature() + ">",
                      pointer ? GTypeKind_Pointer : GTypeKind_Reference,
                      target->DisplayText() + (pointer ? "*" : "&"), "", target, 0, nullptr);
    }
    if (p[0] == 'a' && p[1] == '<') {
        p += 2;
        long length = 0;
        int digits = 0;
        // Nine digits at most keep the length within an int. A tenth digit stays unread and then
        // fails the comma test below.
        while (*p >= '0' && *p <= '9' && digits < 9) {
            length = length * 10 + (*p++ - '0');
            ++digits;
        }
        SkipBlanks(p);
        if (digits == 0 || *p != ',')
            return nullptr;
        ++p;
        const GType* element = ParseType(p, depth + 1);
        SkipBlanks(p);
        if (!element || *p != '>')
            return nullptr;
        ++p;
        // The count is written afresh from the number, so "a<012,f>" and "a<12,f>" share the
        // record shown as "Float[12]".
        std::string count = std::to_string(length);
        return Intern("a<" + count + "," + element->Signature() + ">", GTypeKind_Array,
                      element->DisplayText() + "[" + count + "]", "", element, static_cast<int>(length), nullptr);
    }
    if ((p[0] == 'c' || p[0] == 'n') && p[1] == ' ') {
        bool isClass = p[0] == 'c';
        p += 2;
        SkipBlanks(p);
        const char* start = p;
        while (IsNameChar(*p))
            ++p;
        if (p == start)
            return nullptr;
        // The name is not checked against the class registry, so a handle can exist for an
        // unregistered class.
        std::string name(start, p);
        return Intern(std::string(isClass ? "c " : "n ") + name, isClass ? GTypeKind_Class : GTypeKind_Namespace, name,
                      name, nullptr, 0, nullptr);
    }
    const char* start = p;
    while (IsNameChar(*p))
        ++p;
    std::string word(start, p);
    if (word.empty())
        return nullptr;
    for (const PlainKind& plain : kPlainKinds)
        if (word == plain.signature)
            return Intern(word, plain.kind, plain.display, "", nullptr, 0, nullptr);
    // The kit's short form of a class by value ("GColor").
    if ((word[0] >= 'A' && word[0] <= 'Z'))
        return Intern("c " + word, GTypeKind_Class, word, word, nullptr, 0, nullptr);
    return nullptr;
}

// Reads a type and at most one parameter list after it, with the leading type as the return type.
// "v(i32,GColor)" becomes "v(i32, c GColor)", shown as "void(SInt32, GColor)".
const GType* ParseType(const char*& p, int depth)
{
    const GType* type = ParseSingle(p, depth);
    if (!type)
        return nullptr;
    SkipBlanks(p);
    if (*p != '(')
        return type;
    ++p;
    std::vector<const GType*> parameters;
    SkipBlanks(p);
    if (*p != ')') {
        for (;;) {
            const GType* parameter = ParseType(p, depth + 1);
            // This also refuses a trailing comma, as in "v(i32,)", because no type can start at
            // the closing bracket.
            if (!parameter)
                return nullptr;
            parameters.push_back(parameter);
            SkipBlanks(p);
            if (*p == ',') {
                ++p;
                continue;
            }
            break;
        }
    }
    if (*p != ')')
        return nullptr;
    ++p;
    // Built from the parameters' canonical signatures with fixed separators, so blanks in the
    // input do not produce a second record.
    std::string signature = type->Signature() + "(";
    std::string display = type->DisplayText() + "(";
    for (size_t i = 0; i < parameters.size(); ++i) {
        signature += (i ? ", " : "") + parameters[i]->Signature();
        display += (i ? ", " : "") + parameters[i]->DisplayText();
    }
    return Intern(signature + ")", GTypeKind_Function, display + ")", "", type, 0, &parameters);
}

bool ClassDerives(const std::string& source, const std::string& dest)
{
    // Equal names match without the registry, so this holds for unregistered classes too.
    // Otherwise the source must be registered and the target name must have an id.
    if (source == dest)
        return true;
    const GTypeInfo* type = GFindType(source.c_str());
    int32_t destId = GClassId::Get(dest.c_str());
    return type && destId != 0 && GTypeIsKindOf(type, destId);
}

} // namespace

const GType* GType::Get(const char* signature)
{
    if (!signature)
        return nullptr;
    TypeStore& store = Store();
    auto found = store.bySignature.find(signature);
    if (found != store.bySignature.end())
        return found->second;
    const char* p = signature;
    const GType* type = ParseType(p, 0);
    SkipBlanks(p);
    // Text left over after a complete type makes the whole signature invalid. Failures are not
    // stored and are parsed again next time, though inner types already interned remain.
    if (!type || *p != '\0')
        return nullptr;
    // Remembers the spelling as asked, so the next call skips the parser; when it is already the
    // canonical one, emplace changes nothing.
    store.bySignature.emplace(signature, type);
    return type;
}

bool GType::IsAssignable(const GType* source, const GType* dest)
{
    if (!source || !dest)
        return false;
    if (source == dest)
        return true;
    if (source->Kind() != dest->Kind())
        return false;
    switch (source->Kind()) {
    case GTypeKind_Pointer:
    case GTypeKind_Reference:
        // Looks through to the targets, so a pointer to GBitmap is assignable to a pointer to
        // GObject, but not the other way round.
        return IsAssignable(source->Target(), dest->Target());
    case GTypeKind_Array:
        // Elements must be the same handle; a derived class is not accepted inside an array.
        return source->ArrayLength() == dest->ArrayLength() && source->Target() == dest->Target();
    case GTypeKind_Class:
        return ClassDerives(source->Name(), dest->Name());
    case GTypeKind_Namespace:
    case GTypeKind_Function:
        return false; // the same record is the same handle
    default:
        return source->IsPlainValue();
    }
}

bool GType::IsKindOfClass(const GType* type, const char* className)
{
    if (!type || !className)
        return false;
    // Removes one level only: a pointer to a class is tested by its class, while a pointer to a
    // pointer gives false.
    if (type->Kind() == GTypeKind_Pointer || type->Kind() == GTypeKind_Reference)
        type = type->Target();
    return type && type->Kind() == GTypeKind_Class && ClassDerives(type->Name(), className);
}
