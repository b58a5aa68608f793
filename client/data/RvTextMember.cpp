/*
 * Reads and writes go through the pointer that Get returns. Null stands for the empty text, so
 * each read supplies its own empty result.
 */
#include "client/data/RvTextMember.h"

#include <cstring>

const char* RvTextMember::c_str() const
{
    const std::string* pkText = Get();
    return pkText ? pkText->c_str() : "";
}

const std::string& RvTextMember::str() const
{
    const std::string* pkText = Get();
    return pkText ? *pkText : Empty();
}

size_t RvTextMember::size() const
{
    const std::string* pkText = Get();
    return pkText ? pkText->size() : 0;
}

bool RvTextMember::empty() const
{
    return size() == 0;
}

void RvTextMember::assign(const char* pcText, size_t stLength)
{
    // Empty input drops the string instead of storing an empty one, which brings the member back
    // to its null state.
    if (!pcText || stLength == 0) {
        clear();
        return;
    }
    if (std::string* pkText = Get())
        pkText->assign(pcText, stLength);
    else
        Make(pcText, stLength);
}

void RvTextMember::assign(const char* pcText)
{
    assign(pcText, pcText ? std::strlen(pcText) : 0);
}

void RvTextMember::clear()
{
    Release();
}
