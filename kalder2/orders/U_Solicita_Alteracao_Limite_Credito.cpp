/*
 * Lists credit-limit requests and supplies the data set that the detail window works on. The base
 * grid form gets its SELECT, INSERT and UPDATE from here, and MainTableAfterInsert gives each new
 * row its key and defaults. FormCreate builds the detail window and FormDestroy deletes it, so the
 * two windows share one lifetime and one current row.
 */
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"

#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "common/U_VORTA.h"

#include "data/Field.h"
#include "data/Query.h"
#include "data/UpdateSQL.h"
#include "rtl/DateTime.h"

namespace kalder2 {

// A client code of 0 lists all clients; a null code matches no row. The final date is compared
// with the truncated DATA so that the whole last day counts: with DATA_FINAL at 31 March 00:00, a
// request made on 31 March at 15:40 is still included. The text is built once and returned by
// reference.
const QString& TF_Solicita_Alteracao_Limite_Credito::SqlSolicitacoes()
{
    static const QString sql = QStringLiteral(
        R"(SELECT /*PRG#270*/ LS.ID_LIMITE_SOLICITACAO, LS.CODIGO_CLIENTE, LS.DATA, LS.USUARIO, LS.VALOR_SOLICITADO,
       LS.SITUACAO,
       DECODE(LS.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada') INFO_SITUACAO,
       LS.DATA_SITUACAO, LS.VALOR_ANTERIOR, LS.MOTIVO, LS.VALOR_APROVADO, LS.VALOR_RECOMENDADO, LS.OBSERVACAO,
       LS.SEQUENCIAL_SITUACAO_CLIENTE, LS.SITUACAO_APROVADA, LS.DATA_APROVACAO, LS.USUARIO_APROVACAO, LS.ORIGEM,
       DECODE(LS.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo',
              'ES', 'Entidade Solicitação', 'PD', 'Pedido Desktop', 'PW', 'Pedido Web',
              'FC', 'Perfil Cliente') ORIGEM_SOLICITACAO,
       C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA
  FROM VORTA_FIN.LIMITE_SOLICITACAO LS
  JOIN VORTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = LS.CODIGO_CLIENTE
 WHERE (:CODIGO_CLIENTE = 0 OR LS.CODIGO_CLIENTE = :CODIGO_CLIENTE)
   AND LS.DATA >= :DATA_INICIO
   AND TRUNC(LS.DATA) <= :DATA_FINAL
 ORDER BY LS.DATA)");
    return sql;
}

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(rtl::TComponent* owner)
    : TF_EntryGrid5(owner)
{
    SetName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito"));
    SetCaption(QStringLiteral("Solicitação de Alteração de Limite de Crédito"));
    MainTable->SQL().SetText(SqlSolicitacoes());
    // Only columns of the request table are written. INFO_SITUACAO and the client's name and
    // document come from the DECODE and the join, so values set on them in a row serve display
    // alone.
    UPD_MainTable->InsertSQL().SetText(QStringLiteral(
        R"(INSERT /*PRG#270*/ INTO VORTA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO,
  MOTIVO, VALOR_SOLICITADO, SITUACAO, ORIGEM)
VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM))"));
    // Once stored, a request can change only its reason and requested amount through this form.
    // The OLD_ parameter finds the row by the key it had when it was read.
    UPD_MainTable->ModifySQL().SetText(
        QStringLiteral(R"(UPDATE /*PRG#270*/ VORTA_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO,
       VALOR_SOLICITADO = :VALOR_SOLICITADO
 WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO)"));

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnDestroy = [this](vcl::TObject* s) { FormDestroy(s); };
    MainTable->AfterInsert = [this](data::TDataSet* d) { MainTableAfterInsert(d); };
    Created();
}

TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito()
{
    // Called from this destructor because FormDestroy works on a member of this class, which is
    // gone by the time the base destructor runs.
    Destroying();
}

// The detail lives exactly as long as this window, so no request leaves a
// window behind.
void TF_Solicita_Alteracao_Limite_Credito::FormCreate(vcl::TObject* Sender)
{
    TF_EntryGrid5::FormCreate(Sender);
    F_Solicita_Alteracao_Limite_Credito_Detalhe = new TF_Solicita_Alteracao_Limite_Credito_Detalhe(this);
}

void TF_Solicita_Alteracao_Limite_Credito::FormDestroy(vcl::TObject* Sender)
{
    TF_EntryGrid5::FormDestroy(Sender);
    // The pointer is cleared before the delete, so nothing that runs during the detail's
    // destruction can reach it through this member. If the detail is already gone, the QPointer
    // yields null and the delete does nothing.
    TF_Solicita_Alteracao_Limite_Credito_Detalhe* detalhe
        = F_Solicita_Alteracao_Limite_Credito_Detalhe.data();
    F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
    delete detalhe;
}

// Fills a new row before the user sees it. The status word is set beside its code because the
// DECODE runs only in the SELECT, not on a row inserted locally. The origin 'MA' is a default that
// the detail window replaces when the request comes through DadosCliente.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(data::TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))
        ->SetAsFloat(ProximoSequencial(this, QStringLiteral("VORTA_FIN.SQ_LIMITE_SOLICITACAO")));
    DataSet->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor(this));
    DataSet->FieldByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario(this));
    DataSet->FieldByName(QStringLiteral("SITUACAO"))->SetAsString(QStringLiteral("P"));
    DataSet->FieldByName(QStringLiteral("INFO_SITUACAO"))->SetAsString(QStringLiteral("Pendente"));
    DataSet->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("MA"));
}

} // namespace kalder2
