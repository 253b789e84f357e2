#include "support/CaseName.h"
#include "support/LibraryFixture.h"
#include "support/QtPrinters.h"

#include "forms/Consultas.h"
#include "forms/ProtocoloRegistro.h"

#include "data/ClientDataSet.h"
#include "data/Database.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "rtl/Exceptions.h"
#include "vcl/DataModule.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QStringList>

namespace {

// A list's rows on the library's session, as the detail windows save them:
// a query with cached updates over public.item
//   1 'Arroz' 10
//   2 'Feijão' NULL
//   3 'Milho' 3
// and its update object.
class ProtocoloRegistro : public testsupport::LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        exec(conn(),
            "create table public.item (id numeric primary key, nome varchar(40) not null, qtde integer)");
        exec(conn(), "insert into public.item values (1, 'Arroz', 10), (2, 'Feijão', null), (3, 'Milho', 3)");
        itens = forms::NovaQuery(module(), QStringLiteral("Itens"), QStringLiteral("Data_Base"),
            QStringLiteral("select id, nome, qtde from public.item order by id"));
        atualizacao = forms::NovaAtualizacao(module(), QStringLiteral("UpdItens"), itens,
            QStringLiteral("INSERT INTO PUBLIC.ITEM (ID, NOME, QTDE) VALUES (:ID, :NOME, :QTDE)"),
            QStringLiteral("UPDATE PUBLIC.ITEM SET ID = :ID, NOME = :NOME, QTDE = :QTDE WHERE ID = :OLD_ID"),
            QStringLiteral("DELETE FROM PUBLIC.ITEM WHERE ID = :OLD_ID"));
        itens->Open();
    }

    void Novo(int id, const QString& nome)
    {
        itens->Append();
        itens->FieldByName(QStringLiteral("ID"))->SetAsInteger(id);
        itens->FieldByName(QStringLiteral("NOME"))->SetAsString(nome);
    }
    void MudaNome(int id, const QString& nome)
    {
        ASSERT_TRUE(itens->Locate(QStringLiteral("ID"), rtl::Variant(id)));
        itens->Edit();
        itens->FieldByName(QStringLiteral("NOME"))->SetAsString(nome);
    }
    QString Nome() const { return itens->FieldByName(QStringLiteral("NOME"))->AsString(); }

    // The rows as committed ("id:nome" by id), and as the library's own session sees them.
    static constexpr const char* kLinhas
        = "select coalesce(string_agg(id || ':' || nome, ',' order by id), '') from public.item";
    std::string Gravadas() { return seen(kLinhas); }
    std::string NaSessao() { return scalar(conn(), kLinhas); }

    // The error a save or delete raises, as the user would read it.
    template <class F> QString Erro(F&& passo)
    {
        try {
            passo();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        ADD_FAILURE() << "no error";
        return {};
    }

    data::TQuery* itens = nullptr;
    data::TUpdateSQL* atualizacao = nullptr;
};

TEST_F(ProtocoloRegistro, ASaveRunsTheHookInsideItsTransactionCommitsAndEmptiesTheCache)
{
    Novo(4, QStringLiteral("Trigo"));
    QStringList hook;
    forms::GravaRegistro(*itens, [&](bool excluindo) {
        hook << (excluindo ? QStringLiteral("exclui") : QStringLiteral("grava"));
        EXPECT_TRUE(database()->InTransaction());
        EXPECT_EQ(NaSessao(), "1:Arroz,2:Feijão,3:Milho,4:Trigo") << "applied before the hook";
        EXPECT_EQ(Gravadas(), "1:Arroz,2:Feijão,3:Milho") << "committed after it";
    });
    EXPECT_EQ(hook, QStringList({"grava"}));
    EXPECT_EQ(Gravadas(), "1:Arroz,2:Feijão,3:Milho,4:Trigo");
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_FALSE(itens->UpdatesPending());
    EXPECT_EQ(itens->State(), data::dsBrowse);

    MudaNome(1, QStringLiteral("Arroz integral"));
    forms::GravaRegistro(*itens, {});
    EXPECT_EQ(Gravadas(), "1:Arroz integral,2:Feijão,3:Milho,4:Trigo");
}

TEST_F(ProtocoloRegistro, ASaveJoinsTheCallersTransactionAndCommitsItWithTheRow)
{
    database()->StartTransaction();
    onSession(QStringLiteral("UPDATE PUBLIC.ITEM SET QTDE = 99 WHERE ID = 3"));
    MudaNome(2, QStringLiteral("Feijão preto"));
    forms::GravaRegistro(*itens, {});
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(Gravadas(), "1:Arroz,2:Feijão preto,3:Milho");
    EXPECT_EQ(seen("select qtde from public.item where id = 3"), "99");
}

