/*
 * Builds the billing tab of the parameters window: a vertical grid bound to the window's main data
 * source, above a page control of sub-tabs. Static tables describe the grid rows, the parent and
 * child rules and the lookup rows, and CriaLinhas turns them into rows and event handlers. A
 * change in a parent row goes through AplicaDependente, which restyles the child and may write its
 * column; lookups fill a key column and a description column together. The constructor also
 * appends steps to the window's show list, which bring the dependent rows in line with the loaded
 * record. Sub-tab objects are created after the grid, and their steps run when their page is
 * selected.
 */
#include "vendas/abas/AbaFaturamento.h"

#include "vendas/abas/AbaFaturamentoFrete.h"
#include "vendas/abas/AbaFaturamentoFundeinfra.h"
#include "vendas/abas/AbaFaturamentoNotaSaida.h"
#include "vendas/abas/AbaFaturamentoNotas.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/LinhasGrade.h"
#include "regras/VerificacoesConta.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "vcl/Application.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxStyle.h"
#include "vcl/Keys.h"
#include "vcl/PageControl.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

// One flag serves all three lookup rows. Typing sets it to "N", and PesquisaEditPropertiesValidate
// acts only on "N"; a refused text sets it to "S", so the same text is not queried again until the
// next change.
QString vDigitacaoValidada;

