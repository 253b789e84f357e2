// The tab "Faturamento" of the parameters detail window: the options grid
// with its dependent rows and lookup rows, the series, cancellation and
// shipping-file sub-tabs and the electronic invoice with its two lists
// written at once, through the real window.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaFaturamento.h"
#include "vendas/abas/AbaFaturamentoNotas.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/CxDBRadioGroup.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridTableView.h"
#include "vcl/CxStyle.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/GroupBox.h"
#include "vcl/Guard.h"
#include "vcl/PageControl.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <QRadioButton>

#include <functional>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;

// The form name for the two tests that script the lookup themselves through ExpectModal, because
// they have to act while it is open. The other tests queue their choice with Escolhe.
const QString kPesquisa = QStringLiteral("TF_PesquisaGlobalXE");

// The shared fixture: SetUp stores the lookup rows whose keys the cases name, and the helpers act
// on the vertical grid as a user would. A helper that goes through Dispatch doesn't throw into the
// test, so a case has to look at the collected errors, usually with SemErros, to notice a failure.
class Faturamento : public vendastest::VendasTest
{
protected:
    void SetUp() override
    {
        // None of the statements below creates a table, so all tables have to exist by now. The
        // two updates also need their parameter rows to be there already: an UPDATE that matches
        // no row succeeds without changing anything, and the cases would then start from other
        // values.
        VendasTest::SetUp();
        // The rows come in contrasts. Document 1 carries the parameter SEQUENCIAL_ROMANEIO and 2
        // doesn't; movement 50 is an entry without cost, 51 an exit and 52 an entry with cost;
        // destination 300 has no chamber and 301 has one; auto-text 11 belongs to process 7 and 12
        // to process 1; entity 702 is authorised already while 701 and 703 are not. Changing a key
        // or adding a row here alters what the lookup cases expect to be offered.
        exec(conn(), R"SQL(
            INSERT INTO vorta.modelo_documento (id_modelo_documento, descricao) VALUES
                (1, 'Termo Simples'), (2, 'Contrato Avulso');
            INSERT INTO vorta.modelo_documento_parametro (id_modelo_documento, nome) VALUES (1, 'SEQUENCIAL_ROMANEIO');
            INSERT INTO vorta_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
                (1, 'DP', 'Duplicata');
            INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (10, 'Boleto');
            INSERT INTO vorta_mat.especie (codigo_especie, descricao, incide_valor_custo, sobrepor_valor_custo)
            VALUES (1, 'Sem custo', 0, 0), (2, 'Com custo', 1, 0);
            INSERT INTO vorta_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, operacao, codigo_especie)
            VALUES (50, 'Retorno Estorno', 'E', 1), (51, 'Saída Venda', 'S', 1), (52, 'Entrada Custo', 'E', 2);
            INSERT INTO vorta_ven.destino_recepcao_produto (id_destino_recepcao_produto, codigo_destino, descricao,
                                                            id_camara, ativo)
            VALUES (300, 7, 'Doca Retorno', NULL, 1), (301, 8, 'Câmara Fria', 5, 1);
            INSERT INTO vorta.processo_notificacao VALUES (1, 'Financeiro'), (7, 'Comercial');
            INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao) VALUES
                (11, 'Arquivo Expedição', 7), (12, 'Cobrança', 1);
            INSERT INTO vorta_ven.entidade (id_entidade, ativa, codigo_entidade, nome, cpf_cnpj, tipo_entidade) VALUES
                (701, 1, 701, 'Contador Silva', '12345678901', 'F'),
                (702, 1, 702, 'Escritório Fiscal', '12345678000199', 'J'),
                (703, 1, 703, 'Transportes Sul', '98765432000155', 'J');
            INSERT INTO vorta_ven.parametros_autoriza_xml VALUES (nextval('vorta_ven.sq_parametros_autoriza_xml'), 1, 702);
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N', utiliza_nfe = 1,
                identificacao_ambiente_nfe = 2, tipo_emissor = 2;
            UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_A';
        )SQL");
        CriaPesquisa();
    }

    vcl::TcxDBVerticalGrid* Grade(TF_ParametrosVendaDetalhe& d)
    {
        return d.AbaFaturamento->DBVerticalGrid_Faturamento;
    }
    // EXPECT is used because the ASSERT macros of gtest need a function that returns void. A
    // misspelt column is therefore reported by name and the null still goes back to the caller, so
    // pass only columns that have a row in this grid.
    vcl::TcxDBEditorRow* Linha(TF_ParametrosVendaDetalhe& d, const char* coluna)
    {
        vcl::TcxDBEditorRow* l = d.AbaFaturamento->Linha(QLatin1String(coluna));
        EXPECT_NE(l, nullptr) << coluna;
        return l;
    }
    kalder::TAbaFaturamentoNotas& Notas(TF_ParametrosVendaDetalhe& d) { return *d.AbaFaturamento->Notas; }

    // A change of the user in the grid: an error goes to the application.
    void Muda(TF_ParametrosVendaDetalhe& d, const char* coluna, const rtl::Variant& valor)
    {
        // Grid, row and value are resolved first and captured by copy, so the dispatched call
        // holds no reference to the arguments of this helper.
        vcl::TcxDBVerticalGrid* g = Grade(d);
        vcl::TcxDBEditorRow* l = Linha(d, coluna);
        vcl::Dispatch(g, [g, l, valor] { g->SetRowEditValue(l, valor); });
    }
    // Hands over text where Muda hands over a typed value, so the row's own editor has to turn the
    // text into a value: "07:30" ends up as a time of day in the field.
    void Digita(TF_ParametrosVendaDetalhe& d, const char* coluna, const QString& texto)
    {
        vcl::TcxDBVerticalGrid* g = Grade(d);
        vcl::TcxDBEditorRow* l = Linha(d, coluna);
        vcl::Dispatch(g, [g, l, texto] { g->SetRowEditText(l, texto); });
    }
    // Leaves the focused row for another one.
    void Sai(TF_ParametrosVendaDetalhe& d)
    {
        // The target is fixed, and moving the focus to it is what makes the row left behind run
        // its check. A case about UTILIZA_SELO_FISCAL itself couldn't use this helper, since the
        // focus would not move.
        vcl::TcxDBVerticalGrid* g = Grade(d);
        vcl::TcxDBEditorRow* outra = Linha(d, "UTILIZA_SELO_FISCAL");
        vcl::Dispatch(g, [g, outra] { g->SetFocusedRow(outra); });
    }
    using VendasTest::Sai;
};

