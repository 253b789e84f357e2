#pragma once

// The contract between the host's certificate windows and the print layouts
// of the sales plug-in. The host includes this header only: its windows
// derive from these classes, and it calls the exports listed below with the
// address of its variable that holds the window. The layouts reach the
// window's components by name and its state fields as members.

#include "rtl/Component.h"
#include "rtl/Exceptions.h"

#include <QString>

namespace kalder2::printing {

// How a print export ended, for the host to commit or discard what the layout did.
enum class TResultadoImpressao {
    Impresso, // the layout printed its pages
    Abortado, // a refusal the layout already told the user (silent abort)
    Erro, // an error, already reported by the plug-in
};

// A host window as the layouts see it.
class TJanelaImpressao
{
public:
    explicit TJanelaImpressao(rtl::TComponent& Janela)
        : janela_(&Janela)
    { }
    virtual ~TJanelaImpressao() = default;
    TJanelaImpressao(const TJanelaImpressao&) = delete;
    TJanelaImpressao& operator=(const TJanelaImpressao&) = delete;

    rtl::TComponent& Janela() const { return *janela_; }

    // The window's component of that name and kind; a missing component or
    // one of another kind raises an error naming the window and the component.
    template <class T> T& Componente(const QString& Nome) const
    {
        rtl::TComponent* componente = janela_->FindComponent(Nome);
        if (!componente)
            throw rtl::Exception(
                QStringLiteral("A janela \"%1\" não tem o componente \"%2\".").arg(janela_->Name(), Nome));
        T* tipado = dynamic_cast<T*>(componente);
        if (!tipado)
            throw rtl::Exception(
                QStringLiteral("O componente \"%2\" da janela \"%1\" é um %3, não o esperado.")
                    .arg(janela_->Name(), Nome, componente->ClassName()));
        return *tipado;
    }

    // Written by the export when it returns.
    TResultadoImpressao Resultado = TResultadoImpressao::Impresso;
    QString MensagemErro;

private:
    rtl::TComponent* janela_;
};

// The certificate window "Certificado de Inspeção": the state fields in
// their declared order. The host sets them before an export; the layouts and
// the window routines of the plug-in write those their rules name.
class TCertificadoInspecao : public TJanelaImpressao
{
public:
    using TJanelaImpressao::TJanelaImpressao;

