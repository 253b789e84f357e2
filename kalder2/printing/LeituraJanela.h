#pragma once

#include "printing/CertificadoInspecao.h"

#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"

#include <QString>

namespace data {
class TDataSet;
class TQuery;
} // namespace data
namespace vcl {
class TControl;
}

namespace kalder2::printing {

// What the layouts read of a host window, by component name.

// The text of an edit or memo.
QString Texto(const TJanelaImpressao& Janela, const QString& Nome);
// An edit's text when it has at least one character (not trimmed), else Alternativa.
QString TextoOu(const TJanelaImpressao& Janela, const QString& Nome, const QString& Alternativa);
bool Marcado(const TJanelaImpressao& Janela, const QString& Nome);
int ItemSelecionado(const TJanelaImpressao& Janela, const QString& Nome);
// The date of a date edit; the time of day of a time edit.
rtl::TDateTime Data(const TJanelaImpressao& Janela, const QString& Nome);
rtl::TDateTime Hora(const TJanelaImpressao& Janela, const QString& Nome);
// A numeric edit's value: its digits and first decimal separator, negative after "-".
double Valor(const TJanelaImpressao& Janela, const QString& Nome);
data::TQuery& Consulta(const TJanelaImpressao& Janela, const QString& Nome);
rdprint::TRDprint& Impressora(const TJanelaImpressao& Janela, const QString& Nome);

// The window as the control its messages come from.
vcl::TControl* Controle(const TJanelaImpressao& Janela);
// What refuses a sanitary document without products.
QString TextoSemProdutos();
// The same for the orders of a load list, with why they have none: no
// invoice with the products' batches yet.
QString TextoSemProdutosPedidos();
// A sanitary document is never printed without products: an empty report
// refuses before anything is printed or stamped (for the orders of a load
// list, with TextoSemProdutosPedidos).
void ExigeProdutos(TJanelaImpressao& Janela, const data::TDataSet& Relatorio);

// A column of the dataset's current row.
QString Coluna(const data::TDataSet& Dados, const QString& Nome);
double ColunaNumero(const data::TDataSet& Dados, const QString& Nome);
rtl::TDateTime ColunaData(const data::TDataSet& Dados, const QString& Nome);

// The masks of the printed forms: weights ",0.000", quantities ",0.00".
QString Peso(double Valor, int Largura = 15);
QString Quantidade(double Valor, int Largura = 9);
QString Vias(double Valor);
// The seal time in the process's time format; empty for 0.
QString HoraLacre(rtl::TDateTime Hora);
// The parts of a printed date.
QString Dia(rtl::TDateTime Data);
QString Mes(rtl::TDateTime Data);
QString Ano(rtl::TDateTime Data, bool QuatroDigitos);

} // namespace kalder2::printing
