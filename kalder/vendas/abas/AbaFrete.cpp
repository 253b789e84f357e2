/*
 * Builds the freight tab of the sales parameters window and the exit checks of its code fields.
 * MembrosAbaFrete describes each searchable code column, and the page builders ask for those
 * members by column name, so the two must agree. When a code is left, its handler looks it up and
 * then fills the description, clears it or refuses the exit. The constructor creates the pages
 * before it applies a rule, because the rules reach into stored controls. The same rule methods
 * run from check box clicks and from the steps added to PassosShow.
 */
#include "vendas/abas/AbaFrete.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Application.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DBText.h"
#include "vcl/Graphics.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <QBoxLayout>
#include <QSizePolicy>
#include <QWidget>

namespace kalder {

namespace {

// Used by the handlers for an emptied code as well as for a refused one. The lists passed here
// name description and key columns, not the code column, so what the user typed stays on the row.
void Limpa(const TJanelaMembro& j, std::initializer_list<const char*> colunas)
{
    // Comes before the loop because a field can be changed only while its dataset is in edit or
    // insert state.
    Edita(*j.Linha);
    for (const char* coluna : colunas)
        Campo(j, coluna)->Clear();
}

// Unlike Recusa, this returns to the caller, so the exit goes on after the message. SaidaEmitente
// relies on that to set the focus afterwards.
void Aviso(const TJanelaMembro& j, const QString& texto)
{
    j.Janela->Application()->MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
}

// A refused code: the columns cleared, the user back in the edit, the exit ended.
[[noreturn]] void Recusa(const TJanelaMembro& j, TControlesMembro& c,
    std::initializer_list<const char*> colunas, const QString& mensagem)
{
    // Clearing and focusing have to come before forms::Recusa, since control does not come back
    // from it. For the same reason callers need no return or else after calling this function.
    Limpa(j, colunas);
    FocaSePossivel(c.Edit);
    forms::Recusa(j.Janela, mensagem, vcl::mtWarning);
}

// The member's plain description, as the engine writes it.
void DescreveComo(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // Works on a copy because the entry in the member list is shared and const. Saida is changed
    // because the original says ConsultaPropria, which stands for the very handler that is
    // calling; the copy asks for the plain description instead.
    TMembroPesquisa d = m;
    d.Saida = TSaidaMembro::Descreve;
    d.SoComValor = false;
    SaidaMembro(j, d, c);
}

// One row of TIPO_DESPESA by its code: its key, description and kind.
std::unique_ptr<data::TFDQuery> Despesa(const TJanelaMembro& j, const TMembroPesquisa& m)
{
    // The code is bound as a parameter and is the sole condition, so the kind of expense is left
    // to the caller to test. The query comes back open and possibly empty: check IsEmpty before
    // reading a field. The caller owns it, and its fields go away with it.
    auto q = ConsultaXE(j.Janela,
        QStringLiteral("SELECT T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA\n"
                       "  FROM VORTA_FRO.TIPO_DESPESA T\n"
                       " WHERE T.CODIGO_DESPESA = :CODIGO"),
        {{QStringLiteral("CODIGO"), Campo(j, m.Coluna)->AsFloat()}});
    q->Open();
    return q;
}

// "Código Empresa Local": an empty code means the title's own company.
void SaidaEmpresaLocal(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // The test is for null, not for zero: a code of 0 is looked up like any other company.
    if (!Campo(j, m.Coluna)->IsNull()) {
        DescreveComo(j, m, c);
        return;
    }
    // The sentence goes into the description column in place of a company name, so the user sees
    // what the empty code stands for.
    EscreveDescricao(j, m, rtl::Variant(TextoEmpresaLocalDoTitulo()));
}

// The monitoring expense also keeps the expense's internal key.
void SaidaDespesaMonitoramento(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    DescreveComo(j, m, c);
    // A second lookup by the same code, this time for the key, independent of the description
    // written above. An empty result clears the key, so a key from an earlier code cannot remain
    // beside a code that was emptied or not found.
    const rtl::Variant chave = BuscaValor(j.Janela, QStringLiteral("VORTA_FRO.TIPO_DESPESA"),
        QStringLiteral("SEQUENCIAL_TIPO_DESPESA"), QStringLiteral("CODIGO_DESPESA"),
        Campo(j, m.Coluna)->AsFloat());
    data::TField* sequencial = Campo(j, "SEQUENCIAL_TIPO_DESPESA");
    if (rtl::VarToStr(chave).isEmpty())
        sequencial->Clear();
    else
        sequencial->SetAsFloat(rtl::VarToStr(chave).toDouble());
}

// The unloading and delivery-fee expenses: credit expenses only.
void SaidaDespesaCredito(
    const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c, const char* chave)
{
    // The description and the key are cleared together. Leaving the key behind would keep the row
    // tied to an expense that the user has removed.
    if (Campo(j, m.Coluna)->IsNull()) {
        Limpa(j, {m.ColunaDescricao, chave});
        return;
    }
    auto q = Despesa(j, m);
    // The text comes from the member, since unloading and delivery fee each set their own in the
    // list below. The wrong-kind message further down is common to both.
    if (q->IsEmpty())
        Recusa(j, c, {m.ColunaDescricao, chave}, m.Mensagem);
    // The lookup list offers kind C alone, but a typed code does not pass through that list, so
    // the kind is tested again here. A code that exists with another kind is refused and loses its
    // description and key.
    if (q->FieldByName(QStringLiteral("TIPO_DESPESA"))->AsString() != QStringLiteral("C"))
        Recusa(j, c, {m.ColunaDescricao, chave},
            QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito."));
    // Description and key are written only after both tests have passed, so the two columns
    // describe the same accepted expense.
    EscreveDescricao(j, m, q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    Campo(j, chave)->SetAsFloat(q->FieldByName(QStringLiteral("SEQUENCIAL_TIPO_DESPESA"))->AsFloat());
}

// The closing's e-mail: an auto text of the logistics notification process.
void SaidaAutoTextoLogistica(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    data::TField* codigo = Campo(j, m.Coluna);
    // Zero counts as empty here, along with null: neither reaches the query, and both just clear
    // the description.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        Limpa(j, {m.ColunaDescricao});
        return;
    }
    auto q = ConsultaXE(j.Janela,
        QStringLiteral("SELECT A.NOME, A.ID_AUTO_TEXTO, A.ID_PROCESSO_NOTIFICACAO\n"
                       "  FROM VORTA.AUTO_TEXTO A\n"
                       " WHERE A.ID_AUTO_TEXTO = :ID"),
        {{QStringLiteral("ID"), codigo->AsFloat()}});
    q->Open();
    if (q->IsEmpty())
        Recusa(j, c, {m.ColunaDescricao},
            QStringLiteral("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não "
                           "cadastrado."));
    // The same process number 5 filters the lookup list of this member. It is tested again because
    // a typed code can name a text of another process. If the number changes, both places must
    // change.
    if (q->FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->AsInteger() != 5)
        Recusa(j, c, {m.ColunaDescricao},
            QStringLiteral(
                "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é do "
                "Tipo Logística."));
    EscreveDescricao(j, m, q->FieldByName(QStringLiteral("NOME"))->Value());
}

// The entry category of the freight check, its message from its label.
void SaidaCategoriaEntradaFrete(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // Null, empty and blank text are treated alike. The code has no companion key column, so the
    // description is the only thing to clear.
    if (Campo(j, m.Coluna)->AsString().trimmed().isEmpty()) {
        Limpa(j, {m.ColunaDescricao});
        return;
    }
    const rtl::Variant descricao = BuscaValor(j.Janela, QStringLiteral("VORTA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
        Campo(j, m.Coluna)->AsFloat());
    // A null description is taken as not found. The message starts with the label's caption: a
    // label reading "Categoria de Entrada" gives "Categoria de Entrada inválida ou não
    // cadastrada." Changing the caption therefore changes the message too.
    if (descricao.IsNull())
        Recusa(
            j, c, {m.ColunaDescricao}, c.Rotulo->Caption() + QStringLiteral(" inválida ou não cadastrada."));
    EscreveDescricao(j, m, descricao);
}

// The complement expense, of any kind; its message from its label.
void SaidaDespesaComplemento(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // An emptied code also clears TIPO_DESPESA_COMPLEMENTO, the key that the last statement of
    // this handler writes for an accepted one.
    if (Campo(j, m.Coluna)->AsString().trimmed().isEmpty()) {
        Limpa(j, {m.ColunaDescricao, "TIPO_DESPESA_COMPLEMENTO"});
        return;
    }
    auto q = Despesa(j, m);
    if (q->IsEmpty())
        Recusa(j, c, {m.ColunaDescricao, "TIPO_DESPESA_COMPLEMENTO"},
            QStringLiteral("Tipo ") + c.Rotulo->Caption() + QStringLiteral(" inválido ou não cadastrado."));
    // Unlike SaidaDespesaCredito, no test of TIPO_DESPESA comes before this: a row found by its
    // code is enough.
    EscreveDescricao(j, m, q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    Campo(j, "TIPO_DESPESA_COMPLEMENTO")
        ->SetAsFloat(q->FieldByName(QStringLiteral("SEQUENCIAL_TIPO_DESPESA"))->AsFloat());
}

// The CT-e issuer: an entity that is a carrier issuing transport documents.
// Not found, it warns and lets the user go (the save refuses it); inactive,
// it keeps the user in the edit.
void SaidaEmitente(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    if (Campo(j, m.Coluna)->AsString().trimmed().isEmpty()) {
        Limpa(j, {m.ColunaDescricao});
        return;
    }
    // The join leaves out entities that have no carrier row or whose carrier does not issue
    // transport documents, so such a code ends up as not found even though the entity exists.
    auto q = ConsultaXE(j.Janela,
        QStringLiteral("SELECT E.NOME, E.ID_ENTIDADE\n"
                       "  FROM VORTA_VEN.ENTIDADE E, VORTA_VEN.TRANSPORTADORA TR\n"
                       " WHERE E.CODIGO_ENTIDADE = :CODIGO\n"
                       "   AND E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1"),
        {{QStringLiteral("CODIGO"), Campo(j, m.Coluna)->AsFloat()}});
    q->Open();
    // Reduces two cases to one empty string: no row at all, and a row without an entity
    // identifier. The test below then handles both the same way.
    const QString entidade
        = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsString();
    if (entidade.trimmed().isEmpty()) {
        Limpa(j, {m.ColunaDescricao});
        Aviso(j, QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!"));
        FocaSePossivel(c.Edit);
        return;
    }
    // The name is written before the active test, so a refused inactive issuer still shows its
    // name next to the code. Only a result of exactly 0 from EntidadeAtiva counts as inactive.
    EscreveDescricao(j, m, q->FieldByName(QStringLiteral("NOME"))->Value());
    if (EntidadeAtiva(j.Janela, entidade.toDouble()) == 0)
        forms::Recusa(j.Janela,
            QStringLiteral(
                "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o "
                "Cadastro de Entidades! "),
            vcl::mtError);
}

// The receivable's agent: the name only for a code, the entity test for a
// code other than 0; a code without an agent or an agent without an entity
// is accepted with an empty name.
void SaidaAgente(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro&)
{
    // A null code returns before anything is written, so whatever the description column held
    // stays as it was.
    data::TField* codigo = Campo(j, m.Coluna);
    if (codigo->IsNull())
        return;
    // Reads one column of the member's own table by the member's own key. It runs first for the
    // name and then for ID_ENTIDADE, so this handler depends on Tabela, CampoDescricao and
    // CampoChave being set in the list.
    auto busca = [&](const char* campo) {
        return BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(campo),
            QLatin1String(m.CampoChave), codigo->AsFloat());
    };
    const rtl::Variant nome = busca(m.CampoDescricao);
    EscreveDescricao(j, m, nome);
    // For code 0 the name lookup has already been written, found or not, and the handler stops
    // before the entity test.
    if (codigo->AsFloat() == 0)
        return;
    const QString entidade = rtl::VarToStr(busca("ID_ENTIDADE")).trimmed();
    // Takes back the name written above: an agent found without an entity ends with a null
    // description, and no message is shown.
    if (entidade.isEmpty()) {
        EscreveDescricao(j, m, rtl::Variant::Null());
        return;
    }
    if (EntidadeAtiva(j.Janela, entidade.toDouble()) == 0)
        forms::Recusa(j.Janela, m.Mensagem, m.TipoMensagem);
}

// A member of the tab, its controls named after `sufixo` unless given.
TMembroPesquisa M(const char* coluna, const char* caption, const char* sufixo, const QString& sql, int padrao,
    int operador, const char* descricao, const char* tabela, const char* campoDescricao, const char* chave,
    const char* edit = nullptr)
{
    // The tabela, campoDescricao and chave arguments may be null for members whose own handler
    // runs its query directly, as the issuer and the credit expenses do. Saida is not set here, so
    // it keeps the default of TMembroPesquisa until Com or Propria changes it. The designated
    // initializers must follow the order in which the struct declares its fields.
    return NomeadoPorSufixo(sufixo,
        TMembroPesquisa{
            .Coluna = coluna,
            .Caption = caption,
            .NomeEdit = edit,
            .SqlPesquisa = sql,
            .ColunaPadrao = padrao,
            .Operador = operador,
            .ColunaDescricao = descricao,
            .Tabela = tabela,
            .CampoDescricao = campoDescricao,
            .CampoChave = chave,
            // Emptying a code leaves the old description shown.
            .SoComValor = true,
        });
}

// Changes a member inside an expression, so an entry of the list can be written in one piece. The
// adjustment runs last: in Com(Propria(M(...)), f), what f sets wins over what Propria and M set.
TMembroPesquisa Com(TMembroPesquisa m, const std::function<void(TMembroPesquisa&)>& ajuste)
{
    ajuste(m);
    return m;
}

// The values that M stores in Operador, chosen member by member.
const int kIniciado = 1, kFinalizado = 2, kContendo = 3;

// Shared by the payable member and the two receivable ones. A commitment that is inactive or of
// another TIPO_EMPENHO_FINANCEIRO is not offered in the list.
const QString kSqlEmpenho
    = QStringLiteral("SELECT /*PRG#4512*/ E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"\n"
                     "  FROM VORTA_GER.EMPENHO E\n"
                     " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
// Serves both local company members, payable and receivable, with no filter on the company.
const QString kSqlEmpresa
    = QStringLiteral("SELECT /*PRG#4512*/ E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                     "  FROM VORTA_FIS.EMPRESA E");
// Shared by the sale and transfer categories. The entry category of the freight check carries its
// own statement, with the same condition but sorted by description.
const QString kSqlCategoriaEntrada = QStringLiteral(
    "SELECT /*PRG#4512*/ C.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", C.DESCRICAO \"Categoria\"\n"
    "  FROM VORTA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
    " WHERE C.ATIVA = 1");
// The join to V_ENTIDADE adds no column to the list; its effect is to leave out suppliers that
// have no matching entity.
const QString kSqlFornecedor
    = QStringLiteral("SELECT /*PRG#4512*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Fornecedor\"\n"
                     "  FROM VORTA_MAT.FORNECEDOR F, VORTA_VEN.V_ENTIDADE E\n"
                     " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE");
const QString kSqlNatureza
    = QStringLiteral("SELECT N.CODIGO_NATUREZA_OPERACAO \"Código\", N.NOME \"Natureza Operação\"\n"
                     "  FROM VORTA_MAT.NATUREZA_OPERACAO N\n"
                     " ORDER BY N.NOME");
// The condition on kind C matches the test in SaidaDespesaCredito, so what the list offers is also
// what the exit accepts. Keep the two in step.
const QString kSqlDespesaCredito
    = QStringLiteral("SELECT T.CODIGO_DESPESA \"Código\", T.DESCRICAO \"Descrição\"\n"
                     "  FROM VORTA_FRO.TIPO_DESPESA T\n"
                     " WHERE T.TIPO_DESPESA = 'C'\n"
                     " ORDER BY T.CODIGO_DESPESA");

// The three freight suppliers differ in columns, captions and message alone. Their exit is the
// EntidadeAtiva kind, which the message belongs to. The lambda holds only the pointer, which is
// enough because Com calls it before this function returns.
TMembroPesquisa Fornecedor(
    const char* coluna, const char* caption, const char* sufixo, const char* descricao, const char* mensagem)
{
    return Com(M(coluna, caption, sufixo, kSqlFornecedor, 2, kFinalizado, descricao, "VORTA_MAT.FORNECEDOR",
                   "RAZAO_SOCIAL", "CODIGO_FORNECEDOR"),
        [mensagem](TMembroPesquisa& m) {
            m.Saida = TSaidaMembro::EntidadeAtiva;
            m.Mensagem = QString::fromUtf8(mensagem);
        });
}

// The four natures of operation share lookup, table and key, so an entry needs just its column,
// caption, control suffix and description column. Nothing else is adjusted, which leaves them with
// the defaults given by M.
TMembroPesquisa Natureza(const char* coluna, const char* caption, const char* sufixo, const char* descricao)
{
    return M(coluna, caption, sufixo, kSqlNatureza, 2, kIniciado, descricao, "VORTA_MAT.NATUREZA_OPERACAO",
        "NOME", "CODIGO_NATUREZA_OPERACAO");
}

// Hands the exit of a member to one of the Saida functions above. SoComValor is turned off because
// handlers such as SaidaEmpresaLocal have their own branch for an emptied code. Variantes is
// overwritten as well, so any further change to it must be wrapped around this call, not placed
// inside it.
TMembroPesquisa Propria(TMembroPesquisa m,
    std::function<void(const TJanelaMembro&, const TMembroPesquisa&, TControlesMembro&)> saida,
    unsigned variantes = vmNenhuma)
{
    m.Saida = TSaidaMembro::ConsultaPropria;
    m.Propria = std::move(saida);
    m.Variantes = variantes;
    m.SoComValor = false;
    return m;
}

// Captions arrive as UTF-8 literals with accents, hence fromUtf8 and not a Latin-1 conversion.
void CaptionRotulo(vcl::TLabel* rotulo, bool contabil, const char* conta, const char* empenho)
{
    rotulo->SetCaption(QString::fromUtf8(contabil ? conta : empenho));
}

} // namespace

// Stands outside the unnamed namespace, so code beyond this unit can use the same sentence that
// SaidaEmpresaLocal writes into the description column.
QString TextoEmpresaLocalDoTitulo()
{
    return QStringLiteral("A Empresa Local será a mesma do título");
}

// One entry for each code column of the tab. Coluna is the name that the page builders pass to
// Membro, so a new code needs an entry here and a Membro call on its page. The order of the
// entries does not decide where the controls go: the builders do.
const std::vector<TMembroPesquisa>& MembrosAbaFrete()
{
    // Built once, on the first call, and then shared by reference for the rest of the run. The
    // entries copy the kSql strings, which are globals of this unit, so the first call must not
    // come from the initialization of a global in another unit, where those strings might still be
    // empty.
    static const std::vector<TMembroPesquisa> membros = {
        M("EMPENHO_FRETE", "Empenho/ Conta Contábil", "EmpenhoFrete", kSqlEmpenho, 2, kFinalizado,
            "DESC_EMPENHO_FRETE", "VORTA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO"),
        Propria(M("CODIGO_EMPRESA_LOCAL", "Código Empresa Local", "EmpresaLocal", kSqlEmpresa, 2, kFinalizado,
                    "EMPRESA_LOCAL", "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA"),
            SaidaEmpresaLocal),
        M("CATEGORIA_FRETE_VENDA", "Categoria Venda", "CategoriaFreteVenda", kSqlCategoriaEntrada, 2,
            kFinalizado, "DESC_CATEGORIA_FRETE_VENDA", "VORTA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO",
            "SEQUENCIAL_CATEGORIA_ENTRADA"),
        M("CATEGORIA_FRETE_TRANSFERENCIA", "Categoria Transferência", "CategoriaFreteTransferencia",
            kSqlCategoriaEntrada, 2, kFinalizado, "DESC_CATEGORIA_FRETE_TRANSF",
            "VORTA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA"),
        Fornecedor("FORNECEDOR_FRETE", "Fornecedor do Frete", "FornecedorFrete", "DESC_FORNECEDOR_FRETE",
            "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! "),
        Fornecedor("FORNECEDOR_TITULO_FRETE", "Fornecedor Nota/Titulo", "FornecedorTituloFrete",
            "DESC_FORNECEDOR_TITULO_FRETE",
            "Atenção! Esse Fornecedor Nota/Título encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! "),
        Fornecedor("FORNECEDOR_IMPORT_FRETE", "Fornecedor para Importação", "FornecedorImportFrete",
            "DESC_FORNECEDOR_IMPORT_FRETE",
            "Atenção! Esse Fornecedor para Importação encontra-se inativado no Sistema. Verificar o Cadastro "
            "de "
            "Entidades! "),
        Propria(
            M("CODIGO_EMPRESA_LOCAL_RECEBER", "Código Empresa Local", "EmpresaLocalReceber", kSqlEmpresa, 2,
                kFinalizado, "EMPRESA_LOCAL_RECEBER", "VORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA"),
            SaidaEmpresaLocal),
        M("CODIGO_INDICE_TITULO_FRETE", "Moeda", "IndiceTituloFrete",
            QStringLiteral("SELECT /*PRG#4512*/ I.CODIGO_INDICE \"Código\", I.DESCRICAO \"Descrição\"\n"
                           "  FROM VORTA_FIN.INDICE I"),
            2, kIniciado, "DESC_INDICE_TITULO_FRETE", "VORTA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE"),
        M("EMPENHO_RECEBER_DE_FRETE", "Empenho Dentro do Estado", "EmpenhoReceberDe", kSqlEmpenho, 2,
            kIniciado, "DESC_EMPENHO_REC_DE_FRETE", "VORTA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO"),
        M("EMPENHO_RECEBER_FE_FRETE", "Empenho Fora do Estado", "EmpenhoReceberFe", kSqlEmpenho, 2, kIniciado,
            "DESC_EMPENHO_REC_FE_FRETE", "VORTA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO"),
        M("OBJETO_CUSTO_RECEBER_FRETE", "Objeto de Custo", "ObjetoCustoReceberFrete",
            QStringLiteral("SELECT /*PRG#4512*/ O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\"\n"
                           "  FROM VORTA_GER.OBJETO_CUSTO O\n"
                           " WHERE O.ATIVO = 1"),
            2, kIniciado, "DESC_OBJETO_CUSTO_REC_FRETE", "VORTA_GER.OBJETO_CUSTO", "DESCRICAO",
            "CODIGO_OBJETO_CUSTO"),
        M("ESPECIE_COBRANCA_FRETE", "Espécie Cobrança", "EspecieCobrancaFrete",
            QStringLiteral("SELECT /*PRG#4512*/ E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\"\n"
                           "  FROM VORTA_FIN.ESPECIE_COBRANCA E"),
            2, kIniciado, "DESC_ESPECIE_COBRANCA_FRETE", "VORTA_FIN.ESPECIE_COBRANCA", "DESCRICAO",
            "ID_ESPECIE_COBRANCA"),
        Com(Propria(M("CODIGO_AGENTE_RECEBER_FRETE", "Agente", "AgenteReceberFrete",
                        QStringLiteral("SELECT /*PRG#4512*/ R.CODIGO_REPRESENTANTE \"Código\", "
                                       "R.RAZAO_SOCIAL \"Descrição\"\n"
                                       "  FROM VORTA_FIN.REPRESENTANTE R, VORTA_VEN.V_ENTIDADE E\n"
                                       " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE"),
                        2, kIniciado, "NOME_AGENTE_RECEBER_FRETE", "VORTA_FIN.REPRESENTANTE", "RAZAO_SOCIAL",
                        "CODIGO_REPRESENTANTE"),
                SaidaAgente),
            [](TMembroPesquisa& m) {
                // SaidaAgente passes this text on when the agent's entity is inactive. Propria
                // sets no message, so without this adjustment the refusal would carry the default
                // one.
                m.Mensagem
                    = QStringLiteral("Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. "
                                     "Verificar o Cadastro de Entidades! ");
            }),
        M("SEQUENCIAL_ESPECIE_TIT_FRETE", "Espécie Título", "EspecieTituloFrete",
            QStringLiteral(
                "SELECT /*PRG#4512*/ E.SEQUENCIAL_ESPECIE_TITULO \"Código\", E.DESCRICAO \"Descrição\",\n"
                "       E.CODIGO_ESPECIE \"Espécie\"\n"
                "  FROM VORTA_FIN.ESPECIE_TITULO E"),
            2, kIniciado, "DESC_ESPECIE_COB_TIT_FRETE", "VORTA_FIN.ESPECIE_TITULO", "DESCRICAO",
            "SEQUENCIAL_ESPECIE_TITULO"),
        Com(M("CATEGORIA_FRETE_SAIDA", "Categoria Saída", "CategoriaFreteSaida",
                QStringLiteral("SELECT /*PRG#4512*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO "
                               "\"Categoria\"\n"
                               "  FROM VORTA_VEN.CATEGORIA_PEDIDO C\n"
                               " WHERE C.ATIVA = 1"),
                2, kFinalizado, "DESC_CATEGORIA_FRETE_SAIDA", "VORTA_VEN.CATEGORIA_PEDIDO", "DESCRICAO",
                "SEQUENCIAL_CATEGORIA_PEDIDO", "DBEdit58"),
            [](TMembroPesquisa& m) { m.Filtro = QStringLiteral("ativa = 1"); }),
        Propria(
            M("CODIGO_EMITENTE", "Emitente", "Emitente",
                QStringLiteral("SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\",\n"
                               "       E.CPF_CNPJ \"CNPJ\", E.FANTASIA \"Nome Fantasia\"\n"
                               "  FROM VORTA_VEN.V_ENTIDADE E, VORTA_VEN.TRANSPORTADORA TR\n"
                               " WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE\n"
                               "   AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1\n"
                               " ORDER BY E.NOME"),
                2, kContendo, "RAZAO_EMITENTE", nullptr, nullptr, nullptr),
            SaidaEmitente, vmF3SoHabilitado | vmFocoAntesDaSaida),
        Com(M("CODIGO_INSTRUCAO_COBRANCA", "Inst. de Cobrança", "InstrucaoCobranca",
                QStringLiteral("SELECT I.CODIGO_INSTRUCAO_COBRANCA \"Código\", I.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_FIN.INSTRUCAO_COBRANCA I\n"
                               " WHERE I.TIPO_COMPLEMENTO = 'D' AND I.CAMPO_MODIFICACAO = 'D' AND "
                               "I.ATUALIZA_TITULO = 1\n"
                               " ORDER BY I.CODIGO_INSTRUCAO_COBRANCA DESC"),
                2, kContendo, "DESC_INSTRUCAO_COBRANCA", "VORTA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO",
                "CODIGO_INSTRUCAO_COBRANCA"),
            [](TMembroPesquisa& m) {
                // This member keeps a standard exit, not a handler of its own, and so everything
                // that sets it apart is given as data. The filter repeats the CAMPO_MODIFICACAO
                // condition of the lookup list above.
                m.Saida = TSaidaMembro::Avisa;
                m.Filtro = QStringLiteral("CAMPO_MODIFICACAO = 'D'");
                m.Mensagem = QStringLiteral("Instrução de Cobrança inválida ou não cadastrada.");
                m.TipoMensagem = vcl::mtWarning;
                m.Variantes = vmSemFoco;
                m.LimpaColuna = false;
            }),
        Natureza("CFOP_FRETE_DE", "Dentro do Estado", "CfopFreteDe", "DESC_NATUREZA_DE"),
        Natureza("CFOP_FRETE_FE", "Fora do Estado", "CfopFreteFe", "DESC_NATUREZA_FE"),
        Natureza("CFOP_NOTA_FRETE_DE", "Dentro do Estado", "CfopNotaFreteDe", "DESC_NATUREZA_DE_N"),
        Natureza("CFOP_NOTA_FRETE_FE", "Fora do Estado", "CfopNotaFreteFe", "DESC_NATUREZA_FE_N"),
        Com(M("CODIGO_CATEGORIA_VIAGEM", "Categoria Viagem", "CategoriaViagem",
                QStringLiteral("SELECT /*PRG#4512*/ C.CODIGO \"Código\", C.DESCRICAO \"Categoria\"\n"
                               "  FROM VORTA_FRO.CATEGORIA_VIAGEM C"),
                2, kFinalizado, "DESC_CATEGORIA_VIAGEM", "VORTA_FRO.CATEGORIA_VIAGEM", "DESCRICAO", "CODIGO"),
            [](TMembroPesquisa& m) { m.SoComValor = false; }),
        Propria(
            M("CODIGO_DESPESA", "Despesa  Monitoramento", "DespesaMonitoramento",
                QStringLiteral("SELECT /*PRG#4512*/ T.CODIGO_DESPESA \"Código\", T.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_FRO.TIPO_DESPESA T"),
                2, kFinalizado, "DESCRICAO_DESPESA", "VORTA_FRO.TIPO_DESPESA", "DESCRICAO", "CODIGO_DESPESA"),
            SaidaDespesaMonitoramento),
        Com(Propria(M("CODIGO_DESPESA_DESCARGA", "Despesa Descarga", "DespesaDescarga", kSqlDespesaCredito, 2,
                        kFinalizado, "DESCRICAO_DESPESA_DESCARGA", nullptr, nullptr, nullptr),
                [](const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c) {
                    // A handler takes three arguments, so the lambda supplies the fourth: the
                    // column that receives the key of the unloading expense.
                    SaidaDespesaCredito(j, m, c, "SEQUENCIAL_TIPO_DESPESA_DESCAR");
                }),
            [](TMembroPesquisa& m) {
                // Shown when the typed code matches no expense. An expense of the wrong kind gets
                // the message written in SaidaDespesaCredito.
                m.Mensagem = QStringLiteral("Tipo Despesa inválido ou não cadastrado.");
            }),
        Com(Propria(M("CODIGO_DESPESA_TAXA_ENTREGA", "Despesa Taxa Entrega", "DespesaTaxaEntrega",
                        kSqlDespesaCredito, 2, kFinalizado, "DESCRICAO_DESPESA_TAXA_ENTREGA", nullptr,
                        nullptr, nullptr, "edtDespesaTaxaEntrega"),
                [](const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c) {
                    // Here the key goes to DESPESA_TAXA_ENTREGA, while the typed code stays in
                    // CODIGO_DESPESA_TAXA_ENTREGA. LimpaDespesaTaxaEntrega clears both, together
                    // with the description.
                    SaidaDespesaCredito(j, m, c, "DESPESA_TAXA_ENTREGA");
                }),
            [](TMembroPesquisa& m) {
                m.Mensagem = QStringLiteral("Tipo Despesa Taxa Entrega inválido ou não cadastrado.");
            }),
        Propria(M("ID_AUTO_TEXTO_LOGISTICA", "Auto Texto E-mail", "AutoTextoLogistica",
                    QStringLiteral(
                        "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME \"Descrição\",\n"
                        "       ATXT.ASSUNTO \"Assunto\"\n"
                        "  FROM VORTA.AUTO_TEXTO ATXT\n"
                        " WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5\n"
                        " ORDER BY ATXT.ID_AUTO_TEXTO ASC"),
                    2, kIniciado, "DESC_AUTO_TEXTO_EMAIL", nullptr, nullptr, nullptr, "edtAutoTextoEmail"),
            SaidaAutoTextoLogistica, vmF3SoHabilitado),
        Propria(
            M("CATEGORIA_ENTRADA_FRETE", "Categoria de Entrada", "CategoriaEntradaFrete",
                QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", C.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                               " WHERE C.ATIVA = 1\n"
                               " ORDER BY C.DESCRICAO"),
                2, kFinalizado, "DESCRICAO_CATEGORIA_FRETE", nullptr, nullptr, nullptr,
                "Edt_CategoriaEntradaFrete"),
            SaidaCategoriaEntradaFrete),
        Propria(M("CODIGO_DESPESA_FRETE", "Tipo Despesa Complemento", "DespesaComplemento",
                    QStringLiteral("SELECT T.CODIGO_DESPESA \"Código\", T.DESCRICAO \"Descrição\"\n"
                                   "  FROM VORTA_FRO.TIPO_DESPESA T\n"
                                   " ORDER BY T.CODIGO_DESPESA"),
                    2, kFinalizado, "DESCRICAO_DESPESA_FRETE", nullptr, nullptr, nullptr,
                    "Edit_TipoDespesaComplemento"),
            SaidaDespesaComplemento),
    };
    return membros;
}

namespace {

// A plain edit of the row with its label, on one line.
vcl::TDBEdit* Edita(rtl::TComponent* dono, data::TDataSource* fonte, const char* nome, const char* campo,
    const char* caption, vcl::TWinControl* pai, int largura = 68)
{
    // Shares nothing but its name with the one-argument Edita called in Limpa. The names of the
    // panel and label derive from the edit: "edtSerieCte" gives "edtSerieCteLinha" and
    // "lbledtSerieCte", so a unique edit name keeps the other two unique.
    auto* linha = NovoPainel(dono, QLatin1String(nome) + QStringLiteral("Linha"), pai, true);
    auto* rotulo
        = forms::NovoRotulo(dono, QStringLiteral("lbl") + QLatin1String(nome), QString::fromUtf8(caption));
    rotulo->SetAlignment(vcl::taRightJustify);
    // The same fixed width for each label, with right-aligned text, makes the edits of consecutive
    // lines start at the same position.
    rotulo->Widget()->setFixedWidth(175);
    rotulo->SetParent(linha);
    auto* edit = forms::NovoLigado<vcl::TDBEdit>(dono, QLatin1String(nome), fonte, QLatin1String(campo));
    edit->Widget()->setFixedWidth(largura);
    edit->SetParent(linha);
    // Ties the label to its edit, which is why the edit has to exist by this point.
    rotulo->SetFocusControl(edit);
    Preenche(linha);
    return edit;
}

// A sub-tab of "Frete" (its path below the tab), with a vertical layout.
vcl::TTabSheet* Sub(TJanelaParametros& janela, const char* caminho)
{
    // "CT-e" becomes "Frete/CT-e", and deeper paths work the same way: "Saídas - CTRC/Notas de
    // Saída" becomes "Frete/Saídas - CTRC/Notas de Saída". The path is matched as text, so accents
    // and spacing must agree with the tab's name.
    vcl::TTabSheet* a = janela.Aba(QStringLiteral("Frete/") + QString::fromUtf8(caminho));
    LayoutVertical(a);
    return a;
}

// The natures of operation of freight: a page each, of their two members.
struct TPaginaNatureza
{
    // The path below "Frete", as Sub expects it.
    const char* Pagina;
    // Column names from MembrosAbaFrete: the in-state one first, then the out-of-state one.
    const char* Colunas[2];
};
// CriaPaginasNatureza creates a page for each row, so another pair of natures needs a row here and
// two entries in the member list. The first path is also spelled out in the constructor to find
// pcFrete; rename both together.
const TPaginaNatureza kNaturezas[] = {
    {"Natureza Operação - CTRC", {"CFOP_FRETE_DE", "CFOP_FRETE_FE"}},
    {"Natureza Operação - Nota de Entrada", {"CFOP_NOTA_FRETE_DE", "CFOP_NOTA_FRETE_FE"}},
};

// A null dataset gives false, so callers may pass MainTable before it exists. Edit and insert are
// the states in which the columns of a row can be assigned.
bool EmEdicaoOuInsercao(const data::TDataSet* d)
{
    return d && (d->State() == data::dsEdit || d->State() == data::dsInsert);
}

} // namespace

// Each member gets the window as owner and the same data source, so the whole tab edits a single
// row. The result may be dropped, as several pages do, but a member whose controls are changed
// later by a rule or a show step has to be kept in its field.
TControlesMembro TAbaFrete::Membro(const char* coluna, vcl::TWinControl* pai)
{
    return NovoMembro(&janela_, janela_.F_ParametrosVenda->dsMainTable, coluna, pai);
}

TAbaFrete::TAbaFrete(TJanelaParametros& janela)
    : janela_(janela)
{
    // These two come first because CriaGrupoCtrc uses both: tsFrete as parent of the group, and
    // pcFrete when it divides the height of the tab. pcFrete is found through one of the pages
    // that stay in the upper control.
    tsFrete = janela.Aba(QStringLiteral("Frete"));
    pcFrete = janela.Aba(QStringLiteral("Frete/Natureza Operação - CTRC"))->PageControl();
    CriaGrupoCtrc();
    CriaPaginaTitulosPagar();
    CriaPaginaNotasEntrada();
    CriaPaginaTituloReceber();
    CriaPaginaNotasSaida();
    CriaPaginaObservacao();
    CriaPaginaCte();
    CriaPaginasNatureza();
    CriaPaginaFechamentoFrete();

    // Off until the row says otherwise.
    RegraFretePrevistoRealizado(false);

    // Connected once the pages exist, because the check boxes are created by the builders. A click
    // reads the state from the box itself, while the show steps below read it from the row.
    chkUtilizaCte->OnClick = [this](vcl::TObject*) { RegraUtilizaCte(chkUtilizaCte->Checked()); };
    chkValidarFretePrevRealizado->OnClick
        = [this](vcl::TObject*) { RegraFretePrevistoRealizado(chkValidarFretePrevRealizado->Checked()); };
    chkTaxaEntregaSetor->OnClick
        = [this](vcl::TObject*) { RegraTaxaEntregaSetor(chkTaxaEntregaSetor->Checked()); };

    // Reads the row when it is called, not when it is created, so a step sees the row current at
    // that moment. Without a table the answer is false, and a value other than 1 counts as off.
    // The steps capture this lambda by value because it is a local that ends with the constructor.
    auto umaVez = [this](const char* coluna) {
        return janela_.MainTable && janela_.MainTable->FieldByName(QLatin1String(coluna))->AsInteger() == 1;
    };
    AcrescentaPasso(janela.PassosShow, QStringLiteral("NotaConhecimentoEletronico"),
        [this, umaVez] { RegraUtilizaCte(umaVez("UTILIZA_CTE")); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("FreteExpedicao"),
        [this] { pcFreteCtrc->SetActivePage(janela_.Aba(QStringLiteral("Frete/Entradas - CTRC"))); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("PlanoContas"), [this] {
        // Read inside the step, so the captions follow the value held when the step runs and not
        // the one at construction. Any value other than 0 selects the account wording. The
        // builders must have stored these three members, or there would be no label to change.
        const bool contabil = janela_.plano_contas_unificado != 0;
        CaptionRotulo(EmpenhoFrete.Rotulo, contabil, "Conta Contábil", "Empenho");
        CaptionRotulo(EmpenhoReceberDentro.Rotulo, contabil, "Conta Contábil Dentro do Estado",
            "Empenho Dentro do Estado");
        CaptionRotulo(
            EmpenhoReceberFora.Rotulo, contabil, "Conta Contábil Fora do Estado", "Empenho Fora do Estado");
    });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("TaxaEntregaSetor"),
        [this, umaVez] { RegraTaxaEntregaSetor(umaVez("TAXA_ENTREGA_SETOR")); });
    AcrescentaPasso(janela.PassosShow, QStringLiteral("FretePrevistoRealizado"),
        [this, umaVez] { RegraFretePrevistoRealizado(umaVez("VALIDAR_FRETE_PREV_REALIZADO")); });
}

// The CTRC pages live in the group at the bottom, below the three upper pages.
void TAbaFrete::CriaGrupoCtrc()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    // The group is created directly on the tab, next to pcFrete and not inside one of its pages,
    // so it remains visible whichever upper page is open.
    gbFreteCtrc = NovoGrupo(dono, QStringLiteral("gbFreteCtrc"), QStringLiteral("Frete CTRC"), tsFrete);
    auto* painel = NovoPainel(dono, QStringLiteral("pnlControlaCtrcEmpresa"), gbFreteCtrc, true);
    chkControlaCtrcEmpresa = NovaCaixa(dono, fonte,
        {"chkControlaCtrcEmpresa", "CONTROLA_CTRC_EMPRESA", "Controle de CTRC por Empresa"}, painel);
    Preenche(painel);
    pcFreteCtrc = rtl::Novo<vcl::TPageControl>(dono, QStringLiteral("pcFreteCtrc"));
    pcFreteCtrc->SetParent(gbFreteCtrc);
    // These four pages are taken from under "Frete" and moved to the new page control. Their paths
    // stay the same, so Sub and the FreteExpedicao step still ask for them as "Frete/...".
    // Whatever is not listed stays in pcFrete: the two nature pages and the closing.
    for (const char* pagina : {"Entradas - CTRC", "Saídas - CTRC", "Observação", "CT-e"})
        janela_.Aba(QStringLiteral("Frete/") + QString::fromUtf8(pagina))->SetPageControl(pcFreteCtrc);
    // The pages take the spare height and the check box row keeps its own. Qt sets a stretch
    // factor only on a widget that the layout already holds, so this has to follow SetParent.
    LayoutVertical(gbFreteCtrc)->setStretchFactor(pcFreteCtrc->Widget(), 1);
    // Narrower margins: the CTRC pages fit the window's height.
    LayoutVertical(tsFrete)->setContentsMargins(6, 3, 6, 3);
    // Equal factors of 1 divide the spare height evenly between the upper pages and the CTRC
    // group.
    LayoutVertical(tsFrete)->setStretchFactor(pcFrete->Widget(), 1);
    LayoutVertical(tsFrete)->setStretchFactor(gbFreteCtrc->Widget(), 1);
}

void TAbaFrete::CriaPaginaTitulosPagar()
{
    vcl::TTabSheet* pagar = Sub(janela_, "Entradas - CTRC/Títulos a Pagar");
    // Kept in its field because the PlanoContas step rewrites its label, from "Empenho" to "Conta
    // Contábil" or back.
    EmpenhoFrete = Membro("EMPENHO_FRETE", pagar);
    EmpresaLocal = Membro("CODIGO_EMPRESA_LOCAL", pagar);
    Preenche(pagar);
}

void TAbaFrete::CriaPaginaNotasEntrada()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* entrada = Sub(janela_, "Entradas - CTRC/Notas de Entrada");
    Edita(dono, fonte, "edtEspecieNotaFrete", "ESPECIE_NOTA_FRETE", "Espécie", entrada);
    Edita(dono, fonte, "edtSerieNotaFrete", "SERIE_NOTA_FRETE", "Série", entrada);
    Edita(dono, fonte, "edtObservacaoNotaFrete", "OBSERVACAO_NOTA_FRETE", "Observação", entrada, 400);
    // The results are dropped because no rule changes these five afterwards; what they do on exit
    // is fully given by their entries in the list.
    for (const char* coluna : {"CATEGORIA_FRETE_VENDA", "CATEGORIA_FRETE_TRANSFERENCIA", "FORNECEDOR_FRETE",
             "FORNECEDOR_TITULO_FRETE", "FORNECEDOR_IMPORT_FRETE"})
        Membro(coluna, entrada);
    Preenche(entrada);
}

void TAbaFrete::CriaPaginaTituloReceber()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* receber = Sub(janela_, "Saídas - CTRC/Título a Receber");
    EmpresaLocalReceber = Membro("CODIGO_EMPRESA_LOCAL_RECEBER", receber);
    Membro("CODIGO_INDICE_TITULO_FRETE", receber);
    // This member and the next are kept for the PlanoContas step, which gives each its own wording
    // for inside and outside the state.
    EmpenhoReceberDentro = Membro("EMPENHO_RECEBER_DE_FRETE", receber);
    EmpenhoReceberFora = Membro("EMPENHO_RECEBER_FE_FRETE", receber);
    Membro("OBJETO_CUSTO_RECEBER_FRETE", receber);
    Membro("ESPECIE_COBRANCA_FRETE", receber);
    Agente = Membro("CODIGO_AGENTE_RECEBER_FRETE", receber);
    Membro("SEQUENCIAL_ESPECIE_TIT_FRETE", receber);
    NovaCaixa(dono, fonte,
        {"chkGerarReceberFreteTerceiro", "GERAR_RECEBER_FRETE_TERCEIRO", "Gerar Título Receber de Terceiros"},
        receber);
    Preenche(receber);
}

void TAbaFrete::CriaPaginaNotasSaida()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* saida = Sub(janela_, "Saídas - CTRC/Notas de Saída");
    // The edit of this member has an explicit name in the list, "DBEdit58", and not one derived
    // from its suffix.
    Membro("CATEGORIA_FRETE_SAIDA", saida);
    NovasCaixas(dono, fonte,
        {{"chkIcmsPagoTomador", "ICMS_PAGO_TOMADOR", "ICMS pago pelo tomador do serviço"},
            {"chkCreditaIcmsFrete", "CREDITA_ICMS_FRETE", "Credita ICMS"}},
        saida);
    Preenche(saida);
}

void TAbaFrete::CriaPaginaObservacao()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* observacao = Sub(janela_, "Observação");
    Edita(dono, fonte, "edtObservacaoCtrc", "OBSERVACAO_CTRC", "Observação", observacao, 500);
    Preenche(observacao);
}

void TAbaFrete::CriaPaginaCte()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* cte = Sub(janela_, "CT-e");
    auto* colunasCte = NovoPainel(dono, QStringLiteral("pnlCte"), cte, true);
    auto* cteEsquerda = NovoPainel(dono, QStringLiteral("pnlCteEsquerda"), colunasCte);
    // Placed in the left panel, outside GroupBox25. RegraUtilizaCte disables that group, and a box
    // inside it could not be clicked to switch CT-e on again.
    chkUtilizaCte = NovaCaixa(
        dono, fonte, {"chkUtilizaCte", "UTILIZA_CTE", "Conhecimento de Transporte Eletrônico"}, cteEsquerda);
    Emitente = Membro("CODIGO_EMITENTE", cteEsquerda);
    InstrucaoCobranca = Membro("CODIGO_INSTRUCAO_COBRANCA", cteEsquerda);
    // A property of the edit and not of the member, so it is set here, after Membro has created
    // the control.
    InstrucaoCobranca.Edit->SetCharCase(vcl::ecUpperCase);
    NovasCaixas(dono, fonte,
        {{"chkObrigatorioMotoristaCte", "OBRIGATORIO_MOTORISTA_CTE",
             "Valida Campos Obrigatórios do Motorista"},
            {"chkObrigatorioVeiculoCte", "OBRIGATORIO_VEICULO_CTE", "Valida Campos Obrigatórios do Veículo"}},
        cteEsquerda);
    Preenche(cteEsquerda);
    // The parent of every setting that depends on the CT-e switch. Disabling the group is enough
    // to block its children, so a new setting placed in it follows the rule without further code,
    // and one placed in the left panel does not.
    GroupBox25 = NovoGrupo(dono, QStringLiteral("GroupBox25"), QString(), colunasCte);
    Edita(dono, fonte, "edtVersaoProcessoCte", "VERSAO_PROCESSO_CTE", "Versão Processo", GroupBox25);
    Edita(dono, fonte, "edtVersaoLayoutCte", "VERSAO_LAYOUT_CTE", "Versão XML", GroupBox25);
    Edita(dono, fonte, "edtModeloCte", "MODELO_CTE", "Modelo", GroupBox25);
    // Each pair holds the caption and the value kept in the column: "1" for Produção and "2" for
    // Homologação.
    NovoGrupoOpcoes(dono, QStringLiteral("rgIdentificacaoAmbienteCte"), fonte, "IDENTIFICACAO_AMBIENTE_CTE",
        QStringLiteral("Identificação Ambiente"), {{"1 - Produção", "1"}, {"2 - Homologação", "2"}},
        GroupBox25, 2);
    NovaCaixa(dono, fonte,
        {"chkImprimeDacteConferencia", "IMPRIME_DACTE_CONFERENCIA", "Imprime DACTE de Conferência"},
        GroupBox25);
    // Nested in GroupBox25, so the series is blocked along with the rest when CT-e is off.
    vcl::TGroupBox* serie
        = NovoGrupo(dono, QStringLiteral("gbSerieFreteCte"), QStringLiteral("Série Frete CT-e"), GroupBox25);
    // F3 here opens no lookup: the species it would serve lives on another tab.
    edtSerieCte = Edita(dono, fonte, "edtSerieCte", "SERIE_CTE", "Série", serie);
    Preenche(cte);
}

