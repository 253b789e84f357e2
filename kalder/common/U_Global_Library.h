#pragma once

#include "vcl/Form.h"

#include <QString>

namespace data {
class TFDConnection;
}
namespace lang {
class TcxLocalizer;
}
namespace rtl {
struct TFormatSettings;
}

namespace kalder {

// The connection parameters of DBSyncXE's text: lines name=value, names in
// any case, the first line of a name counts, a missing name gives "".
struct TParametrosConexao
{
    QString Database; // "SERVER NAME"
    QString User_Name; // "USER NAME"
    QString Password; // "PASSWORD"
    QString DefaultCompany; // "DEFAULT COMPANY"
};
TParametrosConexao LeParametrosConexao(const QString& texto);
// Why the parameters cannot open a session: the names whose value is missing
// or empty, in a Portuguese sentence; "" when nothing is missing. It never
// holds a value of the text.
QString FaltaNaConexao(const TParametrosConexao& parametros);

// The company set on connecting: the value read with the workstation's
// decimal separator; 0 when it is empty or not a number.
double EmpresaPadrao(const QString& valor, const rtl::TFormatSettings& formato);

// The library's session object: a window that is never shown and holds the
// one connection every query of the library runs on. DBXConnection connects
// only in Conecta (DBSyncXE); SQLconectionThreads is never opened.
class TGlobal_Library : public vcl::TForm
{
public:
    explicit TGlobal_Library(rtl::TComponent* owner);
    ~TGlobal_Library() override;

    QString ClassName() const override { return QStringLiteral("TGlobal_Library"); }

    data::TFDConnection* DBXConnection;
    data::TFDConnection* SQLconectionThreads;
    // The grid pack's texts in Portuguese for every window of the library.
    lang::TcxLocalizer* cxLocalizer;

    // Closes the connection, takes the parameters of DBSyncXE's text and
    // connects. A failure to connect or of a statement after connecting
    // leaves the connection closed and is raised. A text without a server
    // or user name is refused first, and nothing changes. The password goes
    // only into the connection's parameters.
    void Conecta(const QString& texto);
    // Makes the company the session's current one.
    void SetEmpresa(double empresa);
    // A session of DBSyncXE's that was lost is replaced by a new one with
    // the same parameters (the password stays in the connection's
    // parameters, in memory only), its company the last SetEmpresa gave;
    // true when it connected anew. Never inside a unit of work: one in
    // progress raises the loss. A failed reconnect leaves the connection
    // closed and is tried again at the next call.
    bool ReconectaSePerdida();

    void FormCreate(vcl::TObject* Sender);
    // The role, the session's national-language settings, the default
    // company: in this order.
    void DBXConnectionAfterConnect(vcl::TObject* Sender);

private:
    void abre();

    bool reconexaoPendente_ = false;
    bool empresaDefinida_ = false; // SetEmpresa ran since DBSyncXE
    double empresa_ = 0;
};

// The library's session object, found from any component of the library.
// Raises when the library has none (it was freed by LibExit).
TGlobal_Library& Global_Library(const rtl::TComponent* owner);

// DBXConnection, connected: raises a clear message before DBSyncXE ran or
// after its connection failed, and never connects by itself.
data::TFDConnection& ConexaoAberta(const rtl::TComponent* owner);

} // namespace kalder
