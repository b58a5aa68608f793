#pragma once
// One block of NUL-terminated texts stored back to back, addressed by byte offset. Older
// animation files keep a sequence's binding tags as offsets into one; the sequence turns them
// back into texts after linking and drops the palette.
// Record after the object's: u32 size n, n bytes, u32 end of buffer.

#include "engine/system/NiObject.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiStringPalette);

class NiStringPalette : public NiObject
{
    NI_DECLARE_CLASS(NiStringPalette);

public:
    NiStringPalette() = default;
    ~NiStringPalette() override;

    const char* GetBuffer() const { return m_pcBuffer; }
    uint32_t GetAllocatedSize() const { return m_uiAllocatedSize; }
    uint32_t GetEndOfBuffer() const { return m_uiEndOfBuffer; }
    // The text at an offset, read no further than the buffer's end (a copy into the caller's
    // buffer); false for an offset at or past the size, or without a buffer.
    bool GetText(uint32_t uiOffset, char* pcText, unsigned int uiSize) const;

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;

private:
    char* m_pcBuffer = nullptr;
    uint32_t m_uiAllocatedSize = 0;
    uint32_t m_uiEndOfBuffer = 0;
};
