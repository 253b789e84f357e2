/*
 * Runs the parameter screen's list query against the test database and compares it with the column
 * catalogue and with known rows. The tests first change the data through conn() where they need
 * to, then ask the fixture for the query, by MainTable() or placed on a company by MainTableEm(),
 * and read fields by name. Moving from company 1 to the next row gives company 2. The catalogue is
 * also compared with the types that the database reports.
 */
#include "ParametrosFixture.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "parametros/ParametrosVendaColunas.h"
#include "rtl/DateTime.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

namespace {

using data::TFDQuery;
using parametrostest::ParametrosTest;

// A NULL field reads as empty text here, so tests that care about the difference also ask IsNull.
QString Texto(TFDQuery* q, const char* campo)
{
    return q->FieldByName(QLatin1String(campo))->AsString();
}

// A column's type as the catalogue writes it, from information_schema.
std::string TipoCatalogo(const std::string& tipo, const std::string& tamanho, const std::string& precisao,
    const std::string& escala, const std::string& precisaoData)
{
    // Precision 12 with scale 0 becomes "numeric(12)". Without a precision, or with a scale other
    // than 0, the result is plain "numeric", and the catalogue has to be written the same way.
    if (tipo == "numeric")
        return precisao.empty() ? "numeric" : escala == "0" ? "numeric(" + precisao + ")" : tipo;
    if (tipo == "character varying")
        return "varchar(" + tamanho + ")";
    if (tipo == "timestamp without time zone")
        return "timestamp(" + precisaoData + ")";
    return tipo;
}

TEST_F(ParametrosTest, TheListQueryReadsExactlyTheCataloguedColumns)
{
    TFDQuery* q = MainTable();
    QStringList esperadas;
    for (const kalder::ColunaParametro& c : kalder::ColunasParametros())
        esperadas.append(QLatin1String(c.nome));
    for (const kalder::ColunaDescricao& d : kalder::ColunasDescricao())
        esperadas.append(QLatin1String(d.nome));
    QStringList lidas;
    for (int i = 0; i < q->FieldCount(); ++i)
        lidas.append(q->Fields(i)->FieldName());
    // The lists are compared in order as well as content: the row columns come first, then the
    // descriptions, each in catalogue order. A column moved in the query has to move in the
    // catalogue too.
    EXPECT_EQ(lidas, esperadas);
}

TEST_F(ParametrosTest, EachCataloguedColumnHasItsTypeInTheDatabase)
{
    // ADD COLUMN IF NOT EXISTS keeps an older type silently; this is where it shows.
    for (const kalder::ColunaParametro& c : kalder::ColunasParametros()) {
        // PostgreSQL stores unquoted names in lower case, and information_schema is searched by
        // that spelling.
        const std::string nome = QString::fromLatin1(c.nome).toLower().toStdString();
        const std::string linha = scalar(
            "SELECT concat_ws('|', data_type, character_maximum_length, numeric_precision, numeric_scale, "
            "datetime_precision) FROM information_schema.columns "
            "WHERE table_schema = 'vorta_ven' AND table_name = 'parametros' AND column_name = '"
            + nome + "'");
        // An existing column has at least its data_type, so an empty text can only mean that no
        // row was found.
        ASSERT_FALSE(linha.empty()) << nome << " is missing";
        // A numeric(12) column arrives as "numeric|12|0", one without precision as just "numeric",
        // and a varchar(60) as "character varying|60". The part after the type therefore means
        // something different for each kind. Reading past the end with value() gives an empty
        // string.
        QStringList p = QString::fromStdString(linha).split(QLatin1Char('|'));
        // concat_ws skips NULLs: read the parts by the kind of type.
        const std::string tipo = p.value(0).toStdString();
        std::string obtido;
        if (tipo == "numeric")
            obtido = TipoCatalogo(tipo, "", p.size() > 2 ? p.value(1).toStdString() : "",
                p.size() > 2 ? p.value(2).toStdString() : "", "");
        else if (tipo == "character varying")
            obtido = TipoCatalogo(tipo, p.value(1).toStdString(), "", "", "");
        else
            obtido = TipoCatalogo(tipo, "", "", "", p.value(1).toStdString());
        EXPECT_EQ(obtido, c.tipo) << nome;
    }
    // The catalogue leaves out observacao, so the loop above does not reach it and it is checked
    // by itself.
    EXPECT_EQ(scalar("SELECT data_type FROM information_schema.columns WHERE table_schema = 'vorta_ven' "
                     "AND table_name = 'parametros' AND column_name = 'observacao'"),
        "character varying");
}

TEST_F(ParametrosTest, OnlyPermittedCompaniesWithARowAreListedByCode)
{
    // The companies are permitted out of order, and company 3 has no parameter row. The result
    // must therefore be sorted by code and hold only 1 and 2.
    exec(conn(),
        "DELETE FROM vorta.empresas_permitidas; INSERT INTO vorta.empresas_permitidas VALUES (2), (3), (1)");
    TFDQuery* q = MainTable();
    QStringList listadas;
    for (q->First(); !q->Eof(); q->Next())
        listadas.append(Texto(q, "CODIGO_EMPRESA") + QLatin1Char(' ') + Texto(q, "RAZAO_SOCIAL"));
    EXPECT_EQ(listadas,
        (QStringList{QStringLiteral("1 Frigorífico Matriz"), QStringLiteral("2 Frigorífico Filial")}));
}

TEST_F(ParametrosTest, ACompanyWithAForeignMultiCteAccountIsListedWithoutItsDescription)
{
    // Account 910 is not one that company 1 may use, so only its description is missing; the row
    // and the account number must remain. Dropping the row would hide the whole company from the
    // list.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET multicte_conta_contabil = 910 WHERE codigo_empresa = 1;"
        "UPDATE vorta_ven.parametros SET multicte_conta_contabil = 920 WHERE codigo_empresa = 2");
    TFDQuery* q = MainTableEm(1);
    EXPECT_EQ(Texto(q, "MULTICTE_CONTA_CONTABIL"), QStringLiteral("910"));
    EXPECT_TRUE(q->FieldByName(QStringLiteral("DESCR_CONTA_CONTABIL_MC"))->IsNull());
    // An account of the company it is a branch of is described.
    q->Next();
    EXPECT_EQ(Texto(q, "DESCR_CONTA_CONTABIL_MC"), QStringLiteral("Fretes Sede"));
    // Two rows also rule out that looking up the account doubles a company.
    EXPECT_EQ(q->RecordCount(), 2);
}

