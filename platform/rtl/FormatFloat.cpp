// The FormatFloat mask engine: sections, placeholders, literals, exponents.
#include "rtl/SysUtils.h"

#include "rtl/DecimalNumber.h"
#include "rtl/SysUtilsParts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace rtl {

namespace {

using sysutils::ExponentText;
using sysutils::MaxPrecision;
using sysutils::NonFinite;

// Cuts the format at semicolons outside quotes. The quote marks stay in the text because ParseMask
// needs them to recognise literals. There is at least one section, even for an empty format, so
// the caller may use first() unchecked.
QStringList SplitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            // Only the mark that opened the quote closes it, so the other kind can stand inside.
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'')
            quote = c;
        else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

struct MaskToken
{
    // Zero and Hash print alike in ApplyMask; they differ only in what they add to MinInt and
    // MinFrac during parsing.
    enum Kind { Literal, Zero, Hash, Point, Exponent } Type;
    QString Text; // Literal: the text; Exponent: "E" or "e"
    bool ExpSign = false; // E+ shows the sign always
    int ExpDigits = 0;
};

struct Mask
{
    QList<MaskToken> Tokens;
    int IntCount = 0; // digit placeholders before the point
    int FracCount = 0; // after it
    int MinInt = 0; // from the first '0' before the point
    int MinFrac = 0; // up to the last '0' after it
    // Set by a comma at any unquoted place before an exponent; its position does not matter.
    bool Grouping = false;
    bool Scientific = false;
};

// Turns one section into tokens and counts. For #,##0.00 IntCount is 4, the first 0 is at place 3,
// so MinInt is 1; FracCount and MinFrac are 2 and Grouping is on. Once an exponent is read,
// further placeholders, points and commas become literals.
Mask ParseMask(const QString& section)
{
    Mask mask;
    bool afterPoint = false;
    int firstZeroInt = -1;
    const qsizetype length = section.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = section.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = section.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as its literal.
            const qsizetype stop = end < 0 ? length : end;
            mask.Tokens.append(MaskToken{MaskToken::Literal, section.mid(i + 1, stop - i - 1)});
            // Stops on the closing mark, which the loop's own increment then steps over.
            i = stop;
        } else if ((c == u'0' || c == u'#') && !mask.Scientific) {
            mask.Tokens.append(MaskToken{c == u'0' ? MaskToken::Zero : MaskToken::Hash, {}});
            if (afterPoint) {
                ++mask.FracCount;
                if (c == u'0')
                    mask.MinFrac = mask.FracCount;
            } else {
                if (c == u'0' && firstZeroInt < 0)
                    firstZeroInt = mask.IntCount;
                ++mask.IntCount;
            }
        } else if (c == u'.' && !mask.Scientific) {
            // Only the first point becomes a token; later ones are dropped.
            if (!afterPoint) {
                afterPoint = true;
                mask.Tokens.append(MaskToken{MaskToken::Point, {}});
            }
        } else if (c == u',' && !mask.Scientific) {
            mask.Grouping = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < length
            && (section.at(i + 1) == u'+' || section.at(i + 1) == u'-') && !mask.Scientific) {
            MaskToken token{MaskToken::Exponent, QString(c)};
            token.ExpSign = section.at(i + 1) == u'+';
            i += 2;
            while (i < length && section.at(i) == u'0' && token.ExpDigits < 4) {
                ++token.ExpDigits;
                ++i;
            }
            // Steps back onto the last character used, since the loop increments i again. A fifth
            // zero after the sign is left for the literal branch.
            --i;
            mask.Tokens.append(token);
            mask.Scientific = true;
        } else if (!mask.Tokens.isEmpty() && mask.Tokens.last().Type == MaskToken::Literal) {
            mask.Tokens.last().Text += c;
        } else {
            mask.Tokens.append(MaskToken{MaskToken::Literal, QString(c)});
        }
    }
    if (firstZeroInt >= 0)
        mask.MinInt = mask.IntCount - firstZeroInt;
    return mask;
}

// The digits the placeholders show: integer digits, fraction digits, exponent.
struct MaskDigits
{
    QByteArray Integer;
    QByteArray Fraction;
    int Exponent = 0;
    bool IsZero = true;
};

