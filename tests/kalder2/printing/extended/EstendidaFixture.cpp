/*
 * Builds the database rows, the window and the open print job that the extended layout tests
 * share, and reads the printed pages back. SetUp has to run first, since the other methods use its
 * connection or its window. A test then shapes its data, opens the report query on made-up rows,
 * runs a layout and looks at cells, whole pages or batch stamps. The report rows and the tables
 * are separate sources: a report row may name an order or product that the tables lack, and some
 * tests rely on that.
 */
#include "EstendidaFixture.h"

#include "support/PaginaDourada.h"

#include "data/Param.h"
#include "data/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"

namespace certtest {

namespace {

// Makes an SQL text literal by doubling the quotes inside, so D'Oeste becomes 'D''Oeste'. It works
// on a copy because replace changes the string it is called on.
QString Literal(const QString& texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''"))
        + QLatin1Char('\'');
}

} // namespace

void EstendidaTest::SetUp()
{
    LibraryTest::SetUp();
    // Batch ids start with the id of their order item: 111 and 112 hang on item 11 (order 1,
    // product 1), 121 on item 12, 131 on item 13 and 211 on item 21 (order 2, product 1). Tests
    // name batches by these ids. Batch 112 is the only one of SIF 200 and shows whether stamping
    // looks at the SIF.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cidade, uf, endereco, numero, sif)
             VALUES (1, 'Frigorífico Venzor Ltda', 'VENZOR', 'Campo Verde', 'MT', 'Rua A', '10', 100);
        INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco, numero)
             VALUES (5, 'Açougue Central', 'Cuiabá', 'MT', 'Av. B', '20'),
                    (6, 'Mercado Norte', 'Sinop', 'MT', 'Av. C', '30');
        INSERT INTO vorta_ven.romaneio (sequencial_romaneio, placa_veiculo, placa_carreta, data_saida, numero_lacre)
             VALUES (7, 'ABC1234', 'DEF5678', timestamp '2026-03-15 08:30:00', '555');
        INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,
                                      observacao_certificado)
             VALUES (1, 1001, 1, 5, 7, 'MANTER ENTRE 0 E 4 GRAUS'), (2, 1002, 1, 6, 7, NULL);
        INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao_faturamento, especie_volume,
                                       embalagem, quantidade_embalagem, sif, comestivel)
             VALUES (1, 501, 'CARNE BOVINA CONGELADA', 'CAIXAS', 'CX', 1, 100, 0),
                    (2, 502, 'COSTELA BOVINA', 'CAIXAS', 'CX', 1, 100, 0),
                    (3, 503, 'FIGADO BOVINO', 'CAIXAS', 'CX', 1, 100, 0);
        INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente,
                                          sequencial_romaneio, sequencial_pedido, situacao, data_emissao)
             VALUES (1, 9001, 1, 5, 7, 1, 'G', timestamp '2026-03-14 00:00:00'),
                    (2, 9002, 1, 6, 7, 2, 'G', timestamp '2026-03-14 00:00:00');
        INSERT INTO vorta_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade)
             VALUES (1, 1, 1, 2), (2, 1, 2, 1), (3, 1, 3, 1), (4, 2, 1, 1);
        INSERT INTO vorta_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, peso)
             VALUES (1, 1, 25.5), (2, 1, 24.5), (3, 2, 10), (4, 3, 5), (5, 4, 7);
        INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
             VALUES (11, 1, 1), (12, 1, 2), (13, 1, 3), (21, 2, 1);
        INSERT INTO vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido)
             VALUES (11, 11), (12, 12), (13, 13), (21, 21);
        INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif)
             VALUES (111, 11, '100'), (112, 11, '200'), (121, 12, '100'), (131, 13, '100'), (211, 21, '100');
        INSERT INTO vorta_ven.parametros (codigo_empresa, imprime_dados_certificado, soma_frete_nota) VALUES (1, 0, 0);
        INSERT INTO vorta.clausula_in (chave, numero) VALUES (0, 1), (0, 2);
    )SQL");
    // Dates are day counts with the time as a fraction, so date and time are simply added. A fixed
    // day keeps printed dates, and with them the golden files, the same on each run.
    rtl::SetTestClock(rtl::EncodeDate(2026, 3, 15) + rtl::EncodeTime(10, 0, 0, 0));
    // The window gets the application in its constructor, and this fixture never deletes it.
    janela_ = new JanelaDupla(&app());
    janela_->Q_Empresa->SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, CIDADE||' - '||UF CIDADE FROM VORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    janela_->Q_Empresa->Open();
    // Has to follow the creation of the window, because it also opens one of the window's queries.
    ImprimeDados(0);
    // The geometry is set before Abrir so that the job opens on it. Layouts that set up their own
    // page replace it later.
    janela_->RDprint1->SetGeometria({53, 155, rdprint::Seis, rdprint::S17cpp});
    janela_->RDprint1->Abrir();
    janela_->QuantidadeDocumentos = 1;
    // This is the number the tests look for in stamps such as "C/42".
    janela_->NumeroDocumento = 42;
}

// The test clock is global to the process, so it is cleared to keep the fixed day out of later
// tests. That comes last, which leaves the clock fixed while the base class tears down.
void EstendidaTest::TearDown()
{
    LibraryTest::TearDown();
    rtl::ClearTestClock();
}

