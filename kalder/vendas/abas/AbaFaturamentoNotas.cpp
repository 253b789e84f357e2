/*
 * Builds the "Faturamento" pages about invoices (series, cancellation, shipping e-mail, notes,
 * electronic invoice) and answers their controls. The constructor creates the pages, then ties
 * events to handlers, and last queues steps for the window's show that bring the controls in line
 * with the row. Edits and boxes on these pages are bound to one parameters row, the window's
 * MainTable, while the contingency authorisations and XML download permissions are lists with
 * queries of their own. Searchable codes are described in one table, from which Membro wires
 * button, key and exit; three of them bring their own check for the exit.
 */
#include "vendas/abas/AbaFaturamentoNotas.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"
#include "framework/C_DetailGridXE.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/CxDBRadioGroup.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBMemo.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DBText.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"
#include "vcl/UiDriver.h"

#include <QBoxLayout>
#include <QLayout>
#include <QSizePolicy>

namespace kalder {

namespace {

const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The entity's document as the lists show it: CPF or CNPJ by its kind, cut to 19.
#define KALDER_DOCUMENTO_ENTIDADE(e)                                                                         \
    "SUBSTR(CASE " e ".TIPO_ENTIDADE WHEN 'F' THEN VORTA.FORMATA_CPF(" e ".CPF_CNPJ)\n"                      \
    "                WHEN 'J' THEN VORTA.FORMATA_CNPJ(" e ".CPF_CNPJ)\n"                                     \
    "                ELSE " e ".CPF_CNPJ END, 1, 19)"

// Contingency rows are typed straight into the grid, so there is no search SQL here.
// DESCRICAO_VENCIDO is made by the CASE and is no column of the table, which is why NuncaGravado
// names it: an INSERT or UPDATE that carried it would fail. Another computed column added to the
// SELECT needs the same entry.
const TDefinicaoListaFilha& DefinicaoContingencia()
{
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid for the list constructed from it.
    static const TDefinicaoListaFilha d{
        .NomeQuery = "Q_NFE_Contingencia",
        .NomeFonte = "DS_NFE_Contingencia",
        .Tabela = "VORTA_VEN.PARAMETROS_NFE_CONTINGENCIA",
        .Chave = "ID_PARAM_NFE_CONTINGENCIA",
        .Sequencia = "VORTA_VEN.SQ_PARAM_NFE_CONTINGENCIA",
        .Sql = QStringLiteral(
            "SELECT /*PRG#4512*/ C.ID_PARAM_NFE_CONTINGENCIA, C.CODIGO_EMPRESA, C.NUMERO_AUTORIZACAO,\n"
            "       C.DATA_INICIO, C.NUMERO_INICIAL, C.NUMERO_FINAL, C.QUANTIDADE, C.VENCIDO,\n"
            "       CASE WHEN C.VENCIDO = 1 THEN 'Sim' ELSE 'Não' END DESCRICAO_VENCIDO\n"
            "  FROM VORTA_VEN.PARAMETROS_NFE_CONTINGENCIA C\n"
            " WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            " ORDER BY C.DATA_INICIO, C.ID_PARAM_NFE_CONTINGENCIA"),
        .SqlPesquisa = {},
        .Pergunta = QStringLiteral("Deseja excluir o registro?"),
        .TipoPergunta = vcl::mtConfirmation,
        .NuncaGravado = "DESCRICAO_VENCIDO",
    };
    return d;
}

// Rows of this list are picked, not typed. The search hides entities that already have a row for
// the company, so the same one is not offered twice. Its fourth column is the entity's id, which
// Resultado = 4 returns and CampoEscolhido places in ID_ENTIDADE; moving the columns of the search
// means changing Resultado too. Code, name and document belong to ENTIDADE and are therefore
// listed in NuncaGravado.
const TDefinicaoListaFilha& DefinicaoAutorizacaoXml()
{
    static const TDefinicaoListaFilha d{
        .NomeQuery = "Q_Autorizacao_Download_XML",
        .NomeFonte = "DS_Autorizacao_Download_XML",
        .Tabela = "VORTA_VEN.PARAMETROS_AUTORIZA_XML",
        .Chave = "ID_PARAMETROS_AUTORIZA_XML",
        .Sequencia = "VORTA_VEN.SQ_PARAMETROS_AUTORIZA_XML",
        .Sql = QStringLiteral("SELECT A.ID_PARAMETROS_AUTORIZA_XML, A.CODIGO_EMPRESA, A.ID_ENTIDADE,\n"
                              "       E.CODIGO_ENTIDADE, E.NOME,\n"
                              "       " KALDER_DOCUMENTO_ENTIDADE(
                                  "E") " CPF_CNPJ\n"
                                       "  FROM VORTA_VEN.PARAMETROS_AUTORIZA_XML A\n"
                                       " INNER JOIN VORTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = A.ID_ENTIDADE\n"
                                       " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                       " ORDER BY E.CODIGO_ENTIDADE"),
        // Entities not authorised yet for the company.
        .SqlPesquisa
        = QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Código Entidade\", E.NOME \"Nome\",\n"
                         "       " KALDER_DOCUMENTO_ENTIDADE(
                             "E") " \"CNPJ/CPF\", E.ID_ENTIDADE \"ID Entidade\"\n"
                                  "  FROM VORTA_VEN.V_ENTIDADE E\n"
                                  " WHERE NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_AUTORIZA_XML X\n"
                                  "                    WHERE X.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                  "                      AND X.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                                  " ORDER BY E.CODIGO_ENTIDADE"),
        .Resultado = 4,
        .ColunaPadrao = 2,
        .CampoEscolhido = "ID_ENTIDADE",
        .Pergunta = QStringLiteral("Deseja excluir o registro?"),
        .TipoPergunta = vcl::mtConfirmation,
        .NuncaGravado = "CODIGO_ENTIDADE,NOME,CPF_CNPJ",
        .Completa =
            [](rtl::TComponent* dono, data::TDataSet& linha) {
                // A freshly picked row holds the entity's id but not the columns the list's SELECT
                // gets from its join. They are read here by that id, with the same document
                // formatting, so the grid can show the entity without waiting for the list to be
                // reopened.
                auto q = ConsultaXE(dono,
                    QStringLiteral(
                        "SELECT E.CODIGO_ENTIDADE, E.NOME,\n"
                        "       " KALDER_DOCUMENTO_ENTIDADE("E") " CPF_CNPJ, E.TIPO_ENTIDADE\n"
                                                                 "  FROM VORTA_VEN.ENTIDADE E\n"
                                                                 " WHERE E.ID_ENTIDADE = :ID_ENTIDADE"),
                    {{QStringLiteral("ID_ENTIDADE"),
                        linha.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()}});
                q->Open();
                // An id with no entity leaves the three display columns as they were; the row
                // itself is not refused here.
                if (q->IsEmpty())
                    return;
                // The names must match both this query's aliases and the list's columns.
                // TIPO_ENTIDADE is selected as well but has no counterpart in the list, so it is
                // not copied.
                for (const char* c : {"CODIGO_ENTIDADE", "NOME", "CPF_CNPJ"})
                    linha.FieldByName(QLatin1String(c))->SetValue(q->FieldByName(QLatin1String(c))->Value());
            },
    };
    return d;
}

// Tolerates a null control and one that cannot take the focus at the moment, such as one disabled
// or on a hidden page, where SetFocus is an error in the VCL.
void Foca(vcl::TWinControl* c)
{
    if (c && c->CanFocus())
        c->SetFocus();
}

// Exit check of the stock movement used to reverse a cancelled invoice. It accepts the types the
// search offers: an entry (OPERACAO 'E') whose species neither adds to the cost nor overwrites it.
// A blank code is allowed and ends the check at once. The same three conditions stand in the
// member's SqlPesquisa, so a change to one must be made in the other, or the search would offer
// codes that this check refuses.
void TipoMovimentacaoEstorno(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    data::TField* coluna = Campo(j, m.Coluna);
    if (coluna->IsNull())
        return;
    // The description is read by code alone, without the entry and cost conditions, so a type that
    // is about to be refused still shows its name beside the message.
    const rtl::Variant descricao = BuscaValor(j.Janela, QStringLiteral("VORTA_MAT.TIPO_MOVIMENTACAO"),
        QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), coluna->AsFloat());
    Edita(*j.Linha);
    Campo(j, m.ColunaDescricao)->SetValue(descricao);
    // The query serves only as a yes or no: one row means the type is allowed, and its value is
    // not used.
    auto q = ConsultaXE(j.Janela,
        QStringLiteral("SELECT T.CODIGO_TIPO_MOVIMENTACAO\n"
                       "  FROM VORTA_MAT.TIPO_MOVIMENTACAO T\n"
                       " INNER JOIN VORTA_MAT.ESPECIE E ON E.CODIGO_ESPECIE = T.CODIGO_ESPECIE\n"
                       " WHERE T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO\n"
                       "   AND T.OPERACAO = 'E'\n"
                       "   AND E.INCIDE_VALOR_CUSTO = 0\n"
                       "   AND E.SOBREPOR_VALOR_CUSTO = 0"),
        {{QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), coluna->AsFloat()}});
    q->Open();
    if (!q->IsEmpty())
        return;
    // The focus goes back to the code through a callback handed to Recusa, so the user can correct
    // the value on the spot.
    forms::Recusa(j.Janela, m.Mensagem, vcl::mtError, [&c] { Foca(c.Edit); });
}

// Exit check of the reception destination, for typed codes and for those chosen with the button.
// The row keeps three columns that must agree: the code, its description and the destination's id.
// A blank code empties them together; a filled one is looked up in the member's view, and the
// description and id found there are written to the row.
void DestinoRecepcao(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    data::TField* codigo = Campo(j, "CODIGO_DESTINO");
    // Zero counts as blank: a code of 0 is cleared like a null one and is not looked up.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        // Passing through an empty field must not put the row into edit, so nothing is cleared
        // unless an edit is already open.
        if (!EmEdicao(j.Linha))
            return;
        // Columns already null are skipped, which avoids marking them as changed.
        for (const char* nome : {"CODIGO_DESTINO", "DESC_DESTINO_RECEP", "ID_DESTINO_RECEPCAO"})
            if (!Campo(j, nome)->IsNull())
                Campo(j, nome)->Clear();
        return;
    }
    // A null description is the sign that the code does not exist in the view.
    const rtl::Variant descricao = BuscaValor(j.Janela, QLatin1String(m.Tabela), QStringLiteral("DESCRICAO"),
        QStringLiteral("CODIGO_DESTINO"), codigo->AsFloat());
    if (descricao.IsNull()) {
        forms::Recusa(j.Janela, m.Mensagem, vcl::mtError, [&c] { Foca(c.Edit); });
    }
    // A typed code names its destination too: the stored key follows the screen.
    const rtl::Variant id = BuscaValor(j.Janela, QLatin1String(m.Tabela),
        QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO"), QStringLiteral("CODIGO_DESTINO"), codigo->AsFloat());
    // The row enters edit only after both lookups, so reading the view never leaves it half
    // changed. Example: code 12 with id 57 ends as description and ID_DESTINO_RECEPCAO = 57,
    // whatever id was there before.
    Edita(*j.Linha);
    Campo(j, m.ColunaDescricao)->SetValue(descricao);
    Campo(j, "ID_DESTINO_RECEPCAO")->SetAsFloat(rtl::VarToStr(id).toDouble());
}

// Exit check of the automatic text sent with the shipping file. The text must exist and also
// belong to notification process 7, the same process that the member's search is limited to. A
// blank code is valid and takes its description with it.
void AutoTextoExpedicao(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    data::TField* coluna = Campo(j, m.Coluna);
    if (coluna->IsNull()) {
        // The old name is removed only when the row is being edited and there is one to remove;
        // otherwise a blank field would keep the name of the text it used to hold.
        if (EmEdicao(j.Linha) && !Campo(j, m.ColunaDescricao)->IsNull())
            Campo(j, m.ColunaDescricao)->Clear();
        return;
    }
    // The condition on PN sits in the WHERE, so the LEFT JOIN behaves as an inner one: a text
    // without a process has a null there and is dropped. A text of process 5 is thus refused just
    // like a code that does not exist.
    auto q = ConsultaXE(j.Janela,
        QStringLiteral("SELECT A.ID_AUTO_TEXTO, A.NOME\n"
                       "  FROM VORTA.AUTO_TEXTO A\n"
                       "  LEFT JOIN VORTA.PROCESSO_NOTIFICACAO PN\n"
                       "    ON PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO\n"
                       " WHERE PN.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO\n"
                       "   AND A.ID_AUTO_TEXTO = :ID_AUTO_TEXTO"),
        {{QStringLiteral("ID_PROCESSO_NOTIFICACAO"), 7},
            {QStringLiteral("ID_AUTO_TEXTO"), coluna->AsFloat()}});
    q->Open();
    if (q->IsEmpty()) {
        forms::Recusa(j.Janela, m.Mensagem, vcl::mtError, [&c] { Foca(c.Edit); });
    }
    Edita(*j.Linha);
    Campo(j, m.ColunaDescricao)->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
}

// One entry per searchable code of these pages: the row's column, the names of its controls, the
// search SQL and how leaving the field is handled. Descreve looks the description up from Tabela,
// CampoDescricao and CampoChave, while ConsultaPropria hands over to the function in Propria.
// Where typed and picked codes must meet the same conditions, these are written twice, as in the
// instruction's SqlPesquisa and Filtro, and have to be changed together.
const std::vector<TMembroPesquisa>& MembrosFaturamento()
{
    // Filled at the first call and never altered afterwards. The handlers made in Membro hold
    // references to its elements, so the vector must not grow or be rebuilt while the program
    // runs.
    static const std::vector<TMembroPesquisa> membros = {
        {
            .Coluna = "CODIGO_BAIXA_CANCELAMENTO_NOTA",
            .Caption = "Tipo Baixa",
            .NomeRotulo = "lblTipoBaixaCancelamento",
            .NomeEdit = "DBEdit37",
            .NomeBotao = "SpeedButton22",
            .NomeTexto = "txtTipoBaixaCancelamento",
            .SqlPesquisa
            = QStringLiteral("SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\"\n"
                             "  FROM Vorta_Fin.Tipo_Baixa\n"
                             " WHERE Tipo = 'N'\n"
                             " ORDER BY Descricao"),
            .Operador = 2,
            .ColunaDescricao = "DESC_BAIXA_CANCELAMENTO_NOTA",
            .Saida = TSaidaMembro::Nenhuma,
            // The chosen code's description is shown at once.
            .Tabela = "VORTA_FIN.TIPO_BAIXA",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_TIPO_BAIXA",
            .Variantes = vmGravaCodigoEDescricao,
        },
        {
            .Coluna = "CODIGO_INSTRUCAO_CANCELAMENTO",
            .Caption = "Instrução",
            .NomeRotulo = "lblInstrucaoCancelamento",
            .NomeEdit = "DBEdit48",
            .NomeBotao = "SpeedButton25",
            .NomeTexto = "txtInstrucaoCancelamento",
            .SqlPesquisa = QStringLiteral(
                "SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"\n"
                "  FROM vorta_fin.instrucao_cobranca\n"
                " WHERE gera_remessa = 1\n"
                "   AND tipo_complemento = 'C'"),
            .Operador = 2,
            .ColunaDescricao = "DESC_INSTRUCAO_CANCELAMENTO",
            .Saida = TSaidaMembro::Descreve,
            .Tabela = "VORTA_FIN.INSTRUCAO_COBRANCA",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_INSTRUCAO_COBRANCA",
            .Filtro = QStringLiteral("tipo_complemento ='C' and gera_remessa = 1"),
        },
        {
            .Coluna = "TIPO_MOV_ESTOQUE_CANCELAMENTO",
            .Caption = "Tipo Mov. Estoque Estorno",
            .NomeRotulo = "lblTipoMovEstoqueEstorno",
            .NomeEdit = "dbeTipoMovEstoqueEstorno",
            .NomeBotao = "btnPesquisaTipoMovEstoqueEstorno",
            .NomeTexto = "txtTipoMovEstoqueEstorno",
            .SqlPesquisa
            = QStringLiteral("SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO \"Descrição\"\n"
                             "  FROM VORTA_MAT.TIPO_MOVIMENTACAO T\n"
                             " INNER JOIN VORTA_MAT.ESPECIE E ON E.CODIGO_ESPECIE = T.CODIGO_ESPECIE\n"
                             " WHERE T.OPERACAO = 'E'\n"
                             "   AND E.INCIDE_VALOR_CUSTO = 0\n"
                             "   AND E.SOBREPOR_VALOR_CUSTO = 0"),
            .Operador = 2,
            .ColunaDescricao = "DESC_MOV_CANCELAMENTO_ESTORNO",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Mensagem = QStringLiteral(
                "Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de Movimentação de "
                "Entrada e que não incida no Custo Médio."),
            .Propria = TipoMovimentacaoEstorno,
        },
        {
            .Coluna = "CODIGO_DESTINO",
            .Caption = "Destino Recepção",
            .NomeRotulo = "lblDestinoRecep",
            .NomeEdit = "edtDestinoRecep",
            .NomeBotao = "btnDestino",
            .NomeTexto = "txtDestinoRecep",
            // Two lists: with or without a chamber (the workstation's right to address chambers).
            .SqlPesquisa = {},
            .Resultado = 3,
            .Operador = 3,
            .ColunaDescricao = "DESC_DESTINO_RECEP",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Tabela = "VORTA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT",
            .Mensagem = QStringLiteral("Destino de Recepção não encontrado. Por favor, verifique!"),
            .Variantes = vmSemFoco,
            .Propria = DestinoRecepcao,
        },
        {
            .Coluna = "ID_AUTO_TEXTO_EXPED_FAT_EMAIL",
            .Caption = "Auto Texto",
            .NomeRotulo = "lblAutoTextoExpedicao",
            .NomeEdit = "dbedtAutoTexto",
            .NomeBotao = "spbPesquisarAutoTexto",
            .NomeTexto = "txtAutoTextoExpedicao",
            .SqlPesquisa = QStringLiteral(
                "SELECT A.ID_AUTO_TEXTO \"Código\", A.NOME \"Nome\", A.ASSUNTO \"Assunto\",\n"
                "       A.MENSAGEM \"Mensagem\", A.ID_PROCESSO_NOTIFICACAO \"Id Processo Notificação\",\n"
                "       PN.DESCRICAO \"Descrição\"\n"
                "  FROM VORTA.AUTO_TEXTO A\n"
                "  LEFT JOIN VORTA.PROCESSO_NOTIFICACAO PN\n"
                "    ON PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO\n"
                " WHERE PN.ID_PROCESSO_NOTIFICACAO = 7"),
            .ColunaDescricao = "DESC_AUTO_TXT_EXPED_FAT_EMAIL",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Mensagem = QStringLiteral(
                "Código Auto Texto informado não pertence ao Processo de Notificação 7 - Comercial!"),
            .Propria = AutoTextoExpedicao,
        },
    };
    return membros;
}

// Both destination lists are opened with the settings of the one CODIGO_DESTINO member, whose
// Resultado is 3. The id therefore has to stay the third column in each of them; with another
// order, btnDestinoClick would take a code or a description for the id.
const QString kSqlDestinoComCamara = QStringLiteral(
    "SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"\n"
    "  FROM VORTA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT\n"
    " WHERE ATIVO = 1\n"
    "   AND id_camara IS NOT NULL\n"
    " ORDER BY codigo_destino");
// Neither list contains the other: a workstation with the right to address chambers sees only
// destinations that have one, and the others see only those that have none.
const QString kSqlDestinoSemCamara = QStringLiteral(
    "SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO \"Id\"\n"
    "  FROM VORTA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT\n"
    " WHERE ATIVO = 1\n"
    "   AND id_camara IS NULL\n"
    " ORDER BY codigo_destino");

// The path is relative to "Faturamento", with a slash for each deeper level, as in "Nota Fiscal
// Eletrônica/Geral". It goes through fromUtf8 because the captions have accents, which Latin-1
// decoding would garble. The layout is given before the page is returned, so controls can be added
// to it right away.
vcl::TTabSheet* Sub(TJanelaParametros& j, const char* caminho)
{
    vcl::TTabSheet* aba = j.Aba(QStringLiteral("Faturamento/") + QString::fromUtf8(caminho));
    LayoutVertical(aba);
    return aba;
}

// A caption and a plain edit of the row, on one line.
vcl::TDBEdit* Linha(rtl::TComponent* dono, data::TDataSource* fonte, const QString& nome, const char* caption,
    const char* campo, vcl::TWinControl* pai, int largura = 0)
{
    // The parts get names derived from `nome`: for "edtIpNfe" the panel is "edtIpNfeLinha" and the
    // caption "lbledtIpNfe". A name must therefore be used for one row only in the window.
    auto* l = NovoPainel(dono, nome + QStringLiteral("Linha"), pai, true);
    auto* r = forms::NovoRotulo(dono, QStringLiteral("lbl") + nome, QString::fromUtf8(caption));
    // Captions share a minimum width of 175 so that the edits below each other line up. A longer
    // text widens its own: one measuring 190 gets 194, one measuring 120 stays at 175.
    r->Widget()->setFixedWidth(std::max(175, r->Widget()->fontMetrics().horizontalAdvance(r->Caption()) + 4));
    r->SetAlignment(vcl::taRightJustify);
    r->SetParent(l);
    auto* e = forms::NovoLigado<vcl::TDBEdit>(dono, nome, fonte, QLatin1String(campo));
    // With no width given the edit is free to take the rest of the line. With a width it is fixed,
    // and the filler added further down keeps the space to its right empty.
    if (largura > 0)
        e->Widget()->setFixedWidth(largura);
    e->SetParent(l);
    r->SetFocusControl(e);
    if (largura > 0)
        Preenche(l);
    return e;
}

} // namespace

