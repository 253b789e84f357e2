#pragma once

#include "framework/C_Global_FormXE.h"
#include "forms/BloqueioLeitura.h"
#include "forms/ProtocoloRegistro.h"

#include <QPointer>

#include <functional>
#include <vector>

namespace data {
class TFDQuery;
}
namespace vcl {
class TColumn;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TWinControl;
} // namespace vcl

namespace kalder {

// One control state kept by the read-only lock.
using TSavedObject = forms::TSavedObject;

// The edit window base and the record protocol: a list window hands its
// MainTable to NovoRegistro, AlteraRegistro, ExcluiRegistro or
// ConsultaRegistro; the window edits that dataset in place, so the list's
// dataset events keep the rules. The session's prohibitions hold in the
// protocol itself: Novo refuses under NO_Insert, ExcluiRegistro under
// NO_Delete, and under NO_Update the window opens locked and Grava refuses
// an edited row. The save calls neither OnCommit nor OnCancel.
//
// A descendant binds the base handlers or calls them first from its own
// handler of the same event; the window made last calls Created().
class TCF_DetailGridXE : public TCF_Global_FormXE
{
public:
    explicit TCF_DetailGridXE(rtl::TComponent* owner);
    ~TCF_DetailGridXE() override;

    QString ClassName() const override { return QStringLiteral("TCF_DetailGridXE"); }

    vcl::TSpeedButton* B_Novo;
    vcl::TSpeedButton* B_Grava;
    vcl::TSpeedButton* B_Sair;
    vcl::TPopupMenu* Detail_PopupMenu;
    // Not bound to the buttons: their shortcuts do nothing.
    vcl::TMenuItem* Novo1;
    vcl::TMenuItem* Grava1;
    vcl::TMenuItem* Sair1;
    // For descendants' child grids; no handlers in the base.
    vcl::TPopupMenu* Child_PopupMenu;
    vcl::TMenuItem* Adiciona1;
    vcl::TMenuItem* Modifica1;
    vcl::TMenuItem* Exclui1;

    // The list's dataset, not owned.
    data::TFDQuery* MainTable = nullptr;
    vcl::TModalResult ButtonResult = vcl::mrNone;
    vcl::TWinControl* FirstTabField = nullptr;
    forms::TOnCommit OnCommit;
    std::function<void()> OnCancel;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The messages of the prohibitions.
    static const QString& TextoSemPermissaoIncluir();
    static const QString& TextoSemPermissaoAlterar();
    static const QString& TextoSemPermissaoExcluir();
    // A save lost with the connection: nothing of it was stored.
    static const QString& TextoConexaoPerdidaNaGravacao();

    // --- the record protocol
    void NovoRegistro(data::TFDQuery* MTable);
    void AlteraRegistro(data::TFDQuery* MTable);
    void ConsultaRegistro(data::TFDQuery* MTable);
    // Retorno is the answer assumed when Pergunta is false (mrYes deletes).
    void ExcluiRegistro(data::TFDQuery* MTable, bool Pergunta, int Retorno);
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    // Runs the exit handler of the focused data edit once (its text written
    // first); its error stops the caller.
    void ExecutaOnExit();
    // Refuses, before a write that does not wait for the save (a child list,
    // a shared register), what the session's prohibitions forbid on this row.
    void VerificaGravacaoPermitida();
    // What such a write does to its own rows.
    enum class TEscrita { Inclusao, Alteracao, Exclusao };
    // Refuses such a write when its own prohibition holds, then what
    // VerificaGravacaoPermitida refuses: a window that may not change its
    // row writes nothing from any of its controls.
    void VerificaEscrita(TEscrita escrita);
    // The message VerificaEscrita would refuse with; empty when the write may go.
    QString ProibicaoDaEscrita(TEscrita escrita) const;
    // Locks, while the window is locked, the controls made after the lock
    // (a tab built on demand); those locked already keep their saved states.
    void BloqueiaNovos();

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
    // Enter: a data grid's next column; a DevExpress grid and a memo keep it.
    void FormKeyPress(vcl::TObject* Sender, QChar& Key);
    // Sorts a data grid's query by the clicked column, a field of its dataset.
    void CliqueTitulo(vcl::TColumn* Column);

    // The lock's table: entry 0 is the window's OnShow.
    const std::vector<TSavedObject>& SavedObjects() const { return bloqueio_.Entradas(); }
    int SavedObjectsCount() const { return bloqueio_.Count(); }
    bool SaveObjectsNow() const { return saveObjectsNow_; }

private:
    void LePermissoesDaSessao();
    void RestauraObjetos();
    void AplicaBloqueio();
    void MostraModal();
    void CancelaSeEditando();

    forms::TBloqueioLeitura bloqueio_;
    bool saveObjectsNow_ = false;
};

} // namespace kalder
