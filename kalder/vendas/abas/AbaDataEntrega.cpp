/*
 * Keeps the delivery-date rules of a company: a general week of seven days and exception weeks for
 * a sales region, a product line or a delivery window. Turning the switch on inserts the general
 * week and rebuilds the scope tabs; each tab change turns the tab into an identifier and opens
 * that scope's week in the grid. Week edits go to the database as each row is posted, while the
 * switch and the form of exception belong to the window's main row and are saved with it. The tabs
 * must be rebuilt after a write that adds or removes a scope, because the identifiers are read
 * from the query behind them.
 */
#include "vendas/abas/AbaDataEntrega.h"

#include "vendas/abas/AbaPedido.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/RotinasXE.h"
#include "common/U_Global_Library.h"
#include "common/U_VORTA7.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/DataSource.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "data/UnitOfWork.h"
#include "vcl/Application.h"
#include "vcl/CxDBCheckBox.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabControl.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>
#include <QScopeGuard>

namespace kalder {

namespace {

// These names serve both as columns and as bind parameters, and AbreSemana compares the scope
// column with them, so a change here must match the SQL texts and ColunaEscopoDataEntrega.
const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");
const QString kRegiao = QStringLiteral("SEQUENCIAL_REGIAO_VENDA");
const QString kLinha = QStringLiteral("SEQUENCIAL_LINHA");
const QString kJanela = QStringLiteral("ID_JANELA_ENTREGA");

// One row per tab. INDICE is the tab position: 0 for "Geral", then 1, 2, 3 in name order. Each
// exception branch starts counting at 1, so the positions are unique only while the company's
// exceptions are of a single form, which HabilitaFormaExcecao keeps by locking the choice. The
// final ordering by INDICE lets ReconstroiAbas insert the tabs one after another.
const QString kSqlAbas = QStringLiteral(
    "SELECT 0 INDICE, 0 SEQUENCIAL, 'Geral' DESCRICAO FROM DUAL\n"
    "UNION ALL\n"
    "SELECT ROW_NUMBER() OVER (ORDER BY R.NOME) INDICE, R.SEQUENCIAL_REGIAO_VENDA SEQUENCIAL, R.NOME "
    "DESCRICAO\n"
    "  FROM VORTA_FIN.REGIAO_VENDA R\n"
    " WHERE EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED D\n"
    "                WHERE D.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
    "                  AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
    "UNION ALL\n"
    "SELECT ROW_NUMBER() OVER (ORDER BY L.DESCRICAO) INDICE, L.SEQUENCIAL_LINHA SEQUENCIAL, L.DESCRICAO\n"
    "  FROM VORTA_VEN.LINHA L\n"
    " WHERE EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED D\n"
    "                WHERE D.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA\n"
    "                  AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
    "UNION ALL\n"
    "SELECT ROW_NUMBER() OVER (ORDER BY J.DESCRICAO) INDICE, J.ID_JANELA_ENTREGA SEQUENCIAL, J.DESCRICAO\n"
    "  FROM VORTA_VEN.JANELA_ENTREGA J\n"
    " WHERE EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED D\n"
    "                WHERE D.ID_JANELA_ENTREGA = J.ID_JANELA_ENTREGA\n"
    "                  AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
    " ORDER BY 1");

// One branch of the week: the table's columns and the three texts shown.
QString RamoSemana(const QString& junta, const QString& condicao)
{
    // %1 takes an extra table for the FROM list and %2 the rest of the WHERE. The column list is
    // written once so that the branches joined by UNION agree in number and order; the ordering by
    // column 3 in SqlSemana counts on DIA_SEMANA staying third.
    return QStringLiteral(
        "SELECT D.ID_PARAMETROS_DT_ENTREGA_PED, D.CODIGO_EMPRESA, D.DIA_SEMANA, D.ATE_HORARIO,\n"
        "       D.ATE_NUMERO_DIAS, D.APOS_HORARIO, D.APOS_NUMERO_DIAS, D.SEQUENCIAL_REGIAO_VENDA,\n"
        "       D.SEQUENCIAL_LINHA, D.ID_JANELA_ENTREGA,\n"
        "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(D.ATE_HORARIO), 1, 5) DESC_ATE_HORARIO,\n"
        "       SUBSTR(VORTA.CONVERTE_NUMERO_EM_HORAS(D.APOS_HORARIO), 1, 5) DESC_APOS_HORARIO,\n"
        "       DECODE(D.DIA_SEMANA, 1, 'Domingo', 2, 'Segunda-Feira', 3, 'Terça-Feira', 4, 'Quarta-Feira',\n"
        "              5, 'Quinta-Feira', 6, 'Sexta-Feira', 7, 'Sábado') DESCRICAO_SEMANA\n"
        "  FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED D%1\n"
        " WHERE D.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "%2")
        .arg(junta, condicao);
}

const QString& SqlSemana()
{
    // Built on the first call and kept, since the text never varies; only the bound values do.
    static const QString sql
        = RamoSemana(QString(),
              QStringLiteral("   AND D.SEQUENCIAL_REGIAO_VENDA IS NULL AND D.SEQUENCIAL_LINHA IS NULL\n"
                             "   AND D.ID_JANELA_ENTREGA IS NULL\n"
                             "   AND :SEQUENCIAL_REGIAO_VENDA = 0 AND :SEQUENCIAL_LINHA = 0 AND "
                             ":ID_JANELA_ENTREGA = 0\n"))
        + QStringLiteral("UNION\n")
        + RamoSemana(QStringLiteral(", VORTA_FIN.REGIAO_VENDA R"),
            QStringLiteral("   AND R.SEQUENCIAL_REGIAO_VENDA = D.SEQUENCIAL_REGIAO_VENDA\n"
                           "   AND D.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA\n"
                           "   AND D.SEQUENCIAL_LINHA IS NULL AND D.ID_JANELA_ENTREGA IS NULL\n"))
        + QStringLiteral("UNION\n")
        + RamoSemana(QStringLiteral(", VORTA_VEN.JANELA_ENTREGA J"),
            QStringLiteral("   AND J.ID_JANELA_ENTREGA = D.ID_JANELA_ENTREGA\n"
                           "   AND D.ID_JANELA_ENTREGA = :ID_JANELA_ENTREGA\n"
                           "   AND D.SEQUENCIAL_REGIAO_VENDA IS NULL AND D.SEQUENCIAL_LINHA IS NULL\n"))
        + QStringLiteral("UNION\n")
        + RamoSemana(QStringLiteral(", VORTA_VEN.LINHA L"),
            QStringLiteral("   AND L.SEQUENCIAL_LINHA = D.SEQUENCIAL_LINHA\n"
                           "   AND D.SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA\n"
                           "   AND D.SEQUENCIAL_REGIAO_VENDA IS NULL AND D.ID_JANELA_ENTREGA IS NULL\n"))
        + QStringLiteral(" ORDER BY 3");
    return sql;
}

// The default general week, only while the company has none: Sunday to
// Friday until 17:00 with 1 day and 2 after it, Saturday until 11:00 with 2
// and 3. The hours come bound.
const QString kSqlInserirGeral = QStringLiteral(
    "INSERT INTO VORTA_VEN.PARAMETROS_DT_ENTREGA_PED\n"
    "       (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS,\n"
    "        APOS_HORARIO, APOS_NUMERO_DIAS)\n"
    "SELECT VORTA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, :CODIGO_EMPRESA, S.DIA_SEMANA,\n"
    "       DECODE(S.DIA_SEMANA, 7, :HORA_SABADO, :HORA_SEMANA), DECODE(S.DIA_SEMANA, 7, 2, 1),\n"
    "       DECODE(S.DIA_SEMANA, 7, :HORA_SABADO, :HORA_SEMANA), DECODE(S.DIA_SEMANA, 7, 3, 2)\n"
    "  FROM (SELECT 1 DIA_SEMANA FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL\n"
    "        UNION ALL SELECT 4 FROM DUAL UNION ALL SELECT 5 FROM DUAL UNION ALL SELECT 6 FROM DUAL\n"
    "        UNION ALL SELECT 7 FROM DUAL) S\n"
    " WHERE NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED G\n"
    "                    WHERE G.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "                      AND G.SEQUENCIAL_REGIAO_VENDA IS NULL AND G.SEQUENCIAL_LINHA IS NULL\n"
    "                      AND G.ID_JANELA_ENTREGA IS NULL)");

// The general week copied, as it is now, into the scope given (0 is none);
// a scope another workstation added meanwhile gets no second week.
const QString kSqlInserirExcecao = QStringLiteral(
    "INSERT INTO VORTA_VEN.PARAMETROS_DT_ENTREGA_PED\n"
    "       (ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS,\n"
    "        APOS_HORARIO, APOS_NUMERO_DIAS, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_LINHA, ID_JANELA_ENTREGA)\n"
    "SELECT VORTA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, G.CODIGO_EMPRESA, G.DIA_SEMANA, G.ATE_HORARIO,\n"
    "       G.ATE_NUMERO_DIAS, G.APOS_HORARIO, G.APOS_NUMERO_DIAS, NULLIF(:SEQUENCIAL_REGIAO_VENDA, 0),\n"
    "       NULLIF(:SEQUENCIAL_LINHA, 0), NULLIF(:ID_JANELA_ENTREGA, 0)\n"
    "  FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED G\n"
    " WHERE G.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND G.SEQUENCIAL_REGIAO_VENDA IS NULL AND G.SEQUENCIAL_LINHA IS NULL AND G.ID_JANELA_ENTREGA IS "
    "NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED X\n"
    "                    WHERE X.CODIGO_EMPRESA = G.CODIGO_EMPRESA\n"
    "                      AND (X.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA\n"
    "                           OR X.SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA\n"
    "                           OR X.ID_JANELA_ENTREGA = :ID_JANELA_ENTREGA))");

// Takes the general week and the exception weeks alike, since it filters by company only. It is
// run when the switch is turned off and the user confirms.
const QString kSqlExcluiTudo = QStringLiteral(
    "DELETE FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

// The candidates of an exception week, "Código" and "Descrição", never one
// that has a week of the company already.
QString SqlCandidatos(const QString& tipo)
{
    // Only regions of the company itself are offered, and the "Código" returned is already the
    // identifier that the week stores.
    if (tipo == QStringLiteral("R"))
        return QStringLiteral(
            "SELECT R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.NOME \"Descrição\"\n"
            "  FROM VORTA_FIN.REGIAO_VENDA R\n"
            " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED D\n"
            "                    WHERE D.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
            "                      AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
            " ORDER BY R.NOME");
    // Delivery windows are filtered by ATIVO and not by company; here too "Código" is the stored
    // identifier.
    if (tipo == QStringLiteral("J"))
        return QStringLiteral("SELECT J.ID_JANELA_ENTREGA \"Código\", J.DESCRICAO \"Descrição\"\n"
                              "  FROM VORTA_VEN.JANELA_ENTREGA J\n"
                              " WHERE J.ATIVO = 1\n"
                              "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED D\n"
                              "                    WHERE D.ID_JANELA_ENTREGA = J.ID_JANELA_ENTREGA\n"
                              "                      AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                              " ORDER BY J.DESCRICAO");
    // Anything other than R or J, an empty form included, means product line, the same fallback as
    // in ColunaEscopoDataEntrega. "Código" is CODIGO_LINHA here, not the SEQUENCIAL_LINHA that the
    // week stores, so the caller has to translate the choice before inserting.
    return QStringLiteral("SELECT L.CODIGO_LINHA \"Código\", L.DESCRICAO \"Descrição\"\n"
                          "  FROM VORTA_VEN.LINHA L\n"
                          " WHERE NOT EXISTS (SELECT 1 FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED D\n"
                          "                    WHERE D.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA\n"
                          "                      AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                          " ORDER BY L.DESCRICAO");
}

// Describes the list of excepted users for the shared child-list control. The search leaves out
// employees without a user name and those already listed for the company, so the same user is not
// offered twice.
const TDefinicaoListaFilha& DefinicaoUsuarioExcecao()
{
    static const TDefinicaoListaFilha d{
        .NomeQuery = "Q_ExcecoesUsuarioDataEntrega",
        .NomeFonte = "DS_ExcecoesUsuarioDataEntrega",
        .Tabela = "VORTA_VEN.USUARIO_EXCECAO_DT_ENTREGA",
        .Chave = "ID_USUARIO_EXCECAO_DT_ENTREGA",
        .Sequencia = "VORTA_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA",
        .Sql = QStringLiteral("SELECT U.ID_USUARIO_EXCECAO_DT_ENTREGA, U.CODIGO_EMPRESA, U.USUARIO\n"
                              "  FROM VORTA_VEN.USUARIO_EXCECAO_DT_ENTREGA U\n"
                              " WHERE U.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                              " ORDER BY U.USUARIO"),
        .SqlPesquisa
        = QStringLiteral("SELECT F.USERNAME \"Usuário\"\n"
                         "  FROM VORTA_RH.FUNCIONARIO F\n"
                         " WHERE F.USERNAME IS NOT NULL\n"
                         "   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.USUARIO_EXCECAO_DT_ENTREGA U\n"
                         "                    WHERE U.USUARIO = F.USERNAME\n"
                         "                      AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                         " ORDER BY F.USERNAME"),
        .CampoEscolhido = "USUARIO",
        .Pergunta = QStringLiteral("Deseja excluir o registro?"),
        .TipoPergunta = vcl::mtConfirmation,
    };
    return d;
}

} // namespace

// Turns the form of exception into the column that holds its scope. The result is put straight
// into the text of the DELETE in btnExcluirExcecaoRegiaoVendaClick, so it must remain one of these
// three literals. L, and any unknown or empty form, gives the product line.
const char* ColunaEscopoDataEntrega(const QString& tipo)
{
    if (tipo == QStringLiteral("R"))
        return "SEQUENCIAL_REGIAO_VENDA";
    if (tipo == QStringLiteral("J"))
        return "ID_JANELA_ENTREGA";
    return "SEQUENCIAL_LINHA";
}

// Builds the controls and queries, then ties the events and adds the steps that the window runs on
// show and on save. No query is opened directly here; the weeks are first loaded by the show step.
// The query member is initialised from UsuarioExcecao, so the list must be declared before it in
// the class: members are initialised in declaration order, not in the order written here.
TAbaDataEntrega::TAbaDataEntrega(TJanelaParametros& janela)
    : UsuarioExcecao(&janela, DefinicaoUsuarioExcecao())
    , Q_ExcecoesUsuarioDataEntrega(UsuarioExcecao.Query)
    , janela_(janela)
{
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    tabDataEntrega = janela.Aba(QStringLiteral("Pedido/Data Entrega"));
    tabDataEntrega->SetName(QStringLiteral("tabDataEntrega"));
    vcl::TTabSheet* validar
        = janela.Aba(QStringLiteral("Pedido/Data Entrega/Validar Data Entrega no Pedido"));
    vcl::TTabSheet* excecoes = janela.Aba(QStringLiteral("Pedido/Data Entrega/Exceções"));
    // Taken from one of the sub-tabs, because the page control that holds them comes into being
    // with the tabs asked of the window.
    pgDataEntrega = validar->PageControl();
    LayoutVertical(validar);
    LayoutVertical(excecoes);

    Q_DescricaoAbaDataEntrega = NovaQueryXE(dono, QStringLiteral("Q_DescricaoAbaDataEntrega"), kSqlAbas);
    Q_TabelaHorariosDataEntrega
        = NovaQueryXE(dono, QStringLiteral("Q_TabelaHorariosDataEntrega"), SqlSemana());
    // With cached updates a Post only changes the local copy; AplicaSemana, called from AfterPost,
    // is what sends the row to the database. The table and key are given below because the SELECT
    // is a union from which they cannot be deduced.
    Q_TabelaHorariosDataEntrega->SetCachedUpdates(true);
    Q_TabelaHorariosDataEntrega->UpdateOptions().UpdateTableName
        = QStringLiteral("VORTA_VEN.PARAMETROS_DT_ENTREGA_PED");
    Q_TabelaHorariosDataEntrega->UpdateOptions().KeyFields = QStringLiteral("ID_PARAMETROS_DT_ENTREGA_PED");
    // The union's columns carry no table of origin: they are the table's all the same.
    Q_TabelaHorariosDataEntrega->UpdateOptions().UpdateNonBaseFields = true;
    DS_TabelaHorariosDataEntrega
        = forms::NovaFonte(dono, QStringLiteral("DS_TabelaHorariosDataEntrega"), Q_TabelaHorariosDataEntrega);

    // "Validar Data Entrega no Pedido": the switch, the form of exception,
    // the two buttons and the weeks under their scope tabs.
    auto* topo = NovoPainel(dono, QStringLiteral("pnlValidarDataEntrega"), validar, true);
    ckbValidarDataEntregaPedido
        = rtl::Novo<vcl::TcxDBCheckBox>(dono, QStringLiteral("ckbValidarDataEntregaPedido"));
    ckbValidarDataEntregaPedido->SetCaption(QStringLiteral("Ativar"));
    // The checked and unchecked values must stay 1 and 0: AplicaAtivacao and the change handler
    // compare the column with 1.
    ckbValidarDataEntregaPedido->Properties()->ValueChecked = 1;
    ckbValidarDataEntregaPedido->Properties()->ValueUnchecked = 0;
    // The rule reads the column: every change goes into it at once.
    ckbValidarDataEntregaPedido->Properties()->ImmediatePost = true;
    ckbValidarDataEntregaPedido->DataBinding()->SetDataSource(fonte);
    ckbValidarDataEntregaPedido->DataBinding()->SetDataField(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO"));
    ckbValidarDataEntregaPedido->SetParent(topo);
    // The letters stored by this choice are the ones that SqlCandidatos and
    // ColunaEscopoDataEntrega test. A new form needs a branch in both, or it would be treated as a
    // product line.
    rdgTipoValidacaoData = NovoGrupoOpcoes(dono, QStringLiteral("rdgTipoValidacaoData"), fonte,
        "TIPO_VALIDACAO_DATA_ENTREGA", QStringLiteral("Forma de Exceção"),
        {{"Região de Venda", "R"}, {"Linha de Produto", "L"}, {"Janela Entrega", "J"}}, topo, 3);
    btnAdicionarExcecaoRegiaoVenda
        = forms::NovoBotao(dono, "btnAdicionarExcecaoRegiaoVenda", "A&diciona Exceções", topo);
    btnExcluirExcecaoRegiaoVenda
        = forms::NovoBotao(dono, "btnExcluirExcecaoRegiaoVenda", "E&xclui Exceção", topo);
    Preenche(topo);

    tabControlDataEntrega = rtl::Novo<vcl::TTabControl>(dono, QStringLiteral("tabControlDataEntrega"));
    tabControlDataEntrega->SetParent(validar);
    LayoutVertical(validar)->setStretchFactor(tabControlDataEntrega->Widget(), 1);
    // The last list names just the first hour and its number of days. The other hour and its days
    // are worked out from them in BeforePost, so a value typed there would be overwritten.
    cxGridDataEntregaPedido
        = NovaGrade(dono, QStringLiteral("cxGridDataEntregaPedido"), DS_TabelaHorariosDataEntrega,
            {{"DESCRICAO_SEMANA", "Dia Semana"}, {"DESC_ATE_HORARIO", "Até Horário"},
                {"ATE_NUMERO_DIAS", "Data Entrega Maior ou  Igual Data Emissão mais 'n' dias"},
                {"DESC_APOS_HORARIO", "Após Horário"},
                {"APOS_NUMERO_DIAS", "Data Entrega Maior ou Igual Data Emissão mais 'n' dias"}},
            tabControlDataEntrega, {"DESC_ATE_HORARIO", "ATE_NUMERO_DIAS"});
    cxGridDataEntregaPedidoDBTV = VisaoDaGrade(cxGridDataEntregaPedido);
    cxGridDataEntregaPedidoDBTV->SetName(QStringLiteral("cxGridDataEntregaPedidoDBTV"));
    // Sorting, filtering and moving stay off so that the grid keeps showing the seven days in the
    // query's order, Sunday first.
    cxGridDataEntregaPedidoDBTV->OptionsCustomize.ColumnSorting = false;
    cxGridDataEntregaPedidoDBTV->OptionsCustomize.ColumnFiltering = false;
    cxGridDataEntregaPedidoDBTV->OptionsCustomize.ColumnMoving = false;
    // Both hour columns refuse an hour outside the day.
    for (const char* campo : {"DESC_ATE_HORARIO", "DESC_APOS_HORARIO"}) {
        vcl::TcxGridColumn* coluna = cxGridDataEntregaPedidoDBTV->GetColumnByFieldName(QLatin1String(campo));
        auto* mascara = coluna->SetPropertiesClass<vcl::TcxMaskEditProperties>();
        // The mask keeps the colon in the text and shows a missing digit as "_", which BeforePost
        // later reads as 0.
        mascara->EditMask = QStringLiteral("!90:00;1;_");
        // A valid hour leaves both output arguments untouched; otherwise the value is refused with
        // the message, before it can reach the conversion in BeforePost.
        mascara->OnValidate = [](vcl::TObject*, rtl::Variant& valor, QString& erro, bool& recusa) {
            if (HoraCancelamentoValida(rtl::VarToStr(valor)))
                return;
            recusa = true;
            erro = QStringLiteral("Atenção! Hora Inválida. Por favor verifique.");
        };
    }

    // The maximum delivery period, below the sub-tabs.
    auto* maximo = NovoPainel(dono, QStringLiteral("pnlDiasMaximoEntrega"), tabDataEntrega, true);
    forms::NovoRotulo(dono, QStringLiteral("lblDiasMaximoEntrega"), QStringLiteral("Dias Máximo Entrega"))
        ->SetParent(maximo);
    edtDiasMaximoEntrega = forms::NovoLigado<vcl::TDBEdit>(
        dono, QStringLiteral("edtDiasMaximoEntrega"), fonte, QStringLiteral("DIAS_MAXIMO_ENTREGA"));
    edtDiasMaximoEntrega->Widget()->setFixedWidth(50);
    edtDiasMaximoEntrega->SetParent(maximo);
    rdgTipoDiasMaximoEntrega = NovoGrupoOpcoes(dono, QStringLiteral("rdgTipoDiasMaximoEntrega"), fonte,
        "TIPO_DIAS_MAXIMO_ENTREGA", QString(), {{"Dias Corridos", "C"}, {"Dias Úteis", "U"}}, maximo, 2);
    Preenche(maximo);

    // "Exceções": the users the rule leaves out.
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesExcecoesDataEntrega"), excecoes, true);
    SpeedButton45 = forms::NovoBotao(dono, "SpeedButton45", "Adicionar", botoes);
    SpeedButton46 = forms::NovoBotao(dono, "SpeedButton46", "Excluir", botoes);
    Preenche(botoes);
    grdExcecoesUsuarioDataEntrega = NovaGrade(dono, QStringLiteral("grdExcecoesUsuarioDataEntrega"),
        UsuarioExcecao.Fonte, {{"USUARIO", "Usuário"}}, excecoes);
    LayoutVertical(excecoes)->setStretchFactor(grdExcecoesUsuarioDataEntrega->Widget(), 1);

    // The three texts are computed by the query and are not columns of the table.
    // UpdateNonBaseFields lets every column of the union into the update, so these must have their
    // provider flags cleared at each opening, or the generated statement would name columns that
    // do not exist.
    Q_TabelaHorariosDataEntrega->AfterOpen = [this](data::TDataSet* d) {
        for (const char* campo : {"DESC_ATE_HORARIO", "DESC_APOS_HORARIO", "DESCRICAO_SEMANA"})
            d->FieldByName(QLatin1String(campo))->SetProviderFlags({});
        d->FieldByName(QStringLiteral("DESC_ATE_HORARIO"))->SetEditMask(QStringLiteral("!90:00;1;_"));
    };
    // The permission checks sit in the Before events because an exception raised there stops the
    // operation while the row is still unchanged.
    Q_TabelaHorariosDataEntrega->BeforeInsert
        = [this](data::TDataSet*) { janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao); };
    Q_TabelaHorariosDataEntrega->BeforeEdit
        = [this](data::TDataSet*) { janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Alteracao); };
    Q_TabelaHorariosDataEntrega->BeforeDelete
        = [this](data::TDataSet*) { janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao); };
    // Completes the row from the two values the user edits. The hour is copied to the second
    // column and its number of days is the first plus 1, so 2 days until the hour become 3 after
    // it. It has to happen before the Post, while the row still accepts changes.
    Q_TabelaHorariosDataEntrega->BeforePost = [](data::TDataSet* d) {
        QString texto = d->FieldByName(QStringLiteral("DESC_ATE_HORARIO"))->AsString();
        // Blanks of the mask count as zeros: "1_:30" becomes "10:30" and "_8:00" becomes "08:00".
        // The same completed text is used for both hours.
        texto.replace(QLatin1Char('_'), QLatin1Char('0'));
        const double hora = HoraParaFracaoDia(texto);
        d->FieldByName(QStringLiteral("ATE_HORARIO"))->SetAsFloat(hora);
        d->FieldByName(QStringLiteral("DESC_APOS_HORARIO"))->SetAsString(texto);
        d->FieldByName(QStringLiteral("APOS_HORARIO"))->SetAsFloat(hora);
        d->FieldByName(QStringLiteral("APOS_NUMERO_DIAS"))
            ->SetAsFloat(d->FieldByName(QStringLiteral("ATE_NUMERO_DIAS"))->AsFloat() + 1);
    };
    // The Post alone leaves the change in the cache; this is the step that writes it.
    Q_TabelaHorariosDataEntrega->AfterPost = [this](data::TDataSet*) { AplicaSemana(); };

    // The handlers are tied only after the controls exist and are bound, so the setup above does
    // not run them half built.
    ckbValidarDataEntregaPedido->Properties()->OnEditValueChanged
        = [this](vcl::TObject* s) { ckbValidarDataEntregaPedidoPropertiesEditValueChanged(s); };
    tabControlDataEntrega->OnChange = [this](vcl::TObject* s) { tabControlDataEntregaChange(s); };
    btnAdicionarExcecaoRegiaoVenda->OnClick
        = [this](vcl::TObject* s) { btnAdicionarExcecaoRegiaoVendaClick(s); };
    btnExcluirExcecaoRegiaoVenda->OnClick = [this](vcl::TObject* s) { btnExcluirExcecaoRegiaoVendaClick(s); };
    cxGridDataEntregaPedidoDBTV->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) {
        cxGridDataEntregaPedidoDBTVKeyDown(s, k, sh);
    };
    SpeedButton45->OnClick = [this](vcl::TObject* s) { SpeedButton45Click(s); };
    SpeedButton46->OnClick = [this](vcl::TObject* s) { SpeedButton46Click(s); };

    // AtivacaoDataEntrega rebuilds the tabs and FormaExcecao counts them, so the second must run
    // after the first; otherwise the choice of form would follow the tabs of the row shown before.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("DataEntregaTipoNF"), [this] { AlinhaAtivacao(); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("AtivacaoDataEntrega"), [this] { AplicaAtivacao(); });
    AcrescentaPasso(
        janela.PassosShow, QStringLiteral("PermissoesHorarios"), [this] { UsuarioExcecao.Reabre(); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("FormaExcecao"), [this] { HabilitaFormaExcecao(); });
    // A cell typed without Tab or Enter is written by the save, as the other child lists are.
    AcrescentaPasso(janela.PassosGrava, QStringLiteral("ListasFilhas"), [this] {
        // Posting here also runs BeforePost and AfterPost, so the pending cell is completed and
        // written just as it is when the user leaves it with Tab or Enter.
        if (Q_TabelaHorariosDataEntrega->Active() && Q_TabelaHorariosDataEntrega->State() == data::dsEdit)
            Q_TabelaHorariosDataEntrega->Post();
    });
}

// Read from the main row at each call instead of being kept, so queries and writes always use the
// company now shown.
double TAbaDataEntrega::Empresa() const
{
    return janela_.MainTable->FieldByName(kEmpresa)->AsFloat();
}

// Reads the column and not the radio group, so callers get the value of the main row even when no
// option is selected.
QString TAbaDataEntrega::TipoExcecao() const
{
    return janela_.MainTable->FieldByName(QStringLiteral("TIPO_VALIDACAO_DATA_ENTREGA"))->AsString();
}

// Gives the identifier behind the selected tab, or 0 for "Geral". A closed query, no selected tab
// and a position without a row also give 0, so callers treat 0 as "no exception" and must not
// delete by it.
double TAbaDataEntrega::IdentificadorDaAba() const
{
    data::TFDQuery* abas = Q_DescricaoAbaDataEntrega;
    if (!abas->Active() || tabControlDataEntrega->TabIndex() < 0)
        return 0;
    // Looks for the row whose INDICE equals the tab position. With rows (0, 0), (1, 17) and (2,
    // 42), tab 2 gives 42. The loop moves the query's cursor, so it must not be called from inside
    // another loop over the same query.
    for (abas->First(); !abas->Eof(); abas->Next())
        if (abas->FieldByName(QStringLiteral("INDICE"))->AsInteger() == tabControlDataEntrega->TabIndex())
            return abas->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    return 0;
}

void TAbaDataEntrega::AlinhaAtivacao()
{
    // "Ativar" at the left of its row, its box before its caption.
    ckbValidarDataEntregaPedido->setLayoutDirection(Qt::LeftToRight);
    if (QWidget* pai = ckbValidarDataEntregaPedido->parentWidget(); pai && pai->layout())
        pai->layout()->setAlignment(ckbValidarDataEntregaPedido, Qt::AlignLeft | Qt::AlignVCenter);
}

// Makes the controls follow the switch as stored in the main row. It only shows the state:
// inserting or deleting weeks is up to the caller, which must do it first so that the reopened
// queries see the result.
void TAbaDataEntrega::AplicaAtivacao()
{
    const bool ativo
        = janela_.MainTable->FieldByName(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO"))->AsInteger() == 1;
    // When the switch is on this is provisional: ReconstroiAbas ends in the tab change, which
    // disables the delete button again on "Geral".
    btnAdicionarExcecaoRegiaoVenda->SetEnabled(ativo);
    btnExcluirExcecaoRegiaoVenda->SetEnabled(ativo);
    tabControlDataEntrega->SetEnabled(ativo);
    if (!ativo) {
        // Both queries are closed so that no week can be edited while the switch is off; from then
        // on IdentificadorDaAba answers 0. The tab captions themselves are left as they are.
        Q_TabelaHorariosDataEntrega->Close();
        Q_DescricaoAbaDataEntrega->Close();
        return;
    }
    ReconstroiAbas(0);
}

// Reloads the scopes of the company and selects the tab of the identifier given. With 0, or an
// identifier that is no longer there, "Geral" is selected.
void TAbaDataEntrega::ReconstroiAbas(double identificador)
{
    data::TFDQuery* abas = Q_DescricaoAbaDataEntrega;
    // The query is closed before the company is bound, so that opening it reads the scopes again,
    // including those just written.
    abas->Close();
    forms::Vincula(*abas, {{kEmpresa, Empresa()}});
    abas->Open();
    vcl::TStrings* tabs = tabControlDataEntrega->Tabs();
    tabs->Clear();
    int selecionada = 0;
    for (abas->First(); !abas->Eof(); abas->Next()) {
        const int indice = abas->FieldByName(QStringLiteral("INDICE"))->AsInteger();
        // Each caption goes in at its own INDICE. This needs the list cleared first and the rows
        // in rising order, since position 2 only exists once 0 and 1 are filled.
        tabs->Insert(indice, abas->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        // The test for a positive identifier keeps 0 as the request for "Geral". With 42 asked and
        // the row (2, 42) found, tab 2 is selected.
        if (identificador > 0 && abas->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat() == identificador)
            selecionada = indice;
    }
    tabControlDataEntrega->SetTabIndex(selecionada);
    // Called directly so that the week is loaded even if setting the index does not fire OnChange,
    // for instance when the index stays at 0.
    tabControlDataEntregaChange(tabControlDataEntrega);
    tabControlDataEntrega->Repaint();
}

// Opens the week of one scope, or the general week when the identifier is 0. The identifier has no
// meaning by itself: the form of exception in the main row decides which column it belongs to.
void TAbaDataEntrega::AbreSemana(double identificador)
{
    const QString tipo = TipoExcecao();
    const QString coluna = QLatin1String(ColunaEscopoDataEntrega(tipo));
    data::TFDQuery* semana = Q_TabelaHorariosDataEntrega;
    semana->Close();
    // At most one of the three scopes receives the identifier and the others get 0. With form J
    // and identifier 5, only the delivery-window parameter is 5; with identifier 0 all three are
    // 0, which is the condition of the general branch in SqlSemana.
    forms::Vincula(*semana,
        {{kEmpresa, Empresa()}, {kRegiao, coluna == kRegiao ? identificador : 0.0},
            {kLinha, coluna == kLinha ? identificador : 0.0},
            {kJanela, coluna == kJanela ? identificador : 0.0}});
    semana->Open();
}

// Loads the week of the tab now selected. Deleting is offered only on an exception tab, because
// the general week is the source that new exceptions are copied from and is removed only through
// the switch.
void TAbaDataEntrega::tabControlDataEntregaChange(vcl::TObject*)
{
    const double identificador = IdentificadorDaAba();
    AbreSemana(identificador);
    btnAdicionarExcecaoRegiaoVenda->SetEnabled(true);
    btnExcluirExcecaoRegiaoVenda->SetEnabled(identificador > 0);
}

void TAbaDataEntrega::HabilitaFormaExcecao()
{
    rdgTipoValidacaoData->SetEnabled(tabControlDataEntrega->Tabs()->Count() == 1);
}

namespace {

// The standard SQLSTATE for a unique violation.
const QString kDuplicado = QStringLiteral("23505");

// Runs one statement in a transaction of its own. A duplicate key counts as done, since the week
// wanted already exists, and the caller goes on to reread it; any other database error is thrown
// on unchanged and the commit is not reached.
void Escreve(data::TFDConnection& conexao, const QString& sql, std::initializer_list<forms::TValor> valores)
{
    auto q = ConsultaXE(conexao, sql, valores);
    data::TUnitOfWork unidade(conexao);
    try {
        q->ExecSQL();
        unidade.Commit();
    } catch (const rtl::EDatabaseError& e) {
        // The weeks' unique rule: another workstation wrote this week first
        // (the unit rolls the failed insert back).
        if (e.SqlState() != kDuplicado)
            throw;
    }
}

} // namespace

// Inserts the seven days in a single statement, or nothing when the company already has a general
// week, so calling it again does not replace hours the user has changed.
void InsereSemanaGeral(data::TFDConnection& conexao, double empresa)
{
    Escreve(conexao, kSqlInserirGeral,
        {{kEmpresa, empresa}, {QStringLiteral("HORA_SEMANA"), HoraParaFracaoDia(QStringLiteral("17:00"))},
            {QStringLiteral("HORA_SABADO"), HoraParaFracaoDia(QStringLiteral("11:00"))}});
}

// Expects one scope above 0 and the other two at 0, which NULLIF stores as NULL: region 42 gives
// copies of the general week with region 42 and no line or window. The rows come from the general
// week, so a company without one gets nothing inserted.
void InsereSemanaExcecao(
    data::TFDConnection& conexao, double empresa, double regiao, double linha, double janela)
{
    Escreve(conexao, kSqlInserirExcecao,
        {{kEmpresa, empresa}, {kRegiao, regiao}, {kLinha, linha}, {kJanela, janela}});
}

// Runs the write on the window's own connection, for the statements that start from this tab.
void TAbaDataEntrega::EscreveSemanas(const QString& sql, std::initializer_list<forms::TValor> valores)
{
    Escreve(ConexaoAberta(&janela_), sql, valores);
}

void TAbaDataEntrega::AplicaSemana()
{
    // Each week row is written when it is posted, apart from the row's save.
    data::TFDQuery* semana = Q_TabelaHorariosDataEntrega;
    // The function passed along is the recovery for a write that fails: it drops the cached change
    // and reads the week of the current tab again, so the grid shows what the database holds and
    // not the rejected values.
    AplicaAtualizacoesXE(&janela_, *semana, [this, semana] {
        semana->CancelUpdates();
        try {
            AbreSemana(IdentificadorDaAba());
        } catch (...) {
            // The write's error is the one the user needs.
        }
    });
}

// Carries out the change of the switch. On inserts the general week if needed and shows it; off
// asks first, then deletes every week of the company. The weeks are written at once, whereas the
// column itself waits for the save of the main row.
void TAbaDataEntrega::ckbValidarDataEntregaPedidoPropertiesEditValueChanged(vcl::TObject*)
{
    // Loading a row is no change of the user's.
    if (!janela_.Visible() || aplicando_)
        return;
    // Runs on every way out, exceptions included. Without it an error would leave aplicando_ set
    // and later changes of the switch would be ignored.
    const auto fim = qScopeGuard([this] {
        aplicando_ = false;
        HabilitaFormaExcecao();
    });
    // The handler may assign the column again to undo the change; this flag keeps that assignment
    // from entering the handler a second time.
    aplicando_ = true;
    data::TFDQuery* linha = janela_.MainTable;
    data::TField* ativar = linha->FieldByName(QStringLiteral("VALIDAR_DATA_ENTREGA_PEDIDO"));
    if (ativar->AsInteger() == 1) {
        if (const QString proibicao = janela_.ProibicaoDaEscrita(TCF_DetailGridXE::TEscrita::Inclusao);
            !proibicao.isEmpty()) {
            // The column goes back to 0 before the refusal, so the box does not stay checked for a
            // company whose general week was not created.
            ativar->SetAsFloat(0);
            forms::Recusa(&janela_, proibicao);
        }
        // The insert comes before AplicaAtivacao, which opens the queries and would otherwise show
        // an empty week.
        InsereSemanaGeral(ConexaoAberta(&janela_), Empresa());
        AplicaAtivacao();
        return;
    }
    if (!Q_TabelaHorariosDataEntrega->Active() || Q_TabelaHorariosDataEntrega->IsEmpty()) {
        // Nothing to delete: only the column changes, and the controls follow it.
        AplicaAtivacao();
        return;
    }
    const vcl::TModalResult resposta = janela_.Application()->MessageDlg(
        QStringLiteral("Atenção! Está operação irá excluir toda a parametrização de Data Entrega. Deseja "
                       "continuar?"),
        vcl::mtWarning, {vcl::mbYes, vcl::mbNo});
    if (resposta == vcl::mrYes) {
        if (const QString proibicao = janela_.ProibicaoDaEscrita(TCF_DetailGridXE::TEscrita::Exclusao);
            !proibicao.isEmpty()) {
            // The switch is put back on before the refusal, since the weeks are still there.
            ativar->SetAsFloat(1);
            forms::Recusa(&janela_, proibicao);
        }
        EscreveSemanas(kSqlExcluiTudo, {{kEmpresa, Empresa()}});
        // The column is already 0 here, so this disables the controls and closes the queries, but
        // does not touch the tab captions; they are reset just below. The single tab left also
        // lets the guard enable the form of exception again.
        AplicaAtivacao();
        // Only "Geral" is left, with no week under it.
        tabControlDataEntrega->Tabs()->Clear();
        tabControlDataEntrega->Tabs()->Insert(0, QStringLiteral("Geral"));
        return;
    }
    if (linha->State() == data::dsInsert) {
        // A new company keeps its row and every other change in it.
        ativar->SetAsFloat(1);
        return;
    }
    if (linha->State() == data::dsEdit) {
        // The user answered no. Cancel brings back the values the row had before editing, other
        // pending changes in it included, and Edit returns it to editing so the window can be used
        // as before.
        linha->Cancel();
        linha->Edit();
    }
}

// Adds an exception week: saves the pending main row, lets the user choose a scope, copies the
// general week into it and selects the new tab. The row is saved first so that the form of
// exception is already stored when weeks of that form are written.
void TAbaDataEntrega::btnAdicionarExcecaoRegiaoVendaClick(vcl::TObject*)
{
    data::TFDQuery* linha = janela_.MainTable;
    janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Inclusao);
    if (EmEdicao(linha)) {
        janela_.VerificaGravacaoPermitida();
        // The row's save rules run; a refusal ends here, before the lookup.
        try {
            linha->Post();
        } catch (...) {
            // A failed save may leave the row out of editing. It is put back before the error goes
            // on, so the user can correct the row.
            if (!EmEdicao(linha))
                linha->Edit();
            throw;
        }
        // The Post ended the editing; the row is reopened so that the window stays ready for
        // further changes.
        linha->Edit();
    }
    // Tested after the save, because the steps that run with it may have changed the state of the
    // button.
    if (!btnAdicionarExcecaoRegiaoVenda->Enabled())
        return;
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(janela_.Application());
    const QString tipo = TipoExcecao();
    const rtl::Variant escolha
        = pesquisa.Open(SqlCandidatos(tipo), 1, 2, 2, forms::pgWordSearch, {}, {{kEmpresa, Empresa()}});
    // Nothing was chosen, so no week is written and the tabs stay as they are.
    if (escolha.IsNull())
        return;
    double identificador = rtl::VarToStr(escolha).toDouble();
    const QString coluna = QLatin1String(ColunaEscopoDataEntrega(tipo));
    // For a product line the search returned CODIGO_LINHA, and the week needs SEQUENCIAL_LINHA. If
    // code 10 belongs to the line with sequence 350, the value becomes 350 here; regions and
    // windows already come with their stored identifier.
    if (coluna == kLinha)
        identificador = rtl::VarToStr(
            BuscaValor(&janela_, QStringLiteral("VORTA_VEN.LINHA"), QStringLiteral("SEQUENCIAL_LINHA"),
                QStringLiteral("CODIGO_LINHA"), identificador))
                            .toDouble();
    InsereSemanaExcecao(ConexaoAberta(&janela_), Empresa(), coluna == kRegiao ? identificador : 0.0,
        coluna == kLinha ? identificador : 0.0, coluna == kJanela ? identificador : 0.0);
    // Called with the new identifier so that the tabs include the new scope and its week is
    // opened. The count of tabs is then above 1 and the next call locks the form of exception.
    ReconstroiAbas(identificador);
    HabilitaFormaExcecao();
}

// Removes the exception week of the selected tab after a confirmation that names the form and the
// tab. On "Geral" the identifier is 0 and nothing is deleted.
void TAbaDataEntrega::btnExcluirExcecaoRegiaoVendaClick(vcl::TObject*)
{
    const int indice = tabControlDataEntrega->TabIndex();
    const int forma = rdgTipoValidacaoData->ItemIndex();
    // With no option or no tab selected the index is -1, which must not be used to read the lists;
    // the question then shows an empty text in that place.
    const QString formaTexto = forma >= 0 ? rdgTipoValidacaoData->Items()->Strings(forma) : QString();
    const QString aba = indice >= 0 ? tabControlDataEntrega->Tabs()->Strings(indice) : QString();
    if (janela_.Application()->MessageDlg(QStringLiteral("Deseja excluir a Exceção por ") + formaTexto
                + QStringLiteral(" (") + aba + QStringLiteral(")?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    const double identificador = IdentificadorDaAba();
    if (identificador > 0) {
        janela_.VerificaEscrita(TCF_DetailGridXE::TEscrita::Exclusao);
        const QString coluna = QLatin1String(ColunaEscopoDataEntrega(TipoExcecao()));
        data::TFDQuery* semana = Q_TabelaHorariosDataEntrega;
        // The scope is taken from the loaded week when it has one, so what is deleted is the week
        // on screen. The tab's identifier is used when the week is closed, empty or has no value
        // in that column.
        const double escopo = semana->Active() && !semana->IsEmpty() && !semana->FieldByName(coluna)->IsNull()
            ? semana->FieldByName(coluna)->AsFloat()
            : identificador;
        // The column comes from the fixed list of the three scopes, never from the user.
        EscreveSemanas(QStringLiteral("DELETE FROM VORTA_VEN.PARAMETROS_DT_ENTREGA_PED\n"
                                      " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND %1 = :ESCOPO")
                           .arg(coluna),
            {{kEmpresa, Empresa()}, {QStringLiteral("ESCOPO"), escopo}});
        // The deleted tab no longer exists, so the selection returns to "Geral". If that was the
        // last exception, the call below finds a single tab and frees the form of exception.
        ReconstroiAbas(0);
    }
    HabilitaFormaExcecao();
}

// Tab (9) and Enter (13) post the row being edited, which completes it in BeforePost and writes it
// in AfterPost. The key is not changed, so the grid still handles it in its usual way.
void TAbaDataEntrega::cxGridDataEntregaPedidoDBTVKeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if ((Key == 9 || Key == 13) && Q_TabelaHorariosDataEntrega->State() == data::dsEdit)
        Q_TabelaHorariosDataEntrega->Post();
}

void TAbaDataEntrega::SpeedButton45Click(vcl::TObject*)
{
    UsuarioExcecao.Adiciona();
}

// The question and its type are part of DefinicaoUsuarioExcecao, so none is asked here.
void TAbaDataEntrega::SpeedButton46Click(vcl::TObject*)
{
    UsuarioExcecao.Exclui();
}

} // namespace kalder
