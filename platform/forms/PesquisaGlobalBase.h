#pragma once

#include "vcl/Form.h"

#include "rtl/StringList.h"
#include "rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace data {
class TCustomQuery;
class TDataSet;
class TDataSource;
} // namespace data
namespace vcl {
class TColumn;
class TComboBox;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TRadioButton;
class TSpeedButton;
class TToolBar;
} // namespace vcl

namespace forms {

// The row a lookup window shown modally gives: the values of the chosen row
// of `dados`, empty when the user cancelled or there was no row. Every
// lookup window opens through this.
QList<rtl::Variant> EscolheLinha(vcl::TForm& janela, data::TDataSet& dados);
// The column at a 1-based index of a chosen row; Null out of range.
rtl::Variant ColunaEscolhida(const QList<rtl::Variant>& linha, int indice);

// The style of a lookup: a plain list, or a list with the search bar.
enum pgStyle { pgSingle, pgWordSearch };

// A value the caller's SQL needs, bound by name with the statement (never
// pasted into its text).
struct TParametroPesquisa
{
    QString Nome;
    rtl::Variant Valor;
};
using TParametrosPesquisa = QList<TParametroPesquisa>;

// The condition of one search operator: the text after the column, with the
// bound parameter, and the value it binds.
struct TPredicado
{
    QString Condicao;
    QString Valor;
};

// The search window that TF_PesquisaGlobal5, TF_PesquisaGlobal2 and
// TF_PesquisaGlobalXE share: the caller's SELECT wrapped as an inline view,
// a grid of its rows, a search bar (column, operator, case, value: the value
// always bound) and the sort by a title click. The kind of query (BDE on the
// library's database, or FireDAC on a connection) is the descendant's; the
// differences between the windows are the settings below.
class TPesquisaGlobalBase : public vcl::TForm
{
public:
    struct TConfiguracao
    {
        QStringList Operadores;
        QString NomeBotaoPesquisa; // "B_Localiza" or "B_Pesquisa"
        QString CaptionBotaoPesquisa;
        bool TrataRowid = true; // ROWID hidden and left out of the column list
        bool EscolheUnico = true; // a search with one row chooses it
        // On showing: the search text whenever it can take the focus (else
        // only in search style).
        bool FocoSempreNaPesquisa = false;
    };

    ~TPesquisaGlobalBase() override;
    void BeforeDestruction() override;

    // Runs the lookup modally: the value of column ResultField (1-based) of
    // the chosen row, Null when the user cancels. DefaultField is the
    // 1-based column preset in the search bar, DefaultOperator the 1-based
    // operator. A database error of the statement propagates and the window
    // is not shown.
    rtl::Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
        pgStyle Style, const QString& OrderField = QString(), const TParametrosPesquisa& Parametros = {});

    // The condition of an operator for a value (trimmed), with the bound
    // parameter named `parametro`.
    static TPredicado Predicado(const QString& operador, const QString& valor, const QString& parametro);

    vcl::TToolBar* ToolBar1;
    vcl::TSpeedButton* B_OK;
    vcl::TSpeedButton* B_Cancela;
    // Object name B_Localiza, or B_Pesquisa in TF_PesquisaGlobal2.
    vcl::TSpeedButton* B_Localiza;
    vcl::TSpeedButton* B_Tabela;
    vcl::TPanel* Panel1;
    vcl::TEdit* Word_Search;
    vcl::TComboBox* ComboBox1;
    vcl::TComboBox* ComboBox2;
    vcl::TRadioButton* RadioMaiuscula;
    vcl::TRadioButton* RadioMinuscula;
    vcl::TRadioButton* RadioIdentico;
    vcl::TDBGrid* DBGrid1;
    data::TDataSource* DataSource1;
    vcl::TPopupMenu* PopupMenu1;
    vcl::TMenuItem* Pesquisar1;
    vcl::TMenuItem* OK1;
    vcl::TMenuItem* Cancela1;
    vcl::TPopupMenu* PopupMenu2;
    vcl::TMenuItem* Localizar1;

    data::TCustomQuery* Consulta() const { return consulta_; }

    // --- handlers
    void B_LocalizaClick(vcl::TObject* Sender);
    void B_OKClick(vcl::TObject* Sender);
    void B_CancelaClick(vcl::TObject* Sender);
    void Localizar1Click(vcl::TObject* Sender);
    void Word_SearchChange(vcl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);
    void QueryAfterOpen();
    void FormShow(vcl::TObject* Sender);

protected:
    // `criaConsulta` makes the descendant's query, owned by the window.
    TPesquisaGlobalBase(rtl::TComponent* owner,
        const std::function<data::TCustomQuery*(rtl::TComponent* janela)>& criaConsulta,
        TConfiguracao configuracao);

private:
    // Sets the statement and binds the caller's values (and the search value).
    void AplicaSql(const rtl::TStringList& linhas);
    // Reopens with new lines and search value; on failure the former
    // statement and value come back.
    void ReabreCom(const rtl::TStringList& linhas, bool comPesquisa, const rtl::Variant& valor);
    QString NomeParametroPesquisa() const;

    data::TCustomQuery* consulta_;
    TConfiguracao config_;
    TParametrosPesquisa parametros_;
    QString nomeValor_;
    rtl::Variant valorPesquisa_;
    bool comPesquisa_ = false;
    // The lookup last opened (its statement and search column), and the
    // text each of the others left in the search edit.
    QString lookup_;
    QHash<QString, QString> textos_;
};

} // namespace forms
