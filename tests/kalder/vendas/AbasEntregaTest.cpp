// The sub-tabs "Data Entrega" and "Horário Digitação" of "Pedido" and the tab
// "Certificado Inspeção Sanitária" of the parameters detail window: the
// delivery-date weeks, the order-entry hours with their users and the
// certificate observations, each written at once, through the real windows.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaCertificado.h"
#include "vendas/abas/AbaDataEntrega.h"
#include "vendas/abas/AbaHorarioDigitacao.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "support/ScriptedUi.h"

#include "common/U_Global_Library.h"

#include "forms/C_PesquisaGlobalXE.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/CxDBCheckBox.h"
#include "vcl/CxDBTimeEdit.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Guard.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/PageControl.h"
#include "vcl/PopupMenu.h"
#include "vcl/TabSheet.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabControl.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kalder::TAbaDataEntrega;
using kalder::TF_ParametrosVendaDetalhe;
using testsupport::Message;
using vcl::TForm;
using vendastest::kDetalhe;
using vendastest::kPergunta;

const QString kPesquisa = QStringLiteral("TF_PesquisaGlobalXE");
const QString kHorario = QStringLiteral("TF_ParametrosVendaDetalheExcecoesHorario");
const QString kObservacao = QStringLiteral("TF_ParametrosVendaDetalheCertificadoInspecao");
const QString kApagaTudo = QStringLiteral(
    "Atenção! Está operação irá excluir toda a parametrização de Data Entrega. Deseja continuar?");
// What Semana returns for the default week, day 1 being Sunday. "1 17:00 1 17:00 2" reads: on
// Sunday, orders until 17:00 are delivered in 1 day, later ones in 2. Saturday, day 7, changes at
// 11:00 and takes 2 or 3 days.
const char* const kSemanaPadrao = "1 17:00 1 17:00 2,2 17:00 1 17:00 2,3 17:00 1 17:00 2,4 17:00 1 17:00 2,"
                                  "5 17:00 1 17:00 2,6 17:00 1 17:00 2,7 11:00 2 11:00 3";

class Entrega : public vendastest::VendasTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the inserts below need its connection and tables.
        VendasTest::SetUp();
        // Several rows exist to be left out of a lookup: region 3 is of company 2, window 22 is
        // inactive and employee 4 has no user name. The product lines have a code (100, 101) that
        // differs from their key (10, 11), so a test can tell which of the two was offered and
        // which was stored.
        exec(conn(), R"SQL(
            INSERT INTO vorta_fin.regiao_venda (sequencial_regiao_venda, nome, codigo_empresa) VALUES
                (1, 'Norte', 1), (2, 'Sul', 1), (3, 'Oeste', 2);
            INSERT INTO vorta_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
                (10, 100, 'Bovinos'), (11, 101, 'Suínos');
            INSERT INTO vorta_ven.janela_entrega (id_janela_entrega, descricao, ativo) VALUES
                (20, 'Manhã', 1), (21, 'Tarde', 1), (22, 'Noite', 0);
            INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, codigo_empresa) VALUES
                (1, 'ANA', 1), (2, 'BRUNO', 2), (3, 'CARLA', 1), (4, NULL, 1), (5, 'DANI', 1);
            UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N';
        )SQL");
        CriaPesquisa();
    }

    // The detail window of a new row for company 3.
    void Novo(const std::function<void(TF_ParametrosVendaDetalhe&, TForm&)>& corpo)
    {
        global()->SetEmpresa(3);
        kalder::TF_ParametrosVenda* lista = ListaEm(1);
        // Registered before the click on btnNovo, because a modal window holds that click until it
        // closes. The whole test body runs inside this handler.
        driver().ExpectModal(kDetalhe, [&](TForm& f) {
            TF_ParametrosVendaDetalhe& d = *D();
            // Calls the combo's close-up handler directly, as happens when a user closes the list
            // of companies. The tests then find CODIGO_EMPRESA already at 3.
            d.DBLookupComboBox1CloseUp(d.DBLookupComboBox1);
            corpo(d, f);
            // The new row is abandoned at the end of each use. What a tab wrote on its own during
            // the body stays in the database and can be checked afterwards.
            FechaSemGravar(f);
        });
        Clica(lista->btnNovo);
    }

    // A user's change of a check box or an editor: its error goes to the application.
    static void Faz(vcl::TControl* c, const std::function<void()>& acao) { vcl::Dispatch(c, acao); }

    // A company's week of one scope as stored ("" the general week), one
    // "weekday until days after days" per day.
    std::string Semana(int empresa, const std::string& escopo = "")
    {
        // A general week has all three scope columns NULL. Any other scope is passed in as a raw
        // SQL condition, so "dia_semana = 2" alone would also pick up exception weeks if the
        // company had some.
        const std::string onde = escopo.empty()
            ? "sequencial_regiao_venda IS NULL AND sequencial_linha IS NULL AND id_janela_entrega IS NULL"
            : escopo;
        // string_agg gives NULL when no row matches, and coalesce turns that into "", so a deleted
        // week compares equal to an empty string. The order by weekday keeps the result stable.
        return Visto(
            "SELECT coalesce(string_agg(format('%s %s %s %s %s', dia_semana, "
            "vorta.converte_numero_em_horas(ate_horario), ate_numero_dias, "
            "vorta.converte_numero_em_horas(apos_horario), apos_numero_dias), ',' ORDER BY dia_semana), '') "
            "FROM vorta_ven.parametros_dt_entrega_ped WHERE codigo_empresa = "
            + std::to_string(empresa) + " AND " + onde);
    }
    std::string Linhas(int empresa)
    {
        // Counts general and exception rows together: 7 for the general week alone, 14 with one
        // full exception copied from it.
        return Visto("SELECT count(*) FROM vorta_ven.parametros_dt_entrega_ped WHERE codigo_empresa = "
            + std::to_string(empresa));
    }
    // The default week of company `empresa`, stored with the option on.
    void SemeiaSemana(int empresa)
    {
        const std::string e = std::to_string(empresa);
        // Produces the same seven days as kSemanaPadrao. Hours are fractions of a day, 17 / 24.0
        // for 17:00, and the decimal 24.0 matters: with integers 17 / 24 would be 0. The UPDATE
        // part needs the company's parameter row to exist already.
        exec(conn(),
            "UPDATE vorta_ven.parametros SET validar_data_entrega_pedido = 1, tipo_validacao_data_entrega = "
            "'R', "
            "dias_maximo_entrega = 30 WHERE codigo_empresa = "
                + e
                + ";"
                  "INSERT INTO vorta_ven.parametros_dt_entrega_ped (codigo_empresa, dia_semana, ate_horario, "
                  "ate_numero_dias, apos_horario, apos_numero_dias) "
                  "SELECT "
                + e
                + ", d, CASE WHEN d = 7 THEN 11 ELSE 17 END / 24.0, CASE WHEN d = 7 THEN 2 ELSE 1 END, "
                  "CASE WHEN d = 7 THEN 11 ELSE 17 END / 24.0, CASE WHEN d = 7 THEN 3 ELSE 2 END "
                  "FROM generate_series(1, 7) d");
    }

    static QStringList Abas(const TAbaDataEntrega& a)
    {
        return a.tabControlDataEntrega->Tabs()->ToStringList();
    }
};

