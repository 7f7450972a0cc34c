/*
 * Builds a whole fab order in memory and writes it out as one zip. One table ties each layer to
 * its file extensions, its writer and the function and polarity that the job file lists. Both
 * public functions take their layers from LayersOf and their names from MemberName, so the
 * announced names match the written ones. The job file comes last, since it is built from the list
 * gathered while the layers are written.
 */
#include "export/fab_order.h"

#include <algorithm>

#include "export/excellon.h"
#include "export/gerber.h"
#include "export/gerber_job.h"
#include "export/text_output.h"
#include "platform/path_name.h"
#include "platform/wall_clock.h"
#include "platform/zip_archive.h"

namespace {

using LayerWriter = void (*)(const ExportBoard&, const ExportOptions&, TextOutput&);

// The polarity here goes only to the job file; the Gerber writers put their own into their
// headers, so the two must agree.
struct Layer {
  const char* top;     // extension with the copper on top
  const char* bottom;  // with it on the bottom
  LayerWriter write;
  std::string (*function)(const ExportOptions&);
  const char* polarity;
};

std::string Silkscreen(const ExportOptions&) { return kSilkscreenFunction; }
std::string Edge(const ExportOptions&) { return kEdgeFunction; }

// The row order is the order of the zip and of the job file's list; kSilkscreenLayer is an index
// into it and must follow the .gto row when rows move.
const Layer kLayers[] = {
    {".gtl", ".gbl", WriteGerberCopper, CopperFunction, "Positive"},
    {".gts", ".gbs", WriteGerberMask, MaskFunction, "Negative"},
    {".gto", ".gto", WriteGerberSilkscreen, Silkscreen, "Positive"},
    {".gm1", ".gm1", WriteGerberEdge, Edge, "Positive"},
    {".drl", ".drl", WriteExcellon, DrillFunction, "Positive"},
};
constexpr std::size_t kSilkscreenLayer = 2;

// The board file's name without its directories and its extension.
std::string Stem(const std::string& boardFile) {
  const std::string name(PathWithoutExtension(PathFileName(boardFile)));
  // Without a fallback the members would be named by their extension alone, such as ".gtl".
  return name.empty() ? "board" : name;
}

bool HasSilkscreen(const ExportBoard& board) {
  return std::any_of(board.outlines.begin(), board.outlines.end(), OnSilkscreen);
}

// The layers the order holds, in its order.
std::vector<const Layer*> LayersOf(const ExportBoard& board) {
  std::vector<const Layer*> layers;
  for (std::size_t i = 0; i < std::size(kLayers); ++i) {
    if (i != kSilkscreenLayer || HasSilkscreen(board)) layers.push_back(&kLayers[i]);
  }
  return layers;
}

std::string MemberName(const std::string& stem, const Layer& layer, const ExportOptions& options) {
  return stem + (options.fab.side == CopperSide::Bottom ? layer.bottom : layer.top);
}

}  // namespace

std::vector<std::string> FabOrderMembers(const ExportBoard& board, const ExportOptions& options) {
  const std::string stem = Stem(options.input);
  std::vector<std::string> names;
  for (const Layer* layer : LayersOf(board)) names.push_back(MemberName(stem, *layer, options));
  names.push_back(stem + ".gbrjob");
  return names;
}

bool WriteFabOrder(const ExportBoard& board, const ExportOptions& given, const std::string& path,
                   ExportProgress&, std::string& reason) {
  ExportOptions options = given;
  options.order = true;
  const std::int64_t now = WallClockSeconds();
  // Set before the first layer is written, so that the layers and the job file carry one date; a
  // date already given is kept, while the zip still gets the clock's time.
  if (options.creationDate.empty()) options.creationDate = IsoDateTime(now);
  const std::string stem = Stem(options.input);
  std::vector<ZipMember> members;
  std::vector<JobFile> listed;
  for (const Layer* layer : LayersOf(board)) {
    TextOutput text;
    BeginMemoryOutput(text);
    layer->write(board, options, text);
    members.push_back({MemberName(stem, *layer, options), std::move(text.text)});
    listed.push_back({members.back().name, layer->function(options), layer->polarity});
  }
  members.push_back({stem + ".gbrjob", GerberJobText(board, options, listed)});
  std::string archive;
  // The archive is complete before the output is begun, so a failure to pack returns before the
  // path is touched.
  if (!MakeZipArchive(members, now, archive, reason)) return false;
  TextOutput output;
  if (!BeginTextOutput(output, path, reason)) return false;
  output.text = std::move(archive);
  return CommitTextOutput(output, reason);
}
