#pragma once
// Running the built cuprex-replay from tests, and temporary directories for
// tests that touch files (tests run in parallel, one process each).

#include <string>

struct ReplayRun {
  int status = -1;        // exit status; 128 + signal when killed; -1 when it could not start
  bool timedOut = false;  // killed after the time limit
  std::string out;        // standard output: what the text screen received
  std::string err;        // standard error: diagnostics
};

// Runs CUPREX_REPLAY_BIN in workDir with the script on standard input ("-").
// A run that takes longer than timeoutSeconds is killed (status 128 + 9).
ReplayRun RunReplay(const std::string& script, const std::string& workDir,
                    int timeoutSeconds = 120);
// The same with the script given as a file path (relative to workDir or absolute).
ReplayRun RunReplayFile(const std::string& scriptPath, const std::string& workDir,
                        int timeoutSeconds = 120);

// A fresh directory under $TMPDIR (or /tmp), removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// Whole-file helpers; ReadFileBytes gives "" for a missing file.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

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
