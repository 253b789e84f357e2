/*
 * Edits one criterion row through the item window's data source and query, with no dataset of its
 * own. The constructor builds three rows of bound controls, one panel each, and assigns the show
 * and save handlers. Showing the form puts today's date in a new row and sets the date panel's
 * visibility from the item window's radio buttons. Saving reads that visibility to choose which
 * inputs must be filled, then hands over to the inherited save, so the show step has to run first.
 */
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kalder2 {

// The owner must be non-null and already hold its data source, because the constructor reads it at
// once and both handlers go back to the owner later.
TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    TF_DigitacaoPedidoDetalheProduto* owner)
    : TF_DetailGrid5(owner)
    , F_DigitacaoPedidoDetalheProduto(owner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"));
    SetCaption(QStringLiteral("Detalhes Critério Expedição"));
    data::TDataSource* fonte = owner->DS_CriterioExpedicao;
    pnlData = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlData"));
    pnlData->SetCaption(QString());
    Label13 = forms::NovoRotulo(this, QStringLiteral("Label13"), QStringLiteral("Data Inicial"));
    AdrockDBDateTimeEdit1 = forms::NovoLigado<vcl::TDBDateEdit>(
        this, QStringLiteral("AdrockDBDateTimeEdit1"), fonte, QStringLiteral("DATA_INICIAL"));
    AdrockDBDateTimeEdit2 = forms::NovoLigado<vcl::TDBDateEdit>(
        this, QStringLiteral("AdrockDBDateTimeEdit2"), fonte, QStringLiteral("DATA_FINAL"));
    pnlNumeroLote = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlNumeroLote"));
    pnlNumeroLote->SetCaption(QString());
    Label2 = forms::NovoRotulo(this, QStringLiteral("Label2"), QStringLiteral("Número Lote"));
    DBEdit1 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit1"), fonte, QStringLiteral("NUMERO_LOTE"));
    Panel1 = rtl::Novo<vcl::TPanel>(this, QStringLiteral("Panel1"));
    Panel1->SetCaption(QString());
    Label14 = forms::NovoRotulo(this, QStringLiteral("Label14"), QStringLiteral("Quantidade"));
    DBEdit4 = forms::NovoLigado<vcl::TDBEdit>(
        this, QStringLiteral("DBEdit4"), fonte, QStringLiteral("QUANTIDADE"));

    SetClientWidth(380);
    SetClientHeight(150);
    // The button and the menu item are separate controls, so both are hidden to keep new rows from
    // being started here.
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    struct Linha
    {
        vcl::TPanel* painel;
        std::initializer_list<vcl::TControl*> controles;
    };
    // Panels stack from top to bottom in the order of this list. Each control is parented to its
    // panel and not to the form, so hiding pnlData also hides its label and both date edits.
    for (const Linha& l : {Linha{pnlData, {Label13, AdrockDBDateTimeEdit1, AdrockDBDateTimeEdit2}},
             Linha{pnlNumeroLote, {Label2, DBEdit1}}, Linha{Panel1, {Label14, DBEdit4}}}) {
        l.painel->SetParent(this);
        auto* h = new QHBoxLayout(l.painel->Widget());
        h->setContentsMargins(4, 2, 4, 2);
        for (vcl::TControl* c : l.controles) {
            c->SetParent(l.painel);
            h->addWidget(c->Widget());
        }
        h->addStretch();
        LayoutJanela()->addWidget(l.painel->Widget());
    }
    LayoutJanela()->addStretch();

    // Each handler calls its TF_DetailGrid5 counterpart itself, so the inherited show and save
    // steps depend on those calls staying in place.
    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    B_Grava->OnClick = [this](vcl::TObject* s) { B_GravaClick(s); };
    FirstTabField = DBEdit4;
    Created();
}

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao()
    = default;

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(vcl::TObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    data::TQuery* criterio = F_DigitacaoPedidoDetalheProduto->Q_CriterioExpedicao;
    // The insert state limits the defaults to a new row, so opening a stored criterion does not
    // overwrite its dates. Both ends get the same day, a range that passes the order test on
    // saving.
    if (criterio->State() == data::dsInsert && pnlData->Visible()) {
        const rtl::Variant hoje(rtl::TDateTime(rtl::Date()));
        criterio->FieldByName(QStringLiteral("data_inicial"))->SetValue(hoje);
        criterio->FieldByName(QStringLiteral("data_final"))->SetValue(hoje);
    }
    // Either of the two date radio buttons shows the panel. This visibility is also what
    // B_GravaClick later uses to tell a date criterion from a batch one.
    pnlData->SetVisible(F_DigitacaoPedidoDetalheProduto->RBDataProducao->Checked()
        || F_DigitacaoPedidoDetalheProduto->RbDataValidade->Checked());
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(vcl::TObject* Sender)
{
    data::TQuery* criterio = F_DigitacaoPedidoDetalheProduto->Q_CriterioExpedicao;
    // The focus step travels as a callback holding the control's pointer. CanFocus is asked first,
    // since VCL raises an error when focus is set on a hidden or disabled control.
    auto recusa = [this](const char* texto, vcl::TWinControl* foco) {
        forms::Recusa(this, QString::fromUtf8(texto), vcl::mtInformation, [foco] {
            if (foco->CanFocus())
                foco->SetFocus();
        });
    };
    // The typed text reaches the fields first.
    SetActiveControl(nullptr);
    // Equal dates pass: day 10 to day 10 is accepted, while day 10 to day 9 is refused with focus
    // on the initial date. The batch number is tested only when the date panel is hidden, and a
    // number made of spaces counts as empty because of the trim.
    if (pnlData->Visible()) {
        if (AdrockDBDateTimeEdit1->IsEmptyDate())
            recusa("Data Inicial Deve Ser Preenchida.", AdrockDBDateTimeEdit1);
        if (AdrockDBDateTimeEdit2->IsEmptyDate())
            recusa("Data Final Deve Ser Preenchida.", AdrockDBDateTimeEdit2);
        if (AdrockDBDateTimeEdit2->Date().Value < AdrockDBDateTimeEdit1->Date().Value)
            recusa("Data Inicial Deve Ser Menor Que a Data Final", AdrockDBDateTimeEdit1);
    } else if (pnlNumeroLote->Visible()
        && criterio->FieldByName(QStringLiteral("numero_lote"))->AsString().trimmed().isEmpty()) {
        recusa("Número do Lote dev ser Preenchido.", DBEdit1);
    }
    TF_DetailGrid5::B_GravaClick(Sender);
}

} // namespace kalder2
