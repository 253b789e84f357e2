#pragma once

#include <QString>

#include <optional>

namespace host {

// The certificate number as typed: ASCII digits only (spaces around it
// allowed), from 1 to the largest number the document column is stamped
// with. Anything else is no number and stamps nothing.
std::optional<int> NumeroCertificado(const QString& Texto);
extern const QString kMensagemNumeroCertificado;

// A loose item's weight or volume as typed, with the workstation's decimal
// separator and thousands mark ("12,5", "1.500", "1.500,25" in Brazil).
enum class TMedidaItem { Valida, NaoNumero, ForaDaFaixa };
// Valida for a finite number above zero that fits the item's numeric(15,3)
// columns after rounding to three places; Valor takes it.
TMedidaItem MedidaItemAvulso(const QString& Texto, double& Valor);
// The refusal of a weight ("peso") or volume ("volume").
QString MensagemMedidaItem(TMedidaItem Medida, const QString& Nome);

} // namespace host
