#include "render/hover.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "edit/state.h"
#include "model/state.h"
#include "platform/graphics.h"
#include "platform/state.h"
#include "render/board_view.h"
#include "render/findings_view.h"
#include "render/state.h"
#include "render/world_line.h"
#include "view/transform.h"

namespace {

// A white band from (x, y) to the snapped mouse position.
void DrawBandFrom(Float48 x, Float48 y, bool dashed) {
  if (mouseMoved) RedrawBoard();  // erases the band of the previous pass
  if (dashed) SetLineStyle(DashedLn, kLinePattern, 1);
  SetColor(15);
  DrawWorldLine(x, y, SnapToGrid(MouseWorldX()), SnapToGrid(MouseWorldY()));
  if (dashed) SetLineStyle(SolidLn, kLinePattern, 1);
}

void DrawRubberBand() {
  if (anchorPoint != nullptr) DrawBandFrom(anchorPoint->x, anchorPoint->y, false);
}

// From the newest vertex of the outline being drawn, dashed as outlines are.
void DrawOutlineBand() {
  if (drawnOutline == nullptr || drawnOutline->vertices == nullptr) return;
  DrawBandFrom(drawnOutline->vertices->x, drawnOutline->vertices->y, true);
}

// What the per-pass drawing depends on. It only overwrites pixels, so
// drawing it again over what it drew gives the same screen: while none of
// this has changed and nothing else has drawn in the drawing area since, a
// pass can leave it out.
struct HighlightInputs {
  const Board* board = nullptr;
  std::uint64_t revision = 0;
  ScreenMapping view{};
  std::uint8_t markerMode = 0;
  bool copper = false;
  const Point* hoverPoint = nullptr;
  const Connection* hoverConnection = nullptr;
  DrawingStyle style{};          // the settings it starts with
  std::uint64_t areaWrites = 0;  // WatchedWrites(), once it has drawn
  FindingsDrawing findings{};    // the design check's markers, while shown
  bool operator==(const HighlightInputs&) const = default;
};

HighlightInputs CurrentHighlightInputs(const FindingsDrawing& findings) {
  HighlightInputs in;
  in.board = currentBoard;
  in.revision = currentBoard != nullptr ? currentBoard->revision : 0;
  in.view = CurrentMapping();
  in.markerMode = pointMarkerMode;
  in.copper = copperView;
  in.hoverPoint = hoverPoint;
  in.hoverConnection = hoverConnection;
  in.style = CurrentDrawingStyle();
  in.areaWrites = WatchedWrites();
  in.findings = findings;
  return in;
}

// The per-pass drawing as it last drew.
struct LastHighlight {
  bool valid = false;
  HighlightInputs inputs;
  DrawingStyle styleAfter{};  // the settings it left
};
LastHighlight lastHighlight;

void DrawHighlight() {
  if (copperView) return DrawCopperHighlight();
  if (pointMarkerMode != 0) DrawPoints();
  DrawConnections(currentBoard);
  DrawFindings();
}

void NoteHighlightDrawn(HighlightInputs inputs) {
  inputs.areaWrites = WatchedWrites();
  lastHighlight = {true, inputs, CurrentDrawingStyle()};
}

#ifdef CUPREX_INVARIANTS
// A left-out drawing is one that would have changed neither a pixel nor a setting.
void CheckLeftOut(const HighlightInputs& inputs) {
  const std::vector<std::uint8_t> before(ScreenPixels(),
                                         ScreenPixels() + kScreenWidth * kScreenHeight);
  DrawHighlight();
  if (!std::equal(before.begin(), before.end(), ScreenPixels()) ||
      !(CurrentDrawingStyle() == lastHighlight.styleAfter)) {
    std::fprintf(stderr, "cuprex: invariant violated: a left-out drawing would draw nothing new\n");
    std::abort();
  }
  NoteHighlightDrawn(inputs);
}
#endif

}  // namespace

void DrawHoverHighlight() {
  // The only thing that removes the marker of a point no longer under the
  // mouse in marker mode 1 is a full redraw.
  if (pointMarkerMode == 1 && hoverPoint != prevHoverPoint && mouseMoved) RedrawBoard();
  // Nor the records of a finding no longer under the mouse.
  const FindingsDrawing findings = CurrentFindingsDrawing();
  if (FindingHoverChanged(findings)) RedrawBoard();
  prevHoverPoint = hoverPoint;
  WatchForWrites(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
  const HighlightInputs inputs = CurrentHighlightInputs(findings);
  if (passShortcuts && lastHighlight.valid && inputs == lastHighlight.inputs) {
#ifdef CUPREX_INVARIANTS
    CheckLeftOut(inputs);
#endif
    SetDrawingStyle(lastHighlight.styleAfter);
    return;
  }
  DrawHighlight();
  NoteHighlightDrawn(inputs);
}

void DrawEditFeedback(EditFeedback feedback) {
  if (feedback == EditFeedback::RubberBand) DrawRubberBand();
  if (feedback == EditFeedback::Dragged && anchorPoint != nullptr && mouseMoved) RedrawBoard();
  if (feedback == EditFeedback::OutlineBand) DrawOutlineBand();
}
