#pragma once

#include "regras/ParametrosVendaEscritas.h"
#include "regras/ParametrosVendaVerificacoes.h"

#include "rtl/DateTime.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalder {

// The database jobs a parameters row switches on. Each block has two
// halves: its check, run in its slot of the save's checks (messages, the
// question, the hour and number columns written into the row), and its
// decision (is there a job, which number: drops, creates, the other
// companies' rows), taken in the checks and again in the save's write
// phase under the parameters' lock, where its writes run: a refused save
// leaves the job queue as it was, and two saves at once see each other.
// New job numbers come from a sequence, never from max(JOB) + 1.

// The other companies that keep a job kind on, by the kind's letter
// (Q_ValidaJob), and the block that copies a shared job's hour (and number)
// to them (the Q_Atualiza... statements).
QString SqlValidaJob();
QString SqlAtualizaJob(const QString& opcao, const QString& hora, const QString& job);

// J2 to J6: one template; what tells them apart.
enum class HoraExigida { Nenhuma, NaoZero, NaoNula };
struct TBlocoJob
{
    const char* Slot; // "J2"
    BlocoEscrita Bloco;
    const char* Letra; // of Q_ValidaJob
    const char* Opcao;
    const char* HoraTexto; // HH:MM, as the user edits it
    const char* Hora; // fraction of a day
    const char* NumeroJob;
    HoraExigida Exige;
    const char* MensagemHora;
    const char* FimPergunta;
    const char* Atualizacao; // the Q_Atualiza... statement's name; "" copies nothing
    bool DaEmpresa; // searched within the company
    bool RecriaSempre; // dropped at every save of an edited row
    const char* Corpo; // the job's work, inside the company frame; "" for J2
};
const std::vector<TBlocoJob>& BlocosJob();
const TBlocoJob& BlocoJob(const QString& slot);

// Shared by the blocks.
// tomorrow (the server's date) at `hora`
rtl::TDateTime PrimeiraExecucao(rtl::TDateTime servidor, double hora);
// "trunc(SYSDATE) + 1 +  " and the hour with a point, whatever the locale.
QString TextoIntervalo(double hora);
// p_what of the blocks; `rotina` is J5's routine.
extern const char* const kTextoJob1;
// `empresa` is the text of CODIGO_EMPRESA.
QString TextoJob(const TBlocoJob& bloco, const QString& empresa, const QString& rotina = {});
QString TextoJob7(const QString& empresa);

// J5's routine: the row of VORTA.ROTINA_BLOQUEIO_PERMITIDA that the typed
// text names, in the row's own spelling; "" when it names none. The text,
// blanks and tabs at its ends aside, must be ASCII letters, '_' and '.' only
// (no digit: Q_ValidaJob 'D' reads the company from the job text's digits),
// and is compared upper-cased in ASCII, so no locale rule changes the name.
QString RotinaBloqueioPermitida(rtl::TComponent* owner, const QString& rotina);

// The blocks' checks; each may add its writes to contexto.Escritas.
std::optional<TRecusaVerificacao> Job1(TContextoVerificacao& contexto);
std::optional<TRecusaVerificacao> JobModelo(const TBlocoJob& bloco, TContextoVerificacao& contexto);
std::optional<TRecusaVerificacao> Job7(TContextoVerificacao& contexto);

// Gives the slots J1 to J7 of the checks their blocks.
void PreencheJobs(std::vector<TPassoVerificacao>& passos);
// The save's checks with their job blocks: what a post runs.
std::vector<TPassoVerificacao> CatalogoGravacao();

} // namespace kalder