TEST_F(ProtocoloRegistro, ARowTheDatabaseRefusesIsRolledBackKeepsItsCauseAndStaysAnInsertToMend)
{
    Novo(1, QStringLiteral("Repetido"));
    const QString erro = Erro([&] { forms::GravaRegistro(*itens, {}); });
    EXPECT_TRUE(erro.contains(QStringLiteral("item_pkey"))) << erro.toStdString();
    EXPECT_NE(erro, forms::TextoRegistroAlterado());
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(NaSessao(), "1:Arroz,2:Feijão,3:Milho");
    // The user's row is there to mend, and the next save still inserts it.
    EXPECT_EQ(itens->State(), data::dsEdit);
    EXPECT_EQ(itens->UpdateStatus(), data::usInserted);
    EXPECT_EQ(Nome(), QStringLiteral("Repetido"));
    itens->FieldByName(QStringLiteral("ID"))->SetAsInteger(5);
    forms::GravaRegistro(*itens, {});
    EXPECT_EQ(Gravadas(), "1:Arroz,2:Feijão,3:Milho,5:Repetido");
}

TEST_F(ProtocoloRegistro, AHookThatFailsUndoesTheAppliedRowAndTheUserKeepsTheEdit)
{
    MudaNome(1, QStringLiteral("Trigo"));
    const QString erro = Erro([&] {
        forms::GravaRegistro(
            *itens, [](bool) { throw rtl::Exception(QStringLiteral("Limite de crédito excedido!")); });
    });
    EXPECT_EQ(erro, QStringLiteral("Limite de crédito excedido!"));
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(NaSessao(), "1:Arroz,2:Feijão,3:Milho") << "the applied update is rolled back";
    EXPECT_EQ(itens->State(), data::dsEdit);
    EXPECT_EQ(Nome(), QStringLiteral("Trigo"));
    forms::GravaRegistro(*itens, {});
    EXPECT_EQ(Gravadas(), "1:Trigo,2:Feijão,3:Milho");
}

TEST_F(ProtocoloRegistro, ABeforePostRefusalWritesNothingAndLeavesTheRowInEdit)
{
    itens->BeforePost
        = [](data::TDataSet*) { throw rtl::Exception(QStringLiteral("Informe a quantidade!")); };
    MudaNome(2, QStringLiteral("Feijão preto"));
    EXPECT_EQ(Erro([&] { forms::GravaRegistro(*itens, {}); }), QStringLiteral("Informe a quantidade!"));
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(itens->State(), data::dsEdit);
    EXPECT_EQ(Nome(), QStringLiteral("Feijão preto"));
    EXPECT_EQ(NaSessao(), "1:Arroz,2:Feijão,3:Milho");
}

TEST_F(ProtocoloRegistro, AnUndoThatFailsHidesNothingTheCauseGoesOn)
{
    MudaNome(3, QStringLiteral("Milho verde"));
    itens->FieldByName(QStringLiteral("ID"))->SetAsInteger(1); // the key of another row
    // Putting the row back in edit fails too.
    itens->BeforeEdit = [](data::TDataSet*) { throw rtl::Exception(QStringLiteral("falha ao desfazer")); };
    const QString erro = Erro([&] { forms::GravaRegistro(*itens, {}); });
    EXPECT_TRUE(erro.contains(QStringLiteral("item_pkey"))) << erro.toStdString();
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(NaSessao(), "1:Arroz,2:Feijão,3:Milho");
}

TEST_F(ProtocoloRegistro, ARowAnotherUserChangedIsReloadedAndLeftInEditWithTheHousesMessage)
{
    atualizacao->ModifySQL().SetText(
        QStringLiteral("UPDATE PUBLIC.ITEM SET NOME = :NOME, QTDE = :QTDE WHERE ID = :OLD_ID"));
    atualizacao->FetchRowSQL().SetText(
        QStringLiteral("SELECT ID, NOME, QTDE FROM PUBLIC.ITEM WHERE ID = :OLD_ID"));
    atualizacao->SetUpdateMode(data::upWhereChanged);
    exec(other(), "update public.item set nome = 'Arroz parboilizado', qtde = 12 where id = 1");
    MudaNome(1, QStringLiteral("Arroz agulha"));
    EXPECT_EQ(Erro([&] { forms::GravaRegistro(*itens, {}); }),
        QStringLiteral("Registro alterado por outro usuário. Os dados foram recarregados."));
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(Gravadas(), "1:Arroz parboilizado,2:Feijão,3:Milho");
    // What the other user stored, in edit: the user goes on from it.
    EXPECT_EQ(itens->State(), data::dsEdit);
    EXPECT_EQ(Nome(), QStringLiteral("Arroz parboilizado"));
    EXPECT_EQ(itens->FieldByName(QStringLiteral("QTDE"))->AsInteger(), 12);
    itens->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Arroz agulha"));
    forms::GravaRegistro(*itens, {});
    EXPECT_EQ(Gravadas(), "1:Arroz agulha,2:Feijão,3:Milho");
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "12");
}

