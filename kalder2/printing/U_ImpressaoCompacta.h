#pragma once

#include "printing/CertificadoInspecao.h"

#include "rdprint/Pagina.h"
#include "rtl/DateTime.h"

#include <QString>

#include <optional>

namespace data {
class TQuery;
}
namespace rdprint {
class TRDprint;
}

namespace kalder2::printing {

// The compact family: one skeleton that every member follows (edibility
// check, captures, batch stamping, one body line per report row with page
// breaks, the observation in pieces filled with "*", the filler and the last
// footer) and a row per member with its geometry, coordinates, tags and the
// quirks it names.

// A cell of a footer; Linha 0 means the member does not print it.
struct TPosicao
{
    int Linha = 0;
    int Coluna = 0;
};

// The footer cells of a member whose footer is a table.
struct TRodapeCompacto
{
    TPosicao Notas, Serie, TotalPeso, TotalQuantidade, Temperatura;
    TPosicao Embarque, Remetente, Marca, Consignatario, Origem, Embarcador;
    TPosicao Transporte, Destino, HoraLacre, NumeroLacre, Vias;
    TPosicao Cidade, Dia, Mes, Ano;
};

enum class TCapturaCompacta {
    PrimeiraLinha, // consignee and destination of the first row; sender and shipper of the current row
    Digitada, // the typed consignee, sender, shipper and issue date win over the first row
};

enum class TCidadeCompacta { Relatorio, Empresa };

class TExecucaoCompacta;

// One member of the family.
struct TMembroCompacto
{
    const char* Rotina = nullptr;
    // The tag of the edibility statement; nullptr: the member has no edibility check.
    const char* TagComestivel = nullptr;
    int PrimeiraLinha = 0;
    int LinhasPorPagina = 0;
    int ColDescricao = 0, ColPeso = 0, ColQuantidade = 0, ColNatureza = 0;
    int LarguraQuantidade = 9;
    TPosicao Continua = {};
    bool ObservacaoComEspaco = false;
    int LarguraObservacao = 0;
    int ColunaObservacao = 0;
    TCapturaCompacta Captura = TCapturaCompacta::PrimeiraLinha;
    int LimiteConsignatario = 0; // 0: no cut
    bool DataEmissao = false; // the footer's date is the captured issue date, else today
    bool ViasSempre = false; // copies also when edVias is not above 0
    TCidadeCompacta FonteCidade = TCidadeCompacta::Relatorio;
    int LarguraCidade = 0;
    bool CidadeNormal = false; // the city in normal (else comp17)
    TRodapeCompacto Rodape = {};
    // Quirks the member names; nullptr for none.
    void (*RodapeProprio)(TExecucaoCompacta&) = nullptr; // a footer of its own instead of the table
    void (*AjustaRodape)(TExecucaoCompacta&) = nullptr; // extra footer cells after the table
    const char* TagLote = nullptr; // the tag inside the stamping statement
    // The row that replaces this one when the products are edible.
    const TMembroCompacto* SeComestivel = nullptr;
};

// One run of the skeleton for a member: what the footers and quirks read.
class TExecucaoCompacta
{
public:
    TExecucaoCompacta(TCertificadoInspecao& Janela, const TMembroCompacto& Membro);

    TCertificadoInspecao& Janela;
    const TMembroCompacto& Membro;
    rdprint::TRDprint& RDprint1;
    data::TQuery& Relatorio;

    int Comestivel = 0;
    int LinhaAtual = 0;
    int DeslocamentoLinhasRodape = 0;
    double TotalQuantidade = 0;
    double TotalPeso = 0;
    QString Consignatario, Destino, Remetente, Embarcador;
    rtl::TDateTime Emissao = 0;

    void Imp(int Linha, int Coluna, const QString& Texto, rdprint::TFonte Fonte = rdprint::comp17);
    void Imp(const TPosicao& Posicao, const QString& Texto, rdprint::TFonte Fonte = rdprint::comp17);
    // The member's sender and shipper (captured or of the current row).
    QString RemetenteMembro() const;
    QString EmbarcadorMembro() const;
};

// The skeleton. A member with an edibility check and a selection without
// products, or any member with an empty report, shows "Não há produtos para
// imprimir!" and aborts before anything is printed or stamped.
void ImprimeCompacto(TCertificadoInspecao& Janela, const TMembroCompacto& Membro);

// The edibility of the selected products: 1 when any is edible (the edible
// kind first, whatever the order of the rows), 0 otherwise; nullopt when the
// selection holds no product.
std::optional<int> ConsultaComestivel(TCertificadoInspecao& Janela, const char* Tag);

// Stamps the production entry batches of the orders in key 0 whose SIF is
// their company's with the document type and number, in one bound statement
// inside the session's open transaction. The number of batches stamped.
int CarimbaLotes(TCertificadoInspecao& Janela, const QString& TipoDocumento, const char* Tag);
// "G" when "Guia de Trânsito" is the chosen document, "C" for the others.
QString TipoDocumento(const TCertificadoInspecao& Janela);

// What a print captures before its rows, from the report's current row and
// the window's edits.
void CapturaCompacta(TExecucaoCompacta& Execucao);

// The footer of a table member.
void ImprimeRodapeTabela(TExecucaoCompacta& Execucao);

// The members of this family, by routine name; nullptr when unknown.
const TMembroCompacto* MembroCompacto(const QString& Rotina);

// The routines of the members.
void impressao_certificado_sanitario_rustel(TCertificadoInspecao** Janela);
void ImpressaoGuiaTransitoRustel(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_tobrelbeef(TCertificadoInspecao** Janela);
void impressao_guia_transito_tobrelbeef(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_quirana_alimentos(TCertificadoInspecao** Janela);
void impressao_guia_transito_quirana_alimentos(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
