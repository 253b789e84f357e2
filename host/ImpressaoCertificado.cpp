/*
 * Runs a certificate export as an all-or-nothing print. Executa opens the jobs, begins a unit on
 * the session, runs the export and then shows the previews or the print dialog. Two scope guards,
 * Fecha and TUnidade, clean up on the way out, so an early return or an exception needs no
 * handling of its own. Only a completed print reaches Termina(true) and the commit.
 */
#include "host/ImpressaoCertificado.h"

#include "data/Database.h"
#include "data/PgSession.h"
#include "rdprint/EnvioImpressao.h"
#include "rdprint/FilaImpressao.h"
#include "rdprint/RDprintPreview.h"
#include "vcl/Form.h"
#include "vcl/PrintDialog.h"

#include <memory>

namespace host {

using kalder2::printing::TResultadoImpressao;

namespace {

bool TemTexto(const rdprint::TRDprint& Impressora)
{
    // One page whose last line is above 0 is enough; a printer without any is left out of preview
    // and printing.
    for (const rdprint::TPagina& pagina : Impressora.Paginas()) {
        if (pagina.UltimaLinha() > 0)
            return true;
    }
    return false;
}

// The session's unit of one print: undone unless it is kept.
class TUnidade
{
public:
    explicit TUnidade(data::PgSession& Sessao)
        : sessao_(Sessao)
    {
        sessao_.BeginUnit();
    }
    ~TUnidade()
    {
        if (!fim_) {
            // The destructor may run while another exception unwinds, and a throw from it would
            // end the program, so a failed undo is only logged.
            try {
                sessao_.EndUnit(false);
            } catch (...) {
                qWarning("velmoro: a print could not be undone");
            }
        }
    }
    void Termina(bool Mantem)
    {
        // Set before EndUnit: if that call throws, the destructor does not end the same unit
        // again.
        fim_ = true;
        sessao_.EndUnit(Mantem);
    }

private:
    data::PgSession& sessao_;
    bool fim_ = false;
};

} // namespace

TTrabalhoCertificado::TTrabalhoCertificado(
    vcl::TForm& Janela, data::TDatabase& Banco, rdprint::TFilaImpressao& Fila)
    : janela_(Janela)
    , banco_(Banco)
    , fila_(Fila)
{ }

bool TTrabalhoCertificado::Executa(const std::vector<rdprint::TRDprint*>& Impressoras,
    TDestinoImpressao Destino, const std::function<TResultadoImpressao()>& Exportacao)
{
    for (rdprint::TRDprint* impressora : Impressoras)
        impressora->Abrir();
    // Declared before unidade, so on leaving the unit is ended first and the jobs are closed after
    // it.
    struct Fecha
    {
        const std::vector<rdprint::TRDprint*>& impressoras;
        ~Fecha()
        {
            for (rdprint::TRDprint* impressora : impressoras)
                impressora->Fechar();
        }
    } fecha{Impressoras};

    TUnidade unidade(banco_.Session());
    if (Exportacao() != TResultadoImpressao::Impresso)
        return false;

    std::vector<rdprint::TRDprint*> usadas;
    for (rdprint::TRDprint* impressora : Impressoras) {
        if (TemTexto(*impressora))
            usadas.push_back(impressora);
    }
    // The print dialog, then each job to the printer or file chosen there.
    auto imprime = [&]() -> bool {
        vcl::TPrintDialog dialogo(&janela_);
        dialogo.MinPage = 1;
        // The range comes from the first used printer alone, and is 1 when no printer has text.
        dialogo.MaxPage = usadas.empty() ? 1 : int(usadas.front()->Paginas().size());
        if (!dialogo.Execute())
            return false;
        for (std::size_t i = 0; i < usadas.size(); ++i) {
            // For the second job "lote.pdf" becomes "lote-2.pdf" and "lote" becomes "lote-2"; an
            // empty name stays empty.
            QString arquivo = dialogo.FileName;
            // A second form of the same print gets a file of its own.
            if (i > 0 && !arquivo.isEmpty())
                arquivo.insert(arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                        ? arquivo.size() - 4
                        : arquivo.size(),
                    QStringLiteral("-%1").arg(i + 1));
            rdprint::EnviaTrabalho(*usadas[i], {dialogo.PrinterName, arquivo, dialogo.Copies}, fila_);
        }
        return true;
    };
    // The preview's callback may run several times; one completed print sets this, and a dialog
    // cancelled later does not clear it.
    bool impresso = false;
    if (Destino == TDestinoImpressao::Visualizar) {
        // Printing from a preview prints the whole print, as "Imprime" does, as
        // often as it is asked.
        for (rdprint::TRDprint* impressora : usadas) {
            auto* preview = new rdprint::TRDprintPreview(&janela_, *impressora);
            std::unique_ptr<rdprint::TRDprintPreview> libera(preview);
            preview->SetImprime([&] {
                if (imprime())
                    impresso = true;
            });
            preview->ShowModal();
        }
    } else {
        impresso = imprime();
    }
    if (!impresso)
        return false;
    unidade.Termina(true);
    banco_.Commit();
    return true;
}

} // namespace host
