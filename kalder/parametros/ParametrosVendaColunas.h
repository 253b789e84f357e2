#pragma once

#include <QString>

#include <span>

namespace data {
class TDataSet;
}

namespace kalder {

// How the detail window gets a column of the parameters row.
enum class EdicaoColuna {
    CaixaEmpresa, // the company box outside the tabs
    Controle, // a data-aware control on a tab
    PeloCodigo, // set by the tab's code, with no control of its own
    Resolvida, // looked up from the code the user types into a description column
    NaoEditada, // read and written back as it came
};

// One column of VORTA_VEN.PARAMETROS that the list query reads and the save
// writes. `tipo` is the column's type as the DDL writes it ("numeric(1)",
// "varchar(400)", "timestamp(0)" for dates and date-times). A column bound on two tabs
// names the second in `outraAba` / `outraSubAba`. A resolved column names
// in `colunaCodigo` the description column the user types into.
struct ColunaParametro
{
    const char* nome;
    const char* tipo;
    EdicaoColuna edicao;
    const char* aba;
    const char* subAba;
    const char* outraAba;
    const char* outraSubAba;
    const char* colunaCodigo;
};

// Where a description column of the list query comes from.
enum class OrigemDescricao {
    JuncaoInterna, // the company's own name: a row without it is not listed
    Juncao, // an outer join of `colunaParametro` to `tabela` by `chave`
    ElosBanco, // the database link of the unit of the warehouse's company
    HoraTexto, // the day fraction of `colunaParametro` as HH:MM text
    Indicador, // 1 when `colunaParametro` is set, else 0
};

// A column of the list query that is not in the table: shown, never written.
struct ColunaDescricao
{
    const char* nome;
    OrigemDescricao origem;
    const char* tabela;
    const char* chave;
    const char* mostrada;
    const char* colunaParametro;
};

// The 536 columns of the row, the company first.
std::span<const ColunaParametro> ColunasParametros();
// The 193 description columns of the list query.
std::span<const ColunaDescricao> ColunasDescricao();

// The row column of that name (any case), or nullptr.
const ColunaParametro* BuscaColunaParametro(const QString& nome);
// Whether the list query's column of that name (any case) is a description column.
bool EhColunaDescricao(const QString& nome);

// Takes every description column of an open dataset out of its updates, so
// that a save never writes one.
void NaoGravaColunasDescricao(data::TDataSet& dataSet);

} // namespace kalder