namespace {

// Doubles as the grid's own name and as the prefix of row and category names, so changing it
// renames every row that has no explicit Nome.
const char* const kPrefixo = "DBVerticalGrid_Faturamento";

const QString kSqlTipoCarga = QStringLiteral("SELECT * FROM VORTA_FIS.V_TIPO_CARGA");
const QString kSqlProdutoPredominante
    = QStringLiteral("SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\", P.SEQUENCIAL_PRODUTO\n"
                     "  FROM VORTA_VEN.V_PRODUTO P\n"
                     " WHERE P.ATIVO = 'D'");

using Op = TOpcaoLinha;

// One row of the grid, in order; a dependent row is a child of the row above.
const char* const kDicaLoteProduto
    = "Habilita na tela de Fechamento do Romaneio o campo para informar o número do "
      "lote do produto para que seja impresso na Nota Fiscal";

// A row is described by position in the initialisers below, so a new member belongs at the end
// with a default value; put in the middle, it would shift the values of the existing entries.
struct TLinhaGrade
{
    // Index into the three-element category array in CriaLinhas, so it must be 0, 1 or 2; nothing
    // checks the range. A dependent row ignores it, because its parent is a row and not a
    // category.
    int Categoria;
    const char* Caption;
    // The column name also finds the row again: Linha looks rows up by it, and the rule and lookup
    // tables refer to rows through it. A name changed here must change in those tables too.
    const char* Campo;
    TEditorLinha Editor;
    std::vector<TOpcaoLinha> Opcoes = {};
    // Attaches the row to the nearest earlier row that is not dependent. Two dependent rows in
    // succession would therefore be siblings under the same parent, and the first entry of the
    // table can't be dependent, since there would be no parent yet.
    bool Dependente = false;
    // The editor writes into the column as soon as it changes.
    bool Imediato = true;
    // The form's name when it is not the grid's name and the column.
    const char* Nome = nullptr;
    const char* Dica = nullptr;
};

// Table order is display order and also decides parentage. A row inserted between
// COTA_FATURAMENTO_ATE and COTA_QUANTIDADE_DIAS, for example, would become the parent of the day
// count on screen, while the enabling rule would still follow COTA_FATURAMENTO_ATE.
const std::vector<TLinhaGrade>& LinhasGrade()
{
    using E = TEditorLinha;
    static const std::vector<TLinhaGrade> linhas = {
        {0, "Distribuição de Marchant", "DISTRIBUICAO_MARCHANT", E::Radio,
            {Op("Antes da Expedição", "A"), Op("Depois da Expedição", "D"), Op("Manual", "M")}},
        {0, "Devolução Mercadoria", "DEVOLUCAO_MERCADORIA", E::Radio,
            {Op("Pedido", "P"), Op("Nota Saída", "N")}},
        // Each item its own value: "Entrada" and "Ambas" no longer share 3.
        {0, "ImprimeTipo Nota", "IMPRIME_TIPO_NOTA", E::Radio,
            {Op("Branco", 0), Op("Saída", 1), Op("Entrada", 2), Op("Ambas", 3)}},
        {0, "Calcular Vencimento Titulo pela Data Entrega do Pedido Venda", "VENCIMENTO_TITULO_DATA_ENTREGA",
            E::Alterna},
        {0, "Importa Pesos do Pedido no Fechamento de Romaneios sem Leitor", "IMPORTA_PESOS_PEDIDO",
            E::Alterna},
        {0, "Faturar Pedido de Categ.  dos Tipos Transf. e  Outras Operações pela Pauta Fiscal",
            "UTILIZA_PAUTA_TRANSFERENCIA", E::Alterna},
        {0, "Atualizar Custo do Pedido à partir do Custo Médio", "ATUALIZA_CUSTO_PEDIDO_FATURADO",
            E::Alterna},
        {0, "Atualiza os Totais na Nota Fiscal de Saída", "ATUALIZA_TOTAIS_NOTA_FISCAL", E::Alterna},
        {0, "Travar Faturamento com Valores Divergentes", "TRAVAR_FAT_VALOR_DIVERGENTE", E::Alterna},
        {0, "Imprimir Inf. Rastreabilidade no Comprovante de Entrega", "IMP_RASTREAB_COMPROV_ENTREGA",
            E::Alterna},
        {0, "Imprimir Relação de Canhotos Pendentes por Cliente", "IMPRIME_CANHOTO_PENDENTE_FAT", E::Alterna,
            {}, false, true, "DBVerticalGrid_FaturamentoDBEditorIMPRIME_CANHOTO_PENDENTE_FAT"},
        {0, "Com quantos dias ", "CANHOTO_PENDENTE_DIAS", E::Numero, {}, true},
        {0, "Ativar Controle Data Faturamento e validar Notas", "ATIVAR_CONTROLE_DT_FATURAMENTO", E::Alterna,
            {}, false, true, "DBVerticalGrid_FaturamentoDBEditorATIVAR_CONTROLE_DT_FATURAMENT"},
        {0, "A partir da data", "DATA_INICIO_CONTROLE_FAT", E::Data, {}, true, true,
            "DBVerticalGrid_FaturamentoDBEditorDATA_INICIO_CONTROLE_FAT"},
        {0, "Informar Pedido na Nota Avulsa", "EXIBIR_PEDIDO_NOTA_AVULSA", E::Alterna},
        {0, "Imprime IPI Nota", "IMPRIME_IPI_NOTA", E::Alterna},
        {0, "Utiliza Faturamento por Cota", "UTILIZA_FATURAMENTO_COTA", E::Alterna},
        {0, "NÃO utilizar cota para Espécie Cobrança preferencial do cliente",
            "NAO_UTILIZA_CONTA_ESPECPADRAO", E::Alterna, {}, true},
        {0, "Limitar Cota de Faturamento até", "COTA_FATURAMENTO_ATE", E::Alterna},
        {0, "A partir de quantos dias:  ", "COTA_QUANTIDADE_DIAS", E::Numero, {}, true},
        {0, "Imprime Peso Bruto", "UTILIZA_PESO_BRUTO", E::Alterna},
        {0, "Informar Número do Lote de Produto", "INF_NUMERO_LOTE_PRODUTO", E::Alterna, {}, false, true,
            nullptr, kDicaLoteProduto},
        {0, "Imprime Recibo de Pgto no Comprovante de Entrega", "IMPRIME_RECIBO_PGTO_ENTREGA", E::Alterna},
        {0, "Utiliza Selo Fiscal", "UTILIZA_SELO_FISCAL", E::Alterna},
        {0, "Pesquisa automática de Romaneio no Faturamento", "PESQUISA_AUTOMATICA_ROMANEIO", E::Alterna},
        {0, "Termo Compromisso", "DESCRICAO_TERMO_COMPROMISSO", E::Pesquisa, {}, false, false},
        {0, "Espécie Titulo", "CODIGO_ESPECIE_MEIA_NOTA", E::Pesquisa, {}, false, false},
        {0, "Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", E::Pesquisa, {}, false, false},
        {0, "Valor Pauta FIS", "VALOR_PAUTA_FIS", E::Moeda, {}, false, false},
        {0, "Data Emissão dos Títulos a Pagar de Impostos por data de", "DATA_EMISSAO_IMPOSTOS", E::Radio,
            {Op("Faturamento do Romaneio", "F"), Op("Emissão da Nota", "N")}},
        {0, "Hora Início Faturamento", "HORA_INICIO_FATURAMENTO", E::Hora},
        {0, "Casas Decimais Peso na Nota", "CASA_DECIMAL_PESO_NFE", E::Lista,
            {Op("0", 0), Op("1", 1), Op("2", 2), Op("3", 3)}},
        {0, "Casas Decimais Quantidade da Nota", "CASA_DECIMAL_QUANTIDADE_NFE", E::Lista,
            {Op("0", 0), Op("1", 1), Op("2", 2), Op("3", 3), Op("4", 4), Op("5", 5)}},
        {0, "Hora de Saída Romaneio", "HORA_SAIDA_FATURAMENTO", E::Radio,
            {Op("Gerar automaticamente", 0), Op("SEMPRE Informar manualmente", 1)}, false, true,
            "DBVerticalGrid_FaturamentoDBEditorHORA_SAIDA_FATURAMENTO"},
        {1, "Tipo da Carga", "TIPO_CARGA", E::Combo, {}, false, false},
        {1, "Produto Predominante", "SEQ_PRODUTO_PREDOMINANTE", E::Combo, {}, false, false},
        {1, "Preencher CEP Inicial e Final automaticamente", "PREENCHER_CEP_AUTOMATICAMENTE", E::Alterna, {},
            false, false},
        {2, "Ativar Consistência Peso Líquido x Quantidade e Peso Expedido", "CONSISTE_EXPED_PESO_LIQUIDO",
            E::Alterna, {}, false, false},
    };
    return linhas;
}

} // namespace

