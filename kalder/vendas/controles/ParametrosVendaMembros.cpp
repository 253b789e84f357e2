/*
 * Drives code fields that pair an editable code with a looked-up description, each described by a
 * TMembroPesquisa record. CriaMembro builds the controls from a record; CliqueMembro, also reached
 * by F3 through TeclaMembro, opens the search and stores the choice; SaidaMembro then checks the
 * code against its table and describes or refuses it. The search and the checks share one row,
 * TJanelaMembro's Linha, which must be in edit or insert state before a column is written, hence
 * the calls to Edita. The records live in a static table that TRegistroMembros searches by column
 * name.
 */
#include "vendas/controles/ParametrosVendaMembros.h"

#include "common/U_VORTA7.h"
#include "framework/C_DetailGridXE.h"

#include "forms/C_PesquisaGlobalXE.h"
#include "forms/Componentes.h"
#include "forms/Recusa.h"

#include "data/DataSet.h"
#include "data/FDQuery.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"
#include "vcl/Application.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/Font.h"
#include "vcl/Graphics.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TextWidth.h"

#include <QHBoxLayout>
#include <QRegularExpression>

#include <algorithm>
#include <deque>

namespace kalder {

namespace {

const int kF3 = 114;
const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

// The row's company as a number: what a member's SQL filters by, never typed text.
double EmpresaDaLinha(const TJanelaMembro& j)
{
    return j.Linha->FieldByName(kEmpresa)->AsFloat();
}

void Foca(vcl::TWinControl* c)
{
    FocaSePossivel(c);
}

void Mensagem(const TJanelaMembro& j, const QString& texto, vcl::TMsgDlgType tipo)
{
    j.Janela->Application()->MessageDlg(texto, tipo, {vcl::mbOK});
}

// The code as a number; a text key is read as text by Busca.
double ChaveNumerica(const TJanelaMembro& j, const TMembroPesquisa& m)
{
    // The 0 given for a text key is not searched for: Busca drops `chave` in that case and reads
    // the column itself.
    return m.ChaveTexto ? 0 : Campo(j, m.Coluna)->AsFloat();
}

// BuscaValor of the member's exit check on `chave`.
rtl::Variant Busca(const TJanelaMembro& j, const TMembroPesquisa& m, const char* campo, double chave)
{
    QList<TValorCondicao> valores;
    // The company is bound when the filter names it, in either letter case; a filter such as
    // "ativa = 1" goes out with no values.
    if (m.Filtro.contains(QLatin1String(":CODIGO_EMPRESA"), Qt::CaseInsensitive))
        valores.append({kEmpresa, EmpresaDaLinha(j)});
    const rtl::Variant valor
        = m.ChaveTexto ? rtl::Variant(Campo(j, m.Coluna)->AsString().trimmed()) : rtl::Variant(chave);
    return BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(campo), QLatin1String(m.CampoChave),
        valor, m.Filtro, valores);
}

// The row's values a lookup SQL names as :COLUMN, bound; the company as a number.
forms::TParametrosPesquisa ValoresDaPesquisa(const TJanelaMembro& j, const QString& sql)
{
    forms::TParametrosPesquisa valores;
    // Finds a colon directly followed by a letter or underscore: ":codigo_empresa" captures
    // "codigo_empresa", upper-cased below, while ": 5" gives nothing. It is static so that the
    // pattern is compiled once.
    static const QRegularExpression parametro(QStringLiteral(R"(:([A-Za-z_][A-Za-z0-9_]*))"));
    QStringList vistos;
    for (auto it = parametro.globalMatch(sql); it.hasNext();) {
        const QString nome = it.next().captured(1).toUpper();
        if (vistos.contains(nome))
            continue;
        vistos << nome;
        // The company goes through EmpresaDaLinha to stay a number. A name that is no column of
        // the row is left out without an error, so a colon inside a quoted text, as in 'HH24:MI',
        // adds no value unless the row has a column MI.
        if (nome == kEmpresa)
            valores.append({kEmpresa, EmpresaDaLinha(j)});
        else if (data::TField* f = j.Linha->FindField(nome))
            valores.append({nome, f->Value()});
    }
    return valores;
}

void Descreve(const TJanelaMembro& j, const TMembroPesquisa& m, const rtl::Variant& descricao)
{
    EscreveDescricao(j, m, descricao);
}

// Clears what a refused code leaves, then puts the user back in the edit.
void LimpaRecusado(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c, bool limpaColuna)
{
    Edita(*j.Linha);
    // The code is cleared where the caller asks for it; otherwise it stays beside an emptied
    // description for the user to mend.
    if (limpaColuna)
        Campo(j, m.Coluna)->Clear();
    Campo(j, m.ColunaDescricao)->Clear();
    if (m.VoltaFoco)
        Foca(c.Edit);
}

// Refuse missing, warn and layout active share this: false when the code
// was refused (the caller aborts or goes on).
bool DescreveOuRecusa(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c,
    const QString& mensagem, vcl::TMsgDlgType tipo)
{
    // Emptiness is judged on the text in the edit, while the search below takes its key from the
    // column. An empty code is accepted: the description is emptied with it and no query is made.
    if (c.Edit->Text().trimmed().isEmpty()) {
        Edita(*j.Linha);
        if (m.LimpaColuna)
            Campo(j, m.Coluna)->Clear();
        Campo(j, m.ColunaDescricao)->Clear();
        return true;
    }
    const rtl::Variant d = Busca(j, m, m.CampoDescricao, ChaveNumerica(j, m));
    // A null description is the sign of an unknown code here; no separate test for the row's
    // existence is made.
    if (d.IsNull()) {
        Mensagem(j, mensagem, tipo);
        LimpaRecusado(j, m, c, m.LimpaColuna);
        return false;
    }
    Descreve(j, m, d);
    return true;
}

// The price table of the stock: a number that several companies use names
// the row's own company's table; a number only others use is taken as it is.
void TabelaPrecoEstoque(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro&)
{
    const rtl::Variant numero(Campo(j, m.Coluna)->AsString());
    const QString daEmpresa = QStringLiteral("CODIGO_EMPRESA = :CODIGO_EMPRESA");
    const QList<TValorCondicao> empresa = {{kEmpresa, EmpresaDaLinha(j)}};
    // `propria` chooses the scope: with it the query is held to the row's company, without it any
    // company's table of that number matches.
    auto busca = [&](const char* campo, bool propria) {
        return propria ? BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(campo),
                   QLatin1String(m.CampoChave), numero, daEmpresa, empresa)
                       : BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(campo),
                           QLatin1String(m.CampoChave), numero);
    };
    // If number 5 exists in companies 1 and 2 and the row belongs to 2, this is true and the next
    // two queries read company 2's table. If just company 1 has number 5, it is false and they
    // search without the company.
    const bool propria = !busca("SEQUENCIAL_TABELA_PRECO", true).IsNull();
    const rtl::Variant descricao = busca(m.CampoDescricao, propria);
    // Description and identifier are fetched under the same scope; mixing the two could show one
    // company's name and store another's table.
    const rtl::Variant sequencial = busca("SEQUENCIAL_TABELA_PRECO", propria);
    // Descreve also puts the row in edit, which the writes to `tabela` below depend on.
    Descreve(j, m, descricao);
    data::TField* tabela = Campo(j, "TABELA_PRECO_ESTOQUE");
    // m.Coluna holds the number the user types and TABELA_PRECO_ESTOQUE the sequential that
    // identifies the table. When no table is found it is cleared, so the sequential of an earlier
    // number does not linger.
    if (sequencial.IsNull() || rtl::VarToStr(sequencial).isEmpty())
        tabela->Clear();
    else
        tabela->SetAsFloat(rtl::VarToStr(sequencial).toDouble());
}

} // namespace

