// Order printing from the list: the dot-matrix layout read as page text (two
// orders a page, the continuation, the refused "Contínuo"), the printed mark
// set only after a print that succeeded, and the band reports read back from
// PDF.
#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"

#include "framework/U_Preview.h"

#include "support/FilaFalsa.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"
#include "support/SpoolerCups.h"

#include "data/Query.h"
#include "rdprint/FilaImpressao.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintPreview.h"
#include "report/Document.h"
#include "report/Label.h"
#include "rtl/Exceptions.h"
#include "vcl/Button.h"
#include "vcl/Guard.h"
#include "vcl/CheckBox.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpeedButton.h"

#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoParametroRelatorio;
using orderstest::OrdersTest;
using orderstest::Tipo;

namespace {

using orderstest::Clica;
using testsupport::FilaFalsa;

// Each test runs in the same order: seed the orders, open the print window through Imprime, work
// it inside the callback, then check. The window is alive just for the length of that callback, so
// page text, PDF text and field values must be copied into the fixture or into locals of the test
// before it returns.
class ImpressaoPedido : public OrdersTest
{
protected:
    // Orders 201 .. 200 + Quantidade, listed and all ticked.
    void Pedidos(int Quantidade)
    {
        // Numbers start at 201, so Pedidos(3) makes 201, 202 and 203.
        for (int i = 1; i <= Quantidade; ++i)
            Pedido(200 + i, Tipo::Aprovado);
        // The search has to come before the select-all click, which ticks what the list holds at
        // that moment. The orders print with the date 15/03/2024, so a range that left out that
        // day would list nothing to tick.
        Pesquisa("2024-03-01", "2024-03-31");
        Clica(Lista().b_SelecionarTodos);
    }
    // Quantidade items more on an order, after its two.
    void MaisItens(int Sequencial, int Quantidade)
    {
        // The order number is glued into the item key as text: for order 201 the SQL reads "20110
        // + g", so 18 items get the keys 20111 to 20128. The quantity is g itself, from 1 upwards,
        // at a unit price of 12.5.
        const std::string s = std::to_string(Sequencial);
        exec(conn(),
            "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto, "
            "codigo_produto, quantidade, valor_unitario) SELECT "
                + s + "10 + g, " + s + ", 1, 5001, g, 12.5 FROM generate_series(1, "
                + std::to_string(Quantidade) + ") g");
    }
    // "Imprime" on the list, the print window worked by Acao.
    void Imprime(const std::function<void(TF_DigitacaoPedidoParametroRelatorio&)>& Acao)
    {
        // The window's script is queued before the click, because the click opens the window
        // modally and the test goes on after it has closed. That is also why Acao and the test's
        // locals can be captured by reference.
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoParametroRelatorio"), [&](vcl::TForm& f) {
            // A cast to a reference throws std::bad_cast if another kind of form turns up, so a
            // wrong window cannot be worked by mistake.
            Acao(dynamic_cast<TF_DigitacaoPedidoParametroRelatorio&>(f));
            // Closing is done here for every test, so an Acao must leave the window open. An
            // ASSERT that fails inside Acao returns from that lambda alone and still reaches this
            // line.
            f.Close();
        });
        Clica(Lista().B_Print);
    }
    // The dot-matrix model previewed; Paginas gets the pages as text.
    void VisualizaMatricial(TF_DigitacaoPedidoParametroRelatorio& w, int Formato)
    {
        // The model goes first: choosing it moves the paper choice to index 2, which would
        // overwrite a Formato set earlier. Formato 1 gives one order on a page of 33 lines, 2
        // gives two orders on a page of 66.
        w.RadioGroup1->SetItemIndex(1);
        w.RadioGroup2->SetItemIndex(Formato);
        driver().ExpectModal(QStringLiteral("TRDprintPreview"), [](vcl::TForm& f) { f.Close(); });
        Clica(w.B_Visualiza);
        // The line count comes from the job that was just built, and it is 0 when the preview
        // produced no page. It also tells Texto how many lines to return for each page.
        linhas_ = w.RDprint1->Paginas().empty() ? 0 : w.RDprint1->TamanhoQteLinhas();
        // Pages are appended and the list is not cleared, so a second preview in the same test
        // would follow the pages of the first.
        for (const rdprint::TPagina& p : w.RDprint1->Paginas())
            paginas_ << p.Texto(linhas_);
    }
    // "Visualiza" on the print window, the preview closed.
    void Visualiza(TF_DigitacaoPedidoParametroRelatorio& w)
    {
        // For the band reports, whose preview is another form than the dot-matrix one. A test that
        // has to act inside the preview queues its own script instead of calling this.
        driver().ExpectModal(QStringLiteral("TF_Preview"), [](vcl::TForm& f) { f.Close(); });
        Clica(w.B_Visualiza);
    }
    // Pagina counts from 0 and Numero from 1, as the printed layout is described: Linha(0, 2) is
    // the second line of the first page. A line past the end reads as an empty string, but a page
    // past the end is an error in at(), so tests assert the page count first.
    QString Linha(int Pagina, int Numero) const
    {
        return paginas_.at(Pagina).split(QLatin1Char('\n')).value(Numero - 1);
    }
    // A band report as a PDF reader reads it.
    static QString TextoPdf(report::Report& Relatorio)
    {
        // An empty result is the signal for "tool not installed", on which the callers skip the
        // checks that need the text. Checks placed before that skip still count on such a machine.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return QString();
        // The folder and the PDF in it are deleted on return, so the text has to be read
        // completely within this method.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("pedidos.pdf"));
        Relatorio.ExportPdf(pdf);
        QProcess process;
        // "-layout" keeps the columns of a row on one text line, which the row checks depend on,
        // and the final "-" sends the text to standard output. The encoding is fixed because the
        // output is decoded as UTF-8 below.
        process.start(pdftotext,
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Filled by VisualizaMatricial while the window is open, since the pages belong to the
    // window's RDprint1. Linha reads from here after it has closed.
    QStringList paginas_;
    int linhas_ = 0;
    // Takes the place of the print queue once a test points w.Fila at it. It records the queue
    // names and the jobs sent, and refuses the job when Falha is set. As a fixture member it
    // outlives the window that holds its address.
    FilaFalsa fila_;
};

TEST_F(ImpressaoPedido, TwoOrdersShareAPageAtLinesOneAndThirtyFive)
{
    // Three orders are the smallest number that shows both a shared page and the start of a second
    // one.
    Pedidos(3);
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        w.RadioGroup1->SetItemIndex(1);
        EXPECT_EQ(w.RadioGroup2->ItemIndex(), 2) << "the dot-matrix model selects two a page";
        VisualizaMatricial(w, 2);
    });
    ASSERT_EQ(paginas_.size(), 2);
    EXPECT_EQ(linhas_, 66);
    EXPECT_TRUE(Linha(0, 2).startsWith(QStringLiteral(" PEDIDO 201"))) << Linha(0, 2).toStdString();
    EXPECT_TRUE(Linha(0, 2).endsWith(QStringLiteral("DATA 15/03/2024")));
    // Lines are 80 columns wide, and the date is set flush with the right edge; the rule below it
    // has the same width.
    EXPECT_EQ(Linha(0, 2).size(), 80);
    EXPECT_EQ(Linha(0, 3), QString(80, QLatin1Char('-')));
    EXPECT_TRUE(Linha(0, 4).startsWith(QStringLiteral(" CLIENTE    1001 - ")));
    EXPECT_TRUE(Linha(0, 11).startsWith(QStringLiteral(" 5001    Picanha")));
    EXPECT_TRUE(Linha(0, 11).endsWith(QStringLiteral("20,00"))) << Linha(0, 11).toStdString();
    EXPECT_EQ(Linha(0, 29).trimmed(), QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
    EXPECT_EQ(Linha(0, 30).trimmed(), QStringLiteral("NAO ACEITAREMOS RECLAMACOES POSTERIORES"));
    EXPECT_TRUE(Linha(0, 36).startsWith(QStringLiteral(" PEDIDO 202")));
    EXPECT_EQ(Linha(0, 63).trimmed(), QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
    EXPECT_TRUE(Linha(1, 2).startsWith(QStringLiteral(" PEDIDO 203")));
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido WHERE impresso = 1"), "0")
        << "a preview marks nothing";
}

TEST_F(ImpressaoPedido, ItemsThatLeaveThePageContinueBelowTheMark)
{
    Pedidos(1);
    MaisItens(201, 18); // 20 items
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) { VisualizaMatricial(w, 1); });
    ASSERT_EQ(paginas_.size(), 2);
    EXPECT_EQ(linhas_, 33);
    EXPECT_FALSE(Linha(0, 28).trimmed().isEmpty()) << "the 18th item on L+27";
    // The mark has 12 characters, so 68 blanks before it bring the line to exactly 80 columns,
    // flush right.
    EXPECT_EQ(Linha(0, 29), QString(68, QLatin1Char(' ')) + QStringLiteral("**Continua**"));
    // The closing lines belong to the end of the order, so a page that is continued must not carry
    // them.
    EXPECT_FALSE(paginas_.at(0).contains(QStringLiteral("FAVOR CONFERIR")));
    EXPECT_TRUE(Linha(1, 1).trimmed().isEmpty());
    EXPECT_TRUE(Linha(1, 12).startsWith(QStringLiteral(" 5001"))) << "the 19th item on L+11";
    EXPECT_TRUE(Linha(1, 12).endsWith(QStringLiteral("12,50")));
    EXPECT_TRUE(Linha(1, 13).startsWith(QStringLiteral(" 5001")));
    EXPECT_TRUE(Linha(1, 14).trimmed().isEmpty());
    EXPECT_EQ(Linha(1, 29).trimmed(), QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
    EXPECT_EQ(Linha(1, 30).trimmed(), QStringLiteral("NAO ACEITAREMOS RECLAMACOES POSTERIORES"));
}

