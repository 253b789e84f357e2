#pragma once

class QLineEdit;

namespace vcl {

// Where typing starts in a masked line edit. Entered, the edit takes what is
// typed from its first position (its whole text selected, so typing replaces
// it); clicked, the cursor never stands past the first blank, so no blank is
// left before what is typed. Edits without a mask are left alone.
void MaskCursorOnEnter(QLineEdit& edit);
void MaskCursorAfterClick(QLineEdit& edit);

} // namespace vcl