data::TField* Campo(const TJanelaMembro& j, const char* nome)
{
    // Callers use the result unchecked, so `nome` must be a column of the row; ValoresDaPesquisa
    // uses FindField because there a name may be missing.
    return j.Linha->FieldByName(QLatin1String(nome));
}

bool EmEdicao(const data::TDataSet* linha)
{
    // A null or closed dataset counts as not being edited, and an insert counts as an edit.
    return linha && linha->Active() && (linha->State() == data::dsEdit || linha->State() == data::dsInsert);
}

void Edita(data::TDataSet& linha)
{
    // A row already in edit or insert is left as it is, so each writer can call this first without
    // knowing what ran before it.
    if (!EmEdicao(&linha))
        linha.Edit();
}

// Joins a prefix and a suffix into a name that stays valid until the program ends: "edt" and
// "ApiSms" give "edtApiSms". Records hold bare char pointers, so the text needs an owner that
// outlives them.
const char* NomeMembro(const char* prefixo, const char* sufixo)
{
    // A deque never moves its items.
    static std::deque<QByteArray> nomes;
    // Each call adds an entry, even for a name already there, so this suits tables built once and
    // not code that runs repeatedly.
    nomes.push_back(QByteArray(prefixo) + sufixo);
    return nomes.back().constData();
}

