/*
 * Shows the products one company excepts from the weight confirmation at the rail and lets the
 * user add or remove them. A definition describes the table, its key and sequence, the listing
 * query and the search for new products. The child-list object built from it supplies the query
 * and data source behind the grid, and both buttons just pass their click on to that object. The
 * definition's hook turns a chosen product code into the key that the row stores.
 */
#include "vendas/dialogos/U_ParametrosVendaDetalheExcecoes.h"

#include "vendas/controles/ControlesAbas.h"

#include "common/U_VORTA7.h"

#include "data/DataSet.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/SpeedButton.h"

namespace kalder {

TF_ParametrosVendaDetalheExcecoes* F_ParametrosVendaDetalheExcecoes = nullptr;

namespace {

// CODIGO_PRODUTO and DESCRICAO come from the joined product table, not from the exception table,
// so NuncaGravado names both to keep them out of what is written. The list and the search both
// bind :CODIGO_EMPRESA, so they have to speak of the same company.
TDefinicaoListaFilha DefinicaoExcecoes()
{
    return {
        .NomeQuery = "Q_ParametrosProdutoExpedicao",
        .NomeFonte = "DS_ParametrosProdutoExpedicao",
        .Tabela = "VORTA_VEN.PARAMETRO_EXPEDICAO_TENDAL",
        .Chave = "ID_PARAMETRO_EXPEDICAO_TENDAL",
        .Sequencia = "VORTA_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL",
        .Sql
        = QStringLiteral("SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, P.CODIGO_EMPRESA, P.SEQUENCIAL_PRODUTO,\n"
                         "       P.ID_PARAMETRO_EXPEDICAO_TENDAL\n"
                         "  FROM VORTA_VEN.PARAMETRO_EXPEDICAO_TENDAL P, VORTA_VEN.PRODUTO PR\n"
                         " WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
                         "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                         " ORDER BY PR.CODIGO_PRODUTO"),
        // Bone-in products the company does not except yet.
        .SqlPesquisa
        = QStringLiteral("SELECT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\"\n"
                         "  FROM VORTA_VEN.PRODUTO PR\n"
                         " WHERE PR.TIPO_CLASSIFICACAO = 'CCO'\n"
                         "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETRO_EXPEDICAO_TENDAL P\n"
                         "                    WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
                         "                      AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                         " ORDER BY PR.CODIGO_PRODUTO"),
        .ColunaPadrao = 2,
        .CampoEscolhido = "CODIGO_PRODUTO",
        .Pergunta = QString(),
        .NuncaGravado = "CODIGO_PRODUTO,DESCRICAO",
        // The product's key is what the row stores.
        .Completa =
            [](rtl::TComponent* dono, data::TDataSet& linha) {
                linha.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
                    ->SetAsFloat(rtl::VarToStr(
                        BuscaValor(dono, QStringLiteral("VORTA_VEN.PRODUTO"),
                            QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
                            linha.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsFloat()))
                                     .toDouble());
            },
    };
}

} // namespace

// Members are initialised in the order the header declares them, whatever the order written here.
// Definicao must stay declared ahead of ProdutosExpedicao, which is built from it, and the query
// and source pointers after the list object they are read from.
TF_ParametrosVendaDetalheExcecoes::TF_ParametrosVendaDetalheExcecoes(TCF_DetailGridXE* janela)
    : TCF_DetailGridXE(janela)
    , Definicao(DefinicaoExcecoes())
    , ProdutosExpedicao(janela, Definicao, this)
    , Q_ParametrosProdutoExpedicao(ProdutosExpedicao.Query)
    , DS_ParametrosProdutoExpedicao(ProdutosExpedicao.Fonte)
{
    cxGrid1 = NovaGrade(this, QStringLiteral("cxGrid1"), DS_ParametrosProdutoExpedicao,
        {{"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO", "Descrição"}}, this);
    const TBotoesListaFilha botoes = MolduraListaFilha(this, cxGrid1, QStringLiteral("pnlProdutosExpedicao"));
    btnAdicionarProduto = botoes.Adiciona;
    btnExcluirProduto = botoes.Exclui;

    SetName(QStringLiteral("F_ParametrosVendaDetalheExcecoes"));
    SetCaption(QStringLiteral("Confirmação de Peso na Expedição de Tendal - Exceções"));

    btnAdicionarProduto->OnClick = [this](vcl::TObject* s) { btnAdicionarProdutoClick(s); };
    btnExcluirProduto->OnClick = [this](vcl::TObject* s) { btnExcluirProdutoClick(s); };
    // Created comes last, when the grid, the buttons and their handlers are in place.
    Created();
}

TF_ParametrosVendaDetalheExcecoes::~TF_ParametrosVendaDetalheExcecoes() = default;

void TF_ParametrosVendaDetalheExcecoes::btnAdicionarProdutoClick(vcl::TObject*)
{
    ProdutosExpedicao.Adiciona();
}

void TF_ParametrosVendaDetalheExcecoes::btnExcluirProdutoClick(vcl::TObject*)
{
    ProdutosExpedicao.Exclui();
}

} // namespace kalder
