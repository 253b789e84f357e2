/*
 * Converts between field values and editor text for each kind of grid editor. DisplayText renders
 * a value, ValidateText checks typed text and fills errorText, and ValueFromText makes the value
 * to store. The validators use the Try parsers while most conversions use the plain ones, so text
 * should pass ValidateText before it is converted. Validate then lets a handler check or change
 * the resulting value. The lookup editor differs in that it reads its texts from a second dataset,
 * and CreateEditProperties picks the class by name.
 */
#include "vcl/CxEditProperties.h"

#include "vcl/CxTexts.h"

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

namespace vcl {

namespace {

bool IsBlankText(const QString& text)
{
    return rtl::Trim(text).isEmpty();
}

// "A;B" into its names, blanks around each dropped.
QStringList SplitNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

} // namespace

TcxCustomEditProperties::~TcxCustomEditProperties() = default;

// The defaults of the base class: the field's own text is shown, any text is accepted, and
// ValueFromText returns a default Variant, which is not the explicit Null() that the other editors
// return for blank text.
QString TcxCustomEditProperties::DisplayText(const rtl::Variant&, const QString& fieldText) const
{
    return fieldText;
}

rtl::Variant TcxCustomEditProperties::ValueFromText(const QString&) const
{
    return {};
}

bool TcxCustomEditProperties::ValidateText(const QString&, QString&) const
{
    return true;
}

// The handler gets the value by reference, so it can correct it as well as reject it. The error
// flag alone decides: a text without the flag is ignored, and a flag without a text raises the
// standard message. A change made to the value before the throw stays in it.
void TcxCustomEditProperties::Validate(rtl::Variant& value) const
{
    if (!OnValidate)
        return;
    QString errorText;
    bool error = false;
    OnValidate(owner_, value, errorText, error);
    if (error)
        throw rtl::Exception(
            errorText.isEmpty() ? CxResourceString(CxText::InvalidInput, owner_) : errorText);
}

// --- text

QString TcxTextEditProperties::Adjust(const QString& text) const
{
    QString out = text;
    if (CharCase == ecUpperCase)
        out = rtl::AnsiUpperCase(out);
    else if (CharCase == ecLowerCase)
        out = rtl::AnsiLowerCase(out);
    // Cut after the case change, so the limit holds for the text that is returned: "abcd" in upper
    // case with MaxLength 3 gives "ABC". A MaxLength of 0 or less means no limit.
    if (MaxLength > 0 && out.size() > MaxLength)
        out.truncate(MaxLength);
    return out;
}

rtl::Variant TcxTextEditProperties::ValueFromText(const QString& text) const
{
    // With no case rule and no limit there is nothing to adjust, so the base class's default
    // result is given instead of a string.
    if (CharCase == ecNormal && MaxLength <= 0)
        return {};
    return Adjust(text);
}

// --- currency

QString TcxCurrencyEditProperties::EffectiveFormat() const
{
    if (!DisplayFormat.isEmpty())
        return DisplayFormat;
    // Grouped, with as many fixed decimals as DecimalPlaces: 2 gives ",0.00", and 0 gives ",0"
    // without a decimal point.
    return DecimalPlaces > 0 ? QStringLiteral(",0.") + QString(DecimalPlaces, u'0') : QStringLiteral(",0");
}

QString TcxCurrencyEditProperties::DisplayText(const rtl::Variant& value, const QString& fieldText) const
{
    if (value.IsNull() || value.IsEmpty())
        return {};
    // A text field may hold a number, which is then formatted like any other. Text that can't be
    // read as one is shown as the field gives it.
    if (!value.IsNumeric()) {
        double number = 0;
        if (!rtl::TryStrToFloat(value.AsString(), number))
            return fieldText;
        return rtl::FormatFloat(EffectiveFormat(), number);
    }
    return rtl::FormatFloat(EffectiveFormat(), value.AsDouble());
}

// Blank text stores Null, not 0. Separators are removed exactly as in ValidateText, so text
// accepted there is parsed here in the same form; the two must be kept in step.
rtl::Variant TcxCurrencyEditProperties::ValueFromText(const QString& text) const
{
    if (IsBlankText(text))
        return rtl::Variant::Null();
    QString plain = rtl::Trim(text);
    // The grouping of the display format may come back in a typed text.
    plain.remove(rtl::ActiveFormatSettings().ThousandSeparator);
    return rtl::StrToFloat(plain);
}

bool TcxCurrencyEditProperties::ValidateText(const QString& text, QString& errorText) const
{
    if (IsBlankText(text))
        return true;
    QString plain = rtl::Trim(text);
    plain.remove(rtl::ActiveFormatSettings().ThousandSeparator);
    double number = 0;
    if (!rtl::TryStrToFloat(plain, number)) {
        errorText = CxResourceString(CxText::InvalidInput, Owner());
        return false;
    }
    // Both limits at 0 mean no range. Once either is set both apply, ends included: 0 and 100
    // accept 0 and 100 but refuse -1. The spin editor follows the same rule.
    if ((MinValue != 0 || MaxValue != 0) && (number < MinValue || number > MaxValue)) {
        errorText = CxResourceString(CxText::ValueOutOfBounds, Owner());
        return false;
    }
    return true;
}

// --- spin

rtl::Variant TcxSpinEditProperties::ValueFromText(const QString& text) const
{
    if (IsBlankText(text))
        return rtl::Variant::Null();
    // An integer editor parses as a 64-bit integer, so large whole numbers don't pass through a
    // double on their way to the field. Unlike the currency editor, no thousand separators are
    // removed.
    if (ValueType == vtInt)
        return rtl::StrToInt64(rtl::Trim(text));
    return rtl::StrToFloat(rtl::Trim(text));
}

bool TcxSpinEditProperties::ValidateText(const QString& text, QString& errorText) const
{
    if (IsBlankText(text))
        return true;
    double number = 0;
    qint64 whole = 0;
    // The parser must match the one ValueFromText picks for ValueType: "1.5" fails for vtInt here
    // rather than at conversion.
    const bool ok = ValueType == vtInt ? rtl::TryStrToInt64(rtl::Trim(text), whole)
                                       : rtl::TryStrToFloat(rtl::Trim(text), number);
    if (!ok) {
        errorText = CxResourceString(CxText::InvalidInput, Owner());
        return false;
    }
    // The range check below works on number, which the integer parser has not filled.
    if (ValueType == vtInt)
        number = double(whole);
    if ((MinValue != 0 || MaxValue != 0) && (number < MinValue || number > MaxValue)) {
        errorText = CxResourceString(CxText::ValueOutOfBounds, Owner());
        return false;
    }
    return true;
}

// --- date

QString TcxDateEditProperties::DisplayText(const rtl::Variant& value, const QString& fieldText) const
{
    if (value.IsNull() || value.IsEmpty())
        return {};
    // A plain number is taken as a date serial; other types, such as text, keep the field's own
    // text.
    if (value.Type() != rtl::VarType::Date && !value.IsNumeric())
        return fieldText;
    const rtl::TDateTime date = value.AsDateTime();
    // An explicit format wins over DateKind, so it can show the time even in a date-only editor.
    if (!DisplayFormat.isEmpty())
        return rtl::FormatDateTime(DisplayFormat, date);
    if (DateKind == ckDateTime)
        return rtl::DateTimeToStr(date);
    return rtl::DateToStr(date);
}

QString TcxDateEditProperties::InputMask() const
{
    // The mask has no places for a time, so a date and time editor gets none even with ikMask.
    return InputKind == ikMask && DateKind == ckDate ? QStringLiteral("00/00/0000;_") : QString();
}

// An untouched mask comes back as "__/__/____", which must count as empty and not as a bad date.
// Empty text is blank too.
bool TcxDateEditProperties::IsBlank(const QString& text)
{
    for (QChar c : text)
        if (c != u'/' && c != u'_' && !c.isSpace())
            return false;
    return true;
}

rtl::Variant TcxDateEditProperties::ValueFromText(const QString& text) const
{
    if (IsBlank(text))
        return rtl::Variant::Null();
    rtl::TDateTime date
        = DateKind == ckDateTime ? rtl::StrToDateTime(rtl::Trim(text)) : rtl::StrToDate(rtl::Trim(text));
    // Drops the time of day, also when DateKind is ckDateTime and a time was typed.
    if (!SaveTime)
        date = rtl::DateOf(date);
    return date;
}

bool TcxDateEditProperties::ValidateText(const QString& text, QString& errorText) const
{
    if (IsBlank(text))
        return true;
    rtl::TDateTime date;
    const bool ok = DateKind == ckDateTime ? rtl::TryStrToDateTime(rtl::Trim(text), date)
                                           : rtl::TryStrToDate(rtl::Trim(text), date);
    if (!ok)
        errorText = CxResourceString(CxText::InvalidDate, Owner());
    return ok;
}

// --- time

QString TcxTimeEditProperties::InputMask() const
{
    // The number of groups here must agree with the number SecondsOfText accepts for the same
    // TimeFormat.
    return TimeFormat == tfHourMinSec ? QStringLiteral("99:99:99;_") : QStringLiteral("99:99;_");
}

// An untouched mask such as "__:__" counts as blank, which lets ValidateText accept it and
// ValueFromText store Null.
bool TcxTimeEditProperties::IsBlank(const QString& text)
{
    for (QChar c : text)
        if (c != u':' && c != u'_' && !c.isSpace())
            return false;
    return true;
}

// Gives the seconds since midnight, or false for blank or unreadable text, with seconds left as it
// was. Missing trailing groups count as 0, so "12" is noon. More groups than TimeFormat has are
// refused: "08:30:15" fails in an hours and minutes editor.
bool TcxTimeEditProperties::SecondsOfText(const QString& text, int& seconds) const
{
    if (IsBlank(text))
        return false;
    const QStringList parts = rtl::Trim(text).split(u':');
    const int wanted = TimeFormat == tfHourMinSec ? 3 : 2;
    if (parts.size() > wanted)
        return false;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < int(parts.size()); ++i) {
        QString part = parts.at(i).trimmed();
        // Blank places become zeros on the right, as they stand in the mask: "12:3_" reads as
        // 12:30, which is 45000 seconds.
        part.replace(u'_', u'0');
        // A position the mask left blank counts as 0: "8" is "8_".
        while (part.size() < 2)
            part.append(u'0');
        bool ok = false;
        values[i] = part.toInt(&ok);
        // Checked after the padding, which lengthens short groups but never cuts long ones, so
        // "0830" without a colon is refused.
        if (!ok || part.size() > 2)
            return false;
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59)
        return false;
    seconds = values[0] * 3600 + values[1] * 60 + values[2];
    return true;
}

