#pragma once

#include <QChar>

namespace vcl {
class TForm;
}

namespace forms {

// What the Enter key does in a memo.
enum class TEnterNoMemo {
    // The memo takes the new line (edit and plain windows).
    FicaNoMemo,
    // The focus moves on, as from any other control (list windows).
    Avanca
};

// The Enter rule of the framework windows' key preview: only Enter is
// handled. In a data grid the next column is selected, wrapping from the
// last to the first, and the key goes on to the grid; in a memo (when it
// keeps the key) nothing happens; from any other control the key is dropped
// and the focus moves to the next control in tab order, with the focus mark
// drawn as after Tab.
void RegraEnter(vcl::TForm& form, QChar& key, TEnterNoMemo memo);

} // namespace forms
