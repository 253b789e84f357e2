#include "vendas/U_ParametrosVendaDetalhe.h"

#include "vendas/U_ParametrosVenda.h"

#include "common/ConsultasXE.h"

#include "forms/Componentes.h"
#include "forms/Consultas.h"

#include "data/FDQuery.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kalder {

namespace {

const QString kSqlEmpresa
    = QStringLiteral("select /*PRG#4512*/ codigo_empresa, razao_social nome,\n"
                     "       '(' || TO_CHAR(codigo_empresa, 'FM00') || ') ' || razao_social razao_social\n"
                     "  from vorta_fis.empresa\n"
                     " where VORTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1\n"
                     " order by empresa.razao_social");

} // namespace

TF_ParametrosVendaDetalhe::TF_ParametrosVendaDetalhe(rtl::TComponent* owner, TF_ParametrosVenda* lista)
    : TCF_DetailGridXE(owner)
    , F_ParametrosVenda(lista)
{
    pnlEmpresa = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlEmpresa"));
    lblEmpresa = forms::NovoRotulo(this, QStringLiteral("lblEmpresa"), QStringLiteral("Empresa"));
    DBLookupComboBox1 = forms::NovoLigado<vcl::TDBLookupComboBox>(
        this, QStringLiteral("DBLookupComboBox1"), lista->dsMainTable, QStringLiteral("CODIGO_EMPRESA"));
    Q_Empresa = NovaQueryXE(this, QStringLiteral("Q_Empresa"), kSqlEmpresa);
    DS_Empresa = forms::NovaFonte(this, QStringLiteral("DS_Empresa"), Q_Empresa);
    mmDados = forms::NovoLigado<vcl::TDBMemo>(
        this, QStringLiteral("mmDados"), lista->dsMainTable, QStringLiteral("DADOS_ADICIONAIS_DANFE"));

    SetName(QStringLiteral("F_ParametrosVendaDetalhe"));
    SetCaption(QStringLiteral("Detalhes Parâmetros Módulo de Vendas"));
    resize(825, 729);
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    auto* caixa = new QHBoxLayout(pnlEmpresa);
    caixa->setContentsMargins(8, 6, 8, 6);
    pnlEmpresa->SetBevelOuter(vcl::bvNone);
    pnlEmpresa->SetParent(this);
    lblEmpresa->SetParent(pnlEmpresa);
    lblEmpresa->SetFocusControl(DBLookupComboBox1);
    DBLookupComboBox1->SetParent(pnlEmpresa);
    caixa->setStretch(1, 1);
    mmDados->SetParent(this);
    LayoutJanela()->setStretchFactor(mmDados->Widget(), 1);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    Created();
}

TF_ParametrosVendaDetalhe::~TF_ParametrosVendaDetalhe() = default;

void TF_ParametrosVendaDetalhe::FormShow(vcl::TObject* Sender)
{
    TCF_DetailGridXE::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
}

} // namespace kalder
