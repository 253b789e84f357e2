/*
 * Builds the credit and collection page with its sub-tabs and keeps its controls in step with the
 * boxes that govern them. The edits are bound to the window's current row, so many handlers only
 * enable, colour or show controls. A job's hour is held twice, as the text the user edits and as a
 * fraction of a day, and leaving the edit brings the fraction up to date. The constructor makes
 * the controls before it ties their handlers, and steps of the show run those handlers again once
 * the row is there. Copying the credit rules happens in the database, after pending edits are
 * saved.
 */
#include "vendas/abas/AbaCreditoCobranca.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheParticipaCreditoCobranca.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheReprocessar.h"

#include "common/ConsultasXE.h"
#include "common/RotinasXE.h"
#include "common/U_Global_Library.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UnitOfWork.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DBText.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>
#include <QSizePolicy>

#include <cmath>

namespace kalder {

// Proposed by edtRotinaInadimplenciaEnter when the routine's box is blank; a routine already
// filled in is kept.
const char* const kRotinaInadimplenciaPadrao = "VORTA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA";

namespace {

// In this mask the 1 keeps the colon in the text and the underscore stands for a digit not typed.
// An hour therefore comes back as five characters, such as "08:30" or "_8:30", which is the form
// HoraJobValida expects.
const QString kMascaraHora = QStringLiteral("!90:00;1;_");
// CriaAnaliseCredito builds on the page of this path and pgCreditoCobrancaChange compares the
// active page with it, so both must use the same text.
const QString kAnalise = QStringLiteral("Crédito e Cobrança/Análise Crédito");

// The definition is made at the first call and lives until the program ends, so the reference
// handed out stays valid for the list built on it.
const TDefinicaoListaFilha& DefinicaoAnaliseCredito()
{
    static const TDefinicaoListaFilha d{
        .NomeQuery = "Q_AnaliseCredito",
        .NomeFonte = "DS_AnaliseCredito",
        .Tabela = "VORTA_VEN.PERMISSAO_ANALISE_CREDITO",
        .Chave = "ID_PERMISSAO_CREDITO",
        .Sequencia = "VORTA_VEN.SQ_PERMISSAO_ANALISE_CREDITO",
        .Sql
        = QStringLiteral("SELECT P.ID_PERMISSAO_CREDITO, P.CODIGO_EMPRESA, P.USUARIO, P.SOLICITAR_CREDITO,\n"
                         "       P.APROVAR_CREDITO\n"
                         "  FROM VORTA_VEN.PERMISSAO_ANALISE_CREDITO P\n"
                         " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                         " ORDER BY P.USUARIO"),
        // The employees with a database user and no permission row for the company.
        .SqlPesquisa
        = QStringLiteral("SELECT F.USERNAME \"Usuário\"\n"
                         "  FROM ALL_USERS U, VORTA_RH.FUNCIONARIO F\n"
                         " WHERE U.USERNAME = F.USERNAME\n"
                         "   AND F.USERNAME NOT IN (SELECT P.USUARIO\n"
                         "                            FROM VORTA_VEN.PERMISSAO_ANALISE_CREDITO P\n"
                         "                           WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                         " ORDER BY F.USERNAME"),
        .ColunaPadrao = 1,
        .CampoEscolhido = "USUARIO",
        .Repetido = QStringLiteral("Usuário Já Selecionado, Selecione Outro!"),
        .Completa =
            [](rtl::TComponent*, data::TDataSet& linha) {
                // A new user starts without either right. The zeros match the unchecked value of
                // the grid's two check columns, so the boxes show empty and not undefined.
                linha.FieldByName(QStringLiteral("SOLICITAR_CREDITO"))->SetAsFloat(0);
                linha.FieldByName(QStringLiteral("APROVAR_CREDITO"))->SetAsFloat(0);
            },
    };
    return d;
}

// Unlike the credit list's search, this one does not leave out users already chosen for the
// company. Deleting asks a question first, which the other definition does not set.
const TDefinicaoListaFilha& DefinicaoUsuarioCobranca()
{
    static const TDefinicaoListaFilha d{
        .NomeQuery = "QParametroUsuarioCobranca",
        .NomeFonte = "DSParametroUsuarioCobranca",
        .Tabela = "VORTA_VEN.PARAMETROS_USUARIO_COBRANCA",
        .Chave = "ID_PARAMETROS_USUARIO_COBRANCA",
        .Sequencia = "VORTA_VEN.SQ_PARAMETROS_USUARIO_COBRANCA",
        .Sql = QStringLiteral("SELECT *\n"
                              "  FROM VORTA_VEN.PARAMETROS_USUARIO_COBRANCA\n"
                              " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        // The open accounts whose default tablespace is USERS.
        .SqlPesquisa = QStringLiteral("SELECT USERNAME \"Usuário\"\n"
                                      "  FROM DBA_USERS\n"
                                      " WHERE ACCOUNT_STATUS = 'OPEN'\n"
                                      "   AND DEFAULT_TABLESPACE = 'USERS'\n"
                                      " ORDER BY USERNAME"),
        .ColunaPadrao = 1,
        .Operador = 2, // "Finalizado"
        .CampoEscolhido = "USUARIO",
        .Repetido = QStringLiteral("Usuário Já Selecionado, Selecione Outro!"),
        .Pergunta = QStringLiteral("Você tem certeza que deseja excluir o registro?"),
        .TipoPergunta = vcl::mtConfirmation,
    };
    return d;
}

// Makes a line with caption, bound edit and, when given, a unit after it. The names drop the
// edit's first three letters, so `nome` must begin with a prefix of that length: "edtUltimaCompra"
// gives "lblUltimaCompra" and "lblUnidadeUltimaCompra", while the line is "edtUltimaCompraLinha".
vcl::TDBEdit* Edicao(rtl::TComponent* dono, data::TDataSource* fonte, const char* nome, const char* campo,
    const char* caption, vcl::TWinControl* pai, int largura = 68, const char* unidade = nullptr)
{
    auto* linha = NovoPainel(dono, QLatin1String(nome) + QStringLiteral("Linha"), pai, true);
    auto* rotulo = forms::NovoRotulo(
        dono, QStringLiteral("lbl") + QLatin1String(nome).mid(3), QString::fromUtf8(caption));
    rotulo->SetAlignment(vcl::taRightJustify);
    // A minimum and not a fixed width: short captions line their edits up, and a longer one such
    // as that of the last purchase can still grow.
    rotulo->Widget()->setMinimumWidth(175);
    rotulo->SetParent(linha);
    auto* e = forms::NovoLigado<vcl::TDBEdit>(dono, QLatin1String(nome), fonte, QLatin1String(campo));
    e->Widget()->setFixedWidth(largura);
    e->SetParent(linha);
    rotulo->SetFocusControl(e);
    if (unidade)
        forms::NovoRotulo(
            dono, QStringLiteral("lblUnidade") + QLatin1String(nome).mid(3), QString::fromUtf8(unidade))
            ->SetParent(linha);
    Preenche(linha);
    return e;
}

// With `cor` the background follows the state as well, window colour when enabled and button grey
// when not. Without it the colour is left as it was.
void Habilita(vcl::TControl* c, bool habilitado, bool cor = false)
{
    c->SetEnabled(habilitado);
    if (cor)
        c->SetColor(habilitado ? vcl::clWindow : vcl::clBtnFace);
}

// A long description gives way before the caption does.
TControlesMembro Encolhe(TControlesMembro m)
{
    m.Texto->Widget()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return m;
}

// The edit and its lookup button always change together. The description beside them only shows
// text and is left alone.
void HabilitaMembro(const TControlesMembro& m, bool habilitado)
{
    Habilita(m.Edit, habilitado, true);
    Habilita(m.Botao, habilitado);
}

// Reads the two characters at `inicio` as a number. It can turn `ok` false but never true again,
// so one flag gathers several calls. A single leftover character fails the size test, as in "8" at
// the end of a text.
int Parte(const QString& texto, int inicio, bool& ok)
{
    bool lido = false;
    const int n = texto.mid(inicio, 2).toInt(&lido);
    ok = ok && lido && texto.mid(inicio, 2).size() == 2;
    return n;
}

} // namespace

// Ties each hour's edit to the text column it shows and the numeric column that holds the same
// hour. NovaHora, MascaraHoras, the constructor and HoraJobExit all work from this table, so a new
// hour needs a row here and an edit made under the same name.
const std::vector<THoraJob>& HorasJob()
{
    static const std::vector<THoraJob> horas = {
        {"edtHrExecPontualidade", "DESC_HR_EXECUCAO_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE"},
        {"edtHrExecInadimplencia", "DESC_HR_EXECUCAO_INADIMPLE", "HORA_BLOQUEIO_INADIMPLENCIA"},
        {"edtHrExecInatividade", "DESC_HR_EXECUCAO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE"},
        {"edtHrExec", "DESC_HR_EXECUCAO_MAC", "HR_EXECUCAO_MAIOR_ACUMULO"},
        {"edtHrExecExposicao", "DESC_HR_EXECUCAO_MEC", "HR_EXECUCAO_MAIOR_EXPOSICAO"},
        {"edtHoraNotificacaoLembrete", "DESC_HORA_NOTIF_LEMBRETE_TIT", "HORA_NOTIFICACAO_LEMBRETE_TIT"},
    };
    return horas;
}

bool HoraJobValida(const QString& texto)
{
    QString t = texto.trimmed();
    // An untyped digit counts as zero: "_8:30" becomes "08:30" and passes, while "8_:30" becomes
    // "80:30" and fails on the hour.
    t.replace(QLatin1Char('_'), QLatin1Char('0'));
    if (t.size() != 5 || t.at(2) != QLatin1Char(':'))
        return false;
    bool ok = true;
    // Both parts are read before the verdict, and `ok` keeps a failure of either.
    const int horas = Parte(t, 0, ok);
    const int minutos = Parte(t, 3, ok);
    // The lower bounds matter because two characters such as "-1" also read as a number. The
    // latest hour accepted is 23:59, so "24:00" is refused.
    return ok && horas >= 0 && horas <= 23 && minutos >= 0 && minutos <= 59;
}

TAbaCreditoCobranca::TAbaCreditoCobranca(TJanelaParametros& janela)
    : AnaliseCredito(&janela, DefinicaoAnaliseCredito())
    , Q_AnaliseCredito(AnaliseCredito.Query)
    , UsuarioCobranca(&janela, DefinicaoUsuarioCobranca())
    , QParametroUsuarioCobranca(UsuarioCobranca.Query)
    , janela_(janela)
{
    tsCreditoCobranca = janela.Aba(QStringLiteral("Crédito e Cobrança"));
    // The page control is reached through its first sub-tab, as the window hands out pages by path
    // and not the control that holds them.
    pgCreditoCobranca
        = janela.Aba(QStringLiteral("Crédito e Cobrança/Bloqueio / Desbloqueio Cliente"))->PageControl();
    pgCreditoCobranca->SetName(QStringLiteral("pgCreditoCobranca"));
    // The controls are made before the handlers are tied, since the assignments below go through
    // the pointers these calls fill. The two child lists already exist here, so the grids can be
    // given their sources.
    CriaBloqueio();
    CriaAcumulo();
    CriaAnaliseCredito();
    CriaCobranca();
    CriaLembrete();

    chkAtivaPoliticaPontualidade->OnClick = [this](vcl::TObject* s) { chkAtivaPoliticaPontualidadeClick(s); };
    chkProcessaBloqueioAutomatico->OnClick
        = [this](vcl::TObject* s) { chkProcessaBloqueioAutomaticoClick(s); };
    chkAlterarSituacaoBloqueio->OnClick = [this](vcl::TObject* s) { chkAlterarSituacaoBloqueioClick(s); };
    chkProcessaBloqueioInatividade->OnClick
        = [this](vcl::TObject* s) { chkProcessaBloqueioInatividadeClick(s); };
    chkAlterarSituacaoInatividade->OnClick
        = [this](vcl::TObject* s) { chkAlterarSituacaoInatividadeClick(s); };
    chkProcessaAutoDesbloqueio->OnClick = [this](vcl::TObject* s) { chkProcessaAutoDesbloqueioClick(s); };
    chkAlterarSituacaoDesbloqueio->OnClick
        = [this](vcl::TObject* s) { chkAlterarSituacaoDesbloqueioClick(s); };
    chkBloqueioRede->OnClick = [this](vcl::TObject* s) { chkRedeClick(s); };
    chkDesbloqueioRede->OnClick = [this](vcl::TObject* s) { chkRedeClick(s); };
    edtRotinaInadimplencia->OnEnter = [this](vcl::TObject* s) { edtRotinaInadimplenciaEnter(s); };
    for (const THoraJob& h : HorasJob()) {
        // The edit is found by the name in the table and used without a test, so each row of
        // HorasJob must have had its edit made by one of the calls above.
        auto* e = dynamic_cast<vcl::TDBEdit*>(janela.FindComponent(QLatin1String(h.Edit)));
        e->OnExit = [this](vcl::TObject* s) { HoraJobExit(s); };
    }
    chkAtivarAcumulo->OnClick = [this](vcl::TObject* s) { validarBotaoMaiorAcumulo(s); };
    chkAtivarExposicao->OnClick = [this](vcl::TObject* s) { validarBotaoMaiorExposicao(s); };
    // Both buttons open the same dialog of participating companies, so they share one handler.
    btnEmpresasAcumulo->OnClick = [this](vcl::TObject* s) { btnEmpresasClick(s); };
    btnEmpresasExposicao->OnClick = [this](vcl::TObject* s) { btnEmpresasClick(s); };
    btnReprocessarAcumulo->OnClick = [this](vcl::TObject* s) { btnReprocessarAcumuloClick(s); };
    btnReprocessarExposicao->OnClick = [this](vcl::TObject* s) { btnReprocessarExposicaoClick(s); };
    chkAtivarControleAnaliseCredito->OnClick
        = [this](vcl::TObject* s) { chkAtivarControleAnaliseCreditoClick(s); };
    rgAlcadaAprovar->OnClick = [this](vcl::TObject* s) { rgAlcadaAprovarClick(s); };
    pgCreditoCobranca->OnChange = [this](vcl::TObject* s) { pgCreditoCobrancaChange(s); };
    btnAdicionaAnaliseCredito->OnClick = [this](vcl::TObject* s) { btnAdicionaAnaliseCreditoClick(s); };
    btnExcluiAnaliseCredito->OnClick = [this](vcl::TObject* s) { btnExcluiAnaliseCreditoClick(s); };
    btnCopiarRegras->OnClick = [this](vcl::TObject* s) { btnCopiarRegrasClick(s); };
    chkPermiteOutrosExcluir->OnClick = [this](vcl::TObject* s) { chkPermiteOutrosExcluirClick(s); };
    btn_Add_Usuario->OnClick = [this](vcl::TObject* s) { btn_Add_UsuarioClick(s); };
    btn_Del_Usuario->OnClick = [this](vcl::TObject* s) { btn_Del_UsuarioClick(s); };
    chkNotificarTituloVencendo->OnClick = [this](vcl::TObject* s) { chkNotificarTituloVencendoClick(s); };

    // As designed: the groups' controls start disabled until their rows show.
    chkAtivaPoliticaPontualidadeClick(nullptr);
    // The null sender marks a call from the code. It keeps this handler from proposing the default
    // routine, which would put the row into edit just because the page was built.
    chkProcessaBloqueioAutomaticoClick(nullptr);
    chkProcessaBloqueioInatividadeClick(nullptr);
    chkProcessaAutoDesbloqueioClick(nullptr);
    validarBotaoMaiorAcumulo(nullptr);
    validarBotaoMaiorExposicao(nullptr);
    chkPermiteOutrosExcluirClick(nullptr);
    chkNotificarTituloVencendoClick(nullptr);

    AcrescentaPasso(janela.PassosShow, QStringLiteral("BloqueioCliente"), [this] {
        // Each show starts on the first sub-tab, whichever one the user left in front.
        pgCreditoCobranca->SetActivePage(
            janela_.Aba(QStringLiteral("Crédito e Cobrança/Bloqueio / Desbloqueio Cliente")));
        // The masks are set at the show because the row's fields can take theirs only once the
        // query is open.
        MascaraHoras();
        chkProcessaBloqueioAutomaticoClick(nullptr);
        chkProcessaBloqueioInatividadeClick(nullptr);
        chkProcessaAutoDesbloqueioClick(nullptr);
        validarBotaoMaiorAcumulo(nullptr);
        // The exposure's hour and buttons follow its own box from the show on.
        validarBotaoMaiorExposicao(nullptr);
    });
    // The two lists belong to the company, so they are read again when the window shows another
    // row.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("Consultas"), [this] {
        AnaliseCredito.Reabre();
        UsuarioCobranca.Reabre();
    });
    // The steps from here on hang on names of the window's own show, which other tabs fill too.
    // They run the handlers again because the boxes now hold the row's values and not those of the
    // construction.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("PermissaoUsuarios"),
        [this] { chkPermiteOutrosExcluirClick(nullptr); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("AmbienteEmissor"), [this] { chkRedeClick(nullptr); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("MonitoramentoModalidades"),
        [this] { chkNotificarTituloVencendoClick(nullptr); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("PedidoWeb"),
        [this] { chkAtivaPoliticaPontualidadeClick(nullptr); });
}

// Looks the text column up in HorasJob, so the caller names only the edit. The edit is bound to
// that text; the numeric column is written by HoraJobExit.
vcl::TDBEdit* TAbaCreditoCobranca::NovaHora(const char* nome, vcl::TWinControl* pai, const char* caption)
{
    for (const THoraJob& h : HorasJob())
        if (qstrcmp(h.Edit, nome) == 0)
            return Edicao(&janela_, janela_.F_ParametrosVenda->dsMainTable, nome, h.Texto, caption, pai, 50);
    // An unknown name is a mistake in the code, not of the user. Throwing shows it the first time
    // the tab is made.
    throw rtl::Exception(QStringLiteral("Hora desconhecida: ") + QLatin1String(nome));
}

// Makes the three lines that show a job's number, its last run and its next. The suffix keeps the
// names apart between services: "Pontualidade" gives "edtJobPontualidade", with
// "pnlJobPontualidade" and "lblJobPontualidade" beside it.
void TAbaCreditoCobranca::NovoServico(
    const char* sufixo, const char* job, const char* ultima, const char* proxima, vcl::TWinControl* pai)
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TGroupBox* servico = NovoGrupo(
        dono, QStringLiteral("gbServico") + QLatin1String(sufixo), QStringLiteral(" Serviço "), pai);
    const struct
    {
        const char* Prefixo;
        const char* Campo;
        const char* Caption;
        int Largura;
    } campos[] = {{"edtJob", job, "ID Job", 60}, {"edtUltimaExec", ultima, "Última Execução", 130},
        {"edtProximaExec", proxima, "Próxima Execução", 130}};
    for (const auto& c : campos) {
        const QString nome = QLatin1String(c.Prefixo) + QLatin1String(sufixo);
        auto* linha = NovoPainel(dono, QStringLiteral("pnl") + nome.mid(3), servico, true);
        auto* rotulo
            = forms::NovoRotulo(dono, QStringLiteral("lbl") + nome.mid(3), QString::fromUtf8(c.Caption));
        rotulo->SetAlignment(vcl::taRightJustify);
        rotulo->Widget()->setFixedWidth(110);
        rotulo->SetParent(linha);
        auto* e = forms::NovoLigado<vcl::TDBEdit>(dono, nome, fonte, QLatin1String(c.Campo));
        // These values are for reading only, so the edits take no typing, are skipped by the Tab
        // key and wear the grey of a disabled control.
        e->SetReadOnly(true);
        e->SetTabStop(false);
        e->SetColor(vcl::clBtnFace);
        e->Widget()->setFixedWidth(c.Largura);
        e->SetParent(linha);
        Preenche(linha);
    }
}

void TAbaCreditoCobranca::CriaBloqueio()
{
    rtl::TComponent* dono = &janela_;
    TJanelaParametros* j = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* aba = janela_.Aba(QStringLiteral("Crédito e Cobrança/Bloqueio / Desbloqueio Cliente"));
    LayoutVertical(aba);
    // The groups stand in two columns: punctuality and default on the left, inactivity, unblocking
    // and the other controls on the right.
    auto* colunas = NovoPainel(dono, QStringLiteral("pnlBloqueioColunas"), aba, true);
    auto* esquerda = NovoPainel(dono, QStringLiteral("pnlBloqueioEsquerda"), colunas);
    auto* direita = NovoPainel(dono, QStringLiteral("pnlBloqueioDireita"), colunas);

    vcl::TGroupBox* pontualidade = NovoGrupo(
        dono, QStringLiteral("gbPontualidade"), QStringLiteral("Política Pontualidade"), esquerda);
    chkAtivaPoliticaPontualidade = NovaCaixa(dono, fonte,
        {"chkAtivaPoliticaPontualidade", "ATIVA_POLITICA_PONTUALIDADE",
            "Ativar Controle de Política Pontualidade  "},
        pontualidade);
    NovoServico("Pontualidade", "NUMERO_JOB_PONTUALIDADE", "DESC_ULTIMA_EXEC_PONTUALIDADE",
        "DESC_PROXIMA_EXEC_PONTUALIDADE", pontualidade);
    edtHrExecPontualidade = NovaHora("edtHrExecPontualidade", pontualidade);

    vcl::TGroupBox* inadimplencia
        = NovoGrupo(dono, QStringLiteral("gbInadimplencia"), QStringLiteral("Inadimplência"), esquerda);
    chkProcessaBloqueioAutomatico = NovaCaixa(dono, fonte,
        {"chkProcessaBloqueioAutomatico", "PROCESSA_BLOQUEIO_AUTOMATICO",
            "Ativar Bloqueio por Inadimplência"},
        inadimplencia);
    edtMotivoBloqueio = Edicao(
        dono, fonte, "edtMotivoBloqueio", "MOTIVO_AUTO_BLOQUEIO", "Motivo Bloqueio", inadimplencia, 200);
    edtRotinaInadimplencia = Edicao(
        dono, fonte, "edtRotinaInadimplencia", "ROTINA_BLOQUEIO_INADIMPLENCIA", "Rotina", inadimplencia, 200);
    // Typed names are turned into upper case, the form in which the default routine is written
    // too.
    edtRotinaInadimplencia->SetCharCase(vcl::ecUpperCase);
    edtDiasAtraso
        = Edicao(dono, fonte, "edtDiasAtraso", "LIMITE_ATRASO_BLOQUEIO", "Dias Atraso ", inadimplencia, 50);
    chkAlterarSituacaoBloqueio = NovaCaixa(dono, fonte,
        {"chkAlterarSituacaoBloqueio", "ALTERAR_SITUACAO_BLOQUEIO_AUT", "Alterar para"}, inadimplencia);
    // Each situation member of this page has a column of its own. This one is the situation for
    // blocking by default, opened by the "Alterar para" box above it.
    SituacaoBloqueio = Encolhe(NovoMembro(j, fonte, "CODIGO_SITUACAO", inadimplencia));
    chkBloqueioRede = NovaCaixa(
        dono, fonte, {"chkBloqueioRede", "BLOQUEIO_REDE", "Bloqueio em Rede de Lojas"}, inadimplencia);
    chkExecutaBloqueioDiasUteis = NovaCaixa(dono, fonte,
        {"chkExecutaBloqueioDiasUteis", "EXECUTA_BLOQUEIO_DIAS_UTEIS",
            "Executa Bloqueio Somente em Dias Úteis"},
        inadimplencia);
    NovoServico("Inadimplencia", "NUMERO_JOB_INADIMPLENCIA", "DESC_ULTIMA_EXEC_INADIMPLE",
        "DESC_PROXIMA_EXEC_INADIMPLE", inadimplencia);
    edtHrExecInadimplencia = NovaHora("edtHrExecInadimplencia", inadimplencia);
    Preenche(esquerda);

    vcl::TGroupBox* inatividade
        = NovoGrupo(dono, QStringLiteral("gbInatividade"), QStringLiteral("Inatividade"), direita);
    chkProcessaBloqueioInatividade = NovaCaixa(dono, fonte,
        {"chkProcessaBloqueioInatividade", "PROCESSA_BLOQUEIO_INATIVIDADE",
            "Ativar Bloqueio por Inatividade"},
        inatividade);
    chkAlterarSituacaoInatividade = NovaCaixa(dono, fonte,
        {"chkAlterarSituacaoInatividade", "ALTERAR_SITUACAO_BLOQUEIO_INA", "Alterar para"}, inatividade);
    SituacaoInatividade = Encolhe(NovoMembro(j, fonte, "CODIGO_SITUACAO_INATIVO", inatividade));
    edtUltimaCompra = Edicao(dono, fonte, "edtUltimaCompra", "ULTIMA_COMPRA_REALIZADA",
        "Ultima Compra realizada a mais de", inatividade, 50, "Mêses");
    edtDiasDesbloqueado = Edicao(dono, fonte, "edtDiasDesbloqueado", "QUANTIDADE_DIAS_DESBLOQUEADO",
        "Desbloqueado a mais de", inatividade, 50, "Dias");
    NovoServico("Inatividade", "NUMERO_JOB_INATIVIDADE", "DESC_ULTIMA_EXEC_INATIVIDADE",
        "DESC_PROXIMA_EXEC_INATIVIDADE", inatividade);
    edtHrExecInatividade = NovaHora("edtHrExecInatividade", inatividade);

    vcl::TGroupBox* desbloqueio
        = NovoGrupo(dono, QStringLiteral("gbDesbloqueio"), QStringLiteral("Desbloqueio"), direita);
    chkProcessaAutoDesbloqueio = NovaCaixa(dono, fonte,
        {"chkProcessaAutoDesbloqueio", "PROCESSA_AUTO_DESBLOQUEIO", "Ativar Desbloqueio por Inadimplência"},
        desbloqueio);
    edtMotivoDesbloqueio = Edicao(dono, fonte, "edtMotivoDesbloqueio", "MOTIVO_AUTO_DESBLOQUEIO",
        "Motivo Desbloqueio", desbloqueio, 200);
    chkAlterarSituacaoDesbloqueio = NovaCaixa(dono, fonte,
        {"chkAlterarSituacaoDesbloqueio", "ALTERAR_SITUACAO_DESBLOQUEIO", "Alterar para"}, desbloqueio);
    SituacaoDesbloqueio = Encolhe(NovoMembro(j, fonte, "CODIGO_SITUACAO_DESBLOQUEIO", desbloqueio));
    chkDesbloqueioRede = NovaCaixa(
        dono, fonte, {"chkDesbloqueioRede", "DESBLOQUEIO_REDE", "Desbloqueio em Rede de Lojas"}, desbloqueio);
    // Shown only while unblocking by store network is checked; chkRedeClick sets that, at the show
    // and at a click.
    chkValidarTitulosVencidos = NovaCaixa(dono, fonte,
        {"chkValidarTitulosVencidos", "VALIDAR_EXISTENCIA_TITULOS_VEN",
            "Validar Existência Títulos Vencidos"},
        desbloqueio);

    vcl::TGroupBox* outros
        = NovoGrupo(dono, QStringLiteral("gbOutrosControles"), QStringLiteral(" Outros Controles "), direita);
    // No box governs this member, so none of the handlers below enables or disables it.
    SituacaoPreCadastro = Encolhe(NovoMembro(j, fonte, "COD_SIT_CLI_PRECAD", outros));
    chkBloqueioClienteAltera = NovaCaixa(dono, fonte,
        {"chkBloqueioClienteAltera", "BLOQUEIO_CLIENTE_ALTERA", "Bloquear Cliente na Alteração"}, outros);
    Preenche(direita);
    Preenche(aba);
}

void TAbaCreditoCobranca::CriaAcumulo()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* aba
        = janela_.Aba(QStringLiteral("Crédito e Cobrança/Maior Acúmulo (CISP) / Maior Exposição Cliente"));
    LayoutVertical(aba);

    vcl::TGroupBox* acumulo
        = NovoGrupo(dono, QStringLiteral("gbMaiorAcumulo"), QStringLiteral("Maior Acúmulo (CISP)"), aba);
    // The two groups of this page are built alike but stand apart: each has its own box, service
    // lines, hour and buttons, and its own handler to enable them.
    chkAtivarAcumulo = NovaCaixa(dono, fonte,
        {"chkAtivarAcumulo", "PROCESSA_MAIOR_ACUMULO", "Ativar Processamento do Maior Acúmulo (CISP)"},
        acumulo);
    NovoServico(
        "MaiorAcumulo", "NUMERO_JOB_MAIOR_ACUMULO", "DESC_ULTIMA_EXEC_MAC", "DESC_PROXIMA_EXEC_MAC", acumulo);
    edtHrExec = NovaHora("edtHrExec", acumulo);
    auto* botoesAcumulo = NovoPainel(dono, QStringLiteral("pnlBotoesMaiorAcumulo"), acumulo, true);
    btnEmpresasAcumulo = forms::NovoBotao(dono, "btnEmpresasAcumulo", "Empresas",
        "Incluir Empresas que participam do Crédito/Cobrança", botoesAcumulo);
    btnReprocessarAcumulo = forms::NovoBotao(
        dono, "btnReprocessarAcumulo", "Reprocessar", "Reprocessar Maior Acúmulo", botoesAcumulo);
    Preenche(botoesAcumulo);

    vcl::TGroupBox* exposicao
        = NovoGrupo(dono, QStringLiteral("gbMaiorExposicao"), QStringLiteral("Maior Exposição Cliente"), aba);
    chkAtivarExposicao = NovaCaixa(dono, fonte,
        {"chkAtivarExposicao", "PROCESSA_MAIOR_EXPOSICAO", "Ativar Processamento do Maior Exposição Cliente"},
        exposicao);
    NovoServico("MaiorExposicao", "NUMERO_JOB_MAIOR_EXPOSICAO", "DESC_ULTIMA_EXEC_MEC",
        "DESC_PROXIMA_EXEC_MEC", exposicao);
    edtHrExecExposicao = NovaHora("edtHrExecExposicao", exposicao);
    auto* botoesExposicao = NovoPainel(dono, QStringLiteral("pnlBotoesMaiorExposicao"), exposicao, true);
    btnEmpresasExposicao = forms::NovoBotao(dono, "btnEmpresasExposicao", "Empresas",
        "Incluir Empresas que participam do Crédito/Cobrança", botoesExposicao);
    btnReprocessarExposicao = forms::NovoBotao(dono, "btnReprocessarExposicao", "Reprocessar",
        "Reprocessar Maior Exposição Cliente", botoesExposicao);
    Preenche(botoesExposicao);
    Preenche(aba);
}

void TAbaCreditoCobranca::CriaAnaliseCredito()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* aba = janela_.Aba(kAnalise);
    QBoxLayout* layout = LayoutVertical(aba);
    chkAtivarControleAnaliseCredito = NovaCaixa(dono, fonte,
        {"chkAtivarControleAnaliseCredito", "ATIVAR_CONTROLE_ANALI_CREDITO",
            "Ativar Controle de Análise de Crédito"},
        aba);
    auto* grupos = NovoPainel(dono, QStringLiteral("pnlAnaliseCreditoGrupos"), aba);
    // The order of the options matters: "Utiliza" comes first and stores 1, and
    // rgAlcadaAprovarClick takes item 0 to mean just that. Swapping them would turn the levels'
    // display round.
    rgAlcadaAprovar
        = NovoGrupoOpcoes(dono, QStringLiteral("rgAlcadaAprovar"), fonte, "ALCADA_APROVAR_AVFINANCEIRA",
            QStringLiteral("Alçadas para Aprovação"), {{"Utiliza", "1"}, {"Não Utiliza", "0"}}, grupos, 2);
    // Both unblocking groups offer the same three answers. As a named list its elements live until
    // the method ends, so both calls can read them.
    const std::initializer_list<TOpcaoAba> aprovacao
        = {{"Não Aprovar", "0"}, {"Somente Vistar", "1"}, {"Necessita Aprovação", "2"}};
    rgDesbloqueioInadimplente = NovoGrupoOpcoes(dono, QStringLiteral("rgDesbloqueioInadimplente"), fonte,
        "APROVAR_DESBLOQ_INADIMPLENTE", QStringLiteral("Desbloqueio Manual Inadimplentes"), aprovacao, grupos,
        3);
    rgDesbloqueioInativos = NovoGrupoOpcoes(dono, QStringLiteral("rgDesbloqueioInativos"), fonte,
        "APROVAR_DESBLOQUEIO_INATIVOS", QStringLiteral("Desbloqueio Manual Inativos"), aprovacao, grupos, 3);