// --- the dependent rows

struct CasoDependente
{
    // Passed along with the case so that a failure can be told apart from the other rows of the
    // table.
    const char* name;
    const char* set; // the stored row before the window opens
    const char* pai;
    int valor; // what the user switches the parent to
    // The row whose state, styles and value are checked after the parent has changed.
    const char* filho;
    const char* fica; // the child's value afterwards: "" null, "HOJE-10" ten days ago
    // Decides four expectations at once: the row's Editing option, the inverse ReadOnly flag of
    // its editor, and the content and header styles.
    bool habilitado;
};

// Joins the fixture to the case table, so SetUp runs afresh for each entry and no case sees what
// another one stored.
class Dependente : public Faturamento, public ::testing::WithParamInterface<CasoDependente>
{
};

// Stores the starting row, opens the window on it and switches the parent through the grid as a
// user would. The child is then checked in two ways, as a row (editing, read-only, styles) and as
// a field (its value), because greying a row and clearing its value are separate effects.
TEST_P(Dependente, SwitchingTheParentEnablesOrGreysAndClearsTheChild)
{
    const CasoDependente& c = GetParam();
    Altera(1, c.set, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        Muda(d, c.pai, c.valor);
        // Checked before the comparisons: Muda doesn't throw, and an error raised by the change
        // would otherwise show up just as a puzzling wrong value further down.
        SemErros();
        vcl::TcxDBEditorRow* filho = Linha(d, c.filho);
        EXPECT_EQ(Campo(c.pai)->AsInteger(), c.valor);
        EXPECT_EQ(filho->Options.Editing, c.habilitado);
        EXPECT_EQ(filho->EditProperties()->ReadOnly, !c.habilitado);
        kalder::TAbaFaturamento& aba = *d.AbaFaturamento;
        // An enabled row has different styles for content and header, while a greyed one uses
        // cxStyle3 for both. A change that restores one and forgets the other fails here.
        EXPECT_EQ(filho->Styles.Content, c.habilitado ? aba.cxStyle2 : aba.cxStyle3);
        EXPECT_EQ(filho->Styles.Header, c.habilitado ? aba.cxStyle34 : aba.cxStyle3);
        // The expected text is read in three ways: the marker HOJE-10 is compared as a date, an
        // empty text demands null, and anything else has to be the beginning of the field's text.
        // The prefix lets "01/03/2026" match even if the field's text goes on after the day.
        const QString fica = QString::fromUtf8(c.fica);
        // The expected day depends on when the test runs, so the table holds a marker and the date
        // is worked out here. Dates count in whole days, hence the plain subtraction of 10.
        if (fica == QStringLiteral("HOJE-10"))
            EXPECT_EQ(Campo(c.filho)->AsDateTime().Value, (rtl::Date() - 10).Value);
        else if (fica.isEmpty())
            EXPECT_TRUE(Campo(c.filho)->IsNull()) << Campo(c.filho)->AsString().toStdString();
        else
            EXPECT_TRUE(Campo(c.filho)->AsString().startsWith(fica))
                << Campo(c.filho)->AsString().toStdString();
    });
}

// Each entry gives the stored row, the parent and its new value, then the child with its expected
// value and state. Switching a parent off doesn't have one uniform result: the days and the date
// become null, but the quota preference becomes 0. Switching the date control on fills in a date
// just where none is stored, so an existing one has to survive.
const CasoDependente kDependentes[] = {
    {"PendingReceiptsOffClearsTheDays", "imprime_canhoto_pendente_fat = 1, canhoto_pendente_dias = 5",
        "IMPRIME_CANHOTO_PENDENTE_FAT", 0, "CANHOTO_PENDENTE_DIAS", "", false},
    {"PendingReceiptsOnKeepsTheEmptyDays", "imprime_canhoto_pendente_fat = 0, canhoto_pendente_dias = NULL",
        "IMPRIME_CANHOTO_PENDENTE_FAT", 1, "CANHOTO_PENDENTE_DIAS", "", true},
    {"DateControlOnWithoutDateIsTenDaysAgo",
        "ativar_controle_dt_faturamento = 0, data_inicio_controle_fat = NULL",
        "ATIVAR_CONTROLE_DT_FATURAMENTO", 1, "DATA_INICIO_CONTROLE_FAT", "HOJE-10", true},
    {"DateControlOnKeepsItsDate",
        "ativar_controle_dt_faturamento = 0, data_inicio_controle_fat = DATE '2026-03-01'",
        "ATIVAR_CONTROLE_DT_FATURAMENTO", 1, "DATA_INICIO_CONTROLE_FAT", "01/03/2026", true},
    {"DateControlOffClearsTheDate",
        "ativar_controle_dt_faturamento = 1, data_inicio_controle_fat = DATE '2026-03-01'",
        "ATIVAR_CONTROLE_DT_FATURAMENTO", 0, "DATA_INICIO_CONTROLE_FAT", "", false},
    {"QuotaOffSetsThePreferenceToNo", "utiliza_faturamento_cota = 1, nao_utiliza_conta_especpadrao = 1",
        "UTILIZA_FATURAMENTO_COTA", 0, "NAO_UTILIZA_CONTA_ESPECPADRAO", "0", false},
    {"QuotaLimitOffClearsItsDays", "cota_faturamento_ate = 1, cota_quantidade_dias = 3",
        "COTA_FATURAMENTO_ATE", 0, "COTA_QUANTIDADE_DIAS", "", false},
};