// --- "Data Entrega": the general week

TEST_F(Entrega, TickingAnEmptyCompanyWritesTheDefaultWeekOnce)
{
    // Company 1 starts without weeks, so ticking the box has to create them. The parameter row is
    // still being edited during all of this.
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        EXPECT_FALSE(a.tabControlDataEntrega->Enabled());
        EXPECT_FALSE(a.btnAdicionarExcecaoRegiaoVenda->Enabled());
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(true); });
        EXPECT_EQ(Campo("VALIDAR_DATA_ENTREGA_PEDIDO")->AsInteger(), 1) << "in the row at once";
        EXPECT_EQ(Semana(1), kSemanaPadrao) << "committed at once";
        // The week is written in a transaction of its own that is closed at once. It does not wait
        // for the parameter row to be saved.
        EXPECT_FALSE(DBXConnection().InTransaction());
        EXPECT_EQ(Abas(a), QStringList{QStringLiteral("Geral")});
        EXPECT_EQ(Coluna(a.Q_TabelaHorariosDataEntrega, "DESCRICAO_SEMANA"),
            (QStringList{"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                "Sexta-Feira", "Sábado"}));
        // Saturday is the last row, the day with the earlier limit of 11:00.
        EXPECT_EQ(Coluna(a.Q_TabelaHorariosDataEntrega, "DESC_ATE_HORARIO").last(), QStringLiteral("11:00"));
        EXPECT_TRUE(a.tabControlDataEntrega->Enabled());
        EXPECT_TRUE(a.btnAdicionarExcecaoRegiaoVenda->Enabled());
        EXPECT_FALSE(a.btnExcluirExcecaoRegiaoVenda->Enabled()) << "the general week is not deleted here";
        EXPECT_TRUE(a.rdgTipoValidacaoData->Enabled());
        // Ticked again (the column cleared by code, then the box): nothing more.
        Campo("VALIDAR_DATA_ENTREGA_PEDIDO")->SetAsFloat(0);
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(true); });
        // Seven rows are already there, so the second tick finds a week and does not insert
        // another, which would give 14.
        EXPECT_EQ(Linhas(1), "7");
    });
    SemErros();
    EXPECT_EQ(Linhas(1), "7") << "abandoning the row keeps the weeks";
    // Company 2 was not opened, so a row here would mean the week was written without regard to
    // the company.
    EXPECT_EQ(Linhas(2), "0");
}

// Editing the "until" side of a day also sets its "after" side: the same hour, and one day more.
// The later hour is therefore closed to typing, and the grid takes no new rows.
TEST_F(Entrega, AnEditedHourAndDaysAreWrittenWithTheLaterRule)
{
    SemeiaSemana(1);
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        vcl::TcxGridTableView* v = a.cxGridDataEntregaPedidoDBTV;
        vcl::TcxGridColumn* ate = v->GetColumnByFieldName(QStringLiteral("DESC_ATE_HORARIO"));
        vcl::TcxGridColumn* dias = v->GetColumnByFieldName(QStringLiteral("ATE_NUMERO_DIAS"));
        EXPECT_FALSE(v->GetColumnByFieldName(QStringLiteral("DESC_APOS_HORARIO"))->Options.Editing);
        EXPECT_FALSE(v->OptionsData.Inserting);
        // Grid rows count from 0 and weekdays from 1, so row 1 is Monday, day 2 in the table.
        v->SetCellEditText(1, ate, QStringLiteral("18:30"));
        v->SetCellEditText(1, dias, QStringLiteral("3"));
        // The key handler takes the key by reference, so it needs a variable and not a literal. 13
        // is Enter, which here posts the row.
        int enter = 13;
        v->OnKeyDown(v, enter, {});
        data::TFDQuery* q = a.Q_TabelaHorariosDataEntrega;
        EXPECT_EQ(q->State(), data::dsBrowse);
        EXPECT_EQ(q->FieldByName(QStringLiteral("DESC_APOS_HORARIO"))->AsString(), QStringLiteral("18:30"));
        // Until 18:30 now means 3 days, so after 18:30 means 3 + 1 = 4.
        EXPECT_EQ(q->FieldByName(QStringLiteral("APOS_NUMERO_DIAS"))->AsInteger(), 4);
        EXPECT_EQ(Semana(1, "dia_semana = 2"), "2 18:30 3 18:30 4") << "written at once";
        EXPECT_FALSE(DBXConnection().InTransaction());
        // An hour outside the day is refused by the editor; nothing changes.
        Faz(a.cxGridDataEntregaPedido, [&] { v->SetCellEditText(2, ate, QStringLiteral("25:00")); });
        EXPECT_EQ(erros_, QStringList{QStringLiteral("Atenção! Hora Inválida. Por favor verifique.")});
        erros_.clear();
        // The first refusal was for the hour (25), this one is for the minutes (75).
        Faz(a.cxGridDataEntregaPedido, [&] { v->SetCellEditText(2, ate, QStringLiteral("10:75")); });
        EXPECT_EQ(erros_.size(), 1);
        erros_.clear();
        // A refused text can leave the row in edit mode. Cancelling here keeps it from being
        // posted when the grid moves to another row.
        if (q->State() == data::dsEdit)
            q->Cancel();
        EXPECT_EQ(Semana(1, "dia_semana = 3"), "3 17:00 1 17:00 2");
        // Under the no-update prohibition a week row cannot be changed.
        d.NO_Update = true;
        // The message is announced before the edit because it appears while the edit is running.
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoAlterar()));
        Faz(a.cxGridDataEntregaPedido, [&] { v->SetCellEditText(3, dias, QStringLiteral("5")); });
    });
    SemErros();
    // Row 3 of the grid is day 4, and its 1 and 2 days are those of the seeded week, so the
    // refused 5 was not written.
    EXPECT_EQ(Semana(1, "dia_semana = 4"), "4 17:00 1 17:00 2");
}

// --- "Data Entrega": the exception weeks, by form of exception

struct CasoForma
{
    const char* name;
    const char* tipo;
    const char* usado; // a scope the company already has a week for
    const char* oferecidos; // the codes the lookup offers
    // The code picked in the lookup. It has to be one of those in oferecidos, and for product
    // lines it is not the key that ends up in escopo.
    const char* escolha;
    const char* aba; // the new tab's caption
    const char* escopo; // the stored scope of the new week
    const char* pergunta;
};

class FormaExcecao : public Entrega, public ::testing::WithParamInterface<CasoForma>
{
};

