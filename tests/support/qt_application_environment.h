#pragma once

// A Qt application for the whole of a test program, made before the first test and destroyed
// after the last (Qt cannot be torn down from a static destructor). Register it once:
//   const auto* const environment =
//       ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment<QApplication>);

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

template <class Application> class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<Application>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "qxpath_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<Application> application_;
};

} // namespace testing_support
