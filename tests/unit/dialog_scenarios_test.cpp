// The menu and its dialogs driven through cuprex-replay with the scripts in
// tests/scenarios/dialog_*.replay: the files they save and what the
// screenshots show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/file_chooser.h"
#include "platform/graphics.h"
#include "render/list_line.h"
#include "render/status_bar.h"
#include "replay_harness.h"
#include "scenario_screens.h"

namespace {

// Each test plays a recorded script in a temporary directory of its own, then judges the run from
// outside: first the exit status, then the saved bytes, the log on standard output and the named
// screenshots. List, menu and band contents are checked against pictures drawn here with the
// program's own drawing functions, so a result of 0 means the screen matches. Input boards must be
// written before the run, because the script opens them from that directory.
constexpr const char* kPrompt = " (N)acist, (U)lozit, ulozit j(A)ko, (G)roup manager, (K)onec";

std::string Script(const std::string& name) {
  return std::string(CUPREX_SOURCE_DIR) + "/tests/scenarios/" + name;
}

// Each row pairs a colour with its text, and row i is drawn at list position firstRow + i. The
// whole drawing area is compared, not just the given rows, so a leftover or surplus line counts as
// a difference too.
int ListDifferences(const Pixels& shot, const std::vector<std::pair<int, std::string>>& rows,
                    int firstRow) {
  const Pixels expected = Drawn([&] {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      DrawListLine(firstRow + static_cast<int>(i), static_cast<std::uint8_t>(rows[i].first),
                   rows[i].second);
    }
  });
  return Differences(shot, expected, 10, 10, 630, 350);
}

TEST(DialogScenario, MenuSaveWithUThenAltX) {
  TempDir dir;
  const ReplayRun run = RunReplayFile(Script("dialog_menu_save.replay"), dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("NOVY.CUP")), kOneConnection);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "menu.png"), kPrompt), 0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "saved.png"), std::string(kIdleMessage)), 0);
  // The two points are the ends of the single connection that was saved.
  EXPECT_NE(run.out.find("Celkem bylo zruseno 2 bodu."), std::string::npos) << run.out;
}

TEST(DialogScenario, SaveAsUnderANewName) {
  TempDir dir;
  const ReplayRun run = RunReplayFile(Script("dialog_save_as.replay"), dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "save-as-opened.png"), " Ulozit jako: NOVY.CUP"), 0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "save-as.png"), " Ulozit jako: DESKA"), 0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "after-save-as.png"), std::string(kIdleMessage)), 0);
  // Saving under a new name changes the file, not the board's title, which stays NONAME.
  EXPECT_NE(ReadFileBytes(dir.File("DESKA.CUP")).find("<NAZEV>NONAME</NAZEV>"), std::string::npos);
  EXPECT_FALSE(FileExists(dir.File("NOVY.CUP")));
  // Band 2 names the new file: it differs from a start-up screen there only.
  const Pixels after = Shot(dir, "after-save-as.png");
  const Pixels opened = Shot(dir, "save-as-opened.png");
  // These eight pixel rows hold the file name and must change, while everything down to y 355 must
  // stay as it was.
  EXPECT_GT(Differences(after, opened, 10, 381, 630, 388), 0);
  EXPECT_EQ(Differences(after, opened, 0, 0, 639, 355), 0);
}

