#pragma once

namespace data {
class TFDConnection;
}

namespace kalder2 {

// A session of its own on the host's server with the host's user and
// password: ParametrosSessaoPropria fills the connection's parameters (the
// lock time-out is set on the connection, so the session never waits
// for ever on a row that the host's session holds; no Database1 raises);
// IniciaSessaoPropria, once connected, enables the role and the session's
// national-language settings. PreparaSessaoPropria hooks both to the
// connection's BeforeConnect and AfterConnect.
void ParametrosSessaoPropria(data::TFDConnection& conexao, int lockTimeoutMs);
void IniciaSessaoPropria(data::TFDConnection& conexao);
void PreparaSessaoPropria(data::TFDConnection& conexao, int lockTimeoutMs = 10000);

} // namespace kalder2
