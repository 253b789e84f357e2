/*
 * Drives the host's real windows through a fixed sequence of steps, saving numbered screenshots
 * and the files the program exports or prints. Run executes the steps in order and stops at the
 * first exception, returning 1, because later steps use windows and filters that earlier ones left
 * behind. WithModals is the core: it starts an action that blocks in a modal loop and, from a
 * timer, hands the windows that come up to a list of answers in turn. Most other methods build
 * such answers or combine them into one scenario. The main window, the shot counter and the list
 * of written files are shared by the steps.
 */
#include "host/Tour.h"

#include "host/HostApplication.h"
#include "host/HostError.h"
#include "host/CertificadosHost.h"
#include "host/MainWindow.h"
#include "host/U_CertificadoInspecao.h"
#include "host/Session.h"
#include "host/U_CertificadoInspecaoAvulsa.h"

#include "data/Query.h"
#include "rdprint/ImagemPagina.h"
#include "rdprint/RDprint.h"
#include "rtl/Variant.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Memo.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <span>

namespace host {

namespace {

// How long the tour waits for a dialog it expects before it gives up, and
// how long it may take in all.
constexpr int kModalTimeoutMs = 30000;
// The total covers the whole tour, not one step: it equals six full waits for a modal window.
constexpr int kTourTimeoutMs = 180000;

// The search goes through all descendants by object name, so the caption and the depth of the menu
// do not matter.
QAction* findAction(QWidget* window, const QString& objectName)
{
    QAction* action = window->findChild<QAction*>(objectName);
    if (!action)
        throw HostError(QStringLiteral("menu entry %1 not found").arg(objectName));
    return action;
}

// A plain stop in the sales parameters window: that page of that page
// control, then the shot (none: the page only sets up the next stop).
struct PaginaParametros
{
    // Object name of a QTabWidget in the detail window. A nested control needs its outer page
    // selected first, which is why the order of the rows matters and why some rows put a control
    // back to page 0 before the walk goes on.
    const char* Paginas;
    // Counted from 0 over the control's pages, hidden ones included.
    int Indice;
    const char* Foto = nullptr;
};

// The general, stock and order options, each sub-tab of the order; the
// delivery-date weeks (the general week, a region's tab beside it) and
// exceptions, the order-entry hours and the certificate tab; freight, each
// page of its CTRC, its CT-e page and its closing of sales freight; ICMS.
const PaginaParametros kParametrosAteIcms[] = {
    {"PGC_Bottom", 2, "parametros-venda-gerais-permissoes"},
    {"PGC_Bottom", 1, "parametros-venda-gerais-pre-cadastro"},
    {"PGC_Bottom", 0},
    {"PageControl1", 1, "parametros-venda-estoque"},
    {"pctsEstoque", 1, "parametros-venda-estoque-categorias"},
    {"PageControl1", 2, "parametros-venda-pedido"},
    {"pgPedidos", 1, "parametros-venda-pedido-tabela-preco"},
    {"pctsSub7", 1, "parametros-venda-pedido-tabela-filha"},
    {"pctsSub7", 0},
    {"pgPedidos", 2, "parametros-venda-pedido-custo"},
    {"pgPedidos", 3, "parametros-venda-pedido-sintegra"},
    {"pgPedidos", 8, "parametros-venda-pedido-fechamento"},
    {"pgPedidos", 4, "parametros-venda-pedido-cancelamento"},
    {"pgPedidos", 6, "parametros-venda-pedido-campanha"},
    {"pgPedidos", 9, "parametros-venda-pedido-forma-expedicao"},
    {"pgPedidos", 5, "parametros-venda-pedido-data-entrega"},
    {"pctsSub13", 1, "parametros-venda-pedido-data-entrega-excecoes"},
    {"pctsSub13", 0},
    {"pgPedidos", 7, "parametros-venda-pedido-horario"},
    {"PageControl1", 9, "parametros-venda-certificado"},
    {"PageControl1", 4, "parametros-venda-frete"},
    {"pctsSub35", 1, "parametros-venda-frete-notas-entrada"},
    {"pctsSub35", 0},
    {"pcFreteCtrc", 1, "parametros-venda-frete-titulo-receber"},
    {"pctsSub38", 1, "parametros-venda-frete-notas-saida"},
    {"pctsSub38", 0},
    {"pcFreteCtrc", 2, "parametros-venda-frete-observacao"},
    {"pctsFrete", 1, "parametros-venda-frete-natureza-entrada"},
    {"pcFreteCtrc", 3},
    {"pctsFrete", 2, "parametros-venda-frete-cte-fechamento"},
    {"pcFreteCtrc", 0},
    {"pctsFrete", 0},
    {"PageControl1", 7, "parametros-venda-icms"},
};

// The sales returns; credit and collection (the shared jobs with their
// runs, then each sub-tab); billing, the options grid over its sub-tabs:
// cancellation, the shipping file, the NF-e with its contingency and XML,
// Fundeinfra, the generic invoice import, the DANFE text, the volume
// products, the invoice notes, and freight at billing with the freight
// modalities; it ends on the DANFE sub-tab.
const PaginaParametros kParametrosAteDanfe[] = {
    {"PageControl1", 10, "parametros-venda-devolucao"},
    {"PageControl1", 8, "parametros-venda-credito-bloqueio"},
    {"pgCreditoCobranca", 1, "parametros-venda-credito-acumulo"},
    {"pgCreditoCobranca", 2, "parametros-venda-credito-analise"},
    {"pgCreditoCobranca", 3, "parametros-venda-credito-cobranca"},
    {"pgCreditoCobranca", 4, "parametros-venda-credito-lembrete"},
    {"pgCreditoCobranca", 0},
    {"PageControl1", 3, "parametros-venda-faturamento"},
    {"PageControl4", 1, "parametros-venda-faturamento-cancelamento"},
    {"PageControl4", 2, "parametros-venda-faturamento-arquivo"},
    {"PageControl4", 3, "parametros-venda-faturamento-nfe"},
    {"PageControl5", 1, "parametros-venda-faturamento-contingencia"},
    {"PageControl5", 2, "parametros-venda-faturamento-xml"},
    {"PageControl5", 0, "parametros-venda-faturamento-nfe"},
    {"PageControl4", 4, "parametros-venda-faturamento-fundeinfra"},
    {"PageControl4", 5, "parametros-venda-faturamento-importacao"},
    {"PageControl4", 6, "parametros-venda-faturamento-danfe"},
    {"PageControl4", 7, "parametros-venda-faturamento-volume"},
    {"PageControl4", 8, "parametros-venda-faturamento-observacoes"},
    {"PageControl4", 9, "parametros-venda-faturamento-frete"},
    {"PageControl9", 1, "parametros-venda-faturamento-frete-modalidade"},
    {"PageControl9", 0},
    {"PageControl4", 6},
};

// Expedition: the grid expanded as the tab opens.
const PaginaParametros kParametrosExpedicao[] = {
    {"PageControl4", 0},
    {"PageControl1", 5, "parametros-venda-expedicao"},
};

// The three pages of the product reception; integration, each sub-tab with
// the monitoring page the head office's layout shows; it ends on the
// general tab.
const PaginaParametros kParametrosAteGerais[] = {
    {"PageControl1", 6, "parametros-venda-recepcao"},
    {"pctsRecepcaoProdutos", 1, "parametros-venda-recepcao-devolucao"},
    {"pctsRecepcaoProdutos", 2, "parametros-venda-recepcao-permissoes"},
    {"pctsRecepcaoProdutos", 0},
    {"PageControl1", 11},
    {"pctsIntegracao", 0, "parametros-venda-integracao-roteirizacao"},
    {"pctsIntegracao", 1, "parametros-venda-integracao-monitoramento"},
    {"pctsIntegracao", 2, "parametros-venda-integracao-safe-trace"},
    {"pctsIntegracao", 3, "parametros-venda-integracao-jcom"},
    {"pctsIntegracao", 4, "parametros-venda-integracao-pre-cadastro"},
    {"pctsIntegracao", 5, "parametros-venda-integracao-multi-cte"},
    {"pctsIntegracao", 1},
    {"PageControl1", 0},
};

} // namespace

// The folder is made absolute at once, so the paths typed into the save dialogs and those listed
// at the end do not depend on the current directory.
Tour::Tour(MainWindow& window, const QString& outDir)
    : window_(window)
    , outDir_(QDir(outDir).absolutePath())
{ }

void Tour::Screenshot(QWidget* widget, const QString& name)
{
    // A window just shown or changed may still have layout and paint events waiting; without
    // handling them the picture could show the earlier state.
    QApplication::processEvents();
    // Numbered, so that the files sort in the order of the tour.
    const QString file
        = QDir(outDir_).filePath(QStringLiteral("%1-%2.png").arg(++shot_, 2, 10, QLatin1Char('0')).arg(name));
    // The number is padded to two digits: shot 7 named erro is saved as 07-erro.png. A failed
    // write throws, and the file then stays off the final list.
    if (!widget->grab().save(file))
        throw HostError(QStringLiteral("cannot write %1").arg(file));
    written_ << file;
}

QAbstractButton* Tour::ExportButton() const
{
    auto* button = TopLevel(QStringLiteral("F_DigitacaoPedido"))
                       ->findChild<QAbstractButton*>(QStringLiteral("btnExportaExcel"));
    if (!button)
        throw HostError(QStringLiteral("the order list has no export button"));
    return button;
}

QAbstractButton* Tour::ListButton(const QString& name) const
{
    auto* button = TopLevel(QStringLiteral("F_DigitacaoPedido"))->findChild<QAbstractButton*>(name);
    if (!button)
        throw HostError(QStringLiteral("the order list has no %1").arg(name));
    return button;
}

// Hidden windows are passed over, so a form that exists but was closed counts as not shown. The
// steps on the order list depend on this: they fail at once if the step that opens the list has
// not run.
QWidget* Tour::TopLevel(const QString& objectName) const
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible())
            return w;
    }
    throw HostError(QStringLiteral("window %1 is not shown").arg(objectName));
}

