#pragma once

#include "framework/C_Global_Form5.h"
#include "forms/BloqueioLeitura.h"
#include "forms/ProtocoloRegistro.h"

#include <QPointer>

#include <vector>

namespace data {
class TCustomQuery;
}
namespace lang {
class TsiLang;
}
namespace vcl {
class TColumn;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TWinControl;
} // namespace vcl

namespace kalder2 {

// One control state kept by the read-only lock.
using TSavedObject = forms::TSavedObject;

// The edit window of the framework and its record protocol: a list window
// hands its dataset MainTable to NovoRegistro, AlteraRegistro,
// ConsultaRegistro or ExcluiRegistro; the window edits that dataset in
// place, so the list's dataset events keep the rules. MainTable is any query
// (a BDE query on the library's database, or a FireDAC query): the protocol
// works on the connection the query writes on.
//
// A descendant binds the base handlers or calls them first from its own
// handler of the same event; the window made last calls Created().
class TF_DetailGrid5 : public TF_Global_Form5
{
public:
    explicit TF_DetailGrid5(rtl::TComponent* owner);
    ~TF_DetailGrid5() override;

    QString ClassName() const override { return QStringLiteral("TF_DetailGrid5"); }

    vcl::TSpeedButton* B_Novo;
    vcl::TSpeedButton* B_Grava;
    vcl::TSpeedButton* B_Sair;
    vcl::TPopupMenu* PopupMenu1;
    vcl::TMenuItem* Novo1;
    vcl::TMenuItem* Grava1;
    vcl::TMenuItem* Sair1;
    // For descendants' grids; no handlers in the base.
    vcl::TPopupMenu* PopupMenu2;
    vcl::TMenuItem* Adiciona1;
    vcl::TMenuItem* Modifica1;
    vcl::TMenuItem* Exclui1;
    lang::TsiLang* siLang_F_DetailGrid5;

    // The list's dataset, not owned.
    data::TCustomQuery* MainTable = nullptr;
    vcl::TWinControl* FirstTabField = nullptr;
    // Inside the transaction, after the updates are applied, before the commit.
    forms::TOnCommit OnCommit;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // --- the record protocol
    void NovoRegistro(data::TCustomQuery* MTable);
    void AlteraRegistro(data::TCustomQuery* MTable);
    void ConsultaRegistro(data::TCustomQuery* MTable);
    // Retorno is the answer assumed when Pergunta is false (6 deletes).
    void ExcluiRegistro(data::TCustomQuery* MTable, bool Pergunta, int Retorno);
    void Grava();
    // Drops the row's cached changes; a descendant that wrote on the session
    // directly also undoes those writes.
    virtual void Cancela();
    // Whether leaving asks to save: the record's cached changes, or what a
    // window wrote on the session for it.
    virtual bool AlteracoesPendentes() const;
    void Novo();
    void Altera();
    // Runs the exit handler of the focused data edit once (its text written
    // first); its error stops the caller.
    void ExecutaOnExit();

    // --- handlers
    void B_NovoClick(vcl::TObject* Sender);
    void B_GravaClick(vcl::TObject* Sender);
    void B_SairClick(vcl::TObject* Sender);
    void Novo1Click(vcl::TObject* Sender);
    void Grava1Click(vcl::TObject* Sender);
    void Sair1Click(vcl::TObject* Sender);
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
    // Sorts a data grid's query by the clicked column.
    void CliqueTitulo(vcl::TColumn* Column);

    // The lock's table, for inspection: entry 0 is the window's OnShow.
    const std::vector<TSavedObject>& SavedObjects() const { return bloqueio_.Entradas(); }
    int SavedObjectsCount() const { return bloqueio_.Count(); }
    bool SaveObjectsNow() const { return saveObjectsNow_; }

private:
    void LePermissoesDaSessao();
    // Gives every control the lock changed its state back.
    void RestauraObjetos();
    void AplicaBloqueio();
    void MostraModal();
    void CancelaSeEditando();

    forms::TBloqueioLeitura bloqueio_;
    bool saveObjectsNow_ = false;
};

} // namespace kalder2
