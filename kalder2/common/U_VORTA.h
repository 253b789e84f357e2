#pragma once

#include "rtl/StringList.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace rtl {
class TComponent;
}
namespace data {
class TDataSet;
class TParams;
class TQuery;
} // namespace data
namespace vcl {
class TcxGrid;
class TWinControl;
} // namespace vcl

namespace kalder2 {

// Small database and utility routines of the sales plug-in.
//
// A routine that reads or writes the database takes, as its first argument
// (or through its container or grid), the component it works for: its query
// is created with that owner and runs on the database "Data_Base" that the
// owner's application registers (the library's Database1, on the host's
// session). Each runs one statement on a query of its own and commits
// nothing. Table, column, condition and sequence texts are SQL written by the
// calling code, never user input; keys and values are always bound.

// The database every query of the plug-in runs on. A function, not a
// constant: the library's load runs before this library's own
// namespace-scope objects are built.
inline QString BaseDados()
{
    return QStringLiteral("Data_Base");
}

// Upper-cased company name; "<Todas>" for 0 or less, empty text when unknown.
QString RetornaNomeEmpresa(rtl::TComponent* Owner, double CodigoEmpresa);
// The logo of the session's company; a null image when there is none or on any error.
QImage RetornaLogotipoEmpresa(rtl::TComponent* Owner);
QString RetornaUsuario(rtl::TComponent* Owner);
int RetornaCodigoUsuario(rtl::TComponent* Owner);
// The first column of the first row whose CampoChave equals the text of Chave
// (and that satisfies Condicao when given); Null when there is no row.
rtl::Variant BuscaValor(rtl::TComponent* Owner, const QString& Tabela, const QString& Campo,
    const QString& CampoChave, const QString& Condicao, const rtl::Variant& Chave);
// The columns Campos of that row as parameters named and typed after them,
// holding their text forms ("" for Null); nullptr when there is no row.
std::unique_ptr<data::TParams> BuscaValores(rtl::TComponent* Owner, const QString& Tabela,
    const QString& Campos, const QString& CampoChave, const QString& Condicao, const rtl::Variant& Chave);
// One column of VORTA.CONFIG_VORTA, read on every call; Null without a row.
rtl::Variant BuscaValorConfiguracao(rtl::TComponent* Owner, const QString& Campo);
// The session's current company, as an integer variant.
rtl::Variant RetornaEmpresaAtual(rtl::TComponent* Owner);
// Replaces Marcador by Texto in each line of the query's SQL (never across
// lines); the query closes.
void SubstituiSQL(data::TQuery* Query, const QString& Marcador, const QString& Texto);
// Next value of the sequence; any failure raises "Sequence <name> não existe!".
double ProximoSequencial(rtl::TComponent* Owner, const QString& NomeSequence);
// Edits become read-only or not, other edits, buttons, check boxes, radio
// groups, date edits, lookup combos and grids are enabled or disabled; the
// children of each container first, at any depth.
void HabilitaControles(vcl::TWinControl* Container, bool Habilita);
rtl::TDateTime DataHoraServidor(rtl::TComponent* Owner);
// Whether the current record of an open, non-empty dataset really changed.
bool RegistroAlterado(data::TDataSet* Query);
// Key lists in the session scratch table VORTA.CLAUSULA_IN.
void LimpaClausulaIn(rtl::TComponent* Owner, int Chave);
// Integers, floats and currency go to NUMERO, dates to DATA, texts to
// CARACTER; any other kind raises "Tipo de dado inválido!" before anything runs.
void InsereClausulaIn(rtl::TComponent* Owner, int Chave, const rtl::Variant& Valor);
// A whole key list in one statement per column (every value checked first).
void InsereClausulaIn(rtl::TComponent* Owner, int Chave, const QList<rtl::Variant>& Valores);
// Case-sensitive, left to right; inserted text is never scanned again.
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo);
// The lines trimmed, each followed by one blank, the whole trimmed.
QString JuntaLinhas(const QString& Texto);
// Asks for a file and writes the grid's rows as .xlsx or .xls by its extension.
void ExportaGridExcel(vcl::TcxGrid* Grid);
// The chosen file (with the extension of the chosen filter when none was
// typed), or empty text when the user cancels or keeps an existing file.
QString SelecionaArquivoExportacao(rtl::TComponent* Owner);
// True for 0 and for an active category; otherwise says why and gives False.
bool CategoriaPedidoAtiva(rtl::TComponent* Owner, double SequencialCategoria);
// The user's own temporary folder (only the user may enter it), with a trailing separator.
QString DiretorioTemporario(rtl::TComponent* Owner);
// The integer part; a positive value with a fraction of 0.5 or more goes up.
int ArredondaInteiro(rtl::Currency Valor);
// Rounded to Casas decimals (0 to 8), halves to even, on the decimal figure
// the value prints as: 1.03125 gives 1.0312 at 4, 10.375 gives 10.38 at 2.
double ArredondaCasas(double Valor, int Casas);
// ATIVA of the entity; 0 when it has no row or no value.
int EntidadeAtiva(rtl::TComponent* Owner, double IdEntidade);
// The host's "*BDE*" session rows as "NAME=value" lines in the order of
// n_value; the rows are then deleted within the host's open transaction.
rtl::TStringList RetornaParametrosSessao(rtl::TComponent* Owner);
// Condicao must convert to a Boolean (Null raises the variant error).
rtl::Variant IIf(const rtl::Variant& Condicao, const rtl::Variant& SeVerdadeiro, const rtl::Variant& SeFalso);
// The check boxes under Container (at any depth) as INI text, stored per
// database user and window.
void GravaPreferenciasUsuario(const QString& NomeForm, vcl::TWinControl* Container);
// The stored states back into the check boxes, through the window's preference file.
void CarregaPreferenciasUsuario(const QString& NomeForm, vcl::TWinControl* Container);

} // namespace kalder2
