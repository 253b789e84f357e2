#pragma once

#include <span>

namespace data {
class TDataSet;
}

namespace kalder {

// The starting value of one column of a new parameters row: a number (set as
// a float), a text, or NULL.
struct ValorPadrao
{
    enum class Tipo { Numero, Texto, Nulo };

    const char* coluna;
    Tipo tipo;
    double numero;
    const char* texto;

    static constexpr ValorPadrao Numero(const char* coluna, double valor)
    {
        return {coluna, Tipo::Numero, valor, nullptr};
    }
    static constexpr ValorPadrao Texto(const char* coluna, const char* valor)
    {
        return {coluna, Tipo::Texto, 0, valor};
    }
    static constexpr ValorPadrao Nulo(const char* coluna) { return {coluna, Tipo::Nulo, 0, nullptr}; }
};

// Every starting value, in the order they are set.
std::span<const ValorPadrao> PadroesParametrosVenda();

// Sets the starting values on a dataset that has just entered insert mode
// (MainTableAfterInsert). It reads and asks nothing; a column the dataset
// lacks raises its field-not-found error.
void AplicaPadroesParametrosVenda(data::TDataSet& dataSet);

} // namespace kalder