// Runs the action and gives the n-th modal window to the n-th answer. The list must not be empty,
// as the first window found is passed to answers[next] without a further check. It throws after
// the action has returned, if an answer failed, a wait ran out or fewer windows came up than there
// are answers.
void Tour::WithModals(
    const std::function<void()>& action, const std::vector<std::function<void(QWidget*)>>& answers)
{
    // The action runs a nested event loop while a modal window is up; a
    // timer looks for each window from inside that loop.
    size_t next = 0;
    // Remembers the last window handed out, since it often stays up for some ticks after its
    // answer. As a QPointer it turns null when the window is destroyed, so a new window at the
    // same address is not mistaken for the old one. Only the last one is remembered: when a nested
    // window closes and its parent becomes the active modal again, the parent counts as the next
    // window.
    QPointer<QWidget> answered;
    QString failure;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered) {
            if (clock.elapsed() > kModalTimeoutMs) {
                // Giving up ends only the polling. The action itself still has to return before
                // the failure is thrown, and if a window keeps it blocked, Run's watchdog ends the
                // process.
                poll.stop();
                failure = QStringLiteral("the expected window did not appear");
            }
            return;
        }
        // The wait is measured anew for each window, so a long chain of windows does not use up
        // one common limit.
        answered = modal;
        clock.restart();
        try {
            answers[next](modal);
        } catch (const std::exception& e) {
            // An exception must not pass through Qt's event loop, so its text is kept and thrown
            // again once the action is over. The window is closed to let the action's modal loop
            // end.
            failure = QString::fromLocal8Bit(e.what());
            modal->close();
        }
        // The index moves on only after the answer returns. An answer that blocks on a window
        // opened by its own click would therefore hold up the answer meant for that window;
        // ClickLater exists for this case.
        if (++next == answers.size())
            poll.stop();
    });
    poll.start();
    action();
    poll.stop();
    // Reported before the count, because a failed answer or a timeout usually explains why windows
    // are missing.
    if (!failure.isEmpty())
        throw HostError(failure);
    if (next != answers.size())
        throw HostError(QStringLiteral("%1 of %2 expected windows appeared").arg(next).arg(answers.size()));
}

