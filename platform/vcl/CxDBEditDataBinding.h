#pragma once

#include "data/DataLink.h"

#include <QString>

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// Where a cx editor's value comes from (Editor.DataBinding): a data source and a field name.
class TcxDBEditDataBinding
{
public:
    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    data::TField* Field() const { return link_.Field(); }
    // Bound to a data source (an editor without one edits only itself).
    bool IsBound() const { return link_.DataSource() != nullptr; }

    data::TFieldDataLink& Link() { return link_; }
    const data::TFieldDataLink& Link() const { return link_; }

private:
    data::TFieldDataLink link_;
};

} // namespace vcl