// gtest requires the generated case names to be unique and made of letters, digits and
// underscores, so a new entry in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(Faturamento, Dependente, ::testing::ValuesIn(kDependentes), testsupport::CaseName());

// No parent is touched here, so the state of the rows can come only from showing the stored
// values. One parent is on and the other off, which means that a fixed default for both children
// can't pass, and the stored 4 has to survive the loading.
TEST_F(Faturamento, ShowingAnEditedRowEnablesTheDependentRowsFromItsValues)
{
    Altera(1, "imprime_canhoto_pendente_fat = 1, canhoto_pendente_dias = 4, cota_faturamento_ate = 0",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            EXPECT_TRUE(Linha(d, "CANHOTO_PENDENTE_DIAS")->Options.Editing);
            EXPECT_FALSE(Linha(d, "COTA_QUANTIDADE_DIAS")->Options.Editing);
            EXPECT_EQ(Campo("CANHOTO_PENDENTE_DIAS")->AsInteger(), 4);
        });
    SemErros();
}

// Refusal and acceptance happen in one open window. SetUp stores METODO_A, so the first attempt is
// turned back to 0; after the method is changed in the database, the same attempt stores 1. The
// check therefore has to read the method at each change and not rely on a value kept from the
// opening.
TEST_F(Faturamento, ManualDepartureTimeIsRefusedUnlessTheBillingMethodIsM)
{
    Altera(1, "hora_saida_faturamento = 0", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The expected message is queued before the action that raises it, because the message is
        // answered during the call to Muda. The same order holds for the other dialogs in these
        // tests.
        driver().ExpectMessage(
            Message(QStringLiteral("Informar manualmente o horário de saída é permitido somente "
                                   "quando o método de faturamente for \"M\""))
                .Icon(vcl::mtWarning));
        Muda(d, "HORA_SAIDA_FATURAMENTO", 1);
        EXPECT_EQ(Campo("HORA_SAIDA_FATURAMENTO")->AsInteger(), 0);
        // Written straight to the database, behind the window's back, so the window is not told of
        // the new method.
        exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_M'");
        Muda(d, "HORA_SAIDA_FATURAMENTO", 1);
        EXPECT_EQ(Campo("HORA_SAIDA_FATURAMENTO")->AsInteger(), 1);
    });
    SemErros();
}

TEST_F(Faturamento, EachPrintKindStoresItsOwnValue)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        vcl::TcxDBEditorRow* l = Linha(d, "IMPRIME_TIPO_NOTA");
        // The position in the list is the stored value, so the order matters: storing 2 has to
        // show "Entrada", the element at index 2.
        const QStringList captions = {"Branco", "Saída", "Entrada", "Ambas"};
        // Zero comes last, after 3 was stored, so "Branco" has to be written as a real change and
        // can't pass just because the field started out that way.
        for (int valor : {1, 2, 3, 0}) {
            Muda(d, "IMPRIME_TIPO_NOTA", valor);
            EXPECT_EQ(Campo("IMPRIME_TIPO_NOTA")->AsInteger(), valor);
            EXPECT_EQ(l->DisplayText(), captions[valor]);
        }
    });
    SemErros();
}

// A time is stored as a fraction of a day: 07:30 is 7.5 hours, and 7.5 / 24 = 0.3125. The
// comparison allows 1e-9 of a day, less than a tenth of a millisecond, for rounding in the
// floating-point value.
TEST_F(Faturamento, TheBillingStartHourIsATimeOfDay)
{
    Altera(1, "hora_inicio_faturamento = NULL", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        vcl::TcxDBEditorRow* hora = Linha(d, "HORA_INICIO_FATURAMENTO");
        EXPECT_EQ(hora->EditPropertiesClassName(), QStringLiteral("TcxTimeEditProperties"));
        Digita(d, "HORA_INICIO_FATURAMENTO", QStringLiteral("07:30"));
        // Written at once, as every editor of the first category but four.
        EXPECT_NEAR(Campo("HORA_INICIO_FATURAMENTO")->AsDateTime().Value, 7.5 / 24, 1e-9);
        EXPECT_EQ(hora->DisplayText(), QStringLiteral("07:30"));
        // Called directly and not through Digita, since Dispatch would pass the exception to the
        // application and EXPECT_THROW would see nothing. Hour 25 has to be rejected and not
        // wrapped round to 01:00.
        EXPECT_THROW(Grade(d)->SetRowEditText(hora, QStringLiteral("25:00")), rtl::Exception);
    });
    SemErros();
}

TEST_F(Faturamento, ShowingTheTabExpandsBothCategoriesAndOpensItsLists)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamento& aba = *d.AbaFaturamento;
        // Both categories are collapsed first, so finding them expanded below proves that showing
        // the tab did it.
        aba.CategoriaParametros->SetExpanded(false);
        aba.CategoriaProdutoPredominante->SetExpanded(false);
        d.PageControl1->SetActivePage(aba.TabSheet4);
        // The change handler is called by hand, which keeps the test independent of whether
        // setting the page from code fires it.
        d.PageControl1Change(d.PageControl1);
        EXPECT_TRUE(aba.CategoriaParametros->Expanded());
        EXPECT_TRUE(aba.CategoriaProdutoPredominante->Expanded());
        EXPECT_TRUE(d.Qr_TipoCarga->Active());
        EXPECT_TRUE(d.Qr_ProdutoPredominante->Active());
        EXPECT_EQ(Grade(d)->OptionsView.RowHeaderWidth, 500) << "its longest caption whole";
    });
    SemErros();
}

