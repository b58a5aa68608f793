#pragma once
// Files the updater's tests read back whole: the session log, the cache, the settings.

#include <fstream>
#include <sstream>
#include <string>

namespace updater_test {

inline std::string ReadWholeFile(const std::string& kName)
{
    std::ifstream kIn(kName, std::ios::binary);
    std::stringstream kText;
    kText << kIn.rdbuf();
    return kText.str();
}

} // namespace updater_test
