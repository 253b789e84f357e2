/*
 * Builds the controls of the parameters window's tabs from small descriptor tables and attaches
 * each to its data source and its parent. A caller makes the containers first and then the
 * controls in the order they should appear, since a control joins its parent's layout when
 * SetParent runs. The functions keep no state of their own: what links two calls is the component
 * names, so a field's line must exist before NovoBotaoCampo looks it up. Lookup members also get
 * event handlers that read the window's current row, and AcrescentaPasso chains work into the
 * window's named steps.
 */
#include "vendas/controles/ControlesAbas.h"

#include "vendas/controles/JanelaParametros.h"

#include "forms/Componentes.h"

#include "rtl/Exceptions.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"
#include "vcl/DBEdit.h"
#include "vcl/SpeedButton.h"

#include "vcl/DBCheckBox.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Label.h"
#include "vcl/GroupBox.h"
#include "vcl/Panel.h"
#include "vcl/Strings.h"
#include "vcl/TextWidth.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace kalder {

vcl::TDBCheckBox* NovaCaixa(
    rtl::TComponent* dono, data::TDataSource* fonte, const TCaixaAba& caixa, vcl::TWinControl* pai)
{
    auto* c = forms::NovoLigado<vcl::TDBCheckBox>(
        dono, QLatin1String(caixa.Nome), fonte, QLatin1String(caixa.Campo));
    // The column holds text flags, so both values are set explicitly to match what the rows store.
    c->SetValueChecked(QStringLiteral("1"));
    c->SetValueUnchecked(QStringLiteral("0"));
    // An option never stored reads as off: it shows unticked, never grayed.
    c->SetNullUnchecked(true);
    c->SetCaption(QString::fromUtf8(caixa.Caption));
    c->SetParent(pai);
    return c;
}

void NovasCaixas(rtl::TComponent* dono, data::TDataSource* fonte, std::initializer_list<TCaixaAba> caixas,
    vcl::TWinControl* pai)
{
    // The list order is the order on screen, as each box goes after the ones already on the
    // parent.
    for (const TCaixaAba& c : caixas)
        NovaCaixa(dono, fonte, c, pai);
}

vcl::TDBRadioGroup* NovoGrupoOpcoes(rtl::TComponent* dono, const QString& nome, data::TDataSource* fonte,
    const char* campo, const QString& caption, std::initializer_list<TOpcaoAba> opcoes, vcl::TWinControl* pai,
    int colunas)
{
    auto* g = forms::NovoLigado<vcl::TDBRadioGroup>(dono, nome, fonte, QLatin1String(campo));
    g->SetCaption(caption);
    QStringList valores;
    // Captions and stored values are filled in the same pass so that their indexes stay aligned:
    // picking item 2 stores the third option's Valor. Adding to one list without the other would
    // shift every later option.
    for (const TOpcaoAba& o : opcoes) {
        g->Items()->Add(QString::fromUtf8(o.Caption));
        valores << QLatin1String(o.Valor);
    }
    g->SetValues(valores);
    g->SetColumns(colunas);
    // Every option of the editor is reached by keys: Tab stops at the group.
    g->SetTabStop(true);
    g->SetParent(pai);
    return g;
}

vcl::TPanel* NovoPainel(rtl::TComponent* dono, const QString& nome, vcl::TWinControl* pai, bool horizontal)
{
    auto* p = rtl::Novo<vcl::TPanel>(dono, nome);
    p->SetBevelOuter(vcl::bvNone);
    // The cast gives both branches of the conditional one pointer type, QBoxLayout*. Constructing
    // the layout with the panel as parent also installs it and hands over its ownership.
    QBoxLayout* l = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(p)) : new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    p->SetParent(pai);
    return p;
}

vcl::TGroupBox* NovoGrupo(
    rtl::TComponent* dono, const QString& nome, const QString& caption, vcl::TWinControl* pai)
{
    auto* g = rtl::Novo<vcl::TGroupBox>(dono, nome);
    g->SetCaption(caption);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(2);
    g->SetParent(pai);
    return g;
}

QBoxLayout* LayoutVertical(vcl::TWinControl* pai)
{
    QWidget* w = pai->Widget();
    // A box layout already there is returned as it is, with its own direction and margins, so a
    // repeated call on the same container gives the same layout.
    if (auto* l = qobject_cast<QBoxLayout*>(w->layout()))
        return l;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(2);
    return l;
}

