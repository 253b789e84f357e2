/*
 * Prints each order as a block of text at fixed lines and columns. The print routine sets the page
 * geometry, then for each order row chooses the block's starting line, prints the header, has the
 * caller open that order's items and writes one line per item, breaking the page when the block is
 * full. The helpers share a small block object that turns lines relative to the order into page
 * lines.
 */
#include "orders/PedidoMatricial.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "rdprint/RDprint.h"
#include "rtl/SysUtils.h"

namespace kalder2 {

namespace {

constexpr int Largura = 80;
constexpr int PrimeiraItem = 10; // the first item line, from L
constexpr int LinhaContinua = 28; // the mark's line; the items stop before it
constexpr int PrimeiraContinuacao = 11; // the first item line of a page the items go on to

QString Campo(const data::TDataSet& d, const char* Nome)
{
    return d.FieldByName(QLatin1String(Nome))->AsString();
}

struct TBloco
{
    rdprint::TRDprint& R;
    int L;

    void Imp(int Linha, int Coluna, const QString& Texto) { R.Imp(L + Linha, Coluna, Texto); }
    // A text whose last character stands at column 80.
    void Direita(int Linha, const QString& Texto)
    {
        // UNITÁRIO has 8 characters and starts at 80 - 8 + 1 = 73; text longer than the line
        // starts at column 1 instead of at a column below it.
        R.Imp(L + Linha, std::max(1, Largura - int(Texto.size()) + 1), Texto);
    }
    void Regua(int Linha) { R.Imp(L + Linha, 1, QString(Largura, QLatin1Char('-'))); }
};

void Cabecalho(TBloco& b, const data::TDataSet& p)
{
    b.Imp(1, 2, QStringLiteral("PEDIDO ") + Campo(p, "NUMERO_PEDIDO"));
    b.Direita(1, QStringLiteral("DATA ") + Campo(p, "DATA_EMISSAO"));
    b.Regua(2);
    b.Imp(3, 2,
        QString(QStringLiteral("CLIENTE    ") + Campo(p, "CODIGO_CLIENTE") + QStringLiteral(" - ")
            + Campo(p, "NOME_CLIENTE"))
            .left(49));
    b.Imp(3, 50, QString(QStringLiteral("VENDEDOR ") + Campo(p, "NOME_FANTASIA_REPRESENTANTE")).left(40));
    b.Imp(4, 2, QStringLiteral("ENDERECO   ") + Campo(p, "CLIENTE_ENDERECO_NUMERO"));
    b.Imp(4, 50, QStringLiteral("BAIRRO   ") + Campo(p, "CLIENTE_BAIRRO"));
    b.Imp(5, 2,
        QStringLiteral("CIDADE     ") + Campo(p, "CLIENTE_CIDADE") + QLatin1Char('-')
            + Campo(p, "CLIENTE_UF"));
    b.Imp(5, 50, QStringLiteral("FONE     ") + Campo(p, "FONE_CLIENTE"));
    b.Imp(6, 2,
        QStringLiteral("COND PAGTO ") + Campo(p, "DESCRICAO_CONDICAO_PAGAMENTO") + QStringLiteral(" - ")
            + Campo(p, "ESPECIE_COBRANCA"));
    b.Regua(7);
    b.Imp(8, 2, QStringLiteral("PRODUTO"));
    b.Imp(8, 10, QStringLiteral("DESCRIÇÃO"));
    b.Imp(8, 52, QStringLiteral("UNID."));
    b.Imp(8, 60, QStringLiteral("QTDE"));
    b.Direita(8, QStringLiteral("UNITÁRIO"));
    b.Regua(9);
}

void Item(TBloco& b, int Linha, const data::TDataSet& i)
{
    // Unit prices get at least two decimals, or at least four when QTDE_DECIMAL is 3 or more.
    const QString mascara = i.FieldByName(QStringLiteral("QTDE_DECIMAL"))->AsInteger() < 3
        ? QStringLiteral(",0.00#")
        : QStringLiteral(",0.0000#");
    b.Imp(Linha, 2, Campo(i, "CODIGO_PRODUTO"));
    b.Imp(Linha, 10, Campo(i, "NOME").left(40));
    b.Imp(Linha, 52, Campo(i, "TIPO_UNIDADE_MEDIDA_PRODUTO"));
    b.Imp(Linha, 60,
        rtl::FormatFloat(QStringLiteral(",0.00#"), i.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()));
    b.Direita(Linha, rtl::FormatFloat(mascara, i.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat()));
}

} // namespace

void ImprimePedidosMatricial(rdprint::TRDprint& RDprint, data::TDataSet& Pedidos, data::TDataSet& Itens,
    const std::function<void()>& AbreItens, TFormatoMatricial Formato)
{
    const bool dois = Formato == TFormatoMatricial::DoisPorPagina;
    RDprint.SetTamanhoQteLinhas(dois ? 66 : 33);
    RDprint.SetTamanhoQteColunas(Largura);
    RDprint.SetTamanhoQteLPP(rdprint::Seis);
    RDprint.SetFonteTamanhoPadrao(rdprint::S10cpp);
    int inicio = 1;
    bool primeiro = true;
    for (Pedidos.First(); !Pedidos.Eof(); Pedidos.Next()) {
        if (!primeiro) {
            // Two orders a page: the second at line 35, the next on a new page.
            if (dois && inicio == 1) {
                inicio = 35;
            } else {
                RDprint.Novapagina();
                inicio = 1;
            }
        }
        primeiro = false;
        // L stays the same over a page break, so an order begun at 35 goes on in the lower half of
        // the next page, at 35 + 11 = 46.
        TBloco b{RDprint, inicio};
        Cabecalho(b, Pedidos);
        // Runs once Pedidos stands on the order to print and before the item loop, which walks
        // whatever Itens then holds.
        AbreItens();
        int linha = PrimeiraItem;
        for (Itens.First(); !Itens.Eof(); Itens.Next()) {
            if (linha >= LinhaContinua) {
                b.Direita(LinhaContinua, QStringLiteral("**Continua**"));
                RDprint.Novapagina();
                linha = PrimeiraContinuacao;
            }
            Item(b, linha, Itens);
            ++linha;
        }
        b.Imp(28, 3, QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
        b.Imp(29, 3, QStringLiteral("NAO ACEITAREMOS RECLAMACOES POSTERIORES"));
    }
}

} // namespace kalder2