TEST_F(ImpressaoPedido, ContinuousPaperIsRefusedForTheDotMatrixModel)
{
    Pedidos(1);
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        w.RadioGroup1->SetItemIndex(1);
        // The message is announced before the index is set, because the refusal comes up from
        // within SetItemIndex. Index 0 is the refused paper, and the choice must fall back to 2,
        // the value that the model selected.
        Espera(QStringLiteral("Opção não permitida para \"Venda (Matricial)\""), vcl::mtInformation);
        w.RadioGroup2->SetItemIndex(0);
        EXPECT_EQ(w.RadioGroup2->ItemIndex(), 2);
        EXPECT_FALSE(w.CheckBox2->Enabled()) << "for \"Distribuição\" only";
        // Index 2 is the distribution model, which switches the check box on.
        w.RadioGroup1->SetItemIndex(2);
        EXPECT_TRUE(w.CheckBox2->Enabled());
    });
}

TEST_F(ImpressaoPedido, TheWindowShowsItsOptionsWholeResizesAndPreviewsOnAltV)
{
    Pedidos(1);
    bool previewed = false;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        // The window is shown first so that the layout has given the controls their real heights
        // before they are measured.
        w.show();
        EXPECT_EQ(w.BorderStyle(), vcl::bsSizeable);
        // A group lower than its minimum hint, or a button lower than its size hint, would cut off
        // its text.
        for (vcl::TRadioGroup* g : {w.RadioGroup1, w.RadioGroup2}) {
            QWidget* grupo = g->Widget();
            EXPECT_GE(grupo->height(), grupo->minimumSizeHint().height()) << g->Caption().toStdString();
            for (QWidget* item : grupo->findChildren<QRadioButton*>())
                EXPECT_GE(item->height(), item->sizeHint().height()) << g->Caption().toStdString();
        }
        EXPECT_GE(w.CheckBox2->Widget()->height(), w.CheckBox2->Widget()->sizeHint().height());
        // Visualiza is not used here because it clicks the button. The preview must come from the
        // key alone, and the flag proves that it did.
        driver().ExpectModal(QStringLiteral("TF_Preview"), [&](vcl::TForm& f) {
            previewed = true;
            f.Close();
        });
        // The key is sent to the control that has the focus inside the options, so the shortcut is
        // tried from where a user would be, and the focus must be back there once the preview
        // closes.
        w.RadioGroup1->SetFocus();
        testsupport::ScriptedUi::Key(w.RadioGroup1->FocusWidget(), Qt::Key_V, Qt::AltModifier);
        // The keys typed after the preview reach the options again.
        EXPECT_EQ(w.ActiveControl(), w.RadioGroup1);
    });
    EXPECT_TRUE(previewed) << "Alt+V is the preview";
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ImpressaoPedido, APrintThatSucceededMarksTheOrdersPrinted)
{
    Pedidos(2);
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        // The queue is set before the print button is clicked, so the job ends up in fila_, where
        // it can be counted.
        w.Fila = &fila_;
        w.RadioGroup1->SetItemIndex(1);
        driver().ExpectPrintDialog(
            {true, [](vcl::PrintRequest& r) { r.PrinterName = QStringLiteral("matricial"); }});
        Clica(w.B_Imprime);
    });
    // Both orders travel in one job, sent to the queue named in the print dialog.
    ASSERT_EQ(fila_.Enviados.size(), 1);
    EXPECT_EQ(fila_.Filas, QStringList{QStringLiteral("matricial")});
    EXPECT_EQ(visto("SELECT string_agg(numero_pedido::text, ',' ORDER BY 1) FROM vorta_ven.pedido WHERE "
                    "impresso = 1"),
        "201,202");
}

