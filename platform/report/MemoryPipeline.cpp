/*
 * Holds rows in a list and walks them with a cursor made of an index and an end flag. Each
 * appended row is checked against the number of names, so a field's position among the names is
 * also its position in each row. Reading a field goes through a name lookup that ignores case.
 */
#include "report/MemoryPipeline.h"

#include "rtl/Exceptions.h"

namespace report {

MemoryPipeline::MemoryPipeline(QStringList fieldNames, QString name)
    : name_(std::move(name))
    , fieldNames_(std::move(fieldNames))
{ }

void MemoryPipeline::AppendRow(QList<rtl::Variant> values)
{
    if (values.size() != fieldNames_.size()) {
        throw rtl::Exception(QStringLiteral("%1: a row needs %2 values, not %3")
                                 .arg(name_)
                                 .arg(fieldNames_.size())
                                 .arg(values.size()));
    }
    rows_.append(std::move(values));
    // Only the first row opens the cursor. Rows added later leave the end flag alone, so after Eof
    // it takes First or Prior to clear it.
    if (rows_.size() == 1) {
        current_ = 0;
        eof_ = false;
    }
}

void MemoryPipeline::Clear()
{
    rows_.clear();
    current_ = 0;
    eof_ = true;
}

void MemoryPipeline::First()
{
    current_ = 0;
    eof_ = rows_.isEmpty();
}

void MemoryPipeline::Next()
{
    // With three rows, Next at index 2 stays at 2 and sets the flag.
    if (current_ + 1 < rows_.size())
        ++current_;
    else
        eof_ = true;
}

void MemoryPipeline::Prior()
{
    if (current_ > 0)
        --current_;
    eof_ = rows_.isEmpty();
}

rtl::Variant MemoryPipeline::FieldValue(const QString& fieldName) const
{
    // Looked up before the empty check, so an unknown name raises even without rows.
    const int index = FieldIndex(fieldName);
    if (rows_.isEmpty())
        return rtl::Variant::Null();
    return rows_.at(current_).at(index);
}

QString MemoryPipeline::FieldText(const QString& fieldName) const
{
    return rtl::VarToStr(FieldValue(fieldName));
}

int MemoryPipeline::FieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < fieldNames_.size(); ++i) {
        if (fieldNames_.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw rtl::EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(name_, fieldName));
}

} // namespace report
