#pragma once

#include "rtl/Variant.h"
#include "vcl/Types.h"

#include <QString>

#include <functional>
#include <vector>

namespace data {
class TDataSet;
class TDataSource;
class TFDQuery;
class TField;
} // namespace data
namespace vcl {
class TDBEdit;
class TDBText;
class TLabel;
class TSpeedButton;
class TWinControl;
} // namespace vcl

namespace kalder {

class TCF_DetailGridXE;

// What leaving a member's code edit checks.
enum class TSaidaMembro {
    Descreve, // the description, never refusing
    RecusaAusente, // an unknown code: message, columns cleared, abort
    EntidadeAtiva, // describe; an inactive entity: message and abort, code kept
    LayoutAtivo, // an unknown or inactive export layout: message and abort
    Avisa, // an unknown code: message, columns cleared, accepted
    ConsultaPropria, // the member's own function
    Nenhuma, // no exit check
};

// Variants of the lookup button, or-ed together.
enum TVarianteMembro : unsigned {
    vmNenhuma = 0,
    vmSemFoco = 1, // the click does not focus the code edit first
    vmEstadoEdicao = 2, // the row is put into edit before the lookup
    vmGravaCodigoEDescricao = 4, // no exit call: the button writes code and description
    vmF3SoHabilitado = 8, // F3 clicks only an enabled button
    vmFocoAntesDaSaida = 16, // a choice puts the focus into the code edit before the exit check
};

struct TMembroPesquisa;

// A member control's name, `prefixo` + `sufixo`, kept for the program's life
// (the member tables hold it as a plain pointer).
const char* NomeMembro(const char* prefixo, const char* sufixo);
// `m` with its controls named after `sufixo`: "lbl", "edt", "btn" and "txt"
// + sufixo, each unless `m` names it already (a code edit of its own).
TMembroPesquisa NomeadoPorSufixo(const char* sufixo, TMembroPesquisa m);
struct TControlesMembro;

// A tab whose members' own functions reach back to it (through
// TJanelaMembro::Aba) derives from this.
class TAbaComMembros
{
public:
    virtual ~TAbaComMembros() = default;
};

// The window side of a member: where its controls live and how it reads the row.
struct TJanelaMembro
{
    TCF_DetailGridXE* Janela;
    data::TFDQuery* Linha; // the list's MainTable
    TAbaComMembros* Aba = nullptr; // the tab that made the member, when it asks for it
};

// The column of the window's row.
data::TField* Campo(const TJanelaMembro& j, const char* nome);
// Whether the row is being edited or inserted.
bool EmEdicao(const data::TDataSet* linha);
// Puts the row into edit unless it is being edited or inserted already.
void Edita(data::TDataSet& linha);

// One lookup member of the parameters detail window: a parameter column
// edited by a code, a lookup on the global lookup window and a description
// shown beside it. The row holds everything; quirks are small functions.
struct TMembroPesquisa
{
    const char* Coluna;
    const char* Caption;
    // Names of the label, code edit, lookup button and description; a maker
    // may leave them to NomeadoPorSufixo.
    const char* NomeRotulo = nullptr;
    const char* NomeEdit = nullptr;
    const char* NomeBotao = nullptr;
    const char* NomeTexto = nullptr;
    // Returns the code as "Código" and the description as "Descrição"; a
    // :CODIGO_EMPRESA in it is bound to the row's company as a number, any
    // other :COLUMN of the row to that column's value.
    QString SqlPesquisa;
    int Resultado = 1;
    int ColunaPadrao = 2;
    int Operador = 1; // "Iniciado"
    const char* ColunaDescricao = nullptr;
    TSaidaMembro Saida = TSaidaMembro::Descreve;
    // The BuscaValor of the exit check: table, description and key column,
    // and an optional filter whose :CODIGO_EMPRESA is the row's company.
    const char* Tabela = nullptr;
    const char* CampoDescricao = nullptr;
    const char* CampoChave = nullptr;
    QString Filtro = {};
    QString Mensagem = {};
    vcl::TMsgDlgType TipoMensagem = vcl::mtError;
    unsigned Variantes = vmNenhuma;
    // A refused code clears the parameter column too / puts the focus back.
    bool LimpaColuna = true;
    bool VoltaFoco = true;
    std::function<void(const TJanelaMembro&, const TMembroPesquisa&, TControlesMembro&)> Propria = {};
    // The exit check runs only while the parameter column holds a value:
    // clearing it leaves the old description shown.
    bool SoComValor = false;
    // The key column is text: the code is looked up as typed.
    bool ChaveTexto = false;
    // Entity active: the message of a code without a row (or a row without
    // an entity); both columns are cleared and the user may go on.
    QString MensagemAusente = {};
};

struct TControlesMembro
{
    vcl::TLabel* Rotulo = nullptr;
    vcl::TDBEdit* Edit = nullptr;
    vcl::TSpeedButton* Botao = nullptr;
    vcl::TDBText* Texto = nullptr;
};

// Writes the member's description (Null clears it), the row put into edit first.
void EscreveDescricao(
    const TJanelaMembro& janela, const TMembroPesquisa& membro, const rtl::Variant& descricao);
// Puts the focus into the control when it can take it.
void FocaSePossivel(vcl::TWinControl* controle);

// An auto text's exit check: 0 or empty is none; another code must be an
// auto text of the member's filter (its notification process), else the
// description is emptied, the message shown and the code kept for the user.
void AutoTextoLembrete(const TJanelaMembro& janela, const TMembroPesquisa& membro, TControlesMembro& c);

// The texts of the layout checks for the code edit's text.
QString TextoLayoutInexistente(const QString& codigo);
QString TextoLayoutInativo(const QString& codigo);

// Builds the member's four controls on one line of `pai`, bound to `fonte`;
// the window wires them to its handlers, which call the engine below.
TControlesMembro CriaMembro(const TJanelaMembro& janela, const TMembroPesquisa& membro,
    data::TDataSource* fonte, vcl::TWinControl* pai);

// The three handlers of a member.
void CliqueMembro(const TJanelaMembro& janela, const TMembroPesquisa& membro, TControlesMembro& c);
void TeclaMembro(const TJanelaMembro& janela, const TMembroPesquisa& membro, TControlesMembro& c, int& tecla);
void SaidaMembro(const TJanelaMembro& janela, const TMembroPesquisa& membro, TControlesMembro& c);

// The engine's own members of the detail window, in tab order; the tabs
// that keep their members' rows in their own units give them to the window.
const std::vector<TMembroPesquisa>& MembrosParametrosVenda();
const TMembroPesquisa& MembroParametrosVenda(const QString& coluna);

// The members a window knows by column, from the tables its owner registers
// (each kept for the program's life).
class TRegistroMembros
{
public:
    void Registra(const std::vector<TMembroPesquisa>& membros);
    // The member of that column; an unknown column is a programming error.
    const TMembroPesquisa& Membro(const QString& coluna) const;

private:
    std::vector<const std::vector<TMembroPesquisa>*> tabelas_;
};

} // namespace kalder
