/*
 * Builds the Safe Trace tab of the parameters window and keeps its controls in step with the
 * integration flag. The edits are bound to the window's data source and belong to the parameters
 * row, while the client list works on a flag in VORTA_FIN.CLIENTE that is written as soon as a
 * button is used. The constructor creates the controls and adds a step to the window's show
 * sequence; that step and the checkbox both go through HabilitaSafeTrace. Including and excluding
 * a client both end in AtualizaCliente, which checks permission, writes the flag and reloads the
 * list. Q_ClientesSafeTrace belongs to the window and must exist before the tab is built.
 */
#include "vendas/abas/AbaSafeTrace.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_Global_Library.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UnitOfWork.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

namespace {

const int kFinalizado = 2;

// Feeds the search opened by the include button. It lists the clients whose flag is 0, so a client
// leaves this list once it is included and comes back when it is excluded.
const QString kSqlClientesForaDaIntegracao
    = QStringLiteral("SELECT C.CODIGO_CLIENTE \"Código\", C.CGC \"CNPJ\", C.RAZAO_SOCIAL \"Razão Social\"\n"
                     "  FROM VORTA_FIN.CLIENTE C\n"
                     " WHERE C.ATIVO_SAFE_TRACE = 0\n"
                     " ORDER BY C.RAZAO_SOCIAL ASC");

} // namespace

const std::vector<TMembroPesquisa>& MembrosAbaSafeTrace()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. SqlPesquisa and Filtro carry the same restriction on ID_PROCESSO_NOTIFICACAO; change
    // them together, or the search list and the row's own filter would disagree on which texts are
    // valid.
    static const std::vector<TMembroPesquisa> membros = {
        {
            .Coluna = "ID_AUTO_TEXTO_SAFE_TRACE",
            .Caption = "Auto Texto",
            .NomeRotulo = "lblAutoTextoSafeTrace",
            .NomeEdit = "edtAutoTextoSafeTrace",
            .NomeBotao = "btnAutoTextoSafeTrace",
            .NomeTexto = "txtAutoTextoSafeTrace",
            .SqlPesquisa = QStringLiteral(
                "SELECT A.ID_AUTO_TEXTO \"Código\", A.NOME \"Descrição\", A.ASSUNTO \"Assunto\"\n"
                "  FROM VORTA.AUTO_TEXTO A\n"
                " WHERE A.ID_PROCESSO_NOTIFICACAO = 7\n"
                " ORDER BY A.ID_AUTO_TEXTO ASC"),
            .Operador = kFinalizado,
            .ColunaDescricao = "DESC_AUTO_TEXTO_SAFE_TRACE",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Tabela = "VORTA.AUTO_TEXTO",
            .CampoDescricao = "NOME",
            .CampoChave = "ID_AUTO_TEXTO",
            .Filtro = QStringLiteral("ID_PROCESSO_NOTIFICACAO = 7"),
            .Mensagem = QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."),
            .TipoMensagem = vcl::mtWarning,
            .Variantes = vmF3SoHabilitado,
            .LimpaColuna = false,
            .Propria = AutoTextoLembrete,
        },
    };
    return membros;
}