    vcl::TGroupBox* limites
        = NovoGrupo(dono, QStringLiteral("gbLimitesCredito"), QStringLiteral("Limites de Crédito"), aba);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesAnaliseCredito"), limites, true);
    btnAdicionaAnaliseCredito = forms::NovoBotao(dono, "btnAdicionaAnaliseCredito", "Adiciona", botoes);
    btnExcluiAnaliseCredito = forms::NovoBotao(dono, "btnExcluiAnaliseCredito", "Exclui", botoes);
    btnCopiarRegras = forms::NovoBotao(dono, "btnCopiarRegras", "Copiar Regras",
        "Copia as configurações de Análise de Crédito para todas as Empresas do Grupo Matriz/Filial", botoes);
    Preenche(botoes);
    grdLimitesCredito = NovaGrade(dono, QStringLiteral("grdLimitesCredito"), AnaliseCredito.Fonte,
        {{"USUARIO", "Usuário"}, {"SOLICITAR_CREDITO", "Solicitar", "Limite Crédito"},
            {"APROVAR_CREDITO", "Aprovar", "Limite Crédito"}},
        limites, {"SOLICITAR_CREDITO", "APROVAR_CREDITO"});
    // The columns are reached by position below: 0 is the user, 1 the right to request and 2 the
    // right to approve. A change in the grid's column order must be followed here.
    vcl::TcxGridTableView* visao = VisaoDaGrade(grdLimitesCredito);
    for (int i = 1; i <= 2; ++i) {
        auto* caixa = visao->Columns(i)->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
        caixa->ValueChecked = 1;
        caixa->ValueUnchecked = 0;
        // The tick goes to the row at the click. Otherwise it would wait in the cell's editor
        // until the user left the cell.
        caixa->ImmediatePost = true;
    }
    layout->setStretchFactor(limites->Widget(), 1);

