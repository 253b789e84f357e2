#pragma once

#include <QFile>
#include <QObject>
#include <QSet>
#include <QString>

class QTabWidget;
class QWidget;

namespace host {

// Writes each move of the keyboard focus to a file, one line a move:
//   FOCO <tab> window name <tab> control name
//   MENSAGEM <tab> box caption <tab> box text      (a message box took the focus)
//   PAGINA <tab> window name <tab> page control <tab> its current page
// the last after a FOCO line on a page control's tabs, and again whenever its
// page changes while they keep the focus (Ctrl+Tab, the arrows);
// so that a test driving the program through the window system can wait on the
// focus and see every message that came up. On when VELMORO_FOCUS_LOG names a file.
// Beside it, the file with ".lugares" appended gets, whenever a window is shown,
// moved or resized, where its named controls are on the screen, for the clicks:
//   LUGAR <tab> window name <tab> control name <tab> x <tab> y <tab> width <tab> height
// (a scrolled area, such as a grid, gives its visible area).
class RastroFoco : public QObject
{
public:
    explicit RastroFoco(const QString& arquivo, QObject* parent = nullptr);

    // The line for a focus now on `widget` (empty for none).
    static QString Linha(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Registra(QWidget* widget);
    void RegistraLugares(QWidget* janela);
    void RegistraPagina(QTabWidget* paginas);

    QFile arquivo_;
    QFile lugares_;
    QString ultima_;
    QSet<QWidget*> pendentes_;
};

} // namespace host
