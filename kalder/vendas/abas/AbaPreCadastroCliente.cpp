/*
 * Edits the default values of a customer's pre-registration on the parameters row and checks each
 * code when the user leaves its edit. A static table holds the lookup members; the constructor
 * walks kLugares to make their controls in screen order. A member's exit function describes the
 * code, warns about it or refuses it, and client type, service type and classes go on to methods
 * of the tab. A service type fills its classes from its first item and, together with the client
 * type, decides the sales channel. The tab remembers the last client and service types it looked
 * up, to skip repeated queries.
 */
#include "vendas/abas/AbaPreCadastroCliente.h"

#include "vendas/controles/ControlesAbas.h"
#include "vendas/controles/JanelaParametros.h"

#include "common/ConsultasXE.h"
#include "common/U_VORTA7.h"

#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/FDQuery.h"
#include "data/Field.h"
#include "vcl/Application.h"
#include "vcl/DBEdit.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/DBText.h"
#include "vcl/Font.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <iterator>

namespace kalder {

namespace {

const int kContendo = 3;

// j.Aba must point to this tab's object. The cast is to a reference, so another type throws
// std::bad_cast instead of giving a null to test.
TAbaPreCadastroCliente& Aba(const TJanelaMembro& j)
{
    return dynamic_cast<TAbaPreCadastroCliente&>(*j.Aba);
}

// 0 or an empty text: no code.
bool SemCodigo(data::TField* f)
{
    return f->AsString().trimmed().isEmpty() || f->AsFloat() == 0;
}

void Aviso(const TJanelaMembro& j, const QString& texto, vcl::TMsgDlgType tipo = vcl::mtWarning)
{
    j.Janela->Application()->MessageDlg(texto, tipo, {vcl::mbOK});
}

// A code that only warns: 0 or empty clears the description; an unknown one
// warns and clears it, and the user goes on. `filtro` and `valores` narrow
// the lookup.
void DescreveOuAvisa(const TJanelaMembro& j, const TMembroPesquisa& m, const QString& filtro = {},
    const QList<TValorCondicao>& valores = {})
{
    // The code is read from the row's field, not from the edit's text, so the typed value must
    // have reached the row before this runs.
    data::TField* codigo = Campo(j, m.Coluna);
    if (SemCodigo(codigo)) {
        EscreveDescricao(j, m, rtl::Variant::Null());
        return;
    }
    const rtl::Variant d = BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(m.CampoDescricao),
        QLatin1String(m.CampoChave), codigo->AsFloat(), filtro, valores);
    // The code itself is not touched here: an unknown agent 15 shows the message, loses its
    // description and stays 15 in the row. With a filter, a code that exists but falls outside it
    // also comes back null and gets the same message.
    if (d.IsNull()) {
        Aviso(j, m.Mensagem, m.TipoMensagem);
        EscreveDescricao(j, m, rtl::Variant::Null());
        return;
    }
    EscreveDescricao(j, m, d);
}

void SaidaAgente(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro&)
{
    DescreveOuAvisa(j, m);
}

// The agent's code as the region lookup and check read it: 0 when empty.
double CodigoAgente(const TJanelaMembro& j)
{
    const QString texto = Aba(j).Agente.Edit->Text().trimmed();
    return texto.isEmpty() ? 0 : texto.toDouble();
}

// The agent's regions (the lookup binds the row's agent, the check the
// agent's edit); users who may not see every region see only theirs.
const QString kFiltroRegioes
    = QStringLiteral("SEQUENCIAL_REGIAO_VENDA IN (SELECT RR.SEQUENCIAL_REGIAO_VENDA\n"
                     "                              FROM VORTA_FIN.REGIAO_REPRESENTANTE RR\n"
                     "                             WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)\n"
                     "AND (EXISTS (SELECT 1 FROM VORTA_RH.FUNCIONARIO F WHERE F.USERNAME = USER AND "
                     "F.VISUALIZAR_REGIOES = 1)\n"
                     "     OR SEQUENCIAL_REGIAO_VENDA IN (SELECT RU.SEQUENCIAL_REGIAO_VENDA\n"
                     "                                      FROM VORTA_FIN.REGIAO_USUARIO RU\n"
                     "                                     WHERE RU.USUARIO = USER))");

// The lookup's SQL and this check share kFiltroRegioes, so both apply the same rule. The SQL puts
// "R." straight before the filter, so the filter's text has to begin with the column name.
void SaidaRegiao(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro&)
{
    DescreveOuAvisa(j, m, kFiltroRegioes, {{QStringLiteral("CODIGO_REPRESENTANTE"), CodigoAgente(j)}});
}

// The registration type is described only while the row is edited.
void SaidaTipoCadastro(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro&)
{
    // Outside edit state nothing is looked up or written, so merely walking through the tab does
    // not change the row.
    if (!EmEdicao(j.Linha))
        return;
    data::TField* codigo = Campo(j, m.Coluna);
    // Only an empty text skips the lookup; a 0 is looked up like any other code, unlike in the
    // exits that use SemCodigo. An unknown code gives a null description and no message, which is
    // why this member's message is empty.
    EscreveDescricao(j, m,
        codigo->AsString().trimmed().isEmpty()
            ? rtl::Variant::Null()
            : BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(m.CampoDescricao),
                QLatin1String(m.CampoChave), codigo->AsFloat()));
}