// Rounds the magnitude to what the mask can show and pads or trims the digits to its minimums. The
// sign is left to FormatFloat.
MaskDigits RoundForMask(double magnitude, const Mask& mask)
{
    MaskDigits result;
    DecimalNumber number = DecimalNumber::FromDouble(magnitude);
    if (mask.Scientific) {
        const int significant = std::max(1, mask.IntCount + mask.FracCount);
        number.RoundToSignificant(std::min(significant, MaxPrecision), RoundMode::HalfAwayFromZero);
        QByteArray digits = number.Digits;
        // Digits has no trailing zeros and is empty for zero, so it is filled up before being cut
        // into the two parts.
        if (digits.size() < significant)
            digits.append(QByteArray(significant - digits.size(), '0'));
        result.Integer = digits.left(mask.IntCount);
        result.Fraction = digits.mid(mask.IntCount, mask.FracCount);
        // Moving the point right past the integer places lowers the exponent: 12345 under 0.00E+00
        // has Exponent 5, shows 1 and 23, and gets 5 - 1 = 4.
        result.Exponent = number.IsZero() ? 0 : number.Exponent - mask.IntCount;
        // Zero still shows one digit before the exponent.
        while (result.Integer.size() > std::max(mask.MinInt, 1) && result.Integer.startsWith('0'))
            result.Integer.remove(0, 1);
    } else {
        number.RoundToDecimals(mask.FracCount, RoundMode::HalfAwayFromZero);
        result.Integer = number.IntegerDigits();
        result.Fraction = number.FractionDigits(mask.FracCount);
        // With MinInt 0 a value below one has no integer digit, so 0.5 under #.00 starts at the
        // separator.
        if (result.Integer.size() < mask.MinInt)
            result.Integer.prepend(QByteArray(mask.MinInt - result.Integer.size(), '0'));
    }
    // Taken after rounding: 0.001 under 0.00 counts as zero here, which decides the section and
    // the sign in FormatFloat.
    result.IsZero = number.IsZero();
    // Drops zeros that only # places would show: 1.5 under 0.0## goes from 500 to 5.
    while (result.Fraction.size() > mask.MinFrac && result.Fraction.endsWith('0'))
        result.Fraction.chop(1);
    return result;
}

// Walks the tokens from left to right and weaves the digits between the literals.
QString ApplyMask(const Mask& mask, const MaskDigits& digits, bool minus, const TFormatSettings& settings)
{
    QString result;
    if (minus)
        result += u'-';
    const qsizetype length = digits.Integer.size();
    const bool grouping = mask.Grouping && !mask.Scientific;
    auto putIntegerDigit = [&](qsizetype index) {
        result += QChar::fromLatin1(digits.Integer.at(index));
        // A separator follows a digit when the digits still to come form whole groups of three.
        const qsizetype left = length - 1 - index;
        if (grouping && left > 0 && left % 3 == 0)
            result += settings.ThousandSeparator;
    };
    // Digits beyond the placeholders go to the first one; missing ones leave
    // the leading placeholders empty.
    const qsizetype offset = length - mask.IntCount;
    int intPlace = 0;
    int fracPlace = 0;
    bool pastPoint = false;
    bool integerShown = mask.IntCount > 0;
    // Serves masks with no placeholder before the point: 12.5 under .00 still shows its 12. It
    // must run before the separator is written.
    auto putLeadingInteger = [&] {
        if (!integerShown) {
            for (qsizetype i = 0; i < length; ++i)
                putIntegerDigit(i);
            integerShown = true;
        }
    };
    for (const MaskToken& token : mask.Tokens) {
        switch (token.Type) {
        case MaskToken::Literal:
            result += token.Text;
            break;
        case MaskToken::Zero:
        case MaskToken::Hash:
            if (!pastPoint) {
                const qsizetype index = intPlace + offset;
                if (intPlace == 0) {
                    for (qsizetype i = 0; i <= index && i < length; ++i)
                        putIntegerDigit(i);
                } else if (index >= 0)
                    putIntegerDigit(index);
                ++intPlace;
            } else {
                if (fracPlace < digits.Fraction.size())
                    result += QChar::fromLatin1(digits.Fraction.at(fracPlace));
                ++fracPlace;
            }
            break;
        case MaskToken::Point:
            putLeadingInteger();
            pastPoint = true;
            // With the fraction trimmed away the separator goes too, so 5 under 0.## is just 5.
            if (!digits.Fraction.isEmpty())
                result += settings.DecimalSeparator;
            break;
        case MaskToken::Exponent:
            putLeadingInteger();
            // A mask with no zeros after the exponent sign still asks for one digit.
            result += token.Text + ExponentText(digits.Exponent, token.ExpSign, std::max(1, token.ExpDigits));
            break;
        }
    }
    return result;
}

} // namespace

// Picks the section by sign, rounds for it, then prints. Negative values use the second section
// and zero the third; a section that is missing or empty falls back to the first. If the first is
// empty, the others are ignored and FloatToStr formats the value.
QString FormatFloat(const QString& format, double value, const TFormatSettings& settings)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const QStringList sections = SplitSections(format);
    if (sections.first().isEmpty())
        return FloatToStr(value, settings);
    auto present = [&](int index) { return sections.size() > index && !sections.at(index).isEmpty(); };
    int chosen = 0;
    if (value < 0 && present(1))
        chosen = 1;
    else if (value == 0 && present(2))
        chosen = 2;
    Mask mask = ParseMask(sections.at(chosen));
    MaskDigits digits = RoundForMask(std::abs(value), mask);
    // A value that is zero only after rounding moves to the third section if there is one. The
    // digits are computed again because they depend on the mask.
    if (digits.IsZero && chosen != 2 && present(2)) {
        chosen = 2;
        mask = ParseMask(sections.at(chosen));
        digits = RoundForMask(0.0, mask);
    }
    // Only the first section gets a minus sign; a negative section writes its own.
    const bool minus = value < 0 && chosen == 0 && !digits.IsZero;
    return ApplyMask(mask, digits, minus, settings);
}

} // namespace rtl