void AtualizaClienteSafeTrace(rtl::TComponent* dono, int flag, double codigoCliente)
{
    // The client register is shared: the flag is written at once, apart from
    // the parameters row, and never commits anybody else's pending work.
    data::TUnitOfWork unidade(ConexaoAberta(dono), data::TUnitOfWork::Savepoint);
    auto q = ConsultaXE(dono,
        QStringLiteral("UPDATE VORTA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = :ATIVO_SAFE_TRACE "
                       "WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
        {{QStringLiteral("ATIVO_SAFE_TRACE"), flag}, {QStringLiteral("CODIGO_CLIENTE"), codigoCliente}});
    // If the update throws, Commit below is not reached and the unit ends without confirming the
    // flag.
    q->ExecSQL();
    unidade.Commit();
}

// Creates the controls in display order, because the stretch calls near the end address the
// layouts by position. The window is passed as owner of what is created here, and this object
// keeps plain pointers to it.
TAbaSafeTrace::TAbaSafeTrace(TJanelaParametros& janela)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    tbsSafeTrace = janela.Aba(QStringLiteral("Integração/Safe Trace - Garantia Procedência"));
    vcl::TTabSheet* aba = tbsSafeTrace;
    LayoutVertical(aba);
    chkIntegraSafeTrace = NovaCaixa(
        dono, fonte, {"chkIntegraSafeTrace", "INTEGRA_SAFE_TRACE", "Realiza Integração Safe Trace"}, aba);
    auto* ws = NovoGrupo(dono, QStringLiteral("gbWebServiceSafeTrace"), QStringLiteral("Web Service"), aba);
    edtUsuarioSafeTrace
        = NovoCampoAba(janela, QStringLiteral("edtUsuarioSafeTrace"), "USUARIO_SAFE_TRACE", "Usuário", ws);
    edtSenhaSafeTrace
        = NovoCampoAba(janela, QStringLiteral("edtSenhaSafeTrace"), "SENHA_SAFE_TRACE", "Senha", ws);
    edtSenhaSafeTrace->SetPasswordChar(QLatin1Char('*'));
    edtHostSafeTrace
        = NovoCampoAba(janela, QStringLiteral("edtHostSafeTrace"), "HOST_SAFE_TRACE", "Host", ws, 300);
    edtUrlSafeTrace
        = NovoCampoAba(janela, QStringLiteral("edtUrlSafeTrace"), "URL_SAFE_TRACE", "URL", ws, 380);
    auto* notificacao = NovoGrupo(dono, QStringLiteral("gbNotificacaoSafeTrace"),
        QStringLiteral("Notificação em caso de falha de envio/estrutura"), aba);
    edtDestinatarioSafeTrace = NovoCampoAba(janela, QStringLiteral("edtDestinatarioSafeTrace"),
        "DESTINATARIO_SAFE_TRACE", "Destinatário", notificacao, 300);
    AutoTexto = NovoMembro(&janela, fonte, MembrosAbaSafeTrace()[0], notificacao);
    auto* clientes = NovoGrupo(
        dono, QStringLiteral("gbClientesSafeTrace"), QStringLiteral("Clientes Ativos na Integração"), aba);
    auto* linha = NovoPainel(dono, QStringLiteral("pnlClientesSafeTrace"), clientes, true);
    // The grid shows the window's own query through this source. The query is opened and closed by
    // HabilitaSafeTrace, so the grid stays empty while the integration is off.
    DS_ClientesSafeTrace
        = forms::NovaFonte(dono, QStringLiteral("DS_ClientesSafeTrace"), janela.Q_ClientesSafeTrace);
    grdClientesSafeTrace = NovaGrade(dono, QStringLiteral("grdClientesSafeTrace"), DS_ClientesSafeTrace,
        {{"CODIGO_CLIENTE", "Código"}, {"CGC", "CNPJ"}, {"RAZAO_SOCIAL", "Razão Social"}}, linha);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesSafeTrace"), linha);
    btnIncluirClienteSafeTrace
        = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("btnIncluirClienteSafeTrace"));
    btnIncluirClienteSafeTrace->SetCaption(QStringLiteral("+"));
    btnIncluirClienteSafeTrace->SetHint(QStringLiteral("Incluir Clientes Integração Safe Trace"));
    btnExcluirClienteSafeTrace
        = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("btnExcluirClienteSafeTrace"));
    btnExcluirClienteSafeTrace->SetCaption(QStringLiteral("-"));
    btnExcluirClienteSafeTrace->SetHint(QStringLiteral("Excluir Cliente Integração Safe Trace"));
    for (vcl::TSpeedButton* b : {btnIncluirClienteSafeTrace, btnExcluirClienteSafeTrace}) {
        b->Widget()->setFixedSize(25, 25);
        b->SetParent(botoes);
    }
    Preenche(botoes);
    // Position 0 is the grid and position 1 the button column, so the grid takes the spare width.
    qobject_cast<QBoxLayout*>(linha->Widget()->layout())->setStretch(0, 1);
    qobject_cast<QBoxLayout*>(clientes->Widget()->layout())->setStretch(0, 1);
    // Position 3 is the clients group, after the checkbox (0), the web service group (1) and the
    // notification group (2). A control inserted above it shifts this index.
    qobject_cast<QBoxLayout*>(aba->Widget()->layout())->setStretch(3, 1);

    // The handlers capture this, so the tab object has to live as long as the window can still
    // fire these events.
    chkIntegraSafeTrace->OnClick = [this](vcl::TObject* s) { chkIntegraSafeTraceClick(s); };
    btnIncluirClienteSafeTrace->OnClick = [this](vcl::TObject* s) { btnIncluirClienteSafeTraceClick(s); };
    btnExcluirClienteSafeTrace->OnClick = [this](vcl::TObject* s) { btnExcluirClienteSafeTraceClick(s); };

    // On show the state comes from the column in MainTable, not from the checkbox, so MainTable
    // must be open when the steps run. A null column reads as 0 and leaves the tab switched off.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("SafeTrace"), [this] {
        HabilitaSafeTrace(
            janela_.MainTable->FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->AsInteger() == 1);
    });
}