std::function<void(QWidget*)> Tour::SaveAs(const QString& file)
{
    // The answer runs later, from the timer, so it holds its own copy of the file name. At its end
    // the dialog is cast to QDialog because accept is public there and protected in QFileDialog;
    // the call is virtual, so QFileDialog's version still runs.
    return [this, file](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            throw HostError(QStringLiteral("a save dialog was expected, not %1").arg(modal->windowTitle()));
        // Typed as a user types it: a name in a folder that does not exist
        // cannot be selected, only typed.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(file);
        else
            dialog->selectFile(file);
        Screenshot(dialog, QStringLiteral("salvar"));
        // QFileDialog's accept checks the name as the user's Save would.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Gives an answer for windows that need no decision: a message box gets its button pressed and any
// other window is closed. The shot comes first, since either action takes the window away.
std::function<void(QWidget*)> Tour::Acknowledge(const QString& screenshot)
{
    return [this, screenshot](QWidget* modal) {
        Screenshot(modal, screenshot);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Without a default button the first in the list is used. value(0) yields null on an
            // empty list instead of failing, and the box is then simply closed.
            QAbstractButton* button = box->defaultButton();
            if (!button)
                button = box->buttons().value(0);
            if (button)
                button->click();
            else
                box->close();
        } else {
            modal->close();
        }
    };
}

std::function<void(QWidget*)> Tour::LeaveOrder(const QString& screenshot)
{
    return [this, screenshot](QWidget* modal) {
        // The name is checked before anything else so that an unexpected window, such as an error
        // message, is reported by its title and not as a missing button.
        if (modal->objectName() != QLatin1String("F_DigitacaoPedidoDetalhe"))
            throw HostError(
                QStringLiteral("the order detail was expected, not %1").arg(modal->windowTitle()));
        Screenshot(modal, screenshot);
        auto* leave = modal->findChild<QAbstractButton*>(QStringLiteral("B_Sair"));
        if (!leave)
            throw HostError(QStringLiteral("the order detail has no B_Sair"));
        leave->click();
    };
}

// Enters the number as a user would, with both halves of the Return key. sendEvent returns only
// when the event has been handled, so if the key opens the order in a modal window, this call
// lasts until that window closes; OpenOrder and PriceRelease therefore pass it to WithModals as
// the action.
void Tour::TypeOrderNumber(QLineEdit* word, const QString& number)
{
    word->setFocus();
    word->setText(number);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(word, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(word, &release);
}

// isVisible is true only if the parents are visible too, so a part on a tab page must have its
// page selected before it is asked for here.
QWidget* Tour::Part(QWidget* window, const char* name)
{
    auto* part = window->findChild<QWidget*>(QLatin1String(name));
    if (!part || !part->isVisible())
        throw HostError(QStringLiteral("%1 shows no %2").arg(window->objectName(), QLatin1String(name)));
    return part;
}

// The click is queued and made after the answer has returned, which lets WithModals move on to the
// next answer before the click opens another window. The button is the timer's context object: if
// it is destroyed first, the click is dropped.
void Tour::ClickLater(QWidget* modal, const char* button)
{
    auto* b = modal->findChild<QAbstractButton*>(QLatin1String(button));
    if (!b)
        throw HostError(QStringLiteral("%1 has no %2").arg(modal->objectName(), QLatin1String(button)));
    QTimer::singleShot(0, b, [b] { b->click(); });
}

// With no answers given, the order is photographed under the screenshot name and left again. With
// answers given, the screenshot name is not used and the last answer has to leave the order
// itself, or the call would not return.
void Tour::OpenOrder(
    const QString& number, const QString& screenshot, std::vector<std::function<void(QWidget*)>> answers)
{
    if (answers.empty())
        answers.push_back(LeaveOrder(screenshot));
    QWidget* list = TopLevel(QStringLiteral("F_DigitacaoPedido"));
    auto* word = list->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
    if (!word)
        throw HostError(QStringLiteral("the order list has no Word_Search"));
    // Leaving asks whether to save once the window closes, after the click:
    // the answer is No until the detail is gone.
    QTimer answerNo;
    answerNo.setInterval(20);
    QObject::connect(&answerNo, &QTimer::timeout, [] {
        // Boxes without a No button are left alone, as button() returns null for them. The timer
        // is local, so it ends with this call, also when WithModals throws.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (QAbstractButton* no = box->button(QMessageBox::No))
                no->click();
    });
    answerNo.start();
    WithModals([word, number] { TypeOrderNumber(word, number); }, answers);
}

// The three answers follow the active modal window: the order detail opens the item, the item
// window is photographed and left, and the order detail, active again, is then left as the third
// window.
void Tour::ItemCriteria(const QString& number, const QString& screenshot)
{
    OpenOrder(number, QString(),
        {[](QWidget* detalhe) { ClickLater(detalhe, "B_Altera"); },
            [this, screenshot](QWidget* item) {
                auto* abas = item->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
                QWidget* criterio = item->findChild<QWidget*>(QStringLiteral("TabSheet2"));
                // The page is found by its object name and turned into an index, so its position
                // among the tabs does not matter. indexOf gives -1 if the page is not in this
                // control, the same value used when either widget is missing.
                const int indice = abas && criterio ? abas->indexOf(criterio) : -1;
                if (indice < 0 || !abas->isTabVisible(indice))
                    throw HostError(QStringLiteral("the item window shows no expedition-criterion tab"));
                // The page is selected after the visibility test, so a tab hidden by the program's
                // settings fails the step instead of being photographed.
                abas->setCurrentIndex(indice);
                Screenshot(item, screenshot);
                ClickLater(item, "B_Sair");
            },
            [](QWidget* detalhe) { ClickLater(detalhe, "B_Sair"); }});
}

// Opens order 413 twice: the first visit closes the order from its distribution tab, the second
// finds it closed and reopens it. The second depends on the first, because B_FecharPedido serves
// both actions and what it does follows from the order's state.
void Tour::NetworkDistribution()
{
    const QString pedido = QStringLiteral("413");
    OpenOrder(pedido, QString(), {[this](QWidget* detalhe) {
        auto* paginas = detalhe->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto* aba = detalhe->findChild<QWidget*>(QStringLiteral("tabDistribuicaoRede"));
        if (!paginas || !aba)
            throw HostError(QStringLiteral("the order detail has no distribution tab"));
        paginas->setCurrentWidget(aba);
        // The shot is taken before the click is queued, while the quantities are still those of
        // the open order.
        Screenshot(detalhe, QStringLiteral("distribuicao-rede"));
        // Closing generates the child orders and closes the window.
        ClickLater(detalhe, "B_FecharPedido");
    }});
    OpenOrder(pedido, QString(), {[this](QWidget* detalhe) {
        Screenshot(detalhe, QStringLiteral("pedido-distribuido-fechado"));
        auto* reabrir = detalhe->findChild<QAbstractButton*>(QStringLiteral("B_FecharPedido"));
        auto* sair = detalhe->findChild<QAbstractButton*>(QStringLiteral("B_Sair"));
        if (!reabrir || !sair)
            throw HostError(QStringLiteral("the order detail has no B_FecharPedido or B_Sair"));
        // The three actions share one queued call because their order matters: the picture must
        // show the order after the reopening click and before it is left. With the window as
        // context, nothing runs if it is already gone.
        QTimer::singleShot(0, detalhe, [this, detalhe, reabrir, sair] {
            reabrir->click();
            Screenshot(detalhe, QStringLiteral("pedido-reaberto"));
            sair->click();
        });
    }});
}

void Tour::LoadList()
{
    QWidget* list = TopLevel(QStringLiteral("F_DigitacaoPedido"));
    auto* word = list->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
    if (!word)
        throw HostError(QStringLiteral("the order list has no Word_Search"));
    // Earlier steps leave an order number in the search field; an empty field followed by
    // B_Localiza brings back the list without that restriction.
    word->clear();
    ListButton(QStringLiteral("B_Localiza"))->click();
    // The window's own questions: a new list, yes; at its close, not sending it
    // but emptying it; anything else acknowledged.
    QTimer answers;
    answers.setInterval(20);
    QObject::connect(&answers, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Only the question that begins with "Deseja gerar" is answered Yes. Other boxes get No,
        // or their first button if they have no No, which covers plain messages with a single OK.
        QAbstractButton* button = box->text().startsWith(QStringLiteral("Deseja gerar"))
            ? box->button(QMessageBox::Yes)
            : box->button(QMessageBox::No);
        if (!button)
            button = box->buttons().value(0);
        if (button)
            button->click();
    });
    answers.start();
    WithModals([this] { ListButton(QStringLiteral("B_Carregamento"))->click(); }, {[this](QWidget* window) {
        // Comparing the beginning of the name accepts a form whose object name carries a suffix.
        if (!window->objectName().startsWith(QStringLiteral("F_AdicionaPedidoRomaneio")))
            throw HostError(
                QStringLiteral("the load-list window was expected, not %1").arg(window->windowTitle()));
        auto* all = window->findChild<QAbstractButton*>(QStringLiteral("b_Adiciona_Todos"));
        auto* orders = window->findChild<QAbstractItemView*>(QStringLiteral("DBGrid2"));
        if (!all || !orders)
            throw HostError(QStringLiteral("the load-list window has no b_Adiciona_Todos or DBGrid2"));
        all->click();
        // Counted while the window is open, as the model belongs to its grid. The test for zero
        // comes after the shot and the closing, so a run in which no order was added still leaves
        // its picture. A grid without a model counts as 0.
        const int rows = orders->model() ? orders->model()->rowCount() : 0;
        Screenshot(window, QStringLiteral("romaneio"));
        window->close();
        if (rows == 0)
            throw HostError(QStringLiteral("no demo order went onto the load list"));
    }});
    // Stopped as soon as the window is done; from here on a No pressed by this timer could disturb
    // another step.
    answers.stop();
}

// Follows its own sequence instead of using OpenOrder, because the save question is one of the
// windows expected here. OpenOrder's timer answers No from the start and could take that question
// away before its turn. The sequence is order detail, release editor, question, order detail
// again.
void Tour::PriceRelease(const QString& number, const QString& screenshot)
{
    QWidget* list = TopLevel(QStringLiteral("F_DigitacaoPedido"));
    auto* word = list->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
    if (!word)
        throw HostError(QStringLiteral("the order list has no Word_Search"));
    auto expect = [](QWidget* modal, const char* name) {
        if (modal->objectName() != QLatin1String(name))
            throw HostError(
                QStringLiteral("%1 was expected, not %2").arg(QLatin1String(name), modal->windowTitle()));
    };
    // Finds the button and checks it but leaves the pressing to the caller, who may do it at once
    // or queue it. The enabled test matters because click() does nothing on a disabled button, and
    // the step would then wait out the full modal timeout.
    auto click = [](QWidget* window, const char* name) {
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(name));
        if (!button || !button->isEnabled())
            throw HostError(
                QStringLiteral("%1 has no usable %2").arg(window->objectName(), QLatin1String(name)));
        return button;
    };
    // Leaving the order may ask whether to save it once it closes: No.
    QTimer answerNo;
    answerNo.setInterval(20);
    QObject::connect(&answerNo, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            if (QAbstractButton* no = box->button(QMessageBox::No))
                no->click();
    });
    WithModals([word, number] { TypeOrderNumber(word, number); },
        {
            // The release editor opens from the order's own modal loop.
            [&](QWidget* modal) {
                expect(modal, "F_DigitacaoPedidoDetalhe");
                QAbstractButton* release = click(modal, "btnLiberarPrecoVenda");
                // Queued because the editor's modal loop runs inside the click; pressed directly,
                // it would keep this answer from returning and the editor would get no answer.
                QTimer::singleShot(0, release, &QAbstractButton::click);
            },
            [&](QWidget* modal) {
                expect(modal, "F_LiberacaoPrecoDetalhe");
                Screenshot(modal, screenshot);
                click(modal, "B_Sair")->click();
            },
            [](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                // Requires a No button, so a plain error message in this place fails the step
                // instead of passing for the question.
                if (!box || !box->button(QMessageBox::No))
                    throw HostError(QStringLiteral("the save question was expected"));
                box->button(QMessageBox::No)->click();
            },
            [&](QWidget* modal) {
                expect(modal, "F_DigitacaoPedidoDetalhe");
                // Started only now, when the expected question has been answered and the last
                // leaving can raise another one.
                answerNo.start();
                click(modal, "B_Sair")->click();
            },
        });
}

