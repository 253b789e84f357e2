#pragma once

#include "printing/U_ImpressaoCompacta.h"

namespace kalder2::printing {

// The compact members whose footer is their own at fixed lines or one of the
// window's footer routines, and whose body closes in one of three shapes.
// They share the compact family's row, captures, stamping and body line;
// these rows add what differs: the page-full limits, where "CONTINUA..."
// goes, and how the observation closes the body.

enum class TFechoCompacto {
    Pecas, // the memo joined into pieces of the observation width, then the filler
    LinhasMemo, // an asterisk line, then the memo's lines after "OBS : "
    PecasMemo, // an asterisk line, then up to three 126-character pieces of the memo
};

enum class TContinuaCompacta {
    Nenhum,
    UltimaLinha, // at the line of the last product printed
    LinhaAtual, // at the line the next product would take
};

enum class TConsignatarioCompacto {
    Membro, // as the family row's capture says
    Digitado, // the typed consignee when its trimmed text is not empty
    DigitadoAparado, // the same, trimmed
};

struct TMembroRodape
{
    TMembroCompacto Base = {}; // geometry, body, capture, footer (RodapeProprio), stamping tag
    int LinhasProdutos = 0; // body lines a page holds during the products
    TContinuaCompacta Continua = TContinuaCompacta::Nenhum; // at a page break during the products
    TPosicao ContinuaObservacao = {}; // at a break during the observation; Linha 0: as Continua
    TFechoCompacto Fecho = TFechoCompacto::Pecas;
    int Asteriscos = 0; // the closing asterisk line: its length, column and the used lines
    int ColunaAsteriscos = 0; // below which it is printed even without memo lines
    int LimiteAsteriscos = 0;
    TConsignatarioCompacto Consignatario = TConsignatarioCompacto::Membro;
    bool Validade = false; // a validity line under a product when "Imprime Data de Validade" is ticked
    bool DeslocaMetodoC = false; // the body moves 10 columns left under 'METODO_C'
    int Finalizado = 0; // products of the document from which "FINALIZADO   " closes the body
    bool ObservacaoPedido = false; // the first row's order observation follows the memo
};

// The members of this kind, by routine name; nullptr when unknown.
const TMembroRodape* MembroRodape(const QString& Rotina);
void ImprimeCompactoRodape(TCertificadoInspecao& Janela, const TMembroRodape& Membro);

// Which guide footer the window prints: the reduced one when the company
// prints the certificate data without the freight on the invoice.
bool RodapeResumido(const TCertificadoInspecao& Janela);

void impressao_certificado_sanitario_derrano(TCertificadoInspecao** Janela);
void impressao_guia_transito_derrano(TCertificadoInspecao** Janela);
void impressao_guia_transito_ilvetta_cravelia(TCertificadoInspecao** Janela);
void impressao_certificado_sanitario_muravi(TCertificadoInspecao** Janela);
void impressao_guia_transito_muravi(TCertificadoInspecao** Janela);
void ImpressaoGuiaTransitoIlvetta(TCertificadoInspecao** Janela);
void impressao_guia_transito_brenzal(TCertificadoInspecao** Janela);

} // namespace kalder2::printing
