/*
 * Shows a copied print job one page at a time, scaled to the chosen zoom. Buttons and zoom list
 * both end in MostraPagina, which fixes the page index, asks Dpi for the resolution, draws the
 * page into the label and updates the caption and buttons. Dpi measures the page at pagina_, so
 * the index has to be valid before it is called. The fitting zooms use the window's size at the
 * moment of drawing.
 */
#include "rdprint/RDprintPreview.h"

#include "rdprint/ImagemPagina.h"

#include "report/Viewer.h"
#include "report/ViewerCommands.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace rdprint {

namespace {

// The resolution at 100 percent; a zoom of 150 percent gives 96 * 150 / 100 = 144.
constexpr double kDpiNormal = 96;

} // namespace

TRDprintPreview::TRDprintPreview(rtl::TComponent* owner, const TRDprint& Impressora)
    : vcl::TForm(owner)
    , paginas_(Impressora.Paginas())
    , geometria_(Impressora.Geometria())
{
    SetName(QStringLiteral("F_RDprintPreview"));
    SetCaption(Impressora.Titulo.isEmpty() ? QStringLiteral("Visualização")
                                           : QStringLiteral("Visualização - %1").arg(Impressora.Titulo));
    auto botao = [this](const char* nome, const char* texto) {
        auto* b = new vcl::TButton(this);
        b->SetName(QLatin1String(nome));
        b->SetCaption(QString::fromUtf8(texto));
        return b;
    };
    B_Primeira = botao("B_Primeira", "|<");
    B_Anterior = botao("B_Anterior", "<");
    B_Proxima = botao("B_Proxima", ">");
    B_Ultima = botao("B_Ultima", ">|");
    CB_Zoom = new vcl::TComboBox(this);
    CB_Zoom->SetName(QStringLiteral("CB_Zoom"));
    CB_Zoom->SetHint(QStringLiteral("Zoom"));
    for (const QString& zoom : report::ZoomChoices())
        CB_Zoom->Items()->Add(zoom);
    CB_Zoom->SetItemIndex(0);
    B_Imprime = botao("B_Imprime", "&Imprime");
    B_Imprime->SetVisible(false);
    B_Fechar = botao("B_Fechar", "&Fechar");
    L_Pagina = new vcl::TLabel(this);
    L_Pagina->SetName(QStringLiteral("L_Pagina"));
    // Neither widget gets a parent here: setWidget hands the label to the scroll area, and the
    // window's layout adopts the scroll area below.
    imagem_ = new QLabel;
    rolagem_ = new QScrollArea;
    rolagem_->setWidget(imagem_);
    rolagem_->setAlignment(Qt::AlignHCenter);
    rolagem_->setBackgroundRole(QPalette::Dark);

    auto* barra = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(B_Primeira), static_cast<QWidget*>(B_Anterior),
             static_cast<QWidget*>(L_Pagina), static_cast<QWidget*>(B_Proxima),
             static_cast<QWidget*>(B_Ultima), static_cast<QWidget*>(CB_Zoom)})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(B_Imprime);
    barra->addWidget(B_Fechar);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(barra);
    corpo->addWidget(rolagem_, 1);
    resize(1000, 700);

    B_Primeira->OnClick = [this](rtl::TObject*) { MostraPagina(0); };
    B_Anterior->OnClick = [this](rtl::TObject*) { MostraPagina(pagina_ - 1); };
    B_Proxima->OnClick = [this](rtl::TObject*) { MostraPagina(pagina_ + 1); };
    B_Ultima->OnClick = [this](rtl::TObject*) { MostraPagina(QtdePaginas() - 1); };
    CB_Zoom->OnChange = [this](rtl::TObject* s) { CB_ZoomChange(s); };
    B_Imprime->OnClick = [this](rtl::TObject* s) { B_ImprimeClick(s); };
    B_Fechar->OnClick = [this](rtl::TObject*) { Close(); };
    // Comes after the widgets, the layout and resize, because drawing writes to the label and
    // buttons and the fitting zooms read the window's size.
    MostraPagina(0);
    Created();
}

void TRDprintPreview::SetImprime(std::function<void()> Imprime)
{
    imprime_ = std::move(Imprime);
    // An empty function hides the button again.
    B_Imprime->SetVisible(bool(imprime_));
}

