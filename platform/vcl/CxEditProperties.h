#pragma once

#include "vcl/CustomEdit.h"
#include "vcl/Types.h"

#include "rtl/Variant.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace data {
class TDataSet;
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// The editor property sets of the grid pack: what a grid column, a vertical
// grid row or a cx editor shows and how it turns the user's input into the
// value it stores. One set belongs to one item; the item is the Sender of the
// set's events.

enum class TcxEditorKind {
    Text,
    Mask,
    Memo,
    Currency,
    Spin,
    Date,
    Time,
    CheckBox,
    ToggleSwitch,
    ComboBox,
    RadioGroup,
    LookupComboBox,
    ButtonEdit,
    BlobEdit
};

using TcxEditValidateEvent
    = std::function<void(TObject* sender, rtl::Variant& displayValue, QString& errorText, bool& error)>;
using TcxEditButtonClickEvent = std::function<void(TObject* sender, int buttonIndex)>;

class TcxCustomEditProperties
{
public:
    virtual ~TcxCustomEditProperties();

    virtual QString ClassName() const = 0;
    virtual TcxEditorKind Kind() const = 0;

    // The item whose editor this is (the Sender of the events).
    TObject* Owner() const { return owner_; }
    void SetOwner(TObject* owner) { owner_ = owner; }

    // The text shown for a stored value; fieldText is what the field itself
    // would show (its DisplayFormat), used by the sets that have no format of their own.
    virtual QString DisplayText(const rtl::Variant& value, const QString& fieldText) const;
    // The value an editor's text stands for; Unassigned lets the field parse the text.
    virtual rtl::Variant ValueFromText(const QString& text) const;
    // Whether a typed text can be stored; an error text when not.
    virtual bool ValidateText(const QString& text, QString& errorText) const;

    bool ReadOnly = false;
    TAlignment Alignment = taLeftJustify;
    // Edits are written into the dataset (and posted) as soon as they change.
    bool ImmediatePost = false;

    TNotifyEvent OnChange;
    TNotifyEvent OnEditValueChanged;
    TcxEditValidateEvent OnValidate;

    // Runs OnValidate for a value about to be stored; raises an error with its
    // text when the handler refuses it.
    void Validate(rtl::Variant& value) const;

protected:
    TcxCustomEditProperties() = default;

private:
    TObject* owner_ = nullptr;
};

class TcxTextEditProperties : public TcxCustomEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxTextEditProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::Text; }

    int MaxLength = 0;
    TEditCharCase CharCase = ecNormal;
    // Applies CharCase and MaxLength to a typed text.
    QString Adjust(const QString& text) const;
    rtl::Variant ValueFromText(const QString& text) const override;
};

class TcxMaskEditProperties : public TcxTextEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxMaskEditProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::Mask; }
    QString EditMask;
};

class TcxMemoProperties : public TcxTextEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxMemoProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::Memo; }
};

// A text longer than its cell: the cell shows it, and its editor opens as
// a memo of PopupWidth x PopupHeight pixels over the grid (0: the cell's).
class TcxBlobEditProperties : public TcxCustomEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxBlobEditProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::BlobEdit; }
    int PopupWidth = 0;
    int PopupHeight = 0;
};

// A number shown with a FormatFloat mask (",0.00" unless given).
class TcxCurrencyEditProperties : public TcxCustomEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxCurrencyEditProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::Currency; }

    QString DisplayFormat;
    int DecimalPlaces = 2;
    // 0 and 0: no limits.
    double MinValue = 0;
    double MaxValue = 0;

    // DisplayFormat, or the mask of DecimalPlaces when it is empty.
    QString EffectiveFormat() const;
    QString DisplayText(const rtl::Variant& value, const QString& fieldText) const override;
    rtl::Variant ValueFromText(const QString& text) const override;
    bool ValidateText(const QString& text, QString& errorText) const override;
};

enum TcxSpinEditValueType { vtInt, vtFloat };

