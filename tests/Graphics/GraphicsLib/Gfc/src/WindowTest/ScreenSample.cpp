#include "tests/Graphics/GraphicsLib/Gfc/src/WindowTest/ScreenSample.h"

#include <cstring>

namespace window_test {

namespace {

std::vector<ScreenSample>& Samples()
{
    static std::vector<ScreenSample> s_kSamples;
    return s_kSamples;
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

const ScreenSample* FindScreenSample(const char* pcClassName)
{
    for (const ScreenSample& kSample : Samples())
        if (pcClassName && strcmp(kSample.pcClassName, pcClassName) == 0)
            return &kSample;
    return nullptr;
}

} // namespace window_test
