#include "export/export_files.h"

#include <cctype>
#include <string_view>

#include "export/export_formats.h"
#include "files/cup_writer.h"
#include "files/load_progress.h"
#include "model/decimal_text.h"
#include "model/state.h"
#include "platform/ascii_text.h"
#include "platform/file_identity.h"
#include "platform/path_name.h"
#include "platform/state.h"
#include "platform/translation.h"

namespace {

// Characters of the message line.
constexpr std::size_t kMessageLineChars = 77;
// Characters of a file's name in the progress bar's label.
constexpr std::size_t kLabelNameChars = 16;

std::string WithoutExtension(const std::string& path) {
  return std::string(PathWithoutExtension(path));
}

std::string FileName(const std::string& path) { return std::string(PathFileName(path)); }

// OUT ends in `ending` (any case): the same with `extension` instead, each
// letter in the case of the one it replaces (the last one's past its end).
std::string ReplaceEnding(const std::string& output, std::string_view ending,
                          std::string_view extension) {
  std::string path = output.substr(0, output.size() - ending.size());
  for (std::size_t i = 0; i < extension.size(); ++i) {
    const char model = output[output.size() - ending.size() + std::min(i, ending.size() - 1)];
    const auto c = static_cast<unsigned char>(extension[i]);
    path += static_cast<char>(std::islower(static_cast<unsigned char>(model)) ? std::tolower(c)
                                                                              : std::toupper(c));
  }
  return path;
}

FileOutcome WriteFailure(const std::string& path, const std::string& reason) {
  return {false, TrFill("Nelze zapsat soubor %s: %s", {path, reason})};
}

// "Exportovano: D.GTL, D.GTO, D.DRL, D.svg, D.png", or where that is too
// long for the message line "Exportovano: D.GTL .GTO .DRL .svg .png".
std::string WrittenMessage(const std::vector<std::string>& names, std::size_t room) {
  std::string full(Tr("Exportovano:"));
  for (std::size_t i = 0; i < names.size(); ++i) full += (i == 0 ? " " : ", ") + names[i];
  if (full.size() <= room || names.empty()) return full;
  std::string brief = std::string(Tr("Exportovano:")) + " " + names[0];
  const std::string stem = WithoutExtension(names[0]);
  for (std::size_t i = 1; i < names.size(); ++i) brief += " " + names[i].substr(stem.size());
  return brief;
}

// The editor's boards and their files: an export beside one writes over
// none of them.
std::vector<KeptFile> BoardFiles(const Board* exported) {
  std::vector<KeptFile> kept{
      {exported->fileName.Str(), std::string(Tr("je to soubor exportovane desky"))}};
  for (const Board* b = BoardList; b != nullptr; b = b->next) {
    if (b != exported) {
      kept.push_back({b->fileName.Str(), std::string(Tr("je to soubor otevrene desky"))});
    }
  }
  return kept;
}

// The message line's bar while the editor's export draws a picture.
struct MenuProgress {
  LoadProgress bar;
  std::string label;  // "Exportuji B.png"
};

bool ShowOnMessageLine(void* context, std::uint64_t done, std::uint64_t total) {
  MenuProgress& progress = *static_cast<MenuProgress*>(context);
  return ContinueLongWork(progress.bar, progress.label, done, total);
}

// A board whose file must not receive a part of it in place of the whole,
// or whose files would stand for more than it holds.
FileOutcome RefuseIncomplete(const Board* board) {
  const std::string file = board->fileName.Str();
  if (board->partlyLoaded) {
    return {false, TrFill("Soubor %s byl nacten jen zcasti: ulozte ho pod jinym jmenem (A), pak "
                          "exportujte",
                          {file})};
  }
  if (board->cutShort) {
    return {false,
            TrFill("Soubor %s konci uprostred desky: ulozte ji (U), pak exportujte", {file})};
  }
  return {};
}

// Gerber readers with 32-bit coordinates (gerbv among them) read the 4.6
// format's nanometres only up to 2^31 - 1: a file beyond would be read
// wrapped, with the copper and the holes no longer where they belong.
constexpr std::int64_t kReadableNm = 2'147'483'647;

// The fab order's (0, 0) is the edge's lower-left corner: there the fab's
// tools start, and every board fits the readers however far from the
// world's origin it is drawn.
bool PlaceOrigin(const ExportOptions& options, ExportBoard& prepared, std::string& reason) {
  if (!OriginAtEdge(options)) return true;
  if (prepared.edgeRings.empty()) {
    reason = Tr("deska nema okraj: nema med ani obrysy skupiny okraje");
    return false;
  }
  const NmBox box = EdgeBox(prepared);
  ShiftExportBoard(prepared, -box.left, -box.bottom);
  return true;
}

bool Readable(NmPoint at) {
  return at.x >= -kReadableNm && at.x <= kReadableNm && at.y >= -kReadableNm && at.y <= kReadableNm;
}

// "bod 85000.00000,0.00000 by v souborech lezel na 2159 mm, 0 mm, ..."
std::string Unreadable(const ExportOptions& options, const ExportBoard& prepared, NmPoint at,
                       bool edge) {
  const double nmPerUnit = static_cast<double>(options.unitPm) / 1000.0;
  const double x = static_cast<double>(at.x - prepared.originShift.x) / nmPerUnit;
  const double y = -static_cast<double>(at.y - prepared.originShift.y) / nmPerUnit;
  std::string mmX, mmY;
  AppendScaled(mmX, at.x, 6);
  AppendScaled(mmY, at.y, 6);
  return TrFill(
      edge ? "roh okraje %s,%s by v souborech lezel na %s mm, %s mm, dal nez +-2147.483647 "
             "mm, ktere ctecky s 32bitovymi souradnicemi (gerbv) prectou bez preteceni"
           : "bod %s,%s by v souborech lezel na %s mm, %s mm, dal nez +-2147.483647 mm, "
             "ktere ctecky s 32bitovymi souradnicemi (gerbv) prectou bez preteceni",
      {FormatCoordinate(x), FormatCoordinate(y), mmX, mmY});
}

// Every coordinate that the Gerber and drill files write.
bool FitsReaders(const ExportOptions& options, const ExportBoard& prepared, std::string& reason) {
  if (options.format == ExportFormat::Svg || options.format == ExportFormat::Png) return true;
  std::vector<NmPoint> places;
  for (const ExportTrack& t : prepared.tracks) {
    if (!Readable(t.a)) places.push_back(t.a);
    if (!Readable(t.b)) places.push_back(t.b);
  }
  for (const ExportPad& p : prepared.pads) {
    if (!Readable(p.at)) places.push_back(p.at);
  }
  for (const ExportOutline& o : prepared.outlines) {
    for (std::size_t i = 0; i < o.count; ++i) {
      if (!Readable(VerticesOf(prepared, o)[i])) places.push_back(VerticesOf(prepared, o)[i]);
    }
  }
  const bool edge = places.empty();
  for (const NmPoint& v : prepared.edgeVertices) {
    if (!Readable(v)) places.push_back(v);
  }
  if (places.empty()) return true;
  reason = Unreadable(options, prepared, places.front(), edge && !prepared.edgeFromGroup);
  return false;
}

}  // namespace

