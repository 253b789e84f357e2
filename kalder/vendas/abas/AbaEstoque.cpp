/*
 * Builds the stock tab of the sales parameters window: bound boxes, radio groups and edits over
 * the window's parameter row, and a grid of the order categories that take part in the stock
 * quota. The bound controls change columns of that row, while the two grid buttons write a
 * category's flag straight to the database through GravaCota and then read the list again. The
 * constructor makes the controls, wires the clicks and adds two steps to the window's PassosShow,
 * which repeat the reserved stock rule and reload the categories. Query aliases, grid columns and
 * field names are matched by text, so they have to change together.
 */
#include "vendas/abas/AbaEstoque.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_Global_Library.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UnitOfWork.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

namespace {

// The aliases are used by name elsewhere: the grid lists CATEGORIA and DESCRICAO as its columns,
// and btnDeleteCHClick reads CATEGORIA to know which row to change. There is no ORDER BY, so the
// order of the rows is not fixed.
const QString kSqlCategoriasHabilitadas
    = QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA, C.DESCRICAO\n"
                     "  FROM VORTA_VEN.CATEGORIA_PEDIDO C\n"
                     " WHERE C.UTILIZA_COTA_ESTOQUE = 1");

// Feeds the search of btnAddCHClick. It is the other side of the query above: a category that gets
// the flag leaves this list and shows up in the grid at the next reading.
const QString kSqlCategoriasSemCota
    = QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Categoria\", C.DESCRICAO \"Descrição\"\n"
                     "  FROM VORTA_VEN.CATEGORIA_PEDIDO C\n"
                     " WHERE C.UTILIZA_COTA_ESTOQUE = 0");

// Serves both directions, 1 to put a category in the quota and 0 to take it out. A key that
// matches no category changes no row and raises no SQL error.
const QString kSqlGravaCota
    = QStringLiteral("UPDATE VORTA_VEN.CATEGORIA_PEDIDO\n"
                     "   SET UTILIZA_COTA_ESTOQUE = :UTILIZA_COTA_ESTOQUE\n"
                     " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO");

} // namespace

