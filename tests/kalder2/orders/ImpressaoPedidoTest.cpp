// Order printing from the list: the dot-matrix layout read as page text (two
// orders a page, the continuation, the refused "Contínuo"), the printed mark
// set only after a print that succeeded, and the band reports read back from
// PDF.
#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"

#include "support/QtPrinters.h"

#include "data/Query.h"
#include "rdprint/FilaImpressao.h"
#include "rdprint/RDprint.h"
#include "rtl/Exceptions.h"
#include "vcl/Button.h"
#include "vcl/Guard.h"
#include "vcl/CheckBox.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpeedButton.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoParametroRelatorio;
using orderstest::OrdersTest;
using orderstest::Tipo;

namespace {

template <class B> void Clica(B* botao)
{
    vcl::Dispatch(botao, [botao] { botao->Click(); });
}

class FilaFalsa : public rdprint::TFilaImpressao
{
public:
    void Envia(const QString& Fila, const QByteArray& Dados, const QString&) override
    {
        if (Falha)
            throw rtl::Exception(QStringLiteral("fila parada"));
        Filas << Fila;
        Enviados << Dados;
    }
    bool Falha = false;
    QStringList Filas;
    QList<QByteArray> Enviados;
};

class ImpressaoPedido : public OrdersTest
{
protected:
    // Orders 201 .. 200 + Quantidade, listed and all ticked.
    void Pedidos(int Quantidade)
    {
        for (int i = 1; i <= Quantidade; ++i)
            Pedido(200 + i, Tipo::Aprovado);
        Pesquisa("2024-03-01", "2024-03-31");
        Clica(Lista().b_SelecionarTodos);
    }
    // Quantidade items more on an order, after its two.
    void MaisItens(int Sequencial, int Quantidade)
    {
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
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoParametroRelatorio"), [&](vcl::TForm& f) {
            Acao(dynamic_cast<TF_DigitacaoPedidoParametroRelatorio&>(f));
            f.Close();
        });
        Clica(Lista().B_Print);
    }
    // The dot-matrix model previewed; Paginas gets the pages as text.
    void VisualizaMatricial(TF_DigitacaoPedidoParametroRelatorio& w, int Formato)
    {
        w.RadioGroup1->SetItemIndex(1);
        w.RadioGroup2->SetItemIndex(Formato);
        driver().ExpectModal(QStringLiteral("TRDprintPreview"), [](vcl::TForm& f) { f.Close(); });
        Clica(w.B_Visualiza);
        linhas_ = w.RDprint1->Paginas().empty() ? 0 : w.RDprint1->TamanhoQteLinhas();
        for (const rdprint::TPagina& p : w.RDprint1->Paginas())
            paginas_ << p.Texto(linhas_);
    }
    QString Linha(int Pagina, int Numero) const
    {
        return paginas_.at(Pagina).split(QLatin1Char('\n')).value(Numero - 1);
    }
    // A band report as a PDF reader reads it.
    static QString TextoPdf(report::Report& Relatorio)
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            return QString();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("pedidos.pdf"));
        Relatorio.ExportPdf(pdf);
        QProcess process;
        process.start(pdftotext,
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QStringList paginas_;
    int linhas_ = 0;
    FilaFalsa fila_;
};

TEST_F(ImpressaoPedido, TwoOrdersShareAPageAtLinesOneAndThirtyFive)
{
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
    EXPECT_EQ(Linha(0, 29), QString(68, QLatin1Char(' ')) + QStringLiteral("**Continua**"));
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
        Espera(QStringLiteral("Opção não permitida para \"Venda (Matricial)\""), vcl::mtInformation);
        w.RadioGroup2->SetItemIndex(0);
        EXPECT_EQ(w.RadioGroup2->ItemIndex(), 2);
        EXPECT_FALSE(w.CheckBox2->Enabled()) << "for \"Distribuição\" only";
        w.RadioGroup1->SetItemIndex(2);
        EXPECT_TRUE(w.CheckBox2->Enabled());
    });
}

TEST_F(ImpressaoPedido, APrintThatSucceededMarksTheOrdersPrinted)
{
    Pedidos(2);
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        w.Fila = &fila_;
        w.RadioGroup1->SetItemIndex(1);
        driver().ExpectPrintDialog(
            {true, [](vcl::PrintRequest& r) { r.PrinterName = QStringLiteral("matricial"); }});
        Clica(w.B_Imprime);
    });
    ASSERT_EQ(fila_.Enviados.size(), 1);
    EXPECT_EQ(fila_.Filas, QStringList{QStringLiteral("matricial")});
    EXPECT_EQ(visto("SELECT string_agg(numero_pedido::text, ',' ORDER BY 1) FROM vorta_ven.pedido WHERE "
                    "impresso = 1"),
        "201,202");
}

TEST_F(ImpressaoPedido, APrintThatFailedMarksNothing)
{
    Pedidos(2);
    fila_.Falha = true;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        w.Fila = &fila_;
        w.RadioGroup1->SetItemIndex(1);
        driver().ExpectPrintDialog();
        Clica(w.B_Imprime);
    });
    EXPECT_EQ(erros_, QStringList{QStringLiteral("fila parada")});
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_ven.pedido WHERE impresso = 1"), "0");
}

TEST_F(ImpressaoPedido, TheSalesReportReadsBackFromPdf)
{
    Pedidos(2);
    exec(conn(),
        "UPDATE vorta_ven.pedido SET observacao_pedido = 'Entregar cedo' WHERE sequencial_pedido = 201");
    QString texto;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        driver().ExpectModal(QStringLiteral("TF_Preview"), [](vcl::TForm& f) { f.Close(); });
        Clica(w.B_Visualiza);
        texto = TextoPdf(w.Report1);
    });
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(texto.contains(QStringLiteral("Pedidos de Venda")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Número Pedido:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Picanha")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PEDIDO: Entregar cedo")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("202")));
}

TEST_F(ImpressaoPedido, TheDistributionReportLeavesOutPrintedOrdersWhenAsked)
{
    Pedidos(2);
    exec(conn(), "UPDATE vorta_ven.pedido SET impresso = 1 WHERE sequencial_pedido = 201");
    QString texto;
    Imprime([&](TF_DigitacaoPedidoParametroRelatorio& w) {
        w.RadioGroup1->SetItemIndex(2);
        w.CheckBox2->SetChecked(true);
        driver().ExpectModal(QStringLiteral("TF_Preview"), [](vcl::TForm& f) { f.Close(); });
        Clica(w.B_Visualiza);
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

} // namespace
