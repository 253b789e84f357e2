#include "framework/C_DetailGridXE.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/OrdenacaoTitulo.h"
#include "forms/Recusa.h"
#include "forms/RegraEnter.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/ReadingOrder.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder {

namespace {

bool editando(const data::TDataSet* tabela)
{
    return tabela && (tabela->State() == data::dsInsert || tabela->State() == data::dsEdit);
}

} // namespace

TCF_DetailGridXE::TCF_DetailGridXE(rtl::TComponent* owner)
    : TCF_Global_FormXE(owner)
{
    B_Novo = forms::NovoBotao(this, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
        QStringLiteral("Gravar e inserir um registro"), ToolBar1);
    B_Grava = forms::NovoBotao(this, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
        QStringLiteral("Gravar e fechar a tela"), ToolBar1);
    B_Sair = forms::NovoBotao(
        this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), ToolBar1);
    Detail_PopupMenu = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("Detail_PopupMenu"));
    Novo1
        = forms::NovoItemMenu(this, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"));
    Grava1 = forms::NovoItemMenu(
        this, QStringLiteral("Grava1"), QStringLiteral("&Grava"), QStringLiteral("Ctrl+S"));
    Sair1 = forms::NovoItemMenu(
        this, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Ctrl+F4"));
    Child_PopupMenu = rtl::Novo<vcl::TPopupMenu>(this, QStringLiteral("Child_PopupMenu"));
    Adiciona1 = forms::NovoItemMenu(
        this, QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ctrl+Ins"));
    Modifica1 = forms::NovoItemMenu(
        this, QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QStringLiteral("Ctrl+Enter"));
    Exclui1 = forms::NovoItemMenu(
        this, QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));

    for (vcl::TMenuItem* m : {Novo1, Grava1, Sair1})
        Detail_PopupMenu->Items()->Add(m);
    for (vcl::TMenuItem* m : {Adiciona1, Modifica1, Exclui1})
        Child_PopupMenu->Items()->Add(m);
    SetPopupMenu(Detail_PopupMenu);
    // The border's icons: the system menu and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Novo1, Grava1 and Sair1 stay unbound, as the windows leave them.
    B_Novo->OnClick = [this](vcl::TObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](vcl::TObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](vcl::TObject* s) { B_SairClick(s); };
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](vcl::TObject* s, QChar& k) { FormKeyPress(s, k); };
}

TCF_DetailGridXE::~TCF_DetailGridXE() = default;

const QString& TCF_DetailGridXE::TextoSemPermissaoIncluir()
{
    static const QString texto = QStringLiteral("Usuário sem permissão para incluir registros.");
    return texto;
}

const QString& TCF_DetailGridXE::TextoSemPermissaoAlterar()
{
    static const QString texto = QStringLiteral("Usuário sem permissão para alterar registros.");
    return texto;
}

const QString& TCF_DetailGridXE::TextoSemPermissaoExcluir()
{
    static const QString texto = QStringLiteral("Usuário sem permissão para excluir registros.");
    return texto;
}

const QString& TCF_DetailGridXE::TextoConexaoPerdidaNaGravacao()
{
    static const QString texto = QStringLiteral(
        "A conexão com o servidor de banco de dados foi perdida e o registro não foi gravado. "
        "Feche as janelas de parâmetros e abra-as novamente para reconectar.");
    return texto;
}

// --- the record protocol