TAbaEstoque::TAbaEstoque(TJanelaParametros& janela)
    : janela_(janela)
{
    // The window is the owner given to the controls and queries made here, so the members are
    // plain pointers and this class deletes none of them.
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* aba = janela.Aba(QStringLiteral("Estoque"));
    aba->SetName(QStringLiteral("tabEstoqueCentralizado"));
    // The page control is reached through one of its own sheets, because Aba is asked for sheets
    // by path. It is kept here to be moved into the quota group further down.
    vcl::TPageControl* paginas = janela.Aba(QStringLiteral("Estoque/Geral"))->PageControl();
    LayoutVertical(aba)->setContentsMargins(6, 6, 6, 6);

    // The second text of each pair is the value stored in the column: choosing "Travar no Pedido"
    // stores "1". Changing a caption is harmless to saved rows, changing a value is not.
    rgModoEstoqueComercial = NovoGrupoOpcoes(dono, QStringLiteral("rgModoEstoqueComercial"), fonte,
        "MODO_ESTOQUE_COMERCIAL", QStringLiteral("Validação Estoque Comercial"),
        {{"Desativado", "0"}, {"Travar no Pedido", "1"}, {"Submeter Aprovação", "2"},
            {"Utilizar Liberação", "3"}},
        aba, 4);
    ckbUtilizaEstoqueReservado = NovaCaixa(dono, fonte,
        {"ckbUtilizaEstoqueReservado", "UTILIZA_ESTOQUE_RESERVADO", "Utiliza Estoque Reservado"}, aba);
    DBCheckBoxEstoqueNegativo = NovaCaixa(dono, fonte,
        {"DBCheckBoxEstoqueNegativo", "SALDO_ESTOQUE_PEDIDO",
            "Não permitir incluir itens de pedido com saldo de estoque negativo"},
        aba);
    gbCotaEstoqueComercial = NovoGrupo(
        dono, QStringLiteral("gbCotaEstoqueComercial"), QStringLiteral(" Cota de Estoque Comercial "), aba);
    // Can run only after the group exists. The move puts the quota pages inside the group, below
    // the options that were added straight to the tab.
    paginas->SetParent(gbCotaEstoqueComercial);
    // The stretch factor hands the spare height of the tab to the quota group, so the pages grow
    // with the window and the options above keep their size.
    LayoutVertical(aba)->setStretchFactor(gbCotaEstoqueComercial->Widget(), 1);

    // "Geral".
    vcl::TTabSheet* geral = janela.Aba(QStringLiteral("Estoque/Geral"));
    LayoutVertical(geral);
    auto* cotas = NovoPainel(dono, QStringLiteral("pnlCotaEstoque"), geral, true);
    NovoGrupoOpcoes(dono, QStringLiteral("rgCotaEstoqueSegmentar"), fonte, "COTA_ESTOQUE_SEGMENTAR",
        QStringLiteral("Segmentar Cota"), {{"Produto", "P"}, {"Setor Venda", "S"}, {"Região de Venda", "R"}},
        cotas, 3);
    NovoGrupoOpcoes(dono, QStringLiteral("rgTipoValidacaoCota"), fonte, "TIPO_VALIDACAO_COTA",
        QStringLiteral("Validar Cota"), {{"Última Cota Informada", "U"}, {"Cota do Dia", "D"}}, cotas, 2);
    NovaCaixa(dono, fonte,
        {"chkDeduzirPedCarteiraCotaDia", "DEDUZIR_PED_CARTEIRA_COTA_DIA",
            "Deduzir Pedidos em Carteia da cota do Dia"},
        geral);
    // Plain edits: no exit check, no lookup.
    auto* faixa = NovoPainel(dono, QStringLiteral("pnlQuantidadeSobConsulta"), geral, true);
    forms::NovoRotulo(
        dono, QStringLiteral("lblQuantidadeSobConsulta"), QStringLiteral("Quantidade Sob Consulta"))
        ->SetParent(faixa);
    auto* inicial = forms::NovoLigado<vcl::TDBEdit>(dono, QStringLiteral("edtQtdeInicialSobConsulta"), fonte,
        QStringLiteral("QTDE_INICIAL_SOB_CONSULTA"));
    inicial->SetWidth(68);
    inicial->SetParent(faixa);
    forms::NovoRotulo(dono, QStringLiteral("lblQuantidadeSobConsultaA"), QStringLiteral("a"))
        ->SetParent(faixa);
    // C++ reserves final only in certain places of a declaration, so it is a legal name for a
    // variable here.
    auto* final = forms::NovoLigado<vcl::TDBEdit>(
        dono, QStringLiteral("edtQtdeFinalSobConsulta"), fonte, QStringLiteral("QTDE_FINAL_SOB_CONSULTA"));
    final->SetWidth(68);
    final->SetParent(faixa);
    Preenche(faixa);
    vcl::TGroupBox* transferencia = NovoGrupo(dono, QStringLiteral("gbTransferenciaPedidoCota"),
        QStringLiteral("Transferência Pedido Empresa"), geral);
    NovoGrupoOpcoes(dono, QStringLiteral("rgTransferenciaPedidoCota"), fonte, "TRANSFERENCIA_PEDIDO_COTA",
        QStringLiteral("Consumir Cota"), {{"da Empresa Origem", "O"}, {"da Empresa Destino", "D"}},
        transferencia, 2);
    NovaCaixa(dono, fonte,
        {"chkFifoDescontarQtdReservada", "FIFO_DESCONTAR_QTD_RESERVADA",
            "Descontar da Cota quantidades reservadas em Campanhas"},
        geral);
    Preenche(geral);

    // "Categorias Habilitadas": every company's, read-only.
    vcl::TTabSheet* categorias = janela.Aba(QStringLiteral("Estoque/Categorias Habilitadas"));
    LayoutVertical(categorias);
    // Made in the order of use: the source needs the query, and the grid further down needs the
    // source.
    QryCategoriasHabilitadas
        = NovaQueryXE(dono, QStringLiteral("QryCategoriasHabilitadas"), kSqlCategoriasHabilitadas);
    DsCategoriasHabilitadas
        = forms::NovaFonte(dono, QStringLiteral("DsCategoriasHabilitadas"), QryCategoriasHabilitadas);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesCategoriasHabilitadas"), categorias, true);
    btnAddCH = forms::NovoBotao(dono, "btnAddCH", "Adicionar", botoes);
    btnDeleteCH = forms::NovoBotao(dono, "btnDeleteCH", "Excluir", botoes);
    Preenche(botoes);
    grdCategoriasHabilitadas = NovaGrade(dono, QStringLiteral("grdCategoriasHabilitadas"),
        DsCategoriasHabilitadas, {{"CATEGORIA", "Categoria"}, {"DESCRICAO", "Descrição"}}, categorias);

    // The three handlers capture this, so the tab object has to live for as long as these controls
    // can be clicked.
    ckbUtilizaEstoqueReservado->OnClick = [this](vcl::TObject* s) { ckbUtilizaEstoqueReservadoClick(s); };
    btnAddCH->OnClick = [this](vcl::TObject* s) { btnAddCHClick(s); };
    btnDeleteCH->OnClick = [this](vcl::TObject* s) { btnDeleteCHClick(s); };

    // The rule as the row it shows when the window is made.
    ckbUtilizaEstoqueReservadoClick(ckbUtilizaEstoqueReservado);

    // The same rule as the click. For a row that is not in edit or insert it changes just the look
    // of the negative stock box and leaves the columns alone.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("EstoqueNegativo"),
        [this] { ckbUtilizaEstoqueReservadoClick(ckbUtilizaEstoqueReservado); });
    // Closing first makes an open query run again. The flags are common to all companies, so they
    // may have changed since the list was last read.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("Final"), [this] {
        QryCategoriasHabilitadas->Close();
        QryCategoriasHabilitadas->Open();
    });
}

