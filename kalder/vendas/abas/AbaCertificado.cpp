/*
 * Builds the certificate page and the dialog that edits one observation of the page's list. The
 * buttons, the grid's double click and its pop-up menu lead to three handlers, which check the
 * right to write, hand the list to the dialog through the record protocol and then read the list
 * again. The list takes its company from the window's current row at each opening. Page and dialog
 * meet through the name of the list's data source, and either may be made first. The body text
 * passes through an unbound memo with a query of its own, and each change goes into the list's
 * row.
 */
#include "vendas/abas/AbaCertificado.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBMemo.h"
#include "vcl/DBText.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

TF_ParametrosVendaDetalheCertificadoInspecao* F_ParametrosVendaDetalheCertificadoInspecao = nullptr;

namespace {

const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kChave = QStringLiteral("ID_PARAMETROS_OBS_CERTIFICADO");
const QString kCorpo = QStringLiteral("OBSERVACAO_CORPO");
// The tab gives its data source this name and the dialog's constructor looks it up by the same
// name, so both must use the constant.
const QString kFonte = QStringLiteral("DS_Certificado_Inspecao");

// The cut body keeps the column's own name through its alias, so the grid, the dialog and the
// update of the row all reach it as OBSERVACAO_CORPO.
const QString kSqlObservacoes = QStringLiteral(
    "SELECT /*PRG#4512*/ P.ID_PARAMETROS_OBS_CERTIFICADO, P.CODIGO_EMPRESA, P.OBSERVACAO_GERAL,\n"
    "       SUBSTR(P.OBSERVACAO_CORPO, 1, 250) OBSERVACAO_CORPO\n"
    "  FROM VORTA_VEN.PARAMETROS_OBS_CERTIFICADO P\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    " ORDER BY P.ID_PARAMETROS_OBS_CERTIFICADO");

// Reads the body in full by the row's key. The parameter bears the key column's name, so kChave
// serves for the field and for the parameter.
const QString kSqlCorpo
    = QStringLiteral("SELECT P.OBSERVACAO_CORPO\n"
                     "  FROM VORTA_VEN.PARAMETROS_OBS_CERTIFICADO P\n"
                     " WHERE P.ID_PARAMETROS_OBS_CERTIFICADO = :ID_PARAMETROS_OBS_CERTIFICADO");

// Makes one line of caption and bound edit. The names of the line and the label put a prefix
// before the whole edit name: "edtViasCertificado" gives "pnledtViasCertificado" and
// "lbledtViasCertificado".
vcl::TDBEdit* Campo(rtl::TComponent* dono, const char* nome, const char* caption, data::TDataSource* fonte,
    const char* campo, vcl::TWinControl* pai)
{
    auto* linha = NovoPainel(dono, QStringLiteral("pnl") + QLatin1String(nome), pai, true);
    auto* rotulo
        = forms::NovoRotulo(dono, QStringLiteral("lbl") + QLatin1String(nome), QString::fromUtf8(caption));
    rotulo->SetAlignment(vcl::taRightJustify);
    rotulo->Widget()->setFixedWidth(110);
    rotulo->SetParent(linha);
    auto* edit = forms::NovoLigado<vcl::TDBEdit>(dono, QLatin1String(nome), fonte, QLatin1String(campo));
    edit->Widget()->setFixedWidth(68);
    edit->SetParent(linha);
    Preenche(linha);
    return edit;
}

// Reads the list again when the action ends, also when it fails: the
// action's own error is the one the user needs.
struct ReabreNoFim
{
    data::TFDQuery* Lista;
    // A destructor may not let an exception out: it would end the program, above all while the
    // action's own error is already on its way up. A failed reopening is therefore swallowed here.
    ~ReabreNoFim()
    {
        try {
            Lista->Close();
            Lista->Open();
        } catch (...) { }
    }
};

} // namespace

// --- the dialog

TF_ParametrosVendaDetalheCertificadoInspecao::TF_ParametrosVendaDetalheCertificadoInspecao(
    rtl::TComponent* owner)
    : TCF_DetailGridXE(owner)
{
    // The list is the detail window's tab's: bound when the tab is made.
    auto* fonte = owner ? dynamic_cast<data::TDataSource*>(owner->FindComponent(kFonte)) : nullptr;
    auto* corpo = NovoPainel(this, QStringLiteral("pnlObservacaoCertificado"), this);
    auto* codigo = NovoPainel(this, QStringLiteral("pnlCodigo"), corpo, true);
    forms::NovoRotulo(this, QStringLiteral("lblCodigo"), QStringLiteral("Código"))->SetParent(codigo);
    txtCodigo = forms::NovoLigado<vcl::TDBText>(this, QStringLiteral("txtCodigo"), fonte, kChave);
    txtCodigo->SetParent(codigo);
    Preenche(codigo);
    forms::NovoRotulo(this, QStringLiteral("lblObservacaoGeral"), QStringLiteral("Observação Geral"))
        ->SetParent(corpo);
    mmObservacaoGeral = forms::NovoLigado<vcl::TDBMemo>(
        this, QStringLiteral("mmObservacaoGeral"), fonte, QStringLiteral("OBSERVACAO_GERAL"));
    mmObservacaoGeral->SetParent(corpo);
    forms::NovoRotulo(this, QStringLiteral("lblObservacaoCorpo"), QStringLiteral("Observação Corpo"))
        ->SetParent(corpo);
    // Not bound: the list's column holds only the start of the text.
    mmObservacaoCorpo = rtl::Novo<vcl::TMemo>(this, QStringLiteral("mmObservacaoCorpo"));
    mmObservacaoCorpo->SetParent(corpo);

    SetName(QStringLiteral("F_ParametrosVendaDetalheCertificadoInspecao"));
    SetCaption(QStringLiteral("Detalhes Observação Certificado Inspeção Sanitária"));
    resize(520, 420);
    // The window's show goes through this class's FormShow, which fills the memo and then calls
    // the inherited one itself.
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    mmObservacaoCorpo->OnChange = [this](vcl::TObject* s) { mmObservacaoCorpoChange(s); };
    Created();
    FirstTabField = mmObservacaoGeral;
}

// Serves the case where the dialog was made while no list existed, so that its constructor found
// no data source. The body memo is left out because it has no source to change.
void TF_ParametrosVendaDetalheCertificadoInspecao::LigaObservacoes(data::TDataSource* fonte)
{
    txtCodigo->SetDataSource(fonte);
    mmObservacaoGeral->SetDataSource(fonte);
}

void TF_ParametrosVendaDetalheCertificadoInspecao::FormShow(vcl::TObject* Sender)
{
    // Stays empty for a new record, so the memo does not keep the text of the observation shown
    // before.
    QString texto;
    if (MainTable && MainTable->State() == data::dsEdit) {
        auto q = ConsultaXE(this, kSqlCorpo, {{kChave, MainTable->FieldByName(kChave)->AsFloat()}});
        q->Open();
        // When the key finds no row in the table, the list's shortened text is the best there is.
        // For a body of 300 characters the query gives all 300, while the list's field holds 250.
        texto = q->IsEmpty() ? MainTable->FieldByName(kCorpo)->AsString() : q->Fields(0)->AsString();
    }
    // Setting the text fires the memo's change event. Without the flag, merely showing an
    // observation would write its body into the row.
    carregando_ = true;
    mmObservacaoCorpo->SetText(texto);
    carregando_ = false;
    TCF_DetailGridXE::FormShow(Sender);
}

// Does by hand what a bound memo would do: carries the typed text into the row, so that the
// dialog's save finds it there.
void TF_ParametrosVendaDetalheCertificadoInspecao::mmObservacaoCorpoChange(vcl::TObject*)
{
    if (carregando_ || !MainTable)
        return;
    // A field can be assigned only while its row is being edited or inserted, so the first
    // keystroke opens the edit.
    if (!EmEdicao(MainTable))
        MainTable->Edit();
    MainTable->FieldByName(kCorpo)->SetAsString(mmObservacaoCorpo->Text());
}

// --- the tab

TAbaCertificado::TAbaCertificado(TJanelaParametros& janela)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    TabSheet10 = janela.Aba(QStringLiteral("Certificado Inspeção Sanitária"));
    TabSheet10->SetName(QStringLiteral("TabSheet10"));
    QBoxLayout* aba = LayoutVertical(TabSheet10);