// Follows one exception week from its creation to its deletion, once for each form: region (R),
// delivery window (J) and product line (L). The form cannot be switched while an exception exists,
// and is free again once the last one is gone.
TEST_P(FormaExcecao, AnExceptionCopiesTheGeneralWeekAsItIsAndLocksTheForm)
{
    const CasoForma& c = GetParam();
    SemeiaSemana(1);
    // Company 2 gets weeks too, so that a query without a company filter would show up in the
    // counts.
    SemeiaSemana(2);
    const std::string tipo = c.tipo;
    const std::string outro = tipo == "R" ? "2" : tipo == "J" ? "21" : "11";
    // Monday of the general week moves to 18.5 / 24, which is 18:30. With this, a copy of the
    // stored week can be told from a fresh default week, which would have 17:00.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET tipo_validacao_data_entrega = '" + tipo
            + "';"
              "UPDATE vorta_ven.parametros_dt_entrega_ped SET ate_horario = 18.5 / 24, apos_horario = 18.5 / "
              "24 "
              "WHERE codigo_empresa = 1 AND dia_semana = 2;"
              // Another company's exception does not hide the scope from this one.
              "INSERT INTO vorta_ven.parametros_dt_entrega_ped (codigo_empresa, dia_semana, ate_horario, "
              "ate_numero_dias, apos_horario, apos_numero_dias, "
            + std::string(c.usado)
            + ") "
              "VALUES (2, 1, 0.5, 1, 0.5, 2, "
            + outro + ")");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        EXPECT_TRUE(a.rdgTipoValidacaoData->Enabled());
        QStringList oferecidos;
        // Prepares the answer to the lookup before the click that opens it, and collects the codes
        // it offers. An empty choice, as used further down, leaves the lookup without picking
        // anything.
        Escolhe(&oferecidos, QString::fromUtf8(c.escolha));
        Clica(a.btnAdicionarExcecaoRegiaoVenda);
        SemErros();
        EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QString::fromUtf8(c.oferecidos));
        EXPECT_EQ(Abas(a), (QStringList{QStringLiteral("Geral"), QString::fromUtf8(c.aba)}));
        EXPECT_EQ(a.tabControlDataEntrega->TabIndex(), 1) << "the new scope is shown";
        EXPECT_TRUE(a.btnExcluirExcecaoRegiaoVenda->Enabled());
        EXPECT_FALSE(a.rdgTipoValidacaoData->Enabled()) << "no other form while an exception exists";
        // Both sides come from the database, so the comparison covers all seven days, including
        // the Monday that was changed.
        EXPECT_EQ(Semana(1, c.escopo), Semana(1)) << "a copy of the general week";
        EXPECT_EQ(Semana(1, std::string(c.escopo) + " AND dia_semana = 2"), "2 18:30 1 18:30 2");
        EXPECT_EQ(
            Coluna(a.Q_TabelaHorariosDataEntrega, "DESC_ATE_HORARIO").value(1), QStringLiteral("18:30"));
        // A later change of the general week stays out of the copy.
        exec(conn(),
            "UPDATE vorta_ven.parametros_dt_entrega_ped SET ate_numero_dias = 9 WHERE codigo_empresa = 1 "
            "AND sequencial_regiao_venda IS NULL AND sequencial_linha IS NULL AND id_janela_entrega IS NULL");
        // The general week now says 9 days while the exception keeps 1, so the exception holds its
        // own values and does not read through to the general ones.
        EXPECT_EQ(Semana(1, std::string(c.escopo) + " AND dia_semana = 1"), "1 17:00 1 17:00 2");
        // The scope now used is offered no more.
        QStringList depois;
        Escolhe(&depois, QString());
        Clica(a.btnAdicionarExcecaoRegiaoVenda);
        EXPECT_FALSE(depois.contains(QString::fromUtf8(c.escolha)));
        // "Geral" again: nothing to delete there.
        a.tabControlDataEntrega->SelectTab(0);
        // "Geral" is tab 0 and can only be removed by unticking the box, so the delete button is
        // off there and on again for tab 1.
        EXPECT_FALSE(a.btnExcluirExcecaoRegiaoVenda->Enabled());
        a.tabControlDataEntrega->SelectTab(1);
        // The same question is answered No first, which must leave both tabs, and then Yes.
        driver().ExpectMessage(Message(QString::fromUtf8(c.pergunta), vcl::mrNo).Icon(vcl::mtConfirmation));
        Clica(a.btnExcluirExcecaoRegiaoVenda);
        EXPECT_EQ(Abas(a).size(), 2);
        driver().ExpectMessage(Message(QString::fromUtf8(c.pergunta), vcl::mrYes));
        Clica(a.btnExcluirExcecaoRegiaoVenda);
        EXPECT_EQ(Abas(a), QStringList{QStringLiteral("Geral")});
        EXPECT_TRUE(a.rdgTipoValidacaoData->Enabled()) << "the last exception is gone";
        EXPECT_EQ(Semana(1, c.escopo), "");
        // Only the general week of company 1 remains.
        EXPECT_EQ(Linhas(1), "7");
    });
    SemErros();
    // Seven seeded days plus the one exception row inserted above for company 2.
    EXPECT_EQ(Linhas(2), "8") << "the other company's weeks stay";
}

// In the third case the user sees and picks code 101, but the stored scope is key 11. The first
// two forms use one number for both. The tab caption is repeated inside the deletion question.
const CasoForma kFormas[] = {
    {"ARegionOfTheCompany", "R", "sequencial_regiao_venda", "1,2", "2", "Sul", "sequencial_regiao_venda = 2",
        "Deseja excluir a Exceção por Região de Venda (Sul)?"},
    {"AnActiveDeliveryWindow", "J", "id_janela_entrega", "20,21", "20", "Manhã", "id_janela_entrega = 20",
        "Deseja excluir a Exceção por Janela Entrega (Manhã)?"},
    {"AProductLineByItsCode", "L", "sequencial_linha", "100,101", "101", "Suínos", "sequencial_linha = 11",
        "Deseja excluir a Exceção por Linha de Produto (Suínos)?"},
};
INSTANTIATE_TEST_SUITE_P(Entrega, FormaExcecao, ::testing::ValuesIn(kFormas), testsupport::CaseName());