    vcl::TGroupBox* alcadas = NovoGrupo(
        dono, QStringLiteral("gbAlcadasAprovacao"), QStringLiteral("Alçadas Para Aprovação"), aba);
    // Made after the grid, because it is handed the grid's approval column on the next line.
    Alcadas = std::make_unique<TAlcadasLimiteCredito>(janela_, alcadas);
    Alcadas->ColunaAprovar = visao->Columns(2);
    // Hidden until the row is known to use levels. Entering the sub-tab or choosing an option in
    // rgAlcadaAprovar decides it.
    alcadas->SetVisible(false);
    layout->setStretchFactor(alcadas->Widget(), 1);
}

void TAbaCreditoCobranca::CriaCobranca()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* aba = janela_.Aba(QStringLiteral("Crédito e Cobrança/Acompanhamento de Cobrança"));
    QBoxLayout* layout = LayoutVertical(aba);
    chkPermiteUsuarioExcluir = NovaCaixa(dono, fonte,
        {"chkPermiteUsuarioExcluir", "BO_PERMITE_USUARIO_EXCLUIR",
            "Permitir exclusão pelo usuário que criou"},
        aba);
    // This box also opens the buttons of the user list below. The box above it, for the comment's
    // own author, governs no other control.
    chkPermiteOutrosExcluir = NovaCaixa(dono, fonte,
        {"chkPermiteOutrosExcluir", "BO_PERMITE_OUTROS_EXCLUIR",
            "Permitir que outros usuários excluam comentários"},
        aba);
    // The list and its buttons stand side by side in one line, which takes the spare height of the
    // page.
    auto* lista = NovoPainel(dono, QStringLiteral("pnlUsuarioCobranca"), aba, true);
    grdUsuarioCobranca = NovaGrade(
        dono, QStringLiteral("grdUsuarioCobranca"), UsuarioCobranca.Fonte, {{"USUARIO", "Usuário"}}, lista);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesUsuarioCobranca"), lista);
    btn_Add_Usuario = forms::NovoBotao(dono, "btn_Add_Usuario", "+", "Inclui Usuário", botoes);
    btn_Del_Usuario = forms::NovoBotao(dono, "btn_Del_Usuario", "-", "Exclui Usuário", botoes);
    Preenche(botoes);
    layout->setStretchFactor(lista->Widget(), 1);
}