// Size and sales public: 0 or empty only clears (the size its code too); an
// unknown code keeps the user in the edit with the code typed.
void SaidaRecusaCodigo(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    data::TField* codigo = Campo(j, m.Coluna);
    if (SemCodigo(codigo)) {
        Edita(*j.Linha);
        // With LimpaColuna a typed 0 becomes null in the row. The sales public turns it off, so
        // there the 0 stays and only the description is emptied. A code that is already null is
        // not written again.
        if (m.LimpaColuna && !codigo->IsNull())
            codigo->Clear();
        Campo(j, m.ColunaDescricao)->SetAsString(QString());
        return;
    }
    const rtl::Variant d = BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(m.CampoDescricao),
        QLatin1String(m.CampoChave), codigo->AsFloat());
    // The write below counts on Recusa not returning; otherwise a null description would be
    // written for the refused code. The callback keeps a reference to the member's controls, so
    // they must still exist when the focus is set.
    if (d.IsNull())
        forms::Recusa(j.Janela, m.Mensagem, vcl::mtWarning, [&c] { FocaSePossivel(c.Edit); });
    EscreveDescricao(j, m, d);
}

// Propria is a plain function pointer and can't carry the tab, while this check needs the tab's
// remembered codes. This function and the two after it therefore only find the tab through j and
// pass the call on.
void SaidaTipoCliente(const TJanelaMembro& j, const TMembroPesquisa&, TControlesMembro&)
{
    Aba(j).SaidaTipoCliente();
}

void SaidaTipoAtendimento(const TJanelaMembro& j, const TMembroPesquisa&, TControlesMembro&)
{
    Aba(j).SaidaTipoAtendimento();
}

void SaidaClasse(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    Aba(j).SaidaClasse(m, c);
}

// Sets what the members have in common, so a row of the table gives only its differences. The few
// exceptions, such as another description column or message type, are written over it by index in
// MembrosAbaPreCadastroCliente.
TMembroPesquisa M(const char* coluna, const char* caption, const char* sufixo, const QString& sql,
    const char* descricao, const char* tabela, const char* campoChave, const QString& mensagem,
    void (*saida)(const TJanelaMembro&, const TMembroPesquisa&, TControlesMembro&))
{
    return NomeadoPorSufixo(sufixo,
        TMembroPesquisa{
            .Coluna = coluna,
            .Caption = caption,
            .SqlPesquisa = sql,
            .Operador = kContendo,
            .ColunaDescricao = descricao,
            .Saida = TSaidaMembro::ConsultaPropria,
            .Tabela = tabela,
            .CampoDescricao = "DESCRICAO",
            .CampoChave = campoChave,
            .Mensagem = mensagem,
            .TipoMensagem = vcl::mtWarning,
            .Variantes = vmF3SoHabilitado,
            .Propria = saida,
        });
}

// The classes a service type allows: those with an item row for it.
QString SqlClasse(const char* tabela, const char* id)
{
    // %2 is both the key of the class table and the column of the item table, so the two must
    // share the name: for ID_CLIENTE_METRAGEM the condition reads I.ID_CLIENTE_METRAGEM =
    // C.ID_CLIENTE_METRAGEM. EXISTS lists a class once even when several items of the service type
    // name it.
    return QStringLiteral("SELECT C.%2 \"Código\", C.DESCRICAO \"Descrição\"\n"
                          "  FROM %1 C\n"
                          " WHERE EXISTS (SELECT 1 FROM VORTA_VEN.TIPO_ATENDIMENTO_ITEM I\n"
                          "                WHERE I.%2 = C.%2\n"
                          "                  AND I.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO)\n"
                          " ORDER BY C.%2")
        .arg(QLatin1String(tabela), QLatin1String(id));
}

// The values are indexes into the vector of MembrosAbaPreCadastroCliente, so both must keep the
// same order: mNivel is 8 and its row is the ninth. Adding or moving a member in one place alone
// would give a member another one's SQL, message and exit. The order on the screen is set apart
// from this, in kLugares.
enum TMembroPreCadastro {
    mAgente,
    mRegiao,
    mTipoCadastro,
    mTipoCliente,
    mTamanho,
    mTipoAtendimento,
    mMetragem,
    mFuncionarios,
    mNivel,
    mPublico
};

