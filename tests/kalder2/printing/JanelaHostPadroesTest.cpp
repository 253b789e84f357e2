// What a dispatcher sees on opening the host's certificate windows: grid
// captions, the defaults of the document's fields, every entry box labelled,
// and windows that fit a 1366 x 768 screen.
#include "CertificadoFixture.h"
#include "support/CaseName.h"

#include "rtl/DateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DBGridColumns.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"

#include <gtest/gtest.h>

#include <QLabel>

using certtest::CertificadoTest;

namespace {

QStringList Titulos(const vcl::TDBGrid& Grade)
{
    QStringList titulos;
    for (int i = 0; i < Grade.Columns()->Count(); ++i)
        titulos << Grade.Columns()->Items(i)->Title()->Caption();
    return titulos;
}

QStringList Rotulos(const QWidget& Janela)
{
    QStringList rotulos;
    for (const QLabel* l : Janela.findChildren<QLabel*>())
        rotulos << l->text();
    return rotulos;
}

using JanelaHostPadroesTest = CertificadoTest;

TEST_F(JanelaHostPadroesTest, TheGridsShowCaptionsInsteadOfColumnNames)
{
    Janela().Show();
    EXPECT_EQ(Titulos(*Janela().DBGrid1),
        QStringList({QStringLiteral("Romaneio"), QStringLiteral("Placa"), QStringLiteral("Data Saída"),
            QStringLiteral("Nº Lacre")}));
    EXPECT_EQ(Titulos(*Janela().DBGrid2),
        QStringList({QStringLiteral("Sequencial"), QStringLiteral("Pedido"), QStringLiteral("Cliente"),
            QStringLiteral("Observação do Certificado")}));
    EXPECT_EQ(Titulos(*Avulsa().DBGrid1),
        QStringList({QStringLiteral("Produto"), QStringLiteral("Descrição"), QStringLiteral("Peso (kg)"),
            QStringLiteral("Volume"), QStringLiteral("Natureza")}));
}

TEST_F(JanelaHostPadroesTest, TheDocumentStartsTodayOnTheFirstModelWithTheLoadListsSeal)
{
    // A window as the host opens it (the fixture's own has the date cleared for the layouts).
    auto* janela = new host::TF_CertificadoInspecao(&App(), 1, &CertificadoTest::Exportacao, Fila());
    EXPECT_EQ(janela->edit_data_emissao->Date(), rtl::EncodeDate(2026, 3, 15));
    EXPECT_EQ(janela->ComboModelo->ItemIndex(), 0);
    EXPECT_EQ(janela->ComboModelo->Text(), QStringLiteral("Certificado Sanitário - Norvado"));
    EXPECT_EQ(janela->AdrockDateTimeEdit3->Time(), 0) << "no load list yet";
    janela->Show();
    // Load list 7 left at 08:30 with seal 555.
    EXPECT_NEAR(janela->AdrockDateTimeEdit3->Time(), rtl::EncodeTime(8, 30, 0, 0), 1e-6);
    EXPECT_EQ(janela->edtNLacre->Text(), QStringLiteral("555"));
    delete janela;
}

// "Data Emissão" is a checkable date: unticked it is empty (the layouts then
// take their own date) and cannot be edited; ticked again it starts at today.
TEST_F(JanelaHostPadroesTest, TheIssueDateCanBeEmptiedAndStartsAtTodayAgain)
{
    auto* janela = new host::TF_CertificadoInspecao(&App(), 1, &CertificadoTest::Exportacao, Fila());
    janela->Show();
    vcl::TCheckBox* marca = janela->chkDataEmissao;
    vcl::TDateTimePicker* data = janela->edit_data_emissao;
    EXPECT_EQ(marca->Caption(), QStringLiteral("Data Emissão"));
    EXPECT_TRUE(marca->Checked());
    EXPECT_TRUE(data->Enabled());
    data->SetDate(rtl::EncodeDate(2026, 3, 1));
    vcl::Dispatch(marca, [marca] { marca->SetChecked(false); });
    EXPECT_EQ(data->Date(), 0);
    EXPECT_FALSE(data->Enabled());
    EXPECT_EQ(data->text().trimmed(), QString()) << "an empty date shows no date";
    vcl::Dispatch(marca, [marca] { marca->SetChecked(true); });
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2026, 3, 15));
    EXPECT_TRUE(data->Enabled());
    delete janela;
}

TEST_F(JanelaHostPadroesTest, EveryEntryBoxOfTheStandAloneWindowHasItsLabel)
{
    const QStringList rotulos = Rotulos(Avulsa());
    for (const char* rotulo : {"Produto (código)", "Peso (kg)", "Volume", "Natureza",
             "Nº do Lacre:", "Consignatário:", "Observação", "Modelo:"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(rotulo))) << rotulo;
    EXPECT_FALSE(rotulos.contains(QStringLiteral("Nº dop Lacre:")));
}

TEST_F(JanelaHostPadroesTest, BothWindowsFitA1366By768Screen)
{
    // The screen less a task bar and the window's title.
    const QSize tela(1366, 768 - 70);
    for (QWidget* janela : {static_cast<QWidget*>(&Janela()), static_cast<QWidget*>(&Avulsa())}) {
        const QSize minimo = janela->minimumSizeHint();
        EXPECT_LE(minimo.width(), tela.width()) << janela->objectName().toStdString();
        EXPECT_LE(minimo.height(), tela.height()) << janela->objectName().toStdString();
        EXPECT_LE(janela->width(), tela.width());
        EXPECT_LE(janela->height(), tela.height());
    }
}

} // namespace
