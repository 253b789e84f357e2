// The detail window on a 1366x768 screen: the window with its title bar
// fits, and on every tab and sub-tab each caption shows whole inside a
// control that lies inside its parent.

#include "VendasFixture.h"
#include "support/CaseName.h"

#include "vendas/U_ParametrosVendaDetalhe.h"

#include "vcl/Control.h"
#include "vcl/CxDBVerticalGrid.h"
#include "vcl/CxVerticalGridRow.h"
#include "vcl/Form.h"
#include "vcl/PageControl.h"
#include "vcl/TabSheet.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using kalder::TF_ParametrosVendaDetalhe;
using vcl::TForm;

// The screen of the users' workstations.
const QSize kTela(1366, 768);

// One case for each tab, because a widget on a page that is not showing is not visible and would
// be skipped by the checks.
struct CasoAba
{
    // Becomes the test's suffix, so it stays plain letters and digits, while the captions of the
    // path keep their accents and blanks.
    const char* name;
    const char* Caminho;
};

// Every tab and sub-tab that holds controls of its own, as the path of
// captions from the window's tab ("|" between them: captions hold "/"); the
// tabs above it show with it.
const CasoAba kAbas[] = {
    {"GeraisTransferencia", "Parâmetros Gerais|Transferência"},
    {"GeraisPreCadastro", "Parâmetros Gerais|Pré-Cadastro de Cliente"},
    {"GeraisPermissoes", "Parâmetros Gerais|Permissões"},
    {"EstoqueGeral", "Estoque|Geral"},
    {"EstoqueCategorias", "Estoque|Categorias Habilitadas"},
    {"PedidoWeb", "Pedido|Pedido WEB"},
    {"PedidoTabelaGeral", "Pedido|Tabela de Preço|Geral"},
    {"PedidoTabelaFilha", "Pedido|Tabela de Preço|Atualização Tabela Filha"},
    {"PedidoCusto", "Pedido|Custo Produto"},
    {"PedidoSintegra", "Pedido|Sintegra"},
    {"PedidoCancelamento", "Pedido|Cancelamento Pedido"},
    {"PedidoDataEntregaValidar", "Pedido|Data Entrega|Validar Data Entrega no Pedido"},
    {"PedidoDataEntregaExcecoes", "Pedido|Data Entrega|Exceções"},
    {"PedidoCampanha", "Pedido|Campanha Venda"},
    {"PedidoHorario", "Pedido|Horário Digitação"},
    {"PedidoFechamento", "Pedido|Fechamento Pedido"},
    {"PedidoFormaExpedicao", "Pedido|Forma Expedição"},
    {"FaturamentoEspecie", "Faturamento|Espécie / Série Notas Fiscais"},
    {"FaturamentoCancelamento", "Faturamento|Cancelamento Nota"},
    {"FaturamentoArquivo", "Faturamento|Arquivo Expedição"},
    {"FaturamentoNfeGeral", "Faturamento|Nota Fiscal Eletrônica|Geral"},
    {"FaturamentoNfeContingencia", "Faturamento|Nota Fiscal Eletrônica|Autorização Pedido Contingência"},
    {"FaturamentoNfeXml", "Faturamento|Nota Fiscal Eletrônica|Autorização Download XML"},
    {"FaturamentoFundeinfra", "Faturamento|Fundeinfra"},
    {"FaturamentoImportacao", "Faturamento|Importação Nota Saída (Genérica)"},
    {"FaturamentoDanfe", "Faturamento|Dados Adicionais Danfe"},
    {"FaturamentoVolume", "Faturamento|Volume por Produto"},
    {"FaturamentoObservacoes", "Faturamento|Observações Nota"},
    {"FaturamentoFreteGeral", "Faturamento|Frete|Geral"},
    {"FaturamentoFreteModalidade", "Faturamento|Frete|Modalidade"},
    {"FreteTitulosPagar", "Frete|Entradas - CTRC|Títulos a Pagar"},
    {"FreteNotasEntrada", "Frete|Entradas - CTRC|Notas de Entrada"},
    {"FreteTituloReceber", "Frete|Saídas - CTRC|Título a Receber"},
    {"FreteNotasSaida", "Frete|Saídas - CTRC|Notas de Saída"},
    {"FreteObservacao", "Frete|Observação"},
    {"FreteCte", "Frete|CT-e"},
    {"FreteNaturezaCtrc", "Frete|Natureza Operação - CTRC"},
    {"FreteNaturezaEntrada", "Frete|Natureza Operação - Nota de Entrada"},
    {"FreteFechamento", "Frete|Fechamento Frete de Venda"},
    {"Expedicao", "Expedição"},
    {"RecepcaoGeral", "Recepção de Produtos|Geral"},
    {"RecepcaoDevolucao", "Recepção de Produtos|Devolução Entrada Física"},
    {"RecepcaoPermissoes", "Recepção de Produtos|Permissões"},
    {"Icms", "ICMS"},
    {"CreditoBloqueio", "Crédito e Cobrança|Bloqueio / Desbloqueio Cliente"},
    {"CreditoAcumulo", "Crédito e Cobrança|Maior Acúmulo (CISP) / Maior Exposição Cliente"},
    {"CreditoAnalise", "Crédito e Cobrança|Análise Crédito"},
    {"CreditoCobranca", "Crédito e Cobrança|Acompanhamento de Cobrança"},
    {"CreditoLembrete", "Crédito e Cobrança|Lembrete Vencimento"},
    {"Certificado", "Certificado Inspeção Sanitária"},
    {"Devolucao", "Devolução Nota de Saída"},
    {"IntegracaoRoteirizacao", "Integração|Sistema de Roteirização"},
    {"IntegracaoRavex", "Integração|Sistema Monitoramento|Ravex 1.0"},
    {"IntegracaoPathFind", "Integração|Sistema Monitoramento|PathFind"},
    {"IntegracaoTrafegus", "Integração|Sistema Monitoramento|Trafegus"},
    {"IntegracaoRavex2", "Integração|Sistema Monitoramento|Ravex 2.0"},
    {"IntegracaoApisul", "Integração|Sistema Monitoramento|Apisul"},
    {"IntegracaoSafeTrace", "Integração|Safe Trace - Garantia Procedência"},
    {"IntegracaoJcom", "Integração|JCOM"},
    {"IntegracaoPreCadastro", "Integração|Integração Pré Cadastro Cliente"},
    {"IntegracaoMultiCte", "Integração|Multi CTe"},
};