QString TcxTimeEditProperties::DisplayText(const rtl::Variant& value, const QString& fieldText) const
{
    if (value.IsNull() || value.IsEmpty())
        return {};
    // Times kept in a text field are parsed and shown in the editor's format by calling this again
    // with a time value. "08:30" is 30600 seconds, or 30600/86400 of a day. Text that is not a
    // time is shown unchanged.
    if (value.Type() == rtl::VarType::String) {
        int seconds = 0;
        if (!SecondsOfText(value.AsString(), seconds))
            return value.AsString();
        return DisplayText(rtl::TDateTime(seconds / 86400.0), fieldText);
    }
    if (value.Type() != rtl::VarType::Date && !value.IsNumeric())
        return fieldText;
    const rtl::TDecodedTime t = rtl::DecodeTime(value.AsDateTime());
    QString out
        = QStringLiteral("%1:%2").arg(t.Hour, 2, 10, QLatin1Char('0')).arg(t.Minute, 2, 10, QLatin1Char('0'));
    if (TimeFormat == tfHourMinSec)
        out += QStringLiteral(":%1").arg(t.Second, 2, 10, QLatin1Char('0'));
    return out;
}

// The result is a fraction of a day with no date part: 12:00 gives 0.5. Unreadable text gives Null
// just as blank text does, so ValidateText is what tells the two apart.
rtl::Variant TcxTimeEditProperties::ValueFromText(const QString& text) const
{
    int seconds = 0;
    if (!SecondsOfText(text, seconds))
        return rtl::Variant::Null();
    return rtl::TDateTime(seconds / 86400.0);
}

