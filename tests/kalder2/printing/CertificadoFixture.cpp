/*
 * Gives the print tests a filled database, an inspection window with a fixed clock, and helpers to
 * run a layout and read its pages. The usual path is SetUp, then Relatorio to replace the report
 * query with made-up rows, then Imprime, and then Celula or Pagina to look at the result. Tests of
 * the second printer call AbreRDprint2 before printing and use the helpers ending in 2. Avulsa
 * supplies the stand-alone window to the tests that ask for it.
 */
#include "CertificadoFixture.h"

#include "support/PaginaDourada.h"

#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "vcl/DateTimePicker.h"

using kalder2::printing::TCertificadoInspecao;
using kalder2::printing::TCertificadoInspecaoAvulsa;

extern "C" {
// C linkage keeps these symbols free of C++ name mangling, so that they match the names in the
// table of Exportacao.
void ex_impressao_certificado_sanitario_rustel(TCertificadoInspecao**);
void ex_ImpressaoGuiaTransitoRustel(TCertificadoInspecao**);
void ex_impressao_certificado_sanitario_tobrelbeef(TCertificadoInspecao**);
void ex_impressao_guia_transito_tobrelbeef(TCertificadoInspecao**);
void ex_impressao_certificado_sanitario_quirana_alimentos(TCertificadoInspecao**);
void ex_impressao_guia_transito_quirana_alimentos(TCertificadoInspecao**);
void ex_impressao_guia_transito_avulso_galdeco(TCertificadoInspecaoAvulsa**);
void ex_impressao_certificado_sanitario_avulso_galdeco(TCertificadoInspecaoAvulsa**);
}

namespace certtest {

namespace {

// Doubles the apostrophes, so that D'Oeste becomes 'D''Oeste' and does not end the SQL literal
// early. It works on a copy because replace() changes the string in place.
QString Literal(const QString& texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''"))
        + QLatin1Char('\'');
}

} // namespace

// Handed to both windows as their way to turn a routine's name into its address. A layout that is
// to be found by name needs a declaration above and a row in this table.
void* CertificadoTest::Exportacao(const char* Nome)
{
    const std::pair<const char*, void*> tabela[] = {
        {"ex_impressao_certificado_sanitario_rustel",
            reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_rustel)},
        {"ex_ImpressaoGuiaTransitoRustel", reinterpret_cast<void*>(&ex_ImpressaoGuiaTransitoRustel)},
        {"ex_impressao_certificado_sanitario_tobrelbeef",
            reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_tobrelbeef)},
        {"ex_impressao_guia_transito_tobrelbeef",
            reinterpret_cast<void*>(&ex_impressao_guia_transito_tobrelbeef)},
        {"ex_impressao_certificado_sanitario_quirana_alimentos",
            reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_quirana_alimentos)},
        {"ex_impressao_guia_transito_quirana_alimentos",
            reinterpret_cast<void*>(&ex_impressao_guia_transito_quirana_alimentos)},
        {"ex_impressao_guia_transito_avulso_galdeco",
            reinterpret_cast<void*>(&ex_impressao_guia_transito_avulso_galdeco)},
        {"ex_impressao_certificado_sanitario_avulso_galdeco",
            reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_avulso_galdeco)},
    };
    // The comparison is exact, including upper and lower case; a name without a row ends in the
    // null return below.
    for (const auto& [nome, funcao] : tabela) {
        if (qstrcmp(nome, Nome) == 0)
            return funcao;
    }
    return nullptr;
}

