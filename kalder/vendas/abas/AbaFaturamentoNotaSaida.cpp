/*
 * Builds three sub-tabs: stock output for imported notes, additional text for the printed note,
 * and products that take over the note's volume. Values of the window's row are edited through
 * bound controls on MainTable. The group and product lists have cached queries of their own, where
 * each Post is sent to the database by the AfterPost handler. Steps added to the window's lists
 * reopen those queries, set the enabled state and post a pending group edit. Marca writes the
 * group flags in bulk, while adding or removing a product only switches a flag on its record.
 */
#include "vendas/abas/AbaFaturamentoNotaSaida.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheHistoricoDadosAdicionais.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"
#include "framework/C_DetailGridXE.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridRecord.h"
#include "vcl/CxGridViewData.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBMemo.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

// The lookup's value that stands for a whole passage and not for one variable. InsereVariavelDanfe
// compares it exactly, case included, and puts a pair of tags in its place.
const QString kTrechoConsumidorFinal = QStringLiteral("<trecho_observacoes_consumidor_final>");

namespace {

const int kF3 = 114;
const QString kInicioTrecho = QStringLiteral("<inicio_trecho_consumidor_final>");
const QString kFinalTrecho = QStringLiteral("<final_trecho_consumidor_final>");
const QString kBaixa = QStringLiteral("BAIXA_ESTOQUE_IMPORTACAO_NOTA");
const QString kAssume = QStringLiteral("ASSUME_VOLUME_NOTA");

// EXISTS drops the groups whose family points to no registered warehouse and cannot repeat a
// group, as a join might. The family's name comes from a second table, which is why the query's
// update table is named explicitly in the constructor.
const QString kSqlGrupos
    = QStringLiteral("SELECT G.CODIGO_FAMILIA, F.NOME_FAMILIA, G.CODIGO_GRUPO, G.NOME_GRUPO,\n"
                     "       G.BAIXA_ESTOQUE_IMPORTACAO_NOTA\n"
                     "  FROM VORTA_MAT.GRUPO G\n"
                     " INNER JOIN VORTA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
                     " WHERE EXISTS (SELECT 1 FROM VORTA_MAT.ALMOXARIFADO A\n"
                     "                WHERE A.CODIGO_ALMOXARIFADO = F.CODIGO_ALMOXARIFADO)\n"
                     " ORDER BY G.CODIGO_FAMILIA, G.CODIGO_GRUPO");
// Serves both the list and a single product. A product of 0 switches the key condition off, so 0
// with flag 1 lists the marked products, while 42 with flag 0 returns product 42 only if it is
// still unmarked.
const QString kSqlVolumes
    = QStringLiteral("SELECT /*PRG#4512*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,\n"
                     "       P.ASSUME_VOLUME_NOTA\n"
                     "  FROM VORTA_VEN.PRODUTO P\n"
                     " WHERE (:SEQUENCIAL_PRODUTO = 0 OR P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)\n"
                     "   AND P.ASSUME_VOLUME_NOTA = :ASSUME_VOLUME_NOTA\n"
                     " ORDER BY P.DESCRICAO");
// Offers just the products not marked yet. The internal key is selected first because
// btnAdicionaVolumeClick asks for column 1 as the result.
const QString kSqlCandidatosVolume
    = QStringLiteral("SELECT /*PRG#4512*/ P.SEQUENCIAL_PRODUTO \"Produto\", P.CODIGO_PRODUTO \"Código\",\n"
                     "       P.DESCRICAO \"Descrição\"\n"
                     "  FROM VORTA_VEN.PRODUTO P\n"
                     " WHERE P.ASSUME_VOLUME_NOTA = 0");
const QString kSqlVariaveis
    = QStringLiteral("SELECT T.CAMPO \"Campo\", T.SIGNIFICADO \"Significado\"\n"
                     "  FROM TABLE(VORTA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL()) T");

const std::vector<TMembroPesquisa>& MembrosNotaSaida()
{
    // Static, so the references that MembroNotaSaida returns, and the event handlers keep, stay
    // valid.
    static const std::vector<TMembroPesquisa> membros = {
        {
            .Coluna = "ALMOXARIFADO_ESTOQUE_NOTA",
            .Caption = "Almoxarifado",
            .NomeRotulo = "lblAlmoxarifadoEstoqueNota",
            .NomeEdit = "DBEdit93",
            .NomeBotao = "SpeedButton42",
            .NomeTexto = "txtAlmoxarifadoEstoqueNota",
            .SqlPesquisa = QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Almoxarifado\"\n"
                                          "  FROM VORTA_MAT.V_ALMOXARIFADO A\n"
                                          " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            .ColunaDescricao = "NOME_ALMOXARIFADO_ESTOQUE_NOTA",
            .Saida = TSaidaMembro::RecusaAusente,
            // The lookup offers the row's company's; the exit accepts any company's.
            .Tabela = "VORTA_MAT.V_ALMOXARIFADO",
            .CampoDescricao = "NOME",
            .CampoChave = "CODIGO_ALMOXARIFADO",
            .Mensagem = QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "),
            .VoltaFoco = false,
        },
        {
            .Coluna = "TIPO_MOVIMENTACAO_IMPORTACAO",
            .Caption = "Tipo Movimentação",
            .NomeRotulo = "lblTipoMovimentacaoImportacao",
            .NomeEdit = "DBEdit94",
            .NomeBotao = "SpeedButton43",
            .NomeTexto = "txtTipoMovimentacaoImportacao",
            .SqlPesquisa = QStringLiteral("SELECT M.CODIGO_TIPO_MOVIMENTACAO \"Código\", M.DESCRICAO "
                                          "\"Descrição\", M.OPERACAO \"Operação\"\n"
                                          "  FROM VORTA_MAT.TIPO_MOVIMENTACAO M\n"
                                          " WHERE M.OPERACAO = 'S'"),
            .ColunaDescricao = "DESCRICAO_TIPO_MOV_IMPORTACAO",
            .Saida = TSaidaMembro::Descreve,
            .Tabela = "VORTA_MAT.TIPO_MOVIMENTACAO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_TIPO_MOVIMENTACAO",
        },
    };
    return membros;
}

} // namespace