// Finds the channel for a client type and a service type, best match first. Say the client type
// has channel 7 for service type 3 and channel 4 for no particular one: service type 3 gives 7 and
// then 4, service type 5 gives only 4. With no matching channel row the left join leaves CC null
// and NVL falls back to the client type's own channel. Rows without a channel from either source
// are dropped, so an empty result means there is none.
const QString kSqlCanalVendas = QStringLiteral(
    "SELECT /*Q_BuscaCanalVendas*/ NVL(CC.ID_CANAL_VENDAS, TC.ID_CANAL_VENDAS) ID_CANAL_VENDAS,\n"
    "       NVL(CV1.DESCRICAO, CV2.DESCRICAO) DESCRICAO_CANAL_VENDAS\n"
    "  FROM VORTA_FIN.TIPO_CLIENTE TC\n"
    "  LEFT JOIN VORTA_FIN.TIPO_CLIENTE_CANAL CC\n"
    "    ON CC.SEQUENCIAL_TIPO_CLIENTE = TC.SEQUENCIAL_TIPO_CLIENTE\n"
    "   AND (CC.ID_TIPO_ATENDIMENTO IS NULL OR CC.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO)\n"
    "  LEFT JOIN VORTA_VEN.CANAL_VENDAS CV1 ON CV1.ID_CANAL_VENDAS = CC.ID_CANAL_VENDAS\n"
    "  LEFT JOIN VORTA_VEN.CANAL_VENDAS CV2 ON CV2.ID_CANAL_VENDAS = TC.ID_CANAL_VENDAS\n"
    " WHERE TC.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE\n"
    "   AND NVL(CC.ID_CANAL_VENDAS, TC.ID_CANAL_VENDAS) IS NOT NULL\n"
    " ORDER BY CASE WHEN CC.ID_TIPO_ATENDIMENTO IS NULL THEN 1 ELSE 0 END");

// A line of the commercial group with its label (the client type's detail,
// the sales channel); the caller puts the text in.
vcl::TPanel* NovaLinhaTexto(
    rtl::TComponent* dono, const QString& nome, const QString& caption, vcl::TWinControl* pai)
{
    auto* linha = NovoPainel(dono, QStringLiteral("pnl") + nome, pai, true);
    auto* rotulo = forms::NovoRotulo(dono, QStringLiteral("lbl") + nome, caption);
    rotulo->SetAlignment(vcl::taRightJustify);
    // The fixed width and the right alignment make the texts of the detail line and of the channel
    // line start at the same place.
    rotulo->Widget()->setFixedWidth(175);
    rotulo->SetParent(linha);
    return linha;
}

// Has the signature of TLugarMembro::Depois, so kLugares can place it right under the client type.
// The field it shows is filled by SaidaTipoCliente. The constructor sets the font of
// txtDetalheTipoCliente after its loop and so needs this to have run.
void DetalheTipoCliente(
    TAbaPreCadastroCliente& aba, rtl::TComponent* dono, data::TDataSource* fonte, vcl::TWinControl* pai)
{
    auto* detalhe
        = NovaLinhaTexto(dono, QStringLiteral("DetalheTipoCliente"), QStringLiteral("Detalhe"), pai);
    aba.txtDetalheTipoCliente = forms::NovoLigado<vcl::TDBText>(
        dono, QStringLiteral("txtDetalheTipoCliente"), fonte, QStringLiteral("DETALHE_TIPO_CLIENTE"));
    aba.txtDetalheTipoCliente->SetParent(detalhe);
    Preenche(detalhe);
}

// Also run through Depois, after the staff member. The user can choose the option here, but
// loading a service type overwrites it with the BANDEJADO of that type's first item.
void Bandejado(
    TAbaPreCadastroCliente& aba, rtl::TComponent* dono, data::TDataSource* fonte, vcl::TWinControl* pai)
{
    aba.rgBandejado = NovoGrupoOpcoes(dono, QStringLiteral("rgBandejado"), fonte, "BANDEJADO",
        QStringLiteral("Bandejado"), {{"Não", "0"}, {"Sim", "1"}, {"N/A", "2"}}, pai, 3);
}

// The tab's two groups, made when their first member comes.
enum TGrupoPreCadastro { gCadastro, gComercial };
struct TGrupoAba
{
    const char* Nome;
    const char* Caption;
};
// Indexed by TGrupoPreCadastro, so the rows must follow that enum: 0 is gCadastro and 1 is
// gComercial.
const TGrupoAba kGrupos[] = {
    {"gbValoresPadraoPreCadastro", "Valores Padrão para os dados Pré-Cadastro"},
    {"gbValoresPadraoComerciais", "Valores Padrão para Informações Comerciais"},
};