// The invalid pair is already stored when the window opens, so no change by the user can trigger a
// warning and the save itself has to find it. A refused save leaves the window open without a
// modal result, brings this tab to the front and puts the focus on the row to be corrected.
TEST_F(Faturamento, AQuotaLimitWithoutDaysIsNotSavedAndFocusesItsRow)
{
    Altera(1, "cota_faturamento_ate = 1, cota_quantidade_dias = NULL",
        [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
            vendastest::ProntaParaGravar(*Lista()->MainTable);
            driver().ExpectMessage(
                Message(QStringLiteral("ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento "
                                       "deverá ser maior que zero. Por favor verifique."))
                    .Icon(vcl::mtWarning));
            Clica(d.B_Grava);
            EXPECT_FALSE(f.CheckModalResult());
            EXPECT_EQ(d.PageControl1->ActivePage(), d.AbaFaturamento->TabSheet4);
            EXPECT_EQ(Grade(d)->FocusedRow(), Linha(d, "COTA_QUANTIDADE_DIAS"));
        });
}

// The stored 1 contradicts METODO_A from SetUp but was never typed, so the check made on a change
// in the grid has no chance to run. The save has to repeat the check with the same text.
TEST_F(Faturamento, AManualDepartureTimeIsNotSavedAndFocusesItsRow)
{
    Altera(1, "hora_saida_faturamento = 1", [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        vendastest::ProntaParaGravar(*Lista()->MainTable);
        driver().ExpectMessage(
            Message(QStringLiteral("Informar manualmente o horário de saída é permitido somente "
                                   "quando o método de faturamente for \"M\""))
                .Icon(vcl::mtWarning));
        Clica(d.B_Grava);
        EXPECT_FALSE(f.CheckModalResult());
        EXPECT_EQ(Grade(d)->FocusedRow(), Linha(d, "HORA_SAIDA_FATURAMENTO"));
    });
}

// --- the lookup rows

struct CasoPesquisa
{
    const char* name;
    // The row the user types into. It equals the key column for EspecieTitulo and the description
    // column in the other two cases.
    const char* coluna;
    // The field that holds the key; it has to stay null while the text is unknown, and is null
    // again once the text is cleared.
    const char* chave;
    const char* descricao;
    // Written in another letter case than the stored name, so the check has to ignore case and
    // then put the stored spelling into the description.
    const char* conhecido; // a text the check finds
    const char* chaveConhecida;
    const char* descricaoConhecida;
    // Expected once per unknown text, on the first attempt to leave the row.
    const char* mensagem;
};

// Runs each lookup row through both tests below, the typed text and the button, with the same
// known key and description.
class PesquisaGrade : public Faturamento, public ::testing::WithParamInterface<CasoPesquisa>
{
};

// Takes one row through four states in a single window: an unknown text refused, the same text let
// through, a known text resolved, and an empty text. The order matters, since the second step
// depends on the row remembering which text it has already warned about.
TEST_P(PesquisaGrade, AnUnknownTextWarnsOnceAndPassesUncheckedUntilChanged)
{
    const CasoPesquisa& c = GetParam();
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        driver().ExpectMessage(Message(QString::fromUtf8(c.mensagem)).Icon(vcl::mtWarning));
        Digita(d, c.coluna, QStringLiteral("Inexistente"));
        Sai(d);
        EXPECT_TRUE(Campo(c.chave)->IsNull());
        // The refusal brings the focus back to the row, and that is what allows the next call of
        // Sai to leave it a second time.
        EXPECT_EQ(Grade(d)->FocusedRow(), Linha(d, c.coluna));
        // The same text again: no second message; it goes into the row's
        // column unchecked (the key too, where the row edits the key).
        Sai(d);
        EXPECT_EQ(Campo(c.coluna)->AsString(), QStringLiteral("Inexistente"));
        // Where the row edits the key itself, as with CODIGO_ESPECIE_MEIA_NOTA, the unchecked text
        // is now in the key, so the null check applies to the other rows alone. The texts are
        // compared with qstrcmp because equal literals need not share an address.
        if (qstrcmp(c.coluna, c.chave) != 0) {
            EXPECT_TRUE(Campo(c.chave)->IsNull());
        }
        // A known text fills the key and the description.
        Digita(d, c.coluna, QString::fromUtf8(c.conhecido));
        Sai(d);
        EXPECT_EQ(Campo(c.chave)->AsString(), QString::fromUtf8(c.chaveConhecida));
        EXPECT_EQ(Campo(c.descricao)->AsString(), QString::fromUtf8(c.descricaoConhecida));
        // Clearing the text clears both.
        Digita(d, c.coluna, QString());
        Sai(d);
        EXPECT_TRUE(Campo(c.chave)->IsNull());
        EXPECT_TRUE(Campo(c.descricao)->IsNull());
    });
    // Drops just the entries with an empty text. An error that carries a message remains in the
    // list and still fails SemErros.
    erros_.removeAll(QString());
    SemErros();
}

// The second way to fill the same fields: the choice is queued, the row's first button is clicked,
// and key and description have to arrive together without any text being typed.
TEST_P(PesquisaGrade, TheButtonWritesTheChosenKeyAndItsDescription)
{
    const CasoPesquisa& c = GetParam();
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        QStringList oferecidos;
        Escolhe(&oferecidos, QString::fromUtf8(c.chaveConhecida));
        vcl::TcxDBVerticalGrid* g = Grade(d);
        vcl::TcxDBEditorRow* l = Linha(d, c.coluna);
        vcl::Dispatch(g, [g, l] { g->ClickRowButton(l, 0); });
        EXPECT_EQ(Campo(c.chave)->AsString(), QString::fromUtf8(c.chaveConhecida));
        EXPECT_EQ(Campo(c.descricao)->AsString(), QString::fromUtf8(c.descricaoConhecida));
        // Documents are filtered: SetUp gives the parameter SEQUENCIAL_ROMANEIO to document 1
        // alone, so document 2 must not be offered. The other lookups have a single row each and
        // nothing to filter.
        if (qstrcmp(c.name, "TermoCompromisso") == 0) {
            EXPECT_EQ(oferecidos, QStringList{QStringLiteral("1")});
        }
    });
    SemErros();
}

