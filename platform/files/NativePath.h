#pragma once
// Turning the platform's path forms into paths on this machine. Used by every area of the
// layer that opens, lists or starts something by name.

#include <string>

namespace plat {

// A path in the platform's form ("data\\Sub/File.TXT", "C:\\Game\\x", ".\\a\\*") as a path
// on this machine: backslash and slash are both separators, doubled separators collapse,
// a drive prefix ("C:") is dropped, and each component that does not exist under its exact
// name is looked up ignoring case. Components that do not exist at all are kept as written,
// so a path to be created still comes out whole.
std::string NativePath(const char* path);

// NativePath of a path already in its lexical form (LexicalPath) that was just found missing under
// exactly that name: the same result, without asking for the whole path once more.
std::string NativePathOfMissing(std::string lexical);

// The first step of NativePath alone: the separators, the doubled separators and the drive
// prefix, without looking at the file system. Where this path names an existing entry,
// NativePath gives exactly this path.
std::string LexicalPath(const char* path);

} // namespace plat