void TAbaCreditoCobranca::CriaLembrete()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* aba = janela_.Aba(QStringLiteral("Crédito e Cobrança/Lembrete Vencimento"));
    LayoutVertical(aba);
    chkNotificarTituloVencendo = NovaCaixa(dono, fonte,
        {"chkNotificarTituloVencendo", "NOTIFICAR_TITULO_VENCENDO",
            "Notificar Automaticamente Clientes com Títulos Vencendo no Dia"},
        aba);
    // The hour, and the message text after it, are open only while the notification box is
    // checked.
    edtHoraNotificacaoLembrete = NovaHora("edtHoraNotificacaoLembrete", aba, "Horário Notificaçao");
    AutoTextoLembrete = NovoMembro(&janela_, fonte, "ID_AUTO_TEXTO", aba);
    Preenche(aba);
}

void TAbaCreditoCobranca::MascaraHoras()
{
    // A data edit takes its mask from its field.
    data::TFDQuery* linha = janela_.F_ParametrosVenda->MainTable;
    for (const THoraJob& h : HorasJob()) {
        // A closed query may have no fields to look up, so then only the edits get the mask.
        if (linha->Active())
            linha->FieldByName(QLatin1String(h.Texto))->SetEditMask(kMascaraHora);
        // The edit is given the mask directly as well, so it has one even when the field could not
        // be reached.
        dynamic_cast<vcl::TDBEdit*>(janela_.FindComponent(QLatin1String(h.Edit)))->SetEditMask(kMascaraHora);
    }
}