bool TcxTimeEditProperties::ValidateText(const QString& text, QString& errorText) const
{
    int seconds = 0;
    // Blank is tested on its own because SecondsOfText returns false for it as well.
    if (IsBlank(text) || SecondsOfText(text, seconds))
        return true;
    errorText = CxResourceString(CxText::InvalidInput, Owner());
    return false;
}

// --- check box

TcxCheckBoxProperties::TcxCheckBoxProperties()
{
    ImmediatePost = false;
}

// A value that is neither of the two known ones is grayed if that is allowed and unchecked
// otherwise. A blank value is grayed only when, in addition, both ValueChecked and ValueUnchecked
// are non-null; otherwise it counts as unchecked.
TcxCheckBoxState TcxCheckBoxProperties::StateOf(const rtl::Variant& value) const
{
    if (!value.IsNull() && !value.IsEmpty()) {
        if (value == ValueChecked)
            return cbsChecked;
        if (value == ValueUnchecked)
            return cbsUnchecked;
        return AllowGrayed ? cbsGrayed : cbsUnchecked;
    }
    if (!ValueChecked.IsNull() && !ValueUnchecked.IsNull() && AllowGrayed)
        return cbsGrayed;
    return cbsUnchecked;
}

rtl::Variant TcxCheckBoxProperties::ValueOf(TcxCheckBoxState state) const
{
    switch (state) {
    case cbsChecked:
        return ValueChecked;
    case cbsUnchecked:
        return ValueUnchecked;
    case cbsGrayed:
        return ValueGrayed;
    }
    // Reached only by a state outside the enum, since the switch covers the three named ones.
    return ValueUnchecked;
}