TEST_F(ImpressaoPedido, APrintThatFailedMarksNothing)
{
    Pedidos(2);
    // The queue refuses the job although the print dialog is accepted, so the failure comes after
    // the user's last choice and before the orders would be marked.
    fila_.Falha = true;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        w.Fila = &fila_;
        w.RadioGroup1->SetItemIndex(1);
        driver().ExpectPrintDialog();
        Clica(w.B_Imprime);
    });
    // The whole list is compared, so the queue's message must be reported exactly once and with no
    // other error beside it.
    EXPECT_EQ(erros_, QStringList{QStringLiteral("fila parada")});
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_ven.pedido WHERE impresso = 1"), "0");
}

TEST_F(ImpressaoPedido, TheSalesReportReadsBackFromPdf)
{
    Pedidos(2);
    // One note has text and the other just two blanks, which must count as empty. The first prints
    // under the caption "PEDIDO:", the second would print under "EXPEDIÇÃO:".
    exec(conn(),
        "UPDATE vorta_ven.pedido SET observacao_pedido = 'Entregar cedo', observacao = '  ' "
        "WHERE sequencial_pedido = 201");
    // Stored as 14 bare digits, so the punctuation found in the report can come only from the
    // mask: 12345678000195 becomes 12.345.678/0001-95.
    exec(conn(), "UPDATE vorta_fis.empresa SET cgc = '12345678000195'");
    QString texto;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        Visualiza(w);
        texto = TextoPdf(w.Report1);
    });
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(texto.contains(QStringLiteral("Pedidos de Venda")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Número Pedido:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Picanha")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PEDIDO: Entregar cedo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("EXPEDIÇÃO:"))) << "a blank note prints no caption";
    EXPECT_TRUE(texto.contains(QStringLiteral("12.345.678/0001-95"))) << "the company's CNPJ in its mask";
    // The species with its code, as the order's print names it.
    EXPECT_TRUE(texto.contains(QStringLiteral("1 - Boleto")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("202")));
}

// The unit column names the unit: the weight unit for an item sold by
// weight, "Und" for one sold by the unit.
TEST_F(ImpressaoPedido, TheSalesReportsUnitColumnNamesTheUnit)
{
    Pedidos(1);
    // Product 1 is sold by weight ('P') and product 5 by the unit ('U'). Product 5 also has 'KG'
    // in both unit columns, so a report that printed those columns without looking at tipo_unidade
    // would show KG instead of "Und".
    exec(conn(), R"SQL(
        UPDATE vorta_ven.produto SET unidade_peso = 'KG', tipo_unidade = 'P' WHERE sequencial_produto = 1;
        INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido,
            unidade, unidade_peso)
        VALUES (5, 5005, 'Caixa Fechada', 'U', 2.5, 'KG', 'KG');
        INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
            codigo_produto, quantidade, valor_unitario)
        VALUES (20190, 201, 5, 5005, 4, 10);
    )SQL");
    QString texto;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        Visualiza(w);
        texto = TextoPdf(w.Report1);
    });
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Rows are picked out by the product's description. simplified() reduces each run of blanks to
    // one, so the unit can be matched with a single blank on either side whatever the column
    // widths are.
    QStringList peso, unidade;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        if (linha.contains(QStringLiteral("Picanha")))
            peso << linha.simplified();
        if (linha.contains(QStringLiteral("Caixa Fechada")))
            unidade << linha.simplified();
    }
    // Without these two checks the loops below would pass on empty lists and prove nothing.
    ASSERT_FALSE(peso.isEmpty()) << texto.toStdString();
    ASSERT_FALSE(unidade.isEmpty()) << texto.toStdString();
    for (const QString& linha : peso) {
        EXPECT_TRUE(linha.contains(QStringLiteral(" KG "))) << linha.toStdString();
        EXPECT_FALSE(linha.contains(QStringLiteral("Peso"))) << linha.toStdString();
    }
    for (const QString& linha : unidade)
        EXPECT_TRUE(linha.contains(QStringLiteral(" Und "))) << linha.toStdString();
}