TEST_F(ProtocoloRegistro, ADeleteRemovesTheCurrentRowAndTellsTheHookItIsADelete)
{
    ASSERT_TRUE(itens->Locate(QStringLiteral("ID"), rtl::Variant(2)));
    QList<bool> hook;
    forms::ExcluiRegistroCorrente(*itens, [&](bool excluindo) {
        hook << excluindo;
        EXPECT_EQ(NaSessao(), "1:Arroz,3:Milho");
        EXPECT_EQ(Gravadas(), "1:Arroz,2:Feijão,3:Milho");
    });
    EXPECT_EQ(hook, QList<bool>({true}));
    EXPECT_EQ(Gravadas(), "1:Arroz,3:Milho");
    EXPECT_EQ(itens->RecordCount(), 2);
    EXPECT_FALSE(itens->UpdatesPending());
    EXPECT_FALSE(database()->InTransaction());
}

TEST_F(ProtocoloRegistro, AFailedDeleteIsRolledBackAndTheRowComesBack)
{
    ASSERT_TRUE(itens->Locate(QStringLiteral("ID"), rtl::Variant(2)));
    EXPECT_EQ(Erro([&] {
        forms::ExcluiRegistroCorrente(
            *itens, [](bool) { throw rtl::Exception(QStringLiteral("Item já faturado!")); });
    }),
        QStringLiteral("Item já faturado!"));
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(NaSessao(), "1:Arroz,2:Feijão,3:Milho");
    EXPECT_EQ(itens->RecordCount(), 3);
    EXPECT_FALSE(itens->UpdatesPending());
    EXPECT_TRUE(itens->Locate(QStringLiteral("ID"), rtl::Variant(2)));
}

TEST_F(ProtocoloRegistro, ADeleteOfARowAnotherUserRemovedFailsAndTheRowStaysListed)
{
    exec(other(), "delete from public.item where id = 3");
    ASSERT_TRUE(itens->Locate(QStringLiteral("ID"), rtl::Variant(3)));
    EXPECT_THROW(forms::ExcluiRegistroCorrente(*itens, {}), rtl::EDatabaseError);
    EXPECT_FALSE(database()->InTransaction());
    EXPECT_EQ(itens->RecordCount(), 3);
    EXPECT_FALSE(itens->UpdatesPending());
}

TEST_F(ProtocoloRegistro, ADataSetWithoutAConnectionIsRefusedBeforeAnythingChanges)
{
    data::TClientDataSet memoria(module());
    memoria.SetName(QStringLiteral("Memoria"));
    memoria.AddFieldDef(QStringLiteral("ID"), data::ftInteger);
    memoria.CreateDataSet();
    memoria.Append();
    const QString erro = Erro([&] { forms::GravaRegistro(memoria, {}); });
    EXPECT_TRUE(erro.contains(QStringLiteral("Memoria"))) << erro.toStdString();
    EXPECT_EQ(memoria.State(), data::dsInsert);

    data::TQuery semBase(module());
    EXPECT_THROW(forms::ConexaoDe(semBase), rtl::EDatabaseError);
}

TEST_F(ProtocoloRegistro, TheConnectionIsTheQuerysDatabaseOrItsFireDacConnection)
{
    EXPECT_EQ(&forms::ConexaoDe(*itens), database());
    auto* conexao = new data::TFDConnection(module());
    conexao->Params().SetValues(
        QStringLiteral("Database"), QString::fromStdString(DatabaseTest::database().connectionString()));
    data::TFDQuery fd(module());
    fd.SetConnection(conexao);
    EXPECT_EQ(&forms::ConexaoDe(fd), conexao);
}

// --- a FireDAC list under upWhereChanged: another station (a second
// session) changed or deleted row 1 after the list read it.

struct CasoFireDac
{
    const char* name;
    const char* outraEstacao;
    bool exclui; // this window deletes the row; otherwise it renames it
    const char* texto;
    data::TDataSetState estado; // of the list afterwards
    const char* gravadas;
};

const CasoFireDac kCasosFireDac[] = {
    {"AChangedRowIsReloadedAndLeftInEdit", "update public.item set nome = 'Arroz parboilizado' where id = 1",
        false, "Registro alterado por outro usuário. Os dados foram recarregados.", data::dsEdit,
        "1:Arroz parboilizado,2:Feijão,3:Milho"},
    {"AnEditOfADeletedRowIsRefusedInBrowse", "delete from public.item where id = 1", false,
        "Registro excluído por outro usuário. Os dados foram recarregados.", data::dsBrowse,
        "2:Feijão,3:Milho"},
    {"ADeleteOfADeletedRowIsRefused", "delete from public.item where id = 1", true,
        "Registro excluído por outro usuário. Os dados foram recarregados.", data::dsBrowse,
        "2:Feijão,3:Milho"},
};

