/*
 * Turns listed findings into text for the command line, either as one line each or as one JSON
 * document. Both forms take their kind and description from the same helpers, so they word a
 * finding alike. The JSON is put together by hand from small functions that each return a complete
 * value, with file names and texts passing through JsonString for escaping.
 */
#include "check/check_report.h"

#include <cmath>
#include <cstdio>

#include "check/finding_text.h"

namespace {

// A number of the document, or null for no number.
std::string JsonNumber(double value, int places) {
  // JSON has no way to write NaN or infinity.
  return std::isfinite(value) ? FixedText(value, places) : "null";
}

// The length of a valid UTF-8 sequence at `at`, or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                             : lead >= 0xE0                ? 3
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                                                           : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// A string of the document; bytes that are no UTF-8 (a file name may hold
// any) become U+FFFD.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const std::size_t length = Utf8Length(text, i)) {
      out.append(text.substr(i, length));
      // The loop's own step covers the last byte: a two-byte sequence at 4 sets i to 5 here, and
      // the loop goes on at 6.
      i += length - 1;
    } else {
      // One byte is replaced at a time, so reading resumes at the very next byte.
      out += "\\ufffd";
    }
  }
  return out + "\"";
}

std::string JsonPlace(const Point* p) {
  return "[" + JsonNumber(p->x, 3) + "," + JsonNumber(p->y, 3) + "]";
}

// A track is written with both ends, a pad with its single place in a.
std::string JsonRecords(const ListedFinding& f) {
  std::string out = "[";
  for (int i = 0; i < f.things; ++i) {
    const ListedThing& t = f.thing[i];
    if (i > 0) out += ",";
    out += t.track ? "{\"track\":[" + JsonPlace(t.a) + "," + JsonPlace(t.b) + "]}"
                   : "{\"pad\":" + JsonPlace(t.a) + "}";
  }
  return out + "]";
}

std::string JsonFinding(const ListedFinding& f, const CheckSettings& settings) {
  // A millimetre is 1e9 picometres, so a unit of 25,400,000 pm gives 0.0254 mm.
  const double mmPerUnit = static_cast<double>(settings.unitPm) / 1e9;
  // The board's y is turned round by subtracting from 0.0, which leaves a y of 0 as plain zero
  // where a negation would give minus zero.
  return "{\"kind\":" + JsonString(KindWord(f.kind)) + ",\"x\":" + JsonNumber(f.x, 3) +
         ",\"y\":" + JsonNumber(f.y, 3) + ",\"what\":" + JsonString(WhatText(f, settings)) +
         ",\"x_mm\":" + JsonNumber(f.x * mmPerUnit, 6) +
         ",\"y_mm\":" + JsonNumber(0.0 - f.y * mmPerUnit, 6) + ",\"records\":" + JsonRecords(f) +
         "}";
}

}  // namespace

std::string FindingLine(std::string_view file, const ListedFinding& finding,
                        const CheckSettings& settings) {
  return std::string(file) + ":" + PlaceText(finding.x, finding.y) + ": " +
         std::string(KindWord(finding.kind)) + ": " + WhatText(finding, settings);
}

std::string FindingsJson(std::string_view file, const std::vector<ListedFinding>& findings,
                         const CheckSettings& settings) {
  std::string out = "{\"file\":" + JsonString(file) + ",\"findings\":[";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    if (i > 0) out += ",";
    out += JsonFinding(findings[i], settings);
  }
  return out + "]}\n";
}
