/*
 * Writes a trace of the keyboard focus to one text file and the screen positions of named widgets
 * to a second. Focus changes reach Registra, which writes a FOCO or MENSAGEM line and, for a tab
 * row, a PAGINA line after it. The application-wide event filter adds a PAGINA line when a page
 * appears under a focused tab row, and schedules LUGAR lines for windows that are shown, moved or
 * resized. Records are tab-separated lines, flushed as they are written. The filter returns false
 * throughout, so it swallows no event.
 */
#include "host/RastroFoco.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace host {

namespace {

// The control a widget belongs to: the nearest one with a name (an edit's inner
// line edit has none of its own).
QString NomeDoControle(QWidget* widget)
{
    // The window's own name still counts, as it is tested before the climb stops. Names starting
    // with "qt_" are Qt's internal ones and are passed over; with no name found, the widget's
    // class name serves.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
        if (w->isWindow())
            break;
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

// The page control whose tab row is `widget`, if it is one.
QTabWidget* PaginasDaBarra(QWidget* widget)
{
    auto* barra = qobject_cast<QTabBar*>(widget);
    return barra ? qobject_cast<QTabWidget*>(barra->parentWidget()) : nullptr;
}

QString NomeDaJanela(QWidget* janela)
{
    return janela->objectName().isEmpty() ? janela->windowTitle() : janela->objectName();
}

QString UmaLinha(QString texto)
{
    // Tab and line feed separate fields and records in the trace, so a message of two lines has to
    // become one.
    return texto.replace(u'\n', u' ').replace(u'\t', u' ');
}

} // namespace

RastroFoco::RastroFoco(const QString& arquivo, QObject* parent)
    : QObject(parent)
    , arquivo_(arquivo)
    , lugares_(arquivo + QStringLiteral(".lugares"))
{
    // Both files start empty on each run; for "foco.txt" the second one is "foco.txt.lugares".
    arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    lugares_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Registra(now); });
    qApp->installEventFilter(this);
}

bool RastroFoco::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    // Installed on the application, the filter sees the events of all its widgets, so the other
    // types leave at once.
    if (tipo != QEvent::Show && tipo != QEvent::Move && tipo != QEvent::Resize)
        return false;
    // A page shown while its tabs hold the focus: the focus stays, the page is news.
    if (tipo == QEvent::Show && watched->isWidgetType()) {
        // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the page's
        // grandparent.
        QWidget* pilha = static_cast<QWidget*>(watched)->parentWidget();
        auto* paginas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (paginas && paginas->currentWidget() == watched && paginas->tabBar()->hasFocus())
            RegistraPagina(paginas);
    }
    auto* janela = qobject_cast<QWidget*>(watched);
    // A window already waiting is not queued again: a burst of moves and resizes gives one
    // listing.
    if (!janela || !janela->isWindow() || pendentes_.contains(janela))
        return false;
    // Once the window's layout has settled.
    pendentes_.insert(janela);
    QTimer::singleShot(0, this, [this, janela, vivo = QPointer<QWidget>(janela)] {
        // The raw pointer serves only as a key and is removed even if the window is gone, so a new
        // window at the same address is not ignored. Only the QPointer is used to reach the
        // widget.
        pendentes_.remove(janela);
        if (vivo && vivo->isVisible())
            RegistraLugares(vivo);
    });
    return false;
}

void RastroFoco::RegistraLugares(QWidget* janela)
{
    const QString nomeJanela = NomeDaJanela(janela);
    QList<QWidget*> controles{janela};
    controles += janela->findChildren<QWidget*>();
    QByteArray texto;
    for (QWidget* w : controles) {
        // findChildren also returns dialogs parented to this window and their contents; comparing
        // window() leaves those to their own listing.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisible()
            || w->window() != janela)
            continue;
        // A scroll area is measured by its viewport, which leaves out its frame and scroll bars.
        QWidget* area = w;
        if (auto* rolagem = qobject_cast<QAbstractScrollArea*>(w))
            area = rolagem->viewport();
        const QPoint canto = area->mapToGlobal(QPoint(0, 0));
        texto += QStringLiteral("LUGAR\t%1\t%2\t%3\t%4\t%5\t%6\n")
                     .arg(nomeJanela, w->objectName())
                     .arg(canto.x())
                     .arg(canto.y())
                     .arg(area->width())
                     .arg(area->height())
                     .toUtf8();
    }
    lugares_.write(texto);
    lugares_.flush();
}

QString RastroFoco::Linha(QWidget* widget)
{
    // No widget has the focus, for instance when another program is active. Registra drops the
    // empty line and keeps ultima_, so coming back to the same control writes nothing new.
    if (!widget)
        return QString();
    QWidget* janela = widget->window();
    if (auto* caixa = qobject_cast<QMessageBox*>(janela))
        return QStringLiteral("MENSAGEM\t%1\t%2")
            .arg(UmaLinha(caixa->windowTitle()), UmaLinha(caixa->text()));
    // The error window shows a failure as a message box does.
    if (janela->objectName() == QLatin1String("F_Erro"))
        return QStringLiteral("MENSAGEM\t%1\t%2").arg(UmaLinha(janela->windowTitle()), janela->objectName());
    return QStringLiteral("FOCO\t%1\t%2").arg(NomeDaJanela(janela), NomeDoControle(widget));
}

void RastroFoco::Registra(QWidget* widget)
{
    const QString linha = Linha(widget);
    // Focus moving between inner parts of one named control gives the same line, which is written
    // once.
    if (linha.isEmpty() || linha == ultima_)
        return;
    ultima_ = linha;
    arquivo_.write(linha.toUtf8() + '\n');
    arquivo_.flush();
    if (QTabWidget* paginas = PaginasDaBarra(widget))
        RegistraPagina(paginas);
}

void RastroFoco::RegistraPagina(QTabWidget* paginas)
{
    // A tab widget without pages has no current one, and the last field stays empty. Neither this
    // line nor a repeat of it is checked against ultima_.
    QWidget* pagina = paginas->currentWidget();
    const QString linha = QStringLiteral("PAGINA\t%1\t%2\t%3")
                              .arg(NomeDaJanela(paginas->window()), NomeDoControle(paginas),
                                  pagina ? NomeDoControle(pagina) : QString());
    arquivo_.write(linha.toUtf8() + '\n');
    arquivo_.flush();
}

} // namespace host