// --- "Bloqueio / Desbloqueio Cliente"

void TAbaCreditoCobranca::chkAtivaPoliticaPontualidadeClick(vcl::TObject*)
{
    // The hour is the one control of this group that depends on the box; the service lines stay
    // read-only in either case.
    Habilita(edtHrExecPontualidade, chkAtivaPoliticaPontualidade->Checked(), true);
}

// Opens or locks the controls of blocking by default. It runs for the user's click and, with a
// null sender, from the constructor and the show; the last test tells these apart before a routine
// is proposed.
void TAbaCreditoCobranca::chkProcessaBloqueioAutomaticoClick(vcl::TObject* Sender)
{
    const bool ativo = chkProcessaBloqueioAutomatico->Checked();
    // The controls are of different classes and a braced list needs one element type, so each is
    // cast to the common base.
    for (vcl::TControl* c :
        {static_cast<vcl::TControl*>(chkBloqueioRede), static_cast<vcl::TControl*>(edtMotivoBloqueio),
            static_cast<vcl::TControl*>(edtDiasAtraso), static_cast<vcl::TControl*>(edtHrExecInadimplencia),
            static_cast<vcl::TControl*>(chkAlterarSituacaoBloqueio),
            static_cast<vcl::TControl*>(chkExecutaBloqueioDiasUteis),
            static_cast<vcl::TControl*>(edtRotinaInadimplencia)})
        Habilita(c, ativo);
    // The situation waits for its own box.
    HabilitaMembro(SituacaoBloqueio, false);
    // Only the user's click proposes the routine: showing a row writes nothing.
    if (Sender && chkProcessaBloqueioAutomatico->Focused())
        edtRotinaInadimplenciaEnter(Sender);
}

