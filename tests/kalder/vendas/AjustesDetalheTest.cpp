// Small behaviours of the detail window that a user meets at once: a new
// row that saves as it starts, the order print model a row without one
// shows, the delivery-date box's place, and a week cell typed without Tab
// or Enter that the save writes.

#include "VendasFixture.h"

#include "vendas/abas/AbaDataEntrega.h"
#include "vendas/U_ParametrosVenda.h"
#include "vendas/U_ParametrosVendaDetalhe.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxDBCheckBox.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QLayout>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using vcl::TForm;

// Each test drives the real detail window through a modal handler and then, where a save matters,
// reads the table with SQL, so a value counts only once it has reached the database.
class AjustesDetalhe : public vendastest::VendasTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the update then works on what it prepared. It has no
        // WHERE, so it sets every row of parametros to 'N'.
        VendasTest::SetUp();
        exec(conn(), "UPDATE vorta_ven.parametros SET imprime_etq_cliente_expedicao = 'N'");
    }
};

TEST_F(AjustesDetalhe, ANewRowSavesWithItsRuralProducerSeriesEmpty)
{
    kalder::TF_ParametrosVenda* lista = Lista();
    // The handler is registered before the click on btnNovo, because the window opens during that
    // click and the lambda has to be waiting for it.
    driver().ExpectModal(QStringLiteral("TF_ParametrosVendaDetalhe"), [&](TForm&) {
        EXPECT_TRUE(Campo("SERIE_NFE_ENT_PRODUTOR_RURAL")->IsNull());
        EXPECT_TRUE(Campo("SERIE_NFE_SAI_PRODUTOR_RURAL")->IsNull());
        EXPECT_EQ(Campo("SERIE")->AsString(), QStringLiteral("1")) << "the other series keep 1";
        Campo("CODIGO_EMPRESA")->SetAsFloat(3);
        vendastest::ProntaParaGravar(*lista->MainTable);
        Clica(D()->B_Grava);
    });
    Clica(lista->btnNovo);
    SemErros();
    // coalesce turns a null into '-', which keeps the concatenation from becoming null as a whole
    // and tells null from an empty string: two nulls and serie 1 give "--1", two empty strings
    // would give just "1".
    EXPECT_EQ(
        Visto("SELECT coalesce(serie_nfe_ent_produtor_rural, '-') || coalesce(serie_nfe_sai_produtor_rural, "
              "'-') || serie FROM vorta_ven.parametros WHERE codigo_empresa = 3"),
        "--1");
}

TEST_F(AjustesDetalhe, ARowWithoutAPrintModelShowsModelAAndKeepsItsColumnEmpty)
{
    // Company 2 is the contrast: 'B' must select index 1, so a group stuck on its first item would
    // fail even though company 1 expects index 0.
    exec(conn(), "UPDATE vorta_ven.parametros SET modelo_impressao_pedido = 'B' WHERE codigo_empresa = 2");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        auto* modelo = Controle<vcl::TDBRadioGroup>(d, "rgModeloImpressaoPedido");
        // A failed ASSERT leaves only the lambda, which is enough to protect the uses of modelo
        // below; the rest of the test still runs.
        ASSERT_NE(modelo, nullptr);
        EXPECT_EQ(modelo->ItemIndex(), 0);
        EXPECT_EQ(modelo->Value(), QStringLiteral("A"));
        EXPECT_TRUE(Campo("MODELO_IMPRESSAO_PEDIDO")->IsNull()) << "shown, not written";
    });
    Altera(2, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        EXPECT_EQ(Controle<vcl::TDBRadioGroup>(d, "rgModeloImpressaoPedido")->ItemIndex(), 1);
    });
    SemErros();
}

TEST_F(AjustesDetalhe, TheDeliveryDateBoxStandsAtTheLeftOfItsRow)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        Ativa(d, QStringLiteral("Pedido/Data Entrega"));
        vcl::TcxDBCheckBox* caixa = d.AbaDataEntrega->ckbValidarDataEntregaPedido;
        QLayout* linha = caixa->parentWidget()->layout();
        ASSERT_NE(linha, nullptr);
        // indexOf gives -1 when the box is not directly in this layout, and itemAt(-1) gives null,
        // so the next assertion catches a box that was moved elsewhere.
        QLayoutItem* item = linha->itemAt(linha->indexOf(caixa));
        ASSERT_NE(item, nullptr);
        // The mask drops the vertical bits, so left combined with a vertical centring still
        // passes.
        EXPECT_EQ(item->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_EQ(caixa->layoutDirection(), Qt::LeftToRight);
    });
    SemErros();
}

TEST_F(AjustesDetalhe, AWeekCellTypedWithoutTabOrEnterIsWrittenBySavingTheRow)
{
    // Seeds seven weekday rows with the same times, 17:00 stored as a fraction of a day. The .0
    // matters: 17 / 24 in integers would be 0.
    exec(conn(), R"SQL(
        UPDATE vorta_ven.parametros SET validar_data_entrega_pedido = 1, tipo_validacao_data_entrega = 'R',
                                        dias_maximo_entrega = 30 WHERE codigo_empresa = 1;
        INSERT INTO vorta_ven.parametros_dt_entrega_ped (codigo_empresa, dia_semana, ate_horario, ate_numero_dias,
                                                         apos_horario, apos_numero_dias)
        SELECT 1, d, 17 / 24.0, 1, 17 / 24.0, 2 FROM generate_series(1, 7) d;
    )SQL");
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm& f) {
        kalder::TAbaDataEntrega& a = *d.AbaDataEntrega;
        vcl::TcxGridTableView* v = a.cxGridDataEntregaPedidoDBTV;
        // Record 1 is the second row, counted from zero, which is the row of dia_semana 2 checked
        // below.
        v->SetCellEditText(
            1, v->GetColumnByFieldName(QStringLiteral("DESC_ATE_HORARIO")), QStringLiteral("18:30"));
        // The typed text has put the dataset in edit but is not posted yet, so the save click has
        // to post it.
        ASSERT_EQ(a.Q_TabelaHorariosDataEntrega->State(), data::dsEdit);
        Clica(d.B_Grava);
        EXPECT_TRUE(f.CheckModalResult()) << "saved and closed";
    });
    SemErros();
    EXPECT_EQ(Visto("SELECT vorta.converte_numero_em_horas(ate_horario) || ' ' || apos_numero_dias "
                    "FROM vorta_ven.parametros_dt_entrega_ped WHERE codigo_empresa = 1 AND dia_semana = 2"),
        "18:30 2");
    // Seven rows were seeded at 17:00 and one was changed, so six must remain; any other count
    // means the edit spread or was lost.
    EXPECT_EQ(Visto("SELECT count(*) FROM vorta_ven.parametros_dt_entrega_ped WHERE codigo_empresa = 1 "
                    "AND ate_horario = 17 / 24.0"),
        "6");
}

} // namespace