    Q_Certificado_Inspecao = NovaQueryXE(dono, QStringLiteral("Q_Certificado_Inspecao"), kSqlObservacoes);
    // Posted changes wait in the query's cache until they are applied. The table and key named
    // next tell the query which row of which table an applied change belongs to.
    Q_Certificado_Inspecao->SetCachedUpdates(true);
    Q_Certificado_Inspecao->UpdateOptions().UpdateTableName
        = QStringLiteral("VORTA_VEN.PARAMETROS_OBS_CERTIFICADO");
    Q_Certificado_Inspecao->UpdateOptions().KeyFields = kChave;
    // The body's column is an expression; the dialog writes it whole.
    Q_Certificado_Inspecao->UpdateOptions().UpdateNonBaseFields = true;
    DS_Certificado_Inspecao = forms::NovaFonte(dono, kFonte, Q_Certificado_Inspecao);
    // A dialog made earlier has its controls without a source, so they are bound now. One made
    // later finds the source by name in its constructor.
    if (F_ParametrosVendaDetalheCertificadoInspecao)
        F_ParametrosVendaDetalheCertificadoInspecao->LigaObservacoes(DS_Certificado_Inspecao);

    vcl::TGroupBox* impressao = NovoGrupo(
        dono, QStringLiteral("gbParametrosImpressao"), QStringLiteral("Parâmetros de Impressão"), TabSheet10);
    Campo(dono, "edtSerieCertificado", "Série Certificado", fonte, "SERIE_CERTIFICADO", impressao);
    Campo(dono, "edtGrausCertificado", "Graus", fonte, "GRAUS_CERTIFICADO", impressao);
    Campo(dono, "edtViasCertificado", "Nº de Vias", fonte, "VIAS_CERTIFICADO", impressao);
    NovasCaixas(dono, fonte,
        {{"chkInformarNumeroSif", "INFORMAR_NUMERO_SIF", "Informar número SIF"},
            {"chkImpDtProdValTpConservacao", "IMP_DT_PROD_VAL_TP_CONSERVACAO",
                "Imprimir Data Produção / Validade Separada por Tipo de Conservação"}},
        impressao);

