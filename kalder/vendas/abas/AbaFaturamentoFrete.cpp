/*
 * Builds the two freight pages for billing and keeps the options on them consistent with the row
 * being edited. The constructor creates the controls, binds them to the parameters row, attaches
 * the handlers and then registers steps that the window runs on show and on a sub-tab switch.
 * Closing freight at billing governs the ICMS retention, which in turn governs the rate and CFOP
 * edits, so switching one off cascades down to the values below it. The modality page reads a
 * table through its own query, and its dialog handlers read the lookup of default modalities again
 * because that lookup is a second query on the same table.
 */
#include "vendas/abas/AbaFaturamentoFrete.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheModalidadeFrete.h"

#include "common/ConsultasXE.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>
#include <QScopeGuard>

#include <memory>

namespace kalder {

namespace {

// These four columns are named once because the exit check, the clearing on switch-off and the
// bindings must agree on them. The description column is filled from the register and is never
// typed in this code.
const QString kRetencao = QStringLiteral("RETENCAO_ICMS_FRETE");
const QString kAliquota = QStringLiteral("RETENCAO_ICMS_FRETE_ALIQUOTA");
const QString kCfop = QStringLiteral("RETENCAO_ICMS_FRETE_CFOP");
const QString kCfopDescricao = QStringLiteral("RETENCAO_ICMS_FRETE_CFOP_DESC");

// Feeds the default modality lookup. The label joins code and description, so code 0 with
// description ABC reads "0 - ABC", cut at 120 characters. The six codes are the ones
// RecusaModalidadeFrete accepts, and being single digits they sort correctly as text.
const QString kSqlModalidadePadrao = QStringLiteral(
    "SELECT M.CODIGO_MODALIDADE_FRETE,\n"
    "       SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESC_MODALIDADE\n"
    "  FROM VORTA_FIS.MODALIDADE_FRETE_NFE M\n"
    " WHERE M.CODIGO_MODALIDADE_FRETE IN ('0', '1', '2', '3', '4', '9')\n"
    " ORDER BY M.CODIGO_MODALIDADE_FRETE");
// The codes' numeric order, and no conversion that a stray code could break.
const QString kSqlModalidades
    = QStringLiteral("SELECT M.CODIGO_MODALIDADE_FRETE, M.DESCRICAO, M.TIPO_TRANSPORTE,\n"
                     "       CASE M.TIPO_TRANSPORTE WHEN 'P' THEN 'Próprio' WHEN 'T' THEN 'Terceiro'\n"
                     "                              WHEN 'X' THEN '-' END TIPO_TRANSPORTE_DESC\n"
                     "  FROM VORTA_FIS.MODALIDADE_FRETE_NFE M\n"
                     " ORDER BY LPAD(M.CODIGO_MODALIDADE_FRETE, 10, '0')");

// The CFOP of the retention: an outgoing nature of operation. A text that is
// no number names none.
void CfopRetencaoSaida(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // Works on the row handed in by the caller; outside editing nothing is checked or written, so
    // merely passing through the field cannot alter a stored row.
    data::TFDQuery* linha = j.Linha;
    if (!EmEdicao(linha))
        return;
    data::TField* cfop = linha->FieldByName(kCfop);
    const QString texto = c.Edit->Text().trimmed();
    // Leaving an empty edit over an empty column is no error. If the column still holds a value
    // while the text is blank, the code goes on: the blank text is no number, so it ends in the
    // refusal and the column is cleared.
    if (cfop->IsNull() && texto.isEmpty())
        return;
    bool numero = false;
    const double codigo = texto.toDouble(&numero);
    bool achou = false;
    // Only a number reaches the database. Typing 5101 looks up 5101 as a numeric parameter, while
    // "51a" skips the query and leaves achou false, so both an unknown code and a non-number end
    // in the same refusal.
    if (numero) {
        auto q = ConsultaXE(j.Janela,
            QStringLiteral("SELECT /*PRG# 4489*/ N.TIPO_NATUREZA, UPPER(N.NOME) NOME\n"
                           "  FROM VORTA_MAT.NATUREZA_OPERACAO N\n"
                           " WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO\n"
                           "   AND N.OPERACAO = 'S'"),
            {{QStringLiteral("CODIGO_NATUREZA_OPERACAO"), codigo}});
        q->Open();
        if (!q->IsEmpty()) {
            achou = true;
            // The name is copied in upper case, as the query returns it, so the description beside
            // the code follows the register. The code column itself is not written here.
            linha->FieldByName(kCfopDescricao)->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
        }
    }
    if (achou)
        return;
    // The callback empties the description and the code together, so no description outlives its
    // code, and puts the focus back last, once the edit is blank again.
    forms::Recusa(j.Janela, m.Mensagem, vcl::mtError, [&] {
        linha->FieldByName(kCfopDescricao)->Clear();
        cfop->Clear();
        // The edit may still show the text the column refused.
        if (!c.Edit->Text().isEmpty())
            c.Edit->SetText(QString());
        FocaSePossivel(c.Edit);
    });
}

} // namespace

// The checks run in a fixed order and the first failure wins, so a row with everything blank
// reports only the code. It touches no dataset, which lets it be called with plain texts.
QString RecusaModalidadeFrete(const QString& codigo, const QString& descricao, const QString& tipoTransporte)
{
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Atenção! É necessário informar a Código da Modalidade do Frete.");
    if (descricao.trimmed().isEmpty())
        return QStringLiteral("Atenção! É necessário informar a Descrição da Modalidade do Frete.");
    if (tipoTransporte.trimmed().isEmpty())
        return QStringLiteral("Atenção! É necessário informar a Tipo Transporte da Modalidade do Frete.");
    // The comparison uses the code exactly as given, without trimming. "9" passes and "5" is
    // refused; " 0" gets past the blank check above but is refused here, so a padded code is never
    // written as a distinct key.
    static const QStringList validos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("9")};
    if (!validos.contains(codigo))
        return QStringLiteral("Atenção! Código da Modalidade de Frete Inválido! Informe 0, 1, 2, 3, 4 ou 9");
    return {};
}