// Pairs each switching row with the row it controls. Other methods pick rules by position: 0 is
// the pending receipts, 1 the billing date control, 2 the quota preference and 3 the quota days.
// Append new rules at the end, or update those indexes as well.
const std::vector<TLinhaDependente>& LinhasDependentesFaturamento()
{
    // Static storage matters here: the change handlers keep references to these elements after
    // CriaLinhas returns, so the vector must neither be rebuilt nor modified.
    static const std::vector<TLinhaDependente> regras = {
        {"IMPRIME_CANHOTO_PENDENTE_FAT", "CANHOTO_PENDENTE_DIAS"},
        {"ATIVAR_CONTROLE_DT_FATURAMENTO", "DATA_INICIO_CONTROLE_FAT", false, true},
        {"UTILIZA_FATURAMENTO_COTA", "NAO_UTILIZA_CONTA_ESPECPADRAO", true},
        {"COTA_FATURAMENTO_ATE", "COTA_QUANTIDADE_DIAS"},
    };
    return regras;
}

// Describes the lookup rows: where the key and description are stored, how to search, how to
// reread a chosen key and how to check typed text. The check statement must select the key first
// and the description second, because validation reads its fields by position.
const std::vector<TLinhaPesquisaFaturamento>& LinhasPesquisaFaturamento()
{
    // The first and third rows show the description and keep a numeric key elsewhere; the second
    // shows its own text key. In the first entry the reread filter names MODELO_DOCUMENTO where
    // the search uses the alias MD, as the reread is given only the table name. Both carry the
    // same SEQUENCIAL_ROMANEIO condition and should change together.
    static const std::vector<TLinhaPesquisaFaturamento> linhas = {
        {
            "DESCRICAO_TERMO_COMPROMISSO",
            "ID_DOCUMENTO_TERMO_COMPROMISSO",
            "DESCRICAO_TERMO_COMPROMISSO",
            QStringLiteral("SELECT MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\"\n"
                           "  FROM VORTA.MODELO_DOCUMENTO MD\n"
                           " WHERE EXISTS (SELECT 1 FROM VORTA.MODELO_DOCUMENTO_PARAMETRO MDP\n"
                           "                WHERE MDP.ID_MODELO_DOCUMENTO = MD.ID_MODELO_DOCUMENTO\n"
                           "                  AND MDP.NOME = 'SEQUENCIAL_ROMANEIO')\n"
                           " ORDER BY MD.ID_MODELO_DOCUMENTO ASC"),
            1,
            2,
            "VORTA.MODELO_DOCUMENTO",
            "DESCRICAO",
            "ID_MODELO_DOCUMENTO",
            QStringLiteral("EXISTS (SELECT 1 FROM VORTA.MODELO_DOCUMENTO_PARAMETRO MDP\n"
                           "         WHERE MDP.ID_MODELO_DOCUMENTO = MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO\n"
                           "           AND MDP.NOME = 'SEQUENCIAL_ROMANEIO')"),
            true,
            QStringLiteral("select md.id_modelo_documento, md.descricao\n"
                           "  from vorta.modelo_documento md\n"
                           " where upper( md.descricao)= upper(:descricao)"),
            "descricao",
            QStringLiteral("Termo Compromisso não cadastrado !"),
        },
        {
            "CODIGO_ESPECIE_MEIA_NOTA",
            "CODIGO_ESPECIE_MEIA_NOTA",
            "DESCRICAO_ESPECIE_MEIA_NOTA",
            QStringLiteral("select /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\"\n"
                           "  from vorta_fin.especie_titulo"),
            1,
            2,
            "VORTA_FIN.ESPECIE_TITULO",
            "DESCRICAO",
            "CODIGO_ESPECIE",
            {},
            false,
            QStringLiteral("select codigo_especie, descricao\n"
                           "  from vorta_fin.especie_titulo\n"
                           " where upper( codigo_especie)= upper(:codigo_especie)"),
            "codigo_especie",
            QStringLiteral("Espécie Titulo não cadastrado !"),
        },
        {
            "DESCRICAO_ESPECIE_COBRANCA",
            "ESPECIE_COBRANCA_MEIA_NOTA",
            "DESCRICAO_ESPECIE_COBRANCA",
            QStringLiteral("select /*PRG#4512*/ id_especie_cobranca \"Código\", descricao \"Descrição\"\n"
                           "  from VORTA_FIN.ESPECIE_COBRANCA"),
            2,
            1,
            "VORTA_FIN.ESPECIE_COBRANCA",
            "DESCRICAO",
            "ID_ESPECIE_COBRANCA",
            {},
            true,
            QStringLiteral("select id_especie_cobranca, descricao\n"
                           "  from VORTA_FIN.ESPECIE_COBRANCA\n"
                           " where upper( descricao)= upper(:descricao)"),
            "descricao",
            QStringLiteral("Espécie Cobrança não cadastrado !"),
        },
    };
    return linhas;
}

