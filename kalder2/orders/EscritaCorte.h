#pragma once

#include <QString>

#include <functional>

namespace data {
class TDatabase;
}

namespace kalder2 {

// The writes of a cut, its discard or its recovery on the host session, as
// one unit: they take effect together and are committed, or a failure
// undoes them alone (nothing else pending on the session is lost) and
// propagates.
void GravaCorte(data::TDatabase& base, const std::function<void()>& escrita);

// Runs `escrita` inside the database's replication mode switch, which is
// turned off again also when the writes fail (inside GravaCorte, once the
// failed unit is undone).
void NoModoReplicacao(data::TDatabase& base, const std::function<void()>& escrita);

} // namespace kalder2