// The description of the CFOP member is a function-level static, built on the first call and alive
// until the program ends; the constructor's handlers rely on that by keeping a reference to it.
// Its lookup lists only natures with OPERACAO 'S', the same condition CfopRetencaoSaida applies,
// so a code picked from the list also satisfies the exit check.
const TMembroPesquisa& MembroCfopRetencao()
{
    static const TMembroPesquisa m{
        .Coluna = "RETENCAO_ICMS_FRETE_CFOP",
        .Caption = "CFOP",
        .NomeRotulo = "lblCFOPICMSFrete",
        .NomeEdit = "edtCFOPICMSFrete",
        .NomeBotao = "btnCFOPICMSFrete",
        .NomeTexto = "txtCFOPICMSFrete",
        .SqlPesquisa = QStringLiteral(
            "SELECT /*PRG# 4489*/ N.CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(N.NOME) \"Descrição\"\n"
            "  FROM VORTA_MAT.NATUREZA_OPERACAO N\n"
            " WHERE N.OPERACAO = 'S'\n"
            " ORDER BY N.NOME"),
        .ColunaDescricao = "RETENCAO_ICMS_FRETE_CFOP_DESC",
        .Saida = TSaidaMembro::ConsultaPropria,
        .Mensagem = QStringLiteral("Natureza de Operação de Saída informada não foi encontrada!"),
        .Variantes = vmSemFoco,
        .Propria = CfopRetencaoSaida,
    };
    return m;
}