// The order matters: styles and combo sources come before CriaLinhas, which uses them, and the
// step slots come before the sub-tab objects that receive them. Handlers and show steps capture
// this, so the object must stay alive and in place for as long as the window can call them.
TAbaFaturamento::TAbaFaturamento(TJanelaParametros& janela)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    TabSheet4 = janela.Aba(QStringLiteral("Faturamento"));
    TabSheet4->SetName(QStringLiteral("TabSheet4"));
    // The page control is reached through one of its sheets, so that sheet's path must exist in
    // the window before this constructor runs.
    PageControl4 = janela.Aba(QStringLiteral("Faturamento/Espécie / Série Notas Fiscais"))->PageControl();
    PageControl4->SetName(QStringLiteral("PageControl4"));
    cxStyle2 = EstiloGrade(dono, QStringLiteral("cxStyle2"), vcl::clWindow);
    cxStyle3 = EstiloGrade(dono, QStringLiteral("cxStyle3"), vcl::clBtnFace);
    cxStyle34 = EstiloGrade(dono, QStringLiteral("cxStyle34"), vcl::clBtnFace);

    janela.Qr_TipoCarga->SQL().SetText(kSqlTipoCarga);
    janela.Qr_ProdutoPredominante->SQL().SetText(kSqlProdutoPredominante);
    DS_TipoCarga = forms::NovaFonte(dono, QStringLiteral("DS_TipoCarga"), janela.Qr_TipoCarga);
    DS_ProdutoPredominante
        = forms::NovaFonte(dono, QStringLiteral("DS_ProdutoPredominante"), janela.Qr_ProdutoPredominante);

    // The grid above the sub-tabs.
    DBVerticalGrid_Faturamento = rtl::Novo<vcl::TcxDBVerticalGrid>(dono, QLatin1String(kPrefixo));
    DBVerticalGrid_Faturamento->SetDataSource(janela.F_ParametrosVenda->dsMainTable);
    DBVerticalGrid_Faturamento->OptionsView.RowHeaderWidth = 500;
    DBVerticalGrid_Faturamento->OptionsView.ShowEditButtonsForFocusedRowOnly = true;
    QBoxLayout* aba = LayoutVertical(TabSheet4);
    DBVerticalGrid_Faturamento->SetParent(TabSheet4);
    // The grid is taken out of the layout and put back at index 0, so that it ends up above the
    // page control whatever position it had. The stretch factors come afterwards because Qt
    // applies them only to a widget already in the layout; 3 to 2 shares 500 spare pixels as 300
    // and 200, as far as minimum sizes allow.
    aba->removeWidget(DBVerticalGrid_Faturamento->Widget());
    aba->insertWidget(0, DBVerticalGrid_Faturamento->Widget());
    // The options are the tab's main part: the grid takes the larger share.
    DBVerticalGrid_Faturamento->Widget()->setMinimumHeight(150);
    aba->setStretchFactor(DBVerticalGrid_Faturamento->Widget(), 3);
    aba->setStretchFactor(PageControl4->Widget(), 2);
    CriaLinhas();

    Notas = std::make_unique<TAbaFaturamentoNotas>(janela);

    // Slots start with a name and no function. The names must match those in PageControl4Change,
    // which passes over a slot that is still empty.
    PassosSubAba = {
        {QStringLiteral("ImportacaoNotaSaida"), {}},
        {QStringLiteral("VolumePorProduto"), {}},
        {QStringLiteral("Fundeinfra"), {}},
        {QStringLiteral("Frete"), {}},
    };
    PageControl4->OnChange = [this](vcl::TObject* s) { PageControl4Change(s); };
    Fundeinfra = std::make_unique<TAbaFaturamentoFundeinfra>(janela, PassosSubAba);
    NotaSaida = std::make_unique<TAbaFaturamentoNotaSaida>(janela, PassosSubAba);
    Frete = std::make_unique<TAbaFaturamentoFrete>(janela, PassosSubAba);

    // Passes false for clearing, so showing the window only adjusts the look and editing of the
    // preference row and leaves its stored value alone. The date control step below works the same
    // way.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("CotaFaturamento"), [this] {
        AplicaDependente(
            LinhasDependentesFaturamento()[2], Campo("UTILIZA_FATURAMENTO_COTA")->AsInteger() != 0, false);
    });
    // Only a row being edited: a new one keeps the rows as they were made.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("habilitaQuantidadeDiasPendentes"), [this] {
        if (janela_.MainTable->State() == data::dsEdit)
            habilitaQuantidadeDiasPendentes(Campo("IMPRIME_CANHOTO_PENDENTE_FAT")->AsInteger() == 1);
    });
    // Unlike the quota preference step, this one may write: if the record is in edit state and the
    // option is not 1, a leftover day count is cleared as the window is shown. The pending
    // receipts step does the same for its own day count.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("HabilitaCotaFaturamentoDias"), [this] {
        if (janela_.MainTable->State() == data::dsEdit)
            HabilitaCotaFaturamentoDias(Campo("COTA_FATURAMENTO_ATE")->AsInteger() == 1);
    });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("ControleDataFaturamento"), [this] {
        AplicaDependente(LinhasDependentesFaturamento()[1],
            Campo("ATIVAR_CONTROLE_DT_FATURAMENTO")->AsInteger() != 0, false);
    });
    // Returns to the first sub-tab on each show, a page that has no step of its own in
    // PageControl4Change.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("SubAbasFaturamento"), [this] {
        PageControl4->SetActivePage(janela_.Aba(QStringLiteral("Faturamento/Espécie / Série Notas Fiscais")));
    });
}

