#pragma once

namespace vcl {

class TWinControl;

// Gives the child controls of `container` (and theirs, all the way down) the
// tab order in which their layouts show them: top to bottom, left to right.
// Children that no layout places keep their order, after the placed ones. A
// window does this as it shows, so Enter and Tab go through it as it reads.
void SortTabOrderByLayout(TWinControl& container);

// Whether the focus is leaving `control` and its OnExit is running now.
bool ControlExiting(const TWinControl* control);

} // namespace vcl