// A member of the tab in the tab's order: its row, its controls, its group
// and the tab's other controls that follow it there.
struct TLugarMembro
{
    TMembroPreCadastro Membro;
    // A pointer to member lets this static table name a field of the tab before a tab exists; the
    // constructor and Controles apply it to their own object with this->*.
    TControlesMembro TAbaPreCadastroCliente::*Controles;
    // Members go to the commercial group unless their row says otherwise, as the first three do.
    TGrupoPreCadastro Grupo = gComercial;
    // A class of the service type: its button first requires one.
    bool Classe = false;
    // Called once the member's controls are made, with the member's group as the parent; null when
    // nothing follows the member.
    void (*Depois)(TAbaPreCadastroCliente&, rtl::TComponent*, data::TDataSource*, vcl::TWinControl*)
        = nullptr;
};

// The constructor creates the controls in this order. Level stands before staff here, though the
// enum and the check of the classes have it after. Every member needs a row, or it gets no
// controls and Controles can't find it.
const TLugarMembro kLugares[] = {
    {.Membro = mAgente, .Controles = &TAbaPreCadastroCliente::Agente, .Grupo = gCadastro},
    {.Membro = mRegiao, .Controles = &TAbaPreCadastroCliente::RegiaoVenda, .Grupo = gCadastro},
    {.Membro = mTipoCadastro, .Controles = &TAbaPreCadastroCliente::TipoCadastro, .Grupo = gCadastro},
    {.Membro = mTipoCliente, .Controles = &TAbaPreCadastroCliente::TipoCliente, .Depois = DetalheTipoCliente},
    {.Membro = mTamanho, .Controles = &TAbaPreCadastroCliente::Tamanho},
    {.Membro = mTipoAtendimento, .Controles = &TAbaPreCadastroCliente::TipoAtendimento},
    {.Membro = mMetragem, .Controles = &TAbaPreCadastroCliente::Metragem, .Classe = true},
    {.Membro = mNivel, .Controles = &TAbaPreCadastroCliente::Nivel, .Classe = true},
    {.Membro = mFuncionarios,
        .Controles = &TAbaPreCadastroCliente::Funcionarios,
        .Classe = true,
        .Depois = Bandejado},
    {.Membro = mPublico, .Controles = &TAbaPreCadastroCliente::PublicoVendas},
};

// The order in which a new service type checks its classes.
const TMembroPreCadastro kClassesAtendimento[] = {mMetragem, mFuncionarios, mNivel};

} // namespace

