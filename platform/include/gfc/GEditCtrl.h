#pragma once
// The basic edit: one line of text kept in a text object; typed characters and BackSpace at the end,
// within the character and line limits.

#include <gfc/GCtrl.h>
#include <gfc/GString.h>

inline constexpr uint32_t kGEditReadOnly = 0x1;     // edit flags, first word
inline constexpr uint32_t kGEditMultiLine = 0x10000;

class GEditCtrl : public GCtrl
{
public:
    GFC_DECLARE_TYPE(GEditCtrl)
    GEditCtrl(uint32_t flags = 0, uint32_t flags2 = 0, uint16_t styleId = 0);
    GEditCtrl(const GEditCtrl& other);
    ~GEditCtrl() override;

    void SetText(const char16_t* text);
    void SetFormattedText(GFormattedString* text);
    GString GetText() const;
    GStringObject* GetTextObject() const { return m_pkText; }
    void SetEditFlags(uint32_t word1, uint32_t word2) { m_uiEditFlags1 = word1; m_uiEditFlags2 = word2; }
    uint32_t GetEditFlags() const { return m_uiEditFlags1; }
    uint32_t GetEditFlags2() const { return m_uiEditFlags2; }
    void SetMaxCharCount(int32_t count) { m_iMaxChars = count; }
    void SetMaxLineCount(int32_t count) { m_iMaxLines = count; }
    int32_t GetLineCount() const { return 1; }

    bool HandleInput(GInputMessage& input) override;
    bool GetDumpText(GString& out) const override;
    uint16_t GetDefaultStyleId() const override;

private:
    GStringObject* m_pkText;
    uint32_t m_uiEditFlags1 = 0;
    uint32_t m_uiEditFlags2 = 0;
    int32_t m_iMaxChars = -1;
    int32_t m_iMaxLines = -1;
};