// Replaces the selected part of the text with the variable and says where the cursor belongs
// afterwards. With "ABCDEF", start 2, length 3 and variable "<X>", the result is "AB<X>F" and the
// cursor 5, just behind the insertion.
TInsercaoVariavel InsereVariavelDanfe(const QString& texto, int inicio, int tamanho, const QString& variavel)
{
    // The start is limited first, because the length's limit is computed from it. With a text of 6
    // characters, a start of 10 becomes 6 and the length 0, which appends at the end.
    inicio = qBound(0, inicio, int(texto.size()));
    tamanho = qBound(0, tamanho, int(texto.size()) - inicio);
    const bool trecho = variavel == kTrechoConsumidorFinal;
    // The blank between the tags is where the passage is to be typed. For the text "AB" with start
    // 2, the opening tag takes 32 characters and the blank one, so the cursor lands at 35, right
    // before the closing tag.
    const QString inserido = trecho ? kInicioTrecho + QLatin1Char(' ') + kFinalTrecho : variavel;
    TInsercaoVariavel r;
    r.Texto = texto.left(inicio) + inserido + texto.mid(inicio + tamanho);
    // The passage's text goes between the two tags: before the first end tag of the whole text.
    r.Cursor = trecho ? int(r.Texto.indexOf(kFinalTrecho)) : inicio + int(inserido.size());
    return r;
}

// Finds the entry by column name, ignoring case. An unknown name raises an exception; as the
// constructor asks for both members, a misspelt column shows up as soon as the sub-tabs are built.
const TMembroPesquisa& MembroNotaSaida(const QString& coluna)
{
    for (const TMembroPesquisa& m : MembrosNotaSaida())
        if (coluna.compare(QLatin1String(m.Coluna), Qt::CaseInsensitive) == 0)
            return m;
    throw rtl::Exception(QStringLiteral("Membro desconhecido: ") + coluna);
}