void Preenche(vcl::TWinControl* pai)
{
    // Call this after the last control, because one added later lands beyond the stretch. Without
    // a box layout it does nothing.
    if (auto* l = qobject_cast<QBoxLayout*>(pai->Widget()->layout()))
        l->addStretch(1);
}

namespace {

// The bands of a banded grid, one per caption in order of first appearance;
// the view places each column in its band.
QStringList Bandas(std::initializer_list<TColunaAba> colunas)
{
    QStringList bandas;
    for (const TColunaAba& c : colunas) {
        // A column without a band counts as the empty caption. Bands A, none, A, B give the list
        // A, "", B, so the columns take positions 0, 1, 0 and 2.
        const QString banda = c.Banda ? QString::fromUtf8(c.Banda) : QString();
        if (!bandas.contains(banda))
            bandas << banda;
    }
    return bandas;
}

} // namespace

vcl::TcxGrid* NovaGrade(rtl::TComponent* dono, const QString& nome, data::TDataSource* fonte,
    std::initializer_list<TColunaAba> colunas, vcl::TWinControl* pai,
    std::initializer_list<const char*> editaveis)
{
    auto* grade = rtl::Novo<vcl::TcxGrid>(dono, nome);
    // One column that names a band is enough to make the whole grid banded.
    const bool comBandas
        = std::any_of(colunas.begin(), colunas.end(), [](const TColunaAba& c) { return c.Banda; });
    const QStringList bandas = comBandas ? Bandas(colunas) : QStringList();
    vcl::TcxGridTableView* visao = nullptr;
    vcl::TcxGridDBBandedTableView* bandada = nullptr;
    if (comBandas) {
        bandada = grade->CreateView<vcl::TcxGridDBBandedTableView>();
        // The bands are added before any column, in list order, because a column's position is an
        // index into this same list.
        for (const QString& b : bandas)
            bandada->Bands()->Add()->SetCaption(b);
        visao = bandada;
    } else {
        visao = grade->CreateView<vcl::TcxGridDBTableView>();
    }
    visao->SetName(
        nome + (comBandas ? QStringLiteral("DBBandedTableView1") : QStringLiteral("DBTableView1")));
    visao->DataController()->SetDataSource(fonte);
    // Editing has two gates: the view opens when at least one column is editable, and each column
    // is then opened or closed on its own below.
    visao->OptionsData.Editing = editaveis.size() > 0;
    visao->OptionsData.Inserting = false;
    visao->OptionsData.Deleting = false;
    visao->OptionsView.GroupByBox = false;
    visao->OptionsView.ColumnAutoWidth = true;
    for (const TColunaAba& c : colunas) {
        vcl::TcxGridColumn* coluna = visao->CreateColumn();
        // The name joins grid, view and field: grid "grdX" with field "VALOR" and no bands gives
        // "grdXDBTableView1VALOR".
        coluna->SetName(visao->Name() + QLatin1String(c.Campo));
        coluna->SetFieldName(QLatin1String(c.Campo));
        coluna->SetCaption(QString::fromUtf8(c.Caption));
        // The widths share the grid out: each column gets at least its caption's.
        coluna->SetWidth(std::max(
            coluna->Width(), QFontMetrics(QApplication::font()).horizontalAdvance(coluna->Caption()) + 16));
        if (bandada)
            static_cast<vcl::TcxGridBandedColumn*>(coluna)->SetPosition(
                bandas.indexOf(c.Banda ? QString::fromUtf8(c.Banda) : QString()));
        bool editavel = false;
        // The match is exact and case-sensitive, so an entry that differs from Campo in case
        // leaves its column read-only.
        for (const char* e : editaveis)
            editavel = editavel || qstrcmp(e, c.Campo) == 0;
        coluna->Options.Editing = editavel;
    }
    grade->Levels()->Add()->SetGridView(visao);
    grade->SetParent(pai);
    return grade;
}

vcl::TcxGridTableView* VisaoDaGrade(vcl::TcxGrid* grade)
{
    // NovaGrade adds a single level, so item 0 holds its view, banded or not. The result is null
    // when the view is of another kind.
    return dynamic_cast<vcl::TcxGridTableView*>(grade->Levels()->Items(0)->GridView());
}

