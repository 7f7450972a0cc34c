/*
 * Decides the names of the exported files, has the format writers fill them and turns their
 * results into messages for the user. Both the command line and the menu go through the same
 * steps: PrepareExport converts the board once, ExportOutputPaths gives the paths, and
 * WriteExportFiles writes them. The order of the paths is a contract between the last two: for
 * Gerber, copper comes first and silkscreen second.
 */
#include "export/export_files.h"

#include <string_view>

#include "export/excellon.h"
#include "export/gerber.h"
#include "export/raster.h"
#include "export/svg.h"
#include "platform/ascii_text.h"

namespace {

// Characters of the message line.
constexpr std::size_t kMessageLineChars = 77;

// Only a dot inside the file name, and not as its first character, starts an extension: "a.b.CUP"
// gives "a.b", while "dir.x/board" and ".CUP" come back whole.
std::string WithoutExtension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) return path;
  return path.substr(0, dot);
}

const char* DefaultExtension(ExportFormat format) {
  switch (format) {
    case ExportFormat::Drill:
      return ".DRL";
    case ExportFormat::Svg:
      return ".svg";
    case ExportFormat::Png:
      return ".png";
    case ExportFormat::Gerber:
      break;
  }
  return ".GTL";
}

FileOutcome WriteFailure(const std::string& path, const std::string& reason) {
  return {false, "Nelze zapsat soubor " + path + ": " + reason};
}

// `failed` is the index in `paths` of the file being written, so that WriteExportFiles can name
// the right one. It has to move to 1 before the silkscreen is written, not after.
bool WriteOne(const ExportBoard& board, const ExportOptions& options, ExportFormat format,
              const std::vector<std::string>& paths, std::size_t& failed, std::string& reason) {
  failed = 0;
  switch (format) {
    case ExportFormat::Gerber:
      if (!WriteGerberCopper(board, options, paths[0], reason)) return false;
      failed = 1;
      return WriteGerberSilkscreen(board, options, paths[1], reason);
    case ExportFormat::Drill:
      return WriteExcellon(board, options, paths[0], reason);
    case ExportFormat::Svg:
      return WriteSvg(board, options, paths[0], reason);
    case ExportFormat::Png:
      break;
  }
  return WritePngPicture(board, options, paths[0], reason);
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "Exportovano: D.GTL, D.GTO, D.DRL, D.svg, D.png", or where that is too
// long for the message line "Exportovano: D.GTL .GTO .DRL .svg .png".
std::string WrittenMessage(const std::vector<std::string>& names) {
  std::string full = "Exportovano:";
  for (std::size_t i = 0; i < names.size(); ++i) full += (i == 0 ? " " : ", ") + names[i];
  // With five names on a stem of n bytes the full form takes 41 + 5n: a stem of 7 gives 76 and
  // fits, one of 8 gives 81 and is shortened.
  if (full.size() <= kMessageLineChars || names.empty()) return full;
  std::string brief = "Exportovano: " + names[0];
  const std::string stem = WithoutExtension(names[0]);
  // Cutting by the stem's length works because the names all come from one board file and differ
  // only after the stem.
  for (std::size_t i = 1; i < names.size(); ++i) brief += " " + names[i].substr(stem.size());
  return brief;
}

}  // namespace

std::vector<std::string> ExportOutputPaths(ExportFormat format, const std::string& boardFile,
                                           const std::string& output) {
  if (format == ExportFormat::Gerber) {
    if (output.empty())
      return {WithoutExtension(boardFile) + ".GTL", WithoutExtension(boardFile) + ".GTO"};
    if (!EndsWithNoCase(output, ".GTL")) return {output + ".GTL", output + ".GTO"};
    std::string silkscreen = output;
    // Changing the last letter is enough, since the check above has established that the name ends
    // in some spelling of ".GTL".
    silkscreen.back() = output.back() == 'l' ? 'o' : 'O';  // x.gtl and x.gto, X.GTL and X.GTO
    return {output, silkscreen};
  }
  if (!output.empty()) return {output};
  return {WithoutExtension(boardFile) + DefaultExtension(format)};
}

FileOutcome PrepareExport(const Board* board, const Group* highlighted,
                          const ExportOptions& options, const std::string& boardFile,
                          ExportBoard& prepared) {
  std::string reason;
  if (BuildExportBoard(board, highlighted, options, prepared, reason)) return {};
  return {false, "Nelze exportovat soubor " + boardFile + ": " + reason};
}

FileOutcome WriteExportFiles(const ExportBoard& board, const ExportOptions& options,
                             ExportFormat format, const std::vector<std::string>& paths) {
  std::size_t failed = 0;
  std::string reason;
  if (WriteOne(board, options, format, paths, failed, reason)) return {};
  return WriteFailure(paths[failed], reason);
}

FileOutcome ExportBesideBoardFile(const Board* board, const Group* highlighted) {
  if (board == nullptr) return {};
  const std::string boardFile = board->fileName.Str();
  // Files of a board cut short beside its file would pass for the whole
  // board's; saved under another name (which the user then knows to be a
  // part) it exports beside that one.
  if (board->partlyLoaded) {
    return {false, "Soubor " + boardFile +
                       " byl nacten jen zcasti: ulozte ho pod jinym jmenem (A), pak exportujte"};
  }
  // The options keep their defaults, and one prepared board serves all the formats, so the files
  // agree with each other.
  const ExportOptions options;
  ExportBoard prepared;
  FileOutcome outcome = PrepareExport(board, highlighted, options, boardFile, prepared);
  std::vector<std::string> written;
  for (ExportFormat format :
       {ExportFormat::Gerber, ExportFormat::Drill, ExportFormat::Svg, ExportFormat::Png}) {
    // Catches a failed preparation on the first round and a failed write on the later ones. A
    // failure of the last format leaves the loop instead, and the test below keeps its message
    // from being overwritten.
    if (!outcome.ok) return outcome;
    const std::vector<std::string> paths = ExportOutputPaths(format, boardFile, "");
    outcome = WriteExportFiles(prepared, options, format, paths);
    for (const std::string& path : paths) written.push_back(FileName(path));
  }
  if (outcome.ok) outcome.message = WrittenMessage(written);
  return outcome;
}