TAbaFaturamento::~TAbaFaturamento() = default;

// CriaLinhas calls this for every row, not just the combos, so the last return is also the answer
// for rows without a list. A third combo row needs its own test here, or it would be given the
// product list.
TListaCombo TAbaFaturamento::ListaDaLinha(const char* campo) const
{
    if (qstrcmp(campo, "TIPO_CARGA") == 0)
        return {DS_TipoCarga, QStringLiteral("Código")};
    return {DS_ProdutoPredominante, QStringLiteral("SEQUENCIAL_PRODUTO")};
}

void TAbaFaturamento::CriaLinhas()
{
    vcl::TcxDBVerticalGrid* grade = DBVerticalGrid_Faturamento;
    const char* categorias[]
        = {"Parâmetros Faturamento", "Produto Predominante", "Fechamento Pedidos Expedição Manual"};
    const char* nomesCategorias[]
        = {"CategoriaParametrosFaturamento", "CategoriaProdutoPredominante", "CategoriaFechamentoPedidos"};
    vcl::TcxCategoryRow* cat[3];
    for (int i = 0; i < 3; ++i) {
        cat[i] = grade->Add<vcl::TcxCategoryRow>();
        cat[i]->SetName(QLatin1String(kPrefixo) + QLatin1String(nomesCategorias[i]));
        cat[i]->SetCaption(QString::fromUtf8(categorias[i]));
    }
    CategoriaParametros = cat[0];
    CategoriaProdutoPredominante = cat[1];
    CategoriaFechamento = cat[2];

    // Holds the latest independent row; dependent rows do not replace it, which keeps the tree at
    // one level below that row.
    vcl::TcxCustomRow* anterior = nullptr;
    for (const TLinhaGrade& l : LinhasGrade()) {
        vcl::TcxCustomRow* pai = l.Dependente ? anterior : cat[l.Categoria];
        auto* row = NovaLinhaGrade(grade, pai,
            l.Nome ? QString(QLatin1String(l.Nome)) : QLatin1String(kPrefixo) + QLatin1String(l.Campo),
            l.Campo, l.Caption);
        if (l.Dica)
            row->SetHint(QString::fromUtf8(l.Dica));
        // The editor has to be created before its properties are set and before the handlers
        // further down are attached, since all of them work on the object returned by
        // EditProperties.
        vcl::TcxCustomEditProperties* p = EditorLinha(row, l.Editor, l.Opcoes, ListaDaLinha(l.Campo));
        p->ImmediatePost = l.Imediato;
        if (l.Dependente) {
            row->Styles.Content = cxStyle3;
            row->Styles.Header = cxStyle3;
            // The quota preference starts editable, greyed only.
            p->ReadOnly = qstrcmp(l.Campo, "NAO_UTILIZA_CONTA_ESPECPADRAO") != 0;
        } else {
            anterior = row;
        }
    }

    // Captures the rule by reference, not by copy, relying on the static table. Every Pai must
    // name a row created above, because the result of Linha is used without a null check.
    for (const TLinhaDependente& regra : LinhasDependentesFaturamento())
        Linha(QLatin1String(regra.Pai))->EditProperties()->OnEditValueChanged
            = [this, &regra](vcl::TObject*) { DependenteEditValueChanged(regra); };
    // These two child rows have no rule of their own; their handler just posts the typed value to
    // the record.
    for (const char* so : {"CANHOTO_PENDENTE_DIAS", "DATA_INICIO_CONTROLE_FAT"})
        Linha(QLatin1String(so))->EditProperties()->OnEditValueChanged
            = [this](vcl::TObject* s) { CommitEditValueChanged(s); };
    Linha(QStringLiteral("HORA_SAIDA_FATURAMENTO"))->EditProperties()->OnEditValueChanged
        = [this](vcl::TObject* s) {
              DBVerticalGrid_FaturamentoDBEditorHORA_SAIDA_FATURAMENTOEditPropertiesEditValueChanged(s);
          };
    for (const TLinhaPesquisaFaturamento& l : LinhasPesquisaFaturamento()) {
        // The cast is unchecked, so each column in the lookup table must belong to a row declared
        // with the Pesquisa editor in LinhasGrade.
        auto* b
            = static_cast<vcl::TcxButtonEditProperties*>(Linha(QLatin1String(l.Coluna))->EditProperties());
        b->OnButtonClick = [this, &l](vcl::TObject*, int) { PesquisaEditPropertiesButtonClick(l); };
        b->OnChange = [this](vcl::TObject* s) { PesquisaEditPropertiesChange(s); };
        b->OnValidate = [this, &l](vcl::TObject*, rtl::Variant& v, QString& texto, bool& erro) {
            PesquisaEditPropertiesValidate(l, v, texto, erro);
        };
    }
    grade->RowsChanged();
}

