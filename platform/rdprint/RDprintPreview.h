#pragma once

#include "rdprint/RDprint.h"

#include "vcl/Form.h"

#include <functional>

class QLabel;
class QScrollArea;

namespace vcl {
class TButton;
class TComboBox;
class TLabel;
} // namespace vcl

namespace rdprint {

// The preview of a job: its pages drawn as printed (TDesenhoPagina), one at a
// time, with the first, previous, next and last page, the page number, the
// zoom list of the report preview (page width first: a wide form shows
// whole) and "Imprime" when the caller gives it a print action.
// The window copies the pages, so the job may be discarded while it shows.
class TRDprintPreview : public vcl::TForm
{
public:
    TRDprintPreview(rtl::TComponent* owner, const TRDprint& Impressora);

    QString ClassName() const override { return QStringLiteral("TRDprintPreview"); }

    int Pagina() const { return pagina_; }
    int QtdePaginas() const { return int(paginas_.size()); }
    // Shows page `Pagina` (from 0), within the job's pages.
    void MostraPagina(int Pagina);
    // The entry of the zoom list (report::ZoomChoices) that draws the page.
    void AplicaZoom(int Indice);
    // The drawn page's size in pixels and the width the page area offers.
    QSize TamanhoImagem() const;
    int LarguraVisivel() const;
    // What "Imprime" does (it shows only when set); the preview stays open.
    void SetImprime(std::function<void()> Imprime);

    vcl::TButton* B_Primeira = nullptr;
    vcl::TButton* B_Anterior = nullptr;
    vcl::TButton* B_Proxima = nullptr;
    vcl::TButton* B_Ultima = nullptr;
    vcl::TComboBox* CB_Zoom = nullptr;
    vcl::TButton* B_Imprime = nullptr;
    vcl::TButton* B_Fechar = nullptr;
    vcl::TLabel* L_Pagina = nullptr;

private:
    void CB_ZoomChange(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);
    double Dpi() const;

    std::vector<TPagina> paginas_;
    TGeometria geometria_;
    int pagina_ = 0;
    int zoom_ = 0;
    std::function<void()> imprime_;
    QLabel* imagem_ = nullptr;
    QScrollArea* rolagem_ = nullptr;
};

} // namespace rdprint