    vcl::TGroupBox* observacoes = NovoGrupo(
        dono, QStringLiteral("gbObservacoesCertificado"), QStringLiteral("Observações"), TabSheet10);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesObservacao"), observacoes, true);
    b_AdicionaObs = forms::NovoBotao(dono, "b_AdicionaObs", "Adiciona", botoes);
    b_ModificaObs = forms::NovoBotao(dono, "b_ModificaObs", "Modifica", botoes);
    b_ExcluiObs = forms::NovoBotao(dono, "b_ExcluiObs", "Exclui", botoes);
    Preenche(botoes);
    DBGrid3 = rtl::Novo<vcl::TDBGrid>(dono, QStringLiteral("DBGrid3"));
    DBGrid3->SetDataSource(DS_Certificado_Inspecao);
    DBGrid3->SetReadOnly(true);
    const struct
    {
        // A reference may stand here although one name below is a temporary: brace initialisation
        // of the aggregate extends that temporary's life to the array's, which covers the loop.
        const QString& Campo;
        const char* Titulo;
        int Largura;
    } colunas[] = {{kChave, "Código", 60}, {QStringLiteral("OBSERVACAO_GERAL"), "Observação Geral", 320},
        {kCorpo, "Observação Corpo", 320}};
    for (const auto& c : colunas) {
        vcl::TColumn* coluna = DBGrid3->Columns()->Add();
        coluna->SetFieldName(c.Campo);
        coluna->Title()->SetCaption(QString::fromUtf8(c.Titulo));
        coluna->SetWidth(c.Largura);
    }
    DBGrid3->SetPopupMenu(janela.PopupMenu4);
    DBGrid3->SetParent(observacoes);
    // The stretch gives the grid, and below it the observations group, the spare height of the
    // page, while the printing options keep theirs.
    LayoutVertical(observacoes)->setStretchFactor(DBGrid3->Widget(), 1);
    aba->setStretchFactor(observacoes->Widget(), 1);