// Tells why a contingency row cannot be posted, or returns an empty text when it can. The four
// required values are tested in the order of the grid's columns, so with several missing the user
// hears about the first one. It touches neither the query nor the screen;
// Q_NFE_ContingenciaBeforePost turns the text into a refusal.
QString RecusaContingencia(const rtl::Variant& autorizacao, const rtl::Variant& dataInicio,
    const rtl::Variant& inicial, const rtl::Variant& final_)
{
    auto vazio = [](const rtl::Variant& v) { return v.IsNull() || v.IsEmpty(); };
    if (vazio(autorizacao))
        return QStringLiteral("É necessário informar o Número de Autorização");
    if (vazio(dataInicio))
        return QStringLiteral("É necessário informar a Data Início");
    if (vazio(inicial))
        return QStringLiteral("É necessário informar o Número Inicial");
    if (vazio(final_))
        return QStringLiteral("É necessário informar o Número Final");
    // This comparison needs both numbers, hence its place after the tests for blanks. Equal
    // numbers are refused as well: 100 to 150 passes, 100 to 100 does not.
    if (rtl::VarToStr(final_).toDouble() <= rtl::VarToStr(inicial).toDouble())
        return QStringLiteral("O Número Inicial deve ser menor que o Número Final");
    return {};
}

