#pragma once
// Drawing of segments given in world coordinates, clipped to the drawing area.

#include "model/types.h"
#include "view/transform.h"

inline constexpr int kAreaLeft = 10;
inline constexpr int kAreaTop = 10;
inline constexpr int kAreaRight = 630;
inline constexpr int kAreaBottom = 350;

void DrawWorldLine(Float48 x1, Float48 y1, Float48 x2, Float48 y2);
// The same with the view's mapping taken once by the caller (many segments).
void DrawMappedLine(const ScreenMapping& mapping, Float48 x1, Float48 y1, Float48 x2, Float48 y2);
// Same, for endpoints already converted to pixels (whole numbers).
void DrawPixelSegment(double x1, double y1, double x2, double y2);
