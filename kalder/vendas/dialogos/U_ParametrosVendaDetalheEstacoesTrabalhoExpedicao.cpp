/*
 * Shows and edits the workstations of one company that hold one of two permissions, boxed goods or
 * bone-in meat. A single flag, v_caixaria, picks the permission, and the picker query, the list's
 * filter and the values of a new row all follow it. The constructor wires these to the list
 * helper, which does the reading and writing through the parameters window. Showing the dialog
 * then rebuilds the picker and reopens the list, so the flag has to be set before that.
 */
#include "vendas/dialogos/U_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"

#include "vendas/controles/ControlesAbas.h"

#include "forms/Consultas.h"

#include "data/DataSet.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/SpeedButton.h"

namespace kalder {

TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao* F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao
    = nullptr;

namespace {

// The company's workstations without a row of the dialog's kind.
QString SqlPesquisaEstacoes(bool caixaria)
{
    // The permission column is an identifier and cannot be a bound parameter, so it is joined into
    // the text from two fixed literals; the company stays bound. A station whose row has 0 in that
    // column is still offered, since only a row with 1 excludes it.
    return QStringLiteral("SELECT P.ESTACAO \"Nome Computador\", P.NOME_ALIAS \"Estação de Trabalho\",\n"
                          "       P.ID_PARAMETRO_BALANCA \"Id\"\n"
                          "  FROM VORTA_PCP.PARAMETRO_BALANCA P\n"
                          " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                          "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_ESTACAO_EXPEDICAO PE\n"
                          "                    WHERE PE.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA\n"
                          "                      AND PE.")
        + QLatin1String(caixaria ? "PERMITE_CAIXARIA" : "PERMITE_CARNE_COM_OSSO")
        + QStringLiteral(" = 1)\n"
                         " ORDER BY P.NOME_ALIAS");
}

TDefinicaoListaFilha DefinicaoEstacoes()
{
    // Resultado 3 takes the picker's "Id" column, which goes into ID_PARAMETRO_BALANCA. Pergunta
    // is emptied explicitly because its default would ask before a delete. ESTACAO and NOME_ALIAS
    // come from the joined table, so they must stay out of the writes to the list's own table.
    return {
        .NomeQuery = "Q_ParametrosEstacao",
        .NomeFonte = "DS_ParametrosEstacao",
        .Tabela = "VORTA_VEN.PARAMETROS_ESTACAO_EXPEDICAO",
        .Chave = "ID_PARAMETRO_ESTACAO_EXPEDICAO",
        .Sequencia = "VORTA_VEN.SQ_PARAMETRO_ESTACAO_EXPEDICAO",
        .Sql = QStringLiteral(
            "SELECT PEXPED.ID_PARAMETRO_ESTACAO_EXPEDICAO, PEXPED.ID_PARAMETRO_BALANCA, "
            "PEXPED.CODIGO_EMPRESA,\n"
            "       PEXPED.PERMITE_CAIXARIA, PEXPED.PERMITE_CARNE_COM_OSSO, PB.ESTACAO, PB.NOME_ALIAS\n"
            "  FROM VORTA_VEN.PARAMETROS_ESTACAO_EXPEDICAO PEXPED, VORTA_PCP.PARAMETRO_BALANCA PB\n"
            " WHERE PEXPED.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
            "   AND PEXPED.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND ((:filtra_carne_osso = 0) or ((:filtra_carne_osso = 1) and "
            "(pexped.permite_carne_com_osso = "
            ":permite_carne_com_osso)))\n"
            "   AND ((:filtra_caixaria = 0) or ((:filtra_caixaria = 1) and (pexped.permite_caixaria = "
            ":permite_caixaria)))\n"
            " ORDER BY PB.ESTACAO"),
        .SqlPesquisa = SqlPesquisaEstacoes(true),
        .Resultado = 3,
        .ColunaPadrao = 2,
        .CampoEscolhido = "ID_PARAMETRO_BALANCA",
        .Pergunta = QString(),
        .NuncaGravado = "ESTACAO,NOME_ALIAS",
    };
}

} // namespace

// Estacoes keeps a reference to Definicao, not a copy: Definicao must be initialised first, and
// later changes to it reach the list. The list gets `janela` for the company and the write checks,
// while this dialog owns its query.
TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(
    TCF_DetailGridXE* janela)
    : TCF_DetailGridXE(janela)
    , Definicao(DefinicaoEstacoes())
    , Estacoes(janela, Definicao, this)
    , Q_ParametrosEstacao(Estacoes.Query)
    , DS_ParametrosEstacao(Estacoes.Fonte)
{
    // A new row has exactly the dialog's kind.
    Definicao.Completa = [this](rtl::TComponent*, data::TDataSet& linha) {
        // Both flags are zeroed first so that neither stays null: with v_caixaria 1 the row ends
        // as caixaria 1, bone-in 0.
        linha.FieldByName(QStringLiteral("PERMITE_CAIXARIA"))->SetAsInteger(0);
        linha.FieldByName(QStringLiteral("PERMITE_CARNE_COM_OSSO"))->SetAsInteger(0);
        linha.FieldByName(QLatin1String(Caixaria() ? "PERMITE_CAIXARIA" : "PERMITE_CARNE_COM_OSSO"))
            ->SetAsInteger(1);
    };
    // The kind filter, bound with the company.
    data::TDataSetNotifyEvent empresa = Q_ParametrosEstacao->BeforeOpen;
    // The handler set by the list is copied and called first, because replacing it outright would
    // leave CODIGO_EMPRESA unbound.
    Q_ParametrosEstacao->BeforeOpen = [this, empresa](data::TDataSet* d) {
        empresa(d);
        const int caixaria = Caixaria() ? 1 : 0;
        // Exactly one filter is on. With v_caixaria 1, filtra_carne_osso is 0 and lets every row
        // through, while filtra_caixaria is 1 and demands permite_caixaria = 1; with 0 the roles
        // swap.
        forms::Vincula(*Q_ParametrosEstacao,
            {{QStringLiteral("filtra_carne_osso"), 1 - caixaria},
                {QStringLiteral("filtra_caixaria"), caixaria}, {QStringLiteral("permite_caixaria"), caixaria},
                {QStringLiteral("permite_carne_com_osso"), 1 - caixaria}});
    };
    cxGrid1 = NovaGrade(this, QStringLiteral("cxGrid1"), DS_ParametrosEstacao,
        {{"ESTACAO", "Nome Computador"}, {"NOME_ALIAS", "Estação de Trabalho"}}, this);
    const TBotoesListaFilha botoes = MolduraListaFilha(this, cxGrid1, QStringLiteral("pnlEstacoesExpedicao"));
    btnAdicionarProduto = botoes.Adiciona;
    btnExcluirProduto = botoes.Exclui;

    SetName(QStringLiteral("F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao"));
    SetCaption(QStringLiteral("Estações de Trabalho - Expedição"));

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    btnAdicionarProduto->OnClick = [this](vcl::TObject* s) { btnAdicionarProdutoClick(s); };
    btnExcluirProduto->OnClick = [this](vcl::TObject* s) { btnExcluirProdutoClick(s); };
    Created();
}

TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::~TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao()
    = default;

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::FormShow(vcl::TObject* Sender)
{
    TCF_DetailGridXE::FormShow(Sender);
    SetCaption(Caixaria() ? QStringLiteral("Estações de Trabalho Permitidas - Caixaria")
                          : QStringLiteral("Estações de Trabalho Permitidas - Carne com Osso"));
    // The constructor built the picker for boxed goods before the flag could be set, so it is
    // rebuilt here; Reabre then binds the filter again for the current kind.
    Definicao.SqlPesquisa = SqlPesquisaEstacoes(Caixaria());
    Estacoes.Reabre();
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::btnAdicionarProdutoClick(vcl::TObject*)
{
    Estacoes.Adiciona();
}

void TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao::btnExcluirProdutoClick(vcl::TObject*)
{
    Estacoes.Exclui();
}

} // namespace kalder
