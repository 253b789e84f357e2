#pragma once

#include <QList>
#include <QString>

namespace net {

// One address of the postal-code service, members in the service's order.
struct CepStruct
{
    QString cod_munic;
    QString cep; // eight digits
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;

    bool operator==(const CepStruct&) const = default;
};

using CepStructArray = QList<CepStruct>;

} // namespace net
