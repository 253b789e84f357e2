/*
 * Lays out two user grids, one above the other, each with an add and a delete button, and hands
 * every click to the list behind the grid. One lambda in the constructor builds a whole group and
 * gives back its buttons and grid through reference parameters, so both groups get the same
 * layout. The class keeps no data of its own: a grid shows its list's Fonte, and the list's
 * Adiciona and Exclui do the work.
 */
#include "vendas/abas/AbaPermissoesGerais.h"

#include "vendas/dialogos/ListaFilhaParametros.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "forms/Componentes.h"

#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

// Both lists are kept by reference and used again at each click, so they must outlive this object.
// The click handlers capture this, so the object must in turn live as long as its buttons can be
// clicked.
TAbaPermissoesGerais::TAbaPermissoesGerais(TJanelaParametros& janela, TListaFilhaParametros& remocaoPedido,
    TListaFilhaParametros& cancelamentoRomaneio)
    : remocaoPedido_(remocaoPedido)
    , cancelamentoRomaneio_(cancelamentoRomaneio)
{
    rtl::TComponent* dono = &janela;
    // "Permissões": the two lists share the sub-tab's height.
    vcl::TTabSheet* permissoes = janela.Aba(QStringLiteral("Parâmetros Gerais/Permissões"));
    QBoxLayout* alturas = LayoutVertical(permissoes);
    // The last three parameters are references to pointers: the lambda fills the members its
    // caller names, and the OnClick lines below depend on that having happened.
    auto lista = [&](const char* nomeGrupo, const char* caption, TListaFilhaParametros& l,
                     const char* nomeGrade, const char* adiciona, const char* exclui,
                     vcl::TSpeedButton*& bAdiciona, vcl::TSpeedButton*& bExclui, vcl::TcxGrid*& grade) {
        vcl::TGroupBox* g = NovoGrupo(dono, QLatin1String(nomeGrupo), QString::fromUtf8(caption), permissoes);
        // The buttons beside the list: both lists fit the page's height.
        auto* linha = NovoPainel(dono, QLatin1String(nomeGrupo) + QStringLiteral("Linha"), g, true);
        grade = NovaGrade(dono, QLatin1String(nomeGrade), l.Fonte, {{"USUARIO", "Usuário"}}, linha);
        auto* botoes = NovoPainel(dono, QLatin1String(nomeGrupo) + QStringLiteral("Botoes"), linha);
        bAdiciona = forms::NovoBotao(dono, adiciona, "Adicionar", botoes);
        bExclui = forms::NovoBotao(dono, exclui, "Excluir", botoes);
        Preenche(botoes);
        // Only the grid gets a stretch factor here, so the spare room goes to the list and not to
        // the buttons.
        LayoutVertical(linha)->setStretchFactor(grade->Widget(), 1);
        LayoutVertical(g)->setStretchFactor(linha->Widget(), 1);
        return g;
    };
    gbCancelamentoRomaneio
        = lista("gbCancelamentoRomaneio", "Cancelamento de Romaneio", cancelamentoRomaneio_,
            "CXG_CancelamentoRomaneio", "B_AddUserCancelRomaneio", "B_ExcluiUserCancelRomaneio",
            B_AddUserCancelRomaneio, B_ExcluiUserCancelRomaneio, CXG_CancelamentoRomaneio);
    gbRemocaoPedido = lista("gbRemocaoPedido", "Remoção Pedidos Romaneio", remocaoPedido_,
        "CXG_RemocaoPedido", "B_AddUserRemovePedido", "B_ExcluiUserRemovePedido", B_AddUserRemovePedido,
        B_ExcluiUserRemovePedido, CXG_RemocaoPedido);
    // Equal factors share the height evenly whatever the number of users: of 600 pixels each group
    // gets about 300, as far as minimum sizes allow.
    alturas->setStretch(0, 1);
    alturas->setStretch(1, 1);

    B_AddUserRemovePedido->OnClick = [this](vcl::TObject* s) { B_AddUserRemovePedidoClick(s); };
    B_ExcluiUserRemovePedido->OnClick = [this](vcl::TObject* s) { B_ExcluiUserRemovePedidoClick(s); };
    B_AddUserCancelRomaneio->OnClick = [this](vcl::TObject* s) { B_AddUserCancelRomaneioClick(s); };
    B_ExcluiUserCancelRomaneio->OnClick = [this](vcl::TObject* s) { B_ExcluiUserCancelRomaneioClick(s); };
}

void TAbaPermissoesGerais::B_AddUserRemovePedidoClick(vcl::TObject*)
{
    remocaoPedido_.Adiciona();
}

void TAbaPermissoesGerais::B_ExcluiUserRemovePedidoClick(vcl::TObject*)
{
    remocaoPedido_.Exclui();
}

void TAbaPermissoesGerais::B_AddUserCancelRomaneioClick(vcl::TObject*)
{
    cancelamentoRomaneio_.Adiciona();
}

void TAbaPermissoesGerais::B_ExcluiUserCancelRomaneioClick(vcl::TObject*)
{
    cancelamentoRomaneio_.Exclui();
}

} // namespace kalder
