#pragma once
// The design check's findings over the drawing of the board (F3): a marker
// at the place of every finding in view, and the records of the finding
// under the mouse, all in colour 4, which the board uses for nothing else.
// Every view of the board draws them through DrawFindings.

#include <cstddef>
#include <cstdint>

// Nothing while the check is not shown. Leaves the drawing style as it was.
void DrawFindings();
// What DrawFindings draws, other than by the view: which check, how far its
// findings have changed, and which of them is under the mouse.
struct FindingsDrawing {
  std::uint64_t generation = 0;
  std::uint64_t changes = 0;
  std::size_t hover = 0;
  bool operator==(const FindingsDrawing&) const = default;
};
FindingsDrawing CurrentFindingsDrawing();
// Whether the finding under the mouse (`now`, from CurrentFindingsDrawing)
// is another than when the findings were last drawn: the records
// highlighted then go only with a full redraw.
bool FindingHoverChanged(const FindingsDrawing& now);
