#pragma once

#include "rtl/StringList.h"

#include <functional>

namespace data {

// A query's SQL lines: a string list that tells its query when it changes.
// An edit through a reference to a line is noticed when the query next runs.
class TSqlStrings : public rtl::TStringList
{
public:
    TSqlStrings() = default;
    TSqlStrings(const TSqlStrings&) = delete;
    TSqlStrings& operator=(const TSqlStrings&) = delete;
    TSqlStrings& operator=(const rtl::TStringList& lines);

    int Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    void SetText(const QString& text);
    void SetCommaText(const QString& text);
    void SetValues(const QString& name, const QString& value);
    void Assign(const rtl::TStringList& lines);
    // Changes a line and tells the query.
    void SetStrings(int index, const QString& line);

    std::function<void()> OnChange;

private:
    void changed();
};

} // namespace data