// Finds a member by column name, ignoring case. The reference points into the static table and may
// be kept by event handlers.
const TMembroPesquisa& MembroFaturamento(const QString& coluna)
{
    for (const TMembroPesquisa& m : MembrosFaturamento())
        if (coluna.compare(QLatin1String(m.Coluna), Qt::CaseInsensitive) == 0)
            return m;
    // An unknown column is a mistake in the calling code, not user input, so it stops here with
    // the column's name instead of returning an empty member.
    throw rtl::Exception(QStringLiteral("Membro desconhecido: ") + coluna);
}

// The order matters: the pages come first because the event wiring and HabilitaDestino below use
// the controls they create, and the show steps come last because they only store work for later.
// Some handlers set here replace ones that Membro has just assigned.
TAbaFaturamentoNotas::TAbaFaturamentoNotas(TJanelaParametros& janela)
    : Contingencia(&janela, DefinicaoContingencia())
    , Q_NFE_Contingencia(Contingencia.Query)
    , AutorizacaoXml(&janela, DefinicaoAutorizacaoXml())
    , Q_Autorizacao_Download_XML(AutorizacaoXml.Query)
    , janela_(janela)
{
    CriaPaginaEspecieSerie();
    CriaPaginaCancelamentoNota();
    CriaPaginaArquivoExpedicao();
    CriaPaginaObservacoesNota();
    CriaPaginaNfeGeral();
    CriaPaginaContingencia();
    CriaPaginaAutorizacaoXml();

    // The contingency list's own steps around the engine's.
    data::TDataSetNotifyEvent depoisInserir = Q_NFE_Contingencia->AfterInsert;
    // The engine's handler is copied before the event is replaced, and the copy is what the lambda
    // calls. Calling Q_NFE_Contingencia->AfterInsert from inside it would call the lambda itself
    // without end. The engine fills its part of the new row first, and this list's defaults
    // follow.
    Q_NFE_Contingencia->AfterInsert = [this, depoisInserir](data::TDataSet* d) {
        depoisInserir(d);
        Q_NFE_ContingenciaAfterInsert(d);
    };
    Q_NFE_Contingencia->BeforePost = [this](data::TDataSet* d) { Q_NFE_ContingenciaBeforePost(d); };
    data::TDataSetNotifyEvent depoisPostar = Q_NFE_Contingencia->AfterPost;
    // The engine's own step has to see the posted row, so it runs before the list is reopened.
    // Reopening puts the row in its place by start date and reads the description from the
    // database; the grid is then locked until the next insertion.
    Q_NFE_Contingencia->AfterPost = [this, depoisPostar](data::TDataSet* d) {
        depoisPostar(d);
        Contingencia.Reabre();
        GradeContingenciaEditavel(false);
    };
    data::TDataSetNotifyEvent depoisAbrir = Q_NFE_Contingencia->AfterOpen;
    // The date mask belongs to the field object, not to the data, so it is set again at each
    // opening.
    Q_NFE_Contingencia->AfterOpen = [this, depoisAbrir](data::TDataSet* d) {
        depoisAbrir(d);
        d->FieldByName(QStringLiteral("DATA_INICIO"))->SetEditMask(QStringLiteral("99/99/9999"));
    };

    // The destination's button writes the id and the code itself.
    btnDestino->OnClick = [this](vcl::TObject* s) { btnDestinoClick(s); };
    chkExigeRecpFisRetEstCancelamento->OnClick
        = [this](vcl::TObject* s) { chkExigeRecpFisRetEstCancelamentoClick(s); };
    cxRetornoAutomatico->OnClick = [this](vcl::TObject* s) { cxRetornoAutomaticoClick(s); };
    DBCheckBox47->OnClick = [this](vcl::TObject* s) { DBCheckBox47Click(s); };
    // This box shares the handler of DBCheckBox47, which ignores Sender and looks only at
    // DBCheckBox47. Clicking it just works out the invoice group's state again.
    chkNaoEnviarTranspOpIntermun->OnClick = [this](vcl::TObject* s) { DBCheckBox47Click(s); };
    cxDBRadioGroup4->OnClick = [this](vcl::TObject* s) { cxDBRadioGroup4Click(s); };
    SpeedButton35->OnClick = [this](vcl::TObject* s) { SpeedButton35Click(s); };
    SpeedButton41->OnClick = [this](vcl::TObject* s) { SpeedButton41Click(s); };
    SpeedButton39->OnClick = [this](vcl::TObject* s) { SpeedButton39Click(s); };
    btnAdicionaAutorizacaoDownloadXML->OnClick
        = [this](vcl::TObject* s) { btnAdicionaAutorizacaoDownloadXMLClick(s); };
    btnExcluiAutorizacaoDownloadXML->OnClick
        = [this](vcl::TObject* s) { btnExcluiAutorizacaoDownloadXMLClick(s); };
    // The destination starts out closed, as no row has been read yet; the "RetornoAutomatico" step
    // sets its real state when the window is shown.
    HabilitaDestino(false);

    AcrescentaPasso(janela.PassosShow, QStringLiteral("VerificaTipoNF"), [this] { VerificaTipoNF(); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("NotaConhecimentoEletronico"),
        [this] { GroupBox17->SetEnabled(DBCheckBox47->Checked()); });
    // The lists are loaded at the show and not in the constructor. The grid is locked again too,
    // because an insertion begun during an earlier show may have left it open for typing.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("Consultas"), [this] {
        Contingencia.Reabre();
        AutorizacaoXml.Reabre();
        GradeContingenciaEditavel(false);
    });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("AmbienteEmissor"), [this] {
        data::TFDQuery* linha = janela_.MainTable;
        // Production (1) and the Vorta emitter (1) are final choices: once the row holds them, the
        // group is disabled and the user cannot go back. The other values leave the groups as they
        // are, since this step only disables.
        if (linha->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger() == 1)
            rgIdentificacaoAmbiente->SetEnabled(false);
        if (linha->FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger() == 1)
            cxDBRadioGroup4->SetEnabled(false);
    });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("SubAbasFaturamento"), [this] {
        // Each show starts on the "Geral" page, whichever one was left open the last time.
        PageControl5->SetActivePage(janela_.Aba(QStringLiteral("Faturamento/Nota Fiscal Eletrônica/Geral")));
    });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("RetornoAutomatico"),
        [this] { HabilitaDestino(cxRetornoAutomatico->Checked()); });
    // The two reception boxes exclude each other as the row shows them; the
    // show changes no value.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("ExpedicaoRegras"), [this] {
        chkExigeRecpFisRetEstCancelamento->SetEnabled(!cxRetornoAutomatico->Checked());
        cxRetornoAutomatico->SetEnabled(!chkExigeRecpFisRetEstCancelamento->Checked());
    });
}