    // The company is bound at each opening, so Reabre needs no argument and follows the window to
    // whatever row it shows.
    Q_Certificado_Inspecao->BeforeOpen = [this](data::TDataSet*) {
        forms::Vincula(
            *Q_Certificado_Inspecao, {{kEmpresa, janela_.MainTable->FieldByName(kEmpresa)->AsFloat()}});
    };
    Q_Certificado_Inspecao->AfterInsert = [this](data::TDataSet* d) {
        // The key is drawn when the record is begun, before it is posted, so the dialog can show
        // the code at once. A cancelled insertion leaves a gap in the numbers.
        d->FieldByName(kChave)->SetAsFloat(
            ProximoSequencial(&janela_, QStringLiteral("VORTA_VEN.SQ_PARAMETROS_OBS_CERTIFICADO")));
        d->FieldByName(kEmpresa)->SetAsFloat(janela_.MainTable->FieldByName(kEmpresa)->AsFloat());
    };

    b_AdicionaObs->OnClick = [this](vcl::TObject* s) { b_AdicionaObsClick(s); };
    b_ModificaObs->OnClick = [this](vcl::TObject* s) { b_ModificaObsClick(s); };
    b_ExcluiObs->OnClick = [this](vcl::TObject* s) { b_ExcluiObsClick(s); };
    DBGrid3->OnDblClick = [this](vcl::TObject* s) { b_ModificaObsClick(s); };
    DBGrid3->OnTitleClick = [this](vcl::TColumn* c) { janela_.CliqueTitulo(c); };
    // The grid's pop-up clicks this tab's buttons, each while it is enabled.
    vcl::TSpeedButton* botoesMenu[] = {b_AdicionaObs, b_ModificaObs, b_ExcluiObs};
    for (int i = 0; i < 3; ++i) {
        // The button is copied into the handler by value, as the loop's variables are gone when
        // the menu is used. The array's order must match the menu's items: add, modify, delete.
        vcl::TSpeedButton* b = botoesMenu[i];
        janela.MenuItem[i]->OnClick = [b](vcl::TObject*) {
            if (b->Enabled())
                b->Click();
        };
    }

    AcrescentaPasso(janela.PassosShow, QStringLiteral("Consultas"), [this] { Reabre(); });
}

void TAbaCertificado::Reabre()
{
    Q_Certificado_Inspecao->Close();
    Q_Certificado_Inspecao->Open();
}

void TAbaCertificado::b_AdicionaObsClick(vcl::TObject*)
{
    // The right is checked before anything else, so a refusal neither saves the company nor
    // touches the list.
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao);
    // The observation needs a saved company.
    if (janela_.MainTable->State() == data::dsInsert) {
        // Saving ends the insertion, so the row is put back into edit and the user can go on with
        // the company after the observation.
        janela_.Grava();
        janela_.MainTable->Edit();
    }
    // Declared after the checks and before the dialog call: the list is read again once the dialog
    // is done, and not when the action was refused.
    ReabreNoFim reabre{Q_Certificado_Inspecao};
    janela_.Dialogo(F_ParametrosVendaDetalheCertificadoInspecao).NovoRegistro(Q_Certificado_Inspecao);
}

void TAbaCertificado::b_ModificaObsClick(vcl::TObject*)
{
    // The grid's double click comes here too, also over an empty list, where there is no
    // observation to open.
    if (!Q_Certificado_Inspecao->Active() || Q_Certificado_Inspecao->IsEmpty())
        return;
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao);
    ReabreNoFim reabre{Q_Certificado_Inspecao};
    janela_.Dialogo(F_ParametrosVendaDetalheCertificadoInspecao).AlteraRegistro(Q_Certificado_Inspecao);
}

void TAbaCertificado::b_ExcluiObsClick(vcl::TObject*)
{
    // With the list closed or empty there is no current row to delete, so the click ends before
    // the right is checked.
    if (!Q_Certificado_Inspecao->Active() || Q_Certificado_Inspecao->IsEmpty())
        return;
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao);
    ReabreNoFim reabre{Q_Certificado_Inspecao};
    janela_.Dialogo(F_ParametrosVendaDetalheCertificadoInspecao)
        .ExcluiRegistro(Q_Certificado_Inspecao, true, 0);
}

} // namespace kalder