// Builds the three sub-tabs first and wires the events afterwards, so that the handlers find the
// controls and queries they use. The handlers and steps keep this object's address, which must
// therefore stay valid while the window can call them.
TAbaFaturamentoNotaSaida::TAbaFaturamentoNotaSaida(
    TJanelaParametros& janela, std::vector<TPassoJanela>& passosSubAba)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;

    // "Importação Nota Saída (Genérica)".
    vcl::TTabSheet* importacao = janela.Aba(QStringLiteral("Faturamento/Importação Nota Saída (Genérica)"));
    importacao->SetName(QStringLiteral("tbsImportacaoNotaSaida"));
    QBoxLayout* layoutImportacao = LayoutVertical(importacao);
    DBCheckBox63 = NovaCaixa(
        dono, fonte, {"DBCheckBox63", "GERA_ESTOQUE_IMPORTACAO_NOTA", "Gerar Saída do Estoque"}, importacao);
    Almoxarifado = Membro("ALMOXARIFADO_ESTOQUE_NOTA", importacao);
    // The same controls are also kept under their single names, which HabilitaSaidaEstoque uses.
    DBEdit93 = Almoxarifado.Edit;
    SpeedButton42 = Almoxarifado.Botao;
    TipoMovimentacao = Membro("TIPO_MOVIMENTACAO_IMPORTACAO", importacao);
    DBEdit94 = TipoMovimentacao.Edit;
    SpeedButton43 = TipoMovimentacao.Botao;
    pnlEtqOV = NovoPainel(dono, QStringLiteral("pnlEtqOV"), importacao, true);
    b_SelecionarTodosEtqOV = forms::NovoBotao(dono, "b_SelecionarTodosEtqOV", "Marcar todas",
        "Marcar todas etiquetas da Linha de Produção", pnlEtqOV);
    b_DesmarcarTodosEtqOv = forms::NovoBotao(dono, "b_DesmarcarTodosEtqOv", "Desmarcar todas",
        "Desmarcar todas etiquetas da Linha de Produção", pnlEtqOV);
    b_InverterSelecaoEtqOV = forms::NovoBotao(dono, "b_InverterSelecaoEtqOV", "Inverter marcação",
        "Inverter marcação das etiquetas da Linha de Produção", pnlEtqOV);
    Preenche(pnlEtqOV);
    Q_GeraSaidaEstoque = NovaQueryXE(dono, QStringLiteral("Q_GeraSaidaEstoque"), kSqlGrupos);
    // With cached updates a Post stays in memory until the AfterPost handler below sends it
    // through Aplica.
    Q_GeraSaidaEstoque->SetCachedUpdates(true);
    // The query joins two tables, so the one to be updated is named here. A group is identified by
    // family and group together, the same pair that Marca uses to find its row.
    Q_GeraSaidaEstoque->UpdateOptions().UpdateTableName = QStringLiteral("VORTA_MAT.GRUPO");
    Q_GeraSaidaEstoque->UpdateOptions().KeyFields = QStringLiteral("CODIGO_FAMILIA;CODIGO_GRUPO");
    DS_GeraSaidaEstoque = forms::NovaFonte(dono, QStringLiteral("DS_GeraSaidaEstoque"), Q_GeraSaidaEstoque);
    cxGrid1 = NovaGrade(dono, QStringLiteral("cxGrid1"), DS_GeraSaidaEstoque,
        {{"BAIXA_ESTOQUE_IMPORTACAO_NOTA", ""}, {"CODIGO_FAMILIA", "Famíla"}, {"NOME_FAMILIA", "Descrição"},
            {"CODIGO_GRUPO", "Grupo"}, {"NOME_GRUPO", "Descrição"}},
        importacao, {"BAIXA_ESTOQUE_IMPORTACAO_NOTA"});
    // Addresses the column by position, so the flag must stay first in the list given to
    // NovaGrade.
    auto* baixa = VisaoGrupos()->Columns(0)->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
    baixa->ValueChecked = 1;
    baixa->ValueUnchecked = 0;
    // A click on the box reaches the dataset's field at once, without waiting for the cell to be
    // left. The row remains in edit mode until something posts it, which cxGrid1Exit and the save
    // step take care of.
    baixa->ImmediatePost = true;
    VisaoGrupos()->Columns(0)->SetWidth(30);
    layoutImportacao->setStretchFactor(cxGrid1->Widget(), 1);

    // "Dados Adicionais Danfe".
    vcl::TTabSheet* danfe = janela.Aba(QStringLiteral("Faturamento/Dados Adicionais Danfe"));
    danfe->SetName(QStringLiteral("tbsDadosAdicionaisDanfe"));
    QBoxLayout* layoutDanfe = LayoutVertical(danfe);
    auto* botoesDanfe = NovoPainel(dono, QStringLiteral("pnlBotoesDanfe"), danfe, true);
    bAdicionaVariavelDados = forms::NovoBotao(
        dono, "bAdicionaVariavelDados", "Variáveis", "Campos de Substituição   F3 ", botoesDanfe);
    b_modificaDanfe = forms::NovoBotao(dono, "b_modificaDanfe", "Histórico", "Histórico", botoesDanfe);
    Preenche(botoesDanfe);
    gbDadosAdicionaisDanfe = NovoGrupo(
        dono, QStringLiteral("gbDadosAdicionaisDanfe"), QStringLiteral("Dados Adicionais Danfe"), danfe);
    // The memo is stored in the window and not in this class, and the handlers here reach it
    // through janela_.
    janela.mmDados = forms::NovoLigado<vcl::TDBMemo>(
        dono, QStringLiteral("mmDados"), fonte, QStringLiteral("DADOS_ADICIONAIS_DANFE"));
    janela.mmDados->SetParent(gbDadosAdicionaisDanfe);
    LayoutVertical(gbDadosAdicionaisDanfe)->setStretchFactor(janela.mmDados->Widget(), 1);
    layoutDanfe->setStretchFactor(gbDadosAdicionaisDanfe->Widget(), 1);
    NovasCaixas(dono, fonte,
        {{"chkIncluirLinhaDigitavelDanfe", "INCLUIR_LINHA_DIGITAVEL_DANFE",
             "Incluir Linha Digitável do Boleto (Disponível para Boletos Velmoro)"},
            {"chkNaoImprimirInfCompImpostos", "NAO_IMPRIMIR_INF_COMP_IMPOSTOS",
                "Não incluir resumo de impostos nas informações complementares (ICMS,PIS/COFINS)"}},
        danfe);

    // "Volume por Produto".
    vcl::TTabSheet* volume = janela.Aba(QStringLiteral("Faturamento/Volume por Produto"));
    volume->SetName(QStringLiteral("tbsVolumeProduto"));
    QBoxLayout* layoutVolume = LayoutVertical(volume);
    forms::NovoRotulo(dono, QStringLiteral("lblLegendaVolumeProduto"),
        QStringLiteral("Inclua aqui os produtos que devem assumir a quantidade de volume da Nota Fiscal"))
        ->SetParent(volume);
    auto* botoesVolume = NovoPainel(dono, QStringLiteral("pnlBotoesVolumeProduto"), volume, true);
    btnAdicionaVolume = forms::NovoBotao(dono, "btnAdicionaVolume", "Ad&iciona", botoesVolume);
    btnExcluirVolume = forms::NovoBotao(dono, "btnExcluirVolume", "Excl&ui", botoesVolume);
    Preenche(botoesVolume);
    Q_VolumeProduto = NovaQueryXE(dono, QStringLiteral("Q_VolumeProduto"), kSqlVolumes);
    // The same arrangement as for the groups: a Post waits in the cache until Aplica sends it,
    // with the product's internal key identifying the record.
    Q_VolumeProduto->SetCachedUpdates(true);
    Q_VolumeProduto->UpdateOptions().UpdateTableName = QStringLiteral("VORTA_VEN.PRODUTO");
    Q_VolumeProduto->UpdateOptions().KeyFields = QStringLiteral("SEQUENCIAL_PRODUTO");
    DS_VolumeProduto = forms::NovaFonte(dono, QStringLiteral("DS_VolumeProduto"), Q_VolumeProduto);
    cxVolumeProduto = NovaGrade(dono, QStringLiteral("cxVolumeProduto"), DS_VolumeProduto,
        {{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Descrição"}}, volume);
    layoutVolume->setStretchFactor(cxVolumeProduto->Widget(), 1);

    // Runs after each opening, so the setting also holds when ReabreGrupos opens the query again.
    Q_GeraSaidaEstoque->AfterOpen = [](data::TDataSet* d) {
        // The family's name is shown, never written.
        d->FieldByName(QStringLiteral("NOME_FAMILIA"))->SetProviderFlags({});
    };
    // Abort ends the attempt silently, so the grid cannot add a group; groups are only changed
    // here.
    Q_GeraSaidaEstoque->BeforeInsert = [](data::TDataSet*) { rtl::Abort(); };
    // Shared registers: refused before the row changes when the session may not alter.
    auto semAlteracao = [this](data::TDataSet*) {
        if (janela_.NO_Update)
            forms::Recusa(&janela_, TCF_DetailGridXE::TextoSemPermissaoAlterar());
    };
    Q_GeraSaidaEstoque->BeforeEdit = semAlteracao;
    // Each posted row is sent straight away, so changes do not pile up in the cache until the
    // window is saved.
    Q_GeraSaidaEstoque->AfterPost = [this](data::TDataSet*) { Aplica(Q_GeraSaidaEstoque); };
    Q_VolumeProduto->BeforeEdit = semAlteracao;
    Q_VolumeProduto->AfterPost = [this](data::TDataSet*) { Aplica(Q_VolumeProduto); };
    DBCheckBox63->OnClick = [this](vcl::TObject* s) { DBCheckBox63Click(s); };
    b_SelecionarTodosEtqOV->OnClick = [this](vcl::TObject* s) { b_SelecionarTodosEtqOVClick(s); };
    b_DesmarcarTodosEtqOv->OnClick = [this](vcl::TObject* s) { b_DesmarcarTodosEtqOvClick(s); };
    b_InverterSelecaoEtqOV->OnClick = [this](vcl::TObject* s) { b_InverterSelecaoEtqOVClick(s); };
    cxGrid1->OnExit = [this](vcl::TObject* s) { cxGrid1Exit(s); };
    bAdicionaVariavelDados->OnClick = [this](vcl::TObject* s) { bAdicionaVariavelDadosClick(s); };
    janela.mmDados->OnKeyDown
        = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { mmDadosKeyDown(s, k, sh); };
    b_modificaDanfe->OnClick = [this](vcl::TObject* s) { b_modificaDanfeClick(s); };
    btnAdicionaVolume->OnClick = [this](vcl::TObject* s) { btnAdicionaVolumeClick(s); };
    btnExcluirVolume->OnClick = [this](vcl::TObject* s) { btnExcluirVolumeClick(s); };

    // Both the stored value and the box must say yes. A null column reads as 0 and leaves the
    // stock controls disabled.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("SaidaEstoque"), [this] {
        HabilitaSaidaEstoque(
            janela_.MainTable->FieldByName(QStringLiteral("GERA_ESTOQUE_IMPORTACAO_NOTA"))->AsInteger() == 1
            && DBCheckBox63->Checked());
    });
    // A group whose box was just clicked may still be in edit mode when the window saves; posting
    // it here sends it through AfterPost.
    AcrescentaPasso(janela.PassosGrava, QStringLiteral("SaidaEstoque"), [this] {
        if (EmEdicao(Q_GeraSaidaEstoque))
            Q_GeraSaidaEstoque->Post();
    });
    // Switching sub-tabs reads both lists again, so changes made elsewhere to these shared
    // registers show up.
    AcrescentaPasso(passosSubAba, QStringLiteral("ImportacaoNotaSaida"), [this] { ReabreGrupos(); });
    AcrescentaPasso(passosSubAba, QStringLiteral("VolumePorProduto"), [this] { ReabreVolumes(); });
}

