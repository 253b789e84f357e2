/*
 * Builds and runs the lookup fields of the sales parameters, each a label, a code edit, a search
 * button and a description. A descriptor holds a field's names, SQL and exit rule, so the same
 * functions serve different columns. A click or F3 opens the search and writes the chosen code to
 * the row, then normally runs the exit check, which looks up the description and may refuse the
 * code. The functions share the row and window held in TJanelaMembro, and some refusals abort to
 * stop whatever called them.
 */
#include "vendas/ParametrosVendaMembros.h"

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

#include <QHBoxLayout>

namespace kalder {

namespace {

const int kF3 = 114;
const QString kEmpresa = QStringLiteral("CODIGO_EMPRESA");

data::TField* Campo(const TJanelaMembro& j, const char* nome)
{
    return j.Linha->FieldByName(QLatin1String(nome));
}

// The row's company as a number: what a member's SQL filters by, never typed text.
double EmpresaDaLinha(const TJanelaMembro& j)
{
    return j.Linha->FieldByName(kEmpresa)->AsFloat();
}

// Fields take values only while the row is in edit or insert, so the writers here call this first.
// A row being inserted keeps its state.
void EmEdicao(data::TDataSet& linha)
{
    if (linha.State() != data::dsEdit && linha.State() != data::dsInsert)
        linha.Edit();
}

// In the VCL, SetFocus raises on a hidden or disabled control, so one that cannot take the focus
// is passed over.
void Foca(vcl::TWinControl* c)
{
    if (c && c->CanFocus())
        c->SetFocus();
}

void Mensagem(const TJanelaMembro& j, const QString& texto, vcl::TMsgDlgType tipo)
{
    j.Janela->Application()->MessageDlg(texto, tipo, {vcl::mbOK});
}

// BuscaValor of the member's exit check on `chave`.
rtl::Variant Busca(const TJanelaMembro& j, const TMembroPesquisa& m, const char* campo, double chave)
{
    QList<TValorCondicao> valores;
    // The company is bound only when the filter names the parameter, in whatever letter case.
    if (m.Filtro.contains(QLatin1String(":CODIGO_EMPRESA"), Qt::CaseInsensitive))
        valores.append({kEmpresa, EmpresaDaLinha(j)});
    return BuscaValor(j.Janela, QLatin1String(m.Tabela), QLatin1String(campo), QLatin1String(m.CampoChave),
        chave, m.Filtro, valores);
}

// Puts the row in edit even if the description turns out the same. A lookup that found nothing
// leaves the column null, not with the old text.
void Descreve(const TJanelaMembro& j, const TMembroPesquisa& m, const rtl::Variant& descricao)
{
    EmEdicao(*j.Linha);
    Campo(j, m.ColunaDescricao)->SetValue(descricao.IsNull() ? rtl::Variant::Null() : descricao);
}

// Clears what a refused code leaves, then puts the user back in the edit.
void LimpaRecusado(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c, bool limpaColuna)
{
    EmEdicao(*j.Linha);
    // When the column is not cleared, the refused code stays in the row and only its description
    // goes.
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
    // Blank is accepted, not refused. It is judged by the edit's text because a null column would
    // read as 0 and be looked up as code 0.
    if (c.Edit->Text().trimmed().isEmpty()) {
        EmEdicao(*j.Linha);
        if (m.LimpaColuna)
            Campo(j, m.Coluna)->Clear();
        Campo(j, m.ColunaDescricao)->Clear();
        return true;
    }
    // The key comes from the column, not the text, so the edit must have passed its value to the
    // row before this runs.
    const rtl::Variant d = Busca(j, m, m.CampoDescricao, Campo(j, m.Coluna)->AsFloat());
    if (d.IsNull()) {
        Mensagem(j, mensagem, tipo);
        LimpaRecusado(j, m, c, m.LimpaColuna);
        return false;
    }
    Descreve(j, m, d);
    return true;
}

} // namespace

QString TextoLayoutInexistente(const QString& codigo)
{
    return QStringLiteral("Layout (") + codigo + QStringLiteral(") inexistente! Por favor, verifique!");
}

QString TextoLayoutInativo(const QString& codigo)
{
    return QStringLiteral("O Layout (") + codigo
        + QStringLiteral(") encontra-se inativo! Por favor, verifique! ");
}

// The window owns the panel and its controls; the caller receives plain pointers to them, not
// ownership.
TControlesMembro CriaMembro(const TJanelaMembro& janela, const TMembroPesquisa& membro,
    data::TDataSource* fonte, vcl::TWinControl* pai)
{
    rtl::TComponent* dono = janela.Janela;
    auto* linha = rtl::Novo<vcl::TPanel>(dono, QLatin1String(membro.NomeEdit) + QStringLiteral("Linha"));
    linha->SetBevelOuter(vcl::bvNone);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 1, 0, 1);
    TControlesMembro c;
    c.Rotulo = forms::NovoRotulo(dono, QLatin1String(membro.NomeRotulo), QString::fromUtf8(membro.Caption));
    c.Edit = forms::NovoLigado<vcl::TDBEdit>(
        dono, QLatin1String(membro.NomeEdit), fonte, QLatin1String(membro.Coluna));
    c.Botao = rtl::Novo<vcl::TSpeedButton>(dono, QLatin1String(membro.NomeBotao));
    c.Texto = forms::NovoLigado<vcl::TDBText>(
        dono, QLatin1String(membro.NomeTexto), fonte, QLatin1String(membro.ColunaDescricao));
    c.Rotulo->SetAlignment(vcl::taRightJustify);
    c.Rotulo->SetFocusControl(c.Edit);
    // The line's layout keeps the sizes of the form.
    c.Rotulo->Widget()->setFixedWidth(150);
    c.Edit->Widget()->setFixedWidth(68);
    c.Botao->SetFlat(true);
    c.Botao->Widget()->setFixedSize(21, 21);
    c.Botao->SetCaption(QStringLiteral("..."));
    c.Texto->Font()->SetName(QStringLiteral("MS Sans Serif"));
    c.Texto->Font()->SetSize(8);
    c.Texto->Font()->SetColor(vcl::clNavy);
    c.Texto->Font()->SetStyle(vcl::fsBold);
    // The order matters: label, edit and button come first, which makes the description index 3
    // for the stretch below.
    for (vcl::TControl* controle :
        {static_cast<vcl::TControl*>(c.Rotulo), static_cast<vcl::TControl*>(c.Edit),
            static_cast<vcl::TControl*>(c.Botao), static_cast<vcl::TControl*>(c.Texto)})
        controle->SetParent(linha);
    // Comes after the controls are placed, because a box layout can only stretch an item it
    // already has. The description takes the width that the fixed-size controls leave.
    caixa->setStretch(3, 1);
    linha->SetParent(pai);
    return c;
}

