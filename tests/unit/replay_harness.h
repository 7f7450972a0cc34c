#pragma once
// Running the built cuprex-replay (or another program) from tests, each run
// in a directory of its own (a TempDir).

#include <string>
#include <vector>

#include "test_files.h"

struct ReplayRun {
  int status = -1;        // exit status; 128 + signal when killed; -1 when it could not start
  bool timedOut = false;  // killed after the time limit
  std::string out;        // standard output: what the text screen received
  std::string err;        // standard error: diagnostics
};

// Runs the program args[0] (a path) with the arguments in workDir, `input`
// on its standard input. A run that takes longer than timeoutSeconds is
// killed (status 128 + 9).
ReplayRun RunProgram(const std::vector<std::string>& args, const std::string& input,
                     const std::string& workDir, int timeoutSeconds);

// Runs CUPREX_REPLAY_BIN in workDir with the script on standard input ("-").
// A run that takes longer than timeoutSeconds is killed (status 128 + 9).
ReplayRun RunReplay(const std::string& script, const std::string& workDir,
                    int timeoutSeconds = 120);
// The same with the script given as a file path (relative to workDir or absolute).
ReplayRun RunReplayFile(const std::string& scriptPath, const std::string& workDir,
                        int timeoutSeconds = 120);

// The file that the start-up board saves to after one connection drawn from
// pixel (330, 170) to (400, 200): the example script of the replay driver.
inline constexpr const char* kOneConnection =
    "<CUPREX>\r\n"
    " <NAZEV>NONAME</NAZEV>\r\n"
    " <SKUPINA>\r\n"
    "  <NAZEV>Nova skupina</NAZEV>\r\n"
    "  <BODY>\r\n"
    "   1:80.00000,20.00000;\r\n"
    "   2:10.00000,-10.00000;\r\n"
    "  </BODY>\r\n"
    "   <OBRYS>\r\n"
    "   </OBRYS>\r\n"
    " </SKUPINA>\r\n"
    " <SPOJE>\r\n"
    "  2:1;\r\n"
    " </SPOJE>\r\n"
    "</CUPREX>\r\n";
