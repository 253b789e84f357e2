// Two stations on one company's parameters: this window (its own session)
// and another station (a second connection) that writes meanwhile.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/abas/AbaHorarioDigitacao.h"
#include "vendas/controles/ParametrosVendaMembros.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxDBTimeEdit.h"
#include "vcl/Form.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using vendastest::VendasTest;

const QString kRecarregado
    = QStringLiteral("Registro alterado por outro usuário. Os dados foram recarregados.");

class Concorrencia : public VendasTest
{
protected:
    // Company 2's limit, minimum temperature and invoice text as stored.
    std::string Linha2()
    {
        return Visto(
            "SELECT coalesce(trim_scale(percentual_limite_troca)::text, '-') || '|' || "
            "coalesce(trim_scale(temperatura_minima)::text, '-') || '|' || "
            "coalesce(dados_adicionais_danfe, '-') FROM vorta_ven.parametros WHERE codigo_empresa = 2");
    }
    // The invoice texts the history logged for company 2, oldest first.
    std::string Historico2()
    {
        return Visto("SELECT string_agg(valor_atual, ',' ORDER BY id_parametro_log) FROM vorta.parametro_log "
                     "WHERE chave_tabela = 'CODIGO_EMPRESA: 2'");
    }
};

// This window changes one column of company 2, the other station another
// or the same one, then this window saves.
struct CasoLinha
{
    const char* name;
    const char* coluna;
    const char* valor;
    const char* outraEstacao;
    bool recusado;
    const char* gravado; // limit|temperature|text, stored afterwards
    const char* historico;
};

const CasoLinha kCasosLinha[] = {
    {"AnotherColumnChangedMeanwhileIsKept", "PERCENTUAL_LIMITE_TROCA", "7", "temperatura_minima = 3", false,
        "7|3|Filial", "Filial"},
    {"TheSameColumnChangedMeanwhileIsRefusedAndTheStoredRowShown", "PERCENTUAL_LIMITE_TROCA", "7",
        "percentual_limite_troca = 5", true, "5|-|Filial", "Filial"},
    {"AnInvoiceTextChangedMeanwhileIsKeptWhenAnotherColumnIsSaved", "PERCENTUAL_LIMITE_TROCA", "7",
        "dados_adicionais_danfe = 'Filial B'", false, "7|-|Filial B", "Filial,Filial B"},
    {"AnInvoiceTextChangedOnlyHereIsSaved", "DADOS_ADICIONAIS_DANFE", "Filial A", "temperatura_minima = 3",
        false, "-|3|Filial A", "Filial,Filial A"},
    {"AnInvoiceTextChangedByBothIsRefusedAndTheStoredTextShown", "DADOS_ADICIONAIS_DANFE", "Filial A",
        "dados_adicionais_danfe = 'Filial B'", true, "-|-|Filial B", "Filial,Filial B"},
    {"AnInvoiceTextChangedHereAndEmptiedMeanwhileIsRefused", "DADOS_ADICIONAIS_DANFE", "Filial A",
        "dados_adicionais_danfe = NULL", true, "-|-|-", "Filial"},
};

class LinhaConcorrente : public Concorrencia, public ::testing::WithParamInterface<CasoLinha>
{
};

