/*
 * Marks the design check's findings as crosses over the board and, for the one under the mouse,
 * also draws the tracks and pads it names. Hit testing and marker drawing share PixelOf, so both
 * place a finding on the same pixel. DrawFindings stores the index it highlighted, and
 * FindingHoverChanged compares a later hit test with it. That comparison must therefore come
 * before the next DrawFindings, which overwrites the index.
 */
#include "render/findings_view.h"

#include <cmath>
#include <cstddef>

#include "check/live_check.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "render/world_line.h"
#include "view/transform.h"

namespace {

constexpr int kFindingColour = 4;
constexpr int kMarkerReach = 4;  // the cross spans 9 x 9 pixels
constexpr int kHoverReach = 6;   // the square around the one under the mouse
constexpr int kPadReach = 5;     // a pad named: the square of a point marker
constexpr std::size_t kNoFinding = static_cast<std::size_t>(-1);

std::size_t drawnHover = kNoFinding;  // the finding under the mouse when last drawn

bool PixelOf(const ScreenMapping& m, double x, double y, int reach, int& px, int& py) {
  const WidePixel wx = MapToScreenX(m, x);
  const WidePixel wy = MapToScreenY(m, y);
  // The whole mark must fit: with reach 4, a centre at kAreaLeft + 3 is refused. Narrowing to int
  // waits for this test, so a place far outside cannot overflow.
  if (!(wx - reach >= kAreaLeft && wx + reach <= kAreaRight && wy - reach >= kAreaTop &&
        wy + reach <= kAreaBottom)) {
    return false;
  }
  px = static_cast<int>(wx);
  py = static_cast<int>(wy);
  return true;
}

// The first finding whose marker the mouse is on.
std::size_t HoveredFinding(const std::vector<ListedFinding>& findings) {
  const ScreenMapping m = CurrentMapping();
  const int mx = MouseX();
  const int my = MouseY();
  for (std::size_t i = 0; i < findings.size(); ++i) {
    int px = 0;
    int py = 0;
    // A mouse 4 pixels off the centre on either axis still hits, 5 misses; where markers overlap,
    // the lowest index wins.
    if (PixelOf(m, findings[i].x, findings[i].y, kMarkerReach, px, py) &&
        std::abs(px - mx) <= kMarkerReach && std::abs(py - my) <= kMarkerReach) {
      return i;
    }
  }
  return kNoFinding;
}

// Only a track has its second end read; a pad is given by thing.a alone.
void DrawRecords(const ScreenMapping& m, const ListedFinding& finding) {
  for (int i = 0; i < finding.things; ++i) {
    const ListedThing& thing = finding.thing[i];
    int px = 0;
    int py = 0;
    if (thing.track) {
      DrawWorldLine(thing.a->x, thing.a->y, thing.b->x, thing.b->y);
    } else if (PixelOf(m, thing.a->x, thing.a->y, kPadReach, px, py)) {
      Rectangle(px - kPadReach, py - kPadReach, px + kPadReach, py + kPadReach);
    }
  }
}

void DrawMarker(const ScreenMapping& m, const ListedFinding& finding, bool hovered) {
  int px = 0;
  int py = 0;
  if (!PixelOf(m, finding.x, finding.y, hovered ? kHoverReach : kMarkerReach, px, py)) return;
  Line(px - kMarkerReach, py - kMarkerReach, px + kMarkerReach, py + kMarkerReach);
  Line(px - kMarkerReach, py + kMarkerReach, px + kMarkerReach, py - kMarkerReach);
  if (hovered) Rectangle(px - kHoverReach, py - kHoverReach, px + kHoverReach, py + kHoverReach);
}

}  // namespace

void DrawFindings() {
  const std::vector<ListedFinding>& findings = ShownFindings();
  // Set before the early return, so an empty list resets it to kNoFinding; a stale index would
  // keep FindingHoverChanged true.
  drawnHover = HoveredFinding(findings);
  if (findings.empty()) return;
  const DrawingStyle style = CurrentDrawingStyle();
  const ScreenMapping m = CurrentMapping();
  SetLineStyle(SolidLn, kLinePattern, 1);
  SetColor(kFindingColour);
  for (std::size_t i = 0; i < findings.size(); ++i) DrawMarker(m, findings[i], i == drawnHover);
  // After all the markers, so that no cross covers the highlighted records.
  if (drawnHover != kNoFinding) DrawRecords(m, findings[drawnHover]);
  SetDrawingStyle(style);
}

FindingsDrawing CurrentFindingsDrawing() {
  const CheckBoard* check = ShownCheck();
  if (check == nullptr) return {};
  return {check->generation, check->findings.changes, HoveredFinding(ShownFindings())};
}

bool FindingHoverChanged(const FindingsDrawing& now) {
  // With no check shown, CurrentFindingsDrawing gives hover 0, not kNoFinding, so the comparison
  // would mean nothing.
  return ShownCheck() != nullptr && now.hover != drawnHover;
}