// Built once, at the first call, and constant from then on. Addresses of its elements are kept by
// the class buttons and compared in Controles, so callers must hold references to these elements
// and not copies.
const std::vector<TMembroPesquisa>& MembrosAbaPreCadastroCliente()
{
    static const std::vector<TMembroPesquisa> membros = [] {
        std::vector<TMembroPesquisa> m = {
            M("CODIGO_REPRESENTANTE", "Agente", "AgentePreCadastro",
                QStringLiteral("SELECT R.CODIGO_REPRESENTANTE \"Código\", R.NOME_FANTASIA \"Fantasia\",\n"
                               "       R.CGC_CPF \"CPF/CNPJ\"\n"
                               "  FROM VORTA_FIN.REPRESENTANTE R"),
                "NOME_FANTASIA_AGENTE", "VORTA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
                QStringLiteral("ATENÇÃO! Agente não localizado. Por favor verifique."), SaidaAgente),
            M("SEQUENCIAL_REGIAO_VENDA", "Região de Venda", "RegiaoVendaPreCadastro",
                QStringLiteral("SELECT R.SEQUENCIAL_REGIAO_VENDA \"Região\", R.NOME \"Nome\"\n"
                               "  FROM VORTA_FIN.REGIAO_VENDA R\n"
                               " WHERE R.")
                    + kFiltroRegioes,
                "DESCRICAO_REGIAO_VENDA", "VORTA_FIN.REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA",
                QStringLiteral("ATENÇÃO! Região de Venda não localizado. Por favor verifique."), SaidaRegiao),
            M("CODIGO_TIPO_CADASTRO", "Tipo Cadastro", "TipoCadastroPreCadastro",
                QStringLiteral("SELECT DISTINCT T.CODIGO \"Código\", T.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_FIN.TIPO_CADASTRO T, VORTA_FIN.TIPO_CADASTRO_USUARIO U\n"
                               " WHERE U.ID_TIPO_CADASTRO = T.ID_TIPO_CADASTRO\n"
                               "   AND U.USUARIO = USER\n"
                               " ORDER BY T.CODIGO"),
                "DESCRICAO_TIPO_CADASTRO", "VORTA_FIN.TIPO_CADASTRO", "CODIGO", {}, SaidaTipoCadastro),
            M("CODIGO_TIPO_CLIENTE", "Tipo Cliente", "TipoClientePreCadastro",
                QStringLiteral("SELECT T.CODIGO_TIPO_CLIENTE \"Código\", T.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_FIN.TIPO_CLIENTE T\n"
                               " ORDER BY T.CODIGO_TIPO_CLIENTE"),
                "DESCRICAO_TIPO_CLIENTE", "VORTA_FIN.TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE",
                QStringLiteral("Tipo Cliente não Cadastrado!"), SaidaTipoCliente),
            M("ID_CLIENTE_TAMANHO", "Tamanho", "TamanhoPreCadastro",
                QStringLiteral("SELECT T.ID_CLIENTE_TAMANHO \"Código\", T.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_FIN.CLIENTE_TAMANHO T\n"
                               " ORDER BY T.ID_CLIENTE_TAMANHO"),
                "DESCRICAO_CLIENTE_TAMANHO", "VORTA_FIN.CLIENTE_TAMANHO", "ID_CLIENTE_TAMANHO",
                QStringLiteral("Tamanho Cliente não Cadastrado!"), SaidaRecusaCodigo),
            M("ID_TIPO_ATENDIMENTO", "Tipo Atendimento", "TipoAtendimentoPreCadastro",
                QStringLiteral("SELECT T.ID_TIPO_ATENDIMENTO \"Código\", T.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_VEN.TIPO_ATENDIMENTO T\n"
                               " ORDER BY T.ID_TIPO_ATENDIMENTO"),
                "DESCRICAO_TIPO_ATENDIMENTO", "VORTA_VEN.TIPO_ATENDIMENTO", "ID_TIPO_ATENDIMENTO", {},
                SaidaTipoAtendimento),
            M("ID_CLIENTE_METRAGEM", "Metragem", "MetragemPreCadastro",
                SqlClasse("VORTA_FIN.CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM"), "DESCRICAO_CLIENTE_METRAGEM",
                "VORTA_FIN.CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM",
                QStringLiteral("Metragem Cliente não Cadastrada para este Tipo de Atendimento!"),
                SaidaClasse),
            M("ID_CLIENTE_FUNCIONARIOS", "Funcionários", "FuncionariosPreCadastro",
                SqlClasse("VORTA_FIN.CLIENTE_FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS"),
                "DESCRICAO_CLIENTE_FUNCIONARIO", "VORTA_FIN.CLIENTE_FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS",
                QStringLiteral("Funcionário Cliente não Cadastrado!"), SaidaClasse),
            M("ID_CLIENTE_NIVEIS", "Nível", "NivelPreCadastro",
                QStringLiteral("SELECT N.ID_CLIENTE_NIVEIS \"Código\", N.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_FIN.CLIENTE_NIVEIS N\n"
                               " ORDER BY N.ID_CLIENTE_NIVEIS"),
                "DESCRICAO_NIVEIS", "VORTA_FIN.CLIENTE_NIVEIS", "ID_CLIENTE_NIVEIS",
                QStringLiteral("Níveis Cliente não Cadastrado!"), SaidaClasse),
            M("ID_PUBLICO_VENDAS", "Publico Vendas", "PublicoVendasPreCadastro",
                QStringLiteral("SELECT P.ID_PUBLICO_VENDAS \"Código\", P.DESCRICAO \"Descrição\"\n"
                               "  FROM VORTA_VEN.PUBLICO_VENDAS P\n"
                               " ORDER BY P.ID_PUBLICO_VENDAS"),
                "DESCRICAO_PUBLICO_VENDAS", "VORTA_VEN.PUBLICO_VENDAS", "ID_PUBLICO_VENDAS",
                QStringLiteral("Publico Vendas não Cadastrado!"), SaidaRecusaCodigo),
        };
        // The agent's and the region's buttons work only while enabled, as
        // every button; their F3 has no condition.
        for (int i : {mAgente, mRegiao, mTipoCadastro})
            m[i].Variantes = vmNenhuma;
        // The save's check reads the registration type's edit by this name.
        m[mTipoCadastro].NomeEdit = "DBEdittipocadastro";
        // These two tables have no DESCRICAO column in use here: the exits read the same columns
        // that the lookups show as the name.
        m[mAgente].CampoDescricao = "NOME_FANTASIA";
        m[mRegiao].CampoDescricao = "NOME";
        m[mAgente].TipoMensagem = vcl::mtError;
        m[mRegiao].TipoMensagem = vcl::mtError;
        // Makes SaidaRecusaCodigo leave a 0 in this column, while it clears the size's.
        m[mPublico].LimpaColuna = false;
        return m;
    }();
    return membros;
}