std::vector<std::string> ExportOutputPaths(ExportFormat format, const std::string& boardFile,
                                           const std::string& output, CopperSide side) {
  const std::span<const ExportFileKind> files = ExportFormatOf(format).files;
  std::vector<std::string> paths;
  if (!output.empty() && files.size() == 1) return {output};
  const std::string_view first = ExtensionOf(files[0], side);
  const bool replace = !output.empty() && EndsWithNoCase(output, first);
  for (const ExportFileKind& file : files) {
    const char* extension = ExtensionOf(file, side);
    if (output.empty()) {
      paths.push_back(WithoutExtension(boardFile) + extension);
    } else {
      paths.push_back(replace ? ReplaceEnding(output, first, extension) : output + extension);
    }
  }
  return paths;
}

FileOutcome CheckExportOutputs(const std::vector<std::string>& outputs,
                               const std::vector<KeptFile>& kept) {
  std::vector<FileIdentity> keptIds, outputIds;
  for (const KeptFile& file : kept) keptIds.push_back(IdentifyFile(file.path));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    outputIds.push_back(IdentifyFile(outputs[i]));
    std::string what;
    for (std::size_t k = 0; k < kept.size() && what.empty(); ++k) {
      if (!SameFile(outputIds[i], keptIds[k])) continue;
      what = kept[k].what + (kept[k].path != outputs[i] ? " " + kept[k].path : "");
    }
    for (std::size_t j = 0; j < i && what.empty(); ++j) {
      if (SameFile(outputIds[i], outputIds[j])) {
        what = TrFill("zapisuje se uz jako %s", {outputs[j]});
      }
    }
    if (!what.empty()) return WriteFailure(outputs[i], TrFill("%s; nic nezapsano", {what}));
  }
  return {};
}

