#pragma once
// Fixtures for tests that run the program's modules in this process: each
// test starts and ends with the program in its start-up state, so that no
// test sees what another left.

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "shell/program_state.h"

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
};

// The same with the graphics screen open.
class ScreenTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    InitGraph();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    CloseGraph();
  }
};