struct CasoNvl
{
    const char* name;
    const char* coluna;
    const char* lido;
};

class NvlDaConsulta : public ParametrosTest, public ::testing::WithParamInterface<CasoNvl>
{
};

TEST_P(NvlDaConsulta, ANullColumnArrivesAsItsDefault)
{
    // Company 2 leaves these columns NULL, so the text read can only come from the query's own
    // defaults.
    TFDQuery* q = MainTableEm(2);
    EXPECT_EQ(Texto(q, GetParam().coluna), QLatin1String(GetParam().lido));
}

INSTANTIATE_TEST_SUITE_P(Colunas, NvlDaConsulta,
    ::testing::Values(CasoNvl{"DeliveryDateCheck", "TIPO_VALIDACAO_DATA_ENTREGA", "R"},
        CasoNvl{"DeliveryDaysKind", "TIPO_DIAS_MAXIMO_ENTREGA", "C"},
        CasoNvl{"QuotaTransfer", "TRANSFERENCIA_PEDIDO_COTA", "O"},
        CasoNvl{"CrossDocking", "ROTEIRIZACAO_CROSSDOCKING", "0"},
        CasoNvl{"QuantityDecimals", "CASA_DECIMAL_QUANTIDADE_NFE", "0"}),
    testsupport::CaseName());

// The warehouse is kept as SQL text and joined into the UPDATE, so one field can hold either a
// number or NULL.
struct CasoElo
{
    const char* name;
    const char* almoxarifado; // SQL value of ALMOXARIFADO_PRODUTO_3
    bool nulo;
    const char* mostrado;
};

class EloDoAlmoxarifado : public ParametrosTest, public ::testing::WithParamInterface<CasoElo>
{
};

