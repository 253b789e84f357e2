#pragma once

#include "printing/CertificadoInspecao.h"
#include "printing/U_ImpressaoCompacta.h"

#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"

#include <QString>

#include <optional>

namespace data {
class TQuery;
}

namespace kalder2::printing {

// The extended family: one flow for six certificates and four guides. The
// edibility of the first order chooses one of two page geometries; the
// batches are stamped per row (certificates) or for the first row only
// (guides); the observation fills the last body lines, the free lines are
// struck out and the whole footer is printed again at every page break.

// The footer cells of one geometry, columns before the column shift.
struct TRodapeEstendido
{
    TPosicao Notas, Serie, TotalPeso, TotalQuantidade, Temperatura;
    TPosicao Embarque, Remetente, Marca, Consignatario, Origem, Embarcador;
    TPosicao Transporte, Destino, HoraLacre, NumeroLacre, Vias;
    TPosicao Cidade, Dia, Mes, Ano;
};

// Which date the city and date line shows.
enum class TDataRodape {
    Emissao, // always the issue date
    ImprimeDados, // the issue date when IMPRIME_DADOS_CERTIFICADO is 1, else today
    ImprimeDadosNasQuebras, // as ImprimeDados at the page breaks; the issue date in the last footer
};

struct TGeometriaEstendida
{
    int PrimeiraLinha; // P
    int LinhasCorpo; // N
    int ColDescricao, ColPeso, ColQuantidade, ColNatureza;
    TRodapeEstendido Rodape;
    TDataRodape DataRodape = TDataRodape::Emissao;
    // The year's column in the last footer when IMPRIME_DADOS_CERTIFICADO is 1; 0: none.
    int ColunaAnoFinalImprimeDados = 0;
};

// The issue date when edit_data_emissao holds none.
enum class TEmissaoPadrao { PrimeiraLinha, Hoje };

// When a footer is printed: its texts and columns may differ.
enum class TMomentoRodape { QuebraLinha, QuebraObservacao, Final };

// The footer items a member may move.
enum class TItemRodape { Consignatario, Destino, NumeroLacre };

class TExecucaoEstendida;

// One member of the family.
struct TMembroEstendido
{
    const char* Rotina;
    bool Guia; // stamps once, for the first row
    const char* TagComestivel; // nullptr: none
    const char* TagBloco; // the stamping block's head; nullptr: none
    const char* TagLinhas; // inside its loop and update lines; nullptr: none
    int Deslocamento; // S
    int LarguraObservacao; // characters of an observation and a struck-out line
    TEmissaoPadrao Emissao;
    const char* CampoTransporte; // printed after "ROD: "
    bool MemoSemTrim; // the memo is joined untrimmed
    TGeometriaEstendida Comestivel, Inedivel;
    // Printer set-up before printing; nullptr: the page the host set up.
    const rdprint::TGeometria* Impressora = nullptr;
    bool ImpressoraAntesComestivel = false;
    int LimiteConsignatario = 0; // 0: no cut
    bool SemHoraLacreXXXXXX = false; // "XXXXXX" when there is no seal time
    bool AnoDoisDigitos = false;
    bool OrigemSemEdtSIF = false;
    // Quirks the member names; nullptr for none.
    void (*AjustaCabecalho)(TExecucaoEstendida&) = nullptr; // after the header values
    int (*MoveColuna)(const TExecucaoEstendida&, TItemRodape, bool Digitado, int Coluna) = nullptr;
};

// One print of a member: what the footers and quirks read.
class TExecucaoEstendida
{
public:
    TExecucaoEstendida(TCertificadoInspecao& Janela, const TMembroEstendido& Membro);

    TCertificadoInspecao& Janela;
    const TMembroEstendido& Membro;
    rdprint::TRDprint& RDprint1;
    data::TQuery& Relatorio;

    bool Comestivel = false;
    const TGeometriaEstendida* Geometria = nullptr;
    int LinhaAtual = 0;
    double TotalPeso = 0;
    double TotalQuantidade = 0;
    QString Consignatario, Embarcador, Remetente;
    rtl::TDateTime Emissao = 0;
    int CodigoEmpresa = 0; // of the first row
    TMomentoRodape Momento = TMomentoRodape::Final;

    // Text at a line and a column before the shift; a cell the page refuses is an error.
    void Imp(int Linha, int Coluna, const QString& Texto);
    void Imp(const TPosicao& Posicao, const QString& Texto);
};

// The observation lines reserved for a text: one per Largura characters, at most 8.
int LinhasReservadas(int Tamanho, int Largura);

// The edibility of the products of an order: true when any is edible,
// whatever the order of the rows; nullopt when the order has none.
std::optional<bool> ComestivelPedido(TCertificadoInspecao& Janela, const char* Tag, int SequencialPedido);

// Stamps the batches of an order and product whose SIF is their company's.
void CarimbaLotesPedido(TCertificadoInspecao& Janela, const TMembroEstendido& Membro, int SequencialPedido,
    int SequencialProduto, const QString& TipoDocumento);

// The flow. Without products for the current row's order: "Não há produtos
// para imprimir!" and the silent abort, before anything is printed or stamped.
void ImprimeEstendido(TCertificadoInspecao& Janela, const TMembroEstendido& Membro);

// The footer of the current page.
void ImprimeRodapeEstendido(TExecucaoEstendida& Execucao, TMomentoRodape Momento);

// The members, by routine name; nullptr when unknown.
const TMembroEstendido* MembroEstendido(const QString& Rotina);

// The routines of the members.
void impressao_certificado_sanitario_venzor(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_venzor_vandrel(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_venzor_tolmira(TCertificadoInspecao** Janela);
void ImpressaoCertificadoSanitarioVenzorBrenzal(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_quelvin(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_fostera(TCertificadoInspecao** Janela);
void impressao_guia_transito_venzor(TCertificadoInspecao** Janela);
void impressao_guia_transito_venzor_vandrel(TCertificadoInspecao** Janela);
void ImpressaoGuiaTransitoVenzorBrenzal(TCertificadoInspecao** Janela);
void impressao_guia_transito_lumbrea(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
