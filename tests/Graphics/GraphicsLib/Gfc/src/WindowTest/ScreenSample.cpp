/*
 * Keeps process-wide lists of gallery samples, extra states and unlisted windows, which the
 * header's macros fill during static initialisation. Each list is a function-local static, built
 * on first use, so it does not matter which test file registers first. Lookups walk the list and
 * compare class names by text. The name pointers are stored as given, so the names must live as
 * long as the lists, as the macros' string literals do.
 */
#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"

#include <cstring>
#include <utility>

namespace window_test {

namespace {

std::vector<ScreenSample>& Samples()
{
    static std::vector<ScreenSample> s_kSamples;
    return s_kSamples;
}

std::vector<std::pair<const char*, std::vector<ScreenState>>>& States()
{
    static std::vector<std::pair<const char*, std::vector<ScreenState>>> s_kStates;
    return s_kStates;
}

std::vector<UnlistedScreenSample>& Unlisted()
{
    static std::vector<UnlistedScreenSample> s_kUnlisted;
    return s_kUnlisted;
}

} // namespace

bool AddScreenSample(const ScreenSample& kSample)
{
    if (!kSample.pcClassName)
        return false;
    for (ScreenSample& kOld : Samples()) {
        if (strcmp(kOld.pcClassName, kSample.pcClassName) == 0) {
            kOld = kSample;
            return true;
        }
    }
    Samples().push_back(kSample);
    return true;
}

// The result points into the vector: a later AddScreenSample may move the elements, so don't hold
// it across registrations.
const ScreenSample* FindScreenSample(const char* pcClassName)
{
    for (const ScreenSample& kSample : Samples())
        if (pcClassName && strcmp(kSample.pcClassName, pcClassName) == 0)
            return &kSample;
    return nullptr;
}

bool AddScreenStates(const char* pcClassName, const std::vector<ScreenState>& kStates)
{
    if (!pcClassName)
        return false;
    for (auto& kOld : States()) {
        if (strcmp(kOld.first, pcClassName) == 0) {
            kOld.second = kStates;
            return true;
        }
    }
    States().emplace_back(pcClassName, kStates);
    return true;
}

std::vector<ScreenState> FindScreenStates(const char* pcClassName)
{
    for (const auto& kStates : States())
        if (pcClassName && strcmp(kStates.first, pcClassName) == 0)
            return kStates.second;
    return {};
}

bool AddUnlistedScreenSample(const UnlistedScreenSample& kSample)
{
    if (!kSample.pcClassName || !kSample.pfnOpen)
        return false;
    // No search for an earlier entry here: a class registered twice is listed twice.
    Unlisted().push_back(kSample);
    return true;
}

const std::vector<UnlistedScreenSample>& UnlistedScreenSamples()
{
    return Unlisted();
}

} // namespace window_test