void TAbaCreditoCobranca::chkAlterarSituacaoBloqueioClick(vcl::TObject*)
{
    // Follows this box alone. The click handler of the group's main box locks the member again
    // each time it runs.
    HabilitaMembro(SituacaoBloqueio, chkAlterarSituacaoBloqueio->Checked());
}

// The same pattern as for blocking by default, but without a routine: the box opens the hour, the
// two limits and the "Alterar para" box.
void TAbaCreditoCobranca::chkProcessaBloqueioInatividadeClick(vcl::TObject*)
{
    const bool ativo = chkProcessaBloqueioInatividade->Checked();
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(chkAlterarSituacaoInatividade),
             static_cast<vcl::TControl*>(edtHrExecInatividade), static_cast<vcl::TControl*>(edtUltimaCompra),
             static_cast<vcl::TControl*>(edtDiasDesbloqueado)})
        Habilita(c, ativo);
    // Locked here whatever the box says; the click of chkAlterarSituacaoInatividade is what opens
    // it.
    HabilitaMembro(SituacaoInatividade, false);
}

void TAbaCreditoCobranca::chkAlterarSituacaoInatividadeClick(vcl::TObject*)
{
    HabilitaMembro(SituacaoInatividade, chkAlterarSituacaoInatividade->Checked());
}

// Unblocking has no hour and no service lines of its own, so only the network box, the reason and
// the "Alterar para" box follow it.
void TAbaCreditoCobranca::chkProcessaAutoDesbloqueioClick(vcl::TObject*)
{
    const bool ativo = chkProcessaAutoDesbloqueio->Checked();
    for (vcl::TControl* c :
        {static_cast<vcl::TControl*>(chkDesbloqueioRede), static_cast<vcl::TControl*>(edtMotivoDesbloqueio),
            static_cast<vcl::TControl*>(chkAlterarSituacaoDesbloqueio)})
        Habilita(c, ativo);
    HabilitaMembro(SituacaoDesbloqueio, false);
}

void TAbaCreditoCobranca::chkAlterarSituacaoDesbloqueioClick(vcl::TObject*)
{
    HabilitaMembro(SituacaoDesbloqueio, chkAlterarSituacaoDesbloqueio->Checked());
}

void TAbaCreditoCobranca::chkRedeClick(vcl::TObject*)
{
    // Only the unblocking box is read, so the result is the same whoever calls, including the show
    // with a null sender.
    chkValidarTitulosVencidos->SetVisible(chkDesbloqueioRede->Checked());
}

