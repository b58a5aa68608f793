#pragma once
// A fresh folder for one test, removed afterwards. Every test program already runs in a
// temporary folder of its own (TestMain.cpp); a test that needs an empty one makes this.

#include <string>

namespace talveri::test {

class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Path() + "/" + name
    std::string operator/(const std::string& name) const;

    // Writes bytes to a file below the folder (parent folders are made), read back whole.
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace talveri::test
