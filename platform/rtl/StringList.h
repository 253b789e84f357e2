#pragma once

#include <QString>
#include <QStringList>

namespace rtl {

// Delphi's TStringList: an ordered list of lines with name=value access.
class TStringList
{
public:
    TStringList() = default;
    TStringList(std::initializer_list<QString> lines);

    int Count() const { return int(items_.size()); }
    const QString& operator[](int index) const { return items_.at(index); }
    QString& operator[](int index) { return items_[index]; }
    const QString& Strings(int index) const { return items_.at(index); }

    // A text with line breaks stays one item, as Delphi's Add does.
    int Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    int IndexOf(const QString& line) const; // case-insensitive, -1 when absent
    int IndexOfName(const QString& name) const;

    // Lines joined with line breaks (each followed by one); the setter splits.
    QString Text() const;
    void SetText(const QString& text);
    QString CommaText() const;
    void SetCommaText(const QString& text);

    // name=value lines: the first line whose name matches, case-insensitive; "" when none.
    QString Values(const QString& name) const;
    void SetValues(const QString& name, const QString& value);
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;

    const QStringList& Lines() const { return items_; }
    bool operator==(const TStringList&) const = default;

private:
    QStringList items_;
};

} // namespace rtl