vcl::TDBEdit* NovoCampoAba(TJanelaParametros& janela, const QString& nome, const char* coluna,
    const char* caption, vcl::TWinControl* pai, int largura)
{
    rtl::TComponent* dono = &janela;
    auto* linha = NovoPainel(dono, nome + QStringLiteral("Linha"), pai, true);
    // mid(3) drops a three-letter prefix: "edtPrazo" gives the label "lblPrazo" and the line
    // "edtPrazoLinha".
    auto* rotulo = forms::NovoRotulo(dono, QStringLiteral("lbl") + nome.mid(3), QString::fromUtf8(caption));
    rotulo->SetAlignment(vcl::taRightJustify);
    // A longer caption widens its label.
    rotulo->Widget()->setFixedWidth(
        std::max(175, vcl::TextAdvance(*rotulo->Widget(), rotulo->Caption()) + 4));
    rotulo->SetParent(linha);
    auto* edit = forms::NovoLigado<vcl::TDBEdit>(
        dono, nome, janela.F_ParametrosVenda->dsMainTable, QLatin1String(coluna));
    edit->Widget()->setFixedWidth(largura);
    edit->SetParent(linha);
    rotulo->SetFocusControl(edit);
    // The stretch keeps label and edit to the left and must stay the line's last item, since
    // NovoBotaoCampo places its button relative to it.
    Preenche(linha);
    return edit;
}

vcl::TSpeedButton* NovoBotaoCampo(TJanelaParametros& janela, const QString& nome, vcl::TDBEdit* edit)
{
    auto* botao = rtl::Novo<vcl::TSpeedButton>(&janela, nome);
    botao->SetCaption(QStringLiteral("..."));
    botao->SetFlat(true);
    botao->Widget()->setFixedSize(21, 21);
    // Finds the line by the name NovoCampoAba gave it, so `edit` must come from there and keep its
    // name.
    auto* linha
        = dynamic_cast<vcl::TWinControl*>(janela.FindComponent(edit->Name() + QStringLiteral("Linha")));
    botao->SetParent(linha);
    // Before the line's free space.
    auto* l = qobject_cast<QBoxLayout*>(linha->Widget()->layout());
    l->removeWidget(botao->Widget());
    // With label, edit and stretch in the line, the count after the removal is 3 and the button
    // goes in at index 2, ahead of the stretch. A second button would follow the first.
    l->insertWidget(l->count() - 1, botao->Widget());
    return botao;
}

TControlesMembro NovoMembro(
    TJanelaParametros* janela, data::TDataSource* fonte, const char* coluna, vcl::TWinControl* pai)
{
    // The member comes from the window's registry by column, so it must be registered before this
    // call. The F3 key stays on and no tab is passed.
    return NovoMembro(janela, fonte, janela->Membros.Membro(QLatin1String(coluna)), pai);
}

TControlesMembro NovoMembro(TCF_DetailGridXE* janela, data::TDataSource* fonte, const TMembroPesquisa& membro,
    vcl::TWinControl* pai, bool f3, TAbaComMembros* aba)
{
    // The handlers keep a reference to the member, not a copy, so it must outlive the controls.
    // The control set `c` is local and is therefore captured by value.
    const TMembroPesquisa& m = membro;
    TControlesMembro c = CriaMembro({janela, janela->MainTable, aba}, m, fonte, pai);
    // The row is the window's at the time of the event: the protocol hands it over later.
    c.Botao->OnClick = [janela, &m, c, aba](vcl::TObject*) mutable {
        CliqueMembro({janela, janela->MainTable, aba}, m, c);
    };
    if (f3)
        c.Edit->OnKeyDown = [janela, &m, c, aba](vcl::TObject*, int& tecla, vcl::TShiftState) mutable {
            TeclaMembro({janela, janela->MainTable, aba}, m, c, tecla);
        };
    c.Edit->OnExit = [janela, &m, c, aba](vcl::TObject*) mutable {
        SaidaMembro({janela, janela->MainTable, aba}, m, c);
    };
    return c;
}

void AcrescentaPasso(std::vector<TPassoJanela>& passos, const QString& nome, std::function<void()> passo)
{
    // Only the first step with the name is filled.
    for (TPassoJanela& p : passos) {
        if (p.Nome != nome)
            continue;
        if (!p.Passo) {
            p.Passo = std::move(passo);
        } else {
            // The old body is moved into the new one, so fills run in the order they were made: a
            // third call wraps the first two and runs after them. An exception in an earlier body
            // keeps the later ones from running.
            p.Passo = [antes = std::move(p.Passo), depois = std::move(passo)] {
                antes();
                depois();
            };
        }
        return;
    }
    // Steps are never created here, so a misspelt name fails at once instead of leaving work that
    // would not run.
    throw rtl::Exception(QStringLiteral("Passo desconhecido: ") + nome);
}

} // namespace kalder