TAbaPreCadastroCliente::TAbaPreCadastroCliente(TJanelaParametros& janela)
    : janela_(janela)
{
    rtl::TComponent* dono = &janela;
    data::TDataSource* fonte = janela.F_ParametrosVenda->dsMainTable;
    const std::vector<TMembroPesquisa>& membros = MembrosAbaPreCadastroCliente();
    tbsPreCadastroCliente = janela.Aba(QStringLiteral("Integração/Integração Pré Cadastro Cliente"));
    vcl::TTabSheet* aba = tbsPreCadastroCliente;
    LayoutVertical(aba);
    // The pointers start null; the loop makes a group when its first member comes and reuses it
    // for the others.
    vcl::TGroupBox* grupos[std::size(kGrupos)] = {};
    for (const TLugarMembro& l : kLugares) {
        vcl::TGroupBox*& grupo = grupos[l.Grupo];
        if (!grupo)
            grupo = NovoGrupo(
                dono, QLatin1String(kGrupos[l.Grupo].Nome), QString::fromUtf8(kGrupos[l.Grupo].Caption), aba);
        // Both references outlive the loop, m in the static table and c in this object, so the
        // click handler below may capture them.
        const TMembroPesquisa& m = membros[l.Membro];
        TControlesMembro& c = this->*l.Controles;
        c = NovoMembro(&janela, fonte, m, grupo, true, this);
        // Has to follow NovoMembro, which supplies the button. The new handler first asks for a
        // service type and then does the ordinary member click.
        if (l.Classe)
            c.Botao->OnClick = [this, &m, &c](vcl::TObject*) { CliqueClasse(m, c); };
        if (l.Depois)
            l.Depois(*this, dono, fonte, grupo);
    }
    // Placed after the loop so that the channel is the last line of the commercial group, which
    // exists by then because members were put in it.
    auto* canal = NovaLinhaTexto(
        dono, QStringLiteral("CanalVendas"), QStringLiteral("Canal Vendas"), grupos[gComercial]);
    forms::NovoLigado<vcl::TDBText>(
        dono, QStringLiteral("txtIdCanalVendas"), fonte, QStringLiteral("ID_CANAL_VENDAS"))
        ->SetParent(canal);
    txtCanalVendas = forms::NovoLigado<vcl::TDBText>(
        dono, QStringLiteral("txtCanalVendas"), fonte, QStringLiteral("DESCRICAO_CANAL_VENDAS"));
    for (vcl::TDBText* t : {txtDetalheTipoCliente, txtCanalVendas}) {
        t->Font()->SetColor(vcl::clNavy);
        t->Font()->SetStyle(vcl::fsBold);
    }
    txtCanalVendas->SetParent(canal);
    Preenche(canal);
    Preenche(aba);

    // Forgets the codes of the earlier show. Without this, a row holding the same client type as
    // the one last looked up would skip its lookup. 0 works as "none", because the exits deal with
    // an empty or 0 code before they compare.
    AcrescentaPasso(janela.PassosShow, QStringLiteral("Consultas"), [this] {
        UltimoTipoCliente = 0;
        UltimoTipoAtendimento = 0;
    });
}

// Finds the controls by the address of m, not by its contents, so m must be an element of the
// static table.
TControlesMembro& TAbaPreCadastroCliente::Controles(const TMembroPesquisa& m)
{
    const std::vector<TMembroPesquisa>& membros = MembrosAbaPreCadastroCliente();
    for (const TLugarMembro& l : kLugares)
        if (&membros[l.Membro] == &m)
            return this->*l.Controles;
    // Every element of the table has a place in kLugares, the sales public included, so only an m
    // from outside the table gets here.
    return PublicoVendas;
}

// Expects both codes to be in the row already. It runs after either one changes, since the channel
// depends on the pair.
void TAbaPreCadastroCliente::BuscaCanalVendas()
{
    data::TFDQuery* linha = janela_.MainTable;
    auto q = ConsultaXE(&janela_, kSqlCanalVendas,
        {{QStringLiteral("CODIGO_TIPO_CLIENTE"),
             linha->FieldByName(QStringLiteral("CODIGO_TIPO_CLIENTE"))->AsFloat()},
            {QStringLiteral("ID_TIPO_ATENDIMENTO"),
                linha->FieldByName(QStringLiteral("ID_TIPO_ATENDIMENTO"))->AsFloat()}});
    q->Open();
    // The row goes into edit state only after the query has opened, and before the first field is
    // written.
    Edita(*linha);
    data::TField* id = linha->FieldByName(QStringLiteral("ID_CANAL_VENDAS"));
    data::TField* descricao = linha->FieldByName(QStringLiteral("DESCRICAO_CANAL_VENDAS"));
    // Clearing keeps a channel found for an earlier pair of codes from staying beside the new one.
    if (q->IsEmpty()) {
        id->Clear();
        descricao->Clear();
        return;
    }
    // Only the first record is read. The ORDER BY puts a channel made for this service type ahead
    // of the general one.
    id->SetValue(q->FieldByName(QStringLiteral("ID_CANAL_VENDAS"))->Value());
    descricao->SetValue(q->FieldByName(QStringLiteral("DESCRICAO_CANAL_VENDAS"))->Value());
}

