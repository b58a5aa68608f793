// Wide strings with their length kept before them, byte arrays and VARIANTs.

#include <oleauto.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Puts a 32-bit byte count before the text and a terminator after it, and returns the address of
// the text. With two-byte characters, "abc" takes 4 + 6 + 2 = 12 bytes and its prefix holds 6.
BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz)
        return nullptr;
    size_t length = 0;
    while (psz[length])
        ++length;
    const size_t bytes = length * sizeof(OLECHAR);
    // The prefix has 32 bits, so a longer text could not record its length.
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
    // Steps back over the prefix to the address malloc gave, so only strings laid out by
    // SysAllocString may come here.
    if (bstrString)
        std::free(reinterpret_cast<unsigned char*>(bstrString) - sizeof(uint32_t));
}

UINT SysStringLen(BSTR pbstr)
{
    if (!pbstr)
        return 0;
    uint32_t bytes = 0;
    // The length comes from the prefix and not from a search for the terminator: 6 bytes are 3
    // two-byte characters.
    std::memcpy(&bytes, reinterpret_cast<unsigned char*>(pbstr) - sizeof(uint32_t), sizeof(bytes));
    return static_cast<UINT>(bytes / sizeof(OLECHAR));
}

void VariantInit(VARIANT* pvarg)
{
    if (pvarg)
        std::memset(pvarg, 0, sizeof(*pvarg));
}

HRESULT VariantClear(VARIANT* pvarg)
{
    if (!pvarg)
        return E_INVALIDARG;
    HRESULT hr = S_OK;
    if (pvarg->vt == VT_BSTR)
        SysFreeString(pvarg->bstrVal);
    else if (pvarg->vt & VT_ARRAY)
        hr = pvarg->parray ? SafeArrayDestroy(pvarg->parray) : S_OK;
    // A locked array is not destroyed, and the variant is left as it was, so the caller can unlock
    // the array and clear again.
    if (FAILED(hr))
        return hr;
    // Zero is VT_EMPTY, so clearing the same variant a second time frees nothing.
    VariantInit(pvarg);
    return S_OK;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
    // Only byte arrays are made, so the element count is also the size in bytes.
    if (vt != VT_UI1)
        return nullptr;
    auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (!array)
        return nullptr;
    // An empty array still gets one byte, so a null pointer here can only mean that memory ran
    // out.
    array->pvData = std::calloc(cElements ? cElements : 1, 1);
    if (!array->pvData) {
        std::free(array);
        return nullptr;
    }
    array->cDims = 1;
    array->cbElements = 1;
    array->rgsabound[0].cElements = cElements;
    array->rgsabound[0].lLbound = lLbound;
    return array;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
    if (!psa || !ppvData)
        return E_INVALIDARG;
    // Each access needs its own SafeArrayUnaccessData, since SafeArrayDestroy refuses while the
    // count is above zero.
    ++psa->cLocks;
    *ppvData = psa->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    // An unmatched call is refused here, before the count could go below zero.
    if (psa->cLocks == 0)
        return E_UNEXPECTED;
    --psa->cLocks;
    return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return E_INVALIDARG;
    if (psa->cLocks)
        return DISP_E_ARRAYISLOCKED;
    std::free(psa->pvData);
    std::free(psa);
    return S_OK;
}