// Controls come first, handlers next and show steps last, because the handlers dereference several
// controls at once. Handlers and steps capture this object, so it must live as long as the window
// can still fire them.
TAbaFaturamentoFrete::TAbaFaturamentoFrete(TJanelaParametros& janela, std::vector<TPassoJanela>& passosSubAba)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    // The bound controls of the first page share the main table's data source, so
    // F_ParametrosVenda must already exist in the window when this object is built.
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    tbsFrete = janela.Aba(QStringLiteral("Faturamento/Frete"));
    tbsFrete->SetName(QStringLiteral("tbsFreteFaturamento"));
    tbsFreteGeral = janela.Aba(QStringLiteral("Faturamento/Frete/Geral"));
    tbsFreteModalidade = janela.Aba(QStringLiteral("Faturamento/Frete/Modalidade"));
    // The page control is taken from the page itself, since the window's tab lookup has already
    // created the nesting.
    PageControl9 = tbsFreteGeral->PageControl();
    PageControl9->SetName(QStringLiteral("PageControl9"));

    // "Geral".
    LayoutVertical(tbsFreteGeral);
    Q_ModalidadePadrao = NovaQueryXE(dono, QStringLiteral("Q_ModalidadePadrao"), kSqlModalidadePadrao);
    DS_ModalidadePadrao = forms::NovaFonte(dono, QStringLiteral("DS_ModalidadePadrao"), Q_ModalidadePadrao);
    auto* padrao = NovoPainel(dono, QStringLiteral("pnlModalidadeFretePadrao"), tbsFreteGeral, true);
    auto* rotulo = forms::NovoRotulo(
        dono, QStringLiteral("lblModalidadeFretePadrao"), QStringLiteral("Modalidade de Frete Padrão"));
    rotulo->SetParent(padrao);
    dblkModalidadeFrete = forms::NovoLigado<vcl::TDBLookupComboBox>(
        dono, QStringLiteral("dblkModalidadeFrete"), fonte, QStringLiteral("FRETE_PADRAO"));
    // The row stores only the modality code in FRETE_PADRAO; the lookup matches it against the key
    // field and shows the joined label.
    dblkModalidadeFrete->SetListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->SetListField(QStringLiteral("DESC_MODALIDADE"));
    dblkModalidadeFrete->Widget()->setMinimumWidth(360);
    dblkModalidadeFrete->SetParent(padrao);
    rotulo->SetFocusControl(dblkModalidadeFrete);
    Preenche(padrao);
    // The options on the left, the freight closing at billing on the right.
    auto* colunas = NovoPainel(dono, QStringLiteral("pnlFreteGeral"), tbsFreteGeral, true);
    auto* opcoes = NovoPainel(dono, QStringLiteral("pnlOpcoesFreteGeral"), colunas);
    // The column holds "0" for Romaneio and "1" for Pedido; the captions are display only.
    rgAtribuirModFrete
        = NovoGrupoOpcoes(dono, QStringLiteral("rgAtribuirModFrete"), fonte, "ATRIBUIR_MOD_FRETE",
            QStringLiteral("Atribuir Modalidade Frete"), {{"Romaneio", "0"}, {"Pedido", "1"}}, opcoes, 2);
    rgAtribuirModFrete->Widget()->setMinimumHeight(44);
    // This box stands among the general options but controls two boxes in the group on the right:
    // the retention and the automatic calculation. DBCheckBox37Click keeps them in step.
    DBCheckBox37 = NovaCaixa(dono, fonte,
        {"DBCheckBox37", "FECHAMENTO_FRETE_FATURAMENTO", "Realizar Fechamento de Frete no Faturamento"},
        opcoes);
    NovaCaixa(dono, fonte,
        {"chkUtilizaFretePedido", "UTILIZA_FRETE_PEDIDO",
            "Informar valor Frete no Pedido (Aplicável somente para Modalidade igual 0 e 3)"},
        opcoes)
        ->SetHint(
            QStringLiteral("Neste caso o Frete será destacado na Nota Fiscal e só será solicitado para os "
                           "casos em que o Frete é cobrado do cliente."));
    NovaCaixa(dono, fonte,
        {"chkExibeValorFreteNfe", "EXIBE_VALOR_FRETE_NFE",
            "Imprimir Valor Frete nas Observações Adicionais da NFe"},
        opcoes)
        ->SetHint(QStringLiteral("Imprimir Frete nas Observações Adicionais da NFe"));
    NovasCaixas(dono, fonte,
        {{"chkValidarTipoFreteRomaneioFaturamento", "VALIDAR_TIPO_FRETE_ROMANEIO",
             "Validar Modalidade Frete ao montar Romaneio"},
            {"chkDesconsideraFreteBaseIpi", "DESCONSIDERA_FRETE_BASE_IPI",
                "Desconsiderar o Valor do Frete na Base de Cálculo do IPI"}},
        opcoes);
    gbFreteFaturamento = NovoGrupo(dono, QStringLiteral("gbFreteFaturamento"),
        QStringLiteral("Fechamento de Frete no Faturamento"), colunas);
    chkRetencaoICMSFrete = NovaCaixa(dono, fonte,
        {"chkRetencaoICMSFrete", "RETENCAO_ICMS_FRETE",
            "Gerar Retenção ICMS Frete sobre operações Interestaduais"},
        gbFreteFaturamento);
    auto* aliquota = NovoPainel(dono, QStringLiteral("pnlAliquotaICMSFrete"), gbFreteFaturamento, true);
    auto* rotuloAliquota
        = forms::NovoRotulo(dono, QStringLiteral("lblAliquotaICMSFrete"), QStringLiteral("Aliquota"));
    rotuloAliquota->SetAlignment(vcl::taRightJustify);
    rotuloAliquota->Widget()->setFixedWidth(60);
    rotuloAliquota->SetParent(aliquota);
    edtAliquotaICMSFrete
        = forms::NovoLigado<vcl::TDBEdit>(dono, QStringLiteral("edtAliquotaICMSFrete"), fonte, kAliquota);
    edtAliquotaICMSFrete->Widget()->setFixedWidth(68);
    edtAliquotaICMSFrete->SetParent(aliquota);
    rotuloAliquota->SetFocusControl(edtAliquotaICMSFrete);
    forms::NovoRotulo(dono, QStringLiteral("lblPercentualICMSFrete"), QStringLiteral("%"))
        ->SetParent(aliquota);
    Preenche(aliquota);
    const TMembroPesquisa& m = MembroCfopRetencao();
    TJanelaParametros* j = &janela;
    // The member helper creates label, edit and button as one set. The separate edit and button
    // pointers below are aliases into that set, not further controls, so both names always reach
    // the same object.
    CfopRetencao = CriaMembro({j, j->MainTable}, m, fonte, gbFreteFaturamento);
    edtCFOPICMSFrete = CfopRetencao.Edit;
    // The same width of 60 as the rate's label, so the two edits line up.
    CfopRetencao.Rotulo->Widget()->setFixedWidth(60);
    btnCFOPICMSFrete = CfopRetencao.Botao;
    NovaCaixa(dono, fonte,
        {"chkImprimeICMSFreteNota", "IMPRIME_ICMS_FRETE_NOTA", "Imprime ICMS Frete nas Observações da Nota"},
        gbFreteFaturamento);
    DBCheckBox52 = NovaCaixa(dono, fonte,
        {"DBCheckBox52", "CALCULA_FRETE_AUTOMATICO",
            "Calcular valor Frete Automáticamente conforme Tabela de Preço Frete"},
        gbFreteFaturamento);
    Preenche(opcoes);
    LayoutVertical(gbFreteFaturamento)->addStretch(1);
    Preenche(tbsFreteGeral);

    // "Modalidade".
    QBoxLayout* layoutModalidade = LayoutVertical(tbsFreteModalidade);
    Q_ModalidadeFrete = NovaQueryXE(dono, QStringLiteral("Q_ModalidadeFrete"), kSqlModalidades);
    // Changes to the grid's rows are held in the query until they are applied. The update options
    // name the table and key explicitly, so the generated statements address the right row.
    Q_ModalidadeFrete->SetCachedUpdates(true);
    Q_ModalidadeFrete->UpdateOptions().UpdateTableName = QStringLiteral("VORTA_FIS.MODALIDADE_FRETE_NFE");
    Q_ModalidadeFrete->UpdateOptions().KeyFields = QStringLiteral("CODIGO_MODALIDADE_FRETE");
    // The generated WHERE holds the key and the old values of the changed columns. If another
    // session has altered one of those columns meanwhile, the update matches no row instead of
    // overwriting it.
    Q_ModalidadeFrete->UpdateOptions().UpdateMode = data::upWhereChanged;
    DS_ModalidadeFrete = forms::NovaFonte(dono, QStringLiteral("DS_ModalidadeFrete"), Q_ModalidadeFrete);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesModalidadeFrete"), tbsFreteModalidade, true);
    btnNovaModalidadeFrete = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("btnNovaModalidadeFrete"));
    btnNovaModalidadeFrete->SetCaption(QStringLiteral("Ad&iciona"));
    btnNovaModalidadeFrete->SetParent(botoes);
    btnExcluirModalidadeFrete
        = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("btnExcluirModalidadeFrete"));
    btnExcluirModalidadeFrete->SetCaption(QStringLiteral("Excl&ui"));
    btnExcluirModalidadeFrete->SetParent(botoes);
    Preenche(botoes);
    // The grid shows the decoded transport text, while the checks before posting read the raw
    // TIPO_TRANSPORTE column.
    cxGridModalidadeFrete = NovaGrade(dono, QStringLiteral("cxGridModalidadeFrete"), DS_ModalidadeFrete,
        {{"CODIGO_MODALIDADE_FRETE", "Código"}, {"DESCRICAO", "Descrição"},
            {"TIPO_TRANSPORTE_DESC", "Tipo Transporte"}},
        tbsFreteModalidade);
    layoutModalidade->setStretchFactor(cxGridModalidadeFrete->Widget(), 1);

    // The decoded transport column is a CASE expression with no column behind it in the table.
    // Without provider flags it stays out of the generated statements, which would otherwise name
    // a column that does not exist. The flags are set after opening because the fields are
    // available then, and again on every reopening.
    Q_ModalidadeFrete->AfterOpen = [](data::TDataSet* d) {
        d->FieldByName(QStringLiteral("TIPO_TRANSPORTE_DESC"))->SetProviderFlags({});
    };
    Q_ModalidadeFrete->BeforePost = [this](data::TDataSet* d) { Q_ModalidadeFreteBeforePost(d); };
    dblkModalidadeFrete->OnCloseUp = [this](vcl::TObject* s) { dblkModalidadeFreteCloseUp(s); };
    DBCheckBox37->OnClick = [this](vcl::TObject* s) { DBCheckBox37Click(s); };
    chkRetencaoICMSFrete->OnClick = [this](vcl::TObject* s) { chkRetencaoICMSFreteClick(s); };
    // The three CFOP handlers read MainTable from the window when they fire, not when they are
    // built, so they work on the table the window holds at that moment.
    btnCFOPICMSFrete->OnClick = [j, &m, this](vcl::TObject*) {
        CliqueMembro({j, j->MainTable}, m, CfopRetencao);
    };
    // The key is passed on by reference, which lets the helper change it for the caller.
    edtCFOPICMSFrete->OnKeyDown = [j, &m, this](vcl::TObject*, int& tecla, vcl::TShiftState) {
        TeclaMembro({j, j->MainTable}, m, CfopRetencao, tecla);
    };
    edtCFOPICMSFrete->OnExit = [j, &m, this](vcl::TObject*) {
        SaidaMembro({j, j->MainTable}, m, CfopRetencao);
    };
    btnNovaModalidadeFrete->OnClick = [this](vcl::TObject* s) { btnNovaModalidadeFreteClick(s); };
    btnExcluirModalidadeFrete->OnClick = [this](vcl::TObject* s) { btnExcluirModalidadeFreteClick(s); };

    // Runs the click handler by hand on show, so the dependent boxes match the stored option even
    // if loading the row raised no click.
    AcrescentaPasso(
        janela.PassosShow, QStringLiteral("FreteFaturamento"), [this] { DBCheckBox37Click(DBCheckBox37); });
    // The stored rate stays: the show applies only the state of the edits.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("CanhotoLayoutCota"),
        [this] { AplicaRetencao(chkRetencaoICMSFrete->Checked()); });
    // Both queries are closed before opening, which forces a fresh read: modalities changed
    // elsewhere appear the next time the window is shown.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("MonitoramentoModalidades"), [this] {
        Q_ModalidadePadrao->Close();
        Q_ModalidadePadrao->Open();
        ReabreModalidades();
    });
    // Entering the sub-tab leads back to the general page, whichever page was open before.
    AcrescentaPasso(
        passosSubAba, QStringLiteral("Frete"), [this] { PageControl9->SetActivePage(tbsFreteGeral); });
}

