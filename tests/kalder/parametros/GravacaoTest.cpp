/*
 * Runs whole save cycles on the sales parameter query and then reads PostgreSQL directly, so the
 * stored row is checked and not the query's memory. The fixture hands over an open query with
 * cached updates. A test changes its fields, Post places the change in the cache, ApplyUpdates(0)
 * writes it tolerating no error, and CommitUpdates clears the applied change from the cache.
 * Skipping ApplyUpdates would leave the database as it was, and the SQL comparisons would fail.
 */
#include "ParametrosFixture.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "parametros/ParametrosVendaColunas.h"
#include "parametros/ParametrosVendaPadroes.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using data::TFDQuery;
using parametrostest::ParametrosTest;

TEST_F(ParametrosTest, ASaveWritesNoDescriptionColumnEvenWhenAnExitCheckChangedIt)
{
    // Set before the query opens, because the description is read together with the row. Warehouse
    // 10 is "Almoxarifado Matriz" in the fixture, which gives the text expected below.
    exec(conn(), "UPDATE vorta_ven.parametros SET almoxarifado_padrao = 10 WHERE codigo_empresa = 1");
    TFDQuery* q = MainTableEm(1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_ALMOXARIFADO"))->AsString(),
        QStringLiteral("Almoxarifado Matriz"));
    q->Edit();
    q->FieldByName(QStringLiteral("ALMOXARIFADO_PADRAO"))->SetAsFloat(20);
    // What exit checks write beside the codes they check.
    q->FieldByName(QStringLiteral("DESCRICAO_ALMOXARIFADO"))
        ->SetAsString(QStringLiteral("Almoxarifado Filial"));
    // The company name lives in vorta_fis.empresa, so an update that included this field would
    // either fail or rename the company. The check on razao_social further down rules out the
    // second.
    q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetAsString(QStringLiteral("Outro nome"));
    q->FieldByName(QStringLiteral("CODIGO_SITUACAO"))->SetAsString(QStringLiteral("7"));
    q->FieldByName(QStringLiteral("DESC_HR_EXECUCAO_MAC"))->SetAsString(QStringLiteral("07:30"));
    q->FieldByName(QStringLiteral("DESCRICAO_DBLINK01"))->SetAsString(QStringLiteral("LINK"));
    q->Post();
    // ApplyUpdates returns the number of failed rows, so 0 also shows that no description column
    // reached the UPDATE as an unknown column.
    EXPECT_EQ(q->ApplyUpdates(0), 0);
    q->CommitUpdates();
    // The warehouse code went from 10 to 20, while the hour stays NULL and is shown as '-'. The
    // text "07:30" typed into DESC_HR_EXECUCAO_MAC therefore did not leak into the real hour
    // column.
    EXPECT_EQ(seen("SELECT almoxarifado_padrao || ' ' || coalesce(hr_execucao_maior_acumulo::text, '-') "
                   "FROM vorta_ven.parametros WHERE codigo_empresa = 1"),
        "20 -");
    EXPECT_EQ(
        seen("SELECT razao_social FROM vorta_fis.empresa WHERE codigo_empresa = 1"), "Frigorífico Matriz");
    // Had the changed description been written back to its own table, warehouse 10 would now read
    // "Almoxarifado Filial" and the list would hold that name twice.
    EXPECT_EQ(seen("SELECT string_agg(nome, ',' ORDER BY id_almoxarifado) FROM vorta_mat.almoxarifado"),
        "Almoxarifado Matriz,Almoxarifado Filial");
}

