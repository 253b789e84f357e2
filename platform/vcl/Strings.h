#pragma once

#include <QString>
#include <QStringList>

namespace vcl {

// The VCL's TStrings: the lines of a memo, the items of a combo box or a radio
// group, read and changed in place through the control that holds them.
class TStrings
{
public:
    virtual ~TStrings();

    virtual int Count() const = 0;
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& text) = 0;
    virtual void Insert(int index, const QString& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    QString Strings(int index) const { return Get(index); }
    QString operator[](int index) const { return Get(index); }
    int Add(const QString& text);
    // Case-insensitive, as the VCL's lists; -1 when absent.
    int IndexOf(const QString& text) const;
    // Each line followed by a line break; setting splits the text into lines.
    QString Text() const;
    void SetText(const QString& text);
    void Assign(const QStringList& lines);
    QStringList ToStringList() const;
};

} // namespace vcl
