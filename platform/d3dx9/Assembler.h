#pragma once
// The shader assembler: vs/ps assembly of versions 1.1 to 3.0 into byte code, with a constant table
// comment (which names no constants: assembly addresses registers) after the version token.
// Errors come as the assembler gives them, one a line: "FILE(LINE,COLUMN): error X2000: TEXT".

#include <windows.h>

#include <string>
#include <vector>

namespace plat::d3dx9 {

// True with the tokens; false with the error lines. `file` names the source in the errors ("memory" for text
// given in memory).
bool Assemble(const std::string& source, const std::string& file, std::vector<DWORD>& code, std::string& errors);

} // namespace plat::d3dx9
