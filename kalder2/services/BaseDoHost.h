#pragma once

#include <QString>

namespace data {
class TDatabase;
}

namespace kalder2 {

// What the clients with sessions of their own take from the library's data
// module: Database1 (nullptr when the data module does not exist) and the
// password of the role they enable after connecting.
data::TDatabase* BaseDoHost();
QString SenhaDoPapel();

} // namespace kalder2
