// The sales-parameters list window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/Param.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/Guard.h"
#include "vcl/MenuItem.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

namespace {

using kalder::TF_ParametrosVenda;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;
using vendastest::VendasTest;

const QString kDanfe = QStringLiteral("DADOS_ADICIONAIS_DANFE");

// Tests in this class must write VendasTest::Lista() to open the window: inside the class, its own
// name Lista hides the inherited function. ValidaJob derives from it and has the same constraint.
class Lista : public VendasTest
{
protected:
    // Joins the codes in dataset order without sorting, so a comparison with "1,2" checks the
    // order as well as the content. The walk moves the cursor and leaves it at the end; a test
    // that needs a current row afterwards has to locate it again. An empty dataset gives an empty
    // string.
    QString Empresas(data::TFDQuery* q)
    {
        QStringList codigos;
        for (q->First(); !q->Eof(); q->Next())
            codigos << q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString();
        return codigos.join(QLatin1Char(','));
    }
};

TEST_F(Lista, ShowsThePermittedCompaniesWithARowInTheOrderOfTheirCodes)
{
    TF_ParametrosVenda* lista = VendasTest::Lista();
    EXPECT_EQ(lista->Caption(), QStringLiteral("Parâmetros Módulo de Vendas"));
    // The table also holds a row for company 4, as the delete tests show, so its absence here
    // proves that the list filters by permission and not just by the existence of a row.
    EXPECT_EQ(Empresas(lista->MainTable), QStringLiteral("1,2"));
    EXPECT_EQ(lista->cxGridParametrosDBTVCODIGO_EMPRESA->Caption(), QStringLiteral("Empresa"));
    EXPECT_EQ(lista->cxGridParametrosDBTVRAZAO_SOCIAL->Caption(), QStringLiteral("Razão Social"));
    EXPECT_FALSE(lista->cxGridParametrosDBTV->OptionsData.Editing);
    for (vcl::TSpeedButton* b :
        {lista->btnNovo, lista->btnAltera, lista->btnExclui, lista->btnLocaliza, lista->btnSair})
        EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
    for (vcl::TSpeedButton* b : {lista->btnFiltro, lista->btnImprime, lista->btnPesquisa})
        EXPECT_FALSE(b->Visible()) << b->Name().toStdString();
    // Every show reads the list again.
    exec(conn(), "INSERT INTO vorta_ven.parametros (codigo_empresa) VALUES (3)");
    // The row for company 3 arrives while the list is open. Closing and showing the same window
    // object must fetch it, and company 4 must still stay out.
    lista->Close();
    lista->Show();
    EXPECT_EQ(Empresas(lista->MainTable), QStringLiteral("1,2,3"));
}

TEST_F(Lista, AnEmptyListOffersOnlyNewAndThatOnlyWhenInsertingIsAllowed)
{
    // The rows go before either window is built, so both rounds start from an empty list.
    exec(conn(), "DELETE FROM vorta_ven.parametros");
    for (int noInsert : {0, 1}) {
        // The arguments forbid inserting, updating and deleting, in that order, and 1 means
        // forbidden. Update and delete stay allowed in both rounds, so the disabled change and
        // delete controls below can be explained by the missing row alone.
        Permissoes(noInsert, 0, 0);
        // A separate window for each round, built after the permissions are set, keeps button
        // states from the first round out of the second.
        TF_ParametrosVenda lista(&app());
        lista.Show();
        EXPECT_EQ(lista.btnNovo->Enabled(), noInsert == 0);
        EXPECT_EQ(lista.Novo1->Enabled(), noInsert == 0);
        EXPECT_FALSE(lista.btnAltera->Enabled());
        EXPECT_FALSE(lista.Altera1->Enabled());
        EXPECT_FALSE(lista.btnExclui->Enabled());
        EXPECT_FALSE(lista.Exclui1->Enabled());
        lista.Close();
    }
}

TEST_F(Lista, TheOpenListWritesOnlyTheRowsColumnsLocatedByTheCompany)
{
    TF_ParametrosVenda* lista = VendasTest::Lista();
    data::TFDQuery* q = lista->MainTable;
    // The key flags put the company code in the WHERE clause of the generated statements.
    // PORTA_NFE has just the update flag, so its old value takes no part in finding the row, and
    // RAZAO_SOCIAL, with no flags, is left out of the written columns.
    EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->ProviderFlags(),
        data::TProviderFlags(data::pfInUpdate | data::pfInWhere | data::pfInKey));
    EXPECT_EQ(
        q->FieldByName(QStringLiteral("PORTA_NFE"))->ProviderFlags(), data::TProviderFlags(data::pfInUpdate));
    EXPECT_EQ(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->ProviderFlags(), data::TProviderFlags());
    // The zeros after the point are forced digits: 1.5 shows two decimals as money and three as a
    // weight.
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR_MINIMO_BOLETO"))->DisplayFormat(),
        QStringLiteral("R$###,###,##0.00"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("LIMITE_QUEBRA_PESO"))->DisplayFormat(),
        QStringLiteral("###,###,##0.000"));
}

