/*
 * Builds the dispatch tab as one vertical grid, whose rows come from a static table and are bound
 * by column name to the window's parameter row. The constructor makes the lookup queries, the grid
 * and the rows in that order, since each stage uses the one before. Handlers set on the rows post
 * an edited value and then adjust dependent rows, visibility and buttons, while the steps added to
 * PassosShow set such states from the stored columns. The product exceptions and the workstations
 * come from other tables: dialogs edit them, and the grid shows them as joined texts read again
 * after each dialog.
 */
#include "vendas/abas/AbaExpedicao.h"

#include "vendas/controles/LinhasGrade.h"
#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h"
#include "vendas/dialogos/U_ParametrosVendaDetalheExcecoes.h"

#include "common/ConsultasXE.h"

#include "forms/Consultas.h"

#include "data/DataLink.h"
#include "data/DataSource.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxStyle.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>

namespace kalder {

// Has external linkage, unlike the constants below, so it is one text for the whole program and
// not one per tab object. LeExcecoes fills it and the VG_EXCECOES row displays it.
QString vTextoExcecoesExpedicao;

namespace {

// Name of the grid and also the prefix of the names of its rows, as in
// "cxDBVerticalGrid1TIPO_EXPEDICAO". Rows with a name of their own do not use it.
const char* const kGrade = "cxDBVerticalGrid1";
// Used in two ways: as the column that Vigia watches and as the parameter name bound in
// LeEstacoes, so it has to match both the table and kSqlEstacoes.
const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The filter becomes the whole WHERE condition and is pasted in as it stands, without quoting or
// binding. It has to be complete SQL in Latin-1 text, such as "L.ATIVO = 1".
QString SqlLayouts(const char* filtro)
{
    return QStringLiteral("SELECT /*PRG#4512*/ L.ID_LAYOUT_EXP \"Código\", L.DESCRICAO \"Descrição\"\n"
                          "  FROM VORTA_VEN.LAYOUT_EXP L\n"
                          " WHERE ")
        + QLatin1String(filtro);
}

const QString kSqlAutoTexto = QStringLiteral(
    "SELECT /*PRG #4087*/ A.ID_AUTO_TEXTO \"Código\", A.NOME \"Descrição\", A.ASSUNTO \"Assunto\"\n"
    "  FROM VORTA.AUTO_TEXTO A\n"
    " WHERE A.ID_PROCESSO_NOTIFICACAO = 5\n"
    " ORDER BY A.ID_AUTO_TEXTO");
// One list serves two rows, TIPO_MOV_ARMAZENAGEM and TIPO_MOV_DEV_ARMAZEM, so a change to the
// filter on OPERACAO reaches both.
const QString kSqlTipoMovimentacao = QStringLiteral(
    "SELECT /* PRG4512 */ T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO \"Descrição\",\n"
    "       T.OPERACAO \"Operação\"\n"
    "  FROM VORTA_MAT.TIPO_MOVIMENTACAO T\n"
    " WHERE T.OPERACAO = 'E'\n"
    " ORDER BY T.DESCRICAO");
const QString kSqlCamaras = QStringLiteral("SELECT C.DESCRICAO \"Descrição\", C.ID_CAMARA \"Código\"\n"
                                           "  FROM VORTA_MAT.CAMARA C\n"
                                           " WHERE C.ATIVO = 1");
// The excepted products, each "code-description"; the window joins them.
const QString kSqlExcecoes = QStringLiteral("SELECT PR.CODIGO_PRODUTO || '-' || PR.DESCRICAO EXCECOES\n"
                                            "  FROM VORTA_VEN.PARAMETRO_EXPEDICAO_TENDAL P,\n"
                                            "       VORTA_VEN.PRODUTO PR\n"
                                            " WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
                                            "   AND P.CODIGO_EMPRESA = :codigo_empresa\n"
                                            " ORDER BY PR.CODIGO_PRODUTO");
// The company's scale workstations allowed for each kind, in alias order.
const QString kSqlEstacoes
    = QStringLiteral("SELECT PB.NOME_ALIAS, PE.PERMITE_CAIXARIA, PE.PERMITE_CARNE_COM_OSSO\n"
                     "  FROM VORTA_PCP.PARAMETRO_BALANCA PB,\n"
                     "       VORTA_VEN.PARAMETROS_ESTACAO_EXPEDICAO PE\n"
                     " WHERE PE.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
                     "   AND PB.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                     " ORDER BY PB.NOME_ALIAS");

// Says which lookup a combo row chooses from. The row table is static and knows no window, so it
// holds these values and CriaLinhasDaTabela turns them into the queries of its own tab.
enum class TListaLinha { Nenhuma, Etiqueta, EtiquetaOsso, NovoModelo, Pallet, AutoTexto, Movimento, Camara };

using Op = TOpcaoLinha;

// One row of the grid, in order; a dependent row sits under the row above.
struct TLinhaExpedicao
{
    const char* Categoria; // the captions from the top, "|" between them
    const char* Caption;
    const char* Campo; // nullptr: a row of its own text and button
    // Decides the kind of properties object the row gets. Code that casts those properties to the
    // button kind relies on E::Botao here.
    TEditorLinha Editor;
    // Caption and stored value of the radio choices. The value is text or a number to suit the
    // column: "L" for Leitor, 0 for Único.
    std::vector<TOpcaoLinha> Opcoes = {};
    // Has to be set for a Combo row: Nenhuma gives a null query, and fonteDe asks the query for
    // its name.
    TListaLinha Lista = TListaLinha::Nenhuma;
    // Besides setting ImmediatePost on the editor, true makes LigaRegras give the row a handler
    // that posts on each change.
    bool Imediato = true;
    // Must not be set on the first row of the table, which has no earlier row to sit under.
    bool Dependente = false;
    // The row starts disabled in the grey style, and a rule or a show step enables it later if its
    // parent is on.
    bool Cinza = false;
    // Needed when Campo is null, as the name is otherwise built from the column. CriaLinhas finds
    // the three button rows by these names.
    const char* Nome = nullptr;
};

// The table is built on the first call and shared from then on. Its order is the order in the
// grid, and it also decides the parent of a dependent row, so moving a line can change more than
// its place.
const std::vector<TLinhaExpedicao>& LinhasExpedicao()
{
    using E = TEditorLinha;
    using L = TListaLinha;
    // Choices of the two cart size rows. The values matter to the sub-level rules: 0 counts as off
    // and disables the quantity row, 1 counts as on.
    const std::vector<TOpcaoLinha> unico = {Op("Único", 0), Op("A Cada", 1)};
    // Fields are filled by position, so reaching a late one means writing those before it. In
    // LIMITE_DIAS_ENTREGA the ending "{}, L::Nenhuma, true, true, true" reads: no options, no
    // list, immediate, dependent, grey.
    static const std::vector<TLinhaExpedicao> linhas = {
        {"Tipo Expedição", "Tipo Expedição", "TIPO_EXPEDICAO", E::Radio,
            {Op("Leitor", "L"), Op("Balança", "B")}},
        {"Tipo Expedição", "Utiliza Etiqueta Rastreabilidade", "UTILIZA_ETIQUETA_RAST", E::Alterna},
        {"Tipo Balança", "Tipo Balança", "TIPO_BALANCA_EXPEDICAO", E::Radio,
            {Op("Líder", "L"), Op("Toledo", "T")}},
        {"Execução Fechamento", "Execução Fechamento", "FECHAMENTO_EXPEDICAO", E::Radio,
            {Op("Expedição", "E"), Op("Faturamento", "F")}},
        {"Execução Fechamento", "Utiliza Controle de Certificado", "UTILIZA_CONTROLE_CSN", E::Alterna},
        {"Outros", "Imprime Etiqueta Automático", "IMPRESSAO_ETIQUETA_AUTOMATICO", E::Alterna},
        {"Outros", "Exibe Opção \"Não Aceita o Produto e Encerra\", nas Mensagens de Peso fora do limite",
            "EXIBE_OPCAO_NAO_ACEITA_ENCERRA", E::Alterna},
        {"Outros", "Imprime o Peso Bruto no Romaneio de Expedição", "IMPRIME_PESO_BRUTO_ROMANEIO",
            E::Alterna},
        {"Outros", "Solicita Placa do Caminhão na Expedição", "SOLICITA_PLACA_EXPEDICAO", E::Alterna},
        {"Outros", "Bloqueia Expedição de Produtos com Data Validade inferior ao prazo de entrega",
            "TRAVA_DATA_VALIDADE_EXPEDICAO", E::Alterna},
        {"Outros", "A partir de quantos dias:  ", "LIMITE_DIAS_ENTREGA", E::Inteiro, {}, L::Nenhuma, true,
            true, true},
        {"Outros", "Expede Produto de Terceiro", "EXPEDE_PRODUTO_TERCEIRO", E::Alterna},
        {"Outros", "Validar Data Produção", "UTILIZA_DATA_PRODUCAO_RECEPCAO", E::Alterna},
        {"Outros", "Desabilitar Estabilização Balança na Pesagem  Manual", "DESAB_ESTABILIZACAO_PESAGEM",
            E::Alterna},
        {"Outros", "Imprimir Data de Abate na Expedição", "IMPRIMIR_DATA_ABATE_ETIQUETA", E::Alterna},
        {"Outros", "Validar Sexo do Produto com Etiqueta da Rastreabilidade",
            "VALIDAR_SEXO_PRODUTO_EXPEDICAO", E::Alterna},
        {"Outros", "Informar Data Abate na Expedição por Balança", "SOLICITA_DATA_ABATE", E::Alterna},
        {"Outros", "Manter Marcado \"F4 - Leitura Etiqueta\" na Expedição após cada Pesagem",
            "MANTER_MARCADO_F4_EXPEDICAO", E::Alterna},
        {"Outros", "Imprimir os Itens da Composição no Relatório de Conferência Expedição",
            "EXIBE_PROD_EXPEDICAO", E::Alterna},
        {"Outros", "Imprimir itens \"Pai\" da composição no Mapa Entrega/Comprovante Entrega",
            "EXIBE_PROD_PAI_COMPOSICAO", E::Alterna},
        {"Outros", "Revalidar Valor Pedido Mínimo no Encerramento da Expedição",
            "REVALIDAR_VALOR_PEDIDO_MIN_EXP", E::Alterna},
        {"Outros", "Ativar o processo simplificado de expedição manual no faturamento",
            "EXPEDICAO_MANUAL_SIMPLIFICADA", E::Alterna},
        {"Peso", "Mínimo (%)", "PESO_MINIMO_EXPEDICAO", E::Decimal},
        {"Peso", "Máximo (%)", "PESO_MAXIMO_EXPEDICAO", E::Decimal},
        {"Peso", "Limite (%)", "PESO_LIMITE_EXPEDICAO", E::Decimal},
        {"Imprimir Etiqueta de Identificação do Cliente a cada caixa Expedida", "Forma de Impressão",
            "IMPRIME_ETQ_CLIENTE_EXPEDICAO", E::Radio,
            {Op("Não Imprime", "N"), Op("Conforme Cadastro do Produto", "P"),
                Op("Conforme Opção do Usuário (Manual)", "U")}},
        {"Imprimir Etiqueta de Identificação do Cliente a cada caixa Expedida", "Layout Etiqueta",
            "LAYOUT_ETQ_CLIENTE_EXPEDICAO", E::Combo, {}, L::Etiqueta},
        {"Imprimir Etiqueta de Identificação do Cliente a cada caixa Expedida",
            "Utiliza Layout Específico para Carne com Osso", "UTILIZA_LAYOUT_CARNE_OSSO_EXP", E::Alterna, {},
            L::Nenhuma, false},
        {"Imprimir Etiqueta de Identificação do Cliente a cada caixa Expedida", "Layout Etiqueta",
            "LAYOUT_CLIENTE_CARNE_OSSO", E::Combo, {}, L::EtiquetaOsso, false, true},
        {"Controle Logística|E-mail|Divergência de Tara", "Auto Texto", "ID_AUTO_TEXTO_TARA_LOGISTICA",
            E::Combo, {}, L::AutoTexto, false},
        {"Controle Logística|E-mail|Divergência de Tara", "Destinatário", "EMAIL_DEST_TARA_LOGISTICA",
            E::Texto, {}, L::Nenhuma, false},
        {"Controle Logística|E-mail|Capacidade Excedida", "Auto Texto", "ID_AUTO_TEXTO_EXPED_LOGISTICA",
            E::Combo, {}, L::AutoTexto, false},
        {"Controle Logística|E-mail|Capacidade Excedida", "Destinatário", "EMAIL_DEST_EXPED_LOGISTICA",
            E::Texto, {}, L::Nenhuma, false},
        {"Controle Logística|Controle FIFO/ FEFO", "Quantidade dias Alerta", "DIAS_ALERTA_PEPS", E::Inteiro,
            {}, L::Nenhuma, false},
        {"Controle Logística|Controle FIFO/ FEFO", "Quantidade dias Bloqueio", "DIAS_BLOQUEIO_PEPS",
            E::Inteiro, {}, L::Nenhuma, false},
        {"Controle Logística|Controle FIFO/ FEFO", "Considerar caixas de devoluções no controle",
            "INCLUIR_DEVOLUCAO_PEPS", E::Alterna, {}, L::Nenhuma, false},
        {"Controle Logística|Controle de Entrega de Pallet's", "Ativar", "ATIVAR_CONTROLE_PALLET", E::Alterna,
            {}, L::Nenhuma, false},
        {"Armazenagem Terceiros", "Mov. Entrada Estoque Armazem", "TIPO_MOV_ARMAZENAGEM", E::Combo, {},
            L::Movimento, false},
        {"Armazenagem Terceiros", "Remessa Armazenagem Central Logística", "UTILIZA_REMESSA_ARMAZENAGEM",
            E::Alterna},
        {"Armazenagem Terceiros", "Diretório Padrão Troca Arquivos", "DIRETORIO_ARQUIVO_ARMAZENAGEM",
            E::Texto, {}, L::Nenhuma, false, true},
        {"Armazenagem Terceiros", "Mov. Devolução Estoque Armazenagem", "TIPO_MOV_DEV_ARMAZEM", E::Combo, {},
            L::Movimento, false, true},
        {"Controle Balanção|Balanção X Carregamento", "Limite Peso Menor (Kg)", "PESO_MINIMO_BALANCAO",
            E::Decimal, {}, L::Nenhuma, false},
        {"Controle Balanção|Balanção X Carregamento", "Limite Peso Maior (Kg)", "PESO_MAXIMO_BALANCAO",
            E::Decimal, {}, L::Nenhuma, false},
        {"Controle Balanção|Balanção X Carregamento", "Limite Tara Maior (Kg)", "TARA_MAXIMA_BALANCAO",
            E::Decimal, {}, L::Nenhuma, false},
        {"Controle Balanção|Balanção X Carregamento", "Limite Tara Menor (Kg)", "TARA_MINIMA_BALANCAO",
            E::Decimal, {}, L::Nenhuma, false},
        {"Controle Balanção|Balanção X Carregamento", "Peso Médio Pallet (Kg)", "PESO_MEDIO_PALLET",
            E::Decimal, {}, L::Nenhuma, false},
        {"Controle Balanção|Balanção X Carregamento", "Peso Médio Gancho (Kg)", "PESO_MEDIO_GANCHO",
            E::Decimal, {}, L::Nenhuma, false},
        {"Controle Balanção|Diversos", "Tolerância Tara (%)", "PERCENTUAL_TOLERANCIA_TARA", E::Decimal, {},
            L::Nenhuma, false},
        {"Controle Balanção|Diversos", "Tolerância Carga sobre Capacidade (%)", "PERCENTUAL_TOLERANCIA_CARGA",
            E::Decimal, {}, L::Nenhuma, false},
        {"Controle Balanção|Diversos", "Permite Selecionar a Pesagem em mais de um Romaneio",
            "PERMITE_PESAGEM_MULT_ROMANEIO", E::Alterna, {}, L::Nenhuma, false},
        {"Expedição Pallet de Caixaria", "Ativar pesagem de Pallet's antes da Expedição",
            "ATIVAR_PESO_PALLET_EXPEDICAO", E::Alterna},
        {"Expedição Pallet de Caixaria", "Layout Etiqueta Pesagem Pallet", "ID_ETIQUETA_PESAGEM_PALLET",
            E::Combo, {}, L::Pallet, true, true},
        {"Expedição Tendal", "Utilizar Confirmação de Peso na Expedição de Tendal",
            "CONFIRMA_PESO_EXPEDICAO_TENDAL", E::Alterna},
        {"Expedição Tendal", "Exceções", nullptr, E::Botao, {}, L::Nenhuma, false, true, true, "VG_EXCECOES"},
        {"Separação|Ordem Separação ", "Utiliza Área de Separação", "UTILIZA_AREA_SEPARACAO", E::Alterna},
        {"Separação|Ordem Separação ", "Câmara", "ID_CAMARA_SEPARACAO", E::Combo, {}, L::Camara, false, true},
        {"Separação|Ordem Separação ", "Dividir Processo de Separação (Peso Fixo e Variável)",
            "DIVIDIR_PROCESSO_SEPARACAO", E::Alterna},
        {"Separação|Ordem Separação ", "Dividir processo por Grupo de Separação",
            "DIVIDIR_SEPARACAO_POR_GRUPO", E::Alterna},
        {"Separação|Ordem Separação ", "Layout Etiqueta Carrinho", "ID_LAYOUT_ETQ_CARRINHO", E::Combo, {},
            L::NovoModelo, false},
        {"Separação|Ordem Separação ", "Layout Etiqueta Cliente", "ID_LAYOUT_ETQ_CLIENTE", E::Combo, {},
            L::NovoModelo, false},
        {"Separação|Ordem Separação ", "Tamanho Carrinho (Peso Fixo)", "TIPO_TAMANHO_ETIQUETA_LOTE", E::Radio,
            unico},
        {"Separação|Ordem Separação ", "Quantidade (Ítens)", "QUANTIDADE_ITENS_ETQ_LOTE", E::Inteiro, {},
            L::Nenhuma, false, true, true},
        {"Separação|Ordem Separação ", "Separação de Produtos por Lote", "SEPARACAO_PRODUTOS_POR_LOTE",
            E::Radio, {Op("Somente codbar EAN", 0), Op("Codbar EAN ou Manual", 1), Op("Somente Manual", 2)},
            L::Nenhuma, false},
        {"Separação|Ordem Separação ", "Tamanho Carrinho (Peso Variável)", "TIPO_TAMANHO_CARRINHO", E::Radio,
            unico},
        {"Separação|Ordem Separação ", "Quantidade (Ítens)", "QUANTIDADE_ITENS_CARRINHO", E::Inteiro, {},
            L::Nenhuma, false, true, true},
        {"Separação|Embarque", "Utiliza etiqueta de Identificação do Veículo", "UTILIZA_ETIQUETA_VEICULO",
            E::Alterna},
        {"Separação|Embarque", "Layout Etiqueta", "ID_LAYOUT_ETQ_CAMINHAO", E::Combo, {}, L::NovoModelo,
            false, true},
        {"Separação|Embarque", "Forma Conferência", "FORMA_CONFERENCIA_EMBARQUE", E::Radio,
            {Op("Contagem", 0), Op("Leitura de Etiquetas", 1)}, L::Nenhuma, false},
        {"Permissão por Estação de Trabalho", "Utiliza Permissão por Estação de Trabalho",
            "PERMISSAO_ESTACAO_EXPEDICAO", E::Alterna},
        {"Permissão por Estação de Trabalho", "Estações de Trabalho Caixaria", nullptr, E::Botao, {},
            L::Nenhuma, false, false, false, "VG_ESTACOES_TRABALHO_CAIXARIA"},
        {"Permissão por Estação de Trabalho", "Estações de Trabalho Carne com Osso", nullptr, E::Botao, {},
            L::Nenhuma, false, false, false, "VG_ESTACOES_TRABALHO_CARNE_OSSO"},
    };
    return linhas;
}

// The categories that start collapsed.
const char* const kFechadas[] = {"Outros", "Controle Logística|E-mail",
    "Controle Logística|E-mail|Divergência de Tara", "Controle Logística|E-mail|Capacidade Excedida",
    "Armazenagem Terceiros", "Expedição Tendal", "Separação", "Permissão por Estação de Trabalho"};

} // namespace

// Reads the workstation texts again when the row's company changes, never
// when the grid paints.
class TAbaExpedicao::Vigia : public data::TDataLink
{
public:
    // The tab owns this object through vigia_, so the reference stays valid. No source is attached
    // here; the tab does that once its rows exist.
    explicit Vigia(TAbaExpedicao& aba)
        : aba_(aba)
    { }

protected:
    // A call without a field is ignored, and so are changes to other columns. The name is compared
    // without regard to case.
    void RecordChanged(data::TField* campo) override
    {
        if (campo && campo->FieldName().compare(kEmpresa, Qt::CaseInsensitive) == 0)
            aba_.LeEstacoes();
    }

private:
    TAbaExpedicao& aba_;
};

// Each rule names a parent column and the rows it enables, and may name one column to clear when
// the parent goes off. LIMITE_DIAS_ENTREGA has none, so it keeps its value; under
// UTILIZA_REMESSA_ARMAZENAGEM both rows are disabled but just the directory is cleared. The table
// must stay static and unchanged, because LigaRegras keeps references to its elements.
const std::vector<TSubNivelExpedicao>& SubNiveisExpedicao()
{
    static const std::vector<TSubNivelExpedicao> regras = {
        {"TRAVA_DATA_VALIDADE_EXPEDICAO", {"LIMITE_DIAS_ENTREGA"}},
        {"UTILIZA_REMESSA_ARMAZENAGEM", {"DIRETORIO_ARQUIVO_ARMAZENAGEM", "TIPO_MOV_DEV_ARMAZEM"},
            "DIRETORIO_ARQUIVO_ARMAZENAGEM", true, true},
        {"UTILIZA_AREA_SEPARACAO", {"ID_CAMARA_SEPARACAO"}, "ID_CAMARA_SEPARACAO"},
        {"UTILIZA_ETIQUETA_VEICULO", {"ID_LAYOUT_ETQ_CAMINHAO"}, "ID_LAYOUT_ETQ_CAMINHAO"},
        {"TIPO_TAMANHO_CARRINHO", {"QUANTIDADE_ITENS_CARRINHO"}, "QUANTIDADE_ITENS_CARRINHO"},
        {"TIPO_TAMANHO_ETIQUETA_LOTE", {"QUANTIDADE_ITENS_ETQ_LOTE"}, "QUANTIDADE_ITENS_ETQ_LOTE"},
        {"ATIVAR_PESO_PALLET_EXPEDICAO", {"ID_ETIQUETA_PESAGEM_PALLET"}, "ID_ETIQUETA_PESAGEM_PALLET", false},
    };
    return regras;
}

// Only "L" gives 0. "T" gives 1, and so does an empty type.
int ImpressaoEtiquetaAutomatica(const QString& tipoBalanca)
{
    return tipoBalanca == QLatin1String("L") ? 0 : 1;
}

// Vigia receives the tab while it is still being built, which works because its constructor just
// stores the reference.
TAbaExpedicao::TAbaExpedicao(TJanelaParametros& janela)
    : janela_(janela)
    , vigia_(std::make_unique<Vigia>(*this))
{
    tsExpedicao = janela.Aba(QStringLiteral("Expedição"));
    // Has to exist before CriaLinhas, which hands it to the rows that start grey.
    cxStyleExpedicaoCinza
        = EstiloGrade(&janela, QStringLiteral("cxStyleExpedicaoCinza"), vcl::clDefault, vcl::clGray);
    CriaListas();
    CriaGrade();
    CriaLinhas();
    // Attached after the rows are made: a change of company calls LeEstacoes, which refreshes the
    // two workstation rows through their pointers.
    vigia_->SetDataSource(janela.F_ParametrosVenda->dsMainTable);

    b_Expandir->OnClick = [this](vcl::TObject* s) { b_ExpandirClick(s); };
    b_Retrair->OnClick = [this](vcl::TObject* s) { b_RetrairClick(s); };
    AcrescentaPassos();
}

TAbaExpedicao::~TAbaExpedicao()
{
    // Detaches while the tab is still whole. Otherwise a change of company during destruction
    // could call LeEstacoes on members that are already gone.
    vigia_->SetDataSource(nullptr);
}

// The queries are made here and opened later by the show steps, or by LeExcecoes for the
// exceptions, which first needs a company.
void TAbaExpedicao::CriaListas()
{
    rtl::TComponent* dono = &janela_;
    Q_LayoutEtiqueta = NovaQueryXE(dono, QStringLiteral("Q_LayoutEtiqueta"), SqlLayouts("L.ATIVO = 1"));
    // Same SQL as Q_LayoutEtiqueta but a dataset of its own, so the layout for meat on the bone
    // does not share a cursor with the general one.
    Q_LayoutEtiquetaClienteOsso
        = NovaQueryXE(dono, QStringLiteral("Q_LayoutEtiquetaClienteOsso"), SqlLayouts("L.ATIVO = 1"));
    // Shared by the three NovoModelo rows: cart, customer and vehicle labels.
    Q_Layout
        = NovaQueryXE(dono, QStringLiteral("Q_Layout"), SqlLayouts("L.ATIVO = 1\n   AND L.NOVO_LAYOUT = 1"));
    // NVL turns a null into 0, which fails the test just as a null would, so the condition selects
    // the same layouts as that of Q_Layout.
    Q_LayoutEtiquetaPesagemPallet = NovaQueryXE(dono, QStringLiteral("Q_LayoutEtiquetaPesagemPallet"),
        SqlLayouts("L.ATIVO = 1\n   AND NVL(L.NOVO_LAYOUT,0) = 1"));
    Q_AutoTexto = NovaQueryXE(dono, QStringLiteral("Q_AutoTexto"), kSqlAutoTexto);
    Q_TipoMovimentacao = NovaQueryXE(dono, QStringLiteral("Q_TipoMovimentacao"), kSqlTipoMovimentacao);
    Q_Camaras = NovaQueryXE(dono, QStringLiteral("Q_Camaras"), kSqlCamaras);
    Q_ExcecoesExpedicao = NovaQueryXE(dono, QStringLiteral("Q_ExcecoesExpedicao"), kSqlExcecoes);
}

void TAbaExpedicao::CriaGrade()
{
    rtl::TComponent* dono = &janela_;
    cxDBVerticalGrid1 = rtl::Novo<vcl::TcxDBVerticalGrid>(dono, QLatin1String(kGrade));
    cxDBVerticalGrid1->SetDataSource(janela_.F_ParametrosVenda->dsMainTable);
    cxDBVerticalGrid1->OptionsView.RowHeaderWidth = 540;
    QBoxLayout* aba = LayoutVertical(tsExpedicao);
    cxDBVerticalGrid1->SetParent(tsExpedicao);
    // Gives the spare height to the grid, and the panel with the two buttons keeps its own.
    aba->setStretchFactor(cxDBVerticalGrid1->Widget(), 1);
    auto* botoes = NovoPainel(dono, QStringLiteral("pnlBotoesExpedicao"), tsExpedicao, true);
    b_Expandir = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("b_Expandir"));
    b_Expandir->SetCaption(QStringLiteral("Expandir Ítens"));
    b_Expandir->SetHint(QStringLiteral("Expandir Ítens"));
    b_Expandir->SetParent(botoes);
    b_Retrair = rtl::Novo<vcl::TSpeedButton>(dono, QStringLiteral("b_Retrair"));
    b_Retrair->SetCaption(QStringLiteral("Retrair Ítens"));
    b_Retrair->SetHint(QStringLiteral("Retrair Ítens"));
    b_Retrair->SetParent(botoes);
    Preenche(botoes);
}

// The steps work from the stored columns through Campo and not from an editor, since the user has
// not changed anything yet when a row is shown.
void TAbaExpedicao::AcrescentaPassos()
{
    AcrescentaPasso(janela_.PassosShow, QStringLiteral("FreteExpedicao"), [this] {
        // The row is visible just for "B", so an empty type hides it too. RowsChanged then lets
        // the grid lay out its rows again.
        Linha(QStringLiteral("UTILIZA_ETIQUETA_RAST"))
            ->SetVisible(Campo("TIPO_EXPEDICAO")->AsString() == QLatin1String("B"));
        cxDBVerticalGrid1->RowsChanged();
    });
    AcrescentaPasso(janela_.PassosShow, QStringLiteral("Consultas"), [this] {
        ReabreListas({Q_LayoutEtiqueta, Q_LayoutEtiquetaClienteOsso, Q_LayoutEtiquetaPesagemPallet});
    });
    AcrescentaPasso(janela_.PassosShow, QStringLiteral("HabilitaDesabilitaSubNiveisExpedicao"),
        [this] { HabilitaDesabilitaSubNiveisExpedicao(); });
    // Both joined texts are read here along with the lists, because the rows paint from the kept
    // strings and would go on showing those of an earlier row.
    AcrescentaPasso(janela_.PassosShow, QStringLiteral("ConsultasExpedicao"), [this] {
        ReabreListas({Q_AutoTexto, Q_TipoMovimentacao, Q_Camaras, Q_Layout});
        LeExcecoes();
        LeEstacoes();
    });
    // Tests for exactly 1, as the edit handlers of the same two flags do, so showing a row and
    // editing it leave the buttons alike.
    AcrescentaPasso(janela_.PassosShow, QStringLiteral("MultiCte"), [this] {
        HabilitaBotao(VG_EXCECOES, Campo("CONFIRMA_PESO_EXPEDICAO_TENDAL")->AsInteger() == 1);
        const bool estacoes = Campo("PERMISSAO_ESTACAO_EXPEDICAO")->AsInteger() == 1;
        HabilitaBotao(VG_ESTACOES_TRABALHO_CAIXARIA, estacoes);
        HabilitaBotao(VG_ESTACOES_TRABALHO_CARNE_OSSO, estacoes);
    });
}

// The rows have to exist before the three lookups by name, and the lookups must succeed before
// LigaLinhasProprias, which uses the pointers without a null test. Renaming a button row in the
// table means renaming it here.
void TAbaExpedicao::CriaLinhas()
{
    CriaLinhasDaTabela();
    VG_EXCECOES = dynamic_cast<vcl::TcxDBEditorRow*>(janela_.FindComponent(QStringLiteral("VG_EXCECOES")));
    VG_ESTACOES_TRABALHO_CAIXARIA = dynamic_cast<vcl::TcxDBEditorRow*>(
        janela_.FindComponent(QStringLiteral("VG_ESTACOES_TRABALHO_CAIXARIA")));
    VG_ESTACOES_TRABALHO_CARNE_OSSO = dynamic_cast<vcl::TcxDBEditorRow*>(
        janela_.FindComponent(QStringLiteral("VG_ESTACOES_TRABALHO_CARNE_OSSO")));
    // Each path has to match one made from the row table, as the result is used unchecked.
    // "Separação" has no row of its own but is found, because CriaCategoria records the upper
    // levels too.
    for (const char* fechada : kFechadas)
        Categoria(QString::fromUtf8(fechada))->SetExpanded(false);
    LigaRegras();
    LigaLinhasProprias();
    cxDBVerticalGrid1->RowsChanged();
}

// Walks the path from the top, makes the levels that are missing and returns the deepest.
// "Controle Logística|E-mail|Divergência de Tara" makes three categories; the later "Controle
// Logística|E-mail|Capacidade Excedida" finds the first two and adds one.
vcl::TcxCategoryRow* TAbaExpedicao::CriaCategoria(const QString& caminho)
{
    vcl::TcxCategoryRow* pai = nullptr;
    QString ate;
    for (const QString& parte : caminho.split(QLatin1Char('|'))) {
        // Holds the path up to this level. Searching by the whole path and not by the caption
        // keeps equal captions under different parents apart.
        ate = ate.isEmpty() ? parte : ate + QLatin1Char('|') + parte;
        vcl::TcxCategoryRow* achada = Categoria(ate);
        if (!achada) {
            achada = cxDBVerticalGrid1->AddChild<vcl::TcxCategoryRow>(pai);
            // The number is taken before the row joins the list, hence the 1 added: the first
            // category ends in CategoryRow1.
            achada->SetName(
                QLatin1String(kGrade) + QStringLiteral("CategoryRow%1").arg(categorias_.size() + 1));
            achada->SetCaption(parte);
            // The two lists run in parallel, and Categoria uses an index found in one to read the
            // other. Anything added to one has to be added to the other.
            categorias_.push_back(achada);
            caminhos_.push_back(ate);
        }
        pai = achada;
    }
    return pai;
}

// Turns the row table into grid rows in a single pass, giving each its category or parent row, its
// name, its editor and its initial state.
void TAbaExpedicao::CriaLinhasDaTabela()
{
    // The switch has no default, so a compiler can warn when a new list is added to the enum and
    // not handled here. Nenhuma ends in a null pointer.
    auto listaDe = [this](TListaLinha l) -> data::TFDQuery* {
        switch (l) {
        case TListaLinha::Etiqueta:
            return Q_LayoutEtiqueta;
        case TListaLinha::EtiquetaOsso:
            return Q_LayoutEtiquetaClienteOsso;
        case TListaLinha::NovoModelo:
            return Q_Layout;
        case TListaLinha::Pallet:
            return Q_LayoutEtiquetaPesagemPallet;
        case TListaLinha::AutoTexto:
            return Q_AutoTexto;
        case TListaLinha::Movimento:
            return Q_TipoMovimentacao;
        case TListaLinha::Camara:
            return Q_Camaras;
        case TListaLinha::Nenhuma:
            break;
        }
        return nullptr;
    };
    // Each list's source is made by the first row that chooses from it.
    std::vector<std::pair<data::TFDQuery*, data::TDataSource*>> fontes;
    // Looks for a source already made for this query before making one, so the three rows that use
    // Q_Layout share a single source.
    auto fonteDe = [&](data::TFDQuery* q) {
        for (const auto& [query, fonte] : fontes)
            if (query == q)
                return fonte;
        // The name drops the leading "Q" of the query and puts "DS" in its place: "Q_Layout" gives
        // "DS_Layout".
        data::TDataSource* fonte = forms::NovaFonte(&janela_, QStringLiteral("DS") + q->Name().mid(1), q);
        fontes.emplace_back(q, fonte);
        return fonte;
    };

    vcl::TcxDBVerticalGrid* grade = cxDBVerticalGrid1;
    // The last row that was not dependent, and so the parent of the dependent rows that follow it.
    vcl::TcxCustomRow* anterior = nullptr;
    for (const TLinhaExpedicao& l : LinhasExpedicao()) {
        // Runs for dependent rows as well, though their parent is then replaced by the row above.
        // The category normally exists already from that row.
        vcl::TcxCustomRow* pai = CriaCategoria(QString::fromUtf8(l.Categoria));
        if (l.Dependente)
            pai = anterior;
        // A row without a Nome is called after the grid and its column, for example
        // "cxDBVerticalGrid1PESO_MINIMO_EXPEDICAO". A button row passes a null column and is not
        // bound to a field.
        auto* row = NovaLinhaGrade(grade, pai,
            l.Nome ? QString(QLatin1String(l.Nome)) : QLatin1String(kGrade) + QLatin1String(l.Campo), l.Campo,
            l.Caption);
        const TListaCombo lista
            = l.Editor == TEditorLinha::Combo ? TListaCombo{fonteDe(listaDe(l.Lista))} : TListaCombo{};
        vcl::TcxCustomEditProperties* p = EditorLinha(row, l.Editor, l.Opcoes, lista);
        p->ImmediatePost = l.Imediato;
        if (l.Cinza)
            HabilitaLinhaDependente(
                grade, row, false, nullptr, nullptr, cxStyleExpedicaoCinza, l.Editor == TEditorLinha::Botao);
        // A dependent row does not become a parent, so two in a row are siblings:
        // DIRETORIO_ARQUIVO_ARMAZENAGEM and TIPO_MOV_DEV_ARMAZEM both sit under
        // UTILIZA_REMESSA_ARMAZENAGEM.
        if (!l.Dependente)
            anterior = row;
    }
}

// Order matters, because setting a handler replaces the one before. The plain posting handler goes
// first to the immediate rows, and the rules then take its place on their own columns, so a rule
// has to post the value itself.
void TAbaExpedicao::LigaRegras()
{
    // Uses the row without a null test, so the column has to be in the row table.
    auto ao = [this](const char* coluna, std::function<void()> regra) {
        Linha(QLatin1String(coluna))->EditProperties()->OnEditValueChanged
            = [regra = std::move(regra)](vcl::TObject*) { regra(); };
    };
    // Leaves out the button rows, which have no column, and the rows that do not post at once. A
    // later rule can still give one of those a handler.
    for (const TLinhaExpedicao& l : LinhasExpedicao())
        if (l.Campo && l.Imediato)
            ao(l.Campo, [this] { CommitEditValueChanged(nullptr); });
    ao("TIPO_EXPEDICAO", [this] { TIPO_EXPEDICAOEditValueChanged(nullptr); });
    ao("UTILIZA_ETIQUETA_RAST", [this] { UTILIZA_ETIQUETA_RASTEditValueChanged(nullptr); });
    // The scale type and the closing place share one handler, which sets the automatic label flag.
    ao("TIPO_BALANCA_EXPEDICAO", [this] { TipoBalancaFechamentoEditValueChanged(nullptr); });
    ao("FECHAMENTO_EXPEDICAO", [this] { TipoBalancaFechamentoEditValueChanged(nullptr); });
    // The rule is captured by reference, which holds because SubNiveisExpedicao returns a static
    // table that outlives the handlers.
    for (const TSubNivelExpedicao& regra : SubNiveisExpedicao())
        ao(regra.Pai, [this, &regra] { SubNivelEditValueChanged(regra); });
    ao("CONFIRMA_PESO_EXPEDICAO_TENDAL", [this] { CONFIRMA_PESO_EXPEDICAO_TENDALEditValueChanged(nullptr); });
    ao("PERMISSAO_ESTACAO_EXPEDICAO", [this] { PERMISSAO_ESTACAO_EXPEDICAOEditValueChanged(nullptr); });
}

void TAbaExpedicao::LigaLinhasProprias()
{
    // The three rows of their own text: what the window holds, no query.
    VG_EXCECOES->OnGetDisplayText
        = [](vcl::TcxDBEditorRow*, QString& texto) { texto = vTextoExcecoesExpedicao; };
    // The lambda reads the member when the row is drawn, so after a new text is stored a
    // RowDataChanged is enough to show it.
    VG_ESTACOES_TRABALHO_CAIXARIA->OnGetDisplayText
        = [this](vcl::TcxDBEditorRow*, QString& texto) { texto = TextoEstacoesCaixaria; };
    VG_ESTACOES_TRABALHO_CARNE_OSSO->OnGetDisplayText
        = [this](vcl::TcxDBEditorRow*, QString& texto) { texto = TextoEstacoesCarneOsso; };
    // Each row's one button says what it opens.
    auto botao = [](vcl::TcxDBEditorRow* row, const char* texto) {
        // The cast is unchecked and the first button has to exist. Both rest on these rows being
        // E::Botao in the row table.
        auto* b = static_cast<vcl::TcxButtonEditProperties*>(row->EditProperties());
        vcl::TcxEditButton& e = b->Buttons.first();
        e.Kind = vcl::bkText;
        e.Caption = QString::fromUtf8(texto);
        e.Hint = e.Caption;
        return b;
    };
    botao(VG_EXCECOES, "Incluir exeções")->OnButtonClick
        = [this](vcl::TObject* s, int i) { VG_EXCECOESButtonClick(s, i); };
    // The flag passed on tells the two workstation rows apart: true for Caixaria here, false for
    // Carne com Osso below.
    botao(VG_ESTACOES_TRABALHO_CAIXARIA, "Incluir Estações de Trabalho")->OnButtonClick
        = [this](vcl::TObject*, int) { VG_ESTACOESButtonClick(true); };
    botao(VG_ESTACOES_TRABALHO_CARNE_OSSO, "Incluir Estações de Trabalho")->OnButtonClick
        = [this](vcl::TObject*, int) { VG_ESTACOESButtonClick(false); };
}

// Can give null for a column that has no row. FocaLinha tests for it; the rules do not, and depend
// on the column being in the row table.
vcl::TcxDBEditorRow* TAbaExpedicao::Linha(const QString& coluna) const
{
    return cxDBVerticalGrid1->RowByFieldName(coluna);
}

// Compares the full path exactly, case and accents included, and gives null when there is no such
// category. CriaCategoria uses that null to know that a level must be made.
vcl::TcxCategoryRow* TAbaExpedicao::Categoria(const QString& caminho) const
{
    for (size_t i = 0; i < caminhos_.size(); ++i)
        if (caminhos_[i] == caminho)
            return categorias_[i];
    return nullptr;
}

// Does nothing when the grid cannot take the focus. Otherwise the grid is focused even if the
// column has no row, and then just the choice of row is skipped.
void TAbaExpedicao::FocaLinha(const QString& coluna)
{
    if (!cxDBVerticalGrid1->CanFocus())
        return;
    cxDBVerticalGrid1->SetFocus();
    if (vcl::TcxDBEditorRow* l = Linha(coluna))
        cxDBVerticalGrid1->SetFocusedRow(l);
}

// Reads from the window's MainTable without testing it, so a table has to be set before any step
// or handler runs.
data::TField* TAbaExpedicao::Campo(const char* nome) const
{
    return janela_.MainTable->FieldByName(QLatin1String(nome));
}

// Returns a number, so it suits the flag columns. Text columns such as TIPO_EXPEDICAO are posted
// with PostEditingData and read through Campo instead.
int TAbaExpedicao::Confirma(const char* coluna)
{
    return ValorConfirmadoLinha(cxDBVerticalGrid1, Linha(QLatin1String(coluna)));
}

// Closing first makes each list read the database again. The grid is told once, after the last
// list, and not for each of them.
void TAbaExpedicao::ReabreListas(std::initializer_list<data::TFDQuery*> listas)
{
    for (data::TFDQuery* q : listas) {
        q->Close();
        q->Open();
    }
    cxDBVerticalGrid1->RowsChanged();
}

// The list holds the nested levels as well as the top ones, so everything opens down to the last
// level.
void TAbaExpedicao::b_ExpandirClick(vcl::TObject*)
{
    for (vcl::TcxCategoryRow* c : categorias_)
        cxDBVerticalGrid1->ExpandRow(c, true);
}

// Nested levels are closed too, so opening a top category afterwards shows its inner ones still
// collapsed.
void TAbaExpedicao::b_RetrairClick(vcl::TObject*)
{
    for (vcl::TcxCategoryRow* c : categorias_)
        cxDBVerticalGrid1->ExpandRow(c, false);
}

// Sends the value from the editor to the row at once, without waiting for the user to leave the
// grid row.
void TAbaExpedicao::CommitEditValueChanged(vcl::TObject*)
{
    cxDBVerticalGrid1->PostEditingData();
}

void TAbaExpedicao::TIPO_EXPEDICAOEditValueChanged(vcl::TObject*)
{
    // Has to come first: until the editor is posted, the column read on the next line still holds
    // the old type.
    cxDBVerticalGrid1->PostEditingData();
    const bool leitor = Campo("TIPO_EXPEDICAO")->AsString() == QLatin1String("L");
    Linha(QStringLiteral("UTILIZA_ETIQUETA_RAST"))->SetVisible(!leitor);
    // A hidden row must not keep a 1 that the user cannot see. Going from "B" to "L" stores 0, and
    // going back to "B" shows the row again with that 0.
    if (leitor)
        Campo("UTILIZA_ETIQUETA_RAST")->SetAsInteger(0);
    cxDBVerticalGrid1->RowsChanged();
}

// The same pattern one level down: the sex check depends on the traceability label, so with the
// label off its row is hidden and its column set to 0.
void TAbaExpedicao::UTILIZA_ETIQUETA_RASTEditValueChanged(vcl::TObject*)
{
    const bool usa = Confirma("UTILIZA_ETIQUETA_RAST") == 1;
    Linha(QStringLiteral("VALIDAR_SEXO_PRODUTO_EXPEDICAO"))->SetVisible(usa);
    if (!usa)
        Campo("VALIDAR_SEXO_PRODUTO_EXPEDICAO")->SetAsInteger(0);
    cxDBVerticalGrid1->RowsChanged();
}

// The result depends on the scale type alone, even when the closing place was what changed. With
// "L" the automatic label flag becomes 0 and with "T" it becomes 1, whatever was set by hand
// before.
void TAbaExpedicao::TipoBalancaFechamentoEditValueChanged(vcl::TObject*)
{
    cxDBVerticalGrid1->PostEditingData();
    Campo("IMPRESSAO_ETIQUETA_AUTOMATICO")
        ->SetAsInteger(ImpressaoEtiquetaAutomatica(Campo("TIPO_BALANCA_EXPEDICAO")->AsString()));
}

// Sets the state of the child rows and is shared by the edit and show paths; clearing a value is
// left to the edit path. PrimeiroSoEdicao applies to the first child alone, so the order of Filhos
// matters.
void TAbaExpedicao::AplicaSubNivel(const TSubNivelExpedicao& regra, bool ligado)
{
    for (size_t i = 0; i < regra.Filhos.size(); ++i)
        HabilitaLinhaDependente(cxDBVerticalGrid1, Linha(QLatin1String(regra.Filhos[i])), ligado, nullptr,
            nullptr, cxStyleExpedicaoCinza, i == 0 && regra.PrimeiroSoEdicao);
}

void TAbaExpedicao::SubNivelEditValueChanged(const TSubNivelExpedicao& regra)
{
    // Any value but 0 counts as on, which covers both the flags and the cart size choices.
    const bool ligado = Confirma(regra.Pai) != 0;
    AplicaSubNivel(regra, ligado);
    // Clears just when the row is in edit and the column holds something, so that no change is
    // made for nothing. Limpa is tested before it is used, as a rule may have none. Example:
    // TIPO_TAMANHO_CARRINHO set to "Único" with a quantity of 10 disables the quantity row and
    // leaves the column null.
    if (!ligado && regra.Limpa && EmEdicao(janela_.MainTable) && !Campo(regra.Limpa)->IsNull())
        Campo(regra.Limpa)->Clear();
}

// Works on the button and not on the row, whose text stays visible. The row passed must be one of
// the button rows, as the cast is unchecked.
void TAbaExpedicao::HabilitaBotao(vcl::TcxDBEditorRow* linha, bool habilita)
{
    static_cast<vcl::TcxButtonEditProperties*>(linha->EditProperties())->Buttons.first().Enabled = habilita;
    cxDBVerticalGrid1->RowDataChanged(linha);
}

// Confirma brings the new value to the column before the button changes, which matters because
// VG_EXCECOESButtonClick tests the column again.
void TAbaExpedicao::CONFIRMA_PESO_EXPEDICAO_TENDALEditValueChanged(vcl::TObject*)
{
    HabilitaBotao(VG_EXCECOES, Confirma("CONFIRMA_PESO_EXPEDICAO_TENDAL") == 1);
}

// One flag rules both buttons, so it is confirmed once and applied to the two rows.
void TAbaExpedicao::PERMISSAO_ESTACAO_EXPEDICAOEditValueChanged(vcl::TObject*)
{
    const bool permite = Confirma("PERMISSAO_ESTACAO_EXPEDICAO") == 1;
    HabilitaBotao(VG_ESTACOES_TRABALHO_CAIXARIA, permite);
    HabilitaBotao(VG_ESTACOES_TRABALHO_CARNE_OSSO, permite);
}

// The show-time side of SubNivelEditValueChanged. It reads the stored parent instead of confirming
// an editor and clears no column, so just showing a row does not alter it. Rules without NaMostra
// are passed over.
void TAbaExpedicao::HabilitaDesabilitaSubNiveisExpedicao()
{
    for (const TSubNivelExpedicao& regra : SubNiveisExpedicao())
        if (regra.NaMostra)
            AplicaSubNivel(regra, Campo(regra.Pai)->AsInteger() != 0);
    HabilitaBotao(VG_EXCECOES, Campo("CONFIRMA_PESO_EXPEDICAO_TENDAL")->AsInteger() == 1);
}

// Reads the excepted products of the row's company into the shared text, for the show step and
// again after the dialog. The query is closed before the new company is bound, so that Open runs
// it with that value.
void TAbaExpedicao::LeExcecoes()
{
    Q_ExcecoesExpedicao->Close();
    forms::Vincula(
        *Q_ExcecoesExpedicao, {{QStringLiteral("codigo_empresa"), Campo("CODIGO_EMPRESA")->AsInteger()}});
    Q_ExcecoesExpedicao->Open();
    // Another company's text never stays: no product is an empty text.
    QStringList produtos;
    for (Q_ExcecoesExpedicao->First(); !Q_ExcecoesExpedicao->Eof(); Q_ExcecoesExpedicao->Next())
        produtos << Q_ExcecoesExpedicao->FieldByName(QStringLiteral("EXCECOES"))->AsString();
    // Two products give "10-A;25-B", in the order of their codes as sorted by the query.
    vTextoExcecoesExpedicao = produtos.join(QLatin1Char(';'));
    cxDBVerticalGrid1->RowDataChanged(VG_EXCECOES);
}

void TAbaExpedicao::LeEstacoes()
{
    // The watcher can call this when the table is absent or closed. It then leaves without
    // touching the texts, since there is no company to read.
    data::TFDQuery* linha = janela_.MainTable;
    if (!linha || !linha->Active())
        return;
    // Made anew for each reading, unlike the exceptions query, which is kept and bound again.
    auto q = ConsultaXE(&janela_, kSqlEstacoes, {{kEmpresa, Campo("CODIGO_EMPRESA")->AsFloat()}});
    q->Open();
    QStringList caixaria;
    QStringList carneOsso;
    // The two permissions are tested apart, so a workstation can be in both texts, in one or in
    // neither. With A allowed for both and B just for meat on the bone, the texts are "A" and
    // "A;B".
    for (q->First(); !q->Eof(); q->Next()) {
        const QString nome = q->FieldByName(QStringLiteral("NOME_ALIAS"))->AsString();
        if (q->FieldByName(QStringLiteral("PERMITE_CAIXARIA"))->AsInteger() == 1)
            caixaria << nome;
        if (q->FieldByName(QStringLiteral("PERMITE_CARNE_COM_OSSO"))->AsInteger() == 1)
            carneOsso << nome;
    }
    // Replaced as a whole even when no workstation was found, so names from another company do not
    // remain.
    TextoEstacoesCaixaria = caixaria.join(QLatin1Char(';'));
    TextoEstacoesCarneOsso = carneOsso.join(QLatin1Char(';'));
    cxDBVerticalGrid1->RowDataChanged(VG_ESTACOES_TRABALHO_CAIXARIA);
    cxDBVerticalGrid1->RowDataChanged(VG_ESTACOES_TRABALHO_CARNE_OSSO);
}

void TAbaExpedicao::VG_EXCECOESButtonClick(vcl::TObject*, int)
{
    // Tests the column and not the state of the button, so the dialog does not open without the
    // flag whatever the button shows.
    if (Campo("CONFIRMA_PESO_EXPEDICAO_TENDAL")->AsInteger() != 1)
        return;
    F_ParametrosVendaDetalheExcecoes = new TF_ParametrosVendaDetalheExcecoes(&janela_);
    {
        // Its destructor deletes the dialog and resets the global pointer when the inner block
        // ends, also if Reabre or ShowModal throws. The block closes before LeExcecoes, so the
        // dialog is gone when the text is read.
        struct Libera
        {
            ~Libera()
            {
                delete F_ParametrosVendaDetalheExcecoes;
                F_ParametrosVendaDetalheExcecoes = nullptr;
            }
        } libera;
        // The list has to be opened for the current company before the modal window appears, as
        // ShowModal returns just when the user is done.
        F_ParametrosVendaDetalheExcecoes->ProdutosExpedicao.Reabre();
        F_ParametrosVendaDetalheExcecoes->ShowModal();
    }
    // Runs however the dialog was closed, so the text follows what is in the table and not what
    // the dialog reported.
    LeExcecoes();
}

void TAbaExpedicao::VG_ESTACOESButtonClick(bool caixaria)
{
    // The dialog writes for a row that exists: a refused save stops here.
    if (EmEdicao(janela_.MainTable)) {
        // Saving ends the edit, so Edit is called right after to give the user back the state they
        // were in. A row that is not being edited skips both.
        janela_.Grava();
        janela_.MainTable->Edit();
    }
    F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao
        = new TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao(&janela_);
    {
        // The same guard as in VG_EXCECOESButtonClick: the dialog is deleted and its global
        // pointer set to null on a normal end and on an exception alike.
        struct Libera
        {
            ~Libera()
            {
                delete F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao;
                F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao = nullptr;
            }
        } libera;
        // Tells the dialog which kind it serves, 1 for Caixaria and 0 for Carne com Osso. It must
        // be set before ShowModal, which does not return until the dialog closes.
        F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao->v_caixaria = caixaria ? 1 : 0;
        F_ParametrosVendaDetalheEstacoesTrabalhoExpedicao->ShowModal();
    }
    // Reads both texts again, though the dialog was opened for one kind, because a single query
    // fills the two.
    LeEstacoes();
}

} // namespace kalder
