#pragma once
// What the findings say, in every output: the records they name and what is
// wrong, in Czech without diacritics; the kind is the same word everywhere.

#include <cstddef>
#include <string>

#include "check/copper.h"
#include "check/finding_list.h"

// The value with `places` decimals (0..6), its exact value rounded.
std::string FixedText(double value, int places);
// "12.000,-3.500": world coordinates with three decimals, as the status bar
// writes the mouse's position.
std::string PlaceText(double x, double y);
// "ploska 1.000,2.000", "spoj 0.000,0.000 - 10.000,0.000".
std::string ThingText(const ListedThing& thing);
// What is wrong: "spoj ... a ploska ...: mezera 0.100 mm, nejmene 0.2 mm".
std::string WhatText(const ListedFinding& finding, const CheckSettings& settings);
// The message line's count: "Kontrola: bez chyb", "Kontrola: 1 chyba, Tab dalsi",
// "Kontrola: 3 chyby, Tab dalsi", "Kontrola: 5 chyb, Tab dalsi"; when the
// check kept only the first of them, "Kontrola: vice nez 100000 chyb, Tab dalsi".
std::string CountText(std::size_t count, bool capped);
// The message line naming the finding that Tab went to: its number of all,
// kind, place and what, cut to the line's width.
std::string VisitText(std::size_t number, std::size_t count, const ListedFinding& finding,
                      const CheckSettings& settings);
