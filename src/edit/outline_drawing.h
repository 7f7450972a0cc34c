#pragma once
// Drawing an outline of currentGroup vertex by vertex (O, then Space,
// Backspace, Enter or Esc). The whole outline is one step of the undo
// history, open from O until it ends.

// O: starts an outline of currentGroup with a vertex at the snapped mouse
// position; false (nothing changes) unless Idle with a currentGroup.
bool EditStartOutline();
// Space: a vertex at the snapped mouse position.
void EditAddOutlineVertex();
// Backspace: takes back the newest vertex, if any.
void EditRemoveOutlineVertex();
// Enter: the outline stays when it has two vertices or more, else it is
// dropped. Back to Idle.
void EditEndOutline();
// Esc: the outline goes as if it had never been started. Back to Idle.
void EditDropOutline();