// Three outcomes. Reserved stock on: the negative stock box is enabled and keeps its value. Off
// without a user's change: the box is disabled and shown unchecked, with no write. Off by the
// user's click: the column of the box is set to 0 as well.
void TAbaEstoque::ckbUtilizaEstoqueReservadoClick(vcl::TObject*)
{
    const bool reservado = ckbUtilizaEstoqueReservado->Checked();
    DBCheckBoxEstoqueNegativo->SetEnabled(reservado);
    if (reservado)
        return;
    data::TFDQuery* linha = janela_.MainTable;
    data::TField* campo = ckbUtilizaEstoqueReservado->Field();
    // The user's click shows before it reaches the column; a row being shown
    // has both alike, and then no value changes.
    const bool doUsuario = linha && campo
        && (linha->State() == data::dsEdit || linha->State() == data::dsInsert)
        && campo->AsString() == QStringLiteral("1");
    // Example: in edit, a column still at "1" under an unchecked box is a click on its way, so the
    // code goes on to write. With the column at "0", the row in browse, or no row or field at all,
    // just the display is cleared.
    if (!doUsuario) {
        DBCheckBoxEstoqueNegativo->SetChecked(false);
        return;
    }
    // What is shown is what is saved.
    ckbUtilizaEstoqueReservado->CommitPendingEdit();
    // Comes after the commit, so the row receives both values in the same edit: reserved stock
    // off, then the negative balance flag at 0. Nothing is posted here; that is left to the
    // window's save.
    linha->FieldByName(QStringLiteral("SALDO_ESTOQUE_PEDIDO"))->SetAsFloat(0);
    DBCheckBoxEstoqueNegativo->SetChecked(false);
}

// Both buttons call this even when nothing was chosen or confirmed, so the grid also picks up
// flags changed elsewhere.
void TAbaEstoque::AtualizaCategorias()
{
    QryCategoriasHabilitadas->Close();
    QryCategoriasHabilitadas->Open();
}

// Takes the category's sequence and 1 or 0 for the flag. The edits pending in the parameter row
// are neither posted nor needed by this write.
void TAbaEstoque::GravaCota(double categoria, int valor)
{
    // The flag belongs to every company: never part of this row's save.
    data::TUnitOfWork unidade(ConexaoAberta(&janela_));
    // The values are bound by name, so these names have to match the ones after the colons in
    // kSqlGravaCota.
    auto q = ConsultaXE(&janela_, kSqlGravaCota,
        {{QStringLiteral("UTILIZA_COTA_ESTOQUE"), valor},
            {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria}});
    q->ExecSQL();
    // An exception from ExecSQL leaves before this line, and the change is then not committed.
    unidade.Commit();
}

void TAbaEstoque::btnAddCHClick(vcl::TObject*)
{
    if (janela_.NO_Update)
        forms::Recusa(&janela_, TCF_DetailGridXE::TextoSemPermissaoAlterar());
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    const rtl::Variant escolha = pesquisa.Open(kSqlCategoriasSemCota, 1, 1, 1, forms::pgWordSearch);
    // A null choice means that no category was picked, and nothing is written. Otherwise the key
    // goes through text to a number: "12" becomes 12.0, the type that GravaCota takes.
    if (!escolha.IsNull())
        GravaCota(rtl::VarToStr(escolha).toDouble(), 1);
    AtualizaCategorias();
}

// No record is deleted despite the question asked: on a yes the flag goes to 0 and the category
// itself stays, ready to be added again.
void TAbaEstoque::btnDeleteCHClick(vcl::TObject*)
{
    if (janela_.NO_Update)
        forms::Recusa(&janela_, TCF_DetailGridXE::TextoSemPermissaoAlterar());
    if (janela_.Application()->MessageDlg(
            QStringLiteral("Deseja excluir registro?"), vcl::mtWarning, {vcl::mbYes, vcl::mbNo})
        == vcl::mrYes) {
        // The key is that of the grid's current row. With the list closed or empty it is 0, and
        // the update still runs, with 0 as its key.
        const double categoria = QryCategoriasHabilitadas->Active() && !QryCategoriasHabilitadas->IsEmpty()
            ? QryCategoriasHabilitadas->FieldByName(QStringLiteral("CATEGORIA"))->AsFloat()
            : 0;
        GravaCota(categoria, 0);
    }
    AtualizaCategorias();
}

} // namespace kalder
