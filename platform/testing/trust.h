#pragma once
// Steering of the code-signature check for tests.

namespace plat::testing {

// Called with the program's native path once the check has taken the file's size and mapped it,
// before it reads a byte, so that a test can change the file underneath; null: none.
void SetProgramCheckHook(void (*hook)(const char* nativePath));

} // namespace plat::testing