void CertificadoTest::SetUp()
{
    LibraryTest::SetUp();
    // The tests count on these keys: company 1, shipment 7, order 1 and product 1. The rows are
    // tied together by them, so a changed number has to be changed in the rows that refer to it
    // too.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cidade, uf, endereco, numero, sif)
             VALUES (1, 'Frigorífico Rustel Ltda', 'RUSTEL', 'Campo Verde', 'MT', 'Rua A', '10', 100);
        INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco, numero)
             VALUES (5, 'Açougue Central', 'Cuiabá', 'MT', 'Av. B', '20');
        INSERT INTO vorta_ven.romaneio (sequencial_romaneio, placa_veiculo, data_saida, numero_lacre)
             VALUES (7, 'ABC1234', timestamp '2026-03-15 08:30:00', '555');
        INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)
             VALUES (1, 1001, 1, 5, 7);
        INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, especie_volume,
                                       embalagem, quantidade_embalagem, sif, comestivel)
             VALUES (1, 501, 'CARNE BOVINA CONGELADA', 'CAIXAS', 'CX', 1, 100, 0);
        INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente,
                                          sequencial_romaneio, sequencial_pedido, situacao, data_emissao)
             VALUES (1, 9001, 1, 5, 7, 1, 'G', timestamp '2026-03-14 00:00:00');
        INSERT INTO vorta_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade)
             VALUES (1, 1, 1, 2);
        INSERT INTO vorta_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, peso)
             VALUES (1, 1, 25.5), (2, 1, 24.5);
        INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) VALUES (1, 1);
        INSERT INTO vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (1, 1);
        INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif)
             VALUES (1, 1, '100'), (2, 1, '200');
        INSERT INTO vorta_ven.parametros (codigo_empresa, imprime_dados_certificado, soma_frete_nota) VALUES (1, 0, 0);
        INSERT INTO vorta.clausula_in (chave, numero) VALUES (0, 1);
    )SQL");
    // Set before the window is built, because its issue date starts out as today and would
    // otherwise follow the real clock.
    rtl::SetTestClock(rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(10, 0, 0, 0));
    janela_ = new host::TF_CertificadoInspecao(&app(), 1, &CertificadoTest::Exportacao, fila_);
    // The layouts' own fallbacks for an issue date not given are under test
    // here; the window's default (today) is the host's and tested with it.
    janela_->edit_data_emissao->SetDate(0);
    // The 53 here is also what Pagina passes to Texto, just as the 50 in AbreRDprint2 returns in
    // Pagina2; each pair has to change together.
    janela_->RDprint1->SetGeometria({53, 155, rdprint::Seis, rdprint::S17cpp});
    janela_->RDprint1->Abrir();
    janela_->QuantidadeDocumentos = 1;
    janela_->NumeroDocumento = 42;
}

void CertificadoTest::TearDown()
{
    LibraryTest::TearDown();
    // The test clock would otherwise stay set for tests that run later. It is cleared last, so the
    // base class still tears down under the fixed time.
    rtl::ClearTestClock();
}

// Builds the window on first use and returns the same one afterwards, so that what a test types,
// prints and reads back all concerns one window.
host::TF_CertificadoInspecaoAvulsa& CertificadoTest::Avulsa()
{
    if (!avulsa_) {
        avulsa_ = new host::TF_CertificadoInspecaoAvulsa(&app(), 1, &CertificadoTest::Exportacao, fila_);
        avulsa_->RDprint1->Abrir();
    }
    return *avulsa_;
}

// Row i weighs 1000.5 times i, which lets a total show which rows it covers. The number is padded
// to two digits because the report sorts by description as text: without the zero, "PRODUTO 10"
// would come before "PRODUTO 2". The order holds up to 99 rows.
std::vector<Linha> CertificadoTest::Linhas(int Quantidade)
{
    std::vector<Linha> linhas;
    for (int i = 1; i <= Quantidade; ++i)
        linhas.push_back(
            {QStringLiteral("PRODUTO %1").arg(i, 2, 10, QLatin1Char('0')), 1000.5 * i, double(i)});
    return linhas;
}

// Repeats a to z. As 126 is not a multiple of 26, the pieces of an observation begin with
// different letters: a at 0, w at 126 and s at 252. A piece printed twice or out of place
// therefore shows.
QString CertificadoTest::Alfabeto(int Tamanho)
{
    QString t;
    for (int i = 0; i < Tamanho; ++i)
        t += QLatin1Char(char('a' + i % 26));
    return t;
}