TEST_F(Lista, ADoubleClickOpensTheRowForEditingAsChangeDoes)
{
    TF_ParametrosVenda* lista = ListaEm(2);
    // The script is registered before the double click because the handler does not return until
    // the modal window closes. The checks inside therefore run in the middle of the Dispatch call
    // below.
    driver().ExpectModal(kDetalhe, [&](TForm&) {
        EXPECT_EQ(lista->MainTable->State(), data::dsEdit);
        EXPECT_EQ(lista->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 2);
        // The window is the application's, not the list's.
        EXPECT_NE(lista->F_ParametrosVendaDetalhe->Owner(), static_cast<rtl::TComponent*>(lista));
        // Nothing was changed, so leaving needs no scripted answer to a save question.
        Clica(lista->F_ParametrosVendaDetalhe->B_Sair);
    });
    vcl::Dispatch(lista, [lista] { lista->cxGridParametrosDBTV->OnDblClick(lista->cxGridParametrosDBTV); });
    EXPECT_TRUE(erros_.isEmpty());
    // The list's pointer must be null again once the window has gone, or later code could reach a
    // destroyed form.
    EXPECT_EQ(lista->F_ParametrosVendaDetalhe, nullptr);
}

TEST_F(Lista, AfterASaveTheListShowsTheSavedValues)
{
    TF_ParametrosVenda* lista = ListaEm(2);
    driver().ExpectModal(kDetalhe, [&](TForm&) {
        lista->MainTable->FieldByName(kDanfe)->SetAsString(QStringLiteral("Filial, texto novo"));
        lista->MainTable->FieldByName(QStringLiteral("PORTA_NFE"))->SetAsString(QStringLiteral("9090"));
        // No exit click follows. The test relies on a successful save closing the window by
        // itself.
        Clica(lista->F_ParametrosVendaDetalhe->B_Grava);
    });
    Clica(lista->btnAltera);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // Reads the table with a separate query, so the check does not depend on what the list's
    // dataset holds in memory.
    EXPECT_EQ(Visto("SELECT dados_adicionais_danfe || '|' || porta_nfe FROM vorta_ven.parametros "
                    "WHERE codigo_empresa = 2"),
        "Filial, texto novo|9090");
    // The row is found by key instead of trusting where the cursor ended up. ASSERT stops the test
    // here if it is missing, since the next reads would otherwise check another row.
    ASSERT_TRUE(lista->MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), rtl::Variant(2)));
    EXPECT_EQ(lista->MainTable->FieldByName(kDanfe)->AsString(), QStringLiteral("Filial, texto novo"));
    // A finished save leaves neither cached changes nor an open transaction behind.
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_FALSE(DBXConnection().InTransaction());
}

TEST_F(Lista, DeletingARowDropsTheJobsNoOtherCompanyNames)
{
    TF_ParametrosVenda* lista = ListaEm(1);
    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    driver().ExpectMessage(QStringLiteral("Deseja excluir registro?"), vcl::mrYes);
    Clica(lista->btnExclui);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // 101 ran only for company 1; company 2 still names 102.
    EXPECT_EQ(Visto("SELECT string_agg(job::text, ',' ORDER BY job) FROM vorta.job_queue"), "102");
    EXPECT_EQ(
        Visto(
            "SELECT string_agg(codigo_empresa::text, ',' ORDER BY codigo_empresa) FROM vorta_ven.parametros"),
        "2,4");
    // The table keeps 2 and 4, but the list shows 2 alone because company 4 is filtered out.
    EXPECT_EQ(Empresas(lista->MainTable), QStringLiteral("2"));
}

TEST_F(Lista, AFailedDeleteKeepsTheRowAndItsJobs)
{
    // The trigger makes the server refuse any delete on the table, so the failure comes from the
    // statement itself after the user has confirmed, not from an earlier check in the window.
    exec(conn(), R"SQL(
        CREATE FUNCTION public.recusa_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$
        BEGIN RAISE EXCEPTION 'exclusão recusada'; END $$;
        CREATE TRIGGER recusa_exclusao BEFORE DELETE ON vorta_ven.parametros
            FOR EACH ROW EXECUTE FUNCTION public.recusa_exclusao();
    )SQL");
    TF_ParametrosVenda* lista = ListaEm(1);
    driver().ExpectMessage(QStringLiteral("Deseja excluir registro?"), vcl::mrYes);
    Clica(lista->btnExclui);
    EXPECT_EQ(erros_.size(), 1);
    EXPECT_FALSE(DBXConnection().InTransaction());
    // A successful delete of company 1 removes job 101. Finding both jobs here means that the
    // removal did not outlive the failed row delete.
    EXPECT_EQ(Visto("SELECT string_agg(job::text, ',' ORDER BY job) FROM vorta.job_queue"), "101,102");
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros"), "3");
    EXPECT_EQ(Empresas(lista->MainTable), QStringLiteral("1,2"));
    // The detail window pointer has to be cleared on the failure path too.
    EXPECT_EQ(lista->F_ParametrosVendaDetalhe, nullptr);
}

