#pragma once
// Steering of the code-signature check for tests.

namespace plat::testing {

// Called with the program's native path once the check has taken the file's size and mapped it,
// before it reads a byte, so that a test can change the file underneath; null: none.
void SetProgramCheckHook(void (*hook)(const char* nativePath));
// Called once the check has found the signature's trailer, just before the signature's verify reads
// the signed bytes, so that a test can cut the file while the verify reads a mapping of it; null: none.
void SetProgramVerifyHook(void (*hook)());

} // namespace plat::testing