// "Espécie / Série Notas Fiscais".
void TAbaFaturamentoNotas::CriaPaginaEspecieSerie()
{
    // Lays out one line per kind of invoice, with its species and series side by side under common
    // headings. A new kind needs only a new entry in `linhas`, whose two column names must exist
    // in the parameters row, as they also give the controls their names.
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* series = Sub(janela_, "Espécie / Série Notas Fiscais");
    const struct
    {
        const char* Caption;
        const char* Especie;
        const char* Serie;
        bool Padrao; // leaving it fills a blank outgoing series
    } linhas[] = {
        {"Nota Saída", "ESPECIE", "SERIE", true},
        {"Nota Entrada / Matéria-Prima", "ESPECIE_MATERIA_PRIMA", "SERIE_MATERIA_PRIMA", true},
        {"Devolução  Entrada Suprimentos", "ESPECIE_DEVOLUCAO_ENTRADA", "SERIE_DEVOLUCAO_ENTRADA", true},
        {"Devolução Entrada  Matéria-Prima", "ESPECIE_DEV_MATERIA_PRIMA", "SERIE_DEV_MATERIA_PRIMA", false},
        {"Devolução Saída", "ESPECIE_DEVOLUCAO_SAIDA", "SERIE_DEVOLUCAO_SAIDA", true},
        {"Nota  Serviço", "ESPECIE_NFSE", "SERIE_NFSE", true},
        {"NF-e Entrada Produtor Rural", "ESPECIE_NFE_ENT_PRODUTOR_RURAL", "SERIE_NFE_ENT_PRODUTOR_RURAL",
            false},
        {"NF-e Saída Produtor Rural", "ESPECIE_NFE_SAI_PRODUTOR_RURAL", "SERIE_NFE_SAI_PRODUTOR_RURAL",
            false},
    };
    auto* cabecalho = NovoPainel(dono, QStringLiteral("pnlCabecalhoSeries"), series, true);
    auto* vazio = forms::NovoRotulo(dono, QStringLiteral("lblCabecalhoSeries"), QString());
    // The empty caption is as wide as the captions of the lines below (215), and the headings as
    // wide as their edits (60), so that each heading stands above its column.
    vazio->Widget()->setFixedWidth(215);
    vazio->SetParent(cabecalho);
    for (const char* t : {"Espécie", "Série"}) {
        auto* r = forms::NovoRotulo(
            dono, QStringLiteral("lblCabecalho") + QString::fromUtf8(t), QString::fromUtf8(t));
        r->Widget()->setFixedWidth(60);
        r->SetParent(cabecalho);
    }
    Preenche(cabecalho);
    for (const auto& l : linhas) {
        auto* linha = NovoPainel(dono, QStringLiteral("pnl") + QLatin1String(l.Serie), series, true);
        auto* r = forms::NovoRotulo(
            dono, QStringLiteral("lbl") + QLatin1String(l.Serie), QString::fromUtf8(l.Caption));
        r->Widget()->setFixedWidth(215);
        r->SetAlignment(vcl::taRightJustify);
        r->SetParent(linha);
        auto* especie = forms::NovoLigado<vcl::TDBEdit>(
            dono, QStringLiteral("edt") + QLatin1String(l.Especie), fonte, QLatin1String(l.Especie));
        // The outgoing series keeps the name DBEdit11, while the other edits are named after their
        // column, for example "edtSERIE_NFSE".
        auto* serie = forms::NovoLigado<vcl::TDBEdit>(dono,
            qstrcmp(l.Serie, "SERIE") == 0 ? QStringLiteral("DBEdit11")
                                           : QStringLiteral("edt") + QLatin1String(l.Serie),
            fonte, QLatin1String(l.Serie));
        for (vcl::TDBEdit* e : {especie, serie}) {
            e->Widget()->setFixedWidth(60);
            e->SetParent(linha);
        }
        r->SetFocusControl(especie);
        Preenche(linha);
        // The handler tests and fills DBEdit11, whichever edit was left. Leaving SERIE_NFSE while
        // SERIE is blank therefore writes "-" to SERIE, and a blank SERIE_NFSE stays blank.
        // DBEdit11 is read when the event happens, so the order of the lines does not matter.
        if (l.Padrao)
            serie->OnExit = [this](vcl::TObject* s) { DBEdit11Exit(s); };
        if (qstrcmp(l.Serie, "SERIE") == 0)
            DBEdit11 = serie;
    }
    chkControlaNumeracaoNota = NovaCaixa(dono, fonte,
        {"chkControlaNumeracaoNota", "CONTROLA_NUMERACAO_NOTA",
            "Ativa controle de numeração de notas por espécie e série"},
        series);
    Preenche(series);
}