// Fills the control names a record left null and keeps those it gave. With "ApiSms" the label
// becomes "lblApiSms" and the edit "edtApiSms"; CriaMembro reads all four names.
TMembroPesquisa NomeadoPorSufixo(const char* sufixo, TMembroPesquisa m)
{
    auto nomeia = [sufixo](const char*& nome, const char* prefixo) {
        if (!nome)
            nome = NomeMembro(prefixo, sufixo);
    };
    nomeia(m.NomeRotulo, "lbl");
    nomeia(m.NomeEdit, "edt");
    nomeia(m.NomeBotao, "btn");
    nomeia(m.NomeTexto, "txt");
    return m;
}

namespace {

// The members of "Campanha Venda" and "Fechamento Pedido": an integration API
// or an auto text of notification process 7, refused when unknown.
TMembroPesquisa MembroCampanha(const char* coluna, const char* caption, const char* sufixo,
    const char* descricao, bool autoTexto, const char* mensagem)
{
    // `autoTexto` switches the search SQL, the table, the key and the filter together, and they
    // must stay in step: the restriction to process 7 stands in both the SQL and Filtro, so a
    // typed code meets the same condition as a listed one.
    return NomeadoPorSufixo(sufixo,
        TMembroPesquisa{
            .Coluna = coluna,
            .Caption = caption,
            .SqlPesquisa = autoTexto
                ? QStringLiteral("SELECT A.ID_AUTO_TEXTO \"Código\", A.NOME \"Nome\"\n"
                                 "  FROM VORTA.AUTO_TEXTO A\n"
                                 " WHERE A.ID_PROCESSO_NOTIFICACAO = 7\n"
                                 " ORDER BY A.NOME")
                : QStringLiteral("SELECT I.ID_INTEGRACAO_API \"Código\", I.NOME \"Descrição\"\n"
                                 "  FROM VORTA_MAT.INTEGRACAO_API I\n"
                                 " ORDER BY I.NOME"),
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = descricao,
            .Saida = TSaidaMembro::RecusaAusente,
            .Tabela = autoTexto ? "VORTA.AUTO_TEXTO" : "VORTA_MAT.INTEGRACAO_API",
            .CampoDescricao = "NOME",
            .CampoChave = autoTexto ? "ID_AUTO_TEXTO" : "ID_INTEGRACAO_API",
            .Filtro = autoTexto ? QStringLiteral("ID_PROCESSO_NOTIFICACAO = 7") : QString(),
            .Mensagem = QString::fromUtf8(mensagem),
            .TipoMensagem = vcl::mtWarning,
            .Variantes = vmF3SoHabilitado,
            // The unknown code stays until the user changes it.
            .LimpaColuna = false,
        });
}

} // namespace

// The due-date reminder's auto text: 0 or empty is none; another code must
// be an auto text of notification process 1, else the code stays to be mended.
void AutoTextoLembrete(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    data::TField* codigo = Campo(j, m.Coluna);
    if (c.Edit->Text().trimmed().isEmpty() || codigo->AsFloat() == 0) {
        Descreve(j, m, rtl::Variant(QString()));
        return;
    }
    const rtl::Variant nome = Busca(j, m, m.CampoDescricao, codigo->AsFloat());
    if (!nome.IsNull() && !rtl::VarToStr(nome).isEmpty()) {
        Descreve(j, m, nome);
        return;
    }
    // The description is blanked before the refusal, so the name of an earlier code does not stay
    // beside the one refused.
    Descreve(j, m, rtl::Variant(QString()));
    // The callback holds `c` by reference, so the caller's controls must still exist when it runs.
    forms::Recusa(j.Janela, m.Mensagem, m.TipoMensagem, [&c] { Foca(c.Edit); });
}

namespace {

// The four client situations share one lookup and never refuse a code.
TMembroPesquisa MembroSituacao(
    const char* coluna, const char* caption, const char* sufixo, const char* descricao)
{
    // With the exit kind Descreve an unknown code stays in its column: the search gives null and
    // the description is emptied without a message.
    return NomeadoPorSufixo(sufixo,
        TMembroPesquisa{
            .Coluna = coluna,
            .Caption = caption,
            .SqlPesquisa = QStringLiteral("SELECT S.CODIGO_SITUACAO \"Código\", S.DESCRICAO \"Descrição\"\n"
                                          "  FROM VORTA_FIN.SITUACAO_CLIENTE S"),
            .ColunaDescricao = descricao,
            .Saida = TSaidaMembro::Descreve,
            .Tabela = "VORTA_FIN.SITUACAO_CLIENTE",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_SITUACAO",
        });
}

} // namespace

