// Starts the engine once for a whole test program, as the programs do at start-up.
#include <gtest/gtest.h>

#include "engine/position/tables.h"
#include "engine/startup.h"

namespace {
class EngineEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { ASSERT_EQ(EngineStartup(nullptr), 0); }
    void TearDown() override { EngineShutdown(); }
};
[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);
}  // namespace
