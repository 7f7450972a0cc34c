/*
 * Builds the Czech sentences for listed findings from small pieces: numbers become text, then
 * places, then things, then pairs of things. WhatText picks the sentence by the finding's kind and
 * hands edge findings on to EdgeText, while VisitText puts number, kind and place in front of it.
 * The sentences go through TrFill or Tr. Distances come in as nanometres or half-picometres and
 * leave as millimetres.
 */
#include "check/finding_text.h"

#include "model/decimal_text.h"
#include "model/fab_settings.h"
#include "platform/translation.h"

namespace {

constexpr std::size_t kMessageCharacters = 77;  // the message line, 10..630

// Brings its own unit: 100000 nm becomes "0.100 mm". Least gives the bare number, so the sentences
// add "mm" after the minimum but not after the gap.
std::string Millimetres(double nm) { return FixedText(nm / 1e6, 3) + " mm"; }

// The least distance of a setting in half-picometres, as the settings write it.
std::string Least(std::int64_t halfPm) { return MillimetreText(halfPm / 2); }

std::string Pair(const ListedFinding& f) {
  return TrFill("%s a %s", {ThingText(f.thing[0]), ThingText(f.thing[1])});
}

std::string EdgeText(const ListedFinding& f, const CheckSettings& settings) {
  const std::string thing = ThingText(f.thing[0]);
  switch (f.edgeWhy) {
    case EdgeWhy::OutOfRange:
      return TrFill("%s lezi mimo rozsah +-9999.999999 mm", {thing});
    case EdgeWhy::Outside:
      return TrFill("%s lezi za okrajem", {thing});
    case EdgeWhy::Near:
      break;
  }
  // Near covers two cases: a gap of zero or less means that the copper reaches the edge or crosses
  // it, and there is no distance worth telling.
  if (f.gapNm <= 0) return TrFill("%s zasahuje pres okraj", {thing});
  return TrFill("%s: %s od okraje, nejmene %s mm",
                {thing, Millimetres(f.gapNm), Least(settings.edgeClearance)});
}

}  // namespace

std::string FixedText(double value, int places) {
  char text[kFixedTextSize];
  // What FormatFixed returns bounds the string, so the text needs no terminating zero.
  return std::string(text, FormatFixed(text, value, places, Rounding::Exact));
}

std::string PlaceText(double x, double y) { return FixedText(x, 3) + "," + FixedText(y, 3); }

std::string ThingText(const ListedThing& thing) {
  if (!thing.track) return TrFill("ploska %s", {PlaceText(thing.a->x, thing.a->y)});
  return TrFill("spoj %s - %s",
                {PlaceText(thing.a->x, thing.a->y), PlaceText(thing.b->x, thing.b->y)});
}

// The switch has no default; the empty text at the end is for a value outside the enumeration. The
// settings supply the least distances that the gaps are held against.
std::string WhatText(const ListedFinding& f, const CheckSettings& settings) {
  switch (f.kind) {
    case FindingKind::Short:
      return TrFill("%s se dotykaji (ruzne site)", {Pair(f)});
    case FindingKind::Clearance:
      return TrFill("%s: mezera %s, nejmene %s mm",
                    {Pair(f), Millimetres(f.gapNm), Least(settings.clearance)});
    case FindingKind::Edge:
      return EdgeText(f, settings);
    case FindingKind::ZeroLength:
      return TrFill("%s ma nulovou delku", {ThingText(f.thing[0])});
    case FindingKind::Double:
      // Double comes in two forms: two tracks that run between the same places, or one track drawn
      // several times, where a count of 3 ends the sentence with "3x".
      if (f.things == 2) return TrFill("%s vedou mezi stejnymi misty", {Pair(f)});
      return TrFill("%s nakreslen %sx", {ThingText(f.thing[0]), std::to_string(f.count)});
    case FindingKind::StackedPads:
      return TrFill("%s na jednom miste", {Pair(f)});
  }
  return "";
}

std::string CountText(std::size_t count, bool capped) {
  const std::string number = std::to_string(count);
  // Comes before the Czech forms, because a capped count is a lower bound and not the number of
  // findings.
  if (capped) return TrFill("Kontrola: vice nez %s chyb, Tab dalsi", {number});
  if (count == 0) return std::string(Tr("Kontrola: bez chyb"));
  // The Czech forms of the count: 1 chyba, 2 to 4 chyby, 5 and more chyb.
  if (count == 1) return TrFill("Kontrola: %s chyba, Tab dalsi", {number});
  // Here the count is at least 2, since 0 and 1 have returned above.
  if (count <= 4) return TrFill("Kontrola: %s chyby, Tab dalsi", {number});
  return TrFill("Kontrola: %s chyb, Tab dalsi", {number});
}

// For the third of twelve findings the line starts "3/12 clearance 12.000,-3.500: " and goes on
// with WhatText's sentence.
std::string VisitText(std::size_t number, std::size_t count, const ListedFinding& finding,
                      const CheckSettings& settings) {
  std::string text = std::to_string(number) + "/" + std::to_string(count) + " " +
                     std::string(KindWord(finding.kind)) + " " + PlaceText(finding.x, finding.y) +
                     ": " + WhatText(finding, settings);
  // Number, kind and place stand first, so a long line loses the end of its description.
  if (text.size() > kMessageCharacters) text.resize(kMessageCharacters);
  return text;
}
