#pragma once
// ID3DXBuffer: bytes with a reference count.

#include <d3dx9core.h>

#include <atomic>
#include <string>
#include <vector>

namespace plat::d3dx9 {

class Buffer final : public ID3DXBuffer
{
public:
    explicit Buffer(std::vector<BYTE> bytes);
    ~Buffer();
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // A buffer with one reference holding the bytes.
    static ID3DXBuffer* Make(std::vector<BYTE> bytes);
    static ID3DXBuffer* Make(const void* data, size_t size);
    // The text and its terminator.
    static ID3DXBuffer* MakeText(const std::string& text);

    STDMETHODIMP QueryInterface(REFIID riid, void** ppvObj) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP_(LPVOID) GetBufferPointer() override;
    STDMETHODIMP_(DWORD) GetBufferSize() override;

private:
    std::atomic<ULONG> m_references{1};
    std::vector<BYTE> m_bytes;
    BYTE m_empty = 0; // what an empty buffer points at: readable, never null
};

} // namespace plat::d3dx9
