#include "host/RastroFoco.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace host {

namespace {

// The control a widget belongs to: the nearest one with a name (an edit's inner
// line edit has none of its own).
QString NomeDoControle(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
        if (w->isWindow())
            break;
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

QString UmaLinha(QString texto)
{
    return texto.replace(u'\n', u' ').replace(u'\t', u' ');
}

} // namespace

RastroFoco::RastroFoco(const QString& arquivo, QObject* parent)
    : QObject(parent)
    , arquivo_(arquivo)
{
    arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Registra(now); });
}

QString RastroFoco::Linha(QWidget* widget)
{
    if (!widget)
        return QString();
    QWidget* janela = widget->window();
    if (auto* caixa = qobject_cast<QMessageBox*>(janela))
        return QStringLiteral("MENSAGEM\t%1\t%2")
            .arg(UmaLinha(caixa->windowTitle()), UmaLinha(caixa->text()));
    // The error window shows a failure as a message box does.
    if (janela->objectName() == QLatin1String("F_Erro"))
        return QStringLiteral("MENSAGEM\t%1\t%2").arg(UmaLinha(janela->windowTitle()), janela->objectName());
    const QString nomeJanela = janela->objectName().isEmpty() ? janela->windowTitle() : janela->objectName();
    return QStringLiteral("FOCO\t%1\t%2").arg(nomeJanela, NomeDoControle(widget));
}

void RastroFoco::Registra(QWidget* widget)
{
    const QString linha = Linha(widget);
    if (linha.isEmpty() || linha == ultima_)
        return;
    ultima_ = linha;
    arquivo_.write(linha.toUtf8() + '\n');
    arquivo_.flush();
}

} // namespace host