// The add button works in two steps, saving the parameter row and then opening the lookup. If the
// save is refused, the second step must not happen.
TEST_F(Entrega, AddingAnExceptionSavesTheRowFirstAndARefusalStopsBeforeTheLookup)
{
    SemeiaSemana(1);
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        Campo("DIAS_MAXIMO_ENTREGA")->SetAsFloat(45);
        // No list is collected and nothing is chosen, since this part is only about the save that
        // comes before the lookup.
        Escolhe(nullptr, QString());
        Clica(a.btnAdicionarExcecaoRegiaoVenda);
        SemErros();
        EXPECT_EQ(
            Visto("SELECT dias_maximo_entrega FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "45")
            << "the row was saved before the lookup";
        // The row goes back to edit mode after the save, so the user can go on changing it in the
        // same window.
        EXPECT_EQ(Lista()->MainTable->State(), data::dsEdit);
        EXPECT_FALSE(DBXConnection().InTransaction());
        // A save rule that refuses the row: its message, and no lookup.
        Campo("SERIE_NFE_ENT_PRODUTOR_RURAL")->SetAsString(QStringLiteral("1"));
        // The series "1" lies outside 920 to 969, so the save refuses it. No answer for the lookup
        // is prepared after this message, because none should open.
        driver().ExpectMessage(
            Message(QStringLiteral("Série de NF-e Entrada Produtor Rural fora do intervalo "
                                   "permitido (920 a 969)! Por favor, verifique!"))
                .Icon(vcl::mtError));
        Clica(a.btnAdicionarExcecaoRegiaoVenda);
        EXPECT_EQ(Lista()->MainTable->State(), data::dsEdit);
        EXPECT_EQ(Linhas(1), "7");
    });
    SemErros();
}

// --- "Data Entrega": unticking

TEST_F(Entrega, NoWhileEditingRestoresTheBoxAndUndoesTheRowsOtherChanges)
{
    // The seed stores DIAS_MAXIMO_ENTREGA as 30. The test changes it to 5 without saving, to see
    // what answering No does to the other edits of the row.
    SemeiaSemana(1);
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        Campo("DIAS_MAXIMO_ENTREGA")->SetAsFloat(5);
        driver().ExpectMessage(
            Message(kApagaTudo, vcl::mrNo).Icon(vcl::mtWarning).Buttons({vcl::mbYes, vcl::mbNo}));
        // The box changes first and the question comes after it, so a No has to put the box back.
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(false); });
        EXPECT_TRUE(a.ckbValidarDataEntregaPedido->Checked());
        EXPECT_EQ(Campo("VALIDAR_DATA_ENTREGA_PEDIDO")->AsInteger(), 1);
        // Answering No returns the whole row to its stored values, so the unsaved 5 is gone along
        // with the unticked box. A new row behaves differently, as
        // NoForANewCompanyTicksTheBoxAgainAndKeepsTheNewRow shows.
        EXPECT_EQ(Campo("DIAS_MAXIMO_ENTREGA")->AsInteger(), 30) << "every unsaved change undone";
        EXPECT_EQ(Lista()->MainTable->State(), data::dsEdit);
        EXPECT_EQ(Linhas(1), "7");
        EXPECT_TRUE(a.tabControlDataEntrega->Enabled());
    });
    SemErros();
}

// Yes removes the general and the exception weeks of this company in one go, without touching the
// other company's.
TEST_F(Entrega, YesDeletesEveryWeekOfTheCompanyAndLeavesAnEmptyGeral)
{
    SemeiaSemana(1);
    SemeiaSemana(2);
    exec(conn(),
        "INSERT INTO vorta_ven.parametros_dt_entrega_ped (codigo_empresa, dia_semana, ate_horario, "
        "ate_numero_dias, apos_horario, apos_numero_dias, sequencial_regiao_venda) "
        "VALUES (1, 1, 0.5, 1, 0.5, 2, 2)");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        EXPECT_EQ(Abas(a), (QStringList{QStringLiteral("Geral"), QStringLiteral("Sul")}));
        // The exception was in the table before the window opened, so the form is locked from the
        // start and not just after adding one.
        EXPECT_FALSE(a.rdgTipoValidacaoData->Enabled());
        driver().ExpectMessage(Message(kApagaTudo, vcl::mrYes));
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(false); });
        EXPECT_EQ(Linhas(1), "0") << "general and exception weeks";
        EXPECT_EQ(Abas(a), QStringList{QStringLiteral("Geral")});
        // The "Geral" tab stays although no rows are left under it, so its grid has to cope with
        // an empty week.
        EXPECT_TRUE(Coluna(a.Q_TabelaHorariosDataEntrega, "DIA_SEMANA").isEmpty());
        EXPECT_EQ(Campo("VALIDAR_DATA_ENTREGA_PEDIDO")->AsInteger(), 0);
        EXPECT_FALSE(a.btnAdicionarExcecaoRegiaoVenda->Enabled());
        EXPECT_TRUE(a.rdgTipoValidacaoData->Enabled());
        // Unticked with no week left: only the column changes, no question.
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(true); });
        // After the deletion the company counts as empty again, so ticking the box writes the
        // default week anew.
        EXPECT_EQ(Linhas(1), "7");
    });
    SemErros();
    EXPECT_EQ(Linhas(2), "7");
}

// Counterpart of the No on an existing row. A row in insert mode has no stored values to go back
// to, so only the box is restored and the other typed values stay.
TEST_F(Entrega, NoForANewCompanyTicksTheBoxAgainAndKeepsTheNewRow)
{
    Novo([&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(true); });
        // The week of company 3 is in the database although its parameter row has not been saved
        // yet.
        EXPECT_EQ(Linhas(3), "7");
        Campo("DIAS_MAXIMO_ENTREGA")->SetAsFloat(12);
        driver().ExpectMessage(Message(kApagaTudo, vcl::mrNo));
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(false); });
        EXPECT_TRUE(a.ckbValidarDataEntregaPedido->Checked());
        EXPECT_EQ(Lista()->MainTable->State(), data::dsInsert);
        EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 3);
        // The 12 typed before the question is still there. Cancelling the row, as for an existing
        // company, would have lost it together with the company code.
        EXPECT_EQ(Campo("DIAS_MAXIMO_ENTREGA")->AsInteger(), 12);
        EXPECT_EQ(Linhas(3), "7");
    });
    SemErros();
}

// Checks the insert and delete prohibitions against the add button and against both directions of
// the check box.
TEST_F(Entrega, TheProhibitionsKeepTheWeeksAsTheyAre)
{
    SemeiaSemana(1);
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        d.NO_Insert = d.NO_Delete = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoIncluir()));
        Clica(a.btnAdicionarExcecaoRegiaoVenda);
        // Two messages in this order: the user is asked first, and only after a Yes does the
        // delete prohibition stop the action.
        driver().ExpectMessage(Message(kApagaTudo, vcl::mrYes));
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoExcluir()));
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(false); });
        EXPECT_EQ(Campo("VALIDAR_DATA_ENTREGA_PEDIDO")->AsInteger(), 1) << "the box as it was";
        EXPECT_EQ(Linhas(1), "7");
    });
    // Company 2 has no weeks, so ticking its box would insert the default week. The insert
    // prohibition stops that, and the column goes back to 0 as well.
    Altera(2, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        d.NO_Insert = true;
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoIncluir()));
        Faz(a.ckbValidarDataEntregaPedido, [&] { a.ckbValidarDataEntregaPedido->SetChecked(true); });
        EXPECT_EQ(Campo("VALIDAR_DATA_ENTREGA_PEDIDO")->AsInteger(), 0);
        EXPECT_EQ(Linhas(2), "0");
    });
    SemErros();
}

