#pragma once
// The byte code this layer's compiler and assembler make, and the constant table (in the compiler's own
// layout) that sits in a comment block of it:
//   version token, comment blocks (0xFFFE | length << 16, then `length` DWORDs beginning with a
//   four-character code), end token 0x0000FFFF.
// The Direct3D device takes such code (a version token first, comments skipped, an end token).

#include "platform/testing/d3dx9.h"

#include <optional>
#include <string>
#include <vector>

namespace plat::d3dx9 {

using Constant = testing::d3dx9::Constant;

inline constexpr DWORD kTableFourCC = MAKEFOURCC('C', 'T', 'A', 'B');
inline constexpr DWORD kSourceFourCC = MAKEFOURCC('T', 'S', 'R', 'C');
inline constexpr DWORD kEndToken = 0x0000FFFF;
inline constexpr char kCreator[] = "Talveri shader stand-in";

// The version token of a compile profile ("vs_2_0", "ps_2_b", ...) or an assembly version
// instruction ("vs.1.1", "ps_2_x"); 0 for anything else.
DWORD VersionOfProfile(const std::string& profile);

// A fingerprint of a text, so that different sources give different code.
DWORD Fingerprint(const std::string& text);

// version, a 'TSRC' comment with the fingerprint, a 'CTAB' comment with the table (when given), a
// comment with a compiled program (its payload, four-character code first, when given), end.
// Nothing when the table or the program does not fit a comment block.
std::optional<std::vector<DWORD>> BuildCode(DWORD version, DWORD fingerprint, const std::vector<Constant>* constants,
                                            const std::vector<DWORD>* program = nullptr);

std::vector<BYTE> SerialiseTable(DWORD version, const std::vector<Constant>& constants, const std::string& target);
// The profile a version token stands for ("vs_2_0", "ps_2_x", ...).
std::string ProfileOfVersion(DWORD version);
// False for bytes that are not a whole table.
bool ParseTable(const BYTE* bytes, size_t size, DWORD& version, std::vector<Constant>& constants);

// The number of tokens up to and including the end token (comments skipped whole, instruction
// lengths taken from version 2 on); 0 when none comes within the limit.
size_t CodeTokens(const DWORD* code, size_t limit = 1u << 20);
// The payload (after the four-character code) of the first comment block with that code.
bool FindComment(const DWORD* code, DWORD fourCC, const BYTE*& data, size_t& size);

} // namespace plat::d3dx9