void EscreveDescricao(const TJanelaMembro& j, const TMembroPesquisa& m, const rtl::Variant& descricao)
{
    Edita(*j.Linha);
    Campo(j, m.ColunaDescricao)->SetValue(descricao.IsNull() ? rtl::Variant::Null() : descricao);
}

void FocaSePossivel(vcl::TWinControl* c)
{
    // Under the VCL's rules SetFocus raises an error on a hidden or disabled control, so CanFocus
    // is asked first; a null control is passed over.
    if (c && c->CanFocus())
        c->SetFocus();
}

QString TextoLayoutInexistente(const QString& codigo)
{
    return QStringLiteral("Layout (") + codigo + QStringLiteral(") inexistente! Por favor, verifique!");
}

QString TextoLayoutInativo(const QString& codigo)
{
    return QStringLiteral("O Layout (") + codigo
        + QStringLiteral(") encontra-se inativo! Por favor, verifique! ");
}

TControlesMembro CriaMembro(const TJanelaMembro& janela, const TMembroPesquisa& membro,
    data::TDataSource* fonte, vcl::TWinControl* pai)
{
    rtl::TComponent* dono = janela.Janela;
    // The panel takes the edit's name plus "Linha", as in "edtApiSmsLinha", which keeps it
    // distinct from the edit among the window's components.
    auto* linha = rtl::Novo<vcl::TPanel>(dono, QLatin1String(membro.NomeEdit) + QStringLiteral("Linha"));
    linha->SetBevelOuter(vcl::bvNone);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 1, 0, 1);
    TControlesMembro c;
    c.Rotulo = forms::NovoRotulo(dono, QLatin1String(membro.NomeRotulo), QString::fromUtf8(membro.Caption));
    // The edit is bound to the code column and the text to the description column, both through
    // `fonte`. The exit checks therefore write to the row's columns and do not set the controls'
    // texts.
    c.Edit = forms::NovoLigado<vcl::TDBEdit>(
        dono, QLatin1String(membro.NomeEdit), fonte, QLatin1String(membro.Coluna));
    c.Botao = rtl::Novo<vcl::TSpeedButton>(dono, QLatin1String(membro.NomeBotao));
    c.Texto = forms::NovoLigado<vcl::TDBText>(
        dono, QLatin1String(membro.NomeTexto), fonte, QLatin1String(membro.ColunaDescricao));
    // The label width set below is the larger of 175 and the caption's width plus 4: a caption of
    // 150 keeps 175, one of 200 gets 204.
    c.Rotulo->SetAlignment(vcl::taRightJustify);
    c.Rotulo->SetFocusControl(c.Edit);
    // The line's layout keeps the sizes of the form; a longer caption widens its label.
    c.Rotulo->Widget()->setFixedWidth(
        std::max(175, vcl::TextAdvance(*c.Rotulo->Widget(), c.Rotulo->Caption()) + 4));
    c.Edit->Widget()->setFixedWidth(68);
    c.Botao->SetFlat(true);
    c.Botao->Widget()->setFixedSize(21, 21);
    c.Botao->SetCaption(QStringLiteral("..."));
    c.Texto->Font()->SetName(QStringLiteral("MS Sans Serif"));
    c.Texto->Font()->SetSize(8);
    c.Texto->Font()->SetColor(vcl::clNavy);
    c.Texto->Font()->SetStyle(vcl::fsBold);
    for (vcl::TControl* controle :
        {static_cast<vcl::TControl*>(c.Rotulo), static_cast<vcl::TControl*>(c.Edit),
            static_cast<vcl::TControl*>(c.Botao), static_cast<vcl::TControl*>(c.Texto)})
        controle->SetParent(linha);
    // Index 3 is the description, the fourth control in the loop above, so that order must hold.
    // The first three have fixed widths and it takes the space left over.
    caixa->setStretch(3, 1);
    linha->SetParent(pai);
    return c;
}

