#pragma once

#include "printing/CertificadoInspecao.h"

#include <QString>

namespace data {
class TDataSet;
}

namespace kalder2::printing {

// The routines of the certificate windows that the library carries: the
// "DIVERSOS" decision, the text cleaner and the five window footers (each
// prints one footer on RDprint1, columns moved by DeslocamentoColuna, and
// starts no page). Errors propagate to the layout that called them.

void VerificaDiversos(TCertificadoInspecao& Janela);
// Carriage returns and line feeds become blanks; the length stays.
QString RemoveQuebraLinha(const QString& Texto);

void ImprimeRodapeGuiaIlvetta(TCertificadoInspecao& Janela);
void ImprimeRodapeGuiaMuravi(TCertificadoInspecao& Janela);
void ImprimeRodapeCertificadoMuravi(TCertificadoInspecao& Janela);
void ImprimeRodapeGuiaResumido(TCertificadoInspecao& Janela);
void ImprimeRodapeGuiaBrenzal(TCertificadoInspecao& Janela);

// Whether the billing method of the configuration is 'METODO_C' (read on every call).
bool MetodoC(const TJanelaImpressao& Janela);

// The footer texts every layout chooses alike, from the window and the
// report query's current row.
QString Notas(const TCertificadoInspecao& Janela, const data::TDataSet& Relatorio);
QString Temperatura(const TJanelaImpressao& Janela);
QString ViasImpressas(const TJanelaImpressao& Janela);
// The transfer edit when "Com Desdobramento de Transferência" is ticked, else Valor.
QString Transferencia(const TCertificadoInspecao& Janela, const QString& Edit, const QString& Valor);
// The typed consignee, else "DIVERSOS" under ImprimeDiversos, else Capturado.
QString Consignatario(const TCertificadoInspecao& Janela, const QString& Capturado);
// The typed destination, else "DIVERSOS" under ImprimeDiversos, else DESTINO.
QString Destino(const TCertificadoInspecao& Janela, const data::TDataSet& Relatorio);
// The edit when ticked, else ESTABELECIMENTO_ORIGEM when not empty, else
// MARCA + " - S.I.F " + SIF.
QString Origem(const TCertificadoInspecao& Janela, const data::TDataSet& Relatorio);
// Prints Prefixo + SIF of every row of Q_SIF (closed and opened again), 5
// columns apart from Coluna + DeslocamentoColuna, which is back afterwards.
void ImprimeListaSif(TCertificadoInspecao& Janela, int Linha, int Coluna, const QString& Prefixo);

} // namespace kalder2::printing
