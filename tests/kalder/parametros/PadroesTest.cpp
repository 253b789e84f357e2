/*
 * Checks the values AplicaPadroesParametrosVenda puts into a freshly appended sales parameter row,
 * one column per test case. Each case opens its own query, appends, applies the defaults, compares
 * one field and cancels, so nothing reaches the database. A last test gives the routine a query
 * that lacks most of the columns and checks that it raises without leaving insert mode.
 */
#include "ParametrosFixture.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "parametros/ParametrosVendaPadroes.h"
#include "rtl/Exceptions.h"
#include "support/CaseName.h"
#include "vcl/DataModule.h"

#include <gtest/gtest.h>

namespace {

using data::TFDQuery;
using parametrostest::ParametrosTest;

struct CasoPadrao
{
    // Becomes part of the generated test name, where gtest accepts only letters, digits and
    // underscores and needs each name to be unique.
    const char* name;
    const char* coluna;
    const char* texto; // nullptr: the column starts NULL
};

// WithParamInterface adds the parameter to a fixture that already derives from gtest's Test class,
// so the cases keep the database set-up of ParametrosTest.
class PadraoNovoRegistro : public ParametrosTest, public ::testing::WithParamInterface<CasoPadrao>
{
};

TEST_P(PadraoNovoRegistro, ANewRowStartsWithIt)
{
    TFDQuery* q = MainTable();
    q->Append();
    kalder::AplicaPadroesParametrosVenda(*q);
    data::TField* campo = q->FieldByName(QLatin1String(GetParam().coluna));
    // NULL is tested apart because AsString cannot tell it from an empty text. In the other branch
    // numbers are compared as the field shows them, with a decimal comma: a quarter of a day is
    // "0,25" here, though SQL prints 0.25.
    if (GetParam().texto == nullptr)
        EXPECT_TRUE(campo->IsNull()) << campo->AsString().toStdString();
    else
        EXPECT_EQ(campo->AsString(), QLatin1String(GetParam().texto));
    // Leaves insert mode without posting, so the row never enters the cached updates.
    q->Cancel();
}

// "1 - Produção" is environment 1; hours are day fractions, 0.25 is 06:00.
INSTANTIATE_TEST_SUITE_P(Colunas, PadraoNovoRegistro,
    ::testing::Values(CasoPadrao{"InvoiceEnvironmentIsProduction", "IDENTIFICACAO_AMBIENTE_NFE", "1"},
        CasoPadrao{"FreightDocumentEnvironment", "IDENTIFICACAO_AMBIENTE_CTE", "2"},
        CasoPadrao{"Series", "SERIE", "1"}, CasoPadrao{"Kind", "ESPECIE", "NF"},
        CasoPadrao{"RawMaterialSeries", "SERIE_MATERIA_PRIMA", "1"},
        CasoPadrao{"RawMaterialKind", "ESPECIE_MATERIA_PRIMA", "NF"},
        CasoPadrao{"EntryReturnSeries", "SERIE_DEVOLUCAO_ENTRADA", "1"},
        CasoPadrao{"EntryReturnKind", "ESPECIE_DEVOLUCAO_ENTRADA", "NF"},
        CasoPadrao{"ExitReturnSeries", "SERIE_DEVOLUCAO_SAIDA", "1"},
        CasoPadrao{"ExitReturnKind", "ESPECIE_DEVOLUCAO_SAIDA", "NF"},
        CasoPadrao{"RawMaterialReturnSeries", "SERIE_DEV_MATERIA_PRIMA", "1"},
        CasoPadrao{"RawMaterialReturnKind", "ESPECIE_DEV_MATERIA_PRIMA", "NF"},
        CasoPadrao{"RuralEntrySeriesStartsEmpty", "SERIE_NFE_ENT_PRODUTOR_RURAL", nullptr},
        CasoPadrao{"RuralEntryKind", "ESPECIE_NFE_ENT_PRODUTOR_RURAL", "NF"},
        CasoPadrao{"RuralExitSeriesStartsEmpty", "SERIE_NFE_SAI_PRODUTOR_RURAL", nullptr},
        CasoPadrao{"RuralExitKind", "ESPECIE_NFE_SAI_PRODUTOR_RURAL", "NF"},
        CasoPadrao{"FreightDocumentKind", "ESPECIE_NOTA_FRETE", "CTRC"},
        CasoPadrao{"FreightDocumentSeries", "SERIE_NOTA_FRETE", "U"},
        CasoPadrao{"RetentionRateIsEmpty", "RETENCAO_ICMS_FRETE_ALIQUOTA", nullptr},
        CasoPadrao{"RetentionCfopIsEmpty", "RETENCAO_ICMS_FRETE_CFOP", nullptr},
        CasoPadrao{"ReminderJobAtSix", "HORA_NOTIFICACAO_LEMBRETE_TIT", "0,25"},
        CasoPadrao{"CancellingJobAtSix", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "0,25"},
        CasoPadrao{"NoDuplicateAlert", "VALIDAR_DUPLICIDADE_PEDIDO", "0"},
        CasoPadrao{"FreightModality", "FRETE_PADRAO", "C"},
        CasoPadrao{"MonitoringKind", "TIPO_MONITORAMENTO", "DRI"},
        CasoPadrao{"ShipmentMinimumWeight", "PESO_MINIMO_EXPEDICAO", "60"},
        CasoPadrao{"QuantityDecimals", "CASA_DECIMAL_QUANTIDADE_NFE", "4"},
        CasoPadrao{"PriceReleaseIndicator", "UTILIZA_NOTIFICACAO_LIB_PRECO", "0"},
        CasoPadrao{"LocalCompanyStartsNull", "CODIGO_EMPRESA_LOCAL", nullptr},
        CasoPadrao{"CompanyIsSetLater", "CODIGO_EMPRESA", nullptr}),
    testsupport::CaseName());

TEST_F(ParametrosTest, AMissingColumnRaisesAndLeavesTheRowInInsertMode)
{
    // Built by hand and not through MainTable, whose full column list would satisfy the routine.
    TFDQuery* q = new TFDQuery(module());
    q->SetConnection(conexao());
    // SERIE is one of the defaulted columns and is present, but others such as ESPECIE are not, so
    // FieldByName has a name it cannot find.
    q->SQL().SetText(QStringLiteral("SELECT P.CODIGO_EMPRESA, P.SERIE FROM VORTA_VEN.PARAMETROS P"));
    q->SetCachedUpdates(true);
    q->UpdateOptions().UpdateTableName = QStringLiteral("vorta_ven.parametros");
    q->Open();
    q->Append();
    EXPECT_THROW(kalder::AplicaPadroesParametrosVenda(*q), rtl::EDatabaseError);
    // The routine neither posts nor cancels when it fails. The half-filled row stays open, and the
    // caller has to cancel it, as the next line does.
    EXPECT_EQ(q->State(), data::dsInsert);
    q->Cancel();
}

} // namespace
