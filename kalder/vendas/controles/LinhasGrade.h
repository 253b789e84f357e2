#pragma once

#include "vcl/Graphics.h"

#include "rtl/Variant.h"

#include <QString>

#include <vector>

namespace data {
class TDataSource;
}
namespace rtl {
class TComponent;
}
namespace vcl {
class TcxCustomEditProperties;
class TcxCustomRow;
class TcxDBEditorRow;
class TcxDBVerticalGrid;
class TcxStyle;
} // namespace vcl

namespace kalder {

// The rows of the parameters window's vertical grids: their editors and the
// steps their rules share.

// The value a billing grid rule reads: the editor's value as an integer, 0
// when it is not one.
int ValorInteiroLinha(const rtl::Variant& valor);

// One choice of a vertical grid's radio or fixed-list row: a text value
// or a number.
struct TOpcaoLinha
{
    TOpcaoLinha(const char* caption, const char* valor);
    TOpcaoLinha(const char* caption, int valor);

    const char* Caption;
    rtl::Variant Valor;
};
// A row choosing among `opcoes`, side by side.
void EditorOpcoesLinha(vcl::TcxDBEditorRow* linha, const std::vector<TOpcaoLinha>& opcoes);
// A row switching a 1/0 column, shown as "Sim" / "Não".
void EditorSimNaoLinha(vcl::TcxDBEditorRow* linha);

// The editors the grids' rows take, one kind each.
enum class TEditorLinha {
    Radio, // the options side by side
    Alterna, // a 1/0 switch, "Sim" / "Não"
    Numero, // a number without spin buttons, never below 0
    Inteiro, // a spin of integers
    Decimal, // a number with two decimals and thousands
    Moeda, // an amount, never below 0
    Texto,
    Data,
    Hora,
    Lista, // a fixed list of the options' captions
    Combo, // a choice from a list, shown by "Descrição" and "Código"
    Pesquisa, // a lookup button, F3 clicks it
    Botao, // a button beside a text the window gives
};

// The list a Combo row chooses from and its column the row keeps.
struct TListaCombo
{
    data::TDataSource* Fonte = nullptr;
    QString Chave = QStringLiteral("Código");
};

// A data row of `grade` under `pai` (a category or the row it depends on),
// named `nome`, on the column `campo` (none: a row of the window's own text).
vcl::TcxDBEditorRow* NovaLinhaGrade(vcl::TcxDBVerticalGrid* grade, vcl::TcxCustomRow* pai,
    const QString& nome, const char* campo, const char* caption);
// Gives `linha` the editor of its kind: `opcoes` are a Radio's or a Lista's,
// `lista` a Combo's. Returns the editor's properties for the grid's own
// settings.
vcl::TcxCustomEditProperties* EditorLinha(vcl::TcxDBEditorRow* linha, TEditorLinha editor,
    const std::vector<TOpcaoLinha>& opcoes = {}, const TListaCombo& lista = {});

// The vertical grids' shared steps. The value a rule reads: the editor's
// value written into the column first.
int ValorConfirmadoLinha(vcl::TcxDBVerticalGrid* grade, vcl::TcxDBEditorRow* linha);
// A dependent row switched on (editable, in `conteudo` and `cabecalho`) or
// off (read-only, in `cinza`); `soEdicao` leaves its read-only flag alone.
void HabilitaLinhaDependente(vcl::TcxDBVerticalGrid* grade, vcl::TcxDBEditorRow* linha, bool ligado,
    vcl::TcxStyle* conteudo, vcl::TcxStyle* cabecalho, vcl::TcxStyle* cinza, bool soEdicao = false);
// The window's style of that name, made once for all its grids.
vcl::TcxStyle* EstiloGrade(
    rtl::TComponent* dono, const QString& nome, vcl::TColor cor, vcl::TColor texto = vcl::clDefault);

} // namespace kalder