// Goes from unchecked to checked, then to grayed where allowed, then back to unchecked. It starts
// from StateOf, so an unknown value with AllowGrayed off toggles to ValueChecked.
rtl::Variant TcxCheckBoxProperties::Toggled(const rtl::Variant& value) const
{
    switch (StateOf(value)) {
    case cbsUnchecked:
        return ValueChecked;
    case cbsChecked:
        return AllowGrayed ? ValueGrayed : ValueUnchecked;
    case cbsGrayed:
        return ValueUnchecked;
    }
    return ValueChecked;
}

QString TcxCheckBoxProperties::DisplayText(const rtl::Variant& value, const QString&) const
{
    switch (StateOf(value)) {
    case cbsChecked:
        return DisplayChecked;
    case cbsUnchecked:
        return DisplayUnchecked;
    case cbsGrayed:
        return DisplayGrayed;
    }
    return {};
}

TcxToggleSwitchProperties::TcxToggleSwitchProperties()
{
    // The check box constructor has already run and set this to false, so it is turned on again
    // here.
    ImmediatePost = true;
}

QString TcxToggleSwitchProperties::DisplayText(const rtl::Variant& value, const QString& fieldText) const
{
    // One of the two texts is enough to leave the check box texts, and the other state then shows
    // nothing. A grayed value shows OffText.
    if (OnText.isEmpty() && OffText.isEmpty())
        return TcxCheckBoxProperties::DisplayText(value, fieldText);
    return StateOf(value) == cbsChecked ? OnText : OffText;
}

// --- combo box

bool TcxComboBoxProperties::ValidateText(const QString& text, QString& errorText) const
{
    // An editable list takes any text. In the other styles the text must be one of Items, though
    // it may be left empty.
    if (DropDownListStyle == lsEditList || text.isEmpty())
        return true;
    if (Items.contains(text))
        return true;
    errorText = CxResourceString(CxText::InvalidInput, Owner());
    return false;
}

