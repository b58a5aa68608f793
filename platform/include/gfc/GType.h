#pragma once
// The kit's type registry: one handle per type signature ("i32", "p<c GBitmap>", "c GRect", "n GFC_Control",
// "b(p<c GCtrl>, i32)"), with its kind, its signature and display texts and the assignability rule.

#include <string>
#include <vector>

enum GTypeKind : int {
    GTypeKind_Void = 1,
    GTypeKind_Bool = 2,
    GTypeKind_UInt8 = 3,
    GTypeKind_SInt8 = 4,
    GTypeKind_UInt16 = 5,
    GTypeKind_SInt16 = 6,
    GTypeKind_UInt32 = 7,
    GTypeKind_SInt32 = 8,
    GTypeKind_UInt64 = 9,
    GTypeKind_SInt64 = 10,
    GTypeKind_Float = 11,
    GTypeKind_Double = 12,
    GTypeKind_Pointer = 13,
    GTypeKind_Reference = 14,
    GTypeKind_Array = 15,
    GTypeKind_Class = 24,
    GTypeKind_Namespace = 25,
    GTypeKind_Function = 26,
};

class GType
{
public:
    int Kind() const { return m_iKind; }
    // The canonical signature ("c GColor" also for the kit's short form "GColor").
    const std::string& Signature() const { return m_kSignature; }
    const std::string& DisplayText() const { return m_kDisplay; }
    // Pointer, reference and array: the target; function: the return type.
    const GType* Target() const { return m_pkTarget; }
    int ArrayLength() const { return m_iArrayLength; }
    // Class and namespace kinds: the name.
    const std::string& Name() const { return m_kName; }
    const std::vector<const GType*>& Parameters() const { return m_kParameters; }
    bool IsPlainValue() const { return m_iKind >= GTypeKind_Void && m_iKind <= GTypeKind_Double; }

    // The handle of a signature (made on first use, the same handle ever after); null for a malformed one.
    static const GType* Get(const char* signature);
    // True when a value of source may be read where dest is expected: the same type; the same plain value
    // kind; pointers or references to assignable targets; arrays of equal length and element; a class that is
    // or derives from the destination class; the same namespace or function record.
    static bool IsAssignable(const GType* source, const GType* dest);
    // True for the class className, or a pointer or reference to it, or to a class registered as deriving
    // from it.
    static bool IsKindOfClass(const GType* type, const char* className);

private:
    friend struct GTypeBuilder;
    int m_iKind = 0;
    std::string m_kSignature;
    std::string m_kDisplay;
    std::string m_kName;
    const GType* m_pkTarget = nullptr;
    int m_iArrayLength = 0;
    std::vector<const GType*> m_kParameters;
};
