#pragma once

#include <QString>

namespace data {
class TDatabase;
}

namespace kalder2 {

// Proves a user's password the way the confirmation logins do: `teste` is
// opened on the server of the library's Database1 with that user and
// password and closed again at once. The main session is untouched, the
// password is left in no parameter, and an empty user or password is never
// tried (libpq would fall back to the workstation's stored passwords).
// False when the server refuses or cannot be reached.
bool ConfereSenhaUsuario(data::TDatabase& teste, const QString& usuario, const QString& senha);

} // namespace kalder2
