#pragma once

class QPainter;

namespace report {

struct Page;

// Draws a page of the model with its top-left corner at the painter's
// origin, at the given device pixels per millimetre. Used by every output.
void PaintPage(QPainter& painter, const Page& page, double pixelsPerMm);

} // namespace report
