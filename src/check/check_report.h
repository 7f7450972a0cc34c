#pragma once
// The design check's report for the command line: one finding a line, as
// compilers write theirs, or one JSON document.

#include <string>
#include <string_view>
#include <vector>

#include "check/copper.h"
#include "check/finding_list.h"

// "FILE.CUP:X,Y: KIND: what", without the line end.
std::string FindingLine(std::string_view file, const ListedFinding& finding,
                        const CheckSettings& settings);
// {"file":..., "findings":[{"kind":..., "x":..., "y":..., "what":..., "x_mm":..., "y_mm":...,
// "records":[...]}]} and a line end. x and y in world units with three
// decimals; x_mm and y_mm the place on the made board (y upwards, as the
// fab files have it); each record a pad {"pad":[x,y]} or a track
// {"track":[[x,y],[x,y]]}.
std::string FindingsJson(std::string_view file, const std::vector<ListedFinding>& findings,
                         const CheckSettings& settings);