TEST_F(ImpressaoPedido, TheDistributionReportLeavesOutPrintedOrdersWhenAsked)
{
    Pedidos(2);
    // Marked directly in the database, so the test does not depend on a print having worked.
    exec(conn(), "UPDATE vorta_ven.pedido SET impresso = 1 WHERE sequencial_pedido = 201");
    QString texto;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        // The model is chosen before the box is ticked, because the box is enabled for this model
        // and not for the dot-matrix one.
        w.RadioGroup1->SetItemIndex(2);
        w.CheckBox2->SetChecked(true);
        Visualiza(w);
        // Order 202 is the one left. The count is read here because the query belongs to the
        // window.
        EXPECT_EQ(w.Q_Pedidos->RecordCount(), 1);
        texto = TextoPdf(w.Report2);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char('\n')).toStdString();
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(texto.contains(QStringLiteral("Qtde. Solicitada")));
    EXPECT_TRUE(texto.contains(QStringLiteral("202")));
    EXPECT_FALSE(texto.contains(QStringLiteral("201")));
}

// Product 1 in ICMS group 7, whose rule for category 1 and the client's
// state GO charges 12 % ICMS and 10 % IPI.
class ImpostosPedido : public ImpressaoPedido
{
protected:
    void SetUp() override
    {
        // The base set-up runs first: the statements below use its connection and update rows that
        // must already exist.
        ImpressaoPedido::SetUp();
        // Both flags are on, the setting that recovers IPI and the company that contributes it.
        // IPI is charged when the two hold together, and the cases below turn off one at a time.
        exec(conn(), R"SQL(
            INSERT INTO vorta_ven.grupo_icms VALUES (7);
            UPDATE vorta_ven.produto SET codigo_grupo_icms = 7 WHERE sequencial_produto = 1;
            INSERT INTO vorta_ven.item_grupo_icms (codigo_grupo_icms, destino, sequencial_categoria_pedido,
                aliquota_icms, aliquota_ipi) VALUES (7, 'GO', 1, 12, 10);
            UPDATE vorta.config_vorta SET recupera_ipi = 1;
            UPDATE vorta_fis.empresa SET contribuinte_ipi = 1;
        )SQL");
    }
    // Each item of an order: "rates/IPI/total/divergence".
    QStringList Itens(int Pedido)
    {
        // The window is created for its item query and is not shown. It goes away on return, so
        // the rows are copied out as text.
        TF_DigitacaoPedidoParametroRelatorio w(&Lista());
        // The order number must be set before Open, which runs the query with it.
        w.Q_ItemPedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(Pedido);
        w.Q_ItemPedido->Open();
        QStringList linhas;
        for (; !w.Q_ItemPedido->Eof(); w.Q_ItemPedido->Next()) {
            auto campo = [&w](const char* nome) {
                return w.Q_ItemPedido->FieldByName(QLatin1String(nome))->AsString();
            };
            // Numbers come out with a decimal comma, as in "16,5". The last part is "*" for an
            // item without a matching tax rule and empty otherwise, which is why a good item ends
            // in a slash.
            linhas << campo("ALIQ_ICMS") + QLatin1Char('/') + campo("ALIQ_IPI") + QLatin1Char('/')
                    + campo("VALOR_IPI") + QLatin1Char('/') + campo("TOTAL_ITEM") + QLatin1Char('/')
                    + campo("PROBLEMA_CADASTRAL");
        }
        return linhas;
    }
};