FileOutcome PrepareExport(const Board* board, const Group* highlighted,
                          const ExportOptions& options, const std::string& boardFile,
                          ExportBoard& prepared) {
  std::string reason;
  if (board != nullptr && board->cutShort) {
    reason = Tr("soubor konci uprostred desky (chybi </CUPREX>), deska by byla jen cast");
  } else if (BuildExportBoard(board, highlighted, options, prepared, reason) &&
             PlaceOrigin(options, prepared, reason) && FitsReaders(options, prepared, reason)) {
    return {};
  }
  return {false, TrFill("Nelze exportovat soubor %s: %s", {boardFile, reason})};
}

FileOutcome WriteExportFiles(const ExportBoard& board, const ExportOptions& options,
                             ExportFormat format, const std::vector<std::string>& paths,
                             ExportProgress* progress) {
  ExportProgress unfollowed;
  ExportProgress& followed = progress != nullptr ? *progress : unfollowed;
  const std::span<const ExportFileKind> files = ExportFormatOf(format).files;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string reason;
    if (files[i].write(board, options, paths[i], followed, reason)) continue;
    if (followed.cancelled) {
      return {false, TrFill("Export zrusen, %s nezapsan", {FileName(paths[i])})};
    }
    return WriteFailure(paths[i], reason);
  }
  return {};
}

FileOutcome ExportBesideBoardFile(const Board* board, const Group* highlighted) {
  if (board == nullptr) return {};
  const std::string boardFile = board->fileName.Str();
  // Files of a board cut short beside its file would pass for the whole
  // board's; saved under another name (which the user then knows to be a
  // part) it exports beside that one.
  FileOutcome outcome = RefuseIncomplete(board);
  std::vector<std::string> all;
  const CopperSide side = board->fab.side;
  for (const ExportFormatRow& format : ExportFormats()) {
    for (const std::string& path : ExportOutputPaths(format.format, boardFile, "", side)) {
      all.push_back(path);
    }
  }
  if (outcome.ok) outcome = CheckExportOutputs(all, BoardFiles(board));
  // The pictures and the unzipped layers in the world's coordinates, the
  // fab order with its origin at the edge.
  ExportOptions world;
  world.input = boardFile;
  TakeBoardSettings(world, board->fab);
  ExportOptions order = world;
  order.format = ExportFormat::Fab;
  ExportBoard inWorld, inOrder;
  if (outcome.ok) outcome = PrepareExport(board, highlighted, world, boardFile, inWorld);
  // A board with nothing on it has no edge to order it by; the rest is
  // written as ever.
  const bool ordered = !inWorld.edgeRings.empty();
  if (outcome.ok && ordered) {
    outcome = PrepareExport(board, highlighted, order, boardFile, inOrder);
  }
  MenuProgress bar;
  ExportProgress progress{ShowOnMessageLine, &bar};
  std::vector<std::string> written;
  for (const ExportFormatRow& format : ExportFormats()) {
    if (!outcome.ok) return outcome;
    const bool fab = format.format == ExportFormat::Fab;
    if (fab && !ordered) continue;
    ExportOptions& options = fab ? order : world;
    options.format = format.format;
    const std::vector<std::string> paths = ExportOutputPaths(format.format, boardFile, "", side);
    bar.label = TrFill(" Exportuji %s", {FileName(paths[0]).substr(0, kLabelNameChars)});
    StartLongWork(bar.bar);
    outcome = WriteExportFiles(fab ? inOrder : inWorld, options, format.format, paths, &progress);
    for (const std::string& path : paths) written.push_back(FileName(path));
  }
  const std::string_view unordered = ordered ? "" : Tr(" (zip ne: bez okraje)");
  if (outcome.ok) {
    notice = WrittenMessage(written, kMessageLineChars - unordered.size()) + std::string(unordered);
  }
  return outcome;
}