// Turns the rows into one SELECT each, with markers such as <REMETENTE> in the fixed columns, so
// that a printed cell reveals the field it came from. Observation and validity become NULL when
// they are empty.
void CertificadoTest::Relatorio(const std::vector<Linha>& Linhas)
{
    QStringList selects;
    for (const Linha& l : Linhas) {
        // The chained arg() calls scan the text again after each replacement, so a description
        // must not contain a percent sign followed by a digit. The last three texts go in through
        // a single call, which does not rescan what it inserts.
        selects << QStringLiteral(
            "SELECT %1 DESCRICAO, %2 PESO, %3 QUANTIDADE, %3 NUMERO_VOLUMES, 'CX' EMBALAGEM, '100' "
            "SIF_EMPRESA, "
            "'<FANTASIA>' NOME_FANTASIA, %4 "
            "NATUREZA_VOLUME, '<CONSIGNATARIO>' "
            "CONSIGNATARIO, "
            "'<DESTINO>' DESTINO, '<REMETENTE>' REMETENTE, '<EMBARCADOR>' EMBARCADOR, '<NOTAS>' NOTAS, "
            "'<PONTO_EMBARQUE>' PONTO_EMBARQUE, '<MARCA>' MARCA, '<ORIGEM>' ESTABELECIMENTO_ORIGEM, '100' "
            "SIF, "
            "'<PLACA>' PLACA_VEICULO, '<MEIO_TRANSPORTE>' MEIO_TRANSPORTE, '<LACRE>' NUMERO_LACRE, '<HORA>' "
            "HORA_LACRE, "
            "'<CIDADE>' CIDADE, %5 OBSERVACAO_CERTIFICADO, TO_DATE('2026-03-10', 'YYYY-MM-DD') DATA_EMISSAO, "
            "%6 producao_validade_produto, 1 CODIGO_EMPRESA, 1 QUANTIDADE_TOTAL, 1 PESO_TOTAL FROM DUAL")
                       .arg(Literal(l.Descricao))
                       .arg(l.Peso, 0, 'f', 3)
                       .arg(l.Quantidade, 0, 'f', 2)
                       .arg(Literal(l.Natureza),
                           l.Observacao.isEmpty() ? QStringLiteral("NULL") : Literal(l.Observacao),
                           l.Validade.isEmpty() ? QStringLiteral("NULL") : Literal(l.Validade));
    }
    data::TQuery* q = janela_->Q_Relatorio;
    // The query is closed before its SQL is replaced and opened again at the end, so the layout
    // finds the new rows ready.
    q->Close();
    // UNION ALL keeps rows that are equal, which a plain UNION would merge. Without rows, a SELECT
    // whose condition is false still gives the query its main columns but no record.
    q->SQL().SetText(selects.isEmpty()
            ? QStringLiteral(
                "SELECT 'x' DESCRICAO, 0 PESO, 0 QUANTIDADE, 'x' NATUREZA_VOLUME, 'x' CONSIGNATARIO, "
                "'x' DESTINO FROM DUAL WHERE 1 = 0")
            : selects.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY 1"));
    q->Open();
}

int CertificadoTest::Paginas() const
{
    return int(janela_->RDprint1->Paginas().size());
}

QString CertificadoTest::Pagina(int Indice) const
{
    return janela_->RDprint1->Paginas().at(Indice).Texto(53);
}

// Page counts from 0 and Coluna from 1, as the subtraction shows. Text that ends early gives a
// shorter result rather than an error, but a page that does not exist makes at() throw.
QString CertificadoTest::Celula(int Pagina, int Linha, int Coluna, int Tamanho) const
{
    return janela_->RDprint1->Paginas().at(Pagina).TextoLinha(Linha).mid(Coluna - 1, Tamanho);
}

void CertificadoTest::Imprime(void (*Rotina)(TCertificadoInspecao**))
{
    // The routine gets the address of this copy, so even if it changed the pointer, the fixture's
    // own window pointer would stay as it is.
    TCertificadoInspecao* variavel = janela_;
    Rotina(&variavel);
}

// Kept apart from SetUp for the layouts that use the second printer. It must run before the
// layout, as it also updates the billing setting in the database.
void CertificadoTest::AbreRDprint2()
{
    exec(conn(), "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_A'");
    janela_->RDprint2->SetGeometria({50, 136, rdprint::Seis, rdprint::S10cpp});
    janela_->RDprint2->Abrir();
}

int CertificadoTest::Paginas2() const
{
    return int(janela_->RDprint2->Paginas().size());
}

QString CertificadoTest::Pagina2(int Indice) const
{
    return janela_->RDprint2->Paginas().at(Indice).Texto(50);
}

QString CertificadoTest::Celula2(int Pagina, int Linha, int Coluna, int Tamanho) const
{
    return janela_->RDprint2->Paginas().at(Pagina).TextoLinha(Linha).mid(Coluna - 1, Tamanho);
}

void CertificadoTest::Dourada(const QString& Nome, const QString& Texto)
{
    // The directory comes from a macro that the build must define as a plain string literal, since
    // QStringLiteral works on literals alone.
    testsupport::ComparaDourada(QStringLiteral(VELMORO_GOLDEN_DIR), Nome, Texto);
}

} // namespace certtest
