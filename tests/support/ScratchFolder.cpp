/*
 * Makes a uniquely named folder below the current one, reads and writes whole files in it, and
 * deletes the tree with the object.
 */
#include "tests/support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace talveri::test {

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::current_path() / "scratch-XXXXXX").string();
    // mkdtemp writes the chosen name into this buffer, so the pattern is a real path only after it
    // succeeds.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    // With ec a file system failure is dropped; thrown from a destructor it would end the program.
    std::filesystem::remove_all(m_path, ec);
}

std::string ScratchFolder::operator/(const std::string& name) const
{
    return m_path + "/" + name;
}

void ScratchFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::filesystem::path path = std::filesystem::path(m_path) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchFolder::Read(const std::string& name) const
{
    // A file that cannot be opened reads as "", the same as an empty one.
    std::ifstream in(std::filesystem::path(m_path) / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace talveri::test
