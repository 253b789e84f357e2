#pragma once

#include "rtl/Variant.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace data {
class TDataSet;
}
namespace rtl {
class TComponent;
}
namespace vcl {
class TForm;
}

namespace kalder {

class TEscritasGravacao;

// The box a refused check shows: E an error, W a warning, P a plain box.
enum class TipoMensagem { Nenhuma, Erro, Aviso, Simples };

// What the save does when a check refuses the row.
struct TRecusaVerificacao
{
    QString Mensagem; // empty: no box (the control's own check has spoken)
    TipoMensagem Tipo = TipoMensagem::Nenhuma;
    QString Foco; // a control of the window, by name
    QString Grade; // a vertical grid whose row named LinhaGrade becomes the focused row
    QString LinhaGrade; // the row's field name or caption
    QString Aba; // tab captions to bring to front, "Frete/Fechamento Frete de Venda"
    bool SoAvisa = false; // the box only: the save goes on
    int Passo = 0; // the step refusing, when the rule covers the next ones too
};

// What a save's checks read and act on. The window and the queries are
// optional: a few checks read a control of the window by name (a control
// not found is skipped); without Foca a refusal shows its box and brings no
// tab to front and focuses nothing.
struct TContextoVerificacao
{
    TContextoVerificacao(data::TDataSet& linha, vcl::TForm* janela, TEscritasGravacao& escritas);

    data::TDataSet& Linha; // MainTable, in insert or edit
    vcl::TForm* Janela;
    TEscritasGravacao& Escritas;
    rtl::TComponent* Owner; // for the lookups and the boxes: the window, else the row
    // The window brings the refusal's tab to front and focuses its control,
    // after the box.
    std::function<void(const TRecusaVerificacao&)> Foca;

    int PlanoContasUnificado = 0; // VORTA.CONFIG_VORTA's, read when the detail window shows
    bool SemAlteracao = false; // the session's NO_UPDATE
    data::TDataSet* Q_Empresa = nullptr; // the company chosen in the detail window
    data::TDataSet* Q_ContaContabil = nullptr;
    data::TDataSet* Q_ContaContabilAnt = nullptr;
    data::TDataSet* Q_ObservacaoBloqueioDevolucao = nullptr;
    data::TDataSet* Q_ClientesSafeTrace = nullptr; // read afresh; without it a query of its own

    // The detail window's shared checks; an empty one is not run.
    std::function<bool(bool descentralizada, double codigoEmpresa)> ExisteInconsistenciaNumeroTabela;
    std::function<void(double empenho)> VerificaContaContabil;
    std::function<bool()> CalculoFaturamentoMetodoM;

    // The row, as the checks read it: a null number reads 0, a null text "".
    double Valor(const QString& coluna) const;
    bool Nulo(const QString& coluna) const;
    QString Texto(const QString& coluna) const;
    bool Branco(const QString& coluna) const { return Texto(coluna).trimmed().isEmpty(); }
    // Inserting, or the value differs from the one read from the database.
    bool Alterado(const QString& coluna) const;
    void Define(const QString& coluna, const rtl::Variant& valor);
    void Limpa(const QString& coluna) { Define(coluna, rtl::Variant::Null()); }
};

// One step of the save's checks: its number (0 for a job slot, named in
// Slot), the tab the user edits it on, and its rule. A rule derives columns
// and gives nothing, or gives the refusal.
struct TPassoVerificacao
{
    int Numero = 0;
    QString Slot;
    QString Aba;
    std::function<std::optional<TRecusaVerificacao>(TContextoVerificacao&)> Regra;
};

// Steps 1 to 71, slots J1 and J2, step 72, slots J3 to J7, steps 73 to 102.
std::vector<TPassoVerificacao> CatalogoVerificacoes();
// Gives a job slot its rule.
void PreencheSlot(std::vector<TPassoVerificacao>& passos, const QString& slot,
    std::function<std::optional<TRecusaVerificacao>(TContextoVerificacao&)> regra);

// Runs the steps in order. The first refusal shows its box, brings its tab
// to front, focuses its control and abandons the post (EAbort); a warning
// that only warns lets the steps go on. The number of the refusing step is
// left in *recusou when given.
void VerificaParametrosVenda(
    TContextoVerificacao& contexto, const std::vector<TPassoVerificacao>& passos, int* recusou = nullptr);

// Step 12's rule on the DANFE text: false (with its warning) when the start
// tag of the final-consumer passage is present and the end tag missing or
// before it.
bool ValidaTrechoConsumidorFinal(const QString& texto);
extern const char* const kMensagemTrechoConsumidorFinal;

// A lookup's value read as a number, locale-proof; 0 when it is none.
double ValorNumerico(const rtl::Variant& valor);

} // namespace kalder