// Shared by the show step and the checkbox click, so both give the same state. Switching off makes
// the edits read-only and grey instead of disabling them, so their values can still be read.
void TAbaSafeTrace::HabilitaSafeTrace(bool ligado)
{
    for (vcl::TDBEdit* e : {edtHostSafeTrace, edtUrlSafeTrace, edtUsuarioSafeTrace, edtSenhaSafeTrace,
             edtDestinatarioSafeTrace, AutoTexto.Edit}) {
        e->SetReadOnly(!ligado);
        e->SetColor(ligado ? vcl::clWindow : vcl::clBtnFace);
    }
    for (vcl::TSpeedButton* b : {AutoTexto.Botao, btnIncluirClienteSafeTrace, btnExcluirClienteSafeTrace})
        b->SetEnabled(ligado);
    data::TFDQuery* clientes = janela_.Q_ClientesSafeTrace;
    // Closed first in both cases: switching on then reads the clients afresh, and switching off
    // leaves the list closed, which the exclude button relies on.
    clientes->Close();
    if (ligado)
        clientes->Open();
}

void TAbaSafeTrace::chkIntegraSafeTraceClick(vcl::TObject*)
{
    HabilitaSafeTrace(chkIntegraSafeTrace->Checked());
}

// The common end of both buttons: flag 1 includes the client, 0 excludes it. The code after the
// permission test counts on Recusa not returning. The list is then closed and reopened because the
// update bypasses the query behind the grid.
void TAbaSafeTrace::AtualizaCliente(int flag, double codigoCliente)
{
    // A shared register written at once: the session's prohibition holds here too.
    if (janela_.NO_Update)
        forms::Recusa(&janela_, TCF_DetailGridXE::TextoSemPermissaoAlterar());
    AtualizaClienteSafeTrace(&janela_, flag, codigoCliente);
    janela_.Q_ClientesSafeTrace->Close();
    janela_.Q_ClientesSafeTrace->Open();
}

void TAbaSafeTrace::btnIncluirClienteSafeTraceClick(vcl::TObject*)
{
    // Tested here as well, so a call that does not come from a click does nothing while the
    // integration is off.
    if (!btnIncluirClienteSafeTrace->Enabled())
        return;
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    const rtl::Variant cliente
        = pesquisa.Open(kSqlClientesForaDaIntegracao, 1, 3, kFinalizado, forms::pgWordSearch);
    // Null or empty text means that no client was chosen. Without this test an empty text would
    // convert to 0 and the update would run for client code 0.
    if (cliente.IsNull() || rtl::VarToStr(cliente).isEmpty())
        return;
    AtualizaCliente(1, rtl::VarToStr(cliente).toDouble());
}

void TAbaSafeTrace::btnExcluirClienteSafeTraceClick(vcl::TObject*)
{
    // There is no test of the button's state here: with the integration off the list is closed,
    // and the Active test below ends the method.
    data::TFDQuery* clientes = janela_.Q_ClientesSafeTrace;
    // An empty list has no client to remove.
    if (!clientes->Active() || clientes->IsEmpty())
        return;
    if (janela_.Application()->MessageDlg(QStringLiteral("Deseja excluir o Cliente selecionado?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    // The code is taken from the list's current row, the one selected in the grid, and read before
    // AtualizaCliente closes the query.
    AtualizaCliente(0, clientes->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
}

} // namespace kalder