// "Cancelamento Nota".
void TAbaFaturamentoNotas::CriaPaginaCancelamentoNota()
{
    // Codes for cancelling an invoice, and the two ways for the stock to come back: by physical
    // reception or automatically. The two boxes exclude each other through their click handlers,
    // and the destination at the bottom is open only for the automatic return.
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* cancelamento = Sub(janela_, "Cancelamento Nota");
    TipoBaixa = Membro("CODIGO_BAIXA_CANCELAMENTO_NOTA", cancelamento, false);
    DBEdit37 = TipoBaixa.Edit;
    SpeedButton22 = TipoBaixa.Botao;
    Instrucao = Membro("CODIGO_INSTRUCAO_CANCELAMENTO", cancelamento, true);
    DBEdit48 = Instrucao.Edit;
    SpeedButton25 = Instrucao.Botao;
    TipoMovEstorno = Membro("TIPO_MOV_ESTOQUE_CANCELAMENTO", cancelamento, true);
    dbeTipoMovEstoqueEstorno = TipoMovEstorno.Edit;
    btnPesquisaTipoMovEstoqueEstorno = TipoMovEstorno.Botao;
    chkExigeRecpFisRetEstCancelamento = NovaCaixa(dono, fonte,
        {"chkExigeRecpFisRetEstCancelamento", "EXIGE_RECEPCAO_CANCELAMENTO",
            "Exige Recepção Física de Retorno do Estoque no Cancelamento"},
        cancelamento);
    cxRetornoAutomatico = NovaCaixa(dono, fonte,
        {"cxRetornoAutomatico", "REALIZA_RECEPCAO_AUTO", "Realiza retorno automático do Estoque"},
        cancelamento);
    gbDestinoRecepcao = NovoGrupo(dono, QStringLiteral("gbDestinoRecepcao"), QString(), cancelamento);
    // Membro gives this button the common search, but the member has no SQL of its own. The
    // constructor therefore replaces the click with btnDestinoClick, which chooses between the two
    // destination lists.
    Destino = Membro("CODIGO_DESTINO", gbDestinoRecepcao, false);
    edtDestinoRecep = Destino.Edit;
    btnDestino = Destino.Botao;
    Preenche(cancelamento);
}

// "Arquivo Expedição".
void TAbaFaturamentoNotas::CriaPaginaArquivoExpedicao()
{
    rtl::TComponent* dono = &janela_;
    vcl::TTabSheet* expedicao = Sub(janela_, "Arquivo Expedição");
    vcl::TGroupBox* email = NovoGrupo(dono, QStringLiteral("gbArquivoExpedicaoEmail"),
        QStringLiteral("Envia Arquivo da Expedição por E-mail no Faturamento"), expedicao);
    AutoTexto = Membro("ID_AUTO_TEXTO_EXPED_FAT_EMAIL", email, false);
    dbedtAutoTexto = AutoTexto.Edit;
    spbPesquisarAutoTexto = AutoTexto.Botao;
    Preenche(expedicao);
}

// "Observações Nota".
void TAbaFaturamentoNotas::CriaPaginaObservacoesNota()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* observacoes = Sub(janela_, "Observações Nota");
    edtObservacaoNotaPauta = Linha(dono, fonte, QStringLiteral("edtObservacaoNotaPauta"),
        "Observação para Notas na Pauta", "OBSERVACAO_NOTA_PAUTA", observacoes);
    forms::NovoRotulo(dono, QStringLiteral("lblObservacaoCorpoNota"), QStringLiteral("Observação Corpo Nota"))
        ->SetParent(observacoes);
    mmObservacaoCorpoNota = forms::NovoLigado<vcl::TDBMemo>(
        dono, QStringLiteral("mmObservacaoCorpoNota"), fonte, QStringLiteral("OBSERVACAO_CORPO_NOTA"));
    mmObservacaoCorpoNota->SetMaxLength(400);
    mmObservacaoCorpoNota->SetParent(observacoes);
    edtObservacaoLocalEntrega = Linha(dono, fonte, QStringLiteral("edtObservacaoLocalEntrega"),
        "Observação Local de Entrega", "OBSERVACAO_LOCAL_ENTREGA", observacoes);
    Preenche(observacoes);
}

