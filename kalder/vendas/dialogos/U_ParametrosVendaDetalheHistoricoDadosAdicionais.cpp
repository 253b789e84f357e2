/*
 * Lists the logged texts of a company's DANFE additional data and puts the chosen one back into
 * the parameters row being edited. The caller must bind EMPRESA and open the query, since nothing
 * here does. The save button and a double click on the grid take the same path: the text goes into
 * the owner's main table, which is left in edit state, and the window closes. Nothing is written
 * to the database from here.
 */
#include "vendas/dialogos/U_ParametrosVendaDetalheHistoricoDadosAdicionais.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"

#include "forms/Componentes.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBMemo.h"
#include "vcl/SpeedButton.h"

#include <QBoxLayout>

namespace kalder {

TF_ParametrosVendaDetalheHistoricoDadosAdicionais* F_ParametrosVendaDetalheHistoricoDadosAdicionais = nullptr;

namespace {

// The log holds its key as text, so for company 12 the row sought has CHAVE_TABELA equal to
// 'CODIGO_EMPRESA: 12'. The parameter must therefore give the code exactly as the log spells it,
// without decimals or padding. VERSAO carries the whole text, which is what B_GravaClick copies
// back.
const QString kSqlHistorico
    = QStringLiteral("SELECT /*PRG 8882*/ L.USUARIO, L.DATA_ALTERACAO, L.VALOR_ATUAL VERSAO,\n"
                     "       SUBSTR(L.VALOR_ATUAL, 1, 255) VALOR_ANTERIOR\n"
                     "  FROM VORTA.PARAMETRO_LOG L\n"
                     " WHERE L.NOME_TABELA = 'VORTA_VEN.PARAMETROS'\n"
                     "   AND L.NOME_CAMPO = 'DADOS_ADICIONAIS_DANFE'\n"
                     "   AND L.CHAVE_TABELA = 'CODIGO_EMPRESA: ' || :EMPRESA\n"
                     " ORDER BY L.DATA_ALTERACAO DESC");

} // namespace

TF_ParametrosVendaDetalheHistoricoDadosAdicionais::TF_ParametrosVendaDetalheHistoricoDadosAdicionais(
    rtl::TComponent* owner)
    : TCF_DetailGridXE(owner)
{
    Q_historico = NovaQueryXE(this, QStringLiteral("Q_historico"), kSqlHistorico);
    DS_historico = forms::NovaFonte(this, QStringLiteral("DS_historico"), Q_historico);
    cxGrid1 = NovaGrade(this, QStringLiteral("cxGrid1"), DS_historico,
        {{"USUARIO", "Usuário"}, {"DATA_ALTERACAO", "Data Alteração"}, {"VERSAO", "Versão Anterior"}}, this);
    // Each earlier text is read whole in a memo that pops up over the grid.
    auto* versao = VisaoDaGrade(cxGrid1)->Columns(2)->SetPropertiesClass<vcl::TcxBlobEditProperties>();
    versao->PopupWidth = 436;
    versao->PopupHeight = 160;
    // Below the tool bar, taking the free space.
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout())) {
        layout->removeWidget(cxGrid1->Widget());
        layout->insertWidget(1, cxGrid1->Widget(), 1);
        // Without this the base's trailing spacer would take part of the height meant for the
        // grid.
        if (QLayoutItem* livre = layout->itemAt(layout->count() - 1); livre && livre->spacerItem())
            delete layout->takeAt(layout->count() - 1);
    }
    B_Novo->SetVisible(false);
    B_Grava->SetCaption(QStringLiteral("&Retornar Observação para o Valor Selecionado"));
    // The caption is long: the button shows it whole.
    B_Grava->Widget()->setMinimumWidth(
        B_Grava->Widget()->fontMetrics().horizontalAdvance(B_Grava->Caption()) + 24);

    SetName(QStringLiteral("F_ParametrosVendaDetalheHistoricoDadosAdicionais"));
    SetCaption(QStringLiteral("Detalhe Vendas  Histórico Dados Adicionais"));
    resize(684, 387);

    B_Grava->OnClick = [this](vcl::TObject* s) { B_GravaClick(s); };
    VisaoDaGrade(cxGrid1)->OnDblClick = [this](vcl::TObject* s) { cxGrid1DBTableView1DblClick(s); };
    Created();
}

TF_ParametrosVendaDetalheHistoricoDadosAdicionais::~TF_ParametrosVendaDetalheHistoricoDadosAdicionais()
{
    // Called here because ClassName still answers for this class; once the base destructor runs,
    // virtual calls no longer reach it.
    BeforeDestruction();
}

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::B_GravaClick(vcl::TObject*)
{
    auto* detalhe = dynamic_cast<TJanelaParametros*>(Owner());
    // With another kind of owner, a closed query or an empty history, nothing is copied and the
    // window just closes.
    if (detalhe && Q_historico->Active() && !Q_historico->IsEmpty()) {
        // The whole text is replaced; it is written when the row is saved.
        data::TFDQuery* linha = detalhe->MainTable;
        // A row already being edited or inserted keeps its other pending changes; Edit is called
        // only when the row is merely being browsed, since a field cannot be set in that state.
        if (linha->State() != data::dsEdit && linha->State() != data::dsInsert)
            linha->Edit();
        linha->FieldByName(QStringLiteral("DADOS_ADICIONAIS_DANFE"))
            ->SetAsString(Q_historico->FieldByName(QStringLiteral("VERSAO"))->AsString());
    }
    Close();
}

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::cxGrid1DBTableView1DblClick(vcl::TObject* Sender)
{
    B_GravaClick(Sender);
}

} // namespace kalder