void TAbaPreCadastroCliente::SaidaTipoCliente()
{
    data::TFDQuery* linha = janela_.MainTable;
    auto campo = [linha](const char* nome) { return linha->FieldByName(QLatin1String(nome)); };
    data::TField* codigo = campo("CODIGO_TIPO_CLIENTE");
    if (SemCodigo(codigo)) {
        Edita(*linha);
        for (const char* c : {"DESCRICAO_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE",
                 "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS"})
            campo(c)->Clear();
        // Without the reset, typing 12, emptying the edit and typing 12 again would match the
        // remembered 12 and leave the cleared fields empty.
        UltimoTipoCliente = 0;
        return;
    }
    // Passing through the edit without changing the code costs no query and does not put the row
    // into edit state.
    if (codigo->AsFloat() == UltimoTipoCliente)
        return;
    auto q = ConsultaXE(&janela_,
        QStringLiteral("SELECT T.DESCRICAO, T.SEQUENCIAL_TIPO_CLIENTE, T.DETALHES\n"
                       "  FROM VORTA_FIN.TIPO_CLIENTE T\n"
                       " WHERE T.CODIGO_TIPO_CLIENTE = :CODIGO"),
        {{QStringLiteral("CODIGO"), codigo->AsFloat()}});
    q->Open();
    // Refused before the code is remembered, so leaving the edit again with the same unknown code
    // is refused again. The lines below read the query's record and count on Recusa not returning.
    if (q->IsEmpty()) {
        forms::Recusa(&janela_, QStringLiteral("Tipo Cliente não Cadastrado!"), vcl::mtWarning,
            [this] { FocaSePossivel(TipoCliente.Edit); });
    }
    UltimoTipoCliente = codigo->AsFloat();
    Edita(*linha);
    campo("DESCRICAO_TIPO_CLIENTE")->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    campo("DETALHE_TIPO_CLIENTE")->SetValue(q->FieldByName(QStringLiteral("DETALHES"))->Value());
    campo("SEQUENCIAL_TIPO_CLIENTE")
        ->SetAsString(q->FieldByName(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"))->AsString());
    // Without a service type there is no pair to search for yet; SaidaTipoAtendimento fetches the
    // channel when one is entered.
    if (campo("ID_TIPO_ATENDIMENTO")->AsFloat() != 0)
        BuscaCanalVendas();
}

void TAbaPreCadastroCliente::SaidaTipoAtendimento()
{
    data::TFDQuery* linha = janela_.MainTable;
    auto campo = [linha](const char* nome) { return linha->FieldByName(QLatin1String(nome)); };
    const std::vector<TMembroPesquisa>& membros = MembrosAbaPreCadastroCliente();
    // Runs the same check as leaving each class edit, in the order of kClassesAtendimento. The
    // controls go along so that a refusal can put the focus on the right edit.
    auto classes = [&] {
        for (TMembroPreCadastro i : kClassesAtendimento)
            SaidaClasse(membros[i], Controles(membros[i]));
    };
    data::TField* ta = campo("ID_TIPO_ATENDIMENTO");
    if (SemCodigo(ta)) {
        Edita(*linha);
        campo("DESCRICAO_TIPO_ATENDIMENTO")->SetAsString(QString());
        for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS",
                 "ID_TIPO_ATENDIMENTO", "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS"})
            campo(c)->Clear();
        UltimoTipoAtendimento = 0;
        // The class codes are already null here, so this only empties their descriptions. Run
        // before the clearing, it would find codes without a service type and refuse them.
        classes();
        return;
    }
    // The client type is needed for the channel search at the end. An empty service type has
    // already returned above, so it can be removed without a client type.
    if (SemCodigo(campo("CODIGO_TIPO_CLIENTE"))) {
        forms::Recusa(&janela_, QStringLiteral("É Necessário informar o Tipo de Cliente!"), vcl::mtWarning,
            [this] { FocaSePossivel(TipoCliente.Edit); });
    }
    if (ta->AsFloat() == UltimoTipoAtendimento)
        return;
    const rtl::Variant descricao = BuscaValor(&janela_, QStringLiteral("VORTA_VEN.TIPO_ATENDIMENTO"),
        QStringLiteral("DESCRICAO"), QStringLiteral("ID_TIPO_ATENDIMENTO"), ta->AsFloat());
    // An unknown code ends here without a message and is not remembered, so the next exit looks it
    // up again.
    if (descricao.IsNull())
        return;
    Edita(*linha);
    campo("DESCRICAO_TIPO_ATENDIMENTO")->SetValue(descricao);
    auto itens = ConsultaXE(&janela_,
        QStringLiteral(
            "SELECT I.ID_CLIENTE_METRAGEM, I.ID_CLIENTE_FUNCIONARIOS, I.ID_CLIENTE_NIVEIS, I.BANDEJADO\n"
            "  FROM VORTA_VEN.TIPO_ATENDIMENTO_ITEM I\n"
            " WHERE I.ID_TIPO_ATENDIMENTO = :ID\n"
            " ORDER BY I.ID_TIPO_ATENDIMENTO_ITEM"),
        {{QStringLiteral("ID"), ta->AsFloat()}});
    itens->Open();
    // A service type must have at least one item, because the classes come from it. The refusal
    // comes before the code is remembered, so trying the same code again repeats the check.
    if (itens->IsEmpty()) {
        forms::Recusa(&janela_, QStringLiteral("Itens do Tipo de Atendimento não Cadastrado!"),
            vcl::mtWarning, [this] { FocaSePossivel(TipoAtendimento.Edit); });
    }
    UltimoTipoAtendimento = ta->AsFloat();
    // The first item by ID_TIPO_ATENDIMENTO_ITEM supplies the defaults: with items (4, 2, 1) and
    // (5, 3, 1) the row gets area 4, staff 2 and level 1. Values the user had chosen for another
    // service type are replaced.
    for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
        campo(c)->SetValue(itens->FieldByName(QLatin1String(c))->Value());
    // Runs after the codes are written, because SaidaClasse reads them from the row to find their
    // descriptions; a class the item leaves null just loses its description.
    classes();
    BuscaCanalVendas();
}