vcl::TcxDBEditorRow* TAbaFaturamento::Linha(const QString& coluna) const
{
    return DBVerticalGrid_Faturamento->RowByFieldName(coluna);
}

data::TField* TAbaFaturamento::Campo(const char* nome) const
{
    return janela_.MainTable->FieldByName(QLatin1String(nome));
}

bool TAbaFaturamento::Editando() const
{
    return EmEdicao(janela_.MainTable);
}

void TAbaFaturamento::ExpandeCategorias()
{
    DBVerticalGrid_Faturamento->ExpandRow(CategoriaParametros, true);
    DBVerticalGrid_Faturamento->ExpandRow(CategoriaProdutoPredominante, true);
}

// Gives handlers the value just chosen in the row, as a number, so that they needn't read the
// field themselves while the editor is changing.
int TAbaFaturamento::Confirma(const char* coluna)
{
    return ValorConfirmadoLinha(DBVerticalGrid_Faturamento, Linha(QLatin1String(coluna)));
}

// Always updates the child's appearance and editing, but writes data only when limpa is true and
// the record is being edited. Switching off sets the quota preference to 0 and empties the other
// children. Switching on keeps an existing value.
void TAbaFaturamento::AplicaDependente(const TLinhaDependente& regra, bool ligado, bool limpa)
{
    HabilitaLinhaDependente(
        DBVerticalGrid_Faturamento, Linha(QLatin1String(regra.Filho)), ligado, cxStyle2, cxStyle34, cxStyle3);
    if (!limpa || !Editando())
        return;
    data::TField* campo = Campo(regra.Filho);
    if (!ligado) {
        if (regra.ZeraAoDesligar)
            campo->SetAsInteger(0);
        else if (!campo->IsNull())
            campo->Clear();
    } else if (regra.DataDezDiasAtras && campo->IsNull()) {
        // Only an empty start date is filled in, with the day ten days before today: switched on
        // on 15 March, it becomes 5 March. A date already entered is kept.
        campo->SetAsDateTime(rtl::Date() - 10);
    }
}

