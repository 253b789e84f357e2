#pragma once

#include "vcl/Control.h"

#include <QLabel>
#include <QPointer>

#include <utility>

namespace vcl {

// A caption. "&x" underlines x; with a FocusControl, Alt+x focuses that control.
class TLabel : public QLabel, public TControl
{
public:
    explicit TLabel(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TLabel"); }

    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* control);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const { return wordWrap(); }
    void SetWordWrap(bool wrap) { setWordWrap(wrap); }
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }

    bool DialogChar(QChar accelerator) override;

    // Qt's sizes, kept for the process by everything they are made of:
    // every new window measures the same captions again, and shaping a
    // text is what costs.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString GetControlText() const override { return caption_; }
    void SetControlText(const QString& text) override;
    bool ClickOnMouseUp() const override { return true; }

private:
    void ShowCaption();

    QString caption_;
    QPointer<QWidget> focusControl_;
    TAlignment alignment_ = taLeftJustify;
};

// Qt's size hint and minimum size hint of a label of text, kept for the
// process by everything they are made of.
std::pair<QSize, QSize> LabelHints(const QLabel& label);

} // namespace vcl
