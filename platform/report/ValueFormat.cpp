#include "report/ValueFormat.h"

#include "rtl/SysUtils.h"

#include <QStringList>

namespace report::detail {

namespace {

// A text's format is an edit mask ("99.999.999/9999-99;0;_"): with its second
// part 0 the stored text holds only the typed characters, and the mask's own
// characters are put back between them.
QString FormatMask(const QString& text, const QString& format)
{
    const QStringList parts = format.split(u';');
    if (parts.size() > 1 && parts.at(1).trimmed() != QLatin1String("0"))
        return text;
    const QString& mask = parts.at(0);
    const QString placeholders = QStringLiteral("90#LlAaCc");
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'\\' && i + 1 < mask.size())
            out += mask.at(++i);
        else if (c == u'>' || c == u'<' || c == u'!')
            continue;
        else if (!placeholders.contains(c))
            out += c;
        else if (next < text.size())
            out += text.at(next++);
        else
            return text; // shorter than the mask: shown as it is
    }
    return next == text.size() ? out : text;
}

} // namespace

QString FormatValue(const rtl::Variant& value, const QString& displayFormat)
{
    if (value.IsNull() || value.IsEmpty())
        return {};
    if (!displayFormat.isEmpty()) {
        if (value.Type() == rtl::VarType::Date)
            return rtl::FormatDateTime(displayFormat, value.AsDateTime());
        if (value.IsNumeric())
            return rtl::FormatFloat(displayFormat, value.AsDouble());
        return FormatMask(rtl::VarToStr(value), displayFormat);
    }
    return rtl::VarToStr(value);
}

} // namespace report::detail