// Any non-zero value counts as on. The change comes from the user, so clearing is allowed here,
// unlike in the show steps that only restyle.
void TAbaFaturamento::DependenteEditValueChanged(const TLinhaDependente& regra)
{
    AplicaDependente(regra, Confirma(regra.Pai) != 0, true);
}

void TAbaFaturamento::CommitEditValueChanged(vcl::TObject*)
{
    DBVerticalGrid_Faturamento->PostEditingData();
}

void TAbaFaturamento::habilitaQuantidadeDiasPendentes(bool habilita)
{
    AplicaDependente(LinhasDependentesFaturamento()[0], habilita, true);
}

void TAbaFaturamento::HabilitaCotaFaturamentoDias(bool habilita)
{
    AplicaDependente(LinhasDependentesFaturamento()[3], habilita, true);
}

void TAbaFaturamento::DBVerticalGrid_FaturamentoDBEditorHORA_SAIDA_FATURAMENTOEditPropertiesEditValueChanged(
    vcl::TObject*)
{
    // Only 1, manual entry, needs the check; 0 returns before the billing method is looked up. If
    // the refusal's callback sets the field back to 0 and this handler fires again, it therefore
    // ends here without a second message.
    if (Confirma("HORA_SAIDA_FATURAMENTO") != 1 || CalculoFaturamentoMetodoM(&janela_))
        return;
    forms::Recusa(&janela_,
        QStringLiteral("Informar manualmente o horário de saída é permitido somente quando o método de "
                       "faturamente for \"M\""),
        vcl::mtWarning, [this] { Campo("HORA_SAIDA_FATURAMENTO")->SetAsInteger(0); });
}

