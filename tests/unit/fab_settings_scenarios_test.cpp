// The fabrication settings as a user sets them, through the replay driver:
// the menu's V dialog, V on three points, a save, and loads and saves after.
#include <gtest/gtest.h>

#include <string>

#include "scenario_screens.h"
#include "scenario_test.h"

namespace {

using namespace script_lines;

// Three connections in a row from (330, 170): four points, at pixels 330,
// 380, 430 and 480 on row 170.
std::string FourPoints() {
  std::string lines;
  for (int x = 330; x < 480; x += 50) {
    lines += "move " + std::to_string(x) + " 170\nkey Space\npass 2\n";
    lines += "move " + std::to_string(x + 50) + " 170\nkey Space\npass 2\n";
  }
  return lines;
}

// In the settings dialog: the cursor down `row` rows from the first, Enter,
// the value typed, Enter; then back up.
std::string SetRow(int row, const std::string& value) {
  return Keys("Down", row) + "key Enter\npass\ntype " + value + "\nkey Enter\npass\n" +
         Keys("Up", row);
}

std::string MarkPad(int x) { return "move " + std::to_string(x) + " 170\npass\nkey V\npass\n"; }

std::string Load(int nth) {
  return "key Esc\npass\nkey n\n" + Keys("Down", nth) + "key Enter\npass\n";
}

class FabSettingsScenario : public ReplayScenarioTest {};

TEST_F(FabSettingsScenario, SettingsAndThreeMarkedPadsAreSavedAndComeBack) {
  // The pads rule goes from KONCE through VSECHNY and ZADNE to OZNACENE, so
  // that the three V mark exactly those points.
  const std::string markedRule = Keys("Down", 9) + Keys("Enter", 3) + Keys("Up", 9);
  Run(FourPoints() + SaveAs("BEFORE.CUP") + "key Esc\npass\nkey V\npass\n" + SetRow(1, "0,4") +
      SetRow(2, "2.0") + SetRow(3, "1.0") + markedRule + "key Esc\npass\n" + MarkPad(330) +
      MarkPad(380) + MarkPad(480) + SaveAs("PADS.CUP") + Quit());
  EXPECT_EQ(File("BEFORE.CUP").find("VYROBA"), std::string::npos);
  const std::string saved = File("PADS.CUP");
  // The places of the points at pixels 480, 380 and 330, newest first.
  const std::string expected =
      " <VYROBA>\r\n"
      "  <JEDNOTKA>0.0254</JEDNOTKA>\r\n"
      "  <SPOJ>0.4</SPOJ>\r\n"
      "  <PLOSKA>2</PLOSKA>\r\n"
      "  <VRTANI>1</VRTANI>\r\n"
      "  <IZOLACE>0.2</IZOLACE>\r\n"
      "  <OKRAJODSTUP>0.3</OKRAJODSTUP>\r\n"
      "  <OKRAJ></OKRAJ>\r\n"
      "  <OKRAJNAVIC>2</OKRAJNAVIC>\r\n"
      "  <MASKA>0.05</MASKA>\r\n"
      "  <PLOSKY>OZNACENE</PLOSKY>\r\n"
      "  <OZNACENE>\r\n"
      "   160.00000,-10.00000;\r\n"
      "   60.00000,-10.00000;\r\n"
      "   10.00000,-10.00000;\r\n"
      "  </OZNACENE>\r\n"
      "  <STRANA>HORNI</STRANA>\r\n"
      "  <PROKOVENI>NE</PROKOVENI>\r\n"
      " </VYROBA>\r\n";
  EXPECT_NE(saved.find(" <NAZEV>NONAME</NAZEV>\r\n" + expected), std::string::npos) << saved;
}

TEST_F(FabSettingsScenario, ALoadedBoardSavedTwiceGivesItsBytesBack) {
  Run(FourPoints() + "key Esc\npass\nkey V\npass\n" + SetRow(1, "0.4") + "key Esc\npass\n" +
      MarkPad(380) + SaveAs("ONE.CUP") + Quit());
  const std::string one = File("ONE.CUP");
  ASSERT_NE(one.find("<OZNACENE>"), std::string::npos);
  // The chooser lists ONE.CUP, then TWO.CUP once it is saved.
  Run(Load(0) + SaveAs("TWO.CUP") + Load(1) + SaveAs("THREE.CUP") + Quit());
  EXPECT_NE(File("TWO.CUP"), one) << "a load reverses the points";
  EXPECT_EQ(File("THREE.CUP"), one);
}

}  // namespace
