#pragma once

#include "vcl/Control.h"

#include "vcl/FieldLink.h"

#include <QLabel>

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// A label that shows a field's display text (the VCL's TDBText).
class TDBText : public QLabel, public TControl
{
public:
    explicit TDBText(rtl::TComponent* owner);
    ~TDBText() override;

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TDBText"); }

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    data::TField* Field() const { return link_.Field(); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    // Qt's sizes, kept as a caption's are: a record shown again shows
    // the same descriptions.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString GetControlText() const override { return text(); }
    void SetControlText(const QString& text) override { setText(text); }
    bool ClickOnMouseUp() const override { return true; }

private:
    void dataChange();

    TFieldLink link_;
    TAlignment alignment_ = taLeftJustify;
};

} // namespace vcl
