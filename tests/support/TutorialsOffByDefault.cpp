// The application tests drive the screens of a fresh player directly, so they run without tutorials; the tutorial
// tests switch them on for their own app (and the runs of the binary they start).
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
