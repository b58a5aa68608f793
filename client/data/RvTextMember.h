#pragma once
// The text member of a record: exactly 28 bytes with alignment 1, so that records keep the
// byte offsets their schemas give. It owns a std::string on the heap through a pointer kept
// in its first bytes; all-zero bytes are the empty text, so a zeroed record is a valid empty
// record.

#include "client/data/RvOwnedObject.h"
#include "client/data/RvRecordLayout.h"
#include "client/data/SchemaElement.h"

#include <cstddef>
#include <string>

class RvTextMember : public RvOwnedMember<std::string, SCHEMA_TEXT_MEMBER_SIZE>
{
public:
    static constexpr RvMemberKind kMemberKind = RV_MEMBER_TEXT;
    static constexpr const void* ItemTag() { return nullptr; }

    // "" when empty; valid until the member changes.
    const char* c_str() const;
    const std::string& str() const;
    size_t size() const;
    bool empty() const;

    void assign(const char* pcText, size_t stLength);
    void assign(const char* pcText);
    void clear();
};

static_assert(sizeof(RvTextMember) == SCHEMA_TEXT_MEMBER_SIZE && alignof(RvTextMember) == 1);
