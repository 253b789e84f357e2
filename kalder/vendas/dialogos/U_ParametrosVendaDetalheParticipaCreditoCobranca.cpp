/*
 * Lists the companies that are not branches and switches, for each, whether it takes part in
 * credit and collection. A click ends in a post of the query's row; the handler before the post
 * works out the new state, checks the permission and updates the company register in a transaction
 * of its own. The query only caches its change, and the handler after the post marks that change
 * as settled. That order lets the next click start from the state just written.
 */
#include "vendas/dialogos/U_ParametrosVendaDetalheParticipaCreditoCobranca.h"

#include "vendas/controles/ControlesAbas.h"

#include "common/ConsultasXE.h"
#include "common/U_Global_Library.h"
#include "framework/C_DetailGridXE.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UnitOfWork.h"
#include "vcl/CxEditProperties.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/Panel.h"

#include <QVBoxLayout>

namespace kalder {

TF_ParametrosVendaDetalheParticipaCreditoCobranca* F_ParametrosVendaDetalheParticipaCreditoCobranca = nullptr;

namespace {

const QString kParticipa = QStringLiteral("PARTICIPA_CREDITO_COBRANCA");

// The companies that are nobody's branch.
const QString kSqlEmpresas = QStringLiteral(
    "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.NOME_FANTASIA, E.CGC, E.PARTICIPA_CREDITO_COBRANCA\n"
    "  FROM VORTA_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA NOT IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM VORTA_FIS.FILIAL F)\n"
    " ORDER BY E.CODIGO_EMPRESA");

} // namespace

TF_ParametrosVendaDetalheParticipaCreditoCobranca::TF_ParametrosVendaDetalheParticipaCreditoCobranca(
    rtl::TComponent* owner, TCF_DetailGridXE* detalhe)
    : TCF_Single_FormXE(owner)
    , detalhe_(detalhe)
{
    Q_Empresas = NovaQueryXE(this, QStringLiteral("Q_Empresas"), kSqlEmpresas);
    // Never applied: the switch writes the register itself.
    Q_Empresas->SetCachedUpdates(true);
    Q_Empresas->UpdateOptions().UpdateTableName = QStringLiteral("VORTA_FIS.EMPRESA");
    Q_Empresas->UpdateOptions().KeyFields = QStringLiteral("CODIGO_EMPRESA");
    DS_Empresas = forms::NovaFonte(this, QStringLiteral("DS_Empresas"), Q_Empresas);
    auto* painel = NovoPainel(this, QStringLiteral("pnlEmpresas"), this);
    cxGridEmpresas = NovaGrade(this, QStringLiteral("cxGridEmpresas"), DS_Empresas,
        {{"CODIGO_EMPRESA", "Filial"}, {"RAZAO_SOCIAL", "Razão_Social"}, {"CGC", "CGC"},
            {"PARTICIPA_CREDITO_COBRANCA", "Incluir"}},
        painel, {"PARTICIPA_CREDITO_COBRANCA"});
    auto* incluir
        = VisaoDaGrade(cxGridEmpresas)->Columns(3)->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
    incluir->ValueChecked = 1;
    incluir->ValueUnchecked = 0;
    // The tick is posted as soon as it changes, without waiting for the user to leave the row.
    incluir->ImmediatePost = true;
    LayoutJanela()->setStretchFactor(painel->Widget(), 1);

    SetName(QStringLiteral("F_ParametrosVendaDetalheParticipaCreditoCobranca"));
    SetCaption(QStringLiteral("Participa Crédito e Cobrança"));
    Position = vcl::poMainFormCenter;
    resize(600, 400);

    Q_Empresas->BeforePost = [this](data::TDataSet*) { EmpresasBeforePost(); };
    // Settling the cached change makes the new value the field's OldValue. Without it a second
    // click would still see the state from when the query was opened and write the same value
    // again.
    Q_Empresas->AfterPost = [this](data::TDataSet*) { Q_Empresas->CommitUpdates(); };
    Created();
}

TF_ParametrosVendaDetalheParticipaCreditoCobranca::~TF_ParametrosVendaDetalheParticipaCreditoCobranca()
{
    BeforeDestruction();
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::IncluirAlterado()
{
    if (!Q_Empresas->Active() || Q_Empresas->IsEmpty())
        return;
    Q_Empresas->Edit();
    data::TField* campo = Q_Empresas->FieldByName(kParticipa);
    // This makes the row count as changed so that Post has something to do; the value that lasts
    // is worked out again in EmpresasBeforePost.
    campo->SetAsFloat(campo->AsFloat() != 0 ? 0 : 1);
    Q_Empresas->Post();
}

void TF_ParametrosVendaDetalheParticipaCreditoCobranca::EmpresasBeforePost()
{
    data::TField* campo = Q_Empresas->FieldByName(kParticipa);
    // The state before the change decides: the register is shared by all companies.
    const rtl::Variant antes = campo->OldValue();
    // The new state is the opposite of the stored one: 1 gives 0, while 0 and null both give 1.
    // What the grid put into the field is not used.
    const double novo = !antes.IsNull() && rtl::VarToStr(antes).toDouble() != 0 ? 0 : 1;
    // The code below relies on Recusa not returning, so it must come before the transaction is
    // opened.
    if (detalhe_ && detalhe_->NO_Update)
        forms::Recusa(this, TCF_DetailGridXE::TextoSemPermissaoAlterar());
    data::TUnitOfWork unidade(ConexaoAberta(this));
    auto q = ConsultaXE(this,
        QStringLiteral(
            "UPDATE VORTA_FIS.EMPRESA SET PARTICIPA_CREDITO_COBRANCA = :PARTICIPA_CREDITO_COBRANCA\n"
            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        {{kParticipa, novo},
            {QStringLiteral("CODIGO_EMPRESA"),
                Q_Empresas->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()}});
    q->ExecSQL();
    unidade.Commit();
    // Set only after the commit, so that the row shows the new state once the register holds it.
    campo->SetAsFloat(novo);
}

} // namespace kalder
