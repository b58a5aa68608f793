#include "client/data/RvTextMember.h"

#include "client/data/RvOwnedObject.h"

#include <cstring>
#include <new>

namespace {

const std::string g_kRvEmptyText;

std::string* RvNewText(const char* pcText, size_t stLength)
{
    return RvNewOwned<std::string>(pcText, stLength);
}

void RvDeleteText(std::string* pkText)
{
    RvDeleteOwned(pkText);
}

} // namespace

RvTextMember::RvTextMember() noexcept
{
    std::memset(m_aucBytes, 0, sizeof(m_aucBytes));
}

RvTextMember::~RvTextMember()
{
    RvDeleteText(Get());
}

RvTextMember::RvTextMember(const RvTextMember& kOther) : RvTextMember()
{
    if (const std::string* pkText = kOther.Get())
        Set(RvNewText(pkText->data(), pkText->size()));
}

RvTextMember::RvTextMember(RvTextMember&& kOther) noexcept : RvTextMember()
{
    Set(kOther.Get());
    kOther.Set(nullptr);
}

RvTextMember& RvTextMember::operator=(const RvTextMember& kOther)
{
    if (this == &kOther)
        return *this;
    const std::string* pkText = kOther.Get();
    if (!pkText)
        clear();
    else
        assign(pkText->data(), pkText->size());
    return *this;
}

RvTextMember& RvTextMember::operator=(RvTextMember&& kOther) noexcept
{
    if (this == &kOther)
        return *this;
    RvDeleteText(Get());
    Set(kOther.Get());
    kOther.Set(nullptr);
    return *this;
}

std::string* RvTextMember::Get() const
{
    std::string* pkText;
    std::memcpy(&pkText, m_aucBytes, sizeof(pkText));
    return pkText;
}

void RvTextMember::Set(std::string* pkText)
{
    std::memcpy(m_aucBytes, &pkText, sizeof(pkText));
}

const char* RvTextMember::c_str() const
{
    const std::string* pkText = Get();
    return pkText ? pkText->c_str() : "";
}

const std::string& RvTextMember::str() const
{
    const std::string* pkText = Get();
    return pkText ? *pkText : g_kRvEmptyText;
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
    if (!pcText || stLength == 0) {
        clear();
        return;
    }
    if (std::string* pkText = Get())
        pkText->assign(pcText, stLength);
    else
        Set(RvNewText(pcText, stLength));
}

void RvTextMember::assign(const char* pcText)
{
    assign(pcText, pcText ? std::strlen(pcText) : 0);
}

void RvTextMember::clear()
{
    RvDeleteText(Get());
    Set(nullptr);
}