// Creates the member's controls and connects button, key and exit to the shared member functions.
// Each handler has its own copy of the controls' record and is mutable so that it can hand that
// copy on for change, while the table entry is held by reference.
TControlesMembro TAbaFaturamentoNotaSaida::Membro(const char* coluna, vcl::TWinControl* pai)
{
    const TMembroPesquisa& m = MembroNotaSaida(QLatin1String(coluna));
    TJanelaParametros* janela = &janela_;
    TControlesMembro c
        = CriaMembro({janela, janela->MainTable}, m, janela->F_ParametrosVenda->dsMainTable, pai);
    // The row is the window's at the time of the event: the protocol hands it over later.
    c.Botao->OnClick = [janela, &m, c](vcl::TObject*) mutable {
        CliqueMembro({janela, janela->MainTable}, m, c);
    };
    c.Edit->OnKeyDown = [janela, &m, c](vcl::TObject*, int& tecla, vcl::TShiftState) mutable {
        TeclaMembro({janela, janela->MainTable}, m, c, tecla);
    };
    c.Edit->OnExit = [janela, &m, c](vcl::TObject*) mutable {
        SaidaMembro({janela, janela->MainTable}, m, c);
    };
    return c;
}

vcl::TcxGridTableView* TAbaFaturamentoNotaSaida::VisaoGrupos() const
{
    return VisaoDaGrade(cxGrid1);
}

