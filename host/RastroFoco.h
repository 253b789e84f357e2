#pragma once

#include <QFile>
#include <QObject>
#include <QString>

class QWidget;

namespace host {

// Writes each move of the keyboard focus to a file, one line a move:
//   FOCO <tab> window name <tab> control name
//   MENSAGEM <tab> box caption <tab> box text      (a message box took the focus)
// so that a test driving the program through the window system can wait on the
// focus and see every message that came up. On when VELMORO_FOCUS_LOG names a file.
class RastroFoco : public QObject
{
public:
    explicit RastroFoco(const QString& arquivo, QObject* parent = nullptr);

    // The line for a focus now on `widget` (empty for none).
    static QString Linha(QWidget* widget);

private:
    void Registra(QWidget* widget);

    QFile arquivo_;
    QString ultima_;
};

} // namespace host