TEST_F(Entrega, TheExemptUserLookupNeverOffersAListedUser)
{
    // ANA is exempt in company 1 and CARLA in company 2, so the lookup for company 1 must hide the
    // first and still offer the second.
    exec(conn(),
        "INSERT INTO vorta_ven.usuario_excecao_dt_entrega (codigo_empresa, usuario) VALUES "
        "(1, 'ANA'), (2, 'CARLA')");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        TAbaDataEntrega& a = *d.AbaDataEntrega;
        EXPECT_EQ(Coluna(a.Q_ExcecoesUsuarioDataEntrega, "USUARIO"), QStringList{QStringLiteral("ANA")});
        QStringList oferecidos;
        Escolhe(&oferecidos, QStringLiteral("CARLA"));
        Clica(a.SpeedButton45);
        // BRUNO belongs to company 2 and is offered all the same, so this lookup is not limited to
        // the company's own employees. ANA is already listed, and employee 4 has no user name to
        // offer.
        EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("BRUNO,CARLA,DANI"));
        EXPECT_EQ(Coluna(a.Q_ExcecoesUsuarioDataEntrega, "USUARIO"),
            (QStringList{QStringLiteral("ANA"), QStringLiteral("CARLA")}));
        // The delete button acts on the current row, so the cursor is moved to ANA before the
        // click.
        a.Q_ExcecoesUsuarioDataEntrega->First();
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir o registro?"), vcl::mrYes).Icon(vcl::mtConfirmation));
        Clica(a.SpeedButton46);
        EXPECT_EQ(Coluna(a.Q_ExcecoesUsuarioDataEntrega, "USUARIO"), QStringList{QStringLiteral("CARLA")});
    });
    SemErros();
    // Company 2's entry for CARLA is untouched by the addition and the deletion made for company
    // 1.
    EXPECT_EQ(Visto("SELECT string_agg(codigo_empresa || usuario, ',' ORDER BY codigo_empresa) "
                    "FROM vorta_ven.usuario_excecao_dt_entrega"),
        "1CARLA,2CARLA");
}

// --- "Horário Digitação"

TEST(HorarioExcecao, TheRulesCompareTimesOfDayInTheirOrder)
{
    using kalder::RecusaHorarioExcecao;
    // RecusaHorarioExcecao returns the reason for a refusal, or an empty result when the hours are
    // accepted, so only refused pairs are dereferenced below.
    const rtl::Variant nulo = rtl::Variant::Null();
    const rtl::TDateTime oito = rtl::EncodeTime(8, 0, 0, 0);
    const rtl::TDateTime nove = rtl::EncodeTime(9, 0, 0, 0);
    // With both hours empty the start is reported, so it is checked before the end. A missing hour
    // is a warning, while a wrong pair is an error.
    EXPECT_EQ(RecusaHorarioExcecao(nulo, nulo)->Tipo, vcl::mtWarning);
    EXPECT_TRUE(RecusaHorarioExcecao(nulo, nulo)->Texto.contains(QStringLiteral("Horário Inicial")));
    EXPECT_TRUE(RecusaHorarioExcecao(oito, nulo)->Texto.contains(QStringLiteral("Horário Final")));
    // 09:00 to 08:00 is refused, so a range that runs past midnight cannot be entered.
    EXPECT_EQ(RecusaHorarioExcecao(nove, oito)->Texto,
        QStringLiteral("Hora inicial não pode ser maior que hora final. Por favor verifique!"));
    EXPECT_EQ(RecusaHorarioExcecao(nove, oito)->Tipo, vcl::mtError);
    EXPECT_EQ(RecusaHorarioExcecao(oito, oito)->Texto,
        QStringLiteral("Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"));
    EXPECT_FALSE(RecusaHorarioExcecao(oito, nove));
    // Whatever the dates: 08:00 of a later day is still before 09:00.
    EXPECT_FALSE(RecusaHorarioExcecao(rtl::EncodeDate(2024, 5, 2) + double(oito), nove));
    // The end is years later as a full date and time, but only 08:00 counts, which is before
    // 09:00. A plain comparison of the two values would have accepted it.
    EXPECT_EQ(RecusaHorarioExcecao(nove, rtl::EncodeDate(2030, 1, 1) + double(oito))->Tipo, vcl::mtError);
}

TEST_F(Entrega, UntickedHoursLeaveTheExceptionsOutOfReach)
{
    // Company 1 starts with the hour rule off, so the buttons, the grid and both hour editors have
    // to be disabled when the window opens.
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaHorarioDigitacao& h = *d.AbaHorarioDigitacao;
        // The casts give the list one element type. Without them the different control classes
        // would not form a single initializer list.
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(h.btnAdicionarHorarioPedido),
                 static_cast<vcl::TControl*>(h.btnAtualizaHorarioPedido),
                 static_cast<vcl::TControl*>(h.btnExcluirHorarioPedido),
                 static_cast<vcl::TControl*>(h.cxgExcecoes), static_cast<vcl::TControl*>(h.edtHoraInicial),
                 static_cast<vcl::TControl*>(h.edtHoraFinal)})
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        h.dbchkAtivaHorario->click();
        EXPECT_TRUE(h.btnAdicionarHorarioPedido->Enabled());
        EXPECT_TRUE(h.cxgExcecoes->Enabled());
        EXPECT_TRUE(h.edtHoraFinal->Enabled());
    });
    SemErros();
}

struct CasoHoras
{
    const char* name;
    // Minutes keep the table readable: 480 is 08:00, 540 is 09:00 and 720 is 12:00. With -1 the
    // editor is left alone, so the hour stays empty.
    int de; // minutes of the day; -1 none
    int ate;
    // Also decides what the test expects afterwards: with a text the dialog stays open on its row,
    // with "" one row is saved. In that second case tipo is not used.
    const char* mensagem; // empty: saved
    vcl::TMsgDlgType tipo;
};

class HorasDoUsuario : public Entrega, public ::testing::WithParamInterface<CasoHoras>
{
};

