#pragma once
// Stencil testing and the faces that are drawn. Flags: bit 0 stencil test on; bits 1-3 the
// action when the test fails, bits 4-6 when the test passes and the depth test fails, bits
// 7-9 when both pass; bits 10-11 the draw mode (which faces are drawn; the renderer takes its
// cull mode from it whether the test is on or not); bits 12-15 the test function. The test
// compares the reference value with the stencil value, both masked.
// Constructed with the test off, function ALWAYS, every action KEEP, draw mode
// DRAW_CCW_OR_BOTH, reference 0 and mask 0xFFFFFFFF.

#include "engine/scene/NiProperty.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiStencilProperty);

class NiStencilProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiStencilProperty);

public:
    enum TestFunc
    {
        TEST_NEVER = 0,
        TEST_LESS = 1,
        TEST_EQUAL = 2,
        TEST_LESSEQUAL = 3,
        TEST_GREATER = 4,
        TEST_NOTEQUAL = 5,
        TEST_GREATEREQUAL = 6,
        TEST_ALWAYS = 7,
        TEST_MAX = 8
    };

    enum Action
    {
        ACTION_KEEP = 0,
        ACTION_ZERO = 1,
        ACTION_REPLACE = 2,
        ACTION_INCREMENT = 3,
        ACTION_DECREMENT = 4,
        ACTION_INVERT = 5,
        ACTION_MAX = 6
    };

    enum DrawMode
    {
        DRAW_CCW_OR_BOTH = 0,
        DRAW_CCW = 1,
        DRAW_CW = 2,
        DRAW_BOTH = 3,
        DRAW_MAX = 4
    };

    static constexpr uint16_t ENABLE_MASK = 0x0001;
    static constexpr uint16_t FAIL_MASK = 0x000E;
    static constexpr unsigned int FAIL_POS = 1;
    static constexpr uint16_t ZFAIL_MASK = 0x0070;
    static constexpr unsigned int ZFAIL_POS = 4;
    static constexpr uint16_t PASS_MASK = 0x0380;
    static constexpr unsigned int PASS_POS = 7;
    static constexpr uint16_t DRAWMODE_MASK = 0x0C00;
    static constexpr unsigned int DRAWMODE_POS = 10;
    static constexpr uint16_t TESTFUNC_MASK = 0xF000;
    static constexpr unsigned int TESTFUNC_POS = 12;
    static constexpr uint16_t DEFAULT_FLAGS = static_cast<uint16_t>(TEST_ALWAYS << TESTFUNC_POS);

    NiStencilProperty();
    ~NiStencilProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }

    bool GetStencilOn() const { return (m_usFlags & ENABLE_MASK) != 0; }
    void SetStencilOn(bool bOn);
    TestFunc GetStencilFunction() const { return static_cast<TestFunc>(GetField(TESTFUNC_MASK, TESTFUNC_POS)); }
    void SetStencilFunction(TestFunc eFunc) { SetField(TESTFUNC_MASK, TESTFUNC_POS, eFunc); }
    Action GetStencilFailAction() const { return static_cast<Action>(GetField(FAIL_MASK, FAIL_POS)); }
    void SetStencilFailAction(Action eAction) { SetField(FAIL_MASK, FAIL_POS, eAction); }
    Action GetStencilPassZFailAction() const { return static_cast<Action>(GetField(ZFAIL_MASK, ZFAIL_POS)); }
    void SetStencilPassZFailAction(Action eAction) { SetField(ZFAIL_MASK, ZFAIL_POS, eAction); }
    Action GetStencilPassAction() const { return static_cast<Action>(GetField(PASS_MASK, PASS_POS)); }
    void SetStencilPassAction(Action eAction) { SetField(PASS_MASK, PASS_POS, eAction); }
    DrawMode GetDrawMode() const { return static_cast<DrawMode>(GetField(DRAWMODE_MASK, DRAWMODE_POS)); }
    void SetDrawMode(DrawMode eMode) { SetField(DRAWMODE_MASK, DRAWMODE_POS, eMode); }

    uint32_t GetStencilReference() const { return m_uiRef; }
    void SetStencilReference(uint32_t uiRef) { m_uiRef = uiRef; }
    uint32_t GetStencilMask() const { return m_uiMask; }
    void SetStencilMask(uint32_t uiMask) { m_uiMask = uiMask; }

    int Type() const override { return STENCIL; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiStencilProperty* pkDest, NiCopyContext& kContext);

protected:
    unsigned int GetField(uint16_t usMask, unsigned int uiPos) const { return (m_usFlags & usMask) >> uiPos; }
    void SetField(uint16_t usMask, unsigned int uiPos, unsigned int uiValue)
    {
        m_usFlags = static_cast<uint16_t>((m_usFlags & ~usMask) | ((uiValue << uiPos) & usMask));
    }

    uint16_t m_usFlags;
    uint32_t m_uiRef;
    uint32_t m_uiMask;
};
