#pragma once

#include <QStringList>

class QPrinter;

namespace vcl {
class UiDriver;
}

namespace report {

struct Document;
class Viewer;
enum class ZoomMode;

// What a preview window does with its viewer, apart from the window itself,
// so every plug-in's preview behaves alike.

// The zoom list's entries, in order: page width, whole page, normal size,
// then 10, 25, 50, 75, 100 and 150 percent.
QStringList ZoomChoices();
// Applies the entry at index of ZoomChoices; any other index is ignored.
void ApplyZoomChoice(Viewer& viewer, int index);
// What the entry at index of ZoomChoices sets (the percentage for
// ZoomMode::Percentage); false for any other index. For previews of their own.
bool ZoomChoiceSetting(int index, ZoomMode& mode, int& percent);

// The page keys (vcl key codes): Page Up and Page Down scroll ten steps, or
// at the top (bottom) go to the previous (next) page and show its bottom
// (top); Ctrl+Home and Ctrl+End go to the first and last page, Home and End
// alone scroll to the top and the bottom, Up and Down scroll one step.
// Returns whether the key was one of them.
bool HandleViewerKey(Viewer& viewer, int key, bool ctrl);

// Goes to the page whose number text holds; false (and no move) when it
// holds none.
bool GotoPageText(Viewer& viewer, const QString& text);

// The driver's print dialog, offering the document's page range; when the
// user accepts, the document prints on printer with the choices made (the
// printer when one was chosen, or the PDF file of "Print to File", copies,
// collation, page range). False when the user cancels.
bool PrintWithDialog(vcl::UiDriver& driver, const Document& document, QPrinter& printer);

} // namespace report