// In the EspecieCobranca case "BOLETO" is typed, 10 goes into the key, and the description becomes
// "Boleto" as stored, replacing the capitals of the user.
const CasoPesquisa kPesquisas[] = {
    {"TermoCompromisso", "DESCRICAO_TERMO_COMPROMISSO", "ID_DOCUMENTO_TERMO_COMPROMISSO",
        "DESCRICAO_TERMO_COMPROMISSO", "termo simples", "1", "Termo Simples",
        "Termo Compromisso não cadastrado !"},
    {"EspecieTitulo", "CODIGO_ESPECIE_MEIA_NOTA", "CODIGO_ESPECIE_MEIA_NOTA", "DESCRICAO_ESPECIE_MEIA_NOTA",
        "dp", "DP", "Duplicata", "Espécie Titulo não cadastrado !"},
    {"EspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA", "ESPECIE_COBRANCA_MEIA_NOTA",
        "DESCRICAO_ESPECIE_COBRANCA", "BOLETO", "10", "Boleto", "Espécie Cobrança não cadastrado !"},
};

INSTANTIATE_TEST_SUITE_P(
    Faturamento, PesquisaGrade, ::testing::ValuesIn(kPesquisas), testsupport::CaseName());

// --- series, cancellation and shipping file

TEST_F(Faturamento, LeavingASeriesEditFillsABlankOutgoingSeriesWithADash)
{
    Altera(1, "serie = '   ', serie_devolucao_saida = '7'", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        auto* devolucao = Controle<vcl::TDBEdit>(d, "edtSERIE_DEVOLUCAO_SAIDA");
        // Inside the lambda a failed ASSERT ends the lambda and not the whole test, so the code
        // after Altera still runs.
        ASSERT_NE(devolucao, nullptr);
        Sai(devolucao);
        EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("-"));
        EXPECT_EQ(Campo("SERIE_DEVOLUCAO_SAIDA")->AsString(), QStringLiteral("7"));
        // A rural-producer series has no such exit.
        Campo("SERIE")->SetAsString(QString());
        Sai(Controle<vcl::TDBEdit>(d, "edtSERIE_NFE_SAI_PRODUTOR_RURAL"));
        EXPECT_TRUE(Campo("SERIE")->AsString().isEmpty());
    });
    SemErros();
}

// Each refused type breaks one half of the rule: 51 is an exit without cost, 52 is an entry but
// its kind counts towards the cost. Type 50 satisfies both halves and has its description filled
// in.
TEST_F(Faturamento, AReversalTypeThatIsNotAnEntryWithoutCostIsRefused)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoNotas& n = Notas(d);
        const QString recusa
            = QStringLiteral("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo "
                             "de Movimentação de Entrada e que não incida no Custo Médio.");
        for (int tipo : {51, 52}) {
            // The fields are set directly here, without an editor that would start the change, so
            // the row has to be put into edit state first.
            Lista()->MainTable->Edit();
            Campo("TIPO_MOV_ESTOQUE_CANCELAMENTO")->SetAsFloat(tipo);
            driver().ExpectMessage(Message(recusa).Icon(vcl::mtError));
            Sai(n.dbeTipoMovEstoqueEstorno);
            // A refusal reports the type but leaves it in the field for the user to correct; it is
            // not cleared.
            EXPECT_EQ(Campo("TIPO_MOV_ESTOQUE_CANCELAMENTO")->AsInteger(), tipo);
        }
        Campo("TIPO_MOV_ESTOQUE_CANCELAMENTO")->SetAsFloat(50);
        Sai(n.dbeTipoMovEstoqueEstorno);
        EXPECT_EQ(Campo("DESC_MOV_CANCELAMENTO_ESTORNO")->AsString(), QStringLiteral("Retorno Estorno"));
    });
    erros_.removeAll(QString());
    SemErros();
}

// The user sees a code and the row stores an id, and the two differ: code 8 has to store 301.
// Leaving the edit resolves the code; an unknown 99 brings an error message, whereas 0 counts as
// no destination and turns both fields to null without a message.
TEST_F(Faturamento, ATypedDestinationStoresItsIdAndZeroClearsIt)
{
    Altera(1, "realiza_recepcao_auto = 1, exige_recepcao_cancelamento = 0",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoNotas& n = Notas(d);
            EXPECT_TRUE(n.edtDestinoRecep->Enabled());
            Lista()->MainTable->Edit();
            Campo("CODIGO_DESTINO")->SetAsFloat(8);
            Sai(n.edtDestinoRecep);
            EXPECT_EQ(Campo("ID_DESTINO_RECEPCAO")->AsInteger(), 301);
            EXPECT_EQ(Campo("DESC_DESTINO_RECEP")->AsString(), QStringLiteral("Câmara Fria"));
            Campo("CODIGO_DESTINO")->SetAsFloat(99);
            driver().ExpectMessage(
                Message(QStringLiteral("Destino de Recepção não encontrado. Por favor, verifique!"))
                    .Icon(vcl::mtError));
            Sai(n.edtDestinoRecep);
            Campo("CODIGO_DESTINO")->SetAsFloat(0);
            Sai(n.edtDestinoRecep);
            EXPECT_TRUE(Campo("CODIGO_DESTINO")->IsNull());
            EXPECT_TRUE(Campo("ID_DESTINO_RECEPCAO")->IsNull());
            // The button offers the list without chambers for this workstation.
            QStringList oferecidos;
            // Destination 301 belongs to chamber 5 and is absent from the list, although its code
            // 8 was accepted when typed above. Just code 7 is offered, and choosing it has to fill
            // id, code and description.
            Escolhe(&oferecidos, QStringLiteral("7"));
            Clica(n.btnDestino);
            EXPECT_EQ(oferecidos, QStringList{QStringLiteral("7")});
            EXPECT_EQ(Campo("ID_DESTINO_RECEPCAO")->AsInteger(), 300);
            EXPECT_EQ(Campo("CODIGO_DESTINO")->AsInteger(), 7);
            EXPECT_EQ(Campo("DESC_DESTINO_RECEP")->AsString(), QStringLiteral("Doca Retorno"));
        });
    erros_.removeAll(QString());
    SemErros();
}

