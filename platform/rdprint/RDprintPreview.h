#pragma once

#include "rdprint/RDprint.h"

#include "vcl/Form.h"

class QLabel;
class QScrollArea;

namespace vcl {
class TButton;
class TLabel;
} // namespace vcl

namespace rdprint {

// The preview of a job: its pages drawn as printed (TDesenhoPagina), one at a
// time, with the first, previous, next and last page and the page number.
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

    vcl::TButton* B_Primeira = nullptr;
    vcl::TButton* B_Anterior = nullptr;
    vcl::TButton* B_Proxima = nullptr;
    vcl::TButton* B_Ultima = nullptr;
    vcl::TButton* B_Fechar = nullptr;
    vcl::TLabel* L_Pagina = nullptr;

private:
    std::vector<TPagina> paginas_;
    TGeometria geometria_;
    int pagina_ = 0;
    QLabel* imagem_ = nullptr;
    QScrollArea* rolagem_ = nullptr;
};

} // namespace rdprint