TEST_P(EloDoAlmoxarifado, TheWarehouseCompanysLinkIsShown)
{
    exec(conn(),
        std::string("UPDATE vorta_ven.parametros SET almoxarifado_produto_3 = ") + GetParam().almoxarifado
            + " WHERE codigo_empresa = 1");
    TFDQuery* q = MainTableEm(1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO_DBLINK03"))->IsNull(), GetParam().nulo);
    EXPECT_EQ(Texto(q, "DESCRICAO_DBLINK03"), QString::fromUtf8(GetParam().mostrado));
    // Only warehouse 3 was set, so the link beside it must stay NULL and not pick up the
    // neighbour's value.
    EXPECT_TRUE(q->FieldByName(QStringLiteral("DESCRICAO_DBLINK04"))->IsNull());
}

// A company without a link and a warehouse that is not known give the same message. Only when no
// warehouse is set is the description itself NULL.
INSTANTIATE_TEST_SUITE_P(Almoxarifados, EloDoAlmoxarifado,
    ::testing::Values(CasoElo{"CompanyWithALink", "10", false, "LINK_MATRIZ"},
        CasoElo{"CompanyWithoutALink", "20", false, "DBLink não cadastrado!"},
        CasoElo{"UnknownWarehouse", "99", false, "DBLink não cadastrado!"},
        CasoElo{"NoWarehouse", "NULL", true, ""}),
    testsupport::CaseName());

TEST_F(ParametrosTest, DerivedDescriptionsReadHoursJobsLocalCompaniesAndThePriceReleaseText)
{
    // Times are stored as fractions of a day: 0.25 × 24 is 6 hours and 0.75 × 24 is 18, read below
    // as "06:00" and "18:00". Job 71 supplies the next run of the overdue check, and company 2 is
    // set as the local company for receivables only.
    exec(conn(), R"SQL(
        INSERT INTO vorta.job_queue (job, what, last_date, next_date)
        VALUES (71, 'vorta_fin.pkg_cliente.bloqueio_inadimplencia(1);', '2024-03-14 06:00', '2024-03-15 06:00');
        INSERT INTO vorta.auto_texto (id_auto_texto, nome, id_processo_notificacao) VALUES (5, 'Liberação', 7);
        UPDATE vorta_ven.parametros SET hora_notificacao_lembrete_tit = 0.25, hr_execucao_maior_exposicao = 0.75,
               numero_job_inadimplencia = 71, codigo_empresa_local_receber = 2, id_auto_texto_liberacao_preco = 5
         WHERE codigo_empresa = 1;
    )SQL");
    TFDQuery* q = MainTableEm(1);
    EXPECT_EQ(Texto(q, "DESC_HORA_NOTIF_LEMBRETE_TIT"), QStringLiteral("06:00"));
    EXPECT_EQ(Texto(q, "DESC_HR_EXECUCAO_MEC"), QStringLiteral("18:00"));
    // The fields left unset in the UPDATE must give NULL descriptions, not a midnight hour or an
    // empty date.
    EXPECT_TRUE(q->FieldByName(QStringLiteral("DESC_HR_EXECUCAO_MAC"))->IsNull());
    // A date-time counts days, so 06:00 on 15 March is that date plus 0.25.
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESC_PROXIMA_EXEC_INADIMPLE"))->AsDateTime(),
        rtl::EncodeDate(2024, 3, 15) + 0.25);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("DESC_ULTIMA_EXEC_MAC"))->IsNull());
    // No local company was set for this field, so it shows a fixed sentence, while the receivables
    // field shows the name of company 2.
    EXPECT_EQ(Texto(q, "EMPRESA_LOCAL"), QStringLiteral("A Empresa Local será a mesma do título"));
    EXPECT_EQ(Texto(q, "EMPRESA_LOCAL_RECEBER"), QStringLiteral("Frigorífico Filial"));
    EXPECT_EQ(Texto(q, "DESC_AUTO_TEXTO_LIB_PRECO"), QStringLiteral("Liberação"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO"))->AsInteger(), 1);
    q->Next();
    // Company 2 has no release text, so its indicator is 0; it follows the row and is not carried
    // over from company 1.
    EXPECT_EQ(q->FieldByName(QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO"))->AsInteger(), 0);
}

} // namespace
