#pragma once

#include "kalder2/printing/CertificadoInspecao.h"

#include <QString>

#include <functional>
#include <vector>

namespace data {
class TDatabase;
}
namespace rdprint {
class TFilaImpressao;
class TRDprint;
} // namespace rdprint
namespace vcl {
class TForm;
}

namespace host {

enum class TDestinoImpressao { Visualizar, Imprimir };

// One print of a certificate window: the export runs inside a unit of the
// session, so what the layout writes (the batch stamps) is committed only
// after the pages went to the printer or the PDF file chosen in the print
// dialog (from "Imprime" or from the preview's "Imprime"); a preview closed
// without printing, a cancelled print, a refusal or an error undoes it and
// discards the job. The printers' jobs are
// opened before the export and closed afterwards.
class TTrabalhoCertificado
{
public:
    TTrabalhoCertificado(vcl::TForm& Janela, data::TDatabase& Banco, rdprint::TFilaImpressao& Fila);

    // Runs Exportacao and sends its pages to Destino; true when the pages
    // were printed (also from the preview) and the stamps committed.
    bool Executa(const std::vector<rdprint::TRDprint*>& Impressoras, TDestinoImpressao Destino,
        const std::function<kalder2::printing::TResultadoImpressao()>& Exportacao);

private:
    vcl::TForm& janela_;
    data::TDatabase& banco_;
    rdprint::TFilaImpressao& fila_;
};

} // namespace host
