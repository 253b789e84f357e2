#pragma once

#include "framework/C_Global_Form5.h"

#include <QPointer>

#include <functional>

namespace data {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
} // namespace data
namespace lang {
class TsiLang;
}
namespace vcl {
class TColumn;
class TDBGrid;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TcxGridColumn;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
class TcxGridTableView;
} // namespace vcl

namespace kalder2 {

class TF_FiltroGlobal2;

// What the column listing is built from: the list's grid (one of the three
// is set) and its title.
struct TEntradaListagem
{
    vcl::TDBGrid* Grid = nullptr;
    vcl::TcxGridDBTableView* TableView = nullptr;
    vcl::TcxGridDBBandedTableView* BandedView = nullptr;
    QString Titulo;
};

// The list window base: a tool bar (New, Change, Delete, Search, Filter,
// Print, Exit), the main dataset MainTable that the descendant gives its
// SQL, the session's permission flags, the criteria filter kept between its
// uses, the column listing and the sort by a column title. A descendant
// binds the base handlers or calls them first from its own; the window made
// last calls Created().
class TF_EntryGrid5 : public TF_Global_Form5
{
public:
    explicit TF_EntryGrid5(rtl::TComponent* owner);
    ~TF_EntryGrid5() override;

    QString ClassName() const override { return QStringLiteral("TF_EntryGrid5"); }

    vcl::TSpeedButton* B_Novo;
    vcl::TSpeedButton* B_Altera;
    vcl::TSpeedButton* B_Exclui;
    vcl::TSpeedButton* B_Localiza;
    vcl::TSpeedButton* B_Pesquisa_Principal;
    vcl::TSpeedButton* B_Filtro;
    vcl::TSpeedButton* B_Print;
    vcl::TSpeedButton* B_Sair;
    vcl::TPopupMenu* PopupMenu1;
    vcl::TMenuItem* Novo1;
    vcl::TMenuItem* Altera1;
    vcl::TMenuItem* Exclui1;
    vcl::TMenuItem* Filtro1;
    vcl::TMenuItem* Imprime1;
    vcl::TMenuItem* Sair1;
    data::TQuery* MainTable;
    data::TUpdateSQL* UPD_MainTable;
    data::TDataSource* DS_MainTable;
    data::TQuery* Q_Criterio_Filtro2;
    data::TUpdateSQL* Upd_Criterio;
    lang::TsiLang* siLang_F_EntryGrid5;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The filter window while B_FiltroClick runs.
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2;
    // The grid B_PrintClick lists; the descendant sets one.
    vcl::TDBGrid* Grid = nullptr;
    vcl::TcxGridDBTableView* cxGridTV = nullptr;
    vcl::TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    // Builds and previews the column listing; unset, TF_Listagem5 does.
    std::function<void(const TEntradaListagem&)> ImprimeListagem;

    void Ativa_Desativa_Botoes();

    // --- handlers
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(vcl::TObject* Sender);
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
    void B_LocalizaClick(vcl::TObject* Sender);
    void B_PrintClick(vcl::TObject* Sender);
    void B_FiltroClick(vcl::TObject* Sender);
    void B_AlteraClick(vcl::TObject* Sender);
    void B_ExcluiClick(vcl::TObject* Sender);
    void B_SairClick(vcl::TObject* Sender);
    void Novo1Click(vcl::TObject* Sender);
    void Altera1Click(vcl::TObject* Sender);
    void Exclui1Click(vcl::TObject* Sender);
    void Filtro1Click(vcl::TObject* Sender);
    void Imprime1Click(vcl::TObject* Sender);
    void Sair1Click(vcl::TObject* Sender);
    void MainTableAfterOpen(data::TDataSet* DataSet);
    void MainTableAfterPost(data::TDataSet* DataSet);
    void MainTableAfterDelete(data::TDataSet* DataSet);
    // Sorts the grid's query by the clicked column.
    void CliqueTitulo(vcl::TColumn* Column);
    // Sorts the query behind a table view by its focused column, the other
    // way round from how the view sorts it.
    void CliqueTituloCxGrid(vcl::TcxGridTableView* Sender, vcl::TcxGridColumn* AColumn);

    // Copies every row of one criteria dataset into another, field by position.
    static void CopiaCriterios(data::TDataSet& origem, data::TDataSet& destino);
};

} // namespace kalder2
