#pragma once

#include <QString>

namespace testsupport {

// Compares a page's text with <pasta>/<nome>.txt; with VELMORO_UPDATE_GOLDEN
// set it writes the file instead.
void ComparaDourada(const QString& pasta, const QString& nome, const QString& texto);

} // namespace testsupport