// Gives the text as it is painted, so that widths are measured without the shortcut marks. A
// doubled "&" stands for a real one and is parked as \x01 while the single ones are removed: "A &&
// &B" becomes "A & B". Removing the marks first would lose the real ampersand too.
QString SemAtalho(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

// Where a widget is, for the failure's text.
std::string Onde(const QWidget* w)
{
    // Climbs from the widget to just below the window and puts each name in front, so the path
    // reads from the outside in. Unnamed widgets and the ones Qt names for itself, starting with
    // "qt_", are left out because they do not help to find the control.
    QStringList nomes;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            nomes.prepend(p->objectName());
    return nomes.join(QLatin1Char('/')).toStdString();
}

// The NF-e radio panel is another change's.
bool Excluido(const QWidget* w)
{
    // Starts at the widget itself and goes up, so the panel and all it contains are excluded, at
    // any depth.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->objectName() == QLatin1String("pnlGruposNfe"))
            return true;
    return false;
}

// The two static checks each return one line of text for every problem found. An empty list means
// that the tab passes, and a failure prints all the lines at once instead of stopping at the
// first.
class LayoutAba : public vendastest::VendasTest, public ::testing::WithParamInterface<CasoAba>
{
protected:
    // Each caption of the window's visible check boxes, radio buttons,
    // labels, group boxes, tabs and grid captions that its place cuts.
    static QStringList Cortados(TF_ParametrosVendaDetalhe& d)
    {
        QStringList cortados;
        // Reports a text only when it needs more than it has; an exact fit passes. The two numbers
        // are widths in pixels, except for a label that wraps, which is compared by height.
        auto corta = [&](const QWidget* w, const QString& texto, int precisa, int tem) {
            if (precisa > tem)
                cortados << QStringLiteral("%1 \"%2\" needs %3, has %4")
                                .arg(QString::fromStdString(Onde(w)), texto)
                                .arg(precisa)
                                .arg(tem);
        };
        for (QWidget* w : d.findChildren<QWidget*>()) {
            // `isVisible` is false for anything under a hidden parent, so this limits the check to
            // the tab brought to the front by the test and to what surrounds it.
            if (!w->isVisible() || Excluido(w))
                continue;
            // Only check boxes and radio buttons are measured here. Other buttons match no branch
            // of the chain and are passed over.
            if (auto* caixa = qobject_cast<QAbstractButton*>(w);
                caixa && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
                const QString texto = SemAtalho(caixa->text());
                if (texto.isEmpty())
                    continue;
                // The style is asked how much of the control is left for the text beside the
                // indicator. The option takes its state from the control, since the answer depends
                // on the size and the style in use. A caption of 120 pixels in a contents area of
                // 118 is reported even if the whole control is wider.
                QStyleOptionButton opcao;
                opcao.initFrom(caixa);
                opcao.text = caixa->text();
                const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
                const QRect conteudo = caixa->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opcao, caixa);
                corta(w, texto, caixa->fontMetrics().horizontalAdvance(texto), conteudo.width());
            } else if (auto* rotulo = qobject_cast<QLabel*>(w)) {
                // A label set to rich text is skipped: its string holds markup, whose width says
                // nothing about what is painted.
                const QString texto = SemAtalho(rotulo->text());
                if (texto.isEmpty() || rotulo->textFormat() == Qt::RichText)
                    continue;
                // The contents rectangle already leaves out the frame; the label's own margin is
                // taken off on both sides. A label 100 wide with no frame and a margin of 2 has 96
                // left.
                const int tem = rotulo->contentsRect().width() - 2 * rotulo->margin();
                // A wrapping label may be narrower than its text, so the question is whether the
                // lines it needs at its present width fit its height.
                if (rotulo->wordWrap())
                    corta(w, texto, rotulo->heightForWidth(rotulo->width()), rotulo->height());
                else
                    corta(w, texto, rotulo->fontMetrics().horizontalAdvance(texto), tem);
            } else if (auto* grupo = qobject_cast<QGroupBox*>(w); grupo && !grupo->title().isEmpty()) {
                // The title gets an allowance of 16 pixels on top of its text: one of 100 needs a
                // box at least 116 wide.
                const QString texto = SemAtalho(grupo->title());
                corta(w, texto, grupo->fontMetrics().horizontalAdvance(texto) + 16, grupo->width());
            } else if (auto* pc = qobject_cast<QTabWidget*>(w)) {
                // The tab rectangles come from the page control, so a tab widget of another class
                // gives null and the loop does not run.
                auto* paginas = dynamic_cast<vcl::TPageControl*>(pc);
                QTabBar* barra = pc->tabBar();
                for (int i = 0; paginas && i < pc->count(); ++i) {
                    // A hidden tab paints no caption, so it is not measured.
                    if (!pc->isTabVisible(i))
                        continue;
                    const QRect r = paginas->TabRect(i);
                    const QString texto = SemAtalho(pc->tabText(i));
                    // The text plus 8 pixels must fit the tab's width. A tab can be wide enough
                    // and still lie outside the bar, so its position is checked separately below.
                    corta(w, texto, barra->fontMetrics().horizontalAdvance(texto) + 8, r.width());
                    if (!barra->rect().contains(r))
                        cortados << QStringLiteral("%1 tab \"%2\" outside its bar")
                                        .arg(QString::fromStdString(Onde(w)), texto);
                }
            } else if (auto* arvore = qobject_cast<QTreeView*>(w)) {
                Captions(arvore, corta);
            }
        }
        return cortados;
    }

    // A tree's captions: its visible header's sections and, on a vertical
    // grid (no header), each row's caption in the first column.
    template <class Corta> static void Captions(QTreeView* arvore, Corta& corta)
    {
        QAbstractItemModel* modelo = arvore->model();
        // A tree without a model has no caption to measure.
        if (!modelo)
            return;
        // Item views keep the focus frame's margin plus one pixel on each side of a cell's text.
        // With a margin of 2 that takes 2 * (2 + 1) = 6 pixels from the column.
        const int margem
            = 2 * (arvore->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, arvore) + 1);
        QHeaderView* cabecalho = arvore->header();
        if (cabecalho->isVisible()) {
            // The header's sections have a margin of their own on both sides, which differs from
            // that of the cells.
            const int folga
                = 2 * cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
            for (int s = 0; s < modelo->columnCount(); ++s) {
                if (cabecalho->isSectionHidden(s))
                    continue;
                const QString texto = modelo->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
                if (texto.isEmpty())
                    continue;
                // The section's size is compared, not its visible part, so a column scrolled out
                // of view is not reported for that.
                corta(cabecalho, texto, cabecalho->fontMetrics().horizontalAdvance(texto) + folga,
                    cabecalho->sectionSize(s));
            }
            // Where a header shows, the captions are in it and the rows are data, which may be
            // cut, so the rows are not examined.
            return;
        }
        // Every row shown, as the grid expands them.
        for (QWidget* p = arvore->parentWidget(); p; p = p->parentWidget())
            if (auto* grade = dynamic_cast<vcl::TcxDBVerticalGrid*>(p)) {
                // The rows are opened before measuring because a row inside a collapsed one has an
                // empty rectangle and would be reported as having no room.
                for (vcl::TcxCustomRow* linha : grade->AllRows())
                    grade->ExpandRow(linha, true);
                // Only the nearest grid around the tree owns these rows.
                break;
            }
        // Lets the expansion and the layout it causes take effect before any rectangle is read.
        QCoreApplication::processEvents();
        // Held in a `std::function` because the lambda has to call itself to go down through the
        // rows' children.
        std::function<void(const QModelIndex&)> percorre = [&](const QModelIndex& pai) {
            for (int r = 0; r < modelo->rowCount(pai); ++r) {
                // A hidden row is skipped with everything below it.
                if (arvore->isRowHidden(r, pai))
                    continue;
                const QModelIndex i = modelo->index(r, 0, pai);
                const QString texto = i.data(Qt::DisplayRole).toString();
                // A row may have its own font, such as a bold category. It is measured with that
                // one, since the tree's font would give a width that is too small.
                const QVariant fonte = i.data(Qt::FontRole);
                const QFontMetrics fm(fonte.isValid() ? fonte.value<QFont>() : arvore->font());
                // The rectangle of column 0 leaves out the indentation, so deeper rows have less
                // room for the same caption.
                if (!texto.isEmpty())
                    corta(arvore, texto, fm.horizontalAdvance(texto) + margem, arvore->visualRect(i).width());
                percorre(i);
            }
        };
        percorre(QModelIndex());
    }

    // The window's controls squeezed below their size or sticking out of
    // the widget they are in.
    static QStringList ForaDoPai(TF_ParametrosVendaDetalhe& d)
    {
        QStringList fora;
        for (rtl::TComponent* c : d.Components()) {
            // The window's components include ones that are not controls, and those have no widget
            // to check.
            auto* controle = dynamic_cast<vcl::TControl*>(c);
            QWidget* w = controle ? controle->Widget() : nullptr;
            if (!w || w == &d || !w->isVisible() || Excluido(w))
                continue;
            QWidget* pai = w->parentWidget();
            // Inside a scroll area the content may be larger than the view, since the user can
            // scroll to it, so sticking out of the viewport is not a problem there.
            if (!pai || qobject_cast<QAbstractScrollArea*>(pai->parentWidget()))
                continue;
            // Squeezed below what it needs, it cuts its own contents.
            // (a layout's minimum: the set one, else the widget's hint)
            QSize precisa = w->minimumSizeHint();
            // An Ignored policy tells the layout to disregard the widget's hint in that direction,
            // so being smaller than it is allowed.
            if (w->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
                precisa.setWidth(0);
            if (w->sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
                precisa.setHeight(0);
            // A minimum set on the widget replaces the hint, even when it is smaller. With a hint
            // of 80x22 and a minimum width of 60, the control needs 60x22.
            if (w->minimumWidth() > 0)
                precisa.setWidth(w->minimumWidth());
            if (w->minimumHeight() > 0)
                precisa.setHeight(w->minimumHeight());
            // Checked apart from the position: a control can lie inside its parent precisely
            // because the layout squeezed it, and one control can be reported for both reasons.
            if (w->height() < precisa.height() || w->width() < precisa.width())
                fora << QStringLiteral("%1 squeezed to %2x%3, needs %4x%5")
                            .arg(QString::fromStdString(Onde(w)))
                            .arg(w->width())
                            .arg(w->height())
                            .arg(precisa.width())
                            .arg(precisa.height());
            // The geometry is in the parent's coordinates, so it is compared with the parent's
            // rectangle, which starts at 0,0. A control at x 90 and 20 wide sticks out of a parent
            // 100 wide.
            if (!pai->rect().contains(w->geometry()))
                fora << QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                            .arg(QString::fromStdString(Onde(w)))
                            .arg(w->x())
                            .arg(w->y())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(pai->width())
                            .arg(pai->height());
        }
        return fora;
    }
};

TEST_P(LayoutAba, ShowsEveryCaptionWholeInsideAWindowThatFitsTheScreen)
{
    Altera(1, [&](TF_ParametrosVendaDetalhe& d, TForm&) {
        // The path is split at "|" and joined again with "/", the form that `Aba` takes. Splitting
        // at "/" would break captions such as "Bloqueio / Desbloqueio Cliente".
        const QStringList partes = QString::fromUtf8(GetParam().Caminho).split(QLatin1Char('|'));
        // Activates each level from the outside in. "Pedido|Tabela de Preço|Geral" looks up
        // "Pedido", then "Pedido/Tabela de Preço", then the full path. If an outer page stayed
        // behind, the inner one would not be visible and its controls would be skipped.
        for (int i = 1; i <= partes.size(); ++i) {
            vcl::TTabSheet* aba = d.Aba(partes.mid(0, i).join(QLatin1Char('/')));
            // A path that matches no tab stops the case here; going on would use a null tab, and a
            // mistyped caption in the table shows up by name.
            ASSERT_NE(aba, nullptr) << partes.mid(0, i).join(QLatin1Char('/')).toStdString();
            aba->PageControl()->SetActivePage(aba);
        }
        // Several rounds, because handling one layout event can post others for the widgets
        // inside. Sizes read too early would be those from before the tab change.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_LE(d.width(), kTela.width());
        // The window's height does not include its frame, so the frame's height is added before
        // comparing with the screen.
        EXPECT_LE(d.height() + TForm::kFrameHeight, kTela.height())
            << "the title bar and the bottom edge on the screen";
        // Every page control of the window on several lines, in bold.
        for (QTabWidget* pc : d.findChildren<QTabWidget*>()) {
            // All the tab widgets are looked at here, shown or not, and each must be a page
            // control, as the lines below depend on that class.
            auto* paginas = dynamic_cast<vcl::TPageControl*>(pc);
            ASSERT_NE(paginas, nullptr);
            EXPECT_TRUE(paginas->MultiLine()) << Onde(pc);
            EXPECT_TRUE(pc->tabBar()->font().bold()) << Onde(pc);
        }
        const QStringList cortados = Cortados(d);
        EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QLatin1Char('\n')).toStdString();
        const QStringList fora = ForaDoPai(d);
        EXPECT_TRUE(fora.isEmpty()) << fora.join(QLatin1Char('\n')).toStdString();
    });
    SemErros();
}

INSTANTIATE_TEST_SUITE_P(Detalhe, LayoutAba, ::testing::ValuesIn(kAbas), testsupport::CaseName());

} // namespace
