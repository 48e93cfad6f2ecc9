// The word-stack view tests drive a fresh player's screens (and runs of the binary) directly, so they run
// without tutorials.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class TutorialsOff final : public ::testing::Environment {
public:
    void SetUp() override { setenv("WORDGAME_TUTORIALS", "off", 1); }
};
// gtest's way to register an environment before main runs.
const auto* const tutorialsOff = ::testing::AddGlobalTestEnvironment(new TutorialsOff);
}  // namespace