// Fills in the default routine when the user enters a blank box, or has just checked the group's
// main box. Spaces alone count as blank.
void TAbaCreditoCobranca::edtRotinaInadimplenciaEnter(vcl::TObject*)
{
    data::TFDQuery* linha = janela_.MainTable;
    if (!linha || !linha->Active() || !edtRotinaInadimplencia->Text().trimmed().isEmpty())
        return;
    // A field can be assigned only in an edited or inserted row. Entering the blank box is thus
    // enough to leave the row with a change to save.
    if (!EmEdicao(linha))
        linha->Edit();
    // The value goes to the field and not to the edit, so the bound edit shows it and the save
    // finds it.
    linha->FieldByName(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"))
        ->SetAsString(QLatin1String(kRotinaInadimplenciaPadrao));
}

// One handler serves all the job hours and finds which by the edit's name. It refuses an hour that
// is not valid, completes the text with zeros and then writes the matching fraction of a day to
// the numeric column.
void TAbaCreditoCobranca::HoraJobExit(vcl::TObject* Sender)
{
    auto* edit = dynamic_cast<vcl::TDBEdit*>(Sender);
    data::TFDQuery* linha = janela_.MainTable;
    if (!edit || !linha || !linha->Active())
        return;
    const THoraJob* hora = nullptr;
    for (const THoraJob& h : HorasJob())
        if (edit->Name() == QLatin1String(h.Edit))
            hora = &h;
    // An edit that is not in the table has no numeric column to write, so nothing is done.
    if (!hora)
        return;
    // EditText holds the text as it stands in the mask, with underscores for the digits not typed.
    // The checks and the replacement below rely on that.
    QString texto = edit->EditText();
    // An hour the job could not run at is refused, never stored as another.
    if (!HoraJobValida(texto))
        forms::Recusa(
            &janela_, QStringLiteral("Atenção! Hora Inválida. Por favor verifique."), vcl::mtError, [edit] {
                if (edit->CanFocus())
                    edit->SetFocus();
            });
    // Reached only with a valid hour, as the refusal aborts the handler. HoraJobValida worked on a
    // copy, so the blanks are filled again here for the text that is kept: "_8:30" is shown as
    // "08:30".
    texto.replace(QLatin1Char('_'), QLatin1Char('0'));
    if (edit->EditText() != texto)
        edit->SetText(texto);
    // The numeric column counts in days: 06:00 is 0.25 and 18:30 is 1110 of 1440 minutes, about
    // 0.7708.
    const double fracao = HoraParaFracaoDia(texto);
    data::TField* campo = linha->FieldByName(QLatin1String(hora->Hora));
    // Passing through the box without changing the hour must not open an edit. The fractions are
    // compared with a tolerance because they are rounded; one minute is about 0.0007 of a day, far
    // above 1e-9, so no real change is missed.
    if (!campo->IsNull() && std::fabs(campo->AsFloat() - fracao) < 1e-9)
        return;
    if (!EmEdicao(linha))
        linha->Edit();
    campo->SetAsFloat(fracao);
}

// --- "Maior Acúmulo (CISP) / Maior Exposição Cliente"

void TAbaCreditoCobranca::validarBotaoMaiorAcumulo(vcl::TObject*)
{
    // The companies, the reprocessing and the hour are of use only while the processing is on, so
    // all three follow its box.
    const bool ativo = chkAtivarAcumulo->Checked();
    Habilita(btnEmpresasAcumulo, ativo);
    Habilita(btnReprocessarAcumulo, ativo);
    Habilita(edtHrExec, ativo, true);
}

void TAbaCreditoCobranca::validarBotaoMaiorExposicao(vcl::TObject*)
{
    // Reads the exposure's own box, so the two processings can be on or off independently of each
    // other.
    const bool ativo = chkAtivarExposicao->Checked();
    Habilita(btnEmpresasExposicao, ativo);
    Habilita(btnReprocessarExposicao, ativo);
    Habilita(edtHrExecExposicao, ativo, true);
}

void TAbaCreditoCobranca::btnEmpresasClick(vcl::TObject*)
{
    // The dialog is made for this call, with the window passed along. Its query is opened before
    // it shows, so the companies are there from the start.
    forms::ComDialogo(F_ParametrosVendaDetalheParticipaCreditoCobranca,
        std::make_unique<TF_ParametrosVendaDetalheParticipaCreditoCobranca>(janela_.Application(), &janela_),
        [](TF_ParametrosVendaDetalheParticipaCreditoCobranca& d) {
            d.Q_Empresas->Open();
            d.ShowModal();
        });
}

void TAbaCreditoCobranca::btnReprocessarAcumuloClick(vcl::TObject*)
{
    // Reprocessing counts as a change of the parameters: without that right the dialog is not even
    // made.
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao);
    forms::ComDialogo(F_ParametrosVendaDetalheReprocessarMaiorAcumulo,
        std::make_unique<TF_ParametrosVendaDetalheReprocessarMaiorAcumulo>(janela_.Application()),
        [](TF_ParametrosVendaDetalheReprocessarMaiorAcumulo& d) { d.ShowModal(); });
}

void TAbaCreditoCobranca::btnReprocessarExposicaoClick(vcl::TObject*)
{
    // The same check as for the accumulation, made before the dialog exists.
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao);
    forms::ComDialogo(F_ParametrosVendaDetalheReprocessarMaiorExposicao,
        std::make_unique<TF_ParametrosVendaDetalheReprocessarMaiorExposicao>(janela_.Application()),
        [](TF_ParametrosVendaDetalheReprocessarMaiorExposicao& d) { d.ShowModal(); });
}

// --- "Análise Crédito"

void TAbaCreditoCobranca::HabilitaAnaliseCredito(bool habilitado)
{
    // The controls of the analysis, including the two grids of the levels, change as one. The box
    // that governs them is left out, or it could not be checked again once it was off.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(btnAdicionaAnaliseCredito),
             static_cast<vcl::TControl*>(btnExcluiAnaliseCredito),
             static_cast<vcl::TControl*>(grdLimitesCredito), static_cast<vcl::TControl*>(rgAlcadaAprovar),
             static_cast<vcl::TControl*>(rgDesbloqueioInadimplente),
             static_cast<vcl::TControl*>(rgDesbloqueioInativos),
             static_cast<vcl::TControl*>(Alcadas->grdAlcadas),
             static_cast<vcl::TControl*>(Alcadas->grdUsuariosAlcada),
             static_cast<vcl::TControl*>(btnCopiarRegras)})
        c->SetEnabled(habilitado);
}

void TAbaCreditoCobranca::chkAtivarControleAnaliseCreditoClick(vcl::TObject*)
{
    // A click reads the box, whose new state may not have reached the row yet. On entering the
    // sub-tab the row's column is read instead.
    HabilitaAnaliseCredito(chkAtivarControleAnaliseCredito->Checked());
}

void TAbaCreditoCobranca::rgAlcadaAprovarClick(vcl::TObject*)
{
    // Item 0 is "Utiliza". Any other index, also -1 when nothing is chosen, gives 0 and hides the
    // levels.
    const int flag = rgAlcadaAprovar->ItemIndex() == 0 ? 1 : 0;
    // The group is found by name because CriaAnaliseCredito keeps no pointer to it after building
    // it.
    if (auto* grupo = janela_.FindComponent(QStringLiteral("gbAlcadasAprovacao")))
        dynamic_cast<vcl::TControl*>(grupo)->SetVisible(flag == 1);
    Alcadas->ExibeAlcadas(flag);
}