TEST_F(ParametrosTest, ASaveKeepsWhatTheWindowNeverEdits)
{
    // These columns get values different from what an untouched row would hold, so an update that
    // reset one of them would show in the final comparison.
    exec(conn(), R"SQL(
        UPDATE vorta_ven.parametros
           SET almoxarifado_produto_1 = 10, almoxarifado_label_1 = 'Câmara fria', consultar_sefaz_pedido = 1,
               numero_job_cancel_pedido = 55, utiliza_ordem_carregamento = 1, imprime_dados_certificado = 1,
               observacao = 'Bloqueio por devolução', sq_pedido = 'vorta_ven.sq_pedido_1'
         WHERE codigo_empresa = 1;
    )SQL");
    TFDQuery* q = MainTableEm(1);
    q->Edit();
    q->FieldByName(QStringLiteral("PERCENTUAL_LIMITE_TROCA"))->SetAsFloat(2.5);
    q->Post();
    q->ApplyUpdates(0);
    q->CommitUpdates();
    // concat_ws skips NULLs, so a column that was wiped shortens the string and fails the
    // comparison just as a changed value does.
    EXPECT_EQ(
        seen("SELECT concat_ws('|', percentual_limite_troca, almoxarifado_produto_1, almoxarifado_label_1, "
             "consultar_sefaz_pedido, numero_job_cancel_pedido, utiliza_ordem_carregamento, "
             "imprime_dados_certificado, observacao, sq_pedido) "
             "FROM vorta_ven.parametros WHERE codigo_empresa = 1"),
        "2.5|10|Câmara fria|1|55|1|1|Bloqueio por devolução|vorta_ven.sq_pedido_1");
}

TEST_F(ParametrosTest, ANewRowIsSavedWithItsStartingValues)
{
    TFDQuery* q = MainTable();
    q->Append();
    // Needs the row in insert state, hence after Append. The company code comes afterwards because
    // the defaults leave it NULL.
    kalder::AplicaPadroesParametrosVenda(*q);
    q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(3);
    q->Post();
    q->ApplyUpdates(0);
    q->CommitUpdates();
    // The three columns expected NULL pass through coalesce, since concat_ws would drop them
    // silently and a wrong value could not be told from a shifted one. The hour 0.25 is a day
    // fraction, 6/24.
    EXPECT_EQ(
        seen(
            "SELECT concat_ws('|', frete_padrao, especie_nota_frete, serie_nota_frete, "
            "peso_minimo_expedicao, "
            "hora_notificacao_lembrete_tit, validar_duplicidade_pedido, "
            "coalesce(retencao_icms_frete_aliquota::text, 'NULL'), "
            "coalesce(retencao_icms_frete_cfop::text, 'NULL'), coalesce(codigo_empresa_local::text, 'NULL')) "
            "FROM vorta_ven.parametros WHERE codigo_empresa = 3"),
        "C|CTRC|U|60|0.25|0|NULL|NULL|NULL");
    // Reopening reads the rows from the database again: the two that were there and the new one.
    q->Close();
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(ParametrosTest, AFailedSaveNamesNoServicePassword)
{
    // Each stored password, and the new one typed below, contains "segredo", so one search in the
    // message finds a leak of whichever value the failed UPDATE carried.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET senha_ws_visilog = 'segredo-visilog', "
        "web_service_senha = 'segredo-ws', senha_safe_trace = 'segredo-safe' WHERE codigo_empresa = 1");
    TFDQuery* q = MainTableEm(1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("SENHA_SAFE_TRACE"))->AsString(), QStringLiteral("segredo-safe"));
    q->Edit();
    q->FieldByName(QStringLiteral("WEB_SERVICE_SENHA"))->SetAsString(QStringLiteral("segredo-novo"));
    q->FieldByName(QStringLiteral("PORTA_NFE"))->SetAsString(QStringLiteral("1234567")); // longer than 6
    // Post only fills the cache, so the length error appears in ApplyUpdates, inside the try
    // block.
    q->Post();
    try {
        q->ApplyUpdates(0);
        FAIL() << "a too long port was saved";
    } catch (const rtl::Exception& e) {
        // Checked without printing the message: a failure must not show a password either.
        const bool mostra = e.Message().contains(QStringLiteral("segredo"));
        EXPECT_FALSE(mostra);
    }
    // The password changed in the same row as the bad port, so its old value shows that the failed
    // UPDATE wrote nothing.
    EXPECT_EQ(
        seen("SELECT web_service_senha FROM vorta_ven.parametros WHERE codigo_empresa = 1"), "segredo-ws");
}

} // namespace