// The two boxes exclude each other, so the steps follow what a user can do: the physical reception
// box becomes available once automatic return is off, and checking it then locks automatic return.
// Turning automatic return off also disables the destination and clears its stored id, which would
// otherwise remain without a purpose.
TEST_F(Faturamento, RequiringPhysicalReceptionTurnsAutomaticReturnOff)
{
    Altera(1, "realiza_recepcao_auto = 1, exige_recepcao_cancelamento = 0, id_destino_recepcao = 300",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoNotas& n = Notas(d);
            EXPECT_FALSE(n.chkExigeRecpFisRetEstCancelamento->Enabled());
            // The row stores id 300 alone; the code 7 has to be looked up when the row is shown.
            EXPECT_EQ(Campo("CODIGO_DESTINO")->AsInteger(), 7);
            n.cxRetornoAutomatico->SetChecked(false);
            EXPECT_TRUE(n.chkExigeRecpFisRetEstCancelamento->Enabled());
            EXPECT_FALSE(n.edtDestinoRecep->Enabled());
            EXPECT_TRUE(Campo("ID_DESTINO_RECEPCAO")->IsNull());
            n.chkExigeRecpFisRetEstCancelamento->SetChecked(true);
            EXPECT_FALSE(n.cxRetornoAutomatico->Enabled());
            EXPECT_FALSE(n.cxRetornoAutomatico->Checked());
        });
    SemErros();
}

// Auto-text 12 exists but belongs to process 1, so being found is not enough: the process has to
// be 7. Text 11 passes and shows its name, and a null code clears that name without a message.
TEST_F(Faturamento, AnAutoTextOfAnotherProcessIsRefusedAndAnEmptyOneClearsTheName)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoNotas& n = Notas(d);
        Lista()->MainTable->Edit();
        Campo("ID_AUTO_TEXTO_EXPED_FAT_EMAIL")->SetAsFloat(12);
        driver().ExpectMessage(
            Message(QStringLiteral("Código Auto Texto informado não pertence ao Processo de "
                                   "Notificação 7 - Comercial!"))
                .Icon(vcl::mtError));
        Sai(n.dbedtAutoTexto);
        Campo("ID_AUTO_TEXTO_EXPED_FAT_EMAIL")->SetAsFloat(11);
        Sai(n.dbedtAutoTexto);
        EXPECT_EQ(Campo("DESC_AUTO_TXT_EXPED_FAT_EMAIL")->AsString(), QStringLiteral("Arquivo Expedição"));
        Campo("ID_AUTO_TEXTO_EXPED_FAT_EMAIL")->Clear();
        Sai(n.dbedtAutoTexto);
        EXPECT_TRUE(Campo("DESC_AUTO_TXT_EXPED_FAT_EMAIL")->IsNull());
    });
    erros_.removeAll(QString());
    SemErros();
}

// --- the electronic invoice

TEST_F(Faturamento, TheVortaEmitterAsksFirstAndNoKeepsSefaz)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        vcl::TcxDBRadioGroup* emissor = Notas(d).cxDBRadioGroup4;
        EXPECT_TRUE(emissor->Enabled());
        const QString pergunta = QStringLiteral("Uma vez escolhido Emissor Vorta, não será possível voltar "
                                                "para Emissor Sefaz.\nDeseja Continuar?");
        // The second argument of Message is the answer that the driver gives to the question.
        driver().ExpectMessage(Message(pergunta, vcl::mrNo).Icon(vcl::mtConfirmation));
        emissor->Buttons(0)->click();
        EXPECT_EQ(Campo("TIPO_EMISSOR")->AsInteger(), 2);
        // The click has already moved the mark to button 0, so the group has to move it back;
        // checking the field alone would miss a display that no longer agrees with the row.
        EXPECT_EQ(emissor->ItemIndex(), 1);
        EXPECT_TRUE(emissor->Enabled());
        driver().ExpectMessage(Message(pergunta, vcl::mrYes).Icon(vcl::mtConfirmation));
        emissor->Buttons(0)->click();
        EXPECT_EQ(Campo("TIPO_EMISSOR")->AsInteger(), 1);
        EXPECT_FALSE(emissor->Enabled());
    });
    SemErros();
}

// The stored row asks for the form while the environment is 2. Showing it has to disable the box
// and also bring the field to 0, so that no value remains set behind a disabled control.
TEST_F(Faturamento, TheServiceFormIsOnlyForTheNfeInProduction)
{
    Altera(1, "imprime_nota_avulsa_papel = 1, identificacao_ambiente_nfe = 2",
        [&](TF_ParametrosVendaDetalhe& d, TForm&) {
            kalder::TAbaFaturamentoNotas& n = Notas(d);
            EXPECT_FALSE(n.CB_Imprime_NSServicoFormulario->Enabled());
            EXPECT_EQ(Campo("IMPRIME_NOTA_AVULSA_PAPEL")->AsInteger(), 0);
            // The environment is set directly in the field, and the box is then toggled off and on
            // so that the enabled states are worked out again. The test makes no claim about what
            // the field change does by itself.
            Campo("IDENTIFICACAO_AMBIENTE_NFE")->SetAsInteger(1);
            n.DBCheckBox47->SetChecked(false);
            EXPECT_FALSE(n.GroupBox17->Enabled());
            n.DBCheckBox47->SetChecked(true);
            EXPECT_TRUE(n.GroupBox17->Enabled());
            EXPECT_TRUE(n.CB_Imprime_NSServicoFormulario->Enabled());
        });
    SemErros();
}