void TAbaFrete::CriaPaginasNatureza()
{
    // The members are dropped after creation: no rule refers to the natures, and the table above
    // is all there is to change for these pages.
    for (const TPaginaNatureza& n : kNaturezas) {
        vcl::TTabSheet* pagina = Sub(janela_, n.Pagina);
        for (const char* coluna : n.Colunas)
            Membro(coluna, pagina);
        Preenche(pagina);
    }
}

void TAbaFrete::CriaPaginaFechamentoFrete()
{
    rtl::TComponent* dono = &janela_;
    data::TDataSource* fonte = janela_.F_ParametrosVenda->dsMainTable;
    vcl::TTabSheet* fechamento = Sub(janela_, "Fechamento Frete de Venda");
    // Two columns: the page shares the tab's height with the CTRC pages.
    auto* colunas = NovoPainel(dono, QStringLiteral("pnlFechamentoFrete"), fechamento, true);
    auto* esquerda = NovoPainel(dono, QStringLiteral("pnlFechamentoFreteEsquerda"), colunas);
    auto* direita = NovoPainel(dono, QStringLiteral("pnlFechamentoFreteDireita"), colunas);
    Membro("CODIGO_CATEGORIA_VIAGEM", esquerda);
    DespesaMonitoramento = Membro("CODIGO_DESPESA", esquerda);
    DespesaDescarga = Membro("CODIGO_DESPESA_DESCARGA", esquerda);
    AutoTextoLogistica = Membro("ID_AUTO_TEXTO_LOGISTICA", esquerda);
    NovasCaixas(dono, fonte,
        {{"chkFreteRpa", "FRETE_RPA", "Fechamento com RPA"},
            {"chkPesoBrutoNotaFrete", "PESO_BRUTO_NOTA_FRETE",
                "Utiliza peso bruto da nota no cálculo do frete"},
            {"chkValidaCanhotoFrete", "VALIDA_CANHOTO_FRETE",
                "Validar Recebimento de Canhoto no Fechamento do Frete"}},
        esquerda);
    Preenche(esquerda);
    vcl::TGroupBox* taxa = NovoGrupo(dono, QStringLiteral("gbTaxaEntregaSetor"), QString(), direita);
    // The box and the expense it governs share this group. A click leads to RegraTaxaEntregaSetor,
    // which needs DespesaTaxaEntrega to be stored.
    chkTaxaEntregaSetor = NovaCaixa(
        dono, fonte, {"chkTaxaEntregaSetor", "TAXA_ENTREGA_SETOR", "Calcular Taxa Entrega por Setor"}, taxa);
    DespesaTaxaEntrega = Membro("CODIGO_DESPESA_TAXA_ENTREGA", taxa);
    vcl::TGroupBox* previsto
        = NovoGrupo(dono, QStringLiteral("gbFretePrevistoRealizado"), QString(), direita);
    chkValidarFretePrevRealizado = NovaCaixa(dono, fonte,
        {"chkValidarFretePrevRealizado", "VALIDAR_FRETE_PREV_REALIZADO",
            "Validar Valor Frete Previsto x Frete Realizado (CT-e´s)"},
        previsto);
    // This member, the next and the approval box are kept because RegraFretePrevistoRealizado
    // switches them as a chain, starting from this one.
    CategoriaEntradaFrete = Membro("CATEGORIA_ENTRADA_FRETE", previsto);
    DespesaComplemento = Membro("CODIGO_DESPESA_FRETE", previsto);
    chkAprovarFreteDivergente = NovaCaixa(dono, fonte,
        {"chkAprovarFreteDivergente", "APROVAR_FRETE_DIVERGENTE",
            "Enviar para aprovação caso relizado seja maior que o previsto"},
        previsto);
    auto* nota = forms::NovoRotulo(dono, QStringLiteral("lblNotaFretePrevisto"),
        QStringLiteral(
            "Os Títulos a Pagar referentes ao CT-e´s lançados na categoria acima ficarão pendentes até a "
            "efetivação do fechamento do frete"));
    // The note is a long sentence; without wrapping it would ask for its full length on one line
    // and widen the right column.
    nota->SetWordWrap(true);
    nota->SetParent(previsto);
    Preenche(direita);
    Preenche(fechamento);
    // A long description gives way in the narrow column.
    for (TControlesMembro* m : {&DespesaTaxaEntrega, &CategoriaEntradaFrete, &DespesaComplemento}) {
        // Qt takes a minimum of 0 as not set, so 1 is the smallest width that can be given
        // explicitly.
        m->Texto->Widget()->setMinimumWidth(1);
        // Ignored makes the layout disregard the width the text asks for, so a long name is cut to
        // the space left over and does not push the column wider. The height still follows the
        // text.
        m->Texto->Widget()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
}

// Called with the state of the box on a click and with UTILIZA_CTE from the row when the window is
// shown. The issuer, the billing instruction and the two validation boxes lie outside the group
// and stay available either way.
void TAbaFrete::RegraUtilizaCte(bool ligado)
{
    // Switched off, the CT-e settings keep their values.
    GroupBox25->SetEnabled(ligado);
}

// Switches three things in sequence: the category, then the complement expense, then the approval
// box. With false, the category edit is disabled and grey, so categoria is false; that disables
// the complement edit, so complemento is false, and the approval box goes off too. With true, the
// same path turns each of them on.
void TAbaFrete::RegraFretePrevistoRealizado(bool ligado)
{
    // No value is cleared: the save asks for both codes while it is on.
    CategoriaEntradaFrete.Edit->SetEnabled(ligado);
    CategoriaEntradaFrete.Edit->SetColor(ligado ? vcl::clWindow : vcl::clBtnFace);
    // From here on the state is read back from the control before it, not from the argument, so
    // each link follows what the previous one actually is.
    const bool categoria = CategoriaEntradaFrete.Edit->Enabled();
    CategoriaEntradaFrete.Botao->SetEnabled(categoria);
    CategoriaEntradaFrete.Texto->SetEnabled(categoria);
    DespesaComplemento.Edit->SetEnabled(categoria);
    // Copies the colour just given to the category, so the two edits look alike in either state.
    DespesaComplemento.Edit->SetColor(CategoriaEntradaFrete.Edit->Color());
    const bool complemento = DespesaComplemento.Edit->Enabled();
    DespesaComplemento.Botao->SetEnabled(complemento);
    DespesaComplemento.Texto->SetEnabled(complemento);
    chkAprovarFreteDivergente->SetEnabled(complemento);
}

// The edit becomes read-only and is not disabled, so its content can still be selected, while the
// grey colour and the disabled button show that it cannot be changed.
void TAbaFrete::RegraTaxaEntregaSetor(bool ligado)
{
    DespesaTaxaEntrega.Edit->SetReadOnly(!ligado);
    DespesaTaxaEntrega.Edit->SetColor(ligado ? vcl::clWindow : vcl::clBtnFace);
    DespesaTaxaEntrega.Botao->SetEnabled(ligado);
    // Runs on the show step as well as on a click. Showing a row that is merely being browsed
    // changes no data, because the state test inside returns first.
    LimpaDespesaTaxaEntrega(janela_.MainTable, ligado);
}

void TAbaFrete::LimpaDespesaTaxaEntrega(data::TDataSet* linha, bool ligado)
{
    // Switching the rule on clears nothing. Switching it off clears only when the row is already
    // in edit or insert state; a null table or a browsed row is left alone, and this method does
    // not open an edit of its own.
    if (ligado || !EmEdicaoOuInsercao(linha))
        return;
    // Code, description and key go together, the same three columns that SaidaDespesaCredito works
    // with for this member. Leaving one out would keep a key without its code, or the reverse.
    // Columns that are already null are skipped, so they are not written to again.
    for (const char* coluna :
        {"CODIGO_DESPESA_TAXA_ENTREGA", "DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA"})
        if (data::TField* f = linha->FieldByName(QLatin1String(coluna)); !f->IsNull())
            f->Clear();
}

} // namespace kalder