void CliqueMembro(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    if (!(m.Variantes & vmSemFoco))
        Foca(c.Edit);
    if (m.Variantes & vmEstadoEdicao)
        EmEdicao(*j.Linha);
    // The search window is shared and found by its component name; it must exist before the first
    // click, or the exception below is raised.
    auto* pesquisa = dynamic_cast<forms::TF_PesquisaGlobalXE*>(
        j.Janela->Application()->FindComponent(QStringLiteral("F_PesquisaGlobalXE")));
    if (!pesquisa)
        throw rtl::Exception(QStringLiteral("Tela de pesquisa não encontrada."));
    forms::TParametrosPesquisa valores;
    if (m.SqlPesquisa.contains(QLatin1String(":CODIGO_EMPRESA"), Qt::CaseInsensitive))
        valores.append({kEmpresa, EmpresaDaLinha(j)});
    const rtl::Variant escolha = pesquisa->Open(
        m.SqlPesquisa, m.Resultado, m.ColunaPadrao, m.Operador, forms::pgWordSearch, {}, valores);
    // A cancelled search leaves code and description alone, though vmEstadoEdicao may already have
    // put the row in edit.
    if (escolha.IsNull())
        return;
    EmEdicao(*j.Linha);
    Campo(j, m.Coluna)->SetValue(escolha);
    // These members take the choice as it is: the description is fetched here and the exit check,
    // with its refusals, is skipped.
    if (m.Variantes & vmGravaCodigoEDescricao) {
        Descreve(j, m, Busca(j, m, m.CampoDescricao, Campo(j, m.Coluna)->AsFloat()));
        return;
    }
    // A picked code goes through the same check as a typed one, so it can still be refused, and an
    // abort there leaves this method too.
    SaidaMembro(j, m, c);
}