// Sends the query's cached changes to the database. The callback it hands over drops those still
// pending, so that a rejected change can be taken out of the cache and is not sent again with the
// next Post.
void TAbaFaturamentoNotaSaida::Aplica(data::TFDQuery* query)
{
    AplicaAtualizacoesXE(&janela_, *query, [query] { query->CancelUpdates(); });
}

// Disabling the panel is enough for its three marking buttons. The edits are handled one by one
// because they change colour too, and their lookup buttons are switched separately.
void TAbaFaturamentoNotaSaida::HabilitaSaidaEstoque(bool habilita)
{
    for (vcl::TDBEdit* e : {DBEdit93, DBEdit94}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? vcl::clWindow : vcl::clMenu);
    }
    for (vcl::TWinControl* c :
        {static_cast<vcl::TWinControl*>(pnlEtqOV), static_cast<vcl::TWinControl*>(cxGrid1)})
        c->SetEnabled(habilita);
    SpeedButton42->SetEnabled(habilita);
    SpeedButton43->SetEnabled(habilita);
}

// Follows the box as it stands after the click, without waiting for the row to be posted.
void TAbaFaturamentoNotaSaida::DBCheckBox63Click(vcl::TObject*)
{
    HabilitaSaidaEstoque(DBCheckBox63->Checked());
}