// Three windows are answered: the order detail, the list of cuts opened from it, and the order
// detail again once the list is gone.
void Tour::Cuts(const QString& number)
{
    auto expect = [](QWidget* modal, const char* name) {
        if (modal->objectName() != QLatin1String(name))
            throw HostError(
                QStringLiteral("%1 was expected, not %2").arg(QLatin1String(name), modal->windowTitle()));
    };
    OpenOrder(number, QString(),
        {[this, expect](QWidget* detalhe) {
             expect(detalhe, "F_DigitacaoPedidoDetalhe");
             // Only the group box is photographed. Part also makes sure that it is really visible,
             // since grabbing a hidden widget would still give a picture.
             Screenshot(Part(detalhe, "gbSituacaoCliente"), QStringLiteral("pedido-credito"));
             ClickLater(detalhe, "btnListaCortesProdutos");
         },
            [this, expect](QWidget* lista) {
                expect(lista, "F_DigitacaoPedidoListaCortesProdutos");
                Screenshot(lista, QStringLiteral("lista-cortes"));
                ClickLater(lista, "B_Sair");
            },
            [](QWidget* detalhe) { ClickLater(detalhe, "B_Sair"); }});
}

// Picks a layout by its export name, previews it and writes what was printed as three files named
// after the second argument. These files carry no number, unlike the preview's screenshot: "guia"
// gives guia.txt, guia.png and guia.pdf.
void Tour::Certificate(const QString& exportName, const QString& name)
{
    TF_CertificadoInspecao* janela = window_.Certificados().AbreCertificado();
    // The layout is chosen by its position in Modelos(), so the combo box must list the layouts in
    // that same order.
    janela->ComboModelo->SetItemIndex(int(janela->Modelos().indexOf(exportName)));
    WithModals(
        [janela] { janela->B_Visualiza->click(); }, {Acknowledge(name + QStringLiteral("-visualizacao"))});
    // The wide form, or the narrow one for the layouts that print there.
    auto vazia = [](const rdprint::TRDprint& r) {
        // A first page whose last line is 0 counts as empty too, so a page that was started but
        // not written on does not pass for output.
        return r.Paginas().empty() || r.Paginas().front().UltimaLinha() == 0;
    };
    // RDprint1 is preferred if it holds anything; RDprint2 is used only when the first is empty.
    // If both are, the test below stops the step before any file is written.
    const rdprint::TRDprint& impressora = vazia(*janela->RDprint1) ? *janela->RDprint2 : *janela->RDprint1;
    if (vazia(impressora))
        throw HostError(QStringLiteral("the %1 printed nothing").arg(name));
    const QDir out(outDir_);
    QFile text(out.filePath(name + QStringLiteral(".txt")));
    if (!text.open(QIODevice::WriteOnly))
        throw HostError(QStringLiteral("%1 cannot be written").arg(text.fileName()));
    // Pages are separated by a form feed on a line of its own: three pages give two separators and
    // none after the last.
    text.write(impressora.TextoPaginas().join(QStringLiteral("\n\f\n")).toUtf8());
    text.close();
    rdprint::SalvaPng(impressora, 0, out.filePath(name + QStringLiteral(".png")));
    rdprint::SalvaPdf(impressora, out.filePath(name + QStringLiteral(".pdf")));
    // The names are listed after the three writes, so a step that fails on the way adds none of
    // them.
    for (const char* ext : {".txt", ".png", ".pdf"})
        written_ << out.filePath(name + QLatin1String(ext));
}

