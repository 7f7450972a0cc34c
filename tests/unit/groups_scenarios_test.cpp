// Groups, names and outlines made in the editor, through the replay driver:
// a board built from the start-up board and saved, byte for byte against the
// writer's rules, and loaded back; every step taken back by Ctrl+Z; Delete in
// the group manager; the keys of an outline being drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "files/cup_reader.h"
#include "model/state.h"
#include "model/teardown.h"
#include "scenario_test.h"

namespace {

using namespace script_lines;

// ---- script pieces ----------------------------------------------------------

std::string At(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\npass\n";
}
std::string Space(int x, int y) { return At(x, y) + "key Space\npass 2\n"; }
std::string Connect(int x1, int y1, int x2, int y2) { return Space(x1, y1) + Space(x2, y2); }
std::string Click(int x, int y) { return At(x, y) + "press left\npass\nrelease left\npass 2\n"; }
// The group manager with its keys; Enter makes the cursor's group current.
std::string Manager(const std::string& keys) {
  return "key Esc\npass\nkey g\n" + keys + "key Enter\npass\n";
}
std::string Save() { return "key Esc\npass\nkey u\npass\n"; }

// ---- the board built step by step ---------------------------------------------

const std::string kScenario = CUPREX_SOURCE_DIR "/tests/scenarios/groups_build.replay";

struct BuildStep {
  std::string what;
  std::string keys;
};

// The steps of the scenario, each after its "# step: WHAT" line; `end` gets
// what follows "# end" (the save and the quit).
std::vector<BuildStep> BuildSteps(std::string* end = nullptr) {
  std::vector<BuildStep> steps;
  std::istringstream lines(ReadFileBytes(kScenario));
  std::string* into = nullptr;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# step: ", 0) == 0) {
      steps.push_back({line.substr(8), ""});
      into = &steps.back().keys;
    } else if (line == "# end") {
      into = end;
    } else if (into != nullptr && line.rfind("#", 0) != 0) {
      *into += line + "\n";
    }
  }
  return steps;
}

// What the writer's rules give for the board built: the points numbered in
// the order of the point list (newest first), the groups and the outline's
// vertices from the heads of their lists.
const char* const kBuiltFile =
    "<CUPREX>\r\n"
    " <NAZEV>Zesilovac</NAZEV>\r\n"
    " <SKUPINA>\r\n"
    "  <NAZEV>Nova skupina</NAZEV>\r\n"
    "  <BODY>\r\n"
    "  </BODY>\r\n"
    "   <OBRYS>\r\n"
    "   </OBRYS>\r\n"
    " </SKUPINA>\r\n"
    " <SKUPINA>\r\n"
    "  <NAZEV>Zdroj</NAZEV>\r\n"
    "  <BODY>\r\n"
    "   1:-70.00000,-120.00000;\r\n"
    "   2:-120.00000,-80.00000;\r\n"
    "   5:80.00000,20.00000;\r\n"
    "   6:10.00000,-10.00000;\r\n"
    "  </BODY>\r\n"
    "   <OBRYS>\r\n"
    "   230.00000,-40.00000;   230.00000,-120.00000;   130.00000,-120.00000;\r\n"
    "   </OBRYS>\r\n"
    "  <SKUPINA>\r\n"
    "   <NAZEV>Stabilizator</NAZEV>\r\n"
    "   <BODY>\r\n"
    "    3:80.00000,110.00000;\r\n"
    "    4:10.00000,80.00000;\r\n"
    "   </BODY>\r\n"
    "  </SKUPINA>\r\n"
    " </SKUPINA>\r\n"
    " <SPOJE>\r\n"
    "  2:1;\r\n"
    "  4:3;\r\n"
    "  6:5;\r\n"
    " </SPOJE>\r\n"
    "</CUPREX>\r\n";

using GroupsScenario = ReplayScenarioTest;