TEST_F(Lista, TheBlockingObservationIsReadForTheCurrentCompany)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET observacao = 'Devolução em análise' WHERE codigo_empresa = 2");
    TF_ParametrosVenda* lista = ListaEm(2);
    // No parameter is set here, so the company has to come from the list's current row. Only
    // company 2 received the text, and a query bound to another row would not return it.
    lista->Q_ObservacaoBloqueioDevolucao->Open();
    EXPECT_EQ(lista->Q_ObservacaoBloqueioDevolucao->FieldByName(QStringLiteral("OBSERVACAO"))->AsString(),
        QStringLiteral("Devolução em análise"));
}

// Q_ValidaJob answers only for the kind asked, and only for the other companies.
struct CasoValidaJob
{
    const char* name;
    const char* tipo;
    // A column name, joined into the UPDATE text because SQL parameters can carry values but not
    // identifiers.
    const char* opcao;
    const char* outras; // the other companies listed, in order
};

class ValidaJob : public Lista, public ::testing::WithParamInterface<CasoValidaJob>
{
};

TEST_P(ValidaJob, ListsTheOtherCompaniesWithTheOptionOn)
{
    const CasoValidaJob& c = GetParam();
    // There is no WHERE, so company 1 gets the option as well. Its absence from the result must
    // then come from the query leaving out the company it is asked about.
    exec(conn(), std::string("UPDATE vorta_ven.parametros SET ") + c.opcao + " = 1");
    TF_ParametrosVenda* lista = VendasTest::Lista();
    data::TFDQuery* q = lista->Q_ValidaJob;
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
    q->ParamByName(QStringLiteral("TIPO"))->SetAsString(QLatin1String(c.tipo));
    q->Open();
    QStringList outras;
    for (; !q->Eof(); q->Next())
        outras << q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString();
    // The query's own order is not part of the expectation, unlike in Empresas. Sorting as text is
    // enough while the codes have one digit.
    outras.sort();
    EXPECT_EQ(outras.join(QLatin1Char(',')), QLatin1String(c.outras));
}

// Company 4 appears in these answers although the list hides it, so the query looks beyond the
// rows the list shows. The unknown kind turns on the same option that gives "2,4" for M, which
// shows that its empty result comes from the kind and not from a missing option.
const CasoValidaJob kValidaJob[] = {
    {"Reminder", "N", "notificar_titulo_vencendo", "2,4"},
    {"Cancelling", "P", "cancelar_aut_pedidos", "2,4"},
    {"Punctuality", "T", "ativa_politica_pontualidade", "2,4"},
    {"Inactivity", "I", "processa_bloqueio_inatividade", "2,4"},
    {"LargestAccumulation", "M", "processa_maior_acumulo", "2,4"},
    // Only a company whose default-blocking job runs for company 1.
    {"DefaultBlocking", "D", "processa_bloqueio_automatico", ""},
    {"UnknownKind", "X", "processa_maior_acumulo", ""},
};
INSTANTIATE_TEST_SUITE_P(Lista, ValidaJob, ::testing::ValuesIn(kValidaJob), testsupport::CaseName());

TEST_F(Lista, AnUpdateBlockCopiesTheHourAndJobToTheOtherCompaniesWithTheOption)
{
    // The three rows take different roles: 1 is the source, 2 has the option and must receive the
    // values, and 4 lacks the option and must stay untouched.
    exec(conn(), "UPDATE vorta_ven.parametros SET cancelar_aut_pedidos = 1 WHERE codigo_empresa IN (1, 2)");
    TF_ParametrosVenda* lista = VendasTest::Lista();
    data::TFDQuery* q = lista->Q_AtualizaParametrosCancelamento;
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(1);
    q->ParamByName(QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"))->SetAsFloat(0.5);
    q->ParamByName(QStringLiteral("numero_job_cancel_pedido"))->SetAsFloat(77);
    q->ExecSQL();
    // Without coalesce, one null would make the whole concatenation null and string_agg would skip
    // that company. With it, untouched rows read "1:-:-" and "4:-:-", and the updated one
    // "2:0.5:77". Company 1 stays empty because the block writes to the others and not to the
    // company passed in.
    EXPECT_EQ(
        Visto("SELECT string_agg(codigo_empresa || ':' || coalesce(hr_execucao_job_cancel_pedido::text, '-') "
              "|| ':' || coalesce(numero_job_cancel_pedido::text, '-'), ',' ORDER BY codigo_empresa) "
              "FROM vorta_ven.parametros"),
        "1:-:-,2:0.5:77,4:-:-");
}

} // namespace