void TAbaFaturamentoFrete::dblkModalidadeFreteCloseUp(vcl::TObject* Sender)
{
    // The default modality takes part in the integration tab's layout rule.
    janela_.RegraLayoutIntegracao(Sender);
}

// Being static, it needs only a dataset and no controls. Each column is written only if it differs
// from the target, so a row that is already clear is not changed by the call.
void TAbaFaturamentoFrete::LimpaSemFechamentoFrete(data::TDataSet* linha)
{
    if (!EmEdicao(linha))
        return;
    for (const char* nome : {"CALCULA_FRETE_AUTOMATICO", "RETENCAO_ICMS_FRETE"})
        if (linha->FieldByName(QLatin1String(nome))->AsInteger() != 0)
            linha->FieldByName(QLatin1String(nome))->SetAsInteger(0);
    // The rate and the CFOP become null rather than 0: with no retention there is no rate, which
    // differs from a retention whose rate is still 0.
    for (const QString& nome : {kAliquota, kCfop})
        if (!linha->FieldByName(nome)->IsNull())
            linha->FieldByName(nome)->Clear();
}

// Also called by the show step, so it must give the same result however often it runs. Switching
// on only unlocks the two dependent boxes; it does not restore values cleared earlier.
void TAbaFaturamentoFrete::DBCheckBox37Click(vcl::TObject*)
{
    if (DBCheckBox37->Checked()) {
        DBCheckBox52->SetEnabled(true);
        chkRetencaoICMSFrete->SetEnabled(true);
        return;
    }
    // The row is cleared before the retention box is unticked. If unticking then runs
    // chkRetencaoICMSFreteClick on a row in edit, the column already holds 0 and the change is not
    // taken for the user's.
    LimpaSemFechamentoFrete(janela_.MainTable);
    DBCheckBox52->SetEnabled(false);
    chkRetencaoICMSFrete->SetChecked(false);
    chkRetencaoICMSFrete->SetEnabled(false);
}