// Weight and quantity grow with the row number, so totals tell which rows were summed: row 2
// weighs 2001 and rows 1 and 2 together 3001.5. The number in the name is padded to two digits,
// which keeps the names equally long up to row 99.
std::vector<LinhaEstendida> EstendidaTest::Linhas(int Quantidade, const QString& Observacao)
{
    std::vector<LinhaEstendida> linhas;
    for (int i = 1; i <= Quantidade; ++i) {
        LinhaEstendida l;
        l.Descricao = QStringLiteral("PRODUTO %1").arg(i, 2, 10, QLatin1Char('0'));
        l.Peso = 1000.5 * i;
        l.Quantidade = i;
        l.Observacao = Observacao;
        linhas.push_back(l);
    }
    return linhas;
}

// Turns the rows into one SELECT each, joined by UNION ALL. A union promises no order, so each row
// carries its position in ORDEM and the statement sorts on that first column.
void EstendidaTest::Relatorio(const std::vector<LinhaEstendida>& Linhas)
{
    QStringList selects;
    int ordem = 0;
    for (const LinhaEstendida& l : Linhas) {
        // Each arg call fills the lowest marker still left, so the calls must follow the order of
        // the numbers. The doubles are written with a decimal point and fixed decimals, as SQL
        // needs: 2001 becomes 2001.000. An empty observation becomes NULL, not an empty text.
        selects << QStringLiteral(
            "SELECT %1 ORDEM, %2 DESCRICAO, %3 PESO, %4 QUANTIDADE, 'CAIXAS' NATUREZA_VOLUME, %5 "
            "SEQUENCIAL_PEDIDO, "
            "%6 SEQUENCIAL_PRODUTO, %7 CODIGO_EMPRESA, %8 CONSIGNATARIO, '<DESTINO>' DESTINO, "
            "'<REMETENTE>' REMETENTE, '<EMBARCADOR>' EMBARCADOR, '<NOTAS>' NOTAS, "
            "'<PONTO_EMBARQUE>' PONTO_EMBARQUE, '<MARCA>' MARCA, '<ORIGEM>' ESTABELECIMENTO_ORIGEM, '100' "
            "SIF, "
            "'<PLACA>' PLACA_VEICULO, '<PLACAS>' PLACAS, '<LACRE>' NUMERO_LACRE, %9 OBSERVACAO_CERTIFICADO, "
            "TO_DATE('2026-03-10', 'YYYY-MM-DD') DATA_EMISSAO FROM DUAL")
                       .arg(++ordem)
                       .arg(Literal(l.Descricao))
                       .arg(l.Peso, 0, 'f', 3)
                       .arg(l.Quantidade, 0, 'f', 2)
                       .arg(l.Pedido)
                       .arg(l.Produto)
                       .arg(l.Empresa)
                       .arg(Literal(l.Consignatario),
                           l.Observacao.isEmpty() ? QStringLiteral("NULL") : Literal(l.Observacao));
    }
    data::TQuery* q = janela_->Q_Relatorio;
    q->Close();
    // Without rows the join would give no statement at all. The replacement still opens, returns
    // nothing and has only the two columns it names.
    q->SQL().SetText(selects.isEmpty()
            ? QStringLiteral("SELECT 1 ORDEM, 1 SEQUENCIAL_PEDIDO FROM DUAL WHERE 1 = 0")
            : selects.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\nORDER BY 1"));
    q->Open();
}

// Has no WHERE clause, so it switches all products at once. A test that wants a mix updates a
// single product itself.
void EstendidaTest::Comestivel(bool Sim)
{
    exec(conn(), std::string("UPDATE vorta_ven.produto SET comestivel = ") + (Sim ? "1" : "0"));
}

// The query is closed and opened again after the update; otherwise the window would keep the value
// it read before.
void EstendidaTest::ImprimeDados(int Valor)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET imprime_dados_certificado = " + std::to_string(Valor));
    data::TQuery* q = janela_->Q_Verifica_Imprime_Dados;
    q->Close();
    q->SQL().SetText(QStringLiteral(
        "SELECT IMPRIME_DADOS_CERTIFICADO FROM VORTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    q->Open();
}

// The routine receives the address of a local copy of the pointer, so janela_ stays as it is even
// if the routine changes the variable.
void EstendidaTest::Roda(void (*Rotina)(kalder2::printing::TCertificadoInspecao**))
{
    kalder2::printing::TCertificadoInspecao* variavel = janela_;
    Rotina(&variavel);
}

int EstendidaTest::Paginas() const
{
    return int(janela_->RDprint1->Paginas().size());
}

// Indice counts from 0. The 53 matches the page length set in SetUp and stays the same when a
// layout sets another length.
QString EstendidaTest::Pagina(int Indice) const
{
    return janela_->RDprint1->Paginas().at(Indice).Texto(53);
}

QString EstendidaTest::TextoLinha(int Pagina, int Linha) const
{
    return janela_->RDprint1->Paginas().at(Pagina).TextoLinha(Linha);
}

// Coluna counts from 1, as on paper, while mid counts from 0. mid returns less when the line ends
// early, so asking for one character more than expected also proves that nothing follows.
QString EstendidaTest::Celula(int Pagina, int Linha, int Coluna, int Tamanho) const
{
    return TextoLinha(Pagina, Linha).mid(Coluna - 1, Tamanho);
}

void EstendidaTest::Dourada(const QString& Nome, const QString& Texto)
{
    testsupport::ComparaDourada(QStringLiteral(VELMORO_GOLDEN_DIR), Nome, Texto);
}

// A NULL on either side would make the whole concatenation NULL, hence a coalesce for each part.
// The number is cast to text because coalesce needs both of its values to have one type.
std::string EstendidaTest::Lote(int Id)
{
    return scalar("SELECT coalesce(tipo_documento,'-') || '/' || coalesce(numero_documento::text,'-') "
                  "FROM vorta_pcp.lote_entrada WHERE id_lote_entrada = "
        + std::to_string(Id));
}

} // namespace certtest