void TAbaFaturamentoNotaSaida::ReabreGrupos()
{
    Q_GeraSaidaEstoque->Close();
    Q_GeraSaidaEstoque->Open();
}

// Closes, binds, then opens, since new parameter values take effect only when the statement is run
// again. The dataset afterwards holds either the list or a single product, depending on the
// arguments.
void TAbaFaturamentoNotaSaida::ReabreVolumes(double produto, int assume)
{
    Q_VolumeProduto->Close();
    forms::Vincula(*Q_VolumeProduto,
        {{QStringLiteral("SEQUENCIAL_PRODUTO"), produto}, {QStringLiteral("ASSUME_VOLUME_NOTA"), assume}});
    Q_VolumeProduto->Open();
}

// Sets, clears or inverts the flag of the groups shown in the grid. With flags 1, 0, 1, marking
// writes the second group alone, while inverting writes the three of them as 0, 1, 0.
void TAbaFaturamentoNotaSaida::Marca(TMarcacao como)
{
    if (!Q_GeraSaidaEstoque->Active())
        return;
    // The rows the view shows, in its order, before any of them is written.
    vcl::TcxGridTableView* visao = VisaoGrupos();
    vcl::TcxGridColumn* familia = visao->GetColumnByFieldName(QStringLiteral("CODIGO_FAMILIA"));
    vcl::TcxGridColumn* grupo = visao->GetColumnByFieldName(QStringLiteral("CODIGO_GRUPO"));
    QList<QPair<double, double>> chaves;
    // The keys are gathered first because Locate, Edit and Post move the dataset's current row and
    // may alter the view while it is being walked. Only rows in the view are taken, so a group
    // filtered out of the grid is left unchanged.
    for (int r = 0; r < visao->ViewData()->RowCount(); ++r) {
        const vcl::TcxGridRecord registro = visao->ViewData()->Rows(r);
        chaves.append({registro.DisplayTexts(familia->Index()).toDouble(),
            registro.DisplayTexts(grupo->Index()).toDouble()});
    }
    for (const auto& [f, g] : chaves) {
        // A key that is no longer in the dataset is passed over and the remaining groups are still
        // handled.
        if (!Q_GeraSaidaEstoque->Locate(
                QStringLiteral("CODIGO_FAMILIA;CODIGO_GRUPO"), QList<rtl::Variant>{f, g}))
            continue;
        data::TField* campo = Q_GeraSaidaEstoque->FieldByName(kBaixa);
        const bool marcado = campo->AsInteger() == 1;
        // A group already in the wanted state is skipped, which saves a write. This never applies
        // to inverting, where each group found changes.
        if ((como == TMarcacao::Marca && marcado) || (como == TMarcacao::Desmarca && !marcado))
            continue;
        Q_GeraSaidaEstoque->Edit();
        campo->SetAsInteger(como == TMarcacao::Marca ? 1 : como == TMarcacao::Desmarca ? 0 : marcado ? 0 : 1);
        // This Post fires AfterPost, so each group is sent on its own and not as one batch at the
        // end.
        Q_GeraSaidaEstoque->Post();
    }
}