class TcxSpinEditProperties : public TcxCustomEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxSpinEditProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::Spin; }

    TcxSpinEditValueType ValueType = vtInt;
    double MinValue = 0;
    double MaxValue = 0;
    double Increment = 1;
    bool SpinButtonsVisible = true;

    rtl::Variant ValueFromText(const QString& text) const override;
    bool ValidateText(const QString& text, QString& errorText) const override;
};

enum TcxDateEditKind { ckDate, ckDateTime };
// How a date is typed: free text, or digits into the "__/__/____" mask.
enum TcxInputKind { ikStandard, ikMask };

class TcxDateEditProperties : public TcxCustomEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxDateEditProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::Date; }

    TcxDateEditKind DateKind = ckDate;
    // ikMask (a date without its time only): "19122026" typed is 19/12/2026.
    TcxInputKind InputKind = ikStandard;
    // The Qt input mask of InputKind; empty for free text.
    QString InputMask() const;
    // No digit typed: only blanks and the mask's separators.
    static bool IsBlank(const QString& text);
    // Empty: the short date format (with the time for ckDateTime).
    QString DisplayFormat;
    // The user chose a day in the calendar (after the value changed).
    TNotifyEvent OnCloseUp;
    bool SaveTime = true;

    QString DisplayText(const rtl::Variant& value, const QString& fieldText) const override;
    rtl::Variant ValueFromText(const QString& text) const override;
    bool ValidateText(const QString& text, QString& errorText) const override;
};

enum TcxTimeEditTimeFormat { tfHourMin, tfHourMinSec };

// A time of day typed as "HH:MM" (or "HH:MM:SS") in a masked text. The value
// is a date-time whose time counts: what is typed is stored on day 0, and a
// stored value shows only its time. A text of blanks alone is Null.
class TcxTimeEditProperties : public TcxCustomEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxTimeEditProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::Time; }

    TcxTimeEditTimeFormat TimeFormat = tfHourMin;

    // The Qt input mask of the format, blanks shown as "_".
    QString InputMask() const;
    // The time of a typed text, in seconds of the day; false when it names
    // no time (hours above 23, minutes or seconds above 59) or is blank.
    // A blank position counts as 0, as the mask shows it.
    bool SecondsOfText(const QString& text, int& seconds) const;
    static bool IsBlank(const QString& text);

    QString DisplayText(const rtl::Variant& value, const QString& fieldText) const override;
    rtl::Variant ValueFromText(const QString& text) const override;
    bool ValidateText(const QString& text, QString& errorText) const override;
};

enum TcxCheckBoxState { cbsUnchecked, cbsChecked, cbsGrayed };