void CliqueMembro(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    if (!(m.Variantes & vmSemFoco))
        Foca(c.Edit);
    // With vmEstadoEdicao the row enters edit before the search opens, so this has happened even
    // when the user chooses nothing.
    if (m.Variantes & vmEstadoEdicao)
        Edita(*j.Linha);
    forms::TF_PesquisaGlobalXE& pesquisa = forms::TF_PesquisaGlobalXE::DaAplicacao(j.Janela->Application());
    // The SQL's named parameters are filled from the row at this moment, so a search limited by
    // company offers the records of the row's own.
    const rtl::Variant escolha = pesquisa.Open(m.SqlPesquisa, m.Resultado, m.ColunaPadrao, m.Operador,
        forms::pgWordSearch, {}, ValoresDaPesquisa(j, m.SqlPesquisa));
    if (escolha.IsNull())
        return;
    Edita(*j.Linha);
    Campo(j, m.Coluna)->SetValue(escolha);
    if (m.Variantes & vmFocoAntesDaSaida)
        Foca(c.Edit);
    // This variant describes the chosen code and stops, so the refusals of SaidaMembro do not run
    // for it.
    if (m.Variantes & vmGravaCodigoEDescricao) {
        Descreve(j, m, Busca(j, m, m.CampoDescricao, ChaveNumerica(j, m)));
        return;
    }
    // Otherwise a chosen code passes the same check as a typed one and may still be refused; an
    // Abort raised there leaves this method too.
    SaidaMembro(j, m, c);
}

void TeclaMembro(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c, int& tecla)
{
    if (tecla != kF3)
        return;
    // With vmF3SoHabilitado a disabled button blocks the key as well; without the flag F3 opens
    // the search whatever the button's state.
    if ((m.Variantes & vmF3SoHabilitado) && !c.Botao->Enabled())
        return;
    CliqueMembro(j, m, c);
}

void SaidaMembro(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    // With SoComValor a null column ends the exit here, before any query, message or write.
    if (m.SoComValor && Campo(j, m.Coluna)->IsNull())
        return;
    switch (m.Saida) {
    case TSaidaMembro::Nenhuma:
        return;
    case TSaidaMembro::ConsultaPropria:
        // Propria is called unchecked, so a record with ConsultaPropria must supply it.
        m.Propria(j, m, c);
        return;
    case TSaidaMembro::Descreve:
        Descreve(j, m, Busca(j, m, m.CampoDescricao, ChaveNumerica(j, m)));
        return;
    case TSaidaMembro::RecusaAusente:
        // The user has already been told and the description cleared when Abort raises its silent
        // exception, which stops whatever the caller meant to do after the exit.
        if (!DescreveOuRecusa(j, m, c, m.Mensagem, m.TipoMensagem))
            rtl::Abort();
        return;
    case TSaidaMembro::Avisa:
        DescreveOuRecusa(j, m, c, m.Mensagem, m.TipoMensagem);
        return;
    case TSaidaMembro::LayoutAtivo: {
        // Taken before the check, which can clear the column the edit shows, so both messages
        // quote the code as it was typed.
        const QString codigo = c.Edit->Text();
        if (!DescreveOuRecusa(j, m, c, TextoLayoutInexistente(codigo), vcl::mtError))
            rtl::Abort();
        // An empty code was accepted just above and has no layout to test. For another, a result
        // other than 0 from LayoutAtivo means active.
        if (codigo.trimmed().isEmpty() || LayoutAtivo(j.Janela, Campo(j, m.Coluna)->AsFloat()) != 0)
            return;
        // An inactive layout loses its description but keeps its code, unlike a missing one, whose
        // code is cleared when LimpaColuna is set.
        forms::Recusa(j.Janela, TextoLayoutInativo(codigo), vcl::mtError, [&] {
            Campo(j, m.ColunaDescricao)->Clear();
            Foca(c.Edit);
        });
    }
    case TSaidaMembro::EntidadeAtiva: {
        const double chave = ChaveNumerica(j, m);
        const rtl::Variant nome = Busca(j, m, m.CampoDescricao, chave);
        // A row without an entity counts as no row: its identifier is never
        // taken for a number.
        const QString entidade = rtl::VarToStr(nome).isEmpty()
            ? QString()
            : rtl::VarToStr(Busca(j, m, "ID_ENTIDADE", chave)).trimmed();
        // No entity leads to one of two outcomes: with MensagemAusente empty the code is kept and
        // its description emptied in silence; with a message the user is told and both columns are
        // cleared. Both return normally, so the caller goes on.
        if (entidade.isEmpty()) {
            if (m.MensagemAusente.isEmpty()) {
                // An empty or unknown code is accepted with an empty description.
                Descreve(j, m, rtl::Variant::Null());
                return;
            }
            Mensagem(j, m.MensagemAusente, m.TipoMensagem);
            Edita(*j.Linha);
            Campo(j, m.Coluna)->Clear();
            Campo(j, m.ColunaDescricao)->Clear();
            return;
        }
        // The name is written before the activity test, so an entity then refused as inactive
        // still has its name in the description column.
        Descreve(j, m, nome);
        if (EntidadeAtiva(j.Janela, entidade.toDouble()) == 0)
            forms::Recusa(j.Janela, m.Mensagem, m.TipoMensagem);
        return;
    }
    }
}

