/*
 * Declares a property that keeps its blend and test modes as bit fields of a single flags word,
 * next to a separate 8-bit threshold. The enumerators are the raw field values, so getters and
 * setters convert by cast and shift alone. GetFlags and SetFlags expose the whole word, bypassing
 * the per-field masking. Type answers ALPHA, the key by which an object's property list can be
 * searched for it.
 */
#pragma once
// Alpha blending and alpha testing. Flags: bit 0 blending on; bits 1-4 the source and bits
// 5-8 the destination blend factor (indices into the renderer's blend table); bit 9 alpha
// test on; bits 10-12 the test function. The test compares with an 8-bit threshold.
// Constructed with 0x00EC: blending off, source SRCALPHA, destination INVSRCALPHA, test off.

#include "engine/scene/NiProperty.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiAlphaProperty);

class NiAlphaProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiAlphaProperty);

public:
    // These numbers are stored in the flags word and written to streams, so renumbering them
    // changes the meaning of saved data. The field is four bits wide and can hold 11 to 15, which
    // name no factor; neither setter nor getter rejects them.
    enum AlphaFunction
    {
        ALPHA_ONE = 0,
        ALPHA_ZERO = 1,
        ALPHA_SRCCOLOR = 2,
        ALPHA_INVSRCCOLOR = 3,
        ALPHA_DESTCOLOR = 4,
        ALPHA_INVDESTCOLOR = 5,
        ALPHA_SRCALPHA = 6,
        ALPHA_INVSRCALPHA = 7,
        ALPHA_DESTALPHA = 8,
        ALPHA_INVDESTALPHA = 9,
        ALPHA_SRCALPHASAT = 10,
        ALPHA_MAX_MODES = 11
    };

    // The eight functions fill the three-bit field exactly; a ninth would need a wider mask.
    enum TestFunction
    {
        TEST_ALWAYS = 0,
        TEST_LESS = 1,
        TEST_EQUAL = 2,
        TEST_LESSEQUAL = 3,
        TEST_GREATER = 4,
        TEST_NOTEQUAL = 5,
        TEST_GREATEREQUAL = 6,
        TEST_NEVER = 7,
        TEST_MAX_MODES = 8
    };

    // Each mask must cover its field's bits starting at the matching position: 0x01E0 is four bits
    // from bit 5.
    static constexpr uint16_t BLEND_MASK = 0x0001;
    static constexpr uint16_t SRC_BLEND_MASK = 0x001E;
    static constexpr unsigned int SRC_BLEND_POS = 1;
    static constexpr uint16_t DEST_BLEND_MASK = 0x01E0;
    static constexpr unsigned int DEST_BLEND_POS = 5;
    static constexpr uint16_t TEST_ENABLE_MASK = 0x0200;
    static constexpr uint16_t TEST_FUNC_MASK = 0x1C00;
    static constexpr unsigned int TEST_FUNC_POS = 10;
    // Decodes as (0x00EC & 0x001E) >> 1 = 6 and (0x00EC & 0x01E0) >> 5 = 7, with bits 0 and 9
    // clear.
    static constexpr uint16_t DEFAULT_FLAGS = 0x00EC;

    NiAlphaProperty();
    ~NiAlphaProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    // Replaces all fields at once, including bits 13 to 15, which no mask here covers.
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }

    bool GetAlphaBlending() const { return (m_usFlags & BLEND_MASK) != 0; }
    void SetAlphaBlending(bool bBlend);
    AlphaFunction GetSrcBlendMode() const;
    void SetSrcBlendMode(AlphaFunction eMode);
    AlphaFunction GetDestBlendMode() const;
    void SetDestBlendMode(AlphaFunction eMode);
    bool GetAlphaTesting() const { return (m_usFlags & TEST_ENABLE_MASK) != 0; }
    void SetAlphaTesting(bool bTest);
    TestFunction GetTestMode() const;
    void SetTestMode(TestFunction eMode);
    uint8_t GetTestRef() const { return m_ucAlphaTestRef; }
    void SetTestRef(uint8_t ucRef) { m_ucAlphaTestRef = ucRef; }

    int Type() const override { return ALPHA; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiAlphaProperty* pkDest, NiCopyContext& kContext);

protected:
    void SetField(uint16_t usMask, unsigned int uiPos, unsigned int uiValue);

    // Starts as DEFAULT_FLAGS; the threshold below starts at 0.
    uint16_t m_usFlags;
    uint8_t m_ucAlphaTestRef;
};
