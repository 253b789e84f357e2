/*
 * Keeps the one supplier a company uses for each state. The search offers suppliers of states
 * still free; the hook set in the constructor then refuses one whose entity is inactive and copies
 * the supplier's state and name into the row. Before any post, a second check asks the database
 * whether the state is already taken and whether it matches the supplier's own. The search narrows
 * the choice when it is read, while the check at the post sees what has been written since.
 */
#include "vendas/dialogos/U_ParametrosVendaDetalheFornecedorUF.h"

#include "vendas/controles/ControlesAbas.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"
#include "framework/C_DetailGridXE.h"

#include "forms/Recusa.h"

#include "data/DataSet.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Bevel.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <QBoxLayout>

namespace kalder {

TF_ParametrosVendaDetalheFornecedorUF* F_ParametrosVendaDetalheFornecedorUF = nullptr;

namespace {

const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The LEFT JOIN keeps a row listed, with a null name, even when no supplier matches its code; an
// inner join would hide it from the grid. RAZAO_SOCIAL belongs to the supplier table, so
// NuncaGravado keeps it out of the write. The search drops a supplier on either ground: its code
// is already used by the company, or its state is.
TDefinicaoListaFilha DefinicaoFornecedorUF()
{
    return {
        .NomeQuery = "Q_parametros_uf",
        .NomeFonte = "DS_parametros_uf",
        .Tabela = "VORTA_VEN.PARAMETROS_FORNECEDOR_UF",
        .Chave = "ID_PARAMETROS_FORNECEDOR_UF",
        .Sequencia = "VORTA_VEN.SEQ_PARAMETROS_FORNECEDOR_UF",
        .Sql = QStringLiteral(
            "SELECT P.ID_PARAMETROS_FORNECEDOR_UF, P.CODIGO_EMPRESA, P.UF, P.CODIGO_FORNECEDOR,\n"
            "       F.RAZAO_SOCIAL\n"
            "  FROM VORTA_VEN.PARAMETROS_FORNECEDOR_UF P\n"
            "  LEFT JOIN VORTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = P.CODIGO_FORNECEDOR\n"
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            " ORDER BY P.ID_PARAMETROS_FORNECEDOR_UF"),
        // Suppliers with an entity, of a state the company has no supplier for yet.
        .SqlPesquisa = QStringLiteral(
            "SELECT F.CODIGO_FORNECEDOR \"Código\", F.UF, F.RAZAO_SOCIAL \"Razão Social\"\n"
            "  FROM VORTA_MAT.FORNECEDOR F, VORTA_VEN.V_ENTIDADE E\n"
            " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE\n"
            "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_FORNECEDOR_UF P\n"
            "                    WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "                      AND (P.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR OR P.UF = F.UF))\n"
            " ORDER BY 1"),
        .ColunaPadrao = 3,
        .Operador = 3, // "Contendo"
        .CampoEscolhido = "CODIGO_FORNECEDOR",
        .Pergunta = QStringLiteral("Deseja Realmente excluir este fornecedor?"),
        .TipoPergunta = vcl::mtConfirmation,
        .NuncaGravado = "RAZAO_SOCIAL",
    };
}

// Reads one column of the supplier whose code stands in the row, so CODIGO_FORNECEDOR must be
// filled before any caller gets here. The const_cast is there because FieldByName is called on a
// non-const dataset; the row is only read.
rtl::Variant DoFornecedor(rtl::TComponent* dono, const char* campo, const data::TDataSet& linha)
{
    return BuscaValor(dono, QStringLiteral("VORTA_MAT.FORNECEDOR"), QLatin1String(campo),
        QStringLiteral("CODIGO_FORNECEDOR"),
        const_cast<data::TDataSet&>(linha).FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
}

} // namespace

TF_ParametrosVendaDetalheFornecedorUF::TF_ParametrosVendaDetalheFornecedorUF(TCF_DetailGridXE* janela)
    : TF_Print_FormXE(janela)
    , Definicao(DefinicaoFornecedorUF())
    , ParametrosUF(janela, Definicao, this)
    , Q_parametros_uf(ParametrosUF.Query)
    , DS_parametros_uf(ParametrosUF.Fonte)
    , janela_(janela)
{
    // An inactive supplier is refused before its row is written.
    Definicao.Completa = [this](rtl::TComponent* dono, data::TDataSet& linha) {
        // The activity is that of the entity behind the supplier, so the way goes from supplier
        // code to ID_ENTIDADE to EntidadeAtiva. A supplier without an entity is refused like an
        // inactive one, and testing for empty first keeps an empty text from being looked up as
        // entity 0.
        const QString entidade = rtl::VarToStr(DoFornecedor(dono, "ID_ENTIDADE", linha)).trimmed();
        if (entidade.isEmpty() || EntidadeAtiva(dono, entidade.toDouble()) == 0)
            forms::Recusa(this,
                QStringLiteral(
                    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                    "de Entidades! "),
                vcl::mtError);
        // Reached only if Recusa did not leave the hook. The state has to be in the row by the
        // time it is posted, since Q_parametros_ufBeforePost compares it.
        retornaUF(linha);
    };
    auto* botoes = NovoPainel(this, QStringLiteral("pnlBotoesFornecedorUF"), this, true);
    btnAdiciona = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnAdiciona"));
    btnAdiciona->SetCaption(QStringLiteral("Adiciona"));
    btnAdiciona->SetHint(QStringLiteral("Adiciona Fornecedor de UF ainda não utilizada"));
    btnAdiciona->SetParent(botoes);
    btnExcluir = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnExcluir"));
    btnExcluir->SetCaption(QStringLiteral("Exclui"));
    btnExcluir->SetHint(QStringLiteral("Exclui Fornecedor"));
    btnExcluir->SetParent(botoes);
    Preenche(botoes);
    grdParametrosUF = NovaGrade(this, QStringLiteral("grdParametrosUF"), DS_parametros_uf,
        {{"UF", "UF"}, {"CODIGO_FORNECEDOR", "Código"}, {"RAZAO_SOCIAL", "Razão Social"}}, this);
    // Between the tool bar and the free space of the base's layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout())) {
        // Both widgets are taken out before either is put back, so that positions 1 and 2 are
        // counted without them and the tool bar keeps position 0.
        for (QWidget* w : {botoes->Widget(), grdParametrosUF->Widget()})
            layout->removeWidget(w);
        layout->insertWidget(1, botoes->Widget());
        layout->insertWidget(2, grdParametrosUF->Widget(), 1);
        // A trailing spacer would share the free height with the grid. takeAt hands the item over
        // to the caller, hence the delete.
        if (QLayoutItem* livre = layout->itemAt(layout->count() - 1); livre && livre->spacerItem())
            delete layout->takeAt(layout->count() - 1);
    }