struct CasoImposto
{
    // Becomes part of the test's name, so it must be unique in the list and hold just letters and
    // digits.
    const char* nome;
    // SQL run after the common freight update, so it can override that too; it may be empty.
    const char* preparo;
    // Items of 200 and 150 with a freight of 35.
    const char* item1;
    const char* item2;
};

// Found by googletest through the namespace of CasoImposto, so it has to stay beside it. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const CasoImposto& c, std::ostream* os)
{
    *os << c.nome;
}

// The parameter comes from WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class ImpostosCasos : public ImpostosPedido, public ::testing::WithParamInterface<CasoImposto>
{
};

TEST_P(ImpostosCasos, IpiAndTheFreightShareMakeTheItemTotal)
{
    const CasoImposto& c = GetParam();
    Pedido(201, Tipo::Aprovado);
    // The case's own statement comes last on purpose: "FreteFob" changes the 'C' set here to 'F'.
    exec(conn(), std::string("UPDATE vorta_ven.pedido SET tipo_frete = 'C', valor_frete = 35; ") + c.preparo);
    EXPECT_EQ(Itens(201), (QStringList{QString::fromUtf8(c.item1), QString::fromUtf8(c.item2)}));
}

// The freight of 35 is shared by value: 35 x 200 / 350 = 20 and 35 x 150 / 350 = 15. With 'C' the
// share joins the IPI base: 220 + 10 % = 242 and 165 + 16,5 = 181,5. With 'F' it stays out: 200 +
// 20 = 220 and 150 + 15 = 165. Those totals equal the ones with freight and no IPI, so the IPI
// column is what tells them apart. A rule for another region does not match: rates of 0 and the
// mark.
INSTANTIATE_TEST_SUITE_P(Impostos, ImpostosCasos,
    ::testing::Values(CasoImposto{"CifComIpi", "", "12/10/22/242/", "12/10/16,5/181,5/"},
        CasoImposto{"SemRecuperarIpi", "UPDATE vorta.config_vorta SET recupera_ipi = 0", "12/0/0/220/",
            "12/0/0/165/"},
        CasoImposto{"EmpresaSemIpi", "UPDATE vorta_fis.empresa SET contribuinte_ipi = 0", "12/0/0/220/",
            "12/0/0/165/"},
        CasoImposto{
            "FreteFob", "UPDATE vorta_ven.pedido SET tipo_frete = 'F'", "12/10/20/220/", "12/10/15/165/"},
        CasoImposto{"OutraRegiao", "UPDATE vorta_ven.item_grupo_icms SET sequencial_regiao_venda = 9",
            "0/0/0/220/*", "0/0/0/165/*"}),
    [](const ::testing::TestParamInfo<CasoImposto>& info) { return std::string(info.param.nome); });