// A dialog closed without a choice, scripted as nullopt, has to leave the old path alone. The
// second dialog is checked for its starting folder as well: it opens on nfe/antiga, the path
// stored at that moment, before nfe/saida replaces it.
TEST_F(Faturamento, TheFolderButtonStoresOnlyTheChosenPath)
{
    Altera(1, "pasta_destino_nfe = 'nfe/antiga'", [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        vcl::TSpeedButton* pasta = Notas(d).SpeedButton35;
        driver().ExpectFolderDialog({std::nullopt});
        Clica(pasta);
        EXPECT_EQ(Campo("PASTA_DESTINO_NFE")->AsString(), QStringLiteral("nfe/antiga"));
        driver().ExpectFolderDialog({QStringLiteral("nfe/saida")});
        Clica(pasta);
        EXPECT_EQ(Campo("PASTA_DESTINO_NFE")->AsString(), QStringLiteral("nfe/saida"));
        const auto& ultimo = driver().History().last();
        EXPECT_EQ(ultimo.What, vcl::ScriptedUiDriver::Record::Kind::FolderDialog);
        EXPECT_EQ(ultimo.Folder.InitialDir, QStringLiteral("nfe/antiga"));
    });
    SemErros();
}

// One button does two jobs: the first click starts a new record, and a click during the insert
// checks it and posts it. A refused check keeps the insert open with what was typed, so the test
// corrects one value at a time.
TEST_F(Faturamento, AContingencyRangeMustGrowAndItsQuantityIsCounted)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoNotas& n = Notas(d);
        data::TFDQuery* q = n.Q_NFE_Contingencia;
        Clica(n.SpeedButton41);
        ASSERT_EQ(q->State(), data::dsInsert);
        EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_VENCIDO"))->AsString(), QStringLiteral("Não"));
        // The grid accepts typing while a record is being inserted and is locked again after the
        // post, as checked further down.
        EXPECT_TRUE(kalder::VisaoDaGrade(n.DBGrid4)->OptionsData.Editing);
        driver().ExpectMessage(
            Message(QStringLiteral("É necessário informar o Número de Autorização")).Icon(vcl::mtWarning));
        Clica(n.SpeedButton41);
        q->FieldByName(QStringLiteral("NUMERO_AUTORIZACAO"))->SetAsString(QStringLiteral("AUT-1"));
        q->FieldByName(QStringLiteral("DATA_INICIO"))->SetAsDateTime(rtl::Date());
        q->FieldByName(QStringLiteral("NUMERO_INICIAL"))->SetAsFloat(100);
        q->FieldByName(QStringLiteral("NUMERO_FINAL"))->SetAsFloat(100);
        driver().ExpectMessage(Message(QStringLiteral("O Número Inicial deve ser menor que o Número Final"))
                                   .Icon(vcl::mtWarning));
        Clica(n.SpeedButton41);
        EXPECT_EQ(q->State(), data::dsInsert);
        // Both ends belong to the range, so 100 to 149 makes 149 - 100 + 1 = 50 numbers, the
        // quantity read back from the table at the end.
        q->FieldByName(QStringLiteral("NUMERO_FINAL"))->SetAsFloat(149);
        Clica(n.SpeedButton41);
        EXPECT_EQ(q->State(), data::dsBrowse);
        EXPECT_FALSE(kalder::VisaoDaGrade(n.DBGrid4)->OptionsData.Editing);
        EXPECT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_VENCIDO"))->AsString(), QStringLiteral("Não"));
    });
    erros_.removeAll(QString());
    SemErros();
    // Read from the table after the window is done, so the quantity and the flag are confirmed as
    // stored and not just as displayed.
    EXPECT_EQ(Visto("SELECT quantidade || ' ' || vencido FROM vorta_ven.parametros_nfe_contingencia "
                    "WHERE codigo_empresa = 1"),
        "50 0");
}

// The two rows belong to companies 1 and 2. The window shows one of them, and the count of 1 after
// the removal is the row of the other company, which must not be touched.
TEST_F(Faturamento, RemovingAContingencyAsksAndWritesAtOnce)
{
    exec(conn(),
        "INSERT INTO vorta_ven.parametros_nfe_contingencia VALUES (1, 1, 'A', DATE '2026-01-01', 1, 10, 10, "
        "0), "
        "(2, 2, 'B', DATE '2026-01-01', 1, 10, 10, 0)");
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoNotas& n = Notas(d);
        EXPECT_EQ(n.Q_NFE_Contingencia->RecordCount(), 1);
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir o registro?"), vcl::mrYes).Icon(vcl::mtConfirmation));
        Clica(n.SpeedButton39);
        EXPECT_TRUE(n.Q_NFE_Contingencia->IsEmpty());
        // Written at once, before the row's save or abandon.
        EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros_nfe_contingencia"), "1");
    });
    SemErros();
}

// Entity 702 is authorised in SetUp and must be missing from the lookup, which leaves 701 and 703.
// The document is formatted by its length: 14 digits become 12.345.678/0001-99 and 11 digits
// become 123.456.789-01.
TEST_F(Faturamento, TheXmlLookupOffersOnlyUnauthorisedEntitiesAndShowsTheDocument)
{
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoNotas& n = Notas(d);
        data::TFDQuery* q = n.Q_Autorizacao_Download_XML;
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(
            q->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(), QStringLiteral("12.345.678/0001-99"));
        QStringList oferecidos;
        // Runs while the lookup is open: it collects the key of each row offered and then confirms
        // a choice.
        driver().ExpectModal(kPesquisa, [&](TForm&) {
            data::TFDQuery* p = pesquisa_->query;
            for (p->First(); !p->Eof(); p->Next())
                oferecidos << p->Fields(0)->AsString().trimmed();
            // The loop has run past the last row, so the cursor goes back to the first one, 701,
            // before OK takes the current row.
            p->First();
            vcl::Dispatch(pesquisa_->B_OK, [this] { pesquisa_->B_OK->Click(); });
        });
        Clica(n.btnAdicionaAutorizacaoDownloadXML);
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("701"), QStringLiteral("703")}));
        EXPECT_EQ(q->RecordCount(), 2);
        // The new entity is first although it was added last, so the list is ordered with 701
        // ahead of 702.
        q->First();
        EXPECT_EQ(q->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(), QStringLiteral("123.456.789-01"));
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT string_agg(id_entidade::text, ',' ORDER BY id_entidade) FROM "
                    "vorta_ven.parametros_autoriza_xml WHERE codigo_empresa = 1"),
        "701,702");
}

