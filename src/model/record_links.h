#pragma once
// Making and unmaking records at a given place of their lists, with the
// heap's accounting. The constructors (model/create.h) make records at the
// heads of their lists through these; the undo history puts records back
// where they stood. Nothing here is recorded in the history.

#include "model/records.h"

// `after` is the record that will stand just before the new one (nearer the
// head); null makes the new record the head.
Point* LinkNewPoint(Board* board, Point* after, Group* group, Float48 x, Float48 y,
                    std::uint16_t number);
Connection* LinkNewConnection(Board* board, Connection* after, Point* pointA, Point* pointB);
// `after` is a sibling under the same parent (null parent: a top-level group).
Group* LinkNewGroup(Board* board, Group* parent, Group* after);
Outline* LinkNewOutline(Board* board, Outline* after, Group* group);
OutlineVertex* LinkNewVertex(Outline* outline, OutlineVertex* after, Float48 x, Float48 y);

// Unlink and free. A connection gives back one reference at each end; a
// group must have no children left; an outline frees its vertices with it.
void UnlinkPoint(Board* board, Point* point);
void UnlinkConnection(Board* board, Connection* connection);
void UnlinkGroup(Board* board, Group* group);
void UnlinkOutline(Board* board, Outline* outline);
void UnlinkVertex(OutlineVertex* vertex);

// Release one record's memory and its heap accounting, and nothing else: the
// teardown frees whole lists with these.
void FreeGroupRecord(Group* group);
void FreePointRecord(Point* point);
void FreeConnectionRecord(Connection* connection);
void FreeOutlineRecord(Outline* outline);
void FreeOutlineVertexRecord(OutlineVertex* vertex);

// The record just before this one in its list, or null for the head. Outlines
// are linked one way only: finding the one before walks the list.
Outline* OutlineBefore(const Board* board, const Outline* outline);
