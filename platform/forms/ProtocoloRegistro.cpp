#include "forms/ProtocoloRegistro.h"

#include "data/CustomConnection.h"
#include "data/Database.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace forms {

namespace {

// The undo after a failed save or delete: its own failure must not hide
// the error that caused it, so it is only logged.
template <typename F> void desfaz(F&& passo)
{
    try {
        passo();
    } catch (const std::exception& e) {
        qWarning("record protocol: undo failed: %s", e.what());
    }
}

} // namespace

TPermissoes LePermissoes(data::TCustomQuery& consulta)
{
    consulta.Close();
    consulta.SQL().SetText(QStringLiteral("SELECT NVL(vorta.pkg_vorta.get_NO_INSERT,0) NO_INSERT, "
                                          "NVL(vorta.pkg_vorta.get_NO_UPDATE,0) NO_UPDATE, "
                                          "NVL(vorta.pkg_vorta.get_NO_DELETE,0) NO_DELETE from DUAL"));
    consulta.Open();
    TPermissoes p;
    p.NO_Insert = consulta.FieldByName(QStringLiteral("NO_INSERT"))->AsInteger() == 1;
    p.NO_Update = consulta.FieldByName(QStringLiteral("NO_UPDATE"))->AsInteger() == 1;
    p.NO_Delete = consulta.FieldByName(QStringLiteral("NO_DELETE"))->AsInteger() == 1;
    consulta.Close();
    return p;
}

TPermissoes LePermissoes(rtl::TComponent* owner)
{
    auto consulta = std::make_unique<data::TQuery>(owner);
    consulta->SetDatabaseName(QStringLiteral("Data_Base"));
    return LePermissoes(*consulta);
}

data::TCustomConnection& ConexaoDe(data::TDataSet& tabela)
{
    data::TCustomConnection* conexao = nullptr;
    if (auto* q = dynamic_cast<data::TQuery*>(&tabela))
        conexao = q->Database();
    else if (auto* fd = dynamic_cast<data::TFDQuery*>(&tabela))
        conexao = fd->Connection();
    if (!conexao)
        throw rtl::EDatabaseError(QStringLiteral("%1: no database to save on").arg(tabela.Name()));
    return *conexao;
}

const QString& TextoRegistroAlterado()
{
    static const QString texto
        = QStringLiteral("Registro alterado por outro usuário. Os dados foram recarregados.");
    return texto;
}

const QString& TextoRegistroExcluido()
{
    static const QString texto
        = QStringLiteral("Registro excluído por outro usuário. Os dados foram recarregados.");
    return texto;
}

const QString& TextoRegistroIncluido()
{
    static const QString texto
        = QStringLiteral("Registro já incluído por outro usuário. Os dados foram recarregados.");
    return texto;
}

void RelancaConflito(const std::function<void()>& rele)
{
    auto conflito = [&](const QString& texto) {
        if (rele)
            desfaz(rele);
        throw rtl::Exception(texto);
    };
    try {
        throw;
    } catch (const data::EUpdateConflict& e) {
        conflito(e.RowDeleted() ? TextoRegistroExcluido() : TextoRegistroAlterado());
    } catch (const rtl::EDatabaseError& e) {
        if (e.SqlState() != QLatin1String("23505"))
            throw;
        conflito(TextoRegistroIncluido());
    }
    throw; // not reached: every branch raises
}

namespace {

// The row changed on the server since it was read: what this window held is
// dropped and the stored row shown, in edit after a save so the user goes
// on. A row that is gone stays as it was read, in browse.
void RecarregaRegistro(data::TDataSet& tabela, bool excluido, bool editar)
{
    tabela.CancelUpdates();
    if (excluido)
        return;
    if (auto* q = dynamic_cast<data::TQuery*>(&tabela))
        q->RefreshRecord();
    else if (auto* fd = dynamic_cast<data::TFDQuery*>(&tabela))
        editar = fd->RefreshRecord() && editar;
    if (editar)
        tabela.Edit();
}

// One change of the row inside the connection's transaction: made, applied,
// the commit hook, committed; on failure rolled back and the row put back
// with `recupera`, and the error goes on.
void AplicaNaTransacao(data::TDataSet& tabela, const TOnCommit& onCommit, bool excluindo,
    const std::function<void()>& altera, const std::function<void()>& recupera)
{
    data::TUnitOfWork unidade(ConexaoDe(tabela));
    try {
        altera();
        tabela.ApplyUpdates();
        if (onCommit)
            onCommit(excluindo);
        unidade.Commit();
    } catch (const data::EUpdateConflict& e) {
        unidade.Rollback();
        const bool excluido = e.RowDeleted();
        desfaz([&] { RecarregaRegistro(tabela, excluido, !excluindo); });
        throw rtl::Exception(excluido ? TextoRegistroExcluido() : TextoRegistroAlterado());
    } catch (...) {
        unidade.Rollback();
        desfaz(recupera);
        throw;
    }
    tabela.CommitUpdates();
}

} // namespace

void GravaRegistro(data::TDataSet& tabela, const TOnCommit& onCommit)
{
    AplicaNaTransacao(
        tabela, onCommit, false, [&] { tabela.Post(); },
        [&] {
            // The user corrects the row and saves again.
            if (tabela.State() != data::dsInsert && tabela.State() != data::dsEdit)
                tabela.Edit();
        });
}

void ExcluiRegistroCorrente(data::TDataSet& tabela, const TOnCommit& onCommit)
{
    AplicaNaTransacao(
        tabela, onCommit, true, [&] { tabela.Delete(); }, [&] { tabela.CancelUpdates(); });
}

} // namespace forms
