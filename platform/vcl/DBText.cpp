#include "vcl/DBText.h"

#include "data/Field.h"

namespace vcl {

TDBText::TDBText(rtl::TComponent* owner)
    : QLabel(nullptr)
    , TControl(owner)
{
    link_.OnDataChange = [this] { dataChange(); };
    InitControl();
}

TDBText::~TDBText()
{
    link_.OnDataChange = nullptr;
}

void TDBText::SetDataSource(data::TDataSource* source)
{
    link_.SetDataSource(source);
    dataChange();
}

void TDBText::SetDataField(const QString& name)
{
    link_.SetFieldName(name);
    dataChange();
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

void TDBText::dataChange()
{
    data::TField* field = link_.Field();
    setText(field ? field->DisplayText() : QString());
}

} // namespace vcl