// Fills the dialog with a user and the hours of the case and presses save. A refusal has to leave
// the dialog open and the new row in insert mode, ready to be corrected.
TEST_P(HorasDoUsuario, AreRefusedWhileTheRuleIsOnOrSaved)
{
    const CasoHoras& c = GetParam();
    exec(conn(), "UPDATE vorta_ven.parametros SET ativa_horario_pedidos = 1 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaHorarioDigitacao& h = *d.AbaHorarioDigitacao;
        driver().ExpectModal(kHorario, [&](TForm& f) {
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheExcecoesHorario&>(f);
            // The global pointer is set while the dialog is running and is null again after the
            // button's action, which is checked below. Code that uses it later would get null.
            EXPECT_EQ(kalder::F_ParametrosVendaDetalheExcecoesHorario, &x) << "held while the action runs";
            EXPECT_EQ(x.Caption(), QStringLiteral("Detalhe Exceções"));
            x.edtUsuario->SetFocus();
            x.edtUsuario->SetText(QStringLiteral("ANA"));
            if (c.de >= 0) {
                x.cxdbHoraInicial->SetFocus();
                // Times are fractions of a day and a day has 1440 minutes, so 480 / 1440.0 is a
                // third of a day, 08:00. Dividing by the decimal avoids an integer result of 0.
                x.cxdbHoraInicial->SetTime(c.de / 1440.0);
            }
            if (c.ate >= 0) {
                x.cxdbHoraFinal->SetFocus();
                x.cxdbHoraFinal->SetTime(c.ate / 1440.0);
            }
            if (*c.mensagem)
                driver().ExpectMessage(Message(QString::fromUtf8(c.mensagem)).Icon(c.tipo));
            Clica(x.B_Grava);
            // The save button sets a modal result only when the row was written, so a refused save
            // does not close the dialog.
            EXPECT_EQ(x.CheckModalResult(), !*c.mensagem);
            if (*c.mensagem) {
                EXPECT_EQ(h.Q_ExcecoesUsuarioPedidos->State(), data::dsInsert)
                    << "the dialog stays on the row";
                // Closing with an unsaved row brings up a question. No abandons the row, so that
                // the dialog can close and the test can go on.
                driver().ExpectMessage(Message(kPergunta, vcl::mrNo));
                x.SetModalResult(vcl::mrCancel);
            }
        });
        Clica(h.btnAdicionarHorarioPedido);
        EXPECT_EQ(kalder::F_ParametrosVendaDetalheExcecoesHorario, nullptr);
        // Builds the expected text from the minutes, padding both parts to two digits: 720 gives
        // 720 / 60 = 12 and 720 % 60 = 0, so "12:00". After a refusal the list has to be empty.
        EXPECT_EQ(Coluna(h.Q_ExcecoesUsuarioPedidos, "DESC_HORARIO_FINAL").join(QLatin1Char(',')),
            *c.mensagem ? QString()
                        : QStringLiteral("%1:%2")
                              .arg(c.ate / 60, 2, 10, QLatin1Char('0'))
                              .arg(c.ate % 60, 2, 10, QLatin1Char('0')));
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.usuario_excecao_horario"), *c.mensagem ? "0" : "1");
}

// The five cases cover equal hours, a start after the end, each hour missing in turn, and one
// valid morning from 08:00 to 12:00.
const CasoHoras kHorasUsuario[] = {
    {"EqualHoursRefused", 480, 480,
        "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!", vcl::mtError},
    {"AStartAfterTheEndRefused", 540, 480,
        "Hora inicial não pode ser maior que hora final. Por favor verifique!", vcl::mtError},
    {"NoStartRefused", -1, 480,
        "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial não foi configurado, "
        "por "
        "favor verifique!",
        vcl::mtWarning},
    {"NoEndRefused", 480, -1,
        "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não foi configurado, "
        "por "
        "favor verifique!",
        vcl::mtWarning},
    {"AMorningIsSaved", 480, 720, "", vcl::mtError},
};
INSTANTIATE_TEST_SUITE_P(
    Entrega, HorasDoUsuario, ::testing::ValuesIn(kHorasUsuario), testsupport::CaseName());

// Typed as a user types it, with Enter only: the hours reached by Enter take
// the digits from their first position.
TEST_F(Entrega, AnHourExceptionIsTypedWithEnterOnly)
{
    // The hour rule has to be on before the window opens, because the add button is disabled
    // without it.
    exec(conn(), "UPDATE vorta_ven.parametros SET ativa_horario_pedidos = 1 WHERE codigo_empresa = 1");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaHorarioDigitacao& h = *d.AbaHorarioDigitacao;
        driver().ExpectModal(kHorario, [&](TForm& f) {
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheExcecoesHorario&>(f);
            // ASSERT_EQ returns from this handler only, not from the test. The focus is checked at
            // each step because the keys go to a named control, and would land there even if Enter
            // had not moved on.
            ASSERT_EQ(x.ActiveControl(), x.edtUsuario);
            testsupport::ScriptedUi::Type(x.edtUsuario, QStringLiteral("CARLA"));
            testsupport::ScriptedUi::Key(x.edtUsuario, Qt::Key_Return);
            ASSERT_EQ(x.ActiveControl(), x.cxdbHoraInicial);
            // Four digits without a colon fill hours and minutes in turn, so "0700" becomes 07:00.
            // This holds only if the caret is at the first position when Enter brings the focus
            // here.
            testsupport::ScriptedUi::Type(x.cxdbHoraInicial, QStringLiteral("0700"));
            testsupport::ScriptedUi::Key(x.cxdbHoraInicial, Qt::Key_Return);
            ASSERT_EQ(x.ActiveControl(), x.cxdbHoraFinal);
            testsupport::ScriptedUi::Type(x.cxdbHoraFinal, QStringLiteral("1900"));
            testsupport::ScriptedUi::Key(x.cxdbHoraFinal, Qt::Key_Return);
            Clica(x.B_Grava);
            EXPECT_TRUE(x.CheckModalResult());
        });
        Clica(h.btnAdicionarHorarioPedido);
    });
    SemErros();
    // The names and hours are read back with SQL, which shows that the typed digits reached the
    // stored row and not just the editors.
    EXPECT_EQ(Visto("SELECT usuario || ' ' || to_char(horario_inicial, 'HH24:MI') || ' ' || "
                    "to_char(horario_final, 'HH24:MI') FROM vorta_ven.usuario_excecao_horario"),
        "CARLA 07:00 19:00");
}

