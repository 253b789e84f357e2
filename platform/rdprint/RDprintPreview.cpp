#include "rdprint/RDprintPreview.h"

#include "rdprint/ImagemPagina.h"

#include "vcl/Button.h"
#include "vcl/Label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace rdprint {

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
    B_Fechar = botao("B_Fechar", "&Fechar");
    L_Pagina = new vcl::TLabel(this);
    L_Pagina->SetName(QStringLiteral("L_Pagina"));
    imagem_ = new QLabel;
    rolagem_ = new QScrollArea;
    rolagem_->setWidget(imagem_);
    rolagem_->setBackgroundRole(QPalette::Dark);

    auto* barra = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(B_Primeira), static_cast<QWidget*>(B_Anterior),
             static_cast<QWidget*>(L_Pagina), static_cast<QWidget*>(B_Proxima),
             static_cast<QWidget*>(B_Ultima)})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(B_Fechar);
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(barra);
    corpo->addWidget(rolagem_, 1);
    resize(1000, 700);

    B_Primeira->OnClick = [this](rtl::TObject*) { MostraPagina(0); };
    B_Anterior->OnClick = [this](rtl::TObject*) { MostraPagina(pagina_ - 1); };
    B_Proxima->OnClick = [this](rtl::TObject*) { MostraPagina(pagina_ + 1); };
    B_Ultima->OnClick = [this](rtl::TObject*) { MostraPagina(QtdePaginas() - 1); };
    B_Fechar->OnClick = [this](rtl::TObject*) { Close(); };
    MostraPagina(0);
    Created();
}

void TRDprintPreview::MostraPagina(int Pagina)
{
    if (paginas_.empty()) {
        L_Pagina->SetCaption(QStringLiteral("Nenhuma página"));
        return;
    }
    pagina_ = std::clamp(Pagina, 0, QtdePaginas() - 1);
    const TDesenhoPagina desenho(geometria_, 96);
    imagem_->setPixmap(QPixmap::fromImage(desenho.Imagem(paginas_[pagina_])));
    imagem_->adjustSize();
    L_Pagina->SetCaption(QStringLiteral("Página %1 de %2").arg(pagina_ + 1).arg(QtdePaginas()));
    B_Primeira->SetEnabled(pagina_ > 0);
    B_Anterior->SetEnabled(pagina_ > 0);
    B_Proxima->SetEnabled(pagina_ < QtdePaginas() - 1);
    B_Ultima->SetEnabled(pagina_ < QtdePaginas() - 1);
}

} // namespace rdprint