// Serves both the exit of a class edit and the refill after a new service type. It works on
// whatever code the row holds at that moment.
void TAbaPreCadastroCliente::SaidaClasse(const TMembroPesquisa& m, TControlesMembro& c)
{
    data::TFDQuery* linha = janela_.MainTable;
    const TJanelaMembro j{&janela_, linha};
    data::TField* codigo = Campo(j, m.Coluna);
    // This comes before the service type is asked for, so a class can be emptied at any time. A 0
    // is stored as null.
    if (SemCodigo(codigo)) {
        Edita(*linha);
        if (!codigo->IsNull())
            codigo->Clear();
        Campo(j, m.ColunaDescricao)->SetAsString(QString());
        return;
    }
    data::TField* ta = Campo(j, "ID_TIPO_ATENDIMENTO");
    if (ta->AsString().trimmed().isEmpty()) {
        forms::Recusa(
            &janela_, QStringLiteral("É Necessário Informar o Tipo de Atendimento!"), vcl::mtWarning);
    }
    // Floor area and staff must be allowed by the service type; any level is.
    const bool porAtendimento = QLatin1String(m.Coluna) != QStringLiteral("ID_CLIENTE_NIVEIS");
    // %2 is the table's full name, not an alias, because BuscaValor is given the bare table: for
    // the floor area the test is I.ID_CLIENTE_METRAGEM =
    // VORTA_FIN.CLIENTE_METRAGEM.ID_CLIENTE_METRAGEM. The level gets an empty filter.
    const QString filtro = porAtendimento
        ? QStringLiteral("EXISTS (SELECT 1 FROM VORTA_VEN.TIPO_ATENDIMENTO_ITEM I WHERE I.%1 = %2.%1 "
                         "AND I.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO)")
              .arg(QLatin1String(m.CampoChave), QLatin1String(m.Tabela))
        : QString();
    QList<TValorCondicao> valores;
    // The value is bound only when the filter names the parameter; for the level both stay empty.
    if (porAtendimento)
        valores.append({QStringLiteral("ID_TIPO_ATENDIMENTO"), ta->AsFloat()});
    const rtl::Variant d = BuscaValor(&janela_, QLatin1String(m.Tabela), QLatin1String(m.CampoDescricao),
        QLatin1String(m.CampoChave), codigo->AsFloat(), filtro, valores);
    // For floor area and staff, null covers two cases: the code does not exist, or it exists but
    // no item of this service type has it. Both give the same message.
    if (d.IsNull()) {
        forms::Recusa(&janela_, m.Mensagem, vcl::mtWarning, [&c] { FocaSePossivel(c.Edit); });
    }
    EscreveDescricao(j, m, d);
}

// The floor area and staff lookups bind the service type, and without one their lists would be
// empty, so the user is sent to that edit first. The level's button asks for it too, though its
// SQL does not use it.
void TAbaPreCadastroCliente::CliqueClasse(const TMembroPesquisa& m, TControlesMembro& c)
{
    if (janela_.MainTable->FieldByName(QStringLiteral("ID_TIPO_ATENDIMENTO"))
            ->AsString()
            .trimmed()
            .isEmpty()) {
        forms::Recusa(&janela_, QStringLiteral("É Necessário Informar o Tipo de Atendimento!"),
            vcl::mtWarning, [this] { FocaSePossivel(TipoAtendimento.Edit); });
    }
    // Reached only with a service type in the row, provided Recusa does not return.
    CliqueMembro({&janela_, janela_.MainTable}, m, c);
}

} // namespace kalder