// Every group with its parent, its points and its outlines, sorted: lists
// come back from a file in the reverse order, the tree and its contents the
// same.
std::string Contents(const Board* board) {
  std::vector<std::string> lines;
  const Group* g = board->groups;
  while (g != nullptr) {
    std::string line = g->name.Str() + " in " + (g->parent ? g->parent->name.Str() : "-") + ":";
    std::vector<std::string> points;
    for (const Point* p = board->points; p != nullptr; p = p->next) {
      if (p->group == g) points.push_back(std::to_string(p->x) + "," + std::to_string(p->y));
    }
    std::sort(points.begin(), points.end());
    for (const std::string& p : points) line += " " + p;
    for (const Outline* o = board->outlines; o != nullptr; o = o->next) {
      if (o->group != g) continue;
      std::vector<std::string> vertices;
      for (const OutlineVertex* v = o->vertices; v != nullptr; v = v->next) {
        vertices.push_back(std::to_string(v->x) + "," + std::to_string(v->y));
      }
      // One way round the closed polyline, from its least vertex.
      if (!vertices.empty()) {
        auto least = std::min_element(vertices.begin(), vertices.end());
        std::rotate(vertices.begin(), least, vertices.end());
        if (vertices.size() > 2 && vertices[1] > vertices.back()) {
          std::reverse(vertices.begin() + 1, vertices.end());
        }
      }
      line += " outline(";
      for (const std::string& v : vertices) line += " " + v;
      line += " )";
    }
    lines.push_back(line);
    if (g->children != nullptr) {
      g = g->children;
      continue;
    }
    while (g != nullptr && g->next == nullptr) g = g->parent;
    if (g != nullptr) g = g->next;
  }
  std::sort(lines.begin(), lines.end());
  std::string all = board->name.Str() + "\n";
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST_F(GroupsScenario, ABoardBuiltInTheEditorIsSavedAsTheWriterWritesItAndReadBack) {
  const ReplayRun run = Run(ReadFileBytes(kScenario));
  EXPECT_EQ(run.err, "");
  std::string end;
  ASSERT_EQ(BuildSteps(&end).size(), 10u);
  EXPECT_NE(end.find("key u"), std::string::npos) << "the scenario saves at its end";
  EXPECT_EQ(File("NOVY.CUP"), kBuiltFile);

  // Read back: the same tree, names, groups of points and outline.
  const std::string path = dir_.File("NOVY.CUP");
  ASSERT_TRUE(LoadBoardFile(path).ok);
  const std::string contents = Contents(currentBoard);
  FreeAllBoardsQuietly();
  EXPECT_EQ(contents,
            "Zesilovac\n"
            "Nova skupina in -: outline( )\n"
            "Stabilizator in Zdroj: 10.000000,80.000000 80.000000,110.000000\n"
            "Zdroj in -: -120.000000,-80.000000 -70.000000,-120.000000 10.000000,-10.000000 "
            "80.000000,20.000000 outline( 130.000000,-120.000000 230.000000,-120.000000 "
            "230.000000,-40.000000 )\n");
}

// Before and after each step the board is saved, then after Ctrl+Z, then
// after Ctrl+Y: the undo gives the file before the step, the redo the one
// after it.
TEST_F(GroupsScenario, CtrlZTakesBackEachStepExactly) {
  const std::vector<BuildStep> steps = BuildSteps();
  std::string script;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string n = std::to_string(i);
    script += SaveAs("B" + n + ".CUP") + steps[i].keys + SaveAs("A" + n + ".CUP") + Keys("Ctrl+Z") +
              SaveAs("Z" + n + ".CUP") + Keys("Ctrl+Y") + SaveAs("Y" + n + ".CUP");
  }
  const ReplayRun run = Run(script + Quit());
  EXPECT_EQ(run.err, "") << "no bell: every Ctrl+Z and Ctrl+Y had a step";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].what);
    const std::string n = std::to_string(i);
    EXPECT_NE(File("A" + n + ".CUP"), File("B" + n + ".CUP")) << "the step changed the file";
    EXPECT_EQ(File("Z" + n + ".CUP"), File("B" + n + ".CUP"));
    EXPECT_EQ(File("Y" + n + ".CUP"), File("A" + n + ".CUP"));
  }
  EXPECT_EQ(File("Y" + std::to_string(steps.size() - 1) + ".CUP"), kBuiltFile);
}

// ---- Delete in the group manager ---------------------------------------------