// The lookup and typing by hand follow different rules. The lookup narrows the choice, while a
// typed name is accepted if the user exists.
TEST_F(Entrega, TheUserOfAnHourExceptionIsPickedOrTypedAndAnUnknownNameIsRefused)
{
    // CARLA already has hours, but in company 2. Her row shows below that the lookup looks at the
    // hours of every company, though the list itself shows only those of company 1.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET ativa_horario_pedidos = 1 WHERE codigo_empresa IN (1, 2);"
        "INSERT INTO vorta_ven.usuario_excecao_horario (codigo_empresa, usuario, horario_inicial, "
        "horario_final) VALUES (2, 'CARLA', '1899-12-30 07:00', '1899-12-30 19:00')");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaHorarioDigitacao& h = *d.AbaHorarioDigitacao;
        driver().ExpectModal(kHorario, [&](TForm& f) {
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheExcecoesHorario&>(f);
            // Only this company's employees, none with hours in any company.
            QStringList oferecidos;
            Escolhe(&oferecidos, QStringLiteral("DANI"));
            Clica(x.btnUsuario);
            // BRUNO is of company 2, CARLA has hours in company 2 and employee 4 has no user name,
            // which leaves ANA and DANI.
            EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("ANA,DANI"));
            EXPECT_EQ(h.Q_ExcecoesUsuarioPedidos->FieldByName(QStringLiteral("USUARIO"))->AsString(), "DANI");
            // Typed by hand: an employee of another company, with hours elsewhere, is accepted.
            x.edtUsuario->SetFocus();
            x.edtUsuario->SetText(QStringLiteral("CARLA"));
            // Setting the text does not move the focus, so the exit check is called directly. It
            // is this check that puts the typed name into the row.
            x.edtUsuarioExit(x.edtUsuario);
            EXPECT_EQ(
                h.Q_ExcecoesUsuarioPedidos->FieldByName(QStringLiteral("USUARIO"))->AsString(), "CARLA");
            x.edtUsuario->SetText(QStringLiteral("ZECA"));
            driver().ExpectMessage(
                Message(QStringLiteral("Usuário náo encontrado, por favor verifique")).Icon(vcl::mtError));
            // The user has already seen the message, so the check ends with EAbort, the exception
            // that stops an action without a further message. The focus stays on the name to be
            // corrected.
            EXPECT_THROW(x.edtUsuarioExit(x.edtUsuario), rtl::EAbort);
            EXPECT_EQ(x.ActiveControl(), x.edtUsuario);
            // Abandoned: the new row goes, and the list is as it was.
            x.edtUsuario->SetText(QString());
            driver().ExpectMessage(Message(kPergunta, vcl::mrNo));
            x.SetModalResult(vcl::mrCancel);
        });
        Clica(h.btnAdicionarHorarioPedido);
        EXPECT_EQ(kalder::F_ParametrosVendaDetalheExcecoesHorario, nullptr);
        EXPECT_TRUE(Coluna(h.Q_ExcecoesUsuarioPedidos, "USUARIO").isEmpty())
            << "cancelled: the list unchanged";
    });
    SemErros();
    // The one remaining row is the one seeded for company 2.
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.usuario_excecao_horario"), "1");
}

// Takes one exception through adding, changing and deleting. The parameter row of company 3 is
// new, so the add button has to save it before it opens the dialog.
TEST_F(Entrega, AnHourExceptionOfANewCompanySavesTheRowFirstAndIsChangedAndDeletedThroughTheDialog)
{
    Novo([&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaHorarioDigitacao& h = *d.AbaHorarioDigitacao;
        // The first click on the add button saves the parameter row, so the row has to satisfy the
        // save rules by then.
        vendastest::ProntaParaGravar(*Lista()->MainTable);
        h.dbchkAtivaHorario->click();
        Campo("HORA_INICIAL")->SetAsDateTime(rtl::EncodeTime(6, 0, 0, 0));
        Campo("HORA_FINAL")->SetAsDateTime(rtl::EncodeTime(18, 0, 0, 0));
        driver().ExpectModal(kHorario, [&](TForm& f) {
            EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros WHERE codigo_empresa = 3"), "1")
                << "saved before the dialog";
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheExcecoesHorario&>(f);
            data::TFDQuery* q = h.Q_ExcecoesUsuarioPedidos;
            // The new exception already carries the company of the saved row, and the dialog does
            // not ask for it.
            EXPECT_EQ(q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 3);
            q->FieldByName(QStringLiteral("USUARIO"))->SetAsString(QStringLiteral("ANA"));
            x.cxdbHoraInicial->SetFocus();
            x.cxdbHoraInicial->SetTime(rtl::EncodeTime(7, 30, 0, 0));
            x.cxdbHoraFinal->SetFocus();
            x.cxdbHoraFinal->SetTime(rtl::EncodeTime(11, 0, 0, 0));
            Clica(x.B_Grava);
            EXPECT_TRUE(x.CheckModalResult());
        });
        Clica(h.btnAdicionarHorarioPedido);
        // The parameter row was in insert mode before. Now that it is stored it has to be in edit
        // mode, or the next save would try to insert it again.
        EXPECT_EQ(Lista()->MainTable->State(), data::dsEdit);
        EXPECT_EQ(
            Coluna(h.Q_ExcecoesUsuarioPedidos, "DESC_HORARIO_INICIAL"), QStringList{QStringLiteral("07:30")});
        // The second opening works on the stored exception, so the editor has to show the 11:00
        // saved before. Only the end is changed, to 12:15.
        driver().ExpectModal(kHorario, [&](TForm& f) {
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheExcecoesHorario&>(f);
            EXPECT_EQ(x.cxdbHoraFinal->displayText(), QStringLiteral("11:00"));
            x.cxdbHoraFinal->SetFocus();
            x.cxdbHoraFinal->SetTime(rtl::EncodeTime(12, 15, 0, 0));
            Clica(x.B_Grava);
        });
        Clica(h.btnAtualizaHorarioPedido);
        EXPECT_EQ(
            Coluna(h.Q_ExcecoesUsuarioPedidos, "DESC_HORARIO_FINAL"), QStringList{QStringLiteral("12:15")});
        driver().ExpectMessage(Message(QStringLiteral("Deseja excluir registro?"), vcl::mrYes)
                                   .Icon(vcl::mtConfirmation)
                                   .Buttons({vcl::mbYes, vcl::mbNo}));
        // Deleting asks its question in the tab itself and opens no dialog, which is why the
        // dialog's pointer is still null afterwards.
        Clica(h.btnExcluirHorarioPedido);
        EXPECT_TRUE(Coluna(h.Q_ExcecoesUsuarioPedidos, "USUARIO").isEmpty());
        EXPECT_EQ(kalder::F_ParametrosVendaDetalheExcecoesHorario, nullptr);
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.usuario_excecao_horario"), "0");
}

// --- "Certificado Inspeção Sanitária"

TEST_F(Entrega, ALongBodyObservationIsListedByItsStartAndSurvivesBeingModified)
{
    // 300 letters plus "fim" make 303 characters, more than the 250 the list shows. The ending
    // would be the first thing lost if the shortened text were used.
    const std::string corpo(300, 'x');
    exec(conn(),
        "INSERT INTO vorta_ven.parametros_obs_certificado (id_parametros_obs_certificado, codigo_empresa, "
        "observacao_geral, observacao_corpo) VALUES (50, 1, 'Geral antiga', '"
            + corpo + "fim')");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaCertificado& c = *d.AbaCertificado;
        data::TFDQuery* q = c.Q_Certificado_Inspecao;
        // The list query returns only the first 250 characters of the body, so its field must not
        // be the source for a save.
        EXPECT_EQ(q->FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->AsString().size(), 250);
        driver().ExpectModal(kObservacao, [&](TForm& f) {
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheCertificadoInspecao&>(f);
            EXPECT_EQ(x.Caption(), QStringLiteral("Detalhes Observação Certificado Inspeção Sanitária"));
            EXPECT_EQ(x.ActiveControl(), x.mmObservacaoGeral) << "the first field";
            // The dialog shows all 303 characters, so it gets the body from somewhere other than
            // the shortened field of the list.
            EXPECT_EQ(x.mmObservacaoCorpo->Text().size(), 303) << "the whole text";
            x.mmObservacaoGeral->SetText(QStringLiteral("Geral nova"));
            // Passes the typed text on to the row, as leaving the memo would, before the save
            // button is pressed.
            x.mmObservacaoGeral->CommitPendingEdit();
            Clica(x.B_Grava);
            EXPECT_TRUE(x.CheckModalResult());
        });
        // A double click opens the observation for change.
        c.DBGrid3->DblClickCell(0, c.DBGrid3->Columns()->Items(0));
        EXPECT_EQ(
            q->FieldByName(QStringLiteral("OBSERVACAO_GERAL"))->AsString(), QStringLiteral("Geral nova"));
        // The body changed in the dialog is written whole.
        driver().ExpectModal(kObservacao, [&](TForm& f) {
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheCertificadoInspecao&>(f);
            // 260 characters are again more than the list's 250, so a save through the shortened
            // field would be seen as a length of 250 in the last check.
            x.mmObservacaoCorpo->SetText(QString(260, QLatin1Char('y')));
            Clica(x.B_Grava);
        });
        Clica(c.b_ModificaObs);
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT observacao_geral || ' ' || length(observacao_corpo) FROM "
                    "vorta_ven.parametros_obs_certificado"),
        "Geral nova 260");
}

