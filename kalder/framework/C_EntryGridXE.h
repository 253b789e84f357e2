#pragma once

#include "framework/C_Global_FormXE.h"

namespace data {
class TDataSet;
class TDataSource;
class TFDQuery;
} // namespace data
namespace vcl {
class TButton;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
} // namespace vcl

namespace kalder {

// The list window base: the tool buttons New, Change, Delete, Search,
// Find, Filter, Print and Exit (and a hidden cxButton1), the list's
// MainTable on DBXConnection that the descendant gives its SQL and opens,
// the companies the user may see (qryEmpresa) and the session's
// prohibitions, read when the window is created. A descendant binds the
// base handlers or calls them first from its own; the window made last
// calls Created().
class TCF_EntryGridXE : public TCF_Global_FormXE
{
public:
    explicit TCF_EntryGridXE(rtl::TComponent* owner);
    ~TCF_EntryGridXE() override;

    QString ClassName() const override { return QStringLiteral("TCF_EntryGridXE"); }

    vcl::TSpeedButton* btnNovo;
    vcl::TSpeedButton* btnAltera;
    vcl::TSpeedButton* btnExclui;
    vcl::TSpeedButton* btnLocaliza;
    vcl::TSpeedButton* btnPesquisa;
    vcl::TSpeedButton* btnFiltro;
    vcl::TSpeedButton* btnImprime;
    vcl::TSpeedButton* btnSair;
    vcl::TButton* cxButton1;
    data::TFDQuery* MainTable;
    data::TDataSource* dsMainTable;
    data::TFDQuery* qryEmpresa;
    data::TDataSource* dsEmpresa;
    vcl::TPopupMenu* Main_PopupMenu;
    vcl::TMenuItem* Novo1;
    vcl::TMenuItem* Altera1;
    vcl::TMenuItem* Exclui1;
    vcl::TMenuItem* Localizar;
    vcl::TMenuItem* LimparFiltro;
    vcl::TMenuItem* Imprime1;
    vcl::TMenuItem* Sair1;

    bool notInsert() const { return notInsert_; }
    bool notUpdate() const { return notUpdate_; }
    bool notDelete() const { return notDelete_; }

    // New follows the insert prohibition; Change, Print and Delete (unless
    // prohibited) follow the rows, each only while visible; the menu items
    // take their buttons' states.
    void Ativa_Desativa_Botoes();

    // --- handlers
    void FormCreate(vcl::TObject* Sender);
    void btnSairClick(vcl::TObject* Sender);
    void MainTableAfterOpen(data::TDataSet* DataSet);
    void MainTableAfterPost(data::TDataSet* DataSet);
    void MainTableAfterDelete(data::TDataSet* DataSet);

private:
    bool notInsert_ = false;
    bool notUpdate_ = false;
    bool notDelete_ = false;
};

} // namespace kalder