// "Nota Fiscal Eletrônica" / "Geral".
void TAbaFaturamentoNotas::CriaPaginaNfeGeral()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* geral = Sub(janela_, "Nota Fiscal Eletrônica/Geral");
    // The page control already exists around the "Geral" page; it is taken from there and named,
    // so that the show step can switch its pages.
    PageControl5 = geral->PageControl();
    PageControl5->SetName(QStringLiteral("PageControl5"));
    DBCheckBox47 = NovaCaixa(dono, fonte, {"DBCheckBox47", "UTILIZA_NFE", "Nota Fiscal Eletrônica"}, geral);
    // The settings below sit inside this group, so enabling or disabling it in VerificaTipoNF
    // opens or closes them together. DBCheckBox47 stays outside, otherwise unticking it would
    // leave no way to tick it again.
    GroupBox17 = NovoGrupo(dono, QStringLiteral("GroupBox17"), QString(), geral);
    // The page sits low under the options grid: the edits and the choices
    // side by side, the options below them in two columns.
    auto* colunas = NovoPainel(dono, QStringLiteral("pnlColunasNfe"), GroupBox17, true);
    auto* campos = NovoPainel(dono, QStringLiteral("pnlCamposNfe"), colunas);
    auto* destino = NovoPainel(dono, QStringLiteral("pnlPastaDestinoNfe"), campos, true);
    edtPastaDestinoNfe
        = Linha(dono, fonte, QStringLiteral("edtPastaDestinoNfe"), "Destino", "PASTA_DESTINO_NFE", destino);
    SpeedButton35 = forms::NovoBotao(dono, "SpeedButton35", "...", destino);
    SpeedButton35->Widget()->setFixedSize(21, 21);
    Linha(dono, fonte, QStringLiteral("edtVersaoXmlNfe"), "Versão XML", "VERSAO_XML_NFE", campos, 80);
    Linha(dono, fonte, QStringLiteral("edtVersaoProcessoEmissaoNfe"), "Versão proc.",
        "VERSAO_PROCESSO_EMISSAO_NFE", campos, 80);
    Linha(dono, fonte, QStringLiteral("edtIpNfe"), "IP", "IP_NFE", campos, 120);
    edtPortaNfe = Linha(dono, fonte, QStringLiteral("edtPortaNfe"), "Porta", "PORTA_NFE", campos, 60);
    edtPortaNfe->SetMaxLength(6);
    Preenche(campos);
    auto* grupos = NovoPainel(dono, QStringLiteral("pnlGruposNfe"), colunas);
    rgIdentificacaoAmbiente = NovoGrupoOpcoes(dono, QStringLiteral("rgIdentificacaoAmbiente"), fonte,
        "IDENTIFICACAO_AMBIENTE_NFE", QStringLiteral("Identificação Ambiente"),
        {{"1 - Produção", "1"}, {"2 - Homologação", "2"}}, grupos, 2);
    auto* impressaoEmissor = NovoPainel(dono, QStringLiteral("pnlDanfeEmissorNfe"), grupos, true);
    rgFormatoDanfe = NovoGrupoOpcoes(dono, QStringLiteral("rgFormatoDanfe"), fonte, "FORMATO_IMPRESSAO_DANFE",
        QStringLiteral("Formato DANFE"), {{"1 - Retrato", "1"}, {"2 - Paisagem", "2"}}, impressaoEmissor);
    cxDBRadioGroup4 = rtl::Novo<vcl::TcxDBRadioGroup>(dono, QStringLiteral("cxDBRadioGroup4"));
    cxDBRadioGroup4->DataBinding()->SetDataSource(fonte);
    cxDBRadioGroup4->DataBinding()->SetDataField(QStringLiteral("TIPO_EMISSOR"));
    cxDBRadioGroup4->SetCaption(QStringLiteral("Emissor"));
    // Position and value differ by one: "1 - Vorta" is item 0 and stores 1, "2 - Sefaz" is item 1
    // and stores 2. cxDBRadioGroup4Click tests the position, so the order of the items must be
    // kept.
    cxDBRadioGroup4->Properties()->Add(QStringLiteral("1 - Vorta"), 1).Add(QStringLiteral("2 - Sefaz"), 2);
    // The items were added straight to the properties, so the group has to be told about them
    // before it is used.
    cxDBRadioGroup4->ItemsChanged();
    cxDBRadioGroup4->SetParent(impressaoEmissor);
    cxDBRadioGroup4->SetTabStop(true);
    // Each group as high as its options: never squashed to its caption.
    for (vcl::TWinControl* g : {static_cast<vcl::TWinControl*>(rgIdentificacaoAmbiente),
             static_cast<vcl::TWinControl*>(rgFormatoDanfe),
             static_cast<vcl::TWinControl*>(cxDBRadioGroup4)}) {
        // The margins are set on a layout that must already exist, which is why this loop comes
        // after the three groups have been created and filled.
        g->Widget()->layout()->setContentsMargins(6, 2, 6, 2);
        g->Widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    Preenche(grupos);
    Preenche(colunas);
    auto* opcoes = NovoPainel(dono, QStringLiteral("pnlOpcoesNfe"), GroupBox17, true);
    // The two panels are created left to right, and each box below picks its column by index.
    // Boxes whose pointer is not kept live only through their binding to the row.
    vcl::TPanel* coluna[] = {NovoPainel(dono, QStringLiteral("pnlOpcoesNfe1"), opcoes),
        NovoPainel(dono, QStringLiteral("pnlOpcoesNfe2"), opcoes)};
    NovaCaixa(dono, fonte,
        {"chkImprimeDanfeConferencia", "IMPRIME_DANFE_CONFERENCIA", "Imprime DANFE Conferência"}, coluna[0]);
    CB_Imprime_NSServicoFormulario = NovaCaixa(dono, fonte,
        {"CB_Imprime_NSServicoFormulario", "IMPRIME_NOTA_AVULSA_PAPEL",
            "Imprimir Nota Saída Serviço em Formulário"},
        coluna[0]);
    NovaCaixa(dono, fonte, {"chkNfeTarjaCancelada", "NFE_TARJA_CANCELADA", "Imprimir Tarja de NFe Cancelada"},
        coluna[0]);
    NovaCaixa(dono, fonte, {"chkImprimeDocumentoPdf", "IMPRIME_DOCUMENTO_PDF", "Imprimir NFe - Formato PDF"},
        coluna[1])
        ->SetHint(QStringLiteral("Será gerado um arquivo PDF e impresso na impressora padrão"));
    chkNaoEnviarTranspOpIntermun = NovaCaixa(dono, fonte,
        {"chkNaoEnviarTranspOpIntermun", "NAO_ENVIAR_TRANSP_OP_INTERMUN",
            "Não enviar grupo Transporte nas operações Intermunicipais"},
        coluna[1]);
    NovaCaixa(dono, fonte,
        {"chkPermiteContingenciaFsda", "PERMITE_CONTIGENCIA_FSDA", "Permite utilizar contingência FSDA"},
        coluna[1]);
    Preenche(opcoes);
    Preenche(geral);
}