void TRDprintPreview::B_ImprimeClick(rtl::TObject*)
{
    if (imprime_)
        imprime_();
}

void TRDprintPreview::CB_ZoomChange(rtl::TObject*)
{
    AplicaZoom(CB_Zoom->ItemIndex());
}

void TRDprintPreview::AplicaZoom(int Indice)
{
    report::ZoomMode modo;
    int percentual = 0;
    // An index the zoom list does not know leaves the zoom and the drawn page as they were.
    if (!report::ZoomChoiceSetting(Indice, modo, percentual))
        return;
    zoom_ = Indice;
    // The list is moved only when it shows another entry, as after a direct call; from
    // CB_ZoomChange it already matches.
    if (CB_Zoom->ItemIndex() != Indice)
        CB_Zoom->SetItemIndex(Indice);
    MostraPagina(pagina_);
}

int TRDprintPreview::LarguraVisivel() const
{
    // From the window's width, which a window not laid out yet already has:
    // less the margins, the page area's frame and a vertical scroll bar.
    const QMargins margens = layout() ? layout()->contentsMargins() : QMargins();
    // The scroll bar's width is taken off whether or not the bar shows, so the fit does not depend
    // on it. The floor of 100 below keeps the scale positive in a very narrow window.
    const int largura = width() - margens.left() - margens.right() - 2 * rolagem_->frameWidth()
        - rolagem_->verticalScrollBar()->sizeHint().width();
    return std::max(100, largura);
}

double TRDprintPreview::Dpi() const
{
    report::ZoomMode modo;
    int percentual = 100;
    if (!report::ZoomChoiceSetting(zoom_, modo, percentual) || paginas_.empty())
        return kDpiNormal;
    if (modo == report::ZoomMode::Percentage)
        return kDpiNormal * percentual / 100.0;
    // The page is measured at 96 dpi and the resolution scaled by the ratio: a page 800 pixels
    // wide in an area of 1000 gives 999 / 800 = 1.249, about 120 dpi.
    const QSize normal = TDesenhoPagina(geometria_, kDpiNormal).Tamanho(paginas_[pagina_]);
    // One pixel short of the area: the drawn width rounds up.
    double escala = double(LarguraVisivel() - 1) / normal.width();
    if (modo == report::ZoomMode::WholePage) {
        const QMargins margens = layout() ? layout()->contentsMargins() : QMargins();
        // The button row is taken as the height of B_Fechar plus one layout spacing.
        const int altura = std::max(100,
            height() - margens.top() - margens.bottom() - 2 * rolagem_->frameWidth()
                - B_Fechar->Widget()->sizeHint().height() - (layout() ? layout()->spacing() : 0));
        // The smaller of the two ratios wins, so neither width nor height overflows the area.
        escala = std::min(escala, double(altura) / normal.height());
    }
    return kDpiNormal * escala;
}

QSize TRDprintPreview::TamanhoImagem() const
{
    return imagem_->size();
}

void TRDprintPreview::MostraPagina(int Pagina)
{
    // Leaves before the clamp, whose upper bound would be -1 without pages, below its lower bound.
    if (paginas_.empty()) {
        L_Pagina->SetCaption(QStringLiteral("Nenhuma página"));
        return;
    }
    // With 3 pages a request for page 3 shows index 2, and -1 shows index 0.
    pagina_ = std::clamp(Pagina, 0, QtdePaginas() - 1);
    const TDesenhoPagina desenho(geometria_, Dpi());
    imagem_->setPixmap(QPixmap::fromImage(desenho.Imagem(paginas_[pagina_])));
    // The scroll area does not resize its widget by default, so the label has to take the pixmap's
    // size itself for scrolling to cover the page.
    imagem_->adjustSize();
    L_Pagina->SetCaption(QStringLiteral("Página %1 de %2").arg(pagina_ + 1).arg(QtdePaginas()));
    B_Primeira->SetEnabled(pagina_ > 0);
    B_Anterior->SetEnabled(pagina_ > 0);
    B_Proxima->SetEnabled(pagina_ < QtdePaginas() - 1);
    B_Ultima->SetEnabled(pagina_ < QtdePaginas() - 1);
}

} // namespace rdprint