    SetName(QStringLiteral("F_ParametrosVendaDetalheFornecedorUF"));
    SetCaption(QStringLiteral("Fornecedores por UF"));
    resize(560, 309);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    btnAdiciona->OnClick = [this](vcl::TObject* s) { btnAdicionaClick(s); };
    btnExcluir->OnClick = [this](vcl::TObject* s) { btnExcluirClick(s); };
    Q_parametros_uf->BeforePost = [this](data::TDataSet* d) { Q_parametros_ufBeforePost(d); };
    Created();
}

TF_ParametrosVendaDetalheFornecedorUF::~TF_ParametrosVendaDetalheFornecedorUF() = default;

void TF_ParametrosVendaDetalheFornecedorUF::FormShow(vcl::TObject* Sender)
{
    // The base runs first so that hiding the buttons below has the last word.
    TF_Print_FormXE::FormShow(Sender);
    // Nothing to print here: only the exit stays, at the left edge.
    B_Visualiza->SetVisible(false);
    B_Imprime->SetVisible(false);
    B_Envia->SetVisible(false);
    ToolButton1->SetVisible(false);
    // The dialog is kept between uses, so its rows are read again at each show.
    ParametrosUF.Reabre();
}

void TF_ParametrosVendaDetalheFornecedorUF::btnAdicionaClick(vcl::TObject*)
{
    ParametrosUF.Adiciona();
}

void TF_ParametrosVendaDetalheFornecedorUF::btnExcluirClick(vcl::TObject*)
{
    ParametrosUF.Exclui();
}

void TF_ParametrosVendaDetalheFornecedorUF::Q_parametros_ufBeforePost(data::TDataSet* DataSet)
{
    const QString uf = DataSet->FieldByName(QStringLiteral("UF"))->AsString();
    // What is written counts, also another workstation's rows.
    auto outra = ConsultaXE(this,
        QStringLiteral("SELECT COUNT(*) QTDE\n"
                       "  FROM VORTA_VEN.PARAMETROS_FORNECEDOR_UF P\n"
                       " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "   AND P.UF = :UF\n"
                       "   AND P.ID_PARAMETROS_FORNECEDOR_UF <> :ID"),
        {{kEmpresa, DataSet->FieldByName(kEmpresa)->AsFloat()}, {QStringLiteral("UF"), uf},
            {QStringLiteral("ID"),
                DataSet->FieldByName(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF"))->AsFloat()}});
    // The row's own ID is left out of the count, or a stored row posted again would find itself.
    // If row 10 holds SP, posting row 11 with SP counts 1 and is refused, while posting row 10
    // again counts 0 and passes.
    outra->Open();
    if (outra->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0)
        forms::Recusa(this,
            QStringLiteral("Atenção! Já existe um fornecedor cadastrado com esta UF, por favor Verifique!"),
            vcl::mtError);
    // The state is read again from the supplier register instead of relying on the copy made by
    // retornaUF, so a state changed in the row by other means is caught too. The comparison is
    // exact, letter for letter.
    const QString doFornecedor = rtl::VarToStr(DoFornecedor(this, "UF", *DataSet));
    if (doFornecedor != uf)
        forms::Recusa(this,
            QStringLiteral("UF escolhida ") + uf + QStringLiteral(" é diferente da UF ") + doFornecedor
                + QStringLiteral(" do Fornecedor! Por Favor Verifique!"),
            vcl::mtError);
}

void TF_ParametrosVendaDetalheFornecedorUF::retornaUF(data::TDataSet& linha)
{
    // Of the two values only UF is stored; the name is set so that the grid can show it for the
    // new row.
    linha.FieldByName(QStringLiteral("UF"))->SetValue(DoFornecedor(this, "UF", linha));
    linha.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->SetValue(DoFornecedor(this, "RAZAO_SOCIAL", linha));
}

} // namespace kalder