// --- radio group

TcxRadioGroupProperties& TcxRadioGroupProperties::Add(const QString& caption, const rtl::Variant& value)
{
    Items.append({caption, value});
    return *this;
}

// The first of several items with equal values wins. Blank values match nothing, not even an item
// whose own value is blank, so DisplayText shows DefaultCaption for them.
int TcxRadioGroupProperties::IndexOfValue(const rtl::Variant& value) const
{
    if (value.IsNull() || value.IsEmpty())
        return -1;
    for (int i = 0; i < Items.size(); ++i) {
        const rtl::Variant& item = Items.at(i).Value;
        if (item.IsNull() || item.IsEmpty())
            continue;
        if (item == value)
            return i;
    }
    return -1;
}

QString TcxRadioGroupProperties::DisplayText(const rtl::Variant& value, const QString&) const
{
    const int index = IndexOfValue(value);
    return index >= 0 ? Items.at(index).Caption : DefaultCaption;
}

// --- lookup combo box

TcxLookupComboBoxProperties::TcxLookupComboBoxProperties() = default;
TcxLookupComboBoxProperties::~TcxLookupComboBoxProperties() = default;

data::TDataSource* TcxLookupComboBoxProperties::ListSource() const
{
    // Gives null when no source is set, which ListDataSet passes on; the list methods below check
    // for that.
    return qobject_cast<data::TDataSource*>(listSource_.data());
}

void TcxLookupComboBoxProperties::SetListSource(data::TDataSource* source)
{
    listSource_ = source;
}

data::TDataSet* TcxLookupComboBoxProperties::ListDataSet() const
{
    data::TDataSource* source = ListSource();
    return source ? source->DataSet() : nullptr;
}

QStringList TcxLookupComboBoxProperties::ListFields() const
{
    return SplitNames(ListFieldNames);
}

// A closed or absent list counts as empty.
int TcxLookupComboBoxProperties::ListRowCount() const
{
    data::TDataSet* dataSet = ListDataSet();
    return dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
}

// Searches the list from the top, so the cost grows with its length and the first match wins. It
// works for a single key field: "ID;LINE" in KeyFieldNames gives -1, as do a blank key, a closed
// list and an unknown field.
int TcxLookupComboBoxProperties::RowOfKey(const rtl::Variant& key) const
{
    data::TDataSet* dataSet = ListDataSet();
    if (!dataSet || !dataSet->Active() || key.IsNull() || key.IsEmpty())
        return -1;
    const QStringList keys = SplitNames(KeyFieldNames);
    if (keys.size() != 1)
        return -1;
    data::TField* field = dataSet->FindField(keys.first());
    if (!field)
        return -1;
    const int count = dataSet->RecordCount();
    for (int row = 0; row < count; ++row) {
        const rtl::Variant v = dataSet->ValueAt(row, field);
        if (v.IsNull())
            continue;
        if (v == key)
            return row;
    }
    return -1;
}

// With several key fields this gives the value of the first, whereas RowOfKey finds nothing for
// such a key. The row is not range-checked here, so it should come from RowOfKey or lie below
// ListRowCount.
rtl::Variant TcxLookupComboBoxProperties::KeyAt(int row) const
{
    data::TDataSet* dataSet = ListDataSet();
    const QStringList keys = SplitNames(KeyFieldNames);
    if (!dataSet || keys.isEmpty())
        return rtl::Variant::Null();
    data::TField* field = dataSet->FindField(keys.first());
    return field ? dataSet->ValueAt(row, field) : rtl::Variant::Null();
}

