#pragma once
// A kit test host for each test; a failing test leaves the screen as a PNG and names it.

#include "platform/testing/gfc.h"

#include <gtest/gtest.h>

#include <memory>

namespace talveri::test {

class GfcFixture : public ::testing::Test
{
protected:
    void SetUp() override { host = std::make_unique<plat::testing::GfcTestHost>(ScreenWidth(), ScreenHeight()); }
    void TearDown() override
    {
        if (HasFailure()) {
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            for (char& c : name)
                if (c == '/')
                    c = '_';
            std::string path = host->SaveScreenPng(name);
            ADD_FAILURE() << "screen of the failing test: " << (path.empty() ? "(not written)" : path);
        }
        host.reset();
    }
    virtual int ScreenWidth() const { return 800; }
    virtual int ScreenHeight() const { return 600; }
    GFormCtrl* Desktop() const { return host->Desktop(); }

    std::unique_ptr<plat::testing::GfcTestHost> host;
};

// A heap control from the kit's allocator; the caller holds the one reference.
template <class T, class... Args>
T* Make(Args&&... args)
{
    return new T(std::forward<Args>(args)...);
}

} // namespace talveri::test
