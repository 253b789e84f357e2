/*
 * Builds the form for one freight modality: a code, a description and a choice of transport type.
 * The three controls are bound to the data source handed in by the caller, so what the user types
 * goes straight into that list's current row, and this class holds no data and no rules of its
 * own. Loading, checking and saving are left to the base form and to the dataset behind the
 * source.
 */
#include "vendas/dialogos/U_ParametrosVendaDetalheModalidadeFrete.h"

#include "vendas/controles/ControlesAbas.h"

#include "forms/Componentes.h"

#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <QBoxLayout>

namespace kalder {

TF_ParametrosVendaDetalheModalidadeFrete* F_ParametrosVendaDetalheModalidadeFrete = nullptr;

TF_ParametrosVendaDetalheModalidadeFrete::TF_ParametrosVendaDetalheModalidadeFrete(
    rtl::TComponent* owner, data::TDataSource* fonte)
    : TCF_DetailGridXE(owner)
{
    auto* corpo = NovoPainel(this, QStringLiteral("pnlModalidadeFrete"), this);
    // Makes one labelled edit. The fixed label width of 100 lines up the edits under each other.
    // Captions are read as UTF-8 because of their accents: read as Latin-1, the "ó" of "Código"
    // would come out as two characters. Object and field names are plain ASCII.
    auto linha = [&](const char* nome, const char* caption, const char* campo, int largura) {
        auto* l = NovoPainel(this, QLatin1String(nome) + QStringLiteral("Linha"), corpo, true);
        auto* r = forms::NovoRotulo(
            this, QStringLiteral("lbl") + QLatin1String(nome), QString::fromUtf8(caption));
        r->SetAlignment(vcl::taRightJustify);
        r->Widget()->setFixedWidth(100);
        r->SetParent(l);
        auto* e = forms::NovoLigado<vcl::TDBEdit>(this, QLatin1String(nome), fonte, QLatin1String(campo));
        e->Widget()->setFixedWidth(largura);
        e->SetParent(l);
        r->SetFocusControl(e);
        Preenche(l);
        return e;
    };
    edtCodigoModalidadeFrete = linha("edtCodigoModalidadeFrete", "Código", "CODIGO_MODALIDADE_FRETE", 40);
    edtDescricaoModalidadeFrete = linha("edtDescricaoModalidadeFrete", "Descrição", "DESCRICAO", 340);
    // Each caption is paired with the code kept in TIPO_TRANSPORTE, so "Terceiro" stands for "T";
    // changing a code here would leave stored rows without a matching option.
    rgTipoTransporte = NovoGrupoOpcoes(this, QStringLiteral("rgTipoTransporte"), fonte, "TIPO_TRANSPORTE",
        QStringLiteral("Tipo Transporte"), {{"Próprio", "P"}, {"Terceiro", "T"}, {"-", "X"}}, corpo, 3);
    Preenche(corpo);
    // Below the tool bar, taking the free space.
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout())) {
        layout->removeWidget(corpo->Widget());
        layout->insertWidget(1, corpo->Widget(), 1);
        if (QLayoutItem* livre = layout->itemAt(layout->count() - 1); livre && livre->spacerItem())
            delete layout->takeAt(layout->count() - 1);
    }

    SetName(QStringLiteral("F_ParametrosVendaDetalheModalidadeFrete"));
    SetCaption(QStringLiteral("Detalhes Modalidade Frete"));
    resize(470, 169);
    Created();
    FirstTabField = edtCodigoModalidadeFrete;
}

TF_ParametrosVendaDetalheModalidadeFrete::~TF_ParametrosVendaDetalheModalidadeFrete()
{
    BeforeDestruction();
}

} // namespace kalder