void TAbaFaturamentoNotaSaida::b_SelecionarTodosEtqOVClick(vcl::TObject*)
{
    Marca(TMarcacao::Marca);
}

void TAbaFaturamentoNotaSaida::b_DesmarcarTodosEtqOvClick(vcl::TObject*)
{
    Marca(TMarcacao::Desmarca);
}

void TAbaFaturamentoNotaSaida::b_InverterSelecaoEtqOVClick(vcl::TObject*)
{
    Marca(TMarcacao::Inverte);
}

// Leaving the grid posts a box clicked in the current row, which would otherwise stay unsent until
// the row changes or the window saves.
void TAbaFaturamentoNotaSaida::cxGrid1Exit(vcl::TObject*)
{
    if (EmEdicao(Q_GeraSaidaEstoque))
        Q_GeraSaidaEstoque->Post();
}

// Lets the user pick a variable and puts it where the cursor stands in the memo, replacing any
// selected text.
void TAbaFaturamentoNotaSaida::bAdicionaVariavelDadosClick(vcl::TObject*)
{
    vcl::TDBMemo* memo = janela_.mmDados;
    FocaSePossivel(memo);
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    // The selection is read before the search opens, as the position is needed as it was when the
    // user asked for the variable.
    const int inicio = memo->SelStart();
    const int tamanho = memo->SelLength();
    const rtl::Variant escolha = pesquisa.Open(kSqlVariaveis, 1, 2, 1, forms::pgWordSearch);
    if (escolha.IsNull())
        return;
    const TInsercaoVariavel r = InsereVariavelDanfe(memo->Text(), inicio, tamanho, rtl::VarToStr(escolha));
    data::TFDQuery* linha = janela_.MainTable;
    // Edit mode is entered only after a choice, so cancelling the search leaves the row untouched.
    if (!EmEdicao(linha))
        linha->Edit();
    linha->FieldByName(QStringLiteral("DADOS_ADICIONAIS_DANFE"))->SetAsString(r.Texto);
    // Set after the field is written, because the bound memo takes its text from the field and a
    // position set earlier could be lost.
    memo->SetSelStart(r.Cursor);
    memo->SetSelLength(0);
}

