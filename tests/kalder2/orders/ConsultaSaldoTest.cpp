// The stock balance from the order list: the day's availability of the
// list's region or team, a region filter that is no whole number refused in
// words, and the report read back from PDF.
#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"

#include "support/QtPrinters.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/ComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/SpeedButton.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kalder2::TF_DigitacaoPedidoConsultaSaldo;
using orderstest::OrdersTest;

namespace {

class ConsultaSaldo : public OrdersTest
{
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // Header 1 is for 15 March and header 2 for the day before, so the 999 of row 21 must not
        // show up, nor the 80 of region 2. In region 1 the first two figures add up to the stock
        // and the third is what was sold: 100 + 10 gives 110, less 30 leaves 80. For product 2 the
        // NULL counts as nothing, so 50 less 50 leaves 0. Product 3 tests the row that is left
        // out.
        exec(conn(), R"SQL(
            INSERT INTO vorta_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (2, 'Norte');
            INSERT INTO vorta_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) VALUES (7, 70, 'Varejo');
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido)
                 VALUES (2, 5002, 'Alcatra', 'P', 1), (3, 5003, 'Cupim', 'P', 1);
            INSERT INTO vorta_ven.disponibilidade_venda VALUES (1, 1, date '2024-03-15'), (2, 1, date '2024-03-14');
            INSERT INTO vorta_ven.disponibilidade_produto VALUES (11, 1, 1), (12, 1, 2), (13, 1, 3), (21, 2, 1);
            INSERT INTO vorta_ven.disponibilidade_regiao VALUES
                 (11, 1, 100, 10, 30), (12, 1, 50, NULL, 50), (13, 1, 0, 5, 0), (11, 2, 80, 0, 0), (21, 1, 999, 0, 0);
            INSERT INTO vorta_ven.disponibilidade_equipe_venda VALUES (12, 7, 40, 2, 1);
        )SQL");
    }
    // "Estoque" on the list filtered by Campo (6: region, 5: team) with Texto; Acao works the
    // window, after the warning Aviso when one is given.
    void Estoque(int Campo, const QString& Texto,
        const std::function<void(TF_DigitacaoPedidoConsultaSaldo&)>& Acao, const QString& Aviso = QString())
    {
        kalder2::TF_DigitacaoPedido& l = Lista();
        // The date must be that of header 1, or the window would look at another day.
        l.Data->SetDateTime(rtl::EncodeDate(2024, 3, 15));
        l.ComboCampo->SetItemIndex(Campo);
        l.Word_Search->SetText(Texto);
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoConsultaSaldo"), [&](vcl::TForm& f) {
            Acao(dynamic_cast<TF_DigitacaoPedidoConsultaSaldo&>(f));
            f.Close();
        });
        // Both the window and the warning are queued before the click, because the click returns
        // only once the window has closed.
        if (!Aviso.isEmpty())
            Espera(Aviso, vcl::mtWarning);
        vcl::Dispatch(l.B_Pesquisa_Principal, [&l] { l.B_Pesquisa_Principal->Click(); });
    }
    // Gives one "description=stock/sold/available" text per row, in the order of the query, such
    // as "005001-Picanha=110/30/80". A closed query gives an empty list. The cursor ends past the
    // last row.
    static QStringList Linhas(data::TQuery& q)
    {
        QStringList linhas;
        if (!q.Active())
            return linhas;
        for (q.First(); !q.Eof(); q.Next()) {
            linhas << q.FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->AsString().trimmed()
                    + QLatin1Char('=') + q.FieldByName(QStringLiteral("ESTOQUE"))->AsString()
                    + QLatin1Char('/') + q.FieldByName(QStringLiteral("VENDIDOS"))->AsString()
                    + QLatin1Char('/') + q.FieldByName(QStringLiteral("DISPONIVEL"))->AsString();
        }
        return linhas;
    }
};

TEST_F(ConsultaSaldo, TheRegionShowsItsProductsOfTheDayWithStockLeft)
{
    QString relatorio;
    Estoque(6, QStringLiteral("1"), [&](TF_DigitacaoPedidoConsultaSaldo& w) {
        EXPECT_EQ(Linhas(*w.Q_ConsultaEstoqueR),
            QStringList(
                {QStringLiteral("005001-Picanha=110/30/80"), QStringLiteral("005002-Alcatra=50/50/0")}));
        EXPECT_EQ(w.Q_ConsultaEstoqueR->FieldByName(QStringLiteral("REGIAO_VENDA"))->AsString().trimmed(),
            QStringLiteral("001 - Centro"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without the tool the step ends here and the text stays empty, which the test below turns
        // into a skip. The checks on the query have run by then.
        if (pdftotext.isEmpty())
            return;
        // The directory and the PDF in it vanish at the end of this step, so the text has to be
        // extracted before that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("saldo.pdf"));
        w.RB_RelatorioR.ExportPdf(pdf);
        QProcess p;
        // The final dash sends the text to standard output, and UTF-8 keeps the accented labels
        // comparable.
        p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        relatorio = QString::fromUtf8(p.readAllStandardOutput());
    });
    if (relatorio.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // "110,000" is the stock of product 1 as printed, with three decimals and a comma.
    for (const char* texto : {"Saldo Estoque", "Região de Venda:", "001 - Centro", "005002-Alcatra",
             "Saldo para Venda", "110,000", "Usuário:"})
        EXPECT_TRUE(relatorio.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(ConsultaSaldo, ARegionFilterThatIsNoWholeNumberIsRefusedInWords)
{
    // The warning quotes the filter in capitals although it was typed in mixed case. The query
    // must stay closed, and no error may follow the warning.
    Estoque(
        6, QStringLiteral("Centro"),
        [&](TF_DigitacaoPedidoConsultaSaldo& w) { EXPECT_FALSE(w.Q_ConsultaEstoqueR->Active()); },
        QStringLiteral("A região de venda \"CENTRO\" do filtro não é um número inteiro."));
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ConsultaSaldo, TheTeamFilterShowsTheTeamsAvailability)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET filtro_digitacao_pedido = 'E'");
    // The filter takes the team's code 70, not its id 7, and the blanks around it must not matter.
    // Stock is 40 + 2 = 42 and 1 was sold, which leaves 41. The region query has to stay closed,
    // as only one of the two is used.
    Estoque(5, QStringLiteral(" 70 "), [&](TF_DigitacaoPedidoConsultaSaldo& w) {
        EXPECT_FALSE(w.Q_ConsultaEstoqueR->Active());
        EXPECT_EQ(Linhas(*w.Q_ConsultaEstoqueE), QStringList{QStringLiteral("005002-Alcatra=42/1/41")});
        EXPECT_EQ(w.Q_ConsultaEstoqueE->FieldByName(QStringLiteral("EQUIPE_VENDA"))->AsString(),
            QStringLiteral("70 - Varejo"));
    });
}

} // namespace