TEST(DialogScenario, LoadThroughTheChooser) {
  TempDir dir;
  std::string second = kOneConnection;
  // The 6 is the length of NONAME. The title has to be present in the text, since replace throws
  // when given npos as its position.
  second.replace(second.find("NONAME"), 6, "Prvni deska");
  WriteFileBytes(dir.File("PRVNI.CUP"), second);
  // This board is listed but not loaded, so its title must not turn up in the teardown log checked
  // at the end.
  WriteFileBytes(dir.File("DRUHY.CUP"), "<CUPREX>\r\n <NAZEV>Druha deska</NAZEV>\r\n</CUPREX>\r\n");
  const ReplayRun run = RunReplayFile(Script("dialog_load.replay"), dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // Colour 14 marks the selected row and 7 the others. After the move down the two colours change
  // places while the order of the names stays.
  EXPECT_EQ(ListDifferences(Shot(dir, "chooser.png"),
                            {{14, "DRUHY.CUP        "}, {7, "PRVNI.CUP        "}}, 1),
            0);
  EXPECT_EQ(ListDifferences(Shot(dir, "chooser-down.png"),
                            {{7, "DRUHY.CUP        "}, {14, "PRVNI.CUP        "}}, 1),
            0);
  // The loaded connection from (330, 170) to (400, 200), the newest: light red.
  const Pixels loaded = Shot(dir, "loaded.png");
  EXPECT_EQ(At(loaded, 330, 170), 12);
  EXPECT_EQ(At(loaded, 400, 200), 12);
  // The teardown frees the loaded board first, then the start-up board.
  const std::size_t loadedLog = run.out.find("Rusim cuprex: Prvni deska");
  const std::size_t startLog = run.out.find("Rusim cuprex: NONAME");
  // Both lines must be found before they are compared: npos is the largest value, so a missing
  // start-up line would otherwise pass as coming later.
  ASSERT_NE(loadedLog, std::string::npos) << run.out;
  ASSERT_NE(startLog, std::string::npos) << run.out;
  EXPECT_LT(loadedLog, startLog);
  EXPECT_EQ(run.out.find("Druha deska"), std::string::npos);
}

TEST(DialogScenario, GroupManagerChoosesTheGroupOfNewPoints) {
  TempDir dir;
  WriteFileBytes(dir.File("DVE.CUP"),
                 "<CUPREX>\r\n <NAZEV>DVE</NAZEV>\r\n"
                 " <SKUPINA>\r\n  <NAZEV>Prvni</NAZEV>\r\n  <BODY>\r\n  </BODY>\r\n </SKUPINA>\r\n"
                 " <SKUPINA>\r\n  <NAZEV>Druha</NAZEV>\r\n  <BODY>\r\n  </BODY>\r\n </SKUPINA>\r\n"
                 " <SPOJE>\r\n </SPOJE>\r\n</CUPREX>\r\n");
  const ReplayRun run = RunReplayFile(Script("dialog_groups.replay"), dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  // The group read last is the first of the board's list.
  EXPECT_EQ(ListDifferences(Shot(dir, "group-manager.png"), {{10, "   Druha"}, {4, "   Prvni"}}, 0),
            0);
  const Pixels after = Shot(dir, "after-group-manager.png");
  // Band 2 names the chosen group.
  const Pixels expectedBand = Drawn([] {
    // Only the text strip, y 401 to 408, is compared, so the other lines of the band need no
    // counterpart here. The bar supplies the background between the letters.
    SetFillStyle(SolidFill, 6);
    Bar(10, 371, 630, 447);
    SetColor(7);
    OutTextXY(10, 401, " Aktualni skupina: Prvni ");
  });
  EXPECT_EQ(Differences(after, expectedBand, 10, 401, 630, 408), 0);
  EXPECT_EQ(Differences(after, Drawn([] {}), 11, 11, 300, 100), 0);  // the manager's rows are gone
  // The groups are written in list order, which reverses the file that was read: Druha now comes
  // before Prvni. Both new points stand under Prvni, the group chosen in the manager, and the
  // connection refers to them by number.
  EXPECT_EQ(ReadFileBytes(dir.File("DVE.CUP")),
            "<CUPREX>\r\n"
            " <NAZEV>DVE</NAZEV>\r\n"
            " <SKUPINA>\r\n"
            "  <NAZEV>Druha</NAZEV>\r\n"
            "  <BODY>\r\n"
            "  </BODY>\r\n"
            " </SKUPINA>\r\n"
            " <SKUPINA>\r\n"
            "  <NAZEV>Prvni</NAZEV>\r\n"
            "  <BODY>\r\n"
            "   1:80.00000,20.00000;\r\n"
            "   2:10.00000,-10.00000;\r\n"
            "  </BODY>\r\n"
            " </SKUPINA>\r\n"
            " <SPOJE>\r\n"
            "  2:1;\r\n"
            " </SPOJE>\r\n"
            "</CUPREX>\r\n");
}

// The script behind the screenshots in docs/ keeps working.
TEST(DialogScenario, DocsScreenshotScriptRuns) {
  TempDir dir;
  WriteFileBytes(dir.File("DESKA.CUP"), ReadFileBytes(Script("dialog_docs_board.cup")));
  // These boards hold a title and nothing else; they are there to fill the chooser's list.
  for (const char* name : {"NAPAJ", "TEST", "ZESIL"}) {
    WriteFileBytes(dir.File(std::string(name) + ".CUP"),
                   std::string("<CUPREX>\r\n <NAZEV>") + name + "</NAZEV>\r\n</CUPREX>\r\n");
  }
  const ReplayRun run = RunReplayFile(Script("dialog_docs.replay"), dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ListDifferences(Shot(dir, "chooser.png"),
                            {{7, "DESKA.CUP        "},
                             {14, "NAPAJ.CUP        "},
                             {7, "TEST.CUP        "},
                             {7, "ZESIL.CUP        "}},
                            1),
            0);
  // A dash stands before a name whose more deeply indented subgroups follow: Procesor has Pameti
  // and Hodiny, and Filtr lies two levels down, under Napajeni within Spoje.
  EXPECT_EQ(ListDifferences(Shot(dir, "group-manager.png"),
                            {{2, "  -Procesor"},
                             {1, "    Pameti"},
                             {7, "    Hodiny"},
                             {6, "   Konektor"},
                             {7, "  -Spoje"},
                             {7, "    Signaly"},
                             {15, "   -Napajeni"},
                             {4, "     Filtr"}},
                            0),
            0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "menu.png"), kPrompt), 0);
  EXPECT_EQ(MessageLineDifferences(Shot(dir, "save-as.png"), " Ulozit jako: DESKA2.CUP"), 0);
  // Esc left the prompt: nothing was saved under the new name.
  EXPECT_FALSE(FileExists(dir.File("DESKA2.CUP")));
}

}  // namespace