const std::vector<TMembroPesquisa>& MembrosParametrosVenda()
{
    // Built on the first call and constant afterwards, so pointers and references to its records
    // stay valid for the rest of the run. Designated initialisers must follow the order in which
    // the struct declares its fields, and a field left out takes its default. A record's
    // SqlPesquisa feeds the search window, while Tabela, CampoDescricao, CampoChave and Filtro
    // feed the exit check, so a change to what may be chosen can concern both.
    static const std::vector<TMembroPesquisa> membros = {
        {
            .Coluna = "SEQUENCIAL_TRANSPORTADORA",
            .Caption = "Transportadora",
            .NomeRotulo = "Label3",
            .NomeEdit = "DBEdit5",
            .NomeBotao = "SpeedButton1",
            .NomeTexto = "DBText3",
            .SqlPesquisa
            = QStringLiteral("SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Descrição\"\n"
                             "  FROM VORTA_VEN.TRANSPORTADORA T, VORTA_VEN.V_ENTIDADE E\n"
                             " WHERE T.ID_ENTIDADE = E.ID_ENTIDADE\n"
                             " ORDER BY T.RAZAO_SOCIAL"),
            .ColunaDescricao = "RAZAO_SOCIAL_TRANSPORTADORA",
            .Saida = TSaidaMembro::EntidadeAtiva,
            .Tabela = "VORTA_VEN.TRANSPORTADORA",
            .CampoDescricao = "RAZAO_SOCIAL",
            .CampoChave = "SEQUENCIAL_TRANSPORTADORA",
            .Mensagem
            = QStringLiteral("Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no "
                             "Sistema. Verificar o Cadastro de Entidades! "),
        },
        {
            .Coluna = "ALMOXARIFADO_PADRAO",
            .Caption = "Almoxarifado Padrão Venda",
            .NomeRotulo = "lblAlmoxarifadoPadrao",
            .NomeEdit = "edtAlmoxarifadoPadrao",
            .NomeBotao = "btnAlmoxarifadoPadrao",
            .NomeTexto = "txtAlmoxarifadoPadrao",
            .SqlPesquisa = QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\"\n"
                                          "  FROM VORTA_MAT.V_ALMOXARIFADO A\n"
                                          " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            .ColunaDescricao = "DESCRICAO_ALMOXARIFADO",
            .Saida = TSaidaMembro::RecusaAusente,
            // Any company's warehouse passes the exit; the lookup offers the row's own.
            .Tabela = "VORTA_MAT.V_ALMOXARIFADO",
            .CampoDescricao = "NOME",
            .CampoChave = "CODIGO_ALMOXARIFADO",
            .Mensagem = QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "),
        },
        {
            .Coluna = "NUMERO_TABELA",
            .Caption = "Tabela de Preço do Estoque",
            .NomeRotulo = "lblTabelaPrecoEstoque",
            .NomeEdit = "edtTabelaPrecoEstoque",
            .NomeBotao = "btnTabelaPrecoEstoque",
            .NomeTexto = "txtTabelaPrecoEstoque",
            .SqlPesquisa = QStringLiteral("SELECT T.NUMERO_TABELA \"Tabela\", T.DESCRICAO \"Nome\"\n"
                                          "  FROM VORTA_VEN.TABELA_PRECO T\n"
                                          " WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            .ColunaDescricao = "DESC_TABELA_PRECO",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Tabela = "VORTA_VEN.TABELA_PRECO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "NUMERO_TABELA",
            .Propria = TabelaPrecoEstoque,
            .SoComValor = true,
        },
        {
            .Coluna = "CATEGORIA_TRANSFERENCIA",
            .Caption = "Categoria Saída",
            .NomeRotulo = "lblCategoriaTransferencia",
            .NomeEdit = "edtCategoriaTransferencia",
            .NomeBotao = "btnCategoriaTransferencia",
            .NomeTexto = "txtCategoriaTransferencia",
            .SqlPesquisa = QStringLiteral(
                "SELECT /*PRG#4512*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Categoria\"\n"
                "  FROM VORTA_VEN.CATEGORIA_PEDIDO C\n"
                " WHERE C.OPERACAO = 'R'\n"
                "   AND C.ATIVA = 1"),
            .Operador = 2,
            .ColunaDescricao = "DESC_CATEGORIA_TRANSF",
            .Tabela = "VORTA_VEN.CATEGORIA_PEDIDO",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "SEQUENCIAL_CATEGORIA_PEDIDO",
            .Filtro = QStringLiteral("ativa = 1"),
            .SoComValor = true,
        },
        {
            .Coluna = "CATEGORIA_ENTRADA",
            .Caption = "Categoria Entrada",
            .NomeRotulo = "lblCategoriaEntrada",
            .NomeEdit = "edtCategoriaEntrada",
            .NomeBotao = "btnCategoriaEntrada",
            .NomeTexto = "txtCategoriaEntrada",
            .SqlPesquisa
            = QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", C.DESCRICAO \"Descrição\"\n"
                             "  FROM VORTA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                             " WHERE C.ATIVA = 1\n"
                             " ORDER BY C.DESCRICAO"),
            .ColunaDescricao = "DESCRICAO_CATEGORIA_ENTRADA",
            .Tabela = "VORTA_MAT.CATEGORIA_NOTA_ENTRADA",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "SEQUENCIAL_CATEGORIA_ENTRADA",
        },
        {
            .Coluna = "TRANSPORTADORA_TRANSFERENCIA",
            .Caption = "Transportadora ",
            .NomeRotulo = "lblTransportadoraTransferencia",
            .NomeEdit = "edtTransportadoraTransferencia",
            .NomeBotao = "btnTransportadoraTransferencia",
            .NomeTexto = "txtTransportadoraTransferencia",
            .SqlPesquisa
            = QStringLiteral("SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Descrição\"\n"
                             "  FROM VORTA_VEN.TRANSPORTADORA T, VORTA_VEN.V_ENTIDADE E\n"
                             " WHERE T.ID_ENTIDADE = E.ID_ENTIDADE\n"
                             " ORDER BY T.RAZAO_SOCIAL"),
            .ColunaDescricao = "DESC_TRANSPORTADORA_TRANSF",
            .Saida = TSaidaMembro::EntidadeAtiva,
            .Tabela = "VORTA_VEN.TRANSPORTADORA",
            .CampoDescricao = "RAZAO_SOCIAL",
            .CampoChave = "SEQUENCIAL_TRANSPORTADORA",
            .Mensagem = QStringLiteral("Atenção! Essa Transportadora (Guia Parametros Gerais / "
                                       "Transferencia) encontra-se inativada no "
                                       "Sistema. Verificar o Cadastro de Entidades! "),
        },
        {
            .Coluna = "ID_ESPECIE_COBRANCA_PADRAO",
            .Caption = "Espécie Cobrança Padrão",
            .NomeRotulo = "lblEspecieCobrancaPadrao",
            .NomeEdit = "edtEspecieCobrancaPadrao",
            .NomeBotao = "btnEspecieCobrancaPadrao",
            .NomeTexto = "txtEspecieCobrancaPadrao",
            .SqlPesquisa = QStringLiteral(
                "SELECT /*PRG#4512*/ E.ID_ESPECIE_COBRANCA \"Espécie Cobrança\", E.DESCRICAO \"Descrição\"\n"
                "  FROM VORTA_FIN.ESPECIE_COBRANCA E"),
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "DESC_ESPECIE_COBRANCA_PADRAO",
            .Tabela = "VORTA_FIN.ESPECIE_COBRANCA",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "ID_ESPECIE_COBRANCA",
            .SoComValor = true,
        },
        {
            .Coluna = "CODIGO_INDICE_TAXA_CUSTO",
            .Caption = "Índice Taxa Financeira",
            .NomeRotulo = "lblIndiceTaxaCusto",
            .NomeEdit = "edtIndiceTaxaCusto",
            .NomeBotao = "btnIndiceTaxaCusto",
            .NomeTexto = "txtIndiceTaxaCusto",
            .SqlPesquisa
            = QStringLiteral("SELECT /*PRG#4512*/ I.CODIGO_INDICE \"Código\", I.DESCRICAO \"Descrição\"\n"
                             "  FROM VORTA_FIN.INDICE I"),
            .ColunaPadrao = 1,
            .Operador = 2,
            .ColunaDescricao = "DESCRICAO_INDICE_TAXA_CUSTO",
            .Tabela = "VORTA_FIN.INDICE",
            .CampoDescricao = "DESCRICAO",
            .CampoChave = "CODIGO_INDICE",
            .SoComValor = true,
        },
        MembroCampanha("ID_API_INTEGRACAO_SMS", "API SMS", "ApiSms", "NOME_API_INTEGRACAO_SMS", false,
            "API SMS não localizada. Por favor verifique."),
        MembroCampanha("ID_AUTO_TEXTO_SMS", "Auto Texto SMS", "AutoTextoSms", "NOME_AUTO_TEXTO_SMS", true,
            "Auto Texto não localizado. Por favor verifique."),
        MembroCampanha("ID_API_INTEGRACAO_LINK_CURTO", "API Encurtador de Link", "ApiLinkCurto",
            "NOME_API_INTEGRACAO_LINK_CURTO", false,
            "API Encurtador de Link não localizada. Por favor verifique."),
        MembroCampanha("ID_AUTO_TEXTO_EMAIL_CAMPANHA", "Auto Texto E-mail", "AutoTextoEmailCampanha",
            "NOME_AUTO_TEXTO_EMAIL_CAMPANHA", true, "Auto Texto não localizado. Por favor verifique."),
        MembroCampanha("ID_AUTO_TEXTO_LIBERACAO_PRECO", "Auto Texto E-mail", "AutoTextoLiberacaoPreco",
            "DESC_AUTO_TEXTO_LIB_PRECO", true, "Auto Texto não localizado. Por favor verifique."),
        MembroSituacao("CODIGO_SITUACAO", "Situação do Cliente", "SituacaoBloqueio", "DESCRICAO_SITUACAO"),
        MembroSituacao("CODIGO_SITUACAO_INATIVO", "Situação do Cliente", "SituacaoInatividade",
            "DESCRICAO_SITUACAO_INATIVO"),
        MembroSituacao("CODIGO_SITUACAO_DESBLOQUEIO", "Situação Cliente", "SituacaoDesbloqueio",
            "DESCRICAO_SITUACAO_DESBLOQUEIO"),
        MembroSituacao("COD_SIT_CLI_PRECAD", "Situação Cliente Pré Cadastrado", "SituacaoPreCadastro",
            "DESC_SIT_CLI_PRECAD"),
        {
            .Coluna = "ID_AUTO_TEXTO",
            .Caption = "Auto Texto",
            .NomeRotulo = "lblAutoTextoLembrete",
            .NomeEdit = "edtAutoTextoLembrete",
            .NomeBotao = "btnAutoTextoLembrete",
            .NomeTexto = "txtAutoTextoLembrete",
            .SqlPesquisa
            = QStringLiteral("SELECT /*PRG #4087*/ A.ID_AUTO_TEXTO \"Código\", A.NOME \"Descrição\",\n"
                             "       A.ASSUNTO \"Assunto\"\n"
                             "  FROM VORTA.AUTO_TEXTO A\n"
                             " WHERE A.ID_PROCESSO_NOTIFICACAO = 1\n"
                             " ORDER BY A.ID_AUTO_TEXTO"),
            .ColunaDescricao = "DESC_AUTO_TEXTO_TITULO",
            .Saida = TSaidaMembro::ConsultaPropria,
            .Tabela = "VORTA.AUTO_TEXTO",
            .CampoDescricao = "NOME",
            .CampoChave = "ID_AUTO_TEXTO",
            .Filtro = QStringLiteral("ID_PROCESSO_NOTIFICACAO = 1"),
            .Mensagem = QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."),
            .TipoMensagem = vcl::mtWarning,
            .Variantes = vmF3SoHabilitado,
            .LimpaColuna = false,
            .Propria = AutoTextoLembrete,
        },
    };
    return membros;
}

