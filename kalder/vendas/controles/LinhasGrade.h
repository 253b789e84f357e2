#pragma once

#include "vcl/Graphics.h"

#include "rtl/Variant.h"

#include <QString>

#include <vector>

namespace rtl {
class TComponent;
}
namespace vcl {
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

// One choice of a vertical grid's radio row.
struct TOpcaoLinha
{
    const char* Caption;
    rtl::Variant Valor;
};
// A row choosing among `opcoes`, side by side.
void EditorOpcoesLinha(vcl::TcxDBEditorRow* linha, const std::vector<TOpcaoLinha>& opcoes);
// A row switching a 1/0 column, shown as "Sim" / "Não".
void EditorSimNaoLinha(vcl::TcxDBEditorRow* linha);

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
