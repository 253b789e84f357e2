/*
 * Prepares the database and the library connection for the sales parameter tests and hands out
 * open queries on the parameter table. SetUp must run first, because MainTable uses the connection
 * it opens, and MainTableEm builds on MainTable. Each call to either creates a new query, so two
 * calls in one test do not share a cursor or cached changes.
 */
#include "ParametrosFixture.h"
#include "support/KalderEmpresas.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "parametros/ParametrosVendaColunas.h"
#include "parametros/ParametrosVendaConsulta.h"
#include "vcl/DataModule.h"

namespace parametrostest {

void ParametrosTest::SetUp()
{
    LibraryTest::SetUp();
    exec(conn(), testsupport::kEmpresasParametros);
    // Runs after the company script, since these rows refer to its companies 1, 2 and 4. Only
    // company 5 is added here, with company 2 as its branch.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'Frigorífico Sede');
        INSERT INTO vorta.unidade (codigo_unidade, codigo_empresa, nome, dblink) VALUES
            (1, 1, 'Matriz', 'LINK_MATRIZ'), (2, 2, 'Filial', NULL);
        INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa, nome) VALUES
            (10, 10, 1, 'Almoxarifado Matriz'), (20, 20, 2, 'Almoxarifado Filial');
        INSERT INTO vorta_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (5, 2);
        INSERT INTO vorta_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_empresa) VALUES
            (1, 900, 'Fretes Matriz', 1), (2, 910, 'Fretes Alheios', 4), (3, 920, 'Fretes Sede', 5);
    )SQL");
    conexao_ = new data::TFDConnection(module());
    conexao_->SetName(QStringLiteral("DBXConnection"));
    conexao_->Params().Add(
        QStringLiteral("Database=") + QString::fromStdString(DatabaseTest::database().connectionString()));
    conexao_->Params().Add(QStringLiteral("User_Name="));
    conexao_->Params().Add(QStringLiteral("Password="));
    conexao_->Open();
}

data::TFDQuery* ParametrosTest::MainTable()
{
    auto* q = new data::TFDQuery(module());
    q->SetConnection(conexao_);
    kalder::PreparaConsultaParametrosVenda(*q);
    q->Open();
    // Comes after Open, when the query's fields exist to be taken out of the updates.
    kalder::NaoGravaColunasDescricao(*q);
    return q;
}

data::TFDQuery* ParametrosTest::MainTableEm(int empresa)
{
    data::TFDQuery* q = MainTable();
    // Leaves the cursor on the first row of that company, ready for Edit.
    for (q->First(); !q->Eof(); q->Next()) {
        if (q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() == empresa)
            return q;
    }
    // ADD_FAILURE records the failure but does not stop the test, so the caller still gets a valid
    // pointer, standing past the last row.
    ADD_FAILURE() << "company " << empresa << " is not listed";
    return q;
}

} // namespace parametrostest