    int DeslocamentoColuna = 0;
    bool ImprimeDiversos = false;
    bool DiversosVerificado = false;
    QString PrimeiroConsignatario;
    QString ConsignatarioAtual;
    QString PrimeiroDestino;
    QString DestinoAtual;
    double TotalQuantidadePagina = 0;
    double TotalPesoPagina = 0;
    QString UltimoConsignatario;
    QString UltimoDestino;
    double TotalQuantidadeAcumulada = 0;
    double TotalPesoAcumulado = 0;
    int NumeroDocumento = 0;
    int QuantidadeDocumentos = 0;
    int ModeloAlternativo = 0;
};

// The stand-alone certificate window "Certificado Inspeção Avulsa": no state fields.
class TCertificadoInspecaoAvulsa : public TJanelaImpressao
{
public:
    using TJanelaImpressao::TJanelaImpressao;
};

// The default statement of the report query Q_Relatorio: one row per
// product line of the orders in key 0 of VORTA.CLAUSULA_IN and their
// invoices of situation 'G' or 'I'; P_NUMERO_LACRE (text) is the seal number.
inline constexpr const char* SqlRelatorioPadrao = R"SQL(SELECT /*PRG# 247*/ TMP.*
     , CEIL( TMP.QUANTIDADE_VOLUMES / TMP.QUANTIDADE_EMBALAGEM ) NUMERO_VOLUMES
     , DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS
     , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO
     , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO
     , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO
  FROM (
          SELECT PROD.DESCRICAO_FATURAMENTO DESCRICAO
               , PROD.ESPECIE_VOLUME NATUREZA_VOLUME
               , PROD.EMBALAGEM
               , SUM(ITEM.QUANTIDADE) QUANTIDADE_VOLUMES
               , MAX(PROD.QUANTIDADE_EMBALAGEM) QUANTIDADE_EMBALAGEM
               , EMPRESA.CODIGO_EMPRESA
               , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE
               , EMPRESA.CIDADE
               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM
               , EMPRESA.RAZAO_SOCIAL REMETENTE
               , EMPRESA.NOME_FANTASIA
               , EMPRESA.SIF SIF_EMPRESA
               , MAX(NVL(NOTA.MARCA, ' ')) MARCA
               , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI
               , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM
               , EMPRESA.ESTABELECIMENTO_ORIGEM
               , EMPRESA.RAZAO_SOCIAL EMBARCADOR
               , 'Rodoviario - ' ||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE
               , ROMANEIO.PLACA_VEICULO
               , ROMANEIO.PLACA_VEICULO||DECODE(ROMANEIO.PLACA_CARRETA,NULL,'','/')||ROMANEIO.PLACA_CARRETA||DECODE(ROMANEIO.PLACA_CARRETA2,NULL,'','/')||ROMANEIO.PLACA_CARRETA2 PLACAS
               , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI
               , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM
               , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI
               , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM
               , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE
               , MAX(ROMANEIO.NUMERO_LACRE) NUMERO_LACRE_ROMANEIO
               , :P_NUMERO_LACRE NUMERO_LACRE
               , MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI
               , MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM
               , COUNT(*) QUANTIDADE
               , SUM(LOTE.PESO) PESO
               , COUNT(*) OVER() QUANTIDADE_TOTAL
               , SUM(SUM(LOTE.PESO)) OVER() PESO_TOTAL
               , NOTA.DATA_EMISSAO
               , PROD.SIF
               , PED.OBSERVACAO_CERTIFICADO
            FROM VORTA_MAT.NOTA_SAIDA NOTA
               , VORTA_FIN.CLIENTE
               , VORTA_FIS.EMPRESA
               , VORTA_VEN.ROMANEIO
               , VORTA_VEN.ITEM_SAIDA_PRODUTO ITEM
               , VORTA_VEN.ITEM_SAIDA_PRODUTO_LOTE LOTE
               , VORTA_VEN.PRODUTO PROD
               , VORTA_VEN.PEDIDO PED
           WHERE NOTA.CODIGO_CLIENTE        = CLIENTE.CODIGO_CLIENTE
             AND NOTA.CODIGO_EMPRESA        = EMPRESA.CODIGO_EMPRESA
             AND NOTA.SEQUENCIAL_ROMANEIO   = ROMANEIO.SEQUENCIAL_ROMANEIO
             AND NOTA.SEQUENCIAL_PEDIDO     = PED.SEQUENCIAL_PEDIDO
             AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA
             AND ITEM.SEQUENCIAL_PRODUTO    = PROD.SEQUENCIAL_PRODUTO
             AND ITEM.ID_ITEM_SAIDA_PRODUTO = LOTE.ID_ITEM_SAIDA_PRODUTO
             AND PED.SEQUENCIAL_PEDIDO      IN (SELECT NUMERO FROM VORTA.CLAUSULA_IN WHERE CHAVE = 0)
             AND ( NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I' )
             AND LOTE.ID_ITEM_SAIDA_PRODUTO <> 0
           GROUP BY PROD.DESCRICAO_FATURAMENTO
                  , PROD.ESPECIE_VOLUME
                  , PROD.EMBALAGEM
                  , EMPRESA.CIDADE||' - '||EMPRESA.UF
                  , EMPRESA.CIDADE
                  , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO
                  , EMPRESA.RAZAO_SOCIAL
                  , EMPRESA.ESTABELECIMENTO_ORIGEM
                  , EMPRESA.RAZAO_SOCIAL
                  , EMPRESA.NOME_FANTASIA
                  , EMPRESA.SIF
                  , ROMANEIO.DATA_SAIDA
                  , ROMANEIO.CODIGO_VEICULO
                  , ROMANEIO.PLACA_VEICULO
                  , ROMANEIO.PLACA_VEICULO||DECODE(ROMANEIO.PLACA_CARRETA,NULL,'','/')||ROMANEIO.PLACA_CARRETA||DECODE(ROMANEIO.PLACA_CARRETA2,NULL,'','/')||ROMANEIO.PLACA_CARRETA2
                  , NOTA.DATA_EMISSAO
                  , PROD.SIF
                  , EMPRESA.CODIGO_EMPRESA
                  , PED.OBSERVACAO_CERTIFICADO
          ) TMP
ORDER BY DESCRICAO)SQL";

// The exports: one argument, the address of the host's variable.
using TExportacaoCertificado = void (*)(TCertificadoInspecao** Janela);
using TExportacaoCertificadoAvulsa = void (*)(TCertificadoInspecaoAvulsa** Janela);

// One print export as the host's menu offers it.
struct TEntradaExportacao
{
    const char* Exportacao;
    const char* Titulo; // the menu entry
    bool Avulsa; // called with the stand-alone window
    bool Guia; // a transit guide (else a certificate)
};

// The 38 exports, in the order of the export table.
inline constexpr TEntradaExportacao Exportacoes[] = {
    {"ex_impressao_certificado_sanitario_avulso_galdeco", "Certificado Sanitário Avulso - Galdeco", true,
        false},
    {"ex_impressao_certificado_sanitario_norvado", "Certificado Sanitário - Norvado", false, false},
    {"ex_impressao_certificado_sanitario_norvadonorte", "Certificado Sanitário - Norvado Norte", false,
        false},
    {"ex_impressao_certificado_sanitario_galdeco", "Certificado Sanitário - Galdeco", false, false},
    {"ex_impressao_certificado_sanitario_rustel", "Certificado Sanitário - Rustel", false, false},
    {"ex_impressao_certificado_sanitario_venzor", "Certificado Sanitário - Venzor", false, false},
    {"ex_impressao_certificado_sanitario_venzor_vandrel", "Certificado Sanitário - Venzor Vandrel", false,
        false},
    {"ex_impressao_certificado_sanitario_venzor_tolmira", "Certificado Sanitário - Venzor Tolmira", false,
        false},
    {"ex_ImpressaoCertificadoSanitarioVenzorBrenzal", "Certificado Sanitário - Venzor Brenzal", false, false},
    {"ex_impressao_certificado_sanitario_casmiro", "Certificado Sanitário - Casmiro", false, false},
    {"ex_impressao_certificado_sanitario_casmiro_para", "Certificado Sanitário - Casmiro Pará", false, false},
    {"ex_impressao_certificado_sanitario_faxil", "Certificado Sanitário - Faxil", false, false},
    {"ex_impressao_certificado_sanitario_quelvin", "Certificado Sanitário - Quelvin", false, false},
    {"ex_impressao_certificado_sanitario_derrano", "Certificado Sanitário - Derrano", false, false},
    {"ex_impressao_certificado_sanitario_fostera", "Certificado Sanitário - Fostera", false, false},
    {"ex_impressao_certificado_sanitario_muravi", "Certificado Sanitário - Muravi", false, false},
    {"ex_impressao_certificado_sanitario_tobrelbeef", "Certificado Sanitário - Tobrel", false, false},
    {"ex_impressao_certificado_sanitario_quirana_alimentos", "Certificado Sanitário - Quirana", false, false},
    {"ex_impressao_guia_transito_avulso_galdeco", "Guia de Trânsito Avulsa - Galdeco", true, true},
    {"ex_impressao_guia_transito_norvado", "Guia de Trânsito - Norvado", false, true},
    {"ex_impressao_guia_transito_norvadonorte", "Guia de Trânsito - Norvado Norte", false, true},
    {"ex_impressao_guia_transito_lumbrea", "Guia de Trânsito - Lumbrea", false, true},
    {"ex_impressao_guia_transito_galdecobeef", "Guia de Trânsito - Galdeco", false, true},
    {"ex_ImpressaoGuiaTransitoRustel", "Guia de Trânsito - Rustel", false, true},
    {"ex_impressao_guia_transito_oltiva", "Guia de Trânsito - Oltiva", false, true},
    {"ex_impressao_guia_transito_venzor", "Guia de Trânsito - Venzor", false, true},
    {"ex_impressao_guia_transito_venzor_vandrel", "Guia de Trânsito - Venzor Vandrel", false, true},
    {"ex_ImpressaoGuiaTransitoVenzorBrenzal", "Guia de Trânsito - Venzor Brenzal", false, true},
    {"ex_impressao_guia_transito_pellari", "Guia de Trânsito - Pellari", false, true},
    {"ex_impressao_guia_transito_casmiro", "Guia de Trânsito - Casmiro", false, true},
    {"ex_impressao_guia_transito_casmiro_para", "Guia de Trânsito - Casmiro Pará", false, true},
    {"ex_ImpressaoGuiaTransitoIlvetta", "Guia de Trânsito - Ilvetta", false, true},
    {"ex_impressao_guia_transito_ilvetta_cravelia", "Guia de Trânsito - Ilvetta Cravelia", false, true},
    {"ex_impressao_guia_transito_brenzal", "Guia de Trânsito - Brenzal", false, true},
    {"ex_impressao_guia_transito_derrano", "Guia de Trânsito - Derrano", false, true},
    {"ex_impressao_guia_transito_muravi", "Guia de Trânsito - Muravi", false, true},
    {"ex_impressao_guia_transito_tobrelbeef", "Guia de Trânsito - Tobrel", false, true},
    {"ex_impressao_guia_transito_quirana_alimentos", "Guia de Trânsito - Quirana", false, true},
};

} // namespace kalder2::printing