int GroupLines(const std::string& log) {
  int n = 0;
  for (std::size_t at = log.find("Rusim skupinu"); at != std::string::npos;
       at = log.find("Rusim skupinu", at + 1)) {
    ++n;
  }
  return n;
}

TEST_F(GroupsScenario, DeleteRingsForAGroupWithPointsAndRemovesAnEmptyOne) {
  const ReplayRun drawn = Run(Connect(330, 170, 400, 200) + Save() + Quit());
  const std::string file = File("NOVY.CUP");
  const ReplayRun refused =
      Run(Connect(330, 170, 400, 200) + Manager("key Delete\n") + Save() + Quit());
  EXPECT_EQ(refused.err, "\a") << "the bell, on standard error";
  EXPECT_EQ(File("NOVY.CUP"), file) << "nothing removed";
  EXPECT_EQ(refused.out, drawn.out);

  const ReplayRun two = Run(Manager("key n\n") + Quit());
  const ReplayRun removed = Run(Manager("key n\nkey Down\nkey Delete\n") + Quit());
  EXPECT_EQ(GroupLines(two.out), 2);
  EXPECT_EQ(GroupLines(removed.out), 1) << "the freeing log lists one group fewer";
  EXPECT_EQ(removed.out, Run(Quit()).out) << "the board as it started";
  // Two steps taken: the board counts as changed and its copy is kept, but no bell.
  EXPECT_EQ(removed.err.find('\a'), std::string::npos) << removed.err;
  // The start-up group goes with its empty outline; the undo brings both back.
  Run(Save() + Quit());
  const std::string untouched = File("NOVY.CUP");
  Run(Manager("key Delete\n") + SaveAs("GONE.CUP") + Keys("Ctrl+Z") + SaveAs("BACK.CUP") + Quit());
  EXPECT_EQ(File("GONE.CUP"),
            "<CUPREX>\r\n <NAZEV>NONAME</NAZEV>\r\n <SPOJE>\r\n </SPOJE>\r\n</CUPREX>\r\n");
  EXPECT_EQ(File("BACK.CUP"), untouched);
}

// ---- an outline being drawn ----------------------------------------------------

// The start-up board's file with one more outline of its group, newest
// vertex first.
std::string StartUpWithOutline(const std::string& vertexLine) {
  return "<CUPREX>\r\n <NAZEV>NONAME</NAZEV>\r\n <SKUPINA>\r\n  <NAZEV>Nova skupina</NAZEV>\r\n"
         "  <BODY>\r\n  </BODY>\r\n   <OBRYS>\r\n" +
         vertexLine +
         "\r\n   </OBRYS>\r\n   <OBRYS>\r\n   </OBRYS>\r\n </SKUPINA>\r\n <SPOJE>\r\n"
         " </SPOJE>\r\n</CUPREX>\r\n";
}

TEST_F(GroupsScenario, EscAndOutlinesOfOneVertexLeaveNoTrace) {
  const ReplayRun untouched = Run(Save() + Quit());
  const std::string file = File("NOVY.CUP");
  const std::string outlines[] = {
      At(330, 170) + Keys("o") + Space(400, 170) + Space(400, 250) + Keys("Esc"),
      At(330, 170) + Keys("O") + Keys("Enter"),
      At(330, 170) + Keys("o") + Keys("Backspace") + Keys("Enter"),
  };
  for (const std::string& outline : outlines) {
    SCOPED_TRACE(outline);
    // Nothing to take back afterwards: the bell.
    const ReplayRun run = Run(outline + Keys("Ctrl+Z") + Save() + Quit());
    EXPECT_EQ(File("NOVY.CUP"), file);
    EXPECT_EQ(run.out, untouched.out);
    EXPECT_EQ(run.err, "\a");
  }
}

TEST_F(GroupsScenario, BackspaceTakesBackTheNewestVertexTheFirstToo) {
  Run(At(330, 170) + Keys("o") + Space(340, 170) + Keys("Backspace") + Keys("Backspace") +
      Keys("Backspace") + Space(350, 180) + Space(360, 190) + Keys("Enter") + Save() + Quit());
  EXPECT_EQ(File("NOVY.CUP"), StartUpWithOutline("   40.00000,10.00000;   30.00000,0.00000;"));
}

