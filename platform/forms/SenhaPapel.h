#pragma once

#include <QString>

namespace forms {

// The password of the database role the library enables on a session it opens
// by itself: VELMORO_ROLE_PASSWORD, else "role_password" of the section
// [library] of the settings file named by VELMORO_SETTINGS; empty when neither
// gives one. Never logged nor shown.
QString SenhaDoPapel();

} // namespace forms