// Brings the analysis sub-tab in line with the row each time it comes to the front: the levels
// shown or hidden, the controls enabled or not, and the lists of the levels read again.
void TAbaCreditoCobranca::pgCreditoCobrancaChange(vcl::TObject*)
{
    // The other sub-tabs need nothing on entry, and without a row there are no columns to read.
    if (pgCreditoCobranca->ActivePage() != janela_.Aba(kAnalise) || !janela_.MainTable)
        return;
    data::TFDQuery* linha = janela_.MainTable;
    const int flag = linha->FieldByName(QStringLiteral("ALCADA_APROVAR_AVFINANCEIRA"))->AsInteger();
    dynamic_cast<vcl::TControl*>(janela_.FindComponent(QStringLiteral("gbAlcadasAprovacao")))
        ->SetVisible(flag == 1);
    Alcadas->ExibeAlcadas(flag);
    HabilitaAnaliseCredito(
        linha->FieldByName(QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO"))->AsInteger() == 1);
    // Closed in every case, so that levels read for an earlier row do not stay. They are opened
    // again only when their panel is visible, which is why the display is settled above first.
    Alcadas->FechaAlcadas();
    if (Alcadas->pnlAlcadas->Visible())
        Alcadas->AbreAlcadas();
}

void TAbaCreditoCobranca::btnAdicionaAnaliseCreditoClick(vcl::TObject*)
{
    AnaliseCredito.Adiciona();
}

void TAbaCreditoCobranca::btnExcluiAnaliseCreditoClick(vcl::TObject*)
{
    AnaliseCredito.Exclui();
}

// Copies this company's analysis rules to its related companies. It refuses when there is nothing
// to copy, checks the right, saves what is pending, asks, and then leaves the copy to the
// database.
void TAbaCreditoCobranca::btnCopiarRegrasClick(vcl::TObject*)
{
    data::TFDQuery* alcadas = Alcadas->Qr_Alcada_Limite_Credito;
    data::TFDQuery* usuarios = Alcadas->Qr_Alcada_Limite_Credito_Usuario;
    // A closed query counts as empty; the order of the test means that its rows are not asked for.
    auto vazia = [](data::TDataSet* d) { return !d->Active() || d->IsEmpty(); };
    // One row in any of the three lists is enough to go on. The refusal comes only when
    // permissions, levels and level users are all empty.
    if (vazia(Q_AnaliseCredito) && vazia(alcadas) && vazia(usuarios))
        forms::Recusa(&janela_, QStringLiteral("Não existe parametrização para ser copiada."));
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao);
    data::TFDQuery* linha = janela_.MainTable;
    // The copy runs in the database, so edits still held in the window must be written first. The
    // row returns to edit so that the user can continue. This happens before the question, so the
    // save stands even when the answer is no.
    if (EmEdicao(linha)) {
        janela_.Grava();
        linha->Edit();
    }
    for (data::TFDQuery* q : {Q_AnaliseCredito, alcadas, usuarios}) {
        // Rows being edited in the lists are posted for the same reason and put back into edit, as
        // the user left them. Lists that are only being browsed are not touched.
        if (EmEdicao(q)) {
            q->Post();
            q->Edit();
        }
    }
    vcl::TApplication* app = janela_.Application();
    if (app->MessageDlg(
            QStringLiteral("Deseja copiar essas regras para todas as filiais relacionadas a essa empresa?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    // The options are read from the row and not from the controls, after the save above, so what
    // is passed is what was saved.
    auto inteiro = [linha](const char* c) { return linha->FieldByName(QLatin1String(c))->AsInteger(); };
    try {
        // The last three arguments are all plain integers, so a wrong order would still compile:
        // levels first, then inactive customers, then defaulting ones.
        CopiaRegrasAnaliseCredito(&janela_, linha->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
            inteiro("ALCADA_APROVAR_AVFINANCEIRA"), inteiro("APROVAR_DESBLOQUEIO_INATIVOS"),
            inteiro("APROVAR_DESBLOQ_INADIMPLENTE"));
    } catch (const rtl::Exception& e) {
        // The database's message is shown beneath the window's own text, and the return keeps the
        // success message from following. The window stays open with its row as it was.
        app->MessageDlg(
            QStringLiteral("Erro ao realizar a copia.\r") + e.Message(), vcl::mtError, {vcl::mbOK});
        return;
    }
    app->MessageDlg(QStringLiteral("Copia realizada com sucesso"), vcl::mtInformation, {vcl::mbOK});
}

void CopiaRegrasAnaliseCredito(
    rtl::TComponent* dono, double empresa, int alcadas, int aprovarInativos, int aprovarInadimplentes)
{
    // A transaction of its own: a failed copy leaves nothing of itself.
    data::TUnitOfWork unidade(ConexaoAberta(dono));
    // The four values travel as named parameters of an anonymous block, so the names in the list
    // must match those in the text. The related companies are not passed: the procedure receives
    // only the company to copy from.
    auto q = ConsultaXE(dono,
        QStringLiteral("BEGIN VORTA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO("
                       ":P_CODIGO_EMPRESA,:P_ALCADA_APROVAR_AVFINANCEIRA,:P_APROVAR_DESBLOQUEIO_INATIVOS,"
                       ":P_APROVAR_DESBLOQ_INADIMPLENTE); END;"),
        {{QStringLiteral("P_CODIGO_EMPRESA"), empresa},
            {QStringLiteral("P_ALCADA_APROVAR_AVFINANCEIRA"), alcadas},
            {QStringLiteral("P_APROVAR_DESBLOQUEIO_INATIVOS"), aprovarInativos},
            {QStringLiteral("P_APROVAR_DESBLOQ_INADIMPLENTE"), aprovarInadimplentes}});
    q->ExecSQL();
    // The commit comes last. An error in the call leaves the function before this line, and the
    // caller shows it to the user.
    unidade.Commit();
}

// --- "Acompanhamento de Cobrança" and "Lembrete Vencimento"

void TAbaCreditoCobranca::chkPermiteOutrosExcluirClick(vcl::TObject*)
{
    // The list names the users who may act on the comments of others, so its buttons are open only
    // while that is permitted at all.
    const bool outros = chkPermiteOutrosExcluir->Checked();
    btn_Add_Usuario->SetEnabled(outros);
    btn_Del_Usuario->SetEnabled(outros);
}

void TAbaCreditoCobranca::btn_Add_UsuarioClick(vcl::TObject*)
{
    UsuarioCobranca.Adiciona();
}

void TAbaCreditoCobranca::btn_Del_UsuarioClick(vcl::TObject*)
{
    UsuarioCobranca.Exclui();
}

void TAbaCreditoCobranca::chkNotificarTituloVencendoClick(vcl::TObject*)
{
    // The hour and the message text are needed only for the notification. Both edits turn grey
    // with the box off; the lookup button has no background to change.
    const bool notifica = chkNotificarTituloVencendo->Checked();
    Habilita(edtHoraNotificacaoLembrete, notifica, true);
    Habilita(AutoTextoLembrete.Edit, notifica, true);
    Habilita(AutoTextoLembrete.Botao, notifica);
}

} // namespace kalder
