/*
 * Keeps one constant table of the export formats and answers for it by enum value, by name, as the
 * whole list, or as a phrase for messages. A row ties a format to its files, their writers and the
 * option bits that the usage text lists. Writers with simpler signatures are wrapped at compile
 * time by two templates, so that the table holds plain function pointers of one type. Lookup by
 * enum value indexes the table directly, so the order of the rows is part of the contract and is
 * checked when compiling.
 */
#include "export/export_formats.h"

#include "export/excellon.h"
#include "export/fab_order.h"
#include "export/gerber.h"
#include "export/raster.h"
#include "export/svg.h"
#include "platform/translation.h"

namespace {

// A writer whose work is short enough to need no progress.
template <bool (*Write)(const ExportBoard&, const ExportOptions&, const std::string&, std::string&)>
bool Quick(const ExportBoard& board, const ExportOptions& options, const std::string& path,
           ExportProgress&, std::string& reason) {
  return Write(board, options, path, reason);
}

// A text file written by one of the layers' writers.
template <void (*Write)(const ExportBoard&, const ExportOptions&, TextOutput&)>
bool Text(const ExportBoard& board, const ExportOptions& options, const std::string& path,
          ExportProgress&, std::string& reason) {
  TextOutput output;
  // When the output cannot be begun, the writer is not run and the reason is already filled in.
  // The writer itself returns nothing, so a failure during the writing can only show in what
  // CommitTextOutput returns.
  if (!BeginTextOutput(output, path, reason)) return false;
  Write(board, options, output);
  return CommitTextOutput(output, reason);
}

// Groups of bits that several rows share. ReadsLine matches them against the option rows, so a bit
// left out here drops its option from that format's usage line.
constexpr std::uint32_t kReadsSizes = kReadsUnit | kReadsTrack | kReadsPad | kReadsPads;
constexpr std::uint32_t kReadsLayers =
    kReadsSizes | kReadsEdge | kReadsMask | kReadsSide | kReadsOrigin;

// Only the copper and its mask change their extension with the side; the silkscreen and the edge
// repeat theirs, so ExtensionOf gives the same for both sides.
constexpr ExportFileKind kGerberFiles[] = {{".gtl", ".gbl", Text<WriteGerberCopper>},
                                           {".gts", ".gbs", Text<WriteGerberMask>},
                                           {".gto", ".gto", Text<WriteGerberSilkscreen>},
                                           {".gm1", ".gm1", Text<WriteGerberEdge>}};
constexpr ExportFileKind kDrillFiles[] = {{".drl", ".drl", Text<WriteExcellon>}};
constexpr ExportFileKind kSvgFiles[] = {{".svg", ".svg", Quick<WriteSvg>}};
constexpr ExportFileKind kPngFiles[] = {{".png", ".png", WritePngPicture}};
constexpr ExportFileKind kFabFiles[] = {{".zip", ".zip", WriteFabOrder}};

constexpr ExportFormatRow kFormats[] = {
    {ExportFormat::Gerber, "gerber", kGerberFiles, kReadsOutput | kReadsLayers,
     N_("  gerber   med SOUBOR.gtl (na spodni strane SOUBOR.gbl), jeji maska pajeni\n"
        "           SOUBOR.gts (.gbs), potisk SOUBOR.gto a okraj desky SOUBOR.gm1,\n"
        "           Gerber RS-274X v mm; s -o VYSTUP: VYSTUP.gtl, VYSTUP.gts ...\n")},
    {ExportFormat::Drill, "drill", kDrillFiles,
     kReadsOutput | kReadsUnit | kReadsDrill | kReadsPads | kReadsEdge | kReadsPlated |
         kReadsOrigin,
     N_("  drill    otvory SOUBOR.drl, Excellon v mm; s -o VYSTUP: VYSTUP\n")},
    {ExportFormat::Svg, "svg", kSvgFiles, kReadsOutput | kReadsSizes | kReadsDrill | kReadsLight,
     N_("  svg      obrazek desky v barvach obrazovky SOUBOR.svg; s -o VYSTUP: VYSTUP\n")},
    {ExportFormat::Png, "png", kPngFiles,
     kReadsOutput | kReadsSizes | kReadsDrill | kReadsDpi | kReadsLight,
     N_("  png      tyz obrazek jako SOUBOR.png; s -o VYSTUP: VYSTUP\n")},
    {ExportFormat::Fab, "fab", kFabFiles,
     kReadsOutput | kReadsLayers | kReadsDrill | kReadsPlated | kReadsRules,
     N_("  fab      objednavka vyroby SOUBOR.zip: vrstvy Gerber jako u gerber, otvory\n"
        "           SOUBOR.drl a popis zakazky SOUBOR.gbrjob, s pocatkem v levem dolnim\n"
        "           rohu okraje; s -o VYSTUP: VYSTUP\n")},
};

constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    // A row's position must equal its enum value: were the svg row moved before drill, i = 1 would
    // meet the value 2 and the build would stop.
    if (static_cast<std::size_t>(kFormats[i].format) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "the rows stand in the order of ExportFormat");

}  // namespace

std::span<const ExportFormatRow> ExportFormats() { return kFormats; }

const ExportFormatRow& ExportFormatOf(ExportFormat format) {
  // No bounds check: a value added to ExportFormat needs its row here as well, or this reads past
  // the table.
  return kFormats[static_cast<std::size_t>(format)];
}

const ExportFormatRow* FindExportFormat(std::string_view name) {
  for (const ExportFormatRow& row : kFormats) {
    // The match is exact, case included: "gerber" is found, "Gerber" gives null, which
    // TakeOperands reports as an unknown format.
    if (name == row.name) return &row;
  }
  return nullptr;
}

std::string ExportFormatNames() {
  std::string names;
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    if (i > 0) names += i + 1 == std::size(kFormats) ? " nebo " : ", ";
    names += kFormats[i].name;
  }
  return names;
}