// Saves the sales parameters unchanged from the detail window and expects the question about the
// shared job, which is answered Yes. The job queue is written to a text file afterwards, so that
// it shows the state after the save.
void Tour::SharedJobSave()
{
    QWidget* lista = TopLevel(QStringLiteral("F_ParametrosVenda"));
    auto* altera = lista->findChild<QAbstractButton*>(QStringLiteral("btnAltera"));
    if (!altera)
        throw HostError(QStringLiteral("the sales parameters list has no btnAltera"));
    // The list stands on the head office, whose 07:00 differs from the branch's 06:00.
    WithModals([altera] { altera->click(); },
        {[](QWidget* detalhe) { ClickLater(detalhe, "B_Grava"); },
            [this](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                // The box is recognised by a part of its text. Another window is printed,
                // photographed and closed before the error is thrown, because the error's text
                // alone would not show what the program had asked.
                if (!box || !box->text().contains(QStringLiteral("outro JOB"))) {
                    const QString texto = box ? box->text() : modal->windowTitle();
                    std::fprintf(stderr, "tour: unexpected window: %s\n", qPrintable(texto));
                    Screenshot(modal, QStringLiteral("parametros-venda-inesperado"));
                    modal->close();
                    throw HostError(
                        QStringLiteral("the shared job's question was expected, not %1").arg(texto));
                }
                Screenshot(box, QStringLiteral("parametros-venda-job-pergunta"));
                QAbstractButton* sim = box->button(QMessageBox::Yes);
                if (!sim)
                    throw HostError(QStringLiteral("the shared job's question has no Yes"));
                sim->click();
            }});
    const QString arquivo = QDir(outDir_).filePath(QStringLiteral("dba-jobs.txt"));
    QFile texto(arquivo);
    if (!texto.open(QIODevice::WriteOnly))
        throw HostError(QStringLiteral("%1 cannot be written").arg(arquivo));
    // One job a line, with a line break after the last; an empty queue gives a file with a single
    // line break.
    texto.write((window_.App().session().JobQueue().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    texto.close();
    written_ << arquivo;
}

// Works at two levels: the outer answer holds the print dialog open while an inner WithModals
// handles the preview that the dialog opens. The inner call has its own timer and list of answers,
// so the outer sequence is not touched.
void Tour::PrintedOrder()
{
    WithModals([this] { ListButton(QStringLiteral("B_Print"))->click(); }, {[this](QWidget* dialogo) {
        Screenshot(dialogo, QStringLiteral("impressao-pedidos"));
        QRadioButton* matricial = nullptr;
        for (QRadioButton* b : dialogo->findChildren<QRadioButton*>()) {
            // The model is found by its caption, so a change of that text in the dialog breaks
            // this step. The loop runs to the end, and the last match would win.
            if (b->text() == QStringLiteral("Venda (Matricial)"))
                matricial = b;
        }
        auto* visualiza = dialogo->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"));
        // The printer object is looked up as a plain QObject by name, and dynamic_cast then checks
        // its type. A missing object and one of another type both give null and are reported
        // together below.
        auto* impressora
            = dynamic_cast<rdprint::TRDprint*>(dialogo->findChild<QObject*>(QStringLiteral("RDprint1")));
        if (!matricial || !visualiza || !impressora)
            throw HostError(QStringLiteral("the order print window lacks its dot-matrix model"));
        matricial->click();
        // The click returns when the preview has been closed, so the pages can be read from the
        // next statement on.
        WithModals([visualiza] { visualiza->click(); }, {[this](QWidget* preview) {
            Screenshot(preview, QStringLiteral("pedido-matricial-visualizacao"));
            preview->close();
        }});
        if (impressora->Paginas().empty())
            throw HostError(QStringLiteral("the dot-matrix order printed nothing"));
        const QDir out(outDir_);
        QFile text(out.filePath(QStringLiteral("pedido-matricial.txt")));
        if (!text.open(QIODevice::WriteOnly))
            throw HostError(QStringLiteral("%1 cannot be written").arg(text.fileName()));
        text.write(impressora->TextoPaginas().join(QStringLiteral("\n\f\n")).toUtf8());
        text.close();
        rdprint::SalvaPng(*impressora, 0, out.filePath(QStringLiteral("pedido-matricial.png")));
        rdprint::SalvaPdf(*impressora, out.filePath(QStringLiteral("pedido-matricial.pdf")));
        for (const char* ext : {".txt", ".png", ".pdf"})
            written_ << out.filePath(QStringLiteral("pedido-matricial") + QLatin1String(ext));
        // The dialog is closed last because the printer object is its child and was needed for the
        // files.
        dialogo->close();
    }});
}

// Shows the cancel and move dialogs and leaves both through B_Sair. The list is narrowed to the
// one order first, so that the two buttons have that order to work on.
void Tour::CancelAndMove(const QString& number)
{
    QWidget* list = TopLevel(QStringLiteral("F_DigitacaoPedido"));
    auto* word = list->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
    if (!word)
        throw HostError(QStringLiteral("the order list has no Word_Search"));
    word->setText(number);
    ListButton(QStringLiteral("B_Localiza"))->click();
    auto yes = [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Demanding a Yes button tells the question apart from a message that only refuses the
        // cancellation.
        if (!box || !box->button(QMessageBox::Yes))
            throw HostError(QStringLiteral("the cancel question was expected"));
        box->button(QMessageBox::Yes)->click();
    };
    // Builds an answer for a dialog of the given name. The answers keep the two pointers as they
    // are, without copying the text, so string literals must be passed.
    auto leave = [this](const char* expected, const char* screenshot) {
        return [this, expected, screenshot](QWidget* dialog) {
            if (dialog->objectName() != QLatin1String(expected))
                throw HostError(QStringLiteral("%1 was expected, not %2")
                                    .arg(QLatin1String(expected), dialog->windowTitle()));
            Screenshot(dialog, QLatin1String(screenshot));
            ClickLater(dialog, "B_Sair");
        };
    };
    // Cancelling asks first and then opens its dialog, so two answers are given; moving opens its
    // dialog directly and has one.
    WithModals([this] { ListButton(QStringLiteral("B_Cancela"))->click(); },
        {yes, leave("F_DigitacaoPedidoCancelamento", "cancelamento-pedido")});
    WithModals([this] { ListButton(QStringLiteral("B_MoverPedido"))->click(); },
        {leave("F_DigitacaoPedidoMover", "mover-pedido")});
    // Puts the list back to its unfiltered state, as the next steps work on more than this order.
    word->clear();
    ListButton(QStringLiteral("B_Localiza"))->click();
}

// Returns 0 when every step has run and 1 after the first failure; the watchdog ends the process
// with 1 as well. Progress goes to standard output and failures to standard error.
int Tour::Run()
{
    QDir().mkpath(outDir_);
    // A window nobody answers must not keep the run command waiting.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Timers also fire inside modal loops, so this works even while a step is blocked there. It
    // names the window that is open, and the text if it is a message box, since that is mostly
    // what kept the tour waiting.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        std::fprintf(stderr, "tour: timed out%s%s\n", modal ? " with this window open: " : "",
            modal ? qPrintable(modal->objectName() + QLatin1Char(' ') + modal->windowTitle()) : "");
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            std::fprintf(stderr, "tour: it says: %s\n", qPrintable(box->text()));
        // A blocked modal loop cannot be unwound from a timer's handler, so the process ends at
        // once, without destructors or exit handlers.
        std::_Exit(1);
    });
    watchdog.start(kTourTimeoutMs);
    const QString exported = QDir(outDir_).filePath(QStringLiteral("pedidos.xlsx"));
    // The order is part of the setup: the second step opens the order list that the others use,
    // and the third sets it to this month. A new step must leave the list open and its search
    // field usable for those that follow.
    const Step steps[] = {
        {"the main window",
            [this] {
                window_.show();
                Screenshot(&window_, QStringLiteral("velmoro"));
            }},
        {"the order list",
            [this] {
                // The menu action opens the window, and B_Localiza then runs the search that fills
                // it before the shot.
                findAction(&window_, QStringLiteral("Action_Ex_F_DigitacaoPedido"))->trigger();
                ListButton(QStringLiteral("B_Localiza"))->click();
                Screenshot(TopLevel(QStringLiteral("F_DigitacaoPedido")), QStringLiteral("digitacao-pedido"));
            }},
        {"the order list of this month, approved orders only",
            [this] {
                QWidget* list = TopLevel(QStringLiteral("F_DigitacaoPedido"));
                auto* periodo = list->findChild<QComboBox*>(QStringLiteral("ComboPeriodo"));
                if (!periodo)
                    throw HostError(QStringLiteral("the order list has no period"));
                periodo->setCurrentIndex(periodo->findText(QStringLiteral("Este Mês")));
                ListButton(QStringLiteral("cbSituacoes"))->click();
                ListButton(QStringLiteral("cbAprovados"))->click();
                ListButton(QStringLiteral("B_Localiza"))->click();
                Screenshot(list, QStringLiteral("pedidos-aprovados"));
                // cbSituacoes is clicked a second time after the shot, while the period stays on
                // "Este Mês" for the steps that follow.
                ListButton(QStringLiteral("cbSituacoes"))->click();
            }},
        {"an error: exporting into a folder that does not exist",
            [this] {
                // Run creates only the output folder itself, so this subfolder is missing and the
                // path leads to the error window. Apart from the path and the shot's name, the
                // step does the same as the successful export after it.
                const QString missing
                    = QDir(outDir_).filePath(QStringLiteral("pasta-inexistente/pedidos.xlsx"));
                WithModals([this] { ExportButton()->click(); },
                    {SaveAs(missing), Acknowledge(QStringLiteral("erro"))});
            }},
        {"the order list exported to a spreadsheet",
            [this, exported] {
                WithModals([this] { ExportButton()->click(); },
                    {SaveAs(exported), Acknowledge(QStringLiteral("exportacao-concluida"))});
                // The closing message is not taken as proof: the file itself must exist and hold
                // something before it is listed.
                if (!QFileInfo(exported).isFile() || QFileInfo(exported).size() == 0)
                    throw HostError(QStringLiteral("%1 was not written").arg(exported));
                written_ << exported;
            }},
        {"an open order in its detail window",
            [this] { OpenOrder(QStringLiteral("404"), QStringLiteral("pedido-aberto")); }},
        {"an item of the open order in the item window",
            [this] {
                OpenOrder(QStringLiteral("404"), QString(),
                    {[this](QWidget* detalhe) {
                         // The items' page alone: the whole window is the shot before.
                         auto* paginas = detalhe->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
                         auto* itens = detalhe->findChild<QWidget*>(QStringLiteral("Tab_Produto"));
                         if (!paginas || !itens)
                             throw HostError(QStringLiteral("the order detail has no items page"));
                         // The page has to be current before Part is called, which rejects a part
                         // that is not visible.
                         paginas->setCurrentWidget(itens);
                         Screenshot(Part(detalhe, "Tab_Produto"), QStringLiteral("pedido-itens"));
                         ClickLater(detalhe, "B_Altera");
                     },
                        [this](QWidget* item) {
                            // Checked by name because the click on B_Altera may also bring up a
                            // message, which would then be photographed as the item window.
                            if (item->objectName() != QLatin1String("F_DigitacaoPedidoDetalheProduto"))
                                throw HostError(QStringLiteral("the item window was expected, not %1")
                                                    .arg(item->windowTitle()));
                            Screenshot(item, QStringLiteral("item-pedido"));
                            ClickLater(item, "B_Sair");
                        },
                        [](QWidget* detalhe) { ClickLater(detalhe, "B_Sair"); }});
            }},
        {"the item's expedition criteria and reservations",
            [this] { ItemCriteria(QStringLiteral("404"), QStringLiteral("item-criterio-expedicao")); }},
        {"a closed order, read only",
            [this] { OpenOrder(QStringLiteral("420"), QStringLiteral("pedido-fechado")); }},
        {"the cancel and move dialogs of a closed order", [this] { CancelAndMove(QStringLiteral("420")); }},
        {"a load list assembled from this month's orders", [this] { LoadList(); }},
        {"an order printed on the dot-matrix printer", [this] { PrintedOrder(); }},
        {"a price release opened from an open order",
            [this] { PriceRelease(QStringLiteral("404"), QStringLiteral("liberacao-preco")); }},
        {"a distributed order over its stores, closed and reopened", [this] { NetworkDistribution(); }},
        {"the credit panel of an open order and its client's cuts", [this] { Cuts(QStringLiteral("404")); }},
    };
    const Step certificates[] = {
        {"the certificate window on the demo load list",
            [this] {
                findAction(&window_, QStringLiteral("ActionCertificadoInspecao"))->trigger();
                TF_CertificadoInspecao* janela = window_.Certificados().AbreCertificado();
                // Locate moves the query to load list 30 and returns false if there is none. The
                // check fails here, with a clear message, and not later in a layout that prints
                // nothing.
                if (!janela->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), rtl::Variant(30)))
                    throw HostError(QStringLiteral("the demo load list 30 is missing"));
                janela->Memo1->SetText(QStringLiteral("Carga inspecionada na expedição."));
                Screenshot(janela, QStringLiteral("certificado-inspecao"));
            }},
        {"a certificate previewed and written as text, PNG and PDF",
            [this] {
                Certificate(QStringLiteral("ex_impressao_certificado_sanitario_rustel"),
                    QStringLiteral("certificado"));
            }},
        {"a guide previewed and written as text, PNG and PDF",
            [this] {
                Certificate(QStringLiteral("ex_ImpressaoGuiaTransitoRustel"), QStringLiteral("guia"));
            }},
        {"an extended certificate previewed and written as text, PNG and PDF",
            [this] {
                Certificate(QStringLiteral("ex_impressao_certificado_sanitario_venzor"),
                    QStringLiteral("certificado-estendido"));
            }},
        {"an extended guide previewed and written as text, PNG and PDF",
            [this] {
                Certificate(
                    QStringLiteral("ex_impressao_guia_transito_venzor"), QStringLiteral("guia-estendida"));
            }},
        {"a guide whose footer is printed at fixed lines",
            [this] {
                Certificate(QStringLiteral("ex_impressao_guia_transito_ilvetta_cravelia"),
                    QStringLiteral("guia-ilvetta-cravelia"));
            }},
        {"a guide with the window's footer",
            [this] {
                Certificate(
                    QStringLiteral("ex_impressao_guia_transito_muravi"), QStringLiteral("guia-muravi"));
            }},
        {"a certificate on the narrow form",
            [this] {
                Certificate(QStringLiteral("ex_impressao_certificado_sanitario_norvado"),
                    QStringLiteral("certificado-norvado"));
            }},
        {"a guide on the narrow form from its own statement",
            [this] {
                Certificate(
                    QStringLiteral("ex_impressao_guia_transito_norvado"), QStringLiteral("guia-norvado"));
            }},
        {"a certificate with a page run per invoice and its observation block",
            [this] {
                Certificate(QStringLiteral("ex_impressao_certificado_sanitario_galdeco"),
                    QStringLiteral("certificado-galdeco"));
            }},
        {"a guide of the orders chosen in the grid",
            [this] {
                TF_CertificadoInspecao* janela = window_.Certificados().AbreCertificado();
                // Marks every order of the grid, since this guide covers the chosen orders; the
                // rows are counted from 0 to the record count less one.
                for (int i = 0; i < janela->Q_Pedidos->RecordCount(); ++i)
                    janela->DBGrid2->SelectRow(i, true);
                Certificate(
                    QStringLiteral("ex_impressao_guia_transito_galdecobeef"), QStringLiteral("guia-galdeco"));
            }},
        {"a certificate and a guide of the Casmiro-para form",
            [this] {
                Certificate(QStringLiteral("ex_impressao_certificado_sanitario_casmiro_para"),
                    QStringLiteral("certificado-casmiro-para"));
                Certificate(QStringLiteral("ex_impressao_guia_transito_casmiro_para"),
                    QStringLiteral("guia-casmiro-para"));
            }},
        {"the stand-alone certificate window",
            [this] {
                Screenshot(window_.Certificados().AbreAvulso(), QStringLiteral("certificado-avulso"));
            }},
    };
    // These steps belong together: the first opens the parameters list that the next two look up
    // with TopLevel.
    const Step parametros[] = {
        {"the sales parameters list, opened from the menu",
            [this] {
                findAction(&window_, QStringLiteral("Action_Ex_F_ParametrosVenda"))->trigger();
                Screenshot(TopLevel(QStringLiteral("F_ParametrosVenda")), QStringLiteral("parametros-venda"));
            }},
        {"the head office's save moving the shared order-cancellation job, and the job queue after it",
            [this] { SharedJobSave(); }},
        {"a company's sales parameters, opened with Altera",
            [this] {
                auto* altera = TopLevel(QStringLiteral("F_ParametrosVenda"))
                                   ->findChild<QAbstractButton*>(QStringLiteral("btnAltera"));
                if (!altera)
                    throw HostError(QStringLiteral("the sales parameters list has no btnAltera"));
                // The whole walk through the detail window is a single answer. The window's own
                // modal loop waits underneath until it ends, and each window opened on the way
                // gets its own nested WithModals.
                WithModals([altera] { altera->click(); }, {[this](QWidget* detalhe) {
                    Screenshot(detalhe, QStringLiteral("parametros-venda-detalhe"));
                    auto mostra = [detalhe](const char* paginas, int indice) {
                        auto* pc = detalhe->findChild<QTabWidget*>(QLatin1String(paginas));
                        // QTabWidget ignores an index out of range without a word, and the shot
                        // would then show the wrong page. Page 11 of PageControl1, for instance,
                        // needs at least 12 pages.
                        if (!pc || indice >= pc->count())
                            throw HostError(QStringLiteral("the sales parameters window has no page %1 in %2")
                                                .arg(indice)
                                                .arg(QLatin1String(paginas)));
                        pc->setCurrentIndex(indice);
                    };
                    // The span takes the tables whatever their length. A row without a shot name
                    // still changes the page, which is how the walk prepares nested controls for
                    // later rows.
                    auto percorre = [this, detalhe, mostra](std::span<const PaginaParametros> paradas) {
                        for (const PaginaParametros& p : paradas) {
                            mostra(p.Paginas, p.Indice);
                            if (p.Foto)
                                Screenshot(detalhe, QLatin1String(p.Foto));
                        }
                    };
                    // The table ends on page 7 of PageControl1, the ICMS tab, where the button
                    // looked up next is used.
                    percorre(kParametrosAteIcms);
                    // The suppliers per state.
                    auto* porUF = detalhe->findChild<QAbstractButton*>(QStringLiteral("b_configurarUF"));
                    if (!porUF)
                        throw HostError(QStringLiteral("the ICMS tab has no suppliers per state"));
                    WithModals([porUF] { porUF->click(); },
                        {Acknowledge(QStringLiteral("parametros-venda-fornecedores-uf"))});
                    percorre(kParametrosAteDanfe);
                    auto* historico = detalhe->findChild<QAbstractButton*>(QStringLiteral("b_modificaDanfe"));
                    if (!historico)
                        throw HostError(QStringLiteral("the DANFE sub-tab has no history button"));
                    // The answer edits the cell in row 0, column 2 to bring up its full text, and
                    // takes one shot before and one after. Closing the window then ends the nested
                    // call.
                    WithModals([historico] { historico->click(); }, {[this](QWidget* modal) {
                        Screenshot(modal, QStringLiteral("parametros-venda-faturamento-danfe-historico"));
                        // The newest earlier text, read whole in its pop-up.
                        auto* versoes = modal->findChild<QTreeView*>();
                        // The first tree view found in the window is taken, whatever its name. The
                        // row count is tested because an index into an empty model is invalid and
                        // would open no editor.
                        if (!versoes || versoes->model()->rowCount() == 0)
                            throw HostError(QStringLiteral("the DANFE history lists no version"));
                        const QModelIndex versao = versoes->model()->index(0, 2);
                        versoes->setCurrentIndex(versao);
                        versoes->edit(versao);
                        Screenshot(
                            modal, QStringLiteral("parametros-venda-faturamento-danfe-historico-versao"));
                        modal->close();
                    }});
                    // Expedition: the grid expanded as the tab opens, then
                    // scrolled to its end, and the rail's exceptions.
                    percorre(kParametrosExpedicao);
                    auto* grade = detalhe->findChild<QWidget*>(QStringLiteral("cxDBVerticalGrid1"));
                    // The named widget is only the frame; rows and scroll bar belong to the tree
                    // view inside it. A missing frame and a missing tree are reported by the same
                    // message.
                    auto* linhas = grade ? grade->findChild<QTreeView*>() : nullptr;
                    if (!linhas)
                        throw HostError(QStringLiteral("the expedition tab has no grid"));
                    linhas->verticalScrollBar()->setValue(linhas->verticalScrollBar()->maximum());
                    Screenshot(detalhe, QStringLiteral("parametros-venda-expedicao-fim"));
                    const QModelIndexList excecoes
                        = linhas->model()->match(linhas->model()->index(0, 0), Qt::DisplayRole,
                            QStringLiteral("Exceções"), 1, Qt::MatchExactly | Qt::MatchRecursive);
                    if (excecoes.isEmpty())
                        throw HostError(QStringLiteral("the expedition grid has no exceptions row"));
                    // The match is the caption cell; the value and its button are in column 1 of
                    // the same row.
                    const QModelIndex celula = excecoes.first().siblingAtColumn(1);
                    // The view was left at its end for the previous shot. The row has to be
                    // scrolled into sight, as the click position is taken from where the cell is
                    // drawn.
                    linhas->scrollTo(celula);
                    Screenshot(detalhe, QStringLiteral("parametros-venda-expedicao-botoes"));
                    // The row's button, drawn at the right end of its value.
                    const QRect valor = linhas->visualRect(celula);
                    // Four pixels in from the right edge, at half height: a value cell from x 200
                    // and 150 wide has its right edge at 349, so the click falls at 345.
                    const QPoint ponto(valor.right() - 4, valor.center().y());
                    WithModals(
                        [linhas, ponto] {
                            // The event goes straight to the viewport, in its own coordinates,
                            // with the screen position worked out from them. Only the press is
                            // sent. WithModals answers the window that this press opens while
                            // sendEvent is still running.
                            QMouseEvent clique(QEvent::MouseButtonPress, ponto,
                                linhas->viewport()->mapToGlobal(ponto), Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
                            QApplication::sendEvent(linhas->viewport(), &clique);
                        },
                        {Acknowledge(QStringLiteral("parametros-venda-expedicao-excecoes"))});
                    // Back to the top, so the grid is not left scrolled for the rest of the walk.
                    linhas->verticalScrollBar()->setValue(0);
                    percorre(kParametrosAteGerais);
                    auto* transportadora
                        = detalhe->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"));
                    if (!transportadora)
                        throw HostError(QStringLiteral("the sales parameters window has no carrier lookup"));
                    WithModals([transportadora] { transportadora->click(); },
                        {Acknowledge(QStringLiteral("parametros-venda-transportadora"))});
                    // A final-consumer passage opened but never closed: the
                    // save is refused with its warning and the row stays in edit.
                    auto* dados = detalhe->findChild<QPlainTextEdit*>(QStringLiteral("mmDados"));
                    auto* grava = detalhe->findChild<QAbstractButton*>(QStringLiteral("B_Grava"));
                    if (!dados || !grava)
                        throw HostError(
                            QStringLiteral("the sales parameters window has no DANFE text or save"));
                    // Kept to restore the text exactly after the refused save.
                    const QString antes = dados->toPlainText();
                    dados->setPlainText(
                        antes + QStringLiteral(" <inicio_trecho_consumidor_final> Consumidor"));
                    WithModals([grava] { grava->click(); },
                        {Acknowledge(QStringLiteral("parametros-venda-recusa"))});
                    // The warning alone does not show that the save was refused, so the window
                    // must also still be open.
                    if (!detalhe->isVisible())
                        throw HostError(QStringLiteral("a refused save closed the sales parameters window"));
                    // Corrected, the demo row passes every check and is stored.
                    dados->setPlainText(antes);
                    QString recusa;
                    // WithModals cannot be used for this save: it expects its windows to appear,
                    // while here a box means failure. This timer presses any box away so that the
                    // click can return, and gathers the texts.
                    QTimer vigia;
                    vigia.setInterval(100);
                    QObject::connect(&vigia, &QTimer::timeout, [&recusa] {
                        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                            // A save may raise several messages in a row; they are joined, so the
                            // error thrown at the end quotes them together.
                            recusa += box->text() + QLatin1Char(' ');
                            std::fprintf(stderr, "tour: refused: %s\n", qPrintable(box->text()));
                            QAbstractButton* ok = box->defaultButton();
                            if (!ok)
                                ok = box->buttons().value(0);
                            if (ok)
                                ok->click();
                        }
                    });
                    // Started before the click, because a message box would keep the click from
                    // returning and nothing after it would run.
                    vigia.start();
                    grava->click();
                    vigia.stop();
                    // Saved, the window closes when its modal loop next looks.
                    if (!recusa.isEmpty())
                        throw HostError(QStringLiteral("the demo row's save was refused: %1").arg(recusa));
                }});
            }},
    };
    // The three tables become one list, so a failure in the order steps also keeps the
    // certificates and parameters from running.
    std::vector<Step> all(std::begin(steps), std::end(steps));
    all.insert(all.end(), std::begin(certificates), std::end(certificates));
    all.insert(all.end(), std::begin(parametros), std::end(parametros));
    for (const Step& step : all) {
        std::printf("tour: %s\n", step.title);
        // Flushed before the step starts, so the title is visible while the step runs and is not
        // lost if the watchdog ends the process without flushing.
        std::fflush(stdout);
        try {
            step.run();
        } catch (const std::exception& e) {
            // The first failure ends the tour. The list of written files is not printed then,
            // though the files saved so far remain in the folder.
            std::fprintf(stderr, "tour: %s failed: %s\n", step.title, e.what());
            return 1;
        }
    }
    std::printf("tour: done; files written:\n");
    for (const QString& file : written_)
        std::printf("  %s\n", qPrintable(file));
    return 0;
}

} // namespace host