TEST_F(ImpostosPedido, ModelBPrintsEveryOrderWithItsTaxesOneAPage)
{
    // Must be set before the window opens, as the model shows in its initial state: both choices
    // are preset and locked.
    exec(conn(), "UPDATE vorta_ven.categoria_pedido SET modelo_impressao_pedido = 'B'");
    Pedidos(2);
    QString texto;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        EXPECT_EQ(w.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(w.RadioGroup2->ItemIndex(), 1);
        EXPECT_FALSE(w.RadioGroup1->Enabled());
        EXPECT_FALSE(w.RadioGroup2->Enabled());
        Visualiza(w);
        // Every item has its tax rule here, so the divergence label stays hidden; the text check
        // further down confirms it in the PDF.
        EXPECT_FALSE(w.ppLabelCadastroB->Visible);
        texto = TextoPdf(w.RepModeloB);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char('\n')).toStdString();
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* t : {"ICMS (%)", "Total Item", "Ordem Entrega:", "Usuário:", "5001 Picanha", "01", "02"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texto.contains(QStringLiteral("Divergência")));
    // One order a page: the second starts the second page.
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // pdftotext ends each page with a form feed, so the pieces are the pages and the empty one
    // after the last is dropped. The assertion also protects the two index accesses below.
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("201")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("202")));
}

