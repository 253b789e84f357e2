#pragma once

#include "vcl/WinControl.h"

#include "rtl/DateTime.h"

#include <QDateTimeEdit>

namespace vcl {

enum TDateTimeKind { dtkDate, dtkTime };

// A date or time editor. Date, Time and DateTime are day numbers (rtl::TDateTime).
// Setting them from code runs no event; a user's change runs OnChange. The date
// shows in the application's short date format; a time picker without a time
// (0) shows blank.
class TDateTimePicker : public QDateTimeEdit, public TWinControl
{
public:
    explicit TDateTimePicker(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TDateTimePicker"); }

    rtl::TDateTime DateTime() const;
    void SetDateTime(rtl::TDateTime value);
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime value);
    rtl::TDateTime Time() const;
    void SetTime(rtl::TDateTime value);
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind kind);
    void SetMinDate(rtl::TDateTime value);
    void SetMaxDate(rtl::TDateTime value);

    TNotifyEvent OnChange;
    virtual void Change();

    // Delphi's date/time format ("dd/mm/yyyy", "hh:nn") as Qt's display format.
    static QString ToQtFormat(const QString& delphiFormat);
    static QDateTime ToQDateTime(rtl::TDateTime value);
    static rtl::TDateTime FromQDateTime(const QDateTime& value);

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }

private:
    void ApplyFormat();

    TDateTimeKind kind_ = dtkDate;
    bool codeChange_ = false;
};

} // namespace vcl
