#pragma once

#include "printing/CertificadoInspecao.h"

#include <QString>

namespace data {
class TDataSet;
class TQuery;
} // namespace data

namespace kalder2::printing {

// What the layouts that print a page run per invoice share: the statement
// over the orders of key 0, the selection taken from the window's grid, the
// "SOLBERRA" sender rule and the row values a footer shows.

enum class TRelatorioNotas {
    Guia, // one row per product of each invoice
    Certificado, // the same, with the invoice's row count and the order's certificate observation
};

// Replaces the report query's statement (one row per product of each
// invoice in situation 'G' or 'I' of the orders in key 0, ordered by invoice
// and product) and opens it again.
void CarregaRelatorioNotas(data::TQuery& Relatorio, TRelatorioNotas Variante);

// Key 0 becomes the orders of the rows selected in DBGrid2. With none the
// print is refused ("Não há produtos para imprimir!") before key 0 changes.
void SelecionaPedidosGrade(TCertificadoInspecao& Janela);

// When the current row's REMETENTE is "SOLBERRA": the sender is company 3's
// name and the shipper the Norvado plant; false (nothing set) otherwise.
bool RemetenteSolberra(
    TCertificadoInspecao& Janela, const data::TDataSet& Relatorio, QString& Remetente, QString& Embarcador);

// The columns a footer prints of one row: the footer that closes an invoice
// shows its last row, after the query has moved on.
struct TLinhaNota
{
    QString Notas, Remetente, Transporte, Destino, Lacre, Embarque, Origem, Sif;
};
TLinhaNota LinhaNota(const data::TDataSet& Relatorio);

} // namespace kalder2::printing