TEST_F(ImpostosPedido, AnItemWithoutAnIcmsRuleMarksTheSalesReport)
{
    // The rule from the set-up belongs to group 7, so moving the products to group 8 leaves their
    // items without one.
    exec(conn(), "UPDATE vorta_ven.produto SET codigo_grupo_icms = 8");
    Pedidos(1);
    exec(conn(),
        "UPDATE vorta_ven.pedido SET observacao_pedido = 'Entregar cedo', observacao = 'Doca 3', "
        "observacao_nota = 'Nota única'");
    QString texto;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        Visualiza(w);
        EXPECT_TRUE(w.ppLabelCadastro->Visible);
        // The divergence line and the notes, however many lines, never overlap.
        const report::Document documento = w.Report1.Prepare();
        // Positions are taken from the prepared pages, as the PDF text could not show an overlap.
        QList<QRectF> divergencia, notas;
        for (const report::Page& pagina : documento.Pages)
            for (const report::PageItem& item : pagina.Items) {
                if (item.Text.startsWith(QStringLiteral("* Divergência")))
                    divergencia << item.Rect;
                else if (item.Text.startsWith(QStringLiteral("EXPEDIÇÃO:"))
                    || item.Text.startsWith(QStringLiteral("FATURAMENTO:")))
                    notas << item.Rect;
            }
        // One divergence line and two notes are expected, one from observacao and one from
        // observacao_nota; the "PEDIDO:" note is not collected. A failure leaves this lambda
        // alone, with texto still empty.
        ASSERT_EQ(divergencia.size(), 1);
        ASSERT_EQ(notas.size(), 2);
        for (const QRectF& nota : notas)
            EXPECT_FALSE(nota.intersects(divergencia.front()));
        texto = TextoPdf(w.Report1);
    });
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The PDF joins "fi" into one glyph; the end of the line reads plainly.
    EXPECT_TRUE(texto.contains(QStringLiteral("Produto com problemas cadastrais (Ex: Grupo de ICMS)")));
}

