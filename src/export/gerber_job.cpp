/*
 * Puts together the job file's JSON by appending text, section by section, to one string. Member
 * writes a single name and value, Quoted makes the strings and Millimetres the lengths. The
 * header, general specs and design rules each end with a comma, so the file list has to stay the
 * last section. The creation date is taken from the options as it stands, so the caller fills it
 * in first.
 */
#include "export/gerber_job.h"

#include "model/decimal_text.h"

namespace {

// A JSON string. A board's name may hold bytes of its code page, which JSON
// (UTF-8) cannot take as they are: they become '?'. A file's name keeps
// them, as the file system (and the zip) has them.
std::string Quoted(const std::string& text, bool fileName = false) {
  std::string quoted = "\"";
  for (const char c : text) {
    // A plain char may be signed, which would make bytes from 128 up negative and fail the range
    // tests.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') quoted += '\\';
    // Quotes and backslashes are printable, so they follow the backslash just added: A"B becomes
    // A\"B. Control characters and byte 127 turn into '?' even in a file name.
    quoted += (byte >= 32 && byte <= 126) || (fileName && byte >= 128) ? c : '?';
  }
  return quoted + "\"";
}

std::string Millimetres(std::int64_t nm) {
  std::string text;
  AppendScaled(text, nm, 6);
  return text;
}

// The value goes in as it is: text must come through Quoted, numbers are passed bare. `last`
// leaves out the comma, which JSON forbids after an object's final member.
void Member(std::string& out, const char* indent, const char* name, const std::string& value,
            bool last = false) {
  out += indent;
  out += "\"";
  out += name;
  out += "\": ";
  out += value;
  out += last ? "\n" : ",\n";
}

void Header(std::string& out, const ExportOptions& options) {
  out += "  \"Header\": {\n";
  out += "    \"GenerationSoftware\": {\n";
  Member(out, "      ", "Vendor", Quoted("cuprex"));
  Member(out, "      ", "Application", Quoted("cuprex"));
  Member(out, "      ", "Version", Quoted(CUPREX_VERSION), true);
  out += "    },\n";
  Member(out, "    ", "CreationDate", Quoted(options.creationDate), true);
  out += "  },\n";
}

void GeneralSpecs(std::string& out, const ExportBoard& board) {
  const NmBox box = EdgeBox(board);
  out += "  \"GeneralSpecs\": {\n";
  out += "    \"ProjectId\": {\n";
  Member(out, "      ", "Name", Quoted(board.name));
  Member(out, "      ", "Revision", Quoted("1"), true);
  out += "    },\n";
  out += "    \"Size\": {\n";
  Member(out, "      ", "X", Millimetres(box.right - box.left));
  // Board y grows upwards, so the height is top less bottom.
  Member(out, "      ", "Y", Millimetres(box.top - box.bottom), true);
  out += "    },\n";
  Member(out, "    ", "LayerNumber", "1");
  Member(out, "    ", "BoardThickness", "1.6");
  Member(out, "    ", "Finish", Quoted("None"), true);
  out += "  },\n";
}

void DesignRules(std::string& out, const ExportOptions& options) {
  constexpr std::int64_t kPmPerNm = 1000;
  // Clearance is held in picometres; the whole division drops any part of a nanometre, so
  // 200,000,500 pm gives 200,000 nm, or 0.2 mm.
  const std::string clearance = Millimetres(options.fab.clearancePm / kPmPerNm);
  out += "  \"DesignRules\": [\n    {\n";
  Member(out, "      ", "Layers", Quoted("Outer"));
  Member(out, "      ", "PadToPad", clearance);
  Member(out, "      ", "PadToTrack", clearance);
  Member(out, "      ", "TrackToTrack", clearance);
  Member(out, "      ", "MinLineWidth", Millimetres(options.trackNm));
  Member(out, "      ", "TrackToRegion", clearance);
  Member(out, "      ", "RegionToRegion", clearance, true);
  out += "    }\n  ],\n";
}

}  // namespace

std::string GerberJobText(const ExportBoard& board, const ExportOptions& options,
                          const std::vector<JobFile>& files) {
  std::string out = "{\n";
  Header(out, options);
  GeneralSpecs(out, board);
  DesignRules(out, options);
  out += "  \"FilesAttributes\": [\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out += "    {\n";
    // Passed as a file name, so that bytes from 128 up stay the same as in the zip member's name.
    Member(out, "      ", "Path", Quoted(files[i].path, true));
    Member(out, "      ", "FileFunction", Quoted(files[i].function));
    Member(out, "      ", "FilePolarity", Quoted(files[i].polarity), true);
    // Only the final entry goes without a comma; with no files the loop is skipped and the array
    // is empty.
    out += i + 1 < files.size() ? "    },\n" : "    }\n";
  }
  out += "  ]\n}\n";
  return out;
}