void TeclaMembro(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c, int& tecla)
{
    if (tecla != kF3)
        return;
    // Keeps F3 from reaching a search whose button is disabled, for the members that ask for it.
    if ((m.Variantes & vmF3SoHabilitado) && !c.Botao->Enabled())
        return;
    CliqueMembro(j, m, c);
}

void SaidaMembro(const TJanelaMembro& j, const TMembroPesquisa& m, TControlesMembro& c)
{
    switch (m.Saida) {
    case TSaidaMembro::Nenhuma:
        return;
    case TSaidaMembro::ConsultaPropria:
        m.Propria(j, m, c);
        return;
    case TSaidaMembro::Descreve:
        // Nothing is refused here: an unknown code just ends up with a null description.
        Descreve(j, m, Busca(j, m, m.CampoDescricao, Campo(j, m.Coluna)->AsFloat()));
        return;
    case TSaidaMembro::RecusaAusente:
        if (!DescreveOuRecusa(j, m, c, m.Mensagem, m.TipoMensagem))
            rtl::Abort();
        return;
    case TSaidaMembro::Avisa:
        // The result is ignored, so the user sees the message and the fields are cleared, but the
        // exit goes on without an abort.
        DescreveOuRecusa(j, m, c, m.Mensagem, m.TipoMensagem);
        return;
    case TSaidaMembro::LayoutAtivo: {
        // Taken before the check, which may clear the column the edit is bound to; both messages
        // quote the code as typed.
        const QString codigo = c.Edit->Text();
        if (!DescreveOuRecusa(j, m, c, TextoLayoutInexistente(codigo), vcl::mtError))
            rtl::Abort();
        // A blank code has already passed the check above and has no layout to test.
        if (codigo.trimmed().isEmpty() || LayoutAtivo(j.Janela, Campo(j, m.Coluna)->AsFloat()) != 0)
            return;
        Mensagem(j, TextoLayoutInativo(codigo), vcl::mtError);
        // The row is in edit by now, since the check has just written the description. The code
        // itself stays in the column, and the focus goes back whatever VoltaFoco says.
        Campo(j, m.ColunaDescricao)->Clear();
        Foca(c.Edit);
        rtl::Abort();
    }
    case TSaidaMembro::EntidadeAtiva: {
        const double chave = Campo(j, m.Coluna)->AsFloat();
        Descreve(j, m, Busca(j, m, m.CampoDescricao, chave));
        // An empty or unknown code is accepted with an empty description.
        if (Campo(j, m.ColunaDescricao)->AsString().isEmpty())
            return;
        // The active state belongs to the entity, so a second lookup on the same key fetches its
        // id. A null id becomes empty text and then 0.
        const rtl::Variant entidade = Busca(j, m, "ID_ENTIDADE", chave);
        if (EntidadeAtiva(j.Janela, rtl::VarToStr(entidade).toDouble()) == 0)
            forms::Recusa(j.Janela, m.Mensagem, m.TipoMensagem);
        return;
    }
    }
}

const std::vector<TMembroPesquisa>& MembrosParametrosVenda()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The carrier's search joins V_ENTIDADE and so lists only carriers with an entity there. Its
    // SQL does not name :CODIGO_EMPRESA, so no company is bound to the search.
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
    };
    return membros;
}

// Letter case does not matter: "sequencial_transportadora" finds the carrier. An unknown column
// raises instead of returning a default, so callers need no test on the result.
const TMembroPesquisa& MembroParametrosVenda(const QString& coluna)
{
    for (const TMembroPesquisa& m : MembrosParametrosVenda())
        if (coluna.compare(QLatin1String(m.Coluna), Qt::CaseInsensitive) == 0)
            return m;
    throw rtl::Exception(QStringLiteral("Campo de pesquisa desconhecido: ") + coluna);
}

} // namespace kalder