// The pop-up menu's items stand for the three buttons, and their shortcut keys work from the grid:
// Insert adds, Enter modifies and Ctrl+Delete deletes.
TEST_F(Entrega, TheObservationsPopUpClicksTheButtonsByItsKeys)
{
    exec(conn(),
        "INSERT INTO vorta_ven.parametros_obs_certificado (codigo_empresa, observacao_geral, "
        "observacao_corpo) VALUES (1, 'Uma', 'Corpo')");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaCertificado& c = *d.AbaCertificado;
        ASSERT_EQ(c.DBGrid3->PopupMenu(), d.PopupMenu4);
        QStringList itens;
        // The first three items are in the order of the buttons, which the test relies on below
        // when it uses MenuItem[2] for deleting. The & in a caption marks its access key.
        for (int i = 0; i < 3; ++i)
            itens << d.MenuItem[i]->Caption();
        EXPECT_EQ(itens.join(QLatin1Char('|')), QStringLiteral("Ad&iciona|Modi&fica|Excl&ui"));
        // The tab has to be the active page before its grid can take the focus, and the shortcut
        // keys are sent to the grid.
        d.PageControl1->SetActivePage(c.TabSheet10);
        c.DBGrid3->SetFocus();
        // "Adiciona": a new observation, written by the dialog's save.
        driver().ExpectModal(kObservacao, [&](TForm& f) {
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheCertificadoInspecao&>(f);
            EXPECT_EQ(c.Q_Certificado_Inspecao->State(), data::dsInsert);
            x.mmObservacaoGeral->SetText(QStringLiteral("Duas"));
            x.mmObservacaoGeral->CommitPendingEdit();
            x.mmObservacaoCorpo->SetText(QStringLiteral("Corpo novo"));
            Clica(x.B_Grava);
        });
        testsupport::ScriptedUi::Key(c.DBGrid3, Qt::Key_Insert);
        // Ordered by key, the new observation comes second. It is already in the table although
        // the parameter row itself has not been saved.
        EXPECT_EQ(Visto("SELECT string_agg(observacao_geral || '/' || observacao_corpo, ',' ORDER BY "
                        "id_parametros_obs_certificado) FROM vorta_ven.parametros_obs_certificado"),
            "Uma/Corpo,Duas/Corpo novo");
        // "Modifica": the dialog on the current row; cancelled, nothing written.
        driver().ExpectModal(kObservacao, [&](TForm& f) {
            EXPECT_EQ(c.Q_Certificado_Inspecao->State(), data::dsEdit);
            // Nothing was changed in the dialog, so cancelling it brings up no question, unlike
            // the abandoned rows in the hour tests.
            f.SetModalResult(vcl::mrCancel);
        });
        testsupport::ScriptedUi::Key(c.DBGrid3, Qt::Key_Return);
        // "Exclui": asks, and deletes on Yes; a disabled button is not clicked.
        c.Q_Certificado_Inspecao->First();
        driver().ExpectMessage(
            Message(QStringLiteral("Deseja excluir registro?"), vcl::mrYes).Icon(vcl::mtConfirmation));
        testsupport::ScriptedUi::Key(c.DBGrid3, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(Coluna(c.Q_Certificado_Inspecao, "OBSERVACAO_GERAL"), QStringList{QStringLiteral("Duas")});
        c.b_ExcluiObs->SetEnabled(false);
        // The menu item goes through the button, so it does nothing while the button is disabled.
        // No message is announced here, because the deletion question must not appear.
        vcl::Dispatch(d.MenuItem[2], [&] { d.MenuItem[2]->Click(); });
        // Under the prohibitions nothing is written.
        d.NO_Insert = true;
        // The insert prohibition is checked before the dialog opens, so only the message is
        // expected and no modal window.
        driver().ExpectMessage(Message(TF_ParametrosVendaDetalhe::TextoSemPermissaoIncluir()));
        Clica(c.b_AdicionaObs);
    });
    SemErros();
    // One observation was seeded, one added and the first deleted. The cancelled, disabled and
    // prohibited attempts changed nothing.
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros_obs_certificado"), "1");
}

TEST_F(Entrega, AnObservationOfANewCompanySavesTheRowFirst)
{
    Novo([&](TF_ParametrosVendaDetalhe& d, TForm&) {
        kalder::TAbaCertificado& c = *d.AbaCertificado;
        // As with the hour exceptions, the add button saves the new parameter row first, so it has
        // to pass the save rules.
        vendastest::ProntaParaGravar(*Lista()->MainTable);
        driver().ExpectModal(kObservacao, [&](TForm& f) {
            // Read while the dialog is open, so the parameter row of company 3 was stored before
            // the observation was typed.
            EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros WHERE codigo_empresa = 3"), "1");
            auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheCertificadoInspecao&>(f);
            x.mmObservacaoGeral->SetText(QStringLiteral("Nova"));
            x.mmObservacaoGeral->CommitPendingEdit();
            Clica(x.B_Grava);
        });
        Clica(c.b_AdicionaObs);
        EXPECT_EQ(Coluna(c.Q_Certificado_Inspecao, "OBSERVACAO_GERAL"), QStringList{QStringLiteral("Nova")});
    });
    SemErros();
    // The observation carries the company of the new row. It remains after the window is closed,
    // since it was written by the dialog's own save.
    EXPECT_EQ(Visto("SELECT codigo_empresa FROM vorta_ven.parametros_obs_certificado"), "3");
}

} // namespace