// Shared by the click and the show step, and limited to appearance and typing. Read-only instead
// of disabled keeps the edits reachable by focus.
void TAbaFaturamentoFrete::AplicaRetencao(bool retem)
{
    for (vcl::TDBEdit* e : {edtAliquotaICMSFrete, edtCFOPICMSFrete}) {
        e->SetReadOnly(!retem);
        e->SetColor(retem ? vcl::clWhite : vcl::clBtnFace);
    }
}

void TAbaFaturamentoFrete::chkRetencaoICMSFreteClick(vcl::TObject*)
{
    data::TFDQuery* linha = janela_.MainTable;
    // Outside editing neither the row nor the edits' state changes here; the show step sets that
    // state for a row that is only displayed.
    if (!EmEdicao(linha))
        return;
    const bool retem = chkRetencaoICMSFrete->Checked();
    // Example: a row stored with 1 ticks the box, both sides agree and a saved rate of 12
    // survives. If the user ticks the box over a stored 0, the sides differ, the column becomes 1
    // and the rate starts at 0.
    data::TField* retencao = linha->FieldByName(kRetencao);
    // The box runs this also when the row's value reaches it: only a state
    // the column does not hold yet is the user's click.
    const bool doUsuario = retem != (retencao->AsInteger() == 1);
    if (doUsuario)
        retencao->SetAsInteger(retem ? 1 : 0);
    AplicaRetencao(retem);
    if (retem) {
        // The reset to 0 is tied to the user's click; done on every call, it would wipe the stored
        // rate each time an edited row reached the box.
        if (doUsuario)
            linha->FieldByName(kAliquota)->SetAsFloat(0);
        return;
    }
    // Switching off clears the CFOP description along with the rate and code. It runs whoever
    // caused the change, so a row in edit whose retention is 0 drops leftover values too; the null
    // test avoids needless writes.
    for (const QString& nome : {kAliquota, kCfop, kCfopDescricao})
        if (!linha->FieldByName(nome)->IsNull())
            linha->FieldByName(nome)->Clear();
}