class ProtocoloFireDac : public ProtocoloRegistro, public testing::WithParamInterface<CasoFireDac>
{
};

TEST_P(ProtocoloFireDac, TheLaterWriteIsRefusedWithWhatTheOtherStationDid)
{
    const CasoFireDac& caso = GetParam();
    auto* conexao = new data::TFDConnection(module());
    conexao->Params().Add(
        QStringLiteral("Database=") + QString::fromStdString(DatabaseTest::database().connectionString()));
    conexao->Params().Add(QStringLiteral("User_Name="));
    conexao->Params().Add(QStringLiteral("Password="));
    conexao->Open();
    data::TFDQuery fd(module());
    fd.SetConnection(conexao);
    fd.SQL().SetText(QStringLiteral("select id, nome, qtde from public.item order by id"));
    fd.SetCachedUpdates(true);
    fd.UpdateOptions().UpdateTableName = QStringLiteral("public.item");
    fd.UpdateOptions().KeyFields = QStringLiteral("ID");
    fd.UpdateOptions().UpdateMode = data::upWhereChanged;
    fd.Open();
    exec(other(), caso.outraEstacao);
    ASSERT_TRUE(fd.Locate(QStringLiteral("ID"), rtl::Variant(1)));
    const QString erro = Erro([&] {
        if (caso.exclui) {
            forms::ExcluiRegistroCorrente(fd, {});
            return;
        }
        fd.Edit();
        fd.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Arroz agulha"));
        forms::GravaRegistro(fd, {});
    });
    EXPECT_EQ(erro, QString::fromUtf8(caso.texto));
    EXPECT_FALSE(conexao->InTransaction());
    EXPECT_EQ(Gravadas(), caso.gravadas);
    EXPECT_EQ(fd.State(), caso.estado);
    EXPECT_FALSE(fd.UpdatesPending());
    // The list shows the stored row, or the row as it was read when it is gone.
    EXPECT_EQ(fd.FieldByName(QStringLiteral("NOME"))->AsString(),
        caso.estado == data::dsEdit ? QStringLiteral("Arroz parboilizado") : QStringLiteral("Arroz"));
}

INSTANTIATE_TEST_SUITE_P(Casos, ProtocoloFireDac, testing::ValuesIn(kCasosFireDac), testsupport::CaseName());

// --- the session's prohibitions

struct CasoPermissao
{
    const char* name;
    int noInsert, noUpdate, noDelete;
    bool insert, update, del;
};

void PrintTo(const CasoPermissao& c, std::ostream* os)
{
    *os << c.name;
}

class Permissoes : public testsupport::LibraryTest, public testing::WithParamInterface<CasoPermissao>
{
};

TEST_P(Permissoes, AreReadFromTheSessionEachSetOnlyByOne)
{
    const CasoPermissao& c = GetParam();
    onSession(QStringLiteral("BEGIN VORTA.PKG_VORTA.SET_PERMISSOES(%1, %2, %3); END;")
                  .arg(c.noInsert)
                  .arg(c.noUpdate)
                  .arg(c.noDelete));
    const forms::TPermissoes p = forms::LePermissoes(module());
    EXPECT_EQ(p.NO_Insert, c.insert);
    EXPECT_EQ(p.NO_Update, c.update);
    EXPECT_EQ(p.NO_Delete, c.del);
}

const CasoPermissao kPermissoes[] = {
    {"NoneSet", 0, 0, 0, false, false, false},
    {"InsertOnly", 1, 0, 0, true, false, false},
    {"UpdateOnly", 0, 1, 0, false, true, false},
    {"DeleteOnly", 0, 0, 1, false, false, true},
    {"Every", 1, 1, 1, true, true, true},
    {"AnotherValueIsNoProhibition", 2, -1, 1, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(
    ProtocoloRegistro, Permissoes, testing::ValuesIn(kPermissoes), testsupport::CaseName());

TEST_F(ProtocoloRegistro, TheProhibitionsComeThroughTheCallersQueryWhichIsLeftClosed)
{
    onSession(QStringLiteral("BEGIN VORTA.PKG_VORTA.SET_PERMISSOES(0, 1, 0); END;"));
    EXPECT_FALSE(forms::LePermissoes(module()).NO_Insert);
    itens->Close();
    const forms::TPermissoes p = forms::LePermissoes(*itens);
    EXPECT_TRUE(p.NO_Update);
    EXPECT_FALSE(p.NO_Insert);
    EXPECT_FALSE(itens->Active());
}

} // namespace