// "Autorização Pedido Contingência".
void TAbaFaturamentoNotas::CriaPaginaContingencia()
{
    rtl::TComponent* dono = &janela_;
    vcl::TTabSheet* contingencia = Sub(janela_, "Nota Fiscal Eletrônica/Autorização Pedido Contingência");
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesContingencia"), contingencia, true);
    SpeedButton41 = forms::NovoBotao(dono, "SpeedButton41", "Ad&iciona", botoes);
    SpeedButton39 = forms::NovoBotao(dono, "SpeedButton39", "Excl&ui", botoes);
    Preenche(botoes);
    // The last list names the columns the user types in, the same four that RecusaContingencia
    // requires. QUANTIDADE and DESCRICAO_VENCIDO are left out because the code fills them, at the
    // post and at the insertion.
    DBGrid4 = NovaGrade(dono, QStringLiteral("DBGrid4"), Contingencia.Fonte,
        {{"NUMERO_AUTORIZACAO", "Número Autorização"}, {"DATA_INICIO", "Data Início"},
            {"NUMERO_INICIAL", "Número Inicial"}, {"NUMERO_FINAL", "Número Final"},
            {"QUANTIDADE", "Quantidade"}, {"DESCRICAO_VENCIDO", "Vencido"}},
        contingencia, {"NUMERO_AUTORIZACAO", "DATA_INICIO", "NUMERO_INICIAL", "NUMERO_FINAL"});
    LayoutVertical(contingencia)->setStretchFactor(DBGrid4->Widget(), 1);
    GradeContingenciaEditavel(false);
}

// "Autorização Download XML".
void TAbaFaturamentoNotas::CriaPaginaAutorizacaoXml()
{
    rtl::TComponent* dono = &janela_;
    vcl::TTabSheet* xml = Sub(janela_, "Nota Fiscal Eletrônica/Autorização Download XML");
    auto* botoesXml = NovoPainel(dono, QStringLiteral("pnlBotoesAutorizacaoXml"), xml, true);
    btnAdicionaAutorizacaoDownloadXML
        = forms::NovoBotao(dono, "btnAdicionaAutorizacaoDownloadXML", "Ad&iciona", botoesXml);
    btnExcluiAutorizacaoDownloadXML
        = forms::NovoBotao(dono, "btnExcluiAutorizacaoDownloadXML", "Excl&ui", botoesXml);
    Preenche(botoesXml);
    // No columns are given for typing: the entity is chosen in the search, and what the grid shows
    // is derived from it.
    cxGrid2 = NovaGrade(dono, QStringLiteral("cxGrid2"), AutorizacaoXml.Fonte,
        {{"CODIGO_ENTIDADE", "Código Entidade"}, {"NOME", "Razão Social"}, {"CPF_CNPJ", "CNPJ/CPF"}}, xml);
    LayoutVertical(xml)->setStretchFactor(cxGrid2->Widget(), 1);
}

// Creates a code's label, edit, button and description from its member and connects them. With
// `f3` the edit also gets a key handler for the search; without it the button is the way to open
// it.
TControlesMembro TAbaFaturamentoNotas::Membro(const char* coluna, vcl::TWinControl* pai, bool f3)
{
    const TMembroPesquisa& m = MembroFaturamento(QLatin1String(coluna));
    TJanelaParametros* janela = &janela_;
    TControlesMembro c
        = CriaMembro({janela, janela->MainTable}, m, janela->F_ParametrosVenda->dsMainTable, pai);
    // The row is the window's at the time of the event: the protocol hands it over later.
    c.Botao->OnClick = [janela, &m, c](vcl::TObject*) mutable {
        CliqueMembro({janela, janela->MainTable}, m, c);
    };
    if (f3)
        c.Edit->OnKeyDown = [janela, &m, c](vcl::TObject*, int& tecla, vcl::TShiftState) mutable {
            TeclaMembro({janela, janela->MainTable}, m, c, tecla);
        };
    c.Edit->OnExit = [janela, &m, c](vcl::TObject*) mutable {
        SaidaMembro({janela, janela->MainTable}, m, c);
    };
    return c;
}

void TAbaFaturamentoNotas::DBEdit11Exit(vcl::TObject*)
{
    data::TFDQuery* linha = janela_.MainTable;
    // Only a blank outgoing series is filled, and spaces alone count as blank. With no row there
    // is nothing to write to.
    if (!linha || !DBEdit11->Text().trimmed().isEmpty())
        return;
    Edita(*linha);
    linha->FieldByName(QStringLiteral("SERIE"))->SetAsString(QStringLiteral("-"));
}

// Changes only whether the destination can be entered; the values in the row are left alone. The
// colour follows the state, so that a closed field also looks closed.
void TAbaFaturamentoNotas::HabilitaDestino(bool habilita)
{
    edtDestinoRecep->SetEnabled(habilita);
    edtDestinoRecep->SetColor(habilita ? vcl::clWindow : vcl::clBtnFace);
    btnDestino->SetEnabled(habilita);
}

// Requiring physical reception rules out the automatic return: ticking the box sets
// REALIZA_RECEPCAO_AUTO to 0 and empties the destination code, then disables the other box.
void TAbaFaturamentoNotas::chkExigeRecpFisRetEstCancelamentoClick(vcl::TObject*)
{
    const bool exige = chkExigeRecpFisRetEstCancelamento->Checked();
    data::TFDQuery* linha = janela_.MainTable;
    // Values change only when the row is already in edit, so a click event on a row that is merely
    // being shown alters nothing. The other box is enabled or disabled in either case.
    if (exige && linha && EmEdicao(linha)) {
        if (linha->FieldByName(QStringLiteral("REALIZA_RECEPCAO_AUTO"))->AsInteger() != 0)
            linha->FieldByName(QStringLiteral("REALIZA_RECEPCAO_AUTO"))->SetAsInteger(0);
        if (!linha->FieldByName(QStringLiteral("CODIGO_DESTINO"))->IsNull())
            linha->FieldByName(QStringLiteral("CODIGO_DESTINO"))->Clear();
    }
    cxRetornoAutomatico->SetEnabled(!exige);
}

// The counterpart of the box above. Ticking it disables the physical reception box and opens the
// destination; unticking it closes the destination and clears its code, description and id
// together, as a destination means nothing without the automatic return.
void TAbaFaturamentoNotas::cxRetornoAutomaticoClick(vcl::TObject*)
{
    const bool automatico = cxRetornoAutomatico->Checked();
    chkExigeRecpFisRetEstCancelamento->SetEnabled(!automatico);
    data::TFDQuery* linha = janela_.MainTable;
    if (!automatico && linha && EmEdicao(linha))
        for (const char* nome : {"CODIGO_DESTINO", "DESC_DESTINO_RECEP", "ID_DESTINO_RECEPCAO"})
            if (!linha->FieldByName(QLatin1String(nome))->IsNull())
                linha->FieldByName(QLatin1String(nome))->Clear();
    HabilitaDestino(automatico);
}

