/*
 * Shows a field's display text in a label and never writes to the field: the link gets only a
 * data-change hook, which sets the text again whenever it runs. Size hints come from LabelHints,
 * as a pair of preferred and minimum size.
 */
#include "vcl/DBText.h"

#include "data/Field.h"
#include "vcl/Label.h"

namespace vcl {

TDBText::TDBText(rtl::TComponent* owner)
    : QLabel(nullptr)
    , TControl(owner)
{
    link_.SetHooks([this] { dataChange(); });
    InitControl();
}

TDBText::~TDBText() = default;

void TDBText::SetDataSource(data::TDataSource* source)
{
    link_.Bind(source);
}

void TDBText::SetDataField(const QString& name)
{
    link_.BindField(name);
}

void TDBText::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignVCenter);
}

QSize TDBText::sizeHint() const
{
    return LabelHints(*this).first;
}

QSize TDBText::minimumSizeHint() const
{
    return LabelHints(*this).second;
}

void TDBText::dataChange()
{
    data::TField* field = link_.Field();
    // Without a field the label is emptied, so no text of an earlier binding remains.
    setText(field ? field->DisplayText() : QString());
}

} // namespace vcl
