#pragma once

#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QString>

#include <memory>
#include <string>

namespace data {
class TQuery;
class TUpdateSQL;
} // namespace data
namespace rtl {
class TComponent;
}
namespace data {
class TDatabase;
}
namespace lang {
class TsiLangDispatcher;
}
namespace vcl {
class TDataModule;
}

namespace frameworktest {

// The library's data module (its database "Data_Base" on the test's
// connection and its language switch), under a scripted user,
// over a table public.cliente:
//   codigo numeric primary key, nome varchar(40) not null, cidade varchar(40),
//   nascimento timestamp
//   1 'Ana'   'Goiânia'  1990-05-01
//   2 'Bruno' 'Anápolis' NULL
//   3 'Carla' 'Goiânia'  1985-12-31
class FrameworkTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::ScriptedUi& ui() { return *ui_; }
    vcl::ScriptedUiDriver& driver() { return ui_->Driver(); }
    vcl::TApplication& app() { return ui_->App(); }

    // A list query on the clients as a list window has it: cached updates
    // through an update object that writes public.cliente.
    data::TQuery* ListaClientes(rtl::TComponent* owner, const QString& sql = {});
    // Runs a statement on the library's session (the one the windows use).
    void NaSessao(const QString& sql);
    // The session's prohibitions (1 = forbidden).
    void Permissoes(int noInsert, int noUpdate, int noDelete);
    // A message the script expects: its whole text, icon and buttons, and the answer.
    static vcl::ScriptedUiDriver::MessageAnswer Mensagem(const QString& texto, vcl::TMsgDlgType icone,
        const vcl::TMsgDlgButtons& botoes, vcl::TModalResult resposta);

    // What another session sees: committed data only.
    std::string visto(const std::string& sql) { return scalar(outra_, sql); }

    vcl::TDataModule* modulo_ = nullptr;
    data::TDatabase* database_ = nullptr;
    lang::TsiLangDispatcher* idiomas_ = nullptr;

private:
    std::unique_ptr<testsupport::ScriptedUi> ui_;
    PGconn* outra_ = nullptr;
};

} // namespace frameworktest