QString TcxLookupComboBoxProperties::ListTextAt(int row) const
{
    data::TDataSet* dataSet = ListDataSet();
    const QStringList fields = ListFields();
    if (!dataSet || fields.isEmpty())
        return {};
    // An index outside the field list falls back to the first field: with "NAME;CITY" an index of
    // 5 shows NAME.
    const int index = ListFieldIndex >= 0 && ListFieldIndex < fields.size() ? ListFieldIndex : 0;
    data::TField* field = dataSet->FindField(fields.at(index));
    return field ? dataSet->DisplayTextAt(row, field) : QString();
}

// A column without a caption of its own is headed by its field name. A column beyond both lists
// gives an empty text.
QString TcxLookupComboBoxProperties::ListColumnCaption(int column) const
{
    const QString caption = ListColumnCaptions.value(column);
    return caption.isEmpty() ? ListFields().value(column) : caption;
}

// Unlike the overload above, a column out of range gives an empty text and not the first field.
QString TcxLookupComboBoxProperties::ListTextAt(int row, int column) const
{
    data::TDataSet* dataSet = ListDataSet();
    const QStringList fields = ListFields();
    if (!dataSet || column < 0 || column >= fields.size())
        return {};
    data::TField* field = dataSet->FindField(fields.at(column));
    return field ? dataSet->DisplayTextAt(row, field) : QString();
}

// The field's own text is not used, so a key missing from the list shows as empty rather than as
// the raw key. Each call searches the list again through RowOfKey.
QString TcxLookupComboBoxProperties::DisplayText(const rtl::Variant& value, const QString&) const
{
    const int row = RowOfKey(value);
    return row >= 0 ? ListTextAt(row) : QString();
}

// --- button edit

TcxButtonEditProperties::TcxButtonEditProperties()
{
    // A new editor starts with one default button, so index 0 is valid until Buttons is changed.
    Buttons.append(TcxEditButton{});
}

// A click on a missing, hidden or disabled button, or on a read-only editor, is dropped without a
// word.
void TcxButtonEditProperties::ClickButton(int index)
{
    if (index < 0 || index >= Buttons.size() || ReadOnly)
        return;
    const TcxEditButton& button = Buttons.at(index);
    if (!button.Visible || !button.Enabled)
        return;
    // The handler is told the index, and the button reference is not used after the call, so
    // nothing here depends on Buttons staying the same during it.
    if (OnButtonClick)
        OnButtonClick(Owner(), index);
}

// The name is matched without regard to case, which is why the literals below must be in lower
// case. An unknown name gives null, which the caller has to check, and a new editor class needs a
// branch here to be created by name.
std::unique_ptr<TcxCustomEditProperties> CreateEditProperties(const QString& className)
{
    const QString name = className.toLower();
    if (name == u"tcxtexteditproperties")
        return std::make_unique<TcxTextEditProperties>();
    if (name == u"tcxmaskeditproperties")
        return std::make_unique<TcxMaskEditProperties>();
    if (name == u"tcxmemoproperties")
        return std::make_unique<TcxMemoProperties>();
    if (name == u"tcxcurrencyeditproperties")
        return std::make_unique<TcxCurrencyEditProperties>();
    if (name == u"tcxspineditproperties")
        return std::make_unique<TcxSpinEditProperties>();
    if (name == u"tcxdateeditproperties")
        return std::make_unique<TcxDateEditProperties>();
    if (name == u"tcxtimeeditproperties")
        return std::make_unique<TcxTimeEditProperties>();
    if (name == u"tcxcheckboxproperties")
        return std::make_unique<TcxCheckBoxProperties>();
    if (name == u"tcxtoggleswitchproperties")
        return std::make_unique<TcxToggleSwitchProperties>();
    if (name == u"tcxcomboboxproperties")
        return std::make_unique<TcxComboBoxProperties>();
    if (name == u"tcxradiogroupproperties")
        return std::make_unique<TcxRadioGroupProperties>();
    if (name == u"tcxlookupcomboboxproperties")
        return std::make_unique<TcxLookupComboBoxProperties>();
    if (name == u"tcxbuttoneditproperties")
        return std::make_unique<TcxButtonEditProperties>();
    return nullptr;
}

} // namespace vcl
