#include "export/export_formats.h"

#include "export/excellon.h"
#include "export/gerber.h"
#include "export/raster.h"
#include "export/svg.h"

namespace {

// A writer whose work is short enough to need no progress.
template <bool (*Write)(const ExportBoard&, const ExportOptions&, const std::string&, std::string&)>
bool Quick(const ExportBoard& board, const ExportOptions& options, const std::string& path,
           ExportProgress&, std::string& reason) {
  return Write(board, options, path, reason);
}

constexpr std::uint32_t kReadsSizes = kReadsUnit | kReadsTrack | kReadsPad | kReadsPads;

constexpr ExportFileKind kGerberFiles[] = {{".GTL", Quick<WriteGerberCopper>},
                                           {".GTO", Quick<WriteGerberSilkscreen>}};
constexpr ExportFileKind kDrillFiles[] = {{".DRL", Quick<WriteExcellon>}};
constexpr ExportFileKind kSvgFiles[] = {{".svg", Quick<WriteSvg>}};
constexpr ExportFileKind kPngFiles[] = {{".png", WritePngPicture}};

constexpr ExportFormatRow kFormats[] = {
    {ExportFormat::Gerber, "gerber", kGerberFiles, kReadsOutput | kReadsSizes,
     "  gerber   med (spoje a pajeci body) SOUBOR.GTL a potisk (obrysy) SOUBOR.GTO,\n"
     "           Gerber RS-274X v mm; s -o VYSTUP: VYSTUP.GTL a VYSTUP.GTO\n"},
    {ExportFormat::Drill, "drill", kDrillFiles,
     kReadsOutput | kReadsUnit | kReadsDrill | kReadsPads,
     "  drill    otvory SOUBOR.DRL, Excellon v mm; s -o VYSTUP: VYSTUP\n"},
    {ExportFormat::Svg, "svg", kSvgFiles, kReadsOutput | kReadsSizes | kReadsDrill | kReadsLight,
     "  svg      obrazek desky v barvach obrazovky SOUBOR.svg; s -o VYSTUP: VYSTUP\n"},
    {ExportFormat::Png, "png", kPngFiles,
     kReadsOutput | kReadsSizes | kReadsDrill | kReadsDpi | kReadsLight,
     "  png      tyz obrazek jako SOUBOR.png; s -o VYSTUP: VYSTUP\n"},
};

constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    if (static_cast<std::size_t>(kFormats[i].format) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "the rows stand in the order of ExportFormat");

}  // namespace

std::span<const ExportFormatRow> ExportFormats() { return kFormats; }

const ExportFormatRow& ExportFormatOf(ExportFormat format) {
  return kFormats[static_cast<std::size_t>(format)];
}

const ExportFormatRow* FindExportFormat(std::string_view name) {
  for (const ExportFormatRow& row : kFormats) {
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
