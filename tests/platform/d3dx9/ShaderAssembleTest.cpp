// The assembler against byte code assembled here by hand from the token format, and its errors.

#include "tests/platform/d3dx9/D3DX9Fixture.h"
#include "tests/support/ScratchFolder.h"

#include <cstring>
#include <string>
#include <vector>

namespace talveri::test {

namespace {

class ShaderAssembleTest : public D3DX9Fixture
{
protected:
    // The vs_3_0 program is handed to CreateVertexShader, so the device must accept shader model
    // 3.
    sim::MachineProfile Machine() override { return sim::ShaderModel3(); }
};

// What one assembly gave, held in copies that outlive the D3DX buffers. An empty code or errors
// member means that no such buffer came back.
struct Assembled
{
    HRESULT result = E_FAIL;
    std::vector<DWORD> code;
    std::string errors;
};

// Assembles with no macros, no include handler and no flags. Both buffers are copied and released
// here, so callers have nothing to free, whether the call succeeded or failed.
Assembled AssembleText(const std::string& text)
{
    Assembled out;
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    // The source goes in by pointer and length, so its terminating zero is not part of the text.
    out.result = D3DXAssembleShader(text.data(), static_cast<UINT>(text.size()), nullptr, nullptr, 0, &code, &errors);
    // Either buffer may be null: the failing programs below are expected to leave the code empty.
    if (code) {
        const DWORD* tokens = static_cast<const DWORD*>(code->GetBufferPointer());
        // The buffer's size is in bytes and a token is four bytes, hence the division.
        out.code.assign(tokens, tokens + code->GetBufferSize() / 4);
        code->Release();
    }
    if (errors) {
        out.errors.assign(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize());
        // The buffer's size can take in a terminating zero, which assign keeps as a character.
        // Reading the string again up to its first zero drops it, so comparisons see the text
        // alone.
        out.errors = out.errors.c_str();
        errors->Release();
    }
    return out;
}

// The tokens after the version and the comment that follows it (the constant table).
std::vector<DWORD> Instructions(const std::vector<DWORD>& code)
{
    // A comment token has 0xFFFE in its low word. Without one the result is empty, which fails the
    // caller's comparison with the expected tokens.
    if (code.size() < 2 || (code[1] & 0xFFFF) != 0xFFFE)
        return {};
    // Bits 16 to 30 hold the comment's length in tokens, not counting the comment token itself.
    // For 0x000AFFFE that is 10, so 12 tokens are skipped: the version, the comment token and its
    // 10 words.
    const size_t skip = 2 + ((code[1] >> 16) & 0x7FFF);
    return std::vector<DWORD>(code.begin() + static_cast<std::ptrdiff_t>(skip), code.end());
}

TEST_F(ShaderAssembleTest, ProgramsAssembleIntoTheTokensOfTheFormat)
{
    struct Case
    {
        const char* what;
        const char* source;
        // The high word tells the kind, 0xFFFE for vertex and 0xFFFF for pixel shaders, and the
        // low word holds major and minor: vs_1_1 is 0xFFFE0101.
        DWORD version;
        std::vector<DWORD> tokens; // after the table comment, the end token included
    };
    // From 2.0 on, bits 24 to 27 of an instruction token count the tokens that follow it: mov is
    // 0x02000001 there but 0x00000001 in the 1.x programs. In vs_3_0 the add counts 4, not 3,
    // because c[aL + 1] is followed by a token for aL. The predicated mov likewise counts 3 and
    // sets bit 28, giving 0x13000001. A macro such as m4x4 stays one instruction. Each list closes
    // with the end token 0x0000FFFF.
    const Case cases[] = {
        // vs_1_1: declarations, a matrix macro, the address register and a relative read (no address token).
        {"vs_1_1",
         "vs.1.1\n"
         "dcl_position v0\n"
         "dcl_color v1\n"
         "m4x4 oPos, v0, c0 ; the transform\n"
         "mov oD0, v1\n"
         "mov a0.x, c4.x\n"
         "mov oT0, c[a0.x + 5]\n",
         0xFFFE0101,
         {0x0000001F, 0x80000000, 0x900F0000, 0x0000001F, 0x8000000A, 0x900F0001, 0x00000014,
          0xC00F0000, 0x90E40000, 0xA0E40000, 0x00000001, 0xD00F0000, 0x90E40001, 0x00000001,
          0xB0010000, 0xA0000004, 0x00000001, 0xE00F0000, 0xA0E42005, 0x0000FFFF}},
        // ps_2_0: a definition, texture declarations, texld, saturation.
        {"ps_2_0",
         "ps_2_0\n"
         "def c0, 1.0, 0.5, 0.0, 1.0\n"
         "dcl t0.xy\n"
         "dcl_2d s0\n"
         "texld r0, t0, s0\n"
         "mul_sat r0, r0, c0\n"
         "mov oC0, r0\n",
         0xFFFF0200,
         {0x05000051, 0xA00F0000, 0x3F800000, 0x3F000000, 0x00000000, 0x3F800000, 0x0200001F, 0x80000000,
          0xB0030000, 0x0200001F, 0x90000000, 0xA00F0800, 0x03000042, 0x800F0000, 0xB0E40000, 0xA0E40800,
          0x03000005, 0x801F0000, 0x80E40000, 0xA0E40000, 0x02000001, 0x800F0800, 0x80E40000, 0x0000FFFF}},
        // vs_3_0: integer definitions, a loop with aL addressing, a predicate, a comparison and source modifiers.
        {"vs_3_0",
         "vs_3_0\n"
         "dcl_position v0\n"
         "dcl_position o0\n"
         "defi i0, 3, 0, 1, 0\n"
         "mov r0, c0\n"
         "loop aL, i0\n"
         "    add r0, r0, c[aL + 1]\n"
         "endloop\n"
         "setp_gt p0, r0, c0\n"
         "(p0.x) mov r0.x, c1.y\n"
         "if_lt r0.x, c0.x\n"
         "    mov r0, -r0_abs\n"
         "endif\n"
         "mov o0, r0\n",
         0xFFFE0300,
         {0x0200001F, 0x80000000, 0x900F0000, 0x0200001F, 0x80000000, 0xE00F0000, 0x05000030, 0xF00F0000, 3,
          0,          1,          0,          0x02000001, 0x800F0000, 0xA0E40000, 0x0200001B, 0xF0E40800, 0xF0E40000,
          0x04000002, 0x800F0000, 0x80E40000, 0xA0E42001, 0xF0000800, 0x0000001D, 0x0301005E, 0xB00F1000, 0x80E40000,
          0xA0E40000, 0x13000001, 0x80010000, 0xB0001000, 0xA0550001, 0x02040029, 0x80000000, 0xA0000000, 0x02000001,
          0x800F0000, 0x8CE40000, 0x0000002B, 0x02000001, 0xE00F0000, 0x80E40000, 0x0000FFFF}},
        // ps_1_4: texld and texcrd with _dz, a phase, a shift, a complement and a co-issued _bx2 (in a block comment's
        // lines, counted).
        {"ps_1_4",
         "/* two\nlines */ ps.1.4\n"
         "texld r0, t0\n"
         "texcrd r1.rgb, t1_dz\n"
         "phase\n"
         "mul_x2 r0.rgb, r0, 1-r1\n"
         "+mov r0.a, r0_bx2\n",
         0xFFFF0104,
         {0x00000042, 0x800F0000, 0xB0E40000, 0x00000040, 0x80070001, 0xB9E40001, 0x0000FFFD, 0x00000005, 0x81070000,
          0x80E40000, 0x86E40001, 0x40000001, 0x80080000, 0x84E40000, 0x0000FFFF}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Assembled out = AssembleText(test.source);
        // Stops the test here, with the assembler's own message, since the checks below need code
        // to read.
        ASSERT_EQ(out.result, D3D_OK) << out.errors;
        ASSERT_FALSE(out.code.empty());
        EXPECT_EQ(out.code[0], test.version);
        EXPECT_EQ(Instructions(out.code), test.tokens);
        // The device takes it.
        if ((test.version & 0xFFFF0000) == 0xFFFF0000) {
            IDirect3DPixelShader9* shader = nullptr;
            // The call takes no length: the end of the code is found by its end token, so a
            // program without one could not be passed on.
            EXPECT_EQ(Device()->CreatePixelShader(out.code.data(), &shader), D3D_OK);
            if (shader)
                shader->Release();
        } else {
            IDirect3DVertexShader9* shader = nullptr;
            EXPECT_EQ(Device()->CreateVertexShader(out.code.data(), &shader), D3D_OK);
            if (shader)
                shader->Release();
        }
    }
}

// The program reads c0, but assembly gives the register no name, so the table is present and lists
// no constants.
TEST_F(ShaderAssembleTest, TheConstantTableCommentFollowsTheVersion)
{
    Assembled out = AssembleText("ps_2_0\nmov oC0, c0\n");
    ASSERT_EQ(out.result, D3D_OK);
    // The comment: its length, 'CTAB', then the table (header of seven words, no constants, the target's text).
    ASSERT_GE(out.code.size(), 10u);
    EXPECT_EQ(out.code[1] & 0xFFFF, 0xFFFEu);
    // The four letters are packed with the first in the lowest byte, so they read as CTAB in
    // memory on a little-endian machine.
    EXPECT_EQ(out.code[2], static_cast<DWORD>('C' | 'T' << 8 | 'A' << 16 | 'B' << 24));
    const BYTE* table = reinterpret_cast<const BYTE*>(&out.code[3]);
    // Seven words from code[3] to code[9], which is why at least ten tokens are required above.
    DWORD header[7];
    std::memcpy(header, table, sizeof(header));
    EXPECT_EQ(header[0], 28u);         // its size
    EXPECT_EQ(header[2], 0xFFFF0200u); // the version
    EXPECT_EQ(header[3], 0u);          // no constants
    // header[6] is an offset in bytes from the start of the table, not from the comment or its
    // tag.
    EXPECT_STREQ(reinterpret_cast<const char*>(table + header[6]), "ps_2_0");
    ID3DXConstantTable* constants = nullptr;
    // Reads the same table through D3DX, so the layout checked by hand above is also one the
    // library's own reader accepts.
    ASSERT_EQ(D3DXGetShaderConstantTable(out.code.data(), &constants), D3D_OK);
    D3DXCONSTANTTABLE_DESC desc{};
    ASSERT_EQ(constants->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Constants, 0u);
    constants->Release();
}

TEST_F(ShaderAssembleTest, ErrorsNameTheLineAndWhatWasExpected)
{
    struct Case
    {
        const char* what;
        const char* source;
        const char* error; // the whole first line of the errors
    };
    // Source passed from memory is reported under the name memory, with line and column counted
    // from 1 and blank lines included. The column is that of the part at fault: in "mov r0, q5"
    // the q is the ninth character, hence (2,9). A wrong operand count is reported just past the
    // instruction's name, and a bad suffix on an instruction at the start of the word.
    const Case cases[] = {
        {"no version", "mov oPos, v0\n", "memory(1,1): error X2000: syntax error : shader version expected"},
        {"a word that is no version", "vs_9_9\nmov oPos, v0\n",
         "memory(1,1): error X2000: syntax error : shader version expected"},
        {"unknown instruction", "vs_2_0\n\nfoo r0, r1\n",
         "memory(3,1): error X2000: syntax error : unexpected token 'foo'"},
        {"operand count", "vs_2_0\n  add r0, r1\n", "memory(2,6): error X2000: 3 operands expected after add, found 2"},
        {"register", "vs_2_0\nmov r0, q5\n", "memory(2,9): error X2000: register expected, found 'q5'"},
        {"write mask", "vs_2_0\nmov r0.yx, r1\n",
         "memory(2,8): error X2000: write mask expected (components in order x, y, z, w)"},
        {"swizzle", "vs_2_0\nmov r0, r1.xyzq\n", "memory(2,12): error X2000: swizzle expected"},
        {"number", "vs_2_0\ndef c0, 1, two, 3, 4\n", "memory(2,12): error X2000: number expected, found 'two'"},
        {"usage", "vs_2_0\ndcl_speed v0\n", "memory(2,1): error X2000: usage expected, found 'speed'"},
        {"comparison", "vs_2_0\nifc r0.x, r1.x\n",
         "memory(2,1): error X2000: comparison expected (_gt, _eq, _ge, _lt, _ne, _le)"},
        {"modifier", "ps_2_0\nmov_foo oC0, c0\n",
         "memory(2,1): error X2000: instruction modifier expected, found '_foo'"},
        {"source modifier", "ps_2_0\nmov oC0, c0_bad\n",
         "memory(2,12): error X2000: source modifier expected, found '_bad'"},
        {"relative address", "vs_2_0\nmov r0, c[r1.x]\n", "memory(2,11): error X2000: address register expected"},
        {"tex in 2.0", "ps_2_0\ntex t0\n", "memory(2,1): error X2000: tex belongs to ps_1_1 to ps_1_3: texld expected"},
        {"co-issue outside 1.x", "ps_2_0\n+mov oC0, c0\n", "memory(2,2): error X2000: co-issue belongs to ps_1_x"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Assembled out = AssembleText(test.source);
        EXPECT_EQ(out.result, E_FAIL);
        EXPECT_TRUE(out.code.empty());
        // Compares the first line only, as further errors may follow it. With no newline, find
        // gives npos and substr takes the whole text.
        EXPECT_EQ(out.errors.substr(0, out.errors.find('\n')), test.error);
    }

    // Every bad line is told, and a file's errors carry its path.
    ScratchFolder folder;
    folder.Write("Bad.vsh", "vs_1_1\nfoo\nbar\n");
    // The path is built once and used both for the call and in the expected text, because the
    // errors must repeat it just as it was passed.
    const std::string path = folder.Path() + "/Bad.vsh";
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ASSERT_EQ(D3DXAssembleShaderFromFileA(path.c_str(), nullptr, nullptr, 0, &code, &errors), E_FAIL);
    // The pointer is read on the next line, so a missing buffer has to end the test here.
    ASSERT_NE(errors, nullptr);
    const std::string text = static_cast<const char*>(errors->GetBufferPointer());
    errors->Release();
    // The whole text is compared, so it must hold exactly these two errors, in the order of the
    // lines, each ended by a newline.
    EXPECT_EQ(text, path + "(2,1): error X2000: syntax error : unexpected token 'foo'\n" + path +
                        "(3,1): error X2000: syntax error : unexpected token 'bar'\n");
}

} // namespace

} // namespace talveri::test
