#pragma once

#include <QString>

namespace certtest {

// A print refused for want of products; for the orders of a load list it
// says why they have none.
inline const QString kSemProdutos = QStringLiteral("Não há produtos para imprimir!");
inline const QString kSemProdutosPedidos = QStringLiteral(
    "Não há produtos para imprimir!\n\nOs pedidos escolhidos ainda não têm nota fiscal emitida com os lotes "
    "de produção dos produtos. O documento pode ser impresso depois que os pedidos forem faturados.");

} // namespace certtest