// A check box over stored values: ValueChecked / ValueUnchecked (True and
// False unless given, "1"/0, "S"/"N"...). Any other value is unchecked, or
// grayed when AllowGrayed.
class TcxCheckBoxProperties : public TcxCustomEditProperties
{
public:
    TcxCheckBoxProperties();
    QString ClassName() const override { return QStringLiteral("TcxCheckBoxProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::CheckBox; }

    rtl::Variant ValueChecked = true;
    rtl::Variant ValueUnchecked = false;
    rtl::Variant ValueGrayed = rtl::Variant::Null();
    bool AllowGrayed = false;
    QString Caption;
    // The texts a grid cell shows when the check is not drawn (exports, listings).
    QString DisplayChecked = QStringLiteral("True");
    QString DisplayUnchecked = QStringLiteral("False");
    QString DisplayGrayed;

    TcxCheckBoxState StateOf(const rtl::Variant& value) const;
    rtl::Variant ValueOf(TcxCheckBoxState state) const;
    // The value after one click on the check box.
    rtl::Variant Toggled(const rtl::Variant& value) const;
    QString DisplayText(const rtl::Variant& value, const QString& fieldText) const override;
};

// An on/off switch with texts inside ("Sim"/"Não" as the windows set them).
class TcxToggleSwitchProperties : public TcxCheckBoxProperties
{
public:
    TcxToggleSwitchProperties();
    QString ClassName() const override { return QStringLiteral("TcxToggleSwitchProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::ToggleSwitch; }

    QString OnText;
    QString OffText;
    bool ShowEndText = true;
    QString DisplayText(const rtl::Variant& value, const QString& fieldText) const override;
};

enum TcxEditDropDownListStyle { lsEditList, lsEditFixedList, lsFixedList };

class TcxComboBoxProperties : public TcxCustomEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxComboBoxProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::ComboBox; }

    QStringList Items;
    TcxEditDropDownListStyle DropDownListStyle = lsEditList;
    int DropDownRows = 8;

    bool ValidateText(const QString& text, QString& errorText) const override;
};

struct TcxRadioGroupItem
{
    QString Caption;
    rtl::Variant Value;
};

// Radio buttons that each store a value; the caption is what the user sees.
class TcxRadioGroupProperties : public TcxCustomEditProperties
{
public:
    QString ClassName() const override { return QStringLiteral("TcxRadioGroupProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::RadioGroup; }

    QList<TcxRadioGroupItem> Items;
    int Columns = 1;
    // What a value that no item holds shows.
    QString DefaultCaption;
    rtl::Variant DefaultValue = rtl::Variant::Null();

    TcxRadioGroupProperties& Add(const QString& caption, const rtl::Variant& value);
    // The first item holding the value (compared as the VCL compares variants); -1 when none.
    int IndexOfValue(const rtl::Variant& value) const;
    QString DisplayText(const rtl::Variant& value, const QString& fieldText) const override;
};

// A list of the rows of another dataset: the key is stored, the list fields
// are shown (the first of ListFieldNames unless ListFieldIndex says another).
class TcxLookupComboBoxProperties : public TcxCustomEditProperties
{
public:
    TcxLookupComboBoxProperties();
    ~TcxLookupComboBoxProperties() override;
    QString ClassName() const override { return QStringLiteral("TcxLookupComboBoxProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::LookupComboBox; }

    data::TDataSource* ListSource() const;
    void SetListSource(data::TDataSource* source);
    data::TDataSet* ListDataSet() const;
    // "CODIGO" or "A;B"; list fields "DESCRICAO;CODIGO".
    QString KeyFieldNames;
    QString ListFieldNames;
    int ListFieldIndex = 0;
    int DropDownRows = 8;
    // Captions of the drop-down's columns, one per list field; empty: the field names.
    QStringList ListColumnCaptions;

    QStringList ListFields() const;
    // Row of the list dataset holding `key`; -1 when none (or no list dataset).
    int RowOfKey(const rtl::Variant& key) const;
    rtl::Variant KeyAt(int row) const;
    // The shown text of a list row.
    QString ListTextAt(int row) const;
    // The drop-down's columns: one per list field, under its caption.
    int ListColumnCount() const { return int(ListFields().size()); }
    QString ListColumnCaption(int column) const;
    QString ListTextAt(int row, int column) const;
    int ListRowCount() const;
    QString DisplayText(const rtl::Variant& value, const QString& fieldText) const override;

private:
    QPointer<QObject> listSource_;
};

enum TcxEditButtonKind { bkEllipsis, bkDown, bkGlyph, bkText };

struct TcxEditButton
{
    TcxEditButtonKind Kind = bkEllipsis;
    QString Caption;
    QString Hint;
    bool Enabled = true;
    bool Visible = true;
    bool Default = true;
};

// A text editor with buttons beside it; the click key (F3 in the windows, 0
// for none) clicks the default button.
class TcxButtonEditProperties : public TcxTextEditProperties
{
public:
    TcxButtonEditProperties();
    QString ClassName() const override { return QStringLiteral("TcxButtonEditProperties"); }
    TcxEditorKind Kind() const override { return TcxEditorKind::ButtonEdit; }

    QList<TcxEditButton> Buttons;
    int ClickKey = 0;
    TcxEditButtonClickEvent OnButtonClick;

    // Runs OnButtonClick when the button exists, is visible and enabled.
    void ClickButton(int index);
};

// Creates the property set of a class by its Delphi name ("TcxCheckBoxProperties"); nullptr when unknown.
std::unique_ptr<TcxCustomEditProperties> CreateEditProperties(const QString& className);

} // namespace vcl