// Two stations add the same entity to company 1's XML authorisations:
// the other station's insert lands while this window's lookup is open.
TEST_F(Faturamento, AnEntityAddedMeanwhileByAnotherStationIsNotAddedTwiceAndTheListIsReadAgain)
{
    // A connection of its own lets the insert commit apart from the session of the window, as
    // another workstation would do it.
    PGconn* outra = openConnection();
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoNotas& n = Notas(d);
        data::TFDQuery* q = n.Q_Autorizacao_Download_XML;
        driver().ExpectModal(kPesquisa, [&](TForm&) {
            // The lookup has read its rows by now and still offers 701, so confirming it makes the
            // window insert an entity that has just been added.
            exec(outra,
                "INSERT INTO vorta_ven.parametros_autoriza_xml VALUES "
                "(nextval('vorta_ven.sq_parametros_autoriza_xml'), 1, 701)");
            pesquisa_->query->First();
            vcl::Dispatch(pesquisa_->B_OK, [this] { pesquisa_->B_OK->Click(); });
        });
        Clica(n.btnAdicionaAutorizacaoDownloadXML);
        // Exactly one error is expected, and the list is cleared afterwards so that the final
        // SemErros reports just what comes later.
        EXPECT_EQ(erros_,
            QStringList{
                QStringLiteral("Registro já incluído por outro usuário. Os dados foram recarregados.")});
        erros_.clear();
        EXPECT_EQ(Coluna(q, "ID_ENTIDADE"), (QStringList{QStringLiteral("701"), QStringLiteral("702")}));
        // In PostgreSQL a failed statement leaves the transaction unusable until it is rolled
        // back, so none may remain open after the refused insert.
        EXPECT_FALSE(DBXConnection().InTransaction());
    });
    SemErros();
    // A second insert of the same entity would show here as 701,701,702.
    EXPECT_EQ(Visto("SELECT string_agg(id_entidade::text, ',' ORDER BY id_entidade) FROM "
                    "vorta_ven.parametros_autoriza_xml WHERE codigo_empresa = 1"),
        "701,702");
}

// A contingency row is stored first so that there is something to remove. Just the refusals are
// queued: neither the lookup nor the question before a removal may appear, because the prohibition
// has to be tested before them.
TEST_F(Faturamento, BothListsRefuseToWriteUnderTheProhibitions)
{
    exec(conn(),
        "INSERT INTO vorta_ven.parametros_nfe_contingencia VALUES "
        "(nextval('vorta_ven.sq_param_nfe_contingencia'), 1, 'A', DATE '2026-01-01', 1, 10, 10, 0)");
    Altera(1, nullptr, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaFaturamentoNotas& n = Notas(d);
        d.NO_Insert = true;
        d.NO_Delete = true;
        for (vcl::TSpeedButton* adiciona : {n.SpeedButton41, n.btnAdicionaAutorizacaoDownloadXML}) {
            driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoIncluir()));
            Clica(adiciona);
        }
        // A refused addition must not have started an insert, which would leave an empty record
        // open in the list.
        EXPECT_EQ(n.Q_NFE_Contingencia->State(), data::dsBrowse);
        for (vcl::TSpeedButton* exclui : {n.SpeedButton39, n.btnExcluiAutorizacaoDownloadXML}) {
            driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoExcluir()));
            Clica(exclui);
        }
    });
    SemErros();
    // Both counts are what was there before the window opened: the contingency inserted above and
    // the authorisation of 702 from SetUp.
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros_nfe_contingencia"), "1");
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros_autoriza_xml"), "1");
}

// Calls the check directly, with no window or database. Each refused call has a single value at
// fault, so the text returned names that value, and an empty text means acceptance. The last two
// calls mark the limit: 5 to 5 is refused and 5 to 6 is the smallest range accepted there.
TEST(ContingenciaRecusa, TheFirstMissingOrWrongValueIsReported)
{
    const rtl::Variant nulo = rtl::Variant::Null();
    const rtl::Variant data(rtl::Date());
    EXPECT_EQ(kalder::RecusaContingencia(nulo, data, 1, 2),
        QStringLiteral("É necessário informar o Número de Autorização"));
    EXPECT_EQ(kalder::RecusaContingencia(QStringLiteral("A"), nulo, 1, 2),
        QStringLiteral("É necessário informar a Data Início"));
    EXPECT_EQ(kalder::RecusaContingencia(QStringLiteral("A"), data, nulo, 2),
        QStringLiteral("É necessário informar o Número Inicial"));
    EXPECT_EQ(kalder::RecusaContingencia(QStringLiteral("A"), data, 1, nulo),
        QStringLiteral("É necessário informar o Número Final"));
    EXPECT_EQ(kalder::RecusaContingencia(QStringLiteral("A"), data, 5, 5),
        QStringLiteral("O Número Inicial deve ser menor que o Número Final"));
    EXPECT_TRUE(kalder::RecusaContingencia(QStringLiteral("A"), data, 5, 6).isEmpty());
}

// The conversion gives 0 where it could have thrown: null, the text "abc" and the fraction "1,5"
// all count as zero, and the fraction is not cut to 1. A whole number is accepted in another form
// too, as the text "1" or the floating-point 1.0.
TEST(ValorInteiroLinha, AnythingThatIsNotAnIntegerCountsAsZero)
{
    EXPECT_EQ(kalder::ValorInteiroLinha(rtl::Variant::Null()), 0);
    EXPECT_EQ(kalder::ValorInteiroLinha(QStringLiteral("1")), 1);
    EXPECT_EQ(kalder::ValorInteiroLinha(1.0), 1);
    EXPECT_EQ(kalder::ValorInteiroLinha(QStringLiteral("1,5")), 0);
    EXPECT_EQ(kalder::ValorInteiroLinha(QStringLiteral("abc")), 0);
}

} // namespace
