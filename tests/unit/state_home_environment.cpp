// Every test of this program, and every program it starts, keeps recovery
// copies in a directory of its own instead of the user's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "test_files.h"

namespace {

class StateHome : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<TempDir>();
    setenv("XDG_STATE_HOME", dir_->path().c_str(), 1);
  }
  void TearDown() override { dir_.reset(); }

 private:
  std::unique_ptr<TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const kStateHome =
    ::testing::AddGlobalTestEnvironment(new StateHome);

}  // namespace