// Printing from the previews reaches the printer or the file chosen in the
// print dialog: the band report through the spooler to a PDF queue, the band
// report and the dot-matrix job to a "Print to File" PDF.
TEST_F(ImpressaoPedido, TheSalesReportPrintedFromThePreviewReachesThePdfQueue)
{
    if (testsupport::PastaCups().isEmpty())
        GTEST_SKIP() << "no print spooler: run through scripts/test";
    const QString saida = testsupport::ArquivoFila("pdf.out");
    // Kept in a named variable so that the reservation lasts until the end of the test and not
    // just for this statement.
    const auto fila = testsupport::ReservaFila(saida);
    // Removes what an earlier job left behind, so the PDF read below can only be this one.
    QFile::remove(saida);
    Pedidos(2);
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        driver().ExpectModal(QStringLiteral("TF_Preview"), [&](vcl::TForm& f) {
            // Queued inside the preview's script, right before the click that opens the print
            // dialog.
            driver().ExpectPrintDialog(
                {true, [](vcl::PrintRequest& r) { r.PrinterName = QStringLiteral("velmoro-pdf"); }});
            Clica(dynamic_cast<kalder2::TF_Preview&>(f).B_Imprime);
            f.Close();
        });
        Clica(w.B_Visualiza);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char('\n')).toStdString();
    // The job is received before its text is read, since the spooler writes the file on its own
    // time.
    const QByteArray pdf = testsupport::TrabalhoRecebido(saida);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << pdf.left(40).toStdString();
    // The qualifier is needed: the fixture's own TextoPdf takes a report and would hide this one,
    // which takes a file path.
    const QString texto = testsupport::TextoPdf(saida);
    EXPECT_TRUE(texto.contains(QStringLiteral("Pedidos de Venda"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Picanha")));
    EXPECT_TRUE(texto.contains(QStringLiteral("202")));
}

TEST_F(ImpressaoPedido, PrintToFileFromThePreviewWritesTheReportAsPdf)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("pedidos.pdf"));
    Pedidos(2);
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        driver().ExpectModal(QStringLiteral("TF_Preview"), [&](vcl::TForm& f) {
            driver().ExpectPrintDialog({true, [&](vcl::PrintRequest& r) {
                                            // An empty printer name together with an output file
                                            // is how "Print to File" reaches the program.
                                            r.PrinterName.clear();
                                            r.OutputFileName = arquivo;
                                        }});
            Clica(dynamic_cast<kalder2::TF_Preview&>(f).B_Imprime);
            f.Close();
        });
        Clica(w.B_Visualiza);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char('\n')).toStdString();
    const QString texto = testsupport::TextoPdf(arquivo);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(texto.contains(QStringLiteral("Pedidos de Venda"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Picanha")));
}

TEST_F(ImpressaoPedido, TheDotMatrixPreviewPrintsToTheQueueOrToAFileAndMarksTheOrders)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("matricial.pdf"));
    Pedidos(2);
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        // Set before the preview opens, so that a print started from there goes to fila_ as well.
        w.Fila = &fila_;
        w.RadioGroup1->SetItemIndex(1);
        driver().ExpectModal(QStringLiteral("TRDprintPreview"), [&](vcl::TForm& f) {
            auto& preview = dynamic_cast<rdprint::TRDprintPreview&>(f);
            EXPECT_TRUE(preview.B_Imprime->Visible());
            driver().ExpectPrintDialog(
                {true, [](vcl::PrintRequest& r) { r.PrinterName = QStringLiteral("matricial"); }});
            Clica(preview.B_Imprime);
            // The second answer is queued after the first click has used up its own, so each print
            // gets the dialog meant for it.
            driver().ExpectPrintDialog({true, [&](vcl::PrintRequest& r) {
                                            r.PrinterName.clear();
                                            r.OutputFileName = arquivo;
                                        }});
            Clica(preview.B_Imprime);
            f.Close();
        });
        Clica(w.B_Visualiza);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char('\n')).toStdString();
    // Two prints but one queue entry: the one sent to the file must not reach the queue as well.
    EXPECT_EQ(fila_.Filas, QStringList{QStringLiteral("matricial")}) << "the file took the second print";
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    // Printing from the preview marks the orders, unlike a preview that is just closed.
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido WHERE impresso = 1"), "2");
}

} // namespace
