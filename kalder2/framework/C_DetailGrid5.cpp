/*
 * Runs a modal window on one record of a query supplied by the caller. The insert, edit and view
 * entry points store that query in MainTable, undo any earlier lock and show the window; the
 * delete entry point works without showing it. Menu items click the matching buttons, and closing
 * by any route passes through FormClose, which settles unsaved changes. MainTable must be set by
 * an entry point before the save, cancel or edit steps run, since they dereference it.
 */
#include "framework/C_DetailGrid5.h"

#include "vcl/ReadingOrder.h"

#include "forms/Componentes.h"
#include "framework/Idiomas.h"
#include "forms/OrdenacaoTitulo.h"
#include "forms/RegraEnter.h"

#include "common/U_VORTA.h"

#include "data/CustomQuery.h"
#include "data/DataSource.h"
#include "lang/LangTable.h"
#include "vcl/Application.h"
#include "vcl/CursorScope.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/Screen.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder2 {

namespace {

// A null table counts as not editing, so callers need no test of their own.
bool editando(const data::TDataSet* tabela)
{
    return tabela && (tabela->State() == data::dsInsert || tabela->State() == data::dsEdit);
}

// Buttons and menu items are reached through different types here, so each is tried in turn; null
// or any other component is left as it is.
void mudaEnabled(rtl::TComponent* c, bool enabled)
{
    if (auto* controle = dynamic_cast<vcl::TControl*>(c))
        controle->SetEnabled(enabled);
    else if (auto* menu = dynamic_cast<vcl::TMenuItem*>(c))
        menu->SetEnabled(enabled);
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(rtl::TComponent* owner)
    : TF_Global_Form5(owner)
{
    B_Novo = forms::NovoBotao(this, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
        QStringLiteral("Gravar e inserir um registro"));
    B_Grava = forms::NovoBotao(
        this, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    B_Sair = forms::NovoBotao(
        this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    PopupMenu1 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Novo1
        = forms::NovoItemMenu(this, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"));
    Grava1 = forms::NovoItemMenu(
        this, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QStringLiteral("Ctrl+S"));
    Sair1
        = forms::NovoItemMenu(this, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Esc"));
    PopupMenu2 = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("PopupMenu2"));
    Adiciona1 = forms::NovoItemMenu(
        this, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"));
    Modifica1 = forms::NovoItemMenu(
        this, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QStringLiteral("Enter"));
    Exclui1 = forms::NovoItemMenu(
        this, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    // The order matters: the first text is fetched as IDS_0 by ExcluiRegistro and the second as
    // IDS_1 by FormClose, so a new text belongs at the end.
    siLang_F_DetailGrid5 = CriaTabelaIdiomas(this, QStringLiteral("siLang_F_DetailGrid5"),
        {
            {QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
                QStringLiteral("Do you delete record?")},
            {QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?")},
        });

    B_Novo->SetParent(ToolBar1);
    B_Grava->SetParent(ToolBar1);
    B_Sair->SetParent(ToolBar1);
    for (vcl::TMenuItem* m : {Novo1, Grava1, Sair1})
        PopupMenu1->Items()->Add(m);
    for (vcl::TMenuItem* m : {Adiciona1, Modifica1, Exclui1})
        PopupMenu2->Items()->Add(m);
    SetPopupMenu(PopupMenu1);
    // The window must see a key before the focused control does, or FormKeyPress could not handle
    // it first.
    KeyPreview = true;

    B_Novo->OnClick = [this](vcl::TObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](vcl::TObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    Novo1->OnClick = [this](vcl::TObject* s) { Novo1Click(s); };
    Grava1->OnClick = [this](vcl::TObject* s) { Grava1Click(s); };
    Sair1->OnClick = [this](vcl::TObject* s) { Sair1Click(s); };
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

// --- the record protocol

void TF_DetailGrid5::LePermissoesDaSessao()
{
    // NO_Update has two uses later: it arms the lock in AlteraRegistro and makes FormClose skip
    // its question.
    const forms::TPermissoes p = forms::LePermissoes(this);
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

void TF_DetailGrid5::NovoRegistro(data::TCustomQuery* MTable)
{
    MainTable = MTable;
    LePermissoesDaSessao();
    RestauraObjetos();
    // A lock armed by an earlier call but not yet applied must not fall on a new record.
    saveObjectsNow_ = false;
    Novo();
    MostraModal();
}

void TF_DetailGrid5::AlteraRegistro(data::TCustomQuery* MTable)
{
    MainTable = MTable;
    LePermissoesDaSessao();
    // Every call that may follow a lock undoes it first, so a second lock
    // never records the states of the first as the ones to restore.
    RestauraObjetos();
    // This only arms the lock; FormActivate applies it once the window is up.
    saveObjectsNow_ = NO_Update;
    // Editing starts before the window shows, so if it throws, no window opens.
    Altera();
    MostraModal();
}

void TF_DetailGrid5::ConsultaRegistro(data::TCustomQuery* MTable)
{
    MainTable = MTable;
    RestauraObjetos();
    saveObjectsNow_ = false;
    struct Estado
    {
        rtl::TComponent* Componente;
        bool Enabled;
    };
    // The states are recorded before anything is disabled. If B_Novo was already off and B_Grava
    // on, they come back as off and on, not both on.
    const Estado estados[] = {{B_Grava, B_Grava->Enabled()}, {B_Novo, B_Novo->Enabled()},
        {Grava1, Grava1->Enabled()}, {Novo1, Novo1->Enabled()}};
    for (const Estado& e : estados)
        mudaEnabled(e.Componente, false);
    // The states are put back on both ways out, and an exception still reaches the caller.
    try {
        ShowModal();
    } catch (...) {
        for (const Estado& e : estados)
            mudaEnabled(e.Componente, e.Enabled);
        throw;
    }
    for (const Estado& e : estados)
        mudaEnabled(e.Componente, e.Enabled);
}

void TF_DetailGrid5::ExcluiRegistro(data::TCustomQuery* MTable, bool Pergunta, int Retorno)
{
    // Without the question, the caller's Retorno decides; with it, the answer overwrites Retorno.
    // Only mrYes deletes, and any other value returns before MainTable is changed.
    if (Pergunta) {
        vcl::TApplication* app = Application();
        Retorno = app->MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_0")), vcl::mtConfirmation,
            {vcl::mbYes, vcl::mbNo});
    }
    if (Retorno != vcl::mrYes)
        return;
    MainTable = MTable;
    RestauraObjetos();
    forms::ExcluiRegistroCorrente(*MainTable, OnCommit);
}

void TF_DetailGrid5::Grava()
{
    forms::GravaRegistro(*MainTable, OnCommit);
}

void TF_DetailGrid5::Cancela()
{
    // Discards the cached changes of the query, while CancelaSeEditando drops only the unposted
    // edit of the current record.
    MainTable->CancelUpdates();
}

void TF_DetailGrid5::Novo()
{
    MainTable->Insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid5::MostraModal()
{
    // However the window ends, a record still in insert or edit state is cancelled, so the caller
    // does not get the query back in the middle of an edit.
    try {
        ShowModal();
    } catch (...) {
        CancelaSeEditando();
        throw;
    }
    CancelaSeEditando();
}

void TF_DetailGrid5::CancelaSeEditando()
{
    if (editando(MainTable))
        MainTable->Cancel();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    forms::ExecutaOnExit(*this);
}

// --- the read-only lock

void TF_DetailGrid5::RestauraObjetos()
{
    bloqueio_.Restaura(*this);
}

void TF_DetailGrid5::AplicaBloqueio()
{
    bloqueio_.Aplica(*this, B_Sair, Sair1);
    // Disarmed at once, because a second activation in the same showing would otherwise record the
    // locked states as the ones to restore.
    saveObjectsNow_ = false;
}

// --- handlers

void TF_DetailGrid5::B_NovoClick(vcl::TObject*)
{
    // The clicked button leaves the focus in the field being typed in, so the exit step runs first
    // and its changes are part of the save. If the save throws, no new record is started.
    ExecutaOnExit();
    Grava();
    Novo();
    // The window is already visible and will not fire OnShow itself, so it is called by hand to
    // return the focus to the first field. The sender is B_Novo, which tells this call from a real
    // showing.
    if (OnShow)
        OnShow(B_Novo);
}

void TF_DetailGrid5::B_GravaClick(vcl::TObject*)
{
    ExecutaOnExit();
    Grava();
    // Reached only when the save did not throw; otherwise the window stays open with the entry.
    Close();
}

void TF_DetailGrid5::B_SairClick(vcl::TObject*)
{
    Close();
}

void TF_DetailGrid5::Novo1Click(vcl::TObject*)
{
    // Going through the button means that a handler assigned later to B_Novo also serves the menu
    // item and its shortcut.
    B_Novo->Click();
}

void TF_DetailGrid5::Grava1Click(vcl::TObject*)
{
    B_Grava->Click();
}

void TF_DetailGrid5::Sair1Click(vcl::TObject*)
{
    B_Sair->Click();
}

void TF_DetailGrid5::FormCreate(vcl::TObject*)
{
    // A commit action that does nothing is the default, so the save and delete routines receive
    // something callable even when none is assigned.
    OnCommit = [](bool) {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(vcl::TObject*)
{
    // A control that is hidden or disabled cannot take the focus, and trying to give it raises an
    // error.
    if (FirstTabField && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(vcl::TObject*)
{
    if (saveObjectsNow_)
        AplicaBloqueio();
}

bool TF_DetailGrid5::AlteracoesPendentes() const
{
    // Two tests are needed: the first sees changes already posted to the cache, the second those
    // in the current record.
    return MainTable->UpdatesPending() || RegistroAlterado(MainTable);
}

void TF_DetailGrid5::FormClose(vcl::TObject*, vcl::TCloseAction& Action)
{
    if (!MainTable || NO_Update)
        return;
    // Runs before the test for pending changes, so that whatever the exit step alters in the
    // record is counted.
    if (editando(MainTable))
        ExecutaOnExit();
    // Without cached updates nothing is asked; an edit still unposted is then dropped by
    // CancelaSeEditando after the modal call returns.
    if (!MainTable->CachedUpdates() || !AlteracoesPendentes())
        return;
    const vcl::TModalResult resposta
        = Application()->MessageDlg(siLang_F_DetailGrid5->GetText(QStringLiteral("IDS_1")),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo, vcl::mbCancel});
    // Yes saves and No discards, and both let the window close. Cancel, or any other result, keeps
    // it open with the changes intact.
    if (resposta == vcl::mrYes)
        Grava();
    else if (resposta == vcl::mrNo)
        Cancela();
    else
        Action = vcl::caNone;
}

void TF_DetailGrid5::FormKeyPress(vcl::TObject*, QChar& Key)
{
    // Key is a reference, so the shared rule can change it before the focused control receives it.
    forms::RegraEnter(*this, Key, forms::TEnterNoMemo::FicaNoMemo);
}

void TF_DetailGrid5::CliqueTitulo(vcl::TColumn* Column)
{
    // Uses the same marker choice as the query window base, so both kinds of window sort alike.
    forms::OrdenaPelaColuna(Application(), Column, forms::TMarcaWhere::SemOrderBy);
}

} // namespace kalder2