TEST_P(LinhaConcorrente, ASaveWritesOnlyWhatItChangedAndOnlyOverWhatItRead)
{
    const CasoLinha& caso = GetParam();
    PGconn* outra = openConnection();
    Altera(2, [&](TF_ParametrosVendaDetalhe& d, vcl::TForm& f) {
        Campo(caso.coluna)->SetAsString(QString::fromUtf8(caso.valor));
        exec(outra,
            std::string("UPDATE vorta_ven.parametros SET ") + caso.outraEstacao
                + " WHERE codigo_empresa = 2");
        Clica(d.B_Grava);
        if (!caso.recusado) {
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_TRUE(f.CheckModalResult());
            return;
        }
        EXPECT_EQ(erros_, QStringList{kRecarregado});
        // The window shows the stored row, ready for the next change.
        EXPECT_FALSE(f.CheckModalResult());
        EXPECT_EQ(Lista()->MainTable->State(), data::dsEdit);
        const std::string gravado = caso.gravado;
        EXPECT_EQ(
            Campo("PERCENTUAL_LIMITE_TROCA")->IsNull() ? "-" : Campo("PERCENTUAL_LIMITE_TROCA")->AsString(),
            QString::fromStdString(gravado.substr(0, gravado.find('|'))));
        EXPECT_EQ(
            Campo("DADOS_ADICIONAIS_DANFE")->IsNull() ? "-" : Campo("DADOS_ADICIONAIS_DANFE")->AsString(),
            QString::fromStdString(gravado.substr(gravado.rfind('|') + 1)));
    });
    EXPECT_EQ(Linha2(), caso.gravado);
    EXPECT_EQ(Historico2(), caso.historico);
}

INSTANTIATE_TEST_SUITE_P(Casos, LinhaConcorrente, ::testing::ValuesIn(kCasosLinha), testsupport::CaseName());

// Another station's open save holds company 2's row; this window's save
// waits a bounded time and says which company and who holds it. The row
// may carry a multixact: locked by a foreign-key check of a third session
// as well as written by the station.
struct CasoEmUso
{
    const char* name;
    bool chaveEstrangeira;
};

const CasoEmUso kCasosEmUso[] = {
    {"HeldByOneSession", false},
    {"HeldByASessionAndAForeignKeyCheck", true},
};

class LinhaEmUso : public Concorrencia, public ::testing::WithParamInterface<CasoEmUso>
{
};

TEST_P(LinhaEmUso, ASaveWaitingForAnotherStationNamesTheCompanyAndItsUser)
{
    PGconn* a = openConnection();
    PGconn* chave = openConnection();
    if (GetParam().chaveEstrangeira) {
        exec(chave, "BEGIN");
        exec(chave, "SELECT 1 FROM vorta_ven.parametros WHERE codigo_empresa = 2 FOR KEY SHARE");
    }
    exec(a, "BEGIN");
    exec(a, "UPDATE vorta_ven.parametros SET temperatura_minima = 3 WHERE codigo_empresa = 2");
    if (GetParam().chaveEstrangeira) {
        ASSERT_EQ(
            Visto("SELECT count(*) FROM pg_get_multixact_members((SELECT xmax FROM vorta_ven.parametros "
                  "WHERE codigo_empresa = 2))"),
            "2");
    }
    const std::string usuarioA = scalar(a, "SELECT upper(session_user)");
    DBXConnection().SetLockTimeoutMs(300);
    Altera(2, [&](TF_ParametrosVendaDetalhe& d, vcl::TForm& f) {
        Campo("PERCENTUAL_LIMITE_TROCA")->SetAsFloat(7);
        Clica(d.B_Grava);
        EXPECT_EQ(erros_,
            QStringList{QString::fromStdString(
                "Os parâmetros da empresa 2 estão sendo alterados por " + usuarioA + ". Tente novamente.")});
        // The change stays in the window for the next try.
        EXPECT_FALSE(f.CheckModalResult());
        EXPECT_EQ(Campo("PERCENTUAL_LIMITE_TROCA")->AsInteger(), 7);
        driver().ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo);
        f.SetModalResult(vcl::mrCancel);
    });
    exec(a, "COMMIT");
    if (GetParam().chaveEstrangeira)
        exec(chave, "COMMIT");
    EXPECT_EQ(Linha2(), "-|3|Filial");
}

INSTANTIATE_TEST_SUITE_P(Casos, LinhaEmUso, ::testing::ValuesIn(kCasosEmUso), testsupport::CaseName());

