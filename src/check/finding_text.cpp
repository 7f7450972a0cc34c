#include "check/finding_text.h"

#include "model/decimal_text.h"
#include "model/fab_settings.h"

namespace {

constexpr std::size_t kMessageCharacters = 77;  // the message line, 10..630

std::string Fixed(double value, int places) {
  char text[kFixedTextSize];
  return std::string(text, FormatFixed(text, value, places, Rounding::Exact));
}

std::string Millimetres(double nm) { return Fixed(nm / 1e6, 3) + " mm"; }

// The least distance of a setting in half-picometres, as the settings write it.
std::string Least(std::int64_t halfPm) { return "nejmene " + MillimetreText(halfPm / 2) + " mm"; }

std::string Pair(const ListedFinding& f) {
  return ThingText(f.thing[0]) + " a " + ThingText(f.thing[1]);
}

std::string EdgeText(const ListedFinding& f, const CheckSettings& settings) {
  const std::string thing = ThingText(f.thing[0]);
  switch (f.edgeWhy) {
    case EdgeWhy::OutOfRange:
      return thing + " lezi mimo rozsah +-9999.999999 mm";
    case EdgeWhy::Outside:
      return thing + " lezi za okrajem";
    case EdgeWhy::Near:
      break;
  }
  if (f.gapNm <= 0) return thing + " zasahuje pres okraj";
  return thing + ": " + Millimetres(f.gapNm) + " od okraje, " + Least(settings.edgeClearance);
}

}  // namespace

std::string PlaceText(double x, double y) { return Fixed(x, 3) + "," + Fixed(y, 3); }

std::string ThingText(const ListedThing& thing) {
  if (!thing.track) return "ploska " + PlaceText(thing.a->x, thing.a->y);
  return "spoj " + PlaceText(thing.a->x, thing.a->y) + " - " + PlaceText(thing.b->x, thing.b->y);
}

std::string WhatText(const ListedFinding& f, const CheckSettings& settings) {
  switch (f.kind) {
    case FindingKind::Short:
      return Pair(f) + " se dotykaji (ruzne site)";
    case FindingKind::Clearance:
      return Pair(f) + ": mezera " + Millimetres(f.gapNm) + ", " + Least(settings.clearance);
    case FindingKind::Edge:
      return EdgeText(f, settings);
    case FindingKind::ZeroLength:
      return ThingText(f.thing[0]) + " ma nulovou delku";
    case FindingKind::Double:
      if (f.things == 2) return Pair(f) + " vedou mezi stejnymi misty";
      return ThingText(f.thing[0]) + " nakreslen " + std::to_string(f.count) + "x";
    case FindingKind::StackedPads:
      return Pair(f) + " na jednom miste";
  }
  return "";
}

std::string CountText(std::size_t count, bool capped) {
  if (capped) return "Kontrola: vice nez " + std::to_string(count) + " chyb, Tab dalsi";
  if (count == 0) return "Kontrola: bez chyb";
  const char* noun = count == 1 ? "chyba" : count <= 4 ? "chyby" : "chyb";
  return "Kontrola: " + std::to_string(count) + " " + noun + ", Tab dalsi";
}

std::string VisitText(std::size_t number, std::size_t count, const ListedFinding& finding,
                      const CheckSettings& settings) {
  std::string text = std::to_string(number) + "/" + std::to_string(count) + " " +
                     std::string(KindWord(finding.kind)) + " " + PlaceText(finding.x, finding.y) +
                     ": " + WhatText(finding, settings);
  if (text.size() > kMessageCharacters) text.resize(kMessageCharacters);
  return text;
}
