#include "services/EsperaOperadora.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QProgressDialog>

namespace kalder2 {

namespace {

bool ComJanelas()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TEsperaOperadora::TEsperaOperadora(std::function<void(QProgressDialog&)> aoMostrar)
    : aoMostrar_(std::move(aoMostrar))
{
    relogio_.start();
    if (ComJanelas()) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        cursor_ = true;
    }
}

TEsperaOperadora::~TEsperaOperadora()
{
    caixa_.reset();
    if (cursor_)
        QApplication::restoreOverrideCursor();
}

bool TEsperaOperadora::Continuar()
{
    if (cancelada_)
        return false;
    if (!ComJanelas())
        return true;
    if (!caixa_ && relogio_.elapsed() >= kAtrasoCaixaMs) {
        caixa_ = std::make_unique<QProgressDialog>(
            QStringLiteral("Aguardando a resposta da operadora de cartão..."), QStringLiteral("Cancelar"), 0,
            0);
        caixa_->setObjectName(QStringLiteral("EsperaOperadora"));
        caixa_->setWindowTitle(QStringLiteral("Operadora de cartão"));
        // Modal: while the request waits, no other window of the user takes a click.
        caixa_->setWindowModality(Qt::ApplicationModal);
        caixa_->setMinimumDuration(0);
        caixa_->setAutoReset(false);
        caixa_->setAutoClose(false);
        caixa_->show();
        if (aoMostrar_)
            aoMostrar_(*caixa_);
    }
    // Before the box shows, the user's input waits: a click must not start
    // another action of the window that is waiting.
    QCoreApplication::processEvents(caixa_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (caixa_ && caixa_->wasCanceled())
        cancelada_ = true;
    return !cancelada_;
}

} // namespace kalder2