// Closing first is what makes the open read the table again. AfterOpen then runs once more and
// takes the decoded column out of the updates.
void TAbaFaturamentoFrete::ReabreModalidades()
{
    Q_ModalidadeFrete->Close();
    Q_ModalidadeFrete->Open();
}

void TAbaFaturamentoFrete::Q_ModalidadeFreteBeforePost(data::TDataSet* DataSet)
{
    // Reads the values from the dataset being posted, so new and changed rows pass through the
    // same checks.
    auto texto
        = [DataSet](const char* nome) { return DataSet->FieldByName(QLatin1String(nome))->AsString(); };
    const QString recusa = RecusaModalidadeFrete(
        texto("CODIGO_MODALIDADE_FRETE"), texto("DESCRICAO"), texto("TIPO_TRANSPORTE"));
    // An empty message lets the post go on; otherwise the message is handed over as an error of
    // this window.
    if (!recusa.isEmpty())
        forms::Recusa(&janela_, recusa, vcl::mtError);
}

void TAbaFaturamentoFrete::btnNovaModalidadeFreteClick(vcl::TObject*)
{
    // The write check precedes the guard and the dialog, so if it stops the action with an
    // exception, there is nothing to release or read again.
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao);
    // Released and the lists read again however the dialog ends.
    const auto fim = qScopeGuard([this] {
        // The dialog pointer is shared beyond this method, so it is reset right after the delete
        // and no dangling address remains. Deleting a null pointer does nothing.
        delete F_ParametrosVendaDetalheModalidadeFrete;
        F_ParametrosVendaDetalheModalidadeFrete = nullptr;
        // The guard runs in a destructor, possibly while another exception is unwinding; an
        // exception leaving it would end the program, so failures of the reopening stay inside.
        try {
            ReabreModalidades();
            Q_ModalidadePadrao->Close();
            Q_ModalidadePadrao->Open();
        } catch (...) {
            // The dialog's own error is the one the user needs.
        }
    });
    // Created after the guard is in place, so the lists are read again even when building or
    // running the dialog fails.
    F_ParametrosVendaDetalheModalidadeFrete
        = new TF_ParametrosVendaDetalheModalidadeFrete(&janela_, DS_ModalidadeFrete);
    F_ParametrosVendaDetalheModalidadeFrete->NovoRegistro(Q_ModalidadeFrete);
}

void TAbaFaturamentoFrete::btnExcluirModalidadeFreteClick(vcl::TObject*)
{
    // With the query closed or without rows there is no current modality to delete, so the click
    // ends before any write check or dialog.
    if (!Q_ModalidadeFrete->Active() || Q_ModalidadeFrete->IsEmpty())
        return;
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao);
    // Unlike adding, only the default modality lookup is read again here; the grid's own query is
    // the one handed to the dialog for the delete. The lookup needs the new read because it would
    // otherwise still offer the deleted code.
    const auto fim = qScopeGuard([this] {
        delete F_ParametrosVendaDetalheModalidadeFrete;
        F_ParametrosVendaDetalheModalidadeFrete = nullptr;
        try {
            Q_ModalidadePadrao->Close();
            Q_ModalidadePadrao->Open();
        } catch (...) {
            // The delete's own error is the one the user needs.
        }
    });
    F_ParametrosVendaDetalheModalidadeFrete
        = new TF_ParametrosVendaDetalheModalidadeFrete(&janela_, DS_ModalidadeFrete);
    F_ParametrosVendaDetalheModalidadeFrete->ExcluiRegistro(Q_ModalidadeFrete, true, 0);
}

} // namespace kalder
