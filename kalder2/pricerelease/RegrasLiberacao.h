#pragma once

#include "rtl/Variant.h"

#include <QList>
#include <QString>

namespace rtl {
class TComponent;
}

namespace kalder2 {

// The rules a price release shares between the list's save and the editor:
// the release bands, the table price and the condition a table offers. The
// database routines run on "Data_Base" through a query of `owner`; every
// value is bound.

// One release band of the user: of value ('V': amounts of money below the
// table price) or of percentage (any other type).
struct TFaixaLiberacao
{
    double Minimo = 0;
    double Maximo = 0;
    QString Tipo;
};

enum class TResultadoFaixa {
    SemReducao, // the released price is not below the table price
    SemFaixa, // a reduction, and the user holds no band
    DentroDaFaixa, // a band covers the reduction
    ForaDasFaixas, // no band covers it; the last band decides the refusal's form
};

struct TAvaliacaoFaixa
{
    TResultadoFaixa Resultado = TResultadoFaixa::SemReducao;
    // The reduction as a percentage and as a value, rounded to 2 decimals.
    double Percentual = 0;
    double Valor = 0;
    // The last band visited is of value.
    bool UltimaDeValor = false;
};

// The band test of a released price against the table price, the bands in
// the order the user's statement gives them (by minimum).
TAvaliacaoFaixa AvaliaFaixas(
    double PrecoAnterior, double PrecoLiberado, const QList<TFaixaLiberacao>& Faixas);
// The refusal of a reduction outside every band: a value band names the
// reduction in money, a percentage band the reduction in percent.
QString TextoForaDasFaixas(const TAvaliacaoFaixa& Avaliacao);
// The refusal when the user holds no band.
QString TextoSemFaixa();

// The bands of the current database user, by minimum.
QList<TFaixaLiberacao> LeFaixasUsuario(rtl::TComponent* Owner);

// The product's price in a table for a condition and a planned quantity.
struct TPrecoTabela
{
    double Preco = 0;
    double PrecoCusto = 0;
    rtl::Variant VendaLiberada;
};
QString SqlPrecoTabela();
// False when the table does not price the product.
bool LePrecoTabela(rtl::TComponent* Owner, double Tabela, double Produto, double Condicao, double Unidade,
    TPrecoTabela& Preco);

// The offer test of the table :SEQUENCIAL_TABELA_PRECO for the condition P:
// a 'CA' table lists its conditions, a 'CO' table prices items per
// condition, a 'UN' table takes any.
QString SqlOfertaTabela();
// The condition-compatibility test: the client's situation allows the
// condition and the table offers it.
QString SqlCondicaoCompativel();
bool CondicaoCompativel(rtl::TComponent* Owner, double Cliente, double Condicao, double Tabela);
// The table is of type 'UN' (it takes no payment condition).
bool TabelaUnica(rtl::TComponent* Owner, double Tabela);

// The table value the agreement box shows: the agreement's fixed discount
// taken off (rounded to 2 decimals, halves to even) when it is added to the
// price, the table price unchanged otherwise.
double ValorTabelaAcordo(int Acrescido, double PrecoTabela, double Desconto);

} // namespace kalder2
