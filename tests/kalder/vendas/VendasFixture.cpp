/*
 * Seeds the database, opens the parameter list on demand and runs a test's body inside the modal
 * detail window. Altera is the main path: it changes the stored row, places the list on the
 * company, registers the body with the driver and clicks the button that opens the window. The
 * list, its MainTable and the lookup form are shared by the helpers, so moving the cursor in one
 * is seen by the others. Exceptions that reach the application are collected, and SemErros turns
 * them into a failure.
 */
#include "VendasFixture.h"
#include "support/KalderEmpresas.h"

#include "vendas/controles/ParametrosVendaMembros.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Form.h"
#include "vcl/Guard.h"
#include "vcl/PageControl.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"
#include "vcl/WinControl.h"

#include <gtest/gtest.h>

namespace vendastest {

// The base goes first because it provides the connection, and the companies must exist before
// their rows are updated. Company 1 gets two job numbers and company 2 one, both pointing to jobs
// inserted here.
void VendasTest::SetUp()
{
    KalderTest::SetUp();
    exec(conn(), testsupport::kEmpresasParametros);
    exec(conn(), R"SQL(
        UPDATE vorta_ven.parametros SET codigo_baixa_cancelamento_nota = 1, codigo_instrucao_cancelamento = 1;
        UPDATE vorta_ven.parametros
           SET numero_job_inadimplencia = 101, numero_job_maior_exposicao = 102, dados_adicionais_danfe = 'Matriz'
         WHERE codigo_empresa = 1;
        UPDATE vorta_ven.parametros SET numero_job_maior_exposicao = 102, dados_adicionais_danfe = 'Filial'
         WHERE codigo_empresa = 2;
        INSERT INTO vorta.job_queue (job, what) VALUES
            (101, 'VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA(1);'),
            (102, 'vorta_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1);');
    )SQL");
    app().OnException = [this](vcl::TObject*, const rtl::Exception& e) { erros_ << e.Message(); };
}

void VendasTest::TearDown()
{
    // The list goes before the base is torn down, while the application and connection it uses
    // still exist.
    delete lista_;
    lista_ = nullptr;
    KalderTest::TearDown();
}

// Made at the first call and kept for the test, so data meant for its first reading must be
// written earlier.
kalder::TF_ParametrosVenda* VendasTest::Lista()
{
    if (!lista_) {
        lista_ = new kalder::TF_ParametrosVenda(&app());
        lista_->Show();
    }
    return lista_;
}

// Leaves the cursor on the company found. If there is none, the test is marked as failed but goes
// on with the cursor at the end.
kalder::TF_ParametrosVenda* VendasTest::ListaEm(int empresa)
{
    kalder::TF_ParametrosVenda* lista = Lista();
    data::TFDQuery* q = lista->MainTable;
    for (q->First(); !q->Eof(); q->Next()) {
        if (q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() == empresa)
            return lista;
    }
    ADD_FAILURE() << "company " << empresa << " is not listed";
    return lista;
}

data::TFDQuery* VendasTest::LinhaEmEdicao(int empresa)
{
    // A list made now has just read it (the list query is slow to open).
    const bool feita = lista_ != nullptr;
    data::TFDQuery* q = Lista()->MainTable;
    if (feita) {
        q->Close();
        q->Open();
    }
    // Reopening loses the position, so the row is searched again before Edit.
    ListaEm(empresa);
    q->Edit();
    return q;
}

kalder::TF_ParametrosVendaDetalhe* VendasTest::D()
{
    return Lista()->F_ParametrosVendaDetalhe.data();
}

// The UPDATE comes before ListaEm, so a list made by this call already reads the new values. A
// null or empty set skips it.
void VendasTest::Altera(int empresa, const char* set,
    const std::function<void(kalder::TF_ParametrosVendaDetalhe&, vcl::TForm&)>& corpo)
{
    if (set && *set)
        exec(conn(),
            std::string("UPDATE vorta_ven.parametros SET ") + set
                + " WHERE codigo_empresa = " + std::to_string(empresa));
    kalder::TF_ParametrosVenda* lista = ListaEm(empresa);
    driver().ExpectModal(kDetalhe, [&](vcl::TForm& f) {
        corpo(*D(), f);
        FechaSemGravar(f);
    });
    Clica(lista->btnAltera);
}

void VendasTest::FechaSemGravar(vcl::TForm& f)
{
    // A body that has saved has set its result already, and nothing is undone. Otherwise the edit
    // is cancelled before the window closes.
    if (f.CheckModalResult())
        return;
    if (kalder::EmEdicao(Lista()->MainTable))
        Lista()->MainTable->Cancel();
    f.SetModalResult(vcl::mrCancel);
}

void VendasTest::Clica(vcl::TSpeedButton* botao)
{
    vcl::Dispatch(botao, [botao] { botao->Click(); });
}

data::TField* VendasTest::Campo(const char* nome)
{
    return Campo(QString::fromUtf8(nome));
}

data::TField* VendasTest::Campo(const QString& nome)
{
    return Lista()->MainTable->FieldByName(nome);
}

rtl::TComponent* VendasTest::Componente(kalder::TF_ParametrosVendaDetalhe& d, const char* nome)
{
    return d.Controle(QString::fromUtf8(nome));
}

void VendasTest::Ativa(kalder::TF_ParametrosVendaDetalhe& d, const QString& caminho)
{
    const QStringList partes = caminho.split(QLatin1Char('/'));
    // Outer pages come first: "A/B/C" activates "A", then "A/B", then "A/B/C".
    for (int i = 1; i <= partes.size(); ++i) {
        vcl::TTabSheet* aba = d.Aba(partes.mid(0, i).join(QLatin1Char('/')));
        aba->PageControl()->SetActivePage(aba);
    }
}

QStringList VendasTest::Coluna(data::TDataSet* q, const char* campo)
{
    QStringList valores;
    if (!q->Active())
        return valores;
    // Walks the dataset itself, so the cursor is left at the end. A closed dataset gives an empty
    // list.
    for (q->First(); !q->Eof(); q->Next())
        valores << q->FieldByName(QString::fromUtf8(campo))->AsString();
    return valores;
}

QStringList VendasTest::ColunaOrdenada(data::TDataSet* q, const char* campo)
{
    QStringList valores = Coluna(q, campo);
    valores.sort();
    return valores;
}

void VendasTest::Sai(vcl::TWinControl* c)
{
    vcl::Dispatch(c, [c] { c->DoExit(); });
}

void ProntaParaGravar(data::TDataSet& linha)
{
    linha.FieldByName(QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA"))->SetAsFloat(1);
    linha.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"))->SetAsFloat(1);
}

void VendasTest::CriaPesquisa()
{
    pesquisa_ = new forms::TF_PesquisaGlobalXE(&app(), &DBXConnection());
    pesquisa_->SetName(QStringLiteral("F_PesquisaGlobalXE"));
}

void VendasTest::Escolhe(QStringList* oferecidos, const QString& escolha, std::function<void()> antes)
{
    // Runs later, inside the click that opens the lookup, so oferecidos must still exist then. An
    // empty choice cancels; otherwise the first column is compared trimmed, and a value not found
    // fails without pressing OK.
    driver().ExpectModal(
        QStringLiteral("TF_PesquisaGlobalXE"), [this, oferecidos, escolha, antes](vcl::TForm&) {
            data::TFDQuery* q = pesquisa_->query;
            if (oferecidos)
                for (q->First(); !q->Eof(); q->Next())
                    *oferecidos << q->Fields(0)->AsString().trimmed();
            if (antes)
                antes();
            if (escolha.isEmpty()) {
                pesquisa_->SetModalResult(vcl::mrCancel);
                return;
            }
            q->First();
            while (!q->Eof() && q->Fields(0)->AsString().trimmed() != escolha)
                q->Next();
            ASSERT_FALSE(q->Eof()) << escolha.toStdString();
            vcl::Dispatch(pesquisa_->B_OK, [this] { pesquisa_->B_OK->Click(); });
        });
}

void VendasTest::SemErros()
{
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

} // namespace vendastest