const TMembroPesquisa& MembroParametrosVenda(const QString& coluna)
{
    // The registry is local to the call, but it holds just the address of the static table, so the
    // reference returned outlives it. An unknown column raises, as in Membro.
    TRegistroMembros proprios;
    proprios.Registra(MembrosParametrosVenda());
    return proprios.Membro(coluna);
}

void TRegistroMembros::Registra(const std::vector<TMembroPesquisa>& membros)
{
    // Keeps the address and copies nothing: the vector must outlive the registry, and a temporary
    // passed here would leave a dangling pointer.
    tabelas_.push_back(&membros);
}

const TMembroPesquisa& TRegistroMembros::Membro(const QString& coluna) const
{
    // Tables are searched in the order they were registered and the first match wins, so a column
    // present in two tables resolves to the earlier one. Case is ignored: "numero_tabela" finds
    // NUMERO_TABELA.
    for (const auto* tabela : tabelas_)
        for (const TMembroPesquisa& m : *tabela)
            if (coluna.compare(QLatin1String(m.Coluna), Qt::CaseInsensitive) == 0)
                return m;
    // The return type is a reference and has no value for not found, so a misspelt column ends in
    // an exception that names it.
    throw rtl::Exception(QStringLiteral("Campo de pesquisa desconhecido: ") + coluna);
}

} // namespace kalder