// The zoom acts at once (the next vertex lies where the zoomed view puts the
// mouse); Ctrl+Z waits for the outline to end and then takes it back, not
// the connection drawn before.
TEST_F(GroupsScenario, ViewKeysActAndEditKeysWaitWhileAnOutlineIsDrawn) {
  Run(Connect(200, 300, 250, 300) + SaveAs("LINE.CUP") + Quit());
  Run(Connect(200, 300, 250, 300) + At(330, 170) + Keys("o") + Keys("+") + Space(330, 170) +
      Keys("Ctrl+Z") + Space(352, 180) + Keys("Enter") + SaveAs("UNDONE.CUP") + Keys("Ctrl+Y") +
      SaveAs("REDONE.CUP") + Quit());
  EXPECT_EQ(File("UNDONE.CUP"), File("LINE.CUP"));
  const std::string redone = File("REDONE.CUP");
  EXPECT_NE(redone.find("\r\n   29.09091,0.00000;   9.09091,-9.09091;   10.00000,-10.00000;\r\n"),
            std::string::npos)
      << redone;
}

// Alt+X ends an outline as Enter does: the freeing log lists its vertices.
TEST_F(GroupsScenario, AltXEndsTheOutlineAsEnterDoes) {
  const std::string outline = At(330, 170) + Keys("o") + Space(400, 170);
  const ReplayRun quit = Run(outline + Quit());
  const ReplayRun ended = Run(outline + Keys("Enter") + Quit());
  EXPECT_EQ(quit.out, ended.out);
  EXPECT_NE(quit.out, Run(Quit()).out);
}

TEST_F(GroupsScenario, DDeletesTheOutlineWithAnEdgeUnderTheMouse) {
  const std::string outline =
      At(450, 60) + Keys("o") + Space(550, 60) + Space(550, 140) + Keys("Enter");
  Run(Save() + Quit());
  const std::string before = File("NOVY.CUP");
  // Far from every edge: nothing; on the closing edge, from the last vertex
  // back to the first: the outline, in one step.
  Run(outline + SaveAs("DRAWN.CUP") + At(300, 300) + Keys("d") + SaveAs("FAR.CUP") + At(500, 100) +
      Keys("D") + SaveAs("GONE.CUP") + Keys("Ctrl+Z") + SaveAs("BACK.CUP") + Quit());
  EXPECT_EQ(File("FAR.CUP"), File("DRAWN.CUP"));
  EXPECT_EQ(File("GONE.CUP"), before);
  EXPECT_EQ(File("BACK.CUP"), File("DRAWN.CUP"));
}

// M takes both ends of every connection of the marked net and the point
// under the mouse, not the other end of that point's connection.
TEST_F(GroupsScenario, MMovesTheMarkedNetAndThePointUnderTheMouse) {
  Run(Manager("key n\n") + Connect(330, 170, 400, 200) + Connect(330, 260, 400, 290) + Manager("") +
      Click(365, 185) + At(400, 290) + Keys("M") + Save() + Quit());
  EXPECT_EQ(File("NOVY.CUP"),
            "<CUPREX>\r\n"
            " <NAZEV>NONAME</NAZEV>\r\n"
            " <SKUPINA>\r\n"
            "  <NAZEV>Nova skupina</NAZEV>\r\n"
            "  <BODY>\r\n"
            "   1:80.00000,110.00000;\r\n"
            "   3:80.00000,20.00000;\r\n"
            "   4:10.00000,-10.00000;\r\n"
            "  </BODY>\r\n"
            "   <OBRYS>\r\n"
            "   </OBRYS>\r\n"
            " </SKUPINA>\r\n"
            " <SKUPINA>\r\n"
            "  <NAZEV>Nova skupina</NAZEV>\r\n"
            "  <BODY>\r\n"
            "   2:10.00000,80.00000;\r\n"
            "  </BODY>\r\n"
            " </SKUPINA>\r\n"
            " <SPOJE>\r\n"
            "  2:1;\r\n"
            "  4:3;\r\n"
            " </SPOJE>\r\n"
            "</CUPREX>\r\n");
}

}  // namespace
