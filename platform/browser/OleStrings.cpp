// Wide strings with their length kept before them, and empty VARIANTs.

#include <oleauto.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz)
        return nullptr;
    size_t length = 0;
    while (psz[length])
        ++length;
    const size_t bytes = length * sizeof(OLECHAR);
    if (bytes > UINT32_MAX)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const auto prefix = static_cast<uint32_t>(bytes);
    std::memcpy(block, &prefix, sizeof(prefix));
    auto* text = reinterpret_cast<OLECHAR*>(block + sizeof(uint32_t));
    std::memcpy(text, psz, bytes);
    text[length] = 0;
    return text;
}

void SysFreeString(BSTR bstrString)
{
    if (bstrString)
        std::free(reinterpret_cast<unsigned char*>(bstrString) - sizeof(uint32_t));
}

UINT SysStringLen(BSTR pbstr)
{
    if (!pbstr)
        return 0;
    uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<unsigned char*>(pbstr) - sizeof(uint32_t), sizeof(bytes));
    return static_cast<UINT>(bytes / sizeof(OLECHAR));
}

void VariantInit(VARIANT* pvarg)
{
    if (pvarg)
        std::memset(pvarg, 0, sizeof(*pvarg));
}
