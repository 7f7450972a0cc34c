#pragma once
// Fixtures for tests that run the program's modules in this process: each
// test starts and ends with the program in its start-up state, so that no
// test sees what another left.

#include <gtest/gtest.h>

#include "model/create.h"
#include "model/state.h"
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

// The same with an empty board and a group to draw on, made by the model's
// constructors.
class DrawingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    NewDrawing();
  }
  void NewDrawing() {
    NewBoard(currentBoard);
    NewGroup(currentGroup, currentBoard, nullptr);
  }
  Point* PointAt(double x, double y) {
    Point* p = nullptr;
    NewPoint(p, currentBoard, currentGroup, x, y, 0);
    return p;
  }
  Connection* Join(Point* a, Point* b) {
    Connection* c = nullptr;
    NewConnection(c, currentBoard, a, b);
    return c;
  }
};
