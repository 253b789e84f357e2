/*
 * Translates a semicolon-separated edit mask into Qt's input mask syntax and reads the text back
 * under the mask's rules. SetEditMask runs the translation once and keeps what GetControlText
 * needs later: whether literals belong to the text, the blank character, and which shown positions
 * are literals. GetControlText then walks the displayed text in step with that position list.
 */
#include "vcl/CustomMaskEdit.h"

namespace vcl {

namespace {

// These characters have a meaning in a Qt mask, so a literal one needs a backslash: a plain H in
// the edit mask becomes \H.
bool IsQtMaskChar(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\").contains(c);
}

} // namespace

TCustomMaskEdit::TCustomMaskEdit(rtl::TComponent* owner)
    : TLineEditControl(owner)
{ }

// For "!99/99/9999;1;_" the result is "00/00/0000;_", with saveLiterals true and literal slots
// only at positions 2 and 5.
QString TCustomMaskEdit::ToQtInputMask(
    const QString& editMask, bool* saveLiterals, QChar* blank, QList<bool>* literalSlots)
{
    // Split off the sections; a "\;" belongs to the mask.
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask.at(i);
        if (c == u'\\' && i + 1 < editMask.size()) {
            // The backslash stays in the section because the second loop interprets the escape.
            current += c;
            current += editMask.at(++i);
        } else if (c == u';') {
            sections.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    sections.append(current);
    const QString mask = sections.value(0);
    // Only a second section of exactly 0 drops the literals; a missing section or another value
    // keeps them.
    if (saveLiterals)
        *saveLiterals = sections.size() < 2 || sections.at(1).trimmed() != QLatin1String("0");
    const QChar blankChar
        = sections.size() >= 3 && !sections.at(2).isEmpty() ? sections.at(2).at(0) : QChar(u'_');
    if (blank)
        *blank = blankChar;
    if (mask.isEmpty())
        return {};

    QString qt;
    QList<bool> slots;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        QString piece;
        bool literal = false;
        switch (c.unicode()) {
        case '!':
            continue; // blank trimming: Qt has no counterpart
        // Case switches take up no shown position, so they skip the slot list; an entry here would
        // shift the later ones.
        case '>':
            qt += u'>';
            continue;
        case '<':
            // "<>" ends case conversion, which Qt writes as "!". The ">" is consumed here, or the
            // next pass would switch to upper case.
            if (i + 1 < mask.size() && mask.at(i + 1) == u'>') {
                ++i;
                qt += u'!';
            } else {
                qt += u'<';
            }
            continue;
        case '\\':
            if (i + 1 < mask.size()) {
                const QChar next = mask.at(++i);
                piece = IsQtMaskChar(next) ? QString(u'\\') + next : QString(next);
            }
            literal = true;
            break;
        case 'L':
            piece = QStringLiteral("A");
            break;
        case 'l':
            piece = QStringLiteral("a");
            break;
        case 'A':
            piece = QStringLiteral("N");
            break;
        case 'a':
            piece = QStringLiteral("n");
            break;
        case 'C':
            piece = QStringLiteral("X");
            break;
        case 'c':
            piece = QStringLiteral("x");
            break;
        // The two digit codes cross over: Qt requires a digit at 9 and merely permits one at 0, so
        // "90" becomes "09".
        case '0':
            piece = QStringLiteral("9");
            break;
        case '9':
            piece = QStringLiteral("0");
            break;
        case '#':
            piece = QStringLiteral("#");
            break;
        case '_':
            piece = QStringLiteral(" ");
            literal = true;
            break;
        default:
            piece = IsQtMaskChar(c) ? QString(u'\\') + c : QString(c);
            literal = true;
            break;
        }
        qt += piece;
        slots.append(literal);
    }
    if (literalSlots)
        *literalSlots = slots;
    return qt + u';' + blankChar;
}

void TCustomMaskEdit::SetEditMask(const QString& mask)
{
    editMask_ = mask;
    // An empty mask returns before the slot list is filled, so the entries of an earlier mask
    // would survive without this.
    literalSlots_.clear();
    setInputMask(ToQtInputMask(mask, &saveLiterals_, &blank_, &literalSlots_));
}

QString TCustomMaskEdit::GetControlText() const
{
    if (editMask_.isEmpty() || saveLiterals_)
        return text();
    // Only what was typed into the mask's free places.
    const QString shown = displayText();
    QString result;
    for (qsizetype i = 0; i < shown.size() && i < literalSlots_.size(); ++i) {
        // With "99/99;0;_" showing "12/3_", the slash is skipped as a literal and the underscore
        // as a blank, giving "123".
        if (!literalSlots_.at(i) && shown.at(i) != blank_)
            result += shown.at(i);
    }
    return result;
}

} // namespace vcl