void TAbaFaturamentoNotaSaida::mmDadosKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    // F3 does the same as the button and passes it as the sender.
    if (Key == kF3)
        bAdicionaVariavelDadosClick(bAdicionaVariavelDados);
}

// Shows the history for the company of the current row. The dialog's query may still be open from
// an earlier use, so it is closed, given the company and reopened before the dialog appears.
void TAbaFaturamentoNotaSaida::b_modificaDanfeClick(vcl::TObject*)
{
    auto& historico = janela_.Dialogo(F_ParametrosVendaDetalheHistoricoDadosAdicionais);
    historico.Q_historico->Close();
    forms::Vincula(*historico.Q_historico,
        {{QStringLiteral("EMPRESA"),
            janela_.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString()}});
    historico.Q_historico->Open();
    historico.ShowModal();
}

// Marks an existing product so that it joins the list; no record is created. The permission is
// tested here as well as in BeforeEdit, so a user without it is turned away before searching.
void TAbaFaturamentoNotaSaida::btnAdicionaVolumeClick(vcl::TObject*)
{
    if (janela_.NO_Update)
        forms::Recusa(&janela_, TCF_DetailGridXE::TextoSemPermissaoAlterar());
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    // Searched by the product's code, as the user knows it, never by its internal key.
    const rtl::Variant escolha = pesquisa.Open(kSqlCandidatosVolume, 1, 2, 2, forms::pgWordSearch);
    if (escolha.IsNull())
        return;
    // Brings the full list back on each way out below, including the early return and an
    // exception, because the query is about to be narrowed to the single product chosen.
    struct Recarrega
    {
        TAbaFaturamentoNotaSaida* aba;
        ~Recarrega()
        {
            // An exception leaving a destructor would end the program, so a failed reload is
            // swallowed here.
            try {
                aba->ReabreVolumes();
            } catch (...) {
                // The write's error is the one the user needs.
            }
        }
    } recarrega{this};
    // The chosen product is not in the list of marked ones, so it is fetched by key. Asking for
    // flag 0 also makes the result empty if it has been marked since the search.
    ReabreVolumes(rtl::VarToStr(escolha).toDouble(), 0);
    // Another workstation may have added it meanwhile: nothing left to write.
    if (Q_VolumeProduto->IsEmpty())
        return;
    // Edit runs the permission test and Post sends the change through Aplica, both by way of the
    // query's events.
    Q_VolumeProduto->Edit();
    Q_VolumeProduto->FieldByName(kAssume)->SetAsInteger(1);
    Q_VolumeProduto->Post();
}

// Takes the product out of the list by setting its flag to 0; the product itself is not deleted,
// whatever the wording of the question.
void TAbaFaturamentoNotaSaida::btnExcluirVolumeClick(vcl::TObject*)
{
    if (!Q_VolumeProduto->Active() || Q_VolumeProduto->IsEmpty())
        return;
    if (janela_.Application()->MessageDlg(
            QStringLiteral("Deseja excluir o registro?"), vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    // Declared after the confirmation, so answering no does not reload the list. Once the flag is
    // 0 the row is still in the open dataset, and it disappears only with this reload.
    struct Recarrega
    {
        TAbaFaturamentoNotaSaida* aba;
        ~Recarrega()
        {
            try {
                aba->ReabreVolumes();
            } catch (...) { }
        }
    } recarrega{this};
    // The permission is tested here, by the BeforeEdit handler, and so after the user has
    // confirmed.
    Q_VolumeProduto->Edit();
    Q_VolumeProduto->FieldByName(kAssume)->SetAsInteger(0);
    Q_VolumeProduto->Post();
}

} // namespace kalder
