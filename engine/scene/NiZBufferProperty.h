/*
 * Describes a scene property whose whole state is one 16-bit word, with masks and shifts that the
 * inline getters and the setters share. Changing a mask or position changes the meaning of words
 * already saved, since the word is streamed as it is.
 */
#pragma once
// Depth testing and writing. Flags: bit 0 depth test; bit 1 depth write; bits 2-5 the test
// function (index into the renderer's z-test table). Constructed with 0x000F: test and write
// on, function LESSEQUAL.

#include "engine/scene/NiProperty.h"

#include <cstdint>

NI_DECLARE_HANDLE(NiZBufferProperty);

class NiZBufferProperty : public NiProperty
{
    NI_DECLARE_CLASS(NiZBufferProperty);

public:
    // The values are stored in the flag word and streamed with it, so renumbering them would
    // change what existing data means.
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
        // The number of functions, not a function itself. The four-bit field has room for 0 to 15,
        // so it can hold this and higher values.
        TEST_MAX = 8
    };

    static constexpr uint16_t ZBUFFER_TEST_MASK = 0x0001;
    static constexpr uint16_t ZBUFFER_WRITE_MASK = 0x0002;
    static constexpr uint16_t TEST_FUNCTION_MASK = 0x003C;
    static constexpr unsigned int TEST_FUNCTION_POS = 2;
    // Made up of 1 for the test, 2 for the write and 3 << 2 = 12 for the function.
    static constexpr uint16_t DEFAULT_FLAGS = 0x000F;

    NiZBufferProperty();
    ~NiZBufferProperty() override;

    uint16_t GetFlags() const { return m_usFlags; }
    void SetFlags(uint16_t usFlags) { m_usFlags = usFlags; }
    bool GetZBufferTest() const { return (m_usFlags & ZBUFFER_TEST_MASK) != 0; }
    void SetZBufferTest(bool bTest);
    bool GetZBufferWrite() const { return (m_usFlags & ZBUFFER_WRITE_MASK) != 0; }
    void SetZBufferWrite(bool bWrite);
    // Does no range check: 0x0013 gives 0x0010 >> 2 = 4, TEST_GREATER, but a field of 9 comes back
    // as an unnamed value.
    TestFunction GetTestFunction() const
    {
        return static_cast<TestFunction>((m_usFlags & TEST_FUNCTION_MASK) >> TEST_FUNCTION_POS);
    }
    void SetTestFunction(TestFunction eFunction);

    int Type() const override { return ZBUFFER; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiZBufferProperty* pkDest, NiCopyContext& kContext);

protected:
    uint16_t m_usFlags;
};