// Stores the chosen key first, then rereads the description by that key instead of taking it from
// the search window. A null choice leaves the record untouched and does not start an edit.
void TAbaFaturamento::PesquisaEditPropertiesButtonClick(const TLinhaPesquisaFaturamento& l)
{
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    const rtl::Variant escolha
        = pesquisa.Open(l.SqlPesquisa, 1, l.ColunaPadrao, l.Operador, forms::pgWordSearch);
    if (escolha.IsNull())
        return;
    if (!Editando())
        janela_.MainTable->Edit();
    data::TField* chave = Campo(l.ColunaChave);
    // Text that is not a number converts to 0 here, so the search must return the numeric key for
    // rows marked ChaveNumerica: its result column is given by ColunaPadrao and Operador's
    // neighbouring settings in the lookup table.
    if (l.ChaveNumerica)
        chave->SetAsFloat(rtl::VarToStr(escolha).toDouble());
    else
        chave->SetAsString(rtl::VarToStr(escolha));
    const rtl::Variant descricao = BuscaValor(&janela_, QLatin1String(l.Tabela),
        QLatin1String(l.CampoDescricao), QLatin1String(l.CampoChave),
        l.ChaveNumerica ? rtl::Variant(chave->AsFloat()) : rtl::Variant(chave->AsString()), l.Filtro);
    // When the key finds no description, an empty text replaces the old one, so the description of
    // a previous choice doesn't remain beside the new key.
    Campo(l.ColunaDescricao)->SetAsString(descricao.IsNull() ? QString() : rtl::VarToStr(descricao));
}

void TAbaFaturamento::PesquisaEditPropertiesChange(vcl::TObject*)
{
    vDigitacaoValidada = QStringLiteral("N");
}

// Turns typed text into a key and description pair. It does nothing unless the text changed since
// the last refusal and the record is being edited, so merely leaving the field costs no query.
void TAbaFaturamento::PesquisaEditPropertiesValidate(
    const TLinhaPesquisaFaturamento& l, rtl::Variant& DisplayValue, QString&, bool&)
{
    if (vDigitacaoValidada != QStringLiteral("N") || !Editando())
        return;
    const QString texto = DisplayValue.IsNull() ? QString() : rtl::VarToStr(DisplayValue);
    // Blank or space-only text means no choice: both columns are cleared together and the editor
    // shows null, with no query and no message.
    if (texto.trimmed().isEmpty()) {
        Campo(l.ColunaChave)->Clear();
        Campo(l.ColunaDescricao)->Clear();
        DisplayValue = rtl::Variant::Null();
        return;
    }
    // The text is bound as a parameter, and the statements compare in upper case, so "boleto"
    // finds "Boleto". If several records match, the first one returned is used.
    auto q = ConsultaXE(&janela_, l.SqlConfere, {{QLatin1String(l.ParametroConfere), texto}});
    q->Open();
    if (q->IsEmpty()) {
        forms::Recusa(&janela_, l.Mensagem, vcl::mtWarning, [this, &l] {
            vDigitacaoValidada = QStringLiteral("S");
            Campo(l.ColunaChave)->Clear();
        });
    }
    const rtl::Variant chave = q->Fields(0)->Value();
    const rtl::Variant descricao = q->Fields(1)->Value();
    Campo(l.ColunaChave)->SetValue(chave);
    Campo(l.ColunaDescricao)->SetValue(descricao);
    // What the row shows is what its column now holds.
    DisplayValue = qstrcmp(l.Coluna, l.ColunaChave) == 0 ? chave : descricao;
}

// Runs the steps registered for the page just opened. Pages are compared by sheet pointer, so the
// captions here must match the window's tab paths exactly. All steps with the matching name run,
// in list order, and a page outside this table runs none.
void TAbaFaturamento::PageControl4Change(vcl::TObject*)
{
    vcl::TTabSheet* ativa = PageControl4->ActivePage();
    const struct
    {
        const char* Pagina;
        const char* Passo;
    } paginas[] = {{"Importação Nota Saída (Genérica)", "ImportacaoNotaSaida"},
        {"Volume por Produto", "VolumePorProduto"}, {"Fundeinfra", "Fundeinfra"}, {"Frete", "Frete"}};
    for (const auto& p : paginas) {
        if (ativa != janela_.Aba(QStringLiteral("Faturamento/") + QString::fromUtf8(p.Pagina)))
            continue;
        for (const TPassoJanela& passo : PassosSubAba)
            if (passo.Nome == QLatin1String(p.Passo) && passo.Passo)
                passo.Passo();
        return;
    }
}

} // namespace kalder