void TCF_DetailGridXE::LePermissoesDaSessao()
{
    auto consulta = ConsultaXE(this, QString());
    const forms::TPermissoes p = forms::LePermissoes(*consulta);
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

void TCF_DetailGridXE::NovoRegistro(data::TFDQuery* MTable)
{
    MainTable = MTable;
    LePermissoesDaSessao();
    // Only a lock that was applied is undone: a fresh window's entry 0 holds
    // no show handler, and restoring it would wipe the window's OnShow.
    RestauraObjetos();
    saveObjectsNow_ = false;
    Novo();
    MostraModal();
}

void TCF_DetailGridXE::AlteraRegistro(data::TFDQuery* MTable)
{
    MainTable = MTable;
    LePermissoesDaSessao();
    // A lock left by an earlier call is undone whole, so a second lock never
    // records the first one's states as those to restore.
    RestauraObjetos();
    saveObjectsNow_ = NO_Update;
    Altera();
    MostraModal();
}

void TCF_DetailGridXE::ConsultaRegistro(data::TFDQuery* MTable)
{
    MainTable = MTable;
    const bool grava = Grava1->Enabled();
    const bool novo = Novo1->Enabled();
    auto restaura = [&] {
        B_Grava->SetEnabled(grava);
        Grava1->SetEnabled(grava);
        B_Novo->SetEnabled(novo);
        Novo1->SetEnabled(novo);
    };
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    try {
        ShowModal();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

void TCF_DetailGridXE::ExcluiRegistro(data::TFDQuery* MTable, bool Pergunta, int Retorno)
{
    MainTable = MTable;
    LePermissoesDaSessao();
    if (NO_Delete)
        forms::Recusa(this, TextoSemPermissaoExcluir());
    if (Pergunta)
        Retorno = Application()->MessageDlg(
            QStringLiteral("Deseja excluir registro?"), vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo});
    if (Retorno != vcl::mrYes)
        return;
    // The delete's own rules (the list's BeforeDelete) run inside the transaction.
    forms::ExcluiRegistroCorrente(*MainTable, {});
}

void TCF_DetailGridXE::Novo()
{
    if (NO_Insert)
        forms::Recusa(this, TextoSemPermissaoIncluir());
    MainTable->Insert();
}

void TCF_DetailGridXE::Altera()
{
    MainTable->Edit();
}

void TCF_DetailGridXE::Grava()
{
    // The lock leaves data-aware controls editable: no path writes the row.
    if (NO_Update && MainTable->State() == data::dsEdit)
        forms::Recusa(this, TextoSemPermissaoAlterar());
    try {
        forms::GravaRegistro(*MainTable, {});
    } catch (const rtl::EDatabaseError& e) {
        // Lost before its commit, the save was undone with the session; only
        // a lost answer to the commit leaves it in doubt, and says so itself.
        if (!e.SqlState().startsWith(QLatin1String("08")) || e.SqlState() == QLatin1String("08007"))
            throw;
        rtl::EDatabaseError perda(TextoConexaoPerdidaNaGravacao(), e.SqlState());
        perda.SetTechnical(e.Technical().isEmpty() ? e.Message() : e.Technical());
        perda.SetStatement(e.Statement());
        throw perda;
    }
}

void TCF_DetailGridXE::Cancela()
{
    MainTable->CancelUpdates();
}

void TCF_DetailGridXE::VerificaGravacaoPermitida()
{
    if (!MainTable)
        return;
    if (NO_Insert && MainTable->State() == data::dsInsert)
        forms::Recusa(this, TextoSemPermissaoIncluir());
    if (NO_Update && MainTable->State() != data::dsInsert)
        forms::Recusa(this, TextoSemPermissaoAlterar());
}

QString TCF_DetailGridXE::ProibicaoDaEscrita(TEscrita escrita) const
{
    if (escrita == TEscrita::Inclusao && NO_Insert)
        return TextoSemPermissaoIncluir();
    if (escrita == TEscrita::Alteracao && NO_Update)
        return TextoSemPermissaoAlterar();
    if (escrita == TEscrita::Exclusao && NO_Delete)
        return TextoSemPermissaoExcluir();
    if (!MainTable)
        return QString();
    if (NO_Insert && MainTable->State() == data::dsInsert)
        return TextoSemPermissaoIncluir();
    if (NO_Update && MainTable->State() != data::dsInsert)
        return TextoSemPermissaoAlterar();
    return QString();
}

void TCF_DetailGridXE::VerificaEscrita(TEscrita escrita)
{
    const QString proibicao = ProibicaoDaEscrita(escrita);
    if (!proibicao.isEmpty())
        forms::Recusa(this, proibicao);
}

void TCF_DetailGridXE::MostraModal()
{
    try {
        ShowModal();
    } catch (...) {
        CancelaSeEditando();
        throw;
    }
    CancelaSeEditando();
}

void TCF_DetailGridXE::CancelaSeEditando()
{
    if (editando(MainTable))
        MainTable->Cancel();
}

void TCF_DetailGridXE::ExecutaOnExit()
{
    forms::ExecutaOnExit(*this);
}

// --- the read-only lock

void TCF_DetailGridXE::RestauraObjetos()
{
    bloqueio_.Restaura(*this);
}

void TCF_DetailGridXE::AplicaBloqueio()
{
    if (!Visible())
        SetVisible(true);
    bloqueio_.Aplica(*this, B_Sair, Sair1);
    saveObjectsNow_ = false;
}

void TCF_DetailGridXE::BloqueiaNovos()
{
    if (bloqueio_.Count() > 0)
        bloqueio_.Aplica(*this, B_Sair, Sair1);
}

// --- handlers

void TCF_DetailGridXE::B_NovoClick(vcl::TObject*)
{
    // Refused before the save, so "save and start another" does neither.
    if (NO_Insert)
        forms::Recusa(this, TextoSemPermissaoIncluir());
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow(B_Novo);
}

void TCF_DetailGridXE::B_GravaClick(vcl::TObject*)
{
    ExecutaOnExit();
    Grava();
    Close();
}

void TCF_DetailGridXE::B_SairClick(vcl::TObject*)
{
    Close();
}

void TCF_DetailGridXE::Novo1Click(vcl::TObject*)
{
    B_Novo->Click();
}

void TCF_DetailGridXE::Grava1Click(vcl::TObject*)
{
    B_Grava->Click();
}

void TCF_DetailGridXE::Sair1Click(vcl::TObject*)
{
    B_Sair->Click();
}

void TCF_DetailGridXE::FormCreate(vcl::TObject*)
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TCF_DetailGridXE::FormShow(vcl::TObject*)
{
    if (FirstTabField && FirstTabField->CanFocus())
        FirstTabField->SetFocus();
}

void TCF_DetailGridXE::FormActivate(vcl::TObject*)
{
    if (saveObjectsNow_)
        AplicaBloqueio();
}

void TCF_DetailGridXE::FormClose(vcl::TObject*, vcl::TCloseAction& Action)
{
    if (!MainTable || NO_Update)
        return;
    // Lost, the connection can neither check nor save the row: its changes
    // go with the window, and the loss is told once (by the failed save,
    // or here, which closes the window and says what was not saved).
    if (data::TFDConnection* conexao = MainTable->Connection(); conexao && !conexao->Connected()) {
        if (MainTable->Active())
            Cancela();
        if (!conexao->LossTold())
            conexao->Session().CheckAlive();
        return;
    }
    if (editando(MainTable))
        ExecutaOnExit();
    if (!MainTable->CachedUpdates() || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
        return;
    const vcl::TModalResult resposta
        = Application()->MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo, vcl::mbCancel});
    if (resposta == vcl::mrYes)
        Grava();
    else if (resposta == vcl::mrNo)
        Cancela();
    else
        Action = vcl::caNone;
}

void TCF_DetailGridXE::FormKeyPress(vcl::TObject*, QChar& Key)
{
    vcl::TWinControl* ativo = ActiveControl();
    if (Key == QChar(13)
        && (dynamic_cast<vcl::TcxGrid*>(ativo) || dynamic_cast<vcl::TcxDBVerticalGrid*>(ativo)))
        return;
    forms::RegraEnter(*this, Key, forms::TEnterNoMemo::FicaNoMemo);
}

void TCF_DetailGridXE::CliqueTitulo(vcl::TColumn* Column)
{
    // Only a field the grid's open dataset has reaches the ORDER BY.
    if (!Column || !Column->Grid() || !Column->Grid()->DataSource())
        return;
    data::TDataSet* dados = Column->Grid()->DataSource()->DataSet();
    if (!dados || !dados->Active() || !dados->FindField(Column->FieldName()))
        return;
    forms::OrdenaPelaColuna(Application(), Column, forms::TMarcaWhere::SemOrderBy);
}

} // namespace kalder