// Two stations on an order-entry hour exception of company 1 (ANA, 08:00
// to 12:00): another station changes or deletes it after this window read
// the list, then this window changes its end or deletes it. The record
// protocol refuses, says what the other station did, and the list shows
// what is stored.
struct CasoHorario
{
    const char* name;
    const char* outraEstacao;
    bool exclui; // this window deletes; otherwise it moves the end to 14:00
    const char* recusa;
    const char* listado; // the list's end hours afterwards
};

const CasoHorario kCasosHorario[] = {
    {"AnEndChangedMeanwhileIsRefused",
        "UPDATE vorta_ven.usuario_excecao_horario SET horario_final = '1899-12-30 13:00'", false,
        "Registro alterado por outro usuário. Os dados foram recarregados.", "13:00"},
    {"AnExceptionDeletedMeanwhileIsNotWritten", "DELETE FROM vorta_ven.usuario_excecao_horario", false,
        "Registro excluído por outro usuário. Os dados foram recarregados.", ""},
    {"AnExceptionDeletedMeanwhileIsNotDeletedAgain", "DELETE FROM vorta_ven.usuario_excecao_horario", true,
        "Registro excluído por outro usuário. Os dados foram recarregados.", ""},
};

class HorarioConcorrente : public Concorrencia, public ::testing::WithParamInterface<CasoHorario>
{
};

TEST_P(HorarioConcorrente, TheLaterWriteIsRefusedWithWhatTheOtherStationDid)
{
    const CasoHorario& caso = GetParam();
    exec(conn(),
        "UPDATE vorta_ven.parametros SET ativa_horario_pedidos = 1 WHERE codigo_empresa = 1;"
        "INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, codigo_empresa) VALUES (1, 'ANA', "
        "1);"
        "INSERT INTO vorta_ven.usuario_excecao_horario (codigo_empresa, usuario, horario_inicial, "
        "horario_final) VALUES (1, 'ANA', '1899-12-30 08:00', '1899-12-30 12:00')");
    PGconn* outra = openConnection();
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, vcl::TForm&) {
        kalder::TAbaHorarioDigitacao& h = *d.AbaHorarioDigitacao;
        ASSERT_EQ(
            Coluna(h.Q_ExcecoesUsuarioPedidos, "DESC_HORARIO_FINAL"), QStringList{QStringLiteral("12:00")});
        exec(outra, caso.outraEstacao);
        if (caso.exclui) {
            driver().ExpectMessage(QStringLiteral("Deseja excluir registro?"), vcl::mrYes);
            Clica(h.btnExcluirHorarioPedido);
        } else {
            driver().ExpectModal(
                QStringLiteral("TF_ParametrosVendaDetalheExcecoesHorario"), [&](vcl::TForm& f) {
                    auto& x = dynamic_cast<kalder::TF_ParametrosVendaDetalheExcecoesHorario&>(f);
                    x.cxdbHoraFinal->SetFocus();
                    x.cxdbHoraFinal->SetTime(14 / 24.0);
                    Clica(x.B_Grava);
                    EXPECT_FALSE(x.CheckModalResult()) << "the dialog stays, on the stored row";
                    if (kalder::EmEdicao(h.Q_ExcecoesUsuarioPedidos))
                        h.Q_ExcecoesUsuarioPedidos->Cancel();
                    x.SetModalResult(vcl::mrCancel);
                });
            Clica(h.btnAtualizaHorarioPedido);
        }
        EXPECT_EQ(erros_, QStringList{QString::fromUtf8(caso.recusa)});
        erros_.clear();
        EXPECT_EQ(Coluna(h.Q_ExcecoesUsuarioPedidos, "DESC_HORARIO_FINAL").join(QLatin1Char(',')),
            QString::fromUtf8(caso.listado));
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT coalesce(string_agg(to_char(horario_final, 'HH24:MI'), ','), '') "
                    "FROM vorta_ven.usuario_excecao_horario"),
        caso.listado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HorarioConcorrente, ::testing::ValuesIn(kCasosHorario), testsupport::CaseName());

} // namespace