// Choosing a destination goes from id to code and then through the same exit check as a typed
// code. If the list returns 57 and that id has code 12, the row gets 57 and 12, and the exit fills
// in the description.
void TAbaFaturamentoNotas::btnDestinoClick(vcl::TObject*)
{
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    const TMembroPesquisa& m = MembroFaturamento(QStringLiteral("CODIGO_DESTINO"));
    const rtl::Variant id
        = pesquisa.Open(janela_.permite_enderecar_camara == 1 ? kSqlDestinoComCamara : kSqlDestinoSemCamara,
            m.Resultado, m.ColunaPadrao, m.Operador, forms::pgWordSearch);
    // A null result means nothing was chosen; returning here leaves the row as it was and out of
    // edit.
    if (id.IsNull())
        return;
    data::TFDQuery* linha = janela_.MainTable;
    const double chave = rtl::VarToStr(id).toDouble();
    const rtl::Variant codigo = BuscaValor(&janela_, QLatin1String(m.Tabela),
        QStringLiteral("CODIGO_DESTINO"), QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO"), chave);
    Edita(*linha);
    linha->FieldByName(QStringLiteral("ID_DESTINO_RECEPCAO"))->SetAsFloat(chave);
    if (!rtl::VarToStr(codigo).isEmpty())
        linha->FieldByName(QStringLiteral("CODIGO_DESTINO"))->SetAsFloat(rtl::VarToStr(codigo).toDouble());
    // Has to come after the code is written, because the check reads the code from the row and not
    // from the list's result.
    edtDestinoRecepExit(edtDestinoRecep);
}

void TAbaFaturamentoNotas::edtDestinoRecepExit(vcl::TObject*)
{
    SaidaMembro({&janela_, janela_.MainTable}, MembroFaturamento(QStringLiteral("CODIGO_DESTINO")), Destino);
}

namespace {
// A missing or closed row counts as not being in production, so callers can ask without testing
// for one first.
bool Producao(const data::TDataSet* linha)
{
    return linha && linha->Active()
        && linha->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger() == 1;
}
} // namespace

// Brings the electronic invoice controls in line with DBCheckBox47, both at the show and at a
// click. The service invoice on a form can be chosen only with the electronic invoice on and the
// environment set to production; otherwise its box is disabled and its stored value is zeroed as
// well.
void TAbaFaturamentoNotas::VerificaTipoNF()
{
    const bool nfe = DBCheckBox47->Checked();
    GroupBox17->SetEnabled(nfe);
    CB_Imprime_NSServicoFormulario->SetEnabled(nfe && Producao(janela_.MainTable));
    ZeraNotaAvulsaPapel(janela_.MainTable, nfe);
}

void TAbaFaturamentoNotas::ZeraNotaAvulsaPapel(data::TDataSet* linha, bool nfe)
{
    // The value is kept in the one case where it is allowed. In the others it is zeroed only on a
    // row in edit, so showing the window changes no data. With the invoice on and environment 2, a
    // stored 1 becomes 0 during an edit and stays 1 while browsing.
    if ((nfe && Producao(linha)) || !linha || !EmEdicao(linha))
        return;
    data::TField* papel = linha->FieldByName(QStringLiteral("IMPRIME_NOTA_AVULSA_PAPEL"));
    if (papel->AsInteger() != 0)
        papel->SetAsInteger(0);
}

void TAbaFaturamentoNotas::DBCheckBox47Click(vcl::TObject*)
{
    VerificaTipoNF();
}

void TAbaFaturamentoNotas::cxDBRadioGroup4Click(vcl::TObject*)
{
    // Only the choice of Vorta (item 0) needs confirming. Without this test, selecting Sefaz would
    // ask the question too.
    if (cxDBRadioGroup4->ItemIndex() != 0)
        return;
    data::TFDQuery* linha = janela_.MainTable;
    const bool continua = janela_.Application()->MessageDlg(
                              QStringLiteral("Uma vez escolhido Emissor Vorta, não será possível voltar para "
                                             "Emissor Sefaz.\nDeseja Continuar?"),
                              vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        == vcl::mrYes;
    // The row is put into edit only after the answer. "Yes" stores 1 and locks the group at once,
    // as the show step does later for a stored 1; "No" writes 2, which puts the choice back on
    // Sefaz.
    Edita(*linha);
    linha->FieldByName(QStringLiteral("TIPO_EMISSOR"))->SetAsInteger(continua ? 1 : 2);
    if (continua)
        cxDBRadioGroup4->SetEnabled(false);
}

void TAbaFaturamentoNotas::SpeedButton35Click(vcl::TObject*)
{
    // The dialog opens at the folder already stored. The row goes into edit only once a folder has
    // been accepted, so cancelling leaves it unchanged.
    data::TFDQuery* linha = janela_.MainTable;
    data::TField* pasta = linha->FieldByName(QStringLiteral("PASTA_DESTINO_NFE"));
    vcl::FolderDialogRequest pedido;
    pedido.Title = QStringLiteral("Destino");
    pedido.InitialDir = pasta->AsString();
    pedido.AllowCreate = true;
    // Only the path is kept: nothing is read or written in the folder here.
    const vcl::FolderDialogResult escolha = janela_.Application()->Driver().ExecuteFolderDialog(pedido);
    if (!escolha.Accepted || escolha.Folder.isEmpty())
        return;
    Edita(*linha);
    pasta->SetAsString(escolha.Folder);
}

// The grid accepts typing only while a new row is being entered. Authorisations already stored can
// be deleted, but not altered in place.
void TAbaFaturamentoNotas::GradeContingenciaEditavel(bool editavel)
{
    VisaoDaGrade(DBGrid4)->OptionsData.Editing = editavel;
}

// One button with two roles: the first click starts a row, the second posts it. While a row is
// being inserted, the click goes straight to Post and through the checks in BeforePost; locking
// the grid again is left to AfterPost.
void TAbaFaturamentoNotas::SpeedButton41Click(vcl::TObject*)
{
    if (Q_NFE_Contingencia->State() == data::dsInsert) {
        Q_NFE_Contingencia->Post();
        return;
    }
    // The right to insert is checked before the query is touched, so that no empty row is opened
    // for a user who may not add one.
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao);
    if (!Q_NFE_Contingencia->Active())
        Contingencia.Reabre();
    Q_NFE_Contingencia->Append();
    // Unlocked only after the Append, so that typing goes into the new row and not into an
    // existing one.
    GradeContingenciaEditavel(true);
    if (DBGrid4->CanFocus())
        DBGrid4->SetFocus();
}

void TAbaFaturamentoNotas::SpeedButton39Click(vcl::TObject*)
{
    Contingencia.Exclui();
}

// A new authorisation starts as not expired. The number and its text are both set because the CASE
// that derives the text runs only in the database, and the new row has not been read from there.
void TAbaFaturamentoNotas::Q_NFE_ContingenciaAfterInsert(data::TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("VENCIDO"))->SetAsInteger(0);
    DataSet->FieldByName(QStringLiteral("DESCRICAO_VENCIDO"))->SetAsString(QStringLiteral("Não"));
    DataSet->FieldByName(QStringLiteral("DATA_INICIO"))->SetEditMask(QStringLiteral("99/99/9999"));
}

// Runs before each post of a contingency row: first the required values and the range, then the
// right to insert, and last the quantity.
void TAbaFaturamentoNotas::Q_NFE_ContingenciaBeforePost(data::TDataSet* DataSet)
{
    auto valor = [DataSet](const char* nome) { return DataSet->FieldByName(QLatin1String(nome))->Value(); };
    const QString recusa = RecusaContingencia(
        valor("NUMERO_AUTORIZACAO"), valor("DATA_INICIO"), valor("NUMERO_INICIAL"), valor("NUMERO_FINAL"));
    if (!recusa.isEmpty())
        forms::Recusa(&janela_, recusa, vcl::mtWarning);
    // The right is tested again here because the grid can post a row by itself, without a second
    // click on the button.
    if (DataSet->State() == data::dsInsert && janela_.NO_Insert)
        forms::Recusa(&janela_, TCF_DetailGridXE::TextoSemPermissaoIncluir());
    // Both ends of the range count, hence the + 1: numbers 100 to 150 make 51. The quantity is
    // worked out at each post, so it cannot drift from the two numbers.
    DataSet->FieldByName(QStringLiteral("QUANTIDADE"))
        ->SetAsFloat(DataSet->FieldByName(QStringLiteral("NUMERO_FINAL"))->AsFloat()
            - DataSet->FieldByName(QStringLiteral("NUMERO_INICIAL"))->AsFloat() + 1);
}

// The steps are those of the list's definition: the search leaves out entities already authorised,
// the id goes into ID_ENTIDADE, and Completa fills in the columns the grid shows.
void TAbaFaturamentoNotas::btnAdicionaAutorizacaoDownloadXMLClick(vcl::TObject*)
{
    AutorizacaoXml.Adiciona();
}

void TAbaFaturamentoNotas::btnExcluiAutorizacaoDownloadXMLClick(vcl::TObject*)
{
    AutorizacaoXml.Exclui();
}

} // namespace kalder
